/*
 * Checks the monthly tax arithmetic of CadastroRendaVariavel, where losses and withheld tax flow
 * from one month into the next and then into yearly totals. Most tests type amounts straight into
 * the months of an in-memory repository and ask the cadastro, built over that same repository, for
 * the derived figures. Since both sides share one collection, an edit shows in the next query
 * without a save. Other tests exercise the collection and the market sums on their own, without
 * the fixture. The last ones compare the pendency lists, including their order and wording.
 */
#include "model/renda_variavel.h"

#include <gtest/gtest.h>

#include "model/id_declaracao.h"

namespace
{

// The statement of one declaration as the repository keeps it: twelve months, 1 to 12.
class RepositorioRendaVariavelMemoria : public IRepositorioRendaVariavel
{
  public:
    RepositorioRendaVariavelMemoria()
    {
        // Inserted in calendar order because the collection walks its months in list order, not
        // sorted by number.
        for (int mes = 1; mes <= 12; ++mes)
            colecao_.GetLista().push_back(std::make_unique<RendaVariavel>(mes));
    }
    // Ignores the id and hands out a pointer to the one collection owned here, so changes made
    // through Mes reach the cadastro at once. The pointer is valid as long as the repository
    // lives.
    ColecaoRendaVariavel* Recuperar(const IdDeclaracao&) override { return &colecao_; }
    void Salvar(const IdDeclaracao&) override { ++salvamentos; }

    // The month must be 1 to 12: ObterPorMes gives null for a month the list lacks, and the result
    // is dereferenced directly.
    RendaVariavel& Mes(int mes) { return *colecao_.ObterPorMes(mes); }

    int salvamentos = 0;

  private:
    ColecaoRendaVariavel colecao_;
};

// GoogleTest builds a new fixture for each test, so each one starts from twelve empty months and
// no amount leaks between tests.
class RendaVariavelTest : public ::testing::Test
{
  protected:
    RendaVariavel& Mes(int mes) { return repositorio->Mes(mes); }
    GanhosLiquidosPerdas& Comuns(int mes) { return Mes(mes).GetGCComuns(); }
    GanhosLiquidosPerdas& DayTrade(int mes) { return Mes(mes).GetGCDayTrade(); }

    // Must stay declared before cadastro: members are initialised in declaration order, and
    // cadastro receives this pointer. The fixture keeps its own handle to type amounts behind the
    // cadastro.
    std::shared_ptr<RepositorioRendaVariavelMemoria> repositorio =
        std::make_shared<RepositorioRendaVariavelMemoria>();
    CadastroRendaVariavel cadastro{repositorio};
    IdDeclaracao id{QStringLiteral("12345678909")};
};

TEST_F(RendaVariavelTest, EmptyStatementGivesZeroEverywhere)
{
    for (int mes = 1; mes <= 12; ++mes) {
        const auto c = cadastro.CalcularMes(id, mes);
        // One sum covers eight derived amounts of the month. The month number goes into the
        // failure message because this loop has no SCOPED_TRACE.
        EXPECT_EQ(c.comuns.baseCalculo + c.dayTrade.baseCalculo + c.impostoDevidoMes + c.impostoAPagar +
                      c.irFonteACompensar + c.irFonteProximoMes + c.comuns.prejuizoProximoMes +
                      c.dayTrade.prejuizoProximoMes,
                  0.0)
            << mes;
    }
    EXPECT_EQ(cadastro.ObterTotalBaseCalculo(id), 0.0);
    EXPECT_EQ(cadastro.ObterTotalImpostoAPagar(id), 0.0);
    EXPECT_EQ(cadastro.ObterGanhoLiquidoTributacaoExclusiva(id), 0.0);
    EXPECT_FALSE(cadastro.Recuperar(id)->EstaPreenchida());
}

// Common operations over several months: a loss typed for January, offset in February, a new
// loss in March offset in April, a loss in November carried to the next year.
TEST_F(RendaVariavelTest, CommonOperationsCarryLossesMonthByMonth)
{
    // A carried loss is typed as a positive size, while a loss in a market, as in March below, is
    // typed as a negative result.
    Mes(1).SetResultNegAteMesAnteriorOpComuns(1000.00);
    Comuns(1).SetMercVistaAcoes(400.00);
    Comuns(2).SetMercOpcoesAcoes(1000.00);
    // Two markets in the same month are netted first: -250 + 50 = -200 is the month's result, and
    // only that net loss moves on to April.
    Comuns(3).SetMercVistaAcoes(-250.00);
    Comuns(3).SetMercFuturoIndices(50.00);
    Comuns(4).SetMercTermoOutros(1200.50);
    Comuns(11).SetMercVistaOuro(-300.00);
    Mes(5).SetResultNegAteMesAnteriorOpComuns(999.00); // only January's carried loss counts
    // Payments do not lower the monthly tax to pay: April still shows 150.07 with 100 paid. They
    // count in the yearly net gain instead.
    Mes(2).SetImpostoPago(60.00);
    Mes(4).SetImpostoPago(100.00);

    // One row per month: result before any loss, loss brought in, taxable base, loss passed on and
    // tax. The loss passed on is the next month's loss brought in, as with the 600 from January to
    // February.
    struct Esperado {
        int mes;
        double resultado, prejuizo, base, prejuizoProximo, imposto;
    };
    const Esperado esperados[] = {
        // January: 400 - 1000 < 0 -> base 0; loss left 1000 - 400 = 600.
        {1, 400.00, 1000.00, 0.00, 600.00, 0.00},
        // February: 1000 - 600 = 400 -> tax 400 x 0.15 = 60; 600 - 1000 < 0 -> nothing left.
        {2, 1000.00, 600.00, 400.00, 0.00, 60.00},
        // March: -250 + 50 = -200 -> base 0; loss left 0 - (-200) = 200.
        {3, -200.00, 0.00, 0.00, 200.00, 0.00},
        // April: 1200.50 - 200 = 1000.50 -> tax 150.075, cut to 150.07.
        {4, 1200.50, 200.00, 1000.50, 0.00, 150.07},
        {5, 0.00, 0.00, 0.00, 0.00, 0.00},
        // November: loss of 300 carried through December into the next year.
        {11, -300.00, 0.00, 0.00, 300.00, 0.00},
        {12, 0.00, 300.00, 0.00, 300.00, 0.00},
    };
    for (const Esperado& e : esperados) {
        SCOPED_TRACE(e.mes);
        EXPECT_DOUBLE_EQ(cadastro.ObterResultadoComuns(id, e.mes), e.resultado);
        EXPECT_DOUBLE_EQ(cadastro.ObterPrejuizoACompensarComuns(id, e.mes), e.prejuizo);
        EXPECT_DOUBLE_EQ(cadastro.ObterBaseCalculoComuns(id, e.mes), e.base);
        EXPECT_DOUBLE_EQ(cadastro.ObterPrejuizoACompensarComunsProximoMes(id, e.mes), e.prejuizoProximo);
        EXPECT_DOUBLE_EQ(cadastro.ObterImpostoDevidoComuns(id, e.mes), e.imposto);
        // There is no day trade in this test, so the tax of the month equals the tax on common
        // operations.
        EXPECT_DOUBLE_EQ(cadastro.ObterImpostoDevidoMes(id, e.mes), e.imposto);
        // No withholding at all: the whole tax is to pay.
        EXPECT_DOUBLE_EQ(cadastro.ObterImpostoAPagar(id, e.mes), e.imposto);
    }
    // Bases 400 + 1000.50; taxes 60 + 150.07; results 400 + 1000 - 200 + 1200.50 - 300.
    EXPECT_DOUBLE_EQ(cadastro.ObterTotalBaseCalculo(id), 1400.50);
    EXPECT_DOUBLE_EQ(cadastro.ObterTotalBaseCalculoAnual(id), 1400.50);
    // Results are totalled before losses are offset, so the 1000 typed as January's earlier loss
    // does not reduce this figure.
    EXPECT_DOUBLE_EQ(cadastro.ObterTotalResultados(id), 2100.50);
    EXPECT_DOUBLE_EQ(cadastro.ObterTotalImpostoDevido(id), 210.07);
    EXPECT_DOUBLE_EQ(cadastro.ObterTotalImpostoDevidoMeses(id), 210.07);
    EXPECT_DOUBLE_EQ(cadastro.ObterTotalImpostoAPagar(id), 210.07);
    EXPECT_DOUBLE_EQ(cadastro.ObterTotalImpostoPago(id), 160.00);
    // December has no result of its own, so November's 300 passes through it whole and both
    // figures agree.
    EXPECT_DOUBLE_EQ(cadastro.ObterPrejuizoACompensarDezembro(id), 300.00);
    EXPECT_DOUBLE_EQ(cadastro.ObterPrejuizoACompensarExercicioSeguinte(id), 300.00);
    // 1400.50 - 160 paid.
    EXPECT_DOUBLE_EQ(cadastro.ObterGanhoLiquidoTributacaoExclusiva(id), 1240.50);
    EXPECT_TRUE(cadastro.Recuperar(id)->EstaPreenchida());
}

// Day trade with withholding carried from month to month, a common base in the same month,
// the Law 11.033 withholding and a day-trade loss carried to the next year.
TEST_F(RendaVariavelTest, DayTradeCarriesWithholdingAndLosses)
{
    DayTrade(1).SetMercFuturoDolarEUA(150.00);
    Mes(1).SetIRFonteDayTradeMes(50.00);
    DayTrade(2).SetMercFuturoIndices(500.00);
    DayTrade(3).SetMercOpcoesOutros(-300.00);
    // A common gain beside a day-trade loss in the same month shows that the two kinds are not
    // netted: the 1000 is taxed in full and the 300 waits for a later day-trade gain.
    Comuns(3).SetMercVistaAcoes(1000.00);
    Mes(3).SetIRFonteDayTradeMes(5.00);
    Mes(3).SetImpostoRendaFonteLei(10.00);
    DayTrade(4).SetMercVistaAcoes(200.00);

    // The withheld tax passed on by one month is the amount brought in by the next: January's 20
    // reappears in February.
    struct Esperado {
        int mes;
        double baseDT, impostoDT, impostoMes, irCarregado, irProximo, aPagar, prejuizoDT;
    };
    const Esperado esperados[] = {
        // January: 150 x 0.20 = 30; carried 0 + 50 - 30 = 20; to pay 30 - 50 < 0 -> 0.
        {1, 150.00, 30.00, 30.00, 0.00, 20.00, 0.00, 0.00},
        // February: 500 x 0.20 = 100; carried 20 + 0 - 100 < 0 -> 0; to pay 100 - 20 = 80.
        {2, 500.00, 100.00, 100.00, 20.00, 0.00, 80.00, 0.00},
        // March: day-trade loss 300 carried; common 1000 x 0.15 = 150;
        // to pay 150 - (5 + 0 + 10) = 135; carried 0 + 5 - 150 < 0 -> 0.
        {3, 0.00, 0.00, 150.00, 0.00, 0.00, 135.00, 300.00},
        // April: 200 - 300 < 0 -> base 0; loss left 300 - 200 = 100.
        {4, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00, 100.00},
        {12, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00, 100.00},
    };
    for (const Esperado& e : esperados) {
        SCOPED_TRACE(e.mes);
        EXPECT_DOUBLE_EQ(cadastro.ObterBaseCalculoDayTrade(id, e.mes), e.baseDT);
        EXPECT_DOUBLE_EQ(cadastro.ObterImpostoDevidoDayTrade(id, e.mes), e.impostoDT);
        EXPECT_DOUBLE_EQ(cadastro.ObterImpostoDevidoMes(id, e.mes), e.impostoMes);
        EXPECT_DOUBLE_EQ(cadastro.ObterIRFonteDayTradeACompensar(id, e.mes), e.irCarregado);
        EXPECT_DOUBLE_EQ(cadastro.ObterIRFonteDayTradeACompensarProximoMes(id, e.mes), e.irProximo);
        // To pay is the month's tax less its own withholding, the carried withholding and the law
        // withholding, floored at 0. February gives 100 - (0 + 20 + 0) = 80.
        EXPECT_DOUBLE_EQ(cadastro.ObterImpostoAPagar(id, e.mes), e.aPagar);
        EXPECT_DOUBLE_EQ(cadastro.ObterPrejuizoACompensarDayTradeProximoMes(id, e.mes), e.prejuizoDT);
    }
    EXPECT_DOUBLE_EQ(cadastro.ObterPrejuizoACompensarDayTrade(id, 4), 300.00);
    // Bases 150 + 500 + 1000; taxes 30 + 100 + 150; to pay 80 + 135.
    EXPECT_DOUBLE_EQ(cadastro.ObterTotalBaseCalculo(id), 1650.00);
    EXPECT_DOUBLE_EQ(cadastro.ObterTotalImpostoDevido(id), 280.00);
    // The floor applies month by month: January adds 0, not 30 - 50 = -20, so its surplus helps
    // February only through the carried 20.
    EXPECT_DOUBLE_EQ(cadastro.ObterTotalImpostoAPagar(id), 215.00);
    // Sums the amounts typed, 50 + 5, regardless of how much of them was used against tax.
    EXPECT_DOUBLE_EQ(cadastro.ObterTotalIRFonteDayTrade(id), 55.00);
    EXPECT_DOUBLE_EQ(cadastro.ObterTotalImpostoRendaFonteLei(id), 10.00);
    EXPECT_DOUBLE_EQ(cadastro.ObterImpostoRendaFonteLeiMes(id, 3), 10.00);
    // The loss for the next year also takes in day trade: here the 100 left after April, where the
    // previous test had 300 from common operations.
    EXPECT_DOUBLE_EQ(cadastro.ObterPrejuizoACompensarExercicioSeguinte(id), 100.00);
    EXPECT_DOUBLE_EQ(cadastro.ObterIRFonteDayTradeACompensarDezembro(id), 0.00);
    // 1650 - 55 day-trade withholding - 10 Law 11.033 withholding.
    EXPECT_DOUBLE_EQ(cadastro.ObterGanhoLiquidoTributacaoExclusiva(id), 1585.00);
}

TEST_F(RendaVariavelTest, WithholdingFromBeforeJanuaryIsCarriedToTheNextYear)
{
    Mes(1).SetIRFonteDayTradeAnteriorJaneiro(40.00);
    // Only January's value counts.
    Mes(6).SetIRFonteDayTradeAnteriorJaneiro(1000.00);
    EXPECT_DOUBLE_EQ(cadastro.ObterIRFonteDayTradeACompensar(id, 1), 40.00);
    // No month has tax due, so nothing consumes the 40 and it reaches December unchanged.
    EXPECT_DOUBLE_EQ(cadastro.ObterIRFonteDayTradeACompensarEmDezembro(id), 40.00);
    EXPECT_DOUBLE_EQ(cadastro.ObterIRFonteDayTradeACompensarDezembro(id), 40.00);
    // Withholding from before January does not by itself make the statement count as filled.
    EXPECT_FALSE(cadastro.Recuperar(id)->EstaPreenchida());
}

TEST_F(RendaVariavelTest, NegativeJanuaryLossIsOffsetByItsSizeButNotCarried)
{
    Mes(1).SetResultNegAteMesAnteriorOpComuns(-1000.00);
    Comuns(1).SetMercVistaAcoes(400.00);
    Comuns(2).SetMercVistaAcoes(1000.00);
    // The offset uses the size of the loss: 400 - 1000 < 0 gives base 0. Subtracting the signed
    // value would give 400 + 1000 = 1400.
    EXPECT_EQ(cadastro.ObterBaseCalculoComuns(id, 1), 0.0);
    // -1000 - 400 is negative: nothing is carried into February.
    EXPECT_EQ(cadastro.ObterPrejuizoACompensarComunsProximoMes(id, 1), 0.0);
    EXPECT_DOUBLE_EQ(cadastro.ObterBaseCalculoComuns(id, 2), 1000.00);
}

TEST_F(RendaVariavelTest, TaxesAreCutToCentsNeverRounded)
{
    Comuns(1).SetMercVistaAcoes(333.33); // 333.33 x 0.15 = 49.9995
    DayTrade(2).SetMercVistaAcoes(0.49); // 0.49 x 0.20 = 0.098
    // Rounding to the nearest cent would give 50.00 here and 0.10 below, so both amounts tell
    // cutting from rounding.
    EXPECT_DOUBLE_EQ(cadastro.ObterImpostoDevidoComuns(id, 1), 49.99);
    EXPECT_DOUBLE_EQ(cadastro.ObterImpostoDevidoDayTrade(id, 2), 0.09);
}

TEST_F(RendaVariavelTest, LawWithholdingLowersTheTaxButIsNotCarried)
{
    Comuns(5).SetMercVistaAcoes(200.00); // tax 30
    Mes(5).SetImpostoRendaFonteLei(10.00);
    EXPECT_DOUBLE_EQ(cadastro.ObterImpostoAPagar(id, 5), 20.00);
    EXPECT_EQ(cadastro.ObterIRFonteDayTradeACompensarProximoMes(id, 5), 0.0);
    // More withheld than due: 30 - 50 < 0 -> nothing to pay, and the excess is not carried.
    Mes(5).SetImpostoRendaFonteLei(50.00);
    EXPECT_EQ(cadastro.ObterImpostoAPagar(id, 5), 0.0);
    // If the law withholding entered the carry, 0 + 50 - 30 = 20 would move on to June.
    EXPECT_EQ(cadastro.ObterIRFonteDayTradeACompensarProximoMes(id, 5), 0.0);
    EXPECT_EQ(cadastro.ObterIRFonteDayTradeACompensar(id, 6), 0.0);
}

TEST_F(RendaVariavelTest, MonthsOutsideTheYearGiveZero)
{
    // January gets nonzero amounts so that a month out of range wrongly read as January would show
    // up as something other than 0.
    Mes(1).SetResultNegAteMesAnteriorOpComuns(500.00);
    Mes(1).SetIRFonteDayTradeAnteriorJaneiro(20.00);
    Comuns(1).SetMercVistaAcoes(100.00);
    for (int mes : {0, 13, -1}) {
        SCOPED_TRACE(mes);
        // The lookup gives null for such months, and the calculations below must answer 0 instead
        // of reading through it.
        EXPECT_EQ(cadastro.ObterMes(id, mes), nullptr);
        EXPECT_FALSE(CadastroRendaVariavel::MesValido(mes));
        EXPECT_EQ(cadastro.ObterPrejuizoACompensarComuns(id, mes), 0.0);
        EXPECT_EQ(cadastro.ObterIRFonteDayTradeACompensar(id, mes), 0.0);
        EXPECT_EQ(cadastro.ObterPrejuizoACompensarComunsProximoMes(id, mes), 0.0);
        EXPECT_EQ(cadastro.ObterImpostoAPagar(id, mes), 0.0);
        EXPECT_EQ(cadastro.ObterResultadoComuns(id, mes), 0.0);
    }
}

TEST_F(RendaVariavelTest, NetGainTreatsNegativeTotalsOfPaymentsAndLawWithholdingDifferently)
{
    Comuns(1).SetMercVistaAcoes(1000.00);
    Mes(1).SetImpostoPago(-50.00);
    Mes(2).SetIRFonteDayTradeMes(-5.00);
    // The negative totals of payments (-50) and day-trade withholding (-5) count as 0; subtracting
    // them would raise the gain to 1055.
    EXPECT_DOUBLE_EQ(cadastro.ObterGanhoLiquidoTributacaoExclusiva(id), 1000.00);
    Mes(3).SetImpostoRendaFonteLei(-20.00);
    // The law withholding total keeps its sign: 1000 - (-20) = 1020.
    EXPECT_DOUBLE_EQ(cadastro.ObterGanhoLiquidoTributacaoExclusiva(id), 1020.00);
    Mes(4).SetImpostoPago(2000.00);
    // Payments now total 2000 - 50 = 1950, and 1000 - 1950 + 20 = -930 is floored at 0.
    EXPECT_EQ(cadastro.ObterGanhoLiquidoTributacaoExclusiva(id), 0.0);
}

TEST(GanhosLiquidosPerdasTest, SumsOptionsOutsideTheExchangeAfterTheOtherOptions)
{
    GanhosLiquidosPerdas g;
    // Summed 5, 7, 6: 1e16 - 1e16 + 1 = 1. In field order the 1 would be lost in 1e16 first.
    g.SetMercOpcoesOuro(1e16);
    g.SetMercOpcoesOutros(-1e16);
    g.SetMercOpcoesForaBolsa(1);
    // Doubles near 1e16 are 2 apart, so 1e16 + 1 falls back to 1e16 and field order would end in
    // 0. The comparison is exact for that reason.
    EXPECT_EQ(g.GetResultadoLiquidoMes(), 1.0);
}

TEST_F(RendaVariavelTest, FilledMonthIgnoresLawWithholdingAndLaterCarriedLosses)
{
    // Refers to the live collection, so the later checks see each amount typed after this point.
    const ColecaoRendaVariavel& colecao = *cadastro.Recuperar(id);
    Mes(3).SetImpostoRendaFonteLei(10.00);
    Mes(4).SetResultNegAteMesAnteriorOpComuns(10.00);
    EXPECT_FALSE(colecao.EstaPreenchida());
    // The same kind of amount that is ignored in April counts in January, where a carried loss is
    // actually used.
    Mes(1).SetResultNegAteMesAnteriorOpDayTrade(10.00);
    EXPECT_TRUE(Mes(1).EstaPreenchida());
    EXPECT_FALSE(Mes(4).EstaPreenchida());
    // A loss fills the month as well; the value need not be positive.
    DayTrade(9).SetMercTermoOutros(-1.00);
    EXPECT_TRUE(Mes(9).EstaPreenchida());
}

TEST(ColecaoRendaVariavelTest, WalksTheMonthsInListOrder)
{
    ColecaoRendaVariavel colecao;
    EXPECT_FALSE(colecao.EstaPreenchida());
    for (int mes = 1; mes <= 3; ++mes)
        colecao.GetLista().push_back(std::make_unique<RendaVariavel>(mes));
    // Has the same month number as an entry but is not in the list. A search by number would find
    // month 3 after it, so TemProximo must look for the object itself.
    RendaVariavel estranho(2);
    EXPECT_EQ(colecao.Quantidade(), 3);
    EXPECT_EQ(colecao.Primeiro()->GetMes(), 1);
    EXPECT_EQ(colecao.Proximo(colecao.Primeiro())->GetMes(), 2);
    EXPECT_EQ(colecao.Proximo(colecao.ObterPorMes(3)), nullptr);
    EXPECT_FALSE(colecao.TemProximo(colecao.ObterPorMes(3)));
    EXPECT_FALSE(colecao.TemProximo(&estranho));
    EXPECT_EQ(colecao.ObterPorMes(4), nullptr);
}

TEST_F(RendaVariavelTest, PendenciesNameMonthFieldAndFichaInOrder)
{
    // The third decimal raises the fraction pendency; whole amounts such as the -500 below pass.
    Mes(2).SetImpostoPago(1.001);
    Mes(2).SetResultNegAteMesAnteriorOpComuns(2.001); // checked in every month
    Comuns(2).SetMercVistaAcoes(-500.00);             // a loss is no pendency
    DayTrade(2).SetMercFuturoDolarEUA(10.001);
    Mes(7).SetIRFonteDayTradeMes(1e11);
    Mes(8).SetImpostoRendaFonteLei(0.001);           // never checked
    Mes(8).SetIRFonteDayTradeAnteriorJaneiro(0.001); // never checked

    ListaPendencias lista;
    cadastro.VerificarPendencias(id, lista);

    const QString fracao = QStringLiteral("Parte fracionária com mais de dois dígitos");
    const QString ficha = QStringLiteral("Demonstrativo de Renda Variável");
    // Ordered by month, then within February: tax paid, carried common loss, day-trade market. The
    // carried loss names another ficha than the rest.
    const ListaPendencias esperadas = {
        Pendencia(true, 2, fracao, QStringLiteral("Imposto Pago"), ficha),
        Pendencia(true, 2, fracao, QStringLiteral("Operações Comuns - Resultado Negativo até Mês Anterior"),
                  QStringLiteral("Operações Comuns")),
        Pendencia(true, 2, fracao, QStringLiteral("Operações Day-Trade - Mercado Futuro - Dólar dos EUA"),
                  ficha),
        Pendencia(true, 7, QStringLiteral("Valor informado excede o tamanho do campo"),
                  QStringLiteral("IR Fonte de Day-Trade no Mês"), ficha),
    };
    EXPECT_EQ(lista, esperadas);
}

TEST(GanhosLiquidosPerdasTest, EveryMarketHasItsCaptionUnderItsKindOfOperation)
{
    // Listed in the order of the Mercado values, since entry i is compared with the pendency
    // raised by market i.
    const char16_t* legendas[] = {
        u"Mercado à Vista - Ações",
        u"Mercado à Vista - Ouro",
        u"Mercado à vista - Ouro At. Fin. Fora Bolsa",
        u"Mercado de Opções - Ações",
        u"Mercado de Opções - Ouro",
        u"Mercado de Opções - Fora de bolsa",
        u"Mercado de Opções - Outros",
        u"Mercado Futuro - Dólar dos EUA",
        u"Mercado Futuro - Índices",
        u"Mercado Futuro - Juros",
        u"Mercado Futuro - Outros",
        u"Mercado a Termo - Ações/Ouro",
        u"Mercado a Termo - Outros",
    };
    GanhosLiquidosPerdas g;
    // 0.005 has three decimals, so each market raises exactly one pendency.
    for (int i = 0; i < GanhosLiquidosPerdas::QuantidadeMercados; ++i)
        g.SetValor(static_cast<GanhosLiquidosPerdas::Mercado>(i), 0.005);
    ListaPendencias lista;
    g.VerificarPendencias(lista, 4, QStringLiteral("Operações Comuns"));
    // ASSERT stops the test on a size mismatch, before the loop could index past the end of
    // legendas.
    ASSERT_EQ(lista.size(), std::size(legendas));
    for (std::size_t i = 0; i < lista.size(); ++i) {
        // The caption is the kind of operation passed in, a dash and the market's own name; the
        // month passed in, 4, comes back as the item.
        EXPECT_EQ(lista[i].GetCampo(),
                  QStringLiteral("Operações Comuns - ") + QString::fromUtf16(legendas[i]));
        EXPECT_EQ(lista[i].GetItem(), 4);
    }
}

} // namespace
