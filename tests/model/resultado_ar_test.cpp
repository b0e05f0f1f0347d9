#include <gtest/gtest.h>

#include "tests/support/atividade_rural_memoria.h"

namespace
{

// Both sides of the result over in-memory receipts and expenses, wired as the composition
// root wires them: the result repository hands out records that read the two registries.
class ResultadoRural : public ::testing::Test
{
  protected:
    ResultadoRural()
    {
        resultados_->SetCadastroReceitasDespesasAR(&receitasBrasil_);
        resultados_->SetCadastroReceitasDespesasExteriorAR(&receitasExterior_);
        id_.SetCompleta(true);
    }

    // Receipts and expenses of Brazil, spread over two months.
    void Brasil(double receitas, double despesas)
    {
        meses_->Mes(1).SetReceitaBrutaMensal(receitas / 2);
        meses_->Mes(6).SetReceitaBrutaMensal(receitas / 2);
        meses_->Mes(12).SetDespesaCusteioInvestimento(despesas);
    }
    ResultadoAR& Registro(bool exterior) { return resultados_->Registro(exterior); }

    std::shared_ptr<RepositorioReceitasDespesasARMemoria> meses_ =
        std::make_shared<RepositorioReceitasDespesasARMemoria>();
    std::shared_ptr<RepositorioReceitasDespesasExteriorARMemoria> paises_ =
        std::make_shared<RepositorioReceitasDespesasExteriorARMemoria>();
    CadastroReceitasDespesasAR receitasBrasil_{meses_};
    CadastroReceitasDespesasExteriorAR receitasExterior_{paises_};
    std::shared_ptr<RepositorioResultadoARMemoria> resultados_ =
        std::make_shared<RepositorioResultadoARMemoria>();
    CadastroResultadoAR cadastro_{resultados_};
    IdDeclaracao id_{"1"};
};

struct Linhas {
    double receitaBruta, despesas, resultadoI, aposCompensacao, arbitramento, tributavel, prejuizoACompensar,
        naoTributavel;
};

void ConferirLinhas(CadastroResultadoAR& cadastro, const IdDeclaracao& id, bool exterior,
                    const Linhas& esperadas)
{
    EXPECT_DOUBLE_EQ(cadastro.ObterTotalReceitaBruta(id, exterior), esperadas.receitaBruta);
    EXPECT_DOUBLE_EQ(cadastro.ObterTotalDespesas(id, exterior), esperadas.despesas);
    EXPECT_DOUBLE_EQ(cadastro.ObterResultadoI(id, exterior), esperadas.resultadoI);
    EXPECT_DOUBLE_EQ(cadastro.ObterResultadoAposCompensacao(id, exterior), esperadas.aposCompensacao);
    EXPECT_DOUBLE_EQ(cadastro.ObterValorArbitramento(id, exterior), esperadas.arbitramento);
    EXPECT_DOUBLE_EQ(cadastro.ObterResultadoTributavel(id, exterior), esperadas.tributavel);
    EXPECT_DOUBLE_EQ(cadastro.ObterPrejuizoACompensar(id, exterior), esperadas.prejuizoACompensar);
    EXPECT_DOUBLE_EQ(cadastro.ObterResultadoNaoTributavel(id, exterior), esperadas.naoTributavel);
}

TEST_F(ResultadoRural, BrasilComLucroLimitadoPeloArbitramento)
{
    Brasil(100000.00, 40000.00);
    Registro(false).SetPrejuizoExercicioAnterior(10000.00);
    // I = 100000 - 40000 = 60000; after the loss 60000 - 10000 = 50000; arbitration
    // 100000 x 0.2 = 20000; 50000 >= 20000, so taxable 20000; non-taxable 60000 - 20000 = 40000.
    ConferirLinhas(cadastro_, id_, false, {100000, 40000, 60000, 50000, 20000, 20000, 0, 40000});
}

TEST_F(ResultadoRural, BrasilComPrejuizoSoCompensaNaCompleta)
{
    Brasil(10000.00, 30000.00);
    // I = 10000 - 30000 = -20000; arbitration 2000; -20000 < 2000, so taxable -20000;
    // carried loss 20000 in the complete model; non-taxable max(0, -20000) = 0.
    ConferirLinhas(cadastro_, id_, false, {10000, 30000, -20000, -20000, 2000, -20000, 20000, 0});
    id_.SetCompleta(false);
    EXPECT_EQ(cadastro_.ObterPrejuizoACompensar(id_, false), 0);
}

TEST_F(ResultadoRural, BrasilSemReceitasNaoTemArbitramento)
{
    Brasil(0, 500.00);
    Registro(false).SetPrejuizoExercicioAnterior(100.00);
    // I = -500; after the loss -600; arbitration 0 (no cap), so taxable -600.
    ConferirLinhas(cadastro_, id_, false, {0, 500, -500, -600, 0, -600, 600, 0});
}

TEST_F(ResultadoRural, TributavelZeroEVendasParaEntregaFutura)
{
    Registro(false).SetReceitaRecebidaAnoAtualVendaEntregaFutura(300.00);
    Registro(false).SetValorAdiantamentoAteAnoAnterior(100.00);
    // Everything 0 but the advance sales: taxable 0 (no carried loss, subtracted as 0);
    // non-taxable 0 + 300 - 100 - 0 = 200.
    ConferirLinhas(cadastro_, id_, false, {0, 0, 0, 0, 0, 0, 0, 200});
}

TEST_F(ResultadoRural, BrasilArbitramentoCortadoEmCentavos)
{
    Brasil(100.05, 0);
    // 100.05 x 0.2 = 20.01; then 333.37 x 0.2 = 66.674, cut to 66.67.
    EXPECT_EQ(cadastro_.ObterValorArbitramento(id_, false), 20.01);
    meses_->Mes(1).SetReceitaBrutaMensal(333.37);
    meses_->Mes(6).SetReceitaBrutaMensal(0);
    EXPECT_EQ(cadastro_.ObterValorArbitramento(id_, false), 66.67);
}

TEST_F(ResultadoRural, ExteriorEmDolaresSemOpcao)
{
    paises_->Pais(249, 5000.00, 1000.00, 600.00);
    paises_->Pais(607, 700.00, 300.00, 400.00);
    Registro(true).SetPrejuizoExercicioAnterior(339.90);
    // Dollar result 600 + 400 = 1000; I = 1000 x 2.3399 = 2339.90; after the loss 2000.00;
    // no arbitration chosen, so taxable 2000.00; non-taxable 2339.90 - 2000.00 = 339.90.
    ConferirLinhas(cadastro_, id_, true, {5700, 1300, 2339.90, 2000.00, 0, 2000.00, 0, 339.90});
}

TEST_F(ResultadoRural, ExteriorComOpcaoDeArbitramento)
{
    paises_->Pais(249, 0, 0, 1000.00);
    Registro(true).SetOpcaoArbitramento(1500.00);
    // I = 2339.90 >= 1500, so taxable 1500; non-taxable 2339.90 - 1500 = 839.90.
    ConferirLinhas(cadastro_, id_, true, {0, 0, 2339.90, 2339.90, 1500, 1500, 0, 839.90});
    Registro(true).SetOpcaoArbitramento(3000.00);
    // I = 2339.90 < 3000: no cap, taxable 2339.90, nothing left non-taxable.
    EXPECT_DOUBLE_EQ(cadastro_.ObterResultadoTributavel(id_, true), 2339.90);
    EXPECT_EQ(cadastro_.ObterResultadoNaoTributavel(id_, true), 0);
}

TEST_F(ResultadoRural, ConversaoDoDolarCortadaEmCentavos)
{
    struct Caso {
        double dolares, reais;
    } casos[] = {
        {333.33, 779.95}, // 333.33 x 2.3399 = 779.958867, cut
        {1000.00, 2339.90},
        {0.01, 0.02},      // 0.023399
        {-50.00, -116.99}, // -116.995, cut towards zero
    };
    ReceitaDespesaExteriorAR* linha = paises_->Pais(249, 0, 0, 0);
    for (const Caso& caso : casos) {
        linha->SetResultadoDolar(caso.dolares);
        EXPECT_EQ(cadastro_.ObterResultadoI(id_, true), caso.reais) << caso.dolares;
    }
    // A loss abroad is carried in the complete model.
    EXPECT_EQ(cadastro_.ObterPrejuizoACompensar(id_, true), 116.99);
}

// A new section leaves Pais empty: the abroad side still counts its dollars, and the Brazil
// side never does, whatever its Pais reads.
TEST_F(ResultadoRural, LadoDoResultadoNaoDependeDoCampoPais)
{
    paises_->Pais(249, 0, 0, 1000.00);
    ASSERT_TRUE(Registro(true).GetPais().isEmpty());
    EXPECT_EQ(Registro(true).ObterResultadoIDolar(id_, true), 1000.00);
    EXPECT_EQ(cadastro_.ObterResultadoI(id_, true), 2339.90);
    EXPECT_EQ(cadastro_.ObterResultadoTributavel(id_, true), 2339.90);
    EXPECT_EQ(cadastro_.ObterResultadoNaoTributavel(id_, true), 0);

    Registro(false).SetPais("Exterior");
    EXPECT_EQ(Registro(false).ObterResultadoIDolar(id_, false), 0);
    EXPECT_EQ(cadastro_.ObterResultadoI(id_, false), 0);
}

TEST_F(ResultadoRural, CalculosVoltamAoLadoQueEstavaAberto)
{
    cadastro_.Recuperar(id_, false);
    cadastro_.ObterResultadoTributavel(id_, true);
    EXPECT_EQ(cadastro_.ObterCacheCarregado(), CacheResultadoARBrasil);
    cadastro_.Recuperar(id_, true);
    cadastro_.ObterResultadoNaoTributavel(id_, false);
    EXPECT_EQ(cadastro_.ObterCacheCarregado(), CacheResultadoARExterior);
    ListaPendencias lista;
    cadastro_.VerificarPendencias(id_, lista);
    EXPECT_EQ(cadastro_.ObterCacheCarregado(), CacheResultadoARExterior);
    // The plain lines stay on the side they asked for.
    cadastro_.ObterResultadoI(id_, false);
    EXPECT_EQ(cadastro_.ObterCacheCarregado(), CacheResultadoARBrasil);
}

// The record an open ficha holds survives work on the other side with its unsaved values.
TEST_F(ResultadoRural, RegistroAbertoNaoSePerdeAoCalcularOOutroLado)
{
    Brasil(1000.00, 0);
    ResultadoAR* aberto = cadastro_.Recuperar(id_, false);
    aberto->SetPrejuizoExercicioAnterior(100.00);
    cadastro_.ObterResultadoI(id_, true);
    cadastro_.ObterResultadoTributavel(id_, true);
    EXPECT_EQ(cadastro_.Recuperar(id_, false), aberto);
    EXPECT_EQ(aberto->GetPrejuizoExercicioAnterior(), 100.00);
    // 1000 - 100 = 900 >= arbitration 200, so taxable 200.
    EXPECT_EQ(cadastro_.ObterResultadoAposCompensacao(id_, false), 900.00);
}

TEST_F(ResultadoRural, PendenciasBrasilDepoisExteriorNaFichaDoLado)
{
    Registro(false).SetPrejuizoExercicioAnterior(-1);          // Pais left empty, as in a new section
    Registro(false).SetValorAdiantamentoAteAnoAnterior(0.001); // cut to 0.00: no pendency
    Registro(true).SetReceitaRecebidaAnoAtualVendaEntregaFutura(1e12);
    Registro(true).SetValorAdiantamentoAteAnoAnterior(-0.5);
    Registro(true).SetOpcaoArbitramento(-10); // not checked
    ListaPendencias lista;
    cadastro_.VerificarPendencias(id_, lista);
    const ListaPendencias esperadas{
        Pendencia(true, 0, "Valor negativo", "Prejuízo de exercício anterior",
                  "Apuração do Resultado - Brasil"),
        Pendencia(true, 0, "Valor informado excede o tamanho do campo",
                  "Receita recebida em 2005 por conta de venda para entrega futura",
                  "Apuração do Resultado - Exterior"),
        Pendencia(true, 0, "Valor negativo",
                  "Valor do adiantamento até 2004 referente a produtos entregues em 2005",
                  "Apuração do Resultado - Exterior")};
    EXPECT_EQ(lista, esperadas);
}

} // namespace
