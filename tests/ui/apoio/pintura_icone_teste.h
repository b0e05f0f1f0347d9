#pragma once
// Two icons draw the same picture when every way a widget asks for one gives the same image:
// each size, mode and pixel density, as a pixmap and painted.

#include <QIcon>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

inline QImage Pintado(const QIcon& icone, const QSize& tamanho, qreal densidade, QIcon::Mode modo)
{
    QImage imagem(QSize(tamanho.width() + 8, tamanho.height() + 8) * densidade,
                  QImage::Format_ARGB32_Premultiplied);
    imagem.setDevicePixelRatio(densidade);
    imagem.fill(Qt::transparent);
    QPainter pintor(&imagem);
    icone.paint(&pintor, QRect(QPoint(4, 4), tamanho), Qt::AlignCenter, modo);
    return imagem;
}

// Every way a widget asks an icon for its picture, against the style's own icon.
inline void EsperarMesmaPintura(const QIcon& icone, const QIcon& doEstilo, const QSize& tamanhoDoBotao)
{
    ASSERT_FALSE(icone.isNull());
    const QSize tamanhos[] = {tamanhoDoBotao, {16, 16}, {20, 20}, {32, 32}, {48, 48}, {100, 100}};
    for (const QIcon::Mode modo : {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected}) {
        SCOPED_TRACE(modo);
        EXPECT_EQ(icone.availableSizes(modo), doEstilo.availableSizes(modo));
        for (const QSize& tamanho : tamanhos) {
            SCOPED_TRACE(tamanho.width());
            EXPECT_EQ(icone.actualSize(tamanho, modo), doEstilo.actualSize(tamanho, modo));
            for (const qreal densidade : {1.0, 2.0}) {
                SCOPED_TRACE(densidade);
                const QPixmap visto = icone.pixmap(tamanho, densidade, modo);
                const QPixmap esperado = doEstilo.pixmap(tamanho, densidade, modo);
                EXPECT_EQ(visto.devicePixelRatio(), esperado.devicePixelRatio());
                EXPECT_TRUE(visto.toImage() == esperado.toImage());
                EXPECT_TRUE(Pintado(icone, tamanho, densidade, modo) ==
                            Pintado(doEstilo, tamanho, densidade, modo));
            }
        }
    }
}
