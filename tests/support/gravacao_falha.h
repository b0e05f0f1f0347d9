#pragma once
// Makes the next file write fail as on a full disk, for the tests of every folder that saves.

#include <csignal>
#include <sys/resource.h>

// While alive, no file can grow beyond a few bytes: the next save of any real document fails
// (also for root, whom folder permissions do not stop).
class GravacaoFalha
{
  public:
    GravacaoFalha()
    {
        getrlimit(RLIMIT_FSIZE, &anterior_);
        sinalAnterior_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limite = anterior_;
        limite.rlim_cur = 16;
        setrlimit(RLIMIT_FSIZE, &limite);
    }
    ~GravacaoFalha()
    {
        setrlimit(RLIMIT_FSIZE, &anterior_);
        std::signal(SIGXFSZ, sinalAnterior_);
    }
    GravacaoFalha(const GravacaoFalha&) = delete;
    GravacaoFalha& operator=(const GravacaoFalha&) = delete;

  private:
    rlimit anterior_{};
    void (*sinalAnterior_)(int) = nullptr;
};
