/*
 * Checks the tax summary fichas against amounts the facade computes and against literal figures. A
 * test opens a declaration, in most cases fills it with a scenario, shows a ficha in the panel and
 * reads its labels by object name. Several tests then change a control, leave the ficha and call
 * Reiniciar, so that the value read afterwards has to come from what was saved. Scenario and
 * address changes go in before the ficha is activated, because activation is when it takes its
 * values. The fixture keeps a list of the fichas shown, so that one still visible is deactivated
 * before the base fixture is torn down.
 */
#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <optional>
#include <ostream>

#include "model/contribuinte.h"
#include "model/declaracao.h"
#include "model/endereco.h"
#include "model/formatador.h"
#include "model/resumo.h"
#include "tests/support/msg_gravador.h"
#include "tests/ui/apoio/cenarios_teste.h"
#include "tests/ui/apoio/ficha_teste.h"
#include "ui/fichas/parcelamento_imposto.h"
#include "ui/fichas/resumo_calculo.h"
#include "ui/fichas/resumo_completa.h"
#include "ui/fichas/resumo_simples.h"
#include "ui/widgets/bevel_label.h"
#include "ui/widgets/grid_box.h"

namespace
{

// Adds to the declaration fixture the reading side of the tests: labels found by name, captions
// found by their buddy, and a table check that compares both with a computed record. The facade,
// the declaration, the panel and the recorded messages come from the base class.
class ResumosTest : public FichaComDeclaracaoTest
{
  protected:
    // Fichas leave before the base TearDown runs, while the fixture they work on still stands.
    void TearDown() override
    {
        // A ficha local to a test body is destroyed before TearDown starts, and its QPointer has
        // then turned null, hence the null test before isVisible. With raw pointers this loop
        // would read dead objects.
        for (const QPointer<TFrameGenerico>& ficha : ativas)
            if (ficha && ficha->isVisible())
                ficha->Desativar();
        FichaComDeclaracaoTest::TearDown();
    }

    // Returns the ficha it was given, which stays owned by the caller. A ficha activated directly
    // with Ativar is not put on the list, so its test has to leave or release it itself.
    template <class Ficha> Ficha& Mostrar(Ficha& ficha)
    {
        ficha.Ativar(painel, *id);
        ativas.push_back(&ficha);
        return ficha;
    }

    // A missing control gives a text such as "<sem blBaseCalculoSimples>" instead of a null
    // dereference, so the comparison fails and names the control, and the rest of the test still
    // runs.
    static QString Valor(const QWidget& ficha, const QString& nome)
    {
        const auto* rotulo = ficha.findChild<TBevelLabel*>(nome);
        return rotulo ? rotulo->BLabel()->text() : QStringLiteral("<sem %1>").arg(nome);
    }
    // The caption has no name of its own to search by: it is the QLabel whose buddy is the value
    // label. A value label that is nobody's buddy gives an empty string.
    static QString Legenda(const QWidget& ficha, const QString& nome)
    {
        const auto* valor = ficha.findChild<TBevelLabel*>(nome);
        for (const QLabel* legenda : ficha.findChildren<QLabel*>())
            if (legenda->buddy() == valor)
                return legenda->text();
        return QString();
    }

    // One row of a ficha. The amount is a std::function so that a row can hold either a getter of
    // the record or a lambda, for example one that adds the holder's and the dependents' income
    // from abroad.
    template <class Registro> struct Linha {
        const char* controle;
        // Null means the caption is not checked; the amount still is.
        const char* legenda;
        std::function<double(const Registro&)> valor;
    };
    // Every line shows its caption and the facade's amount for it.
    template <class Registro>
    void ConferirLinhas(const QWidget& ficha, const Registro& resumo,
                        const std::vector<Linha<Registro>>& linhas)
    {
        // Both sides pass through the same formatter, so this proves that a label is wired to the
        // right amount, not that the amount itself is right. The literal figures in the tests
        // cover that.
        for (const auto& linha : linhas) {
            // Puts the control's name in the failure message; without it a failure in the loop
            // would not tell which row it came from.
            SCOPED_TRACE(linha.controle);
            const QString nome = QString::fromLatin1(linha.controle);
            EXPECT_EQ(Valor(ficha, nome), Formatador::FormatarValor(linha.valor(resumo)));
            if (linha.legenda) {
                // Captions are read as UTF-8 because they carry accents; the control names are
                // plain ASCII, where Latin-1 is enough.
                EXPECT_EQ(Legenda(ficha, nome), QString::fromUtf8(linha.legenda));
            }
        }
    }

    // Whether some file of the data folder holds the text (what was saved, not what is cached).
    bool ArquivosContem(const char* texto) const
    {
        // Searches the raw bytes of each file, subfolders included, so it finds a value only if it
        // is stored as plain text. A file that cannot be opened counts as not holding it.
        QDirIterator arquivos(pasta.path(), QDir::Files, QDirIterator::Subdirectories);
        while (arquivos.hasNext()) {
            QFile arquivo(arquivos.next());
            if (arquivo.open(QIODevice::ReadOnly) && arquivo.readAll().contains(texto))
                return true;
        }
        return false;
    }

    std::vector<QPointer<TFrameGenerico>> ativas;
};

using Completa = CalculosResumoCompleta;
using ResumoSimples = CalculosResumoSimples;

// The ficha panel of an 800 x 600 main window is about 610 pixels wide.
TEST_F(ResumosTest, SimplifiedSummaryFitsTheSmallestWindowInWidth)
{
    Abrir(false);
    TfmResumoSimples ficha;
    Mostrar(ficha);
    // Both widths matter: the hint is what the layout asks for, the width is what the ficha really
    // took once placed in the panel.
    EXPECT_LE(ficha.minimumSizeHint().width(), 610);
    EXPECT_LE(ficha.width(), 610);
}

TEST_F(ResumosTest, SimplifiedSummaryShowsTheComputationAndItsQuotas)
{
    Abrir(false);
    CenarioSimplificado(F(), *id);
    TfmResumoSimples ficha;
    EXPECT_EQ(ficha.GetTitulo(), QStringLiteral("Resumo da Declaração"));
    Mostrar(ficha);
    // The figures chain together: 60.000,00 of income less the 10.340,00 discount leaves
    // 49.660,00, and of the 8.072,30 of tax 1.072,30 is still to pay, so 7.000,00 was already paid
    // or withheld.
    EXPECT_EQ(Valor(ficha, "blDescontoSimples"), QStringLiteral("10.340,00"));
    EXPECT_EQ(Valor(ficha, "blBaseCalculoSimples"), QStringLiteral("49.660,00"));
    EXPECT_EQ(Valor(ficha, "blImpostoSimples"), QStringLiteral("8.072,30"));
    EXPECT_EQ(Valor(ficha, "blImpostoPagarSimples"), QStringLiteral("1.072,30"));
    EXPECT_EQ(ficha.Quotas()->value(), 1);
    EXPECT_TRUE(ficha.Quotas()->isEnabled());
    ficha.Quotas()->setValue(6);
    // 1.072,30 / 6 is 178,7166..., shown as 178,71: the cents are cut, not rounded up to 178,72.
    EXPECT_EQ(Valor(ficha, "blValorQuotaSimples"), QStringLiteral("178,71"));
    // The count reaches the declaration as soon as the control changes, before the ficha is left.
    EXPECT_EQ(D().GetNumeroQuotas(), 6);

    ResumoSimples resumo(id.get());
    F().CalcularResumoSimples(resumo);
    // The last two rows, assets and debts, expect a constant zero instead of an amount from the
    // record.
    ConferirLinhas<ResumoSimples>(
        ficha, resumo,
        {
            {"blTributaveisSimples", "Rendimentos tributáveis recebidos de P.J. pelo titular",
             &ResumoSimples::GetRendPJTitular},
            {"blResumoRendPessoaJuridicaDependentes", "Rend. tributáveis recebidos de P.J. pelos dependentes",
             &ResumoSimples::GetRendPJDependentes},
            {"blResumoRendPessoaFisica", "Rend. tributáveis recebidos de Pessoa Física/Exterior",
             &ResumoSimples::GetRendimentosPFExterior},
            {"blResumoResultAtivRural", "Resultado tributável da Atividade Rural",
             &ResumoSimples::GetResultadoTributavelAR},
            {"blResumoTotalRendimentos", "Total de rendimentos tributáveis",
             &ResumoSimples::GetRendimentosTributaveis},
            {"blImpostoFonteSimples", "Imposto retido na fonte do titular",
             &ResumoSimples::GetImpostoRetidoTitular},
            {"blImpostoFonteDependente", "Imposto retido na fonte dos dependentes",
             &ResumoSimples::GetImpostoRetidoDependentes},
            {"blCarneleaoSimples", "Carnê-leão e imposto complementar", &ResumoSimples::GetCarneLeao},
            {"blImpostoFonteLei", "Imposto retido na fonte (Lei nº 11.033/2004)",
             &ResumoSimples::GetIRFonteLei11033},
            {"blRestituirSimples", "Imposto a restituir", &ResumoSimples::GetImpostoARestituir},
            {"blImpAPagarMoedaSimples", "Imposto a pagar Ganhos de Capital - Moeda em espécie",
             &ResumoSimples::GetImpostoGanhoMoedaEspecie},
            {"blIsentosSimples", "Rendimentos isentos e não-tributáveis",
             &ResumoSimples::GetRendimentosIsentos},
            {"blExclusivaSimples", "Rendimentos sujeitos à tributação exclusiva/definitiva",
             &ResumoSimples::GetRendimentosTributacaoExclusiva},
            {"blBensAnterior", "Bens e direitos em 31/12/2004", [](const ResumoSimples&) { return 0.0; }},
            {"blDividasAtual", "Dívidas e ônus reais em 31/12/2005",
             [](const ResumoSimples&) { return 0.0; }},
        });
    // Anchors the table above to a known amount, as the table alone would also pass if the facade
    // and the ficha were wrong together.
    EXPECT_EQ(Valor(ficha, "blTributaveisSimples"), QStringLiteral("60.000,00"));

    // Leaving the summary saves the quota count.
    ficha.Desativar();
    Reiniciar();
    EXPECT_EQ(D().GetNumeroQuotas(), 6);
}

TEST_F(ResumosTest, CompleteSummariesShowTheFacadesValues)
{
    Abrir(true);
    CenarioCompleto(F(), *id);
    // Computed once and compared with three fichas in turn, so nothing between them may change the
    // declaration's amounts.
    Completa resumo(id.get());
    F().CalcularResumoCompleta(resumo);
    // These four deductions add up to 22.202,00. The other deduction rows bring the remaining
    // 10.000,00 of the 32.202,00 total, and 65.000,00 - 32.202,00 gives the base of 32.798,00.
    EXPECT_DOUBLE_EQ(resumo.GetDespesasInstrucao(), 8094.00);
    EXPECT_DOUBLE_EQ(resumo.GetDeducaoDependentes(), 2808.00);
    EXPECT_DOUBLE_EQ(resumo.GetDespesasMedicas(), 3500.00);
    EXPECT_DOUBLE_EQ(resumo.GetPrevidenciaPrivadaFAPI(), 7800.00);
    // The tax figures further down rest on this base, so a wrong one ends the test here instead of
    // causing a string of failures.
    ASSERT_DOUBLE_EQ(resumo.GetBaseCalculo(), 32798.00);

    TfmResumoCompleta rendimentos;
    Mostrar(rendimentos);
    EXPECT_FALSE(rendimentos.GetModificado());
    EXPECT_EQ(Valor(rendimentos, "blResumoTotalRendimentos"), QStringLiteral("65.000,00"));
    EXPECT_EQ(Valor(rendimentos, "blREsumoTotalDeducoes"), QStringLiteral("32.202,00"));
    ConferirLinhas<Completa>(
        rendimentos, resumo,
        {
            {"blResumoRendPessoaJuridicaTitular", "Recebidos de Pessoas Jurídicas pelo titular",
             &Completa::GetRendPJTitular},
            {"blResumoRendPessoaJuridicaDependentes", "Recebidos de Pessoas Jurídicas pelos dependentes",
             &Completa::GetRendPJDependentes},
            {"blResumoRendPessoaFisicaTitular", "Recebidos de Pessoas Físicas pelo titular",
             &Completa::GetRendPFTitular},
            {"blResumoRendPessoaFisicaDependente", "Recebidos de Pessoas Físicas pelos dependentes",
             &Completa::GetRendPFDependentes},
            {"blResumoRendExterior", "Recebidos do exterior",
             [](const Completa& r) { return r.GetRendExteriorTitular() + r.GetRendExteriorDependentes(); }},
            {"blResumoResultAtivRural", "Resultado tributável da Atividade Rural", &Completa::GetResultadoAR},
            {"blResumoDeduPrevOficial", "Contribuição à previdência oficial",
             &Completa::GetPrevidenciaOficial},
            {"blResumoDeduPrevPrivada", "Contribuição à previdência privada e FAPI",
             &Completa::GetPrevidenciaPrivadaFAPI},
            {"blResumoDeduDependentes", "Dependentes", &Completa::GetDeducaoDependentes},
            {"blResumoDeduInstrucao", "Despesas com instrução", &Completa::GetDespesasInstrucao},
            {"blResumoDeduMedicas", "Despesas Médicas", &Completa::GetDespesasMedicas},
            {"blResumoDeduPensao", "Pensão alimentícia judicial", &Completa::GetPensaoAlimenticia},
            {"blResumnoDeduLivroCaixa", "Livro Caixa", &Completa::GetLivroCaixa},
        });
    rendimentos.Desativar();

    TfmResumoCalculo calculo;
    Mostrar(calculo);
    // Unlike the income ficha above, this one reports itself modified as soon as it is shown, with
    // nothing typed.
    EXPECT_TRUE(calculo.GetModificado());
    // 3.435,25 less the deduction of 206,11 is 3.229,14 of tax due; with 9.300,00 already paid,
    // 6.070,86 comes back.
    EXPECT_EQ(Valor(calculo, "blDevidoBase"), QStringLiteral("32.798,00"));
    EXPECT_EQ(Valor(calculo, "blDevidoCalculado"), QStringLiteral("3.435,25"));
    EXPECT_EQ(Valor(calculo, "blDevidoDeducao"), QStringLiteral("206,11"));
    EXPECT_EQ(Valor(calculo, "blImpostoDevido"), QStringLiteral("3.229,14"));
    EXPECT_EQ(Valor(calculo, "blImpstoPagoTotal"), QStringLiteral("9.300,00"));
    EXPECT_EQ(Valor(calculo, "blImpostoRestituirCompleta"), QStringLiteral("6.070,86"));
    ConferirLinhas<Completa>(
        calculo, resumo,
        {
            {"blImpostoFonte", "Imposto retido na fonte do titular", &Completa::GetImpostoRetidoTitular},
            {"blImpostoFonteDependente", "Imposto retido na fonte dos dependentes",
             &Completa::GetImpostoRetidoDependentes},
            {"blImpostoCarneLeao", "Carnê-leão", &Completa::GetCarneLeao},
            {"blImpostoComplementar", "Imposto complementar", &Completa::GetImpostoComplementar},
            {"blImpostoPagoExterior", "Imposto pago no exterior", &Completa::GetImpostoPagoExterior},
            {"blImpostoRetFonte", "Imposto retido na fonte (Lei nº 11.033/2004)",
             &Completa::GetIRFonteLei11033},
            {"blGanhoMoedaEstrangeira", "Ganho de Capital - moeda em espécie",
             &Completa::GetImpostoGanhoMoedaEspecie},
        });
    // A refund: no quota, the bank account open for the credit.
    ASSERT_NE(calculo.Parcelamento(), nullptr);
    EXPECT_FALSE(calculo.Parcelamento()->Quotas()->isEnabled());
    EXPECT_EQ(Valor(*calculo.Parcelamento(), "blImpostoPagarCompleta"), QStringLiteral("0,00"));
    EXPECT_TRUE(calculo.ControlesBancarios().conta->isEnabled());
    calculo.Desativar();
    // The instalment part exists only while the ficha is active. A pointer to it must not be kept
    // past Desativar.
    EXPECT_EQ(calculo.Parcelamento(), nullptr);

    TfmResumoOutras outras;
    Mostrar(outras);
    EXPECT_EQ(Valor(outras, "blResumoIsentos"), QStringLiteral("30.000,00"));
    ConferirLinhas<Completa>(
        outras, resumo,
        {
            {"blResumoBensAnterior", "Bens e Direitos em 31/12/2004", &Completa::GetBensAnoAnterior},
            {"blResumoBensAtual", "Bens e Direitos em 31/12/2005", &Completa::GetBensAnoAtual},
            {"blResumoDividasAnterior", "Dívidas e Ônus Reais em 31/12/2004",
             &Completa::GetDividasAnoAnterior},
            {"blResumoDividasAtual", "Dívidas e Ônus Reais em 31/12/2005", &Completa::GetDividasAnoAtual},
            {"blResumoConjuge", "Informações do cônjuge", &Completa::GetTotalConjuge},
            {"blResumoExclusiva", "Rendimentos sujeitos à tributação exclusiva/definitiva",
             &Completa::GetRendimentosTributacaoExclusiva},
            {"blResumoImpostoGanhos", "Imposto Pago sobre Ganhos de Capital",
             &Completa::GetImpostoGanhoCapital},
            {"blResumoImpostoMoeda", "Imposto Pago  Moeda Estrangeira - bens, dir. e aplic. fin. ",
             &Completa::GetImpostoPagoMoedaEstrangeira},
            {"blResumoImpostoRendaVariavel", "Imposto pago sobre renda variável",
             &Completa::GetImpostoRendaVariavel},
            {"blResumoImpostoRendaRetidoConformeDados", nullptr, &Completa::GetTotalIRFonteLei11033},
        });
    // isVisible also needs the parents to be visible, so this has to run while the ficha is still
    // active.
    EXPECT_TRUE(outras.findChild<TBevelLabel*>(QStringLiteral("blResumoConjuge"))->isVisible());
}

TEST_F(ResumosTest, TheQuotaCountKeepsToTheMaximumTheBalanceAllows)
{
    struct Caso {
        double retido;
        int maximo;
    };
    // Balances of 99,99, 149,99 and 300,00.
    const Caso casos[] = {{7972.31, 1}, {7922.31, 2}, {7772.30, 6}};
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.maximo);
        execucao.reset();
        // The maximum differs in each case, so it serves as a folder name and no case finds the
        // declaration of another.
        const QString pastaCaso = pasta.path() + QStringLiteral("/") + QString::number(caso.maximo);
        ASSERT_TRUE(QDir().mkpath(pastaCaso));
        ASSERT_NO_FATAL_FAILURE(execucao.emplace(pastaCaso));
        Abrir(false);
        CenarioSimplificado(F(), *id, caso.retido);
        TParcelamentoEmbutido parcelamento;
        parcelamento->Ativar(painel, *id);
        // There is no summary around the instalment part here, so the test enables the quotas
        // itself.
        parcelamento->HabilitarQuotas(true);
        // Leaves only what the next change brings, so the limit message cannot be one from the
        // activation.
        mensagens->Limpar();
        parcelamento->Quotas()->setValue(caso.maximo + 1);
        EXPECT_EQ(parcelamento->Quotas()->value(), caso.maximo);
        EXPECT_EQ(D().GetNumeroQuotas(), caso.maximo);
        EXPECT_TRUE(mensagens->Textos().contains(TControleQuotas::kLimiteQuotas));
        // The lower end is corrected too: zero becomes one quota, on the control and in the
        // declaration.
        parcelamento->Quotas()->setValue(0);
        EXPECT_EQ(parcelamento->Quotas()->value(), 1);
        EXPECT_EQ(D().GetNumeroQuotas(), 1);
    }
}

TEST_F(ResumosTest, TheSelicNoticeComesOnceOnTheSecondChange)
{
    Abrir(false);
    CenarioSimplificado(F(), *id, 7772.30);
    D().SetNumeroQuotas(3);
    F().SalvarDeclaracao(*id);
    TParcelamentoEmbutido parcelamento;
    parcelamento->Ativar(painel, *id);
    parcelamento->HabilitarQuotas(true);
    EXPECT_EQ(parcelamento->Quotas()->value(), 3);
    EXPECT_EQ(Valor(*parcelamento, "blImpostoPagarCompleta"), QStringLiteral("300,00"));
    EXPECT_EQ(Valor(*parcelamento, "blValorQuotaCompleta"), QStringLiteral("100,00"));
    EXPECT_TRUE(mensagens->Textos().isEmpty());
    parcelamento->Quotas()->stepUp();
    ASSERT_EQ(mensagens->Textos().size(), 1);
    EXPECT_EQ(mensagens->Ultima().titulo, QStringLiteral("Informação"));
    EXPECT_EQ(mensagens->Ultima().contextoAjuda, 7004);
    EXPECT_TRUE(mensagens->Ultima().texto.startsWith(QStringLiteral("O pagamento da primeira quota")));
    // The count goes 3, 4, 5, 4, and only the first step brings a message. A balance of 300,00
    // allows six quotas, so the limit message cannot get into this count.
    parcelamento->Quotas()->stepUp();
    parcelamento->Quotas()->stepDown();
    EXPECT_EQ(mensagens->Textos().size(), 1);
    EXPECT_EQ(D().GetNumeroQuotas(), 4);
    EXPECT_TRUE(parcelamento->GetModificado());
    // Leaving saves the count.
    parcelamento.Liberar();
    Reiniciar();
    EXPECT_EQ(D().GetNumeroQuotas(), 4);
}

TEST_F(ResumosTest, ARefundToAnAddressAbroadGoesToTheFixedAgency)
{
    Abrir(false);
    // 9.000,00 withheld against 8.072,30 of tax leaves 927,70 to refund, which is what brings the
    // bank fields into play.
    CenarioSimplificado(F(), *id, 9000.00);
    F().RecuperarContribuinte(*id)->GetEndereco()->SetTipoEndereco(1);
    F().SalvarContribuinte(*id);
    TfmResumoSimples ficha;
    Mostrar(ficha);
    // This reference is used again after the ficha is left and reactivated, so the bank controls
    // have to outlive a deactivation.
    const TControlesBancarios& bancos = ficha.ControlesBancarios();
    EXPECT_TRUE(ficha.EnderecoExterior());
    EXPECT_EQ(bancos.banco->text(), QStringLiteral("001"));
    EXPECT_EQ(bancos.agencia->text(), QStringLiteral("0686"));
    EXPECT_EQ(bancos.dvAgencia->text(), QStringLiteral("6"));
    EXPECT_EQ(bancos.conta->text(), QString());
    bancos.ParaCada([](QWidget* controle) {
        EXPECT_FALSE(controle->isEnabled()) << controle->objectName().toStdString();
    });
    // A refund has nothing to split, so the quotas stay closed whatever the address.
    EXPECT_FALSE(ficha.Quotas()->isEnabled());
    ficha.Desativar();

    // Back in Brazil: the fixed agency goes, the fields open.
    F().RecuperarContribuinte(*id)->GetEndereco()->SetTipoEndereco(0);
    F().SalvarContribuinte(*id);
    // The same ficha is already on the list of those shown, so it is activated directly. It has to
    // read the address again here, not remember the one abroad.
    ficha.Ativar(painel, *id);
    EXPECT_FALSE(ficha.EnderecoExterior());
    EXPECT_EQ(bancos.banco->text(), QString());
    EXPECT_EQ(bancos.agencia->text(), QString());
    EXPECT_TRUE(bancos.conta->isEnabled());

    // What is typed there is kept when the ficha is left.
    bancos.banco->setText(QStringLiteral("237"));
    bancos.agencia->setText(QStringLiteral("1234"));
    bancos.conta->setText(QStringLiteral("98765"));
    ficha.Desativar();
    Reiniciar();
    const InformacoesBancarias& guardadas = *D().GetInformacoesBancarias();
    EXPECT_EQ(guardadas.GetCodigoBanco(), QStringLiteral("237"));
    EXPECT_EQ(guardadas.GetCodigoAgencia(), QStringLiteral("1234"));
    EXPECT_EQ(guardadas.GetContaCorrente(), QStringLiteral("98765"));
}

TEST_F(ResumosTest, TheCompleteBankFieldsAreSavedAsSoonAsLeft)
{
    Abrir(true);
    CenarioCompleto(F(), *id);
    TfmResumoCalculo ficha;
    Mostrar(ficha);
    const TControlesBancarios& bancos = ficha.ControlesBancarios();
    Focar(bancos.conta);
    bancos.conta->setText(QStringLiteral("55555"));
    // Typing alone writes nothing to disk. This check is what gives the next one its meaning,
    // since it proves the number was not there before.
    EXPECT_FALSE(ArquivosContem("55555"));
    // Moving the focus to another field is what saves; the ficha stays active all along.
    Focar(bancos.dvConta);
    EXPECT_TRUE(ArquivosContem("55555"));
}

TEST_F(ResumosTest, NoTaxAndNoRefundLeaveNothingToFill)
{
    Abrir(false);
    // Withheld tax equal to the tax due: 8.072,30 - 8.072,30 = 0, neither to pay nor to refund.
    CenarioSimplificado(F(), *id, 8072.30);
    D().SetNumeroQuotas(2);
    ASSERT_NE(D().GetInformacoesBancarias(), nullptr);
    // A quota count and an account are stored first, so that the empty values at the end show they
    // were cleared and not merely never filled.
    D().GetInformacoesBancarias()->SetContaCorrente(QStringLiteral("123"));
    F().SalvarDeclaracao(*id);
    TfmResumoSimples ficha;
    Mostrar(ficha);
    ficha.ControlesBancarios().ParaCada([](QWidget* controle) { EXPECT_FALSE(controle->isEnabled()); });
    EXPECT_FALSE(ficha.Quotas()->isEnabled());
    EXPECT_EQ(Valor(ficha, "blValorQuotaSimples"), QStringLiteral("0,00"));
    ficha.Desativar();
    Reiniciar();
    // Zero, not the minimum of one that applies when there is tax to pay.
    EXPECT_EQ(D().GetNumeroQuotas(), 0);
    EXPECT_EQ(D().GetInformacoesBancarias()->GetContaCorrente(), QString());
}

TEST_F(ResumosTest, TransportsShowTheCarriedAmountsAndNeverSave)
{
    Abrir(false);
    TfmTransportes ficha;
    Mostrar(ficha);
    // A ficha that only shows amounts must not report itself modified.
    EXPECT_FALSE(ficha.GetModificado());
    // No scenario is loaded, so the rows are compared with what the facade computes for the
    // declaration as opened.
    CalculosTransporte transporte(id.get());
    F().CalcularTransporte(transporte);
    ConferirLinhas<CalculosTransporte>(
        ficha, transporte,
        {
            {"blTribAtivRural", "01. Resultado tributável da atividade rural",
             &CalculosTransporte::GetResultadoTributavelAR},
            {"blIsentoSubTotal", "Subtotal", &CalculosTransporte::GetSubtotalIsento},
            {"blExclRendaVariavel", "08. Ganhos líquidos em renda variável",
             &CalculosTransporte::GetGanhoLiquidoRendaVariavel},
        });
}

} // namespace
