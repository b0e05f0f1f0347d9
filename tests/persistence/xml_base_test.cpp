/*
 * Checks how attribute values are turned into XML text and back, how elements are placed and
 * compared in a pugixml tree, and where a byte string stops being valid UTF-8. Most tests walk a
 * table of inputs and expected results. The money and integer readers exist in two routes, one
 * from the attribute's bytes and one from a QString, and the tests hold both to the same answer.
 * Where a table can't cover enough values, a seeded generator adds thousands more, judged against
 * printf or against the other route. Tests share no state, as each builds its own documents, so
 * they can run in any order.
 */
#include "persistence/xml_base.h"

#include "model/validador.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace
{

TEST(AtributoXMLTest, DinheiroEscritoComVirgulaNaFormaGeral)
{
    // Negative zero loses its sign and NaN is written as "0", so neither can be recovered from the
    // text. The exponent has a capital E, no plus sign and no padding: 1e20 gives "1E20" where
    // printf would give "1e+20".
    const std::pair<double, const char*> casos[] = {{0, "0"},
                                                    {-0.0, "0"},
                                                    {1234.5, "1234,5"},
                                                    {1500.75, "1500,75"},
                                                    {-3.2, "-3,2"},
                                                    {0.1, "0,1"},
                                                    {100, "100"},
                                                    {12345678.91, "12345678,91"},
                                                    {1e20, "1E20"},
                                                    {1.5e-7, "1,5E-7"},
                                                    {std::numeric_limits<double>::quiet_NaN(), "0"}};
    for (const auto& [valor, texto] : casos)
        EXPECT_EQ(AtributoXML::FormatarDinheiro(valor), QString(texto)) << texto;
}

// Plain text down to 0.00001 in magnitude and up to 15 integer digits; the exponent form
// beyond, on either side of each limit. Every text reads back as the value it was made from,
// rounded to its 15 significant digits.
TEST(AtributoXMLTest, FormaExponencialSoForaDosLimites)
{
    // Rounding to 15 digits comes before the choice of form. 0.000009999999999999999 is below the
    // plain limit, but its nines run past 15 digits, so it rounds up to "0,00001" and stays plain;
    // 0.0000099999 doesn't round up and becomes "9,9999E-6". At the top, 1234567890123456 has 16
    // digits and loses the last to rounding.
    const std::pair<double, const char*> casos[] = {{0.0001, "0,0001"},
                                                    {0.00005, "0,00005"},
                                                    {-0.00005, "-0,00005"},
                                                    {0.00001, "0,00001"},
                                                    {0.000012345678901234, "0,000012345678901234"},
                                                    {0.00009999999999999999, "0,0001"},
                                                    {0.000009999999999999999, "0,00001"},
                                                    {0.0000099999, "9,9999E-6"},
                                                    {-0.000001, "-1E-6"},
                                                    {999999999999999, "999999999999999"},
                                                    {-999999999999999, "-999999999999999"},
                                                    {1e15, "1E15"},
                                                    {1234567890123456, "1,23456789012346E15"},
                                                    {-2.5e300, "-2,5E300"},
                                                    {5e-324, "4,94065645841247E-324"}};
    for (const auto& [valor, texto] : casos) {
        EXPECT_EQ(AtributoXML::FormatarDinheiro(valor), QString(texto)) << texto;
        // The longest "%.15g" text, such as "-4.94065645841247e-324", has 22 characters, so 32
        // bytes hold it with its terminator.
        char geral[32];
        std::snprintf(geral, sizeof geral, "%.15g", valor);
        // The expected value is the double of the 15-digit text, not `valor` itself:
        // 1234567890123456 must read back as 1234567890123460.
        EXPECT_EQ(AtributoXML::ConverterDinheiro(texto), std::strtod(geral, nullptr)) << texto;
    }
}

// Amounts of whole cents are written from the cents; every text must be the general form's
// ("%.15g" with a decimal comma, plain between 0.0001 and 1e15), for cents up and down the
// range and for other values around.
TEST(AtributoXMLTest, CentavosEscritosComoNaFormaGeral)
{
    // Independent reference for the expected text. It matches only where "%.15g" gives plain
    // digits, because printf writes exponents as "e+15" or "e-05"; the loop below skips those
    // ranges.
    const auto geral = [](double valor) {
        char texto[64];
        std::snprintf(texto, sizeof texto, "%.15g", valor);
        std::string resultado(texto);
        std::replace(resultado.begin(), resultado.end(), '.', ',');
        return resultado;
    };
    // Values such as 0.005, 2.675 and 1.005 aren't whole cents and must keep their third decimal:
    // 2.675 is "2,675", not "2,68". With 13 integer digits, as in 9999999999999.99, the cents take
    // up the fourteenth and fifteenth digits, the last ones the text can hold.
    std::vector<double> valores{0.01,
                                0.005,
                                0.015,
                                0.1,
                                0.29,
                                0.3,
                                1.1,
                                2.675,
                                10.05,
                                99.99,
                                1e13,
                                9999999999999.99,
                                9999999999999.9,
                                1e12 + 0.01,
                                4503599627370.49,
                                0.07,
                                1.005};
    // The fixed seed makes a build draw the same values on each run, so a failure can be repeated.
    std::mt19937_64 gerador(2006);
    for (int i = 0; i < 20000; ++i) {
        // Stays below 1e15, well within the integers a double holds exactly, so the division by
        // 100 is the only rounding and gives the double nearest to the amount.
        const long long centavos = static_cast<long long>(gerador() % 1000000000000000ULL);
        const long long pequenos = static_cast<long long>(gerador() % 1000000ULL);
        valores.push_back(static_cast<double>(centavos) / 100);
        valores.push_back(static_cast<double>(pequenos) / 100);
        // A hair off a whole cent, yet within 15 digits: 12.34 becomes 12.340000001. Writing it
        // from the cents would drop the tail.
        valores.push_back(static_cast<double>(pequenos) / 100 + 1e-9);
        // The shift leaves 53 bits, which a double holds exactly; the scaling by a power of two
        // then gives values with no tie to cents, all below 2^33.
        valores.push_back(
            std::ldexp(static_cast<double>(gerador() >> 11), -static_cast<int>(20 + gerador() % 40)));
    }
    // The list holds no negative values, so the range test works on magnitudes and the sign is
    // added afterwards. Zero is skipped too, being under 0.0001.
    for (const double valor : valores) {
        if (valor < 0.0001 || valor >= 1e15)
            continue; // the exponent form's ranges, checked above
        for (const double comSinal : {valor, -valor})
            ASSERT_EQ(AtributoXML::FormatarDinheiro(comSinal).toStdString(), geral(comSinal)) << comSinal;
    }
}

TEST(AtributoXMLTest, DinheiroLidoSoQuandoConverte)
{
    // Comma and point both serve as the decimal mark, but there is no thousands separator, so
    // "1.234,5" is refused instead of being read as 1234.5. "nan" and "inf" are refused although
    // strtod would take them.
    const std::pair<const char*, std::optional<double>> casos[] = {
        {"1234,5", 1234.5},    {"1500,75", 1500.75},  {" 7 ", 7.0},
        {"1.5", 1.5},          {"1E20", 1e20},        {"-0,01", -0.01},
        {"abc", std::nullopt}, {"", std::nullopt},    {"1.234,5", std::nullopt},
        {"nan", std::nullopt}, {"inf", std::nullopt}, {"1,5x", std::nullopt}};
    for (const auto& [texto, valor] : casos) {
        EXPECT_EQ(AtributoXML::ConverterDinheiro(QString::fromUtf8(texto)), valor) << texto;
        // The `const char*` argument picks the byte overload; the line above goes through QString.
        EXPECT_EQ(AtributoXML::ConverterDinheiro(texto), valor) << "bytes: " << texto;
    }
    // Outside plain ASCII the bytes take the text route: a no-break space is trimmed as a blank.
    EXPECT_EQ(AtributoXML::ConverterDinheiro("\xC2\xA0"
                                             "12,5\xC2\xA0"),
              12.5);
    EXPECT_EQ(AtributoXML::ConverterDinheiro("1\xC3\xA9"), std::nullopt);
    // None of these amounts is exact in binary, but each has at most 15 significant digits, so its
    // text leads back to the same double.
    for (double valor : {0.1, 0.07, 1234.56, 99999999.99})
        EXPECT_EQ(AtributoXML::ConverterDinheiro(AtributoXML::FormatarDinheiro(valor)), valor);
}

// Amounts read from their bytes give the very double the general conversion gives, sign of
// zero included, for every shape of digits, separators and decimals, within and past the
// fifteen digits.
TEST(AtributoXMLTest, DinheiroDosBytesIgualAoDaConversaoGeral)
{
    // No verdict is written down for these texts: odd ones such as "12,", ",5" and "-" may be read
    // or refused, as long as both routes agree. "9999999999999,99" has exactly 15 digits and
    // "99999999999999,99" one more.
    std::vector<std::string> textos{"0",
                                    "-0",
                                    "0,00",
                                    "-0,0",
                                    "12,",
                                    ",5",
                                    "-",
                                    "1,234",
                                    "007,50",
                                    "999999999999999",
                                    "9999999999999,99",
                                    "99999999999999,99",
                                    "1234567890123456",
                                    "0,1",
                                    "0.29",
                                    "-2,675",
                                    "1e5",
                                    "1 ",
                                    "+1"};
    std::mt19937_64 gerador(2005);
    for (int i = 0; i < 50000; ++i) {
        std::string texto = gerador() % 4 == 0 ? "-" : "";
        // One to 16 integer digits, leading zeros included, and up to three decimals give texts of
        // 1 to 19 digits, on both sides of the fifteen-digit limit.
        const int inteiros = 1 + static_cast<int>(gerador() % 16);
        for (int d = 0; d < inteiros; ++d)
            texto += static_cast<char>('0' + gerador() % 10);
        if (const int decimais = static_cast<int>(gerador() % 4); decimais > 0) {
            texto += gerador() % 2 ? ',' : '.';
            for (int d = 0; d < decimais; ++d)
                texto += static_cast<char>('0' + gerador() % 10);
        }
        textos.push_back(texto);
    }
    for (const std::string& texto : textos) {
        const auto dosBytes = AtributoXML::ConverterDinheiro(texto.c_str());
        const auto geral = AtributoXML::ConverterDinheiro(QString::fromStdString(texto));
        // Comparing the optionals also requires both routes to refuse the same texts. Past this
        // line `dosBytes` has a value whenever `geral` does, so both can be dereferenced below.
        ASSERT_EQ(dosBytes, geral) << texto;
        if (geral) {
            // Needed because -0.0 == 0.0: a route that lost the sign of "-0" would pass the
            // comparison above.
            ASSERT_EQ(std::signbit(*dosBytes), std::signbit(*geral)) << texto;
        }
    }
}

TEST(AtributoXMLTest, DemaisCodificacoes)
{
    pugi::xml_document documento;
    pugi::xml_node no = documento.append_child("No");
    no.append_attribute("Maiusculo") = "True";
    no.append_attribute("Verdadeiro") = "true";
    no.append_attribute("s") = "s";
    no.append_attribute("F") = "F";
    no.append_attribute("x") = "x";
    no.append_attribute("DataRuim") = "32/13/2005";
    no.append_attribute("DataVazia") = "";
    no.append_attribute("Inteiro") = " 12 ";
    no.append_attribute("NaoInteiro") = "1,5";
    // Only the exact lower-case "true" counts here; "True" reads as false.
    EXPECT_FALSE(AtributoXML::Booleano(no, "Maiusculo"));
    EXPECT_TRUE(AtributoXML::Booleano(no, "Verdadeiro"));
    EXPECT_EQ(AtributoXML::SimNao(no, "s"), SimNaoSim);
    EXPECT_EQ(AtributoXML::SimNao(no, "F"), SimNaoNao);
    // An unknown letter and an absent attribute both read as unanswered, not as a no.
    EXPECT_EQ(AtributoXML::SimNao(no, "x"), SimNaoNaoRespondido);
    EXPECT_EQ(AtributoXML::SimNao(no, "ausente"), SimNaoNaoRespondido);
    // A date that is present but unreadable gives `DataNula`, while an empty or absent one gives
    // no value, so callers can tell the two apart.
    EXPECT_EQ(AtributoXML::Data(no, "DataRuim"), DataNula);
    EXPECT_EQ(AtributoXML::Data(no, "DataVazia"), std::nullopt);
    EXPECT_EQ(AtributoXML::Data(no, "ausente"), std::nullopt);
    EXPECT_EQ(AtributoXML::Inteiro(no, "Inteiro"), 12);
    EXPECT_EQ(AtributoXML::Inteiro(no, "NaoInteiro"), std::nullopt);
    EXPECT_EQ(AtributoXML::Texto(no, "ausente"), QString());
    EXPECT_EQ(AtributoXML::Texto(no, "DataRuim"), QStringLiteral("32/13/2005"));

    // The writers create attributes the node didn't have. An unanswered yes/no becomes a single
    // blank, and an invalid QDate becomes 31/12/1870 instead of an empty text.
    AtributoXML::EscreverSimNao(no, "Resposta", SimNaoNaoRespondido);
    AtributoXML::EscreverData(no, "Data", QDate(2005, 3, 7));
    AtributoXML::EscreverData(no, "Nula", QDate());
    AtributoXML::EscreverTexto(no, "Acento", QStringLiteral("Conceição"));
    EXPECT_STREQ(no.attribute("Resposta").value(), " ");
    EXPECT_STREQ(no.attribute("Data").value(), "07/03/2005");
    EXPECT_STREQ(no.attribute("Nula").value(), "31/12/1870");
    EXPECT_EQ(AtributoXML::Texto(no, "Acento"), QStringLiteral("Conceição"));
}

// Integers read from the bytes and through the text route agree on every form, at the ends of
// the range and past them.
TEST(AtributoXMLTest, InteiroLidoComoOTextoDiz)
{
    // The negative side reaches one further than the positive: -2147483648 is read, while
    // 2147483648 is refused, not wrapped around.
    const std::pair<const char*, std::optional<int>> casos[] = {
        {"0", 0},
        {"-0", 0},
        {"7", 7},
        {"-42", -42},
        {"007", 7},
        {"999999999", 999999999},
        {"-999999999", -999999999},
        {"2147483647", 2147483647},
        {"-2147483648", std::numeric_limits<int>::min()},
        {"2147483648", std::nullopt},
        {"99999999999", std::nullopt},
        {"+5", 5},
        {" 12 ", 12},
        {"\xC2\xA0"
         "3",
         3},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"12a", std::nullopt},
        {"1,5", std::nullopt},
        {"--1", std::nullopt}};
    pugi::xml_document documento;
    pugi::xml_node no = documento.append_child("No");
    for (const auto& [texto, valor] : casos) {
        // pugixml allows repeated attribute names and a lookup finds the first, so without this
        // removal every row would read the "0" of the first one.
        no.remove_attribute("Valor");
        no.append_attribute("Valor") = texto;
        EXPECT_EQ(AtributoXML::Inteiro(no, "Valor"), valor) << texto;
        EXPECT_EQ(AtributoXML::ConverterInteiro(QString::fromUtf8(texto)), valor) << texto;
    }
    EXPECT_EQ(AtributoXML::Inteiro(no, "ausente"), std::nullopt);
}

TEST(ElementoXMLTest, InsereAposOPredecessorOuNoFim)
{
    pugi::xml_document documento;
    pugi::xml_node raiz = IniciarDocumentoXML(documento, "Declaracao", NamespaceVesk);
    raiz.append_child("Pagamentos");
    raiz.append_child("Inventariante");
    ElementoXML::ObterOuCriar(raiz, "Bens", "Pagamentos");
    ElementoXML::ObterOuCriar(raiz, "Bens", "Pagamentos"); // found, not doubled
    // No `RendImpostoPago` exists here, so the new element goes to the end of the root.
    ElementoXML::ObterOuCriar(raiz, "ATIVIDADERURAL_BRASIL", "RendImpostoPago");
    // The replacement is built in a separate document, so its content has to be carried over into
    // the target tree. The empty `Bens` gives way to it in the same place, leaving a single one.
    pugi::xml_document rascunho;
    pugi::xml_node novo = rascunho.append_child("Bens");
    novo.append_child("Bem");
    ElementoXML::Substituir(raiz, novo, "Pagamentos");
    // Comparing the whole serialized text checks order, count and namespace at once.
    EXPECT_EQ(QString::fromUtf8(SerializarDocumentoXML(documento)),
              R"(<?xml version="1.0" encoding="UTF-8"?><Declaracao xmlns="urn:vesk2006:declaracao">)"
              R"(<Pagamentos/><Bens><Bem/></Bens><Inventariante/><ATIVIDADERURAL_BRASIL/></Declaracao>)");
}

// Raw format adds no indentation or line breaks, so two texts differ only where the trees do.
std::string TextoGravado(const pugi::xml_node no)
{
    std::ostringstream saida;
    no.print(saida, "", pugi::format_raw, pugi::encoding_utf8);
    return saida.str();
}

// Every kind of node pugixml keeps; each verdict is the one a comparison of the stored texts gives.
TEST(ElementoXMLTest, MesmaArvoreSoComTudoIgualEEmOrdem)
{
    // Attribute order counts, and so does the kind of node: "x" as text, comment or CDATA are
    // three different trees. `<L/>` and `<L></L>` parse to the same one.
    const struct {
        const char* a;
        const char* b;
        bool mesma;
    } casos[] = {
        {R"(<L a="1" b="2"><I x="y"/>t<!--c--><![CDATA[d]]><?p q?></L>)",
         R"(<L a="1" b="2"><I x="y"/>t<!--c--><![CDATA[d]]><?p q?></L>)", true},
        {"<L/>", "<L></L>", true},
        {R"(<L a="1" b="2"/>)", R"(<L a="1" b="3"/>)", false},
        {R"(<L a="1" b="2"/>)", R"(<L b="2" a="1"/>)", false},
        {R"(<L a="1"/>)", R"(<L c="1"/>)", false},
        {R"(<L a="1"/>)", R"(<L a="1" b="2"/>)", false},
        {R"(<L a="1" b="2"/>)", R"(<L a="1"/>)", false},
        {"<L><I/></L>", "<L><I/><I/></L>", false},
        {"<L><I/><I/></L>", "<L><I/></L>", false},
        {"<L><I/></L>", "<L><J/></L>", false},
        {"<L>texto</L>", "<L>Texto</L>", false},
        {"<L>x</L>", "<L><!--x--></L>", false},
        {"<L>x</L>", "<L><![CDATA[x]]></L>", false},
        {"<L><?p a?></L>", "<L><?p b?></L>", false},
        {R"(<L><I><J k="1"/></I></L>)", R"(<L><I><J k="2"/></I></L>)", false},
        {R"(<?xml version="1.0"?><L/>)", R"(<?xml version="1.1"?><L/>)", false},
        {"<!DOCTYPE L><L/>", "<!DOCTYPE M><L/>", false},
        {"<L/>", "<M/>", false},
    };
    for (const auto& caso : casos) {
        pugi::xml_document a;
        pugi::xml_document b;
        // `parse_full` keeps comments, processing instructions, the declaration and the doctype,
        // which pugixml drops by default. Without it `<?p a?>` and `<?p b?>` would both vanish and
        // the trees would compare equal.
        ASSERT_TRUE(a.load_string(caso.a, pugi::parse_full)) << caso.a;
        ASSERT_TRUE(b.load_string(caso.b, pugi::parse_full)) << caso.b;
        EXPECT_EQ(ElementoXML::MesmaArvore(a, b), caso.mesma) << caso.a << " / " << caso.b;
        // Run both ways round, so a comparison that stops when its first tree runs out of children
        // or attributes is caught.
        EXPECT_EQ(ElementoXML::MesmaArvore(b, a), caso.mesma) << caso.b << " / " << caso.a;
        // Tests the table itself: the expected verdict must match what the printed texts say.
        EXPECT_EQ(TextoGravado(a) == TextoGravado(b), caso.mesma) << caso.a << " / " << caso.b;
    }
    pugi::xml_document um;
    um.load_string("<L/>");
    // Two null nodes are the same tree, but a null node and a real one are not.
    EXPECT_TRUE(ElementoXML::MesmaArvore(pugi::xml_node(), pugi::xml_node()));
    EXPECT_FALSE(ElementoXML::MesmaArvore(pugi::xml_node(), um.first_child()));
}

} // namespace

// The limits of well-formed UTF-8: the largest and smallest sequence of each length pass,
// overlong forms, surrogates, values past U+10FFFF and cut or stray bytes do not.
TEST(Utf8Test, PrimeiroByteInvalidoNosLimites)
{
    // The result is the offset where the bad sequence starts, not the byte that breaks it, and -1
    // when the text is valid: "ok" followed by a cut sequence gives 2, and E2 82 followed by "a"
    // gives 0, though the "a" is at 2. That literal is split because a hex escape takes in any hex
    // digits after it, and "a" is one.
    const std::pair<std::string, std::ptrdiff_t> casos[] = {
        {"", -1},
        {"abc", -1},
        {"\x7F", -1},
        {"\xC2\x80", -1},         // U+0080
        {"\xDF\xBF", -1},         // U+07FF
        {"\xE0\xA0\x80", -1},     // U+0800
        {"\xED\x9F\xBF", -1},     // U+D7FF
        {"\xEE\x80\x80", -1},     // U+E000
        {"\xEF\xBF\xBF", -1},     // U+FFFF
        {"\xF0\x90\x80\x80", -1}, // U+10000
        {"\xF4\x8F\xBF\xBF", -1}, // U+10FFFF
        {"a\x80", 1},             // stray continuation
        {"\xC0\xAF", 0},          // overlong "/"
        {"\xC1\xBF", 0},
        {"\xE0\x9F\xBF", 0},     // overlong U+07FF
        {"\xED\xA0\x80", 0},     // surrogate U+D800
        {"\xF0\x8F\xBF\xBF", 0}, // overlong U+FFFF
        {"\xF4\x90\x80\x80", 0}, // U+110000
        {"\xF5\x80\x80\x80", 0},
        {"\xFF", 0},
        {"ok\xE2\x82", 2}, // cut at the end
        {"\xE2\x82"
         "a",
         0}, // cut in the middle
        {"\xF0\x90\x80"
         "a",
         0},
    };
    // Failures print the bytes in hex, since many of the inputs aren't valid text.
    for (const auto& [texto, esperado] : casos)
        EXPECT_EQ(PrimeiroByteUtf8Invalido(texto.data(), texto.size()), esperado)
            << QByteArray::fromStdString(texto).toHex().constData();
}
