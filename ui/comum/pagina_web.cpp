/*
 * Builds a page's address from a configured base and a path, then hands it to the desktop to open.
 * An address that is empty or invalid stops with a warning; otherwise xdg-open is run when it is
 * found, and Qt's own opener is used when it is not. The xdg-open route returns at once and
 * reports a failure later, from the process's signals, so it needs the event loop running.
 */
#include "ui/comum/pagina_web.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include "model/ini.h"
#include "model/msg_erro.h"

namespace
{

const QString kSecaoSites = QStringLiteral("Sites");
const QString kSemEndereco = QStringLiteral(
    "O endereço da página não está configurado: informe-o na chave %s da seção [Sites] do arquivo "
    "VESK2006.INI");
const QString kNaoAbriu =
    QStringLiteral("Não foi possível abrir a página %s. Verifique se há um navegador instalado");

void AvisarQueNaoAbriu(const QUrl& endereco)
{
    TMsgErro::MostrarAviso(kNaoAbriu, {endereco.toString()});
}

// The desktop's opener, run here so that its failure is known and its messages stay off the
// terminal; the answer comes when it ends.
void AbrirComXdgOpen(const QString& programa, const QUrl& endereco)
{
    // The application is the parent because the process outlives this call; each handler below
    // frees it with deleteLater, as it runs inside the process's own signal.
    auto* processo = new QProcess(QCoreApplication::instance());
    processo->setProcessChannelMode(QProcess::MergedChannels);
    QObject::connect(processo, &QProcess::finished, processo,
                     [processo, endereco](int codigo, QProcess::ExitStatus estado) {
                         processo->deleteLater();
                         if (estado != QProcess::NormalExit || codigo != 0)
                             AvisarQueNaoAbriu(endereco);
                     });
    QObject::connect(processo, &QProcess::errorOccurred, processo,
                     [processo, endereco](QProcess::ProcessError erro) {
                         // A process that never started does not emit finished, so it is dealt
                         // with here. A crash emits both signals and is left to the handler above,
                         // which keeps the warning to one.
                         if (erro != QProcess::FailedToStart)
                             return;
                         processo->deleteLater();
                         AvisarQueNaoAbriu(endereco);
                     });
    processo->start(programa, {endereco.toString()});
}

} // namespace

QUrl EnderecoDoSite(const QString& chave, const QString& caminho)
{
    const QString base = TIni::Create()->LerString(chave, kSecaoSites).trimmed();
    if (base.isEmpty())
        return {};
    const QString comEsquema = base.contains(QStringLiteral("://")) ? base : QStringLiteral("http://") + base;
    QString endereco = comEsquema;
    while (endereco.endsWith(QLatin1Char('/')))
        endereco.chop(1);
    return QUrl(endereco + caminho);
}

void AbrirPaginaDoSite(const QString& chave, const QString& caminho)
{
    const QUrl endereco = EnderecoDoSite(chave, caminho);
    if (!endereco.isValid() || endereco.isEmpty()) {
        TMsgErro::MostrarAviso(kSemEndereco, {chave});
        return;
    }
    const QString xdgOpen = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (!xdgOpen.isEmpty()) {
        AbrirComXdgOpen(xdgOpen, endereco);
        return;
    }
    if (!QDesktopServices::openUrl(endereco))
        AvisarQueNaoAbriu(endereco);
}
