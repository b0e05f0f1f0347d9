// The real program started on a broken installation: it must say why it cannot go on, not
// vanish.

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "tests/ui/apoio/aplicacao_teste.h"

namespace
{

class PartidaTest : public TesteComAplicacao
{
};

TEST_F(PartidaTest, MissingTablesAreToldBeforeTheProgramStops)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    ASSERT_TRUE(QDir(pasta.path()).mkpath(QStringLiteral("TabelasVazias")));
    QFile ini(pasta.filePath(QStringLiteral("VESK2006.INI")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[DirTabBases]\nDir=" + pasta.filePath(QStringLiteral("TabelasVazias")).toUtf8() + "/\n");
    ini.close();

    QProcess programa;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    ambiente.insert(QStringLiteral("TMPDIR"), pasta.path()); // a guard of its own
    programa.setProcessEnvironment(ambiente);
    programa.setWorkingDirectory(pasta.path());
    programa.start(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("vesk2002")), {});
    ASSERT_TRUE(programa.waitForStarted(10000));

    // The error box is modal: the words reach the standard error first, then the box waits.
    QByteArray erros;
    QElapsedTimer relogio;
    relogio.start();
    while (!erros.contains("vesk2002: ") && relogio.elapsed() < 30000 &&
           programa.state() == QProcess::Running) {
        programa.waitForReadyRead(500);
        erros += programa.readAllStandardError();
    }
    const bool continuavaAberto = programa.state() == QProcess::Running;
    programa.kill();
    programa.waitForFinished(10000);
    erros += programa.readAllStandardError();

    EXPECT_TRUE(erros.contains("vesk2002: ")) << erros.toStdString();
    EXPECT_TRUE(continuavaAberto) << "a caixa de erro espera o usuário";
}

} // namespace
