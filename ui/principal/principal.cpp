// The main window's creation, layout, states and closing; opening and closing a declaration.
// The tree and navigation live in principal_arvore.cpp, the menus and tool bars in
// principal_menus.cpp, the commands and keys in principal_comandos.cpp, the pendency panel in
// principal_pendencias.cpp, the income-statement assistant and the opening-notices question in
// principal_assistente.cpp.

#include "ui/principal/principal.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>
#include <vector>

#include "model/classe_str.h"
#include "model/excecoes.h"
#include "model/id_declaracao.h"
#include "model/ini.h"
#include "model/msg_erro.h"
#include "persistence/fabrica_vesk.h"
#include "ui/aplicacao/aplicacao_vesk.h"
#include "ui/comum/cursor_espera.h"
#include "ui/fichas/base/frame_generico.h"
#include "ui/principal/legendas_arvore.h"

// ---------------------------------------------------------------------------------------------
// Creation and closing

TFMPrincipal::TFMPrincipal(QWidget* parent) : QMainWindow(parent)
{
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    ini_ = TIni::Create();
    // The opening animation is not part of this program; the preference is kept for its menu item.
    (void)ini_->GetMostraAnimacaoAbertura();
    CriarLayout();
    CriarMenus();
    CriarBarras();
    AtualizarEstadoRepositorio();
    AtualizarEstadoDeclaracao();
    AjustarMenusExercicio();
    AplicarRegraTela();
    SetMarcaPendencia(ini_->GetPendenciaAberta());
    Acao("miMostrarQuadroAberturaFicha")->setChecked(ini_->GetMostraTelasMensagens());
    Acao("miMostrarAnimacaoAbertura")->setChecked(ini_->GetMostraAnimacaoAbertura());
    qApp->installEventFilter(this);
}

TFMPrincipal::~TFMPrincipal()
{
    qApp->removeEventFilter(this);
    Desenganchar();
    try {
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
}

void TFMPrincipal::CriarLayout()
{
    setWindowTitle(kTituloSemDeclaracao);
    resize(kTamanhoMinimo);

    auto* central = new QWidget(this);
    auto* layoutCentral = new QVBoxLayout(central);
    layoutCentral->setContentsMargins(0, 0, 0, 0);
    setCentralWidget(central);

    CriarFundoImagem(central);
    CriarFundoPrincipal(central);
}

// Shown while no declaration is open.
void TFMPrincipal::CriarFundoImagem(QWidget* central)
{
    pFundoImagem_ = new QWidget(central);
    pFundoImagem_->setObjectName(QStringLiteral("pFundoImagem"));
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
    splitterPrincipal_->setChildrenCollapsible(false);
    connect(splitterPrincipal_, &QSplitter::splitterMoved, this, [this] { larguraArvoreDoUsuario_ = true; });
    splitterPrincipal_->installEventFilter(this);
    layoutPrincipal->addWidget(splitterPrincipal_);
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
}

QTreeWidget* TFMPrincipal::Arvore()
{
    if (tvTreeView_)
        return tvTreeView_;
    tvTreeView_ = new QTreeWidget(pSelecaoFichas_);
    tvTreeView_->setObjectName(QStringLiteral("tvTreeView"));
    tvTreeView_->setHeaderHidden(true);
    tvTreeView_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvTreeView_->setMouseTracking(true);
    tvTreeView_->installEventFilter(this);
    // Three levels deep, a caption of the narrowest list still has room for its longest word.
    tvTreeView_->setIndentation(16);
    new TLegendasArvore(*tvTreeView_);
    pSelecaoFichas_->layout()->addWidget(tvTreeView_);
    connect(tvTreeView_, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* atual, QTreeWidgetItem* anterior) {
                if (selecionando_)
                    return;
                // A click on another node: the list shows the ficha being left until it is left.
                if (anterior && atual && anterior == noFichaAtual_) {
                    Selecionar(anterior);
                    IrParaNo(atual);
                    return;
                }
                TreeViewChange(atual);
            });
    return tvTreeView_;
}

QTreeWidgetItem* TFMPrincipal::NoAtual() const
{
    return tvTreeView_ ? tvTreeView_->currentItem() : nullptr;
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

    splitterPendencia_ = new QSplitter(Qt::Vertical, pFundoLadoConteudo_);
    splitterPendencia_->setObjectName(QStringLiteral("SplitterPendencia"));
    layoutConteudo->addWidget(splitterPendencia_, 1);
    pFichas_ = new QScrollArea(splitterPendencia_);
    pFichas_->setObjectName(QStringLiteral("pFichas"));
    pFichas_->setWidgetResizable(true);
    // The area holding the ficha is no stop of its own: Tab goes from the list of fichas
    // straight to the ficha's fields, however late the list was made.
    pFichas_->setFocusPolicy(Qt::NoFocus);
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

TFMPrincipal::RegraTela TFMPrincipal::AvaliarTela(int largura, int altura, double pontosPorPolegada)
{
    const bool adequada = largura >= 800 && altura >= 600 && pontosPorPolegada <= 96;
    const bool justa = largura == 800 || altura == 600 || pontosPorPolegada > 96;
    return {adequada, !adequada, !adequada || justa};
}

void TFMPrincipal::AplicarRegraTela()
{
    const QScreen* tela = screen() ? screen() : QGuiApplication::primaryScreen();
    const QRect area = tela ? tela->geometry() : QRect(QPoint(), kTamanhoMinimo);
    const RegraTela regra = AvaliarTela(area.width(), area.height(), tela ? tela->logicalDotsPerInch() : 96);
    setGeometry(GeometriaInicial(tela ? tela->availableGeometry() : area));
    tamanhoProprio_ = size();
    MostrarRelacaoFichas(regra.mostrarArvore ? kLarguraArvore : -1);
    if (regra.maximizar)
        setWindowState(windowState() | Qt::WindowMaximized);
    if (regra.avisar) {
        const QString nome = QStringLiteral("VESK 2006");
        TMsgErro::MostrarDialogo(TMsgErro::FmtMsgErr(kAvisoTela, {nome, nome}), nome,
                                 TTipoDialogo::Informacao, BotaoOk, 15505);
    }
    MostrarPainelPendencias(-1);
}

// A larger screen opens a larger window: four fifths of the free area, never below the size the
// fichas are drawn for nor beyond that area, centred on it.
QRect TFMPrincipal::GeometriaInicial(const QRect& areaLivre)
{
    const auto medida = [](int livre, int minimo) { return qMin(livre, qMax(minimo, livre * 4 / 5)); };
    QRect geometria(QPoint(), QSize(medida(areaLivre.width(), kTamanhoMinimo.width()),
                                    medida(areaLivre.height(), kTamanhoMinimo.height())));
    geometria.moveCenter(areaLivre.center());
    return geometria;
}

// A failure where no event handler can pass it on: the program's own handler when it runs,
// otherwise the message alone.
void TFMPrincipal::TratarFalhaForaDeEvento(std::exception_ptr falha)
{
    if (auto* aplicacao = dynamic_cast<TAplicacaoVesk*>(QCoreApplication::instance())) {
        aplicacao->TratarExcecao(falha);
        return;
    }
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

void TFMPrincipal::closeEvent(QCloseEvent* evento)
{
    // The program stays when the declaration does, as for any command whose close did not go on.
    if (!FecharDeclaracaoPara(kPropositoFecharPrograma)) {
        evento->ignore();
        return;
    }
    QMainWindow::closeEvent(evento);
}

bool TFMPrincipal::GravarAoFechar()
{
    try {
        SetDeclaracao(nullptr);
        return true;
    } catch (const ECampoRecusado&) {
        throw;
    } catch (...) {
        TratarFalhaForaDeEvento(std::current_exception());
        return false;
    }
}

void TFMPrincipal::changeEvent(QEvent* evento)
{
    QMainWindow::changeEvent(evento);
    if (evento->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
}

void TFMPrincipal::FormActivate()
{
    if (declaracaoAtual_) {
        if (TFrameGenerico* ficha = FichaDoNo(NoAtual()))
            ficha->Atualizar();
    }
    AtualizarEstadoRepositorio();
}

std::shared_ptr<IFachadaVesk> TFMPrincipal::Fachada() const
{
    return FabricaVesk::ObterFachada();
}

// ---------------------------------------------------------------------------------------------
// Opening and closing a declaration

void TFMPrincipal::SetDeclaracao(std::shared_ptr<IdDeclaracao> declaracao)
{
    if (!declaracao) {
        FecharDeclaracao(true);
        return;
    }
    if (declaracaoAtual_)
        FecharDeclaracao(true);
    TfmPendencia::DescartarSeDeOutra(declaracao->GetIDDeclaracao());
    declaracaoAtual_ = std::move(declaracao);
    TClasseStr::GravarLog(QStringLiteral("Abrindo declaração ") +
                          TClasseStr::PontuarCPFCNPJ(declaracaoAtual_->GetCPF()));
    TCursorEspera espera;
    MontarArvoreFichas();
    AtualizarEstadoDeclaracao();
    AlargarArvoreAteLegendas();
    paPendencias_->hide();
    const auto nos = NosEmOrdem();
    if (nos.size() > 1) {
        Selecionar(nos[1]);
        TreeViewChange(NoAtual());
    }
    AlargarAteAsFichas();
    Enganchar();
}

// The room the fichas of the open declaration are drawn for: the largest of them.
QSize TFMPrincipal::TamanhoFichas() const
{
    QSize maior(kLarguraFichas, 0);
    for (const auto& [no, ficha] : fichasDosNos_)
        maior = maior.expandedTo(ficha->minimumSize().expandedTo(ficha->minimumSizeHint()));
    // A ficha whose texts wrap is taller at a given width than its minimum hint says.
    for (const auto& [no, ficha] : fichasDosNos_)
        if (ficha->hasHeightForWidth())
            maior.setHeight(std::max(maior.height(), ficha->heightForWidth(maior.width())));
    return maior;
}

// A window still at the size it opened at grows, inside the screen's free area, until every
// ficha of the declaration shows whole: the first size is a share of the screen, which on a
// small screen leaves the fichas cut. A window the user sized or maximised keeps its size.
void TFMPrincipal::AlargarAteAsFichas()
{
    if (isMaximized() || isFullScreen() || size() != tamanhoProprio_)
        return;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QSize falta = (TamanhoFichas() - pFichas_->maximumViewportSize()).expandedTo(QSize(0, 0));
    if (falta.width() == 0 && falta.height() == 0)
        return;
    const QScreen* tela = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!tela)
        return;
    const QRect area = tela->availableGeometry();
    const QSize margens = frameGeometry().size() - size();
    const QSize limite = area.size() - margens;
    // A side that cannot grow enough gets a scroll bar, which takes its room from the other side.
    if (size().width() + falta.width() > limite.width())
        falta.rheight() += pFichas_->horizontalScrollBar()->sizeHint().height();
    if (size().height() + falta.height() > limite.height())
        falta.rwidth() += pFichas_->verticalScrollBar()->sizeHint().width();
    QRect geometria(QPoint(), (size() + falta).boundedTo(limite).expandedTo(size()));
    geometria.moveCenter(area.center());
    setGeometry(geometria);
    tamanhoProprio_ = geometria.size();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

void TFMPrincipal::DescartarDeclaracao()
{
    FecharDeclaracao(false);
}

// The identity is read again from the index, which the facade read again from storage too.
void TFMPrincipal::ReabrirDeclaracao()
{
    if (!declaracaoAtual_)
        return;
    const QString identificador = declaracaoAtual_->GetIDDeclaracao();
    const int indice = IndiceAbsoluto(NoAtual());
    DescartarDeclaracao();
    auto declaracao = Fachada()->RecuperarIdDeclaracao(identificador);
    if (!declaracao)
        return;
    SetDeclaracao(std::move(declaracao));
    const auto nos = NosEmOrdem();
    if (indice > 1 && indice < static_cast<int>(nos.size())) {
        Selecionar(nos[static_cast<std::size_t>(indice)]);
        TreeViewChange(NoAtual());
    }
}

void TFMPrincipal::FecharDeclaracao(bool gravar)
{
    if (declaracaoAtual_)
        TClasseStr::GravarLog(QStringLiteral("Fechando declaração ") +
                              TClasseStr::PontuarCPFCNPJ(declaracaoAtual_->GetCPF()));
    Desenganchar();
    // Only closing a declaration takes a while; the window going with none open shows no wait
    // cursor (on a display, the first one loads the whole cursor theme).
    std::optional<TCursorEspera> espera;
    if (declaracaoAtual_)
        espera.emplace();
    if (declaracaoAtual_ && gravar && tvTreeView_ && tvTreeView_->isVisible() && tvTreeView_->isEnabled())
        tvTreeView_->setFocus(Qt::OtherFocusReason);
    auto anterior = std::move(declaracaoAtual_);
    declaracaoAtual_ = nullptr;
    if (fichaAtual_ && gravar) {
        fechando_ = true;
        struct Fim {
            bool& fechando;
            ~Fim() { fechando = false; }
        } fim{fechando_};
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
    if (anterior || !gravar) {
        if (const auto fachada = Fachada())
            fachada->LimparCache();
    }
}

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
    if (larguraArvore_ <= 0 || total <= larguraArvore_ + splitterPrincipal_->handleWidth())
        return;
    const int largura = qMax(larguraArvore_, qMin(LarguraLegendasArvore(), LarguraMaximaArvore()));
    splitterPrincipal_->setSizes({largura, total - largura - splitterPrincipal_->handleWidth()});
    larguraArvore_ = 0;
}

// A third of the window at most, and never so wide that the fichas, drawn for the room they have
// beside the first width on the smallest screen, no longer fit beside it.
int TFMPrincipal::LarguraMaximaArvore() const
{
    const int fichas = TamanhoFichas().width() + 2 * pFichas_->frameWidth() +
                       pFichas_->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const int livre = splitterPrincipal_->width() - splitterPrincipal_->handleWidth() - fichas;
    return qMax(kLarguraArvore, qMin(width() / 3, livre));
}

void TFMPrincipal::AlargarArvoreAteLegendas()
{
    const int total = splitterPrincipal_->width();
    const QList<int> tamanhos = splitterPrincipal_->sizes();
    // A width still waiting is applied, legends included, once the splitter has one. A wider
    // window widens the list up to its legends, unless the user chose its width.
    if (larguraArvore_ > 0 || larguraArvoreDoUsuario_ || tamanhos.size() < 2 || total <= 0 ||
        !pSelecaoFichas_->isVisible())
        return;
    const int largura = qMin(LarguraLegendasArvore(), LarguraMaximaArvore());
    if (largura > tamanhos[0])
        splitterPrincipal_->setSizes({largura, total - largura - splitterPrincipal_->handleWidth()});
}

int TFMPrincipal::LarguraLegendasArvore() const
{
    if (!tvTreeView_)
        return 0;
    const QTreeWidget& arvore = *tvTreeView_;
    const int recuo = arvore.indentation();
    constexpr int kMargensItem = 8; // the item's own margins and its focus frame
    int maior = 0;
    std::vector<std::pair<const QTreeWidgetItem*, int>> pendentes;
    for (int i = 0; i < arvore.topLevelItemCount(); ++i)
        pendentes.emplace_back(arvore.topLevelItem(i), arvore.rootIsDecorated() ? 1 : 0);
    while (!pendentes.empty()) {
        const auto [item, nivel] = pendentes.back();
        pendentes.pop_back();
        const int icone = item->icon(0).isNull() ? 0 : arvore.iconSize().width() + 4;
        const int texto = QFontMetrics(item->font(0)).horizontalAdvance(item->text(0));
        maior = qMax(maior, nivel * recuo + icone + texto + kMargensItem);
        for (int i = 0; i < item->childCount(); ++i)
            pendentes.emplace_back(item->child(i), nivel + 1);
    }
    return maior + 2 * arvore.frameWidth() + arvore.style()->pixelMetric(QStyle::PM_ScrollBarExtent);
}

// ---------------------------------------------------------------------------------------------
// States of the commands

void TFMPrincipal::AtualizarEstadoDeclaracao()
{
    const bool aberta = declaracaoAtual_ != nullptr;
    pFundoPrincipal_->setVisible(aberta);
    pFundoImagem_->setVisible(!aberta);
    Acao("miPreenchimento")->setVisible(aberta);
    for (const char* nome : {"tbtFechar", "tbtPendencias", "tbAnterior", "tbProximo", "tbTreeView"})
        Habilitar(Botao(nome), aberta);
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
        AtualizarTituloJanela();
        miFichas_->menuAction()->setVisible(true);
        pFundoLadoConteudo_->setProperty("bordaSimples", true);
        return;
    }
    setWindowTitle(kTituloSemDeclaracao);
    pTitulo_->clear();
    pTitulo_->setAutoFillBackground(false);
    pTitulo_->setPalette(QPalette());
    pTitulo_->setFrameStyle(QFrame::NoFrame);
    pFundoLadoConteudo_->setProperty("bordaSimples", false);
    miFichas_->clear();
    miFichas_->menuAction()->setVisible(false);
    noMenuFichas_ = nullptr;
}

// The taxpayer's name as the fichas keep it in the open identity, which is what they store: a name
// corrected in Identificação is in the title as soon as its field is left.
void TFMPrincipal::AtualizarTituloJanela()
{
    if (!declaracaoAtual_)
        return;
    const QString titulo = QStringLiteral("VESK 2006 - ") +
                           TClasseStr::PontuarCPFCNPJ(declaracaoAtual_->GetCPF()) + QStringLiteral(" - ") +
                           declaracaoAtual_->GetNome();
    if (windowTitle() != titulo)
        setWindowTitle(titulo);
}

void TFMPrincipal::AtualizarEstadoRepositorio()
{
    const auto fachada = Fachada();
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
