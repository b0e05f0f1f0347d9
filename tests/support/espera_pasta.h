#pragma once
// The bound the program gives a folder's answer (EsperaSondagem), in the tests. Those whose folders
// answer run under one only a stopped folder reaches, so that a machine busy with other work never
// makes a folder of theirs look stopped. Those of folders made to stop answering keep the program's
// own for as long as such a folder is there (EsperaDoPrograma) and wait for what the bound brings,
// never for its time.

#include "delivery/sondagem_pasta.h"
#include "tests/support/prazo.h"

#include <atomic>
#include <chrono>

namespace espera_pasta
{

inline constexpr std::chrono::milliseconds kEsperaDosTestes = prazo::kEvento;

// The program's own bound, as the test program started, before any test set one: the bound the
// program itself runs under.
inline const std::chrono::milliseconds kEsperaDoProgramaNaPartida = EsperaSondagem();

namespace detalhe
{
inline std::atomic<int> programa{0};
}

// The tests' bound, unless an EsperaDoPrograma lives.
inline void DefinirEsperaDosTestes()
{
    if (detalhe::programa.load() == 0)
        DefinirEsperaSondagem(kEsperaDosTestes);
}

// While one lives, the program's own bound.
class EsperaDoPrograma
{
  public:
    EsperaDoPrograma()
    {
        ++detalhe::programa;
        DefinirEsperaSondagem(kEsperaDoProgramaNaPartida);
    }
    ~EsperaDoPrograma()
    {
        if (--detalhe::programa == 0)
            DefinirEsperaSondagem(kEsperaDosTestes);
    }
    EsperaDoPrograma(const EsperaDoPrograma&) = delete;
    EsperaDoPrograma& operator=(const EsperaDoPrograma&) = delete;
};

} // namespace espera_pasta
