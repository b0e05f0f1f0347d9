/*
 * Converts the monthly variable-income section between XML and model objects, and keeps the months
 * of one declaration in memory. Recuperar loads them on demand through GarantirCache and
 * CarregarCache and returns the collection itself, so a caller's edits are what Salvar later
 * writes. Which declaration the months belong to is recorded in central_ under
 * CodigoCacheRendaVariavel, not here. Salvar therefore works only after a Recuperar for the same,
 * still open declaration.
 */
#include "persistence/renda_variavel_xml.h"

#include "persistence/esqueleto_xml.h"

#include <stdexcept>

namespace
{

constexpr int MesesDoAnoRendaVariavel = 12;

// The thirteen markets in stored order.
constexpr const char* NomesMercados[GanhosLiquidosPerdas::QuantidadeMercados] = {
    "MercVistaAcoes",      "MercVistaOuro",      "MercVistaOuroFora",  "MercOpcoesAcoes",   "MercOpcoesOuro",
    "MercOpcoesForaBolsa", "MercOpcoesOutros",   "MercFuturoDolarEUA", "MercFuturoIndices", "MercFuturoJuros",
    "MercFuturoOutros",    "MercTermoAcoesOuro", "MercTermoOutros"};

const char* const Secao = "RendaVariaveis";
const char* const Predecessor = "Inventariante";
const char* const ElementoMesRendaVariavel = "RendaVariavel";

QString MensagemRendaVariavel(const char* texto)
{
    // The texts carry accents, as in "Variável", so they must be decoded as UTF-8.
    return QStringLiteral("Repositório XML - ") + QString::fromUtf8(texto);
}

} // namespace

// ---------------------------------------------------------------------------------------
// Factories

void FabricaGanhosLiquidosPerdas::CriarElemento(const GanhosLiquidosPerdas& registro, NoXML elemento)
{
    // The index is both the Mercado value and the position in NomesMercados. Reordering just one
    // of them would store amounts under another market's name.
    for (int mercado = 0; mercado < GanhosLiquidosPerdas::QuantidadeMercados; ++mercado)
        AtributoXML::EscreverDinheiro(elemento, NomesMercados[mercado],
                                      registro.GetValor(static_cast<GanhosLiquidosPerdas::Mercado>(mercado)));
}

GanhosLiquidosPerdas FabricaGanhosLiquidosPerdas::CriarObjeto(NoXML elemento)
{
    GanhosLiquidosPerdas registro;
    for (int mercado = 0; mercado < GanhosLiquidosPerdas::QuantidadeMercados; ++mercado)
        if (const auto valor = AtributoXML::Dinheiro(elemento, NomesMercados[mercado]))
            registro.SetValor(static_cast<GanhosLiquidosPerdas::Mercado>(mercado), *valor);
    return registro;
}

void FabricaRendaVariavel::CriarElemento(const RendaVariavel& mes, NoXML elemento)
{
    // This must run first: child() finds existing elements and creates none, so the two lookups
    // below rely on what the skeleton added.
    EsqueletoDeclaracaoXML::CriarElementoRendaVariavel(mes, elemento);
    FabricaGanhosLiquidosPerdas::CriarElemento(mes.GetGCComuns(), elemento.child("GCComuns"));
    FabricaGanhosLiquidosPerdas::CriarElemento(mes.GetGCDayTrade(), elemento.child("GCDayTrade"));
}

std::unique_ptr<RendaVariavel> FabricaRendaVariavel::CriarObjeto(NoXML elemento)
{
    if (!elemento)
        return nullptr;
    // The month number is needed to construct the record, so it is read before the other fields.
    // Its range is not checked here: 13 still gives an object, which CompletarAno drops.
    const auto numero = AtributoXML::Inteiro(elemento, "Mes");
    if (!numero)
        return nullptr;
    auto mes = std::make_unique<RendaVariavel>(*numero);
    LerCampos(EsqueletoDeclaracaoXML::CamposRendaVariavel(), *mes, elemento);
    mes->SetGCComuns(FabricaGanhosLiquidosPerdas::CriarObjeto(elemento.child("GCComuns")));
    mes->SetGCDayTrade(FabricaGanhosLiquidosPerdas::CriarObjeto(elemento.child("GCDayTrade")));
    return mes;
}

void FabricaColecaoRendaVariavel::CriarElemento(const ListaRendaVariavel& lista, NoXML elemento)
{
    for (const auto& mes : lista)
        FabricaRendaVariavel::CriarElemento(*mes, elemento.append_child(ElementoMesRendaVariavel));
}

ListaRendaVariavel FabricaColecaoRendaVariavel::CriarLista(NoXML elemento)
{
    ListaRendaVariavel lista;
    for (NoXML filho : elemento.children(ElementoMesRendaVariavel)) {
        LeituraElementoXML leitura(filho);
        // An unreadable month is skipped, not stored as null, because CriarElemento and
        // CompletarAno dereference every entry.
        if (auto mes = FabricaRendaVariavel::CriarObjeto(filho))
            lista.push_back(std::move(mes));
    }
    return lista;
}

ListaRendaVariavel FabricaColecaoRendaVariavel::CompletarAno(ListaRendaVariavel lista)
{
    // Twelve null slots, month n at index n - 1; null means not found yet. With readings 3, 3 and
    // 13, the first 3 takes index 2, the second finds it occupied, 13 fails the range test, and
    // the loop below creates the other eleven months.
    ListaRendaVariavel ano(MesesDoAnoRendaVariavel);
    for (auto& mes : lista) {
        const int numero = mes->GetMes();
        if (numero >= 1 && numero <= MesesDoAnoRendaVariavel && !ano[static_cast<size_t>(numero - 1)])
            ano[static_cast<size_t>(numero - 1)] = std::move(mes);
    }
    for (int numero = 1; numero <= MesesDoAnoRendaVariavel; ++numero)
        if (!ano[static_cast<size_t>(numero - 1)])
            ano[static_cast<size_t>(numero - 1)] = std::make_unique<RendaVariavel>(numero);
    return ano;
}

void FabricaColecaoRendaVariavel::CriarElementoAnoVazio(NoXML elemento)
{
    for (int numero = 1; numero <= MesesDoAnoRendaVariavel; ++numero)
        EsqueletoDeclaracaoXML::CriarElementoRendaVariavel(RendaVariavel(numero),
                                                           elemento.append_child(ElementoMesRendaVariavel));
}

// ---------------------------------------------------------------------------------------
// Repository

RepositorioRendaVariavelXML::RepositorioRendaVariavelXML(std::shared_ptr<IRepositorioVeskXML> central)
    : central_(std::move(central)), colecao_(std::make_unique<ColecaoRendaVariavel>())
{
}

// Compares declaration identifiers, not pointers. No recorded owner counts as not cached.
bool RepositorioRendaVariavelXML::CacheDe(const IdDeclaracao& id) const
{
    if (!central_->EhDeclaracaoAberta(id))
        return false;
    const auto dono = central_->ObterIdDeclaracaoCache(CodigoCacheRendaVariavel);
    return dono && dono->GetIDDeclaracao() == id.GetIDDeclaracao();
}

ColecaoRendaVariavel* RepositorioRendaVariavelXML::Recuperar(const IdDeclaracao& id)
{
    // The months held belong to another declaration or a closed one, so they go before id is
    // opened.
    if (!central_->EhDeclaracaoAberta(id))
        LimparCache();
    if (!CacheDe(id))
        GarantirCache(id);
    return colecao_.get();
}

void RepositorioRendaVariavelXML::GarantirCache(const IdDeclaracao& id)
{
    try {
        ComMensagemRepositorio(MensagemRendaVariavel("Erro recuperando cache local de Renda Variável"), [&] {
            // Opening comes first because CacheDe is false for any declaration that is not open.
            if (!central_->EhDeclaracaoAberta(id))
                central_->AbrirDeclaracao(id);
            if (!CacheDe(id))
                CarregarCache();
        });
    } catch (...) {
        // CarregarCache records the owner before it reads. Without this reset, a failed load would
        // leave id as owner of an empty list, and the next Recuperar would return it without
        // loading.
        LimparCache();
        central_->DefinirIdDeclaracaoCache(nullptr, CodigoCacheRendaVariavel);
        throw;
    }
}

// A damaged section still gives the twelve months the statement is computed over.
void RepositorioRendaVariavelXML::CarregarCache()
{
    ComMensagemRepositorio(MensagemRendaVariavel("Erro carregando cache local de Renda Variável"), [&] {
        central_->DefinirIdDeclaracaoCache(central_->ObterIdDeclaracaoAberta(), CodigoCacheRendaVariavel);
        // A section the document lacks reads as its empty year, which the document gains only
        // when the section is saved: a look leaves it as its file holds it.
        DocumentoXML vazia;
        NoXML secao = ElementoXML::Raiz(central_->ObterDocumentoDeclaracao()).child(Secao);
        if (!secao) {
            // The node is only a handle into vazia, which is declared outside this block so that
            // it outlives the reading below.
            secao = vazia.append_child(Secao);
            FabricaColecaoRendaVariavel::CriarElementoAnoVazio(secao);
        }
        ListaRendaVariavel meses =
            FabricaColecaoRendaVariavel::CompletarAno(FabricaColecaoRendaVariavel::CriarLista(secao));
        LimparCache();
        // The list is filled inside the existing collection object, so a pointer returned earlier
        // by Recuperar stays valid but now shows these months.
        colecao_->GetLista() = std::move(meses);
    });
}

void RepositorioRendaVariavelXML::LimparCache()
{
    // Only the list is emptied; the owner recorded in central_ stays.
    colecao_->GetLista().clear();
}

void RepositorioRendaVariavelXML::Salvar(const IdDeclaracao& id)
{
    // Otherwise an empty list or another declaration's months could be written into the open
    // document.
    if (!CacheDe(id))
        throw ERepositorioXMLError(
            MensagemRendaVariavel("Salvar Renda Variável antes de Recuperar Renda Variável"));
    ComMensagemRepositorio(MensagemRendaVariavel("Erro salvando Renda Variável"), [&] {
        // The new section is built in a separate document, so the declaration stays untouched
        // until the comparison is done.
        DocumentoXML rascunho;
        NoXML novo = rascunho.append_child(Secao);
        FabricaColecaoRendaVariavel::CriarElemento(colecao_->GetLista(), novo);
        NoXML raiz = ElementoXML::Raiz(central_->ObterDocumentoDeclaracao());
        // The stored section is read, completed and written again by the same steps as the draft.
        // A file holding only month 1 thus expands to twelve months as the cache did, and does not
        // count as changed for the missing ones.
        const bool mesmo = ElementoXML::GuardaOMesmo(raiz.child(Secao), novo, [](NoXML lido, NoXML destino) {
            FabricaColecaoRendaVariavel::CriarElemento(
                FabricaColecaoRendaVariavel::CompletarAno(FabricaColecaoRendaVariavel::CriarLista(lido)),
                destino);
        });
        if (!mesmo)
            ElementoXML::Substituir(raiz, novo, Predecessor);
        // Runs whether or not the section was replaced.
        central_->SalvarArquivoDeclaracao();
    });
}
