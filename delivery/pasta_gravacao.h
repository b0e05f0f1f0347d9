#pragma once
// What a folder where declaration files are recorded holds that a recording, or the finishing of
// one cut short, may touch: read once (one listing of the folder) and sorted by name, so that the
// finishing's cost grows with the folder's files and never with its files times the declarations.

#include "delivery/sondagem_pasta.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <optional>

struct ConteudoPasta {
    // By the declaration file's name as a recording gives it ("<CPF>-VESK-2006-2005-ORIGI.DEC"):
    // what a recording cut short left waiting ("<file>.nova", "<.BAK>.nova"), and the temporaries
    // of killed writes of the file, its .BAK or those ("<name>." and six letters or digits).
    std::map<QString, QStringList> deixados;
    std::map<QString, QStringList> temporarios;
    // The declaration files there, by that name, each as the folder spells it: the transmission
    // list takes a name whatever its case (a FAT drive keeps the case it was given).
    std::map<QString, QString> declaracoes;
    // The receipts there (".REC" in any case), as the folder spells them: whether a file in place was
    // delivered after a recording cut short copied it aside is told by its receipt.
    QStringList recibos;
    // The test files of runs killed between making and erasing them ("VESK2006-teste-XXXXXX.tst").
    QStringList deTeste;
};

// One listing of the folder, sorted; nothing when it cannot be read.
ConteudoPasta LerConteudoPasta(const QString& pasta);
// Every name the folder holds but "." and "..", of whatever kind, unsorted: one listing.
QStringList LerNomesDaPasta(const QString& pasta);
// The folder the user chose, asked for and listed once within bounded waits (a share gone or a stuck
// drive must not hold the window): none when no folder is there. Raises EPastaSemResposta when the
// folder or its listing does not answer in time.
std::optional<ConteudoPasta> LerPastaEscolhida(const QString& pasta,
                                               EsperaDaJanela espera = EsperaDaJanela::Parada);
// The whole use of the folder the user chose: asked for, then listed and given to `usar` (none when
// no folder is there) on a helper, under the bound the question started (ExecutarNaPastaEscolhida),
// only the end waited for here, the question too as `espera` says. Raises what `usar` raised, or
// EPastaSemResposta when the folder stops answering on the way. `usar` must own everything it touches.
void UsarPastaEscolhida(const QString& pasta, std::function<void(const std::optional<ConteudoPasta>&)> usar,
                        EsperaDaJanela espera = EsperaDaJanela::Parada);
// The same for a use that needs no listing (files of the folder read, or one written there): `usar` is
// told whether a folder is there, and tells PastaRespondeu after each step that answered.
void UsarPastaEscolhidaSemListar(const QString& pasta, std::function<void(bool existe)> usar,
                                 EsperaDaJanela espera = EsperaDaJanela::Parada);
// Whether the name is a declaration file's, as a recording gives it.
bool NomeDeDeclaracao(const QString& nome);

// Every listing of a folder passes here first: the tests count them, or hold one. The program sets
// none. A listing may run on a helper thread: the watcher is called on a copy of its own.
using VigiaLeituraPasta = std::function<void(const QString& pasta)>;
void DefinirVigiaLeituraPasta(VigiaLeituraPasta vigia);
// Told by a listing made elsewhere (the folder trees' and the file dialog's), right before it lists.
void AvisarLeituraPasta(const QString& pasta);
