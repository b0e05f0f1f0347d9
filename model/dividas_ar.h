/*
 * Describes a rural-activity debt by country, description and three amounts, with a list and
 * registry taken from the shared templates. The country value decides which form its pendencies
 * are filed under. Setters do not validate, so a record may hold incomplete data until
 * VerificarPendencias is run.
 */
#pragma once
// Debts tied to the rural activity, in Brazil and abroad.

#include <QString>
#include <memory>

#include "model/atividade_rural.h"

class DividaAR
{
  public:
    const QString& GetPais() const { return pais_; }
    void SetPais(const QString& v) { pais_ = v; }
    const QString& GetDiscriminacao() const { return discriminacao_; }
    void SetDiscriminacao(const QString& v) { discriminacao_ = v; }
    double GetContraidaAnoAnterior() const { return contraidaAnoAnterior_; }
    void SetContraidaAnoAnterior(double v) { contraidaAnoAnterior_ = v; }
    double GetContraidaAnoAtual() const { return contraidaAnoAtual_; }
    void SetContraidaAnoAtual(double v) { contraidaAnoAtual_ = v; }
    double GetPagaAnoAtual() const { return pagaAnoAtual_; }
    void SetPagaAnoAtual(double v) { pagaAnoAtual_ = v; }

    static void ValidarDiscriminacao(const QString& texto);

    // Appends to lista and leaves earlier entries in place; item is passed on to each pendency.
    // The three amounts are checked one by one and not against each other, so a payment above the
    // debt adds nothing.
    void VerificarPendencias(ListaPendencias& lista, int item) const;

  private:
    QString pais_;
    QString discriminacao_;
    double contraidaAnoAnterior_ = 0;
    double contraidaAnoAtual_ = 0;
    double pagaAnoAtual_ = 0;
};

class IIteratorDividasAR : public IIteradorLista<DividaAR>
{
};

class ColecaoDividasAR : public ColecaoLista<DividaAR, IIteratorDividasAR>
{
  public:
    using ColecaoLista::ColecaoLista;
};

// Debts always come in insertion order: Recuperar ignores its ordering.
class IRepositorioDividasAR : public IRepositorioListaAR<DividaAR, IIteratorDividasAR>
{
  public:
    // True when the declaration could be opened.
    virtual bool CarregarDeclaracao(const IdDeclaracao& id) = 0;
};

class CadastroDividasAR : public CadastroListaAR<IRepositorioDividasAR>
{
  public:
    using CadastroListaAR::CadastroListaAR;
};
