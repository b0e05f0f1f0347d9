#include "persistence/alimentando_xml.h"

#include <stdexcept>

void FabricaAlimentando::CriarElemento(const Alimentando& alimentando, NoXML elemento)
{
    AtributoXML::EscreverInteiro(elemento, "Chave", alimentando.GetChave());
    AtributoXML::EscreverTexto(elemento, "Nome", alimentando.GetNome());
}

std::unique_ptr<Alimentando> FabricaAlimentando::CriarObjeto(NoXML elemento, const IdDeclaracao&)
{
    auto alimentando = std::make_unique<Alimentando>();
    if (!elemento)
        return alimentando;
    const auto chave = AtributoXML::Inteiro(elemento, "Chave");
    if (!chave)
        throw std::runtime_error("alimentando sem chave");
    alimentando->SetChave(*chave);
    alimentando->SetNome(AtributoXML::Texto(elemento, "Nome"));
    return alimentando;
}

bool FabricaAlimentando::EstaEmBranco(const Alimentando& alimentando)
{
    return alimentando.GetNome().isEmpty() && alimentando.GetChave() == 0;
}
