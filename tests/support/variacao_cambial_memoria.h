/*
 * Keeps four lists of items, one per kind, beside a separate list of transported amounts, all held
 * by the object itself. Items go in and come out through the same type-directed copy, so a change
 * to a retrieved item does not reach the lists. Deletion by key covers both the items and the
 * transported amounts. Some operations also append to a public log that a test can read to check
 * which writes happened and in what order.
 */
#pragma once
// Currency-variation storage kept in memory for model tests, for one declaration at a time
// (the id is ignored). Like the stored document, it keeps copies: what it is given stays the
// caller's, and every retrieval builds new items.

#include "model/variacao_cambial.h"

#include <QStringList>
#include <algorithm>
#include <array>
#include <memory>

class RepositorioVariacaoCambialMemoria : public IRepositorioVariacaoCambial
{
  public:
    // Every write of the section's file, in call order.
    QStringList gravacoes;

    // The kind serves as the index into the array, and at() throws std::out_of_range for a value
    // above 3. A kind without items gives an empty collection, not null.
    std::shared_ptr<IIteratorVariacaoCambial> Recuperar(const IdDeclaracao&,
                                                        TipoVariacaoCambial tipo) override
    {
        ListaVariacaoCambial copia;
        for (const auto& item : itens_.at(tipo))
            copia.push_back(Copiar(tipo, *item));
        return std::make_shared<ColecaoVariacaoCambial>(std::move(copia));
    }

    // Only items count here: storage holding nothing but transported amounts answers false.
    bool ExisteVariacaoCambial(const IdDeclaracao&) override
    {
        return std::any_of(itens_.begin(), itens_.end(), [](const auto& lista) { return !lista.empty(); });
    }

    bool ExisteVariacaoCambialCPF(const IdDeclaracao&, const QString& chave) override
    {
        for (const auto& lista : itens_) {
            for (const auto& item : lista) {
                if (CPFPertenceAChave(item->GetCPFContribuinte(), chave))
                    return true;
            }
        }
        return false;
    }

    void Incluir(const IdDeclaracao&, TipoVariacaoCambial tipo, const VariacaoCambial& item) override
    {
        itens_.at(tipo).push_back(Copiar(tipo, item));
    }

    ListaTransportesVariacaoCambial RecuperarItensTransporte(const IdDeclaracao&) override
    {
        return transportes_;
    }

    // Adds the five amounts across the entries: two with GetIsentoBens 10 and 5 give 15. The CPF
    // is not carried into the sum, and an empty list gives a default-constructed object.
    TransportesVariacaoCambial RecuperarTransportes(const IdDeclaracao&) override
    {
        TransportesVariacaoCambial soma;
        for (const auto& t : transportes_) {
            soma.SetIsentoBens(soma.GetIsentoBens() + t.GetIsentoBens());
            soma.SetImpostoBens(soma.GetImpostoBens() + t.GetImpostoBens());
            soma.SetExclusivoBens(soma.GetExclusivoBens() + t.GetExclusivoBens());
            soma.SetImpostoEspecie(soma.GetImpostoEspecie() + t.GetImpostoEspecie());
            soma.SetExclusivoEspecie(soma.GetExclusivoEspecie() + t.GetExclusivoEspecie());
        }
        return soma;
    }

    void AtualizarTransportes(const IdDeclaracao&, const TransportesVariacaoCambial& transportes) override
    {
        // One total replaces the whole list, so the division by CPF is lost. The CPF is blanked
        // because the entry no longer stands for one contributor's share.
        transportes_ = {transportes};
        transportes_.front().SetCPFContribuinte(QString());
        gravacoes << QStringLiteral("AtualizarTransportes");
    }

    void IncluirTransportes(const IdDeclaracao&, const TransportesVariacaoCambial& transportes) override
    {
        transportes_.push_back(transportes);
    }

    void Salvar(const IdDeclaracao&) override { gravacoes << QStringLiteral("Salvar"); }

    void ExcluirRepositorio(const IdDeclaracao&) override
    {
        for (auto& lista : itens_)
            lista.clear();
        transportes_.clear();
    }

    void ExcluirItensDoCPF(const IdDeclaracao&, const QString& chave) override
    {
        for (auto& lista : itens_)
            std::erase_if(lista, [&](const auto& item) {
                return CPFPertenceAChave(item->GetCPFContribuinte(), chave);
            });
        std::erase_if(transportes_,
                      [&](const auto& t) { return CPFPertenceAChave(t.GetCPFContribuinte(), chave); });
        // Logged with the key even when nothing matched, unlike ExcluirRepositorio, which logs
        // nothing.
        gravacoes << QStringLiteral("ExcluirItensDoCPF:") + chave;
    }

  private:
    // Copying through the concrete type keeps the derived fields. An item that is not a T makes
    // the reference cast throw std::bad_cast, so Incluir then leaves its list as it was.
    template <class T> static std::unique_ptr<VariacaoCambial> CopiarComo(const VariacaoCambial& item)
    {
        return std::make_unique<T>(dynamic_cast<const T&>(item));
    }

    static std::unique_ptr<VariacaoCambial> Copiar(TipoVariacaoCambial tipo, const VariacaoCambial& item)
    {
        switch (tipo) {
        case tvcReais:
            return CopiarComo<VariacaoCambialReais>(item);
        case tvcMEstrangeira:
            return CopiarComo<VariacaoCambialMEstrangeira>(item);
        case tvcMista:
            return CopiarComo<VariacaoCambialMista>(item);
        case tvcEspecie:
            return CopiarComo<Especie>(item);
        }
        return nullptr;
    }

    std::array<ListaVariacaoCambial, 4> itens_;
    ListaTransportesVariacaoCambial transportes_;
};
