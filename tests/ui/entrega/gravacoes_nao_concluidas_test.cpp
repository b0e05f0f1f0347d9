// The listing's one box: every text it is given is told, whatever else it holds (a warning beside an
// error too, since a warning says which file is withheld), in a box of the gravest kind; one text
// alone as it is, several beneath a short text that counts them. A listing's own failure comes
// after the box.

#include "model/excecoes.h"
#include "model/msg_erro.h"
#include "tests/support/msg_gravador.h"
#include "ui/entrega/gravacoes_nao_concluidas.h"

#include <gtest/gtest.h>
#include <optional>

namespace
{

const QString kErro =
    QStringLiteral("A gravação em /media/u/PEN ficou pela metade: grave a declaração de novo.");
const QString kOutroErro =
    QStringLiteral("A gravação em /home/u ficou pela metade: grave a declaração de novo.");
const QString kAviso =
    QStringLiteral("A gravação de outra instalação não pode ser concluída por este programa; o "
                   "arquivo ao lado dela não será oferecido.");
const QString kOutroAviso =
    QStringLiteral("Outra gravação de outra instalação espera; o arquivo ao lado dela não "
                   "será oferecido.");
const QString kNaoLido = QStringLiteral("O arquivo /media/u/PEN/x.DEC não pôde ser lido como declaração.");

struct Caixa {
    const char* nome;
    QStringList erros;
    QStringList avisos;
    QStringList naoLidos;
    std::optional<TTipoDialogo> tipo; // nothing: no box
    QString resumo;                   // the short text of a box of several; empty for one text alone
};

void PrintTo(const Caixa& caso, std::ostream* saida)
{
    *saida << caso.nome;
}

class CaixaTest : public ::testing::Test
{
  protected:
    // What the box shown says, each text given told whole once.
    void ConferirCaixa(const Caixa& caso)
    {
        if (!caso.tipo) {
            EXPECT_TRUE(mensagens->Mensagens().empty()) << mensagens->Textos().join(u'\n').toStdString();
            return;
        }
        ASSERT_EQ(mensagens->Mensagens().size(), 1u) << mensagens->Textos().join(u'\n').toStdString();
        const TPedidoDialogo& caixa = mensagens->Mensagens()[0];
        EXPECT_EQ(caixa.tipo, *caso.tipo);
        const QStringList todas = caso.erros + caso.avisos + caso.naoLidos;
        if (caso.resumo.isEmpty()) {
            ASSERT_EQ(todas.size(), 1);
            EXPECT_EQ(caixa.texto, TMsgErro::FmtMsgErr(QStringLiteral("%s"), {todas.front()}));
            EXPECT_TRUE(caixa.detalhe.isEmpty()) << caixa.detalhe.toStdString();
            return;
        }
        EXPECT_EQ(caixa.texto.toStdString(),
                  TMsgErro::FmtMsgErr(QStringLiteral("%s"), {caso.resumo}).toStdString());
        for (const QString& texto : todas)
            EXPECT_EQ(caixa.detalhe.count(TMsgErro::FmtMsgErr(QStringLiteral("%s"), {texto})), 1)
                << texto.toStdString() << "\n"
                << caixa.detalhe.toStdString();
    }

    EscopoMsgGravador mensagens;
};

class CaixaDaListagemTest : public CaixaTest, public ::testing::WithParamInterface<Caixa>
{
};

QString Misto(const char* gravacoes, const char* arquivos)
{
    return QStringLiteral("%1; %2. Os detalhes dizem, de cada um, o que houve e o que fazer.")
        .arg(QString::fromUtf8(gravacoes), QString::fromUtf8(arquivos));
}

} // namespace

TEST_P(CaixaDaListagemTest, EveryTextGivenIsToldInOneBoxOfTheGravestKind)
{
    const Caixa caso = GetParam();
    MostrarDaListagem(caso.erros, caso.avisos, caso.naoLidos);
    ConferirCaixa(caso);
}

// The same through the listing: the box first, then the listing's own failure, raised again.
TEST_P(CaixaDaListagemTest, AListingThatFailsTellsTheBoxFirst)
{
    const Caixa caso = GetParam();
    try {
        ListarEMostrarNaoLidos([] { throw EVeskBase(QStringLiteral("Unidade não contém declaração.")); },
                               [&caso] { return caso.naoLidos; }, caso.erros, caso.avisos);
        ADD_FAILURE() << "the listing's failure was not raised again";
    } catch (const EVeskBase& e) {
        EXPECT_EQ(e.Mensagem(), QStringLiteral("Unidade não contém declaração."));
    }
    ConferirCaixa(caso);
}

// The recording dialog's box, with no listing: the recordings it cannot finish (warnings) are told
// beside one that stood and could not be finished (an error).
TEST_F(CaixaTest, WhatRecordingsCutShortLeftIsToldWholeBesideAnError)
{
    MostrarNaoConcluidas({kErro}, {kAviso, kOutroAviso});
    ConferirCaixa({"erro_e_avisos",
                   {kErro},
                   {kAviso, kOutroAviso},
                   {},
                   TTipoDialogo::Erro,
                   kVariasNaoConcluidas.arg(3)});
}

INSTANTIATE_TEST_SUITE_P(
    Casos, CaixaDaListagemTest,
    ::testing::Values(
        Caixa{"nada", {}, {}, {}, std::nullopt, {}},
        Caixa{"um_aviso", {}, {kAviso}, {}, TTipoDialogo::Aviso, {}},
        Caixa{"um_erro", {kErro}, {}, {}, TTipoDialogo::Erro, {}},
        Caixa{"um_nao_lido", {}, {}, {kNaoLido}, TTipoDialogo::Erro, {}},
        Caixa{"avisos", {}, {kAviso, kOutroAviso}, {}, TTipoDialogo::Aviso, kVariasNaoConcluidas.arg(2)},
        Caixa{"um_erro_e_um_aviso", {kErro}, {kAviso}, {}, TTipoDialogo::Erro, kVariasNaoConcluidas.arg(2)},
        Caixa{"erros_e_avisos",
              {kErro, kOutroErro},
              {kAviso, kOutroAviso},
              {},
              TTipoDialogo::Erro,
              kVariasNaoConcluidas.arg(4)},
        Caixa{
            "um_aviso_e_um_nao_lido",
            {},
            {kAviso},
            {kNaoLido},
            TTipoDialogo::Erro,
            Misto("1 gravação de declaração foi interrompida e não pôde ser concluída por este programa",
                  "1 arquivo com nome de declaração não pôde ser lido como declaração e não será oferecido")},
        Caixa{
            "de_cada_tipo",
            {kErro},
            {kAviso, kOutroAviso},
            {kNaoLido},
            TTipoDialogo::Erro,
            Misto(
                "3 gravações de declaração foram interrompidas e não puderam ser concluídas por este "
                "programa",
                "1 arquivo com nome de declaração não pôde ser lido como declaração e não será oferecido")}),
    [](const auto& info) { return std::string(info.param.nome); });
