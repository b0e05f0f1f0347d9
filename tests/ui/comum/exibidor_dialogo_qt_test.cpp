#include "ui/comum/exibidor_dialogo_qt.h"

#include "ui/aplicacao/traducao_qt.h"
#include "ui/comum/encaixe_janela.h"

#include <QApplication>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace
{

class ExibidorDialogoQtTest : public ::testing::Test
{
  protected:
    static void SetUpTestSuite()
    {
        static int argc = 1;
        static char nome[] = "teste";
        static char* argv[] = {nome, nullptr};
        if (!QApplication::instance())
            app_ = std::make_unique<QApplication>(argc, argv);
    }
    static void TearDownTestSuite() { app_.reset(); }
    static inline std::unique_ptr<QApplication> app_;
};

TEST_F(ExibidorDialogoQtTest, BoxCarriesKindCaptionTextAndButtons)
{
    TPedidoDialogo pedido;
    pedido.tipo = TTipoDialogo::Erro;
    pedido.texto = QStringLiteral("Número de inscrição no CPF inválido.");
    pedido.botoes = BotaoOk;
    const auto caixa = ExibidorDialogoQt::MontarCaixa(pedido);
    EXPECT_EQ(caixa->icon(), QMessageBox::Critical);
    EXPECT_EQ(caixa->windowTitle(), QStringLiteral("Erro"));
    EXPECT_EQ(caixa->text(), pedido.texto);
    EXPECT_EQ(caixa->buttons().size(), 1);
    EXPECT_EQ(caixa->defaultButton(), caixa->button(QMessageBox::Ok));
    EXPECT_EQ(caixa->textFormat(), Qt::PlainText); // a typed "<b>" shows as typed
}

// A long account goes beneath the text, in the scrolled detail the box shows on request.
TEST_F(ExibidorDialogoQtTest, DetailGoesBeneathTheTextAndOnlyWhenGiven)
{
    TPedidoDialogo pedido;
    pedido.tipo = TTipoDialogo::Aviso;
    pedido.texto = QStringLiteral("Duas gravações não puderam ser concluídas.");
    EXPECT_TRUE(ExibidorDialogoQt::MontarCaixa(pedido)->detailedText().isEmpty());
    pedido.detalhe = QStringLiteral("A primeira.\n\nA segunda.");
    const auto caixa = ExibidorDialogoQt::MontarCaixa(pedido);
    EXPECT_EQ(caixa->text(), pedido.texto);
    EXPECT_EQ(caixa->detailedText(), pedido.detalhe);
}

TEST_F(ExibidorDialogoQtTest, SecondButtonTakesFocusAndCustomCaptionsReplaceStandardOnes)
{
    TPedidoDialogo pedido;
    pedido.tipo = TTipoDialogo::Confirmacao;
    pedido.titulo = QStringLiteral("Atenção");
    pedido.botoes = BotaoSim | BotaoCancelar;
    pedido.focoNoSegundoBotao = true;
    pedido.legendaSim = QStringLiteral("Gravar");
    const auto caixa = ExibidorDialogoQt::MontarCaixa(pedido);
    EXPECT_EQ(caixa->windowTitle(), QStringLiteral("Atenção"));
    EXPECT_EQ(caixa->button(QMessageBox::Yes)->text(), QStringLiteral("Gravar"));
    EXPECT_EQ(caixa->defaultButton(), caixa->button(QMessageBox::Cancel));
}

// A question asked while no window is active (the conversion's, scheduled after a command)
// still opens on the middle of the main window, at its final size.
TEST_F(ExibidorDialogoQtTest, ABoxWithoutAnActiveWindowOpensCentredOnTheMainWindow)
{
    encaixe::TEncaixeJanelas::Instalar();
    QMainWindow principal;
    principal.setGeometry(40, 60, 500, 400);
    principal.show();
    QApplication::setActiveWindow(nullptr);
    TPedidoDialogo pedido;
    pedido.tipo = TTipoDialogo::Confirmacao;
    pedido.texto = QStringLiteral("Na conversão da declaração, serão aproveitados os dados comuns aos dois "
                                  "modelos. Deseja continuar?");
    pedido.botoes = BotaoSim | BotaoNao;
    const auto caixa = ExibidorDialogoQt::MontarCaixa(pedido);
    caixa->show();
    EXPECT_EQ(caixa->frameGeometry().center(), principal.frameGeometry().center());
    caixa->hide();
}

// The standard buttons are Qt's: with its Portuguese translation installed, as at start-up, the
// close question reads "&Sim" / "&Não" and a notice "OK".
TEST_F(ExibidorDialogoQtTest, StandardButtonsReadPortugueseOnceQtsTranslationIsInstalled)
{
    ASSERT_TRUE(InstalarTraducaoQt(*QApplication::instance()));
    TPedidoDialogo pedido;
    pedido.tipo = TTipoDialogo::Confirmacao;
    pedido.botoes = BotaoSim | BotaoNao | BotaoCancelar | BotaoOk;
    const auto caixa = ExibidorDialogoQt::MontarCaixa(pedido);
    EXPECT_EQ(caixa->button(QMessageBox::Yes)->text(), QStringLiteral("&Sim"));
    EXPECT_EQ(caixa->button(QMessageBox::No)->text(), QStringLiteral("&Não"));
    EXPECT_EQ(caixa->button(QMessageBox::Cancel)->text(), QStringLiteral("Cancelar"));
    EXPECT_EQ(caixa->button(QMessageBox::Ok)->text(), QStringLiteral("OK"));
}

} // namespace

// The answer Escape gives each kind of box the program shows, as the box shown answers the key: the
// program answers so for a user who is not there.
TEST_F(ExibidorDialogoQtTest, TheEscapeAnswerIsTheOneTheShownBoxGivesToEscape)
{
    struct Caso {
        TBotoesDialogo botoes;
        bool comDetalhe;
        TResultadoModal resposta;
    };
    const Caso casos[] = {
        {BotaoOk, false, TResultadoModal::Ok},
        {BotaoOk, true, TResultadoModal::Ok},
        {BotaoSim | BotaoNao, false, TResultadoModal::Nao},
        {BotaoOk | BotaoCancelar, false, TResultadoModal::Cancelar},
        {BotaoSim | BotaoCancelar, false, TResultadoModal::Cancelar},
        {BotaoSim | BotaoNao | BotaoCancelar, false, TResultadoModal::Cancelar},
        {BotaoCancelar | BotaoIgnorar, false, TResultadoModal::Cancelar},
        {BotaoAbortar | BotaoRepetir | BotaoIgnorar, false, TResultadoModal::Abortar},
        {BotaoOk | BotaoSim, false, TResultadoModal::Nenhum},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(testing::Message()
                     << "botões " << caso.botoes << (caso.comDetalhe ? ", com detalhe" : ""));
        TPedidoDialogo pedido;
        pedido.texto = QStringLiteral("Deseja continuar?");
        pedido.botoes = caso.botoes;
        pedido.detalhe = caso.comDetalhe ? QStringLiteral("Mais.") : QString();
        EXPECT_EQ(ExibidorDialogoQt::RespostaEscape(pedido), caso.resposta);
        // Escape does nothing where the box has no answer for it: the test then closes it.
        bool respondida = false;
        QTimer::singleShot(0, [&respondida] {
            QWidget* caixa = QApplication::activeModalWidget();
            ASSERT_NE(caixa, nullptr);
            QTest::keyClick(caixa, Qt::Key_Escape);
            respondida = !caixa->isVisible();
            if (!respondida)
                static_cast<QDialog*>(caixa)->done(0);
        });
        const TResultadoModal dada = ExibidorDialogoQt().Exibir(pedido);
        EXPECT_EQ(respondida, caso.resposta != TResultadoModal::Nenhum);
        if (respondida) {
            EXPECT_EQ(dada, caso.resposta);
        }
    }
}
