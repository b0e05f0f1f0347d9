// One program at a time on a data folder: another process holding the folder's lock keeps this
// one from recovering, changing or even indexing anything there; the same process asking again
// goes on; the lock follows the data folder the settings name, is never taken through a link,
// and is not handed to programs started from this one.

#include "model/bem.h"
#include "persistence/fabrica_vesk.h"
#include "persistence/i_fachada_vesk.h"
#include "persistence/transacao_armazem.h"
#include "persistence/trava_pasta_dados.h"
#include "tests/persistence/armazem_fixture.h"
#include "tests/support/vigia_gravacao.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

const QString CpfTrava = QStringLiteral("11144477735");
const QString EmUso = QStringLiteral("está em uso por outro programa VESK2006");

// Another program on the folder: a child process that locks the folder's lock file and keeps it until this
// object goes. It shares none of this process's open files, as a program started apart would not.
class OutroPrograma
{
  public:
    explicit OutroPrograma(const QString& pasta)
    {
        const QByteArray caminho = QFile::encodeName(QDir(pasta).filePath(TravaPastaDados::NomeArquivo));
        const long limite = ::sysconf(_SC_OPEN_MAX);
        int pronto[2] = {-1, -1};
        int fim[2] = {-1, -1};
        if (::pipe(pronto) != 0 || ::pipe(fim) != 0)
            return;
        pid_ = ::fork();
        if (pid_ == 0)
            Filho(caminho, pronto[1], fim[0], limite);
        ::close(pronto[1]);
        ::close(fim[0]);
        char travou = 0;
        travou_ = pid_ > 0 && ::read(pronto[0], &travou, 1) == 1 && travou == 1;
        ::close(pronto[0]);
        fim_ = fim[1];
    }
    ~OutroPrograma()
    {
        ::close(fim_);
        if (pid_ > 0)
            ::waitpid(pid_, nullptr, 0);
    }
    OutroPrograma(const OutroPrograma&) = delete;
    OutroPrograma& operator=(const OutroPrograma&) = delete;

    // Whether it got the lock.
    bool Travou() const { return travou_; }

  private:
    // Only system calls after the fork: the child of a process may not use its libraries.
    [[noreturn]] static void Filho(const QByteArray& caminho, int pronto, int fim, long limite)
    {
        for (int descritor = 3; descritor < limite; ++descritor)
            if (descritor != pronto && descritor != fim)
                ::close(descritor);
        // A shared lock, which only an exclusive one refuses: a program that took a shared lock
        // itself would let this one in.
        const int trava = ::open(caminho.constData(), O_RDONLY | O_CREAT | O_CLOEXEC, 0644);
        const char travou = trava >= 0 && ::flock(trava, LOCK_SH | LOCK_NB) == 0 ? 1 : 0;
        if (::write(pronto, &travou, 1) == 1) {
            char nada = 0;
            while (::read(fim, &nada, 1) > 0) {
            }
        }
        ::_exit(0);
    }

    pid_t pid_ = -1;
    int fim_ = -1;
    bool travou_ = false;
};

class TravaPastaDadosTest : public FachadaArmazemTest
{
  protected:
    // A stored declaration of Cpf with two assets, written and closed.
    void Armazenar()
    {
        auto id = NovoId(CpfTrava);
        id->SetNome(QStringLiteral("ANTIGO"));
        ASSERT_NE(Fachada().RecuperarDeclaracao(id), nullptr);
        for (int i = 0; i < 2; ++i) {
            auto bem = std::make_unique<Bem>();
            bem->SetCodigo(QStringLiteral("11"));
            Fachada().IncluirBem(*id, std::move(bem));
        }
        Fachada().SalvarBens(*id);
        Fachada().SalvarDeclaracao(*id);
        Encerrar();
    }

    // The stored declaration of Cpf replaced by a new one, as one change.
    void Substituir()
    {
        Fachada().AlterarDeclaracoes({CpfTrava}, [this] {
            auto id = NovoId(CpfTrava, false);
            Fachada().ExcluirDeclaracao(*id);
            id->SetNome(QStringLiteral("NOVO"));
            ASSERT_NE(Fachada().RecuperarDeclaracao(id), nullptr);
            Fachada().SalvarDeclaracao(*id);
        });
    }

    // What a facade of a new run lists for Cpf.
    QString Armazenada()
    {
        Encerrar();
        auto id = Fachada().RecuperarIdDeclaracao(CpfTrava);
        const QString nome = id ? id->GetNome() : QStringLiteral("<ausente>");
        Encerrar();
        return nome;
    }

    // Everything under the test's folder, by its path: a file's bytes, a link's target, what
    // else is there by its kind (a FIFO is never opened).
    std::map<QString, QByteArray> Fotografar() const
    {
        std::map<QString, QByteArray> tudo;
        const QString base = pasta.path() + QLatin1Char('/');
        QDirIterator it(base, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString caminho = it.next();
            const QFileInfo info = it.fileInfo();
            QByteArray& conteudo = tudo[caminho.mid(base.size())];
            if (info.isSymLink())
                conteudo = "-> " + QFile::encodeName(info.symLinkTarget());
            else if (info.isDir())
                conteudo = "<pasta>";
            else if (!info.isFile())
                conteudo = "<especial>";
            else
                conteudo = Ler(caminho);
        }
        return tudo;
    }
};

TEST_F(TravaPastaDadosTest, TheSameProcessAsksAgainAndGoesOnWhileAnotherIsRefused)
{
    EXPECT_EQ(TravaPastaDados::Garantir(), QString());
    EXPECT_EQ(TravaPastaDados::Garantir(), QString());
    // The same folder reached through a link is the same lock.
    const QString link = pasta.path() + "/atalho";
    ASSERT_TRUE(QFile::link(Dados(), link));
    EXPECT_EQ(TravaPastaDados::Garantir(link), QString());
    EXPECT_FALSE(OutroPrograma(Dados()).Travou());

    TravaPastaDados::Liberar();
    EXPECT_TRUE(OutroPrograma(Dados()).Travou());
    EXPECT_EQ(TravaPastaDados::Garantir(), QString());
}

TEST_F(TravaPastaDadosTest, AFolderAnotherProgramHoldsIsToldAndTakenOnceItEnds)
{
    {
        OutroPrograma outro(Dados());
        ASSERT_TRUE(outro.Travou());
        const QString mensagem = TravaPastaDados::Garantir();
        EXPECT_TRUE(mensagem.contains(EmUso)) << mensagem.toStdString();
        EXPECT_TRUE(mensagem.contains(QDir::toNativeSeparators(Dados()))) << mensagem.toStdString();
        EXPECT_TRUE(mensagem.contains(QStringLiteral("Feche o outro programa"))) << mensagem.toStdString();
    }
    // However the other program ends, the system lets its lock go.
    EXPECT_EQ(TravaPastaDados::Garantir(), QString());
}

// A first start: the data folder is made as the program's first write would make it.
TEST_F(TravaPastaDadosTest, AMissingDataFolderIsMadeAndLocked)
{
    ASSERT_TRUE(QDir(Dados()).removeRecursively());
    EXPECT_EQ(TravaPastaDados::Garantir(), QString());
    EXPECT_TRUE(QFileInfo(Dados() + TravaPastaDados::NomeArquivo).isFile());
    EXPECT_FALSE(OutroPrograma(Dados()).Travou());
}

// Nothing is created, opened for writing or locked through what stands in the lock file's place,
// and the start never waits on it; no change runs without the lock.
TEST_F(TravaPastaDadosTest, ALinkOrOtherFileInPlaceOfTheLockIsRefusedAndLeftAlone)
{
    const QString trava = Dados() + TravaPastaDados::NomeArquivo;
    const QString fora = pasta.path() + "/fora.txt";
    const QString ausente = pasta.path() + "/nao_existe.txt";
    struct Caso {
        const char* nome;
        std::function<bool()> preparar;
        const char* motivo;
    };
    const std::vector<Caso> casos = {
        {"link para um arquivo de fora", [&] { return QFile::link(fora, trava); }, "é um link simbólico"},
        {"link para um arquivo ausente", [&] { return QFile::link(ausente, trava); }, "é um link simbólico"},
        {"link para a própria pasta", [&] { return QFile::link(Dados(), trava); }, "é um link simbólico"},
        {"FIFO", [&] { return ::mkfifo(QFile::encodeName(trava).constData(), 0600) == 0; },
         "não é um arquivo comum"},
        {"pasta", [&] { return QDir().mkpath(trava); }, "é uma pasta"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        TravaPastaDados::Liberar();
        ASSERT_TRUE(QDir(Dados()).removeRecursively());
        ASSERT_TRUE(QDir().mkpath(Dados()));
        Gravar(fora, "de outro programa\n");
        ASSERT_TRUE(caso.preparar());
        const auto antes = Fotografar();

        const QString mensagem = TravaPastaDados::Garantir();
        EXPECT_TRUE(mensagem.contains(QStringLiteral("não pôde ser reservada para este programa")))
            << mensagem.toStdString();
        EXPECT_TRUE(mensagem.contains(QString::fromUtf8(caso.motivo))) << mensagem.toStdString();
        // What to do: the user removes what stands there.
        EXPECT_TRUE(mensagem.contains(QStringLiteral("Remova o que está em %1").arg(trava)))
            << mensagem.toStdString();
        EXPECT_EQ(MensagemDe([] { TransacaoArmazem transacao({CpfTrava}); }), mensagem);
        EXPECT_EQ(TransacaoArmazem::RecuperarInterrompida(), mensagem);
        EXPECT_EQ(Fotografar(), antes);
        EXPECT_FALSE(QFileInfo::exists(ausente));
        ASSERT_TRUE(QFile::remove(fora));
    }
}

// A file system that gives no locks (a network share without a lock service) is a dead end for
// the folder: the user hears, in Portuguese whatever the locale, why and which setting names a
// local folder instead; nothing is recovered, changed or made there but the lock file.
TEST_F(TravaPastaDadosTest, AFileSystemWithoutLocksIsToldWhatToDoInPortuguese)
{
    Armazenar();
    const struct {
        int erro;
        const char* motivo;
    } casos[] = {
        {ENOLCK, "Não há travas disponíveis"},
        {EOPNOTSUPP, "Operação não suportada"},
        {ENOSYS, "Função não implementada"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(std::strerror(caso.erro));
        TravaPastaDados::Liberar();
        TravaPastaDados::DefinirTravamento([&caso](int, int) {
            errno = caso.erro;
            return -1;
        });
        const auto antes = Fotografar();
        const QString mensagem = TravaPastaDados::Garantir();
        const std::string texto = mensagem.toStdString();
        EXPECT_TRUE(mensagem.contains(QStringLiteral("não pôde ser reservada para este programa"))) << texto;
        EXPECT_TRUE(mensagem.contains(QString::fromUtf8(caso.motivo))) << texto;
        // The tests run in the C locale, whose words are English.
        EXPECT_FALSE(mensagem.contains(QString::fromLocal8Bit(std::strerror(caso.erro)))) << texto;
        EXPECT_TRUE(mensagem.contains(QStringLiteral("Escolha uma pasta de dados local na chave Dir da seção "
                                                     "[DirDados] do arquivo VESK2006.INI")))
            << texto;
        EXPECT_EQ(MensagemDe([] { TransacaoArmazem transacao({CpfTrava}); }), mensagem);
        EXPECT_EQ(TransacaoArmazem::RecuperarInterrompida(), mensagem);
        EXPECT_EQ(Fotografar(), antes);
        TravaPastaDados::DefinirTravamento(nullptr);
    }
    EXPECT_EQ(TravaPastaDados::Garantir(), QString());
    Substituir();
    EXPECT_EQ(Armazenada(), QStringLiteral("NOVO"));
}

// Tests, and a user who points the settings elsewhere, work over several folders in one run.
TEST_F(TravaPastaDadosTest, TheLockFollowsTheDataFolderTheSettingsName)
{
    QTemporaryDir outra;
    ASSERT_TRUE(outra.isValid());
    const QString outrosDados = outra.path() + "/Dados/";
    EXPECT_EQ(TravaPastaDados::Garantir(), QString());
    TIni::DefinirPastaInicial(outra.path());
    EXPECT_EQ(TravaPastaDados::Garantir(), QString());
    EXPECT_TRUE(QFileInfo(outrosDados + TravaPastaDados::NomeArquivo).isFile());
    EXPECT_FALSE(OutroPrograma(Dados()).Travou());
    EXPECT_FALSE(OutroPrograma(outrosDados).Travou());

    TravaPastaDados::Liberar();
    EXPECT_TRUE(OutroPrograma(outrosDados).Travou());
    EXPECT_FALSE(OutroPrograma(Dados()).Travou());
    TIni::DefinirPastaInicial(pasta.path());
}

// A lock on a file that was removed or replaced guards nothing: another program would lock the
// new one. The process takes the new one, and keeps no descriptor for folders that are gone.
TEST_F(TravaPastaDadosTest, ALockFileRemovedOrFolderGoneIsTakenAnewAndLetGo)
{
    EXPECT_EQ(TravaPastaDados::Garantir(), QString());
    ASSERT_TRUE(QFile::remove(Dados() + TravaPastaDados::NomeArquivo));
    EXPECT_EQ(TravaPastaDados::Garantir(), QString());
    EXPECT_FALSE(OutroPrograma(Dados()).Travou());

    const auto abertos = [] {
        return QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::AllEntries).size();
    };
    const auto antes = abertos();
    for (int i = 0; i < 20; ++i) {
        QTemporaryDir outra;
        ASSERT_TRUE(outra.isValid());
        EXPECT_EQ(TravaPastaDados::Garantir(outra.path()), QString());
    }
    EXPECT_EQ(TravaPastaDados::Garantir(), QString());
    EXPECT_LE(abertos(), antes + 1);
}

// A program started from this one (a viewer, a browser) does not keep the folder locked after
// this one lets it go.
TEST_F(TravaPastaDadosTest, AProgramStartedFromThisOneDoesNotHoldTheLock)
{
    EXPECT_EQ(TravaPastaDados::Garantir(), QString());
    int entrada[2] = {-1, -1};
    ASSERT_EQ(::pipe2(entrada, O_CLOEXEC), 0);
    posix_spawn_file_actions_t acoes;
    posix_spawn_file_actions_init(&acoes);
    posix_spawn_file_actions_adddup2(&acoes, entrada[0], STDIN_FILENO);
    char sh[] = "/bin/sh";
    char opcao[] = "-c";
    char comando[] = "read linha";
    char* argumentos[] = {sh, opcao, comando, nullptr};
    pid_t filho = -1;
    ASSERT_EQ(::posix_spawn(&filho, sh, &acoes, nullptr, argumentos, environ), 0);
    posix_spawn_file_actions_destroy(&acoes);
    ::close(entrada[0]);

    TravaPastaDados::Liberar();
    EXPECT_TRUE(OutroPrograma(Dados()).Travou()) << "o programa iniciado ficou com a trava";

    ::close(entrada[1]); // the shell reads the end of its input and ends
    ::waitpid(filho, nullptr, 0);
}

// While another program holds the folder: its pending change is not undone, the index is not
// written, and a change here is refused with the reason; once it ends, the recovery runs.
TEST_F(TravaPastaDadosTest, WhileAnotherProgramHoldsTheFolderNothingIsRecoveredOrChanged)
{
    Armazenar();
    const auto armazenado = ArquivosDaPasta(pasta.path());
    // The other program stopped in its change after some documents were written: the last
    // change of a stored file before the journal is closed is never made.
    int parada = 0;
    {
        VigiaGravacao contagem;
        Substituir();
        for (int n = 0; n < contagem.Total(); ++n)
            if (!contagem.Caminhos()[n].startsWith(TransacaoArmazem::PastaDiario()))
                parada = n + 1;
    }
    Encerrar();
    ReporPasta(pasta.path(), armazenado);
    EXPECT_TRUE(ExecutarInterrompido(parada, [this] { Substituir(); }));
    ASSERT_TRUE(QFileInfo::exists(TransacaoArmazem::PastaDiario()));
    ASSERT_NE(ArquivosDaPasta(pasta.path()), armazenado);

    TravaPastaDados::Liberar();
    {
        OutroPrograma outro(Dados());
        ASSERT_TRUE(outro.Travou());
        const auto pendente = Fotografar();
        const QString recuperacao = TransacaoArmazem::RecuperarInterrompida();
        EXPECT_TRUE(recuperacao.contains(EmUso)) << recuperacao.toStdString();
        EXPECT_EQ(Fotografar(), pendente);
        EXPECT_EQ(MensagemDe([] { RepositorioVeskXML repositorio; }), recuperacao);
        EXPECT_EQ(MensagemDe([] { TransacaoArmazem transacao({CpfTrava}); }), recuperacao);
        EXPECT_EQ(Fotografar(), pendente);
    }
    // The folder is this program's now: the stopped change is undone.
    EXPECT_EQ(Armazenada(), QStringLiteral("ANTIGO"));
    EXPECT_FALSE(QFileInfo::exists(TransacaoArmazem::PastaDiario()));
}

// A facade opened before another program took the folder (this one let it go) changes nothing.
TEST_F(TravaPastaDadosTest, AChangeWhileAnotherProgramHoldsTheFolderIsRefused)
{
    Armazenar();
    ASSERT_NE(Fachada().RecuperarIdDeclaracao(CpfTrava), nullptr);
    TravaPastaDados::Liberar();
    const auto antes = Fotografar();
    {
        OutroPrograma outro(Dados());
        ASSERT_TRUE(outro.Travou());
        const QString mensagem = MensagemDe([this] { Substituir(); });
        EXPECT_TRUE(mensagem.contains(EmUso)) << mensagem.toStdString();
        EXPECT_EQ(Fotografar(), antes);
        Encerrar();
    }
    EXPECT_EQ(Fotografar(), antes);
    Substituir();
    EXPECT_EQ(Armazenada(), QStringLiteral("NOVO"));
}

} // namespace

namespace
{

// A journal whose list was taken away under the change (a program that did not respect the lock,
// or a hand) was undone or finished by someone else: confirming it is an error, never a success.
TEST_F(TravaPastaDadosTest, AChangeWhoseListVanishedIsNotConfirmed)
{
    Armazenar();
    TransacaoArmazem transacao({CpfTrava});
    QDir diario(TransacaoArmazem::PastaDiario());
    const QStringList listas = diario.entryList(QDir::Files | QDir::Hidden);
    ASSERT_FALSE(listas.isEmpty());
    for (const QString& nome : listas)
        ASSERT_TRUE(diario.remove(nome));
    EXPECT_THROW(transacao.Confirmar(), ERepositorioXMLError);
}

} // namespace
