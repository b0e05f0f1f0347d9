// What the user is told against what stands, for the conversion between the two models in either
// direction, cut in every way and walked as the store's own roads are
// (tests/persistence/mensagem_e_armazem.h).

#include "model/rend_isentos.h"
#include "persistence/i_fachada_vesk.h"
#include "tests/persistence/armazem_fixture.h"
#include "tests/persistence/mensagem_e_armazem.h"
#include "ui/dialogos/conversao.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

const QString CpfConvertida = QStringLiteral("11144477735");

struct CasoConversao {
    const char* nome;
    bool completa; // the model stored before
};

void PrintTo(const CasoConversao& caso, std::ostream* saida)
{
    *saida << caso.nome;
}

class ConversaoMensagemTest : public FachadaArmazemTest,
                              public MensagemEArmazem,
                              public ::testing::WithParamInterface<CasoConversao>
{
  protected:
    void SetUp() override
    {
        FachadaArmazemTest::SetUp();
        ASSERT_TRUE(QDir().mkpath(Dados()));
        const auto id = NovoId(CpfConvertida, GetParam().completa);
        ASSERT_NE(Fachada().RecuperarDeclaracao(id), nullptr);
        // Something each direction carries over.
        Fachada().RecuperarRendIsentosNaoTributaveis(*id)->SetIsentoPoupanca(321.45);
        Fachada().SalvarRendIsentosNaoTributaveis(*id);
        ASSERT_NE(Fachada().RecuperarDeclaracao(NovoId(Outra)), nullptr);
        Encerrar();
        antes = ArquivosDaPasta(Dados());
    }

    // As the main window converts the declaration it holds open.
    void Percorrer() override
    {
        const auto id = Fachada().RecuperarIdDeclaracao(CpfConvertida);
        Fachada().RecuperarDeclaracao(id);
        Conversao::ConverterModelo(id);
    }
    IFachadaVesk& FachadaDoArmazem() override { return Fachada(); }
    void FecharFachada() override { Encerrar(); }
    QString PastaDoArmazem() const override { return Dados(); }
    void ReporArmazem() override
    {
        Encerrar();
        ReporPasta(Dados(), antes);
    }
    QString FalhaDe(const std::function<void()>& acao) override { return FalhaDeQualquerTipo(acao); }

    Arquivos antes;
};

} // namespace

TEST_P(ConversaoMensagemTest, WhatTheUserIsToldIsWhatStands)
{
    PercorrerEmTodoCorte(antes);
}

INSTANTIATE_TEST_SUITE_P(Modelos, ConversaoMensagemTest,
                         ::testing::Values(CasoConversao{"completa_para_simplificada", true},
                                           CasoConversao{"simplificada_para_completa", false}),
                         [](const auto& info) { return std::string(info.param.nome); });
