#include "persistence/fachada_vesk.h"

#include "model/declaracao.h"
#include "model/msg_erro.h"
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
#include "persistence/transacao_armazem.h"
#include "persistence/variacao_cambial_xml.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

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
        SalvarAlteracoes();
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
}

namespace
{

// What a failure says to the user.
QString MensagemDaFalha(const std::exception_ptr& falha)
{
    try {
        std::rethrow_exception(falha);
    } catch (const EVeskBase& e) {
        return e.Mensagem();
    } catch (const std::exception& e) {
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
        return QStringLiteral("erro desconhecido");
    }
}

// Told after a save that failed: memory no longer holds what it would have written.
QString MensagemGravacaoDescartada()
{
    return QStringLiteral("Nada desta gravação ficou gravado, e o que foi digitado para ela foi descartado: "
                          "abra a declaração e digite-o de novo.");
}

} // namespace

template <class Controlador> Controlador& FachadaVesk::Exigir(const std::unique_ptr<Controlador>& controlador)
{
    if (!controlador)
        throw std::logic_error("fachada sem o controlador pedido");
    return *controlador;
}

// ---------------------------------------------------------------------------------------
// Changes not yet written: each list repository keeps its own; the facade only asks them.

void FachadaVesk::RegistrarRepositorioAlteravel(std::weak_ptr<IRepositorioAlteravel> repositorio)
{
    alteraveis_.push_back(std::move(repositorio));
}

bool FachadaVesk::TemAlteracoesPendentes() const
{
    return std::any_of(alteraveis_.begin(), alteraveis_.end(), [](const auto& fraco) {
        const auto repositorio = fraco.lock();
        return repositorio && repositorio->TemAlteracoes();
    });
}

// The pending changes belong to the open declaration: they are one save of it, which forgets them
// unwritten when it fails (SalvarDeUmaVez), so that a later save never writes what was told failed.
void FachadaVesk::SalvarAlteracoes()
{
    if (!TemAlteracoesPendentes())
        return;
    const auto gravar = [this] {
        PrimeiraFalha falha;
        for (const auto& fraco : alteraveis_)
            if (const auto repositorio = fraco.lock())
                falha.Tentar([&] { repositorio->SalvarAlteracoes(); });
        falha.Relancar();
    };
    const auto aberta = compartilhados_ && compartilhados_->central
                            ? compartilhados_->central->ObterIdDeclaracaoAberta()
                            : nullptr;
    if (aberta)
        SalvarDeUmaVez(*aberta, gravar);
    else
        gravar();
}

// Changes belong to the open declaration; before another one is opened they are written, or
// switching would drop them.
void FachadaVesk::SalvarAlteracoesDeOutra(const IdDeclaracao& id)
{
    if (!compartilhados_ || !compartilhados_->central || !compartilhados_->central->EhDeclaracaoAberta(id))
        SalvarAlteracoes();
}

void FachadaVesk::DescartarAlteracoes()
{
    for (const auto& fraco : alteraveis_)
        if (const auto repositorio = fraco.lock())
            repositorio->DescartarAlteracoes();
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
// Identification and reference tables

Contribuinte* FachadaVesk::RecuperarContribuinte(const IdDeclaracao& id)
{
    return Exigir(identificacao_).RecuperarContribuinte(id);
}
void FachadaVesk::SalvarContribuinte(const IdDeclaracao& id)
{
    SalvarDeUmaVez(id, [&] { Exigir(identificacao_).SalvarContribuinte(id); });
}
std::shared_ptr<IIteratorTabela> FachadaVesk::ObterTabelaNaturezaOcupacao()
{
    return Exigir(identificacao_).ObterTabelaNaturezaOcupacao();
}
std::shared_ptr<IIteratorTabela> FachadaVesk::ObterTabelaOcupacaoPrincipal()
{
    return Exigir(identificacao_).ObterTabelaOcupacaoPrincipal();
}
std::shared_ptr<IIteratorRepresentacao> FachadaVesk::ObterTabelaRepresentacoes()
{
    return Exigir(identificacao_).ObterTabelaRepresentacoes();
}
std::shared_ptr<IIteratorCEP> FachadaVesk::ObterTabelaCeps()
{
    return Exigir(identificacao_).ObterTabelaCeps();
}
std::shared_ptr<IIteratorTabela> FachadaVesk::ObterTabelaUFs()
{
    return Exigir(identificacao_).ObterTabelaUFs();
}
std::shared_ptr<IIteratorTabela> FachadaVesk::ObterTabelaMunicipios()
{
    return Exigir(identificacao_).ObterTabelaMunicipios();
}
std::shared_ptr<IIteratorTabela> FachadaVesk::ObterTabelaPaises()
{
    return Exigir(identificacao_).ObterTabelaPaises();
}
std::shared_ptr<IIteratorTabela> FachadaVesk::ObterTabelaTipoLogradouros()
{
    return Exigir(identificacao_).ObterTabelaTipoLogradouros();
}
std::shared_ptr<IIteratorTabela> FachadaVesk::ObterTabelaDependencias()
{
    return Exigir(identificacao_).ObterTabelaDependencias();
}
std::shared_ptr<IIteratorTabela> FachadaVesk::ObterTabelaTipoBens()
{
    return Exigir(identificacao_).ObterTabelaTipoBens();
}
std::shared_ptr<IIteratorTabela> FachadaVesk::ObterTabelaTipoBensAR()
{
    return Exigir(identificacao_).ObterTabelaTipoBensAR();
}
std::shared_ptr<IIteratorTabela> FachadaVesk::ObterTabelaTipoDivida()
{
    return Exigir(identificacao_).ObterTabelaTipoDivida();
}
std::shared_ptr<IIteratorTabela> FachadaVesk::ObterTabelaTipoPagamentos()
{
    return Exigir(identificacao_).ObterTabelaTipoPagamentos();
}
std::shared_ptr<IIteratorTabela> FachadaVesk::ObterTabelaTipoAtividadesRurais()
{
    return Exigir(identificacao_).ObterTabelaTipoAtividadesRurais();
}
std::shared_ptr<IIteratorTabela> FachadaVesk::ObterTabelaCondicoesExploracao()
{
    return Exigir(identificacao_).ObterTabelaCondicoesExploracao();
}
std::shared_ptr<IIteratorTabela> FachadaVesk::ObterTabelaBancos()
{
    return Exigir(identificacao_).ObterTabelaBancos();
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
// Dependants

std::shared_ptr<IIteratorDependentes> FachadaVesk::RecuperarDependentes(const IdDeclaracao& id,
                                                                        TOrdenacao ordenacao)
{
    return Exigir(dependente_).Recuperar(id, ordenacao);
}
void FachadaVesk::SalvarDependentes(const IdDeclaracao& id)
{
    SalvarDeUmaVez(id, [&] { Exigir(dependente_).Salvar(id); });
}
Dependente* FachadaVesk::IncluirDependente(const IdDeclaracao& id, std::unique_ptr<Dependente> dependente)
{
    Dependente* incluido = Exigir(dependente_).Incluir(id, std::move(dependente));
    return incluido;
}
void FachadaVesk::AtualizarDependente(const IdDeclaracao& id, Dependente*)
{
    Exigir(dependente_).Atualizar(id);
}
void FachadaVesk::ExcluirDependente(const IdDeclaracao& id, Dependente* dependente)
{
    const QString chave = dependente ? dependente->GetCPF().left(8) : QString();
    ExcluirVariacaoCambialDoCPF(id, chave);
    SalvarVariacaoCambial(id);
    Exigir(dependente_).Excluir(id, dependente);
}
Dependente* FachadaVesk::LocalizarDependente(const IdDeclaracao& id, int chave)
{
    return Exigir(dependente_).Localizar(id, chave);
}
double FachadaVesk::CalcularDeducaoDependentes(const IdDeclaracao& id)
{
    return Exigir(dependente_).CalcularDeducao(id);
}
int FachadaVesk::ContarDependentesBeneficiarios(const IdDeclaracao& id)
{
    return Exigir(dependente_).ContarBeneficiarios(id);
}
int FachadaVesk::ContarAlimentandosBeneficiarios(const IdDeclaracao& id)
{
    return Exigir(dependente_).ContarAlimentandosBeneficiarios(id);
}

// ---------------------------------------------------------------------------------------
// Alimony recipients

std::shared_ptr<IIteratorAlimentandos> FachadaVesk::RecuperarAlimentandos(const IdDeclaracao& id)
{
    return Exigir(alimentando_).Recuperar(id);
}
void FachadaVesk::SalvarAlimentandos(const IdDeclaracao& id)
{
    SalvarDeUmaVez(id, [&] { Exigir(alimentando_).Salvar(id); });
}
Alimentando* FachadaVesk::IncluirAlimentando(const IdDeclaracao& id, std::unique_ptr<Alimentando> alimentando)
{
    Alimentando* incluido = Exigir(alimentando_).Incluir(id, std::move(alimentando));
    return incluido;
}
void FachadaVesk::AtualizarAlimentando(const IdDeclaracao& id, Alimentando*)
{
    Exigir(alimentando_).Atualizar(id);
}
void FachadaVesk::ExcluirAlimentando(const IdDeclaracao& id, Alimentando* alimentando)
{
    Exigir(alimentando_).Excluir(id, alimentando);
}
Alimentando* FachadaVesk::LocalizarAlimentando(const IdDeclaracao& id, int chave)
{
    return Exigir(alimentando_).Localizar(id, chave);
}

// ---------------------------------------------------------------------------------------
// Income from companies

double FachadaVesk::ObterTotalDecimoTerceiroRendPJ(const IdDeclaracao& id, bool dependente)
{
    return Exigir(rendPJ_).ObterTotalDecimoTerceiro(id, dependente);
}
double FachadaVesk::ObterTotalPrevidenciaOficialRendPJ(const IdDeclaracao& id, bool dependente)
{
    return Exigir(rendPJ_).ObterTotalPrevidenciaOficial(id, dependente);
}
double FachadaVesk::ObterTotalImpostoRetidoFonteRendPJ(const IdDeclaracao& id, bool dependente)
{
    return Exigir(rendPJ_).ObterTotalImpostoRetidoFonte(id, dependente);
}
double FachadaVesk::ObterTotalRendimentosRendPJ(const IdDeclaracao& id, bool dependente)
{
    return Exigir(rendPJ_).ObterTotalRendimentos(id, dependente);
}
QString FachadaVesk::ObterMaiorFontePagadoraRendPJ(const IdDeclaracao& id, bool dependente)
{
    return Exigir(rendPJ_).ObterMaiorFontePagadora(id, dependente);
}
std::shared_ptr<IIteratorRendPJ> FachadaVesk::RecuperarRendPJ(const IdDeclaracao& id, bool dependente)
{
    return Exigir(rendPJ_).Recuperar(id, dependente);
}
void FachadaVesk::IncluirRendPJ(const IdDeclaracao& id, std::unique_ptr<RendPJ> linha, bool dependente)
{
    Exigir(rendPJ_).Incluir(id, std::move(linha), dependente);
}
void FachadaVesk::SalvarRendPJ(const IdDeclaracao& id, bool dependente)
{
    SalvarDeUmaVez(id, [&] { Exigir(rendPJ_).Salvar(id, dependente); });
}
void FachadaVesk::ExcluirRendPJ(const IdDeclaracao& id, RendPJ* linha, bool dependente)
{
    Exigir(rendPJ_).Excluir(id, linha, dependente);
}

// ---------------------------------------------------------------------------------------
// Single-record sections

RendImpostoPago* FachadaVesk::RecuperarRendImpostoPago(const IdDeclaracao& id)
{
    return Exigir(rendImpostoPago_).Recuperar(id);
}
void FachadaVesk::SalvarRendImpostoPago(const IdDeclaracao& id)
{
    SalvarDeUmaVez(id, [&] { Exigir(rendImpostoPago_).Salvar(id); });
}
RendIsentosNaoTributaveis* FachadaVesk::RecuperarRendIsentosNaoTributaveis(const IdDeclaracao& id)
{
    return Exigir(rendIsentos_).Recuperar(id);
}
void FachadaVesk::SalvarRendIsentosNaoTributaveis(const IdDeclaracao& id)
{
    SalvarDeUmaVez(id, [&] { Exigir(rendIsentos_).Salvar(id); });
}

// ---------------------------------------------------------------------------------------
// Assets

double FachadaVesk::ObterTotalBensAnoAnterior(const IdDeclaracao& id)
{
    return Exigir(bens_).ObterTotalAnoAnterior(id);
}
double FachadaVesk::ObterTotalBensAnoAtual(const IdDeclaracao& id)
{
    return Exigir(bens_).ObterTotalAnoAtual(id);
}
std::shared_ptr<IIteratorBem> FachadaVesk::RecuperarBens(const IdDeclaracao& id, TOrdenacao ordenacao)
{
    return Exigir(bens_).Recuperar(id, ordenacao);
}
Bem* FachadaVesk::IncluirBem(const IdDeclaracao& id, std::unique_ptr<Bem> bem)
{
    Bem* incluido = Exigir(bens_).Incluir(id, std::move(bem));
    return incluido;
}
void FachadaVesk::SalvarBens(const IdDeclaracao& id)
{
    SalvarDeUmaVez(id, [&] { Exigir(bens_).Salvar(id); });
}
void FachadaVesk::ExcluirBem(const IdDeclaracao& id, Bem* bem)
{
    Exigir(bens_).Excluir(id, bem);
}
void FachadaVesk::AtualizarBem(const IdDeclaracao& id, Bem*)
{
    Exigir(bens_).Atualizar(id);
}
void FachadaVesk::MudarOrdenacaoBens(const IdDeclaracao& id, TOrdenacao ordenacao)
{
    Exigir(bens_).MudarOrdenacao(id, ordenacao);
}

// ---------------------------------------------------------------------------------------
// The declaration itself

// A declaration created writes its three documents and its entry in the index: one change of the
// store, so that a creation told as failed leaves nothing, and one that stood is never told failed.
Declaracao* FachadaVesk::RecuperarDeclaracao(std::shared_ptr<IdDeclaracao> id)
{
    if (id)
        SalvarAlteracoesDeOutra(*id);
    RepositorioVeskXML* central = compartilhados_ ? compartilhados_->central.get() : nullptr;
    // While a journal waits to be put back, the creation is refused as any save is.
    if (id && !emCurso_ && central && !central->Retendo() && !TransacaoArmazem::Pendente() &&
        central->SeriaCriada(*id)) {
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
    SalvarAlteracoes();
    return Exigir(declaracao_).VerificarDeclaracao(id);
}
// The changes of the declaration deleted go with it; those of another one open are written
// first, since deleting closes it.
void FachadaVesk::ExcluirDeclaracao(const IdDeclaracao& id)
{
    SalvarAlteracoesDeOutra(id);
    DescartarAlteracoes();
    Exigir(declaracao_).ExcluirDeclaracao(id);
}
// Closing must not lose what was typed: the pending sections are written before the caches
// are forgotten, and the caches are forgotten even when a write fails (its message follows).
void FachadaVesk::LimparCache()
{
    PrimeiraFalha falha;
    falha.Tentar([&] { SalvarAlteracoes(); });
    Exigir(declaracao_).LimparCache();
    DescartarAlteracoes();
    falha.Relancar();
}

// A change an earlier failure could not put back is put back now, before anything else is
// written. Whether or not that works, what memory holds was read beside the half-changed files:
// it is forgotten unwritten, and the operation asked for is not made (the caller hears why and
// may repeat it).
void FachadaVesk::FinalizarPendente()
{
    const QString motivo = TransacaoArmazem::RecuperarInterrompida();
    EsquecerMemoria();
    // The journal's own words say what helps.
    if (TransacaoArmazem::Pendente())
        throw ERepositorioXMLError(QStringLiteral("Nada foi alterado. ") + motivo);
    if (!motivo.isEmpty())
        throw ERepositorioXMLError(motivo +
                                   QStringLiteral("\nNada foi alterado desta vez; repita a operação."));
    throw ERepositorioXMLError(QStringLiteral(
        "Uma alteração anterior das declarações armazenadas, que não pudera ser desfeita, foi "
        "desfeita agora: as declarações voltaram a ser como eram antes dela. Nada foi alterado "
        "desta vez; repita a operação."));
}

// The journal keeps what was stored; memory is forgotten before the files are put back, so that
// nothing held changed can be written over them.
void FachadaVesk::AlterarDeclaracoes(const QStringList& identificadores,
                                     const std::function<void()>& alteracao)
{
    // A change made inside another one belongs to it: the outer one writes, confirms or undoes.
    if (emCurso_) {
        for (const QString& identificador : identificadores)
            if (!emCurso_->contains(identificador))
                throw std::logic_error("alteração dentro de outra que não guarda a mesma declaração");
        alteracao();
        return;
    }
    if (TransacaoArmazem::Pendente())
        FinalizarPendente();
    SalvarAlteracoes();
    TransacaoArmazem transacao(identificadores);
    emCurso_ = identificadores;
    RepositorioVeskXML* central = compartilhados_ ? compartilhados_->central.get() : nullptr;
    QString aviso;
    try {
        // Every save of the change is held in memory and each file written once, before the change
        // stands; a failure of that write undoes it like any other.
        if (central)
            central->ReterGravacoes(true);
        alteracao();
        SalvarAlteracoes();
        if (central) {
            central->GravarRetidas();
            central->ReterGravacoes(false);
        }
        aviso = transacao.Confirmar();
        emCurso_.reset();
    } catch (...) {
        emCurso_.reset();
        DescartarAlteracoes();
        const QString naoReposto = transacao.Desfazer();
        EsquecerMemoria();
        if (!naoReposto.isEmpty())
            throw ERepositorioXMLError(
                QStringLiteral("%1\n%2").arg(MensagemDaFalha(std::current_exception()), naoReposto));
        throw;
    }
    // The change stands: a disk that reported an error after that is told beside it, never as a
    // failed change (the caller goes on as after any change that was made).
    if (!aviso.isEmpty())
        TMsgErro::MostrarAviso(QStringLiteral("%s"), {aviso});
}

// What the saves hold is asked before any write: the index's refusal first, then whether one file
// is written (on its own whole or not at all) or several (under the journal, with the pending list
// changes, which the declaration's document would carry anyway). Nothing held after a refusal or a
// failed write may reach the disk with a later save, this declaration's or another's: memory is
// forgotten, and the user hears that what he typed must be typed again. A file that took its place
// stands: a folder flush the disk refused after that is told beside the save that was made.
void FachadaVesk::SalvarDeUmaVez(const IdDeclaracao& id, const std::function<void()>& salvar)
{
    RepositorioVeskXML* central = compartilhados_ ? compartilhados_->central.get() : nullptr;
    if (emCurso_ || !central || central->Retendo()) {
        salvar();
        return;
    }
    central->ReterGravacoes(true);
    QString depoisNoLugar;
    try {
        salvar();
        central->RecusarRetidas();
    } catch (...) {
        EsquecerMemoria();
        throw;
    }
    try {
        if (central->ArquivosRetidos() > 1) {
            AlterarDeclaracoes({id.GetIDDeclaracao()}, [] {});
            return;
        }
        central->GravarRetidas(&depoisNoLugar);
        central->ReterGravacoes(false);
    } catch (const ERepositorioXMLError& erro) {
        EsquecerMemoria();
        throw ERepositorioXMLError(erro.Mensagem() + QStringLiteral("\n") + MensagemGravacaoDescartada());
    } catch (...) {
        EsquecerMemoria();
        throw;
    }
    if (!depoisNoLugar.isEmpty())
        TMsgErro::MostrarAviso(QStringLiteral("%s"),
                               {TransacaoArmazem::MensagemFeitaComErroDoDisco(depoisNoLugar)});
}

void FachadaVesk::EsquecerMemoria()
{
    DescartarAlteracoes();
    if (compartilhados_ && compartilhados_->central)
        compartilhados_->central->DescartarMemoria();
}

Inventariante* FachadaVesk::RecuperarInventariante(const IdDeclaracao& id)
{
    return Exigir(inventariante_).Recuperar(id);
}
void FachadaVesk::SalvarInventariante(const IdDeclaracao& id)
{
    SalvarDeUmaVez(id, [&] { Exigir(inventariante_).Salvar(id); });
}
Procurador* FachadaVesk::RecuperarProcurador(const IdDeclaracao& id)
{
    return procurador_ ? procurador_->Recuperar(id) : nullptr;
}
void FachadaVesk::SalvarProcurador(const IdDeclaracao& id)
{
    SalvarDeUmaVez(id, [&] {
        if (procurador_)
            procurador_->Salvar(id);
    });
}

// ---------------------------------------------------------------------------------------
// Variable income

ColecaoRendaVariavel* FachadaVesk::RecuperarRendaVariavel(const IdDeclaracao& id)
{
    return Exigir(rendaVariavel_).Recuperar(id);
}
void FachadaVesk::SalvarRendaVariavel(const IdDeclaracao& id)
{
    SalvarDeUmaVez(id, [&] { Exigir(rendaVariavel_).Salvar(id); });
}
double FachadaVesk::ObterResultadoComuns(const IdDeclaracao& id, int mes)
{
    return Exigir(rendaVariavel_).ObterResultadoComuns(id, mes);
}
double FachadaVesk::ObterResultadoDayTrade(const IdDeclaracao& id, int mes)
{
    return Exigir(rendaVariavel_).ObterResultadoDayTrade(id, mes);
}
double FachadaVesk::ObterBaseCalculoComuns(const IdDeclaracao& id, int mes)
{
    return Exigir(rendaVariavel_).ObterBaseCalculoComuns(id, mes);
}
double FachadaVesk::ObterBaseCalculoDayTrade(const IdDeclaracao& id, int mes)
{
    return Exigir(rendaVariavel_).ObterBaseCalculoDayTrade(id, mes);
}
double FachadaVesk::ObterPrejuizoACompensarComuns(const IdDeclaracao& id, int mes)
{
    return Exigir(rendaVariavel_).ObterPrejuizoACompensarComuns(id, mes);
}
double FachadaVesk::ObterPrejuizoACompensarDayTrade(const IdDeclaracao& id, int mes)
{
    return Exigir(rendaVariavel_).ObterPrejuizoACompensarDayTrade(id, mes);
}
double FachadaVesk::ObterPrejuizoACompensarComunsProximoMes(const IdDeclaracao& id, int mes)
{
    return Exigir(rendaVariavel_).ObterPrejuizoACompensarComunsProximoMes(id, mes);
}
double FachadaVesk::ObterPrejuizoACompensarDayTradeProximoMes(const IdDeclaracao& id, int mes)
{
    return Exigir(rendaVariavel_).ObterPrejuizoACompensarDayTradeProximoMes(id, mes);
}
double FachadaVesk::ObterImpostoDevidoComuns(const IdDeclaracao& id, int mes)
{
    return Exigir(rendaVariavel_).ObterImpostoDevidoComuns(id, mes);
}
double FachadaVesk::ObterImpostoDevidoDayTrade(const IdDeclaracao& id, int mes)
{
    return Exigir(rendaVariavel_).ObterImpostoDevidoDayTrade(id, mes);
}
double FachadaVesk::ObterImpostoDevidoMes(const IdDeclaracao& id, int mes)
{
    return Exigir(rendaVariavel_).ObterImpostoDevidoMes(id, mes);
}
double FachadaVesk::ObterIRFonteDayTradeACompensar(const IdDeclaracao& id, int mes)
{
    return Exigir(rendaVariavel_).ObterIRFonteDayTradeACompensar(id, mes);
}
double FachadaVesk::ObterIRFonteDayTradeACompensarProximoMes(const IdDeclaracao& id, int mes)
{
    return Exigir(rendaVariavel_).ObterIRFonteDayTradeACompensarProximoMes(id, mes);
}
double FachadaVesk::ObterImpostoAPagar(const IdDeclaracao& id, int mes)
{
    return Exigir(rendaVariavel_).ObterImpostoAPagar(id, mes);
}
double FachadaVesk::ObterImpostoRendaFonteLeiMes(const IdDeclaracao& id, int mes)
{
    return Exigir(rendaVariavel_).ObterImpostoRendaFonteLeiMes(id, mes);
}
double FachadaVesk::ObterTotalImpostoPago(const IdDeclaracao& id)
{
    return Exigir(rendaVariavel_).ObterTotalImpostoPago(id);
}
double FachadaVesk::ObterGanhoLiquidoTributacaoExclusiva(const IdDeclaracao& id)
{
    return Exigir(rendaVariavel_).ObterGanhoLiquidoTributacaoExclusiva(id);
}

// ---------------------------------------------------------------------------------------
// Debts

double FachadaVesk::ObterTotalDividasAnoAnterior(const IdDeclaracao& id)
{
    return Exigir(dividas_).ObterTotalAnoAnterior(id);
}
double FachadaVesk::ObterTotalDividasAnoAtual(const IdDeclaracao& id)
{
    return Exigir(dividas_).ObterTotalAnoAtual(id);
}
std::shared_ptr<IIteratorDivida> FachadaVesk::RecuperarDividas(const IdDeclaracao& id, TOrdenacao ordenacao)
{
    return Exigir(dividas_).Recuperar(id, ordenacao);
}
Divida* FachadaVesk::IncluirDivida(const IdDeclaracao& id, std::unique_ptr<Divida> divida)
{
    Divida* incluida = Exigir(dividas_).Incluir(id, std::move(divida));
    return incluida;
}
void FachadaVesk::SalvarDividas(const IdDeclaracao& id)
{
    SalvarDeUmaVez(id, [&] { Exigir(dividas_).Salvar(id); });
}
void FachadaVesk::ExcluirDivida(const IdDeclaracao& id, Divida* divida)
{
    Exigir(dividas_).Excluir(id, divida);
}
void FachadaVesk::AtualizarDivida(const IdDeclaracao& id, Divida*)
{
    Exigir(dividas_).Atualizar(id);
}
void FachadaVesk::MudarOrdenacaoDividas(const IdDeclaracao& id, TOrdenacao ordenacao)
{
    Exigir(dividas_).MudarOrdenacao(id, ordenacao);
}

// ---------------------------------------------------------------------------------------
// Capital gains

void FachadaVesk::ExcluirRepositorioGanhosCapital(const IdDeclaracao& id)
{
    Exigir(ganhosCapital_).ExcluirRepositorio(id);
}
void FachadaVesk::ExcluirBensGanhosCapitalDoCPF(const IdDeclaracao& id, const QString& cpf)
{
    Exigir(ganhosCapital_).ExcluirBensDoCPF(id, cpf);
}
void FachadaVesk::SalvarBensGanhosCapital(const IdDeclaracao& id)
{
    SalvarDeUmaVez(id, [&] { Exigir(ganhosCapital_).SalvarBens(id); });
}
bool FachadaVesk::ExisteBemGanhosCapital(const IdDeclaracao& id)
{
    return Exigir(ganhosCapital_).ExisteBem(id);
}
bool FachadaVesk::ExisteBemGanhosCapitalDoCPF(const IdDeclaracao& id, const QString& cpf)
{
    return Exigir(ganhosCapital_).ExisteBemDoCPF(id, cpf);
}
ListaTransportesGanhoCapital FachadaVesk::RecuperarItensTransporteGanhosCapital(const IdDeclaracao& id)
{
    return Exigir(ganhosCapital_).RecuperarItensTransporte(id);
}
TransportesGanhoCapital FachadaVesk::RecuperarTransportesGanhosCapital(const IdDeclaracao& id)
{
    return Exigir(ganhosCapital_).RecuperarTransportes(id);
}
void FachadaVesk::SalvarTransportesGanhosCapital(const IdDeclaracao& id)
{
    SalvarDeUmaVez(id, [&] { Exigir(ganhosCapital_).SalvarTransportes(id); });
}
void FachadaVesk::AtualizarTransportesGanhosCapital(const IdDeclaracao& id,
                                                    const TransportesGanhoCapital& totais)
{
    Exigir(ganhosCapital_).AtualizarTransportes(id, totais);
}
void FachadaVesk::IncluirItemTransporteGanhosCapital(const IdDeclaracao& id,
                                                     const TransportesGanhoCapital& item)
{
    Exigir(ganhosCapital_).IncluirItemTransporte(id, item);
}
std::shared_ptr<IIteratorGanhoCapital> FachadaVesk::RecuperarBensImoveis(const IdDeclaracao& id)
{
    return Exigir(ganhosCapital_).RecuperarBensImoveis(id);
}
void FachadaVesk::IncluirBemImovel(const IdDeclaracao& id, std::unique_ptr<BemImovelGanhoCapital> bem)
{
    Exigir(ganhosCapital_).IncluirBemImovel(id, std::move(bem));
}
void FachadaVesk::ExcluirBemImovel(const IdDeclaracao& id, BemImovelGanhoCapital* bem)
{
    Exigir(ganhosCapital_).ExcluirBemImovel(id, bem);
}
void FachadaVesk::SalvarBensImoveis(const IdDeclaracao& id)
{
    SalvarDeUmaVez(id, [&] { Exigir(ganhosCapital_).SalvarBensImoveis(id); });
}
std::shared_ptr<IIteratorGanhoCapital> FachadaVesk::RecuperarBensMoveis(const IdDeclaracao& id)
{
    return Exigir(ganhosCapital_).RecuperarBensMoveis(id);
}
void FachadaVesk::SalvarBensMoveis(const IdDeclaracao& id)
{
    SalvarDeUmaVez(id, [&] { Exigir(ganhosCapital_).SalvarBensMoveis(id); });
}
void FachadaVesk::IncluirBemMovel(const IdDeclaracao& id, std::unique_ptr<BemMovelGanhoCapital> bem)
{
    Exigir(ganhosCapital_).IncluirBemMovel(id, std::move(bem));
}
void FachadaVesk::ExcluirBemMovel(const IdDeclaracao& id, BemMovelGanhoCapital* bem)
{
    Exigir(ganhosCapital_).ExcluirBemMovel(id, bem);
}
std::shared_ptr<IIteratorGanhoCapital> FachadaVesk::RecuperarBensParticipacao(const IdDeclaracao& id)
{
    return Exigir(ganhosCapital_).RecuperarBensParticipacao(id);
}
void FachadaVesk::IncluirBemParticipacao(const IdDeclaracao& id,
                                         std::unique_ptr<BemParticipacaoSocietariaGanhoCapital> bem)
{
    Exigir(ganhosCapital_).IncluirBemParticipacao(id, std::move(bem));
}
void FachadaVesk::ExcluirBemParticipacao(const IdDeclaracao& id, BemParticipacaoSocietariaGanhoCapital* bem)
{
    Exigir(ganhosCapital_).ExcluirBemParticipacao(id, bem);
}
void FachadaVesk::SalvarBensParticipacao(const IdDeclaracao& id)
{
    SalvarDeUmaVez(id, [&] { Exigir(ganhosCapital_).SalvarBensParticipacao(id); });
}

// ---------------------------------------------------------------------------------------
// Monthly income from individuals and abroad

ColecaoRendimentosPF* FachadaVesk::RecuperarRendimentosPF(const IdDeclaracao& id, bool dependente)
{
    return Exigir(rendimentoPFExterior_).Recuperar(id, dependente);
}
void FachadaVesk::SalvarRendimentosPF(const IdDeclaracao& id, bool dependente)
{
    SalvarDeUmaVez(id, [&] { Exigir(rendimentoPFExterior_).Salvar(id, dependente); });
}
double FachadaVesk::ObterTotalRendPF(const IdDeclaracao& id, bool dependente)
{
    return Exigir(rendimentoPFExterior_).ObterTotalRendPF(id, dependente);
}
double FachadaVesk::ObterTotalRendExterior(const IdDeclaracao& id, bool dependente)
{
    return Exigir(rendimentoPFExterior_).ObterTotalRendExterior(id, dependente);
}
double FachadaVesk::ObterTotalPrevidenciaOficialRendPF(const IdDeclaracao& id, bool dependente)
{
    return Exigir(rendimentoPFExterior_).ObterTotalPrevidenciaOficial(id, dependente);
}
double FachadaVesk::ObterTotalDeducaoDependentesRendPF(const IdDeclaracao& id, bool dependente)
{
    return Exigir(rendimentoPFExterior_).ObterTotalDeducaoDependentes(id, dependente);
}
double FachadaVesk::ObterTotalPensaoAlimenticiaRendPF(const IdDeclaracao& id, bool dependente)
{
    return Exigir(rendimentoPFExterior_).ObterTotalPensaoAlimenticia(id, dependente);
}
double FachadaVesk::ObterTotalLivroCaixa(const IdDeclaracao& id, bool dependente)
{
    return Exigir(rendimentoPFExterior_).ObterTotalLivroCaixa(id, dependente);
}
double FachadaVesk::ObterTotalCarneLeao(const IdDeclaracao& id, bool dependente)
{
    return Exigir(rendimentoPFExterior_).ObterTotalCarneLeao(id, dependente);
}
bool FachadaVesk::ExisteRendimentosPF(const IdDeclaracao& id, bool dependente)
{
    return Exigir(rendimentoPFExterior_).ExisteRendimentos(id, dependente);
}

// ---------------------------------------------------------------------------------------
// Spouse and payments

Conjuge* FachadaVesk::RecuperarConjuge(const IdDeclaracao& id)
{
    return Exigir(conjuge_).Recuperar(id);
}
void FachadaVesk::SalvarConjuge(const IdDeclaracao& id)
{
    SalvarDeUmaVez(id, [&] { Exigir(conjuge_).Salvar(id); });
}
double FachadaVesk::CalcularRendimentosConjuge(const IdDeclaracao& id)
{
    return Exigir(conjuge_).CalcularRendimentos(id);
}

double FachadaVesk::ObterTotalValorPago(const IdDeclaracao& id)
{
    return Exigir(pagamentos_).ObterTotalValorPago(id);
}
std::shared_ptr<IIteratorPagamento> FachadaVesk::RecuperarPagamentos(const IdDeclaracao& id,
                                                                     TOrdenacao ordenacao)
{
    return Exigir(pagamentos_).Recuperar(id, ordenacao);
}
Pagamento* FachadaVesk::IncluirPagamento(const IdDeclaracao& id, std::unique_ptr<Pagamento> pagamento)
{
    Pagamento* incluido = Exigir(pagamentos_).Incluir(id, std::move(pagamento));
    return incluido;
}
void FachadaVesk::SalvarPagamentos(const IdDeclaracao& id)
{
    SalvarDeUmaVez(id, [&] { Exigir(pagamentos_).Salvar(id); });
}
void FachadaVesk::ExcluirPagamento(const IdDeclaracao& id, Pagamento* pagamento)
{
    Exigir(pagamentos_).Excluir(id, pagamento);
}
void FachadaVesk::AtualizarPagamento(const IdDeclaracao& id, Pagamento*)
{
    Exigir(pagamentos_).Atualizar(id);
}
void FachadaVesk::MudarOrdenacaoPagamentos(const IdDeclaracao& id, TOrdenacao ordenacao)
{
    Exigir(pagamentos_).MudarOrdenacao(id, ordenacao);
}

// ---------------------------------------------------------------------------------------
// Rural properties

std::shared_ptr<IIteratorIdentificacaoAR>
FachadaVesk::RecuperarIdentificacaoAR(const IdDeclaracao& id, bool exterior, TOrdenacao ordenacao)
{
    return Exigir(identificacaoAR_).Recuperar(id, exterior, ordenacao);
}
IdentificacaoAR* FachadaVesk::IncluirIdentificacaoAR(const IdDeclaracao& id,
                                                     std::unique_ptr<IdentificacaoAR> imovel, bool exterior)
{
    IdentificacaoAR* incluido = Exigir(identificacaoAR_).Incluir(id, std::move(imovel), exterior);
    return incluido;
}
void FachadaVesk::ExcluirIdentificacaoAR(const IdDeclaracao& id, IdentificacaoAR* imovel, bool exterior)
{
    Exigir(identificacaoAR_).Excluir(id, imovel, exterior);
}
void FachadaVesk::AtualizarIdentificacaoAR(const IdDeclaracao& id, IdentificacaoAR* imovel, bool exterior)
{
    Exigir(identificacaoAR_).Atualizar(id, imovel, exterior);
}
void FachadaVesk::MudarOrdenacaoIdentificacaoAR(const IdDeclaracao& id, bool exterior, TOrdenacao ordenacao)
{
    Exigir(identificacaoAR_).MudarOrdenacao(id, exterior, ordenacao);
}
void FachadaVesk::SalvarIdentificacaoAR(const IdDeclaracao& id, bool exterior)
{
    SalvarDeUmaVez(id, [&] { Exigir(identificacaoAR_).Salvar(id, exterior); });
}

// ---------------------------------------------------------------------------------------
// Exclusive taxation and itemised income

RendTribExclusiva* FachadaVesk::RecuperarRendTribExclusiva(const IdDeclaracao& id)
{
    return Exigir(rendTribExclusiva_).Recuperar(id);
}
void FachadaVesk::SalvarRendTribExclusiva(const IdDeclaracao& id)
{
    SalvarDeUmaVez(id, [&] { Exigir(rendTribExclusiva_).Salvar(id); });
}
double FachadaVesk::ObterTotalRendTribExclusiva(const IdDeclaracao& id)
{
    return Exigir(rendTribExclusiva_).ObterTotal(id);
}

std::shared_ptr<IIteratorRendEspecificacoes> FachadaVesk::RecuperarRendEspecificacoes(const IdDeclaracao& id,
                                                                                      const QString& tipo)
{
    return Exigir(rendEspecificacao_).Recuperar(id, tipo);
}
void FachadaVesk::SalvarRendEspecificacoes(const IdDeclaracao& id, const QString& tipo)
{
    SalvarDeUmaVez(id, [&] { Exigir(rendEspecificacao_).Salvar(id, tipo); });
}
void FachadaVesk::IncluirRendEspecificacao(const IdDeclaracao& id, std::unique_ptr<RendEspecificacao> item,
                                           const QString& tipo)
{
    Exigir(rendEspecificacao_).Incluir(id, std::move(item), tipo);
}
void FachadaVesk::AtualizarRendEspecificacao(const IdDeclaracao& id, RendEspecificacao* item,
                                             const QString& tipo)
{
    Exigir(rendEspecificacao_).Atualizar(id, item, tipo);
}
void FachadaVesk::ExcluirRendEspecificacao(const IdDeclaracao& id, RendEspecificacao* item,
                                           const QString& tipo)
{
    Exigir(rendEspecificacao_).Excluir(id, item, tipo);
}
RendEspecificacao* FachadaVesk::LocalizarRendEspecificacao(const IdDeclaracao& id, const QString& tipo,
                                                           int chave)
{
    return Exigir(rendEspecificacao_).Localizar(id, tipo, chave);
}

// ---------------------------------------------------------------------------------------
// Rural assets, debts and herds

BemAR* FachadaVesk::IncluirBemAR(const IdDeclaracao& id, std::unique_ptr<BemAR> bem, bool exterior)
{
    BemAR* incluido = Exigir(bensAR_).Incluir(id, std::move(bem), exterior);
    return incluido;
}
void FachadaVesk::AtualizarBemAR(const IdDeclaracao& id, BemAR* bem, bool exterior)
{
    Exigir(bensAR_).Atualizar(id, bem, exterior);
}
void FachadaVesk::ExcluirBemAR(const IdDeclaracao& id, BemAR* bem, bool exterior)
{
    Exigir(bensAR_).Excluir(id, bem, exterior);
}
std::shared_ptr<IIteratorBensAR> FachadaVesk::RecuperarBensAR(const IdDeclaracao& id, bool exterior,
                                                              TOrdenacao ordenacao)
{
    return Exigir(bensAR_).Recuperar(id, exterior, ordenacao);
}
void FachadaVesk::SalvarBensAR(const IdDeclaracao& id, bool exterior)
{
    SalvarDeUmaVez(id, [&] { Exigir(bensAR_).Salvar(id, exterior); });
}
void FachadaVesk::MudarOrdenacaoBensAR(const IdDeclaracao& id, bool exterior, TOrdenacao ordenacao)
{
    Exigir(bensAR_).MudarOrdenacao(id, exterior, ordenacao);
}

DividaAR* FachadaVesk::IncluirDividaAR(const IdDeclaracao& id, std::unique_ptr<DividaAR> divida,
                                       bool exterior)
{
    DividaAR* incluida = Exigir(dividasAR_).Incluir(id, std::move(divida), exterior);
    return incluida;
}
void FachadaVesk::AtualizarDividaAR(const IdDeclaracao& id, DividaAR* divida, bool exterior)
{
    Exigir(dividasAR_).Atualizar(id, divida, exterior);
}
void FachadaVesk::ExcluirDividaAR(const IdDeclaracao& id, DividaAR* divida, bool exterior)
{
    Exigir(dividasAR_).Excluir(id, divida, exterior);
}
// The debts keep the order they were typed in.
std::shared_ptr<IIteratorDividasAR> FachadaVesk::RecuperarDividasAR(const IdDeclaracao& id, bool exterior)
{
    return Exigir(dividasAR_).Recuperar(id, exterior, OrdemInsercao);
}
void FachadaVesk::SalvarDividasAR(const IdDeclaracao& id, bool exterior)
{
    SalvarDeUmaVez(id, [&] { Exigir(dividasAR_).Salvar(id, exterior); });
}

std::shared_ptr<IIteratorRebanhoAR> FachadaVesk::RecuperarRebanhoAR(const IdDeclaracao& id, bool exterior)
{
    return Exigir(rebanhoAR_).Recuperar(id, exterior);
}
void FachadaVesk::SalvarRebanhoAR(const IdDeclaracao& id, bool exterior)
{
    SalvarDeUmaVez(id, [&] { Exigir(rebanhoAR_).Salvar(id, exterior); });
}
double FachadaVesk::ObterTotalEstoqueInicialRebanhoAR(const IdDeclaracao& id, bool exterior)
{
    return Exigir(rebanhoAR_).ObterTotalEstoqueInicial(id, exterior);
}
double FachadaVesk::ObterTotalAquisicoesRebanhoAR(const IdDeclaracao& id, bool exterior)
{
    return Exigir(rebanhoAR_).ObterTotalAquisicoes(id, exterior);
}
double FachadaVesk::ObterTotalNascidosRebanhoAR(const IdDeclaracao& id, bool exterior)
{
    return Exigir(rebanhoAR_).ObterTotalNascidos(id, exterior);
}
double FachadaVesk::ObterTotalConsumosPerdasRebanhoAR(const IdDeclaracao& id, bool exterior)
{
    return Exigir(rebanhoAR_).ObterTotalConsumosPerdas(id, exterior);
}
double FachadaVesk::ObterTotalVendasRebanhoAR(const IdDeclaracao& id, bool exterior)
{
    return Exigir(rebanhoAR_).ObterTotalVendas(id, exterior);
}

// ---------------------------------------------------------------------------------------
// Rural receipts and expenses

std::shared_ptr<IIteratorReceitasDespesasAR> FachadaVesk::RecuperarReceitasDespesasAR(const IdDeclaracao& id)
{
    return Exigir(receitasDespesasAR_).Recuperar(id);
}
void FachadaVesk::SalvarReceitasDespesasAR(const IdDeclaracao& id)
{
    SalvarDeUmaVez(id, [&] { Exigir(receitasDespesasAR_).Salvar(id); });
}
double FachadaVesk::ObterTotalReceitaBrutaAR(const IdDeclaracao& id)
{
    return Exigir(receitasDespesasAR_).ObterTotalReceitaBruta(id);
}
double FachadaVesk::ObterTotalDespesaCusteioInvestimentoAR(const IdDeclaracao& id)
{
    return Exigir(receitasDespesasAR_).ObterTotalDespesaCusteioInvestimento(id);
}

std::shared_ptr<IIteratorReceitasDespesasExteriorAR>
FachadaVesk::RecuperarReceitasDespesasExteriorAR(const IdDeclaracao& id)
{
    return Exigir(receitasDespesasExteriorAR_).Recuperar(id);
}
void FachadaVesk::SalvarReceitasDespesasExteriorAR(const IdDeclaracao& id)
{
    SalvarDeUmaVez(id, [&] { Exigir(receitasDespesasExteriorAR_).Salvar(id); });
}
void FachadaVesk::AtualizarReceitaDespesaExteriorAR(const IdDeclaracao& id, ReceitaDespesaExteriorAR* linha)
{
    Exigir(receitasDespesasExteriorAR_).Atualizar(id, linha);
}
ReceitaDespesaExteriorAR*
FachadaVesk::IncluirReceitaDespesaExteriorAR(const IdDeclaracao& id,
                                             std::unique_ptr<ReceitaDespesaExteriorAR> linha)
{
    ReceitaDespesaExteriorAR* incluida = Exigir(receitasDespesasExteriorAR_).Incluir(id, std::move(linha));
    return incluida;
}
void FachadaVesk::ExcluirReceitaDespesaExteriorAR(const IdDeclaracao& id, ReceitaDespesaExteriorAR* linha)
{
    Exigir(receitasDespesasExteriorAR_).Excluir(id, linha);
}
double FachadaVesk::ObterTotalReceitaBrutaExteriorAR(const IdDeclaracao& id)
{
    return Exigir(receitasDespesasExteriorAR_).ObterTotalReceitaBruta(id);
}
double FachadaVesk::ObterTotalDespesaCusteioInvestimentoExteriorAR(const IdDeclaracao& id)
{
    return Exigir(receitasDespesasExteriorAR_).ObterTotalDespesaCusteioInvestimento(id);
}
double FachadaVesk::ObterTotalResultadoDolarExteriorAR(const IdDeclaracao& id)
{
    return Exigir(receitasDespesasExteriorAR_).ObterTotalResultadoDolar(id);
}

// ---------------------------------------------------------------------------------------
// Rural result

ResultadoAR* FachadaVesk::RecuperarResultadoAR(const IdDeclaracao& id, bool exterior)
{
    return Exigir(resultadoAR_).Recuperar(id, exterior);
}
void FachadaVesk::SalvarResultadoAR(const IdDeclaracao& id, bool exterior)
{
    SalvarDeUmaVez(id, [&] { Exigir(resultadoAR_).Salvar(id, exterior); });
}
double FachadaVesk::ObterTotalReceitaBrutaResultadoAR(const IdDeclaracao& id, bool exterior)
{
    return Exigir(resultadoAR_).ObterTotalReceitaBruta(id, exterior);
}
double FachadaVesk::ObterTotalDespesasResultadoAR(const IdDeclaracao& id, bool exterior)
{
    return Exigir(resultadoAR_).ObterTotalDespesas(id, exterior);
}
double FachadaVesk::ObterResultadoIAR(const IdDeclaracao& id, bool exterior)
{
    return Exigir(resultadoAR_).ObterResultadoI(id, exterior);
}
double FachadaVesk::ObterResultadoAposCompensacaoAR(const IdDeclaracao& id, bool exterior)
{
    return Exigir(resultadoAR_).ObterResultadoAposCompensacao(id, exterior);
}
double FachadaVesk::ObterValorArbitramentoAR(const IdDeclaracao& id, bool exterior)
{
    return Exigir(resultadoAR_).ObterValorArbitramento(id, exterior);
}
double FachadaVesk::ObterResultadoTributavelAR(const IdDeclaracao& id, bool exterior)
{
    return Exigir(resultadoAR_).ObterResultadoTributavel(id, exterior);
}
double FachadaVesk::ObterPrejuizoACompensarAR(const IdDeclaracao& id, bool exterior)
{
    return Exigir(resultadoAR_).ObterPrejuizoACompensar(id, exterior);
}
double FachadaVesk::ObterResultadoNaoTributavelAR(const IdDeclaracao& id, bool exterior)
{
    return Exigir(resultadoAR_).ObterResultadoNaoTributavel(id, exterior);
}
TCodigoCache FachadaVesk::ObterCacheCarregadoResultadoAR()
{
    return Exigir(resultadoAR_).ObterCacheCarregado();
}

bool FachadaVesk::ExisteReceitasDespesasAR(const IdDeclaracao& id)
{
    return ObterTotalReceitaBrutaAR(id) > 0 || ObterTotalDespesaCusteioInvestimentoAR(id) > 0 ||
           ObterTotalReceitaBrutaExteriorAR(id) > 0 || ObterTotalDespesaCusteioInvestimentoExteriorAR(id) > 0;
}

// ---------------------------------------------------------------------------------------
// Currency variation

void FachadaVesk::ExcluirRepositorioVariacaoCambial(const IdDeclaracao& id)
{
    Exigir(variacaoCambial_).ExcluirRepositorio(id);
}
void FachadaVesk::ExcluirVariacaoCambialDoCPF(const IdDeclaracao& id, const QString& cpf)
{
    Exigir(variacaoCambial_).ExcluirItensDoCPF(id, cpf);
}
bool FachadaVesk::ExisteVariacaoCambial(const IdDeclaracao& id)
{
    return Exigir(variacaoCambial_).ExisteVariacaoCambial(id);
}
bool FachadaVesk::ExisteVariacaoCambialCPF(const IdDeclaracao& id, const QString& cpf)
{
    return Exigir(variacaoCambial_).ExisteVariacaoCambialCPF(id, cpf);
}
void FachadaVesk::SalvarVariacaoCambial(const IdDeclaracao& id)
{
    SalvarDeUmaVez(id, [&] { Exigir(variacaoCambial_).Salvar(id); });
}
std::shared_ptr<IIteratorVariacaoCambial> FachadaVesk::RecuperarVariacaoCambialReais(const IdDeclaracao& id)
{
    return Exigir(variacaoCambial_).RecuperarReais(id);
}
void FachadaVesk::IncluirVariacaoCambialReais(const IdDeclaracao& id, const VariacaoCambialReais& item)
{
    Exigir(variacaoCambial_).IncluirReais(id, item);
}
std::shared_ptr<IIteratorVariacaoCambial>
FachadaVesk::RecuperarVariacaoCambialMEstrangeira(const IdDeclaracao& id)
{
    return Exigir(variacaoCambial_).RecuperarMEstrangeira(id);
}
void FachadaVesk::IncluirVariacaoCambialMEstrangeira(const IdDeclaracao& id,
                                                     const VariacaoCambialMEstrangeira& item)
{
    Exigir(variacaoCambial_).IncluirMEstrangeira(id, item);
}
std::shared_ptr<IIteratorVariacaoCambial> FachadaVesk::RecuperarVariacaoCambialMistas(const IdDeclaracao& id)
{
    return Exigir(variacaoCambial_).RecuperarMistas(id);
}
void FachadaVesk::IncluirVariacaoCambialMista(const IdDeclaracao& id, const VariacaoCambialMista& item)
{
    Exigir(variacaoCambial_).IncluirMista(id, item);
}
std::shared_ptr<IIteratorVariacaoCambial>
FachadaVesk::RecuperarVariacaoCambialEspecies(const IdDeclaracao& id)
{
    return Exigir(variacaoCambial_).RecuperarEspecies(id);
}
void FachadaVesk::IncluirVariacaoCambialEspecie(const IdDeclaracao& id, const Especie& item)
{
    Exigir(variacaoCambial_).IncluirEspecie(id, item);
}
TransportesVariacaoCambial FachadaVesk::RecuperarTransportesVariacaoCambial(const IdDeclaracao& id)
{
    return Exigir(variacaoCambial_).RecuperarTransportes(id);
}
ListaTransportesVariacaoCambial FachadaVesk::RecuperarItensTransporteVariacaoCambial(const IdDeclaracao& id)
{
    return Exigir(variacaoCambial_).RecuperarItensTransporte(id);
}
void FachadaVesk::AtualizarTransportesVariacaoCambial(const IdDeclaracao& id,
                                                      const TransportesVariacaoCambial& transportes)
{
    Exigir(variacaoCambial_).AtualizarTransportes(id, transportes);
}
void FachadaVesk::IncluirTransportesVariacaoCambial(const IdDeclaracao& id,
                                                    const TransportesVariacaoCambial& transportes)
{
    Exigir(variacaoCambial_).IncluirTransportes(id, transportes);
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
    SalvarAlteracoes();
    Exigir(declaracao_).CopiarDeclaracao(origem, destino);
}
