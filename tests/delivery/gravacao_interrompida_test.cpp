// A recording cut short, its folder reached next through another path: a link and its target, the
// drive mounted again at another place, one folder shared by two installations (two start folders,
// each with its own store). Killed at every step, a recording whose change of the store stood is
// finished whatever path reaches its folder; what a store holds no mark of is never taken away by
// that store's start or listing, and the file beside it is not offered without a word. Also the
// copy of the earlier file, whose digest the mark holds too: a recording of unchanged data killed
// before its change stood never puts its copy over the earlier .BAK.

#include "delivery/gerador_txt.h"
#include "delivery/lugar_da_gravacao.h"
#include "delivery/transmissor_txt.h"
#include "delivery/volume_da_pasta.h"
#include "model/declaracao.h"
#include "model/excecoes.h"
#include "tests/delivery/entregue_fixture.h"
#include "tests/delivery/listagem_transmissao.h"
#include "tests/support/vigia_gravacao.h"

#include <QFile>
#include <QRegularExpression>
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

using namespace preenchida;
using listagem_transmissao::Listagem;
using listagem_transmissao::Listar;

namespace
{

using Arquivos = std::map<QString, QByteArray>;

const QString ArquivoDecInterrompido = QStringLiteral("12345678909-VESK-2006-2005-ORIGI.DEC");
const QString ArquivoBakInterrompido = QStringLiteral("12345678909-VESK-2006-2005-ORIGI.BAK");

// The declaration files, their .BAK and what waits beside them: the temporaries of a killed write
// and the test file of a killed run are left out (any run removes them; they are nothing yet).
Arquivos DaGravacao(Arquivos arquivos)
{
    static const QRegularExpression gravacao(QStringLiteral("^[^/]+\\.(DEC|BAK)(\\.nova)?$"));
    std::erase_if(arquivos, [](const auto& arquivo) { return !gravacao.match(arquivo.first).hasMatch(); });
    return arquivos;
}

// Exactly those files in the folder, the folder itself kept (it may be mounted elsewhere too).
void ReporConteudo(const QString& pasta, const Arquivos& arquivos)
{
    QDir dir(pasta);
    for (const QFileInfo& entrada :
         dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        ASSERT_TRUE(entrada.isDir() && !entrada.isSymLink() ? QDir(entrada.filePath()).removeRecursively()
                                                            : dir.remove(entrada.fileName()))
            << entrada.filePath().toStdString();
    for (const auto& [relativo, bytes] : arquivos)
        ASSERT_TRUE(GravarArquivoSeguro(dir.filePath(relativo), bytes)) << relativo.toStdString();
}

class GravacaoInterrompidaTest : public DeclaracaoEntregueTest
{
  protected:
    void SetUp() override
    {
        DeclaracaoEntregueTest::SetUp();
        disco = Subpasta(QStringLiteral("disco"));
        Criar(true);
    }

    // Two recordings through `anterior` (the file and its .BAK), the declaration changed since
    // unless `mesmaDeclaracao`; the store and the folder then, and after a recording through
    // `nova`, with the changes of files it makes; then back to before it.
    void Preparar(const QString& anterior, const QString& nova, bool mesmaDeclaracao = false)
    {
        GravarEm(anterior);
        Quotas(2);
        GravarEm(anterior);
        if (!mesmaDeclaracao)
            Quotas(3);
        Reiniciar();
        antesDados = ArquivosDaPasta(DadosAtuais());
        antesPasta = ArquivosDaPasta(disco);
        {
            VigiaGravacao contagem;
            GravarEm(nova);
            total = contagem.Total();
            caminhos = contagem.Caminhos();
        }
        Reiniciar();
        depoisDados = ArquivosDaPasta(DadosAtuais());
        depoisPasta = ArquivosDaPasta(disco);
        ASSERT_NE(depoisDados, antesDados);
        ASSERT_EQ(depoisPasta.at(ArquivoBakInterrompido), antesPasta.at(ArquivoDecInterrompido));
        Voltar();
    }

    virtual QString DadosAtuais() const { return Dados(); }

    void GravarEm(const QString& pasta)
    {
        GeradorTXT().GravarDeclaracao(fachada->RecuperarIdDeclaracao(Cpf), pasta);
    }
    void Quotas(int numero)
    {
        auto id = fachada->RecuperarIdDeclaracao(Cpf);
        fachada->RecuperarDeclaracao(id)->SetNumeroQuotas(numero);
        fachada->SalvarDeclaracao(*id);
    }
    // The store and the folder as before the recording, in a new run.
    void Voltar()
    {
        fachada.reset();
        FabricaVesk::LiberarFachada();
        ReporPasta(DadosAtuais(), antesDados);
        ReporConteudo(disco, antesPasta);
        fachada = FabricaVesk::ObterFachada();
    }
    // A run started afresh whose recording through `pasta` is killed at change `n`.
    bool GravarMortoNoPasso(int n, const QString& pasta)
    {
        fachada.reset();
        FabricaVesk::LiberarFachada();
        return ExecutarInterrompido(n, [this, pasta] {
            fachada = FabricaVesk::ObterFachada();
            GravarEm(pasta);
        });
    }
    // Whether the store took the recording (it holds the one not interrupted, or the one before).
    bool Ficou(const std::string& passo) const
    {
        const Arquivos dados = ArquivosDaPasta(DadosAtuais());
        if (dados == depoisDados)
            return true;
        EXPECT_EQ(dados, antesDados) << passo;
        return false;
    }
    // The folder holds the new pair when the store took the recording; otherwise the earlier pair,
    // with what the killed recording left waiting (`deixados`) as it was.
    void ConferirPasta(bool ficou, const Arquivos& deixados, const std::string& passo) const
    {
        const Arquivos pasta = ArquivosDaPasta(disco);
        if (ficou) {
            EXPECT_EQ(pasta, depoisPasta) << passo;
            return;
        }
        EXPECT_EQ(SemDeixados(pasta), antesPasta) << passo;
        EXPECT_EQ(SoDeixados(pasta), SoDeixados(deixados)) << passo;
    }
    // The listing of `pasta` offers the file the store marks as recorded, and says nothing.
    void ConferirListagem(const QString& pasta, bool ficou, const std::string& passo)
    {
        const Listagem listagem = Listar(pasta);
        EXPECT_TRUE(listagem.avisos.empty()) << passo << ": " << listagem.avisos.front().motivo.toStdString();
        ASSERT_EQ(listagem.oferecidos.size(), 1u) << passo;
        EXPECT_EQ(listagem.oferecidos.front(), (ficou ? depoisPasta : antesPasta).at(ArquivoDecInterrompido))
            << passo;
    }
    // A recording through `pasta` goes through, replacing whatever waited, and keeps the file that
    // was there as its .BAK.
    void ConferirGravacaoSeguinte(const QString& pasta, const std::string& passo)
    {
        const QByteArray encontrado = Ler(QDir(disco).filePath(ArquivoDecInterrompido));
        Quotas(4);
        ASSERT_NO_THROW(GravarEm(pasta)) << passo;
        const Arquivos depois = ArquivosDaPasta(disco);
        EXPECT_EQ(depois.size(), 2u) << passo;
        EXPECT_EQ(depois.at(ArquivoBakInterrompido), encontrado) << passo;
    }

    QString disco; // the folder as it is on its disk
    int total = 0;
    QStringList caminhos;
    Arquivos antesDados;
    Arquivos antesPasta;
    Arquivos depoisDados;
    Arquivos depoisPasta;
};

// Which path the earlier recordings took and which the one killed takes, and how the folder is
// reached next: by the start, or by a listing through a path.
struct Ligacao {
    const char* nome;
    bool anteriorPelaLigacao;
    bool partida;
    bool listarPelaLigacao;
};

class GravacaoInterrompidaLigacaoTest : public GravacaoInterrompidaTest,
                                        public ::testing::WithParamInterface<Ligacao>
{
  protected:
    void SetUp() override
    {
        GravacaoInterrompidaTest::SetUp();
        // Its path sorts before the folder's: a stale mark through it is met first.
        ligacao = pasta.filePath(QStringLiteral("a-ligacao"));
        ASSERT_TRUE(QFile::link(disco, ligacao));
    }
    QString ligacao;
};

} // namespace

// A folder recorded into through a link and through its target: killed at every step, the next
// start or the listing through either path finishes the recording that stood (the mark of the other
// path, older, never makes it go) and leaves what one that did not stand left; the file offered is
// the one the store marks.
TEST_P(GravacaoInterrompidaLigacaoTest, ARecordingThatStoodIsFinishedThroughEitherPath)
{
    const Ligacao caso = GetParam();
    const QString anterior = caso.anteriorPelaLigacao ? ligacao : disco;
    const QString nova = caso.anteriorPelaLigacao ? disco : ligacao;
    ASSERT_NO_FATAL_FAILURE(Preparar(anterior, nova));
    bool viuAnterior = false;
    bool viuNova = false;
    for (int n = 1; n <= total; ++n) {
        const std::string passo = "step " + std::to_string(n) + ": " + caminhos.value(n - 1).toStdString();
        Voltar();
        EXPECT_TRUE(GravarMortoNoPasso(n, nova)) << passo;
        const Arquivos deixados = ArquivosDaPasta(disco);
        Reiniciar();
        const bool ficou = Ficou(passo);
        (ficou ? viuNova : viuAnterior) = true;
        if (caso.partida) {
            EXPECT_TRUE(ConcluirGravacoesInterrompidas().empty()) << passo;
            ConferirPasta(ficou, deixados, passo + ", after the start");
        }
        ConferirListagem(caso.listarPelaLigacao ? ligacao : disco, ficou, passo);
        ConferirPasta(ficou, deixados, passo);
        ConferirGravacaoSeguinte(anterior, passo);
        if (HasFailure())
            break;
    }
    EXPECT_TRUE(viuAnterior);
    EXPECT_TRUE(viuNova);
}

INSTANTIATE_TEST_SUITE_P(
    Caminhos, GravacaoInterrompidaLigacaoTest,
    ::testing::Values(Ligacao{"pela_ligacao_depois_pelo_alvo_na_partida", true, true, false},
                      Ligacao{"pela_ligacao_depois_pelo_alvo_listada_pela_ligacao", true, false, true},
                      Ligacao{"pelo_alvo_depois_pela_ligacao_listada_pelo_alvo", false, false, false},
                      Ligacao{"pelo_alvo_depois_pela_ligacao_na_partida", false, true, false}),
    [](const auto& info) { return std::string(info.param.nome); });

namespace
{

// The folder of a removable drive: recorded into where it was mounted, then found at another place
// (the drive mounted again elsewhere; the first place, still there, empty). Root mounts the folder
// of the test's disk on both places; elsewhere the folder renamed stands in for the drive mounted
// again, the only differences the program could see being the path and, told through the seam, the
// drive at each place.
class GravacaoInterrompidaMontagemTest : public GravacaoInterrompidaTest
{
  protected:
    void TearDown() override
    {
        DefinirConsultaDeVolume(nullptr);
        for (const QString& ponto : {pendrive, pendrive1})
            if (!ponto.isEmpty())
                ::umount2(QFile::encodeName(ponto).constData(), MNT_DETACH);
        GravacaoInterrompidaTest::TearDown();
    }

    static QString Montar(const QString& origem, const QString& ponto)
    {
        if (::mount(QFile::encodeName(origem).constData(), QFile::encodeName(ponto).constData(), nullptr,
                    MS_BIND, nullptr) != 0)
            return QString::fromLocal8Bit(std::strerror(errno));
        return {};
    }
    static void Desmontar(const QString& ponto)
    {
        ASSERT_EQ(::umount2(QFile::encodeName(ponto).constData(), 0), 0) << std::strerror(errno);
    }

    // Killed at every step through `gravada`; then `mudar` takes the drive to `encontrada`, the
    // start runs (it finds nothing at the first place) and the transmission screen lists the
    // folder there; `voltar` brings it back.
    void Percorrer(const QString& gravada, const QString& encontrada, const std::function<void()>& mudar,
                   const std::function<void()>& voltar)
    {
        ASSERT_NO_FATAL_FAILURE(Preparar(gravada, gravada));
        bool viuAnterior = false;
        bool viuNova = false;
        for (int n = 1; n <= total; ++n) {
            const std::string passo =
                "step " + std::to_string(n) + ": " + caminhos.value(n - 1).toStdString();
            Voltar();
            EXPECT_TRUE(GravarMortoNoPasso(n, gravada)) << passo;
            const Arquivos deixados = ArquivosDaPasta(disco);
            ASSERT_NO_FATAL_FAILURE(mudar());
            Reiniciar();
            const bool ficou = Ficou(passo);
            (ficou ? viuNova : viuAnterior) = true;
            EXPECT_TRUE(ConcluirGravacoesInterrompidas().empty()) << passo;
            ConferirListagem(encontrada, ficou, passo);
            ConferirPasta(ficou, deixados, passo);
            ConferirGravacaoSeguinte(encontrada, passo);
            ASSERT_NO_FATAL_FAILURE(voltar());
            if (HasFailure())
                break;
        }
        EXPECT_TRUE(viuAnterior);
        EXPECT_TRUE(viuNova);
    }

    QString pendrive;
    QString pendrive1;
};

} // namespace

TEST_F(GravacaoInterrompidaMontagemTest, ARecordingThatStoodIsFinishedWhereTheDriveIsMountedAgain)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root mounts a folder here; "
                        "ARecordingThatStoodIsFinishedInTheFolderFoundAtAnotherPath stands in for it";
    pendrive = Subpasta(QStringLiteral("PENDRIVE"));
    pendrive1 = Subpasta(QStringLiteral("PENDRIVE1"));
    if (const QString motivo = Montar(disco, pendrive); !motivo.isEmpty())
        GTEST_SKIP() << "a folder cannot be mounted here (" << motivo.toStdString()
                     << "); ARecordingThatStoodIsFinishedInTheFolderFoundAtAnotherPath stands in for it";
    Percorrer(
        pendrive, pendrive1,
        [this] {
            Desmontar(pendrive);
            ASSERT_EQ(Montar(disco, pendrive1), QString());
        },
        [this] {
            Desmontar(pendrive1);
            ASSERT_EQ(Montar(disco, pendrive), QString());
        });
}

TEST_F(GravacaoInterrompidaMontagemTest, ARecordingThatStoodIsFinishedInTheFolderFoundAtAnotherPath)
{
    const QString primeira = pasta.filePath(QStringLiteral("PENDRIVE"));
    const QString segunda = pasta.filePath(QStringLiteral("PENDRIVE1"));
    ASSERT_TRUE(QDir().rename(disco, primeira));
    disco = primeira;
    // The drive is at the place the folder is; the first place, once empty, is of the computer's disk.
    DefinirConsultaDeVolume([this](const QString& pasta, quint64) {
        return QFileInfo(pasta).canonicalFilePath() == QFileInfo(disco).canonicalFilePath()
                   ? std::optional(LugarNoVolume{QStringLiteral("4A1F-09B2"), QStringLiteral("/")})
                   : std::optional(LugarNoVolume{QStringLiteral("disco-do-computador"), pasta});
    });
    Percorrer(
        primeira, segunda,
        [&] {
            ASSERT_TRUE(QDir().rename(primeira, segunda));
            ASSERT_TRUE(QDir().mkpath(primeira)); // the first place, empty
            disco = segunda;
        },
        [&] {
            ASSERT_TRUE(QDir().rmdir(primeira));
            ASSERT_TRUE(QDir().rename(segunda, primeira));
            disco = primeira;
        });
}

namespace
{

// Two installations of the same taxpayer's program (two start folders, each with its own store)
// recording into one folder: this test's store is B's; A's store recorded into the folder before.
class GravacaoInterrompidaDuasInstalacoesTest : public GravacaoInterrompidaTest
{
  protected:
    void SetUp() override
    {
        GravacaoInterrompidaTest::SetUp();
        // A's recording: another content than any of B's.
        Quotas(6);
        GravarEm(disco);
        arquivoDeA = Ler(QDir(disco).filePath(ArquivoDecInterrompido));
        inicioB = Subpasta(QStringLiteral("b"));
        QFile ini(inicioB + QStringLiteral("/VESK2006.INI"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[DirTabBases]\r\nDir=" + QByteArray(VESK_TABLES_BUILD_DIR) + "/\r\n");
        ini.close();
        Para(inicioB);
        Criar(true);
    }

    QString DadosAtuais() const override { return inicioB + QStringLiteral("/Dados/"); }

    // The run ends; the next starts in that start folder.
    void Para(const QString& inicio)
    {
        fachada.reset();
        FabricaVesk::LiberarFachada();
        TIni::DefinirPastaInicial(inicio);
        fachada = FabricaVesk::ObterFachada();
    }

    QString inicioB;
    QByteArray arquivoDeA;
};

} // namespace

// B's recording killed at every step: A's start and A's listing of the folder take nothing away of
// what B left, byte for byte; A offers the file there only when nothing waits beside it, and says
// why and what to do when something does (the file is not the one A recorded last). Then B's start
// finishes B's recording when its change stood, and B's listing offers the file B's store marks.
TEST_F(GravacaoInterrompidaDuasInstalacoesTest, AnotherInstallationsRecordingIsLeftForItToFinish)
{
    ASSERT_NO_FATAL_FAILURE(Preparar(disco, disco));
    bool viuAnterior = false;
    bool viuNova = false;
    int avisadas = 0;
    for (int n = 1; n <= total; ++n) {
        const std::string passo = "step " + std::to_string(n) + ": " + caminhos.value(n - 1).toStdString();
        Voltar();
        EXPECT_TRUE(GravarMortoNoPasso(n, disco)) << passo;
        const Arquivos deixados = ArquivosDaPasta(disco);

        Para(pasta.path());
        EXPECT_TRUE(ConcluirGravacoesInterrompidas().empty()) << passo;
        EXPECT_EQ(DaGravacao(ArquivosDaPasta(disco)), DaGravacao(deixados)) << passo << ": A's start";
        const Listagem listagem = Listar(disco);
        EXPECT_EQ(DaGravacao(ArquivosDaPasta(disco)), DaGravacao(deixados)) << passo << ": A's listing";
        if (SoDeixados(deixados).empty()) {
            EXPECT_TRUE(listagem.avisos.empty()) << passo;
            EXPECT_EQ(listagem.oferecidos.size(), 1u) << passo;
        } else {
            ++avisadas;
            EXPECT_TRUE(listagem.oferecidos.empty()) << passo;
            ASSERT_EQ(listagem.avisos.size(), 1u) << passo;
            const GravacaoNaoConcluida& aviso = listagem.avisos.front();
            EXPECT_TRUE(aviso.alheia && aviso.reter) << passo;
            EXPECT_EQ(aviso.arquivo, QDir(disco).filePath(ArquivoDecInterrompido)) << passo;
            for (const char* trecho :
                 {"não pode ser concluída por este programa", "grave a declaração de novo nesta pasta"})
                EXPECT_TRUE(aviso.motivo.contains(QString::fromUtf8(trecho))) << aviso.motivo.toStdString();
            // B's program finishes only what is as a recording that stood leaves it: its new file
            // there over the file it copied aside. A lone copy of the earlier file never stood.
            const bool concluivel = deixados.contains(ArquivoDecInterrompido + QStringLiteral(".nova"));
            EXPECT_EQ(
                aviso.motivo.contains(QStringLiteral("Abra o programa em que a declaração foi gravada")),
                concluivel)
                << passo << ": " << aviso.motivo.toStdString();
            EXPECT_EQ(aviso.motivo.contains(QStringLiteral("Nenhum programa pode concluí-la")), !concluivel)
                << passo;
        }

        Para(inicioB);
        const bool ficou = Ficou(passo);
        (ficou ? viuNova : viuAnterior) = true;
        EXPECT_TRUE(ConcluirGravacoesInterrompidas().empty()) << passo;
        ConferirPasta(ficou, DaGravacao(deixados), passo + ", B's start");
        ConferirListagem(disco, ficou, passo);
        if (HasFailure())
            break;
    }
    EXPECT_TRUE(viuAnterior);
    EXPECT_TRUE(viuNova);
    EXPECT_GT(avisadas, 0);
}

// The file in the folder is the one A recorded last: A offers it, whatever of B's waits beside it.
TEST_F(GravacaoInterrompidaDuasInstalacoesTest, TheFileThisStoreRecordedLastIsOfferedWhateverWaits)
{
    Para(pasta.path());
    const QString dec = QDir(disco).filePath(ArquivoDecInterrompido);
    PastaDadosTest::Gravar(dec + QStringLiteral(".nova"), "deixado por outra instalação");
    const Listagem listagem = Listar(disco);
    EXPECT_TRUE(listagem.avisos.empty());
    ASSERT_EQ(listagem.oferecidos.size(), 1u);
    EXPECT_EQ(listagem.oferecidos.front(), arquivoDeA);
    EXPECT_EQ(Ler(dec + QStringLiteral(".nova")), "deixado por outra instalação");
}

// The same declaration recorded again unchanged (the new file the same bytes as the one in place),
// killed at every step: before its change stood, the copy of the earlier file it left waiting is
// not the .BAK the store's mark holds, and the .BAK stays the older file; once it stood, the pair
// is the new one.
TEST_F(GravacaoInterrompidaTest, ARecordingOfUnchangedDataNeverPutsItsCopyOverTheEarlierBak)
{
    // Recorded from what the store holds, as every recording after a start is.
    Reiniciar();
    ASSERT_NO_FATAL_FAILURE(Preparar(disco, disco, true));
    ASSERT_EQ(depoisPasta.at(ArquivoDecInterrompido), antesPasta.at(ArquivoDecInterrompido));
    ASSERT_NE(depoisPasta.at(ArquivoBakInterrompido), antesPasta.at(ArquivoBakInterrompido));
    bool viuAnterior = false;
    bool viuNova = false;
    for (int n = 1; n <= total; ++n) {
        const std::string passo = "step " + std::to_string(n) + ": " + caminhos.value(n - 1).toStdString();
        Voltar();
        EXPECT_TRUE(GravarMortoNoPasso(n, disco)) << passo;
        const Arquivos deixados = ArquivosDaPasta(disco);
        Reiniciar();
        const bool ficou = Ficou(passo);
        (ficou ? viuNova : viuAnterior) = true;
        EXPECT_TRUE(ConcluirGravacoesInterrompidas().empty()) << passo;
        ConferirPasta(ficou, deixados, passo + ", after the start");
        ConferirListagem(disco, ficou, passo);
        if (HasFailure())
            break;
    }
    EXPECT_TRUE(viuAnterior);
    EXPECT_TRUE(viuNova);
}
