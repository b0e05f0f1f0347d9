// The main window's convert command and the variable-income ficha on its tree, as the user
// reaches them.

#include "ui/principal/principal.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <optional>
#include <ostream>

#include "model/declaracao.h"
#include "model/excecoes.h"
#include "model/id_declaracao.h"
#include "model/outros_rendimentos.h"
#include "model/pendencia.h"
#include "model/rend_isentos.h"
#include "model/renda_variavel.h"
#include "model/resultado_ar.h"
#include "persistence/i_fachada_vesk.h"
#include "tests/support/msg_gravador.h"
#include "tests/support/texto_impresso.h"
#include "tests/support/vigia_gravacao.h"
#include "tests/ui/apoio/aplicacao_teste.h"
#include "tests/ui/apoio/execucao_teste.h"
#include "tests/ui/apoio/janela_principal_teste.h"
#include "ui/fichas/ficha_renda_variavel.h"
#include "ui/widgets/edit_valor.h"

namespace
{

const QString CpfConversaoPrincipal = QStringLiteral("11144477735");
const QString ConfirmacaoPrincipal = QStringLiteral(
    "Na conversão da declaração, serão aproveitados os dados comuns aos dois modelos (Completo e "
    "Simplificado). Os demais serão desconsiderados.");
const QString ParaSimplificadaPrincipal =
    QStringLiteral("Os dados da Declaração Completa foram transferidos para a Declaração Simplificada.");

// Every test starts from the same stored complete declaration, whose 2500 of exempt profit doubles
// as a marker. While the declaration is complete, GetRendTribIsenNTribPFImpPago reads 0; once it
// is converted to the simplified model, that total reads 2500. The tests tell a real conversion
// from a mere change of caption by that figure.
class PrincipalConversaoTest : public JanelaPrincipalTeste
{
  protected:
    void SetUp() override
    {
        // The base goes first because AbrirCompleta uses both the window and the facade. A failed
        // ASSERT only leaves the function it stands in, so the wrapper is what stops SetUp as
        // well.
        JanelaPrincipalTeste::SetUp();
        ASSERT_NO_FATAL_FAILURE(AbrirCompleta());
    }

    IFachadaVesk& F() const { return *execucao->Fachada(); }

    // A complete declaration with exempt income, stored and opened in the window.
    void AbrirCompleta()
    {
        auto id = ArmazenarNova(CpfConversaoPrincipal, true);
        ASSERT_NE(id, nullptr);
        F().RecuperarRendIsentosNaoTributaveis(*id)->SetIsentoLucros(2500);
        F().SalvarRendIsentosNaoTributaveis(*id);
        janela->SetDeclaracao(F().RecuperarIdDeclaracao(CpfConversaoPrincipal));
        ASSERT_NE(janela->GetDeclaracao(), nullptr);
    }

    QAction* Converter() const { return janela->findChild<QAction*>(QStringLiteral("miConverter")); }
    // Reads the caption of the tree's first root item, which names the model; the tree must have
    // at least one root.
    QString Raiz() const { return janela->TreeView()->topLevelItem(0)->text(0); }

    // The variable-income ficha shown, with `texto` typed into its first market and the
    // field not left.
    TEditValor* DigitarNaRendaVariavel(const QString& texto)
    {
        janela->SelecionarFicha(QStringLiteral("Renda Variável"));
        auto* ficha = dynamic_cast<TFMRendaVariavel*>(janela->FichaAtual());
        // ASSERT_NE cannot be used in a function that returns a value, so the failure is recorded
        // here and the null return lets the caller stop with an ASSERT of its own.
        EXPECT_NE(ficha, nullptr);
        if (!ficha)
            return nullptr;
        auto* campo = ficha->findChild<TEditValor*>(QStringLiteral("meComunsMercVistaAcoes"));
        Focar(campo);
        QTest::keyClicks(campo, texto);
        return campo;
    }

    // Reads the typed field's value back through the facade, not from the widget. No test picks a
    // month before typing, so what is typed is expected in month 1.
    double AcoesDeJaneiro() const
    {
        return F()
            .RecuperarRendaVariavel(*janela->GetDeclaracao())
            ->ObterPorMes(1)
            ->GetGCComuns()
            .GetMercVistaAcoes();
    }

    EscopoMsgGravador mensagens;
};

TEST_F(PrincipalConversaoTest, ConvertingClosesConvertsAndReopensWithNothingTypedLost)
{
    ASSERT_TRUE(Converter()->isEnabled());
    ASSERT_NE(DigitarNaRendaVariavel(QStringLiteral("1234")), nullptr);
    // The answer has to be set beforehand, since the question is put while trigger() is still
    // running.
    mensagens->Responder(TResultadoModal::Ok);
    // Triggering the action does not move the focus as a click elsewhere would, so 1234 is still
    // being edited when the command starts and must be taken from the field before the close.
    Converter()->trigger();

    EXPECT_EQ(mensagens->Textos(), (QStringList{ConfirmacaoPrincipal, ParaSimplificadaPrincipal}));
    ASSERT_NE(janela->GetDeclaracao(), nullptr);
    EXPECT_FALSE(janela->GetDeclaracao()->GetCompleta());
    EXPECT_EQ(Raiz(), QStringLiteral("Declaração Simplificada"));
    // The comparison is exact: this caption has two spaces before "para", while the opposite one
    // has a single space.
    EXPECT_EQ(Converter()->text(), QStringLiteral("Converter Declaração  para Completa"));
    EXPECT_EQ(janela->FichaAtual()->GetTitulo(), QStringLiteral("Identificação do Contribuinte"));
    EXPECT_EQ(AcoesDeJaneiro(), 1234);
    EXPECT_EQ(F().RecuperarRendImpostoPago(*janela->GetDeclaracao())->GetRendTribIsenNTribPFImpPago(), 2500);
    // Null means that no override cursor is left on the application's stack once the command is
    // over.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // And back, from the simplified model's caption.
    mensagens->Limpar();
    mensagens->Responder(TResultadoModal::Ok);
    Converter()->trigger();
    EXPECT_TRUE(janela->GetDeclaracao()->GetCompleta());
    EXPECT_EQ(Raiz(), QStringLiteral("Declaração Completa"));
    EXPECT_EQ(Converter()->text(), QStringLiteral("Converter Declaração para Simplificada"));
}

TEST_F(PrincipalConversaoTest, CancellingTheQuestionReopensTheSameModel)
{
    ASSERT_NE(DigitarNaRendaVariavel(QStringLiteral("77")), nullptr);
    mensagens->Responder(TResultadoModal::Cancelar);
    Converter()->trigger();
    EXPECT_EQ(mensagens->Textos(), QStringList{ConfirmacaoPrincipal});
    ASSERT_NE(janela->GetDeclaracao(), nullptr);
    EXPECT_TRUE(janela->GetDeclaracao()->GetCompleta());
    EXPECT_EQ(Raiz(), QStringLiteral("Declaração Completa"));
    // Still 0, so nothing was converted, while the 77 below shows that declining the question does
    // not cost the user what was typed.
    EXPECT_EQ(F().RecuperarRendImpostoPago(*janela->GetDeclaracao())->GetRendTribIsenNTribPFImpPago(), 0);
    EXPECT_EQ(AcoesDeJaneiro(), 77);
}

// A conversion that fails at any write (a full disk) is raised to the program's handler, which
// closes the declaration without saving it (nothing of a failed save is held); opened again, the
// window has it in the model it is stored in, with what was stored.
TEST_F(PrincipalConversaoTest, AFailedConversionReopensTheDeclarationInItsStoredModel)
{
    bool convertida = false;
    int falhas = 0;
    // Each pass moves the trouble one write further, until a conversion gets through. If it made
    // five writes, n = 1 to 5 would fail and n = 6 would succeed, leaving falhas at 5. The limit
    // of 100 keeps a conversion that never succeeds from looping forever.
    for (int n = 1; !convertida && n < 100; ++n) {
        SCOPED_TRACE("write " + std::to_string(n));
        mensagens->Limpar();
        mensagens->Responder(TResultadoModal::Ok);
        try {
            // Being local to the try block, the guard is destroyed before the handler runs, so the
            // declaration is reopened with the guard gone.
            VigiaGravacao cheio(VigiaGravacao::Encher, n);
            // Called directly, not through the action, so that the exception reaches this catch
            // without crossing Qt's signal delivery.
            janela->miConverterClick();
            convertida = true;
        } catch (const ERepositorioXMLError&) {
            ++falhas;
            janela->ReabrirDeclaracao();
        }
        ASSERT_NE(janela->GetDeclaracao(), nullptr);
        // The checks below describe a failed pass and would not hold after a successful one.
        if (convertida)
            break;
        EXPECT_TRUE(janela->GetDeclaracao()->GetCompleta());
        EXPECT_EQ(Raiz(), QStringLiteral("Declaração Completa"));
        EXPECT_FALSE(mensagens->Textos().contains(ParaSimplificadaPrincipal));
        EXPECT_EQ(F().RecuperarRendImpostoPago(*janela->GetDeclaracao())->GetRendTribIsenNTribPFImpPago(), 0);
    }
    EXPECT_TRUE(convertida);
    // Guards against an empty proof: at least three passes must have failed before the one that
    // converted.
    EXPECT_GT(falhas, 2);
    EXPECT_EQ(Raiz(), QStringLiteral("Declaração Simplificada"));
}

TEST_F(PrincipalConversaoTest, KeepingTheRuralLossLeavesTheDeclarationAsItIs)
{
    // The loss is stored before the command runs, and it is what leads to the notice checked below
    // instead of a conversion.
    F().RecuperarResultadoAR(*janela->GetDeclaracao(), false)->SetPrejuizoExercicioAnterior(900);
    F().SalvarResultadoAR(*janela->GetDeclaracao(), false);
    // The pointer is used again after the command, which is valid only because this path leaves
    // the ficha open.
    TEditValor* campo = DigitarNaRendaVariavel(QStringLiteral("5"));
    ASSERT_NE(campo, nullptr);
    mensagens->Responder(TResultadoModal::Sim);
    Converter()->trigger();
    ASSERT_EQ(mensagens->Textos().size(), 2);
    EXPECT_TRUE(mensagens->Textos().at(1).startsWith(
        QStringLiteral("Não foi feita a conversão para a Simplificada porque se deseja compensar")));
    // Not closed: the ficha is still there with what was typed, taken by the field as the command
    // first left it, and the keyboard back in it.
    EXPECT_EQ(janela->FichaAtual()->GetTitulo(), QStringLiteral("Demonstrativo de Renda Variável"));
    EXPECT_DOUBLE_EQ(campo->Valor(), 5.0);
    // Compares the widget itself, so a ficha rebuilt with an equal value would not pass.
    EXPECT_EQ(QApplication::focusWidget(), campo);
    EXPECT_EQ(Raiz(), QStringLiteral("Declaração Completa"));
}

TEST_F(PrincipalConversaoTest, AVariableIncomePendencyOpensItsMonth)
{
    // Month 4 differs from the month the other tests type into, so a ficha that ignored the
    // pendency's month would be noticed. The last argument is the ficha's title, not its caption
    // in the tree, "Renda Variável", which must end up selected all the same.
    const Pendencia pendencia(true, 4, QStringLiteral("Valor informado excede o tamanho do campo"),
                              QStringLiteral("Imposto Pago"),
                              QStringLiteral("Demonstrativo de Renda Variável"));
    janela->MostrarCampo(*janela->GetDeclaracao(), pendencia);
    auto* ficha = dynamic_cast<TFMRendaVariavel*>(janela->FichaAtual());
    ASSERT_NE(ficha, nullptr);
    EXPECT_EQ(ficha->MesAtual(), 4);
    EXPECT_EQ(ficha->findChild<QLabel*>(QStringLiteral("lGanhosPerdas"))->text(),
              QStringLiteral("GANHOS LÍQUIDOS OU PERDAS - ABRIL"));
    EXPECT_EQ(janela->TreeView()->currentItem()->text(0), QStringLiteral("Renda Variável"));
}

} // namespace
