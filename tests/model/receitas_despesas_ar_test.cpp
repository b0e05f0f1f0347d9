/*
 * Covers rural income and expenses in two shapes: twelve monthly rows for Brasil and a variable
 * list of country rows for abroad. Static validators judge single values, rows collect their
 * failures as pendencies, and a cadastro sums the rows of a declaration and numbers their entries.
 * The country checks read a lookup table supplied by the shared fixture, so tests that reach them
 * derive from ComTabelas. The others need just an in-memory repository.
 */
#include <gtest/gtest.h>

#include "tests/support/atividade_rural_memoria.h"
#include "tests/support/tabelas_fixture.h"

namespace
{

const QString FichaReceitasBrasil = "Receitas e Despesas - Brasil";
const QString FichaReceitasExterior = "Receitas e Despesas - Exterior";

TEST(ReceitaDespesaAR, Mes)
{
    // Zero is accepted beside the real months, so the valid range runs from 0 to 12.
    for (int mes : {0, 1, 12})
        EXPECT_EQ(Verificar([mes] { ReceitaDespesaAR::ValidarMes(mes); }).desfecho, Desfecho::Passa) << mes;
    for (int mes : {-1, 13}) {
        const ResultadoCheck r = Verificar([mes] { ReceitaDespesaAR::ValidarMes(mes); });
        EXPECT_EQ(r.desfecho, Desfecho::Erro) << mes;
        EXPECT_EQ(r.mensagem, "Mês inválido") << mes;
    }
}

// Money values are cut to cents before the check; receipts and expenses may not be negative,
// the dollar result may (a loss abroad).
struct CasoValorRural {
    double valor;
    const char* receitaDespesa; // message of ValidarValor, empty when it passes
    const char* resultadoDolar; // message of ValidarResultadoDolar
};

class ValoresRurais : public ::testing::TestWithParam<CasoValorRural>
{
};

TEST_P(ValoresRurais, CortadosEmCentavos)
{
    const double valor = GetParam().valor;
    // Brasil and abroad have separate ValidarValor methods that must agree, hence one expected
    // message for both.
    const ResultadoCheck brasil = Verificar([valor] { ReceitaDespesaAR::ValidarValor(valor); });
    const ResultadoCheck exterior = Verificar([valor] { ReceitaDespesaExteriorAR::ValidarValor(valor); });
    const ResultadoCheck dolar =
        Verificar([valor] { ReceitaDespesaExteriorAR::ValidarResultadoDolar(valor); });
    EXPECT_EQ(brasil.mensagem, GetParam().receitaDespesa);
    EXPECT_EQ(exterior.mensagem, GetParam().receitaDespesa);
    EXPECT_EQ(dolar.mensagem, GetParam().resultadoDolar);
    // The message comparison alone would not notice an error turned into a warning, so the outcome
    // is checked as well.
    EXPECT_NE(brasil.desfecho, Desfecho::Aviso);
    EXPECT_NE(dolar.desfecho, Desfecho::Aviso);
}

// The last two rows fix the order of the checks. For receipts -1e12 is reported as negative before
// its size is looked at; the dollar result has no sign check, so its size check must catch large
// negative values too.
INSTANTIATE_TEST_SUITE_P(
    Casos, ValoresRurais,
    ::testing::Values(CasoValorRural{0, "", ""}, CasoValorRural{1234.56, "", ""},
                      CasoValorRural{10.999, "", ""}, // 10.99 once cut
                      CasoValorRural{-0.01, "Valor negativo", ""}, CasoValorRural{-150, "Valor negativo", ""},
                      CasoValorRural{1e12, "Valor informado excede o tamanho do campo",
                                     "Valor informado excede o tamanho do campo"},
                      CasoValorRural{-1e12, "Valor negativo", "Valor informado excede o tamanho do campo"}));

// The country number is written with leading zeros up to three digits before the lookup.
TEST_F(ComTabelas, CodigoDoPaisCompletadoComZeros)
{
    // Number 76 is found under "076". A number that already has more than three digits, such as
    // 1234, is looked up as it is.
    RepositorioTabelasMemoria::Adicionar(tabelas_.Repositorio().Paises, "076", "Pais 76");
    RepositorioTabelasMemoria::Adicionar(tabelas_.Repositorio().Paises, "1234", "Pais 1234");
    for (int codigo : {76, 63, 249, 1234})
        EXPECT_EQ(Verificar([codigo] { ReceitaDespesaExteriorAR::ValidarCodigoPais(codigo); }).desfecho,
                  Desfecho::Passa)
            << codigo;
    // 0 and 7 become "000" and "007". Padding does not make them valid, since the table has no
    // such entries.
    for (int codigo : {0, 123, 7}) {
        const ResultadoCheck r = Verificar([codigo] { ReceitaDespesaExteriorAR::ValidarCodigoPais(codigo); });
        EXPECT_EQ(r.desfecho, Desfecho::Erro) << codigo;
        EXPECT_EQ(r.mensagem, "Código inválido de país") << codigo;
    }
}

TEST_F(ComTabelas, PendenciasDaLinhaDoExteriorNaOrdem)
{
    // No country is set, so the new row fails the country check along with its three bad amounts.
    // The four entries come in the order of the checks.
    ReceitaDespesaExteriorAR linha;
    linha.SetReceitaBrutaTotal(-1);
    linha.SetDespesaCusteioInvestimento(-2);
    linha.SetResultadoDolar(1e12);
    ListaPendencias lista;
    linha.VerificarPendencias(lista, 2);
    const ListaPendencias esperadas{
        Pendencia(true, 2, "Código inválido de país", "Pais", FichaReceitasExterior),
        Pendencia(true, 2, "Valor negativo", "Receita bruta anual - moeda estrangeira",
                  FichaReceitasExterior),
        Pendencia(true, 2, "Valor negativo", "Despesas custeio/investimento - moeda estrangeira",
                  FichaReceitasExterior),
        Pendencia(true, 2, "Valor informado excede o tamanho do campo", "Resultado I - US$",
                  FichaReceitasExterior)};
    EXPECT_EQ(lista, esperadas);

    // A loss in dollars is a valid row.
    linha.SetCodigoPais(249);
    // With the country and the amounts corrected, the same row passes with a new list, so no
    // earlier failure is remembered in it.
    linha.SetReceitaBrutaTotal(100);
    linha.SetDespesaCusteioInvestimento(250);
    linha.SetResultadoDolar(-60);
    ListaPendencias nenhuma;
    linha.VerificarPendencias(nenhuma, 1);
    EXPECT_TRUE(nenhuma.empty());
    // Derived as receipts minus expenses: 100 - 250 = -150. It is independent of the dollar
    // result, which was set to -60.
    EXPECT_EQ(linha.GetResultadoMoedaOriginal(), -150);
}

class ReceitasBrasil : public ::testing::Test
{
  protected:
    std::shared_ptr<RepositorioReceitasDespesasARMemoria> repositorio_ =
        std::make_shared<RepositorioReceitasDespesasARMemoria>();
    // Reads through the shared repository above, so it must be declared after that member.
    CadastroReceitasDespesasAR cadastro_{repositorio_};
    IdDeclaracao id_{"1"};
};

TEST_F(ReceitasBrasil, TotaisDosDozeMeses)
{
    for (int mes = 1; mes <= 12; ++mes) {
        // A different amount for each month makes a skipped or repeated month show in the total.
        repositorio_->Mes(mes).SetReceitaBrutaMensal(1000.10 * mes);
        repositorio_->Mes(mes).SetDespesaCusteioInvestimento(0.01);
    }
    // 1000.10 x (1 + 2 + ... + 12) = 1000.10 x 78 = 78007.80; twelve expenses of 0.01 = 0.12
    EXPECT_NEAR(cadastro_.ObterTotalReceitaBruta(id_), 78007.80, 1e-9);
    EXPECT_NEAR(cadastro_.ObterTotalDespesaCusteioInvestimento(id_), 0.12, 1e-12);
    // The same address is expected, so the month handed out is the stored row itself. Month 13 has
    // no row and gives null.
    EXPECT_EQ(cadastro_.ObterMes(id_, 7), &repositorio_->Mes(7));
    EXPECT_EQ(cadastro_.ObterMes(id_, 13), nullptr);

    // A section lacking a month adds nothing for it.
    repositorio_->RemoverMes(12);
    // December held 1000.10 x 12 = 12001.20, which is what the total loses.
    EXPECT_NEAR(cadastro_.ObterTotalReceitaBruta(id_), 78007.80 - 12001.20, 1e-9);
}

TEST_F(ReceitasBrasil, TemValorInformadoContaAteDezembro)
{
    EXPECT_FALSE(cadastro_.Recuperar(id_)->TemValorInformado());
    // One cent in the last month is enough. Receipts and expenses are then tried separately, so a
    // test on just one of the two fields would fail here.
    repositorio_->Mes(12).SetReceitaBrutaMensal(0.01);
    EXPECT_TRUE(cadastro_.Recuperar(id_)->TemValorInformado());
    repositorio_->Mes(12).SetReceitaBrutaMensal(0);
    repositorio_->Mes(12).SetDespesaCusteioInvestimento(5);
    EXPECT_TRUE(cadastro_.Recuperar(id_)->TemValorInformado());
}

TEST_F(ReceitasBrasil, PendenciasPorMesNaOrdemGuardada)
{
    // The entry's number is the month, 3, and not its position among the failures.
    repositorio_->Mes(3).SetDespesaCusteioInvestimento(-10);
    repositorio_->Mes(5).SetReceitaBrutaMensal(2.999); // 2.99 once cut: no pendency
    ListaPendencias lista;
    cadastro_.VerificarPendencias(id_, lista);
    EXPECT_EQ(lista, ListaPendencias{Pendencia(true, 3, "Valor negativo", "Despesas", FichaReceitasBrasil)});
}

class ReceitasExterior : public ComTabelas
{
  protected:
    std::shared_ptr<RepositorioReceitasDespesasExteriorARMemoria> repositorio_ =
        std::make_shared<RepositorioReceitasDespesasExteriorARMemoria>();
    CadastroReceitasDespesasExteriorAR cadastro_{repositorio_};
    IdDeclaracao id_{"1"};
};

TEST_F(ReceitasExterior, SemLinhasTotaisZeroESemPendencias)
{
    // Without country rows the sums are a plain zero, and there is no row to raise the
    // missing-country error.
    EXPECT_EQ(cadastro_.ObterTotalReceitaBruta(id_), 0);
    EXPECT_EQ(cadastro_.ObterTotalDespesaCusteioInvestimento(id_), 0);
    EXPECT_EQ(cadastro_.ObterTotalResultadoDolar(id_), 0);
    ListaPendencias lista;
    cadastro_.VerificarPendencias(id_, lista);
    EXPECT_TRUE(lista.empty());
}

TEST_F(ReceitasExterior, TotaisComPrejuizo)
{
    repositorio_->Pais(249, 500, 200, 100);
    // A loss in one country reduces the overall dollar total, since the results are added with
    // their sign and not floored at zero.
    repositorio_->Pais(607, 300.5, 450, -150);
    EXPECT_EQ(cadastro_.ObterTotalReceitaBruta(id_), 800.5);             // 500 + 300.5
    EXPECT_EQ(cadastro_.ObterTotalDespesaCusteioInvestimento(id_), 650); // 200 + 450
    EXPECT_EQ(cadastro_.ObterTotalResultadoDolar(id_), -50);             // 100 - 150
    EXPECT_EQ(cadastro_.Recuperar(id_)->ObterPorCodigoPais(607)->GetReceitaBrutaTotal(), 300.5);
    // An unlisted country gives null, not an empty row.
    EXPECT_EQ(cadastro_.Recuperar(id_)->ObterPorCodigoPais(105), nullptr);
}

TEST_F(ReceitasExterior, IncluirExcluirEPendenciasNumeradas)
{
    repositorio_->Pais(249, 1, 1, 1);
    auto nova = std::make_unique<ReceitaDespesaExteriorAR>();
    // Ownership moves into the collection. The returned pointer identifies the row for Excluir and
    // should not be used after that call.
    ReceitaDespesaExteriorAR* incluida = cadastro_.Incluir(id_, std::move(nova));
    ListaPendencias lista;
    cadastro_.VerificarPendencias(id_, lista);
    // The first row has a known country and passes. The new one has none, and its entry bears
    // number 2 because rows are counted from one.
    EXPECT_EQ(lista,
              ListaPendencias{Pendencia(true, 2, "Código inválido de país", "Pais", FichaReceitasExterior)});

    cadastro_.Excluir(id_, incluida);
    EXPECT_EQ(cadastro_.Recuperar(id_)->Quantidade(), 1);
}

} // namespace
