#pragma once
// The repository of a declaration-document section that holds one record (the taxpayer, the
// estate executor, other income and tax paid, exempt and exclusive-taxation income): a cache
// of one record per declaration, no changed flag, every change written by an explicit Salvar.
//
// Fabrica is the family's traits class:
//   static constexpr const char* Secao, Predecessor; static constexpr int CodigoCache;
//   static MensagensRegistroUnicoXML Mensagens();
//   static void CriarElemento(const Item&, NoXML elemento);
//   static std::unique_ptr<Item> CriarObjeto(NoXML elemento);  // null element: empty record
// or, for a record built for its declaration, CriarObjeto(NoXML elemento, const IdDeclaracao&).
// A family whose record reads carried lines from other registries overrides InjetarCadastros.

#include "persistence/xml_base.h"

#include <memory>
#include <type_traits>
#include <utility>

struct MensagensRegistroUnicoXML {
    QString recuperar;   // load failed
    QString salvarAntes; // save before the section was retrieved
    QString salvar;      // save failed
};

template <class Interface, class Fabrica> class RepositorioRegistroUnicoXML : public Interface
{
  public:
    using Item = std::remove_pointer_t<decltype(std::declval<Interface&>().Recuperar(
        std::declval<const IdDeclaracao&>()))>;

    explicit RepositorioRegistroUnicoXML(std::shared_ptr<IRepositorioVeskXML> central)
        : central_(std::move(central))
    {
    }
    RepositorioRegistroUnicoXML(const RepositorioRegistroUnicoXML&) = delete;
    RepositorioRegistroUnicoXML& operator=(const RepositorioRegistroUnicoXML&) = delete;

    // The record stays the repository's; a load for another declaration replaces it.
    Item* Recuperar(const IdDeclaracao& id) override
    {
        if (!CacheDe(id))
            CarregarCache(id);
        return registro_.get();
    }

    void Salvar(const IdDeclaracao& id) override
    {
        if (!CacheDe(id))
            throw ERepositorioXMLError(Mensagens().salvarAntes);
        ComMensagemRepositorio(Mensagens().salvar, [&] {
            DocumentoXML rascunho;
            NoXML novo = rascunho.append_child(Fabrica::Secao);
            Fabrica::CriarElemento(*registro_, novo);
            if (!GuardaOMesmoRegistro(Raiz().child(Fabrica::Secao), novo, id))
                ElementoXML::Substituir(Raiz(), novo, Fabrica::Predecessor);
            central_->SalvarArquivoDeclaracao();
        });
    }

    // Not every family's interface declares it, hence no `override`; it overrides where it does.
    bool CarregarDeclaracao(const IdDeclaracao& id)
    {
        try {
            central_->AbrirDeclaracao(id);
            return true;
        } catch (...) {
            return false;
        }
    }

  protected:
    // Links a record just built to the registries it reads its carried lines from.
    virtual void InjetarCadastros(Item&) const {}

  private:
    static const MensagensRegistroUnicoXML& Mensagens()
    {
        static const MensagensRegistroUnicoXML mensagens = Fabrica::Mensagens();
        return mensagens;
    }

    bool CacheDe(const IdDeclaracao& id) const
    {
        if (!registro_ || !central_->EhDeclaracaoAberta(id))
            return false;
        const auto dono = central_->ObterIdDeclaracaoCache(Fabrica::CodigoCache);
        return dono && dono->GetIDDeclaracao() == id.GetIDDeclaracao();
    }

    // A failed load leaves an empty record and no owner, so that callers never see another
    // declaration's values and the next Recuperar tries again.
    void CarregarCache(const IdDeclaracao& id)
    {
        try {
            ComMensagemRepositorio(Mensagens().recuperar, [&] {
                central_->AbrirDeclaracao(id);
                const std::shared_ptr<IdDeclaracao> aberta = central_->ObterIdDeclaracaoAberta();
                central_->DefinirIdDeclaracaoCache(aberta, Fabrica::CodigoCache);
                // A section the document lacks reads as an empty record and is not added: a look
                // leaves the document as its file holds it.
                registro_ = CriarRegistro(Raiz().child(Fabrica::Secao), aberta ? *aberta : id);
            });
        } catch (...) {
            registro_ = CriarRegistro(NoXML(), id);
            central_->DefinirIdDeclaracaoCache(nullptr, Fabrica::CodigoCache);
            InjetarCadastros(*registro_);
            throw;
        }
        InjetarCadastros(*registro_);
    }

    // Whether the element the document holds (or its absence) reads as the record `novo` was
    // written from (ElementoXML::GuardaOMesmo).
    static bool GuardaOMesmoRegistro(NoXML guardado, NoXML novo, const IdDeclaracao& id)
    {
        return ElementoXML::GuardaOMesmo(guardado, novo, [&id](NoXML lido, NoXML destino) {
            Fabrica::CriarElemento(*CriarRegistro(lido, id), destino);
        });
    }

    static std::unique_ptr<Item> CriarRegistro(NoXML secao, const IdDeclaracao& id)
    {
        if constexpr (FabricaLeComDeclaracao<Fabrica>)
            return Fabrica::CriarObjeto(secao, id);
        else
            return Fabrica::CriarObjeto(secao);
    }

    NoXML Raiz() { return ElementoXML::Raiz(central_->ObterDocumentoDeclaracao()); }

    std::shared_ptr<IRepositorioVeskXML> central_;
    std::unique_ptr<Item> registro_;
};
