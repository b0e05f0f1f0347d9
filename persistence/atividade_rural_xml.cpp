/*
 * Maps the rural activity records of a declaration to XML elements and implements the repositories
 * that keep them in memory. A read goes from the central document through ListaLida, which leaves
 * that document untouched, to a factory that builds records from a field table. A save writes the
 * records into a scratch document, compares that with what is stored and replaces the list only
 * when they differ. The central repository records which declaration owns each cache code, and
 * nearly every operation checks that owner first. Records must therefore be retrieved before they
 * are changed or saved.
 */
#include "persistence/atividade_rural_xml.h"

#include "persistence/campo_xml.h"
#include "persistence/esqueleto_xml.h"

#include <stdexcept>

namespace
{

// No element: the constructor's record.
template <class R> std::unique_ptr<R> LerRegistro(const TabelaCampos<R>& campos, NoXML elemento)
{
    // The record is created before the element is looked at, so a null element still yields a
    // usable object and callers never get a null pointer from here.
    auto registro = std::make_unique<R>();
    if (elemento)
        LerCampos(campos, *registro, elemento);
    return registro;
}

// The same table serves CriarElemento and CriarObjeto, so an entry added here is both written and
// read. EstaEmBranco lists its fields by hand and has to be extended separately when a new field
// should keep a record from counting as blank.
const TabelaCampos<IdentificacaoAR>& CamposIdentificacaoAR()
{
    using R = IdentificacaoAR;
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const TabelaCampos<R> campos{
        VESK_CAMPO(Texto, Pais),
        VESK_CAMPO(Texto, Codigo),
        VESK_CAMPO(Texto, NomeImovel),
        VESK_CAMPO(Texto, LocalizacaoImovel),
        VESK_CAMPO(Numero, Area),
        VESK_CAMPO(Numero, Participacao),
        VESK_CAMPO(Texto, CondicaoExploracao),
        VESK_CAMPO(Texto, NumeroDTX),
    };
    return campos;
}

const TabelaCampos<BemAR>& CamposBemAR()
{
    using R = BemAR;
    static const TabelaCampos<R> campos{
        VESK_CAMPO(Texto, Pais),   VESK_CAMPO(Inteiro, PaisBem),      VESK_CAMPO(Texto, Discriminacao),
        VESK_CAMPO(Texto, Codigo), VESK_CAMPO(Numero, ValorAnoAtual),
    };
    return campos;
}

const TabelaCampos<DividaAR>& CamposDividaAR()
{
    using R = DividaAR;
    static const TabelaCampos<R> campos{
        VESK_CAMPO(Texto, Discriminacao),         VESK_CAMPO(Texto, Pais),
        VESK_CAMPO(Numero, ContraidaAnoAnterior), VESK_CAMPO(Numero, ContraidaAnoAtual),
        VESK_CAMPO(Numero, PagaAnoAtual),
    };
    return campos;
}

// These four values are also the ones EstaEmBranco tests for this type, so here a row is blank
// only when every stored value is zero.
const TabelaCampos<ReceitaDespesaExteriorAR>& CamposReceitaDespesaExteriorAR()
{
    using R = ReceitaDespesaExteriorAR;
    static const TabelaCampos<R> campos{
        VESK_CAMPO(Inteiro, CodigoPais),
        VESK_CAMPO(Numero, ReceitaBrutaTotal),
        VESK_CAMPO(Numero, DespesaCusteioInvestimento),
        VESK_CAMPO(Numero, ResultadoDolar),
    };
    return campos;
}

// Covers only the stored values. The links to the receipts registries are set by Vincular after
// each load.
const TabelaCampos<ResultadoAR>& CamposResultadoAR()
{
    using R = ResultadoAR;
    static const TabelaCampos<R> campos{
        VESK_CAMPO(Numero, OpcaoArbitramento),
        VESK_CAMPO(Numero, PrejuizoExercicioAnterior),
        VESK_CAMPO(Numero, ValorAdiantamentoAteAnoAnterior),
        VESK_CAMPO(Numero, ReceitaRecebidaAnoAtualVendaEntregaFutura),
        VESK_CAMPO(Texto, Pais),
    };
    return campos;
}

} // namespace

// ---------------------------------------------------------------------------------------
// Sections and factories

namespace
{

// ListaLida and CompletarGrupo find a stored section by this name, while ObterSecao goes through
// EsqueletoDeclaracaoXML. Both must agree on the name, or a section written by one path would be
// read as missing by the other.
const char* NomeSecao(bool exterior)
{
    return exterior ? "ATIVIDADERURAL_EXTERIOR" : "ATIVIDADERURAL_BRASIL";
}

} // namespace

// Changes the document even when the caller writes nothing afterwards, so it belongs on write
// paths only; reading goes through ListaLida.
NoXML FabricaAtividadeRural::ObterSecao(DocumentoXML& documento, bool exterior)
{
    NoXML secao = EsqueletoDeclaracaoXML::ObterSecaoAtividadeRural(ElementoXML::Raiz(documento), exterior);
    EsqueletoDeclaracaoXML::CompletarSecaoAtividadeRural(secao, exterior);
    return secao;
}

NoXML FabricaAtividadeRural::ObterLista(DocumentoXML& documento, bool exterior, const char* lista)
{
    // The section is completed before the lookup, so a list missing from a stored section has been
    // added by the time child looks for it.
    return ObterSecao(documento, exterior).child(lista);
}

// The node returned may live in the document or in rascunho, so the caller must keep rascunho
// alive until it has finished reading. The loaders declare it next to the call for that reason.
NoXML FabricaAtividadeRural::ListaLida(DocumentoXML& documento, bool exterior, const char* lista,
                                       DocumentoXML& rascunho)
{
    // Looks the section up directly under the root instead of calling ObterSecao, which would
    // create it and turn a plain read into a change of the document.
    NoXML secao = ElementoXML::Raiz(documento).child(NomeSecao(exterior));
    if (!secao)
        return EsqueletoDeclaracaoXML::ObterSecaoAtividadeRural(rascunho.append_child("Declaracao"), exterior)
            .child(lista);
    NoXML guardada = secao.child(lista);
    if (!EsqueletoDeclaracaoXML::TemLinhasFixas(lista, exterior))
        return guardada;
    // The fixed rows the stored list lacks (the list itself, missing) read as a new section holds
    // them, as every write stores them (CompletarGrupo): what is typed into such a row is kept, and
    // the write adds nothing the reading did not show.
    NoXML copia = guardada ? rascunho.append_copy(guardada) : rascunho.append_child(lista);
    // The copy is used only when rows had to be added to it. For example, a Brazil month list
    // stored with 11 of its 12 months comes back as a copy with 12, while one stored with all 12
    // comes back as the document's own element.
    return EsqueletoDeclaracaoXML::CompletarLinhasAtividadeRural(copia, exterior) ? copia : guardada;
}

bool FabricaAtividadeRural::CompletarGrupo(NoXML raiz, bool exterior)
{
    NoXML secao = raiz.child(NomeSecao(exterior));
    // The null test comes first, so a missing section gives false and is not created.
    return secao && EsqueletoDeclaracaoXML::CompletarSecaoAtividadeRural(secao, exterior);
}

void FabricaIdentificacaoAR::CriarElemento(const IdentificacaoAR& imovel, NoXML elemento)
{
    EscreverCampos(CamposIdentificacaoAR(), imovel, elemento);
}

std::unique_ptr<IdentificacaoAR> FabricaIdentificacaoAR::CriarObjeto(NoXML elemento)
{
    return LerRegistro<IdentificacaoAR>(CamposIdentificacaoAR(), elemento);
}

bool FabricaIdentificacaoAR::EstaEmBranco(const IdentificacaoAR& imovel, bool)
{
    // Texts are trimmed first, so a name of three spaces still counts as blank, while an area of
    // 0.5 alone makes the property worth writing.
    return imovel.GetNomeImovel().trimmed().isEmpty() && imovel.GetCodigo().trimmed().isEmpty() &&
           imovel.GetLocalizacaoImovel().trimmed().isEmpty() && imovel.GetNumeroDTX().trimmed().isEmpty() &&
           imovel.GetCondicaoExploracao().trimmed().isEmpty() && imovel.GetArea() == 0 &&
           imovel.GetParticipacao() == 0;
}

// Both the writer and the field table for herds live in EsqueletoDeclaracaoXML, so a change to the
// herd fields is made there and reaches reading and writing alike.
void FabricaRebanhoAR::CriarElemento(const RebanhoAR& rebanho, NoXML elemento)
{
    EsqueletoDeclaracaoXML::CriarElementoRebanhoAR(rebanho, elemento);
}

std::unique_ptr<RebanhoAR> FabricaRebanhoAR::CriarObjeto(NoXML elemento)
{
    return LerRegistro<RebanhoAR>(EsqueletoDeclaracaoXML::CamposRebanhoAR(), elemento);
}

void FabricaBemAR::CriarElemento(const BemAR& bem, NoXML elemento)
{
    EscreverCampos(CamposBemAR(), bem, elemento);
}

std::unique_ptr<BemAR> FabricaBemAR::CriarObjeto(NoXML elemento)
{
    return LerRegistro<BemAR>(CamposBemAR(), elemento);
}

bool FabricaBemAR::EstaEmBranco(const BemAR& bem, bool exterior)
{
    // The side is passed on because whether a country counts as given depends on it; the remaining
    // tests are the same for both sides.
    return !bem.TemPaisInformado(exterior) && bem.GetCodigo().trimmed().isEmpty() &&
           bem.GetDiscriminacao().trimmed().isEmpty() && bem.GetValorAnoAtual() == 0;
}

void FabricaDividaAR::CriarElemento(const DividaAR& divida, NoXML elemento)
{
    EscreverCampos(CamposDividaAR(), divida, elemento);
}

std::unique_ptr<DividaAR> FabricaDividaAR::CriarObjeto(NoXML elemento)
{
    return LerRegistro<DividaAR>(CamposDividaAR(), elemento);
}

bool FabricaDividaAR::EstaEmBranco(const DividaAR& divida, bool)
{
    // Pais is not tested, so a debt with only Pais set counts as blank and GravarLista leaves it
    // out unless the file already held it that way.
    return divida.GetDiscriminacao().trimmed().isEmpty() && divida.GetPagaAnoAtual() == 0 &&
           divida.GetContraidaAnoAnterior() == 0 && divida.GetContraidaAnoAtual() == 0;
}

void FabricaReceitaDespesaAR::CriarElemento(const ReceitaDespesaAR& mes, NoXML elemento)
{
    EsqueletoDeclaracaoXML::CriarElementoReceitaDespesaAR(mes, elemento);
}

std::unique_ptr<ReceitaDespesaAR> FabricaReceitaDespesaAR::CriarObjeto(NoXML elemento)
{
    return LerRegistro<ReceitaDespesaAR>(EsqueletoDeclaracaoXML::CamposReceitaDespesaAR(), elemento);
}

void FabricaReceitaDespesaExteriorAR::CriarElemento(const ReceitaDespesaExteriorAR& linha, NoXML elemento)
{
    EscreverCampos(CamposReceitaDespesaExteriorAR(), linha, elemento);
}

std::unique_ptr<ReceitaDespesaExteriorAR> FabricaReceitaDespesaExteriorAR::CriarObjeto(NoXML elemento)
{
    return LerRegistro<ReceitaDespesaExteriorAR>(CamposReceitaDespesaExteriorAR(), elemento);
}

bool FabricaReceitaDespesaExteriorAR::EstaEmBranco(const ReceitaDespesaExteriorAR& linha, bool)
{
    return linha.GetCodigoPais() == 0 && linha.GetReceitaBrutaTotal() == 0 &&
           linha.GetDespesaCusteioInvestimento() == 0 && linha.GetResultadoDolar() == 0;
}

void FabricaResultadoAR::CriarElemento(const ResultadoAR& resultado, NoXML elemento)
{
    EscreverCampos(CamposResultadoAR(), resultado, elemento);
}

std::unique_ptr<ResultadoAR> FabricaResultadoAR::CriarObjeto(NoXML elemento)
{
    return LerRegistro<ResultadoAR>(CamposResultadoAR(), elemento);
}

// ---------------------------------------------------------------------------------------
// Messages and caches

namespace
{
const QString PrefixoRepositorio = QStringLiteral("Repositório XML - ");
}

// The leading space is part of the result, so callers append it straight after the name, as in
// "Bens Rurais" followed by " Brasil".
QString MensagensAR::Lado(bool exterior)
{
    return exterior ? QStringLiteral(" Exterior") : QStringLiteral(" Brasil");
}

QString MensagensAR::Carregar(bool exterior) const
{
    return PrefixoRepositorio + QStringLiteral("Erro carregando cache local de ") + plural + Lado(exterior);
}
QString MensagensAR::Recuperar(bool exterior) const
{
    return PrefixoRepositorio + QStringLiteral("Erro recuperando cache local de ") + plural + Lado(exterior);
}
QString MensagensAR::Ordenar(bool exterior) const
{
    return PrefixoRepositorio + QStringLiteral("Erro ao mudar índice de ordenação de ") + plural +
           Lado(exterior);
}
QString MensagensAR::Incluir(bool exterior) const
{
    return PrefixoRepositorio + QStringLiteral("Erro ao Incluir ") + singular + Lado(exterior) +
           QStringLiteral(" no repositório");
}
namespace
{
// Names the section twice. For the assets in Brazil, Excluir gives "Repositório XML - Excluir Bens
// Rurais Brasil antes de Recuperar Bens Rurais Brasil".
QString AntesDeRecuperar(const QString& acao, const QString& entidade, bool exterior)
{
    const QString secao = entidade + MensagensAR::Lado(exterior);
    return PrefixoRepositorio + acao + QLatin1Char(' ') + secao + QStringLiteral(" antes de Recuperar ") +
           secao;
}
} // namespace
QString MensagensAR::ExcluirAntes(bool exterior) const
{
    return AntesDeRecuperar(QStringLiteral("Excluir"), entidade, exterior);
}
QString MensagensAR::AtualizarAntes(bool exterior) const
{
    return AntesDeRecuperar(QStringLiteral("Atualizar"), entidade, exterior);
}
QString MensagensAR::SalvarAntes(bool exterior) const
{
    return AntesDeRecuperar(QStringLiteral("Salvar"), entidade, exterior);
}
QString MensagensAR::Salvar(bool exterior) const
{
    return PrefixoRepositorio + QStringLiteral("Erro salvando ") + plural + Lado(exterior);
}

// The values are positional: plural, singular, entidade. Here entidade is the singular form,
// whereas assets and debts use the plural in their before-load messages.
MensagensAR SecaoIdentificacaoAR::Mensagens()
{
    return {QStringLiteral("Identificação de Imóveis Rurais"),
            QStringLiteral("Identificação de Imóvel Rural"), QStringLiteral("Identificação de Imóvel Rural")};
}
MensagensAR SecaoBensAR::Mensagens()
{
    return {QStringLiteral("Bens Rurais"), QStringLiteral("Bem Rural"), QStringLiteral("Bens Rurais")};
}
MensagensAR SecaoDividasAR::Mensagens()
{
    return {QStringLiteral("Dividas Rurais"), QStringLiteral("Divida Rural"),
            QStringLiteral("Dividas Rurais")};
}

// Needs both conditions: the declaration is open, and the owner recorded for the code has the same
// identifier. The comparison is by identifier, not by object, and a code freed by Liberar has a
// null owner and so gives false.
bool CacheAR::Contem(const IdDeclaracao& id, int codigo) const
{
    if (!central_->EhDeclaracaoAberta(id))
        return false;
    const auto dono = central_->ObterIdDeclaracaoCache(codigo);
    return dono && dono->GetIDDeclaracao() == id.GetIDDeclaracao();
}

bool CacheAR::ContemAberta(int codigo) const
{
    // With no declaration open there is nothing to compare, and the answer is false.
    const auto aberta = central_->ObterIdDeclaracaoAberta();
    return aberta && Contem(*aberta, codigo);
}

// The name of novo decides which list is replaced. The section takes a copy, so novo may belong to
// a scratch document that is dropped after the call.
void CacheAR::SubstituirNaSecao(bool exterior, NoXML novo) const
{
    NoXML secao = FabricaAtividadeRural::ObterSecao(central_->ObterDocumentoDeclaracao(), exterior);
    NoXML antigo = secao.child(novo.name());
    // The copy goes in beside the old list before that one is removed. This keeps the list's
    // position among its siblings, and a failed copy leaves the stored list in place.
    NoXML copia = antigo ? secao.insert_copy_after(novo, antigo) : secao.append_copy(novo);
    if (!copia)
        throw std::runtime_error("lista rural não pôde ser substituída");
    if (antigo)
        secao.remove_child(antigo);
}

// ---------------------------------------------------------------------------------------
// Herd

namespace
{
// The singular is used only by Incluir, which neither the herd nor the result repository calls.
MensagensAR MensagensRebanho()
{
    return {QStringLiteral("Rebanhos"), QString(), QStringLiteral("Rebanhos")};
}
MensagensAR MensagensResultado()
{
    return {QStringLiteral("Apuração de Resultado Rural"), QString(),
            QStringLiteral("Apuração de Resultado Rural")};
}
} // namespace

TCodigoCache RepositorioRebanhoARXML::ObterCacheCarregado()
{
    // Brazil's code is also the answer when nothing is loaded or when the side abroad has lost its
    // owner, so this value alone does not prove that a cache is loaded.
    return ultimoExterior_ && cache_.TemDono(CacheRebanhoARExterior) ? CacheRebanhoARExterior
                                                                     : CacheRebanhoARBrasil;
}

std::shared_ptr<IIteratorRebanhoAR> RepositorioRebanhoARXML::Recuperar(const IdDeclaracao& id, bool exterior)
{
    // Another declaration is about to be opened, so the rows of both sides are dropped, not just
    // those of the side asked for. Pointers to the old rows end here, but the collection objects
    // remain.
    if (!cache_.Central().EhDeclaracaoAberta(id)) {
        brasil_.Limpar();
        exterior_.Limpar();
    }
    if (!cache_.Contem(id, Codigo(exterior)))
        GarantirCache(id, exterior);
    // Set only after loading has succeeded, so a failed retrieval leaves the previous side as the
    // last one retrieved.
    ultimoExterior_ = exterior;
    return DoLado(exterior).colecao;
}

void RepositorioRebanhoARXML::GarantirCache(const IdDeclaracao& id, bool exterior)
{
    try {
        ComMensagemRepositorio(MensagensRebanho().Recuperar(exterior), [&] {
            if (!cache_.Central().EhDeclaracaoAberta(id))
                cache_.Central().AbrirDeclaracao(id);
            // Asked again after opening, because the question is now about the declaration that is
            // open, whichever branch led here.
            if (!cache_.ContemAberta(Codigo(exterior)))
                CarregarCache(exterior);
        });
    } catch (...) {
        // CarregarCache claims the code before it reads, so a failure could leave the code owned
        // with no rows behind it. Emptying the side and freeing the code makes the next Recuperar
        // load again.
        DoLado(exterior).Limpar();
        cache_.Liberar(Codigo(exterior));
        throw;
    }
}

void RepositorioRebanhoARXML::CarregarCache(bool exterior)
{
    ComMensagemRepositorio(MensagensRebanho().Carregar(exterior), [&] {
        cache_.Reivindicar(Codigo(exterior));
        DocumentoXML nova;
        // No blank records are collected here, since a herd never counts as blank. The scratch
        // document must last until CriarLista has read the rows, because the list may have been
        // built in it.
        DoLado(exterior).Preencher(FabricaColecaoRebanhoAR::CriarLista(FabricaAtividadeRural::ListaLida(
            cache_.Central().ObterDocumentoDeclaracao(), exterior, "RebanhosAR", nova)));
    });
}

void RepositorioRebanhoARXML::Salvar(const IdDeclaracao& id, bool exterior)
{
    // Saving a side that was never loaded would compare and write an empty list over the stored
    // herds, so it is refused before anything is touched.
    if (!cache_.Contem(id, Codigo(exterior)))
        throw ERepositorioXMLError(MensagensRebanho().SalvarAntes(exterior));
    ComMensagemRepositorio(MensagensRebanho().Salvar(exterior), [&] {
        cache_.GravarLista<FabricaColecaoRebanhoAR>(exterior, "RebanhosAR", DoLado(exterior));
    });
}

// ---------------------------------------------------------------------------------------
// Result

RepositorioResultadoARXML::RepositorioResultadoARXML(std::shared_ptr<IRepositorioVeskXML> central)
    : cache_(std::move(central)), brasil_(std::make_unique<ResultadoAR>()),
      exterior_(std::make_unique<ResultadoAR>())
{
}

void RepositorioResultadoARXML::SetCadastroReceitasDespesasAR(CadastroReceitasDespesasAR* cadastro)
{
    receitasBrasil_ = cadastro;
}

void RepositorioResultadoARXML::SetCadastroReceitasDespesasExteriorAR(
    CadastroReceitasDespesasExteriorAR* cadastro)
{
    receitasExterior_ = cadastro;
}

// Either registry may still be null, as both start that way, and is then passed on as null. This
// runs only when a side is loaded, so a registry set later reaches the record at that side's next
// load.
void RepositorioResultadoARXML::Vincular(ResultadoAR& resultado) const
{
    resultado.SetCadastroReceitasDespesasAR(receitasBrasil_);
    resultado.SetCadastroReceitasDespesasExteriorAR(receitasExterior_);
}

TCodigoCache RepositorioResultadoARXML::ObterCacheCarregado()
{
    return ultimoExterior_ && cache_.TemDono(CacheResultadoARExterior) ? CacheResultadoARExterior
                                                                       : CacheResultadoARBrasil;
}

// The pointer stays valid for the repository's life, but the values behind it change when the side
// is loaded for another declaration.
ResultadoAR* RepositorioResultadoARXML::Recuperar(const IdDeclaracao& id, bool exterior)
{
    if (!cache_.Contem(id, Codigo(exterior)))
        CarregarCache(id, exterior);
    ultimoExterior_ = exterior;
    return &DoLado(exterior);
}

// The side's record keeps its identity: new values are read into it, so a reference a caller
// holds never dangles.
void RepositorioResultadoARXML::CarregarCache(const IdDeclaracao& id, bool exterior)
{
    try {
        ComMensagemRepositorio(MensagensResultado().Recuperar(exterior), [&] {
            // Opening must come before the claim, because Reivindicar records whichever
            // declaration is open at that moment as the owner.
            cache_.Central().AbrirDeclaracao(id);
            cache_.Reivindicar(Codigo(exterior));
            DocumentoXML nova;
            // Assigns into the existing object instead of replacing the pointer. A missing element
            // gives a default record, which clears the values of the declaration loaded before.
            DoLado(exterior) = *FabricaResultadoAR::CriarObjeto(FabricaAtividadeRural::ListaLida(
                cache_.Central().ObterDocumentoDeclaracao(), exterior, "ResultadoAR", nova));
        });
    } catch (...) {
        // Puts the side back to default values so that no half-loaded result is left. The record
        // assigned was never linked, so Vincular has to follow on this path as well as after a
        // successful load.
        DoLado(exterior) = ResultadoAR();
        cache_.Liberar(Codigo(exterior));
        Vincular(DoLado(exterior));
        throw;
    }
    Vincular(DoLado(exterior));
}

void RepositorioResultadoARXML::Salvar(const IdDeclaracao& id, bool exterior)
{
    if (!cache_.Contem(id, Codigo(exterior)))
        throw ERepositorioXMLError(MensagensResultado().SalvarAntes(exterior));
    ComMensagemRepositorio(MensagensResultado().Salvar(exterior), [&] {
        DocumentoXML rascunho;
        NoXML novo = rascunho.append_child("ResultadoAR");
        FabricaResultadoAR::CriarElemento(DoLado(exterior), novo);
        // "<ResultadoAR/>" reads as every value at its default: it stays while that is what is held.
        const bool mesmo = cache_.GuardaOMesmo(exterior, novo, [](NoXML lido, NoXML destino) {
            // The stored element is read and written again before the comparison, so both sides
            // come from the same writer and a mere difference in how the file spells a value does
            // not count as a change.
            FabricaResultadoAR::CriarElemento(*FabricaResultadoAR::CriarObjeto(lido), destino);
        });
        if (!mesmo)
            cache_.SubstituirNaSecao(exterior, novo);
        // Runs in both cases; the comparison decides only whether the element is replaced.
        cache_.Central().SalvarArquivoDeclaracao();
    });
}

// ---------------------------------------------------------------------------------------
// Receipts and expenses abroad

ReceitaDespesaExteriorAR*
RepositorioReceitasDespesasExteriorARXML::Incluir(const IdDeclaracao& id,
                                                  std::unique_ptr<ReceitaDespesaExteriorAR> linha)
{
    return ComMensagemRepositorio(
        PrefixoRepositorio +
            QStringLiteral("Erro ao incluir Receitas e Despesas Rurais Exterior no repositório"),
        [&] {
            // Checked inside the wrapped block, so a null row is reported under the same message
            // as any other failure to include.
            if (!linha)
                throw std::invalid_argument("linha nula");
            // Loading has to come before the element is added. In the other order a first load
            // would read the new element as a stored row, and the row would then be appended a
            // second time.
            GarantirCacheDe(id);
            // A blank row (the ficha's new one, before anything is typed) adds nothing to the document.
            if (!FabricaReceitaDespesaExteriorAR::EstaEmBranco(*linha, true))
                FabricaReceitaDespesaExteriorAR::CriarElemento(
                    *linha, FabricaAtividadeRural::ObterLista(cache_.Central().ObterDocumentoDeclaracao(),
                                                              true, "RDsAR")
                                .append_child("RDAR"));
            // Takes ownership, so the element had to be written from the row before this point. A
            // blank row joins the list too, and is written by a later save once it has been filled
            // in.
            ReceitaDespesaExteriorAR* propria = lado_.Acrescentar(std::move(linha));
            lado_.alterado = true;
            return propria;
        });
}

void RepositorioReceitasDespesasExteriorARXML::Excluir(const IdDeclaracao& id,
                                                       ReceitaDespesaExteriorAR* linha)
{
    if (!CacheDe(id))
        throw ERepositorioXMLError(Mensagens().ExcluirAntes(true));
    // A pointer that is not one of this side's rows changes nothing and leaves the flag alone. A
    // removed row is destroyed at once, while its element stays in the document until a save
    // rebuilds the list.
    if (lado_.Remover(linha))
        lado_.alterado = true;
}

// The row is edited in place by its holder, so this only marks the side as changed; the pointer
// passed is not examined.
void RepositorioReceitasDespesasExteriorARXML::Atualizar(const IdDeclaracao& id, ReceitaDespesaExteriorAR*)
{
    if (!CacheDe(id))
        throw ERepositorioXMLError(Mensagens().AtualizarAntes(true));
    lado_.alterado = true;
}

void RepositorioReceitasDespesasExteriorARXML::Salvar(const IdDeclaracao& id)
{
    SalvarLado(id, Mensagens().SalvarAntes(true));
    // Reached only when the save did not throw, so after a failure the changes still count as
    // unsaved.
    lado_.alterado = false;
}

bool RepositorioReceitasDespesasExteriorARXML::Guarda(const IdDeclaracao& id,
                                                      const ReceitaDespesaExteriorAR& linha)
{
    if (!CacheDe(id))
        return false;
    // A filled row counts without a check that it belongs to this side. A blank one counts only
    // while brancos still holds the element it was read from.
    return !FabricaReceitaDespesaExteriorAR::EstaEmBranco(linha, true) || lado_.brancos.Guardado(linha);
}

bool RepositorioReceitasDespesasExteriorARXML::TemAlteracoes() const
{
    const auto aberta = cache_.Central().ObterIdDeclaracaoAberta();
    // The flag alone is not enough, because Limpar does not reset it. Requiring the open
    // declaration to own the cache keeps a leftover flag from causing a save into another
    // declaration.
    return lado_.alterado && aberta && CacheDe(*aberta);
}

void RepositorioReceitasDespesasExteriorARXML::SalvarAlteracoes()
{
    // TemAlteracoes has just found an open declaration, so the pointer dereferenced here is not
    // null.
    if (TemAlteracoes())
        Salvar(*cache_.Central().ObterIdDeclaracaoAberta());
}
