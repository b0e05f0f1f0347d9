#include "ui/aplicacao/instancia_unica.h"

#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QLockFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <unistd.h>

#include "tests/support/prazo.h"
#include "tests/ui/apoio/aplicacao_teste.h"
#include "tests/ui/apoio/espera_teste.h"
#include "tests/ui/apoio/tela_virtual_teste.h"

namespace
{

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
    ASSERT_TRUE(outro.waitForConnected(prazo::kEventoMs));
    outro.write(NomeInstancia.toUtf8());
    outro.flush();
    EXPECT_TRUE(EsperarQue([&] { return !janela.isMinimized(); }));
    EXPECT_TRUE(janela.isVisible());
}

// The real program under a virtual X display: the first instance shows its main window and
// stays; a second one hands over to it and ends by itself; once the first is gone a new one
// starts normally. Each step waits for its event (a window the X server lists, a process's end)
// up to the deadline of the tests, however long a busy machine takes.
TEST_F(InstanciaUnicaTest, ProgramRunsOncePerSession)
{
    for (const char* ferramenta : {"Xvfb", "xwininfo"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(ferramenta)).isEmpty())
            GTEST_SKIP() << ferramenta << " não está instalado";
    const QString programa =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("vesk2002"));
    ASSERT_TRUE(QFile::exists(programa)) << "compile o alvo vesk2002 antes";

    QFile ini(pasta.filePath(QStringLiteral("VESK2006.INI")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[DirTabBases]\nDir=" VESK_TABLES_BUILD_DIR "/\n");
    ini.close();

    const QString roteiro = QStringLiteral(R"sh(
prog="$1"
janela() { xwininfo -root -tree | grep -Eq '"VESK ?2006[^"]*": \("vesk2002"'; }
tela 1280x1024x24
"$prog" 2>primeira.err & p1=$!; vigiado=$p1
ate janela && echo JANELA_VISTA
if ! vivo $p1; then
  wait $p1; echo PRIMEIRA_TERMINOU RC=$?
  echo "--- saída de erro da primeira instância:"; cat primeira.err
  exit 0
fi
echo PRIMEIRA_VIVA
xwininfo -root -tree | grep -q '"Erro": ("vesk2002"' && echo CAIXA_DE_ERRO
# The second start ends by itself; one still running at the deadline is stopped (status 124).
timeout "$prazo" "$prog" 2>segunda.err; echo SEGUNDA_RC=$?
vivo $p1 && echo PRIMEIRA_CONTINUA
kill $p1; wait $p1 2>/dev/null
# Its window gone first, as the X server learns of its end.
sem_janela() { ! janela; }
vigiado=
ate sem_janela || echo JANELA_DA_PRIMEIRA_FICOU
"$prog" 2>terceira.err & p3=$!; vigiado=$p3
ate janela && echo TERCEIRA_VIVA
kill $p3; wait $p3 2>/dev/null
echo "--- saída de erro da segunda instância:"; cat segunda.err
exit 0
)sh");
    QProcess processo;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    // A guard of its own, apart from any real session.
    ambiente.insert(QStringLiteral("TMPDIR"), pasta.path());
    ambiente.insert(QStringLiteral("XDG_RUNTIME_DIR"), pasta.path());
    processo.setProcessEnvironment(ambiente);
    processo.setWorkingDirectory(pasta.path());
    // The display, the windows shown and gone, and the second start: a deadline each.
    const QString saida = tela_virtual::Executar(processo, roteiro, {programa}, 7);
    SCOPED_TRACE(saida.toStdString());

    EXPECT_TRUE(saida.contains(QStringLiteral("PRIMEIRA_VIVA")));
    EXPECT_TRUE(saida.contains(QStringLiteral("JANELA_VISTA")));
    EXPECT_FALSE(saida.contains(QStringLiteral("CAIXA_DE_ERRO")));
    EXPECT_TRUE(saida.contains(QStringLiteral("SEGUNDA_RC=0")));
    EXPECT_TRUE(saida.contains(QStringLiteral("PRIMEIRA_CONTINUA")));
    EXPECT_FALSE(saida.contains(QStringLiteral("JANELA_DA_PRIMEIRA_FICOU")));
    EXPECT_TRUE(saida.contains(QStringLiteral("TERCEIRA_VIVA")));
}

} // namespace
