#pragma once
// The complete model: taxable income less itemised deductions, the tax of the table less
// incentive donations, and a credit for tax paid abroad up to the tax the foreign income
// caused.

#include <QString>
#include <memory>

#include "model/alimentando.h"
#include "model/colecao.h"
#include "model/declaracao.h"
#include "model/pagamento.h"
#include "model/rend_exclusivos.h"
#include "model/rend_isentos.h"
#include "model/rend_pf_exterior.h"

// Education counts up to this much per person.
inline constexpr double LimiteDespesasInstrucao = 2198.00;
// Private pension and FAPI count up to this share of the taxable income.
inline constexpr double PercentualPrevidenciaPrivada = 0.12;
// Incentive donations reduce the tax by up to this share of it.
inline constexpr double PercentualIncentivos = 0.06;

class DeclaracaoCompleta : public Declaracao
{
  public:
    explicit DeclaracaoCompleta(IdDeclaracao& id) : Declaracao(id) {}

    bool VerificarObrigatoriedadeEntrega() override;
    void VerificarPendencias(ListaPendencias& lista) override;
    void Salvar() override;
    void Recuperar() override;
    double CalcularRendimentosTributaveis() override;
    double CalcularImpostoRetidoFonte() override;
    double CalcularTotalIRFonteLei11033() override;
    double CalcularDeducoes() override;
    double CalcularRendimentosIsentos() override;
    double CalcularRendimentosTributacaoExclusiva() override;
    double CalcularImpostoDevido() override;
    double CalcularSaldoRendimentosDeducoes() override;
    double CalcularImpostoPago() override;

    // The "Imposto Pago" amounts as typed.
    double GetImpostoPagoExterior() const { return impostoPagoExterior_; }
    void SetImpostoPagoExterior(double valor) { impostoPagoExterior_ = valor; }
    double GetImpostoRendaFontaLei() const { return impostoRendaFontaLei_; }
    void SetImpostoRendaFontaLei(double valor) { impostoRendaFontaLei_ = valor; }
    double GetImpostoComplementar() const { return impostoComplementar_; }
    void SetImpostoComplementar(double valor) { impostoComplementar_ = valor; }
    // Not stored: restarts at 0 whenever the declaration is loaded.
    int GetUltimoNroOrdem() const { return ultimoNroOrdem_; }
    void SetUltimoNroOrdem(int ultimo) { ultimoNroOrdem_ = ultimo; }
    // Never below 1; ENroOrdemEsgotado after the highest int.
    int ObterProximoNroOrdem() { return ultimoNroOrdem_ = ProximoNroOrdemApos(ultimoNroOrdem_); }

    void SetCadastroAlimentandos(CadastroAlimentandos* c) { alimentandos_ = c; }
    void SetCadastroRendimentosPFExterior(CadastroRendimentosPFExterior* c) { rendimentosPFExterior_ = c; }
    void SetCadastroPagamentos(CadastroPagamentos* c) { pagamentos_ = c; }
    void SetCadastroRendIsentosNaoTributaveis(CadastroRendIsentosNaoTributaveis* c) { rendIsentos_ = c; }
    void SetCadastroRendTribExclusiva(CadastroRendTribExclusiva* c) { rendTribExclusiva_ = c; }

    // Records.
    std::shared_ptr<IIteratorAlimentandos> ObterAlimentandos();
    std::shared_ptr<IIteratorPagamento> ObterPagamentos() { return ObterPagamentosOrdem(OrdemInsercao); }
    std::shared_ptr<IIteratorPagamento> ObterPagamentosOrdem(TOrdenacao modo);
    ColecaoRendimentosPF* ObterRendimentosPFExterior(bool dependentes);
    RendIsentosNaoTributaveis* ObterRendIsentosNaoTributaveis();
    RendTribExclusiva* ObterRendTribExclusiva();

    // Per-person totals, cut to cents (dependentes false: the holder).
    double ObterRendimentosPF(bool dependentes);
    double ObterRendimentosExterior(bool dependentes);
    double ObterLivroCaixa(bool dependentes);
    double ObterCarneLeao(bool dependentes);
    double ObterPrevidenciaOficialTitular() { return ObterPrevidenciaOficial(false); }
    double ObterPrevidenciaOficialDependentes() { return ObterPrevidenciaOficial(true); }
    bool TemRendimentosPFExterior(bool dependentes);
    // The largest (0) or second largest (1) medical beneficiary.
    QString ObterBeneficiarioDespesaMedica(int ordem);
    int ContarDependentesDespesaInstrucao();
    int ContarAlimentandosDespesaInstrucao();

    // Deductions.
    double CalcularPrevidenciaOficial();
    double CalcularDeducaoDependentes();
    double CalcularDespesasInstrucao();
    double CalcularInstrucaoTitular();
    double CalcularDespesasMedicas();
    double CalcularPensaoAlimenticia();
    double CalcularPrevidenciaPrivada();
    double CalcularFAPI();
    double CalcularPrevidenciaPrivadaFAPI();

    // Incentives and tax due.
    double CalcularEstatutoCrianca();
    double CalcularIncentivoCultura();
    double CalcularIncentivoAudiovisual();
    double CalcularIncentivos();
    double CalcularDeducaoIncentivo();
    double ObterDeducaoIncentivo() { return TClasseStr::TruncarValor(CalcularDeducaoIncentivo()); }
    double ObterImpostoDevido() { return TClasseStr::TruncarValor(CalcularImpostoDevido()); }
    double ObterTotalImpostoPago() { return TClasseStr::TruncarValor(CalcularImpostoPago()); }
    double ObterImpostoRendaFontaLei() const { return TClasseStr::TruncarValor(impostoRendaFontaLei_); }

    // Credit for tax paid abroad.
    double CalcularImpostoComRendimentosExterior();
    double CalcularImpostoSemRendimentosExterior();
    double CalcularLimiteImpostoPagoExterior();
    double CalcularImpostoPagoExterior();

    // Checks (EErroVesk).
    static void ValidarValorMonetario(double valor);
    void ValidarImpostoPagoExterior() const;
    void ValidarImpostoComplementar() const;
    void ValidarLivroCaixa();

  protected:
    CadastroPagamentos& CadPagamentos() const { return Ligado(pagamentos_); }
    CadastroRendimentosPFExterior& CadRendimentosPFExterior() const { return Ligado(rendimentosPFExterior_); }

  private:
    // The common totals and this model's own: appended after every other check.
    void VerificarTamanhoTotais(ListaPendencias& lista);
    double ObterPrevidenciaOficial(bool dependentes);
    // Education of the people of one kind (dependants or alimony recipients), capped each.
    template <class InstrucaoDaPessoa>
    double SomarInstrucaoPorPessoa(const QString& codigo1, const QString& codigo2,
                                   InstrucaoDaPessoa&& instrucao);
    int ContarBeneficiariosInstrucao(const QString& codigo1, const QString& codigo2);
    double RendimentosDoExterior();

    int ultimoNroOrdem_ = 0;
    double impostoPagoExterior_ = 0;
    double impostoRendaFontaLei_ = 0;
    double impostoComplementar_ = 0;
    CadastroAlimentandos* alimentandos_ = nullptr;
    CadastroRendimentosPFExterior* rendimentosPFExterior_ = nullptr;
    CadastroPagamentos* pagamentos_ = nullptr;
    CadastroRendIsentosNaoTributaveis* rendIsentos_ = nullptr;
    CadastroRendTribExclusiva* rendTribExclusiva_ = nullptr;
};
