#pragma once
// The editable value grids of the rural fichas (the months' receipts and expenses, the herd).
// Only the value cells can be chosen; a cell editor always stands over the current one, its
// whole text selected as the cell is entered. The grid filters what is typed (digits, one
// comma, thousands points; at most 14 characters besides the points), refuses aloud a key that
// would leave no amount ("Valor Inválido!"), and moves between the value cells with Tab, Enter
// and the arrows, wrapping from the last cell to the first. The cells' texts are read as typed
// amounts are everywhere (texto_valor.h). The ficha decides what moving stores (OnGuardar) and
// what is computed from the cells' texts (OnRecalcular).

#include <QLineEdit>
#include <QRect>
#include <QTableWidget>
#include <functional>
#include <optional>

#include "ui/widgets/gui_tools.h"
#include "ui/widgets/texto_valor.h"

class TEditorCelula;

class TGradeAR : public QTableWidget
{
  public:
    // `valores`: the value cells, columns left() to right(), rows top() to bottom().
    TGradeAR(const QString& nome, int colunas, int linhas, QRect valores, QWidget* pai);

    enum TDirecao { Direita, Esquerda, Acima, Abaixo };

    // Stores what leaving (linha, coluna) leaves behind; false when the value was refused
    // and the move must not happen (the ficha has told why and put the cell back).
    std::function<bool(int linha, int coluna)> OnGuardar;
    // Computes what depends on the cells' texts (totals, final stocks).
    std::function<void()> OnRecalcular;
    // A value cell became current (the pendency panel follows the user).
    std::function<void()> OnCelulaSelecionada;
    // A click on a value cell other than the current one: true lets it become current.
    std::function<bool(int linha, int coluna)> OnClique;
    // The grid loses the focus to something outside it.
    std::function<void()> OnSairDaGrade;
    // How a cell is painted, and the text painted (the cell's own text by default).
    std::function<TEstiloCelula(int linha, int coluna, bool atual)> OnEstilo;
    std::function<QString(int linha, int coluna)> OnTextoPintado;

    // What the grid may not shrink below when it fits its texts.
    struct TMedidasMinimas {
        QList<int> larguras; // one a column; a column left out has no least width
        int alturaCabecalho = 0;
        int alturaLinha = 0; // every row under the heading
        QSize folga;         // added to the cells' size to make the grid's
    };
    // From now on the grid fits its texts, whenever one changes: each column as wide as the
    // widest text it paints (a word-wrapped one by its widest word), the heading row and the
    // other rows (all of one height) as tall as their wrapped texts; never under `minimas`.
    // The grid then takes the size of its cells; OnRedimensionada follows.
    void AjustarAosTextos(TMedidasMinimas minimas);
    std::function<void()> OnRedimensionada;
    // How a cell is painted: its style, font and text.
    TEstiloCelula EstiloDe(int linha, int coluna, bool atual) const;
    QFont FonteDe(int linha, const TEstiloCelula& estilo) const;
    QString TextoPintado(int linha, int coluna) const;

    // Left and Right move between cells; when off they move inside the cell's text.
    void SetSetasEntreCelulas(bool entreCelulas) { setasEntreCelulas_ = entreCelulas; }
    // The font of the heading row.
    void SetFonteCabecalho(const QFont& fonte) { fonteCabecalho_ = fonte; }
    const QFont& FonteCabecalho() const { return fonteCabecalho_; }

    bool Selecionavel(int linha, int coluna) const;
    QRect Valores() const { return valores_; }
    QString Texto(int linha, int coluna) const;
    void SetTexto(int linha, int coluna, const QString& texto);

    // Makes a value cell current and puts its text in the money format; nothing is stored.
    void IrPara(int linha, int coluna);
    void Reformatar(int linha, int coluna);
    // The cell reached from (linha, coluna) in that direction inside the value cells.
    QPoint Vizinha(int linha, int coluna, TDirecao direcao) const;
    QLineEdit* Editor() const;

    // "#,##0.00" of a cell's amount; "0,00" for an empty cell. A text that is no amount stays as
    // it is, for the ficha to refuse.
    static QString TextoFormatado(const QString& texto);
    // A cell's text as an amount (0 for one that is no amount; one being typed counts its digits
    // so far).
    static double ValorDoTexto(const QString& texto);
    // Whether a cell's text is an amount ("1.234.5" is not, yet).
    static bool Legivel(const QString& texto);
    // The integer digits the cells' field of the declaration file holds (11 for money; the
    // herd's quantities hold 8): a key that would type past them is refused like one that
    // would leave no amount, and so is a paste.
    void SetDigitosInteiros(int digitos);
    int DigitosInteiros() const { return digitosInteiros_; }
    TextoValor::Campo Lugares() const;
    // Whether typing may leave `texto` in a cell (TextoValor::CabeNaCelula with its places).
    bool TextoCabe(const QString& texto) const;

    // The key handling of the cell editor.
    void TeclaPressionada(QKeyEvent* tecla, bool& consumida);

  protected:
    void mousePressEvent(QMouseEvent* evento) override;
    void focusInEvent(QFocusEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

  private:
    void Mover(TDirecao direcao);
    // Stores the current cell, computes, then goes to `destino` (when the store was accepted).
    void SairPara(QPoint destino);
    bool GuardarAtual();
    void Recalcular();
    void PosicionarEditor();
    void CarregarEditor();
    bool FiltrarCaractere(QKeyEvent* tecla);
    void Ajustar();
    QSize TamanhoDoTexto(int linha, int coluna, int largura) const;

    TEditorCelula* editor_;
    QRect valores_;
    bool setasEntreCelulas_ = true;
    bool preenchendoEditor_ = false;
    int digitosInteiros_ = 11;
    QFont fonteCabecalho_;
    std::optional<TMedidasMinimas> medidas_;
    bool ajustando_ = false;
};
