// While the window's thread waits on a folder that stopped, drawing the window, the user's clicks,
// keys and close boxes are dropped; and what the window system queued in the wait's last step, after
// the window last took its events, is dropped with them, not acted on once the wait is over. The
// folder is held at a gate the test opens after the wait. The input is queued as the window system
// queues it, in the last step: the window's timer that queues it holds that step until the bound
// has passed, so that the window takes no events in the wait after it.

#include <QAbstractEventDispatcher>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <ostream>
#include <qpa/qwindowsysteminterface.h>
#include <sys/stat.h>
#include <thread>

#include "delivery/sondagem_pasta.h"
#include "tests/ui/apoio/aplicacao_teste.h"
#include "tests/ui/apoio/espera_teste.h"

namespace
{

using Fila = QWindowSystemInterface::AsynchronousDelivery;

// What the user does, queued as the window system queues it, to `janela` whose button is `botao`.
struct Entrada {
    const char* nome;
    std::function<void(QWindow& janela, const QPushButton& botao)> enfileirar;
};

void PrintTo(const Entrada& entrada, std::ostream* saida)
{
    *saida << entrada.nome;
}

// Where the window is, and when in the test, each input of the user reached it.
class Vigia : public QObject
{
  public:
    Vigia(const QWindow& janela, const int& passes, const bool& terminada)
        : janela_(janela), passes_(passes), terminada_(terminada)
    {
    }
    std::optional<int> passe;    // the event loop's pass that delivered the first input
    bool depoisDaEspera = false; // some input reached the window after the wait

  protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (objeto == &janela_ && evento->spontaneous() && DoUsuario(evento->type())) {
            if (!passe)
                passe = passes_;
            depoisDaEspera = depoisDaEspera || terminada_;
        }
        return QObject::eventFilter(objeto, evento);
    }

  private:
    static bool DoUsuario(QEvent::Type tipo)
    {
        return tipo == QEvent::MouseButtonPress || tipo == QEvent::MouseButtonRelease ||
               tipo == QEvent::KeyPress || tipo == QEvent::KeyRelease || tipo == QEvent::Close;
    }
    const QWindow& janela_;
    const int& passes_;
    const bool& terminada_;
};

class EntradaNaEsperaTest : public TesteComAplicacao, public ::testing::WithParamInterface<Entrada>
{
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(pasta.isValid());
        parada = pasta.filePath(QStringLiteral("parada"));
        ASSERT_TRUE(QDir().mkpath(parada));
        // Asked for, the folder answers once the test opens its gate.
        DefinirConsultaDePasta([aberto = portao->get_future().share(),
                                parada = QFile::encodeName(parada)](const char* caminho, struct stat* info) {
            if (parada == caminho)
                aberto.wait();
            return ::stat(caminho, info);
        });
        auto* layout = new QHBoxLayout(&dialogo); // owned by the dialog
        botao = new QPushButton(QStringLiteral("Gravar"), &dialogo);
        layout->addWidget(botao);
        QObject::connect(botao, &QAbstractButton::clicked, [this] { ++cliques; });
        Ativar(dialogo);
        botao->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::awake, &dialogo,
                         [this] { ++passes; });
    }
    void TearDown() override
    {
        portao->set_value();
        EXPECT_TRUE(EsperarQue([] { return AjudantesEmCurso() == 0; }))
            << "the folder's question never ended";
        // Forgets that the folder did not answer, with the test's gate.
        DefinirConsultaDePasta(nullptr);
        DefinirEsperaSondagem(espera);
    }

    bool Agiu() const { return cliques > 0 || !dialogo.isVisible(); }

    QTemporaryDir pasta;
    QString parada;
    std::shared_ptr<std::promise<void>> portao = std::make_shared<std::promise<void>>();
    QDialog dialogo;
    QPushButton* botao = nullptr;
    int cliques = 0;
    int passes = 0;
    const std::chrono::milliseconds espera = EsperaSondagem();
};

TEST_P(EntradaNaEsperaTest, InputQueuedInTheLastStepOfTheWaitIsDroppedNotActedOnAfter)
{
    // A short bound: the folder never answers within it.
    DefinirEsperaSondagem(std::chrono::milliseconds(200));
    QWindow& janela = *dialogo.windowHandle();
    bool terminada = false;
    Vigia vigia(janela, passes, terminada);
    std::optional<int> passeDoUsuario;
    QTimer usuario;
    QObject::connect(&usuario, &QTimer::timeout, [&] {
        usuario.stop();
        // Seen before the wait's own watcher, which was installed as the wait began.
        qApp->installEventFilter(&vigia);
        passeDoUsuario = passes;
        GetParam().enfileirar(janela, *botao);
        // The wait's bound runs from its question, asked before this step: once it has passed, this
        // step is the wait's last.
        std::this_thread::sleep_until(std::chrono::steady_clock::now() + EsperaSondagem());
    });
    usuario.start(0);
    struct stat info = {};
    EXPECT_EQ(PerguntarPasta(parada, info, EsperaDaJanela::Desenhando), RespostaDaPasta::SemResposta);
    terminada = true;
    ASSERT_TRUE(passeDoUsuario) << "the wait never ran the window's timers";
    // What is still queued comes now.
    QApplication::processEvents();
    QApplication::processEvents();

    ASSERT_TRUE(vigia.passe) << "the input queued never reached the window";
    if (*vigia.passe == *passeDoUsuario)
        GTEST_SKIP() << "this event loop delivers what is queued in a step within that step: "
                        "nothing is left queued at the wait's end";
    EXPECT_FALSE(vigia.depoisDaEspera) << "input queued in the wait's last step reached the window after it";
    EXPECT_EQ(cliques, 0) << "the click or key queued in the wait's last step was acted on after it";
    EXPECT_TRUE(dialogo.isVisible()) << "the close box queued in the wait's last step closed the dialog";

    // The same input, with no wait, is acted on.
    GetParam().enfileirar(janela, *botao);
    EXPECT_TRUE(EsperarQue([this] { return Agiu(); })) << "the input queued does not reach the dialog";
}

INSTANTIATE_TEST_SUITE_P(
    Entradas, EntradaNaEsperaTest,
    ::testing::Values(
        Entrada{"Click",
                [](QWindow& janela, const QPushButton& botao) {
                    const QPointF local = botao.mapTo(botao.window(), botao.rect().center());
                    const QPointF global = janela.mapToGlobal(local.toPoint());
                    QWindowSystemInterface::handleMouseEvent<Fila>(&janela, local, global, Qt::LeftButton,
                                                                   Qt::LeftButton, QEvent::MouseButtonPress);
                    QWindowSystemInterface::handleMouseEvent<Fila>(
                        &janela, local, global, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease);
                }},
        Entrada{"Key",
                [](QWindow& janela, const QPushButton&) {
                    QWindowSystemInterface::handleKeyEvent<Fila>(&janela, QEvent::KeyPress, Qt::Key_Space,
                                                                 Qt::NoModifier, QStringLiteral(" "));
                    QWindowSystemInterface::handleKeyEvent<Fila>(&janela, QEvent::KeyRelease, Qt::Key_Space,
                                                                 Qt::NoModifier, QStringLiteral(" "));
                }},
        Entrada{"CloseBox",
                [](QWindow& janela, const QPushButton&) {
                    QWindowSystemInterface::handleCloseEvent<Fila>(&janela);
                }}),
    [](const ::testing::TestParamInfo<Entrada>& info) { return std::string(info.param.nome); });

} // namespace
