/*
 * Declares the factories that turn months and CPFs into XML and back, and one repository class
 * that loads, caches and saves a monthly section. Two thin repositories configure that class for
 * one side each and expose it through their interfaces, while a controller forwards to a cadastro
 * it owns. Callers recover a section, edit the returned collection in place and save it under the
 * same declaration id; a save whose declaration is not the cached one throws.
 */
#pragma once
// Monthly income from individuals and from abroad in the declaration document: "RendsPF"
// (holder, after "RendsPJ") and "RendsPFDependente" (dependants, after "RendsPF"), twelve
// "RendimentoPFExterior" each; the dependants' section then lists their CPFs.

#include "model/rend_pf_exterior.h"
#include "persistence/xml_base.h"

#include <QStringList>
#include <memory>

class FabricaRendimentoPFExterior
{
  public:
    FabricaRendimentoPFExterior() = delete;
    static void CriarElemento(const RendimentoPFExterior& mes, NoXML elemento);
    // Each amount read on its own; a missing or unreadable one stays 0.
    static std::unique_ptr<RendimentoPFExterior> CriarObjeto(NoXML elemento);
    // Appends a "CPFDependente" to the section.
    static void CriarElementoCPF(const QString& cpf, NoXML secao);
    static QString ObterCPF(NoXML elemento);
};

class FabricaColecaoRendimentosPF
{
  public:
    FabricaColecaoRendimentosPF() = delete;
    // Every month of the list, none left out.
    static void CriarElemento(const ListaRendimentosPF& lista, NoXML secao);
    // As many months as the section holds, in document order: eleven elements give eleven months,
    // and none is filled in or sorted by number.
    static ListaRendimentosPF CriarLista(NoXML secao);
    // Non-empty CPFs only, in order.
    static void CriarElementosCPF(const QStringList& cpfs, NoXML secao);
    static QStringList CriarListaCPF(NoXML secao);
};

// One monthly section of the declaration document; the two sides differ in their section,
// place, cache code and whether the dependants' CPFs are kept.
class RepositorioRendimentosMensaisXML
{
  public:
    // Filled by position in the two repositories' constructors, so changing the order of these
    // members changes what each value means.
    struct Secao {
        // Only the pointers are kept, so both names must outlive the repository, as string
        // literals do.
        const char* nome;
        const char* predecessor;
        // Must be different for each section: the central repository is asked for the cache's
        // owner by this code alone.
        int codigoCache;
        bool comCPFs;
    };

    RepositorioRendimentosMensaisXML(std::shared_ptr<IRepositorioVeskXML> central, Secao secao);

    // The repository owns the collection and returns the same address on every call; recovering
    // another declaration refills that object.
    ColecaoRendimentosPF* RecuperarSecao(const IdDeclaracao& id);
    void SalvarSecao(const IdDeclaracao& id);

  private:
    bool CacheDe(const IdDeclaracao& id) const;
    void CarregarCache();
    bool GuardaOMesmo(NoXML guardado, NoXML novo) const;
    // On return the cache is that of `id`. On failure it is empty, has no owner, and the exception
    // goes on to the caller.
    void GarantirCache(const IdDeclaracao& id);
    void LimparCache();
    NoXML Raiz();

    std::shared_ptr<IRepositorioVeskXML> central_;
    Secao secao_;
    // Lives as long as the repository and is refilled, not replaced, because its address is given
    // out.
    ColecaoRendimentosPF colecao_;
};

// Holds the shared class as a member and not as a base, so callers see only the interface's two
// operations.
class RepositorioRendPFXML : public IRepositorioRendPF
{
  public:
    explicit RepositorioRendPFXML(std::shared_ptr<IRepositorioVeskXML> central);
    ColecaoRendimentosPF* Recuperar(const IdDeclaracao& id) override { return secao_.RecuperarSecao(id); }
    void Salvar(const IdDeclaracao& id) override { secao_.SalvarSecao(id); }

  private:
    RepositorioRendimentosMensaisXML secao_;
};

class RepositorioRendPFDependenteXML : public IRepositorioRendPFDependente
{
  public:
    explicit RepositorioRendPFDependenteXML(std::shared_ptr<IRepositorioVeskXML> central);
    ColecaoRendimentosPF* Recuperar(const IdDeclaracao& id) override { return secao_.RecuperarSecao(id); }
    void Salvar(const IdDeclaracao& id) override { secao_.SalvarSecao(id); }

  private:
    RepositorioRendimentosMensaisXML secao_;
};

// Keeps no figures and no cache: each call goes to the cadastro, with `dependente` passed on
// unchanged to choose the side.
class ControladorRendimentoPFExterior
{
  public:
    // Takes ownership. The pointer must not be null, as the methods dereference it without a test.
    explicit ControladorRendimentoPFExterior(std::unique_ptr<CadastroRendimentosPFExterior> cadastro)
        : cadastro_(std::move(cadastro))
    {
    }

    ColecaoRendimentosPF* Recuperar(const IdDeclaracao& id, bool dependente)
    {
        return cadastro_->Recuperar(id, dependente);
    }
    void Salvar(const IdDeclaracao& id, bool dependente) { cadastro_->Salvar(id, dependente); }
    double ObterTotalRendPF(const IdDeclaracao& id, bool dependente)
    {
        return cadastro_->CalcularTotalRendPF(id, dependente);
    }
    double ObterTotalRendExterior(const IdDeclaracao& id, bool dependente)
    {
        return cadastro_->CalcularTotalRendExterior(id, dependente);
    }
    double ObterTotalPrevidenciaOficial(const IdDeclaracao& id, bool dependente)
    {
        return cadastro_->CalcularTotalPrevidenciaOficial(id, dependente);
    }
    double ObterTotalDeducaoDependentes(const IdDeclaracao& id, bool dependente)
    {
        return cadastro_->CalcularTotalDeducaoDependentes(id, dependente);
    }
    double ObterTotalPensaoAlimenticia(const IdDeclaracao& id, bool dependente)
    {
        return cadastro_->CalcularTotalPensaoAlimenticia(id, dependente);
    }
    double ObterTotalLivroCaixa(const IdDeclaracao& id, bool dependente)
    {
        return cadastro_->CalcularTotalLivroCaixa(id, dependente);
    }
    double ObterTotalCarneLeao(const IdDeclaracao& id, bool dependente)
    {
        return cadastro_->CalcularTotalCarneLeao(id, dependente);
    }
    bool ExisteRendimentos(const IdDeclaracao& id, bool dependente)
    {
        return cadastro_->TemValorInformado(id, dependente);
    }

    // The reference is valid only while the controller lives.
    CadastroRendimentosPFExterior& GetCadastro() const { return *cadastro_; }

  private:
    std::unique_ptr<CadastroRendimentosPFExterior> cadastro_;
};
