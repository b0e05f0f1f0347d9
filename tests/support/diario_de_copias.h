#pragma once
// A data folder on a drive that gives no second link to a file and numbers its files anew at every
// mount (FAT, exFAT): while a DiarioDeCopias lives, the journal of a change keeps copies (link(2)
// fails as it fails there), and RenumerarArquivos gives every file a new inode with the same bytes,
// as mounting such a drive again does. A data folder copied whole to another place (cp -a, tar, a
// backup of the pen drive, a new computer): CopiarPastaInteira. For the walks that stop a change at
// every step and start again after the drive was "mounted again" or the folder copied
// (ReencontrosDaPasta).

#include "persistence/transacao_armazem.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <cerrno>
#include <gtest/gtest.h>
#include <map>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

class DiarioDeCopias
{
  public:
    DiarioDeCopias()
    {
        TransacaoArmazem::DefinirLigacao([](const char*, const char*) {
            errno = EPERM;
            return -1;
        });
    }
    ~DiarioDeCopias() { TransacaoArmazem::DefinirLigacao(nullptr); }
    DiarioDeCopias(const DiarioDeCopias&) = delete;
    DiarioDeCopias& operator=(const DiarioDeCopias&) = delete;
};

// Every regular file under the folder (hidden ones too) copied to a new file and renamed over its
// place: the same bytes under the same name, another inode (the old one is still there while the
// copy is made, so the number cannot be reused).
inline void RenumerarArquivos(const QString& pasta)
{
    QStringList caminhos;
    QDirIterator it(pasta, QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        caminhos << it.next();
    for (const QString& caminho : caminhos) {
        struct stat antes = {};
        if (::lstat(QFile::encodeName(caminho).constData(), &antes) != 0 || !S_ISREG(antes.st_mode))
            continue;
        QFile original(caminho);
        ASSERT_TRUE(original.open(QIODevice::ReadOnly)) << caminho.toStdString();
        const QByteArray bytes = original.readAll();
        original.close();
        const QString novo = caminho + QStringLiteral(".renumerado");
        QFile copia(novo);
        ASSERT_TRUE(copia.open(QIODevice::WriteOnly) && copia.write(bytes) == bytes.size())
            << novo.toStdString();
        copia.close();
        ASSERT_EQ(::rename(QFile::encodeName(novo).constData(), QFile::encodeName(caminho).constData()), 0)
            << caminho.toStdString();
        struct stat depois = {};
        ASSERT_EQ(::lstat(QFile::encodeName(caminho).constData(), &depois), 0);
        ASSERT_NE(depois.st_ino, antes.st_ino) << caminho.toStdString();
    }
}

// The whole folder copied beside it as cp -a copies it, then put in its place: the same names,
// bytes and modes, files that were second links of one another still linked to one another, and
// every file a new inode (the old ones are still there while the copy is made).
inline void CopiarPastaInteira(const QString& pasta)
{
    const QString origem = QDir(pasta).absolutePath();
    const QString copia = origem + QStringLiteral(".copia");
    QDir(copia).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(copia));
    std::map<std::pair<dev_t, ino_t>, QString> copiados;
    QDirIterator it(origem, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString caminho = it.next();
        const QString destino = copia + caminho.mid(origem.size());
        const QByteArray para = QFile::encodeName(destino);
        struct stat info = {};
        ASSERT_EQ(::lstat(QFile::encodeName(caminho).constData(), &info), 0) << caminho.toStdString();
        ASSERT_TRUE(QDir().mkpath(QFileInfo(destino).absolutePath()));
        if (S_ISDIR(info.st_mode)) {
            ASSERT_TRUE(QDir().mkpath(destino));
        } else if (S_ISLNK(info.st_mode)) {
            ASSERT_EQ(
                ::symlink(QFile::encodeName(QFile::symLinkTarget(caminho)).constData(), para.constData()), 0);
            continue;
        } else if (const auto ligado = copiados.find({info.st_dev, info.st_ino}); ligado != copiados.end()) {
            ASSERT_EQ(::link(QFile::encodeName(ligado->second).constData(), para.constData()), 0);
        } else {
            QFile original(caminho);
            ASSERT_TRUE(original.open(QIODevice::ReadOnly)) << caminho.toStdString();
            const QByteArray bytes = original.readAll();
            QFile novo(destino);
            ASSERT_TRUE(novo.open(QIODevice::WriteOnly) && novo.write(bytes) == bytes.size())
                << destino.toStdString();
            copiados[{info.st_dev, info.st_ino}] = destino;
        }
        ASSERT_EQ(::chmod(para.constData(), info.st_mode & 07777), 0) << destino.toStdString();
    }
    ASSERT_TRUE(QDir(origem).removeRecursively());
    ASSERT_EQ(::rename(QFile::encodeName(copia).constData(), QFile::encodeName(origem).constData()), 0);
}

// How the start after a stop finds the data folder, for the walks that stop a change at every step:
// as it was (the journal keeps second links), copied whole to another place (second links, then a
// new inode for every file), or on a drive that gives no second link, mounted again (copies, then
// a new inode for every file).
struct ReencontroDaPasta {
    const char* nome;
    const char* caso;                             // its part of a test's name
    bool copias;                                  // the journal keeps copies (DiarioDeCopias)
    void (*antesDaPartida)(const QString& pasta); // what befalls the data folder before the start
};
inline const ReencontroDaPasta ReencontrosDaPasta[] = {
    {"links", "ligacoes", false, nullptr},
    {"links, then the whole data folder copied before the start", "pasta_copiada", false, CopiarPastaInteira},
    {"copies, renumbered before the start", "copias_renumeradas", true, RenumerarArquivos},
};
