// Income taxed exclusively at source: lines read from other fichas, totals and the two passes
// of pendencies.

#include <gtest/gtest.h>

#include "model/rend_exclusivos.h"
#include "tests/support/declaracao_fixture.h"

namespace
{

// Pendencies are compared whole, so the ficha and field texts here must match the model's letter
// by letter, accents included.
const QString kFicha = QStringLiteral("Rendimentos Sujeitos à Tributação Exclusiva/Definitiva");
const QString kCampoAplicacoes = QStringLiteral("Rendimentos de Aplicações Financeiras");

TEST(RendExclusivos, TotaisDasLinhasDigitadas)
{
    DeclaracaoMemoria d(Modelo::Completa);
    RendTribExclusiva& r = *d.Completa()->ObterRendTribExclusiva();
    r.SetRendAplicacoesFinanceiras(100.00);
    r.SetOutros(50.00);
    EXPECT_DOUBLE_EQ(r.CalcularTotal(), 150.00);
    EXPECT_DOUBLE_EQ(r.CalcularTotalTitular(), 150.00);
    EXPECT_DOUBLE_EQ(d.cadastroRendTribExclusiva->CalcularTotalAplicacoesOutros(d.id), 150.00);
    // The dependants' amount enters the full total, 150 + 200 = 350, but the holder's total stays
    // at 150.
    r.SetRendDependentes(200.00);
    EXPECT_DOUBLE_EQ(r.CalcularTotal(), 350.00);
    EXPECT_DOUBLE_EQ(r.CalcularTotalTitular(), 150.00);
}

TEST(RendExclusivos, DecimoTerceiroDosDependentesFicaForaDoTitular)
{
    DeclaracaoMemoria d(Modelo::Completa);
    // The last argument is the 13th salary and the first one marks the line as a dependant's. The
    // 500 is the sole amount in the ficha, so the holder's part comes out as exactly zero.
    d.AdicionarRendPJ(true, 1000.00, 0, 0, 500.00);
    const RendTribExclusiva& r = *d.Completa()->ObterRendTribExclusiva();
    EXPECT_DOUBLE_EQ(r.ObterDecimoTerceiroDependentes(), 500.00);
    EXPECT_DOUBLE_EQ(r.CalcularTotal(), 500.00);
    EXPECT_EQ(r.CalcularTotalTitular(), 0.0);
}

// Carried: 13th salary 800, capital gains 1000, currency assets 300, currency in cash 200.
TEST(RendExclusivos, LinhasTransportadas)
{
    DeclaracaoMemoria d(Modelo::Completa);
    d.AdicionarRendPJ(false, 10000.00, 0, 0, 800.00);
    TransportesGanhoCapital ganhos;
    ganhos.SetTotalExclusivo(1000.00);
    d.cadastroGanhosCapital->IncluirItemTransporte(d.id, ganhos);
    TransportesVariacaoCambial moeda;
    moeda.SetExclusivoBens(300.00);
    moeda.SetExclusivoEspecie(200.00);
    d.cadastroVariacaoCambial->IncluirTransportes(d.id, moeda);
    RendTribExclusiva& r = *d.Completa()->ObterRendTribExclusiva();
    r.SetOutros(10.505); // kept as typed; the declaration cuts the total

    EXPECT_DOUBLE_EQ(r.GetOutros(), 10.505);
    // 800 + 1000 + 300 + 200 + 10.505 = 2310.505. The third decimal survives here and is dropped
    // in the declaration's figure below.
    EXPECT_DOUBLE_EQ(r.CalcularTotal(), 2310.505);
    EXPECT_DOUBLE_EQ(d.Declaracao_().CalcularRendimentosTributacaoExclusiva(), 2310.50);
    // Narrower than the full total: 300 + 200 of currency plus the typed 10.505, without the 13th
    // salary and the capital gains.
    EXPECT_DOUBLE_EQ(d.cadastroRendTribExclusiva->CalcularTotalAplicacoesOutros(d.id), 510.505);
}

struct CasoPendencia {
    double aplicacoes, outros, dependentes;
    std::vector<Pendencia> esperadas;
};

TEST(RendExclusivos, PendenciasEmDuasPassagens)
{
    const Pendencia negativoAplicacoes(true, 0, "Valor negativo", kCampoAplicacoes, kFicha);
    // A negative amount in either of the holder's two typed lines is expected twice, while a
    // negative dependants' amount and a third decimal are expected once. The repeated entries are
    // deliberate parts of the expected lists: the comparison covers length and order, so dropping
    // a duplicate in the model would fail here.
    const CasoPendencia casos[] = {
        {0, 0, 0, {}},
        {-1.00, 0, 0, {negativoAplicacoes, negativoAplicacoes}},
        {10.001,
         0,
         0,
         {Pendencia(true, 0, "Parte fracionária com mais de dois dígitos", kCampoAplicacoes, kFicha)}},
        {0,
         0,
         -1.00,
         {Pendencia(true, 0, "Valor negativo", "Rendimento Tributação Exclusiva Recebido pelos Dependentes",
                    kFicha)}},
        {0,
         -2.00,
         0,
         {Pendencia(true, 0, "Valor negativo", "Outros (Especifique):", kFicha),
          Pendencia(true, 0, "Valor negativo", "Outros (Especifique):", kFicha)}},
    };
    for (const CasoPendencia& caso : casos) {
        // A fresh object for each case keeps amounts from leaking between rows. It belongs to no
        // declaration, so the pendencies come from the three typed amounts alone.
        RendTribExclusiva r;
        r.SetRendAplicacoesFinanceiras(caso.aplicacoes);
        r.SetOutros(caso.outros);
        r.SetRendDependentes(caso.dependentes);
        ListaPendencias lista;
        r.ObterPendencias(lista);
        // The three amounts are printed on failure because the rows have no names.
        EXPECT_EQ(lista, caso.esperadas) << caso.aplicacoes << " " << caso.outros << " " << caso.dependentes;
    }
}

TEST(RendExclusivos, DescricaoDeSessentaCaracteres)
{
    RendTribExclusiva r;
    // One character over the limit: the setter cuts 61 down to 60 and does not refuse the text.
    r.SetDescricaoOutros(QString(61, QLatin1Char('d')));
    EXPECT_EQ(r.GetDescricaoOutros().size(), 60);
    r.GetRendimentosDependentes().push_back(std::make_unique<RendimentoDependente>());
    EXPECT_EQ(r.GetRendimentosDependentes().size(), 1u);
}

} // namespace
