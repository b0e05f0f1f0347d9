#pragma once
// The page of a payment slip: two copies, each drawn from one description of what it shows.
// Coordinates are tenths of a millimetre: x from the left paper edge, y relative to the copy's
// base line and growing upwards (so everything below the base line is negative).

#include "slip/darf_codigo.h"

#include <QString>

#include <optional>
#include <vector>

class QImage;
class QPainter;

enum class Alinhamento { Esquerda, Direita, Centro };

struct TextoPosto {
    double x; // left edge, right edge or start of the centring span
    double y; // top of the text cell
    int altura;
    bool negrito;
    QString texto;
    Alinhamento alinhamento = Alinhamento::Esquerda;
    double largura = 0; // the centring span
};

struct ModeloDarf {
    QString titulo;
    std::vector<TextoPosto> textos; // the same on both copies
    std::vector<double> separadoresEsquerda;
    LinhasNome nome;
    double yNome1 = 0;
    double yNome2 = 0;
    std::optional<QString> codigo; // 44 digits, or no barcode
    QString linhaSegundaVia;
    double yAvisoSemCodigo1 = 0;
    double yAvisoSemCodigo2 = 0;
};

ModeloDarf ModeloDarfPreto(const ArgumentosDarfPreto& a);
ModeloDarf ModeloDarfVerde(const ArgumentosDarfVerde& a);

// Draws both copies. The painter's unit is a tenth of a millimetre with the origin at the
// top-left paper corner and y growing downwards.
void DesenharPagina(QPainter& painter, const QImage& emblema, const ModeloDarf& modelo);
