#pragma once
// The list-section repository of the people's sections and of the payments: the records are
// read knowing the open declaration (a payment keeps the declarant's CPF), and a numbered list
// keeps the last key handed out in the section's "ultimoNroOrdem", so keys are never reused.
//
// Fabrica is the family's traits class:
//   static constexpr const char* Secao, Registro, Predecessor; static constexpr int CodigoCache;
//   static constexpr bool Numerada;   // the section carries "ultimoNroOrdem"
//   static constexpr bool Ordenavel;  // the view can be sorted by code (else insertion order)
//   static MensagensSecaoXML Mensagens();
//   static void CriarElemento(const Item&, NoXML elemento);
//   static std::unique_ptr<Item> CriarObjeto(NoXML elemento, const IdDeclaracao& aberta);
//   static bool EstaEmBranco(const Item&);
//   static QString Codigo(const Item&);  // only when Ordenavel

#include "persistence/xml_base.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

template <class Interface, class Colecao, class Fabrica>
class RepositorioListaNumeradaXML : public Interface {
public:
    using Item = typename Interface::Item;
    using IteradorItens = typename Interface::IteradorItens;
    using ListaObjetos = std::vector<std::unique_ptr<Item>>;

    explicit RepositorioListaNumeradaXML(std::shared_ptr<IRepositorioVeskXML> central)
        : central_(std::move(central)), visao_(std::make_shared<ListaVisao<Item>>()),
          colecao_(std::make_shared<Colecao>(visao_)) {}

    // Unsaved changes of the open declaration are written first; a destructor cannot raise,
    // so a failure there leaves the file at its last saved state.
    ~RepositorioListaNumeradaXML() override {
        try {
            if (alterado_ && CacheDe(central_->ObterIdDeclaracaoAberta().get()))
                Salvar(*central_->ObterIdDeclaracaoAberta());
        } catch (...) {
        }
    }
    RepositorioListaNumeradaXML(const RepositorioListaNumeradaXML&) = delete;
    RepositorioListaNumeradaXML& operator=(const RepositorioListaNumeradaXML&) = delete;

    static constexpr const char* AtributoUltimoNroOrdem = "ultimoNroOrdem";

    // The section's last order number; 0 when missing or not an integer.
    static int LerUltimoNroOrdem(NoXML secao) {
        return AtributoXML::Inteiro(secao, AtributoUltimoNroOrdem).value_or(0);
    }

    // The section element with its order number and its non-blank records in list order.
    static void CriarElementoColecao(const ListaObjetos& lista, int ultimoNroOrdem, NoXML secao) {
        if constexpr (Fabrica::Numerada)
            AtributoXML::EscreverInteiro(secao, AtributoUltimoNroOrdem, ultimoNroOrdem);
        for (const auto& item : lista)
            if (!Fabrica::EstaEmBranco(*item))
                Fabrica::CriarElemento(*item, secao.append_child(Fabrica::Registro));
    }
    // One record per child named after the record, in document order; other children ignored.
    static ListaObjetos CriarLista(NoXML secao, const IdDeclaracao& aberta) {
        ListaObjetos lista;
        for (NoXML filho : secao.children(Fabrica::Registro))
            lista.push_back(Fabrica::CriarObjeto(filho, aberta));
        return lista;
    }

    std::shared_ptr<IteradorItens> Recuperar(const IdDeclaracao& id, TOrdenacao ordenacao) override {
        GarantirCacheDe(id);
        AplicarOrdenacao(ordenacao);
        return colecao_;
    }

    bool CarregarDeclaracao(const IdDeclaracao& id) override {
        try {
            central_->AbrirDeclaracao(id);
            return true;
        } catch (...) {
            return false;
        }
    }

    Item* Incluir(const IdDeclaracao& id, std::unique_ptr<Item> entidade) override {
        Item* incluido = ComMensagemRepositorio(Mensagens().incluir, [&] {
            if (!entidade)
                throw std::invalid_argument("registro nulo");
            GarantirCacheDe(id);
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
    void Excluir(const IdDeclaracao& id, Item* entidade) override {
        if (!CacheDe(&id))
            throw ERepositorioXMLError(Mensagens().excluirAntes);
        const auto posicao = std::find_if(objetos_.begin(), objetos_.end(),
                                          [entidade](const auto& proprio) { return proprio.get() == entidade; });
        if (posicao == objetos_.end())
            return;  // not ours: nothing to free
        std::erase(*visao_, entidade);
        objetos_.erase(posicao);
        alterado_ = true;
        ComMensagemRepositorio(Mensagens().salvar, [&] { ReconstruirSecao(); });
    }

    void Salvar(const IdDeclaracao& id) override {
        if (!CacheDe(&id))
            throw ERepositorioXMLError(Mensagens().salvarAntes);
        ComMensagemRepositorio(Mensagens().salvar, [&] {
            ReconstruirSecao();
            central_->SalvarArquivoDeclaracao();
        });
        alterado_ = false;
    }

    bool Atualizar(const IdDeclaracao& id) override {
        if (!CacheDe(&id))
            throw ERepositorioXMLError(Mensagens().atualizarAntes);
        alterado_ = true;
        return true;
    }

    void MudarOrdenacao(const IdDeclaracao& id, TOrdenacao ordenacao) override {
        try {
            ComMensagemRepositorio(Mensagens().ordenar, [&] { Carregar(id); });
        } catch (...) {
            Esquecer();
            throw;
        }
        AplicarOrdenacao(ordenacao);
    }

    TOrdenacao GetOrdenacao() const { return ordenacao_; }
    bool GetAlterado() const { return alterado_; }

private:
    static const MensagensSecaoXML& Mensagens() {
        static const MensagensSecaoXML mensagens = Fabrica::Mensagens();
        return mensagens;
    }

    bool CacheDe(const IdDeclaracao* id) const {
        if (id == nullptr || !central_->EhDeclaracaoAberta(*id))
            return false;
        const auto dono = central_->ObterIdDeclaracaoCache(Fabrica::CodigoCache);
        return dono && dono->GetIDDeclaracao() == id->GetIDDeclaracao();
    }

    void GarantirCacheDe(const IdDeclaracao& id) {
        if (!central_->EhDeclaracaoAberta(id))
            LimparCache();
        if (CacheDe(&id))
            return;
        try {
            ComMensagemRepositorio(Mensagens().recuperar, [&] { Carregar(id); });
        } catch (...) {
            Esquecer();
            throw;
        }
    }

    void Carregar(const IdDeclaracao& id) {
        if (central_->EhDeclaracaoAberta(id)) {
            if (!CacheDe(&id))
                CarregarCache();
            return;
        }
        central_->AbrirDeclaracao(id);
        CarregarCache();
    }

    // Reads everything before touching the cache, so a damaged section leaves nothing half read.
    void CarregarCache() {
        ComMensagemRepositorio(Mensagens().carregar, [&] {
            const std::shared_ptr<IdDeclaracao> aberta = central_->ObterIdDeclaracaoAberta();
            if (!aberta)
                throw std::logic_error("nenhuma declaração aberta");
            central_->DefinirIdDeclaracaoCache(aberta, Fabrica::CodigoCache);
            NoXML secao = Secao();
            ListaObjetos lidos = CriarLista(secao, *aberta);
            LimparCache();
            objetos_ = std::move(lidos);
            for (const auto& item : objetos_)
                visao_->push_back(item.get());
            if constexpr (Fabrica::Numerada)
                colecao_->SetUltimoNroOrdem(LerUltimoNroOrdem(secao));
        });
    }

    void Esquecer() {
        LimparCache();
        central_->DefinirIdDeclaracaoCache(nullptr, Fabrica::CodigoCache);
    }

    void LimparCache() {
        visao_->clear();
        objetos_.clear();
    }

    NoXML Raiz() { return ElementoXML::Raiz(central_->ObterDocumentoDeclaracao()); }
    NoXML Secao() { return ElementoXML::ObterOuCriar(Raiz(), Fabrica::Secao, Fabrica::Predecessor); }

    void ReconstruirSecao() {
        DocumentoXML rascunho;
        NoXML novo = rascunho.append_child(Fabrica::Secao);
        int ultimoNroOrdem = 0;
        if constexpr (Fabrica::Numerada)
            ultimoNroOrdem = colecao_->GetUltimoNroOrdem();
        CriarElementoColecao(objetos_, ultimoNroOrdem, novo);
        ElementoXML::Substituir(Raiz(), novo, Fabrica::Predecessor);
    }

    void AplicarOrdenacao(TOrdenacao ordenacao) {
        if constexpr (!Fabrica::Ordenavel) {
            return;
        } else {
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
    }

    static int CodigoNumerico(const Item& item) {
        return AtributoXML::ConverterInteiro(Fabrica::Codigo(item)).value_or(0);
    }

    std::shared_ptr<IRepositorioVeskXML> central_;
    ListaObjetos objetos_;  // insertion order; owns the records
    std::shared_ptr<ListaVisao<Item>> visao_;
    std::shared_ptr<Colecao> colecao_;
    TOrdenacao ordenacao_ = OrdemInsercao;
    bool alterado_ = false;
};
