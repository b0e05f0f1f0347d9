#pragma once
// A folder asked for with a bounded wait. A folder on a mount that does not answer (a network share
// gone, a stuck drive) holds whoever asks the system for it, and nothing ends that wait: the start
// must not wait on it before its window shows. The question goes to a helper thread, which may be
// left behind holding only copies of what it needs; the asker goes on once the bound passes. A
// folder whose question is still unanswered, or one reached through it, is not asked again: it
// answers "not there" at once, so that many marks naming one share cost one wait, not one each.

#include <QString>
#include <QStringList>
#include <chrono>
#include <functional>
#include <sys/stat.h>

// How long the asker waits for a folder's answer: a folder that answers at all answers well within it.
inline constexpr std::chrono::seconds kEsperaSondagem{2};

// While it lives, the folders given are asked for side by side, each within its own bound from its
// making (a SondarPasta of one of them waits only for what is left of it), and each answer is kept:
// many marks naming one folder ask for it once. What did not answer stays known when it goes.
class SondagemDePastas
{
  public:
    explicit SondagemDePastas(const QStringList& pastas);
    ~SondagemDePastas();
    SondagemDePastas(const SondagemDePastas&) = delete;
    SondagemDePastas& operator=(const SondagemDePastas&) = delete;
};

// True when `pasta` answered within the bound and stat(2) found it, `info` then filled; false when
// it is not there or did not answer in time.
bool SondarPasta(const QString& pasta, struct stat& info);

// What asks the system, ::stat unless replaced: the tests make it block for a folder of their own.
// Read when a question is asked; the helper keeps its own copy.
using ConsultaDePasta = std::function<int(const char* caminho, struct stat* info)>;
void DefinirConsultaDePasta(ConsultaDePasta consulta);
