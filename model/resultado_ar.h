#pragma once
// The rural result of each side: the four values the user enters and the result lines
// computed from the receipts and expenses on every call (nothing computed is stored).

#include <QString>
#include <memory>

#include "model/atividade_rural.h"

class CadastroReceitasDespesasAR;
class CadastroReceitasDespesasExteriorAR;

// Reais per US dollar for the result abroad.
inline constexpr long double CotacaoDolarAR = 2.3399L;

// Which result side the repository worked on last.
inline constexpr TCodigoCache CacheResultadoARBrasil = 29;
inline constexpr TCodigoCache CacheResultadoARExterior = 48;

class ResultadoAR
{
  public:
    double GetPrejuizoExercicioAnterior() const { return prejuizoExercicioAnterior_; }
    void SetPrejuizoExercicioAnterior(double v) { prejuizoExercicioAnterior_ = v; }
    double GetReceitaRecebidaAnoAtualVendaEntregaFutura() const { return receitaVendaEntregaFutura_; }
    void SetReceitaRecebidaAnoAtualVendaEntregaFutura(double v) { receitaVendaEntregaFutura_ = v; }
    double GetValorAdiantamentoAteAnoAnterior() const { return valorAdiantamento_; }
    void SetValorAdiantamentoAteAnoAnterior(double v) { valorAdiantamento_ = v; }
    double GetOpcaoArbitramento() const { return opcaoArbitramento_; }
    void SetOpcaoArbitramento(double v) { opcaoArbitramento_ = v; }
    const QString& GetPais() const { return pais_; }
    void SetPais(const QString& v) { pais_ = v; }

    // Set by the repository; not owned.
    void SetCadastroReceitasDespesasAR(CadastroReceitasDespesasAR* cadastro) { receitasBrasil_ = cadastro; }
    void SetCadastroReceitasDespesasExteriorAR(CadastroReceitasDespesasExteriorAR* cadastro)
    {
        receitasExterior_ = cadastro;
    }
    CadastroReceitasDespesasAR* GetCadastroReceitasDespesasAR() const { return receitasBrasil_; }
    CadastroReceitasDespesasExteriorAR* GetCadastroReceitasDespesasExteriorAR() const
    {
        return receitasExterior_;
    }

    // The result lines, each from the lines before it. The side is always the argument, never
    // the Pais field (which a new section leaves empty).
    double ObterTotalReceitaBruta(const IdDeclaracao& id, bool exterior) const;
    double ObterTotalDespesas(const IdDeclaracao& id, bool exterior) const;
    // The US-dollar total of the countries abroad; 0 for Brazil.
    double ObterResultadoIDolar(const IdDeclaracao& id, bool exterior) const;
    double ObterResultadoI(const IdDeclaracao& id, bool exterior) const;
    double ObterResultadoAposCompensacao(const IdDeclaracao& id, bool exterior) const;
    double ObterValorArbitramento(const IdDeclaracao& id, bool exterior) const;
    double ObterResultadoTributavel(const IdDeclaracao& id, bool exterior) const;
    // Only a complete declaration carries a loss forward.
    double ObterPrejuizoACompensar(const IdDeclaracao& id, bool exterior) const;
    double ObterResultadoNaoTributavel(const IdDeclaracao& id, bool exterior) const;

    // The amount cut to cents must be a non-negative money value (EErroVesk).
    static void ValidarValor(double valor);
    void VerificarPendencias(ListaPendencias& lista, bool exterior) const;

  private:
    CadastroReceitasDespesasAR& ReceitasBrasil() const;
    CadastroReceitasDespesasExteriorAR& ReceitasExterior() const;

    double prejuizoExercicioAnterior_ = 0;
    double receitaVendaEntregaFutura_ = 0;
    double valorAdiantamento_ = 0;
    double opcaoArbitramento_ = 0;
    CadastroReceitasDespesasAR* receitasBrasil_ = nullptr;
    CadastroReceitasDespesasExteriorAR* receitasExterior_ = nullptr;
    QString pais_;
};

// Both sides' records stay alive for as long as the declaration is loaded: retrieving one side
// never frees or rebuilds the other, so a record handed out stays valid and keeps its unsaved
// values. Every record handed out carries the two registries of receipts and expenses.
class IRepositorioResultadoAR
{
  public:
    virtual ~IRepositorioResultadoAR() = default;
    // The side retrieved last: CacheResultadoARExterior or CacheResultadoARBrasil.
    virtual TCodigoCache ObterCacheCarregado() = 0;
    virtual ResultadoAR* Recuperar(const IdDeclaracao& id, bool exterior) = 0;
    virtual void Salvar(const IdDeclaracao& id, bool exterior) = 0;
    virtual void SetCadastroReceitasDespesasAR(CadastroReceitasDespesasAR* cadastro) = 0;
    virtual void SetCadastroReceitasDespesasExteriorAR(CadastroReceitasDespesasExteriorAR* cadastro) = 0;
};

class CadastroResultadoAR
{
  public:
    explicit CadastroResultadoAR(std::shared_ptr<IRepositorioResultadoAR> repositorio)
        : repositorio_(std::move(repositorio))
    {
    }
    CadastroResultadoAR(const CadastroResultadoAR&) = delete;
    CadastroResultadoAR& operator=(const CadastroResultadoAR&) = delete;

    TCodigoCache ObterCacheCarregado() { return repositorio_->ObterCacheCarregado(); }
    ResultadoAR* Recuperar(const IdDeclaracao& id, bool exterior)
    {
        return repositorio_->Recuperar(id, exterior);
    }
    void Salvar(const IdDeclaracao& id, bool exterior) { repositorio_->Salvar(id, exterior); }

    double ObterTotalReceitaBruta(const IdDeclaracao& id, bool exterior);
    double ObterTotalDespesas(const IdDeclaracao& id, bool exterior);
    double ObterResultadoI(const IdDeclaracao& id, bool exterior);
    double ObterResultadoAposCompensacao(const IdDeclaracao& id, bool exterior);
    double ObterValorArbitramento(const IdDeclaracao& id, bool exterior);
    double ObterPrejuizoACompensar(const IdDeclaracao& id, bool exterior);
    // These two and the pendencies leave the repository on the side it held before.
    double ObterResultadoTributavel(const IdDeclaracao& id, bool exterior);
    double ObterResultadoNaoTributavel(const IdDeclaracao& id, bool exterior);

    // The Brazil record, then the abroad record.
    void VerificarPendencias(const IdDeclaracao& id, ListaPendencias& lista);

  private:
    template <class Trabalho> auto MantendoLado(const IdDeclaracao& id, Trabalho&& trabalho);
    static void VerificarTamanhoResultados(const ResultadoAR& resultado, const IdDeclaracao& id,
                                           bool exterior, ListaPendencias& lista);

    std::shared_ptr<IRepositorioResultadoAR> repositorio_;
};
