#pragma once
// Reference tables in memory for model tests: a few real rows of every table, and a guard
// that installs them as the process-wide CadastroTabelas and removes them again.
//
//   TEST(Endereco, UfValida) {
//       TabelasInstaladas tabelas;                 // CadastroTabelas::Instancia() works
//       Validador::ValidarUF("SP");                // passes
//       tabelas.Repositorio().UFs.push_back(...);  // add rows when a test needs them
//   }
//
// Rows held by default (codes):
//   UFs: AC, DF, MG, RJ, SP.   Municipios: header "SP" (code "0000", as every header), 7107 Sao Paulo,
//   6291 Campinas; header "RJ", 6001 Rio de Janeiro; header "DF", 9701 Brasilia.
//   Ceps: 7107 01000000-05999999 and 08000000-08499999; 6291 13000001-13139999;
//   6001 20000001-23799999; 9701 70000001-72799999.
//   Paises: 105 Brasil, 249 Estados Unidos, 607 Portugal, 063 Argentina.
//   NaturezaOcupacao: 11, 12, 13, 21, 22, 81 (Espolio).  Dependencias: 11, 21, 22, 31.
//   OcupPrincipal: level 1 "01" with 011, 012; level 1 "02" with 021; level 2 "999"
//     under the absent parent "99" (in no sub-table).
//   Representacoes: 001 Buenos Aires, 002 Lisboa.   TipoLogradouros: RUA, AVENIDA.
//   TipoBens: 11, 12, 21, 31, 99.  TipoBensAR: 01, 02, 99.  TipoDivida: 11, 12, 16.
//   TipoPagamentos: 01 to 17.  TipoAtividadesRurais: 10 to 15, 99.
//   CondicoesExploracao: 1, 2, 3.  Bancos: 001, 104, 237, 341.

#include <gtest/gtest.h>

#include <memory>

#include "model/tabelas.h"

// IRepositorioTabelas over public lists. Cursors look at the lists themselves (edits show
// at once), so the repository must outlive the cursors it hands out.
class RepositorioTabelasMemoria : public IRepositorioTabelas
{
  public:
    // Filled with the rows listed above; `vazio` leaves every table empty.
    explicit RepositorioTabelasMemoria(bool vazio = false);

    ListaTabela<ElementoTabela> UFs, NaturezaOcupacao, OcupacaoNivel1, Municipios, Paises, TipoLogradouros,
        Dependencias, TipoBens, TipoBensAR, TipoDivida, TipoPagamentos, TipoAtividadesRurais,
        CondicoesExploracao, Bancos;
    ListaTabela<OcupacaoPrincipalNivel2> OcupacaoNivel2;
    ListaTabela<Representacao> Representacoes;
    ListaTabela<Cep> Ceps;

    // Handy row builders.
    static void Adicionar(ListaTabela<ElementoTabela>& lista, const QString& codigo,
                          const QString& descricao);
    void AdicionarCep(const QString& municipio, const QString& inicial, const QString& final_);

    int QuantidadeSalvamentos() const { return salvamentos_; }

    void SetIgnorarChecksum(bool ignorar) override { ignorarChecksum_ = ignorar; }
    bool GetIgnorarChecksum() const override { return ignorarChecksum_; }

    std::shared_ptr<IIteratorTabela> ObterNaturezaOcupacao() override;
    std::shared_ptr<IIteratorTabela> ObterOcupacaoPrincipal() override;
    std::shared_ptr<IIteratorRepresentacao> ObterRepresentacoes() override;
    std::shared_ptr<IIteratorCEP> ObterCeps() override;
    std::shared_ptr<IIteratorTabela> ObterUFs() override;
    std::shared_ptr<IIteratorTabela> ObterMunicipios() override;
    std::shared_ptr<IIteratorTabela> ObterPaises() override;
    std::shared_ptr<IIteratorTabela> ObterTipoLogradouros() override;
    std::shared_ptr<IIteratorTabela> ObterDependencias() override;
    std::shared_ptr<IIteratorTabela> ObterTipoBens() override;
    std::shared_ptr<IIteratorTabela> ObterTipoBensAR() override;
    std::shared_ptr<IIteratorTabela> ObterTipoDivida() override;
    std::shared_ptr<IIteratorTabela> ObterTipoPagamentos() override;
    std::shared_ptr<IIteratorTabela> ObterTipoAtividadesRurais() override;
    std::shared_ptr<IIteratorTabela> ObterCondicoesExploracao() override;
    std::shared_ptr<IIteratorTabela> ObterBancos() override;

    // Nothing to write: they only count.
    void SalvarUFs() override { ++salvamentos_; }
    void SalvarNaturezaOcupacao() override { ++salvamentos_; }
    void SalvarRepresentacoes() override { ++salvamentos_; }
    void SalvarOcupacaoPrincipal() override { ++salvamentos_; }
    void SalvarDependencias() override { ++salvamentos_; }
    void SalvarTipoBens() override { ++salvamentos_; }
    void SalvarTipoDivida() override { ++salvamentos_; }

  private:
    bool ignorarChecksum_ = true;
    int salvamentos_ = 0;
};

// Installs a repository as CadastroTabelas for its own lifetime.
class TabelasInstaladas
{
  public:
    TabelasInstaladas();
    explicit TabelasInstaladas(std::shared_ptr<IRepositorioTabelas> repositorio);
    ~TabelasInstaladas();
    TabelasInstaladas(const TabelasInstaladas&) = delete;
    TabelasInstaladas& operator=(const TabelasInstaladas&) = delete;

    // Only for the default constructor's in-memory repository.
    RepositorioTabelasMemoria& Repositorio();
    CadastroTabelas& Cadastro() { return *cadastro_; }

  private:
    std::shared_ptr<RepositorioTabelasMemoria> memoria_;
    std::shared_ptr<CadastroTabelas> cadastro_;
};

// A gtest fixture for suites whose every test needs the tables.
class ComTabelas : public ::testing::Test
{
  protected:
    TabelasInstaladas tabelas_;
};
