/*
 * Exercises the income record on its own first and then through the cadastro that fetches it from
 * a repository. Amounts go in through setters, come back as derived sums, and ObterPendencias
 * turns negative ones into entries of a caller-supplied list. The tests compare that whole list,
 * so an extra, missing or misplaced entry fails as surely as a wrong message. An in-memory
 * repository stands behind the cadastro, which lets a test edit the very record the cadastro
 * reads.
 */
#include "model/outros_rendimentos.h"

#include <gtest/gtest.h>

#include "model/id_declaracao.h"
#include "tests/support/repositorio_memoria.h"

namespace
{

const QString kFichaTitular = QStringLiteral("Demais Rendimentos e Imposto Pago do Titular");
const QString kFichaDependentes = QStringLiteral("Demais Rendimentos e Imposto Pago dos Dependentes");

using RepositorioImpostoPagoDoTeste = RegistroMemoria<IRepositorioRendImpostoPago>;

TEST(RendImpostoPagoTest, DerivedSumsAddTheExclusiveLines)
{
    RendImpostoPago r;
    // A new record already sums to zero, so the amounts need no setup before the sums are asked
    // for.
    EXPECT_EQ(r.CalcularExclusivosTitular(), 0.0);
    r.SetRendTribExclPFImpPago(1000.10);
    r.SetRendTribExcl13Titular(500.20);
    r.SetRendTribExcl13Dependentes(300.00);
    r.SetRendTribExclDependentes(0.33);
    r.SetRendTribIsenNTribDependentes(42.00);
    // 1000.10 + 500.20 = 1500.30 for the titular and 300.00 + 0.33 = 300.33 for the dependents.
    // The exempt 42.00 stays out of both sums.
    EXPECT_DOUBLE_EQ(r.CalcularExclusivosTitular(), 1500.30);
    EXPECT_DOUBLE_EQ(r.CalcularExclusivosDependentes(), 300.33);
    EXPECT_EQ(r.ObterRendTribExclDependentes(), 0.33);
    EXPECT_EQ(r.ObterRendTribIsenNTribDependentes(), 42.00);
}

struct CasoValor {
    void (RendImpostoPago::*definir)(double);
    const char16_t* campo;
    // Holds an address, so it must point at a string that outlives the registered cases, as the
    // namespace constants do.
    const QString* ficha;
};

class RendImpostoPagoPendenciaTest : public ::testing::TestWithParam<CasoValor>
{
};

// Each checked amount points at its own line on its own side's ficha.
TEST_P(RendImpostoPagoPendenciaTest, NegativeAmountIsAnErrorOnItsOwnLine)
{
    // The other amounts stay at zero, so the single expected entry can come only from the setter
    // under test. One cent is the smallest negative that survives the cut to cents.
    RendImpostoPago r;
    (r.*GetParam().definir)(-0.01);
    ListaPendencias lista;
    r.ObterPendencias(lista);
    const ListaPendencias esperadas = {
        Pendencia(true, 0, QStringLiteral("Valor negativo"), QString::fromUtf16(GetParam().campo),
                  *GetParam().ficha),
    };
    EXPECT_EQ(lista, esperadas);
}

INSTANTIATE_TEST_SUITE_P(
    Valores, RendImpostoPagoPendenciaTest,
    ::testing::Values(CasoValor{&RendImpostoPago::SetRendTribPFImpPago,
                                u"Total dos Rendimentos Tributáveis Recebidos de Pessoa Física/Exterior",
                                &kFichaTitular},
                      CasoValor{&RendImpostoPago::SetImpComplementarPFImpPago,
                                u"Carnê-leão e imposto complementar", &kFichaTitular},
                      CasoValor{&RendImpostoPago::SetRendTribIsenNTribPFImpPago,
                                u"Rendimentos isentos e não-tributáveis", &kFichaTitular},
                      CasoValor{&RendImpostoPago::SetRendTribExclPFImpPago,
                                u"Rendimentos sujeitos à tributação exclusiva/definitiva exceto 13º salário",
                                &kFichaTitular},
                      CasoValor{&RendImpostoPago::SetRendTribExcl13Dependentes,
                                u"13o. salário recebido por dependentes", &kFichaDependentes},
                      CasoValor{&RendImpostoPago::SetRendTribExcl13Titular,
                                u"13o. salário recebido pelo titular", &kFichaTitular}));

TEST(RendImpostoPagoTest, UncheckedAmountsAndSubCentDigitsGiveNoPendency)
{
    RendImpostoPago r;
    // Six amounts are negative here, yet none is checked. Adding a check for one of them in
    // ObterPendencias would make this test fail.
    r.SetImpRendFonteDep(-10.00);
    r.SetImpRendFonteTit(-10.00);
    r.SetRendTribPFImpPagoDependentes(-1.00);
    r.SetImpComplementarPFImpPagoDependentes(-1.00);
    r.SetRendTribExclDependentes(-1.00);
    r.SetRendTribIsenNTribDependentes(-1.00);
    // Amounts are cut to cents before the check: extra digits are no fault here.
    r.SetRendTribPFImpPago(10.009);
    // -0.004 is cut to zero.
    r.SetRendTribExcl13Titular(-0.004);
    ListaPendencias lista;
    r.ObterPendencias(lista);
    EXPECT_TRUE(lista.empty());
}

TEST(CadastroRendImpostoPagoTest, ForwardsToTheRepositoryRecord)
{
    auto repositorio = std::make_shared<RepositorioImpostoPagoDoTeste>();
    CadastroRendImpostoPago cadastro(repositorio);
    const IdDeclaracao id(QStringLiteral("decl"));
    // Comparing addresses shows that Recuperar hands out the repository's own record and not a
    // copy, so edits made through either are seen by both.
    EXPECT_EQ(cadastro.Recuperar(id), &repositorio->Registro());
    EXPECT_TRUE(cadastro.CarregarDeclaracao(id));
    cadastro.Salvar(id);
    EXPECT_EQ(repositorio->Salvamentos(), 1);

    // The dependents' amount is set first but reported second: the order of the list follows the
    // order of the checks, not of the setters.
    repositorio->Registro().SetRendTribExcl13Dependentes(-1.00);
    repositorio->Registro().SetRendTribPFImpPago(-1.00);
    ListaPendencias lista;
    cadastro.ObterPendencias(id, lista);
    ASSERT_EQ(lista.size(), 2u);
    EXPECT_EQ(lista[0].GetFicha(), kFichaTitular);
    EXPECT_EQ(lista[1].GetFicha(), kFichaDependentes);
}

} // namespace
