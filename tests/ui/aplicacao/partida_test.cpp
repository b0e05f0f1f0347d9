// The real program started on a broken installation: it must say why it cannot go on, not
// vanish.

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "tests/support/prazo.h"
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
    ASSERT_TRUE(programa.waitForStarted(prazo::kEventoMs));

    // The error box is modal: the words reach the standard error first, then the box waits.
    programa.setReadChannel(QProcess::StandardError);
    QByteArray erros;
    const QDeadlineTimer fim(prazo::kEvento);
    while (!erros.contains("vesk2002: ") && !fim.hasExpired() && programa.state() == QProcess::Running) {
        programa.waitForReadyRead(static_cast<int>(fim.remainingTime()));
        erros += programa.readAllStandardError();
    }
    const bool continuavaAberto = programa.state() == QProcess::Running;
    programa.kill();
    programa.waitForFinished(prazo::kEventoMs);
    erros += programa.readAllStandardError();

    EXPECT_TRUE(erros.contains("vesk2002: ")) << erros.toStdString();
    EXPECT_TRUE(continuavaAberto) << "a caixa de erro espera o usuário";
}

} // namespace
