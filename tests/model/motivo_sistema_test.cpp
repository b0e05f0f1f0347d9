// What a refusal of permission tells the user: everything of the way that refuses him, each with its
// owner, what he may not do with it (change it, or read it) and what helps, so that one round with
// that owner suffices. Each case is refused for real,
// to the unprivileged user (usuario_comum.h), and told with the system's own error number.

#include "model/motivo_sistema.h"
#include "tests/support/usuario_comum.h"

#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace
{

// One file or folder of a case: a folder ends in "/"; made by root, then given to its owner and
// mode (folders last, deepest first, so that a closed folder is closed after what it holds was made).
struct Entrada {
    const char* caminho;
    uid_t dono;
    mode_t modo;
};

enum class Operacao { Escrever, Apagar, Ler };

class MotivoDaRecusaTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(pasta.isValid());
        ASSERT_EQ(::chmod(QFile::encodeName(pasta.path()).constData(), 0755), 0);
    }

    QString Caminho(const char* relativo) const
    {
        QString caminho = pasta.path() + u'/' + QString::fromUtf8(relativo);
        if (caminho.endsWith(u'/'))
            caminho.chop(1);
        return caminho;
    }

    void Montar(const std::vector<Entrada>& entradas)
    {
        for (const Entrada& entrada : entradas) {
            const QByteArray caminho = QFile::encodeName(Caminho(entrada.caminho));
            if (QByteArray(entrada.caminho).endsWith('/')) {
                ASSERT_EQ(::mkdir(caminho.constData(), 0700), 0) << entrada.caminho;
            } else {
                const int descritor =
                    ::open(caminho.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
                ASSERT_GE(descritor, 0) << entrada.caminho;
                ::close(descritor);
            }
        }
        for (auto it = entradas.rbegin(); it != entradas.rend(); ++it) {
            const QByteArray caminho = QFile::encodeName(Caminho(it->caminho));
            ASSERT_EQ(::lchown(caminho.constData(), it->dono, it->dono), 0) << it->caminho;
            ASSERT_EQ(::chmod(caminho.constData(), it->modo), 0) << it->caminho;
        }
    }

    QTemporaryDir pasta;
};

} // namespace

TEST_F(MotivoDaRecusaTest, ARefusalNamesEverythingOfTheWayThatRefusesWithItsOwnerAndWhatHelps)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can leave files and folders of another user on this user's way";
    constexpr uid_t root = 0;
    constexpr uid_t usuario = usuario_comum::Ninguem;
    const QString pedir =
        QStringLiteral(": peça ao usuário root (ou ao administrador do sistema) que corrija %1 "
                       "para este usuário");
    const struct {
        const char* nome;
        std::vector<Entrada> entradas;
        const char* alvo;
        Operacao operacao;
        int erro; // what the system answers
        QString dito;
    } casos[] = {
        {"o arquivo e a pasta que o guarda, ambos de outro usuário",
         {{"d/", root, 0755}, {"d/f", root, 0644}},
         "d/f",
         Operacao::Escrever,
         EACCES,
         QStringLiteral(
             "Permissão negada. O arquivo %1 é do usuário root, e este usuário não tem permissão para "
             "alterá-lo")
                 .arg(Caminho("d/f")) +
             pedir.arg(QStringLiteral("as permissões desse arquivo")) +
             QStringLiteral(
                 ". A pasta %1 é do usuário root, e este usuário não tem permissão para alterar o que "
                 "ela contém")
                 .arg(Caminho("d")) +
             pedir.arg(QStringLiteral("as permissões dessa pasta"))},
        {"uma pasta do caminho, acima da que guarda o arquivo, que ele não pode abrir",
         {{"a/", root, 0700}, {"a/b/", usuario, 0755}, {"a/b/f", usuario, 0644}},
         "a/b/f",
         Operacao::Escrever,
         EACCES,
         QStringLiteral(
             "Permissão negada. A pasta %1 é do usuário root, e este usuário não tem permissão para "
             "abri-la")
                 .arg(Caminho("a")) +
             pedir.arg(QStringLiteral("as permissões dessa pasta e do que está dentro dela no caminho até %1")
                           .arg(Caminho("a/b/f")))},
        // Passing through a folder takes its search permission alone: one he may not list is
        // no refusal of his.
        {"uma pasta do caminho que ele atravessa sem poder ver o que ela contém",
         {{"x/", root, 0711}, {"x/p/", usuario, 0555}},
         "x/p/novo",
         Operacao::Escrever,
         EACCES,
         QStringLiteral(
             "Permissão negada. A pasta %1 é deste mesmo usuário, mas ele não tem permissão para alterar "
             "o que ela contém: corrija as permissões dessa pasta")
             .arg(Caminho("x/p"))},
        {"o arquivo dele, só para leitura, numa pasta que ele atravessa e altera sem poder ver o que ela "
         "contém",
         {{"q/", usuario, 0300}, {"q/f", usuario, 0444}},
         "q/f",
         Operacao::Escrever,
         EACCES,
         QStringLiteral(
             "Permissão negada. O arquivo %1 é deste mesmo usuário, mas ele não tem permissão para "
             "alterá-lo: corrija as permissões desse arquivo")
             .arg(Caminho("q/f"))},
        {"o arquivo de outro usuário numa pasta de todos que só deixa cada um apagar o que é seu",
         {{"t/", root, 01777}, {"t/f", root, 0644}},
         "t/f",
         Operacao::Apagar,
         EPERM,
         QStringLiteral(
             "Operação não permitida. O arquivo %1 é do usuário root, e este usuário não tem permissão "
             "para alterá-lo")
                 .arg(Caminho("t/f")) +
             pedir.arg(QStringLiteral("as permissões e os atributos (como o de imutável) desse arquivo"))},
        // A reading asks the file alone: the folder that holds it, which he may not change, has no part.
        {"o arquivo de outro usuário, que só ele lê, numa pasta que este usuário não pode alterar",
         {{"r/", root, 0755}, {"r/f", root, 0600}},
         "r/f",
         Operacao::Ler,
         EACCES,
         QStringLiteral(
             "Permissão negada. O arquivo %1 é do usuário root, e este usuário não tem permissão para lê-lo")
                 .arg(Caminho("r/f")) +
             pedir.arg(QStringLiteral("as permissões desse arquivo"))},
        {"a pasta do próprio usuário, fechada para gravação",
         {{"p/", usuario, 0555}},
         "p/novo",
         Operacao::Escrever,
         EACCES,
         QStringLiteral(
             "Permissão negada. A pasta %1 é deste mesmo usuário, mas ele não tem permissão para alterar "
             "o que ela contém: corrija as permissões dessa pasta")
             .arg(Caminho("p"))},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        ASSERT_NO_FATAL_FAILURE(Montar(caso.entradas));
        const QString alvo = Caminho(caso.alvo);
        const Operacao operacao = caso.operacao;
        const auto dito = usuario_comum::Executar([&alvo, operacao] {
            const QByteArray caminho = QFile::encodeName(alvo);
            const int descritor =
                operacao == Operacao::Apagar ? ::unlink(caminho.constData())
                : operacao == Operacao::Ler
                    ? ::open(caminho.constData(), O_RDONLY | O_CLOEXEC)
                    : ::open(caminho.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
            if (descritor >= 0)
                return QByteArray("<feito>");
            const int erro = errno;
            const QString motivo =
                operacao == Operacao::Ler ? MotivoDaRecusaDeLeitura(alvo, erro) : MotivoDaRecusa(alvo, erro);
            return QByteArray::number(erro) + ' ' + motivo.toUtf8();
        });
        ASSERT_TRUE(dito.has_value()) << "the unprivileged user's process did not end well";
        EXPECT_EQ(QString::fromUtf8(*dito).toStdString(),
                  (QString::number(caso.erro) + u' ' + caso.dito).toStdString());
    }
}
