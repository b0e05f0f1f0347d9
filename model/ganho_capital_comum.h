#pragma once
// Shapes shared by the capital-gain and currency-variation records: the imported records are
// plain holders of many values, their dependent lines live in lists the record owns, and a
// person is found by the root of a CPF.

#include <QString>
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <vector>

// One stored value with its getter and setter; setters keep what they are given.
#define VESK_ATRIBUTO(Tipo, Nome, Inicial)                                                                   \
  public:                                                                                                    \
    Tipo Get##Nome() const                                                                                   \
    {                                                                                                        \
        return m##Nome##_;                                                                                   \
    }                                                                                                        \
    void Set##Nome(Tipo valor)                                                                               \
    {                                                                                                        \
        m##Nome##_ = valor;                                                                                  \
    }                                                                                                        \
                                                                                                             \
  private:                                                                                                   \
    Tipo m##Nome##_ = Inicial;

#define VESK_ATRIBUTO_TEXTO(Nome)                                                                            \
  public:                                                                                                    \
    const QString& Get##Nome() const                                                                         \
    {                                                                                                        \
        return m##Nome##_;                                                                                   \
    }                                                                                                        \
    void Set##Nome(const QString& valor)                                                                     \
    {                                                                                                        \
        m##Nome##_ = valor;                                                                                  \
    }                                                                                                        \
                                                                                                             \
  private:                                                                                                   \
    QString m##Nome##_;

// The person key of the imported sections: the first eight characters of a CPF. An empty key
// names nobody, so that removing a person whose CPF was never filled in removes no one else's
// records.
inline QString ChaveDoCPF(const QString& cpf)
{
    return cpf.left(8);
}

inline bool CPFPertenceAChave(const QString& cpf, const QString& chave)
{
    return !chave.isEmpty() && ChaveDoCPF(cpf) == chave;
}

// Navigation over a list of pointers (owning or not) by identity of the item.
template <class Lista, class T> long long PosicaoNaLista(const Lista& lista, const T* item)
{
    for (std::size_t i = 0; i < lista.size(); ++i) {
        if (&*lista[i] == item)
            return static_cast<long long>(i);
    }
    return -1;
}

template <class Lista> auto* ItemNaPosicao(const Lista& lista, std::size_t posicao)
{
    return &*lista.at(posicao);
}

template <class Lista, class T> auto* ProximoNaLista(const Lista& lista, const T* item)
{
    const long long i = PosicaoNaLista(lista, item);
    using Item = std::remove_reference_t<decltype(*lista.front())>;
    if (i < 0 || static_cast<std::size_t>(i) + 1 >= lista.size())
        return static_cast<Item*>(nullptr);
    return &*lista[static_cast<std::size_t>(i) + 1];
}

template <class Lista, class T> auto* AnteriorNaLista(const Lista& lista, const T* item)
{
    const long long i = PosicaoNaLista(lista, item);
    using Item = std::remove_reference_t<decltype(*lista.front())>;
    if (i <= 0)
        return static_cast<Item*>(nullptr);
    return &*lista[static_cast<std::size_t>(i) - 1];
}

template <class Lista, class T> bool TemProximoNaLista(const Lista& lista, const T* item)
{
    const long long i = PosicaoNaLista(lista, item);
    return i >= 0 && static_cast<std::size_t>(i) + 1 < lista.size();
}

template <class Lista, class T> bool TemAnteriorNaLista(const Lista& lista, const T* item)
{
    return PosicaoNaLista(lista, item) > 0;
}

// A list of dependent lines that belongs to its record: the lines go with the list, and
// copying the record copies its lines. Asking for the first or last line of an empty list is
// an index failure, as callers test Quantidade first.
template <class T> class ColecaoDona
{
  public:
    using Lista = std::vector<std::unique_ptr<T>>;

    ColecaoDona() = default;
    explicit ColecaoDona(Lista lista) : lista_(std::move(lista)) {}
    ColecaoDona(const ColecaoDona& outra)
    {
        lista_.reserve(outra.lista_.size());
        for (const auto& item : outra.lista_)
            lista_.push_back(std::make_unique<T>(*item));
    }
    ColecaoDona& operator=(const ColecaoDona& outra)
    {
        if (this != &outra)
            *this = ColecaoDona(outra);
        return *this;
    }
    ColecaoDona(ColecaoDona&&) noexcept = default;
    ColecaoDona& operator=(ColecaoDona&&) noexcept = default;
    ~ColecaoDona() = default;

    Lista& GetLista() { return lista_; }
    const Lista& GetLista() const { return lista_; }
    int Quantidade() const { return static_cast<int>(lista_.size()); }
    T* Primeiro() const { return ItemNaPosicao(lista_, 0); }
    T* Ultimo() const { return ItemNaPosicao(lista_, lista_.size() - 1); }
    T* Proximo(const T* item) const { return ProximoNaLista(lista_, item); }
    T* Anterior(const T* item) const { return AnteriorNaLista(lista_, item); }
    bool TemProximo(const T* item) const { return TemProximoNaLista(lista_, item); }
    bool TemAnterior(const T* item) const { return TemAnteriorNaLista(lista_, item); }

  private:
    Lista lista_;
};

// Deep copy of an owned part that may be missing.
template <class T> std::unique_ptr<T> CopiaDaParte(const std::unique_ptr<T>& parte)
{
    return parte ? std::make_unique<T>(*parte) : nullptr;
}

// An optional part that belongs to its record: released with it, copied with it.
template <class T> class ParteDona
{
  public:
    ParteDona() = default;
    ParteDona(std::unique_ptr<T> parte) : parte_(std::move(parte)) {}
    ParteDona(const ParteDona& outra) : parte_(CopiaDaParte(outra.parte_)) {}
    ParteDona& operator=(const ParteDona& outra)
    {
        if (this != &outra)
            parte_ = CopiaDaParte(outra.parte_);
        return *this;
    }
    ParteDona(ParteDona&&) noexcept = default;
    ParteDona& operator=(ParteDona&&) noexcept = default;
    ~ParteDona() = default;

    T* get() const { return parte_.get(); }

  private:
    std::unique_ptr<T> parte_;
};

// An owned part with its getter and setter; setting one releases the part it replaces.
#define VESK_PARTE(Tipo, Nome)                                                                               \
  public:                                                                                                    \
    Tipo* Get##Nome() const                                                                                  \
    {                                                                                                        \
        return m##Nome##_.get();                                                                             \
    }                                                                                                        \
    void Set##Nome(std::unique_ptr<Tipo> parte)                                                              \
    {                                                                                                        \
        m##Nome##_ = std::move(parte);                                                                       \
    }                                                                                                        \
                                                                                                             \
  private:                                                                                                   \
    ParteDona<Tipo> m##Nome##_;
