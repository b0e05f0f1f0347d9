/*
 * Runs a table of amounts in which one line editor is moved over the current cell, while a
 * delegate paints the other texts. The table items hold the texts: typing goes from the editor
 * into the item, and a change made by the program comes back to the editor unless
 * `preenchendoEditor_` is set. Keys reach `TeclaPressionada`, whose moves pass through `SairPara`:
 * reformat, store, recalculate, then enter the next cell. Callbacks supply the styles, the painted
 * texts, the storing and the recalculation. Once minimum measures are given, a text change also
 * refits columns, rows and the fixed size of the whole grid.
 */
#include "ui/widgets/grade_ar.h"

#include <algorithm>

#include <QApplication>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QStyledItemDelegate>

#include "model/formatador.h"
#include "ui/fichas/base/mensagens_ficha.h"
#include "ui/widgets/editor_celula.h"
#include "ui/widgets/saida_campo.h"
#include "ui/widgets/texto_valor.h"

namespace
{

// Where a cell's text starts inside it, across and down.
constexpr int kMargemTexto = 2;
// What a cell holds beside its text, across: the margins of its painting (and of the cell
// editor, which also has a caret to show) and the grid line.
constexpr int kFolgaLargura = 8;
// And down: the margins, the grid line and the heading's offset from the top.
constexpr int kFolgaAltura = 8;

// Decides how a text is measured: centred cells wrap whatever their line count, left-aligned ones
// only when the style gives them more than one line. The rest are measured on a single line.
bool QuebraLinhas(const TEstiloCelula& estilo)
{
    return estilo.formato == FormatoCentralizado || (estilo.formato == FormatoEsquerda && estilo.linhas > 1);
}

// Paints without calling the base delegate, so the look of a cell comes from `EstiloDe` and not
// from the item's own font or alignment.
class TDesenhoGradeAR : public QStyledItemDelegate
{
  public:
    explicit TDesenhoGradeAR(TGradeAR* grade) : QStyledItemDelegate(grade), grade_(grade) {}

    void paint(QPainter* pintor, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override
    {
        const int linha = indice.row();
        const int coluna = indice.column();
        const bool atual = grade_->currentRow() == linha && grade_->currentColumn() == coluna;
        const TEstiloCelula estilo = grade_->EstiloDe(linha, coluna, atual);
        // The painter is shared with the cells drawn after this one, so the font set here must not
        // stay in it.
        pintor->save();
        pintor->setFont(linha == 0 ? grade_->FonteCabecalho() : grade_->font());
        TGUITools::DesenharTexto(*pintor, opcao.rect, kMargemTexto, kMargemTexto,
                                 grade_->TextoPintado(linha, coluna), estilo.formato, estilo.tipo,
                                 estilo.linhas, estilo.negrito);
        pintor->restore();
    }

  private:
    TGradeAR* grade_;
};

} // namespace

// `valores` is a rectangle of cells, not pixels: x and width are columns, y and height are rows.
// QRect(1, 1, 3, 2) makes columns 1 to 3 of rows 1 and 2 the editable ones.
TGradeAR::TGradeAR(const QString& nome, int colunas, int linhas, QRect valores, QWidget* pai)
    : QTableWidget(linhas, colunas, pai),
      editor_(new TEditorCelula(
          this, [this](QKeyEvent* tecla, bool& consumida) { TeclaPressionada(tecla, consumida); })),
      valores_(valores), fonteCabecalho_(font())
{
    setObjectName(nome);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // The table opens no editors of its own, and Tab is left to `TeclaPressionada`; otherwise two
    // mechanisms would move between the cells.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
    setFrameShape(QFrame::NoFrame);
    // Whatever the cells leave uncovered looks like the form; the cell editor stays white.
    QPalette fundo = palette();
    fundo.setColor(QPalette::Base, fundo.color(QPalette::Window));
    setPalette(fundo);
    // The editor is a child of the viewport and would inherit the form's colour just set, so it is
    // given the application's palette back.
    editor_->setPalette(QApplication::palette(editor_));
    setItemDelegate(new TDesenhoGradeAR(this));
    // `SetTexto` ignores a cell without an item, so each one gets its item here, before the
    // signals are connected.
    for (int linha = 0; linha < linhas; ++linha)
        for (int coluna = 0; coluna < colunas; ++coluna)
            setItem(linha, coluna, new QTableWidgetItem);
    // Level with the amounts painted in the other cells, which start at the top of theirs (a row
    // grows with a wrapped text beside it).
    editor_->setAlignment(Qt::AlignRight | Qt::AlignTop);
    editor_->installEventFilter(this);
    // The style depends on which cell is current, so both the cell left and the one entered need
    // painting again.
    connect(this, &QTableWidget::currentCellChanged, this, [this] {
        CarregarEditor();
        viewport()->update();
    });
    // Without the flag each typed character would reload the editor and select its whole text:
    // after "1", typing "2" would give "2" instead of "12".
    connect(this, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (item->row() == currentRow() && item->column() == currentColumn() && !preenchendoEditor_)
            CarregarEditor();
        Ajustar();
    });
    // `textEdited` comes from the user's edits and not from `setText`, so loading the editor does
    // not write back into the cell.
    connect(editor_, &QLineEdit::textEdited, this, [this](const QString& texto) {
        const QScopedValueRollback<bool> preenchendo(preenchendoEditor_, true);
        SetTexto(currentRow(), currentColumn(), texto);
    });
    // Done after the connections, so that the change of cell loads and places the editor for the
    // first time.
    setCurrentCell(valores.top(), valores.left());
}

QLineEdit* TGradeAR::Editor() const
{
    return editor_;
}

bool TGradeAR::Selecionavel(int linha, int coluna) const
{
    // The column goes first, as x. Both edges of the rectangle count as inside.
    return valores_.contains(coluna, linha);
}

QString TGradeAR::Texto(int linha, int coluna) const
{
    const QTableWidgetItem* celula = item(linha, coluna);
    return celula ? celula->text() : QString();
}

void TGradeAR::SetTexto(int linha, int coluna, const QString& texto)
{
    if (QTableWidgetItem* celula = item(linha, coluna))
        celula->setText(texto);
}

TEstiloCelula TGradeAR::EstiloDe(int linha, int coluna, bool atual) const
{
    return OnEstilo
               ? OnEstilo(linha, coluna, atual)
               : TGUITools::EstiloCelula(atual ? CelulaSelecionada : CelulaNormal, coluna, linha, 1, true);
}

QFont TGradeAR::FonteDe(int linha, const TEstiloCelula& estilo) const
{
    // Serves the measuring. Titles are measured in bold even when the style does not ask for it.
    QFont fonte = linha == 0 ? fonteCabecalho_ : font();
    fonte.setBold(estilo.negrito || estilo.tipo == CelulaTitulo);
    return fonte;
}

QString TGradeAR::TextoPintado(int linha, int coluna) const
{
    return OnTextoPintado ? OnTextoPintado(linha, coluna) : Texto(linha, coluna);
}

// ---------------------------------------------------------------------------------------
// Fitting the texts

void TGradeAR::AjustarAosTextos(TMedidasMinimas minimas)
{
    // Until this is called there are no measures and `Ajustar` does nothing, so the grid keeps the
    // sizes it was given.
    medidas_ = std::move(minimas);
    Ajustar();
}

// The room a cell's text takes: a word-wrapped one as wide as its widest word and as tall as
// its lines at `largura`; any other on one line.
QSize TGradeAR::TamanhoDoTexto(int linha, int coluna, int largura) const
{
    // Measured as a cell that is not current, so that moving between cells does not change the
    // grid's size.
    const TEstiloCelula estilo = EstiloDe(linha, coluna, false);
    const QFontMetrics medidas(FonteDe(linha, estilo));
    const QString texto = TextoPintado(linha, coluna);
    if (!QuebraLinhas(estilo))
        return {medidas.horizontalAdvance(texto), medidas.height()};
    int palavra = 0;
    for (const QString& parte : texto.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        palavra = std::max(palavra, medidas.horizontalAdvance(parte));
    // The height of 10000 is just room to wrap in. The width is what the column leaves for text:
    // 80 wraps at 72. The first pass of `Ajustar` gives 0, held at 1 here, and uses only the
    // resulting width.
    const QRect linhas = medidas.boundingRect(QRect(0, 0, std::max(1, largura - kFolgaLargura), 10000),
                                              Qt::TextWordWrap, texto);
    return {palavra, linhas.height()};
}

// Widths are settled before heights, because the lines of a wrapped text depend on its column's
// final width. Row 0 has its own height; the other rows share the tallest one needed. With a
// heading of 30, three rows of 20 and no extra margin, the grid is 90 high.
void TGradeAR::Ajustar()
{
    if (!medidas_ || ajustando_)
        return;
    // Still set while `OnRedimensionada` runs, so a text changed from there does not start a
    // second fitting inside this one.
    const QScopedValueRollback<bool> ajustando(ajustando_, true);
    QSize tamanho = medidas_->folga;
    for (int coluna = 0; coluna < columnCount(); ++coluna) {
        int largura = medidas_->larguras.value(coluna);
        for (int linha = 0; linha < rowCount(); ++linha)
            largura = std::max(largura, TamanhoDoTexto(linha, coluna, 0).width() + kFolgaLargura);
        if (columnWidth(coluna) != largura)
            setColumnWidth(coluna, largura);
        tamanho.rwidth() += largura;
    }
    int cabecalho = medidas_->alturaCabecalho;
    int altura = medidas_->alturaLinha;
    for (int linha = 0; linha < rowCount(); ++linha) {
        for (int coluna = 0; coluna < columnCount(); ++coluna) {
            int& alvo = linha == 0 ? cabecalho : altura;
            alvo = std::max(alvo, TamanhoDoTexto(linha, coluna, columnWidth(coluna)).height() + kFolgaAltura);
        }
    }
    for (int linha = 0; linha < rowCount(); ++linha) {
        const int alvo = linha == 0 ? cabecalho : altura;
        if (rowHeight(linha) != alvo)
            setRowHeight(linha, alvo);
    }
    tamanho.rheight() += cabecalho + (rowCount() - 1) * altura;
    // The minimum is compared too: a grid that merely happens to have the right size is not yet
    // fixed at it.
    if (size() != tamanho || minimumSize() != tamanho)
        setFixedSize(tamanho);
    PosicionarEditor();
    if (OnRedimensionada)
        OnRedimensionada();
}

// An empty text becomes zero, while one that cannot be read is returned as typed, so the mistake
// stays visible instead of turning into another amount.
QString TGradeAR::TextoFormatado(const QString& texto)
{
    if (texto.isEmpty())
        return QStringLiteral("0,00");
    if (!Legivel(texto))
        return texto;
    return Formatador::FormatarValor(TextoValor::Valor(texto));
}

double TGradeAR::ValorDoTexto(const QString& texto)
{
    return TextoValor::Valor(texto);
}

bool TGradeAR::Legivel(const QString& texto)
{
    return TextoValor::Simples(texto).has_value();
}

TextoValor::Campo TGradeAR::Lugares() const
{
    // In order: no negative amounts, the integer digits, two decimals.
    return {false, digitosInteiros_, 2};
}

void TGradeAR::SetDigitosInteiros(int digitos)
{
    digitosInteiros_ = digitos;
    // The editor checks pastes against its own copy of the places, which has to follow each change
    // here.
    editor_->SetLugares(Lugares());
}

bool TGradeAR::TextoCabe(const QString& texto) const
{
    return TextoValor::CabeNaCelula(texto, Lugares());
}

void TGradeAR::Reformatar(int linha, int coluna)
{
    if (!Selecionavel(linha, coluna))
        return;
    const QString formatado = TextoFormatado(Texto(linha, coluna));
    if (formatado != Texto(linha, coluna))
        SetTexto(linha, coluna, formatado);
}

void TGradeAR::IrPara(int linha, int coluna)
{
    if (!Selecionavel(linha, coluna))
        return;
    setCurrentCell(linha, coluna);
    Reformatar(linha, coluna);
    // `setCurrentCell` signals nothing when the cell is already current, as with Home in the first
    // column; this call still selects the text then.
    CarregarEditor();
    if (OnCelulaSelecionada)
        OnCelulaSelecionada();
}

// Right runs along the row and on to the next row's first value, left mirrors it; down runs
// along the column and on to the next column's first value, up mirrors it. Past the last cell
// is the first, before the first the last.
QPoint TGradeAR::Vizinha(int linha, int coluna, TDirecao direcao) const
{
    // The result is a point with the column as x and the row as y. With values in columns 1 to 3
    // of rows 1 and 2, right from column 3 of row 1 gives {1, 2}, and from column 3 of row 2 it
    // wraps to {1, 1}.
    const int esquerda = valores_.left();
    const int direita = valores_.right();
    const int topo = valores_.top();
    const int base = valores_.bottom();
    switch (direcao) {
    case Direita:
        if (coluna < direita)
            return {coluna + 1, linha};
        return {esquerda, linha < base ? linha + 1 : topo};
    case Esquerda:
        if (coluna > esquerda)
            return {coluna - 1, linha};
        return {direita, linha > topo ? linha - 1 : base};
    case Abaixo:
        if (linha < base)
            return {coluna, linha + 1};
        return {coluna < direita ? coluna + 1 : esquerda, topo};
    case Acima:
        if (linha > topo)
            return {coluna, linha - 1};
        return {coluna > esquerda ? coluna - 1 : direita, base};
    }
    return {coluna, linha};
}

// ---------------------------------------------------------------------------------------
// Keys

void TGradeAR::TeclaPressionada(QKeyEvent* tecla, bool& consumida)
{
    const int linha = currentRow();
    const int coluna = currentColumn();
    if (!Selecionavel(linha, coluna))
        return;
    // An emptied cell gets a selected zero before the key acts, so a digit replaces it and a move
    // leaves "0,00" behind. `setText` does not raise `textEdited`, hence the item is written by
    // hand, under the flag that keeps the editor from being reloaded.
    if (editor_->text().isEmpty()) {
        editor_->setText(QStringLiteral("0,00"));
        editor_->selectAll();
        const QScopedValueRollback<bool> preenchendo(preenchendoEditor_, true);
        SetTexto(linha, coluna, editor_->text());
    }
    // Keypad digits carry their own modifier and must count as plain keys. Combinations with Ctrl
    // or Alt are left unconsumed for the line editor.
    const bool semModificador = (tecla->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier)) == 0;
    if (!semModificador)
        return;
    consumida = true;
    switch (tecla->key()) {
    case Qt::Key_Tab:
        // Shift+Tab may arrive as Tab with Shift or as Backtab; both go left.
        Mover(tecla->modifiers() & Qt::ShiftModifier ? Esquerda : Direita);
        return;
    case Qt::Key_Backtab:
        Mover(Esquerda);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        Mover(Direita);
        return;
    case Qt::Key_Up:
        Mover(Acima);
        return;
    case Qt::Key_Down:
        Mover(Abaixo);
        return;
    case Qt::Key_Left:
    case Qt::Key_Right:
        // With arrows between cells turned off, the line editor takes them and moves its caret.
        if (!setasEntreCelulas_) {
            consumida = false;
            return;
        }
        Mover(tecla->key() == Qt::Key_Left ? Esquerda : Direita);
        return;
    case Qt::Key_PageUp:
        SairPara({coluna, valores_.top()});
        return;
    case Qt::Key_PageDown:
        SairPara({coluna, valores_.bottom()});
        return;
    case Qt::Key_Home:
        SairPara({valores_.left(), linha});
        return;
    case Qt::Key_End:
        SairPara({valores_.right(), linha});
        return;
    default:
        break;
    }
    consumida = FiltrarCaractere(tecla);
}

// True when the character is dropped. Digits, points and the comma go in while the cell's text
// stays one that typing on can make an amount of the cell's field; one that would not is
// refused aloud, for the digits typed after it would make another amount. Other characters are
// dropped.
bool TGradeAR::FiltrarCaractere(QKeyEvent* tecla)
{
    const QString texto = tecla->text();
    // Keys without text, Backspace and control characters are no input to filter; the line editor
    // handles them.
    if (texto.isEmpty() || tecla->key() == Qt::Key_Backspace)
        return false;
    const QChar c = texto.at(0);
    if (!c.isPrint())
        return false;
    if (!TextoValor::EhCaractereDeValor(c))
        return true;
    if (TextoCabe(TextoValor::ComTecla(*editor_, texto)))
        return false;
    TMsgFicha::Erro(TextoValor::kValorInvalido);
    return true;
}

void TGradeAR::Mover(TDirecao direcao)
{
    const QPoint destino = Vizinha(currentRow(), currentColumn(), direcao);
    SairPara(destino);
}

// The text is reformatted first, so `OnGuardar` finds the cell in its final form. If it refuses,
// the current cell stays and its text is selected again. Otherwise the recalculation comes before
// the move, so the next cell is entered with its updated text.
void TGradeAR::SairPara(QPoint destino)
{
    Reformatar(currentRow(), currentColumn());
    if (!GuardarAtual()) {
        Recalcular();
        CarregarEditor();
        return;
    }
    Recalcular();
    IrPara(destino.y(), destino.x());
}

bool TGradeAR::GuardarAtual()
{
    // Without a handler the cell counts as stored and the move goes on.
    return !OnGuardar || OnGuardar(currentRow(), currentColumn());
}

void TGradeAR::Recalcular()
{
    if (OnRecalcular)
        OnRecalcular();
    // Texts supplied by `OnTextoPintado` can change without any item changing, so the repaint is
    // asked for here.
    viewport()->update();
}

// ---------------------------------------------------------------------------------------
// Mouse, focus and the editor

void TGradeAR::mousePressEvent(QMouseEvent* evento)
{
    const QModelIndex celula = indexAt(evento->position().toPoint());
    // Clicks on headings and labels, or with another button, are swallowed and leave the current
    // cell as it is.
    if (evento->button() != Qt::LeftButton || !celula.isValid() ||
        !Selecionavel(celula.row(), celula.column())) {
        evento->accept();
        return;
    }
    // Focus is taken before the cell changes, so a field elsewhere receives its focus loss while
    // the grid still stands on the old cell.
    editor_->setFocus(Qt::MouseFocusReason);
    if (celula.row() == currentRow() && celula.column() == currentColumn())
        return;
    Reformatar(currentRow(), currentColumn());
    // For clicks this handler takes the place of `OnGuardar`. It receives the cell clicked, while
    // the current cell is still the one being left; false keeps the user there.
    if (OnClique && !OnClique(celula.row(), celula.column())) {
        Recalcular();
        CarregarEditor();
        return;
    }
    IrPara(celula.row(), celula.column());
    Recalcular();
}

void TGradeAR::focusInEvent(QFocusEvent* evento)
{
    QTableWidget::focusInEvent(evento);
    // The reason is passed on because the editor uses it to choose between selecting the whole
    // text and leaving the caret where it was.
    editor_->setFocus(evento->reason());
}

void TGradeAR::resizeEvent(QResizeEvent* evento)
{
    QTableWidget::resizeEvent(evento);
    PosicionarEditor();
}

bool TGradeAR::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == editor_ && evento->type() == QEvent::FocusOut) {
        const auto motivo = static_cast<QFocusEvent*>(evento)->reason();
        // Qt has already recorded the new focus widget when FocusOut arrives, so this is where the
        // focus is going, or null if nowhere in the application.
        QWidget* destino = QApplication::focusWidget();
        const bool dentro = destino && (destino == this || isAncestorOf(destino));
        // Leaving the grid means the focus went outside it for a reason that counts as an exit.
        // Switching windows or a message box of the ficha does not, since the user comes back to
        // the same cell.
        if (!dentro && motivo != Qt::ActiveWindowFocusReason && ContaComoSaidaDeCampo(motivo) &&
            !TMsgFicha::Aberta() && OnSairDaGrade)
            ExecutarSaidaDeCampo(OnSairDaGrade);
    }
    return QTableWidget::eventFilter(objeto, evento);
}

// Outside the value cells the editor is hidden. Setting an equal text is skipped, but the cell is
// entered either way, with its whole text selected.
void TGradeAR::CarregarEditor()
{
    const int linha = currentRow();
    const int coluna = currentColumn();
    const bool editavel = Selecionavel(linha, coluna);
    editor_->setVisible(editavel);
    if (!editavel)
        return;
    PosicionarEditor();
    if (editor_->text() != Texto(linha, coluna))
        editor_->setText(Texto(linha, coluna));
    editor_->Entrar();
}

void TGradeAR::PosicionarEditor()
{
    const QTableWidgetItem* celula = item(currentRow(), currentColumn());
    if (!celula)
        return;
    // One pixel is left on each side so the editor does not cover the cell's border: a cell of 100
    // by 24 gets an editor of 98 by 22.
    editor_->setGeometry(visualItemRect(celula).adjusted(1, 1, -1, -1));
}
