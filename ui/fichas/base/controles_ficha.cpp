/*
 * Creates the controls of a form laid out by hand in pixels. The field makers go through
 * NovoCampo, which names and places the control and then has NovoRotuloDe hang a caption on it;
 * the maker then adds its own limits. The bevel functions do the same for display values, whose
 * text lives in the bevel's inner label.
 */
#include "ui/fichas/base/controles_ficha.h"

#include <QLabel>
#include <QLineEdit>

#include "ui/widgets/bevel_label.h"
#include "ui/widgets/edit_valor.h"
#include "ui/widgets/grid_box.h"
#include "ui/widgets/memo.h"

namespace
{

template <class Campo> Campo* NovoCampo(QWidget* pai, const QString& nome, const QString& rotulo, QRect area)
{
    auto* campo = new Campo(pai);
    // Name and position come before the caption, because NovoRotuloDe derives the label's name and
    // place from them. The test is for null: an empty but non-null caption still makes a label.
    campo->setObjectName(nome);
    campo->setGeometry(area);
    if (!rotulo.isNull())
        NovoRotuloDe(pai, campo, rotulo);
    return campo;
}

} // namespace

QLabel* NovoRotulo(QWidget* pai, const QString& nome, const QString& texto, int x, int y)
{
    auto* rotulo = new QLabel(texto, pai);
    rotulo->setObjectName(nome);
    rotulo->move(x, y);
    // No layout sizes this label, so it must take the size of its text here.
    rotulo->adjustSize();
    return rotulo;
}

QLabel* NovoRotuloDe(QWidget* pai, QWidget* campo, const QString& rotulo)
{
    // A field "edNome" at y 40 gets the label "edNomeLabel" at y 24.
    QLabel* legenda =
        NovoRotulo(pai, campo->objectName() + QStringLiteral("Label"), rotulo, campo->x(), campo->y() - 16);
    legenda->setBuddy(campo);
    return legenda;
}

QLineEdit* NovoEdit(QWidget* pai, const QString& nome, const QString& rotulo, QRect area)
{
    return NovoCampo<QLineEdit>(pai, nome, rotulo, area);
}

TEditValor* NovoValor(QWidget* pai, const QString& nome, const QString& rotulo, QRect area)
{
    return NovoCampo<TEditValor>(pai, nome, rotulo, area);
}

TMemo* NovoMemo(QWidget* pai, const QString& nome, const QString& rotulo, QRect area, int limite)
{
    TMemo* memo = NovoCampo<TMemo>(pai, nome, rotulo, area);
    memo->SetMaxLength(limite);
    return memo;
}

TGridBox* NovaLista(QWidget* pai, const QString& nome, const QString& rotulo, QRect area, int tamanho)
{
    TGridBox* caixa = NovoCampo<TGridBox>(pai, nome, rotulo, area);
    caixa->SetSelectType(stRow);
    caixa->setMaxLength(tamanho);
    return caixa;
}

TBevelLabel* NovoBevel(QWidget* pai, const QString& nome, QRect area, bool direita)
{
    auto* bevel = new TBevelLabel(pai);
    bevel->setObjectName(nome);
    bevel->setGeometry(area);
    if (direita)
        bevel->BLabel()->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return bevel;
}

void MostrarBevel(TBevelLabel* bevel, const QString& texto)
{
    bevel->BLabel()->setText(texto);
}

QString TextoBevel(const TBevelLabel* bevel)
{
    return bevel->BLabel()->text();
}
