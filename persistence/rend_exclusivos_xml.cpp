/*
 * Maps one income record to the attributes of its element and back through a single field table,
 * and gives the record the registries its repository holds.
 */
#include "persistence/rend_exclusivos_xml.h"

#include "persistence/campo_xml.h"

namespace
{

const TabelaCampos<RendTribExclusiva>& CamposRendExclusivos()
{
    using R = RendTribExclusiva;
    // A row here serves both writing and reading, so a field can't be stored without being read
    // back.
    static const TabelaCampos<R> campos{
        VESK_CAMPO(Numero, RendAplicacoesFinanceiras),
        VESK_CAMPO(Numero, Outros),
        VESK_CAMPO(Texto, DescricaoOutros),
        VESK_CAMPO(Numero, RendDependentes),
    };
    return campos;
}

} // namespace

void FabricaRendTribExclusiva::CriarElemento(const RendTribExclusiva& registro, NoXML elemento)
{
    EscreverCampos(CamposRendExclusivos(), registro, elemento);
}

std::unique_ptr<RendTribExclusiva> FabricaRendTribExclusiva::CriarObjeto(NoXML elemento,
                                                                         const IdDeclaracao& id)
{
    auto registro = std::make_unique<RendTribExclusiva>(id);
    // A null element, as for a section not stored yet, gives a record that has only its
    // declaration id.
    if (elemento)
        LerCampos(CamposRendExclusivos(), *registro, elemento);
    return registro;
}

void RepositorioRendTribExclusivaXML::InjetarCadastros(RendTribExclusiva& registro) const
{
    registro.SetCadastroRendPJ(rendPJ_);
    registro.SetCadastroRendaVariavel(rendaVariavel_);
    registro.SetCadastroGanhosCapital(ganhosCapital_);
    registro.SetCadastroVariacaoCambial(variacaoCambial_);
}
