#include "printing/destino_impressao.h"

#include "model/ini.h"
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

#include <cstdio>

namespace
{

constexpr int kResolucaoPdf = 600;
const char* const kVariavelPdf = "VESK_GUIA_PDF";

QPageLayout LayoutSemMargens(const Relatorio& relatorio)
{
    return QPageLayout(relatorio.papel.TamanhoPagina(), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
}

QString PastaDocumentos()
{
    QString pasta = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (pasta.isEmpty() || !QFileInfo(pasta).isDir())
        pasta = QDir::homePath();
    return pasta;
}

// A document name may hold "/" (never a folder here).
QString NomeDeArquivo(const QString& nomeDocumento)
{
    QString nome = nomeDocumento;
    nome.replace(QLatin1Char('/'), QLatin1Char('-'));
    return nome.isEmpty() ? QStringLiteral("VESK2006") : nome;
}

} // namespace

QString ArquivoPdfConfigurado()
{
    const QString variavel = qEnvironmentVariable(kVariavelPdf);
    if (!variavel.isEmpty())
        return variavel;
    return TIni::Create()->LerString(QStringLiteral("ArquivoPDF"), QStringLiteral("Impressao")).trimmed();
}

void ExportarArquivoPdfParaGuia()
{
    if (!qEnvironmentVariable(kVariavelPdf).isEmpty())
        return;
    const QString configurado = ArquivoPdfConfigurado();
    if (!configurado.isEmpty())
        qputenv(kVariavelPdf, configurado.toUtf8());
}

void ExecucaoImpressao::Adicionar(Relatorio relatorio)
{
    if (!relatorio.Vazio())
        documentos_.push_back(std::move(relatorio));
}

void ExecucaoImpressao::Concluir()
{
    if (documentos_.empty())
        return;
    const QString configurado = ArquivoPdfConfigurado();
    if (!configurado.isEmpty()) {
        std::vector<const Relatorio*> todos;
        for (const auto& documento : documentos_)
            todos.push_back(&documento);
        GravarPdf(configurado, todos);
        return;
    }
    const bool haImpressora = !QPrinterInfo::defaultPrinter().isNull();
    for (const auto& documento : documentos_) {
        if (haImpressora)
            ImprimirNaImpressora(documento);
        else {
            const QString arquivo =
                QDir(PastaDocumentos()).filePath(NomeDeArquivo(documento.nomeDocumento) + ".pdf");
            GravarPdf(arquivo, {&documento});
            std::fprintf(stderr, "%s: %s\n", qUtf8Printable(documento.nomeDocumento),
                         qUtf8Printable(QStringLiteral("sem impressora; gravado em ") + arquivo));
        }
    }
}

void ExecucaoImpressao::ImprimirNaImpressora(const Relatorio& relatorio)
{
    QPrinter impressora(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
    impressora.setFullPage(true);
    impressora.setDocName(relatorio.nomeDocumento);
    impressora.setPageLayout(LayoutSemMargens(relatorio));
    QPainter painter;
    if (!impressora.isValid() || !painter.begin(&impressora))
        throw EErroImpressao(
            QStringLiteral("Não foi possível iniciar a impressão de \"%1\" na impressora %2.")
                .arg(relatorio.nomeDocumento, impressora.printerName()));
    RenderizadorRelatorio::Desenhar(painter, relatorio, [&] { impressora.newPage(); });
    if (!painter.end() || impressora.printerState() == QPrinter::Error)
        throw EErroImpressao(QStringLiteral("A impressora %1 não aceitou o documento \"%2\".")
                                 .arg(impressora.printerName(), relatorio.nomeDocumento));
}

void ExecucaoImpressao::GravarPdf(const QString& caminho, const std::vector<const Relatorio*>& documentos)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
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
                pdf.setPageLayout(LayoutSemMargens(*documento));
                pdf.newPage();
            }
            primeiro = false;
            RenderizadorRelatorio::Desenhar(painter, *documento, [&] { pdf.newPage(); });
        }
        painter.end();
    }
    QString erro;
    if (!GravarArquivoSeguro(caminho, buffer.data(), &erro))
        throw EErroImpressao(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(caminho, erro));
    gravados_ << caminho;
}

void ImprimirRelatorio(Relatorio relatorio)
{
    ExecucaoImpressao execucao;
    execucao.Adicionar(std::move(relatorio));
    execucao.Concluir();
}
