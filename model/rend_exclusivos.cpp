/*
 * Adds up the exclusively taxed lines of one declaration and checks the typed ones. The record
 * combines amounts it holds itself with amounts it asks linked registries for, using its own id as
 * the key, so id and links must be set before the totals are read. The checks append pendencies to
 * the caller's list, and the registry class at the end fetches a record and delegates to it.
 */
#include "model/rend_exclusivos.h"

#include "model/ganho_capital.h"
#include "model/rend_pj.h"
#include "model/renda_variavel.h"
#include "model/validador.h"
#include "model/variacao_cambial.h"

namespace
{

const QString kFichaRendExclusivos = QStringLiteral("Rendimentos Sujeitos à Tributação Exclusiva/Definitiva");
const QString kCampoAplicacoes = QStringLiteral("Rendimentos de Aplicações Financeiras");
const QString kCampoOutros = QStringLiteral("Outros (Especifique):");
const QString kCampoDependentesExclusivos =
    QStringLiteral("Rendimento Tributação Exclusiva Recebido pelos Dependentes");

// Only a negative amount: every other failure of the money check is the second pass's.
void VerificarNegativo(ListaPendencias& lista, double valor, const QString& campo)
{
    try {
        RendTribExclusiva::ValidarValor(valor);
    } catch (const EErroVesk& e) {
        lista.push_back(Pendencia::CreateExcecao(&e, 0, campo, kFichaRendExclusivos));
    } catch (const EValorMonetarioInvalido&) {
    }
}

// Reports the money check's own message and absorbs the exception, so one bad field does not keep
// the next ones from being examined.
void VerificarValorExclusivo(ListaPendencias& lista, double valor, const QString& campo)
{
    try {
        Validador::ValidarValorNaoNegativo(valor);
    } catch (const EValorMonetarioInvalido& e) {
        lista.push_back(Pendencia::Create(true, 0, e.Mensagem(), campo, kFichaRendExclusivos));
    }
}

} // namespace

double RendTribExclusiva::ObterDecimoTerceiro() const
{
    // Without the link the line is 0, so a record with no registries attached can still be
    // totalled from its typed amounts.
    return rendPJ_ ? rendPJ_->ObterDecimoTerceiroTitular(id_) : 0;
}

double RendTribExclusiva::ObterGanhoCapital() const
{
    return ganhosCapital_ ? ganhosCapital_->RecuperarTransportes(id_).GetTotalExclusivo() : 0;
}

double RendTribExclusiva::ObterGanhoCapitalBensMoedaEstrangeira() const
{
    return variacaoCambial_ ? variacaoCambial_->RecuperarTransportes(id_).GetExclusivoBens() : 0;
}

double RendTribExclusiva::ObterGanhoCapitalAlienacaoMoedaEstrangeira() const
{
    return variacaoCambial_ ? variacaoCambial_->RecuperarTransportes(id_).GetExclusivoEspecie() : 0;
}

double RendTribExclusiva::ObterRendaVariavel() const
{
    return rendaVariavel_ ? rendaVariavel_->ObterGanhoLiquidoTributacaoExclusiva(id_) : 0;
}

double RendTribExclusiva::ObterDecimoTerceiroDependentes() const
{
    return rendPJ_ ? rendPJ_->ObterDecimoTerceiroDependentes(id_) : 0;
}

double RendTribExclusiva::CalcularTotal() const
{
    // The dependants' two lines are part of this sum; CalcularTotalTitular relies on that when it
    // takes them out again.
    return ObterGanhoCapitalBensMoedaEstrangeira() + ObterGanhoCapital() +
           ObterGanhoCapitalAlienacaoMoedaEstrangeira() + ObterRendaVariavel() + rendAplicacoesFinanceiras_ +
           outros_ + ObterDecimoTerceiro() + ObterRendDependentes() + ObterDecimoTerceiroDependentes();
}

double RendTribExclusiva::CalcularTotalTitular() const
{
    const double titular = CalcularTotal() - (ObterDecimoTerceiroDependentes() + ObterRendDependentes());
    // With a total of 1000 and dependants' lines of 300 and 200 the holder keeps 500. Typed
    // amounts may be negative, so the difference can fall below zero: outros_ at -50 with
    // everything else at 0 gives -50, which is returned as 0.
    return titular < 0 ? 0 : titular;
}

void RendTribExclusiva::ValidarValor(double valor)
{
    RelancarComo<EErroVesk, EValorMonetarioNegativo>([&] { Validador::ValidarValorNaoNegativo(valor); });
}

void RendTribExclusiva::ObterPendencias(ListaPendencias& lista) const
{
    // Both typed lines go through the negative check before the general one, which fixes the order
    // of the entries in the list. The dependants' amount goes through the general check alone.
    VerificarNegativo(lista, rendAplicacoesFinanceiras_, kCampoAplicacoes);
    VerificarNegativo(lista, outros_, kCampoOutros);
    VerificarValorExclusivo(lista, rendAplicacoesFinanceiras_, kCampoAplicacoes);
    VerificarValorExclusivo(lista, outros_, kCampoOutros);
    VerificarValorExclusivo(lista, rendDependentes_, kCampoDependentesExclusivos);
}

double CadastroRendTribExclusiva::CalcularTotalAplicacoesOutros(const IdDeclaracao& id)
{
    const RendTribExclusiva* registro = Recuperar(id);
    // A declaration without this record counts as 0 instead of failing.
    if (!registro)
        return 0;
    return registro->ObterGanhoCapitalAlienacaoMoedaEstrangeira() +
           registro->ObterGanhoCapitalBensMoedaEstrangeira() + registro->GetRendAplicacoesFinanceiras() +
           registro->GetOutros();
}

void CadastroRendTribExclusiva::ObterPendencias(const IdDeclaracao& id, ListaPendencias& lista)
{
    if (const RendTribExclusiva* registro = Recuperar(id))
        registro->ObterPendencias(lista);
}
