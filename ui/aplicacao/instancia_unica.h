#pragma once
// One running program per user session. The first instance holds a lock file; a second one
// sees it and ends at once without showing anything or contacting the first. The first also
// listens under the same name, so an outside process can ask it to come forward.

#include <QString>
#include <memory>

class QLockFile;
class QLocalServer;
class QWidget;

inline const QString NomeInstancia = QStringLiteral("VESK2006- gxv4win32");

class TGuardaInstancia
{
  public:
    // `pasta`: where the lock and the socket go (the session's temporary folder by default).
    explicit TGuardaInstancia(const QString& pasta = QString());
    ~TGuardaInstancia();
    TGuardaInstancia(const TGuardaInstancia&) = delete;
    TGuardaInstancia& operator=(const TGuardaInstancia&) = delete;

    // True when this is the first instance and start-up may go on. A lock that cannot be
    // created for another reason (read-only folder) does not stop the program.
    bool VerificarInstanciaAnterior();

    // The window an outside request brings forward; listening starts here. Failure to
    // listen is ignored: the program runs without it.
    void AtenderPedidos(QWidget* janelaPrincipal);

    // Restores a minimised window and brings it to the front.
    static void TrazerParaFrente(QWidget* janela);

    QString CaminhoTrava() const;
    QString NomeServidor() const;

  private:
    QString pasta_;
    std::unique_ptr<QLockFile> trava_;
    std::unique_ptr<QLocalServer> servidor_;
};
