#pragma once
// A radio group of the fichas: a titled frame with its buttons side by side. No button checked
// is a state of its own (an unanswered question), which a plain exclusive group cannot show.

#include <QGroupBox>
#include <QStringList>
#include <functional>

class QAbstractButton;
class QButtonGroup;

class TGrupoOpcoes : public QGroupBox
{
  public:
    // Buttons are named `nome` followed by their index.
    TGrupoOpcoes(const QString& nome, const QString& titulo, const QStringList& itens, QWidget* pai);

    // The checked button's index; -1 when none is.
    int ItemIndex() const;
    // A negative or unknown index unchecks every button.
    void SetItemIndex(int indice);
    QAbstractButton* Botao(int indice) const;

    // A click that checks a button, with its index (not one on the button already checked).
    std::function<void(int)> OnClick;
    // The focus entering the group from outside it by the user's doing (not moving between its
    // buttons, not coming back from a message box).
    std::function<void()> OnEnter;

  protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

  private:
    static constexpr int kNenhumClique = -2;

    QButtonGroup* grupo_;
    bool dentro_ = false;
    // The button checked when the one being clicked was pressed.
    int marcadoAntesDoClique_ = kNenhumClique;
};
