#pragma once
// Taxable income received from individuals and from abroad: twelve monthly records, kept once
// for the holder and once for the dependants together, with the yearly totals the declaration
// reads.

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "model/pendencia.h"

class IdDeclaracao;

class RendimentoPFExterior
{
  public:
#define REND_PF_VALOR(Tipo, Nome, membro)                                                                    \
    Tipo Get##Nome() const                                                                                   \
    {                                                                                                        \
        return membro;                                                                                       \
    }                                                                                                        \
    void Set##Nome(Tipo valor)                                                                               \
    {                                                                                                        \
        membro = valor;                                                                                      \
    }
    REND_PF_VALOR(int, Mes, mes_)
    REND_PF_VALOR(double, RendPF, rendPF_)
    REND_PF_VALOR(double, RendExterior, rendExterior_)
    REND_PF_VALOR(double, PrevidenciaOficial, previdenciaOficial_)
    // A whole multiple of the monthly deduction per dependant.
    REND_PF_VALOR(double, DeducaoDependentes, deducaoDependentes_)
    REND_PF_VALOR(double, PensaoAlimenticia, pensaoAlimenticia_)
    REND_PF_VALOR(double, LivroCaixa, livroCaixa_)
    REND_PF_VALOR(double, CarneLeao, carneLeao_)
#undef REND_PF_VALOR

    // Whether some amount of the month differs from 0.
    bool TemValorInformado() const;

    // Raises EErroVesk unless the amount is a whole multiple of 117,00.
    static void ValidarDeducaoDependentes(double valor);
    void ObterPendencias(ListaPendencias& lista, int item) const;

  private:
    int mes_ = 0;
    double rendPF_ = 0;
    double rendExterior_ = 0;
    double previdenciaOficial_ = 0;
    double deducaoDependentes_ = 0;
    double pensaoAlimenticia_ = 0;
    double livroCaixa_ = 0;
    double carneLeao_ = 0;
};

using ListaRendimentosPF = std::vector<std::unique_ptr<RendimentoPFExterior>>;

// The months of one side plus, for the dependants, their CPFs. The repository owns the
// collection and, through it, the months and the CPF list.
class ColecaoRendimentosPF
{
  public:
    explicit ColecaoRendimentosPF(ListaRendimentosPF lista = {}) : lista_(std::move(lista)) {}

    ListaRendimentosPF& GetLista() { return lista_; }
    const ListaRendimentosPF& GetLista() const { return lista_; }
    RendimentoPFExterior* Primeiro() const; // the list must not be empty
    RendimentoPFExterior* Proximo(const RendimentoPFExterior* mes) const;
    bool TemProximo(const RendimentoPFExterior* mes) const;
    int Quantidade() const { return static_cast<int>(lista_.size()); }
    // Null when no record carries that month.
    RendimentoPFExterior* ObterPorMes(int mes) const;
    QStringList& GetCPFDependentes() { return cpfDependentes_; }
    const QStringList& GetCPFDependentes() const { return cpfDependentes_; }

  private:
    ListaRendimentosPF lista_;
    QStringList cpfDependentes_;
};

// The holder's and the dependants' repositories have one shape.
class IRepositorioRendimentosMensaisPF
{
  public:
    virtual ~IRepositorioRendimentosMensaisPF() = default;
    // The collection stays the repository's.
    virtual ColecaoRendimentosPF* Recuperar(const IdDeclaracao& id) = 0;
    virtual void Salvar(const IdDeclaracao& id) = 0;
};

class IRepositorioRendPF : public IRepositorioRendimentosMensaisPF
{
};
class IRepositorioRendPFDependente : public IRepositorioRendimentosMensaisPF
{
};

class CadastroRendimentosPFExterior
{
  public:
    CadastroRendimentosPFExterior(std::shared_ptr<IRepositorioRendPF> titular,
                                  std::shared_ptr<IRepositorioRendPFDependente> dependentes)
        : titular_(std::move(titular)), dependentes_(std::move(dependentes))
    {
    }

    // dependente: false the holder's months, true the dependants'.
    ColecaoRendimentosPF* Recuperar(const IdDeclaracao& id, bool dependente);
    RendimentoPFExterior* ObterMes(const IdDeclaracao& id, int mes, bool dependente);
    void Salvar(const IdDeclaracao& id, bool dependente);

    // Yearly totals; a month missing from the stored section counts as zeros.
    double CalcularTotalRendPF(const IdDeclaracao& id, bool dependente);
    double CalcularTotalRendExterior(const IdDeclaracao& id, bool dependente);
    double CalcularTotalPrevidenciaOficial(const IdDeclaracao& id, bool dependente);
    double CalcularTotalDeducaoDependentes(const IdDeclaracao& id, bool dependente);
    double CalcularTotalPensaoAlimenticia(const IdDeclaracao& id, bool dependente);
    double CalcularTotalLivroCaixa(const IdDeclaracao& id, bool dependente);
    double CalcularTotalCarneLeao(const IdDeclaracao& id, bool dependente);
    bool TemValorInformado(const IdDeclaracao& id, bool dependente);

    // Only the holder's months are checked.
    void ObterPendencias(const IdDeclaracao& id, ListaPendencias& lista);

  private:
    IRepositorioRendimentosMensaisPF& Repositorio(bool dependente) const;
    double SomarMeses(const IdDeclaracao& id, bool dependente, double (RendimentoPFExterior::*campo)() const);

    std::shared_ptr<IRepositorioRendPF> titular_;
    std::shared_ptr<IRepositorioRendPFDependente> dependentes_;
};

// One dependant's amount listed by the income-statement assistant for the exclusive-taxation
// record; never stored.
class RendimentoDependente
{
  public:
    const QString& GetIdentificacao() const { return identificacao_; }
    void SetIdentificacao(const QString& valor) { identificacao_ = valor; }
    double GetValor() const { return valor_; }
    void SetValor(double valor) { valor_ = valor; }

  private:
    QString identificacao_;
    double valor_ = 0;
};
