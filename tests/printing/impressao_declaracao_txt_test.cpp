// The declaration in text mode, sent to a printer port (a file here) and compared byte for
// byte with two text files written by hand from the layout: a small complete and a small
// simplified declaration. And the parts' conditions that the two files do not show.

#include "printing/destino_impressao.h"
#include "printing/imp_texto.h"
#include "printing/impressao_declaracao_txt.h"
#include "printing/sr_visible.h"
#include "tests/printing/aplicacao_gui.h"
#include "tests/printing/impressao_fixture.h"

#include "model/contribuinte.h"
#include "model/endereco.h"
#include "model/renda_variavel.h"
#include "model/tabelas.h"

#include <QDir>
#include <QFile>

namespace
{

class DeclaracaoTxtTest : public ImpressaoTest
{
  protected:
    void SetUp() override
    {
        ImpressaoTest::SetUp();
        ASSERT_TRUE(dispositivos_.isValid());
        ImpTexto::DefinirPastaDispositivos(dispositivos_.path());
        ImpTexto::DefinirConsultaDispositivo([] { return QStringLiteral("parallel:/dev/lp0"); });
    }
    void TearDown() override
    {
        ImpTexto::DefinirConsultaDispositivo(nullptr);
        ImpTexto::DefinirPastaDispositivos(QString());
        ImpressaoTest::TearDown();
    }

    // The small declaration of both golden files.
    std::shared_ptr<IdDeclaracao> Pequena(bool completa)
    {
        auto id = NovaDeclaracao(completa);
        Contribuinte* c = fachada->RecuperarContribuinte(*id);
        c->SetDataNascimento(QDate(1960, 5, 17));
        c->SetTituloEleitoral("004356780191");
        c->SetNaturezaOcupacao(
            std::make_unique<ElementoTabela>("11", "EMPREGADO DE EMPRESA DO SETOR PRIVADO"));
        c->SetOcupacaoPrincipal(std::make_unique<ElementoTabela>("212", "ANALISTA DE SISTEMAS"));
        Endereco* e = c->GetEndereco();
        e->SetTipoEndereco(Endereco::kBrasil);
        e->SetTipoLogradouro("RUA");
        e->SetLogradouro("DAS FLORES");
        e->SetNumero("120");
        e->SetComplemento("AP 1");
        e->SetBairro("CENTRO");
        e->SetMunicipio(std::make_unique<ElementoTabela>("7107", "SAO PAULO"));
        e->SetUF(std::make_unique<ElementoTabela>("SP", "SAO PAULO"));
        e->SetCEP("01001000");
        fachada->SalvarContribuinte(*id);
        Declaracao& d = Decl(id);
        d.SetRetificadora(SimNaoNao);
        d.SetNumeroReciboUltimaDeclaracao("1234567890");
        d.SetMudancaEndereco(SimNaoNao);
        d.SetNumeroQuotas(2);

        AdicionarRendPJ(*id, false, "60701190000104", "EMPRESA SA", 60000, 5000, 3300.30, 5100);
        const int chave = AdicionarDependente(*id, "MARIA DA SILVA")->GetChaveBeneficiario();
        auto pagamento = std::make_unique<Pagamento>();
        pagamento->SetCodigo("03");
        pagamento->SetNome("ESCOLA ABC");
        pagamento->SetNIBeneficiario("11222333000181");
        pagamento->SetValorPago(3000);
        pagamento->SetValorDedutivel(1000);
        pagamento->SetChaveDependente(chave);
        fachada->IncluirPagamento(*id, std::move(pagamento));
        fachada->SalvarPagamentos(*id);
        AdicionarBem(*id, "CASA NA RUA DAS FLORES", 100000, 120000, 0, 105);
        ColecaoRendaVariavel* meses = fachada->RecuperarRendaVariavel(*id);
        meses->ObterPorMes(3)->GetGCComuns().SetMercVistaAcoes(5000);
        fachada->SalvarRendaVariavel(*id);
        return id;
    }

    QByteArray Imprimir(const std::shared_ptr<IdDeclaracao>& id, const SrVisible* selecao,
                        const QString& acento)
    {
        QFile(dispositivos_.filePath("lp0")).open(QIODevice::WriteOnly); // the device, empty
        ImpressaoDeclaracaoTXT::Imprimir(fachada, id, selecao, acento);
        QFile porta(dispositivos_.filePath("lp0"));
        EXPECT_TRUE(porta.open(QIODevice::ReadOnly));
        return porta.readAll();
    }

    // The golden file; on a difference the output is kept beside the temporary files.
    void CompararCom(const QByteArray& saida, const QString& nome)
    {
        QFile esperado(QStringLiteral(VESK_PRINTING_TEST_DATA "/") + nome);
        ASSERT_TRUE(esperado.open(QIODevice::ReadOnly)) << nome.toStdString();
        const QByteArray bytes = esperado.readAll();
        if (saida != bytes) {
            QFile obtido(QDir::temp().filePath("obtido-" + nome));
            if (obtido.open(QIODevice::WriteOnly))
                obtido.write(saida);
            ADD_FAILURE() << nome.toStdString() << " differs; the output is in "
                          << obtido.fileName().toStdString();
        }
    }

    QTemporaryDir dispositivos_;
};

TEST_F(DeclaracaoTxtTest, ASmallCompleteDeclarationMatchesItsGoldenFile)
{
    auto id = Pequena(true);
    // The two monthly tables of income from individuals (twelve months each) are left out.
    SrVisible selecao;
    selecao.SetRendFisica(false);
    selecao.SetRendFisicaDep(false);
    CompararCom(Imprimir(id, &selecao, "S/ACENTO"), "declaracao_completa.txt");
}

// With no printer port, the declarations printed in text by one print all join its run, in order:
// none replaces the one before in the PDF the settings name.
// A print that went out alone would draw: a GUI application runs.
class DeclaracaoTxtExecucaoTest : public ComAplicacaoGui<DeclaracaoTxtTest>
{
};

TEST_F(DeclaracaoTxtExecucaoTest, EveryDeclarationOfOnePrintJoinsItsRun)
{
    ImpTexto::DefinirConsultaDispositivo([] { return QString(); });
    // Whatever would go out alone lands in the test's folder, never in the user's documents.
    struct Pdf {
        explicit Pdf(const QString& arquivo) { qputenv("VESK_GUIA_PDF", arquivo.toUtf8()); }
        ~Pdf() { qunsetenv("VESK_GUIA_PDF"); }
    } pdf(pasta.filePath(QStringLiteral("avulso.pdf")));
    const auto completa = Pequena(true);
    const auto simplificada = NovaDeclaracao(false, QStringLiteral("52998224725"));
    ExecucaoImpressao execucao;
    for (const auto& id : {completa, simplificada})
        ImpressaoDeclaracaoTXT::Imprimir(fachada, id, nullptr, QStringLiteral("S/ACENTO"), &execucao);
    ASSERT_EQ(execucao.Documentos().size(), 2u);
    const auto texto = [&execucao](std::size_t documento) {
        QStringList linhas;
        for (const QStringList& pagina : execucao.Documentos()[documento].paginasTexto)
            linhas += pagina;
        return linhas.join(u'\n');
    };
    EXPECT_TRUE(texto(0).contains(QStringLiteral("111.444.777-35"))) << texto(0).toStdString();
    EXPECT_TRUE(texto(1).contains(QStringLiteral("529.982.247-25"))) << texto(1).toStdString();
}

TEST_F(DeclaracaoTxtTest, ASmallSimplifiedDeclarationMatchesItsGoldenFile)
{
    CompararCom(Imprimir(Pequena(false), nullptr, "C/ACENTO"), "declaracao_simplificada.txt");
}

TEST_F(DeclaracaoTxtTest, NothingSelectedPrintsOnlyTheClosingFormFeed)
{
    auto id = NovaDeclaracao(true);
    SrVisible nada;
    for (std::size_t q = 0; q < SrVisible::QuantidadeQuadros; ++q)
        nada.Set(static_cast<SrVisible::Quadro>(q), false);
    EXPECT_EQ(Imprimir(id, &nada, "S/ACENTO"), QByteArray("\x0c\r\n"));
}

TEST_F(DeclaracaoTxtTest, EitherSpouseFlagPrintsTheSpouse)
{
    auto id = NovaDeclaracao(true);
    SrVisible s;
    for (std::size_t q = 0; q < SrVisible::QuantidadeQuadros; ++q)
        s.Set(static_cast<SrVisible::Quadro>(q), false);
    s.SetConjugeSimp(true);
    EXPECT_TRUE(Imprimir(id, &s, "S/ACENTO").contains("INFORMACOES DO CONJUGE"));
    s.SetConjugeSimp(false);
    s.SetConjugeComp(true);
    EXPECT_TRUE(Imprimir(id, &s, "S/ACENTO").contains("INFORMACOES DO CONJUGE"));
    s.SetConjugeComp(false);
    s.SetEspolio(true);
    EXPECT_FALSE(Imprimir(id, &s, "S/ACENTO").contains("INFORMACOES DO CONJUGE"));
}

TEST_F(DeclaracaoTxtTest, AnEmptyDeclarationStillShowsItsFixedParts)
{
    auto id = NovaDeclaracao(true);
    const QByteArray saida = Imprimir(id, nullptr, "S/ACENTO");
    // Twelve months of income from individuals always exist: both tables and both totals show.
    EXPECT_EQ(saida.count("RENDIMENTOS TRIBUTAVEIS RECEBIDOS DE PESSOA FISICA"), 2);
    EXPECT_EQ(saida.count("   TOTAIS\r\n"), 2);
    // No company income, dependant, payment or asset: nothing of them; the debt totals stay.
    EXPECT_FALSE(saida.contains("PESSOAS JURIDICAS"));
    EXPECT_FALSE(saida.contains("   DEPENDENTES\r\n"));
    EXPECT_FALSE(saida.contains("PAGAMENTOS E DOACOES"));
    EXPECT_FALSE(saida.contains("DECLARACAO DE BENS"));
    EXPECT_FALSE(saida.contains("DIVIDAS E ONUS REAIS"));
    EXPECT_EQ(saida.count("TOTAL EM 31/12/2004"), 1);
    // Both rural groups and the variable income, with their headings only.
    EXPECT_EQ(saida.count("DADOS E IDENTIFICACAO DO IMOVEL EXPLORADO"), 2);
    EXPECT_EQ(saida.count("MOVIMENTACAO DO REBANHO"), 2);
    EXPECT_TRUE(saida.contains("   RENDA VARIAVEL\r\n"));
    EXPECT_FALSE(saida.contains("GANHOS LIQUIDOS OU PERDAS"));
    EXPECT_TRUE(saida.endsWith("\x0c\r\n"));
}

TEST_F(DeclaracaoTxtTest, OnlyTheSummaryStartsOnTheFirstPage)
{
    auto id = NovaDeclaracao(false);
    SrVisible s;
    for (std::size_t q = 0; q < SrVisible::QuantidadeQuadros; ++q)
        s.Set(static_cast<SrVisible::Quadro>(q), q == SrVisible::ResumoSimpl);
    const QByteArray saida = Imprimir(id, &s, "S/ACENTO");
    // No empty page before it: the first page holds the header and the summary's title.
    const auto resumo = saida.indexOf("   RESUMO\r\n");
    ASSERT_GE(resumo, 0);
    EXPECT_LT(resumo, saida.indexOf('\x0c'));
    EXPECT_TRUE(saida.startsWith("   " + QByteArray(74, '_') + "\r\n   " + QByteArray(74, '_') +
                                 "\r\n   IMPOSTO DE RENDA - PESSOA FISICA\r\n"));
}

// The company income of the holder and of the dependants, in both models: the dependants' names
// the dependant of each source and closes each with a dashed line; the simplified model leaves
// out the social security and the 13th salary.
TEST_F(DeclaracaoTxtTest, IncomeFromCompaniesOfTheHolderAndOfTheDependants)
{
    struct Caso {
        bool completa;
        bool dependentes;
        SrVisible::Quadro quadro;
        const char* cpf; // a declaration of its own
    };
    const Caso casos[] = {
        {true, false, SrVisible::RendJuridica, "12345678909"},
        {true, true, SrVisible::RendJuridicaDep, "98765432100"},
        {false, false, SrVisible::RendJuridicaSimpl, "11122233396"},
        {false, true, SrVisible::RendJuridicaDepSimpl, "44455566619"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(testing::Message()
                     << "completa " << caso.completa << " dependentes " << caso.dependentes);
        auto id = NovaDeclaracao(caso.completa, QString::fromLatin1(caso.cpf));
        AdicionarRendPJ(*id, caso.dependentes, "60701190000104", "EMPRESA SA", 60000, 5000, 3300.30, 5100);
        AdicionarRendPJ(*id, caso.dependentes, "11222333000181", "OUTRA LTDA", 1000, 10, 20, 30);
        SrVisible s;
        for (std::size_t q = 0; q < SrVisible::QuantidadeQuadros; ++q)
            s.Set(static_cast<SrVisible::Quadro>(q), q == caso.quadro);
        const QString saida = QString::fromLatin1(Imprimir(id, &s, "S/ACENTO"));
        const QString titulo =
            caso.dependentes ? "PESSOAS JURIDICAS PELOS DEPENDENTES" : "PESSOAS JURIDICAS PELO TITULAR";
        EXPECT_EQ(saida.count(titulo), 1);
        EXPECT_EQ(saida.count(caso.dependentes ? "CNPJ/CPF da principal fonte pagadora"
                                               : "CNPJ/CPF DA PRINCIPAL FONTE PAGADORA"),
                  1);
        EXPECT_EQ(saida.count("Nome da fonte pagadora: "), 2);
        EXPECT_EQ(saida.count("CPF do dependente"), caso.dependentes ? 2 : 0);
        EXPECT_EQ(saida.count("529.982.247-25"), caso.dependentes ? 2 : 0);
        EXPECT_EQ(saida.count("Contr. previd. oficial"), caso.completa ? 2 : 0);
        EXPECT_EQ(saida.count("13. salario"), caso.completa ? 2 : 0);
        EXPECT_EQ(saida.count("Imposto na fonte"), 2);
        // The dashed line after each of the dependants' sources, and nowhere in the holder's.
        EXPECT_EQ(saida.count(QStringLiteral("   ") + QString(74, u'-') + QStringLiteral("\r\n")),
                  caso.dependentes ? 2 : 0);
        EXPECT_LT(saida.indexOf("OUTRA LTDA"), saida.lastIndexOf("Imposto na fonte"));
    }
}

TEST(DeclaracaoTxtRotinas, CompletarBrancosAndFormatarCEP)
{
    EXPECT_EQ(ImpressaoDeclaracaoTXT::CompletarBrancos(5, "ab"), "ab   ");
    EXPECT_EQ(ImpressaoDeclaracaoTXT::CompletarBrancos(2, "abcd"), "abcd");
    EXPECT_EQ(ImpressaoDeclaracaoTXT::FormatarCEP("12345678"), "12.345-678");
    EXPECT_EQ(ImpressaoDeclaracaoTXT::FormatarCEP(""), "");
}

} // namespace
