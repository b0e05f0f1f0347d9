#pragma once
// One running program per user. The first instance holds a lock file; a second one of the same
// user sees it and ends at once without showing anything or contacting the first. The first also
// listens under the same name, so an outside process can ask it to come forward. The lock is the
// user's own: in the user's runtime folder, which no one else can write to, and named after the
// user, so that the program of another user, or a file another user made, never stops this one.

#include <QString>
#include <memory>

class QLockFile;
class QLocalServer;
class QWidget;

inline const QString NomeInstancia = QStringLiteral("VESK2006- gxv4win32");

class TGuardaInstancia
{
  public:
    // `pasta`: where the lock and the socket go; by default the user's runtime folder or, on a
    // system without one, the temporary folder.
    explicit TGuardaInstancia(const QString& pasta = QString());
    ~TGuardaInstancia();
    TGuardaInstancia(const TGuardaInstancia&) = delete;
    TGuardaInstancia& operator=(const TGuardaInstancia&) = delete;

    // True when this is the first instance of this user and start-up may go on. A lock that
    // cannot be created for another reason (read-only folder), or that another user holds, does
    // not stop the program.
    bool VerificarInstanciaAnterior();

    // The window an outside request brings forward; listening starts here. Failure to
    // listen is ignored: the program runs without it.
    void AtenderPedidos(QWidget* janelaPrincipal);

    // Restores a minimised window and brings it to the front.
    static void TrazerParaFrente(QWidget* janela);

    QString CaminhoTrava() const;
    QString NomeServidor() const;

  private:
    QString base_; // the lock's and the socket's path without their extension
    std::unique_ptr<QLockFile> trava_;
    std::unique_ptr<QLocalServer> servidor_;
};
