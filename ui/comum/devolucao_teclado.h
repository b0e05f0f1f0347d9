#pragma once
// Where the keyboard goes when a dialog closes. The window manager hands it to a window of its own
// choosing, and a dialog closed together with the dialog that opened it (the model choice, and with
// it the new declaration) left it, under some managers, with neither of them nor with any window of
// the program, until the user switched windows by hand. So a dialog that held the keyboard gives it
// back, as it closes, to the window that should have it: the modal dialog still open, else the
// window that opened it, else the main window.

#include <QObject>

class QWidget;

namespace devolucao_teclado
{

// The window that takes the keyboard back when `dialogo` closes: the modal dialog still shown (no
// other may take it), else the window that opened the dialog when it is shown, else the main
// window; null when none is shown.
QWidget* Destino(const QWidget& dialogo);

// Watches the application's dialogs: one hidden while it held the keyboard (or while no window of
// the program held it, as when it closes right after the dialog it opened) asks for its Destino to
// be made the active window.
class TDevolucaoTeclado : public QObject
{
  public:
    // Installs the single watcher on the application; more calls change nothing.
    static void Instalar();

  protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

  private:
    using QObject::QObject;
};

} // namespace devolucao_teclado
