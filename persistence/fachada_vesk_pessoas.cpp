// The facade's people: the taxpayer's identification and the reference tables its fichas offer, the
// dependants, the alimony recipients, the spouse, the inventory taker and the procurator.
#include "persistence/fachada_vesk.h"

#include "model/dependente.h"
#include "persistence/alimentando_xml.h"
#include "persistence/contribuinte_xml.h"
#include "persistence/controlador_identificacao.h"
#include "persistence/controlador_procurador.h"
#include "persistence/dependente_xml.h"
#include "persistence/inventariante_xml.h"

// ---------------------------------------------------------------------------------------
// Identification and reference tables

Contribuinte* FachadaVesk::RecuperarContribuinte(const IdDeclaracao& id)
{
    // The caller receives a plain pointer and must not treat it as its own to delete.
    // SalvarContribuinte takes no Contribuinte, so changes are made through this pointer and then
    // saved by id.
    return Exigir(identificacao_).RecuperarContribuinte(id);
}
void FachadaVesk::SalvarContribuinte(const IdDeclaracao& id)
{
    SalvarDeUmaVez(id, [&] { Exigir(identificacao_).SalvarContribuinte(id); });
}
// The reference tables take no declaration id, so a caller can ask for them without having a
// declaration at hand.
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
// Postal codes and representations have iterator types of their own, while the other tables here
// share IIteratorTabela.
std::shared_ptr<IIteratorCEP> FachadaVesk::ObterTabelaCeps()
{
    return Exigir(identificacao_).ObterTabelaCeps();
}
std::shared_ptr<IIteratorTabela> FachadaVesk::ObterTabelaUFs()
{
    return Exigir(identificacao_).ObterTabelaUFs();
}
// No state is passed in, so this call cannot narrow the municipalities to one UF. A caller that
// wants a single state's list has to select from the result.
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
// This is a separate table from the one given by ObterTabelaTipoBens. Both have the same return
// type, so a mix-up shows only in the data.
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
// Dependants

std::shared_ptr<IIteratorDependentes> FachadaVesk::RecuperarDependentes(const IdDeclaracao& id,
                                                                        TOrdenacao ordenacao)
{
    return Exigir(dependente_).Recuperar(id, ordenacao);
}
// Including, updating or excluding a dependant does not call this save. The caller makes it as a
// separate step.
void FachadaVesk::SalvarDependentes(const IdDeclaracao& id)
{
    SalvarDeUmaVez(id, [&] { Exigir(dependente_).Salvar(id); });
}
Dependente* FachadaVesk::IncluirDependente(const IdDeclaracao& id, std::unique_ptr<Dependente> dependente)
{
    Dependente* incluido = Exigir(dependente_).Incluir(id, std::move(dependente));
    return incluido;
}
// The Dependente pointer is not used; only the declaration is passed on.
void FachadaVesk::AtualizarDependente(const IdDeclaracao& id, Dependente*)
{
    Exigir(dependente_).Atualizar(id);
}
// Removing a dependant also removes currency variation items, so two repositories change in one
// call. The currency variation is saved here, but the dependants are not: SalvarDependentes
// remains for the caller.
void FachadaVesk::ExcluirDependente(const IdDeclaracao& id, Dependente* dependente)
{
    // The key is read before Excluir is given the pointer, so nothing here depends on the object
    // once it has been removed. The test keeps GetCPF from being called through a null pointer.
    const QString chave = dependente ? dependente->GetCPF().left(8) : QString();
    ExcluirVariacaoCambialDoCPF(id, chave);
    // This must follow the removal of the items, because a save made before it could not include
    // that change.
    SalvarVariacaoCambial(id);
    Exigir(dependente_).Excluir(id, dependente);
}
// Looks a dependant up by an integer key, not by CPF. The result is a plain pointer that the
// caller does not own.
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
// The count is asked of dependente_, although it concerns alimony recipients. Code that replaces
// or sets up alimentando_ alone does not affect which object answers here.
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
// Works as IncluirDependente does: the argument is consumed and the returned pointer takes its
// place for later calls.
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
// Spouse

Conjuge* FachadaVesk::RecuperarConjuge(const IdDeclaracao& id)
{
    return Exigir(conjuge_).Recuperar(id);
}
void FachadaVesk::SalvarConjuge(const IdDeclaracao& id)
{
    SalvarDeUmaVez(id, [&] { Exigir(conjuge_).Salvar(id); });
}
// The figure is calculated by the object behind conjuge_ from the id alone, so the caller cannot
// supply values of its own.
double FachadaVesk::CalcularRendimentosConjuge(const IdDeclaracao& id)
{
    return Exigir(conjuge_).CalcularRendimentos(id);
}

// ---------------------------------------------------------------------------------------
// Inventory taker and procurator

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
    // procurador_ may be null, and it is tested here instead of passing through Exigir. Callers
    // must therefore accept nullptr as a normal answer.
    return procurador_ ? procurador_->Recuperar(id) : nullptr;
}
void FachadaVesk::SalvarProcurador(const IdDeclaracao& id)
{
    SalvarDeUmaVez(id, [&] {
        // The test sits inside the lambda, so SalvarDeUmaVez is called even when there is no
        // procurador_. In that case the save does nothing and reports no error from here, which
        // matches RecuperarProcurador returning nullptr.
        if (procurador_)
            procurador_->Salvar(id);
    });
}
