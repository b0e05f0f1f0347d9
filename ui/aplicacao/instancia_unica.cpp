#include "ui/aplicacao/instancia_unica.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QPointer>
#include <QWidget>

TGuardaInstancia::TGuardaInstancia(const QString& pasta) : pasta_(pasta.isEmpty() ? QDir::tempPath() : pasta)
{
}

TGuardaInstancia::~TGuardaInstancia()
{
    if (servidor_)
        servidor_->close();
}

QString TGuardaInstancia::CaminhoTrava() const
{
    return QDir(pasta_).filePath(NomeInstancia + QStringLiteral(".lock"));
}

QString TGuardaInstancia::NomeServidor() const
{
    return QDir(pasta_).filePath(NomeInstancia + QStringLiteral(".sock"));
}

bool TGuardaInstancia::VerificarInstanciaAnterior()
{
    trava_ = std::make_unique<QLockFile>(CaminhoTrava());
    // Only a live holder counts: the lock of a program that died is taken over, however new.
    trava_->setStaleLockTime(0);
    if (trava_->tryLock(0))
        return true;
    return trava_->error() != QLockFile::LockFailedError;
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
