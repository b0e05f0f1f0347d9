// Exempt income: setters that cut to cents, the carried lines, the totals and the pendencies.

#include <gtest/gtest.h>

#include "model/rend_isentos.h"
#include "tests/support/declaracao_fixture.h"

namespace
{

const QString kFichaIsentosTeste = QStringLiteral("Rendimentos Isentos e Não-Tributáveis");
// The two spaces after "Parcela" are part of the expected text. Tidying them here would break the
// comparison with the model's field name.
const QString kCampoAposentadoria = QStringLiteral("Parcela  Isenta de Proventos de Aposentadoria, Reserva "
                                                   "Remunerada, Reforma e Pensão de Declarante com 65 "
                                                   "Anos ou mais");

TEST(RendIsentos, ValoresDigitadosCortadosEmCentavosMenosODosDependentes)
{
    RendIsentosNaoTributaveis r;
    // The third decimal is cut, not rounded: 1234.567 becomes 1234.56, where rounding would give
    // 1234.57.
    r.SetIsentoLucros(1234.567);
    // This setter keeps the value as typed, so 1234.561 reaches the check and causes the one
    // pendency expected below. The lucros line causes none, because its extra decimal was already
    // gone when it was stored.
    r.SetRendDependentes(1234.561);
    r.SetIsentoDescricao(QString(70, QLatin1Char('x')));
    EXPECT_DOUBLE_EQ(r.GetIsentoLucros(), 1234.56);
    EXPECT_DOUBLE_EQ(r.GetRendDependentes(), 1234.561);
    EXPECT_EQ(r.GetIsentoDescricao().size(), 60);

    ListaPendencias lista;
    r.ObterPendencias(lista);
    ASSERT_EQ(lista.size(), 1u);
    EXPECT_EQ(lista[0], Pendencia(true, 0, "Parte fracionária com mais de dois dígitos",
                                  "Rendimento Isento Recebidos pelos Dependentes", kFichaIsentosTeste));
}

TEST(RendIsentos, LimiteDaLinha7)
{
    RendIsentosNaoTributaveis r;
    // The limit itself is still accepted; one cent more is not. The same list serves both calls,
    // which works because the first one is expected to leave it empty.
    r.SetIsentoAposentadoria(15132.00);
    ListaPendencias lista;
    r.ObterPendencias(lista);
    EXPECT_TRUE(lista.empty());

    r.SetIsentoAposentadoria(15132.01);
    r.ObterPendencias(lista);
    ASSERT_EQ(lista.size(), 1u);
    EXPECT_EQ(lista[0], Pendencia(true, 0, "O valor da linha 7 não pode ser superior a R$15.132,00.",
                                  kCampoAposentadoria, kFichaIsentosTeste));
    EXPECT_DOUBLE_EQ(r.CalcularTotal(), 15132.01); // never capped
}

TEST(RendIsentos, ValorNegativoComOCampoDaLinha)
{
    RendIsentosNaoTributaveis r;
    // Set in the opposite order to the one expected in the list: the pendencies follow the order
    // of the ficha's lines, not the order in which the values were entered.
    r.SetIsentoBolsa(-10.00);
    r.SetIsentoIndenizacao(-1.00);
    ListaPendencias lista;
    r.ObterPendencias(lista);
    ASSERT_EQ(lista.size(), 2u);
    // The space after "FGTS" at the end belongs to the expected field name.
    EXPECT_EQ(lista[0].GetCampo(),
              "Indenizações por Rescisão de Contrato de Trabalho, Inclusive a Título de PDV, e "
              "por Acidente de Trabalho; e FGTS ");
    EXPECT_EQ(lista[1],
              Pendencia(true, 0, "Valor negativo",
                        "Bolsa de Estudo e Pesquisa, desde que Não Represente Vantagem ao Doador e não "
                        "Caracterize Contraprestação de Serviço",
                        kFichaIsentosTeste));
}

TEST(RendIsentos, TotalDasLinhasDigitadas)
{
    RendIsentosNaoTributaveis r;
    r.SetIsentoPoupanca(100.00);
    r.SetIsentoPatrimonio(200.00);
    r.SetAvisoUnico(50.00);
    r.SetRendDependentes(25.00);
    EXPECT_DOUBLE_EQ(r.CalcularTotal(), 375.00);
    // The holder's part is the total without the dependants' line: 375 - 25 = 350. Raising that
    // line to 1000 changes the total but not this result.
    EXPECT_DOUBLE_EQ(r.CalcularTotalTitular(), 350.00);
    // The dependants' line is part of the total, so only a negative rest leaves the holder 0.
    r.SetRendDependentes(1000.00);
    EXPECT_DOUBLE_EQ(r.CalcularTotalTitular(), 350.00);
    // The holder's lines now add up to 100 - 400 + 50 = -250, and the result is held at 0 instead
    // of going negative.
    r.SetIsentoPatrimonio(-400.00);
    EXPECT_EQ(r.CalcularTotalTitular(), 0.0);
}

// Carried: capital gains 300 + 200 + 100 (sole property, small value, reduction), currency
// 40; rural Brazil: receipts 10000 - expenses 9000 = 1000, taxable capped at 20% = 2000 stays
// 1000, so nothing of it is exempt; typed line 04 10; typed lucros 5.
TEST(RendIsentos, LinhasTransportadasDasOutrasFichas)
{
    DeclaracaoMemoria d(Modelo::Completa);
    TransportesGanhoCapital ganhos;
    ganhos.SetTotalUnicoImovel(300.00);
    ganhos.SetTotalPequenoValor(200.00);
    ganhos.SetTotalReducao(100.00);
    d.cadastroGanhosCapital->IncluirItemTransporte(d.id, ganhos);
    TransportesVariacaoCambial moeda;
    moeda.SetIsentoBens(40.00);
    d.cadastroVariacaoCambial->IncluirTransportes(d.id, moeda);
    d.MesRural(1).SetReceitaBrutaMensal(10000.00);
    d.MesRural(1).SetDespesaCusteioInvestimento(9000.00);
    RendIsentosNaoTributaveis& r = *d.Completa()->ObterRendIsentosNaoTributaveis();
    r.SetAvisoMoeda(10.00);
    r.SetIsentoLucros(5.00);

    EXPECT_EQ(r.ObterIsentoRural(), 0.0);
    // The four carried amounts overlap in these sums. All of them give 300 + 200 + 100 + 40 = 640,
    // while the "outros" part takes just the reduction and the currency, 100 + 40 = 140. Adding
    // the typed 10 to the 640 makes 650, and the typed lucros of 5 bring the total to 655.
    EXPECT_DOUBLE_EQ(r.CalcularGanhoCapitalTransportado(), 640.00);
    EXPECT_DOUBLE_EQ(r.CalcularOutrosTransportado(), 140.00);
    EXPECT_DOUBLE_EQ(r.CalcularGanhoCapitalIsento(), 650.00);
    EXPECT_DOUBLE_EQ(r.CalcularTotal(), 655.00);
    EXPECT_DOUBLE_EQ(d.Declaracao_().CalcularRendimentosIsentos(), 655.00);
}

TEST(RendIsentos, SemCadastrosLigadosNadaETransportado)
{
    // Created on its own, outside a declaration, so there is nothing to carry from. The carried
    // part must then answer zero, and the typed 7 must still be totalled.
    RendIsentosNaoTributaveis r;
    r.SetIsentoOutros(7.00);
    EXPECT_EQ(r.CalcularGanhoCapitalTransportado(), 0.0);
    EXPECT_DOUBLE_EQ(r.CalcularTotal(), 7.00);
}

} // namespace
