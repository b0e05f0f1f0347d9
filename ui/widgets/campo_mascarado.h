#pragma once
// Masked edits of the fichas. Masks are written as the forms state them ("!99/99/9999;1;_"):
// "9" an optional digit, "c" any optional character, "#" a digit or sign, "!" and the part
// after ";" are ignored; the blank shown is "_".
//
// `Mascarar` also makes the field behave on this platform: whatever brings the focus to it
// (Tab, a click, a program's setFocus) or clicks inside it, the cursor is never left past its
// first empty position, where typing would go nowhere; and the field is at least as wide as its mask
// filled in. A field masked with QLineEdit::setInputMask directly gets the same through
// `AjustarCampoMascarado`.

#include <QString>

class QLineEdit;

// The form's mask in the edit's own notation.
QString MascaraQt(const QString& mascara);
// A new mask takes the characters already typed, not the old mask's blanks and separators.
void Mascarar(QLineEdit* campo, const QString& mascara);
// The cursor and width rules above, for a field that already has its mask.
void AjustarCampoMascarado(QLineEdit* campo);
// What the user typed into a masked field: blanks and punctuation left out, trimmed.
QString SemPontuacao(const QLineEdit* campo);
// The text of a masked field without the mask's blanks, trimmed.
QString Digitado(const QLineEdit* campo);

// The position of the field's first empty input position; -1 when every one is filled or the
// field has no mask.
int PrimeiraPosicaoVazia(const QLineEdit* campo);
// The width the field needs to show its mask filled in whole (its own width when unmasked).
int LarguraParaMascara(const QLineEdit* campo);
