#pragma once
// Exempt and non-taxable income of the complete model: the amounts the user types per kind of
// exempt income, and the lines carried in from the rural result, capital gains and currency
// variation, read afresh on every call.

#include <QString>
#include <memory>

#include "model/classe_str.h"
#include "model/id_declaracao.h"
#include "model/pendencia.h"

class CadastroResultadoAR;
class CadastroGanhosCapital;
class CadastroVariacaoCambial;

// The exempt part of pensions of a declarant aged 65 or more may not exceed this (line 07).
inline constexpr double LimiteIsentoAposentadoria = 15132.00;

class RendIsentosNaoTributaveis
{
  public:
    explicit RendIsentosNaoTributaveis(const IdDeclaracao& id = IdDeclaracao()) : id_(id) {}

    // Typed amounts are kept cut to cents, except the dependants' line, kept as typed.
#define REND_ISENTO_VALOR(Nome, membro)                                                                      \
    double Get##Nome() const                                                                                 \
    {                                                                                                        \
        return membro;                                                                                       \
    }                                                                                                        \
    void Set##Nome(double valor)                                                                             \
    {                                                                                                        \
        membro = TClasseStr::TruncarValor(valor);                                                            \
    }
    REND_ISENTO_VALOR(IsentoLucros, isentoLucros_)
    REND_ISENTO_VALOR(IsentoIndenizacao, isentoIndenizacao_)
    REND_ISENTO_VALOR(IsentoPeculio, isentoPeculio_)
    REND_ISENTO_VALOR(IsentoAposentadoria, isentoAposentadoria_)
    REND_ISENTO_VALOR(IsentoPoupanca, isentoPoupanca_)
    REND_ISENTO_VALOR(IsentoPensao, isentoPensao_)
    REND_ISENTO_VALOR(IsentoPatrimonio, isentoPatrimonio_)
    REND_ISENTO_VALOR(IsentoOutros, isentoOutros_)
    REND_ISENTO_VALOR(IsentoBolsa, isentoBolsa_)
    REND_ISENTO_VALOR(IsentoSocio, isentoSocio_)
    REND_ISENTO_VALOR(AvisoUnico, avisoUnico_)
    REND_ISENTO_VALOR(AvisoMoeda, avisoMoeda_)
    REND_ISENTO_VALOR(AvisoPequeno, avisoPequeno_)
    REND_ISENTO_VALOR(AvisoOutros, avisoOutros_)
#undef REND_ISENTO_VALOR
    double GetRendDependentes() const
    {
        return rendDependentes_;
    }
    void SetRendDependentes(double valor)
    {
        rendDependentes_ = valor;
    }
    const QString& GetIsentoDescricao() const
    {
        return isentoDescricao_;
    }
    // Keeps the first 60 characters.
    void SetIsentoDescricao(const QString& valor)
    {
        isentoDescricao_ = valor.left(60);
    }

    const IdDeclaracao& GetIdDeclaracao() const
    {
        return id_;
    }
    void SetIdDeclaracao(const IdDeclaracao& id)
    {
        id_ = id;
    }
    // Borrowed; set by the repository on every hand-out. A missing link carries nothing.
    void SetCadastroResultadoAR(CadastroResultadoAR* c)
    {
        resultadoAR_ = c;
    }
    void SetCadastroGanhosCapital(CadastroGanhosCapital* c)
    {
        ganhosCapital_ = c;
    }
    void SetCadastroVariacaoCambial(CadastroVariacaoCambial* c)
    {
        variacaoCambial_ = c;
    }

    // Lines read from other sections (line 06 and the carried parts of line 04).
    double ObterIsentoRural() const;
    double ObterUnicoImovelTransportado() const;
    double ObterPequenoValorTransportado() const;
    double ObterReducaoTransportado() const;
    double ObterMoedaEstrangeiraTransportado() const;
    double CalcularGanhoCapitalInformado() const;
    double CalcularGanhoCapitalTransportado() const;
    double CalcularGanhoCapitalIsento() const;
    double CalcularOutrosTransportado() const;
    double ObterRendDependentes() const
    {
        return rendDependentes_;
    }
    // Plain sums; the declaration cuts the total to cents.
    double CalcularTotal() const;
    double CalcularTotalTitular() const;

    void ObterPendencias(ListaPendencias& lista) const;

  private:
    void VerificarValor(ListaPendencias& lista, double valor, const QString& campo) const;
    void VerificarLimiteAposentadoria(ListaPendencias& lista) const;

    QString isentoDescricao_;
    double isentoLucros_ = 0;
    double isentoIndenizacao_ = 0;
    double isentoPeculio_ = 0;
    double isentoAposentadoria_ = 0;
    double isentoPoupanca_ = 0;
    double isentoPensao_ = 0;
    double isentoPatrimonio_ = 0;
    double isentoOutros_ = 0;
    double isentoBolsa_ = 0;
    double isentoSocio_ = 0;
    double avisoUnico_ = 0;
    double avisoMoeda_ = 0;
    double avisoPequeno_ = 0;
    double avisoOutros_ = 0;
    double rendDependentes_ = 0;
    CadastroResultadoAR* resultadoAR_ = nullptr;
    CadastroGanhosCapital* ganhosCapital_ = nullptr;
    CadastroVariacaoCambial* variacaoCambial_ = nullptr;
    IdDeclaracao id_;
};

// The record stays the repository's; it injects the three registries into every record it
// hands out.
class IRepositorioRendIsentosNaoTributaveis
{
  public:
    virtual ~IRepositorioRendIsentosNaoTributaveis() = default;
    virtual RendIsentosNaoTributaveis* Recuperar(const IdDeclaracao& id) = 0;
    virtual void Salvar(const IdDeclaracao& id) = 0;
    virtual void SetCadastroResultadoAR(CadastroResultadoAR* cadastro) = 0;
    virtual void SetCadastroGanhosCapital(CadastroGanhosCapital* cadastro) = 0;
    virtual void SetCadastroVariacaoCambial(CadastroVariacaoCambial* cadastro) = 0;
};

class CadastroRendIsentosNaoTributaveis
{
  public:
    explicit CadastroRendIsentosNaoTributaveis(
        std::shared_ptr<IRepositorioRendIsentosNaoTributaveis> repositorio)
        : repositorio_(std::move(repositorio))
    {
    }

    RendIsentosNaoTributaveis* Recuperar(const IdDeclaracao& id) { return repositorio_->Recuperar(id); }
    void Salvar(const IdDeclaracao& id) { repositorio_->Salvar(id); }
    void ObterPendencias(const IdDeclaracao& id, ListaPendencias& lista);

  private:
    std::shared_ptr<IRepositorioRendIsentosNaoTributaveis> repositorio_;
};
