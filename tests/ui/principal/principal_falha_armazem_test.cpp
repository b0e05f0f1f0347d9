// A storage failure that escapes a command of the main window, told by the program's own application
// object as the program runs it (the window handed to it): the failure, and that the declaration on
// screen was closed only when one was. A new declaration that was not created leaves none open, also
// when the user closed the one he had to create it: nothing he did not close himself is told closed.

#include "ui/principal/aplicacao_principal.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <map>
#include <memory>
#include <optional>

#include "model/excecoes.h"
#include "model/msg_erro.h"
#include "persistence/arquivos.h"
#include "tests/persistence/armazem_fixture.h"
#include "tests/support/gravacao_falha.h"
#include "tests/support/msg_gravador.h"
#include "tests/support/vigia_gravacao.h"
#include "tests/ui/apoio/janela_principal_teste.h"
#include "ui/dialogos/nova_declaracao.h"
#include "ui/entrega/exercicio_anterior.h"

namespace
{

const QString CpfAberta = QStringLiteral("52998224725");
const QString CpfNova = QStringLiteral("11144477735");

using ArquivosDoArmazem = std::map<QString, QByteArray>;

class FalhaArmazemTest : public JanelaPrincipalTeste
{
  protected:
    static void SetUpTestSuite()
    {
        if (!QApplication::instance())
            aplicacao_ = std::make_unique<TAplicacaoPrincipal>(Argc(), Argv());
        TesteComAplicacao::SetUpTestSuite();
    }
    static void TearDownTestSuite()
    {
        TesteComAplicacao::TearDownTestSuite();
        aplicacao_.reset();
    }

    void SetUp() override
    {
        ASSERT_NE(aplicacao_, nullptr) << "another application object runs";
        JanelaPrincipalTeste::SetUp();
        aplicacao_->SetJanela(janela.get());
    }

    // A command of the window, what it lets escape told by the program's application object (as its
    // event dispatch tells it; called here outside it, where nothing of Qt's is left half-done).
    void Comando(void (TFMPrincipal::*comando)())
    {
        try {
            (janela.get()->*comando)();
        } catch (...) {
            aplicacao_->TratarExcecao(std::current_exception());
        }
    }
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

    static inline std::unique_ptr<TAplicacaoPrincipal> aplicacao_;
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

// A save of the declaration on screen that fails (the ficha saved as the window closes it) closes
// it: the user hears the failure and that it was closed.
TEST_F(FalhaArmazemTest, AFailedSaveOfTheOpenDeclarationIsToldClosed)
{
    janela->SetDeclaracao(ArmazenarNova(CpfAberta, true));
    ASSERT_NE(janela->GetDeclaracao(), nullptr);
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
