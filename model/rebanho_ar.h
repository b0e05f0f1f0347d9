#pragma once
// Movement of the herd, one row per species, for Brazil and for abroad.

#include <QString>
#include <memory>

#include "model/atividade_rural.h"

// Species in the order the ficha shows them.
inline constexpr int EspecieBovinos = 1;
inline constexpr int EspecieSuinos = 2;
inline constexpr int EspecieCaprinos = 3;
inline constexpr int EspecieAsininos = 4;
inline constexpr int EspecieOutros = 5;
inline constexpr int QuantidadeEspecies = 5;

// The quantities' field in the declaration file: 10 digits, 2 of them decimals.
inline constexpr int TamanhoQuantidadeRebanho = 10;
inline constexpr int DecimaisQuantidadeRebanho = 2;

// Which herd side the repository worked on last.
inline constexpr TCodigoCache CacheRebanhoARBrasil = 12;
inline constexpr TCodigoCache CacheRebanhoARExterior = 47;

class RebanhoAR
{
  public:
    const QString& GetPais() const { return pais_; }
    void SetPais(const QString& v) { pais_ = v; }
    int GetCodigo() const { return codigo_; }
    void SetCodigo(int v) { codigo_ = v; }
    double GetEstoqueInicial() const { return estoqueInicial_; }
    void SetEstoqueInicial(double v) { estoqueInicial_ = v; }
    double GetAquisicoes() const { return aquisicoes_; }
    void SetAquisicoes(double v) { aquisicoes_ = v; }
    double GetNascidos() const { return nascidos_; }
    void SetNascidos(double v) { nascidos_ = v; }
    double GetConsumosPerdas() const { return consumosPerdas_; }
    void SetConsumosPerdas(double v) { consumosPerdas_ = v; }
    double GetVendas() const { return vendas_; }
    void SetVendas(double v) { vendas_ = v; }

    // Heads left at the end of the year (not stored).
    double GetEstoqueFinal() const;
    bool TemValorInformado() const;

    // Each check tries the value about to be typed in place of the stored one and refuses
    // it (EErroVesk) when the heads leaving would outnumber the heads there were.
    void ValidarEstoqueInicial(double valor) const;
    void ValidarAquisicoes(double valor) const;
    void ValidarNascidos(double valor) const;
    void ValidarConsumosPerdas(double valor) const;
    void ValidarVendas(double valor) const;
    void ValidarSaldo() const;

    // The side is the one the row was retrieved for: rows of a new section carry no Pais.
    void VerificarPendencias(ListaPendencias& lista, int item, bool exterior) const;

  private:
    QString pais_;
    int codigo_ = 0;
    double estoqueInicial_ = 0;
    double aquisicoes_ = 0;
    double nascidos_ = 0;
    double consumosPerdas_ = 0;
    double vendas_ = 0;
};

class IIteratorRebanhoAR : public IIteradorLista<RebanhoAR>
{
  public:
    // The first row of that species; null when none.
    virtual RebanhoAR* ObterPorCodigo(int especie) const = 0;
    // True when any quantity of any row is above 0.
    virtual bool TemValorInformado() const = 0;
};

class ColecaoRebanhoAR : public ColecaoLista<RebanhoAR, IIteratorRebanhoAR>
{
  public:
    using ColecaoLista::ColecaoLista;

    RebanhoAR* ObterPorCodigo(int especie) const override;
    bool TemValorInformado() const override;
};

// Both sides' rows stay alive for as long as the declaration is loaded: retrieving one side
// never frees the other's rows. ObterCacheCarregado tells the side retrieved last.
class IRepositorioRebanhoAR
{
  public:
    virtual ~IRepositorioRebanhoAR() = default;
    virtual TCodigoCache ObterCacheCarregado() = 0;
    virtual std::shared_ptr<IIteratorRebanhoAR> Recuperar(const IdDeclaracao& id, bool exterior) = 0;
    virtual void Salvar(const IdDeclaracao& id, bool exterior) = 0;
};

class CadastroRebanhoAR
{
  public:
    explicit CadastroRebanhoAR(std::shared_ptr<IRepositorioRebanhoAR> repositorio)
        : repositorio_(std::move(repositorio))
    {
    }
    CadastroRebanhoAR(const CadastroRebanhoAR&) = delete;
    CadastroRebanhoAR& operator=(const CadastroRebanhoAR&) = delete;

    std::shared_ptr<IIteratorRebanhoAR> Recuperar(const IdDeclaracao& id, bool exterior)
    {
        return repositorio_->Recuperar(id, exterior);
    }
    void Salvar(const IdDeclaracao& id, bool exterior) { repositorio_->Salvar(id, exterior); }
    RebanhoAR* ObterPorCodigo(const IdDeclaracao& id, int especie, bool exterior);

    // Sums over the species 1 to 5; a species missing from the section counts as 0.
    double ObterTotalEstoqueInicial(const IdDeclaracao& id, bool exterior);
    double ObterTotalAquisicoes(const IdDeclaracao& id, bool exterior);
    double ObterTotalNascidos(const IdDeclaracao& id, bool exterior);
    double ObterTotalConsumosPerdas(const IdDeclaracao& id, bool exterior);
    double ObterTotalVendas(const IdDeclaracao& id, bool exterior);

    // Brazil rows, then abroad rows, each numbered from 1; the side retrieved before is
    // retrieved again afterwards so that an open herd ficha keeps its rows.
    void VerificarPendencias(const IdDeclaracao& id, ListaPendencias& lista);

  private:
    double SomarEspecies(const IdDeclaracao& id, bool exterior, double (RebanhoAR::*campo)() const);

    std::shared_ptr<IRepositorioRebanhoAR> repositorio_;
};
