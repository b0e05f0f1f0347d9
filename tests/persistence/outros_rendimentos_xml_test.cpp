#include "persistence/outros_rendimentos_xml.h"

#include "tests/support/vesk_xml_memoria.h"

#include <gtest/gtest.h>

namespace
{

const QString DeclaranteOutrosRendimentos = QStringLiteral("11111111111");

// The stored attributes in their order, as the section's layout gives them.
const QStringList AtributosImpostoPago = {"RendTribPFImpPago",
                                          "ImpComplementarPFImpPago",
                                          "RendTribIsenNTribPFImpPago",
                                          "RendTribExclPFImpPago",
                                          "RendTribExcl13Titular",
                                          "ImpRendFonteTit",
                                          "RendTribExcl13Dependentes",
                                          "ImpRendFonteDep",
                                          "RendTribExclDependentes",
                                          "RendTribIsenNTribDependentes",
                                          "RendTribPFImpPagoDependentes",
                                          "ImpComplementarPFImpPagoDependentes"};

class RendImpostoPagoXMLTest : public ::testing::Test
{
  protected:
    std::shared_ptr<VeskXMLMemoria> central = std::make_shared<VeskXMLMemoria>();
    std::shared_ptr<RepositorioRendImpostoPagoXML> repositorio =
        std::make_shared<RepositorioRendImpostoPagoXML>(central);
    IdDeclaracao id{DeclaranteOutrosRendimentos};
};

// A missing element reads as zeros, and is not written while it holds only them; saved with a
// change, every attribute is written.
TEST_F(RendImpostoPagoXMLTest, AMissingElementGivesZerosAndSavesEveryAttribute)
{
    central->GravarArquivoDeclaracao(
        DeclaranteOutrosRendimentos,
        VeskXMLMemoria::ArquivoDeclaracao("<Procurador/><ATIVIDADERURAL_BRASIL/>"));
    RendImpostoPago* registro = repositorio->Recuperar(id);
    EXPECT_EQ(registro->GetImpComplementarPFImpPagoDependentes(), 0);
    repositorio->Salvar(id);
    EXPECT_FALSE(central->ObterDocumentoDeclaracao().document_element().child("RendImpostoPago"));
    registro->SetImpComplementarPFImpPagoDependentes(1);
    repositorio->Salvar(id);
    registro->SetImpComplementarPFImpPagoDependentes(0);
    repositorio->Salvar(id);

    NoXML raiz = central->DocumentoGravado(DeclaranteOutrosRendimentos)->document_element();
    EXPECT_EQ(VeskXMLMemoria::NomesFilhos(raiz),
              QStringList({"Procurador", "RendImpostoPago", "ATIVIDADERURAL_BRASIL"}));
    NoXML elemento = raiz.child("RendImpostoPago");
    EXPECT_EQ(VeskXMLMemoria::NomesAtributos(elemento), AtributosImpostoPago);
    for (pugi::xml_attribute atributo : elemento.attributes())
        EXPECT_STREQ(atributo.value(), "0") << atributo.name();
    EXPECT_EQ(VeskXMLMemoria::NomesFilhos(elemento), QStringList({"IsentosDependente"}));
    EXPECT_FALSE(elemento.child("IsentosDependente").first_attribute());
}

// Each amount goes to its own attribute and comes back to its own field.
TEST_F(RendImpostoPagoXMLTest, EveryAmountRoundTripsThroughItsOwnAttribute)
{
    RendImpostoPago* registro = repositorio->Recuperar(id);
    const std::vector<void (RendImpostoPago::*)(double)> setters = {
        &RendImpostoPago::SetRendTribPFImpPago,
        &RendImpostoPago::SetImpComplementarPFImpPago,
        &RendImpostoPago::SetRendTribIsenNTribPFImpPago,
        &RendImpostoPago::SetRendTribExclPFImpPago,
        &RendImpostoPago::SetRendTribExcl13Titular,
        &RendImpostoPago::SetImpRendFonteTit,
        &RendImpostoPago::SetRendTribExcl13Dependentes,
        &RendImpostoPago::SetImpRendFonteDep,
        &RendImpostoPago::SetRendTribExclDependentes,
        &RendImpostoPago::SetRendTribIsenNTribDependentes,
        &RendImpostoPago::SetRendTribPFImpPagoDependentes,
        &RendImpostoPago::SetImpComplementarPFImpPagoDependentes};
    for (std::size_t i = 0; i < setters.size(); ++i)
        (registro->*setters[i])(static_cast<double>(i + 1) + 0.25);
    repositorio->Salvar(id);

    NoXML elemento =
        central->DocumentoGravado(DeclaranteOutrosRendimentos)->document_element().child("RendImpostoPago");
    for (int i = 0; i < AtributosImpostoPago.size(); ++i)
        EXPECT_EQ(QString::fromUtf8(elemento.attribute(AtributosImpostoPago[i].toUtf8().constData()).value()),
                  QStringLiteral("%1,25").arg(i + 1));

    const auto lido = FabricaRendImpostoPago::CriarObjeto(elemento);
    EXPECT_EQ(lido->GetRendTribPFImpPago(), 1.25);
    EXPECT_EQ(lido->GetImpComplementarPFImpPago(), 2.25);
    EXPECT_EQ(lido->GetRendTribIsenNTribPFImpPago(), 3.25);
    EXPECT_EQ(lido->GetRendTribExclPFImpPago(), 4.25);
    EXPECT_EQ(lido->GetRendTribExcl13Titular(), 5.25);
    EXPECT_EQ(lido->GetImpRendFonteTit(), 6.25);
    EXPECT_EQ(lido->GetRendTribExcl13Dependentes(), 7.25);
    EXPECT_EQ(lido->GetImpRendFonteDep(), 8.25);
    EXPECT_EQ(lido->GetRendTribExclDependentes(), 9.25);
    EXPECT_EQ(lido->GetRendTribIsenNTribDependentes(), 10.25);
    EXPECT_EQ(lido->GetRendTribPFImpPagoDependentes(), 11.25);
    EXPECT_EQ(lido->GetImpComplementarPFImpPagoDependentes(), 12.25);
}

TEST_F(RendImpostoPagoXMLTest, MissingOrUnreadableAmountsReadAsZero)
{
    central->GravarArquivoDeclaracao(
        DeclaranteOutrosRendimentos,
        VeskXMLMemoria::ArquivoDeclaracao("<RendImpostoPago ImpRendFonteTit=\"12,5\" "
                                          "ImpRendFonteDep=\"doze\"/>"));
    RendImpostoPago* registro = repositorio->Recuperar(id);
    EXPECT_EQ(registro->GetImpRendFonteTit(), 12.5);
    EXPECT_EQ(registro->GetImpRendFonteDep(), 0);
    EXPECT_EQ(registro->GetRendTribPFImpPago(), 0);
}

TEST_F(RendImpostoPagoXMLTest, SavingBeforeRetrievingRaises)
{
    try {
        repositorio->Salvar(id);
        FAIL() << "expected a storage error";
    } catch (const ERepositorioXMLError& erro) {
        EXPECT_EQ(erro.Mensagem(),
                  QStringLiteral("Repositório XML - Salvar Rendimentos e Imposto Pago antes de "
                                 "Recuperar Rendimentos e Imposto Pago"));
    }
}

TEST_F(RendImpostoPagoXMLTest, AFailedLoadGivesAnEmptyRecordAndTheSectionMessage)
{
    central->SetFalharAoAbrir(true);
    EXPECT_THROW(repositorio->Recuperar(id), ERepositorioXMLError);
    central->SetFalharAoAbrir(false);
    EXPECT_EQ(repositorio->Recuperar(id)->GetImpRendFonteTit(), 0);
    EXPECT_TRUE(repositorio->CarregarDeclaracao(id));
}

TEST_F(RendImpostoPagoXMLTest, TheControllerForwardsToItsRegistry)
{
    ControladorRendImpostoPago controlador(std::make_unique<CadastroRendImpostoPago>(repositorio));
    controlador.Recuperar(id)->SetImpRendFonteDep(3);
    controlador.Salvar(id);
    EXPECT_STREQ(central->DocumentoGravado(DeclaranteOutrosRendimentos)
                     ->document_element()
                     .child("RendImpostoPago")
                     .attribute("ImpRendFonteDep")
                     .value(),
                 "3");
}

} // namespace
