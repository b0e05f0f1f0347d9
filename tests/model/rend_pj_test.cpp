/*
 * Tests the lines of taxable income paid by companies or individuals, from one line's number
 * formatting and pendencies up to totals and rankings over the holder's and the dependants' lists.
 * The fixture joins the register to an in-memory repository with two separate lists, and a helper
 * adds a line and returns it for further edits. Most register calls take a flag, true for the
 * dependants' list; the ranking of payers joins both lists. Whether the declaration uses the
 * complete model is held in the id, and it changes which totals count and which lines are
 * accepted. Cases with many variants run as parameter tables.
 */
#include "model/rend_pj.h"

#include <gtest/gtest.h>

#include "model/cadastro.h"
#include "model/id_declaracao.h"
#include "tests/support/repositorio_memoria.h"

namespace
{

const QString kDeclarante = QStringLiteral("52998224725");
const QString kCpfDependenteA = QStringLiteral("11144477735");
const QString kCpfDependenteB = QStringLiteral("12345678909");
const QString kCnpjA = QStringLiteral("11222333000181");
const QString kCnpjB = QStringLiteral("00000000000191");
// Same as kCnpjA except for the last check digit, 2 instead of 1, so it has the right length and
// fails only on the check digits.
const QString kCnpjInvalido = QStringLiteral("11222333000182");
const QString kFichaPJTitularTeste = QStringLiteral("Rendimentos Tributáveis Recebidos de PJ pelo Titular");
const QString kFichaPJDependentesTeste =
    QStringLiteral("Rendimentos Tributáveis Recebidos de PJ pelos Dependentes");
const QString kCampoFonte = QStringLiteral("CNPJ/CPF da Principal Fonte Pagadora");

using ListaRendPJMemoria = RepositorioMemoria<IRepositorioLista<RendPJ, IIteratorRendPJ>, ColecaoRendPJ>;

// The holder's and the dependants' lists kept apart, one in-memory list each.
class RepositorioRendPJMemoria : public IRepositorioRendPJ
{
  public:
    std::shared_ptr<IIteratorRendPJ> Recuperar(const IdDeclaracao& id, bool dependente) override
    {
        return Lado(dependente).Recuperar(id, OrdemAtual);
    }
    void Incluir(const IdDeclaracao& id, std::unique_ptr<RendPJ> linha, bool dependente) override
    {
        Lado(dependente).Incluir(id, std::move(linha));
    }
    void Excluir(const IdDeclaracao& id, RendPJ* linha, bool dependente) override
    {
        Lado(dependente).Excluir(id, linha);
    }
    void Salvar(const IdDeclaracao& id, bool dependente) override { Lado(dependente).Salvar(id); }
    bool Guarda(const IdDeclaracao& id, const RendPJ& linha, bool dependente) override
    {
        return Lado(dependente).Guarda(id, linha);
    }

    // The single place where the flag is turned into a list: true is the dependants', false the
    // holder's. The overrides above go through it, and tests use it to look at a list directly.
    ListaRendPJMemoria& Lado(bool dependente) { return dependente ? dependentes : titular; }

    ListaRendPJMemoria titular;
    ListaRendPJMemoria dependentes;
};

class RendPJTest : public ::testing::Test
{
  protected:
    // The id carries the same CPF that the helper gives to each line as its declarant.
    RendPJTest() { id.SetCPF(kDeclarante); }

    // Adds a line through the register, as a caller would, and returns a pointer to the stored
    // object so that a test can set further amounts on it. The flag is used twice, on the line
    // itself and to choose the list, and the two must agree for the pendencies to name the right
    // ficha.
    RendPJ* Incluir(bool dependente, const QString& fonte, double rendimento,
                    const QString& cpfBeneficiario = QString())
    {
        auto linha = std::make_unique<RendPJ>(kDeclarante);
        linha->SetCGCCPF(fonte);
        linha->SetNomeFontePagadora(QStringLiteral("Fonte ") + fonte);
        linha->SetRedimentoPJ(rendimento);
        linha->SetEhDependente(dependente);
        linha->SetCpfBeneficiario(cpfBeneficiario);
        cadastro.Incluir(id, std::move(linha), dependente);
        // The line was moved away above, so it is fetched again from the end of the list. This
        // relies on the in-memory list adding new lines last.
        return repositorio->Lado(dependente).Visao().back();
    }

    std::shared_ptr<RepositorioRendPJMemoria> repositorio = std::make_shared<RepositorioRendPJMemoria>();
    // Must follow repositorio, which its initialiser reads. Sharing the pointer lets tests check
    // the lists and save counts behind the register.
    CadastroRendPJ cadastro{repositorio};
    IdDeclaracao id{QStringLiteral("decl")};
};

TEST(RendPJEntidadeTest, NumbersAreStoredWithoutPunctuationAndShownPunctuated)
{
    RendPJ linha(kDeclarante);
    linha.SetCGCCPF(QStringLiteral("11.222.333/0001-81"));
    EXPECT_EQ(linha.GetCGCCPF(), kCnpjA);
    // The shape follows the number of digits: 14 are shown as a CNPJ and 11 as a CPF. Five digits
    // fit neither, so "1234_5" comes back as plain "12345", with the underscore gone.
    EXPECT_EQ(linha.GetCGCCPFFormatado(), QStringLiteral("11.222.333/0001-81"));
    linha.SetCGCCPF(QStringLiteral("111.444.777-35"));
    EXPECT_EQ(linha.GetCGCCPFFormatado(), QStringLiteral("111.444.777-35"));
    linha.SetCGCCPF(QStringLiteral("1234_5"));
    EXPECT_EQ(linha.GetCGCCPFFormatado(), QStringLiteral("12345"));
    // Sixteen digits are cut to the first 14, which happen to be kCnpjA. The beneficiary's number
    // below is cut to 11 in the same way, after its punctuation is removed.
    linha.SetCGCCPF(QStringLiteral("1122233300018199"));
    EXPECT_EQ(linha.GetCGCCPF(), kCnpjA);
    linha.SetCpfBeneficiario(QStringLiteral("111.444.777-3512"));
    EXPECT_EQ(linha.GetCpfBeneficiario(), kCpfDependenteA);
    // A line created this way has no declarant, which matters for the comparison between payer and
    // declarant tested further down.
    EXPECT_TRUE(RendPJ::CreateVazio()->GetCpfDeclarante().isEmpty());
}

// One row of the pendency table: the fields to put on a line, the model to check it under, and the
// pendencies in the order expected. The flag dependente changes both the ficha named in the
// messages and whether the beneficiary's CPF is checked.
struct CasoPendenciaPJ {
    const char* nome;
    bool dependente;
    QString fonte;
    QString nomeFonte;
    double rendimento, imposto, decimoTerceiro, previdencia;
    QString cpfBeneficiario;
    bool completa;
    ListaPendencias esperadas;
};

class RendPJPendenciaTest : public ::testing::TestWithParam<CasoPendenciaPJ>
{
};

TEST_P(RendPJPendenciaTest, GivesThePendenciesOfTheLine)
{
    const CasoPendenciaPJ& c = GetParam();
    RendPJ linha(kDeclarante);
    linha.SetEhDependente(c.dependente);
    linha.SetCGCCPF(c.fonte);
    linha.SetNomeFontePagadora(c.nomeFonte);
    linha.SetRedimentoPJ(c.rendimento);
    linha.SetImpostoRetidoFonte(c.imposto);
    linha.SetDecimoTerceiro(c.decimoTerceiro);
    linha.SetPrevidenciaOficial(c.previdencia);
    linha.SetCpfBeneficiario(c.cpfBeneficiario);
    ListaPendencias lista;
    // The 3 is the item number, and ErroPJ and Aviso build their expected entries with the same 3.
    // Change them together.
    linha.ObterPendencias(lista, 3, c.completa);
    EXPECT_EQ(lista, c.esperadas);
}

// Expected entry with the first argument true; its companion below passes false. Since whole
// entries are compared, a pendency of the wrong severity fails even when its text is right.
Pendencia ErroPJ(const QString& mensagem, const QString& campo, const QString& ficha = kFichaPJTitularTeste)
{
    return Pendencia(true, 3, mensagem, campo, ficha);
}

Pendencia Aviso(const QString& mensagem, const QString& campo, const QString& ficha = kFichaPJTitularTeste)
{
    return Pendencia(false, 3, mensagem, campo, ficha);
}

const QString kNome = QStringLiteral("Empresa");
// Stored without a final full stop because the model gives this message in two forms: the error
// for a payer with tax withheld ends without it, while the warning and the exception text end with
// one. Tests add the stop where it is expected.
const QString kFonteInvalida = QStringLiteral("CNPJ/CPF da fonte pagadora em branco ou inválido");
const QString kFaltamValores = QStringLiteral("Faltam valores na ficha Rend. Tributáveis recebidos de PJ");
const QString kCampoRendimento = QStringLiteral("Rendimento Tributável recebido");

// An invalid payer is an error when tax was withheld, a warning when there is only a name, and one
// joined error when the name is missing too. A 13th salary of 500 alone satisfies the check for
// missing values in the complete model but not in the simplified one. An income of -1 counts as
// negative, not as missing. The declarant may be the payer of a dependant's line, though not of
// his own. A CPF of two spaces counts as blank and gives a warning; a wrong one gives an error,
// listed before the payer's.
INSTANTIATE_TEST_SUITE_P(
    Casos, RendPJPendenciaTest,
    ::testing::Values(
        CasoPendenciaPJ{"complete", false, kCnpjA, kNome, 100, 10, 5, 3, {}, true, {}},
        CasoPendenciaPJ{
            "holderPaidByHimself",
            false,
            kDeclarante,
            kNome,
            100,
            0,
            0,
            0,
            {},
            false,
            {ErroPJ(QStringLiteral("Número de inscrição no CPF não pode ser o mesmo do declarante"),
                    kCampoFonte)}},
        CasoPendenciaPJ{"dependantPaidByTheDeclarant",
                        true,
                        kDeclarante,
                        kNome,
                        100,
                        0,
                        0,
                        0,
                        kCpfDependenteA,
                        false,
                        {}},
        CasoPendenciaPJ{"invalidPayerWithTax",
                        false,
                        kCnpjInvalido,
                        kNome,
                        100,
                        10,
                        0,
                        0,
                        {},
                        false,
                        {ErroPJ(kFonteInvalida, kCampoFonte)}},
        CasoPendenciaPJ{"invalidPayerWithName",
                        false,
                        kCnpjInvalido,
                        kNome,
                        100,
                        0,
                        0,
                        0,
                        {},
                        false,
                        {Aviso(kFonteInvalida + QLatin1Char('.'), kCampoFonte)}},
        CasoPendenciaPJ{
            "invalidPayerWithoutName",
            false,
            {},
            {},
            100,
            0,
            0,
            0,
            {},
            false,
            {ErroPJ(QStringLiteral("Nome da fonte pagadora ausente e CNPJ/CPF em branco ou inválido"),
                    kCampoFonte)}},
        CasoPendenciaPJ{"validPayerWithoutName",
                        false,
                        kCnpjA,
                        {},
                        100,
                        0,
                        0,
                        0,
                        {},
                        false,
                        {Aviso(QStringLiteral("Nome da Fonte Pagadora ausente"),
                               QStringLiteral("Nome da Fonte Pagadora"))}},
        CasoPendenciaPJ{"onlyThirteenthSimplified",
                        false,
                        kCnpjA,
                        kNome,
                        0,
                        0,
                        500,
                        0,
                        {},
                        false,
                        {ErroPJ(kFaltamValores, kCampoRendimento)}},
        CasoPendenciaPJ{"onlyThirteenthComplete", false, kCnpjA, kNome, 0, 0, 500, 0, {}, true, {}},
        CasoPendenciaPJ{"nothingComplete",
                        false,
                        kCnpjA,
                        kNome,
                        0,
                        0,
                        0,
                        0,
                        {},
                        true,
                        {ErroPJ(kFaltamValores, kCampoRendimento)}},
        CasoPendenciaPJ{"negativeAndFractionalAmounts",
                        false,
                        kCnpjA,
                        kNome,
                        -1,
                        0.001,
                        -2,
                        1.005,
                        {},
                        true,
                        {ErroPJ(QStringLiteral("Valor negativo"), kCampoRendimento),
                         ErroPJ(QStringLiteral("Parte fracionária com mais de dois dígitos"),
                                QStringLiteral("Imposto Retido na Fonte")),
                         ErroPJ(QStringLiteral("Valor negativo"), QStringLiteral("Décimo Terceiro")),
                         ErroPJ(QStringLiteral("Parte fracionária com mais de dois dígitos"),
                                QStringLiteral("Previdencia Oficial"))}},
        CasoPendenciaPJ{"dependantWithoutCpf",
                        true,
                        kCnpjA,
                        kNome,
                        100,
                        0,
                        0,
                        0,
                        QStringLiteral("  "),
                        false,
                        {Aviso(QStringLiteral("Número de inscrição no CPF em branco"),
                               QStringLiteral("CPF do dependente"), kFichaPJDependentesTeste)}},
        CasoPendenciaPJ{
            "dependantWithInvalidCpfAndPayer",
            true,
            kCnpjInvalido,
            {},
            100,
            0,
            0,
            0,
            QStringLiteral("12345678900"),
            false,
            {ErroPJ(QStringLiteral("Número de inscrição no CPF inválido"),
                    QStringLiteral("CPF do dependente"), kFichaPJDependentesTeste),
             ErroPJ(QStringLiteral("Nome da fonte pagadora ausente e CNPJ/CPF em branco ou inválido"),
                    kCampoFonte, kFichaPJDependentesTeste)}}),
    [](const ::testing::TestParamInfo<CasoPendenciaPJ>& info) { return std::string(info.param.nome); });

TEST(RendPJEntidadeTest, ChecksRaiseTheFichaMessages)
{
    try {
        RendPJ::ValidarCGCCPF(QStringLiteral("123"));
        FAIL();
    } catch (const EErroVesk& e) {
        EXPECT_EQ(e.Mensagem(), kFonteInvalida + QLatin1Char('.'));
    }
    // This check looks at the number alone, so the declarant's own CPF passes. Comparing it with
    // the declarant is the job of ValidarCPFDeclarante.
    EXPECT_NO_THROW(RendPJ::ValidarCGCCPF(kDeclarante));
    // The spaces around the number must not hide the match with the declarant.
    EXPECT_THROW(RendPJ(kDeclarante).ValidarCPFDeclarante(QStringLiteral(" 52998224725 ")), EErroVesk);
    EXPECT_NO_THROW(RendPJ(kDeclarante).ValidarCPFDeclarante(kCnpjA));
    // Read with no declaration at hand: no declarant to compare with, even for a blank payer.
    EXPECT_NO_THROW(RendPJ::CreateVazio()->ValidarCPFDeclarante(QString()));
    // A blank beneficiary raises the warning type, in contrast to the error type raised for a bad
    // payer. This matches the false severity expected in the table above.
    EXPECT_THROW(RendPJ::ValidarCpfBeneficiario(QString()), EAvisoVesk);
}

TEST_F(RendPJTest, TotalsAddEachListAndCountThirteenthOnlyInTheCompleteModel)
{
    // The returned pointers refer to the lines inside the lists, so amounts set after the
    // inclusion still count in the totals below.
    RendPJ* a = Incluir(false, kCnpjA, 1000.10);
    a->SetImpostoRetidoFonte(100.01);
    a->SetDecimoTerceiro(500.00);
    a->SetPrevidenciaOficial(110.00);
    RendPJ* b = Incluir(false, kCnpjB, 2000.20);
    b->SetDecimoTerceiro(250.50);
    RendPJ* d = Incluir(true, kCnpjA, 300.00, kCpfDependenteA);
    d->SetDecimoTerceiro(25.00);

    EXPECT_DOUBLE_EQ(cadastro.CalcularTotalRendimentos(id, false), 3000.30);
    EXPECT_DOUBLE_EQ(cadastro.CalcularTotalRendimentos(id, true), 300.00);
    EXPECT_DOUBLE_EQ(cadastro.CalcularTotalImpostoRetidoFonte(id, false), 100.01);
    // The id has not been marked complete yet, so the 13th salary and the official pension
    // contribution are zero although the lines hold amounts. These two checks must stay before
    // SetCompleta, which changes the answer for the same lines.
    EXPECT_EQ(cadastro.CalcularTotalDecimoTerceiro(id, false), 0.0);
    EXPECT_EQ(cadastro.CalcularTotalPrevidenciaOficial(id, false), 0.0);
    id.SetCompleta(true);
    // 500.00 + 250.50 = 750.50 from the holder's two lines. The dependant's 25.00 is kept out and
    // has its own query.
    EXPECT_DOUBLE_EQ(cadastro.CalcularTotalDecimoTerceiro(id, false), 750.50);
    EXPECT_DOUBLE_EQ(cadastro.ObterDecimoTerceiroTitular(id), 750.50);
    EXPECT_DOUBLE_EQ(cadastro.ObterDecimoTerceiroDependentes(id), 25.00);
    EXPECT_DOUBLE_EQ(cadastro.CalcularTotalPrevidenciaOficial(id, false), 110.00);

    // Taking out the 2000.20 line leaves 3000.30 - 2000.20 = 1000.10, which shows that the totals
    // are worked out again from the list.
    cadastro.Excluir(id, b, false);
    EXPECT_DOUBLE_EQ(cadastro.CalcularTotalRendimentos(id, false), 1000.10);
    // Saving is done per list: the dependants' counter moves and the holder's stays at 0.
    cadastro.Salvar(id, true);
    EXPECT_EQ(repositorio->dependentes.Salvamentos(), 1);
    EXPECT_EQ(repositorio->titular.Salvamentos(), 0);
}

TEST_F(RendPJTest, EmptyListsAnswerABlankOrAnEmptyText)
{
    // Two kinds of "nothing" are told apart here. The main payer and the dependants' ranking
    // answer a single space, while the ranking of payers over both lists answers an empty text.
    // Callers that test for one will miss the other.
    EXPECT_EQ(cadastro.ObterFontePrincipal(id, false), QStringLiteral(" "));
    EXPECT_EQ(cadastro.ObterDependenteMaiorRendimento(id), QStringLiteral(" "));
    EXPECT_EQ(cadastro.ObterDependenteSegundoRendimento(id), QStringLiteral(" "));
    EXPECT_EQ(cadastro.ObterFonteMaiorRendimento(id), QString());
    EXPECT_EQ(cadastro.ObterFonteSegundoRendimento(id), QString());
    EXPECT_EQ(cadastro.CalcularTotalRendimentos(id, false), 0.0);
}

TEST_F(RendPJTest, MainPayerIsTheFirstLineWithTheLargestIncome)
{
    Incluir(false, kCnpjInvalido, 100);
    // Both lines of 300 beat the first line's 100, but the second 300 does not replace the first,
    // so a later line must be strictly larger to win.
    Incluir(false, kCnpjA, 300);
    Incluir(false, kCnpjB, 300);
    EXPECT_EQ(cadastro.ObterFontePrincipal(id, false), kCnpjA);
    // The dependants' list is empty, and the holder's lines must not be used to fill the gap.
    EXPECT_EQ(cadastro.ObterFontePrincipal(id, true), QStringLiteral(" "));
}

struct CasoDependentes {
    const char* nome;
    // The order of the pairs matters: it becomes the order of the lines in the list, which settles
    // ties and picks the first candidate.
    std::vector<std::pair<QString, double>> linhas; // beneficiary CPF, income
    QString maior;
    QString segundo;
};

// RendPJTest already derives from the test base class, so the parameter is added through
// WithParamInterface. TestWithParam would bring in that base a second time.
class RendPJDependentesTest : public RendPJTest, public ::testing::WithParamInterface<CasoDependentes>
{
};

TEST_P(RendPJDependentesTest, RanksTheDependantsLines)
{
    // Each line has the same payer, so the results can depend only on income and on line order.
    for (const auto& [cpf, rendimento] : GetParam().linhas)
        Incluir(true, kCnpjA, rendimento, cpf);
    EXPECT_EQ(cadastro.ObterDependenteMaiorRendimento(id), GetParam().maior);
    EXPECT_EQ(cadastro.ObterDependenteSegundoRendimento(id), GetParam().segundo);
}

const QString kBranco = QStringLiteral(" ");

// With a single line there is a top dependant but nobody left for second place, so the answer is
// the blank. The lambda turns each row's name into the test's name, which is why the names are
// unique and use letters only.
INSTANTIATE_TEST_SUITE_P(
    Casos, RendPJDependentesTest,
    ::testing::Values(
        CasoDependentes{"single", {{kCpfDependenteA, 500}}, kCpfDependenteA, kBranco},
        // The first line starts as candidate (500); the top line (800) is skipped; 600 > 500.
        CasoDependentes{"candidateReplaced",
                        {{kCpfDependenteA, 500}, {kCpfDependenteB, 800}, {kDeclarante, 600}},
                        kCpfDependenteB,
                        kDeclarante},
        // The top line is first: the threshold starts at 0 and a zero income never beats it.
        CasoDependentes{
            "topFirstOthersZero", {{kCpfDependenteA, 800}, {kCpfDependenteB, 0}}, kCpfDependenteA, kBranco},
        // Lines are compared as objects: one dependant can take both places.
        CasoDependentes{"sameDependantTwice",
                        {{kCpfDependenteA, 800}, {kCpfDependenteA, 700}},
                        kCpfDependenteA,
                        kCpfDependenteA},
        // Equal incomes: the first is the top, the second the runner-up.
        CasoDependentes{
            "tie", {{kCpfDependenteA, 400}, {kCpfDependenteB, 400}}, kCpfDependenteA, kCpfDependenteB}),
    [](const ::testing::TestParamInfo<CasoDependentes>& info) { return std::string(info.param.nome); });

TEST_F(RendPJTest, PayerRankingAddsTheSamePayerOverBothLists)
{
    // No single line of A reaches B's 250; A wins only if its lines from the two lists are added
    // before the comparison. A ranking by line, as used for the dependants, would put B first.
    Incluir(false, kCnpjA, 100);
    Incluir(false, kCnpjB, 250);
    Incluir(true, kCnpjA, 200, kCpfDependenteA);
    // A: 100 + 200 = 300 beats B: 250.
    EXPECT_EQ(cadastro.ObterFonteMaiorRendimento(id), kCnpjA);
    EXPECT_EQ(cadastro.ObterFonteSegundoRendimento(id), kCnpjB);
}

TEST_F(RendPJTest, PayerRankingSkipsTotalsThatAreNotPositiveAndKeepsTheFirstOfEqualTotals)
{
    // Totals of 0 and -10 are both passed over, so neither place is filled and both answers are
    // the empty text.
    Incluir(false, kCnpjInvalido, 0);
    Incluir(false, kCnpjB, -10);
    EXPECT_EQ(cadastro.ObterFonteMaiorRendimento(id), QString());
    EXPECT_EQ(cadastro.ObterFonteSegundoRendimento(id), QString());
    // A joins as the third holder line, after B. That order decides the tie set up by the next
    // line, while the payer with a total of 0 stays out of the ranking even though it comes first
    // in the list.
    Incluir(false, kCnpjA, 50);
    // B: -10 + 60 = 50, equal to A; B met first (holder's lines come before the dependants').
    Incluir(true, kCnpjB, 60, kCpfDependenteA);
    EXPECT_EQ(cadastro.ObterFonteMaiorRendimento(id), kCnpjB);
    EXPECT_EQ(cadastro.ObterFonteSegundoRendimento(id), kCnpjA);
}

TEST_F(RendPJTest, PendenciesNumberEachListFromOneHolderFirst)
{
    // This line has nothing wrong with it but still uses up number 1, so the faulty line after it
    // is reported as item 2. Numbers are positions in the list, not a count of pendencies.
    Incluir(false, kCnpjA, 100);
    Incluir(false, kDeclarante, 100);
    // Numbering starts again for the dependants, so this first line is item 1 even though it is
    // reported after the holder's item 2. Its only fault is the empty CPF.
    Incluir(true, kCnpjA, 100, QString());
    ListaPendencias lista;
    cadastro.ObterPendencias(id, lista);
    const ListaPendencias esperadas = {
        Pendencia(true, 2, QStringLiteral("Número de inscrição no CPF não pode ser o mesmo do declarante"),
                  kCampoFonte, kFichaPJTitularTeste),
        Pendencia(false, 1, QStringLiteral("Número de inscrição no CPF em branco"),
                  QStringLiteral("CPF do dependente"), kFichaPJDependentesTeste),
    };
    EXPECT_EQ(lista, esperadas);
}

} // namespace
