#include "persistence/rend_exclusivos_xml.h"

void FabricaRendTribExclusiva::CriarElemento(const RendTribExclusiva& registro, NoXML elemento)
{
    AtributoXML::EscreverDinheiro(elemento, "RendAplicacoesFinanceiras",
                                  registro.GetRendAplicacoesFinanceiras());
    AtributoXML::EscreverDinheiro(elemento, "Outros", registro.GetOutros());
    AtributoXML::EscreverTexto(elemento, "DescricaoOutros", registro.GetDescricaoOutros());
    AtributoXML::EscreverDinheiro(elemento, "RendDependentes", registro.GetRendDependentes());
}

std::unique_ptr<RendTribExclusiva> FabricaRendTribExclusiva::CriarObjeto(NoXML elemento,
                                                                         const IdDeclaracao& id)
{
    auto registro = std::make_unique<RendTribExclusiva>(id);
    if (!elemento)
        return registro;
    AtributoXML::LerDinheiro(elemento, "RendAplicacoesFinanceiras", *registro,
                             &RendTribExclusiva::SetRendAplicacoesFinanceiras);
    AtributoXML::LerDinheiro(elemento, "Outros", *registro, &RendTribExclusiva::SetOutros);
    registro->SetDescricaoOutros(AtributoXML::Texto(elemento, "DescricaoOutros"));
    AtributoXML::LerDinheiro(elemento, "RendDependentes", *registro, &RendTribExclusiva::SetRendDependentes);
    return registro;
}

void RepositorioRendTribExclusivaXML::InjetarCadastros(RendTribExclusiva& registro) const
{
    registro.SetCadastroRendPJ(rendPJ_);
    registro.SetCadastroRendaVariavel(rendaVariavel_);
    registro.SetCadastroGanhosCapital(ganhosCapital_);
    registro.SetCadastroVariacaoCambial(variacaoCambial_);
}
