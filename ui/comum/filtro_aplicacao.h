#pragma once
// The program's watchers of all its windows (their fitting to the screen, Enter on a dialog's
// default button, the keyboard given back as a dialog closes) are each one object on the
// application, installed once.

#include <QApplication>
#include <QPointer>

namespace filtro_aplicacao
{

// Installs on the application its single watcher of kind `Filtro`, owned by the application; more
// calls change nothing while that one lives.
template <class Filtro> void InstalarUmaVez()
{
    static QPointer<Filtro> instalado;
    if (instalado || !qApp)
        return;
    instalado = new Filtro(qApp);
    qApp->installEventFilter(instalado);
}

} // namespace filtro_aplicacao
