// A storage failure that escapes a command of the main window, told by the program's own application
// object as the program runs it (the window handed to it): the failure, and that the declaration on
// screen was closed only when one was. A new declaration that was not created leaves none open, also
// when the user closed the one he had to create it: nothing he did not close himself is told closed.

#include "ui/principal/aplicacao_principal.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <map>
#include <memory>
#include <optional>

#include "model/classe_str.h"
#include "model/declaracao.h"
#include "model/excecoes.h"
#include "model/msg_erro.h"
#include "persistence/arquivos.h"
#include "tests/persistence/armazem_fixture.h"
#include "tests/support/gravacao_falha.h"
#include "tests/support/msg_gravador.h"
#include "tests/support/vigia_gravacao.h"
#include "tests/ui/apoio/janela_com_aplicacao_teste.h"
#include "ui/dialogos/nova_declaracao.h"
#include "ui/entrega/exercicio_anterior.h"

namespace
{

const QString CpfAberta = QStringLiteral("52998224725");
const QString CpfNova = QStringLiteral("11144477735");

using ArquivosDoArmazem = std::map<QString, QByteArray>;

class FalhaArmazemTest : public JanelaComAplicacaoTeste
{
  protected:
    // The new-declaration dialog filled in and its model chosen, as the user does it; the disk full
    // from the first write made once the dialog shows (what was open is closed by then). Answers the
    // stored files as they were then.
    ArquivosDoArmazem CriarPeloDialogo()
    {
        auto cheio = std::make_shared<std::optional<VigiaGravacao>>();
        auto antes = std::make_shared<ArquivosDoArmazem>();
        TesteComAplicacao::AoMostrar<TfmNovaDeclaracao>(
            janela.get(), [cheio, antes](TfmNovaDeclaracao* dialogo) {
                *antes = ArquivosDaPasta(TArqTools::ObterDirDados());
                cheio->emplace(VigiaGravacao::Encher, 1);
                auto* eCPF = dialogo->findChild<QLineEdit*>(QStringLiteral("eCPF"));
                auto* eNome = dialogo->findChild<QLineEdit*>(QStringLiteral("eNome"));
                eCPF->setFocus();
                QTest::keyClick(eCPF, Qt::Key_Home);
                QTest::keyClicks(eCPF, CpfNova);
                eNome->setFocus();
                QTest::keyClicks(eNome, QStringLiteral("MARIA DE SOUZA"));
                QTest::mouseClick(dialogo->findChild<QPushButton*>(QStringLiteral("btOk")), Qt::LeftButton);
            });
        TesteComAplicacao::AoMostrar<TfrOpcaoDeclaracao>(janela.get(), [](TfrOpcaoDeclaracao* dialogo) {
            QTest::mouseClick(dialogo->findChild<QPushButton*>(QStringLiteral("btCompleta")), Qt::LeftButton);
        });
        Comando(&TFMPrincipal::tbtNovaClick);
        EXPECT_TRUE(cheio->has_value()) << "the dialog never showed";
        cheio->reset();
        return *antes;
    }

    // The new-declaration command with the disk full from the first write and "Sim" to closing the
    // open declaration. Answers whether the new declaration's dialog came (it is cancelled then).
    bool NovaComDiscoCheio()
    {
        VigiaGravacao cheio(VigiaGravacao::Encher, 1);
        mensagens->Responder(TResultadoModal::Sim);
        bool veio = false;
        QTimer vigia;
        QObject::connect(&vigia, &QTimer::timeout, [&veio] {
            if (auto* dialogo = dynamic_cast<TfmNovaDeclaracao*>(QApplication::activeModalWidget())) {
                veio = true;
                dialogo->reject();
            }
        });
        vigia.start(1);
        Comando(&TFMPrincipal::tbtNovaClick);
        return veio;
    }

    EscopoMsgGravador mensagens;
};

} // namespace

// The disk full from the creation's first write: the user hears the file that failed and that the
// declaration was not created, nothing else; no declaration is open and nothing of it is stored. So
// also after he closed the declaration he had open, with his own yes, to create it.
TEST_F(FalhaArmazemTest, ANewDeclarationNotCreatedIsNeverToldAsAClosedOne)
{
    const QString naoCriada =
        QStringLiteral("\nA declaração do CPF 111.444.777-35 não foi criada: nada dela ficou "
                       "gravado. Resolvido o motivo acima, crie-a de novo.");
    for (const bool haviaAberta : {false, true}) {
        SCOPED_TRACE(haviaAberta ? "com uma declaração aberta, fechada pelo usuário"
                                 : "sem declaração aberta");
        if (haviaAberta) {
            janela->SetDeclaracao(ArmazenarNova(CpfAberta, true));
            ASSERT_NE(janela->GetDeclaracao(), nullptr);
        }
        mensagens->Limpar();
        // Yes to closing the open declaration; last year's question is answered with its default, no.
        if (haviaAberta)
            mensagens->Responder(TResultadoModal::Sim);
        const ArquivosDoArmazem antes = CriarPeloDialogo();
        Ativar(*janela);
        const QStringList ditas = mensagens->Textos();
        ASSERT_FALSE(ditas.isEmpty());
        EXPECT_TRUE(ditas.last().endsWith(naoCriada)) << ditas.join(QStringLiteral(" | ")).toStdString();
        EXPECT_FALSE(ditas.contains(TMsgErro::FmtMsgErr(TAplicacaoVesk::kMsgDeclaracaoFechada)))
            << ditas.join(QStringLiteral(" | ")).toStdString();
        EXPECT_EQ(janela->GetDeclaracao(), nullptr);
        EXPECT_EQ(ArquivosDaPasta(TArqTools::ObterDirDados()), antes);
    }
}

// A save of the declaration on screen that fails (the ficha saved as the window closes it, a street
// typed into it) closes it: the user hears the failure and that it was closed.
TEST_F(FalhaArmazemTest, AFailedSaveOfTheOpenDeclarationIsToldClosed)
{
    janela->SetDeclaracao(ArmazenarNova(CpfAberta, true));
    ASSERT_NE(janela->GetDeclaracao(), nullptr);
    Redigitar(janela->findChild<QLineEdit*>(QStringLiteral("LBLEDTEndereco")), QStringLiteral("RUA NOVA"));
    mensagens->Limpar();
    {
        GravacaoFalha falha;
        Comando(&TFMPrincipal::tbtFecharClick);
    }
    const QStringList ditas = mensagens->Textos();
    ASSERT_EQ(ditas.size(), 2) << ditas.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(ditas.front().startsWith(QStringLiteral("Repositório XML - ")))
        << ditas.front().toStdString();
    EXPECT_EQ(ditas.last(), TMsgErro::FmtMsgErr(TAplicacaoVesk::kMsgDeclaracaoFechada));
    EXPECT_EQ(janela->GetDeclaracao(), nullptr);
}

// A declaration only looked at, its fichas walked through, writes nothing as it closes: with the
// data folder full, the new declaration's command closes it without a word of any save, and goes
// on to the new declaration's dialog. So also the first look at a new declaration.
TEST_F(FalhaArmazemTest, ALookAtADeclarationWritesNothingAndTheCommandGoesOn)
{
    janela->SetDeclaracao(ArmazenarNova(CpfAberta, true));
    ASSERT_NE(janela->GetDeclaracao(), nullptr);
    const QString dados = TArqTools::ObterDirDados();
    const ArquivosDoArmazem antes = ArquivosDaPasta(dados);
    mensagens->Limpar();
    VigiaGravacao cheio(VigiaGravacao::Encher, 1);
    ClicarNaArvore(QStringLiteral("Bens e Direitos"));
    ClicarNaArvore(QStringLiteral("Identificação do Contribuinte"));
    mensagens->Responder(TResultadoModal::Sim);
    auto mostrada = std::make_shared<bool>(false);
    TesteComAplicacao::AoMostrar<TfmNovaDeclaracao>(janela.get(), [mostrada](TfmNovaDeclaracao* dialogo) {
        *mostrada = true;
        dialogo->reject();
    });
    Comando(&TFMPrincipal::tbtNovaClick);
    EXPECT_TRUE(*mostrada) << mensagens->Textos().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(cheio.Total(), 0) << cheio.Caminhos().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(ArquivosDaPasta(dados), antes);
    for (const QString& dita : mensagens->Textos())
        EXPECT_FALSE(dita.contains(QStringLiteral("Repositório XML"))) << dita.toStdString();
}

// A close the command needs whose save fails stops the command: the user hears the failure, that
// the declaration was closed, and that the new declaration was not made. The failure speaks of
// typing only when the user typed: the identification shown stores only the answer the program
// gives over the "Sim" stored to the joint declaration, and nothing typed was lost.
TEST_F(FalhaArmazemTest, ACommandWhoseCloseFailsIsNotDoneAndSpeaksOfTypingOnlyWhenTyped)
{
    const QString naoFeita =
        TMsgErro::FmtMsgErr(TFMPrincipal::kNaoProsseguiu, {QStringLiteral("criar uma nova declaração")});
    const QString digitacao = QStringLiteral("o que foi digitado");
    for (const bool digitou : {false, true}) {
        SCOPED_TRACE(digitou ? "a rua digitada" : "a resposta que a identificação dá ao se mostrar");
        const QString cpf = digitou ? CpfNova : CpfAberta;
        const auto nova = ArmazenarNova(cpf, true);
        if (!digitou) {
            execucao->Fachada()->RecuperarDeclaracao(nova)->SetDeclaracaoConjunta(SimNaoSim);
            execucao->Fachada()->SalvarDeclaracao(*nova);
        }
        janela->SetDeclaracao(nova);
        if (digitou) {
            Comando(&TFMPrincipal::tbtFecharClick);
            janela->SetDeclaracao(execucao->Fachada()->RecuperarIdDeclaracao(cpf));
            ASSERT_NE(janela->GetDeclaracao(), nullptr);
            Redigitar(janela->findChild<QLineEdit*>(QStringLiteral("LBLEDTEndereco")),
                      QStringLiteral("RUA NOVA"));
        }
        ASSERT_NE(janela->GetDeclaracao(), nullptr);
        const ArquivosDoArmazem antes = ArquivosDaPasta(TArqTools::ObterDirDados());
        mensagens->Limpar();
        EXPECT_FALSE(NovaComDiscoCheio());
        const QStringList ditas = mensagens->Textos();
        ASSERT_EQ(ditas.size(), 4) << ditas.join(QStringLiteral(" | ")).toStdString();
        EXPECT_TRUE(
            ditas[1].startsWith(QStringLiteral("Repositório XML - Erro salvando o arquivo de Declaração!")))
            << ditas[1].toStdString();
        EXPECT_EQ(ditas[1].contains(digitacao), digitou) << ditas[1].toStdString();
        EXPECT_EQ(ditas[2], TMsgErro::FmtMsgErr(TAplicacaoVesk::kMsgDeclaracaoFechada));
        EXPECT_EQ(ditas[3], naoFeita);
        EXPECT_EQ(janela->GetDeclaracao(), nullptr);
        EXPECT_EQ(ArquivosDaPasta(TArqTools::ObterDirDados()), antes);
    }
}
