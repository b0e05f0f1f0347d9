/*
 * Fills a set of in-memory tables with a few fixed rows and serves them through the cursor
 * interfaces the model reads. The constructor writes the rows once; after that most Obter methods
 * wrap a public list in a cursor that borrows it, so no rows are copied on the way out. The
 * occupation table is the exception: its two flat lists are joined into a new tree at each call.
 * TabelasInstaladas at the end creates a CadastroTabelas over such a repository, or over one the
 * caller supplies, and holds it through a shared pointer.
 */
#include "tests/support/tabelas_fixture.h"

#include <stdexcept>

namespace
{

using Linhas = std::initializer_list<std::pair<const char*, const char*>>;

// Appends the rows in the order written and never clears the list first, so a second call on the
// same list adds to it. The literals hold accented text and are decoded as UTF-8.
void Preencher(ListaTabela<ElementoTabela>& lista, Linhas linhas)
{
    for (const auto& [codigo, descricao] : linhas)
        RepositorioTabelasMemoria::Adicionar(lista, QString::fromUtf8(codigo), QString::fromUtf8(descricao));
}

} // namespace

RepositorioTabelasMemoria::RepositorioTabelasMemoria(bool vazio)
{
    if (vazio)
        return;
    Preencher(UFs, {{"AC", "ACRE"},
                    {"DF", "DISTRITO FEDERAL"},
                    {"MG", "MINAS GERAIS"},
                    {"RJ", "RIO DE JANEIRO"},
                    {"SP", "SÃO PAULO"}});
    // Order matters here: a city row carries no state of its own, so only its place after a "0000"
    // row ties it to one. 7107 and 6291 belong to SP because they stand between the SP and RJ
    // headers; a new city must go inside its state's group.
    Preencher(Municipios, {{"0000", "SP"},
                           {"7107", "SÃO PAULO"},
                           {"6291", "CAMPINAS"},
                           {"0000", "RJ"},
                           {"6001", "RIO DE JANEIRO"},
                           {"0000", "DF"},
                           {"9701", "BRASÍLIA"}});
    // A city may have more than one range. The two for 7107 leave a gap, so a code such as
    // 06500000 falls in no range of this table. The city codes must match those in Municipios.
    AdicionarCep("7107", "01000000", "05999999");
    AdicionarCep("7107", "08000000", "08499999");
    AdicionarCep("6291", "13000001", "13139999");
    AdicionarCep("6001", "20000001", "23799999");
    AdicionarCep("9701", "70000001", "72799999");
    Preencher(Paises,
              {{"105", "BRASIL"}, {"249", "ESTADOS UNIDOS"}, {"607", "PORTUGAL"}, {"063", "ARGENTINA"}});
    Preencher(NaturezaOcupacao, {{"11", "Empregado de empresa do setor privado"},
                                 {"12", "Servidor público federal"},
                                 {"13", "Servidor público estadual"},
                                 {"21", "Empregador"},
                                 {"22", "Autônomo"},
                                 {"81", "Espólio"}});
    Preencher(Dependencias, {{"11", "Cônjuge"},
                             {"21", "Filho(a) ou enteado(a) até 21 anos"},
                             {"22", "Filho(a) ou enteado(a) universitário"},
                             {"31", "Pais"}});
    Preencher(OcupacaoNivel1, {{"01", "Membros do Poder Legislativo"}, {"02", "Profissionais"}});
    const std::pair<const char*, const char*> nivel2[] = {
        {"01", "011"}, {"01", "012"}, {"02", "021"}, {"99", "999"}};
    for (const auto& [pai, codigo] : nivel2) {
        auto ocupacao = std::make_unique<OcupacaoPrincipalNivel2>();
        ocupacao->SetCodigoNivel1(pai);
        ocupacao->SetCodigo(codigo);
        ocupacao->SetDescricao(QStringLiteral("Ocupação ") + codigo);
        OcupacaoNivel2.push_back(std::move(ocupacao));
    }
    const std::pair<const char*, const char*> representacoes[] = {{"001", "BUENOS AIRES"}, {"002", "LISBOA"}};
    for (const auto& [codigo, cidade] : representacoes) {
        auto representacao = std::make_unique<Representacao>();
        representacao->SetCodigo(codigo);
        representacao->SetCidade(cidade);
        // With a QString on one side the comparison is of text, not of pointers, so "001" gives
        // ARGENTINA and any other code gives PORTUGAL. A third row would need a case of its own.
        representacao->SetPais(codigo == QStringLiteral("001") ? "ARGENTINA" : "PORTUGAL");
        representacao->SetDescricao(QStringLiteral("CONSULADO-GERAL EM ") + cidade);
        Representacoes.push_back(std::move(representacao));
    }
    Preencher(TipoLogradouros, {{"RUA", "RUA"}, {"AVENIDA", "AVENIDA"}});
    Preencher(TipoBens, {{"11", "Apartamento"},
                         {"12", "Casa"},
                         {"21", "Veículo automotor"},
                         {"31", "Ações"},
                         {"99", "Outros bens e direitos"}});
    Preencher(TipoBensAR, {{"01", "Terra nua"}, {"02", "Culturas permanentes"}, {"99", "Outros"}});
    Preencher(TipoDivida,
              {{"11", "Estabelecimento bancário"}, {"12", "Pessoa jurídica"}, {"16", "Outras dívidas"}});
    // Codes are padded to two digits in base 10, so 1 becomes "01" and 17 stays "17"; the
    // description keeps the plain number, as in "Pagamento 1".
    for (int codigo = 1; codigo <= 17; ++codigo)
        Adicionar(TipoPagamentos, QStringLiteral("%1").arg(codigo, 2, 10, QLatin1Char('0')),
                  QStringLiteral("Pagamento %1").arg(codigo));
    Preencher(TipoAtividadesRurais, {{"10", "Agricultura"},
                                     {"11", "Pecuária"},
                                     {"12", "Pesca"},
                                     {"13", "Silvicultura"},
                                     {"14", "Extrativismo"},
                                     {"15", "Apicultura"},
                                     {"99", "Outras"}});
    Preencher(CondicoesExploracao, {{"1", "Proprietário"}, {"2", "Condômino"}, {"3", "Arrendatário"}});
    Preencher(Bancos, {{"001", "BANCO DO BRASIL S.A."},
                       {"104", "CAIXA ECONÔMICA FEDERAL"},
                       {"237", "BANCO BRADESCO S.A."},
                       {"341", "BANCO ITAÚ S.A."}});
}

void RepositorioTabelasMemoria::Adicionar(ListaTabela<ElementoTabela>& lista, const QString& codigo,
                                          const QString& descricao)
{
    // Duplicate codes are accepted, which the repeated "0000" headers of Municipios rely on.
    lista.push_back(std::make_unique<ElementoTabela>(codigo, descricao));
}

void RepositorioTabelasMemoria::AdicionarCep(const QString& municipio, const QString& inicial,
                                             const QString& final_)
{
    // The limits are stored as given: nothing here checks that the first is not above the last, or
    // that the city exists.
    auto cep = std::make_unique<Cep>();
    cep->SetCodigoMunicipio(municipio);
    cep->SetCEPInicial(inicial);
    cep->SetCEPFinal(final_);
    Ceps.push_back(std::move(cep));
}

namespace
{

// The lists stay the repository's; a cursor only looks at them.
template <class T> std::shared_ptr<const ListaTabela<T>> Emprestar(const ListaTabela<T>& lista)
{
    // The aliasing constructor with an empty owner gives a pointer that refers to the list but
    // counts no references and never deletes it. An ordinary shared_ptr made from the address
    // would try to free a member of the repository.
    return std::shared_ptr<const ListaTabela<T>>(std::shared_ptr<void>(), &lista);
}

std::shared_ptr<IIteratorTabela> Cursor(const ListaTabela<ElementoTabela>& lista)
{
    return std::make_shared<ColecaoElementosTabela>(Emprestar(lista));
}

} // namespace

// The tree is a copy made at the call, so rows added to either level afterwards show only in a
// cursor obtained later. With the default rows, "01" gets 011 and 012, "02" gets 021, and 999
// matches no parent and is dropped.
std::shared_ptr<IIteratorTabela> RepositorioTabelasMemoria::ObterOcupacaoPrincipal()
{
    auto arvore = std::make_shared<ListaTabela<ElementoTabela>>();
    for (const auto& nivel1 : OcupacaoNivel1) {
        // Made even when no child matches, so a first-level row without children still appears,
        // with an empty sub-table. Children keep their order in OcupacaoNivel2.
        auto filhos = std::make_shared<ListaTabela<ElementoTabela>>();
        for (const auto& nivel2 : OcupacaoNivel2)
            if (nivel2->GetCodigoNivel1() == nivel1->GetCodigo())
                filhos->push_back(
                    std::make_unique<ElementoTabela>(nivel2->GetCodigo(), nivel2->GetDescricao()));
        arvore->push_back(std::make_unique<ElementoTabelaComposite>(
            std::make_shared<ColecaoElementosTabela>(filhos), nivel1->GetCodigo(), nivel1->GetDescricao()));
    }
    // This cursor is given an owning pointer, unlike the borrowed ones, because the tree belongs
    // to no member of the repository.
    return std::make_shared<ColecaoElementosTabela>(arvore);
}

std::shared_ptr<IIteratorRepresentacao> RepositorioTabelasMemoria::ObterRepresentacoes()
{
    return std::make_shared<ColecaoRepresentacao>(Emprestar(Representacoes));
}
std::shared_ptr<IIteratorCEP> RepositorioTabelasMemoria::ObterCeps()
{
    return std::make_shared<ColecaoCEP>(Emprestar(Ceps));
}
std::shared_ptr<IIteratorTabela> RepositorioTabelasMemoria::ObterNaturezaOcupacao()
{
    return Cursor(NaturezaOcupacao);
}
std::shared_ptr<IIteratorTabela> RepositorioTabelasMemoria::ObterUFs()
{
    return Cursor(UFs);
}
std::shared_ptr<IIteratorTabela> RepositorioTabelasMemoria::ObterMunicipios()
{
    return Cursor(Municipios);
}
std::shared_ptr<IIteratorTabela> RepositorioTabelasMemoria::ObterPaises()
{
    return Cursor(Paises);
}
std::shared_ptr<IIteratorTabela> RepositorioTabelasMemoria::ObterTipoLogradouros()
{
    return Cursor(TipoLogradouros);
}
std::shared_ptr<IIteratorTabela> RepositorioTabelasMemoria::ObterDependencias()
{
    return Cursor(Dependencias);
}
std::shared_ptr<IIteratorTabela> RepositorioTabelasMemoria::ObterTipoBens()
{
    return Cursor(TipoBens);
}
std::shared_ptr<IIteratorTabela> RepositorioTabelasMemoria::ObterTipoBensAR()
{
    return Cursor(TipoBensAR);
}
std::shared_ptr<IIteratorTabela> RepositorioTabelasMemoria::ObterTipoDivida()
{
    return Cursor(TipoDivida);
}
std::shared_ptr<IIteratorTabela> RepositorioTabelasMemoria::ObterTipoPagamentos()
{
    return Cursor(TipoPagamentos);
}
std::shared_ptr<IIteratorTabela> RepositorioTabelasMemoria::ObterTipoAtividadesRurais()
{
    return Cursor(TipoAtividadesRurais);
}
std::shared_ptr<IIteratorTabela> RepositorioTabelasMemoria::ObterCondicoesExploracao()
{
    return Cursor(CondicoesExploracao);
}
std::shared_ptr<IIteratorTabela> RepositorioTabelasMemoria::ObterBancos()
{
    return Cursor(Bancos);
}

// Members are initialised in the order the class declares them, so memoria_ must stay declared
// before cadastro_, which is built from it.
TabelasInstaladas::TabelasInstaladas()
    : memoria_(std::make_shared<RepositorioTabelasMemoria>()), cadastro_(CadastroTabelas::Criar(memoria_))
{
}

// memoria_ stays null here whatever the argument's real type, so Repositorio() throws even when a
// RepositorioTabelasMemoria was passed in.
TabelasInstaladas::TabelasInstaladas(std::shared_ptr<IRepositorioTabelas> repositorio)
    : cadastro_(CadastroTabelas::Criar(std::move(repositorio)))
{
}

// Members go in reverse order: cadastro_ is released first, while memoria_ still holds the
// repository.
TabelasInstaladas::~TabelasInstaladas() = default;

RepositorioTabelasMemoria& TabelasInstaladas::Repositorio()
{
    if (!memoria_)
        throw std::logic_error("TabelasInstaladas: repositório não é o de memória");
    return *memoria_;
}
