#pragma once
// A value grid used as the user uses it: a click lands on whatever lies under the pointer (the
// cell editor over the current cell, the grid elsewhere), typed keys go to whatever holds the
// keyboard focus, and a value from the calculator arrives where it would land.

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QMimeData>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

#include "ui/widgets/alvo_calculadora.h"

inline QPoint CentroCelula(const QTableWidget& grade, int linha, int coluna)
{
    return grade.visualRect(grade.model()->index(linha, coluna)).center();
}

inline void ClicarCelula(QTableWidget& grade, int linha, int coluna)
{
    const QPoint ponto = CentroCelula(grade, linha, coluna);
    QWidget* alvo = grade.viewport()->childAt(ponto);
    if (!alvo)
        alvo = grade.viewport();
    QTest::mouseClick(alvo, Qt::LeftButton, Qt::NoModifier, alvo->mapFrom(grade.viewport(), ponto));
    QApplication::processEvents();
}

// Keys to the focus, as the keyboard sends them; a test that lost the focus fails here.
inline void DigitarNoFoco(const QString& texto)
{
    QWidget* foco = QApplication::focusWidget();
    ASSERT_NE(foco, nullptr);
    QTest::keyClicks(foco, texto);
}

inline void TeclarNoFoco(Qt::Key tecla)
{
    QWidget* foco = QApplication::focusWidget();
    ASSERT_NE(foco, nullptr);
    QTest::keyClick(foco, tecla);
}

// Ctrl+V in whatever holds the keyboard focus, `texto` on the clipboard.
inline void ColarNoFoco(const QString& texto)
{
    QApplication::clipboard()->setText(texto);
    QWidget* foco = QApplication::focusWidget();
    ASSERT_NE(foco, nullptr);
    QTest::keyClick(foco, Qt::Key_V, Qt::ControlModifier);
}

// The value arrives where the calculator lets it land, a drop or a "Transportar" click alike.
inline void SoltarDaCalculadora(QTableWidget& grade, int linha, int coluna, const QString& visor)
{
    IAlvoCalculadora* alvo = AlvoCalculadoraDe(grade.viewport());
    ASSERT_NE(alvo, nullptr);
    alvo->ReceberValorCalculadora(grade.viewport()->mapToGlobal(CentroCelula(grade, linha, coluna)), visor);
}

// The calculator's value dragged over `alvo` and dropped at `ponto` (in `alvo`'s coordinates),
// the events as the window system delivers them to the widget under the pointer.
inline void ArrastarDaCalculadora(QWidget* alvo, const QPoint& ponto, const QString& visor)
{
    const std::unique_ptr<QMimeData> dados(TransporteCalculadora::CriarDados(visor));
    QDragEnterEvent entrada(ponto, Qt::CopyAction, dados.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(alvo, &entrada);
    ASSERT_TRUE(entrada.isAccepted());
    QDragMoveEvent movimento(ponto, Qt::CopyAction, dados.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(alvo, &movimento);
    ASSERT_TRUE(movimento.isAccepted());
    QDropEvent soltura(QPointF(ponto), Qt::CopyAction, dados.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(alvo, &soltura);
    QApplication::processEvents();
}
