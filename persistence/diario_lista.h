#pragma once
// The list ("manifesto") of the journal of a change of stored declarations (transacao_armazem.h):
// one line per file the change may touch, and how the file kept in the journal is known again.
//
// A kept file is known by its size and SHA-256 digest, whether it is a second link to the stored
// one or a copy (the file system gives no second link: FAT and exFAT, many network shares), never
// by its inode: those file systems number their files anew at every mount, and a data folder
// copied elsewhere (cp -a, tar, a backup of the pen drive, a new computer) gives every file a new
// inode, so that a journal found there would call every kept file missing. Lists written before
// kept files were known by their bytes name a second link by its inode (so does a list that keeps
// a link this user may not read), and still read.
//
//   VESK2006 transacao 2
//   = <size> <digest> <path>    a file kept, a second link or a copy
//   + <inode> <path>            a second link, known by its inode
//   - <path>                    no file was there before the change
//   fim <lines> <checksum of everything above>

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <sys/stat.h>

namespace diario
{

// One file the change may touch, by its path inside the data folder, and whether it was there.
struct Item {
    QString relativo;
    bool existia = false;
    bool porBytes = false; // known by `tamanho` and `resumo`; otherwise by `no`
    quint64 no = 0;        // the kept link's inode
    qint64 tamanho = 0;    // the kept file's size...
    QByteArray resumo;     // ...and its SHA-256 digest, in hex
};

// SHA-256 in hex.
QByteArray Resumo(const QByteArray& bytes);

// The whole list, its end mark included.
QByteArray TextoLista(const QList<Item>& itens);

// The list read back: its items, or why it cannot be used (a list cut short, damaged, or naming
// a path `relativoValido` refuses).
struct ListaLida {
    QList<Item> itens;
    QString motivo; // empty: read whole
};
ListaLida InterpretarLista(const QByteArray& bytes,
                           const std::function<bool(const QString&)>& relativoValido);

// Reads a whole regular file without following a link or waiting on a FIFO or a device, with what
// fstat says of it: 0, or the system's error (EINVAL: no regular file).
int LerInteiro(const QString& caminho, QByteArray* bytes, struct stat* info);

// Whether the file at `caminho` (examined with lstat as `info`) is the kept file `item` names: the
// same bytes, or the same inode where the list names the file by its inode. 0, or the system's
// error reading it.
int ConfereComGuardado(const Item& item, const QString& caminho, const struct stat& info, bool* confere);

} // namespace diario
