// The declaration report drawn into a PDF and read back with pdftotext: titles in order,
// amounts in the Brazilian format, the page count on every page; and where the PDF goes.

#include "printing/destino_impressao.h"
#include "printing/relatorio_declaracao.h"
#include "tests/printing/impressao_fixture.h"

#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>

namespace
{

class RelatorioPdfTest : public ImpressaoTest
{
  protected:
    static void SetUpTestSuite()
    {
        static int argc = 1;
        static char nome[] = "teste";
        static char* argv[] = {nome, nullptr};
        if (!QCoreApplication::instance())
            app_ = std::make_unique<QGuiApplication>(argc, argv);
    }
    static void TearDownTestSuite() { app_.reset(); }

    void SetUp() override
    {
        ImpressaoTest::SetUp();
        pdf_ = pasta.filePath("saida.pdf");
        qputenv("VESK_GUIA_PDF", pdf_.toUtf8());
    }
    void TearDown() override
    {
        qunsetenv("VESK_GUIA_PDF");
        ImpressaoTest::TearDown();
    }

    QString TextoPdf(const QString& arquivo) const
    {
        return Executar("pdftotext", {"-layout", arquivo, "-"});
    }
    // Pages of the text as pdftotext separates them (form feeds).
    QStringList Paginas(const QString& arquivo) const
    {
        QStringList paginas = TextoPdf(arquivo).split(QChar(12));
        if (!paginas.isEmpty() && paginas.last().trimmed().isEmpty())
            paginas.removeLast();
        return paginas;
    }

    static inline std::unique_ptr<QGuiApplication> app_;
    QString pdf_;
};

TEST_F(RelatorioPdfTest, TheDeclarationReadsBackInOrderWithAmountsAndPageCounts)
{
    auto id = NovaDeclaracao(true);
    AdicionarRendPJ(*id, false, "60701190000104", "EMPRESA SA", 1234.56, 0);
    // Enough assets to need several pages.
    for (int i = 1; i <= 70; ++i)
        AdicionarBem(
            *id,
            QStringLiteral("BEM NUMERO %1 COM UMA DISCRIMINAÇÃO LONGA O BASTANTE PARA OCUPAR MAIS DE "
                           "UMA LINHA DA COLUNA DE DISCRIMINAÇÃO DO RELATÓRIO")
                .arg(i),
            1000, 1234.56);
    TfrImpressaoDeclaracao relatorio(fachada);
    relatorio.DefinirPapel(false, {});
    relatorio.Imprimir(id, nullptr);

    const QString texto = TextoPdf(pdf_);
    ASSERT_FALSE(texto.isEmpty());
    int posicao = -1;
    for (const char* titulo :
         {"IDENTIFICAÇÃO DO CONTRIBUINTE",
          "RENDIMENTOS TRIBUTÁVEIS RECEBIDOS DE PESSOAS JURÍDICAS PELO TITULAR",
          "RENDIMENTOS ISENTOS E NÃO-TRIBUTÁVEIS", "IMPOSTO PAGO", "DECLARAÇÃO DE BENS E DIREITOS",
          "DÍVIDAS E ÔNUS REAIS", "INFORMAÇÕES DO CÔNJUGE", "ESPÓLIO", "RESUMO"}) {
        const int achado = texto.indexOf(QString::fromUtf8(titulo), posicao + 1);
        EXPECT_GT(achado, posicao) << titulo;
        posicao = std::max(posicao, achado);
    }
    EXPECT_TRUE(texto.contains("1.234,56"));
    EXPECT_TRUE(texto.contains(QStringLiteral("86.419,20"))); // 70 x 1.234,56

    const QStringList paginas = Paginas(pdf_);
    ASSERT_GE(paginas.size(), 3);
    for (int n = 0; n < paginas.size(); ++n) {
        EXPECT_TRUE(paginas[n].contains(QStringLiteral("Página %1 de %2").arg(n + 1).arg(paginas.size())))
            << n;
        EXPECT_TRUE(paginas[n].contains("IMPOSTO DE RENDA - PESSOA FÍSICA")) << n;
        EXPECT_TRUE(paginas[n].contains("111.444.777-35")) << n;
    }
}

TEST_F(RelatorioPdfTest, EveryDocumentOfARunGoesIntoTheOnePdf)
{
    auto id = NovaDeclaracao(false);
    ExecucaoImpressao execucao;
    TfrImpressaoDeclaracao primeira(fachada);
    primeira.Imprimir(id, nullptr, &execucao);
    SrVisible soResumo;
    for (std::size_t q = 0; q < SrVisible::QuantidadeQuadros; ++q)
        soResumo.Set(static_cast<SrVisible::Quadro>(q), q == SrVisible::ResumoSimpl);
    TfrImpressaoDeclaracao segunda(fachada);
    segunda.Imprimir(id, &soResumo, &execucao);
    execucao.Concluir();

    EXPECT_EQ(execucao.ArquivosGravados(), QStringList{pdf_});
    const QStringList paginas = Paginas(pdf_);
    ASSERT_GE(paginas.size(), 2);
    EXPECT_TRUE(paginas.last().contains("Página 1 de 1"));
    EXPECT_TRUE(paginas.last().contains("RESUMO"));
    EXPECT_FALSE(paginas.last().contains("IDENTIFICAÇÃO DO CONTRIBUINTE"));
}

TEST_F(RelatorioPdfTest, TheSettingNamesThePdfWhenTheVariableIsNotSet)
{
    qunsetenv("VESK_GUIA_PDF");
    const QString configurado = pasta.filePath("configurado.pdf");
    QFile ini(pasta.filePath("VESK2006.INI"));
    ASSERT_TRUE(ini.open(QIODevice::Append));
    ini.write("[Impressao]\r\nArquivoPDF=" + configurado.toUtf8() + "\r\n");
    ini.close();
    EXPECT_EQ(ArquivoPdfConfigurado(), configurado);

    TfrImpressaoDeclaracao(fachada).Imprimir(NovaDeclaracao(true), nullptr);
    EXPECT_TRUE(Paginas(configurado).first().contains("DECLARAÇÃO DE AJUSTE ANUAL"));

    // The slip library reads only the variable: the program hands the setting over.
    ExportarArquivoPdfParaGuia();
    EXPECT_EQ(qEnvironmentVariable("VESK_GUIA_PDF"), configurado);
}

TEST_F(RelatorioPdfTest, AFailedPrintSaysSoAndKeepsThePreviousFile)
{
    auto id = NovaDeclaracao(true);
    TfrImpressaoDeclaracao(fachada).Imprimir(id, nullptr);
    QFile anterior(pdf_);
    ASSERT_TRUE(anterior.open(QIODevice::ReadOnly));
    const QByteArray bytes = anterior.readAll();
    anterior.close();

    // A file where the folder should be: nothing can be written below it.
    const QString bloqueado = pasta.filePath("arquivo-comum");
    QFile comum(bloqueado);
    ASSERT_TRUE(comum.open(QIODevice::WriteOnly));
    comum.close();
    qputenv("VESK_GUIA_PDF", (bloqueado + "/saida.pdf").toUtf8());
    try {
        TfrImpressaoDeclaracao(fachada).Imprimir(id, nullptr);
        ADD_FAILURE() << "the print should have failed";
    } catch (const EErroImpressao& erro) {
        EXPECT_TRUE(erro.Mensagem().startsWith("Não foi possível gravar o arquivo")) << erro.what();
    }
    ASSERT_TRUE(anterior.open(QIODevice::ReadOnly));
    EXPECT_EQ(anterior.readAll(), bytes);
}

TEST_F(RelatorioPdfTest, LetterPaperGivesALetterPage)
{
    TfrImpressaoDeclaracao relatorio(fachada);
    relatorio.DefinirPapel(true, {});
    relatorio.Imprimir(NovaDeclaracao(true), nullptr);
    const QString info = Executar("pdfinfo", {pdf_});
    EXPECT_TRUE(info.contains(QRegularExpression(R"(Page size:\s+612 x 792 pts)"))) << info.toStdString();
}

} // namespace
