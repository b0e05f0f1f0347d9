/*
 * A plain-text edit that measures the room left under its length limit before it accepts typed or
 * pasted text, and that can turn line breaks away.
 */
#include "ui/widgets/memo.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <climits>

TMemo::TMemo(QWidget* parent) : QPlainTextEdit(parent)
{
    setTabChangesFocus(true);
}

void TMemo::SetTexto(const QString& texto)
{
    // Setting the same text again would needlessly reset the cursor and the undo history.
    if (texto != toPlainText())
        setPlainText(texto);
    document()->setModified(false);
}

void TMemo::SetMaxLength(int limite)
{
    maxLength_ = std::max(0, limite);
}

// Room left for what the user types or pastes over the selection; a stored text longer than
// the limit is shown whole, only typing is limited.
int TMemo::Espaco() const
{
    if (maxLength_ <= 0)
        return INT_MAX;
    // Selected text is about to be replaced, so it counts as room: limit 10, 10 characters present
    // and 3 selected leave 3.
    const int selecionado = static_cast<int>(textCursor().selectedText().size());
    return std::max(0, maxLength_ - static_cast<int>(toPlainText().size()) + selecionado);
}

void TMemo::keyPressEvent(QKeyEvent* evento)
{
    const bool enter = evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter;
    if (enter && !wantReturns_) {
        // An ignored key event passes on to the parent widget.
        evento->ignore();
        return;
    }
    const QString texto = evento->text();
    const bool acrescenta = enter || (!texto.isEmpty() && texto.at(0).isPrint());
    if (acrescenta && !(evento->modifiers() & Qt::ControlModifier) && Espaco() < 1)
        return;
    QPlainTextEdit::keyPressEvent(evento);
}

void TMemo::insertFromMimeData(const QMimeData* origem)
{
    if (!origem->hasText())
        return;
    QString texto = origem->text();
    if (!wantReturns_) {
        // The pair is replaced first, or one Windows line break would become two blanks.
        texto.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
        texto.replace(QLatin1Char('\n'), QLatin1Char(' '));
        texto.replace(QLatin1Char('\r'), QLatin1Char(' '));
    }
    insertPlainText(texto.left(Espaco()));
}
