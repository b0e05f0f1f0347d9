#pragma once
// Tells whether the user changed what a ficha's controls hold, by whatever road: keys, a pick
// list's popup, the mouse, a paste, an undo, a dialog's choice. Moving between fields changes
// nothing and is not typing. What the program puts into the controls (its loading) is not seen:
// the controls are read at the start of every act of the user (a key, a click, the wheel, a drop)
// and whatever they hold differently from the last reading changed by the user's act in between.
// Typing is his net change: what the controls hold differently from the base, what they held when
// the loading ended or the ficha last saved. A value changed and brought back (erased, undone,
// picked again, reformatted by the field's exit) is none.

#include <QObject>
#include <QString>
#include <functional>
#include <map>

class QEvent;
class QWidget;

class TVigiaDigitacao : public QObject
{
  public:
    // What a reading of the controls tells.
    struct Leitura {
        // A value changed since the last reading: the user's act in between changed it.
        bool atoMudou = false;
        // What the controls hold differs from the base.
        bool digitado = false;
    };

    // Reads `ficha`'s controls as they are now, the program's loading over, as the base, and
    // watches the user's acts from then on. `conferido` is told every reading.
    TVigiaDigitacao(QWidget& ficha, std::function<void(const Leitura&)> conferido);
    ~TVigiaDigitacao() override;
    TVigiaDigitacao(const TVigiaDigitacao&) = delete;
    TVigiaDigitacao& operator=(const TVigiaDigitacao&) = delete;

    // Reads the controls again: what changed since the last reading was the user's last act. Called
    // at every act's start, and once more before the ficha saves, after his last act.
    void Conferir();

    // What the controls hold now is the base: the ficha holds nothing left to save.
    void TomarComoBase();

    bool eventFilter(QObject* objeto, QEvent* evento) override;

    // What the ficha's controls hold, each by its control.
    using Valores = std::map<const QWidget*, QString>;
    static Valores Ler(const QWidget& ficha);

  private:
    // The base follows the controls read now: one that came holds its first value as its base,
    // one that went keeps its net change only as `digitadoNoQueSumiu_`.
    void AcompanharControles(const Valores& agora);

    QWidget& ficha_;
    std::function<void(const Leitura&)> conferido_;
    Valores base_;
    Valores valores_;
    // A control gone since the base (a grid's line editor, closed) left changed from it: what it
    // changed can no longer be read, and stays typing until the next base.
    bool digitadoNoQueSumiu_ = false;
};
