/*
 * Decides where a page goes and draws it there, and reports errors in the way the session allows.
 * The application guard has to exist first, because painting and message boxes rely on it. Printer
 * and PDF then share one drawing routine, which scales the painter so that the same drawing code
 * fits either resolution.
 */
#include "slip/saida_impressao.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QThread>

#include <cerrno>
#include <cstdio>
#include <unistd.h>

namespace
{

constexpr int kResolucaoPdf = 1200;
constexpr double kDecimosDeMmPorPolegada = 254.0;

// Writable arrays of static life, because QApplication takes char** and goes on using the texts
// after its constructor.
char kNomePrograma[] = "guiabar";
char kOpcaoPlataforma[] = "-platform";
char kPlataformaSemTela[] = "offscreen";

bool HaTela()
{
    // A platform chosen through QT_QPA_PLATFORM counts as a screen, so that the constructor's
    // -platform option does not override it.
    return qEnvironmentVariableIsSet("QT_QPA_PLATFORM") || qEnvironmentVariableIsSet("DISPLAY") ||
           qEnvironmentVariableIsSet("WAYLAND_DISPLAY");
}

bool SessaoInterativa()
{
    // A box is a widget: it needs a full QApplication, not just a QGuiApplication, and must run on
    // that application's thread.
    auto* aplicacao = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!aplicacao || QThread::currentThread() != aplicacao->thread())
        return false;
    // On these platforms nobody could see or close the box, and exec() would wait forever.
    const QString plataforma = QGuiApplication::platformName();
    return plataforma != QLatin1String("offscreen") && plataforma != QLatin1String("minimal");
}

void PrepararUnidades(QPainter& painter, int resolucao)
{
    // At 1200 dpi this is 1200 / 254, about 4.72 dots per tenth of a millimetre, so A4's width of
    // 2100 units covers about 9921 dots.
    const double escala = resolucao / kDecimosDeMmPorPolegada;
    painter.scale(escala, escala);
}

bool DesenharEm(QPagedPaintDevice& dispositivo, int resolucao, const std::function<void(QPainter&)>& desenhar)
{
    QPainter painter;
    if (!painter.begin(&dispositivo))
        return false;
    // Comes after begin(), which resets the painter and would drop the scale.
    PrepararUnidades(painter, resolucao);
    desenhar(painter);
    return painter.end();
}

// What the system holds of the file onto the disk (fdatasync). A file system that cannot flush a
// file (EINVAL) keeps it as it keeps it; any other refusal (an error of the device, no room after
// all) is a failed print.
bool GravadoNoDisco(const QFileDevice& arquivo)
{
    // A signal can interrupt the flush with EINTR, which says nothing about the disk, so the call
    // is repeated.
    int resultado = 0;
    do
        resultado = ::fdatasync(arquivo.handle());
    while (resultado != 0 && errno == EINTR);
    return resultado == 0 || errno == EINVAL;
}

// Written through a save file: a failed or interrupted print leaves the old file, or none.
bool ImprimirEmPdf(const QString& caminho, const QString& nomeDocumento,
                   const std::function<void(QPainter&)>& desenhar)
{
    QSaveFile arquivo(caminho);
    if (!arquivo.open(QIODevice::WriteOnly))
        return false;
    {
        // The inner block ends the writer's life before the file is flushed and checked below.
        QPdfWriter pdf(&arquivo);
        pdf.setTitle(nomeDocumento);
        pdf.setCreator(QStringLiteral("guiabar"));
        pdf.setResolution(kResolucaoPdf);
        pdf.setPageLayout(
            QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        if (!DesenharEm(pdf, pdf.resolution(), desenhar)) {
            arquivo.cancelWriting();
            return false;
        }
    }
    // commit() would put a partly written file in place when its own last flushes fail (a full
    // disk, a disk that reports an error): every write and both flushes are checked first.
    if (arquivo.error() != QFileDevice::NoError || !arquivo.flush() || !GravadoNoDisco(arquivo)) {
        arquivo.cancelWriting();
        return false;
    }
    return arquivo.commit();
}

bool ImprimirNaImpressora(const QPrinterInfo& impressora, const QString& nomeDocumento,
                          const std::function<void(QPainter&)>& desenhar)
{
    QPrinter printer(impressora, QPrinter::HighResolution);
    if (!printer.isValid())
        return false;
    // Puts the origin at the paper's corner, as the zero margins do for the PDF; otherwise the
    // drawing would shift by the printer's margins.
    printer.setFullPage(true);
    printer.setDocName(nomeDocumento);
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setColorMode(QPrinter::GrayScale);
    printer.setCopyCount(1);
    return DesenharEm(printer, printer.resolution(), desenhar);
}

QString PdfSemImpressora(const QString& nomeDocumento)
{
    // The system may name a documents folder that does not exist; the home folder then takes its
    // place. A later print with the same document name replaces the earlier PDF.
    QString pasta = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (pasta.isEmpty() || !QFileInfo(pasta).isDir())
        pasta = QDir::homePath();
    return QDir(pasta).filePath(nomeDocumento + QStringLiteral(".pdf"));
}

} // namespace

AplicacaoDaChamada::AplicacaoDaChamada()
{
    // With the caller's application in use, propria_ stays null and the destructor leaves that
    // application alone.
    if (QCoreApplication::instance())
        return;
    // At most three of the four slots are filled, so the list keeps the closing null pointer that
    // argv needs.
    argv_[argc_++] = kNomePrograma;
    if (!HaTela()) {
        argv_[argc_++] = kOpcaoPlataforma;
        argv_[argc_++] = kPlataformaSemTela;
    }
    propria_ = std::make_unique<QApplication>(argc_, argv_);
}

// Defined here because the header only declares QApplication, and unique_ptr needs the complete
// type to delete it.
AplicacaoDaChamada::~AplicacaoDaChamada() = default;

bool AplicacaoDaChamada::Pronta() const
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

void MostrarErro(const QString& mensagem, const QString& titulo)
{
    if (SessaoInterativa()) {
        QMessageBox caixa(QMessageBox::NoIcon, titulo, mensagem, QMessageBox::Ok);
        caixa.exec();
        return;
    }
    std::fprintf(stderr, "%s: %s\n", qUtf8Printable(titulo), qUtf8Printable(mensagem));
    std::fflush(stderr);
}

bool ImprimirPagina(const QString& nomeDocumento, const std::function<void(QPainter&)>& desenhar)
{
    // The variable wins even over an existing printer; set but empty, it counts as unset.
    QString pdf = qEnvironmentVariable("VESK_GUIA_PDF");
    if (pdf.isEmpty()) {
        // A default printer that fails gives false; the page does not fall back to a PDF.
        const QPrinterInfo padrao = QPrinterInfo::defaultPrinter();
        if (!padrao.isNull())
            return ImprimirNaImpressora(padrao, nomeDocumento, desenhar);
        pdf = PdfSemImpressora(nomeDocumento);
        std::fprintf(stderr, "%s: %s\n", qUtf8Printable(nomeDocumento),
                     qUtf8Printable(QStringLiteral("sem impressora; gravado em ") + pdf));
    }
    return ImprimirEmPdf(pdf, nomeDocumento, desenhar);
}
