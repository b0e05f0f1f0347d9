#pragma once
// Payments and donations of the complete model: the record, its list, storage interface and
// the registry with the totals by payment code and the largest medical beneficiaries.

#include <QHash>
#include <QString>
#include <memory>

#include "model/cadastro.h"
#include "model/colecao.h"
#include "model/pendencia.h"

class Pagamento
{
  public:
    explicit Pagamento(const QString& cpfDeclarante = QString()) : cpfDeclarante_(cpfDeclarante) {}

    // The declarant's CPF, only to tell a payment to oneself apart; not stored.
    const QString& GetCPFDeclarante() const { return cpfDeclarante_; }
    int GetChaveDependente() const { return chaveDependente_; }
    void SetChaveDependente(int v) { chaveDependente_ = v; }
    const QString& GetNome() const { return nome_; }
    void SetNome(const QString& v) { nome_ = v; }
    const QString& GetCodigo() const { return codigo_; }
    void SetCodigo(const QString& v) { codigo_ = v; }
    const QString& GetNIBeneficiario() const { return niBeneficiario_; }
    // Keeps the digits of a CPF or CNPJ typed with its punctuation.
    void SetNIBeneficiario(const QString& v);
    double GetValorPago() const { return valorPago_; }
    void SetValorPago(double v) { valorPago_ = v; }
    double GetValorDedutivel() const { return valorDedutivel_; }
    void SetValorDedutivel(double v) { valorDedutivel_ = v; }

    static void ValidarCodigo(const QString& codigo);
    void ValidarNIBeneficiario(const QString& ni) const;
    void ValidarNomeOuNI() const;
    static void ValidarNome(const QString& nome);
    void ValidarValorDedutivel(double valor) const;
    void ObterPendencias(ListaPendencias& lista, int item) const;

  private:
    QString cpfDeclarante_;
    int chaveDependente_ = 0;
    QString nome_;
    QString codigo_;
    QString niBeneficiario_;
    double valorPago_ = 0;
    double valorDedutivel_ = 0;
};

class IIteratorPagamento : public IIteradorComCodigo<Pagamento>
{
};

class ColecaoPagamentos : public ColecaoComCodigo<Pagamento, IIteratorPagamento>
{
  public:
    using ColecaoComCodigo::ColecaoComCodigo;

  protected:
    QString CodigoDe(const Pagamento& pagamento) const override { return pagamento.GetCodigo(); }
    // Not a pendency: a plain failure of the caller's lookup.
    [[noreturn]] void CodigoNaoEncontrado(const QString& codigo) const override;
};

class IRepositorioPagamento : public IRepositorioLista<Pagamento, IIteratorPagamento>
{
};

// A working entry of the largest-beneficiary search.
struct TBenef {
    QString NI;
    double Valor = 0;
};

class CadastroPagamentos : public CadastroLista<IRepositorioPagamento>
{
  public:
    using CadastroLista::CadastroLista;

    double CalcularTotalValorPago(const IdDeclaracao& id);
    // ValorPago - ValorDedutivel over the payments of exactly that code.
    double CalcularTotalPorCodigo(const IdDeclaracao& id, const QString& codigo);
    double CalcularInstrucaoTitular(const IdDeclaracao& id);
    double CalcularDespesasMedicas(const IdDeclaracao& id);
    double CalcularPensaoAlimenticia(const IdDeclaracao& id);
    double CalcularPrevidenciaPrivada(const IdDeclaracao& id);
    double CalcularFAPI(const IdDeclaracao& id);
    double CalcularEstatutoCrianca(const IdDeclaracao& id);
    double CalcularIncentivoCultura(const IdDeclaracao& id);
    double CalcularIncentivoAudiovisual(const IdDeclaracao& id);

    // The Calcular results clipped at 0, as the deductions use them.
    double ObterInstrucaoTitular(const IdDeclaracao& id);
    double ObterDespesasMedicas(const IdDeclaracao& id);
    double ObterPensaoAlimenticia(const IdDeclaracao& id);
    double ObterPrevidenciaPrivada(const IdDeclaracao& id);
    double ObterFAPI(const IdDeclaracao& id);
    double ObterEstatutoCrianca(const IdDeclaracao& id);
    double ObterIncentivoCultura(const IdDeclaracao& id);
    double ObterIncentivoAudiovisual(const IdDeclaracao& id);

    // Education of one person: codes "03"/"04" for a dependant, "05"/"06" for an alimony
    // recipient, by the person's key.
    double CalcularInstrucaoDependente(const IdDeclaracao& id, int chave);
    double CalcularInstrucaoAlimentando(const IdDeclaracao& id, int chave);

    // The payments of that code and key lose their link (key 0) and the section is saved,
    // also when nothing changed.
    void DesvincularDependente(const IdDeclaracao& id, int chave, const QString& codigo);

    // NI of the largest (or, with `segundo`, the second largest) beneficiary of the medical
    // codes "07", "09" and "11"; one blank when there is no payment at all, empty when no
    // beneficiary received more than 0.
    QString ObterBeneficiarioDespesaMedica(const IdDeclaracao& id, bool segundo);

  private:
    double SomarLiquido(const IdDeclaracao& id, std::initializer_list<const char*> codigos, int chave = -1);

    // The totals by code of one declaration, taken during one computation.
    struct TotaisPorCodigo {
        unsigned calculo = 0;
        QString declaracao;
        QHash<QString, double> totais;
    };
    TotaisPorCodigo totaisPorCodigo_;
};
