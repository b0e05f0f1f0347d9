// The real program started on a broken installation: it must say why it cannot go on, not
// vanish, and nothing it reads before its window may hold it there.

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <functional>
#include <sys/stat.h>

#include "tests/support/prazo.h"
#include "tests/ui/apoio/aplicacao_teste.h"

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

    // The program started in the folder, with a guard of its own apart from any real session,
    // until `chegou` holds for what it wrote to its standard error so far, it ends, or a minute
    // passes; then it is ended.
    Execucao Executar(const std::function<bool(const QByteArray&)>& chegou) const
    {
        QProcess programa;
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        ambiente.insert(QStringLiteral("TMPDIR"), pasta.path());
        ambiente.insert(QStringLiteral("XDG_RUNTIME_DIR"), pasta.path());
        programa.setProcessEnvironment(ambiente);
        programa.setWorkingDirectory(pasta.path());
        programa.start(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("vesk2002")), {});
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

    QTemporaryDir pasta;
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

} // namespace
