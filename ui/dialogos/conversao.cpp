/*
 * Converts the open declaration between the complete and simplified models, and works out whether
 * the simplified one would suit the user better. SugerirSimplificada compares the two balances,
 * asks, checks PodeConverter and then calls Converter, which confirms once more and leaves the
 * work to ConverterModelo. Each transport step reads the old model's totals from the facade,
 * writes them into the section the new model uses and saves it. The steps share the facade's open
 * declaration and its single rural result, so their order around the change of model matters.
 */
#include "ui/dialogos/conversao.h"

#include <QStringList>
#include <stdexcept>

#include "model/classe_str.h"
#include "model/declaracao.h"
#include "model/declaracao_completa.h"
#include "model/excecoes.h"
#include "model/formatador.h"
#include "model/id_declaracao.h"
#include "model/msg_erro.h"
#include "model/outros_rendimentos.h"
#include "model/rend_exclusivos.h"
#include "model/rend_isentos.h"
#include "model/resultado_ar.h"
#include "model/resumo.h"
#include "persistence/fabrica_vesk.h"
#include "persistence/i_fachada_vesk.h"
#include "ui/dialogos/confirmacao_conversao.h"

namespace
{

// Fills the year placeholder in both messages about rural losses.
const QString kAnoCalendario = QStringLiteral("2005");

const QString kRetificadora =
    QStringLiteral("Não é permitida retificação de declaração que tenha por objeto a troca de modelo, após o "
                   "prazo previsto para sua entrega. Continua a conversão?");
const QString kConversaoCancelada = QStringLiteral("Conversão cancelada");
const QString kCompensarPrejuizo = QStringLiteral(
    "Não poderá optar pela Declaração Simplificada o contribuinte que obteve prejuízo em anos anteriores ou "
    "no próprio ano-calendário de %s e deseja compensá-lo nesta declaração ou em anos posteriores.%l Deseja "
    "compensar o prejuízo?");
const QString kPrejuizoMantido = QStringLiteral(
    "Não foi feita a conversão para a Simplificada porque se deseja compensar o prejuízo da atividade rural "
    "com o resultado positivo do ano-calendário de %s ou em anos posteriores.");
const QString kConfirmarConversao = QStringLiteral(
    "Na conversão da declaração, serão aproveitados os dados comuns aos dois modelos (Completo "
    "e Simplificado). Os demais serão desconsiderados.");
const QString kParaSimplificada =
    QStringLiteral("Os dados da Declaração Completa foram transferidos para a Declaração Simplificada.");
const QString kParaCompleta =
    QStringLiteral("Os dados da Declaração Simplificada foram transferidos para a Declaração Completa.");

// Names for the bare bool arguments of the facade: the first pair picks the side of the rural
// activity, the second whose income is meant. The compiler does not tell the pairs apart, so
// kExterior passed where kDependentes belongs would go unnoticed.
constexpr bool kBrasil = false;
constexpr bool kExterior = true;
constexpr bool kTitular = false;
constexpr bool kDependentes = true;

void ExigirId(const std::shared_ptr<IdDeclaracao>& id)
{
    if (!id)
        throw std::invalid_argument("Parametro Invalido");
}

// Asked for anew at each use instead of being kept, and the null case ends here, so callers may
// use the result without testing it.
std::shared_ptr<IFachadaVesk> Fachada()
{
    auto fachada = FabricaVesk::ObterFachada();
    if (!fachada)
        throw EErroVesk(QStringLiteral("Nenhuma declaração pode ser aberta neste momento"));
    return fachada;
}

// Accepts a null identity, in which case the message simply ends without a CPF.
[[noreturn]] void NaoCompleta(const IdDeclaracao* id)
{
    throw ENaoCompletaVesk(QStringLiteral("Não é uma declaração no modelo completo: ") +
                           (id ? id->GetCPFFormatado() : QString()));
}

// Goes by the type of the object the facade holds, not by the flag on the identity: halfway
// through a conversion the two can disagree. The reference is to the facade's object and should
// not be kept across LimparCache.
DeclaracaoCompleta& Completa(const std::shared_ptr<IdDeclaracao>& id)
{
    auto* completa = dynamic_cast<DeclaracaoCompleta*>(Fachada()->RecuperarDeclaracao(id));
    if (!completa)
        NaoCompleta(id.get());
    return *completa;
}

template <class Registro> Registro& ExigirNaConversao(Registro* registro)
{
    if (!registro)
        throw EErroVesk(QStringLiteral("Nenhuma declaração pode ser aberta neste momento"));
    return *registro;
}

RendImpostoPago& ImpostoPago(const IdDeclaracao& id)
{
    return ExigirNaConversao(Fachada()->RecuperarRendImpostoPago(id));
}

ResultadoAR& Resultado(const IdDeclaracao& id, bool exterior)
{
    return ExigirNaConversao(Fachada()->RecuperarResultadoAR(id, exterior));
}

// The repository holds one rural result at a time; whoever asks for the other side here gives
// the caller back the side it held.
class ResultadoARPreservado
{
  public:
    // Notes which side is held at this moment, so it must be built before the first call that
    // fetches a rural result. It keeps only a reference to the identity, which has to outlive it.
    explicit ResultadoARPreservado(const IdDeclaracao& id)
        : id_(id), exterior_(Fachada()->ObterCacheCarregadoResultadoAR() == CacheResultadoARExterior)
    {
    }
    ~ResultadoARPreservado()
    {
        // Destructors are noexcept by default, so an error that got out of here would end the
        // program.
        try {
            Fachada()->RecuperarResultadoAR(id_, exterior_);
        } catch (const std::exception& e) {
            // The failure that brought us here is the one the user must see.
            TClasseStr::GravarLog(QStringLiteral("Resultado rural não restaurado: ") +
                                  QString::fromLocal8Bit(e.what()));
        }
    }
    ResultadoARPreservado(const ResultadoARPreservado&) = delete;
    ResultadoARPreservado& operator=(const ResultadoARPreservado&) = delete;

  private:
    const IdDeclaracao& id_;
    bool exterior_;
};

// The model is read from the identity the declaration is opened with, and written from the one
// the open declaration keeps: both must tell the new model (they are one object when the
// conversion opened it).
void DefinirModelo(const std::shared_ptr<IdDeclaracao>& id, bool completa)
{
    // Fetched before either flag is touched: if no declaration is open, the exception leaves both
    // as they were.
    IdDeclaracao& aberta = ExigirNaConversao(Fachada()->RecuperarDeclaracao(id)).GetIdDeclaracao();
    id->SetCompleta(completa);
    aberta.SetCompleta(completa);
}

// Clears the flag on both identities for the same reason as DefinirModelo; the save is left to the
// caller.
void MarcarNaoGerada(const std::shared_ptr<IdDeclaracao>& id)
{
    IdDeclaracao& aberta = ExigirNaConversao(Fachada()->RecuperarDeclaracao(id)).GetIdDeclaracao();
    id->SetGerada(false);
    aberta.SetGerada(false);
}

// The summary works on the borrowed identity and holds no figures of use until the facade has
// calculated it.
CalculosResumoCompleta ResumoCompleta(const std::shared_ptr<IdDeclaracao>& id)
{
    CalculosResumoCompleta resumo(id.get());
    Fachada()->CalcularResumoCompleta(resumo);
    return resumo;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// The questions

bool Conversao::PodeConverter(const std::shared_ptr<IdDeclaracao>& id)
{
    ExigirId(id);
    if (id->GetRetificadora() == SimNaoSim) {
        if (TMsgErro::Confirmar(kRetificadora) != TResultadoModal::Sim) {
            TMsgErro::MostrarAtencao(kConversaoCancelada);
            return false;
        }
    }
    // Only leaving the complete model can lose a rural loss, so the search for one is skipped in
    // the other direction.
    if (id->GetCompleta() && TemPrejuizoAR(id)) {
        if (TMsgErro::Confirmar(kCompensarPrejuizo, {kAnoCalendario}) == TResultadoModal::Sim) {
            TMsgErro::MostrarAtencao(kPrejuizoMantido, {kAnoCalendario});
            return false;
        }
    }
    return true;
}

bool Conversao::TemPrejuizoAR(const std::shared_ptr<IdDeclaracao>& id)
{
    ExigirId(id);
    // The calls below fetch both sides in turn; this gives the caller back the side it had, also
    // when one of them throws.
    const ResultadoARPreservado preservado(*id);
    const auto fachada = Fachada();
    // True as soon as one of four amounts is positive: the loss still to be offset and the earlier
    // years' loss, each for Brazil and abroad.
    return fachada->ObterPrejuizoACompensarAR(*id, kBrasil) > 0 ||
           fachada->ObterPrejuizoACompensarAR(*id, kExterior) > 0 ||
           Resultado(*id, kExterior).GetPrejuizoExercicioAnterior() > 0 ||
           Resultado(*id, kBrasil).GetPrejuizoExercicioAnterior() > 0;
}

// Does not ask PodeConverter; the caller has to do so beforehand. Anything but OK leaves the
// declaration untouched.
void Conversao::Converter(const std::shared_ptr<IdDeclaracao>& id)
{
    ExigirId(id);
    if (TMsgErro::ConfirmarOkCancelar(kConfirmarConversao) != TResultadoModal::Ok)
        return;
    ConverterModelo(id);
    // Drops the objects built for the old model, so that the next access opens the declaration
    // from the store. Reached only when the conversion did not throw.
    Fachada()->LimparCache();
}

// ---------------------------------------------------------------------------------------------
// The two directions

// Every step stores on its own: the whole conversion is one change of the store, so that a
// failure at any step leaves the declaration as it was (no loss zeroed under the old model, no
// amounts carried without the model changing), and the identity the caller holds tells the
// stored model again. The user hears that the data moved only once they did.
void Conversao::ConverterModelo(const std::shared_ptr<IdDeclaracao>& id)
{
    ExigirId(id);
    // Both flags are copied before the steps below alter them. They serve the rollback of the
    // identity, and the old model also picks the direction and the final message.
    const bool completa = id->GetCompleta();
    const bool gerada = id->GetGerada();
    try {
        Fachada()->AlterarDeclaracoes({id->GetIDDeclaracao()}, [&] {
            // The simplified-to-complete direction opens the declaration again, which forgets
            // the rural result held.
            const ResultadoARPreservado preservado(*id);
            if (completa)
                ConverterCompletaParaSimplificada(id);
            else
                ConverterSimplificadaParaCompleta(id);
            // Stored too: a flag left on the identity alone would be gone at the next opening,
            // and the declaration recorded for the other model would still count as recorded.
            MarcarNaoGerada(id);
            Fachada()->SalvarDeclaracao(*id);
        });
    } catch (...) {
        // Undoing the change of the store does not reach the caller's object in memory, so its
        // flags are put back by hand before the error goes on.
        id->SetCompleta(completa);
        id->SetGerada(gerada);
        throw;
    }
    TMsgErro::MostrarInformacao(completa ? kParaSimplificada : kParaCompleta);
}

// Every total is read while the declaration is still complete: the facade counts several of
// them only for a complete declaration.
void Conversao::ConverterCompletaParaSimplificada(const std::shared_ptr<IdDeclaracao>& id)
{
    ExigirId(id);
    TransportarRendimentosPF(id);
    ZerarPrejuizoAR(id);
    TransportarRendIsentos(id);
    TransportarTribExclusiva(id);
    TransportarImpostoPago(id);
    // The turning point: the totals have all been read and stored by now, and the save that
    // follows writes the declaration as simplified.
    DefinirModelo(id, false);
    Fachada()->SalvarDeclaracao(*id);
}

void Conversao::ConverterSimplificadaParaCompleta(const std::shared_ptr<IdDeclaracao>& id)
{
    ExigirId(id);
    // Has to come before the change of model, while the simplified section is still the
    // declaration's current one.
    TransportarParaTribExclusivaEIsentos(id);
    DefinirModelo(id, true);
    // Has to come after the change of model: it opens the declaration again by the identity's
    // flag, and with the old flag it would get a simplified object back, on which Completa throws.
    TransportarImpostoPagoParaCompleta(id);
    Fachada()->RecuperarDeclaracao(id);
    Fachada()->SalvarDeclaracao(*id);
}

// ---------------------------------------------------------------------------------------------
// Complete to simplified

void Conversao::TransportarRendimentosPF(const std::shared_ptr<IdDeclaracao>& id)
{
    ExigirId(id);
    const auto fachada = Fachada();
    // Read first, so that a declaration that is not complete throws before any field is written.
    const double impostoComplementar = Completa(id).GetImpostoComplementar();
    RendImpostoPago& destino = ImpostoPago(*id);
    // Income from individuals and from abroad share one field in the simplified model. The fields
    // are set, not added to, so a repeated conversion does not count them twice.
    destino.SetRendTribPFImpPago(fachada->ObterTotalRendPF(*id, kTitular) +
                                 fachada->ObterTotalRendExterior(*id, kTitular));
    destino.SetRendTribPFImpPagoDependentes(fachada->ObterTotalRendPF(*id, kDependentes) +
                                            fachada->ObterTotalRendExterior(*id, kDependentes));
    // The complementary tax is a single amount of the declaration and goes to the holder: 300 of
    // his monthly tax and 50 complementary give 350. The dependants' field gets their monthly tax
    // alone.
    destino.SetImpComplementarPFImpPago(fachada->ObterTotalCarneLeao(*id, kTitular) + impostoComplementar);
    destino.SetImpComplementarPFImpPagoDependentes(fachada->ObterTotalCarneLeao(*id, kDependentes));
    fachada->SalvarRendImpostoPago(*id);
}

void Conversao::ZerarPrejuizoAR(const std::shared_ptr<IdDeclaracao>& id)
{
    ExigirId(id);
    const ResultadoARPreservado preservado(*id);
    // Each side is saved before the next is fetched, because the repository holds only one at a
    // time and the second fetch would replace a change not yet stored.
    for (const bool exterior : {kExterior, kBrasil}) {
        Resultado(*id, exterior).SetPrejuizoExercicioAnterior(0);
        Fachada()->SalvarResultadoAR(*id, exterior);
    }
}

void Conversao::TransportarRendIsentos(const std::shared_ptr<IdDeclaracao>& id)
{
    ExigirId(id);
    const auto fachada = Fachada();
    const RendIsentosNaoTributaveis& isentos =
        ExigirNaConversao(fachada->RecuperarRendIsentosNaoTributaveis(*id));
    // Eleven separate kinds of exempt income of the holder end in one total, so the breakdown
    // cannot be rebuilt from the simplified section. The dependants' amount stays apart.
    const double titular = isentos.GetIsentoIndenizacao() + isentos.CalcularGanhoCapitalInformado() +
                           isentos.GetIsentoLucros() + isentos.GetIsentoAposentadoria() +
                           isentos.GetIsentoPensao() + isentos.GetIsentoPeculio() +
                           isentos.GetIsentoPoupanca() + isentos.GetIsentoPatrimonio() +
                           isentos.GetIsentoOutros() + isentos.GetIsentoBolsa() + isentos.GetIsentoSocio();
    const double dependentes = isentos.GetRendDependentes();
    RendImpostoPago& destino = ImpostoPago(*id);
    destino.SetRendTribIsenNTribPFImpPago(titular);
    destino.SetRendTribIsenNTribDependentes(dependentes);
    fachada->SalvarRendImpostoPago(*id);
}

void Conversao::TransportarTribExclusiva(const std::shared_ptr<IdDeclaracao>& id)
{
    ExigirId(id);
    const auto fachada = Fachada();
    const RendTribExclusiva& exclusiva = ExigirNaConversao(fachada->RecuperarRendTribExclusiva(*id));
    // Financial investments and other exclusively taxed income become one amount; the 13th salary
    // keeps its own field.
    const double aplicacoesOutros = exclusiva.GetRendAplicacoesFinanceiras() + exclusiva.GetOutros();
    const double decimoTerceiro = exclusiva.ObterDecimoTerceiro();
    // The dependants' 13th salary is totalled from their paying sources, whereas the holder's
    // comes from the exclusively taxed section.
    const double decimoTerceiroDependentes = fachada->ObterTotalDecimoTerceiroRendPJ(*id, kDependentes);
    const double dependentes = exclusiva.ObterRendDependentes();
    RendImpostoPago& destino = ImpostoPago(*id);
    destino.SetRendTribExclPFImpPago(aplicacoesOutros);
    destino.SetRendTribExcl13Titular(decimoTerceiro);
    destino.SetRendTribExcl13Dependentes(decimoTerceiroDependentes);
    destino.SetRendTribExclDependentes(dependentes);
    fachada->SalvarRendImpostoPago(*id);
}

void Conversao::TransportarImpostoPago(const std::shared_ptr<IdDeclaracao>& id)
{
    ExigirId(id);
    // The complete model has one amount for tax withheld, and the whole of it goes into the
    // holder's field.
    const double retido = Completa(id).GetImpostoRendaFontaLei();
    ImpostoPago(*id).SetImpRendFonteTit(retido);
    Fachada()->SalvarRendImpostoPago(*id);
}

// ---------------------------------------------------------------------------------------------
// Simplified to complete

void Conversao::TransportarParaTribExclusivaEIsentos(const std::shared_ptr<IdDeclaracao>& id)
{
    ExigirId(id);
    const auto fachada = Fachada();
    const RendImpostoPago& origem = ImpostoPago(*id);
    const double exclusivosDependentes = origem.GetRendTribExclDependentes();
    const double isentosDependentes = origem.GetRendTribIsenNTribDependentes();
    ExigirNaConversao(fachada->RecuperarRendTribExclusiva(*id)).SetRendDependentes(exclusivosDependentes);
    ExigirNaConversao(fachada->RecuperarRendIsentosNaoTributaveis(*id))
        .SetRendDependentes(isentosDependentes);
    fachada->SalvarRendIsentosNaoTributaveis(*id);
    fachada->SalvarRendTribExclusiva(*id);
}

// The open declaration is still the simplified model's object: it is stored under the new
// model and opened again, so the complete model's own amounts (kept in storage) come back and
// the withholding is set on them.
void Conversao::TransportarImpostoPagoParaCompleta(const std::shared_ptr<IdDeclaracao>& id)
{
    ExigirId(id);
    const auto fachada = Fachada();
    const RendImpostoPago& origem = ImpostoPago(*id);
    // Added up into a local before the cache is cleared, as origem refers to a record the facade
    // holds. Holder's 800 and dependants' 200 become the single 1,000 of the complete model.
    const double retido = origem.GetImpRendFonteTit() + origem.GetImpRendFonteDep();
    // An object that is already complete needs no reopening. Otherwise the save must precede the
    // clearing, so that the store knows the new model when the declaration is read again.
    if (!dynamic_cast<DeclaracaoCompleta*>(fachada->RecuperarDeclaracao(id))) {
        fachada->SalvarDeclaracao(*id);
        fachada->LimparCache();
    }
    // This call opens the declaration anew if the cache was cleared, and throws if it still does
    // not come back as complete.
    Completa(id).SetImpostoRendaFontaLei(retido);
    fachada->SalvarDeclaracao(*id);
}

// ---------------------------------------------------------------------------------------------
// The comparison offered when recording

double Conversao::SaldoCompleta(const std::shared_ptr<IdDeclaracao>& id)
{
    // The test for null comes first, and NaoCompleta copes with the null it may be given.
    if (!id || !id->GetCompleta())
        NaoCompleta(id.get());
    const CalculosResumoCompleta resumo = ResumoCompleta(id);
    // Positive is a refund, negative is tax to pay: 1,000 paid against 800 due gives 200, and 500
    // paid gives -300.
    return TClasseStr::TruncarValor(resumo.GetTotalImpostoPago() - resumo.GetImpostoDevido());
}

// Estimates, from the complete declaration's own figures, the balance the simplified model would
// give, with the same sign as SaldoCompleta. Nothing is converted or stored.
double Conversao::SaldoSimplificada(const std::shared_ptr<IdDeclaracao>& id)
{
    if (!id || !id->GetCompleta())
        NaoCompleta(id.get());
    const CalculosResumoCompleta resumo = ResumoCompleta(id);
    const ResultadoARPreservado preservado(*id);
    const auto fachada = Fachada();
    const double arbitramento =
        fachada->ObterValorArbitramentoAR(*id, kBrasil) + fachada->ObterValorArbitramentoAR(*id, kExterior);
    const double aposCompensacao = fachada->ObterResultadoAposCompensacaoAR(*id, kBrasil) +
                                   fachada->ObterResultadoAposCompensacaoAR(*id, kExterior);
    double prejuizo = 0;
    // Losses of earlier years, from Brazil and abroad, are put back into the income only if the
    // arbitrated value reaches or exceeds the result after offsetting, both sides added together.
    // Otherwise they count as zero.
    if (arbitramento >= aposCompensacao)
        prejuizo = Resultado(*id, kBrasil).GetPrejuizoExercicioAnterior() +
                   Resultado(*id, kExterior).GetPrejuizoExercicioAnterior();
    const double rendimentos = resumo.GetRendimentosTributaveis() + prejuizo;
    // The standard discount is 20% of the income, up to the limit. An income of 10,000, while its
    // 2,000 stays within the limit, leaves a base of 8,000; beyond it the limit itself is taken
    // off. Where 20% equals the limit both branches agree.
    const double base = rendimentos * 0.2 > kLimiteDescontoSimplificado
                            ? TClasseStr::TruncarValor(rendimentos - kLimiteDescontoSimplificado)
                            : TClasseStr::TruncarValor(rendimentos * 0.8);
    // The tax already paid is the same figure SaldoCompleta uses, so the two balances differ only
    // by the tax due.
    return TClasseStr::TruncarValor(resumo.GetTotalImpostoPago() -
                                    Declaracao::CalcularImpostoTabelaAnual(base));
}

bool Conversao::SugerirSimplificada(const std::shared_ptr<IdDeclaracao>& id)
{
    if (!id || !id->GetCompleta())
        return false;
    const CalculosResumoCompleta resumo = ResumoCompleta(id);
    // Any tax paid abroad rules the suggestion out before the balances are compared.
    if (Completa(id).GetImpostoPagoExterior() > 0)
        return false;
    const double saldo = SaldoSimplificada(id);
    // Splits the signed balance into the two amounts the dialog shows, one of which is zero: -120
    // gives a refund of 0 and 120 to pay.
    const double restituir = saldo >= 0 ? saldo : 0.0;
    const double pagar = saldo >= 0 ? 0.0 : -saldo;
    // The order of the tests is the order the user sees: no window unless the simplified balance
    // is strictly better, and the questions of PodeConverter only after he answered Sim.
    if (SaldoCompleta(id) < restituir - pagar &&
        PerguntarConversao(pagar, restituir, resumo.GetImpostoAPagar(), resumo.GetImpostoARestituir()) &&
        PodeConverter(id)) {
        Converter(id);
        return true;
    }
    return false;
}

bool Conversao::PerguntarConversao(double simplificadaPagar, double simplificadaRestituir,
                                   double completaPagar, double completaRestituir)
{
    // Repeats the comparison on the amounts to be shown, so that the dialog never claims an
    // advantage its own figures deny. A tie, such as a refund of 100 in both, keeps the complete
    // model without asking.
    if (completaRestituir - completaPagar >= simplificadaRestituir - simplificadaPagar)
        return false;
    TfrConfirmacaoConversao dialogo;
    dialogo.Preencher(simplificadaPagar, simplificadaRestituir, completaPagar, completaRestituir);
    return dialogo.exec() == QDialog::Accepted;
}
