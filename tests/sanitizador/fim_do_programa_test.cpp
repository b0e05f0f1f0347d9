// The end of a sanitized program: the leak checker that runs there never crashes on the
// thread-local block of a library loaded at run time, wherever the allocator placed it
// (cmake/opcoes_sanitizador.cpp). A block 16 bytes past a page's start is the one the runtime took
// for an old glibc's and crashed on; here it is put there on purpose, in a child process that then
// ends as a program does.

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define VESK_COM_VERIFICADOR 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VESK_COM_VERIFICADOR 1
#endif
#endif

// Without the leak checker there is nothing to put to the test.
#ifdef VESK_COM_VERIFICADOR
namespace
{

// Why the child could not set the scene.
enum Falha { SemBiblioteca = 3, SemPagina = 4, BlocoEmOutroLugar = 5 };

// In the child: the library's block on this thread placed 16 bytes past a page's start, then the
// program's normal end, the leak checker's included.
[[noreturn]] void TerminarComOBlocoNoComecoDeUmaPagina()
{
    void* biblioteca = ::dlopen(GUARDADO_POR_FIO, RTLD_NOW);
    if (!biblioteca)
        ::_exit(SemBiblioteca);
    const auto endereco = reinterpret_cast<void* (*)()>(::dlsym(biblioteca, "EnderecoDoGuardado"));
    if (!endereco)
        ::_exit(SemBiblioteca);
    // The allocator hands out this size's chunks of a thread in order, 32 bytes apart: after one 16
    // bytes before a page's end comes the one 16 bytes past the next page's start, which the block
    // (8 bytes, as these) gets.
    std::vector<void*> antes;
    antes.reserve(512);
    while (antes.size() < antes.capacity()) {
        antes.push_back(std::malloc(8));
        if (reinterpret_cast<std::uintptr_t>(antes.back()) % 4096 == 4096 - 16)
            break;
    }
    if (antes.size() == antes.capacity())
        ::_exit(SemPagina);
    const bool noComeco = reinterpret_cast<std::uintptr_t>(endereco()) % 4096 == 16;
    for (void* pedaco : antes)
        std::free(pedaco);
    if (!noComeco)
        ::_exit(BlocoEmOutroLugar);
    std::exit(0);
}

} // namespace
#endif

TEST(FimDoProgramaTest, TheLeakCheckerEndsWellWhereverALoadedLibrarysThreadLocalBlockLies)
{
#ifndef VESK_COM_VERIFICADOR
    GTEST_SKIP() << "no leak checker in this build";
#else
    int canal[2] = {-1, -1};
    ASSERT_EQ(::pipe(canal), 0);
    std::fflush(nullptr);
    const pid_t filho = ::fork();
    ASSERT_GE(filho, 0);
    if (filho == 0) {
        ::close(canal[0]);
        ::dup2(canal[1], STDERR_FILENO);
        TerminarComOBlocoNoComecoDeUmaPagina();
    }
    ::close(canal[1]);
    std::string dito;
    char bloco[4096];
    for (ssize_t lidos = 0; (lidos = ::read(canal[0], bloco, sizeof bloco)) != 0;)
        if (lidos > 0)
            dito.append(bloco, std::size_t(lidos));
        else if (errno != EINTR)
            break;
    ::close(canal[0]);
    int situacao = 0;
    ASSERT_EQ(::waitpid(filho, &situacao, 0), filho);
    ASSERT_TRUE(WIFEXITED(situacao)) << dito;
    EXPECT_EQ(WEXITSTATUS(situacao), 0) << dito;
    EXPECT_EQ(dito.find("LeakSanitizer"), std::string::npos) << dito;
#endif
}
