#pragma once
// The amount field of every ficha: Brazilian money text ("1.234,56") whatever the system
// locale, empty for zero, a typed "-" refused unless the field allows negative amounts.
// Amounts are typed the Brazilian way, thousands points and all ("1.234.567,89"); a lone point
// where only a decimal mark can stand is one ("10.5"). The reading is that of texto_valor.h.
// What can be typed is what the declaration file's field holds: a money field has room for 11
// integer digits and 2 decimals, and a minus sign takes one of the integer places; a digit,
// point or comma the field cannot take is refused aloud.
// Leaving the field (any focus loss) normalises the text and runs OnSair; a text left that is
// no amount is told, and the field gets back the amount it held. The calculator's
// value dropped (or carried) onto the field replaces its amount, as if typed and left. A paste
// the field cannot hold is refused aloud.

#include <QLineEdit>
#include <functional>

#include "ui/widgets/alvo_calculadora.h"
#include "ui/widgets/texto_valor.h"

class TEditValor : public QLineEdit, public IAlvoCalculadora
{
  public:
    explicit TEditValor(QWidget* parent = nullptr);

    double Valor() const;
    void SetValor(double valor);

    bool PermiteNegativo() const { return permiteNegativo_; }
    void SetPermiteNegativo(bool permite);

    // The places of a money field of the declaration file: 13 digits, 2 of them decimals.
    static constexpr int DigitosInteiros = 11;
    static constexpr int Decimais = 2;

    // Narrows the field to a smaller field of the file (the rural area's 9 integer digits and
    // 1 decimal); the sign, where allowed, takes one of the integer places.
    void SetDigitos(int inteiros, int decimais);
    int DigitosInteirosCampo() const { return digitosInteiros_; }
    int DecimaisCampo() const { return decimais_; }
    // Whether an amount fits the field once rounded to its decimals.
    bool CabeNoCampo(double valor) const;
    // The field's places, as the reading of a typed text checks them.
    TextoValor::Campo Lugares() const;

    std::function<void(TEditValor*)> OnSair;
    // What is typed becomes the field's amount, as leaving the field does: the text in the money
    // format, or, when it is no amount, told and the amount the field held back in it.
    void ConcluirDigitacao();

    // Money text of an amount as the field shows it: empty for zero.
    static QString TextoDoValor(double valor);
    // The same with this field's decimals.
    QString TextoNoCampo(double valor) const;

    // An enabled, editable field takes the calculator's value; one it cannot hold (negative
    // where refused, too large, more than two decimals) is refused with the amount check's
    // message and the field keeps its amount.
    bool AceitaValorCalculadora(const QPoint& global) override;
    void ReceberValorCalculadora(const QPoint& global, const QString& valor) override;

  protected:
    void focusInEvent(QFocusEvent* evento) override;
    void focusOutEvent(QFocusEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    void dragEnterEvent(QDragEnterEvent* evento) override;
    void dragMoveEvent(QDragMoveEvent* evento) override;
    void dropEvent(QDropEvent* evento) override;

  private:
    bool permiteNegativo_ = false;
    int digitosInteiros_ = DigitosInteiros;
    int decimais_ = Decimais;
    // The amount the field held when the user entered it (or the program last set it).
    double valorAoEntrar_ = 0.0;
};
