/*
 * Brings the calculator's value, carried as text, into a cell of a value grid. The event filter on
 * the grid's viewport recognises the drag by its own MIME type and turns its position into a
 * screen one, so drags go through the same accept and receive calls that any other user of the
 * interface makes. Receiving tests the cell, then parses and checks the text, then writes it, and
 * calls OnSoltar last.
 */
#include "ui/widgets/alvo_calculadora.h"

#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QTableWidget>
#include <algorithm>

#include "model/classe_str.h"
#include "model/excecoes.h"
#include "model/validador.h"
#include "ui/fichas/base/mensagens_ficha.h"
#include "ui/widgets/calculadora.h"

namespace TransporteCalculadora
{

QMimeData* CriarDados(const QString& valor)
{
    auto* dados = new QMimeData;
    dados->setData(kTipoMime, valor.toUtf8());
    dados->setText(valor);
    return dados;
}

bool EhDaCalculadora(const QMimeData* dados)
{
    return dados && dados->hasFormat(kTipoMime);
}

QString Valor(const QMimeData* dados)
{
    return dados ? QString::fromUtf8(dados->data(kTipoMime)) : QString();
}

Leitura LerValor(const QString& texto, bool permiteNegativo)
{
    Leitura leitura;
    // An error shown on the display ("Erro 0", "Overflow") would read as 0 and wipe the amount.
    const bool temDigito = std::any_of(texto.begin(), texto.end(), [](QChar c) { return c.isDigit(); });
    const bool temLetra = std::any_of(texto.begin(), texto.end(), [](QChar c) { return c.isLetter(); });
    // Both tests are needed: "Overflow" has no digit, while "Erro 0" has one and is caught by its
    // letters. Empty text is refused as well.
    if (!temDigito || temLetra) {
        leitura.erro = kVisorSemValor;
        return leitura;
    }
    leitura.valor = TClasseStr::ConverterTextoEmValor(texto, QLatin1Char(','));
    try {
        if (permiteNegativo)
            Validador::ValidarValorMonetario(leitura.valor);
        else
            Validador::ValidarValorNaoNegativo(leitura.valor);
    } catch (const EValorMonetarioInvalido& e) {
        // The refused amount stays in `valor`, so a caller must look at `erro` before using it.
        leitura.erro = e.Mensagem();
    }
    return leitura;
}

} // namespace TransporteCalculadora

IAlvoCalculadora* AlvoCalculadoraDe(QWidget* widget)
{
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        if (auto* alvo = dynamic_cast<IAlvoCalculadora*>(w))
            return alvo;
        // A grid's adapter is a child object of the grid, not one of its ancestors. From the
        // viewport, the first step finds nothing and the second, at the grid, finds the adapter
        // among its children.
        for (QObject* filho : w->children())
            if (auto* grade = dynamic_cast<TAlvoGradeCalculadora*>(filho))
                return grade;
        // The window itself has been examined by now; stopping here keeps a dialog from reaching a
        // target in its owner window.
        if (w->isWindow())
            break;
    }
    return nullptr;
}

TAlvoGradeCalculadora::TAlvoGradeCalculadora(QTableWidget* grade, int colunasFixas, int linhasFixas,
                                             bool permiteNegativo)
    : QObject(grade), grade_(grade), colunasFixas_(colunasFixas), linhasFixas_(linhasFixas),
      permiteNegativo_(permiteNegativo)
{
    grade->setAcceptDrops(true);
    grade->viewport()->setAcceptDrops(true);
    // Drag events over the cells are delivered to the viewport, not to the table, so the filter
    // has to sit there.
    grade->viewport()->installEventFilter(this);
}

QPoint TAlvoGradeCalculadora::NoViewport(const QPoint& global) const
{
    return grade_->viewport()->mapFromGlobal(global);
}

bool TAlvoGradeCalculadora::AceitaValorCalculadora(const QPoint& global)
{
    const QPoint ponto = NoViewport(global);
    if (!TfrmCalculadora::StringGridDragOver(*grade_, ponto, colunasFixas_, linhasFixas_))
        return false;
    const QModelIndex celula = grade_->indexAt(ponto);
    // Without an OnSobre, passing the grid's own test is enough.
    return !OnSobre || OnSobre(celula.row(), celula.column());
}

void TAlvoGradeCalculadora::ReceberValorCalculadora(const QPoint& global, const QString& valor)
{
    // Tested again because a value can arrive with no accepted hover before it.
    if (!AceitaValorCalculadora(global))
        return;
    const TransporteCalculadora::Leitura leitura = TransporteCalculadora::LerValor(valor, permiteNegativo_);
    if (!leitura.erro.isEmpty()) {
        TMsgFicha::Erro(leitura.erro);
        return;
    }
    const QPoint ponto = NoViewport(global);
    TfrmCalculadora::StringGridDragDrop(*grade_, ponto, valor);
    const QModelIndex celula = grade_->indexAt(ponto);
    if (OnSoltar)
        OnSoltar(celula.row(), celula.column());
}

bool TAlvoGradeCalculadora::eventFilter(QObject* objeto, QEvent* evento)
{
    switch (evento->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both cases.
        auto* arrasto = static_cast<QDragMoveEvent*>(evento);
        if (!TransporteCalculadora::EhDaCalculadora(arrasto->mimeData()))
            break;
        const QPoint global = grade_->viewport()->mapToGlobal(arrasto->position().toPoint());
        if (AceitaValorCalculadora(global))
            arrasto->acceptProposedAction();
        else
            arrasto->ignore();
        // True ends the handling here; otherwise the table's own drag code would also process the
        // event and could change the answer.
        return true;
    }
    case QEvent::Drop: {
        auto* soltura = static_cast<QDropEvent*>(evento);
        // Other drags go on to the table untouched.
        if (!TransporteCalculadora::EhDaCalculadora(soltura->mimeData()))
            break;
        const QPoint global = grade_->viewport()->mapToGlobal(soltura->position().toPoint());
        soltura->acceptProposedAction();
        ReceberValorCalculadora(global, TransporteCalculadora::Valor(soltura->mimeData()));
        return true;
    }
    default:
        break;
    }
    return QObject::eventFilter(objeto, evento);
}
