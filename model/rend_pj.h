#pragma once
// Taxable income received from companies (and other payers with a CNPJ or CPF): one list for
// the holder and one for the dependants, with the totals and payer rankings the declaration and
// the declaration file read.

#include <QString>
#include <memory>
#include <vector>

#include "model/colecao.h"
#include "model/pendencia.h"

class IdDeclaracao;

class RendPJ
{
  public:
    // The declarant's CPF lets the holder's lines refuse the taxpayer as his own payer.
    explicit RendPJ(const QString& cpfDeclarante) : cpfDeclarante_(cpfDeclarante) {}
    // For readers with no declaration at hand.
    static std::unique_ptr<RendPJ> CreateVazio() { return std::make_unique<RendPJ>(QString()); }

    const QString& GetCGCCPF() const { return cgcCpf_; }
    // Punctuation removed, at most 14 characters kept.
    void SetCGCCPF(const QString& valor);
    // Punctuated as a CPF (11 characters) or a CNPJ (14); otherwise as stored.
    QString GetCGCCPFFormatado() const;
    const QString& GetNomeFontePagadora() const { return nomeFontePagadora_; }
    void SetNomeFontePagadora(const QString& valor) { nomeFontePagadora_ = valor; }
    // The stored name keeps its old spelling.
    double GetRedimentoPJ() const { return rendimentoPJ_; }
    void SetRedimentoPJ(double valor) { rendimentoPJ_ = valor; }
    double GetImpostoRetidoFonte() const { return impostoRetidoFonte_; }
    void SetImpostoRetidoFonte(double valor) { impostoRetidoFonte_ = valor; }
    double GetDecimoTerceiro() const { return decimoTerceiro_; }
    void SetDecimoTerceiro(double valor) { decimoTerceiro_ = valor; }
    double GetPrevidenciaOficial() const { return previdenciaOficial_; }
    void SetPrevidenciaOficial(double valor) { previdenciaOficial_ = valor; }
    bool GetEhDependente() const { return ehDependente_; }
    void SetEhDependente(bool valor) { ehDependente_ = valor; }
    const QString& GetCpfBeneficiario() const { return cpfBeneficiario_; }
    // Punctuation removed, at most 11 characters kept.
    void SetCpfBeneficiario(const QString& valor);
    const QString& GetCpfDeclarante() const { return cpfDeclarante_; }

    // Raise EErroVesk (EAvisoVesk for a blank dependant's CPF).
    static void ValidarCGCCPF(const QString& cgcCpf);
    void ValidarCPFDeclarante(const QString& cgcCpf) const;
    static void ValidarCpfBeneficiario(const QString& cpf);

    void ObterPendencias(ListaPendencias& lista, int item, bool completa) const;

  private:
    void VerificarFontePagadora(ListaPendencias& lista, int item, const QString& ficha) const;
    void VerificarValoresAusentes(ListaPendencias& lista, int item, bool completa,
                                  const QString& ficha) const;

    QString cgcCpf_;
    QString nomeFontePagadora_;
    double rendimentoPJ_ = 0;
    double impostoRetidoFonte_ = 0;
    double decimoTerceiro_ = 0;
    double previdenciaOficial_ = 0;
    bool ehDependente_ = false;
    QString cpfBeneficiario_;
    QString cpfDeclarante_;
};

class IIteratorRendPJ : public IIteradorLista<RendPJ>
{
};

class ColecaoRendPJ : public ColecaoLista<RendPJ, IIteratorRendPJ>
{
  public:
    using ColecaoLista::ColecaoLista;
};

// dependente: false the holder's list, true the dependants'; the two are stored apart.
class IRepositorioRendPJ
{
  public:
    virtual ~IRepositorioRendPJ() = default;
    virtual std::shared_ptr<IIteratorRendPJ> Recuperar(const IdDeclaracao& id, bool dependente) = 0;
    // The repository owns the line from then on.
    virtual void Incluir(const IdDeclaracao& id, std::unique_ptr<RendPJ> linha, bool dependente) = 0;
    // Removes and frees the line.
    virtual void Excluir(const IdDeclaracao& id, RendPJ* linha, bool dependente) = 0;
    virtual void Salvar(const IdDeclaracao& id, bool dependente) = 0;
    // Whether the declaration's file keeps the line as the side holds it: one the side's writer
    // writes, or a blank one the file holds as it was read; never a ficha's blank new line.
    virtual bool Guarda(const IdDeclaracao& id, const RendPJ& linha, bool dependente) = 0;
};

class CadastroRendPJ
{
  public:
    explicit CadastroRendPJ(std::shared_ptr<IRepositorioRendPJ> repositorio)
        : repositorio_(std::move(repositorio))
    {
    }

    std::shared_ptr<IIteratorRendPJ> Recuperar(const IdDeclaracao& id, bool dependente)
    {
        return repositorio_->Recuperar(id, dependente);
    }
    void Incluir(const IdDeclaracao& id, std::unique_ptr<RendPJ> linha, bool dependente)
    {
        repositorio_->Incluir(id, std::move(linha), dependente);
    }
    void Excluir(const IdDeclaracao& id, RendPJ* linha, bool dependente)
    {
        repositorio_->Excluir(id, linha, dependente);
    }
    void Salvar(const IdDeclaracao& id, bool dependente) { repositorio_->Salvar(id, dependente); }

    // Plain sums in list order; the 13th salary and the social security count only in the
    // complete model.
    double CalcularTotalRendimentos(const IdDeclaracao& id, bool dependente);
    double CalcularTotalImpostoRetidoFonte(const IdDeclaracao& id, bool dependente);
    double CalcularTotalDecimoTerceiro(const IdDeclaracao& id, bool dependente);
    double CalcularTotalPrevidenciaOficial(const IdDeclaracao& id, bool dependente);
    double ObterDecimoTerceiroTitular(const IdDeclaracao& id)
    {
        return CalcularTotalDecimoTerceiro(id, false);
    }
    double ObterDecimoTerceiroDependentes(const IdDeclaracao& id)
    {
        return CalcularTotalDecimoTerceiro(id, true);
    }

    // Rankings. The line rankings answer " " (one blank) for an empty list; the payer rankings
    // over both lists answer the empty text when there is no payer.
    QString ObterFontePrincipal(const IdDeclaracao& id, bool dependente);
    QString ObterDependenteMaiorRendimento(const IdDeclaracao& id);
    QString ObterDependenteSegundoRendimento(const IdDeclaracao& id);
    QString ObterFonteMaiorRendimento(const IdDeclaracao& id);
    QString ObterFonteSegundoRendimento(const IdDeclaracao& id);

    void ObterPendencias(const IdDeclaracao& id, ListaPendencias& lista);

  private:
    double Somar(const IdDeclaracao& id, bool dependente, double (RendPJ::*campo)() const);

    // Totals taken during the computation running now (see CalculoEmCurso).
    struct TotalGuardado {
        unsigned calculo;
        QString declaracao;
        bool dependente;
        double (RendPJ::*campo)() const;
        double total;
    };
    std::vector<TotalGuardado> totaisGuardados_;

    std::shared_ptr<IRepositorioRendPJ> repositorio_;
};
