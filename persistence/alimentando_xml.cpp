/*
 * Converts an alimony recipient to and from its XML element through one field table, so writing
 * and reading cover the same fields.
 */
#include "persistence/alimentando_xml.h"

#include "persistence/campo_xml.h"

#include <stdexcept>

namespace
{

const TabelaCampos<Alimentando>& CamposAlimentando()
{
    using R = Alimentando;
    static const TabelaCampos<R> campos{VESK_CAMPO(Inteiro, Chave), VESK_CAMPO(Texto, Nome)};
    return campos;
}

} // namespace

void FabricaAlimentando::CriarElemento(const Alimentando& alimentando, NoXML elemento)
{
    EscreverCampos(CamposAlimentando(), alimentando, elemento);
}

std::unique_ptr<Alimentando> FabricaAlimentando::CriarObjeto(NoXML elemento, const IdDeclaracao&)
{
    auto alimentando = std::make_unique<Alimentando>();
    // A null element yields a default-constructed recipient; the key check below applies only to
    // an element that exists.
    if (!elemento)
        return alimentando;
    if (!AtributoXML::Inteiro(elemento, "Chave"))
        throw std::runtime_error("alimentando sem chave");
    LerCampos(CamposAlimentando(), *alimentando, elemento);
    return alimentando;
}

bool FabricaAlimentando::EstaEmBranco(const Alimentando& alimentando)
{
    // Both must hold: a nameless recipient with key 3 is not blank.
    return alimentando.GetNome().isEmpty() && alimentando.GetChave() == 0;
}
