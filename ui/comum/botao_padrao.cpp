#include "ui/comum/botao_padrao.h"

#include "ui/comum/filtro_aplicacao.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPushButton>

namespace botao_padrao
{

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
    if (evento->type() != QEvent::KeyPress)
        return QObject::eventFilter(objeto, evento);
    const auto* tecla = static_cast<QKeyEvent*>(evento);
    const bool enter = tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter;
    if (!enter || (tecla->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return QObject::eventFilter(objeto, evento);
    auto* focado = qobject_cast<QPushButton*>(objeto);
    // Only a button that would take Enter for itself while another is drawn as the default: a
    // focused default, or a button that never takes Enter, leaves it as Qt handles it.
    if (!focado || focado->isDefault() || !focado->autoDefault() || !qobject_cast<QDialog*>(focado->window()))
        return QObject::eventFilter(objeto, evento);
    // None drawn as the default (it was hidden): Enter presses nothing.
    evento->accept();
    QPushButton* padrao = BotaoPadrao(*focado->window());
    if (padrao && padrao->isEnabled())
        padrao->click();
    return true;
}

} // namespace botao_padrao
