#pragma once
// A folder asked for with a bounded wait. A folder on a mount that does not answer (a network share
// gone, a stuck drive) holds whoever asks the system for it, and nothing ends that wait: the start
// must not wait on it before its window shows. The question goes to a helper thread, which may be
// left behind holding only copies of what it needs; the asker goes on once the bound passes.

#include <QString>
#include <chrono>
#include <functional>
#include <sys/stat.h>

// How long the asker waits for a folder's answer: a folder that answers at all answers well within it.
inline constexpr std::chrono::seconds kEsperaSondagem{2};

// True when `pasta` answered within the bound and stat(2) found it, `info` then filled; false when
// it is not there or did not answer in time.
bool SondarPasta(const QString& pasta, struct stat& info);

// What asks the system, ::stat unless replaced: the tests make it block for a folder of their own.
// Read when a question is asked; the helper keeps its own copy.
using ConsultaDePasta = std::function<int(const char* caminho, struct stat* info)>;
void DefinirConsultaDePasta(ConsultaDePasta consulta);
