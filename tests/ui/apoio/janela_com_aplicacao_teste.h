#pragma once
// The main window of a run (JanelaPrincipalTeste) under the program's own application object, which
// tells what a command lets escape as the program does: the failure, then that the declaration on
// screen was closed.

#include <exception>

#include "tests/ui/apoio/aplicacao_programa_teste.h"
#include "tests/ui/apoio/janela_principal_teste.h"
#include "ui/principal/aplicacao_principal.h"
#include "ui/principal/principal.h"

class JanelaComAplicacaoTeste : public ComAplicacaoDoPrograma<JanelaPrincipalTeste, TAplicacaoPrincipal>
{
  protected:
    void SetUp() override
    {
        ASSERT_NE(aplicacao_, nullptr) << "another application object runs";
        JanelaPrincipalTeste::SetUp();
        aplicacao_->SetJanela(janela.get());
    }

    // A command of the window, what it lets escape told by the program's application object (as its
    // event dispatch tells it; called here outside it, where nothing of Qt's is left half-done).
    void Comando(void (TFMPrincipal::*comando)())
    {
        try {
            (janela.get()->*comando)();
        } catch (...) {
            aplicacao_->TratarExcecao(std::current_exception());
        }
    }
};
