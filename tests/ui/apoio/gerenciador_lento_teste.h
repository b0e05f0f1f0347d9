#pragma once
// A window manager slow to give the keyboard to a window that comes, as on a machine kept busy:
// while a GerenciadorLento lives, every window the window system makes active is held back, the
// keyboard staying with the window that had it (the window system hands it the keys typed
// meanwhile), until Liberar hands the keyboard on, in the order the windows came.
//
// It reads the window system's events through Qt's handler of them, as the program may; the
// handler met there still receives every event after this one, and is put back when it goes.

#include <QPointer>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>
#include <qpa/qwindowsysteminterface_p.h>
#include <utility>
#include <vector>

class GerenciadorLento : public QWindowSystemEventHandler
{
  public:
    GerenciadorLento() : anterior_(QWindowSystemInterfacePrivate::eventHandler)
    {
        // Qt keeps one handler, and takes a new one only in place of none.
        if (anterior_)
            QWindowSystemInterfacePrivate::removeWindowSystemEventhandler(anterior_);
        QWindowSystemInterfacePrivate::installWindowSystemEventHandler(this);
    }
    ~GerenciadorLento() override
    {
        Liberar();
        if (QWindowSystemInterfacePrivate::eventHandler != this)
            return;
        QWindowSystemInterfacePrivate::removeWindowSystemEventhandler(this);
        if (anterior_)
            QWindowSystemInterfacePrivate::installWindowSystemEventHandler(anterior_);
    }
    GerenciadorLento(const GerenciadorLento&) = delete;
    GerenciadorLento& operator=(const GerenciadorLento&) = delete;

    // The windows held back become active, in order, and every later one at once.
    void Liberar()
    {
        liberado_ = true;
        // One that went away meanwhile is not shown any more: the window system forgets it.
        for (const auto& [janela, motivo] : std::exchange(retidas_, {}))
            if (janela)
                QWindowSystemInterface::handleWindowActivated<QWindowSystemInterface::AsynchronousDelivery>(
                    janela, motivo);
    }

    bool sendEvent(QWindowSystemInterfacePrivate::WindowSystemEvent* evento) override
    {
        if (!liberado_ && evento->type == QWindowSystemInterfacePrivate::ActivatedWindow) {
            const auto* ativacao = static_cast<QWindowSystemInterfacePrivate::ActivatedWindowEvent*>(evento);
            if (ativacao->activated) {
                retidas_.emplace_back(ativacao->activated, ativacao->reason);
                return true;
            }
        }
        return anterior_ ? anterior_->sendEvent(evento) : QWindowSystemEventHandler::sendEvent(evento);
    }

  private:
    QWindowSystemEventHandler* anterior_;
    std::vector<std::pair<QPointer<QWindow>, Qt::FocusReason>> retidas_;
    bool liberado_ = false;
};
