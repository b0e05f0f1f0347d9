#include "ui/comum/exibidor_dialogo_qt.h"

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

} // namespace

std::unique_ptr<QMessageBox> ExibidorDialogoQt::MontarCaixa(const TPedidoDialogo& pedido)
{
    auto caixa = std::make_unique<QMessageBox>(QApplication::activeWindow());
    caixa->setIcon(IconeDo(pedido.tipo));
    caixa->setWindowTitle(pedido.titulo.isEmpty() ? TituloPadrao(pedido.tipo) : pedido.titulo);
    // Messages carry what the user typed: never read them as markup.
    caixa->setTextFormat(Qt::PlainText);
    caixa->setText(pedido.texto);
    // Qt shows it in a scrolled box of its own, of a fixed size whatever its length.
    if (!pedido.detalhe.isEmpty())
        caixa->setDetailedText(pedido.detalhe);
    caixa->setWindowModality(Qt::ApplicationModal);
    caixa->setWindowFlag(Qt::WindowStaysOnTopHint);

    QList<QAbstractButton*> criados;
    for (const auto& b : kBotoes) {
        if (pedido.botoes & b.botao)
            criados.append(caixa->addButton(b.padrao));
    }
    if (criados.isEmpty())
        criados.append(caixa->addButton(QMessageBox::Ok));
    if (pedido.botoes & BotaoSim && !pedido.legendaSim.isEmpty())
        caixa->button(QMessageBox::Yes)->setText(pedido.legendaSim);
    if (pedido.botoes & BotaoCancelar && !pedido.legendaCancelar.isEmpty())
        caixa->button(QMessageBox::Cancel)->setText(pedido.legendaCancelar);

    const int padrao = pedido.focoNoSegundoBotao && criados.size() > 1 ? 1 : 0;
    caixa->setDefaultButton(qobject_cast<QPushButton*>(criados.at(padrao)));
    return caixa;
}

TResultadoModal ExibidorDialogoQt::Exibir(const TPedidoDialogo& pedido)
{
    auto caixa = MontarCaixa(pedido);
    caixa->exec();
    const auto escolhido = caixa->standardButton(caixa->clickedButton());
    for (const auto& b : kBotoes) {
        if (b.padrao == escolhido)
            return b.resultado;
    }
    return TResultadoModal::Nenhum;
}
