#include "persistence/divida_xml.h"

void FabricaDivida::CriarElemento(const Divida& divida, NoXML elemento)
{
    AtributoXML::EscreverTexto(elemento, "Discriminacao", divida.GetDiscriminacao());
    AtributoXML::EscreverTexto(elemento, "Codigo", divida.GetCodigo());
    AtributoXML::EscreverDinheiro(elemento, "ValorAnoAnterior", divida.GetValorAnoAnterior());
    AtributoXML::EscreverDinheiro(elemento, "ValorAnoAtual", divida.GetValorAnoAtual());
}

std::unique_ptr<Divida> FabricaDivida::CriarObjeto(NoXML elemento)
{
    auto divida = std::make_unique<Divida>();
    if (!elemento)
        return divida;
    divida->SetDiscriminacao(AtributoXML::Texto(elemento, "Discriminacao"));
    divida->SetCodigo(AtributoXML::Texto(elemento, "Codigo"));
    AtributoXML::LerDinheiro(elemento, "ValorAnoAnterior", *divida, &Divida::SetValorAnoAnterior);
    AtributoXML::LerDinheiro(elemento, "ValorAnoAtual", *divida, &Divida::SetValorAnoAtual);
    return divida;
}

bool FabricaDivida::EstaEmBranco(const Divida& divida)
{
    return divida.GetCodigo().isEmpty() && divida.GetDiscriminacao().isEmpty() &&
           divida.GetValorAnoAnterior() == 0 && divida.GetValorAnoAtual() == 0;
}
