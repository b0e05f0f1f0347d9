/*
 * Holds one debt with its amounts for the previous and the current year, and builds the list and
 * registry on the shared templates. The setters store whatever they get; checking waits until
 * ObterPendencias is called. The list supplies the code of an item and the failure for an unknown
 * one, and the registry sums either amount through its getter.
 */
#pragma once
// Debts and real charges: the record, its list, storage interface and registry with both totals.

#include <QString>
#include <memory>

#include "model/cadastro.h"
#include "model/colecao.h"
#include "model/pendencia.h"

class Divida
{
  public:
    const QString& GetDiscriminacao() const { return discriminacao_; }
    void SetDiscriminacao(const QString& v) { discriminacao_ = v; }
    const QString& GetCodigo() const { return codigo_; }
    void SetCodigo(const QString& v) { codigo_ = v; }
    double GetValorAnoAnterior() const { return valorAnoAnterior_; }
    void SetValorAnoAnterior(double v) { valorAnoAnterior_ = v; }
    double GetValorAnoAtual() const { return valorAnoAtual_; }
    void SetValorAnoAtual(double v) { valorAnoAtual_ = v; }

    static void ValidarCodigo(const QString& codigo);
    // Unlike an asset's, a description of blanks only is no description.
    static void ValidarDiscriminacao(const QString& texto);
    void ObterPendencias(ListaPendencias& lista, int item) const;

  private:
    QString discriminacao_;
    QString codigo_;
    double valorAnoAnterior_ = 0;
    double valorAnoAtual_ = 0;
};

class IIteratorDivida : public IIteradorComCodigo<Divida>
{
};

class ColecaoDividas : public ColecaoComCodigo<Divida, IIteratorDivida>
{
  public:
    using ColecaoComCodigo::ColecaoComCodigo;

  protected:
    QString CodigoDe(const Divida& divida) const override { return divida.GetCodigo(); }
    // Must leave by throwing: returning from a [[noreturn]] function is undefined behaviour.
    [[noreturn]] void CodigoNaoEncontrado(const QString& codigo) const override;
};

class IRepositorioDivida : public IRepositorioLista<Divida, IIteratorDivida>
{
};

class CadastroDividas : public CadastroLista<IRepositorioDivida>
{
  public:
    using CadastroLista::CadastroLista;

    double CalcularTotalAnoAnterior(const IdDeclaracao& id)
    {
        // Somar receives the getter itself, so both totals share one summing routine and differ
        // just in the amount read.
        return Somar(id, &Divida::GetValorAnoAnterior);
    }
    double CalcularTotalAnoAtual(const IdDeclaracao& id) { return Somar(id, &Divida::GetValorAnoAtual); }
};
