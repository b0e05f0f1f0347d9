#include "persistence/dependente_xml.h"

#include "model/validador.h"
#include "persistence/cadastro_declaracao.h"

#include <stdexcept>

void FabricaDependente::CriarElemento(const Dependente& dependente, NoXML elemento)
{
    AtributoXML::EscreverTexto(elemento, "Codigo", dependente.GetCodigo());
    AtributoXML::EscreverInteiro(elemento, "ChaveBeneficiario", dependente.GetChaveBeneficiario());
    AtributoXML::EscreverTexto(elemento, "CPF", dependente.GetCPF());
    AtributoXML::EscreverTexto(elemento, "Nome", dependente.GetNome());
    if (Validador::EhDataPreenchida(dependente.GetDataNascimento()))
        AtributoXML::EscreverData(elemento, "DataNascimento", dependente.GetDataNascimento());
}

std::unique_ptr<Dependente> FabricaDependente::CriarObjeto(NoXML elemento, const IdDeclaracao&)
{
    auto dependente = std::make_unique<Dependente>();
    if (!elemento)
        return dependente;
    const auto chave = AtributoXML::Inteiro(elemento, "ChaveBeneficiario");
    if (!chave)
        throw std::runtime_error("dependente sem chave");
    dependente->SetCodigo(AtributoXML::Texto(elemento, "Codigo"));
    dependente->SetChaveBeneficiario(*chave);
    dependente->SetCPF(AtributoXML::Texto(elemento, "CPF"));
    dependente->SetNome(AtributoXML::Texto(elemento, "Nome"));
    if (const auto data = AtributoXML::Data(elemento, "DataNascimento"))
        dependente->SetDataNascimento(*data);
    return dependente;
}

bool FabricaDependente::EstaEmBranco(const Dependente& dependente)
{
    return dependente.GetCodigo().isEmpty() && dependente.GetNome().isEmpty() &&
           dependente.GetCPF().isEmpty() && !Validador::EhDataPreenchida(dependente.GetDataNascimento());
}

ControladorDependente::ControladorDependente(std::unique_ptr<CadastroDependentes> cadastro,
                                             CadastroDeclaracoes& declaracoes)
    : cadastro_(std::move(cadastro)), declaracoes_(declaracoes)
{
}

int ControladorDependente::ContarBeneficiarios(const IdDeclaracao& id)
{
    return declaracoes_.ContarDependentesBeneficiarios(id);
}

int ControladorDependente::ContarAlimentandosBeneficiarios(const IdDeclaracao& id)
{
    return declaracoes_.ContarAlimentandosBeneficiarios(id);
}
