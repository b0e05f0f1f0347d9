/*
 * Drives the main window with triggered actions, clicks and typed keys, then checks what it shows:
 * enabled commands, the tree of fichas, titles, focus, layout and questions asked. PrincipalTest
 * supplies the shared helpers. Armazenar puts a declaration in the data folder through the facade,
 * Abrir hands one straight to the window, and AbrirComoOComando goes through the open dialog,
 * which is what arms the checks made on closing. Handlers for modal dialogs and scripted answers
 * have to be in place before the action that needs them. FechamentoTest adds income and
 * identification data for the close checks, while the screen rule is tested as a plain function of
 * numbers.
 */
#include "ui/impressao/impressao.h"
#include "ui/impressao/impressao_entregue.h"
#include "ui/principal/principal.h"
#include "ui/widgets/calculadora.h"

#include <QAction>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <optional>
#include <ostream>

#include "model/classe_str.h"
#include "model/contribuinte.h"
#include "model/declaracao.h"
#include "model/endereco.h"
#include "model/ini.h"
#include "model/pagamento.h"
#include "model/pendencia.h"
#include "model/rend_pj.h"
#include "model/tabelas.h"
#include "persistence/i_fachada_vesk.h"
#include "tests/persistence/armazem_fixture.h"
#include "tests/support/msg_gravador.h"
#include "tests/ui/apoio/aplicacao_teste.h"
#include "tests/ui/apoio/execucao_teste.h"
#include "tests/ui/apoio/janela_principal_teste.h"
#include "ui/dialogos/abrir_declaracao.h"
#include "ui/dialogos/excluir_declaracao.h"
#include "ui/dialogos/nova_declaracao.h"
#include "ui/entrega/exercicio_anterior.h"
#include "ui/fichas/base/frame_generico.h"
#include "ui/fichas/ficha_contribuinte.h"
#include "ui/fichas/ficha_inventariante.h"
#include "ui/widgets/lista_declaracoes.h"

namespace
{

// Kept as bare digits because the facade is asked by this form; the window title shows the same
// number as 111.444.777-35. Tests that need a second declaration beside this one use another CPF,
// since the CPF is the key a declaration is looked up by.
const QString CpfPrincipal = QStringLiteral("11144477735");
const QString NomeTitular = QStringLiteral("JOSE DA SILVA");
// The caption of the ficha under "pelo Titular". With " pelos Dependentes" appended it becomes the
// caption of another ficha, so one caption is a prefix of the other, and the pendency test uses
// both to tell an exact match from a partial one.
const QString TituloPF = QStringLiteral("Rendimentos Tributáveis Recebidos de Pessoas Físicas e do Exterior");

// The main window of a run over a real facade on a data folder of its own; messages are
// recorded and answered as the test scripts them.
class PrincipalTest : public JanelaPrincipalTeste
{
  protected:
    // The tests write through this facade and the window shows the result, so data saved here
    // before opening is what the window finds. It is a reference to the pointer held by the
    // fixture's run, so it must not outlive that run.
    const std::shared_ptr<IFachadaVesk>& Fachada() const { return execucao->Fachada(); }

    // A declaration stored in the data folder, as the new-declaration dialog leaves it.
    std::shared_ptr<IdDeclaracao> Armazenar(bool completa, const QString& cpf = CpfPrincipal)
    {
        // The value ArmazenarNova returns is dropped and the declaration is looked up again by
        // CPF, so callers hold the identifier the facade itself hands out.
        ArmazenarNova(cpf, completa, NomeTitular);
        return Fachada()->RecuperarIdDeclaracao(cpf);
    }

    // Goes straight to SetDeclaracao, with no dialog, and therefore leaves the close checks
    // unarmed: a test using it can close the declaration without tax or deduction questions. It
    // stores before it opens, so a call after Armazenar with the default CPF stores that CPF
    // again.
    std::shared_ptr<IdDeclaracao> Abrir(bool completa)
    {
        auto id = Armazenar(completa);
        janela->SetDeclaracao(id);
        return id;
    }

    // Opened as the user opens it: the open command, the row of its CPF, OK. That arms both
    // close checks.
    void AbrirComoOComando(const std::shared_ptr<IdDeclaracao>& id)
    {
        // The open command stays disabled until the window, on being activated, looks for stored
        // declarations again. Without this call the trigger below would meet a disabled command.
        janela->FormActivate();
        const QString cpf = id->GetCPF();
        // Registered before the trigger because the command runs the dialog modally: trigger()
        // comes back once the dialog has closed, so code placed after it could no longer reach the
        // dialog.
        AoMostrar<TfmAbrirDeclaracao>([cpf](TfmAbrirDeclaracao* dialogo) {
            QTreeWidget* lista = dialogo->Lista()->ListView();
            for (int i = 0; i < lista->topLevelItemCount(); ++i) {
                QTreeWidgetItem* linha = lista->topLevelItem(i);
                // Both sides are compared as bare digits, so 111.444.777-35 in the column matches
                // 11144477735. If no row matches, the selection stays as it was and the CPF
                // assertion after the trigger tells of it.
                if (TClasseStr::RetirarPontuacao(linha->text(TfrListaIdDeclaracoes::ColunaCPF)) == cpf)
                    lista->setCurrentItem(linha);
            }
            QTest::mouseClick(dialogo->findChild<QPushButton*>(QStringLiteral("btOk")), Qt::LeftButton);
        });
        Acao("miAbrir")->trigger();
        // An ASSERT that fails here returns from this helper alone; the calling test goes on
        // unless it wraps the call in ASSERT_NO_FATAL_FAILURE. The last one proves that the close
        // checks are armed, which the closing tests build on.
        ASSERT_NE(janela->GetDeclaracao(), nullptr);
        ASSERT_EQ(janela->GetDeclaracao()->GetCPF(), cpf);
        ASSERT_TRUE(janela->GetConfirmarImpostoAoFechar());
    }

    // Looks up by object name and gives null for a name the window does not have. Most callers use
    // the result at once, so renaming an action in the window means renaming it in these tests
    // too.
    QAction* Acao(const char* nome) const { return janela->findChild<QAction*>(QString::fromLatin1(nome)); }
    QToolButton* Botao(const char* nome) const
    {
        return janela->findChild<QToolButton*>(QString::fromLatin1(nome));
    }
    // Asks the window for its tree. The test about when the list comes into being searches by
    // object name instead, because it has to see that no such widget exists yet.
    QTreeWidget* Arvore() const { return janela->TreeView(); }
    // The title of the ficha on display, empty when none is. It can differ from the text of the
    // chosen node: the node "pelo Titular" shows a ficha titled "Rendimentos Tributáveis Recebidos
    // de PJ pelo Titular", so tests check both where it matters.
    QString TituloAtual() const
    {
        return janela->FichaAtual() ? janela->FichaAtual()->GetTitulo() : QString();
    }
    QString TextoSelecionado() const
    {
        return Arvore()->currentItem() ? Arvore()->currentItem()->text(0) : QString();
    }
    // Node texts such as "pelo Titular" occur under more than one group, so a test needs the
    // parent's text to know which was chosen. A root node has no parent and gives an empty string,
    // as "Renda Variável" does.
    QString GrupoSelecionado() const
    {
        const QTreeWidgetItem* no = Arvore()->currentItem();
        return no && no->parent() ? no->parent()->text(0) : QString();
    }
    // A click on a node, as the user makes it.
    void Clicar(const QString& texto)
    {
        // The search goes by text alone, so this helper suits captions that occur once in the
        // tree. For a repeated one such as "pelos Dependentes" the tests get there by the next
        // button or by a pendency.
        QTreeWidgetItem* no = janela->LocalizarNoPorTexto(texto);
        ASSERT_NE(no, nullptr) << texto.toStdString();
        // Scrolling comes before the rectangle is read: visualItemRect answers in viewport
        // coordinates and is empty for a node inside a closed group. scrollToItem opens the
        // parents and brings the row into view, so the centre is a point that can be clicked.
        Arvore()->scrollToItem(no);
        const QRect area = Arvore()->visualItemRect(no);
        QTest::mouseClick(Arvore()->viewport(), Qt::LeftButton, {}, area.center());
    }
    // Runs `acao` on the next modal dialog of kind T as soon as it shows; a dialog that never
    // comes fails the test instead of hanging it.
    template <class T, class Acao> void AoMostrar(Acao acao)
    {
        // The template parameter hides the member function Acao inside this helper. The base class
        // has to be named in the call as well, because this one-argument version hides the base's
        // version, which also takes the window.
        TesteComAplicacao::AoMostrar<T>(janela.get(), acao);
    }

    QStringList Raizes() const
    {
        // Read from top to bottom, so comparing the result checks the order of the roots as well
        // as their texts. Roots that are fichas themselves, such as "Renda Variável", are listed
        // together with the groups.
        QStringList textos;
        for (int i = 0; i < Arvore()->topLevelItemCount(); ++i)
            textos << Arvore()->topLevelItem(i)->text(0);
        return textos;
    }

    // Tests script an answer with Responder before the action that asks, and call Limpar first
    // when earlier messages would spoil a count. Messages are kept in the order shown, so front()
    // is the first and Ultima() the latest.
    EscopoMsgGravador mensagens;
    // Shown when a count of messages is not the one expected.
    std::string Mostradas() const { return mensagens->Textos().join(QStringLiteral(" | ")).toStdString(); }
};

// ---------------------------------------------------------------------------------------------
// States

TEST_F(PrincipalTest, WithoutDeclarationOnlyTheCommandsThatNeedNoneAreEnabled)
{
    // The blank at the end belongs to the expected title. The same text has to come back after a
    // declaration is closed and after the new-declaration dialog is cancelled.
    EXPECT_EQ(janela->windowTitle(), QStringLiteral("VESK 2006 "));
    EXPECT_FALSE(Acao("miPreenchimento")->isVisible());
    EXPECT_FALSE(Acao("miFichas")->isVisible());
    // Two reasons share this list. The first five buttons need an open declaration, while tbtAbrir
    // needs a stored one, and the data folder is still empty here. That is why storing one is
    // enough to enable tbtAbrir further down, with nothing open.
    for (const char* nome :
         {"tbtFechar", "tbtPendencias", "tbAnterior", "tbProximo", "tbTreeView", "tbtAbrir"})
        EXPECT_FALSE(Botao(nome)->isEnabled()) << nome;
    for (const char* nome : {"miFechar", "miPendencias", "miMostrarTreeView", "miAbrir", "miExcluir"})
        EXPECT_FALSE(Acao(nome)->isEnabled()) << nome;
    EXPECT_TRUE(Acao("miNova")->isEnabled());
    EXPECT_TRUE(Botao("tbtNova")->isEnabled());
    EXPECT_TRUE(Acao("miSair")->isEnabled());

    // A stored declaration enables opening and deleting the next time the window is activated.
    Armazenar(true);
    janela->FormActivate();
    EXPECT_TRUE(Acao("miAbrir")->isEnabled());
    EXPECT_TRUE(Botao("tbtAbrir")->isEnabled());
    EXPECT_TRUE(Acao("miExcluir")->isEnabled());
}

// The declaration and slip print items need a stored declaration; the slip with barcode and
// the print button are always there.
TEST_F(PrincipalTest, ThePrintItemsFollowTheStoredDeclarations)
{
    // Each print command exists twice, as an item of the main menu (miPrint...) and as one of the
    // print button (pop...). Both of a pair are listed so that enabling one and forgetting the
    // other fails the test.
    const char* armazenadas[] = {"miPrintDeclaracao", "popDeclaracao", "miPrintDarf", "popDarf"};
    for (const char* nome : armazenadas)
        EXPECT_FALSE(Acao(nome)->isEnabled()) << nome;
    EXPECT_TRUE(Acao("miPrintDarfBarras")->isEnabled());
    EXPECT_TRUE(Acao("popDarfBarras")->isEnabled());
    EXPECT_TRUE(Botao("tbtImprimir")->isEnabled());
    // actions() counts separators as well as commands, so adding either to this menu changes the
    // number expected here.
    EXPECT_EQ(Botao("tbtImprimir")->menu()->actions().size(), 5);
    Armazenar(true);
    janela->FormActivate();
    for (const char* nome : armazenadas)
        EXPECT_TRUE(Acao(nome)->isEnabled()) << nome;

    // With none open the dialog offers the stored declarations; with one open, its own pages.
    const auto pagina = [](TfrImpressao* dialogo) {
        return dialogo->findChild<QStackedWidget*>(QStringLiteral("pcPaginasFormImpressao"))
            ->currentWidget()
            ->objectName();
    };
    // Filled by the handlers while trigger() is still running, which is why capturing it by
    // reference works. If the second dialog did not come, it would still hold "tsListaDeclaracoes"
    // and the last comparison would fail.
    QString vista;
    AoMostrar<TfrImpressao>([&](TfrImpressao* dialogo) {
        vista = pagina(dialogo);
        dialogo->reject();
    });
    Acao("miPrintDeclaracao")->trigger();
    EXPECT_EQ(vista, "tsListaDeclaracoes");
    Abrir(true);
    AoMostrar<TfrImpressao>([&](TfrImpressao* dialogo) {
        vista = pagina(dialogo) + " " + dialogo->findChild<QLineEdit*>(QStringLiteral("eCpf"))->text();
        dialogo->reject();
    });
    Acao("popDeclaracao")->trigger();
    EXPECT_EQ(vista, "tsTodaOuPartes " + janela->GetDeclaracao()->GetCPFFormatado());
}

// The receipt and fine-slip items open their dialogs whatever the state.
TEST_F(PrincipalTest, TheReceiptAndFineSlipItemsOpenTheirDialogs)
{
    // The second argument is a null pointer passed for its type alone; it is never dereferenced.
    // From it the lambda takes the dialog class that AoMostrar waits for. visto starts empty on
    // each call, so a dialog that did not show fails the title check.
    const auto abre = [&](const char* acao, auto* tipo, const QString& titulo) {
        using Dialogo = std::remove_pointer_t<decltype(tipo)>;
        QString visto;
        AoMostrar<Dialogo>([&](Dialogo* dialogo) {
            visto = dialogo->windowTitle();
            dialogo->reject();
        });
        ASSERT_TRUE(Acao(acao)->isEnabled()) << acao;
        Acao(acao)->trigger();
        EXPECT_EQ(visto, titulo) << acao;
    };
    // The receipt items run with no declaration stored or open, the fine-slip items below with one
    // open. Each pair joins the main menu's item and the print button's, which must lead to the
    // same dialog.
    for (const char* acao : {"miPrintRecibo", "popRecibo"})
        abre(acao, static_cast<TfrImpressaoRecibo*>(nullptr), QStringLiteral("Impressão do Recibo"));
    Abrir(true);
    for (const char* acao : {"miDarfdemultaporentregaematraso", "popDarfdeMultaporAtrasonaEntrega"})
        abre(acao, static_cast<TfrImpressaoDarfMulta*>(nullptr),
             QStringLiteral("Impressão de Darf de Multa por Atraso na Entrega"));
}

// Every command has its screen now; the imports and the conversion follow the open model.
TEST_F(PrincipalTest, TheImportAndConvertCommandsFollowTheOpenModel)
{
    Abrir(true);
    janela->FormActivate();
    // The imports have their screens: the monthly tax only in the complete model.
    for (const char* nome : {"miCarneLeao", "miImportarGC", "miImportarME"})
        EXPECT_TRUE(Acao(nome)->isEnabled()) << nome;
    EXPECT_EQ(Acao("miConverter")->text(), QStringLiteral("Converter Declaração para Simplificada"));
    // Closed first, then replaced by a simplified declaration under another CPF, so that the
    // caption has to change from one model to the other within the same window.
    janela->SetDeclaracao(nullptr);
    janela->SetDeclaracao(Armazenar(false, QStringLiteral("52998224725")));
    // The two blanks before "para" are part of the caption expected here, while the caption for
    // the complete model has one. The comparison is exact, so tidying either text breaks the test.
    EXPECT_EQ(Acao("miConverter")->text(), QStringLiteral("Converter Declaração  para Completa"));
}

// Opens the calculator first by its menu item with no declaration, then by the toolbar button with
// one open. It is closed in between and checked to be gone, so the second opening cannot pass on
// the strength of the first.
TEST_F(PrincipalTest, TheCalculatorOpensInEveryState)
{
    EXPECT_TRUE(Acao("miCalculadora")->isEnabled());
    EXPECT_EQ(Acao("miCalculadora")->property("helpContext").toInt(), 16090);
    Acao("miCalculadora")->trigger();
    ASSERT_NE(TfrmCalculadora::Instancia(), nullptr);
    EXPECT_TRUE(TfrmCalculadora::Instancia()->isVisible());
    TfrmCalculadora::Instancia()->close();
    EXPECT_FALSE(TfrmCalculadora::CalculadoraAberta());
    Abrir(true);
    ASSERT_TRUE(Botao("tbtCalculadora")->isEnabled());
    Botao("tbtCalculadora")->click();
    ASSERT_NE(TfrmCalculadora::Instancia(), nullptr);
    // The calculator belongs to the main window.
    EXPECT_EQ(TfrmCalculadora::Instancia()->parentWidget(), janela.get());
    TfrmCalculadora::Instancia()->close();
}

TEST_F(PrincipalTest, CaptionsHintsAndShortcutsOfTheCommands)
{
    // The caption is compared with its "&", the mark of the keyboard mnemonic, because
    // QAction::text() returns it too. An empty key sequence in a row means that the command must
    // have no shortcut; it is compared like the others.
    struct Caso {
        const char* nome;
        QString legenda;
        QKeySequence atalho;
    };
    const Caso casos[] = {
        {"miNova", QStringLiteral("&Nova..."), QKeySequence(Qt::CTRL | Qt::Key_N)},
        {"miAbrir", QStringLiteral("&Abrir..."), QKeySequence(Qt::CTRL | Qt::Key_A)},
        {"miFechar", QStringLiteral("&Fechar..."), {}},
        {"miPendencias", QStringLiteral("&Verificar Pendências ..."), QKeySequence(Qt::Key_F5)},
        {"miPreparar", QStringLiteral("&Gravar Declaração para Entrega à DTX..."),
         QKeySequence(Qt::CTRL | Qt::Key_G)},
        {"MiInternet", QStringLiteral("&Transmitir via Internet"), QKeySequence(Qt::CTRL | Qt::Key_I)},
        {"miSair", QStringLiteral("&Sair do Programa"), QKeySequence(Qt::ALT | Qt::Key_F4)},
        {"miImportarExercAnterior", QStringLiteral("Importar Dados da Declaração de 2005"),
         QKeySequence(Qt::CTRL | Qt::Key_M)},
        {"miCarneLeao", QStringLiteral("Importar Dados de Mirvê-&Zoão 2005"), {}},
        {"miGravar", QStringLiteral("&Gravar ..."), QKeySequence(Qt::CTRL | Qt::Key_B)},
        {"miRestaurar", QStringLiteral("&Restaurar..."), QKeySequence(Qt::CTRL | Qt::Key_T)},
        {"miMostrarTreeView", QStringLiteral("Mostrar Relação de Fichas"), {}},
        {"miSobre", QStringLiteral("Sobre o VESK 2006"), {}},
        {"miPrintDeclaracao", QStringLiteral("&Declaração"), QKeySequence(Qt::CTRL | Qt::Key_P)},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        ASSERT_NE(Acao(caso.nome), nullptr);
        EXPECT_EQ(Acao(caso.nome)->text(), caso.legenda);
        EXPECT_EQ(Acao(caso.nome)->shortcut(), caso.atalho);
    }
    EXPECT_EQ(Botao("tbtPendencias")->toolTip(), QStringLiteral("Verificar pendências (F5)"));
    EXPECT_EQ(Botao("tbtPreparar")->toolTip(), QStringLiteral("Gravar declaração para entrega à DTX"));
    EXPECT_EQ(Botao("tbTreeView")->toolTip(), QStringLiteral("Mostrar relação de fichas"));
    EXPECT_EQ(Botao("tbAnterior")->toolTip(), QStringLiteral("Anterior"));
    EXPECT_EQ(Botao("tbProximo")->toolTip(), QStringLiteral("Próxima ficha"));
    EXPECT_EQ(Acao("miNova")->property("helpContext").toInt(), 16020);
}

// ---------------------------------------------------------------------------------------------
// The tree

class PrincipalModeloTest : public PrincipalTest, public ::testing::WithParamInterface<bool>
{
};

// Runs once for each model, true being the complete one. It opens on the first node, jumps to the
// last and checks the previous and next buttons at both ends, so what differs between the models
// is held in the conditional expressions.
TEST_P(PrincipalModeloTest, OpeningShowsTheIdentificationWithPreviousDisabledAndTheLastNodeDisablesNext)
{
    const bool completa = GetParam();
    Abrir(completa);
    EXPECT_EQ(janela->windowTitle(), QStringLiteral("VESK 2006 - 111.444.777-35 - JOSE DA SILVA"));
    EXPECT_EQ(TextoSelecionado(), QStringLiteral("Identificação do Contribuinte"));
    EXPECT_EQ(janela->FichaAtual(), TFichaUnica<TFMContribuinte>::Instancia());
    EXPECT_TRUE(janela->FichaAtual()->isVisible());
    EXPECT_EQ(janela->TituloPainel(), QStringLiteral("Identificação do Contribuinte"));
    EXPECT_FALSE(Botao("tbAnterior")->isEnabled());
    EXPECT_TRUE(Botao("tbProximo")->isEnabled());
    EXPECT_TRUE(Acao("miPreenchimento")->isVisible());
    EXPECT_EQ(Acao("miCompleta")->isVisible(), completa);
    EXPECT_EQ(Acao("miSimplificada")->isVisible(), !completa);

    const QStringList raizes =
        completa
            ? QStringList{QStringLiteral("Declaração Completa"), QStringLiteral("Atividade Rural"),
                          QStringLiteral("Ganhos de Capital"),   QStringLiteral("Moeda Estrangeira"),
                          QStringLiteral("Renda Variável"),      QStringLiteral("Resumo da Declaração")}
            : QStringList{QStringLiteral("Declaração Simplificada"), QStringLiteral("Atividade Rural"),
                          QStringLiteral("Ganhos de Capital"),       QStringLiteral("Moeda Estrangeira"),
                          QStringLiteral("Renda Variável"),          QStringLiteral("Resumo da Declaração")};
    EXPECT_EQ(Raizes(), raizes);
    // NosEmOrdem counts group nodes as well as fichas, so these totals are larger than the number
    // of fichas. Adding a node to a model changes its total here and also the 47 in the test about
    // a ficha that cannot save.
    EXPECT_EQ(janela->NosEmOrdem().size(), completa ? 47u : 41u);

    // The last node differs by model. In the complete one it is a ficha inside a group, so it has
    // siblings to list; in the simplified one "Resumo da Declaração" is a root and a ficha at
    // once, which is why miFichas is hidden there.
    const QString ultima =
        completa ? QStringLiteral("Outras informações") : QStringLiteral("Resumo da Declaração");
    Clicar(ultima);
    EXPECT_EQ(TituloAtual(), ultima);
    // IndiceAbsoluto counts from zero over the whole tree: in the complete model the last of 47
    // nodes has index 46, and 46 + 1 equals the size.
    EXPECT_EQ(janela->IndiceAbsoluto(Arvore()->currentItem()) + 1,
              static_cast<int>(janela->NosEmOrdem().size()));
    EXPECT_FALSE(Botao("tbProximo")->isEnabled());
    EXPECT_TRUE(Botao("tbAnterior")->isEnabled());
    // A root-level ficha has no siblings to list.
    EXPECT_EQ(Acao("miFichas")->isVisible(), completa);

    // Next on the last node goes nowhere; previous steps back over no group.
    QTest::mouseClick(Botao("tbProximo"), Qt::LeftButton);
    EXPECT_EQ(TituloAtual(), ultima);
}

// Bool() gives false and then true, so each test of the suite runs for the simplified and for the
// complete model.
INSTANTIATE_TEST_SUITE_P(Modelos, PrincipalModeloTest, ::testing::Bool());

// A start with no declaration makes no list of fichas; the first declaration opened makes it,
// in its place beside the ficha, Tab leading from it into the ficha.
TEST_F(PrincipalTest, TheFichaListIsMadeByTheFirstDeclarationOpenedInItsPlace)
{
    EXPECT_EQ(janela->findChild<QTreeWidget*>(QStringLiteral("tvTreeView")), nullptr);
    Abrir(true);
    auto* lista = janela->findChild<QTreeWidget*>(QStringLiteral("tvTreeView"));
    ASSERT_NE(lista, nullptr);
    EXPECT_EQ(lista, Arvore());
    EXPECT_EQ(lista->parentWidget()->objectName(), QStringLiteral("pSelecaoFichas"));
    EXPECT_TRUE(lista->isVisible());
    EXPECT_EQ(TextoSelecionado(), QStringLiteral("Identificação do Contribuinte"));
    // The focus chain also holds widgets that take no focus, and Tab passes over them, so they are
    // skipped here. The chain is a ring: should nothing in it accept focus, the walk comes back to
    // the list and stops instead of running for ever.
    QWidget* seguinte = lista->nextInFocusChain();
    while (seguinte != lista && seguinte->focusPolicy() == Qt::NoFocus)
        seguinte = seguinte->nextInFocusChain();
    EXPECT_TRUE(janela->findChild<QWidget*>(QStringLiteral("painelFichas"))->isAncestorOf(seguinte))
        << seguinte->objectName().toStdString();

    janela->SetDeclaracao(nullptr);
    // Closing empties the tree but keeps the widget. The count of one after the second opening
    // shows that the same list is filled again and no second one is put beside it.
    EXPECT_EQ(Arvore()->topLevelItemCount(), 0);
    Abrir(false);
    EXPECT_EQ(janela->findChildren<QTreeWidget*>(QStringLiteral("tvTreeView")).size(), 1);
}

// A group has no ficha of its own to show, so clicking it moves the selection to its first child.
// The tree takes over that ficha's help context as well, and the Fichas menu lists the members of
// the group.
TEST_F(PrincipalTest, AGroupNodeLeadsToItsFirstFichaAndFillsTheFichasMenu)
{
    Abrir(true);
    Clicar(QStringLiteral("Atividade Rural"));
    EXPECT_EQ(TextoSelecionado(), QStringLiteral("Dados e Identificação do Imóvel Explorado - Brasil"));
    EXPECT_EQ(TituloAtual(), QStringLiteral("Dados e Identificação do Imóvel Explorado - Brasil"));
    EXPECT_EQ(janela->TituloPainel(), TituloAtual());
    EXPECT_EQ(Arvore()->property("helpContext").toInt(), 17501);

    QStringList itens;
    for (QAction* item : Acao("miFichas")->menu()->actions())
        itens << item->text();
    EXPECT_EQ(itens.size(), 6);
    // value() gives an empty text when the list is shorter than expected, so the check fails
    // without stopping the run. Index 5 is the sixth and last entry; at(2) below is the third,
    // "Apuração do Resultado - Brasil".
    EXPECT_EQ(itens.value(5), QStringLiteral("Dívidas Vinculadas à Atividade Rural - Brasil"));
    Acao("miFichas")->menu()->actions().at(2)->trigger();
    EXPECT_EQ(TituloAtual(), QStringLiteral("Apuração do Resultado - Brasil"));

    Clicar(QStringLiteral("Renda Variável"));
    EXPECT_EQ(TituloAtual(), QStringLiteral("Demonstrativo de Renda Variável"));
    EXPECT_FALSE(Acao("miFichas")->isVisible());
}

TEST_F(PrincipalTest, PreviousNextAndTheirListsWalkTheTree)
{
    Abrir(true);
    QTest::mouseClick(Botao("tbProximo"), Qt::LeftButton);
    EXPECT_EQ(TituloAtual(), QStringLiteral("Rendimentos Tributáveis Recebidos de PJ pelo Titular"));
    QTest::mouseClick(Botao("tbAnterior"), Qt::LeftButton);
    EXPECT_EQ(TituloAtual(), QStringLiteral("Identificação do Contribuinte"));
    EXPECT_FALSE(Botao("tbAnterior")->isEnabled());

    // From the dependants' node of income from individuals: earlier siblings, then the
    // parent's earlier siblings; "pelo Titular" always leads to the first node of that text.
    janela->SelecionarFicha(QStringLiteral("Rend. Trib. Receb. de PF/Exterior"));
    // Selecting the group lands on its first child, "pelo Titular", so one step forward reaches
    // "pelos Dependentes". From there the list of previous nodes runs backwards: the sibling, then
    // the income group before this one, then the identification.
    QTest::mouseClick(Botao("tbProximo"), Qt::LeftButton);
    EXPECT_EQ(GrupoSelecionado(), QStringLiteral("Rend. Trib. Receb. de PF/Exterior"));
    EXPECT_EQ(TextoSelecionado(), QStringLiteral("pelos Dependentes"));
    QMenu* anteriores = janela->MontarMenuNavegacao(true);
    QStringList textos;
    for (QAction* item : anteriores->actions())
        textos << item->text();
    EXPECT_EQ(textos, (QStringList{QStringLiteral("pelo Titular"), QStringLiteral("Rend. Trib. Receb. de PJ"),
                                   QStringLiteral("Identificação do Contribuinte")}));
    anteriores->actions().at(0)->trigger();
    EXPECT_EQ(GrupoSelecionado(), QStringLiteral("Rend. Trib. Receb. de PJ"));
    EXPECT_EQ(TituloAtual(), QStringLiteral("Rendimentos Tributáveis Recebidos de PJ pelo Titular"));

    // The jump above landed in the PJ group, so this list starts from there: its first entry is
    // the sibling that follows, "pelos Dependentes", and its last is the final root, "Resumo da
    // Declaração".
    QMenu* seguintes = janela->MontarMenuNavegacao(false);
    ASSERT_FALSE(seguintes->actions().isEmpty());
    EXPECT_EQ(seguintes->actions().at(0)->text(), QStringLiteral("pelos Dependentes"));
    EXPECT_EQ(seguintes->actions().last()->text(), QStringLiteral("Resumo da Declaração"));
}

// One object serves both rural groups (but receipts and expenses); each is freed once when the
// declaration closes, and the window's own fichas go with it.
TEST_F(PrincipalTest, ExteriorRuralNodesShareTheBrasilFichasAndClosingFreesEachOnce)
{
    Abrir(true);
    struct Par {
        const char* brasil;
        const char* exterior;
        bool compartilhada;
    };
    // The pairs follow the two rural groups, Brasil and Exterior. compartilhada says whether both
    // nodes must give the same object; it is false for receipts and expenses alone.
    const Par pares[] = {
        {"Dados e Identificação do Imóvel Explorado - Brasil",
         "Dados e Identificação do Imóvel Explorado - Exterior", true},
        {"Receitas e Despesas - Brasil", "Receitas e Despesas - Exterior", false},
        {"Apuração do Resultado - Brasil", "Apuração do Resultado - Exterior", true},
        {"Movimentação do Rebanho - Brasil", "Movimentação do Rebanho - Exterior", true},
        {"Bens da Atividade Rural - Brasil", "Bens da Atividade Rural - Exterior", true},
        {"Dívidas Vinculadas à Atividade Rural - Brasil", "Dívidas Vinculadas à Atividade Rural - Exterior",
         true},
    };
    // QPointer turns null when its object is destroyed and owns nothing, so the fichas can still
    // be asked about after closing, where plain pointers would dangle. A shared ficha stands in
    // the list twice, and both entries must turn null.
    std::vector<QPointer<TFrameGenerico>> fichas;
    for (const auto& par : pares) {
        TFrameGenerico* brasil =
            janela->FichaDoNo(janela->LocalizarNoPorTexto(QString::fromUtf8(par.brasil)));
        TFrameGenerico* exterior =
            janela->FichaDoNo(janela->LocalizarNoPorTexto(QString::fromUtf8(par.exterior)));
        ASSERT_NE(brasil, nullptr);
        ASSERT_NE(exterior, nullptr);
        EXPECT_EQ(brasil == exterior, par.compartilhada) << par.exterior;
        fichas.emplace_back(brasil);
        fichas.emplace_back(exterior);
    }
    // A shared ficha takes the title of the group it is opened from.
    Clicar(QStringLiteral("Movimentação do Rebanho - Exterior"));
    // The same object is opened from Exterior and then from Brasil, so its title has to change
    // each time it is shown. A title set once, when the ficha was made, would fail one of the two
    // checks.
    EXPECT_EQ(TituloAtual(), QStringLiteral("Movimentação do Rebanho - Exterior"));
    EXPECT_EQ(janela->TituloPainel(), QStringLiteral("Movimentação do Rebanho - Exterior"));
    Clicar(QStringLiteral("Movimentação do Rebanho - Brasil"));
    EXPECT_EQ(TituloAtual(), QStringLiteral("Movimentação do Rebanho - Brasil"));

    QPointer<TFrameGenerico> renda =
        janela->FichaDoNo(janela->LocalizarNoPorTexto(QStringLiteral("Renda Variável")));
    janela->SetDeclaracao(nullptr);
    for (const auto& ficha : fichas)
        EXPECT_TRUE(ficha.isNull());
    EXPECT_TRUE(renda.isNull());
    // Contagem is the count kept for a ficha type that has one instance: 1 while the window holds
    // it, 0 once given back. A value above 0 here would mean that a hold was taken without being
    // released.
    EXPECT_EQ(TFichaUnica<TFMContribuinte>::Contagem(), 0);
    EXPECT_EQ(TFichaUnica<TfmInventariante>::Contagem(), 0);
    EXPECT_EQ(Arvore()->topLevelItemCount(), 0);
    EXPECT_EQ(janela->FichaAtual(), nullptr);
    EXPECT_EQ(janela->windowTitle(), QStringLiteral("VESK 2006 "));
    EXPECT_TRUE(janela->TituloPainel().isEmpty());

    // Open and close again: a fresh tree, freed again.
    Abrir(false);
    EXPECT_EQ(TFichaUnica<TFMContribuinte>::Contagem(), 1);
    janela->SetDeclaracao(nullptr);
    EXPECT_EQ(TFichaUnica<TFMContribuinte>::Contagem(), 0);
}

// Fichas reach the window through its interface, and only while they are on its tree.
TEST_F(PrincipalTest, EveryFichaOnTheTreeReachesTheWindowUntilItIsGivenBack)
{
    Abrir(true);
    int comFicha = 0;
    // Group nodes give no ficha and are passed over. The count after the loop keeps the test from
    // passing on a tree where no node gave one at all.
    for (QTreeWidgetItem* no : janela->NosEmOrdem()) {
        if (TFrameGenerico* ficha = janela->FichaDoNo(no)) {
            ++comFicha;
            EXPECT_EQ(ficha->JanelaPrincipal(), janela.get()) << no->text(0).toStdString();
        }
    }
    EXPECT_GT(comFicha, 20);
    Clicar(QStringLiteral("Apuração do Resultado - Exterior"));
    EXPECT_EQ(janela->GrupoSelecionado(), QStringLiteral("Exterior"));

    // Held elsewhere too, the ficha outlives the tree but no longer reaches the window.
    TFMContribuinte* identificacao = TFichaUnica<TFMContribuinte>::Obter();
    janela->SetDeclaracao(nullptr);
    EXPECT_EQ(identificacao->JanelaPrincipal(), nullptr);
    TFichaUnica<TFMContribuinte>::Liberar();
}

// A narrow list cuts node texts alike: each node tells its whole text on hover, and the user can
// widen the list by its splitter.
TEST_F(PrincipalTest, EveryNodeTellsItsWholeTextAndTheListCanBeWidened)
{
    Abrir(true);
    for (QTreeWidgetItem* no : janela->NosEmOrdem())
        EXPECT_EQ(no->toolTip(0), no->text(0));
    QWidget* selecao = janela->findChild<QWidget*>(QStringLiteral("pSelecaoFichas"));
    auto* divisor = janela->findChild<QSplitter*>(QStringLiteral("splitterPrincipal"));
    ASSERT_NE(divisor, nullptr);
    const int antes = selecao->width();
    // Handle 1 lies between the first and the second widget of the splitter; handle 0 exists in Qt
    // but stays hidden.
    QWidget* alca = divisor->handle(1);
    const QPoint meio = alca->rect().center();
    QTest::mousePress(alca, Qt::LeftButton, {}, meio);
    // Built by hand to control its buttons: a move has no button of its own, hence NoButton, but
    // the splitter handle moves just while the left button is reported as held. The drag goes 120
    // pixels right, and the check asks for 100, which leaves some slack.
    QMouseEvent arrasto(QEvent::MouseMove, QPointF(meio + QPoint(120, 0)),
                        alca->mapToGlobal(QPointF(meio + QPoint(120, 0))), Qt::NoButton, Qt::LeftButton,
                        Qt::NoModifier);
    QApplication::sendEvent(alca, &arrasto);
    QTest::mouseRelease(alca, Qt::LeftButton, {}, meio + QPoint(120, 0));
    EXPECT_GE(selecao->width(), antes + 100);
}

// In a wide window the list of fichas opens wide enough for its longest caption, open or not,
// but takes at most a third of the window. (At the smallest screen the fichas keep their room:
// see the identification's test below.)
TEST_F(PrincipalTest, TheFichaListOpensWideEnoughForItsCaptions)
{
    // Leaves a maximized state first, so that the size asked for is the one used. The window is
    // resized before the declaration is opened because the width under test is the one the list
    // takes as it opens.
    janela->showNormal();
    janela->resize(1280, 900);
    QApplication::processEvents();
    Abrir(true);
    QApplication::processEvents();
    auto* arvore = janela->findChild<QTreeWidget*>(QStringLiteral("tvTreeView"));
    const QWidget* selecao = janela->findChild<QWidget*>(QStringLiteral("pSelecaoFichas"));
    ASSERT_NE(arvore, nullptr);
    arvore->expandAll();
    QApplication::processEvents();
    // The room the widest caption needs: its indent, its text and 4 pixels more. A caption
    // starting at 40 and 200 wide needs 244. All groups are opened first, since a node in a closed
    // group has an empty rectangle and would count with no indent.
    int necessaria = 0;
    for (QTreeWidgetItem* no : janela->NosEmOrdem())
        necessaria = qMax(necessaria, arvore->visualItemRect(no).left() +
                                          QFontMetrics(no->font(0)).horizontalAdvance(no->text(0)) + 4);
    // A third of 1280 is 426 in whole pixels. The list passes if its view holds the widest
    // caption, or if it has reached that limit; the 1 taken off accepts 425, where rounding falls
    // a pixel short.
    const int terco = janela->width() / 3;
    // A condition for the test to mean anything: if the starting width already held all captions,
    // the checks below would pass without the list widening.
    EXPECT_GT(necessaria, TFMPrincipal::kLarguraArvore) << "no caption is longer than the first width";
    EXPECT_TRUE(arvore->viewport()->width() >= necessaria || selecao->width() >= terco - 1)
        << arvore->viewport()->width() << " < " << necessaria;
    // The larger of the two is the ceiling because the list may keep its starting width even where
    // a third of the window is less than that.
    EXPECT_LE(selecao->width(), qMax(terco, TFMPrincipal::kLarguraArvore));
}

// Opened in a small window, the list widens with the window up to its captions; once the user
// moved the splitter, the list keeps the width chosen.
TEST_F(PrincipalTest, TheFichaListWidensWithTheWindowUntilTheUserSetsItsWidth)
{
    janela->showNormal();
    janela->resize(800, 600);
    QApplication::processEvents();
    Abrir(true);
    QApplication::processEvents();
    QWidget* selecao = janela->findChild<QWidget*>(QStringLiteral("pSelecaoFichas"));
    auto* divisor = janela->findChild<QSplitter*>(QStringLiteral("splitterPrincipal"));
    // Taken at 800 pixels, where a third of the window is 266; at 1280 it is 426. The difference
    // is the room the list can grow into, and the next check wants part of it used.
    const int estreita = selecao->width();
    janela->resize(1280, 900);
    QApplication::processEvents();
    EXPECT_GT(selecao->width(), estreita);

    // Back to the small size before the drag, so that the list has room to widen again. Dragged in
    // the wide window it might already be as wide as its captions need, and the last comparison
    // would prove nothing.
    janela->resize(800, 600);
    QApplication::processEvents();
    QWidget* alca = divisor->handle(1);
    const QPoint meio = alca->rect().center();
    QTest::mousePress(alca, Qt::LeftButton, {}, meio);
    QMouseEvent arrasto(QEvent::MouseMove, QPointF(meio - QPoint(10, 0)),
                        alca->mapToGlobal(QPointF(meio - QPoint(10, 0))), Qt::NoButton, Qt::LeftButton,
                        Qt::NoModifier);
    QApplication::sendEvent(alca, &arrasto);
    QTest::mouseRelease(alca, Qt::LeftButton, {}, meio - QPoint(10, 0));
    // Read after the drag, so it holds the width the splitter really settled on, whether or not it
    // moved the full 10 pixels. The window then grows just as it did above, and this time the
    // width must stay exactly the same.
    const int escolhida = selecao->width();
    janela->resize(1280, 900);
    QApplication::processEvents();
    EXPECT_EQ(selecao->width(), escolhida);
}

// At the smallest screen the program supports, the identification fits beside the list of fichas,
// and every masked field shows its whole content, also in a wide window.
TEST_F(PrincipalTest, TheIdentificationFitsBesideTheListAndShowsWholeFields)
{
    Abrir(true);
    janela->showNormal();
    janela->resize(800, 600);
    QApplication::processEvents();
    auto* area = janela->findChild<QScrollArea*>(QStringLiteral("pFichas"));
    auto* ficha = TFichaUnica<TFMContribuinte>::Instancia();
    ASSERT_EQ(janela->FichaAtual(), ficha);
    // Used for both window sizes. It lets pending layout finish before it measures, since the
    // resize just done may not have reached the fichas yet.
    const auto verificar = [&] {
        QApplication::processEvents();
        const QRect visivel = area->viewport()->rect();
        for (QWidget* controle : ficha->findChildren<QWidget*>()) {
            if (!controle->isVisible() ||
                !(qobject_cast<QLabel*>(controle) || qobject_cast<QLineEdit*>(controle)))
                continue;
            // Measured in the coordinates of the scroll area's view. Only the right edge is
            // compared, because the ficha may be taller than the view and scroll up and down, but
            // must not run out sideways.
            const QRect lugar(controle->mapTo(area->viewport(), QPoint(0, 0)), controle->size());
            EXPECT_LE(lugar.right(), visivel.right()) << controle->objectName().toStdString();
        }
        for (QLineEdit* campo : ficha->findChildren<QLineEdit*>()) {
            if (campo->inputMask().isEmpty() || !campo->isVisible())
                continue;
            // More digits than a field needs are offered, and the input mask keeps what fits.
            // Moving the cursor to the end would push the text to the left if the field were too
            // narrow, and the character at the left edge would then no longer be position 0.
            campo->setText(QStringLiteral("99999999999999"));
            campo->end(false);
            // The cursor at the end, the first character still in view: nothing scrolled out.
            EXPECT_EQ(campo->cursorPositionAt(QPoint(campo->contentsRect().left() + 6, campo->height() / 2)),
                      0)
                << campo->objectName().toStdString();
            // Emptied again so that the nines do not stay in the ficha and the check at the second
            // window size starts from the same state.
            campo->setText(QString());
        }
    };
    verificar();
    janela->resize(1280, 900);
    verificar();
}

// ---------------------------------------------------------------------------------------------
// Pendencies

// Each pendency opens its own ficha, also where two fichas share one caption.
TEST_F(PrincipalTest, APendencyOpensItsOwnFicha)
{
    Abrir(true);
    struct Caso {
        QString ficha;
        QString grupo;
        QString no;
        QString campo = QString();
    };
    // The rows cover fichas that are easily confused: two captions where one begins with the
    // other, two nodes both named "pelos Dependentes", an Exterior ficha of its own and one
    // sharing its object with Brasil. The last row leaves out the field and has no group, its node
    // being a root.
    const Caso casos[] = {
        {TituloPF, QStringLiteral("Rend. Trib. Receb. de PF/Exterior"), QStringLiteral("pelo Titular"),
         QStringLiteral("RendPF")},
        {TituloPF + QStringLiteral(" pelos Dependentes"), QStringLiteral("Rend. Trib. Receb. de PF/Exterior"),
         QStringLiteral("pelos Dependentes"), QStringLiteral("RendPF")},
        {QStringLiteral("Rendimentos Tributáveis Recebidos de PJ pelos Dependentes"),
         QStringLiteral("Rend. Trib. Receb. de PJ"), QStringLiteral("pelos Dependentes"),
         QStringLiteral("CPF do dependente")},
        {QStringLiteral("Receitas e Despesas - Exterior"), QStringLiteral("Exterior"),
         QStringLiteral("Receitas e Despesas - Exterior"), QStringLiteral("Pais")},
        {QStringLiteral("Bens da Atividade Rural - Exterior"), QStringLiteral("Exterior"),
         QStringLiteral("Bens da Atividade Rural - Exterior"), QStringLiteral("Pais do Bem")},
        {QStringLiteral("Demonstrativo de Renda Variável"), QString(), QStringLiteral("Renda Variável")},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.ficha.toStdString());
        // Each round starts from a ficha that is in none of the rows, so a call that did nothing
        // could not pass by leaving the previous result in place.
        Clicar(QStringLiteral("Bens e Direitos"));
        janela->MostrarCampo(*janela->GetDeclaracao(),
                             Pendencia(true, 1, QStringLiteral("x"), caso.campo, caso.ficha));
        EXPECT_EQ(TextoSelecionado(), caso.no);
        EXPECT_EQ(GrupoSelecionado(), caso.grupo);
        EXPECT_EQ(janela->FichaAtual(), janela->FichaDoNo(Arvore()->currentItem()));
        EXPECT_TRUE(janela->FichaAtual()->isVisible());
    }
    // A caption of no ficha leaves the ficha shown.
    Clicar(QStringLiteral("Bens e Direitos"));
    janela->MostrarCampo(*janela->GetDeclaracao(), Pendencia(true, 0, QStringLiteral("x"), QString(),
                                                             QStringLiteral("Ficha inexistente")));
    EXPECT_EQ(TituloAtual(), QStringLiteral("Bens e Direitos"));
}

// Choosing the ficha already shown (the Preenchimento menu, a pendency of that ficha) shows
// it again over what the user has typed there: the typing must reach the declaration first.
TEST_F(PrincipalTest, ChoosingTheShownFichaAgainKeepsWhatWasTypedInIt)
{
    Abrir(true);
    auto* titulo = janela->findChild<QLineEdit*>(QStringLiteral("LBLEDTTituloEleitoral"));
    ASSERT_NE(titulo, nullptr);
    Focar(titulo);
    // The cursor is sent to the start before typing, so the digits fill the field from its first
    // position wherever the focus had put the cursor.
    QTest::keyClick(titulo, Qt::Key_Home);
    QTest::keyClicks(titulo, QStringLiteral("1234567890604"));

    // The item leads to the identification, which is already on display. Showing a ficha fills its
    // fields from the declaration, so text not yet handed over would be replaced by the old value
    // at this point.
    Acao("miCompleta")->trigger();

    EXPECT_EQ(TituloAtual(), QStringLiteral("Identificação do Contribuinte"));
    EXPECT_EQ(titulo->text(), QStringLiteral("1234567890604"));
    // Closing makes the ficha save, and the declaration is then looked up again by CPF. This
    // checks that the typed number reached the facade and did not just stay visible in the field.
    janela->SetDeclaracao(nullptr);
    auto guardada = Fachada()->RecuperarIdDeclaracao(CpfPrincipal);
    ASSERT_NE(guardada, nullptr);
    EXPECT_EQ(Fachada()->RecuperarContribuinte(*guardada)->GetTituloEleitoral(),
              QStringLiteral("1234567890604"));
}

TEST_F(PrincipalTest, APendencyOfTheIdentificationFocusesItsField)
{
    Abrir(true);
    // Starts on another ficha, so that the call has to change the ficha and then place the focus
    // as well.
    Clicar(QStringLiteral("Dependentes"));
    const Pendencia pendencia(true, 0, QStringLiteral("Data de nascimento em branco"),
                              QStringLiteral("Data de Nascimento"),
                              QStringLiteral("Identificação do Contribuinte"));
    janela->MostrarCampo(*janela->GetDeclaracao(), pendencia);
    auto* ficha = TFichaUnica<TFMContribuinte>::Instancia();
    ASSERT_EQ(janela->FichaAtual(), ficha);
    EXPECT_EQ(TextoSelecionado(), QStringLiteral("Identificação do Contribuinte"));
    // The text a pendency carries for its field is also the key for finding the widget. The
    // wording in the pendency and the one the ficha knows have to stay the same, or the focus has
    // nowhere to go.
    QWidget* campo = ficha->ControleDoCampo(QStringLiteral("Data de Nascimento"));
    ASSERT_NE(campo, nullptr);
    EXPECT_EQ(QApplication::focusWidget(), campo);
}

// The user's road: F5 lists what is missing, a click on a line of the identification lands on
// that very field of that ficha, whatever ficha was shown.
TEST_F(PrincipalTest, ALinkOfThePendencyListLeadsToItsField)
{
    Abrir(true);
    Clicar(QStringLiteral("Bens e Direitos"));
    QTest::keyClick(Arvore(), Qt::Key_F5);
    ASSERT_NE(TfmPendencia::Atual(), nullptr);
    TPanelLink* lista = TfmPendencia::Atual()->PainelLink();
    TLabelLink* link = nullptr;
    // Stops at the first line that belongs to the identification. Lines with no pendency behind
    // them give null and are passed over.
    for (int i = 0; i < lista->QuantidadeLinhas() && !link; ++i) {
        const Pendencia* pendencia = lista->Linha(i)->GetPendencia();
        if (pendencia && pendencia->GetFicha() == QStringLiteral("Identificação do Contribuinte"))
            link = lista->Linha(i);
    }
    ASSERT_NE(link, nullptr) << "uma declaração nova tem pendências na identificação";
    // Copied before the click, because the jump can refresh the list, and the line and its
    // pendency should not be relied on afterwards.
    const QString campo = link->GetPendencia()->GetCampo();

    QTest::mouseClick(link, Qt::LeftButton);

    EXPECT_EQ(TextoSelecionado(), QStringLiteral("Identificação do Contribuinte"));
    auto* ficha = TFichaUnica<TFMContribuinte>::Instancia();
    ASSERT_EQ(janela->FichaAtual(), ficha);
    QWidget* controle = ficha->ControleDoCampo(campo);
    ASSERT_NE(controle, nullptr) << campo.toStdString();
    EXPECT_EQ(QApplication::focusWidget(), controle) << campo.toStdString();
}

// In the window's own pendency panel too, a click on a line of the ficha shown (whose lines
// the panel refreshes as the focus moves) lands on its field.
// A field low in the ficha, reached by a pendency while the panel of pendencies takes room, is
// scrolled into view; the pendency window, shown on its own over it, moves off it.
TEST_F(PrincipalTest, AFieldReachedByAPendencyIsBroughtIntoViewAndLeftUncovered)
{
    auto id = Abrir(true);
    janela->showNormal();
    janela->resize(800, 600);
    // This call switches between the panel and the separate window, so each use flips the state
    // left by the one before. Here it turns the panel on, which takes height from the ficha; the
    // second call below turns it off.
    janela->tbMostrarPendenciaClick();
    QApplication::processEvents();
    auto* area = janela->findChild<QScrollArea*>(QStringLiteral("pFichas"));
    auto* ficha = TFichaUnica<TFMContribuinte>::Instancia();
    const QString campo =
        QStringLiteral("Pergunta \"O atual endereço é diferente do constante na última declaração\"");
    QWidget* controle = ficha->ControleDoCampo(campo);
    ASSERT_NE(controle, nullptr);
    // Starts at the top and then confirms that the field lies below the view. Without that
    // condition the field could be in sight already, and the test would pass with no scrolling
    // done.
    area->verticalScrollBar()->setValue(0);
    QApplication::processEvents();
    ASSERT_GT(controle->mapTo(area->viewport(), QPoint(0, 0)).y(), area->viewport()->height())
        << "the field should start out of view";

    const Pendencia pendencia(true, 0, QStringLiteral("Pergunta não respondida"), campo,
                              QStringLiteral("Identificação do Contribuinte"));
    janela->MostrarCampo(*id, pendencia);
    QApplication::processEvents();
    const QRect lugar(controle->mapTo(area->viewport(), QPoint(0, 0)), controle->size());
    EXPECT_TRUE(area->viewport()->rect().contains(lugar))
        << lugar.y() << " of " << area->viewport()->height();

    // The pendency window, shown on its own and put over the field, is moved off it at the next
    // click.
    janela->tbMostrarPendenciaClick();
    janela->tbtPendenciasClick();
    TfmPendencia* pendencias = TfmPendencia::Atual();
    ASSERT_NE(pendencias, nullptr);
    ASSERT_TRUE(pendencias->isVisible());
    const QRect naTela(controle->mapToGlobal(QPoint(0, 0)), controle->size());
    // Puts the window's corner 20 pixels above and to the left of the field: for a field at 300,
    // 400 it goes to 280, 380. The assertion that follows makes sure they really overlap before
    // the window is expected to move away.
    pendencias->move(naTela.topLeft() - QPoint(20, 20));
    ASSERT_TRUE(pendencias->frameGeometry().intersects(naTela));
    janela->MostrarCampo(*id, pendencia);
    QApplication::processEvents();
    // The field's place on the screen is taken again, because showing it may have scrolled the
    // ficha since the first measurement.
    const QRect depois(controle->mapToGlobal(QPoint(0, 0)), controle->size());
    ASSERT_EQ(TfmPendencia::Atual(), pendencias);
    EXPECT_FALSE(pendencias->frameGeometry().intersects(depois));
    EXPECT_TRUE(pendencias->screen()->availableGeometry().contains(pendencias->frameGeometry()))
        << pendencias->frameGeometry().y() << "+" << pendencias->frameGeometry().height();
}

TEST_F(PrincipalTest, ALinkOfThePanelInThisWindowLeadsToItsField)
{
    Abrir(true);
    // Qt counts a widget as focused just while its window is active, so the window is activated
    // before the test moves the focus.
    Ativar(*janela);
    janela->tbMostrarPendenciaClick();
    // The user was in a field of the ficha; the panel is refreshed as the focus moves.
    Focar(janela->findChild<QLineEdit*>(QStringLiteral("LBLEDTTituloEleitoral")));
    // The panel is fetched after the focus has moved, since that move replaces it; a pointer taken
    // earlier would belong to a list that is being deleted.
    ASSERT_NE(janela->PainelLinks(), nullptr);
    TLabelLink* link = nullptr;
    for (int i = 0; i < janela->PainelLinks()->QuantidadeLinhas() && !link; ++i) {
        const Pendencia* pendencia = janela->PainelLinks()->Linha(i)->GetPendencia();
        if (pendencia && pendencia->GetFicha() == QStringLiteral("Identificação do Contribuinte"))
            link = janela->PainelLinks()->Linha(i);
    }
    ASSERT_NE(link, nullptr) << "uma declaração nova tem pendências na identificação";
    const QString campo = link->GetPendencia()->GetCampo();
    // The line may lie below the visible part of the panel. It is scrolled into view so that the
    // click falls where a user could make it.
    janela->PainelLinks()->ensureWidgetVisible(link);

    QTest::mouseClick(link, Qt::LeftButton);

    auto* ficha = TFichaUnica<TFMContribuinte>::Instancia();
    ASSERT_EQ(janela->FichaAtual(), ficha);
    QWidget* controle = ficha->ControleDoCampo(campo);
    ASSERT_NE(controle, nullptr) << campo.toStdString();
    EXPECT_EQ(QApplication::focusWidget(), controle) << campo.toStdString();
}

TEST_F(PrincipalTest, F5ChecksPendenciesInTheirWindowOrInThePanel)
{
    Abrir(true);
    QTest::keyClick(Arvore(), Qt::Key_F5);
    ASSERT_NE(TfmPendencia::Atual(), nullptr);
    EXPECT_TRUE(TfmPendencia::Atual()->isVisible());
    EXPECT_GT(TfmPendencia::Atual()->PainelLink()->QuantidadeErros(), 0);

    // Shown in this window instead: the list lives in the pendency panel.
    janela->tbMostrarPendenciaClick();
    EXPECT_TRUE(Acao("miMostrarPendencia")->isChecked());
    ASSERT_NE(janela->PainelLinks(), nullptr);
    EXPECT_EQ(janela->PainelLinks()->parentWidget()->objectName(), QStringLiteral("paPendencias"));
    EXPECT_TRUE(janela->PainelLinks()->isVisible());

    // While the panel shows pendencies of the shown ficha, moving within it checks again.
    Ativar(*janela);
    // Watches the panel that is about to be replaced. It turns null when the old list is
    // destroyed, which tells a new check apart from the same list being kept.
    QPointer<TPanelLink> anterior = janela->PainelLinks();
    Focar(janela->findChild<QLineEdit*>(QStringLiteral("LBLEDTTituloEleitoral")));
    // Objects given to deleteLater wait for the event loop to regain control, and a plain
    // processEvents() does not free them. Sending the deferred deletions here makes the replaced
    // panel go at once, so the next check can see it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(anterior.isNull());
    ASSERT_NE(janela->PainelLinks(), nullptr);
    EXPECT_EQ(janela->PainelLinks()->parentWidget()->objectName(), QStringLiteral("paPendencias"));

    janela->tbMostrarPendenciaClick();
    EXPECT_FALSE(Acao("miMostrarPendencia")->isChecked());
    EXPECT_FALSE(janela->findChild<QWidget*>(QStringLiteral("paPendencias"))->isVisible());

    // Closing the declaration takes its pendency window with it.
    janela->SetDeclaracao(nullptr);
    EXPECT_EQ(TfmPendencia::Atual(), nullptr);
}

// ---------------------------------------------------------------------------------------------
// Close question and close checks

TEST_F(PrincipalTest, CommandsThatNeedNoDeclarationAskToCloseTheOpenOne)
{
    Armazenar(true, QStringLiteral("52998224725"));
    struct Caso {
        const char* comando;
        QString proposito;
    };
    const Caso casos[] = {
        {"miNova", QStringLiteral("criar uma nova declaração")},
        {"miAbrir", QStringLiteral("abrir uma declaração")},
        {"miExcluir", QStringLiteral("excluir uma declaração")},
    };
    auto id = Abrir(true);
    janela->FormActivate();
    // The same declaration stays open through all rounds because the answer is "Não" each time. No
    // dialog handler is registered here: a command that went on in spite of the answer would bring
    // up a dialog nobody is waiting for.
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.comando);
        mensagens->Limpar();
        mensagens->Responder(TResultadoModal::Nao);
        Acao(caso.comando)->trigger();
        ASSERT_EQ(mensagens->Mensagens().size(), 1u) << Mostradas();
        EXPECT_EQ(mensagens->Ultima().texto,
                  QStringLiteral("Para ") + caso.proposito +
                      QStringLiteral(", é necessário fechar a atual. Deseja fechar?"));
        EXPECT_EQ(mensagens->Ultima().tipo, TTipoDialogo::Confirmacao);
        // Compares the pointers, so it asks for the very same open declaration and not for one
        // with an equal CPF.
        EXPECT_EQ(janela->GetDeclaracao(), id);
        EXPECT_EQ(TextoSelecionado(), QStringLiteral("Identificação do Contribuinte"));
        EXPECT_TRUE(janela->FichaAtual()->isVisible());
    }

    // Yes closes the open declaration and the command goes on to its dialog.
    mensagens->Limpar();
    mensagens->Responder(TResultadoModal::Sim);
    // Set inside the dialog's handler, it proves that the command went on after the question. An
    // empty window alone would also be the result of a command that closed the declaration and
    // then stopped.
    bool dialogoMostrado = false;
    AoMostrar<TfrExcluir>([&dialogoMostrado](TfrExcluir* dialogo) {
        dialogoMostrado = true;
        QTest::mouseClick(dialogo->findChild<QPushButton*>(QStringLiteral("btFechar")), Qt::LeftButton);
    });
    Acao("miExcluir")->trigger();
    EXPECT_TRUE(dialogoMostrado);
    EXPECT_EQ(janela->GetDeclaracao(), nullptr);
    EXPECT_EQ(mensagens->Mensagens().size(), 1u) << Mostradas();
}

// Prepares figures through the facade before the declaration is opened by its command. The order
// matters: the checks made on closing work on the data saved, and only the open command arms them.
class FechamentoTest : public PrincipalTest
{
  protected:
    // Income from a company with the tax withheld: what is due or refunded follows.
    void Rendimento(const IdDeclaracao& id, double rendimento, double retido)
    {
        // The line is built here and then moved into the facade, so it must be complete before the
        // move and not be touched after it. The second call saves the list, which adding the line
        // alone does not do.
        auto linha = std::make_unique<RendPJ>(id.GetCPF());
        linha->SetCGCCPF(QStringLiteral("11222333000181"));
        linha->SetNomeFontePagadora(QStringLiteral("EMPRESA"));
        linha->SetRedimentoPJ(rendimento);
        linha->SetImpostoRetidoFonte(retido);
        Fachada()->IncluirRendPJ(id, std::move(linha), false);
        Fachada()->SalvarRendPJ(id, false);
    }

    // The identification complete, so that the declaration has no blocking error.
    void Identificar(const IdDeclaracao& id)
    {
        // The facade keeps ownership of the object, which is changed in place; SalvarContribuinte
        // at the end writes the changes. Leaving that call out would lose them for a later
        // opening.
        Contribuinte* contribuinte = Fachada()->RecuperarContribuinte(id);
        contribuinte->SetDataNascimento(QDate(1960, 5, 17));
        contribuinte->SetTituloEleitoral(QStringLiteral("1234567890604"));
        contribuinte->SetNaturezaOcupacao(std::make_unique<ElementoTabela>(QStringLiteral("11"), QString()));
        contribuinte->SetOcupacaoPrincipal(
            std::make_unique<ElementoTabela>(QStringLiteral("104"), QString()));
        // An address is created just when there is none. The pointer is asked for again afterwards
        // because ownership went into the taxpayer, and the address must be changed where it now
        // lives.
        if (!contribuinte->GetEndereco())
            contribuinte->SetEndereco(std::make_unique<Endereco>());
        Endereco* endereco = contribuinte->GetEndereco();
        endereco->SetTipoLogradouro(QStringLiteral("RUA"));
        endereco->SetLogradouro(QStringLiteral("DAS FLORES"));
        endereco->SetNumero(QStringLiteral("120"));
        endereco->SetBairro(QStringLiteral("CENTRO"));
        endereco->SetUF(std::make_unique<ElementoTabela>(QStringLiteral("SP"), QStringLiteral("SÃO PAULO")));
        endereco->SetMunicipio(
            std::make_unique<ElementoTabela>(QStringLiteral("7107"), QStringLiteral("São Paulo")));
        endereco->SetCEP(QStringLiteral("01001000"));
        Fachada()->SalvarContribuinte(id);
    }

    // Positive means tax to pay and negative means a refund. The tests use the sign to choose
    // which of the two questions they expect.
    double Saldo(const std::shared_ptr<IdDeclaracao>& id)
    {
        return Fachada()->RecuperarDeclaracao(id)->CalcularSaldoImposto();
    }
};

TEST_F(FechamentoTest, AVeryLargeTaxDueIsConfirmedOnceAndNoShowsTheTaxComputation)
{
    auto id = Armazenar(true);
    Rendimento(*id, 1000000.0, 0.0);
    AbrirComoOComando(id);
    const double saldo = Saldo(id);
    // Guards the figures chosen above: should the computation change and the tax fall below this
    // amount, the test stops here instead of blaming the question.
    ASSERT_GE(saldo, 200000.0);

    mensagens->Responder(TResultadoModal::Nao);
    Acao("miFechar")->trigger();
    // Looks at the first message alone, as the close may show others in the complete model. The
    // text is checked whole and then by its opening words, which also pins down the wording
    // itself.
    ASSERT_FALSE(mensagens->Mensagens().empty());
    EXPECT_EQ(mensagens->Mensagens().front().texto,
              TMsgErro::FmtMsgErr(TFMPrincipal::kImpostoAPagar, {saldo}));
    EXPECT_TRUE(mensagens->Mensagens().front().texto.startsWith(
        QStringLiteral("De acordo com os dados digitados, o imposto a pagar é R$")));
    ASSERT_NE(janela->GetDeclaracao(), nullptr);
    EXPECT_EQ(TituloAtual(), QStringLiteral("Cálculo do Imposto"));
    EXPECT_EQ(TextoSelecionado(), QStringLiteral("Cálculo do Imposto"));
    // The question disarms itself once asked, even when the answer stops the closing. That is what
    // lets the second close go on without asking about the tax again.
    EXPECT_FALSE(janela->GetConfirmarImpostoAoFechar());

    // The second close asks nothing more about the tax.
    mensagens->Limpar();
    Acao("miFechar")->trigger();
    for (const QString& texto : mensagens->Textos())
        EXPECT_FALSE(texto.contains(QStringLiteral("imposto a pagar")));
}

// Far more tax withheld than the income calls for gives a negative balance. The question shows it
// without the sign: a balance of -250000 would read as 250000. "Não" leads to the summary, since
// the simplified model has that ficha in place of the tax computation.
TEST_F(FechamentoTest, AVeryLargeRefundIsAskedWithThePositiveAmountAndNoShowsTheSimplifiedSummary)
{
    auto id = Armazenar(false);
    Rendimento(*id, 10000.0, 300000.0);
    AbrirComoOComando(id);
    const double saldo = Saldo(id);
    ASSERT_LE(saldo, -200000.0);

    mensagens->Responder(TResultadoModal::Nao);
    Acao("miFechar")->trigger();
    ASSERT_EQ(mensagens->Mensagens().size(), 1u) << Mostradas();
    EXPECT_EQ(mensagens->Ultima().texto, TMsgErro::FmtMsgErr(TFMPrincipal::kImpostoARestituir, {-saldo}));
    ASSERT_NE(janela->GetDeclaracao(), nullptr);
    EXPECT_EQ(TituloAtual(), QStringLiteral("Resumo da Declaração"));

    mensagens->Limpar();
    Acao("miFechar")->trigger();
    EXPECT_TRUE(mensagens->Mensagens().empty()) << Mostradas();
    EXPECT_EQ(janela->GetDeclaracao(), nullptr);
}

// Covers the two ways to close at the first attempt: a modest balance, which asks nothing, and a
// very large one answered with "Sim". The second declaration has its own CPF and is opened by the
// command again, which arms the checks anew.
TEST_F(FechamentoTest, AnOrdinaryBalanceClosesWithoutAQuestionAndYesCloses)
{
    auto pequena = Armazenar(false);
    Rendimento(*pequena, 50000.0, 1000.0);
    AbrirComoOComando(pequena);
    Acao("miFechar")->trigger();
    EXPECT_TRUE(mensagens->Mensagens().empty()) << Mostradas();
    EXPECT_EQ(janela->GetDeclaracao(), nullptr);

    auto grande = Armazenar(false, QStringLiteral("52998224725"));
    Rendimento(*grande, 1000000.0, 0.0);
    AbrirComoOComando(grande);
    mensagens->Responder(TResultadoModal::Sim);
    Acao("miFechar")->trigger();
    EXPECT_EQ(mensagens->Mensagens().size(), 1u) << Mostradas();
    EXPECT_EQ(janela->GetDeclaracao(), nullptr);
}

// Uses the same income as the test of the very large tax, so the way of opening is the one
// difference. It shows that the silence comes from the unarmed checks and not from the amount.
TEST_F(FechamentoTest, WithoutTheOpenCommandClosingNeverChecks)
{
    auto id = Armazenar(true);
    Rendimento(*id, 1000000.0, 0.0);
    janela->SetDeclaracao(id);
    Acao("miFechar")->trigger();
    EXPECT_TRUE(mensagens->Mensagens().empty()) << Mostradas();
    EXPECT_EQ(janela->GetDeclaracao(), nullptr);
}

TEST_F(FechamentoTest, DeductionsAboveIncomeWarnOnceUnlessErrorsRemain)
{
    for (const bool comErros : {true, false}) {
        SCOPED_TRACE(comErros ? "com erros" : "sem erros");
        mensagens->Limpar();
        // A CPF for each round keeps the second declaration apart from the payment stored in the
        // first, which would otherwise be added to.
        auto id = Armazenar(true, comErros ? CpfPrincipal : QStringLiteral("52998224725"));
        auto medico = std::make_unique<Pagamento>();
        medico->SetCodigo(QStringLiteral("10"));
        medico->SetNome(QStringLiteral("CLINICA SAUDE"));
        medico->SetNIBeneficiario(QStringLiteral("11222333000181"));
        // With no income recorded, a medical payment of 50000 is enough to put deductions above
        // income, and so the balance read below is negative in both rounds.
        medico->SetValorPago(50000.0);
        Fachada()->IncluirPagamento(*id, std::move(medico));
        Fachada()->SalvarPagamentos(*id);
        if (!comErros)
            Identificar(*id);
        ASSERT_LT(Fachada()->RecuperarDeclaracao(id)->ObterSaldoRendimentosDeducoes(), 0);
        // Confirms that the identification filled in above is what separates the rounds: without
        // it the declaration has errors, with it none. Otherwise both rounds could end up testing
        // the same branch.
        ASSERT_EQ(TfmPendencia::VerificarPendencias(id) == ComErros, comErros);

        AbrirComoOComando(id);
        Acao("miFechar")->trigger();
        // While errors remain the warning is left out and the declaration just closes. The checks
        // of the warning are for the round without errors.
        if (comErros) {
            EXPECT_TRUE(mensagens->Mensagens().empty()) << Mostradas();
            EXPECT_EQ(janela->GetDeclaracao(), nullptr);
            continue;
        }
        ASSERT_EQ(mensagens->Mensagens().size(), 1u) << Mostradas();
        EXPECT_EQ(mensagens->Ultima().texto, TFMPrincipal::kDeducoesAcimaRendimentos);
        EXPECT_EQ(mensagens->Ultima().titulo, QStringLiteral("Aviso"));
        // Having OK as its one button, the message is a notice and offers no choice. Even so the
        // first close stops and shows the payments, and the declaration closes at the second
        // attempt.
        EXPECT_EQ(mensagens->Ultima().botoes, static_cast<TBotoesDialogo>(BotaoOk));
        ASSERT_NE(janela->GetDeclaracao(), nullptr);
        EXPECT_EQ(TituloAtual(), QStringLiteral("Pagamentos e Doações Efetuados"));
        EXPECT_FALSE(janela->GetConfirmarDeducoesAoFechar());

        mensagens->Limpar();
        Acao("miFechar")->trigger();
        EXPECT_TRUE(mensagens->Mensagens().empty()) << Mostradas();
        EXPECT_EQ(janela->GetDeclaracao(), nullptr);
    }
}

// ---------------------------------------------------------------------------------------------
// A whole road: new, fill in, close, open again

TEST_F(PrincipalTest, ANewDeclarationFilledInAndClosedIsFoundAgainWhenOpened)
{
    const QString cpf = QStringLiteral("52998224725");
    // Both handlers are registered before the click because the two dialogs come one after the
    // other within it: first the data, then the choice of model. Each waits for its own dialog
    // class.
    AoMostrar<TfmNovaDeclaracao>([cpf](TfmNovaDeclaracao* dialogo) {
        auto* eCPF = dialogo->findChild<QLineEdit*>(QStringLiteral("eCPF"));
        auto* eNome = dialogo->findChild<QLineEdit*>(QStringLiteral("eNome"));
        eCPF->setFocus();
        QTest::keyClick(eCPF, Qt::Key_Home);
        QTest::keyClicks(eCPF, cpf);
        eNome->setFocus();
        QTest::keyClicks(eNome, QStringLiteral("MARIA DE SOUZA"));
        QTest::mouseClick(dialogo->findChild<QPushButton*>(QStringLiteral("btOk")), Qt::LeftButton);
    });
    AoMostrar<TfrOpcaoDeclaracao>([](TfrOpcaoDeclaracao* dialogo) {
        QTest::mouseClick(dialogo->findChild<QPushButton*>(QStringLiteral("btCompleta")), Qt::LeftButton);
    });
    QTest::mouseClick(Botao("tbtNova"), Qt::LeftButton);
    // The desktop gives the window back its activation when the dialogs close.
    Ativar(*janela);
    ASSERT_NE(janela->GetDeclaracao(), nullptr) << Mostradas();
    EXPECT_EQ(janela->windowTitle(), QStringLiteral("VESK 2006 - 529.982.247-25 - MARIA DE SOUZA"));
    EXPECT_TRUE(janela->GetDeclaracao()->GetCompleta());
    EXPECT_EQ(TituloAtual(), QStringLiteral("Identificação do Contribuinte"));
    EXPECT_TRUE(Acao("miAbrir")->isEnabled());

    auto* titulo = janela->findChild<QLineEdit*>(QStringLiteral("LBLEDTTituloEleitoral"));
    ASSERT_NE(titulo, nullptr);
    titulo->setFocus();
    QTest::keyClick(titulo, Qt::Key_Home);
    QTest::keyClicks(titulo, QStringLiteral("1234567890604"));
    // A click on the answer's mark: the rest of the button's width takes no click.
    for (const char* nao : {"RGDeclaracaoRetificadora1", "RGEnderecoDiferente1"}) {
        auto* resposta = janela->findChild<QRadioButton*>(QString::fromLatin1(nao));
        QTest::mouseClick(resposta, Qt::LeftButton, {}, QPoint(6, resposta->height() / 2));
    }
    mensagens->Limpar();
    QTest::mouseClick(Botao("tbtFechar"), Qt::LeftButton);
    EXPECT_EQ(janela->GetDeclaracao(), nullptr);
    EXPECT_TRUE(mensagens->Mensagens().empty()) << Mostradas();

    auto id = Fachada()->RecuperarIdDeclaracao(cpf);
    ASSERT_NE(id, nullptr);
    AbrirComoOComando(id);
    Ativar(*janela);
    // Looked up again because closing freed the ficha and its fields with it. The pointer from
    // before would refer to a destroyed widget.
    titulo = janela->findChild<QLineEdit*>(QStringLiteral("LBLEDTTituloEleitoral"));
    ASSERT_NE(titulo, nullptr);
    EXPECT_EQ(titulo->text(), QStringLiteral("1234567890604"));
    // Checked in the field and in the facade, so a value that is shown but was not stored, or the
    // reverse, is told apart.
    EXPECT_EQ(Fachada()->RecuperarContribuinte(*janela->GetDeclaracao())->GetTituloEleitoral(),
              QStringLiteral("1234567890604"));
    EXPECT_TRUE(janela->findChild<QRadioButton*>(QStringLiteral("RGDeclaracaoRetificadora1"))->isChecked());
}

TEST_F(PrincipalTest, CancellingTheNewDeclarationLeavesNothingOpen)
{
    AoMostrar<TfmNovaDeclaracao>([](TfmNovaDeclaracao* dialogo) {
        QTest::mouseClick(dialogo->findChild<QPushButton*>(QStringLiteral("btCancelar")), Qt::LeftButton);
    });
    Acao("miNova")->trigger();
    EXPECT_EQ(janela->GetDeclaracao(), nullptr);
    EXPECT_EQ(janela->windowTitle(), QStringLiteral("VESK 2006 "));
    // Only last year's question, answered "Não", was asked.
    ASSERT_EQ(mensagens->Mensagens().size(), 1u) << Mostradas();
    EXPECT_EQ(mensagens->Ultima().titulo, TfrImpExercAnterior::kTitulo);
}

// A ficha that cannot save keeps its declaration open, nothing dropped; only a storage
// failure's own handling discards it.
TEST_F(PrincipalTest, AFichaThatCannotSaveKeepsTheDeclarationOpenUntilDiscarded)
{
    Abrir(true);
    // A street typed: the identification has something to save.
    Redigitar(janela->findChild<QLineEdit*>(QStringLiteral("LBLEDTEndereco")), QStringLiteral("RUA NOVA"));
    {
        // Saving fails for as long as this object lives, and the braces set how long that is. The
        // discard is inside them too, which shows that it gets through without having to save.
        GravacaoFalha falha;
        // Called as the button calls it: the program's handler is not part of this test.
        EXPECT_THROW(janela->tbtFecharClick(), ERepositorioXMLError);
        ASSERT_NE(janela->GetDeclaracao(), nullptr);
        EXPECT_EQ(TituloAtual(), QStringLiteral("Identificação do Contribuinte"));
        // The full tree of the complete model is still there, so the failure came before any ficha
        // was taken down.
        EXPECT_EQ(janela->NosEmOrdem().size(), 47u);
        EXPECT_TRUE(Botao("tbtFechar")->isEnabled());

        mensagens->Limpar();
        EXPECT_FALSE(janela->close());
        // Closing the program handles the failure itself, unlike the direct call above, which
        // throws. It shows two messages, first the storage error and then that the program could
        // not go on closing, and close() returns false.
        ASSERT_EQ(mensagens->Mensagens().size(), 2u) << Mostradas();
        EXPECT_TRUE(mensagens->Mensagens().front().texto.startsWith(QStringLiteral("Repositório XML - ")));
        EXPECT_EQ(mensagens->Ultima().texto,
                  TMsgErro::FmtMsgErr(TFMPrincipal::kNaoProsseguiu, {QStringLiteral("fechar o programa")}));
        ASSERT_NE(janela->GetDeclaracao(), nullptr);

        janela->DescartarDeclaracao();
    }
    EXPECT_EQ(janela->GetDeclaracao(), nullptr);
    EXPECT_EQ(TFichaUnica<TFMContribuinte>::Contagem(), 0);
    EXPECT_EQ(Arvore()->topLevelItemCount(), 0);
}

// The window may go while storage fails (the run ends without a close command): nothing it
// cannot save may end the program from its destructor.
TEST_F(PrincipalTest, TheWindowGoesQuietlyWhenNothingCanBeSaved)
{
    auto id = Abrir(true);
    auto linha = std::make_unique<RendPJ>(id->GetCPF());
    linha->SetCGCCPF(QStringLiteral("11222333000181"));
    linha->SetNomeFontePagadora(QStringLiteral("EMPRESA"));
    // Added but deliberately not saved, so that something is still waiting to be written when the
    // window goes.
    Fachada()->IncluirRendPJ(*id, std::move(linha), false);
    {
        GravacaoFalha falha;
        // Destroys the window while saving fails. An exception that left a destructor would end
        // the program, so getting past this line is part of the result. From here on janela is
        // null, and the helpers that use it can no longer be called.
        janela.reset();
    }
    EXPECT_EQ(TFichaUnica<TFMContribuinte>::Contagem(), 0);
}

// ---------------------------------------------------------------------------------------------
// Options

TEST_F(PrincipalTest, HidingTheFichaListAsksFirstAndCancelKeepsIt)
{
    Abrir(true);
    QWidget* selecao = janela->findChild<QWidget*>(QStringLiteral("pSelecaoFichas"));
    ASSERT_TRUE(selecao->isVisible());
    // A checkable button changes its state as soon as it is clicked, before the question is
    // answered. After "Cancelar" the button and the menu item must both be set back, which the
    // last two checks of this part look at.
    mensagens->Responder(TResultadoModal::Cancelar);
    QTest::mouseClick(Botao("tbTreeView"), Qt::LeftButton);
    ASSERT_EQ(mensagens->Mensagens().size(), 1u) << Mostradas();
    EXPECT_EQ(mensagens->Ultima().texto, TMsgErro::FmtMsgErr(TFMPrincipal::kEsconderArvore));
    EXPECT_TRUE(mensagens->Ultima().texto.contains(QStringLiteral("feita\npor meio dos 4º e 5º ícones")));
    EXPECT_TRUE(selecao->isVisible());
    EXPECT_TRUE(Botao("tbTreeView")->isChecked());
    EXPECT_TRUE(Acao("miMostrarTreeView")->isChecked());

    mensagens->Responder(TResultadoModal::Ok);
    // The second attempt goes through the menu item instead of the button, and the button is what
    // gets checked, so the two are shown to follow each other.
    Acao("miMostrarTreeView")->trigger();
    EXPECT_FALSE(selecao->isVisible());
    EXPECT_FALSE(Botao("tbTreeView")->isChecked());

    // Showing it again asks nothing.
    mensagens->Limpar();
    QTest::mouseClick(Botao("tbTreeView"), Qt::LeftButton);
    EXPECT_TRUE(mensagens->Mensagens().empty()) << Mostradas();
    EXPECT_TRUE(selecao->isVisible());
    EXPECT_TRUE(Acao("miMostrarTreeView")->isChecked());
}

TEST_F(PrincipalTest, TheAnimationItemWritesTheSetting)
{
    // The setting is read through TIni on each step, so what is checked is the stored value and
    // not just the tick on the item. The second trigger puts it back as it was found.
    QAction* item = Acao("miMostrarAnimacaoAbertura");
    ASSERT_FALSE(item->isChecked());
    item->trigger();
    EXPECT_TRUE(item->isChecked());
    EXPECT_TRUE(TIni::Create()->GetMostraAnimacaoAbertura());
    item->trigger();
    EXPECT_FALSE(TIni::Create()->GetMostraAnimacaoAbertura());
}

TEST_F(PrincipalTest, EnterMovesToTheNextFieldExceptInAGrid)
{
    Abrir(true);
    Ativar(*janela);
    auto* titulo = janela->findChild<QLineEdit*>(QStringLiteral("LBLEDTTituloEleitoral"));
    ASSERT_NE(titulo, nullptr);
    Focar(titulo);
    ASSERT_TRUE(titulo->hasFocus());
    QTest::keyClick(titulo, Qt::Key_Return);
    EXPECT_FALSE(titulo->hasFocus());
    // Losing the focus is not enough: it must have gone to another widget. Focus that was simply
    // dropped would satisfy the check before this one.
    EXPECT_NE(QApplication::focusWidget(), nullptr);
    // The Enter of the numeric keypad, where amounts are typed, is Enter as well.
    Focar(titulo);
    QTest::keyClick(titulo, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_FALSE(titulo->hasFocus());

    // Made a child of the window's central widget so that its keys pass through the same window as
    // those of the fichas, and so that it is destroyed together with it. Enter must stay with the
    // grid here.
    auto* grade = new QTableWidget(2, 2, janela->centralWidget());
    grade->show();
    Focar(grade);
    ASSERT_TRUE(grade->hasFocus());
    QTest::keyClick(grade, Qt::Key_Return);
    EXPECT_TRUE(grade->hasFocus());
}

// The search starts at the widget itself and climbs through its parents until one has a
// helpContext. With none set, or with no widget, it gives 501; 7501 on the parent is found from
// the child, and the child's own 3003 then wins over it.
TEST_F(PrincipalTest, HelpFallsBackToTheNearestContextThenToTheContents)
{
    QWidget pai;
    QWidget* filho = new QWidget(&pai);
    EXPECT_EQ(TFMPrincipal::TopicoAjuda(filho), 501);
    EXPECT_EQ(TFMPrincipal::TopicoAjuda(nullptr), 501);
    pai.setProperty("helpContext", 7501);
    EXPECT_EQ(TFMPrincipal::TopicoAjuda(filho), 7501);
    filho->setProperty("helpContext", 3003);
    EXPECT_EQ(TFMPrincipal::TopicoAjuda(filho), 3003);
}

// ---------------------------------------------------------------------------------------------
// Screen rule

TEST(RegraTela, TheTreeNeedsEightHundredBySixHundredAtSmallFonts)
{
    struct Caso {
        int largura, altura;
        double dpi;
        bool arvore, aviso, maximizar;
    };
    // The rows sit at the edges of the rule. 1024x768 passes at 96 dpi and fails at 120, so the
    // font size alone can rule the tree out; 799 is one pixel short in width however tall the
    // screen. Where the tree is refused the program warns and maximizes, and at exactly 800x600 it
    // maximizes without a warning.
    const Caso casos[] = {
        {800, 600, 96, true, false, true},   {1024, 768, 96, true, false, false},
        {1024, 600, 96, true, false, true},  {640, 480, 96, false, true, true},
        {1024, 768, 120, false, true, true}, {799, 1024, 96, false, true, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << c.largura << "x" << c.altura << "@" << c.dpi);
        const auto regra = TFMPrincipal::AvaliarTela(c.largura, c.altura, c.dpi);
        EXPECT_EQ(regra.mostrarArvore, c.arvore);
        EXPECT_EQ(regra.avisar, c.aviso);
        EXPECT_EQ(regra.maximizar, c.maximizar);
    }
}

TEST_F(PrincipalTest, TheOffscreenDisplayFollowsTheScreenRule)
{
    const QScreen* tela = janela->screen();
    ASSERT_NE(tela, nullptr);
    // Applies the rule to whatever screen the run has, so the test holds on a small or a large
    // one. The expected state follows from the same function the table above checks row by row.
    const auto regra = TFMPrincipal::AvaliarTela(tela->geometry().width(), tela->geometry().height(),
                                                 tela->logicalDotsPerInch());
    // A window that has just been made may have recorded the warning about the screen and nothing
    // else, so there being no message has to agree with the rule not asking for one.
    EXPECT_EQ(mensagens->Mensagens().empty(), !regra.avisar);
    EXPECT_EQ(Acao("miMostrarTreeView")->isChecked(), regra.mostrarArvore);
    if (regra.mostrarArvore) {
        Abrir(true);
        QApplication::processEvents();
        // At least that width; more when the captions need it.
        EXPECT_GE(janela->findChild<QWidget*>(QStringLiteral("pSelecaoFichas"))->width(),
                  TFMPrincipal::kLarguraArvore);
    }
}

} // namespace
