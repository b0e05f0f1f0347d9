// The real program started on a broken installation: it must say why it cannot go on, not
// vanish, and nothing it reads before its window may hold it there.

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <functional>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/support/prazo.h"
#include "tests/support/usuario_comum.h"
#include "tests/ui/apoio/aplicacao_teste.h"
#include "tests/ui/apoio/espera_teste.h"

namespace
{

class PartidaTest : public TesteComAplicacao
{
  protected:
    void SetUp() override { ASSERT_TRUE(pasta.isValid()); }

    QString Caminho(const QString& nome) const { return pasta.filePath(nome); }

    void GravarIni(const QByteArray& conteudo) const
    {
        QFile ini(Caminho(QStringLiteral("VESK2006.INI")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(conteudo);
    }

    static bool CriarFifo(const QString& caminho)
    {
        return ::mkfifo(QFile::encodeName(caminho).constData(), 0600) == 0;
    }

    struct Execucao {
        bool chegou = false;           // what was waited for happened
        bool continuavaAberto = false; // the program had not ended by then
        QByteArray erros;              // its standard error
    };

    // The program started in the folder, with a guard of its own apart from any real session: by
    // default in the test's folder, else in `sessao` (another session of the same user, which
    // the single-instance guard does not see). `comoUsuarioComum`: run by the unprivileged user
    // (usuario_comum.h), his home in the folder too; root's privileges dropped, any other user
    // is that user already.
    void Iniciar(QProcess& programa, const QString& sessao = QString(), bool comoUsuarioComum = false) const
    {
        const QString runtime = sessao.isEmpty() ? pasta.path() : sessao;
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        ambiente.insert(QStringLiteral("TMPDIR"), runtime);
        ambiente.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        if (comoUsuarioComum) {
            ambiente.insert(QStringLiteral("HOME"), runtime);
            if (::geteuid() == 0)
                programa.setChildProcessModifier([] {
                    if (::setgroups(0, nullptr) != 0 || ::setgid(usuario_comum::Ninguem) != 0 ||
                        ::setuid(usuario_comum::Ninguem) != 0)
                        ::_exit(127);
                });
        }
        if (!pastaPrograma.isEmpty())
            ambiente.insert(QStringLiteral("LD_LIBRARY_PATH"), pastaPrograma);
        programa.setProcessEnvironment(ambiente);
        programa.setWorkingDirectory(pasta.path());
        const QString origem =
            pastaPrograma.isEmpty() ? QCoreApplication::applicationDirPath() : pastaPrograma;
        programa.start(QDir(origem).filePath(QStringLiteral("vesk2002")), {});
    }

    // The program and what it loads from the build (the libraries beside it, which the loader then
    // finds through LD_LIBRARY_PATH before the build's run path) copied into the test's folder, and
    // the reference tables into its TabelasBase: a build inside a folder closed to others (root's
    // home) is out of the unprivileged user's reach. The empty text, or why that user still cannot
    // start it: a fault of the test's, since the machine gives him a folder
    // (usuario_comum::PorQueNaoPodeTerPasta).
    QString CopiarProgramaParaOUsuarioComum()
    {
        const QDir construcao(QCoreApplication::applicationDirPath());
        const QString destino = Caminho(QStringLiteral("programa"));
        if (!QDir().mkpath(destino))
            return QStringLiteral("the folder %1 cannot be made").arg(destino);
        QStringList arquivos{QStringLiteral("vesk2002")};
        arquivos += construcao.entryList({QStringLiteral("*.so"), QStringLiteral("*.so.*")}, QDir::Files);
        for (const QString& nome : arquivos)
            if (!QFile::copy(construcao.filePath(nome), QDir(destino).filePath(nome)))
                return QStringLiteral("%1 cannot be copied into %2").arg(construcao.filePath(nome), destino);
        const QDir tabelas(QStringLiteral(VESK_TABLES_BUILD_DIR));
        const QString copiaTabelas = Caminho(QStringLiteral("TabelasBase"));
        if (!QDir().mkpath(copiaTabelas))
            return QStringLiteral("the folder %1 cannot be made").arg(copiaTabelas);
        for (const QString& nome : tabelas.entryList(QDir::Files))
            if (!QFile::copy(tabelas.filePath(nome), QDir(copiaTabelas).filePath(nome)))
                return QStringLiteral("%1 cannot be copied into %2")
                    .arg(tabelas.filePath(nome), copiaTabelas);
        if (!usuario_comum::DarAoUsuarioComum(pasta.path()))
            return QStringLiteral("%1 cannot be given to the unprivileged user").arg(pasta.path());
        // The test's folder lies in the temporary folder, which that user enters (the test asked first).
        const QString programa = QDir(destino).filePath(QStringLiteral("vesk2002"));
        const auto alcanca = usuario_comum::Executar([&programa] {
            return QByteArray(::access(QFile::encodeName(programa).constData(), X_OK) == 0 ? "sim" : "não");
        });
        if (alcanca != QByteArray("sim"))
            return QStringLiteral("the unprivileged user cannot reach %1, though he enters the temporary "
                                  "folder %2")
                .arg(programa, QDir::tempPath());
        pastaPrograma = destino;
        return {};
    }

    // The program started as above, until `chegou` holds for what it wrote to its standard error
    // so far, it ends, or a minute passes; then it is ended.
    Execucao Executar(const std::function<bool(const QByteArray&)>& chegou, const QString& sessao = QString(),
                      bool comoUsuarioComum = false) const
    {
        QProcess programa;
        Iniciar(programa, sessao, comoUsuarioComum);
        Execucao execucao;
        if (!programa.waitForStarted(prazo::kEventoMs)) {
            ADD_FAILURE() << "o programa não iniciou";
            return execucao;
        }
        const QDeadlineTimer fim(prazo::kEvento);
        while (!(execucao.chegou = chegou(execucao.erros)) && !fim.hasExpired() &&
               programa.state() == QProcess::Running) {
            programa.waitForReadyRead(200);
            execucao.erros += programa.readAllStandardError();
        }
        execucao.continuavaAberto = programa.state() == QProcess::Running;
        programa.kill();
        programa.waitForFinished(prazo::kEventoMs);
        execucao.erros += programa.readAllStandardError();
        return execucao;
    }

    static void GravarNoDados(const QString& caminho, const QByteArray& conteudo)
    {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(caminho).absolutePath()));
        QFile arquivo(caminho);
        ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
        ASSERT_EQ(arquivo.write(conteudo), conteudo.size());
    }

    // Every file under the folder, hidden ones too, by its path inside it, with its bytes.
    static std::map<QString, QByteArray> ArquivosDe(const QString& pasta)
    {
        std::map<QString, QByteArray> arquivos;
        QDirIterator it(pasta, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString caminho = it.next();
            QFile arquivo(caminho);
            arquivos[caminho.mid(pasta.size())] =
                arquivo.open(QIODevice::ReadOnly) ? arquivo.readAll() : "<ilegível>";
        }
        return arquivos;
    }

    QTemporaryDir pasta;
    QString pastaPrograma; // where the program copied for another user is, when it is
};

TEST_F(PartidaTest, MissingTablesAreToldBeforeTheProgramStops)
{
    ASSERT_TRUE(QDir(pasta.path()).mkpath(QStringLiteral("TabelasVazias")));
    GravarIni("[DirTabBases]\nDir=" + Caminho(QStringLiteral("TabelasVazias")).toUtf8() + "/\n");

    // The error box is modal: the words reach the standard error first, then the box waits.
    const Execucao execucao = Executar([](const QByteArray& erros) { return erros.contains("vesk2002: "); });
    EXPECT_TRUE(execucao.chegou) << execucao.erros.toStdString();
    EXPECT_TRUE(execucao.continuavaAberto) << "a caixa de erro espera o usuário";
}

// A FIFO that nobody writes, where the program reads before its window: the settings file reads
// as none (the default folders hold), the store's index is rebuilt as a damaged one is, and a
// reference table is a damaged table and is told as such. The program never waits on one.
TEST_F(PartidaTest, NoFileReadBeforeTheWindowHoldsTheProgram)
{
    const QString tabelas = QStringLiteral(VESK_TABLES_BUILD_DIR);
    const QString indice = Caminho(QStringLiteral("Dados/declaracoes.xml"));
    const QString log = Caminho(QStringLiteral("VESK.TXT"));
    const auto indiceRefeito = [&](const QByteArray&) { return QFileInfo(indice).isFile(); };

    {
        SCOPED_TRACE("FIFO no lugar do arquivo de configuração");
        ASSERT_TRUE(CriarFifo(Caminho(QStringLiteral("VESK2006.INI"))));
        ASSERT_TRUE(QFile::link(tabelas, Caminho(QStringLiteral("TabelasBase"))));
        const Execucao execucao = Executar(indiceRefeito);
        EXPECT_TRUE(execucao.chegou) << execucao.erros.toStdString();
        EXPECT_TRUE(execucao.continuavaAberto) << execucao.erros.toStdString();
        EXPECT_FALSE(QFileInfo(Caminho(QStringLiteral("VESK2006.INI"))).isFile()) << "o FIFO foi trocado";
    }
    {
        SCOPED_TRACE("FIFO no lugar do índice das declarações");
        ASSERT_TRUE(QFile::remove(Caminho(QStringLiteral("VESK2006.INI"))));
        GravarIni("[Preferencias]\nEfetuarLog=1\n");
        QFile::remove(indice); // rebuilt by the start before, when it went that far
        ASSERT_TRUE(QDir(pasta.path()).mkpath(QStringLiteral("Dados")));
        ASSERT_TRUE(CriarFifo(indice));
        const Execucao execucao = Executar([&](const QByteArray&) {
            QFile arquivo(log);
            return arquivo.open(QIODevice::ReadOnly) &&
                   arquivo.readAll().contains("Janela principal exibida");
        });
        EXPECT_TRUE(execucao.chegou) << execucao.erros.toStdString();
        EXPECT_TRUE(indiceRefeito({}));
    }
    {
        SCOPED_TRACE("FIFO no lugar de uma tabela");
        const QString copia = Caminho(QStringLiteral("Tabelas"));
        ASSERT_TRUE(QDir(pasta.path()).mkdir(QStringLiteral("Tabelas")));
        for (const QString& nome : QDir(tabelas).entryList(QDir::Files))
            ASSERT_TRUE(QFile::copy(QDir(tabelas).filePath(nome), QDir(copia).filePath(nome)));
        const QString tabela = QDir(copia).filePath(QStringLiteral("UFs.txt"));
        ASSERT_TRUE(QFile::remove(tabela));
        ASSERT_TRUE(CriarFifo(tabela));
        GravarIni("[DirTabBases]\nDir=" + copia.toUtf8() + "/\n");
        const Execucao execucao =
            Executar([](const QByteArray& erros) { return erros.contains("vesk2002: "); });
        EXPECT_TRUE(execucao.chegou) << execucao.erros.toStdString();
        EXPECT_TRUE(execucao.erros.contains(("Erro de checksum ao ler o arquivo " + tabela).toUtf8()))
            << execucao.erros.toStdString();
    }
}

// The start brings the index of stored declarations in line with the data folder (a declaration's
// folder is gone, which it tells): where the index is a link to a file outside the data folder,
// nothing is written through it, and the start says so, with what helps, before the window.
TEST_F(PartidaTest, AnIndexThatIsALinkIsNeitherWrittenThroughNorLeftUntold)
{
    ASSERT_TRUE(QFile::link(QStringLiteral(VESK_TABLES_BUILD_DIR), Caminho(QStringLiteral("TabelasBase"))));
    const QString fora = Caminho(QStringLiteral("fora.xml"));
    GravarNoDados(fora, "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Declaracoes><IdDeclaracao "
                        "IDDeclaracao=\"11144477735\"/></Declaracoes>");
    ASSERT_TRUE(QDir(pasta.path()).mkpath(QStringLiteral("Dados")));
    const QString indice = Caminho(QStringLiteral("Dados/declaracoes.xml"));
    ASSERT_TRUE(QFile::link(fora, indice));
    const auto antes = ArquivosDe(pasta.path());

    const Execucao execucao = Executar(
        [](const QByteArray& erros) { return erros.contains("vesk2002: ") && erros.endsWith('\n'); });
    EXPECT_TRUE(execucao.chegou) << execucao.erros.toStdString();
    EXPECT_TRUE(execucao.erros.contains(
        QStringLiteral(
            "vesk2002: A declaração da pasta %1 saiu da lista das declarações: a pasta %1 não existe "
            "mais. Para devolver a declaração à lista, resolva antes o que impede a gravação da lista das "
            "declarações (dito abaixo) e então restaure a declaração de uma cópia de segurança (menu "
            "Ferramentas, Cópia de Segurança, Restaurar). Enquanto a lista das declarações não puder ser "
            "gravada, este aviso se repete sempre que o programa é aberto.\n")
            .arg(Caminho(QStringLiteral("Dados/11144477735")))
            .toUtf8() +
        QStringLiteral(
            "Repositório XML - O arquivo de Identificação de Declarações não pode ser "
            "gravado! (%1 não é um arquivo comum, mas um atalho (link simbólico) para %2. O programa "
            "não grava através de atalhos, que levariam a gravação para fora da pasta de dados. Para "
            "gravar a lista das declarações, ponha o arquivo no lugar do atalho: apague o atalho %1 e "
            "mova o arquivo %2 para %1.)")
            .arg(indice, fora)
            .toUtf8()))
        << execucao.erros.toStdString();
    EXPECT_TRUE(execucao.continuavaAberto) << "a caixa de erro espera o usuário";
    const auto depois = ArquivosDe(pasta.path());
    EXPECT_EQ(depois.at(QStringLiteral("/fora.xml")), antes.at(QStringLiteral("/fora.xml")));
    EXPECT_TRUE(QFileInfo(indice).isSymLink());
}

// Folders named as a declaration's that hold hidden entries alone (a file, a folder, both), as a
// file manager or another program leaves them: the start tells each as a folder that holds
// something but not the declaration's document, never as an empty one to delete, and leaves what
// they hold as it was.
TEST_F(PartidaTest, AFolderHoldingOnlyHiddenEntriesIsNeverToldEmpty)
{
    ASSERT_TRUE(QFile::link(QStringLiteral(VESK_TABLES_BUILD_DIR), Caminho(QStringLiteral("TabelasBase"))));
    const struct {
        QString cpf;
        bool arquivo; // holds the hidden file ".x"
        bool pasta;   // holds the hidden folder ".y"
    } ocultas[] = {
        {QStringLiteral("11144477735"), true, false},
        {QStringLiteral("52998224725"), false, true},
        {QStringLiteral("39053344705"), true, true},
    };
    for (const auto& oculta : ocultas) {
        const QString dentro = Caminho(QStringLiteral("Dados/") + oculta.cpf);
        ASSERT_TRUE(QDir().mkpath(dentro));
        if (oculta.arquivo) {
            ASSERT_NO_FATAL_FAILURE(
                GravarNoDados(dentro + QStringLiteral("/.x"), "guardado por outro programa"));
        }
        if (oculta.pasta) {
            ASSERT_TRUE(QDir().mkpath(dentro + QStringLiteral("/.y")));
        }
    }
    // What the folders hold, by folder: the start puts its own files beside them, never in them.
    const auto guardado = [&] {
        std::map<QString, std::map<QString, QByteArray>> arquivos;
        for (const auto& oculta : ocultas)
            arquivos[oculta.cpf] = ArquivosDe(Caminho(QStringLiteral("Dados/") + oculta.cpf));
        return arquivos;
    };
    const auto antes = guardado();

    const Execucao execucao = Executar([&](const QByteArray& erros) {
        return erros.count("A declaração da pasta ") >= qsizetype(std::size(ocultas)) && erros.endsWith('\n');
    });
    EXPECT_TRUE(execucao.chegou) << execucao.erros.toStdString();
    EXPECT_TRUE(execucao.continuavaAberto) << "a caixa de erro espera o usuário";
    const QString erros = QString::fromUtf8(execucao.erros);
    for (const auto& oculta : ocultas) {
        SCOPED_TRACE(oculta.cpf.toStdString());
        const QString dentro = Caminho(QStringLiteral("Dados/") + oculta.cpf);
        EXPECT_TRUE(erros.contains(
            QStringLiteral(
                "A declaração da pasta %1 ficou fora da lista das declarações: a pasta %1 não "
                "guarda o arquivo da declaração, %1/DEC%2.xml. Para devolver a declaração à lista, "
                "restaure a declaração de uma cópia de segurança (menu Ferramentas, Cópia de "
                "Segurança, Restaurar); se não quiser a declaração de volta, mova a pasta, com o "
                "que ela guarda, para fora da pasta de dados, e este aviso não se repete.")
                .arg(dentro, oculta.cpf)))
            << erros.toStdString();
        EXPECT_EQ(QFileInfo(dentro + QStringLiteral("/.y")).isDir(), oculta.pasta);
    }
    EXPECT_FALSE(erros.contains(QStringLiteral("vazia"))) << erros.toStdString();
    EXPECT_FALSE(erros.contains(QStringLiteral("apague"))) << erros.toStdString();
    EXPECT_EQ(guardado(), antes);
}

// Two programs on one data folder, started in two sessions of the user: the second says so and
// ends, leaving every file as it was, the first one's change in course (its journal) included;
// once the first ends, however it ends, the folder is free again.
// The single-instance guard's lock cannot be made (a folder stands at its place) while no other
// program of the user runs: the program says why and what to do, and does not end as a second
// instance would, without a word.
TEST_F(PartidaTest, AGuardLockThatCannotBeMadeIsToldInsteadOfEndingSilently)
{
    ASSERT_TRUE(QFile::link(QStringLiteral(VESK_TABLES_BUILD_DIR), Caminho(QStringLiteral("TabelasBase"))));
    const QString trava = Caminho(QStringLiteral("VESK2006- gxv4win32-%1.lock").arg(::geteuid()));
    ASSERT_TRUE(QDir().mkpath(trava + QStringLiteral("/dentro")));
    const Execucao execucao = Executar([](const QByteArray& erros) { return erros.contains("vesk2002: "); });
    EXPECT_TRUE(execucao.chegou) << execucao.erros.toStdString();
    EXPECT_TRUE(
        execucao.erros.contains(("vesk2002: O programa não pôde verificar se já está aberto: a trava " +
                                 trava + " é uma pasta. Remova o que está em " + trava)
                                    .toUtf8()))
        << execucao.erros.toStdString();
    EXPECT_TRUE(execucao.continuavaAberto) << "a caixa de erro espera o usuário";
    EXPECT_TRUE(QFileInfo(trava).isDir());
}

TEST_F(PartidaTest, ASecondProgramOnTheSameDataFolderSaysSoAndChangesNothing)
{
    QTemporaryDir sessaoA, sessaoB;
    ASSERT_TRUE(sessaoA.isValid() && sessaoB.isValid());
    ASSERT_TRUE(QFile::link(QStringLiteral(VESK_TABLES_BUILD_DIR), Caminho(QStringLiteral("TabelasBase"))));
    GravarIni("[Preferencias]\nEfetuarLog=1\n");
    const QString dados = Caminho(QStringLiteral("Dados/"));
    const auto janelasExibidas = [&] {
        QFile arquivo(Caminho(QStringLiteral("VESK.TXT")));
        return arquivo.open(QIODevice::ReadOnly) ? arquivo.readAll().count("Janela principal exibida") : 0;
    };

    QProcess primeiro;
    Iniciar(primeiro, sessaoA.path());
    ASSERT_TRUE(primeiro.waitForStarted(prazo::kEventoMs));
    ASSERT_TRUE(EsperarQue([&] { return janelasExibidas() == 1 || primeiro.state() != QProcess::Running; }));
    ASSERT_EQ(janelasExibidas(), 1) << primeiro.readAllStandardError().toStdString();
    // The first one is in the middle of a change of the index: its old index is kept aside.
    const QString guardado = dados + QStringLiteral(".transacao/declaracoes.xml");
    GravarNoDados(guardado, "<Declaracoes/>\n");
    struct stat info = {};
    ASSERT_EQ(::stat(QFile::encodeName(guardado).constData(), &info), 0);
    // The journal's list names each kept file with its inode and ends with its count and digest.
    const QByteArray lista =
        "VESK2006 transacao 2\n+ " + QByteArray::number(qulonglong(info.st_ino)) + " declaracoes.xml\n";
    GravarNoDados(dados + QStringLiteral(".transacao/manifesto"),
                  lista + "fim 1 " + QCryptographicHash::hash(lista, QCryptographicHash::Sha256).toHex() +
                      "\n");
    const auto antes = ArquivosDe(dados);
    ASSERT_TRUE(antes.count(QStringLiteral("declaracoes.xml")));

    const Execucao segundo =
        Executar([](const QByteArray& erros) { return erros.contains("vesk2002: "); }, sessaoB.path());
    EXPECT_TRUE(segundo.chegou) << segundo.erros.toStdString();
    EXPECT_TRUE(segundo.erros.contains(
        ("vesk2002: A pasta de dados " + dados + " está em uso por outro programa VESK2006").toUtf8()))
        << segundo.erros.toStdString();
    EXPECT_TRUE(segundo.continuavaAberto) << "a caixa de erro espera o usuário";
    EXPECT_EQ(ArquivosDe(dados), antes);
    EXPECT_EQ(janelasExibidas(), 1);

    // Killed, the first one holds nothing: a new start finishes its change.
    primeiro.kill();
    ASSERT_TRUE(primeiro.waitForFinished(prazo::kEventoMs));
    const Execucao terceiro =
        Executar([&](const QByteArray&) { return janelasExibidas() == 2; }, sessaoB.path());
    EXPECT_TRUE(terceiro.chegou) << terceiro.erros.toStdString();
    EXPECT_FALSE(QFileInfo::exists(dados + QStringLiteral(".transacao")));
}

// A change another user's program left half-done in a data folder this user shares: its journal is
// that user's (root's, here), which this user may read but not put back. The start says once what
// helps, in the journal's own words (which folder refuses, whose it is, why, and that that user
// opens the program or the permissions are mended), changes nothing and waits for the user.
TEST_F(PartidaTest, AJournalAnotherUserLeftIsToldOnceWithWhatHelps)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can start the program as a user other than the journal's owner";
    if (const QString porQue = usuario_comum::PorQueNaoPodeTerPasta(); !porQue.isEmpty())
        GTEST_SKIP() << "this machine cannot give the ordinary user a folder: " << porQue.toStdString();
    const QString porQue = CopiarProgramaParaOUsuarioComum();
    ASSERT_TRUE(porQue.isEmpty()) << "the program cannot be started as another user: "
                                  << porQue.toStdString();
    const QString dados = Caminho(QStringLiteral("Dados/"));
    const QString diario = dados + QStringLiteral(".transacao");
    // The index kept by a change of it; the journal's list names the kept file with its inode and
    // ends with its count and digest.
    const QString guardado = diario + QStringLiteral("/declaracoes.xml");
    GravarNoDados(guardado, "<Declaracoes/>\n");
    struct stat info = {};
    ASSERT_EQ(::stat(QFile::encodeName(guardado).constData(), &info), 0);
    const QByteArray lista =
        "VESK2006 transacao 2\n+ " + QByteArray::number(qulonglong(info.st_ino)) + " declaracoes.xml\n";
    GravarNoDados(diario + QStringLiteral("/manifesto"),
                  lista + "fim 1 " + QCryptographicHash::hash(lista, QCryptographicHash::Sha256).toHex() +
                      "\n");
    ASSERT_TRUE(usuario_comum::DarAoUsuarioComum(pasta.path()));
    for (const QString& doRoot : {diario, guardado, diario + QStringLiteral("/manifesto")})
        ASSERT_EQ(::lchown(QFile::encodeName(doRoot).constData(), 0, 0), 0) << doRoot.toStdString();
    const auto antes = ArquivosDe(diario);

    const Execucao execucao =
        Executar([](const QByteArray& erros) { return erros.contains("vesk2002: ") && erros.endsWith('\n'); },
                 {}, true);
    const QString erros = QString::fromUtf8(execucao.erros);
    EXPECT_TRUE(execucao.chegou) << execucao.erros.toStdString();
    EXPECT_TRUE(erros.contains(
        QStringLiteral(
            "vesk2002: Uma alteração interrompida das declarações armazenadas não pode ser desfeita "
            "por este usuário: ele não tem permissão para alterar a pasta %1, do usuário root "
            "(Permissão negada).")
            .arg(diario)))
        << execucao.erros.toStdString();
    EXPECT_TRUE(erros.contains(QStringLiteral("peça ao usuário root que abra o programa")))
        << execucao.erros.toStdString();
    // One set of advice.
    EXPECT_EQ(erros.count(QStringLiteral("abra o programa novamente")), 1) << execucao.erros.toStdString();
    for (const char* outro : {"verifique a pasta de dados", "eche o programa", "abra-o novamente"})
        EXPECT_FALSE(erros.contains(QString::fromUtf8(outro)))
            << outro << ": " << execucao.erros.toStdString();
    EXPECT_TRUE(execucao.continuavaAberto) << "a caixa de erro espera o usuário";
    EXPECT_EQ(ArquivosDe(diario), antes);
}

} // namespace
