#pragma once
// The capital-gains section: the lists of assets sold, the totals carried per owner into the
// rest of the declaration, and the registry the declaration and the import reach them through.

#include "model/colecao.h"
#include "model/ganho_capital_bens.h"
#include "model/ganho_capital_comum.h"
#include "model/id_declaracao.h"
#include "model/tipos_declaracao.h"

#include <QString>
#include <memory>
#include <vector>

// One owner's totals carried over into exempt income, exclusive taxation and tax paid.
class TransportesGanhoCapital
{
    VESK_ATRIBUTO(double, TotalExclusivo, 0)
    VESK_ATRIBUTO(double, TotalPequenoValor, 0)
    VESK_ATRIBUTO(double, TotalUnicoImovel, 0)
    VESK_ATRIBUTO(double, TotalReducao, 0)
    VESK_ATRIBUTO(double, TotalImpostoPago, 0)
    VESK_ATRIBUTO_TEXTO(CPFContribuinte)

  public:
    // Filled only by the declaration-file reader and read by nobody.
    void SetTotalImpostoDevido(double valor) { totalImpostoDevido_ = valor; }
    // The exempt part: only property, small value and reductions, plain sum.
    double GetTotalIsento() const
    {
        return GetTotalUnicoImovel() + GetTotalPequenoValor() + GetTotalReducao();
    }

  private:
    double totalImpostoDevido_ = 0;
};

// Walks a list of assets; Primeiro and Ultimo need a non-empty list (std::out_of_range).
class IIteratorGanhoCapital : public IIteradorLista<BemGanhoCapital>
{
  public:
    // The first asset in list order carrying that number; null when none does, also on an
    // empty list.
    virtual BemGanhoCapital* ObterPorNumeroItem(int numero) const = 0;
};

// Over a cached list it is a view of the repository's list and always shows its current
// content; over a per-person selection it owns the selection, never the assets.
class ColecaoBemGanhoCapital : public ColecaoLista<BemGanhoCapital, IIteratorGanhoCapital>
{
  public:
    using ColecaoLista::ColecaoLista;
    BemGanhoCapital* ObterPorNumeroItem(int numero) const override;
};

// Storage of the capital-gains section. Recuperar* hands out the same iterator for a list on
// every call; Incluir* hands the asset over for good; Excluir* frees it. The transport lines
// given are copied; those returned belong to the caller.
class IRepositorioGanhosCapital
{
  public:
    virtual ~IRepositorioGanhosCapital() = default;

    virtual void ExcluirRepositorio(const IdDeclaracao& id) = 0;
    virtual void ExcluirBensDoCPF(const IdDeclaracao& id, const QString& raiz) = 0;
    virtual bool ExisteBem(const IdDeclaracao& id) = 0;
    virtual bool ExisteBemDoCPF(const IdDeclaracao& id, const QString& raiz) = 0;

    // The sums over every owner's line, with an empty CPF.
    virtual TransportesGanhoCapital RecuperarTransportes(const IdDeclaracao& id) = 0;
    virtual ListaTransportesGanhoCapital RecuperarItensTransporte(const IdDeclaracao& id) = 0;
    virtual void AtualizarTransportes(const IdDeclaracao& id, const TransportesGanhoCapital& totais) = 0;
    virtual void IncluirItemTransporte(const IdDeclaracao& id, const TransportesGanhoCapital& linha) = 0;
    virtual void SalvarTransportes(const IdDeclaracao& id) = 0;

    virtual std::shared_ptr<IIteratorGanhoCapital> RecuperarBensImoveis(const IdDeclaracao& id) = 0;
    virtual void IncluirBemImovel(const IdDeclaracao& id, std::unique_ptr<BemImovelGanhoCapital> bem) = 0;
    virtual void ExcluirBemImovel(const IdDeclaracao& id, BemImovelGanhoCapital* bem) = 0;
    virtual void SalvarBensImoveis(const IdDeclaracao& id) = 0;

    virtual std::shared_ptr<IIteratorGanhoCapital> RecuperarBensMoveis(const IdDeclaracao& id) = 0;
    virtual void SalvarBensMoveis(const IdDeclaracao& id) = 0;
    virtual void IncluirBemMovel(const IdDeclaracao& id, std::unique_ptr<BemMovelGanhoCapital> bem) = 0;
    virtual void ExcluirBemMovel(const IdDeclaracao& id, BemMovelGanhoCapital* bem) = 0;

    virtual std::shared_ptr<IIteratorGanhoCapital> RecuperarBensParticipacao(const IdDeclaracao& id) = 0;
    virtual void IncluirBemParticipacao(const IdDeclaracao& id,
                                        std::unique_ptr<BemParticipacaoSocietariaGanhoCapital> bem) = 0;
    virtual void ExcluirBemParticipacao(const IdDeclaracao& id,
                                        BemParticipacaoSocietariaGanhoCapital* bem) = 0;
    virtual void SalvarBensParticipacao(const IdDeclaracao& id) = 0;
};

class CadastroGanhosCapital
{
  public:
    explicit CadastroGanhosCapital(std::shared_ptr<IRepositorioGanhosCapital> repositorio);

    void ExcluirRepositorio(const IdDeclaracao& id);
    // Removes the assets and transport lines of one person; an empty root removes nothing.
    // Nothing is written: the caller saves.
    void ExcluirBensDoCPF(const IdDeclaracao& id, const QString& raiz);
    // Writes the three lists: real estate, movable assets, share holdings.
    void SalvarBens(const IdDeclaracao& id);
    bool ExisteBem(const IdDeclaracao& id);
    bool ExisteBemDoCPF(const IdDeclaracao& id, const QString& raiz);

    TransportesGanhoCapital RecuperarTransportes(const IdDeclaracao& id);
    ListaTransportesGanhoCapital RecuperarItensTransporte(const IdDeclaracao& id);
    void AtualizarTransportes(const IdDeclaracao& id, const TransportesGanhoCapital& totais);
    void IncluirItemTransporte(const IdDeclaracao& id, const TransportesGanhoCapital& linha);
    void SalvarTransportes(const IdDeclaracao& id);

    std::shared_ptr<IIteratorGanhoCapital> RecuperarBensImoveis(const IdDeclaracao& id);
    void IncluirBemImovel(const IdDeclaracao& id, std::unique_ptr<BemImovelGanhoCapital> bem);
    void ExcluirBemImovel(const IdDeclaracao& id, BemImovelGanhoCapital* bem);
    void SalvarBensImoveis(const IdDeclaracao& id);

    std::shared_ptr<IIteratorGanhoCapital> RecuperarBensMoveis(const IdDeclaracao& id);
    void IncluirBemMovel(const IdDeclaracao& id, std::unique_ptr<BemMovelGanhoCapital> bem);
    void ExcluirBemMovel(const IdDeclaracao& id, BemMovelGanhoCapital* bem);
    void SalvarBensMoveis(const IdDeclaracao& id);

    std::shared_ptr<IIteratorGanhoCapital> RecuperarBensParticipacao(const IdDeclaracao& id);
    void IncluirBemParticipacao(const IdDeclaracao& id,
                                std::unique_ptr<BemParticipacaoSocietariaGanhoCapital> bem);
    void ExcluirBemParticipacao(const IdDeclaracao& id, BemParticipacaoSocietariaGanhoCapital* bem);
    void SalvarBensParticipacao(const IdDeclaracao& id);

    // Kept for the declaration's save-all, which calls them between the list saves; the
    // storage has nothing behind them.
    void SalvarReservado25(const IdDeclaracao&) {}
    void SalvarReservado29(const IdDeclaracao&) {}
    void SalvarReservado33(const IdDeclaracao&) {}
    void SalvarReservado41(const IdDeclaracao&) {}
    void SalvarReservado45(const IdDeclaracao&) {}
    void SalvarReservado49(const IdDeclaracao&) {}

  private:
    std::shared_ptr<IRepositorioGanhosCapital> repositorio_;
};
