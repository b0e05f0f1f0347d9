#pragma once
// The pick-list of coded values (states, municipalities, kinds of assets, countries...): an
// edit with a drop-down button whose drop-down is a small grid showing each item in columns.
// Items live in the grid itself; in row mode an item is one grid row, read and written as
// one comma-separated text ("\"AC\",\"Acre\"" fills two columns).

#include <QLineEdit>
#include <QStyle>
#include <QVariant>
#include <functional>
#include <map>
#include <memory>

class QPainter;
class QTableWidget;
class QToolButton;
class TDropDownGrid;
class TGridBox;

enum TGBStyle { gsDropDown, gsDropDownList, gsOwnerDraw };
enum TGBSelectType { stCell, stRow };
enum TGBGridLines { glNone, glHorizontal, glVertical, glBoth };

// The list behind TGridBox::Items(): it stores nothing itself, it reads and writes the grid.
class TGridBoxStrings
{
  public:
    explicit TGridBoxStrings(TGridBox& caixa) : caixa_(caixa) {}

    int Count() const;
    QString Get(int indice) const;
    void Put(int indice, const QString& texto);
    QVariant Objeto(int indice) const;
    void SetObjeto(int indice, const QVariant& objeto);

    int Add(const QString& texto);
    void Insert(int indice, const QString& texto);
    void Delete(int indice);
    void Clear();

    // Cells of a comma-separated line (quotes removed, "" inside quotes is one quote) and back.
    static QStringList DividirCampos(const QString& linha);
    static QString JuntarCampos(const QStringList& campos);

  private:
    TGridBox& caixa_;
};

class TGridBox : public QLineEdit
{
  public:
    explicit TGridBox(QWidget* parent = nullptr);
    ~TGridBox() override;

    TGridBoxStrings& Items() { return items_; }
    const TGridBoxStrings& Items() const { return items_; }

    int ItemIndex() const { return itemIndex_; }
    // Accepts `indice` as if chosen in the drop-down; beyond the items is std::out_of_range.
    void SetItemIndex(int indice);
    // Row mode and col >= 0: that cell; otherwise the whole item text.
    QString GetCells(int linha, int coluna) const;
    // First item whose cell `coluna` equals `texto` exactly; -1 when none.
    int IndexOf(int coluna, const QString& texto) const;
    void SetColWidths(int coluna, int largura);

    TGBStyle Style() const { return style_; }
    void SetStyle(TGBStyle estilo);
    TGBSelectType SelectType() const { return selectType_; }
    void SetSelectType(TGBSelectType tipo);
    int DropDownCols() const;
    void SetDropDownCols(int colunas);
    int DropDownRows() const { return dropDownRows_; }
    void SetDropDownRows(int linhas);
    TGBGridLines GridLines() const { return gridLines_; }
    void SetGridLines(TGBGridLines linhas);
    int GridLineWidth() const { return gridLineWidth_; }
    void SetGridLineWidth(int largura);
    int DefaultColWidth() const { return defaultColWidth_; }
    void SetDefaultColWidth(int largura);
    int DefaultRowHeight() const { return defaultRowHeight_; }
    void SetDefaultRowHeight(int altura);
    bool Flat() const { return flat_; }
    void SetFlat(bool plano);
    bool AutoSelect() const { return autoSelect_; }
    void SetAutoSelect(bool valor) { autoSelect_ = valor; }

    void AbrirDropDown();
    // With `aceitar`, the grid's current item becomes the choice.
    void FecharDropDown(bool aceitar);
    bool DropDownAberto() const;
    // The drop-down's size: every row up to DropDownRows, then a scroll bar.
    QSize TamanhoDropDown() const;
    int LinhasVisiveisDropDown() const;
    bool BarraRolagemDropDown() const;
    static constexpr int BordaDropDown = 2; // one-pixel frame on each side
    // A column is at least as wide as its widest text. A drop-down wider than the screen
    // narrows its widest column to fit, and that column's texts wrap onto more lines: this
    // is that column, -1 when none wraps.
    int ColunaQuebrada() const { return colunaQuebrada_; }
    // Width of a column: the one set (or the default) widened to its widest text.
    int LarguraColuna(int coluna) const;

    // Asked before a clicked item is accepted; `podeSelecionar` starts true.
    std::function<void(TGridBox*, int indice, int coluna, bool& podeSelecionar)> OnClickItem;
    // Draws an item: the closed box in gsOwnerDraw (coluna -1) and the grid's cells.
    std::function<void(TGridBox*, int indice, int coluna, QPainter&, const QRect&, QStyle::State)> OnDrawItem;
    // A change of text, typed or chosen.
    std::function<void(TGridBox*)> OnChange;

    QTableWidget* Grade() const;

    // Item of a grid cell and back, in the current selection type.
    int ItemDaCelula(int linha, int coluna) const;
    void CelulaDoItem(int item, int& linha, int& coluna) const;

  protected:
    void keyPressEvent(QKeyEvent* evento) override;
    void mousePressEvent(QMouseEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;
    void changeEvent(QEvent* evento) override;
    void paintEvent(QPaintEvent* evento) override;

  private:
    friend class TGridBoxStrings;
    friend class TDropDownGrid;

    void AceitarValor(int valor);
    void AoEditarTexto();
    void MoverItem(int passo);
    void AjustarGrade();
    // Place and size of the drop-down for its next opening, inside the screen.
    QRect EncaixarDropDown();
    void QuebrarColuna(int coluna, int largura);
    int LarguraTexto(int coluna) const;
    void AjustarAltura();
    void AplicarEstilo();
    void LayoutAlterado() { layoutAlterado_ = true; }

    TGridBoxStrings items_;
    std::unique_ptr<TDropDownGrid> dropDown_;
    QToolButton* botao_;
    int itemIndex_ = -1;
    int quantidade_ = 0;
    TGBStyle style_ = gsDropDown;
    TGBSelectType selectType_ = stRow;
    int dropDownRows_ = 5;
    TGBGridLines gridLines_ = glBoth;
    int gridLineWidth_ = 1;
    int defaultColWidth_ = 64;
    int defaultRowHeight_ = 24;
    bool flat_ = false;
    bool autoSelect_ = true;
    bool layoutAlterado_ = true;
    bool larguraAutomatica_ = true;
    bool alturaAutomatica_ = true;
    bool mudancaInterna_ = false;
    int colunaQuebrada_ = -1;
    std::map<int, int> largurasDefinidas_; // by SetColWidths, with the line's width
};
