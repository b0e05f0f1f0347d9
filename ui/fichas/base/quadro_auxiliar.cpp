/*
 * Shows a modal table of named amounts for one line of a ficha and hands back their total and a
 * joined description. Executar loads the rows, runs the dialog and changes nothing for its caller
 * unless the user accepts. Adding, editing and deleting go through the facade and are saved at
 * once, so cancelling the table undoes none of them and only withholds the total. Rows are tied to
 * their entries by the key in a hidden column, and linhaSelecionada_ tells the handlers which row
 * they act on. A smaller dialog asks for one entry's name and amount.
 */
#include "ui/fichas/base/quadro_auxiliar.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "model/classe_str.h"
#include "model/excecoes.h"
#include "model/formatador.h"
#include "model/id_declaracao.h"
#include "model/msg_erro.h"
#include "model/rend_discriminado.h"
#include "persistence/fabrica_vesk.h"
#include "persistence/i_fachada_vesk.h"
#include "ui/comum/declaracao_aberta.h"
#include "ui/comum/desvio_teclado.h"
#include "ui/fichas/base/mensagens_ficha.h"
#include "ui/widgets/edit_valor.h"

namespace
{

constexpr int kContextoAjudaQuadro = 3003;
constexpr int kAlturaLinha = 22;
constexpr int kTamanhoDescricao = 60;
constexpr int kColunaChave = 0;
constexpr int kColunaNome = 1;
constexpr int kColunaValor = 2;

QString TextoDaCelula(const QTableWidget& grade, int linha, int coluna)
{
    // A row just made by setRowCount has no items yet, so a missing item reads as empty text, the
    // same as a blanked cell.
    const QTableWidgetItem* item = grade.item(linha, coluna);
    return item ? item->text() : QString();
}

void EscreverCelula(QTableWidget& grade, int linha, int coluna, const QString& texto)
{
    // setItem gives the item to the table, which deletes the one it replaces, so a row can be
    // written again freely.
    auto* item = new QTableWidgetItem(texto);
    // Without ItemIsEditable a cell can be selected but not typed into; changes come through the
    // editing dialog.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    if (coluna == kColunaValor)
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grade.setItem(linha, coluna, item);
}

// The text a key typed into the table writes: a letter, a digit or a sign, with no command key held.
// Space, Enter, Tab and the arrows keep their work in the table.
QString TextoDigitado(const QKeyEvent& tecla)
{
    if (tecla.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return {};
    const QString texto = tecla.text();
    // all_of is true for an empty text, which an arrow key gives, so the next line also asks that
    // something remains after trimming.
    const bool imprimivel = std::all_of(texto.cbegin(), texto.cend(), [](QChar c) { return c.isPrint(); });
    return imprimivel && !texto.trimmed().isEmpty() ? texto : QString();
}

// An amount shown in the table, read back to whole cents.
qint64 CentavosDoTexto(const QString& texto)
{
    // The total's label ends in a space, so the text is trimmed before the conversion, which takes
    // the comma as the decimal mark.
    const QString numero = TClasseStr::RetirarPontuacao(texto).trimmed();
    // Rounded, not truncated: 0.29 * 100.0 is slightly under 29 in a double, and truncation would
    // turn it into 28 cents.
    return std::llround(TClasseStr::ConverterTextoEmValor(numero, QLatin1Char(',')) * 100.0);
}

} // namespace

// ---------------------------------------------------------------------------------------------

double QuadroAuxiliar::Executar(IdDeclaracao& id, const QString& tipo, QString& descricao, double valorAtual,
                                QWidget* dono)
{
    // The parent is the top-level window around `dono`, not the control itself; with no `dono` the
    // table has no parent.
    TfmAuxiliarRendimentosTribExclusiva dialogo(id, tipo, dono ? dono->window() : nullptr);
    // Loaded before exec, because the constructor leaves only a blank row and a total of 0,00,
    // which the user could otherwise transport.
    dialogo.CarregarItens();
    // The keys typed on after the click that opened the table go to it until it holds the keyboard.
    const TDesvioTeclado desvio(dialogo);
    // `desvio` refers to the dialog and is declared after it, so it is destroyed first, on this
    // return as on the last one.
    if (dialogo.exec() != QDialog::Accepted)
        return valorAtual;
    descricao = dialogo.Descricao();
    return dialogo.ValorTransportado(valorAtual);
}

TfmAuxiliarRendimentosTribExclusiva::TfmAuxiliarRendimentosTribExclusiva(IdDeclaracao& id,
                                                                         const QString& tipo, QWidget* dono)
    : QDialog(dono), id_(id), tipo_(tipo)
{
    setObjectName(QStringLiteral("fmAuxiliarRendimentosTribExclusiva"));
    setWindowTitle(QStringLiteral("Quadro auxiliar para transporte de valor"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    auto* layout = new QVBoxLayout(this);

    auto* labelTitulo = new QLabel(
        QStringLiteral(
            "O uso deste quadro é opcional. Objetiva facilitar o preenchimento para quem tem mais "
            "de um dado para a linha da ficha. Ao gravar cópia de segurança, os dados desse quadro "
            "não são aproveitados, mas o total permanece na respectiva linha da ficha."),
        this);
    labelTitulo->setObjectName(QStringLiteral("labelTitulo"));
    labelTitulo->setWordWrap(true);
    layout->addWidget(labelTitulo);

    auto* cabecalho = new QHBoxLayout;
    cabecalho->setSpacing(0);
    auto* panEspecificacao = new QLabel(QStringLiteral("Especificação"), this);
    panEspecificacao->setObjectName(QStringLiteral("PanEspecificacao"));
    auto* panValor = new QLabel(QStringLiteral("Valor"), this);
    panValor->setObjectName(QStringLiteral("PanValor"));
    for (QLabel* painel : {panEspecificacao, panValor}) {
        painel->setFrameStyle(QFrame::Panel | QFrame::Raised);
        painel->setAlignment(Qt::AlignCenter);
    }
    // The widths are fixed before the table is built, because its columns are computed from them:
    // 304 gives a name column of 300 pixels and 110 an amount column of 107.
    panEspecificacao->setFixedWidth(304);
    panValor->setFixedWidth(110);
    cabecalho->addWidget(panEspecificacao);
    cabecalho->addWidget(panValor);
    cabecalho->addStretch();
    layout->addLayout(cabecalho);

    gridEspecificacao_ = new QTableWidget(1, 3, this);
    gridEspecificacao_->setObjectName(QStringLiteral("gridEspecificacao"));
    // The two labels above the table serve as its headings, so its own headers are hidden.
    gridEspecificacao_->horizontalHeader()->hide();
    gridEspecificacao_->verticalHeader()->hide();
    gridEspecificacao_->verticalHeader()->setDefaultSectionSize(kAlturaLinha);
    gridEspecificacao_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridEspecificacao_->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridEspecificacao_->setSelectionMode(QAbstractItemView::SingleSelection);
    // The scroll bar shows even with few rows: its width is counted in the table's fixed width, so
    // the columns keep their place under the headings as rows are added.
    gridEspecificacao_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    gridEspecificacao_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    gridEspecificacao_->setColumnHidden(kColunaChave, true);
    gridEspecificacao_->setColumnWidth(kColunaNome, panEspecificacao->width() - 4);
    gridEspecificacao_->setColumnWidth(kColunaValor, panValor->width() - 3);
    gridEspecificacao_->setFixedWidth(panEspecificacao->width() + panValor->width() +
                                      gridEspecificacao_->verticalScrollBar()->sizeHint().width() + 4);
    // Room for eight rows of 22 pixels, 176 in all; further rows are reached by scrolling or by
    // making the dialog taller.
    gridEspecificacao_->setMinimumHeight(8 * kAlturaLinha);
    QObject::connect(gridEspecificacao_, &QTableWidget::currentCellChanged, this,
                     [this](int linha, int, int, int) {
                         // Qt reports row -1 when no cell is current; the row selected last then
                         // stays the one the buttons act on.
                         if (linha < 0)
                             return;
                         linhaSelecionada_ = linha;
                         // Editing and deleting need an entry, so the blank row of an empty table
                         // turns both buttons off.
                         HabilitarEdicao(EntradaDaLinha(linha) != nullptr);
                     });
    // The filter sees the table's keys before the table does, which lets eventFilter turn a typed
    // letter into a new entry.
    gridEspecificacao_->installEventFilter(this);
    layout->addWidget(gridEspecificacao_);

    auto* totais = new QHBoxLayout;
    auto* panel1 = new QLabel(QStringLiteral("Totais: "), this);
    panel1->setObjectName(QStringLiteral("Panel1"));
    panel1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    panel1->setFixedWidth(panEspecificacao->width());
    panTotal_ = new QLabel(QStringLiteral("0,00 "), this);
    panTotal_->setObjectName(QStringLiteral("PanTotal"));
    panTotal_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    panTotal_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panTotal_->setFixedWidth(panValor->width());
    totais->addWidget(panel1);
    totais->addWidget(panTotal_);
    totais->addStretch();
    layout->addLayout(totais);

    auto* label1 =
        new QLabel(QStringLiteral("Ao clicar no botão \"Transportar\" o programa levará o valor indicado "
                                  "na linha \"Totais\", substituindo eventual valor já informado na "
                                  "ficha."),
                   this);
    label1->setObjectName(QStringLiteral("Label1"));
    label1->setWordWrap(true);
    layout->addWidget(label1);

    auto* botoes = new QHBoxLayout;
    auto novoBotao = [this, botoes](const char* nome, const QString& legenda) {
        auto* botao = new QPushButton(legenda, this);
        botao->setObjectName(QString::fromLatin1(nome));
        // Push buttons in a QDialog are auto-default unless told otherwise; with that off, Enter
        // pressed in the table does not press one of them and close the dialog.
        botao->setAutoDefault(false);
        botoes->addWidget(botao);
        return botao;
    };
    btAdicionar_ = novoBotao("btAdicionar", QStringLiteral("A&dicionar"));
    btExcluir_ = novoBotao("btExcluir", QStringLiteral("E&xcluir"));
    btEditar_ = novoBotao("btEditar", QStringLiteral("&Editar"));
    bOk_ = novoBotao("bOk", QStringLiteral("&Transportar"));
    auto* cancelar = novoBotao("BitBtn3", QStringLiteral("&Cancelar"));
    auto* ajuda = novoBotao("bbAjuda", QStringLiteral("&Ajuda"));
    ajuda->setProperty("helpContext", kContextoAjudaQuadro);
    ajuda->hide();
    layout->addLayout(botoes);
    // Both stay off until CarregarItens knows whether there is an entry to act on.
    HabilitarEdicao(false);

    QObject::connect(btAdicionar_, &QPushButton::clicked, this, [this] { btAdicionarClick(); });
    QObject::connect(btEditar_, &QPushButton::clicked, this, [this] { btEditarClick(); });
    QObject::connect(btExcluir_, &QPushButton::clicked, this, [this] { btExcluirClick(); });
    QObject::connect(bOk_, &QPushButton::clicked, this, &QDialog::accept);
    QObject::connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
}

TfmAuxiliarRendimentosTribExclusiva::~TfmAuxiliarRendimentosTribExclusiva() = default;

// Asks the factory again at each call and throws EErroVesk when it gives no facade, so the callers
// use the result without a null test.
IFachadaVesk& TfmAuxiliarRendimentosTribExclusiva::Fachada() const
{
    const auto fachada = FabricaVesk::ObterFachada();
    if (!fachada)
        throw EErroVesk(QStringLiteral("Nenhuma declaração pode ser aberta neste momento"));
    return *fachada;
}

void TfmAuxiliarRendimentosTribExclusiva::HabilitarEdicao(bool habilitar)
{
    btEditar_->setEnabled(habilitar);
    btExcluir_->setEnabled(habilitar);
}

// Keeps one blank row below the filled ones while loading and drops it at the end. With two
// entries the row count goes 1, 2, 3 and is cut back to 2; with none it stays 1, and that blank
// row is what Adicionar fills first.
void TfmAuxiliarRendimentosTribExclusiva::CarregarItens()
{
    const auto entradas = Fachada().RecuperarRendEspecificacoes(id_, tipo_);
    gridEspecificacao_->clearContents();
    gridEspecificacao_->setRowCount(1);
    // No list from the facade counts as an empty one.
    const int quantidade = entradas ? entradas->Quantidade() : 0;
    for (int i = 0; i < quantidade; ++i) {
        const int linha = gridEspecificacao_->rowCount() - 1;
        EscreverLinha(linha, *entradas->Obter(i));
        gridEspecificacao_->setRowCount(linha + 2);
    }
    if (gridEspecificacao_->rowCount() > 1)
        gridEspecificacao_->setRowCount(gridEspecificacao_->rowCount() - 1);
    gridEspecificacao_->setCurrentCell(0, kColunaNome);
    // Set by hand, because currentCellChanged does not fire when that cell was already the current
    // one.
    linhaSelecionada_ = 0;
    HabilitarEdicao(quantidade > 0);
    AtualizarTotal();
}

void TfmAuxiliarRendimentosTribExclusiva::EscreverLinha(int linha, const RendEspecificacao& entrada)
{
    EscreverCelula(*gridEspecificacao_, linha, kColunaChave, QString::number(entrada.GetChave()));
    EscreverCelula(*gridEspecificacao_, linha, kColunaNome, entrada.GetNome());
    EscreverCelula(*gridEspecificacao_, linha, kColunaValor, Formatador::FormatarValor(entrada.GetValor()));
}

// Counts keys and not rows, since an empty table still has one row.
int TfmAuxiliarRendimentosTribExclusiva::LinhasComEntrada() const
{
    int linhas = 0;
    for (int linha = 0; linha < gridEspecificacao_->rowCount(); ++linha)
        if (!TextoDaCelula(*gridEspecificacao_, linha, kColunaChave).isEmpty())
            ++linhas;
    return linhas;
}

// Null for a row without an entry (the empty row of an empty table).
RendEspecificacao* TfmAuxiliarRendimentosTribExclusiva::EntradaDaLinha(int linha) const
{
    const QString chave = TextoDaCelula(*gridEspecificacao_, linha, kColunaChave);
    if (chave.isEmpty())
        return nullptr;
    // The entry is looked up again at each call and is not freed here; the callers test the answer
    // for null.
    return Fachada().LocalizarRendEspecificacao(id_, tipo_, chave.toInt());
}

// Summed in whole cents, as the amounts are shown.
void TfmAuxiliarRendimentosTribExclusiva::AtualizarTotal()
{
    // The sum is exact in integers: 0,10 and 0,20 add up to 30 cents, where the doubles 0.1 and
    // 0.2 give slightly more than 0.3.
    qint64 centavos = 0;
    for (int linha = 0; linha < gridEspecificacao_->rowCount(); ++linha) {
        const QString texto = TextoDaCelula(*gridEspecificacao_, linha, kColunaValor);
        if (!texto.trimmed().isEmpty())
            centavos += CentavosDoTexto(texto);
    }
    panTotal_->setText(Formatador::FormatarValor(static_cast<double>(centavos) / 100.0) + QLatin1Char(' '));
}

// Reads the amount back from the label, so it knows only what the last AtualizarTotal wrote: a
// change of the rows must be followed by that call. A label of "12,50 " gives 1250 cents and then
// 12.5.
double TfmAuxiliarRendimentosTribExclusiva::Total() const
{
    return static_cast<double>(CentavosDoTexto(panTotal_->text())) / 100.0;
}

// Joins the names in row order, skipping blank ones and keeping repeated ones: "Juros" and
// "Aluguel" give "Juros, Aluguel". The result is cut at 60 characters, even in the middle of a
// name.
QString TfmAuxiliarRendimentosTribExclusiva::Descricao() const
{
    QStringList nomes;
    for (int linha = 0; linha < gridEspecificacao_->rowCount(); ++linha) {
        const QString nome = TextoDaCelula(*gridEspecificacao_, linha, kColunaNome);
        if (!nome.isEmpty())
            nomes << nome;
    }
    return nomes.join(QStringLiteral(", ")).left(kTamanhoDescricao);
}

// Asks before a zero total replaces a positive amount. With 500 in the ficha and a total of 0, Yes
// returns 0 and any other answer returns 500; with 0 in the ficha, or a total above 0, the total
// goes through without a question.
double TfmAuxiliarRendimentosTribExclusiva::ValorTransportado(double valorAtual) const
{
    const double total = Total();
    if (valorAtual > 0 && total == 0)
        return TMsgErro::Confirmar(QStringLiteral("Deseja que seja transportado valor ZERO?")) ==
                       TResultadoModal::Sim
                   ? 0.0
                   : valorAtual;
    return total;
}

// The table opens holding the keyboard on its empty row, which no key writes into: what the user
// types there starts the new entry "Adicionar" opens, instead of being lost without a sign.
bool TfmAuxiliarRendimentosTribExclusiva::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == gridEspecificacao_ && evento->type() == QEvent::KeyPress) {
        if (const QString digitado = TextoDigitado(*static_cast<QKeyEvent*>(evento)); !digitado.isEmpty()) {
            Adicionar(digitado);
            // The key stops here; passed on, it would also start the table's own search by typed
            // letters and could move the selection.
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

// The grid holds the keyboard from the moment the table shows: the keys typed on before the window
// manager hands the table the keyboard (Executar) reach it as those typed after.
void TfmAuxiliarRendimentosTribExclusiva::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    gridEspecificacao_->setFocus(Qt::OtherFocusReason);
}

// With no typed text the dialog opens with a blank name and no redirected keyboard.
void TfmAuxiliarRendimentosTribExclusiva::btAdicionarClick()
{
    Adicionar(QString());
}

void TfmAuxiliarRendimentosTribExclusiva::Adicionar(const QString& digitado)
{
    // The table stops at its limit: no entry is ever written over another one.
    if (LinhasComEntrada() >= QuadroAuxiliar::MaximoEntradas) {
        TMsgErro::MostrarInformacao(QStringLiteral("O quadro auxiliar comporta no máximo %d linhas."),
                                    {QuadroAuxiliar::MaximoEntradas});
        // Leaving before NumerarNovo means a full table uses up no order number.
        return;
    }
    // A table with no order number left asks for no entry.
    const std::optional<int> chave = NumerarNovo(*Fachada().RecuperarRendEspecificacoes(id_, tipo_));
    // NumerarNovo has already told the user why, so nothing more is shown.
    if (!chave)
        return;
    // The number is taken before the dialog opens and becomes the new entry's key; null comes back
    // when the user cancels.
    std::unique_ptr<RendEspecificacao> entrada =
        TFmEditarEspecificacaoRendimentos::Incluir(*chave, this, digitado);
    if (entrada) {
        bOk_->setEnabled(true);
        HabilitarEdicao(true);
        // An entry without a name or an amount is dropped without a word.
        if (!entrada->GetNome().trimmed().isEmpty() && entrada->GetValor() > 0) {
            // Uses the blank row of an empty table, or else adds one at the end: with three filled
            // rows, `linha` goes from 2 to 3 and the row count becomes 4.
            int linha = gridEspecificacao_->rowCount() - 1;
            if (!TextoDaCelula(*gridEspecificacao_, linha, kColunaChave).isEmpty())
                gridEspecificacao_->setRowCount(++linha + 1);
            // The row is written while `entrada` still owns the entry; the include call below
            // moves it away.
            EscreverLinha(linha, *entrada);
            gridEspecificacao_->setCurrentCell(linha, kColunaNome);
            Fachada().IncluirRendEspecificacao(id_, std::move(entrada), tipo_);
            Fachada().SalvarRendEspecificacoes(id_, tipo_);
        }
        // If currentCellChanged fired above, it ran before the facade held the new entry, so the
        // buttons are decided again here.
        HabilitarEdicao(EntradaDaLinha(linhaSelecionada_) != nullptr);
    }
    AtualizarTotal();
}

// The dialog changes the entry in place, then the facade is told and saves. The row is written
// from the entry before the total is taken, because AtualizarTotal adds up the cells and not the
// entries.
void TfmAuxiliarRendimentosTribExclusiva::btEditarClick()
{
    RendEspecificacao* entrada = EntradaDaLinha(linhaSelecionada_);
    if (!entrada)
        return;
    TFmEditarEspecificacaoRendimentos::Editar(*entrada, this);
    Fachada().AtualizarRendEspecificacao(id_, entrada, tipo_);
    Fachada().SalvarRendEspecificacoes(id_, tipo_);
    EscreverLinha(linhaSelecionada_, *entrada);
    AtualizarTotal();
}

void TfmAuxiliarRendimentosTribExclusiva::btExcluirClick()
{
    // The entry is found first, since its key stands in the row about to go; the pointer is not
    // used again once the facade has excluded it.
    RendEspecificacao* entrada = EntradaDaLinha(linhaSelecionada_);
    if (!entrada)
        return;
    Fachada().ExcluirRendEspecificacao(id_, entrada, tipo_);
    Fachada().SalvarRendEspecificacoes(id_, tipo_);
    if (gridEspecificacao_->rowCount() > 1) {
        gridEspecificacao_->removeRow(linhaSelecionada_);
    } else {
        // The last row is blanked, not removed, so the table keeps a row for the next entry. Its
        // empty key makes EntradaDaLinha answer null and LinhasComEntrada skip it.
        for (int coluna = 0; coluna < gridEspecificacao_->columnCount(); ++coluna)
            EscreverCelula(*gridEspecificacao_, 0, coluna, QString());
    }
    // Removing a row can move the current cell while the old row numbers still stand, so the row
    // is read again afterwards. Of rows 0 to 2, deleting row 1 may first report row 2, which is
    // row 1 once the removal is done. No current cell, -1, becomes 0.
    linhaSelecionada_ = std::max(0, gridEspecificacao_->currentRow());
    HabilitarEdicao(EntradaDaLinha(linhaSelecionada_) != nullptr);
    AtualizarTotal();
}

// ---------------------------------------------------------------------------------------------

TFmEditarEspecificacaoRendimentos::TFmEditarEspecificacaoRendimentos(QWidget* dono) : QDialog(dono)
{
    setObjectName(QStringLiteral("FmEditarEspecificacaoRendimentos"));
    setWindowTitle(QStringLiteral("Rendimentos"));
    // These flags replace the dialog's usual ones and ask for a title bar without a close button,
    // which leaves Ok, Cancelar and the Esc key as ways out.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* layout = new QGridLayout(this);
    // Hidden and disabled, this field only carries the entry's key through the dialog: Incluir and
    // Editar fill it before exec and read it back after Ok.
    eCodigoDependenteAlimentando_ = new QLineEdit(this);
    eCodigoDependenteAlimentando_->setObjectName(QStringLiteral("eCodigoDependenteAlimentando"));
    eCodigoDependenteAlimentando_->hide();
    eCodigoDependenteAlimentando_->setEnabled(false);
    eNome_ = new QLineEdit(this);
    eNome_->setObjectName(QStringLiteral("eNome"));
    ceValorPago_ = new TEditValor(this);
    ceValorPago_->setObjectName(QStringLiteral("ceValorPago"));
    ceValorPago_->setMaxLength(14);
    auto* rotuloNome = new QLabel(QStringLiteral("Especificação"), this);
    rotuloNome->setBuddy(eNome_);
    auto* rotuloValor = new QLabel(QStringLiteral("Valor"), this);
    rotuloValor->setBuddy(ceValorPago_);
    layout->addWidget(rotuloNome, 0, 0);
    layout->addWidget(rotuloValor, 0, 1);
    layout->addWidget(eNome_, 1, 0);
    layout->addWidget(ceValorPago_, 1, 1);
    layout->setColumnStretch(0, 3);
    layout->setColumnStretch(1, 1);
    auto* btOk = new QPushButton(QStringLiteral("&Ok"), this);
    btOk->setObjectName(QStringLiteral("btOk"));
    // As the default button, Ok is what Enter presses while the name is being typed.
    btOk->setDefault(true);
    auto* btCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    btCancelar->setObjectName(QStringLiteral("btCancelar"));
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btOk);
    botoes->addWidget(btCancelar);
    layout->addLayout(botoes, 2, 0, 1, 2);
    QObject::connect(btOk, &QPushButton::clicked, this, &QDialog::accept);
    QObject::connect(btCancelar, &QPushButton::clicked, this, &QDialog::reject);
    resize(420, height());
}

void TFmEditarEspecificacaoRendimentos::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    // The name takes the keyboard whenever the dialog shows, whichever control held the focus
    // before.
    eNome_->setFocus(Qt::OtherFocusReason);
}

// What was typed into the table starts the description once the dialog shows, the cursor after it:
// put there before, it would be selected as the dialog gives the field the focus, and the next key
// would replace it. The keys typed after it come on behind it, also before the dialog holds the
// keyboard (Incluir).
void TFmEditarEspecificacaoRendimentos::setVisible(bool visivel)
{
    QDialog::setVisible(visivel);
    // The exchange empties digitado_ as it is used, so showing the dialog again would not insert
    // the text twice.
    if (visivel && !digitado_.isEmpty())
        eNome_->insert(std::exchange(digitado_, QString()));
}

// Builds the entry only after Ok and gives it to the caller, who decides whether it is worth
// keeping; a blank name or a zero amount is not refused here. `digitado` must be set before exec,
// which shows the dialog through setVisible, where the text reaches the name.
std::unique_ptr<RendEspecificacao> TFmEditarEspecificacaoRendimentos::Incluir(int chave, QWidget* dono,
                                                                              const QString& digitado)
{
    TFmEditarEspecificacaoRendimentos dialogo(dono);
    dialogo.eCodigoDependenteAlimentando_->setText(QString::number(chave));
    dialogo.digitado_ = digitado;
    // Opened by a key, the dialog takes the keys typed on into the table (or into the window under it)
    // until it holds the keyboard.
    std::optional<TDesvioTeclado> desvio;
    // Declared after the dialog, the redirection ends before the dialog is destroyed.
    if (!digitado.isEmpty())
        desvio.emplace(dialogo);
    if (dialogo.exec() != QDialog::Accepted)
        return nullptr;
    auto entrada = std::make_unique<RendEspecificacao>();
    entrada->SetChave(dialogo.eCodigoDependenteAlimentando_->text().toInt());
    entrada->SetNome(dialogo.eNome_->text());
    entrada->SetValor(dialogo.ceValorPago_->Valor());
    return entrada;
}

// Copies the entry into the fields and writes it back only after Ok, so a cancel leaves it
// untouched. The caller keeps ownership, and the entry must outlive the dialog.
void TFmEditarEspecificacaoRendimentos::Editar(RendEspecificacao& entrada, QWidget* dono)
{
    TFmEditarEspecificacaoRendimentos dialogo(dono);
    dialogo.eCodigoDependenteAlimentando_->setText(QString::number(entrada.GetChave()));
    dialogo.eNome_->setText(entrada.GetNome());
    dialogo.ceValorPago_->SetValor(entrada.GetValor());
    if (dialogo.exec() != QDialog::Accepted)
        return;
    // The key returns as it went in, since the user cannot reach its field; only the name and the
    // amount can differ.
    entrada.SetChave(dialogo.eCodigoDependenteAlimentando_->text().toInt());
    entrada.SetNome(dialogo.eNome_->text());
    entrada.SetValor(dialogo.ceValorPago_->Valor());
}
