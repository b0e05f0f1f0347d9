#include "ui/comum/botao_padrao.h"

#include "ui/comum/filtro_aplicacao.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>

namespace botao_padrao
{

namespace
{

// The dialog's own default, kept while another button stands in for it, and that one.
const char* const kPretendido = "vesk_padrao_pretendido";
const char* const kSubstituto = "vesk_padrao_substituto";

QPushButton* Guardado(const QDialog& dialogo, const char* nome)
{
    return dialogo.property(nome).value<QPointer<QPushButton>>();
}

void Guardar(QDialog& dialogo, const char* nome, QPushButton* botao)
{
    dialogo.setProperty(nome, QVariant::fromValue(QPointer<QPushButton>(botao)));
}

bool DoDialogo(const QPushButton& botao, const QDialog& dialogo)
{
    return botao.window() == &dialogo;
}

bool PodeAgir(const QPushButton& botao, const QDialog& dialogo)
{
    return botao.isEnabled() && botao.isVisibleTo(&dialogo);
}

// The button Qt makes the default of a dialog that names none as it shows: the first auto-default
// push button in the focus chain.
QPushButton* PadraoDoQt(QDialog& dialogo)
{
    QWidget* inicio = dialogo.focusWidget() ? dialogo.focusWidget() : &dialogo;
    for (QWidget* w = inicio->nextInFocusChain(); w && w != inicio; w = w->nextInFocusChain()) {
        auto* botao = qobject_cast<QPushButton*>(w);
        if (botao && DoDialogo(*botao, dialogo) && botao->autoDefault() &&
            botao->focusPolicy() != Qt::NoFocus)
            return botao;
    }
    return nullptr;
}

// The first button after `depois`, in the focus chain, that can act.
QPushButton* ProximoQuePodeAgir(QDialog& dialogo, QPushButton& depois)
{
    for (QWidget* w = depois.nextInFocusChain(); w && w != &depois; w = w->nextInFocusChain()) {
        auto* botao = qobject_cast<QPushButton*>(w);
        if (botao && DoDialogo(*botao, dialogo) && PodeAgir(*botao, dialogo))
            return botao;
    }
    return nullptr;
}

// The default marked now, shown or about to be.
QPushButton* PadraoMarcado(const QDialog& dialogo)
{
    for (QPushButton* botao : dialogo.findChildren<QPushButton*>())
        if (DoDialogo(*botao, dialogo) && botao->isDefault() && botao->isVisibleTo(&dialogo))
            return botao;
    return nullptr;
}

// The dialog's own default: the one it marked, unless that one merely holds the focus (an auto-default
// button is the default while it has the focus, and gives it back as it loses it) or stands in for
// the dialog's; else the one kept; else Qt's.
QPushButton* Pretendido(QDialog& dialogo)
{
    QPushButton* marcado = PadraoMarcado(dialogo);
    QPushButton* guardado = Guardado(dialogo, kPretendido);
    const bool soPeloFoco = marcado && guardado && marcado != guardado && marcado->hasFocus();
    if (marcado && marcado != Guardado(dialogo, kSubstituto) && !soPeloFoco)
        return marcado;
    return guardado ? guardado : PadraoDoQt(dialogo);
}

void ManterPadraoQuePodeAgir(QDialog& dialogo)
{
    QPushButton* pretendido = Pretendido(dialogo);
    if (!pretendido)
        return;
    Guardar(dialogo, kPretendido, pretendido);
    QPushButton* efetivo = pretendido->isEnabled() ? pretendido : ProximoQuePodeAgir(dialogo, *pretendido);
    Guardar(dialogo, kSubstituto, efetivo == pretendido ? nullptr : efetivo);
    // Qt's own choice, as the dialog shows, is left to Qt.
    if (efetivo && !efetivo->isDefault() && (efetivo != pretendido || PadraoMarcado(dialogo)))
        efetivo->setDefault(true);
}

} // namespace

QPushButton* BotaoPadrao(const QWidget& janela)
{
    for (QPushButton* botao : janela.findChildren<QPushButton*>())
        if (botao->window() == &janela && botao->isDefault() && botao->isVisible())
            return botao;
    return nullptr;
}

void TBotaoPadrao::Instalar()
{
    filtro_aplicacao::InstalarUmaVez<TBotaoPadrao>();
}

bool TBotaoPadrao::eventFilter(QObject* objeto, QEvent* evento)
{
    switch (evento->type()) {
    case QEvent::KeyPress:
        if (EnterNoBotao(objeto, evento))
            return true;
        break;
    case QEvent::Show:
        // Before Qt picks a default for a dialog that names none: a disabled one is never picked.
        if (auto* dialogo = qobject_cast<QDialog*>(objeto))
            ManterPadraoQuePodeAgir(*dialogo);
        break;
    case QEvent::EnabledChange:
        if (auto* botao = qobject_cast<QPushButton*>(objeto))
            if (auto* dialogo = qobject_cast<QDialog*>(botao->window()); dialogo && dialogo->isVisible())
                ManterPadraoQuePodeAgir(*dialogo);
        break;
    default:
        break;
    }
    return QObject::eventFilter(objeto, evento);
}

bool TBotaoPadrao::EnterNoBotao(QObject* objeto, QEvent* evento)
{
    const auto* tecla = static_cast<QKeyEvent*>(evento);
    const bool enter = tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter;
    if (!enter || (tecla->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    auto* focado = qobject_cast<QPushButton*>(objeto);
    // Only a button that would take Enter for itself while another is drawn as the default: a
    // focused default, or a button that never takes Enter, leaves it as Qt handles it.
    if (!focado || focado->isDefault() || !focado->autoDefault() || !qobject_cast<QDialog*>(focado->window()))
        return false;
    // None drawn as the default (it was hidden): Enter presses nothing.
    evento->accept();
    QPushButton* padrao = BotaoPadrao(*focado->window());
    if (padrao && padrao->isEnabled())
        padrao->click();
    return true;
}

} // namespace botao_padrao
