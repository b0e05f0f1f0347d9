/*
 * Checks the pendencies of a single debt, then the totals and the code lookup over a collection of
 * debts. NovaDivida fills a record through its setters and the fixture turns it into a pendency
 * list, which is mostly compared whole, so order, severity and exact text are all pinned. The
 * registry test works on an in-memory repository held by both the test and the registry, so what
 * the test adds is what gets summed.
 */
#include "model/divida.h"

#include <gtest/gtest.h>

#include "tests/support/repositorio_memoria.h"
#include "tests/support/tabelas_fixture.h"

using RepositorioDividaMemoria = RepositorioMemoria<IRepositorioDivida, ColecaoDividas>;

static std::unique_ptr<Divida> NovaDivida(const QString& codigo, const QString& discriminacao,
                                          double anterior, double atual)
{
    auto divida = std::make_unique<Divida>();
    divida->SetCodigo(codigo);
    divida->SetDiscriminacao(discriminacao);
    divida->SetValorAnoAnterior(anterior);
    divida->SetValorAnoAtual(atual);
    return divida;
}

class DividaTest : public ComTabelas
{
  protected:
    static ListaPendencias Pendencias(const Divida& divida)
    {
        ListaPendencias lista;
        // The 2 passed here comes back as the second value of the expected entries: the caller
        // picks it and the debt only hands it on.
        divida.ObterPendencias(lista, 2);
        return lista;
    }
};

TEST_F(DividaTest, PendenciesUseFixedMessagesInOrder)
{
    const QString ficha = "Dívidas e Ônus Reais";
    const ListaPendencias esperado{
        Pendencia(true, 2, "Código de dívida/obrigação em branco ou inválido", "Código do Dívida", ficha),
        Pendencia(true, 2, "Discriminação da dívida não pode ser omitida", "Descrição da dívida", ficha),
        Pendencia(false, 2, "Valor da dívida não informado ", "Valor da Dívida no ano anterior", ficha),
    };
    // Three blanks count as a missing description, and two zero amounts give one warning, filed
    // under the previous year's field.
    EXPECT_EQ(Pendencias(*NovaDivida("13", "   ", 0, 0)), esperado);
    // One amount other than zero is enough to avoid the warning.
    EXPECT_TRUE(Pendencias(*NovaDivida("11", "Banco X", 10, 0)).empty());
}

TEST_F(DividaTest, NegativeAmountIsAnErrorWithTheValidatorMessage)
{
    const ListaPendencias lista = Pendencias(*NovaDivida("11", "Banco X", 10, -3));
    ASSERT_EQ(lista.size(), 1u);
    EXPECT_EQ(lista[0],
              Pendencia(true, 2, "Valor negativo", "Valor da Dívida no ano atual", "Dívidas e Ônus Reais"));
}

TEST_F(DividaTest, DescriptionOfBlanksFailsTheCheck)
{
    try {
        Divida::ValidarDiscriminacao("  ");
        // Reached only when nothing was thrown; without it a check that stopped throwing would
        // still pass.
        FAIL();
    } catch (const EErroVesk& e) {
        EXPECT_EQ(e.Mensagem(),
                  "Preencha o campo de descrição com nome do credor, seu CNPJ ou CPF e a natureza da dívida");
    }
}

TEST(CadastroDividasTest, TotalsAndLookupByCode)
{
    auto repositorio = std::make_shared<RepositorioDividaMemoria>();
    CadastroDividas cadastro(repositorio);
    const IdDeclaracao id("1");
    EXPECT_EQ(cadastro.CalcularTotalAnoAtual(id), 0.0);
    repositorio->Adicionar(NovaDivida("12", "A", 1.1, 2.2));
    repositorio->Adicionar(NovaDivida("11", "B", 3.3, 4.4));
    // Sums of decimals such as 1.1 and 3.3 need the tolerant comparison, while the empty sum above
    // can be exactly zero.
    EXPECT_DOUBLE_EQ(cadastro.CalcularTotalAnoAnterior(id), 1.1 + 3.3);
    EXPECT_DOUBLE_EQ(cadastro.CalcularTotalAnoAtual(id), 2.2 + 4.4);
    try {
        repositorio->GetColecao()->ObterPorCodigo("16");
        FAIL();
    } catch (const Evesk& e) {
        EXPECT_EQ(e.Mensagem(), "Divida com código 16 não encontrada.");
    }
}
