#include "ui/comum/desvio_teclado.h"

#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <qpa/qwindowsysteminterface_p.h>

// Qt offers no public hook ahead of its check of the blocked windows: its handler of the window
// system's events is the one place where a key is seen, still addressed to the window the window
// system chose, in the order the keys were typed. The handler met there (another one's, a test's)
// still receives every event after this one, and is put back when this one goes.
class TDesvioTeclado::Desvio : public QWindowSystemEventHandler
{
  public:
    Desvio(QWidget& origem, QWidget& destino)
        : origem_(&origem), destino_(&destino), anterior_(QWindowSystemInterfacePrivate::eventHandler)
    {
        // Qt keeps one handler, and takes a new one only in place of none.
        if (anterior_)
            QWindowSystemInterfacePrivate::removeWindowSystemEventhandler(anterior_);
        QWindowSystemInterfacePrivate::installWindowSystemEventHandler(this);
    }

    ~Desvio() override
    {
        if (QWindowSystemInterfacePrivate::eventHandler != this)
            return;
        QWindowSystemInterfacePrivate::removeWindowSystemEventhandler(this);
        if (anterior_)
            QWindowSystemInterfacePrivate::installWindowSystemEventHandler(anterior_);
    }

    Desvio(const Desvio&) = delete;
    Desvio& operator=(const Desvio&) = delete;

    bool sendEvent(QWindowSystemInterfacePrivate::WindowSystemEvent* evento) override
    {
        if (evento->type == QWindowSystemInterfacePrivate::Key)
            Desviar(*static_cast<QWindowSystemInterfacePrivate::KeyEvent*>(evento));
        return anterior_ ? anterior_->sendEvent(evento) : QWindowSystemEventHandler::sendEvent(evento);
    }

  private:
    void Desviar(QWindowSystemInterfacePrivate::KeyEvent& tecla) const
    {
        if (!origem_ || !destino_ || !destino_->isVisible())
            return;
        QWindow* de = origem_->window()->windowHandle();
        QWindow* para = destino_->window()->windowHandle();
        if (de && para && tecla.window == de)
            tecla.window = para;
    }

    QPointer<QWidget> origem_;
    QPointer<QWidget> destino_;
    QWindowSystemEventHandler* anterior_;
};

TDesvioTeclado::TDesvioTeclado(QWidget& origem, QWidget& destino)
    : desvio_(std::make_unique<Desvio>(origem, destino))
{
}

TDesvioTeclado::~TDesvioTeclado() = default;
