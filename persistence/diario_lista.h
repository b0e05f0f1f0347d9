#pragma once
// The list ("manifesto") of the journal of a change of stored declarations (transacao_armazem.h):
// one line per file the change may touch, and how the file kept in the journal is known again.
//
// A kept file that is a second link to the stored one is known by its inode: the link is made
// once, and no one writes into it. A kept file that is a copy (the file system gives no second
// link: FAT and exFAT, many network shares) is known by its size and SHA-256 digest, never by its
// inode: those file systems number their files anew at every mount, so a drive pulled half-way
// and mounted again would find every copy "missing". A list written before copies were known by
// their bytes names every kept file by its inode, and still reads.
//
//   VESK2006 transacao 2
//   + <inode> <path>            a second link, kept
//   = <size> <digest> <path>    a copy, kept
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
    bool copia = false; // kept as a copy: known by `tamanho` and `resumo`; otherwise by `no`
    quint64 no = 0;     // the kept link's inode
    qint64 tamanho = 0; // the copy's size...
    QByteArray resumo;  // ...and its SHA-256 digest, in hex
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
// same inode for a link, the same bytes for a copy. 0, or the system's error reading it.
int ConfereComGuardado(const Item& item, const QString& caminho, const struct stat& info, bool* confere);

} // namespace diario
