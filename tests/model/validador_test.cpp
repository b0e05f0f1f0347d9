/*
 * Checks the validation rules of Validador for check digits, document numbers, dates, texts,
 * telephone codes and money, by input and exact message. Tables of texts go through
 * ConferirTextos, which hands each entry to Conferir; dates and amounts reach Conferir directly. A
 * null message means that the input must be accepted. Failed comparisons do not stop a table, but
 * an exception outside the expected class leaves the helper and ends the test. The checks are
 * called as static functions and the cases share no state, so their order does not matter.
 */
#include "model/validador.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <limits>

// One check, one input, and the message it must raise (nullptr: it must pass).
struct CasoTexto {
    // UTF-8 text, converted to QString by the helper. It must not be null, since it also serves as
    // the label of the case.
    const char* entrada;
    const char* mensagem;
};

// Runs the check and compares what it raised with what the case expects; E is the class the
// failure must belong to.
template <typename E, typename Entrada>
static void Conferir(const std::function<void(const Entrada&)>& verificar, const Entrada& entrada,
                     const char* mensagem, const std::string& rotulo)
{
    // Catching by reference to E also accepts classes derived from it, so a test that cares about
    // the precise class has to check it separately.
    try {
        verificar(entrada);
        // Reached when nothing was thrown, so the case is right only if it expected no message.
        EXPECT_EQ(mensagem, nullptr) << rotulo << ": aceito";
    } catch (const E& e) {
        if (mensagem == nullptr)
            ADD_FAILURE() << rotulo << ": recusado com " << e.Mensagem().toStdString();
        else
            EXPECT_EQ(e.Mensagem(), QString::fromUtf8(mensagem)) << rotulo;
    }
}

// Takes a plain function pointer with a QString parameter, which is what picks the text version of
// overloaded checks such as ValidarData.
template <typename E>
static void ConferirTextos(void (*verificar)(const QString&), std::initializer_list<CasoTexto> casos)
{
    for (const auto& c : casos)
        Conferir<E, QString>(verificar, QString::fromUtf8(c.entrada), c.mensagem, c.entrada);
}

// ---------------------------------------------------------------------------------------
// Check digits

TEST(ValidadorDigito, ModosDoModulo11)
{
    // "14" and "28" sum to a multiple of 11 (d = 11); "23" leaves remainder 1 (d = 10).
    const struct {
        // Digits are weighted 2, 3, 4 and so on from the right, and d is 11 minus the remainder of
        // the sum by 11. For "14", 4x2 + 1x3 = 11 gives d = 11; for "23", 3x2 + 2x3 = 12 gives d =
        // 10.
        const char* digitos;
        // Decides what replaces a d of 10 or 11. For 11 the modes 1 to 4 give 1, 0, 5 and 11; for
        // 10 they give 0, 0, 0 and 10. Smaller values come out unchanged, like the 3 of
        // "111444777": its sum is 162, remainder 8.
        int modo;
        int esperado;
    } casos[] = {
        {"14", 1, 1}, {"14", 2, 0}, {"14", 3, 5},  {"14", 4, 11},       {"23", 1, 0},
        {"23", 2, 0}, {"23", 3, 0}, {"23", 4, 10}, {"111444777", 2, 3}, {"1114447773", 2, 5},
    };
    for (const auto& c : casos)
        EXPECT_EQ(Validador::CalcularDigitoModulo11(c.digitos, QString(), c.modo), c.esperado)
            << c.digitos << " modo " << c.modo;
    // The second argument gives explicit weights, one per digit, in place of the default ones. The
    // sum is 102, remainder 3, so the digit is 8.
    EXPECT_EQ(Validador::CalcularDigitoModulo11("112223330001", "543298765432", 2), 8);
    // A character that is not a digit raises an exception here, unlike in ConferirDigito below,
    // which answers false.
    EXPECT_THROW(Validador::CalcularDigitoModulo11("1a3", QString(), 2), EInvalido);
}

TEST(ValidadorDigito, ConferirDigito)
{
    // The last character is the digit under test and the rest is its base: "111444777" gives 3. An
    // empty text or a letter in the last place is simply a mismatch.
    EXPECT_TRUE(Validador::ConferirDigito("1114447773", QString(), 2));
    EXPECT_FALSE(Validador::ConferirDigito("1114447774", QString(), 2));
    EXPECT_FALSE(Validador::ConferirDigito("111444777x", QString(), 2));
    EXPECT_FALSE(Validador::ConferirDigito("", QString(), 2));
}

// ---------------------------------------------------------------------------------------
// CPF, CNPJ, NI, voter title

TEST(ValidadorNumeros, CPF)
{
    // The second check digit is calculated over the base plus the first one. For 100000001 the
    // first sum is 12, so d = 10 becomes 0; then 1000000010 sums to 14, remainder 3, which gives 8
    // and the ending 08. The two wrong numbers break one digit each. 11111111111 has correct
    // digits and is refused for its repetition, and a text of spaces counts as blank.
    ConferirTextos<ECpfInvalido>(
        Validador::ValidarCPF,
        {
            {"11144477735", nullptr},
            {" 11144477735 ", nullptr},
            {"10000000108", nullptr}, // first check digit above 9 becomes 0
            {"", "Número de inscrição no CPF em branco"},
            {"           ", "Número de inscrição no CPF em branco"},
            {"1114447773", "Número de inscrição no CPF inválido"},
            {"11144477736", "Número de inscrição no CPF inválido"},
            {"11144477725", "Número de inscrição no CPF inválido"},
            {"00000000191", "Número de inscrição no CPF inválido"}, // right digits, but refused
            {"11111111111", "Número de inscrição no CPF inválido"},
            {"111444777-5", "Número de inscrição no CPF inválido"},
            {"1114447773a", "Número de inscrição no CPF inválido"},
        });
}

TEST(ValidadorNumeros, CNPJ)
{
    // The two wrong endings, 82 and 91, break the second and the first check digit. 11111111000191
    // is refused although its digits are arithmetically right. Unlike the CPF, the empty text has
    // no message of its own and spaces around the number are not forgiven.
    ConferirTextos<ECNPJInvalido>(
        Validador::ValidarCNPJ,
        {
            {"11222333000181", nullptr},
            {"11222333000182", "Número de inscrição no CNPJ inválido"},
            {"11222333000191", "Número de inscrição no CNPJ inválido"},
            {"11111111000191", "Número de inscrição no CNPJ inválido"},
            {" 11222333000181", "Número de inscrição no CNPJ inválido"}, // not trimmed
            {"1122233300018-", "Número de inscrição no CNPJ inválido"},
            {"", "Número de inscrição no CNPJ inválido"},
        });
}

TEST(ValidadorNumeros, NIEscolhePeloTamanho)
{
    // Eleven characters go to the CPF check and fourteen to the CNPJ check, and their own
    // exception classes come through. ENIInvalido is left for the other lengths, including the
    // empty text.
    EXPECT_NO_THROW(Validador::ValidarNI("11144477735"));
    EXPECT_NO_THROW(Validador::ValidarNI("11222333000181"));
    EXPECT_THROW(Validador::ValidarNI("11144477736"), ECpfInvalido);
    EXPECT_THROW(Validador::ValidarNI("11222333000182"), ECNPJInvalido);
    ConferirTextos<ENIInvalido>(Validador::ValidarNI, {
                                                          {"123456789012", "Tamanho de CNPJ/CPF inválido"},
                                                          {"", "Tamanho de CNPJ/CPF inválido"},
                                                      });
}

TEST(ValidadorNumeros, TituloEleitoral)
{
    // Thirteen characters: nine of base, two of uf and two check digits. The base 100000006 sums
    // to 22, remainder 0, and the uf decides whether that becomes 1 or 0. The last digit follows
    // from the uf and the digit before it: 0, 1, 1 sum to 1x2 + 1x3 = 5, giving 6, while 0, 5, 0
    // sum to 15, giving 7.
    ConferirTextos<ETituloEleitorInvalido>(
        Validador::ValidarTituloEleitoral,
        {
            {"1000000060116", nullptr}, // uf 01, remainder 0: mode 1 expects 1 in position 12
            {"1000000060507", nullptr}, // the same base in uf 05 expects 0
            {"1000000060016", "Número do título eleitoral inválido"},
            {"1234567890108", nullptr},
            {"1234567892500", nullptr},
            {"1234567892501", "Número do título eleitoral inválido"},
            {"0043568700604", nullptr},
            {"123456789010", "Número do título eleitoral inválido"},
            {"12345678901a8", "Número do título eleitoral inválido"},
            {"", "Número do título eleitoral em branco. Informe-o, se houver"},
            {"   ", "Número do título eleitoral em branco. Informe-o, se houver"},
        });
}

// ---------------------------------------------------------------------------------------
// Dates

TEST(ValidadorData, TextoDaData)
{
    // Accepted dates run from 01/01/1876 to 31/12/2005, both included. The final period belongs to
    // the message for dates before that range and is absent from the others, so the texts must not
    // be merged. A year written 0100 is treated as having three digits, and an untouched input
    // mask is just an invalid date.
    ConferirTextos<EDataInvalida>(Validador::ValidarData,
                                  {
                                      {"01/01/2005", nullptr},
                                      {"31/12/2005", nullptr},
                                      {"01/01/1876", nullptr},
                                      {"01/02/05", nullptr},
                                      {"31/12/1875", "Data inválida."},
                                      {"01/01/2006", "Data inválida"},
                                      {"01/01/999", "O ano informado tem 3 dígitos. Corrija-o"},
                                      {"01/01/0100", "O ano informado tem 3 dígitos. Corrija-o"},
                                      {"30/02/2000", "Data inválida"},
                                      {"__/__/____", "Data inválida"},
                                      {"", "Data inválida"},
                                      {"1/1/2000", nullptr},
                                  });
}

TEST(ValidadorData, DataJaConvertida)
{
    EXPECT_NO_THROW(Validador::ValidarData(QDate(2005, 12, 31)));
    // The year 500 also lies before the accepted range, yet it gets the three-digit message, so
    // that test comes first. DataNula is a real date and is refused as too early, while an empty
    // QDate is refused as no date at all.
    for (const auto& [data, mensagem] :
         {std::pair{QDate(), "Data inválida"}, std::pair{QDate(2006, 1, 1), "Data inválida"},
          std::pair{DataNula, "Data inválida."},
          std::pair{QDate(500, 1, 1), "O ano informado tem 3 dígitos. Corrija-o"}}) {
        // ValidarData is overloaded; the lambda fixes the version that takes a QDate, which its
        // bare name could not do here.
        Conferir<EDataInvalida, QDate>([](const QDate& d) { Validador::ValidarData(d); }, data, mensagem,
                                       data.toString().toStdString());
    }
}

TEST(ValidadorData, PreenchidaSoDepoisDaDataNula)
{
    // The null date is an ordinary calendar day used as a marker. Dates up to it count as not
    // filled in, as does an invalid QDate, and the following day is the first that counts.
    EXPECT_EQ(DataNula, QDate(1870, 12, 31));
    EXPECT_FALSE(Validador::EhDataPreenchida(DataNula));
    EXPECT_FALSE(Validador::EhDataPreenchida(DataNula.addDays(-1)));
    EXPECT_FALSE(Validador::EhDataPreenchida(QDate()));
    EXPECT_TRUE(Validador::EhDataPreenchida(DataNula.addDays(1)));
}

// ---------------------------------------------------------------------------------------
// E-mail, words, names

TEST(ValidadorTexto, Email)
{
    const char* invalido = "Correio eletrônico inválido";
    // "@dominio.b" has 10 characters, so the two addresses are 50 and 51 long, one on each side of
    // the limit. They are named variables because the table keeps only pointers into them.
    const QByteArray cinquenta = QByteArray(40, 'a') + "@dominio.b";
    const QByteArray cinquentaEUm = QByteArray(41, 'a') + "@dominio.b";
    ConferirTextos<EEmail>(Validador::ValidarEmail, {
                                                        {"fulano@receita.fazenda.gov.br", nullptr},
                                                        {cinquenta.constData(), nullptr},
                                                        {cinquentaEUm.constData(), invalido},
                                                        {"a@b@c.com", invalido},
                                                        {"a..b@c.com", invalido},
                                                        {"ab c@d.com", invalido},
                                                        {"abc@dcom", invalido},
                                                        {"abc.d.com", invalido},
                                                    });
}

TEST(ValidadorTexto, Palavras)
{
    // Runs of spaces separate words and never produce empty ones. Words are numbered from 0, so 2
    // is "DA", and a number past the last word gives an empty text.
    EXPECT_EQ(Validador::ContarPalavras("  JOSE  DA SILVA "), 3);
    EXPECT_EQ(Validador::ContarPalavras(""), 0);
    EXPECT_EQ(Validador::ObterPalavra("  JOSE  DA SILVA ", 2), "DA");
    EXPECT_EQ(Validador::ObterPalavra("JOSE", 2), "");
}

TEST(ValidadorTexto, Nome)
{
    // 6 + 9 x 6 = 60 characters, split into short words so that the length of the whole name is
    // the one limit in play. The longer name adds a single letter to the last word.
    const QByteArray sessenta = "ABCDEF" + QByteArray(" ABCDE").repeated(9);
    const QByteArray sessentaEUm = sessenta + "A";
    // One part plus fifteen makes sixteen, one above the limit.
    QByteArray dezesseisPartes = "JOSE";
    for (int i = 0; i < 15; ++i)
        dezesseisPartes += " DA";
    // Three equal letters in a row are tolerated when they form III as the last word: "JOSE SILVA
    // III III" fails because of the first one, and SILVAAA because it is not III. A one-letter
    // part is refused at the start but allowed later. The last case has 21 letters in one part.
    ConferirTextos<ENomeInvalido>(
        Validador::ValidarNome,
        {
            {"JOSE DA SILVA III", nullptr},
            {"  José Ñoño Müller-Ÿ e Ávila  ", nullptr}, // Windows-1252 letters
            {"JOSE A SILVA", nullptr},
            {sessenta.constData(), nullptr},
            {"JOSE III DA SILVA", "Nome com 3 caracteres iguais consecutivos"},
            {"JOSE SILVA III III", "Nome com 3 caracteres iguais consecutivos"},
            {"JOSE SILVAAA", "Nome com 3 caracteres iguais consecutivos"},
            {"JOSE 2", "Nome não pode ter números"},
            {"JOSE 2 D'AVILA", "Nome não pode ter números"}, // the first bad character decides
            {"JOSE D'AVILA 2", "Nome tem caracteres inválidos"},
            {"JOSE S. SILVA", "Nome tem caracteres inválidos"},
            {"JOÃO Ð", "Nome tem caracteres inválidos"},
            {"JOSE ß", "Nome tem caracteres inválidos"},
            {"JOSE Ł", "Nome tem caracteres inválidos"}, // outside the code page
            {sessentaEUm.constData(), "Nome tem mais que 60 caracteres"},
            {"", "Nome em branco"},
            {"   ", "Nome em branco"},
            {dezesseisPartes.constData(), "Nome tem mais de 15 partes"},
            {"J SILVA", "Primeira parte do nome tem somente um caracter"},
            {"JOSE ABCDEFGHIJKLMNOPQRSTU", "Parte do nome tem mais de 20 caracteres"},
        });
}

TEST(ValidadorTexto, NomeDeEspolio)
{
    const char* espolio =
        "Na declaração de espólio, deve ser informado o nome do contribuinte, sem a palavra ESPÓLIO";
    // The word is recognised with or without the accent and in either case, but only as the first
    // word: "JOSE ESPOLIO" is an acceptable name. The separate exception class lets a caller tell
    // this refusal from other name errors.
    ConferirTextos<ENomeEspolioInvalido>(
        Validador::ValidarNome,
        {
            {"Espólio de Jose", espolio},
            {"ESPOLIO DE JOSE", espolio},
            {"JOSE ESPOLIO", nullptr},
            {"ESPOLIO JOSEEE", espolio}, // the first word's check comes before the later words'
        });
}

// ---------------------------------------------------------------------------------------
// Telephone codes and CEP

TEST(ValidadorTelefone, DDDeDDI)
{
    // The length is judged before the content, so "6" gets the message about two digits and "ab"
    // the general one. The empty text is an exception and gets the general message. A sign is not
    // a digit.
    ConferirTextos<EDDDInvalido>(Validador::ValidarDDD, {
                                                            {"61", nullptr},
                                                            {"6", "O campo DDD deve ter 2 dígitos"},
                                                            {"061", "O campo DDD deve ter 2 dígitos"},
                                                            {"ab", "DDD inválido"},
                                                            {"-1", "DDD inválido"},
                                                            {"", "DDD inválido"},
                                                        });
    // Shares the exception class of the DDD, so only the message tells them apart. Up to four
    // digits pass.
    ConferirTextos<EDDDInvalido>(Validador::ValidarDDI, {
                                                            {"55", nullptr},
                                                            {"1234", nullptr},
                                                            {"12345", "O campo DDI deve ter 2 dígitos"},
                                                            {"x", "DDI inválido."},
                                                        });
}

TEST(ValidadorCEP, OitoDigitos)
{
    const char* invalido = "CEP inválido. Informe-o com oito dígitos numéricos";
    // "7000-000" has eight characters, so it is refused for the hyphen and not for its length.
    ConferirTextos<ECepInvalido>(Validador::ValidarCEP, {
                                                            {"70000000", nullptr},
                                                            {"7000000", invalido},
                                                            {"700000000", invalido},
                                                            {"7000-000", invalido},
                                                        });
}

// ---------------------------------------------------------------------------------------
// Money

struct CasoMonetario {
    double valor;
    const char* mensagem;
};

TEST(ValidadorValor, Monetario)
{
    const char* excede = "Valor informado excede o tamanho do campo";
    const char* fracao = "Parte fracionária com mais de dois dígitos";
    // 0.29 x 100 is slightly below 29 in binary, so cutting off the fraction would wrongly report
    // extra decimals. A residue of 0.00009 is forgiven, but the 0.0001 left over in 12.3401 is
    // not. The limit is the same for both signs, with no place taken by the minus. NaN needs care
    // because it fails every comparison, yet it has to be reported as too large.
    const CasoMonetario casos[] = {
        {12.34, nullptr},
        {-12.34, nullptr},
        {0, nullptr},
        {0.29, nullptr},
        {99999999999.99, nullptr},
        {-99999999999.99, nullptr},
        {0.00009, nullptr},
        {12.345, fracao},
        {12.346, fracao},
        {-12.345, fracao},
        {12.3401, fracao},
        {0.001, fracao},
        {100000000000.0, excede},
        {-100000000000.0, excede},
        {1e20, excede},
        {std::numeric_limits<double>::quiet_NaN(), excede},
        {std::numeric_limits<double>::infinity(), excede},
    };
    for (const auto& c : casos)
        Conferir<EValorMonetarioInvalido, double>(Validador::ValidarValorMonetario, c.valor, c.mensagem,
                                                  std::to_string(c.valor));
}

TEST(ValidadorValor, NaoNegativo)
{
    // Zero is accepted. The rule for decimals applies here as well, with the same message as in
    // the general check.
    const CasoMonetario casos[] = {
        {0, nullptr},
        {12.34, nullptr},
        {-0.01, "Valor negativo"},
        {12.345, "Parte fracionária com mais de dois dígitos"},
    };
    for (const auto& c : casos)
        Conferir<EValorMonetarioInvalido, double>(Validador::ValidarValorNaoNegativo, c.valor, c.mensagem,
                                                  std::to_string(c.valor));
    // The table above catches the broader class, so this line pins down the specific one raised
    // for negative amounts.
    EXPECT_THROW(Validador::ValidarValorNaoNegativo(-1), EValorMonetarioNegativo);
}
