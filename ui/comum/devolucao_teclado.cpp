#include "ui/comum/devolucao_teclado.h"

#include "ui/comum/encaixe_janela.h"
#include "ui/comum/filtro_aplicacao.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace devolucao_teclado
{

namespace
{

bool EhDialogo(const QWidget& janela)
{
    if (!janela.isWindow())
        return false;
    switch (janela.windowType()) {
    case Qt::Dialog:
    case Qt::Sheet:
    case Qt::Tool:
        return true;
    default:
        return false;
    }
}

bool Mostrada(const QWidget* janela)
{
    return janela && janela->isVisible();
}

// Qt takes the activation from a dialog as it hides it, before the window manager says where the
// keyboard went: until then Qt's focus window is still the dialog's or, for a dialog hidden right
// after the one it opened (the model choice, then the new declaration), a hidden window or none,
// while the application still counts as active. A dialog hidden while another window (of the
// program or not) had the keyboard leaves it there.
bool SeguravaOTeclado(const QWidget& dialogo)
{
    if (QGuiApplication::applicationState() != Qt::ApplicationActive)
        return false;
    const QWindow* foco = QGuiApplication::focusWindow();
    return !foco || foco == dialogo.windowHandle() || !foco->isVisible();
}

} // namespace

QWidget* Destino(const QWidget& dialogo)
{
    QWidget* modal = QApplication::activeModalWidget();
    if (Mostrada(modal) && modal != &dialogo)
        return modal;
    QWidget* dono = dialogo.parentWidget() ? dialogo.parentWidget()->window() : nullptr;
    if (Mostrada(dono))
        return dono;
    return encaixe::JanelaPrincipal();
}

void TDevolucaoTeclado::Instalar()
{
    filtro_aplicacao::InstalarUmaVez<TDevolucaoTeclado>();
}

bool TDevolucaoTeclado::eventFilter(QObject* objeto, QEvent* evento)
{
    // A spontaneous hide is the window manager's own (a window minimised): it knows where the
    // keyboard goes.
    if (evento->type() != QEvent::Hide || evento->spontaneous() || !objeto->isWidgetType())
        return QObject::eventFilter(objeto, evento);
    const auto* dialogo = static_cast<QWidget*>(objeto);
    if (!EhDialogo(*dialogo) || !SeguravaOTeclado(*dialogo))
        return QObject::eventFilter(objeto, evento);
    // Asked of the window manager, as a click on the window would: the window becomes active when
    // it says so, and the window's own focus widget takes the keyboard.
    if (QWidget* destino = Destino(*dialogo))
        destino->activateWindow();
    return QObject::eventFilter(objeto, evento);
}

} // namespace devolucao_teclado
