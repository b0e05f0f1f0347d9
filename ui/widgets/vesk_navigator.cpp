/*
 * Draws and runs a row of record navigation buttons, with the container holding the shared state:
 * which buttons show, their handlers, the focus mark and the layout flags. A mouse click, or Space
 * while the container has the focus, ends in the button's clicked signal, which leads to BtnClick
 * and from there to the handler assigned for that index. The buttons read the container's flat
 * look and focus mark as they paint, so a change to either has to be followed by an update() of
 * the buttons it touches. A change of size, alignment or visible set goes through Organizar, which
 * places the buttons and may resize the container itself.
 */
#include "ui/widgets/vesk_navigator.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionToolButton>
#include <algorithm>

namespace
{

// Indexed by TNavigateBtn, so the order must follow the enum; each text becomes the object name of
// its button.
const char* const kNomes[TButtonSet::Total] = {"nbFirst",  "nbPrior", "nbNext", "nbLast",   "nbInsert",
                                               "nbDelete", "nbEdit",  "nbPost", "nbCancel", "nbRefresh"};

// A triangle pointing left (sentido -1) or right (+1), centred at x within the glyph box.
QPolygonF Triangulo(const QRectF& area, qreal x, int sentido)
{
    // The triangle is half as wide as it is high: in a box 8 high, meia is 4, so the tip lies 2
    // pixels to one side of x and the base 2 to the other.
    const qreal meia = area.height() / 2;
    const qreal ponta = x + sentido * meia / 2;
    const qreal base = x - sentido * meia / 2;
    return QPolygonF(
        {QPointF(ponta, area.center().y()), QPointF(base, area.top()), QPointF(base, area.bottom())});
}

} // namespace

// ---------------------------------------------------------------------------------------
// One button

TNavButton::TNavButton(TVeskNavigator& navegador, TNavigateBtn indice)
    : QAbstractButton(&navegador), navegador_(navegador), indice_(indice)
{
    setObjectName(QString::fromLatin1(kNomes[indice]));
    // A speed button: the field being edited keeps the focus while it is pressed.
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover);
    QObject::connect(this, &QAbstractButton::clicked, &navegador, [this] { navegador_.BtnClick(indice_); });
}

QSize TNavButton::sizeHint() const
{
    return {TVeskNavigator::LarguraMinimaBotao, TVeskNavigator::AlturaMinimaBotao};
}

// The mark moves before the base class handles the press, so the button is already the marked one
// when its click is raised on release.
void TNavButton::mousePressEvent(QMouseEvent* evento)
{
    if (isEnabled())
        navegador_.Focar(indice_);
    QAbstractButton::mousePressEvent(evento);
}

// paintEvent asks underMouse(), so a flat button needs a repaint here to gain its raised panel,
// and another in leaveEvent to lose it.
void TNavButton::enterEvent(QEnterEvent* evento)
{
    QAbstractButton::enterEvent(evento);
    update();
}

void TNavButton::leaveEvent(QEvent* evento)
{
    QAbstractButton::leaveEvent(evento);
    update();
}

void TNavButton::paintEvent(QPaintEvent*)
{
    QPainter pintor(this);
    QStyleOptionToolButton opcao;
    opcao.initFrom(this);
    opcao.rect = rect();
    const bool sobre = underMouse() && isEnabled();
    if (isDown())
        opcao.state |= QStyle::State_Sunken;
    else if (!navegador_.Flat() || sobre)
        opcao.state |= QStyle::State_Raised;
    if (navegador_.Flat())
        opcao.state |= QStyle::State_AutoRaise;
    // A flat button at rest gets no panel at all, just its glyph.
    if (!navegador_.Flat() || sobre || isDown())
        style()->drawPrimitive(QStyle::PE_PanelButtonTool, &opcao, &pintor, this);

    QRect area = rect();
    if (isDown())
        area.translate(1, 1);
    DesenharGlifo(pintor, area);

    // A dotted frame, whatever the style draws for focus (some draw nothing without keys).
    if (navegador_.hasFocus() && navegador_.BotaoFocado() == indice_) {
        pintor.setPen(QPen(palette().color(QPalette::ButtonText), 1, Qt::DotLine));
        pintor.setBrush(Qt::NoBrush);
        // The far sides come in by 4 rather than 3 because drawRect with a one pixel pen reaches
        // one pixel past the width and height; the margin is then 3 on all four sides.
        pintor.drawRect(area.adjusted(3, 3, -4, -4));
    }
}

// Arrows, plus, minus, triangle, check, cross and a round arrow, in the button's text colour
// (greyed when disabled).
void TNavButton::DesenharGlifo(QPainter& pintor, const QRect& area) const
{
    // The glyph is 8 pixels at most and keeps 3 free on each side: a 20 by 18 button gets the full
    // 8, one 10 wide gets 4, and one of 7 or less gets none.
    const qreal lado = std::min<qreal>(8, std::min(area.width(), area.height()) - 6);
    if (lado <= 1)
        return;
    const QRectF caixa(area.center().x() - lado / 2 + 0.5, area.center().y() - lado / 2 + 0.5, lado, lado);
    // The Active group is named outright, so the glyph keeps its colour when the window is
    // inactive.
    const QColor cor =
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText);
    // The matching restore() gives paintEvent its painter back without antialiasing, before it
    // draws the dotted frame.
    pintor.save();
    pintor.setRenderHint(QPainter::Antialiasing);
    pintor.setPen(QPen(cor, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    pintor.setBrush(cor);
    const qreal cx = caixa.center().x();
    switch (indice_) {
    case nbFirst:
        pintor.drawLine(QPointF(caixa.left(), caixa.top()), QPointF(caixa.left(), caixa.bottom()));
        pintor.drawPolygon(Triangulo(caixa, cx + 1, -1));
        break;
    case nbPrior:
        pintor.drawPolygon(Triangulo(caixa, cx, -1));
        break;
    case nbNext:
        pintor.drawPolygon(Triangulo(caixa, cx, 1));
        break;
    case nbLast:
        pintor.drawPolygon(Triangulo(caixa, cx - 1, 1));
        pintor.drawLine(QPointF(caixa.right(), caixa.top()), QPointF(caixa.right(), caixa.bottom()));
        break;
    case nbInsert:
        pintor.drawLine(QPointF(caixa.left(), caixa.center().y()),
                        QPointF(caixa.right(), caixa.center().y()));
        pintor.drawLine(QPointF(cx, caixa.top()), QPointF(cx, caixa.bottom()));
        break;
    case nbDelete:
        pintor.drawLine(QPointF(caixa.left(), caixa.center().y()),
                        QPointF(caixa.right(), caixa.center().y()));
        break;
    case nbEdit:
        pintor.drawPolygon(QPolygonF({QPointF(cx, caixa.top()), QPointF(caixa.right(), caixa.bottom()),
                                      QPointF(caixa.left(), caixa.bottom())}));
        break;
    case nbPost:
        pintor.setBrush(Qt::NoBrush);
        pintor.drawPolyline(QPolygonF({QPointF(caixa.left(), caixa.center().y()),
                                       QPointF(caixa.left() + lado / 3, caixa.bottom()),
                                       QPointF(caixa.right(), caixa.top())}));
        break;
    case nbCancel:
        pintor.drawLine(caixa.topLeft(), caixa.bottomRight());
        pintor.drawLine(caixa.topRight(), caixa.bottomLeft());
        break;
    case nbRefresh: {
        // With a brush set, drawPath would fill the open arc across its chord, so the brush is off
        // until the arrowhead.
        pintor.setBrush(Qt::NoBrush);
        QPainterPath arco;
        // Starts the path at the top of the circle; otherwise arcTo would first draw a line from
        // the origin. The arc then runs 270 degrees anticlockwise, by the left and the bottom to
        // the right side, and the arrowhead at its start points into the open quarter.
        arco.arcMoveTo(caixa, 90);
        arco.arcTo(caixa, 90, 270);
        pintor.drawPath(arco);
        pintor.setBrush(cor);
        const QPointF fim(cx, caixa.top());
        pintor.drawPolygon(
            QPolygonF({fim + QPointF(-2.5, -2.5), fim + QPointF(-2.5, 2.5), fim + QPointF(1.5, 0)}));
        break;
    }
    }
    pintor.restore();
}

// ---------------------------------------------------------------------------------------
// The navigator

TVeskNavigator::TVeskNavigator(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    for (int i = 0; i < TButtonSet::Total; ++i) {
        const auto indice = static_cast<TNavigateBtn>(i);
        // The navigator is the Qt parent and so owns the button; botoes_ holds plain pointers that
        // are not deleted here.
        auto* botao = new TNavButton(*this, indice);
        botoes_[i] = botao;
        botao->setGeometry(i * LarguraMinimaBotao, 0, LarguraMinimaBotao, AlturaMinimaBotao);
        botao->setVisible(visibleButtons_.Contem(indice));
    }
    AplicarDicas();
    resize(LarguraInicial, AlturaInicial);
    // Called outright because Qt holds back the resize event of a widget not yet shown. Unaligned
    // with ten buttons, the initial 241 becomes 240, 24 for each.
    Organizar();
}

// Neither the enabled state nor the visibility of the button is checked, so a direct call runs the
// handler even where a click could not.
void TVeskNavigator::BtnClick(TNavigateBtn indice)
{
    // Copied: the handler may replace itself while it runs.
    const ENavClick evento = before_[indice];
    if (evento)
        evento(this);
}

void TVeskNavigator::SetBefore(TNavigateBtn botao, ENavClick evento)
{
    before_[botao] = std::move(evento);
}

// The set must be stored before Organizar, which counts it. The focus mark is not moved, so it can
// rest on a button that is now hidden.
void TVeskNavigator::SetVisibleButtons(const TButtonSet& botoes)
{
    visibleButtons_ = botoes;
    for (int i = 0; i < TButtonSet::Total; ++i)
        botoes_[i]->setVisible(botoes.Contem(static_cast<TNavigateBtn>(i)));
    Organizar();
    update();
}

void TVeskNavigator::SetFlat(bool plano)
{
    flat_ = plano;
    for (TNavButton* botao : botoes_)
        botao->update();
}

void TVeskNavigator::SetHints(const QStringList& dicas)
{
    hints_ = dicas;
    AplicarDicas();
}

void TVeskNavigator::AplicarDicas()
{
    // Cleared first, so that a shorter list or an empty line also removes the earlier hint. Lines
    // go by enum index, hidden buttons included.
    for (TNavButton* botao : botoes_)
        botao->setToolTip(QString());
    for (int i = 0; i < std::min<int>(hints_.size(), TButtonSet::Total); ++i) {
        if (!hints_.at(i).isEmpty())
            botoes_[i]->setToolTip(hints_.at(i));
    }
}

void TVeskNavigator::SetTabStop(bool valor)
{
    tabStop_ = valor;
    setFocusPolicy(valor ? Qt::StrongFocus : Qt::NoFocus);
}

// Turning alignment on starts from the present width; pixels trimmed earlier come back only when
// the parent resizes the navigator.
void TVeskNavigator::SetAlinhado(bool alinhado)
{
    alinhado_ = alinhado;
    Organizar();
}

void TVeskNavigator::Organizar()
{
    // The resize() below can come straight back through resizeEvent; the flag stops that inner
    // call, and Fim clears it on leaving, or no later layout would run.
    if (organizando_)
        return;
    organizando_ = true;
    struct Fim {
        bool& marca;
        ~Fim() { marca = false; }
    } fim{organizando_};

    // At least 1, so that an empty set does not divide by zero.
    const int n = std::max(1, visibleButtons_.Quantidade());
    int largura = std::max(width(), n * LarguraMinimaBotao);
    const int altura = std::max(height(), AlturaMinimaBotao);
    larguraBotao_ = largura / n;
    if (!alinhado_)
        largura = n * larguraBotao_;
    if (largura != width() || altura != height())
        resize(largura, altura);

    const int sobra = alinhado_ ? largura - n * larguraBotao_ : 0;
    // Spreads the leftover pixels evenly by an error count. With 241 pixels and ten buttons, sobra
    // is 1 and contador starts at 5; it falls below zero at the sixth visible button, which
    // becomes 25 wide while the others stay at 24. As sobra is less than n, one extra pixel per
    // button is enough.
    int contador = n / 2;
    int x = 0;
    for (int i = 0; i < TButtonSet::Total; ++i) {
        TNavButton* botao = botoes_[i];
        if (!visibleButtons_.Contem(static_cast<TNavigateBtn>(i))) {
            // Hidden buttons are parked just past the right edge and take no share of the width or
            // of the count.
            botao->move(width() + 1, 0);
            continue;
        }
        int extra = 0;
        if (sobra > 0) {
            contador -= sobra;
            if (contador < 0) {
                contador += n;
                extra = 1;
            }
        }
        botao->setGeometry(x, 0, larguraBotao_ + extra, altura);
        x += larguraBotao_ + extra;
    }
}

void TVeskNavigator::resizeEvent(QResizeEvent* evento)
{
    QWidget::resizeEvent(evento);
    Organizar();
}

void TVeskNavigator::Focar(TNavigateBtn indice)
{
    const TNavigateBtn antigo = focado_;
    // focado_ is already the new button here, so focusInEvent repaints the right one. Without a
    // tab stop the mark still moves, but no frame shows unless the navigator has the focus.
    focado_ = indice;
    if (tabStop_ && !hasFocus()) {
        setFocus(Qt::MouseFocusReason);
        return;
    }
    if (hasFocus() && antigo != indice) {
        botoes_[antigo]->update();
        botoes_[indice]->update();
    }
}

// Steps over hidden buttons but not disabled ones, and stays put at either end instead of wrapping
// round.
void TVeskNavigator::MoverFoco(int passo)
{
    for (int i = focado_ + passo; i >= 0 && i < TButtonSet::Total; i += passo) {
        if (visibleButtons_.Contem(static_cast<TNavigateBtn>(i))) {
            const TNavigateBtn antigo = focado_;
            focado_ = static_cast<TNavigateBtn>(i);
            botoes_[antigo]->update();
            botoes_[focado_]->update();
            return;
        }
    }
}

void TVeskNavigator::keyPressEvent(QKeyEvent* evento)
{
    switch (evento->key()) {
    case Qt::Key_Space:
        // click() itself ignores a disabled button but not a hidden one, hence the visibility
        // test.
        if (botoes_[focado_]->isEnabled() && botoes_[focado_]->isVisible())
            botoes_[focado_]->click();
        return;
    case Qt::Key_Left:
        MoverFoco(-1);
        return;
    case Qt::Key_Right:
        MoverFoco(1);
        return;
    default:
        QWidget::keyPressEvent(evento);
    }
}

void TVeskNavigator::focusInEvent(QFocusEvent* evento)
{
    QWidget::focusInEvent(evento);
    botoes_[focado_]->update();
}

void TVeskNavigator::focusOutEvent(QFocusEvent* evento)
{
    QWidget::focusOutEvent(evento);
    botoes_[focado_]->update();
}

// Enabling or disabling the navigator gives every button its state, also one a ficha had
// switched on its own.
void TVeskNavigator::changeEvent(QEvent* evento)
{
    QWidget::changeEvent(evento);
    // isEnabled() also counts the parents, so disabling a parent reaches the buttons through here
    // too.
    if (evento->type() == QEvent::EnabledChange)
        for (TNavButton* botao : botoes_)
            botao->setEnabled(isEnabled());
}
