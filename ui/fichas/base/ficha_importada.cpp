/*
 * Presents imported items as a list and a tabbed detail page, swapped in one stacked widget.
 * Carregar empties the list, has PreencherLista fill it and returns to it; btnAbrirClick clears
 * the detail and passes the chosen item's number to ExibirItem. Detail pages and tabs are paired
 * by index, so AdicionarPagina adds both together. Value labels are registered by name when
 * created, which is how Escrever and LimparDetalhe find them. An import ends in a reload of the
 * list, unless the window reopens the declaration instead.
 */
#include "ui/fichas/base/ficha_importada.h"

#include "ui/entrega/oferta_importacao.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyleOptionTab>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include "model/formatador.h"
#include "model/validador.h"
#include "ui/fichas/base/mensagens_ficha.h"
#include "ui/widgets/bevel_label.h"
#include "ui/widgets/grupo_opcoes.h"
#include "ui/widgets/gui_tools.h"

namespace
{

// Each month takes exactly three letters, in calendar order; AbreviaturaMes cuts the string by
// position.
const QString kMeses = QStringLiteral("JanFevMarAbrMaiJunJulAgoSetOutNovDez");

// The cells of a value grid, painted as the fichas' grids are.
class TDelegadoCelula : public QStyledItemDelegate
{
  public:
    // The grid is also the delegate's parent, so it frees the delegate and the reference stays
    // good for the delegate's life.
    explicit TDelegadoCelula(TGradeValores& grade) : QStyledItemDelegate(&grade), grade_(grade) {}

    void paint(QPainter* pintor, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override
    {
        // The totals row is whichever row is last at the time of painting, so it moves when the
        // grid grows.
        const bool totais = grade_.Totais() && indice.row() == grade_.rowCount() - 1;
        TGUITools::DesenharCelula(*pintor, grade_, CelulaFixa, indice.column(), indice.row(), opcao.rect,
                                  grade_.LinhasCabecalho(), totais);
    }

  private:
    TGradeValores& grade_;
};

// The list grids open the chosen item on Enter and on a double click.
class TAbreComEnter : public QObject
{
  public:
    // The list becomes the parent and frees this object; whoever creates it need not keep the
    // pointer.
    TAbreComEnter(QTableWidget& lista, std::function<void()> abrir)
        : QObject(&lista), abrir_(std::move(abrir))
    {
        lista.installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (evento->type() == QEvent::KeyPress) {
            const int tecla = static_cast<QKeyEvent*>(evento)->key();
            if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
                abrir_();
                // Returning true ends the event here, so the table does not handle the same Enter
                // again.
                return true;
            }
        }
        return QObject::eventFilter(objeto, evento);
    }

  private:
    std::function<void()> abrir_;
};

} // namespace

// The list's columns as wide as their texts, heading included; the description takes what the
// panel has left besides, so the table fills it, and is wider only when its texts need it.
class TColunasLista : public QObject
{
  public:
    explicit TColunasLista(QTableWidget& lista) : QObject(&lista), lista_(lista)
    {
        // The viewport is watched rather than the table because Ajustar shares out the viewport's
        // width, which leaves out the frame and the scroll bar.
        lista.viewport()->installEventFilter(this);
    }

    void Ajustar()
    {
        const int item = LarguraTextos(0);
        const int cpf = LarguraTextos(2);
        lista_.setColumnWidth(0, item);
        lista_.setColumnWidth(2, cpf);
        // With a viewport of 500, item 40 and CPF 100, the description has 360 left: texts needing
        // 250 still get 360, while texts needing 400 get 400 and the list scrolls sideways.
        lista_.setColumnWidth(1, qMax(LarguraTextos(1), lista_.viewport()->width() - item - cpf));
    }

  protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (evento->type() == QEvent::Resize)
            Ajustar();
        return QObject::eventFilter(objeto, evento);
    }

  private:
    int LarguraTextos(int coluna) const
    {
        // Starting from the heading's own width keeps the titles readable in an empty list.
        int largura = lista_.horizontalHeader()->sectionSizeHint(coluna);
        QStyleOptionViewItem opcao;
        opcao.initFrom(&lista_);
        opcao.font = lista_.font();
        const QAbstractItemModel& modelo = *lista_.model();
        for (int linha = 0; linha < lista_.rowCount(); ++linha)
            largura =
                qMax(largura, lista_.itemDelegate()->sizeHint(opcao, modelo.index(linha, coluna)).width());
        // The grid line takes the last pixel of the cell.
        return largura + (lista_.showGrid() ? 1 : 0);
    }

    QTableWidget& lista_;
};

namespace
{

// A stack of pages measures itself by its largest page: the list of an imported ficha would
// then ask the room of its tallest detail page and push its own buttons out of sight. Only
// the page shown counts; run again whenever a page is added.
void MedirPelaPaginaAtual(QStackedWidget& paginas)
{
    for (int i = 0; i < paginas.count(); ++i) {
        // With Ignored the stack leaves the page's size hint out of its own; Preferred brings it
        // back when that page is shown.
        const auto politica = i == paginas.currentIndex() ? QSizePolicy::Preferred : QSizePolicy::Ignored;
        paginas.widget(i)->setSizePolicy(politica, politica);
    }
    paginas.updateGeometry();
}

void AcompanharPaginaAtual(QStackedWidget& paginas)
{
    // The stack is both sender and context, so the captured reference cannot outlive it. Adding a
    // page after the first does not change the current one and sends no signal, which is why those
    // who add pages call MedirPelaPaginaAtual themselves.
    QObject::connect(&paginas, &QStackedWidget::currentChanged, &paginas,
                     [&paginas] { MedirPelaPaginaAtual(paginas); });
}

QLabel* NovoNegrito(const QString& texto, QWidget* pai)
{
    auto* rotulo = new QLabel(texto, pai);
    QFont fonte = rotulo->font();
    fonte.setBold(true);
    rotulo->setFont(fonte);
    return rotulo;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Shared routines

bool PodeSelecionarLinha(int linha)
{
    // Row 0 is where the value grids keep their heading.
    return linha != 0;
}

QString AbreviaturaMes(int mes)
{
    // Month m starts at (m - 1) * 3: month 5 takes three letters from position 12, "Mai". A month
    // outside 1 to 12 gives a null string instead of a wrong cut.
    return mes >= 1 && mes <= 12 ? kMeses.mid((mes - 1) * 3, 3) : QString();
}

void DesenharAba(QPainter& pintor, const QRect& retangulo, bool habilitada, bool atual, const QString& texto)
{
    // The font and pen set below are undone by restore, so the caller's painter carries nothing
    // over to the next tab.
    pintor.save();
    QFont fonte = pintor.font();
    fonte.setBold(atual);
    pintor.setFont(fonte);
    pintor.setPen(habilitada ? QColor(Qt::black)
                             : QPalette().color(QPalette::Disabled, QPalette::WindowText));
    const QFontMetrics medidas(fonte);
    // Drawing at a point places the baseline, not the top, hence the ascent. With a tab top of 0
    // and an ascent of 12 the baseline is at 15 and the text begins 3 pixels down.
    pintor.drawText(QPoint(retangulo.left() + 6, retangulo.top() + 3 + medidas.ascent()), texto);
    pintor.restore();
}

QString TextoMonetario(double valor)
{
    return Formatador::FormatarValor(valor);
}

QString TextoPercentual(double valor)
{
    // The value is already a percentage: 15 is written as fifteen percent, with no multiplication
    // by 100.
    return Formatador::FormatarValor(valor) + QStringLiteral("%");
}

QString TextoData(const QDate& data)
{
    // A date that Validador counts as not filled in becomes an empty text.
    return Validador::EhDataPreenchida(data) ? data.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

// ---------------------------------------------------------------------------------------------
// Tab set

TAbasFicha::TAbasFicha(QWidget* pai) : QTabBar(pai)
{
    setObjectName(QStringLiteral("TabSet1"));
    // The tabs hang below the pages, so their rounded side faces down.
    setShape(QTabBar::RoundedSouth);
    setDrawBase(false);
    setExpanding(false);
}

// Widths are measured in bold because DesenharAba writes the current tab in bold; measured in the
// normal font, that text could be cut off. The margins match its offsets: a text 50 wide gives a
// tab of 66, with 6 pixels to the left and 10 to the right.
QSize TAbasFicha::tabSizeHint(int indice) const
{
    QFont negrito = font();
    negrito.setBold(true);
    const QFontMetrics medidas(negrito);
    return {medidas.horizontalAdvance(tabText(indice)) + 16, medidas.height() + 8};
}

void TAbasFicha::paintEvent(QPaintEvent*)
{
    QPainter pintor(this);
    for (int i = 0; i < count(); ++i) {
        QStyleOptionTab opcao;
        initStyleOption(&opcao, i);
        // The style draws the shape alone; the text is written over it by DesenharAba, which picks
        // the weight and colour.
        opcao.text.clear();
        style()->drawControl(QStyle::CE_TabBarTabShape, &opcao, &pintor, this);
        DesenharAba(pintor, tabRect(i), isTabEnabled(i), i == currentIndex(), tabText(i));
    }
}

// ---------------------------------------------------------------------------------------------
// Value grids

TGradeValores::TGradeValores(const QString& nome, int linhasCabecalho, bool totais, QWidget* pai)
    : QTableWidget(pai), linhasCabecalho_(linhasCabecalho), totais_(totais)
{
    setObjectName(nome);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::NoSelection);
    setFocusPolicy(Qt::NoFocus);
    // Every row and column in sight, as the fixed-size grids of the pages are.
    setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    setItemDelegate(new TDelegadoCelula(*this));
    // The heading row exists from the start, so its height can be set before there are any values.
    setRowCount(1);
}

void TGradeValores::SetCabecalho(const QStringList& titulos)
{
    // The columns must exist before the texts are set, since a cell outside the table is not
    // stored.
    setColumnCount(static_cast<int>(titulos.size()));
    for (int coluna = 0; coluna < titulos.size(); ++coluna)
        SetTexto(0, coluna, titulos.at(coluna));
}

void TGradeValores::SetAlturaCabecalho(int vezes, int menos)
{
    // With a default row height of 24, vezes 2 and menos 4 give a heading of 44 pixels.
    setRowHeight(0, verticalHeader()->defaultSectionSize() * vezes - menos);
}

void TGradeValores::SetLarguras(const QList<int>& larguras)
{
    // The shorter of the two counts ends the loop: surplus widths are ignored, and columns without
    // one keep the width they have.
    for (int coluna = 0; coluna < larguras.size() && coluna < columnCount(); ++coluna)
        setColumnWidth(coluna, larguras.at(coluna));
}

// `linhas` counts the rows below the heading, so Limpar(3) leaves four rows. clearContents deletes
// the heading's cells too, so their texts and the row's height are read first and put back
// afterwards.
void TGradeValores::Limpar(int linhas)
{
    const int altura = rowHeight(0);
    const QStringList cabecalho = [this] {
        QStringList textos;
        for (int coluna = 0; coluna < columnCount(); ++coluna)
            textos << Texto(0, coluna);
        return textos;
    }();
    clearContents();
    setRowCount(linhas + 1);
    for (int coluna = 0; coluna < cabecalho.size(); ++coluna)
        SetTexto(0, coluna, cabecalho.at(coluna));
    setRowHeight(0, altura);
}

void TGradeValores::SetTexto(int linha, int coluna, const QString& texto)
{
    // Rows are added on demand, columns are not: SetCabecalho fixes those and must come first.
    if (linha >= rowCount())
        setRowCount(linha + 1);
    // An existing cell is rewritten in place, which keeps any alignment or other setting it
    // carries.
    if (QTableWidgetItem* celula = item(linha, coluna)) {
        celula->setText(texto);
        return;
    }
    setItem(linha, coluna, new QTableWidgetItem(texto));
}

QString TGradeValores::Texto(int linha, int coluna) const
{
    const QTableWidgetItem* celula = item(linha, coluna);
    // A cell that was never written has no item and reads as empty.
    return celula ? celula->text() : QString();
}

// ---------------------------------------------------------------------------------------------
// The frame

TFichaImportada::TFichaImportada(const QString& titulo, int contextoAjuda, const QString& nomeLista,
                                 const QString& legendaLista, TipoImportacao tipo)
    : TFrameGenerico(titulo), tipoImportacao_(tipo)
{
    // This must precede MontarRelacao, which copies the property to its help button.
    setProperty("helpContext", contextoAjuda);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    paginasFicha_ = new QStackedWidget(this);
    paginasFicha_->setObjectName(QStringLiteral("pcFicha"));
    // Connected before the first page is added, so that the stack follows every change of page.
    AcompanharPaginaAtual(*paginasFicha_);
    layout->addWidget(paginasFicha_);
    // The list goes in first and thereby becomes the current page; adding the detail page does not
    // change that.
    MontarRelacao(nomeLista, legendaLista);
    MontarDetalhe();
    MedirPelaPaginaAtual(*paginasFicha_);
}

TFichaImportada::~TFichaImportada() = default;

void TFichaImportada::MontarRelacao(const QString& nomeLista, const QString& legendaLista)
{
    relacao_ = new QWidget(paginasFicha_);
    relacao_->setObjectName(QStringLiteral("Relacao"));
    auto* layout = new QVBoxLayout(relacao_);
    lista_ = new QTableWidget(0, 3, relacao_);
    lista_->setObjectName(nomeLista);
    lista_->setHorizontalHeaderLabels({QStringLiteral("Item"), legendaLista, QStringLiteral("CPF")});
    lista_->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background-color: blue; color: white; font-weight: bold; }"));
    lista_->verticalHeader()->hide();
    lista_->verticalHeader()->setDefaultSectionSize(20);
    // Parented to the list, which frees it. It adjusts on resize by itself, but new texts need a
    // call to Ajustar.
    colunasLista_ = new TColunasLista(*lista_);
    lista_->setSelectionBehavior(QAbstractItemView::SelectRows);
    lista_->setSelectionMode(QAbstractItemView::SingleSelection);
    lista_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lista_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette cores = lista_->palette();
    cores.setColor(QPalette::Base, cores.color(QPalette::Button));
    lista_->setPalette(cores);
    // Double click, Enter and the button all end in btnAbrirClick, so its checks cover the three
    // ways of opening an item.
    connect(lista_, &QTableWidget::cellDoubleClicked, this, [this] { btnAbrirClick(); });
    new TAbreComEnter(*lista_, [this] { btnAbrirClick(); });
    layout->addWidget(lista_, 1);

    auto* botoes = new QHBoxLayout;
    auto* importar = new QPushButton(QStringLiteral("&Importar"), relacao_);
    importar->setObjectName(QStringLiteral("btnImportar"));
    connect(importar, &QPushButton::clicked, this, [this] { btnImportarClick(); });
    btnAbrir_ = new QPushButton(QStringLiteral("A&brir ..."), relacao_);
    btnAbrir_->setObjectName(QStringLiteral("btnAbrir"));
    connect(btnAbrir_, &QPushButton::clicked, this, [this] { btnAbrirClick(); });
    // No help viewer exists: the button keeps the topic for when one does.
    auto* ajuda = new QPushButton(QStringLiteral("&Ajuda"), relacao_);
    ajuda->setObjectName(QStringLiteral("btnAjuda"));
    ajuda->setProperty("helpContext", property("helpContext"));
    botoes->addStretch();
    botoes->addWidget(importar);
    botoes->addWidget(btnAbrir_);
    botoes->addWidget(ajuda);
    layout->addLayout(botoes);
    paginasFicha_->addWidget(relacao_);
}

void TFichaImportada::MontarDetalhe()
{
    bem_ = new QWidget(paginasFicha_);
    bem_->setObjectName(QStringLiteral("Bem"));
    auto* layout = new QVBoxLayout(bem_);
    auto* barra = new QHBoxLayout;
    lNumItem_ = NovoNegrito(QString(), bem_);
    lNumItem_->setObjectName(QStringLiteral("lNumItem"));
    lNumItem_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lDescItem_ = NovoNegrito(QString(), bem_);
    lDescItem_->setObjectName(QStringLiteral("lDescItem"));
    auto* sair = new QPushButton(QStringLiteral("&Sair"), bem_);
    sair->setObjectName(QStringLiteral("btnSair"));
    connect(sair, &QPushButton::clicked, this, [this] { btnSairClick(); });
    barra->addWidget(lNumItem_);
    barra->addWidget(NovoNegrito(QStringLiteral("-"), bem_));
    barra->addWidget(lDescItem_, 1);
    barra->addWidget(sair);
    layout->addLayout(barra);
    paginasBem_ = new QStackedWidget(bem_);
    paginasBem_->setObjectName(QStringLiteral("pcBem"));
    AcompanharPaginaAtual(*paginasBem_);
    layout->addWidget(paginasBem_, 1);
    abas_ = new TAbasFicha(bem_);
    // The tab's index is used directly as the page's index; nothing else links them.
    connect(abas_, &QTabBar::currentChanged, paginasBem_, &QStackedWidget::setCurrentIndex);
    layout->addWidget(abas_);
    paginasFicha_->addWidget(bem_);
}

void TFichaImportada::AdicionarPagina(QWidget* pagina, const QString& legenda)
{
    pagina->setParent(paginasBem_);
    // The page enters the stack before its tab exists: the first tab added becomes current at once
    // and sends an index the stack must already know.
    paginasBem_->addWidget(pagina);
    MedirPelaPaginaAtual(*paginasBem_);
    abas_->addTab(legenda);
}

void TFichaImportada::HabilitarAbas(const std::vector<bool>& habilitadas)
{
    abas_->setCurrentIndex(0);
    paginasBem_->setCurrentIndex(0);
    // Tabs past the end of the vector are disabled: with three tabs and the flags true, false,
    // tabs 1 and 2 are off. Disabling the current tab makes QTabBar move to another one, so the
    // first page has to be chosen again after the loop.
    for (int aba = 0; aba < abas_->count(); ++aba)
        abas_->setTabEnabled(aba, aba < static_cast<int>(habilitadas.size()) &&
                                      habilitadas[static_cast<std::size_t>(aba)]);
    // The first page is shown whatever its flag says; only a move to another tab is refused.
    abas_->setCurrentIndex(0);
    paginasBem_->setCurrentIndex(0);
    abas_->update();
}

// The page has no parent until AdicionarPagina hands it to the stack. The grid is attached before
// it is returned, so NovoValor can find the page through the grid's parentWidget, and the stretch
// below keeps the rows at the top.
QWidget* TFichaImportada::NovaPagina(const QString& nome, QGridLayout*& grade)
{
    auto* pagina = new QWidget;
    pagina->setObjectName(nome);
    auto* layout = new QVBoxLayout(pagina);
    grade = new QGridLayout;
    layout->addLayout(grade);
    layout->addStretch();
    return pagina;
}

// Without margins of its own, the panel's rows line up with what surrounds it.
QWidget* TFichaImportada::NovoPainel(const QString& nome, QWidget* pai, QGridLayout*& grade)
{
    auto* painel = new QWidget(pai);
    painel->setObjectName(nome);
    grade = new QGridLayout(painel);
    grade->setContentsMargins(0, 0, 0, 0);
    return painel;
}

QGroupBox* TFichaImportada::NovoGrupo(const QString& titulo, QWidget* pai, QGridLayout*& grade)
{
    auto* grupo = new QGroupBox(titulo, pai);
    grade = new QGridLayout(grupo);
    return grupo;
}

// Adds one caption and value pair and advances `linha` for the next call. The grid must already be
// installed on a widget, because both controls are created on the grid's parent.
TBevelLabel* TFichaImportada::NovoValor(QGridLayout* grade, int& linha, const QString& nome,
                                        const QString& legenda)
{
    QWidget* pai = grade->parentWidget();
    auto* rotulo = new QLabel(legenda, pai);
    rotulo->setWordWrap(true);
    auto* valor = new TBevelLabel(pai);
    valor->setObjectName(nome);
    valor->setMinimumSize(121, 24);
    valor->BLabel()->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    rotulo->setBuddy(valor);
    grade->addWidget(rotulo, linha, 0);
    // The increment comes with the second control: with linha 2 both go to row 2 and the caller
    // continues at 3.
    grade->addWidget(valor, linha++, 1);
    // Names must be unique within the ficha. A repeated name replaces the entry, and the earlier
    // label is then no longer written by Escrever nor cleared by LimparDetalhe.
    valores_[nome] = valor;
    return valor;
}

TBevelLabel* TFichaImportada::Valor(const QString& nome) const
{
    const auto valor = valores_.find(nome);
    return valor == valores_.end() ? nullptr : valor->second;
}

void TFichaImportada::Escrever(const QString& nome, const QString& texto)
{
    // A name that was not registered is ignored without notice, so a misspelt one shows up as a
    // value left blank.
    if (TBevelLabel* valor = Valor(nome))
        valor->BLabel()->setText(texto);
}

TGrupoOpcoes* TFichaImportada::NovoGrupoOpcoes(const QString& nome, const QString& titulo,
                                               const QStringList& itens, QWidget* pai)
{
    auto* grupo = new TGrupoOpcoes(nome, titulo, itens, pai);
    // The option that belongs to the item is remembered on the group itself, and OnClick puts it
    // back. If the item has option 1 and the user clicks option 2, the group returns to 1. This is
    // what makes the group display-only; until MarcarGrupo runs the index is -1.
    grupo->setProperty("selecaoDoItem", -1);
    grupo->OnClick = [grupo](int) { grupo->SetItemIndex(grupo->property("selecaoDoItem").toInt()); };
    return grupo;
}

void TFichaImportada::MarcarGrupo(TGrupoOpcoes* grupo, int indice)
{
    // The index is stored before it is selected, so an OnClick run by the selection would restore
    // the new option and not the previous one.
    grupo->setProperty("selecaoDoItem", indice);
    grupo->SetItemIndex(indice);
}

// ---------------------------------------------------------------------------------------------
// List and detail

void TFichaImportada::Carregar(IdDeclaracao& declaracao)
{
    AvisarAoCarregar();
    id_ = declaracao;
    LimparRelacao();
    PreencherLista();
    // The widths depend on the texts, so this waits until the list is filled.
    colunasLista_->Ajustar();
    // btnAbrirClick reads this state too, so with an empty list Enter and double click are refused
    // along with the button.
    btnAbrir_->setEnabled(lista_->rowCount() > 0);
    if (lista_->rowCount() > 0)
        lista_->selectRow(0);
    paginasFicha_->setCurrentWidget(relacao_);
    SetControleFoco(lista_);
}

void TFichaImportada::LimparRelacao()
{
    lista_->clearContents();
    lista_->setRowCount(0);
}

void TFichaImportada::AdicionarLinha(int linha, const QString& item, const QString& descricao,
                                     const QString& cpf)
{
    // The list grows to reach `linha`; rows skipped on the way stay without cells, and
    // btnAbrirClick will not open them.
    if (linha >= lista_->rowCount())
        lista_->setRowCount(linha + 1);
    const QString textos[] = {item, descricao, cpf};
    for (int coluna = 0; coluna < 3; ++coluna)
        lista_->setItem(linha, coluna, new QTableWidgetItem(textos[coluna]));
}

bool TFichaImportada::MostrandoDetalhe() const
{
    return paginasFicha_->currentWidget() == bem_;
}

void TFichaImportada::btnAbrirClick()
{
    const int linha = lista_->currentRow();
    // Nothing opens before a declaration is loaded, with the button disabled, with no current row,
    // or on a row without an item cell.
    if (!id_ || !btnAbrir_->isEnabled() || linha < 0 || !lista_->item(linha, 0))
        return;
    paginasFicha_->setCurrentWidget(bem_);
    lNumItem_->setText(lista_->item(linha, 0)->text());
    lDescItem_->setText(lista_->item(linha, 1) ? lista_->item(linha, 1)->text() : QString());
    // Clearing must come before ExibirItem, or it would erase what was just written.
    LimparDetalhe();
    // The item is identified by the number in the first column, not by its row: row 0 showing "3"
    // opens item 3. That text must be a plain integer, since toInt gives 0 for anything else.
    ExibirItem(lista_->item(linha, 0)->text().toInt());
}

// What an item does not fill (a missing collection, no first line) must not show the item
// opened before.
void TFichaImportada::LimparDetalhe()
{
    for (const auto& [nome, valor] : valores_)
        valor->BLabel()->clear();
    for (TGradeValores* grade : bem_->findChildren<TGradeValores*>())
        grade->Limpar(grade->rowCount() - 1);
}

void TFichaImportada::btnSairClick()
{
    paginasFicha_->setCurrentWidget(relacao_);
    // The list keeps its current row while the detail is shown, so returning the focus lets the
    // user go on from the same item.
    lista_->setFocus(Qt::OtherFocusReason);
}

void TFichaImportada::btnImportarClick()
{
    if (!id_)
        return;
    // The class has a type named TipoImportacao of its own; the leading :: reaches the global one
    // that the offer expects. Any kind other than ImportacaoGanhosCapital is offered as foreign
    // currency.
    const ResultadoImportacao resultado =
        OferecerImportacao(tipoImportacao_ == ImportacaoGanhosCapital ? ::TipoImportacao::GanhosCapital
                                                                      : ::TipoImportacao::MoedaEstrangeira,
                           *id_);
    // An import undone leaves the window to open the declaration again.
    if (resultado == ResultadoImportacao::Desfeita && PedirReabertura())
        return;
    // Carregar takes a modifiable reference and assigns it to id_, so it is given a local copy
    // rather than the member's own content. The reload also runs after results other than an
    // undone import, and when PedirReabertura returns false.
    IdDeclaracao declaracao = *id_;
    Carregar(declaracao);
}
