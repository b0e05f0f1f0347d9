// The main window's menus and tool bars. A command whose screen is still to come is made with
// `Adiar`: visible with its caption, and disabled. Wiring one in is a local change in its own
// line: give `NovaAcao`/`NovoBotao` the handler in place of nullptr and drop the `Adiar`.

#include "ui/principal/principal.h"

#include "ui/aplicacao/icone_padrao.h"
#include "ui/dialogos/janelas_informacao.h"
#include "ui/dialogos/sobre.h"
#include "ui/impressao/impressao.h"
#include "ui/impressao/impressao_entregue.h"
#include "ui/widgets/calculadora.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QIconEngine>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>
#include <map>

namespace
{

// The pictures of the tool bar, from the platform's own set.
QStyle::StandardPixmap IconeDoBotao(const QString& nome)
{
    // Built on the first call and kept for the later ones. The keys are the object names given to
    // NovoBotao, so renaming a button there means renaming its key here.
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
    // A name with no entry is no error: it gets SP_CustomBase, which lies outside Qt's own set of
    // pictures.
    const auto icone = icones.find(nome);
    return icone == icones.end() ? QStyle::SP_CustomBase : icone->second;
}

// Stands for a standard picture that cannot be read size by size (ui/aplicacao/icone_padrao.h) until its
// button is first shown: a button that stays hidden never decodes its picture. Anything that
// asks for the picture before then gets the style's own.
class IconePadraoAdiado : public QIconEngine
{
  public:
    explicit IconePadraoAdiado(QStyle::StandardPixmap imagem) : imagem_(imagem) {}

    void paint(QPainter* pintor, const QRect& area, QIcon::Mode modo, QIcon::State estado) override
    {
        // An icon engine is told no alignment when it paints, so the picture is centred in its
        // area, as QIcon does by default.
        Real().paint(pintor, area, Qt::AlignCenter, modo, estado);
    }
    QSize actualSize(const QSize& tamanho, QIcon::Mode modo, QIcon::State estado) override
    {
        return Real().actualSize(tamanho, modo, estado);
    }
    QPixmap pixmap(const QSize& tamanho, QIcon::Mode modo, QIcon::State estado) override
    {
        return Real().pixmap(tamanho, modo, estado);
    }
    QList<QSize> availableSizes(QIcon::Mode modo, QIcon::State estado) override
    {
        return Real().availableSizes(modo, estado);
    }
    // The style has a picture for every standard one; asking must not fetch it.
    bool isNull() override { return false; }
    // The copy takes real_ along, so a picture already fetched is not asked of the style again by
    // the clone.
    QIconEngine* clone() const override { return new IconePadraoAdiado(*this); }

  private:
    // Fetches the picture on the first call from paint, actualSize, pixmap or availableSizes and
    // keeps it for the next ones. A change of the application's style after that does not reach
    // the kept picture.
    const QIcon& Real()
    {
        // A null icon doubles as the mark for "not fetched yet", so no separate flag is needed.
        // Should the style answer with a null icon, it is asked again on the next call.
        if (real_.isNull())
            real_ = QApplication::style()->standardIcon(imagem_);
        return real_;
    }

    QStyle::StandardPixmap imagem_;
    // Stays null until Real() fills it. isNull() above must not look at it, or the mere question
    // would either fetch the picture or report an icon that is missing.
    QIcon real_;
};

// Puts the style's picture on its button when the button is first shown.
class IconeAoMostrar : public QObject
{
  public:
    // Makes itself a child of the button, so a button that is never shown still takes this object
    // with it when destroyed. That is why NovoBotao can create one and keep no pointer to it.
    IconeAoMostrar(QToolButton* botao, QStyle::StandardPixmap imagem) : QObject(botao), imagem_(imagem)
    {
        // QIcon takes ownership of the engine. The button thus has a non-null icon from the start,
        // while the picture behind it waits for Real().
        botao->setIcon(QIcon(new IconePadraoAdiado(imagem)));
        botao->installEventFilter(this);
    }

    bool eventFilter(QObject* alvo, QEvent* evento) override
    {
        if (evento->type() == QEvent::Show) {
            // The cast holds because the constructor installs this filter on its button and
            // nowhere else.
            auto* botao = static_cast<QToolButton*>(alvo);
            // The work is done once: with the filter gone, hiding and showing the button again
            // does not fetch the picture a second time.
            botao->removeEventFilter(this);
            botao->setIcon(botao->style()->standardIcon(imagem_));
            // The object is still inside its own eventFilter, so it cannot be deleted on the spot;
            // deleteLater waits for the event loop.
            deleteLater();
        }
        // False lets the button go on to handle the event itself, the Show included; true would
        // swallow it.
        return false;
    }

  private:
    QStyle::StandardPixmap imagem_;
};

// A button of a tool bar is shown or hidden through the bar's own entry for it.
void MostrarNaBarra(QToolButton* botao, bool visivel)
{
    // In a QToolBar the visibility of an added widget belongs to the action that addWidget made
    // for it, so calling setVisible on the button would not do. A button whose parent is no tool
    // bar gets an empty list and is left as it is. The button itself must not be null.
    auto* barra = qobject_cast<QToolBar*>(botao->parentWidget());
    for (QAction* entrada : barra ? barra->actions() : QList<QAction*>()) {
        if (barra->widgetForAction(entrada) == botao)
            entrada->setVisible(visivel);
    }
}

} // namespace

// Creates a menu item and wires it in one call. The menu owns the item; the pointer returned is
// for further settings such as setCheckable or setVisible.
QAction* TFMPrincipal::NovaAcao(QMenu* menu, const QString& nome, const QString& legenda,
                                std::function<void()> acao, const QKeySequence& atalho, int contextoAjuda)
{
    auto* item = menu->addAction(legenda);
    // The name has to be set before RegistrarComando, which files the item under its objectName.
    // Registered first, it would go in under an empty name.
    item->setObjectName(nome);
    RegistrarComando(item);
    if (!atalho.isEmpty())
        item->setShortcut(atalho);
    // Zero stands for "no topic of its own", the same reading TopicoAjuda gives the property, so
    // nothing is stored for it.
    if (contextoAjuda)
        item->setProperty("helpContext", contextoAjuda);
    // An empty function leaves the item without a handler, and choosing it then does nothing. The
    // lambda drops the checked flag that triggered carries; handlers that need the tick read it
    // from the item. With the window as context, the connection ends when the window is destroyed.
    if (acao)
        connect(item, &QAction::triggered, this, [acao = std::move(acao)] { acao(); });
    return item;
}

// Builds a button in the same order as NovaAcao builds an item: name, registration, looks,
// handler. The name also selects the picture through IconeDoBotao.
QToolButton* TFMPrincipal::NovoBotao(QToolBar* barra, const QString& nome, const QString& dica,
                                     std::function<void()> acao, bool marcavel)
{
    auto* botao = new QToolButton(barra);
    botao->setObjectName(nome);
    RegistrarComando(botao);
    botao->setToolTip(dica);
    botao->setText(dica);
    const QStyle::StandardPixmap imagem = IconeDoBotao(nome);
    // A picture that can be read size by size is set right away. A null result means it cannot,
    // and IconeAoMostrar then puts off the fetching until the button is first shown.
    if (QIcon icone = IconePadraoPorTamanho(imagem, botao->style()); !icone.isNull())
        botao->setIcon(icone);
    else
        new IconeAoMostrar(botao, imagem);
    botao->setToolButtonStyle(Qt::ToolButtonIconOnly);
    botao->setCheckable(marcavel);
    // A click leaves the keyboard focus where it was. tbtHelpClick depends on this: it takes its
    // topic from the focused control, which would otherwise be the help button.
    botao->setFocusPolicy(Qt::NoFocus);
    // This creates the bar's entry that MostrarNaBarra searches for, so hiding or showing a button
    // works from here on and not before.
    barra->addWidget(botao);
    // Qt toggles a checkable button before it emits clicked, so a handler that reads this button's
    // tick sees the new state.
    if (acao)
        connect(botao, &QToolButton::clicked, this, [acao = std::move(acao)] { acao(); });
    return botao;
}

// Commands whose screens come later stay visible with their captions, and disabled.
void TFMPrincipal::Adiar(QObject* comando)
{
    // The command must be on the list before Habilitar is called. From then on even
    // Habilitar(comando, true) leaves it disabled, so code that refreshes the commands needs no
    // exception for the deferred ones.
    adiados_.push_back(comando);
    Habilitar(comando, false);
}

// The way to enable or disable a command that respects Adiar; a direct setEnabled would go round
// the list. It accepts menu items and buttons alike.
void TFMPrincipal::Habilitar(QObject* comando, bool habilitado)
{
    // Null is accepted, so the result of a lookup by name that found nothing can be passed
    // straight in.
    if (!comando)
        return;
    if (std::find(adiados_.begin(), adiados_.end(), comando) != adiados_.end())
        habilitado = false;
    // QAction and QWidget are unrelated classes, hence the two casts. An object that is neither is
    // left untouched.
    if (auto* acao = qobject_cast<QAction*>(comando))
        acao->setEnabled(habilitado);
    else if (auto* widget = qobject_cast<QWidget*>(comando))
        widget->setEnabled(habilitado);
}

void TFMPrincipal::RegistrarComando(QObject* comando)
{
    // try_emplace leaves an existing entry alone and says so in novo. The first command of a name
    // is stored, the second sets the entry to null, and a third finds that null entry and keeps it
    // null.
    const auto [lugar, novo] = comandos_.try_emplace(comando->objectName(), comando);
    if (!novo)
        lugar->second = nullptr; // two commands of one name: the children are searched
}

// The command created under `nome`, while it still exists and answers to that name.
QObject* TFMPrincipal::ComandoRegistrado(const char* nome) const
{
    const auto lugar = comandos_.find(QLatin1String(nome));
    // The name is compared again because an object can be renamed after it was registered. Such a
    // command is no longer found under its old key, and the caller falls back to searching the
    // children.
    if (lugar == comandos_.end() || !lugar->second || lugar->second->objectName() != QLatin1String(nome))
        return nullptr;
    return lugar->second;
}

// Tries the register first and walks the window's children if that gives nothing or something that
// is no QAction. The result is null when neither way finds one.
QAction* TFMPrincipal::Acao(const char* nome) const
{
    if (auto* acao = qobject_cast<QAction*>(ComandoRegistrado(nome)))
        return acao;
    // Actions that do not come from NovaAcao are reached here: the menuAction of a submenu, such
    // as miRural, or the separator named separador2.
    return findChild<QAction*>(QString::fromLatin1(nome));
}

// The counterpart of Acao for buttons. The type is part of the search in both, so a menu item's
// name gives null here.
QToolButton* TFMPrincipal::Botao(const char* nome) const
{
    if (auto* botao = qobject_cast<QToolButton*>(ComandoRegistrado(nome)))
        return botao;
    return findChild<QToolButton*>(QString::fromLatin1(nome));
}

// Has to run before CriarBarras, which attaches menuImpressao, menuAnterior_ and menuProximo_ to
// its buttons. The order of the calls is the order of the menus on the bar.
void TFMPrincipal::CriarMenus()
{
    auto* mmPrincipal = menuBar();
    mmPrincipal->setObjectName(QStringLiteral("mmPrincipal"));
    CriarMenuDeclaracao(mmPrincipal);
    CriarMenuPreenchimento(mmPrincipal);
    // Ampersands of node texts stay text: the Fichas menu adds no accelerators of its own.
    miFichas_ = mmPrincipal->addMenu(QStringLiteral("&Fichas"));
    // addMenu names neither the menu nor its action. The name goes on the action, which is what
    // Acao looks for.
    miFichas_->menuAction()->setObjectName(QStringLiteral("miFichas"));
    CriarMenuFerramentas(mmPrincipal);
    CriarMenuAjuda(mmPrincipal);

    // The two navigation menus hang on no menu bar; they are children of the window and serve as
    // drop-downs in CriarBarras. They start empty, and MontarMenuNavegacao is called each time one
    // is about to open, with true for the previous side and false for the next.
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
    // Ctrl+A would select the text of a focused field. It opens a declaration instead, because
    // AtalhoDoMenuNoCampo finds this shortcut among the menu's actions and keeps the field from
    // claiming it.
    NovaAcao(
        miDeclaracao, QStringLiteral("miAbrir"), QStringLiteral("&Abrir..."), [this] { tbtAbrirClick(); },
        QKeySequence(Qt::CTRL | Qt::Key_A), 16010);
    NovaAcao(miDeclaracao, QStringLiteral("miFechar"), QStringLiteral("&Fechar..."),
             [this] { tbtFecharClick(); });
    // The empty braces stand for "no shortcut"; they are needed to reach the help topic, which is
    // the last parameter.
    NovaAcao(
        miDeclaracao, QStringLiteral("miExcluir"), QStringLiteral("&Excluir..."),
        [this] { miExcluirClick(); }, {}, 16060);
    miDeclaracao->addSeparator();
    // Called at this point because addMenu appends: the print submenu falls between the separator
    // and the import item.
    CriarMenuImpressao(miDeclaracao);
    NovaAcao(
        miDeclaracao, QStringLiteral("miImportarExercAnterior"),
        QStringLiteral("Importar Dados da Declaração de 2005"), [this] { miImportarExercAnteriorClick(); },
        QKeySequence(Qt::CTRL | Qt::Key_M), 16080);
    NovaAcao(
        miDeclaracao, QStringLiteral("miPendencias"), QStringLiteral("&Verificar Pendências ..."),
        [this] { tbtPendenciasClick(); }, QKeySequence(Qt::Key_F5), 16100);
    NovaAcao(
        miDeclaracao, QStringLiteral("miPreparar"),
        QStringLiteral("&Gravar Declaração para Entrega à DTX..."), [this] { tbtPrepararClick(); },
        QKeySequence(Qt::CTRL | Qt::Key_G), 16050);
    NovaAcao(
        miDeclaracao, QStringLiteral("MiInternet"), QStringLiteral("&Transmitir via Internet"),
        [this] { tbtInternetClick(); }, QKeySequence(Qt::CTRL | Qt::Key_I), 17010);
    // Made without a handler and hidden at once; AjustarMenusExercicio does not show it again.
    NovaAcao(miDeclaracao, QStringLiteral("miTransmitirCertificacao"),
             QStringLiteral("T&ransmitir via Internet com Certificação"), nullptr)
        ->setVisible(false);
    miDeclaracao->addSeparator();
    // close() sends the window a close event, so leaving by the menu takes the same path as
    // closing the window by its frame.
    NovaAcao(
        miDeclaracao, QStringLiteral("miSair"), QStringLiteral("&Sair do Programa"), [this] { close(); },
        QKeySequence(Qt::ALT | Qt::Key_F4), 16040);
}

// The print items, each repeated in the drop-down of the print button.
void TFMPrincipal::CriarMenuImpressao(QMenu* miDeclaracao)
{
    auto* miImprimir = miDeclaracao->addMenu(QStringLiteral("&Imprimir ..."));
    miImprimir->menuAction()->setObjectName(QStringLiteral("miImprimir"));
    miImprimir->menuAction()->setProperty("helpContext", 16070);
    // A second menu with the same commands, owned by the window. CriarBarras finds it by its
    // object name, so the two texts must stay equal.
    auto* menuImpressao = new QMenu(this);
    menuImpressao->setObjectName(QStringLiteral("menuImpressao"));
    // The print dialog, for the open declaration or, with none open, over the stored ones.
    const auto dialogo = [this](TfrImpressao::Modo modo) {
        // The inner lambda outlives this method, so it holds copies of the window pointer and of
        // modo and nothing of the local dialogo.
        return [this, modo] {
            // Asked when the item is chosen, not when the menu is built: the same item serves with
            // a declaration open or with none.
            const auto aberta = GetDeclaracao();
            switch (modo) {
            case TfrImpressao::Modo::Declaracao:
                aberta ? TfrImpressao::ImprimirDeclaracaoAberta(aberta, this)
                       : TfrImpressao::ImprimirDeclaracao(this);
                break;
            case TfrImpressao::Modo::Darf:
                aberta ? TfrImpressao::ImprimirDarfDeclaracaoAberta(aberta, this)
                       : TfrImpressao::ImprimirDarf(this);
                break;
            case TfrImpressao::Modo::DarfCodigoBarras:
                aberta ? TfrImpressao::ImprimirDarfCodigoBarrasDeclaracaoAberta(aberta, this)
                       : TfrImpressao::ImprimirDarfCodigoBarras(this);
                break;
            }
        };
    };
    // One row describes a command twice, for the submenu and for the drop-down. Each copy needs an
    // object name of its own, since RegistrarComando drops a name used twice; the captions may
    // differ too, as with the bar code row.
    struct ItemImpressao {
        const char* item;
        const char* popup;
        QString legenda;
        QString legendaPopup;
        QKeySequence atalho;
        std::function<void()> acao;
    };
    // The receipt and the fine's Darf receive the window alone, whether or not a declaration is
    // open, so they need no modo.
    const auto recibo = [this] { TfrImpressaoRecibo::Mostrar(this); };
    const auto darfMulta = [this] { TfrImpressaoDarfMulta::Mostrar(this); };
    const ItemImpressao itensImpressao[] = {
        {"miPrintDeclaracao", "popDeclaracao", QStringLiteral("&Declaração"), QStringLiteral("&Declaração"),
         QKeySequence(Qt::CTRL | Qt::Key_P), dialogo(TfrImpressao::Modo::Declaracao)},
        {"miPrintRecibo", "popRecibo", QStringLiteral("Reci&bo"), QStringLiteral("Reci&bo"), {}, recibo},
        {"miPrintDarf",
         "popDarf",
         QStringLiteral("Dar&f"),
         QStringLiteral("Dar&f"),
         {},
         dialogo(TfrImpressao::Modo::Darf)},
        {"miPrintDarfBarras",
         "popDarfBarras",
         QStringLiteral("Darf com Código de Barras"),
         QStringLiteral("Darf com código de barras"),
         {},
         dialogo(TfrImpressao::Modo::DarfCodigoBarras)},
        {"miDarfdemultaporentregaematraso",
         "popDarfdeMultaporAtrasonaEntrega",
         QStringLiteral("Darf de Multa por Entrega em Atraso"),
         QStringLiteral("Darf de multa por atraso na entrega"),
         {},
         darfMulta},
    };
    for (const auto& item : itensImpressao) {
        NovaAcao(miImprimir, QString::fromLatin1(item.item), item.legenda, item.acao, item.atalho);
        // The shortcut is left out on purpose of the wiring: with Ctrl+P on both copies Qt would
        // find it ambiguous and trigger neither.
        NovaAcao(menuImpressao, QString::fromLatin1(item.popup), item.legendaPopup, item.acao);
    }
}

void TFMPrincipal::CriarMenuPreenchimento(QMenuBar* barra)
{
    auto* miPreenchimento = barra->addMenu(QStringLiteral("&Preenchimento"));
    miPreenchimento->menuAction()->setObjectName(QStringLiteral("miPreenchimento"));
    // Shared by the next two items, which differ in name and caption alone: both lead to the same
    // ficha, and neither passes on which model was chosen.
    const auto identificacao = [this] { SelecionarFicha(QStringLiteral("Identificação do Contribuinte")); };
    NovaAcao(miPreenchimento, QStringLiteral("miCompleta"), QStringLiteral("Declaração &Completa"),
             identificacao);
    NovaAcao(miPreenchimento, QStringLiteral("miSimplificada"), QStringLiteral("Declaração &Simplificada"),
             identificacao);
    NovaAcao(miPreenchimento, QStringLiteral("miResumo"), QStringLiteral("Resumo da &Declaração"),
             [this] { SelecionarFicha(QStringLiteral("Resumo da Declaração")); });
    NovaAcao(miPreenchimento, QStringLiteral("miComprovante"),
             QStringLiteral("&Preencher via Assistente Comprovante de Rendimentos"),
             [this] { miComprovanteClick(); });
    NovaAcao(miPreenchimento, QStringLiteral("miCarneLeao"),
             QStringLiteral("Importar Dados de Mirvê-&Zoão 2005"),
             [this] { Importar(TipoImportacao::CarneLeao); });
    auto* miRural = miPreenchimento->addMenu(QStringLiteral("Atividade &Rural"));
    miRural->menuAction()->setObjectName(QStringLiteral("miRural"));
    // The text given to SelecionarFicha is the ficha's own caption, not the menu's: this item
    // reads "Propriedades no Brasil" and asks for "Brasil". Changing a menu caption therefore
    // leaves the navigation alone.
    NovaAcao(miRural, QStringLiteral("miRuralBrasil"), QStringLiteral("Propriedades no &Brasil"),
             [this] { SelecionarFicha(QStringLiteral("Brasil")); });
    NovaAcao(miRural, QStringLiteral("miRuralExterior"), QStringLiteral("Propriedades no &Exterior"),
             [this] { SelecionarFicha(QStringLiteral("Exterior")); });
    NovaAcao(
        miPreenchimento, QStringLiteral("miImportarGC"),
        QStringLiteral("&Importar Dados de Ridizo vu Dovizov 2005"),
        [this] { Importar(TipoImportacao::GanhosCapital); }, {}, 17000);
    NovaAcao(miPreenchimento, QStringLiteral("miGC"), QStringLiteral("&Ganhos de Capital"),
             [this] { SelecionarFicha(QStringLiteral("Ganhos de Capital")); });
    NovaAcao(miPreenchimento, QStringLiteral("miImportarME"),
             QStringLiteral("Importar Dados de Zivozo ve Vidivir &Iravi Voredevirud 2005"),
             [this] { Importar(TipoImportacao::MoedaEstrangeira); });
    NovaAcao(miPreenchimento, QStringLiteral("miGCMoedaEstrangeira"),
             QStringLiteral("Ganhos de Capital - Moeda &Estrangeira"),
             [this] { SelecionarFicha(QStringLiteral("Moeda Estrangeira")); });
    NovaAcao(miPreenchimento, QStringLiteral("MiRendaVar"), QStringLiteral("Renda &Variável"),
             [this] { SelecionarFicha(QStringLiteral("Renda Variável")); });
}

void TFMPrincipal::Importar(TipoImportacao tipo)
{
    // What the import replaces is read again into the ficha shown: a value one of its fields
    // refuses holds the import as it holds a close, and what was typed is saved first.
    if (!declaracaoAtual_ || !FichaPodeSerDeixada())
        return;
    // Comes after FichaPodeSerDeixada has accepted the field and before the import starts, so the
    // import works on stored values. With no ficha shown there is nothing to save.
    if (TFrameGenerico* ficha = FichaAtual())
        ficha->GravarSeModificado();
    switch (OferecerImportacao(tipo, *declaracaoAtual_)) {
    case ResultadoImportacao::Desfeita:
        // An undone import has the whole declaration opened again instead of one ficha reloaded,
        // and returns without the update of the pendencies below.
        ReabrirDeclaracao();
        return;
    case ResultadoImportacao::Importada:
        // The ficha is asked for again rather than taken from the pointer used before the import,
        // and there may be none. The reload makes it show the imported values.
        if (FichaAtual())
            FichaAtual()->Recarregar(*declaracaoAtual_);
        break;
    case ResultadoImportacao::Nenhuma:
        break;
    }
    // Reached after an import and also when nothing was imported, since the save above may already
    // have changed the declaration.
    AtualizarPendencias();
}

void TFMPrincipal::CriarMenuFerramentas(QMenuBar* barra)
{
    auto* miUtilitarios = barra->addMenu(QStringLiteral("Ferramen&tas"));
    miUtilitarios->menuAction()->setObjectName(QStringLiteral("miUtilitarios"));
    NovaAcao(miUtilitarios, QStringLiteral("miConverter"),
             QStringLiteral("Converter Declaração para Simplificada"), [this] { miConverterClick(); });
    NovaAcao(
        miUtilitarios, QStringLiteral("miCalculadora"), QStringLiteral("&Calculadora"),
        [this] { TfrmCalculadora::Mostrar(this); }, {}, 16090);
    auto* miCopia = miUtilitarios->addMenu(QStringLiteral("Có&pia de Segurança "));
    miCopia->menuAction()->setObjectName(QStringLiteral("miCopiaSeguranca"));
    // The submenu and both its items carry the same topic, 16110.
    miCopia->menuAction()->setProperty("helpContext", 16110);
    NovaAcao(
        miCopia, QStringLiteral("miGravar"), QStringLiteral("&Gravar ..."), [this] { miGravarClick(); },
        QKeySequence(Qt::CTRL | Qt::Key_B), 16110);
    NovaAcao(
        miCopia, QStringLiteral("miRestaurar"), QStringLiteral("&Restaurar..."),
        [this] { tbtRestoreClick(); }, QKeySequence(Qt::CTRL | Qt::Key_T), 16110);
    // The separator gets a name so that AjustarMenusExercicio can find it and hide it.
    miUtilitarios->addSeparator()->setObjectName(QStringLiteral("separador2"));
    auto* animacao = NovaAcao(miUtilitarios, QStringLiteral("miMostrarAnimacaoAbertura"),
                              QStringLiteral("Mostrar Animação de Abertura"),
                              [this] { miMostrarAnimacaoAberturaClick(); });
    // Qt flips the tick of a checkable item before triggered is emitted, so the handler reads the
    // new state as the user's wish and stores it.
    animacao->setCheckable(true);
    auto* quadro = NovaAcao(miUtilitarios, QStringLiteral("miMostrarQuadroAberturaFicha"),
                            QStringLiteral("Mostrar Quadro de Abertura de Ficha"),
                            [this] { miMostrarQuadroAberturaFichaClick(); });
    // Here the flip is provisional: the handler first sets the tick back to the stored setting and
    // then opens the question.
    quadro->setCheckable(true);
    // False tells the handler that the click came from the menu. This item has already flipped, so
    // the handler reads the old state from the button. With the list shown, the item goes to
    // unticked while the button is still ticked: that counts as shown, and hiding is confirmed
    // first.
    auto* arvore =
        NovaAcao(miUtilitarios, QStringLiteral("miMostrarTreeView"),
                 QStringLiteral("Mostrar Relação de Fichas"), [this] { miMostrarTreeViewClick(false); });
    arvore->setCheckable(true);
    auto* pendencia =
        NovaAcao(miUtilitarios, QStringLiteral("miMostrarPendencia"),
                 QStringLiteral("Mostrar Pendências nesta Janela"), [this] { tbMostrarPendenciaClick(); });
    pendencia->setCheckable(true);
    // Starts hidden, like its button tbMostrarPendencia in CriarBarras.
    pendencia->setVisible(false);
    // Has no handler, and AjustarMenusExercicio hides it.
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
    // Topic 501 is also the one TopicoAjuda falls back on when no control up the chain has its
    // own.
    const ItemAjuda itensAjuda[] = {
        {"miHelpConteudo", QStringLiteral("&Conteúdo"), 501},
        {"miHelpInstrucoes", QStringLiteral("&Instruções de Preenchimento"), 502},
        {"Comofazerpara2", QStringLiteral("Como &Fazer para"), 15501},
        {"miErrosFrequentes", QStringLiteral("Erros mais Freqüentes no Preenchimento da Declaração"), 17000},
        {"miFaq", QStringLiteral("Perguntas mais &Freqüentes"), 16503},
        {"miOutros", QStringLiteral("&Programas de VESK Disponibilizados pela DTX"), 503},
    };
    for (const auto& item : itensAjuda) {
        // Copied out because the lambda runs long after this method has ended, when the array and
        // item are gone.
        const int topico = item.topico;
        // Choosing the item records the topic in ultimoTopicoAjuda_, the same field tbtHelpClick
        // fills, and opens nothing.
        NovaAcao(miAjuda, QString::fromLatin1(item.nome), item.legenda,
                 [this, topico] { ultimoTopicoAjuda_ = topico; });
    }
    NovaAcao(miAjuda, QStringLiteral("miTutorial"), QStringLiteral("&Tutorial"),
             [] { TfmTutorial::Mostrar(); });
    NovaAcao(miAjuda, QStringLiteral("miZumbelo"), QStringLiteral("Zumbelo"),
             [this] { TFmZumbelo::Mostrar(this); });
    NovaAcao(miAjuda, QStringLiteral("miMemoria"), QStringLiteral("Memória da Fiscoria"),
             [this] { TfrPrincipalMemoria::Mostrar(this); });
    NovaAcao(miAjuda, QStringLiteral("mi80Anos"), QStringLiteral("&80 Anos de Imposto de Renda"),
             [this] { TFm80Anos::Mostrar(this); });
    NovaAcao(miAjuda, QStringLiteral("miSobre"), QStringLiteral("Sobre o VESK 2006"),
             [this] { TfmSobre::Mostrar(this, QStringLiteral("1.0")); });
}

// Builds the bars from left to right in the order of the calls. Most buttons call the same handler
// as their menu item, so a change in a handler shows in both places.
void TFMPrincipal::CriarBarras()
{
    const auto barra = [this](const char* nome) {
        auto* b = addToolBar(QString::fromLatin1(nome));
        // The name is needed by findChild, through which AjustarMenusExercicio reaches tbSites.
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
    // This relies on CriarMenus having run: without the menu the search gives null and the button
    // has no drop-down.
    imprimir->setMenu(findChild<QMenu*>(QStringLiteral("menuImpressao")));
    // Its own click does nothing; its drop-down is the print menu.
    imprimir->setPopupMode(QToolButton::MenuButtonPopup);
    // F5 is merely mentioned in the hint. The key itself belongs to the item miPendencias, so a
    // change of shortcut has to be made in both.
    NovoBotao(tbImprimirPendencias, QStringLiteral("tbtPendencias"),
              QStringLiteral("Verificar pendências (F5)"), [this] { tbtPendenciasClick(); });

    auto* tbCalculadora = barra("tbCalculadora");
    NovoBotao(tbCalculadora, QStringLiteral("tbtCalculadora"), QStringLiteral("Calculadora"),
              [this] { TfrmCalculadora::Mostrar(this); });

    auto* tbUtilitarios = barra("tbUtilitarios");
    NovoBotao(tbUtilitarios, QStringLiteral("tbtPreparar"),
              QStringLiteral("Gravar declaração para entrega à DTX"), [this] { tbtPrepararClick(); });
    NovoBotao(tbUtilitarios, QStringLiteral("tbtInternet"), QStringLiteral("Transmitir via Internet"),
              [this] { tbtInternetClick(); });
    auto* backup = NovoBotao(tbUtilitarios, QStringLiteral("tbtBackup"),
                             QStringLiteral("Gravar cópia de segurança"), [this] { miGravarClick(); });
    auto* restore = NovoBotao(tbUtilitarios, QStringLiteral("tbtRestore"),
                              QStringLiteral("Restaurar cópia de segurança"), [this] { tbtRestoreClick(); });
    // Both commands stay available in the Ferramentas menu with their shortcuts; hiding the bar's
    // entries takes nothing from them.
    for (auto* oculto : {backup, restore})
        MostrarNaBarra(oculto, false);

    auto* tbHelp = barra("tbHelp");
    NovoBotao(tbHelp, QStringLiteral("tbtHelp"), QStringLiteral("Ajuda"), [this] { tbtHelpClick(); });

    auto* tbNavegacao = barra("tbNavegacao");
    auto* anterior = NovoBotao(tbNavegacao, QStringLiteral("tbAnterior"), QStringLiteral("Anterior"),
                               [this] { tbAnteriorClick(); });
    // The button has two parts: its face runs tbAnteriorClick, and its arrow opens the menu, which
    // is filled as it opens.
    anterior->setMenu(menuAnterior_);
    anterior->setPopupMode(QToolButton::MenuButtonPopup);
    auto* proximo = NovoBotao(tbNavegacao, QStringLiteral("tbProximo"), QStringLiteral("Próxima ficha"),
                              [this] { tbProximoClick(); });
    proximo->setMenu(menuProximo_);
    proximo->setPopupMode(QToolButton::MenuButtonPopup);
    // The first true tells the handler to read the old state from the menu item, as this button
    // has already flipped; the last makes the button checkable. The handler puts both ticks back
    // when hiding is not confirmed.
    NovoBotao(
        tbNavegacao, QStringLiteral("tbTreeView"), QStringLiteral("Mostrar relação de fichas"),
        [this] { miMostrarTreeViewClick(true); }, true);

    auto* tbSites = barra("tbSites");
    // Creates a button and sets its visibility in one step. Capturing by reference is sound
    // because the lambda is called within this method and not stored.
    const auto site = [&](const char* nome, const QString& dica, bool visivel, std::function<void()> acao) {
        MostrarNaBarra(NovoBotao(tbSites, QString::fromLatin1(nome), dica, std::move(acao)), visivel);
    };
    // The keyword search has no screen: its button stays hidden and does nothing.
    site("tbBusca", QStringLiteral("Busca"), false, nullptr);
    site("tbTutorial", QStringLiteral("Tutorial"), true, [] { TfmTutorial::Mostrar(); });
    site("tb80Anos", QStringLiteral("80 anos Imposto de Renda"), false, [this] { TFm80Anos::Mostrar(this); });
    site("tbZumbelo", QStringLiteral("Zumbelo"), true, [this] { TFmZumbelo::Mostrar(this); });
    site("tbMemoria", QStringLiteral("Memória da Fiscoria"), true,
         [this] { TfrPrincipalMemoria::Mostrar(this); });
    // Written out instead of going through site, which has no parameter for a checkable button.
    MostrarNaBarra(NovoBotao(
                       tbSites, QStringLiteral("tbMostrarPendencia"),
                       QStringLiteral("Mostrar pendências nesta janela"),
                       [this] { tbMostrarPendenciaClick(); }, true),
                   false);
}

// Needs CriarMenus and CriarBarras to have run: the results of Acao, Botao and findChild are used
// without a null check, so a name removed or misspelt in either place crashes here.
void TFMPrincipal::AjustarMenusExercicio()
{
    // The captions set here replace those given when the items were made. A change of text or year
    // made only in the creating method is lost once this runs.
    Acao("miImportarExercAnterior")->setText(QStringLiteral("Importar Dados da Declaração de 2005"));
    Acao("miCarneLeao")->setText(QStringLiteral("Importar Dados de Mirvê-&Zoão 2005"));
    Acao("miImportarGC")->setText(QStringLiteral("&Importar Dados de Ridizo vu Dovizov 2005"));
    Acao("miImportarME")
        ->setText(QStringLiteral("Importar Dados de Zivozo ve Vidivir &Iravi Voredevirud 2005"));
    Acao("miSobre")->setText(QStringLiteral("Sobre o VESK 2006"));
    Acao("miCompleta")->setText(QStringLiteral("Declaração &Completa"));
    // The pop names are the twins in the print button's drop-down; an item and its twin are
    // separate actions, and each has to be shown by itself.
    for (const char* visivel : {"miConverter", "miTutorial", "miZumbelo", "miFaq", "miErrosFrequentes",
                                "miComprovante", "miPrintDarfBarras", "miDarfdemultaporentregaematraso",
                                "popDarfBarras", "popDarfdeMultaporAtrasonaEntrega"})
        Acao(visivel)->setVisible(true);
    for (const char* oculto : {"separador2", "mi80Anos", "miConjuntoOuSeparado"})
        Acao(oculto)->setVisible(false);
    // Buttons go through MostrarNaBarra, unlike the actions above, because their visibility is
    // held by the bar's entry.
    for (const char* botao : {"tbTutorial", "tbZumbelo"})
        MostrarNaBarra(Botao(botao), true);
    for (const char* botao : {"tbBusca", "tb80Anos"})
        MostrarNaBarra(Botao(botao), false);
    // Showing the bar does not bring back the buttons hidden above, whose entries keep their own
    // visibility.
    findChild<QToolBar*>(QStringLiteral("tbSites"))->setVisible(true);
}
