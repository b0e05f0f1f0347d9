/*
 * Finds the receipt beside a declaration file by trying two names in turn, the file's own base
 * name and its first eight characters. Procurar holds that order and is given the way to look: on
 * disk, or among names already listed. Both ways prefer the exact spelling and then accept any
 * case, returning the path as the folder spells it.
 */
#include "delivery/recibo_ao_lado.h"

#include <QDir>
#include <QFileInfo>
#include <functional>

namespace
{

const QString kRecibo = QStringLiteral(".REC");
constexpr int kNomeCurto = 8;

// The receipt under the file's own name, else under the short one, as `existente` finds each.
QString Procurar(const QString& pasta, const QString& arquivo,
                 const std::function<QString(const QString&)>& existente)
{
    // For "12345678901-VESK-2006-2005-ORIGI.DEC" this asks for
    // "12345678901-VESK-2006-2005-ORIGI.REC" and, failing that, "12345678.REC".
    const QString recibo = existente(CaminhoSemExtensao(pasta, arquivo) + kRecibo);
    return recibo.isEmpty() ? existente(QDir(pasta).filePath(arquivo.left(kNomeCurto) + kRecibo)) : recibo;
}

} // namespace

QString CaminhoSemExtensao(const QString& pasta, const QString& arquivo)
{
    const qsizetype ponto = arquivo.lastIndexOf(QLatin1Char('.'));
    return QDir(pasta).filePath(ponto < 0 ? arquivo : arquivo.left(ponto));
}

QString ArquivoExistente(const QString& caminho)
{
    const QFileInfo info(caminho);
    // The folder is listed only when the exact name is not a file, as the listing costs more than
    // one question.
    if (info.isFile())
        return caminho;
    const QDir pasta = info.dir();
    const QString nome = info.fileName();
    for (const QString& entrada : pasta.entryList(QDir::Files | QDir::Hidden))
        if (entrada.compare(nome, Qt::CaseInsensitive) == 0)
            return pasta.filePath(entrada);
    return {};
}

QString ReciboAoLado(const QString& pasta, const QString& arquivo)
{
    return Procurar(pasta, arquivo, ArquivoExistente);
}

QString ReciboAoLado(const QString& caminho)
{
    const QFileInfo arquivo(caminho);
    const QString proprio = CaminhoSemExtensao(arquivo.path(), arquivo.fileName()) + kRecibo;
    const QFileInfo info(proprio);
    // exists() follows a link and is false when its target is gone; isSymLink still counts such a
    // link as something bearing the receipt's name.
    if (info.exists() || info.isSymLink())
        return proprio;
    // Any other name the receipt may bear is answered by one listing of the folder, whatever bears it.
    const QStringList nomes =
        QDir(arquivo.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    return ReciboAoLado(arquivo.path(), arquivo.fileName(), nomes);
}

QString ReciboAoLado(const QString& pasta, const QString& arquivo, const QStringList& nomes)
{
    return Procurar(pasta, arquivo, [&](const QString& caminho) {
        const QString nome = QFileInfo(caminho).fileName();
        // The whole list is searched for the exact name first, so a variant in another case that
        // was listed earlier does not win.
        if (nomes.contains(nome))
            return caminho;
        for (const QString& entrada : nomes)
            if (entrada.compare(nome, Qt::CaseInsensitive) == 0)
                return QDir(pasta).filePath(entrada);
        return QString();
    });
}
