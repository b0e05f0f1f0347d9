/*
 * Shows the stored declarations as rows of a tree widget, each with a drawn state icon, and a
 * legend below them. Loading empties the list, asks the facade for its index, makes the rows from
 * it and sorts them by the order read from the settings. A row stores the address of its identity
 * as a key, while the frame's own vector holds the references that keep the identities alive, so
 * getting from a row to its declaration means looking the key up there. A click on a header
 * changes the order and writes it back to the settings. The widgets must be built before the
 * initial state is applied to them.
 */
#include "ui/widgets/lista_declaracoes.h"

#include "delivery/entrega.h"
#include "model/id_declaracao.h"
#include "model/ini.h"
#include "persistence/fabrica_vesk.h"
#include "persistence/i_fachada_vesk.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <utility>

namespace
{

constexpr int TamanhoIcone = 16;

// A row compares by the text of the column being sorted, ignoring case, so "maria" and
// "MARIA" sit together whatever way the name was typed.
class TItemDeclaracao : public QTreeWidgetItem
{
  public:
    using QTreeWidgetItem::QTreeWidgetItem;

    bool operator<(const QTreeWidgetItem& outro) const override
    {
        // An item that is not in a tree has no sorted column to ask for, so it compares by the
        // first one.
        const int coluna = treeWidget() ? treeWidget()->sortColumn() : 0;
        return text(coluna).compare(outro.text(coluna), Qt::CaseInsensitive) < 0;
    }
};

// What each icon shows: the model by colour and letter, the stage reached by a mark.
struct AparenciaIcone {
    QColor cor;
    QChar letra;
    enum Marca { Nenhuma, Gravada, Transmitida } marca;
};

// The position in the table is the icon's index, which IndiceIcone and the legend use as plain
// numbers, so entries cannot be reordered here alone. Index 7, for example, is the blue sheet with
// a C and the check mark. `at` throws for an index outside the table; Icone turns those away
// beforehand and the legend passes fixed ones.
AparenciaIcone Aparencia(int indice)
{
    static const QColor cinza(128, 128, 128), azul(30, 80, 170), verde(30, 130, 60);
    static const std::array<AparenciaIcone, TfrListaIdDeclaracoes::QuantidadeIcones> tabela{{
        {cinza, u'?', AparenciaIcone::Nenhuma},
        {cinza, u' ', AparenciaIcone::Gravada},
        {azul, u'C', AparenciaIcone::Nenhuma},
        {azul, u'C', AparenciaIcone::Gravada},
        {verde, u'S', AparenciaIcone::Nenhuma},
        {verde, u'S', AparenciaIcone::Gravada},
        {cinza, u' ', AparenciaIcone::Transmitida},
        {azul, u'C', AparenciaIcone::Transmitida},
        {verde, u'S', AparenciaIcone::Transmitida},
    }};
    return tabela.at(static_cast<std::size_t>(indice));
}

// Paints over the sheet already drawn, and does nothing for Nenhuma. The coordinates are fixed for
// a 16-pixel icon, so a change of TamanhoIcone means changing them too.
void DesenharMarca(QPainter& pintor, AparenciaIcone::Marca marca)
{
    if (marca == AparenciaIcone::Gravada) {
        // A small diskette in the lower right corner.
        pintor.setPen(Qt::black);
        pintor.setBrush(QColor(60, 60, 60));
        pintor.drawRect(QRect(9, 9, 6, 6));
        pintor.setBrush(Qt::white);
        pintor.drawRect(QRect(11, 9, 2, 2));
    } else if (marca == AparenciaIcone::Transmitida) {
        // A check mark in the lower right corner.
        QPainterPath visto;
        visto.moveTo(8, 11);
        visto.lineTo(10.5, 14);
        visto.lineTo(15, 8);
        pintor.setPen(QPen(QColor(200, 30, 30), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        pintor.setBrush(Qt::NoBrush);
        pintor.drawPath(visto);
    }
}

QPixmap DesenharIcone(int indice)
{
    const AparenciaIcone aparencia = Aparencia(indice);
    QPixmap pixmap(TamanhoIcone, TamanhoIcone);
    // A new pixmap starts with undefined pixels, so it is cleared before the first stroke.
    pixmap.fill(Qt::transparent);
    QPainter pintor(&pixmap);
    pintor.setRenderHint(QPainter::Antialiasing);
    // A sheet of paper with the model's letter.
    pintor.setPen(aparencia.cor.darker(130));
    pintor.setBrush(aparencia.cor);
    // The half-pixel corners put the one-pixel outline on whole pixels; on whole coordinates,
    // antialiasing would smear it over two.
    pintor.drawRoundedRect(QRectF(1.5, 0.5, 11, 14), 1.5, 1.5);
    QFont fonte = pintor.font();
    // The size is in pixels, not points, so the letter fits the 12-pixel box whatever the screen's
    // resolution.
    fonte.setPixelSize(10);
    fonte.setBold(true);
    pintor.setFont(fonte);
    pintor.setPen(Qt::white);
    pintor.drawText(QRect(1, 0, 12, 12), Qt::AlignCenter, QString(aparencia.letra));
    // The mark goes last because it overlaps the lower right corner of the sheet.
    DesenharMarca(pintor, aparencia.marca);
    return pixmap;
}

// The help context of the nearest ancestor that has one.
QVariant ContextoAjudaDoDono(const QWidget* widget)
{
    // The search starts at the parent, so a context that Carregar stored on the widget itself
    // earlier does not count as found.
    for (const QWidget* dono = widget->parentWidget(); dono; dono = dono->parentWidget()) {
        const QVariant contexto = dono->property("helpContext");
        if (contexto.isValid())
            return contexto;
    }
    return {};
}

} // namespace

TfrListaIdDeclaracoes::TfrListaIdDeclaracoes() : TFrameGenerico(QStringLiteral("Lista de declarações"))
{
    // Both parts have to exist before Inicializar, which sets the legend's visibility and the
    // list's selection mode through their pointers.
    MontarLista();
    MontarLegenda();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(listView_, 1);
    layout->addWidget(panLegenda_);
    Inicializar();
}

TfrListaIdDeclaracoes::~TfrListaIdDeclaracoes() = default;

void TfrListaIdDeclaracoes::MontarLista()
{
    listView_ = new QTreeWidget(this);
    listView_->setObjectName(QStringLiteral("ListView"));
    listView_->setColumnCount(3);
    listView_->setHeaderLabels({QStringLiteral("                    Nº do Recibo"), QStringLiteral("  CPF"),
                                QStringLiteral("  Nome")});
    listView_->setRootIsDecorated(false);
    listView_->setItemsExpandable(false);
    listView_->setUniformRowHeights(true);
    listView_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    listView_->setSelectionBehavior(QAbstractItemView::SelectRows);
    listView_->setIconSize(QSize(TamanhoIcone, TamanhoIcone));
    // The selection stays as visible when the list loses the focus to the dialog's buttons.
    QPalette paleta = listView_->palette();
    // Copying the active colours over the inactive ones is what keeps the highlight the same
    // without the focus.
    paleta.setColor(QPalette::Inactive, QPalette::Highlight,
                    paleta.color(QPalette::Active, QPalette::Highlight));
    paleta.setColor(QPalette::Inactive, QPalette::HighlightedText,
                    paleta.color(QPalette::Active, QPalette::HighlightedText));
    listView_->setPalette(paleta);

    QHeaderView* cabecalho = listView_->header();
    cabecalho->setSectionsClickable(true);
    cabecalho->setSectionsMovable(false);
    // Stretching would let the header set the last column's width and override the one
    // AjustarColunas gives it.
    cabecalho->setStretchLastSection(false);
    AjustarColunas();
    cabecalho->setSectionResizeMode(ColunaCPF, QHeaderView::Fixed);
    cabecalho->setSectionResizeMode(ColunaNome, QHeaderView::Fixed);
    QObject::connect(cabecalho, &QHeaderView::sectionClicked, this,
                     [this](int coluna) { ListViewColumnClick(coluna); });
    // The filter sees the list's key presses before the list does, which lets eventFilter replace
    // its handling of the arrows.
    listView_->installEventFilter(this);
}

// The list marks a row as current, unselected, when it takes the focus: the first up or down
// arrow chooses that row instead of stepping past it.
bool TfrListaIdDeclaracoes::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == listView_ && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        QTreeWidgetItem* atual = listView_->currentItem();
        if ((tecla == Qt::Key_Down || tecla == Qt::Key_Up) && atual && listView_->selectedItems().isEmpty()) {
            listView_->setCurrentItem(atual);
            atual->setSelected(true);
            // Taking the key here keeps the list from also moving one row on from the row just
            // selected.
            return true;
        }
    }
    return TFrameGenerico::eventFilter(objeto, evento);
}

void TfrListaIdDeclaracoes::MontarLegenda()
{
    panLegenda_ = new QFrame(this);
    panLegenda_->setObjectName(QStringLiteral("PanLegenda"));
    panLegenda_->setToolTip(QStringLiteral("legenda"));
    auto* layout = new QHBoxLayout(panLegenda_);
    struct Entrada {
        int icone;
        const char* nome;
        QString legenda;
    };
    // The numbers are indices into the icon table: 2 and 4 show the model without a stage, 1 and 6
    // show a stage mark on a grey sheet without a letter.
    const Entrada entradas[] = {{2, "lCompleta", QStringLiteral("Completa")},
                                {4, "lSimplificada", QStringLiteral("Simplificada")},
                                {1, "lGravada", QStringLiteral("Gravada")},
                                {6, "lTransmitida", QStringLiteral("Transmitida")}};
    for (const Entrada& entrada : entradas) {
        auto* icone = new QLabel(panLegenda_);
        icone->setPixmap(DesenharIcone(entrada.icone));
        auto* legenda = new QLabel(entrada.legenda, panLegenda_);
        legenda->setObjectName(QString::fromLatin1(entrada.nome));
        layout->addWidget(icone);
        layout->addWidget(legenda);
        layout->addSpacing(12);
    }
    layout->addStretch(1);
}

// Puts the state back to its starting values and reads the order from the settings; it does not
// load any rows. The value -1 matches no column, so a header click before the first listing counts
// as a new column and sorts ascending.
void TfrListaIdDeclaracoes::Inicializar()
{
    SetMostraLegenda(true);
    SetMultiSelect(false);
    ini_ = TIni::Create();
    colunaOrdenada_ = -1;
    ordenarPorCPF_ = ini_->GetOrdPorCPF();
    descendente_ = ini_->GetOrdDescendente();
    SetTitulo(QStringLiteral("Lista de declarações"));
}

void TfrListaIdDeclaracoes::Ativar(QWidget* painel)
{
    IdDeclaracao nenhuma;
    TFrameGenerico::Ativar(painel, nenhuma);
}

void TfrListaIdDeclaracoes::Carregar(IdDeclaracao&)
{
    AplicarIcones();
    SetMultiSelect(multiSelect_);
    // The context is read again each time, since the frame may be shown under another owner; when
    // no ancestor has one, the property keeps its former value.
    const QVariant contexto = ContextoAjudaDoDono(this);
    if (contexto.isValid())
        setProperty("helpContext", contexto);
    // Shown again, the list starts over instead of listing every declaration twice.
    Recarregar();
}

// Adds rows to those already there, so a caller wanting a fresh list goes through Recarregar. With
// no facade or no index it returns early, adding nothing and leaving the order as it is.
void TfrListaIdDeclaracoes::CarregarLista()
{
    const auto fachada = Fachada() ? Fachada() : FabricaVesk::ObterFachada();
    if (!fachada)
        return;
    const std::shared_ptr<IIteratorIdDeclaracao> indice = fachada->RecuperarIdDeclaracoes();
    if (!indice)
        return;
    const auto* colecao = dynamic_cast<const ColecaoIdDeclaracoes*>(indice.get());
    for (int i = 0; i < indice->Quantidade(); ++i) {
        IdDeclaracao* entrada = indice->Obter(i);
        // A collection can hand out its own shared reference to an entry, which then outlives the
        // index. Any other iterator gives a bare pointer, so the reference made below points at
        // the entry but counts on the index, keeping the whole listing alive while a row needs it.
        std::shared_ptr<IdDeclaracao> declaracao = colecao ? colecao->ObterCompartilhado(entrada) : nullptr;
        if (!declaracao) // shares the listing's life instead
            declaracao = std::shared_ptr<IdDeclaracao>(indice, entrada);
        AdicionarItem(std::move(declaracao));
    }
    OrdenarComoGuardado();
}

QTreeWidgetItem* TfrListaIdDeclaracoes::AdicionarItem(std::shared_ptr<IdDeclaracao> declaracao)
{
    // The reference is stored first, so the key that PreencherItem writes in the row can be
    // resolved from then on.
    declaracoes_.push_back(declaracao);
    auto* item = new TItemDeclaracao(listView_);
    PreencherItem(*item, declaracao);
    return item;
}

void TfrListaIdDeclaracoes::SubstituirDeclaracao(QTreeWidgetItem& item,
                                                 std::shared_ptr<IdDeclaracao> declaracao)
{
    // The former declaration's reference stays in the vector until Esvaziar. Its address therefore
    // cannot be reused by another identity while the list still holds keys.
    declaracoes_.push_back(declaracao);
    PreencherItem(item, declaracao);
}

void TfrListaIdDeclaracoes::OrdenarComoGuardado()
{
    // Setting the sorted column here makes a first click on that same header reverse the order,
    // instead of counting as a new column.
    colunaOrdenada_ = ordenarPorCPF_ ? ColunaCPF : ColunaNome;
    OrdenarPorColuna(colunaOrdenada_);
    AjustarColunas();
}

void TfrListaIdDeclaracoes::Esvaziar()
{
    // The rows go before the references, so no row is left with a key to an identity already
    // released.
    listView_->clear();
    declaracoes_.clear();
}

// The widths the form gives are kept as the least: this platform's font needs more for a whole
// CPF or the receipt caption, and a column is never narrower than its caption or its rows.
void TfrListaIdDeclaracoes::AjustarColunas()
{
    const std::pair<int, int> minimas[] = {{ColunaRecibo, 150}, {ColunaCPF, 100}, {ColunaNome, 350}};
    for (const auto& [coluna, minima] : minimas) {
        listView_->resizeColumnToContents(coluna);
        // The larger of the two widths wins: CPF contents needing 80 pixels still get 100, while
        // contents needing 118 get 118.
        listView_->setColumnWidth(coluna, std::max(minima, listView_->columnWidth(coluna)));
    }
}

void TfrListaIdDeclaracoes::Recarregar()
{
    Esvaziar();
    CarregarLista();
}

void TfrListaIdDeclaracoes::SetMostraLegenda(bool mostrar)
{
    mostraLegenda_ = mostrar;
    panLegenda_->setVisible(mostrar);
    // Rows already listed carry their own icons, so they are updated to match the legend being
    // shown or hidden.
    AplicarIcones();
}

void TfrListaIdDeclaracoes::SetMultiSelect(bool multiplas)
{
    multiSelect_ = multiplas;
    listView_->setSelectionMode(multiplas ? QAbstractItemView::ExtendedSelection
                                          : QAbstractItemView::SingleSelection);
}

void TfrListaIdDeclaracoes::AplicarIcones()
{
    for (int i = 0; i < listView_->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = listView_->topLevelItem(i);
        const auto declaracao = DeclaracaoDoItem(item);
        item->setIcon(ColunaRecibo, mostraLegenda_ && declaracao ? Icone(IndiceIcone(*declaracao)) : QIcon());
    }
}

void TfrListaIdDeclaracoes::Ordenar(const QString& legendaColuna)
{
    // The caption decides, not the column number; the blanks before "CPF" in the header do not
    // matter. The receipt caption lacks it, so a click there sorts by name.
    ordenarPorCPF_ = legendaColuna.contains(QStringLiteral("CPF"));
    OrdenarPorColuna(ordenarPorCPF_ ? ColunaCPF : ColunaNome);
    // Both halves of the order in one write: a settings file that refuses it is told once.
    ini_->SetOrdemListaDeclaracoes(ordenarPorCPF_, descendente_);
}

void TfrListaIdDeclaracoes::OrdenarPorColuna(int coluna)
{
    listView_->sortItems(coluna, descendente_ ? Qt::DescendingOrder : Qt::AscendingOrder);
}

void TfrListaIdDeclaracoes::ListViewColumnClick(int coluna)
{
    // A second click on the same header reverses the direction and another header starts
    // ascending. From name ascending, a click on the name gives descending, then one on CPF gives
    // CPF ascending. The fields change before Ordenar because it sorts with them and stores them.
    if (coluna == colunaOrdenada_) {
        descendente_ = !descendente_;
    } else {
        descendente_ = false;
        colunaOrdenada_ = coluna;
    }
    if (QTreeWidgetItem* cabecalho = listView_->headerItem())
        Ordenar(cabecalho->text(coluna));
}

// Fills an existing row in place, and a null declaration leaves the row as it was. The address
// goes into the receipt column's user data as a plain number that DeclaracaoDoItem compares and
// does not dereference.
void TfrListaIdDeclaracoes::PreencherItem(QTreeWidgetItem& item,
                                          const std::shared_ptr<IdDeclaracao>& declaracao) const
{
    if (!declaracao)
        return;
    item.setText(ColunaRecibo, ReciboFormatado(declaracao->GetRecibo()));
    item.setText(ColunaCPF, declaracao->GetCPFFormatado());
    item.setText(ColunaNome, declaracao->GetNome());
    item.setData(ColunaRecibo, Qt::UserRole,
                 QVariant::fromValue(reinterpret_cast<quintptr>(declaracao.get())));
    item.setIcon(ColunaRecibo, mostraLegenda_ ? Icone(IndiceIcone(*declaracao)) : QIcon());
}

std::shared_ptr<IdDeclaracao> TfrListaIdDeclaracoes::DeclaracaoDoItem(const QTreeWidgetItem* item) const
{
    if (!item)
        return nullptr;
    // The row only names its declaration; the list's own references say whether it is alive.
    const auto chave = item->data(ColunaRecibo, Qt::UserRole).value<quintptr>();
    // A linear search over the held references: a row without a key, or whose key matches none of
    // them, gives null rather than a dangling pointer.
    for (const auto& declaracao : declaracoes_)
        if (reinterpret_cast<quintptr>(declaracao.get()) == chave)
            return declaracao;
    return nullptr;
}

std::shared_ptr<IdDeclaracao> TfrListaIdDeclaracoes::Selecionada() const
{
    const auto selecionadas = Selecionadas();
    return selecionadas.empty() ? nullptr : selecionadas.front();
}

std::vector<std::shared_ptr<IdDeclaracao>> TfrListaIdDeclaracoes::Selecionadas() const
{
    std::vector<std::shared_ptr<IdDeclaracao>> selecionadas;
    // Walking the rows from the top gives list order, which the widget's own selection list does
    // not promise. Selecionada relies on it to return the topmost one.
    for (int i = 0; i < listView_->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = listView_->topLevelItem(i);
        if (item->isSelected())
            if (auto declaracao = DeclaracaoDoItem(item))
                selecionadas.push_back(std::move(declaracao));
    }
    return selecionadas;
}

void TfrListaIdDeclaracoes::RemoverItem(QTreeWidgetItem* item)
{
    // Deleting an item also detaches it from its tree. The reference in declaracoes_ stays until
    // Esvaziar, so a caller still using the declaration is not affected.
    delete item;
}

void TfrListaIdDeclaracoes::ManterSomenteTransmitidas()
{
    // Goes from the last row up, because a removal shifts the rows after it and a forward walk
    // would skip one.
    for (int i = listView_->topLevelItemCount() - 1; i >= 0; --i) {
        QTreeWidgetItem* item = listView_->topLevelItem(i);
        const auto declaracao = DeclaracaoDoItem(item);
        // The order of the tests matters: the null test guards the other two, and the receipt test
        // spares the check of the delivery for rows that have no receipt.
        if (!declaracao || declaracao->GetRecibo().trimmed().isEmpty() ||
            !EntregaDeclaracao::TransmitidaValida(*declaracao))
            RemoverItem(item);
    }
}

int TfrListaIdDeclaracoes::ChaveEstado(const IdDeclaracao& declaracao)
{
    // The stage and the model add up to one key: 0, 1 or 8 for the stage, plus 2 for complete or 4
    // for simplified. A simplified declaration with a receipt gives 8 + 4 = 12, and a complete one
    // recorded without a receipt gives 1 + 2 = 3. A receipt takes precedence over the recorded
    // flag.
    const int etapa = !declaracao.GetRecibo().trimmed().isEmpty() ? 8 : declaracao.GetGerada() ? 1 : 0;
    return etapa + (declaracao.GetCompleta() ? 2 : 4);
}

int TfrListaIdDeclaracoes::IndiceIcone(const IdDeclaracao& declaracao)
{
    // Indexed by the key of ChaveEstado, which yields 2, 3, 4, 5, 10 or 12; key 10 leads to icon 7
    // and key 12 to icon 8. The other positions are fillers.
    static constexpr std::array<int, 13> icones{0, 1, 2, 3, 4, 5, 0, 0, 6, 0, 7, 0, 8};
    const int chave = ChaveEstado(declaracao);
    return chave >= 0 && chave < static_cast<int>(icones.size()) ? icones[static_cast<std::size_t>(chave)]
                                                                 : 0;
}

QString TfrListaIdDeclaracoes::ReciboFormatado(const QString& recibo)
{
    if (recibo.trimmed().isEmpty())
        return QString();
    QString completo = ClasseNumeroRecibo::AcrescentarDigitos(recibo);
    // The hyphen goes in only when something follows the tenth digit, so a shorter number is shown
    // without one.
    if (completo.size() > 10)
        completo.insert(10, u'-');
    return completo;
}

QIcon TfrListaIdDeclaracoes::Icone(int indice)
{
    if (indice < 0 || indice >= QuantidadeIcones)
        return {};
    return QIcon(DesenharIcone(indice));
}
