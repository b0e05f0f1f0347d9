#pragma once
// One program at a time on a data folder. Two programs on one folder (two users sharing it, or
// one user with two sessions, which the single-instance guard cannot see) would undo each
// other's changes: the start-up recovery of the second would put back the files of the first
// one's running change. The program therefore holds an exclusive lock (flock) on a file inside
// the data folder, ".trava", for as long as it works there; the system drops it when the
// program ends, however it ends. Start-up, recovery and every change of stored declarations
// pass here first.
//
// flock belongs to the open file: the process keeps one descriptor per folder, so asking again
// from the same process succeeds, and only another process is refused. The descriptor is not
// inherited by programs started from this one.

#include <QString>

#include <functional>

class TravaPastaDados
{
  public:
    TravaPastaDados() = delete;

    // The lock file's name inside the data folder.
    static const QString NomeArquivo;

    // Holds the lock of the data folder the settings name now (creating the folder when it is
    // still missing, as the program's first write would). Answers the empty text when this
    // process holds it, or why it does not: another program holds it, or it cannot be taken
    // (the folder cannot be made, the lock file is a symbolic link or no regular file, the file
    // system gives no locks), saying what the user can do. Nothing in the folder is changed but
    // the lock file being made.
    static QString Garantir();
    static QString Garantir(const QString& pasta);

    // Lets the lock of that folder go (by default the data folder the settings name now).
    static void Liberar(const QString& pasta = QString());

    // Stands in for flock(2) in the tests, to answer what a file system without locks answers;
    // the empty function puts flock(2) back.
    using Travamento = std::function<int(int descritor, int operacao)>;
    static void DefinirTravamento(Travamento travamento);
};
