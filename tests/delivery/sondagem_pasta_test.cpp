// Work on folders done side by side under one bound: what did not end in time is left behind,
// knows it and changes nothing more, and its folder is remembered as one that did not answer until
// the user chooses it again; an error raised in time reaches the asker.

#include "delivery/lugar_da_gravacao.h"
#include "delivery/sondagem_pasta.h"
#include "model/excecoes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <atomic>
#include <future>
#include <gtest/gtest.h>
#include <memory>

namespace
{

class SondagemPastaTest : public ::testing::Test
{
  protected:
    // What the run remembers of the folders asked for here goes with the test.
    void TearDown() override { DefinirConsultaDePasta(nullptr); }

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
