// The real program on a virtual X display, a declaration opened and its taxpayer's name typed into
// and not left, as a user does it through the keyboard, then its session ended: by SIGTERM (a logout,
// a shutdown), the program ends by itself, what was typed stored; by its display going away, Qt
// ends the program at once (nothing of the program's runs: what was typed is not stored), and the
// store stays as it was stored, with no journal. Each step waits for its event (the log's line, the
// keyboard in a window, the process's end), each with the deadline of the tests.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <csignal>
#include <cstring>
#include <map>

#include "model/declaracao.h"
#include "model/id_declaracao.h"
#include "persistence/i_fachada_vesk.h"
#include "persistence/trava_pasta_dados.h"
#include "tests/persistence/armazem_fixture.h"
#include "tests/support/prazo.h"
#include "tests/ui/apoio/aplicacao_teste.h"
#include "tests/ui/apoio/espera_teste.h"
#include "tests/ui/apoio/execucao_teste.h"
#include "tests/ui/apoio/origem_declaracao_teste.h"
#include "tests/ui/apoio/tela_virtual_teste.h"

namespace
{

// Opens the only stored declaration (Ctrl+A, the first of the list), types at the end of the name the
// identification gives the focus to, and waits until the field's menu (its Menu key) has shown and
// gone: every key before it was handled, and the field keeps the focus. Then ends the session as
// told, and says how the program ended. Each key waits for the window it is meant for to hold the
// keyboard: the main window once shown, the dialog once it comes, the main window again once the
// dialog is gone and the name holds the focus.
const char* const kRoteiro = R"sh(
prog="$1"; modo="$2"
log="$PWD/VESK.TXT"
parar() { echo "$1 (o teclado em \"$(foco)\")"; kill $p 2>/dev/null; exit 0; }
ultima() { tail -n 1 "$log" 2>/dev/null | tr -d '\r'; }
exibida() { grep -q "Janela principal exibida" "$log" 2>/dev/null; }
nome_com_o_foco() { ultima | grep -q "LBLEDTContribuinte$"; }
visiveis() { xdotool search --onlyvisible --classname vesk2002 2>/dev/null | wc -l; }
menu_mostrado() { [ "$(visiveis)" -gt "$n" ]; }
menu_fechado() { [ "$(visiveis)" -le "$n" ]; }
terminou() { ! vivo $p; }
tela 800x600x24
gerenciador
"$prog" 2>programa.err & p=$!; vigiado=$p
ate exibida || parar SEM_JANELA
ate teclado_em "VESK 2006" || parar SEM_TECLADO
xdotool key ctrl+a
ate teclado_em "Abrir declara" || parar SEM_ABRIR
xdotool key Down Return
ate nome_com_o_foco || parar NAO_ABRIU
ate teclado_em "VESK 2006" || parar SEM_TECLADO_NA_DECLARACAO
xdotool key End
xdotool type --delay 20 " JUNIOR"
n=$(visiveis)
xdotool key Menu
ate menu_mostrado || parar SEM_MENU
xdotool key Escape
ate menu_fechado || parar MENU_FICOU
echo DIGITADO
vigiado=
if [ "$modo" = tela ]; then kill $x; else kill -TERM $p; fi
ate terminou || parar NAO_TERMINOU
wait $p; echo "TERMINOU=$?"
)sh";

// The script's waits, each with the deadline of its own.
constexpr int kEsperasDoRoteiro = 10;

// A run of the program in the test's own process holds the data folder until its process ends: let
// go once the run is over, for the program started afterwards.
struct SoltarPastaDeDados {
    QString pasta;
    ~SoltarPastaDeDados() { TravaPastaDados::Liberar(pasta); }
};

enum class Fim { Sinal, TelaPerdida };

struct Caso {
    Fim fim;
    Origem origem;
};

void PrintTo(const Caso& caso, std::ostream* saida)
{
    *saida << (caso.fim == Fim::Sinal ? "SIGTERM, " : "tela perdida, ") << NomeDaOrigem(caso.origem);
}

// The real program on a folder of the test's own, with a single-instance guard of its own.
class ProgramaReal : public TesteComAplicacao
{
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(pasta.isValid());
        ASSERT_TRUE(QFile::exists(Programa())) << "compile o alvo vesk2002 antes";
    }

    static QString Programa()
    {
        return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("vesk2002"));
    }
    QString Dados() const { return pasta.filePath(QStringLiteral("Dados")); }
    // The one stored declaration: made by the program's own facade, or left by another program.
    void Armazenar(Origem origem)
    {
        if (origem == Origem::DeOutroPrograma) {
            GravarDeclaracaoDeOutroPrograma(Dados());
            return;
        }
        const SoltarPastaDeDados soltar{Dados()};
        ExecucaoTeste execucao(pasta.path());
        auto id = std::make_shared<IdDeclaracao>(CpfDoPrograma);
        id->SetCPF(CpfDoPrograma);
        id->SetNome(QStringLiteral("JOSE DA SILVA"));
        id->SetCompleta(true);
        Declaracao* declaracao = execucao.Fachada()->RecuperarDeclaracao(id);
        ASSERT_NE(declaracao, nullptr);
        declaracao->SetRetificadora(SimNaoNao);
        declaracao->SetMudancaEndereco(SimNaoNao);
        declaracao->SetDeclaracaoConjunta(SimNaoNao);
        execucao.Fachada()->SalvarDeclaracao(*id);
    }

    // The program's settings: the tables of this build, and its log, which the script reads.
    void GravarIni() const
    {
        QFile ini(pasta.filePath(QStringLiteral("VESK2006.INI")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[DirTabBases]\r\nDir=" VESK_TABLES_BUILD_DIR "/\r\n[Preferencias]\r\nEfetuarLog=1\r\n");
    }

    // Where the program, or what starts it, runs: started as a desktop starts it, the signals that
    // end it at their default, whatever this test program was started with; SIGHUP ignored where
    // asked, as nohup leaves it.
    void Preparar(QProcess& processo, bool sighupIgnorado = false) const
    {
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("TMPDIR"), pasta.path());
        ambiente.insert(QStringLiteral("XDG_RUNTIME_DIR"), pasta.path());
        processo.setProcessEnvironment(ambiente);
        processo.setWorkingDirectory(pasta.path());
        processo.setChildProcessModifier([sighupIgnorado] {
            for (const int sinal : {SIGTERM, SIGHUP, SIGINT})
                ::signal(sinal, SIG_DFL);
            if (sighupIgnorado)
                ::signal(SIGHUP, SIG_IGN);
        });
    }

    // The taxpayer's name as a new run of the program reads it.
    QString NomeGravado(const QString& cpf) const
    {
        const SoltarPastaDeDados soltar{Dados()};
        ExecucaoTeste execucao(pasta.path());
        const auto id = execucao.Fachada()->RecuperarIdDeclaracao(cpf);
        const Declaracao* declaracao = id ? execucao.Fachada()->RecuperarDeclaracao(id) : nullptr;
        return declaracao ? declaracao->GetNome() : QStringLiteral("<sem declaração>");
    }

    QTemporaryDir pasta;
};

class FimDaSessaoTest : public ProgramaReal, public ::testing::WithParamInterface<Caso>
{
  protected:
    void SetUp() override
    {
        ProgramaReal::SetUp();
        for (const char* ferramenta : {"Xvfb", "openbox", "xdotool", "xprop"})
            if (QStandardPaths::findExecutable(QString::fromLatin1(ferramenta)).isEmpty())
                GTEST_SKIP() << ferramenta << " não está instalado";
    }

    // The script's output, then the program's standard error.
    QString Executar(Fim fim) const
    {
        QProcess processo;
        Preparar(processo);
        const QString saida = tela_virtual::Executar(
            processo, QString::fromUtf8(kRoteiro),
            {Programa(), fim == Fim::Sinal ? QStringLiteral("sinal") : QStringLiteral("tela")},
            kEsperasDoRoteiro + 2);
        QFile erros(pasta.filePath(QStringLiteral("programa.err")));
        return saida + QStringLiteral("--- saída de erro do programa:\n") +
               (erros.open(QIODevice::ReadOnly) ? QString::fromUtf8(erros.readAll()) : QString());
    }
};

} // namespace

TEST_P(FimDaSessaoTest, TheProgramEndsAndItsStoreIsWhole)
{
    const Caso caso = GetParam();
    ASSERT_NO_FATAL_FAILURE(Armazenar(caso.origem));
    const QString nome = NomeGravado(CpfDaOrigem(caso.origem));
    const QString declaracao = Dados() + QLatin1Char('/') + CpfDaOrigem(caso.origem);
    const auto antes = ArquivosDaPasta(declaracao);
    // Written after the runs above, which write settings of their own.
    ASSERT_NO_FATAL_FAILURE(GravarIni());

    const QString saida = Executar(caso.fim);
    SCOPED_TRACE(saida.toStdString());
    ASSERT_TRUE(saida.contains(QStringLiteral("DIGITADO")));
    EXPECT_FALSE(QFileInfo::exists(Dados() + QStringLiteral("/.transacao")));
    if (caso.fim == Fim::Sinal) {
        // Ended by itself, not by the signal (143).
        EXPECT_TRUE(saida.contains(QStringLiteral("TERMINOU=0")));
        EXPECT_EQ(NomeGravado(CpfDaOrigem(caso.origem)), nome + QStringLiteral(" JUNIOR"));
    } else {
        // Qt's X11 platform ends the program itself when the display goes away (exit(1) once it
        // sees the connection broken, or the process killed by SIGPIPE writing to it): nothing of
        // the program's runs, what was typed is lost, and what was stored stays whole.
        EXPECT_TRUE(saida.contains(QStringLiteral("TERMINOU=1")) ||
                    saida.contains(QStringLiteral("TERMINOU=141")));
        EXPECT_EQ(ArquivosDaPasta(declaracao), antes);
        EXPECT_EQ(NomeGravado(CpfDaOrigem(caso.origem)), nome);
    }
}

INSTANTIATE_TEST_SUITE_P(Fins, FimDaSessaoTest,
                         ::testing::Values(Caso{Fim::Sinal, Origem::DoPrograma},
                                           Caso{Fim::Sinal, Origem::DeOutroPrograma},
                                           Caso{Fim::TelaPerdida, Origem::DoPrograma},
                                           Caso{Fim::TelaPerdida, Origem::DeOutroPrograma}));

namespace
{

class FimDaSessaoSemTelaTest : public ProgramaReal
{
  protected:
    void SetUp() override
    {
        ProgramaReal::SetUp();
        ASSERT_NO_FATAL_FAILURE(Armazenar(Origem::DoPrograma));
        antes = ArquivosDaPasta(Declaracao());
        ASSERT_NO_FATAL_FAILURE(GravarIni());
    }

    QString Declaracao() const { return Dados() + QLatin1Char('/') + CpfDoPrograma; }

    int JanelasExibidas() const
    {
        QFile log(pasta.filePath(QStringLiteral("VESK.TXT")));
        return log.open(QIODevice::ReadOnly)
                   ? static_cast<int>(log.readAll().count("Janela principal exibida"))
                   : 0;
    }

    // The program started without a display (Qt's offscreen platform), until its window shows.
    void Iniciar(QProcess& programa, bool sighupIgnorado = false) const
    {
        const int exibidas = JanelasExibidas();
        Preparar(programa, sighupIgnorado);
        QProcessEnvironment ambiente = programa.processEnvironment();
        ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        programa.setProcessEnvironment(ambiente);
        programa.start(Programa(), {});
        ASSERT_TRUE(programa.waitForStarted(prazo::kEventoMs));
        ASSERT_TRUE(EsperarQue(
            [&] { return JanelasExibidas() > exibidas || programa.state() != QProcess::Running; }));
        ASSERT_EQ(programa.state(), QProcess::Running) << programa.readAllStandardError().toStdString();
    }

    // Sent `sinal`, the program ends by itself (it was not killed by the signal), the stored
    // declaration whole.
    void EsperarFimPorSi(QProcess& programa, int sinal) const
    {
        ASSERT_EQ(::kill(static_cast<pid_t>(programa.processId()), sinal), 0);
        ASSERT_TRUE(programa.waitForFinished(prazo::kEventoMs));
        EXPECT_EQ(programa.exitStatus(), QProcess::NormalExit)
            << programa.readAllStandardError().toStdString();
        EXPECT_EQ(programa.exitCode(), 0) << programa.readAllStandardError().toStdString();
        EXPECT_EQ(ArquivosDaPasta(Declaracao()), antes);
        EXPECT_FALSE(QFileInfo::exists(Dados() + QStringLiteral("/.transacao")));
    }

    std::map<QString, QByteArray> antes;
};

} // namespace

// Without a display to type in, the program with its window shown: each signal ends it by itself.
TEST_F(FimDaSessaoSemTelaTest, EachSignalEndsTheProgramByItself)
{
    for (const int sinal : {SIGTERM, SIGHUP, SIGINT}) {
        SCOPED_TRACE(::strsignal(sinal));
        QProcess programa;
        ASSERT_NO_FATAL_FAILURE(Iniciar(programa));
        EsperarFimPorSi(programa, sinal);
    }
}

// Started ignoring SIGHUP (nohup: to outlive its terminal), the program keeps ignoring it; SIGTERM
// still ends it by itself.
TEST_F(FimDaSessaoSemTelaTest, ASignalIgnoredAtTheStartStaysIgnored)
{
    QProcess programa;
    ASSERT_NO_FATAL_FAILURE(Iniciar(programa, true));
    QFile estado(QStringLiteral("/proc/%1/status").arg(programa.processId()));
    ASSERT_TRUE(estado.open(QIODevice::ReadOnly));
    const QByteArray linhas = estado.readAll();
    const qsizetype inicio = linhas.indexOf("SigIgn:");
    ASSERT_GE(inicio, 0);
    const quint64 ignorados =
        linhas.mid(inicio + 7, linhas.indexOf('\n', inicio) - inicio - 7).trimmed().toULongLong(nullptr, 16);
    EXPECT_TRUE(ignorados & (quint64(1) << (SIGHUP - 1))) << linhas.toStdString();
    EXPECT_FALSE(ignorados & (quint64(1) << (SIGTERM - 1))) << linhas.toStdString();
    EsperarFimPorSi(programa, SIGTERM);
}
