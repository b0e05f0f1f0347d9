#include "delivery/volume_da_pasta.h"

#include "model/arquivo_regular.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace
{

ConsultaDeVolume& Consulta()
{
    static ConsultaDeVolume consulta;
    return consulta;
}

// The table writes a blank, a tab, a line's end and a backslash of a path as three octal digits.
QString Desfazer(const QByteArray& campo)
{
    QByteArray texto;
    for (qsizetype i = 0; i < campo.size(); ++i) {
        bool octal = false;
        if (campo[i] == '\\' && i + 3 < campo.size()) {
            const int numero = campo.mid(i + 1, 3).toInt(&octal, 8);
            if (octal && numero < 256) {
                texto += static_cast<char>(numero);
                i += 3;
                continue;
            }
        }
        texto += campo[i];
    }
    return QFile::decodeName(texto);
}

// Whether `caminho` is `ponto` or lies under it.
bool Sob(const QString& caminho, const QString& ponto)
{
    return caminho == ponto || ponto == QLatin1String("/") ||
           (caminho.startsWith(ponto) && caminho.at(ponto.size()) == u'/');
}

// The UUID the system names the block device `origem` by.
std::optional<QString> VolumeDaOrigem(const QString& origem)
{
    struct stat dispositivo = {};
    if (!origem.startsWith(QLatin1String("/dev/")) ||
        ::stat(QFile::encodeName(origem).constData(), &dispositivo) != 0 || !S_ISBLK(dispositivo.st_mode))
        return std::nullopt;
    const QDir porUuid(QStringLiteral("/dev/disk/by-uuid"));
    for (const QString& uuid : porUuid.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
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
    QFile tabela(QStringLiteral("/proc/self/mountinfo"));
    QByteArray texto;
    if (canonica.isEmpty() || !AbrirArquivoRegular(tabela) || !LerTudo(tabela, texto))
        return std::nullopt;
    const auto montagem = MontagemDe(texto, dispositivo, canonica);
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
    const QByteArray numero =
        QByteArray::number(major(dispositivo)) + ':' + QByteArray::number(minor(dispositivo));
    std::optional<MontagemDaPasta> achada;
    qsizetype maisLongo = -1;
    // "id pai maior:menor raiz ponto opções [campos opcionais...] - tipo origem opções"
    for (const QByteArray& linha : tabela.split('\n')) {
        const QList<QByteArray> campos = linha.split(' ');
        const qsizetype separador = campos.indexOf(QByteArrayLiteral("-"), 6);
        if (separador < 0 || separador + 2 >= campos.size() || campos[2] != numero)
            continue;
        const QString raiz = Desfazer(campos[3]);
        const QString ponto = Desfazer(campos[4]);
        // The later of two mounts at one place hides the earlier.
        if (!Sob(canonica, ponto) || ponto.size() < maisLongo)
            continue;
        maisLongo = ponto.size();
        const QString abaixo = ponto == QLatin1String("/") ? canonica : canonica.mid(ponto.size());
        achada = MontagemDaPasta{Desfazer(campos[separador + 2]), QDir::cleanPath(raiz + u'/' + abaixo)};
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
    Consulta() = std::move(consulta);
}
