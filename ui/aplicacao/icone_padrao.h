#pragma once
// The style's standard pictures, made without decoding an image until a size of it is drawn.
//
// Qt's own style builds a standard icon from one PNG file per size (16, 32 and 128 px for most
// pictures) and decodes every one of them the moment the icon is made, although a button draws
// only one size. `IconePadraoPorTamanho` gives an icon that stands for the same files and reads
// only the one a given size is drawn from, with Qt's own icon engine, so what is drawn is the
// same picture, scaled and greyed the same way.

#include <QIcon>
#include <QStyle>

// The standard picture `imagem` of `estilo`, reading each of its files only when a size drawn
// from it is first asked for. A null icon when that style does not take the picture from Qt's
// built-in files (another style, an icon theme that has the picture, right-to-left layout, a
// picture drawn in code):
// the caller then uses `estilo->standardIcon(imagem)`.
QIcon IconePadraoPorTamanho(QStyle::StandardPixmap imagem, const QStyle* estilo);
