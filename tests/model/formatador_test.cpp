/*
 * Checks the conversions between stored values and Brazilian display text: masks for CPF and CNPJ,
 * money amounts, and the clean-up of free text. The calls are static and independent of each
 * other, so most tests are tables of input and expected output, with the input printed when a case
 * fails.
 */
#include "model/formatador.h"

#include <gtest/gtest.h>

#include "model/classe_str.h"

TEST(FormatadorMascaras, CPFeCNPJ)
{
    // Punctuation is removed first and the remaining length picks the mask: 11 digits for CPF, 14
    // for CNPJ. Text already masked therefore comes back the same.
    const std::pair<const char*, const char*> casos[] = {
        {"11144477735", "111.444.777-35"},
        {"111.444.777-35", "111.444.777-35"},
        {"11222333000181", "11.222.333/0001-81"},
        {"11.222.333/0001-81", "11.222.333/0001-81"},
        {"12345", "12345"}, // other lengths: punctuation removed only
        {"1.2-3", "123"},
    };
    for (const auto& [texto, esperado] : casos)
        EXPECT_EQ(Formatador::FormatarCPFCNPJ(texto), esperado) << texto;
}

TEST(FormatadorMascaras, CPFCurtoCompletadoComBrancos)
{
    // A short CPF is filled with blanks up to eleven places so the separators keep their position;
    // a long one is cut, here losing its twelfth digit.
    EXPECT_EQ(Formatador::FormatarCPF("123"), "123.   .   -  ");
    EXPECT_EQ(Formatador::FormatarCPF("111444777351"), "111.444.777-35");
}

TEST(FormatadorMascaras, CNPJCurtoNaoECompletado)
{
    EXPECT_EQ(Formatador::FormatarCNPJ("112223330001"), "11.222.333/0001-");
    EXPECT_EQ(Formatador::FormatarCNPJ("1122233"), "11.222.33-/");
}

struct CasoValor {
    double valor;
    const char* duasCasas;
    const char* quatroCasas;
};

TEST(FormatadorValor, FormatoBrasileiro)
{
    // 10.125 and 0.03125 are exact in binary, so they are true ties at two and at four places and
    // really test the rounding direction.
    const CasoValor casos[] = {
        {1234567.8, "1.234.567,80", "1.234.567,8000"},
        {0, "0,00", "0,0000"},
        {-1234.5, "-1.234,50", "-1.234,5000"},
        {999.999, "1.000,00", "999,9990"}, // rounded, not truncated
        {-0.001, "0,00", "-0,0010"},       // no "-0,00"
        {12345678901.99, "12.345.678.901,99", "12.345.678.901,9900"},
        {100, "100,00", "100,0000"},
        {10.125, "10,13", "10,1250"}, // exactly half a cent goes up, not to the even cent
        {-10.125, "-10,13", "-10,1250"},
        {0.03125, "0,03", "0,0313"},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(Formatador::FormatarValor(c.valor), c.duasCasas) << c.valor;
        EXPECT_EQ(Formatador::FormatarValor4Decimais(c.valor), c.quatroCasas) << c.valor;
    }
}

TEST(FormatadorValor, TextoDeVoltaAoNumero)
{
    // The round trip works because these amounts have at most two decimals; a third would be lost
    // in the text.
    for (double valor : {0.0, 0.29, 1234567.8, -1234.5, 12345678901.99})
        EXPECT_DOUBLE_EQ(Formatador::ConverterTextoValor(Formatador::FormatarValor(valor)), valor);
    EXPECT_EQ(Formatador::ConverterTextoValor("abc"), 0.0);
    EXPECT_EQ(Formatador::FormatarTextoNumerico("R$ 1.234,56"), "1234,56");
}

TEST(FormatadorNormalizar, TextoEntrega)
{
    // Accented letters become plain capitals and characters with no counterpart become a blank.
    // The literal with \x7f is split because the c after it is a hexadecimal digit and would be
    // read as part of the escape.
    const std::pair<QString, QString> casos[] = {
        {QStringLiteral("Ação São João"), QStringLiteral("ACAO SAO JOAO")},
        {QStringLiteral("a\"b'c=d[e]f^g`h{i}~j"), QStringLiteral("A B C D E F G H I  J")},
        {QStringLiteral("ÀÁÂÃÄÅÆàæª"), QStringLiteral("AAAAAAAAAA")},
        {QStringLiteral("Çç¢ÈËèëÌÏìïÑñ"), QStringLiteral("CCCEEEEIIIINN")},
        {QStringLiteral("ÒÖòöºÙÜùüÝýÿŸ"), QStringLiteral("OOOOOUUUUYYYY")},
        {QStringLiteral("ÐרÞßð÷øþ€£"), QString(10, u' ')},
        {QStringLiteral("Rua 7, nº 10 #2 & (fundos) _x"), QStringLiteral("RUA 7, NO 10 #2 & (FUNDOS) _X")},
        {QStringLiteral("a\tb\x7f"
                        "cŁ"),
         QStringLiteral("A B C ")},
    };
    for (const auto& [texto, esperado] : casos) {
        const QString resultado = Formatador::NormalizarTextoEntrega(texto);
        EXPECT_EQ(resultado, esperado) << texto.toStdString();
        // Replacement is one for one: a character is never dropped or expanded, so positions in
        // the text stay valid.
        EXPECT_EQ(resultado.size(), texto.size());
    }
}

TEST(FormatadorNormalizar, TextoMantemCaixaEAcentos)
{
    // This variant keeps case, accents and ª º ¢, which the delivery variant turns into A, O and
    // C; quotes, tilde, Ð and ß still become blanks.
    EXPECT_EQ(Formatador::NormalizarTexto(QStringLiteral("Ação \"x\" ÿŸ ~ Ð")),
              QStringLiteral("Ação  x  ÿŸ    "));
    EXPECT_EQ(Formatador::NormalizarTexto(QStringLiteral("ª º ¢ ß")), QStringLiteral("ª º ¢  "));
}
