#pragma once
// How an amount the user types or pastes is read, the Brazilian way whatever the system says:
// the comma is the decimal mark and points are thousands points where they stand between groups
// of three digits ("1.000,00", "12.345", "1.234.567,89"). A single point anywhere else can only
// be the decimal mark typed with the point key, and is read as one ("10.5" is 10,50, "1.50" is
// 1,50). Any other point ("1.00,5", "12.34.5") makes the text no amount: it is refused aloud,
// never read as another amount. Amount fields, value grids and pastes all read by these rules.

#include <QString>
#include <optional>

class QLineEdit;

namespace TextoValor
{
inline const QString kValorInvalido = QStringLiteral("Valor Inválido!");

// The amount of a text in plain form: an optional "-", the integer digits, and the comma with
// the decimals when the text has any ("-1234,5"); an empty text gives an empty one. Nothing
// when the text is no amount.
std::optional<QString> Simples(const QString& texto);

// A text with thousands points whose last group is not whole yet ("1.234.5"): it is no amount,
// but typing on can make it one.
bool EmDigitacao(const QString& texto);

// The amount a text stands for; 0 for an empty one and for one that is no amount. A text being
// typed counts the digits it has so far, so that a total follows the typing.
double Valor(const QString& texto);

// The places of the field the amount goes into: integer digits (zeros in front take none; the
// sign, where allowed, takes one) and decimals.
struct Campo {
    bool permiteNegativo = false;
    int digitosInteiros = 11;
    int decimais = 2;
};

// Empty when the whole text is an amount the field holds, or empty; otherwise the message that
// says why not: not an amount, negative, too large, too many decimals.
QString Recusa(const QString& texto, const Campo& campo);
// The same for a text as it is being typed: a text that typing on can still make an amount
// passes while its digits so far fit the field.
QString RecusaDigitando(const QString& texto, const Campo& campo);

// Whether typing may leave `texto` in a value grid's cell: at most 14 characters besides the
// thousands points, and a text that typing on can make an amount of the cell's field.
inline constexpr int kCaracteresDaCelula = 14;
bool CabeNaCelula(const QString& texto, const Campo& campo);

// What goes into an amount as it is typed: the digits, the point and the comma.
bool EhCaractereDeValor(QChar c);
// The text `campo` would hold once `tecla` is typed at its cursor, over its selection.
QString ComTecla(const QLineEdit& campo, const QString& tecla);
} // namespace TextoValor
