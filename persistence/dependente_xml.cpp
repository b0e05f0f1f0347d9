/*
 * Moves a dependant between its object and an XML element, with a single field table driving both
 * directions, so what is written and what is read back cannot drift apart. The blank test looks
 * only at what a user types. The controller's two counts come from the declarations' registry, not
 * from the dependants' own.
 */
#include "persistence/dependente_xml.h"

#include "model/validador.h"
#include "persistence/cadastro_declaracao.h"
#include "persistence/campo_xml.h"

#include <stdexcept>

namespace
{

const TabelaCampos<Dependente>& CamposDependente()
{
    using R = Dependente;
    // Built on the first call and shared afterwards; a field added here is both written and read.
    static const TabelaCampos<R> campos{
        VESK_CAMPO(Texto, Codigo), VESK_CAMPO(Inteiro, ChaveBeneficiario), VESK_CAMPO(Texto, CPF),
        VESK_CAMPO(Texto, Nome),   VESK_CAMPO(Data, DataNascimento),
    };
    return campos;
}

} // namespace

void FabricaDependente::CriarElemento(const Dependente& dependente, NoXML elemento)
{
    EscreverCampos(CamposDependente(), dependente, elemento);
}

std::unique_ptr<Dependente> FabricaDependente::CriarObjeto(NoXML elemento, const IdDeclaracao&)
{
    auto dependente = std::make_unique<Dependente>();
    if (!elemento)
        return dependente;
    // Checked before any field is read, so a bad key yields no half-filled object.
    if (!AtributoXML::Inteiro(elemento, "ChaveBeneficiario"))
        throw std::runtime_error("dependente sem chave");
    LerCampos(CamposDependente(), *dependente, elemento);
    return dependente;
}

bool FabricaDependente::EstaEmBranco(const Dependente& dependente)
{
    // The key is left out: a record that has only its ChaveBeneficiario still counts as blank.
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
