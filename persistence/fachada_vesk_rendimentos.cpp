// The facade's income: from companies, from individuals and abroad, taxed exclusively at source,
// exempt, itemised, with the tax paid, and the variable income of the stock markets.
#include "persistence/fachada_vesk.h"

#include "persistence/outros_rendimentos_xml.h"
#include "persistence/rend_discriminado_xml.h"
#include "persistence/rend_exclusivos_xml.h"
#include "persistence/rend_isentos_xml.h"
#include "persistence/rend_pf_exterior_xml.h"
#include "persistence/rend_pj_xml.h"
#include "persistence/renda_variavel_xml.h"

// ---------------------------------------------------------------------------------------
// Income from companies

double FachadaVesk::ObterTotalDecimoTerceiroRendPJ(const IdDeclaracao& id, bool dependente)
{
    // The flag is forwarded unchanged and a call covers one value of it. A caller that wants the
    // figures for both true and false makes two calls and adds the results itself.
    return Exigir(rendPJ_).ObterTotalDecimoTerceiro(id, dependente);
}
double FachadaVesk::ObterTotalPrevidenciaOficialRendPJ(const IdDeclaracao& id, bool dependente)
{
    return Exigir(rendPJ_).ObterTotalPrevidenciaOficial(id, dependente);
}
double FachadaVesk::ObterTotalImpostoRetidoFonteRendPJ(const IdDeclaracao& id, bool dependente)
{
    return Exigir(rendPJ_).ObterTotalImpostoRetidoFonte(id, dependente);
}
double FachadaVesk::ObterTotalRendimentosRendPJ(const IdDeclaracao& id, bool dependente)
{
    return Exigir(rendPJ_).ObterTotalRendimentos(id, dependente);
}
// Returns text, not an amount, so it cannot be combined with the totals beside it.
QString FachadaVesk::ObterMaiorFontePagadoraRendPJ(const IdDeclaracao& id, bool dependente)
{
    return Exigir(rendPJ_).ObterMaiorFontePagadora(id, dependente);
}
std::shared_ptr<IIteratorRendPJ> FachadaVesk::RecuperarRendPJ(const IdDeclaracao& id, bool dependente)
{
    return Exigir(rendPJ_).Recuperar(id, dependente);
}
// The row is consumed and nothing is returned. The flag comes last, after the row, and
// RecuperarRendPJ, SalvarRendPJ and ExcluirRendPJ take it too, so one row should be handled with
// the same value throughout.
void FachadaVesk::IncluirRendPJ(const IdDeclaracao& id, std::unique_ptr<RendPJ> linha, bool dependente)
{
    Exigir(rendPJ_).Incluir(id, std::move(linha), dependente);
}
void FachadaVesk::SalvarRendPJ(const IdDeclaracao& id, bool dependente)
{
    // Saves for the one flag value given. After changes made under both values, two calls are
    // needed.
    SalvarDeUmaVez(id, [&] { Exigir(rendPJ_).Salvar(id, dependente); });
}
void FachadaVesk::ExcluirRendPJ(const IdDeclaracao& id, RendPJ* linha, bool dependente)
{
    Exigir(rendPJ_).Excluir(id, linha, dependente);
}

// ---------------------------------------------------------------------------------------
// Single-record sections

RendImpostoPago* FachadaVesk::RecuperarRendImpostoPago(const IdDeclaracao& id)
{
    // This section is a single record: it is fetched, changed through the pointer and saved by id,
    // with no inclusion or removal in the facade.
    return Exigir(rendImpostoPago_).Recuperar(id);
}
void FachadaVesk::SalvarRendImpostoPago(const IdDeclaracao& id)
{
    SalvarDeUmaVez(id, [&] { Exigir(rendImpostoPago_).Salvar(id); });
}
RendIsentosNaoTributaveis* FachadaVesk::RecuperarRendIsentosNaoTributaveis(const IdDeclaracao& id)
{
    return Exigir(rendIsentos_).Recuperar(id);
}
// Takes no record, so the save cannot be given a separate copy. Edits have to reach the record
// obtained from RecuperarRendIsentosNaoTributaveis.
void FachadaVesk::SalvarRendIsentosNaoTributaveis(const IdDeclaracao& id)
{
    SalvarDeUmaVez(id, [&] { Exigir(rendIsentos_).Salvar(id); });
}

// ---------------------------------------------------------------------------------------
// Monthly income from individuals and abroad

ColecaoRendimentosPF* FachadaVesk::RecuperarRendimentosPF(const IdDeclaracao& id, bool dependente)
{
    return Exigir(rendimentoPFExterior_).Recuperar(id, dependente);
}
void FachadaVesk::SalvarRendimentosPF(const IdDeclaracao& id, bool dependente)
{
    // The lambda captures the flag by reference along with id, so both must still exist when it
    // runs. They do as long as it runs within this call.
    SalvarDeUmaVez(id, [&] { Exigir(rendimentoPFExterior_).Salvar(id, dependente); });
}
double FachadaVesk::ObterTotalRendPF(const IdDeclaracao& id, bool dependente)
{
    return Exigir(rendimentoPFExterior_).ObterTotalRendPF(id, dependente);
}
// Income from abroad and income from individuals come from the same object, rendimentoPFExterior_,
// but as two totals. Neither facade method includes the other, so a combined figure is the
// caller's to form.
double FachadaVesk::ObterTotalRendExterior(const IdDeclaracao& id, bool dependente)
{
    return Exigir(rendimentoPFExterior_).ObterTotalRendExterior(id, dependente);
}
// The company income has a total of similar name, ObterTotalPrevidenciaOficialRendPJ, which is
// read from rendPJ_. The two cover different sections, and neither adds the other in here.
double FachadaVesk::ObterTotalPrevidenciaOficialRendPF(const IdDeclaracao& id, bool dependente)
{
    return Exigir(rendimentoPFExterior_).ObterTotalPrevidenciaOficial(id, dependente);
}
double FachadaVesk::ObterTotalDeducaoDependentesRendPF(const IdDeclaracao& id, bool dependente)
{
    return Exigir(rendimentoPFExterior_).ObterTotalDeducaoDependentes(id, dependente);
}
double FachadaVesk::ObterTotalPensaoAlimenticiaRendPF(const IdDeclaracao& id, bool dependente)
{
    return Exigir(rendimentoPFExterior_).ObterTotalPensaoAlimenticia(id, dependente);
}
double FachadaVesk::ObterTotalLivroCaixa(const IdDeclaracao& id, bool dependente)
{
    return Exigir(rendimentoPFExterior_).ObterTotalLivroCaixa(id, dependente);
}
double FachadaVesk::ObterTotalCarneLeao(const IdDeclaracao& id, bool dependente)
{
    return Exigir(rendimentoPFExterior_).ObterTotalCarneLeao(id, dependente);
}
// Answers for one flag value, so false for the taxpayer's value says nothing about the other.
bool FachadaVesk::ExisteRendimentosPF(const IdDeclaracao& id, bool dependente)
{
    return Exigir(rendimentoPFExterior_).ExisteRendimentos(id, dependente);
}

// ---------------------------------------------------------------------------------------
// Exclusive taxation and itemised income

RendTribExclusiva* FachadaVesk::RecuperarRendTribExclusiva(const IdDeclaracao& id)
{
    return Exigir(rendTribExclusiva_).Recuperar(id);
}
void FachadaVesk::SalvarRendTribExclusiva(const IdDeclaracao& id)
{
    SalvarDeUmaVez(id, [&] { Exigir(rendTribExclusiva_).Salvar(id); });
}
// The total is obtained by a call of its own, so a caller does not need to fetch the record and
// add up its fields.
double FachadaVesk::ObterTotalRendTribExclusiva(const IdDeclaracao& id)
{
    return Exigir(rendTribExclusiva_).ObterTotal(id);
}

// The tipo string selects the itemised list and is passed on as given. Use the same value when
// including, updating, excluding and saving an item, or the calls will name different lists.
std::shared_ptr<IIteratorRendEspecificacoes> FachadaVesk::RecuperarRendEspecificacoes(const IdDeclaracao& id,
                                                                                      const QString& tipo)
{
    return Exigir(rendEspecificacao_).Recuperar(id, tipo);
}
void FachadaVesk::SalvarRendEspecificacoes(const IdDeclaracao& id, const QString& tipo)
{
    // One call saves under one tipo, so edits made under two of them need two saves.
    SalvarDeUmaVez(id, [&] { Exigir(rendEspecificacao_).Salvar(id, tipo); });
}
void FachadaVesk::IncluirRendEspecificacao(const IdDeclaracao& id, std::unique_ptr<RendEspecificacao> item,
                                           const QString& tipo)
{
    Exigir(rendEspecificacao_).Incluir(id, std::move(item), tipo);
}
// Unlike AtualizarBem and its counterparts, this passes the item on, together with its tipo, so
// the pointer given here does matter.
void FachadaVesk::AtualizarRendEspecificacao(const IdDeclaracao& id, RendEspecificacao* item,
                                             const QString& tipo)
{
    Exigir(rendEspecificacao_).Atualizar(id, item, tipo);
}
void FachadaVesk::ExcluirRendEspecificacao(const IdDeclaracao& id, RendEspecificacao* item,
                                           const QString& tipo)
{
    Exigir(rendEspecificacao_).Excluir(id, item, tipo);
}
// Here tipo comes before the key, while in the inclusion, update and removal methods it comes
// last. The key is looked up together with tipo, not by itself.
RendEspecificacao* FachadaVesk::LocalizarRendEspecificacao(const IdDeclaracao& id, const QString& tipo,
                                                           int chave)
{
    return Exigir(rendEspecificacao_).Localizar(id, tipo, chave);
}

// ---------------------------------------------------------------------------------------
// Variable income

ColecaoRendaVariavel* FachadaVesk::RecuperarRendaVariavel(const IdDeclaracao& id)
{
    // Gives access to the whole collection of variable income, while the methods below answer for
    // a single month or for the declaration.
    return Exigir(rendaVariavel_).Recuperar(id);
}
void FachadaVesk::SalvarRendaVariavel(const IdDeclaracao& id)
{
    SalvarDeUmaVez(id, [&] { Exigir(rendaVariavel_).Salvar(id); });
}
// The month goes to the repository as given, with no range check and no shift of its number. This
// holds for the other methods here that take mes.
double FachadaVesk::ObterResultadoComuns(const IdDeclaracao& id, int mes)
{
    return Exigir(rendaVariavel_).ObterResultadoComuns(id, mes);
}
double FachadaVesk::ObterResultadoDayTrade(const IdDeclaracao& id, int mes)
{
    return Exigir(rendaVariavel_).ObterResultadoDayTrade(id, mes);
}
// The base is requested separately from the result of the same month. Any offsetting of losses
// between the two is done in the repository, not in the facade.
double FachadaVesk::ObterBaseCalculoComuns(const IdDeclaracao& id, int mes)
{
    return Exigir(rendaVariavel_).ObterBaseCalculoComuns(id, mes);
}
double FachadaVesk::ObterBaseCalculoDayTrade(const IdDeclaracao& id, int mes)
{
    return Exigir(rendaVariavel_).ObterBaseCalculoDayTrade(id, mes);
}
double FachadaVesk::ObterPrejuizoACompensarComuns(const IdDeclaracao& id, int mes)
{
    return Exigir(rendaVariavel_).ObterPrejuizoACompensarComuns(id, mes);
}
double FachadaVesk::ObterPrejuizoACompensarDayTrade(const IdDeclaracao& id, int mes)
{
    return Exigir(rendaVariavel_).ObterPrejuizoACompensarDayTrade(id, mes);
}
// Pass the month the loss is carried out of, not the one it goes into: with mes equal to 3 the
// repository receives 3, and nothing here adds one. ObterPrejuizoACompensarComuns receives its
// month in the same way.
double FachadaVesk::ObterPrejuizoACompensarComunsProximoMes(const IdDeclaracao& id, int mes)
{
    return Exigir(rendaVariavel_).ObterPrejuizoACompensarComunsProximoMes(id, mes);
}
double FachadaVesk::ObterPrejuizoACompensarDayTradeProximoMes(const IdDeclaracao& id, int mes)
{
    return Exigir(rendaVariavel_).ObterPrejuizoACompensarDayTradeProximoMes(id, mes);
}
double FachadaVesk::ObterImpostoDevidoComuns(const IdDeclaracao& id, int mes)
{
    return Exigir(rendaVariavel_).ObterImpostoDevidoComuns(id, mes);
}
double FachadaVesk::ObterImpostoDevidoDayTrade(const IdDeclaracao& id, int mes)
{
    return Exigir(rendaVariavel_).ObterImpostoDevidoDayTrade(id, mes);
}
// The month's tax is asked for as a whole. The facade does not add ObterImpostoDevidoComuns and
// ObterImpostoDevidoDayTrade to reach it.
double FachadaVesk::ObterImpostoDevidoMes(const IdDeclaracao& id, int mes)
{
    return Exigir(rendaVariavel_).ObterImpostoDevidoMes(id, mes);
}
double FachadaVesk::ObterIRFonteDayTradeACompensar(const IdDeclaracao& id, int mes)
{
    return Exigir(rendaVariavel_).ObterIRFonteDayTradeACompensar(id, mes);
}
// Follows the same convention as the carried losses: mes is the current month, and the name says
// that the answer concerns the next one.
double FachadaVesk::ObterIRFonteDayTradeACompensarProximoMes(const IdDeclaracao& id, int mes)
{
    return Exigir(rendaVariavel_).ObterIRFonteDayTradeACompensarProximoMes(id, mes);
}
// Differs from ObterImpostoDevidoMes, which gives the tax due. The two are separate requests, and
// the step from one to the other is not made here.
double FachadaVesk::ObterImpostoAPagar(const IdDeclaracao& id, int mes)
{
    return Exigir(rendaVariavel_).ObterImpostoAPagar(id, mes);
}
double FachadaVesk::ObterImpostoRendaFonteLeiMes(const IdDeclaracao& id, int mes)
{
    return Exigir(rendaVariavel_).ObterImpostoRendaFonteLeiMes(id, mes);
}
// Reads from rendaVariavel_ and takes no month. It is unrelated to RecuperarRendImpostoPago, whose
// record comes from rendImpostoPago_, so one cannot stand in for the other.
double FachadaVesk::ObterTotalImpostoPago(const IdDeclaracao& id)
{
    return Exigir(rendaVariavel_).ObterTotalImpostoPago(id);
}
double FachadaVesk::ObterGanhoLiquidoTributacaoExclusiva(const IdDeclaracao& id)
{
    // Also a figure for the whole declaration, with no month to choose. It is not added to
    // ObterTotalRendTribExclusiva here, which draws on another repository.
    return Exigir(rendaVariavel_).ObterGanhoLiquidoTributacaoExclusiva(id);
}
