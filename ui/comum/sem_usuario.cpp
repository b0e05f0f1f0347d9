#include "ui/comum/sem_usuario.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "model/classe_str.h"
#include "ui/comum/exibidor_dialogo_qt.h"

class TRespostaSemUsuario::Exibidor : public IExibidorDialogo
{
  public:
    explicit Exibidor(bool escrever) : escrever_(escrever) {}

    TResultadoModal Exibir(const TPedidoDialogo& pedido) override
    {
        pedidos_.push_back(pedido);
        if (escrever_)
            Escrever(pedido);
        return ExibidorDialogoQt::RespostaEscape(pedido);
    }

    const std::vector<TPedidoDialogo>& Pedidos() const { return pedidos_; }

  private:
    bool escrever_;
    std::vector<TPedidoDialogo> pedidos_;
};

TRespostaSemUsuario::TRespostaSemUsuario(bool escrever, bool usuarioDepois)
    : exibidor_(std::make_shared<Exibidor>(escrever)), anterior_(TMsgErro::Exibidor()),
      usuarioDepois_(usuarioDepois)
{
    TMsgErro::InstalarExibidor(exibidor_);
    QCoreApplication::instance()->installEventFilter(this);
    if (!usuarioDepois_)
        ++semUsuarioDepois_;
}

TRespostaSemUsuario::~TRespostaSemUsuario()
{
    if (!usuarioDepois_)
        --semUsuarioDepois_;
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
    TMsgErro::InstalarExibidor(anterior_);
}

const std::vector<TPedidoDialogo>& TRespostaSemUsuario::Pedidos() const
{
    return exibidor_->Pedidos();
}

void TRespostaSemUsuario::Escrever(const TPedidoDialogo& pedido)
{
    const QString palavras =
        pedido.detalhe.isEmpty() ? pedido.texto : pedido.texto + QLatin1Char('\n') + pedido.detalhe;
    TClasseStr::GravarLog(palavras);
    qCritical("vesk2002: %s", qUtf8Printable(palavras));
}

void TRespostaSemUsuario::ResponderAoQueEspera()
{
    while (QWidget* lista = QApplication::activePopupWidget()) {
        lista->close();
        if (QApplication::activePopupWidget() == lista)
            break;
    }
    if (QWidget* modal = QApplication::activeModalWidget())
        ResponderComoEscape(modal);
}

// Escape as the keyboard gives it, to the control that has the focus there; a window that keeps
// waiting after it (Escape taken by a control, or doing nothing there) is rejected, as a second
// Escape would.
void TRespostaSemUsuario::ResponderComoEscape(QWidget* janela)
{
    QPointer<QWidget> viva(janela);
    QWidget* alvo = janela->focusWidget() ? janela->focusWidget() : janela;
    QKeyEvent pressionada(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(alvo, &pressionada);
    if (!viva)
        return;
    QKeyEvent solta(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(viva->focusWidget() ? viva->focusWidget() : viva.data(), &solta);
    if (!viva || !viva->isVisible())
        return;
    if (auto* dialogo = qobject_cast<QDialog*>(viva.data()))
        dialogo->reject();
    else
        viva->close();
}

// A window that waits for an answer, shown while nobody is there: answered from its own loop once it
// runs, when it is the topmost one; one that opened another first waits for that one's answer.
bool TRespostaSemUsuario::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == QEvent::Show && objeto->isWidgetType()) {
        auto* janela = static_cast<QWidget*>(objeto);
        if (janela->isWindow() && janela->isModal())
            ResponderQuandoNoTopo(janela);
    }
    return QObject::eventFilter(objeto, evento);
}

void TRespostaSemUsuario::ResponderQuandoNoTopo(QWidget* janela)
{
    QTimer::singleShot(0, janela, [janela] {
        if (!janela->isVisible())
            return;
        if (QApplication::activeModalWidget() == janela)
            ResponderComoEscape(janela);
        else
            ResponderQuandoNoTopo(janela);
    });
}
