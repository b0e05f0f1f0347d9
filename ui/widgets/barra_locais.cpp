/*
 * Builds a row of mutually exclusive buttons for choosing where to list from: the removable
 * volumes in the order given, then the program's own folder, then "Pastas". The buttons and their
 * group belong to `dono`. The layout comes back without a parent, so the caller has to install it.
 */
#include "ui/widgets/barra_locais.h"

#include "delivery/unidades.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QToolButton>

namespace
{

QToolButton* BotaoLocal(const QString& legenda, const QString& nome, QWidget* dono)
{
    auto* botao = new QToolButton(dono);
    botao->setObjectName(nome);
    botao->setText(legenda);
    botao->setCheckable(true);
    botao->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return botao;
}

} // namespace

BarraLocais MontarBarraLocais(QWidget* dono, const QString& prefixoRemovivel, const QString& nomeDiscoRigido)
{
    BarraLocais barra;
    barra.grupo = new QButtonGroup(dono);
    barra.grupo->setExclusive(true);
    barra.layout = new QHBoxLayout;
    int id = 0;
    for (const UnidadeGravacao& removivel : Unidades::Removiveis()) {
        auto* botao = BotaoLocal(removivel.nome, prefixoRemovivel + QString::number(id), dono);
        barra.grupo->addButton(botao, id++);
        // Filled in step with the ids, so pastasRemoviveis[id] is the folder of button `id`: the
        // second volume gets id 1 and index 1.
        barra.pastasRemoviveis.push_back(removivel.pasta);
        barra.layout->addWidget(botao);
    }
    barra.discoRigido = BotaoLocal(Unidades::kProgramaNome, nomeDiscoRigido, dono);
    barra.grupo->addButton(barra.discoRigido, BarraLocais::kIdDiscoRigido);
    barra.pastas = BotaoLocal(QStringLiteral("Pastas"), QStringLiteral("SbPastas"), dono);
    barra.grupo->addButton(barra.pastas, BarraLocais::kIdPastas);
    barra.layout->addWidget(barra.discoRigido);
    barra.layout->addWidget(barra.pastas);
    barra.layout->addStretch(1);
    return barra;
}
