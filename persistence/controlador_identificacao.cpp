/*
 * Gives the identification screens one object to talk to, passing each call straight to a
 * registry. Record calls carry the id of a declaration and go to the taxpayer registry; table
 * calls carry no id and go to the shared table registry. Nothing is cached, checked or caught
 * here, so results and exceptions are those of the registry.
 */
#include "persistence/controlador_identificacao.h"

// Takes over both record registries, while the tables stay shared with their other holders. The
// methods use the taxpayer registry and the tables without a null test, so both must be given.
ControladorIdentificacao::ControladorIdentificacao(std::unique_ptr<CadastroContribuintes> contribuintes,
                                                   std::unique_ptr<CadastroConjuges> conjuges,
                                                   std::shared_ptr<CadastroTabelas> tabelas)
    : contribuintes_(std::move(contribuintes)), conjuges_(std::move(conjuges)), tabelas_(std::move(tabelas))
{
}

Contribuinte* ControladorIdentificacao::RecuperarContribuinte(const IdDeclaracao& id)
{
    // The pointer is lent: the caller edits the record through it and must not delete it.
    return contribuintes_->Recuperar(id);
}

void ControladorIdentificacao::SalvarContribuinte(const IdDeclaracao& id)
{
    // No record is passed in, only the id, so changes have to be made on the record that
    // RecuperarContribuinte returned before this is called.
    contribuintes_->Salvar(id);
}

std::shared_ptr<IIteratorTabela> ControladorIdentificacao::ObterTabelaNaturezaOcupacao()
{
    return tabelas_->ObterNaturezaOcupacao();
}
std::shared_ptr<IIteratorTabela> ControladorIdentificacao::ObterTabelaOcupacaoPrincipal()
{
    return tabelas_->ObterOcupacaoPrincipal();
}
std::shared_ptr<IIteratorRepresentacao> ControladorIdentificacao::ObterTabelaRepresentacoes()
{
    // Representations have an iterator type of their own, as the CEP table below does; the other
    // tables share IIteratorTabela.
    return tabelas_->ObterRepresentacoes();
}
std::shared_ptr<IIteratorCEP> ControladorIdentificacao::ObterTabelaCeps()
{
    return tabelas_->ObterCeps();
}
std::shared_ptr<IIteratorTabela> ControladorIdentificacao::ObterTabelaUFs()
{
    return tabelas_->ObterUFs();
}
std::shared_ptr<IIteratorTabela> ControladorIdentificacao::ObterTabelaMunicipios()
{
    return tabelas_->ObterMunicipios();
}
std::shared_ptr<IIteratorTabela> ControladorIdentificacao::ObterTabelaDependencias()
{
    return tabelas_->ObterDependencias();
}
std::shared_ptr<IIteratorTabela> ControladorIdentificacao::ObterTabelaTipoBens()
{
    return tabelas_->ObterTipoBens();
}
std::shared_ptr<IIteratorTabela> ControladorIdentificacao::ObterTabelaTipoDivida()
{
    return tabelas_->ObterTipoDivida();
}
std::shared_ptr<IIteratorTabela> ControladorIdentificacao::ObterTabelaTipoPagamentos()
{
    return tabelas_->ObterTipoPagamentos();
}
std::shared_ptr<IIteratorTabela> ControladorIdentificacao::ObterTabelaCondicoesExploracao()
{
    return tabelas_->ObterCondicoesExploracao();
}
std::shared_ptr<IIteratorTabela> ControladorIdentificacao::ObterTabelaTipoAtividadesRurais()
{
    return tabelas_->ObterTipoAtividadesRurais();
}
std::shared_ptr<IIteratorTabela> ControladorIdentificacao::ObterTabelaBancos()
{
    return tabelas_->ObterBancos();
}
std::shared_ptr<IIteratorTabela> ControladorIdentificacao::ObterTabelaTipoBensAR()
{
    return tabelas_->ObterTipoBensAR();
}
std::shared_ptr<IIteratorTabela> ControladorIdentificacao::ObterTabelaPaises()
{
    return tabelas_->ObterPaises();
}
std::shared_ptr<IIteratorTabela> ControladorIdentificacao::ObterTabelaTipoLogradouros()
{
    return tabelas_->ObterTipoLogradouros();
}
