#pragma once
// Opening a file only when it is a regular file. A FIFO, a device or a folder that someone put
// where a file was expected would hold open(2) or read(2) for good, and the program with it
// (before its window, when it is the settings file, a reference table or the store's index).
// The kind is checked before opening, the opening itself never waits, and the opened descriptor
// is checked again, so that nothing swapped in between gets through. False when the file is
// missing, of another kind or cannot be opened (errno then tells why, when the system refused);
// the caller reports it as it reports any unreadable file.

#include <functional>

class QByteArray;
class QFile;

// For reading.
bool AbrirArquivoRegular(QFile& arquivo);
// For writing at its end (the log); the file must already exist.
bool AbrirArquivoRegularParaAcrescentar(QFile& arquivo);
// Everything left to read of an open descriptor, appended to `bytes`, `aCadaBloco` told after each
// block: 0, or the system's error of the read that failed.
int LerDescritor(int descritor, QByteArray& bytes, const std::function<void()>& aCadaBloco = {});
// Everything left to read of a file opened by AbrirArquivoRegular, read from its descriptor so that
// a read the system refuses keeps its reason: false then, with errno telling why.
bool LerTudo(QFile& arquivo, QByteArray& bytes);
