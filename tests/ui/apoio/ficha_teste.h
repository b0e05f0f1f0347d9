#pragma once
// A ficha under test inside a shown window, over a real facade on a data folder of its own,
// with one declaration of the taxpayer open and the message boxes recorded.

#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <ostream>

#include "model/declaracao.h"
#include "model/id_declaracao.h"
#include "tests/support/msg_gravador.h"
#include "tests/support/texto_impresso.h"
#include "tests/ui/apoio/aplicacao_teste.h"
#include "tests/ui/apoio/execucao_teste.h"

class FichaComDeclaracaoTest : public TesteComAplicacao
{
  protected:
    static inline const QString CpfContribuinte = QStringLiteral("11144477735");

    void SetUp() override
    {
        ASSERT_TRUE(pasta.isValid());
        ASSERT_NO_FATAL_FAILURE(execucao.emplace(pasta.path(), pastaTabelas));
        janela.resize(900, 700);
        Ativar(janela);
    }
    void TearDown() override { execucao.reset(); }

    static std::shared_ptr<IdDeclaracao> NovaId(const QString& cpf, const QString& nome, bool completa)
    {
        auto novo = std::make_shared<IdDeclaracao>(cpf);
        novo->SetCPF(cpf);
        novo->SetNome(nome);
        novo->SetCompleta(completa);
        return novo;
    }

    // Opens (creating it the first time) the taxpayer's declaration of the model.
    void Abrir(bool completa)
    {
        id = NovaId(CpfContribuinte, QStringLiteral("JOSE DA SILVA"), completa);
        ASSERT_NE(F().RecuperarDeclaracao(id), nullptr);
    }

    // Another run of the program, with the declaration open again.
    void Reiniciar()
    {
        execucao->Reiniciar();
        ASSERT_NE(F().RecuperarDeclaracao(id), nullptr);
    }

    IFachadaVesk& F() { return *execucao->Fachada(); }
    Declaracao& D() { return *F().RecuperarDeclaracao(id); }

    QTemporaryDir pasta;
    // The tables the run reads: this build's, unless a test gives another copy first.
    QString pastaTabelas = QStringLiteral(VESK_TABLES_BUILD_DIR);
    std::optional<ExecucaoTeste> execucao;
    std::shared_ptr<IdDeclaracao> id;
    QWidget janela;
    QWidget* painel = new QWidget(&janela);
    EscopoMsgGravador mensagens;
};
