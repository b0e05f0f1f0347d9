#pragma once
// The simplified model: a flat discount of 20% of the taxable income, capped, in place of the
// itemised deductions; income from individuals and abroad, exempt and exclusive income and the
// tax paid come as totals of the "RendImpostoPago" ficha, plus the totals carried over from
// the capital-gain, foreign-currency, variable-income and rural fichas.

#include "model/declaracao.h"
#include "model/outros_rendimentos.h"

inline constexpr double PercentualDescontoSimplificado = 0.20;
inline constexpr double LimiteDescontoSimplificado = 10340.00;

class DeclaracaoSimplificada : public Declaracao
{
  public:
    explicit DeclaracaoSimplificada(IdDeclaracao& id) : Declaracao(id) {}

    bool VerificarObrigatoriedadeEntrega() override;
    void VerificarPendencias(ListaPendencias& lista) override;
    void Salvar() override;
    double CalcularRendimentosTributaveis() override;
    double CalcularImpostoRetidoFonte() override;
    double CalcularTotalIRFonteLei11033() override { return SomarIRFonteLei11033(); }
    // The simplified discount.
    double CalcularDeducoes() override;
    double CalcularRendimentosIsentos() override;
    double CalcularRendimentosTributacaoExclusiva() override;
    double CalcularImpostoDevido() override;
    double CalcularImpostoPago() override;

    void SetCadastroRendImpostoPago(CadastroRendImpostoPago* c) { rendImpostoPago_ = c; }
    RendImpostoPago* ObterRendImpostoPago();

    // Totals carried from other fichas, numbered as the ficha shows them.
    double ObterResultadoTributavelAR() { return CalcularResultadoTributavelAR(); } // 01.
    double CalcularParcelaIsentaAR();                                               // 02.
    double ObterParcelaIsentaGanhoCapital();                                        // 03.
    double ObterParcelaIsentaGanhoCapitalMoedaEstrangeira();                        // 04.
    double ObterGanhoCapital();                                                     // 05.
    double ObterGanhoCapitalMoedaEstrangeira();                                     // 06.
    double ObterGanhoMoedaEspecie();                                                // 07.
    double ObterGanhoLiquidoRendaVariavel();                                        // 08.
    double CalcularSubtotalIsento();
    double CalcularSubtotalExclusivo();

    // Per-person parts of the "RendImpostoPago" record (0 when there is none).
    double CalcularRendimentosPFExterior();
    // 0 when the declaration's files cannot be loaded.
    double CalcularCarneLeao();
    double CalcularIRFonteLei11033();
    double ObterRendIsentosTitular();
    double ObterRendIsentosDependentes();
    double ObterExclusivosTitular();
    double ObterExclusivosDependentes();
    double CalcularRendIsentosTitular() { return ObterRendIsentosTitular() + CalcularSubtotalIsento(); }
    double CalcularExclusivosTitular() { return ObterExclusivosTitular() + CalcularSubtotalExclusivo(); }
    double SomarIRFonteLei11033();

  private:
    // The common totals and this model's own: appended after every other check.
    void VerificarTamanhoTotais(ListaPendencias& lista);
    // Reads one value of the record, 0 when there is none.
    template <class Leitura> double DoRegistro(Leitura&& leitura);

    CadastroRendImpostoPago* rendImpostoPago_ = nullptr;
};
