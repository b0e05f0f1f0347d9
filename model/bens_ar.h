#pragma once
// Assets used in the rural activity, in Brazil and abroad.

#include <QString>
#include <memory>

#include "model/atividade_rural.h"

class BemAR
{
  public:
    const QString& GetPais() const { return pais_; }
    void SetPais(const QString& v) { pais_ = v; }
    int GetPaisBem() const { return paisBem_; }
    void SetPaisBem(int v) { paisBem_ = v; }
    const QString& GetDiscriminacao() const { return discriminacao_; }
    void SetDiscriminacao(const QString& v) { discriminacao_ = v; }
    const QString& GetCodigo() const { return codigo_; }
    void SetCodigo(const QString& v) { codigo_ = v; }
    double GetValorAnoAtual() const { return valorAnoAtual_; }
    void SetValorAnoAtual(double v) { valorAnoAtual_ = v; }

    // Whether the asset names a country the user gave: only abroad is one asked for. On the Brazil
    // side the field holds 0, or whatever code a delivery file carried, and tells nothing typed.
    bool TemPaisInformado(bool exterior) const { return exterior && paisBem_ > 0; }

    static void ValidarCodigo(const QString& codigo);
    static void ValidarDiscriminacao(const QString& texto);
    // The country code as the table writes it (three characters).
    static void ValidarPaisBem(const QString& codigo);

    void VerificarPendencias(ListaPendencias& lista, int item) const;

  private:
    QString pais_;
    int paisBem_ = 0;
    QString discriminacao_;
    QString codigo_;
    double valorAnoAtual_ = 0;
};

class IIteratorBensAR : public IIteradorComCodigo<BemAR>
{
};

class ColecaoBensAR : public ColecaoComCodigo<BemAR, IIteratorBensAR>
{
  public:
    using ColecaoComCodigo::ColecaoComCodigo;

  protected:
    QString CodigoDe(const BemAR& bem) const override { return bem.GetCodigo(); }
    [[noreturn]] void CodigoNaoEncontrado(const QString& codigo) const override;
};

class IRepositorioBensAR : public IRepositorioListaOrdenavelAR<BemAR, IIteratorBensAR>
{
};

class CadastroBensAR : public CadastroListaAR<IRepositorioBensAR>
{
  public:
    using CadastroListaAR::CadastroListaAR;
};
