#pragma once
// Where windows open. Every window and box opens centred on the main window and wholly inside
// the usable part of the screen, shrunk to it when larger; a drop-down opens below its control,
// or above when there is no room below, and never past the screen's edges. Without this each
// window would open wherever its own code or the window manager put it, which on an 800 x 600
// screen left boxes over the menu bar or partly off the screen.

#include <QObject>
#include <QRect>

class QWidget;

namespace encaixe
{

// The place of a window of that size: shrunk to the area, centred on the reference (on the
// area when the reference is empty) and then moved wholly inside the area.
QRect CentralizarNaArea(QSize tamanho, const QRect& referencia, const QRect& area);

// The place of a drop-down of that size under a control (the control's global rectangle):
// below it, else above it when that gives more room; its height shrunk to the room of the side
// taken, its width to the area's, its left edge moved so it stays inside.
QRect AbaixoDoControle(QSize tamanho, const QRect& controle, const QRect& area);

// The place of a window (its frame, `janela`) moved off a field (the field's global
// rectangle): the first side of the field that holds it whole, below, above, right or left,
// keeping its other coordinate as far as the area allows; when no side holds it, the side with
// the most room, the window shrunk to that room but not under `minimo`. The result is always
// wholly inside the area, even when it must then cover part of the field.
QRect AoLadoDoCampo(const QRect& janela, QSize minimo, const QRect& campo, const QRect& area);

// The usable part of the screen the widget is on (the primary screen's when it has none).
QRect AreaDisponivel(const QWidget* janela);

// The main window, when one is shown; else null.
QWidget* JanelaPrincipal();

// Fits the window to the screen and centres it on the main window (on the screen for the
// main window itself, or when there is none). A maximised or full-screen window stays so.
void Encaixar(QWidget& janela);

// Watches the application's windows: each one is fitted by Encaixar the first time it is
// shown; later shows keep where the user left it. Menus, tooltips and drop-downs place
// themselves.
class TEncaixeJanelas : public QObject
{
  public:
    // Installs the single watcher on the application; more calls change nothing.
    static void Instalar();

  protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

  private:
    using QObject::QObject;

    bool encaixando_ = false; // placing a window resizes it: that resize is not placed again
};

} // namespace encaixe
