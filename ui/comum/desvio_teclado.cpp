#include "ui/comum/desvio_teclado.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <QtGui/private/qguiapplication_p.h>
#include <algorithm>
#include <qpa/qwindowsysteminterface_p.h>
#include <vector>

namespace
{

// Qt offers no public hook ahead of its check of the blocked windows: its handler of the window
// system's events is the one place where a key is seen, still addressed to the window the window
// system chose, in the order the keys were typed. Qt keeps a single handler, so the program keeps
// one for every dialog that takes the keys of the windows it blocks (a table and the entry a key
// of it opened are both coming at once); the handler met there (a test's) still receives every
// event after this one.
class Desvios final : public QWindowSystemEventHandler
{
  public:
    static Desvios& DoPrograma()
    {
        static Desvios desvios;
        return desvios;
    }

    ~Desvios() override
    {
        if (QWindowSystemInterfacePrivate::eventHandler == this)
            QWindowSystemInterfacePrivate::removeWindowSystemEventhandler(this);
    }
    Desvios(const Desvios&) = delete;
    Desvios& operator=(const Desvios&) = delete;

    void Incluir(QWidget* destino)
    {
        destinos_.push_back(destino);
        Instalar();
    }

    void Retirar(QWidget* destino)
    {
        const auto posicao = std::find(destinos_.begin(), destinos_.end(), destino);
        if (posicao != destinos_.end())
            destinos_.erase(posicao);
        if (destinos_.empty())
            Desinstalar();
    }

    bool sendEvent(QWindowSystemInterfacePrivate::WindowSystemEvent* evento) override
    {
        if (evento->type == QWindowSystemInterfacePrivate::Key)
            Desviar(*static_cast<QWindowSystemInterfacePrivate::KeyEvent*>(evento));
        return anterior_ ? anterior_->sendEvent(evento) : QWindowSystemEventHandler::sendEvent(evento);
    }

  private:
    Desvios() = default;

    // Qt takes a new handler only in place of none.
    void Instalar()
    {
        if (instalado_)
            return;
        anterior_ = QWindowSystemInterfacePrivate::eventHandler;
        if (anterior_)
            QWindowSystemInterfacePrivate::removeWindowSystemEventhandler(anterior_);
        QWindowSystemInterfacePrivate::installWindowSystemEventHandler(this);
        instalado_ = true;
    }

    // The handler met is put back only from the top: under a newer one, which passes every event on
    // to this one and puts it back when it goes, this one stays and passes the events on untouched.
    void Desinstalar()
    {
        if (QWindowSystemInterfacePrivate::eventHandler != this)
            return;
        QWindowSystemInterfacePrivate::removeWindowSystemEventhandler(this);
        if (anterior_)
            QWindowSystemInterfacePrivate::installWindowSystemEventHandler(anterior_);
        anterior_ = nullptr;
        instalado_ = false;
    }

    // The modal window that blocks the key's window is the one on top of it: the key goes there
    // when that window is a dialog that takes them. A key for a window left free, or blocked by
    // another modal window (a message box over the table), goes on as it came.
    void Desviar(QWindowSystemInterfacePrivate::KeyEvent& tecla) const
    {
        QGuiApplicationPrivate* aplicacao = QGuiApplicationPrivate::instance();
        QWindow* alvo = tecla.window ? tecla.window.data() : QGuiApplication::focusWindow();
        QWindow* bloqueadora = nullptr;
        if (!aplicacao || !alvo || !aplicacao->isWindowBlocked(alvo, &bloqueadora) || !bloqueadora)
            return;
        const bool recebe =
            std::any_of(destinos_.cbegin(), destinos_.cend(), [bloqueadora](const QWidget* d) {
                return d && d->window()->windowHandle() == bloqueadora;
            });
        if (recebe)
            tecla.window = bloqueadora;
    }

    std::vector<QPointer<QWidget>> destinos_;
    QWindowSystemEventHandler* anterior_ = nullptr;
    bool instalado_ = false;
};

} // namespace

TDesvioTeclado::TDesvioTeclado(QWidget& destino) : destino_(&destino)
{
    Desvios::DoPrograma().Incluir(destino_);
}

TDesvioTeclado::~TDesvioTeclado()
{
    Desvios::DoPrograma().Retirar(destino_);
}
