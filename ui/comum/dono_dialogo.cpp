#include "ui/comum/dono_dialogo.h"

#include <QApplication>
#include <QDialog>

QWidget* DonoDoDialogo(QWidget* dono)
{
    return dono ? dono : QApplication::activeWindow();
}

void SairDoDonoQueSeVai(QDialog& dialogo)
{
    QWidget* dono = dialogo.parentWidget();
    if (!dono)
        return;
    // A widget announces its destruction before it destroys its children, so the dialog is
    // still whole here. The connection dies with the dialog when the dialog goes first.
    QObject::connect(dono, &QObject::destroyed, &dialogo, [&dialogo, dono] {
        if (dialogo.parentWidget() != dono)
            return;
        // Taken out of its parent a widget is hidden: one on screen stays there.
        const bool visivel = dialogo.isVisible();
        dialogo.setParent(nullptr, dialogo.windowFlags());
        if (visivel)
            dialogo.show();
    });
}
