/*
 * Ties each kind of auxiliary table to its cache code and finds single items by key. The table of
 * kinds is the one source for the codes, and CodigoCacheRendEspecificacao searches it by text.
 */
#include "model/rend_discriminado.h"

const std::vector<TipoRendEspecificacao>& ObterTiposRendEspecificacao()
{
    namespace T = TiposRendEspecificacao;
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The codes are not contiguous (28 is followed by 33), so they cannot be worked out
    // from the position.
    static const std::vector<TipoRendEspecificacao> tipos = {
        {T::RendAplicFin, 22},
        {T::RendOutros, 23},
        {T::RendDependentes, 24},
        {T::RendIsenOutros, 25},
        {T::RendIsenDepend, 26},
        {T::RendIsenLucros, 27},
        {T::RendIsenPoupan, 28},
        {T::RendTribExcl13Titular, 33},
        {T::RendTribExclusPFImpPagoTitular, 34},
        {T::ImpRedFonte, 35},
        {T::CarneLeaoPFImpPago, 36},
        {T::TotRendTribPFImpPago, 37},
        {T::RendIsentoPFImpPagoTitular, 38},
        {T::Rend13Dependentes, 39},
        {T::RendTribExclusPFImpPagoDependente, 40},
        {T::ImpRedFonteDep, 41},
        {T::CarneLeaoPFImpPagoDep, 42},
        {T::RendExcDep, 43},
        {T::RendIsentoPFImpPagoDependente, 44},
    };
    return tipos;
}

int CodigoCacheRendEspecificacao(const QString& tipo)
{
    for (const TipoRendEspecificacao& t : ObterTiposRendEspecificacao()) {
        // The whole text must match, case included: "ImpRedFonte" gives 35 and "ImpRedFonteDep"
        // 41.
        if (t.tipo == tipo)
            return t.codigoCache;
    }
    return -1;
}

RendEspecificacao* CadastroRendEspecificacoes::ObterPorChave(const IdDeclaracao& id, const QString& tipo,
                                                             int chave)
{
    const std::shared_ptr<IIteratorRendEspecificacoes> itens = Recuperar(id, tipo);
    for (int i = 0; i < itens->Quantidade(); ++i) {
        // The item stays the repository's, so the caller must not free it.
        if (RendEspecificacao* item = itens->Obter(i); item->GetChave() == chave)
            return item;
    }
    return nullptr;
}
