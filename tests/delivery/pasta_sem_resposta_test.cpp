// No folder that does not answer (a share gone, a stuck drive: asking the system for it, or listing
// it, blocks) holds the program for more than bounded waits. The start finishes what recordings cut
// short left in every folder the stored marks name before its window shows: it goes on without a
// folder that does not answer, however many of them and on whatever step they hold, and such a folder
// is finished when it is next used. The folders the marks name are asked for side by side, and those
// that did not answer are remembered for the run; a folder the user picks is asked again, and told
// when it does not answer.

#include "delivery/gerador_txt.h"
#include "delivery/lugar_da_gravacao.h"
#include "delivery/sondagem_pasta.h"
#include "delivery/transmissor_txt.h"
#include "delivery/unidades.h"
#include "model/declaracao.h"
#include "model/excecoes.h"
#include "persistence/arquivos.h"
#include "tests/delivery/entregue_fixture.h"
#include "tests/delivery/montagem_parada.h"
#include "tests/delivery/pastas_sem_resposta.h"
#include "tests/persistence/armazem_fixture.h"
#include "tests/support/prazo.h"

#include <QFile>
#include <chrono>
#include <functional>
#include <future>
#include <gtest/gtest.h>

using namespace preenchida;
using sem_resposta::kMuitasEsperas;
using sem_resposta::PastasQueNaoRespondem;

namespace
{

const QString ArquivoDecSemResposta = QStringLiteral("12345678909-VESK-2006-2005-ORIGI.DEC");
const QString OutroCpf = QStringLiteral("22233344405");

using Relogio = std::chrono::steady_clock;

class PastaSemRespostaTest : public DeclaracaoEntregueTest
{
  protected:
    void SetUp() override
    {
        DeclaracaoEntregueTest::SetUp();
        Criar(true);
    }

    QString GravarEm(const QString& destino, const QString& cpf = Cpf)
    {
        return GeradorTXT().GravarDeclaracao(fachada->RecuperarIdDeclaracao(cpf), destino);
    }
    void Quotas(int numero)
    {
        auto id = fachada->RecuperarIdDeclaracao(Cpf);
        fachada->RecuperarDeclaracao(id)->SetNumeroQuotas(numero);
        fachada->SalvarDeclaracao(*id);
    }
    void OutraDeclaracao()
    {
        auto outra = NovoId(OutroCpf);
        ASSERT_NE(fachada->RecuperarDeclaracao(outra), nullptr);
        Preencher(*outra, true);
    }
    // A recording into `destino` whose change of the store stood and whose new file could not take
    // its place: it waits beside the earlier one for the folder's next use.
    void GravarSemPorNoLugar(const QString& destino)
    {
        DefinirVigiaAlteracao([destino](const QString& caminho, bool ocupaEspaco) -> QString {
            return !ocupaEspaco && caminho.startsWith(destino) && caminho.endsWith(QStringLiteral(".nova"))
                       ? QStringLiteral("Erro de entrada e saída")
                       : QString();
        });
        EXPECT_THROW(GravarEm(destino), EVeskBase);
        DefinirVigiaAlteracao(nullptr);
        EXPECT_TRUE(QFileInfo::exists(QDir(destino).filePath(ArquivoDecSemResposta + ".nova")));
    }
    // The store's marks of this declaration name the file in each of `pastas`, as recordings there
    // leave them (the folders need not be there).
    void Marcar(const QStringList& pastas)
    {
        IdDeclaracao& id =
            fachada->RecuperarDeclaracao(fachada->RecuperarIdDeclaracao(Cpf))->GetIdDeclaracao();
        for (const QString& destino : pastas)
            id.RegistrarGravacao(
                {QDir(destino).filePath(ArquivoDecSemResposta), QString(64, u'a'), QString()});
        fachada->SalvarDeclaracao(id);
    }
    static QByteArray Ler(const QString& caminho)
    {
        QFile arquivo(caminho);
        return arquivo.open(QIODevice::ReadOnly) ? arquivo.readAll() : QByteArray("<ausente>");
    }
    // Two folders, each with a recording of this declaration waiting to take its place (two
    // declarations recorded into the first: two marks name it).
    void DuasPastasComGravacoesInterrompidas()
    {
        ASSERT_NO_FATAL_FAILURE(OutraDeclaracao());
        compartilhada = Subpasta(QStringLiteral("compartilhada"));
        disco = Subpasta(QStringLiteral("disco"));
        GravarEm(compartilhada, OutroCpf);
        GravarEm(compartilhada);
        GravarEm(disco);
        Quotas(2);
        GravarSemPorNoLugar(compartilhada);
        GravarSemPorNoLugar(disco);
        novaNoDisco = Ler(QDir(disco).filePath(ArquivoDecSemResposta + ".nova"));
        novaNaCompartilhada = Ler(QDir(compartilhada).filePath(ArquivoDecSemResposta + ".nova"));
        Reiniciar();
    }
    // The other folder's recording took its place, the first folder's waits as it was.
    void ConferirSoODiscoConcluido(const std::map<QString, QByteArray>& compartilhadaAntes)
    {
        EXPECT_EQ(Ler(QDir(disco).filePath(ArquivoDecSemResposta)), novaNoDisco);
        EXPECT_FALSE(QFileInfo::exists(QDir(disco).filePath(ArquivoDecSemResposta + ".nova")));
        EXPECT_EQ(ArquivosDaPasta(compartilhada), compartilhadaAntes);
    }
    // Once it answers, the folder's next use finishes it.
    void ConferirCompartilhadaConcluidaAoSerUsada()
    {
        EXPECT_TRUE(ConcluirGravacoesInterrompidas(compartilhada).empty());
        EXPECT_EQ(Ler(QDir(compartilhada).filePath(ArquivoDecSemResposta)), novaNaCompartilhada);
        EXPECT_FALSE(QFileInfo::exists(QDir(compartilhada).filePath(ArquivoDecSemResposta + ".nova")));
    }

    QString compartilhada;
    QString disco;
    QByteArray novaNoDisco;
    QByteArray novaNaCompartilhada;
};

} // namespace

TEST_F(PastaSemRespostaTest, AFolderThatDoesNotAnswerLeavesTheStartToFinishTheOthers)
{
    ASSERT_NO_FATAL_FAILURE(DuasPastasComGravacoesInterrompidas());
    const auto compartilhadaAntes = ArquivosDaPasta(compartilhada);

    PastasQueNaoRespondem semResposta({QStringLiteral("compartilhada")});
    EXPECT_TRUE(ConcluirGravacoesInterrompidas().empty());
    // The start returned while its question for that folder still waits, and the other folder's
    // recording took its place.
    EXPECT_TRUE(semResposta.EsperarPresos());
    EXPECT_FALSE(semResposta.PerguntadaAqui()) << "the start asked for the folder on its own thread";
    // Asked once, whatever the marks that name it: each question would cost the start a wait.
    EXPECT_EQ(semResposta.Perguntas(QStringLiteral("compartilhada")), 1);
    ConferirSoODiscoConcluido(compartilhadaAntes);

    semResposta.Soltar();
    ConferirCompartilhadaConcluidaAoSerUsada();
}

// A folder whose attributes still answer from a cache while its listing holds: the start's finishing
// of each folder is bounded as a whole, its listing included.
TEST_F(PastaSemRespostaTest, AFolderWhoseListingHoldsLeavesTheStartToFinishTheOthers)
{
    ASSERT_NO_FATAL_FAILURE(DuasPastasComGravacoesInterrompidas());
    const auto compartilhadaAntes = ArquivosDaPasta(compartilhada);

    PastasQueNaoRespondem semListagem({}, {QStringLiteral("compartilhada")});
    const auto inicio = Relogio::now();
    EXPECT_TRUE(ConcluirGravacoesInterrompidas().empty());
    EXPECT_LT(Relogio::now() - inicio, kMuitasEsperas);
    EXPECT_FALSE(semListagem.ListadaAqui()) << "the start listed the folder on its own thread";
    EXPECT_TRUE(semListagem.EsperarPresos());
    EXPECT_LE(semListagem.Esperas(), 1);
    ConferirSoODiscoConcluido(compartilhadaAntes);

    semListagem.Soltar();
    ConferirCompartilhadaConcluidaAoSerUsada();
}

namespace
{

// Many folders the marks name on one mount that does not answer (more than the questions the start
// once asked side by side), with or without a start before the screen that finishes a folder that
// answers.
struct MuitasSemResposta {
    const char* nome;
    bool partida;
};

class MuitasPastasSemRespostaTest : public PastaSemRespostaTest,
                                    public ::testing::WithParamInterface<MuitasSemResposta>
{
};

} // namespace

// One wait in all, each folder asked once in the run at the most: the start asks them side by side
// under one bound from their asking, and a folder that did not answer is remembered for the run (the
// program's file dialog, say, asks it again at no cost); a screen judges a declaration's marks by
// the folder it uses and asks none of the folders they name.
TEST_P(MuitasPastasSemRespostaTest, CostOneWaitInAllAndAreAskedOnceInTheRun)
{
    constexpr int kPastas = 70;
    QStringList mortas;
    QStringList nomes;
    for (int i = 0; i < kPastas; ++i) {
        nomes << QStringLiteral("morta-%1").arg(i, 2, 10, QLatin1Char('0'));
        mortas << pasta.filePath(QStringLiteral("rede/") + nomes.back());
    }
    Marcar(mortas);
    // The folder the screen uses: another declaration recorded there, and beside it a recording of
    // this declaration no mark holds, whose judging asks for every folder its marks name.
    ASSERT_NO_FATAL_FAILURE(OutraDeclaracao());
    const QString viva = Subpasta(QStringLiteral("viva"));
    GravarEm(viva, OutroCpf);
    PastaDadosTest::Gravar(QDir(viva).filePath(ArquivoDecSemResposta + ".nova"), "de outra instalação");
    Reiniciar();

    PastasQueNaoRespondem semResposta(nomes);
    const auto inicio = Relogio::now();
    if (GetParam().partida) {
        EXPECT_TRUE(ConcluirGravacoesInterrompidas().empty());
    }
    const auto naoConcluidas = ConcluirGravacoesInterrompidas(viva);
    TransmissorTXT transmissor;
    EXPECT_EQ(transmissor.ListarUnidade(viva).size(), 1u);
    EXPECT_LT(Relogio::now() - inicio, kMuitasEsperas);

    ASSERT_EQ(naoConcluidas.size(), 1u);
    EXPECT_TRUE(naoConcluidas.front().alheia);
    EXPECT_EQ(QFileInfo(naoConcluidas.front().arquivo).fileName(), ArquivoDecSemResposta);
    EXPECT_LE(semResposta.Esperas(), GetParam().partida ? 1 : 0);
    EXPECT_FALSE(semResposta.PerguntadaAqui());
    if (!GetParam().partida) {
        for (const QString& nome : nomes) {
            EXPECT_EQ(semResposta.Perguntas(nome), 0) << nome.toStdString();
        }
        return;
    }
    EXPECT_TRUE(semResposta.EsperarPresos(kPastas));
    // Asked again after the start's questions ended: answered from what the run remembers.
    const auto depois = Relogio::now();
    for (const QString& morta : mortas) {
        struct stat info = {};
        EXPECT_FALSE(SondarPasta(morta, info)) << morta.toStdString();
    }
    EXPECT_LT(Relogio::now() - depois, kMuitasEsperas);
    EXPECT_LE(semResposta.Esperas(), 1);
    for (const QString& nome : nomes) {
        EXPECT_EQ(semResposta.Perguntas(nome), 1) << nome.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Momentos, MuitasPastasSemRespostaTest,
                         ::testing::Values(MuitasSemResposta{"na_tela", false},
                                           MuitasSemResposta{"na_partida_e_depois_na_tela", true}),
                         [](const auto& info) { return std::string(info.param.nome); });

namespace
{

struct Escolhida {
    const char* nome;
    bool semResposta; // its question holds; else its listing
};

class PastaEscolhidaSemRespostaTest : public PastaSemRespostaTest,
                                      public ::testing::WithParamInterface<Escolhida>
{
};

} // namespace

// The folder a screen uses (the user's choice) is told within the bound when it does not answer,
// each time it is chosen, and answers again once it does.
TEST_P(PastaEscolhidaSemRespostaTest, IsToldWithinTheBoundEachTimeItIsChosen)
{
    ASSERT_NO_FATAL_FAILURE(DuasPastasComGravacoesInterrompidas());
    const auto antes = ArquivosDaPasta(compartilhada);
    const QStringList nome{QStringLiteral("compartilhada")};
    PastasQueNaoRespondem bloqueio(GetParam().semResposta ? nome : QStringList(),
                                   GetParam().semResposta ? QStringList() : nome);
    for (int vez = 1; vez <= 2; ++vez) {
        const auto inicio = Relogio::now();
        try {
            ConcluirGravacoesInterrompidas(compartilhada);
            ADD_FAILURE() << "chosen " << vez << " times: not told";
        } catch (const EPastaSemResposta& e) {
            EXPECT_EQ(e.Mensagem(), TextoPastaSemResposta(compartilhada));
        }
        EXPECT_LT(Relogio::now() - inicio, kMuitasEsperas);
        // Asked again at each choice: one wait each, at most.
        EXPECT_LE(bloqueio.Esperas(), vez);
    }
    EXPECT_FALSE(bloqueio.PerguntadaAqui());
    EXPECT_FALSE(bloqueio.ListadaAqui());
    EXPECT_EQ(ArquivosDaPasta(compartilhada), antes);

    bloqueio.Soltar();
    ConferirCompartilhadaConcluidaAoSerUsada();
}

INSTANTIATE_TEST_SUITE_P(Passos, PastaEscolhidaSemRespostaTest,
                         ::testing::Values(Escolhida{"sua_pergunta", true}, Escolhida{"sua_listagem", false}),
                         [](const auto& info) { return std::string(info.param.nome); });

namespace
{

// `acao` run on a thread of the test's (in its mount namespace); false when it was still held at the
// tests' deadline: the stopped mounts then let it go.
bool SemPrender(montagem_parada::Montagens& montagens, const std::function<void()>& acao)
{
    auto feita = std::async(std::launch::async, acao);
    if (feita.wait_for(prazo::kEvento) == std::future_status::ready)
        return true;
    montagens.Soltar();
    feita.wait();
    return false;
}

} // namespace

// The same, with real mounts that do not answer: a FUSE file system whose program never answers,
// holding a folder a mark names and a drive under /media, beside a drive there that answers.
TEST_F(PastaSemRespostaTest, AStoppedMountHoldsNeitherTheStartNorTheUnitListNorAPick)
{
    disco = Subpasta(QStringLiteral("disco"));
    GravarEm(disco);
    Quotas(2);
    GravarSemPorNoLugar(disco);
    novaNoDisco = Ler(QDir(disco).filePath(ArquivoDecSemResposta + ".nova"));
    const QString rede = Subpasta(QStringLiteral("rede"));
    const QString naRede = QDir(rede).filePath(QStringLiteral("declaracoes"));
    Marcar({naRede});
    Reiniciar();

    montagem_parada::Montagens montagens;
    const QString midia = QStringLiteral("/media/vesk-teste");
    // The drive that answers names as its source a path on the stopped mount (as a FUSE file
    // system may): the unit list, looking for its label, must not ask that path.
    QString porQueNao = montagens.PorQueNao();
    for (const auto& montar : std::vector<std::function<QString()>>{
             [&] { return montagens.Tmpfs(QStringLiteral("/media")); },
             [&] {
                 return QDir().mkpath(midia + QStringLiteral("/PEN")) &&
                                QDir().mkpath(midia + QStringLiteral("/PARADA"))
                            ? montagens.Tmpfs(midia + QStringLiteral("/PEN"),
                                              QDir(rede).filePath(QStringLiteral("fonte")))
                            : QStringLiteral("as pastas de /media não se fazem");
             },
             [&] { return montagens.Parada(midia + QStringLiteral("/PARADA")); },
             [&] { return montagens.Parada(rede); }})
        if (porQueNao.isEmpty())
            porQueNao = montar();
    if (!porQueNao.isEmpty())
        GTEST_SKIP() << "this machine cannot make a FUSE mount that does not answer: "
                     << porQueNao.toStdString();

    std::size_t naoConcluidas = 1;
    EXPECT_TRUE(SemPrender(montagens, [&] { naoConcluidas = ConcluirGravacoesInterrompidas().size(); }))
        << "the start";
    EXPECT_EQ(naoConcluidas, 0u);
    EXPECT_EQ(Ler(QDir(disco).filePath(ArquivoDecSemResposta)), novaNoDisco);

    std::vector<UnidadeGravacao> unidades;
    EXPECT_TRUE(SemPrender(montagens, [&] { unidades = Unidades::Removiveis(); })) << "the unit list";
    ASSERT_EQ(unidades.size(), 1u);
    EXPECT_EQ(unidades.front().pasta, midia + QStringLiteral("/PEN/"));

    QString dito;
    EXPECT_TRUE(SemPrender(montagens, [&] {
        try {
            ConcluirGravacoesInterrompidas(naRede);
        } catch (const EPastaSemResposta& e) {
            dito = e.Mensagem();
        }
    })) << "the folder picked";
    EXPECT_EQ(dito, TextoPastaSemResposta(naRede));

    montagens.Soltar();
    // What the run remembers of these mounts goes with them.
    DefinirConsultaDePasta(nullptr);
}
