/*
 * Checks the assets of rural activity, which are kept in two separate lists, one for Brazil and
 * one for abroad. A record's country text decides which form name its pendencies carry and whether
 * the country of the asset is examined. Single validators are run through Verificar, which turns
 * their outcome into a value to compare, while whole records append to a ListaPendencias. The
 * register tests then show how both lists are walked, Brazil first, with numbering that restarts
 * on each side.
 */
#include <gtest/gtest.h>

#include "tests/support/atividade_rural_memoria.h"
#include "tests/support/tabelas_fixture.h"

namespace
{

const QString FichaBrasil = "Bens da Atividade Rural - Brasil";
const QString FichaExterior = "Bens da Atividade Rural - Exterior";

// Builds a record with no pendencies for the chosen side, so that a test can break one field and
// expect just that finding. The caller owns it until it is moved into a register.
std::unique_ptr<BemAR> BemValido(bool exterior)
{
    auto bem = std::make_unique<BemAR>();
    bem->SetPais(PaisDoLado(exterior));
    bem->SetCodigo("01");
    bem->SetDiscriminacao("Trator");
    bem->SetValorAnoAtual(1000);
    // A country is needed abroad only; in Brazil it stays at its default and is not checked.
    if (exterior)
        bem->SetPaisBem(249);
    return bem;
}

ListaPendencias PendenciasDe(const BemAR& bem, int item = 1)
{
    ListaPendencias lista;
    bem.VerificarPendencias(lista, item);
    return lista;
}

TEST_F(ComTabelas, CodigoDoBemEPais)
{
    EXPECT_EQ(Verificar([] { BemAR::ValidarCodigo("01"); }).desfecho, Desfecho::Passa);
    // The code must match a table entry as text: "1" is refused even though "01" is accepted.
    for (const char* codigo : {"", "05", "1"}) {
        const ResultadoCheck r = Verificar([codigo] { BemAR::ValidarCodigo(codigo); });
        EXPECT_EQ(r.desfecho, Desfecho::Erro) << codigo;
        EXPECT_EQ(r.mensagem, "Código de bem inválido") << codigo;
    }
    EXPECT_EQ(Verificar([] { BemAR::ValidarPaisBem("063"); }).desfecho, Desfecho::Passa);
    // The validator itself does not pad, so "63" fails where "063" passes; the padding happens
    // when a record checks its numeric country.
    EXPECT_EQ(Verificar([] { BemAR::ValidarPaisBem("63"); }).mensagem, "Código de país inválido");
    EXPECT_EQ(
        Verificar([] { BemAR::ValidarDiscriminacao(""); }).mensagem,
        "Preencha o campo de discriminação com descrição, data e valor de aquisição e de venda, quando for o "
        "caso.");
    EXPECT_EQ(Verificar([] { BemAR::ValidarDiscriminacao(" "); }).desfecho, Desfecho::Passa); // no trimming
}

// The country of the asset is checked abroad only, written with three digits.
struct CasoPaisBem {
    bool exterior;
    int paisBem;
    bool pendencia;
};

class PaisDoBem : public ComTabelas, public ::testing::WithParamInterface<CasoPaisBem>
{
};

// Since BemValido leaves nothing else to report, an invalid country must be the single entry in
// the list, and a country that is not checked or is valid must leave it empty.
TEST_P(PaisDoBem, SoNoExterior)
{
    auto bem = BemValido(GetParam().exterior);
    bem->SetPaisBem(GetParam().paisBem);
    const ListaPendencias lista = PendenciasDe(*bem, 2);
    if (!GetParam().pendencia) {
        EXPECT_TRUE(lista.empty());
        return;
    }
    EXPECT_EQ(lista,
              ListaPendencias{Pendencia(true, 2, "Código de país inválido", "Pais do Bem", FichaExterior)});
}

INSTANTIATE_TEST_SUITE_P(Casos, PaisDoBem,
                         ::testing::Values(CasoPaisBem{false, 0, false},
                                           CasoPaisBem{true, 0, true},   // looked up as 000
                                           CasoPaisBem{true, 63, false}, // looked up as 063
                                           CasoPaisBem{true, 249, false},
                                           CasoPaisBem{true, 1234, true},    // first three digits: 123
                                           CasoPaisBem{true, 2490, false})); // first three digits: 249

TEST_F(ComTabelas, PendenciasDoBemNaOrdem)
{
    // With code, country and description left unset and a negative value, all four checks fail.
    // One failure does not stop the next check, and the list follows the order code, country,
    // description, value.
    BemAR bem;
    bem.SetPais("Exterior");
    bem.SetValorAnoAtual(-5);
    const ListaPendencias esperadas{
        Pendencia(true, 3, "Código de bem inválido", "Tipo do Bem", FichaExterior),
        Pendencia(true, 3, "Código de país inválido", "Pais do Bem", FichaExterior),
        Pendencia(
            true, 3,
            "Preencha o campo de discriminação com descrição, data e valor de aquisição e de venda, quando "
            "for o caso.",
            "Descricao do Bem", FichaExterior),
        Pendencia(true, 3, "Valor negativo", "Valor do Bem", FichaExterior)};
    EXPECT_EQ(PendenciasDe(bem, 3), esperadas);
}

TEST_F(ComTabelas, ValorDoBemNaoETruncadoAntesDaVerificacao)
{
    auto bem = BemValido(false);
    // The third decimal must reach the check: cutting the value to cents first would give 10.00
    // and nothing would be reported.
    bem->SetValorAnoAtual(10.005);
    const ListaPendencias lista = PendenciasDe(*bem);
    ASSERT_EQ(lista.size(), 1u);
    EXPECT_TRUE(lista[0].GetErro());
    EXPECT_EQ(lista[0].GetMensagem(), "Parte fracionária com mais de dois dígitos");
    EXPECT_EQ(lista[0].GetFicha(), FichaBrasil);
}

class CadastroBensRurais : public ComTabelas
{
  protected:
    std::shared_ptr<RepositorioBensARMemoria> repositorio_ = std::make_shared<RepositorioBensARMemoria>();
    CadastroBensAR cadastro_{repositorio_};
    IdDeclaracao id_{"1"};
};

TEST_F(CadastroBensRurais, ObterPorCodigo)
{
    // The collection is fetched before the record exists and still finds it afterwards, so it is a
    // live view and not a snapshot.
    const auto exterior = cadastro_.Recuperar(id_, true, OrdemInsercao);
    // While the list is empty a missing code gives null; once it has a record, a missing code is
    // an error.
    EXPECT_EQ(exterior->ObterPorCodigo("01"), nullptr);
    BemAR* bem = cadastro_.Incluir(id_, BemValido(true), true);
    EXPECT_EQ(exterior->ObterPorCodigo("01"), bem);
    const ResultadoCheck ausente = Verificar([&] { exterior->ObterPorCodigo("02"); });
    EXPECT_EQ(ausente.desfecho, Desfecho::Erro);
    EXPECT_EQ(ausente.mensagem, "Não foi informado bem com código 02");
}

TEST_F(CadastroBensRurais, PendenciasBrasilDepoisExterior)
{
    cadastro_.Incluir(id_, BemValido(false), false);
    // Incluir returns the stored record, so the defect can be put in after the record has joined
    // the list.
    cadastro_.Incluir(id_, BemValido(false), false)->SetDiscriminacao("");
    cadastro_.Incluir(id_, BemValido(true), true)->SetPaisBem(0);
    ListaPendencias lista;
    cadastro_.VerificarPendencias(id_, lista);
    ASSERT_EQ(lista.size(), 2u);
    // Items are numbered per side: the faulty Brazilian asset is second in its list, and the
    // foreign one is first in its own.
    EXPECT_EQ(lista[0].GetItem(), 2);
    EXPECT_EQ(lista[0].GetCampo(), "Descricao do Bem");
    EXPECT_EQ(lista[0].GetFicha(), FichaBrasil);
    EXPECT_EQ(lista[1].GetItem(), 1);
    EXPECT_EQ(lista[1].GetCampo(), "Pais do Bem");
    EXPECT_EQ(lista[1].GetFicha(), FichaExterior);
    // The numbers must match insertion order, so the check asks for that order explicitly instead
    // of taking the current one.
    EXPECT_EQ(repositorio_->DoLado(false).GetUltimaOrdenacaoPedida(), OrdemInsercao);
}

} // namespace
