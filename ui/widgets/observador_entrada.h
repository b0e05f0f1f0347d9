#pragma once
// Entering a field by the user's doing (Tab, a click, a shortcut), told apart from the focus
// coming back to it from a message box or a pop-up.

#include <QObject>
#include <functional>

class QWidget;

// True for a focus change the user made; false for the return from a box or a pop-up.
bool EntradaDoUsuario(Qt::FocusReason motivo);

// Runs `acao` every time the keyboard focus enters `campo` by the user's doing; lives as long
// as the field.
class TObservadorEntrada : public QObject
{
  public:
    TObservadorEntrada(QWidget* campo, std::function<void()> acao);

  protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

  private:
    std::function<void()> acao_;
};
