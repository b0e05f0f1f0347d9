#pragma once
// What every rural-activity family shares: the two sides (Brazil and abroad), the storage
// shape of a list kept for both sides at once, and the registry over it.
//
// Both sides of a section stay alive together for as long as the declaration is loaded: asking
// for one side never frees the records of the other, so a record handed out stays valid and
// its unsaved edits stay in place until another declaration is loaded.

#include <QString>
#include <cstdint>
#include <memory>
#include <utility>

#include "model/cadastro.h"
#include "model/colecao.h"
#include "model/id_declaracao.h"
#include "model/pendencia.h"
#include "model/tipos_declaracao.h"

// The side a record belongs to, as stored in its Pais field.
inline const QString PaisBrasil = QStringLiteral("Brasil");
inline const QString PaisExterior = QStringLiteral("Exterior");

inline const QString& PaisDoLado(bool exterior)
{
    return exterior ? PaisExterior : PaisBrasil;
}

class CadastroTabelas;
class IIteratorTabela;

// Looks a code up in one reference table; a code missing from it becomes EErroVesk with the
// ficha's message, any other failure of the tables passes unchanged.
void VerificarCodigoNaTabela(const QString& codigo,
                             std::shared_ptr<IIteratorTabela> (CadastroTabelas::*tabela)(),
                             const QString& mensagem);

// First record of a view that satisfies a condition; null when none does.
template <class T, class Condicao> T* PrimeiroQue(const ListaVisao<T>& lista, Condicao&& condicao)
{
    for (T* item : lista)
        if (condicao(*item))
            return item;
    return nullptr;
}

template <class T, class Condicao> bool AlgumQue(const ListaVisao<T>& lista, Condicao&& condicao)
{
    return PrimeiroQue(lista, std::forward<Condicao>(condicao)) != nullptr;
}

// Storage of a rural list held for both sides. The repository owns the records: Incluir takes
// them over, Excluir frees them. Each side has its own iterator, the same object on every call.
template <class T, class Iterador> class IRepositorioListaAR
{
  public:
    using Item = T;
    using IteradorItens = Iterador;
    virtual ~IRepositorioListaAR() = default;

    // The ordering is applied only when the repository has to load the section.
    virtual std::shared_ptr<Iterador> Recuperar(const IdDeclaracao& id, bool exterior, TOrdenacao ordem) = 0;
    // Returns the record now kept by the repository.
    virtual T* Incluir(const IdDeclaracao& id, std::unique_ptr<T> registro, bool exterior) = 0;
    virtual void Excluir(const IdDeclaracao& id, T* registro, bool exterior) = 0;
    // Marks the section changed; the record itself is not used.
    virtual void Atualizar(const IdDeclaracao& id, T* registro, bool exterior) = 0;
    virtual void Salvar(const IdDeclaracao& id, bool exterior) = 0;
    virtual TCodigoCache ObterCacheCarregado() = 0;
    // Whether the declaration's file keeps the record as the list holds it: one the list's writer
    // writes, or a blank one the file holds as it was read (another program's or an earlier
    // version's), which no write drops unless the user deletes it or types into it.
    virtual bool Guarda(const IdDeclaracao& id, const T& registro, bool exterior) = 0;
};

// Lists the user can sort by code: a new order applies to both sides.
template <class T, class Iterador>
class IRepositorioListaOrdenavelAR : public IRepositorioListaAR<T, Iterador>
{
  public:
    virtual void MudarOrdenacao(const IdDeclaracao& id, bool exterior, TOrdenacao ordem) = 0;
};

template <class T>
concept TemPendenciasAR = requires(const T& registro, ListaPendencias& lista)
{
    registro.VerificarPendencias(lista, 1);
};

// Registry over a two-sided list: forwards to its repository and collects the pendencies of
// both sides, Brazil first, each side numbered from 1 in the order the repository holds it.
template <class Repositorio> class CadastroListaAR
{
  public:
    using Item = typename Repositorio::Item;
    using IteradorItens = typename Repositorio::IteradorItens;

    explicit CadastroListaAR(std::shared_ptr<Repositorio> repositorio) : repositorio_(std::move(repositorio))
    {
    }
    virtual ~CadastroListaAR() = default;
    CadastroListaAR(const CadastroListaAR&) = delete;
    CadastroListaAR& operator=(const CadastroListaAR&) = delete;

    std::shared_ptr<IteradorItens> Recuperar(const IdDeclaracao& id, bool exterior, TOrdenacao ordem)
    {
        return repositorio_->Recuperar(id, exterior, ordem);
    }
    Item* Incluir(const IdDeclaracao& id, std::unique_ptr<Item> registro, bool exterior)
    {
        return repositorio_->Incluir(id, std::move(registro), exterior);
    }
    void Excluir(const IdDeclaracao& id, Item* registro, bool exterior)
    {
        repositorio_->Excluir(id, registro, exterior);
    }
    void Atualizar(const IdDeclaracao& id, Item* registro, bool exterior)
    {
        repositorio_->Atualizar(id, registro, exterior);
    }
    void Salvar(const IdDeclaracao& id, bool exterior) { repositorio_->Salvar(id, exterior); }
    bool Guarda(const IdDeclaracao& id, const Item& registro, bool exterior)
    {
        return repositorio_->Guarda(id, registro, exterior);
    }
    void MudarOrdenacao(const IdDeclaracao& id, bool exterior, TOrdenacao ordem) requires
        requires(Repositorio& r)
    {
        r.MudarOrdenacao(id, exterior, ordem);
    }
    {
        repositorio_->MudarOrdenacao(id, exterior, ordem);
    }

    void VerificarPendencias(const IdDeclaracao& id, ListaPendencias& lista) requires TemPendenciasAR<Item>
    {
        for (const bool exterior : {false, true})
            VerificarPendenciasDoLado(id, exterior, lista);
    }

    // The records of a side the declaration's file keeps: a ficha's blank new record is none.
    int QuantidadeGuardada(const IdDeclaracao& id, bool exterior)
    {
        const std::shared_ptr<IteradorItens> itens = repositorio_->Recuperar(id, exterior, OrdemInsercao);
        int guardados = 0;
        for (int i = 0; itens && i < itens->Quantidade(); ++i)
            guardados += repositorio_->Guarda(id, *itens->Obter(i), exterior) ? 1 : 0;
        return guardados;
    }

  protected:
    Repositorio& GetRepositorio() const { return *repositorio_; }

  private:
    void VerificarPendenciasDoLado(const IdDeclaracao& id, bool exterior, ListaPendencias& lista)
    {
        const std::shared_ptr<IteradorItens> itens = repositorio_->Recuperar(id, exterior, OrdemInsercao);
        if (!itens)
            return;
        // A record the file does not keep is no pendency; it keeps its number, as the ficha counts it.
        for (int i = 0; i < itens->Quantidade(); ++i)
            if (repositorio_->Guarda(id, *itens->Obter(i), exterior))
                itens->Obter(i)->VerificarPendencias(lista, i + 1);
    }

    std::shared_ptr<Repositorio> repositorio_;
};
