#pragma once
// The list shape every ficha shares: an iterator interface over records, and the collection
// that implements it over a view of a repository's cache. The repository owns the records and
// the view; the collection only walks them, so it shares the view list with its repository
// and always shows its current content.
//
// A family writes, for example:
//     class IIteratorBem : public IIteradorComCodigo<Bem> {};
//     class ColecaoBens : public ColecaoComCodigo<Bem, IIteratorBem> {
//     public:
//         using ColecaoComCodigo::ColecaoComCodigo;
//     protected:
//         QString CodigoDe(const Bem& bem) const override { return bem.GetItem(); }
//         void CodigoNaoEncontrado(const QString& codigo) const override {
//             throw Evesk("Bem com código " + codigo + " não encontrado.");
//         }
//     };

#include <QString>
#include <algorithm>
#include <limits>
#include <memory>
#include <stdexcept>
#include <vector>

#include "model/excecoes.h"

// The records in the order the user currently sees; owns nothing.
template <class T> using ListaVisao = std::vector<T*>;

// Walks a list of records. Items are compared by identity, never by content.
template <class T> class IIteradorLista
{
  public:
    using Item = T;
    virtual ~IIteradorLista() = default;

    // The list must not be empty (callers test Quantidade first): std::out_of_range otherwise.
    virtual T* Primeiro() const = 0;
    virtual T* Ultimo() const = 0;
    // Null when the item is the last (first) or is not in the list.
    virtual T* Proximo(const T* item) const = 0;
    virtual T* Anterior(const T* item) const = 0;
    // True when the item is in the list and is not the last (first).
    virtual bool TemProximo(const T* item) const = 0;
    virtual bool TemAnterior(const T* item) const = 0;
    virtual int Quantidade() const = 0;
    virtual int IndiceDe(const T* item) const = 0; // -1 when absent
    virtual T* Obter(int posicao) const = 0;       // std::out_of_range outside the list
};

// Lists whose records are looked up by their code text.
template <class T> class IObterPorCodigo
{
  public:
    virtual ~IObterPorCodigo() = default;
    // Null for an empty list; the first record whose code equals the text exactly; when none
    // does, the family's exception.
    virtual T* ObterPorCodigo(const QString& codigo) const = 0;
};

// Lists whose records take an order number that is never reused after a deletion.
class INumeracaoOrdem
{
  public:
    virtual ~INumeracaoOrdem() = default;
    virtual void SetUltimoNroOrdem(int numero) = 0;
    virtual int GetUltimoNroOrdem() const = 0;
    // Whether ObterProximoNroOrdem has a number to give.
    virtual bool HaProximoNroOrdem() const = 0;
    // A number above the last one handed out and above every number the list holds, never below
    // 1; it becomes the last one. ENroOrdemEsgotado when the highest number is already used,
    // and the last one stays.
    virtual int ObterProximoNroOrdem() = 0;
};

// The order number that follows `maior`: 1 at least, as a number below 1 is no order number.
// After the highest int there is none.
inline int ProximoNroOrdemApos(int maior)
{
    if (maior == std::numeric_limits<int>::max())
        throw ENroOrdemEsgotado();
    return std::max(maior, 0) + 1;
}

template <class T> class IIteradorComCodigo : public IIteradorLista<T>, public IObterPorCodigo<T>
{
};

template <class T> class IIteradorNumerado : public IIteradorLista<T>, public INumeracaoOrdem
{
};

// Implements the walking operations of Interface (an IIteradorLista<T> or a family interface
// derived from it) over a view list shared with the repository.
template <class T, class Interface = IIteradorLista<T>> class ColecaoLista : public Interface
{
  public:
    explicit ColecaoLista(std::shared_ptr<ListaVisao<T>> lista = std::make_shared<ListaVisao<T>>())
        : lista_(lista ? std::move(lista) : std::make_shared<ListaVisao<T>>())
    {
    }

    T* Primeiro() const override { return lista_->at(0); }
    T* Ultimo() const override
    {
        if (lista_->empty())
            throw std::out_of_range("lista vazia");
        return lista_->back();
    }
    T* Proximo(const T* item) const override { return TemProximo(item) ? Em(IndiceDe(item) + 1) : nullptr; }
    T* Anterior(const T* item) const override { return TemAnterior(item) ? Em(IndiceDe(item) - 1) : nullptr; }
    bool TemProximo(const T* item) const override
    {
        const int indice = IndiceDe(item);
        return indice >= 0 && indice < Quantidade() - 1;
    }
    bool TemAnterior(const T* item) const override { return IndiceDe(item) > 0; }
    int Quantidade() const override { return static_cast<int>(lista_->size()); }
    int IndiceDe(const T* item) const override
    {
        const auto posicao = std::find(lista_->begin(), lista_->end(), item);
        return posicao == lista_->end() ? -1 : static_cast<int>(posicao - lista_->begin());
    }
    T* Obter(int posicao) const override
    {
        if (posicao < 0 || posicao >= Quantidade())
            throw std::out_of_range("posição fora da lista");
        return Em(posicao);
    }

    // The shared view, for the repository that fills and orders it.
    ListaVisao<T>& GetLista() const { return *lista_; }
    std::shared_ptr<ListaVisao<T>> GetListaCompartilhada() const { return lista_; }

  private:
    T* Em(int posicao) const { return (*lista_)[static_cast<std::size_t>(posicao)]; }

    std::shared_ptr<ListaVisao<T>> lista_;
};

// Adds ObterPorCodigo; the family says what a record's code is and what is raised when no
// record carries the code asked for.
template <class T, class Interface, class Base = ColecaoLista<T, Interface>>
class ColecaoComCodigo : public Base
{
  public:
    using Base::Base;

    T* ObterPorCodigo(const QString& codigo) const override
    {
        const ListaVisao<T>& lista = this->GetLista();
        if (lista.empty())
            return nullptr;
        for (T* item : lista)
            if (CodigoDe(*item) == codigo)
                return item;
        CodigoNaoEncontrado(codigo);
        return nullptr; // only for a family whose lookup does not raise
    }

  protected:
    virtual QString CodigoDe(const T& item) const = 0;
    // Raises the family's exception.
    virtual void CodigoNaoEncontrado(const QString& codigo) const = 0;
};

// Adds the last order number handed out (0 at creation); the family says which number a record
// holds. A stored last number may lag behind the records' numbers (a file another program wrote):
// the next number is then above the records', which keep theirs.
template <class T, class Interface, class Base = ColecaoLista<T, Interface>>
class ColecaoNumerada : public Base
{
  public:
    using Base::Base;

    void SetUltimoNroOrdem(int numero) override { ultimoNroOrdem_ = numero; }
    int GetUltimoNroOrdem() const override { return ultimoNroOrdem_; }
    bool HaProximoNroOrdem() const override { return MaiorNroOrdemUsado() < std::numeric_limits<int>::max(); }
    int ObterProximoNroOrdem() override
    {
        ultimoNroOrdem_ = ProximoNroOrdemApos(MaiorNroOrdemUsado());
        return ultimoNroOrdem_;
    }

  protected:
    virtual int NroOrdemDe(const T& item) const = 0;

  private:
    int MaiorNroOrdemUsado() const { return std::max(ultimoNroOrdem_, MaiorNroOrdemDaLista()); }
    int MaiorNroOrdemDaLista() const
    {
        int maior = 0;
        for (const T* item : this->GetLista())
            maior = std::max(maior, NroOrdemDe(*item));
        return maior;
    }

    int ultimoNroOrdem_ = 0;
};
