#include "persistence/ganho_capital_xml.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace
{

const char* const RaizGanhosCapital = "GanhosCapital";

QString Prefixado(const char* texto)
{
    return QStringLiteral("Repositório XML - ") + QString::fromUtf8(texto);
}

struct DescricaoLista {
    const char* elemento;
    const char* predecessor; // null: first child of the root
    int codigoCache;
    const char* incluir;
    const char* excluirAntes;
    const char* salvar;
};

const DescricaoLista& Descricao(RepositorioGanhosCapitalXML::Lista lista)
{
    static const DescricaoLista descricoes[RepositorioGanhosCapitalXML::QuantidadeListas] = {
        {"BensImoveis", nullptr, 30, "Erro ao Incluir Bem Imóvel no repositório",
         "Excluir Bens Imóveis antes de Recuperar Bens Imóveis", "Erro salvando Bens Imóveis"},
        {"BensMoveis", "BensImoveis", 31, "Erro ao Incluir Bem Móvel no repositório",
         "Excluir Bens Móveis antes de Recuperar Bens Móveis", "Erro salvando Bens Móveis"},
        {"BensParticipacao", "BensMoveis", 32, "Erro ao Incluir Bem Participação Societária no repositório",
         "Excluir Bens Participações Societária antes de Recuperar Bens Participações Societária",
         "Erro salvando Bens Participações Societária"},
    };
    return descricoes[lista];
}

constexpr RepositorioGanhosCapitalXML::Lista TodasListas[] = {RepositorioGanhosCapitalXML::Imoveis,
                                                              RepositorioGanhosCapitalXML::Moveis,
                                                              RepositorioGanhosCapitalXML::Participacao};

// Writes and reads an asset of any list through its own factory; `mesesGuardados`: the month
// list the file holds for it, written as it stands instead of the asset's months.
void EscreverBem(RepositorioGanhosCapitalXML::Lista lista, const BemGanhoCapital& bem, NoXML elemento,
                 NoXML mesesGuardados = NoXML())
{
    switch (lista) {
    case RepositorioGanhosCapitalXML::Imoveis:
        FabricaBemImovelGanhoCapital::CriarElemento(dynamic_cast<const BemImovelGanhoCapital&>(bem), elemento,
                                                    mesesGuardados);
        return;
    case RepositorioGanhosCapitalXML::Moveis:
        FabricaBemMovelGanhoCapital::CriarElemento(dynamic_cast<const BemMovelGanhoCapital&>(bem), elemento,
                                                   mesesGuardados);
        return;
    case RepositorioGanhosCapitalXML::Participacao:
        FabricaBemParticipacaoSocietariaGanhoCapital::CriarElemento(
            dynamic_cast<const BemParticipacaoSocietariaGanhoCapital&>(bem), elemento, mesesGuardados);
        return;
    }
}

const char* ItemDaLista(RepositorioGanhosCapitalXML::Lista lista)
{
    return lista == RepositorioGanhosCapitalXML::Participacao
               ? FabricaBemParticipacaoSocietariaGanhoCapital::Item
               : FabricaBemImovelGanhoCapital::Item;
}

// `mesesIlegiveis`: as the factories' CriarObjeto.
std::unique_ptr<BemGanhoCapital> LerBem(RepositorioGanhosCapitalXML::Lista lista, NoXML elemento,
                                        NoXML* mesesIlegiveis = nullptr)
{
    LeituraElementoXML leitura(elemento);
    switch (lista) {
    case RepositorioGanhosCapitalXML::Imoveis:
        return FabricaBemImovelGanhoCapital::CriarObjeto(elemento, mesesIlegiveis);
    case RepositorioGanhosCapitalXML::Moveis:
        return FabricaBemMovelGanhoCapital::CriarObjeto(elemento, mesesIlegiveis);
    case RepositorioGanhosCapitalXML::Participacao:
        break;
    }
    return FabricaBemParticipacaoSocietariaGanhoCapital::CriarObjeto(elemento, mesesIlegiveis);
}

using MesesIlegiveisLidos = std::vector<std::pair<const BemGanhoCapital*, NoXML>>;

// The assets of a list element, in document order; in the same walk, each whose month list cannot
// be read as twelve months goes into `ilegiveis` with that list as the file holds it.
std::vector<std::unique_ptr<BemGanhoCapital>> LerBens(RepositorioGanhosCapitalXML::Lista lista,
                                                      NoXML elemento, MesesIlegiveisLidos& ilegiveis)
{
    std::vector<std::unique_ptr<BemGanhoCapital>> bens;
    for (NoXML filho : elemento.children(ItemDaLista(lista))) {
        NoXML meses;
        bens.push_back(LerBem(lista, filho, &meses));
        if (meses)
            ilegiveis.emplace_back(bens.back().get(), meses);
    }
    return bens;
}

} // namespace

// ---------------------------------------------------------------------------------------
// Months, assets and transports

void FabricaColecaoCalculoPrazoGanhoCapital::CriarElemento(const ColecaoCalculoPrazoGanhoCapital* meses,
                                                           NoXML elemento)
{
    if (meses == nullptr) {
        const ColecaoCalculoPrazoGanhoCapital vazios;
        CriarElemento(&vazios, elemento);
        return;
    }
    for (int mes = 1; mes <= ColecaoCalculoPrazoGanhoCapital::kMeses; ++mes)
        if (const CalculoPrazoGanhoCapital* linha = meses->Obter(mes))
            FabricaCalculoPrazoGanhoCapital::CriarElemento(
                *linha, ElementoXML::NovoFilho(elemento, FabricaCalculoPrazoGanhoCapital::Item));
}

namespace
{

// Each line read of a month from 1 to 12, no month twice: what the collection places whole. A line
// whose month is missing or not a number reads as month 0.
bool LinhasLidasPorMes(const ColecaoCalculoPrazoGanhoCapital::Lista& linhas)
{
    std::array<bool, ColecaoCalculoPrazoGanhoCapital::kMeses> vistos{};
    for (const auto& linha : linhas) {
        const int mes = linha->GetMesRecebimento();
        if (mes < 1 || mes > ColecaoCalculoPrazoGanhoCapital::kMeses || vistos[mes - 1])
            return false;
        vistos[mes - 1] = true;
    }
    return true;
}

} // namespace

std::unique_ptr<ColecaoCalculoPrazoGanhoCapital>
FabricaColecaoCalculoPrazoGanhoCapital::CriarColecao(NoXML elemento, bool* ilegiveis)
{
    // Room for the twelve months at once, rather than a list grown line by line, for each of the
    // assets a document may hold.
    ColecaoCalculoPrazoGanhoCapital::Lista linhas =
        CriarLista(elemento, ColecaoCalculoPrazoGanhoCapital::kMeses);
    if (ilegiveis)
        *ilegiveis = elemento && !LinhasLidasPorMes(linhas);
    return std::make_unique<ColecaoCalculoPrazoGanhoCapital>(std::move(linhas));
}

namespace
{

// Exactly the twelve months, in month order.
bool MesesInteiros(NoXML meses)
{
    int mes = 0;
    for (NoXML linha : meses.children(FabricaCalculoPrazoGanhoCapital::Item))
        if (++mes > ColecaoCalculoPrazoGanhoCapital::kMeses ||
            AtributoXML::Inteiro(linha, "MesRecebimento") != mes)
            return false;
    return mes == ColecaoCalculoPrazoGanhoCapital::kMeses;
}

using LinhasDosMeses = std::array<NoXML, ColecaoCalculoPrazoGanhoCapital::kMeses>;

// The line of each month the list holds, when it can be read as twelve months: each line of one
// month from 1 to 12, no month twice. Nothing otherwise (more lines than months, a month twice, a
// line of no month): the reading would drop a line's values.
std::optional<LinhasDosMeses> LinhasPorMes(NoXML meses)
{
    LinhasDosMeses linhas{};
    for (NoXML linha : meses.children(FabricaCalculoPrazoGanhoCapital::Item)) {
        const std::optional<int> mes = AtributoXML::Inteiro(linha, "MesRecebimento");
        if (!mes || *mes < 1 || *mes > ColecaoCalculoPrazoGanhoCapital::kMeses || linhas[*mes - 1])
            return std::nullopt;
        linhas[*mes - 1] = linha;
    }
    return linhas;
}

// An asset's months made the twelve, in month order, without changing a value: the lines it holds
// go as they stand, a month it lacks gets an empty line. A list that cannot be read as twelve months
// stays as it stood, so that no write drops what another program stored there.
bool CompletarMeses(NoXML bem)
{
    using Fabrica = FabricaColecaoCalculoPrazoGanhoCapital;
    NoXML meses = bem.child(Fabrica::Elemento);
    if (meses && MesesInteiros(meses))
        return false;
    const std::optional<LinhasDosMeses> linhas = meses ? LinhasPorMes(meses) : LinhasDosMeses{};
    if (!linhas)
        return false;
    // The months come last: an asset without them gets them at its end.
    ElementoXML::SubstituirConstruindo(bem, Fabrica::Elemento, "", [&linhas, meses](NoXML inteiros) {
        for (pugi::xml_attribute atributo : meses.attributes())
            inteiros.append_copy(atributo);
        for (NoXML outro : meses.children())
            if (std::strcmp(outro.name(), FabricaCalculoPrazoGanhoCapital::Item) != 0)
                inteiros.append_copy(outro);
        for (int mes = 1; mes <= ColecaoCalculoPrazoGanhoCapital::kMeses; ++mes) {
            if (NoXML linha = (*linhas)[mes - 1]) {
                inteiros.append_copy(linha);
                continue;
            }
            CalculoPrazoGanhoCapital vazio;
            vazio.SetMesRecebimento(mes);
            FabricaCalculoPrazoGanhoCapital::CriarElemento(
                vazio, inteiros.append_child(FabricaCalculoPrazoGanhoCapital::Item));
        }
    });
    return true;
}

} // namespace

bool FabricaColecaoCalculoPrazoGanhoCapital::CompletarGrupo(NoXML raiz)
{
    const std::pair<const char*, const char*> listas[] = {
        {FabricaColecaoBemImovelGanhoCapital::Elemento, FabricaBemImovelGanhoCapital::Item},
        {FabricaColecaoBemMovelGanhoCapital::Elemento, FabricaBemMovelGanhoCapital::Item},
        {FabricaColecaoParticipacaoSocietariaGanhoCapital::Elemento,
         FabricaBemParticipacaoSocietariaGanhoCapital::Item},
    };
    bool completado = false;
    for (const auto& [lista, item] : listas)
        for (NoXML bem : raiz.child(lista).children(item))
            completado = CompletarMeses(bem) || completado;
    return completado;
}

namespace
{

// The months come last in every asset element: the months the asset holds or, given the list the
// file holds for it (`guardados`), that list as it stands.
void EscreverMeses(const BemGanhoCapital& bem, NoXML elemento, NoXML guardados = NoXML())
{
    NoXML meses = ElementoXML::NovoFilho(elemento, FabricaColecaoCalculoPrazoGanhoCapital::Elemento);
    if (guardados)
        ElementoXML::EscreverCopia(guardados, meses);
    else
        FabricaColecaoCalculoPrazoGanhoCapital::CriarElemento(bem.GetColecaoCPGC(), meses);
}

// `ilegiveis`: as the factories' CriarObjeto.
void LerMeses(BemGanhoCapital& bem, NoXML elemento, NoXML* ilegiveis)
{
    const NoXML meses = elemento.child(FabricaColecaoCalculoPrazoGanhoCapital::Elemento);
    bool ilegivel = false;
    bem.SetColecaoCPGC(
        FabricaColecaoCalculoPrazoGanhoCapital::CriarColecao(meses, ilegiveis ? &ilegivel : nullptr));
    if (ilegiveis)
        *ilegiveis = ilegivel ? meses : NoXML();
}

template <class FabricaColecao, class Colecao> void EscreverColecao(const Colecao* colecao, NoXML elemento)
{
    NoXML filho = ElementoXML::NovoFilho(elemento, FabricaColecao::Elemento);
    if (colecao != nullptr)
        FabricaColecao::CriarElemento(colecao->GetLista(), filho);
}

template <class FabricaColecao, class Colecao> std::unique_ptr<Colecao> LerColecao(NoXML elemento)
{
    return std::make_unique<Colecao>(FabricaColecao::CriarLista(elemento));
}

} // namespace

void FabricaBemImovelGanhoCapital::CriarElemento(const BemImovelGanhoCapital& bem, NoXML elemento,
                                                 NoXML mesesGuardados)
{
    EscreverCampos(Campos(), bem, elemento);
    EscreverColecao<FabricaColecaoReformaImovelGanhoCapital>(bem.GetColecaoReforma(), elemento);
    EscreverColecao<FabricaColecaoReducaoImovelGanhoCapital>(bem.GetColecaoReducao(), elemento);
    EscreverMeses(bem, elemento, mesesGuardados);
}

std::unique_ptr<BemImovelGanhoCapital> FabricaBemImovelGanhoCapital::CriarObjeto(NoXML elemento,
                                                                                 NoXML* mesesIlegiveis)
{
    auto bem = std::make_unique<BemImovelGanhoCapital>();
    LerCampos(Campos(), *bem, elemento);
    bem->SetColecaoReforma(
        LerColecao<FabricaColecaoReformaImovelGanhoCapital, ColecaoReformaImovelGanhoCapital>(
            elemento.child(FabricaColecaoReformaImovelGanhoCapital::Elemento)));
    bem->SetColecaoReducao(
        LerColecao<FabricaColecaoReducaoImovelGanhoCapital, ColecaoReducaoImovelGanhoCapital>(
            elemento.child(FabricaColecaoReducaoImovelGanhoCapital::Elemento)));
    LerMeses(*bem, elemento, mesesIlegiveis);
    return bem;
}

void FabricaBemMovelGanhoCapital::CriarElemento(const BemMovelGanhoCapital& bem, NoXML elemento,
                                                NoXML mesesGuardados)
{
    EscreverCampos(Campos(), bem, elemento);
    EscreverMeses(bem, elemento, mesesGuardados);
}

std::unique_ptr<BemMovelGanhoCapital> FabricaBemMovelGanhoCapital::CriarObjeto(NoXML elemento,
                                                                               NoXML* mesesIlegiveis)
{
    auto bem = std::make_unique<BemMovelGanhoCapital>();
    LerCampos(Campos(), *bem, elemento);
    LerMeses(*bem, elemento, mesesIlegiveis);
    return bem;
}

void FabricaBemParticipacaoSocietariaGanhoCapital::CriarElemento(
    const BemParticipacaoSocietariaGanhoCapital& bem, NoXML elemento, NoXML mesesGuardados)
{
    EscreverCampos(Campos(), bem, elemento);
    EscreverColecao<FabricaColecaoPlanilhaApuracaoCustoGanhoCapital>(bem.GetColecaoPACGC(), elemento);
    EscreverColecao<FabricaColecaoCustoAquisicaoGanhoCapital>(bem.GetColecaoCAGC(), elemento);
    EscreverMeses(bem, elemento, mesesGuardados);
}

std::unique_ptr<BemParticipacaoSocietariaGanhoCapital>
FabricaBemParticipacaoSocietariaGanhoCapital::CriarObjeto(NoXML elemento, NoXML* mesesIlegiveis)
{
    auto bem = std::make_unique<BemParticipacaoSocietariaGanhoCapital>();
    LerCampos(Campos(), *bem, elemento);
    // A list the element lacks reads empty and is not added: reading leaves the document as it is.
    if (elemento) {
        bem->SetColecaoPACGC(LerColecao<FabricaColecaoPlanilhaApuracaoCustoGanhoCapital,
                                        ColecaoPlanilhaApuracaoCustoGanhoCapital>(
            elemento.child(FabricaColecaoPlanilhaApuracaoCustoGanhoCapital::Elemento)));
        bem->SetColecaoCAGC(
            LerColecao<FabricaColecaoCustoAquisicaoGanhoCapital, ColecaoCustoAquisicaoGanhoCapital>(
                elemento.child(FabricaColecaoCustoAquisicaoGanhoCapital::Elemento)));
    }
    LerMeses(*bem, elemento, mesesIlegiveis);
    return bem;
}

TransportesGanhoCapital FabricaTransportesGanhoCapital::SomarItens(NoXML elemento)
{
    using R = TransportesGanhoCapital;
    static const TotalXML<R> totais[] = {
        {"TotalExclusivo", &R::GetTotalExclusivo, &R::SetTotalExclusivo},
        {"TotalPequenoValor", &R::GetTotalPequenoValor, &R::SetTotalPequenoValor},
        {"TotalUnicoImovel", &R::GetTotalUnicoImovel, &R::SetTotalUnicoImovel},
        {"TotalReducao", &R::GetTotalReducao, &R::SetTotalReducao},
        {"TotalImpostoPago", &R::GetTotalImpostoPago, &R::SetTotalImpostoPago},
    };
    return SomarTotais(totais, elemento);
}

namespace
{

// The months of an asset's element, written by the asset's factory: how a month list the file
// holds is known to be as it was read.
void EscreverLinhasDosMeses(const BemGanhoCapital& bem, NoXML elemento)
{
    FabricaColecaoCalculoPrazoGanhoCapital::CriarElemento(bem.GetColecaoCPGC(), elemento);
}

// A month list that reading would not keep whole: more lines than months, a month twice, a line
// of no month.
bool MesesIlegiveis(NoXML meses)
{
    return meses && !LinhasPorMes(meses);
}

// What reading an asset's element gives, written again; a month list it holds that cannot be read
// as twelve months stays as it stands, as every write keeps it.
void EscreverComoLido(RepositorioGanhosCapitalXML::Lista lista, NoXML guardado, NoXML destino)
{
    const NoXML meses = guardado.child(FabricaColecaoCalculoPrazoGanhoCapital::Elemento);
    EscreverBem(lista, *LerBem(lista, guardado), destino, MesesIlegiveis(meses) ? meses : NoXML());
}

} // namespace

// ---------------------------------------------------------------------------------------
// Repository

RepositorioGanhosCapitalXML::RepositorioGanhosCapitalXML(std::shared_ptr<IRepositorioVeskXML> central)
    : central_(std::move(central)),
      transportes_(central_, DocumentoSecao::GanhosCapital, QStringLiteral("Transportes Ganho de Capital"))
{
    for (Cache& cache : caches_) {
        cache.visao = std::make_shared<ListaVisao<BemGanhoCapital>>();
        cache.iterador = std::make_shared<ColecaoBemGanhoCapital>(cache.visao);
    }
}

RepositorioGanhosCapitalXML::~RepositorioGanhosCapitalXML()
{
    // A list dropped since it was changed (its owner cleared) has nothing left to write.
    for (Lista lista : TodasListas) {
        try {
            if (ListaAlterada(lista))
                Salvar(*central_->ObterIdDeclaracaoAberta(), lista);
        } catch (...) {
        }
    }
}

bool RepositorioGanhosCapitalXML::GetAlterado(Lista lista) const
{
    return caches_[lista].alterado;
}

bool RepositorioGanhosCapitalXML::ListaAlterada(Lista lista) const
{
    const auto aberta = central_->ObterIdDeclaracaoAberta();
    return caches_[lista].alterado && aberta && CacheDe(*aberta, lista);
}

bool RepositorioGanhosCapitalXML::TemAlteracoes() const
{
    return std::any_of(std::begin(TodasListas), std::end(TodasListas),
                       [&](Lista lista) { return ListaAlterada(lista); }) ||
           transportes_.Alterados();
}

void RepositorioGanhosCapitalXML::SalvarAlteracoes()
{
    PrimeiraFalha falha;
    for (Lista lista : TodasListas)
        if (ListaAlterada(lista))
            falha.Tentar([&] { Salvar(*central_->ObterIdDeclaracaoAberta(), lista); });
    if (transportes_.Alterados())
        falha.Tentar([&] { transportes_.Salvar(*central_->ObterIdDeclaracaoAberta()); });
    falha.Relancar();
}

void RepositorioGanhosCapitalXML::DescartarAlteracoes()
{
    for (Cache& cache : caches_)
        cache.alterado = false;
    transportes_.EsquecerAlteracoes();
}

NoXML RepositorioGanhosCapitalXML::Raiz()
{
    return ElementoXML::Raiz(central_->ObterDocumentoGanhosCapital());
}

bool RepositorioGanhosCapitalXML::CacheDe(const IdDeclaracao& id, Lista lista) const
{
    if (!caches_[lista].carregada || !central_->EhDeclaracaoAberta(id))
        return false;
    const auto dono = central_->ObterIdDeclaracaoCache(Descricao(lista).codigoCache);
    return dono && dono->GetIDDeclaracao() == id.GetIDDeclaracao();
}

void RepositorioGanhosCapitalXML::GarantirCache(const IdDeclaracao& id, Lista lista)
{
    if (!central_->EhDeclaracaoAberta(id))
        LiberarObjetos(lista);
    if (!CacheDe(id, lista))
        CarregarCache(id, lista);
}

void RepositorioGanhosCapitalXML::CarregarCache(const IdDeclaracao& id, Lista lista)
{
    try {
        ComMensagemRepositorio(Prefixado("Erro recuperando cache local de Ganhos de Capital"), [&] {
            if (!central_->EhDeclaracaoAberta(id))
                central_->AbrirDeclaracao(id);
            Carregar(lista);
        });
    } catch (...) {
        LiberarObjetos(lista);
        caches_[lista].carregada = false;
        central_->DefinirIdDeclaracaoCache(nullptr, Descricao(lista).codigoCache);
        throw;
    }
}

void RepositorioGanhosCapitalXML::Carregar(Lista lista)
{
    ComMensagemRepositorio(Prefixado("Erro carregando cache local de Ganhos de Capital"), [&] {
        // A list the document lacks reads empty and is not added: a look leaves the document as
        // its file holds it.
        NoXML raiz = central_->ObterDocumentoGanhosCapital().document_element();
        MesesIlegiveisLidos ilegiveis;
        auto lidos = LerBens(lista, raiz.child(Descricao(lista).elemento), ilegiveis);
        central_->DefinirIdDeclaracaoCache(central_->ObterIdDeclaracaoAberta(), Descricao(lista).codigoCache);
        Cache& cache = caches_[lista];
        LiberarObjetos(lista);
        cache.alterado = false; // what was changed in the assets dropped went with them
        cache.objetos = std::move(lidos);
        for (const auto& bem : cache.objetos)
            cache.visao->push_back(bem.get());
        for (const auto& [bem, meses] : ilegiveis)
            cache.meses.Lembrar(*bem, meses, &EscreverLinhasDosMeses);
        cache.carregada = true;
    });
}

NoXML RepositorioGanhosCapitalXML::PrepararDocumento(Lista lista)
{
    DocumentoXML& documento = central_->ObterDocumentoGanhosCapital();
    NoXML raiz = documento.document_element();
    if (!raiz) {
        raiz = IniciarDocumentoXML(documento, RaizGanhosCapital, central_->ObterNamespace());
        for (Lista cada : TodasListas)
            raiz.append_child(Descricao(cada).elemento);
    }
    const DescricaoLista& descricao = Descricao(lista);
    if (NoXML existente = raiz.child(descricao.elemento))
        return existente;
    NoXML novo = descricao.predecessor
                     ? ElementoXML::InserirApos(raiz, descricao.elemento, descricao.predecessor)
                     : raiz.prepend_child(descricao.elemento);
    if (!novo)
        throw std::runtime_error("lista não pôde ser criada");
    return novo;
}

void RepositorioGanhosCapitalXML::LiberarObjetos(Lista lista)
{
    Cache& cache = caches_[lista];
    cache.visao->clear();
    cache.meses.Limpar();
    cache.objetos.clear();
}

void RepositorioGanhosCapitalXML::LiberarTodos()
{
    LiberarObjetos(Moveis);
    LiberarObjetos(Imoveis);
    LiberarObjetos(Participacao);
}

// An asset's element that reads as the asset (an empty list of months, which reads as the twelve
// empty ones) keeps its form. A month list the file holds that cannot be read as twelve months is
// written as it stands while the asset's months are as they were read, whatever else of the asset
// changed: no write drops a value it did not change. Months the user changed are written as the
// twelve.
void RepositorioGanhosCapitalXML::ReconstruirLista(Lista lista, bool* mesmoQueOAntigo)
{
    PrepararDocumento(lista); // the list element has its place before it is brought up to date
    const Cache& cache = caches_[lista];
    const auto& bens = cache.objetos;
    // Found before the rebuild: that finding writes months, which a comparison under way would take
    // for its own.
    std::vector<NoXML> mesesGuardados;
    mesesGuardados.reserve(bens.size());
    for (const auto& bem : bens)
        mesesGuardados.push_back(cache.meses.Guardado(*bem));
    ElementoXML::AtualizarLista(
        Raiz(), Descricao(lista).elemento, Descricao(lista).predecessor ? Descricao(lista).predecessor : "",
        ItemDaLista(lista), bens.size(), [](NoXML) {},
        [&](std::size_t indice, NoXML elemento) {
            EscreverBem(lista, *bens[indice], elemento, mesesGuardados[indice]);
        },
        mesmoQueOAntigo,
        [lista](NoXML guardado, NoXML destino) { EscreverComoLido(lista, guardado, destino); });
}

std::shared_ptr<IIteratorGanhoCapital> RepositorioGanhosCapitalXML::Recuperar(const IdDeclaracao& id,
                                                                              Lista lista)
{
    GarantirCache(id, lista);
    return caches_[lista].iterador;
}

void RepositorioGanhosCapitalXML::Incluir(const IdDeclaracao& id, Lista lista,
                                          std::unique_ptr<BemGanhoCapital> bem)
{
    ComMensagemRepositorio(Prefixado(Descricao(lista).incluir), [&] {
        if (!bem)
            throw std::invalid_argument("bem nulo");
        GarantirCache(id, lista);
        EscreverBem(lista, *bem, PrepararDocumento(lista).append_child(ItemDaLista(lista)));
        Cache& cache = caches_[lista];
        cache.visao->push_back(bem.get());
        cache.objetos.push_back(std::move(bem));
    });
    caches_[lista].alterado = true;
}

// The asset's element leaves the document at once, so that a save of another list, or the
// write of the open documents when another declaration is opened, cannot bring it back.
void RepositorioGanhosCapitalXML::Excluir(const IdDeclaracao& id, Lista lista, BemGanhoCapital* bem)
{
    if (!CacheDe(id, lista))
        throw ERepositorioXMLError(Prefixado(Descricao(lista).excluirAntes));
    Cache& cache = caches_[lista];
    const auto posicao = std::find_if(cache.objetos.begin(), cache.objetos.end(),
                                      [bem](const auto& proprio) { return proprio.get() == bem; });
    if (posicao == cache.objetos.end())
        return; // not one of ours: nothing to free
    std::erase(*cache.visao, bem);
    cache.meses.Esquecer(bem);
    cache.objetos.erase(posicao);
    cache.alterado = true;
    ComMensagemRepositorio(Prefixado(Descricao(lista).salvar), [&] { ReconstruirLista(lista); });
}

// A list never loaded for id has nothing to write (that is what a caller gets after removing
// a person's assets by an empty key, which loads nothing); nor has a list with no asset
// included or deleted whose element comes out of the rebuild as it went in, or that the document
// lacks and that holds no asset, while the transport lines hold nothing new either: the document
// on disk is then left as it is.
void RepositorioGanhosCapitalXML::Salvar(const IdDeclaracao& id, Lista lista)
{
    if (!CacheDe(id, lista))
        return;
    ComMensagemRepositorio(Prefixado(Descricao(lista).salvar), [&] {
        const bool alterado = caches_[lista].alterado || transportes_.Alterados();
        NoXML raiz = central_->ObterDocumentoGanhosCapital().document_element();
        bool mesmo = !raiz.child(Descricao(lista).elemento) && caches_[lista].objetos.empty();
        if (!mesmo)
            ReconstruirLista(lista, &mesmo);
        if (alterado || !mesmo)
            central_->SalvarArquivoGanhosCapital();
    });
    caches_[lista].alterado = false;
    transportes_.EsquecerAlteracoes(); // the whole document was written
}

void RepositorioGanhosCapitalXML::ExcluirRepositorio(const IdDeclaracao& id)
{
    if (!central_->EhDeclaracaoAberta(id))
        throw ERepositorioXMLError(
            Prefixado("Excluir Repositório Ganhos de Capital antes de Recuperar Repositório"));
    NoXML raiz = IniciarDocumentoXML(central_->ObterDocumentoGanhosCapital(), RaizGanhosCapital,
                                     central_->ObterNamespace());
    for (Lista lista : TodasListas)
        raiz.append_child(Descricao(lista).elemento);
    LiberarTodos();
    for (Lista lista : TodasListas) {
        caches_[lista].carregada = false;
        central_->DefinirIdDeclaracaoCache(nullptr, Descricao(lista).codigoCache);
    }
    // The emptied document is written by the saves that fill it again.
    DescartarAlteracoes();
}

void RepositorioGanhosCapitalXML::ExcluirBensDoCPF(const IdDeclaracao& id, const QString& raiz)
{
    if (!central_->EhDeclaracaoAberta(id))
        LiberarTodos();
    for (Lista lista : TodasListas) {
        GarantirCache(id, lista);
        const auto& objetos = caches_[lista].objetos;
        for (auto i = static_cast<std::ptrdiff_t>(objetos.size()) - 1; i >= 0; --i) {
            BemGanhoCapital* bem = objetos[static_cast<std::size_t>(i)].get();
            if (CPFPertenceAChave(bem->GetCPFContribuinte(), raiz))
                Excluir(id, lista, bem);
        }
    }
    ExcluirItensTransporteDoCPF(id, raiz);
}

void RepositorioGanhosCapitalXML::ExcluirItensTransporteDoCPF(const IdDeclaracao& id, const QString& raiz)
{
    central_->AbrirDeclaracao(id);
    NoXML transportes = Raiz().child(FabricaColecaoTransportesGanhoCapital::Elemento);
    if (!transportes)
        return;
    ListaTransportesGanhoCapital mantidas = FabricaColecaoTransportesGanhoCapital::CriarLista(transportes);
    std::erase_if(mantidas,
                  [&](const auto& linha) { return CPFPertenceAChave(linha.GetCPFContribuinte(), raiz); });
    DocumentoXML rascunho;
    NoXML novo = rascunho.append_child(FabricaColecaoTransportesGanhoCapital::Elemento);
    FabricaColecaoTransportesGanhoCapital::CriarElemento(mantidas, novo);
    ElementoXML::SubstituirOuPrimeiro(Raiz(), novo);
    transportes_.MarcarAlterados();
}

bool RepositorioGanhosCapitalXML::ExisteBem(const IdDeclaracao& id)
{
    return std::any_of(std::begin(TodasListas), std::end(TodasListas),
                       [&](Lista lista) { return Recuperar(id, lista)->Quantidade() > 0; });
}

bool RepositorioGanhosCapitalXML::ExisteBemDoCPF(const IdDeclaracao& id, const QString& raiz)
{
    return std::any_of(std::begin(TodasListas), std::end(TodasListas),
                       [&](Lista lista) { return RecuperarBensDoCPF(id, lista, raiz)->Quantidade() > 0; });
}

std::shared_ptr<IIteratorGanhoCapital>
RepositorioGanhosCapitalXML::RecuperarBensDoCPF(const IdDeclaracao& id, Lista lista, const QString& raiz)
{
    GarantirCache(id, lista);
    auto selecao = std::make_shared<ListaVisao<BemGanhoCapital>>();
    for (BemGanhoCapital* bem : *caches_[lista].visao)
        if (CPFPertenceAChave(bem->GetCPFContribuinte(), raiz))
            selecao->push_back(bem);
    return std::make_shared<ColecaoBemGanhoCapital>(selecao);
}

TransportesGanhoCapital RepositorioGanhosCapitalXML::RecuperarTransportes(const IdDeclaracao& id)
{
    return transportes_.Recuperar(id);
}

ListaTransportesGanhoCapital RepositorioGanhosCapitalXML::RecuperarItensTransporte(const IdDeclaracao& id)
{
    return transportes_.RecuperarItens(id);
}

void RepositorioGanhosCapitalXML::AtualizarTransportes(const IdDeclaracao& id,
                                                       const TransportesGanhoCapital& totais)
{
    transportes_.Atualizar(id, totais);
}

void RepositorioGanhosCapitalXML::IncluirItemTransporte(const IdDeclaracao& id,
                                                        const TransportesGanhoCapital& linha)
{
    transportes_.IncluirItem(id, linha);
}

void RepositorioGanhosCapitalXML::SalvarTransportes(const IdDeclaracao& id)
{
    transportes_.Salvar(id);
}

std::shared_ptr<IIteratorGanhoCapital>
RepositorioGanhosCapitalXML::RecuperarBensImoveis(const IdDeclaracao& id)
{
    return Recuperar(id, Imoveis);
}
void RepositorioGanhosCapitalXML::IncluirBemImovel(const IdDeclaracao& id,
                                                   std::unique_ptr<BemImovelGanhoCapital> bem)
{
    Incluir(id, Imoveis, std::move(bem));
}
void RepositorioGanhosCapitalXML::ExcluirBemImovel(const IdDeclaracao& id, BemImovelGanhoCapital* bem)
{
    Excluir(id, Imoveis, bem);
}
void RepositorioGanhosCapitalXML::SalvarBensImoveis(const IdDeclaracao& id)
{
    Salvar(id, Imoveis);
}

std::shared_ptr<IIteratorGanhoCapital>
RepositorioGanhosCapitalXML::RecuperarBensMoveis(const IdDeclaracao& id)
{
    return Recuperar(id, Moveis);
}
void RepositorioGanhosCapitalXML::SalvarBensMoveis(const IdDeclaracao& id)
{
    Salvar(id, Moveis);
}
void RepositorioGanhosCapitalXML::IncluirBemMovel(const IdDeclaracao& id,
                                                  std::unique_ptr<BemMovelGanhoCapital> bem)
{
    Incluir(id, Moveis, std::move(bem));
}
void RepositorioGanhosCapitalXML::ExcluirBemMovel(const IdDeclaracao& id, BemMovelGanhoCapital* bem)
{
    Excluir(id, Moveis, bem);
}

std::shared_ptr<IIteratorGanhoCapital>
RepositorioGanhosCapitalXML::RecuperarBensParticipacao(const IdDeclaracao& id)
{
    return Recuperar(id, Participacao);
}
void RepositorioGanhosCapitalXML::IncluirBemParticipacao(
    const IdDeclaracao& id, std::unique_ptr<BemParticipacaoSocietariaGanhoCapital> bem)
{
    Incluir(id, Participacao, std::move(bem));
}
void RepositorioGanhosCapitalXML::ExcluirBemParticipacao(const IdDeclaracao& id,
                                                         BemParticipacaoSocietariaGanhoCapital* bem)
{
    Excluir(id, Participacao, bem);
}
void RepositorioGanhosCapitalXML::SalvarBensParticipacao(const IdDeclaracao& id)
{
    Salvar(id, Participacao);
}

// ---------------------------------------------------------------------------------------
// Controller

ControladorGanhosCapital::ControladorGanhosCapital(std::unique_ptr<CadastroGanhosCapital> cadastro)
    : cadastro_(std::move(cadastro))
{
}
