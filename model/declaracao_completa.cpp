/*
 * Works out the figures of one income tax declaration by combining totals that linked cadastros
 * return for its GetIdDeclaracao(). The class holds those cadastros as raw pointers it does not
 * own, starting null, so the SetCadastro calls must come before the calculations. Results flow
 * upward: income, then deductions, then tax less incentives, and finally the foreign tax credit,
 * which runs the tax twice to compare. No result is kept in a member, so each call recomputes its
 * whole chain from the cadastros and the typed "Imposto Pago" amounts. Checks signal bad input by
 * throwing EErroVesk, and VerificarPendencias runs them all into one list.
 */
#include "model/declaracao_completa.h"

#include <algorithm>
#include <set>

#include "model/validador.h"

namespace
{

// Cuts rather than rounds, so 10.019 becomes 10.01. Where the cut falls matters: cutting each term
// and cutting the sum can give results a cent apart.
double Trunc2Completa(double valor)
{
    return TClasseStr::TruncarValor(valor);
}

const QString kFichaImpostoPago = QStringLiteral("Imposto Pago");

} // namespace

// ---------------------------------------------------------------------------------------
// Records

std::shared_ptr<IIteratorAlimentandos> DeclaracaoCompleta::ObterAlimentandos()
{
    return Ligado(alimentandos_).Recuperar(GetIdDeclaracao());
}

std::shared_ptr<IIteratorPagamento> DeclaracaoCompleta::ObterPagamentosOrdem(TOrdenacao modo)
{
    return CadPagamentos().Recuperar(GetIdDeclaracao(), modo);
}

ColecaoRendimentosPF* DeclaracaoCompleta::ObterRendimentosPFExterior(bool dependentes)
{
    return CadRendimentosPFExterior().Recuperar(GetIdDeclaracao(), dependentes);
}

RendIsentosNaoTributaveis* DeclaracaoCompleta::ObterRendIsentosNaoTributaveis()
{
    return Ligado(rendIsentos_).Recuperar(GetIdDeclaracao());
}

RendTribExclusiva* DeclaracaoCompleta::ObterRendTribExclusiva()
{
    return Ligado(rendTribExclusiva_).Recuperar(GetIdDeclaracao());
}

// ---------------------------------------------------------------------------------------
// Per-person totals

double DeclaracaoCompleta::ObterRendimentosPF(bool dependentes)
{
    return Trunc2Completa(CadRendimentosPFExterior().CalcularTotalRendPF(GetIdDeclaracao(), dependentes));
}

double DeclaracaoCompleta::ObterRendimentosExterior(bool dependentes)
{
    return Trunc2Completa(
        CadRendimentosPFExterior().CalcularTotalRendExterior(GetIdDeclaracao(), dependentes));
}

double DeclaracaoCompleta::ObterLivroCaixa(bool dependentes)
{
    return Trunc2Completa(CadRendimentosPFExterior().CalcularTotalLivroCaixa(GetIdDeclaracao(), dependentes));
}

double DeclaracaoCompleta::ObterCarneLeao(bool dependentes)
{
    return Trunc2Completa(CadRendimentosPFExterior().CalcularTotalCarneLeao(GetIdDeclaracao(), dependentes));
}

// Cut once over both sources. CalcularPrevidenciaOficial cuts the sum of holder and dependants
// instead, so with fractions of a cent the two per-person figures may not add up to it: 10.006 and
// 20.006 give 10.00 + 20.00 here but 30.01 there.
double DeclaracaoCompleta::ObterPrevidenciaOficial(bool dependentes)
{
    return Trunc2Completa(
        CadRendPJ().CalcularTotalPrevidenciaOficial(GetIdDeclaracao(), dependentes) +
        CadRendimentosPFExterior().CalcularTotalPrevidenciaOficial(GetIdDeclaracao(), dependentes));
}

bool DeclaracaoCompleta::TemRendimentosPFExterior(bool dependentes)
{
    return CadRendimentosPFExterior().TemValorInformado(GetIdDeclaracao(), dependentes);
}

// Any ordem other than 0 selects the second beneficiary; the value is reduced to a bool, not used
// as an index.
QString DeclaracaoCompleta::ObterBeneficiarioDespesaMedica(int ordem)
{
    return CadPagamentos().ObterBeneficiarioDespesaMedica(GetIdDeclaracao(), ordem != 0);
}

// Counts people, not payments: the set keeps one entry per GetChaveDependente. Payments 03 for key
// 7, 04 for key 7 and 03 for key 9 count as 2. Without a payment iterator the result is 0.
int DeclaracaoCompleta::ContarBeneficiariosInstrucao(const QString& codigo1, const QString& codigo2)
{
    std::set<int> chaves;
    const auto pagamentos = ObterPagamentos();
    for (int i = 0; pagamentos && i < pagamentos->Quantidade(); ++i) {
        const Pagamento& pagamento = *pagamentos->Obter(i);
        if (pagamento.GetCodigo() == codigo1 || pagamento.GetCodigo() == codigo2)
            chaves.insert(pagamento.GetChaveDependente());
    }
    return static_cast<int>(chaves.size());
}

// The code pair 03/04 here and 05/06 below must stay the same as in CalcularDespesasInstrucao, or
// the number of people would no longer match the amount deducted for them.
int DeclaracaoCompleta::ContarDependentesDespesaInstrucao()
{
    return ContarBeneficiariosInstrucao(QStringLiteral("03"), QStringLiteral("04"));
}

int DeclaracaoCompleta::ContarAlimentandosDespesaInstrucao()
{
    return ContarBeneficiariosInstrucao(QStringLiteral("05"), QStringLiteral("06"));
}

// ---------------------------------------------------------------------------------------
// Taxable income and deductions

double DeclaracaoCompleta::CalcularRendimentosTributaveis()
{
    const double resultadoAR = CalcularResultadoAR();
    return Trunc2Completa(ObterTotalRendPJTitular() + ObterTotalRendPJDependentes() +
                          ObterRendimentosPF(false) + ObterRendimentosPF(true) +
                          ObterRendimentosExterior(false) + ObterRendimentosExterior(true) +
                          (resultadoAR > 0 ? resultadoAR : 0));
}

// Adds the four raw totals and cuts only at the end, so that no fraction of a cent is lost between
// the terms.
double DeclaracaoCompleta::CalcularPrevidenciaOficial()
{
    const IdDeclaracao& id = GetIdDeclaracao();
    return Trunc2Completa(CadRendPJ().CalcularTotalPrevidenciaOficial(id, false) +
                          CadRendPJ().CalcularTotalPrevidenciaOficial(id, true) +
                          CadRendimentosPFExterior().CalcularTotalPrevidenciaOficial(id, false) +
                          CadRendimentosPFExterior().CalcularTotalPrevidenciaOficial(id, true));
}

double DeclaracaoCompleta::CalcularDeducaoDependentes()
{
    return Trunc2Completa(CadDependentes().CalcularDeducao(GetIdDeclaracao()));
}

template <class InstrucaoDaPessoa>
double DeclaracaoCompleta::SomarInstrucaoPorPessoa(const QString& codigo1, const QString& codigo2,
                                                   InstrucaoDaPessoa&& instrucao)
{
    double total = 0;
    std::set<int> vistas;
    const auto pagamentos = ObterPagamentos();
    for (int i = 0; pagamentos && i < pagamentos->Quantidade(); ++i) {
        const Pagamento& pagamento = *pagamentos->Obter(i);
        if (pagamento.GetCodigo() != codigo1 && pagamento.GetCodigo() != codigo2)
            continue;
        // insert().second is true only the first time a key appears. Without this test, someone
        // with two payments would have the full amount added twice.
        if (vistas.insert(pagamento.GetChaveDependente()).second)
            total += std::min(instrucao(pagamento.GetChaveDependente()), LimiteDespesasInstrucao);
    }
    return total;
}

// The holder is capped separately and outside the per-person loop, since that amount comes from
// its own total and not from a key in the payment list.
double DeclaracaoCompleta::CalcularDespesasInstrucao()
{
    const IdDeclaracao& id = GetIdDeclaracao();
    CadastroPagamentos& pagamentos = CadPagamentos();
    const double dependentes =
        SomarInstrucaoPorPessoa(QStringLiteral("03"), QStringLiteral("04"),
                                [&](int chave) { return pagamentos.CalcularInstrucaoDependente(id, chave); });
    const double alimentandos =
        SomarInstrucaoPorPessoa(QStringLiteral("05"), QStringLiteral("06"), [&](int chave) {
            return pagamentos.CalcularInstrucaoAlimentando(id, chave);
        });
    return Trunc2Completa(dependentes + alimentandos +
                          std::min(CalcularInstrucaoTitular(), LimiteDespesasInstrucao));
}

double DeclaracaoCompleta::CalcularInstrucaoTitular()
{
    return Trunc2Completa(CadPagamentos().ObterInstrucaoTitular(GetIdDeclaracao()));
}
double DeclaracaoCompleta::CalcularDespesasMedicas()
{
    return Trunc2Completa(CadPagamentos().ObterDespesasMedicas(GetIdDeclaracao()));
}

double DeclaracaoCompleta::CalcularPensaoAlimenticia()
{
    return Trunc2Completa(CadPagamentos().ObterPensaoAlimenticia(GetIdDeclaracao()));
}

double DeclaracaoCompleta::CalcularPrevidenciaPrivada()
{
    return Trunc2Completa(CadPagamentos().ObterPrevidenciaPrivada(GetIdDeclaracao()));
}

double DeclaracaoCompleta::CalcularFAPI()
{
    return Trunc2Completa(CadPagamentos().ObterFAPI(GetIdDeclaracao()));
}

// Contributions to both kinds of plan share one ceiling. With taxable income of 50,000.00 it is
// 6,000.00, however the contributions are split between them. The ceiling rests on gross taxable
// income, not on the base after deductions, which keeps CalcularDeducoes free of a circular call.
double DeclaracaoCompleta::CalcularPrevidenciaPrivadaFAPI()
{
    const double teto = Trunc2Completa(CalcularRendimentosTributaveis() * PercentualPrevidenciaPrivada);
    return Trunc2Completa(LimitarComTolerancia(CalcularPrevidenciaPrivada() + CalcularFAPI(), teto));
}

// CalcularImpostoSemRendimentosExterior takes the private pension term back out of this sum, so
// that term must remain exactly CalcularPrevidenciaPrivadaFAPI().
double DeclaracaoCompleta::CalcularDeducoes()
{
    return Trunc2Completa(CalcularPrevidenciaOficial() + CalcularDeducaoDependentes() +
                          CalcularDespesasInstrucao() + CalcularDespesasMedicas() +
                          CalcularPensaoAlimenticia() + ObterLivroCaixa(false) + ObterLivroCaixa(true) +
                          CalcularPrevidenciaPrivadaFAPI());
}

// ---------------------------------------------------------------------------------------
// Incentives and tax due

double DeclaracaoCompleta::CalcularEstatutoCrianca()
{
    return Trunc2Completa(CadPagamentos().ObterEstatutoCrianca(GetIdDeclaracao()));
}

double DeclaracaoCompleta::CalcularIncentivoCultura()
{
    return Trunc2Completa(CadPagamentos().ObterIncentivoCultura(GetIdDeclaracao()));
}

double DeclaracaoCompleta::CalcularIncentivoAudiovisual()
{
    return Trunc2Completa(CadPagamentos().ObterIncentivoAudiovisual(GetIdDeclaracao()));
}

double DeclaracaoCompleta::CalcularIncentivos()
{
    return Trunc2Completa(CalcularEstatutoCrianca() + CalcularIncentivoCultura() +
                          CalcularIncentivoAudiovisual());
}

// The ceiling is a share of the tax before incentives, so it does not depend on its own result: a
// tax of 10,000.00 allows up to 600.00.
double DeclaracaoCompleta::CalcularDeducaoIncentivo()
{
    const double teto = Trunc2Completa(CalcularImposto(CalcularBaseCalculo()) * PercentualIncentivos);
    return LimitarComTolerancia(CalcularIncentivos(), teto);
}

// The table tax is cut to cents before the incentive comes off, and the difference is cut again.
double DeclaracaoCompleta::CalcularImpostoDevido()
{
    return Trunc2Completa(Trunc2Completa(CalcularImposto(CalcularBaseCalculo())) -
                          CalcularDeducaoIncentivo());
}

// ---------------------------------------------------------------------------------------
// Credit for tax paid abroad

double DeclaracaoCompleta::RendimentosDoExterior()
{
    return ObterRendimentosExterior(false) + ObterRendimentosExterior(true);
}

// The higher side of the comparison in CalcularLimiteImpostoPagoExterior: the tax with all income
// included.
double DeclaracaoCompleta::CalcularImpostoComRendimentosExterior()
{
    return Trunc2Completa(CalcularImposto(CalcularBaseCalculo()) - ObterDeducaoIncentivo());
}

// Recomputes the tax as if the foreign income had not been received. Both ceilings that depend on
// income or tax, for pension and for incentives, must be worked out again on the smaller figures;
// the other deductions stay as they are.
double DeclaracaoCompleta::CalcularImpostoSemRendimentosExterior()
{
    const double tributaveis = Trunc2Completa(CalcularRendimentosTributaveis() - RendimentosDoExterior());
    const double tetoPrevidencia = Trunc2Completa(tributaveis * PercentualPrevidenciaPrivada);
    const double previdencia = CalcularPrevidenciaPrivadaFAPI();
    // Swaps the pension already inside CalcularDeducoes for the same amount under the lower
    // ceiling. With 100,000.00 taxable, 40,000.00 of it foreign, and 10,000.00 of pension, the
    // ceiling drops from 12,000.00 to 7,200.00 and deductions fall by 2,800.00.
    const double deducoes =
        Trunc2Completa(CalcularDeducoes() - previdencia + LimitarComTolerancia(previdencia, tetoPrevidencia));
    // Not clipped at 0: a negative base falls in the table's exempt band.
    const double base = Trunc2Completa(tributaveis - deducoes);
    const double imposto = CalcularImposto(base);
    // Starts from the full donations, not from the amount already limited, and applies the share
    // to the tax just computed.
    const double incentivo =
        LimitarComTolerancia(CalcularIncentivos(), Trunc2Completa(imposto * PercentualIncentivos));
    return Trunc2Completa(imposto - incentivo);
}

// The credit can reach only the extra tax the foreign income causes. A negative difference becomes
// 0, so the credit never turns into a charge through this limit.
double DeclaracaoCompleta::CalcularLimiteImpostoPagoExterior()
{
    const double limite =
        Trunc2Completa(CalcularImpostoComRendimentosExterior() - CalcularImpostoSemRendimentosExterior());
    return limite < 0 ? 0 : limite;
}

double DeclaracaoCompleta::CalcularImpostoPagoExterior()
{
    const double limite = Trunc2Completa(CalcularLimiteImpostoPagoExterior());
    return impostoPagoExterior_ <= limite ? Trunc2Completa(impostoPagoExterior_) : limite;
}

// ---------------------------------------------------------------------------------------
// Other totals

double DeclaracaoCompleta::CalcularImpostoRetidoFonte()
{
    return Trunc2Completa(impostoRendaFontaLei_);
}

double DeclaracaoCompleta::CalcularTotalIRFonteLei11033()
{
    return SomarIRFonteParticipacoes() + Trunc2Completa(impostoRendaFontaLei_) +
           CadRendaVariavel().ObterTotalImpostoRendaFonteLei(GetIdDeclaracao());
}

// Foreign tax enters through the limited credit, not as typed, so the total also depends on income
// and deductions and changes when they do.
double DeclaracaoCompleta::CalcularImpostoPago()
{
    return Trunc2Completa(ObterCarneLeao(false) + ObterTotalImpostoRetidoTitular() +
                          ObterTotalImpostoRetidoDependentes() + CalcularImpostoPagoExterior() +
                          impostoComplementar_ + ObterCarneLeao(true) + ObterImpostoRendaFontaLei());
}

// A null record means nothing was declared and counts as 0; the exclusive-taxation total below
// follows the same rule.
double DeclaracaoCompleta::CalcularRendimentosIsentos()
{
    const RendIsentosNaoTributaveis* isentos = ObterRendIsentosNaoTributaveis();
    return isentos ? Trunc2Completa(isentos->CalcularTotal()) : 0;
}

double DeclaracaoCompleta::CalcularRendimentosTributacaoExclusiva()
{
    const RendTribExclusiva* exclusivos = ObterRendTribExclusiva();
    return exclusivos ? Trunc2Completa(exclusivos->CalcularTotal()) : 0;
}

// May be negative when deductions exceed all the income; it is not clipped.
double DeclaracaoCompleta::CalcularSaldoRendimentosDeducoes()
{
    return Trunc2Completa(CalcularRendimentosTributaveis() + CalcularRendimentosIsentos() +
                          CalcularRendimentosTributacaoExclusiva() - CalcularDeducoes());
}

// ---------------------------------------------------------------------------------------
// Filing obligation

bool DeclaracaoCompleta::VerificarObrigatoriedadeEntrega()
{
    return ObrigatoriedadeComum() || CadResultadoAR().ObterPrejuizoACompensar(GetIdDeclaracao(), true) > 0 ||
           CadResultadoAR().ObterPrejuizoACompensar(GetIdDeclaracao(), false) > 0 ||
           ReceitaRuralAcimaDoLimite();
}

// ---------------------------------------------------------------------------------------
// Checks

void DeclaracaoCompleta::ValidarValorMonetario(double valor)
{
    RelancarComo<EErroVesk, EValorMonetarioInvalido>([&] { Validador::ValidarValorNaoNegativo(valor); });
}

namespace
{

// Throws a new EErroVesk with the field name in front, so the user can tell which amount was
// refused. Other exception types pass through unchanged.
void ValidarComPrefixo(double valor, const QString& prefixo)
{
    try {
        DeclaracaoCompleta::ValidarValorMonetario(valor);
    } catch (const EErroVesk& e) {
        throw EErroVesk(prefixo + e.Mensagem());
    }
}

} // namespace

void DeclaracaoCompleta::ValidarImpostoPagoExterior() const
{
    ValidarComPrefixo(impostoPagoExterior_, QStringLiteral("Imposto Pago no Exterior: "));
}

void DeclaracaoCompleta::ValidarImpostoComplementar() const
{
    ValidarComPrefixo(impostoComplementar_, QStringLiteral("Imposto Complementar: "));
}

// Holder and dependants are compared as one sum, so one person's book may exceed their own income:
// 4,000.00 against 3,000.00 for the dependants passes if the holder has 10,000.00 of income and no
// book. Equal totals pass too.
void DeclaracaoCompleta::ValidarLivroCaixa()
{
    const IdDeclaracao& id = GetIdDeclaracao();
    CadastroRendimentosPFExterior& mensais = CadRendimentosPFExterior();
    double livroCaixa = 0;
    double rendimentos = 0;
    for (const bool dependentes : {false, true}) {
        livroCaixa += mensais.CalcularTotalLivroCaixa(id, dependentes);
        rendimentos += CadRendPJ().CalcularTotalRendimentos(id, dependentes) +
                       mensais.CalcularTotalRendPF(id, dependentes) +
                       mensais.CalcularTotalRendExterior(id, dependentes);
    }
    // Compared in cents, so that sums adding up in a different order never differ.
    if (Trunc2Completa(livroCaixa) > Trunc2Completa(rendimentos))
        throw EErroVesk(QStringLiteral("Livro Caixa maior que rendimentos recebidos de pessoas jurídicas, "
                                       "pessoas físicas e do exterior"));
}

// ---------------------------------------------------------------------------------------
// Pendencies, save and load

void DeclaracaoCompleta::VerificarPendencias(ListaPendencias& lista)
{
    // Must be a named local: it then lives until the method returns and spans every check below,
    // while an unnamed temporary would end on this line.
    const CalculoEmCurso calculo;
    Declaracao::VerificarPendencias(lista);
    const IdDeclaracao& id = GetIdDeclaracao();
    CadRendimentosPFExterior().ObterPendencias(id, lista);
    Ligado(rendIsentos_).ObterPendencias(id, lista);
    Ligado(rendTribExclusiva_).ObterPendencias(id, lista);
    VerificarPendencia(lista, 0, QStringLiteral("02. Imposto Pago no Exterior"), kFichaImpostoPago,
                       [&] { ValidarImpostoPagoExterior(); });
    VerificarPendencia(lista, 0, QStringLiteral("01. Imposto Complementar"), kFichaImpostoPago,
                       [&] { ValidarImpostoComplementar(); });
    VerificarPendencia(lista, 1, QStringLiteral("LivroCaixa"),
                       QStringLiteral("Rendimentos Tributáveis Recebidos de Pessoas Físicas e do Exterior"),
                       [&] { ValidarLivroCaixa(); });
    CadPagamentos().ObterPendencias(id, lista);
    VerificarTamanhoTotais(lista);
}

// The base part is saved before the cadastros. Nothing is caught here, so an exception from one
// step skips the ones after it and reaches the caller.
void DeclaracaoCompleta::Salvar()
{
    Declaracao::Salvar();
    const IdDeclaracao& id = GetIdDeclaracao();
    CadDependentes().Salvar(id);
    CadRendPJ().Salvar(id, false);
    CadRendimentosPFExterior().Salvar(id, false);
    CadRendimentosPFExterior().Salvar(id, true);
    CadPagamentos().Salvar(id);
    Ligado(rendIsentos_).Salvar(id);
    Ligado(rendTribExclusiva_).Salvar(id);
}

// Calls the record getters for their effect on the cadastros and ignores what they return; the
// base part is loaded first.
void DeclaracaoCompleta::Recuperar()
{
    Declaracao::Recuperar();
    ObterDependentes();
    ObterRendPJTitular();
    ObterRendimentosPFExterior(false);
    ObterRendimentosPFExterior(true);
    ObterRendIsentosNaoTributaveis();
    ObterRendTribExclusiva();
    ObterPagamentos();
}
