/*
 * Builds two printable annexes of a declaration, rural activity (in Brazil or abroad) and the
 * monthly gains of variable income, and sends them to a print run or straight to the printer. In
 * both classes Montar keeps the address of the declaration in id_, checks that there is data, and
 * adds sections made by private-style helpers that take their figures from fachada_. With no data
 * it returns an empty report, which Enviar drops. The paper is a separate step: DefinirPapel fills
 * papel_, and Montar copies it into the report, so it must be called before Montar to have an
 * effect. Totals and taxes come from the facade or the model; the code here mostly lays them out,
 * with column widths as fractions of the line that add up to 1.
 */
#include "printing/relatorios_anexos.h"

#include "model/bens_ar.h"
#include "model/dividas_ar.h"
#include "model/identificacao_ar.h"
#include "model/rebanho_ar.h"
#include "model/receitas_despesas_ar.h"
#include "model/renda_variavel.h"
#include "model/resultado_ar.h"
#include "persistence/i_fachada_vesk.h"
#include "printing/montagem_relatorio.h"

using namespace montagem;

namespace
{

// Shared by the goods and debts sections. The section of revenue abroad has its own literal, with
// a capital I, so a change here does not reach it.
const QString kSemInformacoesAnexos = QStringLiteral("Sem informações");

// Takes the report by value so that it can be moved on to the run or the printer without a copy.
void Enviar(Relatorio relatorio, ExecucaoImpressao* execucao)
{
    // Montar returns a report with nothing in it when the declaration lacks the data, so this test
    // keeps an annex without content out of the run and off the printer.
    if (relatorio.Vazio())
        return;
    // With a run the report joins the other documents in it; a null run means the report is
    // printed by itself.
    if (execucao)
        execucao->Adicionar(std::move(relatorio));
    else
        ImprimirRelatorio(std::move(relatorio));
}

// A caption padded by the column and its amount.
LinhaRelatorio LegendaQuantia(const QString& legenda, double valor)
{
    // The caption is a Memo cell of 0.8 and the amount takes the other 0.2, so the amounts of
    // successive lines stand in one column.
    return Linha({Memo(legenda, 0.8), Quantia(valor, 0.2)});
}

} // namespace

// --- Rural activity ---------------------------------------------------------------------------

void TfrImpressaoAtividadeRural::DefinirPapel(bool carta)
{
    // Asks the printer for its paper names and hands them to the other overload, which can be
    // called directly when the names are already known.
    DefinirPapel(carta, NomesPapeisDaImpressora());
}

void TfrImpressaoAtividadeRural::DefinirPapel(bool carta, const QStringList& nomesDaImpressora)
{
    // The "::" is needed: inside the class the plain name finds the member functions, which hide
    // the free function from montagem that returns the paper.
    papel_ = ::DefinirPapel(carta, nomesDaImpressora);
}

QString TfrImpressaoAtividadeRural::ObterNomePais(int codigo)
{
    // Qualified for the same reason as in DefinirPapel: the one-argument member would hide the
    // free function that takes the facade.
    return ::ObterNomePais(*fachada_, codigo);
}

// Returns the report for one side of the activity, Brazil or abroad; a caller that wants both
// calls it twice. The section order below is the order in the document.
Relatorio TfrImpressaoAtividadeRural::Montar(const IdDeclaracao& declaracao, bool exterior)
{
    // Kept as a pointer, not a copy, and set before any section is made, because the section
    // methods take no arguments and read id_ and exterior_. The declaration must stay alive while
    // they run.
    id_ = &declaracao;
    exterior_ = exterior;
    Relatorio relatorio;
    // The properties decide whether there is a report: with none on this side the result is empty,
    // even if there are herd, goods or debts.
    if (fachada_->RecuperarIdentificacaoAR(declaracao, exterior, OrdemAtual)->Quantidade() < 1)
        return relatorio;
    // The name is the same for Brazil and abroad; what tells the two documents apart is the page
    // header set below.
    relatorio.nomeDocumento = declaracao.GetCPFFormatado() + "-" + "Atividade Rural" + "-" + "Vesk" + "2006";
    relatorio.papel = papel_;
    relatorio.cabecalhoPagina = CabecalhoDeclaracao(declaracao.GetNome(), declaracao.GetCPFFormatado(),
                                                    exterior ? QStringLiteral("ATIVIDADE RURAL - EXTERIOR")
                                                             : QStringLiteral("ATIVIDADE RURAL - BRASIL"));
    relatorio.cabecalhoEmMoldura = true;
    relatorio.secoes.push_back(Imoveis());
    // Brazil is shown by month and abroad by country, hence two different methods for the same
    // place in the report.
    relatorio.secoes.push_back(exterior ? ReceitasDespesasExterior() : ReceitasDespesasBrasil());
    relatorio.secoes.push_back(Apuracao());
    relatorio.secoes.push_back(Rebanho());
    relatorio.secoes.push_back(Bens());
    relatorio.secoes.push_back(Dividas());
    return relatorio;
}

void TfrImpressaoAtividadeRural::Imprimir(const IdDeclaracao& declaracao, bool exterior,
                                          ExecucaoImpressao* execucao)
{
    Enviar(Montar(declaracao, exterior), execucao);
}

// Each property takes two lines: its data, then its location under its name. The header and the
// rows must be built with the same widths and the same exterior_ condition, or the columns no
// longer match.
Secao TfrImpressaoAtividadeRural::Imoveis()
{
    Secao secao = NovaSecao(QStringLiteral("srIdentificacaoAR"),
                            QStringLiteral("DADOS E IDENTIFICAÇÃO DO IMÓVEL EXPLORADO"), false, false);
    // Abroad there is no D.T.X. column, and its width goes to the name.
    const double dtx = exterior_ ? 0 : 0.12;
    const double participacao = 0.14; // room for "PARTICIPAÇÃO(%)" in bold
    // What is left of the line after the fixed columns: 1 - 0.08 - 0.14 - 0.11 - 0.12 - 0.12 =
    // 0.43 in Brazil, and 0.55 abroad, where dtx is 0.
    const double nome = 1 - 0.08 - participacao - 0.11 - 0.12 - dtx;
    std::vector<Celula> colunas = {
        Negrito(QStringLiteral("CÓDIGO"), 0.08),
        Negrito(QStringLiteral("PARTICIPAÇÃO(%)"), participacao, AlinhamentoTexto::Direita),
        Negrito(QStringLiteral("COND. EXPLORAÇÃO"), 0.11),
        Negrito(QStringLiteral("NOME E LOCALIZAÇÃO DO IMÓVEL"), nome),
        Negrito(QStringLiteral("ÁREA (ha)"), 0.12, AlinhamentoTexto::Direita)};
    // Added last because the row below also appends its D.T.X. number at the end; both tests must
    // stay alike.
    if (!exterior_)
        colunas.push_back(Negrito(QStringLiteral("Nº na D.T.X."), dtx));
    Cabecalho(secao, LinhaRelatorio::De(std::move(colunas)));
    const auto imoveis = fachada_->RecuperarIdentificacaoAR(*id_, exterior_, OrdemAtual);
    for (int i = 0; i < imoveis->Quantidade(); ++i) {
        const IdentificacaoAR& imovel = *imoveis->Obter(i);
        std::vector<Celula> linha = {
            Texto(imovel.GetCodigo(), 0.08),
            Direita(FormatarNumeroPrecisao(imovel.GetParticipacao(), 5), participacao),
            Texto(imovel.GetCondicaoExploracao(), 0.11), Memo(imovel.GetNomeImovel(), nome),
            Direita(FormatarNumeroPrecisao(imovel.GetArea(), 10), 0.12)};
        if (!exterior_)
            linha.push_back(Texto(imovel.GetNumeroDTX(), dtx));
        secao.linhas.push_back(LinhaRelatorio::De(std::move(linha)));
        // The empty cell is as wide as the three columns before the name, 0.08 + 0.14 + 0.11 =
        // 0.33, so the location starts exactly below the name.
        secao.linhas.push_back(
            Linha({Texto({}, 0.08 + participacao + 0.11), Memo(imovel.GetLocalizacaoImovel(), nome)}));
    }
    return secao;
}

// One line per month, then a rule and the totals, which are asked of the facade and not summed
// from the lines.
Secao TfrImpressaoAtividadeRural::ReceitasDespesasBrasil()
{
    Secao secao =
        NovaSecao(QStringLiteral("srReceitasDespesas"), QStringLiteral("RECEITAS E DESPESAS"), true, true);
    Cabecalho(secao, Linha({Negrito(QStringLiteral("MÊS"), 0.3),
                            Negrito(QStringLiteral("RECEITA BRUTA MENSAL "), 0.35, AlinhamentoTexto::Direita),
                            Negrito(QStringLiteral("DESPESAS DE CUSTEIO/INVESTIMENTO"), 0.35,
                                    AlinhamentoTexto::Direita)}));
    const auto meses = fachada_->RecuperarReceitasDespesasAR(*id_);
    for (int i = 0; i < meses->Quantidade(); ++i) {
        // Looked up by month number, not by position, so the lines follow the calendar whatever
        // the order of the collection. Months count from 1: i = 0 asks for month 1.
        const ReceitaDespesaAR* mes = meses->ObterPorMes(i + 1);
        // A month without a record keeps its line and shows zeros, so the sequence of months has
        // no gaps.
        secao.linhas.push_back(Linha({Texto(NomeMesPorExtenso(i + 1), 0.3),
                                      Quantia(mes ? mes->GetReceitaBrutaMensal() : 0, 0.35),
                                      Quantia(mes ? mes->GetDespesaCusteioInvestimento() : 0, 0.35)}));
    }
    secao.linhas.push_back(LinhaRelatorio::Regra());
    secao.linhas.push_back(
        Linha({Negrito(QStringLiteral("TOTAL"), 0.3), Quantia(fachada_->ObterTotalReceitaBrutaAR(*id_), 0.35),
               Quantia(fachada_->ObterTotalDespesaCusteioInvestimentoAR(*id_), 0.35)}));
    return secao;
}

// One line per country, with amounts in that country's currency and a result in dollars. Without
// countries it returns a section that just says so.
Secao TfrImpressaoAtividadeRural::ReceitasDespesasExterior()
{
    const auto paises = fachada_->RecuperarReceitasDespesasExteriorAR(*id_);
    if (paises->Quantidade() < 1)
        return SecaoSemDados(QStringLiteral("srReceitasdespesasExteriorSem"),
                             QStringLiteral("RECEITAS E DESPESAS"), QStringLiteral("Sem Informações"));
    Secao secao = NovaSecao(QStringLiteral("srReceitasDespesasExterior"),
                            QStringLiteral("RECEITAS E DESPESAS"), true, false);
    const auto d = AlinhamentoTexto::Direita;
    // The column titles are split over three header lines and read downwards, for example "RECEITA
    // BRUTA", "ANUAL", "MOEDA ORIGINAL". The widths are 0.08 + 0.24 + 4 x 0.17 = 1, and the rows
    // use the same ones.
    Cabecalho(secao, Linha({Negrito(QStringLiteral("CÓDIGO"), 0.08), Texto({}, 0.24),
                            Negrito(QStringLiteral("RECEITA BRUTA"), 0.17, d),
                            Negrito(QStringLiteral("DESPESAS DE "), 0.17, d),
                            Negrito(QStringLiteral("RESULTADO I"), 0.17, d),
                            Negrito(QStringLiteral("RESULTADO I"), 0.17, d)}));
    Cabecalho(
        secao,
        Linha({Negrito(QStringLiteral("DO PAÍS"), 0.08), Negrito(QStringLiteral("NOME DO PAÍS"), 0.24),
               Negrito(QStringLiteral("ANUAL"), 0.17, d),
               Negrito(QStringLiteral("CUSTEIO/INVESTIM."), 0.17, d),
               Negrito(QStringLiteral("MOEDA ORIGINAL"), 0.17, d), Negrito(QStringLiteral("US$"), 0.17, d)}));
    // The 0.32 blank covers the code and name columns (0.08 + 0.24). The last two columns need no
    // third line, so their cells are left out.
    Cabecalho(secao, Linha({Texto({}, 0.32), Negrito(QStringLiteral("MOEDA ORIGINAL"), 0.17, d),
                            Negrito(QStringLiteral("MOEDA ORIGINAL"), 0.17, d)}));
    for (int i = 0; i < paises->Quantidade(); ++i) {
        const ReceitaDespesaExteriorAR& pais = *paises->Obter(i);
        // The result in the original currency is worked out here as revenue minus expenses, and
        // goes negative on a loss: 1,000 less 1,200 shows -200. The dollar result is read from the
        // record, not converted here.
        secao.linhas.push_back(Linha(
            {Texto(QString::number(pais.GetCodigoPais()), 0.08),
             Memo(ObterNomePais(pais.GetCodigoPais()), 0.24), Quantia(pais.GetReceitaBrutaTotal(), 0.17),
             Quantia(pais.GetDespesaCusteioInvestimento(), 0.17),
             Quantia(pais.GetReceitaBrutaTotal() - pais.GetDespesaCusteioInvestimento(), 0.17),
             Quantia(pais.GetResultadoDolar(), 0.17)}));
    }
    secao.linhas.push_back(LinhaRelatorio::Regra());
    // Just the dollar column has a total, since amounts in different currencies cannot be added.
    // The caption takes the other 0.83 of the line to put the total under that column.
    secao.linhas.push_back(Linha({Negrito(QStringLiteral("TOTAL"), 0.83),
                                  Quantia(fachada_->ObterTotalResultadoDolarExteriorAR(*id_), 0.17)}));
    return secao;
}

// Lays out the result in three blocks: taxable result, information for the next year, and
// non-taxable result. The Get calls read a field of the result, while the Obter calls are given
// the declaration and the side.
Secao TfrImpressaoAtividadeRural::Apuracao()
{
    Secao secao =
        NovaSecao(QStringLiteral("srApuracao"), QStringLiteral("APURAÇÃO DO RESULTADO"), true, true);
    ResultadoAR* r = fachada_->RecuperarResultadoAR(*id_, exterior_);
    // Without a result record the section is still returned, with its title and no lines, so the
    // report keeps its place for it.
    if (!r)
        return secao;
    const IdDeclaracao& id = *id_;
    const bool e = exterior_;
    secao.linhas.push_back(Linha({Negrito(QStringLiteral("APURAÇÃO DO RESULTADO TRIBUTÁVEL"), 1)}));
    // Abroad the block starts from the result in dollars and in reais; in Brazil it starts from
    // revenue and expenses, which lead to the same "Resultado I". From the prior loss onwards both
    // sides share the lines.
    if (e) {
        secao.linhas.push_back(
            LegendaQuantia(QStringLiteral("Resultado I - US$"), r->ObterResultadoIDolar(id, e)));
        secao.linhas.push_back(LegendaQuantia(QStringLiteral("Resultado I - R$"), r->ObterResultadoI(id, e)));
    } else {
        secao.linhas.push_back(
            LegendaQuantia(QStringLiteral("Receita bruta total"), r->ObterTotalReceitaBruta(id, e)));
        secao.linhas.push_back(LegendaQuantia(QStringLiteral("Despesas de custeio e investimento"),
                                              r->ObterTotalDespesas(id, e)));
        secao.linhas.push_back(LegendaQuantia(QStringLiteral("Resultado I"), r->ObterResultadoI(id, e)));
    }
    secao.linhas.push_back(
        LegendaQuantia(QStringLiteral("Prejuízo de exercício anterior"), r->GetPrejuizoExercicioAnterior()));
    secao.linhas.push_back(LegendaQuantia(QStringLiteral("Resultado após compensação do prejuízo"),
                                          r->ObterResultadoAposCompensacao(id, e)));
    secao.linhas.push_back(LegendaQuantia(QStringLiteral("Opção pelo arbitramento sobre a receita bruta"),
                                          r->ObterValorArbitramento(id, e)));
    secao.linhas.push_back(
        LegendaQuantia(QStringLiteral("RESULTADO TRIBUTÁVEL"), r->ObterResultadoTributavel(id, e)));
    secao.linhas.push_back(Linha({Negrito(QStringLiteral("INFORMAÇÕES PARA O EXERCÍCIO SEGUINTE"), 1)}));
    secao.linhas.push_back(
        LegendaQuantia(QStringLiteral("Prejuízo a compensar"), r->ObterPrejuizoACompensar(id, e)));
    // The year is part of the caption's text here and in the advance payment line below; it does
    // not follow the declaration.
    secao.linhas.push_back(
        LegendaQuantia(QStringLiteral("Receita recebida em 2005 por conta de venda para entrega futura"),
                       r->GetReceitaRecebidaAnoAtualVendaEntregaFutura()));
    secao.linhas.push_back(Linha({Negrito(QStringLiteral("APURAÇÃO DO RESULTADO NÃO-TRIBUTÁVEL"), 1)}));
    secao.linhas.push_back(LegendaQuantia(
        QStringLiteral("Valor do adiantamento até 2004 referente a produtos entregues em 2005"),
        r->GetValorAdiantamentoAteAnoAnterior()));
    secao.linhas.push_back(
        LegendaQuantia(QStringLiteral("RESULTADO NÃO-TRIBUTÁVEL"), r->ObterResultadoNaoTributavel(id, e)));
    return secao;
}

// One line per species, with its movement from opening to closing stock. The closing stock is read
// from the record like the other numbers, not worked out from them.
Secao TfrImpressaoAtividadeRural::Rebanho()
{
    Secao secao = NovaSecao(QStringLiteral("srRebanho"),
                            QStringLiteral("MOVIMENTAÇÃO DO REBANHO (quantidade de animais)"), false, true);
    const auto d = AlinhamentoTexto::Direita;
    // Width of the six number columns: 0.28 + 6 x 0.12 = 1.
    constexpr double w = 0.12;
    Cabecalho(secao, Linha({Negrito(QStringLiteral("ESPÉCIE"), 0.28),
                            Negrito(QStringLiteral("ESTOQUE INICIAL"), w, d),
                            Negrito(QStringLiteral("AQUISIÇÕES NO ANO"), w, d),
                            Negrito(QStringLiteral("NASCIDOS NO ANO"), w, d),
                            Negrito(QStringLiteral("CONSUMO E PERDAS"), w, d),
                            Negrito(QStringLiteral("VENDAS NO ANO"), w, d),
                            Negrito(QStringLiteral("ESTOQUE FINAL"), w, d)}));
    const auto rebanho = fachada_->RecuperarRebanhoAR(*id_, exterior_);
    for (int i = 0; i < rebanho->Quantidade(); ++i) {
        // Species are found by code, taken to run from 1 up to the number of records; NomeEspecie
        // gets the same code, so name and numbers agree.
        const RebanhoAR* especie = rebanho->ObterPorCodigo(i + 1);
        // A code without a record is left out, unlike a missing month in the revenue section,
        // which prints zeros.
        if (!especie)
            continue;
        secao.linhas.push_back(
            Linha({Texto(NomeEspecie(i + 1), 0.28), Quantia(especie->GetEstoqueInicial(), w),
                   Quantia(especie->GetAquisicoes(), w), Quantia(especie->GetNascidos(), w),
                   Quantia(especie->GetConsumosPerdas(), w), Quantia(especie->GetVendas(), w),
                   Quantia(especie->GetEstoqueFinal(), w)}));
    }
    return secao;
}

// One line per item with its value for the current year; abroad, a second line gives the country.
// An empty list returns the "no information" section instead of a header with nothing below it.
Secao TfrImpressaoAtividadeRural::Bens()
{
    const auto bens = fachada_->RecuperarBensAR(*id_, exterior_, OrdemAtual);
    if (bens->Quantidade() < 1)
        return SecaoSemDados(QStringLiteral("srBensARSem"), QStringLiteral("BENS DA ATIVIDADE RURAL"),
                             kSemInformacoesAnexos);
    Secao secao =
        NovaSecao(QStringLiteral("srBensAR"), QStringLiteral("BENS DA ATIVIDADE RURAL"), true, false);
    Cabecalho(secao,
              Linha({Negrito(QStringLiteral("CÓDIGO"), 0.08), Negrito(QStringLiteral("DISCRIMINAÇÃO"), 0.72),
                     Negrito(QStringLiteral("VALOR"), 0.2, AlinhamentoTexto::Direita)}));
    for (int i = 0; i < bens->Quantidade(); ++i) {
        const BemAR& bem = *bens->Obter(i);
        secao.linhas.push_back(Linha({Texto(bem.GetCodigo(), 0.08), Memo(bem.GetDiscriminacao(), 0.72),
                                      Quantia(bem.GetValorAnoAtual(), 0.2)}));
        // The country sits below the description: 0.08 is skipped for the code column, and 0.06
        // for the country's number plus 0.66 for its name make up the 0.72 of the description.
        if (exterior_)
            secao.linhas.push_back(Linha({Texto({}, 0.08), Texto(QString::number(bem.GetPaisBem()), 0.06),
                                          Texto(ObterNomePais(bem.GetPaisBem()), 0.66)}));
    }
    return secao;
}

// One line per debt: contracted up to the previous year, contracted in the year, and paid in the
// year. An empty list returns a section with the notice alone.
Secao TfrImpressaoAtividadeRural::Dividas()
{
    const auto dividas = fachada_->RecuperarDividasAR(*id_, exterior_);
    if (dividas->Quantidade() < 1)
        return SecaoSemDados(QStringLiteral("srDividasARSem"),
                             QStringLiteral("DIVIDAS VINCULADAS À ATIVIDADE RURAL"), kSemInformacoesAnexos);
    Secao secao = NovaSecao(QStringLiteral("srDividasAR"),
                            QStringLiteral("DÍVIDAS VINCULADAS À ATIVIDADE RURAL"), true, false);
    const auto d = AlinhamentoTexto::Direita;
    // Upper header line: "CONTRAÍDAS" is 0.36 wide and centred so that it spans the two 0.18
    // columns named on the next line, while "EFETIVAMENTE PAGAS" stands above the last one.
    Cabecalho(secao,
              Linha({Texto({}, 0.46), Negrito(QStringLiteral("CONTRAÍDAS"), 0.36, AlinhamentoTexto::Centro),
                     Negrito(QStringLiteral("EFETIVAMENTE PAGAS"), 0.18, d)}));
    Cabecalho(
        secao,
        Linha({Negrito(QStringLiteral("DISCRIMINAÇÃO"), 0.46), Negrito(QStringLiteral("ATÉ 2004"), 0.18, d),
               Negrito(QStringLiteral("EM 2005"), 0.18, d), Negrito(QStringLiteral("EM 2005"), 0.18, d)}));
    for (int i = 0; i < dividas->Quantidade(); ++i) {
        const DividaAR& divida = *dividas->Obter(i);
        secao.linhas.push_back(
            Linha({Memo(divida.GetDiscriminacao(), 0.46), Quantia(divida.GetContraidaAnoAnterior(), 0.18),
                   Quantia(divida.GetContraidaAnoAtual(), 0.18), Quantia(divida.GetPagaAnoAtual(), 0.18)}));
    }
    return secao;
}

// --- Variable income --------------------------------------------------------------------------

namespace
{

// Ties a market to its printed caption. The captions are UTF-8 literals, so they must be read with
// QString::fromUtf8 to keep their accents.
struct MercadoRelatorio {
    GanhosLiquidosPerdas::Mercado mercado;
    const char* legenda;
};

// The order here is the order of the lines in each month. A market missing from the table would
// not be listed, though the month's results would not change, as they come from the facade.
const MercadoRelatorio kMercados[] = {
    {GanhosLiquidosPerdas::MercVistaAcoes, "Mercado à vista - Ações"},
    {GanhosLiquidosPerdas::MercVistaOuro, "Mercado à vista - Ouro"},
    {GanhosLiquidosPerdas::MercVistaOuroFora, "Mercado à vista - Ouro ativo financeiro fora de bolsa"},
    {GanhosLiquidosPerdas::MercOpcoesAcoes, "Mercado de opções - Ações"},
    {GanhosLiquidosPerdas::MercOpcoesOuro, "Mercado de opções - Ouro"},
    {GanhosLiquidosPerdas::MercOpcoesForaBolsa, "Mercado de opções - Fora de bolsa"},
    {GanhosLiquidosPerdas::MercOpcoesOutros, "Mercado de opções - Outros"},
    {GanhosLiquidosPerdas::MercFuturoDolarEUA, "Mercado futuro - Dolar dos EUA"},
    {GanhosLiquidosPerdas::MercFuturoIndices, "Mercado futuro - Índices"},
    {GanhosLiquidosPerdas::MercFuturoJuros, "Mercado futuro - Juros"},
    {GanhosLiquidosPerdas::MercFuturoOutros, "Mercado futuro - Outros"},
    {GanhosLiquidosPerdas::MercTermoAcoesOuro, "Mercado a termo - Ações/Ouro"},
    {GanhosLiquidosPerdas::MercTermoOutros, "Mercado a termo - Outros"},
};

// A caption with one value for common operations and one for day-trade. It takes ready text, not
// numbers, so that the line with the tax rates can use it too.
LinhaRelatorio Par(const QString& legenda, const QString& comuns, const QString& dayTrade,
                   AlinhamentoTexto alinhamento = AlinhamentoTexto::Direita)
{
    return Linha({Memo(legenda, 0.5), Texto(comuns, 0.25, alinhamento), Texto(dayTrade, 0.25, alinhamento)});
}

} // namespace

void TfrImpressaoRendaVariavel::DefinirPapel(bool carta)
{
    DefinirPapel(carta, NomesPapeisDaImpressora());
}

void TfrImpressaoRendaVariavel::DefinirPapel(bool carta, const QStringList& nomesDaImpressora)
{
    // As in the rural report, the "::" reaches the free function that the members of this name
    // hide.
    papel_ = ::DefinirPapel(carta, nomesDaImpressora);
}

// Makes one section per month, numbered from 1, or returns an empty report when nothing was filled
// in.
Relatorio TfrImpressaoRendaVariavel::Montar(const IdDeclaracao& declaracao)
{
    // Set before the loop because Mes reads the declaration through this pointer; the declaration
    // must outlive the calls.
    id_ = &declaracao;
    Relatorio relatorio;
    const ColecaoRendaVariavel* meses = fachada_->RecuperarRendaVariavel(declaracao);
    // The facade may give no collection at all, or one that was not filled in; both count as
    // nothing to print. Mes relies on this test, since it uses the collection without checking it
    // again.
    if (!meses || !meses->EstaPreenchida())
        return relatorio;
    relatorio.nomeDocumento = declaracao.GetCPFFormatado() + "-" + "Renda Variável" + "-" + "Vesk" + "2006";
    relatorio.papel = papel_;
    relatorio.cabecalhoPagina =
        CabecalhoDeclaracao(declaracao.GetNome(), declaracao.GetCPFFormatado(),
                            QStringLiteral("RESUMO DE APURAÇÃO DE GANHOS - RENDA VARIÁVEL"));
    relatorio.cabecalhoEmMoldura = true;
    for (int i = 0; i < meses->Quantidade(); ++i)
        relatorio.secoes.push_back(Mes(i + 1));
    return relatorio;
}

void TfrImpressaoRendaVariavel::Imprimir(const IdDeclaracao& declaracao, ExecucaoImpressao* execucao)
{
    Enviar(Montar(declaracao), execucao);
}

// Shows one month: the result per market, the calculation for common and day-trade operations side
// by side, then the tax of the month as a whole. The month's record supplies what was entered, and
// the facade supplies the calculated amounts.
Secao TfrImpressaoRendaVariavel::Mes(int mes)
{
    IFachadaVesk& f = *fachada_;
    const IdDeclaracao& id = *id_;
    Secao secao = NovaSecao(
        QStringLiteral("srMes%1").arg(mes),
        QStringLiteral("GANHOS LÍQUIDOS OU PERDAS - ") + NomeMesPorExtenso(mes) + "/" + "2005", true, true);
    const RendaVariavel* rv = f.RecuperarRendaVariavel(id)->ObterPorMes(mes);
    // A month without a record still gets its titled section, but no column header and no lines.
    if (!rv)
        return secao;
    Cabecalho(secao,
              Linha({Negrito(QStringLiteral("TIPO DE MERCADO/ATIVO"), 0.5),
                     Negrito(QStringLiteral("OPERAÇÕES COMUNS"), 0.25, AlinhamentoTexto::Direita),
                     Negrito(QStringLiteral("OPERAÇÕES DAY-TRADE"), 0.25, AlinhamentoTexto::Direita)}));
    for (const auto& m : kMercados)
        secao.linhas.push_back(Par(QString::fromUtf8(m.legenda),
                                   FormatarQuantia(rv->GetGCComuns().GetValor(m.mercado)),
                                   FormatarQuantia(rv->GetGCDayTrade().GetValor(m.mercado))));
    // Formats a pair of amounts and passes them to Par, for the lines whose two values are
    // numbers. It captures the section by reference, so it adds to the one being built.
    const auto par = [&](const char* legenda, double comuns, double dayTrade) {
        secao.linhas.push_back(
            Par(QString::fromUtf8(legenda), FormatarQuantia(comuns), FormatarQuantia(dayTrade)));
    };
    par("RESULTADO LÍQUIDO DO MÊS", f.ObterResultadoComuns(id, mes), f.ObterResultadoDayTrade(id, mes));
    // The loss brought into this month. The "Prejuízo a compensar" line further down uses the
    // ProximoMes calls, which give the loss carried out to the next month.
    par("Resultado negativo até o mês anterior", f.ObterPrejuizoACompensarComuns(id, mes),
        f.ObterPrejuizoACompensarDayTrade(id, mes));
    par("BASE DE CÁLCULO DO IMPOSTO", f.ObterBaseCalculoComuns(id, mes), f.ObterBaseCalculoDayTrade(id, mes));
    par("Prejuízo a compensar", f.ObterPrejuizoACompensarComunsProximoMes(id, mes),
        f.ObterPrejuizoACompensarDayTradeProximoMes(id, mes));
    // The rates are fixed text for display. The tax on the next line comes from the facade, so
    // changing them here would not change any amount.
    secao.linhas.push_back(Par(QStringLiteral("Alíquota do imposto"), QStringLiteral("15%"),
                               QStringLiteral("20%"), AlinhamentoTexto::Centro));
    par("IMPOSTO DEVIDO", f.ObterImpostoDevidoComuns(id, mes), f.ObterImpostoDevidoDayTrade(id, mes));
    secao.linhas.push_back(Linha({Negrito(QStringLiteral("CONSOLIDAÇÃO DO MÊS"), 1)}));
    // For the consolidated lines, which have a single amount: the caption takes 0.75, so the
    // amount falls under the day-trade column.
    const auto valor = [&](const char* legenda, double quantia) {
        secao.linhas.push_back(Linha({Memo(QString::fromUtf8(legenda), 0.75), Quantia(quantia, 0.25)}));
    };
    valor("Total do imposto devido", f.ObterImpostoDevidoMes(id, mes));
    valor("IR fonte de day-trade do mês", rv->GetIRFonteDayTradeMes());
    // Withholding carried in from earlier months; the next line, from the ProximoMes call, is what
    // remains to carry into the following month.
    valor("IR fonte de day-trade dos meses anteriores", f.ObterIRFonteDayTradeACompensar(id, mes));
    valor("IR fonte de day-trade a compensar", f.ObterIRFonteDayTradeACompensarProximoMes(id, mes));
    valor("Imp. renda na fonte (Lei nº 11.033/2004)", f.ObterImpostoRendaFonteLeiMes(id, mes));
    valor("Imposto a pagar", f.ObterImpostoAPagar(id, mes));
    valor("Imposto pago", rv->GetImpostoPago());
    return secao;
}
