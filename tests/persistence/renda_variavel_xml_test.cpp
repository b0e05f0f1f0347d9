/*
 * Exercises the XML repository of monthly variable-income records against an in-memory store
 * instead of files on disk. Most tests put a declaration in the store as text, retrieve its
 * collection of months, and check either the objects returned or the XML nodes the store then
 * holds. The collection belongs to the repository and is edited in place, so an edit reaches the
 * document only when Salvar runs. Recuperar has to come before Salvar, and one test pins the error
 * raised otherwise.
 */
#include "persistence/renda_variavel_xml.h"

#include "tests/support/vesk_xml_memoria.h"

#include <gtest/gtest.h>

namespace
{

const QString DeclaranteRendaVariavel = QStringLiteral("11111111111");

// Compared as a list, so the attribute order of a written month is pinned as well as the names.
const QStringList AtributosMesRendaVariavel = {"Mes",
                                               "IRFonteDayTradeMes",
                                               "IRFonteDayTradeAnteriorJaneiro",
                                               "ImpostoPago",
                                               "ImpostoRendaFonteLei",
                                               "ResultNegAteMesAnteriorOpComuns",
                                               "ResultNegAteMesAnteriorOpDayTrade"};
// Attribute order of a market group. The first name goes with enum value 0: the round-trip test
// writes January's value for market 0 and looks for it under this name.
const QStringList Mercados = {
    "MercVistaAcoes",      "MercVistaOuro",      "MercVistaOuroFora",  "MercOpcoesAcoes",   "MercOpcoesOuro",
    "MercOpcoesForaBolsa", "MercOpcoesOutros",   "MercFuturoDolarEUA", "MercFuturoIndices", "MercFuturoJuros",
    "MercFuturoOutros",    "MercTermoAcoesOuro", "MercTermoOutros"};

class RendaVariavelXMLTest : public ::testing::Test
{
  protected:
    // The argument is only the markup inside the root element, so each test names just the
    // sections it is about.
    void Gravar(const QString& filhos)
    {
        central->GravarArquivoDeclaracao(DeclaranteRendaVariavel, VeskXMLMemoria::ArquivoDeclaracao(filhos));
    }

    // Declared ahead of the repository because members are initialised in order of declaration and
    // the next initialiser passes this pointer on. Both share one store, which lets a test look at
    // the document the repository works on.
    std::shared_ptr<VeskXMLMemoria> central = std::make_shared<VeskXMLMemoria>();
    std::shared_ptr<RepositorioRendaVariavelXML> repositorio =
        std::make_shared<RepositorioRendaVariavelXML>(central);
    IdDeclaracao id{DeclaranteRendaVariavel};
};

// A missing section reads as twelve empty months and is not added by the read; saved with a
// change, it goes after the executor.
TEST_F(RendaVariavelXMLTest, AMissingSectionReadsTwelveEmptyMonthsAndIsSavedAfterTheExecutor)
{
    Gravar("<Inventariante/><Procurador/>");
    ColecaoRendaVariavel* meses = repositorio->Recuperar(id);

    // The node is kept and read again after each save, so the checks below follow the live
    // document rather than a fresh parse.
    NoXML raiz = central->ObterDocumentoDeclaracao().document_element();
    EXPECT_EQ(VeskXMLMemoria::NomesFilhos(raiz), QStringList({"Inventariante", "Procurador"}));
    repositorio->Salvar(id);
    EXPECT_EQ(VeskXMLMemoria::NomesFilhos(raiz), QStringList({"Inventariante", "Procurador"}))
        << "the empty year it reads as is not written";
    // One non-zero value in one month is enough to make the year count as filled, and the next
    // save then writes the section.
    meses->ObterPorMes(12)->SetImpostoPago(1);
    repositorio->Salvar(id);
    // Put back to zero after the save: the section is already in the document, while the loop
    // below expects all twelve months in memory to be unfilled.
    meses->ObterPorMes(12)->SetImpostoPago(0);
    EXPECT_EQ(VeskXMLMemoria::NomesFilhos(raiz),
              QStringList({"Inventariante", "RendaVariaveis", "Procurador"}));
    NoXML secao = raiz.child("RendaVariaveis");
    // The change was in December alone, yet all twelve months are written.
    EXPECT_EQ(VeskXMLMemoria::NomesFilhos(secao).size(), 12);
    EXPECT_EQ(VeskXMLMemoria::NomesAtributos(secao.first_child()), AtributosMesRendaVariavel);
    ASSERT_EQ(meses->Quantidade(), 12);
    for (int mes = 1; mes <= 12; ++mes) {
        EXPECT_EQ(meses->GetLista()[mes - 1]->GetMes(), mes);
        EXPECT_FALSE(meses->GetLista()[mes - 1]->EstaPreenchida());
    }
    // A repeated retrieval hands back the same collection, so pointers taken earlier still refer
    // to the current data.
    EXPECT_EQ(repositorio->Recuperar(id), meses);
}

TEST_F(RendaVariavelXMLTest, MissingOrUnreadableValuesReadAsZero)
{
    // Decimals use a comma, so "12,5" reads as 12.5 and "-300,25" as -300.25, while "dez" and "x"
    // are no numbers and read as 0.
    Gravar("<RendaVariaveis><RendaVariavel Mes=\"1\" ImpostoPago=\"12,5\" IRFonteDayTradeMes=\"dez\">"
           "<GCComuns MercVistaAcoes=\"-300,25\" MercTermoOutros=\"x\"/></RendaVariavel></RendaVariaveis>");
    const RendaVariavel* janeiro = repositorio->Recuperar(id)->ObterPorMes(1);

    ASSERT_NE(janeiro, nullptr);
    EXPECT_DOUBLE_EQ(janeiro->GetImpostoPago(), 12.5);
    EXPECT_EQ(janeiro->GetIRFonteDayTradeMes(), 0);
    EXPECT_DOUBLE_EQ(janeiro->GetGCComuns().GetMercVistaAcoes(), -300.25);
    EXPECT_EQ(janeiro->GetGCComuns().GetMercTermoOutros(), 0);
    EXPECT_FALSE(janeiro->GetGCDayTrade().EstaPreenchido()) << "a missing day-trade child reads all zero";
}

TEST_F(RendaVariavelXMLTest, ADamagedSectionStillGivesTheTwelveMonthsInOrder)
{
    // Of the six entries only the two for month 3 and the one for month 1 name a month from 1 to
    // 12. The text month, month 13 and the entry with no month must neither add to the twelve nor
    // shift their order.
    Gravar("<RendaVariaveis><RendaVariavel Mes=\"3\" ImpostoPago=\"1\"/><RendaVariavel Mes=\"x\"/>"
           "<RendaVariavel Mes=\"3\" ImpostoPago=\"2\"/><RendaVariavel Mes=\"13\"/><RendaVariavel/>"
           "<RendaVariavel Mes=\"1\"/></RendaVariaveis>");
    const ColecaoRendaVariavel* meses = repositorio->Recuperar(id);

    ASSERT_EQ(meses->Quantidade(), 12);
    for (int mes = 1; mes <= 12; ++mes)
        EXPECT_EQ(meses->GetLista()[mes - 1]->GetMes(), mes);
    EXPECT_EQ(meses->ObterPorMes(3)->GetImpostoPago(), 1) << "the first reading of a repeated month is kept";
}

TEST_F(RendaVariavelXMLTest, ASavedStatementReadsBackValueForValue)
{
    Gravar("<Inventariante/>");
    ColecaoRendaVariavel* meses = repositorio->Recuperar(id);
    // Within a month every field gets a different value, so two swapped attributes would show up.
    // March, for example, has 300.03 as ImpostoPago, 302 for market 2 in GCComuns and -302.5 for
    // the same market in GCDayTrade.
    for (const auto& mes : meses->GetLista()) {
        const double base = mes->GetMes() * 100;
        mes->SetIRFonteDayTradeMes(base + 0.01);
        mes->SetIRFonteDayTradeAnteriorJaneiro(base + 0.02);
        mes->SetImpostoPago(base + 0.03);
        mes->SetImpostoRendaFonteLei(base + 0.04);
        mes->SetResultNegAteMesAnteriorOpComuns(base + 0.05);
        mes->SetResultNegAteMesAnteriorOpDayTrade(base + 0.06);
        for (int m = 0; m < GanhosLiquidosPerdas::QuantidadeMercados; ++m) {
            mes->GetGCComuns().SetValor(static_cast<GanhosLiquidosPerdas::Mercado>(m), base + m);
            mes->GetGCDayTrade().SetValor(static_cast<GanhosLiquidosPerdas::Mercado>(m), -(base + m) - 0.5);
        }
    }
    repositorio->Salvar(id);

    NoXML mesGravado = central->DocumentoGravado(DeclaranteRendaVariavel)
                           ->document_element()
                           .child("RendaVariaveis")
                           .first_child();
    EXPECT_EQ(VeskXMLMemoria::NomesAtributos(mesGravado), AtributosMesRendaVariavel);
    EXPECT_EQ(VeskXMLMemoria::NomesFilhos(mesGravado), QStringList({"GCComuns", "GCDayTrade"}));
    EXPECT_EQ(VeskXMLMemoria::NomesAtributos(mesGravado.child("GCDayTrade")), Mercados);
    // January's base is 100 and this is market 0, so the value set was -(100 + 0) - 0.5, written
    // with a decimal comma.
    EXPECT_STREQ(mesGravado.child("GCDayTrade").attribute("MercVistaAcoes").value(), "-100,5");

    // Clearing the cache and building a second repository forces the values to come from the XML
    // text; the first repository would still hold the objects just edited.
    central->LimparCache();
    auto outro = std::make_shared<RepositorioRendaVariavelXML>(central);
    const ColecaoRendaVariavel* lidos = outro->Recuperar(id);
    ASSERT_EQ(lidos->Quantidade(), 12);
    for (int i = 0; i < 12; ++i) {
        const RendaVariavel& a = *meses->GetLista()[i];
        const RendaVariavel& b = *lidos->GetLista()[i];
        EXPECT_EQ(b.GetMes(), a.GetMes());
        // Exact comparison on purpose: a value such as 100.01 has to survive the trip through text
        // without losing a digit that matters.
        EXPECT_EQ(b.GetIRFonteDayTradeMes(), a.GetIRFonteDayTradeMes());
        EXPECT_EQ(b.GetIRFonteDayTradeAnteriorJaneiro(), a.GetIRFonteDayTradeAnteriorJaneiro());
        EXPECT_EQ(b.GetImpostoPago(), a.GetImpostoPago());
        EXPECT_EQ(b.GetImpostoRendaFonteLei(), a.GetImpostoRendaFonteLei());
        EXPECT_EQ(b.GetResultNegAteMesAnteriorOpComuns(), a.GetResultNegAteMesAnteriorOpComuns());
        EXPECT_EQ(b.GetResultNegAteMesAnteriorOpDayTrade(), a.GetResultNegAteMesAnteriorOpDayTrade());
        for (int m = 0; m < GanhosLiquidosPerdas::QuantidadeMercados; ++m) {
            const auto mercado = static_cast<GanhosLiquidosPerdas::Mercado>(m);
            EXPECT_EQ(b.GetGCComuns().GetValor(mercado), a.GetGCComuns().GetValor(mercado));
            EXPECT_EQ(b.GetGCDayTrade().GetValor(mercado), a.GetGCDayTrade().GetValor(mercado));
        }
    }
}

TEST_F(RendaVariavelXMLTest, SavingBeforeRetrievingAndFailedLoadsRaise)
{
    // Caught by hand rather than with EXPECT_THROW because the text of the message is checked too.
    try {
        repositorio->Salvar(id);
        FAIL() << "expected a storage error";
    } catch (const ERepositorioXMLError& erro) {
        EXPECT_EQ(
            erro.Mensagem(),
            QStringLiteral("Repositório XML - Salvar Renda Variável antes de Recuperar Renda Variável"));
    }
    central->SetFalharAoAbrir(true);
    EXPECT_THROW(repositorio->Recuperar(id), ERepositorioXMLError);
    // A load that failed must leave no declaration id under this cache code, as if it had never
    // been tried.
    EXPECT_FALSE(central->ObterIdDeclaracaoCache(CodigoCacheRendaVariavel));
}

TEST_F(RendaVariavelXMLTest, TheControllerForwardsToTheRegistry)
{
    Gravar("<Inventariante/>");
    CadastroRendaVariavel cadastro(repositorio);
    ControladorRendaVariavel controlador(cadastro);
    // Edits January through the controller, so the results read below depend on the controller and
    // the registry sharing one collection.
    controlador.Recuperar(id)->GetLista()[0]->GetGCComuns().SetMercVistaAcoes(1000);

    EXPECT_DOUBLE_EQ(controlador.ObterResultadoComuns(id, 1), 1000);
    // Compared with the registry's own answer, which keeps this test independent of how the tax is
    // worked out.
    EXPECT_DOUBLE_EQ(controlador.ObterImpostoDevidoComuns(id, 1), cadastro.ObterImpostoDevidoComuns(id, 1));
    controlador.Salvar(id);
    EXPECT_EQ(central->GetGravacoes(VeskXMLMemoria::DEC), 1);
}

} // namespace
