#pragma once
// Where the calculator's display value can land: amount fields and the cells of the fichas'
// value grids. The value travels as text (as the display shows it: blanks, thousands points,
// decimal comma and sign) in a drag of its own kind, or by a click after "Transportar".

#include <QObject>
#include <QPoint>
#include <QString>
#include <functional>

class QMimeData;
class QTableWidget;
class QWidget;

namespace TransporteCalculadora
{
inline const QString kTipoMime = QStringLiteral("application/x-vesk-calculadora");
// The drag's data: the calculator's own kind, and plain text for anything else.
QMimeData* CriarDados(const QString& valor);
bool EhDaCalculadora(const QMimeData* dados);
QString Valor(const QMimeData* dados);

// The display text as an amount field takes it. Empty `erro` when it fits; otherwise the
// message of the amount check it fails (negative where refused, too large, over two decimals),
// or kVisorSemValor for a display that shows an error instead of a number.
struct Leitura {
    double valor = 0;
    QString erro;
};
Leitura LerValor(const QString& texto, bool permiteNegativo);
inline const QString kVisorSemValor = QStringLiteral("O visor da calculadora não mostra um valor.");
} // namespace TransporteCalculadora

class IAlvoCalculadora
{
  public:
    virtual ~IAlvoCalculadora() = default;
    // Positions are global (screen) coordinates.
    virtual bool AceitaValorCalculadora(const QPoint& global) = 0;
    virtual void ReceberValorCalculadora(const QPoint& global, const QString& valor) = 0;
};

// The target at a widget: the widget itself or its nearest ancestor that is one, or the grid
// whose viewport (or cell editor) it is. Null when none.
IAlvoCalculadora* AlvoCalculadoraDe(QWidget* widget);

// Makes a value grid a target. A cell whose column is below `colunasFixas` or whose row is
// below `linhasFixas` refuses the value. The value is checked as a typed amount (LerValor, no
// negative one unless `permiteNegativo`): one that fails is told in an error box and lands
// nowhere, for the cells store their text without its sign and would read an error shown on
// the display as 0. A good one is written into the cell as it came, the cell becomes the grid's
// selection, and the ficha stores it (OnSoltar).
class TAlvoGradeCalculadora : public QObject, public IAlvoCalculadora
{
  public:
    TAlvoGradeCalculadora(QTableWidget* grade, int colunasFixas, int linhasFixas,
                          bool permiteNegativo = false);

    // Asked while the value hovers over a cell the grid accepts; false refuses it there.
    std::function<bool(int linha, int coluna)> OnSobre;
    std::function<void(int linha, int coluna)> OnSoltar;

    bool AceitaValorCalculadora(const QPoint& global) override;
    void ReceberValorCalculadora(const QPoint& global, const QString& valor) override;

    QTableWidget* Grade() const { return grade_; }

  protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

  private:
    QPoint NoViewport(const QPoint& global) const;

    QTableWidget* grade_;
    int colunasFixas_;
    int linhasFixas_;
    bool permiteNegativo_;
};
