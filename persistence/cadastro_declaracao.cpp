/*
 * Passes declaration requests on to the shared repository, adding only the beneficiary counts and
 * the next order number, which need the declaration itself. Those three open it through
 * RecuperarDeclaracao and cast it to the complete type. Of them, only the order number is followed
 * by a save.
 */
#include "persistence/cadastro_declaracao.h"

#include "model/declaracao_completa.h"
#include "model/excecoes.h"

CadastroDeclaracoes::CadastroDeclaracoes(std::shared_ptr<IRepositorioDeclaracao> repositorio)
    : repositorio_(std::move(repositorio))
{
}

std::shared_ptr<IIteratorIdDeclaracao> CadastroDeclaracoes::RecuperarIdDeclaracoes()
{
    return repositorio_->RecuperarIdDeclaracoes();
}

std::shared_ptr<IdDeclaracao> CadastroDeclaracoes::RecuperarIdDeclaracao(const QString& texto)
{
    return repositorio_->RecuperarIdDeclaracao(texto);
}

Declaracao* CadastroDeclaracoes::RecuperarDeclaracao(std::shared_ptr<IdDeclaracao> id)
{
    return repositorio_->RecuperarDeclaracao(std::move(id));
}

Declaracao* CadastroDeclaracoes::RecuperarDeclaracao(const IdDeclaracao& id)
{
    // The repository holds on to the identity it receives, so it gets a shared copy that can
    // outlive the caller's reference.
    return repositorio_->RecuperarDeclaracao(std::make_shared<IdDeclaracao>(id));
}

void CadastroDeclaracoes::SalvarDeclaracao(const IdDeclaracao& id)
{
    repositorio_->SalvarDeclaracao(id);
}

bool CadastroDeclaracoes::VerificarDeclaracao(const IdDeclaracao& id)
{
    return repositorio_->VerificarDeclaracao(id);
}

void CadastroDeclaracoes::ExcluirDeclaracao(const IdDeclaracao& id)
{
    repositorio_->ExcluirDeclaracao(id);
}

void CadastroDeclaracoes::LimparCache()
{
    repositorio_->LimparCache();
}

void CadastroDeclaracoes::CopiarDeclaracao(const IdDeclaracao& origem, const IdDeclaracao& destino)
{
    repositorio_->CopiarDeclaracao(origem, destino);
}

int CadastroDeclaracoes::ContarDependentesBeneficiarios(const IdDeclaracao& id)
{
    // The cast gives null for a simplified declaration and for a null result alike; both count as
    // 0.
    auto* completa = dynamic_cast<DeclaracaoCompleta*>(RecuperarDeclaracao(id));
    return completa ? completa->ContarDependentesDespesaInstrucao() : 0;
}

int CadastroDeclaracoes::ContarAlimentandosBeneficiarios(const IdDeclaracao& id)
{
    auto* completa = dynamic_cast<DeclaracaoCompleta*>(RecuperarDeclaracao(id));
    return completa ? completa->ContarAlimentandosDespesaInstrucao() : 0;
}

int CadastroDeclaracoes::RecuperarProximoNumeroOrdem(const IdDeclaracao& id)
{
    // Tested before opening, because RecuperarDeclaracao may create the declaration on disk.
    if (!id.GetCompleta())
        throw Evesk(QStringLiteral("Método RecuperarPróximoNumeroOrdem exige declaração completa"));
    auto* completa = dynamic_cast<DeclaracaoCompleta*>(RecuperarDeclaracao(id));
    if (!completa)
        throw Evesk(QStringLiteral("Método RecuperarPróximoNumeroOrdem exige declaração completa"));
    const int numero = completa->ObterProximoNroOrdem();
    // Saves under the opened declaration's own identity before returning; if saving throws, the
    // caller receives no number.
    SalvarDeclaracao(completa->GetIdDeclaracao());
    return numero;
}
