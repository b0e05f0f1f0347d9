// The facade's rural activity, in Brazil and abroad: the properties, the receipts and expenses, the
// assets, debts and herds, and the result.
#include "persistence/fachada_vesk.h"

#include "persistence/controladores_atividade_rural.h"

// ---------------------------------------------------------------------------------------
// Rural properties

std::shared_ptr<IIteratorIdentificacaoAR>
FachadaVesk::RecuperarIdentificacaoAR(const IdDeclaracao& id, bool exterior, TOrdenacao ordenacao)
{
    return Exigir(identificacaoAR_).Recuperar(id, exterior, ordenacao);
}
IdentificacaoAR* FachadaVesk::IncluirIdentificacaoAR(const IdDeclaracao& id,
                                                     std::unique_ptr<IdentificacaoAR> imovel, bool exterior)
{
    // If the controller is absent, Exigir throws and the record, which this function owns by then,
    // is destroyed on the way out. After a successful call the caller's handle is empty, and the
    // pointer returned is its way back to the record.
    IdentificacaoAR* incluido = Exigir(identificacaoAR_).Incluir(id, std::move(imovel), exterior);
    return incluido;
}
void FachadaVesk::ExcluirIdentificacaoAR(const IdDeclaracao& id, IdentificacaoAR* imovel, bool exterior)
{
    Exigir(identificacaoAR_).Excluir(id, imovel, exterior);
}
void FachadaVesk::AtualizarIdentificacaoAR(const IdDeclaracao& id, IdentificacaoAR* imovel, bool exterior)
{
    Exigir(identificacaoAR_).Atualizar(id, imovel, exterior);
}
void FachadaVesk::MudarOrdenacaoIdentificacaoAR(const IdDeclaracao& id, bool exterior, TOrdenacao ordenacao)
{
    Exigir(identificacaoAR_).MudarOrdenacao(id, exterior, ordenacao);
}
void FachadaVesk::SalvarIdentificacaoAR(const IdDeclaracao& id, bool exterior)
{
    // The lambda captures id, exterior and this by reference, which is sound only because it is
    // run during the SalvarDeUmaVez call. Exigir sits inside it, so an absent controller is
    // noticed after SalvarDeUmaVez has been entered, and the exception passes through that method.
    // The other saves below are built the same way.
    SalvarDeUmaVez(id, [&] { Exigir(identificacaoAR_).Salvar(id, exterior); });
}
bool FachadaVesk::GuardaIdentificacaoAR(const IdDeclaracao& id, const IdentificacaoAR& imovel, bool exterior)
{
    // A question, not a save: it takes the property as const and returns the controller's yes or
    // no, so it does not go through SalvarDeUmaVez.
    return Exigir(identificacaoAR_).Guarda(id, imovel, exterior);
}

// ---------------------------------------------------------------------------------------
// Rural receipts and expenses

std::shared_ptr<IIteratorReceitasDespesasAR> FachadaVesk::RecuperarReceitasDespesasAR(const IdDeclaracao& id)
{
    // No exterior flag here: this controller serves the rows in Brazil, and the ones abroad are
    // reached through receitasDespesasExteriorAR_ below.
    return Exigir(receitasDespesasAR_).Recuperar(id);
}
void FachadaVesk::SalvarReceitasDespesasAR(const IdDeclaracao& id)
{
    SalvarDeUmaVez(id, [&] { Exigir(receitasDespesasAR_).Salvar(id); });
}
double FachadaVesk::ObterTotalReceitaBrutaAR(const IdDeclaracao& id)
{
    return Exigir(receitasDespesasAR_).ObterTotalReceitaBruta(id);
}
double FachadaVesk::ObterTotalDespesaCusteioInvestimentoAR(const IdDeclaracao& id)
{
    return Exigir(receitasDespesasAR_).ObterTotalDespesaCusteioInvestimento(id);
}

std::shared_ptr<IIteratorReceitasDespesasExteriorAR>
FachadaVesk::RecuperarReceitasDespesasExteriorAR(const IdDeclaracao& id)
{
    return Exigir(receitasDespesasExteriorAR_).Recuperar(id);
}
void FachadaVesk::SalvarReceitasDespesasExteriorAR(const IdDeclaracao& id)
{
    // Covers the rows abroad only. Storing both sides takes this call and
    // SalvarReceitasDespesasAR, because each reaches a different controller.
    SalvarDeUmaVez(id, [&] { Exigir(receitasDespesasExteriorAR_).Salvar(id); });
}
void FachadaVesk::AtualizarReceitaDespesaExteriorAR(const IdDeclaracao& id, ReceitaDespesaExteriorAR* linha)
{
    Exigir(receitasDespesasExteriorAR_).Atualizar(id, linha);
}
ReceitaDespesaExteriorAR*
FachadaVesk::IncluirReceitaDespesaExteriorAR(const IdDeclaracao& id,
                                             std::unique_ptr<ReceitaDespesaExteriorAR> linha)
{
    ReceitaDespesaExteriorAR* incluida = Exigir(receitasDespesasExteriorAR_).Incluir(id, std::move(linha));
    return incluida;
}
void FachadaVesk::ExcluirReceitaDespesaExteriorAR(const IdDeclaracao& id, ReceitaDespesaExteriorAR* linha)
{
    // The pointer is passed on exactly as received, null included; the facade neither inspects the
    // row nor compares it with the id.
    Exigir(receitasDespesasExteriorAR_).Excluir(id, linha);
}
double FachadaVesk::ObterTotalReceitaBrutaExteriorAR(const IdDeclaracao& id)
{
    return Exigir(receitasDespesasExteriorAR_).ObterTotalReceitaBruta(id);
}
double FachadaVesk::ObterTotalDespesaCusteioInvestimentoExteriorAR(const IdDeclaracao& id)
{
    return Exigir(receitasDespesasExteriorAR_).ObterTotalDespesaCusteioInvestimento(id);
}
double FachadaVesk::ObterTotalResultadoDolarExteriorAR(const IdDeclaracao& id)
{
    return Exigir(receitasDespesasExteriorAR_).ObterTotalResultadoDolar(id);
}

// ---------------------------------------------------------------------------------------
// Rural assets, debts and herds

BemAR* FachadaVesk::IncluirBemAR(const IdDeclaracao& id, std::unique_ptr<BemAR> bem, bool exterior)
{
    BemAR* incluido = Exigir(bensAR_).Incluir(id, std::move(bem), exterior);
    return incluido;
}
void FachadaVesk::AtualizarBemAR(const IdDeclaracao& id, BemAR* bem, bool exterior)
{
    Exigir(bensAR_).Atualizar(id, bem, exterior);
}
void FachadaVesk::ExcluirBemAR(const IdDeclaracao& id, BemAR* bem, bool exterior)
{
    Exigir(bensAR_).Excluir(id, bem, exterior);
}
std::shared_ptr<IIteratorBensAR> FachadaVesk::RecuperarBensAR(const IdDeclaracao& id, bool exterior,
                                                              TOrdenacao ordenacao)
{
    return Exigir(bensAR_).Recuperar(id, exterior, ordenacao);
}
void FachadaVesk::SalvarBensAR(const IdDeclaracao& id, bool exterior)
{
    // One call covers one value of exterior. Saving the assets of both sides takes
    // SalvarBensAR(id, false) and SalvarBensAR(id, true).
    SalvarDeUmaVez(id, [&] { Exigir(bensAR_).Salvar(id, exterior); });
}
bool FachadaVesk::GuardaBemAR(const IdDeclaracao& id, const BemAR& bem, bool exterior)
{
    return Exigir(bensAR_).Guarda(id, bem, exterior);
}
void FachadaVesk::MudarOrdenacaoBensAR(const IdDeclaracao& id, bool exterior, TOrdenacao ordenacao)
{
    // Only changes the order and returns no iterator; a caller that wants the rows asks
    // RecuperarBensAR, which takes an ordering of its own.
    Exigir(bensAR_).MudarOrdenacao(id, exterior, ordenacao);
}

DividaAR* FachadaVesk::IncluirDividaAR(const IdDeclaracao& id, std::unique_ptr<DividaAR> divida,
                                       bool exterior)
{
    DividaAR* incluida = Exigir(dividasAR_).Incluir(id, std::move(divida), exterior);
    return incluida;
}
void FachadaVesk::AtualizarDividaAR(const IdDeclaracao& id, DividaAR* divida, bool exterior)
{
    Exigir(dividasAR_).Atualizar(id, divida, exterior);
}
void FachadaVesk::ExcluirDividaAR(const IdDeclaracao& id, DividaAR* divida, bool exterior)
{
    Exigir(dividasAR_).Excluir(id, divida, exterior);
}
// The debts keep the order they were typed in.
std::shared_ptr<IIteratorDividasAR> FachadaVesk::RecuperarDividasAR(const IdDeclaracao& id, bool exterior)
{
    // The controller expects an ordering, but the facade fixes it and offers no parameter for it.
    // There is no operation to reorder these debts either, unlike the assets and the properties.
    return Exigir(dividasAR_).Recuperar(id, exterior, OrdemInsercao);
}
void FachadaVesk::SalvarDividasAR(const IdDeclaracao& id, bool exterior)
{
    SalvarDeUmaVez(id, [&] { Exigir(dividasAR_).Salvar(id, exterior); });
}
bool FachadaVesk::GuardaDividaAR(const IdDeclaracao& id, const DividaAR& divida, bool exterior)
{
    return Exigir(dividasAR_).Guarda(id, divida, exterior);
}

std::shared_ptr<IIteratorRebanhoAR> FachadaVesk::RecuperarRebanhoAR(const IdDeclaracao& id, bool exterior)
{
    return Exigir(rebanhoAR_).Recuperar(id, exterior);
}
void FachadaVesk::SalvarRebanhoAR(const IdDeclaracao& id, bool exterior)
{
    SalvarDeUmaVez(id, [&] { Exigir(rebanhoAR_).Salvar(id, exterior); });
}
double FachadaVesk::ObterTotalEstoqueInicialRebanhoAR(const IdDeclaracao& id, bool exterior)
{
    // The herd totals are five separate questions to the same controller. No closing balance is
    // among them, so a caller that needs one has to combine the answers for the same id and the
    // same exterior value.
    return Exigir(rebanhoAR_).ObterTotalEstoqueInicial(id, exterior);
}
double FachadaVesk::ObterTotalAquisicoesRebanhoAR(const IdDeclaracao& id, bool exterior)
{
    return Exigir(rebanhoAR_).ObterTotalAquisicoes(id, exterior);
}
double FachadaVesk::ObterTotalNascidosRebanhoAR(const IdDeclaracao& id, bool exterior)
{
    return Exigir(rebanhoAR_).ObterTotalNascidos(id, exterior);
}
double FachadaVesk::ObterTotalConsumosPerdasRebanhoAR(const IdDeclaracao& id, bool exterior)
{
    return Exigir(rebanhoAR_).ObterTotalConsumosPerdas(id, exterior);
}
double FachadaVesk::ObterTotalVendasRebanhoAR(const IdDeclaracao& id, bool exterior)
{
    return Exigir(rebanhoAR_).ObterTotalVendas(id, exterior);
}

// ---------------------------------------------------------------------------------------
// Rural result

ResultadoAR* FachadaVesk::RecuperarResultadoAR(const IdDeclaracao& id, bool exterior)
{
    // Hands out a plain pointer to the result of one side, Brazil or abroad. SalvarResultadoAR is
    // given no record, so edits must be made through this pointer, with the same flag repeated in
    // the save.
    return Exigir(resultadoAR_).Recuperar(id, exterior);
}
void FachadaVesk::SalvarResultadoAR(const IdDeclaracao& id, bool exterior)
{
    SalvarDeUmaVez(id, [&] { Exigir(resultadoAR_).Salvar(id, exterior); });
}
double FachadaVesk::ObterTotalReceitaBrutaResultadoAR(const IdDeclaracao& id, bool exterior)
{
    return Exigir(resultadoAR_).ObterTotalReceitaBruta(id, exterior);
}
double FachadaVesk::ObterTotalDespesasResultadoAR(const IdDeclaracao& id, bool exterior)
{
    return Exigir(resultadoAR_).ObterTotalDespesas(id, exterior);
}
double FachadaVesk::ObterResultadoIAR(const IdDeclaracao& id, bool exterior)
{
    return Exigir(resultadoAR_).ObterResultadoI(id, exterior);
}
double FachadaVesk::ObterResultadoAposCompensacaoAR(const IdDeclaracao& id, bool exterior)
{
    return Exigir(resultadoAR_).ObterResultadoAposCompensacao(id, exterior);
}
double FachadaVesk::ObterValorArbitramentoAR(const IdDeclaracao& id, bool exterior)
{
    return Exigir(resultadoAR_).ObterValorArbitramento(id, exterior);
}
double FachadaVesk::ObterResultadoTributavelAR(const IdDeclaracao& id, bool exterior)
{
    return Exigir(resultadoAR_).ObterResultadoTributavel(id, exterior);
}
double FachadaVesk::ObterPrejuizoACompensarAR(const IdDeclaracao& id, bool exterior)
{
    return Exigir(resultadoAR_).ObterPrejuizoACompensar(id, exterior);
}
double FachadaVesk::ObterResultadoNaoTributavelAR(const IdDeclaracao& id, bool exterior)
{
    return Exigir(resultadoAR_).ObterResultadoNaoTributavel(id, exterior);
}
TCodigoCache FachadaVesk::ObterCacheCarregadoResultadoAR()
{
    // Takes no id or flag, unlike the other questions about the result: the answer describes what
    // the controller currently has loaded, not a declaration chosen by the caller.
    return Exigir(resultadoAR_).ObterCacheCarregado();
}

bool FachadaVesk::ExisteReceitasDespesasAR(const IdDeclaracao& id)
{
    // Unlike the plain forwarding above, this combines four totals from two controllers and stops
    // at the first one above zero. With 0 and 0 in Brazil, 0 in receipts abroad and 1500 in
    // expenses abroad, all four are asked and the answer is true; with 100 in receipts in Brazil,
    // only the first is asked and the controller for abroad is not touched. The comparison is
    // strict, so rows whose totals are zero count as no activity. The total in dollars is not
    // consulted.
    return ObterTotalReceitaBrutaAR(id) > 0 || ObterTotalDespesaCusteioInvestimentoAR(id) > 0 ||
           ObterTotalReceitaBrutaExteriorAR(id) > 0 || ObterTotalDespesaCusteioInvestimentoExteriorAR(id) > 0;
}
