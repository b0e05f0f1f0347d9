// The totals the declaration file carries: each amount typed fits its field, but a sum of many
// (all the assets, twelve months, every paying source) can outgrow the 13 digits of a money
// field. Such a total is a pendency error naming where its amounts are typed, so recording
// stops before a single line is written.

#include "model/declaracao_completa.h"
#include "model/declaracao_simplificada.h"
#include "model/outros_rendimentos.h"
#include "model/rend_exclusivos.h"
#include "model/rend_isentos.h"
#include "model/rend_pf_exterior.h"

#include <cmath>

namespace
{

// One total: what it is, the ficha and field the pendency opens (a list ficha at its first
// item, where the amounts summed are typed), and its value.
struct Total {
    // The three texts are pointers to string literals, which last for the whole run, so a Total
    // copies no text. A description built at run time does not fit here.
    const char16_t* descricao;
    const char16_t* ficha;
    const char16_t* campo;
    // Already computed when the table is built: every amount in a table is worked out before its
    // first entry is checked.
    double valor;
};

// Tells whether a ficha opens at an item or as a whole, judging by the opening words of its title.
bool FichaDeLista(const char16_t* ficha)
{
    const QString nome = QString::fromUtf16(ficha);
    // Whatever is not excluded here counts as a list, so a new ficha without a list needs its own
    // test. "Bens e Direitos" gives true and "Demais Rendimentos e Imposto Pago do Titular" gives
    // false. The second word matters: "Rendimentos Tributáveis" titles are lists, although they
    // begin like the first two exclusions.
    return !nome.startsWith(QLatin1String("Rendimentos Isentos")) &&
           !nome.startsWith(QLatin1String("Rendimentos Sujeitos")) &&
           !nome.startsWith(QLatin1String("Informações do Cônjuge")) &&
           !nome.startsWith(QLatin1String("Demais"));
}

// The braces at the call build an array that lives only until the call ends, so the entries must
// be used here and not kept.
void VerificarTotais(ListaPendencias& lista, std::initializer_list<Total> totais)
{
    // Entries are checked in the order written, which is also the order in which their errors join
    // the list. The item passed on is 1 for a list ficha and 0 for the others.
    for (const Total& t : totais)
        VerificarTamanhoNoArquivo(lista, FichaDeLista(t.ficha) ? 1 : 0, QString::fromUtf16(t.campo),
                                  QString::fromUtf16(t.ficha), QString::fromUtf16(t.descricao), t.valor);
}

// These titles are more than display text: FichaDeLista reads their opening words, so rewording
// one can change the item at which its pendency opens.
const char16_t* const kFichaBens = u"Bens e Direitos";
const char16_t* const kFichaDividas = u"Dívidas e Ônus Reais";
const char16_t* const kFichaPJTitular = u"Rendimentos Tributáveis Recebidos de PJ pelo Titular";
const char16_t* const kFichaPJDependentes = u"Rendimentos Tributáveis Recebidos de PJ pelos Dependentes";
// Serves the yearly totals, which open at item 1, and the monthly bases, which open at their own
// month.
const char16_t* const kFichaPF = u"Rendimentos Tributáveis Recebidos de Pessoas Físicas e do Exterior";
const char16_t* const kFichaIsentos = u"Rendimentos Isentos e Não-Tributáveis";
const char16_t* const kFichaExclusivos = u"Rendimentos Sujeitos à Tributação Exclusiva/Definitiva";
const char16_t* const kFichaPagamentos = u"Pagamentos e Doações Efetuados";
const char16_t* const kFichaConjuge = u"Informações do Cônjuge";
// This title and the next are used by the simplified model alone, in place of the separate exempt
// and exclusive fichas of the complete one.
const char16_t* const kFichaDemaisTitular = u"Demais Rendimentos e Imposto Pago do Titular";
const char16_t* const kFichaDemaisDependentes = u"Demais Rendimentos e Imposto Pago dos Dependentes";
// Also the place where the total taxable income opens, since that figure is a sum with no field
// where it is typed.
const char16_t* const kRendimentoPJ = u"Rendimento Tributável recebido";
// Fields the fichas without a list open at; their totals are shown beside them.
const char16_t* const kCampoIsentos = u"Lucros e Dividendos Recebidos";
const char16_t* const kCampoExclusivos = u"Outros (Especifique):";
const char16_t* const kCampoExclusivosDependentes =
    u"Rendimento Tributação Exclusiva Recebido pelos Dependentes";
const char16_t* const kCampoPagamento = u"Valor do Pagamento ou Doação";
// The spouse's total opens at this identifying field and not at an amount.
const char16_t* const kCampoConjuge = u"CPF do Cônjuge";
const char16_t* const kCampoDemais = u"Total";
// Besides the withheld tax, the tax paid and the final balance open here.
const char16_t* const kImpostoPJ = u"Imposto Retido na Fonte";

} // namespace

// Checks the totals that both models carry. The taxable income and the tax paid are virtual calls,
// so the same table tests the figures of whichever model is running.
void Declaracao::VerificarTamanhoTotaisComuns(ListaPendencias& lista)
{
    // The years 2004 and 2005 are written into the descriptions and do not follow any constant, so
    // another base year means editing them by hand. The table overlaps on purpose of its sums: in
    // the simplified model the taxable income contains the PJ totals, so one outgrown PJ total can
    // bring a second entry.
    VerificarTotais(
        lista, {
                   {u"O total dos bens e direitos em 31/12/2004", kFichaBens,
                    u"Valor do Bem ou Direito no ano anterior", ObterTotalBensAnoAnterior()},
                   {u"O total dos bens e direitos em 31/12/2005", kFichaBens,
                    u"Valor do Bem ou Direito no ano atual", ObterTotalBensAnoAtual()},
                   {u"O total das dívidas e ônus reais em 31/12/2004", kFichaDividas,
                    u"Valor da Dívida no ano anterior", ObterTotalDividasAnoAnterior()},
                   {u"O total das dívidas e ônus reais em 31/12/2005", kFichaDividas,
                    u"Valor da Dívida no ano atual", ObterTotalDividasAnoAtual()},
                   {u"O total dos rendimentos recebidos de pessoas jurídicas pelo titular", kFichaPJTitular,
                    kRendimentoPJ, ObterTotalRendPJTitular()},
                   {u"O total do imposto retido na fonte do titular", kFichaPJTitular, kImpostoPJ,
                    ObterTotalImpostoRetidoTitular()},
                   {u"O total do 13º salário do titular", kFichaPJTitular, u"Décimo Terceiro",
                    ObterTotal13SalarioTitular()},
                   {u"O total dos rendimentos recebidos de pessoas jurídicas pelos dependentes",
                    kFichaPJDependentes, kRendimentoPJ, ObterTotalRendPJDependentes()},
                   {u"O total do imposto retido na fonte dos dependentes", kFichaPJDependentes, kImpostoPJ,
                    ObterTotalImpostoRetidoDependentes()},
                   {u"O total do 13º salário dos dependentes", kFichaPJDependentes, u"Décimo Terceiro",
                    ObterTotal13SalarioDependentes()},
                   {u"O total das informações do cônjuge", kFichaConjuge, kCampoConjuge, ObterTotalConjuge()},
                   {u"O total dos rendimentos tributáveis", kFichaPJTitular, kRendimentoPJ,
                    CalcularRendimentosTributaveis()},
                   {u"O total do imposto pago", kFichaPJTitular, kImpostoPJ, CalcularImpostoPago()},
                   // Written without its sign, as tax to pay or to refund.
                   {u"O saldo do imposto a pagar ou a restituir", kFichaPJTitular, kImpostoPJ,
                    std::fabs(CalcularSaldoImposto())},
               });
}

// Adds to the common totals those of the complete model: first the income from individuals and
// abroad, for each group of people and each month, then the exempt, exclusive and deduction
// totals.
void DeclaracaoCompleta::VerificarTamanhoTotais(ListaPendencias& lista)
{
    VerificarTamanhoTotaisComuns(lista);
    // False stands for the taxpayer and true for the dependents.
    for (const bool dependentes : {false, true}) {
        // The flag picks both the description and the amount, and the two must stay in step: on
        // the second pass "O total do livro caixa dos dependentes" goes with
        // ObterLivroCaixa(true). The field names here are short identifiers, unlike the captions
        // used for the other fichas.
        VerificarTotais(
            lista,
            {
                {dependentes ? u"O total dos rendimentos de pessoas físicas dos dependentes"
                             : u"O total dos rendimentos de pessoas físicas do titular",
                 kFichaPF, u"RendPF", ObterRendimentosPF(dependentes)},
                {dependentes ? u"O total dos rendimentos do exterior dos dependentes"
                             : u"O total dos rendimentos do exterior do titular",
                 kFichaPF, u"RendExterior", ObterRendimentosExterior(dependentes)},
                {dependentes ? u"O total do livro caixa dos dependentes"
                             : u"O total do livro caixa do titular",
                 kFichaPF, u"LivroCaixa", ObterLivroCaixa(dependentes)},
                {dependentes ? u"O total do carnê-leão dos dependentes" : u"O total do carnê-leão do titular",
                 kFichaPF, u"CarneLeao", ObterCarneLeao(dependentes)},
                {dependentes ? u"O total da previdência oficial dos dependentes"
                             : u"O total da previdência oficial do titular",
                 kFichaPF, u"PrevOficial", ObterPrevidenciaOficial(dependentes)},
            });
        // Each month's base is written beside the month's amounts, a loss with its sign.
        const ColecaoRendimentosPF* meses = ObterRendimentosPFExterior(dependentes);
        // The pointer is tested before Quantidade is called, so a group without a collection is
        // skipped. The cast only turns the signed counter into the unsigned index of the list.
        for (int i = 0; meses && i < meses->Quantidade(); ++i) {
            // The list holds pointers, and the reference avoids copying the month.
            const RendimentoPFExterior& mes = *meses->GetLista()[static_cast<std::size_t>(i)];
            // Income less deductions, with no floor at zero: 1000 from abroad and 3000 from
            // individuals, less 500, 300, 0 and 4000, gives -800. Two amounts that each fit the
            // field can still add up to one digit more, so the month is checked on its own.
            const double base = (mes.GetRendExterior() + mes.GetRendPF()) -
                                (mes.GetDeducaoDependentes() + mes.GetPrevidenciaOficial() +
                                 mes.GetPensaoAlimenticia() + mes.GetLivroCaixa());
            // Calls the check directly because a Total can hold neither a text with the month in
            // it nor an item other than 0 or 1. Month 3 is described as "A base de cálculo do mês
            // 3" and opens at item 3.
            VerificarTamanhoNoArquivo(lista, mes.GetMes(), QStringLiteral("RendPF"),
                                      QString::fromUtf16(kFichaPF),
                                      QStringLiteral("A base de cálculo do mês %1").arg(mes.GetMes()), base);
        }
    }
    RendIsentosNaoTributaveis& isentos = *ObterRendIsentosNaoTributaveis();
    RendTribExclusiva& exclusiva = *ObterRendTribExclusiva();
    // The overall figures stand beside their parts, because each is carried as a total of its own.
    // The deductions, medical expenses, alimony and private pension all open at the payments
    // ficha. The dependents' exclusive income is put together here from two amounts and has its
    // own field.
    VerificarTotais(
        lista,
        {
            {u"O total dos rendimentos isentos e não-tributáveis", kFichaIsentos, kCampoIsentos,
             CalcularRendimentosIsentos()},
            {u"O total dos rendimentos sujeitos à tributação exclusiva", kFichaExclusivos, kCampoExclusivos,
             CalcularRendimentosTributacaoExclusiva()},
            {u"O total das deduções", kFichaPagamentos, kCampoPagamento, CalcularDeducoes()},
            {u"O total dos rendimentos isentos do titular", kFichaIsentos, kCampoIsentos,
             isentos.CalcularTotalTitular()},
            {u"O total dos rendimentos sujeitos à tributação exclusiva do titular", kFichaExclusivos,
             kCampoExclusivos, exclusiva.CalcularTotalTitular()},
            {u"O total dos rendimentos sujeitos à tributação exclusiva dos dependentes", kFichaExclusivos,
             kCampoExclusivosDependentes,
             exclusiva.ObterRendDependentes() + exclusiva.ObterDecimoTerceiroDependentes()},
            {u"O total das despesas médicas", kFichaPagamentos, kCampoPagamento, CalcularDespesasMedicas()},
            {u"O total da pensão alimentícia", kFichaPagamentos, kCampoPagamento,
             CalcularPensaoAlimenticia()},
            {u"O total da previdência privada e FAPI", kFichaPagamentos, kCampoPagamento,
             CalcularPrevidenciaPrivadaFAPI()},
        });
}

// The counterpart for the simplified model. Its own totals open at the two "Demais" fichas, which
// are not lists, so the item is 0 and the field is "Total".
void DeclaracaoSimplificada::VerificarTamanhoTotais(ListaPendencias& lista)
{
    // Run first, so errors in the common totals come ahead of this model's own in the list.
    VerificarTamanhoTotaisComuns(lista);
    RendImpostoPago& r = *ObterRendImpostoPago();
    // The taxpayer's exempt and exclusive totals include the amounts carried over from other
    // fichas, while those of the dependents come from the record alone. A taxpayer's total can
    // therefore outgrow its field through a carried amount even when what was typed in the record
    // is small.
    VerificarTotais(lista, {
                               {u"O total dos rendimentos isentos e não-tributáveis", kFichaDemaisTitular,
                                kCampoDemais, CalcularRendimentosIsentos()},
                               {u"O total dos rendimentos sujeitos à tributação exclusiva",
                                kFichaDemaisTitular, kCampoDemais, CalcularRendimentosTributacaoExclusiva()},
                               {u"O total dos rendimentos isentos dos dependentes", kFichaDemaisDependentes,
                                kCampoDemais, r.ObterRendTribIsenNTribDependentes()},
                               {u"O total dos rendimentos sujeitos à tributação exclusiva dos dependentes",
                                kFichaDemaisDependentes, kCampoDemais, r.ObterRendTribExclDependentes()},
                               {u"O total dos rendimentos isentos do titular", kFichaDemaisTitular,
                                kCampoDemais, CalcularRendIsentosTitular()},
                               {u"O total dos rendimentos sujeitos à tributação exclusiva do titular",
                                kFichaDemaisTitular, kCampoDemais, CalcularExclusivosTitular()},
                               {u"O total dos rendimentos de pessoas físicas e do exterior",
                                kFichaDemaisTitular, kCampoDemais, CalcularRendimentosPFExterior()},
                           });
}
