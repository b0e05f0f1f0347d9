#include "delivery/unidades.h"

#include "model/ini.h"

#include <QDir>
#include <QStorageInfo>

UnidadeGravacao Unidades::Programa()
{
    const QString pasta = QDir(TIni::Create()->GetDirAplicacao()).filePath(QStringLiteral("GRAVADAS"));
    QDir().mkpath(pasta);
    return {kProgramaNome, pasta + u'/'};
}

std::vector<UnidadeGravacao> Unidades::Removiveis()
{
    std::vector<UnidadeGravacao> unidades;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        const QString raiz = volume.rootPath();
        const bool removivel =
            raiz.startsWith(QStringLiteral("/media/")) || raiz.startsWith(QStringLiteral("/run/media/"));
        if (!removivel || !volume.isValid() || !volume.isReady() || volume.isReadOnly())
            continue;
        const QString nome = volume.displayName().isEmpty() ? raiz : volume.displayName();
        unidades.push_back({nome, raiz.endsWith(u'/') ? raiz : raiz + u'/'});
    }
    return unidades;
}

QStringList Unidades::MascarasDeclaracao()
{
    // Eleven "?" for the CPF (spelt apart so no "??-" reads as a trigraph).
    const QString mascara = QString(11, u'?') + QStringLiteral("-VESK-2006-2005");
    return {mascara + QStringLiteral("-ORIGI.DEC"), mascara + QStringLiteral("-RETIF.DEC")};
}

QStringList Unidades::ArquivosDeclaracao(const QString& pasta)
{
    // Without QDir::CaseSensitive the masks match "x.dec" as they match "X.DEC".
    return QDir(pasta).entryList(MascarasDeclaracao(), QDir::Files | QDir::Hidden, QDir::Name);
}
