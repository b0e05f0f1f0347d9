#pragma once
// Tests of where the keyboard goes under a real window manager: a test of this program, disabled in
// an ordinary run, is run again by another in a run of its own on a virtual X display with openbox
// (the xcb platform), and drives the program through the X server as a user does (xdotool). The
// manager can be held still (SIGSTOP) while a box closes, as a busy one is: the window then gets the
// keyboard back only once it goes on. Every wait waits for its event, with the tests' deadline.

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPoint>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>
#include <string>

#include "tests/support/prazo.h"
#include "tests/ui/apoio/programa_filho_teste.h"
#include "tests/ui/apoio/tela_virtual_teste.h"

namespace gerenciador
{

// Where the run under the manager finds the manager's process.
inline const char* const kVariavelPid = "VESK_TESTE_PID_GERENCIADOR";

// An X client run to its end: its standard output, trimmed.
inline QString ClienteX(const QString& programa, const QStringList& argumentos)
{
    QProcess processo;
    processo.start(programa, argumentos);
    if (!processo.waitForFinished(prazo::kEventoMs))
        processo.kill();
    processo.waitForFinished(prazo::kEventoMs);
    return QString::fromUtf8(processo.readAllStandardOutput()).trimmed();
}

// The window the X server gives the keyboard to: its id (the window itself, not the client window
// it may belong to, such as a frame of the manager's), its name.
inline QString JanelaComOTeclado()
{
    return ClienteX(QStringLiteral("xdotool"), {QStringLiteral("getwindowfocus"), QStringLiteral("-f")});
}

inline QString NomeDaJanelaComOTeclado()
{
    return ClienteX(QStringLiteral("xdotool"),
                    {QStringLiteral("getwindowfocus"), QStringLiteral("getwindowname")});
}

// `janela` holds the keyboard, as the X server and Qt both see it.
inline bool TemOTeclado(const QWidget& janela)
{
    return JanelaComOTeclado() == QString::number(janela.winId()) &&
           QGuiApplication::focusWindow() == janela.windowHandle();
}

// The manager held still, and let go on.
inline void Parar()
{
    ClienteX(QStringLiteral("kill"), {QStringLiteral("-STOP"), qEnvironmentVariable(kVariavelPid)});
}

inline void Continuar()
{
    ClienteX(QStringLiteral("kill"), {QStringLiteral("-CONT"), qEnvironmentVariable(kVariavelPid)});
}

// A key typed through the X server, into the window that holds the keyboard there.
inline void Teclar(const QString& tecla)
{
    ClienteX(QStringLiteral("xdotool"), {QStringLiteral("key"), tecla});
}

// A click through the X server at the middle of `alvo`, not waited for: what it opens (a box with a
// loop of its own) is answered while the test's own loop runs.
inline void Clicar(const QWidget& alvo, QPoint onde = QPoint(-1, -1))
{
    if (onde == QPoint(-1, -1))
        onde = alvo.rect().center();
    const QPoint global = alvo.mapToGlobal(onde);
    QProcess::startDetached(QStringLiteral("xdotool"),
                            {QStringLiteral("mousemove"), QString::number(global.x()),
                             QString::number(global.y()), QStringLiteral("click"), QStringLiteral("1")});
}

// Notes the widget each key is delivered to first.
class DestinoDasTeclas : public QObject
{
  public:
    DestinoDasTeclas() { QApplication::instance()->installEventFilter(this); }
    ~DestinoDasTeclas() override { QApplication::instance()->removeEventFilter(this); }
    DestinoDasTeclas(const DestinoDasTeclas&) = delete;
    DestinoDasTeclas& operator=(const DestinoDasTeclas&) = delete;

    // The key sent where the keyboard is (the window holding it, as Qt sees it); the widget it
    // landed on.
    QWidget* Teclar(Qt::Key tecla)
    {
        destino_ = nullptr;
        QWindow* janela = QGuiApplication::focusWindow();
        if (!janela) {
            ADD_FAILURE() << "no window holds the keyboard";
            return nullptr;
        }
        QTest::keyClick(janela, tecla);
        return destino_;
    }

    // The key typed through the X server; the widget it landed on, once it has.
    QWidget* TeclarNoX(const QString& tecla)
    {
        destino_ = nullptr;
        gerenciador::Teclar(tecla);
        if (!QTest::qWaitFor([this] { return destino_ != nullptr; }, prazo::kEventoMs))
            ADD_FAILURE() << "the key typed landed nowhere";
        return destino_;
    }

  protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (evento->type() == QEvent::KeyPress && !destino_ && objeto->isWidgetType())
            destino_ = static_cast<QWidget*>(objeto);
        return QObject::eventFilter(objeto, evento);
    }

  private:
    QPointer<QWidget> destino_;
};

// The programs a run under the manager needs; empty when all are there.
inline std::string ProgramaQueFalta()
{
    for (const char* programa : {"Xvfb", "openbox", "xdotool", "xprop"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(programa)).isEmpty())
            return programa;
    return {};
}

// The disabled test `teste` (Suite.DISABLED_Name) run in a run of this program of its own on a virtual
// display of `tela` (800x600x24) with openbox, the manager's process in its environment: it passes.
// Skipped where a program it needs is not installed.
inline void RodarSobOpenbox(const QString& teste, const QString& tela = QStringLiteral("1024x768x24"))
{
    if (const std::string falta = ProgramaQueFalta(); !falta.empty())
        GTEST_SKIP() << falta << " não está instalado (scripts/install-deps o instala)";
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString roteiro = QStringLiteral(R"sh(
tela "$2"
gerenciador
VESK_TESTE_PID_GERENCIADOR=$wm QT_QPA_PLATFORM=xcb "$1" --gtest_also_run_disabled_tests \
  --gtest_filter="$3" >filho.txt 2>&1
echo "FILHO=$?"
kill -CONT $wm
cat filho.txt
)sh");
    QProcess processo;
    QProcessEnvironment ambiente = programa_filho::Ambiente();
    // A guard of its own, apart from any real session.
    ambiente.insert(QStringLiteral("TMPDIR"), pasta.path());
    ambiente.insert(QStringLiteral("XDG_RUNTIME_DIR"), pasta.path());
    processo.setProcessEnvironment(ambiente);
    processo.setWorkingDirectory(pasta.path());
    const QString saida =
        tela_virtual::Executar(processo, roteiro, {QCoreApplication::applicationFilePath(), tela, teste}, 10);
    SCOPED_TRACE(saida.toStdString());
    EXPECT_TRUE(saida.contains(QStringLiteral("FILHO=0")));
    EXPECT_TRUE(saida.contains(QStringLiteral("[  PASSED  ] 1 test.")));
}

} // namespace gerenciador
