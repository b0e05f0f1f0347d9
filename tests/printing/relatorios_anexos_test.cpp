// The rural-activity and variable-income reports, and the list of declarations, as document
// models built through a real facade.

#include "printing/relatorio_lista_declaracoes.h"
#include "printing/relatorios_anexos.h"
#include "tests/printing/impressao_fixture.h"

#include "model/bens_ar.h"
#include "model/identificacao_ar.h"
#include "model/renda_variavel.h"

namespace
{

// These tests build printed reports as in-memory document models and check their section names,
// titles and cell texts, so nothing has to be rendered. The fixture's helpers store a rural
// property through the facade and build the rural report for one group, Brazil or abroad, chosen
// by the same `exterior` flag. A test fills a declaration, saves it, then builds the report, which
// reads through that same facade. The list of declarations needs no facade, so its test stands
// outside the fixture and passes the declarations directly.
class AnexosTest : public ImpressaoTest
{
  protected:
    void AdicionarImovel(const IdDeclaracao& id, bool exterior, double participacao = 100)
    {
        auto imovel = std::make_unique<IdentificacaoAR>();
        imovel->SetCodigo("1");
        imovel->SetNomeImovel("FAZENDA BOA VISTA");
        imovel->SetLocalizacaoImovel("ESTRADA VELHA KM 3");
        imovel->SetParticipacao(participacao);
        imovel->SetArea(1234.5);
        imovel->SetCondicaoExploracao("1");
        imovel->SetNumeroDTX("12345678");
        // The facade takes ownership of the property, so every setter has to run before this call;
        // the save that follows must name the same declaration and group.
        fachada->IncluirIdentificacaoAR(id, std::move(imovel), exterior);
        fachada->SalvarIdentificacaoAR(id, exterior);
    }

    Relatorio Rural(const IdDeclaracao& id, bool exterior)
    {
        return TfrImpressaoAtividadeRural(fachada).Montar(id, exterior);
    }
};

TEST_F(AnexosTest, ARuralGroupWithoutPropertiesPrintsNothing)
{
    // Only the Brazil group gets a property, so one declaration shows both outcomes: a filled
    // report for Brazil and an empty one for abroad.
    auto id = NovaDeclaracao(true);
    AdicionarImovel(*id, false);
    const Relatorio brasil = Rural(*id, false);
    EXPECT_FALSE(brasil.Vazio());
    EXPECT_EQ(brasil.cabecalhoPagina[3].Textos(), QStringList{"ATIVIDADE RURAL - BRASIL"});
    EXPECT_EQ(brasil.nomeDocumento, "111.444.777-35-Atividade Rural-Vesk2006");
    EXPECT_TRUE(Rural(*id, true).Vazio());
}

TEST_F(AnexosTest, TheBrazilReportShowsItsPartsInOrder)
{
    auto id = NovaDeclaracao(true);
    AdicionarImovel(*id, false);
    auto bem = std::make_unique<BemAR>();
    bem->SetCodigo("01");
    bem->SetDiscriminacao("TRATOR");
    bem->SetValorAnoAtual(50000);
    fachada->IncluirBemAR(*id, std::move(bem), false);
    fachada->SalvarBensAR(*id, false);
    const Relatorio r = Rural(*id, false);
    EXPECT_EQ(r.NomesSecoes(), (QStringList{"srIdentificacaoAR", "srReceitasDespesas", "srApuracao",
                                            "srRebanho", "srBensAR", "srDividasARSem"}));
    // A participation of 100 has its two decimals; the area too; the DTX number shows in Brazil.
    EXPECT_EQ(r.Procurar("srIdentificacaoAR")->linhas[0].Textos(),
              (QStringList{"1", "100,00", "1", "FAZENDA BOA VISTA", "1.234,50", "12345678"}));
    // Rows count from zero, so index 2 is March; with no income or expenses entered, the month
    // still prints with zeros.
    EXPECT_EQ(r.Procurar("srReceitasDespesas")->linhas[2].Textos(), (QStringList{"MARÇO", "0,00", "0,00"}));
    EXPECT_EQ(r.Procurar("srRebanho")->linhas.size(), 5u);
    EXPECT_EQ(r.Procurar("srRebanho")->linhas[3].Textos().first(), "Asininos, eqüinos e muares");
    EXPECT_TRUE(r.Procurar("srApuracao")->Valor("Resultado I"));
    EXPECT_EQ(r.Procurar("srBensAR")->linhas[0].Textos(), (QStringList{"01", "TRATOR", "50.000,00"}));
    // A part with no entries keeps its place in the order, but under a section name ending in
    // "Sem" and with a single line of notice.
    EXPECT_EQ(r.Procurar("srDividasARSem")->Textos(),
              (QStringList{"DIVIDAS VINCULADAS À ATIVIDADE RURAL", "Sem informações"}));
}

TEST_F(AnexosTest, AbroadHasNoDtxColumnAndItsOwnComputation)
{
    auto id = NovaDeclaracao(true);
    AdicionarImovel(*id, true);
    auto bem = std::make_unique<BemAR>();
    bem->SetCodigo("01");
    bem->SetDiscriminacao("GALPAO");
    // Code 9999 has no country name to show, which leaves the last cell of the asset's second row
    // empty.
    bem->SetPaisBem(9999);
    fachada->IncluirBemAR(*id, std::move(bem), true);
    fachada->SalvarBensAR(*id, true);
    const Relatorio r = Rural(*id, true);
    EXPECT_EQ(r.NomesSecoes(), (QStringList{"srIdentificacaoAR", "srReceitasdespesasExteriorSem",
                                            "srApuracao", "srRebanho", "srBensAR", "srDividasARSem"}));
    EXPECT_EQ(r.Procurar("srReceitasdespesasExteriorSem")->Textos(),
              (QStringList{"RECEITAS E DESPESAS", "Sem Informações"}));
    EXPECT_FALSE(r.Procurar("srIdentificacaoAR")->Textos().contains("Nº na D.T.X."));
    // Five cells against the six of the Brazil row: the DTX number is dropped along with its
    // heading, although the helper sets one on the property.
    EXPECT_EQ(r.Procurar("srIdentificacaoAR")->linhas[0].celulas.size(), 5u);
    const Secao* apuracao = r.Procurar("srApuracao");
    EXPECT_EQ(apuracao->linhas[1].Textos().first(), "Resultado I - US$");
    EXPECT_EQ(apuracao->linhas[2].Textos().first(), "Resultado I - R$");
    // The lookup needs the whole label: rows starting with "Resultado I" exist here, one in
    // dollars and one in reais, yet the bare label finds none.
    EXPECT_FALSE(apuracao->Valor("Resultado I"));
    // The country's code and (unknown) name under the description.
    EXPECT_EQ(r.Procurar("srBensAR")->linhas[1].Textos(), (QStringList{"", "9999", ""}));
}

TEST_F(AnexosTest, TheVariableIncomeSummaryPrintsTwelveMonthsOnceOneIsFilled)
{
    auto id = NovaDeclaracao(true);
    // Built before any month is filled, the summary is empty; this has to come before the edit
    // below.
    EXPECT_TRUE(TfrImpressaoRendaVariavel(fachada).Montar(*id).Vazio());
    ColecaoRendaVariavel* meses = fachada->RecuperarRendaVariavel(*id);
    // Months count from 1 here but sections from 0, so month 3 is checked below as `secoes[2]`.
    meses->ObterPorMes(3)->GetGCComuns().SetMercVistaAcoes(5000);
    fachada->SalvarRendaVariavel(*id);

    const Relatorio r = TfrImpressaoRendaVariavel(fachada).Montar(*id);
    // A fatal assertion, because the lines below index into the sections and would read past the
    // end of a shorter list.
    ASSERT_EQ(r.secoes.size(), 12u);
    EXPECT_EQ(r.secoes.front().titulo, "GANHOS LÍQUIDOS OU PERDAS - JANEIRO/2005");
    EXPECT_EQ(r.secoes[1].titulo, "GANHOS LÍQUIDOS OU PERDAS - FEVEREIRO/2005");
    EXPECT_EQ(r.secoes.back().titulo, "GANHOS LÍQUIDOS OU PERDAS - DEZEMBRO/2005");
    // The rate shows in each month, including the eleven with no gains.
    for (const Secao& mes : r.secoes)
        EXPECT_EQ(mes.Valor("Alíquota do imposto"), "15%");
    const Secao& marco = r.secoes[2];
    EXPECT_EQ(marco.Valor("Mercado à vista - Ações"), "5.000,00");
    // 15% of 5.000,00 is 750,00, and with no other gains in the month the total tax is the same.
    EXPECT_EQ(marco.Valor("IMPOSTO DEVIDO"), "750,00");
    EXPECT_EQ(marco.Valor("Total do imposto devido"), "750,00");
    EXPECT_EQ(r.cabecalhoPagina[3].Textos(), QStringList{"RESUMO DE APURAÇÃO DE GANHOS - RENDA VARIÁVEL"});
}

TEST(ListaDeclaracoes, EachRowFollowsItsDeclaration)
{
    IdDeclaracao gravada("11144477735");
    gravada.SetCPF("11144477735");
    gravada.SetNome("JOSÉ DA SILVA");
    gravada.SetCompleta(true);
    gravada.SetGerada(true);
    IdDeclaracao transmitida("52998224725");
    transmitida.SetCPF("52998224725");
    transmitida.SetNome("ANA");
    transmitida.SetRecibo("1234567890");
    // The rows keep the order of the list given: 529.982.247-25 comes before 111.444.777-35, so
    // there is no sorting by CPF.
    const Relatorio r = TfrImpressaoAbrir::Montar({&transmitida, &gravada});
    EXPECT_EQ(r.nomeDocumento, "Lista de Declarações-Vesk 2006");
    const Secao& linhas = r.secoes.front();
    ASSERT_EQ(linhas.linhas.size(), 2u);
    // The stored receipt has ten digits and printing appends check digits; `mid(10)` skips the
    // first ten and leaves just those, which the expected text puts after the hyphen.
    const QString recibo = ClasseNumeroRecibo::AcrescentarDigitos("1234567890");
    EXPECT_EQ(linhas.linhas[0].Textos(), (QStringList{"Não", "Não", "Sim", "12.34.56.78.90-" + recibo.mid(10),
                                                      "529.982.247-25", "ANA"}));
    EXPECT_EQ(linhas.linhas[1].Textos(),
              (QStringList{"Sim", "Sim", "Não", "", "111.444.777-35", "JOSÉ DA SILVA"}));
    // Field names match whatever their case, and an unknown one gives an empty text instead of
    // failing.
    EXPECT_EQ(TfrImpressaoAbrir::ValorCampo(gravada, "gRaVaDa"), "Sim");
    EXPECT_EQ(TfrImpressaoAbrir::ValorCampo(gravada, "Outro"), "");
}

} // namespace
