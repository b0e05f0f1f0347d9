/*
 * Drives the calculator by key and mouse events and checks what its display, tape and memory then
 * hold; it also checks the display widget by itself, the mask formatter, and the handing of a
 * value to amount fields and grids. The calculator is one shared window whose numbers are kept
 * outside it, so the fixture clears that state and opens a window before each test, then deletes
 * the window and clears again. Typed keys change the window, the display shows the result, and
 * text in the display's form is what fields and grids receive.
 */
#include "ui/widgets/calculadora.h"

#include <QImage>
#include <QLabel>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScreen>
#include <QTableWidget>
#include <QTest>
#include <ostream>

#include "tests/support/msg_gravador.h"
#include "tests/support/texto_impresso.h"
#include "tests/ui/apoio/aplicacao_teste.h"
#include "ui/widgets/alvo_calculadora.h"
#include "ui/widgets/edit_valor.h"
#include "ui/widgets/lcd.h"

namespace
{

class CalculadoraTest : public TesteComAplicacao
{
  protected:
    void SetUp() override
    {
        TfrmCalculadora::LimparEstado();
        TfrmCalculadora::Mostrar();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        if (TfrmCalculadora* janela = TfrmCalculadora::Instancia())
            delete janela;
        TfrmCalculadora::LimparEstado();
    }

    // Looks the window up on every call, since tests close or delete it and open another; it needs
    // one to be open.
    static TfrmCalculadora& Calc() { return *TfrmCalculadora::Instancia(); }
    static QString Visor() { return Calc().Visor()->Value(); }

    // Keys as the user types them on the keyboard; "E" stands for Enter.
    static void Teclar(const QString& teclas)
    {
        // Each character is its own key press, so M+ arrives as M and then +. Only Latin-1
        // characters get through toLatin1; any other becomes 0.
        for (QChar c : teclas) {
            if (c == u'E')
                QTest::keyClick(&Calc(), Qt::Key_Return);
            else
                QTest::keyClick(&Calc(), c.toLatin1());
        }
    }

    static void Livre() { Calc().findChild<QRadioButton*>(QStringLiteral("RbLivre"))->setChecked(true); }

    EscopoMsgGravador mensagens;
};

TEST_F(CalculadoraTest, KeySequencesShowWhatTheDisplayDraws)
{
    struct Caso {
        const char* teclas;
        bool livre;
        const char* visor; // trimmed
    };
    // Without RbLivre, results carry two decimals and are cut, not rounded: 2/3 shows 0,66. With
    // it checked, 2/3 shows nine rounded decimals, and trailing zeros go, as in 7,5. 2+3*4 gives
    // (2+3)*4 = 20. 9999999999*10 is 99999999990, eleven digits, hence ERRO. 5S fills the twelve
    // cells with the sign, ten blanks and the 5.
    const Caso casos[] = {
        {"2/3=", false, "0,66"},
        {"2/3=", true, "0,666666667"},
        {"1234567", false, "1.234.567"},
        {"12,", false, "12"},
        {"12,5", false, "12,5"},
        {"12,50", false, "12,50"},
        {"7*6E", false, "42,00"},
        {"10-2,5=", true, "7,5"},
        // Typing stops at ten integer digits.
        {"123456789012", false, "1.234.567.890"},
        // A result with eleven integer digits cannot be shown.
        {"9999999999*10=", false, "ERRO"},
        {"5/0=", false, "ERRO 0"},
        {"0/0=", false, "ERRO"},
        // A second operation applies the pending one first.
        {"2+3*4=", false, "20,00"},
        {"5S", false, "-          5"},
        {"100C", false, "0"},
        {"1234", false, "1.234"},
        {"1234\b\b", false, "12,00"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.teclas);
        // Rows must not influence each other: both the kept numbers and the window go, and the
        // fresh window is in the two-decimal mode unless the row asks otherwise.
        TfrmCalculadora::LimparEstado();
        delete TfrmCalculadora::Instancia();
        TfrmCalculadora::Mostrar();
        if (caso.livre)
            Livre();
        for (char c : QByteArray(caso.teclas)) {
            if (c == '\b')
                QTest::keyClick(&Calc(), Qt::Key_Backspace);
            else
                Teclar(QString(QLatin1Char(c)));
        }
        EXPECT_EQ(Visor().trimmed(), QString::fromLatin1(caso.visor));
    }
}

TEST_F(CalculadoraTest, ANegativeResultIsRedWithItsSignInTheFirstCell)
{
    Teclar(QStringLiteral("5-8="));
    // Thirteen characters: twelve cells and the comma.
    EXPECT_EQ(Visor(), QStringLiteral("-") + QString(8, QLatin1Char(' ')) + QStringLiteral("3,00"));
    EXPECT_EQ(Calc().Visor()->OnColor(), QColor(Qt::red));
    EXPECT_EQ(Calc().Fita()->toPlainText().split(QLatin1Char('\n')).last().trimmed(),
              QStringLiteral("-") + QString(8, QLatin1Char(' ')) + QStringLiteral("3,00="));
    Teclar(QStringLiteral("C"));
    EXPECT_EQ(Calc().Visor()->OnColor(), QColor(Qt::black));
}

TEST_F(CalculadoraTest, TheTapeRecordsOperandsResultsAndErrors)
{
    Teclar(QStringLiteral("2+3="));
    QStringList fita = Calc().Fita()->toPlainText().split(QLatin1Char('\n'));
    for (QString& linha : fita)
        linha = linha.trimmed();
    EXPECT_EQ(fita, (QStringList{QStringLiteral("2+"), QStringLiteral("3"), QStringLiteral("5,00=")}));
    // Goes on from the 5,00 of the previous result, so this is 5/0.
    Teclar(QStringLiteral("/0="));
    EXPECT_EQ(Calc().Fita()->toPlainText().split(QLatin1Char('\n')).last(), QStringLiteral("** Erro **"));
    // After an error the calculator starts again from nothing.
    EXPECT_EQ(Calc().ValorAtual(), 0.0L);
    Teclar(QStringLiteral("4"));
    EXPECT_EQ(Visor().trimmed(), QStringLiteral("4"));
}

TEST_F(CalculadoraTest, TwoAllClearsOrTwoRecallsClearTheMemory)
{
    QLabel* m = Calc().IndicadorMemoria();
    Teclar(QStringLiteral("5M+"));
    EXPECT_EQ(Calc().ValorMemoria(), 5.0L);
    EXPECT_FALSE(m->isHidden());
    // One C leaves the memory at 5; the second in a row empties it and hides the indicator.
    Teclar(QStringLiteral("C"));
    EXPECT_EQ(Calc().ValorMemoria(), 5.0L);
    Teclar(QStringLiteral("C"));
    EXPECT_EQ(Calc().ValorMemoria(), 0.0L);
    EXPECT_TRUE(m->isHidden());

    // M+ adds 7 to the empty memory, and MR then replaces the typed 3 with 7,00. This first recall
    // keeps the memory; the next one right after it clears it.
    Teclar(QStringLiteral("7M+3MR"));
    EXPECT_EQ(Visor().trimmed(), QStringLiteral("7,00"));
    EXPECT_EQ(Calc().ValorMemoria(), 7.0L);
    Teclar(QStringLiteral("MR"));
    EXPECT_EQ(Calc().ValorMemoria(), 0.0L);
    EXPECT_TRUE(m->isHidden());
    Teclar(QStringLiteral("2M-"));
    EXPECT_EQ(Calc().ValorMemoria(), -2.0L);
}

TEST_F(CalculadoraTest, TheNumbersOutliveTheWindow)
{
    Teclar(QStringLiteral("12,5M+"));
    // Leaves an addition pending with 12,5 as its first operand, besides the 12,5 in memory.
    Teclar(QStringLiteral("+"));
    ASSERT_FALSE(Calc().findChild<QLabel*>(QStringLiteral("LbSom"))->isHidden());
    Calc().close();
    QApplication::processEvents();
    EXPECT_FALSE(TfrmCalculadora::CalculadoraAberta());
    TfrmCalculadora::Mostrar();
    EXPECT_EQ(Visor().trimmed(), QStringLiteral("12,50"));
    // The new window hides both marks and starts an empty tape, though the memory and the pending
    // sum are still there, as the 14,50 and 12.5 below show.
    EXPECT_FALSE(Calc().IndicadorMemoria()->isVisible());
    EXPECT_FALSE(Calc().findChild<QLabel*>(QStringLiteral("LbSom"))->isVisible());
    EXPECT_TRUE(Calc().Fita()->toPlainText().isEmpty());
    // Each new window comes up in the middle of the screen.
    EXPECT_LE(
        (Calc().frameGeometry().center() - Calc().screen()->availableGeometry().center()).manhattanLength(),
        4);
    Teclar(QStringLiteral("2="));
    EXPECT_EQ(Visor().trimmed(), QStringLiteral("14,50"));
    EXPECT_EQ(Calc().ValorMemoria(), 12.5L);
}

TEST(FormatarMascaraTest, FillsThePictureFromTheRight)
{
    struct Caso {
        const char* mascara;
        long double valor;
        const char* esperado;
    };
    // A 9 always prints its digit, a Z prints a blank for a leading zero, and a separator among
    // such blanks is blanked too. 5 in 99.999 gives 00.005. The last decimal is rounded, 2/3
    // ending in 7. A minus shows only where the mask has a place for it: -42.5 loses its sign in a
    // mask without one, while -ZZ9 puts it in front of the blanks.
    const Caso casos[] = {
        {"ZZ.ZZZ.ZZZ.ZZ9,999999999", 1234567.0L, "     1.234.567,000000000"},
        {"ZZ.ZZZ.ZZZ.ZZ9,999999999", 2.0L / 3.0L, "             0,666666667"},
        {"ZZ.ZZZ.ZZZ.ZZ9,999999999", -42.5L, "            42,500000000"},
        {"ZZ.ZZZ.ZZZ.ZZ9,999999999", 99999999999.0L, "99.999.999.999,000000000"},
        {"ZZ9,99", 0.0L, "  0,00"},
        {"99.999", 5.0L, "00.005"},
        {"-ZZ9", -7.0L, "-  7"},
        {"-ZZ9", 7.0L, "   7"},
    };
    for (const Caso& caso : casos)
        EXPECT_EQ(TfrmCalculadora::FormatarMascara(QString::fromLatin1(caso.mascara), caso.valor),
                  QString::fromLatin1(caso.esperado))
            << caso.mascara;
}

// ---------------------------------------------------------------------------------------------
// The display

class LcdTest : public TesteComAplicacao
{
  protected:
    TLCD lcd;
};

TEST_F(LcdTest, KeepsOnlyTextItCanDrawAndAsMuchAsFits)
{
    lcd.SetDigitNum(12);
    struct Caso {
        const char* entrada;
        const char* guardado;
    };
    // Marks take no cell of their own here, so twelve digits with two dots fit. Thirteen cells
    // lose the leftmost: 1234567890123 drops its 1, and four blanks before nine digits become
    // three. Small letters are stored as capitals, a trailing comma is dropped, and the slash,
    // which cannot be drawn, empties the whole text.
    const Caso casos[] = {
        {"12,", "12"},
        {"erro", "ERRO"},
        {"1/2", ""},
        {"    1.234.567,89", "   1.234.567,89"},
        {"123.456.789012", "123.456.789012"},
        {"1234567890123", "234567890123"},
        {"12.345.678,90", "12.345.678,90"},
    };
    for (const Caso& caso : casos) {
        // Replaces the previous row's value first, so that a row cannot pass on what the one
        // before left.
        lcd.SetValue(QStringLiteral("x"));
        lcd.SetValue(QString::fromLatin1(caso.entrada));
        EXPECT_EQ(lcd.Value(), QString::fromLatin1(caso.guardado)) << caso.entrada;
    }
    QString anterior, novo;
    // Set after the loop, so it sees just the change below; the old value it reports is that of
    // the last row, which ties the check to the table's order.
    lcd.OnChange = [&](TLCD*, const QString& a, const QString& n) {
        anterior = a;
        novo = n;
    };
    lcd.SetValue(QStringLiteral("7"));
    EXPECT_EQ(anterior, QStringLiteral("12.345.678,90"));
    EXPECT_EQ(novo, QStringLiteral("7"));
}

TEST_F(LcdTest, MarksBelongToTheCellThatFollowsThem)
{
    lcd.SetDigitNum(6);
    // Five digits in six cells leave cell 0 blank: the 2 lands in cell 2 with the dot, the 5 in
    // cell 5 with the comma.
    const auto celulas = lcd.Celulas(QStringLiteral("1.234,5"));
    ASSERT_EQ(celulas.size(), 6);
    const QString caracteres = [&] {
        QString s;
        for (const auto& c : celulas)
            s.append(c.caractere);
        return s;
    }();
    EXPECT_EQ(caracteres, QStringLiteral(" 12345"));
    EXPECT_EQ(celulas[2].marca, u'.');
    EXPECT_EQ(celulas[5].marca, u',');
    EXPECT_EQ(celulas[1].marca, u' ');
    // Two marks in a row: the first gets a blank cell of its own.
    const auto duplas = lcd.Celulas(QStringLiteral("1.,2"));
    EXPECT_EQ(duplas[3].caractere, u'1');
    EXPECT_EQ(duplas[4].caractere, u' ');
    EXPECT_EQ(duplas[4].marca, u'.');
    EXPECT_EQ(duplas[5].caractere, u'2');
    EXPECT_EQ(duplas[5].marca, u',');
}

TEST_F(LcdTest, PaintsLitSegmentsAndMarksInTheOnColour)
{
    lcd.resize(201, 27);
    lcd.SetDigitNum(12);
    lcd.SetSegmentSize(1);
    lcd.SetGapX(1);
    lcd.SetGapY(1);
    lcd.SetOnColor(Qt::black);
    lcd.SetOffColor(Qt::gray);
    lcd.SetColor(Qt::white);
    // Right-aligned in twelve cells, the 1 falls in cell 10, the 7 in cell 11, and the dot belongs
    // to cell 11.
    lcd.SetValue(QStringLiteral("1.7"));
    const QImage imagem = lcd.grab().toImage();
    // Reads the colour at the middle of a segment, at the place the display itself reports. Widget
    // and image coordinates match only at a pixel ratio of 1.
    auto corNoMeio = [&](int celula, int segmento) {
        const QRect caixa = lcd.Segmento(celula, segmento).boundingRect();
        return QColor(imagem.pixel(caixa.center()));
    };
    // "1" in cell 10 lights 3 and 6 only; "7" in cell 11 lights 1, 3 and 6.
    EXPECT_EQ(corNoMeio(10, 3), QColor(Qt::black));
    EXPECT_EQ(corNoMeio(10, 1), QColor(Qt::gray));
    EXPECT_EQ(corNoMeio(11, 1), QColor(Qt::black));
    EXPECT_EQ(corNoMeio(11, 4), QColor(Qt::gray));
    EXPECT_EQ(QColor(imagem.pixel(lcd.Marca(11).topLeft())), QColor(Qt::black));
    EXPECT_EQ(QColor(imagem.pixel(lcd.Marca(10).topLeft())), QColor(Qt::gray));
}

// ---------------------------------------------------------------------------------------------
// Carrying the value onto fields and grids

TEST_F(CalculadoraTest, AnAmountFieldTakesTheValueAndIsLeft)
{
    QWidget janela;
    auto* campo = new TEditValor(&janela);
    // Counts how often the field reports being left: once for the accepted value, not at all for
    // the refused ones.
    int saidas = 0;
    campo->OnSair = [&](TEditValor*) { ++saidas; };
    Ativar(janela);
    campo->ReceberValorCalculadora(QPoint(), QStringLiteral("    1.234,56"));
    EXPECT_EQ(campo->text(), QStringLiteral("1.234,56"));
    EXPECT_EQ(campo->Valor(), 1234.56);
    EXPECT_EQ(saidas, 1);

    struct Caso {
        const char* visor;
        const char* mensagem;
    };
    const Caso recusados[] = {
        {"-        3,00", "Valor negativo."},
        {"  0,666666667", "Parte fracionária com mais de dois dígitos."},
        // An error on the display is no amount: the field keeps its own.
        {"      Erro 0", "O visor da calculadora não mostra um valor."},
        {"        Erro", "O visor da calculadora não mostra um valor."},
        {"    Overflow", "O visor da calculadora não mostra um valor."},
    };
    for (const Caso& caso : recusados) {
        mensagens->Limpar();
        campo->ReceberValorCalculadora(QPoint(), QString::fromLatin1(caso.visor));
        EXPECT_EQ(mensagens->Textos(), QStringList{QString::fromUtf8(caso.mensagem)});
        EXPECT_EQ(campo->text(), QStringLiteral("1.234,56"));
    }
    EXPECT_EQ(saidas, 1);
    campo->SetPermiteNegativo(true);
    campo->ReceberValorCalculadora(QPoint(), QStringLiteral("-        3,00"));
    EXPECT_EQ(campo->Valor(), -3.0);
    campo->setReadOnly(true);
    EXPECT_FALSE(campo->AceitaValorCalculadora(QPoint()));
}

TEST_F(CalculadoraTest, ADropOnAFieldCarriesTheDisplayText)
{
    QWidget janela;
    auto* campo = new TEditValor(&janela);
    Ativar(janela);
    // The events only borrow the data, so the test owns it and deletes it after both.
    QMimeData* dados = TransporteCalculadora::CriarDados(QStringLiteral("       42,00"));
    // Qt delivers a drop only where the drag was let in.
    QDragEnterEvent entrada(QPoint(2, 2), Qt::CopyAction, dados, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(campo, &entrada);
    ASSERT_TRUE(entrada.isAccepted());
    QDropEvent soltura(QPointF(2, 2), Qt::CopyAction, dados, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(campo, &soltura);
    EXPECT_EQ(campo->text(), QStringLiteral("42,00"));
    delete dados;
}

TEST_F(CalculadoraTest, AGridTakesTheValueOnlyOutsideItsFixedCells)
{
    QTableWidget grade(4, 3);
    grade.resize(400, 300);
    grade.show();
    QApplication::processEvents();
    // A grid whose amounts may be negative: the display text lands as it is, sign and all.
    auto* alvo = new TAlvoGradeCalculadora(&grade, 1, 1, true);
    int linhaSolta = -1, colunaSolta = -1;
    alvo->OnSoltar = [&](int linha, int coluna) {
        linhaSolta = linha;
        colunaSolta = coluna;
    };
    auto global = [&](int linha, int coluna) {
        return grade.viewport()->mapToGlobal(grade.visualRect(grade.model()->index(linha, coluna)).center());
    };
    EXPECT_FALSE(alvo->AceitaValorCalculadora(global(0, 1)));
    EXPECT_FALSE(alvo->AceitaValorCalculadora(global(2, 0)));
    EXPECT_TRUE(alvo->AceitaValorCalculadora(global(2, 1)));
    // Delivered to a fixed cell, the value is ignored: OnSoltar is not called, so the row stays at
    // -1.
    alvo->ReceberValorCalculadora(global(0, 2), QStringLiteral("1,00"));
    EXPECT_EQ(linhaSolta, -1);
    alvo->ReceberValorCalculadora(global(2, 1), QStringLiteral("   -1.234,50"));
    // The cell had no item before; receiving the value creates one.
    EXPECT_EQ(grade.item(2, 1)->text(), QStringLiteral("   -1.234,50"));
    EXPECT_EQ(grade.currentRow(), 2);
    EXPECT_EQ(grade.currentColumn(), 1);
    EXPECT_EQ(linhaSolta, 2);
    EXPECT_EQ(colunaSolta, 1);
    EXPECT_EQ(AlvoCalculadoraDe(grade.viewport()), alvo);
}

TEST_F(CalculadoraTest, TransportarCarriesTheValueToTheNextFieldClicked)
{
    QWidget janela;
    auto* campo = new TEditValor(&janela);
    campo->setGeometry(10, 10, 120, 24);
    Ativar(janela);
    Teclar(QStringLiteral("25,5"));
    QTest::mouseClick(Calc().findChild<QWidget*>(QStringLiteral("BtTransportar")), Qt::LeftButton);
    ASSERT_TRUE(Calc().Transportando());
    QTest::mouseClick(campo, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_FALSE(Calc().Transportando());
    EXPECT_EQ(campo->text(), QStringLiteral("25,50"));
    // Esc gives up without carrying anything.
    Calc().Transportar();
    // Sent to the field's window, not the calculator: while carrying, Esc works from there too.
    QTest::keyClick(&janela, Qt::Key_Escape);
    EXPECT_FALSE(Calc().Transportando());
}

} // namespace
