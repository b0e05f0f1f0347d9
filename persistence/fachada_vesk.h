/*
 * Gives callers one object through which the sections of a declaration are read, changed, totalled
 * and saved, while the records themselves stay with the controllers it owns. Wiring comes first:
 * the shared registries and the controllers are handed over through the setters, and Exigir stops
 * any call that reaches a controller still absent. The declaration travels as an argument on most
 * calls, because the facade has no field of its own for a current one. Reads and changes in the
 * rural sections go straight to the controller, whereas their saves run inside SalvarDeUmaVez.
 * Destruction relies on the order in which the fields are declared.
 */
#pragma once
// The facade's implementation: every operation hands its arguments to one controller and
// returns its answer; the facade owns every controller, and with them the whole object graph
// behind it. What a save writes and what it forgets is decided by the store's saving unit
// (gravacao_armazem.h), which the facade asks. Callers hold it as IFachadaVesk
// (persistence/i_fachada_vesk.h). The operations are defined in one unit per group of sections
// (fachada_vesk*.cpp).

#include "model/id_declaracao.h"
#include "persistence/gravacao_armazem.h"
#include "persistence/i_fachada_vesk.h"
#include "persistence/repositorio_alteravel.h"

#include <QString>
#include <memory>
#include <stdexcept>

// A forward declaration is enough for the unique_ptr field, but deleting the object needs the
// complete type. That is why the constructor and the destructor are defined out of line: a unit
// that defines either of them, or AdotarCadastrosCompartilhados, has to include the full
// definition first.
struct CadastrosCompartilhados;

// Each controller field has exactly one setter, and the fields start out null. A new section
// therefore needs a field placed below compartilhados_, a setter, its operations here and in the
// interface, and a hand-over where the graph is wired; leaving out the last still compiles and
// shows only when an operation calls Exigir.
class FachadaVesk : public IFachadaVesk
{
  public:
    FachadaVesk();
    // Writes what the list repositories hold changed, then frees every controller (their registries release
    // their repositories, which write any change they still hold) and the shared registries.
    ~FachadaVesk() override;
    // The unique_ptr fields could not be copied anyway; saying so here gives a clearer compile
    // error. Declaring the copy operations also keeps the compiler from generating moves, so a
    // facade stays at one address for its whole life and is passed around by pointer.
    FachadaVesk(const FachadaVesk&) = delete;
    FachadaVesk& operator=(const FachadaVesk&) = delete;

    // The one facade of the run, built and wired on first request.
    static std::shared_ptr<IFachadaVesk> Instancia();
    // Lets the run's facade go (at program end, or between tests); the next Instancia builds
    // a new graph. Holders of the old one keep it alive until they let go.
    static void Liberar();

    // The registries that several controllers borrow and the central repository they reach;
    // freed after the controllers.
    void AdotarCadastrosCompartilhados(std::unique_ptr<CadastrosCompartilhados> cadastros);
    // A list repository whose changes the facade has written before the declaration is closed,
    // copied or checked, before another one is opened, and at the end of the run. Not owned:
    // the repository lives as long as its registry.
    void RegistrarRepositorioAlteravel(std::weak_ptr<IRepositorioAlteravel> repositorio);
    // Whether a list repository holds changes of the open declaration not yet written
    // (records included, deleted or marked changed since the last save of their section).
    bool TemAlteracoesPendentes() const;

    // The setters take the unique_ptr by value, so the caller has to move its controller in and is
    // left with an empty handle. Anything the wiring code still needs from a controller, such as a
    // reference to lend to another one, must be obtained before the move. A controller may borrow
    // from the shared registries, so those must live at least as long as it does.
    void SetControladorIdentificacao(std::unique_ptr<ControladorIdentificacao> c) override;
    void SetControladorConjuge(std::unique_ptr<ControladorConjuge> c) override;
    void SetControladorDependente(std::unique_ptr<ControladorDependente> c) override;
    void SetControladorAlimentando(std::unique_ptr<ControladorAlimentando> c) override;
    void SetControladorDeclaracao(std::unique_ptr<ControladorDeclaracao> c) override;
    void SetControladorProcurador(std::unique_ptr<ControladorProcurador> c) override;
    void SetControladorRendPJ(std::unique_ptr<ControladorRendPJ> c) override;
    void SetControladorPagamentos(std::unique_ptr<ControladorPagamentos> c) override;
    void SetControladorInventariante(std::unique_ptr<ControladorInventariante> c) override;
    void SetControladorBens(std::unique_ptr<ControladorBens> c) override;
    void SetControladorRendaVariavel(std::unique_ptr<ControladorRendaVariavel> c) override;
    void SetControladorResumos(std::unique_ptr<ControladorResumos> c) override;
    void SetControladorDividas(std::unique_ptr<ControladorDividas> c) override;
    void SetControladorGanhosCapital(std::unique_ptr<ControladorGanhosCapital> c) override;
    void SetControladorRendImpostoPago(std::unique_ptr<ControladorRendImpostoPago> c) override;
    void SetControladorRendimentoPFExterior(std::unique_ptr<ControladorRendimentoPFExterior> c) override;
    void SetControladorIdentificacaoAR(std::unique_ptr<ControladorIdentificacaoAR> c) override;
    void
    SetControladorRendIsentosNaoTributaveis(std::unique_ptr<ControladorRendIsentosNaoTributaveis> c) override;
    void SetControladorRendTribExclusiva(std::unique_ptr<ControladorRendTribExclusiva> c) override;
    void SetControladorRendEspecificacao(std::unique_ptr<ControladorRendEspecificacao> c) override;
    void SetControladorBensAR(std::unique_ptr<ControladorBensAR> c) override;
    void SetControladorDividasAR(std::unique_ptr<ControladorDividasAR> c) override;
    void SetControladorRebanhoAR(std::unique_ptr<ControladorRebanhoAR> c) override;
    void SetControladorReceitasDespesasAR(std::unique_ptr<ControladorReceitasDespesasAR> c) override;
    void SetControladorReceitasDespesasExteriorAR(
        std::unique_ptr<ControladorReceitasDespesasExteriorAR> c) override;
    void SetControladorResultadoAR(std::unique_ptr<ControladorResultadoAR> c) override;
    void SetControladorVariacaoCambial(std::unique_ptr<ControladorVariacaoCambial> c) override;

    // The pointer is a plain one and hands over no ownership. SalvarContribuinte receives only the
    // id and never the record, so edits have to be made on the object obtained here; a caller that
    // edits a copy of its own has no way to pass it to the save. The other sections with a single
    // record, such as RecuperarConjuge and RecuperarProcurador, have the same shape.
    Contribuinte* RecuperarContribuinte(const IdDeclaracao& id) override;
    void SalvarContribuinte(const IdDeclaracao& id) override;
    // The reference tables take no id, since they do not depend on which declaration is being
    // worked on. Each comes back as a shared_ptr to an iterator, so the caller shares in owning
    // the iterator and simply drops it when done.
    std::shared_ptr<IIteratorTabela> ObterTabelaNaturezaOcupacao() override;
    std::shared_ptr<IIteratorTabela> ObterTabelaOcupacaoPrincipal() override;
    std::shared_ptr<IIteratorRepresentacao> ObterTabelaRepresentacoes() override;
    std::shared_ptr<IIteratorCEP> ObterTabelaCeps() override;
    std::shared_ptr<IIteratorTabela> ObterTabelaUFs() override;
    std::shared_ptr<IIteratorTabela> ObterTabelaMunicipios() override;
    std::shared_ptr<IIteratorTabela> ObterTabelaPaises() override;
    std::shared_ptr<IIteratorTabela> ObterTabelaTipoLogradouros() override;
    std::shared_ptr<IIteratorTabela> ObterTabelaDependencias() override;
    std::shared_ptr<IIteratorTabela> ObterTabelaTipoBens() override;
    std::shared_ptr<IIteratorTabela> ObterTabelaTipoBensAR() override;
    std::shared_ptr<IIteratorTabela> ObterTabelaTipoDivida() override;
    std::shared_ptr<IIteratorTabela> ObterTabelaTipoPagamentos() override;
    std::shared_ptr<IIteratorTabela> ObterTabelaTipoAtividadesRurais() override;
    std::shared_ptr<IIteratorTabela> ObterTabelaCondicoesExploracao() override;
    std::shared_ptr<IIteratorTabela> ObterTabelaBancos() override;

    std::shared_ptr<IIteratorIdDeclaracao> RecuperarIdDeclaracoes() override;
    // Turns the textual identifier into the shared id object that RecuperarDeclaracao takes. The
    // other operations on a declaration need only a reference to it, so a caller normally resolves
    // the text once and dereferences the result from then on.
    std::shared_ptr<IdDeclaracao> RecuperarIdDeclaracao(const QString& identificador) override;

    // These three return nothing: the answer can only come back through the object passed by
    // reference. The caller creates it, keeps it alive during the call and reads the figures from
    // it afterwards. They are also among the few calculations without an id parameter.
    void CalcularResumoCompleta(CalculosResumoCompleta& resumo) override;
    void CalcularResumoSimples(CalculosResumoSimples& resumo) override;
    void CalcularTransporte(CalculosTransporte& resumo) override;

    std::shared_ptr<IIteratorDependentes> RecuperarDependentes(const IdDeclaracao& id,
                                                               TOrdenacao ordenacao) override;
    void SalvarDependentes(const IdDeclaracao& id) override;
    // Inclusion takes the record over, so the caller's unique_ptr is empty afterwards and work
    // continues through the returned pointer. AtualizarDependente and ExcluirDependente then name
    // the record by plain pointer, while LocalizarDependente goes from an integer key to a
    // pointer. None of these calls is the save: SalvarDependentes is a separate step and covers
    // the list, not one record.
    Dependente* IncluirDependente(const IdDeclaracao& id, std::unique_ptr<Dependente> dependente) override;
    void AtualizarDependente(const IdDeclaracao& id, Dependente* dependente) override;
    void ExcluirDependente(const IdDeclaracao& id, Dependente* dependente) override;
    Dependente* LocalizarDependente(const IdDeclaracao& id, int chave) override;
    double CalcularDeducaoDependentes(const IdDeclaracao& id) override;
    int ContarDependentesBeneficiarios(const IdDeclaracao& id) override;
    int ContarAlimentandosBeneficiarios(const IdDeclaracao& id) override;

    std::shared_ptr<IIteratorAlimentandos> RecuperarAlimentandos(const IdDeclaracao& id) override;
    void SalvarAlimentandos(const IdDeclaracao& id) override;
    Alimentando* IncluirAlimentando(const IdDeclaracao& id,
                                    std::unique_ptr<Alimentando> alimentando) override;
    void AtualizarAlimentando(const IdDeclaracao& id, Alimentando* alimentando) override;
    void ExcluirAlimentando(const IdDeclaracao& id, Alimentando* alimentando) override;
    Alimentando* LocalizarAlimentando(const IdDeclaracao& id, int chave) override;

    // The dependente flag is part of the address of the data, just like the id. It must have the
    // same value in the retrieval, inclusion, exclusion, save and totals that belong together: a
    // row included with true and followed by SalvarRendPJ(id, false) asks for the save of the
    // other set. A figure for both sets takes two calls, one per value.
    double ObterTotalDecimoTerceiroRendPJ(const IdDeclaracao& id, bool dependente) override;
    double ObterTotalPrevidenciaOficialRendPJ(const IdDeclaracao& id, bool dependente) override;
    double ObterTotalImpostoRetidoFonteRendPJ(const IdDeclaracao& id, bool dependente) override;
    double ObterTotalRendimentosRendPJ(const IdDeclaracao& id, bool dependente) override;
    QString ObterMaiorFontePagadoraRendPJ(const IdDeclaracao& id, bool dependente) override;
    std::shared_ptr<IIteratorRendPJ> RecuperarRendPJ(const IdDeclaracao& id, bool dependente) override;
    // Unlike IncluirBem or IncluirDependente, this gives no pointer back. The caller has already
    // given up its handle, so it reaches the row again through RecuperarRendPJ with the same id
    // and flag.
    void IncluirRendPJ(const IdDeclaracao& id, std::unique_ptr<RendPJ> linha, bool dependente) override;
    void SalvarRendPJ(const IdDeclaracao& id, bool dependente) override;
    void ExcluirRendPJ(const IdDeclaracao& id, RendPJ* linha, bool dependente) override;

    RendImpostoPago* RecuperarRendImpostoPago(const IdDeclaracao& id) override;
    void SalvarRendImpostoPago(const IdDeclaracao& id) override;
    RendIsentosNaoTributaveis* RecuperarRendIsentosNaoTributaveis(const IdDeclaracao& id) override;
    void SalvarRendIsentosNaoTributaveis(const IdDeclaracao& id) override;

    double ObterTotalBensAnoAnterior(const IdDeclaracao& id) override;
    double ObterTotalBensAnoAtual(const IdDeclaracao& id) override;
    std::shared_ptr<IIteratorBem> RecuperarBens(const IdDeclaracao& id, TOrdenacao ordenacao) override;
    Bem* IncluirBem(const IdDeclaracao& id, std::unique_ptr<Bem> bem) override;
    void SalvarBens(const IdDeclaracao& id) override;
    void ExcluirBem(const IdDeclaracao& id, Bem* bem) override;
    void AtualizarBem(const IdDeclaracao& id, Bem* bem) override;
    void MudarOrdenacaoBens(const IdDeclaracao& id, TOrdenacao ordenacao) override;

    // Takes the id as a shared_ptr by value, where its neighbours take a reference. The callee can
    // therefore hold a share of the id for longer than the call, and the caller must already have
    // it in a shared_ptr, as RecuperarIdDeclaracao returns it; an IdDeclaracao on the stack will
    // not do.
    Declaracao* RecuperarDeclaracao(std::shared_ptr<IdDeclaracao> id) override;
    void SalvarDeclaracao(const IdDeclaracao& id) override;
    bool VerificarDeclaracao(const IdDeclaracao& id) override;
    void ExcluirDeclaracao(const IdDeclaracao& id) override;
    void LimparCache() override;
    // Names the declarations by their textual identifiers, several at a time, and receives the
    // change itself as a callback. The callback is borrowed by reference, so whatever it captures
    // must stay alive until this call returns.
    void AlterarDeclaracoes(const QStringList& identificadores,
                            const std::function<void()>& alteracao) override;
    // The saves of the rural sections pass through here, each with a callback that does the actual
    // writing. Those callbacks capture their caller's parameters by reference, so salvar has to be
    // run before this method returns; keeping it for later would leave it reading dead variables.
    // The method is public, so a caller can also group several section saves in one callback. Each
    // inner save, for example SalvarBensAR, then enters this method again while the outer call is
    // still running, and any change here must allow for that nesting.
    void SalvarDeUmaVez(const IdDeclaracao& id, const std::function<void()>& salvar) override;
    void SalvarSemDigitacao(const std::function<void()>& salvar) override;

    Inventariante* RecuperarInventariante(const IdDeclaracao& id) override;
    void SalvarInventariante(const IdDeclaracao& id) override;
    Procurador* RecuperarProcurador(const IdDeclaracao& id) override;
    void SalvarProcurador(const IdDeclaracao& id) override;

    ColecaoRendaVariavel* RecuperarRendaVariavel(const IdDeclaracao& id) override;
    void SalvarRendaVariavel(const IdDeclaracao& id) override;
    // The monthly figures are asked for one at a time by id and month, with common operations and
    // day trade as separate questions. The facade has no field to remember an answer, so each call
    // goes through it afresh. The month is a plain int, and its type puts no limit on the value
    // passed.
    double ObterResultadoComuns(const IdDeclaracao& id, int mes) override;
    double ObterResultadoDayTrade(const IdDeclaracao& id, int mes) override;
    double ObterBaseCalculoComuns(const IdDeclaracao& id, int mes) override;
    double ObterBaseCalculoDayTrade(const IdDeclaracao& id, int mes) override;
    double ObterPrejuizoACompensarComuns(const IdDeclaracao& id, int mes) override;
    double ObterPrejuizoACompensarDayTrade(const IdDeclaracao& id, int mes) override;
    double ObterPrejuizoACompensarComunsProximoMes(const IdDeclaracao& id, int mes) override;
    double ObterPrejuizoACompensarDayTradeProximoMes(const IdDeclaracao& id, int mes) override;
    double ObterImpostoDevidoComuns(const IdDeclaracao& id, int mes) override;
    double ObterImpostoDevidoDayTrade(const IdDeclaracao& id, int mes) override;
    double ObterImpostoDevidoMes(const IdDeclaracao& id, int mes) override;
    double ObterIRFonteDayTradeACompensar(const IdDeclaracao& id, int mes) override;
    double ObterIRFonteDayTradeACompensarProximoMes(const IdDeclaracao& id, int mes) override;
    double ObterImpostoAPagar(const IdDeclaracao& id, int mes) override;
    double ObterImpostoRendaFonteLeiMes(const IdDeclaracao& id, int mes) override;
    double ObterTotalImpostoPago(const IdDeclaracao& id) override;
    double ObterGanhoLiquidoTributacaoExclusiva(const IdDeclaracao& id) override;

    double ObterTotalDividasAnoAnterior(const IdDeclaracao& id) override;
    double ObterTotalDividasAnoAtual(const IdDeclaracao& id) override;
    std::shared_ptr<IIteratorDivida> RecuperarDividas(const IdDeclaracao& id, TOrdenacao ordenacao) override;
    Divida* IncluirDivida(const IdDeclaracao& id, std::unique_ptr<Divida> divida) override;
    void SalvarDividas(const IdDeclaracao& id) override;
    void ExcluirDivida(const IdDeclaracao& id, Divida* divida) override;
    void AtualizarDivida(const IdDeclaracao& id, Divida* divida) override;
    void MudarOrdenacaoDividas(const IdDeclaracao& id, TOrdenacao ordenacao) override;

    void ExcluirRepositorioGanhosCapital(const IdDeclaracao& id) override;
    void ExcluirBensGanhosCapitalDoCPF(const IdDeclaracao& id, const QString& cpf) override;
    void SalvarBensGanhosCapital(const IdDeclaracao& id) override;
    bool ExisteBemGanhosCapital(const IdDeclaracao& id) override;
    bool ExisteBemGanhosCapitalDoCPF(const IdDeclaracao& id, const QString& cpf) override;
    ListaTransportesGanhoCapital RecuperarItensTransporteGanhosCapital(const IdDeclaracao& id) override;
    // The totals come back by value, not as a pointer into the controller's data. Changing the
    // returned object is therefore not enough: the new totals go back through
    // AtualizarTransportesGanhosCapital, and SalvarTransportesGanhosCapital, which receives only
    // the id, follows as a separate step.
    TransportesGanhoCapital RecuperarTransportesGanhosCapital(const IdDeclaracao& id) override;
    void SalvarTransportesGanhosCapital(const IdDeclaracao& id) override;
    void AtualizarTransportesGanhosCapital(const IdDeclaracao& id,
                                           const TransportesGanhoCapital& totais) override;
    void IncluirItemTransporteGanhosCapital(const IdDeclaracao& id,
                                            const TransportesGanhoCapital& item) override;
    // Real estate, movable goods and shareholdings are all walked with the same iterator type, but
    // each has its own inclusion, exclusion and save. Code that finds an asset through the common
    // iterator must still know its concrete type to call the matching exclusion, since those
    // parameters name the derived classes.
    std::shared_ptr<IIteratorGanhoCapital> RecuperarBensImoveis(const IdDeclaracao& id) override;
    void IncluirBemImovel(const IdDeclaracao& id, std::unique_ptr<BemImovelGanhoCapital> bem) override;
    void ExcluirBemImovel(const IdDeclaracao& id, BemImovelGanhoCapital* bem) override;
    void SalvarBensImoveis(const IdDeclaracao& id) override;
    std::shared_ptr<IIteratorGanhoCapital> RecuperarBensMoveis(const IdDeclaracao& id) override;
    void SalvarBensMoveis(const IdDeclaracao& id) override;
    void IncluirBemMovel(const IdDeclaracao& id, std::unique_ptr<BemMovelGanhoCapital> bem) override;
    void ExcluirBemMovel(const IdDeclaracao& id, BemMovelGanhoCapital* bem) override;
    std::shared_ptr<IIteratorGanhoCapital> RecuperarBensParticipacao(const IdDeclaracao& id) override;
    void IncluirBemParticipacao(const IdDeclaracao& id,
                                std::unique_ptr<BemParticipacaoSocietariaGanhoCapital> bem) override;
    void ExcluirBemParticipacao(const IdDeclaracao& id, BemParticipacaoSocietariaGanhoCapital* bem) override;
    void SalvarBensParticipacao(const IdDeclaracao& id) override;

    ColecaoRendimentosPF* RecuperarRendimentosPF(const IdDeclaracao& id, bool dependente) override;
    void SalvarRendimentosPF(const IdDeclaracao& id, bool dependente) override;
    double ObterTotalRendPF(const IdDeclaracao& id, bool dependente) override;
    double ObterTotalRendExterior(const IdDeclaracao& id, bool dependente) override;
    double ObterTotalPrevidenciaOficialRendPF(const IdDeclaracao& id, bool dependente) override;
    double ObterTotalDeducaoDependentesRendPF(const IdDeclaracao& id, bool dependente) override;
    double ObterTotalPensaoAlimenticiaRendPF(const IdDeclaracao& id, bool dependente) override;
    double ObterTotalLivroCaixa(const IdDeclaracao& id, bool dependente) override;
    double ObterTotalCarneLeao(const IdDeclaracao& id, bool dependente) override;
    bool ExisteRendimentosPF(const IdDeclaracao& id, bool dependente) override;

    Conjuge* RecuperarConjuge(const IdDeclaracao& id) override;
    void SalvarConjuge(const IdDeclaracao& id) override;
    double CalcularRendimentosConjuge(const IdDeclaracao& id) override;

    double ObterTotalValorPago(const IdDeclaracao& id) override;
    std::shared_ptr<IIteratorPagamento> RecuperarPagamentos(const IdDeclaracao& id,
                                                            TOrdenacao ordenacao) override;
    Pagamento* IncluirPagamento(const IdDeclaracao& id, std::unique_ptr<Pagamento> pagamento) override;
    void SalvarPagamentos(const IdDeclaracao& id) override;
    void ExcluirPagamento(const IdDeclaracao& id, Pagamento* pagamento) override;
    void AtualizarPagamento(const IdDeclaracao& id, Pagamento* pagamento) override;
    void MudarOrdenacaoPagamentos(const IdDeclaracao& id, TOrdenacao ordenacao) override;

    // The exterior flag separates the properties in Brazil from those abroad and is handed to the
    // controller unchanged. As nothing here remembers it between calls, the caller repeats the
    // same value when it includes, updates, reorders and saves the same list.
    std::shared_ptr<IIteratorIdentificacaoAR> RecuperarIdentificacaoAR(const IdDeclaracao& id, bool exterior,
                                                                       TOrdenacao ordenacao) override;
    IdentificacaoAR* IncluirIdentificacaoAR(const IdDeclaracao& id, std::unique_ptr<IdentificacaoAR> imovel,
                                            bool exterior) override;
    void ExcluirIdentificacaoAR(const IdDeclaracao& id, IdentificacaoAR* imovel, bool exterior) override;
    void AtualizarIdentificacaoAR(const IdDeclaracao& id, IdentificacaoAR* imovel, bool exterior) override;
    void MudarOrdenacaoIdentificacaoAR(const IdDeclaracao& id, bool exterior, TOrdenacao ordenacao) override;
    void SalvarIdentificacaoAR(const IdDeclaracao& id, bool exterior) override;
    bool GuardaIdentificacaoAR(const IdDeclaracao& id, const IdentificacaoAR& imovel, bool exterior) override;

    RendTribExclusiva* RecuperarRendTribExclusiva(const IdDeclaracao& id) override;
    void SalvarRendTribExclusiva(const IdDeclaracao& id) override;
    double ObterTotalRendTribExclusiva(const IdDeclaracao& id) override;

    // The list is chosen by id and tipo together, and the same tipo has to accompany every later
    // call on its records. Being a QString, it gets no help from the compiler: a misspelt value
    // builds as well as a correct one.
    std::shared_ptr<IIteratorRendEspecificacoes> RecuperarRendEspecificacoes(const IdDeclaracao& id,
                                                                             const QString& tipo) override;
    void SalvarRendEspecificacoes(const IdDeclaracao& id, const QString& tipo) override;
    void IncluirRendEspecificacao(const IdDeclaracao& id, std::unique_ptr<RendEspecificacao> item,
                                  const QString& tipo) override;
    void AtualizarRendEspecificacao(const IdDeclaracao& id, RendEspecificacao* item,
                                    const QString& tipo) override;
    void ExcluirRendEspecificacao(const IdDeclaracao& id, RendEspecificacao* item,
                                  const QString& tipo) override;
    RendEspecificacao* LocalizarRendEspecificacao(const IdDeclaracao& id, const QString& tipo,
                                                  int chave) override;

    BemAR* IncluirBemAR(const IdDeclaracao& id, std::unique_ptr<BemAR> bem, bool exterior) override;
    void AtualizarBemAR(const IdDeclaracao& id, BemAR* bem, bool exterior) override;
    void ExcluirBemAR(const IdDeclaracao& id, BemAR* bem, bool exterior) override;
    std::shared_ptr<IIteratorBensAR> RecuperarBensAR(const IdDeclaracao& id, bool exterior,
                                                     TOrdenacao ordenacao) override;
    void SalvarBensAR(const IdDeclaracao& id, bool exterior) override;
    bool GuardaBemAR(const IdDeclaracao& id, const BemAR& bem, bool exterior) override;
    void MudarOrdenacaoBensAR(const IdDeclaracao& id, bool exterior, TOrdenacao ordenacao) override;

    DividaAR* IncluirDividaAR(const IdDeclaracao& id, std::unique_ptr<DividaAR> divida,
                              bool exterior) override;
    void AtualizarDividaAR(const IdDeclaracao& id, DividaAR* divida, bool exterior) override;
    void ExcluirDividaAR(const IdDeclaracao& id, DividaAR* divida, bool exterior) override;
    std::shared_ptr<IIteratorDividasAR> RecuperarDividasAR(const IdDeclaracao& id, bool exterior) override;
    void SalvarDividasAR(const IdDeclaracao& id, bool exterior) override;
    bool GuardaDividaAR(const IdDeclaracao& id, const DividaAR& divida, bool exterior) override;

    // The herd has no inclusion, exclusion or update in this facade. Callers work on the rows they
    // get from the iterator, and SalvarRebanhoAR is the step that stores them.
    std::shared_ptr<IIteratorRebanhoAR> RecuperarRebanhoAR(const IdDeclaracao& id, bool exterior) override;
    void SalvarRebanhoAR(const IdDeclaracao& id, bool exterior) override;
    double ObterTotalEstoqueInicialRebanhoAR(const IdDeclaracao& id, bool exterior) override;
    double ObterTotalAquisicoesRebanhoAR(const IdDeclaracao& id, bool exterior) override;
    double ObterTotalNascidosRebanhoAR(const IdDeclaracao& id, bool exterior) override;
    double ObterTotalConsumosPerdasRebanhoAR(const IdDeclaracao& id, bool exterior) override;
    double ObterTotalVendasRebanhoAR(const IdDeclaracao& id, bool exterior) override;

    std::shared_ptr<IIteratorReceitasDespesasAR> RecuperarReceitasDespesasAR(const IdDeclaracao& id) override;
    void SalvarReceitasDespesasAR(const IdDeclaracao& id) override;
    double ObterTotalReceitaBrutaAR(const IdDeclaracao& id) override;
    double ObterTotalDespesaCusteioInvestimentoAR(const IdDeclaracao& id) override;

    // Receipts and expenses abroad have a controller of their own instead of an exterior flag,
    // because the operations differ: these rows can be included, updated and excluded and have a
    // total in dollars, none of which is offered for the rows in Brazil.
    std::shared_ptr<IIteratorReceitasDespesasExteriorAR>
    RecuperarReceitasDespesasExteriorAR(const IdDeclaracao& id) override;
    void SalvarReceitasDespesasExteriorAR(const IdDeclaracao& id) override;
    void AtualizarReceitaDespesaExteriorAR(const IdDeclaracao& id, ReceitaDespesaExteriorAR* linha) override;
    ReceitaDespesaExteriorAR*
    IncluirReceitaDespesaExteriorAR(const IdDeclaracao& id,
                                    std::unique_ptr<ReceitaDespesaExteriorAR> linha) override;
    void ExcluirReceitaDespesaExteriorAR(const IdDeclaracao& id, ReceitaDespesaExteriorAR* linha) override;
    double ObterTotalReceitaBrutaExteriorAR(const IdDeclaracao& id) override;
    double ObterTotalDespesaCusteioInvestimentoExteriorAR(const IdDeclaracao& id) override;
    double ObterTotalResultadoDolarExteriorAR(const IdDeclaracao& id) override;

    ResultadoAR* RecuperarResultadoAR(const IdDeclaracao& id, bool exterior) override;
    void SalvarResultadoAR(const IdDeclaracao& id, bool exterior) override;
    double ObterTotalReceitaBrutaResultadoAR(const IdDeclaracao& id, bool exterior) override;
    double ObterTotalDespesasResultadoAR(const IdDeclaracao& id, bool exterior) override;
    double ObterResultadoIAR(const IdDeclaracao& id, bool exterior) override;
    double ObterResultadoAposCompensacaoAR(const IdDeclaracao& id, bool exterior) override;
    double ObterValorArbitramentoAR(const IdDeclaracao& id, bool exterior) override;
    double ObterResultadoTributavelAR(const IdDeclaracao& id, bool exterior) override;
    double ObterPrejuizoACompensarAR(const IdDeclaracao& id, bool exterior) override;
    double ObterResultadoNaoTributavelAR(const IdDeclaracao& id, bool exterior) override;

    bool ExisteReceitasDespesasAR(const IdDeclaracao& id) override;

    void ExcluirRepositorioVariacaoCambial(const IdDeclaracao& id) override;
    void ExcluirVariacaoCambialDoCPF(const IdDeclaracao& id, const QString& cpf) override;
    bool ExisteVariacaoCambial(const IdDeclaracao& id) override;
    bool ExisteVariacaoCambialCPF(const IdDeclaracao& id, const QString& cpf) override;
    void SalvarVariacaoCambial(const IdDeclaracao& id) override;
    std::shared_ptr<IIteratorVariacaoCambial> RecuperarVariacaoCambialReais(const IdDeclaracao& id) override;
    // The four inclusions of exchange variation take the item by const reference, not as a
    // unique_ptr, so the caller keeps its own object and gets no pointer to a stored one. There is
    // also no save per kind: SalvarVariacaoCambial, with the id alone, serves all four lists.
    void IncluirVariacaoCambialReais(const IdDeclaracao& id, const VariacaoCambialReais& item) override;
    std::shared_ptr<IIteratorVariacaoCambial>
    RecuperarVariacaoCambialMEstrangeira(const IdDeclaracao& id) override;
    void IncluirVariacaoCambialMEstrangeira(const IdDeclaracao& id,
                                            const VariacaoCambialMEstrangeira& item) override;
    std::shared_ptr<IIteratorVariacaoCambial> RecuperarVariacaoCambialMistas(const IdDeclaracao& id) override;
    void IncluirVariacaoCambialMista(const IdDeclaracao& id, const VariacaoCambialMista& item) override;
    std::shared_ptr<IIteratorVariacaoCambial>
    RecuperarVariacaoCambialEspecies(const IdDeclaracao& id) override;
    void IncluirVariacaoCambialEspecie(const IdDeclaracao& id, const Especie& item) override;
    TransportesVariacaoCambial RecuperarTransportesVariacaoCambial(const IdDeclaracao& id) override;
    ListaTransportesVariacaoCambial RecuperarItensTransporteVariacaoCambial(const IdDeclaracao& id) override;
    void AtualizarTransportesVariacaoCambial(const IdDeclaracao& id,
                                             const TransportesVariacaoCambial& transportes) override;
    void IncluirTransportesVariacaoCambial(const IdDeclaracao& id,
                                           const TransportesVariacaoCambial& transportes) override;

    TCodigoCache ObterCacheCarregadoResultadoAR() override;

    int RecuperarProximoNumeroOrdem(const IdDeclaracao& id) override;
    // Source first, destination second. Both parameters have the same type, so swapped arguments
    // compile without a warning and ask for the copy in the opposite direction.
    void CopiarDeclaracao(const IdDeclaracao& origem, const IdDeclaracao& destino) override;

  private:
    // A controller that was never handed over is a wiring fault, not a user's.
    template <class Controlador> static Controlador& Exigir(const std::unique_ptr<Controlador>& controlador)
    {
        // Testing here turns a null dereference, which is undefined behaviour, into an exception
        // that names the problem. For example, RecuperarBensAR on a facade that never received its
        // ControladorBensAR throws std::logic_error before any controller code runs. Operations
        // should reach their controller through this function and not through the field directly.
        if (!controlador)
            throw std::logic_error("fachada sem o controlador pedido");
        // The const applies to the pointer, not to what it points at, so the caller gets a
        // controller it can modify. Forming this reference does not need the controller's full
        // definition, but calling a method on it does, which is why each implementation unit
        // includes the headers of the controllers it uses.
        return *controlador;
    }

    // What a save writes and what it forgets, and the pending list changes.
    GravacaoArmazem gravacao_;

    // Declared first, freed last: the controllers borrow from it.
    std::unique_ptr<CadastrosCompartilhados> compartilhados_;
    // Fields are destroyed in reverse order of declaration: variacaoCambial_ goes first,
    // identificacao_ is the last of the controllers, then come the shared registries and finally
    // gravacao_. Two rules follow. A controller field must stay below compartilhados_, or it would
    // outlive what it borrows; and gravacao_ must stay above both, so that it still exists while
    // controllers and repositories are being taken down.
    std::unique_ptr<ControladorIdentificacao> identificacao_;
    std::unique_ptr<ControladorConjuge> conjuge_;
    std::unique_ptr<ControladorDependente> dependente_;
    std::unique_ptr<ControladorAlimentando> alimentando_;
    std::unique_ptr<ControladorDeclaracao> declaracao_;
    std::unique_ptr<ControladorProcurador> procurador_;
    std::unique_ptr<ControladorRendPJ> rendPJ_;
    std::unique_ptr<ControladorInventariante> inventariante_;
    std::unique_ptr<ControladorRendaVariavel> rendaVariavel_;
    std::unique_ptr<ControladorResumos> resumos_;
    std::unique_ptr<ControladorBens> bens_;
    std::unique_ptr<ControladorPagamentos> pagamentos_;
    std::unique_ptr<ControladorDividas> dividas_;
    std::unique_ptr<ControladorGanhosCapital> ganhosCapital_;
    std::unique_ptr<ControladorRendImpostoPago> rendImpostoPago_;
    std::unique_ptr<ControladorRendimentoPFExterior> rendimentoPFExterior_;
    std::unique_ptr<ControladorIdentificacaoAR> identificacaoAR_;
    std::unique_ptr<ControladorRendIsentosNaoTributaveis> rendIsentos_;
    std::unique_ptr<ControladorRendTribExclusiva> rendTribExclusiva_;
    std::unique_ptr<ControladorRendEspecificacao> rendEspecificacao_;
    std::unique_ptr<ControladorBensAR> bensAR_;
    std::unique_ptr<ControladorDividasAR> dividasAR_;
    std::unique_ptr<ControladorRebanhoAR> rebanhoAR_;
    std::unique_ptr<ControladorReceitasDespesasAR> receitasDespesasAR_;
    std::unique_ptr<ControladorReceitasDespesasExteriorAR> receitasDespesasExteriorAR_;
    std::unique_ptr<ControladorResultadoAR> resultadoAR_;
    std::unique_ptr<ControladorVariacaoCambial> variacaoCambial_;
};
