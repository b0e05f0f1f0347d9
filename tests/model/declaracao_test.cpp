// What both models share: the annual table, the base, the balance with its instalments, the
// rural result of both sides and the pendencies of the declaration's own answers.

#include <gtest/gtest.h>

#include <algorithm>

#include "model/declaracao.h"
#include "tests/support/declaracao_fixture.h"
#include "tests/support/tabelas_fixture.h"

namespace
{

// A model whose income, deductions, tax due and tax paid are given.
class DeclaracaoFixa : public Declaracao
{
  public:
    using Declaracao::Declaracao;
    // The overrides cut the declaration off from filled fichas: the four amounts that the shared
    // base, balance and quota calculations start from come out of the fields below, and the others
    // answer zero or false. What the tests measure is thus the work of Declaracao itself.
    bool VerificarObrigatoriedadeEntrega() override { return false; }
    double CalcularRendimentosTributaveis() override { return tributaveis; }
    double CalcularImpostoRetidoFonte() override { return 0; }
    double CalcularTotalIRFonteLei11033() override { return 0; }
    double CalcularDeducoes() override { return deducoes; }
    double CalcularRendimentosIsentos() override { return 0; }
    double CalcularRendimentosTributacaoExclusiva() override { return 0; }
    double CalcularImpostoDevido() override { return devido; }
    double CalcularImpostoPago() override { return pago; }

    // The amounts start at zero so that a test sets only those it depends on; with devido alone,
    // the whole of it is the balance.
    double tributaveis = 0;
    double deducoes = 0;
    double devido = 0;
    double pago = 0;
};

// A yearly base and the tax expected on it after the cut to cents.
struct CasoTabela {
    double base;
    double imposto;
};

class TabelaAnualTest : public ::testing::TestWithParam<CasoTabela>
{
};

TEST_P(TabelaAnualTest, AplicaFaixaETruncaEmCentavos)
{
    // The table is a static function of the base alone, so no declaration is built here.
    EXPECT_DOUBLE_EQ(Declaracao::CalcularImpostoTabelaAnual(GetParam().base), GetParam().imposto);
}

// The cases sit on each bracket limit and one cent past it. Up to 13968.00 nothing is due, up to
// 27912.00 the tax is 15% less 2095.20, and above that 27.5% less 5584.20. The last two formulas
// meet at 2091.60, so crossing the limit must not make the tax jump.
INSTANTIATE_TEST_SUITE_P(Faixas, TabelaAnualTest,
                         ::testing::Values(CasoTabela{0.00, 0.00}, CasoTabela{13968.00, 0.00},
                                           // 2095.2015 - 2095.20 = 0.0015, cut to 0.00
                                           CasoTabela{13968.01, 0.00},
                                           // 27912 x 0.15 = 4186.80; - 2095.20 = 2091.60
                                           CasoTabela{27912.00, 2091.60},
                                           // 7675.80275 - 5584.20 = 2091.60275
                                           CasoTabela{27912.01, 2091.60},
                                           // 27500 - 5584.20
                                           CasoTabela{100000.00, 21915.80},
                                           // 20000 x 0.15 = 3000 - 2095.20 = 904.80
                                           CasoTabela{20000.00, 904.80},
                                           // 0.15 x 17763.33 = 2664.4995 - 2095.20 = 569.2995
                                           CasoTabela{17763.33, 569.29}));

// Deductions larger than the income give exactly zero, not -2000.00. With the smaller deduction
// the plain difference returns: 10000.00 - 2345.67 = 7654.33.
TEST(DeclaracaoBase, BaseDeCalculoNuncaNegativa)
{
    IdDeclaracao id;
    DeclaracaoFixa declaracao(id);
    declaracao.tributaveis = 10000.00;
    declaracao.deducoes = 12000.00;
    EXPECT_EQ(declaracao.CalcularBaseCalculo(), 0.0);
    declaracao.deducoes = 2345.67;
    EXPECT_DOUBLE_EQ(declaracao.CalcularBaseCalculo(), 7654.33);
}

// A balance to pay, the most quotas it allows and the value of each when that many are chosen.
struct CasoQuotas {
    double saldo;
    int maximo;
    double valorEmQuotasEscolhidas; // with NumeroQuotas as normalised
};

class QuotasTest : public ::testing::TestWithParam<CasoQuotas>
{
};

TEST_P(QuotasTest, CadaQuotaDeNoMinimo50)
{
    IdDeclaracao id;
    DeclaracaoFixa declaracao(id);
    // The balance is not given directly but results from due less paid. A sum such as 1049.99 has
    // no exact binary form, so the cut to cents must not lose a cent to the tiny remainder of the
    // subtraction.
    declaracao.devido = 1000.00 + GetParam().saldo;
    declaracao.pago = 1000.00;
    EXPECT_EQ(declaracao.CalcularNumeroMaximoQuotas(), GetParam().maximo);
    // Choosing the maximum keeps each quota at 50.00 or more, except when the whole balance is
    // smaller than that.
    declaracao.SetNumeroQuotas(GetParam().maximo);
    EXPECT_DOUBLE_EQ(declaracao.CalcularValorQuota(), GetParam().valorEmQuotasEscolhidas);
}

// The maximum is the balance divided by 50.00, rounded down and kept between 1 and 6. 49.99 still
// gets one quota; 299.99 / 50 = 5.99 allows 5, each 59.998 cut to 59.99; 1000.00 would allow 20
// but stops at 6, each 166.666 cut to 166.66.
INSTANTIATE_TEST_SUITE_P(Limites, QuotasTest,
                         ::testing::Values(CasoQuotas{49.99, 1, 49.99}, CasoQuotas{50.00, 1, 50.00},
                                           CasoQuotas{100.00, 2, 50.00}, CasoQuotas{299.99, 5, 59.99},
                                           CasoQuotas{300.00, 6, 50.00}, CasoQuotas{1000.00, 6, 166.66}));

// Due 90.00 less paid 100.00 leaves a refund of 10.00. The quota calculations then do more than
// return zero: they also write zero into the chosen number, so reading GetNumeroQuotas before or
// after them gives different answers.
TEST(DeclaracaoBase, SemImpostoAPagarNaoHaQuotas)
{
    IdDeclaracao id;
    DeclaracaoFixa declaracao(id);
    declaracao.devido = 90.00;
    declaracao.pago = 100.00;
    declaracao.SetNumeroQuotas(3);
    EXPECT_EQ(declaracao.CalcularValorQuota(), 0.0);
    EXPECT_EQ(declaracao.GetNumeroQuotas(), 0);
    // Set again because the call above has already cleared it; this shows that
    // CalcularNumeroMaximoQuotas clears the number by itself too.
    declaracao.SetNumeroQuotas(3);
    EXPECT_EQ(declaracao.CalcularNumeroMaximoQuotas(), 0);
    EXPECT_EQ(declaracao.GetNumeroQuotas(), 0);
    EXPECT_TRUE(declaracao.TemImpostoARestituir());
    EXPECT_FALSE(declaracao.TemImpostoAPagar());
}

TEST(DeclaracaoBase, QuotasZeroPassamAUmaQuandoHaSaldo)
{
    IdDeclaracao id;
    DeclaracaoFixa declaracao(id);
    declaracao.devido = 600.00;
    declaracao.SetNumeroQuotas(0);
    EXPECT_DOUBLE_EQ(declaracao.CalcularValorQuota(), 600.00); // 0 quotas count as one
    EXPECT_EQ(declaracao.CalcularNumeroMaximoQuotas(), 6);
    // The stored zero has become one, not the maximum of 6: the calculations repair an impossible
    // choice but do not choose for the user.
    EXPECT_EQ(declaracao.GetNumeroQuotas(), 1);
}

// Brazil's result is capped by its arbitration (20% of the receipts), so 10000 - 9500 stays 500;
// abroad, US$ x 2.3399.
struct CasoRural {
    // The Brazilian amounts are in reais and the result abroad is in dollars, negative for a loss.
    double receitaBrasil, despesaBrasil, dolaresExterior;
    // resultado may be negative, while tributavel stops at zero.
    double resultado, tributavel;
};

class ResultadoRuralTest : public ::testing::TestWithParam<CasoRural>
{
};

TEST_P(ResultadoRuralTest, PrejuizoDeUmLadoNaoReduzLucroDoOutro)
{
    DeclaracaoMemoria d(Modelo::Completa);
    d.MesRural(1).SetReceitaBrutaMensal(GetParam().receitaBrasil);
    d.MesRural(1).SetDespesaCusteioInvestimento(GetParam().despesaBrasil);
    // Only the last argument varies: it is the result in dollars that the expected values convert
    // at 2.3399.
    d.receitasDespesasExteriorAR->Pais(249, 0, 0, GetParam().dolaresExterior);
    EXPECT_DOUBLE_EQ(d.Declaracao_().CalcularResultadoAR(), GetParam().resultado);
    EXPECT_DOUBLE_EQ(d.Declaracao_().CalcularResultadoTributavelAR(), GetParam().tributavel);
}

// Losses count only when neither side has a profit. In the first case 500.00 stands despite the
// US$ 1000 lost abroad; in the second the Brazilian loss of 500.00 leaves 2339.90 whole. Two
// losses add up, -500.00 - 2339.90 = -2839.90, with nothing taxable, and two profits add up to
// 2839.90.
INSTANTIATE_TEST_SUITE_P(Lados, ResultadoRuralTest,
                         ::testing::Values(CasoRural{10000, 9500, -1000, 500.00, 500.00},
                                           CasoRural{1000, 1500, 1000, 2339.90, 2339.90},
                                           CasoRural{1000, 1500, -1000, -2839.90, 0.00},
                                           CasoRural{10000, 9500, 1000, 2839.90, 2839.90}));

// Position of the first pendency with that campo, or -1.
long long PosicaoDaPendencia(const ListaPendencias& lista, const QString& campo)
{
    const auto it =
        std::find_if(lista.begin(), lista.end(), [&](const Pendencia& p) { return p.GetCampo() == campo; });
    // The position lets the tests compare the order of pendencies, and -1 lets them assert
    // presence before using it as an index.
    return it == lista.end() ? -1 : it - lista.begin();
}

class PendenciasDeclaracaoTest : public ComTabelas
{
};

TEST_F(PendenciasDeclaracaoTest, PerguntasSemRespostaNaOrdemDaFicha)
{
    DeclaracaoMemoria d(Modelo::Simplificada);
    // Set by hand so that the question is open whatever the fixture starts with.
    d.id.SetRetificadora(SimNaoNaoRespondido);
    ListaPendencias lista;
    d.Declaracao_().VerificarPendencias(lista);

    const long long conjunta = PosicaoDaPendencia(lista, "Pergunta \"Esta declaração é em conjunto\"");
    const long long retificadora = PosicaoDaPendencia(lista, "Pergunta \"Esta declaração é retificadora\"");
    const long long endereco = PosicaoDaPendencia(
        lista, "Pergunta \"O atual endereço é diferente do constante na última declaração\"");
    // Checked first because the value is used as an index below. Once it is known to be found, the
    // two comparisons also prove that the later questions are in the list, as a missing one would
    // be -1.
    ASSERT_GE(conjunta, 0);
    EXPECT_LT(conjunta, retificadora);
    EXPECT_LT(retificadora, endereco);
    const Pendencia& p = lista[static_cast<std::size_t>(conjunta)];
    EXPECT_TRUE(p.GetErro());
    EXPECT_EQ(p.GetMensagem(), "Pergunta \"Esta declaração é em conjunto\" sem resposta");
    EXPECT_EQ(p.GetFicha(), "Identificação do Contribuinte");
    EXPECT_EQ(p.GetItem(), 0);
    // The receipt number is asked for only after a yes to the retificadora question; an open
    // question must not bring it up.
    EXPECT_EQ(PosicaoDaPendencia(lista, "Nº do recibo da declaração anterior"), -1);
}

TEST_F(PendenciasDeclaracaoTest, RetificadoraSemReciboEAviso)
{
    DeclaracaoMemoria d(Modelo::Simplificada);
    d.id.SetRetificadora(SimNaoSim);
    // With these two questions answered, the first must vanish from the list, which the last check
    // confirms.
    d.Declaracao_().SetDeclaracaoConjunta(SimNaoNao);
    d.Declaracao_().SetMudancaEndereco(SimNaoNao);
    ListaPendencias lista;
    d.Declaracao_().VerificarPendencias(lista);
    const long long recibo = PosicaoDaPendencia(lista, "Nº do recibo da declaração anterior");
    ASSERT_GE(recibo, 0);
    // A missing receipt is a notice, not an error, unlike the unanswered questions, which have
    // GetErro true.
    EXPECT_FALSE(lista[static_cast<std::size_t>(recibo)].GetErro());
    EXPECT_EQ(lista[static_cast<std::size_t>(recibo)].GetMensagem(),
              "Falta Nº do recibo da declaração anterior");
    EXPECT_EQ(PosicaoDaPendencia(lista, "Pergunta \"Esta declaração é em conjunto\""), -1);
}

TEST_F(PendenciasDeclaracaoTest, CPFInvalidoUsaLegendaDoNome)
{
    DeclaracaoMemoria d(Modelo::Simplificada);
    // The last check digit is wrong; the valid number ends in 25.
    d.id.SetCPF("52998224724");
    ListaPendencias lista;
    d.Declaracao_().VerificarPendencias(lista);
    // The pendency is filed under the name's legend, so a search by a CPF legend would not find
    // it.
    const long long cpf = PosicaoDaPendencia(lista, "Nome do Contribuinte");
    ASSERT_GE(cpf, 0);
    EXPECT_TRUE(lista[static_cast<std::size_t>(cpf)].GetErro());
    EXPECT_EQ(lista[static_cast<std::size_t>(cpf)].GetFicha(), "Identificação do Contribuinte");
}

TEST_F(PendenciasDeclaracaoTest, OrdemEntreAtividadeRuralIdentificacaoEspolioEBens)
{
    DeclaracaoMemoria d(Modelo::Simplificada);
    d.MesRural(2).SetReceitaBrutaMensal(100.00); // a rural ficha filled, no property identified
    // The inventariante gets the contributor's own CPF, which provokes the pendency of the Espólio
    // ficha.
    d.inventariante->Registro().SetCPFInventariante(d.id.GetCPF());
    d.AdicionarBem(0, 100).SetDiscriminacao(QString());
    ListaPendencias lista;
    d.Declaracao_().VerificarPendencias(lista);

    const long long rural = PosicaoDaPendencia(lista, "Código da Atividade");
    const long long conjunta = PosicaoDaPendencia(lista, "Pergunta \"Esta declaração é em conjunto\"");
    const long long espolio =
        PosicaoDaPendencia(lista, "O CPF do Inventariante não pode ser o mesmo do Contribuinte");
    // Searched by ficha instead of campo, since whichever pendency the asset raises is enough to
    // place Bens e Direitos in the order.
    const auto bens = std::find_if(lista.begin(), lista.end(),
                                   [](const Pendencia& p) { return p.GetFicha() == "Bens e Direitos"; });
    ASSERT_GE(rural, 0);
    EXPECT_EQ(lista[static_cast<std::size_t>(rural)].GetMensagem(),
              "Ficha Identificação em branco e outra ficha da Atividade Rural preenchida.");
    EXPECT_EQ(lista[static_cast<std::size_t>(rural)].GetFicha(),
              "Dados e Identificação do Imóvel Explorado - Brasil");
    // The chain starts from a position known to be found, so each comparison also proves that the
    // next pendency exists.
    EXPECT_LT(rural, conjunta);
    EXPECT_LT(conjunta, espolio);
    EXPECT_EQ(lista[static_cast<std::size_t>(espolio)].GetFicha(), "Espólio");
    ASSERT_NE(bens, lista.end());
    EXPECT_LT(espolio, bens - lista.begin());
}

TEST(DeclaracaoBase, ExecutorAindaSemCPFNaoColideComOContribuinte)
{
    DeclaracaoMemoria d(Modelo::Simplificada);
    // With the contributor's CPF cleared and none given to the inventariante, the two would
    // compare as equal; that must not be taken for a collision.
    d.id.SetCPF(QString());
    EXPECT_NO_THROW(d.Declaracao_().ValidarCPFInventariante());
}

// The two receipts follow different rules: a blank number is rejected for the previous declaration
// but accepted for the last one delivered, where only a filled and wrong number throws.
TEST(DeclaracaoBase, NumerosDeRecibo)
{
    EXPECT_THROW(Declaracao::ValidarNumeroReciboDeclaracaoAnterior("   "), EAvisoVesk);
    EXPECT_NO_THROW(Declaracao::ValidarNumeroReciboUltimaDeclaracao("  "));
    try {
        Declaracao::ValidarNumeroReciboUltimaDeclaracao("123");
        // Without this line the test would pass if nothing were thrown. The try block is used
        // instead of EXPECT_THROW because the message is checked as well.
        FAIL() << "recibo inválido aceito";
    } catch (const EAvisoVesk& e) {
        EXPECT_EQ(e.Mensagem(), "Nº do recibo da última declaração entregue do exercício de 2005 inválido.");
    }
}

// Exact counts show that one Salvar reaches each of these sections and writes none of them twice.
TEST(DeclaracaoBase, SalvarGravaCadaSecaoComum)
{
    DeclaracaoMemoria d(Modelo::Simplificada);
    d.Declaracao_().Salvar();
    EXPECT_EQ(d.contribuinte->Salvamentos(), 1);
    EXPECT_EQ(d.bens->Salvamentos(), 1);
    EXPECT_EQ(d.rendaVariavel->salvamentos, 1);
    // Comparing the whole list fixes the order of the three writes as well as their number.
    EXPECT_EQ(d.ganhosCapital->gravacoes,
              QStringList({"SalvarBensImoveis", "SalvarBensMoveis", "SalvarBensParticipacao"}));
    // The rural result is saved once for each value of the flag, so dropping either call would
    // lose one side.
    EXPECT_EQ(d.resultadoAR->Salvamentos(false), 1);
    EXPECT_EQ(d.resultadoAR->Salvamentos(true), 1);
    EXPECT_EQ(d.rendImpostoPago->Salvamentos(), 1);
}

TEST(DeclaracaoBase, InformacoesBancariasSubstituidasFicamComADeclaracao)
{
    IdDeclaracao id;
    DeclaracaoFixa declaracao(id);
    auto novas = std::make_unique<InformacoesBancarias>();
    novas->SetCodigoBanco("001");
    // Ownership passes to the declaration and novas is null afterwards, so the bank code can only
    // be read back through the getter.
    declaracao.SetInformacoesBancarias(std::move(novas));
    EXPECT_EQ(declaracao.GetInformacoesBancarias()->GetCodigoBanco(), "001");
    // A new declaration starts with the joint question unanswered and with one quota, not zero.
    EXPECT_EQ(declaracao.GetDeclaracaoConjunta(), SimNaoNaoRespondido);
    EXPECT_EQ(declaracao.GetNumeroQuotas(), 1);
}

} // namespace
