/*
 * Drives two income fichas by keyboard and focus, as a user would, and compares what the widgets
 * show with what the declaration's record holds. The fixture opens a declaration first; a test
 * then builds a ficha on the stack and activates it on the fixture's panel with that declaration's
 * id. Typed amounts are read from the record after the focus has moved on, since leaving a field
 * is what hands its value over. Messages go to a recorder that also supplies the answers, and a
 * modal dialog is handled by a function registered before the step that opens it. Two tests leave
 * the ficha and restart, to read the amounts back from storage.
 */
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <optional>
#include <ostream>
#include <stdexcept>

#include "model/id_declaracao.h"
#include "model/pendencia.h"
#include "model/rend_discriminado.h"
#include "model/rend_exclusivos.h"
#include "model/rend_isentos.h"
#include "tests/support/msg_gravador.h"
#include "tests/ui/apoio/ficha_teste.h"
#include "tests/ui/apoio/modal_teste.h"
#include "ui/fichas/ficha_rend_isentos.h"
#include "ui/fichas/ficha_trib_exclusiva.h"
#include "ui/widgets/bevel_label.h"
#include "ui/widgets/edit_valor.h"

namespace
{

class FichasRendIsentosTest : public FichaComDeclaracaoTest
{
  protected:
    void SetUp() override
    {
        FichaComDeclaracaoTest::SetUp();
        // The accessors below dereference id without a check, so the declaration has to be open
        // before a test body runs.
        Abrir(true);
    }

    // Asks the facade anew at each call, so the same expression reads the stored record again
    // after Reiniciar().
    RendIsentosNaoTributaveis& Isentos() { return *F().RecuperarRendIsentosNaoTributaveis(*id); }
    RendTribExclusiva& Exclusivos() { return *F().RecuperarRendTribExclusiva(*id); }

    template <class Ficha> static TEditValor* Campo(Ficha& ficha, const char* nome)
    {
        // Ficha is a template parameter, so the call needs the "template" keyword to parse. The
        // result is null when no child has that name and type.
        return ficha.template findChild<TEditValor*>(QString::fromLatin1(nome));
    }
    static QString Valor(const QWidget& ficha, const char* nome)
    {
        // The name must belong to an existing TBevelLabel: the pointer found is used unchecked.
        return ficha.findChild<TBevelLabel*>(QString::fromLatin1(nome))->BLabel()->text();
    }
    static void Digitar(TEditValor* campo, const QString& texto)
    {
        Focar(campo);
        // The old text is selected and deleted first, so the field ends up with the typed text
        // alone. The characters then go in one key at a time, through whatever the field does with
        // each key.
        campo->selectAll();
        QTest::keyClick(campo, Qt::Key_Delete);
        QTest::keyClicks(campo, texto);
    }
};

// The limit itself is accepted: 15132,00 brings no message, while one cent more, 15132,01, does.
// The message does not undo the entry, so the record and the total keep the amount above the
// limit.
TEST_F(FichasRendIsentosTest, LineSevenAboveItsLimitIsToldButKept)
{
    TfmRendimentoIsento ficha;
    ficha.Ativar(painel, *id);
    EXPECT_EQ(QApplication::focusWidget(), Campo(ficha, "ceIsentoBolsa"));
    TEditValor* linha07 = Campo(ficha, "ceIsentoAposentadoria");
    TEditValor* linha08 = Campo(ficha, "ceIsentoPensao");
    // Negative amounts cannot be typed.
    Digitar(linha08, QStringLiteral("-20"));
    Focar(linha07);
    EXPECT_EQ(Isentos().GetIsentoPensao(), 20.00);
    Digitar(linha07, QStringLiteral("15132,00"));
    Focar(linha08);
    EXPECT_TRUE(mensagens->Textos().isEmpty());
    EXPECT_EQ(Isentos().GetIsentoAposentadoria(), 15132.00);

    Digitar(linha07, QStringLiteral("15132,01"));
    Focar(linha08);
    EXPECT_EQ(mensagens->Textos(),
              QStringList{QStringLiteral("O valor da linha 7 não pode ser superior a R$15.132,00.")});
    EXPECT_EQ(mensagens->Ultima().tipo, TTipoDialogo::Erro);
    EXPECT_EQ(mensagens->Ultima().contextoAjuda, 5506);
    EXPECT_EQ(Isentos().GetIsentoAposentadoria(), 15132.01);
    // The focus is checked after the pending events have run, when it must be back on the line the
    // message is about.
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), linha07);
    // 15132.01 + 20.00 = 15152.01: the refused amount counts in the total.
    EXPECT_EQ(Valor(ficha, "blIsentoTotal"), QStringLiteral("15.152,01"));

    // Leaving the ficha saves the record.
    ficha.Desativar();
    Reiniciar();
    EXPECT_EQ(Isentos().GetIsentoPensao(), 20.00);
    EXPECT_EQ(Isentos().GetIsentoAposentadoria(), 15132.01);
}

TEST_F(FichasRendIsentosTest, EnteringLineFourOpensTheCapitalGainsDialog)
{
    // An amount on another line shows that the dialog's total is added to the ficha's total and
    // does not replace it.
    Isentos().SetIsentoIndenizacao(1000.00);
    TfmRendimentoIsento ficha;
    ficha.Ativar(painel, *id);
    Focar(Campo(ficha, "ceIsentoIndenizacao"));
    QStringList transportados;
    // Registered before the Tab below, because a modal dialog holds up the key press until it is
    // closed.
    AoAbrirModal([&](QDialog& dialogo) {
        EXPECT_EQ(dialogo.windowTitle(),
                  QStringLiteral("Rendimentos Isentos/Não-tributáveis de Ganhos de Capital"));
        EXPECT_EQ(dialogo.focusWidget()->objectName(), QStringLiteral("ceAvisoPequeno"));
        for (const char* nome :
             {"blAvisoPequenoTransportado", "blAvisoUnicoTransportado", "blAvisoOutrosTransportado"})
            transportados << Valor(dialogo, nome);
        // The foreign currency row is the one without a transported amount, so its label must not
        // exist.
        EXPECT_EQ(dialogo.findChild<TBevelLabel*>(QStringLiteral("blAvisoMoedaTransportado")), nullptr);
        Digitar(dialogo.findChild<TEditValor*>(QStringLiteral("ceAvisoPequeno")), QStringLiteral("300"));
        Digitar(dialogo.findChild<TEditValor*>(QStringLiteral("ceAvisoMoeda")), QStringLiteral("45,50"));
        // Leaving the currency field makes its amount count: 300 + 45,50 = 345,50.
        Focar(dialogo.findChild<TEditValor*>(QStringLiteral("ceAvisoUnico")));
        EXPECT_EQ(Valor(dialogo, "blAvisoTotalInformado"), QStringLiteral("345,50"));
        EXPECT_EQ(Valor(dialogo, "blAvisoTotalTransporte"), QStringLiteral("345,50"));
        Clicar(dialogo, "bbOK");
    });
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // Expecting three entries also proves that the dialog opened: without it the list would be
    // empty.
    EXPECT_EQ(transportados, QStringList(3, QStringLiteral("0,00")));
    EXPECT_EQ(Campo(ficha, "ceIsentoGanhos")->text(), QStringLiteral("345,50"));
    EXPECT_EQ(Isentos().GetAvisoPequeno(), 300.00);
    EXPECT_EQ(Isentos().GetAvisoMoeda(), 45.50);
    // 1000,00 already there plus the 345,50 brought from the dialog.
    EXPECT_EQ(Valor(ficha, "blIsentoTotal"), QStringLiteral("1.345,50"));
}

// A pendency names its field by caption. The captions of the dialog's rows lead into the dialog,
// the others to a control of the ficha itself, and an unknown caption throws.
TEST_F(FichasRendIsentosTest, APendencyOfLineFourOpensTheDialogAtItsRow)
{
    TfmRendimentoIsento ficha;
    QString foco;
    AoAbrirModal([&](QDialog& dialogo) {
        foco = dialogo.focusWidget()->objectName();
        Clicar(dialogo, "bbOK");
    });
    ficha.AtivarPendencia(painel, *id,
                          Pendencia(true, 0, QStringLiteral("x"),
                                    QStringLiteral("Moeda Estrangeira em Espécie"), ficha.GetTitulo()));
    EXPECT_EQ(foco, QStringLiteral("ceAvisoMoeda"));
    // QApplication::focusWidget() is null while no window is active, so the main window is
    // activated again after the dialog closes.
    Ativar(janela);

    struct Caso {
        const char* campo;
        const char* controle;
    };
    // The captions are compared as text, the double space in "Parcela  Isenta" included.
    const Caso casos[] = {
        {"Lucros e Dividendos Recebidos", "ceIsentoLucros"},
        {"Parcela  Isenta de Proventos de Aposentadoria, Reserva Remunerada, Reforma e Pensão de Declarante "
         "com 65 "
         "Anos ou mais",
         "ceIsentoAposentadoria"},
        {"Outros - Especifique", "ceIsentoOutros"},
        {"Rendimento Isento Recebidos pelos Dependentes", "ceIsentosLucrosDependentes"},
    };
    for (const Caso& caso : casos) {
        ficha.AtivarPendencia(
            painel, *id,
            Pendencia(true, 0, QStringLiteral("x"), QString::fromUtf8(caso.campo), ficha.GetTitulo()));
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromLatin1(caso.controle))
            << caso.campo;
    }
    EXPECT_THROW(
        ficha.AtivarPendencia(
            painel, *id, Pendencia(true, 0, QStringLiteral("x"), QStringLiteral("?"), ficha.GetTitulo())),
        std::runtime_error);
}

TEST_F(FichasRendIsentosTest, AnEmptiedOthersTableEmptiesTheDescriptionAndAsksForTheValue)
{
    Isentos().SetIsentoOutros(100.00);
    Isentos().SetIsentoDescricao(QStringLiteral("PREMIO"));
    TfmRendimentoIsento ficha;
    ficha.Ativar(painel, *id);
    auto* descricao = ficha.findChild<QLineEdit*>(QStringLiteral("eIsentoDescricao"));
    EXPECT_EQ(descricao->text(), QStringLiteral("PREMIO"));
    // No comes first because it keeps the 100.00; after Yes the amount is zero and a kept value
    // could not be told from a cleared one.
    for (const TResultadoModal resposta : {TResultadoModal::Nao, TResultadoModal::Sim}) {
        mensagens->Responder(resposta);
        AoAbrirModal([](QDialog& tabela) { Clicar(tabela, "bOk"); });
        ficha.findChild<QToolButton*>(QStringLiteral("BtQuadroAuxiliarOutros"))->click();
        EXPECT_EQ(descricao->text(), QString());
        EXPECT_EQ(Isentos().GetIsentoDescricao(), QString());
        EXPECT_EQ(Isentos().GetIsentoOutros(), resposta == TResultadoModal::Sim ? 0.0 : 100.00);
    }
    // One question per round, whichever answer was given.
    EXPECT_EQ(mensagens->Textos(),
              QStringList(2, QStringLiteral("Deseja que seja transportado valor ZERO?")));
}

TEST_F(FichasRendIsentosTest, TabGoesThroughLineTwelveFromItsDescriptionToItsValue)
{
    TfmRendimentoIsento ficha;
    ficha.Ativar(painel, *id);
    Focar(Campo(ficha, "ceIsentoPatrimonio"));
    for (const char* proximo : {"eIsentoDescricao", "ceIsentoOutros", "ceIsentosLucrosDependentes"}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromLatin1(proximo));
    }
}

TEST_F(FichasRendIsentosTest, ExclusiveIncomeStoresItsLinesAndRefusesNegatives)
{
    TfmTribExcl ficha;
    ficha.Ativar(painel, *id);
    EXPECT_EQ(QApplication::focusWidget(), Campo(ficha, "eAplicacoesFinanc"));
    // These lines are labels, not fields: they are computed elsewhere and start at zero in a new
    // declaration.
    for (const char* nome : {"bl13Salario", "blGanhosCapital", "blMoedaEstrangeira", "blMoedaEspecie",
                             "blRendaVariavel", "bl13salarioDep"})
        EXPECT_EQ(Valor(ficha, nome), QStringLiteral("0,00")) << nome;
    Digitar(Campo(ficha, "eAplicacoesFinanc"), QStringLiteral("812,50"));
    Focar(ficha.findChild<QLineEdit*>(QStringLiteral("eDescOutros")));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("PREMIO"));
    Digitar(Campo(ficha, "eValorOutros"), QStringLiteral("100"));
    Digitar(Campo(ficha, "eRendDependentes"), QStringLiteral("50"));
    // Leaves the last field typed into, so that its 50 is stored and counted: 812,50 + 100 + 50 =
    // 962,50.
    Focar(Campo(ficha, "eAplicacoesFinanc"));
    EXPECT_EQ(Exclusivos().GetRendAplicacoesFinanceiras(), 812.50);
    EXPECT_EQ(Exclusivos().GetDescricaoOutros(), QStringLiteral("PREMIO"));
    EXPECT_EQ(Exclusivos().GetOutros(), 100.00);
    EXPECT_EQ(Exclusivos().GetRendDependentes(), 50.00);
    EXPECT_EQ(Valor(ficha, "blTotal"), QStringLiteral("962,50"));

    // A negative value can only come from the calculator: refused, the amount kept.
    Campo(ficha, "eValorOutros")->ReceberValorCalculadora(QPoint(), QStringLiteral("-        5,00"));
    EXPECT_EQ(mensagens->Textos(), QStringList{QStringLiteral("Valor negativo.")});
    EXPECT_EQ(Exclusivos().GetOutros(), 100.00);
    ficha.Desativar();
    Reiniciar();
    EXPECT_EQ(Exclusivos().GetRendAplicacoesFinanceiras(), 812.50);

    // The last case has a caption the ficha does not know: here it falls back to the first field,
    // where the exempt income ficha throws.
    const std::pair<const char*, const char*> pendencias[] = {
        {"Rendimento Tributação Exclusiva Recebido pelos Dependentes", "eRendDependentes"},
        {"Outros (Especifique):", "eValorOutros"},
        {"Rendimentos de Aplicações Financeiras", "eAplicacoesFinanc"},
        {"Qualquer outro", "eAplicacoesFinanc"},
    };
    for (const auto& [campo, controle] : pendencias) {
        ficha.AtivarPendencia(
            painel, *id,
            Pendencia(true, 0, QStringLiteral("x"), QString::fromUtf8(campo), ficha.GetTitulo()));
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromLatin1(controle)) << campo;
    }
}

} // namespace
