#pragma once
// The places a declaration is recorded to or read from, in place of drive letters: the program
// folder's GRAVADAS/ (the program's own disk), every removable volume mounted now, and any
// folder the user chooses ("Pasta").

#include "delivery/sondagem_pasta.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

struct UnidadeGravacao {
    QString nome;  // as listed to the user
    QString pasta; // the folder the unit stands for, ending in "/"
    // A floppy disk (its device one of the kernel's floppy drives, /dev/fd*): only there is a
    // recording refused when the unit holds files. A pen drive or any other volume takes the file
    // beside what it holds.
    bool disquete = false;
};

// What the computer holds, as a folder tree or the file dialog lists it under "Computador".
struct UnidadeDoComputador {
    QString nome;  // as listed to the user
    QString pasta; // the folder, without a trailing slash ("/" for the root)
    bool responde = true;
};

class Unidades
{
  public:
    Unidades() = delete;

    static inline const QString kProgramaNome = QStringLiteral("GRAVADAS");
    static inline const QString kPastaNome = QStringLiteral("Pasta");

    // The program folder's GRAVADAS/, created when missing.
    static UnidadeGravacao Programa();
    // Mounted and ready volumes under /media or /run/media, writable ones only unless asked. The
    // mount table says which they are and which are read-only; only those are asked for, side by
    // side under one bounded wait: a mount elsewhere, or one of them, that does not answer (a share
    // gone, a stuck drive) never holds the screen that lists them, and one of them that does not
    // answer is left out. A screen's list is made as it opens: the window is drawn meanwhile.
    static std::vector<UnidadeGravacao> Removiveis(bool soGravaveis = true,
                                                   EsperaDaJanela espera = EsperaDaJanela::Desenhando);
    // "Computador": "/", the user's home folder ("Pasta pessoal") and each removable volume mounted
    // now, writable or not, named as Removiveis names them; all asked side by side under one bounded
    // wait, as the user's choice. A volume that does not answer is listed as such; one that answered
    // as no folder is left out. The first two, as Fixas gives them, are there whatever they answer.
    static std::vector<UnidadeDoComputador> DoComputador();
    static std::vector<UnidadeDoComputador> Fixas();
    static inline const QString kPessoalNome = QStringLiteral("Pasta pessoal");

    // The masks of this year's declaration files, and the names of a folder matching them (compared
    // without regard to case), whatever each is, in name order: one listing of the folder.
    static QStringList MascarasDeclaracao();
    static QStringList ArquivosDeclaracao(const QString& pasta);
};

// The mount table, as /proc/self/mountinfo gives it, and the folder of the links that name volumes
// by their labels (/dev/disk/by-label): the tests give their own. The program sets none.
using LeituraMontagens = std::function<QByteArray()>;
void DefinirTabelaMontagens(LeituraMontagens leitura, const QString& pastaRotulos = QString());
