/*
 * Builds a row of radio buttons that tells its owner about two things: an answer that really
 * changed, and the focus coming in from outside. Each button's id in the QButtonGroup is its
 * position in the list, so reading, setting and reporting a choice share one number. The press
 * notes what was checked before the click changes it, and the click compares against that. The
 * group filters its buttons' events to follow the focus.
 */
#include "ui/widgets/grupo_opcoes.h"

#include <QApplication>
#include <QButtonGroup>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QRadioButton>
#include <utility>

#include "ui/widgets/observador_entrada.h"

TGrupoOpcoes::TGrupoOpcoes(const QString& nome, const QString& titulo, const QStringList& itens, QWidget* pai)
    : QGroupBox(titulo, pai), grupo_(new QButtonGroup(this))
{
    setObjectName(nome);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 2, 8, 2);
    for (int i = 0; i < itens.size(); ++i) {
        auto* botao = new QRadioButton(itens.at(i), this);
        botao->setObjectName(nome + QString::number(i));
        grupo_->addButton(botao, i);
        layout->addWidget(botao);
        botao->installEventFilter(this);
    }
    // A click on the button already checked changes no answer and runs nothing: it would otherwise
    // redo what choosing it did (a rectifying declaration's previous receipt cleared, a value typed
    // since overwritten) for what the user only clicked again.
    QObject::connect(grupo_, &QButtonGroup::idPressed, this,
                     [this](int) { marcadoAntesDoClique_ = grupo_->checkedId(); });
    QObject::connect(grupo_, &QButtonGroup::idClicked, this, [this](int indice) {
        // Read and reset together, so no click is compared with an older press. The reset value -2
        // matches neither a button nor checkedId's -1 for none checked.
        const int antes = std::exchange(marcadoAntesDoClique_, kNenhumClique);
        if (indice == antes)
            return;
        if (OnClick)
            OnClick(indice);
    });
}

int TGrupoOpcoes::ItemIndex() const
{
    return grupo_->checkedId();
}

void TGrupoOpcoes::SetItemIndex(int indice)
{
    // Checking by code emits no click, so OnClick does not run.
    if (indice >= 0 && grupo_->button(indice)) {
        grupo_->button(indice)->setChecked(true);
        return;
    }
    // An exclusive group refuses to uncheck its checked button, so exclusivity is lifted while all
    // are cleared.
    grupo_->setExclusive(false);
    for (QAbstractButton* botao : grupo_->buttons())
        botao->setChecked(false);
    grupo_->setExclusive(true);
}

QAbstractButton* TGrupoOpcoes::Botao(int indice) const
{
    return grupo_->button(indice);
}

bool TGrupoOpcoes::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == QEvent::FocusIn) {
        const auto motivo = static_cast<QFocusEvent*>(evento)->reason();
        if (!dentro_ && EntradaDoUsuario(motivo)) {
            dentro_ = true;
            if (OnEnter)
                OnEnter();
        }
    } else if (evento->type() == QEvent::FocusOut) {
        const auto motivo = static_cast<QFocusEvent*>(evento)->reason();
        const QWidget* novo = QApplication::focusWidget();
        // Focus passing to a sibling button keeps the group entered. A reason EntradaDoUsuario
        // rejects also leaves dentro_ as it was, so the focus coming back does not run OnEnter
        // again.
        const bool aindaDentro = novo && novo->parentWidget() == this;
        if (!aindaDentro && EntradaDoUsuario(motivo))
            dentro_ = false;
    }
    return QGroupBox::eventFilter(objeto, evento);
}
