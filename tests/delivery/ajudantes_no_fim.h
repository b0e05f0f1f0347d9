#pragma once
// A helper thread a test gave up on (a folder made to stop answering) goes on once the test lets
// the folder answer, which may be after the test ended: the test program waits for every one of
// them before it ends, so that none runs into what the program's end frees.

#include "delivery/sondagem_pasta.h"
#include "tests/support/prazo.h"

#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace ajudantes_no_fim
{

class EsperaPelosAjudantes : public ::testing::Environment
{
  public:
    void TearDown() override
    {
        const auto limite = std::chrono::steady_clock::now() + prazo::kEvento;
        while (AjudantesEmCurso() > 0 && std::chrono::steady_clock::now() < limite)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        EXPECT_EQ(AjudantesEmCurso(), 0) << "a helper thread was still running when the tests ended";
    }
};

// One registration per test program, whichever of its files include this.
inline ::testing::Environment* const kRegistrada =
    ::testing::AddGlobalTestEnvironment(new EsperaPelosAjudantes); // the framework owns it

} // namespace ajudantes_no_fim
