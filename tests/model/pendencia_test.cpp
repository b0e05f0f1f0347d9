/*
 * Pins how a failed check becomes an entry in a pendency list. VerificarPendencia runs a callable,
 * catches exceptions of one family and appends a Pendencia, with the exception's class deciding
 * between error and warning. Other exceptions pass through, so validators that throw their own
 * types need ValidarComoErro or RelancarComo to translate them first. The last test classifies a
 * finished list by the severities in it.
 */
#include "model/excecoes.h"
#include "model/pendencia.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace
{

struct CasoExcecao {
    const char* nome;
    // Throwing is delayed until the test body runs; the case table only stores the callable.
    std::function<void()> levantar;
    bool erro;
};

// Of the five classes, EErroVesk and its subclass EDataResidente give an error. The base Evesk and
// the other two give a warning, so severity depends on the inheritance chain and not on the exact
// class.
class PendenciaDeExcecao : public ::testing::TestWithParam<CasoExcecao>
{
};

TEST_P(PendenciaDeExcecao, ErroSoParaEErroVeskEMensagemDaExcecao)
{
    ListaPendencias lista;
    VerificarPendencia(lista, 4, QStringLiteral("Campo"), QStringLiteral("Ficha"), GetParam().levantar);
    ASSERT_EQ(lista.size(), 1u);
    EXPECT_EQ(lista[0], Pendencia(GetParam().erro, 4, QStringLiteral("Mensagem ção"), "Campo", "Ficha"));
}

const QString mensagem = QStringLiteral("Mensagem ção");
INSTANTIATE_TEST_SUITE_P(
    Excecoes, PendenciaDeExcecao,
    ::testing::Values(CasoExcecao{"erro", [] { throw EErroVesk(mensagem); }, true},
                      CasoExcecao{"subclasseDeErro", [] { throw EDataResidente(mensagem); }, true},
                      CasoExcecao{"aviso", [] { throw EAvisoVesk(mensagem); }, false},
                      CasoExcecao{"base", [] { throw Evesk(mensagem); }, false},
                      CasoExcecao{"naoCompleta", [] { throw ENaoCompletaVesk(mensagem); }, false}),
    [](const auto& info) { return info.param.nome; });

TEST(Pendencia, FalhaForaDaFamiliaPassaEPreservaAsAnteriores)
{
    ListaPendencias lista;
    // Runs a harmless warning first and then the check that escapes, both on the same list. Two
    // runs therefore leave two "aviso" entries and nothing for field B.
    auto rotina = [&lista](auto&& verificacaoFinal) {
        VerificarPendencia(lista, 0, "A", "F", [] { throw EAvisoVesk(QStringLiteral("aviso")); });
        VerificarPendencia(lista, 0, "B", "F", verificacaoFinal);
    };
    EXPECT_THROW(rotina([] { throw std::runtime_error("falha do programa"); }), std::runtime_error);
    // A validator's exception not re-raised by the entity is a program fault, not a pendency.
    EXPECT_THROW(rotina([] { throw EInvalido(QStringLiteral("CPF inválido")); }), EInvalido);
    ASSERT_EQ(lista.size(), 2u);
    EXPECT_EQ(lista[1].GetMensagem(), QStringLiteral("aviso"));
}

TEST(Pendencia, UmaFalhaNaoImpedeAsVerificacoesSeguintes)
{
    ListaPendencias lista;
    bool terceiraRodou = false;
    VerificarPendencia(lista, 3, "Nome", "Bens", [] { throw EErroVesk(QStringLiteral("primeira")); });
    VerificarPendencia(lista, 3, "Valor", "Bens", [] { throw EAvisoVesk(QStringLiteral("segunda")); });
    // This check passes, so it adds no entry. The flag is the only proof that it ran after two
    // failures.
    VerificarPendencia(lista, 3, "Data", "Bens", [&] { terceiraRodou = true; });
    EXPECT_TRUE(terceiraRodou);
    ASSERT_EQ(lista.size(), 2u);
    EXPECT_EQ(lista[0], Pendencia(true, 3, "primeira", "Nome", "Bens"));
    EXPECT_EQ(lista[1], Pendencia(false, 3, "segunda", "Valor", "Bens"));
}

TEST(Pendencia, CreateExcecaoSemExcecaoEAvisoSemMensagem)
{
    // A null exception is accepted and gives a warning with an empty message. Below, a standard
    // exception supplies its what() text.
    const Pendencia p = Pendencia::CreateExcecao(nullptr, 2, "Campo", "Ficha");
    EXPECT_EQ(p, Pendencia(false, 2, QString(), "Campo", "Ficha"));
    const std::runtime_error qualquer("texto");
    EXPECT_EQ(Pendencia::CreateExcecao(&qualquer, 0, "", "").GetMensagem(), QStringLiteral("texto"));
}

TEST(Pendencia, RelancarComoTrocaAClasseEMantemOuSubstituiAMensagem)
{
    try {
        // Without a replacement text, the original message moves to the new class.
        ValidarComoErro([] { throw ECpfInvalido(QStringLiteral("CPF inválido")); });
        FAIL();
    } catch (const EErroVesk& e) {
        EXPECT_EQ(e.Mensagem(), QStringLiteral("CPF inválido"));
    }
    try {
        // The first template argument is the class to throw, the second the class to catch. The
        // text given as second argument replaces whatever the caught exception carried.
        RelancarComo<EAvisoVesk, ElementoTabelaInvalidoException>(
            [] { throw ElementoTabelaInvalidoException(); }, QStringLiteral("Código de país inválido"));
        FAIL();
    } catch (const EAvisoVesk& e) {
        EXPECT_EQ(e.Mensagem(), QStringLiteral("Código de país inválido"));
    }
    // An exception outside the translated types leaves with its own class, and a callable that
    // does not throw leaves no trace.
    EXPECT_THROW(ValidarComoErro([] { throw std::logic_error("outra"); }), std::logic_error);
    EXPECT_NO_THROW(ValidarComoErro([] {}));
}

TEST(Pendencia, ClassificacaoDaLista)
{
    const Pendencia aviso(false, 0, "a", "", "");
    const Pendencia erro(true, 0, "e", "", "");
    struct Caso {
        ListaPendencias lista;
        bool temErros;
        bool apenasAvisos;
    };
    // The empty list answers false to both questions, so TemApenasAvisos is not simply the
    // opposite of TemErros. One error among warnings is enough to flip both answers.
    const Caso casos[] = {
        {{}, false, false},
        {{aviso, aviso}, false, true},
        {{aviso, erro}, true, false},
    };
    for (const Caso& caso : casos) {
        EXPECT_EQ(TemErros(caso.lista), caso.temErros);
        EXPECT_EQ(TemApenasAvisos(caso.lista), caso.apenasAvisos);
    }
}

} // namespace
