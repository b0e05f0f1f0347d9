/*
 * Tests the balance rule of a herd row, where exits may not exceed entries, and then the
 * collection that groups rows by species and by side, Brasil or Exterior. A row can check a
 * candidate value against its stored figures or check the stored figures themselves. Verificar
 * turns the outcome into a result with a message. The cadastro keeps one side loaded at a time in
 * its repository, and the false/true argument selects it, so the tests also watch which side is
 * left loaded.
 */
#include <gtest/gtest.h>

#include "tests/support/atividade_rural_memoria.h"

namespace
{

const QString MensagemSaldo = "O total de consumo/perdas mais vendas não pode ser maior que o estoque "
                              "inicial mais aquisições mais nascimentos";

// The five amounts share one type, so swapped arguments would compile unnoticed. The three entries
// come first, then the two exits.
void Preencher(RebanhoAR& linha, double inicial, double aquisicoes, double nascidos, double consumos,
               double vendas)
{
    linha.SetEstoqueInicial(inicial);
    linha.SetAquisicoes(aquisicoes);
    linha.SetNascidos(nascidos);
    linha.SetConsumosPerdas(consumos);
    linha.SetVendas(vendas);
}

// Each check tries a typed value in place of the stored one, over the row 100 + 0 + 0 - (60 + 40) = 0.
struct CasoSaldo {
    const char* nome;
    // The validators are const, so trying a value cannot change the row through them.
    void (RebanhoAR::*validar)(double) const;
    double valor;
    bool aceito;
};

class SaldoDoRebanho : public ::testing::TestWithParam<CasoSaldo>
{
};

TEST_P(SaldoDoRebanho, RecusaSaidasAcimaDasEntradas)
{
    RebanhoAR linha;
    Preencher(linha, 100, 0, 0, 60, 40);
    // Only one figure is replaced by the tried value; the other four come from the stored row.
    const ResultadoCheck r = Verificar([&] { (linha.*GetParam().validar)(GetParam().valor); });
    if (GetParam().aceito) {
        EXPECT_EQ(r.desfecho, Desfecho::Passa);
    } else {
        EXPECT_EQ(r.desfecho, Desfecho::Erro);
        EXPECT_EQ(r.mensagem, MensagemSaldo);
    }
    EXPECT_EQ(linha.GetVendas(), 40); // checks never store
}

// The starting balance is zero, so one unit decides a case: consumption 61 gives 100 - (61 + 40) =
// -1 and initial stock 99 gives 99 - 100 = -1. Negative entries are refused by the same balance
// and with the same message. Births of -0.5 show that fractions count and are not rounded away.
INSTANTIATE_TEST_SUITE_P(
    Casos, SaldoDoRebanho,
    ::testing::Values(CasoSaldo{"vendas40", &RebanhoAR::ValidarVendas, 40, true},  // balance exactly 0
                      CasoSaldo{"vendas41", &RebanhoAR::ValidarVendas, 41, false}, // 100 - 101 = -1
                      CasoSaldo{"consumos61", &RebanhoAR::ValidarConsumosPerdas, 61, false},
                      CasoSaldo{"consumos0", &RebanhoAR::ValidarConsumosPerdas, 0, true},
                      CasoSaldo{"inicial99", &RebanhoAR::ValidarEstoqueInicial, 99, false},
                      CasoSaldo{"inicial101", &RebanhoAR::ValidarEstoqueInicial, 101, true},
                      CasoSaldo{"aquisicoesNegativas", &RebanhoAR::ValidarAquisicoes, -1, false},
                      CasoSaldo{"nascidos5", &RebanhoAR::ValidarNascidos, 5, true},
                      CasoSaldo{"nascidosNegativos", &RebanhoAR::ValidarNascidos, -0.5, false}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST(RebanhoAR, EstoqueFinalESaldoArmazenado)
{
    RebanhoAR linha;
    Preencher(linha, 10, 5, 3, 4, 2);
    EXPECT_EQ(linha.GetEstoqueFinal(), 12); // 10 + 5 + 3 - (4 + 2)
    EXPECT_EQ(Verificar([&] { linha.ValidarSaldo(); }).desfecho, Desfecho::Passa);
    // The setter stores the bad value without complaint. The fault surfaces only when ValidarSaldo
    // is called.
    linha.SetVendas(15); // 18 - 19 = -1
    EXPECT_EQ(Verificar([&] { linha.ValidarSaldo(); }).mensagem, MensagemSaldo);
}

class CadastroRebanho : public ::testing::Test
{
  protected:
    std::shared_ptr<RepositorioRebanhoARMemoria> repositorio_ =
        std::make_shared<RepositorioRebanhoARMemoria>();
    // Shares the repository with the fixture, so rows edited through repositorio_ are the ones the
    // cadastro reads. It has to be declared after it.
    CadastroRebanhoAR cadastro_{repositorio_};
    IdDeclaracao id_{"1"};
};

TEST_F(CadastroRebanho, TemValorInformadoContaTodasAsLinhas)
{
    EXPECT_FALSE(cadastro_.Recuperar(id_, false)->TemValorInformado());
    // Filling just the final species catches a loop that stops one row short. The Exterior side
    // stays empty and must still answer false.
    repositorio_->Linha(false, EspecieOutros).SetVendas(1); // only the last row
    EXPECT_TRUE(cadastro_.Recuperar(id_, false)->TemValorInformado());
    EXPECT_FALSE(cadastro_.Recuperar(id_, true)->TemValorInformado());
    // A collection built without any rows also answers false.
    EXPECT_FALSE(ColecaoRebanhoAR().TemValorInformado());
}

TEST_F(CadastroRebanho, TotaisPorLado)
{
    Preencher(repositorio_->Linha(false, EspecieBovinos), 100, 10, 5, 20, 30);
    Preencher(repositorio_->Linha(false, EspecieOutros), 7.5, 1, 2, 3, 4);
    // Abroad figures must not leak into the other side: with them the first total would be 157.5
    // instead of 107.5.
    Preencher(repositorio_->Linha(true, EspecieSuinos), 50, 0, 0, 0, 9);
    EXPECT_EQ(cadastro_.ObterTotalEstoqueInicial(id_, false), 107.5); // 100 + 7.5
    EXPECT_EQ(cadastro_.ObterTotalAquisicoes(id_, false), 11);        // 10 + 1
    EXPECT_EQ(cadastro_.ObterTotalNascidos(id_, false), 7);           // 5 + 2
    EXPECT_EQ(cadastro_.ObterTotalConsumosPerdas(id_, false), 23);    // 20 + 3
    EXPECT_EQ(cadastro_.ObterTotalVendas(id_, false), 34);            // 30 + 4
    EXPECT_EQ(cadastro_.ObterTotalEstoqueInicial(id_, true), 50);
    EXPECT_EQ(cadastro_.ObterTotalVendas(id_, true), 9);
    EXPECT_EQ(cadastro_.ObterPorCodigo(id_, EspecieSuinos, true)->GetEstoqueInicial(), 50);
    // A species code without a row gives null, so callers must test the pointer before using it.
    EXPECT_EQ(cadastro_.ObterPorCodigo(id_, 6, true), nullptr);

    // A section lacking a species adds nothing for it.
    repositorio_->DoLado(false).Remover(EspecieBovinos);
    EXPECT_EQ(cadastro_.ObterTotalEstoqueInicial(id_, false), 7.5);
}

// Rows of a new section carry no Pais: each row's pendency goes to the side it belongs to.
TEST_F(CadastroRebanho, PendenciasNaFichaDoProprioLado)
{
    // The balances are 1 - 2 = -1 here and 0 - 3 = -3 on the other side. The entries carry the row
    // numbers 3 and 1, and those of Brasil come before those of Exterior.
    Preencher(repositorio_->Linha(false, EspecieCaprinos), 1, 0, 0, 2, 0);
    Preencher(repositorio_->Linha(true, EspecieBovinos), 0, 0, 0, 0, 3);
    ListaPendencias lista;
    cadastro_.VerificarPendencias(id_, lista);
    const ListaPendencias esperadas{
        Pendencia(true, 3, MensagemSaldo, "Estoque Inicial", "Movimentação do Rebanho - Brasil"),
        Pendencia(true, 1, MensagemSaldo, "Estoque Inicial", "Movimentação do Rebanho - Exterior")};
    EXPECT_EQ(lista, esperadas);
}

TEST_F(CadastroRebanho, VerificarPendenciasVoltaAoLadoQueEstavaAberto)
{
    // The check has to visit both sides, which replaces the loaded one. Starting once from each
    // side rules out code that simply ends on a fixed side.
    cadastro_.Recuperar(id_, true);
    ListaPendencias lista;
    cadastro_.VerificarPendencias(id_, lista);
    EXPECT_EQ(repositorio_->ObterCacheCarregado(), CacheRebanhoARExterior);
    cadastro_.Recuperar(id_, false);
    cadastro_.VerificarPendencias(id_, lista);
    EXPECT_EQ(repositorio_->ObterCacheCarregado(), CacheRebanhoARBrasil);
    EXPECT_TRUE(lista.empty());
}

} // namespace
