#pragma once
// The keys typed into a window while the dialog a key of it opened comes. A modal dialog blocks the
// window it was opened from as soon as it shows, but the window system goes on handing that window
// the keys typed until its manager gives the dialog the keyboard, a moment later (longer on a busy
// machine); Qt drops every key a blocked window gets, before any handler of the program sees it, so
// the user's next letters were lost. While a TDesvioTeclado lives, those keys go to the dialog
// instead, in the order they were typed, as if it had held the keyboard from the first.

#include <memory>

class QWidget;

class TDesvioTeclado
{
  public:
    // The keys the window system hands to `origem`'s window go to `destino`'s window while
    // `destino` is shown (its focus field takes them, as it takes those typed once it holds the
    // keyboard). Either widget may go away first.
    TDesvioTeclado(QWidget& origem, QWidget& destino);
    ~TDesvioTeclado();
    TDesvioTeclado(const TDesvioTeclado&) = delete;
    TDesvioTeclado& operator=(const TDesvioTeclado&) = delete;

  private:
    class Desvio;
    std::unique_ptr<Desvio> desvio_;
};
