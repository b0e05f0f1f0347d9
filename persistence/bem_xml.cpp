#include "persistence/bem_xml.h"

void FabricaBem::CriarElemento(const Bem& bem, NoXML elemento)
{
    AtributoXML::EscreverTexto(elemento, "Discriminacao", bem.GetDiscriminacao());
    AtributoXML::EscreverTexto(elemento, "Codigo", bem.GetCodigo());
    AtributoXML::EscreverInteiro(elemento, "Localizacao", bem.GetLocalizacao());
    AtributoXML::EscreverInteiro(elemento, "CodigoPais", bem.GetCodigoPais());
    AtributoXML::EscreverDinheiro(elemento, "ValorAnoAnterior", bem.GetValorAnoAnterior());
    AtributoXML::EscreverDinheiro(elemento, "ValorAnoAtual", bem.GetValorAnoAtual());
}

std::unique_ptr<Bem> FabricaBem::CriarObjeto(NoXML elemento)
{
    auto bem = std::make_unique<Bem>();
    if (!elemento)
        return bem;
    bem->SetDiscriminacao(AtributoXML::Texto(elemento, "Discriminacao"));
    bem->SetCodigo(AtributoXML::Texto(elemento, "Codigo"));
    AtributoXML::LerInteiro(elemento, "Localizacao", *bem, &Bem::SetLocalizacao);
    AtributoXML::LerInteiro(elemento, "CodigoPais", *bem, &Bem::SetCodigoPais);
    AtributoXML::LerDinheiro(elemento, "ValorAnoAnterior", *bem, &Bem::SetValorAnoAnterior);
    AtributoXML::LerDinheiro(elemento, "ValorAnoAtual", *bem, &Bem::SetValorAnoAtual);
    return bem;
}

bool FabricaBem::EstaEmBranco(const Bem& bem)
{
    return bem.GetCodigo().isEmpty() && bem.GetDiscriminacao().isEmpty() && bem.GetCodigoPais() == 0 &&
           bem.GetValorAnoAnterior() == 0 && bem.GetValorAnoAtual() == 0;
}
