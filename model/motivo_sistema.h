#pragma once
// The system's reasons as the user reads them: in Portuguese, whatever the locale the program runs
// under, and, where a file or folder of the way refused this user, whose it is and what helps.
// Every layer that touches files tells its failures through here.

#include <QString>

#include <sys/types.h>

// The system's reason for an error number, in Portuguese; a number without a text of its own
// here gets a Portuguese text that carries the number.
QString MotivoDoSistema(int erro);

// The reason `erro` for a change of `caminho` (written, created, renamed or removed) that the
// system refused this user. A refusal of permission (EACCES, EPERM) names what refuses (the first
// folder of the way this user may not enter, else the file itself when he may not change it, else
// the folder that holds it), whose it is and what this user can do; any other error is its reason.
QString MotivoDaRecusa(const QString& caminho, int erro);

// The user's name of an owner, for the user to find him; his number when the system knows no name.
QString NomeDoUsuario(uid_t usuario);
