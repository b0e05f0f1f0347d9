// The departure declaration: the table scaled to the months of residence, the checks of the
// two dates with their pendencies, and the procurator.

#include <gtest/gtest.h>

#include <algorithm>

#include "model/declaracao_saida.h"
#include "tests/support/declaracao_fixture.h"
#include "tests/support/tabelas_fixture.h"

namespace
{

// One row: the two dates that determine the number of months n, the base and the tax expected for
// it.
struct CasoMeses {
    QDate residente, naoResidente;
    double base, imposto;
};

class TabelaMensalTest : public ::testing::TestWithParam<CasoMeses>
{
};

TEST_P(TabelaMensalTest, TabelaProporcionalAosMesesDeResidencia)
{
    DeclaracaoMemoria d(Modelo::Saida);
    // Both dates must be set before the tax is asked for, because the calculation takes the months
    // from the declaration and receives only the base.
    d.Saida()->SetDataResidente(GetParam().residente);
    d.Saida()->SetDataNaoResidente(GetParam().naoResidente);
    EXPECT_DOUBLE_EQ(d.Saida()->CalcularImposto(GetParam().base), GetParam().imposto);
}

// Limits and deductions are the monthly ones times n, and a base exactly on the exempt limit pays
// nothing. For the whole year n = 12: 1164 x 12 = 13968 is exempt, and 100000 x 0.275 = 27500 -
// 465.35 x 12 = 21915.80. With n = 1, 2000 x 0.15 = 300 - 174.60 = 125.40.
INSTANTIATE_TEST_SUITE_P(Meses, TabelaMensalTest,
                         ::testing::Values(
                             // January to June: n = 6, exempt up to 1164 x 6 = 6984.00
                             CasoMeses{QDate(2006, 1, 1), QDate(2006, 6, 15), 6984.00, 0.00},
                             // 10000 x 0.15 = 1500 - 174.60 x 6 = 452.40
                             CasoMeses{QDate(2006, 1, 1), QDate(2006, 6, 15), 10000.00, 452.40},
                             // above 2326 x 6 = 13956: 20000 x 0.275 = 5500 - 465.35 x 6 = 2707.90
                             CasoMeses{QDate(2006, 1, 1), QDate(2006, 6, 15), 20000.00, 2707.90},
                             // dates outside 2006 count the whole year: the annual table
                             CasoMeses{QDate(2005, 3, 1), QDate(2007, 1, 1), 100000.00, 21915.80},
                             CasoMeses{DataNula, DataNula, 13968.00, 0.00},
                             // non-resident from March, resident from August: n = 1; 2000 x 0.15 - 174.60
                             CasoMeses{QDate(2006, 8, 10), QDate(2006, 3, 10), 2000.00, 125.40},
                             CasoMeses{QDate(2006, 8, 10), QDate(2006, 3, 10), 1164.00, 0.00}));

TEST(DeclaracaoSaida, ImpostoDevidoUsaATabelaProporcional)
{
    // 10000 taxable, no deductions: n = 6 gives 452.40 where the annual table gives 0
    DeclaracaoMemoria d(Modelo::Saida);
    d.AdicionarRendPJ(false, 10000.00, 0);
    d.Saida()->SetDataResidente(QDate(2006, 1, 1));
    d.Saida()->SetDataNaoResidente(QDate(2006, 6, 15));
    EXPECT_DOUBLE_EQ(d.Declaracao_().CalcularImpostoDevido(), 452.40);
}

// Runs the check and returns the text of the exception it throws. Only the type named by the
// caller is caught; another type passes through and fails the test. When nothing is thrown, the
// placeholder text makes the comparison fail with a readable value. The exception type is given
// explicitly and the callable is deduced.
template <class Excecao> QString Mensagem(auto&& verificacao)
{
    try {
        verificacao();
    } catch (const Excecao& e) {
        return e.Mensagem();
    }
    return QStringLiteral("(nada)");
}

TEST(DeclaracaoSaida, ChecagensDasDatas)
{
    DeclaracaoMemoria d(Modelo::Saida);
    DeclaracaoSaida& s = *d.Saida();
    // The message has two blanks before its last word, and the comparison is exact.
    EXPECT_EQ(Mensagem<EDataNaoResidente>([&] { s.ValidarDataNaoResidente(""); }),
              "Data da caracterização da condição de não-residente em branco ou  inválida.");
    EXPECT_NO_THROW(s.ValidarDataResidente("")); // the resident date is optional

    // The stored date is needed further down, where the resident date is compared with it. The
    // text passed to each check is day, month, year; 31 February has that form but is no real date
    // and is refused.
    s.SetDataNaoResidente(QDate(2006, 6, 15));
    EXPECT_NO_THROW(s.ValidarDataNaoResidente("15/06/2006"));
    EXPECT_EQ(Mensagem<EDataNaoResidente>([&] { s.ValidarDataNaoResidente("31/02/2006"); }), "Data inválida");
    // A wrong year has its own check and its own exception type, apart from the one for a blank or
    // impossible date.
    EXPECT_EQ(
        Mensagem<EDataDiferenteExercicio>([&] { s.ValidarAnoSaida("15/06/2005"); }),
        "Data inválida. Este programa se destina exclusivamente a saída definitiva do país ocorrida em 2006");

    // 1 July comes after the non-resident date of 15 June stored above, so the order of the two
    // dates is broken.
    s.SetDataResidente(QDate(2006, 7, 1));
    EXPECT_EQ(
        Mensagem<EDataPosteriorSaida>([&] { s.ValidarDataResidente("01/07/2006"); }),
        "A data da caracterização da condição de residente no país deve ser anterior à data da condição de "
        "não-residente");
}

const QString kCampoNaoResidente = QStringLiteral("Data da caracterização da condição de não-residente");
const QString kCampoResidente = QStringLiteral("Data da caracterização da condição de residente no país");

// Keeps only the pendencies of the departure sheet and preserves their order, which the tests rely
// on when they read them by index.
std::vector<Pendencia> DaFichaSaida(const ListaPendencias& lista)
{
    std::vector<Pendencia> saida;
    std::copy_if(lista.begin(), lista.end(), std::back_inserter(saida),
                 [](const Pendencia& p) { return p.GetFicha() == "Saída"; });
    return saida;
}

class PendenciasSaidaTest : public ComTabelas
{
};

TEST_F(PendenciasSaidaTest, DatasNoFimDaLista)
{
    const Pendencia semData(true, 0,
                            "Data da caracterização da condição de não-residente em branco ou  inválida.",
                            kCampoNaoResidente, "Saída");
    DeclaracaoMemoria vazia(Modelo::Saida);
    ListaPendencias lista;
    vazia.Declaracao_().VerificarPendencias(lista);
    // Reading the last element of an empty list is undefined, so the test stops here if nothing
    // was reported.
    ASSERT_FALSE(lista.empty());
    EXPECT_EQ(lista.back(), semData);

    DeclaracaoMemoria foraDeOrdem(Modelo::Saida);
    foraDeOrdem.Saida()->SetDataNaoResidente(QDate(2006, 6, 15));
    foraDeOrdem.Saida()->SetDataResidente(QDate(2006, 7, 1));
    ListaPendencias outra;
    foraDeOrdem.Declaracao_().VerificarPendencias(outra);
    // The first pass over the dates learns both years; the second pass finds them out of order.
    outra.clear();
    foraDeOrdem.Declaracao_().VerificarPendencias(outra);
    const std::vector<Pendencia> saida = DaFichaSaida(outra);
    // A single wrong order is reported twice, first on the non-resident date and then on the
    // resident one, each under its own field.
    ASSERT_EQ(saida.size(), 2u);
    EXPECT_EQ(saida[0].GetMensagem(),
              "A data da caracterização da condição de não-residente no país deve ser "
              "posterior à data da condição de residente");
    EXPECT_EQ(saida[1].GetCampo(), kCampoResidente);
    EXPECT_TRUE(saida[1].GetErro());
}

TEST_F(PendenciasSaidaTest, SaidaAntesDe2006ViraPendenciaSemInterromperALista)
{
    DeclaracaoMemoria d(Modelo::Saida);
    // The year check throws when called directly. Here the same message must arrive as a pendency,
    // exactly one for this sheet, and the exception must not leave the verification.
    d.Saida()->SetDataNaoResidente(QDate(2005, 12, 20));
    ListaPendencias lista;
    ASSERT_NO_THROW(d.Declaracao_().VerificarPendencias(lista));
    const std::vector<Pendencia> saida = DaFichaSaida(lista);
    ASSERT_EQ(saida.size(), 1u);
    EXPECT_EQ(saida[0].GetCampo(), kCampoNaoResidente);
    EXPECT_EQ(
        saida[0].GetMensagem(),
        "Data inválida. Este programa se destina exclusivamente a saída definitiva do país ocorrida em 2006");
}

TEST(DeclaracaoSaida, ProcuradorSalvoComADeclaracao)
{
    DeclaracaoMemoria d(Modelo::Saida);
    d.Declaracao_().Salvar();
    // The procurator is saved along with the declaration, and the payments sheet is still saved as
    // well.
    EXPECT_EQ(d.procurador->salvamentos, 1);
    EXPECT_EQ(d.pagamentos->Salvamentos(), 1);

    // Without a register, saving and loading must carry on and the lookup gives null, so callers
    // have to check the procurator before using it.
    d.Saida()->SetCadastroProcuradores(nullptr); // as the composition root leaves it
    EXPECT_NO_THROW(d.Declaracao_().Salvar());
    EXPECT_NO_THROW(d.Declaracao_().Recuperar());
    EXPECT_EQ(d.Saida()->ObterProcurador(), nullptr);
}

TEST(Procurador, CPFPontuadoQuandoCompleto)
{
    Procurador p;
    // Punctuation is stripped from the input and put back on reading only when all eleven digits
    // are there; the five digits below come back as they are.
    p.SetCPF("529.982.247-25");
    EXPECT_EQ(p.GetCPFDigitos(), "52998224725");
    EXPECT_EQ(p.GetCPF(), "529.982.247-25");
    p.SetCPF("12345");
    EXPECT_EQ(p.GetCPF(), "12345");
}

} // namespace
