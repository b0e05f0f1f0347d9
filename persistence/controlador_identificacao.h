/*
 * Declares a thin controller that stands between the screens and three registries: it owns those
 * of taxpayers and spouses and shares that of the tables.
 */
#pragma once
// The controller of the identification ficha: the taxpayer's record and every reference
// table the screens offer as pick-lists.

#include "model/conjuge.h"
#include "model/contribuinte.h"
#include "model/tabelas.h"

#include <memory>

class ControladorIdentificacao
{
  public:
    // The unique_ptr arguments must be moved in, which leaves the caller without them; the tables
    // may go on being used elsewhere.
    ControladorIdentificacao(std::unique_ptr<CadastroContribuintes> contribuintes,
                             std::unique_ptr<CadastroConjuges> conjuges,
                             std::shared_ptr<CadastroTabelas> tabelas);

    // Returns a borrowed record, to be edited in place and then stored with SalvarContribuinte
    // under the same id.
    Contribuinte* RecuperarContribuinte(const IdDeclaracao& id);
    void SalvarContribuinte(const IdDeclaracao& id);

    // This and the table getters below take no declaration id: the lists do not depend on which
    // declaration is open. Each result is a shared_ptr, so the caller may keep it as long as
    // needed.
    std::shared_ptr<IIteratorTabela> ObterTabelaNaturezaOcupacao();
    std::shared_ptr<IIteratorTabela> ObterTabelaOcupacaoPrincipal();
    std::shared_ptr<IIteratorRepresentacao> ObterTabelaRepresentacoes();
    std::shared_ptr<IIteratorCEP> ObterTabelaCeps();
    std::shared_ptr<IIteratorTabela> ObterTabelaUFs();
    std::shared_ptr<IIteratorTabela> ObterTabelaMunicipios();
    std::shared_ptr<IIteratorTabela> ObterTabelaDependencias();
    std::shared_ptr<IIteratorTabela> ObterTabelaTipoBens();
    std::shared_ptr<IIteratorTabela> ObterTabelaTipoDivida();
    std::shared_ptr<IIteratorTabela> ObterTabelaTipoPagamentos();
    std::shared_ptr<IIteratorTabela> ObterTabelaCondicoesExploracao();
    std::shared_ptr<IIteratorTabela> ObterTabelaTipoAtividadesRurais();
    std::shared_ptr<IIteratorTabela> ObterTabelaBancos();
    std::shared_ptr<IIteratorTabela> ObterTabelaTipoBensAR();
    std::shared_ptr<IIteratorTabela> ObterTabelaPaises();
    std::shared_ptr<IIteratorTabela> ObterTabelaTipoLogradouros();

  private:
    std::unique_ptr<CadastroContribuintes> contribuintes_;
    std::unique_ptr<CadastroConjuges> conjuges_;
    std::shared_ptr<CadastroTabelas> tabelas_;
};
