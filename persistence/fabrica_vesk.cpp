/*
 * Builds the object graph behind the facade in one pass: repositories first, then registries over
 * them, then raw links between the two, and last the controllers, which go to the facade.
 * MontarFachada runs the steps, and the local helpers pass the half-built graph along in two
 * structs, one for section repositories and one for registries that will change owner. Registries
 * that several controllers use travel in CadastrosCompartilhados instead. The order matters
 * because the helpers read plain pointers out of smart pointers: a step run too early, or after
 * ownership has moved, would pass on null without failing at that point.
 */
#include "persistence/fabrica_vesk.h"

#include "model/ini.h"
#include "model/resumo.h"
#include "persistence/alimentando_xml.h"
#include "persistence/atividade_rural_xml.h"
#include "persistence/bem_xml.h"
#include "persistence/cadastro_declaracao.h"
#include "persistence/contribuinte_xml.h"
#include "persistence/controlador_identificacao.h"
#include "persistence/controlador_procurador.h"
#include "persistence/controladores_atividade_rural.h"
#include "persistence/dependente_xml.h"
#include "persistence/divida_xml.h"
#include "persistence/fachada_vesk.h"
#include "persistence/ganho_capital_xml.h"
#include "persistence/inventariante_xml.h"
#include "persistence/outros_rendimentos_xml.h"
#include "persistence/pagamento_xml.h"
#include "persistence/rend_discriminado_xml.h"
#include "persistence/rend_exclusivos_xml.h"
#include "persistence/rend_isentos_xml.h"
#include "persistence/rend_pf_exterior_xml.h"
#include "persistence/rend_pj_xml.h"
#include "persistence/renda_variavel_xml.h"
#include "persistence/repositorio_tabelas.h"
#include "persistence/repositorio_vesk_xml.h"
#include "persistence/variacao_cambial_xml.h"

// Constructor and destructor are defined here because the header only forward-declares the
// registries, and a unique_ptr needs the complete type to delete what it holds. Members go in
// reverse order of declaration, so the registries are freed before this struct lets go of central.
CadastrosCompartilhados::CadastrosCompartilhados() = default;
CadastrosCompartilhados::~CadastrosCompartilhados() = default;

// The first request makes FachadaVesk::Instancia call back into MontarFachada, and the result is
// remembered only once that returns. Nothing run during the build may therefore ask for the facade
// here: it would still find none and start another build inside the first.
std::shared_ptr<IFachadaVesk> FabricaVesk::ObterFachada()
{
    return FachadaVesk::Instancia();
}

void FabricaVesk::LiberarFachada()
{
    // Drops only the global reference. The facade's destructor does the saving, while its
    // controllers and registries still exist, and it runs when the last caller lets go. A request
    // made after this builds a new facade, even if a caller still holds the old one.
    FachadaVesk::Liberar();
}

QString FabricaVesk::TomarAvisoDaAbertura()
{
    // Asked of the repository class, not of an instance, so this call does not go through
    // ObterFachada. The notice concerns the opening of the store, so ask for it after the facade
    // has been obtained.
    return RepositorioVeskXML::TomarAvisoDaAbertura();
}

namespace
{

// Every repository of a section, built over the central repository.
struct RepositoriosSecoes {
    // Also handed to the spouse repository, so two section repositories share this one object.
    std::shared_ptr<RepositorioContribuinteXML> contribuinte;
    std::shared_ptr<RepositorioConjugeXML> conjuge;
    // The exception in this struct: it is built over the folder of reference tables named in the
    // settings, not over the central repository.
    std::shared_ptr<RepositorioTabelasArquivo> tabelas;
    std::shared_ptr<RepositorioDependenteXML> dependente;
    std::shared_ptr<RepositorioAlimentandoXML> alimentando;
    std::shared_ptr<RepositorioRendEspecificacaoXML> rendEspecificacao;
    std::shared_ptr<RepositorioInventarianteXML> inventariante;
    std::shared_ptr<RepositorioRendPJXML> rendPJ;
    std::shared_ptr<RepositorioBemXML> bem;
    std::shared_ptr<RepositorioDividaXML> divida;
    std::shared_ptr<RepositorioRendaVariavelXML> rendaVariavel;
    std::shared_ptr<RepositorioGanhosCapitalXML> ganhosCapital;
    std::shared_ptr<RepositorioRendImpostoPagoXML> rendImpostoPago;
    // This one and rendPFDependente feed a single registry, CadastroRendimentosPFExterior, so
    // repositories and registries do not pair off one to one.
    std::shared_ptr<RepositorioRendPFXML> rendPF;
    std::shared_ptr<RepositorioRendPFDependenteXML> rendPFDependente;
    std::shared_ptr<RepositorioPagamentoXML> pagamento;
    std::shared_ptr<RepositorioIdentificacaoARXML> identificacaoAR;
    std::shared_ptr<RepositorioRendIsentosNaoTributaveisXML> rendIsentos;
    std::shared_ptr<RepositorioRendTribExclusivaXML> rendTribExclusiva;
    std::shared_ptr<RepositorioBensARXML> bensAR;
    std::shared_ptr<RepositorioDividaARXML> dividaAR;
    std::shared_ptr<RepositorioRebanhoARXML> rebanhoAR;
    std::shared_ptr<RepositorioReceitasDespesasARXML> receitasDespesasAR;
    std::shared_ptr<RepositorioReceitasDespesasExteriorARXML> receitasDespesasExteriorAR;
    std::shared_ptr<RepositorioResultadoARXML> resultadoAR;
    std::shared_ptr<RepositorioVariacaoCambialXML> variacaoCambial;
};

// The registries that a controller takes over, kept here between their creation and the
// creation of their controllers.
struct CadastrosProprios {
    // Each pointer in this struct is moved out in EntregarControladores and is null from then on.
    // If the build throws before that, the struct still owns the registries and frees them.
    std::unique_ptr<CadastroContribuintes> contribuintes;
    std::unique_ptr<CadastroConjuges> conjuges;
    std::unique_ptr<CadastroPagamentos> pagamentos;
    std::unique_ptr<CadastroAlimentandos> alimentandos;
    std::unique_ptr<CadastroRendPJ> rendPJ;
    std::unique_ptr<CadastroBens> bens;
    std::unique_ptr<CadastroDividas> dividas;
    std::unique_ptr<CadastroGanhosCapital> ganhosCapital;
    std::unique_ptr<CadastroRendImpostoPago> rendImpostoPago;
    std::unique_ptr<CadastroRendimentosPFExterior> rendimentosPFExterior;
    std::unique_ptr<CadastroDependentes> dependentes;
    std::unique_ptr<CadastroIdentificacaoAR> identificacaoAR;
    std::unique_ptr<CadastroRendIsentosNaoTributaveis> rendIsentos;
    std::unique_ptr<CadastroRendTribExclusiva> rendTribExclusiva;
    std::unique_ptr<CadastroResultadoAR> resultadoAR;
    std::unique_ptr<CadastroVariacaoCambial> variacaoCambial;
    std::unique_ptr<CadastroRendEspecificacoes> rendEspecificacoes;
};

void CriarPrimeirosRepositorios(const std::shared_ptr<RepositorioVeskXML>& central, RepositoriosSecoes& r)
{
    r.contribuinte = std::make_shared<RepositorioContribuinteXML>(central);
    // Takes the taxpayer repository as well, so it must come after the line above; before it,
    // r.contribuinte would be an empty pointer.
    r.conjuge = std::make_shared<RepositorioConjugeXML>(central, r.contribuinte);
    // The folder is read from the settings once, at this point; a later change of the setting does
    // not reach this repository through here.
    r.tabelas = std::make_shared<RepositorioTabelasArquivo>(TIni::Create()->GetDirTabBases());
    r.dependente = std::make_shared<RepositorioDependenteXML>(central);
    r.alimentando = std::make_shared<RepositorioAlimentandoXML>(central);
    r.rendEspecificacao = std::make_shared<RepositorioRendEspecificacaoXML>(central);
    r.inventariante = std::make_shared<RepositorioInventarianteXML>(central);
}

void CriarDemaisRepositorios(const std::shared_ptr<RepositorioVeskXML>& central, RepositoriosSecoes& r)
{
    // From here on each repository receives only the central one, so no line in this function
    // needs the result of another.
    r.rendPJ = std::make_shared<RepositorioRendPJXML>(central);
    r.bem = std::make_shared<RepositorioBemXML>(central);
    r.divida = std::make_shared<RepositorioDividaXML>(central);
    r.rendaVariavel = std::make_shared<RepositorioRendaVariavelXML>(central);
    r.ganhosCapital = std::make_shared<RepositorioGanhosCapitalXML>(central);
    r.rendImpostoPago = std::make_shared<RepositorioRendImpostoPagoXML>(central);
    r.rendPF = std::make_shared<RepositorioRendPFXML>(central);
    r.rendPFDependente = std::make_shared<RepositorioRendPFDependenteXML>(central);
    r.pagamento = std::make_shared<RepositorioPagamentoXML>(central);
    r.identificacaoAR = std::make_shared<RepositorioIdentificacaoARXML>(central);
    r.rendIsentos = std::make_shared<RepositorioRendIsentosNaoTributaveisXML>(central);
    r.rendTribExclusiva = std::make_shared<RepositorioRendTribExclusivaXML>(central);
    r.bensAR = std::make_shared<RepositorioBensARXML>(central);
    r.dividaAR = std::make_shared<RepositorioDividaARXML>(central);
    r.rebanhoAR = std::make_shared<RepositorioRebanhoARXML>(central);
    r.receitasDespesasAR = std::make_shared<RepositorioReceitasDespesasARXML>(central);
    r.receitasDespesasExteriorAR = std::make_shared<RepositorioReceitasDespesasExteriorARXML>(central);
    r.resultadoAR = std::make_shared<RepositorioResultadoARXML>(central);
    r.variacaoCambial = std::make_shared<RepositorioVariacaoCambialXML>(central);
}

void CriarCadastros(const RepositoriosSecoes& r, const std::shared_ptr<RepositorioVeskXML>& central,
                    CadastrosProprios& p, CadastrosCompartilhados& c)
{
    // The registries are created in dependency order, not by section. CadastroInventariantes is
    // absent because MontarFachada has already made it.
    p.contribuintes = std::make_unique<CadastroContribuintes>(r.contribuinte);
    // Held by shared_ptr, unlike the other registries, because the identification controller
    // receives its own share of it later.
    c.tabelas = CadastroTabelas::Criar(r.tabelas);
    p.conjuges = std::make_unique<CadastroConjuges>(r.conjuge);
    p.pagamentos = std::make_unique<CadastroPagamentos>(r.pagamento);
    // Keeps to the order of the lines: the payments registry must already exist, since get() on an
    // empty unique_ptr gives null and the compiler would accept it.
    p.alimentandos = std::make_unique<CadastroAlimentandos>(r.alimentando, p.pagamentos.get());
    p.rendPJ = std::make_unique<CadastroRendPJ>(r.rendPJ);
    // Built directly over the central repository, since it deals with whole declarations and not
    // with one section.
    c.declaracoes = std::make_unique<CadastroDeclaracoes>(central);
    p.bens = std::make_unique<CadastroBens>(r.bem);
    p.dividas = std::make_unique<CadastroDividas>(r.divida);
    c.rendaVariavel = std::make_unique<CadastroRendaVariavel>(r.rendaVariavel);
    p.ganhosCapital = std::make_unique<CadastroGanhosCapital>(r.ganhosCapital);
    p.rendImpostoPago = std::make_unique<CadastroRendImpostoPago>(r.rendImpostoPago);
    // Two repositories behind one registry: rendPF and rendPFDependente.
    p.rendimentosPFExterior = std::make_unique<CadastroRendimentosPFExterior>(r.rendPF, r.rendPFDependente);
    // Needs both the capital gains and the payments registries, which is why it stands well after
    // them. Moving it up beside alimentandos would pass a null ganhosCapital.
    p.dependentes =
        std::make_unique<CadastroDependentes>(r.dependente, p.ganhosCapital.get(), p.pagamentos.get());
    p.identificacaoAR = std::make_unique<CadastroIdentificacaoAR>(r.identificacaoAR);
    p.rendIsentos = std::make_unique<CadastroRendIsentosNaoTributaveis>(r.rendIsentos);
    p.rendTribExclusiva = std::make_unique<CadastroRendTribExclusiva>(r.rendTribExclusiva);
    c.bensAR = std::make_unique<CadastroBensAR>(r.bensAR);
    c.dividasAR = std::make_unique<CadastroDividasAR>(r.dividaAR);
    c.rebanhoAR = std::make_unique<CadastroRebanhoAR>(r.rebanhoAR);
    c.receitasDespesasAR = std::make_unique<CadastroReceitasDespesasAR>(r.receitasDespesasAR);
    c.receitasDespesasExteriorAR =
        std::make_unique<CadastroReceitasDespesasExteriorAR>(r.receitasDespesasExteriorAR);
    p.resultadoAR = std::make_unique<CadastroResultadoAR>(r.resultadoAR);
    p.variacaoCambial = std::make_unique<CadastroVariacaoCambial>(r.variacaoCambial);
    p.rendEspecificacoes = std::make_unique<CadastroRendEspecificacoes>(r.rendEspecificacao);
}

// The repositories that compute lines from other sections get those sections' registries.
void LigarRepositorios(const RepositoriosSecoes& r, const CadastrosProprios& p,
                       const CadastrosCompartilhados& c)
{
    // These links run back from repositories to registries, while registries hold repositories by
    // shared_ptr. Plain pointers keep the two directions from forming an ownership cycle that
    // would never be freed. They own nothing, so the registries must outlive their use.
    r.rendIsentos->SetCadastroResultadoAR(p.resultadoAR.get());
    r.rendIsentos->SetCadastroGanhosCapital(p.ganhosCapital.get());
    r.rendIsentos->SetCadastroVariacaoCambial(p.variacaoCambial.get());
    // Makes a chain of two steps: the exempt income repository is linked to the rural result
    // registry, whose repository is linked here to the receipts and expenses of both sides, Brazil
    // and abroad.
    r.resultadoAR->SetCadastroReceitasDespesasAR(c.receitasDespesasAR.get());
    r.resultadoAR->SetCadastroReceitasDespesasExteriorAR(c.receitasDespesasExteriorAR.get());
    // Capital gains and exchange variation are linked both here and to rendIsentos, so a change in
    // what those two registries return can affect both income sections.
    r.rendTribExclusiva->SetCadastroRendPJ(p.rendPJ.get());
    r.rendTribExclusiva->SetCadastroRendaVariavel(c.rendaVariavel.get());
    r.rendTribExclusiva->SetCadastroGanhosCapital(p.ganhosCapital.get());
    r.rendTribExclusiva->SetCadastroVariacaoCambial(p.variacaoCambial.get());
}

// The central repository links these into every declaration it hands out.
void RegistrarCadastros(IRepositorioDeclaracao& central, const CadastrosProprios& p,
                        const CadastrosCompartilhados& c)
{
    // The central repository receives plain pointers and owns none of these registries.
    // CadastroInventariantes is not in this list because MontarFachada registers it earlier, on
    // its own. A new section registry needs a line here as well as its creation in CriarCadastros.
    central.SetCadastroContribuintes(p.contribuintes.get());
    central.SetCadastroConjuges(p.conjuges.get());
    central.SetCadastroDependentes(p.dependentes.get());
    central.SetCadastroAlimentandos(p.alimentandos.get());
    central.SetCadastroRendPJ(p.rendPJ.get());
    central.SetCadastroBens(p.bens.get());
    central.SetCadastroDividas(p.dividas.get());
    central.SetCadastroRendimentosPFExterior(p.rendimentosPFExterior.get());
    central.SetCadastroRendIsentosNaoTributaveis(p.rendIsentos.get());
    central.SetCadastroRendTribExclusiva(p.rendTribExclusiva.get());
    central.SetCadastroRendImpostoPago(p.rendImpostoPago.get());
    central.SetCadastroGanhosCapital(p.ganhosCapital.get());
    central.SetCadastroVariacaoCambial(p.variacaoCambial.get());
    central.SetCadastroPagamentos(p.pagamentos.get());
    central.SetCadastroRendaVariavel(c.rendaVariavel.get());
    central.SetCadastroIdentificacaoAR(p.identificacaoAR.get());
    central.SetCadastroResultadoAR(p.resultadoAR.get());
    central.SetCadastroReceitasDespesasAR(c.receitasDespesasAR.get());
    central.SetCadastroReceitasDespesasExteriorAR(c.receitasDespesasExteriorAR.get());
    central.SetCadastroRebanhoAR(c.rebanhoAR.get());
    central.SetCadastroBensAR(c.bensAR.get());
    central.SetCadastroDividasAR(c.dividasAR.get());
    // One registry serves every specification type from 1 to 7, so the loop makes seven calls with
    // the same pointer: tipo 1 first, tipo 7 last, both ends included.
    for (int tipo = 1; tipo <= 7; ++tipo)
        central.SetCadastroRendEspecificacoes(tipo, p.rendEspecificacoes.get());
}

// The list repositories keep their changes until written; the facade writes them before a
// declaration is closed and at the end of the run.
void RegistrarAlteraveis(FachadaVesk& fachada, const RepositoriosSecoes& r)
{
    // Thirteen of the twenty-six section repositories are listed. A repository that starts holding
    // back changes must be added here, or the facade's saving unit will not know of it. Each entry
    // is converted to IRepositorioAlteravel, so it must implement that interface.
    const std::shared_ptr<IRepositorioAlteravel> alteraveis[] = {
        r.dependente,     r.alimentando, r.rendEspecificacao,
        r.rendPJ,         r.bem,         r.divida,
        r.ganhosCapital,  r.pagamento,   r.identificacaoAR,
        r.bensAR,         r.dividaAR,    r.receitasDespesasExteriorAR,
        r.variacaoCambial};
    // The facade takes a weak_ptr, so registering does not keep a repository alive; the registries
    // built over it do that once the local struct is gone.
    for (const auto& repositorio : alteraveis)
        fachada.RegistrarRepositorioAlteravel(repositorio);
}

// Each controller takes over the registry of its own section; the shared ones are borrowed.
void EntregarControladores(FachadaVesk& fachada, CadastrosProprios& p, CadastrosCompartilhados& c)
{
    // Taken before the move below empties p.conjuges. Moving a unique_ptr changes the owner but
    // not the address of the object, so the reference stays good.
    CadastroConjuges& conjuges = *p.conjuges;
    CadastroDeclaracoes& declaracoes = *c.declaracoes;
    // Takes two registries, taxpayer and spouse, plus a share of the reference tables.
    fachada.SetControladorIdentificacao(std::make_unique<ControladorIdentificacao>(
        std::move(p.contribuintes), std::move(p.conjuges), c.tabelas));
    // Borrows the spouse registry that the identification controller now owns, so it may be used
    // only while that controller exists. Writing *p.conjuges here would dereference null.
    fachada.SetControladorConjuge(std::make_unique<ControladorConjuge>(conjuges));
    // Owns its section's registry but only borrows the one of declarations, which the facade
    // already holds through the shared registries.
    fachada.SetControladorDependente(
        std::make_unique<ControladorDependente>(std::move(p.dependentes), declaracoes));
    fachada.SetControladorAlimentando(
        std::make_unique<ControladorAlimentando>(std::move(p.alimentandos), declaracoes));
    fachada.SetControladorDeclaracao(std::make_unique<ControladorDeclaracao>(declaracoes));
    fachada.SetControladorRendPJ(std::make_unique<ControladorRendPJ>(std::move(p.rendPJ)));
    fachada.SetControladorBens(std::make_unique<ControladorBens>(std::move(p.bens)));
    fachada.SetControladorDividas(std::make_unique<ControladorDividas>(std::move(p.dividas)));
    // Borrowed, not moved: this registry stays in CadastrosCompartilhados, and so do those of the
    // rural controllers below that are passed with an asterisk.
    fachada.SetControladorRendaVariavel(std::make_unique<ControladorRendaVariavel>(*c.rendaVariavel));
    fachada.SetControladorGanhosCapital(
        std::make_unique<ControladorGanhosCapital>(std::move(p.ganhosCapital)));
    // The lambda outlives this function, which is fine because declaracoes refers to the registry
    // on the heap, not to a local. It looks the declaration up on each call, straight in the
    // registry, without the saving step that FachadaVesk::RecuperarDeclaracao makes first.
    fachada.SetControladorResumos(std::make_unique<ControladorResumos>(
        [&declaracoes](const IdDeclaracao& id) { return declaracoes.RecuperarDeclaracao(id); }));
    fachada.SetControladorRendImpostoPago(
        std::make_unique<ControladorRendImpostoPago>(std::move(p.rendImpostoPago)));
    fachada.SetControladorRendimentoPFExterior(
        std::make_unique<ControladorRendimentoPFExterior>(std::move(p.rendimentosPFExterior)));
    fachada.SetControladorPagamentos(std::make_unique<ControladorPagamentos>(std::move(p.pagamentos)));
    fachada.SetControladorIdentificacaoAR(
        std::make_unique<ControladorIdentificacaoAR>(std::move(p.identificacaoAR)));
    fachada.SetControladorRendIsentosNaoTributaveis(
        std::make_unique<ControladorRendIsentosNaoTributaveis>(std::move(p.rendIsentos)));
    fachada.SetControladorRendTribExclusiva(
        std::make_unique<ControladorRendTribExclusiva>(std::move(p.rendTribExclusiva)));
    fachada.SetControladorBensAR(std::make_unique<ControladorBensAR>(*c.bensAR));
    fachada.SetControladorDividasAR(std::make_unique<ControladorDividasAR>(*c.dividasAR));
    fachada.SetControladorRebanhoAR(std::make_unique<ControladorRebanhoAR>(*c.rebanhoAR));
    fachada.SetControladorReceitasDespesasAR(
        std::make_unique<ControladorReceitasDespesasAR>(*c.receitasDespesasAR));
    fachada.SetControladorReceitasDespesasExteriorAR(
        std::make_unique<ControladorReceitasDespesasExteriorAR>(*c.receitasDespesasExteriorAR));
    fachada.SetControladorResultadoAR(std::make_unique<ControladorResultadoAR>(std::move(p.resultadoAR)));
    fachada.SetControladorVariacaoCambial(
        std::make_unique<ControladorVariacaoCambial>(std::move(p.variacaoCambial)));
    // Receives the declarations registry as a pointer, where the controllers above take a
    // reference; it is borrowed all the same.
    fachada.SetControladorRendEspecificacao(
        std::make_unique<ControladorRendEspecificacao>(std::move(p.rendEspecificacoes), &declaracoes));
}

} // namespace

// The links between registries are raw pointers into objects the facade owns, so every link
// is made before anything changes hands, and the shared registries reach the facade before
// any controller that borrows them.
void FabricaVesk::MontarFachada(FachadaVesk& fachada)
{
    // If any step throws, Instancia does not keep the facade, and the next request starts again
    // from an empty one.
    auto compartilhados = std::make_unique<CadastrosCompartilhados>();
    auto central = std::make_shared<RepositorioVeskXML>();
    // Must be set before the facade adopts the struct: AdotarCadastrosCompartilhados reads this
    // field to tell the saving unit which central repository it works on. The typed local is kept
    // for the helpers.
    compartilhados->central = central;

    RepositoriosSecoes repositorios;
    CriarPrimeirosRepositorios(central, repositorios);

    // Needs only the repository made in the step above, so registry, link and controller for this
    // section are finished before the remaining repositories are created.
    compartilhados->inventariantes = std::make_unique<CadastroInventariantes>(repositorios.inventariante);
    central->SetCadastroInventariantes(compartilhados->inventariantes.get());
    // Holds a reference to the registry, not to the struct, so it stays valid when the struct is
    // moved to the facade. The controller waits in this local until the facade owns that registry.
    auto controladorInventariante =
        std::make_unique<ControladorInventariante>(*compartilhados->inventariantes);

    CriarDemaisRepositorios(central, repositorios);
    CadastrosProprios proprios;
    // Fills both structs, so it must precede the two linking steps, which read their pointers with
    // get().
    CriarCadastros(repositorios, central, proprios, *compartilhados);
    // This and the next step must come before EntregarControladores: once the controllers have
    // taken the registries, get() would return null and the links would be lost without any error.
    LigarRepositorios(repositorios, proprios, *compartilhados);
    RegistrarCadastros(*central, proprios, *compartilhados);

    // The move on the next line leaves compartilhados null, while the struct itself stays where it
    // was; this reference is how the remaining steps reach it.
    CadastrosCompartilhados& emprestados = *compartilhados;
    fachada.AdotarCadastrosCompartilhados(std::move(compartilhados));
    fachada.SetControladorInventariante(std::move(controladorInventariante));
    // Leaves proprios empty, so its destruction at the end of this function frees no registry.
    EntregarControladores(fachada, proprios, emprestados);
    // Uses the local struct while it still holds the repositories. When the function returns, the
    // local references go, and each repository lives on through the registries and repositories
    // that share it.
    RegistrarAlteraveis(fachada, repositorios);
}
