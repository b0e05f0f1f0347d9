// The optional log VESK.TXT. It lives apart from the text routines because it needs the
// settings (whether logging is on, the application folder), while the settings need the text
// routines: the dependency runs one way, log -> settings -> text.
#include "model/arquivo_regular.h"
#include "model/classe_str.h"
#include "model/gravacao_completa.h"
#include "model/ini.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

static constexpr qint64 kTamanhoMaximoLog = 1000000;

static QByteArray LinhaLog(const QString& texto)
{
    const QString momento = QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    return TClasseStr::ParaWindows1252(momento + QStringLiteral(", ") + texto) + "\r\n";
}

// A new or restarted log is written whole and only then replaces the old one.
static bool IniciarLog(const QString& caminho, const QString& motivo)
{
    QSaveFile arquivo(caminho);
    if (!arquivo.open(QIODevice::WriteOnly))
        return false;
    return GravarEConfirmar(arquivo, LinhaLog(QStringLiteral("Arquivo de log ") + motivo) + "\r\n");
}

static void GravarLinhaLog(const QString& caminho, const QString& texto)
{
    const QFileInfo info(caminho);
    if (!info.exists()) {
        if (!IniciarLog(caminho, QStringLiteral("CRIADO")))
            return;
    } else if (info.size() > kTamanhoMaximoLog) {
        if (!IniciarLog(caminho, QStringLiteral("ZERADO")))
            return;
    }
    // A FIFO put in the log's place would hold the opening until something reads it: the
    // line is then not written.
    QFile arquivo(caminho);
    if (!AbrirArquivoRegularParaAcrescentar(arquivo))
        return;
    // The whole line goes out in one write; lines of other calls never interleave with it.
    arquivo.write(texto.isEmpty() ? QByteArray("\r\n") : LinhaLog(texto));
}

void TClasseStr::GravarLog(const QString& texto)
{
    try {
        const auto ini = TIni::Create();
        if (!ini->GetEfetuarLog())
            return;
        GravarLinhaLog(ini->GetDirAplicacao() + QStringLiteral("VESK.TXT"), texto);
    } catch (...) {
        // Logging must never disturb the program.
    }
}
