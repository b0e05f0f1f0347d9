#pragma once
// Masked edits of the fichas. Masks are written as the forms state them ("!99/99/9999;1;_"):
// "9" an optional digit, "c" any optional character, "#" a digit or sign, "!" and the part
// after ";" are ignored; the blank shown is "_".

#include <QString>

class QLineEdit;

// The form's mask in the edit's own notation.
QString MascaraQt(const QString& mascara);
// A new mask takes the characters already typed, not the old mask's blanks and separators.
void Mascarar(QLineEdit* campo, const QString& mascara);
// What the user typed into a masked field: blanks and punctuation left out, trimmed.
QString SemPontuacao(const QLineEdit* campo);
// The text of a masked field without the mask's blanks, trimmed.
QString Digitado(const QLineEdit* campo);
