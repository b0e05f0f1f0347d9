#pragma once
// The paper of a report: a name as the printer knows it and a size in inches.

#include <QPageSize>
#include <QString>
#include <QStringList>

struct Papel {
    QString nome;
    double largura = 0; // inches
    double altura = 0;  // inches

    QPageSize TamanhoPagina() const;

    // The fixed A4 of the reports that offer no choice.
    static Papel A4();
};

// The paper rule of the reports: over the printer's paper names, first to last, the last
// name holding "arta" or "etter" (Letter) or "A4" or "a4" (A4) wins; without one, the
// rule's own name. The size is fixed by the choice, not by the name.
Papel DefinirPapel(bool carta, const QStringList& nomesDaImpressora);

// The paper names of the default printer; empty when there is no printer.
QStringList NomesPapeisDaImpressora();
