#pragma once
// The small built-in pictures of Qt's own style, decoded when the program was built.
//
// Drawing the tool bars' pictures meant decoding a PNG file per button at start-up; the build
// decodes them once, with the same Qt reader, and the program takes the image as that reader
// gave it (pixels, colour table, resolution, texts, colour profile), so everything drawn from
// it is the same.

#include <QImage>
#include <QString>

struct ImagemEmbutida {
    const char* arquivo; // "<nome>-<width>"
    int largura;
    int altura;
    int bytesPorLinha;
    int formato; // QImage::Format
    const uchar* pixels;
    const QRgb* cores;
    int quantidadeCores;
    int pontosPorMetroX;
    int pontosPorMetroY;
    const char* const* textos; // key, value, key, value...
    int quantidadeTextos;
    const uchar* perfilCor; // ICC profile, when the file names a colour space
    int tamanhoPerfilCor;
};

// Written by the build (tools/gerar_imagens_padrao).
extern const char kVersaoQtImagensEmbutidas[];
extern const ImagemEmbutida kImagensEmbutidas[];
extern const int kQuantidadeImagensEmbutidas;

// The decoded image of the built-in file `arquivo` ("<nome>-<width>"), a null image when it is
// not embedded or was decoded by another version of Qt than the one running.
QImage LerImagemEmbutida(const QString& arquivo);
