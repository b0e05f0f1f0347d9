/*
 * Checks the identity of a declaration, the rules for receipt numbers and the collection of
 * identities. IdDeclaracao cleans the CPF when it is set and masks it only when asked,
 * ClasseNumeroRecibo both appends and verifies check digits, and ColecaoIdDeclaracoes shares
 * ownership of its entries while finding neighbours by address. Refusals arrive as exceptions
 * whose exact text is compared.
 */
#include "model/excecoes.h"
#include "model/id_declaracao.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{

TEST(IdDeclaracao, ComecaVazioNaoRetificadoraEGuardaOIdentificador)
{
    const IdDeclaracao id("12345678909");
    EXPECT_EQ(id.GetIDDeclaracao(), QStringLiteral("12345678909"));
    // The constructor argument fills the identifier alone; the CPF stays empty even when both
    // would hold the same digits.
    EXPECT_TRUE(id.GetCPF().isEmpty());
    EXPECT_TRUE(id.GetNome().isEmpty());
    EXPECT_TRUE(id.GetRecibo().isEmpty());
    EXPECT_FALSE(id.GetGerada());
    EXPECT_FALSE(id.GetCompleta());
    EXPECT_EQ(id.GetRetificadora(), SimNaoNao);
}

TEST(IdDeclaracao, CPFGuardaSoOsOnzePrimeirosSemPontuacao)
{
    struct Caso {
        const char* entrada;
        const char* guardado;
        const char* formatado;
    };
    // Punctuation goes first and only then is the text cut to eleven digits, so the masked CPF
    // keeps them all and the thirteen-digit entry loses its last two. With ten digits no mask is
    // applied.
    const Caso casos[] = {
        {"123.456.789-09", "12345678909", "123.456.789-09"},
        {"123_456/789-0", "1234567890", "1234567890"},
        {"1234567890912", "12345678909", "123.456.789-09"},
        {"", "", ""},
    };
    for (const Caso& caso : casos) {
        IdDeclaracao id;
        id.SetCPF(QString::fromUtf8(caso.entrada));
        EXPECT_EQ(id.GetCPF(), QString::fromUtf8(caso.guardado)) << caso.entrada;
        EXPECT_EQ(id.GetCPFFormatado(), QString::fromUtf8(caso.formatado)) << caso.entrada;
    }
}

TEST(IdDeclaracao, ChecagensDeCampoViramErroComAMesmaMensagem)
{
    EXPECT_NO_THROW(IdDeclaracao::ValidarCPF("12345678909"));
    try {
        // Differs from the accepted number only in its last digit, so the refusal comes from the
        // check digits and not from the length.
        IdDeclaracao::ValidarCPF("12345678900");
        FAIL();
    } catch (const EErroVesk& e) {
        EXPECT_EQ(e.Mensagem(), QStringLiteral("Número de inscrição no CPF inválido"));
    }
    try {
        IdDeclaracao::ValidarNome("");
        FAIL();
    } catch (const EErroVesk& e) {
        EXPECT_EQ(e.Mensagem(), QStringLiteral("Nome em branco"));
    }
}

struct CasoRecibo {
    const char* numero;
    const char* mensagem; // null when valid
};

class ValidarRecibo : public ::testing::TestWithParam<CasoRecibo>
{
};

TEST_P(ValidarRecibo, AceitaOuRecusaComAMensagemCerta)
{
    const QString numero = QString::fromUtf8(GetParam().numero);
    // A valid case has to return here, otherwise it would fall through to the FAIL below.
    if (GetParam().mensagem == nullptr) {
        EXPECT_NO_THROW(ClasseNumeroRecibo::Validar(numero));
        return;
    }
    try {
        ClasseNumeroRecibo::Validar(numero);
        FAIL() << "aceitou " << GetParam().numero;
    } catch (const ENumeroReciboInvalido& e) {
        EXPECT_EQ(e.Mensagem(), QString::fromUtf8(GetParam().mensagem));
    }
}

const char* const invalido = "Número de Recibo Inválido";
// In 123456789091 the body is 1234567890 and the check digits are 9 and 1; ending in 2 it is
// refused. Nine-digit numbers have a single check digit: 12345678 takes 5 and not 4. Blanks around
// a correct number make it invalid, and an empty one has its own message.
INSTANTIATE_TEST_SUITE_P(
    Numeros, ValidarRecibo,
    ::testing::Values(CasoRecibo{"", "Número de Recibo em branco"}, CasoRecibo{"123456789091", nullptr},
                      CasoRecibo{"987654321009", nullptr},
                      CasoRecibo{"123456789092", invalido},  // second check digit wrong
                      CasoRecibo{"123456789191", invalido},  // first check digit wrong
                      CasoRecibo{" 123456789091", invalido}, // never trimmed
                      CasoRecibo{"123456789091 ", invalido}, CasoRecibo{"12345678909A", invalido},
                      CasoRecibo{"1234567890", invalido}, // neither 12 nor 9 digits
                      CasoRecibo{"000000155", nullptr},   // remainder 0: only 5
                      CasoRecibo{"000000150", invalido},
                      CasoRecibo{"000000080", nullptr}, // remainder 1: only 0
                      CasoRecibo{"000000081", invalido}, CasoRecibo{"123456785", nullptr},
                      CasoRecibo{"123456784", invalido}));

TEST(ClasseNumeroRecibo, AcrescentarDigitosCompletaCorposDeAteDezDigitos)
{
    struct Caso {
        const char* entrada;
        const char* saida;
    };
    // The body 1234567890 gains 91. Unsuitable input comes back as it was, without an exception,
    // so the result is not proof of a complete number.
    const Caso casos[] = {
        {"1234567890", "123456789091"},
        {"0000000001", "000000000191"},
        {"12345678901", "12345678901"}, // too long: unchanged
        {"", ""},
        {"12345 ", "12345 "}, // not all digits: unchanged
        {"12a", "12a"},
    };
    for (const Caso& caso : casos)
        EXPECT_EQ(ClasseNumeroRecibo::AcrescentarDigitos(QString::fromUtf8(caso.entrada)),
                  QString::fromUtf8(caso.saida))
            << caso.entrada;
    // Ties both methods together: what one completes, the other must accept.
    EXPECT_NO_THROW(ClasseNumeroRecibo::Validar(ClasseNumeroRecibo::AcrescentarDigitos("5550001112")));
}

TEST(ColecaoIdDeclaracoes, ComparaPorIdentidadeEMantemOsIdsVivos)
{
    auto primeiro = std::make_shared<IdDeclaracao>("111");
    auto segundo = std::make_shared<IdDeclaracao>("222");
    // Same contents as the first entry but another address, to show that the collection does not
    // compare values.
    const IdDeclaracao copia(*primeiro);
    std::shared_ptr<IdDeclaracao> guardado;
    {
        ColecaoIdDeclaracoes colecao({primeiro, segundo});
        // Drops the test's own reference, leaving the collection to keep the object alive.
        primeiro.reset();
        ASSERT_EQ(colecao.Quantidade(), 2);
        IdDeclaracao* p = colecao.Primeiro();
        EXPECT_EQ(p->GetIDDeclaracao(), QStringLiteral("111"));
        EXPECT_EQ(colecao.Proximo(p), segundo.get());
        EXPECT_EQ(colecao.Proximo(segundo.get()), nullptr);
        EXPECT_EQ(colecao.Anterior(p), nullptr);
        EXPECT_EQ(colecao.Proximo(&copia), nullptr); // equal contents, other object
        EXPECT_FALSE(colecao.TemAnterior(&copia));
        EXPECT_EQ(colecao.ObterCompartilhado(&copia), nullptr);
        // Turns the plain pointer back into shared ownership, so the object survives the end of
        // this block, where the collection is destroyed.
        guardado = colecao.ObterCompartilhado(p);
    }
    ASSERT_TRUE(guardado);
    EXPECT_EQ(guardado->GetIDDeclaracao(), QStringLiteral("111"));
}

TEST(ColecaoIdDeclaracoes, VaziaLevantaEmPrimeiroEUltimo)
{
    const ColecaoIdDeclaracoes vazia;
    EXPECT_EQ(vazia.Quantidade(), 0);
    // There is no null answer for an empty collection here; callers check Quantidade first or
    // catch the exception.
    EXPECT_THROW(vazia.Primeiro(), std::out_of_range);
    EXPECT_THROW(vazia.Ultimo(), std::out_of_range);
}

} // namespace
