#pragma once
// The field that stands over the current cell of an editable value grid. Every
// key goes to the grid's own handler first, Tab included (it moves between the
// cells, not out of the grid). Entering a cell selects its whole text, so that
// what is typed replaces the amount instead of piling up in front of it: a move
// onto the cell, the focus coming to the grid, and the click that enters the
// cell all do. A click on a cell already entered places the caret, as in any
// field. A paste that would not leave an amount without a sign the cell holds
// is refused aloud.

#include <QLineEdit>
#include <functional>

#include "ui/widgets/texto_valor.h"

class QAbstractItemView;

class TEditorCelula : public QLineEdit
{
  public:
    using TratarTecla = std::function<void(QKeyEvent* tecla, bool& consumida)>;

    // The editor of `grade`, over its cells; a click anywhere on the grid gives
    // it the focus.
    TEditorCelula(QAbstractItemView* grade, TratarTecla pressionada);

    // The places of the cells' field a paste is checked against (a money field
    // by default).
    void SetLugares(const TextoValor::Campo& lugares) { lugares_ = lugares; }

    // The cell under the editor is entered: its whole text selected, and the next
    // click, which only reaches the cell, keeps it so.
    void Entrar();

  protected:
    bool event(QEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    void focusInEvent(QFocusEvent* evento) override;
    void mousePressEvent(QMouseEvent* evento) override;
    void mouseDoubleClickEvent(QMouseEvent* evento) override;
    void mouseMoveEvent(QMouseEvent* evento) override;
    void mouseReleaseEvent(QMouseEvent* evento) override;

  private:
    bool CliqueDeEntrada(QMouseEvent* evento, bool duplo);

    TratarTecla pressionada_;
    TextoValor::Campo lugares_;
    // Entered, and neither clicked nor typed into since.
    bool recemEntrado_ = false;
    // The last click entered the cell (its second half may still come as a double
    // click).
    bool entrouPeloClique_ = false;
    // The button that entered the cell is still down: dragging it selects
    // nothing.
    bool segurandoClique_ = false;
};
