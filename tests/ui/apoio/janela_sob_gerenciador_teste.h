#pragma once
// The fixture of a screen test run again under a window manager (gerenciador_teste.h): the main
// window, a declaration the test stores opened on one of its fichas, and from then on the boxes
// shown for real, which the X server gives the keyboard to. As the window goes, what it says is
// recorded again, not shown.

#include <QString>
#include <memory>

#include "model/msg_erro.h"
#include "persistence/i_fachada_vesk.h"
#include "tests/support/msg_gravador.h"
#include "tests/ui/apoio/gerenciador_teste.h"
#include "tests/ui/apoio/janela_com_aplicacao_teste.h"
#include "ui/comum/exibidor_dialogo_qt.h"

class JanelaSobGerenciadorTeste : public JanelaComAplicacaoTeste
{
  protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(JanelaComAplicacaoTeste::SetUp());
        ASSERT_TRUE(qEnvironmentVariableIsSet(gerenciador::kVariavelPid))
            << "run under openbox by gerenciador::RodarSobOpenbox only";
        janela->resize(1000, 700);
        Ativar(*janela);
    }

    void TearDown() override
    {
        if (gravador_)
            TMsgErro::InstalarExibidor(gravador_);
        JanelaComAplicacaoTeste::TearDown();
    }

    // The declaration of `cpf` the test stored, read anew as a run reads it, open on the ficha of
    // the node `no`; the boxes show for real from then on.
    void AbrirNaFicha(const QString& cpf, const QString& no)
    {
        execucao->Reiniciar();
        janela->FormActivate();
        janela->SetDeclaracao(execucao->Fachada()->RecuperarIdDeclaracao(cpf));
        ASSERT_NE(janela->GetDeclaracao(), nullptr);
        ClicarNaArvore(no);
        ASSERT_EQ(janela->TituloPainel(), no);
        gravador_ = TMsgErro::Exibidor();
        TMsgErro::InstalarExibidor(std::make_shared<ExibidorDialogoQt>());
    }

  private:
    EscopoMsgGravador mensagens_;
    std::shared_ptr<IExibidorDialogo> gravador_;
};
