// The complete model: itemised deductions with their caps, incentives, the credit for tax paid
// abroad, the filing obligation, its own pendencies and the complete summary.

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "model/declaracao_completa.h"
#include "model/resumo.h"
#include "tests/support/declaracao_fixture.h"
#include "tests/support/tabelas_fixture.h"

namespace
{

// Deductions of every kind:
//   taxable: companies 60000 + individuals 5000 = 65000.00
//   official pension 3000; dependants 2 x 1404 = 2808
//   education: holder 2500 -> 2198; dependant 1: 2000 + 1000 -> 2198; dependant 2: 1500;
//              alimony recipient 1: 2500 -> 2198; total 8094
//   medical 4000 - 500 reimbursed = 3500; alimony 6000; cash book 1000
//   private pension 8000 + FAPI 1000 = 9000, capped at 12% of 65000 = 7800
//   deductions 32202.00, base 32798.00, table 32798 x 0.275 - 5584.20 = 3435.25
//   incentives 500 + 300 = 800, capped at 6% of 3435.25 = 206.115 -> 206.11; due 3229.14
//   paid: carnê-leão 200 + withheld 9000 + complementary 100 = 9300; balance -6070.86
class CompletaDeducoesTest : public ::testing::Test
{
  protected:
    CompletaDeducoesTest()
    {
        // The first argument selects the holder (false) or the dependants (true). The amounts are
        // income, tax withheld, official pension and 13th salary, in that order.
        d.AdicionarRendPJ(false, 60000.00, 9000.00, 3000.00, 5000.00);
        d.MesPF(false, 3).SetRendPF(5000.00);
        d.MesPF(false, 3).SetCarneLeao(200.00);
        d.MesPF(false, 3).SetLivroCaixa(1000.00);
        d.AdicionarDependente("FILHO UM");
        d.AdicionarDependente("FILHO DOIS");
        // The third argument is the number of the person the payment is for; left out, as here,
        // the expense is the holder's own. Codes 03 and 04 for dependant 1 add up to 3000 before
        // the cap of 2198 applies, so the cap is per person and not per payment.
        d.AdicionarPagamento("01", 2500.00);
        d.AdicionarPagamento("03", 2000.00, 1);
        d.AdicionarPagamento("03", 1500.00, 2);
        d.AdicionarPagamento("04", 1000.00, 1);
        d.AdicionarPagamento("05", 2500.00, 1);
        // The fourth argument is the part reimbursed, which is taken off before the expense is
        // deducted.
        d.AdicionarPagamento("10", 4000.00, 0, 500.00);
        d.AdicionarPagamento("12", 6000.00);
        d.AdicionarPagamento("13", 8000.00);
        d.AdicionarPagamento("14", 1000.00);
        d.AdicionarPagamento("15", 500.00);
        d.AdicionarPagamento("16", 300.00);
        c.SetImpostoComplementar(100.00);
        d.Isentos().SetIsentoLucros(30000.00);
        d.Exclusivos().SetRendAplicacoesFinanceiras(1000.00);
    }

    // Must stay declared before c: members are initialised in declaration order, and c refers to
    // the declaration that d gives access to.
    DeclaracaoMemoria d{Modelo::Completa};
    DeclaracaoCompleta& c = *d.Completa();
};

TEST_F(CompletaDeducoesTest, CadaDeducaoComSeuLimite)
{
    EXPECT_DOUBLE_EQ(c.CalcularRendimentosTributaveis(), 65000.00);
    EXPECT_DOUBLE_EQ(c.CalcularPrevidenciaOficial(), 3000.00);
    EXPECT_DOUBLE_EQ(c.CalcularDeducaoDependentes(), 2808.00);
    EXPECT_DOUBLE_EQ(c.CalcularDespesasInstrucao(), 8094.00);
    EXPECT_DOUBLE_EQ(c.CalcularDespesasMedicas(), 3500.00);
    EXPECT_DOUBLE_EQ(c.CalcularPensaoAlimenticia(), 6000.00);
    // Asks for the holder's cash book only; the single entry of 1000 was made on the holder's
    // side.
    EXPECT_DOUBLE_EQ(c.ObterLivroCaixa(false), 1000.00);
    EXPECT_DOUBLE_EQ(c.CalcularPrevidenciaPrivadaFAPI(), 7800.00);
    EXPECT_DOUBLE_EQ(c.CalcularDeducoes(), 32202.00);
    // Counts people and not payments: dependant 1 has two education payments and still counts
    // once.
    EXPECT_EQ(c.ContarDependentesDespesaInstrucao(), 2);
    EXPECT_EQ(c.ContarAlimentandosDespesaInstrucao(), 1);
}

TEST_F(CompletaDeducoesTest, ImpostoComIncentivoLimitadoESaldoARestituir)
{
    EXPECT_DOUBLE_EQ(c.CalcularBaseCalculo(), 32798.00);
    EXPECT_DOUBLE_EQ(c.CalcularImposto(c.CalcularBaseCalculo()), 3435.25);
    EXPECT_DOUBLE_EQ(c.CalcularIncentivos(), 800.00);
    // Cut to the cent: rounding 206.115 to the nearest cent would give 206.12 and a tax due one
    // cent lower.
    EXPECT_DOUBLE_EQ(c.CalcularDeducaoIncentivo(), 206.11);
    EXPECT_DOUBLE_EQ(c.CalcularImpostoDevido(), 3229.14);
    EXPECT_DOUBLE_EQ(c.CalcularImpostoPago(), 9300.00);
    // A negative balance means a refund: 3229.14 - 9300.00. With nothing to pay, there are no
    // quotas and the quota value is zero.
    EXPECT_DOUBLE_EQ(c.CalcularSaldoImposto(), -6070.86);
    EXPECT_EQ(c.CalcularNumeroMaximoQuotas(), 0);
    EXPECT_EQ(c.CalcularValorQuota(), 0.0);
    // 65000 + exempt 30000 + exclusive (1000 + 13th salary 5000) - 32202
    EXPECT_DOUBLE_EQ(c.ObterSaldoRendimentosDeducoes(), 68798.00);
}

TEST_F(CompletaDeducoesTest, PreencheResumoCompleto)
{
    CalculosResumoCompleta resumo(&d.id);
    // Stops here if the summary was not filled in, since the figures below would then say nothing.
    ASSERT_TRUE(PreencherResumoCompleta(c, resumo));
    EXPECT_DOUBLE_EQ(resumo.GetRendPJTitular(), 60000.00);
    EXPECT_DOUBLE_EQ(resumo.GetRendPFTitular(), 5000.00);
    EXPECT_DOUBLE_EQ(resumo.GetRendimentosTributaveis(), 65000.00);
    EXPECT_DOUBLE_EQ(resumo.GetDespesasInstrucao(), 8094.00);
    EXPECT_DOUBLE_EQ(resumo.GetTotalDeducoes(), 32202.00);
    EXPECT_DOUBLE_EQ(resumo.GetBaseCalculo(), 32798.00);
    EXPECT_DOUBLE_EQ(resumo.GetImposto(), 3435.25);
    EXPECT_DOUBLE_EQ(resumo.GetDeducaoIncentivo(), 206.11);
    EXPECT_DOUBLE_EQ(resumo.GetImpostoDevido(), 3229.14);
    EXPECT_DOUBLE_EQ(resumo.GetCarneLeao(), 200.00);
    EXPECT_DOUBLE_EQ(resumo.GetLivroCaixa(), 1000.00);
    EXPECT_DOUBLE_EQ(resumo.GetImpostoComplementar(), 100.00);
    EXPECT_DOUBLE_EQ(resumo.GetTotalImpostoPago(), 9300.00);
    // The summary splits the signed balance into two fields: a refund is shown as a positive
    // amount and the amount to pay stays zero.
    EXPECT_DOUBLE_EQ(resumo.GetImpostoARestituir(), 6070.86);
    EXPECT_EQ(resumo.GetImpostoAPagar(), 0.0);
    EXPECT_DOUBLE_EQ(resumo.GetRendimentosIsentos(), 30000.00);
    // The 13th salary of 5000 is counted here beside the 1000 of financial investments.
    EXPECT_DOUBLE_EQ(resumo.GetRendimentosTributacaoExclusiva(), 6000.00);

    // A complete declaration cannot fill the simple summary: the call reports false and leaves the
    // target at its initial values.
    CalculosResumoSimples outroModelo(&d.id);
    EXPECT_FALSE(PreencherResumoSimples(c, outroModelo));
    EXPECT_EQ(outroModelo.GetBaseCalculo(), 0.0);
}

TEST(DeclaracaoCompleta, PrevidenciaPrivadaEFAPIAteDozePorCento)
{
    DeclaracaoMemoria d(Modelo::Completa);
    d.AdicionarRendPJ(false, 10000.00, 0);
    d.AdicionarPagamento("13", 1000.00);
    // Kept as a reference so that the amount can be changed after the first calculation. Together
    // 1500 exceeds 12% of 10000 and is cut to 1200; with 100 here the sum of 1100 fits and passes
    // whole. The second result also shows that the deduction is worked out again on each call.
    Pagamento& fapi = d.AdicionarPagamento("14", 500.00);
    EXPECT_DOUBLE_EQ(d.Completa()->CalcularPrevidenciaPrivadaFAPI(), 1200.00);
    fapi.SetValorPago(100.00);
    EXPECT_DOUBLE_EQ(d.Completa()->CalcularPrevidenciaPrivadaFAPI(), 1100.00);
}

TEST(DeclaracaoCompleta, IncentivosAteSeisPorCentoDoImposto)
{
    // 38488 x 0.275 - 5584.20 = 5000.00; 6% = 300.00
    DeclaracaoMemoria d(Modelo::Completa);
    d.AdicionarRendPJ(false, 38488.00, 0);
    d.AdicionarPagamento("16", 500.00);
    // The 500 donated is cut to 300, and only that part lowers the tax: 5000 - 300 = 4700.
    EXPECT_DOUBLE_EQ(d.Completa()->CalcularDeducaoIncentivo(), 300.00);
    EXPECT_DOUBLE_EQ(d.Declaracao_().CalcularImpostoDevido(), 4700.00);
}

// Income abroad 10000 beside 40000 from companies, private pension 5000:
//   with it: base 50000 - 5000 = 45000, tax 12375 - 5584.20 = 6790.80
//   without it: 40000, pension capped at 12% = 4800, base 35200, tax 9680 - 5584.20 = 4095.80
//   limit 2695.00: 3000 paid abroad credits 2695.00, 1000 credits 1000.00
TEST(DeclaracaoCompleta, ImpostoPagoNoExteriorAteOImpostoDaRendaDeFora)
{
    DeclaracaoMemoria d(Modelo::Completa);
    DeclaracaoCompleta& c = *d.Completa();
    d.AdicionarRendPJ(false, 40000.00, 0);
    d.MesPF(false, 1).SetRendExterior(10000.00);
    d.AdicionarPagamento("13", 5000.00);
    c.SetImpostoPagoExterior(3000.00);
    EXPECT_DOUBLE_EQ(c.CalcularImpostoComRendimentosExterior(), 6790.80);
    EXPECT_DOUBLE_EQ(c.CalcularImpostoSemRendimentosExterior(), 4095.80);
    EXPECT_DOUBLE_EQ(c.CalcularLimiteImpostoPagoExterior(), 2695.00);
    EXPECT_DOUBLE_EQ(c.CalcularImpostoPagoExterior(), 2695.00);
    // 6790.80 less the 2695.00 credited. The 305.00 paid abroad above the limit is lost to the
    // balance.
    EXPECT_DOUBLE_EQ(c.CalcularSaldoImposto(), 4095.80);
    // Below the limit, the amount paid is credited in full.
    c.SetImpostoPagoExterior(1000.00);
    EXPECT_DOUBLE_EQ(c.CalcularImpostoPagoExterior(), 1000.00);
}

TEST(DeclaracaoCompleta, SemRendaDoExteriorNadaECreditado)
{
    DeclaracaoMemoria d(Modelo::Completa);
    d.AdicionarRendPJ(false, 40000.00, 0);
    // The limit is the tax that income from abroad adds. With none entered it is zero, and so is
    // the credit, whatever was paid.
    d.Completa()->SetImpostoPagoExterior(500.00);
    EXPECT_EQ(d.Completa()->CalcularLimiteImpostoPagoExterior(), 0.0);
    EXPECT_EQ(d.Completa()->CalcularImpostoPagoExterior(), 0.0);
}

TEST(DeclaracaoCompleta, TotaisDaLei11033)
{
    DeclaracaoMemoria d(Modelo::Completa);
    // The third decimal is dropped: 12.349 counts as 12.34.
    d.Completa()->SetImpostoRendaFontaLei(12.349);
    auto participacao = std::make_unique<BemParticipacaoSocietariaGanhoCapital>();
    participacao->SetImpostoRendaFonte(30.00);
    // Ownership passes to the register here, so the withholding has to be set beforehand.
    d.cadastroGanhosCapital->IncluirBemParticipacao(d.id, std::move(participacao));
    auto negativa = std::make_unique<BemParticipacaoSocietariaGanhoCapital>();
    negativa->SetImpostoRendaFonte(-5.00); // only positive withholdings count
    d.cadastroGanhosCapital->IncluirBemParticipacao(d.id, std::move(negativa));
    EXPECT_DOUBLE_EQ(d.Declaracao_().CalcularImpostoRetidoFonte(), 12.34);
    // 12.34 + 30.00 = 42.34; the -5.00 is left out rather than subtracted. The withholding on
    // capital gains enters this total only: the tax paid, checked next, remains 12.34.
    EXPECT_DOUBLE_EQ(d.Declaracao_().CalcularTotalIRFonteLei11033(), 42.34);
    EXPECT_DOUBLE_EQ(d.Declaracao_().CalcularImpostoPago(), 12.34);
}

TEST(DeclaracaoCompleta, ObrigatoriedadePelosTributaveisEPeloPrejuizoRural)
{
    // The limit itself does not oblige; one cent more does.
    DeclaracaoMemoria noLimite(Modelo::Completa);
    noLimite.AdicionarRendPJ(false, 13968.00, 0);
    EXPECT_FALSE(noLimite.Declaracao_().VerificarObrigatoriedadeEntrega());
    DeclaracaoMemoria alem(Modelo::Completa);
    alem.AdicionarRendPJ(false, 13968.01, 0);
    EXPECT_TRUE(alem.Declaracao_().VerificarObrigatoriedadeEntrega());

    // A rural result of 1000 - 3000 = -2000 obliges by itself, with no taxable income entered.
    DeclaracaoMemoria prejuizoBrasil(Modelo::Completa);
    prejuizoBrasil.MesRural(1).SetReceitaBrutaMensal(1000.00);
    prejuizoBrasil.MesRural(1).SetDespesaCusteioInvestimento(3000.00);
    EXPECT_TRUE(prejuizoBrasil.Declaracao_().VerificarObrigatoriedadeEntrega());

    DeclaracaoMemoria prejuizoExterior(Modelo::Completa);
    // A negative amount abroad obliges just as the loss in Brazil does.
    prejuizoExterior.receitasDespesasExteriorAR->Pais(249, 0, 0, -100.00);
    EXPECT_TRUE(prejuizoExterior.Declaracao_().VerificarObrigatoriedadeEntrega());

    // Exempt and exclusively taxed income are measured as one sum: 20000 + 20000 = 40000 is still
    // within the limit, and the extra cent on one side exceeds it.
    DeclaracaoMemoria isentos(Modelo::Completa);
    isentos.Isentos().SetIsentoPoupanca(20000.00);
    isentos.Exclusivos().SetOutros(20000.00);
    EXPECT_FALSE(isentos.Declaracao_().VerificarObrigatoriedadeEntrega());
    isentos.Exclusivos().SetOutros(20000.01);
    EXPECT_TRUE(isentos.Declaracao_().VerificarObrigatoriedadeEntrega());
}

TEST(DeclaracaoCompleta, ResultadoRuralNegativoApareceComoZeroNoResumo)
{
    DeclaracaoMemoria d(Modelo::Completa);
    d.AdicionarRendPJ(false, 20000.00, 0);
    // The rural loss of 2000 is shown as zero and does not reduce the 20000 of other income
    // either.
    d.MesRural(1).SetReceitaBrutaMensal(1000.00);
    d.MesRural(1).SetDespesaCusteioInvestimento(3000.00);
    CalculosResumoCompleta resumo(&d.id);
    ASSERT_TRUE(PreencherResumoCompleta(d.Declaracao_(), resumo));
    EXPECT_EQ(resumo.GetResultadoAR(), 0.0);
    EXPECT_DOUBLE_EQ(resumo.GetRendimentosTributaveis(), 20000.00);
}

TEST(DeclaracaoCompleta, LivroCaixaAteOsRendimentos)
{
    DeclaracaoMemoria d(Modelo::Completa);
    // The ceiling is the sum of holder and dependants, from individuals and from abroad: 600 + 400
    // = 1000. Months do not matter, since the expense falls in month 4 and the income in months 1
    // and 2. Exactly 1000 passes, and a further cent on the dependants' side throws.
    d.MesPF(false, 1).SetRendPF(600.00);
    d.MesPF(true, 2).SetRendExterior(400.00);
    d.MesPF(false, 4).SetLivroCaixa(1000.00);
    EXPECT_NO_THROW(d.Completa()->ValidarLivroCaixa());
    d.MesPF(true, 4).SetLivroCaixa(0.01);
    EXPECT_THROW(d.Completa()->ValidarLivroCaixa(), EErroVesk);
}

// Position of the first pendency of that campo, or -1.
long long Posicao(const ListaPendencias& lista, const QString& campo)
{
    const auto it =
        std::find_if(lista.begin(), lista.end(), [&](const Pendencia& p) { return p.GetCampo() == campo; });
    // A signed result leaves room for -1, which no real position can equal.
    return it == lista.end() ? -1 : it - lista.begin();
}

// Adds nothing of its own; it gives these tests the tables of the base fixture under a suite name
// of their own.
class PendenciasCompletaTest : public ComTabelas
{
};

TEST_F(PendenciasCompletaTest, FichasDoModeloDepoisDasComunsEmOrdem)
{
    DeclaracaoMemoria d(Modelo::Completa);
    DeclaracaoCompleta& c = *d.Completa();
    // One fault is planted for each sheet, so each leaves an entry whose position can be compared.
    // The cash book of 0.01 is a fault because no income was entered, and the payment because its
    // beneficiary number is just 123.
    d.Isentos().SetIsentoBolsa(-1.00);
    d.Exclusivos().SetOutros(-1.00);
    c.SetImpostoPagoExterior(-1.00);
    c.SetImpostoComplementar(-2.00);
    d.MesPF(false, 1).SetLivroCaixa(0.01);
    d.AdicionarPagamento("13", 10.00).SetNIBeneficiario("123");
    ListaPendencias lista;
    c.VerificarPendencias(lista);

    const long long conjunta = Posicao(lista, "Pergunta \"Esta declaração é em conjunto\"");
    const long long isento =
        Posicao(lista, "Bolsa de Estudo e Pesquisa, desde que Não Represente Vantagem ao Doador e "
                       "não Caracterize Contraprestação de Serviço");
    const long long exclusivo = Posicao(lista, "Outros (Especifique):");
    const long long exterior = Posicao(lista, "02. Imposto Pago no Exterior");
    const long long complementar = Posicao(lista, "01. Imposto Complementar");
    const long long livroCaixa = Posicao(lista, "LivroCaixa");
    // Looked up by sheet and not by field: the first pendency about payments counts, whichever
    // field it names.
    const auto pagamento = std::find_if(lista.begin(), lista.end(), [](const Pendencia& p) {
        return p.GetFicha() == "Pagamentos e Doações Efetuados";
    });
    // Only the first position needs this check. In the strictly rising chain below, a missing
    // pendency would be -1 and break the comparison with the one before it.
    ASSERT_GE(conjunta, 0);
    EXPECT_LT(conjunta, isento);
    EXPECT_LT(isento, exclusivo);
    EXPECT_LT(exclusivo, exterior);
    EXPECT_LT(exterior, complementar);
    EXPECT_LT(complementar, livroCaixa);
    ASSERT_NE(pagamento, lista.end());
    EXPECT_LT(livroCaixa, pagamento - lista.begin());

    const Pendencia& p = lista[static_cast<std::size_t>(exterior)];
    EXPECT_TRUE(p.GetErro());
    EXPECT_EQ(p.GetMensagem(), "Imposto Pago no Exterior: Valor negativo");
    EXPECT_EQ(p.GetFicha(), "Imposto Pago");
    EXPECT_EQ(lista[static_cast<std::size_t>(complementar)].GetMensagem(),
              "Imposto Complementar: Valor negativo");
    const Pendencia& livro = lista[static_cast<std::size_t>(livroCaixa)];
    EXPECT_EQ(livro.GetItem(), 1);
    EXPECT_EQ(
        livro.GetMensagem(),
        "Livro Caixa maior que rendimentos recebidos de pessoas jurídicas, pessoas físicas e do exterior");
    EXPECT_EQ(livro.GetFicha(), "Rendimentos Tributáveis Recebidos de Pessoas Físicas e do Exterior");
}

TEST(DeclaracaoCompleta, SalvarERecuperarAlcancamAsFichasDoModelo)
{
    DeclaracaoMemoria d(Modelo::Completa);
    // One call on the declaration must reach each of these stores exactly once, the holder's and
    // the dependants' income from individuals being separate stores.
    d.Declaracao_().Salvar();
    EXPECT_EQ(d.dependentes->Salvamentos(), 1);
    EXPECT_EQ(d.rendPJ->titular.Salvamentos(), 1);
    EXPECT_EQ(d.rendPFTitular->salvamentos, 1);
    EXPECT_EQ(d.rendPFDependentes->salvamentos, 1);
    EXPECT_EQ(d.pagamentos->Salvamentos(), 1);
    EXPECT_EQ(d.rendIsentos->salvamentos, 1);
    EXPECT_EQ(d.rendTribExclusiva->salvamentos, 1);
    // Saving the complete model does not touch this store.
    EXPECT_EQ(d.rendImpostoPago->Salvamentos(), 0);

    d.Declaracao_().Recuperar();
    // At least one load is required and more are accepted. The order last asked for must be that
    // of insertion.
    EXPECT_GE(d.pagamentos->Recuperacoes(), 1);
    EXPECT_EQ(d.pagamentos->GetUltimaOrdenacaoPedida(), OrdemInsercao);
}

TEST(DeclaracaoCompleta, NumeroDeOrdemRecomecaEmCadaCarga)
{
    DeclaracaoMemoria d(Modelo::Completa);
    EXPECT_EQ(d.Completa()->ObterProximoNroOrdem(), 1);
    EXPECT_EQ(d.Completa()->ObterProximoNroOrdem(), 2);
    // A second object for the same id starts again at 1 although the first has already handed out
    // 2: the counter belongs to the object and is not shared through the id.
    DeclaracaoCompleta recarregada(d.id);
    EXPECT_EQ(recarregada.ObterProximoNroOrdem(), 1);
}

// Never below 1, and none after the highest int: the counter then stays where it is.
TEST(DeclaracaoCompleta, NumeroDeOrdemNuncaAbaixoDeUmNemAlemDoMaior)
{
    DeclaracaoMemoria d(Modelo::Completa);
    // Simply adding one to -4 would give -3; the result is raised to 1.
    d.Completa()->SetUltimoNroOrdem(-4);
    EXPECT_EQ(d.Completa()->ObterProximoNroOrdem(), 1);
    d.Completa()->SetUltimoNroOrdem(std::numeric_limits<int>::max() - 1);
    EXPECT_EQ(d.Completa()->ObterProximoNroOrdem(), std::numeric_limits<int>::max());
    // The highest int has just been handed out. Adding one would overflow, which is undefined for
    // a signed int, so the call throws and leaves the counter unchanged.
    EXPECT_THROW(d.Completa()->ObterProximoNroOrdem(), ENroOrdemEsgotado);
    EXPECT_EQ(d.Completa()->GetUltimoNroOrdem(), std::numeric_limits<int>::max());
}

} // namespace
