// Part of every test program (tests/CMakeLists.txt): at its very end no thread but the main one may
// be left. The leak checker looks at the process once everything else ended and first stops every
// thread to read its memory: a thread held in the kernel then (a request to a file system that does
// not answer, as a test's stopped mount) cannot be stopped, and the checker, and so the program,
// waits for good; one still running would be at work on what the program's end freed. So whatever a
// test starts, it ends and waits for: a helper held on a stopped folder is let go and waited for, a
// test's file system server joined. The check is registered before anything the tests make, so that
// it runs once all of that and what the program and Qt keep for their life are gone, and before the
// leak checker, registered at the program's start. A program with a thread left fails, naming it.

#include "tests/support/prazo.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{

std::string NomeDoFio(const std::string& id)
{
    const int arquivo = ::open(("/proc/self/task/" + id + "/comm").c_str(), O_RDONLY | O_CLOEXEC);
    if (arquivo < 0)
        return {};
    char nome[64] = {};
    const ssize_t lidos = ::read(arquivo, nome, sizeof nome - 1);
    ::close(arquivo);
    std::string texto(nome, lidos > 0 ? std::size_t(lidos) : 0);
    while (!texto.empty() && texto.back() == '\n')
        texto.pop_back();
    return texto;
}

// Every thread of the process but the main one, by its id and name.
std::vector<std::string> OutrosFios()
{
    std::vector<std::string> fios;
    DIR* tarefas = ::opendir("/proc/self/task");
    if (!tarefas)
        return fios;
    const std::string principal = std::to_string(::getpid());
    while (const dirent* tarefa = ::readdir(tarefas)) {
        const std::string id = tarefa->d_name;
        if (id.front() != '.' && id != principal)
            fios.push_back(id + " (" + NomeDoFio(id) + ")");
    }
    ::closedir(tarefas);
    return fios;
}

// How long a thread may take to go: prazo::kEvento, unless VESK_PRAZO_FIOS_MS says otherwise (the
// check's own test, whose thread never goes, waits no longer than it must).
std::chrono::milliseconds PrazoDosFios()
{
    if (const char* texto = std::getenv("VESK_PRAZO_FIOS_MS")) {
        char* fim = nullptr;
        const long ms = std::strtol(texto, &fim, 10);
        if (fim != texto && *fim == '\0' && ms >= 0)
            return std::chrono::milliseconds(ms);
    }
    return prazo::kEvento;
}

void ConferirFios()
{
    // A thread whose work was waited for may still be on its way out for a moment.
    const auto limite = std::chrono::steady_clock::now() + PrazoDosFios();
    std::vector<std::string> fios = OutrosFios();
    while (!fios.empty() && std::chrono::steady_clock::now() < limite) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        fios = OutrosFios();
    }
    if (fios.empty())
        return;
    std::string nomes;
    for (const std::string& fio : fios)
        nomes += (nomes.empty() ? "" : ", ") + fio;
    std::fprintf(stderr, "threads still alive at the test program's end, before the leak checker: %s\n",
                 nomes.c_str());
    std::fflush(nullptr);
    std::_Exit(1);
}

[[maybe_unused]] const bool kRegistrada = std::atexit(ConferirFios) == 0;

} // namespace
