#pragma once
// Every helper thread the program starts (a folder's question, a work on a folder, a listing of the
// file dialog, the drives' listing) goes on once its folder answers, which may be after the test
// that started it ended: the test program waits for every one of them before it ends, so that none
// runs into what the program's end frees, and fails naming those left. With one left it then ends
// without the destructors of its statics, as the program does. The folders of the tests that
// answer are given a bound only a stopped folder reaches (espera_pasta).

#include "delivery/sondagem_pasta.h"
#include "tests/support/ajudantes_idos.h"
#include "tests/support/espera_pasta.h"
#include "tests/support/prazo.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <thread>

namespace ajudantes_no_fim
{

class EsperaPelosAjudantes : public ::testing::Environment
{
  public:
    void SetUp() override { espera_pasta::DefinirEsperaDosTestes(); }
    void TearDown() override
    {
        // Counted until its work is gone; its thread, still named, until the system took it.
        const auto limite = std::chrono::steady_clock::now() + prazo::kEvento;
        while ((AjudantesEmCurso() > 0 || HaAjudanteVivo()) && std::chrono::steady_clock::now() < limite)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        if (AjudantesEmCurso() == 0)
            return;
        ADD_FAILURE() << "helper threads still running when the tests ended: "
                      << AjudantesVivos().join(QStringLiteral("; ")).toStdString();
        std::atexit([] {
            std::fflush(nullptr);
            std::_Exit(1);
        });
    }
};

// One registration per test program, whichever of its files include this.
inline ::testing::Environment* const kRegistrada =
    ::testing::AddGlobalTestEnvironment(new EsperaPelosAjudantes); // the framework owns it

} // namespace ajudantes_no_fim
