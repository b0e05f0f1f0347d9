#pragma once
// A folder the user chose, asked for before a screen works in it: a share gone or a stuck drive
// would hold the window for good at the first file touched there.

#include <QString>

// Whether `pasta` answered within the bounded waits (a folder that is not there answers too: the
// work then says why it cannot be done), the window drawn meanwhile. One that does not answer is
// told, with what helps, and false.
bool PastaEscolhidaResponde(const QString& pasta);
