#pragma once
// A data folder on a drive that gives no second link to a file and numbers its files anew at every
// mount (FAT, exFAT): while a DiarioDeCopias lives, the journal of a change keeps copies (link(2)
// fails as it fails there), and RenumerarArquivos gives every file a new inode with the same bytes,
// as mounting such a drive again does. For the walks that stop a change at every step and start
// again after the drive was "mounted again".

#include "persistence/transacao_armazem.h"

#include <QDirIterator>
#include <QFile>
#include <QString>
#include <QStringList>
#include <cerrno>
#include <gtest/gtest.h>
#include <sys/stat.h>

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
