/*
 * Stores the taxpayer's address for either kind, with the fields particular to Brazil and to
 * abroad side by side. The kind chooses which of them ObterPendencias demands; switching it clears
 * nothing. State and municipality are owned elements that are replaced through their setters and
 * never become null. Most setters store the text unchecked, so validation is a separate step.
 */
#pragma once
// The taxpayer's address and contact data, in Brazil or abroad.

#include <QString>
#include <memory>

#include "model/pendencia.h"
#include "model/tabelas.h"

class Endereco
{
  public:
    static constexpr quint32 kBrasil = 0;
    static constexpr quint32 kExterior = 1;

    Endereco();
    // Deleting the copy also suppresses the implicit move, so an Endereco stays where it was built
    // and is passed by reference or pointer.
    Endereco(const Endereco&) = delete;
    Endereco& operator=(const Endereco&) = delete;

    const QString& GetLogradouro() const { return logradouro_; }
    void SetLogradouro(const QString& v) { logradouro_ = v; }
    const QString& GetNumero() const { return numero_; }
    void SetNumero(const QString& v) { numero_ = v; }
    const QString& GetComplemento() const { return complemento_; }
    void SetComplemento(const QString& v) { complemento_ = v; }
    const QString& GetBairro() const { return bairro_; }
    void SetBairro(const QString& v) { bairro_ = v; }
    const QString& GetCEP() const { return cep_; }
    // The limit depends on the kind in force, so readers set the kind first.
    void SetCEP(const QString& v);
    const QString& GetCidade() const { return cidade_; }
    void SetCidade(const QString& v) { cidade_ = v; }
    const QString& GetDDDFone() const { return dddFone_; }
    void SetDDDFone(const QString& v) { dddFone_ = v; }
    const QString& GetNumeroFone() const { return numeroFone_; }
    void SetNumeroFone(const QString& v) { numeroFone_ = v; }
    const QString& GetDDDFax() const { return dddFax_; }
    void SetDDDFax(const QString& v) { dddFax_ = v; }
    const QString& GetNumeroFax() const { return numeroFax_; }
    void SetNumeroFax(const QString& v) { numeroFax_ = v; }
    const QString& GetEmail() const { return email_; }
    // Without an address there is nobody to contact by e-mail.
    void SetEmail(const QString& v);
    bool GetContactarViaEmail() const { return contactarViaEmail_; }
    // Stored as given, even with no e-mail set; only SetEmail with an empty text resets it. Set
    // the e-mail first, then this flag.
    void SetContactarViaEmail(bool v) { contactarViaEmail_ = v; }
    // Never null: an address always has a (possibly empty) state and municipality.
    ElementoTabela* GetUF() const { return uf_.get(); }
    void SetUF(std::unique_ptr<ElementoTabela> v);
    // The address keeps ownership: do not delete the pointer, and do not hold it across
    // SetMunicipio. The element can be modified through it even from a const address.
    ElementoTabela* GetMunicipio() const { return municipio_.get(); }
    void SetMunicipio(std::unique_ptr<ElementoTabela> v);
    const QString& GetCodigoExterior() const { return codigoExterior_; }
    void SetCodigoExterior(const QString& v) { codigoExterior_ = v; }
    const QString& GetCodigoPais() const { return codigoPais_; }
    void SetCodigoPais(const QString& v) { codigoPais_ = v; }
    const QString& GetTipoLogradouro() const { return tipoLogradouro_; }
    void SetTipoLogradouro(const QString& v) { tipoLogradouro_ = v; }
    quint32 GetTipoEndereco() const { return tipoEndereco_; }
    // An unknown kind falls back to Brazil: 1 stays abroad, 7 becomes 0. The CEP already stored is
    // not cut again, so one of nine characters survives a switch to Brazil until SetCEP is called.
    void SetTipoEndereco(quint32 v) { tipoEndereco_ = v > kExterior ? kBrasil : v; }

    bool EhExterior() const { return tipoEndereco_ != kBrasil; }

    void ValidarCEP(const QString& cep) const;
    void ValidarCEPMunicipio(const QString& cep, const QString& codigoMunicipio) const;
    void ValidarDDDFone(const QString& ddd) const;
    void ValidarDDDFax(const QString& ddd) const;
    void ValidarEmail(const QString& email) const;
    void ValidarUF(const QString& sigla) const;
    void ValidarCodigoExterior(const QString& codigo) const;
    void ValidarCodigoPais(const QString& codigo) const;
    // Tells whether some character other than an ASCII digit occurs more than three times in a
    // row.
    static bool TemRepeticao(const QString& texto);

    void ObterPendencias(ListaPendencias& lista) const;

  private:
    // Shared by the phone and fax checks, which differ only in name.
    void ValidarDDD(const QString& ddd) const;

    QString logradouro_;
    QString numero_;
    QString complemento_;
    QString bairro_;
    QString cep_;
    QString cidade_;
    QString dddFone_;
    QString numeroFone_;
    QString dddFax_;
    QString numeroFax_;
    QString email_;
    bool contactarViaEmail_ = false;
    std::unique_ptr<ElementoTabela> uf_;
    std::unique_ptr<ElementoTabela> municipio_;
    QString codigoExterior_;
    QString codigoPais_;
    QString tipoLogradouro_;
    quint32 tipoEndereco_ = kBrasil;
};
