// The optional log VESK.TXT.
#include "model/classe_str.h"
#include "model/ini.h"
#include "tests/support/sem_esperar.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

class LogTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(pasta_.isValid());
        Configurar("[Preferencias]\r\nEfetuarLog=1\r\n");
    }
    void TearDown() override { TIni::DefinirPastaInicial(QString()); }

    void Configurar(const QByteArray& ini)
    {
        Gravar("VESK2006.INI", ini);
        TIni::DefinirPastaInicial(pasta_.path());
    }
    void Gravar(const QString& nome, const QByteArray& conteudo)
    {
        QFile arquivo(pasta_.filePath(nome));
        ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
        arquivo.write(conteudo);
    }
    QByteArray Log() const
    {
        QFile arquivo(pasta_.filePath("VESK.TXT"));
        return arquivo.open(QIODevice::ReadOnly) ? arquivo.readAll() : QByteArray();
    }
    QList<QByteArray> Linhas() const { return Log().split('\n'); }

    QTemporaryDir pasta_;
};

static const QRegularExpression kMomento(QStringLiteral("^\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d, "));

TEST_F(LogTest, DesligadoNaoCriaArquivo)
{
    Configurar("[Preferencias]\r\nEfetuarLog=0\r\n");
    TClasseStr::GravarLog("texto");
    EXPECT_FALSE(QFile::exists(pasta_.filePath("VESK.TXT")));
}

// The README calls the setting a boolean: written in words it is read as they say.
TEST_F(LogTest, LigadoPorExtensoGravaEDesligadoPorExtensoNao)
{
    const std::pair<QByteArray, bool> casos[] = {
        {"true", true}, {"TRUE", true}, {"True", true}, {"false", false}, {"False", false}, {"1", true},
    };
    for (const auto& [valor, grava] : casos) {
        QFile::remove(pasta_.filePath("VESK.TXT"));
        Configurar("[Preferencias]\r\nEfetuarLog=" + valor + "\r\n");
        TClasseStr::GravarLog(QStringLiteral("Abrindo declaração"));
        EXPECT_EQ(Log().contains(", Abrindo declara\xE7\xE3o\r\n"), grava) << valor.constData();
    }
}

TEST_F(LogTest, PrimeiraLinhaCriaOArquivo)
{
    TClasseStr::GravarLog(QStringLiteral("Declaração aberta"));
    TClasseStr::GravarLog("");
    const auto linhas = Linhas();
    ASSERT_EQ(linhas.size(), 5); // header, blank, text, blank written by "", final split
    EXPECT_TRUE(QString::fromLatin1(linhas[0]).contains(kMomento)) << linhas[0].constData();
    EXPECT_TRUE(linhas[0].endsWith(", Arquivo de log CRIADO\r"));
    EXPECT_EQ(linhas[1], "\r");
    EXPECT_TRUE(QString::fromLatin1(linhas[2]).contains(kMomento));
    EXPECT_TRUE(linhas[2].endsWith(", Declara\xE7\xE3o aberta\r")); // Windows-1252
    EXPECT_EQ(linhas[3], "\r");
    EXPECT_EQ(linhas[4], "");
}

TEST_F(LogTest, LimiteDeUmMilhaoDeBytes)
{
    const QByteArray cheio(1000000, 'x');
    Gravar("VESK.TXT", cheio);
    TClasseStr::GravarLog("mais");
    EXPECT_TRUE(Log().startsWith(cheio));
    EXPECT_TRUE(Log().endsWith(", mais\r\n"));

    Gravar("VESK.TXT", cheio + "y");
    TClasseStr::GravarLog("depois");
    const auto linhas = Linhas();
    ASSERT_EQ(linhas.size(), 4);
    EXPECT_TRUE(linhas[0].endsWith(", Arquivo de log ZERADO\r"));
    EXPECT_EQ(linhas[1], "\r");
    EXPECT_TRUE(linhas[2].endsWith(", depois\r"));
}

TEST_F(LogTest, PastaInexistenteNaoLevantaErro)
{
    Configurar("[Preferencias]\r\nEfetuarLog=1\r\n[DirAplicacao]\r\nDir=" +
               pasta_.filePath("nao/existe").toUtf8() + "\r\n");
    EXPECT_NO_THROW(TClasseStr::GravarLog("texto"));
    EXPECT_FALSE(QDir(pasta_.filePath("nao")).exists());
}

// A FIFO in the log's place would hold the program until something read it: the line is left
// out at once, and the FIFO stays what it is.
TEST_F(LogTest, FifoNoLugarDoLogNaoSeguraOPrograma)
{
    const QString log = pasta_.filePath("VESK.TXT");
    ASSERT_EQ(::mkfifo(QFile::encodeName(log).constData(), 0600), 0);
    EXPECT_EQ(sem_esperar::MensagemSemEsperar([] { TClasseStr::GravarLog("texto"); }, {log}),
              sem_esperar::NenhumErro);
    EXPECT_FALSE(QFileInfo(log).isFile());
}
