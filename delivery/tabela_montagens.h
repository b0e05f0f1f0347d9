#pragma once
// The system's mount table (/proc/self/mountinfo): which file system is mounted where, from what
// and how. The kernel gives it without asking any mount, so reading it never waits on a mount that
// does not answer.

#include <QByteArray>
#include <QString>
#include <vector>

struct MontagemDaTabela {
    QByteArray dispositivo;      // "major:minor", as the device numbers of the files under it
    QString raiz;                // the folder of the file system mounted there (a bind mount's own)
    QString ponto;               // where it is mounted
    QString origem;              // what is mounted: a device, a share
    bool somenteLeitura = false; // the mount, or its file system, is read-only
};

// The table's text as the kernel gives it; empty when it cannot be read.
QByteArray TextoTabelaMontagens();
// The mounts of that text, in its order; lines that are not a mount's are passed over.
std::vector<MontagemDaTabela> MontagensDoTexto(const QByteArray& texto);
// Whether the clean path `caminho` is the folder `pasta` or lies under it.
bool CaminhoSob(const QString& caminho, const QString& pasta);
