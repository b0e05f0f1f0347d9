/*
 * Turns a folder and its device number into a pair that survives a remount: the volume's UUID and
 * the path within the volume. LugarNoVolumeDe uses the query held by Consulta, or DoSistema when
 * none is set. DoSistema resolves the folder's links, lets MontagemDe pick the mount, and has
 * VolumeDaOrigem find the UUID of its source; a step that finds nothing ends the chain with
 * nothing.
 */
#include "delivery/volume_da_pasta.h"

#include "delivery/tabela_montagens.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace
{

ConsultaDeVolume& Consulta()
{
    static ConsultaDeVolume consulta;
    return consulta;
}

// The UUID the system names the block device `origem` by. Only the kernel's device folder is asked
// (the device and the links naming volumes by UUID): nothing there waits on a mount that does not
// answer.
std::optional<QString> VolumeDaOrigem(const QString& origem)
{
    struct stat dispositivo = {};
    if (!origem.startsWith(QLatin1String("/dev/")) ||
        ::stat(QFile::encodeName(origem).constData(), &dispositivo) != 0 || !S_ISBLK(dispositivo.st_mode))
        return std::nullopt;
    const QDir porUuid(QStringLiteral("/dev/disk/by-uuid"));
    for (const QString& uuid : porUuid.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        // st_rdev is the device a node stands for, while st_dev would be the file system holding
        // the node. stat follows the UUID link, so equal values mean both names lead to one block
        // device.
        struct stat nomeado = {};
        if (::stat(QFile::encodeName(porUuid.filePath(uuid)).constData(), &nomeado) == 0 &&
            S_ISBLK(nomeado.st_mode) && nomeado.st_rdev == dispositivo.st_rdev)
            return uuid;
    }
    return std::nullopt;
}

std::optional<LugarNoVolume> DoSistema(const QString& pasta, quint64 dispositivo)
{
    const QString canonica = QFileInfo(pasta).canonicalFilePath();
    if (canonica.isEmpty())
        return std::nullopt;
    const auto montagem = MontagemDe(TextoTabelaMontagens(), dispositivo, canonica);
    if (!montagem)
        return std::nullopt;
    const auto volume = VolumeDaOrigem(montagem->origem);
    if (!volume)
        return std::nullopt;
    return LugarNoVolume{*volume, montagem->caminho};
}

} // namespace

std::optional<MontagemDaPasta> MontagemDe(const QByteArray& tabela, quint64 dispositivo,
                                          const QString& canonica)
{
    // The table spells a device as "major:minor", so major 8 and minor 1 are compared as "8:1".
    const QByteArray numero =
        QByteArray::number(major(dispositivo)) + ':' + QByteArray::number(minor(dispositivo));
    std::optional<MontagemDaPasta> achada;
    qsizetype maisLongo = -1;
    for (const MontagemDaTabela& montagem : MontagensDoTexto(tabela)) {
        // The later of two mounts at one place hides the earlier.
        if (montagem.dispositivo != numero || !CaminhoSob(canonica, montagem.ponto) ||
            montagem.ponto.size() < maisLongo)
            continue;
        maisLongo = montagem.ponto.size();
        // With the mount at "/media/pen", its root "/sub" and the folder "/media/pen/docs", this
        // leaves "/docs" and the path becomes "/sub/docs". A mount at "/" keeps the whole path.
        const QString abaixo =
            montagem.ponto == QLatin1String("/") ? canonica : canonica.mid(montagem.ponto.size());
        achada = MontagemDaPasta{montagem.origem, QDir::cleanPath(montagem.raiz + u'/' + abaixo)};
    }
    return achada;
}

std::optional<LugarNoVolume> LugarNoVolumeDe(const QString& pasta, quint64 dispositivo)
{
    const ConsultaDeVolume& consulta = Consulta();
    return consulta ? consulta(pasta, dispositivo) : DoSistema(pasta, dispositivo);
}

void DefinirConsultaDeVolume(ConsultaDeVolume consulta)
{
    // An empty function brings DoSistema back.
    Consulta() = std::move(consulta);
}
