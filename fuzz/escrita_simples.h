#pragma once
// How the fuzz targets put an input's bytes in a file: written plainly, its folder made first.
// The program's own safe write (a temporary file, a sync to the disk, a rename) would take most
// of each run's time; it stays fuzzed where the code under test calls it itself.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

inline void EscreverSimples(const QString& caminho, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    QFile arquivo(caminho);
    if (arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate))
        arquivo.write(bytes);
}
