/*
 * Keeps the spouse's figures as plain values and reaches them through a thin registry.
 * CadastroConjuges passes the declaration's id to the repository, which answers with a pointer to
 * its record; a caller edits that record in place and then calls Salvar with the same id.
 * ValidarCPF is static, so a text can be checked without a record.
 */
#pragma once
// The spouse's CPF and, when the spouse files apart, the amounts copied from that declaration.

#include <QString>
#include <memory>

#include "model/cadastro.h"
#include "model/classe_str.h"

class Conjuge
{
  public:
    const QString& GetCPF() const { return cpf_; }
    void SetCPF(const QString& v) { cpf_ = v; }
    double GetBaseCalculo() const { return baseCalculo_; }
    void SetBaseCalculo(double v) { baseCalculo_ = v; }
    double GetImpostoRetidoFonte() const { return impostoRetidoFonte_; }
    void SetImpostoRetidoFonte(double v) { impostoRetidoFonte_ = v; }
    double GetCarneLeao() const { return carneLeao_; }
    void SetCarneLeao(double v) { carneLeao_ = v; }
    double GetRendIsentos() const { return rendIsentos_; }
    void SetRendIsentos(double v) { rendIsentos_ = v; }
    double GetRendTribExclusiva() const { return rendTribExclusiva_; }
    void SetRendTribExclusiva(double v) { rendTribExclusiva_ = v; }
    TSimNao GetBensComunsInformados() const { return bensComunsInformados_; }
    void SetBensComunsInformados(TSimNao v) { bensComunsInformados_ = v; }
    TSimNao GetEhSimplificada() const { return ehSimplificada_; }
    void SetEhSimplificada(TSimNao v) { ehSimplificada_ = v; }

    QString GetCPFFormatado() const;
    // A spouse CPF is optional: only a filled one is checked.
    static void ValidarCPF(const QString& cpf);
    double CalcularTotal() const;
    double CalcularImpostoPago() const;
    // Compares every field, the amounts by exact double equality, so a difference of a fraction of
    // a cent makes two records unequal.
    bool operator==(const Conjuge&) const = default;

  private:
    QString cpf_;
    double baseCalculo_ = 0;
    double impostoRetidoFonte_ = 0;
    double carneLeao_ = 0;
    double rendIsentos_ = 0;
    double rendTribExclusiva_ = 0;
    // Starts as unanswered rather than as no, so a question nobody touched stays distinct from a
    // negative answer.
    TSimNao bensComunsInformados_ = SimNaoNaoRespondido;
    TSimNao ehSimplificada_ = SimNaoNaoRespondido;
};

// The record lives inside the taxpayer record of the repository's cache.
class IRepositorioConjuge : public IRepositorioRegistro<Conjuge>
{
};

class CadastroConjuges
{
  public:
    explicit CadastroConjuges(std::shared_ptr<IRepositorioConjuge> repositorio)
        : repositorio_(std::move(repositorio))
    {
    }

    // The pointer is borrowed and must not be deleted; Declaracao::ObterTotalConjuge also allows
    // for a null answer.
    Conjuge* Recuperar(const IdDeclaracao& id) { return repositorio_->Recuperar(id); }
    // Takes no record: what is saved is what the repository itself holds for this id.
    void Salvar(const IdDeclaracao& id) { repositorio_->Salvar(id); }

  private:
    std::shared_ptr<IRepositorioConjuge> repositorio_;
};
