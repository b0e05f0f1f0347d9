#pragma once
// The place of a declaration file in the folder it is recorded into and how a recording takes it
// (the new pair written beside the earlier one, then put in its place), the marks this store keeps
// of its recordings, and the finishing of recordings cut short, at the start and wherever a folder
// is used.
//
// The folder holds, at every moment, the earlier pair (the file and its .BAK) or the new
// one whole: what needs room is written first, under names of its own beside them ("<file>.nova",
// the new file, and "<.BAK>.nova", the copy of the earlier file that becomes the .BAK), while the
// store's change is made; that change keeps a mark of the recording (the file's path and the
// digests of both new files), and only once the store took it do they take their places, by
// renames, the .BAK first. A recording killed before that leaves those names; whoever uses the
// folder next (the next start, a recording, the transmission screen), through whatever path,
// finishes it when a stored mark of that file's name holds the digests of those very files (its
// change stood) and the file in place is still the one the recording copied aside, beside the
// receipt it found there (or none, when it found no file): a file that changed since (delivered
// with its receipt beside it, recorded by another installation, copied by hand), or beside which a
// receipt appeared or changed (a delivery whose number never reached the file), is never replaced
// by a finishing. Files no mark names may be another installation's, sharing the folder (a pen
// drive): only a recording of this declaration into the folder replaces them. The declaration's
// "recorded" flag cannot tell: it stays on from any earlier recording, into this folder or another.

#include "delivery/pasta_gravacao.h"
#include "model/id_declaracao.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <optional>
#include <vector>

class IFachadaVesk;

// What a recording cut short left beside a declaration file and this program could not finish,
// and why, in the user's terms.
struct GravacaoNaoConcluida {
    QString arquivo; // the declaration file, as the folder spells its name
    QString motivo;
    // The file in `arquivo` must not be offered as the declaration recorded there: the recording
    // that stood could not take its place, what waits beside it is a recording this program holds
    // no mark of and the file is not the one it recorded last into that folder, or a change of the
    // store waits to be put back and what waits cannot be judged yet.
    bool reter = false;
    // What waits is not this program's to finish: a recording it holds no mark of (another
    // installation's sharing the folder, say), which stays for that one to finish, or one of its
    // own whose file in place changed after it (`lugarMudou`); a recording of the declaration into
    // this folder replaces it.
    bool alheia = false;
    // This program's recording stood, but the file in place changed after it was cut short
    // (delivered, recorded elsewhere, copied there): nothing took its place, so that nothing is lost.
    bool lugarMudou = false;
    // The file in place was delivered after what waits was made: it stays, nothing takes its place
    // (a recording refuses a delivered original), and what waits is of no further use.
    bool entregue = false;
};

// What recordings cut short left, whatever path reaches the folder, each folder read once: finished
// where a stored mark holds it and the file in place is the one it copied aside, and otherwise left
// where it is (it may be another installation's, or the file in place changed after it). At the
// start (no folder), in every folder the stored marks name that is there now, answering only what
// could not be finished; in `pasta` (before a screen uses it), answering also what it left
// unfinished beside a file this program did not record last into that folder, or beside none, and a
// recording whose file in place changed (`alheia`); beside a file delivered since, what waits is told
// as of no further use (`entregue`), and taken away where it is this store's own recording. Both
// leave everything while a change of the store waits to be put back; `pasta` then answers every file
// beside something waiting as withheld until the store is put back. No folder that does not answer
// holds either for more than bounded waits: at the start it is left for its next use; `pasta` (the
// user's choice) raises EPastaSemResposta.
std::vector<GravacaoNaoConcluida> ConcluirGravacoesInterrompidas(const QString& pasta = QString());
// The finishing of `pasta` above in two parts, so that a screen does it within the whole use of the
// folder on a helper (UsarPastaEscolhida): what it needs of the store, taken here on the asker's
// thread, and the work in the folder, given its listing (none: no folder there), which touches
// nothing but the folder and what it owns.
using ConclusaoNaPasta =
    std::function<std::vector<GravacaoNaoConcluida>(const std::optional<ConteudoPasta>& conteudo)>;
ConclusaoNaPasta PrepararConclusao(const QString& pasta);

// What a recording of the file `caminho` that was cut short left beside it, as a new recording of
// that file finds it first: finished when a stored mark of the file's name holds it and the file in
// place is the one it copied aside, taken away otherwise. Nothing while a change of the store waits
// to be put back. Raises EVeskBase, with what stays where, when it cannot be done.
void ConcluirGravacaoDoArquivo(const QString& caminho);

// Every stored mark, by the name of the file it names. One folder has many spellings (a link and
// its target, a drive mounted again at another place), so what a recording left is matched to a
// mark by the file's name and the digests of what it left, never by the folder's path.
using MarcasPorNome = std::map<QString, std::vector<GravacaoArquivo>>;
MarcasPorNome MarcasArmazenadas(IFachadaVesk& fachada);
const std::vector<GravacaoArquivo>& MarcasDoNome(const MarcasPorNome& marcas, const QString& caminho);

// The marks among `gravacoes` of the recording that wrote the file `caminho` as it is now (as
// recorded, or as an earlier delivery left it) into that very folder, each holding the digest the
// file takes once a delivery writes its receipt number into it: the change of the store that keeps
// the number keeps them, so that the delivered file stays the one this store recorded last there.
std::vector<GravacaoArquivo> MarcasAposEntrega(const std::vector<GravacaoArquivo>& gravacoes,
                                               const QString& caminho, const QString& resumoEntregue);

// The path with its extension replaced (`extensao` with its dot).
QString ComExtensao(const QString& caminho, const QString& extensao);
// Renames or removes (`para` empty) one file of the chosen folder, each change asked of the watcher
// on its own; the empty text, or why not.
QString Mover(const QString& de, const QString& para);
// What a run killed between making and erasing its test file left is the program's own.
void ExcluirArquivosDeTeste(const QString& pasta, const ConteudoPasta& conteudo);
// The temporaries of killed writes of the file, its .BAK and its waiting files.
void ExcluirTemporariosDoArquivo(const QString& caminho);

// The place of one declaration file in its folder, and the steps by which a recording takes it.
class LugarDoArquivo
{
  public:
    // `listado`: the file in place as the folder spells it (the transmission list takes a name
    // whatever its case), the one judged and answered; the recording's own name when none is there.
    // `recibos`: the receipts a listing of the folder just found, so that the folder is not asked
    // again; without them the folder is asked.
    explicit LugarDoArquivo(const QString& caminho, const QString& listado = QString(),
                            std::optional<QStringList> recibos = std::nullopt);

    // What the finishing of a recording cut short came to.
    enum class Desfecho {
        Nenhum,     // nothing waited, or what waited took its place or went
        Alheio,     // what waits is no recording this store holds a mark of
        LugarMudou, // this store's recording stood, but the file in place changed after it
    };

    const QString& Caminho() const { return caminho_; }
    const QString& Listado() const { return listado_; }
    const QString& Novo() const { return novo_; }
    // Where the earlier file's copy waits beside it until the new file takes its place.
    const QString& NovoBak() const { return novoBak_; }
    bool Pendente() const;

    // The mark of the files written for this recording, for the store's change to keep.
    GravacaoArquivo Marca() const;
    // The stored mark of the recording whose files wait here, when its change of the store stood:
    // it holds the new file's digest and that of the copy of the earlier one, waiting beside it or,
    // once it took its place, in the .BAK (none when the recording found no earlier file).
    std::optional<GravacaoArquivo> Confirmada(const std::vector<GravacaoArquivo>& marcas) const;
    // Whether the file in place is still the one the recording of `marca` copied aside, with the
    // receipt it found beside it (a receipt that appeared or changed since tells a delivery, even one
    // whose number never reached the file), or, when it found none, nothing is there but a link it
    // would have replaced unread.
    bool LugarComoFicou(const GravacaoArquivo& marca) const;
    // Whether what waits is as a recording that stood leaves it over the file in place, so that the
    // program that made it may finish it: the new file is there, and the file in place is the copy
    // waiting beside it, or the .BAK it already became, or nothing.
    bool ConcluivelPorQuemGravou() const;
    // Whether the file in place is one this store recorded into this folder (a mark of this folder
    // holds its digest, as recorded or as delivered).
    bool GravadoPorEste(const std::vector<GravacaoArquivo>& marcasDaPasta) const;
    // Whether the file in place was delivered (a valid receipt beside it) after what waits was made:
    // it is not the file that recording copied aside, or it is, but its receipt is not the one the
    // recording's stored mark found.
    bool EntregueDepois() const;
    // Whether the file in place is a delivered declaration (a valid receipt beside it), read once.
    bool ListadoEntregue() const;

    // What an earlier recording cut short left here: finished when a stored mark holds it and the
    // file in place is the one it copied aside; left as it is otherwise, or taken away when
    // `descartar` (a recording of this file is about to replace it). Raises EVeskBase, saying what
    // stays where, when a recording that stood cannot be finished or what was to go cannot be
    // taken away.
    Desfecho Concluir(const std::vector<GravacaoArquivo>& marcas, bool descartar);
    // The files a recording that cannot be finished left waiting, by name.
    QString Deixados() const;
    // Those files go; answers, for each that stays, which and why.
    QStringList ApagarDeixados();

    // The earlier file, when there is one, copied whole under the name of the new .BAK; a link in
    // its place is not the taxpayer's file and is replaced without being read.
    void GuardarAnterior();
    // The new pair takes its place: the .BAK first, so that the earlier file is in it before the
    // new one replaces it. The empty text, or what stays where, in the user's terms. Run again
    // after an interruption, it goes on from where it stopped.
    QString PorNoLugar();
    // The new files go, the new one first (without it, what stays is never put in place), the copy
    // of the earlier file too unless `guardarCopia`. Answers nothing, or what stays, in the user's
    // terms.
    QStringList Descartar(bool guardarCopia = false);

  private:
    // The receipt beside the file in place, under its name or the short one; empty when none.
    QString Recibo() const;
    // Empty when there is no receipt, else its digest (a fixed word when it cannot be read).
    QString EstadoDoRecibo() const;
    // Whether the receipt beside the file is the one the recording of `marca` found.
    bool ReciboComoFicou(const GravacaoArquivo& marca) const;

    QString caminho_;
    QString listado_;
    QString bak_;
    QString novo_;
    QString novoBak_;
    std::optional<QStringList> recibos_;
    // What `GuardarAnterior` found of the receipt, for the mark.
    std::optional<QString> reciboAnterior_;
    // The stored mark of what waits, as the last finishing found it.
    std::optional<GravacaoArquivo> confirmada_;
    // The whole file and its receipt are read to tell: once for each judging.
    mutable std::optional<bool> entregue_;
};
