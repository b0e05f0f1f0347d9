#pragma once
// Where a stored declaration comes from, for the tests that run a case on each: made by the
// program's own roads, or left by another program (the files of a declaration written by hand, which
// the program reads for the first time).

#include <QDir>
#include <QFile>
#include <QString>
#include <gtest/gtest.h>
#include <ostream>

enum class Origem { DoPrograma, DeOutroPrograma };

inline const QString CpfDoPrograma = QStringLiteral("52998224725");
inline const QString CpfDeOutroPrograma = QStringLiteral("11144477735");

inline QString CpfDaOrigem(Origem origem)
{
    return origem == Origem::DoPrograma ? CpfDoPrograma : CpfDeOutroPrograma;
}

inline const char* NomeDaOrigem(Origem origem)
{
    return origem == Origem::DoPrograma ? "declaração do programa" : "declaração de outro programa";
}

// The other program's declaration put into the data folder `dados`, with no run of the program on it.
inline void GravarDeclaracaoDeOutroPrograma(const QString& dados)
{
    const QString destino = dados + QLatin1Char('/') + CpfDeOutroPrograma;
    ASSERT_TRUE(QDir().mkpath(destino));
    for (const char* prefixo : {"DEC", "GC", "VC"}) {
        const QString nome = QString::fromLatin1(prefixo) + CpfDeOutroPrograma + QStringLiteral(".xml");
        ASSERT_TRUE(
            QFile::copy(QStringLiteral(VESK_TEST_DATA_DIR "/persistence/declaracao_gravada/entrada/") + nome,
                        destino + QLatin1Char('/') + nome));
    }
}
