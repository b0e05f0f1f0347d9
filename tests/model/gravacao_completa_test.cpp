// The model's own files (the settings, the log started or restarted) when the disk refuses their
// bytes at the flush: the write fails and every file of the folder stays as it was; a file system
// that cannot flush a file at all (EINVAL) writes as usual.
#include "model/classe_str.h"
#include "model/ini.h"
#include "tests/support/sincronizacao_falha.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <functional>
#include <gtest/gtest.h>
#include <map>

namespace
{

using Arquivos = std::map<QString, QByteArray>;

const QByteArray Configuracao = "[Preferencias]\r\nEfetuarLog=1\r\nOrdBemItem=0\r\n";
const QByteArray LogCheio = QByteArray(1000001, 'x');

class GravacaoCompletaTest : public ::testing::Test
{
  protected:
    void SetUp() override { ASSERT_TRUE(pasta_.isValid()); }
    void TearDown() override { TIni::DefinirPastaInicial(QString()); }

    void Gravar(const QString& nome, const QByteArray& bytes)
    {
        QFile arquivo(pasta_.filePath(nome));
        ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
        ASSERT_EQ(arquivo.write(bytes), bytes.size());
    }
    // Every file of the folder with its bytes: a temporary left behind shows too.
    Arquivos Fotografar() const
    {
        Arquivos arquivos;
        const QDir dir(pasta_.path());
        for (const QString& nome : dir.entryList(QDir::Files | QDir::Hidden)) {
            QFile arquivo(dir.filePath(nome));
            arquivos[nome] = arquivo.open(QIODevice::ReadOnly) ? arquivo.readAll() : QByteArray("<ilegível>");
        }
        return arquivos;
    }

    QTemporaryDir pasta_;
};

struct Escrita {
    const char* nome;
    bool logCheio; // a log over its limit is there, to be restarted
    std::function<void()> escrever;
    const char* arquivo;
    QByteArray esperado; // what the written file holds when the flush is no failure
};

TEST_F(GravacaoCompletaTest, AFailedFlushFailsTheWriteAndLeavesEveryFileAsItWas)
{
    const Escrita escritas[] = {
        {"settings", false, [] { TIni::Create()->SetOrdBemItem(true); }, "VESK2006.INI",
         "[Preferencias]\r\nEfetuarLog=1\r\nOrdBemItem=1\r\n"},
        {"log started", false, [] { TClasseStr::GravarLog(QStringLiteral("linha")); }, "VESK.TXT",
         ", Arquivo de log CRIADO\r\n\r\n"},
        {"log restarted", true, [] { TClasseStr::GravarLog(QStringLiteral("linha")); }, "VESK.TXT",
         ", Arquivo de log ZERADO\r\n\r\n"},
    };
    const struct {
        int erro;
        bool falha;
    } respostas[] = {{EIO, true}, {ENOSPC, true}, {EINVAL, false}};
    for (const Escrita& escrita : escritas) {
        for (const auto& resposta : respostas) {
            SCOPED_TRACE(std::string(escrita.nome) + ", errno " + std::to_string(resposta.erro));
            QDir(pasta_.path()).removeRecursively();
            ASSERT_TRUE(QDir().mkpath(pasta_.path()));
            Gravar("VESK2006.INI", Configuracao);
            if (escrita.logCheio)
                Gravar("VESK.TXT", LogCheio);
            TIni::DefinirPastaInicial(pasta_.path());
            const Arquivos antes = Fotografar();
            int sincronizacoes = 0;
            {
                SincronizacaoFalha falha(resposta.erro);
                escrita.escrever();
                sincronizacoes = falha.Total();
            }
            EXPECT_EQ(sincronizacoes, 1);
            const Arquivos depois = Fotografar();
            if (resposta.falha) {
                EXPECT_EQ(depois, antes);
                continue;
            }
            const QByteArray gravado =
                depois.count(escrita.arquivo) ? depois.at(escrita.arquivo) : "<ausente>";
            EXPECT_TRUE(gravado.contains(escrita.esperado)) << gravado.left(200).toStdString();
            EXPECT_EQ(depois.size(), antes.size() + (antes.count(escrita.arquivo) ? 0 : 1));
        }
    }
}

} // namespace
