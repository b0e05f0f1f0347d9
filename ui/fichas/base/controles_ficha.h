#pragma once
// Building a ficha's form: controls placed at their positions in pixels, as the forms place
// them, each field with its caption 16 pixels above it (none for a null caption).

#include <QRect>
#include <QString>

class QLabel;
class QLineEdit;
class QWidget;
class TBevelLabel;
class TEditValor;
class TGridBox;
class TMemo;

QLabel* NovoRotulo(QWidget* pai, const QString& nome, const QString& texto, int x, int y);
// The caption of `campo`, named after it.
QLabel* NovoRotuloDe(QWidget* pai, QWidget* campo, const QString& rotulo);
QLineEdit* NovoEdit(QWidget* pai, const QString& nome, const QString& rotulo, QRect area);
TEditValor* NovoValor(QWidget* pai, const QString& nome, const QString& rotulo, QRect area);
TMemo* NovoMemo(QWidget* pai, const QString& nome, const QString& rotulo, QRect area, int limite);
// A row-mode pick-list holding at most `tamanho` characters.
TGridBox* NovaLista(QWidget* pai, const QString& nome, const QString& rotulo, QRect area, int tamanho);
// `direita`: the value is right-aligned (amounts).
TBevelLabel* NovoBevel(QWidget* pai, const QString& nome, QRect area, bool direita = false);
void MostrarBevel(TBevelLabel* bevel, const QString& texto);
QString TextoBevel(const TBevelLabel* bevel);
