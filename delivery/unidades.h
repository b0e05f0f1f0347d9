#pragma once
// The places a declaration is recorded to or read from, in place of drive letters: the program
// folder's GRAVADAS/ (the program's own disk), every removable volume mounted now, and any
// folder the user chooses ("Pasta").

#include <QString>
#include <QStringList>
#include <vector>

struct UnidadeGravacao {
    QString nome;  // as listed to the user
    QString pasta; // the folder the unit stands for, ending in "/"
};

class Unidades
{
  public:
    Unidades() = delete;

    static inline const QString kProgramaNome = QStringLiteral("GRAVADAS");
    static inline const QString kPastaNome = QStringLiteral("Pasta");

    // The program folder's GRAVADAS/, created when missing.
    static UnidadeGravacao Programa();
    // Mounted, ready and writable volumes under /media or /run/media.
    static std::vector<UnidadeGravacao> Removiveis();

    // The masks of this year's declaration files, and the files of a folder matching them
    // (names compared without regard to case), in name order.
    static QStringList MascarasDeclaracao();
    static QStringList ArquivosDeclaracao(const QString& pasta);
};
