#pragma once
// The amount field of every ficha: Brazilian money text ("1.234,56") whatever the system
// locale, empty for zero, a typed "-" refused unless the field allows negative amounts.
// Leaving the field (any focus loss) normalises the text and runs OnSair. The calculator's
// value dropped (or carried) onto the field replaces its amount, as if typed and left. A paste
// the field cannot hold is refused aloud.

#include <QLineEdit>
#include <functional>

#include "ui/alvo_calculadora.h"

class TEditValor : public QLineEdit, public IAlvoCalculadora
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

    // An enabled, editable field takes the calculator's value; one it cannot hold (negative
    // where refused, too large, more than two decimals) is refused with the amount check's
    // message and the field keeps its amount.
    bool AceitaValorCalculadora(const QPoint& global) override;
    void ReceberValorCalculadora(const QPoint& global, const QString& valor) override;

  protected:
    void focusOutEvent(QFocusEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    void dragEnterEvent(QDragEnterEvent* evento) override;
    void dragMoveEvent(QDragMoveEvent* evento) override;
    void dropEvent(QDropEvent* evento) override;

  private:
    bool permiteNegativo_ = false;
};
