#pragma once
// A letter typed into a choice-only pick-list picks the first row whose first column begins
// with it, accents and case aside; other keys go on to the list.

#include <QObject>

class TGridBox;

class TLetraEscolheLinha : public QObject
{
  public:
    // Lives as long as the list.
    explicit TLetraEscolheLinha(TGridBox* caixa);

  protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

  private:
    TGridBox* caixa_;
};
