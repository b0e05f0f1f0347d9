/*
 * Filters the field's events and runs the stored action on a focus-in the user caused; being the
 * field's child, the filter dies with it.
 */
#include "ui/widgets/observador_entrada.h"

#include <QFocusEvent>
#include <QWidget>
#include <utility>

bool EntradaDoUsuario(Qt::FocusReason motivo)
{
    return motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason;
}

TObservadorEntrada::TObservadorEntrada(QWidget* campo, std::function<void()> acao)
    : QObject(campo), acao_(std::move(acao))
{
    campo->installEventFilter(this);
}

bool TObservadorEntrada::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == QEvent::FocusIn && EntradaDoUsuario(static_cast<QFocusEvent*>(evento)->reason()))
        acao_();
    // The base returns false, so the field still handles its focus event.
    return QObject::eventFilter(objeto, evento);
}
