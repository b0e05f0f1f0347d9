/*
 * Gives the fichas their common checks and building blocks: the facade or an exception, early
 * disposal of controls, and the rows of a four-column grid holding number, caption, field and
 * button.
 */
#include "ui/fichas/base/ficha_apoio.h"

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
    // Direct children are enough, since each deletes its own descendants. A recursive list would
    // still hold pointers to controls already freed with their parents.
    qDeleteAll(ficha.findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
}

#include <QGridLayout>
#include <QLabel>
#include <QToolButton>

void LinhaNumerada(QGridLayout& grade, int linha, const QString& numero, const QString& legenda,
                   QWidget* campo, QWidget* botao)
{
    // The labels are created on the widget the grid is laid on, so the grid should already be
    // installed there.
    QWidget* pai = grade.parentWidget();
    if (!numero.isEmpty()) {
        auto* rotuloNumero = new QLabel(numero, pai);
        rotuloNumero->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        grade.addWidget(rotuloNumero, linha, 0, Qt::AlignTop);
    }
    if (!legenda.isEmpty()) {
        auto* rotulo = new QLabel(legenda, pai);
        rotulo->setWordWrap(true);
        // The buddy lets an "&" shortcut in the caption move the focus to the field.
        rotulo->setBuddy(campo);
        grade.addWidget(rotulo, linha, 1);
    }
    grade.addWidget(campo, linha, 2, Qt::AlignVCenter);
    if (botao)
        grade.addWidget(botao, linha, 3, Qt::AlignVCenter);
}

QToolButton* NovoBotaoQuadro(QWidget* pai, const char* nome)
{
    auto* botao = new QToolButton(pai);
    botao->setObjectName(QString::fromLatin1(nome));
    botao->setText(QStringLiteral("..."));
    botao->setToolTip(QStringLiteral("Quadro auxiliar para transporte de valor"));
    botao->setProperty("helpContext", 3003);
    botao->setFocusPolicy(Qt::NoFocus);
    return botao;
}
