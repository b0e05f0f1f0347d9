// The declaration report as a document model, built through a real facade: which sections
// print, in which order, with which substitutes and values.

#include "printing/formatos_impressao.h"
#include "printing/relatorio_declaracao.h"
#include "tests/printing/impressao_fixture.h"

#include "model/conjuge.h"
#include "model/formatador.h"
#include "model/resumo.h"

namespace
{

// The order matters as much as the names, because the tests compare whole lists. Position 12 is
// the spouse section and 13 the estate section, and EscolhaConjugeTest reads those two by index,
// so an entry inserted before them moves its expectations too.
const QStringList kVaziaCompleta = {
    "srIdentificacao", "srRendJuridicaSem", "srRendJuridicaDepSem", "srRendFisica",     "srRendFisicaDep",
    "srIsentos",       "srExclusiva",       "srImpostoPago",        "srDependentesSem", "srPagamentosSem",
    "srBensSem",       "srDividasSem",      "srConjugeSem",         "srInventariante",  "srResumo"};

class RelatorioDeclaracaoTest : public ImpressaoTest
{
  protected:
    // Returns the document model without printing it. A null `selecao` means that nothing was
    // deselected. Each call makes a new report object over the shared facade, so no report state
    // carries over between calls, though the declaration itself may be changed by building (see
    // the quota test).
    Relatorio Montar(const std::shared_ptr<IdDeclaracao>& id, const SrVisible* selecao = nullptr)
    {
        TfrImpressaoDeclaracao relatorio(fachada);
        // The paper is set explicitly; the flag is the one that gives Letter when it is true.
        relatorio.DefinirPapel(false, {});
        return relatorio.Montar(id, selecao);
    }

    // A complete declaration with something in every list.
    std::shared_ptr<IdDeclaracao> Preenchida(bool completa)
    {
        // `completa` only picks the model. Both models receive the same lists, so differences
        // between the complete and simplified tests come from the arrangement and not from the
        // data.
        auto id = NovaDeclaracao(completa);
        // The amounts are income, tax withheld, social security and 13th salary, in that order.
        // The complete report prints social security before the tax, so its columns do not follow
        // the arguments.
        AdicionarRendPJ(*id, false, "60701190000104", "EMPRESA SA", 64321.77, 7001.13, 3300.30, 5100);
        // Both payers belong to the taxpayer (the `false`), which is why the dependants' payer
        // section still prints its substitute in the filled declaration.
        AdicionarRendPJ(*id, false, "11222333000181", "OUTRA LTDA", 1000, 0);
        // The key returned here ties the first payment to this dependant. The second payment uses
        // 999, which belongs to no dependant, to exercise the lookup that finds nobody.
        const int chave = AdicionarDependente(*id, "MARIA DA SILVA")->GetChaveBeneficiario();
        AdicionarPagamento(*id, "03", "ESCOLA ABC", 3000, chave);
        AdicionarPagamento(*id, "04", "ESCOLA SEM ALUNO", 500, 999);
        AdicionarBem(*id, "CASA", 10000.10, 12000.25);
        // The last argument is the country code. The three assets cover a home asset with no code,
        // a known code (607) and a code with no country name (9999).
        AdicionarBem(*id, "APARTAMENTO EM LISBOA", 1000, 2000, 1, 607);
        AdicionarBem(*id, "TERRENO NO NADA", 1, 2, 1, 9999);
        AdicionarDivida(*id, "FINANCIAMENTO", 5000, 3999.99);
        return id;
    }
};

// A declaration with no entries still prints all fifteen sections: lists give way to their
// substitutes, while sections with fixed rows print zeros.
TEST_F(RelatorioDeclaracaoTest, AnEmptyCompleteDeclarationPrintsEverySubstituteInTheUsualOrder)
{
    const Relatorio r = Montar(NovaDeclaracao(true));
    EXPECT_EQ(r.NomesSecoes(), kVaziaCompleta);
    // Only the last text is compared, since the section's title comes before it. The dependants'
    // payer section is left out of this loop because its wording has a capital I, and it is
    // checked in full below.
    for (const char* nome : {"srRendJuridicaSem", "srDependentesSem", "srPagamentosSem", "srBensSem",
                             "srDividasSem", "srConjugeSem"})
        EXPECT_EQ(r.Procurar(nome)->Textos().last(), "Sem informações") << nome;
    EXPECT_EQ(r.Procurar("srRendJuridicaDepSem")->Textos(),
              (QStringList{"RENDIMENTOS TRIBUTÁVEIS RECEBIDOS DE PESSOAS JURÍDICAS PELOS DEPENDENTES",
                           "Sem Informações"}));
    // Twelve months of zeros, then the rule and the total.
    const Secao* fisica = r.Procurar("srRendFisica");
    // Fatal on purpose: the next checks index rows 0 and 11, which must exist.
    ASSERT_EQ(fisica->linhas.size(), 14u);
    EXPECT_EQ(fisica->linhas[0].Textos().mid(0, 2), (QStringList{"JAN", "0,00"}));
    EXPECT_EQ(fisica->linhas[11].Textos().first(), "DEZ");
    EXPECT_EQ(r.Procurar("srInventariante")->titulo, "ESPÓLIO");
    EXPECT_EQ(r.nomeDocumento, "111.444.777-35-Declaração-Vesk 2006");
}

TEST_F(RelatorioDeclaracaoTest, AFilledCompleteDeclarationShowsTheFacadesValues)
{
    auto id = Preenchida(true);
    Conjuge* conjuge = fachada->RecuperarConjuge(*id);
    conjuge->SetCPF("86288366757");
    // Common assets informed, together with a spouse who is not on the simplified model, is the
    // pair of answers that selects srConjugeComp.
    conjuge->SetBensComunsInformados(SimNaoSim);
    conjuge->SetEhSimplificada(SimNaoNao);
    conjuge->SetBaseCalculo(30000);
    fachada->SalvarConjuge(*id);
    const Relatorio r = Montar(id);

    EXPECT_EQ(r.NomesSecoes(), (QStringList{"srIdentificacao", "srRendJuridica", "srRendJuridicaDepSem",
                                            "srRendFisica", "srRendFisicaDep", "srIsentos", "srExclusiva",
                                            "srImpostoPago", "srDependentes", "srPagamentos", "srBens",
                                            "srDividas", "srConjugeComp", "srInventariante", "srResumo"}));
    // The fourth header row carries the title that tells the complete model from the simplified
    // one.
    EXPECT_EQ(r.cabecalhoPagina[3].Textos(), QStringList{"DECLARAÇÃO DE AJUSTE ANUAL"});
    EXPECT_EQ(r.Procurar("srIdentificacao")->Valor("CPF: "), "111.444.777-35");

    const Secao* pj = r.Procurar("srRendJuridica");
    EXPECT_EQ(pj->Valor("CNPJ/CPF da principal fonte pagadora: "), "60.701.190/0001-04");
    EXPECT_EQ(pj->linhas[0].Textos(), (QStringList{"EMPRESA SA", "60.701.190/0001-04", "64.321,77",
                                                   "3.300,30", "7.001,13", "5.100,00"}));
    // The total is checked twice: against the facade, to show that both agree, and against a
    // literal, to catch an error they might share. 64.321,77 + 1.000,00 = 65.321,77.
    EXPECT_EQ(pj->Valor("TOTAL"), FormatarQuantia(fachada->ObterTotalRendimentosRendPJ(*id, false)));
    EXPECT_EQ(pj->Valor("TOTAL"), "65.321,77");

    EXPECT_EQ(r.Procurar("srDependentes")->Valor("TOTAL DE DEDUÇÃO COM DEPENDENTES"),
              FormatarQuantia(fachada->CalcularDeducaoDependentes(*id)));
    // The school of the dependant names her; the one whose key matches nobody names nobody.
    const QStringList pagamentos = r.Procurar("srPagamentos")->Textos();
    // Two payments are printed but the caption appears once, so an unmatched key drops the caption
    // as well as the name.
    EXPECT_EQ(pagamentos.count("Nome do dependente/alimentando: "), 1);
    EXPECT_TRUE(pagamentos.contains("MARIA DA SILVA"));

    // Each asset takes two rows here, and the odd ones (1, 3, 5) hold the country code and name of
    // the first, second and third asset. An unknown code is still printed, with the name left
    // blank.
    const Secao* bens = r.Procurar("srBens");
    EXPECT_EQ(bens->linhas[1].Textos(), (QStringList{"", "", "BRASIL"}));
    EXPECT_EQ(bens->linhas[3].Textos(), (QStringList{"", "607", "PORTUGAL"}));
    EXPECT_EQ(bens->linhas[5].Textos(), (QStringList{"", "9999", ""}));
    EXPECT_EQ(bens->linhas.back().Textos(),
              (QStringList{"TOTAL", FormatarQuantia(fachada->ObterTotalBensAnoAnterior(*id)),
                           FormatarQuantia(fachada->ObterTotalBensAnoAtual(*id))}));
    EXPECT_EQ(r.Procurar("srDividas")->linhas.back().Textos(),
              (QStringList{"TOTAL", "5.000,00", "3.999,99"}));
    EXPECT_EQ(r.Procurar("srConjugeComp")->Valor("CPF do cônjuge: "), "862.883.667-57");
    EXPECT_EQ(r.Procurar("srConjugeComp")->Valor("Base de cálculo"), "30.000,00");

    // The summary is calculated again, separately from the report, so the section is compared with
    // the facade's own results and not with figures copied from a printout.
    CalculosResumoCompleta resumo(id.get());
    fachada->CalcularResumoCompleta(resumo);
    const Secao* secaoResumo = r.Procurar("srResumo");
    EXPECT_EQ(secaoResumo->Valor("Recebidos de pessoas jurídicas pelo titular"),
              Formatador::FormatarValor(resumo.GetRendPJTitular()));
    EXPECT_EQ(secaoResumo->Valor("Base de cálculo"), Formatador::FormatarValor(resumo.GetBaseCalculo()));
    EXPECT_EQ(secaoResumo->Valor("IMPOSTO A RESTITUIR"),
              Formatador::FormatarValor(resumo.GetImpostoARestituir()));
    // Current-year values of the three assets: 12.000,25 + 2.000,00 + 2,00 = 14.002,25.
    EXPECT_EQ(secaoResumo->Valor("Bens e direitos em 31/12/2005"), "14.002,25");
}

TEST_F(RelatorioDeclaracaoTest, ASimplifiedDeclarationHasItsOwnArrangement)
{
    auto id = Preenchida(false);
    const Relatorio r = Montar(id);
    // The payments added by Preenchida have no section in this model. The spouse questions were
    // not answered, so srConjugeSem prints here as it does in the complete model.
    EXPECT_EQ(r.NomesSecoes(), (QStringList{"srIdentificacao", "srRendJuridicaSimpl", "srRendJuridicaDepSem",
                                            "srRendImpPagoSimplTit", "srRendImpPagoSimplDep",
                                            "srTransportesSimpl", "srDependentes", "srBens", "srDividas",
                                            "srConjugeSem", "srInventariante", "srResumoSimpl"}));
    EXPECT_EQ(r.cabecalhoPagina[3].Textos(), QStringList{"DECLARAÇÃO DE AJUSTE ANUAL SIMPLIFICADA"});
    // Four columns, no social security or 13th salary; no deduction for dependants.
    EXPECT_EQ(r.Procurar("srRendJuridicaSimpl")->linhas[0].Textos(),
              (QStringList{"EMPRESA SA", "60.701.190/0001-04", "64.321,77", "7.001,13"}));
    // Valor gives an optional, so this checks that the caption itself is absent, not that its
    // amount is zero.
    EXPECT_FALSE(r.Procurar("srDependentes")->Valor("TOTAL DE DEDUÇÃO COM DEPENDENTES"));
    CalculosResumoSimples resumo(id.get());
    fachada->CalcularResumoSimples(resumo);
    EXPECT_EQ(r.Procurar("srResumoSimpl")->Valor("Desconto simplificado"),
              Formatador::FormatarValor(resumo.GetDescontoSimplificado()));
    EXPECT_EQ(r.Procurar("srResumoSimpl")->Valor("IMPOSTO DEVIDO"),
              Formatador::FormatarValor(resumo.GetImpostoDevido()));
}

// One cleared flag and its effect. `completa` must name a model in which the flag has a section,
// otherwise nothing disappears and the last check of the test fails.
struct CasoSelecao {
    SrVisible::Quadro quadro;
    bool completa;
    const char* somem; // sections (and substitutes) that no longer print
};

class SelecaoTest : public RelatorioDeclaracaoTest, public ::testing::WithParamInterface<CasoSelecao>
{
};

TEST_P(SelecaoTest, AClearedFlagHidesExactlyItsSection)
{
    const CasoSelecao caso = GetParam();
    auto id = NovaDeclaracao(caso.completa);
    // The unfiltered list of the same declaration is the baseline. The expected result is that
    // list minus the named sections, so the test also notices a section that vanishes or moves
    // without being asked to.
    const QStringList todas = Montar(id).NomesSecoes();
    SrVisible selecao;
    selecao.Set(caso.quadro, false);
    QStringList esperadas = todas;
    // `somem` is split at blanks, so one case can name several sections.
    for (const QString& nome : QString::fromLatin1(caso.somem).split(' '))
        esperadas.removeAll(nome);
    EXPECT_EQ(Montar(id, &selecao).NomesSecoes(), esperadas);
    // Guards the table: a misspelt name would remove nothing and leave both lists equal.
    EXPECT_NE(esperadas, todas);
}

// The declarations are empty, so the names are those of the substitutes: a flag governs the
// substitute as well as the filled section. Bens and ConjugeComp appear for both models because
// they share those flags, whereas the payer sections have separate flags for each model even where
// the substitute's name is the same.
INSTANTIATE_TEST_SUITE_P(
    Flags, SelecaoTest,
    ::testing::Values(CasoSelecao{SrVisible::Identificacao, true, "srIdentificacao"},
                      CasoSelecao{SrVisible::RendJuridica, true, "srRendJuridicaSem"},
                      CasoSelecao{SrVisible::RendJuridicaDep, true, "srRendJuridicaDepSem"},
                      CasoSelecao{SrVisible::RendFisica, true, "srRendFisica"},
                      CasoSelecao{SrVisible::RendFisicaDep, true, "srRendFisicaDep"},
                      CasoSelecao{SrVisible::Isentos, true, "srIsentos"},
                      CasoSelecao{SrVisible::Exclusiva, true, "srExclusiva"},
                      CasoSelecao{SrVisible::ImpostoPago, true, "srImpostoPago"},
                      CasoSelecao{SrVisible::Dependentes, true, "srDependentesSem"},
                      CasoSelecao{SrVisible::Pagamentos, true, "srPagamentosSem"},
                      CasoSelecao{SrVisible::Bens, true, "srBensSem"},
                      CasoSelecao{SrVisible::Dividas, true, "srDividasSem"},
                      CasoSelecao{SrVisible::ConjugeComp, true, "srConjugeSem"},
                      CasoSelecao{SrVisible::Espolio, true, "srInventariante"},
                      CasoSelecao{SrVisible::Resumo, true, "srResumo"},
                      CasoSelecao{SrVisible::RendJuridicaSimpl, false, "srRendJuridicaSem"},
                      CasoSelecao{SrVisible::RendJuridicaDepSimpl, false, "srRendJuridicaDepSem"},
                      CasoSelecao{SrVisible::RendImpPagoSimplTit, false, "srRendImpPagoSimplTit"},
                      CasoSelecao{SrVisible::RendImpPagoSimplDep, false, "srRendImpPagoSimplDep"},
                      CasoSelecao{SrVisible::TransportesSimpl, false, "srTransportesSimpl"},
                      CasoSelecao{SrVisible::ResumoSimpl, false, "srResumoSimpl"},
                      CasoSelecao{SrVisible::Bens, false, "srBensSem"},
                      CasoSelecao{SrVisible::ConjugeComp, false, "srConjugeSem"}));

TEST_F(RelatorioDeclaracaoTest, SelectionsOfTheOtherModelAndOfTheAnnexesChangeNothing)
{
    // A complete declaration, with flags cleared for simplified sections and for annexes that have
    // no section in this report. The list must stay whole.
    auto id = NovaDeclaracao(true);
    SrVisible selecao;
    for (const auto quadro : {SrVisible::RendJuridicaSimpl, SrVisible::ResumoSimpl, SrVisible::RendaVariavel,
                              SrVisible::AtividadeRuralBrasil, SrVisible::AtividadeRuralExterior})
        selecao.Set(quadro, false);
    EXPECT_EQ(Montar(id, &selecao).NomesSecoes(), kVaziaCompleta);
    // A new selection passed unchanged prints what no selection prints.
    const SrVisible nova;
    EXPECT_EQ(Montar(id, &nova).NomesSecoes(), kVaziaCompleta);
}

TEST_F(RelatorioDeclaracaoTest, OnlyTheSummaryChecked)
{
    auto id = NovaDeclaracao(true);
    SrVisible selecao;
    // The boxes are numbered from 0 to QuantidadeQuadros - 1, so the loop reaches each flag,
    // annexes included, and leaves only Resumo set.
    for (std::size_t q = 0; q < SrVisible::QuantidadeQuadros; ++q)
        selecao.Set(static_cast<SrVisible::Quadro>(q), q == SrVisible::Resumo);
    EXPECT_EQ(Montar(id, &selecao).NomesSecoes(), QStringList{"srResumo"});
}

struct CasoConjuge {
    TSimNao bensComuns;
    TSimNao simplificada;
    const char* secao;
};

class EscolhaConjugeTest : public RelatorioDeclaracaoTest, public ::testing::WithParamInterface<CasoConjuge>
{
};

TEST_P(EscolhaConjugeTest, TheSpousesAnswersChooseTheSection)
{
    auto id = NovaDeclaracao(true);
    // The answers are set directly on the object the facade hands out. Montar works through the
    // same facade and sees them without a SalvarConjuge call.
    Conjuge* conjuge = fachada->RecuperarConjuge(*id);
    conjuge->SetBensComunsInformados(GetParam().bensComuns);
    conjuge->SetEhSimplificada(GetParam().simplificada);
    const QStringList secoes = Montar(id).NomesSecoes();
    // Checking position 12 and then srInventariante at 13 proves that exactly one spouse section
    // prints and that it keeps its place after the debts.
    EXPECT_EQ(secoes[12], GetParam().secao);
    EXPECT_EQ(secoes[13], "srInventariante");
    // With the flag off no spouse section prints, whatever the answers.
    SrVisible semConjuge;
    // ConjugeComp switches off all three variants. ConjugeSimp is set to true to show that it
    // cannot bring the simplified variant back on its own.
    semConjuge.SetConjugeComp(false);
    semConjuge.SetConjugeSimp(true);
    const QStringList sem = Montar(id, &semConjuge).NomesSecoes();
    for (const char* nome : {"srConjugeComp", "srConjugeSimp", "srConjugeSem"})
        EXPECT_FALSE(sem.contains(nome));
}

// The common-assets answer is decided first: anything but yes gives the substitute, even with a
// simplified spouse. After a yes, only an explicit yes to the simplified question gives
// srConjugeSimp; no and unanswered both give srConjugeComp.
INSTANTIATE_TEST_SUITE_P(Respostas, EscolhaConjugeTest,
                         ::testing::Values(CasoConjuge{SimNaoNaoRespondido, SimNaoSim, "srConjugeSem"},
                                           CasoConjuge{SimNaoNao, SimNaoSim, "srConjugeSem"},
                                           CasoConjuge{SimNaoSim, SimNaoSim, "srConjugeSimp"},
                                           CasoConjuge{SimNaoSim, SimNaoNao, "srConjugeComp"},
                                           CasoConjuge{SimNaoSim, SimNaoNaoRespondido, "srConjugeComp"}));

TEST_F(RelatorioDeclaracaoTest, TheRectifyingAnswerChoosesTheReceiptCaption)
{
    auto id = NovaDeclaracao(true);
    Declaracao& d = Decl(id);
    // Both numbers are stored and differ, so the test can tell that caption and number change
    // together.
    d.SetNumeroReciboUltimaDeclaracao("1234567890");
    d.SetNumeroReciboDeclaracaoAnterior("9876543210");
    // Rebuilds the report at each call, so it shows the answer set just before. The temporary
    // report lives until the row's texts have been returned by value.
    const auto linha = [&] { return Montar(id).Procurar("srIdentificacao")->linhas.at(7).Textos(); };
    d.SetRetificadora(SimNaoNaoRespondido);
    EXPECT_EQ(linha(),
              (QStringList{"Retificadora? ", "",
                           "Nº do recibo da última declaração entregue do exercício de 2005", "1234567890"}));
    d.SetRetificadora(SimNaoSim);
    EXPECT_EQ(linha(),
              (QStringList{"Retificadora? ", "SIM",
                           "Nº do recibo da declaração anterior do exercício de 2006", "9876543210"}));
}

TEST_F(RelatorioDeclaracaoTest, TheSummaryReconcilesTheQuotaCount)
{
    auto id = NovaDeclaracao(true);
    AdicionarRendPJ(*id, false, "60701190000104", "EMPRESA SA", 60000, 0);
    Declaracao& d = Decl(id);
    // Zero quotas on income with no tax withheld: building the report raises the count to 1 and
    // also writes it back to the declaration, as the second check shows. Montar is therefore not
    // free of side effects.
    d.SetNumeroQuotas(0);
    EXPECT_EQ(Montar(id).Procurar("srResumo")->Valor("Número de Quotas"), "1");
    EXPECT_EQ(d.GetNumeroQuotas(), 1);
    // A stored count above the allowed maximum prints the maximum.
    d.SetNumeroQuotas(8);
    const int maximo = d.CalcularNumeroMaximoQuotas();
    // Set again after asking for the maximum, so that the stored count is surely 8 when the report
    // is built, whatever the calculation leaves behind.
    d.SetNumeroQuotas(8);
    EXPECT_EQ(Montar(id).Procurar("srResumo")->Valor("Número de Quotas"), QString::number(maximo));
}

// The dot follows the second digit and the hyphen the fifth, or the last digit if there are fewer.
// "123" thus becomes "12.3-", with the hyphen kept although nothing follows it, and empty input
// stays empty with no marks.
TEST(FormatarCEP, InsertsTheMarksAsTheRuleSays)
{
    EXPECT_EQ(TfrImpressaoDeclaracao::FormatarCEP("12345678"), "12.345-678");
    EXPECT_EQ(TfrImpressaoDeclaracao::FormatarCEP(""), "");
    EXPECT_EQ(TfrImpressaoDeclaracao::FormatarCEP("123"), "12.3-");
    EXPECT_EQ(TfrImpressaoDeclaracao::FormatarCEP("12345"), "12.345-");
}

} // namespace
