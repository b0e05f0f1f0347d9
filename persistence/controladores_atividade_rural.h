/*
 * Builds the controllers in layers over one registry each. ControladorCadastroAR holds the
 * registry, ControladorListaAR adds the operations common to the three editable lists, and the
 * concrete classes fix the registry type and whether it is owned. Where a call takes "exterior",
 * it picks one of two separate sides, so work on both sides takes two calls. Revenue and expenses
 * have no such flag: each side has its own controller and row type.
 */
#pragma once
// The facade's way to the rural-activity registries: every call forwarded unchanged. The
// property and result controllers own their registries; the other five borrow theirs.

#include "model/bens_ar.h"
#include "model/dividas_ar.h"
#include "model/identificacao_ar.h"
#include "model/rebanho_ar.h"
#include "model/receitas_despesas_ar.h"
#include "model/resultado_ar.h"

#include <memory>
#include <utility>

// Holds the registry, owned or borrowed.
template <class Cadastro> class ControladorCadastroAR
{
  public:
    // Borrows: dono_ stays empty and nothing is deleted here, so the registry must outlive this
    // controller.
    explicit ControladorCadastroAR(Cadastro& cadastro) : cadastro_(cadastro) {}
    // Owns: the pointer is moved into dono_ first and the reference is then bound to what it
    // holds. The pointer is dereferenced at once, so it must not be null.
    explicit ControladorCadastroAR(std::unique_ptr<Cadastro> cadastro)
        : dono_(std::move(cadastro)), cadastro_(*dono_)
    {
    }
    // Virtual, so that a controller deleted through this base also runs the derived destructor.
    virtual ~ControladorCadastroAR() = default;
    // A copy's reference would still point at the registry of the first controller, which may be
    // owned and destroyed there. Declaring these also leaves the class without move operations.
    ControladorCadastroAR(const ControladorCadastroAR&) = delete;
    ControladorCadastroAR& operator=(const ControladorCadastroAR&) = delete;

    // Const covers the controller alone: the registry behind the reference can still be changed by
    // the caller.
    Cadastro& GetCadastro() const { return cadastro_; }

  private:
    // Must stay declared before cadastro_: members are initialised in the order of declaration,
    // and the owning constructor binds cadastro_ through this pointer. Empty when the registry is
    // borrowed.
    std::unique_ptr<Cadastro> dono_;
    // The one path to the registry in both cases, so the forwarding methods need not know who owns
    // it.
    Cadastro& cadastro_;
};

// The two-sided lists: properties, assets, debts.
template <class Cadastro> class ControladorListaAR : public ControladorCadastroAR<Cadastro>
{
  public:
    using Item = typename Cadastro::Item;
    using IteradorItens = typename Cadastro::IteradorItens;
    using ControladorCadastroAR<Cadastro>::ControladorCadastroAR;
    using ControladorCadastroAR<Cadastro>::GetCadastro;

    std::shared_ptr<IteradorItens> Recuperar(const IdDeclaracao& id, bool exterior, TOrdenacao ordem)
    {
        // The unqualified name works here through the using-declaration above; the base depends on
        // a template parameter, so its members are not found otherwise.
        return GetCadastro().Recuperar(id, exterior, ordem);
    }
    // The caller gives the record up, as the argument is moved on to the registry. Afterwards the
    // returned pointer is the one to use for Atualizar and Excluir.
    Item* Incluir(const IdDeclaracao& id, std::unique_ptr<Item> registro, bool exterior)
    {
        return GetCadastro().Incluir(id, std::move(registro), exterior);
    }
    void Excluir(const IdDeclaracao& id, Item* registro, bool exterior)
    {
        GetCadastro().Excluir(id, registro, exterior);
    }
    void Atualizar(const IdDeclaracao& id, Item* registro, bool exterior)
    {
        GetCadastro().Atualizar(id, registro, exterior);
    }
    // Saves one side per call: after changes on both, call it with false and again with true.
    void Salvar(const IdDeclaracao& id, bool exterior) { GetCadastro().Salvar(id, exterior); }
    // Takes a const reference where the calls above take a pointer: a record must exist to be
    // asked about, and it is not changed through it.
    bool Guarda(const IdDeclaracao& id, const Item& registro, bool exterior)
    {
        return GetCadastro().Guarda(id, registro, exterior);
    }
};

// The list operations come from the base; the class adds reordering, which ControladorListaAR
// leaves out because the debts controller does not offer it.
class ControladorIdentificacaoAR : public ControladorListaAR<CadastroIdentificacaoAR>
{
  public:
    // The one constructor offered, so this controller can be built only by handing the registry
    // over; the base's borrowing constructor is not passed on.
    explicit ControladorIdentificacaoAR(std::unique_ptr<CadastroIdentificacaoAR> cadastro)
        : ControladorListaAR(std::move(cadastro))
    {
    }
    void MudarOrdenacao(const IdDeclaracao& id, bool exterior, TOrdenacao ordem)
    {
        GetCadastro().MudarOrdenacao(id, exterior, ordem);
    }
};

class ControladorBensAR : public ControladorListaAR<CadastroBensAR>
{
  public:
    // Built only by borrowing: the registry must live elsewhere and longer than the controller.
    explicit ControladorBensAR(CadastroBensAR& cadastro) : ControladorListaAR(cadastro) {}
    void MudarOrdenacao(const IdDeclaracao& id, bool exterior, TOrdenacao ordem)
    {
        GetCadastro().MudarOrdenacao(id, exterior, ordem);
    }
};

class ControladorDividasAR : public ControladorListaAR<CadastroDividasAR>
{
  public:
    // Borrows its registry as the assets controller does; the shared list operations are all it
    // offers.
    explicit ControladorDividasAR(CadastroDividasAR& cadastro) : ControladorListaAR(cadastro) {}
};

// Built on the plain holder and not on the list class: herd rows are read and saved, with no call
// to include or exclude one.
class ControladorRebanhoAR : public ControladorCadastroAR<CadastroRebanhoAR>
{
  public:
    explicit ControladorRebanhoAR(CadastroRebanhoAR& cadastro) : ControladorCadastroAR(cadastro) {}

    std::shared_ptr<IIteratorRebanhoAR> Recuperar(const IdDeclaracao& id, bool exterior)
    {
        return GetCadastro().Recuperar(id, exterior);
    }
    void Salvar(const IdDeclaracao& id, bool exterior) { GetCadastro().Salvar(id, exterior); }
    // This and the totals below cover the side asked for; a figure for both sides means adding the
    // results of two calls.
    double ObterTotalEstoqueInicial(const IdDeclaracao& id, bool exterior)
    {
        return GetCadastro().ObterTotalEstoqueInicial(id, exterior);
    }
    double ObterTotalAquisicoes(const IdDeclaracao& id, bool exterior)
    {
        return GetCadastro().ObterTotalAquisicoes(id, exterior);
    }
    double ObterTotalNascidos(const IdDeclaracao& id, bool exterior)
    {
        return GetCadastro().ObterTotalNascidos(id, exterior);
    }
    double ObterTotalConsumosPerdas(const IdDeclaracao& id, bool exterior)
    {
        return GetCadastro().ObterTotalConsumosPerdas(id, exterior);
    }
    double ObterTotalVendas(const IdDeclaracao& id, bool exterior)
    {
        return GetCadastro().ObterTotalVendas(id, exterior);
    }
};

// Takes no "exterior" flag and has no calls to include or exclude rows, unlike the controller of
// the exterior figures below.
class ControladorReceitasDespesasAR : public ControladorCadastroAR<CadastroReceitasDespesasAR>
{
  public:
    explicit ControladorReceitasDespesasAR(CadastroReceitasDespesasAR& cadastro)
        : ControladorCadastroAR(cadastro)
    {
    }

    std::shared_ptr<IIteratorReceitasDespesasAR> Recuperar(const IdDeclaracao& id)
    {
        return GetCadastro().Recuperar(id);
    }
    void Salvar(const IdDeclaracao& id) { GetCadastro().Salvar(id); }
    double ObterTotalReceitaBruta(const IdDeclaracao& id) { return GetCadastro().ObterTotalReceitaBruta(id); }
    double ObterTotalDespesaCusteioInvestimento(const IdDeclaracao& id)
    {
        return GetCadastro().ObterTotalDespesaCusteioInvestimento(id);
    }
};

class ControladorReceitasDespesasExteriorAR : public ControladorCadastroAR<CadastroReceitasDespesasExteriorAR>
{
  public:
    // Borrows the registry, which must outlive the controller.
    explicit ControladorReceitasDespesasExteriorAR(CadastroReceitasDespesasExteriorAR& cadastro)
        : ControladorCadastroAR(cadastro)
    {
    }

    std::shared_ptr<IIteratorReceitasDespesasExteriorAR> Recuperar(const IdDeclaracao& id)
    {
        return GetCadastro().Recuperar(id);
    }
    void Salvar(const IdDeclaracao& id) { GetCadastro().Salvar(id); }
    void Atualizar(const IdDeclaracao& id, ReceitaDespesaExteriorAR* linha)
    {
        GetCadastro().Atualizar(id, linha);
    }
    // Ownership of the row goes to the registry; the caller continues with the pointer returned,
    // which is what Atualizar and Excluir take.
    ReceitaDespesaExteriorAR* Incluir(const IdDeclaracao& id, std::unique_ptr<ReceitaDespesaExteriorAR> linha)
    {
        return GetCadastro().Incluir(id, std::move(linha));
    }
    void Excluir(const IdDeclaracao& id, ReceitaDespesaExteriorAR* linha)
    {
        GetCadastro().Excluir(id, linha);
    }
    double ObterTotalReceitaBruta(const IdDeclaracao& id) { return GetCadastro().ObterTotalReceitaBruta(id); }
    double ObterTotalDespesaCusteioInvestimento(const IdDeclaracao& id)
    {
        return GetCadastro().ObterTotalDespesaCusteioInvestimento(id);
    }
    double ObterTotalResultadoDolar(const IdDeclaracao& id)
    {
        return GetCadastro().ObterTotalResultadoDolar(id);
    }
};

class ControladorResultadoAR : public ControladorCadastroAR<CadastroResultadoAR>
{
  public:
    // Hands the registry to the owning constructor of the base, so it is destroyed together with
    // this controller.
    explicit ControladorResultadoAR(std::unique_ptr<CadastroResultadoAR> cadastro)
        : ControladorCadastroAR(std::move(cadastro))
    {
    }

    // One record per declaration and side, not an iterator; it stays with the registry and must
    // not be deleted.
    ResultadoAR* Recuperar(const IdDeclaracao& id, bool exterior)
    {
        return GetCadastro().Recuperar(id, exterior);
    }
    void Salvar(const IdDeclaracao& id, bool exterior) { GetCadastro().Salvar(id, exterior); }
    // This and the figures below are asked of the registry by id and side, so a caller needs no
    // record in hand from Recuperar.
    double ObterTotalReceitaBruta(const IdDeclaracao& id, bool exterior)
    {
        return GetCadastro().ObterTotalReceitaBruta(id, exterior);
    }
    double ObterTotalDespesas(const IdDeclaracao& id, bool exterior)
    {
        return GetCadastro().ObterTotalDespesas(id, exterior);
    }
    double ObterResultadoI(const IdDeclaracao& id, bool exterior)
    {
        return GetCadastro().ObterResultadoI(id, exterior);
    }
    double ObterResultadoAposCompensacao(const IdDeclaracao& id, bool exterior)
    {
        return GetCadastro().ObterResultadoAposCompensacao(id, exterior);
    }
    double ObterValorArbitramento(const IdDeclaracao& id, bool exterior)
    {
        return GetCadastro().ObterValorArbitramento(id, exterior);
    }
    double ObterResultadoTributavel(const IdDeclaracao& id, bool exterior)
    {
        return GetCadastro().ObterResultadoTributavel(id, exterior);
    }
    double ObterPrejuizoACompensar(const IdDeclaracao& id, bool exterior)
    {
        return GetCadastro().ObterPrejuizoACompensar(id, exterior);
    }
    double ObterResultadoNaoTributavel(const IdDeclaracao& id, bool exterior)
    {
        return GetCadastro().ObterResultadoNaoTributavel(id, exterior);
    }
    // Takes neither id nor side: the answer is about the registry as a whole, not about one
    // declaration.
    TCodigoCache ObterCacheCarregado() { return GetCadastro().ObterCacheCarregado(); }
};
