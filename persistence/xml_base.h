#pragma once
// What every section of a declaration's XML documents shares: the central repository's
// interface the sections work through, the attribute encodings, the element placement rules and
// the traits a list family's factory may carry. The list-section repository written once for every
// list family is in persistence/repositorio_lista_xml.h.

#include "model/cadastro.h"
#include "model/classe_str.h"
#include "model/excecoes.h"
#include "model/id_declaracao.h"
#include "persistence/repositorio_alteravel.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <pugixml.hpp>

class QIODevice;

#include <algorithm>
#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

using NoXML = pugi::xml_node;
using DocumentoXML = pugi::xml_document;

// The one default namespace of every document the program writes.
inline constexpr const char* NamespaceVesk = "urn:vesk2006:declaracao";

// Cache codes 0-50: which declaration a section's cache holds is recorded under its code.
inline constexpr int PrimeiroCodigoCache = 0;
inline constexpr int UltimoCodigoCache = 50;

// The central repository as the sections see it. The documents belong to it; the sections
// change them in memory and ask it to write them.
class IRepositorioVeskXML
{
  public:
    virtual ~IRepositorioVeskXML() = default;

    virtual bool EhDeclaracaoAberta(const IdDeclaracao& id) const = 0;
    // Loads the three documents of id unless it is the open one (the open one is written
    // first). The repository keeps its own identity object from then on.
    virtual void AbrirDeclaracao(const IdDeclaracao& id) = 0;
    virtual void ExportarDeclaracao(const IdDeclaracao& id, const QString& arquivo) = 0;
    virtual void ImportarDeclaracao(const IdDeclaracao& id) = 0;
    // The identity held by an export file; the caller owns it.
    virtual std::unique_ptr<IdDeclaracao> ObterIdDeclaracaoExportada(const QString& arquivo) = 0;
    virtual DocumentoXML& ObterDocumentoDeclaracao() = 0;
    virtual DocumentoXML& ObterDocumentoGanhosCapital() = 0;
    virtual DocumentoXML& ObterDocumentoVariacaoCambial() = 0;
    virtual QString ObterNamespace() const = 0;
    // Null when no declaration is open.
    virtual std::shared_ptr<IdDeclaracao> ObterIdDeclaracaoAberta() const = 0;
    // Null when none is recorded or the code is outside 0-50.
    virtual std::shared_ptr<IdDeclaracao> ObterIdDeclaracaoCache(int codigo) const = 0;
    // Codes outside 0-50 are ignored.
    virtual void DefinirIdDeclaracaoCache(std::shared_ptr<IdDeclaracao> id, int codigo) = 0;
    virtual void SalvarArquivoDeclaracao() = 0;
    virtual void SalvarArquivoGanhosCapital() = 0;
    virtual void SalvarArquivoVariacaoCambial() = 0;
};

// A change made straight in a document of the open declaration and not written yet. It
// belongs to the declaration open when it was made and stops counting once that one is closed.
class AlteracaoDocumento
{
  public:
    void Marcar(const IRepositorioVeskXML& central)
    {
        const auto aberta = central.ObterIdDeclaracaoAberta();
        declaracao_ = aberta ? std::optional<QString>(aberta->GetIDDeclaracao()) : std::nullopt;
    }
    void Limpar() { declaracao_.reset(); }
    bool Pendente(const IRepositorioVeskXML& central) const
    {
        if (!declaracao_)
            return false;
        const auto aberta = central.ObterIdDeclaracaoAberta();
        return aberta && aberta->GetIDDeclaracao() == *declaracao_;
    }

  private:
    std::optional<QString> declaracao_;
};

// While alive, the attribute reads of one element start where the previous read on it ended:
// a factory reads a record's attributes in the order it wrote them, so each is found at once
// instead of by a scan from the first attribute (quadratic in a record's attributes: 52 on a
// capital-gain property). Scopes nest. Only for reading: no attribute of the element may be
// removed while the scope lives.
class LeituraElementoXML
{
  public:
    explicit LeituraElementoXML(NoXML elemento);
    ~LeituraElementoXML();
    LeituraElementoXML(const LeituraElementoXML&) = delete;
    LeituraElementoXML& operator=(const LeituraElementoXML&) = delete;

  private:
    NoXML elementoAnterior_;
    pugi::xml_attribute dicaAnterior_;
};

// While alive, the writers of AtributoXML and ElementoXML::NovoFilho change nothing: each
// compares what it would write under `elemento` with what the element holds in that place
// (attributes by name and value in order, child elements by name, recursively). Igual() then
// tells whether writing the element afresh would give the same tree. Writers that run under a
// comparison must not touch the element through pugixml directly.
class ComparacaoElementoXML
{
  public:
    // Without `comFilhos`, only the element's attributes are compared (its children are not
    // looked at, and writing one is a difference).
    explicit ComparacaoElementoXML(NoXML elemento, bool comFilhos = true);
    ~ComparacaoElementoXML();
    ComparacaoElementoXML(const ComparacaoElementoXML&) = delete;
    ComparacaoElementoXML& operator=(const ComparacaoElementoXML&) = delete;

    // Whether everything written was found as it stands and nothing was left over; ends the
    // comparison.
    bool Igual();

    // The comparison the writers answer to; null when none runs.
    static ComparacaoElementoXML* Ativa();
    // Whether a difference was already found (the writers then stop comparing).
    bool Diferente() const { return diferente_; }
    void Atributo(NoXML no, const char* nome, const char* valor, std::size_t tamanho);
    NoXML Filho(NoXML pai, const char* nome);

  private:
    struct Quadro {
        NoXML elemento;
        pugi::xml_attribute atributo; // the next one expected
        NoXML filho;                  // the next one expected
    };
    static constexpr int kProfundidade = 8;

    // The element's frame on top, the frames above it closed; false when it has none.
    bool Alcancar(NoXML no);
    void Fechar();

    std::array<Quadro, kProfundidade> quadros_{};
    int altura_ = 0;
    bool diferente_ = false;
    bool ativa_ = true;
    ComparacaoElementoXML* anterior_;
};

// Attribute values as every factory writes and reads them. Reading never fails: a value
// that does not convert comes back empty (std::nullopt) and the field keeps its initial value.
class AtributoXML
{
  public:
    AtributoXML() = delete;

    // The attribute of that name (empty when absent), found from the element being read's hint.
    static pugi::xml_attribute Atributo(NoXML no, const char* nome);

    static QString Texto(NoXML no, const char* nome); // absent: empty
    static std::optional<int> Inteiro(NoXML no, const char* nome);
    static std::optional<double> Dinheiro(NoXML no, const char* nome);
    static bool Booleano(NoXML no, const char* nome); // true only for "true"
    static TSimNao SimNao(NoXML no, const char* nome);
    // Absent or empty: nullopt; present but not a date: DataNula.
    static std::optional<QDate> Data(NoXML no, const char* nome);

    static void EscreverTexto(NoXML no, const char* nome, const QString& valor);
    static void EscreverInteiro(NoXML no, const char* nome, int valor);
    static void EscreverDinheiro(NoXML no, const char* nome, double valor);
    static void EscreverBooleano(NoXML no, const char* nome, bool valor);
    static void EscreverSimNao(NoXML no, const char* nome, TSimNao valor);
    static void EscreverData(NoXML no, const char* nome, const QDate& valor);

    // General float text with a decimal comma: 0 -> "0", 1234.5 -> "1234,5"; at most 15
    // significant digits, the exponent form ("1,5E-6", "1E20") only below 0.00001 in magnitude
    // or with more than 15 integer digits.
    static QString FormatarDinheiro(double valor);
    // The same text as bytes into `destino` (at least kTamanhoNumero bytes, no terminator);
    // returns the length.
    static constexpr std::size_t kTamanhoNumero = 32;
    static std::size_t FormatarDinheiro(double valor, char* destino);
    // Accepts the comma (or a point) as decimal separator; nothing but a finite number.
    static std::optional<double> ConverterDinheiro(const QString& texto);
    // The same from the attribute's bytes (UTF-8), without building a text first.
    static std::optional<double> ConverterDinheiro(const char* texto);
    static std::optional<int> ConverterInteiro(const QString& texto);

    // Sets the field only when the attribute converts.
    template <class Objeto, class Valor>
    static void LerInteiro(NoXML no, const char* nome, Objeto& objeto, void (Objeto::*setter)(Valor))
    {
        if (const auto valor = Inteiro(no, nome))
            (objeto.*setter)(*valor);
    }
    template <class Objeto, class Valor>
    static void LerDinheiro(NoXML no, const char* nome, Objeto& objeto, void (Objeto::*setter)(Valor))
    {
        if (const auto valor = Dinheiro(no, nome))
            (objeto.*setter)(*valor);
    }
};

// Placing and finding elements under a document's root.
class ElementoXML
{
  public:
    ElementoXML() = delete;

    static QString Nome(NoXML no);
    // The document's root element; ERepositorioXMLError-free std::runtime_error when there is none.
    static NoXML Raiz(DocumentoXML& documento);
    // A new element right after the first child named `predecessor`, or the last child.
    static NoXML InserirApos(NoXML raiz, const char* nome, const char* predecessor);
    // The child named `nome`, created at its place when missing.
    static NoXML ObterOuCriar(NoXML raiz, const char* nome, const char* predecessor);
    // Puts a copy of `novo` where the child of its name stands, or at its place when missing;
    // returns the element now in the document.
    static NoXML Substituir(NoXML raiz, NoXML novo, const char* predecessor);
    // The same, but first in the root when the child is missing.
    static NoXML SubstituirOuPrimeiro(NoXML raiz, NoXML novo);
    // The same as Substituir with a copy of an element that `construir` fills, but built in
    // place: the new element goes in beside the old one, is filled, and only then does the old
    // one go (or, when filling fails, the new one, and the document is as it was). A large
    // section is not copied twice.
    template <class Construir>
    static NoXML SubstituirConstruindo(NoXML raiz, const char* nome, const char* predecessor,
                                       Construir&& construir)
    {
        NoXML antigo = raiz.child(nome);
        NoXML anterior = antigo ? antigo : raiz.child(predecessor);
        NoXML novo = anterior ? raiz.insert_child_after(nome, anterior) : raiz.append_child(nome);
        if (!novo)
            throw std::runtime_error("elemento não pôde ser substituído");
        try {
            std::forward<Construir>(construir)(novo);
        } catch (...) {
            raiz.remove_child(novo);
            throw;
        }
        if (antigo)
            raiz.remove_child(antigo);
        return novo;
    }
    // A list element: the child `nome` of the root (put after `predecessor` when missing) holding
    // the attributes `escreverSecao` writes and one element named `item` per record, which
    // `escreverRegistro(indice, elemento)` fills, for indices 0 to quantidade - 1.
    using EscritaSecao = std::function<void(NoXML)>;
    using EscritaRegistro = std::function<void(std::size_t, NoXML)>;
    // Brings that list element to exactly the tree SubstituirConstruindo would build from them,
    // hence to the same stored bytes, without building what is already there: a record whose
    // element already holds what it would write (checked by writing it under a
    // ComparacaoElementoXML) keeps that element; only the others are built, each in its place,
    // and whatever is left over goes. Everything is built before anything is removed, so when
    // writing fails the document is as it was. `escreverSecao` writes attributes only. With
    // `mesmoQueOAntigo`: whether the element was there and nothing had to change. With `reler`,
    // which writes into its second element what reading the record stored in the first gives, a
    // record element that reads as the record (a shorter form of it: attributes left at their
    // defaults, an empty list the reader fills) keeps its form too.
    using ReleituraRegistro = std::function<void(NoXML guardado, NoXML destino)>;
    static NoXML AtualizarLista(NoXML raiz, const char* nome, const char* predecessor, const char* item,
                                std::size_t quantidade, const EscritaSecao& escreverSecao,
                                const EscritaRegistro& escreverRegistro, bool* mesmoQueOAntigo = nullptr,
                                const ReleituraRegistro& reler = {});
    // A new child element named `nome` at the end of `pai`; while a ComparacaoElementoXML runs,
    // the existing child in that place instead (null when there is none of that name). Writers
    // that may run under a comparison add children only through here.
    static NoXML NovoFilho(NoXML pai, const char* nome);
    // Whether two nodes have the same type, name and value, the same attributes (names and
    // values, in order) and the same children, compared alike; stops at the first difference.
    // Two such trees are stored as the same text, and finding it out costs far less than
    // printing them. Two null nodes are the same.
    static bool MesmaArvore(NoXML a, NoXML b);
    // Whether the section the document holds, `guardado` (null when missing), reads as what `novo`
    // was written from: `reescrever(guardado, destino)` writes into `destino` what reading
    // `guardado` gives. A shorter form of the same data (a new declaration's empty sections,
    // attributes left at their defaults, a section not there yet) then stays as the file holds it,
    // so that saving what was only looked at changes no byte.
    template <class Reescrever> static bool GuardaOMesmo(NoXML guardado, NoXML novo, Reescrever&& reescrever)
    {
        if (guardado && MesmaArvore(guardado, novo))
            return true;
        DocumentoXML relido;
        NoXML elemento = relido.append_child(novo.name());
        std::forward<Reescrever>(reescrever)(guardado, elemento);
        return MesmaArvore(elemento, novo);
    }
    // Deep copy of an element (attributes, child elements, text) as the last child of `pai`.
    static NoXML CopiarPara(NoXML pai, NoXML origem);
    // Writes into `destino` the attributes and the children of `origem`, as the writers write: while
    // a ComparacaoElementoXML runs, compares them instead. Text inside is copied only outside a
    // comparison, where it makes the element differ.
    static void EscreverCopia(NoXML origem, NoXML destino);
};

// The bytes of a document as the program stores it: the UTF-8 declaration, then the
// document without indentation; `reserva` is room made for them beforehand.
QByteArray SerializarDocumentoXML(const DocumentoXML& documento, qsizetype reserva = 0);
// Those bytes written straight into a device as they are produced; whether every one went.
bool EscreverDocumentoXML(const DocumentoXML& documento, QIODevice& destino);
// Whether the file at `caminho` is a regular file that holds exactly `bytes`: writing them there
// would change nothing stored. A file of another size is not read; one of the same size is read
// up to its first differing byte. False when the file is missing or cannot be read.
bool BytesComoNoArquivo(const QByteArray& bytes, const QString& caminho);
// The document's bytes, made once, when the file at `caminho` does not hold them already (then
// they are what its write writes); the empty array when it does.
QByteArray SerializarSeDiferenteDoArquivo(const DocumentoXML& documento, const QString& caminho);
// Offset of the first byte that is not part of a well-formed UTF-8 sequence (overlong forms,
// surrogates and code points past U+10FFFF included); -1 when the whole text is valid.
std::ptrdiff_t PrimeiroByteUtf8Invalido(const char* bytes, std::size_t tamanho);
// Empties the document and gives it a root of that name carrying the namespace.
NoXML IniciarDocumentoXML(DocumentoXML& documento, const char* raiz, const QString& namespaceUri);

// Runs the action; anything that is not already a storage error leaves as one with `mensagem`.
template <class Acao> decltype(auto) ComMensagemRepositorio(const QString& mensagem, Acao&& acao)
{
    try {
        return std::forward<Acao>(acao)();
    } catch (const ERepositorioXMLError&) {
        throw;
    } catch (...) {
        throw ERepositorioXMLError(mensagem);
    }
}

// Which of the three documents a section lives in.
enum class DocumentoSecao { Declaracao, GanhosCapital, VariacaoCambial };

DocumentoXML& DocumentoDaSecao(IRepositorioVeskXML& central, DocumentoSecao documento);
void SalvarDocumentoDaSecao(IRepositorioVeskXML& central, DocumentoSecao documento);

// The messages of one list section, all beginning "Repositório XML - ".
struct MensagensSecaoXML {
    QString carregar;     // load failed
    QString recuperar;    // reload failed
    QString ordenar;      // sort change failed
    QString incluir;      // include failed
    QString excluirAntes; // delete before the section was retrieved
    QString atualizarAntes;
    QString salvarAntes;
    QString salvar; // save failed

    // The regular wording over the section's plural and one record's name.
    static MensagensSecaoXML Padrao(const QString& secao, const QString& registro);
};

// Optional hooks of a list family's traits class; a traits class that leaves one out gets the
// plain behaviour.
// The section element keeps the last key handed out in "ultimoNroOrdem" (static constexpr bool
// Numerada = true), so that keys are never reused; the collection is a numbered one.
template <class Fabrica>
concept FabricaListaNumerada = Fabrica::Numerada;
// The view keeps insertion order whatever is asked (static constexpr bool Ordenavel = false).
template <class Fabrica>
concept FabricaListaSemOrdenacao = !Fabrica::Ordenavel;
// The records are read knowing the open declaration (a record that keeps the declarant's CPF):
// CriarObjeto(NoXML, const IdDeclaracao& aberta).
template <class Fabrica>
concept FabricaLeComDeclaracao = requires(NoXML elemento, const IdDeclaracao& aberta)
{
    Fabrica::CriarObjeto(elemento, aberta);
};
