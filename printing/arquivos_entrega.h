#pragma once
// The two files of a delivered declaration, named by a folder and the declaration file's name:
// the declaration file itself and the receipt the transmission program left beside it, under
// the same name or, as floppy disks of the period kept it, under the first eight characters of
// the name. Names compare without regard to case.

#include <QString>

struct ArquivosEntrega {
    QString declaracao; // the folder + the file name with its extension replaced by .DEC
    QString recibo;     // the receipt found; empty when there is none
    bool TemRecibo() const { return !recibo.isEmpty(); }
};

class LocalizadorEntrega
{
  public:
    LocalizadorEntrega() = delete;

    // The folder + the file name without its extension. Only the file name's extension goes:
    // a folder whose name holds a full stop keeps it.
    static QString CaminhoBase(const QString& pasta, const QString& arquivo);

    // base + ".DEC" (as found on disk when only its case differs) and the receipt: base + ".REC"
    // when it exists, else the folder + the first eight characters of the name + ".REC".
    static ArquivosEntrega Localizar(const QString& pasta, const QString& arquivo);

    // The file of that path, or the one of the same folder whose name differs only in case;
    // empty when neither exists.
    static QString ArquivoExistente(const QString& caminho);
};
