#pragma once
// The two pictures the about box's animation is made of, drawn by the program itself: the map
// of Brazil and the agency's emblem, 164 x 130 pixels each. Both are drawn without smoothing,
// so the emblem's navy is exactly navy wherever it is drawn (its dots are where the map's
// dots fly from).

#include <QImage>

QImage FiguraBrasil();
QImage FiguraEmblema();
