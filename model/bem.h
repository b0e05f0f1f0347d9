/*
 * Carries an asset from its fields to its totals: the repository owns the Bem records, ColecaoBens
 * supplies the code of each one, and CadastroBens sums a getter over the list. Setters store what
 * they are given without checking, so a record may hold invalid values until a Validar function or
 * ObterPendencias is called.
 */
#pragma once
// Assets and rights: the record, its list, storage interface and registry with both totals.

#include <QString>
#include <memory>

#include "model/cadastro.h"
#include "model/colecao.h"
#include "model/pendencia.h"

class Bem
{
  public:
    // These values steer ObterPendencias: the country is checked only for kExterior, and each
    // location has one code it refuses.
    static constexpr int kBrasil = 0;
    static constexpr int kExterior = 1;

    const QString& GetDiscriminacao() const { return discriminacao_; }
    void SetDiscriminacao(const QString& v) { discriminacao_ = v; }
    const QString& GetCodigo() const { return codigo_; }
    void SetCodigo(const QString& v) { codigo_ = v; }
    int GetLocalizacao() const { return localizacao_; }
    void SetLocalizacao(int v) { localizacao_ = v; }
    int GetCodigoPais() const { return codigoPais_; }
    void SetCodigoPais(int v) { codigoPais_ = v; }
    double GetValorAnoAnterior() const { return valorAnoAnterior_; }
    void SetValorAnoAnterior(double v) { valorAnoAnterior_ = v; }
    double GetValorAnoAtual() const { return valorAnoAtual_; }
    void SetValorAnoAtual(double v) { valorAnoAtual_ = v; }

    static void ValidarCodigo(const QString& codigo);
    static void ValidarDiscriminacao(const QString& texto);
    static void ValidarCodigoPais(int codigo);
    void ObterPendencias(ListaPendencias& lista, int item) const;

  private:
    QString discriminacao_;
    QString codigo_;
    int localizacao_ = kBrasil;
    // 0 means that no country was given, which is reported only for an asset abroad.
    int codigoPais_ = 0;
    double valorAnoAnterior_ = 0;
    double valorAnoAtual_ = 0;
};

class IIteratorBem : public IIteradorComCodigo<Bem>
{
};

class ColecaoBens : public ColecaoComCodigo<Bem, IIteratorBem>
{
  public:
    using ColecaoComCodigo::ColecaoComCodigo;

  protected:
    QString CodigoDe(const Bem& bem) const override { return bem.GetCodigo(); }
    [[noreturn]] void CodigoNaoEncontrado(const QString& codigo) const override;
};

class IRepositorioBem : public IRepositorioLista<Bem, IIteratorBem>
{
};

class CadastroBens : public CadastroLista<IRepositorioBem>
{
  public:
    using CadastroLista::CadastroLista;

    // Adds the amounts in the order the user currently sees; when the repository returns no list,
    // the total is 0.
    double CalcularTotalAnoAnterior(const IdDeclaracao& id) { return Somar(id, &Bem::GetValorAnoAnterior); }
    double CalcularTotalAnoAtual(const IdDeclaracao& id) { return Somar(id, &Bem::GetValorAnoAtual); }
};
