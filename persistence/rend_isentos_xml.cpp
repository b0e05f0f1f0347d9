/*
 * Stores the exempt-income record as one description and a row of amounts on a single element, and
 * reads it back. One table of attribute names with their getters and setters drives both
 * directions, so they can't drift apart. The repository part passes its registries to the record.
 */
#include "persistence/rend_isentos_xml.h"

namespace
{

// One amount: its attribute name and the member functions that read and set it. A row whose getter
// and setter belong to different fields would still compile, and would move a value to another
// field on each save and load.
struct ValorIsento {
    const char* atributo;
    double (RendIsentosNaoTributaveis::*get)() const;
    void (RendIsentosNaoTributaveis::*set)(double);
};

// Stored order, after "IsentoDescricao".
constexpr ValorIsento ValoresIsentos[] = {
    {"IsentoLucros", &RendIsentosNaoTributaveis::GetIsentoLucros,
     &RendIsentosNaoTributaveis::SetIsentoLucros},
    {"IsentoIndenizacao", &RendIsentosNaoTributaveis::GetIsentoIndenizacao,
     &RendIsentosNaoTributaveis::SetIsentoIndenizacao},
    {"IsentoPeculio", &RendIsentosNaoTributaveis::GetIsentoPeculio,
     &RendIsentosNaoTributaveis::SetIsentoPeculio},
    {"IsentoAposentadoria", &RendIsentosNaoTributaveis::GetIsentoAposentadoria,
     &RendIsentosNaoTributaveis::SetIsentoAposentadoria},
    {"IsentoPoupanca", &RendIsentosNaoTributaveis::GetIsentoPoupanca,
     &RendIsentosNaoTributaveis::SetIsentoPoupanca},
    {"IsentoPensao", &RendIsentosNaoTributaveis::GetIsentoPensao,
     &RendIsentosNaoTributaveis::SetIsentoPensao},
    {"IsentoPatrimonio", &RendIsentosNaoTributaveis::GetIsentoPatrimonio,
     &RendIsentosNaoTributaveis::SetIsentoPatrimonio},
    {"IsentoOutros", &RendIsentosNaoTributaveis::GetIsentoOutros,
     &RendIsentosNaoTributaveis::SetIsentoOutros},
    {"IsentoSocio", &RendIsentosNaoTributaveis::GetIsentoSocio, &RendIsentosNaoTributaveis::SetIsentoSocio},
    {"IsentoBolsa", &RendIsentosNaoTributaveis::GetIsentoBolsa, &RendIsentosNaoTributaveis::SetIsentoBolsa},
    {"AvisoUnico", &RendIsentosNaoTributaveis::GetAvisoUnico, &RendIsentosNaoTributaveis::SetAvisoUnico},
    {"AvisoMoeda", &RendIsentosNaoTributaveis::GetAvisoMoeda, &RendIsentosNaoTributaveis::SetAvisoMoeda},
    {"AvisoPequeno", &RendIsentosNaoTributaveis::GetAvisoPequeno,
     &RendIsentosNaoTributaveis::SetAvisoPequeno},
    {"AvisoOutros", &RendIsentosNaoTributaveis::GetAvisoOutros, &RendIsentosNaoTributaveis::SetAvisoOutros},
    {"RendDependentes", &RendIsentosNaoTributaveis::GetRendDependentes,
     &RendIsentosNaoTributaveis::SetRendDependentes},
};

} // namespace

void FabricaRendIsentosNaoTributaveis::CriarElemento(const RendIsentosNaoTributaveis& registro,
                                                     NoXML elemento)
{
    AtributoXML::EscreverTexto(elemento, "IsentoDescricao", registro.GetIsentoDescricao());
    // The inner parentheses are required, because a call binds tighter than `.*`. For the first
    // row this calls registro.GetIsentoLucros() and writes the result as "IsentoLucros".
    for (const ValorIsento& valor : ValoresIsentos)
        AtributoXML::EscreverDinheiro(elemento, valor.atributo, (registro.*valor.get)());
}

std::unique_ptr<RendIsentosNaoTributaveis>
FabricaRendIsentosNaoTributaveis::CriarObjeto(NoXML elemento, const IdDeclaracao& id)
{
    // The record is created with its id before the null test, so a missing section still gives a
    // usable record with nothing read into it.
    auto registro = std::make_unique<RendIsentosNaoTributaveis>(id);
    if (!elemento)
        return registro;
    registro->SetIsentoDescricao(AtributoXML::Texto(elemento, "IsentoDescricao"));
    // Each amount goes in through its own setter, so whatever rule a setter applies also holds for
    // values that come from the file.
    for (const ValorIsento& valor : ValoresIsentos)
        AtributoXML::LerDinheiro(elemento, valor.atributo, *registro, valor.set);
    return registro;
}

void RepositorioRendIsentosNaoTributaveisXML::InjetarCadastros(RendIsentosNaoTributaveis& registro) const
{
    // The pointers are passed on unchecked and are null for a registry that was never set.
    registro.SetCadastroResultadoAR(resultadoAR_);
    registro.SetCadastroGanhosCapital(ganhosCapital_);
    registro.SetCadastroVariacaoCambial(variacaoCambial_);
}
