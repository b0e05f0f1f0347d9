/*
 * One table of four fields drives both the writing and the reading of a debt's element, so the two
 * directions cover the same fields. The blank test lists those fields again by hand.
 */
#include "persistence/divida_xml.h"

#include "persistence/campo_xml.h"

namespace
{

const TabelaCampos<Divida>& CamposDivida()
{
    using R = Divida;
    static const TabelaCampos<R> campos{
        VESK_CAMPO(Texto, Discriminacao),
        VESK_CAMPO(Texto, Codigo),
        VESK_CAMPO(Numero, ValorAnoAnterior),
        VESK_CAMPO(Numero, ValorAnoAtual),
    };
    return campos;
}

} // namespace

void FabricaDivida::CriarElemento(const Divida& divida, NoXML elemento)
{
    EscreverCampos(CamposDivida(), divida, elemento);
}

std::unique_ptr<Divida> FabricaDivida::CriarObjeto(NoXML elemento)
{
    auto divida = std::make_unique<Divida>();
    if (elemento)
        LerCampos(CamposDivida(), *divida, elemento);
    return divida;
}

bool FabricaDivida::EstaEmBranco(const Divida& divida)
{
    // A field added to the table belongs here too, or a debt holding only that field would count
    // as blank.
    return divida.GetCodigo().isEmpty() && divida.GetDiscriminacao().isEmpty() &&
           divida.GetValorAnoAnterior() == 0 && divida.GetValorAnoAtual() == 0;
}
