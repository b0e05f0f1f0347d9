#pragma once

#include <QImage>

// The emblem at the top left of each copy: a 488 x 491 monochrome picture.
QImage CriarEmblema();
