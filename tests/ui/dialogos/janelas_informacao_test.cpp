#include "ui/dialogos/janelas_informacao.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <functional>
#include <optional>
#include <ostream>

#include "model/declaracao.h"
#include "model/id_declaracao.h"
#include "model/ini.h"
#include "model/rend_isentos.h"
#include "model/rend_pj.h"
#include "persistence/i_fachada_vesk.h"
#include "tests/support/msg_gravador.h"
#include "tests/support/texto_impresso.h"
#include "tests/ui/apoio/aplicacao_teste.h"
#include "tests/ui/apoio/espera_teste.h"
#include "tests/ui/apoio/execucao_teste.h"
#include "tests/ui/apoio/modal_teste.h"
#include "ui/comum/encaixe_janela.h"
#include "ui/dialogos/quadro_abertura_ficha.h"
#include "ui/dialogos/sobre.h"
#include "ui/dialogos/wizard_comprovante.h"
#include "ui/dialogos/wizard_comprovante_paginas.h"
#include "ui/fichas/base/frame_generico.h"
#include "ui/principal/principal.h"
#include "ui/widgets/edit_valor.h"

namespace
{

// Its check digits are right: 111444777 weighted 10 down to 2 sums to 162, remainder 8 by 11,
// giving 3; with that 3 added and weights 11 down to 2 the sum is 204, remainder 6, giving 5.
const QString CpfInformacao = QStringLiteral("11144477735");

// The main window of a run over a data folder of its own; the settings file can be written to
// as the user would edit it.
class JanelasInformacaoTest : public TesteComAplicacao
{
  protected:
    // The run needs the folder and the window needs the run, hence this order. A fatal failure
    // inside the emplaced constructor would not stop SetUp by itself; the macro makes it return
    // before a window is built.
    void SetUp() override
    {
        ASSERT_TRUE(pasta.isValid());
        ASSERT_NO_FATAL_FAILURE(execucao.emplace(pasta.path()));
        janela = std::make_unique<TFMPrincipal>();
        janela->move(100, 100);
        // The isVisible checks on child widgets and the typed keys depend on the window being
        // shown, and nothing later in the fixture does that.
        Ativar(*janela);
    }

    // The window goes before the run it works over, and both go while the message recorder and the
    // folder still exist. After a failed SetUp the two resets simply find nothing to release.
    void TearDown() override
    {
        janela.reset();
        execucao.reset();
    }

    // The name must exist in the window: findChild gives null for an unknown one, and the tests
    // use the result without a check.
    QAction* Acao(const char* nome) const { return janela->findChild<QAction*>(QString::fromLatin1(nome)); }
    QToolButton* Botao(const char* nome) const
    {
        return janela->findChild<QToolButton*>(QString::fromLatin1(nome));
    }

    // Appends, so what the file already holds stays and the text must bring its own section
    // header. The file is flushed and closed on return. A failed open ends this method alone,
    // which is why callers wrap it in ASSERT_NO_FATAL_FAILURE.
    void Configurar(const QByteArray& linhas)
    {
        QFile ini(pasta.filePath(QStringLiteral("VESK2006.INI")));
        ASSERT_TRUE(ini.open(QIODevice::Append));
        ini.write(linhas);
    }

    // The desktop's opener is a stand-in on the PATH that writes down the address it was given.
    QString ComAbridor(const std::function<void()>& acao)
    {
        // Holds both the script and its answer and is deleted on return, so the answer has to be
        // read before that. An empty result means the script could not be written or no address
        // arrived.
        QTemporaryDir programas;
        const QString chamada = programas.filePath(QStringLiteral("chamada.txt"));
        QFile script(programas.filePath(QStringLiteral("xdg-open")));
        if (!script.open(QIODevice::WriteOnly))
            return QString();
        // Written aside and renamed, so the test never reads a half-written answer.
        script.write("#!/bin/sh\necho \"$1\" > '" + chamada.toLocal8Bit() + ".tmp' && mv '" +
                     chamada.toLocal8Bit() + ".tmp' '" + chamada.toLocal8Bit() + "'\n");
        // Closing flushes the script and drops the write handle; Linux refuses to execute a file
        // still open for writing.
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QByteArray caminhoAntes = qgetenv("PATH");
        // Put in front so this script is found before a real xdg-open. The old PATH is kept behind
        // it because the script itself calls mv.
        qputenv("PATH", programas.path().toLocal8Bit() + ':' + caminhoAntes);
        acao();
        // Its answer is in once the program has handled its end.
        EXPECT_TRUE(EsperarQue([&] { return QFile::exists(chamada) && AbridoresAtendidos(); }));
        // Put back after the wait, not right after the action, so the opener is looked up and run
        // under the changed PATH.
        qputenv("PATH", caminhoAntes);
        QFile lida(chamada);
        // Trimming removes the newline that echo adds.
        return lida.open(QIODevice::ReadOnly) ? QString::fromUtf8(lida.readAll().trimmed()) : QString();
    }

    // Saves a new declaration, then opens it in the window through the id read back from the
    // facade. That second id is the one returned, not the one built here.
    std::shared_ptr<IdDeclaracao> AbrirDeclaracao(bool completa)
    {
        const auto& f = execucao->Fachada();
        auto id = std::make_shared<IdDeclaracao>(CpfInformacao);
        id->SetCPF(CpfInformacao);
        id->SetNome(QStringLiteral("JOSE DA SILVA"));
        id->SetCompleta(completa);
        Declaracao* declaracao = f->RecuperarDeclaracao(id);
        // Saving takes just the id, so these answers reach the data through the object the facade
        // handed out. It is not deleted here.
        declaracao->SetRetificadora(SimNaoNao);
        declaracao->SetMudancaEndereco(SimNaoNao);
        declaracao->SetDeclaracaoConjunta(SimNaoNao);
        f->SalvarDeclaracao(*id);
        auto aberta = f->RecuperarIdDeclaracao(CpfInformacao);
        janela->SetDeclaracao(aberta);
        return aberta;
    }

    // Declared first so that it is destroyed last, after everything that works inside the folder.
    QTemporaryDir pasta;
    std::optional<ExecucaoTeste> execucao;
    std::unique_ptr<TFMPrincipal> janela;
    EscopoMsgGravador mensagens;
};

TEST_F(JanelasInformacaoTest, TheInformationCommandsAreAvailableAndTheSearchStaysHidden)
{
    for (const char* nome :
         {"miSobre", "miTutorial", "miZumbelo", "miMemoria", "miComprovante", "miMostrarQuadroAberturaFicha"})
        EXPECT_TRUE(Acao(nome)->isEnabled()) << nome;
    EXPECT_FALSE(Acao("mi80Anos")->isVisible());
    for (const char* nome : {"tbTutorial", "tbZumbelo", "tbMemoria"}) {
        EXPECT_TRUE(Botao(nome)->isEnabled()) << nome;
        EXPECT_TRUE(Botao(nome)->isVisible()) << nome;
    }
    for (const char* oculto : {"tbBusca", "tb80Anos"})
        EXPECT_FALSE(Botao(oculto)->isVisible()) << oculto;
    // click() works on a hidden button too, so this shows that the command behind it opens no box
    // and gives no message.
    Botao("tbBusca")->click();
    EXPECT_TRUE(mensagens->Mensagens().empty());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(JanelasInformacaoTest, TheAboutCommandShowsTheBoxWithVersionOne)
{
    // The checks sit in the callback and would be skipped if no box opened; this flag makes that
    // case fail.
    bool mostrado = false;
    AoAbrirModal([&](QDialog& dialogo) {
        mostrado = true;
        auto* sobre = dynamic_cast<TfmSobre*>(&dialogo);
        ASSERT_NE(sobre, nullptr);
        EXPECT_EQ(sobre->windowTitle(), QStringLiteral("Sobre o Vesk 2006"));
        EXPECT_EQ(sobre->findChild<QLabel*>(QStringLiteral("LabVersao"))->text(),
                  QStringLiteral("Versão 1.0"));
        // Closes the box, which lets the trigger below return.
        Clicar(dialogo, "BitBtn1");
    });
    Acao("miSobre")->trigger();
    EXPECT_TRUE(mostrado);
}

TEST_F(JanelasInformacaoTest, TheTutorialSaysItsPlayerIsMissing)
{
    Botao("tbTutorial")->click();
    Acao("miTutorial")->trigger();
    // One warning from the button and one from the menu item, so both routes are covered.
    ASSERT_EQ(mensagens->Mensagens().size(), 2u);
    for (const auto& m : mensagens->Mensagens()) {
        EXPECT_EQ(m.tipo, TTipoDialogo::Aviso);
        EXPECT_EQ(m.texto,
                  QStringLiteral("O tutorial do Vesk2003 requer o Macromedia Flash Player 6 ou superior. "
                                 "Esse programa pode ser obtido gratuitamente na Internet."));
    }
}

TEST_F(JanelasInformacaoTest, TheMascotBoxLeadsToTheConfiguredPage)
{
    ASSERT_NO_FATAL_FAILURE(Configurar("[Sites]\r\nZumbelo=www.zumbelo.exemplo/turma\r\n"));
    QString aberto;
    bool mostrado = false;
    AoAbrirModal([&](QDialog& dialogo) {
        mostrado = true;
        EXPECT_EQ(dialogo.windowTitle(), QStringLiteral("Vesk 2006"));
        EXPECT_EQ(dialogo.findChild<QLabel*>(QStringLiteral("Label3"))->text(), QStringLiteral("Zumbelo"));
        EXPECT_TRUE(dialogo.findChild<QLabel*>(QStringLiteral("Label1"))
                        ->text()
                        .endsWith(QStringLiteral("Programa de Educação Fiscal Virtual da DTX, acesse:")));
        auto* link = dialogo.findChild<QLabel*>(QStringLiteral("LabLink"));
        EXPECT_EQ(link->text(), QStringLiteral("http://www.zumbelo.exemplo/turma"));
        EXPECT_EQ(link->cursor().shape(), Qt::PointingHandCursor);
        // Runs while the box is still up, so the wait for the opener takes place inside the
        // callback.
        aberto = ComAbridor([link] { QTest::mouseClick(link, Qt::LeftButton); });
        // The box stays until it is closed.
        EXPECT_TRUE(dialogo.isVisible());
        Clicar(dialogo, "bOk");
    });
    Botao("tbZumbelo")->click();
    EXPECT_TRUE(mostrado);
    EXPECT_EQ(aberto, QStringLiteral("http://www.zumbelo.exemplo/turma"));
    EXPECT_TRUE(mensagens->Mensagens().empty());
}

TEST_F(JanelasInformacaoTest, TheEightyYearsBoxSaysWhenItsPageIsNotSet)
{
    bool mostrado = false;
    AoAbrirModal([&](QDialog& dialogo) {
        mostrado = true;
        EXPECT_EQ(dialogo.findChild<QLabel*>(QStringLiteral("Label3"))->text(),
                  QStringLiteral("80 anos de Imposto de Renda no Brasil"));
        auto* link = dialogo.findChild<QLabel*>(QStringLiteral("LabLink"));
        EXPECT_EQ(link->text(), QStringLiteral("(endereço não configurado)"));
        // With no address set, the click gives a message naming the missing key, and the box stays
        // open for bOk.
        QTest::mouseClick(link, Qt::LeftButton);
        Clicar(dialogo, "bOk");
    });
    // The item is hidden in the menu, as the first test checks, so it is triggered from code.
    Acao("mi80Anos")->trigger();
    EXPECT_TRUE(mostrado);
    ASSERT_EQ(mensagens->Mensagens().size(), 1u);
    EXPECT_TRUE(mensagens->Ultima().texto.contains(QStringLiteral("chave 80Anos da seção [Sites]")))
        << mensagens->Ultima().texto.toStdString();
}

TEST_F(JanelasInformacaoTest, TheTaxHistoryWindowExistsOnceAndItsLinkOpensThePageAndCloses)
{
    ASSERT_NO_FATAL_FAILURE(Configurar("[Sites]\r\nMemoria=https://memoria.exemplo\r\n"));
    // The main window at the top of the screen, as a maximised one is: the window opens on its
    // middle, not over its menu bar.
    encaixe::TEncaixeJanelas::Instalar();
    const QRect tela = janela->screen()->availableGeometry();
    janela->setGeometry(tela);
    // This window is not modal: the click returns with it open, so no callback is needed.
    Botao("tbMemoria")->click();
    TfrPrincipalMemoria* memoria = TfrPrincipalMemoria::Instancia();
    ASSERT_NE(memoria, nullptr);
    EXPECT_TRUE(memoria->isVisible());
    EXPECT_EQ(memoria->windowTitle(), QStringLiteral("Vesk2006"));
    EXPECT_EQ(memoria->width(), 476);
    EXPECT_EQ(memoria->frameGeometry().center(), janela->frameGeometry().center());
    EXPECT_TRUE(tela.contains(memoria->frameGeometry()));
    // Asking again while the window is open must give the same object, not a second one.
    Acao("miMemoria")->trigger();
    EXPECT_EQ(TfrPrincipalMemoria::Instancia(), memoria);

    auto* link = memoria->findChild<QLabel*>(QStringLiteral("Label2"));
    EXPECT_EQ(link->text(), QStringLiteral("https://memoria.exemplo"));
    // The one click does two things: it opens the address and, as checked next, hides the window.
    EXPECT_EQ(ComAbridor([link] { QTest::mouseClick(link, Qt::LeftButton); }),
              QStringLiteral("https://memoria.exemplo"));
    // Closing only hides it: the same window comes back.
    EXPECT_FALSE(memoria->isVisible());
    Acao("miMemoria")->trigger();
    EXPECT_EQ(TfrPrincipalMemoria::Instancia(), memoria);
    EXPECT_TRUE(memoria->isVisible());
    memoria->findChild<QPushButton*>(QStringLiteral("OKBtn"))->click();
    EXPECT_FALSE(memoria->isVisible());
}

TEST_F(JanelasInformacaoTest, TheOpeningNoticesQuestionWritesTheSettingAndTicksTheItem)
{
    QAction* item = Acao("miMostrarQuadroAberturaFicha");
    // The setting must start off, or the first "bOk" round would show no change.
    ASSERT_FALSE(item->isChecked());
    struct Resposta {
        const char* botao;
        bool mostrar;
    };
    // Each round starts from the answer of the one before, so the setting goes on, off and on
    // again. Ending on gives the Esc check below something to turn off.
    for (const Resposta& r : {Resposta{"bOk", true}, Resposta{"bCancelar", false}, Resposta{"bOk", true}}) {
        SCOPED_TRACE(r.botao);
        item->trigger();
        // The item's tick changes with the answer only.
        EXPECT_EQ(item->isChecked(), TIni::Create()->GetMostraTelasMensagens());
        // A QPointer turns null when its object is deleted, which is how the end of the window is
        // seen below.
        QPointer<TfmMostraQuadroAberturaFicha> pergunta = TfmMostraQuadroAberturaFicha::Instancia();
        ASSERT_TRUE(pergunta);
        EXPECT_EQ(pergunta->windowTitle(), QStringLiteral("Informação"));
        EXPECT_EQ(pergunta->property("helpContext").toInt(), 11505);
        QTest::mouseClick(pergunta->findChild<QPushButton*>(QString::fromLatin1(r.botao)), Qt::LeftButton);
        // An object given to deleteLater lives until its event is handled; this forces that now,
        // so the check does not depend on the event loop.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(pergunta);
        EXPECT_EQ(TIni::Create()->GetMostraTelasMensagens(), r.mostrar);
        EXPECT_EQ(item->isChecked(), r.mostrar);
    }
    // Esc answers "Não".
    item->trigger();
    QTest::keyClick(TfmMostraQuadroAberturaFicha::Instancia(), Qt::Key_Escape);
    EXPECT_FALSE(TIni::Create()->GetMostraTelasMensagens());
    EXPECT_FALSE(item->isChecked());
}

// The shown ficha is left before the assistant and shown again afterwards.
TEST_F(JanelasInformacaoTest, TheAssistantCommandCarriesTheStatementAndShowsTheFichaAgain)
{
    const auto id = AbrirDeclaracao(true);
    TFrameGenerico* ficha = janela->FichaAtual();
    ASSERT_NE(ficha, nullptr);
    ASSERT_TRUE(ficha->isVisible());
    bool mostrado = false;
    AoAbrirModal([&](QDialog& dialogo) {
        mostrado = true;
        auto& wizard = static_cast<TfrWizardComprovante&>(dialogo);
        EXPECT_EQ(wizard.parentWidget(), janela.get());
        // The ficha was left while the assistant runs.
        EXPECT_FALSE(ficha->isVisible());
        for (int i = 0; i < 4; ++i)
            wizard.btAvancar->click();
        // Four steps lead to this page and a fifth finishes the assistant. The other tests also
        // take five: three and two for the exempt income page, one and four for the payer's.
        wizard.tabTribExclusiva->eDecimoTerceiro->SetValor(3000.00);
        wizard.btAvancar->click();
    });
    Acao("miComprovante")->trigger();
    EXPECT_TRUE(mostrado);
    EXPECT_EQ(janela->FichaAtual(), ficha);
    EXPECT_TRUE(ficha->isVisible());
    const auto fontes = execucao->Fachada()->RecuperarRendPJ(*id, false);
    // Fatal on purpose: the next line reads entry 0, which must exist.
    ASSERT_EQ(fontes->Quantidade(), 1);
    EXPECT_DOUBLE_EQ(fontes->Obter(0)->GetDecimoTerceiro(), 3000.00);
}

// What is being typed in the shown ficha is kept, and the ficha shows the sum afterwards.
TEST_F(JanelasInformacaoTest, TheShownExemptIncomeFichaShowsWhatTheAssistantAdded)
{
    const auto id = AbrirDeclaracao(true);
    janela->SelecionarFicha(QStringLiteral("Rend. Isentos e não-tributáveis"));
    TFrameGenerico* ficha = janela->FichaAtual();
    ASSERT_NE(ficha, nullptr);
    auto* aposentadoria = ficha->findChild<TEditValor*>(QStringLiteral("ceIsentoAposentadoria"));
    ASSERT_NE(aposentadoria, nullptr);
    Focar(aposentadoria);
    // The field is not left after typing, so 1000 is still pending when the command is triggered
    // and must be stored before the assistant adds to it.
    QTest::keyClicks(aposentadoria, QStringLiteral("1000"));
    AoAbrirModal([&](QDialog& dialogo) {
        auto& wizard = static_cast<TfrWizardComprovante&>(dialogo);
        for (int i = 0; i < 3; ++i)
            wizard.btAvancar->click();
        wizard.tabIsentos->eParcelaIsentaAposentadoria->SetValor(500.50);
        wizard.btAvancar->click();
        wizard.btAvancar->click();
    });
    Acao("miComprovante")->trigger();
    EXPECT_EQ(janela->FichaAtual(), ficha);
    // 1000 typed plus 500.50 from the assistant gives 1500.50. Losing the typed value would show
    // 500,50, and a ficha not refreshed would still show the 1000.
    EXPECT_EQ(aposentadoria->text(), QStringLiteral("1.500,50"));
    EXPECT_DOUBLE_EQ(execucao->Fachada()->RecuperarRendIsentosNaoTributaveis(*id)->GetIsentoAposentadoria(),
                     1500.50);
}

// The user's usual road: from the income ficha, the assistant, and the new payer on the ficha.
TEST_F(JanelasInformacaoTest, TheShownIncomeFichaShowsTheNewPayingSource)
{
    const auto id = AbrirDeclaracao(true);
    janela->SelecionarFicha(QStringLiteral("Rend. Trib. Receb. de PJ"));
    TFrameGenerico* ficha = janela->FichaAtual();
    ASSERT_NE(ficha, nullptr);
    // Found before the assistant runs and read after it, so the ficha must refresh this same field
    // rather than be rebuilt.
    auto* nome = ficha->findChild<QLineEdit*>(QStringLiteral("leNomeFonte"));
    ASSERT_NE(nome, nullptr);
    AoAbrirModal([&](QDialog& dialogo) {
        auto& wizard = static_cast<TfrWizardComprovante&>(dialogo);
        wizard.btAvancar->click();
        wizard.tabDadosFonte->leNomeFonte->setText(QStringLiteral("EMPRESA NOVA LTDA"));
        for (int i = 0; i < 4; ++i)
            wizard.btAvancar->click();
    });
    Acao("miComprovante")->trigger();
    EXPECT_EQ(janela->FichaAtual(), ficha);
    EXPECT_TRUE(ficha->isVisible());
    EXPECT_EQ(nome->text(), QStringLiteral("EMPRESA NOVA LTDA"));
    // Exactly one source: showing the ficha again must not store a second or an empty one beside
    // the assistant's.
    EXPECT_EQ(execucao->Fachada()->RecuperarRendPJ(*id, false)->Quantidade(), 1);
}

} // namespace
