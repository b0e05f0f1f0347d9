#pragma once
// Where a folder lies on its volume: the file system that holds it, told by its UUID, and the
// folder's path from that file system's root. A removable drive mounted again at another path keeps
// both; another drive mounted where the first one was has another UUID. Told from the mount table
// (/proc/self/mountinfo) and the system's names of volumes by UUID (/dev/disk/by-uuid), asking the
// folder itself nothing but its device, which the caller has already asked for within its bound.

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

struct LugarNoVolume {
    QString volume;  // the file system's UUID
    QString caminho; // the folder's path from the file system's root
    friend bool operator==(const LugarNoVolume&, const LugarNoVolume&) = default;
};

// Of the folder `pasta` on the device `dispositivo` (its stat's st_dev); nothing when it cannot be
// told: no UUID names the device that holds it (a network share, a file system in memory, a system
// that keeps no such names), or the folder is not found in the mount table.
std::optional<LugarNoVolume> LugarNoVolumeDe(const QString& pasta, quint64 dispositivo);

// The mount of the table (the text of /proc/self/mountinfo) through which the folder whose path
// without links is `canonica`, on `dispositivo`, is reached: the mount's source and the folder's path
// within what the source holds (a folder mounted on its own, as a bind mount does, counted from the
// source's root).
struct MontagemDaPasta {
    QString origem;
    QString caminho;
    friend bool operator==(const MontagemDaPasta&, const MontagemDaPasta&) = default;
};
std::optional<MontagemDaPasta> MontagemDe(const QByteArray& tabela, quint64 dispositivo,
                                          const QString& canonica);

// What tells the place, LugarNoVolumeDe's own way unless replaced: the tests stand in for drives
// mounted, taken away and mounted again. The program sets none.
using ConsultaDeVolume =
    std::function<std::optional<LugarNoVolume>(const QString& pasta, quint64 dispositivo)>;
void DefinirConsultaDeVolume(ConsultaDeVolume consulta);
