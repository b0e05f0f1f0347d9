#pragma once
// Waiting in a screen test: events are processed until `pronto` holds, or the deadline of
// tests/support/prazo.h passes; the answer says which.

#include <QCoreApplication>
#include <QProcess>
#include <QTest>
#include <functional>

#include "tests/support/prazo.h"

inline bool EsperarQue(const std::function<bool()>& pronto)
{
    return QTest::qWaitFor(pronto, prazo::kEventoMs);
}

// The program runs the desktop's opener as a child of the application and forgets it once its
// answer is handled: with none left, every answer has been given.
inline bool AbridoresAtendidos()
{
    return qApp->findChildren<QProcess*>(Qt::FindDirectChildrenOnly).isEmpty();
}
