/*
 * Hands out a ficha's facade, throwing when it has none, and deletes a ficha's direct child
 * widgets, descendants included.
 */
#include "ui/ficha_apoio.h"

#include "model/excecoes.h"
#include "persistence/i_fachada_vesk.h"

IFachadaVesk& FachadaExigida(const TFrameGenerico& ficha)
{
    if (!ficha.Fachada())
        throw EErroVesk(QStringLiteral("Nenhuma declaração pode ser aberta neste momento"));
    return *ficha.Fachada();
}

void DescartarControles(QWidget& ficha)
{
    qDeleteAll(ficha.findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
}
