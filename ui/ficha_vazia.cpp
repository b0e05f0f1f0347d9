/*
 * Shows a ficha that holds just a centred title and a help topic, and at loading rewrites that
 * title from the group selected in the main window's tree, without reading the declaration.
 */
#include "ui/ficha_vazia.h"

#include <QLabel>
#include <QVBoxLayout>

#include "ui/janela_principal.h"

TFichaVazia::TFichaVazia(const QString& titulo, int contextoAjuda, const QString& tituloRural)
    : TFrameGenerico(titulo), tituloRural_(tituloRural), lTitulo_(new QLabel(titulo, this))
{
    setProperty("helpContext", contextoAjuda);
    lTitulo_->setObjectName(QStringLiteral("lTitulo"));
    lTitulo_->setAlignment(Qt::AlignCenter);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lTitulo_);
}

void TFichaVazia::Carregar(IdDeclaracao&)
{
    TitularPeloGrupo();
}

int TFichaVazia::ContextoAjuda() const
{
    return property("helpContext").toInt();
}

// The group is that of the node the user chose: the parent of the tree's selected node.
void TFichaVazia::TitularPeloGrupo()
{
    if (tituloRural_.isEmpty() || !JanelaPrincipal())
        return;
    const QString grupo = JanelaPrincipal()->GrupoSelecionado();
    // Any other group leaves the title as it stands. With tituloRural "X" and the group "Exterior"
    // the title becomes "X - Exterior".
    if (grupo != QStringLiteral("Brasil") && grupo != QStringLiteral("Exterior"))
        return;
    SetTitulo(tituloRural_ + QStringLiteral(" - ") + grupo);
    lTitulo_->setText(GetTitulo());
}
