#pragma once
// A change of stored declarations that stands whole or not at all, also when the program is
// stopped half-way (killed, the machine switched off) or a write fails (a full disk).
//
// Before the change, the documents of the declarations it touches and the index are kept in
// the data folder's journal ".transacao/", as second links to the same files where the file
// system allows (no space needed: every write puts a new file in the old one's place, so the
// kept link goes on holding the old bytes), as copies elsewhere. The journal counts only once
// its list of what it keeps ("manifesto") is written. On confirmation that list goes first
// (from then on the change stands) and the rest after it. Undone, or found at the next start,
// every kept file takes its place again, what the change created goes, and only then the
// journal. Either step can be cut short and run again.

#include <QString>
#include <QStringList>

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

    // The change stands. Raises ERepositorioXMLError when the journal cannot be closed: the
    // change is then still undone by Desfazer or at the next start.
    void Confirmar();
    // Puts the declarations' files and the index back as they were before the change. Answers
    // the empty text, or why something could not be put back; the journal then stays, and the
    // next start (or the next change) tries again.
    QString Desfazer();

    // Finishes what a run stopped half-way left: a journal with its list is undone, one without
    // it (the change had not started, or it was confirmed) is removed. Answers the empty text,
    // or why the declarations could not be put back.
    static QString RecuperarInterrompida();
    // The journal's folder, inside the data folder.
    static QString PastaDiario();

  private:
    bool ativa_ = false;
};
