/*
 * Works out the income, discount and tax totals of a simplified declaration, and checks and saves
 * the record behind them. Amounts for the taxpayer and the dependents are read from that record
 * through DoRegistro, while capital gains, foreign currency and variable income come from their
 * own registries under the same declaration id. Small getters feed an exempt and an exclusive
 * subtotal, which in turn feed the overall totals. The class keeps no computed figure, so each
 * call reads its sources again.
 */
#include "model/declaracao_simplificada.h"
#include "model/pagamento.h"

namespace
{

double Trunc2Simplificada(double valor)
{
    return TClasseStr::TruncarValor(valor);
}

} // namespace

RendImpostoPago* DeclaracaoSimplificada::ObterRendImpostoPago()
{
    return Ligado(rendImpostoPago_).Recuperar(GetIdDeclaracao());
}

// The caller passes a function that picks the amount, and the test for a missing record stays in
// this one place. The template body lives in this .cpp, so a call from another one would not link.
template <class Leitura> double DeclaracaoSimplificada::DoRegistro(Leitura&& leitura)
{
    const RendImpostoPago* registro = ObterRendImpostoPago();
    return registro ? leitura(*registro) : 0;
}

// ---------------------------------------------------------------------------------------
// Carried totals

double DeclaracaoSimplificada::CalcularParcelaIsentaAR()
{
    return CadResultadoAR().ObterResultadoNaoTributavel(GetIdDeclaracao(), false) +
           CadResultadoAR().ObterResultadoNaoTributavel(GetIdDeclaracao(), true);
}

double DeclaracaoSimplificada::ObterParcelaIsentaGanhoCapital()
{
    // Fetched once and kept in a local, so the three totals come from the same reading.
    const TransportesGanhoCapital totais = CadGanhosCapital().RecuperarTransportes(GetIdDeclaracao());
    return totais.GetTotalUnicoImovel() + totais.GetTotalReducao() + totais.GetTotalPequenoValor();
}

double DeclaracaoSimplificada::ObterParcelaIsentaGanhoCapitalMoedaEstrangeira()
{
    return CadVariacaoCambial().RecuperarTransportes(GetIdDeclaracao()).GetIsentoBens();
}

double DeclaracaoSimplificada::ObterGanhoCapital()
{
    return CadGanhosCapital().RecuperarTransportes(GetIdDeclaracao()).GetTotalExclusivo();
}

double DeclaracaoSimplificada::ObterGanhoCapitalMoedaEstrangeira()
{
    return CadVariacaoCambial().RecuperarTransportes(GetIdDeclaracao()).GetExclusivoBens();
}

double DeclaracaoSimplificada::ObterGanhoMoedaEspecie()
{
    return CadVariacaoCambial().RecuperarTransportes(GetIdDeclaracao()).GetExclusivoEspecie();
}

double DeclaracaoSimplificada::ObterGanhoLiquidoRendaVariavel()
{
    return CadRendaVariavel().ObterGanhoLiquidoTributacaoExclusiva(GetIdDeclaracao());
}

double DeclaracaoSimplificada::CalcularSubtotalIsento()
{
    return CalcularParcelaIsentaAR() + ObterParcelaIsentaGanhoCapital() +
           ObterParcelaIsentaGanhoCapitalMoedaEstrangeira();
}

double DeclaracaoSimplificada::CalcularSubtotalExclusivo()
{
    return ObterGanhoCapital() + ObterGanhoCapitalMoedaEstrangeira() + ObterGanhoMoedaEspecie() +
           ObterGanhoLiquidoRendaVariavel();
}

// ---------------------------------------------------------------------------------------
// Values of the "RendImpostoPago" record

double DeclaracaoSimplificada::CalcularRendimentosPFExterior()
{
    return DoRegistro([](const RendImpostoPago& r) {
        return r.GetRendTribPFImpPago() + r.GetRendTribPFImpPagoDependentes();
    });
}

double DeclaracaoSimplificada::CalcularCarneLeao()
{
    // The load has to succeed before the record is read; the other readers of the record go
    // straight to DoRegistro.
    if (!Ligado(rendImpostoPago_).CarregarDeclaracao(GetIdDeclaracao()))
        return 0;
    return DoRegistro([](const RendImpostoPago& r) {
        return r.GetImpComplementarPFImpPago() + r.GetImpComplementarPFImpPagoDependentes();
    });
}

double DeclaracaoSimplificada::CalcularIRFonteLei11033()
{
    return DoRegistro(
        [](const RendImpostoPago& r) { return r.GetImpRendFonteTit() + r.GetImpRendFonteDep(); });
}

double DeclaracaoSimplificada::ObterRendIsentosTitular()
{
    return DoRegistro([](const RendImpostoPago& r) { return r.GetRendTribIsenNTribPFImpPago(); });
}

double DeclaracaoSimplificada::ObterRendIsentosDependentes()
{
    return DoRegistro([](const RendImpostoPago& r) { return r.ObterRendTribIsenNTribDependentes(); });
}

double DeclaracaoSimplificada::ObterExclusivosTitular()
{
    return DoRegistro([](const RendImpostoPago& r) { return r.CalcularExclusivosTitular(); });
}

double DeclaracaoSimplificada::ObterExclusivosDependentes()
{
    return DoRegistro([](const RendImpostoPago& r) { return r.CalcularExclusivosDependentes(); });
}

double DeclaracaoSimplificada::SomarIRFonteLei11033()
{
    // Wider than CalcularIRFonteLei11033, which covers the record alone: participations and
    // variable income are added. The header returns this sum as CalcularTotalIRFonteLei11033.
    return SomarIRFonteParticipacoes() + CalcularIRFonteLei11033() +
           CadRendaVariavel().ObterTotalImpostoRendaFonteLei(GetIdDeclaracao());
}

// ---------------------------------------------------------------------------------------
// Computation

double DeclaracaoSimplificada::CalcularRendimentosTributaveis()
{
    // The parts are added first and truncated once, so fractions are not lost part by part.
    return Trunc2Simplificada(ObterTotalRendPJTitular() + ObterTotalRendPJDependentes() +
                              ObterResultadoTributavelAR() + CalcularRendimentosPFExterior());
}

double DeclaracaoSimplificada::CalcularDeducoes()
{
    // Income of 40000.00 gives a discount of 8000.00. From 51700.00 upwards the limit of 10340.00
    // holds, so 60000.00 gets 10340.00 and not 12000.00.
    const double desconto = CalcularRendimentosTributaveis() * PercentualDescontoSimplificado;
    return desconto > LimiteDescontoSimplificado ? LimiteDescontoSimplificado : Trunc2Simplificada(desconto);
}

double DeclaracaoSimplificada::CalcularImpostoDevido()
{
    return CalcularImposto(CalcularBaseCalculo());
}

double DeclaracaoSimplificada::CalcularImpostoRetidoFonte()
{
    return ObterTotalImpostoRetidoTitular() + ObterTotalImpostoRetidoDependentes();
}

double DeclaracaoSimplificada::CalcularImpostoPago()
{
    // Adds the withheld tax from its two sources directly, so a change to
    // CalcularImpostoRetidoFonte must be repeated here. For Lei 11033 only the record's amount
    // enters.
    return CalcularCarneLeao() + ObterTotalImpostoRetidoTitular() + ObterTotalImpostoRetidoDependentes() +
           CalcularIRFonteLei11033();
}

double DeclaracaoSimplificada::CalcularRendimentosIsentos()
{
    // With 100 for the taxpayer, 50 for the dependents and 30 carried over, the result is 180, the
    // same as CalcularRendIsentosTitular (130) plus the dependents' 50.
    return ObterRendIsentosTitular() + ObterRendIsentosDependentes() + CalcularSubtotalIsento();
}

double DeclaracaoSimplificada::CalcularRendimentosTributacaoExclusiva()
{
    return ObterExclusivosDependentes() + ObterExclusivosTitular() + CalcularSubtotalExclusivo();
}

bool DeclaracaoSimplificada::VerificarObrigatoriedadeEntrega()
{
    // The rural revenue is looked at only when the common conditions do not already require
    // delivery.
    return ObrigatoriedadeComum() || ReceitaRuralAcimaDoLimite();
}

// ---------------------------------------------------------------------------------------
// Pendencies and save

void DeclaracaoSimplificada::VerificarPendencias(ListaPendencias& lista)
{
    // Named so that it lives until the function returns and spans all the checks; an unnamed
    // temporary would be destroyed at the end of this line.
    const CalculoEmCurso calculo;
    Declaracao::VerificarPendencias(lista);
    Ligado(rendImpostoPago_).ObterPendencias(GetIdDeclaracao(), lista);
    VerificarTamanhoTotais(lista);
}

void DeclaracaoSimplificada::Salvar()
{
    // The common part is saved before the record that hangs on the same id.
    Declaracao::Salvar();
    Ligado(rendImpostoPago_).Salvar(GetIdDeclaracao());
}
