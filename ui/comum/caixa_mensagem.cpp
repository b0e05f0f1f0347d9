#include "ui/comum/caixa_mensagem.h"

#include "ui/comum/encaixe_janela.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QScrollBar>
#include <algorithm>
#include <utility>

namespace
{

// Qt's own label of the box's text.
const char* const kRotuloDoQt = "qt_msgbox_label";

// The keys that scroll the text, and how far.
constexpr std::pair<Qt::Key, QAbstractSlider::SliderAction> kRolagens[] = {
    {Qt::Key_Up, QAbstractSlider::SliderSingleStepSub},
    {Qt::Key_Down, QAbstractSlider::SliderSingleStepAdd},
    {Qt::Key_PageUp, QAbstractSlider::SliderPageStepSub},
    {Qt::Key_PageDown, QAbstractSlider::SliderPageStepAdd},
    {Qt::Key_Home, QAbstractSlider::SliderToMinimum},
    {Qt::Key_End, QAbstractSlider::SliderToMaximum},
};

// However small the screen, the text keeps a few lines in view.
constexpr int kLinhasMinimas = 3;

// The frame a test stands in for the one the platform tells (none: the platform's).
std::optional<QMargins>& MolduraSubstituta()
{
    static std::optional<QMargins> substituta;
    return substituta;
}

// What the window manager's frame adds to the window: nothing until it framed it.
QSize MargensDe(const QWidget& janela)
{
    const QSize informadas = janela.frameGeometry().size() - janela.size();
    if (informadas.isNull() || !MolduraSubstituta())
        return informadas;
    const QMargins& moldura = *MolduraSubstituta();
    return {moldura.left() + moldura.right(), moldura.top() + moldura.bottom()};
}

} // namespace

void TCaixaMensagem::DefinirMolduraSubstituta(std::optional<QMargins> moldura)
{
    MolduraSubstituta() = moldura;
}

TCaixaMensagem::TCaixaMensagem(QWidget* dono) : QMessageBox(dono) {}

bool TCaixaMensagem::event(QEvent* evento)
{
    const bool tratado = QMessageBox::event(evento);
    // The window manager's frame is known once it framed the box, by the time the box is active:
    // fitted by a guess of it, the box is fitted again and put back inside the screen.
    if (evento->type() == QEvent::WindowActivate && !ativada_) {
        ativada_ = true;
        CaberNaTela();
        if (!encaixe::AreaDisponivel(this).contains(frameGeometry()))
            encaixe::Encaixar(*this);
    }
    return tratado;
}

void TCaixaMensagem::showEvent(QShowEvent* evento)
{
    QMessageBox::showEvent(evento);
    CaberNaTela();
}

// Qt sizes the box anew whenever its parts change (the detail shown or hidden): each size it gives
// is fitted again.
void TCaixaMensagem::resizeEvent(QResizeEvent* evento)
{
    QMessageBox::resizeEvent(evento);
    CaberNaTela();
}

// A button takes the arrows for itself, to move the focus to the next one; Up and Down scroll the
// text instead, Left and Right still move between the buttons.
bool TCaixaMensagem::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == QEvent::KeyPress && RolarComTecla(*static_cast<QKeyEvent*>(evento)))
        return true;
    return QMessageBox::eventFilter(objeto, evento);
}

void TCaixaMensagem::keyPressEvent(QKeyEvent* evento)
{
    if (RolarComTecla(*evento))
        return;
    QMessageBox::keyPressEvent(evento);
}

// The text takes no focus: whichever part of the box holds the focus, these keys scroll the text.
bool TCaixaMensagem::RolarComTecla(const QKeyEvent& tecla)
{
    if (!rolagem_ || (tecla.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    for (const auto& [chave, acao] : kRolagens) {
        if (tecla.key() == chave) {
            rolagem_->verticalScrollBar()->triggerAction(acao);
            return true;
        }
    }
    return false;
}

QSize TCaixaMensagem::MargensDaMoldura() const
{
    const QSize margens = MargensDe(*this);
    if (!margens.isNull())
        return margens;
    // Not framed yet (a window manager frames a window once it is mapped): as the main window is.
    if (const QWidget* principal = encaixe::JanelaPrincipal(); principal && principal != this)
        return MargensDe(*principal);
    return margens;
}

void TCaixaMensagem::CaberNaTela()
{
    if (ajustando_ || !isVisible())
        return;
    const QScopedValueRollback<bool> ajustando(ajustando_, true);
    const QRect area = encaixe::AreaDisponivel(this);
    if (area.isEmpty())
        return;
    const QSize margens = MargensDaMoldura();
    if (!rolagem_) {
        if (width() + margens.width() <= area.width() && height() + margens.height() <= area.height())
            return;
        if (!Envolver())
            return;
    }
    DimensionarTexto(margens, area);
}

bool TCaixaMensagem::Envolver()
{
    auto* rotulo = findChild<QLabel*>(QString::fromLatin1(kRotuloDoQt), Qt::FindDirectChildrenOnly);
    auto* grade = qobject_cast<QGridLayout*>(layout());
    const int indice = rotulo && grade ? grade->indexOf(rotulo) : -1;
    if (indice < 0)
        return false;
    int linha = 0;
    int coluna = 0;
    int linhas = 0;
    int colunas = 0;
    grade->getItemPosition(indice, &linha, &coluna, &linhas, &colunas);
    larguraTexto_ = rotulo->width();
    larguraResto_ = width() - larguraTexto_;

    // The same text, read the same way (the box's text format: never markup from what the user
    // typed), wrapped at the area's width.
    texto_ = new QLabel(rotulo->text());
    texto_->setTextFormat(rotulo->textFormat());
    texto_->setTextInteractionFlags(rotulo->textInteractionFlags());
    texto_->setContentsMargins(rotulo->contentsMargins());
    texto_->setWordWrap(true);
    texto_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    rolagem_ = new QScrollArea(this);
    rolagem_->setFrameShape(QFrame::NoFrame);
    rolagem_->setFocusPolicy(Qt::NoFocus);
    rolagem_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rolagem_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    rolagem_->setWidgetResizable(true);
    rolagem_->setWidget(texto_);
    // Drawn on the box's own background, as the text was.
    rolagem_->viewport()->setAutoFillBackground(false);
    texto_->setAutoFillBackground(false);
    rotulo->hide();
    grade->addWidget(rolagem_, linha, coluna, linhas, colunas);
    rolagem_->show();
    for (QAbstractButton* botao : findChildren<QAbstractButton*>())
        botao->installEventFilter(this);
    return true;
}

void TCaixaMensagem::DimensionarTexto(QSize margens, const QRect& area)
{
    const int barra = rolagem_->verticalScrollBar()->sizeHint().width();
    const int largura =
        std::max(barra + 1, std::min(larguraTexto_ + barra, area.width() - margens.width() - larguraResto_));
    const int alturaTexto = texto_->heightForWidth(largura - barra);
    // What the rest of the box takes: its least height, the whole text in it, less the text's.
    rolagem_->setFixedSize(largura, alturaTexto);
    layout()->invalidate();
    const int resto = layout()->totalMinimumSize().height() - alturaTexto;
    const int minima = fontMetrics().lineSpacing() * kLinhasMinimas;
    const int altura = std::max(minima, std::min(alturaTexto, area.height() - margens.height() - resto));
    rolagem_->setFixedSize(largura, altura);
    // Qt sizes the box from its parts, as it does whenever they change.
    QEvent pedido(QEvent::LayoutRequest);
    QCoreApplication::sendEvent(this, &pedido);
}
