/*
 * Draws the two source pictures from code, on canvases of one size and format. The map is a table
 * of coordinates projected onto the canvas; the emblem is a ring with two lines of text.
 * TAnimacaoSobre depends on their colours: it skips near-white pixels of the map and looks for
 * kMarinho in the emblem.
 */
#include "ui/dialogos/sobre_figuras.h"

#include <QFont>
#include <QPainter>
#include <QPolygonF>
#include <iterator>

#include "ui/dialogos/sobre_animacao.h"

namespace
{

constexpr int kLargura = 164;
constexpr int kAltura = 130;

// The outline of Brazil, longitude and latitude in degrees, clockwise from the north-west.
constexpr double kContorno[][2] = {
    {-69.9, 1.0},   {-67.0, 1.9},   {-66.8, 1.2},   {-64.0, 2.0},   {-63.4, 3.9},   {-60.7, 5.2},
    {-60.0, 4.5},   {-58.5, 1.3},   {-56.0, 1.9},   {-54.5, 2.3},   {-52.0, 3.5},   {-51.5, 4.4},
    {-50.0, 1.8},   {-49.0, 0.5},   {-48.5, -1.4},  {-44.5, -2.5},  {-41.0, -2.9},  {-38.5, -3.7},
    {-35.2, -5.5},  {-34.8, -7.5},  {-35.3, -9.5},  {-37.0, -11.0}, {-38.9, -13.5}, {-39.0, -17.5},
    {-40.5, -20.5}, {-41.9, -22.9}, {-44.5, -23.3}, {-46.5, -24.0}, {-48.5, -26.0}, {-48.6, -28.5},
    {-50.5, -31.0}, {-52.5, -33.7}, {-53.5, -33.6}, {-53.3, -32.0}, {-55.5, -30.9}, {-57.6, -30.2},
    {-55.7, -28.0}, {-53.7, -26.9}, {-54.6, -25.6}, {-54.3, -24.0}, {-55.9, -22.3}, {-58.0, -22.0},
    {-57.7, -19.5}, {-58.2, -16.3}, {-60.2, -16.3}, {-60.5, -13.7}, {-62.8, -12.9}, {-65.3, -11.6},
    {-65.4, -9.8},  {-68.0, -10.7}, {-70.5, -11.0}, {-70.6, -9.5},  {-72.5, -9.5},  {-73.9, -7.4},
    {-73.0, -5.2},  {-70.0, -4.2},  {-69.4, -1.1},
};

QImage NovaFigura(const QColor& fundo)
{
    QImage figura(kLargura, kAltura, QImage::Format_RGB32);
    figura.fill(fundo);
    return figura;
}

} // namespace

QImage FiguraBrasil()
{
    QImage figura = NovaFigura(Qt::white);
    // Degrees to pixels: the whole country in the picture's height, longitudes narrowed by the
    // cosine of the middle latitude.
    constexpr double escala = 124.0 / 39.1;
    // The outline spans 39.1 degrees of latitude, drawn over 124 pixels below a margin of 3;
    // -54.35 is its middle longitude and falls on the picture's centre. Latitude is subtracted
    // because y grows downward: 5.2 lands near y = 3.3 and -33.7 near 126.7.
    constexpr double estreitamento = 0.966;
    QPolygonF contorno;
    for (const auto& ponto : kContorno)
        contorno << QPointF(kLargura / 2.0 + (ponto[0] + 54.35) * escala * estreitamento,
                            3.0 + (5.3 - ponto[1]) * escala);
    QPainter pintor(&figura);
    pintor.setRenderHint(QPainter::Antialiasing, false);
    pintor.setPen(QPen(QColor(0, 100, 40), 2));
    pintor.setBrush(QColor(0, 156, 59));
    pintor.drawPolygon(contorno);
    // The capital.
    pintor.setPen(Qt::NoPen);
    pintor.setBrush(QColor(0, 39, 118));
    pintor.drawEllipse(
        QPointF(kLargura / 2.0 + (-47.9 + 54.35) * escala * estreitamento, 3.0 + (5.3 + 15.8) * escala), 3,
        3);
    return figura;
}

// Drawing text needs a running QGuiApplication, so this cannot be called before one exists.
QImage FiguraEmblema()
{
    // A steel-blue ground: the fade from white ends when its red reaches the ground's.
    QImage figura = NovaFigura(QColor(176, 196, 222));
    // The flights start from pixels equal to this constant, so the ring and both texts share it; a
    // blended edge pixel would not match.
    const QColor marinho = QColor::fromRgb(TAnimacaoSobre::kMarinho);
    QPainter pintor(&figura);
    pintor.setRenderHint(QPainter::Antialiasing, false);
    pintor.setRenderHint(QPainter::TextAntialiasing, false);
    pintor.setPen(QPen(marinho, 6));
    pintor.setBrush(Qt::NoBrush);
    pintor.drawEllipse(QRect(22, 5, 120, 120));
    QFont fonte(QStringLiteral("Liberation Sans"), 30, QFont::Black);
    // Replaces the point size given above, so the letters do not grow with the screen's resolution
    // and leave the ring.
    fonte.setPixelSize(40);
    fonte.setStyleStrategy(QFont::NoAntialias);
    pintor.setFont(fonte);
    pintor.setPen(marinho);
    pintor.drawText(QRect(22, 30, 120, 50), Qt::AlignCenter, QStringLiteral("DTX"));
    fonte.setPixelSize(13);
    fonte.setWeight(QFont::Bold);
    // The painter keeps its own copy of the font, so each change has to be set again.
    pintor.setFont(fonte);
    pintor.drawText(QRect(22, 80, 120, 20), Qt::AlignCenter, QStringLiteral("FISCORIA"));
    return figura;
}
