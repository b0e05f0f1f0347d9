/*
 * Takes over the ways of pasting into one line edit, so that the resulting text is checked before
 * the field changes. The event filter catches the paste keys, the middle button and the context
 * menu; all lead to Colar, which builds the would-be text, asks TextoValor::Recusa and then either
 * inserts or shows the refusal.
 */
#include "ui/widgets/colagem_valor.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>

TColagemValor::TColagemValor(QLineEdit* campo, Regras regras, Mostrar mostrar)
    : QObject(campo), campo_(campo), regras_(std::move(regras)), mostrar_(std::move(mostrar))
{
    campo->installEventFilter(this);
}

bool TColagemValor::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto != campo_)
        return QObject::eventFilter(objeto, evento);
    switch (evento->type()) {
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent*>(evento)->matches(QKeySequence::Paste)) {
            Colar(QClipboard::Clipboard);
            // Consumes the key; otherwise the edit would also paste by itself, unchecked.
            return true;
        }
        break;
    case QEvent::ContextMenu:
        MostrarMenu(static_cast<QContextMenuEvent*>(evento)->globalPos());
        return true;
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent*>(evento)->button() == Qt::MiddleButton &&
            QGuiApplication::clipboard()->supportsSelection()) {
            // Without a selection, Colar inserts at the cursor instead of replacing the selected
            // text.
            campo_->deselect();
            Colar(QClipboard::Selection);
            return true;
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(objeto, evento);
}

void TColagemValor::Colar(QClipboard::Mode modo)
{
    if (campo_->isReadOnly() || !campo_->isEnabled())
        return;
    // A value copied from a spreadsheet or a text comes with blanks and a line end around it.
    const QString colado = QGuiApplication::clipboard()->text(modo).trimmed();
    // Blank clipboard text over a selection still goes on: it amounts to deleting the selection,
    // and what remains is checked too.
    if (colado.isEmpty() && !campo_->hasSelectedText())
        return;
    QString resultado = campo_->text();
    qsizetype posicao = campo_->cursorPosition();
    if (campo_->hasSelectedText()) {
        // The cursor may sit at either end of the selection. With "34" selected in "1234,56",
        // pasting "9" checks "129,56".
        posicao = campo_->selectionStart();
        resultado.remove(posicao, campo_->selectedText().size());
    }
    resultado.insert(posicao, colado);
    const QString recusa = TextoValor::Recusa(resultado, regras_());
    if (!recusa.isEmpty()) {
        mostrar_(recusa);
        return;
    }
    // Repeats on the field what was done to the copy, replacing the selection; setText would
    // discard the undo history.
    campo_->insert(colado);
}

// The field's own menu, its "Colar" going through the same check.
void TColagemValor::MostrarMenu(const QPoint& global)
{
    QMenu* menu = campo_->createStandardContextMenu();
    if (!menu)
        return;
    menu->setAttribute(Qt::WA_DeleteOnClose);
    if (QAction* colar = menu->findChild<QAction*>(QStringLiteral("edit-paste"))) {
        // Drops the edit's own paste, which would otherwise run beside Colar.
        QObject::disconnect(colar, &QAction::triggered, nullptr, nullptr);
        QObject::connect(colar, &QAction::triggered, this, [this] { Colar(QClipboard::Clipboard); });
    }
    menu->popup(global);
}
