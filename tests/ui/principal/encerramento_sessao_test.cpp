// The end of the session with the program open, through the program's main window, its application
// object, its event loop and real files: a signal (SIGTERM, SIGHUP, SIGINT) and the session
// manager's request to save close the window as Alt+F4 does, the field typed and not left stored.
// Nobody is there to answer: what waits for an answer is answered as Escape answers it, and the words
// of the boxes go to standard error. A full disk leaves the store as it was stored and still ends the
// program; the session manager, where the session lets the program speak, hears the logout refused
// and the user the boxes of Alt+F4's failed close, or of Alt+F4 over a value a field refused.

#include "ui/principal/encerramento_sessao.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryFile>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <csignal>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <unistd.h>
#include <vector>

#include "model/contribuinte.h"
#include "model/endereco.h"
#include "model/id_declaracao.h"
#include "model/msg_erro.h"
#include "persistence/arquivos.h"
#include "persistence/i_fachada_vesk.h"
#include "tests/persistence/armazem_fixture.h"
#include "tests/support/msg_gravador.h"
#include "tests/support/prazo.h"
#include "tests/support/vigia_gravacao.h"
#include "tests/ui/apoio/espera_teste.h"
#include "tests/ui/apoio/janela_com_aplicacao_teste.h"
#include "tests/ui/apoio/origem_declaracao_teste.h"
#include "ui/aplicacao/aplicacao_vesk.h"
#include "ui/aplicacao/sinais_encerramento.h"
#include "ui/comum/exibidor_dialogo_qt.h"
#include "ui/dialogos/sobre.h"
#include "ui/principal/principal.h"

namespace
{

const QString Rua = QStringLiteral("RUA DO FIM DA SESSAO");
const QString Falha = QStringLiteral("Repositório XML - ");

using ArquivosDoArmazem = std::map<QString, QByteArray>;

// What the process writes to its standard error meanwhile, the descriptor itself redirected.
class CapturaSaidaDeErro
{
  public:
    CapturaSaidaDeErro()
    {
        if (!arquivo_.open())
            return;
        std::fflush(stderr);
        anterior_ = ::dup(STDERR_FILENO);
        ::dup2(arquivo_.handle(), STDERR_FILENO);
    }
    ~CapturaSaidaDeErro() { Devolver(); }
    CapturaSaidaDeErro(const CapturaSaidaDeErro&) = delete;
    CapturaSaidaDeErro& operator=(const CapturaSaidaDeErro&) = delete;

    QString Tomar()
    {
        Devolver();
        arquivo_.seek(0);
        return QString::fromUtf8(arquivo_.readAll());
    }
    // The program's own words among them (Qt's platform writes its own notes there too).
    QString TomarDoPrograma()
    {
        QStringList doPrograma;
        for (const QString& linha : Tomar().split(QLatin1Char('\n')))
            if (linha.startsWith(QStringLiteral("vesk2002: ")))
                doPrograma << linha;
        return doPrograma.join(QLatin1Char('\n'));
    }

  private:
    void Devolver()
    {
        if (anterior_ < 0)
            return;
        std::fflush(stderr);
        ::dup2(anterior_, STDERR_FILENO);
        ::close(anterior_);
        anterior_ = -1;
    }

    QTemporaryFile arquivo_;
    int anterior_ = -1;
};

// The program's own boxes, shown as it shows them, each answer noted.
class ExibidorAnotado : public IExibidorDialogo
{
  public:
    TResultadoModal Exibir(const TPedidoDialogo& pedido) override
    {
        const TResultadoModal resposta = real_.Exibir(pedido);
        vistos.push_back({pedido.texto, resposta});
        return resposta;
    }

    std::vector<std::pair<QString, TResultadoModal>> vistos;

  private:
    ExibidorDialogoQt real_;
};

// The session manager's request as the test makes it.
class PedidoDeTeste : public TEncerramentoSessao::IPedidoSessao
{
  public:
    explicit PedidoDeTeste(bool interacao) : interacao_(interacao) {}
    bool PermiteInteracao() override
    {
        ++perguntas;
        return interacao_;
    }
    void Cancelar() override { ++cancelamentos; }

    int perguntas = 0;
    int cancelamentos = 0;

  private:
    bool interacao_;
};

class EncerramentoSessaoTest : public JanelaComAplicacaoTeste
{
  protected:
    // The handlers the program installs stay for the life of the process: the test program gets
    // its own back when the suite ends.
    static void SetUpTestSuite()
    {
        JanelaComAplicacaoTeste::SetUpTestSuite();
        // As a desktop starts the program: the signals that end it at their default, whatever this
        // test program was started with (a job in the background ignores SIGINT).
        for (const int sinal : TSinaisEncerramento::kSinais) {
            ::sigaction(sinal, nullptr, &tratadoresDoTeste_[sinal]);
            ::signal(sinal, SIG_DFL);
        }
    }
    static void TearDownTestSuite()
    {
        for (auto& [sinal, tratador] : tratadoresDoTeste_)
            ::sigaction(sinal, &tratador, nullptr);
        JanelaComAplicacaoTeste::TearDownTestSuite();
    }

    void TearDown() override
    {
        // What it took back first, then the boxes the test had.
        encerramento.reset();
        if (exibidorAnterior_)
            TMsgErro::InstalarExibidor(*exibidorAnterior_);
        JanelaComAplicacaoTeste::TearDown();
    }

    // The boxes shown as the program shows them, each answer noted.
    std::shared_ptr<ExibidorAnotado> MostrarComoOPrograma()
    {
        exibidorAnterior_ = TMsgErro::Exibidor();
        auto exibidor = std::make_shared<ExibidorAnotado>();
        TMsgErro::InstalarExibidor(exibidor);
        return exibidor;
    }

    // The declaration open on the identification, made by the program itself or left by another,
    // in the active window (a box of the case before may have taken that from it).
    void Abrir(Origem origem)
    {
        Ativar(*janela);
        if (origem == Origem::DoPrograma) {
            janela->SetDeclaracao(ArmazenarNova(CpfDoPrograma, true));
        } else {
            execucao->Reiniciar(
                [this] { GravarDeclaracaoDeOutroPrograma(pasta.path() + QStringLiteral("/Dados")); });
            janela->SetDeclaracao(execucao->Fachada()->RecuperarIdDeclaracao(CpfDeOutroPrograma));
        }
        ASSERT_NE(janela->GetDeclaracao(), nullptr);
        ASSERT_NE(Campo("LBLEDTEndereco"), nullptr) << "the identification is not shown";
    }

    QWidget* Campo(const char* nome) const { return janela->findChild<QWidget*>(QString::fromLatin1(nome)); }

    // The street typed, the field not left.
    void DigitarRua() { Redigitar(Campo("LBLEDTEndereco"), Rua); }
    // The taxpayer's name typed first, which the list of declarations holds too: the close changes
    // the declaration's file and the list, as one change of the store under its journal.
    void DigitarNomeERua()
    {
        Redigitar(Campo("LBLEDTContribuinte"), QStringLiteral("JOANA DO FIM"));
        DigitarRua();
    }

    // The declaration of the program open, its street typed and not left, the program's end listened
    // for, the boxes noted so far forgotten.
    void AbrirEDigitar(ExibidorAnotado& exibidor)
    {
        ASSERT_NO_FATAL_FAILURE(Abrir(Origem::DoPrograma));
        DigitarRua();
        exibidor.vistos.clear();
        Escutar();
    }

    // The program's end from now on, its loop left as the program leaves it.
    void Escutar()
    {
        encerramento = std::make_unique<TEncerramentoSessao>([this](int resultado) {
            ++terminacoes;
            QCoreApplication::exit(resultado);
        });
        encerramento->SetJanela(janela.get());
    }

    // The program's event loop, run until it is left, `antes` called from inside it; a loop that is
    // never left fails the test at the deadline instead of holding it.
    int Laco(const std::function<void()>& antes = {})
    {
        bool vencido = false;
        QTimer prazoDoLaco;
        prazoDoLaco.setSingleShot(true);
        QObject::connect(&prazoDoLaco, &QTimer::timeout, [&vencido] {
            vencido = true;
            QCoreApplication::exit(-1);
        });
        prazoDoLaco.start(prazo::kEventoMs);
        if (antes)
            QTimer::singleShot(0, antes);
        const int resultado = QApplication::exec();
        EXPECT_FALSE(vencido) << "the program's loop was never left";
        return resultado;
    }

    // The street stored, as a new run of the program reads it.
    QString RuaGravada(const QString& cpf)
    {
        execucao->Reiniciar();
        const auto id = execucao->Fachada()->RecuperarIdDeclaracao(cpf);
        if (!id)
            return QStringLiteral("<sem declaração>");
        return execucao->Fachada()->RecuperarContribuinte(*id)->GetEndereco()->GetLogradouro();
    }

    QString Dados() const { return TArqTools::ObterDirDados(); }
    bool DiarioDeixado() const { return QFileInfo::exists(Dados() + QStringLiteral("/.transacao")); }

    std::unique_ptr<TEncerramentoSessao> encerramento;
    int terminacoes = 0;

  private:
    std::optional<std::shared_ptr<IExibidorDialogo>> exibidorAnterior_;
    static inline std::map<int, struct sigaction> tratadoresDoTeste_;
};

struct CasoSinal {
    int sinal;
    Origem origem;
};

void PrintTo(const CasoSinal& caso, std::ostream* saida)
{
    *saida << ::strsignal(caso.sinal) << ", " << NomeDaOrigem(caso.origem);
}

class EncerramentoPorSinalTest : public EncerramentoSessaoTest,
                                 public ::testing::WithParamInterface<CasoSinal>
{
};

} // namespace

// A signal with the street typed and not left: the program's loop is left, the window closes as
// Alt+F4 closes it, and a new run reads the street.
TEST_P(EncerramentoPorSinalTest, TheFieldTypedAndNotLeftIsStored)
{
    const CasoSinal caso = GetParam();
    ASSERT_NO_FATAL_FAILURE(Abrir(caso.origem));
    DigitarRua();
    ASSERT_EQ(QApplication::focusWidget(), Campo("LBLEDTEndereco"));
    Escutar();
    CapturaSaidaDeErro erros;
    ASSERT_EQ(::raise(caso.sinal), 0);
    EXPECT_EQ(Laco(), 0);
    EXPECT_TRUE(encerramento->Concluir());
    EXPECT_EQ(janela->GetDeclaracao(), nullptr);
    EXPECT_EQ(terminacoes, 1);
    EXPECT_FALSE(DiarioDeixado());
    EXPECT_EQ(erros.TomarDoPrograma().toStdString(), "");
    EXPECT_EQ(RuaGravada(CpfDaOrigem(caso.origem)), Rua);
}

INSTANTIATE_TEST_SUITE_P(Sinais, EncerramentoPorSinalTest,
                         ::testing::Values(CasoSinal{SIGTERM, Origem::DoPrograma},
                                           CasoSinal{SIGHUP, Origem::DoPrograma},
                                           CasoSinal{SIGINT, Origem::DoPrograma},
                                           CasoSinal{SIGTERM, Origem::DeOutroPrograma},
                                           CasoSinal{SIGHUP, Origem::DeOutroPrograma},
                                           CasoSinal{SIGINT, Origem::DeOutroPrograma}));

// The disk full from each change the closing save makes on (the declaration's file and the list of
// declarations, under the store's journal): a change that needs no room (the journal's end) stands
// and the close is done; where one fails, the store keeps every byte it had, right after the
// failure and after a new start, and the words reach the standard error. Either way no journal is
// left and the program ends, its loop left and its close over.
TEST_F(EncerramentoSessaoTest, AFullDiskLeavesTheStoreAsItWasAndTheProgramStillEnds)
{
    for (const Origem origem : {Origem::DoPrograma, Origem::DeOutroPrograma}) {
        SCOPED_TRACE(NomeDaOrigem(origem));
        ASSERT_NO_FATAL_FAILURE(Abrir(origem));
        const ArquivosDoArmazem antes = ArquivosDaPasta(Dados());
        int mudancas = 0;
        {
            DigitarNomeERua();
            Escutar();
            VigiaGravacao contagem;
            ::raise(SIGTERM);
            Laco();
            ASSERT_TRUE(encerramento->Concluir());
            mudancas = contagem.Total();
        }
        const ArquivosDoArmazem depois = ArquivosDaPasta(Dados());
        ASSERT_GT(mudancas, 1) << "the close did not change the file and the list";
        int falhas = 0;
        for (int n = 1; n <= mudancas; ++n) {
            SCOPED_TRACE("disco cheio a partir da mudança " + std::to_string(n));
            execucao->Reiniciar([&] { ReporPasta(Dados(), antes); });
            janela->SetDeclaracao(execucao->Fachada()->RecuperarIdDeclaracao(CpfDaOrigem(origem)));
            ASSERT_NE(janela->GetDeclaracao(), nullptr);
            DigitarNomeERua();
            Escutar();
            CapturaSaidaDeErro erros;
            bool gravou = false;
            {
                VigiaGravacao cheio(VigiaGravacao::Encher, n);
                ::raise(SIGTERM);
                EXPECT_EQ(Laco(), 0);
                gravou = encerramento->Concluir();
            }
            const QString ditas = erros.TomarDoPrograma();
            const ArquivosDoArmazem esperados = gravou ? depois : antes;
            falhas += gravou ? 0 : 1;
            EXPECT_EQ(janela->GetDeclaracao(), nullptr);
            EXPECT_EQ(ArquivosDaPasta(Dados()), esperados);
            EXPECT_FALSE(DiarioDeixado());
            if (gravou) {
                EXPECT_EQ(ditas.toStdString(), "");
            } else {
                EXPECT_TRUE(ditas.contains(QStringLiteral("vesk2002: ") + Falha)) << ditas.toStdString();
                EXPECT_TRUE(ditas.contains(QStringLiteral("vesk2002: ") +
                                           TMsgErro::FmtMsgErr(TAplicacaoVesk::kMsgDeclaracaoFechada)))
                    << ditas.toStdString();
            }
            execucao->Reiniciar();
            EXPECT_EQ(ArquivosDaPasta(Dados()), esperados);
        }
        EXPECT_GT(falhas, 0) << "no full disk failed the close";
        execucao->Reiniciar([&] { ReporPasta(Dados(), {}); });
    }
}

// What waits for an answer when the signal comes is answered as its Escape answers it, and the
// close goes on: the question of the new declaration's command ("Não": nothing is closed by it), the
// about box; a box that comes during the close is answered so too, its words on standard error.
TEST_F(EncerramentoSessaoTest, WhatWaitsForAnAnswerIsAnsweredAsEscapeAndTheCloseGoesOn)
{
    const auto exibidor = MostrarComoOPrograma();
    // The signal comes from inside the loop of the window that waits.
    const auto sinalNoModal = [] {
        QTimer::singleShot(0, [] {
            EXPECT_NE(QApplication::activeModalWidget(), nullptr) << "nothing waits for an answer";
            ::raise(SIGTERM);
        });
    };
    struct Caso {
        const char* nome;
        std::function<void()> abrir;
        std::vector<std::pair<QString, TResultadoModal>> respostas;
    };
    const std::vector<Caso> casos = {
        {"a pergunta do comando Nova",
         [&] {
             sinalNoModal();
             janela->findChild<QToolButton*>(QStringLiteral("tbtNova"))->click();
         },
         {{TMsgErro::FmtMsgErr(TFMPrincipal::kPerguntaFechar, {QStringLiteral("criar uma nova declaração")}),
           TResultadoModal::Nao}}},
        {"a caixa Sobre",
         [&] {
             sinalNoModal();
             janela->findChild<QAction*>(QStringLiteral("miSobre"))->trigger();
         },
         {}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        ASSERT_NO_FATAL_FAILURE(AbrirEDigitar(*exibidor));
        CapturaSaidaDeErro erros;
        EXPECT_EQ(Laco(caso.abrir), 0);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_TRUE(encerramento->Concluir());
        EXPECT_EQ(exibidor->vistos, caso.respostas);
        EXPECT_EQ(erros.TomarDoPrograma().toStdString(), "");
        EXPECT_EQ(RuaGravada(CpfDoPrograma), Rua);
        execucao->Reiniciar([&] { ReporPasta(Dados(), {}); });
    }
    {
        SCOPED_TRACE("uma caixa que vem com o fechamento");
        ASSERT_NO_FATAL_FAILURE(Abrir(Origem::DoPrograma));
        DigitarRua();
        // The voter's title left empty is told as the field is left, by the close.
        Focar(Campo("LBLEDTTituloEleitoral"));
        exibidor->vistos.clear();
        Escutar();
        CapturaSaidaDeErro erros;
        ::raise(SIGTERM);
        EXPECT_EQ(Laco(), 0);
        EXPECT_TRUE(encerramento->Concluir());
        const QString ditas = erros.TomarDoPrograma();
        EXPECT_TRUE(exibidor->vistos.empty()) << "a box was shown with nobody there";
        EXPECT_TRUE(ditas.contains(QStringLiteral("vesk2002: Número do título eleitoral em branco")))
            << ditas.toStdString();
        EXPECT_EQ(RuaGravada(CpfDoPrograma), Rua);
    }
}

// The session manager's request with nothing running: answered inside it. Stored, the program ends
// without a word; not stored, where the session lets the program speak, the logout is refused and
// the user hears it in the boxes of Alt+F4's failed close, the program open; where it does not, the
// words go to standard error and the program ends. The store keeps its bytes whenever the save
// fails.
TEST_F(EncerramentoSessaoTest, TheSessionManagersRequestIsAnsweredAsAltF4Answers)
{
    struct Caso {
        const char* nome;
        bool discoCheio;
        bool interacao;
        bool termina;
    };
    const std::vector<Caso> casos = {
        {"gravada", false, true, true},
        {"disco cheio, com o usuário", true, true, false},
        {"disco cheio, sem o usuário", true, false, true},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        EscopoMsgGravador mensagens;
        ASSERT_NO_FATAL_FAILURE(Abrir(Origem::DoPrograma));
        DigitarRua();
        const ArquivosDoArmazem antes = ArquivosDaPasta(Dados());
        Escutar();
        PedidoDeTeste pedido(caso.interacao);
        CapturaSaidaDeErro erros;
        {
            std::optional<VigiaGravacao> cheio;
            if (caso.discoCheio)
                cheio.emplace(VigiaGravacao::Encher, 1);
            // From the program's loop, as the session manager's socket asks it; a request that ends
            // the program leaves that loop.
            const auto atender = [&] { encerramento->AtenderPedidoDeGravacao(pedido); };
            if (caso.termina)
                EXPECT_EQ(Laco(atender), caso.discoCheio ? 1 : 0);
            else
                atender();
        }
        const QString ditas = erros.TomarDoPrograma();
        EXPECT_EQ(janela->GetDeclaracao(), nullptr);
        EXPECT_EQ(terminacoes, caso.termina ? 1 : 0);
        EXPECT_EQ(encerramento->Pedido(), caso.termina);
        EXPECT_EQ(pedido.cancelamentos, caso.termina ? 0 : 1);
        EXPECT_FALSE(DiarioDeixado());
        const QStringList mostradas = mensagens->Textos();
        if (!caso.discoCheio) {
            EXPECT_EQ(pedido.perguntas, 0) << "the user was asked for nothing";
            EXPECT_TRUE(mostradas.isEmpty()) << mostradas.join(QStringLiteral(" | ")).toStdString();
            EXPECT_EQ(ditas.toStdString(), "");
            EXPECT_EQ(RuaGravada(CpfDoPrograma), Rua);
        } else if (caso.interacao) {
            ASSERT_EQ(mostradas.size(), 3) << mostradas.join(QStringLiteral(" | ")).toStdString();
            EXPECT_TRUE(mostradas[0].startsWith(Falha)) << mostradas[0].toStdString();
            EXPECT_EQ(mostradas[1], TMsgErro::FmtMsgErr(TAplicacaoVesk::kMsgDeclaracaoFechada));
            EXPECT_EQ(mostradas[2], TMsgErro::FmtMsgErr(TFMPrincipal::kNaoProsseguiu,
                                                        {TFMPrincipal::kPropositoFecharPrograma}));
            EXPECT_EQ(ditas.toStdString(), "");
            EXPECT_TRUE(janela->isVisible());
        } else {
            EXPECT_TRUE(mostradas.isEmpty()) << mostradas.join(QStringLiteral(" | ")).toStdString();
            EXPECT_TRUE(ditas.contains(QStringLiteral("vesk2002: ") + Falha)) << ditas.toStdString();
        }
        if (caso.discoCheio) {
            EXPECT_EQ(ArquivosDaPasta(Dados()), antes);
            execucao->Reiniciar();
            EXPECT_EQ(ArquivosDaPasta(Dados()), antes);
        }
        execucao->Reiniciar([&] { ReporPasta(Dados(), {}); });
        terminacoes = 0;
    }
}

// A value its field refuses (a number in the name), typed and not left as the session ends. Nobody
// there to correct it, the end is not held: as before, the field's words go to standard error, the
// name stored stays, the rest of the ficha (the street) is stored and the program ends; so for a
// signal and for the session manager's request that does not let the program speak. Where the request
// lets it speak, the user is there: as Alt+F4, the logout is refused, the field's words shown and the
// program open on the name as typed, nothing written; corrected, the next request stores it and ends.
TEST_F(EncerramentoSessaoTest, ARefusedValueHoldsTheEndOfTheSessionOnlyWhereTheUserIsThere)
{
    const QString recusa = QStringLiteral("Nome não pode ter números.");
    struct Caso {
        const char* nome;
        bool interacao;
        std::function<void(PedidoDeTeste& pedido)> encerrar;
        bool termina;
    };
    const std::vector<Caso> casos = {
        {"SIGTERM", false,
         [&](PedidoDeTeste&) {
             ::raise(SIGTERM);
             EXPECT_EQ(Laco(), 0);
         },
         true},
        {"o pedido do gerente de sessão, sem interação", false,
         [&](PedidoDeTeste& pedido) {
             EXPECT_EQ(Laco([&] { encerramento->AtenderPedidoDeGravacao(pedido); }), 0);
         },
         true},
        {"o pedido do gerente de sessão, com interação", true,
         [&](PedidoDeTeste& pedido) { encerramento->AtenderPedidoDeGravacao(pedido); }, false},
    };
    for (const Origem origem : {Origem::DoPrograma, Origem::DeOutroPrograma}) {
        for (const Caso& caso : casos) {
            SCOPED_TRACE(std::string(NomeDaOrigem(origem)) + ", " + caso.nome);
            EscopoMsgGravador mensagens;
            ASSERT_NO_FATAL_FAILURE(Abrir(origem));
            const QString cpf = CpfDaOrigem(origem);
            const QString nome = janela->GetDeclaracao()->GetNome();
            DigitarRua();
            Redigitar(Campo("LBLEDTContribuinte"), QStringLiteral("JOANA 2"));
            const ArquivosDoArmazem antes = ArquivosDaPasta(Dados());
            Escutar();
            PedidoDeTeste pedido(caso.interacao);
            CapturaSaidaDeErro erros;
            caso.encerrar(pedido);
            if (caso.termina) {
                EXPECT_TRUE(encerramento->Concluir());
            }
            const QString ditas = erros.TomarDoPrograma();
            EXPECT_EQ(terminacoes, caso.termina ? 1 : 0);
            EXPECT_EQ(pedido.cancelamentos, caso.termina ? 0 : 1);
            if (caso.termina) {
                EXPECT_EQ(janela->GetDeclaracao(), nullptr);
                EXPECT_TRUE(ditas.contains(QStringLiteral("vesk2002: ") + recusa)) << ditas.toStdString();
                EXPECT_EQ(RuaGravada(cpf), Rua);
                EXPECT_EQ(execucao->Fachada()->RecuperarIdDeclaracao(cpf)->GetNome(), nome);
            } else {
                EXPECT_FALSE(encerramento->Pedido());
                EXPECT_EQ(ditas.toStdString(), "");
                EXPECT_EQ(mensagens->Textos(), QStringList{recusa});
                ASSERT_NE(janela->GetDeclaracao(), nullptr);
                auto* campo = qobject_cast<QLineEdit*>(Campo("LBLEDTContribuinte"));
                ASSERT_NE(campo, nullptr);
                EXPECT_TRUE(EsperarQue([&] { return QApplication::focusWidget() == campo; }));
                EXPECT_EQ(campo->text(), QStringLiteral("JOANA 2"));
                EXPECT_EQ(ArquivosDaPasta(Dados()), antes);
                Redigitar(campo, QStringLiteral("JOANA DA SILVA"));
                EXPECT_EQ(Laco([&] { encerramento->AtenderPedidoDeGravacao(pedido); }), 0);
                EXPECT_EQ(terminacoes, 1);
                EXPECT_EQ(pedido.cancelamentos, 1);
                EXPECT_EQ(RuaGravada(cpf), Rua);
                EXPECT_EQ(execucao->Fachada()->RecuperarIdDeclaracao(cpf)->GetNome(),
                          QStringLiteral("JOANA DA SILVA"));
            }
            execucao->Reiniciar([&] { ReporPasta(Dados(), {}); });
            terminacoes = 0;
            // The end listened for gives back the boxes it took, before this case's recorder goes.
            encerramento.reset();
        }
    }
}

// A state the table lacks typed over the stored one and left with Tab (told, the keyboard on), then
// the session's end. Nobody there: the program ends, the words on standard error, and the address
// keeps the state and municipality it held, never a blank state beside the municipality. The user
// there (the session manager's request that lets the program speak): the logout is cancelled and
// the program stays on the state as typed, nothing written.
TEST_F(EncerramentoSessaoTest, ARefusedStateChangesNothingStoredAtTheSessionsEnd)
{
    const QString recusa = QStringLiteral("UF em branco ou sigla inválida.");
    for (const bool interacao : {false, true}) {
        SCOPED_TRACE(interacao ? "com interação" : "sem interação");
        EscopoMsgGravador mensagens;
        Ativar(*janela);
        const auto id = ArmazenarNova(CpfDoPrograma, true);
        ASSERT_NE(id, nullptr);
        Endereco& endereco = *execucao->Fachada()->RecuperarContribuinte(*id)->GetEndereco();
        endereco.GetUF()->SetCodigo(QStringLiteral("SP"));
        endereco.GetMunicipio()->SetCodigo(QStringLiteral("6291"));
        execucao->Fachada()->SalvarContribuinte(*id);
        janela->SetDeclaracao(id);
        auto* uf = qobject_cast<QLineEdit*>(Campo("GBuf"));
        ASSERT_NE(uf, nullptr);
        Redigitar(uf, QStringLiteral("XX"));
        QTest::keyClick(uf, Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_EQ(mensagens->Textos(), QStringList{recusa});
        EXPECT_NE(QApplication::focusWidget(), uf);
        mensagens->Limpar();
        const ArquivosDoArmazem antes = ArquivosDaPasta(Dados());
        Escutar();
        PedidoDeTeste pedido(interacao);
        CapturaSaidaDeErro erros;
        if (interacao) {
            encerramento->AtenderPedidoDeGravacao(pedido);
            EXPECT_EQ(pedido.cancelamentos, 1);
            EXPECT_EQ(mensagens->Textos(), QStringList{recusa});
            EXPECT_TRUE(EsperarQue([&] { return QApplication::focusWidget() == uf; }));
            EXPECT_EQ(uf->text(), QStringLiteral("XX"));
            EXPECT_EQ(ArquivosDaPasta(Dados()), antes);
            Redigitar(uf, QStringLiteral("RJ"));
            EXPECT_EQ(Laco([&] { encerramento->AtenderPedidoDeGravacao(pedido); }), 0);
        } else {
            ASSERT_EQ(::raise(SIGTERM), 0);
            EXPECT_EQ(Laco(), 0);
            EXPECT_TRUE(encerramento->Concluir());
            const QString ditas = erros.TomarDoPrograma();
            EXPECT_TRUE(ditas.contains(QStringLiteral("vesk2002: ") + recusa)) << ditas.toStdString();
        }
        EXPECT_EQ(terminacoes, 1);
        execucao->Reiniciar();
        const auto gravada = execucao->Fachada()->RecuperarIdDeclaracao(CpfDoPrograma);
        ASSERT_NE(gravada, nullptr);
        const Endereco& guardado = *execucao->Fachada()->RecuperarContribuinte(*gravada)->GetEndereco();
        // Corrected to another state, the municipality of the old one goes with it.
        EXPECT_EQ(guardado.GetUF()->GetCodigo(), interacao ? QStringLiteral("RJ") : QStringLiteral("SP"));
        EXPECT_EQ(guardado.GetMunicipio()->GetCodigo(), interacao ? QString() : QStringLiteral("6291"));
        execucao->Reiniciar([&] { ReporPasta(Dados(), {}); });
        terminacoes = 0;
        encerramento.reset();
    }
}

// The session manager's request while a command runs: waiting for the user (its question open), or
// keeping the window drawn while it waits for something (a folder that answers slowly). The window
// cannot be closed under the command: the request is taken as a signal, what waits answered as
// Escape answers it, the loop left, and the close made once it is.
TEST_F(EncerramentoSessaoTest, TheSessionManagersRequestDuringACommandIsTakenAsASignal)
{
    const auto exibidor = MostrarComoOPrograma();
    struct Caso {
        const char* nome;
        std::function<void(const std::function<void()>& pedir)> comando;
        std::vector<std::pair<QString, TResultadoModal>> respostas;
    };
    const std::vector<Caso> casos = {
        {"a pergunta do comando Nova",
         [&](const std::function<void()>& pedir) {
             QTimer::singleShot(0, pedir);
             janela->findChild<QToolButton*>(QStringLiteral("tbtNova"))->click();
         },
         {{TMsgErro::FmtMsgErr(TFMPrincipal::kPerguntaFechar, {QStringLiteral("criar uma nova declaração")}),
           TResultadoModal::Nao}}},
        {"uma espera que mantém a janela desenhada",
         [&](const std::function<void()>& pedir) {
             bool pedido = false;
             QTimer::singleShot(0, [&] {
                 pedir();
                 pedido = true;
             });
             while (!pedido)
                 QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
             EXPECT_NE(janela->GetDeclaracao(), nullptr) << "the declaration was closed under the command";
         },
         {}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        ASSERT_NO_FATAL_FAILURE(AbrirEDigitar(*exibidor));
        PedidoDeTeste pedido(true);
        EXPECT_EQ(Laco([&] { caso.comando([&] { encerramento->AtenderPedidoDeGravacao(pedido); }); }), 0);
        EXPECT_EQ(pedido.cancelamentos, 0);
        EXPECT_EQ(exibidor->vistos, caso.respostas);
        EXPECT_TRUE(encerramento->Concluir());
        EXPECT_EQ(RuaGravada(CpfDoPrograma), Rua);
        execucao->Reiniciar([&] { ReporPasta(Dados(), {}); });
    }
}

// A second signal in the middle of the closing save, at its first write: the save goes on whole (the
// default action, which would end the process there, never comes back), the street is stored, no
// journal is left, and the signal is only noted.
TEST_F(EncerramentoSessaoTest, ASecondSignalDuringTheClosingSaveCutsNothingShort)
{
    QFile ini(pasta.path() + QStringLiteral("/VESK2006.INI"));
    ASSERT_TRUE(ini.open(QIODevice::Append));
    ini.write("[Preferencias]\r\nEfetuarLog=1\r\n");
    ini.close();
    for (const int segundo : TSinaisEncerramento::kSinais) {
        SCOPED_TRACE(::strsignal(segundo));
        ASSERT_NO_FATAL_FAILURE(Abrir(Origem::DoPrograma));
        DigitarRua();
        Escutar();
        ::raise(SIGTERM);
        EXPECT_EQ(Laco(), 0);
        int mudancas = 0;
        DefinirVigiaAlteracao([&mudancas, segundo](const QString&, bool) {
            if (++mudancas == 1)
                ::raise(segundo);
            return QString();
        });
        const bool gravou = encerramento->Concluir();
        DefinirVigiaAlteracao(nullptr);
        EXPECT_TRUE(gravou);
        EXPECT_GT(mudancas, 0);
        EXPECT_FALSE(DiarioDeixado());
        // Read by the loop that runs next, and only noted there.
        const QString log = pasta.path() + QStringLiteral("/VESK.TXT");
        const QByteArray anotado =
            "Sinal " + QByteArray::number(segundo) + " recebido com o encerramento em curso";
        EXPECT_TRUE(EsperarQue([&] {
            QFile arquivo(log);
            return arquivo.open(QIODevice::ReadOnly) && arquivo.readAll().contains(anotado);
        }));
        EXPECT_EQ(terminacoes, 1);
        EXPECT_EQ(RuaGravada(CpfDoPrograma), Rua);
        execucao->Reiniciar([&] { ReporPasta(Dados(), {}); });
        QFile::remove(log);
        terminacoes = 0;
    }
}
