#include "ui/widgets/edit_valor.h"
#include "ui/widgets/saida_campo.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <string_view>

#include "tests/support/msg_gravador.h"
#include "tests/ui/apoio/aplicacao_teste.h"
#include "tests/ui/apoio/valores_digitados_teste.h"

namespace
{

class EditValorTest : public TesteComAplicacao
{
  protected:
    void SetUp() override
    {
        auto* layout = new QVBoxLayout(&janela);
        layout->addWidget(valor);
        layout->addWidget(outro);
        Ativar(janela);
        Focar(valor);
    }

    // Types into the amount field and leaves it.
    QString DigitarESair(const QString& texto)
    {
        valor->clear();
        Digitar(valor, texto);
        Focar(outro);
        const QString resultado = valor->text();
        Focar(valor);
        return resultado;
    }

    // Declared before the window so that they outlive it: destroying the window moves the focus
    // once more and runs the exit handlers that count into them.
    int saidasValor = 0;
    int saidasOutro = 0;
    EscopoMsgGravador mensagens;
    QWidget janela;
    TEditValor* valor = new TEditValor(&janela);
    QLineEdit* outro = new QLineEdit(&janela);
};

TEST_F(EditValorTest, TypedAmountIsShownInBrazilianFormatWhenTheFieldIsLeft)
{
    struct Caso {
        const char* digitado;
        const char* mostrado;
        double valor;
    };
    const Caso casos[] = {
        {"1234,5", "1.234,50", 1234.5}, {"0", "", 0.0}, {"0,00", "", 0.0}, {"", "", 0.0},
        {"12a3", "123,00", 123.0}, // a letter is no key of an amount
        {"-15", "15,00", 15.0},    // "-" refused
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.digitado);
        EXPECT_EQ(DigitarESair(QString::fromUtf8(caso.digitado)), QString::fromUtf8(caso.mostrado));
        EXPECT_DOUBLE_EQ(valor->Valor(), caso.valor);
        EXPECT_TRUE(mensagens->Textos().isEmpty());
    }
}

// Amounts are typed the Brazilian way, thousands points and all; a lone point where only a
// decimal mark can stand is one. A digit, point or comma the field cannot take is refused with
// a word, never dropped so that the digits typed after it make another amount. Typed as the
// keyboard sends the keys.
TEST_F(EditValorTest, TypedPointsAreReadWhereTheyStand)
{
    for (const ValorDigitado& caso : kValoresDigitados) {
        SCOPED_TRACE(caso.digitado);
        valor->SetValor(250.0);
        Focar(valor);
        valor->selectAll();
        mensagens->Limpar();
        QTest::keyClicks(valor, QString::fromUtf8(caso.digitado));
        Focar(outro);
        const QString mensagem = QString::fromUtf8(caso.mensagemCampo);
        EXPECT_EQ(mensagens->Textos(), mensagem.isEmpty() ? QStringList() : QStringList{mensagem});
        const double esperado = caso.mantem ? 250.0 : caso.valor;
        EXPECT_DOUBLE_EQ(valor->Valor(), esperado);
        EXPECT_EQ(valor->text(), TEditValor::TextoDoValor(esperado));
    }
}

TEST_F(EditValorTest, NegativeOnlyWhereTheFieldAllowsIt)
{
    valor->SetPermiteNegativo(true);
    EXPECT_EQ(DigitarESair(QStringLiteral("-1234,5")), QStringLiteral("-1.234,50"));
    EXPECT_DOUBLE_EQ(valor->Valor(), -1234.5);
    valor->SetPermiteNegativo(false);
    EXPECT_EQ(valor->text(), QString());
    valor->SetValor(-3.0);
    EXPECT_EQ(valor->text(), QString());
}

// What can be typed is what the declaration file's field holds: the minus sign takes one of the
// 11 integer places of a money field.
TEST_F(EditValorTest, ANegativeAmountHasOneIntegerDigitLessForTheSign)
{
    valor->SetPermiteNegativo(true);
    EXPECT_EQ(DigitarESair(QStringLiteral("-123456789012")), QStringLiteral("-1.234.567.890,00"));
    EXPECT_DOUBLE_EQ(valor->Valor(), -1234567890.0);
    EXPECT_EQ(DigitarESair(QStringLiteral("-9999999999,99")), QStringLiteral("-9.999.999.999,99"));
    EXPECT_EQ(DigitarESair(QStringLiteral("99999999999,99")), QStringLiteral("99.999.999.999,99"));
}

// A narrower field of the file (the rural area: 9 integer digits and 1 decimal) refuses what
// would not fit as it is typed, shows its own decimals and refuses the calculator's value too.
TEST_F(EditValorTest, ANarrowerFieldTakesOnlyItsDigitsAndDecimals)
{
    valor->SetDigitos(9, 1);
    EXPECT_EQ(DigitarESair(QStringLiteral("1234567890,25")), QStringLiteral("123.456.789,2"));
    EXPECT_DOUBLE_EQ(valor->Valor(), 123456789.2);
    valor->SetValor(120.5);
    EXPECT_EQ(valor->text(), QStringLiteral("120,5"));

    EscopoMsgGravador mensagens;
    valor->ReceberValorCalculadora(QPoint(), QStringLiteral("  1.234.567.890,00"));
    EXPECT_EQ((*mensagens).Textos(),
              QStringList{QStringLiteral("Valor informado excede o tamanho do campo.")});
    EXPECT_EQ(valor->text(), QStringLiteral("120,5"));
    (*mensagens).Limpar();
    valor->ReceberValorCalculadora(QPoint(), QStringLiteral("  999.999.999,90"));
    EXPECT_TRUE((*mensagens).Textos().isEmpty());
    EXPECT_DOUBLE_EQ(valor->Valor(), 999999999.9);
}

// The keypad's point is read where it stands, as the other point key's is.
TEST_F(EditValorTest, SetValorShowsZeroAsEmptyAndTheKeypadPointIsAnyPoint)
{
    valor->SetValor(0.0);
    EXPECT_EQ(valor->text(), QString());
    valor->SetValor(80000.01);
    EXPECT_EQ(valor->text(), QStringLiteral("80.000,01"));
    const std::pair<const char*, const char*> casos[] = {{"5", "12,50"}, {"500", "12.500,00"}};
    for (const auto& [depois, mostrado] : casos) {
        valor->clear();
        Digitar(valor, QStringLiteral("12"));
        Tecla(valor, Qt::Key_Period, Qt::KeypadModifier, QStringLiteral("."));
        Digitar(valor, QString::fromUtf8(depois));
        Focar(outro);
        EXPECT_EQ(valor->text(), QString::fromUtf8(mostrado));
        Focar(valor);
    }
    EXPECT_TRUE(mensagens->Textos().isEmpty());
}

// A text the field was given that is no amount is told when the field is left, and the field
// gets back the amount it held.
TEST_F(EditValorTest, PointsCountAsThousandsOnlyBetweenGroupsOfThree)
{
    const std::pair<const char*, const char*> casos[] = {
        {"1.500,50", "1.500,50"}, {"2.000", "2.000,00"}, {"10.5", "10,50"}, {"1.5.2", "7,00"}};
    for (const auto& [texto, mostrado] : casos) {
        SCOPED_TRACE(texto);
        valor->SetValor(7.0);
        mensagens->Limpar();
        valor->setText(QString::fromUtf8(texto));
        Focar(outro);
        EXPECT_EQ(valor->text(), QString::fromUtf8(mostrado));
        EXPECT_EQ(mensagens->Textos().size(), texto == std::string_view("1.5.2") ? 1 : 0);
        Focar(valor);
    }
}

// A paste the field cannot hold is refused with the message of the check it fails, where the
// field would have dropped it without a word; the amount stays. One it can hold goes in.
TEST_F(EditValorTest, APasteTheFieldCannotHoldIsRefusedAloud)
{
    struct Caso {
        const char* colado;
        bool permiteNegativo;
        const char* mensagem; // empty: taken
        const char* mostrado;
    };
    const Caso casos[] = {
        {"-5", false, "Valor negativo.", "1.234,50"},
        {"cinco", false, "Valor Inválido!", "1.234,50"},
        {"1.5.2", false, "Valor Inválido!", "1.234,50"},
        {"1,234", false, "Parte fracionária com mais de dois dígitos.", "1.234,50"},
        {"123456789012", false, "Valor informado excede o tamanho do campo.", "1.234,50"},
        {"-5", true, "", "-5,00"},
        {" 10.5\n", false, "", "10,50"},
        {"2.000", false, "", "2.000,00"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.colado);
        valor->SetPermiteNegativo(caso.permiteNegativo);
        valor->SetValor(1234.5);
        valor->selectAll();
        mensagens->Limpar();
        QApplication::clipboard()->setText(QString::fromUtf8(caso.colado));
        QTest::keyClick(valor, Qt::Key_V, Qt::ControlModifier);
        const QString mensagem = QString::fromUtf8(caso.mensagem);
        EXPECT_EQ(mensagens->Textos(), mensagem.isEmpty() ? QStringList() : QStringList{mensagem});
        Focar(outro);
        EXPECT_EQ(valor->text(), QString::fromUtf8(caso.mostrado));
        Focar(valor);
    }
}

TEST_F(EditValorTest, EveryFocusLossCountsAsLeavingEvenWithoutAChange)
{
    valor->OnSair = [&](TEditValor*) { ++saidasValor; };
    AoSairDoCampo(outro, [&] { ++saidasOutro; });
    Focar(outro);
    Focar(valor);
    Focar(outro);
    Focar(valor);
    EXPECT_EQ(saidasValor, 2);
    EXPECT_EQ(saidasOutro, 2);
}

} // namespace
