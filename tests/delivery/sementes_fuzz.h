#pragma once
// The fuzz targets start from files the program writes: the tests that write such files and
// read them back also keep them as seeds when VESK_FUZZ_SEMENTES names the fuzz folder
// (<folder>/<corpus>/<name>.bin, the parts of a seed joined by the byte 0x01 as the targets cut
// them). Without the variable nothing is kept.

#include "persistence/arquivos.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <gtest/gtest.h>

inline QByteArray BytesDoArquivo(const QString& caminho)
{
    QFile arquivo(caminho);
    EXPECT_TRUE(arquivo.open(QIODevice::ReadOnly)) << caminho.toStdString();
    return arquivo.readAll();
}

inline void GuardarSemente(const char* corpus, const char* nome, const QList<QByteArray>& partes)
{
    const QString pasta = qEnvironmentVariable("VESK_FUZZ_SEMENTES");
    if (pasta.isEmpty())
        return;
    const QString destino = QDir(pasta).filePath(QString::fromLatin1(corpus) + u'/' +
                                                 QString::fromLatin1(nome) + QStringLiteral(".bin"));
    EXPECT_TRUE(GravarArquivoSeguro(destino, partes.join('\x01'))) << destino.toStdString();
}
