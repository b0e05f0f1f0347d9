/*
 * Checks how a single record of exclusively taxed income goes between the declaration's XML and
 * memory. Recuperar returns a record that the repository keeps, the test changes it through the
 * pointer, and Salvar writes that same record, so a save without an earlier Recuperar is an error.
 * The tests also cover the element's place and attribute order, the reading of damaged amounts,
 * and failures to open the declaration.
 */
#include "persistence/rend_exclusivos_xml.h"

#include "tests/support/vesk_xml_memoria.h"

#include <gtest/gtest.h>

namespace
{

const QString DeclaranteRendExclusivos = QStringLiteral("11111111111");

class RendExclusivosXMLTest : public ::testing::Test
{
  protected:
    void Gravar(const QString& filhos)
    {
        central->GravarArquivoDeclaracao(DeclaranteRendExclusivos, VeskXMLMemoria::ArquivoDeclaracao(filhos));
    }

    std::shared_ptr<VeskXMLMemoria> central = std::make_shared<VeskXMLMemoria>();
    std::shared_ptr<RepositorioRendTribExclusivaXML> repositorio =
        std::make_shared<RepositorioRendTribExclusivaXML>(central);
    IdDeclaracao id{DeclaranteRendExclusivos};
};

// A missing element reads empty and is not added by the read; saved, it goes right after the
// exempt income.
TEST_F(RendExclusivosXMLTest, AMissingElementIsSavedRightAfterTheExemptIncome)
{
    Gravar("<RendimentosIsento/><Dependentes/>");
    RendTribExclusiva* registro = repositorio->Recuperar(id);
    EXPECT_EQ(VeskXMLMemoria::NomesFilhos(central->ObterDocumentoDeclaracao().document_element()),
              QStringList({"RendimentosIsento", "Dependentes"}));

    registro->SetOutros(1);
    repositorio->Salvar(id);
    EXPECT_EQ(VeskXMLMemoria::NomesFilhos(central->ObterDocumentoDeclaracao().document_element()),
              QStringList({"RendimentosIsento", "RendTribExclusiva", "Dependentes"}));
}

TEST_F(RendExclusivosXMLTest, AmountsAreKeptAsStored)
{
    // The description is 61 characters long to pass the limit of 60 by one. The two readable
    // amounts have three decimals to show that reading neither cuts nor rounds them to cents, and
    // x is an amount that cannot be read and becomes 0.
    Gravar(QStringLiteral(
               "<RendTribExclusiva RendAplicacoesFinanceiras=\"x\" Outros=\"10,505\" DescricaoOutros=\"%1\" "
               "RendDependentes=\"3,333\"/>")
               .arg(QString(61, QLatin1Char('d'))));
    const RendTribExclusiva* registro = repositorio->Recuperar(id);

    EXPECT_DOUBLE_EQ(registro->GetOutros(), 10.505);
    EXPECT_DOUBLE_EQ(registro->GetRendDependentes(), 3.333);
    EXPECT_EQ(registro->GetRendAplicacoesFinanceiras(), 0);
    EXPECT_EQ(registro->GetDescricaoOutros().size(), 60);
    EXPECT_TRUE(registro->GetRendimentosDependentes().empty());
}

TEST_F(RendExclusivosXMLTest, ASavedRecordReadsBackWithTheStoredLayout)
{
    Gravar("<RendimentosIsento/>");
    RendTribExclusiva* registro = repositorio->Recuperar(id);
    registro->SetRendAplicacoesFinanceiras(100.5);
    registro->SetOutros(2.75);
    registro->SetDescricaoOutros("Prêmios");
    registro->SetRendDependentes(0.01);
    repositorio->Salvar(id);

    NoXML gravado =
        central->DocumentoGravado(DeclaranteRendExclusivos)->document_element().child("RendTribExclusiva");
    EXPECT_EQ(VeskXMLMemoria::NomesAtributos(gravado),
              QStringList({"RendAplicacoesFinanceiras", "Outros", "DescricaoOutros", "RendDependentes"}));

    // Clearing the cache and using a second repository make sure the values come from the document
    // and not from the record just edited.
    central->LimparCache();
    auto outro = std::make_shared<RepositorioRendTribExclusivaXML>(central);
    const RendTribExclusiva* lido = outro->Recuperar(id);
    EXPECT_DOUBLE_EQ(lido->GetRendAplicacoesFinanceiras(), 100.5);
    EXPECT_DOUBLE_EQ(lido->GetOutros(), 2.75);
    EXPECT_EQ(lido->GetDescricaoOutros(), QStringLiteral("Prêmios"));
    EXPECT_DOUBLE_EQ(lido->GetRendDependentes(), 0.01);
}

TEST_F(RendExclusivosXMLTest, OpeningAndSavingFailures)
{
    // FAIL returns from the test without throwing, so it cannot end up in the catch below.
    try {
        repositorio->Salvar(id);
        FAIL() << "expected a storage error";
    } catch (const ERepositorioXMLError& erro) {
        EXPECT_EQ(erro.Mensagem(),
                  QStringLiteral("Repositório XML - Salvar Rendimentos Sujeitos à Tributação Exclusiva "
                                 "antes de Recuperar Rendimentos Sujeitos à Tributação Exclusiva"));
    }
    // The same failure is reported in two ways: CarregarDeclaracao returns false, while Recuperar
    // raises. Once the store opens again, the same repository loads normally.
    central->SetFalharAoAbrir(true);
    EXPECT_FALSE(repositorio->CarregarDeclaracao(id));
    EXPECT_THROW(repositorio->Recuperar(id), ERepositorioXMLError);
    central->SetFalharAoAbrir(false);
    EXPECT_TRUE(repositorio->CarregarDeclaracao(id));
}

TEST_F(RendExclusivosXMLTest, ControllerTotalIsTheRegistrysAndFilesAreWrittenThroughIt)
{
    Gravar("<RendimentosIsento/>");
    ControladorRendTribExclusiva controlador(std::make_unique<CadastroRendTribExclusiva>(repositorio));
    RendTribExclusiva* registro = controlador.Recuperar(id);
    registro->SetRendAplicacoesFinanceiras(10);
    registro->SetOutros(5);

    // Compares two routes to the same figure, so it holds the controller to the registry's answer
    // and not to a given sum.
    EXPECT_DOUBLE_EQ(controlador.ObterTotal(id), controlador.GetCadastro().CalcularTotalAplicacoesOutros(id));
    controlador.Salvar(id);
    // Exactly one write is expected: neither setting up the file through Gravar nor the read is
    // counted.
    EXPECT_EQ(central->GetGravacoes(VeskXMLMemoria::DEC), 1);
}

} // namespace
