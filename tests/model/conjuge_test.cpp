/*
 * Checks the spouse record on its own: figures are set through its setters and the total, the tax
 * paid and the formatted CPF are read back. The total is derived from what was set and stops at
 * zero. A new record starts out unanswered, and the static CPF check needs no record at all.
 */
#include "model/conjuge.h"

#include <gtest/gtest.h>

TEST(ConjugeTest, TotalIsClippedAtZeroAndNotTruncated)
{
    struct Caso {
        double base, carneLeao, retido, isentos, exclusiva, total;
    };
    // First row: 10000 - 500 - 1500 + 200 + 300 = 8500. Second: 1000 - 3000 is negative, so 0.
    // Third: half a cent survives.
    const Caso casos[] = {
        {10000.00, 500.00, 1500.00, 200.00, 300.00, 8500.00},
        {1000.00, 0, 3000.00, 0, 0, 0},
        {0.005, 0, 0, 0, 0, 0.005},
    };
    for (const Caso& caso : casos) {
        Conjuge conjuge;
        conjuge.SetBaseCalculo(caso.base);
        conjuge.SetCarneLeao(caso.carneLeao);
        conjuge.SetImpostoRetidoFonte(caso.retido);
        conjuge.SetRendIsentos(caso.isentos);
        conjuge.SetRendTribExclusiva(caso.exclusiva);
        EXPECT_DOUBLE_EQ(conjuge.CalcularTotal(), caso.total);
        EXPECT_DOUBLE_EQ(conjuge.CalcularImpostoPago(), caso.carneLeao + caso.retido);
    }
}

TEST(ConjugeTest, NewRecordIsUnanswered)
{
    const Conjuge conjuge;
    EXPECT_EQ(conjuge.GetBensComunsInformados(), SimNaoNaoRespondido);
    EXPECT_EQ(conjuge.GetEhSimplificada(), SimNaoNaoRespondido);
    EXPECT_TRUE(conjuge.GetCPF().isEmpty());
}

TEST(ConjugeTest, OnlyAFilledCPFIsChecked)
{
    EXPECT_NO_THROW(Conjuge::ValidarCPF(""));
    EXPECT_NO_THROW(Conjuge::ValidarCPF("   "));
    EXPECT_NO_THROW(Conjuge::ValidarCPF("11144477735"));
    // Ten digits, one short of a CPF.
    EXPECT_THROW(Conjuge::ValidarCPF("1114447773"), EErroVesk);
}

TEST(ConjugeTest, FormattedCPF)
{
    Conjuge conjuge;
    conjuge.SetCPF("11144477735");
    EXPECT_EQ(conjuge.GetCPFFormatado(), "111.444.777-35");
}
