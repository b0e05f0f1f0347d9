#include "ui/aplicacao/aplicacao_vesk.h"

#include <QDialog>
#include <QFile>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>

#include "model/excecoes.h"
#include "model/ini.h"
#include "tests/support/msg_gravador.h"
#include "tests/ui/apoio/pintura_icone_teste.h"

namespace
{

// Records what the application would do to the program instead of doing it.
class AplicacaoTeste : public TAplicacaoVesk
{
  public:
    using TAplicacaoVesk::TAplicacaoVesk;

    int declaracoesFechadas = 0;
    int encerramentos = 0;
    std::function<void()> aoFecharDeclaracao;
    // Whether the program had a declaration open when the failure came.
    bool haviaDeclaracaoAberta = true;

  protected:
    bool FecharDeclaracao() override
    {
        ++declaracoesFechadas;
        if (aoFecharDeclaracao)
            aoFecharDeclaracao();
        return haviaDeclaracaoAberta;
    }
    void Encerrar() override { ++encerramentos; }
};

// A widget whose paint-free custom event runs whatever the test makes it throw.
class WidgetQueFalha : public QWidget
{
  public:
    std::function<void()> falha;
    bool eventoConcluido = false;

  protected:
    bool event(QEvent* evento) override
    {
        if (evento->type() != QEvent::User)
            return QWidget::event(evento);
        falha();
        eventoConcluido = true;
        return true;
    }
};

class AplicacaoVeskTest : public ::testing::Test
{
  protected:
    static void SetUpTestSuite()
    {
        static int argc = 1;
        static char nome[] = "teste";
        static char* argv[] = {nome, nullptr};
        app_ = std::make_unique<AplicacaoTeste>(argc, argv);
    }
    static void TearDownTestSuite() { app_.reset(); }

    void SetUp() override
    {
        ASSERT_TRUE(pasta_.isValid());
        TIni::DefinirPastaInicial(pasta_.path());
        app_->declaracoesFechadas = 0;
        app_->encerramentos = 0;
        app_->aoFecharDeclaracao = nullptr;
        app_->haviaDeclaracaoAberta = true;
    }
    void TearDown() override { TIni::DefinirPastaInicial(QString()); }

    void LigarMostraExcecoes()
    {
        QFile ini(pasta_.filePath(QStringLiteral("VESK2006.INI")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[Excecao]\r\nStatus=1\r\n");
        ini.close();
        TIni::DefinirPastaInicial(pasta_.path()); // reload the settings
    }

    // Sends one event whose handler throws; the event must not bring the program down.
    bool Disparar(std::function<void()> falha)
    {
        WidgetQueFalha alvo;
        alvo.falha = std::move(falha);
        QEvent evento(QEvent::User);
        const bool aceito = QApplication::sendEvent(&alvo, &evento);
        EXPECT_FALSE(alvo.eventoConcluido);
        return aceito;
    }

    static inline std::unique_ptr<AplicacaoTeste> app_;
    QTemporaryDir pasta_;
    EscopoMsgGravador msgs;
};

TEST_F(AplicacaoVeskTest, ErroDeRepositorioMostraAMensagemEFechaADeclaracao)
{
    EXPECT_FALSE(
        Disparar([] { throw ERepositorioXMLError(QStringLiteral("Repositório XML - falha 100%")); }));

    EXPECT_EQ(msgs->Textos(), (QStringList{QStringLiteral("Repositório XML - falha 100%."),
                                           QStringLiteral("A declaração atual foi fechada.")}));
    EXPECT_EQ(msgs->Mensagens().front().tipo, TTipoDialogo::Erro);
    EXPECT_EQ(msgs->Ultima().tipo, TTipoDialogo::Aviso);
    EXPECT_EQ(app_->declaracoesFechadas, 1);
    EXPECT_EQ(app_->encerramentos, 0);
}

// A failure while no declaration was open (a new one that was not created) closes nothing the user
// had: he hears the failure alone.
TEST_F(AplicacaoVeskTest, ErroDeRepositorioSemDeclaracaoAbertaNaoDizQueAFechou)
{
    app_->haviaDeclaracaoAberta = false;

    Disparar([] { throw ERepositorioXMLError(QStringLiteral("Repositório XML - disco cheio")); });

    EXPECT_EQ(msgs->Textos(), QStringList{QStringLiteral("Repositório XML - disco cheio.")});
    EXPECT_EQ(app_->declaracoesFechadas, 1);
}

TEST_F(AplicacaoVeskTest, FalhaAoFecharADeclaracaoEhMostradaEAindaAssimAvisaOFechamento)
{
    app_->aoFecharDeclaracao = [] {
        throw ERepositorioXMLError(QStringLiteral("Repositório XML - disco cheio"));
    };

    Disparar([] { throw ERepositorioXMLError(QStringLiteral("Repositório XML - arquivo ilegível")); });

    EXPECT_EQ(msgs->Textos(), (QStringList{QStringLiteral("Repositório XML - arquivo ilegível."),
                                           QStringLiteral("Repositório XML - disco cheio."),
                                           QStringLiteral("A declaração atual foi fechada.")}));
}

TEST_F(AplicacaoVeskTest, TabelaCorrompidaMostraOArquivoEEncerraOPrograma)
{
    Disparar([] { throw EInOutBasesError(QStringLiteral("Tabela de municípios")); });

    ASSERT_EQ(msgs->Mensagens().size(), 1u);
    EXPECT_EQ(msgs->Ultima().texto, QStringLiteral("Arquivo corrompido: Tabela de municípios."));
    EXPECT_EQ(msgs->Ultima().tipo, TTipoDialogo::Erro);
    EXPECT_EQ(app_->encerramentos, 1);
    EXPECT_EQ(app_->declaracoesFechadas, 0);
}

TEST_F(AplicacaoVeskTest, ExcecaoSemMensagemNaoMostraCaixaVazia)
{
    LigarMostraExcecoes();

    Disparar([] { throw EErroVesk(QString()); });

    EXPECT_TRUE(msgs->Mensagens().empty());
}

TEST_F(AplicacaoVeskTest, ComandoCanceladoTerminaSemNadaDizer)
{
    LigarMostraExcecoes();

    EXPECT_FALSE(Disparar([] { throw ECancelamento(QStringLiteral("Operação cancelada.")); }));

    EXPECT_TRUE(msgs->Mensagens().empty());
    EXPECT_EQ(app_->declaracoesFechadas, 0);
    EXPECT_EQ(app_->encerramentos, 0);
}

struct CasoOutra {
    const char* nome;
    std::function<void()> falha;
    QString mensagem;
};

class OutrasExcecoesTest : public AplicacaoVeskTest, public ::testing::WithParamInterface<CasoOutra>
{
};

TEST_P(OutrasExcecoesTest, FicamCaladasQuandoOSwitchEstaDesligado)
{
    Disparar(GetParam().falha);

    EXPECT_TRUE(msgs->Mensagens().empty());
    EXPECT_EQ(app_->declaracoesFechadas, 0);
    EXPECT_EQ(app_->encerramentos, 0);
}

TEST_P(OutrasExcecoesTest, SaoMostradasQuandoOSwitchEstaLigado)
{
    LigarMostraExcecoes();

    Disparar(GetParam().falha);

    ASSERT_EQ(msgs->Mensagens().size(), 1u);
    EXPECT_EQ(msgs->Ultima().texto, GetParam().mensagem);
    EXPECT_EQ(app_->declaracoesFechadas, 0);
    EXPECT_EQ(app_->encerramentos, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Todas, OutrasExcecoesTest,
    ::testing::Values(
        CasoOutra{"DoPrograma", [] { throw EErroVesk(QStringLiteral("Valor 100% inválido")); },
                  QStringLiteral("Mensagem de exceção não tratada :\n--> Valor 100% inválido.")},
        CasoOutra{"DaBiblioteca", [] { throw std::out_of_range("índice fora"); },
                  QStringLiteral("Mensagem de exceção não tratada :\n--> índice fora.")},
        // A failure writing a table is not a damaged installation: the program goes on.
        CasoOutra{"GravacaoDeTabela", [] { throw EInOutError(QStringLiteral("Disco cheio")); },
                  QStringLiteral("Mensagem de exceção não tratada :\n--> Disco cheio.")},
        CasoOutra{"Desconhecida", [] { throw 42; },
                  QStringLiteral("Mensagem de exceção não tratada :\n--> Erro desconhecido.")}),
    [](const auto& info) { return std::string(info.param.nome); });

// The program's application object, as it starts, watches Enter: on a dialog whose focus is on a
// button other than the one it draws as its default (made the default after that one took the focus,
// as a page that changes its buttons does), Enter presses the default, not the focused button.
TEST_F(AplicacaoVeskTest, EnterOnADialogPressesTheButtonDrawnAsItsDefault)
{
    QDialog dialogo;
    auto* layout = new QHBoxLayout(&dialogo); // owned by the dialog
    auto* focado = new QPushButton(QStringLiteral("Focado"), &dialogo);
    auto* padrao = new QPushButton(QStringLiteral("Padrao"), &dialogo);
    layout->addWidget(focado);
    layout->addWidget(padrao);
    QStringList pressionados;
    for (QPushButton* botao : {focado, padrao})
        QObject::connect(botao, &QAbstractButton::clicked,
                         [&pressionados, botao] { pressionados << botao->text(); });
    dialogo.show();
    dialogo.activateWindow();
    QApplication::setActiveWindow(&dialogo);
    focado->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    padrao->setDefault(true);
    ASSERT_EQ(QApplication::focusWidget(), focado);

    QTest::keyClick(dialogo.windowHandle(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(pressionados.join(u' ').toStdString(), "Padrao") << "the buttons Enter pressed";
}

// The program keeps the style Qt chose; the extension buttons every tool bar and the menu bar
// make, shown only when they do not fit, draw that style's own picture.
TEST_F(AplicacaoVeskTest, TheExtensionButtonsDrawTheChosenStylesPicture)
{
    const auto* estilo = qobject_cast<const QProxyStyle*>(QApplication::style());
    ASSERT_NE(estilo, nullptr);
    const std::unique_ptr<QStyle> escolhido(QStyleFactory::create(estilo->baseStyle()->name()));
    ASSERT_NE(escolhido, nullptr);
    const QIcon esperado = escolhido->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton);
    QToolBar barra;
    QMenuBar menus;
    for (const QToolButton* extensao :
         {barra.findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button")),
          menus.findChild<QToolButton*>(QStringLiteral("qt_menubar_ext_button"))}) {
        ASSERT_NE(extensao, nullptr);
        ASSERT_NO_FATAL_FAILURE(EsperarMesmaPintura(extensao->icon(), esperado, extensao->iconSize()));
    }
}

} // namespace
