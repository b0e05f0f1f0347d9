#pragma once
// The registry shape every list ficha shares: the repository interface the registry talks to,
// the forwarding operations, totals in the user's current order and pendencies numbered in
// insertion order.
//
// A family writes, for example:
//     class IRepositorioBem : public IRepositorioLista<Bem, IIteratorBem> {};
//     class CadastroBens : public CadastroLista<IRepositorioBem> {
//     public:
//         using CadastroLista::CadastroLista;
//         double CalcularTotalAnoAtual(const IdDeclaracao& id) {
//             return Somar(id, &Bem::GetValorAnoAtual);
//         }
//     };

#include "model/id_declaracao.h"
#include "model/pendencia.h"
#include "model/tipos_declaracao.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

// While one lives, a computation is running (a summary, the pendency list) and no record
// changes: a registry may then take a total once and give it again to every part of the
// computation that asks (a summary asks for the payments by code some two hundred times).
// Scopes nest; what was kept belongs to the outermost scope and is not used after it ends.
class CalculoEmCurso
{
  public:
    CalculoEmCurso();
    ~CalculoEmCurso();
    CalculoEmCurso(const CalculoEmCurso&) = delete;
    CalculoEmCurso& operator=(const CalculoEmCurso&) = delete;

    // The outermost scope running now; 0 when none.
    static unsigned Atual();
};

// Storage of one list section. The repository owns the records: Incluir takes them over,
// Excluir frees them, and the iterator handed out is the same object on every call.
template <class T, class Iterador> class IRepositorioLista
{
  public:
    using Item = T;
    using IteradorItens = Iterador;
    virtual ~IRepositorioLista() = default;

    virtual std::shared_ptr<Iterador> Recuperar(const IdDeclaracao& id, TOrdenacao ordenacao) = 0;
    virtual bool CarregarDeclaracao(const IdDeclaracao& id) = 0;
    // Returns the record now kept by the repository.
    virtual T* Incluir(const IdDeclaracao& id, std::unique_ptr<T> entidade) = 0;
    virtual void Excluir(const IdDeclaracao& id, T* entidade) = 0;
    virtual void Salvar(const IdDeclaracao& id) = 0;
    virtual bool Atualizar(const IdDeclaracao& id) = 0;
    virtual void MudarOrdenacao(const IdDeclaracao& id, TOrdenacao ordenacao) = 0;
    // Whether the declaration's file keeps the record as the list holds it: one the list's writer
    // writes, or a blank one the file holds as it was read. A blank record the session made (a
    // list ficha's new one, before anything is typed) it never keeps.
    virtual bool Guarda(const IdDeclaracao& id, const T& registro) = 0;
};

// Storage of a section holding one record; the record stays the repository's.
template <class T> class IRepositorioRegistro
{
  public:
    using Item = T;
    virtual ~IRepositorioRegistro() = default;

    virtual T* Recuperar(const IdDeclaracao& id) = 0;
    virtual void Salvar(const IdDeclaracao& id) = 0;
    virtual bool CarregarDeclaracao(const IdDeclaracao& id) = 0;
};

// A record's pendency routine is ObterPendencias(lista, item) or, in some families,
// VerificarPendencias(lista, item).
template <class T>
concept TemObterPendencias = requires(T& entidade, ListaPendencias& lista)
{
    entidade.ObterPendencias(lista, 1);
};
template <class T>
concept TemVerificarPendencias = requires(T& entidade, ListaPendencias& lista)
{
    entidade.VerificarPendencias(lista, 1);
};
template <class T>
concept TemPendenciasDeItem = TemObterPendencias<T> || TemVerificarPendencias<T>;

template <TemPendenciasDeItem T> void PendenciasDoItem(T& entidade, ListaPendencias& lista, int item)
{
    if constexpr (TemObterPendencias<T>)
        entidade.ObterPendencias(lista, item);
    else
        entidade.VerificarPendencias(lista, item);
}

template <class Repositorio> class CadastroLista
{
  public:
    using Item = typename Repositorio::Item;
    using IteradorItens = typename Repositorio::IteradorItens;

    explicit CadastroLista(std::shared_ptr<Repositorio> repositorio) : repositorio_(std::move(repositorio)) {}
    virtual ~CadastroLista() = default;
    CadastroLista(const CadastroLista&) = delete;
    CadastroLista& operator=(const CadastroLista&) = delete;

    std::shared_ptr<IteradorItens> Recuperar(const IdDeclaracao& id, TOrdenacao ordenacao)
    {
        return repositorio_->Recuperar(id, ordenacao);
    }
    bool CarregarDeclaracao(const IdDeclaracao& id) { return repositorio_->CarregarDeclaracao(id); }
    Item* Incluir(const IdDeclaracao& id, std::unique_ptr<Item> entidade)
    {
        return repositorio_->Incluir(id, std::move(entidade));
    }
    void Excluir(const IdDeclaracao& id, Item* entidade) { repositorio_->Excluir(id, entidade); }
    void Salvar(const IdDeclaracao& id) { repositorio_->Salvar(id); }
    bool Atualizar(const IdDeclaracao& id) { return repositorio_->Atualizar(id); }
    void MudarOrdenacao(const IdDeclaracao& id, TOrdenacao ordenacao)
    {
        repositorio_->MudarOrdenacao(id, ordenacao);
    }

    // Each record's own routine, with items numbered from 1 in insertion order (retrieving in
    // that order also puts the section's view back into it). A record the file does not keep is
    // no pendency: a ficha's blank new one is never stored. It keeps its number, as the ficha
    // counts it.
    void ObterPendencias(const IdDeclaracao& id, ListaPendencias& lista) requires TemPendenciasDeItem<Item>
    {
        ParaCadaItemNumerado(id, [&](Item& item, int numero) {
            if (repositorio_->Guarda(id, item))
                PendenciasDoItem(item, lista, numero);
        });
    }

  protected:
    Repositorio& GetRepositorio() const { return *repositorio_; }
    const std::shared_ptr<Repositorio>& GetRepositorioCompartilhado() const { return repositorio_; }

    // Plain double sum of one field over the list, in the order the user sees (kept as is).
    template <class Campo> double Somar(const IdDeclaracao& id, Campo&& campo)
    {
        double total = 0;
        ParaCadaItem(id, OrdemAtual, [&](Item& item) { total += std::invoke(campo, item); });
        return total;
    }

    template <class Acao> void ParaCadaItem(const IdDeclaracao& id, TOrdenacao ordenacao, Acao&& acao)
    {
        const std::shared_ptr<IteradorItens> itens = repositorio_->Recuperar(id, ordenacao);
        if (!itens)
            return;
        for (int i = 0; i < itens->Quantidade(); ++i)
            acao(*itens->Obter(i));
    }

    // Visits the records in insertion order, numbering them from 1.
    template <class Acao> void ParaCadaItemNumerado(const IdDeclaracao& id, Acao&& acao)
    {
        int numero = 0;
        ParaCadaItem(id, OrdemInsercao, [&](Item& item) { acao(item, ++numero); });
    }

  private:
    std::shared_ptr<Repositorio> repositorio_;
};
