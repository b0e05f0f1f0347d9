#pragma once
// The one door through which the screens, the declaration files and printing reach the declarations. An
// operation hands its arguments to its section's controller; but RecuperarDeclaracao, CopiarDeclaracao,
// VerificarDeclaracao, ExcluirDeclaracao and LimparCache first write (or drop) the pending list changes,
// and ExcluirDependente also removes the person's currency items. Only names are declared here: a caller
// includes the model headers of the records it uses. Get it from FabricaVesk::ObterFachada (fabrica_vesk.h).

#include "model/tipos_declaracao.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class Alimentando;
class Bem;
class BemAR;
class BemImovelGanhoCapital;
class BemMovelGanhoCapital;
class BemParticipacaoSocietariaGanhoCapital;
class CalculosResumoCompleta;
class CalculosResumoSimples;
class CalculosTransporte;
class ColecaoRendaVariavel;
class ColecaoRendimentosPF;
class Conjuge;
class Contribuinte;
class Declaracao;
class Dependente;
class Divida;
class DividaAR;
class Especie;
class IdDeclaracao;
class IdentificacaoAR;
class IIteratorAlimentandos;
class IIteratorBem;
class IIteratorBensAR;
class IIteratorCEP;
class IIteratorDependentes;
class IIteratorDivida;
class IIteratorDividasAR;
class IIteratorGanhoCapital;
class IIteratorIdDeclaracao;
class IIteratorIdentificacaoAR;
class IIteratorPagamento;
class IIteratorRebanhoAR;
class IIteratorReceitasDespesasAR;
class IIteratorReceitasDespesasExteriorAR;
class IIteratorRendEspecificacoes;
class IIteratorRendPJ;
class IIteratorRepresentacao;
class IIteratorTabela;
class IIteratorVariacaoCambial;
class Inventariante;
class Pagamento;
class Procurador;
class ReceitaDespesaExteriorAR;
class RendEspecificacao;
class RendImpostoPago;
class RendIsentosNaoTributaveis;
class RendPJ;
class RendTribExclusiva;
class ResultadoAR;
class VariacaoCambialMEstrangeira;
class VariacaoCambialMista;
class VariacaoCambialReais;

class ControladorIdentificacao;
class ControladorConjuge;
class ControladorDependente;
class ControladorAlimentando;
class ControladorDeclaracao;
class ControladorRendPJ;
class ControladorInventariante;
class ControladorRendaVariavel;
class ControladorResumos;
class ControladorBens;
class ControladorPagamentos;
class ControladorDividas;
class ControladorGanhosCapital;
class ControladorRendImpostoPago;
class ControladorRendimentoPFExterior;
class ControladorIdentificacaoAR;
class ControladorRendIsentosNaoTributaveis;
class ControladorRendTribExclusiva;
class ControladorRendEspecificacao;
class ControladorBensAR;
class ControladorDividasAR;
class ControladorRebanhoAR;
class ControladorReceitasDespesasAR;
class ControladorReceitasDespesasExteriorAR;
class ControladorResultadoAR;
class ControladorVariacaoCambial;
class ControladorProcurador;

class IFachadaVesk
{
  public:
    virtual ~IFachadaVesk() = default;

    // --- The controllers; the facade owns each one it is given ------------------------------
    virtual void SetControladorIdentificacao(std::unique_ptr<ControladorIdentificacao> c) = 0;
    virtual void SetControladorConjuge(std::unique_ptr<ControladorConjuge> c) = 0;
    virtual void SetControladorDependente(std::unique_ptr<ControladorDependente> c) = 0;
    virtual void SetControladorAlimentando(std::unique_ptr<ControladorAlimentando> c) = 0;
    virtual void SetControladorDeclaracao(std::unique_ptr<ControladorDeclaracao> c) = 0;
    virtual void SetControladorProcurador(std::unique_ptr<ControladorProcurador> c) = 0;
    virtual void SetControladorRendPJ(std::unique_ptr<ControladorRendPJ> c) = 0;
    virtual void SetControladorPagamentos(std::unique_ptr<ControladorPagamentos> c) = 0;
    virtual void SetControladorInventariante(std::unique_ptr<ControladorInventariante> c) = 0;
    virtual void SetControladorBens(std::unique_ptr<ControladorBens> c) = 0;
    virtual void SetControladorRendaVariavel(std::unique_ptr<ControladorRendaVariavel> c) = 0;
    virtual void SetControladorResumos(std::unique_ptr<ControladorResumos> c) = 0;
    virtual void SetControladorDividas(std::unique_ptr<ControladorDividas> c) = 0;
    virtual void SetControladorGanhosCapital(std::unique_ptr<ControladorGanhosCapital> c) = 0;
    virtual void SetControladorRendImpostoPago(std::unique_ptr<ControladorRendImpostoPago> c) = 0;
    virtual void SetControladorRendimentoPFExterior(std::unique_ptr<ControladorRendimentoPFExterior> c) = 0;
    virtual void SetControladorIdentificacaoAR(std::unique_ptr<ControladorIdentificacaoAR> c) = 0;
    virtual void
    SetControladorRendIsentosNaoTributaveis(std::unique_ptr<ControladorRendIsentosNaoTributaveis> c) = 0;
    virtual void SetControladorRendTribExclusiva(std::unique_ptr<ControladorRendTribExclusiva> c) = 0;
    virtual void SetControladorRendEspecificacao(std::unique_ptr<ControladorRendEspecificacao> c) = 0;
    virtual void SetControladorBensAR(std::unique_ptr<ControladorBensAR> c) = 0;
    virtual void SetControladorDividasAR(std::unique_ptr<ControladorDividasAR> c) = 0;
    virtual void SetControladorRebanhoAR(std::unique_ptr<ControladorRebanhoAR> c) = 0;
    virtual void SetControladorReceitasDespesasAR(std::unique_ptr<ControladorReceitasDespesasAR> c) = 0;
    virtual void
    SetControladorReceitasDespesasExteriorAR(std::unique_ptr<ControladorReceitasDespesasExteriorAR> c) = 0;
    virtual void SetControladorResultadoAR(std::unique_ptr<ControladorResultadoAR> c) = 0;
    virtual void SetControladorVariacaoCambial(std::unique_ptr<ControladorVariacaoCambial> c) = 0;

    // --- Identification and reference tables -----------------------------------------------
    virtual Contribuinte* RecuperarContribuinte(const IdDeclaracao& id) = 0;
    virtual void SalvarContribuinte(const IdDeclaracao& id) = 0;
    virtual std::shared_ptr<IIteratorTabela> ObterTabelaNaturezaOcupacao() = 0;
    virtual std::shared_ptr<IIteratorTabela> ObterTabelaOcupacaoPrincipal() = 0;
    virtual std::shared_ptr<IIteratorRepresentacao> ObterTabelaRepresentacoes() = 0;
    virtual std::shared_ptr<IIteratorCEP> ObterTabelaCeps() = 0;
    virtual std::shared_ptr<IIteratorTabela> ObterTabelaUFs() = 0;
    virtual std::shared_ptr<IIteratorTabela> ObterTabelaMunicipios() = 0;
    virtual std::shared_ptr<IIteratorTabela> ObterTabelaPaises() = 0;
    virtual std::shared_ptr<IIteratorTabela> ObterTabelaTipoLogradouros() = 0;
    virtual std::shared_ptr<IIteratorTabela> ObterTabelaDependencias() = 0;
    virtual std::shared_ptr<IIteratorTabela> ObterTabelaTipoBens() = 0;
    virtual std::shared_ptr<IIteratorTabela> ObterTabelaTipoBensAR() = 0;
    virtual std::shared_ptr<IIteratorTabela> ObterTabelaTipoDivida() = 0;
    virtual std::shared_ptr<IIteratorTabela> ObterTabelaTipoPagamentos() = 0;
    virtual std::shared_ptr<IIteratorTabela> ObterTabelaTipoAtividadesRurais() = 0;
    virtual std::shared_ptr<IIteratorTabela> ObterTabelaCondicoesExploracao() = 0;
    virtual std::shared_ptr<IIteratorTabela> ObterTabelaBancos() = 0;

    // --- Stored declarations -----------------------------------------------------------------
    virtual std::shared_ptr<IIteratorIdDeclaracao> RecuperarIdDeclaracoes() = 0;
    virtual std::shared_ptr<IdDeclaracao> RecuperarIdDeclaracao(const QString& identificador) = 0;

    // --- Summaries -----------------------------------------------------------------------------
    virtual void CalcularResumoCompleta(CalculosResumoCompleta& resumo) = 0;
    virtual void CalcularResumoSimples(CalculosResumoSimples& resumo) = 0;
    virtual void CalcularTransporte(CalculosTransporte& resumo) = 0;

    // --- Dependants ------------------------------------------------------------------------------
    virtual std::shared_ptr<IIteratorDependentes> RecuperarDependentes(const IdDeclaracao& id,
                                                                       TOrdenacao ordenacao) = 0;
    virtual void SalvarDependentes(const IdDeclaracao& id) = 0;
    virtual Dependente* IncluirDependente(const IdDeclaracao& id, std::unique_ptr<Dependente> dependente) = 0;
    // The record is not read: the whole section counts as changed.
    virtual void AtualizarDependente(const IdDeclaracao& id, Dependente* dependente) = 0;
    // Removes the person's currency-variation items and saves that document, then unlinks
    // the person's payments, removes the capital-gain records and frees the dependant.
    virtual void ExcluirDependente(const IdDeclaracao& id, Dependente* dependente) = 0;
    virtual Dependente* LocalizarDependente(const IdDeclaracao& id, int chave) = 0;
    virtual double CalcularDeducaoDependentes(const IdDeclaracao& id) = 0;
    virtual int ContarDependentesBeneficiarios(const IdDeclaracao& id) = 0;
    virtual int ContarAlimentandosBeneficiarios(const IdDeclaracao& id) = 0;

    // --- Alimony recipients ----------------------------------------------------------------------
    virtual std::shared_ptr<IIteratorAlimentandos> RecuperarAlimentandos(const IdDeclaracao& id) = 0;
    virtual void SalvarAlimentandos(const IdDeclaracao& id) = 0;
    virtual Alimentando* IncluirAlimentando(const IdDeclaracao& id,
                                            std::unique_ptr<Alimentando> alimentando) = 0;
    virtual void AtualizarAlimentando(const IdDeclaracao& id, Alimentando* alimentando) = 0;
    virtual void ExcluirAlimentando(const IdDeclaracao& id, Alimentando* alimentando) = 0;
    virtual Alimentando* LocalizarAlimentando(const IdDeclaracao& id, int chave) = 0;

    // --- Income from companies (dependente: false the holder's list, true the dependants') ------
    virtual double ObterTotalDecimoTerceiroRendPJ(const IdDeclaracao& id, bool dependente) = 0;
    virtual double ObterTotalPrevidenciaOficialRendPJ(const IdDeclaracao& id, bool dependente) = 0;
    virtual double ObterTotalImpostoRetidoFonteRendPJ(const IdDeclaracao& id, bool dependente) = 0;
    virtual double ObterTotalRendimentosRendPJ(const IdDeclaracao& id, bool dependente) = 0;
    virtual QString ObterMaiorFontePagadoraRendPJ(const IdDeclaracao& id, bool dependente) = 0;
    virtual std::shared_ptr<IIteratorRendPJ> RecuperarRendPJ(const IdDeclaracao& id, bool dependente) = 0;
    virtual void IncluirRendPJ(const IdDeclaracao& id, std::unique_ptr<RendPJ> linha, bool dependente) = 0;
    virtual void SalvarRendPJ(const IdDeclaracao& id, bool dependente) = 0;
    virtual void ExcluirRendPJ(const IdDeclaracao& id, RendPJ* linha, bool dependente) = 0;

    // --- Single-record sections --------------------------------------------------------------
    virtual RendImpostoPago* RecuperarRendImpostoPago(const IdDeclaracao& id) = 0;
    virtual void SalvarRendImpostoPago(const IdDeclaracao& id) = 0;
    virtual RendIsentosNaoTributaveis* RecuperarRendIsentosNaoTributaveis(const IdDeclaracao& id) = 0;
    virtual void SalvarRendIsentosNaoTributaveis(const IdDeclaracao& id) = 0;

    // --- Assets --------------------------------------------------------------------------------
    virtual double ObterTotalBensAnoAnterior(const IdDeclaracao& id) = 0;
    virtual double ObterTotalBensAnoAtual(const IdDeclaracao& id) = 0;
    virtual std::shared_ptr<IIteratorBem> RecuperarBens(const IdDeclaracao& id, TOrdenacao ordenacao) = 0;
    virtual Bem* IncluirBem(const IdDeclaracao& id, std::unique_ptr<Bem> bem) = 0;
    virtual void SalvarBens(const IdDeclaracao& id) = 0;
    virtual void ExcluirBem(const IdDeclaracao& id, Bem* bem) = 0;
    virtual void AtualizarBem(const IdDeclaracao& id, Bem* bem) = 0;
    virtual void MudarOrdenacaoBens(const IdDeclaracao& id, TOrdenacao ordenacao) = 0;

    // --- The declaration itself --------------------------------------------------------------
    // The open declaration of id, opened (or created) when needed; valid until it is closed. A
    // creation is one change of the store (AlterarDeclaracoes): failed, nothing of it is left.
    virtual Declaracao* RecuperarDeclaracao(std::shared_ptr<IdDeclaracao> id) = 0;
    virtual void SalvarDeclaracao(const IdDeclaracao& id) = 0;
    virtual bool VerificarDeclaracao(const IdDeclaracao& id) = 0;
    virtual void ExcluirDeclaracao(const IdDeclaracao& id) = 0;
    // Closes the open declaration: what is still pending is saved first, then every cache is
    // forgotten so that everything is read again on next use.
    virtual void LimparCache() = 0;

    // --- Changes kept whole ------------------------------------------------------------------
    // Runs `alteracao` as one change of the stored declarations named by their identifiers:
    // what it does to their files and to the index stands only once it returned and every change
    // it left pending is written. When it raises, or that writing fails, their files and the index
    // are put back as they were, the open declaration and every pending change are forgotten
    // unwritten (the next read finds what is stored), and the failure is raised again. A run
    // stopped half-way is undone at the next start. Changes pending before are written first.
    // Once the change stands nothing raises: a disk that reports an error after that point is told
    // (TMsgErro) beside the change that was made.
    virtual void AlterarDeclaracoes(const QStringList& identificadores,
                                    const std::function<void()>& alteracao) = 0;
    // Runs `salvar`, the saves of one declaration that make one save for the user (a ficha's
    // sections and the index's entry), as one change: what they save is held in memory and written
    // at the end, in their order (the documents before the index). An index, or a data folder, that
    // would refuse the index's part refuses the whole save before anything is written, with the
    // index's own refusal; a save that leaves the index as it is never writes it. One file is
    // written alone, whole or not at all; more than one stand or fall together as a change of the
    // store (above). On any failure nothing of it is written, ever (by no later save either): the
    // open declaration and every pending change are forgotten unwritten, and the failure is raised
    // again, saying that what was typed was discarded and must be typed again (a refusal before
    // anything was written is told as a refusal, never as a failed write). A change of the store
    // that waits to be put back is put back first, as before a change; one that still cannot be
    // refuses the save with its reason. A file written alone that took its place stands: a folder
    // flush the disk refuses after it is told (TMsgErro) beside the save that was made, as a
    // change's is. Inside a change, or inside such a save, `salvar` joins it. Every Salvar* of a
    // section below is such a save of its own.
    virtual void SalvarDeUmaVez(const IdDeclaracao& id, const std::function<void()>& salvar) = 0;
    // The same save of the open declaration (`salvar` alone when none is open), holding nothing the
    // user typed: only what the program set itself as it showed a ficha (an answer it gives on
    // loading). Written, refused or failed as SalvarDeUmaVez, but a failure or a refusal does not
    // tell the user to type anything again: nothing typed was lost. A document left as its file
    // holds it is not written, by either.
    virtual void SalvarSemDigitacao(const std::function<void()>& salvar) = 0;

    virtual Inventariante* RecuperarInventariante(const IdDeclaracao& id) = 0;
    virtual void SalvarInventariante(const IdDeclaracao& id) = 0;
    // Null and nothing while no procurator controller is wired (the regular case).
    virtual Procurador* RecuperarProcurador(const IdDeclaracao& id) = 0;
    virtual void SalvarProcurador(const IdDeclaracao& id) = 0;

    // --- Variable income (mes 1 to 12) ---------------------------------------------------------
    virtual ColecaoRendaVariavel* RecuperarRendaVariavel(const IdDeclaracao& id) = 0;
    virtual void SalvarRendaVariavel(const IdDeclaracao& id) = 0;
    virtual double ObterResultadoComuns(const IdDeclaracao& id, int mes) = 0;
    virtual double ObterResultadoDayTrade(const IdDeclaracao& id, int mes) = 0;
    virtual double ObterBaseCalculoComuns(const IdDeclaracao& id, int mes) = 0;
    virtual double ObterBaseCalculoDayTrade(const IdDeclaracao& id, int mes) = 0;
    virtual double ObterPrejuizoACompensarComuns(const IdDeclaracao& id, int mes) = 0;
    virtual double ObterPrejuizoACompensarDayTrade(const IdDeclaracao& id, int mes) = 0;
    virtual double ObterPrejuizoACompensarComunsProximoMes(const IdDeclaracao& id, int mes) = 0;
    virtual double ObterPrejuizoACompensarDayTradeProximoMes(const IdDeclaracao& id, int mes) = 0;
    virtual double ObterImpostoDevidoComuns(const IdDeclaracao& id, int mes) = 0;
    virtual double ObterImpostoDevidoDayTrade(const IdDeclaracao& id, int mes) = 0;
    virtual double ObterImpostoDevidoMes(const IdDeclaracao& id, int mes) = 0;
    virtual double ObterIRFonteDayTradeACompensar(const IdDeclaracao& id, int mes) = 0;
    virtual double ObterIRFonteDayTradeACompensarProximoMes(const IdDeclaracao& id, int mes) = 0;
    virtual double ObterImpostoAPagar(const IdDeclaracao& id, int mes) = 0;
    virtual double ObterImpostoRendaFonteLeiMes(const IdDeclaracao& id, int mes) = 0;
    virtual double ObterTotalImpostoPago(const IdDeclaracao& id) = 0;
    virtual double ObterGanhoLiquidoTributacaoExclusiva(const IdDeclaracao& id) = 0;

    // --- Debts ---------------------------------------------------------------------------------
    virtual double ObterTotalDividasAnoAnterior(const IdDeclaracao& id) = 0;
    virtual double ObterTotalDividasAnoAtual(const IdDeclaracao& id) = 0;
    virtual std::shared_ptr<IIteratorDivida> RecuperarDividas(const IdDeclaracao& id,
                                                              TOrdenacao ordenacao) = 0;
    virtual Divida* IncluirDivida(const IdDeclaracao& id, std::unique_ptr<Divida> divida) = 0;
    virtual void SalvarDividas(const IdDeclaracao& id) = 0;
    virtual void ExcluirDivida(const IdDeclaracao& id, Divida* divida) = 0;
    virtual void AtualizarDivida(const IdDeclaracao& id, Divida* divida) = 0;
    virtual void MudarOrdenacaoDividas(const IdDeclaracao& id, TOrdenacao ordenacao) = 0;

    // --- Capital gains (cpf: the first 8 characters of the owner's CPF) ----------------------
    virtual void ExcluirRepositorioGanhosCapital(const IdDeclaracao& id) = 0;
    virtual void ExcluirBensGanhosCapitalDoCPF(const IdDeclaracao& id, const QString& cpf) = 0;
    virtual void SalvarBensGanhosCapital(const IdDeclaracao& id) = 0;
    virtual bool ExisteBemGanhosCapital(const IdDeclaracao& id) = 0;
    virtual bool ExisteBemGanhosCapitalDoCPF(const IdDeclaracao& id, const QString& cpf) = 0;
    virtual ListaTransportesGanhoCapital RecuperarItensTransporteGanhosCapital(const IdDeclaracao& id) = 0;
    virtual TransportesGanhoCapital RecuperarTransportesGanhosCapital(const IdDeclaracao& id) = 0;
    virtual void SalvarTransportesGanhosCapital(const IdDeclaracao& id) = 0;
    virtual void AtualizarTransportesGanhosCapital(const IdDeclaracao& id,
                                                   const TransportesGanhoCapital& totais) = 0;
    virtual void IncluirItemTransporteGanhosCapital(const IdDeclaracao& id,
                                                    const TransportesGanhoCapital& item) = 0;
    virtual std::shared_ptr<IIteratorGanhoCapital> RecuperarBensImoveis(const IdDeclaracao& id) = 0;
    virtual void IncluirBemImovel(const IdDeclaracao& id, std::unique_ptr<BemImovelGanhoCapital> bem) = 0;
    virtual void ExcluirBemImovel(const IdDeclaracao& id, BemImovelGanhoCapital* bem) = 0;
    virtual void SalvarBensImoveis(const IdDeclaracao& id) = 0;
    virtual std::shared_ptr<IIteratorGanhoCapital> RecuperarBensMoveis(const IdDeclaracao& id) = 0;
    virtual void SalvarBensMoveis(const IdDeclaracao& id) = 0;
    virtual void IncluirBemMovel(const IdDeclaracao& id, std::unique_ptr<BemMovelGanhoCapital> bem) = 0;
    virtual void ExcluirBemMovel(const IdDeclaracao& id, BemMovelGanhoCapital* bem) = 0;
    virtual std::shared_ptr<IIteratorGanhoCapital> RecuperarBensParticipacao(const IdDeclaracao& id) = 0;
    virtual void IncluirBemParticipacao(const IdDeclaracao& id,
                                        std::unique_ptr<BemParticipacaoSocietariaGanhoCapital> bem) = 0;
    virtual void ExcluirBemParticipacao(const IdDeclaracao& id,
                                        BemParticipacaoSocietariaGanhoCapital* bem) = 0;
    virtual void SalvarBensParticipacao(const IdDeclaracao& id) = 0;

    // --- Monthly income from individuals and abroad -------------------------------------------
    virtual ColecaoRendimentosPF* RecuperarRendimentosPF(const IdDeclaracao& id, bool dependente) = 0;
    virtual void SalvarRendimentosPF(const IdDeclaracao& id, bool dependente) = 0;
    virtual double ObterTotalRendPF(const IdDeclaracao& id, bool dependente) = 0;
    virtual double ObterTotalRendExterior(const IdDeclaracao& id, bool dependente) = 0;
    virtual double ObterTotalPrevidenciaOficialRendPF(const IdDeclaracao& id, bool dependente) = 0;
    virtual double ObterTotalDeducaoDependentesRendPF(const IdDeclaracao& id, bool dependente) = 0;
    virtual double ObterTotalPensaoAlimenticiaRendPF(const IdDeclaracao& id, bool dependente) = 0;
    virtual double ObterTotalLivroCaixa(const IdDeclaracao& id, bool dependente) = 0;
    virtual double ObterTotalCarneLeao(const IdDeclaracao& id, bool dependente) = 0;
    virtual bool ExisteRendimentosPF(const IdDeclaracao& id, bool dependente) = 0;

    // --- Spouse --------------------------------------------------------------------------------
    virtual Conjuge* RecuperarConjuge(const IdDeclaracao& id) = 0;
    virtual void SalvarConjuge(const IdDeclaracao& id) = 0;
    virtual double CalcularRendimentosConjuge(const IdDeclaracao& id) = 0;

    // --- Payments ------------------------------------------------------------------------------
    virtual double ObterTotalValorPago(const IdDeclaracao& id) = 0;
    virtual std::shared_ptr<IIteratorPagamento> RecuperarPagamentos(const IdDeclaracao& id,
                                                                    TOrdenacao ordenacao) = 0;
    virtual Pagamento* IncluirPagamento(const IdDeclaracao& id, std::unique_ptr<Pagamento> pagamento) = 0;
    virtual void SalvarPagamentos(const IdDeclaracao& id) = 0;
    virtual void ExcluirPagamento(const IdDeclaracao& id, Pagamento* pagamento) = 0;
    virtual void AtualizarPagamento(const IdDeclaracao& id, Pagamento* pagamento) = 0;
    virtual void MudarOrdenacaoPagamentos(const IdDeclaracao& id, TOrdenacao ordenacao) = 0;

    // --- Rural properties (exterior: false Brazil, true abroad) -------------------------------
    virtual std::shared_ptr<IIteratorIdentificacaoAR>
    RecuperarIdentificacaoAR(const IdDeclaracao& id, bool exterior, TOrdenacao ordenacao) = 0;
    virtual IdentificacaoAR* IncluirIdentificacaoAR(const IdDeclaracao& id,
                                                    std::unique_ptr<IdentificacaoAR> imovel,
                                                    bool exterior) = 0;
    virtual void ExcluirIdentificacaoAR(const IdDeclaracao& id, IdentificacaoAR* imovel, bool exterior) = 0;
    virtual void AtualizarIdentificacaoAR(const IdDeclaracao& id, IdentificacaoAR* imovel, bool exterior) = 0;
    virtual void MudarOrdenacaoIdentificacaoAR(const IdDeclaracao& id, bool exterior,
                                               TOrdenacao ordenacao) = 0;
    virtual void SalvarIdentificacaoAR(const IdDeclaracao& id, bool exterior) = 0;
    // Whether the declaration's file keeps the record as its list holds it (its writer writes it, or
    // the file holds it blank as another program left it); so for the assets and debts below.
    virtual bool GuardaIdentificacaoAR(const IdDeclaracao& id, const IdentificacaoAR& imovel,
                                       bool exterior) = 0;

    // --- Income taxed exclusively at source ---------------------------------------------------
    virtual RendTribExclusiva* RecuperarRendTribExclusiva(const IdDeclaracao& id) = 0;
    virtual void SalvarRendTribExclusiva(const IdDeclaracao& id) = 0;
    virtual double ObterTotalRendTribExclusiva(const IdDeclaracao& id) = 0;

    // --- Itemised income tables (tipo: the table's element name) ------------------------------
    virtual std::shared_ptr<IIteratorRendEspecificacoes> RecuperarRendEspecificacoes(const IdDeclaracao& id,
                                                                                     const QString& tipo) = 0;
    virtual void SalvarRendEspecificacoes(const IdDeclaracao& id, const QString& tipo) = 0;
    virtual void IncluirRendEspecificacao(const IdDeclaracao& id, std::unique_ptr<RendEspecificacao> item,
                                          const QString& tipo) = 0;
    virtual void AtualizarRendEspecificacao(const IdDeclaracao& id, RendEspecificacao* item,
                                            const QString& tipo) = 0;
    virtual void ExcluirRendEspecificacao(const IdDeclaracao& id, RendEspecificacao* item,
                                          const QString& tipo) = 0;
    virtual RendEspecificacao* LocalizarRendEspecificacao(const IdDeclaracao& id, const QString& tipo,
                                                          int chave) = 0;

    // --- Rural assets, debts and herds --------------------------------------------------------
    virtual BemAR* IncluirBemAR(const IdDeclaracao& id, std::unique_ptr<BemAR> bem, bool exterior) = 0;
    virtual void AtualizarBemAR(const IdDeclaracao& id, BemAR* bem, bool exterior) = 0;
    virtual void ExcluirBemAR(const IdDeclaracao& id, BemAR* bem, bool exterior) = 0;
    virtual std::shared_ptr<IIteratorBensAR> RecuperarBensAR(const IdDeclaracao& id, bool exterior,
                                                             TOrdenacao ordenacao) = 0;
    virtual void SalvarBensAR(const IdDeclaracao& id, bool exterior) = 0;
    virtual bool GuardaBemAR(const IdDeclaracao& id, const BemAR& bem, bool exterior) = 0;
    virtual void MudarOrdenacaoBensAR(const IdDeclaracao& id, bool exterior, TOrdenacao ordenacao) = 0;

    virtual DividaAR* IncluirDividaAR(const IdDeclaracao& id, std::unique_ptr<DividaAR> divida,
                                      bool exterior) = 0;
    virtual void AtualizarDividaAR(const IdDeclaracao& id, DividaAR* divida, bool exterior) = 0;
    virtual void ExcluirDividaAR(const IdDeclaracao& id, DividaAR* divida, bool exterior) = 0;
    virtual std::shared_ptr<IIteratorDividasAR> RecuperarDividasAR(const IdDeclaracao& id, bool exterior) = 0;
    virtual void SalvarDividasAR(const IdDeclaracao& id, bool exterior) = 0;
    virtual bool GuardaDividaAR(const IdDeclaracao& id, const DividaAR& divida, bool exterior) = 0;

    virtual std::shared_ptr<IIteratorRebanhoAR> RecuperarRebanhoAR(const IdDeclaracao& id, bool exterior) = 0;
    virtual void SalvarRebanhoAR(const IdDeclaracao& id, bool exterior) = 0;
    virtual double ObterTotalEstoqueInicialRebanhoAR(const IdDeclaracao& id, bool exterior) = 0;
    virtual double ObterTotalAquisicoesRebanhoAR(const IdDeclaracao& id, bool exterior) = 0;
    virtual double ObterTotalNascidosRebanhoAR(const IdDeclaracao& id, bool exterior) = 0;
    virtual double ObterTotalConsumosPerdasRebanhoAR(const IdDeclaracao& id, bool exterior) = 0;
    virtual double ObterTotalVendasRebanhoAR(const IdDeclaracao& id, bool exterior) = 0;

    // --- Rural receipts and expenses ----------------------------------------------------------
    virtual std::shared_ptr<IIteratorReceitasDespesasAR>
    RecuperarReceitasDespesasAR(const IdDeclaracao& id) = 0;
    virtual void SalvarReceitasDespesasAR(const IdDeclaracao& id) = 0;
    virtual double ObterTotalReceitaBrutaAR(const IdDeclaracao& id) = 0;
    virtual double ObterTotalDespesaCusteioInvestimentoAR(const IdDeclaracao& id) = 0;

    virtual std::shared_ptr<IIteratorReceitasDespesasExteriorAR>
    RecuperarReceitasDespesasExteriorAR(const IdDeclaracao& id) = 0;
    virtual void SalvarReceitasDespesasExteriorAR(const IdDeclaracao& id) = 0;
    virtual void AtualizarReceitaDespesaExteriorAR(const IdDeclaracao& id,
                                                   ReceitaDespesaExteriorAR* linha) = 0;
    virtual ReceitaDespesaExteriorAR*
    IncluirReceitaDespesaExteriorAR(const IdDeclaracao& id,
                                    std::unique_ptr<ReceitaDespesaExteriorAR> linha) = 0;
    virtual void ExcluirReceitaDespesaExteriorAR(const IdDeclaracao& id, ReceitaDespesaExteriorAR* linha) = 0;
    virtual double ObterTotalReceitaBrutaExteriorAR(const IdDeclaracao& id) = 0;
    virtual double ObterTotalDespesaCusteioInvestimentoExteriorAR(const IdDeclaracao& id) = 0;
    virtual double ObterTotalResultadoDolarExteriorAR(const IdDeclaracao& id) = 0;

    // --- Rural result -------------------------------------------------------------------------
    virtual ResultadoAR* RecuperarResultadoAR(const IdDeclaracao& id, bool exterior) = 0;
    virtual void SalvarResultadoAR(const IdDeclaracao& id, bool exterior) = 0;
    virtual double ObterTotalReceitaBrutaResultadoAR(const IdDeclaracao& id, bool exterior) = 0;
    virtual double ObterTotalDespesasResultadoAR(const IdDeclaracao& id, bool exterior) = 0;
    virtual double ObterResultadoIAR(const IdDeclaracao& id, bool exterior) = 0;
    virtual double ObterResultadoAposCompensacaoAR(const IdDeclaracao& id, bool exterior) = 0;
    virtual double ObterValorArbitramentoAR(const IdDeclaracao& id, bool exterior) = 0;
    virtual double ObterResultadoTributavelAR(const IdDeclaracao& id, bool exterior) = 0;
    virtual double ObterPrejuizoACompensarAR(const IdDeclaracao& id, bool exterior) = 0;
    virtual double ObterResultadoNaoTributavelAR(const IdDeclaracao& id, bool exterior) = 0;

    // True when a rural receipt or expense total, Brazil or abroad, is above 0.
    virtual bool ExisteReceitasDespesasAR(const IdDeclaracao& id) = 0;

    // --- Currency variation (cpf: the first 8 characters of the owner's CPF) ------------------
    virtual void ExcluirRepositorioVariacaoCambial(const IdDeclaracao& id) = 0;
    virtual void ExcluirVariacaoCambialDoCPF(const IdDeclaracao& id, const QString& cpf) = 0;
    virtual bool ExisteVariacaoCambial(const IdDeclaracao& id) = 0;
    virtual bool ExisteVariacaoCambialCPF(const IdDeclaracao& id, const QString& cpf) = 0;
    virtual void SalvarVariacaoCambial(const IdDeclaracao& id) = 0;
    virtual std::shared_ptr<IIteratorVariacaoCambial>
    RecuperarVariacaoCambialReais(const IdDeclaracao& id) = 0;
    virtual void IncluirVariacaoCambialReais(const IdDeclaracao& id, const VariacaoCambialReais& item) = 0;
    virtual std::shared_ptr<IIteratorVariacaoCambial>
    RecuperarVariacaoCambialMEstrangeira(const IdDeclaracao& id) = 0;
    virtual void IncluirVariacaoCambialMEstrangeira(const IdDeclaracao& id,
                                                    const VariacaoCambialMEstrangeira& item) = 0;
    virtual std::shared_ptr<IIteratorVariacaoCambial>
    RecuperarVariacaoCambialMistas(const IdDeclaracao& id) = 0;
    virtual void IncluirVariacaoCambialMista(const IdDeclaracao& id, const VariacaoCambialMista& item) = 0;
    virtual std::shared_ptr<IIteratorVariacaoCambial>
    RecuperarVariacaoCambialEspecies(const IdDeclaracao& id) = 0;
    virtual void IncluirVariacaoCambialEspecie(const IdDeclaracao& id, const Especie& item) = 0;
    virtual TransportesVariacaoCambial RecuperarTransportesVariacaoCambial(const IdDeclaracao& id) = 0;
    virtual ListaTransportesVariacaoCambial
    RecuperarItensTransporteVariacaoCambial(const IdDeclaracao& id) = 0;
    virtual void AtualizarTransportesVariacaoCambial(const IdDeclaracao& id,
                                                     const TransportesVariacaoCambial& transportes) = 0;
    virtual void IncluirTransportesVariacaoCambial(const IdDeclaracao& id,
                                                   const TransportesVariacaoCambial& transportes) = 0;

    // The cache code of the rural result the repository holds ('0' abroad).
    virtual TCodigoCache ObterCacheCarregadoResultadoAR() = 0;

    virtual int RecuperarProximoNumeroOrdem(const IdDeclaracao& id) = 0;
    virtual void CopiarDeclaracao(const IdDeclaracao& origem, const IdDeclaracao& destino) = 0;
};
