/*
 * Runs a combo box whose list is a grid in a popup. The texts and attached objects live in the
 * cells themselves: TGridBoxStrings presents them as a numbered list, one item a row (its fields
 * joined by commas) or one item a cell, and CelulaDoItem and ItemDaCelula convert between numbers
 * and cells. The count quantidade_ and the chosen itemIndex_ are kept apart from the grid, which
 * holds one row even with no items. Popup picks, arrow keys and SetItemIndex meet in AceitarValor,
 * which writes the box's text and raises OnChange; typed text goes through AoEditarTexto, which
 * looks for a matching item. The popup is measured again at each opening.
 */
#include "ui/widgets/grid_box.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <stdexcept>

// ---------------------------------------------------------------------------------------
// The drop-down: a borderless grid in a popup window. The grid never takes the keyboard
// focus; the popup passes it the navigation keys.

class TGrid : public QTableWidget
{
  public:
    explicit TGrid(QWidget* parent) : QTableWidget(1, 5, parent)
    {
        // The popup must keep the keyboard: Enter and Escape are handled in its own keyPressEvent,
        // which a focused grid would receive first.
        setFocusPolicy(Qt::NoFocus);
        setFrameShape(QFrame::NoFrame);
        horizontalHeader()->hide();
        verticalHeader()->hide();
        horizontalHeader()->setMinimumSectionSize(1);
        verticalHeader()->setMinimumSectionSize(1);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        setEditTriggers(QAbstractItemView::NoEditTriggers);
        setSelectionMode(QAbstractItemView::SingleSelection);
        setSelectionBehavior(QAbstractItemView::SelectRows);
        setShowGrid(false); // lines are drawn per cell, so horizontal and vertical can differ
        setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    }

    using QTableWidget::keyPressEvent;
};

namespace
{

// Paints a cell with its own grid lines. A line takes its pixels from the right and bottom edges
// of the section, so the widths and heights set elsewhere already include it: a section 51 wide
// with a line of 1 leaves 50 for the content.
class TDelegadoGrade : public QStyledItemDelegate
{
  public:
    explicit TDelegadoGrade(TGridBox& caixa) : QStyledItemDelegate(caixa.Grade()), caixa_(caixa) {}

    void paint(QPainter* pintor, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override
    {
        const int linha =
            caixa_.GridLines() == glHorizontal || caixa_.GridLines() == glBoth ? caixa_.GridLineWidth() : 0;
        const int coluna =
            caixa_.GridLines() == glVertical || caixa_.GridLines() == glBoth ? caixa_.GridLineWidth() : 0;
        const QRect celula = opcao.rect.adjusted(0, 0, -coluna, -linha);
        const bool selecionada = opcao.state & QStyle::State_Selected;
        const QPalette& paleta = opcao.palette;
        pintor->save();
        pintor->fillRect(opcao.rect, paleta.color(QPalette::Base));
        pintor->fillRect(celula,
                         selecionada ? paleta.color(QPalette::Highlight) : paleta.color(QPalette::Base));
        // The number can reach or pass the count: with 5 columns and 7 items the second row still
        // paints places 7 to 9, and an empty list still has its one row. A handler of OnDrawItem
        // must check it before asking Items() for the text, since Get throws out of range.
        const int item = caixa_.ItemDaCelula(indice.row(), indice.column());
        if (caixa_.OnDrawItem && caixa_.Style() != gsOwnerDraw) {
            const int col = caixa_.SelectType() == stRow ? indice.column() : -1;
            caixa_.OnDrawItem(&caixa_, item, col, *pintor, celula, opcao.state);
        } else {
            pintor->setClipRect(celula);
            pintor->setPen(selecionada ? paleta.color(QPalette::HighlightedText)
                                       : paleta.color(QPalette::Text));
            const int quebra = indice.column() == caixa_.ColunaQuebrada() ? Qt::TextWordWrap : 0;
            pintor->drawText(celula.adjusted(1, 1, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | quebra,
                             indice.data(Qt::DisplayRole).toString());
            // The clip covers only the content, and the lines lie outside it; left on, it would
            // cut away the fills below.
            pintor->setClipping(false);
        }
        const QColor cor = paleta.color(QPalette::Mid);
        if (linha > 0)
            pintor->fillRect(
                QRect(opcao.rect.left(), opcao.rect.bottom() - linha + 1, opcao.rect.width(), linha), cor);
        if (coluna > 0)
            pintor->fillRect(
                QRect(opcao.rect.right() - coluna + 1, opcao.rect.top(), coluna, opcao.rect.height()), cor);
        pintor->restore();
    }

  private:
    TGridBox& caixa_;
};

} // namespace

// The popup window around the grid. It takes the mouse events before the grid's viewport acts on
// them and hands over only the navigation keys, so what counts as choosing an item is decided here
// and carried out by FecharDropDown.
class TDropDownGrid : public QFrame
{
  public:
    explicit TDropDownGrid(TGridBox& caixa)
        : QFrame(&caixa, Qt::Popup), caixa_(caixa), grade_(new TGrid(this))
    {
        setFrameStyle(QFrame::Box | QFrame::Plain);
        setLineWidth(1);
        auto* layout = new QVBoxLayout(this);
        // The frame's line is the whole border the drop-down's size allows for: the grid gets
        // the rest, so its columns show whole.
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(grade_);
        // In a scroll area the mouse events go to the viewport, so a filter on the grid itself
        // would not see the clicks.
        grade_->viewport()->installEventFilter(this);
    }

    TGrid* Grade() const { return grade_; }

  protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (objeto != grade_->viewport())
            return QFrame::eventFilter(objeto, evento);
        if (evento->type() == QEvent::MouseButtonPress || evento->type() == QEvent::MouseButtonDblClick)
            return Pressionar(static_cast<QMouseEvent*>(evento));
        if (evento->type() == QEvent::MouseButtonRelease) {
            // A press marks the cell and the release after it accepts. The list styles open the
            // popup on a press in the box, so the release of that same click can arrive here; with
            // no accepted press before it, it is swallowed and the list stays open.
            if (pressaoAceita_) {
                pressaoAceita_ = false;
                caixa_.FecharDropDown(true);
            }
            return true;
        }
        return QFrame::eventFilter(objeto, evento);
    }

    void keyPressEvent(QKeyEvent* evento) override
    {
        switch (evento->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            // These keys move only the grid's current cell. The box keeps its item and text until
            // Enter accepts, so Escape has nothing to undo.
            grade_->keyPressEvent(evento);
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            caixa_.FecharDropDown(true);
            return;
        case Qt::Key_Escape:
            caixa_.FecharDropDown(false);
            return;
        default:
            evento->accept();
        }
    }

  private:
    // Only a plain left press counts; the owner may still refuse the item.
    bool Pressionar(QMouseEvent* evento)
    {
        pressaoAceita_ = false;
        // button() is the one just pressed and buttons() are all those held, so a left press with
        // another button still down is refused too.
        if (evento->button() != Qt::LeftButton || evento->buttons() != Qt::LeftButton ||
            evento->modifiers() != Qt::NoModifier)
            return true;
        const QModelIndex indice = grade_->indexAt(evento->position().toPoint());
        if (!indice.isValid())
            return true;
        const int item = caixa_.ItemDaCelula(indice.row(), indice.column());
        // Places after the last item, in a part-filled last row or in the row of an empty list,
        // can be clicked but hold nothing to choose.
        if (item < 0 || item >= caixa_.Items().Count())
            return true;
        bool podeSelecionar = true;
        if (caixa_.OnClickItem) {
            const int coluna = caixa_.SelectType() == stRow ? indice.column() : -1;
            caixa_.OnClickItem(&caixa_, item, coluna, podeSelecionar);
        }
        if (podeSelecionar) {
            // The event is consumed, so the grid will not select by itself. FecharDropDown reads
            // the current cell, which therefore has to be set here.
            grade_->setCurrentCell(indice.row(), indice.column());
            pressaoAceita_ = true;
        }
        return true;
    }

    TGridBox& caixa_;
    TGrid* grade_;
    bool pressaoAceita_ = false;
};

// ---------------------------------------------------------------------------------------
// Items

namespace
{

// Cells have no item object until something is written to them. Writers come through here to
// create it, and the grid then owns it; readers accept a null item as empty text.
QTableWidgetItem* ItemDaGrade(QTableWidget& grade, int linha, int coluna)
{
    QTableWidgetItem* celula = grade.item(linha, coluna);
    if (!celula) {
        celula = new QTableWidgetItem();
        grade.setItem(linha, coluna, celula);
    }
    return celula;
}

QString TextoCelula(const QTableWidget& grade, int linha, int coluna)
{
    const QTableWidgetItem* celula = grade.item(linha, coluna);
    return celula ? celula->text() : QString();
}

void VerificarIndice(int indice, int quantidade)
{
    if (indice < 0 || indice >= quantidade)
        throw std::out_of_range("Índice da lista fora dos limites (" + std::to_string(indice) + ")");
}

} // namespace

// Splits a row's text at its commas. A quoted field may hold commas, and a doubled quote inside it
// stands for one; what follows the closing quote up to the comma is dropped. Unquoted fields are
// trimmed but keep their inner spaces. For example a,"b ""c""", gives three fields: a, then b "c",
// then an empty one for the final comma. An empty text gives one empty field.
QStringList TGridBoxStrings::DividirCampos(const QString& linha)
{
    QStringList campos;
    qsizetype i = 0;
    const qsizetype n = linha.size();
    while (i <= n) {
        QString campo;
        while (i < n && linha.at(i) == u' ')
            ++i;
        if (i < n && linha.at(i) == u'"') {
            ++i;
            while (i < n) {
                if (linha.at(i) == u'"') {
                    if (i + 1 < n && linha.at(i + 1) == u'"') {
                        campo.append(u'"');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                campo.append(linha.at(i++));
            }
            while (i < n && linha.at(i) != u',')
                ++i;
        } else {
            const qsizetype virgula = linha.indexOf(u',', i);
            const qsizetype fim = virgula < 0 ? n : virgula;
            campo = linha.mid(i, fim - i).trimmed();
            i = fim;
        }
        campos.append(campo);
        if (i >= n)
            break;
        ++i; // the comma
        // A comma at the very end announces one more field, which the loop would otherwise read
        // only through its i <= n condition; it is added here and the loop ends.
        if (i == n) {
            campos.append(QString());
            break;
        }
    }
    return campos;
}

// The reverse of DividirCampos: a field that is empty or holds a space, comma or quote is quoted,
// its inner quotes doubled. The fields 10 and Milho seco become 10,"Milho seco". Insert and Delete
// move rows through this text, so the two methods must keep agreeing.
QString TGridBoxStrings::JuntarCampos(const QStringList& campos)
{
    QStringList partes;
    for (const QString& campo : campos) {
        const bool aspas =
            campo.isEmpty() || campo.contains(u' ') || campo.contains(u',') || campo.contains(u'"');
        if (aspas) {
            QString dobrado = campo;
            dobrado.replace(QStringLiteral("\""), QStringLiteral("\"\""));
            partes.append(u'"' + dobrado + u'"');
        } else {
            partes.append(campo);
        }
    }
    return partes.join(u',');
}

int TGridBoxStrings::Count() const
{
    return caixa_.quantidade_;
}

QString TGridBoxStrings::Get(int indice) const
{
    VerificarIndice(indice, Count());
    const QTableWidget& grade = *caixa_.Grade();
    int linha = 0;
    int coluna = 0;
    caixa_.CelulaDoItem(indice, linha, coluna);
    if (caixa_.selectType_ == stCell)
        return TextoCelula(grade, linha, coluna);
    QStringList campos;
    for (int c = 0; c < grade.columnCount(); ++c)
        campos.append(TextoCelula(grade, linha, c));
    // Empty fields at the end are left out, so a row of 5 columns with only 10 and Soja filled
    // reads 10,Soja. One field is kept at least; a wholly empty row therefore reads as a pair of
    // quotes, not as an empty text.
    while (campos.size() > 1 && campos.constLast().isEmpty())
        campos.removeLast();
    return JuntarCampos(campos);
}

void TGridBoxStrings::Put(int indice, const QString& texto)
{
    VerificarIndice(indice, Count());
    QTableWidget& grade = *caixa_.Grade();
    int linha = 0;
    int coluna = 0;
    caixa_.CelulaDoItem(indice, linha, coluna);
    if (caixa_.selectType_ == stCell) {
        ItemDaGrade(grade, linha, coluna)->setText(texto);
    } else {
        const QStringList campos = DividirCampos(texto);
        // Every column is written: missing fields blank their cells, so nothing of the previous
        // text remains, and fields beyond the last column are dropped.
        for (int c = 0; c < grade.columnCount(); ++c)
            ItemDaGrade(grade, linha, c)->setText(c < campos.size() ? campos.at(c) : QString());
    }
    caixa_.LayoutAlterado();
}

QVariant TGridBoxStrings::Objeto(int indice) const
{
    VerificarIndice(indice, Count());
    int linha = 0;
    int coluna = 0;
    caixa_.CelulaDoItem(indice, linha, coluna);
    // The object is kept in the user data of the item's cell, in row mode that of the first
    // column. Put changes only the text, so an object stays in its place until SetObjeto replaces
    // it.
    const QTableWidgetItem* celula = caixa_.Grade()->item(linha, caixa_.selectType_ == stRow ? 0 : coluna);
    return celula ? celula->data(Qt::UserRole) : QVariant();
}

void TGridBoxStrings::SetObjeto(int indice, const QVariant& objeto)
{
    VerificarIndice(indice, Count());
    int linha = 0;
    int coluna = 0;
    caixa_.CelulaDoItem(indice, linha, coluna);
    ItemDaGrade(*caixa_.Grade(), linha, caixa_.selectType_ == stRow ? 0 : coluna)
        ->setData(Qt::UserRole, objeto);
}

int TGridBoxStrings::Add(const QString& texto)
{
    QTableWidget& grade = *caixa_.Grade();
    const int indice = caixa_.quantidade_;
    const int linhasAntes = grade.rowCount();
    try {
        // Counted before it is written, because Put checks the index against Count().
        ++caixa_.quantidade_;
        if (caixa_.selectType_ == stRow) {
            // A new item needs a new row in row mode, but in cell mode only when the last row is
            // full: with 5 columns and one row, the sixth item gives (6 - 1) / 5 = 1, which is not
            // below the row count of 1, so a second row is added.
            grade.setRowCount(qMax(1, caixa_.quantidade_));
        } else if ((caixa_.quantidade_ - 1) / grade.columnCount() >= grade.rowCount()) {
            grade.setRowCount(grade.rowCount() + 1);
        }
        Put(indice, texto);
    } catch (const std::exception&) {
        // No half-added item stays counted.
        caixa_.quantidade_ = indice;
        grade.setRowCount(linhasAntes);
        throw std::runtime_error("Não é possível inserir uma linha");
    }
    return indice;
}

void TGridBoxStrings::Insert(int indice, const QString& texto)
{
    if (indice < 0 || indice > Count())
        VerificarIndice(indice, Count());
    Add(QString());
    // Goes from the end down to the gap, so each item is copied before its place is overwritten.
    // The objects need their own step since Get and Put carry only text.
    for (int i = Count() - 1; i > indice; --i) {
        Put(i, Get(i - 1));
        SetObjeto(i, Objeto(i - 1));
    }
    Put(indice, texto);
    SetObjeto(indice, QVariant());
}

void TGridBoxStrings::Delete(int indice)
{
    VerificarIndice(indice, Count());
    // Runs upwards, the opposite of Insert, for the same reason. The last place must be blanked
    // before the count drops, or Put would refuse its index.
    for (int i = indice; i < Count() - 1; ++i) {
        Put(i, Get(i + 1));
        SetObjeto(i, Objeto(i + 1));
    }
    Put(Count() - 1, QString()); // the vacated place shows nothing
    SetObjeto(Count() - 1, QVariant());
    QTableWidget& grade = *caixa_.Grade();
    const int quantidade = --caixa_.quantidade_;
    if (caixa_.selectType_ == stRow)
        grade.setRowCount(qMax(1, quantidade));
    else if (quantidade % grade.columnCount() == 0 && grade.rowCount() > 1)
        grade.setRowCount(grade.rowCount() - 1);
    if (caixa_.itemIndex_ >= quantidade)
        caixa_.itemIndex_ = quantidade - 1;
    caixa_.LayoutAlterado();
}

void TGridBoxStrings::Clear()
{
    QTableWidget& grade = *caixa_.Grade();
    grade.setCurrentCell(0, 0);
    grade.setRowCount(1);
    // The remaining row is emptied by removing its item objects, which drops their texts and
    // attached objects together. takeItem hands over ownership, hence the delete.
    for (int c = 0; c < grade.columnCount(); ++c)
        delete grade.takeItem(0, c);
    caixa_.quantidade_ = 0;
    caixa_.itemIndex_ = -1;
    caixa_.LayoutAlterado();
}

// ---------------------------------------------------------------------------------------
// The box

TGridBox::TGridBox(QWidget* parent)
    : QLineEdit(parent), items_(*this), dropDown_(std::make_unique<TDropDownGrid>(*this)),
      botao_(new QToolButton(this))
{
    dropDown_->Grade()->setItemDelegate(new TDelegadoGrade(*this));
    botao_->setArrowType(Qt::DownArrow);
    botao_->setFocusPolicy(Qt::NoFocus);
    botao_->setCursor(Qt::ArrowCursor);
    QObject::connect(botao_, &QToolButton::clicked, this, [this] {
        if (DropDownAberto())
            FecharDropDown(false);
        else
            AbrirDropDown();
    });
    QObject::connect(this, &QLineEdit::textChanged, this, [this] { AoEditarTexto(); });
    SetDropDownCols(5);
    AplicarEstilo();
    AjustarAltura();
}

TGridBox::~TGridBox()
{
    // The popup goes first, while the box it reports to still exists.
    dropDown_.reset();
}

QTableWidget* TGridBox::Grade() const
{
    return dropDown_->Grade();
}

// In cell mode places are numbered along the rows: with 5 columns, row 1 and column 2 give 1 * 5 +
// 2 = 7. A negative row or column, as when no cell is current, gives -1. There is no upper check,
// so callers compare the result with the count.
int TGridBox::ItemDaCelula(int linha, int coluna) const
{
    if (linha < 0 || coluna < 0)
        return -1;
    return selectType_ == stRow ? linha : linha * DropDownCols() + coluna;
}

void TGridBox::CelulaDoItem(int item, int& linha, int& coluna) const
{
    // With no item chosen the first cell is given, so the list opens with its first place current.
    if (item < 0) {
        linha = 0;
        coluna = 0;
    } else if (selectType_ == stRow) {
        linha = item;
        coluna = 0;
    } else {
        linha = item / DropDownCols();
        coluna = item % DropDownCols();
    }
}

void TGridBox::SetItemIndex(int indice)
{
    if (indice == itemIndex_)
        return;
    if (indice < -1 || indice >= quantidade_)
        throw std::out_of_range("Índice da lista fora dos limites (" + std::to_string(indice) + ")");
    // Raises OnChange just as a choice by the user does. An index of -1 is allowed and clears the
    // text.
    AceitarValor(indice);
    int linha = 0;
    int coluna = 0;
    CelulaDoItem(indice, linha, coluna);
    Grade()->setCurrentCell(linha, coluna);
}

// In row mode a column of 0 or more reads one field, and a row out of range gives an empty text.
// With a negative column, or in cell mode, `linha` is an item number, the column is ignored, and
// an index out of range throws.
QString TGridBox::GetCells(int linha, int coluna) const
{
    if (selectType_ == stRow && coluna >= 0)
        return linha >= 0 && linha < quantidade_ ? TextoCelula(*Grade(), linha, coluna) : QString();
    return items_.Get(linha);
}

int TGridBox::IndexOf(int coluna, const QString& texto) const
{
    for (int i = 0; i < quantidade_; ++i) {
        if (GetCells(i, coluna) == texto)
            return i;
    }
    return -1;
}

void TGridBox::SetColWidths(int coluna, int largura)
{
    QTableWidget& grade = *Grade();
    if (coluna < 0 || coluna >= grade.columnCount())
        return;
    // The vertical line is drawn inside the section, so its width is added: asking for 80 with a
    // line of 1 stores and sets 81.
    const int linhas = gridLines_ == glVertical || gridLines_ == glBoth ? gridLineWidth_ : 0;
    const auto definida = largurasDefinidas_.find(coluna);
    if (!larguraAutomatica_ && definida != largurasDefinidas_.end() && definida->second == largura + linhas)
        return;
    if (larguraAutomatica_) {
        // The other columns keep the default width they had.
        largurasDefinidas_.clear();
        for (int c = 0; c < grade.columnCount(); ++c)
            largurasDefinidas_[c] = defaultColWidth_ + linhas;
    }
    largurasDefinidas_[coluna] = largura + linhas;
    grade.setColumnWidth(coluna, largura + linhas);
    larguraAutomatica_ = false;
    LayoutAlterado();
}

void TGridBox::SetStyle(TGBStyle estilo)
{
    if (estilo == style_)
        return;
    style_ = estilo;
    itemIndex_ = -1;
    AplicarEstilo();
}

void TGridBox::AplicarEstilo()
{
    const bool lista = style_ != gsDropDown;
    setReadOnly(lista);
    setContextMenuPolicy(lista ? Qt::NoContextMenu : Qt::DefaultContextMenu);
    setCursor(lista ? Qt::ArrowCursor : Qt::IBeamCursor);
    AjustarAltura();
    update();
}

void TGridBox::SetSelectType(TGBSelectType tipo)
{
    if (tipo == selectType_)
        return;
    // The same cells are numbered differently in the two modes, so the items cannot be carried
    // over. Choose the mode before filling the list.
    items_.Clear();
    selectType_ = tipo;
    Grade()->setSelectionBehavior(tipo == stRow ? QAbstractItemView::SelectRows
                                                : QAbstractItemView::SelectItems);
}

int TGridBox::DropDownCols() const
{
    return Grade()->columnCount();
}

void TGridBox::SetDropDownCols(int colunas)
{
    // In cell mode the column count is part of the numbering: the first cell of row 1 is item 5
    // with 5 columns but item 3 with 3. Set it before adding items.
    colunas = qMax(1, colunas);
    if (colunas != Grade()->columnCount())
        Grade()->setColumnCount(colunas);
    LayoutAlterado();
}

void TGridBox::SetDropDownRows(int linhas)
{
    dropDownRows_ = qMax(1, linhas);
    LayoutAlterado();
}

void TGridBox::SetGridLines(TGBGridLines linhas)
{
    gridLines_ = linhas;
    LayoutAlterado();
    Grade()->viewport()->update();
}

void TGridBox::SetGridLineWidth(int largura)
{
    gridLineWidth_ = qMax(0, largura);
    LayoutAlterado();
}

void TGridBox::SetDefaultColWidth(int largura)
{
    defaultColWidth_ = qMax(0, largura);
    // Back to automatic widths: the next SetColWidths drops the widths stored one by one and
    // starts all columns from this default.
    larguraAutomatica_ = true;
    LayoutAlterado();
}

void TGridBox::SetDefaultRowHeight(int altura)
{
    defaultRowHeight_ = qMax(1, altura);
    alturaAutomatica_ = true;
    LayoutAlterado();
}

void TGridBox::SetFlat(bool plano)
{
    flat_ = plano;
    setFrame(!plano);
    botao_->setAutoRaise(plano);
}

void TGridBox::AjustarGrade()
{
    QTableWidget& grade = *Grade();
    const bool horizontais = gridLines_ == glHorizontal || gridLines_ == glBoth;
    if (alturaAutomatica_) {
        grade.verticalHeader()->setDefaultSectionSize(defaultRowHeight_ + (horizontais ? gridLineWidth_ : 0));
        for (int r = 0; r < grade.rowCount(); ++r)
            grade.setRowHeight(r, defaultRowHeight_ + (horizontais ? gridLineWidth_ : 0));
    }
    colunaQuebrada_ = -1;
    for (int c = 0; c < grade.columnCount(); ++c)
        grade.setColumnWidth(c, LarguraColuna(c));
    grade.setVerticalScrollBarPolicy(BarraRolagemDropDown() ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    dropDown_->setFixedSize(TamanhoDropDown());
    layoutAlterado_ = false;
}

bool TGridBox::DropDownAberto() const
{
    return dropDown_->isVisible();
}

void TGridBox::AbrirDropDown()
{
    if (DropDownAberto())
        return;
    if (style_ == gsOwnerDraw)
        update();
    // Sized at every opening: the items, the screen and the control's place may have changed.
    AjustarGrade();
    const QRect lugar = EncaixarDropDown();
    // AjustarGrade has just fixed the popup at its wanted size, and a fixed size limits
    // setGeometry; it must be replaced by the fitted size first.
    dropDown_->setFixedSize(lugar.size());
    QTableWidget& grade = *Grade();
    if (selectType_ == stRow && grade.columnCount() > 1) {
        grade.setCurrentCell(0, 1);
        grade.setCurrentCell(0, 0);
    }
    int linha = 0;
    int coluna = 0;
    CelulaDoItem(itemIndex_, linha, coluna);
    grade.setCurrentCell(linha, coluna);
    dropDown_->setGeometry(lugar); // a pop-up has no frame: its own rectangle is the place
    dropDown_->show();
    grade.scrollToItem(grade.item(linha, coluna));
}

// Hides first, so an OnChange handler runs with the list already gone; the current cell survives
// the hiding. Accepting on an empty place changes nothing.
void TGridBox::FecharDropDown(bool aceitar)
{
    dropDown_->hide();
    if (!aceitar)
        return;
    const QTableWidget& grade = *Grade();
    const int valor = ItemDaCelula(grade.currentRow(), grade.currentColumn());
    if (valor >= 0 && valor < quantidade_)
        AceitarValor(valor);
}

void TGridBox::AceitarValor(int valor)
{
    if (valor == itemIndex_)
        return;
    itemIndex_ = valor;
    // setText fires textChanged, and AoEditarTexto would raise OnChange a second time and search
    // for the text again. With two items showing the same text that search would settle on the
    // first, not on the one chosen.
    mudancaInterna_ = true;
    setText(valor < 0 ? QString() : GetCells(valor, selectType_ == stRow ? 0 : -1));
    mudancaInterna_ = false;
    // setText clears the line edit's modified flag, so it is set again: a chosen item counts as an
    // edit.
    setModified(true);
    if (OnChange)
        OnChange(this);
}

void TGridBox::AoEditarTexto()
{
    if (mudancaInterna_)
        return;
    if (OnChange)
        OnChange(this);
    if (style_ != gsDropDown)
        return;
    // A typed code finds its item by the whole item text or, in row mode, by its first
    // column, which is what the box shows once an item is chosen.
    const QString digitado = text();
    itemIndex_ = -1;
    if (digitado.isEmpty())
        return;
    // The first match wins, whatever the case of the letters, and no match leaves -1. The row
    // 10,Soja is found by 10 or by 10,soja; a field with spaces has its quotes in the whole text,
    // so they must be typed too.
    for (int i = 0; i < quantidade_; ++i) {
        if (items_.Get(i).compare(digitado, Qt::CaseInsensitive) == 0 ||
            (selectType_ == stRow && GetCells(i, 0).compare(digitado, Qt::CaseInsensitive) == 0)) {
            itemIndex_ = i;
            return;
        }
    }
}

// Stops at both ends without wrapping. With nothing chosen, a step forward takes item 0 and a step
// back does nothing.
void TGridBox::MoverItem(int passo)
{
    const int destino = itemIndex_ + passo;
    if (destino < 0 || destino >= quantidade_ || (passo < 0 && itemIndex_ <= 0))
        return;
    SetItemIndex(destino);
    if (autoSelect_ && style_ == gsDropDown)
        selectAll();
}

void TGridBox::keyPressEvent(QKeyEvent* evento)
{
    const int tecla = evento->key();
    if ((evento->modifiers() & Qt::AltModifier) && (tecla == Qt::Key_Down || tecla == Qt::Key_Up)) {
        DropDownAberto() ? FecharDropDown(true) : AbrirDropDown();
        return;
    }
    if (tecla == Qt::Key_F4 && evento->modifiers() == Qt::NoModifier) {
        AbrirDropDown();
        return;
    }
    const bool semModificador =
        (evento->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == 0;
    if (style_ == gsDropDown) {
        if (semModificador && tecla == Qt::Key_Up) {
            MoverItem(-1);
            return;
        }
        if (semModificador && tecla == Qt::Key_Down) {
            MoverItem(1);
            return;
        }
        QLineEdit::keyPressEvent(evento);
        return;
    }
    // The list styles take no typing; Enter and Escape still reach the dialog.
    if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter || tecla == Qt::Key_Escape) {
        // Ignoring the event lets it travel on to the parent, where a dialog can act on it.
        evento->ignore();
        return;
    }
    // With the list closed, the page keys and the side arrows also move by a single item.
    if (semModificador && (tecla == Qt::Key_PageUp || tecla == Qt::Key_Left || tecla == Qt::Key_Up))
        MoverItem(-1);
    else if (semModificador && (tecla == Qt::Key_PageDown || tecla == Qt::Key_Right || tecla == Qt::Key_Down))
        MoverItem(1);
    evento->accept();
}

void TGridBox::mousePressEvent(QMouseEvent* evento)
{
    if (style_ != gsDropDown && evento->button() == Qt::LeftButton) {
        setFocus(Qt::MouseFocusReason);
        AbrirDropDown();
        return;
    }
    QLineEdit::mousePressEvent(evento);
}

void TGridBox::resizeEvent(QResizeEvent* evento)
{
    QLineEdit::resizeEvent(evento);
    // The combo-edit's button, 2 pixels narrower than the usual one.
    const int largura = qMax(12, style()->pixelMetric(QStyle::PM_ScrollBarExtent) - 2);
    botao_->setGeometry(width() - largura - 1, 1, largura, height() - 2);
    setTextMargins(0, 0, largura, 0);
}

void TGridBox::changeEvent(QEvent* evento)
{
    QLineEdit::changeEvent(evento);
    // The fixed height is derived from the font, so a new font needs a new height.
    if (evento->type() == QEvent::FontChange)
        AjustarAltura();
    else if (evento->type() == QEvent::EnabledChange)
        botao_->setEnabled(isEnabled());
}

void TGridBox::AjustarAltura()
{
    // A font 13 pixels high gives a box of 21. The owner-drawn style is left out, so its height
    // stays as it was last set.
    if (style_ != gsOwnerDraw)
        setFixedHeight(QFontMetrics(font()).height() + 8);
}

void TGridBox::paintEvent(QPaintEvent* evento)
{
    QLineEdit::paintEvent(evento);
    if (style_ != gsOwnerDraw || !OnDrawItem)
        return;
    QPainter pintor(this);
    // The base class has already drawn the frame and the text. Only the inside is painted over, 2
    // pixels from the edges and short of the button, and the handler gets the same rectangle. The
    // item passed is -1 when none is chosen, and the handler must allow for that.
    const QRect area = rect().adjusted(2, 2, -(botao_->width() + 2), -2);
    pintor.fillRect(area, palette().color(hasFocus() ? QPalette::Highlight : QPalette::Base));
    QStyle::State estado = QStyle::State_None;
    if (hasFocus())
        estado |= QStyle::State_HasFocus | QStyle::State_Selected;
    if (isEnabled())
        estado |= QStyle::State_Enabled;
    OnDrawItem(this, itemIndex_, -1, pintor, area, estado);
}
