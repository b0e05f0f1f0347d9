#pragma once
// Enter in a dialog presses the button the dialog shows as its default, and no other. Qt lets a
// push button that holds the focus take Enter for itself (its "auto default"), which is right while
// it is the one drawn as the default, as it becomes on taking the focus; but once the dialog makes
// another button its default (a page that changes its buttons, a button hidden while it held the
// focus and the focus moved on to the next one), the outlined button and the one Enter pressed
// were two. A button hidden or disabled is never pressed by Enter: Qt's dialog already skips it.
//
// The default is a button that can act. A dialog's own default (the one it sets, or Qt's first
// auto-default button) may be disabled while there is nothing for it to do ("Importar" over a folder
// with no file, "Gravar" before a declaration is chosen); Enter then did nothing at all. While it is
// disabled, the next button after it that can act (shown and enabled, "Fechar" or "Cancelar" in the
// program's dialogs, which put the action first) stands in for it, drawn as the default; once it is
// enabled again it is the default again.

#include <QObject>

class QPushButton;
class QWidget;

namespace botao_padrao
{

// The button that `janela` shows as its default: shown and marked default; null when none.
QPushButton* BotaoPadrao(const QWidget& janela);

// Watches the application's key presses: Enter on a push button of a dialog that is not the
// dialog's default goes to the default instead (pressed when enabled; nothing is pressed when
// none is shown, or it is disabled). Watches too the dialogs as they show and their buttons as
// they are enabled or disabled, and keeps a default that can act.
class TBotaoPadrao : public QObject
{
  public:
    // Installs the single watcher on the application; more calls change nothing.
    static void Instalar();

  protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

  private:
    using QObject::QObject;

    static bool EnterNoBotao(QObject* objeto, QEvent* evento);
};

} // namespace botao_padrao
