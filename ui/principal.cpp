/*
 * Runs the main window of the tax program: it holds at most one open declaration, builds a tree of
 * fichas for it from a fixed table and shows the ficha of the current node. SetDeclaracao opens
 * and FecharDeclaracao closes, saving the shown ficha before the fichas are given back. Menus,
 * arrows and pendencies find a node, select it with the tree's signal muted and then activate the
 * ficha themselves. Commands are found by object name, and their states follow the open
 * declaration and the stored ones. A focus hook refreshes the pendency list, and it is taken off
 * while the window moves the focus itself.
 */
#include "ui/principal.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QSplitter>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "model/classe_str.h"
#include "model/declaracao.h"
#include "model/excecoes.h"
#include "model/id_declaracao.h"
#include "model/ini.h"
#include "model/msg_erro.h"
#include "model/pendencia.h"
#include "persistence/i_fachada_vesk.h"
#include "ui/abrir_declaracao.h"
#include "ui/acesso_fachada.h"
#include "ui/aplicacao_vesk.h"
#include "ui/excluir_declaracao.h"
#include "ui/ficha_contribuinte.h"
#include "ui/ficha_inventariante.h"
#include "ui/ficha_vazia.h"
#include "ui/frame_generico.h"
#include "ui/nova_declaracao.h"

// Set by the constructor and cleared by the destructor, so it is null while no main window exists.
TFMPrincipal* FMPrincipal = nullptr;

// ---------------------------------------------------------------------------------------------
// The tree of fichas

enum class ModeloNo { Ambos, Completa, Simplificada };
// Tells CriarFicha where the ficha of a node comes from: none for Grupo, the single instance held
// by TFichaUnica for Contribuinte and Inventariante, a TFichaVazia owned by the window for Vazia,
// and the ficha already made for the Brasil node for CompartilhadaRural.
enum class TipoNo { Grupo, Contribuinte, Inventariante, Vazia, CompartilhadaRural };

// One row of the tree, read from top to bottom. A row hangs from the nearest earlier row of the
// level just above, so `nivel` may grow by one at most from one row to the next, counting only the
// rows kept for the declaration's model.
struct DefinicaoNoFicha {
    int nivel;
    ModeloNo modelo;
    const char16_t* texto;
    TipoNo tipo;
    // Vazia: the ficha's caption; CompartilhadaRural: the text of the Brasil node it shares.
    const char16_t* titulo = u"";
    // Handed to the TFichaVazia made for the row. Zero means no topic of its own, which is how
    // TopicoAjuda reads it.
    int contextoAjuda = 0;
    // A ficha serving both rural groups: its caption without the group.
    const char16_t* tituloRural = u"";
    // The pendency caption the node answers to, when it is not the ficha's caption.
    const char16_t* legendaPendencia = u"";
};

namespace
{

// LegendaPorTextoDoNo compares the start of a caption with this, so it must stay equal to the
// beginning of the captions in kArvore.
const QString kTituloRendPF =
    QStringLiteral("Rendimentos Tributáveis Recebidos de Pessoas Físicas e do Exterior");

constexpr ModeloNo A = ModeloNo::Ambos;
constexpr ModeloNo C = ModeloNo::Completa;
constexpr ModeloNo S = ModeloNo::Simplificada;
constexpr TipoNo G = TipoNo::Grupo;
constexpr TipoNo V = TipoNo::Vazia;
constexpr TipoNo R = TipoNo::CompartilhadaRural;

// The two income-from-individuals fichas carry one caption; the dependants' node answers to a
// caption of its own, so a pendency of one side never opens the other.
const DefinicaoNoFicha kArvore[] = {
    {0, C, u"Declaração Completa", G},
    {0, S, u"Declaração Simplificada", G},
    {1, A, u"Identificação do Contribuinte", TipoNo::Contribuinte},
    {1, A, u"Rend. Trib. Receb. de PJ", G},
    {2, A, u"pelo Titular", V, u"Rendimentos Tributáveis Recebidos de PJ pelo Titular", 3902},
    {2, A, u"pelos Dependentes", V, u"Rendimentos Tributáveis Recebidos de PJ pelos Dependentes", 3901},
    {1, C, u"Rend. Trib. Receb. de PF/Exterior", G},
    {2, C, u"pelo Titular", V, u"Rendimentos Tributáveis Recebidos de Pessoas Físicas e do Exterior", 4001},
    {2, C, u"pelos Dependentes", V, u"Rendimentos Tributáveis Recebidos de Pessoas Físicas e do Exterior",
     4001, u"", u"Rendimentos Tributáveis Recebidos de Pessoas Físicas e do Exterior pelos Dependentes"},
    {1, C, u"Rend. Isentos e não-tributáveis", V, u"Rendimentos Isentos e Não-Tributáveis", 5501},
    {1, C, u"Rend. Sujeitos à Trib. Exclusiva/Definitiva", V,
     u"Rendimentos Sujeitos à Tributação Exclusiva/Definitiva", 6001},
    {1, C, u"Imposto Pago", V, u"Imposto Pago"},
    {1, S, u"Demais Rendimentos e Imposto Pago", G},
    {2, S, u"do Titular", V, u"Demais Rendimentos e Imposto Pago do Titular"},
    {2, S, u"dos Dependentes", V, u"Demais Rendimentos e Imposto Pago dos Dependentes"},
    {1, S, u"Transportes", V, u"Transportes", 13501},
    {1, A, u"Dependentes", V, u"Dependentes"},
    {1, C, u"Pagamentos e Doações Efetuados", V, u"Pagamentos e Doações Efetuados", 7001},
    {1, A, u"Bens e Direitos", V, u"Bens e Direitos", 7501},
    {1, A, u"Dívidas e Ônus Reais", V, u"Dívidas e Ônus Reais", 57},
    {1, A, u"Informações do Cônjuge", V, u"Informações do Cônjuge", 8501},
    {1, A, u"Espólio", TipoNo::Inventariante},
    {0, A, u"Atividade Rural", G},
    {1, A, u"Brasil", G},
    {2, A, u"Dados e Identificação do Imóvel Explorado - Brasil", V,
     u"Dados e Identificação do Imóvel Explorado - Brasil", 17501,
     u"Dados e Identificação do Imóvel Explorado"},
    {2, A, u"Receitas e Despesas - Brasil", V, u"Receitas e Despesas - Brasil"},
    {2, A, u"Apuração do Resultado - Brasil", V, u"Apuração do Resultado - Brasil", 9504,
     u"Apuração do Resultado"},
    {2, A, u"Movimentação do Rebanho - Brasil", V, u"Movimentação do Rebanho - Brasil", 9505,
     u"Movimentação do Rebanho"},
    {2, A, u"Bens da Atividade Rural - Brasil", V, u"Bens da Atividade Rural - Brasil", 9506,
     u"Bens da Atividade Rural"},
    {2, A, u"Dívidas Vinculadas à Atividade Rural - Brasil", V,
     u"Dívidas Vinculadas à Atividade Rural - Brasil", 63, u"Dívidas Vinculadas à Atividade Rural"},
    {1, A, u"Exterior", G},
    {2, A, u"Dados e Identificação do Imóvel Explorado - Exterior", R,
     u"Dados e Identificação do Imóvel Explorado - Brasil"},
    {2, A, u"Receitas e Despesas - Exterior", V, u"Receitas e Despesas - Exterior"},
    {2, A, u"Apuração do Resultado - Exterior", R, u"Apuração do Resultado - Brasil"},
    {2, A, u"Movimentação do Rebanho - Exterior", R, u"Movimentação do Rebanho - Brasil"},
    {2, A, u"Bens da Atividade Rural - Exterior", R, u"Bens da Atividade Rural - Brasil"},
    {2, A, u"Dívidas Vinculadas à Atividade Rural - Exterior", R,
     u"Dívidas Vinculadas à Atividade Rural - Brasil"},
    {0, A, u"Ganhos de Capital", G},
    {1, A, u"Ganhos de Capital - Bens Imóveis", V, u"Ganhos de Capital - Bens Imóveis", 84},
    {1, A, u"Ganhos de Capital - Bens Móveis", V, u"Ganhos de Capital - Bens Móveis", 84},
    {1, A, u"Ganhos de Capital - Participações Societárias", V,
     u"Ganhos de Capital - Participações Societárias", 84},
    {0, A, u"Moeda Estrangeira", G},
    {1, A, u"Bens, Direitos ou Aplicações Financeiras", G},
    {2, A, u"Rend. Auferidos em Reais", V, u"Moeda Estrangeira - Bens, Direitos e Aplicações Financeiras",
     85},
    {2, A, u"Rend. Auferidos em Moeda Estrangeira", V,
     u"Moeda Estrangeira - Bens, Direitos e Aplicações Financeiras", 85},
    {2, A, u"Rend. Auferidos em Reais e em Moeda Estrangeira", V,
     u"Moeda Estrangeira - Bens, Direitos e Aplicações Financeiras", 85},
    {1, A, u"Espécie", V, u"Moeda Estrangeira - Espécie", 85},
    {0, A, u"Renda Variável", V, u"Demonstrativo de Renda Variável", 11001},
    {0, C, u"Resumo da Declaração", G},
    {1, C, u"Rendimentos Tributáveis e Deduções", V, u"Rendimentos Tributáveis e Deduções", 7002},
    {1, C, u"Cálculo do Imposto", V, u"Cálculo do Imposto", 7004},
    {1, C, u"Outras informações", V, u"Outras informações", 7005},
    {0, S, u"Resumo da Declaração", V, u"Resumo da Declaração", 9501},
};

// Reads up to the closing zero of the literal, so the u"" defaults of the table become empty
// strings.
QString Texto(const char16_t* texto)
{
    return QString::fromUtf16(texto);
}

// A row for both models fits. Otherwise the two flags must agree: a Simplificada row gives false
// on the left, which equals `completa` when that is false too.
bool PertenceAoModelo(ModeloNo modelo, bool completa)
{
    return modelo == ModeloNo::Ambos || (modelo == ModeloNo::Completa) == completa;
}

// The hourglass while a long step runs; the normal cursor comes back however the step ends.
class CursorEspera
{
  public:
    // Qt keeps override cursors on a stack, so objects of this class may nest: SetDeclaracao and
    // MontarArvoreFichas can run inside one wait without the inner end restoring the outer cursor.
    CursorEspera() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CursorEspera() { QApplication::restoreOverrideCursor(); }
    // A copy would take a cursor off the stack that it had not put there.
    CursorEspera(const CursorEspera&) = delete;
    CursorEspera& operator=(const CursorEspera&) = delete;
};

// The rural fichas and the identification of the income-from-individuals side are found by
// their node text: one ficha object sits under two nodes.
bool LegendaPorTextoDoNo(const QString& legenda)
{
    // These captions contain "Exterior" but belong to no rural ficha; without this test they would
    // be sought as node texts, which none of the nodes carries.
    if (legenda.startsWith(kTituloRendPF))
        return false;
    // "Receitas e Despesas - Exterior" goes by node text. A shared ficha returns one title for
    // both its nodes, so the title could not tell Brasil from Exterior.
    return legenda.contains(QStringLiteral("Exterior")) || legenda.contains(QStringLiteral("Brasil"));
}

// The answer when neither the control nor any of its parents names a topic.
constexpr int kTopicoAjudaPadrao = 501;

// The pictures of the tool bar, from the platform's own set.
QStyle::StandardPixmap IconeDoBotao(const QString& nome)
{
    // Built on the first call and kept. The keys are the object names given to NovoBotao, so
    // renaming a button means renaming it here as well.
    static const std::map<QString, QStyle::StandardPixmap> icones = {
        {QStringLiteral("tbtNova"), QStyle::SP_FileIcon},
        {QStringLiteral("tbtAbrir"), QStyle::SP_DialogOpenButton},
        {QStringLiteral("tbtFechar"), QStyle::SP_DialogCloseButton},
        {QStringLiteral("tbtImprimir"), QStyle::SP_FileDialogDetailedView},
        {QStringLiteral("tbtPendencias"), QStyle::SP_MessageBoxWarning},
        {QStringLiteral("tbtCalculadora"), QStyle::SP_ComputerIcon},
        {QStringLiteral("tbtPreparar"), QStyle::SP_DriveFDIcon},
        {QStringLiteral("tbtInternet"), QStyle::SP_DriveNetIcon},
        {QStringLiteral("tbtBackup"), QStyle::SP_DialogSaveButton},
        {QStringLiteral("tbtRestore"), QStyle::SP_BrowserReload},
        {QStringLiteral("tbtHelp"), QStyle::SP_DialogHelpButton},
        {QStringLiteral("tbAnterior"), QStyle::SP_ArrowBack},
        {QStringLiteral("tbProximo"), QStyle::SP_ArrowForward},
        {QStringLiteral("tbTreeView"), QStyle::SP_FileDialogListView},
        {QStringLiteral("tbBusca"), QStyle::SP_FileDialogContentsView},
        {QStringLiteral("tbTutorial"), QStyle::SP_MediaPlay},
        {QStringLiteral("tb80Anos"), QStyle::SP_FileDialogStart},
        {QStringLiteral("tbZumbelo"), QStyle::SP_DirHomeIcon},
        {QStringLiteral("tbMemoria"), QStyle::SP_FileDialogInfoView},
        {QStringLiteral("tbMostrarPendencia"), QStyle::SP_MessageBoxInformation},
    };
    // A name that is not in the table yields SP_CustomBase instead of an error.
    const auto icone = icones.find(nome);
    return icone == icones.end() ? QStyle::SP_CustomBase : icone->second;
}

// A failure where no event handler can pass it on: the program's own handler when it runs,
// otherwise the message alone.
void TratarFalha(std::exception_ptr falha)
{
    // With a plain application object the cast gives null, and the message is shown from here.
    if (auto* aplicacao = dynamic_cast<TAplicacaoVesk*>(QCoreApplication::instance())) {
        aplicacao->TratarExcecao(falha);
        return;
    }
    // An exception_ptr cannot be examined directly: it is thrown again so the catch clauses can
    // sort it by type. The text goes in as an argument and not as the pattern.
    try {
        std::rethrow_exception(falha);
    } catch (const EVeskBase& e) {
        TMsgErro::MostrarErro(QStringLiteral("%s"), {e.Mensagem()});
    } catch (const std::exception& e) {
        TMsgErro::MostrarErro(QStringLiteral("%s"), {QString::fromLocal8Bit(e.what())});
    } catch (...) {
        TMsgErro::MostrarErro(QStringLiteral("Erro desconhecido"));
    }
}

// A button of a tool bar is shown or hidden through the bar's own entry for it.
void MostrarNaBarra(QToolButton* botao, bool visivel)
{
    auto* barra = qobject_cast<QToolBar*>(botao->parentWidget());
    // A button that does not sit on a tool bar gets an empty list, and nothing changes.
    for (QAction* entrada : barra ? barra->actions() : QList<QAction*>()) {
        if (barra->widgetForAction(entrada) == botao)
            entrada->setVisible(visivel);
    }
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Creation and closing

TFMPrincipal::TFMPrincipal(QWidget* parent) : QMainWindow(parent)
{
    FMPrincipal = this;
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    ini_ = TIni::Create();
    // The opening animation is not part of this program; the preference is kept for its menu item.
    (void)ini_->GetMostraAnimacaoAbertura();
    // The order matters. The bars take menus that CriarMenus has made, and the steps after them
    // look up actions and buttons by name and use several without a null test.
    CriarLayout();
    CriarMenus();
    CriarBarras();
    AtualizarEstadoRepositorio();
    AtualizarEstadoDeclaracao();
    AjustarMenusExercicio();
    AplicarRegraTela();
    // Must come after AplicarRegraTela, which ends by hiding the pendency panel and clearing this
    // mark. The panel itself stays hidden until the pendencies are checked.
    SetMarcaPendencia(ini_->GetPendenciaAberta());
    Acao("miMostrarQuadroAberturaFicha")->setChecked(ini_->GetMostraTelasMensagens());
    Acao("miMostrarAnimacaoAbertura")->setChecked(ini_->GetMostraAnimacaoAbertura());
    // Installed on the application, so keys are seen before the control they are aimed at. It
    // comes last, when the widgets that eventFilter compares with exist.
    qApp->installEventFilter(this);
}

TFMPrincipal::~TFMPrincipal()
{
    // The filter and the focus hook go first: closing moves the focus, and neither should run into
    // a window that is being taken down.
    qApp->removeEventFilter(this);
    Desenganchar();
    try {
        // No exception may leave a destructor. When saving fails, FecharDeclaracao(true) puts the
        // declaration back before it throws, so the second call, with false, still finds something
        // to drop.
        FecharDeclaracao(true);
    } catch (...) {
        // Nothing can be told any more; what the ficha could not save is lost with the window.
        TClasseStr::GravarLog(QStringLiteral("Falha ao fechar a declaração com a janela principal"));
        try {
            FecharDeclaracao(false);
        } catch (...) {
            // The facade's pending saves failed as well: the window still goes.
            TClasseStr::GravarLog(QStringLiteral("Falha ao descartar a declaração com a janela principal"));
        }
    }
    // If another window has taken the pointer since, it is left alone.
    if (FMPrincipal == this)
        FMPrincipal = nullptr;
}

void TFMPrincipal::CriarLayout()
{
    setWindowTitle(kTituloSemDeclaracao);
    resize(800, 600);

    auto* central = new QWidget(this);
    auto* layoutCentral = new QVBoxLayout(central);
    layoutCentral->setContentsMargins(0, 0, 0, 0);
    setCentralWidget(central);

    // Both backgrounds share the central layout, and AtualizarEstadoDeclaracao shows one and hides
    // the other.
    CriarFundoImagem(central);
    CriarFundoPrincipal(central);
}

// Shown while no declaration is open.
void TFMPrincipal::CriarFundoImagem(QWidget* central)
{
    pFundoImagem_ = new QWidget(central);
    pFundoImagem_->setObjectName(QStringLiteral("pFundoImagem"));
    // Without this the palette's window colour would not be painted.
    pFundoImagem_->setAutoFillBackground(true);
    QPalette fundo = pFundoImagem_->palette();
    fundo.setColor(QPalette::Window, QColor(255, 255, 179));
    pFundoImagem_->setPalette(fundo);
    image_ = new QLabel(QStringLiteral("VESK 2006"), pFundoImagem_);
    image_->setObjectName(QStringLiteral("image"));
    image_->setAlignment(Qt::AlignCenter);
    (new QVBoxLayout(pFundoImagem_))->addWidget(image_, 0, Qt::AlignCenter);
    central->layout()->addWidget(pFundoImagem_);
}

// The list of fichas beside the shown ficha, its title above and the pendencies below.
void TFMPrincipal::CriarFundoPrincipal(QWidget* central)
{
    pFundoPrincipal_ = new QWidget(central);
    pFundoPrincipal_->setObjectName(QStringLiteral("pFundoPrincipal"));
    pFundoPrincipal_->hide();
    central->layout()->addWidget(pFundoPrincipal_);
    auto* layoutPrincipal = new QHBoxLayout(pFundoPrincipal_);
    layoutPrincipal->setContentsMargins(0, 0, 0, 0);

    splitterPrincipal_ = new QSplitter(Qt::Horizontal, pFundoPrincipal_);
    splitterPrincipal_->setObjectName(QStringLiteral("splitterPrincipal"));
    // The user cannot drag the list of fichas down to nothing; hiding it is left to
    // MostrarRelacaoFichas, which keeps the menu tick and the button in step.
    splitterPrincipal_->setChildrenCollapsible(false);
    // The first resize of the splitter is when a waiting tree width can be applied; eventFilter
    // passes it to AplicarLarguraArvore.
    splitterPrincipal_->installEventFilter(this);
    layoutPrincipal->addWidget(splitterPrincipal_);
    // The tree is created before the content because each becomes the splitter's next child: index
    // 0 is the tree and index 1 the content, as the stretch factors and AplicarLarguraArvore's
    // sizes expect.
    CriarArvore();
    CriarConteudo();
    // A wider window widens the ficha, not the list of fichas.
    splitterPrincipal_->setStretchFactor(0, 0);
    splitterPrincipal_->setStretchFactor(1, 1);
}

void TFMPrincipal::CriarArvore()
{
    pSelecaoFichas_ = new QWidget(splitterPrincipal_);
    pSelecaoFichas_->setObjectName(QStringLiteral("pSelecaoFichas"));
    auto* layoutSelecao = new QVBoxLayout(pSelecaoFichas_);
    layoutSelecao->setContentsMargins(0, 0, 0, 0);
    tvTreeView_ = new QTreeWidget(pSelecaoFichas_);
    tvTreeView_->setObjectName(QStringLiteral("tvTreeView"));
    tvTreeView_->setHeaderHidden(true);
    tvTreeView_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvTreeView_->setMouseTracking(true);
    tvTreeView_->installEventFilter(this);
    layoutSelecao->addWidget(tvTreeView_);
    // Changes made by the user activate the ficha here. Selecionar and LiberarFichas raise
    // selecionando_ around their own changes; without it a cleared tree or a programmed selection
    // would start an activation in the middle of their work.
    connect(tvTreeView_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* atual) {
        if (!selecionando_)
            TreeViewChange(atual);
    });
}

void TFMPrincipal::CriarConteudo()
{
    pFundoLadoConteudo_ = new QFrame(splitterPrincipal_);
    pFundoLadoConteudo_->setObjectName(QStringLiteral("pFundoLadoConteudo"));
    auto* layoutConteudo = new QVBoxLayout(pFundoLadoConteudo_);
    layoutConteudo->setContentsMargins(0, 0, 0, 0);
    pTitulo_ = new QLabel(pFundoLadoConteudo_);
    pTitulo_->setObjectName(QStringLiteral("pTitulo"));
    pTitulo_->setAlignment(Qt::AlignCenter);
    pTitulo_->setMinimumHeight(24);
    layoutConteudo->addWidget(pTitulo_);

    // The scroll area with the ficha is above and the pendencies below, and extra height is shared
    // three to one between them.
    splitterPendencia_ = new QSplitter(Qt::Vertical, pFundoLadoConteudo_);
    splitterPendencia_->setObjectName(QStringLiteral("SplitterPendencia"));
    layoutConteudo->addWidget(splitterPendencia_, 1);
    pFichas_ = new QScrollArea(splitterPendencia_);
    pFichas_->setObjectName(QStringLiteral("pFichas"));
    pFichas_->setWidgetResizable(true);
    // Made without a parent because setWidget hands it to the scroll area, which then owns it.
    painelFichas_ = new QWidget;
    painelFichas_->setObjectName(QStringLiteral("painelFichas"));
    pFichas_->setWidget(painelFichas_);
    paPendencias_ = new QWidget(splitterPendencia_);
    paPendencias_->setObjectName(QStringLiteral("paPendencias"));
    paPendencias_->setAutoFillBackground(true);
    QPalette branco = paPendencias_->palette();
    branco.setColor(QPalette::Window, Qt::white);
    paPendencias_->setPalette(branco);
    (new QVBoxLayout(paPendencias_))->setContentsMargins(0, 0, 0, 0);
    paPendencias_->hide();
    splitterPendencia_->setStretchFactor(0, 3);
    splitterPendencia_->setStretchFactor(1, 1);
}

// The action belongs to its menu, which sits below the window, so Acao can find it by `nome`; that
// name must therefore be unique among the window's actions. An empty `acao` leaves the item
// without a handler, and a zero help topic sets no property.
QAction* TFMPrincipal::NovaAcao(QMenu* menu, const QString& nome, const QString& legenda,
                                std::function<void()> acao, const QKeySequence& atalho, int contextoAjuda)
{
    auto* item = menu->addAction(legenda);
    item->setObjectName(nome);
    if (!atalho.isEmpty())
        item->setShortcut(atalho);
    if (contextoAjuda)
        item->setProperty("helpContext", contextoAjuda);
    if (acao)
        connect(item, &QAction::triggered, this, [acao = std::move(acao)] { acao(); });
    return item;
}

// Buttons are found again by `nome`, through Botao and through the picture table of IconeDoBotao.
// A checkable button has already changed its own tick when `acao` runs, a fact the tree and
// pendency handlers must allow for.
QToolButton* TFMPrincipal::NovoBotao(QToolBar* barra, const QString& nome, const QString& dica,
                                     std::function<void()> acao, bool marcavel)
{
    auto* botao = new QToolButton(barra);
    botao->setObjectName(nome);
    botao->setToolTip(dica);
    botao->setText(dica);
    botao->setIcon(style()->standardIcon(IconeDoBotao(nome)));
    botao->setToolButtonStyle(Qt::ToolButtonIconOnly);
    botao->setCheckable(marcavel);
    // A click on the bar leaves the focus in the field being edited. Help depends on this, since
    // it asks the focused control for its topic.
    botao->setFocusPolicy(Qt::NoFocus);
    // The bar wraps the button in an action of its own, the entry MostrarNaBarra looks for. It
    // must exist before a button can be hidden.
    barra->addWidget(botao);
    if (acao)
        connect(botao, &QToolButton::clicked, this, [acao = std::move(acao)] { acao(); });
    return botao;
}

// Commands whose screens come later stay visible with their captions, and disabled.
void TFMPrincipal::Adiar(QObject* comando)
{
    // Once listed, a command stays off whatever is asked later. AtualizarEstadoRepositorio may ask
    // for "miGravar" when declarations are stored, and Habilitar turns that request into a
    // disable.
    adiados_.push_back(comando);
    Habilitar(comando, false);
}

void TFMPrincipal::Habilitar(QObject* comando, bool habilitado)
{
    // A lookup that found nothing is ignored, so the state methods may pass the result of Acao or
    // Botao straight in.
    if (!comando)
        return;
    if (std::find(adiados_.begin(), adiados_.end(), comando) != adiados_.end())
        habilitado = false;
    // Actions and widgets share no common setEnabled, so the command is tried as one and then as
    // the other.
    if (auto* acao = qobject_cast<QAction*>(comando))
        acao->setEnabled(habilitado);
    else if (auto* widget = qobject_cast<QWidget*>(comando))
        widget->setEnabled(habilitado);
}

// Searches the whole tree of children by type and object name and returns null when nothing fits.
// Habilitar accepts that null; callers that use the result directly need a name that exists.
QAction* TFMPrincipal::Acao(const char* nome) const
{
    return findChild<QAction*>(QString::fromLatin1(nome));
}

QToolButton* TFMPrincipal::Botao(const char* nome) const
{
    return findChild<QToolButton*>(QString::fromLatin1(nome));
}

void TFMPrincipal::CriarMenus()
{
    auto* mmPrincipal = menuBar();
    mmPrincipal->setObjectName(QStringLiteral("mmPrincipal"));
    CriarMenuDeclaracao(mmPrincipal);
    CriarMenuPreenchimento(mmPrincipal);
    // Ampersands of node texts stay text: the Fichas menu adds no accelerators of its own.
    miFichas_ = mmPrincipal->addMenu(QStringLiteral("&Fichas"));
    miFichas_->menuAction()->setObjectName(QStringLiteral("miFichas"));
    CriarMenuFerramentas(mmPrincipal);
    CriarMenuAjuda(mmPrincipal);

    // Both navigation menus are created empty and filled when about to show, so their entries
    // match the node that is current at that moment. CriarBarras attaches them to the arrow
    // buttons.
    menuAnterior_ = new QMenu(this);
    menuAnterior_->setObjectName(QStringLiteral("menuNavegacaoAnterior"));
    connect(menuAnterior_, &QMenu::aboutToShow, this, [this] { MontarMenuNavegacao(true); });
    menuProximo_ = new QMenu(this);
    menuProximo_->setObjectName(QStringLiteral("menuNavegacaoProximo"));
    connect(menuProximo_, &QMenu::aboutToShow, this, [this] { MontarMenuNavegacao(false); });
}

void TFMPrincipal::CriarMenuDeclaracao(QMenuBar* barra)
{
    auto* miDeclaracao = barra->addMenu(QStringLiteral("&Declaração"));
    miDeclaracao->setObjectName(QStringLiteral("MiDeclaracao"));
    NovaAcao(
        miDeclaracao, QStringLiteral("miNova"), QStringLiteral("&Nova..."), [this] { tbtNovaClick(); },
        QKeySequence(Qt::CTRL | Qt::Key_N), 16020);
    NovaAcao(
        miDeclaracao, QStringLiteral("miAbrir"), QStringLiteral("&Abrir..."), [this] { tbtAbrirClick(); },
        QKeySequence(Qt::CTRL | Qt::Key_A), 16010);
    NovaAcao(miDeclaracao, QStringLiteral("miFechar"), QStringLiteral("&Fechar..."),
             [this] { tbtFecharClick(); });
    NovaAcao(
        miDeclaracao, QStringLiteral("miExcluir"), QStringLiteral("&Excluir..."),
        [this] { miExcluirClick(); }, {}, 16060);
    miDeclaracao->addSeparator();
    CriarMenuImpressao(miDeclaracao);
    Adiar(NovaAcao(miDeclaracao, QStringLiteral("miImportarExercAnterior"),
                   QStringLiteral("Importar Dados da Declaração de 2005"), nullptr,
                   QKeySequence(Qt::CTRL | Qt::Key_M), 16080));
    NovaAcao(
        miDeclaracao, QStringLiteral("miPendencias"), QStringLiteral("&Verificar Pendências ..."),
        [this] { tbtPendenciasClick(); }, QKeySequence(Qt::Key_F5), 16100);
    Adiar(NovaAcao(miDeclaracao, QStringLiteral("miPreparar"),
                   QStringLiteral("&Gravar Declaração para Entrega à DTX..."), nullptr,
                   QKeySequence(Qt::CTRL | Qt::Key_G), 16050));
    Adiar(NovaAcao(miDeclaracao, QStringLiteral("MiInternet"), QStringLiteral("&Transmitir via Internet"),
                   nullptr, QKeySequence(Qt::CTRL | Qt::Key_I), 17010));
    NovaAcao(miDeclaracao, QStringLiteral("miTransmitirCertificacao"),
             QStringLiteral("T&ransmitir via Internet com Certificação"), nullptr)
        ->setVisible(false);
    miDeclaracao->addSeparator();
    // Leaves through close, so closeEvent saves the open declaration and can refuse.
    NovaAcao(
        miDeclaracao, QStringLiteral("miSair"), QStringLiteral("&Sair do Programa"), [this] { close(); },
        QKeySequence(Qt::ALT | Qt::Key_F4), 16040);
}

// The print items, each repeated in the drop-down of the print button.
void TFMPrincipal::CriarMenuImpressao(QMenu* miDeclaracao)
{
    // The name goes on the menu's action, not on the menu, because Acao searches for actions.
    auto* miImprimir = miDeclaracao->addMenu(QStringLiteral("&Imprimir ..."));
    miImprimir->menuAction()->setObjectName(QStringLiteral("miImprimir"));
    miImprimir->menuAction()->setProperty("helpContext", 16070);
    auto* menuImpressao = new QMenu(this);
    menuImpressao->setObjectName(QStringLiteral("menuImpressao"));
    struct ItemImpressao {
        const char* item;
        const char* popup;
        QString legenda;
        QString legendaPopup;
        QKeySequence atalho;
    };
    const ItemImpressao itensImpressao[] = {
        {"miPrintDeclaracao", "popDeclaracao", QStringLiteral("&Declaração"), QStringLiteral("&Declaração"),
         QKeySequence(Qt::CTRL | Qt::Key_P)},
        {"miPrintRecibo", "popRecibo", QStringLiteral("Reci&bo"), QStringLiteral("Reci&bo"), {}},
        {"miPrintDarf", "popDarf", QStringLiteral("Dar&f"), QStringLiteral("Dar&f"), {}},
        {"miPrintDarfBarras",
         "popDarfBarras",
         QStringLiteral("Darf com Código de Barras"),
         QStringLiteral("Darf com código de barras"),
         {}},
        {"miDarfdemultaporentregaematraso",
         "popDarfdeMultaporAtrasonaEntrega",
         QStringLiteral("Darf de Multa por Entrega em Atraso"),
         QStringLiteral("Darf de multa por atraso na entrega"),
         {}},
    };
    // Each row yields two actions with separate names. The shortcut goes to the menu bar item
    // alone: Qt fires neither of two enabled actions that share one key sequence.
    for (const auto& item : itensImpressao) {
        Adiar(NovaAcao(miImprimir, QString::fromLatin1(item.item), item.legenda, nullptr, item.atalho));
        Adiar(NovaAcao(menuImpressao, QString::fromLatin1(item.popup), item.legendaPopup, nullptr));
    }
}

void TFMPrincipal::CriarMenuPreenchimento(QMenuBar* barra)
{
    auto* miPreenchimento = barra->addMenu(QStringLiteral("&Preenchimento"));
    miPreenchimento->menuAction()->setObjectName(QStringLiteral("miPreenchimento"));
    // Both items lead to the same ficha; AtualizarEstadoDeclaracao shows the one that fits the
    // model of the open declaration.
    const auto identificacao = [this] { SelecionarFicha(QStringLiteral("Identificação do Contribuinte")); };
    NovaAcao(miPreenchimento, QStringLiteral("miCompleta"), QStringLiteral("Declaração &Completa"),
             identificacao);
    NovaAcao(miPreenchimento, QStringLiteral("miSimplificada"), QStringLiteral("Declaração &Simplificada"),
             identificacao);
    // In the simplified tree this text is a ficha. In the complete tree it is a group, and
    // SelecionarFicha walks on to "Rendimentos Tributáveis e Deduções" below it.
    NovaAcao(miPreenchimento, QStringLiteral("miResumo"), QStringLiteral("Resumo da &Declaração"),
             [this] { SelecionarFicha(QStringLiteral("Resumo da Declaração")); });
    Adiar(NovaAcao(miPreenchimento, QStringLiteral("miComprovante"),
                   QStringLiteral("&Preencher via Assistente Comprovante de Rendimentos"), nullptr));
    Adiar(NovaAcao(miPreenchimento, QStringLiteral("miCarneLeao"),
                   QStringLiteral("Importar Dados de Mirvê-&Zoão 2005"), nullptr));
    auto* miRural = miPreenchimento->addMenu(QStringLiteral("Atividade &Rural"));
    miRural->menuAction()->setObjectName(QStringLiteral("miRural"));
    // "Brasil" is a group node, so the first ficha below it opens.
    NovaAcao(miRural, QStringLiteral("miRuralBrasil"), QStringLiteral("Propriedades no &Brasil"),
             [this] { SelecionarFicha(QStringLiteral("Brasil")); });
    NovaAcao(miRural, QStringLiteral("miRuralExterior"), QStringLiteral("Propriedades no &Exterior"),
             [this] { SelecionarFicha(QStringLiteral("Exterior")); });
    Adiar(NovaAcao(miPreenchimento, QStringLiteral("miImportarGC"),
                   QStringLiteral("&Importar Dados de Ridizo vu Dovizov 2005"), nullptr, {}, 17000));
    NovaAcao(miPreenchimento, QStringLiteral("miGC"), QStringLiteral("&Ganhos de Capital"),
             [this] { SelecionarFicha(QStringLiteral("Ganhos de Capital")); });
    Adiar(NovaAcao(miPreenchimento, QStringLiteral("miImportarME"),
                   QStringLiteral("Importar Dados de Zivozo ve Vidivir &Iravi Voredevirud 2005"), nullptr));
    NovaAcao(miPreenchimento, QStringLiteral("miGCMoedaEstrangeira"),
             QStringLiteral("Ganhos de Capital - Moeda &Estrangeira"),
             [this] { SelecionarFicha(QStringLiteral("Moeda Estrangeira")); });
    NovaAcao(miPreenchimento, QStringLiteral("MiRendaVar"), QStringLiteral("Renda &Variável"),
             [this] { SelecionarFicha(QStringLiteral("Renda Variável")); });
}

void TFMPrincipal::CriarMenuFerramentas(QMenuBar* barra)
{
    auto* miUtilitarios = barra->addMenu(QStringLiteral("Ferramen&tas"));
    miUtilitarios->menuAction()->setObjectName(QStringLiteral("miUtilitarios"));
    Adiar(NovaAcao(miUtilitarios, QStringLiteral("miConverter"),
                   QStringLiteral("Converter Declaração para Simplificada"), nullptr));
    Adiar(NovaAcao(miUtilitarios, QStringLiteral("miCalculadora"), QStringLiteral("&Calculadora"), nullptr,
                   {}, 16090));
    auto* miCopia = miUtilitarios->addMenu(QStringLiteral("Có&pia de Segurança "));
    miCopia->menuAction()->setObjectName(QStringLiteral("miCopiaSeguranca"));
    miCopia->menuAction()->setProperty("helpContext", 16110);
    Adiar(NovaAcao(miCopia, QStringLiteral("miGravar"), QStringLiteral("&Gravar ..."), nullptr,
                   QKeySequence(Qt::CTRL | Qt::Key_B), 16110));
    Adiar(NovaAcao(miCopia, QStringLiteral("miRestaurar"), QStringLiteral("&Restaurar..."), nullptr,
                   QKeySequence(Qt::CTRL | Qt::Key_T), 16110));
    // The separator is named so that AjustarMenusExercicio can hide it like any other action.
    miUtilitarios->addSeparator()->setObjectName(QStringLiteral("separador2"));
    auto* animacao = NovaAcao(miUtilitarios, QStringLiteral("miMostrarAnimacaoAbertura"),
                              QStringLiteral("Mostrar Animação de Abertura"),
                              [this] { miMostrarAnimacaoAberturaClick(); });
    animacao->setCheckable(true);
    auto* quadro = NovaAcao(miUtilitarios, QStringLiteral("miMostrarQuadroAberturaFicha"),
                            QStringLiteral("Mostrar Quadro de Abertura de Ficha"), nullptr);
    quadro->setCheckable(true);
    Adiar(quadro);
    auto* arvore =
        NovaAcao(miUtilitarios, QStringLiteral("miMostrarTreeView"),
                 QStringLiteral("Mostrar Relação de Fichas"), [this] { miMostrarTreeViewClick(false); });
    arvore->setCheckable(true);
    auto* pendencia =
        NovaAcao(miUtilitarios, QStringLiteral("miMostrarPendencia"),
                 QStringLiteral("Mostrar Pendências nesta Janela"), [this] { tbMostrarPendenciaClick(); });
    // The item is hidden but must exist: SetMarcaPendencia sets its tick without testing for null.
    pendencia->setCheckable(true);
    pendencia->setVisible(false);
    NovaAcao(miUtilitarios, QStringLiteral("miConjuntoOuSeparado"),
             QStringLiteral("Informar Melhor Opção Conjunto ou Separado"), nullptr);
}

// Help items keep their topic numbers; there is no help file to open them in.
void TFMPrincipal::CriarMenuAjuda(QMenuBar* barra)
{
    auto* miAjuda = barra->addMenu(QStringLiteral("&Ajuda"));
    miAjuda->menuAction()->setObjectName(QStringLiteral("miAjuda"));
    struct ItemAjuda {
        const char* nome;
        QString legenda;
        int topico;
    };
    const ItemAjuda itensAjuda[] = {
        {"miHelpConteudo", QStringLiteral("&Conteúdo"), 501},
        {"miHelpInstrucoes", QStringLiteral("&Instruções de Preenchimento"), 502},
        {"Comofazerpara2", QStringLiteral("Como &Fazer para"), 15501},
        {"miErrosFrequentes", QStringLiteral("Erros mais Freqüentes no Preenchimento da Declaração"), 17000},
        {"miFaq", QStringLiteral("Perguntas mais &Freqüentes"), 16503},
        {"miOutros", QStringLiteral("&Programas de VESK Disponibilizados pela DTX"), 503},
    };
    for (const auto& item : itensAjuda) {
        // Copied into the handler by value, because the handler outlives the table and the loop.
        const int topico = item.topico;
        NovaAcao(miAjuda, QString::fromLatin1(item.nome), item.legenda,
                 [this, topico] { ultimoTopicoAjuda_ = topico; });
    }
    Adiar(NovaAcao(miAjuda, QStringLiteral("miTutorial"), QStringLiteral("&Tutorial"), nullptr));
    Adiar(NovaAcao(miAjuda, QStringLiteral("miZumbelo"), QStringLiteral("Zumbelo"), nullptr));
    Adiar(NovaAcao(miAjuda, QStringLiteral("miMemoria"), QStringLiteral("Memória da Fiscoria"), nullptr));
    Adiar(NovaAcao(miAjuda, QStringLiteral("mi80Anos"), QStringLiteral("&80 Anos de Imposto de Renda"),
                   nullptr));
    Adiar(NovaAcao(miAjuda, QStringLiteral("miSobre"), QStringLiteral("Sobre o VESK 2006"), nullptr));
}

void TFMPrincipal::CriarBarras()
{
    const auto barra = [this](const char* nome) {
        auto* b = addToolBar(QString::fromLatin1(nome));
        b->setObjectName(QString::fromLatin1(nome));
        b->setMovable(false);
        return b;
    };
    auto* tbDeclaracao = barra("tbDeclaracao");
    NovoBotao(tbDeclaracao, QStringLiteral("tbtNova"), QStringLiteral("Nova"), [this] { tbtNovaClick(); });
    NovoBotao(tbDeclaracao, QStringLiteral("tbtAbrir"), QStringLiteral("Abrir"), [this] { tbtAbrirClick(); });
    NovoBotao(tbDeclaracao, QStringLiteral("tbtFechar"), QStringLiteral("Fechar"),
              [this] { tbtFecharClick(); });

    auto* tbImprimirPendencias = barra("tbImprimirPendencias");
    auto* imprimir =
        NovoBotao(tbImprimirPendencias, QStringLiteral("tbtImprimir"), QStringLiteral("Imprimir"), nullptr);
    // Found by name, so CriarMenuImpressao must have run before.
    imprimir->setMenu(findChild<QMenu*>(QStringLiteral("menuImpressao")));
    // The arrow beside the button opens the menu, while a click on the button itself keeps its own
    // meaning.
    imprimir->setPopupMode(QToolButton::MenuButtonPopup);
    Adiar(imprimir);
    NovoBotao(tbImprimirPendencias, QStringLiteral("tbtPendencias"),
              QStringLiteral("Verificar pendências (F5)"), [this] { tbtPendenciasClick(); });

    auto* tbCalculadora = barra("tbCalculadora");
    Adiar(NovoBotao(tbCalculadora, QStringLiteral("tbtCalculadora"), QStringLiteral("Calculadora"), nullptr));

    auto* tbUtilitarios = barra("tbUtilitarios");
    Adiar(NovoBotao(tbUtilitarios, QStringLiteral("tbtPreparar"),
                    QStringLiteral("Gravar declaração para entrega à DTX"), nullptr));
    Adiar(NovoBotao(tbUtilitarios, QStringLiteral("tbtInternet"), QStringLiteral("Transmitir via Internet"),
                    nullptr));
    auto* backup = NovoBotao(tbUtilitarios, QStringLiteral("tbtBackup"),
                             QStringLiteral("Gravar cópia de segurança"), nullptr);
    auto* restore = NovoBotao(tbUtilitarios, QStringLiteral("tbtRestore"),
                              QStringLiteral("Restaurar cópia de segurança"), nullptr);
    for (auto* oculto : {backup, restore}) {
        Adiar(oculto);
        MostrarNaBarra(oculto, false);
    }

    auto* tbHelp = barra("tbHelp");
    NovoBotao(tbHelp, QStringLiteral("tbtHelp"), QStringLiteral("Ajuda"), [this] { tbtHelpClick(); });

    auto* tbNavegacao = barra("tbNavegacao");
    auto* anterior = NovoBotao(tbNavegacao, QStringLiteral("tbAnterior"), QStringLiteral("Anterior"),
                               [this] { tbAnteriorClick(); });
    anterior->setMenu(menuAnterior_);
    anterior->setPopupMode(QToolButton::MenuButtonPopup);
    auto* proximo = NovoBotao(tbNavegacao, QStringLiteral("tbProximo"), QStringLiteral("Próxima ficha"),
                              [this] { tbProximoClick(); });
    proximo->setMenu(menuProximo_);
    proximo->setPopupMode(QToolButton::MenuButtonPopup);
    NovoBotao(
        tbNavegacao, QStringLiteral("tbTreeView"), QStringLiteral("Mostrar relação de fichas"),
        [this] { miMostrarTreeViewClick(true); }, true);

    auto* tbSites = barra("tbSites");
    // Makes one button of this bar, puts it on the deferred list and sets whether its entry shows.
    const auto site = [&](const char* nome, const QString& dica, bool visivel) {
        auto* botao = NovoBotao(tbSites, QString::fromLatin1(nome), dica, nullptr);
        Adiar(botao);
        MostrarNaBarra(botao, visivel);
    };
    site("tbBusca", QStringLiteral("Busca"), false);
    site("tbTutorial", QStringLiteral("Tutorial"), true);
    site("tb80Anos", QStringLiteral("80 anos Imposto de Renda"), false);
    site("tbZumbelo", QStringLiteral("Zumbelo"), true);
    site("tbMemoria", QStringLiteral("Memória da Fiscoria"), true);
    // Hidden, yet needed: SetMarcaPendencia keeps its tick and does not test whether the button is
    // there.
    MostrarNaBarra(NovoBotao(
                       tbSites, QStringLiteral("tbMostrarPendencia"),
                       QStringLiteral("Mostrar pendências nesta janela"),
                       [this] { tbMostrarPendenciaClick(); }, true),
                   false);
}

// Runs after the menus and bars are built and settles the captions that carry a year and what is
// shown. Results of Acao and Botao are used here without a null test, so every name listed must
// belong to an existing command.
void TFMPrincipal::AjustarMenusExercicio()
{
    Acao("miImportarExercAnterior")->setText(QStringLiteral("Importar Dados da Declaração de 2005"));
    Acao("miCarneLeao")->setText(QStringLiteral("Importar Dados de Mirvê-&Zoão 2005"));
    Acao("miImportarGC")->setText(QStringLiteral("&Importar Dados de Ridizo vu Dovizov 2005"));
    Acao("miImportarME")
        ->setText(QStringLiteral("Importar Dados de Zivozo ve Vidivir &Iravi Voredevirud 2005"));
    Acao("miSobre")->setText(QStringLiteral("Sobre o VESK 2006"));
    Acao("miCompleta")->setText(QStringLiteral("Declaração &Completa"));
    for (const char* visivel : {"miConverter", "miTutorial", "miZumbelo", "miFaq", "miErrosFrequentes",
                                "miComprovante", "miPrintDarfBarras", "miDarfdemultaporentregaematraso",
                                "popDarfBarras", "popDarfdeMultaporAtrasonaEntrega"})
        Acao(visivel)->setVisible(true);
    for (const char* oculto : {"separador2", "mi80Anos", "miConjuntoOuSeparado"})
        Acao(oculto)->setVisible(false);
    for (const char* botao : {"tbTutorial", "tbZumbelo"})
        MostrarNaBarra(Botao(botao), true);
    for (const char* botao : {"tbBusca", "tb80Anos"})
        MostrarNaBarra(Botao(botao), false);
    findChild<QToolBar*>(QStringLiteral("tbSites"))->setVisible(true);
}

// A screen is adequate from 800 by 600 at up to 96 dots per inch, and it is `justa` when it sits
// exactly on a limit. So 1024 by 768 at 96 gives true, false, false; 800 by 600 at 96 gives true,
// false, true; and 1920 by 1080 at 120 gives false, true, true.
TFMPrincipal::RegraTela TFMPrincipal::AvaliarTela(int largura, int altura, double pontosPorPolegada)
{
    const bool adequada = largura >= 800 && altura >= 600 && pontosPorPolegada <= 96;
    const bool justa = largura == 800 || altura == 600 || pontosPorPolegada > 96;
    return {adequada, !adequada, !adequada || justa};
}

void TFMPrincipal::AplicarRegraTela()
{
    // The window's own screen comes first, then the primary one. With neither, 800 by 600 at 96 is
    // assumed, which counts as adequate but exact.
    const QScreen* tela = screen() ? screen() : QGuiApplication::primaryScreen();
    const QRect area = tela ? tela->geometry() : QRect(0, 0, 800, 600);
    const RegraTela regra = AvaliarTela(area.width(), area.height(), tela ? tela->logicalDotsPerInch() : 96);
    // A negative width hides the tree.
    MostrarRelacaoFichas(regra.mostrarArvore ? kLarguraArvore : -1);
    // The maximised flag is added to the present state, so other state flags survive.
    if (regra.maximizar)
        setWindowState(windowState() | Qt::WindowMaximized);
    if (regra.avisar) {
        const QString nome = QStringLiteral("VESK 2006");
        TMsgErro::MostrarDialogo(TMsgErro::FmtMsgErr(kAvisoTela, {nome, nome}), nome,
                                 TTipoDialogo::Informacao, BotaoOk, 15505);
    }
    MostrarPainelPendencias(-1);
}

void TFMPrincipal::closeEvent(QCloseEvent* evento)
{
    // Closing the window closes the declaration first, which saves the shown ficha. The exception
    // is caught here because it must not pass through Qt's event delivery.
    try {
        SetDeclaracao(nullptr);
    } catch (...) {
        // What could not be saved stays open and on screen; the user is told why.
        evento->ignore();
        TratarFalha(std::current_exception());
        return;
    }
    QMainWindow::closeEvent(evento);
}

void TFMPrincipal::changeEvent(QEvent* evento)
{
    QMainWindow::changeEvent(evento);
    // The event comes both when the window gains and when it loses activation; the test keeps the
    // gain.
    if (evento->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
}

// Another window may have changed the data meanwhile, so the selected ficha is refreshed and the
// stored declarations are looked up again. The commands that create and delete declarations also
// call it directly.
void TFMPrincipal::FormActivate()
{
    if (declaracaoAtual_) {
        if (TFrameGenerico* ficha = FichaDoNo(tvTreeView_->currentItem()))
            ficha->Atualizar();
    }
    AtualizarEstadoRepositorio();
}

std::shared_ptr<IFachadaVesk> TFMPrincipal::Fachada() const
{
    return TAcessoFachada::ObterFachada();
}

// ---------------------------------------------------------------------------------------------
// Opening and closing a declaration

void TFMPrincipal::SetDeclaracao(std::shared_ptr<IdDeclaracao> declaracao)
{
    // Null is the request to close, and does nothing harmful when no declaration is open.
    if (!declaracao) {
        FecharDeclaracao(true);
        return;
    }
    // The previous declaration is saved and closed before the new one is taken. If that throws,
    // the call ends here and the old declaration stays open.
    if (declaracaoAtual_)
        FecharDeclaracao(true);
    declaracaoAtual_ = std::move(declaracao);
    TClasseStr::GravarLog(QStringLiteral("Abrindo declaração ") +
                          TClasseStr::PontuarCPFCNPJ(declaracaoAtual_->GetCPF()));
    CursorEspera espera;
    // The tree comes after declaracaoAtual_ is set, since the model of the declaration decides
    // which rows are kept.
    MontarArvoreFichas();
    AtualizarEstadoDeclaracao();
    paPendencias_->hide();
    // Node 0 is the root group, so node 1, "Identificação do Contribuinte", is the first ficha
    // shown. Selecionar mutes the tree's signal, hence the explicit TreeViewChange.
    const auto nos = NosEmOrdem();
    if (nos.size() > 1) {
        Selecionar(nos[1]);
        TreeViewChange(tvTreeView_->currentItem());
    }
    // The hook goes on last; the focus changes made while the first ficha opens are not answered
    // with a pendency check.
    Enganchar();
}

// Closes without asking the shown ficha to save.
void TFMPrincipal::DescartarDeclaracao()
{
    FecharDeclaracao(false);
}

void TFMPrincipal::FecharDeclaracao(bool gravar)
{
    if (declaracaoAtual_)
        TClasseStr::GravarLog(QStringLiteral("Fechando declaração ") +
                              TClasseStr::PontuarCPFCNPJ(declaracaoAtual_->GetCPF()));
    // The focus change just below would otherwise start a check of the pendencies on a declaration
    // that is closing.
    Desenganchar();
    CursorEspera espera;
    // Moving the focus to the tree makes the edited field lose it, so the field can finish its
    // entry while the declaration is still in place. When discarding there is nothing to finish.
    if (declaracaoAtual_ && gravar && tvTreeView_->isVisible() && tvTreeView_->isEnabled())
        tvTreeView_->setFocus(Qt::OtherFocusReason);
    // The declaration is set aside, not dropped. While Desativar runs the window counts as closed,
    // so handlers that test declaracaoAtual_ return early, and the catch below can still put it
    // back.
    auto anterior = std::move(declaracaoAtual_);
    declaracaoAtual_ = nullptr;
    if (fichaAtual_ && gravar) {
        try {
            fichaAtual_->Desativar();
        } catch (...) {
            // The ficha could not save: the declaration stays open on it, nothing is dropped.
            declaracaoAtual_ = std::move(anterior);
            Enganchar();
            throw;
        }
    }
    fichaAtual_ = nullptr;
    TfmPendencia::Descartar();
    LiberarFichas();
    AtualizarEstadoDeclaracao();
    // With nothing open, an ordinary close leaves the cache alone; a discard clears it in any
    // case. That covers the destructor's second attempt when LimparCache itself threw in the
    // first, by which time `anterior` is already null.
    if (anterior || !gravar) {
        if (const auto fachada = Fachada())
            fachada->LimparCache();
    }
}

// Walks the table once and keeps the rows of the declaration's model. `pais` holds the path to the
// latest node and `criadas` the fichas by node text, so that the Exterior rows can find those of
// Brasil.
void TFMPrincipal::MontarArvoreFichas()
{
    LiberarFichas();
    const bool completa = declaracaoAtual_ && declaracaoAtual_->GetCompleta();
    std::vector<QTreeWidgetItem*> pais;
    std::map<QString, TFrameGenerico*> criadas;
    QTreeWidgetItem* raizDeclaracao = nullptr;
    QTreeWidgetItem* resumo = nullptr;
    for (const auto& definicao : kArvore) {
        if (!PertenceAoModelo(definicao.modelo, completa))
            continue;
        AcrescentarNo(definicao, pais, criadas);
        // The first root kept is the declaration's own group, "Declaração Completa" or "Declaração
        // Simplificada".
        if (definicao.nivel == 0 && !raizDeclaracao)
            raizDeclaracao = pais.back();
        // Holds for the complete tree. In the simplified one the node of the same text is a ficha
        // without children, and there is nothing to expand.
        if (definicao.nivel == 0 && definicao.tipo == TipoNo::Grupo &&
            Texto(definicao.texto) == QStringLiteral("Resumo da Declaração"))
            resumo = pais.back();
    }
    if (resumo)
        resumo->setExpanded(true);
    if (raizDeclaracao) {
        raizDeclaracao->setExpanded(true);
        // Selected without activating anything; SetDeclaracao moves on to the first ficha.
        Selecionar(raizDeclaracao);
    }
}

void TFMPrincipal::AcrescentarNo(const DefinicaoNoFicha& definicao, std::vector<QTreeWidgetItem*>& pais,
                                 std::map<QString, TFrameGenerico*>& criadas)
{
    // Cuts the path back to the ancestors of the new node. After a level 2 row the path has three
    // nodes; another level 2 row cuts it to two and hangs from the same group, and a level 1 row
    // cuts it to one. A level deeper than the path would add null parents.
    pais.resize(static_cast<std::size_t>(definicao.nivel));
    auto* no = pais.empty() ? new QTreeWidgetItem(tvTreeView_) : new QTreeWidgetItem(pais.back());
    no->setText(0, Texto(definicao.texto));
    pais.push_back(no);
    if (definicao.tipo == TipoNo::Grupo)
        return;
    TFrameGenerico* ficha = CriarFicha(definicao, criadas);
    fichasDosNos_[no] = ficha;
    // Node texts such as "pelo Titular" repeat, and the later ficha replaces the earlier in this
    // map. That does no harm here, because the lookups use the Brasil texts, which occur once.
    criadas[no->text(0)] = ficha;
    const QString legenda = Texto(definicao.legendaPendencia);
    if (!legenda.isEmpty())
        legendasPendencia_[no] = legenda;
}

// Gives the ficha of a row and records in liberacoes_ how to give it back, one entry for each
// ficha. Grupo never gets this far, as AcrescentarNo returns first.
TFrameGenerico* TFMPrincipal::CriarFicha(const DefinicaoNoFicha& definicao,
                                         std::map<QString, TFrameGenerico*>& criadas)
{
    switch (definicao.tipo) {
    case TipoNo::Contribuinte: {
        TFrameGenerico* ficha = TFichaUnica<TFMContribuinte>::Obter();
        // The instance belongs to TFichaUnica, so releasing it goes through there and not through
        // delete.
        liberacoes_[ficha] = [] { TFichaUnica<TFMContribuinte>::Liberar(); };
        return ficha;
    }
    case TipoNo::Inventariante: {
        TFrameGenerico* ficha = TFichaUnica<TfmInventariante>::Obter();
        liberacoes_[ficha] = [] { TFichaUnica<TfmInventariante>::Liberar(); };
        return ficha;
    }
    case TipoNo::CompartilhadaRural:
        // The Brasil row must stand earlier in the table, or `at` throws. No release is recorded,
        // because the Brasil node has already recorded the one for this ficha.
        return criadas.at(Texto(definicao.titulo));
    case TipoNo::Vazia:
    case TipoNo::Grupo:
        break;
    }
    fichasVazias_.push_back(std::make_unique<TFichaVazia>(Texto(definicao.titulo), definicao.contextoAjuda,
                                                          Texto(definicao.tituloRural)));
    TFichaVazia* ficha = fichasVazias_.back().get();
    // Erasing the unique_ptr destroys the ficha. The pointer is compared by address to find its
    // owner in fichasVazias_.
    liberacoes_[ficha] = [this, ficha] {
        std::erase_if(fichasVazias_, [ficha](const auto& propria) { return propria.get() == ficha; });
    };
    return ficha;
}

// Each ficha is given back once, however many nodes show it: the Exterior rural nodes lose
// their children (the Brasil group's fichas) before the walk reaches them.
void TFMPrincipal::LiberarFichas()
{
    for (std::size_t indice = 0;; ++indice) {
        // The list is taken anew at each step, since the body may delete nodes that an older list
        // would still hold.
        const auto nos = NosEmOrdem();
        if (indice >= nos.size())
            break;
        QTreeWidgetItem* no = nos[indice];
        if (no->text(0) == QStringLiteral("Exterior") && no->childCount() > 0) {
            // This ficha is the one below Exterior that is not shared. Its caption makes
            // LocalizarNoFicha search by node text, which matters: the shared fichas were already
            // released with the Brasil nodes, and asking them for a title would touch destroyed
            // objects.
            LiberarFicha(FichaDoNo(LocalizarNoFicha(QStringLiteral("Receitas e Despesas - Exterior"))));
            for (QTreeWidgetItem* filho : no->takeChildren()) {
                // Both maps use the node's address as key, so the entries go before the node is
                // deleted.
                fichasDosNos_.erase(filho);
                legendasPendencia_.erase(filho);
                delete filho;
            }
        } else if (TFrameGenerico* ficha = FichaDoNo(no)) {
            LiberarFicha(ficha);
        }
    }
    // Whatever the walk could not reach (a tree changed by hand) is given back too.
    while (!liberacoes_.empty())
        LiberarFicha(liberacoes_.begin()->first);
    // Clearing the tree changes the current item; muted, that change does not reach
    // TreeViewChange.
    selecionando_ = true;
    tvTreeView_->clear();
    selecionando_ = false;
    fichasDosNos_.clear();
    legendasPendencia_.clear();
    // The remembered group has been deleted, and a new node could receive the same address.
    noMenuFichas_ = nullptr;
}

void TFMPrincipal::LiberarFicha(TFrameGenerico* ficha)
{
    // A ficha without an entry has already been given back, or was null, so a repeated call does
    // nothing.
    const auto liberacao = liberacoes_.find(ficha);
    if (liberacao == liberacoes_.end())
        return;
    // The function is moved out before its entry is erased, because erasing would destroy it.
    // Removing the entry first also lets the closing loop of LiberarFichas end.
    const auto liberar = std::move(liberacao->second);
    liberacoes_.erase(liberacao);
    // fichaAtual_ must not outlive the ficha, or the next activation would call Desativar on a
    // destroyed object.
    if (fichaAtual_ == ficha)
        fichaAtual_ = nullptr;
    ficha->hide();
    // Taken out of painelFichas_ so that its real owner alone decides its end.
    ficha->setParent(nullptr);
    liberar();
}

// ---------------------------------------------------------------------------------------------
// Nodes

std::vector<QTreeWidgetItem*> TFMPrincipal::NosEmOrdem() const
{
    // Each node is followed by its whole subtree, expanded or not, so a group comes immediately
    // before its first child. The indices used by the arrows and by TreeViewChange rest on this
    // order.
    std::vector<QTreeWidgetItem*> nos;
    std::function<void(QTreeWidgetItem*)> visitar = [&](QTreeWidgetItem* no) {
        nos.push_back(no);
        for (int i = 0; i < no->childCount(); ++i)
            visitar(no->child(i));
    };
    for (int i = 0; i < tvTreeView_->topLevelItemCount(); ++i)
        visitar(tvTreeView_->topLevelItem(i));
    return nos;
}

// The position in the order of NosEmOrdem, or -1 for null or for a node that is not in the tree.
int TFMPrincipal::IndiceAbsoluto(const QTreeWidgetItem* no) const
{
    const auto nos = NosEmOrdem();
    const auto posicao = std::find(nos.begin(), nos.end(), no);
    return posicao == nos.end() ? -1 : static_cast<int>(posicao - nos.begin());
}

// Null for a group, for a null node and for one that is not registered. Callers use this to tell
// groups from fichas.
TFrameGenerico* TFMPrincipal::FichaDoNo(const QTreeWidgetItem* no) const
{
    const auto ficha = fichasDosNos_.find(no);
    return ficha == fichasDosNos_.end() ? nullptr : ficha->second;
}

// A caption of the node's own wins over the ficha's title. That is how the two nodes for income
// from individuals, whose fichas share one title, are told apart.
QString TFMPrincipal::LegendaDoNo(const QTreeWidgetItem* no) const
{
    const auto legenda = legendasPendencia_.find(no);
    if (legenda != legendasPendencia_.end())
        return legenda->second;
    const TFrameGenerico* ficha = FichaDoNo(no);
    return ficha ? ficha->GetTitulo() : QString();
}

// The whole text must match, so "Brasil" finds the group and not "Receitas e Despesas - Brasil".
// The first match in tree order is returned.
QTreeWidgetItem* TFMPrincipal::LocalizarNoPorTexto(const QString& texto) const
{
    for (QTreeWidgetItem* no : NosEmOrdem()) {
        if (no->text(0) == texto)
            return no;
    }
    return nullptr;
}

QTreeWidgetItem* TFMPrincipal::LocalizarNoFicha(const QString& legenda) const
{
    // Rural captions are matched with the node text, the others with the caption the node answers
    // to. Groups have no ficha and are passed over in the second search.
    if (LegendaPorTextoDoNo(legenda))
        return LocalizarNoPorTexto(legenda);
    for (QTreeWidgetItem* no : NosEmOrdem()) {
        if (FichaDoNo(no) && LegendaDoNo(no) == legenda)
            return no;
    }
    return nullptr;
}

// Moves the selection without activating a ficha. Callers that want it shown call TreeViewChange
// afterwards or activate it themselves.
void TFMPrincipal::Selecionar(QTreeWidgetItem* no)
{
    selecionando_ = true;
    tvTreeView_->setCurrentItem(no);
    selecionando_ = false;
}

void TFMPrincipal::SelecionarFicha(const QString& texto)
{
    QTreeWidgetItem* no = LocalizarNoPorTexto(texto);
    if (!no)
        return;
    const auto nos = NosEmOrdem();
    // From a group the walk goes down the list to the next node with a ficha. "Moeda Estrangeira"
    // passes "Bens, Direitos ou Aplicações Financeiras", also a group, and stops at "Rend.
    // Auferidos em Reais". If the list ends first, nothing is selected.
    for (int indice = IndiceAbsoluto(no); !FichaDoNo(no); no = nos[static_cast<std::size_t>(indice)]) {
        if (++indice >= static_cast<int>(nos.size()))
            return;
    }
    Selecionar(no);
    TreeViewChange(no);
}

// Shows the ficha of a node. Every step that depends on the open declaration is skipped when there
// is none, so a selection left over during closing has no effect.
void TFMPrincipal::TreeViewChange(QTreeWidgetItem* no)
{
    if (!no || !declaracaoAtual_)
        return;
    TFrameGenerico* ficha = FichaDoNo(no);
    if (!ficha) {
        // A group leads to the first ficha below it.
        const auto nos = NosEmOrdem();
        // The node after a group in tree order is its first child. If that is a group too, the
        // call below repeats the step: "Atividade Rural" leads to "Brasil" and then to its first
        // ficha.
        const int proximo = IndiceAbsoluto(no) + 1;
        if (proximo <= 0 || proximo >= static_cast<int>(nos.size()))
            return;
        Selecionar(nos[static_cast<std::size_t>(proximo)]);
        TreeViewChange(tvTreeView_->currentItem());
        return;
    }
    // Shown again, the ficha reloads from the declaration: what was typed in it is saved first.
    if (fichaAtual_)
        fichaAtual_->Desativar();
    fichaAtual_ = ficha;
    AtualizarMenuFichas(no);
    AtualizarBotoesNavegacao(no);
    // The tree takes over the ficha's help topic, so help asked with the focus on the tree answers
    // for the ficha on screen.
    tvTreeView_->setProperty("helpContext", ficha->property("helpContext"));
    SetTitulo(ficha->GetTitulo());
    ficha->Ativar(painelFichas_, *declaracaoAtual_);
    // Asked again after Ativar, so that a title which changes on activation is the one left on
    // screen.
    SetTitulo(ficha->GetTitulo());
}

// Fills the Fichas menu with the children of the node's parent, the node itself included. Moving
// between siblings keeps the menu as it is; another parent rebuilds it.
void TFMPrincipal::AtualizarMenuFichas(QTreeWidgetItem* no)
{
    QTreeWidgetItem* pai = no->parent();
    if (pai == noMenuFichas_ && !miFichas_->isEmpty())
        return;
    noMenuFichas_ = pai;
    miFichas_->clear();
    // A ficha at the top level, such as "Renda Variável", has no group to list, so the menu
    // disappears.
    if (!pai) {
        miFichas_->menuAction()->setVisible(false);
        return;
    }
    for (int i = 0; i < pai->childCount(); ++i) {
        const QString texto = pai->child(i)->text(0);
        // Node texts are shown as they are: an "&" in them is no accelerator.
        auto* item = miFichas_->addAction(QString(texto).replace(QLatin1Char('&'), QStringLiteral("&&")));
        connect(item, &QAction::triggered, this, [this, texto] { MenuNavegacaoClick(texto); });
    }
    miFichas_->menuAction()->setVisible(true);
}

void TFMPrincipal::AtualizarBotoesNavegacao(QTreeWidgetItem* no)
{
    QToolButton* anterior = Botao("tbAnterior");
    QToolButton* proximo = Botao("tbProximo");
    anterior->setEnabled(true);
    proximo->setEnabled(true);
    const int indice = IndiceAbsoluto(no);
    // Position 0 is the root group, so position 1 is the first ficha and has nothing before it.
    // The last node has nothing after it.
    if (indice == 1)
        anterior->setEnabled(false);
    else if (indice + 1 == static_cast<int>(NosEmOrdem().size()))
        proximo->setEnabled(false);
}

// Colours come from the application's palette, so the bar follows the system's highlight.
// AtualizarEstadoDeclaracao undoes this look when the declaration closes.
void TFMPrincipal::SetTitulo(const QString& texto)
{
    pTitulo_->setText(texto);
    pTitulo_->setAutoFillBackground(true);
    QPalette paleta = pTitulo_->palette();
    paleta.setColor(QPalette::Window, QApplication::palette().color(QPalette::Highlight));
    paleta.setColor(QPalette::WindowText, QApplication::palette().color(QPalette::HighlightedText));
    pTitulo_->setPalette(paleta);
    pTitulo_->setFrameStyle(QFrame::Panel | QFrame::Raised);
}

QString TFMPrincipal::TituloPainel() const
{
    return pTitulo_->text();
}

void TFMPrincipal::tbAnteriorClick()
{
    const auto nos = NosEmOrdem();
    // Without a current node the index is -1, which becomes -2 here and ends the call.
    int indice = IndiceAbsoluto(tvTreeView_->currentItem()) - 1;
    if (indice < 0)
        return;
    // Steps back over groups. From the first ficha of "Brasil" it passes "Brasil" and "Atividade
    // Rural" and stops at "Espólio".
    while (!FichaDoNo(nos[static_cast<std::size_t>(indice)]) && indice > 0)
        --indice;
    // Reaching 0 means that no ficha came before; the root group is not selected.
    if (indice != 0) {
        Selecionar(nos[static_cast<std::size_t>(indice)]);
        TreeViewChange(tvTreeView_->currentItem());
    }
}

void TFMPrincipal::tbProximoClick()
{
    const auto nos = NosEmOrdem();
    const int atual = IndiceAbsoluto(tvTreeView_->currentItem());
    int indice = atual + 1;
    if (atual < 0 || indice >= static_cast<int>(nos.size()))
        return;
    // Skips groups but stops at the last node at the latest, so the index stays inside the list.
    // The test below is still needed, as that last node could be a group.
    while (indice + 1 < static_cast<int>(nos.size()) && !FichaDoNo(nos[static_cast<std::size_t>(indice)]))
        ++indice;
    if (FichaDoNo(nos[static_cast<std::size_t>(indice)])) {
        Selecionar(nos[static_cast<std::size_t>(indice)]);
        TreeViewChange(tvTreeView_->currentItem());
    }
}

QMenu* TFMPrincipal::MontarMenuNavegacao(bool anteriores)
{
    QMenu* menu = anteriores ? menuAnterior_ : menuProximo_;
    menu->clear();
    // Climbs from the current node to the root and lists at each level the siblings on the chosen
    // side, nearest first. In a complete declaration, from "Receitas e Despesas - Brasil"
    // backwards, it lists "Dados e Identificação do Imóvel Explorado - Brasil", nothing beside
    // "Brasil", and then "Declaração Completa".
    for (QTreeWidgetItem* no = tvTreeView_->currentItem(); no; no = no->parent()) {
        QTreeWidgetItem* pai = no->parent();
        const int posicao = pai ? pai->indexOfChild(no) : tvTreeView_->indexOfTopLevelItem(no);
        const int quantidade = pai ? pai->childCount() : tvTreeView_->topLevelItemCount();
        const int passo = anteriores ? -1 : 1;
        for (int i = posicao + passo; i >= 0 && i < quantidade; i += passo) {
            const QString texto = (pai ? pai->child(i) : tvTreeView_->topLevelItem(i))->text(0);
            auto* item = menu->addAction(QString(texto).replace(QLatin1Char('&'), QStringLiteral("&&")));
            connect(item, &QAction::triggered, this, [this, texto] { MenuNavegacaoClick(texto); });
        }
    }
    return menu;
}

void TFMPrincipal::MenuNavegacaoClick(const QString& texto)
{
    SelecionarFicha(texto);
}

// ---------------------------------------------------------------------------------------------
// Pendencies

void TFMPrincipal::Enganchar()
{
    // Any earlier connection is dropped first, so calling this twice still leaves one check for
    // each focus change.
    Desenganchar();
    gancho_ = connect(qApp, &QApplication::focusChanged, this, [this] { AtualizarPendencias(); });
}

void TFMPrincipal::Desenganchar()
{
    // Disconnecting an empty handle does nothing, so this may be called with no hook in place.
    QObject::disconnect(gancho_);
    gancho_ = {};
}

// Takes the user to the field a pendency points at, opening its declaration first when none is
// open. AtivarPendencia is used in place of Ativar, so the ficha knows which pendency brought the
// user there.
void TFMPrincipal::MostrarCampo(IdDeclaracao& declaracao, const Pendencia& pendencia)
{
    Desenganchar();
    // Puts the hook back on every way out, early returns and exceptions included. SetDeclaracao
    // may already have done so, and Enganchar replaces that connection.
    struct Religar {
        TFMPrincipal* janela;
        ~Religar() { janela->Enganchar(); }
    } religar{this};
    if (declaracaoAtual_) {
        // The field being edited is left first, so its value reaches the model.
        focusNextChild();
    } else {
        // The id known to the facade is preferred; a copy of the one passed in serves when the
        // facade is absent or returns none.
        auto id = Fachada() ? Fachada()->RecuperarIdDeclaracao(declaracao.GetIDDeclaracao()) : nullptr;
        SetDeclaracao(id ? id : std::make_shared<IdDeclaracao>(declaracao));
    }
    QTreeWidgetItem* no = LocalizarNoFicha(pendencia.GetFicha());
    TFrameGenerico* ficha = FichaDoNo(no);
    if (!ficha || !declaracaoAtual_)
        return;
    Selecionar(no);
    // Leaving another ficha lets it save first. If the pendency lies in the ficha already shown,
    // it is not deactivated.
    if (fichaAtual_ && fichaAtual_ != ficha)
        fichaAtual_->Desativar();
    fichaAtual_ = ficha;
    SetTitulo(ficha->GetTitulo());
    ficha->AtivarPendencia(painelFichas_, *declaracaoAtual_, pendencia);
    SetTitulo(ficha->GetTitulo());
}

// Runs at each focus change while hooked. It needs an open declaration, an embedded list, a
// selected ficha, the pendency mark and a focused control; with any of them absent the list stays
// as it is.
void TFMPrincipal::AtualizarPendencias()
{
    QWidget* ativo = QApplication::focusWidget();
    if (ativo)
        TClasseStr::GravarLog(ativo->objectName());
    TFrameGenerico* selecionada = FichaDoNo(tvTreeView_->currentItem());
    if (!declaracaoAtual_ || !painelLinks_ || !selecionada || !mostrarPendencia_ || !ativo)
        return;
    // A click on the list takes it the focus: refreshed there, the list would be replaced
    // under the very click that is still being delivered to it.
    if (paPendencias_->isAncestorOf(ativo))
        return;
    // The title on show differs from that of the selected node, so the list is rebuilt without
    // looking through it.
    if (!fichaAtual_ || fichaAtual_->GetTitulo() != selecionada->GetTitulo()) {
        tbtPendenciasClick();
        return;
    }
    for (int i = 0; i < painelLinks_->QuantidadeLinhas(); ++i) {
        // Lines that are not links are compared with the ficha's title. A match means the ficha
        // has entries in the list, and they are checked again in case the last edit settled one.
        if (!painelLinks_->Linha(i)->EhLink() && painelLinks_->TextoLinha(i) == selecionada->GetTitulo()) {
            tbtPendenciasClick();
            // The refresh replaces painelLinks_, so the loop must not go on over the old list.
            return;
        }
    }
}

void TFMPrincipal::tbtPendenciasClick()
{
    // Building the list can move the focus; with the hook in place that would call this method
    // again from inside itself.
    Desenganchar();
    {
        CursorEspera espera;
        if (declaracaoAtual_) {
            TfmPendencia::VerificarPendencias(*declaracaoAtual_);
            if (mostrarPendencia_) {
                // Zero shows the panel and leaves its height alone.
                MostrarPainelPendencias(0);
                painelLinks_ = TfmPendencia::MostrarPendencias(*declaracaoAtual_, this, true);
                if (painelLinks_) {
                    // Changing the parent hides a widget in Qt, hence the explicit show after it
                    // joins the layout.
                    painelLinks_->setParent(paPendencias_);
                    paPendencias_->layout()->addWidget(painelLinks_);
                    painelLinks_->show();
                }
            } else {
                TfmPendencia::MostrarPendencias(*declaracaoAtual_, this, false);
            }
            if (TFrameGenerico* ficha = FichaDoNo(tvTreeView_->currentItem()))
                ficha->Atualizar();
        }
    }
    // The hook returns after the block has restored the cursor, and only while a declaration is
    // open.
    if (declaracaoAtual_)
        Enganchar();
}

// Keeps the field, the menu tick and the button together. setChecked sends neither triggered nor
// clicked, so the handlers do not run again.
void TFMPrincipal::SetMarcaPendencia(bool marcada)
{
    mostrarPendencia_ = marcada;
    Acao("miMostrarPendencia")->setChecked(marcada);
    Botao("tbMostrarPendencia")->setChecked(marcada);
}

void TFMPrincipal::tbMostrarPendenciaClick()
{
    // The field is the reference here, not the tick of whichever command was used, as that one has
    // already flipped itself.
    SetMarcaPendencia(!mostrarPendencia_);
    if (mostrarPendencia_)
        tbtPendenciasClick();
    else
        MostrarPainelPendencias(-1);
    if (declaracaoAtual_) {
        if (TFrameGenerico* ficha = FichaDoNo(tvTreeView_->currentItem()))
            ficha->Atualizar();
    }
}

// The argument acts on the height: a negative value hides the panel, zero shows it as it is, and a
// positive one sets the height before showing it.
void TFMPrincipal::MostrarPainelPendencias(int largura)
{
    if (largura < 0) {
        paPendencias_->hide();
    } else {
        if (largura > 0)
            paPendencias_->resize(paPendencias_->width(), largura);
        paPendencias_->show();
    }
    // isHidden tells whether the panel itself was hidden. isVisible would also be false while the
    // window is not yet on screen, as during construction.
    SetMarcaPendencia(!paPendencias_->isHidden());
}

// A negative width hides the tree, zero shows it at the width it had, and a positive one also asks
// for that width. The menu tick and the button follow.
void TFMPrincipal::MostrarRelacaoFichas(int largura)
{
    const bool mostrar = largura >= 0;
    if (largura > 0) {
        larguraArvore_ = largura;
        AplicarLarguraArvore();
    }
    pSelecaoFichas_->setVisible(mostrar);
    Acao("miMostrarTreeView")->setChecked(mostrar);
    Botao("tbTreeView")->setChecked(mostrar);
}

// The splitter takes a width only once it has one of its own: until then the asked width waits.
void TFMPrincipal::AplicarLarguraArvore()
{
    const int total = splitterPrincipal_->width();
    // Too little room keeps the width waiting for the next resize. With a tree of 200 and a handle
    // of 5, a splitter of 205 is refused, and one of 800 gives 200 and 595.
    if (larguraArvore_ <= 0 || total <= larguraArvore_ + splitterPrincipal_->handleWidth())
        return;
    splitterPrincipal_->setSizes(
        {larguraArvore_, total - larguraArvore_ - splitterPrincipal_->handleWidth()});
    // The request is used up; otherwise each later resize would undo the width the user has
    // dragged.
    larguraArvore_ = 0;
}

void TFMPrincipal::miMostrarTreeViewClick(bool peloBotao)
{
    QAction* item = Acao("miMostrarTreeView");
    QToolButton* botao = Botao("tbTreeView");
    // The command that was clicked has already flipped its tick, so the other one still tells
    // whether the tree was showing before the click.
    const bool mostrada = peloBotao ? item->isChecked() : botao->isChecked();
    if (mostrada && TMsgErro::ConfirmarOkCancelar(kEsconderArvore) != TResultadoModal::Ok) {
        // Refused: both ticks go back on, including the one the click had removed.
        botao->setChecked(true);
        item->setChecked(true);
        return;
    }
    MostrarRelacaoFichas(mostrada ? -1 : 0);
}

void TFMPrincipal::miMostrarAnimacaoAberturaClick()
{
    QAction* item = Acao("miMostrarAnimacaoAbertura");
    // The item already shows its new tick: that is the preference asked for.
    ini_->SetMostraAnimacaoAbertura(item->isChecked());
    // The tick is read back, so it shows what the preferences now hold.
    item->setChecked(ini_->GetMostraAnimacaoAbertura());
}

// ---------------------------------------------------------------------------------------------
// States of the commands

void TFMPrincipal::AtualizarEstadoDeclaracao()
{
    // Everything below follows from this one flag, so the method can be called again at any time
    // without remembering the previous state.
    const bool aberta = declaracaoAtual_ != nullptr;
    pFundoPrincipal_->setVisible(aberta);
    pFundoImagem_->setVisible(!aberta);
    Acao("miPreenchimento")->setVisible(aberta);
    for (const char* nome : {"tbtFechar", "tbtPendencias", "tbAnterior", "tbProximo", "tbTreeView"})
        Habilitar(Botao(nome), aberta);
    // "miConverter" is on the deferred list and stays off even with a declaration open.
    for (const char* nome : {"miFechar", "miPendencias", "miMostrarTreeView", "miConverter"})
        Habilitar(Acao(nome), aberta);
    if (aberta) {
        const bool completa = declaracaoAtual_->GetCompleta();
        Acao("miCompleta")->setVisible(completa);
        Acao("miSimplificada")->setVisible(!completa);
        Habilitar(Acao("miCarneLeao"), completa);
        Acao("miConverter")
            ->setText(completa ? QStringLiteral("Converter Declaração para Simplificada")
                               : QStringLiteral("Converter Declaração  para Completa"));
        setWindowTitle(QStringLiteral("VESK 2006 - ") +
                       TClasseStr::PontuarCPFCNPJ(declaracaoAtual_->GetCPF()) + QStringLiteral(" - ") +
                       declaracaoAtual_->GetNome());
        // Shown for now; TreeViewChange runs later and hides the menu again if the chosen ficha
        // has no group.
        miFichas_->menuAction()->setVisible(true);
        pFundoLadoConteudo_->setProperty("bordaSimples", true);
        return;
    }
    setWindowTitle(kTituloSemDeclaracao);
    // Takes back what SetTitulo did: text, fill, colours and frame.
    pTitulo_->clear();
    pTitulo_->setAutoFillBackground(false);
    pTitulo_->setPalette(QPalette());
    pTitulo_->setFrameStyle(QFrame::NoFrame);
    pFundoLadoConteudo_->setProperty("bordaSimples", false);
    miFichas_->clear();
    miFichas_->menuAction()->setVisible(false);
    // Forgets the group whose siblings filled the menu, so the next ficha fills it anew.
    noMenuFichas_ = nullptr;
}

void TFMPrincipal::AtualizarEstadoRepositorio()
{
    const auto fachada = Fachada();
    // No facade or no list counts as an empty repository, and the commands that need a stored
    // declaration are turned off.
    const auto ids = fachada ? fachada->RecuperarIdDeclaracoes() : nullptr;
    const bool armazenadas = ids && ids->Quantidade() > 0;
    for (const char* nome : {"miAbrir", "miExcluir", "miGravar", "miPrintDeclaracao", "miPrintDarf",
                             "popDeclaracao", "popDarf", "miPreparar"})
        Habilitar(Acao(nome), armazenadas);
    for (const char* nome : {"tbtAbrir", "tbtBackup", "tbtPreparar"})
        Habilitar(Botao(nome), armazenadas);
    if (armazenadas) {
        Habilitar(Acao("miImprimir"), true);
        Habilitar(Botao("tbtImprimir"), true);
    }
}

// ---------------------------------------------------------------------------------------------
// Commands

bool TFMPrincipal::FecharParaContinuar(const QString& proposito)
{
    if (!declaracaoAtual_)
        return true;
    if (TMsgErro::Confirmar(kPerguntaFechar, {proposito}) != TResultadoModal::Sim)
        return false;
    SetDeclaracao(nullptr);
    return true;
}

void TFMPrincipal::tbtNovaClick()
{
    if (!FecharParaContinuar(QStringLiteral("criar uma nova declaração")))
        return;
    // A null result takes the closing path with nothing open, so the window simply stays empty.
    SetDeclaracao(TfmNovaDeclaracao::Executar(this));
    FormActivate();
}

void TFMPrincipal::tbtAbrirClick()
{
    if (!FecharParaContinuar(QStringLiteral("abrir uma declaração")))
        return;
    SetDeclaracao(TfmAbrirDeclaracao::Executar(this));
    // Both closing questions are armed again for the declaration just chosen.
    confirmarImpostoAoFechar_ = true;
    confirmarDeducoesAoFechar_ = true;
}

void TFMPrincipal::miExcluirClick()
{
    if (!FecharParaContinuar(QStringLiteral("excluir uma declaração")))
        return;
    TfrExcluir::Mostrar(this);
    // The deletion may have removed the last stored declaration, so the commands are set again.
    FormActivate();
}

void TFMPrincipal::tbtFecharClick()
{
    // Nothing is open, or both questions have already been used up: close straight away.
    if (!declaracaoAtual_ || (!confirmarImpostoAoFechar_ && !confirmarDeducoesAoFechar_)) {
        SetDeclaracao(nullptr);
        return;
    }
    // Both checks run even if the first says no, and either can keep the declaration open. A
    // question that was put is not repeated, so the next click on close passes it.
    bool primeira = true;
    bool segunda = true;
    if (confirmarImpostoAoFechar_)
        primeira = ConfirmarValorImposto();
    if (confirmarDeducoesAoFechar_ && declaracaoAtual_->GetCompleta())
        segunda = ConfirmarDeducoes();
    if (primeira && segunda)
        SetDeclaracao(nullptr);
}

// A very large tax due or refund is asked once: a typing slip there costs the taxpayer dearly.
bool TFMPrincipal::ConfirmarValorImposto()
{
    Declaracao* declaracao = Fachada()->RecuperarDeclaracao(declaracaoAtual_);
    if (!declaracao)
        return true;
    // Positive is tax due, negative a refund. The refund is shown with its sign turned, so the
    // user reads an amount. Between the two limits no question is put, and the flag stays armed
    // for a later close.
    const double saldo = declaracao->CalcularSaldoImposto();
    TResultadoModal resposta = TResultadoModal::Sim;
    if (saldo >= kValorConfirmacao) {
        resposta = TMsgErro::Confirmar(kImpostoAPagar, {saldo});
        confirmarImpostoAoFechar_ = false;
    } else if (saldo <= -kValorConfirmacao) {
        resposta = TMsgErro::Confirmar(kImpostoARestituir, {-saldo});
        confirmarImpostoAoFechar_ = false;
    }
    if (resposta == TResultadoModal::Sim)
        return true;
    // Each model has its own ficha for the result, and the other model's caption would not be
    // found in the tree.
    IrParaFicha(declaracaoAtual_->GetCompleta() ? QStringLiteral("Cálculo do Imposto")
                                                : QStringLiteral("Resumo da Declaração"));
    return false;
}

// Warns once when deductions exceed income. It says nothing when the pendency check reports errors
// or the balance is zero or more. After the warning the declaration stays open on the payments
// ficha, which exists in the complete model, the one tbtFecharClick calls this for.
bool TFMPrincipal::ConfirmarDeducoes()
{
    Declaracao* declaracao = Fachada()->RecuperarDeclaracao(declaracaoAtual_);
    if (!declaracao)
        return true;
    if (TfmPendencia::VerificarPendencias(*declaracaoAtual_) == ComErros ||
        declaracao->ObterSaldoRendimentosDeducoes() >= 0)
        return true;
    TMsgErro::MostrarDialogo(TMsgErro::FmtMsgErr(kDeducoesAcimaRendimentos), QStringLiteral("Aviso"),
                             TTipoDialogo::Informacao, BotaoOk);
    confirmarDeducoesAoFechar_ = false;
    IrParaFicha(QStringLiteral("Pagamentos e Doações Efetuados"));
    return false;
}

void TFMPrincipal::IrParaFicha(const QString& legenda)
{
    QTreeWidgetItem* no = LocalizarNoFicha(legenda);
    if (no && FichaDoNo(no)) {
        Selecionar(no);
        TreeViewChange(no);
    }
    Enganchar();
}

// Climbs from the control through its parents to the first nonzero "helpContext". A missing
// property reads as 0 and the climb goes on; a null control gives the default topic at once.
int TFMPrincipal::TopicoAjuda(const QWidget* controle)
{
    for (const QWidget* w = controle; w; w = w->parentWidget()) {
        const int contexto = w->property("helpContext").toInt();
        if (contexto != 0)
            return contexto;
    }
    return kTopicoAjudaPadrao;
}

// The focused control is still the field the user was in, because the bar's buttons do not take
// the focus.
void TFMPrincipal::tbtHelpClick()
{
    ultimoTopicoAjuda_ = TopicoAjuda(QApplication::focusWidget());
    TClasseStr::GravarLog(QStringLiteral("Ajuda: tópico ") + QString::number(ultimoTopicoAjuda_));
}

// ---------------------------------------------------------------------------------------------
// Keys: the window sees them before its controls

bool TFMPrincipal::eventFilter(QObject* objeto, QEvent* evento)
{
    // A width asked for before the splitter was laid out is applied at this point.
    if (objeto == splitterPrincipal_ && evento->type() == QEvent::Resize)
        AplicarLarguraArvore();
    if (objeto == tvTreeView_ && evento->type() == QEvent::FocusIn) {
        const QTreeWidgetItem* no = tvTreeView_->currentItem();
        TClasseStr::GravarLog(QStringLiteral("OnEnter do tree-view - Item selecionado: ") +
                              (no ? no->text(0) : QString()));
    }
    const bool pressionada = evento->type() == QEvent::KeyPress;
    // Anything that is not a key press or release goes on untouched.
    if (!pressionada && evento->type() != QEvent::KeyRelease)
        return QMainWindow::eventFilter(objeto, evento);
    auto* alvo = qobject_cast<QWidget*>(objeto);
    // A key travels up the parents of its control; it is seen once, where it was aimed.
    QWidget* foco = QApplication::focusWidget();
    // Also leaves out keys meant for other windows, such as an open dialog. With no focused
    // control, the key counts when it is aimed at the window itself.
    if (!alvo || alvo->window() != this || alvo != (foco ? foco : this))
        return QMainWindow::eventFilter(objeto, evento);
    bool consumida = false;
    TratarTecla(alvo, static_cast<QKeyEvent*>(evento), pressionada, consumida);
    // True stops the key here, so the control does not receive it.
    return consumida || QMainWindow::eventFilter(objeto, evento);
}

void TFMPrincipal::TratarTecla(QWidget* alvo, QKeyEvent* tecla, bool pressionada, bool& consumida)
{
    if (!pressionada)
        return;
    const int codigo = tecla->key();
    // The keypad's Enter carries the keypad modifier; it is the same Enter to the user.
    if ((codigo == Qt::Key_Return || codigo == Qt::Key_Enter) && !qobject_cast<QTableView*>(alvo) &&
        (tecla->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        // Enter moves on like Tab. Tables are left out so they keep their own use of the key, and
        // Enter with Shift, Ctrl or Alt is not taken either.
        focusNextChild();
        consumida = true;
        return;
    }
    // The remaining keys act on the selected ficha, so without an open declaration they do nothing
    // here.
    TFrameGenerico* ficha = declaracaoAtual_ ? FichaDoNo(tvTreeView_->currentItem()) : nullptr;
    if (!ficha)
        return;
    if (codigo == Qt::Key_Tab || codigo == Qt::Key_Backtab) {
        // This runs before the control handles the key. The zero timer puts TratarTab after the
        // focus has moved, and the QPointer turns null if the ficha is destroyed in between.
        QPointer<TFrameGenerico> depois(ficha);
        QTimer::singleShot(0, this, [depois] {
            if (depois)
                depois->TratarTab();
        });
        return;
    }
    if (!(tecla->modifiers() & Qt::ControlModifier))
        return;
    // The key is not marked as consumed, so the control receives these combinations as well.
    switch (codigo) {
    case Qt::Key_Delete:
        ficha->ExcluirLinha();
        break;
    case Qt::Key_Home:
        ficha->IrParaInicio();
        break;
    case Qt::Key_End:
        ficha->IrParaFim();
        break;
    case Qt::Key_Up:
        ficha->IrParaPrimeiraLinha();
        break;
    case Qt::Key_Down:
        ficha->IrParaUltimaLinha();
        break;
    default:
        break;
    }
}
