/*
 * Checks that the register numbers its records from 1, finds them by that number, and clears it
 * from linked payments when a record is removed. Records go in through the register, while
 * payments are put straight into a second in-memory repository that the register reaches through
 * cadastroPagamentos_. A record and a payment are tied by nothing but this integer key.
 */
#include "model/alimentando.h"

#include <gtest/gtest.h>

#include "model/pagamento.h"
#include "tests/support/repositorio_memoria.h"

using RepositorioAlimentandoMemoria = RepositorioMemoria<IRepositorioAlimentando, ColecaoAlimentandos>;
using RepositorioPagamentoMemoria = RepositorioMemoria<IRepositorioPagamento, ColecaoPagamentos>;

class CadastroAlimentandosTest : public ::testing::Test
{
  protected:
    Alimentando* Incluir(const QString& nome)
    {
        auto alimentando = std::make_unique<Alimentando>();
        alimentando->SetNome(nome);
        // The caller assigns the key, drawn from the collection before the record joins it: the
        // first record gets 1, the second 2.
        alimentando->SetChave(cadastro_.Recuperar(id_)->ObterProximoNroOrdem());
        return cadastro_.Incluir(id_, std::move(alimentando));
    }
    Pagamento* IncluirPagamento(const QString& codigo, int chave)
    {
        auto pagamento = std::make_unique<Pagamento>("12345678909");
        pagamento->SetCodigo(codigo);
        pagamento->SetChaveDependente(chave);
        return pagamentos_->Adicionar(std::move(pagamento));
    }

    IdDeclaracao id_{"12345678909"};
    std::shared_ptr<RepositorioAlimentandoMemoria> repositorio_ =
        std::make_shared<RepositorioAlimentandoMemoria>();
    std::shared_ptr<RepositorioPagamentoMemoria> pagamentos_ =
        std::make_shared<RepositorioPagamentoMemoria>();
    CadastroPagamentos cadastroPagamentos_{pagamentos_};
    // Receives the address of cadastroPagamentos_, so it is declared after it, to be built later
    // and destroyed earlier.
    CadastroAlimentandos cadastro_{repositorio_, &cadastroPagamentos_};
};

TEST_F(CadastroAlimentandosTest, FirstKeyIsOneAndLookupIsByKey)
{
    EXPECT_EQ(cadastro_.Recuperar(id_)->Quantidade(), 0);
    Alimentando* ana = Incluir("Ana");
    Alimentando* bia = Incluir("Bia");
    EXPECT_EQ(ana->GetChave(), 1);
    cadastro_.Excluir(id_, ana);
    // Removing key 1 does not renumber the rest, and an absent key gives null instead of an
    // exception.
    EXPECT_EQ(cadastro_.ObterPorChave(id_, 2), bia);
    EXPECT_EQ(cadastro_.ObterPorChave(id_, 1), nullptr);
}

TEST_F(CadastroAlimentandosTest, RemovingUnlinksOnlyAlimonyEducationPayments)
{
    Incluir("Ana");
    Alimentando* bia = Incluir("Bia");
    Pagamento* escola = IncluirPagamento("05", 2);
    Pagamento* faculdade = IncluirPagamento("06", 2);
    Pagamento* dependente = IncluirPagamento("03", 2);
    Pagamento* outraPessoa = IncluirPagamento("05", 1);

    cadastro_.Excluir(id_, bia);

    EXPECT_EQ(escola->GetChaveDependente(), 0);
    EXPECT_EQ(faculdade->GetChaveDependente(), 0);
    EXPECT_EQ(dependente->GetChaveDependente(), 2);
    EXPECT_EQ(outraPessoa->GetChaveDependente(), 1);
    // Codes 05 and 06 with key 2 are the two payments that change, and two saves are expected.
    EXPECT_EQ(pagamentos_->Salvamentos(), 2);
    EXPECT_EQ(repositorio_->ItensEmOrdemDeInsercao().size(), 1u);
}
