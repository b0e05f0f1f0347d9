// The declaration report drawn into a PDF and read back with pdftotext: titles in order,
// amounts in the Brazilian format, the page count on every page; and where the PDF goes.

#include "model/contribuinte.h"
#include "model/endereco.h"
#include "model/identificacao_ar.h"
#include "model/tabelas.h"
#include "printing/destino_impressao.h"
#include "printing/relatorio_declaracao.h"
#include "printing/relatorio_lista_declaracoes.h"
#include "printing/relatorios_anexos.h"
#include "tests/printing/impressao_fixture.h"

#include <QFile>
#include <QRegularExpression>

namespace
{

// Prints for real and judges the result only through external PDF tools, so these tests cover
// layout, paging and file output, which the document-model tests do not reach.
class RelatorioPdfTest : public ImpressaoPdfTest
{
  protected:
    QString TextoPdf(const QString& arquivo) const
    {
        // `-layout` keeps the columns in place, so a caption and its value stay on one line; the
        // final `-` sends the text to standard output instead of a file.
        return Executar("pdftotext", {"-layout", arquivo, "-"});
    }
    // Pages of the text as pdftotext separates them (form feeds).
    QStringList Paginas(const QString& arquivo) const
    {
        QStringList paginas = TextoPdf(arquivo).split(QChar(12));
        // A form feed also ends the last page, which leaves a blank piece after it. It is dropped
        // so that the list's size equals the page count; a last piece with text is kept.
        if (!paginas.isEmpty() && paginas.last().trimmed().isEmpty())
            paginas.removeLast();
        return paginas;
    }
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
    // With no run object passed, the call writes the PDF by itself, and the file can be read as
    // soon as it returns.
    relatorio.Imprimir(id, nullptr);

    const QString texto = TextoPdf(pdf_);
    ASSERT_FALSE(texto.isEmpty());
    // Starts at -1 so that the first search begins at 0. Each later search begins just past the
    // previous title, so a title printed out of order is not found and gives -1, which fails the
    // comparison.
    int posicao = -1;
    for (const char* titulo :
         {"IDENTIFICAÇÃO DO CONTRIBUINTE",
          "RENDIMENTOS TRIBUTÁVEIS RECEBIDOS DE PESSOAS JURÍDICAS PELO TITULAR",
          "RENDIMENTOS ISENTOS E NÃO-TRIBUTÁVEIS", "IMPOSTO PAGO", "DECLARAÇÃO DE BENS E DIREITOS",
          "DÍVIDAS E ÔNUS REAIS", "INFORMAÇÕES DO CÔNJUGE", "ESPÓLIO", "RESUMO"}) {
        const int achado = texto.indexOf(QString::fromUtf8(titulo), posicao + 1);
        EXPECT_GT(achado, posicao) << titulo;
        // Keeps the last good position when a title is missing, so one missing title does not send
        // the following searches back to the start.
        posicao = std::max(posicao, achado);
    }
    EXPECT_TRUE(texto.contains("1.234,56"));
    EXPECT_TRUE(texto.contains(QStringLiteral("86.419,20"))); // 70 x 1.234,56

    const QStringList paginas = Paginas(pdf_);
    ASSERT_GE(paginas.size(), 3);
    // The expected total is the number of pages really found. In a three-page PDF the second must
    // read "Página 2 de 3", which a total taken before layout was finished would miss.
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
    // Both reports are handed the same run object, which gathers them into one output. The file is
    // read only after Concluir.
    ExecucaoImpressao execucao;
    TfrImpressaoDeclaracao primeira(fachada);
    primeira.Imprimir(id, nullptr, &execucao);
    SrVisible soResumo;
    // Only the simplified summary stays selected, so the second document fits one page and can be
    // recognised at the end of the PDF.
    for (std::size_t q = 0; q < SrVisible::QuantidadeQuadros; ++q)
        soResumo.Set(static_cast<SrVisible::Quadro>(q), q == SrVisible::ResumoSimpl);
    TfrImpressaoDeclaracao segunda(fachada);
    segunda.Imprimir(id, &soResumo, &execucao);
    execucao.Concluir();

    EXPECT_EQ(execucao.ArquivosGravados(), QStringList{pdf_});
    const QStringList paginas = Paginas(pdf_);
    ASSERT_GE(paginas.size(), 2);
    // Page numbers restart with each document: the last page says 1 of 1 although the PDF holds at
    // least two pages.
    EXPECT_TRUE(paginas.last().contains("Página 1 de 1"));
    EXPECT_TRUE(paginas.last().contains("RESUMO"));
    EXPECT_FALSE(paginas.last().contains("IDENTIFICAÇÃO DO CONTRIBUINTE"));
}

TEST_F(RelatorioPdfTest, TheSettingNamesThePdfWhenTheVariableIsNotSet)
{
    // The variable has to go first, since this test is about the setting that applies in its
    // absence.
    qunsetenv("VESK_GUIA_PDF");
    const QString configurado = pasta.filePath("configurado.pdf");
    QFile ini(pasta.filePath("VESK2006.INI"));
    // Appending keeps what the settings file already holds. It is closed before the lookup so that
    // the new section is on disk.
    ASSERT_TRUE(ini.open(QIODevice::Append));
    ini.write("[Impressao]\r\nArquivoPDF=" + configurado.toUtf8() + "\r\n");
    ini.close();
    EXPECT_EQ(ArquivoPdfConfigurado(), configurado);

    TfrImpressaoDeclaracao(fachada).Imprimir(NovaDeclaracao(true), nullptr);
    EXPECT_TRUE(Paginas(configurado).first().contains("DECLARAÇÃO DE AJUSTE ANUAL"));
}

TEST_F(RelatorioPdfTest, AFailedPrintSaysSoAndKeepsThePreviousFile)
{
    auto id = NovaDeclaracao(true);
    TfrImpressaoDeclaracao(fachada).Imprimir(id, nullptr);
    QFile anterior(pdf_);
    ASSERT_TRUE(anterior.open(QIODevice::ReadOnly));
    const QByteArray bytes = anterior.readAll();
    // The same QFile object is opened again at the end of the test, and opening it while still
    // open would fail.
    anterior.close();

    // A file where the folder should be: nothing can be written below it.
    const QString bloqueado = pasta.filePath("arquivo-comum");
    QFile comum(bloqueado);
    ASSERT_TRUE(comum.open(QIODevice::WriteOnly));
    comum.close();
    qputenv("VESK_GUIA_PDF", (bloqueado + "/saida.pdf").toUtf8());
    // A try block, not EXPECT_THROW, because the message is examined too. ADD_FAILURE records that
    // no exception came but does not leave the test, so the bytes are still compared.
    try {
        TfrImpressaoDeclaracao(fachada).Imprimir(id, nullptr);
        ADD_FAILURE() << "the print should have failed";
    } catch (const EErroImpressao& erro) {
        EXPECT_TRUE(erro.Mensagem().startsWith("Não foi possível gravar o arquivo")) << erro.what();
    }
    ASSERT_TRUE(anterior.open(QIODevice::ReadOnly));
    EXPECT_EQ(anterior.readAll(), bytes);
}

// A word of a PDF page, as pdftotext -bbox places it (points).
struct PalavraPdf {
    // Counted from 1, unlike the index into the list of page widths.
    int pagina;
    double xMin, yMin, xMax, yMax;
    // Kept as the tool writes it; markup escapes are not decoded.
    QString texto;
};

// Reads the listing line by line. A page line appends its width, and each word takes the current
// number of widths as its page, so `larguras` must arrive empty or the page numbers would be
// shifted.
std::vector<PalavraPdf> PalavrasPdf(const QString& caixas, std::vector<double>& larguras)
{
    // The `re` delimiter is needed because the pattern contains a bracket followed by a quote,
    // which would end a plain raw string. Being static, the patterns are built once.
    static const QRegularExpression pagina(R"re(<page width="([\d.]+)")re");
    static const QRegularExpression palavra(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    std::vector<PalavraPdf> palavras;
    for (const QString& linha : caixas.split('\n')) {
        if (const auto m = pagina.match(linha); m.hasMatch()) {
            larguras.push_back(m.captured(1).toDouble());
            continue;
        }
        if (const auto m = palavra.match(linha); m.hasMatch())
            palavras.push_back({static_cast<int>(larguras.size()), m.captured(1).toDouble(),
                                m.captured(2).toDouble(), m.captured(3).toDouble(), m.captured(4).toDouble(),
                                m.captured(5)});
    }
    return palavras;
}

// The longest texts the fichas accept, in the declaration and in its side reports: no text is drawn
// over another one or past the paper's edge.
TEST_F(RelatorioPdfTest, NoTextIsDrawnOverAnotherOrPastThePaper)
{
    auto id = NovaDeclaracao(true);
    // M is among the widest letters, so this name takes far more room than an ordinary one of the
    // same length.
    id->SetNome(QStringLiteral("MMMMMMMMM MMMMMMMMM MMMMMMMMM MMMMMMMMM MMMMMMMMM MMMMMMMMMM"));
    Contribuinte* c = fachada->RecuperarContribuinte(*id);
    Endereco* e = c->GetEndereco();
    e->SetTipoEndereco(Endereco::kBrasil);
    e->SetTipoLogradouro("AVENIDA");
    e->SetLogradouro("BRIGADEIRO FARIA LIMA DOS CAMPOS ELISEOS");
    e->SetNumero("123456");
    e->SetComplemento("APARTAMENTO 1201 BL B");
    e->SetBairro("JARDIM PAULISTANO D");
    e->SetMunicipio(std::make_unique<ElementoTabela>("9999", "VILA BELA DA SANTISSIMA TRINDADE"));
    e->SetUF(std::make_unique<ElementoTabela>("MT", "MATO GROSSO"));
    fachada->SalvarContribuinte(*id);
    AdicionarRendPJ(*id, false, "60701190000104", "EMPRESA DE PRODUTOS ALIMENTICIOS DO NORDESTE SA",
                    1234567.89, 98765.43, 33000.30, 51000.99);
    // Ownership of the property moves to the facade. The same `false` is passed when it is
    // included, saved and printed, so the report reads the list that was filled.
    auto imovel = std::make_unique<IdentificacaoAR>();
    imovel->SetCodigo("1");
    imovel->SetParticipacao(100);
    imovel->SetNomeImovel("FAZENDA SANTA MARIA");
    imovel->SetArea(12345.67);
    fachada->IncluirIdentificacaoAR(*id, std::move(imovel), false);
    fachada->SalvarIdentificacaoAR(*id, false);

    // The declaration, the rural activity report and the list of declarations share one PDF, so
    // the checks below cover all three layouts.
    ExecucaoImpressao execucao;
    TfrImpressaoDeclaracao(fachada).Imprimir(id, nullptr, &execucao);
    TfrImpressaoAtividadeRural(fachada).Imprimir(*id, false, &execucao);
    execucao.Adicionar(TfrImpressaoAbrir::Montar({id.get()}));
    execucao.Concluir();

    std::vector<double> larguras;
    const auto palavras = PalavrasPdf(Executar("pdftotext", {"-bbox", pdf_, "-"}), larguras);
    // Without this guard an empty listing would pass the overlap loops, since there would be
    // nothing to compare.
    ASSERT_GT(palavras.size(), 200u);
    // Captions that touch their neighbour read back as one word.
    for (const char* legenda : {"COMPLETA?", "GRAVADA?", "TRANSMITIDA?", "Nº", "PARTICIPAÇÃO(%)", "COND."})
        EXPECT_TRUE(std::any_of(palavras.begin(), palavras.end(), [&](const PalavraPdf& p) {
            return p.texto == QString::fromUtf8(legenda);
        })) << legenda;
    for (std::size_t i = 0; i < palavras.size(); ++i) {
        const PalavraPdf& a = palavras[i];
        EXPECT_GE(a.xMin, 0) << a.texto.toStdString();
        EXPECT_LE(a.xMax, larguras[a.pagina - 1]) << a.texto.toStdString();
        for (std::size_t j = i + 1; j < palavras.size(); ++j) {
            const PalavraPdf& b = palavras[j];
            // The overlap on an axis is the smaller end minus the larger start, and it is negative
            // when the boxes are apart. Boxes spanning 10 to 20 and 18 to 28 overlap by 2.
            const double vertical = std::min(a.yMax, b.yMax) - std::max(a.yMin, b.yMin);
            const double horizontal = std::min(a.xMax, b.xMax) - std::max(a.xMin, b.xMin);
            // Both limits must be exceeded on the same page. The tolerance of 2 points vertically
            // and 0.5 horizontally lets the boxes of neighbouring lines and words touch slightly.
            EXPECT_FALSE(a.pagina == b.pagina && vertical > 2 && horizontal > 0.5)
                << a.texto.toStdString() << " / " << b.texto.toStdString() << " on page " << a.pagina;
        }
    }
}

// The summary is one block: however much comes before it, it is never split across two pages.
TEST_F(RelatorioPdfTest, TheSummaryIsNeverSplitAcrossPages)
{
    for (const bool completa : {true, false}) {
        auto id = NovaDeclaracao(completa, completa ? kCpfTitular : kCpfDependente);
        // Prints with 0, 3, 6 and so on up to 21 assets, adding three after each print. The
        // summary thus starts a little lower each time and at some point meets the end of a page.
        for (int bens = 0; bens < 24; bens += 3) {
            TfrImpressaoDeclaracao(fachada).Imprimir(id, nullptr);
            const QStringList paginas = Paginas(pdf_);
            // Takes the first page holding RESUMO as a whole word. Finding the block's last
            // caption on that same page shows that title and end were kept together.
            const auto resumo = std::find_if(paginas.begin(), paginas.end(), [](const QString& p) {
                return p.contains(QRegularExpression("\\bRESUMO\\b"));
            });
            ASSERT_NE(resumo, paginas.end());
            // The last caption of each summary.
            EXPECT_TRUE(resumo->contains(completa ? QStringLiteral("Imposto pago sobre Renda Variável")
                                                  : QStringLiteral("contribuinte")))
                << completa << " " << bens;
            for (int i = 0; i < 3; ++i)
                AdicionarBem(*id,
                             QStringLiteral("BEM %1 COM UMA DISCRIMINAÇÃO QUE OCUPA UMA LINHA").arg(bens + i),
                             1, 1);
        }
    }
}

TEST_F(RelatorioPdfTest, LetterPaperGivesALetterPage)
{
    TfrImpressaoDeclaracao relatorio(fachada);
    // `true` selects Letter: 612 x 792 points is 8.5 x 11 inches at 72 points to the inch.
    relatorio.DefinirPapel(true, {});
    relatorio.Imprimir(NovaDeclaracao(true), nullptr);
    const QString info = Executar("pdfinfo", {pdf_});
    EXPECT_TRUE(info.contains(QRegularExpression(R"(Page size:\s+612 x 792 pts)"))) << info.toStdString();
}

} // namespace
