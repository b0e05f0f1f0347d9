/*
 * Keeps twelve yearly amounts as plain doubles, with accessors, two derived sums and a check that
 * appends pendencies. The registry wraps a shared repository: Recuperar gives access to the
 * record, the setters change it in memory, and Salvar is the separate call that passes the
 * declaration back to the repository. Setters accept any value, so validation happens in
 * ObterPendencias and not on assignment.
 */
#pragma once
// Other income and tax paid: the simplified model's yearly totals, once for the holder and
// once for the dependants, in one record per declaration.

#include <memory>

#include "model/cadastro.h"
#include "model/pendencia.h"

class RendImpostoPago
{
  public:
// Each use expands to a Get/Set pair over one member. The getters share the signature double()
// const, which the table of member pointers walked by ObterPendencias depends on, so changing the
// return type here breaks that table.
#define REND_IMPOSTO_PAGO_VALOR(Nome, membro)                                                                \
    double Get##Nome() const                                                                                 \
    {                                                                                                        \
        return membro;                                                                                       \
    }                                                                                                        \
    void Set##Nome(double valor)                                                                             \
    {                                                                                                        \
        membro = valor;                                                                                      \
    }
    // Holder.
    REND_IMPOSTO_PAGO_VALOR(RendTribPFImpPago, rendTribPFImpPago_)
    REND_IMPOSTO_PAGO_VALOR(ImpComplementarPFImpPago, impComplementarPFImpPago_)
    REND_IMPOSTO_PAGO_VALOR(RendTribIsenNTribPFImpPago, rendTribIsenNTribPFImpPago_)
    REND_IMPOSTO_PAGO_VALOR(RendTribExclPFImpPago, rendTribExclPFImpPago_)
    REND_IMPOSTO_PAGO_VALOR(RendTribExcl13Titular, rendTribExcl13Titular_)
    REND_IMPOSTO_PAGO_VALOR(ImpRendFonteTit, impRendFonteTit_)
    // Dependants.
    REND_IMPOSTO_PAGO_VALOR(RendTribPFImpPagoDependentes, rendTribPFImpPagoDependentes_)
    REND_IMPOSTO_PAGO_VALOR(ImpComplementarPFImpPagoDependentes, impComplementarPFImpPagoDependentes_)
    REND_IMPOSTO_PAGO_VALOR(RendTribExcl13Dependentes, rendTribExcl13Dependentes_)
    REND_IMPOSTO_PAGO_VALOR(RendTribExclDependentes, rendTribExclDependentes_)
    REND_IMPOSTO_PAGO_VALOR(RendTribIsenNTribDependentes, rendTribIsenNTribDependentes_)
    REND_IMPOSTO_PAGO_VALOR(ImpRendFonteDep, impRendFonteDep_)
#undef REND_IMPOSTO_PAGO_VALOR

    double CalcularExclusivosTitular() const
    {
        // Nothing is truncated here: 1000.50 of exclusive income plus 200.25 of 13th salary gives
        // 1200.75.
        return rendTribExclPFImpPago_ + rendTribExcl13Titular_;
    }
    double CalcularExclusivosDependentes() const
    {
        // The dependants' counterpart of CalcularExclusivosTitular: 300 of 13th salary plus 50 of
        // other exclusive income gives 350.
        return rendTribExcl13Dependentes_ + rendTribExclDependentes_;
    }
    // Same value as GetRendTribExclDependentes; unlike CalcularExclusivosDependentes it leaves the
    // 13th salary out.
    double ObterRendTribExclDependentes() const
    {
        return rendTribExclDependentes_;
    }
    double ObterRendTribIsenNTribDependentes() const
    {
        return rendTribIsenNTribDependentes_;
    }

    void ObterPendencias(ListaPendencias& lista) const;

  private:
    // Without these initializers a new record would hold indeterminate doubles, and its sums would
    // mean nothing.
    double rendTribPFImpPago_ = 0;
    double impComplementarPFImpPago_ = 0;
    double rendTribIsenNTribPFImpPago_ = 0;
    double rendTribExclPFImpPago_ = 0;
    double rendTribExcl13Titular_ = 0;
    double impRendFonteTit_ = 0;
    double rendTribPFImpPagoDependentes_ = 0;
    double impComplementarPFImpPagoDependentes_ = 0;
    double rendTribExcl13Dependentes_ = 0;
    double rendTribExclDependentes_ = 0;
    double rendTribIsenNTribDependentes_ = 0;
    double impRendFonteDep_ = 0;
};

// The record stays the repository's: callers change it in place and never free it.
class IRepositorioRendImpostoPago : public IRepositorioRegistro<RendImpostoPago>
{
};

class CadastroRendImpostoPago
{
  public:
    // The repository must not be null, as the methods below dereference it without a test.
    explicit CadastroRendImpostoPago(std::shared_ptr<IRepositorioRendImpostoPago> repositorio)
        : repositorio_(std::move(repositorio))
    {
    }

    RendImpostoPago* Recuperar(const IdDeclaracao& id) { return repositorio_->Recuperar(id); }
    bool CarregarDeclaracao(const IdDeclaracao& id) { return repositorio_->CarregarDeclaracao(id); }
    void Salvar(const IdDeclaracao& id) { repositorio_->Salvar(id); }
    void ObterPendencias(const IdDeclaracao& id, ListaPendencias& lista);

  private:
    // Shared ownership keeps the repository alive at least as long as this registry.
    std::shared_ptr<IRepositorioRendImpostoPago> repositorio_;
};
