/*
 * Sends the documents of a print run to one of three places: the configured PDF file, the default
 * printer, or, with neither, PDF files in the user's documents folder. Reports wait in the run
 * until it is concluded, while a page printed by an outside library goes out at once under the
 * same choice. The run remembers each file it wrote, so that a later one gets a numbered name
 * instead of replacing it. PDFs are completed in memory or in a temporary folder and only then
 * written to their destination, on a helper. Concluding the run also tells the user which files
 * were written for want of a printer.
 */
#include "printing/destino_impressao.h"

#include "delivery/pasta_gravacao.h"
#include "delivery/sondagem_pasta.h"
#include "model/arquivo_regular.h"
#include "model/ini.h"
#include "model/motivo_sistema.h"
#include "model/msg_erro.h"
#include "persistence/arquivos.h"
#include "printing/renderizador.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cerrno>
#include <cstdio>

namespace
{

constexpr int kResolucaoPdf = 600;
// Serves both ways: it is read as the user's setting, and ImprimirExterno sets it for the length
// of a call to tell the slip library where to write.
const char* const kVariavelPdf = "VESK_GUIA_PDF";
// What a write hands the folder at a time: a folder that answers each block is not taken for one gone,
// however large the file.
constexpr qint64 kBlocoGravacao = 256 * 1024;

// Path and reason are filled in by one arg call with two arguments, so a "%1" or "%2" inside the
// path is not replaced in turn.
const QString kNaoGravado = QStringLiteral("Não foi possível gravar o arquivo %1: %2");

// The file written whole or not at all, on a helper under the bound of its folder's question, the
// window drawn meanwhile: a PDF named on a share that stopped answering must not hold the window.
// Raises EErroImpressao with the file and why; a folder that does not answer is told as any folder
// chosen that does not answer.
void GravarNaPasta(const QString& caminho, const QByteArray& bytes)
{
    try {
        // The path and the bytes are captured by value, because the helper may still be running
        // after the window has given up and this function has returned.
        UsarPastaEscolhidaSemListar(
            QFileInfo(caminho).absolutePath(),
            [caminho, bytes](bool) {
                QString erro;
                const auto escrever = [&bytes](QIODevice& arquivo) {
                    // A file of 600 KiB goes out as blocks of 256, 256 and 88 KiB.
                    for (qint64 feito = 0; feito < bytes.size(); feito += kBlocoGravacao) {
                        // Left behind by the window, which told the user nothing was written, the
                        // file is left unwritten.
                        if (AbandonadoPeloPedinte())
                            return false;
                        const qint64 bloco = std::min(kBlocoGravacao, bytes.size() - feito);
                        if (arquivo.write(bytes.constData() + feito, bloco) != bloco)
                            return false;
                        PastaRespondeu();
                    }
                    // Asked once more after the last block, since the window may have given up
                    // during it. An empty file skips the loop and meets only this test.
                    return !AbandonadoPeloPedinte();
                };
                if (!GravarArquivoSeguroEscrevendo(caminho, escrever, &erro))
                    throw EErroImpressao(kNaoGravado.arg(caminho, erro));
            },
            EsperaDaJanela::Desenhando);
    } catch (const EPastaSemResposta& semResposta) {
        // Only the silent folder is translated here; other errors pass through as they were
        // raised.
        throw EErroImpressao(kNaoGravado.arg(caminho, semResposta.Mensagem()));
    }
}

// The page the slip library wrote into a folder of the program's own.
QByteArray PaginaDaBiblioteca(const QString& pagina, const QString& destino)
{
    QFile arquivo(pagina);
    QByteArray bytes;
    // Cleared so that an older error is not reported as the reason. If the reading fails without
    // setting it, ENOENT is told. The message names the user's file, not the temporary page, which
    // the user never chose.
    errno = 0;
    if (!AbrirArquivoRegular(arquivo) || !LerTudo(arquivo, bytes))
        throw EErroImpressao(kNaoGravado.arg(destino, MotivoDoSistema(errno != 0 ? errno : ENOENT)));
    return bytes;
}

QPageLayout LayoutSemMargens(const Relatorio& relatorio)
{
    // With no margins, positions count from the edge of the paper, for the printer and the PDF
    // alike.
    return QPageLayout(relatorio.papel.TamanhoPagina(), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
}

QString PastaDocumentos()
{
    // The home folder serves when the system names no documents folder or the one it names does
    // not exist.
    QString pasta = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (pasta.isEmpty() || !QFileInfo(pasta).isDir())
        pasta = QDir::homePath();
    return pasta;
}

// A document name may hold "/" (never a folder here).
QString NomeDeArquivo(const QString& nomeDocumento)
{
    // "a/b" becomes "a-b"; only the slash is replaced. An empty name gives "VESK2006", so the file
    // is never called just ".pdf".
    QString nome = nomeDocumento;
    nome.replace(QLatin1Char('/'), QLatin1Char('-'));
    return nome.isEmpty() ? QStringLiteral("VESK2006") : nome;
}

// Gives an environment variable a value until the end of the scope, then puts back what it was:
// a setting read for one call must not outlive it.
class VariavelDuranteChamada
{
  public:
    // Both members are read before the body sets the new value. havia_ tells a variable that was
    // unset from one set to empty, which qgetenv alone does not. The name is kept as a pointer and
    // must outlive the object.
    VariavelDuranteChamada(const char* nome, const QString& valor)
        : nome_(nome), havia_(qEnvironmentVariableIsSet(nome)), anterior_(qgetenv(nome))
    {
        qputenv(nome_, valor.toUtf8());
    }
    // The environment belongs to the whole process, so the value is put back even when the call
    // leaves by an exception.
    ~VariavelDuranteChamada() { havia_ ? qputenv(nome_, anterior_) : qunsetenv(nome_); }
    // A copy would restore the variable a second time, at the wrong moment.
    VariavelDuranteChamada(const VariavelDuranteChamada&) = delete;
    VariavelDuranteChamada& operator=(const VariavelDuranteChamada&) = delete;

  private:
    const char* nome_;
    bool havia_;
    QByteArray anterior_;
};

} // namespace

QString ArquivoPdfConfigurado()
{
    // The environment wins over the ini file. Only the ini value is trimmed, so a setting of
    // blanks there counts as none.
    const QString variavel = qEnvironmentVariable(kVariavelPdf);
    if (!variavel.isEmpty())
        return variavel;
    return TIni::Create()->LerString(QStringLiteral("ArquivoPDF"), QStringLiteral("Impressao")).trimmed();
}

void ExecucaoImpressao::Adicionar(Relatorio relatorio)
{
    // Empty reports are dropped here, so every document waiting in the run has something to print.
    if (!relatorio.Vazio())
        documentos_.push_back(std::move(relatorio));
}

void ExecucaoImpressao::Juntar(ExecucaoImpressao&& parte)
{
    // The documents go after those already waiting, in their order. Only they move: the files
    // `parte` has already recorded stay in its own lists.
    for (Relatorio& documento : parte.documentos_)
        documentos_.push_back(std::move(documento));
    parte.documentos_.clear();
}

void ExecucaoImpressao::Concluir()
{
    // Printing comes first because it fills the list that the notice shows. The documents stay in
    // the run, so conclude it once; a second call would print them again.
    ImprimirDocumentos();
    AvisarGravadosSemImpressora();
}

void ExecucaoImpressao::AvisarGravadosSemImpressora()
{
    if (semImpressora_.isEmpty())
        return;
    // One box lists all the files, one to a line. The list is emptied before the box opens, so no
    // file is announced twice.
    const QString arquivos = semImpressora_.join(QLatin1Char('\n'));
    semImpressora_.clear();
    TMsgErro::MostrarInformacao(kGravadoSemImpressora, {arquivos});
}

void ExecucaoImpressao::ImprimirDocumentos()
{
    if (documentos_.empty())
        return;
    const QString configurado = ArquivoPdfConfigurado();
    if (!configurado.isEmpty()) {
        std::vector<const Relatorio*> todos;
        for (const auto& documento : documentos_)
            todos.push_back(&documento);
        // All documents share one PDF, titled after the first. A file left by an earlier run is
        // replaced; only a name already used by this run gets a number.
        const QString arquivo = ArquivoLivre(configurado, false);
        GravarPdf(arquivo, todos);
        Registrar(arquivo, documentos_.front().nomeDocumento, false);
        return;
    }
    const bool haImpressora = !QPrinterInfo::defaultPrinter().isNull();
    for (const auto& documento : documentos_) {
        if (haImpressora)
            ImprimirNaImpressora(documento);
        else {
            // Here each document has its own file and nothing on disk is replaced: if "x.pdf"
            // exists, "x-2.pdf" is written.
            const QString arquivo = ArquivoLivre(
                QDir(PastaDocumentos()).filePath(NomeDeArquivo(documento.nomeDocumento) + ".pdf"), true);
            GravarPdf(arquivo, {&documento});
            Registrar(arquivo, documento.nomeDocumento, true);
        }
    }
}

bool ExecucaoImpressao::ImprimirExterno(const QString& nomeDocumento, const std::function<bool()>& imprimir)
{
    QString arquivo = ArquivoPdfConfigurado();
    // Asked before the fallback path is filled in below, since from then on an empty path means
    // that the printer is to be used.
    const bool semImpressora = arquivo.isEmpty() && QPrinterInfo::defaultPrinter().isNull();
    if (semImpressora)
        arquivo = QDir(PastaDocumentos()).filePath(NomeDeArquivo(nomeDocumento) + ".pdf");
    if (arquivo.isEmpty()) {
        // The library prints by itself here, so there is no file to record; only a page it reports
        // as printed is counted.
        const bool impresso = imprimir();
        impressosExternos_ += impresso ? 1 : 0;
        return impresso;
    }
    arquivo = ArquivoLivre(arquivo, semImpressora);
    // The library writes its page into a folder of the program's own, where nothing holds it; the
    // file is then written as every file of a run is, whole, off the window's thread, and a file that
    // cannot be written is told with its name and why.
    const QTemporaryDir propria;
    if (!propria.isValid())
        throw EErroImpressao(kNaoGravado.arg(arquivo, propria.errorString()));
    const QString pagina = propria.filePath(QStringLiteral("pagina.pdf"));
    bool impresso = false;
    {
        // The inner scope ends before anything else reads the setting; otherwise the temporary
        // page would pass for the user's configured file.
        const VariavelDuranteChamada variavel(kVariavelPdf, pagina);
        impresso = imprimir();
    }
    if (!impresso)
        return false;
    // Recorded only after the write succeeded, so a failed write, which raises, neither reserves
    // the name nor appears in the notice.
    GravarNaPasta(arquivo, PaginaDaBiblioteca(pagina, arquivo));
    Registrar(arquivo, nomeDocumento, semImpressora);
    ++impressosExternos_;
    return true;
}

QString ExecucaoImpressao::ArquivoLivre(const QString& caminho, bool semSobrescrever) const
{
    // Paths are compared in absolute form, so a relative and an absolute path to the same file
    // count as one.
    const auto escrito = [this, semSobrescrever](const QString& candidato) {
        if (semSobrescrever && QFileInfo::exists(candidato))
            return true;
        const QString absoluto = QFileInfo(candidato).absoluteFilePath();
        for (const QString& gravado : gravados_)
            if (QFileInfo(gravado).absoluteFilePath() == absoluto)
                return true;
        return false;
    };
    if (!escrito(caminho))
        return caminho;
    const QString nome = QFileInfo(caminho).fileName();
    const QString pasta = caminho.left(caminho.size() - nome.size());
    // Only the file name is searched, so a full stop in a folder's name does not matter. "a.b.pdf"
    // becomes "a.b-2.pdf"; a name whose only full stop is its first character is taken as having
    // no extension and gets the number at its end.
    const int ponto = nome.lastIndexOf(QLatin1Char('.'));
    const QString raiz = ponto > 0 ? nome.left(ponto) : nome;
    const QString extensao = ponto > 0 ? nome.mid(ponto) : QString();
    // Starts at 2 because the plain name counts as the first, and goes on until a name is free.
    for (int n = 2;; ++n) {
        const QString candidato = pasta + raiz + "-" + QString::number(n) + extensao;
        if (!escrito(candidato))
            return candidato;
    }
}

void ExecucaoImpressao::Registrar(const QString& caminho, const QString& nomeDocumento, bool semImpressora)
{
    // gravados_ takes every file, for ArquivoLivre to avoid; the second list depends on why the
    // file was written, and only semImpressora_ feeds the notice to the user.
    gravados_ << caminho;
    if (semImpressora)
        semImpressora_ << caminho;
    else
        noArquivoConfigurado_ << caminho;
    std::fprintf(stderr, "%s: %s%s\n", qUtf8Printable(nomeDocumento), semImpressora ? "sem impressora; " : "",
                 qUtf8Printable(QStringLiteral("gravado em ") + caminho));
    std::fflush(stderr);
}

void ExecucaoImpressao::ImprimirNaImpressora(const Relatorio& relatorio)
{
    QPrinter impressora(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
    // Puts the origin at the corner of the paper instead of the printable area, matching the
    // layout without margins.
    impressora.setFullPage(true);
    impressora.setDocName(relatorio.nomeDocumento);
    impressora.setPageLayout(LayoutSemMargens(relatorio));
    QPainter painter;
    if (!impressora.isValid() || !painter.begin(&impressora))
        throw EErroImpressao(
            QStringLiteral("Não foi possível iniciar a impressão de \"%1\" na impressora %2.")
                .arg(relatorio.nomeDocumento, impressora.printerName()));
    // begin has already opened the first page, so the renderer is given only the means to ask for
    // another.
    RenderizadorRelatorio::Desenhar(painter, relatorio, [&] { impressora.newPage(); });
    // The printer may refuse the job only when it is closed, so the result of end is checked as
    // well as the printer's state.
    if (!painter.end() || impressora.printerState() == QPrinter::Error)
        throw EErroImpressao(QStringLiteral("A impressora %1 não aceitou o documento \"%2\".")
                                 .arg(impressora.printerName(), relatorio.nomeDocumento));
}

void ExecucaoImpressao::GravarPdf(const QString& caminho, const std::vector<const Relatorio*>& documentos)
{
    // The list must hold at least one document, as the first gives the title and the opening
    // layout. Building in memory means a drawing failure leaves the destination untouched.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        // The scope closes the painter and then the writer, so the PDF is complete before the
        // buffer is read.
        QPdfWriter pdf(&buffer);
        pdf.setResolution(kResolucaoPdf);
        pdf.setTitle(documentos.front()->nomeDocumento);
        pdf.setCreator(QStringLiteral("VESK2006"));
        pdf.setPageLayout(LayoutSemMargens(*documentos.front()));
        QPainter painter;
        if (!painter.begin(&pdf))
            throw EErroImpressao(QStringLiteral("Não foi possível preparar o arquivo %1.").arg(caminho));
        bool primeiro = true;
        for (const Relatorio* documento : documentos) {
            if (!primeiro) {
                // The layout is set before newPage because it applies to the page that starts
                // next; reversed, the document would begin on the previous one's paper size.
                pdf.setPageLayout(LayoutSemMargens(*documento));
                pdf.newPage();
            }
            primeiro = false;
            RenderizadorRelatorio::Desenhar(painter, *documento, [&] { pdf.newPage(); });
        }
        painter.end();
    }
    GravarNaPasta(caminho, buffer.data());
}

void ImprimirRelatorio(Relatorio relatorio)
{
    // A single report gets a run of its own, so the choice of destination and the notice are those
    // of any run.
    ExecucaoImpressao execucao;
    execucao.Adicionar(std::move(relatorio));
    execucao.Concluir();
}
