/*
 * Checks the slip's pure text functions, from counting digits up to the 44-digit code, its typed
 * line, the bars and the wrapping of names and free text. The builders give valid slips; the later
 * tests take a fresh one, change what the case is about and ask whether the slip is still valid or
 * still gets a code. Digit extraction, day of year and the modulo 10 digit are tested first
 * because the expected codes can be traced through them. No test shares state with another, so
 * their order is free.
 */
#include "slip/darf_codigo.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace
{

// The slip of the program's first quota: CPF payer, kind 1, valid until the due date.
ArgumentosDarfPreto QuotaComCpf()
{
    // numeroReferencia is left unset, so it holds no non-zero digit and does not stand in the way
    // of the barcode. A test that wants one has to fill it in.
    ArgumentosDarfPreto a;
    a.nome = QStringLiteral("JOSÉ DA SILVA");
    a.telefone = QStringLiteral("61  3333-4444");
    a.periodo = QStringLiteral("31/12/2005");
    a.cpfCnpj = QStringLiteral("123.456.789-09");
    a.codigoReceita = QStringLiteral("0211");
    a.vencimento = QStringLiteral("28/04/2006");
    a.principal = QStringLiteral("1.234,56");
    a.multa = QStringLiteral("0,00");
    a.juros = QStringLiteral("0,00");
    a.total = QStringLiteral("1.234,56");
    a.linhaLivre = QStringLiteral("VESK 2006");
    a.textoLivre = QStringLiteral("Quota 1");
    a.validoAte = QStringLiteral("28/04/2006");
    a.linhaSegundaVia = QStringLiteral(" ");
    a.domicilio = QStringLiteral(" ");
    a.tipo = QStringLiteral("1");
    return a;
}

// A kind 2 slip with a CNPJ, made from the quota so that the dates and the zero additions stay the
// same. With validoAte empty, the 6118 in its expected code can only come from the due date,
// 28/04/2006.
ArgumentosDarfPreto FinePagaComCnpj()
{
    ArgumentosDarfPreto a = QuotaComCpf();
    a.cpfCnpj = QStringLiteral("12.345.678/0001-95");
    a.codigoReceita = QStringLiteral("5320");
    a.principal = a.total = QStringLiteral("50,00");
    a.validoAte.clear();
    a.tipo = QStringLiteral("2");
    return a;
}

// The other slip type, with its own overload of CodigoBarras and ArgumentosValidos. It has no due
// date or kind; it carries accumulated revenue and a percentage, which both go into its code.
ArgumentosDarfVerde SimplesDeJaneiro()
{
    ArgumentosDarfVerde a;
    a.nomeEmpresa = QStringLiteral("PADARIA BOM PÃO LTDA");
    a.telefone = QStringLiteral("61  3333-4444");
    a.periodo = QStringLiteral("31/12/2005");
    a.cnpj = QStringLiteral("12.345.678/0001-95");
    a.codigoReceita = QStringLiteral("6106");
    a.receitaBrutaAcumulada = QStringLiteral("120.000,00");
    a.percentual = QStringLiteral("5,40");
    a.principal = a.total = QStringLiteral("540,00");
    a.multa = a.juros = QStringLiteral("0,00");
    a.validoAte = QStringLiteral("31/01/2006");
    return a;
}

// One foreign character, a blank included, turns the whole count into 0 instead of being skipped:
// "12a" gives 0, not 2. Comma, dot, slash, hyphen and percent sign are passed over. An empty text
// also gives 0, so the result alone does not tell empty from malformed.
TEST(ContarDigitos, CountsDigitsAndRefusesForeignCharacters)
{
    const struct {
        const char* texto;
        int digitos;
    } casos[] = {
        {"0,00", 3},
        {"", 0},
        {"1 234,00", 0},
        {"12a", 0},
        {"999.999.999-99", 11},
        {"5,40%", 3},
        {"31/12/2005", 8},
        {" 1", 0},
        {"12.345.678/0001-95", 14},
    };
    for (const auto& caso : casos)
        EXPECT_EQ(ContarDigitos(QString::fromUtf8(caso.texto)), caso.digitos) << caso.texto;
}

// Two results: the digits go to the second argument, and the return value counts those that are
// not zero. "1.050,00" leaves 105000 and returns 2, for the 1 and the 5. A return of 0 thus means
// an amount of nothing, however many zeros were written.
TEST(ExtrairDigitos, CopiesDigitsAndCountsTheNonZeroOnes)
{
    // Starts with rubbish to show that the output is replaced, not appended to; the last call must
    // likewise empty it.
    QString digitos = QStringLiteral("lixo");
    EXPECT_EQ(ExtrairDigitos(QStringLiteral("0,00"), digitos), 0);
    EXPECT_EQ(digitos, QStringLiteral("000"));
    EXPECT_EQ(ExtrairDigitos(QStringLiteral("1.050,00"), digitos), 2);
    EXPECT_EQ(digitos, QStringLiteral("105000"));
    EXPECT_EQ(ExtrairDigitos(QString(), digitos), 0);
    EXPECT_TRUE(digitos.isEmpty());
}

// The result is the year's last digit and the day of the year in three digits: 28/04/2006 is 31 +
// 28 + 31 + 28 = 118, hence 6118. The separators may be missing, but eight digits and a real date
// are required, so 1/1/2006 and 29/02/2005 give nothing.
TEST(DiaDoAnoData, GivesLastYearDigitAndDayOfYear)
{
    const struct {
        const char* data;
        const char* esperado; // nullptr: no such date
    } casos[] = {
        {"31/12/2005", "5365"},  {"28/04/2006", "6118"},  {"01/01/2001", "1001"},
        {"31/12/2004", "4366"},  {"29/02/2005", nullptr}, {"31/04/2006", nullptr},
        {"00/01/2006", nullptr}, {"1/1/2006", nullptr},   {"01012010", "0001"},
    };
    for (const auto& caso : casos) {
        // The fallback text makes a missing value fail as a readable mismatch, where dereferencing
        // an empty optional would be undefined.
        const auto dia = DiaDoAnoData(QString::fromLatin1(caso.data));
        if (caso.esperado)
            EXPECT_EQ(dia.value_or(QStringLiteral("nada")), QString::fromLatin1(caso.esperado)) << caso.data;
        else
            EXPECT_FALSE(dia.has_value()) << caso.data;
    }
}

// Weights 2, 1, 2, 1 run from the left, the digits of a two-digit product are added together, and
// the result is what the sum lacks to the next ten. "55": 5 x 2 = 10 counts 1, plus 5 is 6, so 4.
// "91": 9 + 1 = 10, which gives 0 and not 10.
TEST(DigitoModulo10, WeighsTwoOneFromTheFirstDigit)
{
    const struct {
        const char* digitos;
        int digito;
    } casos[] = {
        {"1", 8},           {"5", 9},  {"9", 1},  {"91", 0},          {"0000000000", 0},
        {"12345678901", 5}, {"55", 4}, {"19", 9}, {"34560064611", 0}, {"85620000012", 8},
    };
    for (const auto& caso : casos)
        EXPECT_EQ(DigitoModulo10(QString::fromLatin1(caso.digitos)), caso.digito) << caso.digitos;
}

// Codes worked out by hand, digit by digit, from the composition table.
struct CasoCodigo {
    const char* nome;
    // Called in the test body, so the code is composed when the case runs and not while the cases
    // are registered. It also lets both slip types share one case type.
    std::function<std::optional<QString>()> codigo;
    const char* esperado;
    // The code cut into four groups of 11 digits, with the modulo 10 digit of the group after a
    // hyphen and four blanks between groups: 4 x 13 + 3 x 4 = 64 characters.
    const char* linha;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CasoCodigo. Without it a failure would show the case as raw bytes.
void PrintTo(const CasoCodigo& caso, std::ostream* saida)
{
    *saida << caso.nome;
}

class CodigoDeBarras : public testing::TestWithParam<CasoCodigo>
{
};

TEST_P(CodigoDeBarras, ComposesTheFortyFourDigitsAndTheirLine)
{
    const auto codigo = GetParam().codigo();
    // Stops here when there is no code, since the lines below dereference the optional.
    ASSERT_TRUE(codigo.has_value());
    EXPECT_EQ(*codigo, QString::fromLatin1(GetParam().esperado));
    EXPECT_EQ(LinhaDigitavel(*codigo), QString::fromLatin1(GetParam().linha));
    EXPECT_EQ(LinhaDigitavel(*codigo).size(), 64);
}

// In the CPF example, after 856 and a check digit come the total in 11 digits (00000123456), 0064,
// the day 6118, a 0 and the CPF filled to 12 places, the revenue code 0211 and the period 5365.
// The CNPJ has a 1 instead of that 0, then its first 12 digits. The Simples code ends in the
// CNPJ's first 8 digits, the revenue in 9 and the percentage in 4. The fourth digit is the modulo
// 10 of the other 43: here they add to 138, so 2.
INSTANTIATE_TEST_SUITE_P(
    Exemplos, CodigoDeBarras,
    testing::Values(CasoCodigo{"CpfTipo1", [] { return CodigoBarras(QuotaComCpf()); },
                               "85620000012345600646118012345678909002115365",
                               "85620000012-8    34560064611-0    80123456789-0    09002115365-6"},
                    CasoCodigo{"CnpjTipo2", [] { return CodigoBarras(FinePagaComCnpj()); },
                               "85620000000500001536118112345678000153205365",
                               "85620000000-3    50000153611-8    81123456780-8    00153205365-7"},
                    CasoCodigo{"CpfSemPontuacao",
                               [] {
                                   // The same CPF without punctuation must give the same code as
                                   // CpfTipo1.
                                   auto a = QuotaComCpf();
                                   a.cpfCnpj = QStringLiteral("12345678909");
                                   return CodigoBarras(a);
                               },
                               "85620000012345600646118012345678909002115365",
                               "85620000012-8    34560064611-0    80123456789-0    09002115365-6"},
                    // Fourteen bare digits are a CNPJ, even though the text is shorter than 15.
                    CasoCodigo{"CnpjSemPontuacao",
                               [] {
                                   auto a = FinePagaComCnpj();
                                   a.cpfCnpj = QStringLiteral("12345678000195");
                                   return CodigoBarras(a);
                               },
                               "85620000000500001536118112345678000153205365",
                               "85620000000-3    50000153611-8    81123456780-8    00153205365-7"},
                    CasoCodigo{"Simples", [] { return CodigoBarras(SimplesDeJaneiro()); },
                               "85620000005400001546031123456780120000000540",
                               "85620000005-2    40000154603-7    11234567801-8    20000000540-1"}),
    [](const testing::TestParamInfo<CasoCodigo>& info) { return info.param.nome; });

// A plain test beside the parameterised ones of the same name: those run as
// Exemplos/CodigoDeBarras, so the two suites do not clash.
TEST(CodigoDeBarras, ProgramQuotaHasItsFixedFields)
{
    const QString codigo = CodigoBarras(QuotaComCpf()).value_or(QString());
    // A missing code has become an empty string by now, so this check also catches that case
    // before the fields are cut out.
    ASSERT_EQ(codigo.size(), 44);
    EXPECT_EQ(codigo.left(3), QStringLiteral("856"));
    EXPECT_EQ(codigo.mid(15, 4), QStringLiteral("0064"));
    EXPECT_EQ(codigo.mid(19, 4), QStringLiteral("6118"));
    EXPECT_EQ(codigo.mid(40, 4), QStringLiteral("5365"));
}

TEST(CodigoDeBarras, IsLeftOutWhenTheSlipCarriesAdditionsOrOldDates)
{
    const struct {
        const char* caso;
        std::function<void(ArgumentosDarfPreto&)> mudar;
    } casos[] = {
        {"multa", [](auto& a) { a.multa = QStringLiteral("1,00"); }},
        {"juros", [](auto& a) { a.juros = QStringLiteral("0,01"); }},
        {"referencia", [](auto& a) { a.numeroReferencia = QStringLiteral("123"); }},
        {"periodo 2000", [](auto& a) { a.periodo = QStringLiteral("31/12/2000"); }},
        {"vencimento 2000", [](auto& a) { a.vencimento = QStringLiteral("28/04/2000"); }},
        {"validade de outro ano", [](auto& a) { a.validoAte = QStringLiteral("28/04/2007"); }},
        {"total de 12 digitos", [](auto& a) { a.total = QStringLiteral("1.000.000.000,00"); }},
    };
    for (const auto& caso : casos) {
        // A new quota for each case, so that one change does not hide behind the one before it.
        auto a = QuotaComCpf();
        caso.mudar(a);
        EXPECT_FALSE(CodigoBarras(a).has_value()) << caso.caso;
    }
}

// The near misses of the test above: a reference of zeros counts as none, and 99.999.999,99 has 10
// digits, within the 11 of the total.
TEST(CodigoDeBarras, KeepsTheBarcodeWhereOnlyZerosOrKindTwoDiffer)
{
    auto a = QuotaComCpf();
    a.numeroReferencia = QStringLiteral("000");
    a.total = QStringLiteral("99.999.999,99");
    EXPECT_TRUE(CodigoBarras(a).has_value());
    auto b = FinePagaComCnpj();
    b.validoAte = QStringLiteral("01/01/1999"); // kind 2 ignores it
    EXPECT_TRUE(CodigoBarras(b).has_value());
}

// The revenue has 9 places in this code: 120.000,00 goes in as 012000000, while 12.345.678,90 has
// 10 digits and leaves the code out.
TEST(CodigoDeBarras, SimplesIsLeftOutForAdditionsOrOversizedFields)
{
    const struct {
        const char* caso;
        std::function<void(ArgumentosDarfVerde&)> mudar;
    } casos[] = {
        {"multa", [](auto& a) { a.multa = QStringLiteral("2,00"); }},
        {"juros", [](auto& a) { a.juros = QStringLiteral("0,10"); }},
        {"receita de 10 digitos", [](auto& a) { a.receitaBrutaAcumulada = QStringLiteral("12.345.678,90"); }},
        {"periodo 2000", [](auto& a) { a.periodo = QStringLiteral("31/12/2000"); }},
        {"validade 2000", [](auto& a) { a.validoAte = QStringLiteral("31/01/2000"); }},
    };
    for (const auto& caso : casos) {
        auto a = SimplesDeJaneiro();
        caso.mudar(a);
        EXPECT_FALSE(CodigoBarras(a).has_value()) << caso.caso;
    }
}

// Mostly one change to a valid quota, so a refusal points to one rule. Amounts may be zero but not
// empty or malformed; a limit date is required for kind 1 only. Dates must have eight digits and
// also exist: 31/02/2006 passes the count and fails the calendar.
TEST(ArgumentosValidos, RefusesWhatTheSlipCannotCarry)
{
    const struct {
        const char* caso;
        std::function<void(ArgumentosDarfPreto&)> mudar;
        bool valido;
    } casos[] = {
        {"quota do programa", [](auto&) {}, true},
        {"tipo 2 sem validade",
         [](auto& a) {
             a.tipo = QStringLiteral("2");
             a.validoAte.clear();
         },
         true},
        {"valores zero", [](auto& a) { a.principal = a.total = QStringLiteral("0,00"); }, true},
        {"tipo 1 sem validade", [](auto& a) { a.validoAte.clear(); }, false},
        {"tipo 3", [](auto& a) { a.tipo = QStringLiteral("3"); }, false},
        {"tipo 12", [](auto& a) { a.tipo = QStringLiteral("12"); }, false},
        {"tipo vazio", [](auto& a) { a.tipo.clear(); }, false},
        {"total vazio", [](auto& a) { a.total.clear(); }, false},
        {"total com branco", [](auto& a) { a.total = QStringLiteral("1 234,56"); }, false},
        {"multa com letra", [](auto& a) { a.multa = QStringLiteral("O,00"); }, false},
        {"juros vazio", [](auto& a) { a.juros.clear(); }, false},
        {"principal vazio", [](auto& a) { a.principal.clear(); }, false},
        {"cpf de 12 digitos", [](auto& a) { a.cpfCnpj = QStringLiteral("123.456.789-091"); }, false},
        {"cnpj de 15 digitos", [](auto& a) { a.cpfCnpj = QStringLiteral("12.345.678/0001-951"); }, false},
        {"codigo de 5 digitos", [](auto& a) { a.codigoReceita = QStringLiteral("02110"); }, false},
        {"periodo de 9 digitos", [](auto& a) { a.periodo = QStringLiteral("31/12/20051"); }, false},
        {"vencimento de 7 digitos", [](auto& a) { a.vencimento = QStringLiteral("28/4/2006"); }, false},
        {"vencimento inexistente", [](auto& a) { a.vencimento = QStringLiteral("31/02/2006"); }, false},
        {"periodo inexistente", [](auto& a) { a.periodo = QStringLiteral("00/00/0000"); }, false},
    };
    for (const auto& caso : casos) {
        auto a = QuotaComCpf();
        caso.mudar(a);
        EXPECT_EQ(ArgumentosValidos(a), caso.valido) << caso.caso;
    }
}

// Unlike the other slip, this one does not take a CPF in place of the CNPJ, and it cannot do
// without the limit date.
TEST(ArgumentosValidos, SimplesNeedsAFullCnpjAndItsValues)
{
    EXPECT_TRUE(ArgumentosValidos(SimplesDeJaneiro()));
    const std::function<void(ArgumentosDarfVerde&)> mudancas[] = {
        [](auto& a) { a.cnpj = QStringLiteral("123.456.789-09"); },
        [](auto& a) { a.validoAte.clear(); },
        [](auto& a) { a.percentual.clear(); },
        [](auto& a) { a.receitaBrutaAcumulada = QStringLiteral("mil"); },
        [](auto& a) { a.codigoReceita = QStringLiteral("610"); },
    };
    for (const auto& mudar : mudancas) {
        auto a = SimplesDeJaneiro();
        mudar(a);
        EXPECT_FALSE(ArgumentosValidos(a));
    }
}

TEST(BarrasIntercalado2de5, DrawsStartPairAndStopWithTheirWidths)
{
    // "1" = wide n n n wide as bars, "2" = n wide n n wide as spaces.
    const std::vector<Barra> esperado = {
        {0, 2.5},  {5, 2.5},                                   // start
        {10, 7.5}, {20, 2.5}, {30, 2.5}, {35, 2.5}, {40, 7.5}, // bars of "1"
        {55, 7.5}, {65, 2.5},                                  // stop
    };
    EXPECT_EQ(BarrasIntercalado2de5(QStringLiteral("12")), esperado);
}

TEST(BarrasIntercalado2de5, SpansOneHundredAndOneMillimetresForFortyFourDigits)
{
    const auto barras = BarrasIntercalado2de5(QStringLiteral("85620000012345600646118012345678909002115365"));
    ASSERT_EQ(barras.size(), 2u + 22u * 5u + 2u);
    // Start takes 10, a pair 4 x 7.5 + 6 x 2.5 = 45 and stop 12.5, in tenths of a millimetre:
    // 1012.5 in all. Multiples of 2.5 are exact in binary, so no tolerance is needed.
    EXPECT_DOUBLE_EQ(barras.back().x + barras.back().largura, 10 + 22 * 45 + 12.5);
}

// Digits are drawn two at a time, one in bars and one in spaces, so an odd one has no partner. The
// answer is an empty list, not a partial drawing.
TEST(BarrasIntercalado2de5, RefusesOddCountsAndNonDigits)
{
    EXPECT_TRUE(BarrasIntercalado2de5(QStringLiteral("123")).empty());
    EXPECT_TRUE(BarrasIntercalado2de5(QStringLiteral("1a")).empty());
}

// The first line holds 40 characters and breaks after the last blank in places 11 to 40, keeping
// that blank; with none there it is cut at 40. The rest shares 39 characters with the phone: 15
// for this phone leave 24, so 35 B's become 24. A rest that is too long is also cut after its last
// blank, if it has one. The phone itself is cut at 35.
TEST(QuebrarNome, BreaksLongNamesAndFitsThePhone)
{
    const QString fone = QStringLiteral("(61)  1234-5678"); // 15 characters
    const QString a39 = QString(39, u'A');
    const struct {
        const char* caso;
        QString nome;
        QString telefone;
        LinhasNome esperado;
    } casos[] = {
        {"curto", QStringLiteral("JOSE DA SILVA"), fone, {QStringLiteral("JOSE DA SILVA"), {}, fone}},
        {"40 caracteres", QString(40, u'N'), fone, {QString(40, u'N'), {}, fone}},
        {"41 sem branco entre 11 e 40",
         QStringLiteral("ABCD ") + QString(36, u'E'),
         fone,
         {QStringLiteral("ABCD ") + QString(35, u'E'), QStringLiteral("E"), fone}},
        {"ultimo branco entre 11 e 40",
         QString(30, u'A') + u' ' + QString(15, u'B'),
         fone,
         {QString(30, u'A') + u' ', QString(15, u'B'), fone}},
        {"resto cortado no branco",
         a39 + u' ' + QString(10, u'B') + u' ' + QString(20, u'C'),
         fone,
         {a39 + u' ', QString(10, u'B') + u' ', fone}},
        {"resto sem branco", a39 + u' ' + QString(35, u'B'), fone, {a39 + u' ', QString(24, u'B'), fone}},
        {"resto e telefone com 39",
         a39 + u' ' + QString(24, u'B'),
         fone,
         {a39 + u' ', QString(24, u'B'), fone}},
        {"telefone cortado a 35",
         QStringLiteral("ANA"),
         QString(40, u'9'),
         {QStringLiteral("ANA"), {}, QString(35, u'9')}},
    };
    for (const auto& caso : casos)
        EXPECT_EQ(QuebrarNome(caso.nome, caso.telefone), caso.esperado) << caso.caso;
}

TEST(QuebrarTextoLivre, SplitsAfterFiftyAndDropsBeyondAHundred)
{
    const auto curto = QuebrarTextoLivre(QStringLiteral("Quota 1"));
    EXPECT_EQ(curto[0], QStringLiteral("Quota 1"));
    EXPECT_TRUE(curto[1].isEmpty());
    // The single c is the 101st character: it is dropped without any sign to the caller.
    const auto longo = QuebrarTextoLivre(QString(50, u'a') + QString(50, u'b') + u'c');
    EXPECT_EQ(longo[0], QString(50, u'a'));
    EXPECT_EQ(longo[1], QString(50, u'b'));
}

} // namespace
