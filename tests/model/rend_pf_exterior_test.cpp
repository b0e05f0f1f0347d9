/*
 * Checks monthly income from individuals and from abroad, first as single months, then as yearly
 * totals for the holder or the dependants. Two in-memory repositories, one per side, each start
 * with twelve empty months; tests fill some months directly and ask the register for sums, for
 * pendencies or for whether anything was entered. A flag on most register calls picks the side,
 * with true meaning the dependants. Separate tests cover the rule for the dependants' deduction, a
 * stored year with a month missing, and how the collection is walked.
 */
#include "model/rend_pf_exterior.h"

#include <gtest/gtest.h>

#include "model/id_declaracao.h"

namespace
{

const QString kMensagemDeducao =
    QStringLiteral("O valor mensal para cada dependente é R$117,00. Corrija o valor informado.");
const QString kFichaPFExteriorTeste =
    QStringLiteral("Rendimentos Tributáveis Recebidos de Pessoas Físicas e do Exterior");

// One side's twelve months as the repository keeps them.
template <class Interface> class MesesPFMemoria : public Interface
{
  public:
    // Months go in from 1 to 12, so at the start position and month number agree. One class body
    // serves both sides because the two repository interfaces ask for the same two methods.
    MesesPFMemoria()
    {
        for (int mes = 1; mes <= 12; ++mes) {
            colecao.GetLista().push_back(std::make_unique<RendimentoPFExterior>());
            colecao.GetLista().back()->SetMes(mes);
        }
    }
    // The id is ignored: one fake holds one year, whatever declaration is asked for. The caller
    // gets a plain pointer, and the collection stays owned by this object.
    ColecaoRendimentosPF* Recuperar(const IdDeclaracao&) override { return &colecao; }
    void Salvar(const IdDeclaracao&) override { ++salvamentos; }
    // Dereferences the lookup without a check, so call it only for a month that is still in the
    // collection.
    RendimentoPFExterior& Mes(int mes) { return *colecao.ObterPorMes(mes); }

    ColecaoRendimentosPF colecao;
    int salvamentos = 0;
};

class RendPFExteriorTest : public ::testing::Test
{
  protected:
    std::shared_ptr<MesesPFMemoria<IRepositorioRendPF>> titular =
        std::make_shared<MesesPFMemoria<IRepositorioRendPF>>();
    std::shared_ptr<MesesPFMemoria<IRepositorioRendPFDependente>> dependentes =
        std::make_shared<MesesPFMemoria<IRepositorioRendPFDependente>>();
    // The two repositories have different interface types, so they cannot be swapped by mistake in
    // this call. Both must be declared above, since they are read while this member is
    // initialised.
    CadastroRendimentosPFExterior cadastro{titular, dependentes};
    IdDeclaracao id{QStringLiteral("decl")};
};

TEST(RendimentoPFExteriorTest, DeductionMustBeAWholeMultipleOf117)
{
    // Zero and negative multiples pass this check; the sign is reported elsewhere, by
    // ObterPendencias.
    for (double valor : {0.0, 117.0, 234.0, 1170.0, -234.0}) {
        SCOPED_TRACE(valor);
        EXPECT_NO_THROW(RendimentoPFExterior::ValidarDeducaoDependentes(valor));
    }
    // 117e9 is a whole multiple of 117 and is still expected to fail, so being a multiple is not
    // enough for very large amounts.
    for (double valor : {117.5, 100.0, 118.0, 0.01, 117e9, 1e300}) {
        SCOPED_TRACE(valor);
        try {
            RendimentoPFExterior::ValidarDeducaoDependentes(valor);
            // Reached only when nothing was thrown. It records the failure and lets the loop go on
            // to the remaining values.
            ADD_FAILURE();
        } catch (const EErroVesk& e) {
            EXPECT_EQ(e.Mensagem(), kMensagemDeducao);
        }
    }
}

TEST(RendimentoPFExteriorTest, PendenciesComeInFieldOrderUnderTheMonthsItem)
{
    RendimentoPFExterior mes;
    mes.SetDeducaoDependentes(-234.0); // a multiple, so only the sign is wrong
    mes.SetRendPF(1.001);
    mes.SetCarneLeao(-1.0);
    ListaPendencias lista;
    mes.ObterPendencias(lista, 5);
    // The values were set with the deduction first, yet RendPF leads the expected list. The 5
    // passed in comes back as the item number of each entry.
    const ListaPendencias esperadas = {
        Pendencia(true, 5, QStringLiteral("Parte fracionária com mais de dois dígitos"),
                  QStringLiteral("RendPF"), kFichaPFExteriorTeste),
        Pendencia(true, 5, QStringLiteral("Valor negativo"), QStringLiteral("Dependentes"),
                  kFichaPFExteriorTeste),
        Pendencia(true, 5, QStringLiteral("Valor negativo"), QStringLiteral("CarneLeao"),
                  kFichaPFExteriorTeste),
    };
    EXPECT_EQ(lista, esperadas);

    RendimentoPFExterior outro;
    // 100 is not a multiple of 117, and that message is expected ahead of the amounts' own checks.
    // The other four fields are negative and follow in the model's order, again different from the
    // order in which they are set here.
    outro.SetDeducaoDependentes(100.0);
    outro.SetPrevidenciaOficial(-1);
    outro.SetPensaoAlimenticia(-1);
    outro.SetLivroCaixa(-1);
    outro.SetRendExterior(-1);
    // Emptied so that the count of five covers this second month alone.
    lista.clear();
    outro.ObterPendencias(lista, 1);
    ASSERT_EQ(lista.size(), 5u);
    EXPECT_EQ(lista[0],
              Pendencia(true, 1, kMensagemDeducao, QStringLiteral("Dependentes"), kFichaPFExteriorTeste));
    const char* campos[] = {"RendExterior", "PrevOficial", "Pensao", "LivroCaixa"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(lista[i + 1].GetCampo(), QString::fromLatin1(campos[i]));
}

TEST_F(RendPFExteriorTest, YearlyTotalsAddEveryMonthOfTheChosenSide)
{
    titular->Mes(1).SetRendPF(1000.10);
    titular->Mes(12).SetRendPF(2000.20);
    titular->Mes(6).SetRendExterior(50.00);
    titular->Mes(3).SetPrevidenciaOficial(11.00);
    titular->Mes(3).SetDeducaoDependentes(117.00);
    titular->Mes(4).SetDeducaoDependentes(234.00);
    titular->Mes(5).SetPensaoAlimenticia(300.00);
    titular->Mes(7).SetLivroCaixa(40.00);
    titular->Mes(8).SetCarneLeao(12.34);
    dependentes->Mes(2).SetRendPF(99.00);

    // 1000.10 in January plus 2000.20 in December, which shows that both ends of the year are
    // included. The dependants' 99 must not appear in the holder's sum.
    EXPECT_DOUBLE_EQ(cadastro.CalcularTotalRendPF(id, false), 3000.30);
    EXPECT_DOUBLE_EQ(cadastro.CalcularTotalRendPF(id, true), 99.00);
    EXPECT_DOUBLE_EQ(cadastro.CalcularTotalRendExterior(id, false), 50.00);
    EXPECT_DOUBLE_EQ(cadastro.CalcularTotalPrevidenciaOficial(id, false), 11.00);
    // Two months with deductions: 117 + 234 = 351.
    EXPECT_DOUBLE_EQ(cadastro.CalcularTotalDeducaoDependentes(id, false), 351.00);
    EXPECT_DOUBLE_EQ(cadastro.CalcularTotalPensaoAlimenticia(id, false), 300.00);
    EXPECT_DOUBLE_EQ(cadastro.CalcularTotalLivroCaixa(id, false), 40.00);
    EXPECT_DOUBLE_EQ(cadastro.CalcularTotalCarneLeao(id, false), 12.34);
    EXPECT_EQ(cadastro.CalcularTotalCarneLeao(id, true), 0.0);
    EXPECT_EQ(cadastro.ObterMes(id, 6, false)->GetRendExterior(), 50.00);

    cadastro.Salvar(id, true);
    EXPECT_EQ(dependentes->salvamentos, 1);
    EXPECT_EQ(titular->salvamentos, 0);
}

TEST_F(RendPFExteriorTest, AStoredSectionMissingAMonthCountsItAsZeros)
{
    titular->Mes(1).SetRendPF(10.00);
    // Position 5 is June, because the fake filled the months in order. From here on a lookup of
    // month 6 gives null, and the yearly sum and the "anything entered" check must both cope with
    // that.
    titular->colecao.GetLista().erase(titular->colecao.GetLista().begin() + 5); // no June
    EXPECT_EQ(cadastro.ObterMes(id, 6, false), nullptr);
    EXPECT_DOUBLE_EQ(cadastro.CalcularTotalRendPF(id, false), 10.00);
    EXPECT_TRUE(cadastro.TemValorInformado(id, false));
}

TEST_F(RendPFExteriorTest, SomeAmountInAnyMonthCountsAsInformed)
{
    EXPECT_FALSE(cadastro.TemValorInformado(id, false));
    EXPECT_EQ(cadastro.CalcularTotalRendPF(id, false), 0.0);
    // One cent in the last month is the hardest case to notice: a check that stopped early or left
    // out this field would still answer false.
    titular->Mes(12).SetCarneLeao(0.01);
    EXPECT_TRUE(cadastro.TemValorInformado(id, false));
    EXPECT_FALSE(cadastro.TemValorInformado(id, true));
}

TEST_F(RendPFExteriorTest, PendenciesCheckOnlyTheHolderNumberedByPosition)
{
    // 118 is one above the multiple 117. The dependants' negative amount would be a pendency on
    // the holder's side, but here it must leave no trace in the list.
    titular->Mes(3).SetDeducaoDependentes(118.00);
    dependentes->Mes(2).SetRendPF(-5.00);
    ListaPendencias lista;
    cadastro.ObterPendencias(id, lista);
    const ListaPendencias esperadas = {
        Pendencia(true, 3, kMensagemDeducao, QStringLiteral("Dependentes"), kFichaPFExteriorTeste),
    };
    EXPECT_EQ(lista, esperadas);
}

TEST(ColecaoRendimentosPFTest, WalksMonthsAndKeepsTheDependantsCpfs)
{
    ColecaoRendimentosPF colecao;
    EXPECT_EQ(colecao.ObterPorMes(1), nullptr);
    // February is stored before January, so the lookup by month has to compare month numbers:
    // month 1 is found at index 1. Walking, in contrast, follows the stored order.
    for (int mes : {2, 1}) {
        colecao.GetLista().push_back(std::make_unique<RendimentoPFExterior>());
        colecao.GetLista().back()->SetMes(mes);
    }
    RendimentoPFExterior estranho;
    EXPECT_EQ(colecao.Quantidade(), 2);
    EXPECT_EQ(colecao.ObterPorMes(1), colecao.GetLista()[1].get());
    EXPECT_EQ(colecao.Proximo(colecao.Primeiro()), colecao.GetLista()[1].get());
    EXPECT_FALSE(colecao.TemProximo(colecao.GetLista()[1].get()));
    // An element that is not in the collection has no successor, so the answer is null.
    EXPECT_EQ(colecao.Proximo(&estranho), nullptr);
    EXPECT_TRUE(colecao.GetCPFDependentes().isEmpty());
}

} // namespace
