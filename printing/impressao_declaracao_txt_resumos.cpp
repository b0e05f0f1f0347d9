// The declaration in text mode: the summaries of the complete and of the simplified model,
// each on a page of its own.

#include "printing/impressao_declaracao_txt.h"

#include "model/contribuinte.h"
#include "model/declaracao.h"
#include "model/resumo.h"
#include "persistence/i_fachada_vesk.h"
#include "printing/imp_texto.h"
#include "printing/relatorio_declaracao.h"

namespace
{

// The number of quotas of the summaries: the stored one, or the allowed maximum when that is
// smaller (a stored 0 with tax to pay counts as the one quota the model makes of it).
QString NumeroQuotas(Declaracao* d)
{
    // With no declaration the result is an empty string rather than "0", so the quota count stays
    // blank on the page.
    return d ? QString::number(TfrImpressaoDeclaracao::QuantidadeQuotasResumo(*d)) : QString();
}

} // namespace

// Works in two steps: the facade fills one calculation object, and then the page is written line
// by line in its printed order. The amounts come from that object, except the quota figures, which
// come from the declaration, and the bank data, which hang from it. Nothing is added up here apart
// from the income from abroad.
void ImpressaoDeclaracaoTXT::ImprimirResumoCompleta()
{
    // The calculation has to run before the first getter of r is read, since the whole page takes
    // its figures from this object.
    CalculosResumoCompleta r(id_.get());
    f_.CalcularResumoCompleta(r);
    // The declaration may be null, and then banco is null as well. The uses of d and banco below
    // are guarded for that, so the page still comes out complete with its captions, with blanks or
    // zero where their data would be.
    Declaracao* d = f_.RecuperarDeclaracao(id_);
    const InformacoesBancarias* banco = d ? d->GetInformacoesBancarias() : nullptr;
    // The break here and the one at the end of the method keep the summary apart from what is
    // printed before and after it.
    t_.ForcarNovaPagina();
    Separador();
    Texto(QStringLiteral("RESUMO"));
    Separador();
    Texto(QStringLiteral("RENDIMENTOS TRIBUTÁVEIS"));
    QuantiaResumo(QStringLiteral("Recebidos de pessoas jurídicas pelo titular"), r.GetRendPJTitular());
    QuantiaResumo(QStringLiteral("Recebidos de pessoas jurídicas pelos dependentes"),
                  r.GetRendPJDependentes());
    QuantiaResumo(QStringLiteral("Recebidos de pessoas físicas pelo titular"), r.GetRendPFTitular());
    QuantiaResumo(QStringLiteral("Recebidos de pessoas físicas pelos dependentes"), r.GetRendPFDependentes());
    // Holder and dependents share one line for income from abroad, unlike the lines above, so the
    // two amounts are added here: 1000 and 250 print as 1250.
    QuantiaResumo(QStringLiteral("Recebidos do exterior"),
                  r.GetRendExteriorTitular() + r.GetRendExteriorDependentes());
    QuantiaResumo(QStringLiteral("Resultado tributável da Atividade Rural"), r.GetResultadoAR());
    Branco();
    // The total is read from the calculation and not summed from the lines above. Adding or
    // removing a line here leaves it unchanged, so such a change must be matched in the
    // calculation.
    QuantiaResumo(QStringLiteral("TOTAL"), r.GetRendimentosTributaveis());
    Branco();
    Texto(QStringLiteral("DEDUÇÕES"));
    QuantiaResumo(QStringLiteral("Contribuição à previdência oficial"), r.GetPrevidenciaOficial());
    QuantiaResumo(QStringLiteral("Contribuição à previdência privada e FAPI"), r.GetPrevidenciaPrivadaFAPI());
    QuantiaResumo(QStringLiteral("Dependentes"), r.GetDeducaoDependentes());
    QuantiaResumo(QStringLiteral("Despesas com instrução"), r.GetDespesasInstrucao());
    QuantiaResumo(QStringLiteral("Despesas médicas"), r.GetDespesasMedicas());
    QuantiaResumo(QStringLiteral("Pensão alimentícia judicial"), r.GetPensaoAlimenticia());
    QuantiaResumo(QStringLiteral("Livro caixa"), r.GetLivroCaixa());
    Branco();
    // As with the income, this total comes ready from the calculation and does not follow from the
    // seven lines printed above it.
    QuantiaResumo(QStringLiteral("TOTAL"), r.GetTotalDeducoes());
    Branco();
    Texto(QStringLiteral("IMPOSTO DEVIDO"));
    QuantiaResumo(QStringLiteral("Base de cálculo"), r.GetBaseCalculo());
    QuantiaResumo(QStringLiteral("Imposto"), r.GetImposto());
    QuantiaResumo(QStringLiteral("Dedução de incentivo"), r.GetDeducaoIncentivo());
    QuantiaResumo(QStringLiteral("Imposto devido"), r.GetImpostoDevido());
    Branco();
    // The refund and, further down, the balance to pay are both printed without any condition.
    // Whichever of them does not apply still takes its line.
    QuantiaResumo(QStringLiteral("IMPOSTO A RESTITUIR"), r.GetImpostoARestituir());
    Branco();
    Texto(QStringLiteral("INFORMAÇÕES BANCÁRIAS"));
    Juntar(QStringLiteral("Banco: "), banco ? banco->GetCodigoBanco() : QString());
    // The hyphen is written when at least one of the two parts is filled: "1234" and "5" give
    // "1234-5", and "1234" without a check digit gives "1234-". When both are empty, or there is
    // no bank data, only the caption is printed, so that no lone hyphen appears.
    if (banco && (!banco->GetCodigoAgencia().isEmpty() || !banco->GetDVAgencia().isEmpty()))
        Juntar(QStringLiteral("Agencia: "), banco->GetCodigoAgencia() + "-" + banco->GetDVAgencia());
    else
        Texto(QStringLiteral("Agencia:"));
    // The account follows the same rule as the agency: one filled part is enough for the
    // hyphenated form, otherwise the caption stands alone.
    if (banco && (!banco->GetContaCorrente().isEmpty() || !banco->GetDVContaCorrente().isEmpty()))
        Juntar(QStringLiteral("Conta para crédito: "),
               banco->GetContaCorrente() + "-" + banco->GetDVContaCorrente());
    else
        Texto(QStringLiteral("Conta para crédito:"));
    Branco();
    QuantiaResumo(QStringLiteral("SALDO DE IMPOSTO A PAGAR"), r.GetImpostoAPagar());
    Branco();
    Texto(QStringLiteral("IMPOSTO PAGO"));
    QuantiaResumo(QStringLiteral("Imposto retido na fonte do titular"), r.GetImpostoRetidoTitular());
    QuantiaResumo(QStringLiteral("Imposto retido na fonte dos dependentes"), r.GetImpostoRetidoDependentes());
    QuantiaResumo(QStringLiteral("Carnê-Leão"), r.GetCarneLeao());
    QuantiaResumo(QStringLiteral("Imposto complementar"), r.GetImpostoComplementar());
    QuantiaResumo(QStringLiteral("Imposto Pago no exterior"), r.GetImpostoPagoExterior());
    // The list is a single caption broken into pieces, with one amount for the whole. The order of
    // the pieces is the order in which the caption reads.
    QuantiasResumo({QStringLiteral("Imposto retido na fonte (Operações"),
                    QStringLiteral("em bolsa - Lei nº 11.033/2004)")},
                   r.GetIRFonteLei11033());
    Branco();
    QuantiaResumo(QStringLiteral("TOTAL"), r.GetTotalImpostoPago());
    Branco();
    Texto(QStringLiteral("PARCELAMENTO"));
    // Without a declaration the quota value prints as zero while the number of quotas below it is
    // blank.
    QuantiaResumo(QStringLiteral("Valor da quota"), d ? d->CalcularValorQuota() : 0);
    Preenchida(QStringLiteral("Número de quotas"), NumeroQuotas(d));
    Branco();
    Texto(QStringLiteral("IMPOSTO A PAGAR"));
    Branco();
    QuantiaResumo(QStringLiteral("Ganho de Capital-Moeda em Espécie"), r.GetImpostoGanhoMoedaEspecie());
    Branco();
    Branco();
    Texto(QStringLiteral("EVOLUÇÃO PATRIMONIAL"));
    Branco();
    // The years in these captions are fixed text, while the amounts are chosen by previous and
    // current year. Moving to another year means changing the captions by hand.
    QuantiaResumo(QStringLiteral("Bens e direitos em 31/12/2004"), r.GetBensAnoAnterior());
    QuantiaResumo(QStringLiteral("Bens e direitos em 31/12/2005"), r.GetBensAnoAtual());
    QuantiaResumo(QStringLiteral("Dívidas e ônus reais em 31/12/2004"), r.GetDividasAnoAnterior());
    QuantiaResumo(QStringLiteral("Dívidas e ônus reais em 31/12/2005"), r.GetDividasAnoAtual());
    QuantiaResumo(QStringLiteral("Informações do cônjuge"), r.GetTotalConjuge());
    QuantiaResumo(QStringLiteral("Rendimentos isentos e não-tributáveis"), r.GetRendimentosIsentos());
    QuantiaResumo(QStringLiteral("Rendimentos sujeitos à tributação exclusiva/definitiva"),
                  r.GetRendimentosTributacaoExclusiva());
    QuantiaResumo(QStringLiteral("Imposto pago sobre Ganhos de Capital"), r.GetImpostoGanhoCapital());
    QuantiasResumo({QStringLiteral("Imposto pago Moeda Estrangeira - Bens, direitos e"),
                    QStringLiteral("aplicações financeiras")},
                   r.GetImpostoPagoMoedaEstrangeira());
    // This is a different figure from the one under IMPOSTO PAGO, which has nearly the same
    // caption: here the total as informed by the taxpayer is read, through another getter.
    QuantiasResumo({QStringLiteral("Total do imposto retido na fonte (Operações em"),
                    QStringLiteral("bolsa - Lei nº 11.033/2004), conforme"),
                    QStringLiteral("dados informados pelo contribuinte")},
                   r.GetTotalIRFonteLei11033());
    QuantiaResumo(QStringLiteral("Imposto pago sobre Renda Variável"), r.GetImpostoRendaVariavel());
    t_.ForcarNovaPagina();
}

// Follows the same pattern as the complete summary, with its own calculation object and a shorter
// list of lines. One difference matters for changes: the totals of assets and debts are not in
// that object and are asked of the facade directly.
void ImpressaoDeclaracaoTXT::ImprimirResumoSimplificada()
{
    CalculosResumoSimples r(id_.get());
    // As in the complete model, this must come before any getter of r is read.
    f_.CalcularResumoSimples(r);
    Declaracao* d = f_.RecuperarDeclaracao(id_);
    const InformacoesBancarias* banco = d ? d->GetInformacoesBancarias() : nullptr;
    t_.ForcarNovaPagina();
    Separador();
    Texto(QStringLiteral("RESUMO"));
    Separador();
    QuantiasResumo({QStringLiteral("Rendimentos tributáveis recebidos"),
                    QStringLiteral("de pessoa jurídica pelo titular")},
                   r.GetRendPJTitular());
    QuantiasResumo({QStringLiteral("Rendimentos tributáveis recebidos de pessoa"),
                    QStringLiteral("jurídica pelos dependentes")},
                   r.GetRendPJDependentes());
    // Income from individuals and from abroad arrives here already joined in one figure, so there
    // is no sum as in the complete model.
    QuantiasResumo(
        {QStringLiteral("Rendimentos tributáveis recebidos de"), QStringLiteral("pessoa física/exterior")},
        r.GetRendimentosPFExterior());
    QuantiaResumo(QStringLiteral("Resultado tributável da Atividade Rural"), r.GetResultadoTributavelAR());
    Branco();
    QuantiaResumo(QStringLiteral("TOTAL DE RENDIMENTOS TRIBUTÁVEIS"), r.GetRendimentosTributaveis());
    Branco();
    // A single discount stands where the complete model lists its deductions one by one.
    QuantiaResumo(QStringLiteral("Desconto simplificado"), r.GetDescontoSimplificado());
    QuantiaResumo(QStringLiteral("Base de cálculo do imposto"), r.GetBaseCalculo());
    Branco();
    QuantiaResumo(QStringLiteral("IMPOSTO DEVIDO"), r.GetImpostoDevido());
    Branco();
    QuantiaResumo(QStringLiteral("Imposto retido na fonte do titular"), r.GetImpostoRetidoTitular());
    QuantiaResumo(QStringLiteral("Carnê-leão e imposto complementar"), r.GetCarneLeao());
    QuantiasResumo({QStringLiteral("Imposto retido na fonte (Operações"),
                    QStringLiteral("em bolsa - Lei nº 11.033/2004)")},
                   r.GetIRFonteLei11033());
    Branco();
    QuantiaResumo(QStringLiteral("IMPOSTO A RESTITUIR"), r.GetImpostoARestituir());
    Branco();
    Texto(QStringLiteral("INFORMAÇÕES BANCÁRIAS"));
    Preenchida(QStringLiteral("Banco "), banco ? banco->GetCodigoBanco() : QString());
    // The test is the one used in the complete model, so either part alone brings the hyphen. The
    // empty case still goes through Preenchida, with an empty value, which keeps the agency line
    // in the same format with or without data.
    if (banco && (!banco->GetCodigoAgencia().isEmpty() || !banco->GetDVAgencia().isEmpty()))
        Preenchida(QStringLiteral("Agência"), banco->GetCodigoAgencia() + "-" + banco->GetDVAgencia());
    else
        Preenchida(QStringLiteral("Agência"), QString());
    // Here the empty case prints the bare caption through Texto instead of passing an empty value
    // as the agency line does.
    if (banco && (!banco->GetContaCorrente().isEmpty() || !banco->GetDVContaCorrente().isEmpty()))
        Preenchida(QStringLiteral("Conta para crédito"),
                   banco->GetContaCorrente() + "-" + banco->GetDVContaCorrente());
    else
        Texto(QStringLiteral("Conta para crédito"));
    Branco();
    QuantiaResumo(QStringLiteral("SALDO DO IMPOSTO A PAGAR"), r.GetImpostoAPagar());
    Branco();
    Texto(QStringLiteral("PARELAMENTO"));
    // The count comes before the value here, the reverse of the complete model. Both keep their
    // fallback for a missing declaration: blank count, zero value.
    Preenchida(QStringLiteral("Número de quotas"), NumeroQuotas(d));
    QuantiaResumo(QStringLiteral("Valor da quota"), d ? d->CalcularValorQuota() : 0);
    QuantiaResumo(QStringLiteral("Imposto a pagar - Ganho de Capital moeda em espécie"),
                  r.GetImpostoGanhoMoedaEspecie());
    Branco();
    Texto(QStringLiteral("OUTRAS INFORMAÇÕES"));
    QuantiaResumo(QStringLiteral("Rendimentos isentos e não-tributáveis"), r.GetRendimentosIsentos());
    QuantiaResumo(QStringLiteral("Rendimentos sujeitos à tributação exclusiva/definitiva"),
                  r.GetRendimentosTributacaoExclusiva());
    // These four totals are computed by the facade from the identifier alone, so they do not
    // depend on r. The identifier is dereferenced and must not be null.
    QuantiaResumo(QStringLiteral("Bens e direitos em 31/12/2004"), f_.ObterTotalBensAnoAnterior(*id_));
    QuantiaResumo(QStringLiteral("Bens e direitos em 31/12/2005"), f_.ObterTotalBensAnoAtual(*id_));
    QuantiaResumo(QStringLiteral("Dívidas e ônus reais em 31/12/2004"),
                  f_.ObterTotalDividasAnoAnterior(*id_));
    QuantiaResumo(QStringLiteral("Dívidas e ônus reais em 31/12/2005"), f_.ObterTotalDividasAnoAtual(*id_));
    QuantiasResumo({QStringLiteral("Total do imposto retido na fonte  (Operações em"),
                    QStringLiteral("bolsa - Lei nº 11.033/2004), conforme"),
                    QStringLiteral("dados informados pelo contribuinte")},
                   r.GetTotalIRFonteLei11033());
    Separador();
    t_.ForcarNovaPagina();
}
