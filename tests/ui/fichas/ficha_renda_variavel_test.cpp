/*
 * Exercises the month-by-month statement of variable income with real key presses and clicks,
 * comparing what the fields show with what the model holds. SetUp() starts a run on a temporary
 * folder, opens a declaration and shows a window; a test then activates the ficha inside it. One
 * set of fields serves the twelve months, so an amount has to be stored before another month is
 * loaded into them. Leaving a field, pressing a month's button and closing the ficha are the
 * moments at which typed amounts are dealt with. The last fixture sends its input through the
 * window system's queue, to check the order in which click and typing are handled.
 */
#include "ui/fichas/ficha_renda_variavel.h"

#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>
#include <optional>
#include <ostream>
#include <qpa/qwindowsysteminterface.h>
#include <tuple>

#include "model/id_declaracao.h"
#include "model/ini.h"
#include "model/pendencia.h"
#include "model/renda_variavel.h"
#include "persistence/i_fachada_vesk.h"
#include "tests/support/msg_gravador.h"
#include "tests/support/texto_impresso.h"
#include "tests/ui/apoio/aplicacao_teste.h"
#include "tests/ui/apoio/digitacao_teste.h"
#include "tests/ui/apoio/espera_teste.h"
#include "tests/ui/apoio/execucao_teste.h"
#include "ui/widgets/bevel_label.h"
#include "ui/widgets/edit_valor.h"

namespace
{

const QString CpfRendaVariavel = QStringLiteral("11144477735");
const QString LimiteLei =
    QStringLiteral("O imposto na fonte previsto na Lei nº 11.033/2004 não pode ser maior que "
                   "o imposto devido menos o imposto na fonte day-trade.");

// The ficha inside a shown window, over a real facade on a data folder of its own.
class FichaRendaVariavelTest : public TesteComAplicacao
{
  protected:
    // The order matters: the run needs the folder, the declaration needs the run and a filled
    // identity, and a focus widget exists only once the window is active.
    void SetUp() override
    {
        ASSERT_TRUE(pasta.isValid());
        // A fatal failure inside the constructor's calls ends just the function it happens in;
        // this wrapper makes it end SetUp() as well.
        ASSERT_NO_FATAL_FAILURE(execucao.emplace(pasta.path()));
        id = std::make_shared<IdDeclaracao>(CpfRendaVariavel);
        id->SetCPF(CpfRendaVariavel);
        id->SetNome(QStringLiteral("JOSE DA SILVA"));
        id->SetCompleta(true);
        ASSERT_NE(F().RecuperarDeclaracao(id), nullptr);
        janela.resize(700, 600);
        Ativar(janela);
    }

    // A ficha still open is closed while the facade exists. The window and the ficha are members
    // and outlive the reset of the run.
    void TearDown() override
    {
        if (ficha.isVisible())
            ficha.Desativar();
        execucao.reset();
    }

    IFachadaVesk& F() const { return *execucao->Fachada(); }
    // Months count from 1, January, to 12, December. The reference leads to the facade's own
    // object, so a test can also change a month through it; after a restart it has to be fetched
    // again.
    RendaVariavel& Mes(int mes) { return *F().RecuperarRendaVariavel(*id)->ObterPorMes(mes); }

    // Gives null when no field of that type has the name.
    TEditValor* Campo(const char* nome) { return ficha.findChild<TEditValor*>(QString::fromLatin1(nome)); }
    QToolButton* BotaoMes(const char* nome)
    {
        return ficha.findChild<QToolButton*>(QString::fromLatin1(nome));
    }
    QString Cabecalho() { return ficha.findChild<QLabel*>(QStringLiteral("lGanhosPerdas"))->text(); }

    // Enters the field, replaces what it shows by `texto` and leaves it for `proximo`.
    void Preencher(const char* nome, const QString& texto, const char* proximo = "MEImpostoPagoRendaVariavel")
    {
        // The assertion ends this helper alone; the calling test goes on with the failure
        // recorded.
        TEditValor* campo = Campo(nome);
        ASSERT_NE(campo, nullptr) << nome;
        Focar(campo);
        // Without clearing, the new digits would join those the field already shows.
        campo->selectAll();
        QTest::keyClick(campo, Qt::Key_Delete);
        QTest::keyClicks(campo, texto);
        // Moving the focus is what makes the field hand over its amount, so `proximo` must differ
        // from `nome`. A test that fills the default target has to name another one.
        Focar(Campo(proximo));
        QApplication::processEvents();
    }

    // Declared before the run, so the folder is destroyed after it.
    QTemporaryDir pasta;
    std::optional<ExecucaoTeste> execucao;
    std::shared_ptr<IdDeclaracao> id;
    QWidget janela;
    QWidget* painel = new QWidget(&janela);
    // Members are destroyed in reverse order, so the ficha goes before the window. A window
    // destroyed first would delete its children, and this one is not on the heap.
    TFMRendaVariavel ficha;
    EscopoMsgGravador mensagens;
};

TEST_F(FichaRendaVariavelTest, OpensOnJanuaryWithItsNoticeWhenMessageScreensAreOn)
{
    EXPECT_EQ(ficha.GetTitulo(), QStringLiteral("Demonstrativo de Renda Variável"));
    EXPECT_EQ(ficha.property("helpContext").toInt(), 11001);
    // Set before the activation, which is when the notice is shown.
    TIni::Create()->SetMostraTelasMensagens(true);
    ficha.Ativar(painel, *id);
    EXPECT_EQ(Cabecalho(), QStringLiteral("GANHOS LÍQUIDOS OU PERDAS - JANEIRO"));
    EXPECT_TRUE(BotaoMes("ttbJan")->isChecked());
    EXPECT_EQ(BotaoMes("ttbDez")->text(), QStringLiteral("DEZ"));
    EXPECT_EQ(QApplication::focusWidget(), Campo("meComunsMercVistaAcoes"));
    ASSERT_EQ(mensagens->Mensagens().size(), 1u);
    EXPECT_EQ(mensagens->Ultima().titulo, QStringLiteral("VESK 2006"));
    // Compared character by character, so the two spaces after "física," belong to the expected
    // text.
    EXPECT_TRUE(mensagens->Ultima().texto.startsWith(
        QStringLiteral("DEMONSTRATIVO DE RENDA VARIÁVEL\nEste demonstrativo deve ser preenchido pelo "
                       "contribuinte pessoa física,  residente")));
    EXPECT_TRUE(mensagens->Ultima().texto.endsWith(QStringLiteral(
        "d) operações realizadas em mercados de liquidação futura, fora de bolsa, inclusive com "
        "opções flexíveis.")));
    // The computed rows of an empty month.
    EXPECT_EQ(Campo("meResultadoComum")->text(), QStringLiteral("0,00"));
    EXPECT_EQ(Campo("meImpostoDevidoDayTrade")->text(), QStringLiteral("0,00"));
    // An empty month shows zero as 0,00 in the results and the tax due, but leaves this loss
    // blank.
    EXPECT_EQ(Campo("mePrejuizoComum")->text(), QString());
    EXPECT_EQ(ficha.findChild<TBevelLabel*>(QStringLiteral("meAliquotaOutrosDtrade"))->BLabel()->text(),
              QStringLiteral("20%"));

    ficha.Desativar();
    mensagens->Limpar();
    TIni::Create()->SetMostraTelasMensagens(false);
    ficha.Ativar(painel, *id);
    EXPECT_TRUE(mensagens->Textos().isEmpty());
}

// The limit is the tax due less the day-trade withholding. A gain of 500 at 20% gives 100 due, and
// 30 withheld leaves 70: 80 is refused and 70 exactly is accepted.
TEST_F(FichaRendaVariavelTest, TheLaw11033WithholdingCannotExceedTheTaxLeftByTheDayTradeOne)
{
    ficha.Ativar(painel, *id);
    Preencher("meDayTradeMercVistaAcoes", QStringLiteral("500"));
    EXPECT_EQ(Campo("meRendaVarTotalDevido")->text(), QStringLiteral("100,00"));
    Preencher("meIRFonteDayTradeMes", QStringLiteral("30"));
    ASSERT_TRUE(Campo("meImpRendaFonteLei")->isEnabled());

    Preencher("meImpRendaFonteLei", QStringLiteral("80"));
    EXPECT_EQ(mensagens->Textos(), QStringList{LimiteLei});
    // The refused amount stays on screen for correction but does not reach the model.
    EXPECT_EQ(Mes(1).GetImpostoRendaFonteLei(), 0);
    // The focus returns to the refused field, and pending events are run before that is checked.
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), Campo("meImpRendaFonteLei"));
    EXPECT_EQ(Campo("meImpRendaFonteLei")->text(), QStringLiteral("80,00"));
    // Not left while so: told again, the ficha stays on the amount as typed.
    EXPECT_THROW(ficha.Desativar(), ECampoRecusado);
    EXPECT_TRUE(ficha.isVisible());
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), Campo("meImpRendaFonteLei"));
    EXPECT_EQ(Campo("meImpRendaFonteLei")->text(), QStringLiteral("80,00"));
    EXPECT_EQ(mensagens->Textos(), (QStringList{LimiteLei, LimiteLei}));

    mensagens->Limpar();
    Preencher("meImpRendaFonteLei", QStringLiteral("70"));
    EXPECT_TRUE(mensagens->Textos().isEmpty());
    EXPECT_EQ(Mes(1).GetImpostoRendaFonteLei(), 70);
    EXPECT_EQ(Mes(1).GetIRFonteDayTradeMes(), 30);
    EXPECT_EQ(Mes(1).GetGCDayTrade().GetMercVistaAcoes(), 500);
}

TEST_F(FichaRendaVariavelTest, AMonthWithoutTaxDueLocksTheLaw11033WithholdingAtZero)
{
    // Put straight into the model, because the ficha itself would not let this amount be typed in
    // a month without tax.
    Mes(1).SetImpostoRendaFonteLei(25);
    F().SalvarRendaVariavel(*id);
    ficha.Ativar(painel, *id);
    TEditValor* lei = Campo("meImpRendaFonteLei");
    // The stored 25 is not shown: the lock decides the display, and the model follows when the
    // month is next stored.
    EXPECT_EQ(lei->text(), QStringLiteral("0,00"));
    EXPECT_FALSE(lei->isEnabled());
    EXPECT_TRUE(lei->isReadOnly());
    EXPECT_TRUE(lei->font().bold());
    // Stored as zero at the next save.
    Preencher("meComunsMercVistaAcoes", QStringLiteral("10"));
    EXPECT_EQ(Mes(1).GetImpostoRendaFonteLei(), 0);

    // Day-trade withholding covering the whole tax locks it too.
    Preencher("meDayTradeMercVistaAcoes", QStringLiteral("500"), "meIRFonteDayTradeMes");
    EXPECT_TRUE(lei->isEnabled());
    // The day-trade 500 at 20% gives 100,00, and the common gain of 10 typed earlier adds 1,50.
    EXPECT_EQ(Campo("meRendaVarTotalDevido")->text(), QStringLiteral("101,50"));
    // Withholding equal to the whole 101,50 leaves zero, and the limit of zero closes the field
    // again.
    Preencher("meIRFonteDayTradeMes", QStringLiteral("101,5"), "meComunsMercVistaOuro");
    EXPECT_FALSE(lei->isEnabled());
}

TEST_F(FichaRendaVariavelTest, LaterMonthsShowTheCarriedLossReadOnly)
{
    ficha.Ativar(painel, *id);
    // January has no earlier month in the ficha to take a loss from, so its carried losses are
    // typed by hand.
    EXPECT_TRUE(Campo("meNegativoOpComuns")->isEnabled());
    Preencher("meComunsMercVistaAcoes", QStringLiteral("-1000"));
    EXPECT_EQ(Mes(1).GetGCComuns().GetMercVistaAcoes(), -1000);
    // Typed as a positive amount: the field already means a loss.
    Preencher("meNegativoOpDayTrade", QStringLiteral("200"));
    EXPECT_EQ(Mes(1).GetResultNegAteMesAnteriorOpDayTrade(), 200);

    QTest::mouseClick(BotaoMes("ttbFev"), Qt::LeftButton);
    EXPECT_EQ(Cabecalho(), QStringLiteral("GANHOS LÍQUIDOS OU PERDAS - FEVEREIRO"));
    EXPECT_EQ(ficha.MesAtual(), 2);
    for (const char* nome : {"meNegativoOpComuns", "meNegativoOpDayTrade"}) {
        EXPECT_FALSE(Campo(nome)->isEnabled()) << nome;
        EXPECT_TRUE(Campo(nome)->isReadOnly()) << nome;
    }
    // January's result of -1000 arrives in February as a loss of 1.000,00, without the sign. The
    // day-trade 200 passes through unchanged, as January has no day-trade result to set against
    // it.
    EXPECT_EQ(Campo("meNegativoOpComuns")->text(), QStringLiteral("1.000,00"));
    EXPECT_EQ(Campo("meNegativoOpDayTrade")->text(), QStringLiteral("200,00"));
    // Just the losses carry over; February's own markets start blank.
    EXPECT_EQ(Campo("meComunsMercVistaAcoes")->text(), QString());

    // Going back must undo the lock, since the same field objects are used for both months.
    QTest::mouseClick(BotaoMes("ttbJan"), Qt::LeftButton);
    EXPECT_TRUE(Campo("meNegativoOpComuns")->isEnabled());
    EXPECT_EQ(Campo("meComunsMercVistaAcoes")->text(), QStringLiteral("-1.000,00"));
}

TEST_F(FichaRendaVariavelTest, MarketsTakeLossesWhileTaxFieldsRefuseTheMinus)
{
    ficha.Ativar(painel, *id);
    // A comma separates the decimals, so this is read as -12.5.
    Preencher("meDayTradeFuturoJuros", QStringLiteral("-12,5"));
    EXPECT_EQ(Mes(1).GetGCDayTrade().GetMercFuturoJuros(), -12.5);
    // The minus is dropped and the digits are kept, giving 50 instead of an error.
    Preencher("MEImpostoPagoRendaVariavel", QStringLiteral("-50"), "meComunsMercVistaAcoes");
    EXPECT_EQ(Campo("MEImpostoPagoRendaVariavel")->text(), QStringLiteral("50,00"));
    EXPECT_EQ(Mes(1).GetImpostoPago(), 50);
    // The carried loss can be typed into here because the ficha is on January.
    for (const char* nome : {"meIRFonteDayTradeMes", "meNegativoOpComuns"}) {
        Preencher(nome, QStringLiteral("-7"), "meComunsMercVistaAcoes");
        EXPECT_EQ(Campo(nome)->text(), QStringLiteral("7,00")) << nome;
    }
}

TEST_F(FichaRendaVariavelTest, AMonthButtonStoresTheMonthOnScreenFirst)
{
    ficha.Ativar(painel, *id);
    TEditValor* campo = Campo("meComunsMercVistaOuro");
    Focar(campo);
    QTest::keyClicks(campo, QStringLiteral("321"));
    // A tool button takes no focus: the field is still being typed into.
    QTest::mouseClick(BotaoMes("ttbMar"), Qt::LeftButton);
    // The amount belongs to January, the month on screen at the click, although the same field now
    // shows March.
    EXPECT_EQ(Mes(1).GetGCComuns().GetMercVistaOuro(), 321);
    EXPECT_EQ(Cabecalho(), QStringLiteral("GANHOS LÍQUIDOS OU PERDAS - MARÇO"));
    EXPECT_EQ(campo->text(), QString());

    // The month already shown: stored and shown again.
    Focar(campo);
    QTest::keyClicks(campo, QStringLiteral("9"));
    QTest::mouseClick(BotaoMes("ttbMar"), Qt::LeftButton);
    EXPECT_EQ(Mes(3).GetGCComuns().GetMercVistaOuro(), 9);
    EXPECT_EQ(campo->text(), QStringLiteral("9,00"));
}

TEST_F(FichaRendaVariavelTest, APendencyOpensItsMonthWithoutTheNotice)
{
    // With the notice switched on, the empty message list below shows that opening from a pendency
    // skips it.
    TIni::Create()->SetMostraTelasMensagens(true);
    Mes(5).GetGCComuns().SetMercOpcoesOuro(44);
    F().SalvarRendaVariavel(*id);
    // The 5 is the month to open, matching the one changed above.
    const Pendencia pendencia(true, 5, QStringLiteral("Valor inválido"),
                              QStringLiteral("Operações Comuns - Mercado de Opções - Ouro"),
                              QStringLiteral("Demonstrativo de Renda Variável"));
    ficha.AtivarPendencia(painel, *id, pendencia);
    EXPECT_EQ(Cabecalho(), QStringLiteral("GANHOS LÍQUIDOS OU PERDAS - MAIO"));
    EXPECT_TRUE(BotaoMes("ttbMai")->isChecked());
    EXPECT_EQ(Campo("meComunsOpcoesOuro")->text(), QStringLiteral("44,00"));
    // May is a later month, so its carried loss is locked just as after a click on its button.
    EXPECT_FALSE(Campo("meNegativoOpComuns")->isEnabled());
    EXPECT_TRUE(mensagens->Textos().isEmpty());
    // The focus goes to the month's first field, not to the gold options the pendency names.
    EXPECT_EQ(QApplication::focusWidget(), Campo("meComunsMercVistaAcoes"));
}

// Disabled as they are, the computed amounts and the locked withholding are read: their text
// is drawn in the normal colour, not greyed out on the grey background.
TEST_F(FichaRendaVariavelTest, ComputedAmountsAreDrawnInTheNormalTextColour)
{
    ficha.Ativar(painel, *id);
    for (const char* nome : {"meResultadoComum", "meImpostoDevidoDayTrade", "meRendaVarTotalDevido",
                             "MEImpostoPagarRendaVariavel", "meImpRendaFonteLei"}) {
        TEditValor* campo = Campo(nome);
        // The colours compared apply to disabled fields, so the check would mean little for one
        // that was enabled.
        ASSERT_FALSE(campo->isEnabled()) << nome;
        EXPECT_EQ(campo->palette().color(QPalette::Disabled, QPalette::Text),
                  campo->palette().color(QPalette::Active, QPalette::Text))
            << nome;
    }
    // This field is open in January, so another month is needed to see it locked.
    BotaoMes("ttbFev")->click();
    EXPECT_EQ(Campo("meNegativoOpComuns")->palette().color(QPalette::Disabled, QPalette::Text),
              Campo("meNegativoOpComuns")->palette().color(QPalette::Active, QPalette::Text));
}

// ---------------------------------------------------------------------------------------
// What is typed right after a click on a month's button.

struct CasoMes {
    const char* botao;
    int mes;
    const char* digitado;
    double valor;
};

// The typed text uses a decimal comma and the value a point. Both values are exact in binary, so
// they can be compared for equality.
const CasoMes kMeses[] = {{"ttbMar", 3, "1500", 1500.00}, {"ttbDez", 12, "250,75", 250.75}};

using ParametroMes = std::tuple<CasoMes, digitacao::Ritmo>;

// Describes a failing case by button, text and pace. googletest finds it through the namespace of
// CasoMes, so it has to stay beside that type.
void PrintTo(const ParametroMes& parametro, std::ostream* saida)
{
    const auto& [caso, ritmo] = parametro;
    *saida << caso.botao << " \"" << caso.digitado << "\", " << digitacao::NomeDoRitmo(ritmo);
}

// Runs the base fixture's setup with a pair of month and typing pace as its parameter.
class MesDigitadoTest : public FichaRendaVariavelTest, public ::testing::WithParamInterface<ParametroMes>
{
  protected:
    // The ficha fills the window, as in the program's: its month buttons are where the mouse
    // clicks.
    void SetUp() override
    {
        FichaRendaVariavelTest::SetUp();
        (new QVBoxLayout(&janela))->addWidget(painel);
    }
};

// A click on a month's button, then an amount and Tab: all queued before the program takes the
// click, or typed at a person's pace after it. The amount lands in the month's first field (its
// first common market), and the month stores it, in this run and the next; the month left keeps
// nothing of it.
TEST_P(MesDigitadoTest, WhatIsTypedAfterAMonthsButtonLandsInTheMonthsFirstField)
{
    const auto& [caso, ritmo] = GetParam();
    ficha.Ativar(painel, *id);
    // Lets the layout place the buttons, since the click below depends on their position.
    QApplication::processEvents();
    QToolButton* botao = BotaoMes(caso.botao);
    // If something covered the button, the click would land elsewhere and the test would measure
    // another thing.
    ASSERT_EQ(janela.childAt(botao->mapTo(&janela, botao->rect().center())), botao);
    // Queued, not delivered: the program takes this click when events are next processed.
    EnfileirarClique(*botao);
    // The closing Tab leaves the field, which is what hands the amount over.
    const QString roteiro = QString::fromLatin1(caso.digitado) + QStringLiteral("<Tab>");
    // Declared outside the branch because paced typing goes on during the wait below and its
    // object has to live until then.
    std::optional<DigitacaoNoRitmo> pessoa;
    if (ritmo == digitacao::Ritmo::DeUmaVez)
        DigitarDeUmaVez(*janela.windowHandle(), roteiro);
    else
        pessoa.emplace(roteiro, digitacao::kPassoDePessoaMs);
    // Two conditions end the wait: the paced typist, if there is one, has finished, and no window
    // event is still queued. With all typed at once the queue alone decides.
    ASSERT_TRUE(EsperarQue([&pessoa] {
        return (!pessoa || pessoa->Terminada()) && QWindowSystemInterface::windowSystemEventsQueued() == 0;
    }));
    EXPECT_EQ(ficha.MesAtual(), caso.mes);
    EXPECT_EQ(Mes(caso.mes).GetGCComuns().GetMercVistaAcoes(), caso.valor);

    ficha.Desativar();
    execucao->Reiniciar();
    // The new run has to open the declaration again before a month can be read from it.
    ASSERT_NE(F().RecuperarDeclaracao(id), nullptr);
    EXPECT_EQ(Mes(caso.mes).GetGCComuns().GetMercVistaAcoes(), caso.valor);
    // January was on screen before the click, so an amount taken too early would have ended up
    // here.
    EXPECT_EQ(Mes(1).GetGCComuns().GetMercVistaAcoes(), 0);
    EXPECT_TRUE(mensagens->Textos().isEmpty()) << mensagens->Textos().join('|').toStdString();
}

// Two months by two paces, four tests in all.
INSTANTIATE_TEST_SUITE_P(Digitado, MesDigitadoTest,
                         ::testing::Combine(::testing::ValuesIn(kMeses),
                                            ::testing::Values(digitacao::Ritmo::DeUmaVez,
                                                              digitacao::Ritmo::DePessoa)));

} // namespace
