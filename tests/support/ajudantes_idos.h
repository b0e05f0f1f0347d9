#pragma once
// A test that forks (a run killed at a step, a run as another user, a run on a read-only drive) first
// waits for the helpers the program started on folders to be gone.

#include "delivery/sondagem_pasta.h"
#include "tests/support/prazo.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <chrono>
#include <cstdio>
#include <thread>

// Whether a helper the program started on a folder is still a thread of this process.
inline bool HaAjudanteVivo()
{
    for (const QString& thread :
         QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile nome(QStringLiteral("/proc/self/task/%1/comm").arg(thread));
        if (nome.open(QIODevice::ReadOnly) && nome.readAll().trimmed() == kNomeDoAjudante)
            return true;
    }
    return false;
}

// Waits until the helpers the program started on folders have ended, their threads gone: a child
// forked while one of them still ends could find a lock it held (the allocator's, the thread
// list's) taken for good, and the child's own helpers would then never start.
inline void EsperarAjudantesIrem()
{
    const auto limite = std::chrono::steady_clock::now() + prazo::kEvento;
    while (HaAjudanteVivo()) {
        if (std::chrono::steady_clock::now() >= limite) {
            std::fprintf(stderr, "A folder's helper still runs; forking beside it.\n");
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}
