#pragma once
// The keys typed while a modal dialog comes. A modal dialog blocks the program's other windows as
// soon as it shows, but the window system goes on handing the window that had the keyboard (the one
// the dialog was opened from, or the main window under it) the keys typed until its manager gives
// the dialog the keyboard, a moment later (longer on a busy machine); Qt drops every key a blocked
// window gets, before any handler of the program sees it, so the user's next letters were lost.
// While a TDesvioTeclado lives, those keys go to the dialog instead, in the order they were typed,
// as if it had held the keyboard from the first.

#include <QPointer>

class QWidget;

class TDesvioTeclado
{
  public:
    // The keys the window system hands to a window that `destino` blocks go to `destino`'s window
    // while it is the modal window on top of that one (its focus field takes them, as it takes those
    // typed once it holds the keyboard). Once a dialog opened from `destino` shows, that dialog is
    // on top: it takes them if a TDesvioTeclado of its own says so, else Qt drops them as it does
    // without one. A key for a window no modal dialog blocks is left alone. `destino` may go away
    // first.
    explicit TDesvioTeclado(QWidget& destino);
    ~TDesvioTeclado();
    TDesvioTeclado(const TDesvioTeclado&) = delete;
    TDesvioTeclado& operator=(const TDesvioTeclado&) = delete;

  private:
    QPointer<QWidget> destino_;
};
