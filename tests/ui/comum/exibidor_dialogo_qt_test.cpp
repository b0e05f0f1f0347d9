#include "ui/comum/exibidor_dialogo_qt.h"

#include "ui/aplicacao/traducao_qt.h"
#include "ui/comum/caixa_mensagem.h"
#include "ui/comum/encaixe_janela.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QMargins>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

#include "model/msg_erro.h"
#include "persistence/fabrica_vesk.h"
#include "tests/ui/apoio/aplicacao_teste.h"
#include "tests/ui/apoio/espera_teste.h"
#include "tests/ui/apoio/execucao_teste.h"
#include "tests/ui/apoio/modal_teste.h"
#include "tests/ui/apoio/outra_tela_teste.h"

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

namespace
{

// The message box on a small screen: the notices of a start over a data folder left with many faults,
// shown as the start shows them, make a box that lies within the screen, its OK button in sight,
// Enter and Escape answering it and the keyboard scrolling its last paragraph into view. A short
// message's box is Qt's own, as it always was. Run here on the test platform's screen, and below
// again on screens of 800 x 600 and 1024 x 768.

const char* const kTelaEsperada = "VESK_TESTE_TELA_CAIXA";

// What the data folder holds, each fault told by one notice at the start.
struct Defeitos {
    const char* nome;
    QStringList sumidas;     // listed declarations whose folders are gone, the list behind a link
    QStringList danificadas; // folders whose declaration does not read
    QStringList vazias;      // empty folders named as a declaration's
    QStringList avulsas;     // folders named as a declaration's holding a stray file only
    int avisos;
};

void PrintTo(const Defeitos& defeitos, std::ostream* saida)
{
    *saida << defeitos.nome;
}

class CaixaMensagemTest : public TesteComAplicacao
{
  protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(outra_tela::ConferirTela(kTelaEsperada, *QGuiApplication::primaryScreen()));
        ASSERT_TRUE(pasta.isValid());
        ASSERT_TRUE(InstalarTraducaoQt(*QApplication::instance()));
        encaixe::TEncaixeJanelas::Instalar();
        TMsgErro::InstalarExibidor(std::make_shared<ExibidorDialogoQt>());
        area = QGuiApplication::primaryScreen()->availableGeometry();
    }
    void TearDown() override
    {
        TMsgErro::InstalarExibidor(nullptr);
        execucao.reset();
    }

    // The notices of a start over the data folder left so by hand, as the start takes them.
    QString AvisosDaPartida(const Defeitos& defeitos)
    {
        execucao.emplace(pasta.path());
        execucao->Reiniciar([&] { ASSERT_NO_FATAL_FAILURE(Estragar(defeitos)); });
        return FabricaVesk::TomarAvisoDaAbertura();
    }

    void Estragar(const Defeitos& defeitos) const
    {
        const QString dados = pasta.filePath(QStringLiteral("Dados/"));
        const QString fora = pasta.filePath(QStringLiteral("fora.xml"));
        QByteArray lista = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Declaracoes>";
        for (const QString& cpf : defeitos.sumidas)
            lista += "<IdDeclaracao IDDeclaracao=\"" + cpf.toLatin1() + "\"/>";
        Gravar(fora, lista + "</Declaracoes>");
        QFile::remove(dados + QStringLiteral("declaracoes.xml"));
        ASSERT_TRUE(QFile::link(fora, dados + QStringLiteral("declaracoes.xml")));
        for (const QString& nome : defeitos.danificadas)
            Gravar(dados + nome + QStringLiteral("/DEC") + nome + QStringLiteral(".xml"),
                   "<Declaracao><IdDeclaracao");
        for (const QString& cpf : defeitos.vazias)
            ASSERT_TRUE(QDir().mkpath(dados + cpf));
        for (const QString& cpf : defeitos.avulsas)
            Gravar(dados + cpf + QStringLiteral("/notas.txt"), "guardadas aqui");
    }

    static void Gravar(const QString& caminho, const QByteArray& conteudo)
    {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(caminho).absolutePath()));
        QFile arquivo(caminho);
        ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly)) << caminho.toStdString();
        ASSERT_EQ(arquivo.write(conteudo), conteudo.size());
    }

    // The box once it has the keyboard, as the user meets it.
    static QMessageBox* CaixaComOTeclado()
    {
        auto* caixa = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!caixa) {
            ADD_FAILURE() << "no message box open";
            return nullptr;
        }
        EXPECT_TRUE(EsperarQue([caixa] {
            return QGuiApplication::focusWindow() && QGuiApplication::focusWindow() == caixa->windowHandle();
        })) << "the box never got the keyboard";
        return caixa;
    }

    static void Teclar(QMessageBox& caixa, Qt::Key tecla, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QTest::keyClick(caixa.windowHandle(), tecla, mods);
        QApplication::processEvents();
    }

    // Where a widget lies on the screen.
    static QRect NaTela(const QWidget& widget) { return {widget.mapToGlobal(QPoint(0, 0)), widget.size()}; }

    // The height Qt gives the error box of that text, as it sizes one that fits the screen.
    static int AlturaDoQt(const QString& texto)
    {
        QMessageBox caixa(QMessageBox::Critical, QStringLiteral("Erro"), texto, QMessageBox::Ok);
        caixa.setTextFormat(Qt::PlainText);
        caixa.setAttribute(Qt::WA_DontShowOnScreen);
        caixa.show();
        return caixa.height();
    }

    // A text of short lines whose error box, as Qt sizes it, is taller than `acima` and as tall as
    // `ate` at most; empty when no number of lines gives one. The box grows with the lines: the
    // fewest that make it taller than `acima` are sought by halves.
    static QString TextoDeAltura(int acima, int ate)
    {
        const auto texto = [](int linhas) {
            QStringList paragrafos;
            for (int linha = 1; linha <= linhas; ++linha)
                paragrafos << QStringLiteral("Linha %1 de uma mensagem quase da altura da tela.").arg(linha);
            return paragrafos.join(QLatin1Char('\n'));
        };
        int baixa = 0;
        int alta = 1;
        while (AlturaDoQt(texto(alta)) <= acima) {
            baixa = alta;
            alta *= 2;
        }
        while (alta - baixa > 1) {
            const int meio = (baixa + alta) / 2;
            (AlturaDoQt(texto(meio)) > acima ? alta : baixa) = meio;
        }
        return AlturaDoQt(texto(alta)) <= ate ? texto(alta) : QString();
    }

    // The box and its OK button lie within the screen, the button whole and unhidden by the box.
    void ConferirNaTela(const QMessageBox& caixa, QAbstractButton* ok) const
    {
        EXPECT_TRUE(area.contains(caixa.frameGeometry()))
            << "box " << caixa.frameGeometry().width() << "x" << caixa.frameGeometry().height() << "+"
            << caixa.frameGeometry().x() << "+" << caixa.frameGeometry().y() << " on " << area.width() << "x"
            << area.height();
        ASSERT_NE(ok, nullptr);
        EXPECT_TRUE(ok->isVisible());
        EXPECT_TRUE(area.contains(NaTela(*ok))) << "the button at " << NaTela(*ok).y();
        EXPECT_EQ(ok->visibleRegion().boundingRect(), ok->rect());
    }

    // The keyboard brings the last paragraph of the text into view, and back to the first one.
    void ConferirRolagem(QMessageBox& caixa, const QString& texto) const
    {
        const QString ultimo = texto.split(QLatin1Char('\n')).constLast();
        QLabel* rotulo = nullptr;
        for (QLabel* candidato : caixa.findChildren<QLabel*>())
            if (candidato->isVisible() && candidato->text() == texto)
                rotulo = candidato;
        ASSERT_NE(rotulo, nullptr) << "no label shows the whole text";
        const auto fimVisivel = [&] {
            const QRect visto = rotulo->visibleRegion().boundingRect();
            return visto.bottom() == rotulo->rect().bottom() && NaTela(*rotulo).bottom() <= area.bottom();
        };
        auto* rolagem = caixa.findChild<QScrollArea*>();
        if (!rolagem) {
            EXPECT_TRUE(fimVisivel()) << "the last paragraph, \"" << ultimo.left(60).toStdString()
                                      << "...\", is out of sight, and the text does not scroll";
            return;
        }
        QScrollBar* barra = rolagem->verticalScrollBar();
        EXPECT_EQ(barra->value(), 0);
        EXPECT_FALSE(fimVisivel());
        Teclar(caixa, Qt::Key_PageDown);
        EXPECT_GT(barra->value(), 0);
        Teclar(caixa, Qt::Key_End);
        EXPECT_TRUE(fimVisivel()) << "the last paragraph, \"" << ultimo.left(60).toStdString()
                                  << "...\", is out of sight";
        Teclar(caixa, Qt::Key_Home);
        EXPECT_EQ(barra->value(), 0);
        Teclar(caixa, Qt::Key_Down);
        EXPECT_GT(barra->value(), 0);
    }

    QTemporaryDir pasta;
    std::optional<ExecucaoTeste> execucao;
    QRect area;
};

class CaixaDeAvisosTest : public CaixaMensagemTest, public ::testing::WithParamInterface<Defeitos>
{
};

TEST_P(CaixaDeAvisosTest, TheStartsBoxFitsTheScreenAndItsKeysAnswerAndScrollIt)
{
    const Defeitos& defeitos = GetParam();
    const QString avisos = AvisosDaPartida(defeitos);
    ASSERT_EQ(avisos.split(QLatin1Char('\n')).size(), defeitos.avisos) << avisos.toStdString();

    for (const Qt::Key resposta : {Qt::Key_Return, Qt::Key_Escape}) {
        SCOPED_TRACE(resposta == Qt::Key_Return ? "Enter" : "Escape");
        bool respondida = false;
        AoAbrirModal([&](QDialog&) {
            QMessageBox* caixa = CaixaComOTeclado();
            ASSERT_NE(caixa, nullptr);
            const QPointer<QMessageBox> vigia(caixa);
            ASSERT_NO_FATAL_FAILURE(ConferirNaTela(*caixa, caixa->button(QMessageBox::Ok)));
            ASSERT_NO_FATAL_FAILURE(ConferirRolagem(*caixa, caixa->text()));
            Teclar(*caixa, resposta);
            respondida = !vigia || !vigia->isVisible();
            if (vigia && !respondida)
                vigia->done(0);
        });
        // As the start shows them.
        TMsgErro::MostrarErro(QStringLiteral("%s"), {avisos});
        EXPECT_TRUE(respondida);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Partidas, CaixaDeAvisosTest,
    ::testing::Values(Defeitos{"Cinco",
                               {QStringLiteral("11144477735")},
                               {QStringLiteral("nova")},
                               {QStringLiteral("98765432100")},
                               {QStringLiteral("12345678909")},
                               5},
                      Defeitos{"Dez",
                               {QStringLiteral("11144477735"), QStringLiteral("52998224725"),
                                QStringLiteral("39053344705")},
                               {QStringLiteral("nova"), QStringLiteral("outra")},
                               {QStringLiteral("98765432100"), QStringLiteral("12345678909")},
                               {QStringLiteral("45317828791"), QStringLiteral("86288366757")},
                               10}),
    [](const ::testing::TestParamInfo<Defeitos>& info) { return std::string(info.param.nome); });

// A question as long: its buttons' own letters answer it while the text scrolls; and a long account
// with its detail shown keeps the box within the screen.
TEST_F(CaixaMensagemTest, ALongQuestionAnswersItsLettersAndItsDetailKeepsItOnTheScreen)
{
    QStringList paragrafos;
    for (int i = 1; i <= 40; ++i)
        paragrafos
            << QStringLiteral("Parágrafo %1 de uma mensagem longa, que não cabe na tela de uma vez.").arg(i);
    const QString longo = paragrafos.join(QLatin1Char('\n'));

    for (const auto& [letra, resposta] :
         {std::pair{Qt::Key_N, TResultadoModal::Nao}, std::pair{Qt::Key_S, TResultadoModal::Sim}}) {
        const Qt::Key tecla = letra;
        AoAbrirModal([&](QDialog&) {
            QMessageBox* caixa = CaixaComOTeclado();
            ASSERT_NE(caixa, nullptr);
            ConferirNaTela(*caixa, caixa->button(QMessageBox::No));
            Teclar(*caixa, Qt::Key_End);
            Teclar(*caixa, tecla);
        });
        EXPECT_EQ(TMsgErro::Confirmar(QStringLiteral("%s"), {longo}), resposta);
    }

    AoAbrirModal([&](QDialog&) {
        QMessageBox* caixa = CaixaComOTeclado();
        ASSERT_NE(caixa, nullptr);
        QAbstractButton* detalhe = nullptr;
        for (QAbstractButton* botao : caixa->buttons())
            if (caixa->buttonRole(botao) == QMessageBox::ActionRole)
                detalhe = botao;
        ASSERT_NE(detalhe, nullptr);
        detalhe->click();
        QApplication::processEvents();
        ConferirNaTela(*caixa, caixa->button(QMessageBox::Ok));
        Teclar(*caixa, Qt::Key_Return);
    });
    TMsgErro::MostrarComDetalhe(TTipoDialogo::Aviso, longo, longo);
}

// A short message's box is Qt's own: the size of a plain Qt box of the same message, its text on
// Qt's label, no scrolling.
TEST_F(CaixaMensagemTest, AShortMessagesBoxIsQtsOwn)
{
    TPedidoDialogo pedido;
    pedido.tipo = TTipoDialogo::Erro;
    pedido.texto = QStringLiteral("Número de inscrição no CPF inválido.");
    const auto caixa = ExibidorDialogoQt::MontarCaixa(pedido);
    QMessageBox doQt(QMessageBox::Critical, QStringLiteral("Erro"), pedido.texto, QMessageBox::Ok);
    doQt.setTextFormat(Qt::PlainText);
    Ativar(*caixa);
    Ativar(doQt);
    EXPECT_EQ(caixa->size(), doQt.size());
    EXPECT_EQ(caixa->findChild<QScrollArea*>(), nullptr);
    auto* rotulo = caixa->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    ASSERT_NE(rotulo, nullptr);
    EXPECT_TRUE(rotulo->isVisible());
    EXPECT_EQ(rotulo->geometry(), doQt.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))->geometry());
}

// Under a window manager the box's frame has a title bar, where the test platform's is 2 px thick and
// a box that left the frame out of its fit still lay within the screen. With a frame of a title bar
// standing in, a box that Qt makes within a title bar of the screen's height is fitted to the screen
// with its frame, its text scrolled and its OK button in sight; left out, the frame would carry its
// bottom past the screen's edge.
TEST_F(CaixaMensagemTest, ABoxWithinATitleBarOfTheScreensHeightFitsWithItsFrame)
{
    const QMargins moldura(4, 26, 4, 4);
    struct Restaurar {
        ~Restaurar() { TCaixaMensagem::DefinirMolduraSubstituta(std::nullopt); }
    } restaurar;
    TCaixaMensagem::DefinirMolduraSubstituta(moldura);
    const QString texto = TextoDeAltura(area.height() - moldura.top() - moldura.bottom(), area.height());
    ASSERT_FALSE(texto.isEmpty()) << "no text makes a box within a title bar of the screen's height";

    bool respondida = false;
    AoAbrirModal([&](QDialog&) {
        QMessageBox* caixa = CaixaComOTeclado();
        ASSERT_NE(caixa, nullptr);
        const QPointer<QMessageBox> vigia(caixa);
        const QRect comMoldura = caixa->geometry().marginsAdded(moldura);
        EXPECT_LE(comMoldura.height(), area.height()) << "the box is " << caixa->height() << " px tall";
        EXPECT_LE(comMoldura.width(), area.width()) << "the box is " << caixa->width() << " px wide";
        ConferirNaTela(*caixa, caixa->button(QMessageBox::Ok));
        ConferirRolagem(*caixa, texto);
        Teclar(*caixa, Qt::Key_Return);
        respondida = !vigia || !vigia->isVisible();
        if (vigia && !respondida)
            vigia->done(0);
    });
    TMsgErro::MostrarErro(QStringLiteral("%s"), {texto});
    EXPECT_TRUE(respondida);
}

// The same on the smallest screen the program supports and on a common one: a run of this test
// program of its own for each, whose test platform has a screen of that size.
class CaixaMensagemTelasTest : public TesteComAplicacao, public ::testing::WithParamInterface<QSize>
{
};

TEST_P(CaixaMensagemTelasTest, OnTheScreenEveryBoxFitsAndAnswersTheKeys)
{
    outra_tela::RodarNaTela(GetParam(), kTelaEsperada,
                            QStringLiteral("Partidas/CaixaDeAvisosTest.*:CaixaMensagemTest.*"), 5);
}

INSTANTIATE_TEST_SUITE_P(Telas, CaixaMensagemTelasTest, ::testing::Values(QSize(800, 600), QSize(1024, 768)),
                         outra_tela::NomeDoCaso);

} // namespace
