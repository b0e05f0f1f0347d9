/*
 * Moves the monthly income of one section between the declaration's XML and a collection in memory
 * that callers edit in place. A read opens the declaration if needed, fills the cache and hands
 * out a pointer to it; a save works only while that cache still belongs to the same declaration,
 * so reading comes first. Saving builds the section in a scratch document and puts it in place of
 * the stored one only when the two read differently. The central repository holds the open
 * document and records, per cache code, which declaration a cache was loaded from.
 */
#include "persistence/rend_pf_exterior_xml.h"

#include "persistence/esqueleto_xml.h"

#include <stdexcept>

namespace
{

constexpr const char* ElementoMesPFExterior = "RendimentoPFExterior";
constexpr const char* ElementoCPF = "CPFDependente";
constexpr int MesesDoAnoPFExterior = 12;

const QString PrefixoMensagemPFExterior = QStringLiteral("Repositório XML - ");
const QString MensagemRecuperarPFExterior =
    PrefixoMensagemPFExterior + QStringLiteral("Erro recuperando cache local de Rendimentos PF");
const QString MensagemCarregarPFExterior =
    PrefixoMensagemPFExterior + QStringLiteral("Erro carregando cache local de Rendimentos PF");
const QString MensagemSalvarAntes =
    PrefixoMensagemPFExterior + QStringLiteral("Salvar Rendimentos PF antes de Recuperar Rendimentos PF");
const QString MensagemSalvarPFExterior =
    PrefixoMensagemPFExterior + QStringLiteral("Erro salvando Rendimentos PF");

// Expects a section without months: existing ones are not looked for, so a second call on the same
// section would leave 24.
void AcrescentarMesesVazios(NoXML secao)
{
    for (int numero = 1; numero <= MesesDoAnoPFExterior; ++numero) {
        RendimentoPFExterior mes;
        mes.SetMes(numero);
        FabricaRendimentoPFExterior::CriarElemento(mes, secao.append_child(ElementoMesPFExterior));
    }
}

} // namespace

// ---------------------------------------------------------------------------------------
// Factories

void FabricaRendimentoPFExterior::CriarElemento(const RendimentoPFExterior& mes, NoXML elemento)
{
    EsqueletoDeclaracaoXML::CriarElementoRendimentoPFExterior(mes, elemento);
}

// Never returns null: a null element gives a month as its constructor leaves it.
std::unique_ptr<RendimentoPFExterior> FabricaRendimentoPFExterior::CriarObjeto(NoXML elemento)
{
    auto mes = std::make_unique<RendimentoPFExterior>();
    if (elemento)
        LerCampos(EsqueletoDeclaracaoXML::CamposRendimentoPFExterior(), *mes, elemento);
    return mes;
}

void FabricaRendimentoPFExterior::CriarElementoCPF(const QString& cpf, NoXML secao)
{
    AtributoXML::EscreverTexto(secao.append_child(ElementoCPF), "CPF", cpf);
}

QString FabricaRendimentoPFExterior::ObterCPF(NoXML elemento)
{
    return AtributoXML::Texto(elemento, "CPF");
}

// The order of the list becomes the order in the document. Each pointer is dereferenced, so the
// list must hold no null.
void FabricaColecaoRendimentosPF::CriarElemento(const ListaRendimentosPF& lista, NoXML secao)
{
    for (const auto& mes : lista)
        FabricaRendimentoPFExterior::CriarElemento(*mes, secao.append_child(ElementoMesPFExterior));
}

ListaRendimentosPF FabricaColecaoRendimentosPF::CriarLista(NoXML secao)
{
    ListaRendimentosPF lista;
    for (NoXML filho : secao.children(ElementoMesPFExterior)) {
        // Named so that it lives until the end of the iteration and spans the reading of this one
        // child.
        LeituraElementoXML leitura(filho);
        lista.push_back(FabricaRendimentoPFExterior::CriarObjeto(filho));
    }
    return lista;
}

void FabricaColecaoRendimentosPF::CriarElementosCPF(const QStringList& cpfs, NoXML secao)
{
    for (const QString& cpf : cpfs)
        if (!cpf.isEmpty())
            FabricaRendimentoPFExterior::CriarElementoCPF(cpf, secao);
}

// Keeps empty CPFs, which CriarElementosCPF drops: a section holding "" and one filled CPF reads
// as two entries and is written back as one.
QStringList FabricaColecaoRendimentosPF::CriarListaCPF(NoXML secao)
{
    QStringList cpfs;
    for (NoXML filho : secao.children(ElementoCPF))
        cpfs.append(FabricaRendimentoPFExterior::ObterCPF(filho));
    return cpfs;
}

// ---------------------------------------------------------------------------------------
// Repositories

RepositorioRendimentosMensaisXML::RepositorioRendimentosMensaisXML(
    std::shared_ptr<IRepositorioVeskXML> central, Secao secao)
    : central_(std::move(central)), secao_(secao)
{
}

// Both tests are needed: the cache may have been loaded from a declaration that is no longer the
// open one, and the open one may not have been loaded yet. A null owner means nothing is loaded.
bool RepositorioRendimentosMensaisXML::CacheDe(const IdDeclaracao& id) const
{
    if (!central_->EhDeclaracaoAberta(id))
        return false;
    const auto dono = central_->ObterIdDeclaracaoCache(secao_.codigoCache);
    return dono && dono->GetIDDeclaracao() == id.GetIDDeclaracao();
}

NoXML RepositorioRendimentosMensaisXML::Raiz()
{
    return ElementoXML::Raiz(central_->ObterDocumentoDeclaracao());
}

// Everything is read before the cache is touched, so a damaged section leaves nothing half read.
void RepositorioRendimentosMensaisXML::CarregarCache()
{
    ComMensagemRepositorio(MensagemCarregarPFExterior, [&] {
        // The owner is recorded before the reading is known to succeed. If something below throws,
        // GarantirCache sets it back to null; without that, CacheDe would take the old contents
        // for this declaration's.
        central_->DefinirIdDeclaracaoCache(central_->ObterIdDeclaracaoAberta(), secao_.codigoCache);
        // A section the document lacks reads as its twelve empty months, which the document
        // gains only when the section is saved: a look leaves it as its file holds it.
        DocumentoXML vazia;
        NoXML secao = Raiz().child(secao_.nome);
        if (!secao) {
            // This node belongs to `vazia`, which is declared outside the block because it has to
            // outlive the reading below.
            secao = vazia.append_child(secao_.nome);
            AcrescentarMesesVazios(secao);
        }
        ListaRendimentosPF meses = FabricaColecaoRendimentosPF::CriarLista(secao);
        QStringList cpfs = secao_.comCPFs ? FabricaColecaoRendimentosPF::CriarListaCPF(secao) : QStringList();
        LimparCache();
        colecao_.GetLista() = std::move(meses);
        colecao_.GetCPFDependentes() = std::move(cpfs);
    });
}

void RepositorioRendimentosMensaisXML::GarantirCache(const IdDeclaracao& id)
{
    try {
        ComMensagemRepositorio(MensagemRecuperarPFExterior, [&] {
            if (!central_->EhDeclaracaoAberta(id))
                central_->AbrirDeclaracao(id);
            // Asked only once the declaration is open, since CacheDe is false for one that is not.
            if (!CacheDe(id))
                CarregarCache();
        });
    } catch (...) {
        // With the owner null, the next RecuperarSecao loads again instead of handing out this
        // empty collection as if it had been read.
        LimparCache();
        central_->DefinirIdDeclaracaoCache(nullptr, secao_.codigoCache);
        throw;
    }
}

// Empties the two lists but keeps the collection object, so the pointer given out by
// RecuperarSecao stays good while the months obtained through it do not.
void RepositorioRendimentosMensaisXML::LimparCache()
{
    colecao_.GetLista().clear();
    colecao_.GetCPFDependentes().clear();
}

// While the cache already belongs to `id` nothing is reloaded, so edits not yet saved are still
// there on the next call.
ColecaoRendimentosPF* RepositorioRendimentosMensaisXML::RecuperarSecao(const IdDeclaracao& id)
{
    if (!central_->EhDeclaracaoAberta(id))
        LimparCache();
    if (!CacheDe(id))
        GarantirCache(id);
    return &colecao_;
}

// What reading the section gives (its empty months when missing) written again is `novo`.
bool RepositorioRendimentosMensaisXML::GuardaOMesmo(NoXML guardado, NoXML novo) const
{
    // The stored section is read and written again by the present writers before the comparison.
    // An amount missing from the file reads as 0 and is written like a 0 in memory, so that alone
    // is no change.
    return ElementoXML::GuardaOMesmo(guardado, novo, [this](NoXML lido, NoXML destino) {
        DocumentoXML vazia;
        // When the document lacks the section and the cache still holds the twelve empty months it
        // was given, both sides come out equal and saving does not create the section.
        if (!lido) {
            lido = vazia.append_child(secao_.nome);
            AcrescentarMesesVazios(lido);
        }
        FabricaColecaoRendimentosPF::CriarElemento(FabricaColecaoRendimentosPF::CriarLista(lido), destino);
        if (secao_.comCPFs)
            FabricaColecaoRendimentosPF::CriarElementosCPF(FabricaColecaoRendimentosPF::CriarListaCPF(lido),
                                                           destino);
    });
}

void RepositorioRendimentosMensaisXML::SalvarSecao(const IdDeclaracao& id)
{
    if (!CacheDe(id))
        throw ERepositorioXMLError(MensagemSalvarAntes);
    ComMensagemRepositorio(MensagemSalvarPFExterior, [&] {
        // Built apart from the declaration, so a failure while writing the months leaves the
        // stored section as it was.
        DocumentoXML rascunho;
        NoXML novo = rascunho.append_child(secao_.nome);
        FabricaColecaoRendimentosPF::CriarElemento(colecao_.GetLista(), novo);
        if (secao_.comCPFs)
            FabricaColecaoRendimentosPF::CriarElementosCPF(colecao_.GetCPFDependentes(), novo);
        if (!GuardaOMesmo(Raiz().child(secao_.nome), novo))
            ElementoXML::Substituir(Raiz(), novo, secao_.predecessor);
        // Asked for whether or not the section was replaced.
        central_->SalvarArquivoDeclaracao();
    });
}

RepositorioRendPFXML::RepositorioRendPFXML(std::shared_ptr<IRepositorioVeskXML> central)
    : secao_(std::move(central), {"RendsPF", "RendsPJ", 17, false})
{
}

// Code 18 differs from the holder's 17 so that each cache has its own owner: loading one side must
// not make the other look loaded.
RepositorioRendPFDependenteXML::RepositorioRendPFDependenteXML(std::shared_ptr<IRepositorioVeskXML> central)
    : secao_(std::move(central), {"RendsPFDependente", "RendsPF", 18, true})
{
}
