#pragma once
// Exempt and non-taxable income in the declaration document: one element
// "RendimentosIsento" after "RendsPF", the typed amounts as its attributes. Also the cache of
// one record of a single-record section, shared with the exclusive-taxation income.

#include "model/rend_isentos.h"
#include "persistence/xml_base.h"

#include <memory>
#include <utility>

// A section holding one record of the open declaration. Fabrica is a traits class:
//   static constexpr const char* Elemento, Predecessor; static constexpr int CodigoCache;
//   static QString MensagemCarregar(), MensagemSalvarAntes(), MensagemSalvar();
//   static void CriarElemento(const Registro&, NoXML elemento);
//   static std::unique_ptr<Registro> CriarObjeto(NoXML elemento, const IdDeclaracao& id);
// The record handed out stays the repository's and is valid until the next load.
template <class Registro, class Fabrica>
class RepositorioRegistroXML {
public:
    explicit RepositorioRegistroXML(std::shared_ptr<IRepositorioVeskXML> central)
        : central_(std::move(central)), registro_(std::make_unique<Registro>()) {}
    virtual ~RepositorioRegistroXML() = default;
    RepositorioRegistroXML(const RepositorioRegistroXML&) = delete;
    RepositorioRegistroXML& operator=(const RepositorioRegistroXML&) = delete;

    Registro* RecuperarRegistro(const IdDeclaracao& id) {
        if (!CacheDe(id))
            CarregarCache(id);
        return registro_.get();
    }

    void SalvarRegistro(const IdDeclaracao& id) {
        if (!CacheDe(id))
            throw ERepositorioXMLError(Fabrica::MensagemSalvarAntes());
        ComMensagemRepositorio(Fabrica::MensagemSalvar(), [&] {
            DocumentoXML rascunho;
            NoXML novo = rascunho.append_child(Fabrica::Elemento);
            Fabrica::CriarElemento(*registro_, novo);
            ElementoXML::Substituir(ElementoXML::Raiz(central_->ObterDocumentoDeclaracao()), novo,
                                    Fabrica::Predecessor);
            central_->SalvarArquivoDeclaracao();
        });
    }

    bool CarregarDeclaracaoCentral(const IdDeclaracao& id) {
        try {
            central_->AbrirDeclaracao(id);
            return true;
        } catch (...) {
            return false;
        }
    }

protected:
    // Links the record to the registries it reads its carried lines from.
    virtual void InjetarCadastros(Registro& registro) const = 0;

private:
    bool CacheDe(const IdDeclaracao& id) const {
        if (!central_->EhDeclaracaoAberta(id))
            return false;
        const auto dono = central_->ObterIdDeclaracaoCache(Fabrica::CodigoCache);
        return dono && dono->GetIDDeclaracao() == id.GetIDDeclaracao();
    }

    // A failed load leaves an empty record in place, so that callers never see another
    // declaration's values, and the next call loads again.
    void CarregarCache(const IdDeclaracao& id) {
        try {
            ComMensagemRepositorio(Fabrica::MensagemCarregar(), [&] {
                central_->AbrirDeclaracao(id);
                const std::shared_ptr<IdDeclaracao> aberta = central_->ObterIdDeclaracaoAberta();
                central_->DefinirIdDeclaracaoCache(aberta, Fabrica::CodigoCache);
                NoXML raiz = ElementoXML::Raiz(central_->ObterDocumentoDeclaracao());
                NoXML elemento = ElementoXML::ObterOuCriar(raiz, Fabrica::Elemento, Fabrica::Predecessor);
                registro_ = Fabrica::CriarObjeto(elemento, aberta ? *aberta : id);
            });
        } catch (...) {
            registro_ = std::make_unique<Registro>(id);
            central_->DefinirIdDeclaracaoCache(nullptr, Fabrica::CodigoCache);
            InjetarCadastros(*registro_);
            throw;
        }
        InjetarCadastros(*registro_);
    }

    std::shared_ptr<IRepositorioVeskXML> central_;
    std::unique_ptr<Registro> registro_;
};

struct FabricaRendIsentosNaoTributaveis {
    static constexpr const char* Elemento = "RendimentosIsento";
    static constexpr const char* Predecessor = "RendsPF";
    static constexpr int CodigoCache = 16;
    static QString MensagemCarregar() {
        return QStringLiteral("Repositório XML - Erro recuperando cache local de Rendimentos Isentos e Não Tributáveis");
    }
    static QString MensagemSalvarAntes() {
        return QStringLiteral("Repositório XML - Salvar Rendimentos Isentos e não Tributáveis antes de Recuperar "
                              "Rendimentos Isentos e não Tributáveis");
    }
    static QString MensagemSalvar() {
        return QStringLiteral("Repositório XML - Erro salvando Rendimentos Isentos e não Tributáveis");
    }

    // The description, then the fifteen amounts; the carried lines are never stored.
    static void CriarElemento(const RendIsentosNaoTributaveis& registro, NoXML elemento);
    // Amounts pass through their setters (cut to cents, except the dependants' line); an
    // amount that is missing or does not convert stays 0.
    static std::unique_ptr<RendIsentosNaoTributaveis> CriarObjeto(NoXML elemento, const IdDeclaracao& id);
};

class RepositorioRendIsentosNaoTributaveisXML
    : public IRepositorioRendIsentosNaoTributaveis,
      public RepositorioRegistroXML<RendIsentosNaoTributaveis, FabricaRendIsentosNaoTributaveis> {
public:
    using RepositorioRegistroXML::RepositorioRegistroXML;

    RendIsentosNaoTributaveis* Recuperar(const IdDeclaracao& id) override { return RecuperarRegistro(id); }
    void Salvar(const IdDeclaracao& id) override { SalvarRegistro(id); }
    void SetCadastroResultadoAR(CadastroResultadoAR* cadastro) override { resultadoAR_ = cadastro; }
    void SetCadastroGanhosCapital(CadastroGanhosCapital* cadastro) override { ganhosCapital_ = cadastro; }
    void SetCadastroVariacaoCambial(CadastroVariacaoCambial* cadastro) override { variacaoCambial_ = cadastro; }

protected:
    void InjetarCadastros(RendIsentosNaoTributaveis& registro) const override;

private:
    CadastroResultadoAR* resultadoAR_ = nullptr;
    CadastroGanhosCapital* ganhosCapital_ = nullptr;
    CadastroVariacaoCambial* variacaoCambial_ = nullptr;
};

// The facade's way to the exempt-income registry; owns the registry.
class ControladorRendIsentosNaoTributaveis {
public:
    explicit ControladorRendIsentosNaoTributaveis(std::unique_ptr<CadastroRendIsentosNaoTributaveis> cadastro)
        : cadastro_(std::move(cadastro)) {}

    RendIsentosNaoTributaveis* Recuperar(const IdDeclaracao& id) { return cadastro_->Recuperar(id); }
    void Salvar(const IdDeclaracao& id) { cadastro_->Salvar(id); }
    CadastroRendIsentosNaoTributaveis& GetCadastro() const { return *cadastro_; }

private:
    std::unique_ptr<CadastroRendIsentosNaoTributaveis> cadastro_;
};
