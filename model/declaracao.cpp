/*
 * Computes the tax result of a declaration, checks it and loads or saves its sections, all by
 * asking the linked registries with the current id. The models supply income, deductions, tax due
 * and tax paid through virtual methods; the code here turns them into the base, the balance and
 * the instalments. VerificarPendencias runs every common check and collects failures in a list,
 * while the Validar methods throw. Every registry is reached through Ligado, so the links must be
 * set before any of these calls.
 */
#include "model/declaracao.h"

#include "model/pagamento.h"

#include <cmath>

namespace
{

// Applies the same TruncarValor treatment to the amounts computed in this file. Methods that
// return a registry's figure directly do not pass through it.
double Trunc2(double valor)
{
    return TClasseStr::TruncarValor(valor);
}

const QString kFichaIdentificacao = QStringLiteral("Identificação do Contribuinte");
const QString kCampoNome = QStringLiteral("Nome do Contribuinte");

void ExigirResposta(TSimNao valor, const char* pergunta)
{
    // Only the unanswered state fails; both yes and no are accepted. The question text is decoded
    // as UTF-8 because it holds accented letters.
    if (valor == SimNaoNaoRespondido)
        throw EErroVesk(QStringLiteral("Pergunta \"%1\" sem resposta").arg(QString::fromUtf8(pergunta)));
}

template <class Iterador, class Condicao>
bool AlgumItem(const std::shared_ptr<Iterador>& itens, Condicao&& condicao)
{
    // A null iterator counts as an empty list, so callers can pass a registry's answer straight
    // in. The search stops at the first match.
    if (!itens)
        return false;
    for (int i = 0; i < itens->Quantidade(); ++i)
        if (condicao(*itens->Obter(i)))
            return true;
    return false;
}

int Quantidade(const auto& itens)
{
    // Answering 0 for null keeps a counting loop from ever dereferencing the missing iterator.
    return itens ? itens->Quantidade() : 0;
}

} // namespace

double LimitarComTolerancia(double valor, double teto)
{
    // The value itself is returned within the tolerance, so the result may exceed the cap
    // slightly: with a cap of 100, 100.0005 stays 100.0005 while 100.01 becomes 100. This keeps
    // floating-point noise from counting as an excess.
    return valor - teto <= 0.001 ? valor : teto;
}

// Keeps the address of the id, not a copy, so the id must outlive the declaration or be replaced
// through SetIdDeclaracao. The registry links are still null at this point.
Declaracao::Declaracao(IdDeclaracao& id)
    : id_(&id), informacoesBancarias_(std::make_unique<InformacoesBancarias>())
{
}

void Declaracao::SetInformacoesBancarias(std::unique_ptr<InformacoesBancarias> informacoes)
{
    // The caller has wrapped the very record held here, so two unique_ptrs own one object.
    // Releasing the incoming one stops it from deleting the record when the parameter is
    // destroyed.
    if (informacoes && informacoes.get() == informacoesBancarias_.get()) {
        (void)informacoes.release();
        return;
    }
    // Null installs a blank record, which keeps GetInformacoesBancarias from answering null.
    informacoesBancarias_ = informacoes ? std::move(informacoes) : std::make_unique<InformacoesBancarias>();
}

// ---------------------------------------------------------------------------------------
// Records

Contribuinte* Declaracao::GetContribuinte()
{
    return Ligado(contribuintes_).Recuperar(GetIdDeclaracao());
}

Contribuinte* Declaracao::ObterContribuinte()
{
    // Loads first and asks for the record only on success; GetContribuinte skips this step and
    // goes straight to the registry.
    if (!Ligado(contribuintes_).CarregarDeclaracao(GetIdDeclaracao()))
        return nullptr;
    return GetContribuinte();
}

Conjuge* Declaracao::GetConjuge()
{
    return Ligado(conjuges_).Recuperar(GetIdDeclaracao());
}
Inventariante* Declaracao::GetInventariante()
{
    return Ligado(inventariantes_).Recuperar(GetIdDeclaracao());
}

std::shared_ptr<IIteratorDependentes> Declaracao::ObterDependentes()
{
    return CadDependentes().Recuperar(GetIdDeclaracao(), OrdemInsercao);
}

std::shared_ptr<IIteratorBem> Declaracao::ObterBens()
{
    return CadBens().Recuperar(GetIdDeclaracao(), OrdemInsercao);
}

std::shared_ptr<IIteratorDivida> Declaracao::ObterDividas()
{
    return Ligado(dividas_).Recuperar(GetIdDeclaracao(), OrdemInsercao);
}

ColecaoRendaVariavel* Declaracao::ObterRendaVariavel()
{
    // The collection belongs to the registry's side; the caller gets a plain pointer and must not
    // delete it.
    return CadRendaVariavel().Recuperar(GetIdDeclaracao());
}

std::shared_ptr<IIteratorRendPJ> Declaracao::ObterRendPJTitular()
{
    // The flag selects whose income is read: false for the taxpayer, true for the dependants. The
    // totals below use the same convention.
    return CadRendPJ().Recuperar(GetIdDeclaracao(), false);
}

std::shared_ptr<IIteratorRendPJ> Declaracao::ObterRendPJDependentes()
{
    return CadRendPJ().Recuperar(GetIdDeclaracao(), true);
}

std::shared_ptr<IIteratorIdentificacaoAR> Declaracao::ObterIdentificacoesAR(bool exterior)
{
    // Here and in the other rural methods, false selects the activity in Brazil and true the
    // activity abroad.
    return Ligado(identificacaoAR_).Recuperar(GetIdDeclaracao(), exterior, OrdemInsercao);
}

std::shared_ptr<IIteratorBensAR> Declaracao::ObterBensAR(bool exterior)
{
    return Ligado(bensAR_).Recuperar(GetIdDeclaracao(), exterior, OrdemInsercao);
}

std::shared_ptr<IIteratorDividasAR> Declaracao::ObterDividasAR(bool exterior)
{
    return Ligado(dividasAR_).Recuperar(GetIdDeclaracao(), exterior, OrdemInsercao);
}

std::shared_ptr<IIteratorRebanhoAR> Declaracao::ObterRebanhosAR(bool exterior)
{
    return Ligado(rebanhoAR_).Recuperar(GetIdDeclaracao(), exterior);
}

ResultadoAR* Declaracao::ObterResultadoAR(bool exterior)
{
    return CadResultadoAR().Recuperar(GetIdDeclaracao(), exterior);
}

std::shared_ptr<IIteratorReceitasDespesasAR> Declaracao::ObterReceitasDespesasAR()
{
    // Takes no side flag because receipts and expenses in Brazil and abroad have separate
    // registries and separate record types.
    return Ligado(receitasDespesasAR_).Recuperar(GetIdDeclaracao());
}

std::shared_ptr<IIteratorReceitasDespesasExteriorAR> Declaracao::ObterReceitasDespesasExteriorAR()
{
    return Ligado(receitasDespesasExteriorAR_).Recuperar(GetIdDeclaracao());
}

// ---------------------------------------------------------------------------------------
// Totals of other registries

double Declaracao::ObterTotalRendPJTitular()
{
    // Sums the taxpayer's own income only; adding the dependants' total is left to the caller.
    return Trunc2(CadRendPJ().CalcularTotalRendimentos(GetIdDeclaracao(), false));
}
double Declaracao::ObterTotalRendPJDependentes()
{
    return Trunc2(CadRendPJ().CalcularTotalRendimentos(GetIdDeclaracao(), true));
}

double Declaracao::ObterTotalImpostoRetidoTitular()
{
    return Trunc2(CadRendPJ().CalcularTotalImpostoRetidoFonte(GetIdDeclaracao(), false));
}

double Declaracao::ObterTotalImpostoRetidoDependentes()
{
    return Trunc2(CadRendPJ().CalcularTotalImpostoRetidoFonte(GetIdDeclaracao(), true));
}

QString Declaracao::ObterFontePagadoraPrincipal()
{
    // The principal source is asked for the taxpayer only, hence the false flag; the dependants'
    // sources have methods of their own.
    return CadRendPJ().ObterFontePrincipal(GetIdDeclaracao(), false);
}
QString Declaracao::ObterFonteMaiorRendimento()
{
    return CadRendPJ().ObterFonteMaiorRendimento(GetIdDeclaracao());
}
QString Declaracao::ObterFonteSegundoMaiorRendimento()
{
    return CadRendPJ().ObterFonteSegundoRendimento(GetIdDeclaracao());
}
QString Declaracao::ObterCPFDependenteMaiorRendimento()
{
    return CadRendPJ().ObterDependenteMaiorRendimento(GetIdDeclaracao());
}

QString Declaracao::ObterCPFDependenteSegundoMaiorRendimento()
{
    return CadRendPJ().ObterDependenteSegundoRendimento(GetIdDeclaracao());
}

double Declaracao::ObterTotal13SalarioTitular()
{
    return CadRendPJ().ObterDecimoTerceiroTitular(GetIdDeclaracao());
}
double Declaracao::ObterTotal13SalarioDependentes()
{
    return CadRendPJ().ObterDecimoTerceiroDependentes(GetIdDeclaracao());
}
double Declaracao::ObterTotalBensAnoAnterior()
{
    return CadBens().CalcularTotalAnoAnterior(GetIdDeclaracao());
}
double Declaracao::ObterTotalBensAnoAtual()
{
    return CadBens().CalcularTotalAnoAtual(GetIdDeclaracao());
}
double Declaracao::ObterTotalDividasAnoAnterior()
{
    return Ligado(dividas_).CalcularTotalAnoAnterior(GetIdDeclaracao());
}
double Declaracao::ObterTotalDividasAnoAtual()
{
    return Ligado(dividas_).CalcularTotalAnoAtual(GetIdDeclaracao());
}
double Declaracao::ObterImpostoRendaVariavel()
{
    return CadRendaVariavel().ObterTotalImpostoPago(GetIdDeclaracao());
}

double Declaracao::ObterImpostoGanhoCapital()
{
    // Reads the tax paid from the transported totals instead of adding up the individual assets.
    return CadGanhosCapital().RecuperarTransportes(GetIdDeclaracao()).GetTotalImpostoPago();
}

double Declaracao::ObterImpostoPagoVCBens()
{
    // Assets and foreign cash are two fields of the same transported totals, so both must be read
    // to get the whole tax paid on exchange variation.
    return CadVariacaoCambial().RecuperarTransportes(GetIdDeclaracao()).GetImpostoBens();
}

double Declaracao::ObterImpostoPagoVCEspecie()
{
    return CadVariacaoCambial().RecuperarTransportes(GetIdDeclaracao()).GetImpostoEspecie();
}

double Declaracao::ObterTotalConjuge()
{
    // A declaration without a spouse record contributes 0 instead of failing.
    const Conjuge* conjuge = GetConjuge();
    return conjuge ? conjuge->CalcularTotal() : 0;
}

// ---------------------------------------------------------------------------------------
// Computation

double Declaracao::CalcularImposto(double base)
{
    // A model that overrides this can still call the static table directly for the unscaled tax.
    return CalcularImpostoTabelaAnual(base);
}

double Declaracao::CalcularSaldoRendimentosDeducoes()
{
    return 0;
}

double Declaracao::CalcularImpostoTabelaAnual(double base)
{
    // The limits belong to the lower bracket: a base of exactly 13968.00 pays nothing, and one of
    // exactly 27912.00 still uses the 15% line.
    if (base <= LimiteIsencaoAnual)
        return 0;
    // The deduction replaces a bracket-by-bracket sum: a base of 20000 gives 3000.00 - 2095.20 =
    // 904.80.
    if (base <= LimiteFaixa15Anual)
        return Trunc2(base * 0.15 - ParcelaDeduzir15Anual);
    // A base of 30000 gives 8250.00 - 5584.20 = 2665.80. At 27912 both formulas give 2091.60, so
    // the tax does not jump between brackets; a change to one rate or deduction must keep that
    // true.
    return Trunc2(base * 0.275 - ParcelaDeduzir275Anual);
}

double Declaracao::CalcularBaseCalculo()
{
    // Both amounts come from the model. Deductions above the income give a base of 0, never a
    // negative one that would reach the table.
    const double base = Trunc2(CalcularRendimentosTributaveis() - CalcularDeducoes());
    return base < 0 ? 0 : base;
}

double Declaracao::CalcularSaldoImposto()
{
    // Recomputes both sides through the model on every call; nothing is cached, so a caller
    // needing the balance more than once should keep it in a variable.
    return Trunc2(CalcularImpostoDevido() - CalcularImpostoPago());
}

int Declaracao::CalcularNumeroMaximoQuotas()
{
    // The balance decides everything below, so it is taken once and the model is not asked again
    // in the loop.
    const double saldo = CalcularSaldoImposto();
    // With nothing to pay there are no instalments, and the stored choice is reset to 0 as well.
    if (saldo <= 0) {
        numeroQuotas_ = 0;
        return 0;
    }
    // Brings back a choice of 0, left by an earlier balance without tax, to one instalment now
    // that there is tax to pay.
    if (numeroQuotas_ == 0)
        numeroQuotas_ = 1;
    // A balance under the minimum is still payable, in a single instalment.
    if (saldo < ValorMinimoQuota)
        return 1;
    // Tries the largest number first and takes the first whose whole-unit share reaches 50. A
    // balance of 250 gives 41 for six and 50 for five, so the answer is 5; a balance of 99 gives
    // 49 for two and ends at 1.
    for (int quotas = NumeroMaximoQuotas; quotas > 1; --quotas)
        if (std::floor(saldo / quotas) >= ValorMinimoQuota)
            return quotas;
    return 1;
}

double Declaracao::CalcularValorQuota()
{
    const double saldo = CalcularSaldoImposto();
    // A refund clears the stored choice, so this method too changes state although it reads like a
    // plain query.
    if (saldo < 0)
        numeroQuotas_ = 0;
    if (saldo <= 0)
        return 0;
    // Divides by the chosen number, not by the maximum allowed: 250 in 5 instalments gives 50.00.
    // A choice of 0 is treated as 1 to avoid dividing by zero.
    return Trunc2(saldo / (numeroQuotas_ > 0 ? numeroQuotas_ : 1));
}

double Declaracao::CalcularResultadoAR()
{
    const double brasil = CadResultadoAR().ObterResultadoTributavel(GetIdDeclaracao(), false);
    const double exterior = CadResultadoAR().ObterResultadoTributavel(GetIdDeclaracao(), true);
    // The two mixed-sign cases keep only the profit: 1000 in Brazil and -400 abroad give 1000, not
    // 600.
    if (brasil > 0 && exterior < 0)
        return Trunc2(brasil);
    if (brasil < 0 && exterior > 0)
        return Trunc2(exterior);
    // Reached when the signs agree or one side is zero: 1000 and 500 give 1500, while -1000 and
    // -400 give -1400, so the result can be negative.
    return Trunc2(brasil + exterior);
}

double Declaracao::CalcularResultadoTributavelAR()
{
    // Only a profit is taxable, so a loss kept by CalcularResultadoAR becomes 0 here.
    const double resultado = CalcularResultadoAR();
    return resultado < 0 ? 0 : resultado;
}

bool Declaracao::TemResultadoRendaVariavel()
{
    // Any nonzero month counts, losses included, and the months are tested one by one so that a
    // gain and a loss cannot cancel each other out.
    for (int mes = 1; mes <= 12; ++mes)
        if (CadRendaVariavel().ObterResultadoComuns(GetIdDeclaracao(), mes) != 0 ||
            CadRendaVariavel().ObterResultadoDayTrade(GetIdDeclaracao(), mes) != 0)
            return true;
    return false;
}

bool Declaracao::TemGanhoCapital()
{
    // Looks at tax due and not at the gain, so a sale that yields no tax does not count.
    const auto temImposto = [](const BemGanhoCapital& bem) { return bem.GetImpostoDevido() > 0; };
    const IdDeclaracao& id = GetIdDeclaracao();
    // The three kinds of asset are read in turn, and a match in one spares the reading of the
    // others.
    return AlgumItem(CadGanhosCapital().RecuperarBensImoveis(id), temImposto) ||
           AlgumItem(CadGanhosCapital().RecuperarBensMoveis(id), temImposto) ||
           AlgumItem(CadGanhosCapital().RecuperarBensParticipacao(id), temImposto);
}

bool Declaracao::TemGanhoMoedaEstrangeira()
{
    // Accepts null so that it can serve both a failed cast and a mixed operation that lacks one of
    // its two parts.
    const auto apuracaoComImposto = [](const ApuracaoVC* apuracao) {
        return apuracao && apuracao->GetTotalImpostoDevido() > 0;
    };
    // The iterators hand out the base type, so the concrete type is found by dynamic_cast; an item
    // of another type counts as having no tax.
    const auto apuracaoTemImposto = [&](const ::VariacaoCambial& item) {
        return apuracaoComImposto(dynamic_cast<const ApuracaoVC*>(&item));
    };
    // A mixed operation holds two separate calculations, one per origin of the funds, and tax in
    // either is enough.
    const auto mistaTemImposto = [&](const ::VariacaoCambial& item) {
        const auto* mista = dynamic_cast<const VariacaoCambialMista*>(&item);
        return mista && (apuracaoComImposto(mista->GetApuracaoReal()) ||
                         apuracaoComImposto(mista->GetApuracaoEstrangeira()));
    };
    // Foreign cash keeps its tax directly in the item instead of in a calculation record.
    const auto especieTemImposto = [](const ::VariacaoCambial& item) {
        const auto* especie = dynamic_cast<const Especie*>(&item);
        return especie && especie->GetImposto() > 0;
    };
    const IdDeclaracao& id = GetIdDeclaracao();
    return AlgumItem(CadVariacaoCambial().RecuperarReais(id), apuracaoTemImposto) ||
           AlgumItem(CadVariacaoCambial().RecuperarMEstrangeira(id), apuracaoTemImposto) ||
           AlgumItem(CadVariacaoCambial().RecuperarMistas(id), mistaTemImposto) ||
           AlgumItem(CadVariacaoCambial().RecuperarEspecies(id), especieTemImposto);
}

bool Declaracao::ObrigatoriedadeComum()
{
    // Each comparison is strict, so an amount equal to its limit does not oblige. Exempt and
    // exclusively taxed income are added before the test: 25000 and 16000 give 41000, which
    // exceeds 40000 although neither does alone. The registry searches come last and are skipped
    // once an earlier test succeeds.
    return CalcularRendimentosTributaveis() > LimiteIsencaoAnual ||
           CalcularRendimentosIsentos() + CalcularRendimentosTributacaoExclusiva() >
               LimiteIsentosExclusivos ||
           ObterTotalBensAnoAtual() > LimiteBensObrigatoriedade || TemRendaVariavelGanhoCapitalOuMoeda();
}

bool Declaracao::TemRendaVariavelGanhoCapitalOuMoeda()
{
    // Stops at the first kind found, so the later registries may not be consulted.
    return TemResultadoRendaVariavel() || TemGanhoCapital() || TemGanhoMoedaEstrangeira();
}

bool Declaracao::ReceitaRuralAcimaDoLimite()
{
    return CadResultadoAR().ObterTotalReceitaBruta(GetIdDeclaracao(), false) +
               CadResultadoAR().ObterResultadoI(GetIdDeclaracao(), true) >
           LimiteReceitaRuralObrigatoriedade;
}

double Declaracao::SomarIRFonteParticipacoes()
{
    double total = 0;
    // The list may be null; Quantidade then answers 0 and the loop body is never entered.
    const auto participacoes = CadGanhosCapital().RecuperarBensParticipacao(GetIdDeclaracao());
    for (int i = 0; i < Quantidade(participacoes); ++i) {
        const double imposto = participacoes->Obter(i)->GetImpostoRendaFonte();
        // Zero and negative withholdings are left out, so a negative entry cannot reduce the
        // total.
        if (imposto > 0)
            total += imposto;
    }
    return total;
}

// ---------------------------------------------------------------------------------------
// Checks

void Declaracao::ValidarDeclaracaoConjunta(TSimNao valor)
{
    ExigirResposta(valor, "Esta declaração é em conjunto");
}
void Declaracao::ValidarRetificadora(TSimNao valor)
{
    ExigirResposta(valor, "Esta declaração é retificadora");
}

void Declaracao::ValidarMudancaEndereco(TSimNao valor)
{
    ExigirResposta(valor, "O atual endereço é diferente do constante na última declaração");
}

void Declaracao::ValidarNumeroReciboDeclaracaoAnterior(const QString& numero)
{
    // A number of only spaces counts as missing and gets its own message; the format check sees
    // only filled ones.
    if (numero.trimmed().isEmpty())
        throw EAvisoVesk(QStringLiteral("Falta Nº do recibo da declaração anterior"));
    // Turns the receipt class's exception into a warning with this field's wording, since its own
    // type does not say which receipt number failed.
    RelancarComo<EAvisoVesk, ENumeroReciboInvalido>(
        [&] { ClasseNumeroRecibo::Validar(numero); },
        QStringLiteral("Nº do recibo da declaração anterior inválido"));
}

void Declaracao::ValidarNumeroReciboUltimaDeclaracao(const QString& numero)
{
    // Unlike the previous declaration's number, this one may be left blank.
    if (numero.trimmed().isEmpty())
        return;
    RelancarComo<EAvisoVesk, ENumeroReciboInvalido>(
        [&] { ClasseNumeroRecibo::Validar(numero); },
        QStringLiteral("Nº do recibo da última declaração entregue do exercício de 2005 inválido."));
}

void Declaracao::ValidarCPFInventariante()
{
    const Inventariante* inventariante = GetInventariante();
    // An executor not yet named shares no CPF with anyone.
    if (!inventariante || inventariante->GetCPFInventariante().isEmpty())
        return;
    // Compares the texts as stored, so both CPFs must be kept in the same format for equal numbers
    // to match.
    if (inventariante->GetCPFInventariante() == GetCPF())
        throw EErroVesk(QStringLiteral("O CPF do Inventariante não pode ser o mesmo do Contribuinte"));
}

bool Declaracao::AlgumaFichaRuralBrasilPreenchida()
{
    // Each test returns at the first value found, so the later fichas are read only when the
    // earlier ones are empty.
    const auto receitas = ObterReceitasDespesasAR();
    if (receitas && receitas->TemValorInformado())
        return true;
    // Looks at four fields of the result record. Nonzero is the test, so a negative amount counts
    // as filled in too.
    if (const ResultadoAR* resultado = ObterResultadoAR(false))
        if (resultado->GetPrejuizoExercicioAnterior() != 0 ||
            resultado->GetReceitaRecebidaAnoAtualVendaEntregaFutura() != 0 ||
            resultado->GetValorAdiantamentoAteAnoAnterior() != 0 || resultado->GetOpcaoArbitramento() != 0)
            return true;
    const auto rebanho = ObterRebanhosAR(false);
    if (rebanho && rebanho->TemValorInformado())
        return true;
    const IdDeclaracao& id = GetIdDeclaracao();
    // For assets and debts the number of kept records decides, whatever amounts they hold.
    return Ligado(bensAR_).QuantidadeGuardada(id, false) > 0 ||
           Ligado(dividasAR_).QuantidadeGuardada(id, false) > 0;
}

// Only the records the file keeps count: a ficha's blank new one fills in no ficha.
void Declaracao::ValidarIdentificacaoAR()
{
    // The count comes first: with one property identified the other fichas need not be read. Only
    // the activity in Brazil is considered.
    if (Ligado(identificacaoAR_).QuantidadeGuardada(GetIdDeclaracao(), false) < 1 &&
        AlgumaFichaRuralBrasilPreenchida())
        throw EErroVesk(
            QStringLiteral("Ficha Identificação em branco e outra ficha da Atividade Rural preenchida."));
}

// ---------------------------------------------------------------------------------------
// Pendencies, save and load

void Declaracao::VerificarPendenciasAtividadeRural(ListaPendencias& lista)
{
    const IdDeclaracao& id = GetIdDeclaracao();
    // This check spans several fichas, so no single registry can make it; the registries then add
    // the pendencies of their own records.
    VerificarPendencia(lista, 0, QStringLiteral("Código da Atividade"),
                       QStringLiteral("Dados e Identificação do Imóvel Explorado - Brasil"),
                       [&] { ValidarIdentificacaoAR(); });
    Ligado(identificacaoAR_).VerificarPendencias(id, lista);
    Ligado(receitasDespesasAR_).VerificarPendencias(id, lista);
    Ligado(receitasDespesasExteriorAR_).VerificarPendencias(id, lista);
    CadResultadoAR().VerificarPendencias(id, lista);
    Ligado(rebanhoAR_).VerificarPendencias(id, lista);
    Ligado(bensAR_).VerificarPendencias(id, lista);
    Ligado(dividasAR_).VerificarPendencias(id, lista);
}

void Declaracao::VerificarPendenciasIdentificacao(ListaPendencias& lista)
{
    const IdDeclaracao& id = GetIdDeclaracao();
    VerificarPendencia(lista, 0, kCampoNome, kFichaIdentificacao,
                       [&] { IdDeclaracao::ValidarCPF(id.GetCPF()); });
    VerificarPendencia(lista, 0, kCampoNome, kFichaIdentificacao,
                       [&] { IdDeclaracao::ValidarNome(id.GetNome()); });
    // The taxpayer's own pendencies go between the name and the questions; the position of this
    // call sets their place in the list.
    Ligado(contribuintes_).ObterPendencias(id, lista);
    VerificarPendencia(lista, 0, QStringLiteral("Pergunta \"Esta declaração é em conjunto\""),
                       kFichaIdentificacao, [&] { ValidarDeclaracaoConjunta(declaracaoConjunta_); });
    VerificarPendencia(lista, 0, QStringLiteral("Pergunta \"Esta declaração é retificadora\""),
                       kFichaIdentificacao, [&] { ValidarRetificadora(GetRetificadora()); });
    // Only an amending declaration must give the earlier receipt number; otherwise a blank or
    // wrong one goes unreported.
    if (GetRetificadora() == SimNaoSim)
        VerificarPendencia(lista, 0, QStringLiteral("Nº do recibo da declaração anterior"),
                           kFichaIdentificacao,
                           [&] { ValidarNumeroReciboDeclaracaoAnterior(numeroReciboDeclaracaoAnterior_); });
    VerificarPendencia(
        lista, 0,
        QStringLiteral("Pergunta \"O atual endereço é diferente do constante na última declaração\""),
        kFichaIdentificacao, [&] { ValidarMudancaEndereco(mudancaEndereco_); });
}

void Declaracao::VerificarPendencias(ListaPendencias& lista)
{
    // A named object, so that it lives until the method returns and covers every check below; an
    // unnamed temporary would be destroyed at the end of this statement.
    const CalculoEmCurso calculo;
    const IdDeclaracao& id = GetIdDeclaracao();
    VerificarPendenciasAtividadeRural(lista);
    VerificarPendenciasIdentificacao(lista);
    Ligado(inventariantes_).ObterPendencias(id, lista);
    // The executor's registry sees only its own record, so the comparison with the taxpayer's CPF
    // is made here.
    VerificarPendencia(lista, 0,
                       QStringLiteral("O CPF do Inventariante não pode ser o mesmo do Contribuinte"),
                       QStringLiteral("Espólio"), [&] { ValidarCPFInventariante(); });
    CadBens().ObterPendencias(id, lista);
    Ligado(dividas_).ObterPendencias(id, lista);
    CadDependentes().ObterPendencias(id, lista);
    CadRendPJ().ObterPendencias(id, lista);
    CadRendaVariavel().VerificarPendencias(id, lista);
}

void Declaracao::Salvar()
{
    // Saves the same sections that Recuperar loads, one after another with no rollback: if one
    // throws, those before it have already been passed to their registries. A section added here
    // should be added there too.
    const IdDeclaracao& id = GetIdDeclaracao();
    Ligado(inventariantes_).Salvar(id);
    Ligado(contribuintes_).Salvar(id);
    Ligado(conjuges_).Salvar(id);
    CadBens().Salvar(id);
    Ligado(dividas_).Salvar(id);
    CadRendaVariavel().Salvar(id);
    CadGanhosCapital().SalvarBensImoveis(id);
    CadGanhosCapital().SalvarBensMoveis(id);
    CadGanhosCapital().SalvarBensParticipacao(id);
    // Identification is saved per side and is followed by the receipts and expenses of that side.
    Ligado(identificacaoAR_).Salvar(id, false);
    Ligado(receitasDespesasAR_).Salvar(id);
    Ligado(identificacaoAR_).Salvar(id, true);
    Ligado(receitasDespesasExteriorAR_).Salvar(id);
    for (const bool exterior : {false, true})
        Ligado(bensAR_).Salvar(id, exterior);
    for (const bool exterior : {false, true})
        Ligado(dividasAR_).Salvar(id, exterior);
    for (const bool exterior : {false, true})
        Ligado(rebanhoAR_).Salvar(id, exterior);
    for (const bool exterior : {false, true})
        CadResultadoAR().Salvar(id, exterior);
}

void Declaracao::Recuperar()
{
    // The returned records are discarded on purpose: the calls are made for their effect of
    // bringing each section into its repository's cache.
    GetInventariante();
    GetContribuinte();
    GetConjuge();
    ObterBens();
    ObterDividas();
    ObterRendaVariavel();
    for (const bool exterior : {false, true}) {
        ObterIdentificacoesAR(exterior);
        // The side picks the registry here, since receipts and expenses do not take the flag.
        if (exterior)
            ObterReceitasDespesasExteriorAR();
        else
            ObterReceitasDespesasAR();
        ObterBensAR(exterior);
        ObterDividasAR(exterior);
        ObterRebanhosAR(exterior);
        ObterResultadoAR(exterior);
    }
    const IdDeclaracao& id = GetIdDeclaracao();
    // The three kinds of asset are separate lists, and each must be asked for to be loaded.
    CadGanhosCapital().RecuperarBensImoveis(id);
    CadGanhosCapital().RecuperarBensMoveis(id);
    CadGanhosCapital().RecuperarBensParticipacao(id);
}
