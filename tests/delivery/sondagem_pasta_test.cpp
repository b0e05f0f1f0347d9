// Work on folders done side by side under one bound: what did not end in time is left behind,
// knows it and changes nothing more, and its folder is remembered as one that did not answer until
// the user chooses it again; an error raised in time reaches the asker.

#include "delivery/lugar_da_gravacao.h"
#include "delivery/sondagem_pasta.h"
#include "model/excecoes.h"
#include "tests/delivery/pastas_sem_resposta.h"
#include "tests/support/espera_pasta.h"
#include "tests/support/prazo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <future>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

namespace
{

class SondagemPastaTest : public ::testing::Test
{
  protected:
    // What the run remembers of the folders asked for here goes with the test.
    void TearDown() override { DefinirConsultaDePasta(nullptr); }

    // Its works and folders are made to stop answering: the program's own bound.
    const espera_pasta::EsperaDoPrograma espera;
    QTemporaryDir pasta;
};

} // namespace

TEST_F(SondagemPastaTest, WorkLeftBehindKnowsItChangesNothingMoreAndItsFolderIsRemembered)
{
    const QString presa = pasta.filePath(QStringLiteral("presa"));
    const QString arquivo = QDir(presa).filePath(QStringLiteral("arquivo"));
    ASSERT_TRUE(QDir().mkpath(presa));
    QFile escrito(arquivo);
    ASSERT_TRUE(escrito.open(QIODevice::WriteOnly));
    escrito.close();

    auto soltar = std::make_shared<std::promise<void>>();
    auto relato = std::make_shared<std::promise<std::pair<bool, bool>>>();
    auto relatado = relato->get_future();
    auto emDia = std::make_shared<std::atomic<bool>>(true);
    const std::vector<bool> feitos = ExecutarLadoALado({
        {presa,
         [soltura = soltar->get_future().share(), relato, arquivo] {
             soltura.wait();
             const bool abandonado = AbandonadoPeloPedinte();
             Mover(arquivo, QString());
             relato->set_value({abandonado, QFileInfo::exists(arquivo)});
         }},
        {pasta.path(), [emDia] { *emDia = AbandonadoPeloPedinte(); }},
    });
    EXPECT_EQ(feitos, std::vector<bool>({false, true}));
    EXPECT_FALSE(*emDia);

    // Its folder answers "no answer" at once, until the user chooses it.
    struct stat info = {};
    EXPECT_EQ(PerguntarPasta(presa, info), RespostaDaPasta::SemResposta);
    EXPECT_EQ(PerguntarPasta(arquivo, info), RespostaDaPasta::SemResposta) << "a file reached through it";
    EXPECT_EQ(PerguntarPastaEscolhida(presa, info), RespostaDaPasta::Encontrada);
    EXPECT_EQ(PerguntarPasta(presa, info), RespostaDaPasta::Encontrada);

    soltar->set_value();
    const auto [abandonado, ficou] = relatado.get();
    EXPECT_TRUE(abandonado);
    EXPECT_TRUE(ficou) << "work left behind removed a file";
}

TEST_F(SondagemPastaTest, AnErrorRaisedInTimeReachesTheAsker)
{
    try {
        ExecutarLadoALado(
            {{pasta.path(), [] {}}, {pasta.path(), [] { throw EVeskBase(QStringLiteral("falhou")); }}});
        ADD_FAILURE() << "the error did not reach the asker";
    } catch (const EVeskBase& e) {
        EXPECT_EQ(e.Mensagem(), QStringLiteral("falhou"));
    }
}

// Many works held at once (a share gone, holding each folder's listing) are left behind together,
// one bound from their start: one wait in all, not one each.
TEST_F(SondagemPastaTest, ManyWorksHeldAtOnceCostOneWaitInAll)
{
    constexpr int kTrabalhos = 12;
    std::promise<void> soltar;
    const std::shared_future<void> soltura = soltar.get_future().share();
    std::vector<TrabalhoDePasta> trabalhos;
    for (int i = 0; i < kTrabalhos; ++i)
        trabalhos.push_back(
            {pasta.filePath(QStringLiteral("presa-%1").arg(i)), [soltura] { soltura.wait(); }});
    auto esperas = std::make_shared<std::atomic<int>>(0);
    DefinirVigiaEsperaPasta([esperas](const QString&) { ++*esperas; });
    const auto inicio = std::chrono::steady_clock::now();
    const std::vector<bool> feitos = ExecutarLadoALado(trabalhos);
    const auto decorrido = std::chrono::steady_clock::now() - inicio;
    soltar.set_value();
    DefinirVigiaEsperaPasta(nullptr);

    EXPECT_EQ(feitos, std::vector<bool>(kTrabalhos, false));
    // Only the first wait had time left; the others found the bound already run out.
    EXPECT_EQ(*esperas, 1);
    EXPECT_LT(decorrido, sem_resposta::kMuitasEsperas);
}

namespace
{

// Folders whose question holds, as on a share gone, until the share comes back; asked on the
// helpers, which then hand their answers over.
class PastasQueVoltam
{
  public:
    explicit PastasQueVoltam(const QStringList& nomes) : estado_(std::make_shared<Estado>())
    {
        estado_->nomes = nomes;
        DefinirConsultaDePasta([estado = estado_](const char* caminho, struct stat* info) {
            const QString pasta = QFile::decodeName(caminho);
            {
                std::unique_lock<std::mutex> trava(estado->trava);
                ++estado->perguntas[pasta];
                if (estado->nomes.contains(QFileInfo(pasta).fileName()))
                    estado->mudou.wait(trava, [&estado] { return estado->voltou; });
            }
            return ::stat(caminho, info);
        });
    }
    ~PastasQueVoltam() { Voltar(); }
    PastasQueVoltam(const PastasQueVoltam&) = delete;
    PastasQueVoltam& operator=(const PastasQueVoltam&) = delete;

    // They answer from now on; true once every helper that asked has handed its answer over (each
    // keeps its copy of the question, and of what it holds, until then), waited for up to the tests'
    // deadline. The copy the program keeps to ask with stays.
    bool Voltar()
    {
        {
            const std::lock_guard<std::mutex> trava(estado_->trava);
            estado_->voltou = true;
        }
        estado_->mudou.notify_all();
        const auto limite = std::chrono::steady_clock::now() + prazo::kEvento;
        while (estado_.use_count() > 2 && std::chrono::steady_clock::now() < limite)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return estado_.use_count() <= 2;
    }
    int Perguntas(const QString& pasta) const
    {
        const std::lock_guard<std::mutex> trava(estado_->trava);
        const auto achada = estado_->perguntas.find(pasta);
        return achada == estado_->perguntas.end() ? 0 : achada->second;
    }

  private:
    struct Estado {
        std::mutex trava;
        std::condition_variable mudou;
        QStringList nomes;
        std::map<QString, int> perguntas;
        bool voltou = false;
    };
    std::shared_ptr<Estado> estado_;
};

// How a folder went without an answer: asked alone; or asked for side by side with another, the
// other waited for, and it never asked.
struct SemRespostaLembrada {
    const char* nome;
    bool aoLado;
};

void PrintTo(const SemRespostaLembrada& caso, std::ostream* saida)
{
    *saida << caso.nome;
}

class PastaSemRespostaLembradaTest : public SondagemPastaTest,
                                     public ::testing::WithParamInterface<SemRespostaLembrada>
{
};

} // namespace

// A folder that did not answer is remembered for the run, also once it answers: asked again by
// anything but the user's choice, it (or a folder reached through it) is told as not answering at
// once, without a question; the user's choice asks it again.
TEST_P(PastaSemRespostaLembradaTest, ItStaysRememberedOnceItAnswersUntilTheUserChoosesIt)
{
    const QString presa = pasta.filePath(QStringLiteral("presa"));
    const QString dentro = QDir(presa).filePath(QStringLiteral("dentro"));
    const QString vizinha = pasta.filePath(QStringLiteral("vizinha"));
    ASSERT_TRUE(QDir().mkpath(dentro));
    ASSERT_TRUE(QDir().mkpath(vizinha));
    PastasQueVoltam semResposta({QStringLiteral("presa"), QStringLiteral("vizinha")});
    struct stat info = {};
    if (GetParam().aoLado) {
        const SondagemDePastas sondagem({vizinha, presa});
        EXPECT_EQ(PerguntarPasta(vizinha, info), RespostaDaPasta::SemResposta);
    } else {
        EXPECT_EQ(PerguntarPasta(presa, info), RespostaDaPasta::SemResposta);
    }
    ASSERT_TRUE(semResposta.Voltar()) << "a helper still holds its question";

    EXPECT_EQ(PerguntarPasta(presa, info), RespostaDaPasta::SemResposta);
    EXPECT_EQ(PerguntarPasta(dentro, info), RespostaDaPasta::SemResposta) << "a folder reached through it";
    {
        const SondagemDePastas sondagem({presa, dentro});
        EXPECT_FALSE(SondarPasta(presa, info));
    }
    EXPECT_EQ(semResposta.Perguntas(presa), 1);
    EXPECT_EQ(semResposta.Perguntas(dentro), 0);

    EXPECT_EQ(PerguntarPastaEscolhida(presa, info), RespostaDaPasta::Encontrada);
    EXPECT_EQ(semResposta.Perguntas(presa), 2);
    EXPECT_EQ(PerguntarPasta(dentro, info), RespostaDaPasta::Encontrada);
}

INSTANTIATE_TEST_SUITE_P(Modos, PastaSemRespostaLembradaTest,
                         ::testing::Values(SemRespostaLembrada{"perguntada_so", false},
                                           SemRespostaLembrada{"ao_lado_de_outra_esperada", true}),
                         [](const auto& info) { return std::string(info.param.nome); });

// In the tests of folders that answer, a folder's question that takes longer than the program's bound,
// as on a machine busy with other work, is still an answer: only a stopped folder reaches their bound.
// A question and a work each, both ended after the program's bound and told in time.
TEST(EsperaDosTestesTest, AFolderThatAnswersLateIsNeverToldAsStoppedInTheTests)
{
    const QTemporaryDir pasta;
    const auto tarde = kEsperaSondagem + std::chrono::milliseconds(500);
    DefinirConsultaDePasta([tarde](const char* caminho, struct stat* info) {
        std::this_thread::sleep_for(tarde);
        return ::stat(caminho, info);
    });
    struct stat info = {};
    EXPECT_EQ(PerguntarPasta(pasta.path(), info), RespostaDaPasta::Encontrada);
    DefinirConsultaDePasta(nullptr);
    EXPECT_EQ(ExecutarLadoALado({{pasta.path(), [tarde] { std::this_thread::sleep_for(tarde); }}}),
              std::vector<bool>{true});
}

// The program's own bound for a folder's answer, as it starts, is two seconds: a folder that answers
// at all answers well within it. Under it, a folder held at a gate that the test opens a tenth of a
// second after the folder was asked is found, not told as stopped.
TEST(EsperaDoProgramaTest, IsTwoSecondsAndAFolderAnsweringInATenthOfASecondIsFoundUnderIt)
{
    using Relogio = std::chrono::steady_clock;
    EXPECT_EQ(espera_pasta::kEsperaDoProgramaNaPartida, std::chrono::seconds(2));
    const espera_pasta::EsperaDoPrograma espera;
    const QTemporaryDir pasta;
    auto perguntada = std::make_shared<std::promise<void>>();
    auto avisada = std::make_shared<std::atomic<bool>>(false);
    auto portao = std::make_shared<std::promise<void>>();
    DefinirConsultaDePasta(
        [perguntada, avisada, aberto = portao->get_future().share()](const char* caminho, struct stat* info) {
            if (!avisada->exchange(true))
                perguntada->set_value();
            aberto.wait();
            return ::stat(caminho, info);
        });
    Relogio::time_point aberta;
    const Relogio::time_point inicio = Relogio::now();
    std::jthread pastaLenta([&aberta, portao, asked = perguntada->get_future()] {
        asked.wait();
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        aberta = Relogio::now();
        portao->set_value();
    });
    struct stat info = {};
    const RespostaDaPasta resposta = PerguntarPasta(pasta.path(), info);
    const Relogio::time_point fim = Relogio::now();
    pastaLenta.join();
    DefinirConsultaDePasta(nullptr);
    const auto ms = [inicio](Relogio::time_point quando) {
        return std::chrono::duration_cast<std::chrono::milliseconds>(quando - inicio).count();
    };
    if (resposta != RespostaDaPasta::Encontrada && aberta - inicio > std::chrono::seconds(1))
        GTEST_SKIP() << "the machine held the test: the gate opened only " << ms(aberta)
                     << " ms after the question";
    EXPECT_TRUE(resposta == RespostaDaPasta::Encontrada)
        << "told as " << (resposta == RespostaDaPasta::SemResposta ? "not answering" : "not there")
        << "; the gate opened " << ms(aberta) << " ms after the question, the wait ended at " << ms(fim)
        << " ms";
}
