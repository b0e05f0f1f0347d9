/*
 * Implements the amount field as a line edit whose text is the only store of the value. The
 * validator limits what can be typed, Valor converts the text on demand, and leaving the field
 * rewrites it in normal form before OnSair runs.
 */
#include "ui/edit_valor.h"

#include <QKeyEvent>
#include <QValidator>

#include "model/formatador.h"

namespace {

// Accepts what can still become an amount: an optional "-" where allowed, digits with
// thousands points, one decimal comma and at most two decimals.
class TValidadorValor : public QValidator {
public:
    // The field is both parent and source of the rules: the validator dies with it and reads
    // PermiteNegativo at each check, so a later change applies at once.
    explicit TValidadorValor(const TEditValor& campo) : QValidator(const_cast<TEditValor*>(&campo)), campo_(campo) {}

    // Half-typed text such as "-" or "1," is already accepted and tidied on exit. "1.234,56"
    // counts 4 integer digits and 2 decimals; "1,234" fails on its third decimal.
    State validate(QString& texto, int&) const override
    {
        qsizetype inicio = 0;
        if (texto.startsWith(QLatin1Char('-'))) {
            if (!campo_.PermiteNegativo())
                return Invalid;
            inicio = 1;
        }
        int digitosInteiros = 0;
        int decimais = 0;
        bool virgula = false;
        for (qsizetype i = inicio; i < texto.size(); ++i) {
            const QChar c = texto.at(i);
            if (c == u',') {
                if (virgula)
                    return Invalid;
                virgula = true;
            } else if (c == u'.') {
                if (virgula)
                    return Invalid;
            } else if (c.isDigit() && c.unicode() < 128) {
                ++(virgula ? decimais : digitosInteiros);
            } else {
                return Invalid;
            }
        }
        if (digitosInteiros > TEditValor::DigitosInteiros || decimais > 2)
            return Invalid;
        return Acceptable;
    }

private:
    const TEditValor& campo_;
};

} // namespace

TEditValor::TEditValor(QWidget* parent) : QLineEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setValidator(new TValidadorValor(*this));
}

QString TEditValor::TextoDoValor(double valor)
{
    return valor == 0.0 ? QString() : Formatador::FormatarValor(valor);
}

double TEditValor::Valor() const
{
    const double valor = Formatador::ConverterTextoValor(text());
    // A negative amount reads as zero where the field refuses it.
    return valor < 0 && !permiteNegativo_ ? 0.0 : valor;
}

void TEditValor::SetValor(double valor)
{
    setText(TextoDoValor(valor < 0 && !permiteNegativo_ ? 0.0 : valor));
}

void TEditValor::SetPermiteNegativo(bool permite)
{
    permiteNegativo_ = permite;
    if (!permite && text().startsWith(QLatin1Char('-')))
        SetValor(0.0);
}

void TEditValor::focusOutEvent(QFocusEvent* evento)
{
    // Normalising comes before OnSair, so a handler finds "1234,5" already shown as "1.234,50" and
    // a typed zero as empty.
    QLineEdit::focusOutEvent(evento);
    const QString normalizado = TextoDoValor(Valor());
    if (normalizado != text())
        setText(normalizado);
    if (OnSair)
        OnSair(this);
}

// The keypad's decimal key types the decimal comma, whatever the keyboard layout says.
void TEditValor::keyPressEvent(QKeyEvent* evento)
{
    if ((evento->modifiers() & Qt::KeypadModifier) &&
        (evento->key() == Qt::Key_Period || evento->key() == Qt::Key_Comma)) {
        // The replacement event drops the keypad flag and carries the comma as its text, which is
        // what QLineEdit inserts.
        QKeyEvent virgula(evento->type(), Qt::Key_Comma, evento->modifiers() & ~Qt::KeypadModifier,
                          QStringLiteral(","));
        QLineEdit::keyPressEvent(&virgula);
        return;
    }
    QLineEdit::keyPressEvent(evento);
}
