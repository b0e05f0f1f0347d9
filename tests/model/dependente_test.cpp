/*
 * Checks which pendencies a single dependant raises, and what the register of dependants does to
 * deductions, ordering, payments and capital gains. The register works on in-memory repositories
 * that the tests also hold, so they insert entries directly, call the register and then inspect
 * the same repositories. Payments point to a dependant by key and capital gains by CPF, so a
 * removal has to follow both links. The key counter is set before each insertion, because it
 * outlives the entries and decides the next key.
 */
#include "model/dependente.h"

#include <gtest/gtest.h>

#include "model/ganho_capital.h"
#include "model/ganho_capital_bens.h"
#include "model/pagamento.h"
#include "tests/support/ganho_capital_memoria.h"
#include "tests/support/repositorio_memoria.h"
#include "tests/support/tabelas_fixture.h"

using RepositorioDependenteMemoria = RepositorioMemoria<IRepositorioDependente, ColecaoDependentes>;
using RepositorioPagamentoMemoria = RepositorioMemoria<IRepositorioPagamento, ColecaoPagamentos>;

static const QString kFichaDependentesTeste = "Dependentes";

// The default name and birth date raise no pendency, so a case spoils only the field it is about.
static std::unique_ptr<Dependente> NovoDependente(int chave, const QString& codigo, const QString& cpf = {},
                                                  const QString& nome = "Maria Souza",
                                                  const QDate& nascimento = QDate(2000, 5, 1))
{
    auto dependente = std::make_unique<Dependente>();
    dependente->SetChaveBeneficiario(chave);
    dependente->SetCodigo(codigo);
    dependente->SetCPF(cpf);
    dependente->SetNome(nome);
    dependente->SetDataNascimento(nascimento);
    return dependente;
}

static ListaPendencias Pendencias(const Dependente& dependente)
{
    ListaPendencias lista;
    // The item number 3 differs from the keys used in the cases, which shows that pendencies carry
    // the number passed in, not the key.
    dependente.ObterPendencias(lista, 3);
    return lista;
}

class DependenteTest : public ComTabelas
{
};

TEST_F(DependenteTest, PendencyCases)
{
    struct Caso {
        const char* nome;
        std::unique_ptr<Dependente> dependente;
        ListaPendencias esperado;
    };
    // A plain array, because the unique_ptr makes Caso impossible to copy, which filling a vector
    // from a braced list would require. Whole lists are compared, so an extra pendency or another
    // order fails. In the "empty" case only the code and the name are reported, although no date
    // was given.
    Caso casos[] = {
        {"complete", NovoDependente(1, "21", "11144477735"), {}},
        {"empty",
         std::make_unique<Dependente>(),
         {Pendencia(true, 3, "Código de dependente em branco ou inválido", "Código do Dependente",
                    kFichaDependentesTeste),
          Pendencia(true, 3, "Falta nome do dependente", "Nome do Dependente", kFichaDependentesTeste)}},
        {"no date",
         NovoDependente(1, "21", "", "Maria Souza", DataNula),
         {Pendencia(true, 3, "Data deve ser informada", "Data de Nascimento", kFichaDependentesTeste)}},
        {"future date",
         NovoDependente(1, "21", "", "Maria Souza", QDate(2006, 1, 2)),
         {Pendencia(true, 3, "Data inválida", "Data de Nascimento", kFichaDependentesTeste)}},
        {"bad name and CPF",
         NovoDependente(1, "11", "11144477736", "Maria 2"),
         {Pendencia(true, 3, "Nome não pode ter números", "Nome do Dependente", kFichaDependentesTeste),
          Pendencia(true, 3, "Número de inscrição no CPF inválido", "CPF do Dependente",
                    kFichaDependentesTeste)}},
    };
    for (const Caso& caso : casos)
        EXPECT_EQ(Pendencias(*caso.dependente), caso.esperado) << caso.nome;
}

class CadastroDependentesTest : public ComTabelas
{
  protected:
    // Inserts past the register and moves the key counter along, as the repository is handed a
    // ready key. The pointer returned stays owned by the repository.
    Dependente* Incluir(int chave, const QString& codigo, const QString& cpf = {})
    {
        repositorio_->GetColecao()->SetUltimoNroOrdem(chave);
        return repositorio_->Adicionar(NovoDependente(chave, codigo, cpf));
    }
    Pagamento* IncluirPagamento(const QString& codigo, int chave)
    {
        auto pagamento = std::make_unique<Pagamento>("12345678909");
        pagamento->SetCodigo(codigo);
        pagamento->SetChaveDependente(chave);
        return pagamentos_->Adicionar(std::move(pagamento));
    }
    // The gain is stored under the declaration's id but carries its own CPF, the only link to a
    // dependant.
    void IncluirGanho(const QString& cpf)
    {
        auto bem = std::make_unique<BemImovelGanhoCapital>();
        bem->SetCPFContribuinte(cpf);
        ganhos_->IncluirBemImovel(id_, std::move(bem));
    }
    int QuantidadeGanhos() { return ganhos_->RecuperarBensImoveis(id_)->Quantidade(); }

    IdDeclaracao id_{"12345678909"};
    std::shared_ptr<RepositorioDependenteMemoria> repositorio_ =
        std::make_shared<RepositorioDependenteMemoria>();
    std::shared_ptr<RepositorioPagamentoMemoria> pagamentos_ =
        std::make_shared<RepositorioPagamentoMemoria>();
    std::shared_ptr<RepositorioGanhosCapitalMemoria> ganhos_ =
        std::make_shared<RepositorioGanhosCapitalMemoria>();
    CadastroPagamentos cadastroPagamentos_{pagamentos_};
    CadastroGanhosCapital cadastroGanhos_{ganhos_};
    // Declared last because it receives the addresses of the two registers above, which must be
    // built before it and destroyed after it.
    CadastroDependentes cadastro_{repositorio_, &cadastroGanhos_, &cadastroPagamentos_};
};

// 1404.00 for each dependant, whichever of these codes it has: 3 x 1404.00 = 4212.00, and zero for
// an empty register.
TEST_F(CadastroDependentesTest, DeductionPerDependant)
{
    EXPECT_EQ(cadastro_.CalcularDeducao(id_), 0.0);
    Incluir(1, "21");
    Incluir(2, "22");
    Incluir(3, "11");
    EXPECT_DOUBLE_EQ(cadastro_.CalcularDeducao(id_), 4212.00);
}

// Sorting puts code 11 first, yet the pendency of code 31 must be item 1, its place of insertion.
// The last check shows the side effect: listing pendencies puts the view back in insertion order.
TEST_F(CadastroDependentesTest, PendenciesInInsertionOrderAfterSort)
{
    Incluir(1, "31")->SetNome("");
    Incluir(2, "11");
    cadastro_.MudarOrdenacao(id_, OrdemCodigo);
    ASSERT_EQ(repositorio_->Visao()[0]->GetCodigo(), "11");

    ListaPendencias lista;
    cadastro_.ObterPendencias(id_, lista);
    ASSERT_EQ(lista.size(), 1u);
    EXPECT_EQ(lista[0].GetItem(), 1);
    EXPECT_EQ(repositorio_->Visao()[0]->GetCodigo(), "31");
}

// Keys 4 and 7 sit at other positions, and 1 would be a valid position but is nobody's key, so it
// gives null.
TEST_F(CadastroDependentesTest, ObterPorChaveFindsByKeyNotPosition)
{
    Incluir(4, "21");
    Dependente* segundo = Incluir(7, "22");
    EXPECT_EQ(cadastro_.ObterPorChave(id_, 7), segundo);
    EXPECT_EQ(cadastro_.ObterPorChave(id_, 1), nullptr);
}

// The next key is 8 even though the register is empty again. A payment may keep the key of a
// removed dependant, as the next test shows, and reusing 7 would tie it to a stranger.
TEST_F(CadastroDependentesTest, KeysAreNeverReused)
{
    repositorio_->GetColecao()->SetUltimoNroOrdem(7);
    Dependente* setimo = repositorio_->Adicionar(NovoDependente(7, "21"));
    cadastro_.Excluir(id_, setimo);
    EXPECT_EQ(repositorio_->GetColecao()->ObterProximoNroOrdem(), 8);
}

TEST_F(CadastroDependentesTest, RemovingUnlinksEducationPaymentsAndOwnCapitalGains)
{
    Dependente* filho = Incluir(5, "21", "11144477735");
    Incluir(6, "22", "99988877766");
    Pagamento* escola = IncluirPagamento("03", 5);
    Pagamento* faculdade = IncluirPagamento("04", 5);
    Pagamento* medico = IncluirPagamento("07", 5);
    Pagamento* alimentando = IncluirPagamento("05", 5);
    IncluirGanho("11144477735");
    IncluirGanho("11144477799");
    IncluirGanho("99988877766");

    cadastro_.Excluir(id_, filho);

    // Payments with codes 03 and 04 lose the link, while 07 and 05 keep key 5. None is deleted,
    // and the two saves match the two payments changed.
    EXPECT_EQ(escola->GetChaveDependente(), 0);
    EXPECT_EQ(faculdade->GetChaveDependente(), 0);
    EXPECT_EQ(medico->GetChaveDependente(), 5);
    EXPECT_EQ(alimentando->GetChaveDependente(), 5);
    EXPECT_EQ(pagamentos_->ItensEmOrdemDeInsercao().size(), 4u);
    EXPECT_EQ(pagamentos_->Salvamentos(), 2);
    // Of the three gains only one remains: 11144477799 goes too, since it shares its first nine
    // digits with the removed CPF and differs just in the last two.
    EXPECT_EQ(QuantidadeGanhos(), 1);
    EXPECT_TRUE(ganhos_->gravacoes.contains("SalvarBensImoveis"));
    EXPECT_EQ(repositorio_->ItensEmOrdemDeInsercao().size(), 1u);
}

TEST_F(CadastroDependentesTest, RemovingDependantWithoutCPFLeavesEveryonesCapitalGains)
{
    Dependente* semCPF = Incluir(1, "21", "");
    // 111 is also how the CPF of the first gain begins, so a bare prefix comparison would wrongly
    // remove it. The dependants themselves must still go.
    Dependente* cpfCurto = Incluir(2, "21", "111");
    IncluirGanho("11144477735");
    IncluirGanho("");

    cadastro_.Excluir(id_, semCPF);
    cadastro_.Excluir(id_, cpfCurto);

    EXPECT_EQ(QuantidadeGanhos(), 2);
    EXPECT_EQ(repositorio_->ItensEmOrdemDeInsercao().size(), 0u);
}
