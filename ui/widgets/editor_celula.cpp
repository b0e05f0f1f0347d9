#include "ui/widgets/editor_celula.h"

#include <QAbstractItemView>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>

#include "ui/fichas/base/mensagens_ficha.h"
#include "ui/widgets/colagem_valor.h"

TEditorCelula::TEditorCelula(QAbstractItemView* grade, TratarTecla pressionada)
    : QLineEdit(grade->viewport()), pressionada_(std::move(pressionada))
{
    setObjectName(QStringLiteral("editorCelula"));
    setFrame(false);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // A value dropped from the calculator goes to the cell beneath, not into the
    // text.
    setAcceptDrops(false);
    // A click on the grid beside the editor is a click on a cell: the focus stays
    // in (or comes to) the editor. Without this it would go to the ficha around
    // the grid, which takes what is typed next and does nothing with it.
    grade->setFocusProxy(this);
    grade->setFocusPolicy(Qt::FocusPolicy(grade->focusPolicy() | Qt::ClickFocus));
    // The cells hold amounts without a sign: a paste is one of them or nothing.
    new TColagemValor(
        this, [this] { return lugares_; }, [](const QString& mensagem) { TMsgFicha::Erro(mensagem); });
}

void TEditorCelula::Entrar()
{
    selectAll();
    recemEntrado_ = true;
}

bool TEditorCelula::event(QEvent* evento)
{
    // Tab stays in the grid: it moves between the cells.
    if (evento->type() == QEvent::KeyPress) {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        if (tecla->key() == Qt::Key_Tab || tecla->key() == Qt::Key_Backtab) {
            keyPressEvent(tecla);
            return true;
        }
    }
    return QLineEdit::event(evento);
}

void TEditorCelula::keyPressEvent(QKeyEvent* evento)
{
    recemEntrado_ = false;
    entrouPeloClique_ = false;
    bool consumida = false;
    pressionada_(evento, consumida);
    if (!consumida)
        QLineEdit::keyPressEvent(evento);
}

void TEditorCelula::focusInEvent(QFocusEvent* evento)
{
    QLineEdit::focusInEvent(evento);
    // Back from a message box or a menu the user goes on typing where he was.
    const Qt::FocusReason motivo = evento->reason();
    if (motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason &&
        motivo != Qt::MenuBarFocusReason)
        Entrar();
}

// The click that enters a cell only enters it: the text stays wholly selected,
// where a plain field would put the caret at the pointer (in front of a
// right-aligned amount). A double click that enters the cell is still one
// entry, not a word picked out of the amount.
bool TEditorCelula::CliqueDeEntrada(QMouseEvent* evento, bool duplo)
{
    const bool entrando = recemEntrado_ || (duplo && entrouPeloClique_);
    if (!entrando || evento->button() != Qt::LeftButton)
        return false;
    recemEntrado_ = false;
    entrouPeloClique_ = true;
    segurandoClique_ = true;
    selectAll();
    evento->accept();
    return true;
}

void TEditorCelula::mousePressEvent(QMouseEvent* evento)
{
    if (CliqueDeEntrada(evento, false))
        return;
    recemEntrado_ = false;
    entrouPeloClique_ = false;
    QLineEdit::mousePressEvent(evento);
}

void TEditorCelula::mouseDoubleClickEvent(QMouseEvent* evento)
{
    if (CliqueDeEntrada(evento, true))
        return;
    recemEntrado_ = false;
    entrouPeloClique_ = false;
    QLineEdit::mouseDoubleClickEvent(evento);
}

void TEditorCelula::mouseMoveEvent(QMouseEvent* evento)
{
    if (segurandoClique_) {
        evento->accept();
        return;
    }
    QLineEdit::mouseMoveEvent(evento);
}

void TEditorCelula::mouseReleaseEvent(QMouseEvent* evento)
{
    if (segurandoClique_ && evento->button() == Qt::LeftButton) {
        segurandoClique_ = false;
        evento->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(evento);
}
