#pragma once
// Where a declaration's files live in the data folder and how they are listed, copied and
// deleted; the reference tables' paths; and the one routine every file of the program is
// written through. Folders come from the settings, read anew at every call.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

// Every file the program reads opens through AbrirArquivoRegular.
#include "model/arquivo_regular.h"
#include "model/motivo_sistema.h"

class IdDeclaracao;
class QFile;
class QIODevice;

using ListaStr = QStringList;

// Writes the whole file or nothing: the bytes go to a temporary beside the target, are
// flushed onto the disk and only then take the target's place, so an old file stays whole until
// the new one is complete; a disk that refuses the bytes at that flush fails the write with its
// reason (SincronizarArquivo, model/gravacao_completa.h). The folder is then flushed too, so that
// the new name survives a power cut before the program says the file is saved. Creates the parent
// folder when missing. On failure returns false and, when asked, says why.
// A file-size limit makes the write fail with its reason instead of killing the program
// (SIGXFSZ is ignored).
bool GravarArquivoSeguro(const QString& caminho, const QByteArray& bytes, QString* erro = nullptr);
// The same, the content written by `escrever` straight into the temporary (no copy of the
// whole file in memory); `escrever` answers whether every byte went. `noLugar`, when given, is set
// once the new file took the old one's place: a failure then is the folder's flush alone, and the
// file written stands.
bool GravarArquivoSeguroEscrevendo(const QString& caminho, const std::function<bool(QIODevice&)>& escrever,
                                   QString* erro = nullptr, bool* noLugar = nullptr);
// The same, keeping the file that was there under `caminhoAnterior` (its .BAK). The copy and the
// new file are both written whole before either takes its place (each asked of the watcher on its
// own, as are the two renames), the copy first: a failure to write leaves both files as they were,
// and the earlier file is never lost (when the new file cannot take its place after the copy did,
// the earlier file stays, whole in both).
bool GravarArquivoSeguroMantendoAnterior(const QString& caminho, const QByteArray& bytes,
                                         const QString& caminhoAnterior, QString* erro = nullptr);

// Why this user may not write `caminho` as the routines above write it (a new file made in its
// folder takes its place, so the folder must let him change what it holds, and Qt refuses to
// replace a file he may not change): "<caminho>: " and the reason, naming what refuses, whose it is
// and what helps (MotivoDaRecusa); the empty text when nothing refuses. Asked before a save that
// must not begin unless every file of it can be written. A folder that is not there yet (it would
// be made) refuses nothing here: making it tells its own reason.
QString RecusaDaGravacao(const QString& caminho);

// Every change the program makes to a file of its own passes here first: the writes above and
// the steps of a change of stored declarations (transacao_armazem.h). `ocupaEspaco` tells a
// change that needs room on the disk (a write, a new link) from one that does not (a rename, a
// removal). The tests set a watcher that fills the disk at a chosen change or stops the program
// there; when it answers a reason, the change fails with it as with a system error. The program
// sets none.
using VigiaAlteracao = std::function<QString(const QString& caminho, bool ocupaEspaco)>;
void DefinirVigiaAlteracao(VigiaAlteracao vigia);
// The watcher's answer for a change of that file; the empty text when none is set.
QString ConsultarVigiaAlteracao(const QString& caminho, bool ocupaEspaco = true);

// A path as two places compare it: absolute, without "." or ".." parts.
QString CaminhoAbsolutoLimpo(const QString& caminho);

// The system's reasons in Portuguese, and whose file or folder refused this user: MotivoDoSistema
// and MotivoDaRecusa (model/motivo_sistema.h).

// Creates the folder and every missing folder above it, each one passing the watcher as a change
// that needs room (a full disk refuses a new folder first) and flushed into its parent. False,
// with the reason when asked, at the first one that cannot be made.
bool CriarPastas(const QString& pasta, QString* erro = nullptr);
// Flushes a folder's entries (new, renamed or removed names) to the disk. False, with the
// system's reason when asked, when the disk refuses.
bool SincronizarPasta(const QString& pasta, QString* erro = nullptr);
// Every folder flush passes here first, as a step of its own: it changes no file and needs no
// room, but where it stands among the changes decides what a power cut leaves. The tests set a
// watcher that records the flushes in order with the changes; when it answers a reason, the
// flush fails with it. The program sets none.
using VigiaSincronizacao = std::function<QString(const QString& pasta)>;
void DefinirVigiaSincronizacao(VigiaSincronizacao vigia);
// Only the benchmark turns the folder flushes off, to measure what they cost.
void DefinirSincronizacaoPastas(bool ligada);
// The flush of a written file's own bytes is no step of either watcher: it has its own beside the
// flush, in the model (DefinirVigiaSincronizacaoArquivo, model/gravacao_completa.h), whose files
// it serves too.

// The declaration folders a change of stored declarations keeps (transacao_armazem.h): deleting
// one of those declarations leaves its folder in place, so that putting its files back never
// needs to make the folder again (a full disk refuses that first). The change removes the
// folders left empty once it stands. An empty list ends it.
void ManterPastasDeclaracoes(const QStringList& identificadores);

// Deletes what an interrupted save of `caminho` left beside it: its temporary, named after
// the file plus "." and six letters or digits. Nothing else is touched. Answers how many.
int ExcluirTemporariosDe(const QString& caminho);

// Takes away a symbolic link found at `caminho` (never what it points to), so that the file
// written next takes the link's own place instead of overwriting its target somewhere else.
// True when no link is there any more.
bool RemoverLink(const QString& caminho);

class TArqTools
{
  public:
    TArqTools() = delete;

    static QString ObterDirDados(); // always ends in "/"

    // Entries of the data folder holding their own DEC document, as the file system lists
    // them; empty when the folder is missing.
    static ListaStr ListarIdDeclaracoes();
    static ListaStr ListarArquivosDeclaracao(); // those DEC documents' full paths
    // Entries of the data folder named as the program names a declaration's folder (its identifier,
    // the taxpayer's CPF: eleven digits), each a folder or a link, whatever it holds or leads to:
    // the declarations' folders, whether or not the list can hold them; sorted by name. Nothing
    // else the data folder holds (the index, the journal, the program's own entries) is one.
    static ListaStr ListarPastasDeclaracoes();

    // Paths are built without touching the disk; Localizar* answer the path only when the
    // file exists (hidden ones included), otherwise the empty text.
    static QString CaminhoArquivoDeclaracao(const IdDeclaracao& id);
    static QString LocalizarArquivoDeclaracao(const IdDeclaracao& id);
    static QString CaminhoArquivoGanhosCapital(const IdDeclaracao& id);
    static QString LocalizarArquivoGanhosCapital(const IdDeclaracao& id);
    static QString CaminhoArquivoVariacaoCambial(const IdDeclaracao& id);
    static QString LocalizarArquivoVariacaoCambial(const IdDeclaracao& id);
    static QString CaminhoIndiceDeclaracoes();
    // Whether any of the declaration's documents is in its folder, whether or not it can be
    // read: a stored declaration that no longer opens is still the taxpayer's.
    static bool ExisteDeclaracao(const IdDeclaracao& id);

    // Neither raises. An identifier that could name something outside its own folder
    // (empty, "." or "..", or holding a separator) is left alone.
    // Deletes the three documents that exist and their stale temporaries, then the folder if
    // nothing else is in it and no change keeps it (ManterPastasDeclaracoes), and flushes the
    // folder that lost the names. Answers the empty text, or the document that could not be
    // deleted and why (those after it are left too), or why the flush failed.
    static QString ExcluirDeclaracao(const IdDeclaracao& id);
    // Why this user may not delete the declaration's documents that are there (their folder, another
    // user's, refuses him): "<documento>: " and the reason, naming what refuses, whose it is and what
    // helps (MotivoDaRecusa); the empty text when nothing refuses him (a read-only disk refuses no
    // user in particular). Asked before a deletion, or a replacement, that must not begin unless it
    // can be made whole; also before a restore or an import into the folder, which a folder he may
    // not even open refuses though it hides whether any document is there.
    static QString RecusaDaExclusao(const IdDeclaracao& id);
    // Deletes what an interrupted save left beside the declaration's documents: the temporary
    // of a document, named after it plus "." and six letters or digits. Nothing else is
    // touched. Answers how many were deleted.
    static int ExcluirTemporarios(const IdDeclaracao& id);
    // DEC, GC and VC in that order, each only when the origin has it, overwriting.
    static void CopiarDeclaracao(const IdDeclaracao& origem, const IdDeclaracao& destino);

    // Checks before writing to a medium, made on the folder that will receive the files.
    static bool UnidadePronta(const QString& pasta); // the folder exists and can be read
    static bool UnidadeVazia(const QString& pasta);  // nothing in it (a missing folder holds nothing)
    // True when the file cannot be created or opened for writing. A file created only to test
    // is erased again; an existing file is opened without being truncated and left as it was.
    static bool ArquivoProtegido(const QString& caminho);

    static QString CaminhoTabela(int tabela); // 0-47; std::out_of_range otherwise

    // An identifier that names exactly one folder inside the data folder.
    static bool IdentificadorSeguro(const QString& id);
};
