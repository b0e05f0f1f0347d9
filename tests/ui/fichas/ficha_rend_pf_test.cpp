/*
 * Exercises the monthly grid of income from individuals and from abroad, on the holder's side and
 * on the dependants'. Row 0 holds the headers, rows 1 to 12 the months and row 13 the totals;
 * column 0 names the month and columns 1 to 7 hold amounts. Tests set months in the model,
 * activate the form, type through its cell editor, and compare cells with model: leaving a cell
 * checks the text, stores it and may refuse the move. Ativar loads the months, and a restart is
 * what proves that something was saved. Messages pile up in one recorder, so they are cleared
 * where an earlier step may have spoken.
 */
#include "ui/fichas/ficha_rend_pf.h"

#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <optional>
#include <ostream>
#include <stdexcept>

#include "model/formatador.h"
#include "model/id_declaracao.h"
#include "model/ini.h"
#include "model/pendencia.h"
#include "model/rend_pf_exterior.h"
#include "tests/support/msg_gravador.h"
#include "tests/ui/apoio/ficha_teste.h"
#include "tests/ui/apoio/grade_valores_teste.h"
#include "tests/ui/apoio/modal_teste.h"
#include "tests/ui/apoio/valores_digitados_teste.h"
#include "ui/entrega/oferta_importacao.h"
#include "ui/widgets/alvo_calculadora.h"

namespace
{

// Told for a dependants' amount that is no multiple of 117,00, whether the cell is being left by a
// key or because the calculator drops a value elsewhere.
const QString Aviso117 =
    QStringLiteral("O valor mensal para cada dependente é R$117,00. Corrija o valor informado.");

class FichaRendPFTest : public FichaComDeclaracaoTest
{
  protected:
    void SetUp() override
    {
        FichaComDeclaracaoTest::SetUp();
        Abrir(true);
    }
    // The notices are switched off here and not in the test that turns them on, so they go off
    // even when a failed assertion ends that test early.
    void TearDown() override
    {
        TIni::Create()->SetMostraTelasMensagens(false);
        FichaComDeclaracaoTest::TearDown();
    }

    // Gives the month itself and not a copy, so a setter called on it changes the list the form
    // loads; `dependentes` picks the dependants' list instead of the holder's. `mes` must be 1 to
    // 12. After a restart call it again rather than keep an old reference.
    RendimentoPFExterior& Mes(bool dependentes, int mes)
    {
        return *F().RecuperarRendimentosPF(*id, dependentes)->ObterPorMes(mes);
    }

    // A cell without an item reads as empty text, so a comparison with QString() holds both for
    // that and for an item with nothing in it.
    static QString Celula(const TfmRendPF& ficha, int linha, int coluna)
    {
        const QTableWidgetItem* item = ficha.Grade()->item(linha, coluna);
        return item ? item->text() : QString();
    }
    // Types into the current cell as the user would (what the cell showed is selected).
    static void Digitar(TfmRendPF& ficha, const QString& texto) { QTest::keyClicks(ficha.Editor(), texto); }
    static void Tecla(TfmRendPF& ficha, Qt::Key tecla) { QTest::keyClick(ficha.Editor(), tecla); }
    // The pair is (row, column), the order MoverPara also takes; as row 0 is the header, the row
    // is the month's number.
    static std::pair<int, int> Atual(const TfmRendPF& ficha)
    {
        return {ficha.Grade()->currentRow(), ficha.Grade()->currentColumn()};
    }
};

TEST_F(FichaRendPFTest, ShowsTheMonthsTheirTotalsAndHeaders)
{
    Mes(false, 3).SetRendPF(1500.00);
    Mes(false, 7).SetCarneLeao(80.25);
    TfmRendPF ficha;
    EXPECT_EQ(ficha.GetTitulo(),
              QStringLiteral("Rendimentos Tributáveis Recebidos de Pessoas Físicas e do Exterior"));
    ficha.Ativar(painel, *id);
    const char* cabecalhos[] = {"Mês",         "Pessoa Física",      "Exterior",    "Previdência oficial",
                                "Dependentes", "Pensão alimentícia", "Livro Caixa", "Darf pago cód. 0190"};
    for (int coluna = 0; coluna < 8; ++coluna)
        EXPECT_EQ(Celula(ficha, 0, coluna), QString::fromUtf8(cabecalhos[coluna]));
    EXPECT_EQ(Celula(ficha, 1, 0), QStringLiteral("Jan"));
    EXPECT_EQ(Celula(ficha, 12, 0), QStringLiteral("Dez"));
    EXPECT_EQ(Celula(ficha, 13, 0), QStringLiteral("Total:"));
    // March is row 3, and 1500.00 is the one amount set in column 1, so the total in row 13 equals
    // it. A month for which nothing was set shows 0,00 and not a blank.
    EXPECT_EQ(Celula(ficha, 3, 1), QStringLiteral("1.500,00"));
    EXPECT_EQ(Celula(ficha, 13, 1), QStringLiteral("1.500,00"));
    EXPECT_EQ(Celula(ficha, 13, 7), QStringLiteral("80,25"));
    EXPECT_EQ(Celula(ficha, 5, 5), QStringLiteral("0,00"));
    EXPECT_EQ(Atual(ficha), std::make_pair(1, 1));
    EXPECT_EQ(QApplication::focusWidget(), ficha.Editor());
    EXPECT_EQ(ficha.findChild<QLabel*>(QStringLiteral("PanDeducoes"))->text(), QStringLiteral("Deduções"));
    EXPECT_TRUE(ficha.GetModificado());

    // A pendency carries a month and a field: month 7 with Pensao must lead to row 7, column 5. A
    // field name the grid does not know throws, rather than landing on some other cell.
    ficha.AtivarPendencia(
        painel, *id, Pendencia(true, 7, QStringLiteral("x"), QStringLiteral("Pensao"), ficha.GetTitulo()));
    EXPECT_EQ(Atual(ficha), std::make_pair(7, 5));
    EXPECT_EQ(ficha.LinhaAtual(), 7);
    EXPECT_THROW(
        ficha.AtivarPendencia(
            painel, *id, Pendencia(true, 7, QStringLiteral("x"), QStringLiteral("?"), ficha.GetTitulo())),
        std::runtime_error);
}

TEST_F(FichaRendPFTest, ADependantsAmountMustBeAMultipleOf117)
{
    TfmRendPF ficha;
    ficha.Ativar(painel, *id);
    ASSERT_TRUE(ficha.MoverPara(2, 4));
    // 117 goes once into 200 and leaves 83, so Tab is refused; the 234 typed later is 2 times 117
    // and passes. Refusing the move does not undo the amount: the model holds 200.00 until it is
    // corrected.
    Digitar(ficha, QStringLiteral("200,00"));
    Tecla(ficha, Qt::Key_Tab);
    EXPECT_EQ(mensagens->Textos(), QStringList{Aviso117});
    EXPECT_EQ(mensagens->Ultima().titulo, QStringLiteral("Atenção"));
    // The move is refused; the amount stays, stored.
    EXPECT_EQ(Atual(ficha), std::make_pair(2, 4));
    EXPECT_EQ(Celula(ficha, 2, 4), QStringLiteral("200,00"));
    EXPECT_EQ(Mes(false, 2).GetDeducaoDependentes(), 200.00);

    mensagens->Limpar();
    // After the refusal the editor is still on the cell with the old amount in it, so the text is
    // selected for the next typing to replace it and not add to it.
    ficha.Editor()->selectAll();
    Digitar(ficha, QStringLiteral("234"));
    Tecla(ficha, Qt::Key_Tab);
    EXPECT_TRUE(mensagens->Textos().isEmpty());
    EXPECT_EQ(Atual(ficha), std::make_pair(2, 5));
    EXPECT_EQ(Celula(ficha, 2, 4), QStringLiteral("234,00"));
    EXPECT_EQ(Celula(ficha, 13, 4), QStringLiteral("234,00"));
    // Saved the moment the cell was left.
    ficha.hide();
    // The form was hidden and not deactivated, so a save made on leaving the form cannot account
    // for the 234.00 read back after the restart.
    Reiniciar();
    EXPECT_EQ(Mes(false, 2).GetDeducaoDependentes(), 234.00);
}

TEST_F(FichaRendPFTest, EnterWrapsFromDecemberToJanuaryAndEmptyCellsBecomeZero)
{
    Mes(false, 12).SetCarneLeao(10.00);
    TfmRendPF ficha;
    ficha.Ativar(painel, *id);
    ASSERT_TRUE(ficha.MoverPara(12, 7));
    // Delete leaves the cell blank; the 0,00 comes with leaving it. Row 12, column 7 is the last
    // cell for amounts, so Enter goes round to row 1, column 1 and not down to the totals. Return
    // and the keypad's Enter are both pressed in this test because Qt reports them as different
    // keys.
    QTest::keyClick(ficha.Editor(), Qt::Key_Delete);
    EXPECT_EQ(Celula(ficha, 12, 7), QString());
    Tecla(ficha, Qt::Key_Return);
    EXPECT_EQ(Atual(ficha), std::make_pair(1, 1));
    EXPECT_EQ(Celula(ficha, 12, 7), QStringLiteral("0,00"));
    EXPECT_EQ(Mes(false, 12).GetCarneLeao(), 0.0);
    Digitar(ficha, QStringLiteral("12"));
    Tecla(ficha, Qt::Key_Enter);
    EXPECT_EQ(Atual(ficha), std::make_pair(1, 2));
    EXPECT_EQ(Mes(false, 1).GetRendPF(), 12.00);
}

// A paste that is no amount without a sign is refused aloud, as the calculator's value is; the
// month keeps what it held.
TEST_F(FichaRendPFTest, APastedTextThatIsNoAmountIsRefused)
{
    Mes(false, 4).SetPrevidenciaOficial(300.00);
    TfmRendPF ficha;
    ficha.Ativar(painel, *id);
    // Each text fails in its own way: a sign, no digits at all, and a point followed by two digits
    // where a group of thousands needs three. The sign has a message of its own.
    const std::pair<QString, QString> colagens[] = {
        {QStringLiteral("-5"), QStringLiteral("Valor negativo.")},
        {QStringLiteral("cinco"), QStringLiteral("Valor Inválido!")},
        {QStringLiteral("1.00,5"), QStringLiteral("Valor Inválido!")},
    };
    for (const auto& [colado, mensagem] : colagens) {
        SCOPED_TRACE(colado.toStdString());
        ASSERT_TRUE(ficha.MoverPara(4, 3));
        // With the 300,00 selected, a paste that went in would replace it, so finding 300,00 after
        // Enter shows that nothing of the pasted text was taken.
        ficha.Editor()->selectAll();
        mensagens->Limpar();
        QApplication::clipboard()->setText(colado);
        QTest::keyClick(ficha.Editor(), Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(mensagens->Textos(), QStringList{mensagem});
        Tecla(ficha, Qt::Key_Return);
        EXPECT_EQ(Celula(ficha, 4, 3), QStringLiteral("300,00"));
        EXPECT_EQ(Mes(false, 4).GetPrevidenciaOficial(), 300.00);
    }
}

TEST_F(FichaRendPFTest, TypingKeepsToAnAmount)
{
    TfmRendPF ficha;
    ficha.Ativar(painel, *id);
    // Letters and "#" are not amounts; a point where only a decimal mark can stand is one.
    Digitar(ficha, QStringLiteral("1a#2.5"));
    // The a and the # are dropped in silence: the messages are not cleared before the check
    // further down, which finds just the one for the third decimal.
    EXPECT_EQ(ficha.Editor()->text(), QStringLiteral("12.5"));
    Tecla(ficha, Qt::Key_Tab);
    EXPECT_EQ(Celula(ficha, 1, 1), QStringLiteral("12,50"));
    EXPECT_EQ(Mes(false, 1).GetRendPF(), 12.5);
    // A third decimal goes, with a word.
    ASSERT_TRUE(ficha.MoverPara(1, 1));
    Digitar(ficha, QStringLiteral("7,123"));
    EXPECT_EQ(ficha.Editor()->text(), QStringLiteral("7,12"));
    EXPECT_EQ(mensagens->Textos(), QStringList{QStringLiteral("Valor Inválido!")});
    // A fifteenth character is refused; Backspace still works.
    ficha.Editor()->selectAll();
    Digitar(ficha, QStringLiteral("12345678901,23"));
    // Eleven digits, the comma and two decimals make 14 characters, the most the editor takes.
    // Once Backspace has removed the 3, the cell completes the amount to two decimals again,
    // ending in ,20.
    EXPECT_EQ(ficha.Editor()->text().size(), 14);
    Digitar(ficha, QStringLiteral("4"));
    EXPECT_EQ(ficha.Editor()->text(), QStringLiteral("12345678901,23"));
    Tecla(ficha, Qt::Key_Backspace);
    EXPECT_EQ(ficha.Editor()->text(), QStringLiteral("12345678901,2"));
    Tecla(ficha, Qt::Key_Tab);
    EXPECT_EQ(Celula(ficha, 1, 1), QStringLiteral("12.345.678.901,20"));
}

// Amounts typed the Brazilian way, thousands points and all, are the month's once the cell is
// left; a key that would make another amount is refused aloud, and a cell left with a text that
// is no amount shows again what the month holds.
TEST_F(FichaRendPFTest, TypedPointsAreReadWhereTheyStand)
{
    TfmRendPF ficha;
    ficha.Ativar(painel, *id);
    for (const ValorDigitado& caso : kValoresDigitados) {
        SCOPED_TRACE(caso.digitado);
        ASSERT_TRUE(ficha.MoverPara(3, 2));
        // Read before typing because the rounds share one cell: when a text is not taken, the
        // amount expected is the one the round before left, not zero.
        const double antes = Mes(false, 3).GetRendExterior();
        mensagens->Limpar();
        Digitar(ficha, QString::fromUtf8(caso.digitado));
        Tecla(ficha, Qt::Key_Tab);
        const QString mensagem = QString::fromUtf8(caso.mensagemGrade);
        // An empty message in the table means that the typing must pass without a word.
        EXPECT_EQ(mensagens->Textos(), mensagem.isEmpty() ? QStringList() : QStringList{mensagem});
        const double esperado = caso.mantem ? antes : caso.valor;
        EXPECT_DOUBLE_EQ(Mes(false, 3).GetRendExterior(), esperado);
        EXPECT_EQ(Celula(ficha, 3, 2), Formatador::FormatarValor(esperado));
    }
}

TEST_F(FichaRendPFTest, CtrlDeleteEmptiesTheMonthWhenConfirmed)
{
    Mes(false, 1).SetRendPF(100.00);
    Mes(false, 1).SetLivroCaixa(20.00);
    TfmRendPF ficha;
    ficha.Ativar(painel, *id);
    // The answer is set before ExcluirLinha, which asks for it while it runs. The row meant is the
    // current one, January right after Ativar. A No must leave the month untouched; a Yes brings
    // both the 100.00 and the 20.00 to zero, and the total follows.
    mensagens->Responder(TResultadoModal::Nao);
    ficha.ExcluirLinha();
    EXPECT_EQ(mensagens->Textos(), QStringList{QStringLiteral("Confirma a exclusão da linha?")});
    EXPECT_EQ(Mes(false, 1).GetRendPF(), 100.00);
    mensagens->Responder(TResultadoModal::Sim);
    ficha.ExcluirLinha();
    EXPECT_EQ(Mes(false, 1).GetRendPF(), 0.0);
    EXPECT_EQ(Mes(false, 1).GetLivroCaixa(), 0.0);
    EXPECT_EQ(Celula(ficha, 13, 1), QStringLiteral("0,00"));
    ficha.IrParaFim();
    EXPECT_EQ(Atual(ficha), std::make_pair(12, 7));
    // Going to the first line keeps the column, so from (12, 7) it lands on (1, 7) and not on (1,
    // 1).
    ficha.IrParaPrimeiraLinha();
    EXPECT_EQ(Atual(ficha), std::make_pair(1, 7));
}

TEST_F(FichaRendPFTest, TheHoldersEmptyFichaOffersTheImport)
{
    struct Oferta {
        TipoImportacao tipo;
        QString cpf;
        bool forcar;
    };
    std::vector<Oferta> ofertas;
    bool importar = false;
    // The replacement set below holds references to this test's locals, so it has to be taken away
    // before they go. Declared after them, this object is destroyed first, also when ASSERT_EQ
    // ends the test early.
    struct Restaurar {
        ~Restaurar() { SubstituirOfertaImportacao(nullptr); }
    } restaurar;
    SubstituirOfertaImportacao(
        [&](TipoImportacao tipo, const IdDeclaracao& declaracao, OpcoesImportacao opcoes) {
            // Notes the offer and, while `importar` is true, plays the import by writing
            // February's 300.00 into the model before reporting success. The form has to show the
            // months as they stand after the offer, not as they stood before it.
            ofertas.push_back({tipo, declaracao.GetCPF(), opcoes.forcar});
            if (importar)
                Mes(false, 2).SetRendExterior(300.00);
            return importar ? ResultadoImportacao::Importada : ResultadoImportacao::Nenhuma;
        });
    importar = true;
    TfmRendPF ficha;
    ficha.Ativar(painel, *id);
    ASSERT_EQ(ofertas.size(), 1u);
    EXPECT_EQ(ofertas[0].tipo, TipoImportacao::CarneLeao);
    EXPECT_EQ(ofertas[0].cpf, CpfContribuinte);
    // The offer shows only while the opening notices are on: the seam is told so.
    EXPECT_FALSE(ofertas[0].forcar);
    // What the import brought is on screen.
    EXPECT_EQ(Celula(ficha, 2, 2), QStringLiteral("300,00"));
    // By the second activation February holds an amount; the count staying at 1 shows that the
    // offer is not repeated.
    ficha.Desativar();
    ficha.Ativar(painel, *id);
    EXPECT_EQ(ofertas.size(), 1u);

    // The dependants' ficha offers nothing; it explains itself while the notices are on.
    TIni::Create()->SetMostraTelasMensagens(true);
    TfmRendPFDependente dependentes;
    dependentes.Ativar(painel, *id);
    EXPECT_EQ(ofertas.size(), 1u);
    EXPECT_EQ(mensagens->Textos(), QStringList{TfmRendPFDependente::kAviso});
}

TEST_F(FichaRendPFTest, TheCalculatorsValueLandsOnAMonthCell)
{
    TfmRendPF ficha;
    ficha.Ativar(painel, *id);
    auto* alvo = dynamic_cast<TAlvoGradeCalculadora*>(AlvoCalculadoraDe(ficha.Grade()->viewport()));
    ASSERT_NE(alvo, nullptr);
    // The calculator's target works in screen coordinates, so a cell is given as the centre of its
    // rectangle, carried from the viewport to the screen.
    auto global = [&](int linha, int coluna) {
        return ficha.Grade()->viewport()->mapToGlobal(
            ficha.Grade()->visualItemRect(ficha.Grade()->item(linha, coluna)).center());
    };
    // Header row, totals row and month names take no value: column 3 is refused in rows 0 and 13,
    // and row 4 is refused in column 0.
    EXPECT_FALSE(alvo->AceitaValorCalculadora(global(0, 3)));
    EXPECT_FALSE(alvo->AceitaValorCalculadora(global(13, 3)));
    EXPECT_FALSE(alvo->AceitaValorCalculadora(global(4, 0)));
    // The value comes padded with spaces, which are dropped. The cell becomes the current one, and
    // the amount reaches the model and the total without any key being pressed.
    alvo->ReceberValorCalculadora(global(4, 3), QStringLiteral("    1.234,56"));
    EXPECT_EQ(Atual(ficha), std::make_pair(4, 3));
    EXPECT_EQ(Celula(ficha, 4, 3), QStringLiteral("1.234,56"));
    EXPECT_EQ(Mes(false, 4).GetPrevidenciaOficial(), 1234.56);
    EXPECT_EQ(Celula(ficha, 13, 3), QStringLiteral("1.234,56"));
    // A negative value keeps no sign in a month: it is refused.
    alvo->ReceberValorCalculadora(global(5, 3), QStringLiteral("-        5,00"));
    EXPECT_EQ(mensagens->Textos(), QStringList{QStringLiteral("Valor negativo.")});
    EXPECT_EQ(Mes(false, 5).GetPrevidenciaOficial(), 0.0);

    // A cell that refuses to be left keeps the value from landing elsewhere.
    ASSERT_TRUE(ficha.MoverPara(2, 4));
    // The 200 is still in the editor when the calculator's value arrives. Dropping on June means
    // leaving February first, and that is refused because 200 is no multiple of 117, so June stays
    // at 0,00.
    Digitar(ficha, QStringLiteral("200"));
    mensagens->Limpar();
    alvo->ReceberValorCalculadora(global(6, 1), QStringLiteral("    1.000,00"));
    EXPECT_EQ(mensagens->Textos(), QStringList{Aviso117});
    EXPECT_EQ(Atual(ficha), std::make_pair(2, 4));
    EXPECT_EQ(Celula(ficha, 6, 1), QStringLiteral("0,00"));
    EXPECT_EQ(Mes(false, 6).GetRendPF(), 0.0);
}

TEST_F(FichaRendPFTest, TheDependantsCpfDialogKeepsValidDistinctCpfs)
{
    const QString valido = QStringLiteral("52998224725");
    QStringList lista;
    // An invalid CPF typed when OK is pressed is told and the dialog stays, the CPFs added kept
    // and the typed one there to be put right; Cancel leaves the list as it was.
    AoAbrirModal([&](QDialog& dialogo) {
        auto* cpf = dialogo.findChild<QLineEdit*>(QStringLiteral("MEcpf"));
        cpf->setText(valido);
        Clicar(dialogo, "btAdicionar");
        // The CPF check digits for 111111111 are 11, so the number ending in 12 is invalid.
        cpf->setText(QStringLiteral("11111111112"));
        Clicar(dialogo, "bOk");
        EXPECT_TRUE(dialogo.isVisible());
        EXPECT_EQ(cpf->text(), QStringLiteral("111.111.111-12"));
        Clicar(dialogo, "BitBtn3");
    });
    // `lista` is first assigned at the last of these calls, so each of the three dialogs opens on
    // an empty list and what one of them gathered does not show in the next.
    EXPECT_EQ(TfmRendPFCpfDependentes::Executar(lista), QStringList());
    EXPECT_EQ(mensagens->Textos(), QStringList{QStringLiteral("CPF do dependente inválido.")});
    AoAbrirModal([&](QDialog& dialogo) {
        auto* cpf = dialogo.findChild<QLineEdit*>(QStringLiteral("MEcpf"));
        cpf->setText(valido);
        Clicar(dialogo, "btAdicionar");
        cpf->setText(QStringLiteral("11111111112"));
        Clicar(dialogo, "bOk");
        // OK also takes the number still in the field, with no click on btAdicionar, so the list
        // ends with two. The invalid number was turned back by the OK before and did not enter.
        cpf->setText(QStringLiteral("11144477735"));
        Clicar(dialogo, "bOk");
    });
    EXPECT_EQ(TfmRendPFCpfDependentes::Executar(lista), (QStringList{valido, QStringLiteral("11144477735")}));

    AoAbrirModal([&](QDialog& dialogo) {
        auto* cpf = dialogo.findChild<QLineEdit*>(QStringLiteral("MEcpf"));
        auto* grade = dialogo.findChild<QTableWidget*>(QStringLiteral("gridDependentes"));
        cpf->setText(valido);
        Clicar(dialogo, "btAdicionar");
        cpf->setText(valido);
        Clicar(dialogo, "btAdicionar");
        // The same CPF was added twice and one row stands: a repeated number is not listed again.
        // The row shows the mask, while the list returned holds the digits.
        EXPECT_EQ(grade->rowCount(), 1);
        EXPECT_EQ(grade->item(0, 0)->text(), QStringLiteral("529.982.247-25"));
        cpf->setText(QStringLiteral("11144477735"));
        Clicar(dialogo, "bOk");
    });
    lista = TfmRendPFCpfDependentes::Executar(lista);
    EXPECT_EQ(lista, (QStringList{valido, QStringLiteral("11144477735")}));

    // Deleting the only row leaves one empty row; Cancel keeps the list.
    TfmRendPFCpfDependentes dialogo(lista);
    // The grid is cut from two rows to one by hand, to reach the case of the last row. The row is
    // then clicked as a user would before Excluir is expected to be enabled; the deletion must
    // leave a blank row to type in and not an empty grid.
    dialogo.Grade()->setRowCount(1);
    dialogo.Grade()->item(0, 0)->setText(valido);
    QTest::mouseClick(dialogo.Grade()->viewport(), Qt::LeftButton, Qt::NoModifier,
                      dialogo.Grade()->visualItemRect(dialogo.Grade()->item(0, 0)).center());
    ASSERT_TRUE(dialogo.BotaoExcluir()->isEnabled());
    dialogo.btExcluirClick();
    EXPECT_EQ(dialogo.Grade()->rowCount(), 1);
    EXPECT_TRUE(dialogo.Grade()->item(0, 0)->text().isEmpty());
}

TEST_F(FichaRendPFTest, EveryLoadStartsAgainOnJanuary)
{
    TfmRendPFDependente ficha;
    ficha.Ativar(painel, *id);
    // July is made current before leaving, so a row remembered from the first load would show. The
    // grid's row and LinhaAtual are both checked because the typed 500 must go to the month the
    // grid shows: month 1 and not month 7.
    ASSERT_TRUE(ficha.MoverPara(7, 1));
    ficha.Desativar();
    ficha.Ativar(painel, *id);
    EXPECT_EQ(Atual(ficha), std::make_pair(1, 1));
    EXPECT_EQ(ficha.LinhaAtual(), 1);
    // What is typed in January is January's.
    Digitar(ficha, QStringLiteral("500"));
    Tecla(ficha, Qt::Key_Tab);
    EXPECT_EQ(Mes(true, 1).GetRendPF(), 500.00);
    EXPECT_EQ(Mes(true, 7).GetRendPF(), 0.0);
}

TEST_F(FichaRendPFTest, AmountsHeadersAndNotesShowWhole)
{
    Mes(true, 3).SetRendPF(12345678901.23);
    Mes(true, 4).SetLivroCaixa(99999999.99);
    TfmRendPFDependente ficha;
    ficha.Ativar(painel, *id);
    const QTableWidget& grade = *ficha.Grade();
    QFont fonteNegrito = grade.font();
    fonteNegrito.setBold(true);
    const QFontMetrics normal(grade.font()), negrito(fonteNegrito);
    ASSERT_EQ(Celula(ficha, 3, 1), QStringLiteral("12.345.678.901,23"));
    for (int linha = 0; linha < grade.rowCount(); ++linha) {
        for (int coluna = 0; coluna < grade.columnCount(); ++coluna) {
            const int largura = grade.visualRect(grade.model()->index(linha, coluna)).width();
            const QString texto = Celula(ficha, linha, coluna);
            // A header may break at its spaces, so its widest word has to fit, measured in bold;
            // an amount cannot break and is measured whole in the normal weight.
            const QStringList partes = linha == 0 ? texto.split(QLatin1Char(' ')) : QStringList{texto};
            for (const QString& parte : partes)
                EXPECT_LE((linha == 0 ? negrito : normal).horizontalAdvance(parte) + 5, largura)
                    << parte.toStdString();
        }
    }
    // The note is as tall as its text, and nothing lies over it or over the grid's headers.
    const auto* nota = ficha.findChild<QLabel*>(QStringLiteral("lRendimentoPfAviso1"));
    const auto* botao = ficha.findChild<QPushButton*>(QStringLiteral("btCpfDependente"));
    const auto* paineis = ficha.findChild<QLabel*>(QStringLiteral("PanRendimentos"));
    // heightForWidth gives the height the wrapped note needs at its present width. The checks
    // after it fix an order from top to bottom, button, group labels and grid, so moving one of
    // them down means moving those below it too.
    EXPECT_GE(nota->height(), nota->heightForWidth(nota->width()));
    EXPECT_FALSE(botao->geometry().intersects(nota->geometry()));
    EXPECT_LT(botao->geometry().bottom(), paineis->geometry().top());
    EXPECT_LT(paineis->geometry().bottom(), grade.geometry().top());
    EXPECT_GE(ficha.minimumWidth(), grade.geometry().right());

    // The largest amount typed shows whole in the cell editor while it is typed (a field
    // without a frame keeps 2 pixels each side and one for the caret).
    ASSERT_TRUE(ficha.MoverPara(5, 2));
    Digitar(ficha, QStringLiteral("12345678901,23"));
    const QLineEdit& editor = *ficha.Editor();
    EXPECT_EQ(editor.text(), QStringLiteral("12345678901,23"));
    EXPECT_LE(editor.fontMetrics().horizontalAdvance(editor.text()) + 5, editor.contentsRect().width());
}

TEST_F(FichaRendPFTest, TheDependantsCpfsAreSavedWithTheirMonths)
{
    TfmRendPFDependente ficha;
    ficha.Ativar(painel, *id);
    AoAbrirModal([](QDialog& dialogo) {
        dialogo.findChild<QLineEdit*>(QStringLiteral("MEcpf"))->setText(QStringLiteral("52998224725"));
        Clicar(dialogo, "bOk");
    });
    ficha.findChild<QPushButton*>(QStringLiteral("btCpfDependente"))->click();
    // The dialog took the activation from the window, which gets it back before the typing goes
    // on.
    Ativar(janela);
    Digitar(ficha, QStringLiteral("900"));
    Tecla(ficha, Qt::Key_Tab);
    // The form is left and the run restarted before the checks, so the CPFs and the 900.00 are
    // both read from what was saved. The holder's January staying at 0.0 shows that the two sides
    // do not mix.
    ficha.Desativar();
    Reiniciar();
    EXPECT_EQ(F().RecuperarRendimentosPF(*id, true)->GetCPFDependentes(),
              QStringList{QStringLiteral("52998224725")});
    EXPECT_EQ(Mes(true, 1).GetRendPF(), 900.00);
    EXPECT_EQ(Mes(false, 1).GetRendPF(), 0.0);
}

// Entering a cell, by a click or by a key, leaves its editor there with the focus and the whole
// amount selected: what is typed replaces it. The cells are the one current at the load, one
// elsewhere, and the one Enter moved to; on both sides.
TEST_F(FichaRendPFTest, AClickedCellTakesTheTypedAmountWhole)
{
    for (const bool dependentes : {false, true}) {
        // The dependants' form derives from the holder's, so one pointer serves for both and the
        // same steps run on each side, with a fresh form in each round.
        std::unique_ptr<TfmRendPF> ficha =
            dependentes ? std::make_unique<TfmRendPFDependente>() : std::make_unique<TfmRendPF>();
        ficha->Ativar(painel, *id);
        mensagens->Limpar();
        const std::pair<int, int> celulas[] = {{1, 1}, {3, 2}, {3, 3}};
        for (const auto& [mes, coluna] : celulas) {
            SCOPED_TRACE(testing::Message()
                         << "dependentes " << dependentes << ", mês " << mes << ", coluna " << coluna);
            ClicarCelula(*ficha->Grade(), mes, coluna);
            EXPECT_EQ(Atual(*ficha), std::make_pair(mes, coluna));
            EXPECT_EQ(QApplication::focusWidget(), ficha->Editor());
            // The keys go to whichever widget has the focus and not to Editor() by name, so a
            // click that left the focus elsewhere makes the checks fail. No selectAll() is called
            // either: were the amount shown not already selected, the digits would be added to it.
            DigitarNoFoco(QStringLiteral("1500,00"));
            TeclarNoFoco(Qt::Key_Return);
            EXPECT_EQ(Celula(*ficha, mes, coluna), QStringLiteral("1.500,00"));
            using Getter = double (RendimentoPFExterior::*)() const;
            // Column 1 and column 2 have their own getter and any other falls to the last one,
            // which is right as long as `celulas` goes no further than column 3.
            const Getter obter = coluna == 1   ? &RendimentoPFExterior::GetRendPF
                                 : coluna == 2 ? &RendimentoPFExterior::GetRendExterior
                                               : &RendimentoPFExterior::GetPrevidenciaOficial;
            EXPECT_EQ((Mes(dependentes, mes).*obter)(), 1500.00);
        }
        EXPECT_TRUE(mensagens->Textos().isEmpty());
        ficha->Desativar();
    }
}

// A comma that cannot go in, the cell holding one already, is refused aloud: the digits typed
// after it would otherwise make the amount a hundred times larger.
TEST_F(FichaRendPFTest, ASecondCommaIsRefusedAloud)
{
    TfmRendPF ficha;
    ficha.Ativar(painel, *id);
    ClicarCelula(*ficha.Grade(), 2, 1);
    DigitarNoFoco(QStringLiteral("25,5"));
    mensagens->Limpar();
    // The cursor goes between the 2 and the 5 of 25,5; a comma accepted there would give 2,5,5.
    // The messages were cleared after the first typing, so the one found belongs to this comma.
    ficha.Editor()->setCursorPosition(1);
    DigitarNoFoco(QStringLiteral(","));
    EXPECT_EQ(ficha.Editor()->text(), QStringLiteral("25,5"));
    EXPECT_EQ(mensagens->Textos(), QStringList{QStringLiteral("Valor Inválido!")});
}

} // namespace
