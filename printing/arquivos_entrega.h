#pragma once
// The two files of a delivered declaration, named by a folder and the declaration file's name:
// the declaration file itself and the receipt the transmission program left beside it, under
// the same name or, as floppy disks of the period kept it, under the first eight characters of
// the name. Names compare without regard to case.
//
// A receipt proves nothing by being there: the short name is shared by every file whose name
// begins alike (the original and the rectifying declaration of one taxpayer), and a receipt stays
// beside a file recorded again since. It is the file's own only when it is whole, of the file's
// taxpayer and signed over the file's own number.

#include <QString>

class IdDeclaracao;
class RepositorioDeclaracaoCentralTXT;

struct ArquivosEntrega {
    QString declaracao; // the folder + the file name with its extension replaced by .DEC
    QString recibo;     // the receipt found; empty when there is none
    bool TemRecibo() const { return !recibo.isEmpty(); }
};

// What the receipt found beside a declaration file says of that file.
struct ReciboJulgado {
    enum class Situacao {
        SemRecibo, // none under either name
        Lido,      // read, not yet held against a declaration
        Proprio,   // issued for this very file
        Alheio,    // whole, but issued for another file: an earlier recording, another declaration
        Ilegivel,  // this user cannot read it, it is no file, or its contents were damaged
    };
    Situacao situacao = Situacao::SemRecibo;
    ArquivosEntrega arquivos;
    bool multa = false; // read: it carries a fine notice
    QString motivo;     // Alheio, Ilegivel: why, as the user reads it

    // Alheio, Ilegivel: the receipt and why, as the user reads it.
    QString Texto() const;
};

class LocalizadorEntrega
{
  public:
    LocalizadorEntrega() = delete;

    // The folder + the file name without its extension. Only the file name's extension goes:
    // a folder whose name holds a full stop keeps it.
    static QString CaminhoBase(const QString& pasta, const QString& arquivo);

    // base + ".DEC" (as found on disk when only its case differs) and the receipt: base + ".REC"
    // when something of that name is there (a file, or what is no file and will not read as one),
    // else the folder + the first eight characters of the name + ".REC".
    static ArquivosEntrega Localizar(const QString& pasta, const QString& arquivo);

    // The file of that path, or the one of the same folder whose name differs only in case;
    // empty when neither exists.
    static QString ArquivoExistente(const QString& caminho);

    // The receipt of `arquivos` read, never held against the declaration: SemRecibo, Lido (with
    // its fine notice) or Ilegivel. Raises nothing.
    static ReciboJulgado LerRecibo(const ArquivosEntrega& arquivos);
    // The receipt of the declaration file `arquivo` in `pasta` held against the file's header:
    // SemRecibo, Proprio, Alheio or Ilegivel. The file itself is not checked whole here. Raises
    // EInvalido when the file's header does not read.
    static ReciboJulgado JulgarRecibo(const QString& pasta, const QString& arquivo);

    // Raises EInvalido unless the loaded receipt `recibo` is the one issued for the declaration
    // `id` whose number is `hash`: a receipt that fails its own checks (damaged, another
    // taxpayer's) with the text of a damaged receipt, one signed for another number with the
    // signature check's own refusal.
    static void ConferirRecibo(RepositorioDeclaracaoCentralTXT& recibo, const IdDeclaracao& id,
                               const QString& hash);
    // What is checked before any receipt is printed, in any mode: the loaded declaration file
    // whole, and the loaded receipt beside it (when there is one, else null) its own.
    static void ConferirEntrega(RepositorioDeclaracaoCentralTXT& declaracao,
                                RepositorioDeclaracaoCentralTXT* recibo);
};
