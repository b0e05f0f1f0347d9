#pragma once
// Income taxed exclusively at source, of the complete model: three typed amounts with a
// description, and six lines read from the income from companies, variable income, capital
// gains and currency variation, afresh on every call.

#include <QString>
#include <memory>
#include <vector>

#include "model/id_declaracao.h"
#include "model/pendencia.h"
#include "model/rend_pf_exterior.h"

class CadastroRendPJ;
class CadastroRendaVariavel;
class CadastroGanhosCapital;
class CadastroVariacaoCambial;

// The amounts the income-statement assistant lists per dependant; never stored.
using ListaRendimentosDependentes = std::vector<std::unique_ptr<RendimentoDependente>>;

class RendTribExclusiva
{
  public:
    explicit RendTribExclusiva(const IdDeclaracao& id = IdDeclaracao()) : id_(id) {}

    // Amounts are kept as given; the declaration cuts the total, not the lines.
    double GetRendAplicacoesFinanceiras() const { return rendAplicacoesFinanceiras_; }
    void SetRendAplicacoesFinanceiras(double valor) { rendAplicacoesFinanceiras_ = valor; }
    double GetOutros() const { return outros_; }
    void SetOutros(double valor) { outros_ = valor; }
    double GetRendDependentes() const { return rendDependentes_; }
    void SetRendDependentes(double valor) { rendDependentes_ = valor; }
    const QString& GetDescricaoOutros() const { return descricaoOutros_; }
    // Keeps the first 60 characters.
    void SetDescricaoOutros(const QString& valor) { descricaoOutros_ = valor.left(60); }
    ListaRendimentosDependentes& GetRendimentosDependentes() { return rendimentosDependentes_; }
    const ListaRendimentosDependentes& GetRendimentosDependentes() const { return rendimentosDependentes_; }

    const IdDeclaracao& GetIdDeclaracao() const { return id_; }
    void SetIdDeclaracao(const IdDeclaracao& id) { id_ = id; }
    // Borrowed; set by the repository on every hand-out. A missing link carries nothing.
    void SetCadastroRendPJ(CadastroRendPJ* c) { rendPJ_ = c; }
    void SetCadastroRendaVariavel(CadastroRendaVariavel* c) { rendaVariavel_ = c; }
    void SetCadastroGanhosCapital(CadastroGanhosCapital* c) { ganhosCapital_ = c; }
    void SetCadastroVariacaoCambial(CadastroVariacaoCambial* c) { variacaoCambial_ = c; }

    double ObterDecimoTerceiro() const;                              // line 01
    double ObterGanhoCapital() const;                                // line 02
    double ObterGanhoCapitalBensMoedaEstrangeira() const;            // line 03
    double ObterGanhoCapitalAlienacaoMoedaEstrangeira() const;       // line 04
    double ObterRendaVariavel() const;                               // line 05
    double ObterDecimoTerceiroDependentes() const;                   // line 08
    double ObterRendDependentes() const { return rendDependentes_; } // line 09
    double CalcularTotal() const;
    double CalcularTotalTitular() const;

    // Raises EErroVesk for a negative amount.
    static void ValidarValor(double valor);
    void ObterPendencias(ListaPendencias& lista) const;

  private:
    QString descricaoOutros_;
    double rendAplicacoesFinanceiras_ = 0;
    double outros_ = 0;
    double rendDependentes_ = 0;
    ListaRendimentosDependentes rendimentosDependentes_;
    CadastroRendPJ* rendPJ_ = nullptr;
    CadastroRendaVariavel* rendaVariavel_ = nullptr;
    CadastroGanhosCapital* ganhosCapital_ = nullptr;
    CadastroVariacaoCambial* variacaoCambial_ = nullptr;
    IdDeclaracao id_;
};

// The record stays the repository's; it injects the four registries into every record it
// hands out.
class IRepositorioRendTribExclusiva
{
  public:
    virtual ~IRepositorioRendTribExclusiva() = default;
    virtual RendTribExclusiva* Recuperar(const IdDeclaracao& id) = 0;
    virtual void Salvar(const IdDeclaracao& id) = 0;
    // True when the main repository can open the declaration.
    virtual bool CarregarDeclaracao(const IdDeclaracao& id) = 0;
    virtual void SetCadastroRendPJ(CadastroRendPJ* cadastro) = 0;
    virtual void SetCadastroRendaVariavel(CadastroRendaVariavel* cadastro) = 0;
    virtual void SetCadastroGanhosCapital(CadastroGanhosCapital* cadastro) = 0;
    virtual void SetCadastroVariacaoCambial(CadastroVariacaoCambial* cadastro) = 0;
};

class CadastroRendTribExclusiva
{
  public:
    explicit CadastroRendTribExclusiva(std::shared_ptr<IRepositorioRendTribExclusiva> repositorio)
        : repositorio_(std::move(repositorio))
    {
    }

    RendTribExclusiva* Recuperar(const IdDeclaracao& id) { return repositorio_->Recuperar(id); }
    void Salvar(const IdDeclaracao& id) { repositorio_->Salvar(id); }
    // Lines 04 + 03 + financial investments + other income.
    double CalcularTotalAplicacoesOutros(const IdDeclaracao& id);
    void ObterPendencias(const IdDeclaracao& id, ListaPendencias& lista);

  private:
    std::shared_ptr<IRepositorioRendTribExclusiva> repositorio_;
};
