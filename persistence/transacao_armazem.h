#pragma once
// A change of stored declarations that stands whole or not at all, also when the program is
// stopped half-way (killed, the machine switched off) or a write fails (a full disk).
//
// Before the change, the documents of the declarations it touches and the index are kept in
// the data folder's journal ".transacao/", as second links to the same files where the file
// system allows (no space needed: every write puts a new file in the old one's place, so the
// kept link goes on holding the old bytes), as copies elsewhere; the list knows either again by
// its bytes, never by an inode that a FAT drive mounted again, or a copy of the whole data folder
// elsewhere, numbers anew (diario_lista.h). The journal counts only once
// its list of what it keeps ("manifesto") is written and flushed, after the kept files; the
// list ends with a mark holding its count of lines and a checksum, so that a list cut short or
// damaged is never taken for a whole one. On confirmation that list goes first (from then on the
// change stands) and the rest after it. Undone, or found at the next start, the whole journal
// is checked first, then every kept file takes its place again, what the change created goes,
// and only then the journal. Either step can be cut short and run again. A declaration folder
// the change touches is never removed before the change stands, so putting files back needs no
// room on the disk. A file still the one that was kept (the change never replaced it) is left in
// place: a change refused at its first write (a declaration folder of another user) is put back
// without changing that folder, and leaves no journal behind.
//
// The journal, its list and every file it names must be real folders and files inside the data
// folder: a journal that is a link, a list that names a path through a link, or anything that
// cannot be checked is never followed. Such a journal is moved aside whole (renamed, never
// deleted), the user is told where, and nothing else is touched. A journal this user may not read
// or search, or whose folders he may not change to put it back (EACCES, EPERM: another user's, with
// a private umask, or an immutable folder) is no damaged one: it stays where it is, untouched, the
// user hears which folder refuses, whose it is and what helps, and it is put back at the first
// start or change that may.
//
// While a journal is pending (left by a change that could not be put back), nothing may be
// saved over the files it would put back: the repository refuses its saves (RecusarSePendente)
// until the journal is finished. Every refusal tells the journal's state in the same words
// (MensagemPendente), those the start tells.

#include <QString>
#include <QStringList>

#include <functional>

class TransacaoArmazem
{
  public:
    // Keeps the files of the declarations named by their identifiers (their folders in the data
    // folder) and the index. A journal an earlier run left is finished first. Raises
    // ERepositorioXMLError, with the reason, when either cannot be done: nothing changed then.
    explicit TransacaoArmazem(const QStringList& identificadores);
    // Undoes a change neither confirmed nor undone; what cannot be put back now is put back at
    // the next start.
    ~TransacaoArmazem();
    TransacaoArmazem(const TransacaoArmazem&) = delete;
    TransacaoArmazem& operator=(const TransacaoArmazem&) = delete;

    // The change stands. Raises ERepositorioXMLError when the journal's list cannot be removed, or
    // is gone (something else undid the change): the change is then still undone by Desfazer or
    // at the next start. Once the list is removed the change stands whatever follows: a folder
    // flush the disk refuses then is answered as what the user must hear beside a change that was
    // made (the disk's error and what to do); the empty text when all went well.
    [[nodiscard]] QString Confirmar();
    // Puts the declarations' files and the index back as they were before the change. Answers
    // the empty text, or what the user must hear when something could not be put back (as
    // RecuperarInterrompida says it); the journal then stays, and the next start (or the next
    // change) tries again. Put back, with a folder flush the disk refused after the list was
    // removed, it answers that they were put back, the disk's error and what to do.
    QString Desfazer();

    // Finishes what a run stopped half-way left: a journal with its list is undone, one without
    // it (the change had not started, or it was confirmed) is removed, one that cannot be used is
    // moved aside, one this user may not read or put back is left. Answers the empty text, or the
    // whole text the user must hear, what helps included: why the declarations could not be put
    // back (Pendente() then holds), where a journal that could not be used was moved, or that they
    // were put back but the disk reported an error after that.
    static QString RecuperarInterrompida();
    // The store's opening: finishes what a stopped run left as RecuperarInterrompida does, and tells
    // nothing (the start told it), unless a put-back this program tried already left the journal
    // waiting and the user heard why. One answer per put-back: that one stands until the next
    // change, which tries again and tells what it did, or the next start; never a put-back told as
    // not done and then done without a word.
    static void RecuperarAoAbrir();
    // A journal of a change that is not running in this program waits to be put back.
    static bool Pendente();
    // While Pendente(), what the user hears about the journal, found as it is now without
    // changing anything: the text of the last attempt to put it back when found as that attempt
    // left it. The empty text otherwise.
    static QString MensagemPendente();
    // Raises ERepositorioXMLError, with MensagemPendente(), while Pendente().
    static void RecusarSePendente();
    // Raises ERepositorioXMLError when a folder on the way from the data folder to the file (a
    // document's or the index's path) is no real folder, or the file itself, when there, is no real
    // file: a write through a link would change files outside the data folder. The user hears what
    // stands there (a link, and where it leads) and what helps (ligacoes_armazem.h).
    static void RecusarLigacoes(const QString& caminho);
    // The journal's folder, inside the data folder.
    static QString PastaDiario();
    // What the user hears beside a change of the stored declarations that stands when the disk
    // reported an error right after it (a folder flush it refused): the disk's reason and what to
    // do. A save of one file, which needs no journal, is told in the same words.
    static QString MensagemFeitaComErroDoDisco(const QString& motivo);

    // Stands in for link(2) in the tests, to answer any error a file system may give; the empty
    // function puts link(2) back.
    using Ligacao = std::function<int(const char* origem, const char* destino)>;
    static void DefinirLigacao(Ligacao ligacao);

  private:
    bool ativa_ = false;
    QStringList identificadores_;
};
