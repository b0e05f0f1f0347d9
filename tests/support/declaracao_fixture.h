/*
 * Gives a test one object that owns a declaration together with all the registries and
 * repositories behind it. A test fills fichas through the Adicionar methods or the public
 * repositories, then asks the declaration for its results. The small repositories declared first
 * stand in for storage: they hand out records kept as members and mostly count the saves instead
 * of writing anything. The id they receive does not select among declarations in the repositories
 * with fixed months or a single record, so each fixture should serve one declaration only.
 */
#pragma once
// A whole declaration in memory: every ficha registry over an in-memory repository, linked
// into a declaration of the model asked for, as the central repository links them.
//
//   DeclaracaoMemoria d(Modelo::Simplificada);
//   d.AdicionarRendPJ(false, 60000.00, 7000.00);
//   EXPECT_DOUBLE_EQ(d.Declaracao_().CalcularSaldoImposto(), 1072.30);

#include <memory>

#include "model/declaracao_completa.h"
#include "model/declaracao_saida.h"
#include "model/declaracao_simplificada.h"
#include "tests/support/atividade_rural_memoria.h"
#include "tests/support/ganho_capital_memoria.h"
#include "tests/support/repositorio_memoria.h"
#include "tests/support/variacao_cambial_memoria.h"

// Decides both the class of declaration that is built and the flag set on its id; it has no effect
// on which repositories and registries are created.
enum class Modelo { Simplificada, Completa, Saida };

// The holder's and the dependants' income from companies, one in-memory list each.
class RepositorioRendPJMemoria : public IRepositorioRendPJ
{
  public:
    using Lista = RepositorioMemoria<IRepositorioLista<RendPJ, IIteratorRendPJ>, ColecaoRendPJ>;

    // This and the three methods below forward to the list that Lado picks, so a change in one
    // side never shows in the other.
    std::shared_ptr<IIteratorRendPJ> Recuperar(const IdDeclaracao& id, bool dependente) override;
    void Incluir(const IdDeclaracao& id, std::unique_ptr<RendPJ> linha, bool dependente) override;
    void Excluir(const IdDeclaracao& id, RendPJ* linha, bool dependente) override;
    void Salvar(const IdDeclaracao& id, bool dependente) override;
    // The caller names the side; the row's own dependant mark is not consulted.
    bool Guarda(const IdDeclaracao& id, const RendPJ& linha, bool dependente) override
    {
        return Lado(dependente).Guarda(id, linha);
    }

    // Public, so a test can reach one side's list directly; true means the dependants.
    Lista& Lado(bool dependente) { return dependente ? dependentes : titular; }
    // The list is constructed with a function that reads a row's payer number. Rows made by
    // AdicionarRendPJ all carry the same number, so for them it gives equal values until a test
    // sets others.
    Lista titular{[](const RendPJ& r) { return r.GetCGCCPF(); }};
    Lista dependentes{[](const RendPJ& r) { return r.GetCGCCPF(); }};
};

// Twelve months of income from individuals and abroad, of one side.
template <class Interface> class MesesPFMemoria : public Interface
{
  public:
    // Fills the list at once, so a month can be asked for before anything is typed in it.
    MesesPFMemoria()
    {
        for (int mes = 1; mes <= 12; ++mes) {
            colecao.GetLista().push_back(std::make_unique<RendimentoPFExterior>());
            // Set after the record is in the list, because this type is built without a month and
            // Mes looks records up by it.
            colecao.GetLista().back()->SetMes(mes);
        }
    }
    // Ignores the id and returns the list itself, not a copy: what a test writes through Mes is
    // what the registry reads.
    ColecaoRendimentosPF* Recuperar(const IdDeclaracao&) override { return &colecao; }
    void Salvar(const IdDeclaracao&) override { ++salvamentos; }
    // Expects a month from 1 to 12, the ones the constructor made; the lookup's result is
    // dereferenced as it comes.
    RendimentoPFExterior& Mes(int mes) { return *colecao.ObterPorMes(mes); }

    ColecaoRendimentosPF colecao;
    // Only counts: nothing is written, and changes to the list are visible whether or not a save
    // took place.
    int salvamentos = 0;
};

// Twelve months of a single list, with no split between holder and dependants. Months are found by
// number, as in MesesPFMemoria.
class RepositorioRendaVariavelMemoria : public IRepositorioRendaVariavel
{
  public:
    // Creates the twelve months, so Mes works on a new object.
    RepositorioRendaVariavelMemoria();
    ColecaoRendaVariavel* Recuperar(const IdDeclaracao&) override { return &colecao; }
    void Salvar(const IdDeclaracao&) override { ++salvamentos; }
    // As above, the month must be one from 1 to 12.
    RendaVariavel& Mes(int mes) { return *colecao.ObterPorMes(mes); }

    ColecaoRendaVariavel colecao;
    int salvamentos = 0;
};

// A single record that receives the registries its repository injects on every hand-out.
class RepositorioRendIsentosMemoria : public IRepositorioRendIsentosNaoTributaveis
{
  public:
    // Refreshes the record's id and registries before returning it; the setters below take effect
    // on the record through this call.
    RendIsentosNaoTributaveis* Recuperar(const IdDeclaracao& id) override;
    void Salvar(const IdDeclaracao&) override { ++salvamentos; }
    void SetCadastroResultadoAR(CadastroResultadoAR* c) override { resultadoAR_ = c; }
    void SetCadastroGanhosCapital(CadastroGanhosCapital* c) override { ganhosCapital_ = c; }
    void SetCadastroVariacaoCambial(CadastroVariacaoCambial* c) override { variacaoCambial_ = c; }

    // Public, so a test can write to it directly; doing so skips the refresh in Recuperar.
    RendIsentosNaoTributaveis registro;
    int salvamentos = 0;

  private:
    // Not owned. The fixture's registries are destroyed before its repositories, so these must not
    // be followed during destruction.
    CadastroResultadoAR* resultadoAR_ = nullptr;
    CadastroGanhosCapital* ganhosCapital_ = nullptr;
    CadastroVariacaoCambial* variacaoCambial_ = nullptr;
};

// Same pattern as the exempt income repository, with four registries to inject instead of three.
class RepositorioRendTribExclusivaMemoria : public IRepositorioRendTribExclusiva
{
  public:
    RendTribExclusiva* Recuperar(const IdDeclaracao& id) override;
    void Salvar(const IdDeclaracao&) override { ++salvamentos; }
    // Answers that loading succeeded for any id, as the record is already in memory.
    bool CarregarDeclaracao(const IdDeclaracao&) override { return true; }
    void SetCadastroRendPJ(CadastroRendPJ* c) override { rendPJ_ = c; }
    void SetCadastroRendaVariavel(CadastroRendaVariavel* c) override { rendaVariavel_ = c; }
    void SetCadastroGanhosCapital(CadastroGanhosCapital* c) override { ganhosCapital_ = c; }
    void SetCadastroVariacaoCambial(CadastroVariacaoCambial* c) override { variacaoCambial_ = c; }

    RendTribExclusiva registro;
    int salvamentos = 0;

  private:
    // Not owned, and null until CriarCadastros sets them; Recuperar passes on whatever they hold
    // at that moment.
    CadastroRendPJ* rendPJ_ = nullptr;
    CadastroRendaVariavel* rendaVariavel_ = nullptr;
    CadastroGanhosCapital* ganhosCapital_ = nullptr;
    CadastroVariacaoCambial* variacaoCambial_ = nullptr;
};

// The simplified model's record; `carrega` answers CarregarDeclaracao.
class RepositorioRendImpostoPagoMemoria : public RegistroMemoria<IRepositorioRendImpostoPago>
{
  public:
    bool CarregarDeclaracao(const IdDeclaracao&) override { return carrega; }
    // Read at each call, so a test may change the answer midway; it starts as a successful load.
    bool carrega = true;
};

// One record returned as it is, for any id, with nothing injected into it.
class RepositorioProcuradorMemoria : public IRepositorioProcurador
{
  public:
    Procurador* Recuperar(const IdDeclaracao&) override { return &registro; }
    void Salvar(const IdDeclaracao&) override { ++salvamentos; }

    Procurador registro;
    int salvamentos = 0;
};

// Owns every part, and the parts refer to one another by plain pointers. References returned by
// its methods lead into the repositories, so they should not outlive the fixture.
class DeclaracaoMemoria
{
  public:
    // A declaration of a valid CPF and name, with no record in any ficha.
    explicit DeclaracaoMemoria(Modelo modelo);
    // Frees the members in reverse order of declaration, which makes the order of the fields below
    // matter.
    ~DeclaracaoMemoria();
    // A copy would need new registries linked to new repositories, not the same pointers.
    // Declaring these two also leaves the class without a move, so a fixture stays where it was
    // built.
    DeclaracaoMemoria(const DeclaracaoMemoria&) = delete;
    DeclaracaoMemoria& operator=(const DeclaracaoMemoria&) = delete;

    // Valid for any model, since the constructor always leaves a declaration in place for the
    // three values of Modelo.
    Declaracao& Declaracao_() { return *declaracao; }
    // Null for a declaration of another model.
    DeclaracaoCompleta* Completa() { return dynamic_cast<DeclaracaoCompleta*>(declaracao.get()); }
    // A test for a given model can use the result directly, but one that runs over several models
    // must check it for null.
    DeclaracaoSimplificada* Simplificada() { return dynamic_cast<DeclaracaoSimplificada*>(declaracao.get()); }
    DeclaracaoSaida* Saida() { return dynamic_cast<DeclaracaoSaida*>(declaracao.get()); }

    // --- Filling the fichas ---------------------------------------------------------------
    RendPJ& AdicionarRendPJ(bool dependente, double rendimento, double retido, double previdencia = 0,
                            double decimoTerceiro = 0);
    // Income from individuals / abroad typed in one month.
    RendimentoPFExterior& MesPF(bool dependentes, int mes);
    // The key comes before the reimbursement. A call with 500.00 and 200.00 after the code
    // compiles, but turns 200.00 into the key 200 and leaves the reimbursement at 0; pass the key
    // explicitly to reach the fourth argument.
    Pagamento& AdicionarPagamento(const QString& codigo, double valorPago, int chave = 0,
                                  double reembolso = 0);
    // Takes only a name, as the key is worked out from the dependants already present.
    Dependente& AdicionarDependente(const QString& nome);
    Bem& AdicionarBem(double valorAnoAnterior, double valorAnoAtual);
    // Available for every model, but LigarCadastros gives this ficha's registry only to a
    // simplified declaration, so filling it elsewhere does not reach the declaration through that
    // link.
    RendImpostoPago& RendImpostoPago_() { return rendImpostoPago->Registro(); }
    // Returns the stored record without going through Recuperar. Until something has called
    // Recuperar, the record lacks the id and the registries which that call injects.
    RendIsentosNaoTributaveis& Isentos() { return rendIsentos->registro; }
    // Direct access too, with the same need for an earlier Recuperar before relying on injected
    // registries.
    RendTribExclusiva& Exclusivos() { return rendTribExclusiva->registro; }
    // Needs no earlier Recuperar: both rural records got their registries during construction.
    // True selects the one for abroad.
    ResultadoAR& Resultado(bool exterior) { return resultadoAR->Registro(exterior); }
    // One month of rural receipts and expenses in Brazil.
    ReceitaDespesaAR& MesRural(int mes) { return receitasDespesasAR->Mes(mes); }

    // Its CPF is also what AdicionarRendPJ and AdicionarPagamento pass on when they create a row.
    IdDeclaracao id;

    // Repositories, public so tests fill or inspect them directly.
    std::shared_ptr<RegistroMemoria<IRepositorioContribuinte>> contribuinte;
    // Shared with the registry built over it; keeping the concrete type here is what lets a test
    // reach helpers the interface lacks, such as Mes or Registro.
    std::shared_ptr<RegistroMemoria<IRepositorioInventariante>> inventariante;
    std::shared_ptr<RegistroMemoria<IRepositorioConjuge>> conjuge;
    std::shared_ptr<RepositorioMemoria<IRepositorioDependente, ColecaoDependentes>> dependentes;
    std::shared_ptr<RepositorioMemoria<IRepositorioBem, ColecaoBens>> bens;
    std::shared_ptr<RepositorioMemoria<IRepositorioDivida, ColecaoDividas>> dividas;
    std::shared_ptr<RepositorioRendaVariavelMemoria> rendaVariavel;
    std::shared_ptr<RepositorioGanhosCapitalMemoria> ganhosCapital;
    std::shared_ptr<RepositorioVariacaoCambialMemoria> variacaoCambial;
    std::shared_ptr<RepositorioIdentificacaoARMemoria> identificacaoAR;
    std::shared_ptr<RepositorioReceitasDespesasARMemoria> receitasDespesasAR;
    std::shared_ptr<RepositorioReceitasDespesasExteriorARMemoria> receitasDespesasExteriorAR;
    std::shared_ptr<RepositorioBensARMemoria> bensAR;
    std::shared_ptr<RepositorioDividasARMemoria> dividasAR;
    std::shared_ptr<RepositorioRebanhoARMemoria> rebanhoAR;
    std::shared_ptr<RepositorioResultadoARMemoria> resultadoAR;
    std::shared_ptr<RepositorioRendPJMemoria> rendPJ;
    std::shared_ptr<RepositorioMemoria<IRepositorioAlimentando, ColecaoAlimentandos>> alimentandos;
    std::shared_ptr<MesesPFMemoria<IRepositorioRendPF>> rendPFTitular;
    std::shared_ptr<MesesPFMemoria<IRepositorioRendPFDependente>> rendPFDependentes;
    std::shared_ptr<RepositorioMemoria<IRepositorioPagamento, ColecaoPagamentos>> pagamentos;
    std::shared_ptr<RepositorioRendIsentosMemoria> rendIsentos;
    std::shared_ptr<RepositorioRendTribExclusivaMemoria> rendTribExclusiva;
    std::shared_ptr<RepositorioRendImpostoPagoMemoria> rendImpostoPago;
    std::shared_ptr<RepositorioProcuradorMemoria> procurador;

    // Registries, as the composition root builds them.
    std::unique_ptr<CadastroContribuintes> cadastroContribuintes;
    std::unique_ptr<CadastroInventariantes> cadastroInventariantes;
    std::unique_ptr<CadastroConjuges> cadastroConjuges;
    std::unique_ptr<CadastroGanhosCapital> cadastroGanhosCapital;
    std::unique_ptr<CadastroVariacaoCambial> cadastroVariacaoCambial;
    // Declared before the registries of dependants and alimentandos, which were given a plain
    // pointer to it, so it is destroyed after them. Keep that order, for the capital gains
    // registry as well.
    std::unique_ptr<CadastroPagamentos> cadastroPagamentos;
    std::unique_ptr<CadastroDependentes> cadastroDependentes;
    std::unique_ptr<CadastroAlimentandos> cadastroAlimentandos;
    std::unique_ptr<CadastroBens> cadastroBens;
    std::unique_ptr<CadastroDividas> cadastroDividas;
    std::unique_ptr<CadastroRendaVariavel> cadastroRendaVariavel;
    std::unique_ptr<CadastroIdentificacaoAR> cadastroIdentificacaoAR;
    std::unique_ptr<CadastroReceitasDespesasAR> cadastroReceitasDespesasAR;
    std::unique_ptr<CadastroReceitasDespesasExteriorAR> cadastroReceitasDespesasExteriorAR;
    std::unique_ptr<CadastroBensAR> cadastroBensAR;
    std::unique_ptr<CadastroDividasAR> cadastroDividasAR;
    std::unique_ptr<CadastroRebanhoAR> cadastroRebanhoAR;
    std::unique_ptr<CadastroResultadoAR> cadastroResultadoAR;
    std::unique_ptr<CadastroRendPJ> cadastroRendPJ;
    std::unique_ptr<CadastroRendimentosPFExterior> cadastroRendimentosPFExterior;
    std::unique_ptr<CadastroRendIsentosNaoTributaveis> cadastroRendIsentos;
    std::unique_ptr<CadastroRendTribExclusiva> cadastroRendTribExclusiva;
    std::unique_ptr<CadastroRendImpostoPago> cadastroRendImpostoPago;
    std::unique_ptr<CadastroProcuradores> cadastroProcuradores;

    // Held through the base class, whichever model was built, so the model's own methods are
    // reached by the casts above. Declared last so that it is destroyed before the registries it
    // points to.
    std::unique_ptr<Declaracao> declaracao;

  private:
    // The constructor runs these three once each, in this order, and builds the declaration
    // between the second and the third.
    void CriarRepositorios();
    void CriarCadastros();
    void LigarCadastros();
};
