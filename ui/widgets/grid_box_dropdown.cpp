// The size and place of TGridBox's drop-down: every column wide enough for its texts, the
// whole of it inside the screen.

#include "ui/comum/encaixe_janela.h"
#include "ui/widgets/grid_box.h"

#include <QFontMetrics>
#include <QTableWidget>

namespace
{

constexpr int kFolgaTexto = 3;          // the text starts one pixel in; two more keep it off the line
constexpr int kColunaMaisEstreita = 40; // a wrapped column never gets narrower

} // namespace

int TGridBox::LinhasVisiveisDropDown() const
{
    // Counts rows, not items. With 3 rows and DropDownRows at 5 the result is 3; with 20 rows it
    // is 5.
    return qMin(Grade()->rowCount(), dropDownRows_);
}

bool TGridBox::BarraRolagemDropDown() const
{
    // Goes by the row count alone. A bar added because the screen is short is not reported here,
    // so EncaixarDropDown adds that bar's width itself.
    return Grade()->rowCount() > dropDownRows_;
}

int TGridBox::LarguraTexto(int coluna) const
{
    const QTableWidget& grade = *Grade();
    const QFontMetrics metrica(grade.font());
    const bool verticais = gridLines_ == glVertical || gridLines_ == glBoth;
    int maior = 0;
    for (int r = 0; r < grade.rowCount(); ++r)
        if (const QTableWidgetItem* celula = grade.item(r, coluna))
            maior = qMax(maior, metrica.horizontalAdvance(celula->text()));
    // A column without text gives 0 with no padding, so it never widens what was asked for. With
    // the default lines, a widest text of 50 pixels gives 50 + 3 + 1 = 54.
    return maior == 0 ? 0 : maior + kFolgaTexto + (verticais ? gridLineWidth_ : 0);
}

int TGridBox::LarguraColuna(int coluna) const
{
    const bool verticais = gridLines_ == glVertical || gridLines_ == glBoth;
    const int padrao = defaultColWidth_ + (verticais ? gridLineWidth_ : 0);
    const auto definida = largurasDefinidas_.find(coluna);
    // Widths set by the owner count only once larguraAutomatica_ is off. Both sources already
    // include the vertical line, so the default is 64 + 1 = 65.
    const int pedida = larguraAutomatica_ || definida == largurasDefinidas_.end() ? padrao : definida->second;
    // A column set to no width is one the owner hides (a code kept beside its name).
    if (pedida <= (verticais ? gridLineWidth_ : 0))
        return pedida;
    // The text can only widen the column: one asked at 65 whose widest text needs 84 becomes 84.
    // The hidden column has to return earlier, or its texts would bring it back into view.
    return qMax(pedida, LarguraTexto(coluna));
}

QSize TGridBox::TamanhoDropDown() const
{
    const QTableWidget& grade = *Grade();
    const bool horizontais = gridLines_ == glHorizontal || gridLines_ == glBoth;
    const bool verticais = gridLines_ == glVertical || gridLines_ == glBoth;
    const int rolagem = BarraRolagemDropDown() ? style()->pixelMetric(QStyle::PM_ScrollBarExtent) : 0;
    // Rows of a wrapped column have each their own height.
    const bool alturaPadrao = alturaAutomatica_ && colunaQuebrada_ < 0;

    // With the default lines and three unwrapped rows the height is 2 + 3 * (24 + 1) = 77.
    int altura = BordaDropDown + (horizontais ? 0 : 1);
    for (int r = 0; r < LinhasVisiveisDropDown(); ++r)
        altura += alturaPadrao ? defaultRowHeight_ + (horizontais ? gridLineWidth_ : 0) : grade.rowHeight(r);
    int largura = BordaDropDown + rolagem + (verticais ? 0 : 1);
    // The wrapped column is read from the grid, because LarguraColuna would answer with its full
    // text width and undo the narrowing.
    for (int c = 0; c < grade.columnCount(); ++c)
        largura += c == colunaQuebrada_ ? grade.columnWidth(c) : LarguraColuna(c);
    return QSize(largura, altura);
}

void TGridBox::QuebrarColuna(int coluna, int largura)
{
    QTableWidget& grade = *Grade();
    const bool horizontais = gridLines_ == glHorizontal || gridLines_ == glBoth;
    const bool verticais = gridLines_ == glVertical || gridLines_ == glBoth;
    const int linhaH = horizontais ? gridLineWidth_ : 0;
    // From here on TamanhoDropDown takes this column's width and the row heights from the grid, so
    // the caller has to ask for the size again.
    colunaQuebrada_ = coluna;
    grade.setColumnWidth(coluna, largura);
    const QFontMetrics metrica(grade.font());
    // The width left for text excludes the line and the padding. The height is only a very tall
    // limit, so the wrapped text is measured whole.
    const QRect espaco(0, 0, largura - (verticais ? gridLineWidth_ : 0) - kFolgaTexto, 1 << 20);
    for (int r = 0; r < grade.rowCount(); ++r) {
        const QTableWidgetItem* celula = grade.item(r, coluna);
        const int texto =
            celula ? metrica.boundingRect(espaco, Qt::TextWordWrap, celula->text()).height() : 0;
        // A row never gets lower than this. Heights that are not automatic start from what the
        // grid row has now.
        const int minima = alturaAutomatica_ ? defaultRowHeight_ + linhaH : grade.rowHeight(r);
        grade.setRowHeight(r, qMax(minima, texto + kFolgaTexto + linhaH));
    }
}

QRect TGridBox::EncaixarDropDown()
{
    QTableWidget& grade = *Grade();
    const QRect area = encaixe::AreaDisponivel(this);
    const QRect controle(mapToGlobal(QPoint(0, 0)), size());
    QSize tamanho = TamanhoDropDown();
    // An empty screen area means nothing to fit into, so no column is narrowed.
    if (!area.isEmpty() && tamanho.width() > area.width() && grade.columnCount() > 0) {
        int larga = 0;
        for (int c = 1; c < grade.columnCount(); ++c)
            if (grade.columnWidth(c) > grade.columnWidth(larga))
                larga = c;
        // A drop-down of 1000 pixels on an 800-pixel area has 200 in excess, so a widest column of
        // 600 goes to 400. One of 100 with an excess of 80 stops at 40, not 20.
        const int excesso = tamanho.width() - area.width();
        QuebrarColuna(larga, qMax(kColunaMaisEstreita, grade.columnWidth(larga) - excesso));
        // Wrapping changed both the width and the row heights.
        tamanho = TamanhoDropDown();
    }
    QRect lugar = encaixe::AbaixoDoControle(tamanho, controle, area);
    if (lugar.height() < tamanho.height() && !BarraRolagemDropDown()) {
        // Fewer rows fit than there are: the others scroll.
        grade.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        // The new bar would cover part of the columns, so the drop-down grows by its width and is
        // placed again.
        tamanho.rwidth() += style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        lugar = encaixe::AbaixoDoControle(tamanho, controle, area);
    }
    return lugar;
}
