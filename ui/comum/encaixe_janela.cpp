#include "ui/comum/encaixe_janela.h"

#include "ui/comum/filtro_aplicacao.h"

#include <algorithm>
#include <iterator>

#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QScreen>
#include <QTimer>
#include <QWidget>

namespace encaixe
{

namespace
{

const char* const kJaEncaixada = "vesk_encaixada";
// Set from the window's first show until the event loop turns: a window that sizes itself
// while it is being shown (a message box does) is placed again at its final size.
const char* const kEncaixando = "vesk_encaixando";

// Moves the rectangle by the least amount that puts it inside the area (its top-left corner
// inside when it is larger, so the title bar stays reachable).
QRect DentroDa(QRect janela, const QRect& area)
{
    if (janela.right() > area.right())
        janela.moveRight(area.right());
    if (janela.bottom() > area.bottom())
        janela.moveBottom(area.bottom());
    if (janela.left() < area.left())
        janela.moveLeft(area.left());
    if (janela.top() < area.top())
        janela.moveTop(area.top());
    return janela;
}

bool EhJanelaEncaixavel(const QWidget& janela)
{
    switch (janela.windowType()) {
    case Qt::Window:
    case Qt::Dialog:
    case Qt::Sheet:
    case Qt::Tool:
        return true;
    default:
        return false;
    }
}

} // namespace

QRect CentralizarNaArea(QSize tamanho, const QRect& referencia, const QRect& area)
{
    if (area.isEmpty())
        return QRect(QPoint(), tamanho);
    QRect janela(QPoint(), tamanho.boundedTo(area.size()));
    janela.moveCenter(referencia.isEmpty() ? area.center() : referencia.center());
    return DentroDa(janela, area);
}

QRect AbaixoDoControle(QSize tamanho, const QRect& controle, const QRect& area)
{
    if (area.isEmpty())
        return QRect(controle.bottomLeft() + QPoint(0, 1), tamanho);
    const int abaixo = area.bottom() - controle.bottom();
    const int acima = controle.top() - area.top();
    const bool emCima = tamanho.height() > abaixo && acima > abaixo;
    const int altura = qMin(tamanho.height(), emCima ? acima : abaixo);
    QRect janela(0, 0, qMin(tamanho.width(), area.width()), altura);
    janela.moveLeft(controle.left());
    if (emCima)
        janela.moveBottom(controle.top() - 1);
    else
        janela.moveTop(controle.bottom() + 1);
    if (janela.right() > area.right())
        janela.moveRight(area.right());
    if (janela.left() < area.left())
        janela.moveLeft(area.left());
    return janela;
}

QRect AoLadoDoCampo(const QRect& janela, QSize minimo, const QRect& campo, const QRect& area)
{
    if (area.isEmpty())
        return janela;
    constexpr int folga = 8;
    // The room on each side of the field, in the order the sides are tried.
    const QRect lados[] = {
        QRect(QPoint(area.left(), campo.bottom() + 1 + folga), area.bottomRight()),
        QRect(area.topLeft(), QPoint(area.right(), campo.top() - 1 - folga)),
        QRect(QPoint(campo.right() + 1 + folga, area.top()), area.bottomRight()),
        QRect(area.topLeft(), QPoint(campo.left() - 1 - folga, area.bottom())),
    };
    const auto segura = [](const QRect& lado, QSize tamanho) {
        return lado.width() >= tamanho.width() && lado.height() >= tamanho.height();
    };
    const QRect* escolhido = std::find_if(std::begin(lados), std::end(lados),
                                          [&](const QRect& lado) { return segura(lado, janela.size()); });
    // None holds it whole: of the sides that hold its smallest size, the one where it keeps most
    // of itself.
    const auto espaco = [&](const QRect& lado) {
        const QSize tamanho = janela.size().boundedTo(lado.size());
        const qint64 superficie = lado.isEmpty() ? 0 : qint64(tamanho.width()) * tamanho.height();
        return std::make_pair(segura(lado, minimo), superficie);
    };
    if (escolhido == std::end(lados))
        escolhido = std::max_element(std::begin(lados), std::end(lados),
                                     [&](const QRect& a, const QRect& b) { return espaco(a) < espaco(b); });
    const QSize tamanho =
        janela.size().boundedTo(escolhido->size()).expandedTo(minimo).boundedTo(area.size());
    QRect lugar(janela.topLeft(), tamanho);
    // Pressed against the field on the side chosen; the other coordinate moves only as much as
    // the room asks.
    if (escolhido == &lados[0])
        lugar.moveTop(escolhido->top());
    else if (escolhido == &lados[1])
        lugar.moveBottom(escolhido->bottom());
    else if (escolhido == &lados[2])
        lugar.moveLeft(escolhido->left());
    else
        lugar.moveRight(escolhido->right());
    return DentroDa(lugar, area);
}

QRect AreaDisponivel(const QWidget* janela)
{
    const QScreen* tela = janela && janela->screen() ? janela->screen() : QGuiApplication::primaryScreen();
    return tela ? tela->availableGeometry() : QRect();
}

QWidget* JanelaPrincipal()
{
    for (QWidget* janela : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow*>(janela) && janela->isVisible())
            return janela;
    return nullptr;
}

void Encaixar(QWidget& janela)
{
    if (janela.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))
        return;
    const QWidget* principal = JanelaPrincipal();
    const bool centrarNaPrincipal = principal && principal != &janela;
    const QRect area = AreaDisponivel(centrarNaPrincipal ? principal : &janela);
    if (area.isEmpty())
        return;
    // The frame the window manager adds is known only once the window was shown; until then
    // the window's own rectangle stands for it.
    const QRect moldura = janela.frameGeometry();
    const QSize margens = moldura.size() - janela.size();
    const QSize cabe = (area.size() - margens).expandedTo(janela.minimumSize());
    if (janela.width() > cabe.width() || janela.height() > cabe.height())
        janela.resize(janela.size().boundedTo(cabe));
    const QRect referencia = centrarNaPrincipal ? principal->frameGeometry() : QRect();
    const QRect lugar = CentralizarNaArea(janela.size() + margens, referencia, area);
    janela.move(lugar.topLeft());
}

void TEncaixeJanelas::Instalar()
{
    filtro_aplicacao::InstalarUmaVez<TEncaixeJanelas>();
}

bool TEncaixeJanelas::eventFilter(QObject* objeto, QEvent* evento)
{
    const QEvent::Type tipo = evento->type();
    if ((tipo != QEvent::Show && tipo != QEvent::Resize) || !objeto->isWidgetType())
        return QObject::eventFilter(objeto, evento);
    auto* janela = static_cast<QWidget*>(objeto);
    if (!janela->isWindow() || !EhJanelaEncaixavel(*janela))
        return QObject::eventFilter(objeto, evento);
    if (tipo == QEvent::Show && !janela->property(kJaEncaixada).toBool()) {
        janela->setProperty(kJaEncaixada, true);
        janela->setProperty(kEncaixando, true);
        QTimer::singleShot(0, janela, [janela] { janela->setProperty(kEncaixando, false); });
        Encaixar(*janela);
    } else if (tipo == QEvent::Resize && janela->property(kEncaixando).toBool() && !encaixando_) {
        encaixando_ = true;
        Encaixar(*janela);
        encaixando_ = false;
    }
    return QObject::eventFilter(objeto, evento);
}

} // namespace encaixe
