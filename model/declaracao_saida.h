#pragma once
// The declaration of a resident who left the country for good during 2006: a complete
// declaration whose table is scaled to the months of residence, with the two dates of the
// change and the procurator who represents the taxpayer in the country.

#include <QDate>
#include <QString>
#include <memory>

#include "model/declaracao_completa.h"
#include "model/validador.h"

// The person who represents a taxpayer who left the country.
class Procurador
{
  public:
    // "999.999.999-99" for an 11-character CPF, otherwise as stored.
    QString GetCPF() const;
    const QString& GetCPFDigitos() const { return cpf_; }
    // Keeps the CPF without its punctuation.
    void SetCPF(const QString& cpf);
    const QString& GetNome() const { return nome_; }
    void SetNome(const QString& nome) { nome_ = nome; }
    const QString& GetEndereco() const { return endereco_; }
    void SetEndereco(const QString& endereco) { endereco_ = endereco; }

  private:
    QString cpf_;
    QString nome_;
    QString endereco_;
};

// The record stays the repository's.
class IRepositorioProcurador
{
  public:
    virtual ~IRepositorioProcurador() = default;
    virtual Procurador* Recuperar(const IdDeclaracao& id) = 0;
    virtual void Salvar(const IdDeclaracao& id) = 0;
};

class CadastroProcuradores
{
  public:
    explicit CadastroProcuradores(std::shared_ptr<IRepositorioProcurador> repositorio)
        : repositorio_(std::move(repositorio))
    {
    }

    Procurador* Recuperar(const IdDeclaracao& id) { return repositorio_->Recuperar(id); }
    void Salvar(const IdDeclaracao& id) { repositorio_->Salvar(id); }

  private:
    std::shared_ptr<IRepositorioProcurador> repositorio_;
};

inline constexpr int AnoSaida = 2006;

class DeclaracaoSaida : public DeclaracaoCompleta
{
  public:
    explicit DeclaracaoSaida(IdDeclaracao& id) : DeclaracaoCompleta(id) {}

    void VerificarPendencias(ListaPendencias& lista) override;
    void Salvar() override;
    void Recuperar() override;
    // The annual table scaled to the months of residence in 2006.
    double CalcularImposto(double base) override;

    // Borrowed; may stay unset, and then the procurator is neither loaded nor saved.
    void SetCadastroProcuradores(CadastroProcuradores* c) { procuradores_ = c; }
    Procurador* ObterProcurador();

    // A date counts as filled in only when later than DataNula.
    const QDate& GetDataNaoResidente() const { return dataNaoResidente_; }
    void SetDataNaoResidente(const QDate& data) { dataNaoResidente_ = data; }
    const QDate& GetDataResidente() const { return dataResidente_; }
    void SetDataResidente(const QDate& data) { dataResidente_ = data; }
    // Months of residence counted by the table, 1 to 12.
    int ContarMesesResidencia() const;

    // Checks of the typed dates ("dd/mm/yyyy").
    static void ValidarAnoSaida(const QString& texto);
    void ValidarOrdemDatas() const;
    void ValidarDataNaoResidente(const QString& texto);
    void ValidarDataResidente(const QString& texto);

  private:
    template <class Excecao> void ValidarData(const QDate& data, const QString& texto, int& anoLembrado);
    void VerificarPendenciaDataNaoResidente(ListaPendencias& lista);

    CadastroProcuradores* procuradores_ = nullptr;
    QDate dataNaoResidente_ = DataNula;
    QDate dataResidente_ = DataNula;
    // Years of the last dates these checks decoded; the order of the dates is checked only
    // once both are known to lie in 2006.
    int anoNaoResidente_ = 0;
    int anoResidente_ = 0;
};
