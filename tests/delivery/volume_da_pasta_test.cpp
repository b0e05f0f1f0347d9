// Where a folder lies on its volume, read from the mount table: the mount that holds the folder (its
// device, the longest mount point above it, the later of two at one place), and the folder's path
// from the volume's root, which a drive mounted again at another place, or a folder of it mounted on
// its own, keeps.

#include "delivery/volume_da_pasta.h"
#include "tests/delivery/montagem_parada.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace
{

const QByteArray Tabela = "22 28 0:21 / /proc rw,relatime - proc proc rw\n"
                          "28 1 254:0 / / rw,relatime shared:1 - ext4 /dev/vda rw,discard\n"
                          "60 28 8:17 / /media/u/PEN rw,nosuid shared:40 master:2 - vfat /dev/sdb1 rw\n"
                          "61 28 8:33 / /media/u/PEN2 rw,nosuid - exfat /dev/sdc1 rw\n"
                          "62 28 8:49 / /media/u/MEU\\040PEN rw - vfat /dev/sdd1 rw\n"
                          "63 28 254:0 /home/u/gravadas /mnt/gravadas rw - ext4 /dev/vda rw\n"
                          "64 28 8:65 / /media/u/X rw - vfat /dev/sde1 rw\n"
                          "65 28 8:81 / /media/u/X rw - vfat /dev/sdf1 rw\n"
                          "66 28 8:97 /antiga /media/u/Y rw - ext4 /dev/sdg1 rw\n"
                          "67 28 8:97 /nova /media/u/Y rw - ext4 /dev/sdg1 rw\n"
                          "linha estragada\n";

struct CasoDoVolume {
    const char* nome;
    quint64 dispositivo;
    const char* pasta;
    const char* origem; // nothing when no mount holds it
    const char* caminho;
};

void PrintTo(const CasoDoVolume& caso, std::ostream* saida)
{
    *saida << caso.nome;
}

class MontagemDaPastaTest : public ::testing::TestWithParam<CasoDoVolume>
{
};

} // namespace

TEST_P(MontagemDaPastaTest, TheMountThatHoldsTheFolderAndItsPathWithinTheVolume)
{
    const CasoDoVolume caso = GetParam();
    const auto montagem = MontagemDe(Tabela, caso.dispositivo, QString::fromUtf8(caso.pasta));
    if (!caso.origem) {
        EXPECT_FALSE(montagem) << montagem->origem.toStdString();
        return;
    }
    ASSERT_TRUE(montagem);
    EXPECT_EQ(montagem->origem.toStdString(), caso.origem);
    EXPECT_EQ(montagem->caminho.toStdString(), caso.caminho);
}

INSTANTIATE_TEST_SUITE_P(
    Tabela, MontagemDaPastaTest,
    ::testing::Values(
        CasoDoVolume{"raiz_do_pen_drive", makedev(8, 17), "/media/u/PEN", "/dev/sdb1", "/"},
        CasoDoVolume{"pasta_do_pen_drive", makedev(8, 17), "/media/u/PEN/IRPF/2006", "/dev/sdb1",
                     "/IRPF/2006"},
        CasoDoVolume{"nome_que_comeca_como_outro_ponto", makedev(8, 33), "/media/u/PEN2/a", "/dev/sdc1",
                     "/a"},
        CasoDoVolume{"ponto_com_espaco", makedev(8, 49), "/media/u/MEU PEN/a", "/dev/sdd1", "/a"},
        CasoDoVolume{"disco_do_computador", makedev(254, 0), "/home/u/gravadas", "/dev/vda",
                     "/home/u/gravadas"},
        CasoDoVolume{"pasta_montada_por_si", makedev(254, 0), "/mnt/gravadas/2006", "/dev/vda",
                     "/home/u/gravadas/2006"},
        CasoDoVolume{"a_ultima_montada_no_mesmo_ponto", makedev(8, 81), "/media/u/X/a", "/dev/sdf1", "/a"},
        CasoDoVolume{"a_ultima_de_um_mesmo_dispositivo_no_mesmo_ponto", makedev(8, 97), "/media/u/Y/a",
                     "/dev/sdg1", "/nova/a"},
        CasoDoVolume{"outro_dispositivo", makedev(8, 113), "/media/u/PEN", nullptr, nullptr},
        CasoDoVolume{"dispositivo_montado_em_outro_lugar", makedev(8, 17), "/media/u/PEN2/a", nullptr,
                     nullptr}),
    [](const auto& info) { return std::string(info.param.nome); });

// The system's own answer, where it keeps names of volumes by UUID: a folder and a link to it lie at
// one place of one volume.
TEST(LugarNoVolumeTest, AFolderAndALinkToItLieAtOnePlace)
{
    if (!QFileInfo(QStringLiteral("/dev/disk/by-uuid")).isDir())
        GTEST_SKIP()
            << "this system keeps no names of volumes by UUID (/dev/disk/by-uuid): no volume is told "
               "here, and a mark counts by the folder's device and inode";
    QTemporaryDir base;
    ASSERT_TRUE(base.isValid());
    const QString pasta = base.filePath(QStringLiteral("pasta"));
    const QString ligacao = base.filePath(QStringLiteral("ligacao"));
    ASSERT_TRUE(QDir().mkpath(pasta));
    ASSERT_TRUE(QFile::link(pasta, ligacao));
    struct stat info = {};
    ASSERT_EQ(::stat(QFile::encodeName(pasta).constData(), &info), 0);
    const auto lugar = LugarNoVolumeDe(pasta, info.st_dev);
    if (!lugar)
        GTEST_SKIP() << "no UUID names the device of " << pasta.toStdString();
    EXPECT_TRUE(lugar->caminho.endsWith(QStringLiteral("/pasta"))) << lugar->caminho.toStdString();
    EXPECT_EQ(LugarNoVolumeDe(ligacao, info.st_dev), lugar);
}

// A volume is told by its UUID, which stays with the drive wherever it is mounted again, never by its
// label, which the user may change and many drives share. The device folder is the test's own (a
// tmpfs over /dev in a mount namespace of the test's thread), naming one drive both ways as udev
// does, and the drive a small file system mounted with that device as its source.
TEST(LugarNoVolumeTest, AVolumeIsToldByItsUuidNotByItsLabel)
{
    const QString uuid = QStringLiteral("2A5C-1F3B");
    QTemporaryDir base;
    ASSERT_TRUE(base.isValid());
    const QString ponto = base.filePath(QStringLiteral("pen"));
    ASSERT_TRUE(QDir().mkpath(ponto));
    montagem_parada::Montagens montagens;
    QString porQueNao = montagens.PorQueNao();
    if (porQueNao.isEmpty())
        porQueNao = montagens.Tmpfs(QStringLiteral("/dev"));
    if (porQueNao.isEmpty() && (!QDir().mkpath(QStringLiteral("/dev/disk/by-uuid")) ||
                                !QDir().mkpath(QStringLiteral("/dev/disk/by-label")) ||
                                ::mknod("/dev/vesk-pen", S_IFBLK | 0600, makedev(7, 250)) != 0))
        porQueNao = QStringLiteral("um dispositivo de blocos não se cria no /dev próprio do teste");
    if (porQueNao.isEmpty())
        porQueNao = montagens.Tmpfs(ponto, QStringLiteral("/dev/vesk-pen"));
    if (!porQueNao.isEmpty())
        GTEST_SKIP() << "this machine cannot give the test a device folder and a drive of its own: "
                     << porQueNao.toStdString();
    ASSERT_TRUE(QFile::link(QStringLiteral("../../vesk-pen"), QStringLiteral("/dev/disk/by-uuid/") + uuid));
    ASSERT_TRUE(QFile::link(QStringLiteral("../../vesk-pen"), QStringLiteral("/dev/disk/by-label/PEN")));
    const QString pasta = QDir(ponto).filePath(QStringLiteral("IRPF"));
    ASSERT_TRUE(QDir().mkpath(pasta));
    struct stat info = {};
    ASSERT_EQ(::stat(QFile::encodeName(pasta).constData(), &info), 0);

    const auto lugar = LugarNoVolumeDe(pasta, info.st_dev);
    ASSERT_TRUE(lugar) << "the drive's volume was not told";
    EXPECT_EQ(lugar->volume.toStdString(), uuid.toStdString());
    EXPECT_EQ(lugar->caminho.toStdString(), "/IRPF");
}
