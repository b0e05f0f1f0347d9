/*
 * Checks one asset's validation, the lookup of assets by code, and the totals and pendencies of a
 * whole list. Validation appends its findings to a ListaPendencias, where an error and a warning
 * differ by a flag, and it depends on the code and country tables that the fixture fills before a
 * test runs. The list tests put assets straight into the in-memory repository, then call the
 * register and look at both the result and the sort order left behind.
 */
#include "model/bem.h"

#include <gtest/gtest.h>

#include "tests/support/repositorio_memoria.h"
#include "tests/support/tabelas_fixture.h"

using RepositorioBemMemoria = RepositorioMemoria<IRepositorioBem, ColecaoBens>;

// The defaults describe an asset that passes validation when the code is in the tables and the
// values are valid, so a test spoils just the part it is about.
static std::unique_ptr<Bem> NovoBem(const QString& codigo, double anterior, double atual,
                                    const QString& discriminacao = QStringLiteral("Casa"))
{
    auto bem = std::make_unique<Bem>();
    bem->SetCodigo(codigo);
    bem->SetDiscriminacao(discriminacao);
    bem->SetValorAnoAnterior(anterior);
    bem->SetValorAnoAtual(atual);
    return bem;
}

class BemTest : public ComTabelas
{
  protected:
    BemTest()
    {
        auto& repositorio = tabelas_.Repositorio();
        RepositorioTabelasMemoria::Adicionar(repositorio.TipoBens, "61", "Depósito no Brasil");
        RepositorioTabelasMemoria::Adicionar(repositorio.TipoBens, "62", "Depósito no exterior");
        // The key keeps its leading zero because countries are looked up as three-digit text,
        // although an asset holds the country as a number.
        RepositorioTabelasMemoria::Adicionar(repositorio.Paises, "076", "Bélgica");
    }

    ListaPendencias Pendencias(const Bem& bem, int item = 1)
    {
        ListaPendencias lista;
        bem.ObterPendencias(lista, item);
        return lista;
    }
};

TEST_F(BemTest, CompleteAssetHasNoPendency)
{
    EXPECT_TRUE(Pendencias(*NovoBem("11", 100, 200)).empty());
}

TEST_F(BemTest, EmptyAssetListsEveryFailingStepInOrder)
{
    // The item number 3 is not checked against anything; it is copied into each pendency so the
    // user can find the record.
    const ListaPendencias lista = Pendencias(Bem(), 3);
    // The whole list is compared, so order and exact text count, including the double blank in the
    // value message. The missing value gives a single warning, filed under the previous year, and
    // no country error appears because a new asset is not abroad.
    const ListaPendencias esperado{
        Pendencia(true, 3, "Código de bem/direito em branco ou inválido", "Tipo do Bem ou Direito",
                  "Bens e Direitos"),
        Pendencia(true, 3, "Discriminação do bem não pode ser omitida", "Descricao do bem ou direito",
                  "Bens e Direitos"),
        Pendencia(false, 3, "Valor do bem  não informado", "Valor do Bem ou Direito no ano anterior",
                  "Bens e Direitos"),
    };
    EXPECT_EQ(lista, esperado);
}

TEST_F(BemTest, LocationMustMatchDepositCode)
{
    struct Caso {
        const char* codigo;
        int localizacao;
        bool incompativel;
    };
    const Caso casos[] = {{"61", Bem::kExterior, true},
                          {"62", Bem::kBrasil, true},
                          {"61", Bem::kBrasil, false},
                          {"62", Bem::kExterior, false}};
    for (const Caso& caso : casos) {
        auto bem = NovoBem(caso.codigo, 1, 1);
        bem->SetLocalizacao(caso.localizacao);
        // The two abroad cases need a country that the tables know, or a country error would join
        // the list and break the size check below.
        bem->SetCodigoPais(105);
        const ListaPendencias lista = Pendencias(*bem);
        // The emptiness test comes first so that lista[0] is not read from an empty list in the
        // two compatible cases.
        const bool temErro = !lista.empty() &&
                             lista[0].GetMensagem() == "Código do bem incompatível com a localização" &&
                             lista[0].GetCampo() == "Tipo do Bem ou Direito" && lista[0].GetErro();
        EXPECT_EQ(temErro, caso.incompativel) << caso.codigo << " " << caso.localizacao;
        EXPECT_EQ(lista.size(), caso.incompativel ? 1u : 0u);
    }
}

TEST_F(BemTest, CountryIsCheckedOnlyAbroad)
{
    // The asset keeps its default location here, so country 0 goes unnoticed until the location
    // becomes abroad.
    auto bem = NovoBem("11", 1, 1);
    bem->SetCodigoPais(0);
    EXPECT_TRUE(Pendencias(*bem).empty());

    bem->SetLocalizacao(Bem::kExterior);
    ListaPendencias lista = Pendencias(*bem);
    ASSERT_EQ(lista.size(), 1u);
    EXPECT_EQ(lista[0].GetMensagem(), "Falta informar o país de localização do bem");
    EXPECT_EQ(lista[0].GetCampo(), "Código do país onde se localiza o bem");

    bem->SetCodigoPais(76); // looked up as 076
    EXPECT_TRUE(Pendencias(*bem).empty());
    // 77 is looked up as 077, which is not in the table. An unknown country has its own message,
    // distinct from the one for a country left at 0.
    bem->SetCodigoPais(77);
    lista = Pendencias(*bem);
    ASSERT_EQ(lista.size(), 1u);
    EXPECT_EQ(lista[0].GetMensagem(), "Código de pais inválido");
}

TEST_F(BemTest, ValuesZeroWarnNegativeErrs)
{
    // A negative value is an error, unlike a zero, and the valid 5 of the other year adds nothing.
    const ListaPendencias negativo = Pendencias(*NovoBem("11", -1, 5));
    ASSERT_EQ(negativo.size(), 1u);
    EXPECT_EQ(negativo[0], Pendencia(true, 1, "Valor negativo", "Valor do Bem ou Direito no ano anterior",
                                     "Bens e Direitos"));

    // 1.005 has a third decimal place, which is refused as an error instead of being rounded.
    const ListaPendencias fracao = Pendencias(*NovoBem("11", 5, 1.005));
    ASSERT_EQ(fracao.size(), 1u);
    EXPECT_EQ(fracao[0].GetCampo(), "Valor do Bem ou Direito no ano atual");
    EXPECT_TRUE(fracao[0].GetErro());
}

TEST_F(BemTest, BlankDescriptionIsStillADescription)
{
    EXPECT_NO_THROW(Bem::ValidarDiscriminacao("   "));
    EXPECT_THROW(Bem::ValidarDiscriminacao(""), EErroVesk);
}

TEST(ColecaoBensTest, ObterPorCodigoRaisesBaseExceptionWhenAbsent)
{
    RepositorioBemMemoria repositorio;
    // An empty collection answers null; the exception is for a code missing from a collection that
    // has items.
    EXPECT_EQ(repositorio.GetColecao()->ObterPorCodigo("11"), nullptr);
    Bem* casa = repositorio.Adicionar(NovoBem("11", 1, 1));
    EXPECT_EQ(repositorio.GetColecao()->ObterPorCodigo("11"), casa);
    // The handler for the derived type comes first, since a handler for Evesk placed above it
    // would also catch EErroVesk and hide the wrong type.
    try {
        repositorio.GetColecao()->ObterPorCodigo("12");
        FAIL() << "no exception";
    } catch (const EErroVesk&) {
        FAIL() << "must be the base class";
    } catch (const Evesk& e) {
        EXPECT_EQ(e.Mensagem(), "Bem com código 12 não encontrado.");
    }
}

class CadastroBensTest : public ComTabelas
{
  protected:
    std::shared_ptr<RepositorioBemMemoria> repositorio_ = std::make_shared<RepositorioBemMemoria>();
    CadastroBens cadastro_{repositorio_};
    IdDeclaracao id_{"12345678909"};
};

TEST_F(CadastroBensTest, TotalsArePlainSumsAndKeepUserOrder)
{
    EXPECT_EQ(cadastro_.CalcularTotalAnoAnterior(id_), 0.0);
    // The third decimals show that items are not cut to cents before adding: cutting 0.105 first
    // would lose 0.005. Negative values are subtracted, so 1000.999 and -500 give 500.999.
    repositorio_->Adicionar(NovoBem("21", 0.105, 1000.999));
    repositorio_->Adicionar(NovoBem("11", 0.2, -500));
    cadastro_.MudarOrdenacao(id_, OrdemCodigo);

    EXPECT_DOUBLE_EQ(cadastro_.CalcularTotalAnoAnterior(id_), 0.105 + 0.2);
    EXPECT_DOUBLE_EQ(cadastro_.CalcularTotalAnoAtual(id_), 500.999);
    // Computing the totals must leave the order chosen by the user in place.
    EXPECT_EQ(repositorio_->GetOrdenacao(), OrdemCodigo);
}

TEST_F(CadastroBensTest, PendenciesNumberItemsInInsertionOrderAndResetTheSort)
{
    // An empty description gives each asset exactly one error. Code 99 goes in first so that
    // insertion order and code order differ.
    repositorio_->Adicionar(NovoBem("99", 1, 1, ""));
    repositorio_->Adicionar(NovoBem("11", 1, 1, ""));
    cadastro_.MudarOrdenacao(id_, OrdemCodigo);

    ListaPendencias lista;
    cadastro_.ObterPendencias(id_, lista);
    ASSERT_EQ(lista.size(), 2u);
    EXPECT_EQ(lista[0].GetItem(), 1);
    EXPECT_EQ(lista[1].GetItem(), 2);
    EXPECT_EQ(repositorio_->GetOrdenacao(), OrdemInsercao);
    // The item numbers would read 1 and 2 under either order, so the view itself is checked: 99 is
    // back in front.
    EXPECT_EQ(repositorio_->Visao()[0]->GetCodigo(), "99");
}
