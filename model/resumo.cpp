/*
 * Copies the figures a declaration calculates into flat records for the summaries and for the
 * totals carried into the simplified model. A controller method takes a record, looks up the
 * declaration by the record's identity and hands both to the matching fill function. That function
 * narrows the declaration to the model it needs and then copies value by value. Both model
 * summaries end their tax lines through one shared helper for the balance, while the transport
 * record has no balance fields. Totals and subtotals are asked of the declaration, not added up
 * from fields already in the record.
 */
#include "model/resumo.h"

#include "model/declaracao_completa.h"
#include "model/declaracao_simplificada.h"
#include "model/pagamento.h"

namespace
{

// The balance split into the two summary lines, both shown as positive amounts.
template <class Resumo> void PreencherSaldo(Declaracao& declaracao, Resumo& resumo)
{
    // The sign chooses the line: -150.25 writes 150.25 to refund and 0 to pay, while 80 writes 0
    // and 80. A zero balance writes 0 to both. Both setters run each time, so a record filled
    // twice keeps no old amount on the other side.
    const double saldo = declaracao.CalcularSaldoImposto();
    resumo.SetImpostoARestituir(saldo < 0 ? -saldo : 0);
    resumo.SetImpostoAPagar(saldo > 0 ? saldo : 0);
}

} // namespace

bool PreencherResumoCompleta(Declaracao& declaracao, CalculosResumoCompleta& resumo)
{
    // The pointer form of the cast answers null for another model, where the reference form would
    // throw. It must stay ahead of the first setter, since that order is what keeps a refused
    // record unchanged.
    auto* completa = dynamic_cast<DeclaracaoCompleta*>(&declaracao);
    if (!completa)
        return false;
    DeclaracaoCompleta& d = *completa;
    resumo.SetRendPJTitular(d.ObterTotalRendPJTitular());
    resumo.SetRendPJDependentes(d.ObterTotalRendPJDependentes());
    // The flag chooses whose amounts are read, false for the holder and true for the dependants.
    // The calls for foreign income, livro caixa and carnê-leão below follow the same convention.
    resumo.SetRendPFTitular(d.ObterRendimentosPF(false));
    resumo.SetRendPFDependentes(d.ObterRendimentosPF(true));
    resumo.SetRendExteriorTitular(d.ObterRendimentosExterior(false));
    resumo.SetRendExteriorDependentes(d.ObterRendimentosExterior(true));
    resumo.SetResultadoAR(d.CalcularResultadoTributavelAR());
    resumo.SetRendimentosTributaveis(d.CalcularRendimentosTributaveis());
    resumo.SetPrevidenciaOficial(d.CalcularPrevidenciaOficial());
    resumo.SetPrevidenciaPrivadaFAPI(d.CalcularPrevidenciaPrivadaFAPI());
    resumo.SetDeducaoDependentes(d.CalcularDeducaoDependentes());
    resumo.SetDespesasInstrucao(d.CalcularDespesasInstrucao());
    resumo.SetDespesasMedicas(d.CalcularDespesasMedicas());
    resumo.SetPensaoAlimenticia(d.CalcularPensaoAlimenticia());
    // The record has a single field for this, so the holder's and the dependants' amounts are
    // added here.
    resumo.SetLivroCaixa(d.ObterLivroCaixa(false) + d.ObterLivroCaixa(true));
    resumo.SetTotalDeducoes(d.CalcularDeducoes());
    resumo.SetBaseCalculo(d.CalcularBaseCalculo());
    // The tax is calculated on the base passed in. It has to be the same base as the line above
    // shows, or the two figures of the summary would not match.
    resumo.SetImposto(d.CalcularImposto(d.CalcularBaseCalculo()));
    resumo.SetDeducaoIncentivo(d.CalcularDeducaoIncentivo());
    resumo.SetImpostoDevido(d.CalcularImpostoDevido());
    resumo.SetImpostoRetidoTitular(d.ObterTotalImpostoRetidoTitular());
    resumo.SetImpostoRetidoDependentes(d.ObterTotalImpostoRetidoDependentes());
    resumo.SetCarneLeao(d.ObterCarneLeao(false) + d.ObterCarneLeao(true));
    resumo.SetImpostoComplementar(d.GetImpostoComplementar());
    resumo.SetImpostoPagoExterior(d.CalcularImpostoPagoExterior());
    resumo.SetIRFonteLei11033(d.CalcularImpostoRetidoFonte());
    resumo.SetTotalIRFonteLei11033(d.CalcularTotalIRFonteLei11033());
    resumo.SetTotalImpostoPago(d.CalcularImpostoPago());
    // The helper is a template because the two records share no base with these setters; it needs
    // only SetImpostoARestituir and SetImpostoAPagar from the record.
    PreencherSaldo(d, resumo);
    resumo.SetImpostoGanhoMoedaEspecie(d.ObterImpostoPagoVCEspecie());
    resumo.SetBensAnoAnterior(d.ObterTotalBensAnoAnterior());
    resumo.SetBensAnoAtual(d.ObterTotalBensAnoAtual());
    resumo.SetDividasAnoAnterior(d.ObterTotalDividasAnoAnterior());
    resumo.SetDividasAnoAtual(d.ObterTotalDividasAnoAtual());
    resumo.SetTotalConjuge(d.ObterTotalConjuge());
    resumo.SetRendimentosIsentos(d.CalcularRendimentosIsentos());
    resumo.SetRendimentosTributacaoExclusiva(d.CalcularRendimentosTributacaoExclusiva());
    resumo.SetImpostoGanhoCapital(d.ObterImpostoGanhoCapital());
    resumo.SetImpostoPagoMoedaEstrangeira(d.ObterImpostoPagoMoedaEstrangeira());
    resumo.SetImpostoRendaVariavel(d.ObterImpostoRendaVariavel());
    return true;
}

// Works like the complete summary with the simplified model's own calls: income from individuals
// and from abroad arrives as one figure, not split between holder and dependants.
bool PreencherResumoSimples(Declaracao& declaracao, CalculosResumoSimples& resumo)
{
    auto* simplificada = dynamic_cast<DeclaracaoSimplificada*>(&declaracao);
    if (!simplificada)
        return false;
    DeclaracaoSimplificada& d = *simplificada;
    resumo.SetRendPJTitular(d.ObterTotalRendPJTitular());
    resumo.SetRendPJDependentes(d.ObterTotalRendPJDependentes());
    resumo.SetRendimentosPFExterior(d.CalcularRendimentosPFExterior());
    resumo.SetResultadoTributavelAR(d.ObterResultadoTributavelAR());
    resumo.SetRendimentosTributaveis(d.CalcularRendimentosTributaveis());
    // The discount is what this model answers to CalcularDeducoes, the call that gives the
    // complete summary its total of deductions.
    resumo.SetDescontoSimplificado(d.CalcularDeducoes());
    resumo.SetBaseCalculo(d.CalcularBaseCalculo());
    resumo.SetImpostoDevido(d.CalcularImpostoDevido());
    resumo.SetCarneLeao(d.CalcularCarneLeao());
    resumo.SetImpostoRetidoTitular(d.ObterTotalImpostoRetidoTitular());
    resumo.SetImpostoRetidoDependentes(d.ObterTotalImpostoRetidoDependentes());
    resumo.SetIRFonteLei11033(d.CalcularIRFonteLei11033());
    resumo.SetTotalIRFonteLei11033(d.SomarIRFonteLei11033());
    PreencherSaldo(d, resumo);
    resumo.SetImpostoGanhoMoedaEspecie(d.ObterImpostoPagoVCEspecie());
    resumo.SetRendimentosIsentos(d.CalcularRendimentosIsentos());
    resumo.SetRendimentosTributacaoExclusiva(d.CalcularRendimentosTributacaoExclusiva());
    return true;
}

// The source has to be a simplified declaration already; a complete one is refused before anything
// is written.
bool PreencherTransporte(Declaracao& declaracao, CalculosTransporte& resumo)
{
    auto* simplificada = dynamic_cast<DeclaracaoSimplificada*>(&declaracao);
    if (!simplificada)
        return false;
    DeclaracaoSimplificada& d = *simplificada;
    resumo.SetResultadoTributavelAR(d.ObterResultadoTributavelAR());
    resumo.SetParcelaIsentaAR(d.CalcularParcelaIsentaAR());
    resumo.SetParcelaIsentaGanhoCapital(d.ObterParcelaIsentaGanhoCapital());
    resumo.SetParcelaIsentaGanhoCapitalMoedaEstrangeira(d.ObterParcelaIsentaGanhoCapitalMoedaEstrangeira());
    resumo.SetSubtotalIsento(d.CalcularSubtotalIsento());
    resumo.SetGanhoCapital(d.ObterGanhoCapital());
    resumo.SetGanhoCapitalMoedaEstrangeira(d.ObterGanhoCapitalMoedaEstrangeira());
    resumo.SetGanhoMoedaEspecie(d.ObterGanhoMoedaEspecie());
    resumo.SetGanhoLiquidoRendaVariavel(d.ObterGanhoLiquidoRendaVariavel());
    resumo.SetSubtotalExclusivo(d.CalcularSubtotalExclusivo());
    return true;
}

// Answers null for a record without identity and passes on whatever the lookup answers, so callers
// must test the result.
Declaracao* ControladorResumos::DeclaracaoDe(const CalculoResumoBase& resumo) const
{
    // Calling an empty std::function would throw, and the identity is a borrowed pointer that may
    // be null, so both are tested before use.
    if (!recuperar_ || !resumo.GetIdDeclaracao())
        return nullptr;
    return recuperar_(*resumo.GetIdDeclaracao());
}

void ControladorResumos::CalcularResumoCompleta(CalculosResumoCompleta& resumo)
{
    // A named local lives until the function returns, so it spans both the lookup and the fill; an
    // unnamed temporary would be destroyed before the lookup began.
    const CalculoEmCurso calculo;
    // The fill function's answer is not passed on: after a model mismatch the caller sees only a
    // record that did not change.
    if (Declaracao* declaracao = DeclaracaoDe(resumo))
        PreencherResumoCompleta(*declaracao, resumo);
}

void ControladorResumos::CalcularResumoSimples(CalculosResumoSimples& resumo)
{
    const CalculoEmCurso calculo;
    if (Declaracao* declaracao = DeclaracaoDe(resumo))
        PreencherResumoSimples(*declaracao, resumo);
}

void ControladorResumos::CalcularTransporte(CalculosTransporte& resumo)
{
    const CalculoEmCurso calculo;
    if (Declaracao* declaracao = DeclaracaoDe(resumo))
        PreencherTransporte(*declaracao, resumo);
}
