/*
 * Supplies the static table that describes the tree of fichas, each row pairing a depth, a model
 * and a caption with a function pointer that obtains the ficha. The table itself creates no ficha:
 * one is obtained when a caller invokes the row's criar. No row names its parent; depth and order
 * imply it, so moving a row can move it to another group. Rows marked FichaCompartilhada instead
 * name, in titulo, the row whose ficha they show, and their criar must not be invoked.
 */
#include "ui/principal/arvore_fichas.h"

#include <stdexcept>

#include "ui/fichas/ficha_bens.h"
#include "ui/fichas/ficha_bens_ar.h"
#include "ui/fichas/ficha_conjuge.h"
#include "ui/fichas/ficha_contribuinte.h"
#include "ui/fichas/ficha_dependentes.h"
#include "ui/fichas/ficha_dividas.h"
#include "ui/fichas/ficha_dividas_ar.h"
#include "ui/fichas/ficha_ganho_capital.h"
#include "ui/fichas/ficha_identificacao_ar.h"
#include "ui/fichas/ficha_imposto_pago.h"
#include "ui/fichas/ficha_inventariante.h"
#include "ui/fichas/ficha_pagamentos.h"
#include "ui/fichas/ficha_rebanho_ar.h"
#include "ui/fichas/ficha_receitas_despesas_ar.h"
#include "ui/fichas/ficha_receitas_exterior_ar.h"
#include "ui/fichas/ficha_rend_imposto_pago.h"
#include "ui/fichas/ficha_rend_isentos.h"
#include "ui/fichas/ficha_rend_pf.h"
#include "ui/fichas/ficha_rend_pj.h"
#include "ui/fichas/ficha_renda_variavel.h"
#include "ui/fichas/ficha_resultado_ar.h"
#include "ui/fichas/ficha_trib_exclusiva.h"
#include "ui/fichas/ficha_variacao_cambial.h"
#include "ui/fichas/resumo_calculo.h"
#include "ui/fichas/resumo_completa.h"
#include "ui/fichas/resumo_simples.h"

namespace
{

// Short names for the model column. PertenceAoModelo accepts an A row whatever its argument; with
// completa false, a C row compares true with false and is left out, while an S row compares false
// with false and stays.
constexpr ModeloNo A = ModeloNo::Ambos;
constexpr ModeloNo C = ModeloNo::Completa;
// Nesting holds after the rows of the other model are dropped: the level 1 rows that follow the
// two declaration roots hang from whichever root remains. A child must not outlive its group: were
// the PF row "pelo Titular" marked A, the simplified tree would lose its C group and the row would
// fall under "Rend. Trib. Receb. de PJ".
constexpr ModeloNo S = ModeloNo::Simplificada;

// The two income-from-individuals fichas carry one caption; the dependants' node answers to a
// caption of its own, so a pendency of one side never opens the other.
const DefinicaoNoFicha kArvore[] = {
    {0, C, u"Declaração Completa"},
    {0, S, u"Declaração Simplificada"},
    {1, A, u"Identificação do Contribuinte", FichaUnica<TFMContribuinte>},
    {1, A, u"Rend. Trib. Receb. de PJ"},
    {2, A, u"pelo Titular", FichaNova<TFMRendPJ>},
    {2, A, u"pelos Dependentes", FichaNova<TFMRendPjDependentes>},
    {1, C, u"Rend. Trib. Receb. de PF/Exterior"},
    {2, C, u"pelo Titular", FichaNova<TfmRendPF>},
    {2, C, u"pelos Dependentes", FichaNova<TfmRendPFDependente>, u"",
     u"Rendimentos Tributáveis Recebidos de Pessoas Físicas e do Exterior pelos Dependentes"},
    {1, C, u"Rend. Isentos e não-tributáveis", FichaUnica<TfmRendimentoIsento>},
    {1, C, u"Rend. Sujeitos à Trib. Exclusiva/Definitiva", FichaUnica<TfmTribExcl>},
    {1, C, u"Imposto Pago", FichaUnica<TfmImpPago>},
    {1, S, u"Demais Rendimentos e Imposto Pago"},
    {2, S, u"do Titular", FichaUnica<TfmRendImpPago>},
    {2, S, u"dos Dependentes", FichaUnica<TfmRendImpPagoDependente>},
    {1, S, u"Transportes", FichaUnica<TfmTransportes>},
    {1, A, u"Dependentes", FichaUnica<TFMDependentes>},
    {1, C, u"Pagamentos e Doações Efetuados", FichaUnica<TfmPagtos>},
    {1, A, u"Bens e Direitos", FichaUnica<TfmBens>},
    {1, A, u"Dívidas e Ônus Reais", FichaUnica<TfmDividas>},
    {1, A, u"Informações do Cônjuge", FichaUnica<TfmConjuge>},
    {1, A, u"Espólio", FichaUnica<TfmInventariante>},
    {0, A, u"Atividade Rural"},
    {1, A, u"Brasil"},
    {2, A, u"Dados e Identificação do Imóvel Explorado - Brasil", FichaUnica<TfmIdentificacaoAR>},
    {2, A, u"Receitas e Despesas - Brasil", FichaUnica<TfmReceitasDespesasAR>},
    {2, A, u"Apuração do Resultado - Brasil", FichaUnica<TfmResultadoAR>},
    {2, A, u"Movimentação do Rebanho - Brasil", FichaUnica<TfmRebanhoAR>},
    {2, A, u"Bens da Atividade Rural - Brasil", FichaUnica<TfmBensAR>},
    {2, A, u"Dívidas Vinculadas à Atividade Rural - Brasil", FichaUnica<TfmDividasAR>},
    {1, A, u"Exterior"},
    {2, A, u"Dados e Identificação do Imóvel Explorado - Exterior", FichaCompartilhada,
     u"Dados e Identificação do Imóvel Explorado - Brasil"},
    {2, A, u"Receitas e Despesas - Exterior", FichaUnica<TFMReceitasDespesasExteriorAR>},
    {2, A, u"Apuração do Resultado - Exterior", FichaCompartilhada, u"Apuração do Resultado - Brasil"},
    {2, A, u"Movimentação do Rebanho - Exterior", FichaCompartilhada, u"Movimentação do Rebanho - Brasil"},
    {2, A, u"Bens da Atividade Rural - Exterior", FichaCompartilhada, u"Bens da Atividade Rural - Brasil"},
    {2, A, u"Dívidas Vinculadas à Atividade Rural - Exterior", FichaCompartilhada,
     u"Dívidas Vinculadas à Atividade Rural - Brasil"},
    {0, A, u"Ganhos de Capital"},
    {1, A, u"Ganhos de Capital - Bens Imóveis", FichaUnica<TfmBensImoveis>},
    {1, A, u"Ganhos de Capital - Bens Móveis", FichaUnica<TfmBensMoveis>},
    {1, A, u"Ganhos de Capital - Participações Societárias", FichaUnica<TfmBensParticipacoes>},
    {0, A, u"Moeda Estrangeira"},
    {1, A, u"Bens, Direitos ou Aplicações Financeiras"},
    {2, A, u"Rend. Auferidos em Reais", FichaUnica<TfmVarCambialAlienacaoReais>},
    {2, A, u"Rend. Auferidos em Moeda Estrangeira", FichaUnica<TfmVarCambialAlienacaoMoedaEstrangeira>},
    {2, A, u"Rend. Auferidos em Reais e em Moeda Estrangeira", FichaUnica<TfmVarCambialAmbasMoedas>},
    {1, A, u"Espécie", FichaUnica<TfmVarCambialAlienacaoEspecie>},
    {0, A, u"Renda Variável", FichaUnica<TFMRendaVariavel>},
    {0, C, u"Resumo da Declaração"},
    {1, C, u"Rendimentos Tributáveis e Deduções", FichaUnica<TfmResumoCompleta>},
    {1, C, u"Cálculo do Imposto", FichaUnica<TfmResumoCalculo>},
    {1, C, u"Outras informações", FichaUnica<TfmResumoOutras>},
    {0, S, u"Resumo da Declaração", FichaUnica<TfmResumoSimples>},
};

} // namespace

// The caller filters by model and checks criar for null before calling it, since group rows have
// none. Captions are not unique keys: "pelo Titular" and "Resumo da Declaração" each occur twice.
std::span<const DefinicaoNoFicha> ArvoreFichas()
{
    // The span takes its length from the array, so a new row needs no count updated, and the view
    // stays valid because the array has static storage.
    return kArvore;
}

// Serves as a marker through its address: being non-null, it sets a shared row apart from a group
// row, and it needs the CriadorFicha signature to fit the column.
TFichaObtida FichaCompartilhada(const DefinicaoNoFicha&)
{
    // Throwing exposes a caller that missed the marker at once, where an empty result would hand
    // it a null ficha and an empty liberar.
    throw std::logic_error("uma ficha compartilhada é a do seu nó do Brasil");
}
