// The check every test program makes at its end (tests/support/fios_no_fim.cpp): a program that ends
// with a thread besides the main one alive fails, naming it; one that leaves none ends well. Each
// in a child process that ends as a program does. The thread is started in the child alone, so that
// this program has none left at its own end. The check gives a thread left behind a while to go
// before it fails the program (in the child, a short one): the child is waited for well beyond it.

#include "tests/support/prazo.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <poll.h>
#include <pthread.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

// The name the child gives the thread it leaves behind (at most 15 characters).
constexpr char kFioDeixado[] = "fio-deixado";

// Why the child could not set the scene.
constexpr int kSemFio = 3;

// In the child: a thread left waiting for good, when asked for, then the program's normal end.
[[noreturn]] void TerminarDeixando(bool fio)
{
    if (fio) {
        pthread_t deixado;
        if (::pthread_create(
                &deixado, nullptr,
                [](void*) -> void* {
                    for (;;)
                        ::pause();
                },
                nullptr) != 0 ||
            ::pthread_setname_np(deixado, kFioDeixado) != 0 || ::pthread_detach(deixado) != 0)
            ::_exit(kSemFio);
    }
    // The check would give the thread the whole of prazo::kEvento to go; this one never goes.
    ::setenv("VESK_PRAZO_FIOS_MS", "100", 1);
    std::exit(0);
}

struct Fim {
    // As waitpid tells it; -1 when the child did not end in time (it is then killed).
    int situacao = -1;
    std::string erros;
};

// A child that ends leaving a thread or not: how it ended and what it wrote to its standard error.
Fim ExecutarFilho(bool deixarFio)
{
    Fim fim;
    int canal[2] = {-1, -1};
    if (::pipe(canal) != 0) {
        ADD_FAILURE() << "pipe: " << errno;
        return fim;
    }
    std::fflush(nullptr);
    const pid_t filho = ::fork();
    if (filho == 0) {
        ::close(canal[0]);
        ::dup2(canal[1], STDERR_FILENO);
        TerminarDeixando(deixarFio);
    }
    ::close(canal[1]);
    if (filho < 0) {
        ::close(canal[0]);
        ADD_FAILURE() << "fork: " << errno;
        return fim;
    }
    // The child's end closes the pipe; it gets three times the check's wait.
    const auto limite = std::chrono::steady_clock::now() + 3 * prazo::kEvento;
    bool aberto = true;
    while (aberto) {
        const auto falta =
            std::chrono::duration_cast<std::chrono::milliseconds>(limite - std::chrono::steady_clock::now());
        if (falta.count() <= 0)
            break;
        pollfd espera{canal[0], POLLIN, 0};
        const int pronto = ::poll(&espera, 1, static_cast<int>(falta.count()));
        if (pronto < 0 && errno != EINTR)
            break;
        if (pronto <= 0)
            continue;
        char bloco[4096];
        const ssize_t lidos = ::read(canal[0], bloco, sizeof bloco);
        if (lidos > 0)
            fim.erros.append(bloco, std::size_t(lidos));
        else if (lidos == 0 || errno != EINTR)
            aberto = false;
    }
    ::close(canal[0]);
    if (aberto) {
        ADD_FAILURE() << "the child did not end in time; its standard error so far:\n" << fim.erros;
        ::kill(filho, SIGKILL);
        ::waitpid(filho, nullptr, 0);
        return fim;
    }
    if (::waitpid(filho, &fim.situacao, 0) != filho) {
        ADD_FAILURE() << "waitpid: " << errno;
        fim.situacao = -1;
    }
    return fim;
}

} // namespace

TEST(FiosNoFimTest, AProgramThatEndsWithAThreadLeftFailsNamingItAndOneWithNoneEndsWell)
{
    const struct {
        const char* nome;
        bool deixarFio;
    } casos[] = {
        {"a thread left alive", true},
        {"no thread left", false},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        const Fim fim = ExecutarFilho(caso.deixarFio);
        ASSERT_NE(fim.situacao, -1);
        ASSERT_TRUE(WIFEXITED(fim.situacao)) << fim.erros;
        const int codigo = WEXITSTATUS(fim.situacao);
        ASSERT_NE(codigo, kSemFio) << "the child could not start its thread";
        const bool avisou = fim.erros.find("threads still alive") != std::string::npos;
        if (caso.deixarFio) {
            EXPECT_NE(codigo, 0) << fim.erros;
            EXPECT_TRUE(avisou) << fim.erros;
            EXPECT_NE(fim.erros.find(std::string("(") + kFioDeixado + ")"), std::string::npos) << fim.erros;
        } else {
            EXPECT_EQ(codigo, 0) << fim.erros;
            EXPECT_FALSE(avisou) << fim.erros;
        }
    }
}
