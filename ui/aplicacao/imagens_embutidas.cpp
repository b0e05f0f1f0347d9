/*
 * Finds a picture by name in the table made by the build and rebuilds it as an independent QImage,
 * metadata included.
 */
#include "ui/aplicacao/imagens_embutidas.h"

#include <QByteArray>
#include <QColorSpace>
#include <QLatin1String>
#include <QList>

namespace
{

QImage Montar(const ImagemEmbutida& e)
{
    // The pixels are copied out of the program's constant data: the image may be changed.
    QImage imagem = QImage(e.pixels, e.largura, e.altura, e.bytesPorLinha, QImage::Format(e.formato)).copy();
    if (e.quantidadeCores > 0)
        imagem.setColorTable(QList<QRgb>(e.cores, e.cores + e.quantidadeCores));
    imagem.setDotsPerMeterX(e.pontosPorMetroX);
    imagem.setDotsPerMeterY(e.pontosPorMetroY);
    // Texts go in pairs, and the bound drops a key left without a value: with a count of 3, only
    // entries 0 and 1 are used.
    for (int i = 0; i + 1 < e.quantidadeTextos; i += 2)
        imagem.setText(QString::fromUtf8(e.textos[i]), QString::fromUtf8(e.textos[i + 1]));
    if (e.tamanhoPerfilCor > 0)
        imagem.setColorSpace(QColorSpace::fromIccProfile(
            QByteArray::fromRawData(reinterpret_cast<const char*>(e.perfilCor), e.tamanhoPerfilCor)));
    return imagem;
}

} // namespace

QImage LerImagemEmbutida(const QString& arquivo)
{
    // qVersion() is the Qt loaded at run time, which can differ from the one the pictures were
    // decoded with.
    if (QLatin1String(kVersaoQtImagensEmbutidas) != QLatin1String(qVersion()))
        return {};
    for (int i = 0; i < kQuantidadeImagensEmbutidas; ++i) {
        if (arquivo == QLatin1String(kImagensEmbutidas[i].arquivo))
            return Montar(kImagensEmbutidas[i]);
    }
    return {};
}
