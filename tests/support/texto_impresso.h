#pragma once
// A QString shows as its text in GoogleTest's messages (a failed comparison, a parameter's value).
// Defined here once for every test program: the sources of a program may be compiled together in
// one unit (a unity build), where a definition of its own in each would be defined twice.

#include <QString>
#include <ostream>

inline void PrintTo(const QString& texto, std::ostream* saida)
{
    *saida << '"' << texto.toStdString() << '"';
}
