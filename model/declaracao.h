/*
 * Declares the base class of the declaration models and the limits its arithmetic uses. A derived
 * model supplies income, deductions, tax due and tax paid; the base class combines them into
 * balance, instalments and filing tests, calling back into the model each time. An object becomes
 * usable in two steps: construction with an id, then the setting of the registry links, and a use
 * of an unset link throws. The current id goes with every registry call, so it selects whose
 * records are seen.
 */
#pragma once
// The open declaration of one taxpayer: its own answers, the number of instalments, the bank
// account, a link to the registry of every ficha, and the tax computation both models share.
// It stores no ficha record itself: everything is read through the registries, afresh on
// every call.

#include <QString>
#include <memory>

#include "model/bem.h"
#include "model/bens_ar.h"
#include "model/classe_str.h"
#include "model/conjuge.h"
#include "model/contribuinte.h"
#include "model/dependente.h"
#include "model/divida.h"
#include "model/dividas_ar.h"
#include "model/ganho_capital.h"
#include "model/id_declaracao.h"
#include "model/identificacao_ar.h"
#include "model/inventariante.h"
#include "model/pendencia.h"
#include "model/rebanho_ar.h"
#include "model/receitas_despesas_ar.h"
#include "model/rend_pj.h"
#include "model/renda_variavel.h"
#include "model/resultado_ar.h"
#include "model/variacao_cambial.h"

// Thresholds of the annual table and of the filing obligation of the exercise.
inline constexpr double LimiteIsencaoAnual = 13968.00;
// Upper end of the 15% bracket; income above it falls under 27.5%.
inline constexpr double LimiteFaixa15Anual = 27912.00;
// Equals 15% of the exempt limit, 13968.00 * 0.15, so the tax starts from zero just above that
// limit.
inline constexpr double ParcelaDeduzir15Anual = 2095.20;
// Equals 2095.20 plus the 12.5-point rate difference on 27912.00, which is 3489.00. A new limit or
// rate means recomputing both deductions.
inline constexpr double ParcelaDeduzir275Anual = 5584.20;
// Compared with the sum of exempt and exclusively taxed income, not with each one.
inline constexpr double LimiteIsentosExclusivos = 40000.00;
// Compared with the assets' total for the current year, without subtracting debts.
inline constexpr double LimiteBensObrigatoriedade = 80000.00;
inline constexpr double LimiteReceitaRuralObrigatoriedade = 69840.00;
// With the limit of six below, a balance must reach 300.00 before all six instalments are allowed.
inline constexpr double ValorMinimoQuota = 50.00;
inline constexpr int NumeroMaximoQuotas = 6;

// A cap with a tolerance of a tenth of a cent: the value while it exceeds the cap by no more.
double LimitarComTolerancia(double valor, double teto);

// Abstract: only a derived model can be created. The identity stays in the IdDeclaracao and the
// ficha records in their registries, so two declarations with the same id and links read the same
// records.
class Declaracao
{
  public:
    // The id is taken by non-const reference because the setters for the amending and generated
    // flags write through to it.
    explicit Declaracao(IdDeclaracao& id);
    // Virtual so that a model can be deleted through a pointer to this class.
    virtual ~Declaracao() = default;
    // Copying is ruled out: the object owns its bank record and shares a borrowed id and links, so
    // a copy would have its own answers but the same records.
    Declaracao(const Declaracao&) = delete;
    Declaracao& operator=(const Declaracao&) = delete;

    // --- Slots each model fills in --------------------------------------------------------
    virtual bool VerificarObrigatoriedadeEntrega() = 0;
    // The checks common to both models, in their fixed order; each model appends its own.
    virtual void VerificarPendencias(ListaPendencias& lista);
    // A model with sections of its own should call this version as well, or the common sections
    // are not saved.
    virtual void Salvar();
    // Loads every common section into its repository's cache.
    virtual void Recuperar();
    // Feeds both the tax base and the filing test, so it should answer the income before
    // deductions.
    virtual double CalcularRendimentosTributaveis() = 0;
    virtual double CalcularImpostoRetidoFonte() = 0;
    virtual double CalcularTotalIRFonteLei11033() = 0;
    // Subtracted from taxable income in CalcularBaseCalculo, so it is returned as a positive
    // amount.
    virtual double CalcularDeducoes() = 0;
    // Used in the filing test, where it is added to the exclusively taxed income.
    virtual double CalcularRendimentosIsentos() = 0;
    virtual double CalcularRendimentosTributacaoExclusiva() = 0;
    // The annual table unless a model scales it.
    virtual double CalcularImposto(double base);
    // The first term of the balance; the model decides how it comes from the base and
    // CalcularImposto.
    virtual double CalcularImpostoDevido() = 0;
    // Only the complete model has it; the others answer 0.
    virtual double CalcularSaldoRendimentosDeducoes();
    // Subtracted from the tax due, so a larger amount here moves the balance towards a refund.
    virtual double CalcularImpostoPago() = 0;

    // --- Identity and the declaration's own answers ----------------------------------------
    IdDeclaracao& GetIdDeclaracao() const { return *id_; }
    // Stores only the address. From this call on, every record and total refers to the new id,
    // while the answers, instalments and bank record kept here stay as they were.
    void SetIdDeclaracao(IdDeclaracao& id) { id_ = &id; }
    bool GetCompleta() const { return id_->GetCompleta(); }
    const QString& GetCPF() const { return id_->GetCPF(); }
    const QString& GetNome() const { return id_->GetNome(); }
    TSimNao GetRetificadora() const { return id_->GetRetificadora(); }
    // Writes to the shared id, so whoever else holds that IdDeclaracao sees the change at once.
    void SetRetificadora(TSimNao valor) { id_->SetRetificadora(valor); }
    bool GetGerada() const { return id_->GetGerada(); }
    void SetGerada(bool valor) { id_->SetGerada(valor); }

    TSimNao GetDeclaracaoConjunta() const { return declaracaoConjunta_; }
    void SetDeclaracaoConjunta(TSimNao valor) { declaracaoConjunta_ = valor; }
    TSimNao GetMudancaEndereco() const { return mudancaEndereco_; }
    void SetMudancaEndereco(TSimNao valor) { mudancaEndereco_ = valor; }
    // The stored choice, which CalcularNumeroMaximoQuotas and CalcularValorQuota may reset to 0;
    // read it after them when the balance may have changed.
    int GetNumeroQuotas() const { return numeroQuotas_; }
    // Stores the number as given, without comparing it with the maximum for the current balance.
    void SetNumeroQuotas(int valor) { numeroQuotas_ = valor; }
    const QString& GetNumeroReciboDeclaracaoAnterior() const { return numeroReciboDeclaracaoAnterior_; }
    void SetNumeroReciboDeclaracaoAnterior(const QString& valor) { numeroReciboDeclaracaoAnterior_ = valor; }
    const QString& GetNumeroReciboUltimaDeclaracao() const { return numeroReciboUltimaDeclaracao_; }
    void SetNumeroReciboUltimaDeclaracao(const QString& valor) { numeroReciboUltimaDeclaracao_ = valor; }
    // Borrowed pointer, valid until another record is installed or the declaration is destroyed.
    InformacoesBancarias* GetInformacoesBancarias() const { return informacoesBancarias_.get(); }
    // The declaration owns the record installed; handing back the one it holds changes nothing.
    void SetInformacoesBancarias(std::unique_ptr<InformacoesBancarias> informacoes);

    // --- Registry links (borrowed; set by the central repository on every hand-out) ------------
    void SetCadastroContribuintes(CadastroContribuintes* c) { contribuintes_ = c; }
    // The setters keep a plain pointer and take no ownership, so each registry must outlive its
    // use by the declaration. Passing null undoes the link, and the next use throws.
    void SetCadastroInventariantes(CadastroInventariantes* c) { inventariantes_ = c; }
    void SetCadastroConjuges(CadastroConjuges* c) { conjuges_ = c; }
    void SetCadastroDependentes(CadastroDependentes* c) { dependentes_ = c; }
    void SetCadastroBens(CadastroBens* c) { bens_ = c; }
    void SetCadastroDividas(CadastroDividas* c) { dividas_ = c; }
    void SetCadastroRendaVariavel(CadastroRendaVariavel* c) { rendaVariavel_ = c; }
    void SetCadastroGanhosCapital(CadastroGanhosCapital* c) { ganhosCapital_ = c; }
    void SetCadastroVariacaoCambial(CadastroVariacaoCambial* c) { variacaoCambial_ = c; }
    void SetCadastroIdentificacaoAR(CadastroIdentificacaoAR* c) { identificacaoAR_ = c; }
    void SetCadastroReceitasDespesasAR(CadastroReceitasDespesasAR* c) { receitasDespesasAR_ = c; }
    void SetCadastroReceitasDespesasExteriorAR(CadastroReceitasDespesasExteriorAR* c)
    {
        receitasDespesasExteriorAR_ = c;
    }
    void SetCadastroBensAR(CadastroBensAR* c) { bensAR_ = c; }
    void SetCadastroDividasAR(CadastroDividasAR* c) { dividasAR_ = c; }
    void SetCadastroRebanhoAR(CadastroRebanhoAR* c) { rebanhoAR_ = c; }
    void SetCadastroResultadoAR(CadastroResultadoAR* c) { resultadoAR_ = c; }
    void SetCadastroRendPJ(CadastroRendPJ* c) { rendPJ_ = c; }

    // --- Records of the fichas ---------------------------------------------------------------
    Contribuinte* GetContribuinte();
    // Null when the declaration's files cannot be loaded.
    Contribuinte* ObterContribuinte();
    // May be null, as ObterTotalConjuge allows for.
    Conjuge* GetConjuge();
    Conjuge* ObterConjuge() { return GetConjuge(); }
    Inventariante* GetInventariante();
    // The iterators are shared pointers, so a caller can keep one beyond the call, unlike the
    // borrowed single records.
    std::shared_ptr<IIteratorDependentes> ObterDependentes();
    std::shared_ptr<IIteratorBem> ObterBens();
    std::shared_ptr<IIteratorDivida> ObterDividas();
    ColecaoRendaVariavel* ObterRendaVariavel();
    std::shared_ptr<IIteratorRendPJ> ObterRendPJTitular();
    std::shared_ptr<IIteratorRendPJ> ObterRendPJDependentes();
    // The flag chooses the side, false for Brazil and true for abroad; the variants ending in
    // Brasil and Exterior only fix that flag.
    std::shared_ptr<IIteratorIdentificacaoAR> ObterIdentificacoesAR(bool exterior);
    std::shared_ptr<IIteratorBensAR> ObterBensAR(bool exterior);
    std::shared_ptr<IIteratorDividasAR> ObterDividasAR(bool exterior);
    std::shared_ptr<IIteratorRebanhoAR> ObterRebanhosAR(bool exterior);
    ResultadoAR* ObterResultadoAR(bool exterior);
    std::shared_ptr<IIteratorReceitasDespesasAR> ObterReceitasDespesasAR();
    std::shared_ptr<IIteratorReceitasDespesasExteriorAR> ObterReceitasDespesasExteriorAR();
    std::shared_ptr<IIteratorBensAR> ObterBensARBrasil() { return ObterBensAR(false); }
    std::shared_ptr<IIteratorBensAR> ObterBensARExterior() { return ObterBensAR(true); }
    std::shared_ptr<IIteratorDividasAR> ObterDividasARBrasil() { return ObterDividasAR(false); }
    std::shared_ptr<IIteratorDividasAR> ObterDividasARExterior() { return ObterDividasAR(true); }
    std::shared_ptr<IIteratorIdentificacaoAR> ObterIdentificacoesARBrasil()
    {
        return ObterIdentificacoesAR(false);
    }
    std::shared_ptr<IIteratorIdentificacaoAR> ObterIdentificacoesARExterior()
    {
        return ObterIdentificacoesAR(true);
    }
    std::shared_ptr<IIteratorRebanhoAR> ObterRebanhosARBrasil() { return ObterRebanhosAR(false); }
    std::shared_ptr<IIteratorRebanhoAR> ObterRebanhosARExterior() { return ObterRebanhosAR(true); }
    ResultadoAR* ObterResultadoARBrasil() { return ObterResultadoAR(false); }
    ResultadoAR* ObterResultadoARExterior() { return ObterResultadoAR(true); }
    // Exists so that the Brazilian side has the same naming as the other fichas; there is no flag
    // to pass on.
    std::shared_ptr<IIteratorReceitasDespesasAR> ObterReceitasDespesasARBrasil()
    {
        return ObterReceitasDespesasAR();
    }

    // --- Totals of other registries -------------------------------------------------------
    double ObterTotalRendPJTitular();
    double ObterTotalRendPJDependentes();
    double ObterTotalImpostoRetidoTitular();
    double ObterTotalImpostoRetidoDependentes();
    QString ObterFontePagadoraPrincipal();
    QString ObterFonteMaiorRendimento();
    QString ObterFonteSegundoMaiorRendimento();
    QString ObterCPFDependenteMaiorRendimento();
    QString ObterCPFDependenteSegundoMaiorRendimento();
    double ObterTotal13SalarioTitular();
    double ObterTotal13SalarioDependentes();
    double ObterTotalBensAnoAnterior();
    double ObterTotalBensAnoAtual();
    double ObterTotalDividasAnoAnterior();
    double ObterTotalDividasAnoAtual();
    double ObterImpostoRendaVariavel();
    double ObterImpostoGanhoCapital();
    double ObterImpostoPagoVCBens();
    // Covers only the tax on assets; the tax on foreign cash has to be read separately from
    // ObterImpostoPagoVCEspecie.
    double ObterImpostoPagoMoedaEstrangeira() { return ObterImpostoPagoVCBens(); }
    double ObterImpostoPagoVCEspecie();
    double ObterTotalConjuge();

    // Variable income of this declaration, month 1-12 where one is taken.
#define DECLARACAO_RV_MES(Nome)                                                                              \
    double ObterRV##Nome(int mes)                                                                            \
    {                                                                                                        \
        return CadRendaVariavel().Obter##Nome(GetIdDeclaracao(), mes);                                       \
    }
// Same pattern for figures of the whole year. The name is pasted on both sides, so it must match
// an Obter method of the variable income registry exactly.
#define DECLARACAO_RV_ANO(Nome)                                                                              \
    double ObterRV##Nome()                                                                                   \
    {                                                                                                        \
        return CadRendaVariavel().Obter##Nome(GetIdDeclaracao());                                            \
    }
    // This entry, for instance, creates ObterRVBaseCalculoComuns(mes), which calls
    // ObterBaseCalculoComuns with the current id. The month is passed on without a range check
    // here.
    DECLARACAO_RV_MES(BaseCalculoComuns)
    DECLARACAO_RV_MES(BaseCalculoDayTrade)
    DECLARACAO_RV_MES(ImpostoDevidoComuns)
    DECLARACAO_RV_MES(ImpostoDevidoDayTrade)
    DECLARACAO_RV_MES(ImpostoDevidoMes)
    DECLARACAO_RV_MES(IRFonteDayTradeACompensar)
    DECLARACAO_RV_MES(IRFonteDayTradeACompensarProximoMes)
    DECLARACAO_RV_MES(ImpostoAPagar)
    DECLARACAO_RV_MES(PrejuizoACompensarComuns)
    DECLARACAO_RV_MES(PrejuizoACompensarDayTrade)
    DECLARACAO_RV_MES(PrejuizoACompensarComunsProximoMes)
    DECLARACAO_RV_MES(PrejuizoACompensarDayTradeProximoMes)
    DECLARACAO_RV_ANO(TotalBaseCalculoAnual)
    DECLARACAO_RV_ANO(IRFonteDayTradeACompensarDezembro)
    DECLARACAO_RV_ANO(IRFonteDayTradeACompensarEmDezembro)
    DECLARACAO_RV_ANO(TotalImpostoRendaFonteLei)
    DECLARACAO_RV_ANO(TotalImpostoDevido)
    DECLARACAO_RV_ANO(TotalImpostoDevidoMeses)
    DECLARACAO_RV_ANO(TotalImpostoAPagar)
    DECLARACAO_RV_ANO(PrejuizoACompensarExercicioSeguinte)
    DECLARACAO_RV_ANO(PrejuizoACompensarDezembro)
    DECLARACAO_RV_ANO(TotalResultados)
#undef DECLARACAO_RV_MES
#undef DECLARACAO_RV_ANO

    // --- Computation ----------------------------------------------------------------------
    static double CalcularImpostoTabelaAnual(double base);
    // Taxable income less deductions, never below 0.
    double CalcularBaseCalculo();
    // Positive: tax to pay; negative: tax to refund.
    double CalcularSaldoImposto();
    // Not const and not cheap: each call recomputes the whole balance through the model. At
    // exactly zero both this and TemImpostoARestituir answer false.
    bool TemImpostoAPagar()
    {
        return CalcularSaldoImposto() > 0;
    }
    bool TemImpostoARestituir()
    {
        return CalcularSaldoImposto() < 0;
    }
    // The largest number of instalments allowed; also normalises NumeroQuotas.
    int CalcularNumeroMaximoQuotas();
    // Uses the stored number of instalments and answers 0 when there is nothing to pay; a refund
    // also resets that number.
    double CalcularValorQuota();
    // A loss on one side does not reduce a profit on the other.
    double CalcularResultadoAR();
    // The figure above with losses turned into 0; use CalcularResultadoAR where the loss itself is
    // needed.
    double CalcularResultadoTributavelAR();
    // Goes through the virtual method, so a model that overrides it gets the same truncation
    // without repeating it.
    double ObterSaldoRendimentosDeducoes()
    {
        return TClasseStr::TruncarValor(CalcularSaldoRendimentosDeducoes());
    }
    // A loss in some month counts as a result too, unlike the two tests below, which look for tax
    // due.
    bool TemResultadoRendaVariavel();
    bool TemGanhoCapital();
    bool TemGanhoMoedaEstrangeira();

    // --- Checks (EErroVesk / EAvisoVesk) --------------------------------------------------------
    static void ValidarDeclaracaoConjunta(TSimNao valor);
    static void ValidarMudancaEndereco(TSimNao valor);
    static void ValidarRetificadora(TSimNao valor);
    // Static and fed with text, so the value can be checked before it is stored.
    static void ValidarNumeroReciboDeclaracaoAnterior(const QString& numero);
    static void ValidarNumeroReciboUltimaDeclaracao(const QString& numero);
    // These two are not static because they compare records of several registries for the current
    // id.
    void ValidarCPFInventariante();
    void ValidarIdentificacaoAR();

  protected:
    // The totals both models write that can outgrow their money field (declaracao_tamanhos.cpp).
    void VerificarTamanhoTotaisComuns(ListaPendencias& lista);

    // A link the central repository has not set is a fault of the wiring, not of the data.
    template <class Cadastro> static Cadastro& Ligado(Cadastro* cadastro)
    {
        // Throws logic_error, a type apart from the EErroVesk and EAvisoVesk used for the user's
        // data, so that a wiring mistake is not reported as something the taxpayer must correct.
        if (!cadastro)
            throw std::logic_error("Declaração sem o cadastro de uma ficha ligado");
        return *cadastro;
    }
    // The links are private, so models reach registries through these accessors, which check the
    // link on every use and never answer null. A model needing another registry needs a new
    // accessor.
    CadastroRendaVariavel& CadRendaVariavel() const
    {
        return Ligado(rendaVariavel_);
    }
    CadastroGanhosCapital& CadGanhosCapital() const
    {
        return Ligado(ganhosCapital_);
    }
    CadastroVariacaoCambial& CadVariacaoCambial() const
    {
        return Ligado(variacaoCambial_);
    }
    CadastroResultadoAR& CadResultadoAR() const
    {
        return Ligado(resultadoAR_);
    }
    CadastroRendPJ& CadRendPJ() const
    {
        return Ligado(rendPJ_);
    }
    CadastroDependentes& CadDependentes() const
    {
        return Ligado(dependentes_);
    }
    CadastroBens& CadBens() const
    {
        return Ligado(bens_);
    }

    // The filing-obligation tests both models open with, in their order.
    bool ObrigatoriedadeComum();
    // Split from ObrigatoriedadeComum so that a model can run this group of tests without the
    // income and asset limits.
    bool TemRendaVariavelGanhoCapitalOuMoeda();
    // Not part of ObrigatoriedadeComum, so each model has to call it where its own order of tests
    // requires.
    bool ReceitaRuralAcimaDoLimite();
    // Sum of the positive Lei 11.033 withholdings of the shareholdings sold.
    double SomarIRFonteParticipacoes();

  private:
    bool AlgumaFichaRuralBrasilPreenchida();
    void VerificarPendenciasAtividadeRural(ListaPendencias& lista);
    void VerificarPendenciasIdentificacao(ListaPendencias& lista);

    // Borrowed and never null: both the constructor and SetIdDeclaracao take a reference.
    IdDeclaracao* id_;
    // Left unanswered, this and the change of address each produce a pendency, so neither question
    // can be skipped silently.
    TSimNao declaracaoConjunta_ = SimNaoNaoRespondido;
    TSimNao mudancaEndereco_ = SimNaoNaoRespondido;
    // One instalment by default. A 0 means that the last computation found nothing to pay, and
    // CalcularNumeroMaximoQuotas turns it back into 1 when there is tax again.
    int numeroQuotas_ = 1;
    QString numeroReciboDeclaracaoAnterior_;
    QString numeroReciboUltimaDeclaracao_;
    // Never null: the constructor creates it, and the setter replaces a null with a blank record.
    std::unique_ptr<InformacoesBancarias> informacoesBancarias_;

    // All links start null and are used only through Ligado, which turns a forgotten setter into
    // an exception instead of a null dereference. A new registry needs its pointer here, a setter
    // and, where it has records to keep, its place in Salvar, Recuperar and the checks.
    CadastroContribuintes* contribuintes_ = nullptr;
    CadastroInventariantes* inventariantes_ = nullptr;
    CadastroConjuges* conjuges_ = nullptr;
    CadastroDependentes* dependentes_ = nullptr;
    CadastroBens* bens_ = nullptr;
    CadastroDividas* dividas_ = nullptr;
    CadastroRendaVariavel* rendaVariavel_ = nullptr;
    CadastroGanhosCapital* ganhosCapital_ = nullptr;
    CadastroVariacaoCambial* variacaoCambial_ = nullptr;
    CadastroIdentificacaoAR* identificacaoAR_ = nullptr;
    CadastroReceitasDespesasAR* receitasDespesasAR_ = nullptr;
    CadastroReceitasDespesasExteriorAR* receitasDespesasExteriorAR_ = nullptr;
    CadastroBensAR* bensAR_ = nullptr;
    CadastroDividasAR* dividasAR_ = nullptr;
    CadastroRebanhoAR* rebanhoAR_ = nullptr;
    CadastroResultadoAR* resultadoAR_ = nullptr;
    CadastroRendPJ* rendPJ_ = nullptr;
};
