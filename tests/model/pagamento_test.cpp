/*
 * Drives single payments through their pendency checks, then a cadastro over a list of payments
 * through totals, rankings and unlinking. A builder makes a payment that passes by default, and a
 * test spoils one argument to see which entries appear. The payment code steers nearly everything:
 * which checks run, how severe a message is and which total an amount joins. In the cadastro tests
 * payments go straight into the in-memory repository, and the cadastro reads them back from there
 * by declaration id.
 */
#include "model/pagamento.h"

#include <gtest/gtest.h>

#include "tests/support/repositorio_memoria.h"
#include "tests/support/tabelas_fixture.h"

using RepositorioPagamentoMemoria = RepositorioMemoria<IRepositorioPagamento, ColecaoPagamentos>;

static const QString kDeclarante = "12345678909";
static const QString kCPFValido = "11144477735";
static const QString kFichaPagamentosTeste = "Pagamentos e Doações Efetuados";
static const QString kAvisoLongo =
    "Número de inscrição no CNPJ/CPF do beneficiário em branco ou inválido. A ausência ou a informação "
    "incorreta do CPF/CNPJ do beneficiário de despesas efetuadas no Brasil pode reter sua declaração em "
    "malha.";
static const QString kAvisoCurto = "Número de inscrição no CNPJ/CPF do beneficiário em branco ou inválido.";

// The defaults are a filled name, a number that passes the check and no person key, so a test only
// names what it wants to break. The declarant differs from the default beneficiary, otherwise the
// same-person check would fire everywhere.
static std::unique_ptr<Pagamento> NovoPagamento(const QString& codigo, double pago, double dedutivel = 0,
                                                const QString& ni = kCPFValido, int chave = 0)
{
    auto pagamento = std::make_unique<Pagamento>(kDeclarante);
    pagamento->SetCodigo(codigo);
    pagamento->SetNome("Clinica Boa Saude");
    pagamento->SetNIBeneficiario(ni);
    pagamento->SetValorPago(pago);
    pagamento->SetValorDedutivel(dedutivel);
    pagamento->SetChaveDependente(chave);
    return pagamento;
}

static ListaPendencias Pendencias(const Pagamento& pagamento)
{
    ListaPendencias lista;
    // The 4 is an arbitrary item number. It has to come back unchanged in each Pendencia, which is
    // why the expected values repeat it.
    pagamento.ObterPendencias(lista, 4);
    return lista;
}

class PagamentoTest : public ComTabelas
{
};

TEST_F(PagamentoTest, CompletePaymentHasNoPendency)
{
    EXPECT_TRUE(Pendencias(*NovoPagamento("07", 100, 10)).empty());
}

TEST_F(PagamentoTest, SetterStripsPunctuationOfNI)
{
    Pagamento pagamento(kDeclarante);
    pagamento.SetNIBeneficiario("111.444.777-35");
    EXPECT_EQ(pagamento.GetNIBeneficiario(), kCPFValido);
}

TEST_F(PagamentoTest, InvalidNIWarnsByCode)
{
    struct Caso {
        const char* codigo;
        QString mensagem; // empty: no NI pendency
    };
    // With the same bad number "123", codes 02 and 04 stay silent, 01 and 11 get the long text, 12
    // and 15 the short one. The cases pin this split by code.
    const Caso casos[] = {{"02", ""},          {"04", ""},          {"01", kAvisoLongo},
                          {"11", kAvisoLongo}, {"12", kAvisoCurto}, {"15", kAvisoCurto}};
    for (const Caso& caso : casos) {
        // Key 1 fills the person link, so an absent person cannot add an entry and the size check
        // below sees the number check alone.
        const ListaPendencias lista = Pendencias(*NovoPagamento(caso.codigo, 10, 0, "123", 1));
        if (caso.mensagem.isEmpty()) {
            EXPECT_TRUE(lista.empty()) << caso.codigo;
            continue;
        }
        ASSERT_EQ(lista.size(), 1u) << caso.codigo;
        EXPECT_EQ(lista[0],
                  Pendencia(false, 4, caso.mensagem, "CPF/CNPJ do Beneficiário", kFichaPagamentosTeste))
            << caso.codigo;
    }
}

TEST_F(PagamentoTest, BeneficiaryCannotBeTheDeclarant)
{
    // Code 02 skips the invalid-number warning, as the test above shows, but it does not skip this
    // comparison with the declarant. The result is an error, not a warning.
    const ListaPendencias lista = Pendencias(*NovoPagamento("02", 10, 0, kDeclarante));
    ASSERT_EQ(lista.size(), 1u);
    EXPECT_EQ(lista[0],
              Pendencia(true, 4,
                        "Numero de inscrição no CPF do beneficiário não pode ser o mesmo do declarante",
                        "CPF/CNPJ do Beneficiário", kFichaPagamentosTeste));
}

TEST_F(PagamentoTest, BeneficiaryBlockReportsOnlyItsFirstFailure)
{
    // Both name and number are empty, yet one combined error comes out instead of two entries. The
    // block stops at its first failure.
    auto semNada = NovoPagamento("07", 10, 0, "");
    semNada->SetNome("");
    ListaPendencias lista = Pendencias(*semNada);
    ASSERT_EQ(lista.size(), 1u);
    EXPECT_EQ(lista[0], Pendencia(true, 4, "Nome do beneficiário não preenchido  e CNPJ/CPF inválido.",
                                  "Nome do Beneficiário", kFichaPagamentosTeste));

    auto nomeEmBranco = NovoPagamento("07", 10);
    // A name made of spaces counts as absent. With a good number this is only a warning, while the
    // case above, with both missing, is an error.
    nomeEmBranco->SetNome("  ");
    lista = Pendencias(*nomeEmBranco);
    ASSERT_EQ(lista.size(), 1u);
    EXPECT_EQ(lista[0], Pendencia(false, 4, "Nome do Beneficiário ausente", "Nome do Beneficiário",
                                  kFichaPagamentosTeste));
}

TEST_F(PagamentoTest, PersonCodesNeedAKey)
{
    // The builder's default key 0 means that no person is linked. Code 03 needs one and reports
    // it; code 01 accepts the same 0.
    const ListaPendencias lista = Pendencias(*NovoPagamento("03", 10));
    ASSERT_EQ(lista.size(), 1u);
    EXPECT_EQ(lista[0], Pendencia(true, 4, "Nome do Dependente/Alimentando ausente",
                                  "Nome do Dependente / Alimentando", kFichaPagamentosTeste));
    EXPECT_TRUE(Pendencias(*NovoPagamento("01", 10)).empty());
}

TEST_F(PagamentoTest, AmountChecks)
{
    const QString campoDedutivel = "Valor da parcela não dedutível ou reemboldada";
    const QString maiorQuePago = "Valor Reembolsado ou Parcela Não Dedutível maior que valor pago";
    EXPECT_EQ(Pendencias(*NovoPagamento("07", 0)),
              (ListaPendencias{Pendencia(true, 4, "Valor do pagamento/doação não informado",
                                         "Valor do Pagamento ou Doação", kFichaPagamentosTeste)}));
    // 300 exceeds the 100 paid, an error for code 07. Code 13 is let through with the same
    // figures, but a negative value is still refused for it.
    EXPECT_EQ(Pendencias(*NovoPagamento("07", 100, 300)),
              (ListaPendencias{Pendencia(true, 4, maiorQuePago, campoDedutivel, kFichaPagamentosTeste)}));
    EXPECT_TRUE(Pendencias(*NovoPagamento("13", 100, 300)).empty());
    EXPECT_EQ(Pendencias(*NovoPagamento("13", 100, -1)),
              (ListaPendencias{Pendencia(true, 4, "Valor negativo", campoDedutivel, kFichaPagamentosTeste)}));
    // The exemption of code 13 lives in the pendency pass alone. Calling the validator directly
    // still throws, here for one cent above the 100 paid.
    EXPECT_THROW(NovoPagamento("13", 100)->ValidarValorDedutivel(100.01), EErroVesk);
}

TEST_F(PagamentoTest, MissingOrNonNumericCodeIsReportedAndCollectionGoesOn)
{
    // The zero amount is a second, unrelated fault. Its entry proves that the checks after the bad
    // code still ran.
    ListaPendencias lista = Pendencias(*NovoPagamento("", 0));
    ASSERT_EQ(lista.size(), 2u);
    EXPECT_EQ(lista[0].GetMensagem(), "Código de pagamentos e doações em branco ou inválido");
    EXPECT_EQ(lista[0].GetCampo(), "Código do Pagamento");
    EXPECT_EQ(lista[1].GetMensagem(), "Valor do pagamento/doação não informado");

    // A code that is not a number fails twice: once in its own check and once more in the
    // beneficiary check, which also depends on the code. The second failure carries the code's
    // message under the beneficiary's field, so three entries are expected against two for an
    // empty code.
    lista = Pendencias(*NovoPagamento("AB", 0));
    ASSERT_EQ(lista.size(), 3u);
    EXPECT_EQ(lista[0].GetCampo(), "Código do Pagamento");
    EXPECT_EQ(lista[1], Pendencia(true, 4, "Código de pagamentos e doações em branco ou inválido",
                                  "CPF/CNPJ do Beneficiário", kFichaPagamentosTeste));
    EXPECT_EQ(lista[2].GetMensagem(), "Valor do pagamento/doação não informado");
}

class CadastroPagamentosTest : public ComTabelas
{
  protected:
    // Returns a plain pointer for later inspection; the repository keeps the payment.
    Pagamento* Incluir(const QString& codigo, double pago, double dedutivel = 0,
                       const QString& ni = kCPFValido, int chave = 0)
    {
        return repositorio_->Adicionar(NovoPagamento(codigo, pago, dedutivel, ni, chave));
    }

    std::shared_ptr<RepositorioPagamentoMemoria> repositorio_ =
        std::make_shared<RepositorioPagamentoMemoria>();
    // Built from repositorio_, so it must stay declared after it: members are initialised in
    // declaration order.
    CadastroPagamentos cadastro_{repositorio_};
    IdDeclaracao id_{kDeclarante};
};

TEST_F(CadastroPagamentosTest, TotalsByCode)
{
    Incluir("07", 1000, 200);
    Incluir("08", 500);
    Incluir("13", 100, 300);
    Incluir("03", 50, 10, kCPFValido, 5);
    Incluir("04", 70, 0, kCPFValido, 5);
    Incluir("03", 999, 0, kCPFValido, 6);
    Incluir("05", 30, 0, kCPFValido, 5);

    // Medical expenses net out the second amount: (1000 - 200) for code 07 plus 500 for code 08
    // gives 1300. The total paid below is gross and ignores the 200, 300 and 10.
    EXPECT_DOUBLE_EQ(cadastro_.CalcularDespesasMedicas(id_), 1300.00);
    EXPECT_DOUBLE_EQ(cadastro_.CalcularTotalValorPago(id_), 1000 + 500 + 100 + 50 + 70 + 999 + 30);
    // Code 13 gives 100 - 300 = -200. The Calcular method returns the raw negative, while Obter
    // raises it to zero.
    EXPECT_DOUBLE_EQ(cadastro_.CalcularPrevidenciaPrivada(id_), -200.00);
    EXPECT_EQ(cadastro_.ObterPrevidenciaPrivada(id_), 0.0);
    // For key 5, code 03 gives 50 - 10 = 40 and code 04 gives 70, so 110. The 999 belongs to key
    // 6, and the 30 under code 05 counts for the alimentando instead, even though the key number
    // is the same.
    EXPECT_DOUBLE_EQ(cadastro_.CalcularInstrucaoDependente(id_, 5), 110.00);
    EXPECT_DOUBLE_EQ(cadastro_.CalcularInstrucaoAlimentando(id_, 5), 30.00);
    EXPECT_EQ(cadastro_.CalcularFAPI(id_), 0.0);
}

TEST_F(CadastroPagamentosTest, PersonEducationIsOneSumInListOrder)
{
    // Summed code by code these give 0.7999999999999999, which truncates to 0.79.
    Incluir("03", 0.1, 0, kCPFValido, 5);
    Incluir("04", 0.1, 0, kCPFValido, 5);
    Incluir("03", 0.6, 0, kCPFValido, 5);
    Incluir("05", 0.1, 0, kCPFValido, 2);
    Incluir("06", 0.1, 0, kCPFValido, 2);
    Incluir("05", 0.6, 0, kCPFValido, 2);
    // The grouping matters: floating-point addition depends on order, and the exact EXPECT_EQ
    // below would catch a sum regrouped by code. The second set, with codes 05 and 06, repeats the
    // pattern for the other kind of person.
    const double emOrdem = (0.1 + 0.1) + 0.6;
    EXPECT_EQ(cadastro_.CalcularInstrucaoDependente(id_, 5), emOrdem);
    EXPECT_EQ(cadastro_.CalcularInstrucaoAlimentando(id_, 2), emOrdem);
}

TEST_F(CadastroPagamentosTest, LargestMedicalBeneficiaries)
{
    // An empty list gives a single space, whereas a list with payments but no candidate gives an
    // empty string. Callers can tell the two apart, so keep both.
    EXPECT_EQ(cadastro_.ObterBeneficiarioDespesaMedica(id_, false), " ");
    Incluir("01", 5000, 0, "X");
    EXPECT_EQ(cadastro_.ObterBeneficiarioDespesaMedica(id_, false), "");

    // The flag selects the runner-up. C has the largest amount, 900, but code 08 does not take
    // part in this ranking, so A and B share the lead with 300 each.
    Incluir("07", 300, 0, "A");
    Incluir("09", 300, 0, "B");
    Incluir("08", 900, 0, "C");
    EXPECT_EQ(cadastro_.ObterBeneficiarioDespesaMedica(id_, false), "A"); // tie: first seen
    EXPECT_EQ(cadastro_.ObterBeneficiarioDespesaMedica(id_, true), "B");

    // B now has 300 + 100 = 400 and overtakes A. Were the 250 subtracted, B would fall to 150 and
    // A would stay first.
    Incluir("11", 100, 250, "B"); // reimbursements do not count
    EXPECT_EQ(cadastro_.ObterBeneficiarioDespesaMedica(id_, false), "B");
    EXPECT_EQ(cadastro_.ObterBeneficiarioDespesaMedica(id_, true), "A");
}

TEST_F(CadastroPagamentosTest, UnlinkTouchesOnlyThatCodeAndKeyAndAlwaysSaves)
{
    // The three payments differ from the target in code only or in key only, so a match on just
    // one of the two would clear a wrong link.
    Pagamento* alvo = Incluir("03", 10, 0, kCPFValido, 5);
    Pagamento* outroCodigo = Incluir("05", 10, 0, kCPFValido, 5);
    Pagamento* outraChave = Incluir("03", 10, 0, kCPFValido, 6);

    cadastro_.DesvincularDependente(id_, 5, "03");
    EXPECT_EQ(alvo->GetChaveDependente(), 0);
    EXPECT_EQ(outroCodigo->GetChaveDependente(), 5);
    EXPECT_EQ(outraChave->GetChaveDependente(), 6);
    EXPECT_EQ(repositorio_->Salvamentos(), 1);

    // Nothing matches key 99, yet the save count still rises from 1 to 2.
    cadastro_.DesvincularDependente(id_, 99, "04");
    EXPECT_EQ(repositorio_->Salvamentos(), 2);
}

TEST_F(CadastroPagamentosTest, ObterPorCodigoRaisesAPlainException)
{
    // On an empty collection the lookup returns null. Once there is a payment, an unknown code
    // throws instead, so callers have to handle both outcomes.
    EXPECT_EQ(repositorio_->GetColecao()->ObterPorCodigo("07"), nullptr);
    Incluir("07", 1);
    try {
        repositorio_->GetColecao()->ObterPorCodigo("08");
        FAIL();
    } catch (const Evesk&) {
        FAIL() << "not a pendency exception";
    } catch (const EVeskBase& e) {
        EXPECT_EQ(e.Mensagem(), "Pagamento com código 08 não encontrado.");
    }
}

TEST_F(CadastroPagamentosTest, NonNumericCodeDoesNotStopTheNextPayments)
{
    Incluir("AB", 10);
    Incluir("07", 0);
    ListaPendencias lista;
    cadastro_.ObterPendencias(id_, lista);
    ASSERT_FALSE(lista.empty());
    // The last entry carries number 2, the position of the second payment counted from one. It
    // shows that the failures of "AB" ended neither the loop nor the numbering.
    EXPECT_EQ(lista.back(), Pendencia(true, 2, "Valor do pagamento/doação não informado",
                                      "Valor do Pagamento ou Doação", kFichaPagamentosTeste));
}
