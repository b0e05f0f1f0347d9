#pragma once
// Pasting into an amount field. A plain line edit would take any text: a grid cell reads
// "-5" as 5 (its amounts carry no sign), and an amount field refuses what it cannot hold without
// a word. So the text the field would hold after the paste is checked as an amount first, read
// as a typed one is (texto_valor.h); one the field may not hold is refused aloud, with the
// message of the amount check it fails (the same as for the calculator's value), and the field
// keeps its text. Ctrl+V, Shift+Insert, the context menu's "Colar" and the middle button all
// paste.

#include <QClipboard>
#include <QObject>
#include <QString>
#include <functional>

#include "ui/widgets/texto_valor.h"

class QLineEdit;

class TColagemValor : public QObject
{
  public:
    using Regras = std::function<TextoValor::Campo()>;
    using Mostrar = std::function<void(const QString& mensagem)>;

    // Owned by `campo`; `regras` is asked at each paste, `mostrar` tells a refusal.
    TColagemValor(QLineEdit* campo, Regras regras, Mostrar mostrar);

  protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

  private:
    void Colar(QClipboard::Mode modo);
    void MostrarMenu(const QPoint& global);

    QLineEdit* campo_;
    Regras regras_;
    Mostrar mostrar_;
};
