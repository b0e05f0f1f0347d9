#pragma once
// The currency-variation section: what the outside foreign-currency capital-gains program
// computed for the taxpayer and his dependants. The records only hold imported values; each
// item owns its identification, sheets and rows, and copying an item copies them all.

#include "model/colecao.h"
#include "model/ganho_capital_comum.h"
#include "model/id_declaracao.h"
#include "model/tipos_declaracao.h"
#include "model/validador.h"

#include <QDate>
#include <QString>
#include <memory>
#include <vector>

// The kind of an item, passed with it to the storage.
enum TipoVariacaoCambial {
    tvcReais = 0,
    tvcMEstrangeira = 1,
    tvcMista = 2,
    tvcEspecie = 3,
};

class IdentificacaoVC
{
    VESK_ATRIBUTO_TEXTO(NomeAdquirente)
    VESK_ATRIBUTO_TEXTO(NumeroAdquirente)
    VESK_ATRIBUTO_TEXTO(DescricaoBem)
    VESK_ATRIBUTO_TEXTO(EnderecoBem)
    VESK_ATRIBUTO_TEXTO(DescricaoOperacao)
    VESK_ATRIBUTO(QDate, DataAquisicao, DataNula)
    VESK_ATRIBUTO(QDate, DataAlienacao, DataNula)
    VESK_ATRIBUTO(bool, IndicadorPrestacao, false)
};

// One instalment received; in foreign currency the first three amounts are in US dollars.
class PrazoVC
{
  public:
    PrazoVC() = default;
    PrazoVC(const PrazoVC&) = default;
    PrazoVC& operator=(const PrazoVC&) = default;
    virtual ~PrazoVC() = default;

    VESK_ATRIBUTO(QDate, DataRecebimentoParcela, DataNula)
    VESK_ATRIBUTO(int, NumeroOrdem, 0)
    VESK_ATRIBUTO(double, RecebidoParcela, 0)
    VESK_ATRIBUTO(double, CustoParcela, 0)
    VESK_ATRIBUTO(double, GanhoCapital1Parcela, 0)
    VESK_ATRIBUTO(double, ReducaoParcela, 0)
    VESK_ATRIBUTO(double, GanhoCapital2Parcela, 0)
    VESK_ATRIBUTO(double, ImpostoDevidoParcela, 0)
    VESK_ATRIBUTO(double, ImpostoPagoParcela, 0)
    VESK_ATRIBUTO(double, ReducaoParcelaMP252, 0)
    VESK_ATRIBUTO(double, CompensacaoParcelaMP252, 0)
    VESK_ATRIBUTO(double, GanhoCapital3Parcela, 0)
};

class PrazoVCEstrangeira : public PrazoVC
{
    VESK_ATRIBUTO(double, CotacaoDolar, 0)
    VESK_ATRIBUTO(double, GanhoCapital1Real, 0)
    VESK_ATRIBUTO(double, TotalReducaoParcela, 0)
};

// One disposal of foreign cash.
class CustoAlienacaoEspecie
{
    VESK_ATRIBUTO(int, NumeroItem, 0)
    VESK_ATRIBUTO_TEXTO(NomeAdquirente)
    VESK_ATRIBUTO_TEXTO(Adquirente)
    VESK_ATRIBUTO(QDate, DataAlienacao, DataNula)
    VESK_ATRIBUTO(double, Alienacao, 0)
    VESK_ATRIBUTO(double, QuantidadeAlienada, 0)
    VESK_ATRIBUTO(double, Custo, 0)
    VESK_ATRIBUTO(double, CustoTotal, 0)
    VESK_ATRIBUTO(double, GanhoCapital, 0)
};

// One consolidated-tax row of an item acquired with income of both origins.
class ImpostoConsolidadoMistoVC
{
    VESK_ATRIBUTO(QDate, Data, DataNula)
    VESK_ATRIBUTO(double, Imposto1, 0)
    VESK_ATRIBUTO(double, Imposto2, 0)
    VESK_ATRIBUTO(double, ImpostoConsolidado, 0)
};

class ColecaoPrazoVCReal : public ColecaoDona<PrazoVC>
{
  public:
    using ColecaoDona::ColecaoDona;
};
class ColecaoPrazoVCEstrangeira : public ColecaoDona<PrazoVCEstrangeira>
{
  public:
    using ColecaoDona::ColecaoDona;
};
class ColecaoImpostoConsolidadoMistoVC : public ColecaoDona<ImpostoConsolidadoMistoVC>
{
  public:
    using ColecaoDona::ColecaoDona;
};
class ColecaoCustoAlienacaoEspecie : public ColecaoDona<CustoAlienacaoEspecie>
{
  public:
    using ColecaoDona::ColecaoDona;
};

// Base of every item; its CPF's first eight characters are the person key.
class VariacaoCambial
{
  public:
    VariacaoCambial() = default;
    VariacaoCambial(const VariacaoCambial&) = default;
    VariacaoCambial& operator=(const VariacaoCambial&) = default;
    virtual ~VariacaoCambial() = default;

    VESK_ATRIBUTO(int, NumeroItem, 0)
    VESK_ATRIBUTO_TEXTO(CPFContribuinte)
};

// The computation sheet of one disposal.
class ApuracaoVC : public VariacaoCambial
{
    VESK_ATRIBUTO(double, Aquisicao, 0)
    VESK_ATRIBUTO(double, Alienacao, 0)
    VESK_ATRIBUTO(double, TotalRecebidoParcelas, 0)
    VESK_ATRIBUTO(double, TotalCustoParcelas, 0)
    VESK_ATRIBUTO(double, GanhoCapital1, 0)
    VESK_ATRIBUTO(double, TotalReducao, 0)
    VESK_ATRIBUTO(double, GanhoCapital2, 0)
    // Read by the filing-obligation test.
    VESK_ATRIBUTO(double, TotalImpostoDevido, 0)
    VESK_ATRIBUTO(double, TotalImpostoPago, 0)
    VESK_ATRIBUTO(double, GanhoCapital3, 0)
    VESK_ATRIBUTO(double, Reducao7713, 0)
    VESK_ATRIBUTO(double, ReducaoMP252, 0)
    VESK_ATRIBUTO(double, CompensacaoMP252, 0)
};

// The sheet of an asset acquired in reais, with its adjustment sheet.
class ApuracaoVCReal : public ApuracaoVC
{
    VESK_ATRIBUTO(bool, IndUltimaParcela, false)
    VESK_ATRIBUTO(QDate, DataUltimaParcela, DataNula)
    VESK_ATRIBUTO(double, ReducaoAjuste, 0)
    VESK_ATRIBUTO(double, GanhoCapital4, 0)
    VESK_ATRIBUTO(double, ImpostoAjuste, 0)
    VESK_ATRIBUTO(double, SaldoImpostoAjuste, 0)
    VESK_ATRIBUTO(double, ImpostoPagoAjuste, 0)
    VESK_ATRIBUTO(double, ReducaoAjusteMP, 0)
    VESK_ATRIBUTO(double, CompensacaoAjusteMP, 0)
    VESK_ATRIBUTO(double, GanhoCapital5, 0)
    VESK_ATRIBUTO(double, GanhoCapital6, 0)
    VESK_PARTE(ColecaoPrazoVCReal, ColecaoPrazoVCReal)
    VESK_ATRIBUTO(bool, IndFichaAjuste, false)
};

class VariacaoCambialReais : public ApuracaoVCReal
{
    VESK_PARTE(IdentificacaoVC, IdentificacaoVC)
};

// The sheet of an asset acquired in foreign currency: the first five values in US dollars.
class ApuracaoVCEstrangeira : public ApuracaoVC
{
    VESK_ATRIBUTO(double, CotacaoVista, 0)
    VESK_ATRIBUTO(double, GanhoCapital1Reais, 0)
    VESK_PARTE(ColecaoPrazoVCEstrangeira, ColecaoPrazoVCE)
};

class VariacaoCambialMEstrangeira : public ApuracaoVCEstrangeira
{
    VESK_PARTE(IdentificacaoVC, IdentificacaoVC)
};

// An asset acquired with income of both origins: one sheet of each.
// Parts are declared in reverse so that they are released consolidated rows first, then the
// identification, the sheet in reais and the sheet in foreign currency.
class VariacaoCambialMista : public VariacaoCambial
{
    VESK_PARTE(ApuracaoVCEstrangeira, ApuracaoEstrangeira)
    VESK_PARTE(ApuracaoVCReal, ApuracaoReal)
    VESK_PARTE(IdentificacaoVC, IdentificacaoVC)
    VESK_PARTE(ColecaoImpostoConsolidadoMistoVC, ColecaoICM)
};

// The disposals of one foreign currency held in cash.
class Especie : public VariacaoCambial
{
    VESK_ATRIBUTO_TEXTO(NomePais)
    VESK_ATRIBUTO_TEXTO(NomeMoeda)
    VESK_ATRIBUTO(double, GanhoCapital, 0)
    // Read by the filing-obligation test.
    VESK_ATRIBUTO(double, Imposto, 0)
    VESK_PARTE(ColecaoCustoAlienacaoEspecie, ColecaoCAE)
};

// Totals carried into the declaration: one per person, or summed with an empty CPF.
class TransportesVariacaoCambial
{
    VESK_ATRIBUTO(double, IsentoBens, 0)
    VESK_ATRIBUTO(double, ImpostoBens, 0)
    VESK_ATRIBUTO(double, ExclusivoBens, 0)
    VESK_ATRIBUTO(double, ImpostoEspecie, 0)
    VESK_ATRIBUTO(double, ExclusivoEspecie, 0)
    VESK_ATRIBUTO_TEXTO(CPFContribuinte)
};

// Walks the items of one kind; Primeiro and Ultimo need a non-empty list (std::out_of_range).
class IIteratorVariacaoCambial : public IIteradorLista<VariacaoCambial>
{
  public:
    // The first item carrying that number; null when none does, also on an empty list.
    virtual VariacaoCambial* ObterPorNumeroItem(int numero) const = 0;
};

using ListaVariacaoCambial = std::vector<std::unique_ptr<VariacaoCambial>>;

// The items of one kind as retrieved: the iterator owns them, so they stay valid for as long
// as the caller holds it.
class ColecaoVariacaoCambial : public ColecaoLista<VariacaoCambial, IIteratorVariacaoCambial>
{
  public:
    explicit ColecaoVariacaoCambial(ListaVariacaoCambial lista = {});
    VariacaoCambial* ObterPorNumeroItem(int numero) const override;

  private:
    ListaVariacaoCambial itens_;
};

// Storage of the section. It keeps no reference to what it returns nor to what it is given:
// items and transport records passed in are copied, and the caller keeps them.
class IRepositorioVariacaoCambial
{
  public:
    virtual ~IRepositorioVariacaoCambial() = default;

    // A new iterator over new items of that kind, in stored order.
    virtual std::shared_ptr<IIteratorVariacaoCambial> Recuperar(const IdDeclaracao& id,
                                                                TipoVariacaoCambial tipo) = 0;
    virtual bool ExisteVariacaoCambial(const IdDeclaracao& id) = 0;
    virtual bool ExisteVariacaoCambialCPF(const IdDeclaracao& id, const QString& chave) = 0;
    virtual void Incluir(const IdDeclaracao& id, TipoVariacaoCambial tipo, const VariacaoCambial& item) = 0;
    virtual ListaTransportesVariacaoCambial RecuperarItensTransporte(const IdDeclaracao& id) = 0;
    // The sums over every person, with an empty CPF.
    virtual TransportesVariacaoCambial RecuperarTransportes(const IdDeclaracao& id) = 0;
    virtual void AtualizarTransportes(const IdDeclaracao& id,
                                      const TransportesVariacaoCambial& transportes) = 0;
    virtual void IncluirTransportes(const IdDeclaracao& id,
                                    const TransportesVariacaoCambial& transportes) = 0;
    virtual void Salvar(const IdDeclaracao& id) = 0;
    virtual void ExcluirRepositorio(const IdDeclaracao& id) = 0;
    virtual void ExcluirItensDoCPF(const IdDeclaracao& id, const QString& chave) = 0;
};

class CadastroVariacaoCambial
{
  public:
    explicit CadastroVariacaoCambial(std::shared_ptr<IRepositorioVariacaoCambial> repositorio);

    std::shared_ptr<IIteratorVariacaoCambial> RecuperarReais(const IdDeclaracao& id);
    std::shared_ptr<IIteratorVariacaoCambial> RecuperarMEstrangeira(const IdDeclaracao& id);
    std::shared_ptr<IIteratorVariacaoCambial> RecuperarMistas(const IdDeclaracao& id);
    std::shared_ptr<IIteratorVariacaoCambial> RecuperarEspecies(const IdDeclaracao& id);

    void IncluirReais(const IdDeclaracao& id, const VariacaoCambialReais& item);
    void IncluirMEstrangeira(const IdDeclaracao& id, const VariacaoCambialMEstrangeira& item);
    void IncluirMista(const IdDeclaracao& id, const VariacaoCambialMista& item);
    void IncluirEspecie(const IdDeclaracao& id, const Especie& item);

    bool ExisteVariacaoCambial(const IdDeclaracao& id);
    // An empty key names nobody.
    bool ExisteVariacaoCambialCPF(const IdDeclaracao& id, const QString& chave);
    ListaTransportesVariacaoCambial RecuperarItensTransporte(const IdDeclaracao& id);
    TransportesVariacaoCambial RecuperarTransportes(const IdDeclaracao& id);
    void AtualizarTransportes(const IdDeclaracao& id, const TransportesVariacaoCambial& transportes);
    void IncluirTransportes(const IdDeclaracao& id, const TransportesVariacaoCambial& transportes);
    void Salvar(const IdDeclaracao& id);
    void ExcluirRepositorio(const IdDeclaracao& id);
    // Removes one person's items and transport entries; an empty key removes nothing.
    void ExcluirItensDoCPF(const IdDeclaracao& id, const QString& chave);

  private:
    std::shared_ptr<IRepositorioVariacaoCambial> repositorio_;
};
