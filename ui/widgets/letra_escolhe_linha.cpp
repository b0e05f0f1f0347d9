#include "ui/widgets/letra_escolhe_linha.h"

#include <QKeyEvent>

#include "model/formatador.h"
#include "ui/widgets/grid_box.h"

TLetraEscolheLinha::TLetraEscolheLinha(TGridBox* caixa) : QObject(caixa), caixa_(caixa)
{
    caixa->installEventFilter(this);
}

bool TLetraEscolheLinha::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() != QEvent::KeyPress)
        return QObject::eventFilter(objeto, evento);
    const QString texto = static_cast<QKeyEvent*>(evento)->text();
    if (texto.size() != 1 || texto[0] > QChar(0x7f) || !texto[0].isLetter())
        return QObject::eventFilter(objeto, evento);
    const QString letra = texto.toUpper();
    // The letter a user reads a name by: "Águas" is found under A, "são" under S.
    for (int i = 0; i < caixa_->Items().Count(); ++i) {
        if (Formatador::NormalizarTextoEntrega(caixa_->GetCells(i, 0)).startsWith(letra)) {
            caixa_->SetItemIndex(i);
            break;
        }
    }
    return true;
}
