// The simplified model: the 20% discount with its cap, the totals typed in "RendImpostoPago",
// the totals carried from other fichas, the filing obligation and the summary records.

#include <gtest/gtest.h>

#include "model/declaracao_simplificada.h"
#include "model/resumo.h"
#include "tests/support/declaracao_fixture.h"

namespace
{

// Follows one salary through the whole chain, each expected value feeding the next: 60000.00 less
// the capped discount of 10340.00 gives the base 49660.00, taxed at 27.5% less 5584.20, and the
// 7000.00 withheld leaves 1072.30 to pay. An early error therefore shows up again in the checks
// after it.
TEST(DeclaracaoSimplificada, ExemploDeUmaUnicaFontePagadora)
{
    DeclaracaoMemoria d(Modelo::Simplificada);
    // The flag tells whose income it is: false for the holder, true for the dependants, as the
    // summary test further down confirms with 30000.00 and 5000.00.
    d.AdicionarRendPJ(false, 60000.00, 7000.00);
    DeclaracaoSimplificada& s = *d.Simplificada();

    EXPECT_DOUBLE_EQ(s.CalcularRendimentosTributaveis(), 60000.00);
    EXPECT_DOUBLE_EQ(s.CalcularDeducoes(), 10340.00); // 20% = 12000.00, above the cap
    EXPECT_DOUBLE_EQ(s.CalcularBaseCalculo(), 49660.00);
    EXPECT_DOUBLE_EQ(s.CalcularImpostoDevido(), 8072.30); // 13656.50 - 5584.20
    EXPECT_DOUBLE_EQ(s.CalcularImpostoPago(), 7000.00);
    EXPECT_DOUBLE_EQ(s.CalcularSaldoImposto(), 1072.30);
    EXPECT_EQ(s.CalcularNumeroMaximoQuotas(), 6); // 1072.30 / 6 = 178.71...
    // The quota value divides by the number chosen here, not by the maximum just calculated, so
    // the choice must come first. 178.7166... is cut, not rounded, to 178.71.
    s.SetNumeroQuotas(6);
    EXPECT_DOUBLE_EQ(s.CalcularValorQuota(), 178.71);
    // The income alone obliges the filing, being past the 13968.00 limit.
    EXPECT_TRUE(s.VerificarObrigatoriedadeEntrega());
}

// An income and the discount expected from it: the smaller of 20% and 10340.00, cut to cents.
struct CasoDesconto {
    double tributaveis;
    double desconto;
};

class DescontoSimplificadoTest : public ::testing::TestWithParam<CasoDesconto>
{
};

TEST_P(DescontoSimplificadoTest, VintePorCentoAteOTeto)
{
    DeclaracaoMemoria d(Modelo::Simplificada);
    // No tax is withheld here, so the discount can only come from the income.
    d.AdicionarRendPJ(false, GetParam().tributaveis, 0);
    EXPECT_DOUBLE_EQ(d.Declaracao_().CalcularDeducoes(), GetParam().desconto);
}

// At 51700.00 the 20% meets the cap exactly; at 51700.05 it would be 10340.01 and has to be held
// at 10340.00. 50000.00 stays below the cap, and zero income gives a zero discount, not a minimum
// one.
INSTANTIATE_TEST_SUITE_P(Teto, DescontoSimplificadoTest,
                         ::testing::Values(CasoDesconto{51700.00, 10340.00}, CasoDesconto{51700.05, 10340.00},
                                           CasoDesconto{50000.00, 10000.00},
                                           // 2469.134 cut to cents
                                           CasoDesconto{12345.67, 2469.13}, CasoDesconto{0.00, 0.00}));

// Typed totals and carried totals together:
//   taxable 30000 + 5000 (companies) + 10000 + 2000 (individuals/abroad) = 47000.00
//   discount 9400.00, base 37600.00, tax 37600 x 0.275 - 5584.20 = 4755.80
//   paid: carnê-leão 300 + 100, withheld 2000 + 100, Lei 11.033 50 + 25 = 2575.00; balance 2180.80
//   exempt: 4000 + 1000 typed + carried (rural 0 + capital gains 2000 + 500 + 1000 + currency 300) = 8800.00
//   exclusive: dependants 200 + 100, holder 700 + 300, carried 5000 + 600 + 400 = 7300.00
class SimplificadaComTransportesTest : public ::testing::Test
{
  protected:
    // Amounts of the holder and of the dependants are typed apart because the totals add them
    // while some methods report the holder alone. The carried totals are stored under d.id, which
    // ties them to this declaration.
    SimplificadaComTransportesTest()
    {
        d.AdicionarRendPJ(false, 30000.00, 2000.00);
        d.AdicionarRendPJ(true, 5000.00, 100.00);
        RendImpostoPago& r = d.RendImpostoPago_();
        r.SetRendTribPFImpPago(10000.00);
        r.SetRendTribPFImpPagoDependentes(2000.00);
        r.SetImpComplementarPFImpPago(300.00);
        r.SetImpComplementarPFImpPagoDependentes(100.00);
        r.SetImpRendFonteTit(50.00);
        r.SetImpRendFonteDep(25.00);
        r.SetRendTribIsenNTribPFImpPago(4000.00);
        r.SetRendTribIsenNTribDependentes(1000.00);
        r.SetRendTribExclPFImpPago(700.00);
        r.SetRendTribExcl13Titular(300.00);
        r.SetRendTribExcl13Dependentes(200.00);
        r.SetRendTribExclDependentes(100.00);
        TransportesGanhoCapital ganhos;
        ganhos.SetTotalExclusivo(5000.00);
        ganhos.SetTotalPequenoValor(1000.00);
        ganhos.SetTotalUnicoImovel(2000.00);
        // The reduction counts as exempt income: with the 2000.00 and 1000.00 above it makes the
        // 3500.00 that the transport record shows as the exempt part of the capital gain.
        ganhos.SetTotalReducao(500.00);
        // This tax is reported on its own and stays out of the 2575.00 of tax paid, as do the
        // 45.00 and 15.00 on foreign currency below.
        ganhos.SetTotalImpostoPago(750.00);
        d.cadastroGanhosCapital->IncluirItemTransporte(d.id, ganhos);
        TransportesVariacaoCambial moeda;
        moeda.SetIsentoBens(300.00);
        moeda.SetImpostoBens(45.00);
        moeda.SetExclusivoBens(600.00);
        moeda.SetImpostoEspecie(15.00);
        moeda.SetExclusivoEspecie(400.00);
        d.cadastroVariacaoCambial->IncluirTransportes(d.id, moeda);
    }

    // d must stay declared before s: members are initialised in declaration order, and s is bound
    // to an object obtained from d. Both are ready when the constructor body runs.
    DeclaracaoMemoria d{Modelo::Simplificada};
    DeclaracaoSimplificada& s = *d.Simplificada();
};

TEST_F(SimplificadaComTransportesTest, CalculaImpostoESaldo)
{
    EXPECT_DOUBLE_EQ(s.CalcularRendimentosTributaveis(), 47000.00);
    EXPECT_DOUBLE_EQ(s.CalcularDeducoes(), 9400.00);
    EXPECT_DOUBLE_EQ(s.CalcularImpostoDevido(), 4755.80);
    // Only the 2000.00 and 100.00 withheld by companies count here. The tax paid then adds the
    // carnê-leão and Lei 11.033 amounts: 2100.00 + 400.00 + 75.00.
    EXPECT_DOUBLE_EQ(s.CalcularImpostoRetidoFonte(), 2100.00);
    EXPECT_DOUBLE_EQ(s.CalcularImpostoPago(), 2575.00);
    EXPECT_DOUBLE_EQ(s.CalcularSaldoImposto(), 2180.80);
    // 2180.80 would be enough for 43 quotas of 50.00, so the limit of 6 decides.
    EXPECT_EQ(s.CalcularNumeroMaximoQuotas(), 6);
    EXPECT_DOUBLE_EQ(s.CalcularTotalIRFonteLei11033(), 75.00);
}

TEST_F(SimplificadaComTransportesTest, SomaIsentosEExclusivosComOsTransportes)
{
    EXPECT_DOUBLE_EQ(s.CalcularSubtotalIsento(), 3800.00);
    EXPECT_DOUBLE_EQ(s.CalcularRendimentosIsentos(), 8800.00);
    // The holder's share is the whole 8800.00 less the 1000.00 typed for dependants; the carried
    // totals stay with the holder.
    EXPECT_DOUBLE_EQ(s.CalcularRendIsentosTitular(), 7800.00);
    EXPECT_DOUBLE_EQ(s.CalcularSubtotalExclusivo(), 6000.00);
    EXPECT_DOUBLE_EQ(s.CalcularRendimentosTributacaoExclusiva(), 7300.00);
    // In the same way, 7300.00 less the dependants' 200.00 and 100.00 leaves 7000.00, carried
    // amounts included.
    EXPECT_DOUBLE_EQ(s.CalcularExclusivosTitular(), 7000.00);
    EXPECT_DOUBLE_EQ(s.ObterImpostoGanhoCapital(), 750.00);
    // Only the amount from SetImpostoBens is returned; the 15.00 from SetImpostoEspecie has its
    // own field in the summary.
    EXPECT_DOUBLE_EQ(s.ObterImpostoPagoMoedaEstrangeira(), 45.00);
}

TEST_F(SimplificadaComTransportesTest, PreencheResumoETransportes)
{
    CalculosResumoSimples resumo(&d.id);
    // The filler reports success by its return value. ASSERT ends the test on failure, since an
    // unfilled record would only add misleading errors below.
    ASSERT_TRUE(PreencherResumoSimples(s, resumo));
    EXPECT_DOUBLE_EQ(resumo.GetRendPJTitular(), 30000.00);
    EXPECT_DOUBLE_EQ(resumo.GetRendPJDependentes(), 5000.00);
    // Holder and dependants are merged here, 10000.00 + 2000.00, whereas the company income above
    // keeps them in separate fields.
    EXPECT_DOUBLE_EQ(resumo.GetRendimentosPFExterior(), 12000.00);
    EXPECT_DOUBLE_EQ(resumo.GetRendimentosTributaveis(), 47000.00);
    EXPECT_DOUBLE_EQ(resumo.GetDescontoSimplificado(), 9400.00);
    EXPECT_DOUBLE_EQ(resumo.GetBaseCalculo(), 37600.00);
    EXPECT_DOUBLE_EQ(resumo.GetImpostoDevido(), 4755.80);
    EXPECT_DOUBLE_EQ(resumo.GetCarneLeao(), 400.00);
    EXPECT_DOUBLE_EQ(resumo.GetImpostoRetidoTitular(), 2000.00);
    EXPECT_DOUBLE_EQ(resumo.GetImpostoRetidoDependentes(), 100.00);
    EXPECT_DOUBLE_EQ(resumo.GetIRFonteLei11033(), 75.00);
    EXPECT_DOUBLE_EQ(resumo.GetTotalIRFonteLei11033(), 75.00);
    EXPECT_DOUBLE_EQ(resumo.GetImpostoAPagar(), 2180.80);
    // With 2180.80 to pay, the refund field has to be exactly zero: the balance fills only one of
    // the pair.
    EXPECT_EQ(resumo.GetImpostoARestituir(), 0.0);
    EXPECT_DOUBLE_EQ(resumo.GetImpostoGanhoMoedaEspecie(), 15.00);
    EXPECT_DOUBLE_EQ(resumo.GetRendimentosIsentos(), 8800.00);
    EXPECT_DOUBLE_EQ(resumo.GetRendimentosTributacaoExclusiva(), 7300.00);

    CalculosTransporte transporte(&d.id);
    ASSERT_TRUE(PreencherTransporte(s, transporte));
    EXPECT_EQ(transporte.GetResultadoTributavelAR(), 0.0);
    EXPECT_DOUBLE_EQ(transporte.GetParcelaIsentaGanhoCapital(), 3500.00);
    EXPECT_DOUBLE_EQ(transporte.GetParcelaIsentaGanhoCapitalMoedaEstrangeira(), 300.00);
    EXPECT_DOUBLE_EQ(transporte.GetSubtotalIsento(), 3800.00);
    EXPECT_DOUBLE_EQ(transporte.GetGanhoCapital(), 5000.00);
    EXPECT_DOUBLE_EQ(transporte.GetGanhoCapitalMoedaEstrangeira(), 600.00);
    EXPECT_DOUBLE_EQ(transporte.GetGanhoMoedaEspecie(), 400.00);
    EXPECT_DOUBLE_EQ(transporte.GetSubtotalExclusivo(), 6000.00);

    // The summary of the complete model refuses a simplified declaration: the call returns false
    // and the income stays at zero, so a caller must test the result before using the record.
    CalculosResumoCompleta outroModelo(&d.id);
    EXPECT_FALSE(PreencherResumoCompleta(s, outroModelo));
    EXPECT_EQ(outroModelo.GetRendPJTitular(), 0.0);
}

TEST_F(SimplificadaComTransportesTest, SemDeclaracaoCarregadaCarneLeaoEZero)
{
    // The typed 300.00 and 100.00 are still there, so the zero below can only come from this flag.
    d.rendImpostoPago->carrega = false;
    EXPECT_EQ(s.CalcularCarneLeao(), 0.0);
    // Only the 400.00 of carnê-leão drops out of the 2575.00; the 2100.00 withheld and the 75.00
    // under Lei 11.033 still count.
    EXPECT_DOUBLE_EQ(s.CalcularImpostoPago(), 2175.00);
}

// The loss stays visible in CalcularResultadoAR, 1000.00 - 2000.00, but is held at zero in the
// taxable result, so it cannot lower the other taxable income.
TEST(DeclaracaoSimplificada, ResultadoRuralNegativoNaoEntraNemNaLinha01)
{
    DeclaracaoMemoria d(Modelo::Simplificada);
    d.MesRural(1).SetReceitaBrutaMensal(1000.00);
    d.MesRural(1).SetDespesaCusteioInvestimento(2000.00);
    EXPECT_DOUBLE_EQ(d.Declaracao_().CalcularResultadoAR(), -1000.00);
    EXPECT_EQ(d.Simplificada()->ObterResultadoTributavelAR(), 0.0);
    EXPECT_EQ(d.Declaracao_().CalcularRendimentosTributaveis(), 0.0);
    // A loss to compensate alone does not oblige a simplified declaration.
    EXPECT_FALSE(d.Declaracao_().VerificarObrigatoriedadeEntrega());
}

// Each threshold exactly (no obligation) and one cent past it.
struct CasoObrigatoriedade {
    // Printed with a failed check, because one test loops over the cases and the values alone
    // would not tell them apart.
    const char* nome;
    // A plain function pointer, so the lambdas in the table must not capture anything; the model
    // and the amount arrive as arguments.
    void (*preencher)(DeclaracaoMemoria&, double);
    double limite;
};

// Each case pushes a single criterion, so that the answer at its limit is not decided by another
// rule.
const CasoObrigatoriedade kCasosObrigatoriedade[] = {
    {"tributaveis", [](DeclaracaoMemoria& d, double v) { d.AdicionarRendPJ(false, v, 0); }, 13968.00},
    {"isentos", [](DeclaracaoMemoria& d, double v) { d.RendImpostoPago_().SetRendTribIsenNTribPFImpPago(v); },
     40000.00},
    {"exclusivos", [](DeclaracaoMemoria& d, double v) { d.RendImpostoPago_().SetRendTribExclPFImpPago(v); },
     40000.00},
    {"bens", [](DeclaracaoMemoria& d, double v) { d.AdicionarBem(0, v); }, 80000.00},
    // Expenses as large as the receipts, so that no rural result (taxable or exempt) arises.
    {"receita rural",
     [](DeclaracaoMemoria& d, double v) {
         d.MesRural(5).SetReceitaBrutaMensal(v);
         d.MesRural(5).SetDespesaCusteioInvestimento(v);
     },
     69840.00},
};

TEST(DeclaracaoSimplificada, ObrigatoriedadeNoLimiteEUmCentavoAlem)
{
    for (const CasoObrigatoriedade& caso : kCasosObrigatoriedade) {
        DeclaracaoMemoria noLimite(Modelo::Simplificada);
        caso.preencher(noLimite, caso.limite);
        EXPECT_FALSE(noLimite.Declaracao_().VerificarObrigatoriedadeEntrega()) << caso.nome;
        // A fresh model, since filling the first one again would add to it in a case such as
        // AdicionarBem. 13968.00 does not oblige and 13968.01 does, so the comparison is strictly
        // greater.
        DeclaracaoMemoria alem(Modelo::Simplificada);
        caso.preencher(alem, caso.limite + 0.01);
        EXPECT_TRUE(alem.Declaracao_().VerificarObrigatoriedadeEntrega()) << caso.nome;
    }
}

TEST(DeclaracaoSimplificada, ObrigatoriedadePorGanhoDeCapitalOuMoeda)
{
    DeclaracaoMemoria semImposto(Modelo::Simplificada);
    // An asset without tax due is not enough: the obligation hangs on the tax, not on there being
    // an entry.
    semImposto.cadastroGanhosCapital->IncluirBemMovel(semImposto.id,
                                                      std::make_unique<BemMovelGanhoCapital>());
    EXPECT_FALSE(semImposto.Declaracao_().VerificarObrigatoriedadeEntrega());

    DeclaracaoMemoria ganho(Modelo::Simplificada);
    // The untaxed asset sits in a different list from the taxed one, so the search has to go on
    // past it.
    ganho.cadastroGanhosCapital->IncluirBemMovel(ganho.id, std::make_unique<BemMovelGanhoCapital>());
    auto participacao = std::make_unique<BemParticipacaoSocietariaGanhoCapital>();
    participacao->SetImpostoDevido(0.01); // the last asset of the last list counts too
    ganho.cadastroGanhosCapital->IncluirBemParticipacao(ganho.id, std::move(participacao));
    EXPECT_TRUE(ganho.Declaracao_().TemGanhoCapital());
    EXPECT_TRUE(ganho.Declaracao_().VerificarObrigatoriedadeEntrega());

    DeclaracaoMemoria moeda(Modelo::Simplificada);
    Especie especie;
    especie.SetImposto(10.00);
    moeda.cadastroVariacaoCambial->IncluirEspecie(moeda.id, especie);
    EXPECT_TRUE(moeda.Declaracao_().TemGanhoMoedaEstrangeira());

    DeclaracaoMemoria mista(Modelo::Simplificada);
    VariacaoCambialMista item;
    item.SetApuracaoReal(std::make_unique<ApuracaoVCReal>());
    item.SetApuracaoEstrangeira(std::make_unique<ApuracaoVCEstrangeira>());
    // Both sides exist but only this one is given tax, so looking at the ApuracaoReal side alone
    // would miss the gain.
    item.GetApuracaoEstrangeira()->SetTotalImpostoDevido(5.00);
    mista.cadastroVariacaoCambial->IncluirMista(mista.id, item);
    EXPECT_TRUE(mista.Declaracao_().TemGanhoMoedaEstrangeira());
}

} // namespace
