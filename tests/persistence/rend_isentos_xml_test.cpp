/*
 * Checks how a record of exempt income is read from and written to one element of the declaration,
 * using the in-memory store. The repository keeps the record and hands out a pointer to it; tests
 * change the record in place and Salvar turns it into attributes. Reading shortens long text, cuts
 * amounts to cents and turns unreadable ones into 0, and the tests fix these rules along with the
 * attribute order. The cache decides whether Recuperar reads again, so some tests clear it to
 * force a new load.
 */
#include "persistence/rend_isentos_xml.h"

#include "tests/support/vesk_xml_memoria.h"

#include <gtest/gtest.h>

namespace
{

const QString DeclaranteRendIsentos = QStringLiteral("11111111111");

// The stored layout, in order.
const QStringList AtributosIsentos = {
    "IsentoDescricao",     "IsentoLucros",   "IsentoIndenizacao", "IsentoPeculio",
    "IsentoAposentadoria", "IsentoPoupanca", "IsentoPensao",      "IsentoPatrimonio",
    "IsentoOutros",        "IsentoSocio",    "IsentoBolsa",       "AvisoUnico",
    "AvisoMoeda",          "AvisoPequeno",   "AvisoOutros",       "RendDependentes"};

class RendIsentosXMLTest : public ::testing::Test
{
  protected:
    void Gravar(const QString& filhos)
    {
        central->GravarArquivoDeclaracao(DeclaranteRendIsentos, VeskXMLMemoria::ArquivoDeclaracao(filhos));
    }
    // Looks at the stored document, so what it returns reflects a finished Salvar and not edits
    // still in memory.
    NoXML Gravado()
    {
        return central->DocumentoGravado(DeclaranteRendIsentos)
            ->document_element()
            .child("RendimentosIsento");
    }

    std::shared_ptr<VeskXMLMemoria> central = std::make_shared<VeskXMLMemoria>();
    std::shared_ptr<RepositorioRendIsentosNaoTributaveisXML> repositorio =
        std::make_shared<RepositorioRendIsentosNaoTributaveisXML>(central);
    IdDeclaracao id{DeclaranteRendIsentos};
};

// A missing element reads empty and is not added by the read; saved, it goes right after RendsPF.
TEST_F(RendIsentosXMLTest, AMissingElementReadsEmptyAndIsSavedRightAfterRendsPF)
{
    Gravar("<RendsPF/><Dependentes/>");
    RendIsentosNaoTributaveis* registro = repositorio->Recuperar(id);

    EXPECT_EQ(VeskXMLMemoria::NomesFilhos(central->ObterDocumentoDeclaracao().document_element()),
              QStringList({"RendsPF", "Dependentes"}));
    EXPECT_EQ(registro->GetIsentoLucros(), 0);
    EXPECT_TRUE(registro->GetIsentoDescricao().isEmpty());
    EXPECT_EQ(repositorio->Recuperar(id), registro) << "the open declaration is not read again";
    registro->SetIsentoLucros(1);
    repositorio->Salvar(id);
    EXPECT_EQ(VeskXMLMemoria::NomesFilhos(central->ObterDocumentoDeclaracao().document_element()),
              QStringList({"RendsPF", "RendimentosIsento", "Dependentes"}));
}

TEST_F(RendIsentosXMLTest, AmountsAreCutToCentsExceptTheDependantsLine)
{
    const QString longa(70, QLatin1Char('x'));
    // The amount 1234,567 is used twice because the two attributes follow different rules:
    // IsentoLucros is cut to 1234.56, where rounding would give 1234.57, and RendDependentes keeps
    // its third decimal. The text of 70 characters is shortened to its first 60.
    Gravar(QStringLiteral("<RendimentosIsento IsentoDescricao=\"%1\" IsentoLucros=\"1234,567\" "
                          "RendDependentes=\"1234,567\" AvisoUnico=\"mil\"/>")
               .arg(longa));
    const RendIsentosNaoTributaveis* registro = repositorio->Recuperar(id);

    EXPECT_DOUBLE_EQ(registro->GetIsentoLucros(), 1234.56);
    EXPECT_DOUBLE_EQ(registro->GetRendDependentes(), 1234.567);
    EXPECT_EQ(registro->GetAvisoUnico(), 0) << "an unreadable amount stays 0";
    EXPECT_EQ(registro->GetIsentoDescricao(), longa.left(60));
}

TEST_F(RendIsentosXMLTest, ASavedRecordReadsBackWithTheStoredLayout)
{
    Gravar("<RendsPF/>");
    RendIsentosNaoTributaveis* registro = repositorio->Recuperar(id);
    registro->SetIsentoDescricao("Herança");
    // Each setter gets its own value, rising by 1 from 2.25 to 16.25 over the fifteen amounts, so
    // an amount stored under the wrong attribute shows up on reading. The fraction .25 has two
    // decimals and an exact binary form, so a cut to cents does not alter it.
    double valor = 1.25;
    using Set = void (RendIsentosNaoTributaveis::*)(double);
    const Set setters[] = {
        &RendIsentosNaoTributaveis::SetIsentoLucros,     &RendIsentosNaoTributaveis::SetIsentoIndenizacao,
        &RendIsentosNaoTributaveis::SetIsentoPeculio,    &RendIsentosNaoTributaveis::SetIsentoAposentadoria,
        &RendIsentosNaoTributaveis::SetIsentoPoupanca,   &RendIsentosNaoTributaveis::SetIsentoPensao,
        &RendIsentosNaoTributaveis::SetIsentoPatrimonio, &RendIsentosNaoTributaveis::SetIsentoOutros,
        &RendIsentosNaoTributaveis::SetIsentoSocio,      &RendIsentosNaoTributaveis::SetIsentoBolsa,
        &RendIsentosNaoTributaveis::SetAvisoUnico,       &RendIsentosNaoTributaveis::SetAvisoMoeda,
        &RendIsentosNaoTributaveis::SetAvisoPequeno,     &RendIsentosNaoTributaveis::SetAvisoOutros,
        &RendIsentosNaoTributaveis::SetRendDependentes};
    for (Set set : setters)
        (registro->*set)(valor += 1);
    repositorio->Salvar(id);

    EXPECT_EQ(VeskXMLMemoria::NomesAtributos(Gravado()), AtributosIsentos);
    EXPECT_STREQ(Gravado().attribute("IsentoLucros").value(), "2,25");

    auto outro = std::make_shared<RepositorioRendIsentosNaoTributaveisXML>(central);
    // Without this the second repository could work from cached state; the round trip has to go
    // through the document.
    central->LimparCache();
    const RendIsentosNaoTributaveis* lido = outro->Recuperar(id);
    EXPECT_EQ(lido->GetIsentoDescricao(), QStringLiteral("Herança"));
    using Get = double (RendIsentosNaoTributaveis::*)() const;
    // Must list the amounts in the same order as the setters, since the expected value is worked
    // out from the position alone.
    const Get getters[] = {
        &RendIsentosNaoTributaveis::GetIsentoLucros,     &RendIsentosNaoTributaveis::GetIsentoIndenizacao,
        &RendIsentosNaoTributaveis::GetIsentoPeculio,    &RendIsentosNaoTributaveis::GetIsentoAposentadoria,
        &RendIsentosNaoTributaveis::GetIsentoPoupanca,   &RendIsentosNaoTributaveis::GetIsentoPensao,
        &RendIsentosNaoTributaveis::GetIsentoPatrimonio, &RendIsentosNaoTributaveis::GetIsentoOutros,
        &RendIsentosNaoTributaveis::GetIsentoSocio,      &RendIsentosNaoTributaveis::GetIsentoBolsa,
        &RendIsentosNaoTributaveis::GetAvisoUnico,       &RendIsentosNaoTributaveis::GetAvisoMoeda,
        &RendIsentosNaoTributaveis::GetAvisoPequeno,     &RendIsentosNaoTributaveis::GetAvisoOutros,
        &RendIsentosNaoTributaveis::GetRendDependentes};
    double esperado = 1.25;
    // The increment happens inside the comparison, which evaluates it once, so the first getter is
    // compared with 2.25 and the last with 16.25.
    for (Get get : getters)
        EXPECT_DOUBLE_EQ((lido->*get)(), esperado += 1);
}

TEST_F(RendIsentosXMLTest, SavingBeforeRetrievingRaisesAndWritesNothing)
{
    try {
        repositorio->Salvar(id);
        FAIL() << "expected a storage error";
    } catch (const ERepositorioXMLError& erro) {
        EXPECT_EQ(erro.Mensagem(),
                  QStringLiteral("Repositório XML - Salvar Rendimentos Isentos e não Tributáveis antes "
                                 "de Recuperar Rendimentos Isentos e não Tributáveis"));
    }
    // The refusal has to come before anything is written to the store.
    EXPECT_EQ(central->GetGravacoes(VeskXMLMemoria::DEC), 0);
}

TEST_F(RendIsentosXMLTest, AFailedLoadLeavesAnEmptyRecordAndLoadsAgainNextTime)
{
    Gravar("<RendimentosIsento IsentoLucros=\"10\"/>");
    // Edited but not saved: the 99 must be gone at the end, while the 10 from the file must be
    // back.
    repositorio->Recuperar(id)->SetIsentoPensao(99);
    central->LimparCache();
    central->SetFalharAoAbrir(true);
    // Asking for a different declaration while the store refuses to open makes the load fail.
    // Afterwards no declaration may be marked as cached, or the next Recuperar could hand back the
    // empty record as if it had been loaded.
    EXPECT_THROW(repositorio->Recuperar(IdDeclaracao("22222222222")), ERepositorioXMLError);
    EXPECT_FALSE(central->ObterIdDeclaracaoCache(FabricaRendIsentosNaoTributaveis::CodigoCache));

    central->SetFalharAoAbrir(false);
    const RendIsentosNaoTributaveis* registro = repositorio->Recuperar(id);
    EXPECT_EQ(registro->GetIsentoLucros(), 10);
    EXPECT_EQ(registro->GetIsentoPensao(), 0);
}

TEST(ControladorRendIsentosTest, ForwardsToItsRegistry)
{
    auto central = std::make_shared<VeskXMLMemoria>();
    auto repositorio = std::make_shared<RepositorioRendIsentosNaoTributaveisXML>(central);
    ControladorRendIsentosNaoTributaveis controlador(
        std::make_unique<CadastroRendIsentosNaoTributaveis>(repositorio));
    const IdDeclaracao id(DeclaranteRendIsentos);

    // The controller returns the repository's own record, so a change made through the pointer is
    // what Salvar writes. A whole amount is stored without decimals, as 7.
    controlador.Recuperar(id)->SetIsentoBolsa(7);
    controlador.Salvar(id);
    EXPECT_STREQ(central->DocumentoGravado(DeclaranteRendIsentos)
                     ->document_element()
                     .child("RendimentosIsento")
                     .attribute("IsentoBolsa")
                     .value(),
                 "7");
}

} // namespace
