#pragma once
// The assets sold with a capital gain and their dependent lines. Every value was computed by
// the outside capital-gains program and arrives by import: these classes only hold values, and
// each asset owns its lines.

#include "model/ganho_capital_comum.h"
#include "model/validador.h"

#include <QDate>
#include <QString>
#include <array>
#include <memory>
#include <vector>

// One month of a sale received in instalments.
class CalculoPrazoGanhoCapital
{
    VESK_ATRIBUTO(int, MesRecebimento, 0)
    VESK_ATRIBUTO(double, Recebido, 0)
    VESK_ATRIBUTO(double, PercentDiferimento, 0)
    VESK_ATRIBUTO(double, GanhoCapital, 0)
    VESK_ATRIBUTO(double, ImpostoDevido, 0)
    VESK_ATRIBUTO(double, ImpostoAposComp, 0)
    VESK_ATRIBUTO(double, ImpostoRendaFonte, 0)
    VESK_ATRIBUTO(double, ImpostoPago, 0)
    // The applied-amount variant of a real-estate sale.
    VESK_ATRIBUTO(double, Aplicado, 0)
    VESK_ATRIBUTO(double, PercentAplica, 0)
    VESK_ATRIBUTO(double, GanhoAposAplica, 0)
    VESK_ATRIBUTO(double, ImpDevAplica, 0)
};

// One instalment of an improvement or enlargement of the property sold.
class ReformaImovelGanhoCapital
{
    VESK_ATRIBUTO(double, PercentualReducaoFinal, 0)
    VESK_ATRIBUTO(double, PercentualReducaoParcela, 0)
    VESK_ATRIBUTO_TEXTO(Ano)
    VESK_ATRIBUTO_TEXTO(Mes)
    VESK_ATRIBUTO(double, Parcela, 0)
    VESK_ATRIBUTO(double, CoeficienteCusto, 0)
};

// One line of the reduction of the gain on real estate.
class ReducaoImovelGanhoCapital
{
    VESK_ATRIBUTO(double, PercentualReducao, 0)
    VESK_ATRIBUTO(double, Reducao, 0)
    VESK_ATRIBUTO_TEXTO(Ano)
    VESK_ATRIBUTO(double, Parcela, 0)
    VESK_ATRIBUTO(double, CoeficienteCusto, 0)
    VESK_ATRIBUTO(double, PassivelReducao, 0)
};

// One movement line of the cost worksheet of a share holding.
class PlanilhaApuracaoCusto
{
    VESK_ATRIBUTO(int, NumeroItem, 0)
    VESK_ATRIBUTO(int, CodigoEspecie, 0)
    VESK_ATRIBUTO(QDate, DataAquisicao, DataNula)
    VESK_ATRIBUTO(int, CodigoHistorico, 0)
    VESK_ATRIBUTO(double, QuantidadeEntrada, 0)
    VESK_ATRIBUTO(double, CustoEntrada, 0)
    VESK_ATRIBUTO(double, CoeficienteCusto, 0)
    VESK_ATRIBUTO(double, CustoAtualizado, 0)
    VESK_ATRIBUTO(double, QuantidadeSaida, 0)
    VESK_ATRIBUTO(double, CustoSaida, 0)
    VESK_ATRIBUTO(double, QuantidadeSaldo, 0)
    VESK_ATRIBUTO(double, Saldo, 0)
    VESK_ATRIBUTO(double, SaldoCustoMedioPonderado, 0)
};

// The acquisition cost of one kind of share sold.
class CustoAquisicaoParticipacaoSocietaria
{
    VESK_ATRIBUTO(int, CodigoEspecie, 0)
    VESK_ATRIBUTO_TEXTO(DescricaoEspecie)
    VESK_ATRIBUTO(int, QuantidadeAlienada, 0)
    // The files carry four decimals here; the only value of the section kept in extended
    // precision.
    VESK_ATRIBUTO(long double, ValorPonderado, 0)
    VESK_ATRIBUTO(double, ValorCusto, 0)
};

class ColecaoReformaImovelGanhoCapital : public ColecaoDona<ReformaImovelGanhoCapital>
{
  public:
    using ColecaoDona::ColecaoDona;
};
class ColecaoReducaoImovelGanhoCapital : public ColecaoDona<ReducaoImovelGanhoCapital>
{
  public:
    using ColecaoDona::ColecaoDona;
};
class ColecaoPlanilhaApuracaoCustoGanhoCapital : public ColecaoDona<PlanilhaApuracaoCusto>
{
  public:
    using ColecaoDona::ColecaoDona;
};
class ColecaoCustoAquisicaoGanhoCapital : public ColecaoDona<CustoAquisicaoParticipacaoSocietaria>
{
  public:
    using ColecaoDona::ColecaoDona;
};

// The twelve months of a sale in instalments, one slot per month; the slots, not the order
// lines arrived in, give the order in which the months are written and shown.
class ColecaoCalculoPrazoGanhoCapital
{
  public:
    using Lista = std::vector<std::unique_ptr<CalculoPrazoGanhoCapital>>;
    static constexpr int kMeses = 12;

    // Twelve empty months, then the given lines placed by month; lines not placed are
    // released with the list.
    explicit ColecaoCalculoPrazoGanhoCapital(Lista lista = {});

    // A list of 1 to 12 lines is placed by month (a later line of the same month wins,
    // a line of another month is skipped); any other list leaves the twelve slots as they are.
    void Carregar(Lista& lista);
    // Month 1 to 12; any other month is a range failure (std::out_of_range).
    CalculoPrazoGanhoCapital* Obter(int mes) const;
    // Any month outside 1 to 12 is ignored, and the line given is released.
    void Alterar(int mes, std::unique_ptr<CalculoPrazoGanhoCapital> registro);

  private:
    std::array<std::unique_ptr<CalculoPrazoGanhoCapital>, kMeses> meses_;
};

// Base of every asset sold with a capital gain.
class BemGanhoCapital
{
  public:
    BemGanhoCapital() = default;
    virtual ~BemGanhoCapital() = default;
    BemGanhoCapital(const BemGanhoCapital&) = delete;
    BemGanhoCapital& operator=(const BemGanhoCapital&) = delete;

    // Unset until the creator attaches the twelve months; replacing it releases the old one.
    VESK_PARTE(ColecaoCalculoPrazoGanhoCapital, ColecaoCPGC)

    VESK_ATRIBUTO_TEXTO(CGCCPFAdquirente)
    // Its first eight characters name the owner in the per-person operations.
    VESK_ATRIBUTO_TEXTO(CPFContribuinte)
    VESK_ATRIBUTO_TEXTO(NomeAdquirente)
    VESK_ATRIBUTO(bool, IndFichaIdentif, false)
    VESK_ATRIBUTO(bool, IndFichaCalculo, false)
    VESK_ATRIBUTO(bool, IndFichaPrazo, false)
    VESK_ATRIBUTO(bool, IndFichaApuracao, false)
    VESK_ATRIBUTO(bool, IndConjuntoBensBaixoVlr, false)
    VESK_ATRIBUTO(bool, IndAlienacaoPrazo, false)
    VESK_ATRIBUTO(bool, IndBemIsentoPeqValor, false)
    VESK_ATRIBUTO(QDate, DataAlienacao, DataNula)
    VESK_ATRIBUTO(double, Alienacao, 0)
    VESK_ATRIBUTO(double, Custo, 0)
    VESK_ATRIBUTO(double, Resultado1, 0)
    VESK_ATRIBUTO(double, GanhoCapital, 0)
    VESK_ATRIBUTO(double, ImpostoDevido, 0)
    VESK_ATRIBUTO(double, Isento, 0)
    VESK_ATRIBUTO(double, ImpostoAposComp, 0)
    VESK_ATRIBUTO(double, ImpostoRendaFonte, 0)
    VESK_ATRIBUTO(double, Exclusivo, 0)
    VESK_ATRIBUTO(double, ImpostoPago, 0)
    VESK_ATRIBUTO(double, TotalRecebidoPrazo, 0)
    VESK_ATRIBUTO_TEXTO(DescricaoBem)
    VESK_ATRIBUTO(int, NumeroItem, 0)
    VESK_ATRIBUTO(double, Resultado2, 0)
};

// What real estate and movable assets share.
class BemComumImovelMovelGanhoCapital : public BemGanhoCapital
{
    VESK_ATRIBUTO(QDate, DataAquisicao, DataNula)
    VESK_ATRIBUTO_TEXTO(DescricaoOperacao)
};

class BemImovelGanhoCapital : public BemComumImovelMovelGanhoCapital
{
  public:
    BemImovelGanhoCapital();

    // Never null on a new asset; replacing one releases the old one with its lines.
    VESK_PARTE(ColecaoReformaImovelGanhoCapital, ColecaoReforma)
    VESK_PARTE(ColecaoReducaoImovelGanhoCapital, ColecaoReducao)

    VESK_ATRIBUTO(double, CustoPermuta, 0)
    VESK_ATRIBUTO(double, TotalReducaoDiferida, 0)
    VESK_ATRIBUTO_TEXTO(EnderecoLogradouro)
    VESK_ATRIBUTO_TEXTO(EnderecoNumero)
    VESK_ATRIBUTO_TEXTO(EnderecoComplemento)
    VESK_ATRIBUTO_TEXTO(EnderecoBairro)
    VESK_ATRIBUTO_TEXTO(EnderecoCEP)
    VESK_ATRIBUTO_TEXTO(EnderecoMunicipio)
    VESK_ATRIBUTO_TEXTO(EnderecoUF)
    VESK_ATRIBUTO(bool, IndRedAmpliacaoReforma, false)
    VESK_ATRIBUTO(bool, IndRedAquisParcelada, false)
    VESK_ATRIBUTO(bool, IndPropriedadeOutroImov, false)
    VESK_ATRIBUTO(bool, IndOutraAlienacao, false)
    VESK_ATRIBUTO(bool, IndUnicoImovel, false)
    VESK_ATRIBUTO(bool, IndFichaReducao, false)
    VESK_ATRIBUTO(bool, IndReducaoUnica, false)
    // "S" when the property had improvements.
    VESK_ATRIBUTO_TEXTO(IndReforma)
    // "P" marks the applied-amount variant of the instalment calculation.
    VESK_ATRIBUTO_TEXTO(IndMP252)
    VESK_ATRIBUTO(double, Resultado3, 0)
    VESK_ATRIBUTO(double, FatorReducao60, 0)
    VESK_ATRIBUTO(double, ValorReducao60, 0)
    VESK_ATRIBUTO(double, ValorResultadoAposReduc60, 0)
    VESK_ATRIBUTO(double, FatorReducao35, 0)
    VESK_ATRIBUTO(double, ValorReducao35, 0)
    VESK_ATRIBUTO(double, ValorResultadoAposReduc35, 0)
    VESK_ATRIBUTO(double, ValorAplicado, 0)
    VESK_ATRIBUTO(double, PercentualAplicado, 0)
    VESK_ATRIBUTO(double, ValorGanhoAposValorAplicado, 0)
    VESK_ATRIBUTO(double, ValorImpostoDevidoAposReAplicado, 0)
};

// A class of its own only so that the movable-asset list holds its own kind.
class BemMovelGanhoCapital : public BemComumImovelMovelGanhoCapital
{
};

class BemParticipacaoSocietariaGanhoCapital : public BemGanhoCapital
{
  public:
    BemParticipacaoSocietariaGanhoCapital();

    VESK_PARTE(ColecaoPlanilhaApuracaoCustoGanhoCapital, ColecaoPACGC)
    VESK_PARTE(ColecaoCustoAquisicaoGanhoCapital, ColecaoCAGC)

    VESK_ATRIBUTO_TEXTO(CNPJSociedade)
    VESK_ATRIBUTO_TEXTO(NomeSociedade)
    VESK_ATRIBUTO_TEXTO(CidadeSociedade)
    VESK_ATRIBUTO_TEXTO(SiglaUF)
    VESK_ATRIBUTO(bool, IndFichaCusto, false)
    // "A" shares, "Q" quotas or others.
    VESK_ATRIBUTO_TEXTO(Especie)
};
