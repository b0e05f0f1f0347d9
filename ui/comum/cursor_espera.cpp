/*
 * Construction pushes onto Qt's override-cursor stack; destruction pops one entry.
 */
#include "ui/comum/cursor_espera.h"

#include <QApplication>

TCursorEspera::TCursorEspera()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

TCursorEspera::~TCursorEspera()
{
    QApplication::restoreOverrideCursor();
}
