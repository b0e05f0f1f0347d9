// The facade's own part: its construction and wiring, the controllers it owns, the stored
// declarations, and what asks the store's saving unit (gravacao_armazem.h) before a declaration is
// opened, checked, deleted, closed or copied. The sections' pass-throughs live beside it, one unit
// per group of the model: fachada_vesk_pessoas.cpp, fachada_vesk_rendimentos.cpp,
// fachada_vesk_bens_pagamentos.cpp, fachada_vesk_ganhos_variacao.cpp, fachada_vesk_atividade_rural.cpp.

#include "persistence/fachada_vesk.h"

// Every controller the facade owns is freed here.
#include "model/resumo.h"
#include "persistence/alimentando_xml.h"
#include "persistence/bem_xml.h"
#include "persistence/cadastro_declaracao.h"
#include "persistence/contribuinte_xml.h"
#include "persistence/controlador_identificacao.h"
#include "persistence/controlador_procurador.h"
#include "persistence/controladores_atividade_rural.h"
#include "persistence/dependente_xml.h"
#include "persistence/divida_xml.h"
#include "persistence/fabrica_vesk.h"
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
#include "persistence/repositorio_vesk_xml.h"
#include "persistence/variacao_cambial_xml.h"

namespace
{

std::shared_ptr<IFachadaVesk>& FachadaGlobal()
{
    static std::shared_ptr<IFachadaVesk> fachada;
    return fachada;
}

} // namespace

FachadaVesk::FachadaVesk() = default;

FachadaVesk::~FachadaVesk()
{
    try {
        gravacao_.SalvarAlteracoes();
    } catch (...) {
        // Nothing may leave a destructor; the file keeps its last saved state.
    }
}

std::shared_ptr<IFachadaVesk> FachadaVesk::Instancia()
{
    std::shared_ptr<IFachadaVesk>& global = FachadaGlobal();
    if (!global) {
        // Kept only once wired, so a failed build is tried again on the next request
        // instead of leaving a facade without controllers.
        auto fachada = std::make_shared<FachadaVesk>();
        FabricaVesk::MontarFachada(*fachada);
        global = std::move(fachada);
    }
    return global;
}

void FachadaVesk::Liberar()
{
    FachadaGlobal().reset();
}

void FachadaVesk::AdotarCadastrosCompartilhados(std::unique_ptr<CadastrosCompartilhados> cadastros)
{
    compartilhados_ = std::move(cadastros);
    gravacao_.DefinirCentral(compartilhados_ ? compartilhados_->central.get() : nullptr);
}

// ---------------------------------------------------------------------------------------
// Changes not yet written, and what a save writes and forgets: the store's own unit decides
// (gravacao_armazem.h); the facade only asks it.

void FachadaVesk::RegistrarRepositorioAlteravel(std::weak_ptr<IRepositorioAlteravel> repositorio)
{
    gravacao_.RegistrarRepositorioAlteravel(std::move(repositorio));
}

bool FachadaVesk::TemAlteracoesPendentes() const
{
    return gravacao_.TemAlteracoesPendentes();
}

void FachadaVesk::AlterarDeclaracoes(const QStringList& identificadores,
                                     const std::function<void()>& alteracao)
{
    gravacao_.AlterarDeclaracoes(identificadores, alteracao);
}

void FachadaVesk::SalvarDeUmaVez(const IdDeclaracao& id, const std::function<void()>& salvar)
{
    gravacao_.SalvarDeUmaVez(id, salvar);
}

void FachadaVesk::SalvarSemDigitacao(const std::function<void()>& salvar)
{
    gravacao_.SalvarDaAberta(salvar, GravacaoArmazem::Origem::DoPrograma);
}

// ---------------------------------------------------------------------------------------
// Controllers

void FachadaVesk::SetControladorIdentificacao(std::unique_ptr<ControladorIdentificacao> c)
{
    identificacao_ = std::move(c);
}
void FachadaVesk::SetControladorConjuge(std::unique_ptr<ControladorConjuge> c)
{
    conjuge_ = std::move(c);
}
void FachadaVesk::SetControladorDependente(std::unique_ptr<ControladorDependente> c)
{
    dependente_ = std::move(c);
}
void FachadaVesk::SetControladorAlimentando(std::unique_ptr<ControladorAlimentando> c)
{
    alimentando_ = std::move(c);
}
void FachadaVesk::SetControladorDeclaracao(std::unique_ptr<ControladorDeclaracao> c)
{
    declaracao_ = std::move(c);
}
void FachadaVesk::SetControladorProcurador(std::unique_ptr<ControladorProcurador> c)
{
    procurador_ = std::move(c);
}
void FachadaVesk::SetControladorRendPJ(std::unique_ptr<ControladorRendPJ> c)
{
    rendPJ_ = std::move(c);
}
void FachadaVesk::SetControladorPagamentos(std::unique_ptr<ControladorPagamentos> c)
{
    pagamentos_ = std::move(c);
}
void FachadaVesk::SetControladorInventariante(std::unique_ptr<ControladorInventariante> c)
{
    inventariante_ = std::move(c);
}
void FachadaVesk::SetControladorBens(std::unique_ptr<ControladorBens> c)
{
    bens_ = std::move(c);
}
void FachadaVesk::SetControladorRendaVariavel(std::unique_ptr<ControladorRendaVariavel> c)
{
    rendaVariavel_ = std::move(c);
}
void FachadaVesk::SetControladorResumos(std::unique_ptr<ControladorResumos> c)
{
    resumos_ = std::move(c);
}
void FachadaVesk::SetControladorDividas(std::unique_ptr<ControladorDividas> c)
{
    dividas_ = std::move(c);
}
void FachadaVesk::SetControladorGanhosCapital(std::unique_ptr<ControladorGanhosCapital> c)
{
    ganhosCapital_ = std::move(c);
}
void FachadaVesk::SetControladorRendImpostoPago(std::unique_ptr<ControladorRendImpostoPago> c)
{
    rendImpostoPago_ = std::move(c);
}
void FachadaVesk::SetControladorRendimentoPFExterior(std::unique_ptr<ControladorRendimentoPFExterior> c)
{
    rendimentoPFExterior_ = std::move(c);
}
void FachadaVesk::SetControladorIdentificacaoAR(std::unique_ptr<ControladorIdentificacaoAR> c)
{
    identificacaoAR_ = std::move(c);
}
void FachadaVesk::SetControladorRendIsentosNaoTributaveis(
    std::unique_ptr<ControladorRendIsentosNaoTributaveis> c)
{
    rendIsentos_ = std::move(c);
}
void FachadaVesk::SetControladorRendTribExclusiva(std::unique_ptr<ControladorRendTribExclusiva> c)
{
    rendTribExclusiva_ = std::move(c);
}
void FachadaVesk::SetControladorRendEspecificacao(std::unique_ptr<ControladorRendEspecificacao> c)
{
    rendEspecificacao_ = std::move(c);
}
void FachadaVesk::SetControladorBensAR(std::unique_ptr<ControladorBensAR> c)
{
    bensAR_ = std::move(c);
}
void FachadaVesk::SetControladorDividasAR(std::unique_ptr<ControladorDividasAR> c)
{
    dividasAR_ = std::move(c);
}
void FachadaVesk::SetControladorRebanhoAR(std::unique_ptr<ControladorRebanhoAR> c)
{
    rebanhoAR_ = std::move(c);
}
void FachadaVesk::SetControladorReceitasDespesasAR(std::unique_ptr<ControladorReceitasDespesasAR> c)
{
    receitasDespesasAR_ = std::move(c);
}
void FachadaVesk::SetControladorReceitasDespesasExteriorAR(
    std::unique_ptr<ControladorReceitasDespesasExteriorAR> c)
{
    receitasDespesasExteriorAR_ = std::move(c);
}
void FachadaVesk::SetControladorResultadoAR(std::unique_ptr<ControladorResultadoAR> c)
{
    resultadoAR_ = std::move(c);
}
void FachadaVesk::SetControladorVariacaoCambial(std::unique_ptr<ControladorVariacaoCambial> c)
{
    variacaoCambial_ = std::move(c);
}

// ---------------------------------------------------------------------------------------
// Stored declarations and summaries

std::shared_ptr<IIteratorIdDeclaracao> FachadaVesk::RecuperarIdDeclaracoes()
{
    return Exigir(declaracao_).RecuperarIdDeclaracoes();
}
std::shared_ptr<IdDeclaracao> FachadaVesk::RecuperarIdDeclaracao(const QString& identificador)
{
    return Exigir(declaracao_).RecuperarIdDeclaracao(identificador);
}

void FachadaVesk::CalcularResumoCompleta(CalculosResumoCompleta& resumo)
{
    Exigir(resumos_).CalcularResumoCompleta(resumo);
}
void FachadaVesk::CalcularResumoSimples(CalculosResumoSimples& resumo)
{
    Exigir(resumos_).CalcularResumoSimples(resumo);
}
void FachadaVesk::CalcularTransporte(CalculosTransporte& resumo)
{
    Exigir(resumos_).CalcularTransporte(resumo);
}

// ---------------------------------------------------------------------------------------
// The declaration itself

// A declaration created writes its three documents and its entry in the index: one change of the
// store, so that a creation told as failed leaves nothing, and one that stood is never told failed.
Declaracao* FachadaVesk::RecuperarDeclaracao(std::shared_ptr<IdDeclaracao> id)
{
    if (id)
        gravacao_.SalvarAlteracoesDeOutra(*id);
    if (id && gravacao_.CriariaForaDeAlteracao(*id)) {
        Declaracao* criada = nullptr;
        AlterarDeclaracoes({id->GetIDDeclaracao()},
                           [&] { criada = Exigir(declaracao_).RecuperarDeclaracao(id); });
        return criada;
    }
    return Exigir(declaracao_).RecuperarDeclaracao(std::move(id));
}
// The declaration's document and the index's entry are one save.
void FachadaVesk::SalvarDeclaracao(const IdDeclaracao& id)
{
    SalvarDeUmaVez(id, [&] { Exigir(declaracao_).SalvarDeclaracao(id); });
}
bool FachadaVesk::VerificarDeclaracao(const IdDeclaracao& id)
{
    gravacao_.SalvarAlteracoes();
    return Exigir(declaracao_).VerificarDeclaracao(id);
}
// The changes of the declaration deleted go with it; those of another one open are written
// first, since deleting closes it.
void FachadaVesk::ExcluirDeclaracao(const IdDeclaracao& id)
{
    gravacao_.SalvarAlteracoesDeOutra(id);
    gravacao_.DescartarAlteracoes();
    Exigir(declaracao_).ExcluirDeclaracao(id);
}
// Closing must not lose what was typed: the pending sections are written before the caches
// are forgotten, and the caches are forgotten even when a write fails (its message follows).
void FachadaVesk::LimparCache()
{
    PrimeiraFalha falha;
    falha.Tentar([&] { gravacao_.SalvarAlteracoes(); });
    Exigir(declaracao_).LimparCache();
    gravacao_.DescartarAlteracoes();
    falha.Relancar();
}

// ---------------------------------------------------------------------------------------
// Order numbers and copies

int FachadaVesk::RecuperarProximoNumeroOrdem(const IdDeclaracao& id)
{
    return Exigir(declaracao_).RecuperarProximoNumeroOrdem(id);
}
// The copy is taken from the files, so they must hold every change first.
void FachadaVesk::CopiarDeclaracao(const IdDeclaracao& origem, const IdDeclaracao& destino)
{
    gravacao_.SalvarAlteracoes();
    Exigir(declaracao_).CopiarDeclaracao(origem, destino);
}
