// The handler of the signals that end the program runs inside whatever the signalled thread was
// doing, which may hold a lock (the settings' reading, the allocator's): it writes the signal into
// its pipe and does nothing else. One that did more (a log line reads the settings under their lock
// and allocates) would wait for good on a lock its own thread holds, and the program would hang. A
// thread busy in the settings and the log, signalled every few microseconds, must end. The scenario
// runs in a process of its own, which must end before the tests' deadline: a hang fails the test
// there instead of holding the suite.

#include "ui/aplicacao/sinais_encerramento.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <csignal>
#include <iterator>
#include <pthread.h>
#include <thread>

#include "model/classe_str.h"
#include "model/ini.h"
#include "tests/support/prazo.h"
#include "tests/ui/apoio/aplicacao_teste.h"
#include "tests/ui/apoio/espera_teste.h"
#include "tests/ui/apoio/programa_filho_teste.h"

namespace
{

// Set in the process that runs the scenario.
const char* const kNoProcessoProprio = "VESK_TESTE_SINAIS_CENARIO";

// Each line reads the settings (under their lock) and is written to the log, allocating throughout.
constexpr int kLinhasDoLog = 3000;

class SinaisEncerramentoTest : public TesteComAplicacao
{
  protected:
    // The settings of a folder of the test's own, the log on.
    void SetUp() override
    {
        ASSERT_TRUE(pasta.isValid());
        ASSERT_NO_FATAL_FAILURE(GravarIni("EfetuarLog=1"));
        TIni::DefinirPastaInicial(pasta.path());
    }
    void TearDown() override { TIni::DefinirPastaInicial(QString()); }

    // A thread writes the log's lines while this one signals it, a signal every few microseconds,
    // until it is done. The signals reach the program's handlers.
    void EscreverNoLogSobSinais()
    {
        for (const int sinal : TSinaisEncerramento::kSinais)
            ::signal(sinal, SIG_DFL);
        TSinaisEncerramento sinais([](int) {});
        std::atomic<bool> escrito = false;
        std::thread escritor([&escrito] {
            for (int linha = 0; linha < kLinhasDoLog; ++linha)
                TClasseStr::GravarLog(QStringLiteral("Linha %1 do log sob sinais").arg(linha));
            escrito = true;
        });
        long enviados = 0;
        while (!escrito) {
            ::pthread_kill(
                escritor.native_handle(),
                TSinaisEncerramento::kSinais[enviados++ % std::size(TSinaisEncerramento::kSinais)]);
            const auto proximo = std::chrono::steady_clock::now() + std::chrono::microseconds(5);
            while (std::chrono::steady_clock::now() < proximo)
                std::this_thread::yield();
        }
        escritor.join();
        // Every write the signals interrupted went on whole.
        QFile log(pasta.filePath(QStringLiteral("VESK.TXT")));
        ASSERT_TRUE(log.open(QIODevice::ReadOnly));
        EXPECT_EQ(log.readAll().count(" do log sob sinais\r\n"), kLinhasDoLog);
        // The signals reached the program's handler: their pipe is read (each noted, the log off).
        GravarIni("EfetuarLog=0");
        EXPECT_TRUE(EsperarQue([&] { return sinais.Recebidos() > 0; })) << enviados << " sinais enviados";
    }

    void GravarIni(const QByteArray& preferencia) const
    {
        QFile ini(pasta.filePath(QStringLiteral("VESK2006.INI")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[Preferencias]\r\n" + preferencia + "\r\n");
    }

    QTemporaryDir pasta;
};

} // namespace

TEST_F(SinaisEncerramentoTest, AThreadInTheSettingsAndTheLogSignalledOftenEnds)
{
    if (qEnvironmentVariableIsSet(kNoProcessoProprio)) {
        EscreverNoLogSobSinais();
        return;
    }
    QProcess cenario;
    // The one test, whatever share of the tests this process runs.
    QProcessEnvironment ambiente = programa_filho::Ambiente();
    ambiente.insert(QString::fromLatin1(kNoProcessoProprio), QStringLiteral("1"));
    cenario.setProcessEnvironment(ambiente);
    cenario.setProcessChannelMode(QProcess::MergedChannels);
    cenario.start(
        QCoreApplication::applicationFilePath(),
        {QStringLiteral(
            "--gtest_filter=SinaisEncerramentoTest.AThreadInTheSettingsAndTheLogSignalledOftenEnds")});
    ASSERT_TRUE(cenario.waitForStarted(prazo::kEventoMs));
    // Its start, the lines and its end: far beyond what they take, also on a busy machine.
    const bool terminou = cenario.waitForFinished(2 * prazo::kEventoMs);
    if (!terminou) {
        cenario.kill();
        cenario.waitForFinished(prazo::kEventoMs);
    }
    const QByteArray saida = cenario.readAll();
    ASSERT_TRUE(terminou) << "the signalled thread never ended: a handler waits for good\n"
                          << saida.toStdString();
    EXPECT_EQ(cenario.exitStatus(), QProcess::NormalExit) << saida.toStdString();
    EXPECT_EQ(cenario.exitCode(), 0) << saida.toStdString();
    EXPECT_TRUE(saida.contains("[  PASSED  ] 1 test.")) << saida.toStdString();
}
