/*
 * Keeps the company income lines of the open declaration in memory, split into holder and
 * dependants, and writes them back to its XML. Loading fills both sides at once: each side owns
 * its lines through unique pointers and shows them to callers through a view of raw ones. A filled
 * line that is included, or a stored line that is deleted, changes the document at once, while
 * edits made in place wait until the side is next rebuilt. Blank lines the file already held are
 * remembered, so a rebuild can put them back. A side is rebuilt only when its lines differ from
 * what the document reads as.
 */
#include "persistence/rend_pj_xml.h"

#include "persistence/campo_xml.h"

#include <algorithm>
#include <stdexcept>

namespace
{

const QString PrefixoMensagemRendPJ = QStringLiteral("Repositório XML - ");
constexpr const char* SecaoRendsPJ = "RendsPJ";
constexpr const char* ElementoTitular = "Titular";
constexpr const char* ElementoDependente = "Dependente";
constexpr const char* ElementoLinha = "RendPJ";

// For messages only: the XML names come from the constants above, and changing one does not change
// the other.
QString NomeLado(bool dependente)
{
    return dependente ? QStringLiteral("Dependente") : QStringLiteral("Titular");
}

QString MensagemCarregarRendPJ(bool dependente)
{
    return PrefixoMensagemRendPJ + QStringLiteral("Erro carregando cache local de Rendimentos PJ ") +
           NomeLado(dependente);
}
QString MensagemRecuperarRendPJ(bool dependente)
{
    return PrefixoMensagemRendPJ + QStringLiteral("Erro recuperando cache local de Rendimentos PJ ") +
           NomeLado(dependente);
}
QString MensagemIncluir(bool dependente)
{
    return PrefixoMensagemRendPJ + QStringLiteral("Erro ao Incluir Rendimento PJ ") + NomeLado(dependente) +
           QStringLiteral(" no repositório");
}
QString MensagemSalvarRendPJ(bool dependente)
{
    return PrefixoMensagemRendPJ + QStringLiteral("Erro salvando Rendimentos PJ ") + NomeLado(dependente);
}

} // namespace

// ---------------------------------------------------------------------------------------
// Factories

namespace
{

// The attributes every line carries; a dependant's line adds its flag and beneficiary.
const TabelaCampos<RendPJ>& CamposRendPJ()
{
    using R = RendPJ;
    // Built on the first call and shared by writing and reading, so a field added here goes both
    // ways. EstaEmBranco lists its fields by itself and needs the same addition, or a line with
    // only the new field filled would count as blank.
    static const TabelaCampos<R> campos{
        VESK_CAMPO(Texto, CGCCPF),          VESK_CAMPO(Texto, NomeFontePagadora),
        VESK_CAMPO(Numero, RedimentoPJ),    VESK_CAMPO(Numero, ImpostoRetidoFonte),
        VESK_CAMPO(Numero, DecimoTerceiro), VESK_CAMPO(Numero, PrevidenciaOficial),
    };
    return campos;
}

} // namespace

void FabricaRendPJ::CriarElemento(const RendPJ& linha, NoXML elemento)
{
    EscreverCampos(CamposRendPJ(), linha, elemento);
    // The beneficiary is written only along with the flag, as CriarObjeto looks for it only when
    // the flag reads true.
    if (linha.GetEhDependente()) {
        AtributoXML::EscreverBooleano(elemento, "EhDependente", true);
        AtributoXML::EscreverTexto(elemento, "CpfBeneficiario", linha.GetCpfBeneficiario());
    }
}

std::unique_ptr<RendPJ> FabricaRendPJ::CriarObjeto(NoXML elemento, const IdDeclaracao& id)
{
    auto linha = std::make_unique<RendPJ>(id.GetCPF());
    if (!elemento)
        return linha;
    LerCampos(CamposRendPJ(), *linha, elemento);
    if (!AtributoXML::Booleano(elemento, "EhDependente"))
        return linha;
    linha->SetEhDependente(true);
    linha->SetCpfBeneficiario(AtributoXML::Texto(elemento, "CpfBeneficiario"));
    return linha;
}

// The dependant flag does not count: a new dependant's line with nothing typed is still blank. So
// is one whose payer name is only spaces, while a single non-zero amount makes the line count.
bool FabricaRendPJ::EstaEmBranco(const RendPJ& linha)
{
    return linha.GetCGCCPF().isEmpty() && linha.GetNomeFontePagadora().trimmed().isEmpty() &&
           linha.GetRedimentoPJ() == 0 && linha.GetImpostoRetidoFonte() == 0 &&
           linha.GetDecimoTerceiro() == 0 && linha.GetPrevidenciaOficial() == 0 &&
           linha.GetCpfBeneficiario().trimmed().isEmpty();
}

void FabricaColecaoRendPJ::CriarElemento(const Lista& lista, NoXML elemento)
{
    for (const auto& linha : lista)
        if (!FabricaRendPJ::EstaEmBranco(*linha))
            FabricaRendPJ::CriarElemento(*linha, elemento.append_child(ElementoLinha));
}

// For a filled line, a blank one read from the file and a blank one just included, two elements
// result: the last has no stored element, so Guardado gives null and it is skipped.
void FabricaColecaoRendPJ::CriarElemento(const Lista& lista, NoXML elemento,
                                         const GuardadosComoLidos<RendPJ>& brancas)
{
    for (const auto& linha : lista) {
        if (!FabricaRendPJ::EstaEmBranco(*linha))
            FabricaRendPJ::CriarElemento(*linha, elemento.append_child(ElementoLinha));
        else if (NoXML guardada = brancas.Guardado(*linha))
            ElementoXML::CopiarPara(elemento, guardada);
    }
}

FabricaColecaoRendPJ::Lista
FabricaColecaoRendPJ::CriarLista(NoXML elemento, const IdDeclaracao& id,
                                 GuardadosComoLidos<RendPJ>::BrancosLidos* brancas)
{
    // The blank test is the one the writers use, so a line noted here is exactly one they would
    // otherwise leave out.
    return LerListaNotandoBrancos<RendPJ>(
        elemento, ElementoLinha, [&id](NoXML filho) { return FabricaRendPJ::CriarObjeto(filho, id); },
        &FabricaRendPJ::EstaEmBranco, brancas);
}

namespace
{

// The side the section lacks, empty, at its place; whether one was added.
bool CompletarLados(NoXML secao)
{
    bool completada = false;
    // The holder's side comes first because the other is placed relative to it. A section with
    // only "Dependente" gets "Titular" in front; an empty one gets both, in that order.
    if (!secao.child(ElementoTitular)) {
        if (!secao.prepend_child(ElementoTitular))
            throw std::runtime_error("elemento não pôde ser criado");
        completada = true;
    }
    if (!secao.child(ElementoDependente)) {
        if (!secao.insert_child_after(ElementoDependente, secao.child(ElementoTitular)))
            throw std::runtime_error("elemento não pôde ser criado");
        completada = true;
    }
    return completada;
}

} // namespace

bool FabricaColecaoRendPJ::CompletarGrupo(NoXML raiz)
{
    NoXML secao = raiz.child(SecaoRendsPJ);
    return secao && CompletarLados(secao);
}

// ---------------------------------------------------------------------------------------
// Repository

RepositorioRendPJXML::RepositorioRendPJXML(std::shared_ptr<IRepositorioVeskXML> central)
    : central_(std::move(central))
{
}

// The view and the collection are shared and may outlive the repository. Emptying the view here
// leaves such a holder with no lines instead of pointers to destroyed ones.
RepositorioRendPJXML::~RepositorioRendPJXML()
{
    LimparCaches();
}

bool RepositorioRendPJXML::CacheDe(const IdDeclaracao& id) const
{
    if (!central_->EhDeclaracaoAberta(id))
        return false;
    const auto dono = central_->ObterIdDeclaracaoCache(CodigoCache);
    return dono && dono->GetIDDeclaracao() == id.GetIDDeclaracao();
}

// The section and its two sides stand together: a section missing, or stored without one side, is
// given whatever it lacks before a side is written, each side at its place.
NoXML RepositorioRendPJXML::ObterElemento(bool dependente)
{
    // May add elements to the document, so it is for writing only; reads and comparisons go
    // through ElementoLido.
    NoXML raiz = ElementoXML::Raiz(central_->ObterDocumentoDeclaracao());
    NoXML secao = raiz.child(SecaoRendsPJ);
    if (!secao)
        secao = ElementoXML::InserirApos(raiz, SecaoRendsPJ, "Contribuinte");
    CompletarLados(secao);
    // Not null: CompletarLados either left both sides in place or threw.
    return secao.child(dependente ? ElementoDependente : ElementoTitular);
}

NoXML RepositorioRendPJXML::ElementoLido(bool dependente)
{
    NoXML raiz = ElementoXML::Raiz(central_->ObterDocumentoDeclaracao());
    // A missing section gives a null node, whose child is null again, so no test is needed in
    // between.
    return raiz.child(SecaoRendsPJ).child(dependente ? ElementoDependente : ElementoTitular);
}

// `dependente` only chooses the wording of the error; both sides are loaded whichever was asked
// for.
void RepositorioRendPJXML::CarregarCache(bool dependente)
{
    ComMensagemRepositorio(MensagemCarregarRendPJ(dependente), [&] {
        // Held for the whole load, since the lines of both sides are created from this id.
        const std::shared_ptr<IdDeclaracao> aberta = central_->ObterIdDeclaracaoAberta();
        if (!aberta)
            throw std::logic_error("nenhuma declaração aberta");
        central_->DefinirIdDeclaracaoCache(aberta, CodigoCache);
        // One cache code covers both sides. If only the requested one were loaded, CacheDe would
        // already be true for the other and Recuperar would return it empty.
        for (bool lado : {true, false}) {
            // A side the document lacks reads empty and is not added: a look leaves the document
            // as its file holds it.
            GuardadosComoLidos<RendPJ>::BrancosLidos brancas;
            FabricaColecaoRendPJ::Lista lidas =
                FabricaColecaoRendPJ::CriarLista(ElementoLido(lado), *aberta, &brancas);
            // Done only after the side's new lines have been read, so an error in reading does not
            // leave this side half filled.
            LimparCache(lado);
            Lado& destino = LadoDe(lado);
            destino.alterado = false; // what was changed in the lines dropped went with them
            destino.linhas = std::move(lidas);
            destino.visao->reserve(destino.linhas.size());
            // The view gets its pointers from the lines now owned by the side. Moving the list did
            // not move the lines themselves, so their addresses are the ones they were read at.
            for (const auto& linha : destino.linhas)
                destino.visao->push_back(linha.get());
            destino.brancas.LembrarBrancos(brancas, &FabricaRendPJ::CriarElemento);
        }
    });
}

void RepositorioRendPJXML::GarantirCache(const IdDeclaracao& id, bool dependente)
{
    try {
        ComMensagemRepositorio(MensagemRecuperarRendPJ(dependente), [&] {
            if (!central_->EhDeclaracaoAberta(id))
                central_->AbrirDeclaracao(id);
            if (!CacheDe(id))
                CarregarCache(dependente);
        });
    } catch (...) {
        // Both sides go, because the dependants' side is loaded first and may already be filled
        // when the holder's fails.
        LimparCaches();
        central_->DefinirIdDeclaracaoCache(nullptr, CodigoCache);
        throw;
    }
}

void RepositorioRendPJXML::LimparCache(bool dependente)
{
    Lado& lado = LadoDe(dependente);
    // The view is emptied before the lines are destroyed, so it never holds pointers to freed
    // lines. The changed mark is left alone here; CarregarCache resets it.
    lado.visao->clear();
    lado.brancas.Limpar();
    lado.linhas.clear();
}

void RepositorioRendPJXML::LimparCaches()
{
    LimparCache(false);
    LimparCache(true);
}

std::shared_ptr<IIteratorRendPJ> RepositorioRendPJXML::Recuperar(const IdDeclaracao& id, bool dependente)
{
    // A load destroys the lines of both sides, so RendPJ pointers obtained earlier must not be
    // used once another declaration has been recovered.
    if (!CacheDe(id)) {
        LimparCaches();
        GarantirCache(id, dependente);
    }
    return LadoDe(dependente).colecao;
}

void RepositorioRendPJXML::Incluir(const IdDeclaracao& id, std::unique_ptr<RendPJ> linha, bool dependente)
{
    ComMensagemRepositorio(MensagemIncluir(dependente), [&] {
        if (!linha)
            throw std::invalid_argument("linha nula");
        if (!CacheDe(id)) {
            LimparCaches();
            GarantirCache(id, dependente);
        }
        // A blank line is never stored (the ficha's new one, before anything is typed): it adds
        // nothing to the document, not even the side it would go into.
        if (!FabricaRendPJ::EstaEmBranco(*linha))
            FabricaRendPJ::CriarElemento(*linha, ObterElemento(dependente).append_child(ElementoLinha));
        // The document is written first: if that throws, neither list has been touched and the
        // line is freed with the parameter.
        Lado& lado = LadoDe(dependente);
        // The raw pointer has to be taken before the move in the next step, which leaves `linha`
        // null.
        lado.visao->push_back(linha.get());
        lado.linhas.push_back(std::move(linha));
        // Set for a blank line too. If it is still blank when the side is saved, the comparison
        // finds no difference and the element stays as it is.
        lado.alterado = true;
    });
}

// The line's element leaves the document at once, so that saving the other side or another
// section cannot write a deleted line back; a line the document never held (a blank one included)
// leaves it as it is.
void RepositorioRendPJXML::Excluir(const IdDeclaracao& id, RendPJ* linha, bool dependente)
{
    if (!CacheDe(id))
        throw ERepositorioXMLError(PrefixoMensagemRendPJ +
                                   QStringLiteral("Erro ao Excluir Rendimento PJ com Declaração inativa"));
    Lado& lado = LadoDe(dependente);
    // Found by address, without looking inside the line, so a null pointer or a line of the other
    // side simply has no match.
    const auto posicao = std::find_if(lado.linhas.begin(), lado.linhas.end(),
                                      [linha](const auto& propria) { return propria.get() == linha; });
    if (posicao == lado.linhas.end())
        return; // not ours: nothing to free
    // The view and the record of stored blanks let go of the line before the erase destroys it;
    // after that `linha` must not be used.
    std::erase(*lado.visao, linha);
    lado.brancas.Esquecer(linha);
    lado.linhas.erase(posicao);
    lado.alterado = true;
    ComMensagemRepositorio(MensagemSalvarRendPJ(dependente), [&] {
        // A rebuild writes the whole side, so edits made in place to the remaining lines enter the
        // document here as well. The file itself is written only by a save.
        if (!GuardaOMesmoLado(dependente, id))
            ReconstruirElemento(dependente);
    });
}

void RepositorioRendPJXML::Salvar(const IdDeclaracao& id, bool dependente)
{
    if (!CacheDe(id))
        throw ERepositorioXMLError(PrefixoMensagemRendPJ +
                                   QStringLiteral("Erro ao Salvar Rendimento PJ com Declaração inativa"));
    ComMensagemRepositorio(MensagemSalvarRendPJ(dependente), [&] {
        if (!GuardaOMesmoLado(dependente, id))
            ReconstruirElemento(dependente);
        central_->SalvarArquivoDeclaracao();
    });
    // Reached only when the file was written; after a failure the side stays marked and
    // SalvarAlteracoes will try it again.
    LadoDe(dependente).alterado = false;
}

// Tells whether a save would write this line: yes for a filled one, and for a blank one only if
// the file's own element for it is remembered. It does not check that the line belongs to the
// side.
bool RepositorioRendPJXML::Guarda(const IdDeclaracao& id, const RendPJ& linha, bool dependente)
{
    if (!CacheDe(id))
        return false;
    return !FabricaRendPJ::EstaEmBranco(linha) || LadoDe(dependente).brancas.Guardado(linha);
}

namespace
{

// Every line, a blank one too: what a side's element reads as.
void EscreverTodas(const FabricaColecaoRendPJ::Lista& linhas, NoXML elemento)
{
    // No blank test here, unlike the factory's writers. With one, a blank line deleted by the user
    // would be missing from both versions and its removal would go unnoticed.
    for (const auto& linha : linhas)
        FabricaRendPJ::CriarElemento(*linha, elemento.append_child(ElementoLinha));
}

} // namespace

// Whether the side the document holds (or its absence) reads as exactly the lines written, each as
// its writer writes it, a blank one the file holds included; its shorter form then stays as the
// file holds it. A blank line the file holds and the user deleted is a change; one the ficha
// included and dropped unstored is none.
bool RepositorioRendPJXML::GuardaOMesmoLado(bool dependente, const IdDeclaracao& id)
{
    DocumentoXML rascunho;
    NoXML novo = rascunho.append_child(dependente ? ElementoDependente : ElementoTitular);
    const Lado& lado = LadoDe(dependente);
    // Example: the file holds a filled line and a blank one. While both are kept the draft has two
    // elements, like the stored side; once the blank one is deleted it has one, and the side is
    // rebuilt.
    for (const auto& linha : lado.linhas)
        if (!FabricaRendPJ::EstaEmBranco(*linha) || lado.brancas.Guardado(*linha))
            FabricaRendPJ::CriarElemento(*linha, novo.append_child(ElementoLinha));
    return ElementoXML::GuardaOMesmo(ElementoLido(dependente), novo, [&id](NoXML lido, NoXML destino) {
        EscreverTodas(FabricaColecaoRendPJ::CriarLista(lido, id), destino);
    });
}

// A mark counts only while the cache belongs to the open declaration, so one left behind after a
// failed load or a switch to another declaration is ignored. The array is indexed directly because
// LadoDe is not const.
bool RepositorioRendPJXML::LadoAlterado(bool dependente) const
{
    const auto aberta = central_->ObterIdDeclaracaoAberta();
    return lados_[dependente ? 1 : 0].alterado && aberta && CacheDe(*aberta);
}

bool RepositorioRendPJXML::TemAlteracoes() const
{
    return LadoAlterado(false) || LadoAlterado(true);
}

void RepositorioRendPJXML::SalvarAlteracoes()
{
    PrimeiraFalha falha;
    // Each side is tried on its own, so a failure in the holder's does not keep the dependants'
    // from being saved; the failure is raised after both.
    for (const bool dependente : {false, true})
        if (LadoAlterado(dependente))
            falha.Tentar([&] { Salvar(*central_->ObterIdDeclaracaoAberta(), dependente); });
    falha.Relancar();
}

// Clears only the marks: lines already included or deleted stay so in memory and in the document.
void RepositorioRendPJXML::DescartarAlteracoes()
{
    for (Lado& lado : lados_)
        lado.alterado = false;
}

void RepositorioRendPJXML::ReconstruirElemento(bool dependente)
{
    // The new element is filled beside the old one, which is removed last. If writing fails, the
    // new one is taken out again and the stored side remains whole.
    NoXML antigo = ObterElemento(dependente);
    NoXML secao = antigo.parent();
    // Inserted right after the old element, so it takes the same place in the section once the old
    // one is gone.
    NoXML novo = secao.insert_child_after(antigo.name(), antigo);
    if (!novo)
        throw std::runtime_error("elemento não pôde ser criado");
    try {
        FabricaColecaoRendPJ::CriarElemento(LadoDe(dependente).linhas, novo, LadoDe(dependente).brancas);
    } catch (...) {
        secao.remove_child(novo);
        throw;
    }
    secao.remove_child(antigo);
}

// The cadastro has a separate method per side for this total, so the side is chosen here instead
// of being passed on.
double ControladorRendPJ::ObterTotalDecimoTerceiro(const IdDeclaracao& id, bool dependente)
{
    return dependente ? cadastro_->ObterDecimoTerceiroDependentes(id)
                      : cadastro_->ObterDecimoTerceiroTitular(id);
}
