#pragma once
// The main window of a run over a real facade on a data folder of its own, shown and active.
// A fixture that derives from it adds what its screens need after calling its SetUp, and closes
// what it opened before calling its TearDown.

#include <QTemporaryDir>
#include <memory>
#include <optional>

#include "tests/ui/apoio/aplicacao_teste.h"
#include "tests/ui/apoio/execucao_teste.h"
#include "ui/principal/principal.h"

class JanelaPrincipalTeste : public TesteComAplicacao
{
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(pasta.isValid());
        ASSERT_NO_FATAL_FAILURE(execucao.emplace(pasta.path()));
        janela = std::make_unique<TFMPrincipal>();
        Ativar(*janela);
    }

    void TearDown() override
    {
        janela.reset();
        execucao.reset();
    }

    QTemporaryDir pasta;
    std::optional<ExecucaoTeste> execucao;
    std::unique_ptr<TFMPrincipal> janela;
};
