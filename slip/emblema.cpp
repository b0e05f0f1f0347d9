/*
 * Draws a round black and white emblem in memory, with two rings, a large star and eight small
 * ones, and returns it as a one-bit image.
 */
#include "slip/emblema.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace
{

constexpr int kLargura = 488;
constexpr int kAltura = 491;

QPainterPath Estrela(QPointF centro, double raioExterno, double raioInterno)
{
    QPainterPath estrela;
    for (int i = 0; i < 10; ++i) {
        const double raio = i % 2 == 0 ? raioExterno : raioInterno;
        // Starts at -90 degrees, which is straight up as y grows downwards, and alternates outer
        // and inner radius every 36 degrees to give five points.
        const double angulo = qDegreesToRadians(-90.0 + 36.0 * i);
        const QPointF ponto(centro.x() + raio * qCos(angulo), centro.y() + raio * qSin(angulo));
        if (i == 0)
            estrela.moveTo(ponto);
        else
            estrela.lineTo(ponto);
    }
    estrela.closeSubpath();
    return estrela;
}

} // namespace

QImage CriarEmblema()
{
    QImage tela(kLargura, kAltura, QImage::Format_RGB32);
    // A failed allocation gives a null image, which is passed on to the caller.
    if (tela.isNull())
        return {};
    tela.fill(Qt::white);
    {
        // The inner block ends the painter before the image is converted.
        QPainter p(&tela);
        p.setRenderHint(QPainter::Antialiasing);
        const QPointF centro(kLargura / 2.0, kAltura / 2.0);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(Qt::black, 22));
        p.drawEllipse(centro, 225, 225);
        p.setPen(QPen(Qt::black, 6));
        p.drawEllipse(centro, 185, 185);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        p.drawPath(Estrela(centro, 150, 60));
        for (int i = 0; i < 8; ++i) {
            const double angulo = qDegreesToRadians(22.5 + 45.0 * i);
            // Radius 14 around 165 keeps these stars between 151 and 179, clear of the large star
            // and the inner ring.
            p.drawPath(Estrela(centro + QPointF(165 * qCos(angulo), 165 * qSin(angulo)), 14, 6));
        }
    }
    // The threshold turns the grey edge pixels from antialiasing into pure black or white.
    return tela.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither | Qt::MonoOnly);
}
