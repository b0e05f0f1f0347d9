/*
 * Draws a segment display from a text by way of fixed-width cells. SetValue cleans and stores the
 * text and asks for a repaint; paintEvent works out how many animation phases are due and hands
 * that count to DesenharEm, which turns texts into cells, cells into segment masks and masks into
 * polygons. The text being shown and the one left by the last completed paint are kept apart, so
 * that a change can be laid over the old picture. While an animation runs, each paint sets the
 * timer that brings the next one, until all phases are drawn.
 */
#include "ui/widgets/lcd.h"

#include <QPainter>
#include <QPixmap>
#include <QRandomGenerator>
#include <algorithm>
#include <cmath>

namespace
{

constexpr int kSegmentos = 8;
// Holds a place in the order tables, so that each has eight entries; DesenharFase returns at once
// for it.
constexpr int kColon = 8;

// Segments: 1 top, 2 upper left, 3 upper right, 4 middle, 5 lower left, 6 lower right,
// 7 bottom, 8 the colon's (never drawn).
constexpr unsigned Bits(std::initializer_list<int> segmentos)
{
    // Segment n sets bit n-1: {3, 6} gives 4 + 32 = 36.
    unsigned bits = 0;
    for (int s : segmentos)
        bits |= 1u << (s - 1);
    return bits;
}

struct Glifo {
    char caractere;
    unsigned segmentos;
};

// Searched by exact character, so letters match only as capitals. Some characters share a pattern
// and look the same on the display, such as 5 and S, 2 and Z, or U, V and W.
constexpr Glifo kGlifos[] = {
    {'0', Bits({1, 2, 3, 5, 6, 7})},
    {'1', Bits({3, 6})},
    {'2', Bits({1, 3, 4, 5, 7})},
    {'3', Bits({1, 3, 4, 6, 7})},
    {'4', Bits({2, 3, 4, 6})},
    {'5', Bits({1, 2, 4, 6, 7})},
    {'6', Bits({1, 2, 4, 5, 6, 7})},
    {'7', Bits({1, 3, 6})},
    {'8', Bits({1, 2, 3, 4, 5, 6, 7})},
    {'9', Bits({1, 2, 3, 4, 6, 7})},
    {'-', Bits({4})},
    {':', Bits({8})},
    {' ', 0},
    {'A', Bits({1, 2, 3, 4, 5, 6})},
    {'B', Bits({2, 4, 5, 6, 7})},
    {'C', Bits({1, 2, 5, 7})},
    {'D', Bits({3, 4, 5, 6, 7})},
    {'E', Bits({1, 2, 4, 5, 7})},
    {'F', Bits({1, 2, 4, 5})},
    {'G', Bits({1, 2, 4, 5, 6, 7})},
    {'H', Bits({2, 4, 5, 6})},
    {'I', Bits({3, 6})},
    {'J', Bits({3, 6, 7})},
    {'K', Bits({2, 3, 4, 5, 6})},
    {'L', Bits({2, 5, 7})},
    {'M', Bits({4, 5, 6})},
    {'N', Bits({4, 5, 6})},
    {'O', Bits({4, 5, 6, 7})},
    {'P', Bits({1, 2, 3, 4, 5})},
    {'Q', Bits({1, 2, 3, 4, 6})},
    {'R', Bits({4, 5})},
    {'S', Bits({1, 2, 4, 6, 7})},
    {'T', Bits({2, 4, 5})},
    {'U', Bits({2, 3, 5, 6, 7})},
    {'V', Bits({2, 3, 5, 6, 7})},
    {'W', Bits({2, 3, 5, 6, 7})},
    {'X', Bits({2, 3, 4, 5, 6})},
    {'Y', Bits({2, 3, 4, 6})},
    {'Z', Bits({1, 3, 4, 5, 7})},
};

// The order the eight segments of changed cells are drawn in, by animation.
constexpr int kOrdemSpiral[kSegmentos] = {8, 4, 2, 1, 3, 6, 7, 5};
constexpr int kOrdemUp[kSegmentos] = {7, 6, 5, 8, 4, 3, 2, 1};
constexpr int kOrdemDown[kSegmentos] = {1, 2, 3, 8, 4, 5, 6, 7};
constexpr int kOrdemLeft[kSegmentos] = {6, 3, 7, 8, 4, 1, 5, 2};
constexpr int kOrdemRight[kSegmentos] = {2, 5, 1, 8, 4, 7, 3, 6};
constexpr int kOrdemSemAnimacao[kSegmentos] = {1, 2, 3, 8, 4, 5, 6, 7};

bool EhMarca(QChar c)
{
    return c == u'.' || c == u',';
}

// Rounded as the platform of the design did: halves to even.
int ArredondarLcd(double valor)
{
    // With the default rounding mode 0.5 becomes 0, 1.5 becomes 2 and 2.5 becomes 2, where
    // std::round would give 1, 2 and 3.
    return static_cast<int>(std::nearbyint(valor));
}

} // namespace

TLCD::TLCD(QWidget* parent) : QWidget(parent)
{
    // The control paints all of its area itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(92, 34);
    // Fires once per start; paintEvent starts it again for as long as phases remain.
    proximaFase_.setSingleShot(true);
    QObject::connect(&proximaFase_, &QTimer::timeout, this, [this] { Repintar(); });
}

// An empty text passes, since there is no character to refuse.
bool TLCD::TextoValido(const QString& texto)
{
    return std::all_of(texto.begin(), texto.end(), [](QChar c) {
        return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || c == u'-' || c == u' ' || c == u'.' ||
               c == u',' || c == u':';
    });
}

void TLCD::SetValue(const QString& valor)
{
    if (valor == value_)
        return;
    QString texto = valor.toUpper();
    if (!TextoValido(texto))
        texto.clear();
    if (texto.endsWith(QLatin1Char(',')))
        texto.chop(1);
    // Marks share a cell with a character, so they do not count against the digits. With four
    // digits "12.345" may keep five characters and loses its first, leaving "2.345". The count is
    // taken once, before the cut; if a mark itself is cut off, Celulas drops the surplus cell.
    const auto marcas = std::count_if(texto.begin(), texto.end(), EhMarca);
    while (texto.size() > digitNum_ + marcas)
        texto.remove(0, 1);
    const QString anterior = value_;
    // Stored before OnChange is called, so that a handler reading Value() sees the new text.
    value_ = texto;
    if (OnChange)
        OnChange(this, anterior, value_);
    alterado_ = true;
    // Makes the next paint start the animation afresh. If one was still running, anterior_ keeps
    // the last text drawn to the end, and the new change is laid over that one.
    inicioAnimacao_.invalidate();
    Repintar();
}

#define LCD_SETTER_REPINTA(Nome, Tipo, membro)                                                               \
    void TLCD::Set##Nome(Tipo valor)                                                                         \
    {                                                                                                        \
        if (membro == valor)                                                                                 \
            return;                                                                                          \
        membro = valor;                                                                                      \
        Repintar();                                                                                          \
    }
// The stored text is not cut again when the number of digits changes: Celulas fits it at each
// paint. Characters that SetValue already removed do not come back with a larger number.
LCD_SETTER_REPINTA(DigitNum, int, digitNum_)
LCD_SETTER_REPINTA(DigitSpacing, int, digitSpacing_)
LCD_SETTER_REPINTA(SegmentSize, int, segmentSize_)
LCD_SETTER_REPINTA(GapX, int, gapX_)
LCD_SETTER_REPINTA(GapY, int, gapY_)
LCD_SETTER_REPINTA(OnColor, const QColor&, onColor_)
LCD_SETTER_REPINTA(OffColor, const QColor&, offColor_)
LCD_SETTER_REPINTA(DoubleBuffer, bool, doubleBuffer_)
LCD_SETTER_REPINTA(Preview, bool, preview_)
#undef LCD_SETTER_REPINTA

void TLCD::SetColor(const QColor& cor)
{
    if (color_ == cor)
        return;
    color_ = cor;
    Repintar();
}

unsigned TLCD::SegmentosAcesos(QChar caractere)
{
    for (const Glifo& glifo : kGlifos)
        if (caractere == QLatin1Char(glifo.caractere))
            return glifo.segmentos;
    return 0;
}

// A mark belongs to the cell of the character that follows it; a mark right after another
// one takes a blank cell of its own.
QVector<TLCD::Celula> TLCD::Celulas(const QString& texto) const
{
    QVector<Celula> celulas;
    QChar pendente = QLatin1Char(' ');
    for (QChar c : texto) {
        if (EhMarca(c)) {
            // The earlier mark has no character to follow it, so it gets its blank cell before the
            // new one takes its place.
            if (pendente != u' ')
                celulas.append({QLatin1Char(' '), pendente});
            pendente = c;
            continue;
        }
        celulas.append({c, pendente});
        pendente = QLatin1Char(' ');
    }
    // A mark at the end also needs a blank cell: "12." gives 1, 2 and a blank carrying the point.
    if (pendente != u' ')
        celulas.append({QLatin1Char(' '), pendente});
    // Surplus cells go from the left and missing ones are added there, which keeps the text
    // right-aligned. Two texts thus give lists of equal length, which DesenharEm relies on to
    // compare them by index.
    while (celulas.size() > digitNum_)
        celulas.removeFirst();
    while (celulas.size() < digitNum_)
        celulas.prepend(Celula{});
    return celulas;
}

int TLCD::LarguraCelula() const
{
    // With the default sizes, (92 - 5 - 1 - 4 * 5) / 4 = 16 pixels; the remainder of the division
    // stays unused at the right. No digits gives 0 rather than a division by zero.
    return digitNum_ > 0 ? (width() - digitSpacing_ - 1 - digitNum_ * digitSpacing_) / digitNum_ : 0;
}

int TLCD::EsquerdaCelula(int celula) const
{
    return digitSpacing_ + celula * (digitSpacing_ + LarguraCelula());
}

int TLCD::DireitaCelula(int celula) const
{
    return (celula + 1) * (digitSpacing_ + LarguraCelula());
}

QRect TLCD::Marca(int celula) const
{
    // With the default sizes, cell 0 starts at x = 5, q is 2 and a is 5 - 3 = 2: a square over
    // columns 2 and 3 and rows 31 and 32. Both corners belong to the QRect, hence the - 1.
    const int q = digitSpacing_ / 2;
    const int a = EsquerdaCelula(celula) - (q + digitSpacing_) / 2;
    const int h = AlturaUtil();
    return QRect(QPoint(a, h - q), QPoint(a + q - 1, h - 1));
}

QRect TLCD::CaudaVirgula(int celula) const
{
    const QRect marca = Marca(celula);
    const int h = AlturaUtil();
    // One row high, just below the square and one pixel further left: columns 1 and 2 of row 33 in
    // the same example.
    return QRect(QPoint(marca.left() - 1, h), QPoint(marca.left() + digitSpacing_ / 2 - 2, h));
}

QPolygon TLCD::Segmento(int celula, int segmento) const
{
    const int t = segmentSize_;
    const int h = AlturaUtil();
    const int comprimentoH = LarguraCelula() - 2 * gapX_;
    const int comprimentoV = h / 2 - 2 * gapY_;
    // The thickness c carries a sign: positive grows down from y, negative grows up, so segments 1
    // and 7 are mirror images from one formula. The middle segment puts its tips at half the
    // thickness and becomes a symmetrical hexagon. With the default sizes segment 4 of cell 0 has
    // its tips at (7, 16) and (19, 16) and spans rows 15 to 17.
    auto horizontal = [&](int x, int y, int c, bool meio) {
        const int d = ArredondarLcd(c / (meio ? 2.0 : 4.0));
        const int recuo = meio ? t : t / 2;
        return QPolygon({QPoint(x, y + d), QPoint(x + recuo, y), QPoint(x + comprimentoH - recuo, y),
                         QPoint(x + comprimentoH, y + d), QPoint(x + comprimentoH - t, y + c),
                         QPoint(x + t, y + c)});
    };
    // Here the sign of c chooses the side: positive grows right from the cell's left edge,
    // negative grows left from its right edge.
    auto vertical = [&](int x, int y, int c) {
        const int d = ArredondarLcd(c / 4.0);
        return QPolygon({QPoint(x + d, y), QPoint(x, y + t / 2), QPoint(x, y + comprimentoV - t / 2),
                         QPoint(x + d, y + comprimentoV), QPoint(x + c, y + comprimentoV - t),
                         QPoint(x + c, y + t)});
    };
    const int esquerda = EsquerdaCelula(celula);
    const int direita = DireitaCelula(celula);
    switch (segmento) {
    case 1:
        return horizontal(esquerda + gapX_, 0, t, false);
    case 2:
        return vertical(esquerda, gapY_, t);
    case 3:
        return vertical(direita, gapY_, -t);
    case 4:
        return horizontal(esquerda + gapX_, h / 2 - t / 2, t, true);
    case 5:
        return vertical(esquerda, h / 2 + gapY_, t);
    case 6:
        return vertical(direita, h / 2 + gapY_, -t);
    case 7:
        return horizontal(esquerda + gapX_, h, -t, false);
    default:
        return QPolygon();
    }
}

// Returns null for anNone. A random order is drawn anew at each call, so the caller keeps the
// result for the whole animation.
const int* TLCD::OrdemDesenho()
{
    switch (animation_) {
    case anSpiral:
        return kOrdemSpiral;
    case anUp:
        return kOrdemUp;
    case anDown:
        return kOrdemDown;
    case anLeft:
        return kOrdemLeft;
    case anRight:
        return kOrdemRight;
    case anRandom: {
        static const int* const linhas[] = {kOrdemSpiral, kOrdemUp, kOrdemDown, kOrdemLeft, kOrdemRight};
        return linhas[QRandomGenerator::global()->bounded(5)];
    }
    case anNone:
        break;
    }
    return nullptr;
}

// An animated change is drawn one phase (one segment of every changed cell) further at each
// paint, each phase getting a seventh of the delay; without animation all phases at once.
void TLCD::paintEvent(QPaintEvent*)
{
    // A paint arriving inside another is dropped, as both would share the animation state.
    if (isPainting_)
        return;
    isPainting_ = true;
    QElapsedTimer duracao;
    duracao.start();

    int fases = kSegmentos;
    if (alterado_ && animation_ != anNone && animationDelay_ > 0) {
        // Start time and order are fixed together at the first paint of a change, so later phases
        // continue the same order.
        if (!inicioAnimacao_.isValid()) {
            inicioAnimacao_.start();
            ordemAnimacao_ = OrdemDesenho();
        }
        const qint64 decorrido = inicioAnimacao_.elapsed();
        // The first phase shows at once and the eighth when the delay is over. With a delay of 700
        // ms, 250 ms gives 1 + 1750 / 700 = 3 phases; a late paint catches up on several, up to
        // eight.
        fases = static_cast<int>(std::min<qint64>(kSegmentos, 1 + decorrido * 7 / animationDelay_));
        if (fases < kSegmentos) {
            // Time left until the next phase: in that example 3 * 700 / 7 - 250 = 50 ms. The
            // division rounds down, so the timer may fire slightly early; that paint repeats the
            // same phases and starts the timer again.
            const qint64 proxima = fases * animationDelay_ / 7 - decorrido;
            proximaFase_.start(static_cast<int>(std::max<qint64>(proxima, 0)));
        }
    } else {
        ordemAnimacao_ = nullptr;
    }

    if (doubleBuffer_ && !size().isEmpty()) {
        QPixmap quadro(size());
        if (!quadro.isNull()) {
            QPainter pintorQuadro(&quadro);
            DesenharEm(pintorQuadro, fases);
            // The painter must let go of the pixmap before it is drawn onto the widget.
            pintorQuadro.end();
            QPainter(this).drawPixmap(0, 0, quadro);
        } else {
            QPainter pintor(this);
            DesenharEm(pintor, fases);
        }
    } else {
        QPainter pintor(this);
        DesenharEm(pintor, fases);
    }

    // Only a complete drawing becomes the new base. Until then each paint begins again from the
    // old text.
    if (fases >= kSegmentos) {
        anterior_ = value_;
        alterado_ = false;
        inicioAnimacao_.invalidate();
        proximaFase_.stop();
    }
    paintDuration_ = static_cast<unsigned>(duracao.elapsed());
    isPainting_ = false;
}

void TLCD::DesenharEm(QPainter& pintor, int fases)
{
    // Qt does not clear the background of an opaque widget, so every pixel has to be covered here.
    pintor.fillRect(rect(), color_);
    const int* ordem = ordemAnimacao_ ? ordemAnimacao_ : kOrdemSemAnimacao;
    const QVector<Celula> novas = Celulas(value_);
    // A cleared display is not laid over the old text: its blank cells are drawn directly on the
    // background.
    if (value_.isEmpty()) {
        const QVector<bool> todas(novas.size(), true);
        DesenharMarcas(pintor, novas, todas);
        for (int fase = 0; fase < fases; ++fase)
            DesenharFase(pintor, ordem[fase], novas, todas);
        return;
    }
    // The previous value in full, then only what differs from it.
    const QVector<Celula> antigas = Celulas(anterior_);
    const QVector<bool> todas(antigas.size(), true);
    DesenharMarcas(pintor, antigas, todas);
    for (int segmento : kOrdemSemAnimacao)
        DesenharFase(pintor, segmento, antigas, todas);
    // From "12" to "13" only the last cell is redrawn, and its segments whose phase has not come
    // still show the 2. Marks have no phases and change with the first paint.
    QVector<bool> marcasMudadas(novas.size());
    QVector<bool> caracteresMudados(novas.size());
    for (int i = 0; i < novas.size(); ++i) {
        marcasMudadas[i] = novas[i].marca != antigas[i].marca;
        caracteresMudados[i] = novas[i].caractere != antigas[i].caractere;
    }
    DesenharMarcas(pintor, novas, marcasMudadas);
    for (int fase = 0; fase < fases; ++fase)
        DesenharFase(pintor, ordem[fase], novas, caracteresMudados);
}

void TLCD::DesenharMarcas(QPainter& pintor, const QVector<Celula>& celulas, const QVector<bool>& quais)
{
    for (int i = 0; i < celulas.size(); ++i) {
        if (!quais[i])
            continue;
        const QChar marca = celulas[i].marca;
        // Unlit parts are painted too, in the off colour, which wipes out an old mark underneath.
        // A point and a comma both light the square; only the comma lights the tail.
        pintor.fillRect(Marca(i), marca == u' ' ? offColor_ : onColor_);
        pintor.fillRect(CaudaVirgula(i), marca == u',' ? onColor_ : offColor_);
    }
}

void TLCD::DesenharFase(QPainter& pintor, int segmento, const QVector<Celula>& celulas,
                        const QVector<bool>& quais)
{
    // The colon's phase still takes its share of the animation's time.
    if (segmento == kColon)
        return;
    for (int i = 0; i < celulas.size(); ++i) {
        if (!quais[i])
            continue;
        const bool aceso = SegmentosAcesos(celulas[i].caractere) & (1u << (segmento - 1));
        const QColor& cor = aceso ? onColor_ : offColor_;
        // The pen draws the polygon's outline, so it needs the same colour as the filling. Dark
        // segments are drawn as well, to cover lit ones of the previous character.
        pintor.setPen(cor);
        pintor.setBrush(cor);
        pintor.drawPolygon(Segmento(i, segmento));
    }
}
