/*
 * Wires a folder tree to its model so that reopening an unanswered folder lists it again, and
 * closing a branch moves a highlight hidden inside it up to the branch.
 */
#include "ui/widgets/arvore_pastas.h"

#include "ui/widgets/modelo_pastas.h"

#include <QItemSelectionModel>
#include <QTreeView>

namespace
{

bool Abaixo(QModelIndex indice, const QModelIndex& ramo)
{
    // Starts at the parent, so a branch is not below itself: closing the highlighted folder leaves
    // the selection alone.
    for (indice = indice.parent(); indice.isValid(); indice = indice.parent())
        if (indice == ramo)
            return true;
    return false;
}

} // namespace

void PrepararArvoreDePastas(QTreeView& arvore, ModeloPastas& pastas)
{
    arvore.setModel(&pastas);
    QObject::connect(&arvore, &QTreeView::expanded, &pastas, [&pastas](const QModelIndex& pasta) {
        if (pastas.SituacaoDe(pasta) == ModeloPastas::Situacao::SemResposta)
            pastas.Listar(pasta, true);
    });
    QObject::connect(&arvore, &QTreeView::collapsed, &arvore, [&arvore](const QModelIndex& ramo) {
        QItemSelectionModel* selecao = arvore.selectionModel();
        const QModelIndex atual = selecao->currentIndex();
        const bool destacadaAbaixo = [&] {
            for (const QModelIndex& destacada : selecao->selectedIndexes())
                if (Abaixo(destacada, ramo))
                    return true;
            return false;
        }();
        // Current and selected items can differ in Qt, so either one below the branch is enough to
        // move both.
        if (destacadaAbaixo || Abaixo(atual, ramo))
            selecao->setCurrentIndex(ramo, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    });
}
