#pragma once
// The RendEspecificacao family: income itemised by kind.
// Items of the auxiliary tables ("Quadro auxiliar para transporte de valor"): the described
// amounts that make up one income line. Each table is a kind named by a fixed text; the items
// of each kind are held and stored apart. The model neither sums nor checks them.

#include <QString>
#include <memory>
#include <vector>

#include "model/colecao.h"

class IdDeclaracao;

class RendEspecificacao
{
  public:
    int GetChave() const { return chave_; }
    void SetChave(int valor) { chave_ = valor; }
    const QString& GetNome() const { return nome_; }
    void SetNome(const QString& valor) { nome_ = valor; }
    double GetValor() const { return valor_; }
    void SetValor(double valor) { valor_ = valor; }

  private:
    int chave_ = 0;
    QString nome_;
    double valor_ = 0;
};

class IIteratorRendEspecificacoes : public IIteradorNumerado<RendEspecificacao>
{
};

class ColecaoRendEspecificacoes : public ColecaoNumerada<RendEspecificacao, IIteratorRendEspecificacoes>
{
  public:
    using ColecaoNumerada::ColecaoNumerada;

  protected:
    int NroOrdemDe(const RendEspecificacao& item) const override { return item.GetChave(); }
};

// The kinds of auxiliary table, as stored.
namespace TiposRendEspecificacao
{
inline const QString RendAplicFin = QStringLiteral("RendAplicFin");
inline const QString RendOutros = QStringLiteral("RendOutros");
inline const QString RendDependentes = QStringLiteral("RendDependentes");
inline const QString RendIsenOutros = QStringLiteral("RendIsenOutros");
inline const QString RendIsenDepend = QStringLiteral("RendIsenDepend");
inline const QString RendIsenLucros = QStringLiteral("RendIsenLucros");
inline const QString RendIsenPoupan = QStringLiteral("RendIsenPoupan");
inline const QString RendTribExcl13Titular = QStringLiteral("RendTribExcl13Titular");
inline const QString RendTribExclusPFImpPagoTitular = QStringLiteral("RendTribExclusPFImpPagoTitular");
inline const QString ImpRedFonte = QStringLiteral("ImpRedFonte");
inline const QString CarneLeaoPFImpPago = QStringLiteral("CarneLeaoPFImpPago");
inline const QString TotRendTribPFImpPago = QStringLiteral("TotRendTribPFImpPago");
inline const QString RendIsentoPFImpPagoTitular = QStringLiteral("RendIsentoPFImpPagoTitular");
inline const QString Rend13Dependentes = QStringLiteral("Rend13Dependentes");
inline const QString RendTribExclusPFImpPagoDependente = QStringLiteral("RendTribExclusPFImpPagoDependente");
inline const QString ImpRedFonteDep = QStringLiteral("ImpRedFonteDep");
inline const QString CarneLeaoPFImpPagoDep = QStringLiteral("CarneLeaoPFImpPagoDep");
inline const QString RendExcDep = QStringLiteral("RendExcDep");
inline const QString RendIsentoPFImpPagoDependente = QStringLiteral("RendIsentoPFImpPagoDependente");
} // namespace TiposRendEspecificacao

struct TipoRendEspecificacao {
    QString tipo;
    int codigoCache; // which declaration the kind's cache holds is recorded under this code
};

// The nineteen kinds in stored order, each with its cache code.
const std::vector<TipoRendEspecificacao>& ObterTiposRendEspecificacao();
// -1 for a text that names no kind.
int CodigoCacheRendEspecificacao(const QString& tipo);

class IRepositorioRendEspecificacao
{
  public:
    virtual ~IRepositorioRendEspecificacao() = default;
    virtual std::shared_ptr<IIteratorRendEspecificacoes> Recuperar(const IdDeclaracao& id,
                                                                   const QString& tipo) = 0;
    virtual void Salvar(const IdDeclaracao& id, const QString& tipo) = 0;
    // The repository owns the item from then on.
    virtual void Incluir(const IdDeclaracao& id, std::unique_ptr<RendEspecificacao> item,
                         const QString& tipo) = 0;
    // Removes and frees the item.
    virtual void Excluir(const IdDeclaracao& id, RendEspecificacao* item, const QString& tipo) = 0;
    // The item was edited in place.
    virtual void Atualizar(const IdDeclaracao& id, RendEspecificacao* item, const QString& tipo) = 0;
};

class CadastroRendEspecificacoes
{
  public:
    explicit CadastroRendEspecificacoes(std::shared_ptr<IRepositorioRendEspecificacao> repositorio)
        : repositorio_(std::move(repositorio))
    {
    }

    std::shared_ptr<IIteratorRendEspecificacoes> Recuperar(const IdDeclaracao& id, const QString& tipo)
    {
        return repositorio_->Recuperar(id, tipo);
    }
    void Salvar(const IdDeclaracao& id, const QString& tipo) { repositorio_->Salvar(id, tipo); }
    void Incluir(const IdDeclaracao& id, std::unique_ptr<RendEspecificacao> item, const QString& tipo)
    {
        repositorio_->Incluir(id, std::move(item), tipo);
    }
    void Atualizar(const IdDeclaracao& id, RendEspecificacao* item, const QString& tipo)
    {
        repositorio_->Atualizar(id, item, tipo);
    }
    void Excluir(const IdDeclaracao& id, RendEspecificacao* item, const QString& tipo)
    {
        repositorio_->Excluir(id, item, tipo);
    }
    // The first item, from the start of the kind, with that key; null when none.
    RendEspecificacao* ObterPorChave(const IdDeclaracao& id, const QString& tipo, int chave);

  private:
    std::shared_ptr<IRepositorioRendEspecificacao> repositorio_;
};
