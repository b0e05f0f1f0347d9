#include "ui/widgets/bevel_label.h"

#include <QEvent>
#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>

namespace
{

constexpr int kMenorFonte = 7; // pixels
// A glyph's ink can pass its advance by a pixel or two (italic, "r", "l"): a text measured to
// the last pixel would touch the bevel and read as cut, so it is measured in a little less.
constexpr int kFolgaDireita = 4; // pixels

bool Cabe(const QFont& fonte, const QString& texto, QSize espaco, bool quebrar)
{
    const QFontMetrics metrica(fonte);
    espaco.setWidth(espaco.width() - kFolgaDireita);
    if (!quebrar)
        return metrica.horizontalAdvance(texto) <= espaco.width() && metrica.height() <= espaco.height();
    const QRect ocupado = metrica.boundingRect(QRect(0, 0, espaco.width(), 1 << 20), Qt::TextWordWrap, texto);
    return ocupado.width() <= espaco.width() && ocupado.height() <= espaco.height();
}

// The label inside the bevel draws its text as AjustarTexto says.
class TRotuloBevel : public QLabel
{
  public:
    explicit TRotuloBevel(QWidget* pai) : QLabel(pai) {}

  protected:
    void paintEvent(QPaintEvent* evento) override
    {
        const QRect area = contentsRect();
        const TAjusteTexto ajuste = TBevelLabel::AjustarTexto(font(), text(), area.size());
        if (!ajuste.quebrar && ajuste.fonte == font()) {
            QLabel::paintEvent(evento);
            return;
        }
        QPainter pintor(this);
        pintor.setFont(ajuste.fonte);
        pintor.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
        pintor.drawText(area, static_cast<int>(alignment()) | (ajuste.quebrar ? Qt::TextWordWrap : 0),
                        text());
    }
};

} // namespace

TAjusteTexto TBevelLabel::AjustarTexto(const QFont& fonte, const QString& texto, QSize espaco)
{
    if (texto.isEmpty() || Cabe(fonte, texto, espaco, false))
        return {fonte, false};
    if (Cabe(fonte, texto, espaco, true))
        return {fonte, true};
    QFont menor = fonte;
    for (int pixels = QFontInfo(fonte).pixelSize() - 1; pixels >= kMenorFonte; --pixels) {
        menor.setPixelSize(pixels);
        for (const bool quebrar : {false, true})
            if (Cabe(menor, texto, espaco, quebrar))
                return {menor, quebrar};
    }
    return {menor, true};
}

TBevelLabel::TBevelLabel(QWidget* parent) : QFrame(parent), label_(new TRotuloBevel(this))
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label_->setObjectName(QStringLiteral("SubLabel"));
    QFont fonte = label_->font();
    fonte.setPointSize(10);
    label_->setFont(fonte);
    label_->installEventFilter(this);
    resize(121, 24);
    Posicionar();
}

void TBevelLabel::SetBorderHeight(int valor)
{
    borderHeight_ = qBound(0, valor, 255);
    Posicionar();
}

void TBevelLabel::SetBorderWidth(int valor)
{
    borderWidth_ = qBound(0, valor, 255);
    Posicionar();
}

QRect TBevelLabel::AreaDoRotulo() const
{
    return QRect(borderWidth_, borderHeight_, qMax(0, width() - 2 * borderWidth_),
                 qMax(0, height() - 2 * borderHeight_));
}

void TBevelLabel::Posicionar()
{
    posicionando_ = true;
    label_->setGeometry(AreaDoRotulo());
    posicionando_ = false;
}

void TBevelLabel::resizeEvent(QResizeEvent* evento)
{
    QFrame::resizeEvent(evento);
    Posicionar();
}

// Any other placement of the label is undone: it always fills the frame inside the borders.
bool TBevelLabel::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == label_ && !posicionando_ &&
        (evento->type() == QEvent::Move || evento->type() == QEvent::Resize) &&
        label_->geometry() != AreaDoRotulo())
        Posicionar();
    return QFrame::eventFilter(objeto, evento);
}
