/*
 * Answers standard icons from the size-by-size reader first, and falls back to the proxied style
 * when that reader gives a null icon or the option is right-to-left.
 */
#include "ui/aplicacao/estilo_vesk.h"

#include "ui/aplicacao/icone_padrao.h"

#include <QStyleOption>

EstiloVesk::EstiloVesk(const QString& base) : QProxyStyle(base) {}

QIcon EstiloVesk::standardIcon(StandardPixmap imagem, const QStyleOption* opcao, const QWidget* widget) const
{
    // A right-to-left widget gets mirrored pictures: the style knows them.
    if (!opcao || opcao->direction != Qt::RightToLeft) {
        if (QIcon icone = IconePadraoPorTamanho(imagem, baseStyle()); !icone.isNull())
            return icone;
    }
    return QProxyStyle::standardIcon(imagem, opcao, widget);
}
