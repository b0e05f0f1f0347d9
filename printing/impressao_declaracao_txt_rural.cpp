// The declaration in text mode: rural activity in Brazil and abroad (six sections each) and the
// monthly statement of variable income, in fixed columns.

#include "printing/impressao_declaracao_txt.h"

#include "model/bens_ar.h"
#include "model/dividas_ar.h"
#include "model/identificacao_ar.h"
#include "model/rebanho_ar.h"
#include "model/receitas_despesas_ar.h"
#include "model/renda_variavel.h"
#include "model/resultado_ar.h"
#include "persistence/i_fachada_vesk.h"
#include "printing/formatos_impressao.h"

#include <initializer_list>
#include <utility>

namespace
{

// These two titles are shared by the sections below. The ones that exist for one side only use the
// constant directly, the others choose through Titulo.
const QString kBrasil = QStringLiteral("ATIVIDADE RURAL - BRASIL");
const QString kExterior = QStringLiteral("ATIVIDADE RURAL - EXTERIOR");

QString Titulo(bool exterior)
{
    return exterior ? kExterior : kBrasil;
}

// Cells filled with blanks on the right up to their widths; a longer cell keeps its length.
QString Colunas(std::initializer_list<std::pair<QString, int>> celulas)
{
    // Since a longer cell is not cut, a width of 0 adds a text exactly as it is. The tables below
    // use this for their "|" dividers: a cell of 19 followed by a divider of 0 takes 20
    // characters.
    QString linha;
    for (const auto& [texto, largura] : celulas)
        linha += ImpressaoDeclaracaoTXT::CompletarBrancos(largura, texto);
    return linha;
}

// The six figures of each species pass through here, so a change of precision reaches the whole
// herd table at once.
QString Rebanho(double quantidade)
{
    return FormatarNumeroPrecisao(quantidade, 8);
}

// 73 is the width of a row of assets abroad: 7 for the code, 49 for the description and 17 for the
// value. It must change together with those widths.
const QString kHifensExterior = QString(73, QLatin1Char('-'));
const QString kLinhaHifensReceitas =
    QStringLiteral("-------------------|------------------|------------------|----------------");
// Blank under the name of the species, with the dividers at the places given by the cell widths
// 28, 17 and 12 of the herd rows.
const QString kLinhaRebanho =
    QStringLiteral("                            |-----------------|------------|--------------");

} // namespace

// The order of the calls is the order on paper. Each section prints its own title and fetches its
// own data, so none relies on the one before it. Only revenue and expenses need separate methods,
// because Brazil is listed by month and the other side by country.
void ImpressaoDeclaracaoTXT::ImprimirAtividadeRural(bool exterior)
{
    ImprimirImovelAtividadeRural(exterior);
    if (exterior)
        ImprimirReceitasDespesasExterior();
    else
        ImprimirReceitasDespesasBrasil();
    ImprimirApuracaoAtividadeRural(exterior);
    ImprimirRebanhoAtividadeRural(exterior);
    ImprimirBensAtividadeRural(exterior);
    ImprimirDividasAtividadeRural(exterior);
}

void ImpressaoDeclaracaoTXT::ImprimirImovelAtividadeRural(bool exterior)
{
    Separador();
    Texto(Titulo(exterior));
    const auto imoveis = f_.RecuperarIdentificacaoAR(*id_, exterior, OrdemAtual);
    Branco();
    Separador();
    Texto(QStringLiteral("DADOS E IDENTIFICAÇÃO DO IMÓVEL EXPLORADO"));
    Separador();
    // With no property registered the loop does not run and the section consists of its titles
    // alone.
    for (int i = 0; i < imoveis->Quantidade(); ++i) {
        const IdentificacaoAR& imovel = *imoveis->Obter(i);
        Juntar(QStringLiteral("Código: "), imovel.GetCodigo());
        Juntar(QStringLiteral("Participação: "), FormatarNumeroPrecisao(imovel.GetParticipacao(), 5) + "%");
        Juntar(QStringLiteral("Cond. exploração: "), imovel.GetCondicaoExploracao());
        Juntar(QStringLiteral("Nome: "), imovel.GetNomeImovel());
        Juntar(QStringLiteral("Localização: "), imovel.GetLocalizacaoImovel());
        Juntar(QStringLiteral("Área(ha): "), FormatarNumeroPrecisao(imovel.GetArea(), 10));
        // The DTX number is printed for properties in Brazil only.
        if (!exterior)
            Juntar(QStringLiteral("Nº na DTX: "), imovel.GetNumeroDTX());
        Branco();
        // The separator goes between properties and not after the last one: three properties give
        // two separators.
        if (i + 1 < imoveis->Quantidade())
            Separador();
    }
}

// Prints one row per month and then a row of totals. Unlike most of the other sections, it is left
// out altogether when there are no months, since the test comes before the titles.
void ImpressaoDeclaracaoTXT::ImprimirReceitasDespesasBrasil()
{
    const auto meses = f_.RecuperarReceitasDespesasAR(*id_);
    ResultadoAR* r = f_.RecuperarResultadoAR(*id_, false);
    if (meses->Quantidade() < 1)
        return;
    Separador();
    Texto(kBrasil);
    Separador();
    Texto(QStringLiteral("RECEITAS E DESPESAS  (Valores em reais)"));
    Separador();
    Texto(QStringLiteral("MÊS            RECEITA BRUTA MENSAL    DESPESAS DE CUSTEIO/INVESTIMENTO"));
    Branco();
    // Months count from 1, and the same number finds the record and gives the name of the month. A
    // month without a record is printed with zeros instead of being skipped.
    for (int m = 1; m <= meses->Quantidade(); ++m) {
        const ReceitaDespesaAR* mes = meses->ObterPorMes(m);
        Texto(Colunas({{NomeMesPorExtenso(m), 16},
                       {FormatarQuantia(mes ? mes->GetReceitaBrutaMensal() : 0), 24},
                       {FormatarQuantia(mes ? mes->GetDespesaCusteioInvestimento() : 0), 24}}));
        Branco();
    }
    Separador();
    // The totals are asked of the result object and not added up in the loop; without that object
    // they print as zero. The widths repeat those of the monthly rows so that each total stands
    // under its column.
    Texto(Colunas({{QStringLiteral("TOTAL"), 16},
                   {FormatarQuantia(r ? r->ObterTotalReceitaBruta(*id_, false) : 0), 24},
                   {FormatarQuantia(r ? r->ObterTotalDespesas(*id_, false) : 0), 24}}));
}

// Prints two lines per country, the name and then the amounts, and nothing at all, not even
// titles, when there are no countries.
void ImpressaoDeclaracaoTXT::ImprimirReceitasDespesasExterior()
{
    const auto paises = f_.RecuperarReceitasDespesasExteriorAR(*id_);
    ResultadoAR* r = f_.RecuperarResultadoAR(*id_, true);
    if (paises->Quantidade() < 1)
        return;
    Separador();
    Texto(kExterior);
    Separador();
    Texto(QStringLiteral("RECEITAS E DESPESAS (Valores em reais)"));
    Separador();
    Branco();
    Texto(QStringLiteral("CÓDIGO DO PAÍS - NOME DO PAÍS  "));
    Texto(kLinhaHifensReceitas);
    Texto(QStringLiteral("RECEITA BRUTA ANUAL| DESPESA CUSTEIO/ |   RESULTADO I    |   RESULTADO I  "));
    Texto(QStringLiteral(" MOEDA ORIGINAL    |  INVESTIMENTO    |   MOEDA ORIGINAL |      US$       "));
    Texto(QStringLiteral("                     MOEDA ORIGINAL   |      "));
    Separador();
    Branco();
    for (int i = 0; i < paises->Quantidade(); ++i) {
        const ReceitaDespesaExteriorAR& pais = *paises->Obter(i);
        Texto(CompletarBrancos(58, QString::number(pais.GetCodigoPais()) + " - " +
                                       ObterNomePais(pais.GetCodigoPais())));
        Texto(kLinhaHifensReceitas);
        // The dividers have width 0 and add one character each, so they fall at characters 20, 39
        // and 58 as long as the amounts fit their cells. The heading and the dashed line are drawn
        // for these positions, and the widths cannot be changed without them.
        Texto(Colunas({{FormatarQuantia(pais.GetReceitaBrutaTotal()), 19},
                       {QStringLiteral("|"), 0},
                       {FormatarQuantia(pais.GetDespesaCusteioInvestimento()), 18},
                       {QStringLiteral("|"), 0},
                       {FormatarQuantia(pais.GetResultadoMoedaOriginal()), 18},
                       {QStringLiteral("|"), 0},
                       {FormatarQuantia(pais.GetResultadoDolar()), 18}}));
        Branco();
    }
    Branco();
    // Only the result in dollars has a total. The other columns are in the currency of each
    // country and could not be added together.
    Quantia(QStringLiteral("TOTAL"), r ? r->ObterResultadoIDolar(*id_, true) : 0);
}

// Prints the steps from the result to the taxable amount, then the figures for the next year and
// the non-taxable result. The derived values are asked of the result object one by one, with the
// identifier and the side, Brazil or abroad; no arithmetic is done here.
void ImpressaoDeclaracaoTXT::ImprimirApuracaoAtividadeRural(bool exterior)
{
    ResultadoAR* r = f_.RecuperarResultadoAR(*id_, exterior);
    const IdDeclaracao& id = *id_;
    // Fixes the caption width at 56 for the whole section, so that the amounts line up.
    const auto linha = [this](const QString& legenda, double valor) { Quantia(legenda, valor, 56); };
    Separador();
    if (exterior) {
        Texto(kExterior);
        Separador();
        Separador();
    } else {
        Texto(kBrasil + " ");
        Separador();
    }
    Texto(QStringLiteral("Apuração do Resultado (Valores em reais)"));
    Separador();
    Texto(QStringLiteral("APURAÇÃO DO RESULTADO TRIBUTÁVEL"));
    // Without a result object the section ends after its titles.
    if (!r)
        return;
    // The two sides start differently: abroad shows the result in dollars and then in reais,
    // Brazil shows revenue and expenses and then the result. From the loss of the previous year
    // on, the lines are common to both.
    if (exterior) {
        linha(QStringLiteral("Resultado I - US$"), r->ObterResultadoIDolar(id, true));
        linha(QStringLiteral("Resultado I - R$"), r->ObterResultadoI(id, true));
        Branco();
    } else {
        linha(QStringLiteral("Receita bruta total"), r->ObterTotalReceitaBruta(id, false));
        linha(QStringLiteral("Despesas de custeio e investimento"), r->ObterTotalDespesas(id, false));
        linha(QStringLiteral("Resultado I"), r->ObterResultadoI(id, false));
    }
    linha(QStringLiteral("Prejuízo do exercício anterior"), r->GetPrejuizoExercicioAnterior());
    linha(QStringLiteral("Resultado após compensação do prejuízo"),
          r->ObterResultadoAposCompensacao(id, exterior));
    linha(QStringLiteral("Opção pelo arbitramento sobre a receita bruta"),
          r->ObterValorArbitramento(id, exterior));
    linha(QStringLiteral("RESULTADO TRIBUTÁVEL"), r->ObterResultadoTributavel(id, exterior));
    Separador();
    Texto(QStringLiteral("INFORMAÇÕES PARA O EXERCÍCIO SEGUINTE"));
    linha(exterior ? QStringLiteral("Prejuízo a compensar") : QStringLiteral("Prejuízo a Compensar"),
          r->ObterPrejuizoACompensar(id, exterior));
    // A long caption takes two lines: the first half is printed alone, filled to the same 56
    // columns, and the amount goes with the second half. The years are fixed text.
    Texto(CompletarBrancos(56, QStringLiteral("Receita recebida em 2005 por conta de venda")));
    linha(QStringLiteral("para entrega futura"), r->GetReceitaRecebidaAnoAtualVendaEntregaFutura());
    Separador();
    Texto(QStringLiteral("APURAÇÃO DO RESULTADO NÃO-TRIBUTÁVEL"));
    Texto(CompletarBrancos(56, QStringLiteral("Valor do adiantamento até 2004")));
    linha(QStringLiteral("referente a produtos entregues em 2005"), r->GetValorAdiantamentoAteAnoAnterior());
    linha(QStringLiteral("RESULTADO NÃO-TRIBUTÁVEL"), r->ObterResultadoNaoTributavel(id, exterior));
    Separador();
}

// Each species takes two lines, which match the two lines of the heading: opening stock,
// acquisitions and births above; consumption, sales and closing stock below.
void ImpressaoDeclaracaoTXT::ImprimirRebanhoAtividadeRural(bool exterior)
{
    Separador();
    const auto rebanho = f_.RecuperarRebanhoAR(*id_, exterior);
    Texto(Titulo(exterior));
    Separador();
    Texto(exterior ? QStringLiteral("MOVIMENTAÇÃO DO REBANHO (quantidade de animais)")
                   : QStringLiteral("MOVIMENTAÇÃO DO REBANHO (quantidade de animais) "));
    Separador();
    // The titles are already printed at this point, so an empty herd still shows the section, only
    // without the table.
    if (rebanho->Quantidade() < 1)
        return;
    Texto(QStringLiteral("Espécie                     | Estoque inicial | Aquisições |   Nascidos   "));
    Texto(kLinhaRebanho);
    Texto(QStringLiteral("                            |    Consumo      |  Vendas    | Estoque final"));
    Separador();
    // The counter is used as the code of the species, starting at 1, both to find the record and
    // to get the name.
    for (int k = 1; k <= rebanho->Quantidade(); ++k) {
        const RebanhoAR* especie = rebanho->ObterPorCodigo(k);
        const RebanhoAR vazio;
        // A species without a record is printed from a default-constructed one, so its row appears
        // all the same. The reference avoids a copy and is valid because vazio lives until the end
        // of the same turn of the loop.
        const RebanhoAR& e = especie ? *especie : vazio;
        Texto(Colunas({{NomeEspecie(k), 28},
                       {QStringLiteral("|"), 0},
                       {Rebanho(e.GetEstoqueInicial()), 17},
                       {QStringLiteral("|"), 0},
                       {Rebanho(e.GetAquisicoes()), 12},
                       {QStringLiteral("|"), 0},
                       {Rebanho(e.GetNascidos()), 10}}));
        Texto(kLinhaRebanho);
        // The empty first cell keeps the 28 columns of the name, so the dividers of the second
        // line fall under those of the first.
        Texto(Colunas({{QString(), 28},
                       {QStringLiteral("|"), 0},
                       {Rebanho(e.GetConsumosPerdas()), 17},
                       {QStringLiteral("|"), 0},
                       {Rebanho(e.GetVendas()), 12},
                       {QStringLiteral("|"), 0},
                       {Rebanho(e.GetEstoqueFinal()), 10}}));
        if (k < rebanho->Quantidade())
            Separador();
    }
    Branco();
}

// In Brazil an asset is one row; abroad it is a narrower row followed by a dashed line and the
// country. The title and column headings are printed even when there are no assets.
void ImpressaoDeclaracaoTXT::ImprimirBensAtividadeRural(bool exterior)
{
    Separador();
    Texto(Titulo(exterior));
    const auto bens = f_.RecuperarBensAR(*id_, exterior, OrdemAtual);
    Separador();
    Texto(QStringLiteral("BENS DA ATIVIDADE RURAL (Valores em reais)"));
    Separador();
    const QString cabecalho =
        QStringLiteral("CÓDIGO  DISCRIMINAÇÃO                                     VALOR          ");
    Branco();
    Texto(cabecalho);
    if (exterior) {
        Texto(kHifensExterior);
        Texto(QStringLiteral("CÓDIGO DO PAÍS - NOME DO PAÍS "));
    }
    Separador();
    Branco();
    for (int i = 0; i < bens->Quantidade(); ++i) {
        const BemAR& bem = *bens->Obter(i);
        // The row for Brazil is 8 + 54 + 17 = 79 columns wide and has no country, so the turn ends
        // here and the rest of the loop serves assets abroad only.
        if (!exterior) {
            Texto(Colunas({{bem.GetCodigo(), 8},
                           {bem.GetDiscriminacao(), 54},
                           {FormatarQuantia(bem.GetValorAnoAtual()), 17}}));
            Branco();
            continue;
        }
        // These widths add up to the 73 hyphens printed below the row.
        Texto(Colunas({{bem.GetCodigo(), 7},
                       {bem.GetDiscriminacao(), 49},
                       {FormatarQuantia(bem.GetValorAnoAtual()), 17}}));
        Texto(kHifensExterior);
        Texto(QString::number(bem.GetPaisBem()) + " - " + ObterNomePais(bem.GetPaisBem()));
        if (i + 1 < bens->Quantidade())
            Separador();
        Branco();
    }
    // One more blank line closes the list, but only if something was listed.
    if (bens->Quantidade() > 0)
        Branco();
}

void ImpressaoDeclaracaoTXT::ImprimirDividasAtividadeRural(bool exterior)
{
    Separador();
    const auto dividas = f_.RecuperarDividasAR(*id_, exterior);
    // The blank belongs to the Brazilian title alone, because the + is applied before the choice
    // between the two.
    Texto(exterior ? kExterior : kBrasil + " ");
    Separador();
    Texto(QStringLiteral("DÍVIDAS VINCULADAS À ATIVIDADE RURAL (Valores em reais)"));
    if (dividas->Quantidade() < 1)
        return;
    Separador();
    Texto(QStringLiteral("DISCRIMINAÇÃO "));
    Tracejado();
    // The first cell spans the two columns of debts contracted, 22 + 22 = 44, which leaves
    // EFETIVAMENTE directly above PAGAS EM 2005.
    Texto(Colunas({{QStringLiteral("          CONTRAÍDAS"), 44}, {QStringLiteral("EFETIVAMENTE"), 22}}));
    Texto(Colunas({{QStringLiteral("ATÉ 2004"), 22},
                   {QStringLiteral("ATÉ 2005"), 22},
                   {QStringLiteral("PAGAS EM 2005"), 22}}));
    Separador();
    Branco();
    for (int i = 0; i < dividas->Quantidade(); ++i) {
        const DividaAR& divida = *dividas->Obter(i);
        // The description has a line to itself and is not held to any width; the three amounts
        // follow below a dashed line, in the 22-column cells of the heading.
        Texto(divida.GetDiscriminacao());
        Tracejado();
        Texto(Colunas({{FormatarQuantia(divida.GetContraidaAnoAnterior()), 22},
                       {FormatarQuantia(divida.GetContraidaAnoAtual()), 22},
                       {FormatarQuantia(divida.GetPagaAnoAtual()), 22}}));
        if (i + 1 < dividas->Quantidade())
            Separador();
        Branco();
    }
}

// Prints a block for each month with a record: the results by market, in common and day-trade
// operations, the calculation of the tax, and the consolidation of the month. Market figures are
// read from the record of the month, while most of the others are computed by the facade from the
// identifier and the month.
void ImpressaoDeclaracaoTXT::ImprimirRendaVariavel()
{
    Separador();
    Texto(QStringLiteral("RENDA VARIÁVEL"));
    Separador();
    const ColecaoRendaVariavel* meses = f_.RecuperarRendaVariavel(*id_);
    // The title remains on the page when there is nothing filled in; only the monthly blocks are
    // left out.
    if (!meses || !meses->EstaPreenchida())
        return;
    const IdDeclaracao& id = *id_;
    // A row takes 37 + 18 + 1 + 18 = 74 columns, the length of the hyphen line under the title of
    // the month. The day-trade amount therefore starts at column 57.
    const auto par = [this](const QString& legenda, double comuns, double dayTrade) {
        Texto(CompletarBrancos(37, legenda) + CompletarBrancos(18, FormatarQuantia(comuns)) + " " +
              CompletarBrancos(18, FormatarQuantia(dayTrade)));
    };
    // Used in the consolidation, where a line has one amount; it stands in the column of the
    // common operations.
    const auto unico = [this](const QString& legenda, double valor) {
        Texto(CompletarBrancos(37, legenda) + CompletarBrancos(18, FormatarQuantia(valor)));
    };
    using M = GanhosLiquidosPerdas;
    struct Grupo {
        const char* titulo;
        std::vector<std::pair<const char*, M::Mercado>> mercados;
    };
    // The table sets both the order and the captions of the market rows, so a new market needs
    // just one more pair. Captions such as "Ouro" and "Outros" repeat between groups, and it is
    // the enumerated value that tells them apart.
    const Grupo grupos[] = {
        {">> Mercado à vista",
         {{"Ouro Ações", M::MercVistaAcoes},
          {"Ouro", M::MercVistaOuro},
          {"Ouro ativo financeiro fora de bolsa", M::MercVistaOuroFora}}},
        {">> Mercado de Opções",
         {{"Ações", M::MercOpcoesAcoes},
          {"Ouro", M::MercOpcoesOuro},
          {"Fora de bolsa", M::MercOpcoesForaBolsa},
          {"Outros", M::MercOpcoesOutros}}},
        {">> Mercado futuro",
         {{"Dolar dos EUA", M::MercFuturoDolarEUA},
          {"Índices", M::MercFuturoIndices},
          {"Juros", M::MercFuturoJuros},
          {"Outros", M::MercFuturoOutros}}},
        {">> Mercado a termo", {{"Ações/Ouro", M::MercTermoAcoesOuro}, {"Outros", M::MercTermoOutros}}},
    };
    for (int m = 1; m <= meses->Quantidade(); ++m) {
        const RendaVariavel* rv = meses->ObterPorMes(m);
        // A month without a record is skipped whole, unlike the rural table of Brazil, which
        // prints zeros.
        if (!rv)
            continue;
        Tracejado();
        Texto(QStringLiteral("GANHOS LÍQUIDOS OU PERDAS - ") + NomeMesPorExtenso(m) + "/" + "2005");
        Texto(QString(74, QLatin1Char('-')));
        Texto(QStringLiteral("TIPO DE MERCADO/ATIVO                OPERAÇÕES COMUNS  OPERAÇÕES DAY-TRADE"));
        for (const Grupo& grupo : grupos) {
            Texto(QString::fromUtf8(grupo.titulo));
            // Both columns use the same market value, read from the two sets of gains in the
            // record. The captions are plain char literals with accents, hence the conversion from
            // UTF-8.
            for (const auto& [legenda, mercado] : grupo.mercados)
                par(QString::fromUtf8(legenda), rv->GetGCComuns().GetValor(mercado),
                    rv->GetGCDayTrade().GetValor(mercado));
        }
        par(QStringLiteral("RESULTADO LÍQUIDO DO MÊS:"), f_.ObterResultadoComuns(id, m),
            f_.ObterResultadoDayTrade(id, m));
        // This is the loss brought into the month, while the line after the tax base shows the one
        // carried to the next: for March, what came from February and what goes on to April.
        par(QStringLiteral("Resultado negativo até mês anterior:"), f_.ObterPrejuizoACompensarComuns(id, m),
            f_.ObterPrejuizoACompensarDayTrade(id, m));
        par(QStringLiteral("BASE DE CÁLCULO DO IMPOSTO:"), f_.ObterBaseCalculoComuns(id, m),
            f_.ObterBaseCalculoDayTrade(id, m));
        par(QStringLiteral("Prejuízo a compensar:"), f_.ObterPrejuizoACompensarComunsProximoMes(id, m),
            f_.ObterPrejuizoACompensarDayTradeProximoMes(id, m));
        // The rates are fixed text and take no part in the calculation; the tax below comes ready
        // from the facade. A change of rate has to be made in both places.
        Texto(QStringLiteral("Alíquota do imposto                  15%                20%"));
        par(QStringLiteral("IMPOSTO DEVIDO:"), f_.ObterImpostoDevidoComuns(id, m),
            f_.ObterImpostoDevidoDayTrade(id, m));
        Tracejado();
        Texto(QStringLiteral("      CONSOLIDAÇÃO DO MÊS"));
        Tracejado();
        unico(QStringLiteral("Total do Imposto Devido:"), f_.ObterImpostoDevidoMes(id, m));
        // The tax withheld in the month and, at the end, the tax paid are the two figures of the
        // consolidation taken straight from the record; the facade supplies the rest.
        unico(QStringLiteral("IR fonte de day-trade do mês:"), rv->GetIRFonteDayTradeMes());
        Texto(QStringLiteral("IR fonte de day-trade "));
        // The caption begins on the line above, which has no amount. The withholding on day trades
        // follows the same path as the losses: the balance from earlier months here, and the one
        // for the next month below.
        unico(QStringLiteral("dos meses anteriores:"), f_.ObterIRFonteDayTradeACompensar(id, m));
        unico(QStringLiteral("IR fonte de day-trade a compensar:"),
              f_.ObterIRFonteDayTradeACompensarProximoMes(id, m));
        Texto(QStringLiteral("Imp. renda na fonte"));
        unico(QStringLiteral("(Lei nº 11.033/2004):"), f_.ObterImpostoRendaFonteLeiMes(id, m));
        unico(QStringLiteral("Imposto a pagar:"), f_.ObterImpostoAPagar(id, m));
        unico(QStringLiteral("Imposto pago:"), rv->GetImpostoPago());
    }
}
