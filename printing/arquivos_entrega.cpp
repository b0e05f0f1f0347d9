#include "printing/arquivos_entrega.h"

#include <QDir>
#include <QFileInfo>

namespace
{

const QString kDeclaracao = QStringLiteral(".DEC");
const QString kRecibo = QStringLiteral(".REC");
constexpr int kNomeCurto = 8;

} // namespace

QString LocalizadorEntrega::CaminhoBase(const QString& pasta, const QString& arquivo)
{
    const qsizetype ponto = arquivo.lastIndexOf(QLatin1Char('.'));
    return QDir(pasta).filePath(ponto < 0 ? arquivo : arquivo.left(ponto));
}

QString LocalizadorEntrega::ArquivoExistente(const QString& caminho)
{
    const QFileInfo info(caminho);
    if (info.isFile())
        return caminho;
    const QDir pasta = info.dir();
    const QString nome = info.fileName();
    for (const QString& entrada : pasta.entryList(QDir::Files | QDir::Hidden))
        if (entrada.compare(nome, Qt::CaseInsensitive) == 0)
            return pasta.filePath(entrada);
    return {};
}

ArquivosEntrega LocalizadorEntrega::Localizar(const QString& pasta, const QString& arquivo)
{
    const QString base = CaminhoBase(pasta, arquivo);
    ArquivosEntrega arquivos;
    arquivos.declaracao = ArquivoExistente(base + kDeclaracao);
    if (arquivos.declaracao.isEmpty())
        arquivos.declaracao = base + kDeclaracao;
    arquivos.recibo = ArquivoExistente(base + kRecibo);
    if (arquivos.recibo.isEmpty())
        arquivos.recibo = ArquivoExistente(QDir(pasta).filePath(arquivo.left(kNomeCurto) + kRecibo));
    return arquivos;
}
