/*
 * Pins down the string, number, date and character-set helpers of TClasseStr by comparing inputs
 * with exact expected results. The helpers are static and share no state, so the tests can run in
 * any order and a new case usually means one more table row. Several tables hold values where an
 * obvious implementation would differ, such as cents that binary fractions cannot hold, signs
 * inside padded text or cells at the edge of a grid. How a helper reports bad input varies: a
 * neutral value, false or an exception, and callers depend on which.
 */
#include "model/classe_str.h"

#include <cmath>
#include <gtest/gtest.h>

#include "model/excecoes.h"

// ---------------------------------------------------------------------------------------
// TruncarValor

struct CasoTruncar {
    double valor;
    double esperado;
};

class TruncarValorTest : public ::testing::TestWithParam<CasoTruncar>
{
};

TEST_P(TruncarValorTest, CortaNosCentavosEscritos)
{
    const auto [valor, esperado] = GetParam();
    // The comparison is exact on purpose: the result must be the same double as the written
    // literal, not merely close to it.
    EXPECT_EQ(TClasseStr::TruncarValor(valor), esperado) << "valor " << valor;
}

INSTANTIATE_TEST_SUITE_P(Tabela, TruncarValorTest,
                         ::testing::Values(CasoTruncar{2.34996, 2.35}, // within 0.00005 below the next cent
                                           CasoTruncar{2.3449, 2.34},
                                           CasoTruncar{-1234.5678, -1234.56}, // towards zero
                                           CasoTruncar{0.29, 0.29}, // 0.29 * 100 is 28.999999999999996
                                           CasoTruncar{2668.4399999999996, 2668.44},
                                           CasoTruncar{10.999, 10.99}, CasoTruncar{-10.999, -10.99},
                                           CasoTruncar{10.99996, 11.00}, CasoTruncar{0.0, 0.0},
                                           CasoTruncar{99999999999.99, 99999999999.99}));

TEST(TruncarValor, SomaDeCentavosVoltaAoCentavoExato)
{
    double soma = 0;
    // Ten additions of 0.1 end just below 1.0, so cutting without a tolerance would give 0.99.
    for (int i = 0; i < 10; ++i)
        soma += 0.1;
    EXPECT_EQ(TClasseStr::TruncarValor(soma), 1.0);
    EXPECT_EQ(TClasseStr::TruncarValor(1234.56 + 1433.88), 2668.44);
}

TEST(TruncarValor, ZeroNegativoViraZero)
{
    // Negative zero compares equal to zero, so the sign bit has to be tested directly.
    EXPECT_FALSE(std::signbit(TClasseStr::TruncarValor(-0.001)));
}

// ---------------------------------------------------------------------------------------
// Text routines

TEST(ClasseStrTexto, EspacosEPontuacao)
{
    EXPECT_EQ(TClasseStr::RetirarEspacos(" a b  c "), "abc");
    // Runs of blanks shrink to one, and the ends are trimmed, including the tab.
    EXPECT_EQ(TClasseStr::CompactarEspacos("  a   b  c \t"), "a b c");
    // Dots, hyphens, slashes and underscores go, but the space stays.
    EXPECT_EQ(TClasseStr::RetirarPontuacao("111.444.777-35 a/b_c"), "11144477735 abc");
    EXPECT_EQ(TClasseStr::RetirarCaractere("a-b-c", u'-'), "abc");
}

TEST(ClasseStrTexto, DigitosComExtras)
{
    // Empty text counts as digits only, so a caller that needs a value must test for emptiness
    // itself. A minus sign is also accepted, while a separator must be passed as an extra
    // character.
    EXPECT_TRUE(TClasseStr::ContemSoDigitos(""));
    EXPECT_TRUE(TClasseStr::ContemSoDigitos("-123"));
    EXPECT_FALSE(TClasseStr::ContemSoDigitos("12,3"));
    EXPECT_TRUE(TClasseStr::ContemSoDigitos("12,3", u','));
    EXPECT_TRUE(TClasseStr::ContemSoDigitos("1.2,3", u',', u'.'));
    // The currency sign, the blank and the thousands dot are dropped; the minus sign and the given
    // comma survive.
    EXPECT_EQ(TClasseStr::FiltrarDigitos("R$ -1.234,5", u','), "-1234,5");
}

// An extra of '\0' means that no character besides digits and the sign is kept.
struct CasoCompletar {
    const char* texto;
    char extra;
    int largura;
    const char* esperado;
};

TEST(ClasseStrTexto, CompletarZeros)
{
    // The width includes the sign, which is moved to the front: "00-12" becomes "-0012". Text that
    // is too long loses its right end, so "123456" at width 3 gives "123", and empty text becomes
    // all zeros.
    const CasoCompletar casos[] = {
        {"12", '\0', 5, "00012"},   {"00-12", '\0', 5, "-0012"},     {"-12", '\0', 5, "-0012"},
        {"123456", '\0', 3, "123"}, {"1.234,5", ',', 8, "001234,5"}, {"", '\0', 3, "000"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(TClasseStr::CompletarZeros(c.texto, QChar(c.extra), c.largura), c.esperado) << c.texto;
}

TEST(ClasseStrTexto, CompletarZeros13)
{
    // Zero yields empty text instead of thirteen zeros.
    EXPECT_EQ(TClasseStr::CompletarZeros13("0"), "");
    EXPECT_EQ(TClasseStr::CompletarZeros13("12"), "0000000000012");
    EXPECT_EQ(TClasseStr::CompletarZeros13("  12 "), "0000000000012");
    // Unlike CompletarZeros, this one returns text longer than its width uncut.
    EXPECT_EQ(TClasseStr::CompletarZeros13("12345678901234"), "12345678901234");
}

TEST(ClasseStrTexto, CamposSeparados)
{
    const QString texto = "Bens,2,120,17,17";
    EXPECT_EQ(TClasseStr::ContarCampos(texto, u','), 5);
    // Fields are counted from 1; position 0 and positions past the end give empty text, the same
    // answer as an empty field.
    EXPECT_EQ(TClasseStr::ObterCampo(texto, u',', 1), "Bens");
    EXPECT_EQ(TClasseStr::ObterCampo(texto, u',', 3), "120");
    EXPECT_EQ(TClasseStr::ObterCampo(texto, u',', 6), "");
    EXPECT_EQ(TClasseStr::ObterCampo(texto, u',', 0), "");
    // A leading separator opens no field, but a doubled one inside does: the fields here are "a",
    // empty and "b".
    EXPECT_EQ(TClasseStr::ContarCampos(",a,,b", u','), 3);
    EXPECT_EQ(TClasseStr::ObterCampo(",a,,b", u',', 2), "");
    EXPECT_EQ(TClasseStr::ContarCampos("", u','), 0);
}

TEST(ClasseStrTexto, PontuarCPFCNPJ)
{
    EXPECT_EQ(TClasseStr::PontuarCPFCNPJ("11144477735"), "111.444.777-35");
    EXPECT_EQ(TClasseStr::PontuarCPFCNPJ("11222333000181"), "11.222.333/0001-81");
    // The length picks the mask, 11 digits or 14; other text comes back unchanged.
    EXPECT_EQ(TClasseStr::PontuarCPFCNPJ("123"), "123");
}

TEST(ClasseStrTexto, CopiarBytesDoPrimeiroAoUltimo)
{
    char buffer[] = "abcdef";
    // Going forward, each byte read is the one just written, so the "a" spreads over four places
    // and "f" stays. A copy that protects overlapping ranges would give "aabcdf" instead.
    TClasseStr::CopiarBytes(buffer + 1, buffer, 4); // overlapping: repeats the first byte
    EXPECT_STREQ(buffer, "aaaaaf");
}

// ---------------------------------------------------------------------------------------
// Numbers in text

TEST(ClasseStrNumero, ConverterTextoEmValor)
{
    // With a comma as decimal mark, the dot is dropped as a thousands separator.
    EXPECT_DOUBLE_EQ(TClasseStr::ConverterTextoEmValor("1.234,56", u','), 1234.56);
    EXPECT_DOUBLE_EQ(TClasseStr::ConverterTextoEmValor("R$ -12,5", u','), -12.5);
    EXPECT_DOUBLE_EQ(TClasseStr::ConverterTextoEmValor("12.5", u'.'), 12.5);
    // Empty or malformed text gives 0.0 without an exception, so the result alone cannot tell bad
    // input from a real zero.
    EXPECT_EQ(TClasseStr::ConverterTextoEmValor("", u','), 0.0);
    EXPECT_EQ(TClasseStr::ConverterTextoEmValor("abc", u','), 0.0);
    EXPECT_EQ(TClasseStr::ConverterTextoEmValor("1-2", u','), 0.0);
    EXPECT_EQ(TClasseStr::ConverterTextoEmValor("1,2,3", u','), 0.0);
}

TEST(ClasseStrNumero, ValidarTextoValor)
{
    // The limit is 11 characters before the comma, sign included, and two digits after it.
    EXPECT_TRUE(TClasseStr::ValidarTextoValor("12345678901,99"));
    EXPECT_TRUE(TClasseStr::ValidarTextoValor("-1234567890,5"));
    EXPECT_FALSE(TClasseStr::ValidarTextoValor("123456789012"));
    EXPECT_FALSE(TClasseStr::ValidarTextoValor("-12345678901")); // the sign counts
    EXPECT_FALSE(TClasseStr::ValidarTextoValor("1,234"));
    // Text that is not a number throws, whereas a number that is too long returns false. The
    // thousands dot falls in the first group, so formatted text must be stripped before this call.
    EXPECT_THROW(TClasseStr::ValidarTextoValor("abc"), EValorMonetarioInvalido);
    EXPECT_THROW(TClasseStr::ValidarTextoValor("1.234,56"), EValorMonetarioInvalido);
}

// ---------------------------------------------------------------------------------------
// Dates

TEST(ClasseStrData, NormalizarData)
{
    // Two-digit years are expanded, 05 to 2005 and 99 to 1999, and an untouched input mask passes
    // through as it is. 29/02/2004 is valid because 2004 is a leap year.
    const std::pair<const char*, const char*> casos[] = {
        {"01/02/05", "01/02/2005"},   {"01/02/99", "01/02/1999"},   {"__/__/____", "__/__/____"},
        {"01/02/2005", "01/02/2005"}, {"1_/2_/1999", "01/02/1999"}, // a short day does not move the year
        {"29/02/2004", "29/02/2004"},
    };
    for (const auto& [texto, esperado] : casos)
        EXPECT_EQ(TClasseStr::NormalizarData(texto), esperado) << texto;
}

TEST(ClasseStrData, NormalizarDataRecusaoQueNaoEData)
{
    for (const char* texto :
         {"31/02/2005", "29/02/2005", "ab/cd/efgh", "01/02", "", "01/13/2005", "01/02/20055"}) {
        // The try block checks the message as well as the type; ADD_FAILURE lets the loop go on to
        // the remaining texts when one is accepted.
        try {
            TClasseStr::NormalizarData(texto);
            ADD_FAILURE() << texto << " aceito";
        } catch (const EDataInvalida& e) {
            EXPECT_EQ(e.Mensagem(), "Data inválida") << texto;
        }
    }
}

// ---------------------------------------------------------------------------------------
// Tri-state answers

TEST(ClasseStrSimNao, ConversoesIdaEVolta)
{
    // Only a single recognised letter counts as an answer: "SIM" is as unanswered as a blank, and
    // both give 255.
    const std::pair<const char*, TSimNao> textos[] = {
        {"S", 1}, {"s", 1}, {"v", 1}, {"N", 0}, {"f", 0}, {"x", 255}, {"", 255}, {" ", 255}, {"SIM", 255}};
    for (const auto& [texto, esperado] : textos)
        EXPECT_EQ(TClasseStr::ConverterTextoParaSimNao(texto), esperado) << texto;

    EXPECT_EQ(TClasseStr::ConverterSimNaoParaTexto(1), "S");
    EXPECT_EQ(TClasseStr::ConverterSimNaoParaTexto(0), "N");
    EXPECT_EQ(TClasseStr::ConverterSimNaoParaTexto(255), " ");
    for (TSimNao valor : {TSimNao{0}, TSimNao{1}, TSimNao{255}})
        EXPECT_EQ(TClasseStr::ConverterIndiceParaSimNao(TClasseStr::ConverterSimNaoParaIndice(valor)), valor);
    // The index order is the reverse of the stored values: yes is 1 but sits at index 0, and no is
    // 0 but sits at index 1.
    EXPECT_EQ(TClasseStr::ConverterSimNaoParaIndice(1), 0);
    EXPECT_EQ(TClasseStr::ConverterSimNaoParaIndice(0), 1);
    // An index outside the known choices falls back to unanswered.
    EXPECT_EQ(TClasseStr::ConverterIndiceParaSimNao(7), 255);
}

// ---------------------------------------------------------------------------------------
// Grid navigation on columns 1 to 3 and rows 1 to 2

struct CasoCelula {
    const char* direcao;
    int coluna, linha;
    int colunaEsperada, linhaEsperada;
};

TEST(ClasseStrGrade, CelulaVizinha)
{
    using Navegar = QRect (*)(int, int, int, int, int, int);
    // The four functions share one signature, so a case chooses its function by the text in
    // direcao, which must equal one of these names for the case to run.
    const std::pair<const char*, Navegar> direcoes[] = {{"direita", TClasseStr::CelulaADireita},
                                                        {"esquerda", TClasseStr::CelulaAEsquerda},
                                                        {"abaixo", TClasseStr::CelulaAbaixo},
                                                        {"acima", TClasseStr::CelulaAcima}};
    // Sideways moves run along rows and vertical ones along columns, wrapping at the edges: right
    // from column 3, row 1 goes to column 1, row 2, and down from column 2, row 2 goes to column
    // 3, row 1. Past the last cell comes the first, and the reverse.
    const CasoCelula casos[] = {
        {"direita", 1, 1, 2, 1},  {"direita", 3, 1, 1, 2},  {"direita", 3, 2, 1, 1}, {"esquerda", 2, 2, 1, 2},
        {"esquerda", 1, 2, 3, 1}, {"esquerda", 1, 1, 3, 2}, {"abaixo", 2, 1, 2, 2},  {"abaixo", 2, 2, 3, 1},
        {"abaixo", 3, 2, 1, 1},   {"acima", 2, 2, 2, 1},    {"acima", 2, 1, 1, 2},   {"acima", 1, 1, 3, 2},
    };
    for (const auto& c : casos) {
        for (const auto& [nome, navegar] : direcoes) {
            if (QString(nome) != c.direcao)
                continue;
            // The limits are passed as last column, last row, first column, first row.
            const QRect celula = navegar(c.coluna, c.linha, 3, 2, 1, 1);
            EXPECT_EQ(celula.left(), c.colunaEsperada) << nome << " de " << c.coluna << "," << c.linha;
            // QRect counts its right and bottom edges as inside, so equal edges mean exactly one
            // cell.
            EXPECT_EQ(celula.right(), c.colunaEsperada);
            EXPECT_EQ(celula.top(), c.linhaEsperada) << nome << " de " << c.coluna << "," << c.linha;
            EXPECT_EQ(celula.bottom(), c.linhaEsperada);
        }
    }
}

// ---------------------------------------------------------------------------------------
// Windows-1252

TEST(ClasseStrWindows1252, TodosOsBytesIdaEVolta)
{
    // The 256 values include the zero byte and the few codes that Windows-1252 leaves unassigned,
    // so both conversions have to agree on those too.
    QByteArray todos;
    for (int b = 0; b < 256; ++b)
        todos.append(static_cast<char>(b));
    EXPECT_EQ(TClasseStr::ParaWindows1252(TClasseStr::DeWindows1252(todos)), todos);
}

TEST(ClasseStrWindows1252, CodigosDaPaginaENaoRepresentaveis)
{
    EXPECT_EQ(TClasseStr::CodigoWindows1252(U'€'), 0x80);
    // Here the page code differs from Unicode, where this letter is 376; for ç both are 231.
    EXPECT_EQ(TClasseStr::CodigoWindows1252(U'Ÿ'), 159);
    EXPECT_EQ(TClasseStr::CodigoWindows1252(U'ç'), 231);
    EXPECT_EQ(TClasseStr::CodigoWindows1252(U'Ł'), -1);
    // A character without a code becomes a question mark. The escape \xE3 ends before "o" because
    // that is no hex digit; a letter from a to f there would be read as part of it.
    EXPECT_EQ(TClasseStr::ParaWindows1252(QStringLiteral("Ação Ł")), QByteArray("A\xE7\xE3o ?"));
    // The second argument is the starting sum, and é counts by its page code 233, not by its UTF-8
    // bytes.
    EXPECT_EQ(TClasseStr::SomarCodigosCaracteres(QStringLiteral("Aé"), 10), 10 + 65 + 233);
}
