#pragma once
// Items of the nineteen auxiliary tables in the declaration document: one element per kind,
// named by the kind, after "RendTribExclusiva" in table order; each carries "ultimoNroOrdem"
// and one "RendEspecificacao" per item. The nineteen are stored together: a document that holds
// any kind holds them all. One kind is cached at a time.

#include "model/rend_discriminado.h"
#include "persistence/guardados_como_lidos.h"
#include "persistence/xml_base.h"

#include <memory>
#include <vector>

class CadastroDeclaracoes;

using ListaRendEspecificacoes = std::vector<std::unique_ptr<RendEspecificacao>>;

class FabricaRendEspecificacao
{
  public:
    FabricaRendEspecificacao() = delete;

    static void CriarElemento(const RendEspecificacao& item, NoXML elemento);
    // A missing or non-integer "Chave" fails the read (std::runtime_error); a missing
    // "Nome" reads empty, a missing or unreadable "Valor" as 0.
    static std::unique_ptr<RendEspecificacao> CriarObjeto(NoXML elemento);
};

class FabricaColecaoRendEspecificacoes
{
  public:
    FabricaColecaoRendEspecificacoes() = delete;

    // "ultimoNroOrdem", then the items that hold anything (a name, a key or a value).
    static void CriarElemento(const ListaRendEspecificacoes& lista, int ultimoNroOrdem, NoXML elemento);
    // The same, but a blank item the file holds (`brancos`: another program's, still as it was read)
    // goes in as the file holds it.
    static void CriarElemento(const ListaRendEspecificacoes& lista, int ultimoNroOrdem, NoXML elemento,
                              const GuardadosComoLidos<RendEspecificacao>& brancos);
    // One item per child item element, in document order; each blank one, with its element, into
    // `brancos` when given.
    static ListaRendEspecificacoes
    CriarLista(NoXML elemento, GuardadosComoLidos<RendEspecificacao>::BrancosLidos* brancos = nullptr);
    // 0 for a null element or an attribute that is missing or unreadable.
    static int LerUltimoNroOrdem(NoXML elemento);
    static bool EstaEmBranco(const RendEspecificacao& item);

    // Whether the root holds the element of any kind.
    static bool TemAlgumTipo(NoXML raiz);
    // Every kind the root lacks, empty, at its place: right after the nearest earlier kind,
    // else right before the first kind present, else after "RendTribExclusiva" (else at the
    // end of the root). When a kind cannot be added, the root is left as it was. Whether any was.
    static bool CompletarTipos(NoXML raiz);
    // The kinds the root lacks where it holds any (CompletarTipos); whether any was added. A root
    // without any kind stays so: it reads as every table empty.
    static bool CompletarGrupo(NoXML raiz);
};

class RepositorioRendEspecificacaoXML : public IRepositorioRendEspecificacao, public IRepositorioAlteravel
{
  public:
    explicit RepositorioRendEspecificacaoXML(std::shared_ptr<IRepositorioVeskXML> central);
    // Unsaved changes of the current kind are written first; a failure cannot leave a
    // destructor, so the file then keeps its last saved state.
    ~RepositorioRendEspecificacaoXML() override;
    RepositorioRendEspecificacaoXML(const RepositorioRendEspecificacaoXML&) = delete;
    RepositorioRendEspecificacaoXML& operator=(const RepositorioRendEspecificacaoXML&) = delete;

    std::shared_ptr<IIteratorRendEspecificacoes> Recuperar(const IdDeclaracao& id,
                                                           const QString& tipo) override;
    void Salvar(const IdDeclaracao& id, const QString& tipo) override;
    void Incluir(const IdDeclaracao& id, std::unique_ptr<RendEspecificacao> item,
                 const QString& tipo) override;
    void Excluir(const IdDeclaracao& id, RendEspecificacao* item, const QString& tipo) override;
    void Atualizar(const IdDeclaracao& id, RendEspecificacao* item, const QString& tipo) override;

    // The changes of the kind held, for the open declaration.
    bool TemAlteracoes() const override;
    void SalvarAlteracoes() override;
    void DescartarAlteracoes() override;

    bool GetAlterado() const { return alterado_; }
    const QString& GetTipoAtual() const { return tipoAtual_; }

  private:
    bool CacheDe(const IdDeclaracao& id, const QString& tipo) const;
    bool EhTipoCarregado(const IdDeclaracao& id, const QString& tipo) const;
    void SalvarAntesDeTrocar(const IdDeclaracao& id, const QString& tipo);
    void GarantirCache(const IdDeclaracao& id, const QString& tipo);
    void CarregarCache(const QString& tipo);
    void LimparCache();
    void EscreverComparado(NoXML elemento) const;
    static bool GuardaOMesmoTipo(NoXML guardado, NoXML comparado);

    std::shared_ptr<IRepositorioVeskXML> central_;
    std::shared_ptr<ListaVisao<RendEspecificacao>> visao_;
    std::shared_ptr<ColecaoRendEspecificacoes> colecao_;
    ListaRendEspecificacoes itens_;                 // owns the items of the current kind
    GuardadosComoLidos<RendEspecificacao> brancos_; // the blank items the file holds, as it holds them
    bool alterado_ = false;
    QString tipoAtual_;
};

// The facade's way to the auxiliary tables; owns the item registry. The declaration registry
// is kept for the facade's wiring only.
class ControladorRendEspecificacao
{
  public:
    ControladorRendEspecificacao(std::unique_ptr<CadastroRendEspecificacoes> cadastro,
                                 CadastroDeclaracoes* cadastroDeclaracoes);
    ~ControladorRendEspecificacao();

    std::shared_ptr<IIteratorRendEspecificacoes> Recuperar(const IdDeclaracao& id, const QString& tipo);
    void Salvar(const IdDeclaracao& id, const QString& tipo);
    void Incluir(const IdDeclaracao& id, std::unique_ptr<RendEspecificacao> item, const QString& tipo);
    void Atualizar(const IdDeclaracao& id, RendEspecificacao* item, const QString& tipo);
    void Excluir(const IdDeclaracao& id, RendEspecificacao* item, const QString& tipo);
    RendEspecificacao* Localizar(const IdDeclaracao& id, const QString& tipo, int chave);

  private:
    std::unique_ptr<CadastroRendEspecificacoes> cadastro_;
    CadastroDeclaracoes* cadastroDeclaracoes_;
};
