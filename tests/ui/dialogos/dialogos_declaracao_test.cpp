/*
 * Drives the dialogs that create, open and delete declarations with simulated keys and clicks,
 * then checks what the user was told and what is left in a store kept in a temporary folder. Each
 * test works over a run of the application held by the fixture, which several tests end and start
 * again on the same folder to stand for a restart. A call that opens a modal window blocks until
 * that window closes, so its answers have to be queued in a RoteiroModal beforehand. The failure
 * tests repeat one action with the fault moved a step further each time, and compare the data
 * folder with a snapshot taken before.
 */
#include "ui/dialogos/abrir_declaracao.h"
#include "ui/dialogos/excluir_declaracao.h"
#include "ui/dialogos/nova_declaracao.h"
#include "ui/entrega/exercicio_anterior.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "model/excecoes.h"
#include "model/id_declaracao.h"
#include "model/ini.h"
#include "persistence/arquivos.h"
#include "persistence/i_fachada_vesk.h"
#include "persistence/transacao_armazem.h"
#include "tests/persistence/armazem_fixture.h"
#include "tests/support/msg_gravador.h"
#include "tests/support/sincronizacao_falha.h"
#include "tests/support/sincronizacao_pasta_falha.h"
#include "tests/support/vigia_gravacao.h"
#include "tests/ui/apoio/aplicacao_teste.h"
#include "tests/ui/apoio/execucao_teste.h"
#include "ui/widgets/lista_declaracoes.h"

namespace
{

// Both numbers carry valid check digits. For 111444777 the weights 10 to 2 give 162, whose
// remainder by 11 is 8, so the first digit is 11 - 8 = 3; with it the weights 11 to 2 give 204,
// remainder 6, so the second is 5.
const QString CpfLivre = QStringLiteral("11144477735");
const QString CpfDeclarado = QStringLiteral("12345678909");
// Kept apart from the CasosCPF table, where an empty message stands for this text.
const QString JaExiste = QStringLiteral(
    "Já existe Declaração para este CPF.\nUtilize a opção Abrir no Menu Declaração ou corrija o CPF.");

// Answers, one after another, the modal windows the code under test opens: each step waits
// for a modal window of the expected class, then acts on it as the user would.
class RoteiroModal
{
  public:
    using Passo = std::function<void(QWidget*)>;

    // The timer is connected but not started: until the first step is queued nothing is polled, so
    // a script without steps does not catch an unscripted window either.
    RoteiroModal()
    {
        QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] { Atender(); });
    }

    // A step still queued when the script goes out of scope fails the test, so the script must
    // live until the call that opens the windows has returned.
    ~RoteiroModal() { EXPECT_TRUE(passos_.empty()) << passos_.size() << " modal window(s) never appeared"; }

    // Queues one step behind those already there; windows are matched by order, and the class is
    // only checked when the step runs. On a mismatch the ASSERT leaves just this lambda, so the
    // step is used up without acting on the window, which a later tick takes up again.
    template <class Janela> void Quando(std::function<void(Janela*)> acao)
    {
        passos_.push_back([acao](QWidget* janela) {
            auto* esperada = dynamic_cast<Janela*>(janela);
            ASSERT_NE(esperada, nullptr) << "unexpected modal window " << janela->metaObject()->className();
            acao(esperada);
        });
        // The timer starts with the first step and keeps ticking every 5 ms. It also fires inside
        // the event loop of a modal window, which is what lets the script act while the code under
        // test is blocked there.
        if (!timer_.isActive()) {
            timer_.setInterval(5);
            timer_.start();
        }
    }

  private:
    // A step runs outside the timer's own slot, so the modal windows it opens in turn can be
    // answered too; a window being answered is not taken up again by a later step.
    void Atender()
    {
        // Qt gives the modal window on top here, so when the window being answered opens another
        // one, the newer window is seen and gets the next step.
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible() || emAtendimento_.contains(modal))
            return;
        if (passos_.empty()) { // unscripted: get out instead of hanging the test
            ADD_FAILURE() << "unscripted modal window " << modal->metaObject()->className();
            if (auto* dialogo = qobject_cast<QDialog*>(modal))
                dialogo->reject();
            return;
        }
        // The step leaves the queue before it runs. A step that presses OK may still be inside
        // that click when a second window appears, and by then the front of the queue must already
        // be the answer to that second window.
        Passo passo = std::move(passos_.front());
        passos_.pop_front();
        emAtendimento_.append(modal);
        // The window is the context object of the call, so Qt drops the step if the window is
        // destroyed before its turn comes.
        QTimer::singleShot(0, modal, [this, modal, passo] {
            // The steps type into fields and check the focus, so the window is made the active one
            // and the pending events are run before the step begins.
            modal->activateWindow();
            QApplication::setActiveWindow(modal);
            QApplication::processEvents();
            passo(modal);
            // Only the pointer's value is compared, so the step may have closed the window. From
            // here on the same window can be answered again, as the new declaration dialog is
            // after a cancelled model choice.
            emAtendimento_.removeAll(modal);
        });
    }

    std::deque<Passo> passos_;
    QTimer timer_;
    QList<QWidget*> emAtendimento_;
};

// Gives each test an empty folder, a run of the application over it and a recorder for the
// messages. Tests that need other conditions end the run, change the files and start another in
// the same member.
class DialogosDeclaracaoTest : public TesteComAplicacao
{
  protected:
    void SetUp() override
    {
        // These are fatal checks because the rest of the setup and the test body work through the
        // run and its folder; GoogleTest skips the body when SetUp fails fatally.
        ASSERT_TRUE(pasta.isValid());
        ASSERT_NO_FATAL_FAILURE(execucao.emplace(pasta.path()));
        // Tests pick rows by position, such as row 1 for BIA, so the order of the list is set here
        // instead of being left to whatever the settings hold.
        TIni::Create()->SetOrdPorCPF(false);
        TIni::Create()->SetOrdDescendente(false);
    }
    // Ends the run while the message recorder still exists. Left to the destructor, the recorder
    // would go first, being declared after the run.
    void TearDown() override { execucao.reset(); }

    // Reached through the current run, so there must be one: between a reset of execucao and the
    // next emplace this must not be called. Callers ask for it each time rather than keep it,
    // since a test may replace the run.
    const std::shared_ptr<IFachadaVesk>& Fachada() const { return execucao->Fachada(); }

    // Stores a declaration through the facade, without any dialog. Its ID is the CPF itself, on
    // which the folder checks and the file paths built in the tests depend. The cache is cleared
    // last so that a test does not start from objects left by this setup.
    void Armazenar(const QString& cpf, const QString& nome, bool completa = true)
    {
        auto id = std::make_shared<IdDeclaracao>(cpf);
        id->SetCPF(cpf);
        id->SetNome(nome);
        id->SetCompleta(completa);
        ASSERT_NE(Fachada()->RecuperarDeclaracao(id), nullptr);
        Fachada()->SalvarDeclaracao(*id);
        Fachada()->LimparCache();
    }

    // Lists the names in the store's index, sorted so that comparisons do not depend on the order
    // of the index: ANA, BIA and CAIO come out that way however they were stored.
    QStringList Armazenadas() const
    {
        QStringList nomes;
        auto indice = Fachada()->RecuperarIdDeclaracoes();
        for (int i = 0; i < indice->Quantidade(); ++i)
            nomes << indice->Obter(i)->GetNome();
        nomes.sort();
        return nomes;
    }

    // Looks at the disk itself and not through the facade, so it also tells whether a deleted
    // declaration left its folder behind.
    bool PastaExiste(const QString& id) const { return QDir(pasta.path() + "/Dados/" + id).exists(); }

    // Finds a child by its object name, so renaming a widget in a dialog breaks these tests. A
    // missing child is reported by name and handed back as null, because an ASSERT cannot be used
    // in a function that returns a value.
    template <class T = QWidget> static T* Filho(QWidget* janela, const char* nome)
    {
        T* filho = janela->findChild<T*>(QString::fromLatin1(nome));
        EXPECT_NE(filho, nullptr) << nome;
        return filho;
    }

    // When the click opens a modal window, mouseClick returns only after that window is closed.
    // The steps answering it must therefore be queued before this is called.
    static void Clicar(QWidget* janela, const char* botao)
    {
        QTest::mouseClick(Filho<QPushButton>(janela, botao), Qt::LeftButton);
        QApplication::processEvents();
    }

    // Runs what is queued, so a focus handed back to a field has arrived.
    static void Esperar()
    {
        // Repeated because an event handled in one pass can queue another, which then gets its
        // turn in the next.
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }

    // Declared first so that it is destroyed last: the folder is removed only after the run using
    // it has ended.
    QTemporaryDir pasta;
    // Optional so that a test can end the run, alter or compare the files while nothing is using
    // them, and start a new run on the same folder.
    std::optional<ExecucaoTeste> execucao;
    EscopoMsgGravador msgs;
};

// --- New declaration -------------------------------------------------------------------

class NovaDeclaracaoTest : public DialogosDeclaracaoTest
{
  protected:
    // The declaration stored first is what makes CpfDeclarado a refused number. The dialog is held
    // here and not opened through Executar, so nothing blocks and the tests drive it directly
    // without a RoteiroModal.
    void SetUp() override
    {
        DialogosDeclaracaoTest::SetUp();
        Armazenar(CpfDeclarado, QStringLiteral("JOSE JA DECLARADO"));
        dialogo = std::make_unique<TfmNovaDeclaracao>();
        eCPF = Filho<QLineEdit>(dialogo.get(), "eCPF");
        eNome = Filho<QLineEdit>(dialogo.get(), "eNome");
        Ativar(*dialogo);
        Focar(eCPF);
    }
    // The dialog goes before the base class ends the run it works over.
    void TearDown() override
    {
        dialogo.reset();
        DialogosDeclaracaoTest::TearDown();
    }

    std::unique_ptr<TfmNovaDeclaracao> dialogo;
    // Both fields belong to the dialog and are not valid after it is reset.
    QLineEdit* eCPF = nullptr;
    QLineEdit* eNome = nullptr;
};

TEST_F(NovaDeclaracaoTest, TheEleventhDigitMovesToTheNameWithNothingToSay)
{
    // Ten digits first, to show that the field is not left early; the eleventh alone causes the
    // move.
    QTest::keyClicks(eCPF, CpfLivre.left(10));
    EXPECT_TRUE(eCPF->hasFocus());
    QTest::keyClicks(eCPF, CpfLivre.right(1));
    Esperar();
    // Only digits were typed: the dots and the dash come from the field's display.
    EXPECT_EQ(eCPF->displayText(), QStringLiteral("111.444.777-35"));
    EXPECT_TRUE(eNome->hasFocus());
    EXPECT_TRUE(msgs->Mensagens().empty()) << msgs->Textos().join('|').toStdString();
}

// A CPF as typed and the message it must raise. An empty mensagem means the JaExiste text, and the
// title is empty for errors.
struct CasoCPF {
    const char* digitado;
    const char* mensagem;
    TTipoDialogo tipo;
    const char* titulo;
};

// One case for each reason to refuse. 12345678900 differs from the stored 12345678909 in the last
// digit only: the weighted sum is 255, remainder 2 by 11, so the digit has to be 11 - 2 = 9 and
// not 0.
const CasoCPF CasosCPF[] = {
    {"12345678900", "Número de inscrição no CPF inválido.", TTipoDialogo::Erro, ""},
    {"", "Número de inscrição no CPF em branco.", TTipoDialogo::Erro, ""},
    {"12345678909", "", TTipoDialogo::Aviso, "Atenção"}, // already declared
};

TEST_F(NovaDeclaracaoTest, RefusedCpfIsToldOnLeavingForTheNameAndFocusGoesBack)
{
    for (const CasoCPF& caso : CasosCPF) {
        SCOPED_TRACE(caso.digitado);
        eCPF->clear();
        // Cleared after the field is emptied and before typing, so the count below covers this
        // case alone.
        msgs->Limpar();
        QTest::keyClicks(eCPF, QString::fromLatin1(caso.digitado));
        if (eCPF->hasFocus()) // a full CPF has already moved on by itself
            Tecla(eCPF, Qt::Key_Tab);
        Esperar();
        // Exactly one message: moving the focus away and handing it back must not raise the same
        // refusal twice.
        ASSERT_EQ(msgs->Mensagens().size(), 1u) << msgs->Textos().join('|').toStdString();
        const TPedidoDialogo& msg = msgs->Ultima();
        EXPECT_EQ(msg.texto, *caso.mensagem ? QString::fromUtf8(caso.mensagem) : JaExiste);
        EXPECT_EQ(msg.tipo, caso.tipo);
        EXPECT_EQ(msg.titulo, QString::fromUtf8(caso.titulo));
        // The next case depends on this too, since its hasFocus check decides whether Tab still
        // has to be pressed.
        EXPECT_TRUE(eCPF->hasFocus());
        EXPECT_TRUE(dialogo->isVisible());
    }
}

TEST_F(NovaDeclaracaoTest, RefusedCpfIsToldOnceOnOkAndTheDialogStaysOpen)
{
    // A valid name is filled in first, which leaves the CPF as the one thing OK can refuse.
    Focar(eNome);
    QTest::keyClicks(eNome, QStringLiteral("MARIA DA SILVA"));
    for (const CasoCPF& caso : CasosCPF) {
        SCOPED_TRACE(caso.digitado);
        Focar(eCPF);
        eCPF->clear();
        QTest::keyClicks(eCPF, QString::fromLatin1(caso.digitado));
        Esperar();
        // A full CPF that is refused has already raised its message while being typed. Dropping it
        // here makes the count below measure the press of OK alone.
        msgs->Limpar();
        Clicar(dialogo.get(), "btOk");
        Esperar();
        ASSERT_EQ(msgs->Mensagens().size(), 1u) << msgs->Textos().join('|').toStdString();
        EXPECT_EQ(msgs->Ultima().texto, *caso.mensagem ? QString::fromUtf8(caso.mensagem) : JaExiste);
        EXPECT_EQ(msgs->Ultima().tipo, caso.tipo);
        EXPECT_TRUE(eCPF->hasFocus());
        EXPECT_TRUE(dialogo->isVisible());
        // An accepted QDialog would give 1. Together with the dialog still being visible, 0 shows
        // that OK neither accepted nor closed it.
        EXPECT_EQ(dialogo->result(), 0);
    }
}

// The check of the name depends on where the focus goes, so each case leaves the field twice: to
// Cancel, which must stay silent, and back to the CPF, which must raise the message.
TEST_F(NovaDeclaracaoTest, NameIsCheckedOnlyWhenGoingOnToTheCpfOrOk)
{
    struct Caso {
        const char* nome;
        const char* mensagem;
        TTipoDialogo tipo;
    };
    // One name for each rule: a digit in it, the word for an estate, and nothing at all. The
    // second raises a notice and the others an error, which also decides the title expected below.
    const Caso casos[] = {
        {"JOSE 2", "Nome não pode ter números.", TTipoDialogo::Erro},
        {"ESPÓLIO DE JOSÉ DA SILVA",
         "Na declaração de espólio, deve ser informado o nome do contribuinte, sem a palavra ESPÓLIO.",
         TTipoDialogo::Aviso},
        {"", "Nome em branco.", TTipoDialogo::Erro},
    };
    QPushButton* btCancelar = Filho<QPushButton>(dialogo.get(), "btCancelar");
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        Focar(eNome);
        eNome->clear();
        QTest::keyClicks(eNome, QString::fromUtf8(caso.nome));
        msgs->Limpar();
        Focar(btCancelar); // leaving for Cancel says nothing
        EXPECT_TRUE(msgs->Mensagens().empty());

        Focar(eNome);
        Tecla(eNome, Qt::Key_Backtab); // back to the CPF
        Esperar();
        ASSERT_EQ(msgs->Mensagens().size(), 1u) << msgs->Textos().join('|').toStdString();
        EXPECT_EQ(msgs->Ultima().texto, QString::fromUtf8(caso.mensagem));
        EXPECT_EQ(msgs->Ultima().tipo, caso.tipo);
        EXPECT_EQ(msgs->Ultima().titulo,
                  caso.tipo == TTipoDialogo::Aviso ? QStringLiteral("Atenção") : QString());
        EXPECT_TRUE(eNome->hasFocus());
    }
}

TEST_F(NovaDeclaracaoTest, TabbingToOkChecksTheFieldWithoutAPress)
{
    // Four digits do not trigger the move made at the eleventh, so the focus stays in the field
    // until the test takes it away.
    QTest::keyClicks(eCPF, QStringLiteral("1234"));
    Focar(Filho<QPushButton>(dialogo.get(), "btOk")); // Tab to OK, not pressed
    Esperar();
    ASSERT_EQ(msgs->Mensagens().size(), 1u);
    EXPECT_EQ(msgs->Ultima().texto, QStringLiteral("Número de inscrição no CPF inválido."));
    EXPECT_TRUE(eCPF->hasFocus());
}

TEST_F(DialogosDeclaracaoTest, NewDeclarationIsCreatedWithTheModelChosenAfterACancelledChoice)
{
    // Four windows are scripted for one call: the dialog, the model choice that is cancelled, the
    // same dialog again and the choice that is accepted. The second opens during the first step's
    // click on OK.
    RoteiroModal roteiro;
    int escolhasVistas = 0;
    QString conselho;
    roteiro.Quando<TfmNovaDeclaracao>([](TfmNovaDeclaracao* nova) {
        QTest::keyClicks(Filho<QLineEdit>(nova, "eCPF"), CpfLivre);
        Esperar();
        QTest::keyClicks(Filho<QLineEdit>(nova, "eNome"), QStringLiteral("Maria da Silva"));
        Clicar(nova, "btOk");
    });
    roteiro.Quando<TfrOpcaoDeclaracao>([&](TfrOpcaoDeclaracao* opcao) {
        ++escolhasVistas;
        EXPECT_EQ(opcao->windowTitle(), QStringLiteral("VESK 2006"));
        const QLabel* rotulo = Filho<QLabel>(opcao, "lConselho");
        conselho = rotulo->text();
        EXPECT_EQ(rotulo->textFormat(), Qt::PlainText);
        Clicar(opcao, "btCancelar");
    });
    // OK is pressed without typing anything, so the CPF and the name entered earlier must have
    // survived the cancelled choice.
    roteiro.Quando<TfmNovaDeclaracao>([](TfmNovaDeclaracao* nova) { Clicar(nova, "btOk"); }); // still open
    roteiro.Quando<TfrOpcaoDeclaracao>([&](TfrOpcaoDeclaracao* opcao) {
        ++escolhasVistas;
        Clicar(opcao, "btSimplificada");
    });

    // Blocks until the four steps have run, and the queue has to be complete before this line.
    const std::shared_ptr<IdDeclaracao> nova = TfmNovaDeclaracao::Executar();
    ASSERT_NE(nova, nullptr);
    // Counts both visits to the choice window, which shows that the cancelled one led back to the
    // dialog and not out of it.
    EXPECT_EQ(escolhasVistas, 2);
    // Only last year's question, answered "Não" as the recorder's default.
    ASSERT_EQ(msgs->Mensagens().size(), 1u) << msgs->Textos().join('|').toStdString();
    EXPECT_EQ(msgs->Ultima().titulo, TfrImpExercAnterior::kTitulo);
    EXPECT_EQ(conselho,
              QStringLiteral("Se não tiver certeza sobre a melhor opção, escolha <Declaração Completa>. \n"
                             "Ao final, quando for gravar a declaração para entrega à DTX, o programa "
                             "informará se a Declaração Simplificada lhe é mais favorável."));
    EXPECT_EQ(nova->GetIDDeclaracao(), CpfLivre);
    EXPECT_EQ(nova->GetCPF(), CpfLivre);
    EXPECT_FALSE(nova->GetCompleta());

    // The returned object was checked above; the cache is cleared so that the checks below do not
    // rest on objects still held from creating it.
    Fachada()->LimparCache();
    const auto armazenada = Fachada()->RecuperarIdDeclaracao(CpfLivre);
    ASSERT_NE(armazenada, nullptr);
    EXPECT_EQ(armazenada->GetNome(), QStringLiteral("Maria da Silva"));
    EXPECT_FALSE(armazenada->GetCompleta());
    EXPECT_FALSE(armazenada->GetGerada());
    EXPECT_EQ(armazenada->GetRetificadora(), SimNaoNaoRespondido);
    EXPECT_TRUE(Fachada()->VerificarDeclaracao(*armazenada));
}

// A new declaration with the flush of each file it writes refused, each folder flush in the data
// folder refused, or the disk full from each write on: told as not created (in those words, after
// the file that failed), nothing of it is left,
// in the same run and after a restart; told created (a disk error after it stood told beside it), it
// is listed and opens after a restart.
TEST_F(DialogosDeclaracaoTest, ANewDeclarationToldAsNotCreatedLeavesNothing)
{
    Armazenar(CpfDeclarado, QStringLiteral("JOSE JA DECLARADO"));
    const QString dados = TArqTools::ObterDirDados();
    Fachada()->LimparCache();
    // The snapshot each failed creation is compared with and each attempt starts from. It is taken
    // with one declaration stored, so damage to a neighbour would show as well.
    const auto antes = ArquivosDaPasta(dados);
    // The user's road through the dialog; what it raised, empty when it said nothing.
    const auto criar = [this] {
        // Earlier messages are dropped so that the counts in conferir cover one attempt. Both
        // windows are scripted, and the script's destructor demands both even when the attempt
        // fails, so the failure has to come after the model was chosen.
        msgs->Limpar();
        RoteiroModal roteiro;
        roteiro.Quando<TfmNovaDeclaracao>([](TfmNovaDeclaracao* nova) {
            QTest::keyClicks(Filho<QLineEdit>(nova, "eCPF"), CpfLivre);
            Esperar();
            QTest::keyClicks(Filho<QLineEdit>(nova, "eNome"), QStringLiteral("Maria da Silva"));
            Clicar(nova, "btOk");
        });
        roteiro.Quando<TfrOpcaoDeclaracao>(
            [](TfrOpcaoDeclaracao* opcao) { Clicar(opcao, "btSimplificada"); });
        try {
            EXPECT_NE(TfmNovaDeclaracao::Executar(), nullptr);
        } catch (const ERepositorioXMLError& erro) {
            // Only the repository's error counts as being told of a failure; an exception of
            // another type is not caught here and fails the test.
            return erro.Mensagem();
        }
        return QString();
    };
    // The folder as before, in a new run.
    const auto voltar = [&] {
        // The run ends before the files are put back and a new one starts after, so no run has its
        // files changed beneath it.
        execucao.reset();
        ReporPasta(dados, antes);
        execucao.emplace(pasta.path());
    };
    // After the file that failed, what it means to the user.
    const QString naoCriada =
        QStringLiteral("\nA declaração do CPF 111.444.777-35 não foi criada: nada dela ficou "
                       "gravado. Resolvido o motivo acima, crie-a de novo.");
    // Checks one attempt by what the user was told. An error text requires the folder to equal the
    // snapshot, now and after a restart; no error requires the new declaration to be listed and
    // verified after a restart. The argument falhou says that a flush was refused, in which case a
    // silent return must still have left a second message.
    const auto conferir = [&](const QString& erro, bool falhou, const std::string& caso) {
        if (!erro.isEmpty()) {
            EXPECT_TRUE(erro.endsWith(naoCriada)) << caso << ": " << erro.toStdString();
            EXPECT_EQ(ArquivosDaPasta(dados), antes) << caso << ", told failed: " << erro.toStdString();
            EXPECT_EQ(Armazenadas(), QStringList{"JOSE JA DECLARADO"}) << caso;
        } else if (falhou) {
            // Only last year's question, and the disk's error beside what was made.
            EXPECT_EQ(msgs->Mensagens().size(), 2u) << caso;
            EXPECT_TRUE(msgs->Ultima().texto.contains(QStringLiteral("foi feita e vale"))) << caso;
        }
        execucao->Reiniciar();
        if (!erro.isEmpty()) {
            EXPECT_EQ(Armazenadas(), QStringList{"JOSE JA DECLARADO"}) << caso << ", after a restart";
            // The run is ended before the files are compared, so that what closing it writes, if
            // anything, is part of the comparison.
            execucao.reset();
            EXPECT_EQ(ArquivosDaPasta(dados), antes) << caso << ", after a restart";
        } else {
            EXPECT_EQ(Armazenadas(), (QStringList{"JOSE JA DECLARADO", "Maria da Silva"})) << caso;
            const auto criada = Fachada()->RecuperarIdDeclaracao(CpfLivre);
            EXPECT_TRUE(criada && Fachada()->VerificarDeclaracao(*criada)) << caso;
            execucao.reset();
        }
        voltar();
    };
    int falhas = 0;
    // Refuses the n-th flush, one further each pass, until an attempt makes fewer than n. With
    // five flushes in a creation, passes 1 to 5 each refuse one and pass 6 goes through whole and
    // ends the loop. The first failed check also ends it, along with the loops that follow.
    for (int n = 1; !HasFailure(); ++n) {
        QString erro;
        int total = 0;
        {
            // The fault lives in this inner block only, so the checks and the restart that follow
            // run on a disk that works.
            SincronizacaoFalha falha(EIO, n);
            erro = criar();
            total = falha.Total();
        }
        if (total < n) {
            // The last attempt met no fault and created the declaration, so the folder is put back
            // before the next loop types the same CPF.
            voltar();
            break;
        }
        // Adds 1 for each refused flush that was told as a failure; the check at the end of the
        // test needs at least one.
        falhas += !erro.isEmpty();
        conferir(erro, true, "file flush " + std::to_string(n));
    }
    for (int n = 1; !HasFailure(); ++n) {
        QString erro;
        int total = 0;
        {
            // The same sweep over folder flushes, counting those in the data folder.
            SincronizacaoPastaFalha falha(n, dados);
            erro = criar();
            total = falha.Total();
        }
        if (total < n) {
            voltar();
            break;
        }
        conferir(erro, true, "folder flush " + std::to_string(n));
    }
    for (int n = 1; !HasFailure(); ++n) {
        QString erro;
        int total = 0;
        {
            // Here the fault does not pass: once write n has failed the disk stays full, so
            // undoing the attempt has to succeed without room for new data.
            VigiaGravacao cheio(VigiaGravacao::Encher, n);
            erro = criar();
            total = cheio.Total();
        }
        if (total < n) {
            voltar();
            break;
        }
        // Passes false, so when no error came back a second message is not demanded; what is
        // stored is still checked.
        conferir(erro, false, "full disk from write " + std::to_string(n));
    }
    // Without this the test could pass with no creation ever told as failed, and its checks on
    // failure never run.
    EXPECT_GT(falhas, 0);
}

TEST_F(DialogosDeclaracaoTest, CompleteModelIsTheDefaultAnswerAndCancelCreatesNothing)
{
    {
        // Has its own scope so that its destructor checks the cancelled round before the second
        // script starts polling.
        RoteiroModal roteiro;
        roteiro.Quando<TfmNovaDeclaracao>([](TfmNovaDeclaracao* nova) {
            QTest::keyClicks(Filho<QLineEdit>(nova, "eCPF"), CpfLivre);
            Esperar();
            Clicar(nova, "btCancelar");
        });
        EXPECT_EQ(TfmNovaDeclaracao::Executar(), nullptr);
        EXPECT_TRUE(Armazenadas().isEmpty());
        EXPECT_FALSE(PastaExiste(CpfLivre));
    }
    RoteiroModal roteiro;
    roteiro.Quando<TfmNovaDeclaracao>([](TfmNovaDeclaracao* nova) {
        QTest::keyClicks(Filho<QLineEdit>(nova, "eCPF"), CpfLivre);
        Esperar();
        QTest::keyClicks(Filho<QLineEdit>(nova, "eNome"), QStringLiteral("ANA LIMA"));
        Tecla(Filho<QLineEdit>(nova, "eNome"), Qt::Key_Return); // the default button
    });
    // Return is sent to the window with no button chosen, so the result shows which model is the
    // default: the complete one.
    roteiro.Quando<TfrOpcaoDeclaracao>([](TfrOpcaoDeclaracao* opcao) { Tecla(opcao, Qt::Key_Return); });
    const auto nova = TfmNovaDeclaracao::Executar();
    ASSERT_NE(nova, nullptr);
    EXPECT_TRUE(nova->GetCompleta());
    EXPECT_EQ(Armazenadas(), QStringList{"ANA LIMA"});
}

TEST_F(DialogosDeclaracaoTest, ModelChoiceCancelledRaisesTheSilentCancellation)
{
    RoteiroModal roteiro;
    roteiro.Quando<TfrOpcaoDeclaracao>([](TfrOpcaoDeclaracao* opcao) { Clicar(opcao, "btCancelar"); });
    // A cancelled choice is signalled by an exception and not by a return value, so reaching the
    // line after Executar is itself the failure.
    try {
        TfrOpcaoDeclaracao::Executar();
        ADD_FAILURE() << "no cancellation";
    } catch (const ECancelamento& e) {
        EXPECT_EQ(e.Mensagem(), QStringLiteral("Operação cancelada."));
    }
}

// --- Open ------------------------------------------------------------------------------

TEST_F(DialogosDeclaracaoTest, OpenEnablesOkOnlyWithARowAndReturnsTheChosenDeclaration)
{
    Armazenar(CpfLivre, QStringLiteral("ANA"));
    Armazenar(CpfDeclarado, QStringLiteral("BIA"));
    {
        // The dialog is first used directly, without blocking, to look at its buttons; the rounds
        // through Executar follow, because only they show what is returned to the caller.
        TfmAbrirDeclaracao abrir;
        Ativar(abrir);
        QPushButton* btOk = Filho<QPushButton>(&abrir, "btOk");
        EXPECT_FALSE(btOk->isEnabled());
        // Printing, unlike OK, is available before a row is chosen.
        EXPECT_TRUE(Filho<QPushButton>(&abrir, "btImprimir")->isEnabled());
        QTreeWidget* listView = abrir.Lista()->ListView();
        ASSERT_EQ(listView->topLevelItemCount(), 2);
        EXPECT_EQ(abrir.Lista()->parentWidget(), Filho<QWidget>(&abrir, "pFundo"));

        // A double click below the rows finds nothing chosen.
        QTest::mouseDClick(listView->viewport(), Qt::LeftButton, {},
                           QPoint(20, listView->viewport()->height() - 5));
        ASSERT_EQ(msgs->Mensagens().size(), 1u);
        EXPECT_EQ(msgs->Ultima().texto, QStringLiteral("Nenhuma Declaração selecionada."));
        EXPECT_EQ(msgs->Ultima().titulo, QStringLiteral("VESK 2006"));
        // The double click found no row, so besides the message the dialog must not have been
        // accepted.
        EXPECT_EQ(abrir.result(), 0);

        const QRect linha = listView->visualItemRect(listView->topLevelItem(1));
        QTest::mouseClick(listView->viewport(), Qt::LeftButton, {}, linha.center());
        EXPECT_TRUE(btOk->isEnabled());
        // Losing the selection has to disable OK again, not just the initial state.
        listView->clearSelection();
        EXPECT_FALSE(btOk->isEnabled());
    }

    {
        RoteiroModal roteiro;
        roteiro.Quando<TfmAbrirDeclaracao>([](TfmAbrirDeclaracao* abrir) {
            QTreeWidget* listView = abrir->Lista()->ListView();
            const QPoint linha = listView->visualItemRect(listView->topLevelItem(1)).center();
            QTest::mouseClick(listView->viewport(), Qt::LeftButton, {},
                              linha); // a double click's first press
            QTest::mouseDClick(listView->viewport(), Qt::LeftButton, {}, linha);
        });
        const auto escolhida = TfmAbrirDeclaracao::Executar();
        ASSERT_NE(escolhida, nullptr);
        EXPECT_EQ(escolhida->GetIDDeclaracao(), CpfDeclarado);
        EXPECT_EQ(escolhida->GetNome(), QStringLiteral("BIA"));
    }
    RoteiroModal cancelar;
    cancelar.Quando<TfmAbrirDeclaracao>([](TfmAbrirDeclaracao* abrir) {
        QTreeWidget* listView = abrir->Lista()->ListView();
        // A row is selected before cancelling, so a null result shows that the selection is not
        // returned by mistake.
        listView->topLevelItem(0)->setSelected(true);
        Clicar(abrir, "btCancelar");
    });
    EXPECT_EQ(TfmAbrirDeclaracao::Executar(), nullptr);
}

// The keyboard alone: the arrow keys move the chosen row from the start, Enter opens it.
TEST_F(DialogosDeclaracaoTest, ArrowKeysChooseTheRowAndEnterOpensIt)
{
    Armazenar(CpfLivre, QStringLiteral("ANA"));
    Armazenar(CpfDeclarado, QStringLiteral("BIA"));
    RoteiroModal roteiro;
    roteiro.Quando<TfmAbrirDeclaracao>([](TfmAbrirDeclaracao* abrir) {
        QTreeWidget* listView = abrir->Lista()->ListView();
        QPushButton* btOk = Filho<QPushButton>(abrir, "btOk");
        // If this check ends the step early, the dialog stays open; the script's next tick finds
        // no step left and rejects it, so the test fails without hanging.
        ASSERT_EQ(QApplication::focusWidget(), listView);
        QTest::keyClick(listView, Qt::Key_Down);
        ASSERT_EQ(listView->selectedItems().size(), 1);
        EXPECT_EQ(listView->selectedItems().first()->text(TfrListaIdDeclaracoes::ColunaNome),
                  QStringLiteral("ANA"));
        EXPECT_TRUE(btOk->isEnabled());
        QTest::keyClick(listView, Qt::Key_Down);
        ASSERT_EQ(listView->selectedItems().size(), 1);
        EXPECT_EQ(listView->selectedItems().first()->text(TfrListaIdDeclaracoes::ColunaNome),
                  QStringLiteral("BIA"));
        // Up goes back to ANA and Down to BIA again, so Enter must open the row chosen last: BIA.
        QTest::keyClick(listView, Qt::Key_Up);
        QTest::keyClick(listView, Qt::Key_Down);
        QTest::keyClick(listView, Qt::Key_Return);
    });
    const auto escolhida = TfmAbrirDeclaracao::Executar();
    ASSERT_NE(escolhida, nullptr);
    EXPECT_EQ(escolhida->GetNome(), QStringLiteral("BIA"));
}

// --- Delete ----------------------------------------------------------------------------

class ExcluirTest : public DialogosDeclaracaoTest
{
  protected:
    // Three declarations give rows 0, 1 and 2 as ANA, BIA and CAIO. BIA, in the middle, is the one
    // the tests of a single deletion choose.
    void SetUp() override
    {
        DialogosDeclaracaoTest::SetUp();
        Armazenar(CpfLivre, QStringLiteral("ANA"));
        Armazenar(CpfDeclarado, QStringLiteral("BIA"));
        Armazenar(CpfTerceiro, QStringLiteral("CAIO"));
        dialogo = std::make_unique<TfrExcluir>();
        dialogo->Preparar();
        Ativar(*dialogo);
        listView = dialogo->Lista()->ListView();
    }
    void TearDown() override
    {
        dialogo.reset();
        DialogosDeclaracaoTest::TearDown();
    }

    // Answers each confirmation with the button named, recording what it showed.
    void Responder(RoteiroModal& roteiro, std::initializer_list<const char*> botoes)
    {
        // Queues one step per button, so the list also states how many questions are expected: one
        // too many leaves a step unused and one too few leaves a window unscripted, and either
        // fails the test. The pointers are copied and point to string literals, which outlive the
        // list.
        for (const char* botao : botoes)
            roteiro.Quando<TfmConfirmarExcluir>([this, botao](TfmConfirmarExcluir* confirmacao) {
                perguntas << Filho<QLabel>(confirmacao, "lNome")->text() + " " +
                                 Filho<QLabel>(confirmacao, "lCPF")->text();
                // Read before the click, since the click closes the window.
                todosHabilitado.push_back(Filho<QPushButton>(confirmacao, "btTodos")->isEnabled());
                Clicar(confirmacao, botao);
            });
    }

    const QString CpfTerceiro = QStringLiteral("52998224725");
    std::unique_ptr<TfrExcluir> dialogo;
    // Belongs to the dialog, so it has to be fetched again whenever a test builds a new one.
    QTreeWidget* listView = nullptr;
    QStringList perguntas;
    std::vector<bool> todosHabilitado;
};

TEST_F(ExcluirTest, CtrlASelectsEveryRowAndAllDeletesThemAskingOnce)
{
    QPushButton* btExcluir = Filho<QPushButton>(dialogo.get(), "btExcluir");
    EXPECT_FALSE(btExcluir->isEnabled());
    EXPECT_TRUE(listView->hasFocus());
    QPushButton* btFechar = Filho<QPushButton>(dialogo.get(), "btFechar");
    Focar(btFechar); // the dialog sees the keys first, wherever the focus is
    Tecla(btFechar, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(listView->selectedItems().size(), 3);
    EXPECT_TRUE(btExcluir->isEnabled());
    listView->clearSelection();
    EXPECT_FALSE(btExcluir->isEnabled());
    Tecla(listView, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(listView->selectedItems().size(), 3);
    EXPECT_TRUE(btExcluir->isEnabled());

    RoteiroModal roteiro;
    // One answer is scripted for three selected rows, so a second question would be reported as an
    // unscripted window.
    Responder(roteiro, {"btTodos"});
    Clicar(dialogo.get(), "btExcluir");
    // The question names the first row only, yet all three declarations must be gone from the
    // index and from the disk.
    EXPECT_EQ(perguntas, QStringList{"ANA 111.444.777-35"});
    EXPECT_EQ(todosHabilitado, std::vector<bool>{true});
    EXPECT_TRUE(Armazenadas().isEmpty());
    for (const QString& cpf : {CpfLivre, CpfDeclarado, CpfTerceiro})
        EXPECT_FALSE(PastaExiste(cpf)) << cpf.toStdString();
    EXPECT_FALSE(dialogo->isVisible());
    EXPECT_FALSE(btExcluir->isEnabled());
}

TEST_F(ExcluirTest, NoKeepsTheRowAndCancelStopsLeavingTheRest)
{
    Tecla(listView, Qt::Key_A, Qt::ControlModifier);
    RoteiroModal roteiro;
    // Answered in row order: No keeps ANA, Yes deletes BIA, and Cancel at CAIO ends the walk with
    // CAIO still stored. A Cancel does not bring back what was already deleted.
    Responder(roteiro, {"btNao", "btSim", "btCancelar"});
    Clicar(dialogo.get(), "btExcluir");
    EXPECT_EQ(perguntas, (QStringList{"ANA 111.444.777-35", "BIA 123.456.789-09", "CAIO 529.982.247-25"}));
    EXPECT_EQ(Armazenadas(), (QStringList{"ANA", "CAIO"}));
    EXPECT_EQ(listView->topLevelItemCount(), 2);
    EXPECT_TRUE(PastaExiste(CpfLivre));
    EXPECT_FALSE(PastaExiste(CpfDeclarado));
}

// Between two deletions the dialog takes the user's clicks: a second press of "&Excluir" would
// walk the rows the first walk is deleting.
TEST_F(ExcluirTest, ExcluirCannotBePressedAgainWhileDeleting)
{
    QPushButton* btExcluir = Filho<QPushButton>(dialogo.get(), "btExcluir");
    Tecla(listView, Qt::Key_A, Qt::ControlModifier);
    bool habilitadoDuranteAExclusao = false;
    RoteiroModal roteiro;
    roteiro.Quando<TfmConfirmarExcluir>([&](TfmConfirmarExcluir* confirmacao) {
        // Queued and not called at once, so that it runs when events are next processed, after the
        // answer has been given and while the first press of the button has not yet returned.
        QTimer::singleShot(0, btExcluir, [&] {
            habilitadoDuranteAExclusao = btExcluir->isEnabled();
            // A disabled button ignores the click. Were it to start a second walk, the question
            // opened by it would have no step and fail the test.
            QTest::mouseClick(btExcluir, Qt::LeftButton);
        });
        Clicar(confirmacao, "btTodos");
    });
    Clicar(dialogo.get(), "btExcluir");
    EXPECT_FALSE(habilitadoDuranteAExclusao);
    EXPECT_TRUE(Armazenadas().isEmpty());
    EXPECT_EQ(listView->topLevelItemCount(), 0);
}

TEST_F(ExcluirTest, OneSelectedRowIsAskedWithoutAllAndClosingTheQuestionDeletesNothing)
{
    const QRect linha = listView->visualItemRect(listView->topLevelItem(1));
    QTest::mouseClick(listView->viewport(), Qt::LeftButton, {}, linha.center());
    EXPECT_TRUE(Filho<QPushButton>(dialogo.get(), "btExcluir")->isEnabled());
    RoteiroModal roteiro;
    roteiro.Quando<TfmConfirmarExcluir>([this](TfmConfirmarExcluir* confirmacao) {
        // With a single row there is no rest to apply an answer to, so the button for all must be
        // disabled.
        todosHabilitado.push_back(Filho<QPushButton>(confirmacao, "btTodos")->isEnabled());
        // Closes the window without pressing any of its buttons, which must count as a refusal.
        confirmacao->close();
    });
    Clicar(dialogo.get(), "btExcluir");
    EXPECT_EQ(todosHabilitado, std::vector<bool>{false});
    EXPECT_EQ(Armazenadas(), (QStringList{"ANA", "BIA", "CAIO"}));
}

// A declaration whose files cannot be deleted (a folder without write permission; the watcher
// refuses the removal, since permissions do not stop root): the user is told, the row and the
// stored declaration stay, byte for byte also when another of its files was deleted first.
TEST_F(ExcluirTest, ADeclarationWhoseFilesCannotBeDeletedIsToldAndStaysListedAndWhole)
{
    const QString dados = TArqTools::ObterDirDados();
    Fachada()->LimparCache();
    const auto antes = ArquivosDaPasta(dados);
    QStringList documentos; // BIA's, in the order they are deleted
    // Only the files that exist are kept, in deletion order, because the test needs to know which
    // one goes last.
    for (const char* nome : {"DEC", "GC", "VC"})
        if (const QString caminho = dados + CpfDeclarado + "/" + nome + CpfDeclarado + ".xml";
            QFileInfo::exists(caminho))
            documentos << caminho;
    ASSERT_FALSE(documentos.isEmpty());
    // Refusing the last file means that any others were already deleted when the failure comes, so
    // they have to be brought back for the folder to equal the snapshot.
    const QString recusado = documentos.last();
    // The watcher is given the path and whether the change takes up space, and returns the reason
    // for refusing or an empty string to let it through. Only a change to this one file that takes
    // no space is refused, so writing it back is still possible.
    DefinirVigiaAlteracao([recusado](const QString& caminho, bool ocupaEspaco) {
        return !ocupaEspaco && caminho == recusado ? MotivoDoSistema(EACCES) : QString();
    });
    const QRect linha = listView->visualItemRect(listView->topLevelItem(1));
    QTest::mouseClick(listView->viewport(), Qt::LeftButton, {}, linha.center());
    RoteiroModal roteiro;
    Responder(roteiro, {"btSim"});
    Clicar(dialogo.get(), "btExcluir");
    // Removed right after the deletion, so that the restart and the comparisons below run without
    // the refusal.
    DefinirVigiaAlteracao(nullptr);

    ASSERT_EQ(msgs->Mensagens().size(), 1u);
    EXPECT_EQ(msgs->Ultima().tipo, TTipoDialogo::Erro);
    const QString texto = msgs->Ultima().texto;
    EXPECT_TRUE(texto.startsWith(QStringLiteral("A declaração de BIA (CPF 123.456.789-09) não foi excluída e "
                                                "continua na lista.")))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(recusado + QStringLiteral(": ") + MotivoDoSistema(EACCES)))
        << texto.toStdString();
    // A refusal is no full disk: no advice to look at the disk's free space.
    EXPECT_FALSE(texto.contains(QStringLiteral("espaço"))) << texto.toStdString();
    EXPECT_EQ(listView->topLevelItemCount(), 3);
    EXPECT_EQ(Armazenadas(), (QStringList{"ANA", "BIA", "CAIO"}));
    execucao->Reiniciar();
    EXPECT_EQ(Armazenadas(), (QStringList{"ANA", "BIA", "CAIO"})) << "still there at the next start";
    EXPECT_EQ(ArquivosDaPasta(dados), antes);
}

// With the disk filling up at any write of a deletion, the declaration is deleted whole and its
// row goes, or it is told, stays listed and its files are as they were.
TEST_F(ExcluirTest, AFullDiskAtAnyWriteOfADeletionLeavesTheDeclarationWholeAndListed)
{
    const QString dados = TArqTools::ObterDirDados();
    Fachada()->LimparCache();
    const auto antes = ArquivosDaPasta(dados);
    // Builds a fresh dialog and deletes row 1. The assignment creates the new dialog before
    // destroying an old one, so both callers empty dialogo first and two never exist together.
    const auto excluirBia = [this] {
        dialogo = std::make_unique<TfrExcluir>();
        dialogo->Preparar();
        Ativar(*dialogo);
        listView = dialogo->Lista()->ListView();
        const QRect linha = listView->visualItemRect(listView->topLevelItem(1));
        QTest::mouseClick(listView->viewport(), Qt::LeftButton, {}, linha.center());
        RoteiroModal roteiro;
        Responder(roteiro, {"btSim"});
        Clicar(dialogo.get(), "btExcluir");
    };
    // Goes from the user of the store down to its files: dialog, run, files, then a new run. The
    // messages are cleared last, so nothing said while starting counts for the next pass.
    const auto voltar = [&] {
        dialogo.reset();
        execucao.reset();
        ReporPasta(dados, antes);
        execucao.emplace(pasta.path());
        msgs->Limpar();
    };
    int total = 0;
    {
        dialogo.reset();
        // Without arguments the watcher only counts, which gives the number of writes in an
        // undisturbed deletion and so the range of the loop below.
        VigiaGravacao contagem;
        excluirBia();
        total = contagem.Total();
    }
    ASSERT_EQ(Armazenadas(), (QStringList{"ANA", "CAIO"}));
    int falhas = 0;
    for (int n = 1; n <= total; ++n) {
        voltar();
        {
            VigiaGravacao cheio(VigiaGravacao::Encher, n);
            excluirBia();
        }
        // No message means the deletion has to be complete, even though the disk filled up on the
        // way; there is nothing to restore to check.
        if (msgs->Mensagens().empty()) {
            EXPECT_EQ(Armazenadas(), (QStringList{"ANA", "CAIO"})) << "write " << n;
            EXPECT_FALSE(PastaExiste(CpfDeclarado)) << "write " << n;
            continue;
        }
        ++falhas;
        EXPECT_TRUE(msgs->Ultima().texto.startsWith(QStringLiteral("A declaração de BIA")))
            << msgs->Ultima().texto.toStdString();
        EXPECT_EQ(listView->topLevelItemCount(), 3) << "write " << n;
        // As it was right after the failure, in the same run, and again at the next start.
        EXPECT_EQ(ArquivosDaPasta(dados), antes) << "write " << n << ", in the same run";
        EXPECT_EQ(Armazenadas(), (QStringList{"ANA", "BIA", "CAIO"})) << "write " << n << ", in the same run";
        // The dialog is released before the restart, because it works over the run being replaced.
        dialogo.reset();
        execucao->Reiniciar();
        EXPECT_EQ(Armazenadas(), (QStringList{"ANA", "BIA", "CAIO"})) << "write " << n;
        execucao.reset();
        EXPECT_EQ(ArquivosDaPasta(dados), antes) << "write " << n;
        // Leaves a live run behind, as the passes that ended early do.
        execucao.emplace(pasta.path());
    }
    // At least one full disk must have been told as a failure, or the checks on restoring were
    // never reached.
    EXPECT_GT(falhas, 0);
}

// A deletion stopped at every one of its steps, as a kill there would stop it: the next start
// lists the declaration with its files byte for byte as they were, or lists it no more and holds
// byte for byte what a deletion that was not stopped leaves.
// The forked run calls the dialog's own deletion (TfrExcluir::ExcluirArmazenada) past its
// question: a modal question cannot be answered in a forked copy of the application.
TEST_F(ExcluirTest, AStopAtAnyStepOfADeletionLeavesTheDeclarationWholeOrGone)
{
    const QString dados = TArqTools::ObterDirDados();
    Fachada()->LimparCache();
    const auto antes = ArquivosDaPasta(dados);
    // BIA deleted by the dialog's own code, over the facade of the run.
    const auto excluirBia = [this] {
        const auto id = Fachada()->RecuperarIdDeclaracao(CpfDeclarado);
        ASSERT_NE(id, nullptr);
        // A dialog that is never shown does the deletion, which needs neither a selection nor an
        // answer.
        EXPECT_TRUE(TfrExcluir().ExcluirArmazenada(*id));
    };
    // The deletion in a run of its own over the files of before, stopped at its n-th step (never,
    // past the last one); then the next start, which finishes what it left.
    const auto executar = [&](int n) {
        // The dialog and the run are dropped before forking, so the forked process starts with
        // neither and builds its own run over the restored files.
        dialogo.reset();
        execucao.reset();
        ReporPasta(dados, antes);
        const bool parou = ExecutarInterrompido(n, [&] {
            // This fills the forked process's copy of the member; in the test's own process
            // execucao stays empty until the next start below.
            execucao.emplace(pasta.path());
            excluirBia();
        });
        execucao.emplace(pasta.path());
        // After the start the journal folder must be gone, whether the start undid the deletion or
        // completed it.
        EXPECT_FALSE(QFileInfo::exists(TransacaoArmazem::PastaDiario()));
        return parou;
    };
    int total = 0;
    {
        dialogo.reset();
        VigiaGravacao contagem;
        excluirBia();
        total = contagem.Total();
    }
    ASSERT_GT(total, 0);
    // Confirms that the count holds for the forked run: if a deletion takes 7 steps, a stop asked
    // for at step 8 is never reached and the run ends by itself. The files it leaves then serve as
    // the reference for a completed deletion.
    EXPECT_FALSE(executar(total + 1)) << "the run of its own makes as many steps";
    ASSERT_EQ(Armazenadas(), (QStringList{"ANA", "CAIO"}));
    execucao.reset();
    const auto excluida = ArquivosDaPasta(dados);
    execucao.emplace(pasta.path());
    // Set when a stop led back to the whole declaration. It must happen at least once, or the loop
    // would have shown only completed deletions.
    bool viuInteira = false;
    for (int n = 1; n <= total; ++n) {
        SCOPED_TRACE("step " + std::to_string(n) + " of " + std::to_string(total));
        EXPECT_TRUE(executar(n)) << "stopped there";
        // Read while the run is alive, since it goes through the facade; the run is then ended
        // before the files are compared.
        const QStringList listadas = Armazenadas();
        execucao.reset();
        // Only two outcomes are accepted: the three names with the files of before, or two names
        // with the files of an uninterrupted deletion. A half-deleted declaration matches neither.
        if (listadas == QStringList{"ANA", "BIA", "CAIO"}) {
            EXPECT_EQ(ArquivosDaPasta(dados), antes);
            viuInteira = true;
        } else {
            EXPECT_EQ(listadas, (QStringList{"ANA", "CAIO"}));
            EXPECT_EQ(ArquivosDaPasta(dados), excluida) << "as the deletion that was not stopped";
        }
        execucao.emplace(pasta.path());
        // Ends at the first failing step, so that one cause is not reported again for each step
        // after it.
        if (HasFailure())
            break;
    }
    EXPECT_TRUE(viuInteira);
}

TEST_F(DialogosDeclaracaoTest, DeleteDialogIsReachableWhileShownAndGoneAfterwards)
{
    Armazenar(CpfLivre, QStringLiteral("ANA"));
    RoteiroModal roteiro;
    // The instance can only be checked while the dialog is open, so these checks run inside the
    // script, and the final click lets Mostrar return.
    roteiro.Quando<TfrExcluir>([](TfrExcluir* excluir) {
        EXPECT_EQ(TfrExcluir::Instancia(), excluir);
        EXPECT_EQ(excluir->windowTitle(), QStringLiteral("Exclusão de declaração"));
        EXPECT_EQ(excluir->Lista()->ListView()->topLevelItemCount(), 1);
        // Deleting several declarations at once depends on this mode, which allows more than one
        // row to be selected.
        EXPECT_EQ(excluir->Lista()->ListView()->selectionMode(), QAbstractItemView::ExtendedSelection);
        Clicar(excluir, "btFechar");
    });
    TfrExcluir::Mostrar();
    EXPECT_EQ(TfrExcluir::Instancia(), nullptr);
    EXPECT_EQ(Armazenadas(), QStringList{"ANA"});
}

} // namespace
