/*
 * Converts the income and tax paid record to and from its XML element. One table pairs each
 * attribute name with a getter and a setter, and both directions walk it, so an entry changed
 * there changes writing and reading together. The repository template builds the record with
 * CriarObjeto on load, fills a draft element with CriarElemento on save, and uses both to tell
 * whether the stored section already holds the same record.
 */
#include "persistence/outros_rendimentos_xml.h"

#include <array>

namespace
{

// The name is the key on load too: amounts saved under an old name are not found after a rename.
struct CampoRendImpostoPago {
    const char* atributo;
    double (RendImpostoPago::*obter)() const;
    void (RendImpostoPago::*definir)(double);
};

// In the order the attributes are written.
constexpr std::array<CampoRendImpostoPago, 12> CamposImpostoPago{{
    {"RendTribPFImpPago", &RendImpostoPago::GetRendTribPFImpPago, &RendImpostoPago::SetRendTribPFImpPago},
    {"ImpComplementarPFImpPago", &RendImpostoPago::GetImpComplementarPFImpPago,
     &RendImpostoPago::SetImpComplementarPFImpPago},
    {"RendTribIsenNTribPFImpPago", &RendImpostoPago::GetRendTribIsenNTribPFImpPago,
     &RendImpostoPago::SetRendTribIsenNTribPFImpPago},
    {"RendTribExclPFImpPago", &RendImpostoPago::GetRendTribExclPFImpPago,
     &RendImpostoPago::SetRendTribExclPFImpPago},
    {"RendTribExcl13Titular", &RendImpostoPago::GetRendTribExcl13Titular,
     &RendImpostoPago::SetRendTribExcl13Titular},
    {"ImpRendFonteTit", &RendImpostoPago::GetImpRendFonteTit, &RendImpostoPago::SetImpRendFonteTit},
    {"RendTribExcl13Dependentes", &RendImpostoPago::GetRendTribExcl13Dependentes,
     &RendImpostoPago::SetRendTribExcl13Dependentes},
    {"ImpRendFonteDep", &RendImpostoPago::GetImpRendFonteDep, &RendImpostoPago::SetImpRendFonteDep},
    {"RendTribExclDependentes", &RendImpostoPago::GetRendTribExclDependentes,
     &RendImpostoPago::SetRendTribExclDependentes},
    {"RendTribIsenNTribDependentes", &RendImpostoPago::GetRendTribIsenNTribDependentes,
     &RendImpostoPago::SetRendTribIsenNTribDependentes},
    {"RendTribPFImpPagoDependentes", &RendImpostoPago::GetRendTribPFImpPagoDependentes,
     &RendImpostoPago::SetRendTribPFImpPagoDependentes},
    {"ImpComplementarPFImpPagoDependentes", &RendImpostoPago::GetImpComplementarPFImpPagoDependentes,
     &RendImpostoPago::SetImpComplementarPFImpPagoDependentes},
}};

} // namespace

MensagensRegistroUnicoXML FabricaRendImpostoPago::Mensagens()
{
    // The texts fill the struct by position (recuperar, salvarAntes, salvar); two swapped would
    // still compile.
    const QString prefixo = QStringLiteral("Repositório XML - ");
    return {prefixo + QStringLiteral("Erro recuperando cache local de Rendimentos e Imposto Pago!"),
            prefixo + QStringLiteral(
                          "Salvar Rendimentos e Imposto Pago antes de Recuperar Rendimentos e Imposto Pago"),
            prefixo + QStringLiteral("Erro salvando Rendimentos e Imposto Pago")};
}

void FabricaRendImpostoPago::CriarElemento(const RendImpostoPago& registro, NoXML elemento)
{
    // The parentheses around the member pointer are required, since a call binds tighter than .*
    // does.
    for (const CampoRendImpostoPago& campo : CamposImpostoPago)
        AtributoXML::EscreverDinheiro(elemento, campo.atributo, (registro.*campo.obter)());
    elemento.append_child("IsentosDependente");
}

std::unique_ptr<RendImpostoPago> FabricaRendImpostoPago::CriarObjeto(NoXML elemento)
{
    auto registro = std::make_unique<RendImpostoPago>();
    // The repository passes a null element when the document lacks the section or a load failed;
    // it dereferences the result, so a record must come back.
    if (!elemento)
        return registro;
    for (const CampoRendImpostoPago& campo : CamposImpostoPago)
        AtributoXML::LerDinheiro(elemento, campo.atributo, *registro, campo.definir);
    return registro;
}
