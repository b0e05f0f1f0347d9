#pragma once
// The receipt the transmission program left beside a declaration file, as every road that asks for it
// finds it (the prints of a delivered declaration, the finishing of a recording cut short): under the
// file's name with the extension .REC or, as floppy disks of the period kept it, under the first eight
// characters of the name. Names compare without regard to case, the name as spelled first.

#include <QString>
#include <QStringList>

// The folder + the file name without its extension. Only the file name's extension goes: a folder
// whose name holds a full stop keeps it.
QString CaminhoSemExtensao(const QString& pasta, const QString& arquivo);

// The file of that path, or the one of the same folder whose name differs only in case; empty when
// neither exists.
QString ArquivoExistente(const QString& caminho);

// The receipt of the file named `arquivo` in `pasta`: base + ".REC" when it exists, else the folder +
// the first eight characters of the name + ".REC"; empty when there is none.
QString ReciboAoLado(const QString& pasta, const QString& arquivo);
// The receipt beside the file at `caminho`, as every check of whether a file was delivered asks for
// it: under the same names, but whatever bears them, so that a folder or a device named like a
// receipt is read and refused as a damaged receipt, never taken as no receipt.
QString ReciboAoLado(const QString& caminho);
// The same among the names a listing of the folder gave (`nomes`), asking the folder nothing more.
QString ReciboAoLado(const QString& pasta, const QString& arquivo, const QStringList& nomes);
