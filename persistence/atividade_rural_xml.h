#pragma once
// Rural activity in the declaration document: the sections "ATIVIDADERURAL_BRASIL" (after
// "RendImpostoPago") and "ATIVIDADERURAL_EXTERIOR" (after it), each with the six lists of its
// side; the factories of their records and lists; and the seven repositories over them.
//
// Both sides of every repository stay alive together for as long as the declaration is
// loaded: asking for one side never frees or rebuilds what a caller holds of the other, and
// each side keeps its own changed flag.

#include "model/bens_ar.h"
#include "model/dividas_ar.h"
#include "model/identificacao_ar.h"
#include "model/rebanho_ar.h"
#include "model/receitas_despesas_ar.h"
#include "model/resultado_ar.h"
#include "persistence/guardados_como_lidos.h"
#include "persistence/xml_base.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <vector>

// ---------------------------------------------------------------------------------------
// Factories

class FabricaAtividadeRural
{
  public:
    FabricaAtividadeRural() = delete;
    // The side's section to write into: created with its new content at its place when missing; one
    // stored without part of what it holds whole (its six lists, the five herds, Brazil's twelve
    // months) gets that part, empty, at its place.
    static NoXML ObterSecao(DocumentoXML& documento, bool exterior);
    // The list element of a side's section to write into (ObterSecao).
    static NoXML ObterLista(DocumentoXML& documento, bool exterior, const char* lista);
    // The list element to read, with nothing added to the document: that of a new section (built
    // in `rascunho`) when the side's section is missing; null, read as empty, when a stored
    // section lacks it; for the herds and Brazil's months, the stored list with the rows it lacks
    // (the list, missing, with all of them) as a new section holds them, built in `rascunho`.
    static NoXML ListaLida(DocumentoXML& documento, bool exterior, const char* lista, DocumentoXML& rascunho);
    // The side's section, where the root holds it, made whole as ObterSecao makes it; whether
    // anything was added. A section the root lacks stays out: it reads as a new one.
    static bool CompletarGrupo(NoXML raiz, bool exterior);
};

struct FabricaIdentificacaoAR {
    using Registro = IdentificacaoAR;
    static constexpr const char* Item = "IdAR";
    static void CriarElemento(const IdentificacaoAR& imovel, NoXML elemento);
    static std::unique_ptr<IdentificacaoAR> CriarObjeto(NoXML elemento);
    // Nothing but the side (Pais) filled in.
    static bool EstaEmBranco(const IdentificacaoAR& imovel, bool exterior);
};

struct FabricaRebanhoAR {
    using Registro = RebanhoAR;
    static constexpr const char* Item = "RebanhoAR";
    static void CriarElemento(const RebanhoAR& rebanho, NoXML elemento);
    static std::unique_ptr<RebanhoAR> CriarObjeto(NoXML elemento);
    static bool EstaEmBranco(const RebanhoAR&, bool) { return false; } // every species is written
};

struct FabricaBemAR {
    using Registro = BemAR;
    static constexpr const char* Item = "BemAR";
    static void CriarElemento(const BemAR& bem, NoXML elemento);
    static std::unique_ptr<BemAR> CriarObjeto(NoXML elemento);
    // Abroad, a country typed alone is kept: the ficha counts it as what the user gave.
    static bool EstaEmBranco(const BemAR& bem, bool exterior);
};

struct FabricaDividaAR {
    using Registro = DividaAR;
    static constexpr const char* Item = "DividaAR";
    static void CriarElemento(const DividaAR& divida, NoXML elemento);
    static std::unique_ptr<DividaAR> CriarObjeto(NoXML elemento);
    static bool EstaEmBranco(const DividaAR& divida, bool exterior);
};

struct FabricaReceitaDespesaAR {
    using Registro = ReceitaDespesaAR;
    static constexpr const char* Item = "RDAR";
    static void CriarElemento(const ReceitaDespesaAR& mes, NoXML elemento);
    static std::unique_ptr<ReceitaDespesaAR> CriarObjeto(NoXML elemento);
    static bool EstaEmBranco(const ReceitaDespesaAR&, bool) { return false; } // every month is written
};

struct FabricaReceitaDespesaExteriorAR {
    using Registro = ReceitaDespesaExteriorAR;
    static constexpr const char* Item = "RDAR";
    static void CriarElemento(const ReceitaDespesaExteriorAR& linha, NoXML elemento);
    static std::unique_ptr<ReceitaDespesaExteriorAR> CriarObjeto(NoXML elemento);
    static bool EstaEmBranco(const ReceitaDespesaExteriorAR& linha, bool exterior);
};

class FabricaResultadoAR
{
  public:
    FabricaResultadoAR() = delete;
    static void CriarElemento(const ResultadoAR& resultado, NoXML elemento);
    // The registries are not stored: the repository links them after reading.
    static std::unique_ptr<ResultadoAR> CriarObjeto(NoXML elemento);
};

// A list of one side: one item element per record that is written, in list order. The list
// given is never changed. What a blank record is may depend on the side (`exterior`).
template <class Fabrica> class FabricaColecaoAR
{
  public:
    using Registro = typename Fabrica::Registro;
    using Lista = std::vector<std::unique_ptr<Registro>>;
    FabricaColecaoAR() = delete;

    static void CriarElemento(const Lista& lista, NoXML elemento, bool exterior)
    {
        for (const auto& registro : lista)
            if (!Fabrica::EstaEmBranco(*registro, exterior))
                Fabrica::CriarElemento(*registro, elemento.append_child(Fabrica::Item));
    }
    // The same, but a blank record the file holds (`brancos`: another program's, still as it was
    // read) goes in as the file holds it.
    static void CriarElemento(const Lista& lista, NoXML elemento, bool exterior,
                              const GuardadosComoLidos<Registro>& brancos)
    {
        for (const auto& registro : lista) {
            if (!Fabrica::EstaEmBranco(*registro, exterior))
                Fabrica::CriarElemento(*registro, elemento.append_child(Fabrica::Item));
            else if (NoXML guardado = brancos.Guardado(*registro))
                ElementoXML::CopiarPara(elemento, guardado);
        }
    }
    // Every record that is written, each as its writer writes it, a blank one the file holds too:
    // what the side holds, as compared with what the file reads as.
    static void CriarElementoComparado(const Lista& lista, NoXML elemento, bool exterior,
                                       const GuardadosComoLidos<Registro>& brancos)
    {
        for (const auto& registro : lista)
            if (!Fabrica::EstaEmBranco(*registro, exterior) || brancos.Guardado(*registro))
                Fabrica::CriarElemento(*registro, elemento.append_child(Fabrica::Item));
    }
    // Every record, a blank one too: what a side's element reads as.
    static void CriarElementoComBrancos(const Lista& lista, NoXML elemento)
    {
        for (const auto& registro : lista)
            Fabrica::CriarElemento(*registro, elemento.append_child(Fabrica::Item));
    }
    // One record per child named as the list's items, in document order; others are ignored. Each
    // record of the side `exterior` leaves out, with its element, into `brancos` when given.
    static Lista CriarLista(NoXML elemento, bool exterior = false,
                            typename GuardadosComoLidos<Registro>::BrancosLidos* brancos = nullptr)
    {
        return LerListaNotandoBrancos<Registro>(
            elemento, Fabrica::Item, [](NoXML filho) { return Fabrica::CriarObjeto(filho); },
            [exterior](const Registro& registro) { return Fabrica::EstaEmBranco(registro, exterior); },
            brancos);
    }
    // A side (LadoAR) filled with what the list element holds; the blank records it holds, as
    // another program leaves them, are kept as they stand.
    template <class Lado> static void Preencher(Lado& lado, NoXML elemento, bool exterior)
    {
        typename GuardadosComoLidos<Registro>::BrancosLidos brancos;
        lado.Preencher(CriarLista(elemento, exterior, &brancos));
        lado.brancos.LembrarBrancos(brancos, &Fabrica::CriarElemento);
    }
};

using FabricaColecaoIdentificacaoAR = FabricaColecaoAR<FabricaIdentificacaoAR>;
using FabricaColecaoRebanhoAR = FabricaColecaoAR<FabricaRebanhoAR>;
using FabricaColecaoBensAR = FabricaColecaoAR<FabricaBemAR>;
using FabricaColecaoDividasAR = FabricaColecaoAR<FabricaDividaAR>;
using FabricaColecaoReceitasDespesasAR = FabricaColecaoAR<FabricaReceitaDespesaAR>;
using FabricaColecaoReceitasDespesasExteriorAR = FabricaColecaoAR<FabricaReceitaDespesaExteriorAR>;

// ---------------------------------------------------------------------------------------
// What the repositories share

// The failure messages of one rural list, by side.
struct MensagensAR {
    QString plural;   // "Bens Rurais"
    QString singular; // "Bem Rural"
    QString entidade; // "Bens Rurais" in the before-load messages

    static QString Lado(bool exterior); // " Brasil" or " Exterior"
    QString Carregar(bool exterior) const;
    QString Recuperar(bool exterior) const;
    QString Ordenar(bool exterior) const;
    QString Incluir(bool exterior) const;
    QString ExcluirAntes(bool exterior) const;
    QString AtualizarAntes(bool exterior) const;
    QString SalvarAntes(bool exterior) const;
    QString Salvar(bool exterior) const;
};

// The records of one side: the list in insertion order owns them; the view shows them in the
// current order and is walked by the side's collection, the same object for the repository's
// life. `brancos`: the blank records the file holds, as it holds them.
template <class T, class Colecao> struct LadoAR {
    std::vector<std::unique_ptr<T>> objetos;
    std::shared_ptr<ListaVisao<T>> visao = std::make_shared<ListaVisao<T>>();
    std::shared_ptr<Colecao> colecao = std::make_shared<Colecao>(visao);
    GuardadosComoLidos<T> brancos;
    bool alterado = false;

    void Limpar()
    {
        visao->clear();
        brancos.Limpar();
        objetos.clear();
    }
    void Preencher(std::vector<std::unique_ptr<T>> lidos)
    {
        Limpar();
        alterado = false; // what was changed in the records dropped went with them
        objetos = std::move(lidos);
        RestaurarVisao();
    }
    void RestaurarVisao()
    {
        visao->clear();
        for (const auto& registro : objetos)
            visao->push_back(registro.get());
    }
    T* Acrescentar(std::unique_ptr<T> registro)
    {
        T* proprio = registro.get();
        objetos.push_back(std::move(registro));
        visao->push_back(proprio);
        return proprio;
    }
    // False when the record is not one of this side's.
    bool Remover(T* registro)
    {
        const auto posicao = std::find_if(objetos.begin(), objetos.end(), [registro](const auto& proprio) {
            return proprio.get() == registro;
        });
        if (posicao == objetos.end())
            return false;
        std::erase(*visao, registro);
        brancos.Esquecer(registro);
        objetos.erase(posicao);
        return true;
    }
};

// The central repository's view of the rural caches.
class CacheAR
{
  public:
    explicit CacheAR(std::shared_ptr<IRepositorioVeskXML> central) : central_(std::move(central)) {}

    IRepositorioVeskXML& Central() const { return *central_; }
    // id is open and the owner recorded under the code carries its identifier.
    bool Contem(const IdDeclaracao& id, int codigo) const;
    // The owner under the code is the open declaration.
    bool ContemAberta(int codigo) const;
    bool TemDono(int codigo) const { return central_->ObterIdDeclaracaoCache(codigo) != nullptr; }
    void Reivindicar(int codigo) const
    {
        central_->DefinirIdDeclaracaoCache(central_->ObterIdDeclaracaoAberta(), codigo);
    }
    void Liberar(int codigo) const { central_->DefinirIdDeclaracaoCache(nullptr, codigo); }
    // Replaces the side's (LadoAR's) list element by one rebuilt from its records and writes the
    // file. Blank records are left out, but for a blank one the file holds (another program's),
    // which goes in as the file holds it while it reads as it was read. A list the document holds
    // (or lacks) that reads as exactly the records written stays as the file holds it: a blank
    // record the file holds and the user deleted is a change, one a ficha included and dropped
    // unstored is none.
    template <class FabricaColecao, class Lado>
    void GravarLista(bool exterior, const char* nomeLista, const Lado& lado) const
    {
        DocumentoXML comparado;
        NoXML gravados = comparado.append_child(nomeLista);
        FabricaColecao::CriarElementoComparado(lado.objetos, gravados, exterior, lado.brancos);
        const bool mesmo = GuardaOMesmo(exterior, gravados, [](NoXML lido, NoXML destino) {
            FabricaColecao::CriarElementoComBrancos(FabricaColecao::CriarLista(lido), destino);
        });
        if (mesmo) {
            central_->SalvarArquivoDeclaracao();
            return;
        }
        DocumentoXML rascunho;
        NoXML novo = rascunho.append_child(nomeLista);
        FabricaColecao::CriarElemento(lado.objetos, novo, exterior, lado.brancos);
        SubstituirNaSecao(exterior, novo);
        central_->SalvarArquivoDeclaracao();
    }
    // Whether what the side's element named as `novo` reads as (ListaLida), written again by
    // `reescrever(lido, destino)`, is `novo`.
    template <class Reescrever> bool GuardaOMesmo(bool exterior, NoXML novo, Reescrever&& reescrever) const
    {
        DocumentoXML nova;
        NoXML lido = FabricaAtividadeRural::ListaLida(central_->ObterDocumentoDeclaracao(), exterior,
                                                      novo.name(), nova);
        return ElementoXML::GuardaOMesmo(lido, novo,
                                         [&](NoXML, NoXML destino) { reescrever(lido, destino); });
    }
    void SubstituirNaSecao(bool exterior, NoXML novo) const;

  private:
    std::shared_ptr<IRepositorioVeskXML> central_;
};

// ---------------------------------------------------------------------------------------
// Properties, assets and debts: both sides loaded together under one cache code.
//
// Secao is a traits class: using Fabrica; using Colecao; static constexpr const char* Lista;
// static constexpr int CodigoCache, CodigoCarregado; static constexpr bool Ordenavel;
// static MensagensAR Mensagens(); static QString Codigo(const Registro&) when Ordenavel.
template <class Interface, class Secao>
class RepositorioListaARXML : public Interface, public IRepositorioAlteravel
{
  public:
    using Item = typename Interface::Item;
    using IteradorItens = typename Interface::IteradorItens;
    using Fabrica = typename Secao::Fabrica;
    using FabricaColecao = FabricaColecaoAR<Fabrica>;
    using Lado = LadoAR<Item, typename Secao::Colecao>;

    explicit RepositorioListaARXML(std::shared_ptr<IRepositorioVeskXML> central) : cache_(std::move(central))
    {
    }

    // Each side with unsaved changes of the open declaration is written first; a failure
    // cannot leave a destructor, so that file keeps its last saved state.
    ~RepositorioListaARXML() override
    {
        try {
            SalvarAlteracoes();
        } catch (...) {
        }
    }
    RepositorioListaARXML(const RepositorioListaARXML&) = delete;
    RepositorioListaARXML& operator=(const RepositorioListaARXML&) = delete;

    std::shared_ptr<IteradorItens> Recuperar(const IdDeclaracao& id, bool exterior, TOrdenacao ordem) override
    {
        if (!CacheDe(id)) {
            LimparAmbos();
            GarantirCache(id, exterior);
            if constexpr (Secao::Ordenavel)
                AplicarOrdenacao(ordem);
        }
        return DoLado(exterior).colecao;
    }

    Item* Incluir(const IdDeclaracao& id, std::unique_ptr<Item> registro, bool exterior) override
    {
        Item* incluido = ComMensagemRepositorio(Mensagens().Incluir(exterior), [&] {
            if (!registro)
                throw std::invalid_argument("registro nulo");
            if (!CacheDe(id)) {
                LimparAmbos();
                GarantirCache(id, exterior);
            }
            // A blank record is never stored (a ficha's new one, before anything is typed): it adds
            // nothing to the document, not even the section or the list it would go into.
            if (!Fabrica::EstaEmBranco(*registro, exterior))
                Fabrica::CriarElemento(
                    *registro, FabricaAtividadeRural::ObterLista(cache_.Central().ObterDocumentoDeclaracao(),
                                                                 exterior, Secao::Lista)
                                   .append_child(Fabrica::Item));
            Item* proprio = DoLado(exterior).Acrescentar(std::move(registro));
            if constexpr (Secao::Ordenavel)
                AplicarOrdenacao(OrdemAtual);
            return proprio;
        });
        DoLado(exterior).alterado = true;
        return incluido;
    }

    void Excluir(const IdDeclaracao& id, Item* registro, bool exterior) override
    {
        if (!CacheDe(id))
            throw ERepositorioXMLError(Mensagens().ExcluirAntes(exterior));
        if (DoLado(exterior).Remover(registro))
            DoLado(exterior).alterado = true;
    }

    void Atualizar(const IdDeclaracao& id, Item*, bool exterior) override
    {
        if (!CacheDe(id))
            throw ERepositorioXMLError(Mensagens().AtualizarAntes(exterior));
        DoLado(exterior).alterado = true;
    }

    // The side is written in insertion order, whatever order its view shows.
    void Salvar(const IdDeclaracao& id, bool exterior) override
    {
        if (!CacheDe(id))
            throw ERepositorioXMLError(Mensagens().SalvarAntes(exterior));
        ComMensagemRepositorio(Mensagens().Salvar(exterior), [&] {
            cache_.template GravarLista<FabricaColecao>(exterior, Secao::Lista, DoLado(exterior));
        });
        DoLado(exterior).alterado = false;
    }

    TCodigoCache ObterCacheCarregado() override
    {
        return static_cast<TCodigoCache>(cache_.TemDono(Secao::CodigoCache) ? Secao::CodigoCarregado
                                                                            : Secao::CodigoCache);
    }

    bool Guarda(const IdDeclaracao& id, const Item& registro, bool exterior) override
    {
        if (!CacheDe(id))
            return false;
        return !Fabrica::EstaEmBranco(registro, exterior) || DoLado(exterior).brancos.Guardado(registro);
    }

    // Overrides where the family's interface declares them.
    void MudarOrdenacao(const IdDeclaracao& id, bool exterior, TOrdenacao ordem)
    {
        try {
            ComMensagemRepositorio(Mensagens().Ordenar(exterior), [&] {
                if (cache_.Central().EhDeclaracaoAberta(id)) {
                    if (!cache_.ContemAberta(Secao::CodigoCache))
                        CarregarCache(exterior);
                } else {
                    cache_.Central().AbrirDeclaracao(id);
                }
                AplicarOrdenacao(ordem);
            });
        } catch (...) {
            Esquecer();
            throw;
        }
    }
    bool CarregarDeclaracao(const IdDeclaracao& id)
    {
        try {
            cache_.Central().AbrirDeclaracao(id);
            return true;
        } catch (...) {
            return false;
        }
    }

    bool TemAlteracoes() const override { return LadoAlterado(false) || LadoAlterado(true); }
    void SalvarAlteracoes() override
    {
        PrimeiraFalha falha;
        for (const bool exterior : {false, true})
            if (LadoAlterado(exterior))
                falha.Tentar([&] { Salvar(*cache_.Central().ObterIdDeclaracaoAberta(), exterior); });
        falha.Relancar();
    }
    void DescartarAlteracoes() override
    {
        brasil_.alterado = false;
        exterior_.alterado = false;
    }

    bool GetAlterado(bool exterior) const { return DoLado(exterior).alterado; }
    TOrdenacao GetOrdenacao() const { return ordenacao_; }

  private:
    static const MensagensAR& Mensagens()
    {
        static const MensagensAR mensagens = Secao::Mensagens();
        return mensagens;
    }
    Lado& DoLado(bool exterior) { return exterior ? exterior_ : brasil_; }
    const Lado& DoLado(bool exterior) const { return exterior ? exterior_ : brasil_; }
    bool CacheDe(const IdDeclaracao& id) const { return cache_.Contem(id, Secao::CodigoCache); }
    bool LadoAlterado(bool exterior) const
    {
        const auto aberta = cache_.Central().ObterIdDeclaracaoAberta();
        return DoLado(exterior).alterado && aberta && CacheDe(*aberta);
    }

    void LimparAmbos()
    {
        brasil_.Limpar();
        exterior_.Limpar();
    }
    void Esquecer()
    {
        LimparAmbos();
        cache_.Liberar(Secao::CodigoCache);
    }

    void GarantirCache(const IdDeclaracao& id, bool exterior)
    {
        try {
            ComMensagemRepositorio(Mensagens().Recuperar(exterior), [&] {
                if (!cache_.Central().EhDeclaracaoAberta(id))
                    cache_.Central().AbrirDeclaracao(id);
                if (!cache_.ContemAberta(Secao::CodigoCache))
                    CarregarCache(exterior);
            });
        } catch (...) {
            Esquecer();
            throw;
        }
    }

    // Both sides at once; the sort mode stays as it was.
    void CarregarCache(bool exterior)
    {
        ComMensagemRepositorio(Mensagens().Carregar(exterior), [&] {
            cache_.Reivindicar(Secao::CodigoCache);
            for (const bool lado : {false, true}) {
                DocumentoXML& documento = cache_.Central().ObterDocumentoDeclaracao();
                DocumentoXML nova;
                FabricaColecao::Preencher(
                    DoLado(lado), FabricaAtividadeRural::ListaLida(documento, lado, Secao::Lista, nova),
                    lado);
            }
        });
    }

    void AplicarOrdenacao(TOrdenacao ordem)
    {
        if (ordem == OrdemAtual)
            ordem = ordenacao_;
        if (ordenacao_ == OrdemInsercao && ordem == OrdemInsercao)
            return;
        ordenacao_ = ordem;
        for (Lado* lado : {&brasil_, &exterior_}) {
            if (ordem == OrdemInsercao)
                lado->RestaurarVisao();
            else if (ordem == OrdemCodigo)
                std::stable_sort(lado->visao->begin(), lado->visao->end(),
                                 [](const Item* a, const Item* b) { return CompararCodigo(*a, *b) < 0; });
        }
    }

    static int CompararCodigo(const Item& a, const Item& b)
    {
        const int codigoA = AtributoXML::ConverterInteiro(Secao::Codigo(a)).value_or(0);
        const int codigoB = AtributoXML::ConverterInteiro(Secao::Codigo(b)).value_or(0);
        return codigoA == codigoB ? 0 : (codigoA > codigoB ? 1 : -1);
    }

    CacheAR cache_;
    Lado brasil_;
    Lado exterior_;
    TOrdenacao ordenacao_ = OrdemInsercao;
};

struct SecaoIdentificacaoAR {
    using Fabrica = FabricaIdentificacaoAR;
    using Colecao = ColecaoIdentificacaoAR;
    static constexpr const char* Lista = "IdsAR";
    static constexpr int CodigoCache = 8;
    static constexpr int CodigoCarregado = 45;
    static constexpr bool Ordenavel = true;
    static MensagensAR Mensagens();
    static QString Codigo(const IdentificacaoAR& imovel) { return imovel.GetCodigo(); }
};

struct SecaoBensAR {
    using Fabrica = FabricaBemAR;
    using Colecao = ColecaoBensAR;
    static constexpr const char* Lista = "BensAR";
    static constexpr int CodigoCache = 1;
    static constexpr int CodigoCarregado = 46;
    static constexpr bool Ordenavel = true;
    static MensagensAR Mensagens();
    static QString Codigo(const BemAR& bem) { return bem.GetCodigo(); }
};

struct SecaoDividasAR {
    using Fabrica = FabricaDividaAR;
    using Colecao = ColecaoDividasAR;
    static constexpr const char* Lista = "DividasAR";
    static constexpr int CodigoCache = 6;
    static constexpr int CodigoCarregado = 49;
    static constexpr bool Ordenavel = false; // debts keep their insertion order
    static MensagensAR Mensagens();
};

class RepositorioIdentificacaoARXML
    : public RepositorioListaARXML<IRepositorioIdentificacaoAR, SecaoIdentificacaoAR>
{
  public:
    using RepositorioListaARXML::RepositorioListaARXML;
};

class RepositorioBensARXML : public RepositorioListaARXML<IRepositorioBensAR, SecaoBensAR>
{
  public:
    using RepositorioListaARXML::RepositorioListaARXML;
};

class RepositorioDividaARXML : public RepositorioListaARXML<IRepositorioDividasAR, SecaoDividasAR>
{
  public:
    using RepositorioListaARXML::RepositorioListaARXML;
};

// ---------------------------------------------------------------------------------------
// Herd: one cache code per side (12 Brazil, 47 abroad); each side keeps its own rows and
// collection, so retrieving one side leaves the other's rows where callers hold them.

class RepositorioRebanhoARXML : public IRepositorioRebanhoAR
{
  public:
    explicit RepositorioRebanhoARXML(std::shared_ptr<IRepositorioVeskXML> central)
        : cache_(std::move(central))
    {
    }

    // The side retrieved last, while its cache is loaded: 47 abroad, else 12.
    TCodigoCache ObterCacheCarregado() override;
    std::shared_ptr<IIteratorRebanhoAR> Recuperar(const IdDeclaracao& id, bool exterior) override;
    void Salvar(const IdDeclaracao& id, bool exterior) override;

  private:
    using Lado = LadoAR<RebanhoAR, ColecaoRebanhoAR>;
    static int Codigo(bool exterior) { return exterior ? CacheRebanhoARExterior : CacheRebanhoARBrasil; }
    Lado& DoLado(bool exterior) { return exterior ? exterior_ : brasil_; }
    void GarantirCache(const IdDeclaracao& id, bool exterior);
    void CarregarCache(bool exterior);

    CacheAR cache_;
    Lado brasil_;
    Lado exterior_;
    bool ultimoExterior_ = false;
};

// ---------------------------------------------------------------------------------------
// Result: one cache code per side (29 Brazil, 48 abroad) and one record per side, the same
// object for the repository's life: reloading a side reads new values into it.

class RepositorioResultadoARXML : public IRepositorioResultadoAR
{
  public:
    explicit RepositorioResultadoARXML(std::shared_ptr<IRepositorioVeskXML> central);

    // The side retrieved last, while its cache is loaded: 48 abroad, else 29.
    TCodigoCache ObterCacheCarregado() override;
    ResultadoAR* Recuperar(const IdDeclaracao& id, bool exterior) override;
    void Salvar(const IdDeclaracao& id, bool exterior) override;
    void SetCadastroReceitasDespesasAR(CadastroReceitasDespesasAR* cadastro) override;
    void SetCadastroReceitasDespesasExteriorAR(CadastroReceitasDespesasExteriorAR* cadastro) override;

  private:
    static int Codigo(bool exterior) { return exterior ? CacheResultadoARExterior : CacheResultadoARBrasil; }
    ResultadoAR& DoLado(bool exterior) { return exterior ? *exterior_ : *brasil_; }
    void CarregarCache(const IdDeclaracao& id, bool exterior);
    void Vincular(ResultadoAR& resultado) const;

    CacheAR cache_;
    std::unique_ptr<ResultadoAR> brasil_;
    std::unique_ptr<ResultadoAR> exterior_;
    CadastroReceitasDespesasAR* receitasBrasil_ = nullptr;
    CadastroReceitasDespesasExteriorAR* receitasExterior_ = nullptr;
    bool ultimoExterior_ = false;
};

// ---------------------------------------------------------------------------------------
// Receipts and expenses: one fixed side each (code 13 Brazil, 50 abroad).

template <class Fabrica, class Colecao> class ReceitasDespesasARXMLBase
{
  public:
    using Registro = typename Fabrica::Registro;

    ReceitasDespesasARXMLBase(std::shared_ptr<IRepositorioVeskXML> central, bool exterior, int codigo)
        : cache_(std::move(central)), exterior_(exterior), codigo_(codigo)
    {
    }

  protected:
    static MensagensAR Mensagens()
    {
        return {QStringLiteral("Receitas e Despesas Rurais"), QStringLiteral("Receitas e Despesas Rurais"),
                QStringLiteral("Receitas e Despesas Rurais")};
    }
    bool CacheDe(const IdDeclaracao& id) const { return cache_.Contem(id, codigo_); }

    std::shared_ptr<Colecao> RecuperarLado(const IdDeclaracao& id)
    {
        GarantirCacheDe(id);
        return lado_.colecao;
    }
    void GarantirCacheDe(const IdDeclaracao& id)
    {
        if (!cache_.Central().EhDeclaracaoAberta(id))
            lado_.Limpar();
        if (!CacheDe(id))
            GarantirCache(id);
    }
    void SalvarLado(const IdDeclaracao& id, const QString& mensagemAntes)
    {
        if (!CacheDe(id))
            throw ERepositorioXMLError(mensagemAntes);
        ComMensagemRepositorio(Mensagens().Salvar(exterior_), [&] {
            cache_.template GravarLista<FabricaColecaoAR<Fabrica>>(exterior_, "RDsAR", lado_);
        });
    }

    CacheAR cache_;
    LadoAR<Registro, Colecao> lado_;
    const bool exterior_;

  private:
    void GarantirCache(const IdDeclaracao& id)
    {
        try {
            ComMensagemRepositorio(Mensagens().Recuperar(exterior_), [&] {
                if (!cache_.Central().EhDeclaracaoAberta(id))
                    cache_.Central().AbrirDeclaracao(id);
                if (!cache_.ContemAberta(codigo_))
                    CarregarCache();
            });
        } catch (...) {
            lado_.Limpar();
            cache_.Liberar(codigo_);
            throw;
        }
    }
    void CarregarCache()
    {
        ComMensagemRepositorio(Mensagens().Carregar(exterior_), [&] {
            cache_.Reivindicar(codigo_);
            DocumentoXML nova;
            FabricaColecaoAR<Fabrica>::Preencher(
                lado_,
                FabricaAtividadeRural::ListaLida(cache_.Central().ObterDocumentoDeclaracao(), exterior_,
                                                 "RDsAR", nova),
                exterior_);
        });
    }

    const int codigo_;
};

class RepositorioReceitasDespesasARXML
    : public IRepositorioReceitasDespesasAR,
      private ReceitasDespesasARXMLBase<FabricaReceitaDespesaAR, ColecaoReceitasDespesasAR>
{
  public:
    explicit RepositorioReceitasDespesasARXML(std::shared_ptr<IRepositorioVeskXML> central)
        : ReceitasDespesasARXMLBase(std::move(central), false, 13)
    {
    }

    std::shared_ptr<IIteratorReceitasDespesasAR> Recuperar(const IdDeclaracao& id) override
    {
        return RecuperarLado(id);
    }
    // All twelve months are written.
    void Salvar(const IdDeclaracao& id) override { SalvarLado(id, Mensagens().SalvarAntes(false)); }
};

// The rows abroad are included, deleted and changed one by one, so this side keeps a changed
// flag; its rows are written by its Salvar or when the facade writes what is changed.
class RepositorioReceitasDespesasExteriorARXML
    : public IRepositorioReceitasDespesasExteriorAR,
      public IRepositorioAlteravel,
      private ReceitasDespesasARXMLBase<FabricaReceitaDespesaExteriorAR, ColecaoReceitasDespesasExteriorAR>
{
  public:
    explicit RepositorioReceitasDespesasExteriorARXML(std::shared_ptr<IRepositorioVeskXML> central)
        : ReceitasDespesasARXMLBase(std::move(central), true, 50)
    {
    }

    std::shared_ptr<IIteratorReceitasDespesasExteriorAR> Recuperar(const IdDeclaracao& id) override
    {
        return RecuperarLado(id);
    }
    // Blank rows are left out.
    void Salvar(const IdDeclaracao& id) override;
    ReceitaDespesaExteriorAR* Incluir(const IdDeclaracao& id,
                                      std::unique_ptr<ReceitaDespesaExteriorAR> linha) override;
    void Excluir(const IdDeclaracao& id, ReceitaDespesaExteriorAR* linha) override;
    void Atualizar(const IdDeclaracao& id, ReceitaDespesaExteriorAR* linha) override;
    bool Guarda(const IdDeclaracao& id, const ReceitaDespesaExteriorAR& linha) override;

    bool TemAlteracoes() const override;
    void SalvarAlteracoes() override;
    void DescartarAlteracoes() override { lado_.alterado = false; }
};
