// The summary controller: it fills a record from the declaration that is open for the
// record's identity, and leaves a record of the other model untouched.

#include <gtest/gtest.h>

#include "model/resumo.h"
#include "tests/support/declaracao_fixture.h"

namespace
{

TEST(ControladorResumos, PreencheSoORegistroDoModeloAberto)
{
    DeclaracaoMemoria d(Modelo::Simplificada);
    d.AdicionarRendPJ(false, 60000.00, 7000.00);
    // The lookup captures d by reference, so d must outlive the controller. An identity other than
    // d's gets a null declaration.
    ControladorResumos controlador(
        [&](const IdDeclaracao& id) { return id == d.id ? &d.Declaracao_() : nullptr; });

    // The base is 60000.00 - 10340.00 = 49660.00; then 49660.00 x 0.275 - 5584.20 = 8072.30 of
    // tax, and the 7000.00 withheld leave 1072.30 to pay.
    CalculosResumoSimples simples(&d.id);
    controlador.CalcularResumoSimples(simples);
    EXPECT_DOUBLE_EQ(simples.GetDescontoSimplificado(), 10340.00);
    EXPECT_DOUBLE_EQ(simples.GetImpostoDevido(), 8072.30);
    EXPECT_DOUBLE_EQ(simples.GetImpostoAPagar(), 1072.30);

    // Same identity, but the declaration open for it is Simplificada, so the fields keep their
    // initial 0.0.
    CalculosResumoCompleta completa(&d.id);
    controlador.CalcularResumoCompleta(completa);
    EXPECT_EQ(completa.GetImpostoDevido(), 0.0);
    EXPECT_EQ(completa.GetRendPJTitular(), 0.0);

    // An identity with no declaration and a record with no identity are both tolerated without an
    // exception.
    IdDeclaracao outra(QStringLiteral("11144477735"));
    CalculosTransporte semDeclaracao(&outra);
    controlador.CalcularTransporte(semDeclaracao);
    EXPECT_EQ(semDeclaracao.GetSubtotalExclusivo(), 0.0);
    CalculosResumoSimples semIdentidade;
    EXPECT_NO_THROW(controlador.CalcularResumoSimples(semIdentidade));
}

TEST(ControladorResumos, SaldoZeroNaoEPagarNemRestituir)
{
    DeclaracaoMemoria d(Modelo::Completa);
    d.AdicionarRendPJ(false, 20000.00, 904.80); // 20000 x 0.15 - 2095.20 = 904.80, all withheld
    CalculosResumoCompleta resumo(&d.id);
    ASSERT_TRUE(PreencherResumoCompleta(d.Declaracao_(), resumo));
    EXPECT_DOUBLE_EQ(resumo.GetImpostoDevido(), 904.80);
    // Compared exactly, because a rounding residue of the subtraction would surface as a tiny
    // amount in one of the two fields.
    EXPECT_EQ(resumo.GetImpostoAPagar(), 0.0);
    EXPECT_EQ(resumo.GetImpostoARestituir(), 0.0);
}

} // namespace
