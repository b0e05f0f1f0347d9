#include "model/msg_erro.h"

#include <functional>
#include <gtest/gtest.h>

#include "tests/support/msg_gravador.h"

static const QString kFormatoInvalido =
    QStringLiteral("Argumento de formatação da função FmtMsgErr inválido");

struct CasoFmt {
    const char* texto;
    QVariantList argumentos;
    QString esperado;
};

class FmtMsgErrTest : public ::testing::TestWithParam<CasoFmt>
{
};

TEST_P(FmtMsgErrTest, Texto)
{
    const auto& c = GetParam();
    EXPECT_EQ(TMsgErro::FmtMsgErr(QString::fromUtf8(c.texto), c.argumentos), c.esperado) << c.texto;
}

INSTANTIATE_TEST_SUITE_P(
    Pontuacao, FmtMsgErrTest,
    ::testing::Values(CasoFmt{"Deseja continuar?", {}, "Deseja continuar?"},
                      CasoFmt{"Atenção!", {}, "Atenção!"}, CasoFmt{"Escolha:", {}, "Escolha:"},
                      CasoFmt{"Pronto.", {}, "Pronto."}, CasoFmt{"Sem ponto^", {}, "Sem ponto"},
                      CasoFmt{"Texto", {}, "Texto."}, CasoFmt{"Erro! (o motivo)", {}, "Erro! (o motivo)."},
                      CasoFmt{"Erro! (o motivo. O que ajuda.)", {}, "Erro! (o motivo. O que ajuda.)"},
                      CasoFmt{"Fim! ", {}, "Fim!"}, // trimmed before the last character is seen
                      CasoFmt{"  Texto \t\r\n", {}, "Texto."}, CasoFmt{"", {}, ""}, CasoFmt{"   ", {}, ""}));

INSTANTIATE_TEST_SUITE_P(Linhas, FmtMsgErrTest,
                         ::testing::Values(CasoFmt{"Linha um.%lLinha dois", {}, "Linha um.\nLinha dois."},
                                           CasoFmt{"%lTexto%l", {}, "Texto."},
                                           CasoFmt{"Nome: %s",
                                                   {QStringLiteral("a%lb")},
                                                   "Nome: a%lb."})); // marks inside arguments stay

INSTANTIATE_TEST_SUITE_P(
    Argumentos, FmtMsgErrTest,
    ::testing::Values(
        CasoFmt{"Arquivo corrompido: %s", {QStringLiteral("UF.TXT")}, "Arquivo corrompido: UF.TXT."},
        CasoFmt{"%d itens", {5}, "5 itens."}, CasoFmt{"%d itens", {qlonglong(-5)}, "-5 itens."},
        CasoFmt{"Valor %.2f", {1234.5}, "Valor 1234,50."}, CasoFmt{"Valor %f", {0.5}, "Valor 0,50."},
        CasoFmt{"Total %n", {1234567.891}, "Total 1.234.567,89."},
        CasoFmt{"Total %m", {1234.5}, "Total R$ 1.234,50."},
        CasoFmt{"[%5d|%-5d]", {42, 42}, "[   42|42   ]."}, CasoFmt{"%.3d %x", {7, 255}, "007 FF."},
        CasoFmt{"%1:s %0:s", {QStringLiteral("a"), QStringLiteral("b")}, "b a."},
        CasoFmt{"%.3s", {QStringLiteral("abcdef")}, "abc."},
        CasoFmt{"100%% de %s", {QStringLiteral("x")}, "100% de x."},
        CasoFmt{"%s", {QStringLiteral("Pergunta?")}, "Pergunta?"},
        CasoFmt{"a %s b", {QStringLiteral("x"), QStringLiteral("extra")}, "a x b."}));

INSTANTIATE_TEST_SUITE_P(FormatoInvalido, FmtMsgErrTest,
                         ::testing::Values(CasoFmt{"%d itens", {QStringLiteral("abc")}, kFormatoInvalido},
                                           CasoFmt{"%s e %s", {QStringLiteral("a")}, kFormatoInvalido},
                                           CasoFmt{"%f", {5}, kFormatoInvalido},
                                           CasoFmt{"%s", {3.5}, kFormatoInvalido},
                                           CasoFmt{"%q", {1}, kFormatoInvalido},
                                           CasoFmt{"fim %", {1}, kFormatoInvalido}));

// Without arguments the text is plain: a stray "%" must not hide the message.
INSTANTIATE_TEST_SUITE_P(
    SemArgumentos, FmtMsgErrTest,
    ::testing::Values(CasoFmt{"Desconto de 20% do rendimento", {}, "Desconto de 20% do rendimento."},
                      CasoFmt{"100%%", {}, "100%."}));

// ---------------------------------------------------------------------------------------
// Dialogs through the installed shower

struct CasoVariante {
    const char* nome;
    std::function<void()> mostrar;
    TTipoDialogo tipo;
    TBotoesDialogo botoes;
    const char* titulo;
};

TEST(MsgErroDialogo, CadaVarianteMostraSeuTipoBotoesETitulo)
{
    const QString texto = QStringLiteral("Valor %s");
    const QVariantList args = {QStringLiteral("x")};
    const CasoVariante casos[] = {
        {"MostrarErro", [&] { TMsgErro::MostrarErro(texto, args); }, TTipoDialogo::Erro, BotaoOk, ""},
        {"MostrarAviso", [&] { TMsgErro::MostrarAviso(texto, args); }, TTipoDialogo::Aviso, BotaoOk, ""},
        {"MostrarInformacao", [&] { TMsgErro::MostrarInformacao(texto, args); }, TTipoDialogo::Informacao,
         BotaoOk, ""},
        {"Confirmar", [&] { TMsgErro::Confirmar(texto, args); }, TTipoDialogo::Confirmacao,
         BotaoSim | BotaoNao, ""},
        {"MostrarAtencao", [&] { TMsgErro::MostrarAtencao(texto, args); }, TTipoDialogo::Aviso, BotaoOk,
         "Atenção"},
        {"ConfirmarOkCancelar", [&] { TMsgErro::ConfirmarOkCancelar(texto, args); }, TTipoDialogo::Informacao,
         BotaoOk | BotaoCancelar, ""},
        {"ConfirmarCancelarIgnorar", [&] { TMsgErro::ConfirmarCancelarIgnorar(texto, args); },
         TTipoDialogo::Informacao, BotaoCancelar | BotaoIgnorar, ""},
    };
    for (const auto& c : casos) {
        EscopoMsgGravador gravador;
        c.mostrar();
        ASSERT_EQ(gravador->Mensagens().size(), 1u) << c.nome;
        const TPedidoDialogo& pedido = gravador->Ultima();
        EXPECT_EQ(pedido.tipo, c.tipo) << c.nome;
        EXPECT_EQ(pedido.botoes, c.botoes) << c.nome;
        EXPECT_EQ(pedido.titulo, QString::fromUtf8(c.titulo)) << c.nome;
        EXPECT_EQ(pedido.texto, "Valor x.") << c.nome;
        EXPECT_EQ(pedido.contextoAjuda, 0) << c.nome;
        EXPECT_FALSE(pedido.focoNoSegundoBotao) << c.nome;
    }
}

TEST(MsgErroDialogo, RespostasRoteirizadasEPadrao)
{
    EscopoMsgGravador gravador;
    gravador->Responder(TResultadoModal::Nao);
    EXPECT_EQ(TMsgErro::Confirmar("Excluir?"), TResultadoModal::Nao);
    EXPECT_EQ(TMsgErro::Confirmar("Excluir?"), TResultadoModal::Sim); // script used up: first button
    EXPECT_EQ(TMsgErro::ConfirmarOkCancelar("Gravar?"), TResultadoModal::Ok);
    EXPECT_EQ(TMsgErro::ConfirmarCancelarIgnorar("Erros"), TResultadoModal::Cancelar);
    EXPECT_EQ(gravador->Textos(), QStringList({"Excluir?", "Excluir?", "Gravar?", "Erros."}));
}

TEST(MsgErroDialogo, ConfirmarSimCancelarLevaLegendasEFoco)
{
    EscopoMsgGravador gravador;
    const auto resposta = TMsgErro::ConfirmarSimCancelar(
        "Converter para %s?", {QStringLiteral("simplificada")}, "Conversão", 42, true, "Converter", "Voltar");
    EXPECT_EQ(resposta, TResultadoModal::Cancelar); // focus starts on the second button
    const TPedidoDialogo& pedido = gravador->Ultima();
    EXPECT_EQ(pedido.texto, "Converter para simplificada?");
    EXPECT_EQ(pedido.titulo, "Conversão");
    EXPECT_EQ(pedido.contextoAjuda, 42);
    EXPECT_EQ(pedido.botoes, BotaoSim | BotaoCancelar);
    EXPECT_EQ(pedido.legendaSim, "Converter");
    EXPECT_EQ(pedido.legendaCancelar, "Voltar");
}

TEST(MsgErroDialogo, MostrarDialogoNaoReformataOTexto)
{
    EscopoMsgGravador gravador;
    TMsgErro::MostrarDialogo("50% pronto", "Título", TTipoDialogo::Personalizado, BotaoAbortar | BotaoRepetir,
                             7);
    EXPECT_EQ(gravador->Ultima().texto, "50% pronto");
    EXPECT_EQ(gravador->Ultima().contextoAjuda, 7);
}

TEST(MsgErroDialogo, SemExibidorRespondeOPadraoSemBloquear)
{
    const auto anterior = TMsgErro::Exibidor();
    TMsgErro::InstalarExibidor(nullptr);
    EXPECT_EQ(TMsgErro::Confirmar("Continuar?"), TResultadoModal::Sim);
    EXPECT_EQ(TMsgErro::ConfirmarOkCancelar("Continuar?"), TResultadoModal::Ok);
    EXPECT_NO_THROW(TMsgErro::MostrarErro("Falha"));
    TMsgErro::InstalarExibidor(anterior);
}

TEST(MsgErroDialogo, EscopoDoGravadorRestauraOAnterior)
{
    EscopoMsgGravador externo;
    {
        EscopoMsgGravador interno;
        TMsgErro::MostrarErro("dentro");
        EXPECT_EQ(interno->Mensagens().size(), 1u);
    }
    TMsgErro::MostrarErro("fora");
    EXPECT_EQ(externo->Textos(), QStringList({"fora."}));
}
