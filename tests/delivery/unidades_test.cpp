// The removable units the recording and transmission screens list when they open: read from the
// mount table, and only the mounts under the removable-media folders asked for, side by side under
// one bounded wait, so that no mount that does not answer holds the screen.

#include "delivery/unidades.h"
#include "tests/delivery/pastas_sem_resposta.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <gtest/gtest.h>

using sem_resposta::kMuitasEsperas;
using sem_resposta::PastasQueNaoRespondem;

namespace
{

// What /proc/self/mountinfo says of the machine: its disk, a share gone, a drive under /media (its
// device named by a label), one read-only (by its mount or by its file system), one stopped under
// /run/media, a name with a blank (the table writes it in octal) and optional fields, and a folder
// of its own over /media itself.
const QByteArray kTabela =
    "22 1 254:0 / / rw,relatime - ext4 /dev/vda rw\n"
    "30 22 0:40 / /mnt/morta rw,relatime - nfs servidor:/exportada rw,vers=4\n"
    "31 22 8:17 / /media/u/PEN rw,nosuid,nodev - vfat %1 rw\n"
    "32 22 11:0 / /media/u/CD ro,nosuid - iso9660 /dev/vesk-teste-cd ro\n"
    "33 22 8:33 / /media/u/TRAVADO rw,nosuid - vfat /dev/vesk-teste-travado ro\n"
    "34 22 0:44 / /run/media/u/PARADA rw,nosuid shared:7 - fuse.sshfs parada rw\n"
    "35 22 8:49 / /media/u/com\\040espaco rw,nosuid shared:9 master:2 - exfat /dev/vesk-teste-x rw\n"
    "36 22 0:46 / /media rw - tmpfs tmpfs rw\n";

class UnidadesTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // The device and the link udev makes of its label, "\x20" for the blank.
        const QString dispositivo = pasta.filePath(QStringLiteral("sdb1"));
        QFile(dispositivo).open(QIODevice::WriteOnly);
        QDir().mkpath(pasta.filePath(QStringLiteral("por-rotulo")));
        ASSERT_TRUE(QFile::link(QStringLiteral("../sdb1"),
                                pasta.filePath(QStringLiteral("por-rotulo/PEN\\x20DRIVE"))));
        DefinirTabelaMontagens(
            [tabela = QString::fromUtf8(kTabela).arg(dispositivo).toUtf8()] { return tabela; },
            pasta.filePath(QStringLiteral("por-rotulo")));
        for (const char* inventada : {"/media/u/PEN", "/media/u/CD", "/media/u/TRAVADO",
                                      "/media/u/com espaco", "/run/media/u/PARADA"})
            semResposta.Inventar(QString::fromUtf8(inventada));
    }
    void TearDown() override { DefinirTabelaMontagens(nullptr); }

    // Each unit's folder; a drive with no label is named by its folder.
    static QStringList Pastas(const std::vector<UnidadeGravacao>& unidades)
    {
        QStringList pastas;
        for (const UnidadeGravacao& unidade : unidades) {
            EXPECT_EQ(unidade.nome, unidade.pasta == QStringLiteral("/media/u/PEN/")
                                        ? QStringLiteral("PEN DRIVE")
                                        : unidade.pasta.chopped(1));
            pastas << unidade.pasta;
        }
        return pastas;
    }

    QTemporaryDir pasta;
    PastasQueNaoRespondem semResposta{{QStringLiteral("morta"), QStringLiteral("PARADA")}};
};

} // namespace

TEST_F(UnidadesTest, OnlyTheMountsUnderTheRemovableMediaFoldersAreAskedForUnderOneBound)
{
    const auto inicio = std::chrono::steady_clock::now();
    const QStringList gravaveis = Pastas(Unidades::Removiveis());
    EXPECT_LT(std::chrono::steady_clock::now() - inicio, kMuitasEsperas);
    EXPECT_EQ(gravaveis,
              QStringList({QStringLiteral("/media/u/PEN/"), QStringLiteral("/media/u/com espaco/")}));
    // The share gone is never asked for, nor the read-only drives when only writable ones are
    // listed; the stopped drive is asked for once, and left out.
    EXPECT_EQ(semResposta.Perguntas(QStringLiteral("/mnt/morta")), 0);
    EXPECT_EQ(semResposta.Perguntas(QStringLiteral("/media/u/CD")), 0);
    EXPECT_EQ(semResposta.Perguntas(QStringLiteral("/media/u/TRAVADO")), 0);
    EXPECT_EQ(semResposta.Perguntas(QStringLiteral("/media")), 0);
    EXPECT_TRUE(semResposta.EsperarPresos());
    EXPECT_EQ(semResposta.Perguntas(QStringLiteral("/run/media/u/PARADA")), 1);
    EXPECT_LE(semResposta.Esperas(), 1);
    EXPECT_FALSE(semResposta.PerguntadaAqui());

    // For reading, the read-only drives too; the stopped one is waited for again (it may have been
    // taken out and put back), and listed once it answers.
    EXPECT_EQ(Pastas(Unidades::Removiveis(false)),
              QStringList({QStringLiteral("/media/u/PEN/"), QStringLiteral("/media/u/CD/"),
                           QStringLiteral("/media/u/TRAVADO/"), QStringLiteral("/media/u/com espaco/")}));
    EXPECT_EQ(semResposta.Perguntas(QStringLiteral("/mnt/morta")), 0);
    semResposta.Soltar();
    EXPECT_EQ(Pastas(Unidades::Removiveis()),
              QStringList({QStringLiteral("/media/u/PEN/"), QStringLiteral("/run/media/u/PARADA/"),
                           QStringLiteral("/media/u/com espaco/")}));
}

// "Computador": "/" and the user's folder first, then every removable volume by its name, read-only
// ones too; the stopped drive listed as not answering, under the same one bound; the share gone, no
// removable volume, never asked for.
TEST_F(UnidadesTest, TheComputerListsTheRootTheUsersFolderAndEveryRemovableVolume)
{
    const auto inicio = std::chrono::steady_clock::now();
    const std::vector<UnidadeDoComputador> unidades = Unidades::DoComputador();
    EXPECT_LT(std::chrono::steady_clock::now() - inicio, kMuitasEsperas);
    QStringList vistas;
    for (const UnidadeDoComputador& unidade : unidades)
        vistas << QStringLiteral("%1=%2%3").arg(
            unidade.nome, unidade.pasta, unidade.responde ? QString() : QStringLiteral(" (não responde)"));
    EXPECT_EQ(
        vistas,
        QStringList({QStringLiteral("/=/"), Unidades::kPessoalNome + u'=' + QDir::cleanPath(QDir::homePath()),
                     QStringLiteral("PEN DRIVE=/media/u/PEN"), QStringLiteral("/media/u/CD=/media/u/CD"),
                     QStringLiteral("/media/u/TRAVADO=/media/u/TRAVADO"),
                     QStringLiteral("/run/media/u/PARADA=/run/media/u/PARADA (não responde)"),
                     QStringLiteral("/media/u/com espaco=/media/u/com espaco")}));
    EXPECT_EQ(semResposta.Perguntas(QStringLiteral("/mnt/morta")), 0);
    EXPECT_LE(semResposta.Esperas(), 1);
    EXPECT_FALSE(semResposta.PerguntadaAqui());
}
