/*
 * Declares the taxpayer's data, the checks on it and the registry that finds it by declaration id.
 * Contribuinte owns its parts through unique_ptr, lends them out as raw pointers and takes
 * replacements by transfer of ownership. CadastroContribuintes holds no records: it forwards to a
 * shared repository, and the record it returns is edited in place before Salvar is called.
 * InformacoesBancarias is a separate plain value that Contribuinte does not hold.
 */
#pragma once
// The taxpayer record of the identification ficha, its registry, and the bank account that
// receives a refund.

#include <QDate>
#include <QString>
#include <memory>

#include "model/cadastro.h"
#include "model/conjuge.h"
#include "model/endereco.h"
#include "model/pendencia.h"
#include "model/tabelas.h"
#include "model/validador.h"

// Owns its address, spouse record and table elements; none of the getters answers null.
class Contribuinte
{
  public:
    Contribuinte();

    const QDate& GetDataNascimento() const { return dataNascimento_; }
    void SetDataNascimento(const QDate& v) { dataNascimento_ = v; }
    const QString& GetTituloEleitoral() const { return tituloEleitoral_; }
    void SetTituloEleitoral(const QString& v) { tituloEleitoral_ = v; }
    // The getters of the owned parts lend a pointer that lasts until the matching setter is called
    // or the record is destroyed. They are const, yet the part they return can be modified.
    ElementoTabela* GetNaturezaOcupacao() const { return naturezaOcupacao_.get(); }
    void SetNaturezaOcupacao(std::unique_ptr<ElementoTabela> v);
    ElementoTabela* GetOcupacaoPrincipal() const { return ocupacaoPrincipal_.get(); }
    void SetOcupacaoPrincipal(std::unique_ptr<ElementoTabela> v);
    Endereco* GetEndereco() const { return endereco_.get(); }
    void SetEndereco(std::unique_ptr<Endereco> v);
    Conjuge* GetConjuge() const { return conjuge_.get(); }
    void SetConjuge(std::unique_ptr<Conjuge> v);

    static void ValidarDataNascimento(const QString& texto);
    static void ValidarTituloEleitoral(const QString& texto);
    // Code "81" (estate) raises ENaturezaOcupacaoEspolio so the ficha can set the main
    // occupation aside; it is never a pendency.
    static void ValidarNaturezaOcupacao(const QString& codigo);
    // Needs both codes, since the nature of the occupation decides whether a main occupation is
    // forbidden, ignored or checked against the table.
    static void ValidarOcupacaoPrincipal(const QString& ocupacao, const QString& natureza);
    static void ValidarCodigoPais(const QString& codigo);

    // Appends to the list without clearing it, so several sections can write to the same one.
    void ObterPendencias(ListaPendencias& lista) const;

  private:
    QDate dataNascimento_ = DataNula;
    QString tituloEleitoral_;
    std::unique_ptr<ElementoTabela> naturezaOcupacao_;
    std::unique_ptr<ElementoTabela> ocupacaoPrincipal_;
    std::unique_ptr<Endereco> endereco_;
    std::unique_ptr<Conjuge> conjuge_;
};

class InformacoesBancarias
{
  public:
    const QString& GetCodigoBanco() const { return codigoBanco_; }
    void SetCodigoBanco(const QString& v) { codigoBanco_ = v; }
    const QString& GetCodigoAgencia() const { return codigoAgencia_; }
    void SetCodigoAgencia(const QString& v) { codigoAgencia_ = v; }
    const QString& GetDVAgencia() const { return dvAgencia_; }
    void SetDVAgencia(const QString& v) { dvAgencia_ = v; }
    const QString& GetContaCorrente() const { return contaCorrente_; }
    void SetContaCorrente(const QString& v) { contaCorrente_ = v; }
    const QString& GetDVContaCorrente() const { return dvContaCorrente_; }
    void SetDVContaCorrente(const QString& v) { dvContaCorrente_ = v; }

    // Assigns a fresh value to the same object, so pointers to this record remain valid after
    // clearing.
    void Limpar() { *this = InformacoesBancarias(); }
    // Compares the texts exactly: "01" and "1" count as different codes.
    bool operator==(const InformacoesBancarias&) const = default;

  private:
    QString codigoBanco_;
    QString codigoAgencia_;
    QString dvAgencia_;
    QString contaCorrente_;
    QString dvContaCorrente_;
};

class IRepositorioContribuinte : public IRepositorioRegistro<Contribuinte>
{
};

class CadastroContribuintes
{
  public:
    explicit CadastroContribuintes(std::shared_ptr<IRepositorioContribuinte> repositorio)
        : repositorio_(std::move(repositorio))
    {
    }

    Contribuinte* Recuperar(const IdDeclaracao& id) { return repositorio_->Recuperar(id); }
    void Salvar(const IdDeclaracao& id) { repositorio_->Salvar(id); }
    // A false answer makes Declaracao::ObterContribuinte return null instead of asking for the
    // record.
    bool CarregarDeclaracao(const IdDeclaracao& id) { return repositorio_->CarregarDeclaracao(id); }
    void ObterPendencias(const IdDeclaracao& id, ListaPendencias& lista);

  private:
    std::shared_ptr<IRepositorioContribuinte> repositorio_;
};
