#pragma once
// Who keeps a waiting journal of a change of stored declarations from being put back by this user
// (another user's folder, an immutable one), and the words that tell the user what helps in each
// state of the journal: one text for the start, for a refused save and for a refused change.

#include <QString>
#include <QStringList>
#include <optional>
#include <sys/types.h>

namespace diario
{

// What this user may not read, search or change (EACCES, EPERM: another user's, or an immutable
// folder) is no damage: whoever may (its owner), or this user once the permissions are mended, can.
bool ProibidoAoUsuario(int erro);

// Where the system refused this user (ProibidoAoUsuario), and its error.
struct Recusa {
    QString caminho;
    int erro = 0;
};

// A folder of the data folder this user may not read or change, who may (its owner), and the
// system's error: the folder the user is told to mend, or to have its owner open the program on.
struct Impedimento {
    enum Acao { Ler, Alterar } acao = Ler;
    QString pasta;
    std::optional<uid_t> dono;
    int erro = 0;
};

// Reading `recusa.caminho` was refused: by the first folder on the way this user may not search,
// else by what is there itself (a folder, or a file whose folder he is told to mend and whose
// owner may read it).
Impedimento ImpedimentoDeLeitura(const Recusa& recusa);
// The first of the folders this user may not change (its entries: a file renamed into it or out of
// it, or removed).
std::optional<Impedimento> ImpedimentoDeAlteracao(const QStringList& pastas);
// A rename or removal the system refused this user (`erro`), told by the first of the folders it
// changes that he may not change; by the first of them when each would let him (the system refused
// for another rule, a folder with the sticky bit that is not his, say).
Impedimento ImpedimentoAoAlterar(const QStringList& pastas, int erro);

// A folder's path without its trailing separator; the folder that holds a path.
QString SemBarra(const QString& pasta);
QString PastaQueContem(const QString& caminho);

// A journal this user may not read, or may not put back: who can, and how.
QString MensagemImpedida(const Impedimento& impedimento);
// A journal that cannot be used (`motivo`) that could not be moved aside either (`falha`): what
// helps; `impedido` when the data folder's permissions refused the move.
QString MensagemNemPostoDeLado(const QString& motivo, const QString& falha, const QString& diario,
                               const std::optional<Impedimento>& impedido);
// A journal that cannot be used, found where it is not moved aside (a change being undone): the
// next change or start moves it.
QString MensagemInutilizavel(const QString& motivo);
// A put-back that failed for a cause of the moment (a full or failing disk), `motivo`; the empty
// text when no attempt of this run gave one.
QString MensagemNaoDesfeita(const QString& motivo);

} // namespace diario
