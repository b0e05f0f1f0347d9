// Fields and records of the fixed-width toolkit: how each kind of field is stored, written and
// read back, and the messages of every refusal.

#include "delivery/registro_txt.h"
#include "model/excecoes.h"
#include "model/validador.h"

#include <gtest/gtest.h>

namespace
{

// Runs the action and returns the text of the toolkit exception it throws. When nothing is thrown
// the result is "(nenhuma)", so a refusal that fails to happen shows up as a mismatch. Exceptions
// of other types are not caught here and fail the test.
template <class Acao> QString MensagemDoCampo(Acao&& acao)
{
    try {
        acao();
    } catch (const EVeskBase& e) {
        return e.Mensagem();
    }
    return QStringLiteral("(nenhuma)");
}

// One value written to a numeric field and read back; `lido` differs from `valor` where the
// field's decimals force a rounding.
struct CasoDecimal {
    const char* spec;
    double valor;
    const char* escrito;
    double lido;
};

TEST(CampoTXT, DecimaisEscritosComOsDecimaisImplicitos)
{
    // The value is scaled by the field's decimals and padded with zeros, a minus sign taking the
    // first column: -1234.56 in N13,2 becomes 123456 and then -000000123456. Halves round away
    // from zero, so 0.125 gives 13 and -0.125 gives -13. The double nearest to 1.005 lies just
    // below it and gives 100, not 101. A value that rounds to zero, such as -0.001, loses its
    // sign.
    const CasoDecimal casos[] = {
        {"N13,2", -1234.56, "-000000123456", -1234.56},
        {"N13,2", 0.5, "0000000000050", 0.5},
        {"n13,2", 0.125, "0000000000013", 0.13},
        {"N13,2", -0.125, "-000000000013", -0.13},
        {"N13,2", 1.005, "0000000000100", 1.0},
        {"N13,2", 99999999999.99, "9999999999999", 99999999999.99},
        {"N13,2", 0, "0000000000000", 0},
        {"N13,2", -0.001, "0000000000000", 0},
        {"N10,1", 12.34, "0000000123", 12.3},
        {"N5,2", 100, "10000", 100},
        {"N13,4", 1.23456, "0000000012346", 1.2346},
    };
    for (const CasoDecimal& caso : casos) {
        TCampoTXT campo(QStringLiteral("VR"), QString::fromLatin1(caso.spec));
        campo.SetComoDecimal(caso.valor);
        EXPECT_EQ(campo.GetConteudoFormatado(), QString::fromLatin1(caso.escrito))
            << caso.spec << " " << caso.valor;
        // Reading back works on the stored digits, so it returns the rounded value and not the one
        // passed in.
        EXPECT_DOUBLE_EQ(campo.GetComoDecimal(), caso.lido) << caso.spec << " " << caso.valor;
    }
}

TEST(CampoTXT, DecimalNumCampoTextoComSeparadores)
{
    TCampoTXT campo(QStringLiteral("TX"), QStringLiteral("C10"));
    // A C10 field has no decimals, so 1234.5 is rounded to 1235 and written with a thousands dot;
    // the fraction is lost.
    campo.SetComoDecimal(1234.5);
    EXPECT_EQ(campo.GetConteudoFormatado(), QStringLiteral("1.235     "));
    // When text is read as a decimal the comma is the decimal separator.
    campo.SetConteudo(QStringLiteral("-12,5"));
    EXPECT_DOUBLE_EQ(campo.GetComoDecimal(), -12.5);
}

TEST(CampoTXT, InteiroNumCampoDecimalGuardaOsAlgarismos)
{
    TCampoTXT campo(QStringLiteral("VR"), QStringLiteral("N13,2"));
    // An integer is stored as bare digits and is not scaled by the decimals: 5 reads back as 0.05.
    // Code that means five whole units has to use SetComoDecimal.
    campo.SetComoInteiro(5);
    EXPECT_EQ(campo.GetConteudoFormatado(), QStringLiteral("0000000000005"));
    EXPECT_DOUBLE_EQ(campo.GetComoDecimal(), 0.05);
    campo.SetComoInteiro(-42);
    EXPECT_EQ(campo.GetConteudoFormatado(), QStringLiteral("-000000000042"));
}

TEST(CampoTXT, TextoNumericoComMenosDecimaisECompletado)
{
    TCampoTXT campo(QStringLiteral("VR"), QStringLiteral("N13,2"));
    // With a comma present the missing decimals are filled in: 12,5 becomes 12,50 and is stored as
    // 1250.
    campo.SetConteudo(QStringLiteral("12,5"));
    EXPECT_EQ(campo.GetConteudoFormatado(), QStringLiteral("0000000001250"));
    // Without a comma the digits are taken as already holding the implied decimals, which is the
    // form found in a file line.
    campo.SetConteudo(QStringLiteral("-000000123456"));
    EXPECT_DOUBLE_EQ(campo.GetComoDecimal(), -1234.56);

    // A fraction left empty is completed too, and the field never grows past its width.
    TCampoTXT estreito(QStringLiteral("PC"), QStringLiteral("N4,2"));
    // Completing 012, gives 01200, five digits for four columns; it fits because the leading zero
    // can go. 123, gives 12300, where no digit can be dropped, so it is refused.
    estreito.SetConteudo(QStringLiteral("012,"));
    EXPECT_EQ(estreito.GetConteudoFormatado(), QStringLiteral("1200"));
    EXPECT_EQ(MensagemDoCampo([&] { estreito.SetConteudo(QStringLiteral("123,")); }),
              QStringLiteral("Erro atribuindo conteúdo (123,) maior que o tamanho do campo (PC)"));
    EXPECT_EQ(estreito.GetConteudoFormatado(), QStringLiteral("1200")) << "the refused value is not kept";
}

TEST(CampoTXT, TextoIndicadorEData)
{
    TCampoTXT texto(QStringLiteral("NM"), QStringLiteral("C5"));
    // Blanks on both sides are removed before the text is padded on the right to its width.
    texto.SetConteudo(QStringLiteral("  ab "));
    EXPECT_EQ(texto.GetConteudoFormatado(), QStringLiteral("ab   "));
    texto.SetComoInteiro(12);
    EXPECT_EQ(texto.GetComoInteiro(), 12);

    TCampoTXT indicador(QStringLiteral("IN"), QStringLiteral("I"));
    indicador.SetComoBooleano(true);
    EXPECT_EQ(indicador.GetConteudoFormatado(), QStringLiteral("S"));
    indicador.SetComoSimNao(0);
    EXPECT_EQ(indicador.GetComoSimNao(), 0);
    // An indicator has three states: S, N and blank. 255 writes the blank, which reads back as -1,
    // so this value does not survive a round trip.
    indicador.SetComoSimNao(255);
    EXPECT_EQ(indicador.GetConteudoFormatado(), QStringLiteral(" "));
    EXPECT_EQ(indicador.GetComoSimNao(), -1);
    EXPECT_TRUE(indicador.TemConteudo()) << "a blank indicator still counts";
    // Even empty content leaves one blank, because the field always fills its single column.
    indicador.SetConteudo(QString());
    EXPECT_EQ(indicador.GetConteudo(), QStringLiteral(" "));

    TCampoTXT numero(QStringLiteral("QT"), QStringLiteral("N1"));
    // In a numeric field a boolean is the digit 1, not the letter S.
    numero.SetComoBooleano(true);
    EXPECT_EQ(numero.GetConteudoFormatado(), QStringLiteral("1"));
    EXPECT_TRUE(numero.GetComoBooleano());

    TCampoTXT data(QStringLiteral("DT"), QStringLiteral("N8"));
    // Dates are written day, month, year without separators, so 7 March 2005 is 07032005.
    data.SetComoData(QDate(2005, 3, 7));
    EXPECT_EQ(data.GetConteudoFormatado(), QStringLiteral("07032005"));
    EXPECT_EQ(data.GetComoData(), QDate(2005, 3, 7));
    // The null date is zeros in a numeric field and blanks in a text one, and both read back as
    // DataNula. An invalid QDate is written to the text field as blanks too.
    data.SetComoData(DataNula);
    EXPECT_EQ(data.GetConteudoFormatado(), QStringLiteral("00000000"));
    EXPECT_EQ(data.GetComoData(), DataNula);
    TCampoTXT dataTexto(QStringLiteral("DT"), QStringLiteral("C8"));
    dataTexto.SetComoData(QDate());
    EXPECT_EQ(dataTexto.GetConteudoFormatado(), QStringLiteral("        "));
    EXPECT_EQ(dataTexto.GetComoData(), DataNula);
}

TEST(CampoTXT, CaractereForaDaPaginaDeCodigoOcupaUmaColunaEmBranco)
{
    TCampoTXT texto(QStringLiteral("NM"), QStringLiteral("C10"));
    // The emoji takes two UTF-16 units in the QString but only one column, and Ł has no
    // Windows-1252 code, so each becomes a single blank; ó and € exist there and stay.
    texto.SetConteudo(QStringLiteral("a😀b Łó€"));
    EXPECT_EQ(texto.GetConteudoFormatado(), QStringLiteral("a b  ó€   "));
    // The string is eleven UTF-16 units long, so a width check on its raw size would wrongly
    // refuse it.
    texto.SetConteudo(QStringLiteral("123456789😀"));
    EXPECT_EQ(texto.GetConteudoFormatado(), QStringLiteral("123456789 ")) << "ten characters fit ten columns";
}

TEST(CampoTXT, Recusas)
{
    // Both of these are thrown by the constructor: a field with an unknown kind, or with more
    // decimals than columns, never comes into being.
    EXPECT_EQ(MensagemDoCampo([] { TCampoTXT(QStringLiteral("X"), QStringLiteral("X5")); }),
              QStringLiteral("Tipo de Campo inválido! - X"));
    EXPECT_EQ(MensagemDoCampo([] { TCampoTXT(QStringLiteral("X"), QStringLiteral("N1,2")); }),
              QStringLiteral("Quantidade de decimais( 2 ) maior que o tamanho do campo ( 1 )"));
    TCampoTXT texto(QStringLiteral("NM"), QStringLiteral("C10"));
    EXPECT_EQ(MensagemDoCampo([&] { texto.SetConteudo(QStringLiteral("123456789012")); }),
              QStringLiteral("Erro atribuindo conteúdo (123456789012) maior que o tamanho do campo (NM)"));
    TCampoTXT numero(QStringLiteral("VR"), QStringLiteral("N13,2"));
    EXPECT_EQ(MensagemDoCampo([&] { numero.SetConteudo(QStringLiteral("   ")); }),
              QStringLiteral("Campo VR (numérico) em branco."));
    // The expected texts are compared letter by letter, so the unaccented "atribuicao" here and
    // the accented word in the indicator's message must both stay as they are.
    EXPECT_EQ(MensagemDoCampo([&] { numero.SetConteudo(QStringLiteral("12a")); }),
              QStringLiteral("Erro na atribuicao de \"12a\" ao campo VR"));
    EXPECT_EQ(MensagemDoCampo([&] { numero.SetConteudo(QStringLiteral("1,234")); }),
              QStringLiteral("Quantidade de decimais maior que o permitido no campo VR"));
    // Scaled by 100, 1e11 needs fourteen digits, one more than the field holds; 99999999999.99 is
    // the largest that fits.
    EXPECT_EQ(MensagemDoCampo([&] { numero.SetComoDecimal(1e11); }),
              QStringLiteral("Erro atribuindo campo decimal com tamanho maior que o definido - VR"));
    TCampoTXT inteiro(QStringLiteral("QT"), QStringLiteral("N2"));
    EXPECT_EQ(MensagemDoCampo([&] { inteiro.SetComoInteiro(100); }),
              QStringLiteral("Erro atribuindo campo inteiro com tamanho maior que o definido (QT)"));
    TCampoTXT indicador(QStringLiteral("IN"), QStringLiteral("I"));
    EXPECT_EQ(MensagemDoCampo([&] { indicador.SetConteudo(QStringLiteral("X")); }),
              QStringLiteral("Erro na atribuição de \"X\" ao campo IN"));
    EXPECT_EQ(MensagemDoCampo([&] { indicador.SetComoInteiro(2); }),
              QStringLiteral("Erro atribuindo valor diferente de 0 e 1 para campo indicador (IN)"));
    EXPECT_EQ(MensagemDoCampo([&] { indicador.SetComoDecimal(0.5); }),
              QStringLiteral("Erro atribuindo valor decimal diferente de 0 e 1 para campo indicador (IN)"));
    // Storing the empty content succeeds; the refusal comes from the read after the comma, since a
    // blank is neither yes nor no. The message ends with that blank.
    EXPECT_EQ(MensagemDoCampo([&] { indicador.SetConteudo(QString()), indicador.GetComoBooleano(); }),
              QStringLiteral("Erro acessando campo tipo I como booleano - conteúdo =  "));
    texto.SetConteudo(QStringLiteral("abc"));
    EXPECT_EQ(MensagemDoCampo([&] { texto.GetComoDecimal(); }),
              QStringLiteral("Erro acessando campo (NM) \"C\" como decimal."));
    EXPECT_EQ(MensagemDoCampo([&] { texto.GetComoInteiro(); }),
              QStringLiteral("Erro acessando campo \"C\" (NM) como inteiro."));
    // Empty text has its own message, distinct from the one for text that is not a number.
    texto.SetConteudo(QString());
    EXPECT_EQ(MensagemDoCampo([&] { texto.GetComoInteiro(); }),
              QStringLiteral("Campo numérico (NM) em branco."));
}

TEST(CampoTXT, ConteudoDeChavesEZeros)
{
    // The `true` marks the field as a key. Keys never count as content, even when filled, because
    // they identify a record rather than carry data.
    TCampoTXT chave(QStringLiteral("NR_CPF"), true, QStringLiteral("C11"));
    chave.SetConteudo(QStringLiteral("12345678909"));
    EXPECT_FALSE(chave.TemConteudo());
    TCampoTXT valor(QStringLiteral("VR"), QStringLiteral("N13,2"));
    // A numeric field counts only when its value is not zero, whether the zero was set or was
    // there from the start.
    EXPECT_FALSE(valor.TemConteudo());
    valor.SetComoDecimal(0);
    EXPECT_FALSE(valor.TemConteudo());
    valor.SetComoDecimal(0.01);
    EXPECT_TRUE(valor.TemConteudo());
}

// A minimal layout of 2 + 4 + 6 + 1 = 13 columns with a key, a text, a decimal and an indicator,
// independent of the real file formats.
class RegistroTeste : public TRegistroTXT
{
  public:
    // The layout is built from this constructor because a virtual call made while the base is
    // being constructed would not reach the override below.
    RegistroTeste() { DefinirLayout(1, QStringLiteral("Z1")); }

  protected:
    void DefinirLayout(int, const QString& tipo) override
    {
        IniciarLayout(tipo);
        AdicionarCampoChave(QStringLiteral("NR_REG"), QStringLiteral("C2"), true);
        AdicionarCampo(QStringLiteral("NM"), QStringLiteral("C4"));
        AdicionarCampo(QStringLiteral("VR"), QStringLiteral("N6,2"));
        AdicionarCampo(QStringLiteral("IN"), QStringLiteral("I"));
    }
};

TEST(RegistroTXT, LinhaEscritaELidaDeVolta)
{
    RegistroTeste registro;
    EXPECT_EQ(registro.GetTamanho(), 13);
    registro.GetCampo(QStringLiteral("NR_REG")).SetConteudo(QStringLiteral("Z1"));
    // The lower-case name is deliberate: field look-up ignores case.
    registro.GetCampo(QStringLiteral("nm")).SetConteudo(QStringLiteral("ab"));
    registro.GetCampo(QStringLiteral("VR")).SetComoDecimal(-12.5);
    registro.GetCampo(QStringLiteral("IN")).SetComoBooleano(false);
    // Column by column: Z1, then ab and two blanks, then -12.5 scaled to 1250 with its sign in six
    // columns, then N.
    EXPECT_EQ(registro.GerarLinha(), QStringLiteral("Z1ab  -01250N"));

    RegistroTeste lido;
    lido.LerLinha(QStringLiteral("Z1cd  001234S"));
    EXPECT_EQ(lido.GetCampo(QStringLiteral("NM")).GetConteudo(), QStringLiteral("cd"));
    EXPECT_DOUBLE_EQ(lido.GetCampo(QStringLiteral("VR")).GetComoDecimal(), 12.34);
    EXPECT_TRUE(lido.GetCampo(QStringLiteral("IN")).GetComoBooleano());
}

TEST(RegistroTXT, LinhasRecusadas)
{
    RegistroTeste registro;
    // The length must match exactly; one column missing and one too many are both refused.
    EXPECT_EQ(MensagemDoCampo([&] { registro.LerLinha(QStringLiteral("Z1ab  00125N")); }),
              QStringLiteral("Tamanho da linha (12) diferente do tamanho do registro Z1 (13)."));
    EXPECT_EQ(MensagemDoCampo([&] { registro.LerLinha(QStringLiteral("Z1ab  001250NN")); }),
              QStringLiteral("Tamanho da linha (14) diferente do tamanho do registro Z1 (13)."));
    // This line has the right thirteen columns but six blanks in VR, so the field's own refusal
    // comes out through the record.
    EXPECT_EQ(MensagemDoCampo([&] { registro.LerLinha(QStringLiteral("Z1ab        N")); }),
              QStringLiteral("Campo VR (numérico) em branco."));
    EXPECT_EQ(MensagemDoCampo([&] { registro.GetCampo(QStringLiteral("XX")); }),
              QStringLiteral("Campo não encontrado: XX no Registro tipo Z1."));
}

TEST(RegistroTXT, RegistroOpcionalSoComZerosNaoTemConteudo)
{
    RegistroTeste registro;
    registro.GetCampo(QStringLiteral("NR_REG")).SetConteudo(QStringLiteral("Z1"));
    registro.GetCampo(QStringLiteral("VR")).SetComoDecimal(0);
    // The type is a key, the value is zero and the indicator has not been set yet, so nothing
    // counts.
    EXPECT_FALSE(registro.TemConteudo());
    registro.GetCampo(QStringLiteral("IN")).SetComoBooleano(false);
    // An indicator that was set counts even when it says no, so the record now has content.
    EXPECT_TRUE(registro.TemConteudo());
}

} // namespace
