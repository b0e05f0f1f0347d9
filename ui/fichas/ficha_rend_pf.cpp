/*
 * Edits the monthly income received from individuals and from abroad, with its deductions, in a
 * grid of twelve months by seven amounts; a flag picks the taxpayer's side or the dependants'. One
 * line edit floats over the current cell, and a table of member pointers ties each value column to
 * its getter, setter and total. A load copies the declaration's id and fills the cells from the
 * facade's collection. Moves by key or click go through MoverPara, which has the cell being left
 * checked and stored before the current cell changes. Gravar copies back only the month in
 * linhaAtual, so that row and the grid's current row must agree.
 */
#include "ui/fichas/ficha_rend_pf.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <array>
#include <optional>

#include "model/classe_str.h"
#include "model/excecoes.h"
#include "model/formatador.h"
#include "model/id_declaracao.h"
#include "model/ini.h"
#include "model/msg_erro.h"
#include "model/pendencia.h"
#include "model/rend_pf_exterior.h"
#include "persistence/i_fachada_vesk.h"
#include "ui/entrega/oferta_importacao.h"
#include "ui/fichas/base/aviso_abertura.h"
#include "ui/fichas/base/ficha_apoio.h"
#include "ui/fichas/base/mensagens_ficha.h"
#include "ui/widgets/alvo_calculadora.h"
#include "ui/widgets/editor_celula.h"
#include "ui/widgets/gui_tools.h"
#include "ui/widgets/texto_valor.h"

namespace
{

constexpr int kColunas = 8;
// Row 0 is the header, rows 1 to 12 are the months and row 13 the totals, so a row index of a
// month is also the month number given to ObterPorMes and SetMes.
constexpr int kLinhasRendPF = 14;
constexpr int kPrimeiroMesRendPF = 1;
constexpr int kUltimoMesRendPF = 12;
constexpr int kLinhaTotaisRendPF = 13;
constexpr int kPrimeiraColunaRendPF = 1;
constexpr int kUltimaColunaRendPF = 7;
constexpr int kColunaDependentes = 4;
constexpr int kAlturaLinhaRendPF = 19;
constexpr int kLarguraMes = 52;
constexpr int kLarguraValorRendPF = 76;
// Room a cell's text needs besides its own width: the margins it is drawn with and the lines.
constexpr int kFolgaCelula = 8;
constexpr int kMargem = 8;
const QString kZeroRendPF = QStringLiteral("0,00");

using GetterRendPF = double (RendimentoPFExterior::*)() const;
using SetterRendPF = void (RendimentoPFExterior::*)(double);
using Total = double (IFachadaVesk::*)(const IdDeclaracao&, bool);

// What one value column needs: its header, how to read and write the amount in a month's record,
// the facade call that answers its total, and the caption a pendency uses to point at it. The
// loops over the columns run on this table, so its order is the order on screen.
struct Coluna {
    QString cabecalho;
    GetterRendPF obter;
    SetterRendPF guardar;
    Total total;
    QString pendencia;
};

using RRendPF = RendimentoPFExterior;
using F = IFachadaVesk;

// Columns 1 to 7.
const std::array<Coluna, 7> kColunasValor = {{
    {QStringLiteral("Pessoa Física"), &RRendPF::GetRendPF, &RRendPF::SetRendPF, &F::ObterTotalRendPF,
     QStringLiteral("RendPF")},
    {QStringLiteral("Exterior"), &RRendPF::GetRendExterior, &RRendPF::SetRendExterior,
     &F::ObterTotalRendExterior, QStringLiteral("RendExterior")},
    {QStringLiteral("Previdência oficial"), &RRendPF::GetPrevidenciaOficial, &RRendPF::SetPrevidenciaOficial,
     &F::ObterTotalPrevidenciaOficialRendPF, QStringLiteral("PrevOficial")},
    {QStringLiteral("Dependentes"), &RRendPF::GetDeducaoDependentes, &RRendPF::SetDeducaoDependentes,
     &F::ObterTotalDeducaoDependentesRendPF, QStringLiteral("Dependentes")},
    {QStringLiteral("Pensão alimentícia"), &RRendPF::GetPensaoAlimenticia, &RRendPF::SetPensaoAlimenticia,
     &F::ObterTotalPensaoAlimenticiaRendPF, QStringLiteral("Pensao")},
    {QStringLiteral("Livro Caixa"), &RRendPF::GetLivroCaixa, &RRendPF::SetLivroCaixa,
     &F::ObterTotalLivroCaixa, QStringLiteral("LivroCaixa")},
    {QStringLiteral("Darf pago cód. 0190"), &RRendPF::GetCarneLeao, &RRendPF::SetCarneLeao,
     &F::ObterTotalCarneLeao, QStringLiteral("CarneLeao")},
}};

// Column 1 is entry 0 and column 7 entry 6. Column 0 turns into a huge index after the cast, so
// at() throws for it as it does for column 8; callers must pass a value column.
const Coluna& ColunaValor(int coluna)
{
    return kColunasValor.at(static_cast<std::size_t>(coluna - kPrimeiraColunaRendPF));
}

// False for the header row, the month names, the totals row and the -1 that Qt answers when there
// is no current cell, so callers need no separate test for those.
bool EhCelulaDeMes(int linha, int coluna)
{
    return linha >= kPrimeiroMesRendPF && linha <= kUltimoMesRendPF && coluna >= kPrimeiraColunaRendPF &&
           coluna <= kUltimaColunaRendPF;
}

// A cell as it is stored: read as a typed amount is.
double ValorDoTexto(const QString& texto)
{
    return TextoValor::Valor(texto);
}

} // namespace

// The grid's cells are painted as every value grid of the program, the month of the current
// row marked.
class TDesenhoRendimentos : public QStyledItemDelegate
{
  public:
    // The row is held by reference, so each paint reads the value of that moment and a change of
    // month needs only a repaint. The integer must outlive the painting.
    TDesenhoRendimentos(QTableWidget* grade, const int& linhaAtual)
        : QStyledItemDelegate(grade), grade_(grade), linhaAtual_(linhaAtual)
    {
    }

    void paint(QPainter* pintor, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override
    {
        const int tipo =
            indice.column() == 0 && indice.row() == linhaAtual_ ? CelulaSelecionada : CelulaNormal;
        TGUITools::DesenharCelula(*pintor, *grade_, tipo, indice.column(), indice.row(), opcao.rect, 2, true);
    }

  private:
    QTableWidget* grade_;
    const int& linhaAtual_;
};

// Two notions of "current" live here: the grid's own current cell, and linhaAtual, the month that
// Gravar writes. A move changes linhaAtual only once the cell being left has been accepted.
struct TfmRendPF::Impl {
    explicit Impl(bool dependentes) : dependentes(dependentes) {}

    bool dependentes;
    QTableWidget* grade = nullptr;
    TEditorCelula* editor = nullptr;
    QLabel* panMes = nullptr;
    QLabel* panRendimentos = nullptr;
    QLabel* panDeducoes = nullptr;
    QLabel* panCarneLeao = nullptr;
    QLabel* nota = nullptr;
    QPushButton* btCpfDependente = nullptr;
    // Empty until the first load. Id() throws while it is empty, whereas Gravar and
    // AtualizarTotais simply return.
    std::optional<IdDeclaracao> id;
    int linhaAtual = kPrimeiroMesRendPF;
    // True while the code itself sets the grid's current cell, so that the currentCellChanged
    // handler does not take that for a click by the user.
    bool movendo = false;
};

TfmRendPF::TfmRendPF() : TfmRendPF(false) {}

// Builds the controls for either side; the cells stay without items until a load fills them, and
// the final Dispor copes because TextoCelula answers an empty text for a missing item.
TfmRendPF::TfmRendPF(bool dependentes) : TFrameGenerico(kTitulo), d_(std::make_unique<Impl>(dependentes))
{
    setProperty("helpContext", ContextoAjuda);
    d_->nota = new QLabel(this);
    d_->nota->setObjectName(QStringLiteral("lRendimentoPfAviso1"));
    d_->nota->setWordWrap(true);
    d_->nota->setText(
        dependentes
            ? QStringLiteral(
                  "Devem ser relacionados nessa ficha os rendimentos mensais recebidos de pessoas físicas e "
                  "do exterior  de todos os dependentes, mesmo aqueles com valores menores do que o limite "
                  "mensal de isenção.\n\nPara os dependentes, não há importação de dados do programa "
                  "Mirvê-Zoão.")
            : QStringLiteral(
                  "Devem ser relacionados nesta ficha todos os rendimentos recebidos de pessoas físicas e "
                  "do exterior, mesmo aqueles com valores menores do que o limite mensal de isenção.\n\n"
                  "Para que o dependente seja considerado como dedução dos rendimentos na declaração, deve "
                  "ser relacionado na ficha \"Dependentes\".\n\nPara que o valor da pensão alimentícia "
                  "seja considerado como dedução dos rendimentos na declaração, deve ter o respectivo valor "
                  "e seus beneficiários relacionados na ficha \"Pagamentos e Doações Efetuados\"."));
    d_->nota->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    d_->grade = new QTableWidget(kLinhasRendPF, kColunas, this);
    QTableWidget* grade = d_->grade;
    grade->setObjectName(QStringLiteral("SGRendimentos"));
    grade->horizontalHeader()->hide();
    grade->verticalHeader()->hide();
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade->setSelectionMode(QAbstractItemView::ContiguousSelection);
    grade->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grade->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grade->setColumnWidth(0, kLarguraMes);
    for (int coluna = 1; coluna < kColunas; ++coluna)
        grade->setColumnWidth(coluna, kLarguraValorRendPF);
    for (int linha = 0; linha < kLinhasRendPF; ++linha)
        grade->setRowHeight(linha, kAlturaLinhaRendPF);
    // The delegate is tied to linhaAtual itself and not to a copy, which is how the marked month
    // follows the moves.
    grade->setItemDelegate(new TDesenhoRendimentos(grade, d_->linhaAtual));
    // The width comes to 52 + 7 * 76 + 4 = 588 and the height to 30 for the header, 13 * 19 = 247
    // for the other rows and 4 more, 281 in all. Dispor recomputes the width later but keeps this
    // height.
    grade->resize(kLarguraMes + 7 * kLarguraValorRendPF + 4,
                  2 * kAlturaLinhaRendPF - 8 + 13 * kAlturaLinhaRendPF + 4);
    // The keyboard belongs to the editor over the cell; a grid that took the focus on a click
    // would handle the arrow keys by itself, past TeclaNoEditor.
    grade->setFocusPolicy(Qt::NoFocus);

    d_->editor = new TEditorCelula(
        grade, [this](QKeyEvent* tecla, bool& consumida) { TeclaNoEditor(tecla, consumida); });
    // textEdited comes only from the user's typing, not from setText, so EscreverCelula can copy a
    // text into the editor without coming back here.
    QObject::connect(d_->editor, &QLineEdit::textEdited, this, [this](const QString& texto) {
        EscreverCelula(d_->grade->currentRow(), d_->grade->currentColumn(), texto);
        // The column widens as the amount is typed: the editor over it shows it whole.
        Dispor();
    });
    // A click on a cell moves as any other move does: the cell left first, the move refusable.
    QObject::connect(grade, &QTableWidget::currentCellChanged, this,
                     [this](int linha, int coluna, int antes, int colunaAntes) {
                         // The row is negative when the grid loses its current cell, which is no
                         // move to check.
                         if (d_->movendo || linha < 0)
                             return;
                         {
                             // Qt has already moved when the signal arrives, but the check reads
                             // the current cell as the one being left. On a click from row 3,
                             // column 2 to row 5, column 4, the grid goes back to (3, 2) first,
                             // and MoverPara(5, 4) then checks and stores (3, 2).
                             const QScopedValueRollback<bool> movendo(d_->movendo, true);
                             d_->grade->setCurrentCell(antes, colunaAntes);
                         }
                         MoverPara(linha, coluna);
                     });

    auto painel = [this](const char* nome, const QString& texto) {
        auto* rotulo = new QLabel(texto, this);
        rotulo->setObjectName(QString::fromLatin1(nome));
        rotulo->setAlignment(Qt::AlignCenter);
        rotulo->setAutoFillBackground(true);
        QPalette cores = rotulo->palette();
        cores.setColor(QPalette::Window, Qt::blue);
        cores.setColor(QPalette::WindowText, Qt::white);
        rotulo->setPalette(cores);
        QFont negrito = rotulo->font();
        negrito.setBold(true);
        rotulo->setFont(negrito);
        return rotulo;
    };
    d_->panMes = painel("PanMes", QString());
    d_->panRendimentos = painel("PanRendimentos", QStringLiteral("Rendimentos"));
    d_->panDeducoes = painel("PanDeducoes", QStringLiteral("Deduções"));
    d_->panCarneLeao = painel("PanCarneLeao", QStringLiteral("Carnê-Leão "));

    auto* alvo = new TAlvoGradeCalculadora(grade, 1, 1);
    // Only the months' cells take the value; the cell being typed is stored when the value lands
    // (not at every move of the mouse: a refused amount would show its box in mid-drag).
    alvo->OnSobre = [](int linha, int coluna) { return EhCelulaDeMes(linha, coluna); };
    alvo->OnSoltar = [this](int linha, int coluna) {
        // The cell being left refused the move (a dependants' amount): the value does not land,
        // the cell shows what it holds.
        if (d_->grade->currentRow() != linha || d_->grade->currentColumn() != coluna) {
            EscreverCelula(linha, coluna, TextoGuardado(linha, coluna));
            return;
        }
        AtualizarTotais();
        // The target is the current cell itself, so this call checks and stores the amount without
        // moving anywhere.
        SGRendimentosSelectCell(coluna, linha);
    };
    // Only the dependants' side has this button; on the other the pointer stays null, which Dispor
    // tests. Its click is connected by the derived class.
    if (dependentes) {
        d_->btCpfDependente = new QPushButton(QStringLiteral("Informe CPF dos dependentes"), this);
        d_->btCpfDependente->setObjectName(QStringLiteral("btCpfDependente"));
    }
    Dispor();
}

TfmRendPF::~TfmRendPF()
{
    // The id goes first: with none, an event raised while the controls are discarded finds nothing
    // to store or total.
    d_->id.reset();
    DescartarControles(*this);
}

QTableWidget* TfmRendPF::Grade() const
{
    return d_->grade;
}

QLineEdit* TfmRendPF::Editor() const
{
    return d_->editor;
}

bool TfmRendPF::Dependentes() const
{
    return d_->dependentes;
}

int TfmRendPF::LinhaAtual() const
{
    return d_->linhaAtual;
}

// For callers that cannot go on without a declaration; before the first load it throws instead of
// answering a reference to nothing.
IdDeclaracao& TfmRendPF::Id() const
{
    if (!d_->id)
        throw EErroVesk(QStringLiteral("Nenhuma declaração pode ser aberta neste momento"));
    return *d_->id;
}

// ---------------------------------------------------------------------------------------------
// Loading

void TfmRendPF::PrepararCarga(IdDeclaracao& declaracao)
{
    // Every load starts on January: the month stored when a cell is left is this row's.
    d_->linhaAtual = kPrimeiroMesRendPF;
    // The optional keeps its own copy of the id. It must be set before PreencherGrade, which asks
    // for it through Id().
    d_->id = declaracao;
    // Leaving the ficha always saves its side.
    SetModificado(true);
    PreencherGrade();
}

// Reads the amount from the collection and not from the grid, which is what lets a rejected text
// be replaced. A missing collection or month gives a formatted zero. The column must be 1 to 7.
QString TfmRendPF::TextoGuardado(int linha, int coluna) const
{
    const ColecaoRendimentosPF* meses = FachadaExigida(*this).RecuperarRendimentosPF(Id(), d_->dependentes);
    const RendimentoPFExterior* registro = meses ? meses->ObterPorMes(linha) : nullptr;
    const GetterRendPF obter = ColunaValor(coluna).obter;
    return Formatador::FormatarValor(registro ? (registro->*obter)() : 0.0);
}

// Rewrites every cell from the facade's collection, so text typed but not yet stored is lost. It
// needs the id and ends in AtualizarTotais, which also lays the ficha out for the new widths.
void TfmRendPF::PreencherGrade()
{
    QTableWidget* grade = d_->grade;
    grade->setRowHeight(0, 2 * kAlturaLinhaRendPF - 8);
    EscreverCelula(0, 0, QStringLiteral("Mês"));
    for (int coluna = kPrimeiraColunaRendPF; coluna <= kUltimaColunaRendPF; ++coluna)
        EscreverCelula(0, coluna, ColunaValor(coluna).cabecalho);
    TGUITools::PreencherMeses(*grade, 0, kPrimeiroMesRendPF);
    EscreverCelula(kLinhaTotaisRendPF, 0, QStringLiteral("Total:"));
    // Fetched once for the 84 amounts, instead of calling TextoGuardado for each cell.
    const ColecaoRendimentosPF* meses = FachadaExigida(*this).RecuperarRendimentosPF(Id(), d_->dependentes);
    for (int mes = kPrimeiroMesRendPF; mes <= kUltimoMesRendPF; ++mes) {
        const RendimentoPFExterior* registro = meses ? meses->ObterPorMes(mes) : nullptr;
        for (int coluna = kPrimeiraColunaRendPF; coluna <= kUltimaColunaRendPF; ++coluna) {
            const GetterRendPF obter = ColunaValor(coluna).obter;
            EscreverCelula(mes, coluna, Formatador::FormatarValor(registro ? (registro->*obter)() : 0.0));
        }
    }
    AtualizarTotais();
}

// The note on top (as tall as its text), the dependants' button under it, then the header
// panels and the grid, whose columns are as wide as the largest amount or header word they
// show: an amount is never cut.
void TfmRendPF::Dispor()
{
    QTableWidget* grade = d_->grade;
    QFont fonteNegrito = grade->font();
    fonteNegrito.setBold(true);
    const QFontMetrics normal(grade->font());
    const QFontMetrics negrito(fonteNegrito);
    int larguraGrade = 2 * grade->frameWidth();
    for (int coluna = 0; coluna < kColunas; ++coluna) {
        // Each pass starts again from the minimum width, so a column widened by a long amount
        // shrinks back when that amount is shortened.
        int largura = coluna == 0 ? kLarguraMes : kLarguraValorRendPF;
        for (int linha = 0; linha < kLinhasRendPF; ++linha) {
            const QString texto = TextoCelula(linha, coluna);
            if (linha == 0) {
                // A header wraps onto its second line by words.
                for (const QString& palavra : texto.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                    largura = std::max(largura, negrito.horizontalAdvance(palavra) + kFolgaCelula);
            } else {
                const bool emNegrito = coluna == 0 && linha == kLinhaTotaisRendPF;
                largura =
                    std::max(largura, (emNegrito ? negrito : normal).horizontalAdvance(texto) + kFolgaCelula);
            }
        }
        if (grade->columnWidth(coluna) != largura)
            grade->setColumnWidth(coluna, largura);
        larguraGrade += largura;
    }
    // The note keeps at least 590 pixels even over a narrower grid. Its height depends on this
    // width, and everything below starts from its bottom edge.
    const int larguraNota = std::max(larguraGrade, 590);
    d_->nota->setGeometry(kMargem, 4, larguraNota, d_->nota->heightForWidth(larguraNota));
    int topo = d_->nota->geometry().bottom() + 8;
    if (d_->btCpfDependente) {
        const QSize botao = d_->btCpfDependente->sizeHint();
        d_->btCpfDependente->setGeometry(kMargem + larguraGrade - botao.width(), topo, botao.width(),
                                         botao.height());
        topo += botao.height() + 6;
    }
    // The 24 pixels left above the grid hold the header panels, which are 22 tall.
    grade->setGeometry(kMargem, topo + 24, larguraGrade, grade->height());
    // Comes after the widths and the grid's position are set, because the panels are computed from
    // both.
    PosicionarPaineis();
    if (d_->editor->isVisible())
        d_->editor->setGeometry(grade->visualRect(grade->currentIndex()).adjusted(1, 1, -1, -1));
    setMinimumSize(std::max(grade->geometry().right(), d_->nota->geometry().right()) + 12,
                   grade->geometry().bottom() + 8);
}

// The panels act as group headers over the columns: one over the months, one over columns 1 and 2,
// one over the deductions in 3 to 6 and one over column 7. A column added or moved needs its span
// changed here.
void TfmRendPF::PosicionarPaineis()
{
    const QTableWidget* grade = d_->grade;
    const int topo = grade->y() - 24;
    auto x = [grade](int coluna) { return grade->x() + grade->columnViewportPosition(coluna); };
    auto direita = [&](int coluna) { return x(coluna) + grade->columnWidth(coluna); };
    d_->panMes->setGeometry(x(0) + 2, topo, grade->columnWidth(0) + 3, 22);
    d_->panRendimentos->setGeometry(x(1) + 2, topo, direita(2) - x(1) + 2, 22);
    d_->panDeducoes->setGeometry(x(3) + 2, topo, direita(6) - x(3) + 2, 22);
    d_->panCarneLeao->setGeometry(x(7) + 3, topo, grade->columnWidth(7) + 2, 22);
}

// The grid is filled and January's first cell made current before the import is offered, so the
// ficha is already complete behind the offer. The offer is made only when the taxpayer's side has
// no income stored, and PedirReabertura is asked only after an import that was undone; if it
// answers false, the load goes on.
void TfmRendPF::Carregar(IdDeclaracao& declaracao)
{
    SetControleFoco(d_->editor);
    PrepararCarga(declaracao);
    IrParaCelula(kPrimeiroMesRendPF, kPrimeiraColunaRendPF);
    // An import undone leaves the window to open the declaration again.
    if (!FachadaExigida(*this).ExisteRendimentosPF(Id(), false) &&
        OferecerImportacao(Id()) == ResultadoImportacao::Desfeita && PedirReabertura())
        return;
    // The import may have filled the months.
    PreencherGrade();
    PosicionarEditor();
}

// The monthly-tax import is offered; its introduction shows only while the opening notices
// are on.
ResultadoImportacao TfmRendPF::OferecerImportacao(IdDeclaracao& declaracao)
{
    OpcoesImportacao opcoes;
    opcoes.forcar = false;
    // The leading :: calls the free function; the bare name would find this member, which takes
    // only the declaration.
    return ::OferecerImportacao(TipoImportacao::CarneLeao, declaracao, opcoes);
}

// Moves without SGRendimentosSelectCell, so the cell left is neither checked nor stored.
// linhaAtual is not touched either: the caller must have set it to the same row.
void TfmRendPF::IrParaCelula(int linha, int coluna)
{
    {
        const QScopedValueRollback<bool> movendo(d_->movendo, true);
        d_->grade->setCurrentCell(linha, coluna);
    }
    PosicionarEditor();
}

void TfmRendPF::CarregarPendencia(IdDeclaracao& declaracao, const Pendencia& pendencia)
{
    PrepararCarga(declaracao);
    // The item is taken as a month and forced into range: 0 opens January and 13 opens December.
    const int mes = std::clamp(pendencia.GetItem(), kPrimeiroMesRendPF, kUltimoMesRendPF);
    for (int coluna = kPrimeiraColunaRendPF; coluna <= kUltimaColunaRendPF; ++coluna) {
        if (ColunaValor(coluna).pendencia == pendencia.GetCampo()) {
            // IrParaCelula does not set this. With January still in it, an amount typed in another
            // month would be saved from January's row, and so not stored.
            d_->linhaAtual = mes;
            SetControleFoco(d_->editor);
            IrParaCelula(mes, coluna);
            return;
        }
    }
    // Reached when the caption matches none of the seven columns; the grid is filled by then, but
    // no cell has been chosen.
    CampoPendenteNaoTratado();
}

// ---------------------------------------------------------------------------------------------
// Cells

QString TfmRendPF::TextoCelula(int linha, int coluna) const
{
    const QTableWidgetItem* celula = d_->grade->item(linha, coluna);
    return celula ? celula->text() : QString();
}

// The one way text gets into a cell: it creates the item on first use and keeps the editor equal
// to the current cell.
void TfmRendPF::EscreverCelula(int linha, int coluna, const QString& texto)
{
    QTableWidgetItem* celula = d_->grade->item(linha, coluna);
    if (!celula) {
        celula = new QTableWidgetItem;
        d_->grade->setItem(linha, coluna, celula);
    }
    celula->setText(texto);
    // The editor is written only when its text differs. While the user types they are already
    // equal, and a setText would throw the caret to the end of the text.
    if (linha == d_->grade->currentRow() && coluna == d_->grade->currentColumn() &&
        d_->editor->text() != texto)
        d_->editor->setText(texto);
}

void TfmRendPF::PosicionarEditor()
{
    const int linha = d_->grade->currentRow();
    const int coluna = d_->grade->currentColumn();
    // Also covers a grid with no current cell, whose row and column are -1.
    if (!EhCelulaDeMes(linha, coluna)) {
        d_->editor->hide();
        return;
    }
    // The cell's item must exist by now; PreencherGrade creates one for each month's cell.
    d_->editor->setGeometry(d_->grade->visualItemRect(d_->grade->item(linha, coluna)).adjusted(1, 1, -1, -1));
    d_->editor->setText(TextoCelula(linha, coluna));
    d_->editor->Entrar();
    d_->editor->show();
    // Repaints so that the delegate marks the month now in linhaAtual.
    d_->grade->viewport()->update();
}

// The totals come from the facade and are not summed from the cells, so a changed amount counts
// only after Gravar has put it in the collection.
void TfmRendPF::AtualizarTotais()
{
    if (!d_->id)
        return;
    IFachadaVesk& fachada = FachadaExigida(*this);
    for (int coluna = kPrimeiraColunaRendPF; coluna <= kUltimaColunaRendPF; ++coluna)
        EscreverCelula(
            kLinhaTotaisRendPF, coluna,
            Formatador::FormatarValor((fachada.*ColunaValor(coluna).total)(*d_->id, d_->dependentes)));
    Dispor();
}

// Leaves the current cell: checks its text, stores it and answers whether the grid may move to the
// target. It does not move the grid itself; MoverPara does. The column comes first here, while
// MoverPara takes the row first.
bool TfmRendPF::SGRendimentosSelectCell(int coluna, int linha)
{
    bool podeMover = true;
    const int linhaAtual = d_->grade->currentRow();
    const int colunaAtual = d_->grade->currentColumn();
    if (d_->id && EhCelulaDeMes(linhaAtual, colunaAtual)) {
        if (TextoCelula(linhaAtual, colunaAtual).trimmed().isEmpty())
            EscreverCelula(linhaAtual, colunaAtual, kZeroRendPF);
        // A text that is no amount ("1.234.5") is told; the cell shows again what the month holds.
        if (!TextoValor::Simples(TextoCelula(linhaAtual, colunaAtual))) {
            TMsgFicha::Erro(TextoValor::kValorInvalido);
            EscreverCelula(linhaAtual, colunaAtual, TextoGuardado(linhaAtual, colunaAtual));
        }
        // By now an empty text has become zero and one that is no amount has been replaced by the
        // stored value.
        const double valor = ValorDoTexto(TextoCelula(linhaAtual, colunaAtual));
        if (colunaAtual == kColunaDependentes) {
            try {
                RendimentoPFExterior::ValidarDeducaoDependentes(valor);
            } catch (const EErroVesk& e) {
                // Refused, but stored: the pendency list keeps telling it.
                podeMover = false;
                TMsgFicha::Atencao(e.Mensagem());
                d_->editor->setFocus(Qt::OtherFocusReason);
            }
        }
        EscreverCelula(linhaAtual, colunaAtual, Formatador::FormatarValor(valor));
        // Must run while linhaAtual is still the row being left, since that is the month Gravar
        // copies; the new row is taken only further down.
        Gravar();
    }
    // A target outside the months is refused, but only here, after the cell being left has been
    // stored.
    if (!EhCelulaDeMes(linha, coluna))
        podeMover = false;
    else if (podeMover)
        d_->linhaAtual = linha;
    AtualizarTotais();
    AtualizarPendenciasDaJanela();
    return podeMover;
}

bool TfmRendPF::MoverPara(int linha, int coluna)
{
    if (!SGRendimentosSelectCell(coluna, linha)) {
        // After a refusal the grid's current cell has not changed, so this puts the editor back
        // over the amount that caused it.
        PosicionarEditor();
        return false;
    }
    {
        // Without the flag the signal handler would undo this move and call MoverPara again.
        const QScopedValueRollback<bool> movendo(d_->movendo, true);
        d_->grade->setCurrentCell(linha, coluna);
    }
    PosicionarEditor();
    return true;
}

// Only the month of the current row is copied from the grid; the whole side is saved.
void TfmRendPF::Gravar()
{
    if (!d_->id)
        return;
    IFachadaVesk& fachada = FachadaExigida(*this);
    ColecaoRendimentosPF* meses = fachada.RecuperarRendimentosPF(*d_->id, d_->dependentes);
    // The record is changed in place, inside the collection the facade then saves. If there is
    // none for the month, the copy is skipped and the save still runs.
    RendimentoPFExterior* registro = meses ? meses->ObterPorMes(d_->linhaAtual) : nullptr;
    if (registro) {
        registro->SetMes(d_->linhaAtual);
        for (int coluna = kPrimeiraColunaRendPF; coluna <= kUltimaColunaRendPF; ++coluna) {
            const SetterRendPF guardar = ColunaValor(coluna).guardar;
            (registro->*guardar)(ValorDoTexto(TextoCelula(d_->linhaAtual, coluna)));
        }
    }
    fachada.SalvarRendimentosPF(*d_->id, d_->dependentes);
}

// ---------------------------------------------------------------------------------------------
// Keys

void TfmRendPF::TeclaNoEditor(QKeyEvent* tecla, bool& consumida)
{
    const int linha = d_->grade->currentRow();
    const int coluna = d_->grade->currentColumn();
    const bool comControle = tecla->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
    // `consumida` is the answer to the editor: true means the key ends here, false lets the line
    // edit handle it. The navigation keys are the usual case, so it starts as true.
    consumida = true;
    switch (tecla->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        EnterNoEditor();
        return;
    case Qt::Key_Tab: {
        // The answer carries a cell in a QRect, with the column in left and the row in top, hence
        // the swapped order in the call to MoverPara.
        const QRect proxima = TClasseStr::CelulaADireita(coluna, linha, kUltimaColunaRendPF, kUltimoMesRendPF,
                                                         kPrimeiraColunaRendPF, kPrimeiroMesRendPF);
        MoverPara(proxima.top(), proxima.left());
        return;
    }
    case Qt::Key_Backtab: {
        const QRect anterior = TClasseStr::CelulaAEsquerda(
            coluna, linha, kUltimaColunaRendPF, kUltimoMesRendPF, kPrimeiraColunaRendPF, kPrimeiroMesRendPF);
        MoverPara(anterior.top(), anterior.left());
        return;
    }
    case Qt::Key_Up:
        if (!comControle && linha > kPrimeiroMesRendPF)
            MoverPara(linha - 1, coluna);
        // With Control or Alt the arrow is handed on. Without them it is consumed even on
        // January's row, where there is nowhere to go up to.
        consumida = !comControle;
        return;
    case Qt::Key_Down:
        if (!comControle && linha < kUltimoMesRendPF)
            MoverPara(linha + 1, coluna);
        consumida = !comControle;
        return;
    default:
        break;
    }
    // Editing keys, shortcuts and keys without text go to the line edit as they are.
    consumida = false;
    if (comControle || tecla->text().isEmpty() || tecla->key() == Qt::Key_Backspace ||
        tecla->key() == Qt::Key_Delete || tecla->key() == Qt::Key_Left || tecla->key() == Qt::Key_Right)
        return;
    // Digits, points and the comma go in while the cell's text stays one that typing on can make
    // an amount; one that would not is refused aloud, for the digits typed after it would make
    // another amount. Nothing else is an amount.
    consumida = true;
    if (!TextoValor::EhCaractereDeValor(tecla->text().at(0)))
        return;
    // The cells hold money amounts without a sign.
    if (!TextoValor::CabeNaCelula(TextoValor::ComTecla(*d_->editor, tecla->text().left(1)), {})) {
        TMsgFicha::Erro(TextoValor::kValorInvalido);
        return;
    }
    consumida = false;
}

// Enter stores the cell and goes on to the next one, from December's last back to January's
// first.
void TfmRendPF::EnterNoEditor()
{
    const int linha = d_->grade->currentRow();
    const int coluna = d_->grade->currentColumn();
    // Passing the current cell as the target stores it without moving. A refusal must stop here:
    // MoverPara would check the same amount again and show its message a second time.
    if (!SGRendimentosSelectCell(coluna, linha)) {
        PosicionarEditor();
        return;
    }
    const QRect proxima = TClasseStr::CelulaADireita(coluna, linha, kUltimaColunaRendPF, kUltimoMesRendPF,
                                                     kPrimeiraColunaRendPF, kPrimeiroMesRendPF);
    MoverPara(proxima.top(), proxima.left());
}

// ---------------------------------------------------------------------------------------------
// Commands of the main window

void TfmRendPF::ExcluirLinha()
{
    if (!TMsgFicha::Confirmar(QStringLiteral("Confirma a exclusão da linha?")))
        return;
    // The twelve months are fixed, so excluding a line means zeroing its seven amounts; the row
    // stays. EscreverCelula carries the zero to the editor too.
    for (int coluna = kPrimeiraColunaRendPF; coluna <= kUltimaColunaRendPF; ++coluna)
        EscreverCelula(d_->linhaAtual, coluna, kZeroRendPF);
    // Stored before the totals are asked for, because the facade computes them from what is
    // stored.
    Gravar();
    AtualizarTotais();
    PosicionarEditor();
}

void TfmRendPF::IrParaFim()
{
    // Goes through MoverPara like a key does, so a refused amount in the cell being left keeps the
    // grid where it is.
    MoverPara(kUltimoMesRendPF, kUltimaColunaRendPF);
}

void TfmRendPF::IrParaPrimeiraLinha()
{
    // Keeps the current column, but turns -1 (no current cell) or 0 (the month names) into column
    // 1.
    MoverPara(kPrimeiroMesRendPF, std::max(d_->grade->currentColumn(), kPrimeiraColunaRendPF));
}

void TfmRendPF::IrParaUltimaLinha()
{
    MoverPara(kUltimoMesRendPF, std::max(d_->grade->currentColumn(), kPrimeiraColunaRendPF));
}

// ---------------------------------------------------------------------------------------------

TfmRendPFDependente::TfmRendPFDependente() : TfmRendPF(true)
{
    // The base constructor has already created the button, because it was given true. It is found
    // by its object name, so the name must stay the same in both places.
    QObject::connect(findChild<QPushButton*>(QStringLiteral("btCpfDependente")), &QPushButton::clicked, this,
                     [this] { btCpfDependenteClick(); });
}

// Unlike the base version, it offers no import: it goes straight to January's first cell and shows
// the notice only when the opening messages are turned on.
void TfmRendPFDependente::Carregar(IdDeclaracao& declaracao)
{
    SetControleFoco(Editor());
    PrepararCarga(declaracao);
    IrParaCelula(1, 1);
    if (TIni::Create()->GetMostraTelasMensagens())
        TMsgFicha::Informacao(kAviso);
}

void TfmRendPFDependente::btCpfDependenteClick()
{
    ColecaoRendimentosPF* meses = FachadaExigida(*this).RecuperarRendimentosPF(Id(), true);
    if (!meses)
        return;
    const QStringList cpfs = TfmRendPFCpfDependentes::Executar(meses->GetCPFDependentes(), this);
    // Fetched again: the dialog's own event loop ran in between.
    if (ColecaoRendimentosPF* atuais = FachadaExigida(*this).RecuperarRendimentosPF(Id(), true))
        atuais->GetCPFDependentes() = cpfs;
    // The new list is only placed in the collection here. The ficha is marked as modified so that
    // leaving it saves the side.
    SetModificado(true);
}
