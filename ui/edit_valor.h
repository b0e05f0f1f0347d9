#pragma once
// The amount field of every ficha: Brazilian money text ("1.234,56") whatever the system
// locale, empty for zero, a typed "-" refused unless the field allows negative amounts.
// Leaving the field (any focus loss) normalises the text and runs OnSair.

#include <QLineEdit>
#include <functional>

class TEditValor : public QLineEdit
{
  public:
    explicit TEditValor(QWidget* parent = nullptr);

    double Valor() const;
    void SetValor(double valor);

    bool PermiteNegativo() const { return permiteNegativo_; }
    void SetPermiteNegativo(bool permite);

    // Largest amount that fits the declaration file's fields (11 integer digits).
    static constexpr int DigitosInteiros = 11;

    std::function<void(TEditValor*)> OnSair;

    // Money text of an amount as the field shows it: empty for zero.
    static QString TextoDoValor(double valor);

  protected:
    void focusOutEvent(QFocusEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;

  private:
    bool permiteNegativo_ = false;
};
