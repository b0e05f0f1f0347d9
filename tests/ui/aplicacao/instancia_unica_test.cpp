#include "ui/aplicacao/instancia_unica.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalSocket>
#include <QLockFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <unistd.h>

#include "tests/ui/apoio/aplicacao_teste.h"

namespace
{

// Qt's own words when the display cannot be used: the machine's fault, not the program's.
bool SemTela(const QString& saida)
{
    return saida.contains(QStringLiteral("could not connect to display")) ||
           saida.contains(QStringLiteral("no Qt platform plugin could be initialized"));
}

class InstanciaUnicaTest : public TesteComAplicacao
{
  protected:
    QTemporaryDir pasta;
};

TEST_F(InstanciaUnicaTest, OnlyTheFirstGuardPassesUntilItEnds)
{
    auto primeira = std::make_unique<TGuardaInstancia>(pasta.path());
    EXPECT_TRUE(primeira->VerificarInstanciaAnterior());
    TGuardaInstancia segunda(pasta.path());
    EXPECT_FALSE(segunda.VerificarInstanciaAnterior());
    primeira.reset();
    TGuardaInstancia terceira(pasta.path());
    EXPECT_TRUE(terceira.VerificarInstanciaAnterior());
}

TEST_F(InstanciaUnicaTest, UnusableFolderDoesNotStopTheProgram)
{
    TGuardaInstancia guarda(pasta.filePath(QStringLiteral("nao/existe")));
    EXPECT_TRUE(guarda.VerificarInstanciaAnterior());
}

// An environment variable set for the life of the object, and put back as it was afterwards.
class VariavelTemporaria
{
  public:
    VariavelTemporaria(const char* nome, const QString& valor)
        : nome_(nome), existia_(qEnvironmentVariableIsSet(nome)), anterior_(qgetenv(nome))
    {
        Definir(valor);
    }
    ~VariavelTemporaria()
    {
        if (existia_)
            qputenv(nome_, anterior_);
        else
            qunsetenv(nome_);
    }
    VariavelTemporaria(const VariavelTemporaria&) = delete;
    VariavelTemporaria& operator=(const VariavelTemporaria&) = delete;
    void Definir(const QString& valor) { qputenv(nome_, QFile::encodeName(valor)); }

  private:
    const char* nome_;
    bool existia_;
    QByteArray anterior_;
};

// The lock is the user's own. Another user's program, holding the lock where every user's went
// once (the temporary folder all users share), stops nobody; each user, told apart here by a
// runtime folder of their own, starts once, and only the same user's second start ends.
TEST_F(InstanciaUnicaTest, OnlyASecondStartOfTheSameUserEnds)
{
    QTemporaryDir compartilhada, deAna, deBeto;
    VariavelTemporaria temporaria("TMPDIR", compartilhada.path());
    VariavelTemporaria execucao("XDG_RUNTIME_DIR", deAna.path());
    QLockFile deOutroUsuario(QDir(compartilhada.path()).filePath(NomeInstancia + QStringLiteral(".lock")));
    ASSERT_TRUE(deOutroUsuario.tryLock(0));

    TGuardaInstancia primeira;
    EXPECT_TRUE(primeira.VerificarInstanciaAnterior());
    EXPECT_TRUE(primeira.CaminhoTrava().startsWith(deAna.path() + QLatin1Char('/')));
    execucao.Definir(deBeto.path());
    TGuardaInstancia outroUsuario;
    EXPECT_TRUE(outroUsuario.VerificarInstanciaAnterior());
    execucao.Definir(deAna.path());
    TGuardaInstancia segunda;
    EXPECT_FALSE(segunda.VerificarInstanciaAnterior());
}

// Where the folder is shared, a file of the lock's own name that another user made and holds is
// no program of this user.
TEST_F(InstanciaUnicaTest, ALockOfAnotherUserStopsNobody)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "só o administrador cria um arquivo de outro usuário";
    TGuardaInstancia guarda(pasta.path());
    QLockFile alheia(guarda.CaminhoTrava());
    ASSERT_TRUE(alheia.tryLock(0));
    ASSERT_EQ(::chown(QFile::encodeName(guarda.CaminhoTrava()).constData(), 4242, 4242), 0);
    EXPECT_TRUE(guarda.VerificarInstanciaAnterior());
}

TEST_F(InstanciaUnicaTest, OutsideRequestRestoresAMinimisedWindow)
{
    TGuardaInstancia guarda(pasta.path());
    ASSERT_TRUE(guarda.VerificarInstanciaAnterior());
    QWidget janela;
    janela.showMinimized();
    guarda.AtenderPedidos(&janela);

    QLocalSocket outro;
    outro.connectToServer(guarda.NomeServidor());
    ASSERT_TRUE(outro.waitForConnected(2000));
    outro.write(NomeInstancia.toUtf8());
    outro.flush();
    QElapsedTimer relogio;
    relogio.start();
    while (janela.isMinimized() && relogio.elapsed() < 5000)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_FALSE(janela.isMinimized());
    EXPECT_TRUE(janela.isVisible());
}

// The real program under a virtual X display: the first instance shows its main window and
// stays; a second one ends at once; once the first is gone a new one starts normally.
TEST_F(InstanciaUnicaTest, ProgramRunsOncePerSession)
{
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("xvfb-run"));
    if (xvfb.isEmpty())
        GTEST_SKIP() << "xvfb-run não está instalado";
    const QString programa =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("vesk2002"));
    ASSERT_TRUE(QFile::exists(programa)) << "compile o alvo vesk2002 antes";

    QFile ini(pasta.filePath(QStringLiteral("VESK2006.INI")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[DirTabBases]\nDir=" VESK_TABLES_BUILD_DIR "/\n");
    ini.close();

    const QString roteiro = QStringLiteral(R"(
prog="$1"
# Without a working virtual display nothing here says anything about the program.
if command -v xdpyinfo >/dev/null && ! xdpyinfo >/dev/null 2>&1; then echo SEM_TELA; exit 0; fi
janela() { xwininfo -root -tree | grep -Eq '"VESK ?2006[^"]*": \("vesk2002"'; }
# Waits up to 30 s for a main window of the program (or only checks it stays alive when the
# X tools are missing).
esperar_janela() {
  n=0
  while [ $n -lt 60 ]; do
    kill -0 "$1" 2>/dev/null || return 1
    if command -v xwininfo >/dev/null; then
      janela && return 0
    elif [ $n -ge 6 ]; then
      return 0
    fi
    sleep 0.5; n=$((n + 1))
  done
  return 1
}
command -v xwininfo >/dev/null || echo SEM_XWININFO
"$prog" 2>primeira.err & p1=$!
esperar_janela $p1 && echo JANELA_VISTA
# One more start when the first ends at once (seen once on a build machine, never here): a
# program that cannot start ends twice and fails below with its own words.
if ! kill -0 $p1 2>/dev/null; then
  wait $p1; echo PRIMEIRA_REPETIDA RC=$?; cat primeira.err
  "$prog" 2>primeira.err & p1=$!
  esperar_janela $p1 && echo JANELA_VISTA
fi
if ! kill -0 $p1 2>/dev/null; then
  wait $p1; echo PRIMEIRA_TERMINOU RC=$?
  echo "--- saída de erro da primeira instância:"; cat primeira.err
  exit 0
fi
echo PRIMEIRA_VIVA
command -v xwininfo >/dev/null && xwininfo -root -tree | grep -q '"Erro": ("vesk2002"' && echo CAIXA_DE_ERRO
inicio=$(date +%s%N)
timeout 20 "$prog" 2>segunda.err; echo SEGUNDA_RC=$?
echo SEGUNDA_MS=$(( ($(date +%s%N) - inicio) / 1000000 ))
kill -0 $p1 2>/dev/null && echo PRIMEIRA_CONTINUA
kill $p1; wait $p1 2>/dev/null
"$prog" 2>terceira.err & p3=$!
esperar_janela $p3 && echo TERCEIRA_VIVA
kill $p3; wait $p3 2>/dev/null
echo "--- saída de erro da segunda instância:"; cat segunda.err
exit 0
)");
    QProcess processo;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.remove(QStringLiteral("QT_QPA_PLATFORM"));
    // A guard of its own, apart from any real session.
    ambiente.insert(QStringLiteral("TMPDIR"), pasta.path());
    ambiente.insert(QStringLiteral("XDG_RUNTIME_DIR"), pasta.path());
    processo.setProcessEnvironment(ambiente);
    processo.setWorkingDirectory(pasta.path());
    processo.start(QStringLiteral("timeout"),
                   {QStringLiteral("90"), xvfb, QStringLiteral("-a"), QStringLiteral("sh"),
                    QStringLiteral("-c"), roteiro, QStringLiteral("roteiro"), programa});
    ASSERT_TRUE(processo.waitForFinished(120000));
    const QString saida = QString::fromUtf8(processo.readAllStandardOutput());
    const QString erros = QString::fromUtf8(processo.readAllStandardError());
    SCOPED_TRACE((saida + erros).toStdString());
    if (processo.exitCode() != 0 && !saida.contains(QStringLiteral("PRIMEIRA")))
        GTEST_SKIP() << "o servidor X virtual não iniciou: " << erros.toStdString();
    if (saida.contains(QStringLiteral("SEM_TELA")))
        GTEST_SKIP() << "o servidor X virtual não aceita conexões";
    if (saida.contains(QStringLiteral("PRIMEIRA_TERMINOU")) && SemTela(saida))
        GTEST_SKIP() << "o programa não alcançou a tela virtual: " << saida.toStdString();

    EXPECT_TRUE(saida.contains(QStringLiteral("PRIMEIRA_VIVA")));
    if (!saida.contains(QStringLiteral("SEM_XWININFO"))) {
        EXPECT_TRUE(saida.contains(QStringLiteral("JANELA_VISTA")));
    }
    EXPECT_FALSE(saida.contains(QStringLiteral("CAIXA_DE_ERRO")));
    EXPECT_TRUE(saida.contains(QStringLiteral("SEGUNDA_RC=0")));
    EXPECT_TRUE(saida.contains(QStringLiteral("PRIMEIRA_CONTINUA")));
    EXPECT_TRUE(saida.contains(QStringLiteral("TERCEIRA_VIVA")));
    const qsizetype ms = saida.indexOf(QStringLiteral("SEGUNDA_MS="));
    ASSERT_GE(ms, 0);
    EXPECT_LT(saida.mid(ms + 11).section(u'\n', 0, 0).toInt(), 5000);
}

} // namespace
