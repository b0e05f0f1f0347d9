// Why this machine cannot give the unprivileged user a folder (usuario_comum::PorQueNaoPodeTerPasta),
// on which every test run as that user skips: asked with the system's temporary folder (TMPDIR, which
// QDir::tempPath() reads) pointed at folders he can and cannot enter, it answers empty for the first
// and names the folder for the second. A check that answered the other way round would skip those
// tests where they can run, and let them pass unrun.

#include "tests/support/usuario_comum.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

// For its life, the system's temporary folder is `pasta`; the one before, set or not, comes back
// after.
class TemporariaEm
{
  public:
    explicit TemporariaEm(const QString& pasta)
        : definida_(qEnvironmentVariableIsSet("TMPDIR")), antes_(qgetenv("TMPDIR"))
    {
        qputenv("TMPDIR", QFile::encodeName(pasta));
    }
    ~TemporariaEm()
    {
        if (definida_)
            qputenv("TMPDIR", antes_);
        else
            qunsetenv("TMPDIR");
    }
    TemporariaEm(const TemporariaEm&) = delete;
    TemporariaEm& operator=(const TemporariaEm&) = delete;

  private:
    bool definida_;
    QByteArray antes_;
};

} // namespace

TEST(UsuarioComumTest, NoReasonWhereTheUnprivilegedUserEntersTheTemporaryFolderAndItsNameWhereHeCannot)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "run as a user other than root, the unprivileged user is this one, whom no folder "
                        "of his own keeps out: the check answers empty by design, with nothing to tell apart";
    const QString temporariaAntes = QDir::tempPath();
    QTemporaryDir base;
    ASSERT_TRUE(base.isValid());
    ASSERT_EQ(::chmod(QFile::encodeName(base.path()).constData(), 0755), 0);
    // Asked apart from the check: whether the system lets a process become that user, and whether he
    // then reaches the folder the cases are made in.
    const QByteArray caminhoBase = QFile::encodeName(base.path());
    const auto alcanca = usuario_comum::Executar(
        [&caminhoBase] { return QByteArray(::access(caminhoBase.constData(), X_OK) == 0 ? "sim" : "não"); });
    if (!alcanca)
        GTEST_SKIP() << "the system refuses a process the change to the unprivileged user ("
                     << usuario_comum::Ninguem << ")";
    if (*alcanca != "sim")
        GTEST_SKIP() << "the unprivileged user cannot enter the temporary folder "
                     << temporariaAntes.toStdString() << ", where the test makes its folders";

    const struct {
        const char* nome;
        mode_t modo;
        uid_t dono;
        bool entra;
    } casos[] = {
        {"aberta", 0755, 0, true},
        {"do-usuario-comum", 0700, usuario_comum::Ninguem, true},
        {"fechada-do-root", 0700, 0, false},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        const QString pasta = base.filePath(QString::fromLatin1(caso.nome));
        const QByteArray caminho = QFile::encodeName(pasta);
        ASSERT_EQ(::mkdir(caminho.constData(), caso.modo), 0);
        ASSERT_EQ(::chmod(caminho.constData(), caso.modo), 0);
        ASSERT_EQ(::lchown(caminho.constData(), caso.dono, caso.dono), 0);
        const TemporariaEm temporaria(pasta);
        ASSERT_EQ(QFileInfo(QDir::tempPath()).canonicalFilePath(), QFileInfo(pasta).canonicalFilePath());
        const QString porQue = usuario_comum::PorQueNaoPodeTerPasta();
        const std::string dito = "the check answered \"" + porQue.toStdString() + "\"";
        if (caso.entra)
            EXPECT_TRUE(porQue.isEmpty()) << dito;
        else
            EXPECT_TRUE(porQue.contains(QDir::tempPath())) << dito;
    }
    EXPECT_EQ(QDir::tempPath(), temporariaAntes);
}
