/*
 * Turns the currency variation items of a declaration into XML elements and back, and keeps them
 * in one document grouped by kind. Writing goes down from the repository's Grupo through the item,
 * sheet and part factories, which pick the concrete class by dynamic_cast; reading takes the kind
 * from the caller. Both directions use the same field tables. Changes stay in memory, marked in
 * alteracao_ for items and in the TransportesXML member for totals, until a save writes the whole
 * document. The declaration has to be open before the document is touched: reads and Incluir open
 * it, while saves and deletions refuse one that is not.
 */
#include "persistence/variacao_cambial_xml.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace
{

const char* const RaizVariacaoCambial = "VariacaoCambial";

// Decoded as UTF-8 because the messages hold accented letters. The prefix is the one
// TransportesXML puts on its messages, so errors about items and about totals read alike.
QString PrefixadoVC(const char* texto)
{
    return QStringLiteral("Repositório XML - ") + QString::fromUtf8(texto);
}

const char* const MensagemRecuperarVC = "Erro recuperando Variação Cambial";
const char* const MensagemExcluirAntes =
    "Excluir Repositório Variação Cambial antes de Recuperar Repositório Variação Cambial";

// Both existence checks and ExcluirItensDoCPF walk this list, so a kind left out of it would be
// neither found nor cleaned. A new kind also needs its names in ObterNomes and its branches in
// FabricaVariacaoCambial.
constexpr TipoVariacaoCambial TodosTipos[] = {tvcReais, tvcMEstrangeira, tvcMista, tvcEspecie};

// What every item and every sheet starts with.
void EscreverIdentidade(const VariacaoCambial& item, NoXML elemento)
{
    AtributoXML::EscreverInteiro(elemento, "NumeroItem", item.GetNumeroItem());
    AtributoXML::EscreverTexto(elemento, "CPFContribuinte", item.GetCPFContribuinte());
}

// Counterpart of EscreverIdentidade. RecuperarDoCPF filters on the CPF loaded here, while
// ExcluirItensDoCPF reads the same attribute straight from the element, so its name has to stay
// equal in all these places.
void LerIdentidade(VariacaoCambial& item, NoXML elemento)
{
    AtributoXML::LerInteiro(elemento, "NumeroItem", item, &VariacaoCambial::SetNumeroItem);
    item.SetCPFContribuinte(AtributoXML::Texto(elemento, "CPFContribuinte"));
}

// Only the fields that real and foreign sheets share. One table serves EscreverCampos and
// LerCampos, so a field added here is both written and read; the static is built once, on the
// first call.
const TabelaCampos<ApuracaoVC>& CamposApuracao()
{
    using R = ApuracaoVC;
    static const TabelaCampos<R> campos{
        VESK_CAMPO(Numero, Aquisicao),
        VESK_CAMPO(Numero, Alienacao),
        VESK_CAMPO(Numero, TotalRecebidoParcelas),
        VESK_CAMPO(Numero, TotalCustoParcelas),
        VESK_CAMPO(Numero, GanhoCapital1),
        VESK_CAMPO(Numero, TotalReducao),
        VESK_CAMPO(Numero, GanhoCapital2),
        VESK_CAMPO(Numero, TotalImpostoDevido),
        VESK_CAMPO(Numero, TotalImpostoPago),
        VESK_CAMPO(Numero, GanhoCapital3),
        VESK_CAMPO(Numero, Reducao7713),
        VESK_CAMPO(Numero, ReducaoMP252),
        VESK_CAMPO(Numero, CompensacaoMP252),
    };
    return campos;
}

// Applied to the same element as CamposApuracao, after it, so no name may appear in both tables.
// The instalments are not listed because they go into a child element of their own.
const TabelaCampos<ApuracaoVCReal>& CamposApuracaoReal()
{
    using R = ApuracaoVCReal;
    static const TabelaCampos<R> campos{
        VESK_CAMPO(Flag, IndUltimaParcela),      VESK_CAMPO(Data, DataUltimaParcela),
        VESK_CAMPO(Numero, ReducaoAjuste),       VESK_CAMPO(Numero, GanhoCapital4),
        VESK_CAMPO(Numero, ImpostoAjuste),       VESK_CAMPO(Numero, SaldoImpostoAjuste),
        VESK_CAMPO(Numero, ImpostoPagoAjuste),   VESK_CAMPO(Numero, ReducaoAjusteMP),
        VESK_CAMPO(Numero, CompensacaoAjusteMP), VESK_CAMPO(Numero, GanhoCapital5),
        VESK_CAMPO(Numero, GanhoCapital6),       VESK_CAMPO(Flag, IndFichaAjuste),
    };
    return campos;
}

const TabelaCampos<ApuracaoVCEstrangeira>& CamposApuracaoEstrangeira()
{
    using R = ApuracaoVCEstrangeira;
    static const TabelaCampos<R> campos{VESK_CAMPO(Numero, CotacaoVista),
                                        VESK_CAMPO(Numero, GanhoCapital1Reais)};
    return campos;
}

// Shared by real and foreign instalments; the foreign ones add CamposPrazoEstrangeira on the same
// element.
const TabelaCampos<PrazoVC>& CamposPrazo()
{
    using R = PrazoVC;
    static const TabelaCampos<R> campos{
        VESK_CAMPO(Data, DataRecebimentoParcela),    VESK_CAMPO(Inteiro, NumeroOrdem),
        VESK_CAMPO(Numero, RecebidoParcela),         VESK_CAMPO(Numero, CustoParcela),
        VESK_CAMPO(Numero, GanhoCapital1Parcela),    VESK_CAMPO(Numero, ReducaoParcela),
        VESK_CAMPO(Numero, GanhoCapital2Parcela),    VESK_CAMPO(Numero, ImpostoDevidoParcela),
        VESK_CAMPO(Numero, ImpostoPagoParcela),      VESK_CAMPO(Numero, ReducaoParcelaMP252),
        VESK_CAMPO(Numero, CompensacaoParcelaMP252), VESK_CAMPO(Numero, GanhoCapital3Parcela),
    };
    return campos;
}

const TabelaCampos<PrazoVCEstrangeira>& CamposPrazoEstrangeira()
{
    using R = PrazoVCEstrangeira;
    static const TabelaCampos<R> campos{VESK_CAMPO(Numero, CotacaoDolar),
                                        VESK_CAMPO(Numero, GanhoCapital1Real),
                                        VESK_CAMPO(Numero, TotalReducaoParcela)};
    return campos;
}

// The item number and CPF are left out because EscreverIdentidade and LerIdentidade handle them
// for items of every kind.
const TabelaCampos<Especie>& CamposEspecie()
{
    using R = Especie;
    static const TabelaCampos<R> campos{VESK_CAMPO(Texto, NomePais), VESK_CAMPO(Texto, NomeMoeda),
                                        VESK_CAMPO(Numero, GanhoCapital), VESK_CAMPO(Numero, Imposto)};
    return campos;
}

// A part written through its factory; a part never set leaves its element bare.
template <class Fabrica, class Parte> void EscreverParte(const Parte* parte, NoXML pai)
{
    NoXML elemento = pai.append_child(Fabrica::Elemento);
    if (parte != nullptr)
        Fabrica::CriarElemento(*parte, elemento);
}

// The element is appended before the null test, so an item has it even without a collection. Since
// LerColecaoVC builds a collection in every case, one that was null when written comes back empty,
// not null.
template <class FabricaColecao, class Colecao> void EscreverColecaoVC(const Colecao* colecao, NoXML pai)
{
    NoXML elemento = pai.append_child(FabricaColecao::Elemento);
    if (colecao != nullptr)
        FabricaColecao::CriarElemento(colecao->GetLista(), elemento);
}

template <class FabricaColecao, class Colecao> std::unique_ptr<Colecao> LerColecaoVC(NoXML pai)
{
    return std::make_unique<Colecao>(
        FabricaColecao::CriarLista(FilhoGarantido(pai, FabricaColecao::Elemento)));
}

std::unique_ptr<IdentificacaoVC> LerIdentificacao(NoXML pai)
{
    return FabricaIdentificacaoVC::CriarObjeto(FilhoGarantido(pai, FabricaIdentificacaoVC::Elemento));
}

// Expects the identity and the common fields to be on the element already, as
// FabricaApuracaoVC::CriarElemento does. The instalments' element is appended even when the
// collection is null, since EscreverPrazos tests that only afterwards.
void EscreverApuracaoReal(const ApuracaoVCReal& apuracao, NoXML elemento)
{
    EscreverCampos(CamposApuracaoReal(), apuracao, elemento);
    FabricaColecaoPrazoVC::CriarElemento(apuracao.GetColecaoPrazoVCReal(),
                                         elemento.append_child(FabricaColecaoPrazoVC::ElementoReal));
}

void EscreverApuracaoEstrangeira(const ApuracaoVCEstrangeira& apuracao, NoXML elemento)
{
    EscreverCampos(CamposApuracaoEstrangeira(), apuracao, elemento);
    FabricaColecaoPrazoVC::CriarElemento(apuracao.GetColecaoPrazoVCE(),
                                         elemento.append_child(FabricaColecaoPrazoVC::ElementoEstrangeira));
}

// Writes one child per instalment in list order. A null collection adds nothing and null entries
// are skipped, so a list of three with one null gives two children.
template <class Prazo> void EscreverPrazos(const ColecaoDona<Prazo>* colecao, NoXML elemento)
{
    if (colecao == nullptr)
        return;
    for (const auto& prazo : colecao->GetLista())
        if (prazo)
            FabricaPrazoVC::CriarElemento(*prazo, elemento.append_child(FabricaPrazoVC::Item));
}

// Removes the children that belong to the person; keeps everything else as it stands.
void RemoverFilhosDoCPF(NoXML pai, const char* nomeFilho, const QString& chave)
{
    // Gathered first and removed in a second pass: removing a child while the loop stands on it
    // would take away the node the loop needs to reach the next one.
    std::vector<NoXML> removidos;
    for (NoXML filho : pai.children(nomeFilho))
        if (CPFPertenceAChave(AtributoXML::Texto(filho, "CPFContribuinte"), chave))
            removidos.push_back(filho);
    for (NoXML filho : removidos)
        pai.remove_child(filho);
}

} // namespace

// ---------------------------------------------------------------------------------------
// Parts

const TabelaCampos<IdentificacaoVC>& FabricaIdentificacaoVC::Campos()
{
    using R = IdentificacaoVC;
    static const TabelaCampos<R> campos{
        VESK_CAMPO(Texto, NomeAdquirente),    VESK_CAMPO(Texto, NumeroAdquirente),
        VESK_CAMPO(Texto, DescricaoBem),      VESK_CAMPO(Texto, EnderecoBem),
        VESK_CAMPO(Texto, DescricaoOperacao), VESK_CAMPO(Data, DataAquisicao),
        VESK_CAMPO(Data, DataAlienacao),      VESK_CAMPO(Flag, IndicadorPrestacao),
    };
    return campos;
}

const TabelaCampos<ImpostoConsolidadoMistoVC>& FabricaImpostoConsolidadoMistoVC::Campos()
{
    using R = ImpostoConsolidadoMistoVC;
    // In the first entry the first Data is the kind of value and the second is the name of the
    // field.
    static const TabelaCampos<R> campos{VESK_CAMPO(Data, Data), VESK_CAMPO(Numero, Imposto1),
                                        VESK_CAMPO(Numero, Imposto2), VESK_CAMPO(Numero, ImpostoConsolidado)};
    return campos;
}

const TabelaCampos<CustoAlienacaoEspecie>& FabricaCustoAlienacaoEspecie::Campos()
{
    using R = CustoAlienacaoEspecie;
    // NumeroItem is an ordinary field here, since these lines do not pass through
    // EscreverIdentidade.
    static const TabelaCampos<R> campos{
        VESK_CAMPO(Inteiro, NumeroItem),  VESK_CAMPO(Texto, NomeAdquirente),
        VESK_CAMPO(Texto, Adquirente),    VESK_CAMPO(Data, DataAlienacao),
        VESK_CAMPO(Numero, Alienacao),    VESK_CAMPO(Numero, QuantidadeAlienada),
        VESK_CAMPO(Numero, Custo),        VESK_CAMPO(Numero, CustoTotal),
        VESK_CAMPO(Numero, GanhoCapital),
    };
    return campos;
}

const TabelaCampos<TransportesVariacaoCambial>& FabricaTransportesVariacaoCambial::Campos()
{
    using R = TransportesVariacaoCambial;
    // CPFContribuinte tells whose line it is: ExcluirItensDoCPF matches on it, and SomarItens
    // leaves it out of the sum.
    static const TabelaCampos<R> campos{
        VESK_CAMPO(Numero, IsentoBens),       VESK_CAMPO(Numero, ImpostoBens),
        VESK_CAMPO(Numero, ExclusivoBens),    VESK_CAMPO(Numero, ImpostoEspecie),
        VESK_CAMPO(Numero, ExclusivoEspecie), VESK_CAMPO(Texto, CPFContribuinte),
    };
    return campos;
}

void FabricaPrazoVC::CriarElemento(const PrazoVC& prazo, NoXML elemento)
{
    // The common fields go first for both kinds; the cast gives null for a plain PrazoVC, which
    // then ends there.
    EscreverCampos(CamposPrazo(), prazo, elemento);
    if (const auto* estrangeira = dynamic_cast<const PrazoVCEstrangeira*>(&prazo))
        EscreverCampos(CamposPrazoEstrangeira(), *estrangeira, elemento);
}

std::unique_ptr<PrazoVC> FabricaPrazoVC::CriarObjeto(NoXML elemento, bool estrangeira)
{
    // The element carries no mark of its kind, so the caller has to say which one it is. A foreign
    // instalment read with false would lose the three fields of CamposPrazoEstrangeira.
    if (estrangeira) {
        auto prazo = std::make_unique<PrazoVCEstrangeira>();
        // The cast gives the object the class the table is made for; the second call then fills
        // the fields that only the derived class has.
        LerCampos(CamposPrazo(), static_cast<PrazoVC&>(*prazo), elemento);
        LerCampos(CamposPrazoEstrangeira(), *prazo, elemento);
        return prazo;
    }
    auto prazo = std::make_unique<PrazoVC>();
    LerCampos(CamposPrazo(), *prazo, elemento);
    return prazo;
}

void FabricaColecaoPrazoVC::CriarElemento(const ColecaoPrazoVCReal* colecao, NoXML elemento)
{
    EscreverPrazos(colecao, elemento);
}

void FabricaColecaoPrazoVC::CriarElemento(const ColecaoPrazoVCEstrangeira* colecao, NoXML elemento)
{
    EscreverPrazos(colecao, elemento);
}

std::unique_ptr<ColecaoPrazoVCReal> FabricaColecaoPrazoVC::CriarListaReal(NoXML elemento)
{
    ColecaoPrazoVCReal::Lista lista;
    for (NoXML filho : elemento.children(FabricaPrazoVC::Item))
        lista.push_back(FabricaPrazoVC::CriarObjeto(filho, false));
    return std::make_unique<ColecaoPrazoVCReal>(std::move(lista));
}

std::unique_ptr<ColecaoPrazoVCEstrangeira> FabricaColecaoPrazoVC::CriarListaEstrangeira(NoXML elemento)
{
    ColecaoPrazoVCEstrangeira::Lista lista;
    // Built here and not through CriarObjeto, whose result points to the base class and does not
    // fit a list of PrazoVCEstrangeira. The steps have to match the foreign branch of CriarObjeto.
    for (NoXML filho : elemento.children(FabricaPrazoVC::Item)) {
        auto prazo = std::make_unique<PrazoVCEstrangeira>();
        LerCampos(CamposPrazo(), static_cast<PrazoVC&>(*prazo), filho);
        LerCampos(CamposPrazoEstrangeira(), *prazo, filho);
        lista.push_back(std::move(prazo));
    }
    return std::make_unique<ColecaoPrazoVCEstrangeira>(std::move(lista));
}

// ---------------------------------------------------------------------------------------
// Sheets

void FabricaApuracaoVC::CriarElemento(const ApuracaoVC& apuracao, NoXML elemento)
{
    // Writes identity, common fields and then the extras of the derived class. An ApuracaoVC that
    // is neither real nor foreign stops after the common fields, which is also what CriarObjeto
    // reads for any other type number.
    EscreverIdentidade(apuracao, elemento);
    EscreverCampos(CamposApuracao(), apuracao, elemento);
    if (const auto* real = dynamic_cast<const ApuracaoVCReal*>(&apuracao))
        EscreverApuracaoReal(*real, elemento);
    else if (const auto* estrangeira = dynamic_cast<const ApuracaoVCEstrangeira*>(&apuracao))
        EscreverApuracaoEstrangeira(*estrangeira, elemento);
}

void FabricaApuracaoVC::LerApuracao(ApuracaoVC& apuracao, NoXML elemento)
{
    LerIdentidade(apuracao, elemento);
    LerCampos(CamposApuracao(), apuracao, elemento);
}

// Fills an object the caller made instead of returning one, so that it serves both a
// VariacaoCambialReais, which is itself a real sheet, and the separate sheet inside a mixed item.
void FabricaApuracaoVC::LerApuracaoReal(ApuracaoVCReal& apuracao, NoXML elemento)
{
    LerApuracao(apuracao, elemento);
    LerCampos(CamposApuracaoReal(), apuracao, elemento);
    apuracao.SetColecaoPrazoVCReal(
        FabricaColecaoPrazoVC::CriarListaReal(FilhoGarantido(elemento, FabricaColecaoPrazoVC::ElementoReal)));
}

void FabricaApuracaoVC::LerApuracaoEstrangeira(ApuracaoVCEstrangeira& apuracao, NoXML elemento)
{
    LerApuracao(apuracao, elemento);
    LerCampos(CamposApuracaoEstrangeira(), apuracao, elemento);
    apuracao.SetColecaoPrazoVCE(FabricaColecaoPrazoVC::CriarListaEstrangeira(
        FilhoGarantido(elemento, FabricaColecaoPrazoVC::ElementoEstrangeira)));
}

std::unique_ptr<ApuracaoVC> FabricaApuracaoVC::CriarObjeto(NoXML elemento, int tipo)
{
    if (tipo == Real) {
        auto apuracao = std::make_unique<ApuracaoVCReal>();
        LerApuracaoReal(*apuracao, elemento);
        return apuracao;
    }
    if (tipo == Estrangeira) {
        auto apuracao = std::make_unique<ApuracaoVCEstrangeira>();
        LerApuracaoEstrangeira(*apuracao, elemento);
        return apuracao;
    }
    auto apuracao = std::make_unique<ApuracaoVC>();
    LerApuracao(*apuracao, elemento);
    return apuracao;
}

// ---------------------------------------------------------------------------------------
// Items

void FabricaVariacaoCambial::CriarElemento(const VariacaoCambial& item, NoXML elemento)
{
    // An item in reais or in foreign currency is itself a sheet, so its fields go straight on the
    // item's element, followed by the identification part.
    if (const auto* reais = dynamic_cast<const VariacaoCambialReais*>(&item)) {
        FabricaApuracaoVC::CriarElemento(*reais, elemento);
        EscreverParte<FabricaIdentificacaoVC>(reais->GetIdentificacaoVC(), elemento);
    } else if (const auto* estrangeira = dynamic_cast<const VariacaoCambialMEstrangeira*>(&item)) {
        FabricaApuracaoVC::CriarElemento(*estrangeira, elemento);
        EscreverParte<FabricaIdentificacaoVC>(estrangeira->GetIdentificacaoVC(), elemento);
    } else if (const auto* mista = dynamic_cast<const VariacaoCambialMista*>(&item)) {
        EscreverIdentidade(*mista, elemento);
        EscreverParte<FabricaIdentificacaoVC>(mista->GetIdentificacaoVC(), elemento);
        // A mixed item holds two sheets with the same common field names, so each gets a child
        // element; on one element the second would clash with the first. The child is appended
        // even when its sheet is null, and CriarObjeto builds both sheets anyway, so a missing
        // sheet comes back as an empty one.
        NoXML real = elemento.append_child(FabricaApuracaoVC::ElementoReal);
        if (const ApuracaoVCReal* apuracao = mista->GetApuracaoReal())
            FabricaApuracaoVC::CriarElemento(*apuracao, real);
        NoXML moeda = elemento.append_child(FabricaApuracaoVC::ElementoEstrangeira);
        if (const ApuracaoVCEstrangeira* apuracao = mista->GetApuracaoEstrangeira())
            FabricaApuracaoVC::CriarElemento(*apuracao, moeda);
        EscreverColecaoVC<FabricaColecaoImpostoConsolidadoMistoVC>(mista->GetColecaoICM(), elemento);
    } else {
        // Takes everything that is none of the three classes above. An item that is not an Especie
        // keeps its own number and CPF but gets the fields of an empty Especie, so the element has
        // the shape the default case of CriarObjeto reads.
        EscreverIdentidade(item, elemento);
        const auto* especie = dynamic_cast<const Especie*>(&item);
        const Especie vazia;
        EscreverCampos(CamposEspecie(), especie ? *especie : vazia, elemento);
        EscreverColecaoVC<FabricaColecaoCustoAlienacaoEspecie>(especie ? especie->GetColecaoCAE() : nullptr,
                                                               elemento);
    }
}

std::unique_ptr<VariacaoCambial> FabricaVariacaoCambial::CriarObjeto(NoXML elemento, int tipo)
{
    // CriarElemento writes nothing that names the kind; it is known only from the group the
    // element stands in. The caller must therefore pass the kind of that same group, or the fields
    // are read by the wrong tables.
    switch (tipo) {
    case tvcReais: {
        auto item = std::make_unique<VariacaoCambialReais>();
        FabricaApuracaoVC::LerApuracaoReal(*item, elemento);
        item->SetIdentificacaoVC(LerIdentificacao(elemento));
        return item;
    }
    case tvcMEstrangeira: {
        auto item = std::make_unique<VariacaoCambialMEstrangeira>();
        FabricaApuracaoVC::LerApuracaoEstrangeira(*item, elemento);
        item->SetIdentificacaoVC(LerIdentificacao(elemento));
        return item;
    }
    case tvcMista: {
        auto item = std::make_unique<VariacaoCambialMista>();
        LerIdentidade(*item, elemento);
        item->SetIdentificacaoVC(LerIdentificacao(elemento));
        auto real = std::make_unique<ApuracaoVCReal>();
        FabricaApuracaoVC::LerApuracaoReal(*real, FilhoGarantido(elemento, FabricaApuracaoVC::ElementoReal));
        item->SetApuracaoReal(std::move(real));
        auto estrangeira = std::make_unique<ApuracaoVCEstrangeira>();
        FabricaApuracaoVC::LerApuracaoEstrangeira(
            *estrangeira, FilhoGarantido(elemento, FabricaApuracaoVC::ElementoEstrangeira));
        item->SetApuracaoEstrangeira(std::move(estrangeira));
        item->SetColecaoICM(
            LerColecaoVC<FabricaColecaoImpostoConsolidadoMistoVC, ColecaoImpostoConsolidadoMistoVC>(
                elemento));
        return item;
    }
    // Covers tvcEspecie and any value outside the other three, in step with the last branch of
    // CriarElemento.
    default: {
        auto item = std::make_unique<Especie>();
        LerIdentidade(*item, elemento);
        LerCampos(CamposEspecie(), *item, elemento);
        item->SetColecaoCAE(
            LerColecaoVC<FabricaColecaoCustoAlienacaoEspecie, ColecaoCustoAlienacaoEspecie>(elemento));
        return item;
    }
    }
}

void FabricaColecaoVariacaoCambial::CriarElemento(const ListaVariacaoCambial& lista, NoXML elemento)
{
    for (const auto& item : lista)
        if (item)
            FabricaVariacaoCambial::CriarElemento(*item, elemento.append_child(FabricaVariacaoCambial::Item));
}

ListaVariacaoCambial FabricaColecaoVariacaoCambial::CriarLista(NoXML elemento, int tipo)
{
    ListaVariacaoCambial lista;
    // GrupoLido gives a null node when the group is missing; it has no children, so the list comes
    // back empty.
    for (NoXML filho : elemento.children(FabricaVariacaoCambial::Item)) {
        // Lives while this one child is read and ends before the next, so it has to stay inside
        // the loop and ahead of CriarObjeto.
        LeituraElementoXML leitura(filho);
        lista.push_back(FabricaVariacaoCambial::CriarObjeto(filho, tipo));
    }
    return lista;
}

// ---------------------------------------------------------------------------------------
// Transports

TransportesVariacaoCambial FabricaTransportesVariacaoCambial::SomarItens(NoXML elemento)
{
    using R = TransportesVariacaoCambial;
    // Pairs each amount's attribute with the getter and setter used to add it up: lines with
    // IsentoBens 100 and 50 give 150. A new amount must be listed here as well as in Campos, or it
    // would be stored but missing from the sum.
    static const TotalXML<R> totais[] = {
        {"IsentoBens", &R::GetIsentoBens, &R::SetIsentoBens},
        {"ImpostoBens", &R::GetImpostoBens, &R::SetImpostoBens},
        {"ExclusivoBens", &R::GetExclusivoBens, &R::SetExclusivoBens},
        {"ImpostoEspecie", &R::GetImpostoEspecie, &R::SetImpostoEspecie},
        {"ExclusivoEspecie", &R::GetExclusivoEspecie, &R::SetExclusivoEspecie},
    };
    return SomarTotais(totais, elemento);
}

// ---------------------------------------------------------------------------------------
// Repository

RepositorioVariacaoCambialXML::RepositorioVariacaoCambialXML(std::shared_ptr<IRepositorioVeskXML> central)
    : central_(std::move(central)),
      transportes_(central_, DocumentoSecao::VariacaoCambial, QStringLiteral("Transportes Variação Cambial"))
{
}

// The first name is the kind's group; the second is the group of the kind before it, or
// "TransportesVC" for the first kind. tvcMista, for example, gives "MISTAS" and "ESTRANGEIRAS".
// tvcEspecie leaves the switch so that the last return also answers for a value outside the
// enumeration.
TNOMES_CACHE RepositorioVariacaoCambialXML::ObterNomes(TipoVariacaoCambial tipo)
{
    switch (tipo) {
    case tvcReais:
        return {QStringLiteral("REAIS"), QStringLiteral("TransportesVC")};
    case tvcMEstrangeira:
        return {QStringLiteral("ESTRANGEIRAS"), QStringLiteral("REAIS")};
    case tvcMista:
        return {QStringLiteral("MISTAS"), QStringLiteral("ESTRANGEIRAS")};
    case tvcEspecie:
        break;
    }
    return {QStringLiteral("ESPECIES"), QStringLiteral("MISTAS")};
}

// Fetched again on each use, since ExcluirRepositorio starts the document anew. It opens nothing
// itself: callers first open the declaration or check that it is open.
NoXML RepositorioVariacaoCambialXML::Raiz()
{
    return ElementoXML::Raiz(central_->ObterDocumentoVariacaoCambial());
}

void RepositorioVariacaoCambialXML::ExigirAberta(const IdDeclaracao& id, const QString& mensagem) const
{
    // The calls that write the document take no id, so this check is what ties the id given by the
    // caller to the document that will be written.
    if (!central_->EhDeclaracaoAberta(id))
        throw ERepositorioXMLError(mensagem);
}

// The kind's group, appended as the root's last child when missing.
NoXML RepositorioVariacaoCambialXML::Grupo(const IdDeclaracao& id, TipoVariacaoCambial tipo)
{
    // Has to come before Raiz, which works on whatever declaration is open at that moment.
    central_->AbrirDeclaracao(id);
    NoXML raiz = Raiz();
    // Kept in a variable because constData points into it, and the name is needed for both the
    // search and the append.
    const QByteArray nome = ObterNomes(tipo).grupo.toUtf8();
    NoXML grupo = raiz.child(nome.constData());
    if (!grupo)
        grupo = raiz.append_child(nome.constData());
    if (!grupo)
        throw std::runtime_error("grupo não pôde ser criado");
    return grupo;
}

// The kind's group to read; null when missing, which is not added: a look leaves the document as
// its file holds it.
NoXML RepositorioVariacaoCambialXML::GrupoLido(const IdDeclaracao& id, TipoVariacaoCambial tipo)
{
    central_->AbrirDeclaracao(id);
    const QByteArray nome = ObterNomes(tipo).grupo.toUtf8();
    return Raiz().child(nome.constData());
}

std::shared_ptr<IIteratorVariacaoCambial> RepositorioVariacaoCambialXML::Recuperar(const IdDeclaracao& id,
                                                                                   TipoVariacaoCambial tipo)
{
    return ComMensagemRepositorio(PrefixadoVC(MensagemRecuperarVC), [&] {
        // The objects are built anew from the document at each call, so changing one does not
        // change the document; only Incluir puts an item there.
        return std::make_shared<ColecaoVariacaoCambial>(
            FabricaColecaoVariacaoCambial::CriarLista(GrupoLido(id, tipo), tipo));
    });
}

std::shared_ptr<IIteratorVariacaoCambial>
RepositorioVariacaoCambialXML::RecuperarDoCPF(const IdDeclaracao& id, TipoVariacaoCambial tipo,
                                              const QString& chave)
{
    return ComMensagemRepositorio(PrefixadoVC(MensagemRecuperarVC), [&] {
        ListaVariacaoCambial itens = FabricaColecaoVariacaoCambial::CriarLista(GrupoLido(id, tipo), tipo);
        // CriarObjeto returns an object for each element, so item is never null here. The items
        // that remain keep the document's order.
        std::erase_if(
            itens, [&](const auto& item) { return !CPFPertenceAChave(item->GetCPFContribuinte(), chave); });
        return std::make_shared<ColecaoVariacaoCambial>(std::move(itens));
    });
}

bool RepositorioVariacaoCambialXML::ExisteVariacaoCambial(const IdDeclaracao& id)
{
    // Stops at the first kind that has items. Since it reads through GrupoLido, asking does not
    // add groups to the document.
    return std::any_of(std::begin(TodosTipos), std::end(TodosTipos),
                       [&](TipoVariacaoCambial tipo) { return Recuperar(id, tipo)->Quantidade() > 0; });
}

bool RepositorioVariacaoCambialXML::ExisteVariacaoCambialCPF(const IdDeclaracao& id, const QString& chave)
{
    return std::any_of(std::begin(TodosTipos), std::end(TodosTipos), [&](TipoVariacaoCambial tipo) {
        return RecuperarDoCPF(id, tipo, chave)->Quantidade() > 0;
    });
}

void RepositorioVariacaoCambialXML::Incluir(const IdDeclaracao& id, TipoVariacaoCambial tipo,
                                            const VariacaoCambial& item)
{
    ComMensagemRepositorio(PrefixadoVC("Erro ao Incluir Variação Cambial no repositório"), [&] {
        // Appended last in the group with no look for an equal item, so including the same item
        // twice gives two elements. Nothing is written to the file here.
        FabricaVariacaoCambial::CriarElemento(item,
                                              Grupo(id, tipo).append_child(FabricaVariacaoCambial::Item));
    });
    alteracao_.Marcar(*central_);
}

ListaTransportesVariacaoCambial
RepositorioVariacaoCambialXML::RecuperarItensTransporte(const IdDeclaracao& id)
{
    return transportes_.RecuperarItens(id);
}

TransportesVariacaoCambial RepositorioVariacaoCambialXML::RecuperarTransportes(const IdDeclaracao& id)
{
    return transportes_.Recuperar(id);
}

void RepositorioVariacaoCambialXML::AtualizarTransportes(const IdDeclaracao& id,
                                                         const TransportesVariacaoCambial& transportes)
{
    // Saves the whole document, pending items included, so the mark of the items is cleared too;
    // if it throws, that mark stays.
    transportes_.Atualizar(id, transportes);
    alteracao_.Limpar(); // the whole document was written
}

void RepositorioVariacaoCambialXML::IncluirTransportes(const IdDeclaracao& id,
                                                       const TransportesVariacaoCambial& transportes)
{
    // The mark for this change is kept inside transportes_, which is why alteracao_ is not touched
    // and TemAlteracoes asks both.
    transportes_.IncluirItem(id, transportes);
}

void RepositorioVariacaoCambialXML::Salvar(const IdDeclaracao& id)
{
    ExigirAberta(id, PrefixadoVC("Salvar Variação Cambial antes de Recuperar Variação Cambial"));
    // The marks are dropped only after the write, so a write that throws leaves the changes
    // pending for SalvarAlteracoes.
    central_->SalvarArquivoVariacaoCambial();
    DescartarAlteracoes();
}

// The emptied document is written by the caller's Salvar once it is filled again; until
// then nothing of it counts as changed.
void RepositorioVariacaoCambialXML::ExcluirRepositorio(const IdDeclaracao& id)
{
    ExigirAberta(id, PrefixadoVC(MensagemExcluirAntes));
    IniciarDocumentoXML(central_->ObterDocumentoVariacaoCambial(), RaizVariacaoCambial,
                        central_->ObterNamespace());
    DescartarAlteracoes();
}

bool RepositorioVariacaoCambialXML::TemAlteracoes() const
{
    return alteracao_.Pendente(*central_) || transportes_.Alterados();
}

void RepositorioVariacaoCambialXML::SalvarAlteracoes()
{
    // With nothing pending the file is not rewritten. Otherwise the changes belong to the
    // declaration now open, whose id also meets the check in Salvar.
    if (TemAlteracoes())
        Salvar(*central_->ObterIdDeclaracaoAberta());
}

// Clears the two marks only; the document in memory keeps the changes made to it.
void RepositorioVariacaoCambialXML::DescartarAlteracoes()
{
    alteracao_.Limpar();
    transportes_.EsquecerAlteracoes();
}

// Each group keeps, in their order, the items of everybody else; "TransportesVC" keeps the
// other people's entries and loses its own attributes, which no longer add up.
void RepositorioVariacaoCambialXML::ExcluirItensDoCPF(const IdDeclaracao& id, const QString& chave)
{
    ExigirAberta(id, PrefixadoVC(MensagemExcluirAntes));
    central_->AbrirDeclaracao(id);
    NoXML raiz = Raiz();
    // Looks the groups up without Grupo, so that a missing one is skipped and not created by a
    // deletion.
    for (TipoVariacaoCambial tipo : TodosTipos)
        if (NoXML grupo = raiz.child(ObterNomes(tipo).grupo.toUtf8().constData()))
            RemoverFilhosDoCPF(grupo, FabricaVariacaoCambial::Item, chave);
    if (NoXML transportes = raiz.child(FabricaColecaoTransportesVariacaoCambial::Elemento)) {
        // The attributes hold totals over everyone: at 150 with lines of 100 and 50, removing the
        // 100 would leave them contradicting the 50 that is left. Readers add up the lines, so
        // they do not miss the attributes.
        transportes.remove_attributes();
        RemoverFilhosDoCPF(transportes, FabricaTransportesVariacaoCambial::Item, chave);
    }
    // Written at once, unlike in ExcluirRepositorio. Items and totals included earlier go out in
    // the same write, so both marks can be dropped.
    central_->SalvarArquivoVariacaoCambial();
    DescartarAlteracoes();
}

// ---------------------------------------------------------------------------------------
// Controller

ControladorVariacaoCambial::ControladorVariacaoCambial(std::unique_ptr<CadastroVariacaoCambial> cadastro)
    : cadastro_(std::move(cadastro))
{
}
