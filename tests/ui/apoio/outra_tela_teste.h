#pragma once
// Tests run again on a screen of another size: a run of the test program of its own, whose
// offscreen platform is given a single screen of that size, and which an environment variable tells
// the size it was meant to get, so that its tests check first that the platform gave it.

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QIODevice>
#include <QProcess>
#include <QProcessEnvironment>
#include <QScreen>
#include <QSize>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <string>

#include "tests/support/prazo.h"
#include "tests/ui/apoio/programa_filho_teste.h"

namespace outra_tela
{

// A screen's size as the runs and the cases write it: 800x600.
inline QString Nome(const QSize& tela)
{
    return QStringLiteral("%1x%2").arg(tela.width()).arg(tela.height());
}

// A case named by the size of its screen.
inline std::string NomeDoCaso(const ::testing::TestParamInfo<QSize>& info)
{
    return Nome(info.param).toStdString();
}

// In a run that `variavel` tells the screen it was meant to get, `tela` is that screen; in any
// other run, nothing is checked.
inline void ConferirTela(const char* variavel, const QScreen& tela)
{
    if (const QByteArray esperada = qgetenv(variavel); !esperada.isEmpty()) {
        ASSERT_EQ(Nome(tela.geometry().size()), QString::fromLatin1(esperada));
    }
}

// The tests `filtro` picks (as --gtest_filter), run again in a test program of their own whose only
// screen is `tela`, `variavel` telling it the size: all `quantos` of them pass, whatever share of
// the tests this process runs.
inline void RodarNaTela(const QSize& tela, const char* variavel, const QString& filtro, int quantos)
{
    const QString nome = Nome(tela);
    SCOPED_TRACE(nome.toStdString());
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString configuracao = pasta.filePath(QStringLiteral("tela.json"));
    QFile arquivo(configuracao);
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.write(QStringLiteral(R"({"screens": [{"name": "tela", "x": 0, "y": 0, "width": %1, "height": %2,
                                     "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                      .arg(tela.width())
                      .arg(tela.height())
                      .toUtf8());
    arquivo.close();

    QProcess execucao;
    QProcessEnvironment ambiente = programa_filho::Ambiente();
    ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"),
                    QStringLiteral("offscreen:configfile=") + configuracao);
    ambiente.insert(QString::fromLatin1(variavel), nome);
    execucao.setProcessEnvironment(ambiente);
    execucao.setProcessChannelMode(QProcess::MergedChannels);
    execucao.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + filtro});
    ASSERT_TRUE(execucao.waitForStarted(prazo::kEventoMs));
    ASSERT_TRUE(execucao.waitForFinished(4 * prazo::kEventoMs));
    const QByteArray saida = execucao.readAll();
    EXPECT_EQ(execucao.exitCode(), 0) << saida.toStdString();
    // GoogleTest counts one test in the singular.
    const QByteArray passaram =
        "[  PASSED  ] " + QByteArray::number(quantos) + (quantos == 1 ? " test." : " tests");
    EXPECT_TRUE(saida.contains(passaram)) << saida.toStdString();
}

} // namespace outra_tela
