#pragma once
// The last step of every save file of the model: it takes the target's place only when all
// of it reached the disk. QSaveFile::commit() flushes its buffer itself but, on this Qt,
// ignores a failure of that flush (a full disk, a file-size limit) and still puts the partly
// written file in place of the whole old one.

#include <QByteArray>

class QSaveFile;

// Writes `bytes` into the opened save file, pushes them out and only then commits; on any
// failure the writing is cancelled, the old file stays as it was, and false is answered.
bool GravarEConfirmar(QSaveFile& arquivo, const QByteArray& bytes);
