#pragma once
// The last steps of every save file of the program: it takes the target's place only when all of
// it reached the disk. QSaveFile::commit() flushes its buffer and then the system's cache itself
// but, on this Qt, ignores a failure of either (a full disk, a file-size limit, a disk that reports
// an error when its cache is written out) and still puts the partly written file in place of the
// whole old one. Here for the model's files and for the persistence layer's alike.

#include <QByteArray>
#include <functional>

class QFileDevice;
class QSaveFile;
class QString;

// Writes `bytes` into the opened save file, pushes them out and onto the disk and only then
// commits; on any failure the writing is cancelled, the old file stays as it was, and false is
// answered.
bool GravarEConfirmar(QSaveFile& arquivo, const QByteArray& bytes);

// Writes what the system holds of the open file onto the disk (fdatasync), once Qt's own buffer
// is flushed. Answers 0, or the system's error number when the disk refuses: an error of the
// device (EIO), no room for what the file system had put off allocating (ENOSPC, EDQUOT). A file
// system that cannot flush a file (EINVAL) keeps it as it keeps it: that is no failure.
int SincronizarArquivo(QFileDevice& arquivo);

// Every flush of a file onto the disk passes here first, named by the file it saves (a save
// file's target, not its temporary). The tests set a watcher that answers the error number the
// flush fails with at a chosen file, as if the system had answered it; 0 lets the flush run. The
// program sets none.
using VigiaSincronizacaoArquivo = std::function<int(const QString& caminho)>;
void DefinirVigiaSincronizacaoArquivo(VigiaSincronizacaoArquivo vigia);
