/*
 * Turns the items of the auxiliary tables into child elements of the declaration document and
 * back, holding the items of one table kind in memory at a time. Recuperar loads a kind through
 * the factories; Incluir, Excluir and Atualizar raise a changed flag; Salvar compares the items
 * with the stored element and replaces it only when the two differ. Excluir, Atualizar and Salvar
 * throw unless the kind is already loaded, while Incluir loads it itself. The central repository
 * supplies the open document and records which declaration each kind's cache belongs to. The
 * controller at the end passes calls on to its registry.
 */
#include "persistence/rend_discriminado_xml.h"

#include "persistence/cadastro_declaracao.h"
#include "persistence/campo_xml.h"

#include <algorithm>
#include <stdexcept>

namespace
{

const char* const PredecessorDosTipos = "RendTribExclusiva";
const char* const ElementoItem = "RendEspecificacao";

QString MensagemRendDiscriminado(const char* texto)
{
    return QStringLiteral("Repositório XML - ") + QString::fromUtf8(texto);
}

// Both directions run from this one table, so a field listed here is written and read alike; a
// field left out would be lost on the next save without any error.
const TabelaCampos<RendEspecificacao>& CamposRendEspecificacao()
{
    using R = RendEspecificacao;
    static const TabelaCampos<R> campos{VESK_CAMPO(Inteiro, Chave), VESK_CAMPO(Texto, Nome),
                                        VESK_CAMPO(Numero, Valor)};
    return campos;
}

} // namespace

// ---------------------------------------------------------------------------------------
// Factories

void FabricaRendEspecificacao::CriarElemento(const RendEspecificacao& item, NoXML elemento)
{
    EscreverCampos(CamposRendEspecificacao(), item, elemento);
}

std::unique_ptr<RendEspecificacao> FabricaRendEspecificacao::CriarObjeto(NoXML elemento)
{
    auto item = std::make_unique<RendEspecificacao>();
    // A null element gives a default item and skips the key test below.
    if (!elemento)
        return item;
    // Tests whether a value came back, not what it is: "Chave" of 0 passes, while a missing one
    // throws before any field is read.
    if (!AtributoXML::Inteiro(elemento, "Chave"))
        throw std::runtime_error("chave de item ilegível");
    LerCampos(CamposRendEspecificacao(), *item, elemento);
    return item;
}

// All three must be empty at once. An item with key 3, no name and value 0 is not blank, and
// neither is a nameless one with key 0 and value 0.01.
bool FabricaColecaoRendEspecificacoes::EstaEmBranco(const RendEspecificacao& item)
{
    return item.GetNome().isEmpty() && item.GetChave() == 0 && item.GetValor() == 0;
}

void FabricaColecaoRendEspecificacoes::CriarElemento(const ListaRendEspecificacoes& lista, int ultimoNroOrdem,
                                                     NoXML elemento)
{
    // The number is written as given and not derived from the list: with three items of which one
    // is blank, two item elements follow and the number stays what the caller passed.
    AtributoXML::EscreverInteiro(elemento, "ultimoNroOrdem", ultimoNroOrdem);
    for (const auto& item : lista)
        if (!EstaEmBranco(*item))
            FabricaRendEspecificacao::CriarElemento(*item, elemento.append_child(ElementoItem));
}

void FabricaColecaoRendEspecificacoes::CriarElemento(const ListaRendEspecificacoes& lista, int ultimoNroOrdem,
                                                     NoXML elemento,
                                                     const GuardadosComoLidos<RendEspecificacao>& brancos)
{
    AtributoXML::EscreverInteiro(elemento, "ultimoNroOrdem", ultimoNroOrdem);
    for (const auto& item : lista) {
        // Three outcomes: an item with content is written from its fields, a blank one with a kept
        // element is copied from that element, and a blank one without (added since the load) is
        // left out. Appending inside one loop keeps the list order across the first two.
        if (!EstaEmBranco(*item))
            FabricaRendEspecificacao::CriarElemento(*item, elemento.append_child(ElementoItem));
        else if (NoXML guardado = brancos.Guardado(*item))
            ElementoXML::CopiarPara(elemento, guardado);
    }
}

ListaRendEspecificacoes
FabricaColecaoRendEspecificacoes::CriarLista(NoXML elemento,
                                             GuardadosComoLidos<RendEspecificacao>::BrancosLidos* brancos)
{
    // The blank test given here is the one the writers use, so the items noted in `brancos` are
    // just those a writer would otherwise leave out.
    return LerListaNotandoBrancos<RendEspecificacao>(
        elemento, ElementoItem, [](NoXML filho) { return FabricaRendEspecificacao::CriarObjeto(filho); },
        &EstaEmBranco, brancos);
}

int FabricaColecaoRendEspecificacoes::LerUltimoNroOrdem(NoXML elemento)
{
    if (!elemento)
        return 0;
    return AtributoXML::Inteiro(elemento, "ultimoNroOrdem").value_or(0);
}

namespace
{

// First in table order, not in document order: if the root holds the second and third kinds with
// the third standing first, the second is still the one returned. Null when the root has none.
NoXML PrimeiroTipoPresente(NoXML raiz)
{
    for (const TipoRendEspecificacao& t : ObterTiposRendEspecificacao())
        if (NoXML tipo = raiz.child(t.tipo.toUtf8().constData()))
            return tipo;
    return NoXML();
}

} // namespace

bool FabricaColecaoRendEspecificacoes::TemAlgumTipo(NoXML raiz)
{
    return static_cast<bool>(PrimeiroTipoPresente(raiz));
}

bool FabricaColecaoRendEspecificacoes::CompletarGrupo(NoXML raiz)
{
    // The test must come first, since CompletarTipos would add every kind to a root that holds
    // none.
    return TemAlgumTipo(raiz) && CompletarTipos(raiz);
}

// Walks the kinds in table order, with `anterior` as the last one found or added. Take a table A,
// B, C, D and a root that holds only C: A has nothing before it and goes in front of C, B goes
// after A, C is found and becomes `anterior`, and D goes after C. A second call finds all four and
// returns false.
bool FabricaColecaoRendEspecificacoes::CompletarTipos(NoXML raiz)
{
    // Remembers just the elements this call adds, so that a failure can take out these and no
    // others.
    std::vector<NoXML> acrescentados;
    try {
        NoXML anterior;
        for (const TipoRendEspecificacao& t : ObterTiposRendEspecificacao()) {
            const QByteArray nome = t.tipo.toUtf8();
            if (NoXML existente = raiz.child(nome.constData())) {
                anterior = existente;
                continue;
            }
            // Needed at most once per call: as soon as one kind is found or added, `anterior` is
            // set and gives the place.
            NoXML seguinte = anterior ? NoXML() : PrimeiroTipoPresente(raiz);
            NoXML novo = anterior   ? raiz.insert_child_after(nome.constData(), anterior)
                         : seguinte ? raiz.insert_child_before(nome.constData(), seguinte)
                                    : ElementoXML::InserirApos(raiz, nome.constData(), PredecessorDosTipos);
            // A null result means the insertion failed; throwing sends it through the same undo as
            // any other error.
            if (!novo)
                throw std::runtime_error("quadro auxiliar não pôde ser criado");
            acrescentados.push_back(novo);
            anterior = novo;
        }
    } catch (...) {
        // Without this, a failure halfway would leave the root with some kinds present and others
        // lacking, which breaks the rule that they are stored together.
        for (NoXML acrescentado : acrescentados)
            raiz.remove_child(acrescentado);
        throw;
    }
    return !acrescentados.empty();
}

// ---------------------------------------------------------------------------------------
// Repository

RepositorioRendEspecificacaoXML::RepositorioRendEspecificacaoXML(std::shared_ptr<IRepositorioVeskXML> central)
    : central_(std::move(central)), visao_(std::make_shared<ListaVisao<RendEspecificacao>>()),
      colecao_(std::make_shared<ColecaoRendEspecificacoes>(visao_))
{
}

RepositorioRendEspecificacaoXML::~RepositorioRendEspecificacaoXML()
{
    // The body runs before the members are destroyed, so the items and the central repository are
    // still usable for this last save. An exception that left a destructor would end the program.
    try {
        SalvarAlteracoes();
    } catch (...) {
    }
}

// The flag alone does not decide. The held kind must also still be registered to the open
// declaration, so once another declaration is open, or a failed load has cleared the registration,
// there is nothing to save.
bool RepositorioRendEspecificacaoXML::TemAlteracoes() const
{
    const auto aberta = central_->ObterIdDeclaracaoAberta();
    return alterado_ && aberta && EhTipoCarregado(*aberta, tipoAtual_);
}

void RepositorioRendEspecificacaoXML::SalvarAlteracoes()
{
    // TemAlteracoes has already checked that a declaration is open, which makes the dereference
    // below valid.
    if (TemAlteracoes())
        Salvar(*central_->ObterIdDeclaracaoAberta(), tipoAtual_);
}

void RepositorioRendEspecificacaoXML::DescartarAlteracoes()
{
    // Clears the flag only, so neither SalvarAlteracoes nor the destructor writes; the item list
    // is not touched.
    alterado_ = false;
}

// True when the kind is known (its code is not negative), the declaration is the open one and the
// cache under that code belongs to it. Owners are compared by declaration number, not by object.
bool RepositorioRendEspecificacaoXML::CacheDe(const IdDeclaracao& id, const QString& tipo) const
{
    const int codigo = CodigoCacheRendEspecificacao(tipo);
    if (codigo < 0 || !central_->EhDeclaracaoAberta(id))
        return false;
    const auto dono = central_->ObterIdDeclaracaoCache(codigo);
    return dono && dono->GetIDDeclaracao() == id.GetIDDeclaracao();
}

bool RepositorioRendEspecificacaoXML::EhTipoCarregado(const IdDeclaracao& id, const QString& tipo) const
{
    // The name test is needed beside CacheDe. After kind A is loaded and then kind B, A's code can
    // still be registered to the declaration although the items held are B's; without the test, A
    // would pass as loaded.
    return tipo == tipoAtual_ && CacheDe(id, tipo);
}

// One kind is held at a time: a changed kind of the open declaration is written before
// anything else is read in its place, or its changes would go with it.
void RepositorioRendEspecificacaoXML::SalvarAntesDeTrocar(const IdDeclaracao& id, const QString& tipo)
{
    // Asking again for the kind already held writes nothing. If the save throws, the caller stops
    // here with the items and the changed flag intact.
    if (!EhTipoCarregado(id, tipo))
        SalvarAlteracoes();
}

std::shared_ptr<IIteratorRendEspecificacoes>
RepositorioRendEspecificacaoXML::Recuperar(const IdDeclaracao& id, const QString& tipo)
{
    // Must come before LimparCache and the load, both of which free the items the save would
    // write.
    SalvarAntesDeTrocar(id, tipo);
    if (!central_->EhDeclaracaoAberta(id))
        LimparCache();
    if (!EhTipoCarregado(id, tipo))
        GarantirCache(id, tipo);
    // The same collection object is returned on every call, so an iterator handed out for one kind
    // shows the items of the next kind once that is loaded.
    return colecao_;
}

void RepositorioRendEspecificacaoXML::GarantirCache(const IdDeclaracao& id, const QString& tipo)
{
    try {
        ComMensagemRepositorio(MensagemRendDiscriminado("Erro recuperando cache local de RendEspecificacoes"),
                               [&] {
                                   if (!central_->EhDeclaracaoAberta(id))
                                       central_->AbrirDeclaracao(id);
                                   if (!EhTipoCarregado(id, tipo))
                                       CarregarCache(tipo);
                               });
    } catch (...) {
        // CarregarCache registers the owner and sets tipoAtual_ before it reads any item. If an
        // item then fails, the kind would count as loaded with no items, and a later save could
        // overwrite the stored table. Clearing the registration makes EhTipoCarregado false, so
        // the next Recuperar reads again.
        LimparCache();
        central_->DefinirIdDeclaracaoCache(nullptr, CodigoCacheRendEspecificacao(tipo));
        throw;
    }
}

void RepositorioRendEspecificacaoXML::CarregarCache(const QString& tipo)
{
    ComMensagemRepositorio(
        MensagemRendDiscriminado("Erro carregando cache local de RendEspecificacoes"), [&] {
            const int codigo = CodigoCacheRendEspecificacao(tipo);
            // Refused before anything is registered or dropped.
            if (codigo < 0)
                throw std::invalid_argument("tipo de quadro auxiliar desconhecido");
            central_->DefinirIdDeclaracaoCache(central_->ObterIdDeclaracaoAberta(), codigo);
            tipoAtual_ = tipo;
            // A kind the document lacks reads as an empty table and is not added: a look leaves
            // the document as its file holds it (a save puts the kind at its place).
            const QByteArray nome = tipo.toUtf8();
            NoXML elemento = ElementoXML::Raiz(central_->ObterDocumentoDeclaracao()).child(nome.constData());
            LimparCache();
            alterado_ = false; // what was changed in the items dropped went with them
            GuardadosComoLidos<RendEspecificacao>::BrancosLidos brancos;
            itens_ = FabricaColecaoRendEspecificacoes::CriarLista(elemento, &brancos);
            // The view gets bare pointers in list order. Each item has its own allocation, so the
            // pointers stay valid when the vector of owners grows.
            for (const auto& item : itens_)
                visao_->push_back(item.get());
            brancos_.LembrarBrancos(brancos, &FabricaRendEspecificacao::CriarElemento);
            colecao_->SetUltimoNroOrdem(FabricaColecaoRendEspecificacoes::LerUltimoNroOrdem(elemento));
        });
}

// Empties what refers to the items before freeing them. The kind name, the changed flag and the
// registration stay as they are, so a caller must go on to load a kind or clear its registration;
// otherwise an empty list could pass for a loaded table.
void RepositorioRendEspecificacaoXML::LimparCache()
{
    visao_->clear();
    brancos_.Limpar();
    itens_.clear();
}

void RepositorioRendEspecificacaoXML::Salvar(const IdDeclaracao& id, const QString& tipo)
{
    if (!EhTipoCarregado(id, tipo))
        throw ERepositorioXMLError(
            MensagemRendDiscriminado("Salvar RendEspecificacoes antes de Recuperar RendEspecificacoes"));
    ComMensagemRepositorio(MensagemRendDiscriminado("Erro salvando RendEspecificacoes"), [&] {
        const QByteArray nome = tipo.toUtf8();
        // Scratch document for both forms of the kind. It must outlive the Substituir call,
        // because `novo` is a node inside it.
        DocumentoXML rascunho;
        NoXML comparado = rascunho.append_child(nome.constData());
        EscreverComparado(comparado);
        NoXML raiz = ElementoXML::Raiz(central_->ObterDocumentoDeclaracao());
        // A kind that reads as its items stays as the file holds it, and so do the kinds the
        // document lacks: a save of nothing writes nothing. A changed kind goes in with every kind
        // beside it, as every write of the document stores them; a blank item the file holds
        // (another program's) goes in as the file holds it while it reads as it was read.
        if (!GuardaOMesmoTipo(raiz.child(nome.constData()), comparado)) {
            // A second form is built because `comparado` writes kept blank items from their
            // fields, while the document must get them as the file held them.
            NoXML novo = rascunho.append_child(nome.constData());
            FabricaColecaoRendEspecificacoes::CriarElemento(itens_, colecao_->GetUltimoNroOrdem(), novo,
                                                            brancos_);
            // Goes before the replacement: if a kind cannot be added, the additions are undone and
            // the stored element of this kind has not been touched yet.
            FabricaColecaoRendEspecificacoes::CompletarTipos(raiz);
            ElementoXML::Substituir(raiz, novo, PredecessorDosTipos);
        }
        central_->SalvarArquivoDeclaracao();
    });
    // Reached only when the save did not throw, so after a failure the changes still count as
    // unsaved and can be saved again.
    alterado_ = false;
}

namespace
{

// The last number and every item, each as its writer writes it, a blank one too.
void EscreverTodos(const ListaRendEspecificacoes& lista, int ultimoNroOrdem, NoXML elemento)
{
    // Blank items are included so that their loss shows up. If the file holds one named item and
    // one blank and the user deletes the blank, this side has two item elements and `comparado`
    // has one, so the kind counts as changed.
    AtributoXML::EscreverInteiro(elemento, "ultimoNroOrdem", ultimoNroOrdem);
    for (const auto& item : lista)
        FabricaRendEspecificacao::CriarElemento(*item, elemento.append_child(ElementoItem));
}

} // namespace

// The kind as it is compared with what the file reads as: the last number and every item that is
// written, each as its writer writes it, a blank one the file holds too.
void RepositorioRendEspecificacaoXML::EscreverComparado(NoXML elemento) const
{
    // A blank item added since the load has no kept element and is left out, so adding only such
    // an item leaves the kind equal to what the file holds.
    AtributoXML::EscreverInteiro(elemento, "ultimoNroOrdem", colecao_->GetUltimoNroOrdem());
    for (const auto& item : itens_)
        if (!FabricaColecaoRendEspecificacoes::EstaEmBranco(*item) || brancos_.Guardado(*item))
            FabricaRendEspecificacao::CriarElemento(*item, elemento.append_child(ElementoItem));
}

// Whether the stored kind (null when missing) reads as exactly the items `comparado` was written
// from; a shorter form of them (an empty kind, a kind not there yet) then stays as the file holds
// it. A blank item the file holds and the user deleted is a change.
bool RepositorioRendEspecificacaoXML::GuardaOMesmoTipo(NoXML guardado, NoXML comparado)
{
    // The stored element is read into items and written again by the same item writer as
    // `comparado`, so the comparison is between values as the program reads them and not between
    // the raw texts.
    return ElementoXML::GuardaOMesmo(guardado, comparado, [](NoXML lido, NoXML destino) {
        EscreverTodos(FabricaColecaoRendEspecificacoes::CriarLista(lido),
                      FabricaColecaoRendEspecificacoes::LerUltimoNroOrdem(lido), destino);
    });
}

void RepositorioRendEspecificacaoXML::Incluir(const IdDeclaracao& id, std::unique_ptr<RendEspecificacao> item,
                                              const QString& tipo)
{
    ComMensagemRepositorio(MensagemRendDiscriminado("Erro ao Incluir RendEspecificacao no repositório"), [&] {
        // Checked first, so a null item neither triggers a save nor changes which kind is loaded.
        if (!item)
            throw std::invalid_argument("item nulo");
        SalvarAntesDeTrocar(id, tipo);
        if (!central_->EhDeclaracaoAberta(id))
            LimparCache();
        if (!EhTipoCarregado(id, tipo))
            GarantirCache(id, tipo);
        // The pointer must be taken before the move on the next line empties `item`. The last
        // order number is not changed here.
        visao_->push_back(item.get());
        itens_.push_back(std::move(item));
    });
    alterado_ = true;
}

void RepositorioRendEspecificacaoXML::Excluir(const IdDeclaracao& id, RendEspecificacao* item,
                                              const QString& tipo)
{
    if (!EhTipoCarregado(id, tipo))
        throw ERepositorioXMLError(
            MensagemRendDiscriminado("Excluir RendEspecificacoes antes de Recuperar RendEspecificacoes"));
    // Matches by address, not by key or content: an equal copy, or an item that was freed by a
    // change of kind, is not found and nothing happens.
    const auto posicao = std::find_if(itens_.begin(), itens_.end(),
                                      [item](const auto& proprio) { return proprio.get() == item; });
    if (posicao == itens_.end())
        return; // not one of ours: nothing to free
    // The view and the kept blank are dropped first because the erase below frees the item; the
    // caller's pointer is invalid from then on.
    std::erase(*visao_, item);
    brancos_.Esquecer(item);
    itens_.erase(posicao);
    alterado_ = true;
}

// The item is not looked at: callers edit the object in place through the pointer they hold, and
// this call only marks the kind as changed.
void RepositorioRendEspecificacaoXML::Atualizar(const IdDeclaracao& id, RendEspecificacao*,
                                                const QString& tipo)
{
    if (!EhTipoCarregado(id, tipo))
        throw ERepositorioXMLError(
            MensagemRendDiscriminado("Atualizar RendEspecificacoes antes de Recuperar RendEspecificacoes"));
    alterado_ = true;
}

// ---------------------------------------------------------------------------------------
// Controller

ControladorRendEspecificacao::ControladorRendEspecificacao(
    std::unique_ptr<CadastroRendEspecificacoes> cadastro, CadastroDeclaracoes* cadastroDeclaracoes)
    : cadastro_(std::move(cadastro)), cadastroDeclaracoes_(cadastroDeclaracoes)
{
}

ControladorRendEspecificacao::~ControladorRendEspecificacao() = default;

std::shared_ptr<IIteratorRendEspecificacoes> ControladorRendEspecificacao::Recuperar(const IdDeclaracao& id,
                                                                                     const QString& tipo)
{
    return cadastro_->Recuperar(id, tipo);
}

void ControladorRendEspecificacao::Salvar(const IdDeclaracao& id, const QString& tipo)
{
    cadastro_->Salvar(id, tipo);
}

void ControladorRendEspecificacao::Incluir(const IdDeclaracao& id, std::unique_ptr<RendEspecificacao> item,
                                           const QString& tipo)
{
    // Ownership moves on to the registry; the controller keeps no reference to the item.
    cadastro_->Incluir(id, std::move(item), tipo);
}

void ControladorRendEspecificacao::Atualizar(const IdDeclaracao& id, RendEspecificacao* item,
                                             const QString& tipo)
{
    cadastro_->Atualizar(id, item, tipo);
}

void ControladorRendEspecificacao::Excluir(const IdDeclaracao& id, RendEspecificacao* item,
                                           const QString& tipo)
{
    cadastro_->Excluir(id, item, tipo);
}

RendEspecificacao* ControladorRendEspecificacao::Localizar(const IdDeclaracao& id, const QString& tipo,
                                                           int chave)
{
    return cadastro_->ObterPorChave(id, tipo, chave);
}
