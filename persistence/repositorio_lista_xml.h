#pragma once
// The list-section repository (cache per declaration, sort modes, include, delete, save), written
// once for every list family, and the facade's controller over a list with yearly totals.
//
// A list family writes its factory as a traits class and one line:
//     struct FabricaBem { ... Secao, Registro, Predecessor, CodigoCache, CriarElemento, ... };
//     class RepositorioBemXML : public RepositorioListaXML<IRepositorioBem, ColecaoBens, FabricaBem> {
//         using RepositorioListaXML::RepositorioListaXML;
//     };

#include "persistence/guardados_como_lidos.h"
#include "persistence/repositorio_alteravel.h"
#include "persistence/xml_base.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

// The list-section repository. Fabrica is the family's traits class:
//   static constexpr const char* Secao, Registro, Predecessor; static constexpr int CodigoCache;
//   static constexpr DocumentoSecao Documento; static constexpr bool ReordenarAoAtualizar;
//   static MensagensSecaoXML Mensagens();
//   static void CriarElemento(const Item&, NoXML elemento);     // writes the attributes
//   static std::unique_ptr<Item> CriarObjeto(NoXML elemento);   // null element: empty record
//   static bool EstaEmBranco(const Item&);                       // left out when saving, unless
//                                                                // the file holds it so
//   static QString Codigo(const Item&);                          // sort mode 2, unless not sortable
// and any of the optional hooks above.
template <class Interface, class Colecao, class Fabrica>
class RepositorioListaXML : public Interface, public IRepositorioAlteravel
{
  public:
    using Item = typename Interface::Item;
    using IteradorItens = typename Interface::IteradorItens;
    using ListaObjetos = std::vector<std::unique_ptr<Item>>;

    explicit RepositorioListaXML(std::shared_ptr<IRepositorioVeskXML> central)
        : central_(std::move(central)), visao_(std::make_shared<ListaVisao<Item>>()),
          colecao_(std::make_shared<Colecao>(visao_))
    {
    }

    // Unsaved changes of the open declaration are written first; a failure there cannot
    // leave a destructor, so it is dropped (the file keeps its last saved state).
    ~RepositorioListaXML() override
    {
        try {
            SalvarAlteracoes();
        } catch (...) {
        }
    }
    RepositorioListaXML(const RepositorioListaXML&) = delete;
    RepositorioListaXML& operator=(const RepositorioListaXML&) = delete;

    // Writing a record into an element and reading it back, also for the tests.
    static void CriarElementoColecao(const ListaObjetos& lista, NoXML secao)
    {
        for (const auto& item : lista)
            if (!Fabrica::EstaEmBranco(*item))
                Fabrica::CriarElemento(*item, secao.append_child(Fabrica::Registro));
    }
    // One record per child named after the record, in document order; other children ignored.
    // `aberta`: the open declaration, for a family that reads with it.
    template <class... Aberta> static ListaObjetos CriarLista(NoXML secao, const Aberta&... aberta)
    {
        return LerLista(secao, nullptr, aberta...);
    }

    static constexpr const char* AtributoUltimoNroOrdem = "ultimoNroOrdem";

    // The section's last order number; 0 when missing or not an integer.
    static int LerUltimoNroOrdem(NoXML secao)
    {
        return AtributoXML::Inteiro(secao, AtributoUltimoNroOrdem).value_or(0);
    }

    std::shared_ptr<IteradorItens> Recuperar(const IdDeclaracao& id, TOrdenacao ordenacao) override
    {
        GarantirCacheDe(id);
        AplicarOrdenacao(ordenacao);
        return colecao_;
    }

    bool CarregarDeclaracao(const IdDeclaracao& id) override
    {
        try {
            central_->AbrirDeclaracao(id);
            return true;
        } catch (...) {
            return false;
        }
    }

    Item* Incluir(const IdDeclaracao& id, std::unique_ptr<Item> entidade) override
    {
        Item* incluido = ComMensagemRepositorio(Mensagens().incluir, [&] {
            if (!entidade)
                throw std::invalid_argument("registro nulo");
            GarantirCacheDe(id);
            // A blank record is never stored (a list ficha's new one, before anything is typed):
            // it adds nothing to the document, which a look then leaves as its file holds it.
            if (!Fabrica::EstaEmBranco(*entidade))
                Fabrica::CriarElemento(*entidade, Secao().append_child(Fabrica::Registro));
            Item* proprio = entidade.get();
            objetos_.push_back(std::move(entidade));
            visao_->push_back(proprio);
            AplicarOrdenacao(OrdemAtual);
            return proprio;
        });
        alterado_ = true;
        return incluido;
    }

    // The record's element leaves the document at once, so that a save of another section
    // cannot write a deleted record back.
    void Excluir(const IdDeclaracao& id, Item* entidade) override
    {
        if (!CacheDe(&id))
            throw ERepositorioXMLError(Mensagens().excluirAntes);
        const auto posicao = std::find_if(objetos_.begin(), objetos_.end(), [entidade](const auto& proprio) {
            return proprio.get() == entidade;
        });
        if (posicao == objetos_.end())
            return; // not ours: nothing to free
        std::erase(*visao_, entidade);
        brancos_.Esquecer(entidade);
        objetos_.erase(posicao);
        alterado_ = true;
        ComMensagemRepositorio(Mensagens().salvar, [&] { ReconstruirSecao(); });
    }

    void Salvar(const IdDeclaracao& id) override
    {
        if (!CacheDe(&id))
            throw ERepositorioXMLError(Mensagens().salvarAntes);
        ComMensagemRepositorio(Mensagens().salvar, [&] {
            ReconstruirSecao();
            SalvarDocumentoDaSecao(*central_, Fabrica::Documento);
        });
        alterado_ = false;
    }

    bool Atualizar(const IdDeclaracao& id) override
    {
        if (!CacheDe(&id))
            throw ERepositorioXMLError(Mensagens().atualizarAntes);
        alterado_ = true;
        if constexpr (Fabrica::ReordenarAoAtualizar)
            AplicarOrdenacao(OrdemAtual);
        return true;
    }

    void MudarOrdenacao(const IdDeclaracao& id, TOrdenacao ordenacao) override
    {
        try {
            ComMensagemRepositorio(Mensagens().ordenar, [&] { Carregar(id); });
        } catch (...) {
            Esquecer();
            throw;
        }
        AplicarOrdenacao(ordenacao);
    }

    bool Guarda(const IdDeclaracao& id, const Item& registro) override
    {
        if (!CacheDe(&id))
            return false;
        return !Fabrica::EstaEmBranco(registro) || brancos_.Guardado(registro);
    }

    bool TemAlteracoes() const override
    {
        return alterado_ && CacheDe(central_->ObterIdDeclaracaoAberta().get());
    }
    void SalvarAlteracoes() override
    {
        if (TemAlteracoes())
            Salvar(*central_->ObterIdDeclaracaoAberta());
    }
    void DescartarAlteracoes() override { alterado_ = false; }

    TOrdenacao GetOrdenacao() const { return ordenacao_; }
    bool GetAlterado() const { return alterado_; }

  protected:
    IRepositorioVeskXML& Central() const { return *central_; }

  private:
    static const MensagensSecaoXML& Mensagens()
    {
        static const MensagensSecaoXML mensagens = Fabrica::Mensagens();
        return mensagens;
    }

    // The cache holds id: id is open and the section's owner carries its identifier.
    bool CacheDe(const IdDeclaracao* id) const
    {
        if (id == nullptr || !central_->EhDeclaracaoAberta(*id))
            return false;
        const auto dono = central_->ObterIdDeclaracaoCache(Fabrica::CodigoCache);
        return dono && dono->GetIDDeclaracao() == id->GetIDDeclaracao();
    }

    // Another declaration's records are dropped before id's are loaded.
    void GarantirCacheDe(const IdDeclaracao& id)
    {
        if (!central_->EhDeclaracaoAberta(id))
            LimparCache();
        if (!CacheDe(&id))
            GarantirCache(id);
    }

    void GarantirCache(const IdDeclaracao& id)
    {
        try {
            ComMensagemRepositorio(Mensagens().recuperar, [&] { Carregar(id); });
        } catch (...) {
            Esquecer();
            throw;
        }
    }

    void Carregar(const IdDeclaracao& id)
    {
        if (central_->EhDeclaracaoAberta(id)) {
            if (!CacheDe(&id))
                CarregarCache();
            return;
        }
        central_->AbrirDeclaracao(id);
        CarregarCache();
    }

    // Reads everything before touching the cache, so a damaged section leaves nothing half read.
    void CarregarCache()
    {
        ComMensagemRepositorio(Mensagens().carregar, [&] {
            const std::shared_ptr<IdDeclaracao> aberta = central_->ObterIdDeclaracaoAberta();
            if constexpr (FabricaLeComDeclaracao<Fabrica>)
                if (!aberta)
                    throw std::logic_error("nenhuma declaração aberta");
            central_->DefinirIdDeclaracaoCache(aberta, Fabrica::CodigoCache);
            // A section the document lacks reads as an empty list and is not added: a look leaves
            // the document as its file holds it.
            NoXML secao =
                ElementoXML::Raiz(DocumentoDaSecao(*central_, Fabrica::Documento)).child(Fabrica::Secao);
            typename GuardadosComoLidos<Item>::BrancosLidos brancos;
            ListaObjetos lidos = LerRegistros(secao, aberta, brancos);
            LimparCache();
            alterado_ = false; // what was changed in the records dropped went with them
            objetos_ = std::move(lidos);
            visao_->reserve(objetos_.size());
            for (const auto& item : objetos_)
                visao_->push_back(item.get());
            brancos_.LembrarBrancos(brancos, &Fabrica::CriarElemento);
            if constexpr (FabricaListaNumerada<Fabrica>)
                colecao_->SetUltimoNroOrdem(LerUltimoNroOrdem(secao));
        });
    }

    static ListaObjetos LerRegistros(NoXML secao, const std::shared_ptr<IdDeclaracao>& aberta,
                                     typename GuardadosComoLidos<Item>::BrancosLidos& brancos)
    {
        if constexpr (FabricaLeComDeclaracao<Fabrica>)
            return LerLista(secao, &brancos, *aberta);
        else
            return LerLista(secao, &brancos);
    }

    // The records in one walk of the section; each blank one, with its element, into `brancos` when
    // given.
    template <class... Aberta>
    static ListaObjetos LerLista(NoXML secao, typename GuardadosComoLidos<Item>::BrancosLidos* brancos,
                                 const Aberta&... aberta)
    {
        return LerListaNotandoBrancos<Item>(
            secao, Fabrica::Registro, [&](NoXML filho) { return Fabrica::CriarObjeto(filho, aberta...); },
            [](const Item& item) { return Fabrica::EstaEmBranco(item); }, brancos);
    }

    void Esquecer()
    {
        LimparCache();
        central_->DefinirIdDeclaracaoCache(nullptr, Fabrica::CodigoCache);
    }

    void LimparCache()
    {
        visao_->clear();
        brancos_.Limpar();
        objetos_.clear();
    }

    // The section element, created at its place when the document lacks it.
    NoXML Secao()
    {
        NoXML raiz = ElementoXML::Raiz(DocumentoDaSecao(*central_, Fabrica::Documento));
        return ElementoXML::ObterOuCriar(raiz, Fabrica::Secao, Fabrica::Predecessor);
    }

    // The section element brought to the records in insertion order, blanks left out but for a
    // blank one the file holds (another program's), kept while it reads as it was read. A record
    // element that reads as its record keeps the form the file holds, that blank one's included.
    void ReconstruirSecao()
    {
        std::vector<const Item*> gravados;
        gravados.reserve(objetos_.size());
        for (const auto& item : objetos_)
            if (!Fabrica::EstaEmBranco(*item) || brancos_.Guardado(*item))
                gravados.push_back(item.get());
        NoXML raiz = ElementoXML::Raiz(DocumentoDaSecao(*central_, Fabrica::Documento));
        NoXML guardada = raiz.child(Fabrica::Secao);
        // A section the document lacks stays out while it would hold nothing: it reads the same.
        if (!guardada && gravados.empty() && UltimoNroOrdemInicial())
            return;
        // Attributes that read as what would be written keep their form: "<Dependentes/>" reads as no
        // key handed out yet.
        const bool manterAtributos = guardada && AtributosLidosComoOsMesmos(guardada);
        const auto atributosGuardados = manterAtributos ? AtributosDe(guardada) : ListaAtributos();
        ElementoXML::AtualizarLista(
            raiz, Fabrica::Secao, Fabrica::Predecessor, Fabrica::Registro, gravados.size(),
            [&](NoXML secao) {
                if (manterAtributos) {
                    for (const auto& [nome, valor] : atributosGuardados)
                        AtributoXML::EscreverTexto(secao, nome.toUtf8().constData(), valor);
                    return;
                }
                if constexpr (FabricaListaNumerada<Fabrica>)
                    AtributoXML::EscreverInteiro(secao, AtributoUltimoNroOrdem,
                                                 colecao_->GetUltimoNroOrdem());
            },
            [&](std::size_t indice, NoXML elemento) { Fabrica::CriarElemento(*gravados[indice], elemento); },
            nullptr, [this](NoXML guardado, NoXML destino) { Reler(guardado, destino); });
    }

    // What reading a record's element gives, written again; nothing for an element that reads as
    // no record.
    void Reler(NoXML guardado, NoXML destino) const
    {
        try {
            LeituraElementoXML leitura(guardado);
            Fabrica::CriarElemento(*LerRegistro(guardado), destino);
        } catch (const std::exception&) {
        }
    }
    std::unique_ptr<Item> LerRegistro(NoXML elemento) const
    {
        if constexpr (FabricaLeComDeclaracao<Fabrica>) {
            const std::shared_ptr<IdDeclaracao> aberta = central_->ObterIdDeclaracaoAberta();
            if (!aberta)
                throw std::logic_error("nenhuma declaração aberta");
            return Fabrica::CriarObjeto(elemento, *aberta);
        } else {
            return Fabrica::CriarObjeto(elemento);
        }
    }

    // Whether the stored section's own attributes read as what a save writes there.
    bool AtributosLidosComoOsMesmos(NoXML guardada) const
    {
        if constexpr (FabricaListaNumerada<Fabrica>)
            return LerUltimoNroOrdem(guardada) == colecao_->GetUltimoNroOrdem();
        else
            return true;
    }

    using ListaAtributos = std::vector<std::pair<QString, QString>>;
    static ListaAtributos AtributosDe(NoXML elemento)
    {
        ListaAtributos atributos;
        for (pugi::xml_attribute atributo : elemento.attributes())
            atributos.emplace_back(QString::fromUtf8(atributo.name()), QString::fromUtf8(atributo.value()));
        return atributos;
    }

    // No key was handed out yet (or the list keeps none).
    bool UltimoNroOrdemInicial() const
    {
        if constexpr (FabricaListaNumerada<Fabrica>)
            return colecao_->GetUltimoNroOrdem() == 0;
        else
            return true;
    }

    void AplicarOrdenacao(TOrdenacao ordenacao)
    {
        if constexpr (!FabricaListaSemOrdenacao<Fabrica>)
            Ordenar(ordenacao);
    }

    void Ordenar(TOrdenacao ordenacao)
    {
        if (ordenacao == OrdemAtual)
            ordenacao = ordenacao_;
        if (ordenacao_ == OrdemInsercao && ordenacao == OrdemInsercao)
            return;
        ordenacao_ = ordenacao;
        if (ordenacao == OrdemInsercao) {
            visao_->clear();
            for (const auto& item : objetos_)
                visao_->push_back(item.get());
        } else if (ordenacao == OrdemCodigo) {
            std::stable_sort(visao_->begin(), visao_->end(), [](const Item* a, const Item* b) {
                return CodigoNumerico(*a) < CodigoNumerico(*b);
            });
        }
    }

    static int CodigoNumerico(const Item& item)
    {
        return AtributoXML::ConverterInteiro(Fabrica::Codigo(item)).value_or(0);
    }

    std::shared_ptr<IRepositorioVeskXML> central_;
    ListaObjetos objetos_;             // insertion order; owns the records
    GuardadosComoLidos<Item> brancos_; // the blank records the file holds, as it holds them
    std::shared_ptr<ListaVisao<Item>> visao_;
    std::shared_ptr<Colecao> colecao_;
    TOrdenacao ordenacao_ = OrdemInsercao;
    bool alterado_ = false;
};

// The facade's controller over a list registry with the two yearly totals: forwards every
// call unchanged and owns the registry.
template <class Cadastro> class ControladorListaTotais
{
  public:
    using Item = typename Cadastro::Item;
    using IteradorItens = typename Cadastro::IteradorItens;

    explicit ControladorListaTotais(std::unique_ptr<Cadastro> cadastro) : cadastro_(std::move(cadastro)) {}
    virtual ~ControladorListaTotais() = default;

    double ObterTotalAnoAnterior(const IdDeclaracao& id) { return cadastro_->CalcularTotalAnoAnterior(id); }
    double ObterTotalAnoAtual(const IdDeclaracao& id) { return cadastro_->CalcularTotalAnoAtual(id); }
    std::shared_ptr<IteradorItens> Recuperar(const IdDeclaracao& id, TOrdenacao ordenacao)
    {
        return cadastro_->Recuperar(id, ordenacao);
    }
    Item* Incluir(const IdDeclaracao& id, std::unique_ptr<Item> entidade)
    {
        return cadastro_->Incluir(id, std::move(entidade));
    }
    void Salvar(const IdDeclaracao& id) { cadastro_->Salvar(id); }
    void Excluir(const IdDeclaracao& id, Item* entidade) { cadastro_->Excluir(id, entidade); }
    bool Atualizar(const IdDeclaracao& id) { return cadastro_->Atualizar(id); }
    void MudarOrdenacao(const IdDeclaracao& id, TOrdenacao ordenacao)
    {
        cadastro_->MudarOrdenacao(id, ordenacao);
    }

    Cadastro& GetCadastro() const { return *cadastro_; }

  private:
    std::unique_ptr<Cadastro> cadastro_;
};
