/*
 * Assets and transport lines change in memory as soon as an include or remove call arrives, while
 * the save calls only add their name to a log that a test can read. Each asset kind has one entry
 * in an array, pairing the owning pointers with a shared view of raw pointers that callers
 * receive. Asset removals go through one helper that keeps the two in step. Transport totals are
 * not stored but summed from the owners' lines at each request.
 */
#pragma once
// Capital-gains storage kept in memory for model tests: three asset lists, the owners'
// transport lines and a log of the saves, for one declaration at a time (the id is ignored).

#include "model/ganho_capital.h"

#include <QString>
#include <QStringList>
#include <algorithm>
#include <iterator>
#include <memory>

class RepositorioGanhosCapitalMemoria : public IRepositorioGanhosCapital
{
  public:
    // Every write the registry asks for, in call order ("SalvarBensImoveis", ...).
    QStringList gravacoes;
    // How many per-person removals reached the storage.
    int exclusoesPorCPF = 0;

    void ExcluirRepositorio(const IdDeclaracao&) override
    {
        // The lists are emptied in place, so a view handed out earlier is still the one in use
        // afterwards. The log and the removal counter keep their values.
        for (auto& lista : listas_)
            lista.ExcluirSe([](const BemGanhoCapital&) { return true; });
        transportes_.clear();
    }

    void ExcluirBensDoCPF(const IdDeclaracao&, const QString& raiz) override
    {
        // Counted before any match is tried, so a call for a person with no assets or lines still
        // counts.
        ++exclusoesPorCPF;
        for (auto& lista : listas_)
            lista.ExcluirSe([&](const BemGanhoCapital& bem) {
                return CPFPertenceAChave(bem.GetCPFContribuinte(), raiz);
            });
        std::erase_if(transportes_,
                      [&](const auto& linha) { return CPFPertenceAChave(linha.GetCPFContribuinte(), raiz); });
    }

    bool ExisteBem(const IdDeclaracao&) override
    {
        return std::any_of(std::begin(listas_), std::end(listas_),
                           [](const auto& lista) { return lista.iterador->Quantidade() > 0; });
    }

    bool ExisteBemDoCPF(const IdDeclaracao&, const QString& raiz) override
    {
        for (const auto& lista : listas_) {
            for (const BemGanhoCapital* bem : lista.iterador->GetLista()) {
                if (CPFPertenceAChave(bem->GetCPFContribuinte(), raiz))
                    return true;
            }
        }
        return false;
    }

    TransportesGanhoCapital RecuperarTransportes(const IdDeclaracao&) override
    {
        // Two lines with exclusive totals of 100 and 50 give 150; with no lines the result is a
        // default-built object.
        TransportesGanhoCapital soma;
        for (const auto& linha : transportes_) {
            soma.SetTotalExclusivo(soma.GetTotalExclusivo() + linha.GetTotalExclusivo());
            soma.SetTotalPequenoValor(soma.GetTotalPequenoValor() + linha.GetTotalPequenoValor());
            soma.SetTotalUnicoImovel(soma.GetTotalUnicoImovel() + linha.GetTotalUnicoImovel());
            soma.SetTotalReducao(soma.GetTotalReducao() + linha.GetTotalReducao());
            soma.SetTotalImpostoPago(soma.GetTotalImpostoPago() + linha.GetTotalImpostoPago());
        }
        return soma;
    }

    ListaTransportesGanhoCapital RecuperarItensTransporte(const IdDeclaracao&) override
    {
        return transportes_;
    }

    // Replacing the totals drops every owner's line, as the stored document does.
    void AtualizarTransportes(const IdDeclaracao&, const TransportesGanhoCapital&) override
    {
        transportes_.clear();
        gravacoes << QStringLiteral("AtualizarTransportes");
    }

    void IncluirItemTransporte(const IdDeclaracao&, const TransportesGanhoCapital& linha) override
    {
        // Lines are appended without merging, so an owner included twice has two lines and both
        // enter the sums.
        transportes_.push_back(linha);
    }

    void SalvarTransportes(const IdDeclaracao&) override { gravacoes << QStringLiteral("SalvarTransportes"); }

    std::shared_ptr<IIteratorGanhoCapital> RecuperarBensImoveis(const IdDeclaracao&) override
    {
        // The caller shares the live view, not a snapshot: later includes and removals show in it.
        // It holds plain pointers, so its assets must not be read after this storage is destroyed.
        return listas_[kImoveis].iterador;
    }
    void IncluirBemImovel(const IdDeclaracao&, std::unique_ptr<BemImovelGanhoCapital> bem) override
    {
        listas_[kImoveis].Incluir(std::move(bem));
    }
    void ExcluirBemImovel(const IdDeclaracao&, BemImovelGanhoCapital* bem) override
    {
        Excluir(kImoveis, bem);
    }
    void SalvarBensImoveis(const IdDeclaracao&) override { gravacoes << QStringLiteral("SalvarBensImoveis"); }

    std::shared_ptr<IIteratorGanhoCapital> RecuperarBensMoveis(const IdDeclaracao&) override
    {
        return listas_[kMoveis].iterador;
    }
    void SalvarBensMoveis(const IdDeclaracao&) override { gravacoes << QStringLiteral("SalvarBensMoveis"); }
    void IncluirBemMovel(const IdDeclaracao&, std::unique_ptr<BemMovelGanhoCapital> bem) override
    {
        listas_[kMoveis].Incluir(std::move(bem));
    }
    void ExcluirBemMovel(const IdDeclaracao&, BemMovelGanhoCapital* bem) override { Excluir(kMoveis, bem); }

    std::shared_ptr<IIteratorGanhoCapital> RecuperarBensParticipacao(const IdDeclaracao&) override
    {
        return listas_[kParticipacao].iterador;
    }
    void IncluirBemParticipacao(const IdDeclaracao&,
                                std::unique_ptr<BemParticipacaoSocietariaGanhoCapital> bem) override
    {
        listas_[kParticipacao].Incluir(std::move(bem));
    }
    void ExcluirBemParticipacao(const IdDeclaracao&, BemParticipacaoSocietariaGanhoCapital* bem) override
    {
        Excluir(kParticipacao, bem);
    }
    void SalvarBensParticipacao(const IdDeclaracao&) override
    {
        gravacoes << QStringLiteral("SalvarBensParticipacao");
    }

  private:
    // Indexes into listas_; kListas comes last so that its value, 3, is the array's size. A new
    // kind goes before it.
    enum { kImoveis, kMoveis, kParticipacao, kListas };

    // The assets a list owns, and the view its iterator shows.
    struct Lista {
        std::vector<std::unique_ptr<BemGanhoCapital>> bens;
        std::shared_ptr<ColecaoBemGanhoCapital> iterador = std::make_shared<ColecaoBemGanhoCapital>();

        void Incluir(std::unique_ptr<BemGanhoCapital> bem)
        {
            // The raw pointer is taken before the move below, which leaves bem null.
            iterador->GetLista().push_back(bem.get());
            bens.push_back(std::move(bem));
        }
        template <class Condicao> void ExcluirSe(Condicao condicao)
        {
            // The view goes first because the condition reads each asset through it; erasing the
            // owners first would free the assets and leave these pointers dangling.
            std::erase_if(iterador->GetLista(), [&](const BemGanhoCapital* bem) { return condicao(*bem); });
            std::erase_if(bens, [&](const auto& bem) { return condicao(*bem); });
        }
    };

    // Matches by address, not content, so an equal asset at another address stays, and null or an
    // asset of another list removes nothing. On a match the asset is destroyed and the caller's
    // pointer must not be used again.
    void Excluir(int lista, const BemGanhoCapital* excluido)
    {
        listas_[lista].ExcluirSe([excluido](const BemGanhoCapital& bem) { return &bem == excluido; });
    }

    Lista listas_[kListas];
    ListaTransportesGanhoCapital transportes_;
};
