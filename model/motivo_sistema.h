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
// system refused this user. A refusal of permission (EACCES, EPERM) names everything that refuses,
// each with whose it is and what this user can do, so that one round with its owner suffices: the
// first folder of the way this user may not enter (and asks that the way beyond it be looked at,
// which he cannot see), else the file itself when he may not change it and the folder that holds
// it when he may not change that either. Any other error is its reason.
QString MotivoDaRecusa(const QString& caminho, int erro);

// The same for a reading of `caminho` the system refused this user: the first folder of the way he
// may not enter, else the folder he may not open or the file he may not read; the folder that holds
// the file has no part in a reading.
QString MotivoDaRecusaDeLeitura(const QString& caminho, int erro);

// The user's name of an owner, for the user to find him; his number when the system knows no name.
QString NomeDoUsuario(uid_t usuario);
