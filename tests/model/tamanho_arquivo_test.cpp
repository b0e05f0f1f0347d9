// Values the declaration file cannot hold are pendency errors naming the ficha and the field,
// so that recording refuses before writing: typed quantities and areas of narrow fields, and
// totals of amounts that each fit.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <ostream>
#include <utility>

#include "model/validador.h"
#include "tests/support/declaracao_fixture.h"
#include "tests/support/tabelas_fixture.h"

namespace
{

// The largest positive amount that fits. Its negation does not fit, because the sign uses one of
// the 11 places, and neither does the sum of two of them; the cases below rely on both facts.
constexpr double kMaiorValor = 99999999999.99; // a money field: 11 integer digits, 2 decimals

// --- What fits a numeric field -------------------------------------------------------------

struct CasoCampo {
    double valor;
    // Full width of the field, decimals included and no place for a separator: 13 with 2 decimals
    // leaves 11 integer places.
    int tamanho;
    int decimais;
    bool cabe;
};

class CampoDoArquivoTest : public ::testing::TestWithParam<CasoCampo>
{
};

TEST_P(CampoDoArquivoTest, CabeQuandoEscritoComSinalEDecimaisArredondados)
{
    const CasoCampo& c = GetParam();
    EXPECT_EQ(Validador::CabeNoCampo(c.valor, c.tamanho, c.decimais), c.cabe) << c.valor;
}

INSTANTIATE_TEST_SUITE_P(
    Casos, CampoDoArquivoTest,
    ::testing::Values(CasoCampo{kMaiorValor, 13, 2, true}, CasoCampo{100000000000.00, 13, 2, false},
                      // The minus sign takes an integer place.
                      CasoCampo{-9999999999.99, 13, 2, true}, CasoCampo{-10000000000.00, 13, 2, false},
                      CasoCampo{-kMaiorValor, 13, 2, false},
                      // The herd's quantities: 8 integer digits.
                      CasoCampo{99999999.99, 10, 2, true}, CasoCampo{100000000.00, 10, 2, false},
                      // Rounded to the field's decimals before it is written.
                      CasoCampo{99999999.994, 10, 2, true}, CasoCampo{99999999.996, 10, 2, false},
                      // The area: 9 integer digits, 1 decimal.
                      CasoCampo{999999999.94, 10, 1, true}, CasoCampo{999999999.95, 10, 1, false},
                      CasoCampo{-0.001, 13, 2, true}, CasoCampo{0, 5, 2, true},
                      CasoCampo{std::numeric_limits<double>::infinity(), 13, 2, false},
                      CasoCampo{std::nan(""), 13, 2, false}));

TEST(CampoDoArquivo, MensagemDizOQueEOMaiorValorPermitido)
{
    try {
        // Width 10 with 2 decimals leaves 8 integer digits, hence the limit 99.999.999,99 in the
        // message. A positive value is told just the upper limit.
        Validador::ExigirCabeNoCampo(123456789, 10, 2, QStringLiteral("Estoque inicial"));
        // FAIL returns from the test and does not throw, so the catch below sees nothing but what
        // the check raised.
        FAIL() << "deveria recusar";
    } catch (const EErroVesk& e) {
        EXPECT_EQ(e.Mensagem(),
                  QStringLiteral("Estoque inicial excede o tamanho do campo no arquivo da declaração: "
                                 "o valor não pode passar de 99.999.999,99."));
    }
    try {
        // A negative value is told the lower limit too. It has one digit fewer, 10 instead of 11,
        // because of the minus sign.
        Validador::ExigirCabeNoCampo(-kMaiorValor, 13, 2, QStringLiteral("Resultado I - US$"));
        FAIL() << "deveria recusar";
    } catch (const EErroVesk& e) {
        EXPECT_EQ(e.Mensagem(),
                  QStringLiteral("Resultado I - US$ excede o tamanho do campo no arquivo da "
                                 "declaração: o valor não pode passar de 99.999.999.999,99 (nem "
                                 "ficar abaixo de -9.999.999.999,99)."));
    }
}

// A quantity the grid would not let be typed (dropped from the calculator, 10 integer digits)
// is refused when the herd stores it, before the negative-stock check.
TEST(QuantidadeDoRebanho, AcimaDe8DigitosRecusadaAoGuardar)
{
    RebanhoAR linha;
    // Pointers to const members: each check judges the candidate value it receives and leaves the
    // row alone, so one empty row serves them all.
    const std::pair<void (RebanhoAR::*)(double) const, const char*> checagens[] = {
        {&RebanhoAR::ValidarEstoqueInicial, "Estoque inicial"},
        {&RebanhoAR::ValidarAquisicoes, "Aquisições no ano"},
        {&RebanhoAR::ValidarNascidos, "Nascidos no ano"},
        {&RebanhoAR::ValidarConsumosPerdas, "Consumo e perdas"},
        {&RebanhoAR::ValidarVendas, "Vendas no ano"},
    };
    for (const auto& [validar, descricao] : checagens) {
        SCOPED_TRACE(descricao);
        try {
            (linha.*validar)(1234567890);
            // Comparing the start of the message proves which check refused. On this empty row,
            // selling 1234567890 would also make the stock negative, so the size check has to come
            // first.
            FAIL() << "deveria recusar";
        } catch (const EErroVesk& e) {
            EXPECT_TRUE(e.Mensagem().startsWith(QString::fromUtf8(descricao) +
                                                QStringLiteral(" excede o tamanho do campo")));
        }
    }
    // The largest eight-digit quantity is still accepted, so the limit itself belongs to the valid
    // range.
    EXPECT_NO_THROW(linha.ValidarEstoqueInicial(99999999.99));
}

// --- Pendencies of a declaration ------------------------------------------------------------

const Pendencia* Achar(const ListaPendencias& lista, const QString& inicioMensagem)
{
    // Gives the first match, or null when there is none. The pointer refers to an element of the
    // caller's list, so it is valid only while that list lives and is not changed.
    for (const Pendencia& p : lista)
        if (p.GetMensagem().startsWith(inicioMensagem))
            return &p;
    return nullptr;
}

struct CasoPendenciaTamanho {
    const char* nome;
    Modelo modelo;
    // Puts the values into a new declaration before the pendencies are collected.
    std::function<void(DeclaracaoMemoria&)> preencher;
    const char16_t* mensagem; // the start of the pendency's message; null: no such pendency
    const char16_t* ficha;
    const char16_t* campo;
    // Position the pendency must point to: the row of a grid, or the month for monthly figures,
    // such as 4 for the April base. It is 0 for a result that belongs to no row.
    int item;
};

// GoogleTest prints parameters with this operator when a case fails; without it the structure
// would appear as raw bytes.
std::ostream& operator<<(std::ostream& os, const CasoPendenciaTamanho& c)
{
    return os << c.nome;
}

class PendenciaTamanhoTest : public ComTabelas, public ::testing::WithParamInterface<CasoPendenciaTamanho>
{
};

TEST_P(PendenciaTamanhoTest, ErroNaFichaENoCampoDoValor)
{
    const CasoPendenciaTamanho& c = GetParam();
    DeclaracaoMemoria d(c.modelo);
    c.preencher(d);
    ListaPendencias lista;
    // The setters used by the cases store oversized values without complaint, so this call is
    // where they must come to light.
    d.Declaracao_().VerificarPendencias(lista);
    // The "?" merely stands in for a missing message; those cases return before p is used.
    const Pendencia* p = Achar(lista, QString::fromUtf16(c.mensagem ? c.mensagem : u"?"));
    // The declaration may have other pendencies, such as fields not filled in, so the cases at the
    // limit only require that none is about size.
    const bool algumTamanho = std::any_of(lista.begin(), lista.end(), [](const Pendencia& q) {
        return q.GetMensagem().contains(QStringLiteral("excede o tamanho do campo no arquivo"));
    });
    if (!c.mensagem) {
        EXPECT_FALSE(algumTamanho);
        return;
    }
    // Fatal on purpose: the lines below dereference p.
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->GetErro());
    EXPECT_EQ(p->GetFicha(), QString::fromUtf16(c.ficha));
    EXPECT_EQ(p->GetCampo(), QString::fromUtf16(c.campo));
    EXPECT_EQ(p->GetItem(), c.item);
}

RebanhoAR& Bovinos(DeclaracaoMemoria& d, bool exterior = false)
{
    // The reference reaches the row held by the in-memory repository, so what a case sets is what
    // the verification reads.
    return *d.rebanhoAR->Recuperar(d.id, exterior)->ObterPorCodigo(EspecieBovinos);
}

IdentificacaoAR& Imovel(DeclaracaoMemoria& d, double area)
{
    auto imovel = std::make_unique<IdentificacaoAR>();
    imovel->SetPais(PaisBrasil);
    imovel->SetArea(area);
    // Taken before the move, which leaves the unique_ptr empty. The object itself stays where it
    // is, so the reference is good for as long as the repository keeps it.
    IdentificacaoAR& ref = *imovel;
    d.identificacaoAR->Incluir(d.id, std::move(imovel), false);
    return ref;
}

ReceitaDespesaExteriorAR& PaisExterior(DeclaracaoMemoria& d)
{
    return *d.receitasDespesasExteriorAR->Incluir(d.id, std::make_unique<ReceitaDespesaExteriorAR>());
}

// Cases without a message sit exactly on a limit and must raise nothing about size. The others
// exceed it by a typed value, by a total of values that each fit, or by a sign: an expense of
// kMaiorValor fits, but the result 0 - kMaiorValor does not. When the oversized figure is
// calculated, the pendency names a field the user can go to.
const CasoPendenciaTamanho kCasos[] = {
    {"RebanhoNoLimite", Modelo::Completa,
     [](DeclaracaoMemoria& d) { Bovinos(d).SetEstoqueInicial(99999999.99); }, nullptr, nullptr, nullptr, 0},
    {"EstoqueInicialAcimaDe8Digitos", Modelo::Completa,
     [](DeclaracaoMemoria& d) { Bovinos(d).SetEstoqueInicial(100000000); }, u"Estoque inicial de bovinos",
     u"Movimentação do Rebanho - Brasil", u"Estoque Inicial", 1},
    {"VendasDoExterior", Modelo::Completa,
     [](DeclaracaoMemoria& d) {
         // The opening stock and the purchases make room for the sale: 199999999.98 - 123456789 =
         // 76543210.98 is positive and fits, so the sales figure is the one that is too large.
         Bovinos(d, true).SetEstoqueInicial(99999999.99);
         Bovinos(d, true).SetAquisicoes(99999999.99);
         Bovinos(d, true).SetVendas(123456789);
     },
     u"Vendas no ano de bovinos", u"Movimentação do Rebanho - Exterior", u"Vendas no Ano", 1},
    {"EstoqueFinalSomaDeQuantidadesQueCabem", Modelo::Simplificada,
     [](DeclaracaoMemoria& d) {
         // Each quantity has eight digits, but the final stock is 120000000, which has nine.
         Bovinos(d).SetEstoqueInicial(60000000);
         Bovinos(d).SetNascidos(60000000);
     },
     u"Estoque final de bovinos", u"Movimentação do Rebanho - Brasil", u"Estoque Inicial", 1},
    {"AreaNoLimite", Modelo::Completa, [](DeclaracaoMemoria& d) { Imovel(d, 999999999.9); }, nullptr, nullptr,
     nullptr, 0},
    {"AreaAcimaDe9Digitos", Modelo::Completa, [](DeclaracaoMemoria& d) { Imovel(d, 1000000000); },
     u"Área do imóvel excede", u"Dados e Identificação do Imóvel Explorado - Brasil", u"Área do Imóvel", 1},
    {"ResultadoEmMoedaOriginalNegativo", Modelo::Completa,
     [](DeclaracaoMemoria& d) { PaisExterior(d).SetDespesaCusteioInvestimento(kMaiorValor); },
     u"Resultado I - moeda original", u"Receitas e Despesas - Exterior",
     u"Despesas custeio/investimento - moeda estrangeira", 1},
    {"PrejuizoEmDolarDe11Digitos", Modelo::Completa,
     [](DeclaracaoMemoria& d) { PaisExterior(d).SetResultadoDolar(-kMaiorValor); },
     u"Resultado I - US$ excede", u"Receitas e Despesas - Exterior", u"Resultado I - US$", 1},
    {"UmBemNoLimite", Modelo::Completa,
     [](DeclaracaoMemoria& d) { d.AdicionarBem(kMaiorValor, kMaiorValor); }, nullptr, nullptr, nullptr, 0},
    {"TotalDosBens", Modelo::Completa,
     [](DeclaracaoMemoria& d) {
         // One unit is enough: 99999999999.99 + 1 = 100000000000.99, twelve integer digits. The
         // second argument is the current year, so the 2005 total overflows.
         d.AdicionarBem(0, kMaiorValor);
         d.AdicionarBem(0, 1);
     },
     u"O total dos bens e direitos em 31/12/2005", u"Bens e Direitos",
     u"Valor do Bem ou Direito no ano atual", 1},
    {"TotalDosBensNaSimplificada", Modelo::Simplificada,
     [](DeclaracaoMemoria& d) {
         // The first argument is the previous year, so here the 2004 total overflows while the
         // current one stays at zero.
         d.AdicionarBem(kMaiorValor, 0);
         d.AdicionarBem(kMaiorValor, 0);
     },
     u"O total dos bens e direitos em 31/12/2004", u"Bens e Direitos",
     u"Valor do Bem ou Direito no ano anterior", 1},
    {"ReceitasRuraisDosMeses", Modelo::Completa,
     [](DeclaracaoMemoria& d) {
         // Each month fits, but together they make 199999999999.98.
         d.MesRural(1).SetReceitaBrutaMensal(kMaiorValor);
         d.MesRural(2).SetReceitaBrutaMensal(kMaiorValor);
     },
     u"O total da receita bruta dos meses", u"Receitas e Despesas - Brasil", u"Receitas", 1},
    {"ResultadoRuralNegativo", Modelo::Completa,
     [](DeclaracaoMemoria& d) { d.MesRural(3).SetDespesaCusteioInvestimento(kMaiorValor); },
     u"O resultado I excede", u"Apuração do Resultado - Brasil", u"Prejuízo de exercício anterior", 0},
    {"RendimentosPJDoTitular", Modelo::Simplificada,
     [](DeclaracaoMemoria& d) {
         // With false the income belongs to the titular, whose ficha the pendency has to name.
         d.AdicionarRendPJ(false, kMaiorValor, 0);
         d.AdicionarRendPJ(false, kMaiorValor, 0);
     },
     u"O total dos rendimentos recebidos de pessoas jurídicas pelo titular",
     u"Rendimentos Tributáveis Recebidos de PJ pelo Titular", u"Rendimento Tributável recebido", 1},
    {"RendimentosPFDosMeses", Modelo::Completa,
     [](DeclaracaoMemoria& d) {
         d.MesPF(false, 1).SetRendPF(kMaiorValor);
         d.MesPF(false, 2).SetRendPF(kMaiorValor);
     },
     u"O total dos rendimentos de pessoas físicas do titular",
     u"Rendimentos Tributáveis Recebidos de Pessoas Físicas e do Exterior", u"RendPF", 1},
    {"BaseDoMesNegativa", Modelo::Completa,
     [](DeclaracaoMemoria& d) {
         // With no income, the two deductions bring the base of the month down to
         // -199999999999.98.
         d.MesPF(true, 4).SetLivroCaixa(kMaiorValor);
         d.MesPF(true, 4).SetPensaoAlimenticia(kMaiorValor);
     },
     u"A base de cálculo do mês 4", u"Rendimentos Tributáveis Recebidos de Pessoas Físicas e do Exterior",
     u"RendPF", 4},
    {"PerdaDeRendaVariavelDe11Digitos", Modelo::Completa,
     [](DeclaracaoMemoria& d) { d.rendaVariavel->Mes(5).GetGCComuns().SetMercFuturoJuros(-kMaiorValor); },
     u"Operações Comuns - Mercado Futuro - Juros excede", u"Demonstrativo de Renda Variável",
     u"Operações Comuns - Mercado Futuro - Juros", 5},
    {"ResultadoDoMesDeRendaVariavel", Modelo::Completa,
     [](DeclaracaoMemoria& d) {
         // Two gains of one month add up past the field. The pendency points to the first of the
         // two fields, and its item is the month.
         d.rendaVariavel->Mes(6).GetGCDayTrade().SetMercVistaAcoes(kMaiorValor);
         d.rendaVariavel->Mes(6).GetGCDayTrade().SetMercVistaOuro(kMaiorValor);
     },
     u"O resultado líquido de Operações Day-Trade (mês 6)", u"Demonstrativo de Renda Variável",
     u"Operações Day-Trade - Mercado à Vista - Ações", 6},
};

// GoogleTest needs these names to be unique and made of letters, digits or underscores, which
// limits what nome may hold.
INSTANTIATE_TEST_SUITE_P(Casos, PendenciaTamanhoTest, ::testing::ValuesIn(kCasos),
                         [](const auto& info) { return std::string(info.param.nome); });

} // namespace
