#pragma once
// Income from companies in the declaration document: "RendsPJ" after "Contribuinte", with the
// holder's lines under "Titular" and the dependants' under "Dependente", one "RendPJ" each; the
// two sides always stand together in the section. Both sides of one declaration are cached
// together; each side is saved on its own.

#include "model/rend_pj.h"
#include "persistence/guardados_como_lidos.h"
#include "persistence/xml_base.h"

#include <array>
#include <memory>
#include <vector>

class FabricaRendPJ
{
  public:
    FabricaRendPJ() = delete;
    // A dependant's line also carries "EhDependente" and "CpfBeneficiario".
    static void CriarElemento(const RendPJ& linha, NoXML elemento);
    // The line keeps the declarant's CPF of `id`; a null element gives an empty line.
    static std::unique_ptr<RendPJ> CriarObjeto(NoXML elemento, const IdDeclaracao& id);
    static bool EstaEmBranco(const RendPJ& linha);
};

class FabricaColecaoRendPJ
{
  public:
    using Lista = std::vector<std::unique_ptr<RendPJ>>;
    FabricaColecaoRendPJ() = delete;
    // One "RendPJ" per non-blank line, in list order.
    static void CriarElemento(const Lista& lista, NoXML elemento);
    // The same, but a blank line the file holds (`brancas`: another program's, still as it was
    // read) goes in as the file holds it.
    static void CriarElemento(const Lista& lista, NoXML elemento, const GuardadosComoLidos<RendPJ>& brancas);
    // One line per child "RendPJ", in document order; each blank line, with its element, into
    // `brancas` when given.
    static Lista CriarLista(NoXML elemento, const IdDeclaracao& id,
                            GuardadosComoLidos<RendPJ>::BrancosLidos* brancas = nullptr);
    // The section, where the root holds it, with the side it lacks, empty, at its place ("Titular"
    // first, "Dependente" right after it); whether one was added. A section the root lacks stays
    // out: it reads as both sides empty.
    static bool CompletarGrupo(NoXML raiz);
};

// Lines edited in place are written by the ficha's Salvar; lines included or deleted mark
// their side changed until it is written.
class RepositorioRendPJXML : public IRepositorioRendPJ, public IRepositorioAlteravel
{
  public:
    explicit RepositorioRendPJXML(std::shared_ptr<IRepositorioVeskXML> central);
    ~RepositorioRendPJXML() override;
    RepositorioRendPJXML(const RepositorioRendPJXML&) = delete;
    RepositorioRendPJXML& operator=(const RepositorioRendPJXML&) = delete;

    // The same collection object per side on every call.
    std::shared_ptr<IIteratorRendPJ> Recuperar(const IdDeclaracao& id, bool dependente) override;
    void Incluir(const IdDeclaracao& id, std::unique_ptr<RendPJ> linha, bool dependente) override;
    void Excluir(const IdDeclaracao& id, RendPJ* linha, bool dependente) override;
    void Salvar(const IdDeclaracao& id, bool dependente) override;
    bool Guarda(const IdDeclaracao& id, const RendPJ& linha, bool dependente) override;

    bool TemAlteracoes() const override;
    void SalvarAlteracoes() override;
    void DescartarAlteracoes() override;

    static constexpr int CodigoCache = 19;

  private:
    struct Lado {
        FabricaColecaoRendPJ::Lista linhas; // owns the lines
        GuardadosComoLidos<RendPJ> brancas; // the blank lines the file holds, as it holds them
        std::shared_ptr<ListaVisao<RendPJ>> visao = std::make_shared<ListaVisao<RendPJ>>();
        std::shared_ptr<ColecaoRendPJ> colecao = std::make_shared<ColecaoRendPJ>(visao);
        bool alterado = false; // lines included or deleted since the side was last written
    };

    bool CacheDe(const IdDeclaracao& id) const;
    bool LadoAlterado(bool dependente) const;
    // The side's element to write into; the section, with both sides, is created when missing.
    NoXML ObterElemento(bool dependente);
    // The side's element to read; null when missing, which is not added.
    NoXML ElementoLido(bool dependente);
    void CarregarCache(bool dependente);
    void GarantirCache(const IdDeclaracao& id, bool dependente);
    void LimparCache(bool dependente);
    void LimparCaches();
    void ReconstruirElemento(bool dependente);
    bool GuardaOMesmoLado(bool dependente, const IdDeclaracao& id);
    Lado& LadoDe(bool dependente) { return lados_[dependente ? 1 : 0]; }

    std::shared_ptr<IRepositorioVeskXML> central_;
    std::array<Lado, 2> lados_; // holder, dependants
};

class ControladorRendPJ
{
  public:
    explicit ControladorRendPJ(std::unique_ptr<CadastroRendPJ> cadastro) : cadastro_(std::move(cadastro)) {}

    double ObterTotalDecimoTerceiro(const IdDeclaracao& id, bool dependente);
    double ObterTotalPrevidenciaOficial(const IdDeclaracao& id, bool dependente)
    {
        return cadastro_->CalcularTotalPrevidenciaOficial(id, dependente);
    }
    double ObterTotalImpostoRetidoFonte(const IdDeclaracao& id, bool dependente)
    {
        return cadastro_->CalcularTotalImpostoRetidoFonte(id, dependente);
    }
    double ObterTotalRendimentos(const IdDeclaracao& id, bool dependente)
    {
        return cadastro_->CalcularTotalRendimentos(id, dependente);
    }
    QString ObterMaiorFontePagadora(const IdDeclaracao& id, bool dependente)
    {
        return cadastro_->ObterFontePrincipal(id, dependente);
    }
    std::shared_ptr<IIteratorRendPJ> Recuperar(const IdDeclaracao& id, bool dependente)
    {
        return cadastro_->Recuperar(id, dependente);
    }
    void Incluir(const IdDeclaracao& id, std::unique_ptr<RendPJ> linha, bool dependente)
    {
        cadastro_->Incluir(id, std::move(linha), dependente);
    }
    void Salvar(const IdDeclaracao& id, bool dependente) { cadastro_->Salvar(id, dependente); }
    void Excluir(const IdDeclaracao& id, RendPJ* linha, bool dependente)
    {
        cadastro_->Excluir(id, linha, dependente);
    }

    CadastroRendPJ& GetCadastro() const { return *cadastro_; }

  private:
    std::unique_ptr<CadastroRendPJ> cadastro_;
};
