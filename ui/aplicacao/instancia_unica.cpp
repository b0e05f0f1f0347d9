#include "ui/aplicacao/instancia_unica.h"

#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QPointer>
#include <QStandardPaths>
#include <QWidget>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

// A folder of the user's own when the system keeps one; the temporary folder, which every user
// shares, is why the name also carries the user.
QString PastaPadrao()
{
    const QString pasta = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return pasta.isEmpty() ? QDir::tempPath() : pasta;
}

bool DoUsuario(const QString& caminho)
{
    struct stat dados = {};
    return ::lstat(QFile::encodeName(caminho).constData(), &dados) == 0 && dados.st_uid == ::geteuid();
}

} // namespace

TGuardaInstancia::TGuardaInstancia(const QString& pasta)
    : base_(QDir(pasta.isEmpty() ? PastaPadrao() : pasta)
                .filePath(NomeInstancia + QLatin1Char('-') + QString::number(::geteuid())))
{
}

TGuardaInstancia::~TGuardaInstancia()
{
    if (servidor_)
        servidor_->close();
}

QString TGuardaInstancia::CaminhoTrava() const
{
    return base_ + QStringLiteral(".lock");
}

QString TGuardaInstancia::NomeServidor() const
{
    return base_ + QStringLiteral(".sock");
}

bool TGuardaInstancia::VerificarInstanciaAnterior()
{
    trava_ = std::make_unique<QLockFile>(CaminhoTrava());
    // Only a live holder counts: the lock of a program that died is taken over, however new.
    trava_->setStaleLockTime(0);
    if (trava_->tryLock(0))
        return true;
    // Where the folder is shared, another user may have put a file of that name: it is no
    // running program of this user.
    return trava_->error() != QLockFile::LockFailedError || !DoUsuario(CaminhoTrava());
}

void TGuardaInstancia::AtenderPedidos(QWidget* janelaPrincipal)
{
    servidor_ = std::make_unique<QLocalServer>();
    QLocalServer::removeServer(NomeServidor());
    if (!servidor_->listen(NomeServidor()))
        return;
    QPointer<QWidget> janela(janelaPrincipal);
    QObject::connect(servidor_.get(), &QLocalServer::newConnection, servidor_.get(), [this, janela] {
        while (QLocalSocket* conexao = servidor_->nextPendingConnection()) {
            QObject::connect(conexao, &QLocalSocket::readyRead, conexao, [conexao, janela] {
                if (conexao->readAll().contains(NomeInstancia.toUtf8()) && janela)
                    TrazerParaFrente(janela);
                conexao->disconnectFromServer();
            });
            QObject::connect(conexao, &QLocalSocket::disconnected, conexao, &QObject::deleteLater);
        }
    });
}

void TGuardaInstancia::TrazerParaFrente(QWidget* janela)
{
    if (!janela)
        return;
    if (janela->isMinimized()) {
        janela->setWindowState(janela->windowState() & ~Qt::WindowMinimized);
        janela->showNormal();
    }
    janela->raise();
    janela->activateWindow();
}
