#pragma once
// The rural properties explored, in Brazil and abroad: the record with its field checks, the
// list, its storage interface and registry.

#include <QString>
#include <memory>

#include "model/atividade_rural.h"

// The area's field in the declaration file: 10 digits, 1 of them after the comma (hectares).
inline constexpr int TamanhoAreaImovel = 10;
inline constexpr int DecimaisAreaImovel = 1;

class IdentificacaoAR
{
  public:
    const QString& GetCodigo() const { return codigo_; }
    void SetCodigo(const QString& v) { codigo_ = v; }
    const QString& GetNomeImovel() const { return nomeImovel_; }
    void SetNomeImovel(const QString& v) { nomeImovel_ = v; }
    const QString& GetLocalizacaoImovel() const { return localizacaoImovel_; }
    void SetLocalizacaoImovel(const QString& v) { localizacaoImovel_ = v; }
    double GetArea() const { return area_; }
    void SetArea(double v) { area_ = v; }
    double GetParticipacao() const { return participacao_; }
    void SetParticipacao(double v) { participacao_ = v; }
    const QString& GetCondicaoExploracao() const { return condicaoExploracao_; }
    void SetCondicaoExploracao(const QString& v) { condicaoExploracao_ = v; }
    const QString& GetNumeroDTX() const { return numeroDTX_; }
    void SetNumeroDTX(const QString& v) { numeroDTX_ = v; }
    const QString& GetPais() const { return pais_; }
    void SetPais(const QString& v) { pais_ = v; }

    // Each check returns normally or raises EErroVesk / EAvisoVesk with the final message.
    // The name, location and area are required (error) or only expected (warning) depending
    // on the kind of activity; the condition is checked against the stored participation.
    void ValidarCodigo() const;
    void ValidarNomeImovel(const QString& nome) const;
    void ValidarLocalizacaoImovel(const QString& localizacao) const;
    void ValidarArea(double area) const;
    // An area the declaration file cannot hold (an import brings what the ficha refuses).
    static void ValidarTamanhoArea(double area);
    static void ValidarParticipacao(double participacao);
    void ValidarCondicaoExploracao(const QString& condicao) const;
    static void ValidarNumeroDTX(const QString& numero); // a warning only

    void VerificarPendencias(ListaPendencias& lista, int item) const;

  private:
    QString codigo_;
    QString nomeImovel_;
    QString localizacaoImovel_;
    double area_ = 0;
    double participacao_ = 0;
    QString condicaoExploracao_;
    QString numeroDTX_;
    QString pais_;
};

class IIteratorIdentificacaoAR : public IIteradorComCodigo<IdentificacaoAR>
{
};

// ObterPorCodigo looks properties up by their activity code.
class ColecaoIdentificacaoAR : public ColecaoComCodigo<IdentificacaoAR, IIteratorIdentificacaoAR>
{
  public:
    using ColecaoComCodigo::ColecaoComCodigo;

  protected:
    QString CodigoDe(const IdentificacaoAR& imovel) const override { return imovel.GetCodigo(); }
    [[noreturn]] void CodigoNaoEncontrado(const QString& codigo) const override;
};

class IRepositorioIdentificacaoAR
    : public IRepositorioListaOrdenavelAR<IdentificacaoAR, IIteratorIdentificacaoAR>
{
};

class CadastroIdentificacaoAR : public CadastroListaAR<IRepositorioIdentificacaoAR>
{
  public:
    using CadastroListaAR::CadastroListaAR;
};
