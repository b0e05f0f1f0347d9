#pragma once
// Tells whether the user changed what a ficha's controls hold, by whatever road: keys, a pick
// list's popup, the mouse, a paste, an undo, a dialog's choice. Moving between fields changes
// nothing and is not typing. What the program puts into the controls (its loading) is not seen:
// the controls are read at the start of every act of the user (a key, a click, the wheel, a drop)
// and whatever they hold differently from the last reading changed by the user's act in between.

#include <QObject>
#include <QString>
#include <functional>
#include <map>

class QEvent;
class QWidget;

class TVigiaDigitacao : public QObject
{
  public:
    // Reads `ficha`'s controls as they are now, the program's loading over, and watches the user's
    // acts from then on. `digitado` is called whenever he changed something.
    TVigiaDigitacao(QWidget& ficha, std::function<void()> digitado);
    ~TVigiaDigitacao() override;
    TVigiaDigitacao(const TVigiaDigitacao&) = delete;
    TVigiaDigitacao& operator=(const TVigiaDigitacao&) = delete;

    // Reads the controls again: what changed since the last reading was the user's last act. Called
    // at every act's start, and once more before the ficha saves, after his last act.
    void Conferir();

    bool eventFilter(QObject* objeto, QEvent* evento) override;

    // What the ficha's controls hold, each by its control.
    using Valores = std::map<const QWidget*, QString>;
    static Valores Ler(const QWidget& ficha);

  private:
    QWidget& ficha_;
    std::function<void()> digitado_;
    Valores valores_;
};
