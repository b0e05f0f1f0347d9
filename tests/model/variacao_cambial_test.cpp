/*
 * Exercises the exchange-variation model at three levels: single records and their copies,
 * in-memory collections, and CadastroVariacaoCambial working over an in-memory repository. The
 * free helpers build filled records and lists for the first two levels. The CadastroVC fixture
 * serves the third, giving each test its own repository, cadastro and declaration id, so nothing
 * carries over between tests. There, data goes in through the Incluir calls and is judged by what
 * the Recuperar calls hand back, mostly by counts, item numbers and pointer identity.
 */
#include "model/variacao_cambial.h"
#include "tests/support/variacao_cambial_memoria.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace
{

// Especie stands in for whichever kind is needed: the collection tests look only at the item
// number and at pointer identity.
std::unique_ptr<VariacaoCambial> Item(int numero)
{
    auto item = std::make_unique<Especie>();
    item->SetNumeroItem(numero);
    return item;
}

// Rows are default-built, so tests tell them apart by address alone. The list holds unique_ptr
// elements and cannot be copied, hence the move into the collection. A quantidade of zero or less
// gives an empty collection.
template <class Colecao, class Linha> Colecao ColecaoDe(int quantidade)
{
    typename Colecao::Lista linhas;
    for (int i = 0; i < quantidade; ++i)
        linhas.push_back(std::make_unique<Linha>());
    return Colecao(std::move(linhas));
}

// The three collections get different sizes (2, 3 and 1), so a copy that swapped or dropped one
// would show up in the counts. The total of 10 is the value the copy test later overwrites on one
// side only.
VariacaoCambialMista MistaCompleta()
{
    VariacaoCambialMista mista;
    mista.SetCPFContribuinte(QStringLiteral("12345678909"));
    auto real = std::make_unique<ApuracaoVCReal>();
    real->SetTotalImpostoDevido(10);
    real->SetColecaoPrazoVCReal(
        std::make_unique<ColecaoPrazoVCReal>(ColecaoDe<ColecaoPrazoVCReal, PrazoVC>(2)));
    mista.SetApuracaoReal(std::move(real));
    auto estrangeira = std::make_unique<ApuracaoVCEstrangeira>();
    estrangeira->SetColecaoPrazoVCE(std::make_unique<ColecaoPrazoVCEstrangeira>(
        ColecaoDe<ColecaoPrazoVCEstrangeira, PrazoVCEstrangeira>(3)));
    mista.SetApuracaoEstrangeira(std::move(estrangeira));
    mista.SetIdentificacaoVC(std::make_unique<IdentificacaoVC>());
    mista.SetColecaoICM(std::make_unique<ColecaoImpostoConsolidadoMistoVC>(
        ColecaoDe<ColecaoImpostoConsolidadoMistoVC, ImpostoConsolidadoMistoVC>(1)));
    return mista;
}

TEST(RegistrosVariacaoCambial, NovosTemDatasNulasEValoresZerados)
{
    IdentificacaoVC identificacao;
    EXPECT_EQ(identificacao.GetDataAquisicao(), DataNula);
    EXPECT_EQ(identificacao.GetDataAlienacao(), DataNula);
    PrazoVCEstrangeira prazo;
    EXPECT_EQ(prazo.GetDataRecebimentoParcela(), DataNula);
    EXPECT_EQ(prazo.GetCotacaoDolar(), 0.0);
    EXPECT_EQ(prazo.GetGanhoCapital1Real(), 0.0);
    EXPECT_EQ(prazo.GetTotalReducaoParcela(), 0.0);
    EXPECT_EQ(VariacaoCambialReais().GetDataUltimaParcela(), DataNula);
    EXPECT_EQ(CustoAlienacaoEspecie().GetDataAlienacao(), DataNula);
    EXPECT_EQ(ImpostoConsolidadoMistoVC().GetData(), DataNula);
}

// A part that was never set reads as null, so callers must test the pointer before following it.
TEST(RegistrosVariacaoCambial, ItemNovoNaoTemPartes)
{
    EXPECT_EQ(VariacaoCambialReais().GetIdentificacaoVC(), nullptr);
    EXPECT_EQ(VariacaoCambialReais().GetColecaoPrazoVCReal(), nullptr);
    EXPECT_EQ(VariacaoCambialMEstrangeira().GetColecaoPrazoVCE(), nullptr);
    EXPECT_EQ(VariacaoCambialMista().GetApuracaoReal(), nullptr);
    EXPECT_EQ(VariacaoCambialMista().GetColecaoICM(), nullptr);
    EXPECT_EQ(Especie().GetColecaoCAE(), nullptr);
}

TEST(RegistrosVariacaoCambial, ValoresGuardadosComoRecebidos)
{
    VariacaoCambialReais item;
    // A negative value with four decimals shows that the setter neither clamps nor rounds. Exact
    // comparison is right here because the same double must come back.
    item.SetTotalImpostoDevido(-12.3456);
    EXPECT_EQ(item.GetTotalImpostoDevido(), -12.3456);
}

// Changes the copy at two depths, a field of a part and a list inside a part, then checks that the
// original still has its 10 and its 3 rows. A copy sharing any of those parts would fail.
TEST(RegistrosVariacaoCambial, CopiaDeUmItemLevaPartesProprias)
{
    const VariacaoCambialMista original = MistaCompleta();
    VariacaoCambialMista copia = original;
    copia.GetApuracaoReal()->SetTotalImpostoDevido(99);
    copia.GetApuracaoEstrangeira()->GetColecaoPrazoVCE()->GetLista().clear();

    // Equal addresses would mean that both items point to one shared part.
    EXPECT_NE(copia.GetIdentificacaoVC(), original.GetIdentificacaoVC());
    EXPECT_EQ(original.GetApuracaoReal()->GetTotalImpostoDevido(), 10);
    EXPECT_EQ(original.GetApuracaoEstrangeira()->GetColecaoPrazoVCE()->Quantidade(), 3);
    EXPECT_EQ(copia.GetApuracaoReal()->GetColecaoPrazoVCReal()->Quantidade(), 2);
    EXPECT_EQ(copia.GetColecaoICM()->Quantidade(), 1);
}

// Replaces a two-row collection with an empty one and a part with null, so the counts and pointers
// must reflect the last call. Passing nullptr is the way to take a part away.
TEST(RegistrosVariacaoCambial, TrocarUmaParteLiberaAAnterior)
{
    VariacaoCambialMEstrangeira item;
    item.SetColecaoPrazoVCE(std::make_unique<ColecaoPrazoVCEstrangeira>(
        ColecaoDe<ColecaoPrazoVCEstrangeira, PrazoVCEstrangeira>(2)));
    item.SetColecaoPrazoVCE(std::make_unique<ColecaoPrazoVCEstrangeira>());
    item.SetIdentificacaoVC(std::make_unique<IdentificacaoVC>());
    item.SetIdentificacaoVC(nullptr);
    EXPECT_EQ(item.GetColecaoPrazoVCE()->Quantidade(), 0);
    EXPECT_EQ(item.GetIdentificacaoVC(), nullptr);
}

TEST(ColecaoCustoAlienacaoEspecie, NavegaPelasTresLinhas)
{
    ColecaoCustoAlienacaoEspecie colecao = ColecaoDe<ColecaoCustoAlienacaoEspecie, CustoAlienacaoEspecie>(3);
    CustoAlienacaoEspecie fora;
    // A plain pointer into the collection, which stays the owner; it is usable only while colecao
    // lives.
    CustoAlienacaoEspecie* terceira = colecao.Ultimo();

    EXPECT_EQ(colecao.Proximo(terceira), nullptr);
    EXPECT_EQ(colecao.Anterior(colecao.Primeiro()), nullptr);
    // Two steps back from the third row must land on the first.
    EXPECT_EQ(colecao.Anterior(colecao.Anterior(terceira)), colecao.Primeiro());
    EXPECT_TRUE(colecao.TemAnterior(terceira));
    // A row that was never inserted has no neighbours: both questions answer false instead of
    // throwing.
    EXPECT_FALSE(colecao.TemProximo(&fora));
    EXPECT_FALSE(colecao.TemAnterior(&fora));
    // Asking an empty collection for its last row throws, whereas stepping past either end gives
    // null.
    EXPECT_THROW(ColecaoCustoAlienacaoEspecie().Ultimo(), std::out_of_range);
}

TEST(ColecaoVariacaoCambial, ObterPorNumeroItemDaOPrimeiroOuNulo)
{
    EXPECT_EQ(ColecaoVariacaoCambial().ObterPorNumeroItem(7), nullptr);

    ListaVariacaoCambial lista;
    lista.push_back(Item(3));
    lista.push_back(Item(7));
    lista.push_back(Item(7));
    // The address is taken before the list is moved away. Moving hands over the owning pointers
    // but leaves the objects where they are, so it can still be compared afterwards. Index 1 is
    // the first of the two items numbered 7, the one the search must return.
    const VariacaoCambial* primeiroSete = lista[1].get();
    ColecaoVariacaoCambial colecao(std::move(lista));

    EXPECT_EQ(colecao.ObterPorNumeroItem(7), primeiroSete);
    EXPECT_EQ(colecao.ObterPorNumeroItem(8), nullptr);
    EXPECT_EQ(colecao.Quantidade(), 3);
}

TEST(ColecaoVariacaoCambial, ItemForaDaListaNaoTemPosicao)
{
    ListaVariacaoCambial lista;
    lista.push_back(Item(1));
    lista.push_back(Item(2));
    ColecaoVariacaoCambial colecao(std::move(lista));
    Especie fora;

    // An outside item gives index -1, which must be checked before it is used as a position.
    EXPECT_EQ(colecao.IndiceDe(&fora), -1);
    EXPECT_EQ(colecao.Anterior(colecao.Primeiro()), nullptr);
    EXPECT_EQ(colecao.Proximo(colecao.Primeiro()), colecao.Ultimo());
    EXPECT_FALSE(colecao.TemProximo(&fora));
    EXPECT_THROW(ColecaoVariacaoCambial().Primeiro(), std::out_of_range);
}

// Members are initialised in declaration order, so repositorio has to stay above cadastro, which
// is built from it. The fixture keeps its own shared handle to be able to inspect the repository
// directly.
class CadastroVC : public testing::Test
{
  protected:
    // Sets only the two amounts that the summing test reads.
    TransportesVariacaoCambial Transporte(const QString& cpf, double isento, double imposto)
    {
        TransportesVariacaoCambial t;
        t.SetCPFContribuinte(cpf);
        t.SetIsentoBens(isento);
        t.SetImpostoEspecie(imposto);
        return t;
    }

    template <class T> T ItemDe(const QString& cpf, int numero)
    {
        T item;
        item.SetCPFContribuinte(cpf);
        item.SetNumeroItem(numero);
        return item;
    }

    // One item of each kind for the declarant, one kind-0 item and a transport for a
    // dependant whose CPF shares the first seven digits.
    void IncluirDuasPessoas()
    {
        // Item numbers 1 to 5 are all different, so a test can tell which item survived a removal.
        // The transport amounts add up to 30 and 3.
        cadastro.IncluirReais(id, ItemDe<VariacaoCambialReais>(kTitular, 1));
        cadastro.IncluirReais(id, ItemDe<VariacaoCambialReais>(kDependente, 2));
        cadastro.IncluirMEstrangeira(id, ItemDe<VariacaoCambialMEstrangeira>(kTitular, 3));
        cadastro.IncluirMista(id, ItemDe<VariacaoCambialMista>(kTitular, 4));
        cadastro.IncluirEspecie(id, ItemDe<Especie>(kTitular, 5));
        cadastro.IncluirTransportes(id, Transporte(kTitular, 10, 1));
        cadastro.IncluirTransportes(id, Transporte(kDependente, 20, 2));
    }

    // The two CPFs first differ at the eighth digit, 8 against 0. An eight-character key separates
    // the two people, while a seven-character one would match both.
    const QString kTitular = QStringLiteral("12345678909");
    const QString kDependente = QStringLiteral("12345670001");
    std::shared_ptr<RepositorioVariacaoCambialMemoria> repositorio =
        std::make_shared<RepositorioVariacaoCambialMemoria>();
    CadastroVariacaoCambial cadastro{repositorio};
    IdDeclaracao id{QStringLiteral("12345678909")};
};

// Pairs the insertion of one kind with its retrieval, so a single loop can check every kind
// against every list.
struct CasoTipo {
    const char* nome;
    std::function<void(CadastroVariacaoCambial&, const IdDeclaracao&)> incluir;
    std::function<std::shared_ptr<IIteratorVariacaoCambial>(CadastroVariacaoCambial&, const IdDeclaracao&)>
        recuperar;
};

TEST_F(CadastroVC, CadaTipoVaiParaSuaPropriaLista)
{
    const CasoTipo casos[] = {
        {"reais", [](auto& c, auto& id) { c.IncluirReais(id, VariacaoCambialReais()); },
         [](auto& c, auto& id) { return c.RecuperarReais(id); }},
        {"estrangeira", [](auto& c, auto& id) { c.IncluirMEstrangeira(id, VariacaoCambialMEstrangeira()); },
         [](auto& c, auto& id) { return c.RecuperarMEstrangeira(id); }},
        {"mista", [](auto& c, auto& id) { c.IncluirMista(id, VariacaoCambialMista()); },
         [](auto& c, auto& id) { return c.RecuperarMistas(id); }},
        {"especie", [](auto& c, auto& id) { c.IncluirEspecie(id, Especie()); },
         [](auto& c, auto& id) { return c.RecuperarEspecies(id); }},
    };
    // Insertions accumulate: after step i, lists 0 to i hold one item and the later ones none.
    // After i = 1, for example, the counts must be 1, 1, 0, 0. An item landing in a wrong list
    // breaks a count at once.
    for (std::size_t i = 0; i < std::size(casos); ++i) {
        SCOPED_TRACE(casos[i].nome);
        casos[i].incluir(cadastro, id);
        for (std::size_t j = 0; j < std::size(casos); ++j)
            EXPECT_EQ(casos[j].recuperar(cadastro, id)->Quantidade(), j <= i ? 1 : 0) << casos[j].nome;
    }
    // Counts alone would not reveal an item rebuilt as another kind, so the concrete type is
    // checked too.
    EXPECT_NE(dynamic_cast<VariacaoCambialMista*>(cadastro.RecuperarMistas(id)->Primeiro()), nullptr);
    EXPECT_NE(dynamic_cast<Especie*>(cadastro.RecuperarEspecies(id)->Primeiro()), nullptr);
}

// The inner block destroys the caller's item and transport before anything is read back, so the
// cadastro must hold its own copies, nested parts included.
TEST_F(CadastroVC, ObjetosDadosContinuamDoChamador)
{
    {
        VariacaoCambialReais item = ItemDe<VariacaoCambialReais>(kTitular, 7);
        item.SetIdentificacaoVC(std::make_unique<IdentificacaoVC>());
        item.GetIdentificacaoVC()->SetDescricaoBem(QStringLiteral("Apartamento"));
        cadastro.IncluirReais(id, item);
        cadastro.IncluirTransportes(id, Transporte(kTitular, 10, 1));
    }
    auto reais = cadastro.RecuperarReais(id);
    // Must stop the test on a wrong count, since the next line follows the first item.
    ASSERT_EQ(reais->Quantidade(), 1);
    auto* guardado = static_cast<VariacaoCambialReais*>(reais->Primeiro());
    EXPECT_EQ(guardado->GetNumeroItem(), 7);
    EXPECT_EQ(guardado->GetIdentificacaoVC()->GetDescricaoBem(), QStringLiteral("Apartamento"));
    EXPECT_EQ(cadastro.RecuperarItensTransporte(id).size(), 1u);
}

TEST_F(CadastroVC, CadaRecuperacaoTrazObjetosNovos)
{
    cadastro.IncluirReais(id, ItemDe<VariacaoCambialReais>(kTitular, 1));
    auto primeira = cadastro.RecuperarReais(id);
    auto segunda = cadastro.RecuperarReais(id);
    EXPECT_NE(primeira->Primeiro(), segunda->Primeiro());
    // Dropping the first result must leave the second readable, which fails if both lean on the
    // same objects.
    primeira.reset();
    EXPECT_EQ(segunda->Primeiro()->GetNumeroItem(), 1);
}

TEST_F(CadastroVC, TransportesSomamTodasAsPessoas)
{
    EXPECT_FALSE(cadastro.ExisteVariacaoCambial(id));
    IncluirDuasPessoas();
    const TransportesVariacaoCambial soma = cadastro.RecuperarTransportes(id);
    EXPECT_DOUBLE_EQ(soma.GetIsentoBens(), 30);
    EXPECT_DOUBLE_EQ(soma.GetImpostoEspecie(), 3);
    // The sum spans several people, so it carries no CPF.
    EXPECT_TRUE(soma.GetCPFContribuinte().isEmpty());
    EXPECT_TRUE(cadastro.ExisteVariacaoCambial(id));
}

struct CasoChaveVC {
    const char* chave;
    bool existe;
};

class ExisteVCDoCPF : public CadastroVC, public testing::WithParamInterface<CasoChaveVC>
{
};

// The stored item's CPF starts with 12345678. A key differing in its last digit, a shorter prefix
// and an empty key must all be refused, so the match is neither by prefix nor by containment.
TEST_P(ExisteVCDoCPF, SoAChaveExataDeOitoCaracteres)
{
    cadastro.IncluirEspecie(id, ItemDe<Especie>(kTitular, 1));
    EXPECT_EQ(cadastro.ExisteVariacaoCambialCPF(id, GetParam().chave), GetParam().existe);
}

INSTANTIATE_TEST_SUITE_P(Casos, ExisteVCDoCPF,
                         testing::Values(CasoChaveVC{"12345678", true}, CasoChaveVC{"12345679", false},
                                         CasoChaveVC{"1234567", false}, CasoChaveVC{"", false}));

// Only the dependant's item 2 and transport of 20 may go, leaving item 1, the Especie item and the
// 10. Matching on the shared seven digits would wrongly take the declarant's records too.
TEST_F(CadastroVC, ExcluirItensDoCPFSoTiraOsDaquelaPessoa)
{
    IncluirDuasPessoas();
    cadastro.ExcluirItensDoCPF(id, ChaveDoCPF(kDependente));

    auto reais = cadastro.RecuperarReais(id);
    ASSERT_EQ(reais->Quantidade(), 1);
    EXPECT_EQ(reais->Primeiro()->GetNumeroItem(), 1);
    EXPECT_EQ(cadastro.RecuperarEspecies(id)->Quantidade(), 1);
    EXPECT_DOUBLE_EQ(cadastro.RecuperarTransportes(id).GetIsentoBens(), 10);
    EXPECT_FALSE(cadastro.ExisteVariacaoCambialCPF(id, ChaveDoCPF(kDependente)));
}

TEST_F(CadastroVC, ChaveVaziaNaoTiraNada)
{
    IncluirDuasPessoas();
    cadastro.ExcluirItensDoCPF(id, QString());

    // Neither the insertions nor the call with an empty key may leave an entry in gravacoes.
    EXPECT_TRUE(repositorio->gravacoes.isEmpty());
    EXPECT_EQ(cadastro.RecuperarReais(id)->Quantidade(), 2);
    EXPECT_EQ(cadastro.RecuperarItensTransporte(id).size(), 2u);
}

} // namespace
