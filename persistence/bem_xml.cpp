/*
 * Maps an asset record to the attributes of its XML element and back, using one field table for
 * both directions.
 */
#include "persistence/bem_xml.h"

#include "persistence/campo_xml.h"

namespace
{

const TabelaCampos<Bem>& CamposBem()
{
    using R = Bem;
    // Each name picks the Get/Set pair and is also the attribute name, so renaming an entry leaves
    // values already stored unread.
    static const TabelaCampos<R> campos{
        VESK_CAMPO(Texto, Discriminacao),     VESK_CAMPO(Texto, Codigo),
        VESK_CAMPO(Inteiro, Localizacao),     VESK_CAMPO(Inteiro, CodigoPais),
        VESK_CAMPO(Numero, ValorAnoAnterior), VESK_CAMPO(Numero, ValorAnoAtual),
    };
    return campos;
}

} // namespace

void FabricaBem::CriarElemento(const Bem& bem, NoXML elemento)
{
    EscreverCampos(CamposBem(), bem, elemento);
}

std::unique_ptr<Bem> FabricaBem::CriarObjeto(NoXML elemento)
{
    auto bem = std::make_unique<Bem>();
    // A null node yields a default-constructed record, not a null pointer.
    if (elemento)
        LerCampos(CamposBem(), *bem, elemento);
    return bem;
}

bool FabricaBem::EstaEmBranco(const Bem& bem)
{
    return bem.GetCodigo().isEmpty() && bem.GetDiscriminacao().isEmpty() && bem.GetCodigoPais() == 0 &&
           bem.GetValorAnoAnterior() == 0 && bem.GetValorAnoAtual() == 0;
}
