#pragma once
// A folder asked for with a bounded wait. A folder on a mount that does not answer (a network share
// gone, a stuck drive) holds whoever asks the system for it, and nothing ends that wait: neither the
// start, before its window shows, nor a screen may wait on it. The question goes to a helper thread,
// which may be left behind holding only copies of what it needs; the asker goes on once the bound
// passes. A folder that did not answer is remembered for the program's life: asked for again by the
// marks of a declaration, it (or a folder reached through it) answers "not there" at once, so that
// many marks naming one share cost one wait, not one each and not one per screen. Only the user's
// own choice of that folder (a unit, a folder picked) asks it again.

#include "model/excecoes.h"

#include <QIODevice>
#include <QString>
#include <QStringList>
#include <chrono>
#include <functional>
#include <sys/stat.h>
#include <vector>

// How long the asker waits for a folder's answer: a folder that answers at all answers well within it.
inline constexpr std::chrono::seconds kEsperaSondagem{2};
// The bound in force, kEsperaSondagem unless set otherwise: the tests of folders that answer give a
// bound only a stopped folder reaches, so that a machine busy with other work never makes one of
// theirs look stopped.
std::chrono::milliseconds EsperaSondagem();
void DefinirEsperaSondagem(std::chrono::milliseconds espera);

// While it lives, the folders given are asked for side by side, under one bound from its making (a
// SondarPasta of one of them waits only for what is left of it), and each answer is kept: many marks
// naming one folder ask for it once. Those remembered as not answering are not asked again unless
// `deNovo` (the user chose them). What did not answer stays known when it goes.
class SondagemDePastas
{
  public:
    explicit SondagemDePastas(const QStringList& pastas, bool deNovo = false);
    ~SondagemDePastas();
    SondagemDePastas(const SondagemDePastas&) = delete;
    SondagemDePastas& operator=(const SondagemDePastas&) = delete;
};

// How the window's thread waits for a folder: held (the default), or drawing the window and running
// its timers and posted events meanwhile, the user's clicks, keys and close boxes dropped (neither
// acted on during the wait nor after it). Drawing is only for a
// screen whose wait may take seconds and that nothing posted to the window can change under it.
enum class EsperaDaJanela { Parada, Desenhando };

enum class RespostaDaPasta {
    Encontrada,  // stat(2) answered in time and found it
    Ausente,     // stat(2) answered in time: nothing there, or not reachable
    SemResposta, // no answer within the bound, now or earlier in this run
};

// The folder's answer, `info` filled when it was found.
RespostaDaPasta PerguntarPasta(const QString& pasta, struct stat& info,
                               EsperaDaJanela espera = EsperaDaJanela::Parada);
// True when `pasta` answered within the bound and stat(2) found it, `info` then filled.
bool SondarPasta(const QString& pasta, struct stat& info, EsperaDaJanela espera = EsperaDaJanela::Parada);
// The folder the user chose, asked again whatever is remembered of it.
RespostaDaPasta PerguntarPastaEscolhida(const QString& pasta, struct stat& info,
                                        EsperaDaJanela espera = EsperaDaJanela::Parada);
// A folder whose listing or finishing did not end within the bound is remembered as one that did not
// answer, as if its own question had not.
void LembrarSemResposta(const QString& pasta);

// What the user is told of a folder chosen that does not answer, with what helps.
QString TextoPastaSemResposta(const QString& pasta);
// Raised where a folder the user chose does not answer in time.
class EPastaSemResposta : public EVeskBase
{
  public:
    explicit EPastaSemResposta(const QString& pasta) : EVeskBase(TextoPastaSemResposta(pasta)) {}
};

// Work on a folder done on a helper thread of its own, side by side with the others given, waited
// for once under one bound from their start. `executar` must own (by copy or shared pointer)
// everything it touches: it may outlive its asker.
struct TrabalhoDePasta {
    QString pasta;
    std::function<void()> executar;
};
// For each, whether it ended within the bound; the first error one of them raised in time is raised
// here. One that did not end is left behind (and its folder remembered as not answering): from then
// on AbandonadoPeloPedinte() is true on its thread, so that it changes nothing more.
std::vector<bool> ExecutarLadoALado(const std::vector<TrabalhoDePasta>& trabalhos);
bool AbandonadoPeloPedinte();
// How many helper threads the program started have not ended yet, those left behind included (every
// one is started by LancarAjudante): the tests wait for them to end before they judge what a folder
// holds, and the program ends without freeing what lives for its whole run while one runs.
int AjudantesEmCurso();
// What each of them does, as LancarAjudante was told: the tests name the ones left at their end.
QStringList AjudantesVivos();
// Starts `trabalho` on a detached helper thread, named kNomeDoAjudante and counted by
// AjudantesEmCurso until `trabalho` returned and let go of what it held (its captures). `oQue` says
// what it does. Raises std::system_error when no thread can be had.
void LancarAjudante(const QString& oQue, std::function<void()> trabalho);
// Every helper thread that touches a folder bears this name, as the system lists the threads: a
// process that forks (the tests' runs killed at a step) waits until none is left, so that the child
// takes no lock a helper held.
inline constexpr char kNomeDoAjudante[] = "vesk-pasta";
// Names the calling thread so.
void NomearAjudante();

// The whole use of a folder the user chose (its listing, the files read there, a test file made),
// done on a helper of its own and waited for until `prazo`, the bound its question started; each step
// that answered in time (PastaRespondeu) gives it one bound more from then, so that a folder that
// answers slowly but steadily is not taken for one gone, and one that stops midway is told within one
// bound. The asker's thread waits as `espera` says. Raises what `executar` raised, or EPastaSemResposta when
// the bound passed without an answer: the helper is then left behind, AbandonadoPeloPedinte() true on it, and
// the folder remembered as not answering. `executar` must own (by copy or shared pointer) everything it
// touches.
void ExecutarNaPastaEscolhida(const QString& pasta, std::function<void()> executar,
                              std::chrono::steady_clock::time_point prazo,
                              EsperaDaJanela espera = EsperaDaJanela::Parada);
// One more step of a use of the chosen folder, after one that answered (the user may have read a box
// since): under a bound of its own from now.
void ExecutarNaPastaEscolhida(const QString& pasta, std::function<void()> executar, EsperaDaJanela espera);
// Told by the work of ExecutarNaPastaEscolhida after each step the folder answered; nothing elsewhere.
void PastaRespondeu();
// A file's bytes written into the folder a part at a time, for GravarArquivoSeguroEscrevendo: each
// part that went tells the asker that the folder answers (a large file on a slow drive is not a folder
// gone), and a helper its asker stopped waiting for writes no more, so that the file is not made.
std::function<bool(QIODevice&)> EscritaNaPasta(const QByteArray& bytes);

// What asks the system, ::stat unless replaced: the tests make it block for a folder of their own.
// Read when a question is asked; the helper keeps its own copy. Replacing it forgets every answer.
using ConsultaDePasta = std::function<int(const char* caminho, struct stat* info)>;
void DefinirConsultaDePasta(ConsultaDePasta consulta);
// Each wait that ran out its bound without an answer passes here (the folder, or the work's): the
// tests count them. The program sets none.
using VigiaEsperaPasta = std::function<void(const QString& pasta)>;
void DefinirVigiaEsperaPasta(VigiaEsperaPasta vigia);
