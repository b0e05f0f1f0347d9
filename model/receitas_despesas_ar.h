#pragma once
// Gross receipts and costing/investment expenses of the rural activity: twelve monthly rows in
// reais for Brazil, one yearly row per country in foreign currency (with the result in US
// dollars) abroad; their lists, storage interfaces, registries and annual totals.

#include <QString>
#include <memory>

#include "model/atividade_rural.h"

class ReceitaDespesaAR
{
  public:
    int GetMes() const { return mes_; }
    void SetMes(int v) { mes_ = v; }
    double GetReceitaBrutaMensal() const { return receitaBrutaMensal_; }
    void SetReceitaBrutaMensal(double v) { receitaBrutaMensal_ = v; }
    double GetDespesaCusteioInvestimento() const { return despesaCusteioInvestimento_; }
    void SetDespesaCusteioInvestimento(double v) { despesaCusteioInvestimento_ = v; }

    static void ValidarMes(int mes);
    // The amount cut to cents must be a non-negative money value (EErroVesk).
    static void ValidarValor(double valor);

    void VerificarPendencias(ListaPendencias& lista, int item) const;

  private:
    int mes_ = 0;
    double receitaBrutaMensal_ = 0;
    double despesaCusteioInvestimento_ = 0;
};

class ReceitaDespesaExteriorAR
{
  public:
    int GetCodigoPais() const { return codigoPais_; }
    void SetCodigoPais(int v) { codigoPais_ = v; }
    double GetReceitaBrutaTotal() const { return receitaBrutaTotal_; }
    void SetReceitaBrutaTotal(double v) { receitaBrutaTotal_ = v; }
    double GetDespesaCusteioInvestimento() const { return despesaCusteioInvestimento_; }
    void SetDespesaCusteioInvestimento(double v) { despesaCusteioInvestimento_ = v; }
    // May be negative: a loss abroad.
    double GetResultadoDolar() const { return resultadoDolar_; }
    void SetResultadoDolar(double v) { resultadoDolar_ = v; }
    // The result in the foreign currency (not stored).
    double GetResultadoMoedaOriginal() const { return receitaBrutaTotal_ - despesaCusteioInvestimento_; }

    static void ValidarCodigoPais(int codigo);
    static void ValidarValor(double valor);
    // A money value cut to cents; a loss (negative value) is accepted.
    static void ValidarResultadoDolar(double valor);

    void VerificarPendencias(ListaPendencias& lista, int item) const;

  private:
    int codigoPais_ = 0;
    double receitaBrutaTotal_ = 0;
    double despesaCusteioInvestimento_ = 0;
    double resultadoDolar_ = 0;
};

class IIteratorReceitasDespesasAR : public IIteradorLista<ReceitaDespesaAR>
{
  public:
    // The first row of that month; null when none.
    virtual ReceitaDespesaAR* ObterPorMes(int mes) const = 0;
    // True when any row has receipts or expenses above 0.
    virtual bool TemValorInformado() const = 0;
};

class ColecaoReceitasDespesasAR : public ColecaoLista<ReceitaDespesaAR, IIteratorReceitasDespesasAR>
{
  public:
    using ColecaoLista::ColecaoLista;

    ReceitaDespesaAR* ObterPorMes(int mes) const override;
    bool TemValorInformado() const override;
};

class IIteratorReceitasDespesasExteriorAR : public IIteradorLista<ReceitaDespesaExteriorAR>
{
  public:
    // The first row of that country; null when none.
    virtual ReceitaDespesaExteriorAR* ObterPorCodigoPais(int codigo) const = 0;
};

class ColecaoReceitasDespesasExteriorAR
    : public ColecaoLista<ReceitaDespesaExteriorAR, IIteratorReceitasDespesasExteriorAR>
{
  public:
    using ColecaoLista::ColecaoLista;

    ReceitaDespesaExteriorAR* ObterPorCodigoPais(int codigo) const override;
};

// The twelve monthly rows come with the section; they are edited in place, never added.
class IRepositorioReceitasDespesasAR
{
  public:
    virtual ~IRepositorioReceitasDespesasAR() = default;
    virtual std::shared_ptr<IIteratorReceitasDespesasAR> Recuperar(const IdDeclaracao& id) = 0;
    virtual void Salvar(const IdDeclaracao& id) = 0;
};

class IRepositorioReceitasDespesasExteriorAR
{
  public:
    virtual ~IRepositorioReceitasDespesasExteriorAR() = default;
    virtual std::shared_ptr<IIteratorReceitasDespesasExteriorAR> Recuperar(const IdDeclaracao& id) = 0;
    virtual void Salvar(const IdDeclaracao& id) = 0;
    // Returns the row now kept by the repository.
    virtual ReceitaDespesaExteriorAR* Incluir(const IdDeclaracao& id,
                                              std::unique_ptr<ReceitaDespesaExteriorAR> linha) = 0;
    virtual void Excluir(const IdDeclaracao& id, ReceitaDespesaExteriorAR* linha) = 0;
    // Marks the section changed; the row itself is not used.
    virtual void Atualizar(const IdDeclaracao& id, ReceitaDespesaExteriorAR* linha) = 0;
    // Whether the declaration's file keeps the row: a blank one (the ficha's new row, before
    // anything is typed) it never keeps, unless the file holds it so.
    virtual bool Guarda(const IdDeclaracao& id, const ReceitaDespesaExteriorAR& linha) = 0;
};

class CadastroReceitasDespesasAR
{
  public:
    explicit CadastroReceitasDespesasAR(std::shared_ptr<IRepositorioReceitasDespesasAR> repositorio)
        : repositorio_(std::move(repositorio))
    {
    }
    CadastroReceitasDespesasAR(const CadastroReceitasDespesasAR&) = delete;
    CadastroReceitasDespesasAR& operator=(const CadastroReceitasDespesasAR&) = delete;

    std::shared_ptr<IIteratorReceitasDespesasAR> Recuperar(const IdDeclaracao& id)
    {
        return repositorio_->Recuperar(id);
    }
    void Salvar(const IdDeclaracao& id) { repositorio_->Salvar(id); }
    ReceitaDespesaAR* ObterMes(const IdDeclaracao& id, int mes);

    // Months 1 to 12 in order; a month missing from the section counts as 0.
    double ObterTotalReceitaBruta(const IdDeclaracao& id);
    double ObterTotalDespesaCusteioInvestimento(const IdDeclaracao& id);

    void VerificarPendencias(const IdDeclaracao& id, ListaPendencias& lista);

  private:
    double SomarMeses(const IdDeclaracao& id, double (ReceitaDespesaAR::*campo)() const);

    std::shared_ptr<IRepositorioReceitasDespesasAR> repositorio_;
};

class CadastroReceitasDespesasExteriorAR
{
  public:
    explicit CadastroReceitasDespesasExteriorAR(
        std::shared_ptr<IRepositorioReceitasDespesasExteriorAR> repositorio)
        : repositorio_(std::move(repositorio))
    {
    }
    CadastroReceitasDespesasExteriorAR(const CadastroReceitasDespesasExteriorAR&) = delete;
    CadastroReceitasDespesasExteriorAR& operator=(const CadastroReceitasDespesasExteriorAR&) = delete;

    std::shared_ptr<IIteratorReceitasDespesasExteriorAR> Recuperar(const IdDeclaracao& id)
    {
        return repositorio_->Recuperar(id);
    }
    void Salvar(const IdDeclaracao& id) { repositorio_->Salvar(id); }
    ReceitaDespesaExteriorAR* Incluir(const IdDeclaracao& id, std::unique_ptr<ReceitaDespesaExteriorAR> linha)
    {
        return repositorio_->Incluir(id, std::move(linha));
    }
    void Excluir(const IdDeclaracao& id, ReceitaDespesaExteriorAR* linha)
    {
        repositorio_->Excluir(id, linha);
    }
    void Atualizar(const IdDeclaracao& id, ReceitaDespesaExteriorAR* linha)
    {
        repositorio_->Atualizar(id, linha);
    }

    // Plain sums over the countries in list order; losses keep their sign.
    double ObterTotalReceitaBruta(const IdDeclaracao& id);
    double ObterTotalDespesaCusteioInvestimento(const IdDeclaracao& id);
    double ObterTotalResultadoDolar(const IdDeclaracao& id);

    void VerificarPendencias(const IdDeclaracao& id, ListaPendencias& lista);

  private:
    double Somar(const IdDeclaracao& id, double (ReceitaDespesaExteriorAR::*campo)() const);

    std::shared_ptr<IRepositorioReceitasDespesasExteriorAR> repositorio_;
};
