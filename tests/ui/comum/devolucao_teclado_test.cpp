// Where the keyboard goes when a dialog closes, as Qt reports it: the modal dialog still open takes
// it back, else the window that opened the dialog, or the main window when that one is gone. Under
// the offscreen platform, as under a window manager that gives the keyboard to no window, a closed
// dialog keeps it unless the program hands it on. The keys are typed where the keyboard is (Qt's
// focus window), as the user types them.

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <QWindow>
#include <functional>
#include <memory>
#include <ostream>

#include "model/id_declaracao.h"
#include "model/msg_erro.h"
#include "tests/support/msg_gravador.h"
#include "tests/support/prazo.h"
#include "tests/ui/apoio/aplicacao_programa_teste.h"
#include "tests/ui/apoio/espera_teste.h"
#include "tests/ui/apoio/janela_principal_teste.h"
#include "tests/ui/apoio/tela_virtual_teste.h"
#include "ui/aplicacao/aplicacao_vesk.h"
#include "ui/comum/exibidor_dialogo_qt.h"
#include "ui/dialogos/nova_declaracao.h"
#include "ui/dialogos/sobre.h"
#include "ui/entrega/gravar_declaracao.h"
#include "ui/entrega/gravar_declaracao_quadros.h"
#include "ui/principal/pendencias.h"
#include "ui/widgets/grupo_opcoes.h"
#include "ui/widgets/lista_declaracoes.h"

namespace
{

const QString CpfDevolucao = QStringLiteral("52998224725");

std::string NomeDoWidget(const QWidget* janela)
{
    if (!janela)
        return "(nenhuma)";
    return QStringLiteral("%1 \"%2\"")
        .arg(janela->metaObject()->className(), janela->windowTitle())
        .toStdString();
}

// The window the keyboard is in: Qt's active window, and its focus window with it.
bool TemOTeclado(const QWidget& janela)
{
    return QApplication::activeWindow() == &janela && QGuiApplication::focusWindow() &&
           QGuiApplication::focusWindow() == janela.windowHandle();
}

// The key typed where the keyboard is.
void Teclar(int tecla, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QWindow* foco = QGuiApplication::focusWindow();
    if (!foco) {
        ADD_FAILURE() << "nenhuma janela tem o teclado";
        return;
    }
    QTest::keyClick(foco, static_cast<Qt::Key>(tecla), mods);
}

void Escrever(const QString& texto)
{
    for (QChar c : texto) {
        QWindow* foco = QGuiApplication::focusWindow();
        if (!foco) {
            ADD_FAILURE() << "nenhuma janela tem o teclado";
            return;
        }
        QTest::keyClick(foco, c.toLatin1());
    }
}

// The main window of a run, shown and active, under the program's own application object (which
// installs how the keyboard is handed back); messages recorded unless a case shows real boxes.
class DevolucaoTecladoTest : public ComAplicacaoDoPrograma<JanelaPrincipalTeste, TAplicacaoVesk>
{
  public:
    void SetUp() override
    {
        JanelaPrincipalTeste::SetUp();
        ASSERT_TRUE(EsperarQue([this] { return TemOTeclado(*janela); }));
    }

    // Waits for the keyboard to be in `janela`, for as long as a busy machine may take.
    void EsperarTeclado(const QWidget& janela, const char* quando)
    {
        EXPECT_TRUE(EsperarQue([&] { return TemOTeclado(janela); }))
            << quando << ": o teclado devia estar em " << NomeDoWidget(&janela) << ", está em "
            << NomeDoWidget(QApplication::activeWindow());
    }

    // Waits for the keyboard, which a dialog held as it closed, to be in a shown window again, as
    // soon as the window system says where it went: gone elsewhere, it fails at once instead of
    // after the deadline. Then expects it in `janela`.
    void EsperarTecladoDevolvido(const QWidget& janela, const char* quando)
    {
        const auto numaJanelaMostrada = [] {
            const QWindow* foco = QGuiApplication::focusWindow();
            return foco && foco->isVisible();
        };
        EXPECT_TRUE(EsperarQue(numaJanelaMostrada))
            << quando << ": nenhuma janela mostrada recebeu o teclado";
        EXPECT_TRUE(TemOTeclado(janela)) << quando << ": o teclado devia estar em " << NomeDoWidget(&janela)
                                         << ", está em " << NomeDoWidget(QApplication::activeWindow());
    }

    EscopoMsgGravador mensagens;

  private:
};

// Ctrl+N, the CPF, the name, Enter, Enter on "Declaração Completa": both dialogs close at once, and
// the main window, the new declaration on it, has the keyboard in one of its fields.
TEST_F(DevolucaoTecladoTest, TheNewDeclarationLeavesTheKeyboardInTheMainWindow)
{
    AoMostrar<TfmNovaDeclaracao>(janela.get(), [this](TfmNovaDeclaracao* nova) {
        EsperarTeclado(*nova, "a nova declaração aberta");
        Teclar(Qt::Key_Home);
        Escrever(CpfDevolucao); // the eleventh digit moves on to the name
        Escrever(QStringLiteral("MARIA DE SOUZA"));
        Teclar(Qt::Key_Return);
    });
    AoMostrar<TfrOpcaoDeclaracao>(janela.get(), [this](TfrOpcaoDeclaracao* opcao) {
        EsperarTeclado(*opcao, "a escolha do modelo aberta");
        Teclar(Qt::Key_Return);
    });
    Teclar(Qt::Key_N, Qt::ControlModifier);

    ASSERT_NE(janela->GetDeclaracao(), nullptr) << mensagens->Textos().join('\n').toStdString();
    EXPECT_TRUE(janela->GetDeclaracao()->GetCompleta());
    EsperarTeclado(*janela, "as duas janelas fechadas");
    const QWidget* campo = QApplication::focusWidget();
    ASSERT_NE(campo, nullptr);
    EXPECT_EQ(campo->window(), janela.get());
}

// A dialog opened over another window and closed: its opener takes the keyboard back, or the main
// window when the opener closed first (or there was none).
struct CasoDevolucao {
    const char* nome;
    // The window the dialog opens over, already shown; null for the main window.
    std::function<std::unique_ptr<QWidget>(QWidget& principal)> abridor;
    // The dialog, owned by the opener given (null: by no window).
    std::function<std::unique_ptr<QWidget>(QWidget* abridor)> dialogo;
    // Whether the opener closes while the dialog is still open.
    bool abridorFechaAntes = false;
};

void PrintTo(const CasoDevolucao& caso, std::ostream* saida)
{
    *saida << caso.nome;
}

class DevolucaoTecladoDialogoTest : public DevolucaoTecladoTest,
                                    public ::testing::WithParamInterface<CasoDevolucao>
{
};

std::unique_ptr<QWidget> NovaDeclaracao(QWidget& principal)
{
    return std::make_unique<TfmNovaDeclaracao>(&principal);
}

std::unique_ptr<QWidget> EscolhaDoModelo(QWidget* abridor)
{
    return std::make_unique<TfrOpcaoDeclaracao>(abridor);
}

std::unique_ptr<QWidget> Sobre(QWidget* abridor)
{
    return std::make_unique<TfmSobre>(abridor);
}

// A message box as the program builds it: over the active window.
std::unique_ptr<QWidget> Mensagem(QWidget*)
{
    TPedidoDialogo pedido;
    pedido.tipo = TTipoDialogo::Erro;
    pedido.texto = QStringLiteral("CPF inválido");
    pedido.botoes = BotaoOk;
    return ExibidorDialogoQt::MontarCaixa(pedido);
}

TEST_P(DevolucaoTecladoDialogoTest, TheOpenerTakesTheKeyboardBackOrTheMainWindowWhenItIsGone)
{
    const CasoDevolucao& caso = GetParam();
    std::unique_ptr<QWidget> abridor = caso.abridor ? caso.abridor(*janela) : nullptr;
    QWidget& sobre = abridor ? *abridor : *janela;
    if (abridor) {
        abridor->show();
        EsperarTeclado(*abridor, "o abridor mostrado");
    }
    std::unique_ptr<QWidget> dialogo = caso.dialogo(&sobre);
    dialogo->show();
    EsperarTeclado(*dialogo, "o diálogo mostrado");
    if (caso.abridorFechaAntes) {
        ASSERT_NE(abridor, nullptr);
        abridor->close();
        EXPECT_TRUE(dialogo->isVisible());
        EXPECT_TRUE(TemOTeclado(*dialogo));
    }

    dialogo->close();
    const bool abridorMostrado = abridor && abridor->isVisible();
    EsperarTeclado(abridorMostrado ? *abridor : *janela, "o diálogo fechado");
}

INSTANTIATE_TEST_SUITE_P(
    Dialogos, DevolucaoTecladoDialogoTest,
    ::testing::Values(CasoDevolucao{"SobreNaJanelaPrincipal", nullptr, Sobre},
                      CasoDevolucao{"EscolhaDoModeloNaNovaDeclaracao", NovaDeclaracao, EscolhaDoModelo},
                      CasoDevolucao{"MensagemNaNovaDeclaracao", NovaDeclaracao, Mensagem},
                      CasoDevolucao{"EscolhaDoModeloDepoisDaNovaDeclaracao", NovaDeclaracao, EscolhaDoModelo,
                                    true},
                      CasoDevolucao{"MensagemDepoisDaNovaDeclaracao", NovaDeclaracao, Mensagem, true},
                      CasoDevolucao{"AjudaSemDono", nullptr,
                                    [](QWidget*) { return std::make_unique<TfrAjudaTransmissao>(); }}),
    [](const ::testing::TestParamInfo<CasoDevolucao>& info) { return std::string(info.param.nome); });

// A question still open, modal in its own exec, over which a dialog of another owner (the main
// window, or none) was shown in its own exec and closed: the keyboard goes back to the question, the
// only window the user may type in, and its answer is typed there.
TEST_F(DevolucaoTecladoTest, AQuestionStillOpenTakesTheKeyboardBackFromADialogOfAnotherOwner)
{
    // Real boxes, as the program shows them.
    struct Restaurar {
        std::shared_ptr<IExibidorDialogo> exibidor;
        ~Restaurar() { TMsgErro::InstalarExibidor(exibidor); }
    } restaurar{TMsgErro::Exibidor()};
    TMsgErro::InstalarExibidor(std::make_shared<ExibidorDialogoQt>());
    using AoMostrarDialogo = std::function<void(QDialog*)>;
    const struct {
        const char* nome;
        // Shows the dialog as the program does, in its own exec; `aoMostrar` runs on it once shown.
        std::function<void(const AoMostrarDialogo& aoMostrar)> mostrar;
    } casos[] = {
        {"o Sobre da janela principal",
         [this](const AoMostrarDialogo& aoMostrar) {
             AoMostrar<TfmSobre>(janela.get(), aoMostrar);
             TfmSobre::Mostrar(janela.get(), QStringLiteral("1.0"));
         }},
        {"a ajuda sem dono",
         [this](const AoMostrarDialogo& aoMostrar) {
             AoMostrar<TfrAjudaTransmissao>(janela.get(), aoMostrar);
             TfrAjudaTransmissao::Mostrar();
         }},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        AoMostrar<QMessageBox>(janela.get(), [&](QMessageBox* pergunta) {
            EsperarTeclado(*pergunta, "a pergunta aberta");
            caso.mostrar([this](QDialog* dialogo) {
                EsperarTeclado(*dialogo, "o diálogo aberto sobre a pergunta");
                Teclar(Qt::Key_Return);
            });
            EsperarTecladoDevolvido(*pergunta, "o diálogo fechado");
            if (TemOTeclado(*pergunta))
                Teclar(Qt::Key_Return);
            else
                pergunta->button(QMessageBox::No)->click();
        });
        EXPECT_EQ(TMsgErro::Confirmar(QStringLiteral("Deseja continuar?")), TResultadoModal::Sim);
        EsperarTeclado(*janela, "a pergunta respondida");
    }
}

// A recording stopped by blocking errors, "Sim" to opening their list: once the recording dialog is
// gone, the list is the window with the keyboard, not the main window it came back to.
TEST_F(DevolucaoTecladoTest, TheErrorListARecordingOpensHasTheKeyboardOnceTheDialogIsGone)
{
    ASSERT_NE(ArmazenarNova(CpfDevolucao, true), nullptr);
    QTemporaryDir saida;
    ASSERT_TRUE(saida.isValid());
    struct Restaurar {
        ~Restaurar()
        {
            TfmPendencia::Descartar();
            TfmGravarDeclaracao::DefinirPastaEscolhida(QString());
        }
    } restaurar;
    TfmGravarDeclaracao::DefinirPastaEscolhida(saida.path());
    // Activated, the window enables the commands over stored declarations.
    janela->FormActivate();
    mensagens->Responder(TResultadoModal::Sim);
    AoMostrar<TfmGravarDeclaracao>(janela.get(), [this](TfmGravarDeclaracao* dialogo) {
        EsperarTeclado(*dialogo, "a gravação aberta");
        dialogo->Unidades()->SetItemIndex(dialogo->IndicePasta());
        QTreeWidget* linhas = dialogo->Lista()->ListView();
        ASSERT_EQ(linhas->topLevelItemCount(), 1);
        linhas->setCurrentItem(linhas->topLevelItem(0));
        linhas->topLevelItem(0)->setSelected(true);
        QTest::mouseClick(dialogo->BotaoGravar(), Qt::LeftButton);
    });
    janela->findChild<QAction*>(QStringLiteral("miPreparar"))->trigger();

    ASSERT_TRUE(mensagens->Textos().join('|').contains(TfmGravarDeclaracao::kErrosImpeditivos.left(40)))
        << mensagens->Textos().join('\n').toStdString();
    TfmPendencia* pendencias = TfmPendencia::Atual();
    ASSERT_NE(pendencias, nullptr);
    EXPECT_TRUE(pendencias->isVisible());
    EsperarTecladoDevolvido(*pendencias, "a gravação recusada");
    const QWidget* campo = QApplication::focusWidget();
    EXPECT_TRUE(campo && campo->window() == pendencias) << NomeDoWidget(campo ? campo->window() : nullptr);
}

// The same road under a real window manager: openbox on a virtual X display, the real program
// typed at through the X server (xdotool), the keyboard read where the manager says it is. The
// manager is held still while the last Enter closes both dialogs, as a busy one is when the program
// closes them faster than it follows them: it then gives the keyboard to no window at all, and only
// the program can ask for it back. Each key waits for its window to hold the keyboard, each wait with
// a deadline of its own, however long a busy machine takes.
class DevolucaoTecladoOpenboxTest : public TesteComAplicacao
{
  protected:
    QTemporaryDir pasta;
};

TEST_F(DevolucaoTecladoOpenboxTest, TheNewDeclarationLeavesTheKeyboardInTheMainWindow)
{
    for (const char* programa : {"Xvfb", "openbox", "xdotool", "xprop", "xwininfo"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(programa)).isEmpty())
            GTEST_SKIP() << programa << " não está instalado (scripts/install-deps o instala)";
    const QString programa =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("vesk2002"));
    ASSERT_TRUE(QFile::exists(programa)) << "compile o alvo vesk2002 antes";
    QFile ini(pasta.filePath(QStringLiteral("VESK2006.INI")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[DirTabBases]\nDir=" VESK_TABLES_BUILD_DIR "/\n");
    ini.close();

    const QString roteiro = QStringLiteral(R"sh(
prog="$1"
ativa() { [ "$(xdotool getactivewindow getwindowname 2>/dev/null)" = "$1" ]; }
# The window named $1 is the active one and holds the keyboard.
com_o_teclado() { ativa "$1" && [ "$(xdotool getwindowfocus)" = "$(xdotool getactivewindow)" ]; }
mostrada() { xwininfo -root -tree | grep -qF "\"$1\": (\"vesk2002\""; }
tela 1024x768x24
gerenciador
"$prog" 2>programa.err & p=$!; vigiado=$p
janela() { echo "$1 $(xdotool "$1" 2>/dev/null) \"$(xdotool "$1" getwindowname 2>/dev/null)\""; }
fim() { echo "$1: $(janela getactivewindow); $(janela getwindowfocus)"; kill $p; wait $p
  echo "--- saída de erro do programa:"; cat programa.err; exit 0; }
# Each key waits for the window it is meant for to hold the keyboard.
passo() { ate com_o_teclado "$1" || fim "NAO_VEIO=$1"; }
passo "VESK 2006 "
xdotool key ctrl+n; passo "Importação de dados da declaração do exercício de 2005"
xdotool key Return; passo "Nova declaração"
xdotool type 52998224725; xdotool type "MARIA DE SOUZA"
xdotool key Return; passo "VESK 2006"
principal="VESK 2006 - 529.982.247-25 - MARIA DE SOUZA"
kill -STOP $wm
xdotool key Return
ate mostrada "$principal" || { kill -CONT $wm; fim "SEM_DECLARACAO"; }
kill -CONT $wm
ate com_o_teclado "$principal" && echo TECLADO_NA_PRINCIPAL
fim FIM
)sh");
    QProcess processo;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    // A guard of its own, apart from any real session.
    ambiente.insert(QStringLiteral("TMPDIR"), pasta.path());
    ambiente.insert(QStringLiteral("XDG_RUNTIME_DIR"), pasta.path());
    processo.setProcessEnvironment(ambiente);
    processo.setWorkingDirectory(pasta.path());
    // The display, its manager, each window and the program's end: a deadline each.
    const QString saida = tela_virtual::Executar(processo, roteiro, {programa}, 10);
    SCOPED_TRACE(saida.toStdString());
    EXPECT_TRUE(saida.contains(QStringLiteral("FIM")));
    EXPECT_TRUE(saida.contains(QStringLiteral("TECLADO_NA_PRINCIPAL")));
}

} // namespace
