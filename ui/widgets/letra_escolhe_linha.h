#pragma once
// Letters typed into a choice-only pick-list one soon after another (within the platform's
// keyboard interval) pick the first row whose first column begins with all of them, accents and
// case aside, as the platform's own lists do: "rua" finds RUA, "sao paulo" São Paulo. A single
// letter picks the first row beginning with it; a letter that leads to no row leaves the row
// where it is; a pause starts a new name. In the open drop-down the typing moves the drop-down's
// row, which Enter or a click then chooses.
//
// Backspace takes back the last letter typed. A key that moves along the list, Enter, Escape,
// Tab or the focus leaving the list, and the drop-down opening or closing, end the name typed.

#include <QObject>
#include <QString>
#include <optional>

class QKeyEvent;
class QWidget;
class TGridBox;

class TLetraEscolheLinha : public QObject
{
  public:
    // Lives as long as the list.
    explicit TLetraEscolheLinha(TGridBox* caixa);

  protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

  private:
    // True when the key was taken as typing.
    bool Teclar(const QKeyEvent& tecla);
    void TirarUltima(const QKeyEvent& tecla);
    bool Continua(const QKeyEvent& tecla) const;
    void Esquecer();
    void MostrarPrimeiraLinha();
    int PrimeiraLinha() const;

    TGridBox* caixa_;
    QWidget* dropDown_;
    QString digitado_;                      // as the rows are compared: no accents, upper case
    std::optional<unsigned long> instante_; // of the last key of `digitado_`
};
