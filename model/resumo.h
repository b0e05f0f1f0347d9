#pragma once
// The result records of the summary screens, the model conversion and the printed summary:
// one plain record per model and one of the totals carried into the simplified model, filled
// at once from the open declaration.

#include <functional>

#include "model/id_declaracao.h"

class Declaracao;

#define RESUMO_VALOR(Nome)                                                                                   \
  public:                                                                                                    \
    double Get##Nome() const                                                                                 \
    {                                                                                                        \
        return Nome##_;                                                                                      \
    }                                                                                                        \
    void Set##Nome(double valor)                                                                             \
    {                                                                                                        \
        Nome##_ = valor;                                                                                     \
    }                                                                                                        \
                                                                                                             \
  private:                                                                                                   \
    double Nome##_ = 0;

// The identity is borrowed from the caller.
class CalculoResumoBase
{
  public:
    explicit CalculoResumoBase(IdDeclaracao* id = nullptr) : id_(id) {}
    IdDeclaracao* GetIdDeclaracao() const { return id_; }
    void SetIdDeclaracao(IdDeclaracao* id) { id_ = id; }

  private:
    IdDeclaracao* id_;
};

class CalculosResumoCompleta : public CalculoResumoBase
{
  public:
    using CalculoResumoBase::CalculoResumoBase;
    RESUMO_VALOR(BaseCalculo)
    RESUMO_VALOR(CarneLeao)
    RESUMO_VALOR(DeducaoDependentes)
    RESUMO_VALOR(DespesasInstrucao)
    RESUMO_VALOR(DespesasMedicas)
    RESUMO_VALOR(DeducaoIncentivo)
    RESUMO_VALOR(LivroCaixa)
    RESUMO_VALOR(PensaoAlimenticia)
    RESUMO_VALOR(PrevidenciaOficial)
    RESUMO_VALOR(PrevidenciaPrivadaFAPI)
    RESUMO_VALOR(TotalDeducoes)
    RESUMO_VALOR(ImpostoPagoMoedaEstrangeira)
    RESUMO_VALOR(ImpostoRetidoTitular)
    RESUMO_VALOR(Imposto)
    RESUMO_VALOR(ImpostoComplementar)
    RESUMO_VALOR(ImpostoDevido)
    RESUMO_VALOR(ImpostoGanhoMoedaEspecie)
    RESUMO_VALOR(ImpostoAPagar)
    RESUMO_VALOR(TotalImpostoPago)
    RESUMO_VALOR(ImpostoPagoExterior)
    RESUMO_VALOR(IRFonteLei11033)
    RESUMO_VALOR(TotalIRFonteLei11033)
    RESUMO_VALOR(ImpostoGanhoCapital)
    RESUMO_VALOR(ImpostoRendaVariavel)
    RESUMO_VALOR(ImpostoARestituir)
    RESUMO_VALOR(TotalConjuge)
    RESUMO_VALOR(ResultadoAR)
    RESUMO_VALOR(RendExteriorTitular)
    RESUMO_VALOR(RendExteriorDependentes)
    RESUMO_VALOR(RendimentosIsentos)
    RESUMO_VALOR(RendPFTitular)
    RESUMO_VALOR(RendPFDependentes)
    RESUMO_VALOR(RendimentosTributacaoExclusiva)
    RESUMO_VALOR(RendimentosTributaveis)
    RESUMO_VALOR(BensAnoAnterior)
    RESUMO_VALOR(DividasAnoAnterior)
    RESUMO_VALOR(BensAnoAtual)
    RESUMO_VALOR(DividasAnoAtual)
    RESUMO_VALOR(RendPJDependentes)
    RESUMO_VALOR(ImpostoRetidoDependentes)
    RESUMO_VALOR(RendPJTitular)
};

class CalculosResumoSimples : public CalculoResumoBase
{
  public:
    using CalculoResumoBase::CalculoResumoBase;
    RESUMO_VALOR(BaseCalculo)
    RESUMO_VALOR(CarneLeao)
    RESUMO_VALOR(DescontoSimplificado)
    RESUMO_VALOR(ImpostoDevido)
    RESUMO_VALOR(ImpostoAPagar)
    RESUMO_VALOR(ImpostoGanhoMoedaEspecie)
    RESUMO_VALOR(ImpostoRetidoTitular)
    RESUMO_VALOR(RendimentosIsentos)
    RESUMO_VALOR(RendimentosTributacaoExclusiva)
    RESUMO_VALOR(RendimentosTributaveis)
    RESUMO_VALOR(ImpostoARestituir)
    RESUMO_VALOR(ImpostoRetidoDependentes)
    RESUMO_VALOR(IRFonteLei11033)
    RESUMO_VALOR(TotalIRFonteLei11033)
    RESUMO_VALOR(RendPJDependentes)
    RESUMO_VALOR(ResultadoTributavelAR)
    RESUMO_VALOR(RendimentosPFExterior)
    RESUMO_VALOR(RendPJTitular)
};

class CalculosTransporte : public CalculoResumoBase
{
  public:
    using CalculoResumoBase::CalculoResumoBase;
    RESUMO_VALOR(GanhoLiquidoRendaVariavel)
    RESUMO_VALOR(ResultadoTributavelAR)
    RESUMO_VALOR(SubtotalExclusivo)
    RESUMO_VALOR(GanhoCapital)
    RESUMO_VALOR(ParcelaIsentaGanhoCapital)
    RESUMO_VALOR(SubtotalIsento)
    RESUMO_VALOR(ParcelaIsentaAR)
    RESUMO_VALOR(ParcelaIsentaGanhoCapitalMoedaEstrangeira)
    RESUMO_VALOR(GanhoMoedaEspecie)
    RESUMO_VALOR(GanhoCapitalMoedaEstrangeira)
};

#undef RESUMO_VALOR

// Fill a record from a declaration. A declaration of the other model leaves the record as it
// was and answers false.
bool PreencherResumoCompleta(Declaracao& declaracao, CalculosResumoCompleta& resumo);
bool PreencherResumoSimples(Declaracao& declaracao, CalculosResumoSimples& resumo);
bool PreencherTransporte(Declaracao& declaracao, CalculosTransporte& resumo);

// Fills the records from the open declaration, which it obtains by the record's identity
// through the declaration registry of the storage (given as a lookup so the model does not
// depend on it). A record without identity, or one whose declaration is not open, stays as
// it was.
class ControladorResumos
{
  public:
    using RecuperarDeclaracao = std::function<Declaracao*(const IdDeclaracao&)>;
    explicit ControladorResumos(RecuperarDeclaracao recuperar) : recuperar_(std::move(recuperar)) {}

    void CalcularResumoCompleta(CalculosResumoCompleta& resumo);
    void CalcularResumoSimples(CalculosResumoSimples& resumo);
    void CalcularTransporte(CalculosTransporte& resumo);

  private:
    Declaracao* DeclaracaoDe(const CalculoResumoBase& resumo) const;

    RecuperarDeclaracao recuperar_;
};
