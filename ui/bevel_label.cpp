/*
 * Keeps a label filling a sunken frame inside its borders: border changes, frame resizes and
 * outside moves of the label all lead to the same placement step.
 */
#include "ui/bevel_label.h"

#include <QEvent>
#include <QFont>
#include <QLabel>

TBevelLabel::TBevelLabel(QWidget* parent) : QFrame(parent), label_(new QLabel(this))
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
    // Clamped to 0..255: -5 becomes 0 and 300 becomes 255.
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
    // With 3-pixel borders, a 121 x 24 frame gives a 115 x 18 label at (3, 3); a frame smaller
    // than its borders gives size 0, not a negative one.
    return QRect(borderWidth_, borderHeight_, qMax(0, width() - 2 * borderWidth_),
                 qMax(0, height() - 2 * borderHeight_));
}

void TBevelLabel::Posicionar()
{
    // setGeometry can send move and resize events straight into eventFilter; the flag stops it
    // from calling back here.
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
