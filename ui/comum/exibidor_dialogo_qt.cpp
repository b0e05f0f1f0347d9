/*
 * Turns a dialog request into a QMessageBox, shows it modally and translates the button pressed
 * back into the program's own result. One table pairs each request button with Qt's button and the
 * result it yields, and both directions go through it. The same construction serves the real
 * display and the working out of what Escape would answer, so both deal with the same set of
 * buttons.
 */
#include "ui/comum/exibidor_dialogo_qt.h"

#include "ui/comum/caixa_mensagem.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <array>
#include <utility>

namespace
{

struct BotaoQt {
    TBotaoDialogo botao;
    QMessageBox::StandardButton padrao;
    TResultadoModal resultado;
};

// The order here is the order in which the buttons are added, and so decides which one counts as
// the second for focoNoSegundoBotao; Qt still arranges them on screen by their roles.
constexpr std::array<BotaoQt, 7> kBotoes{{
    {BotaoOk, QMessageBox::Ok, TResultadoModal::Ok},
    {BotaoSim, QMessageBox::Yes, TResultadoModal::Sim},
    {BotaoNao, QMessageBox::No, TResultadoModal::Nao},
    {BotaoCancelar, QMessageBox::Cancel, TResultadoModal::Cancelar},
    {BotaoAbortar, QMessageBox::Abort, TResultadoModal::Abortar},
    {BotaoRepetir, QMessageBox::Retry, TResultadoModal::Repetir},
    {BotaoIgnorar, QMessageBox::Ignore, TResultadoModal::Ignorar},
}};

QMessageBox::Icon IconeDo(TTipoDialogo tipo)
{
    switch (tipo) {
    case TTipoDialogo::Erro:
        return QMessageBox::Critical;
    case TTipoDialogo::Aviso:
        return QMessageBox::Warning;
    case TTipoDialogo::Informacao:
        return QMessageBox::Information;
    case TTipoDialogo::Confirmacao:
        return QMessageBox::Question;
    case TTipoDialogo::Personalizado:
        return QMessageBox::NoIcon;
    }
    return QMessageBox::NoIcon;
}

QString TituloPadrao(TTipoDialogo tipo)
{
    switch (tipo) {
    case TTipoDialogo::Erro:
        return QStringLiteral("Erro");
    case TTipoDialogo::Aviso:
        return QStringLiteral("Aviso");
    case TTipoDialogo::Informacao:
        return QStringLiteral("Informação");
    case TTipoDialogo::Confirmacao:
        return QStringLiteral("Confirmação");
    case TTipoDialogo::Personalizado:
        break;
    }
    return QStringLiteral("VESK2006");
}

// NoButton has no row in the table, so a null button, or one that is not standard, ends as Nenhum.
TResultadoModal ResultadoDoBotao(QMessageBox::StandardButton escolhido)
{
    for (const auto& b : kBotoes) {
        if (b.padrao == escolhido)
            return b.resultado;
    }
    return TResultadoModal::Nenhum;
}

// The box's own buttons: the one that shows the detail is Qt's, and Escape never presses it.
QList<QAbstractButton*> BotoesDaCaixa(const QMessageBox& caixa)
{
    QList<QAbstractButton*> botoes = caixa.buttons();
    botoes.removeIf(
        [&caixa](QAbstractButton* botao) { return caixa.standardButton(botao) == QMessageBox::NoButton; });
    return botoes;
}

// The only one of those buttons of that role; null when it has none or several.
QAbstractButton* UnicoDoPapel(const QMessageBox& caixa, const QList<QAbstractButton*>& botoes,
                              QMessageBox::ButtonRole papel)
{
    QAbstractButton* unico = nullptr;
    for (QAbstractButton* botao : botoes) {
        if (caixa.buttonRole(botao) != papel)
            continue;
        if (unico)
            return nullptr;
        unico = botao;
    }
    return unico;
}

} // namespace

std::unique_ptr<QMessageBox> ExibidorDialogoQt::MontarCaixa(const TPedidoDialogo& pedido)
{
    // Never taller or wider than the screen it shows on, its text scrolled when it would be.
    auto caixa = std::make_unique<TCaixaMensagem>(QApplication::activeWindow());
    caixa->setIcon(IconeDo(pedido.tipo));
    caixa->setWindowTitle(pedido.titulo.isEmpty() ? TituloPadrao(pedido.tipo) : pedido.titulo);
    // Messages carry what the user typed: never read them as markup.
    caixa->setTextFormat(Qt::PlainText);
    caixa->setText(pedido.texto);
    // Qt shows it in a scrolled box of its own, of a fixed size whatever its length.
    if (!pedido.detalhe.isEmpty())
        caixa->setDetailedText(pedido.detalhe);
    caixa->setWindowModality(Qt::ApplicationModal);
    // Set before the box is shown, because changing the flags of a visible widget hides it.
    caixa->setWindowFlag(Qt::WindowStaysOnTopHint);

    QList<QAbstractButton*> criados;
    for (const auto& b : kBotoes) {
        if (pedido.botoes & b.botao)
            criados.append(caixa->addButton(b.padrao));
    }
    // A request that names no button of the table still gets an OK; this also keeps criados.at(0)
    // below within range.
    if (criados.isEmpty())
        criados.append(caixa->addButton(QMessageBox::Ok));
    // The mask is tested first because button() returns null for a button that was not added.
    if (pedido.botoes & BotaoSim && !pedido.legendaSim.isEmpty())
        caixa->button(QMessageBox::Yes)->setText(pedido.legendaSim);
    if (pedido.botoes & BotaoCancelar && !pedido.legendaCancelar.isEmpty())
        caixa->button(QMessageBox::Cancel)->setText(pedido.legendaCancelar);

    // With Sim and Nao requested, criados holds Yes and then No, so focoNoSegundoBotao gives index
    // 1 and No becomes the default. With a single button the index stays 0.
    const int padrao = pedido.focoNoSegundoBotao && criados.size() > 1 ? 1 : 0;
    caixa->setDefaultButton(qobject_cast<QPushButton*>(criados.at(padrao)));
    return caixa;
}

TResultadoModal ExibidorDialogoQt::Exibir(const TPedidoDialogo& pedido)
{
    auto caixa = MontarCaixa(pedido);
    caixa->exec();
    // Read while the box is alive, since it owns its buttons. When no button was clicked the
    // pointer is null, which ends as Nenhum.
    return ResultadoDoBotao(caixa->standardButton(caixa->clickedButton()));
}

TResultadoModal ExibidorDialogoQt::RespostaEscape(const TPedidoDialogo& pedido)
{
    const auto caixa = MontarCaixa(pedido);
    const QList<QAbstractButton*> botoes = BotoesDaCaixa(*caixa);
    QAbstractButton* escape = caixa->button(QMessageBox::Cancel);
    if (!escape && botoes.size() == 1)
        escape = botoes.constFirst();
    // Abortar, Repetir and Ignorar together stop here: Abort is the only one of the three with the
    // reject role, so the answer is Abortar.
    if (!escape)
        escape = UnicoDoPapel(*caixa, botoes, QMessageBox::RejectRole);
    // Sim with Nao gets this far, as neither has the reject role, and the lone No gives Nao. Sim
    // with Repetir finds nothing here either and gives Nenhum.
    if (!escape)
        escape = UnicoDoPapel(*caixa, botoes, QMessageBox::NoRole);
    return escape ? ResultadoDoBotao(caixa->standardButton(escape)) : TResultadoModal::Nenhum;
}
