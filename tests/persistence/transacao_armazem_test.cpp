// A change of stored declarations made through the facade as one change: a full disk at any of
// its writes, or a stop at any of its steps, leaves every stored file as it was or the whole new
// declaration; what a stop leaves is finished when the store is opened again; and a put-back
// that fails itself is told and finished at the next start.

#include "model/bem.h"
#include "model/declaracao.h"
#include "persistence/fabrica_vesk.h"
#include "persistence/i_fachada_vesk.h"
#include "persistence/transacao_armazem.h"
#include "tests/persistence/armazem_fixture.h"
#include "tests/support/diario_de_copias.h"
#include "tests/support/msg_gravador.h"
#include "tests/support/ordem_sincronizacoes.h"
#include "tests/support/sincronizacao_falha.h"
#include "tests/support/sincronizacao_pasta_falha.h"
#include "tests/support/usuario_comum.h"
#include "tests/support/vigia_gravacao.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <iostream>
#include <linux/fs.h>
#include <map>
#include <optional>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <tuple>
#include <unistd.h>

namespace
{

const QString CpfTransacao = QStringLiteral("11144477735");
const QString OutroTransacao = QStringLiteral("52998224725");

using Arquivos = std::map<QString, QByteArray>;

class TransacaoArmazemTest : public FachadaArmazemTest
{
  protected:
    // A stored declaration named `nome` with `bens` assets, written and closed.
    void Armazenar(const QString& cpf, const QString& nome, int bens, bool completa)
    {
        auto id = NovoId(cpf, completa);
        id->SetNome(nome);
        ASSERT_NE(Fachada().RecuperarDeclaracao(id), nullptr);
        for (int i = 0; i < bens; ++i) {
            auto bem = std::make_unique<Bem>();
            bem->SetCodigo(QStringLiteral("11"));
            bem->SetDiscriminacao(QStringLiteral("%1 BEM %2").arg(nome).arg(i + 1));
            Fachada().IncluirBem(*id, std::move(bem));
        }
        Fachada().SalvarBens(*id);
        Fachada().SalvarDeclaracao(*id);
        Fachada().LimparCache();
    }

    // The stored declaration of Cpf replaced by a simplified one with three assets, as one change.
    void Substituir()
    {
        Fachada().AlterarDeclaracoes({CpfTransacao}, [this] {
            auto id = NovoId(CpfTransacao, false);
            Fachada().ExcluirDeclaracao(*id);
            id->SetNome(QStringLiteral("NOVO"));
            ASSERT_NE(Fachada().RecuperarDeclaracao(id), nullptr);
            for (int i = 0; i < 3; ++i) {
                auto bem = std::make_unique<Bem>();
                bem->SetCodigo(QStringLiteral("12"));
                Fachada().IncluirBem(*id, std::move(bem));
                Fachada().SalvarBens(*id);
            }
            Fachada().SalvarDeclaracao(*id);
        });
    }

    Arquivos Fotografar() const { return ArquivosDaPasta(Dados()); }
    // The stored files alone, without the journal nor a journal moved aside.
    Arquivos Armazenados() const
    {
        Arquivos arquivos = Fotografar();
        std::erase_if(arquivos,
                      [](const auto& par) { return par.first.startsWith(QStringLiteral(".transacao")); });
        return arquivos;
    }
    // Stores Cpf again as typed by the user: the empty text, or why it was not saved.
    QString Redigitar()
    {
        try {
            Armazenar(CpfTransacao, QStringLiteral("REDIGITADA"), 4, true);
        } catch (const EVeskBase& e) {
            return e.Mensagem();
        }
        return QString();
    }
    void Repor(const Arquivos& arquivos)
    {
        Encerrar();
        ReporPasta(Dados(), arquivos);
    }
    // Of the stored files, those a save of Cpf is read from, which a put-back of the journal may
    // change: its documents and the index.
    static Arquivos LidosPorCpf(const Arquivos& arquivos)
    {
        Arquivos lidos;
        for (const QString& relativo :
             {CpfTransacao + "/DEC" + CpfTransacao + ".xml", CpfTransacao + "/GC" + CpfTransacao + ".xml",
              CpfTransacao + "/VC" + CpfTransacao + ".xml", QStringLiteral("declaracoes.xml")})
            lidos[relativo] = arquivos.count(relativo) != 0 ? arquivos.at(relativo) : QByteArray("<ausente>");
        return lidos;
    }
    // What a save that put a waiting change back tells: that it did, and, when what the save holds
    // was read from files the put-back changed, that it was not written.
    static inline const QString DesfeitaAgora =
        QStringLiteral("Uma alteração anterior das declarações armazenadas, que não pudera ser desfeita, foi "
                       "desfeita agora: as declarações voltaram a ser como eram antes dela.");
    static inline const QString DigitadoDescartado = QStringLiteral(
        "\nNada desta gravação ficou gravado, e o que foi digitado para ela foi descartado: abra a "
        "declaração e digite-o de novo.");

    // What the facade of a new run lists and reads for Cpf: name, model and assets.
    QString Armazenada()
    {
        Encerrar();
        auto id = Fachada().RecuperarIdDeclaracao(CpfTransacao);
        if (!id)
            return QStringLiteral("<ausente>");
        Declaracao* declaracao = Fachada().RecuperarDeclaracao(id);
        const QString lida = QStringLiteral("%1 %2 %3")
                                 .arg(id->GetNome(), id->GetCompleta() ? "completa" : "simplificada")
                                 .arg(Fachada().RecuperarBens(*id, OrdemInsercao)->Quantidade());
        EXPECT_NE(declaracao, nullptr);
        Encerrar();
        return lida;
    }
};

struct Cenario {
    const char* nome;
    bool havia; // a declaration of Cpf was stored before the change
};

class TransacaoCenario : public TransacaoArmazemTest
{
  protected:
    // The store before the change, as `cenario` says.
    void Preparar(const Cenario& cenario)
    {
        Armazenar(OutroTransacao, QStringLiteral("OUTRA"), 1, true);
        if (cenario.havia)
            Armazenar(CpfTransacao, QStringLiteral("ANTIGO"), 2, true);
        Encerrar();
        antes = Fotografar();
        antiga = Armazenada();
    }

    Arquivos antes;
    QString antiga;
    const QString nova = QStringLiteral("NOVO simplificada 3");
};

class TransacaoCenarioTest : public TransacaoCenario, public ::testing::WithParamInterface<Cenario>
{
  protected:
    void SetUp() override
    {
        TransacaoArmazemTest::SetUp();
        Preparar(GetParam());
    }
};

// Each way the next start finds the data folder again is a test of its own, so that these long
// walks run side by side.
class TransacaoReencontroTest : public TransacaoCenario,
                                public ::testing::WithParamInterface<std::tuple<Cenario, ReencontroDaPasta>>
{
  protected:
    void SetUp() override
    {
        TransacaoArmazemTest::SetUp();
        Preparar(std::get<0>(GetParam()));
    }
};

const Cenario Cenarios[] = {{"sobre_uma_armazenada", true}, {"numa_vaga", false}};

TEST_P(TransacaoCenarioTest, AFullDiskAtAnyWriteLeavesEveryStoredFileAsItWas)
{
    int total = 0;
    {
        VigiaGravacao contagem;
        Substituir();
        total = contagem.Total();
    }
    ASSERT_GT(total, 3);
    EXPECT_EQ(Armazenada(), nova);
    for (int n = 1; n <= total; ++n) {
        Repor(antes);
        QString mensagem;
        {
            VigiaGravacao cheio(VigiaGravacao::Encher, n);
            try {
                Substituir();
            } catch (const ERepositorioXMLError& e) {
                mensagem = e.Mensagem();
            }
            // What the facade holds after a failure is what is stored.
            auto id = Fachada().RecuperarIdDeclaracao(CpfTransacao);
            if (!mensagem.isEmpty()) {
                EXPECT_EQ(id ? id->GetNome() : QStringLiteral("<ausente>"),
                          GetParam().havia ? QStringLiteral("ANTIGO") : QStringLiteral("<ausente>"))
                    << "write " << n;
            }
        }
        if (mensagem.isEmpty()) {
            // Only a change that needs no room was left (the journal's own removal).
            EXPECT_EQ(Armazenada(), nova) << "write " << n;
            continue;
        }
        EXPECT_TRUE(mensagem.contains(MotivoDoSistema(ENOSPC))) << mensagem.toStdString();
        EXPECT_EQ(Fotografar(), antes) << "write " << n << " of " << total << ": " << mensagem.toStdString();
        EXPECT_EQ(Armazenada(), antiga) << "write " << n;
    }
}

// The disk refuses, at the flush, the bytes of each file the change writes in turn (the journal's
// copies where the file system gives no second link, its list, each document, the index): the
// change fails with the disk's reason and is undone like any failed write, every stored file as it
// was right after the failure and in the next run. The walk ends with the first change that flushed
// fewer files than the one to refuse: it stood whole.
TEST_P(TransacaoCenarioTest, AFlushTheDiskRefusesAtAnyFileLeavesEveryStoredFileAsItWas)
{
    for (const bool copias : {false, true}) {
        SCOPED_TRACE(copias ? "the journal keeps copies" : "the journal keeps links");
        if (copias)
            TransacaoArmazem::DefinirLigacao([](const char*, const char*) {
                errno = EXDEV;
                return -1;
            });
        QStringList recusados;
        for (int n = 1;; ++n) {
            Repor(antes);
            QString mensagem;
            int sincronizacoes = 0;
            {
                SincronizacaoFalha falha(EIO, n);
                mensagem = MensagemDe([this] { Substituir(); });
                sincronizacoes = falha.Total();
                recusados << falha.Caminhos().value(n - 1);
            }
            if (sincronizacoes < n) {
                EXPECT_EQ(mensagem, QString()) << "file " << n;
                EXPECT_EQ(Armazenada(), nova);
                break;
            }
            EXPECT_TRUE(mensagem.contains(QStringLiteral("Erro de entrada e saída")))
                << mensagem.toStdString();
            EXPECT_EQ(Fotografar(), antes) << "file " << n << ": " << mensagem.toStdString();
            EXPECT_EQ(Armazenada(), antiga) << "file " << n;
            EXPECT_EQ(Fotografar(), antes) << "file " << n << ", in the next run";
            if (HasFailure())
                break;
        }
        TransacaoArmazem::DefinirLigacao(nullptr);
        QStringList esperados = {TransacaoArmazem::PastaDiario() + QStringLiteral("manifesto"),
                                 Dec(CpfTransacao), Indice()};
        if (copias)
            esperados << TransacaoArmazem::PastaDiario() + QStringLiteral("declaracoes.xml");
        for (const QString& arquivo : esperados)
            EXPECT_TRUE(recusados.contains(arquivo)) << arquivo.toStdString() << " was never refused";
    }
}

// Stopped at any step, the next start finds the old declaration or the whole new one; also with
// the data folder copied whole to another place before the start, and on a drive that gives no
// second link and numbers its files anew when mounted again (FAT, exFAT): every kept file is known
// again by its bytes, whatever inode it has now.
TEST_P(TransacaoReencontroTest, AStopAtAnyStepLeavesTheOldOrTheWholeNewAfterTheNextStart)
{
    // What a change that was not stopped leaves, as the next start finds it.
    Repor(antes);
    Substituir();
    ASSERT_EQ(Armazenada(), nova);
    const Arquivos inteira = Fotografar();
    const ReencontroDaPasta& reencontro = std::get<1>(GetParam());
    std::optional<DiarioDeCopias> copias;
    if (reencontro.copias)
        copias.emplace();
    bool viuAntiga = false;
    bool viuNova = false;
    int n = 1;
    for (;; ++n) {
        Repor(antes);
        Encerrar();
        // Every step, the folder flushes after the list is removed included.
        const bool parou = ExecutarInterrompido(
            n, [this] { Substituir(); }, VigiaGravacao::PararNoPasso);
        if (reencontro.antesDaPartida)
            reencontro.antesDaPartida(Dados());
        // The next start finishes what the stopped run left.
        const QString lida = Armazenada();
        EXPECT_FALSE(QFileInfo::exists(TransacaoArmazem::PastaDiario())) << "step " << n;
        if (lida == antiga) {
            EXPECT_EQ(Fotografar(), antes) << "step " << n;
            viuAntiga = true;
        } else {
            EXPECT_EQ(lida, nova) << "step " << n;
            EXPECT_EQ(Fotografar(), inteira) << "step " << n << ", as the change that was not stopped";
            viuNova = true;
        }
        if (!parou || HasFailure())
            break;
    }
    EXPECT_GT(n, 5);
    EXPECT_TRUE(viuAntiga);
    EXPECT_TRUE(viuNova);
}

INSTANTIATE_TEST_SUITE_P(Casos, TransacaoCenarioTest, ::testing::ValuesIn(Cenarios),
                         [](const auto& info) { return std::string(info.param.nome); });
INSTANTIATE_TEST_SUITE_P(Casos, TransacaoReencontroTest,
                         ::testing::Combine(::testing::ValuesIn(Cenarios),
                                            ::testing::ValuesIn(ReencontrosDaPasta)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).nome) + "_" +
                                    std::get<1>(info.param).caso;
                         });

TEST_F(TransacaoArmazemTest, APutBackThatFailsIsToldAndFinishedAtTheNextStart)
{
    Armazenar(CpfTransacao, QStringLiteral("ANTIGO"), 2, true);
    Encerrar();
    const Arquivos antes = Fotografar();
    const QString antiga = Armazenada();
    QString mensagem;
    {
        // The disk fills up at the third write of the change (the journal made before it takes
        // its room), and from then on the first file that should go back cannot.
        int gravacoes = 0;
        bool cheio = false;
        DefinirVigiaAlteracao([&](const QString& caminho, bool ocupaEspaco) {
            if (ocupaEspaco && !caminho.startsWith(TransacaoArmazem::PastaDiario()))
                cheio = cheio || ++gravacoes >= 3;
            if (!cheio)
                return QString();
            return ocupaEspaco ? QStringLiteral("disco cheio") : QStringLiteral("arquivo em uso");
        });
        try {
            Substituir();
        } catch (const ERepositorioXMLError& e) {
            mensagem = e.Mensagem();
        }
        DefinirVigiaAlteracao(nullptr);
    }
    EXPECT_TRUE(mensagem.contains("disco cheio")) << mensagem.toStdString();
    EXPECT_TRUE(mensagem.contains("arquivo em uso")) << mensagem.toStdString();
    EXPECT_TRUE(mensagem.contains("o programa tenta de novo na próxima operação que alterar as declarações"))
        << mensagem.toStdString();
    EXPECT_TRUE(QFileInfo::exists(TransacaoArmazem::PastaDiario()));
    // The next start puts it back before the store is opened.
    Encerrar();
    EXPECT_EQ(TransacaoArmazem::RecuperarInterrompida(), QString());
    EXPECT_EQ(Armazenada(), antiga);
    EXPECT_EQ(Fotografar(), antes);
}

// The folder flushes of one change of each road of this layer, confirmed or put back, each in its
// place among the steps (tests/support/ordem_sincronizacoes.h).
TEST_F(TransacaoArmazemTest, EveryFolderIsFlushedBeforeTheListIsWrittenOrRemoved)
{
    Armazenar(OutroTransacao, QStringLiteral("OUTRA"), 1, true);
    Armazenar(CpfTransacao, QStringLiteral("ANTIGO"), 2, true);
    Encerrar();
    const Arquivos antes = Fotografar();
    const struct {
        const char* nome;
        std::function<void()> alterar;
        bool desfeita;
    } casos[] = {
        {"substituição", [this] { Substituir(); }, false},
        {"exclusão",
         [this] {
             Fachada().AlterarDeclaracoes({CpfTransacao},
                                          [this] { Fachada().ExcluirDeclaracao(*NovoId(CpfTransacao)); });
         },
         false},
        {"exclusão desfeita",
         [this] {
             Fachada().AlterarDeclaracoes({CpfTransacao}, [this] {
                 Fachada().ExcluirDeclaracao(*NovoId(CpfTransacao));
                 throw EErroVesk(QStringLiteral("falha depois"));
             });
         },
         true},
        {"substituição desfeita",
         [this] {
             Fachada().AlterarDeclaracoes({CpfTransacao}, [this] {
                 Substituir();
                 throw EErroVesk(QStringLiteral("falha depois"));
             });
         },
         true},
    };
    for (const auto& caso : casos) {
        Repor(antes);
        Fachada();
        OrdemSincronizacoes ordem;
        {
            VigiaGravacao vigia;
            try {
                caso.alterar();
            } catch (const EErroVesk&) {
            }
            ordem = ConferirSincronizacoes(vigia.Passos(), Dados());
        }
        EXPECT_TRUE(ordem.falhas.isEmpty()) << caso.nome << ":\n" << ordem.falhas.join('\n').toStdString();
        EXPECT_EQ(ordem.listasGravadas, 1) << caso.nome;
        EXPECT_EQ(ordem.listasRemovidas, 1) << caso.nome;
        EXPECT_EQ(Fotografar() == antes, caso.desfeita) << caso.nome;
    }
}

// What the user hears of a change that stood while the disk reported an error after it: that it was
// made, the disk's reason, and what to do.
void EsperarFeitaComErroDoDisco(const QString& aviso, const std::string& onde)
{
    for (const char* parte : {"foi feita e vale", "o disco informou um erro", "Erro de entrada e saída",
                              "Copie as declarações para outro lugar", "verifique este disco"})
        EXPECT_TRUE(aviso.contains(QString::fromUtf8(parte))) << onde << ": " << aviso.toStdString();
}

// The disk refuses each folder flush of a change in turn (a save, a deletion): one before the
// change stands fails it, undone whole, with the disk's reason; one after it (the journal's list
// removed) leaves the change made, told as such beside the disk's error, never as a failed change.
// The stored files compared right after and in the next run.
TEST_F(TransacaoArmazemTest, AFolderFlushTheDiskRefusesAtAnyStepFailsTheChangeOrIsToldBesideIt)
{
    Armazenar(OutroTransacao, QStringLiteral("OUTRA"), 1, true);
    Armazenar(CpfTransacao, QStringLiteral("ANTIGO"), 2, true);
    Encerrar();
    const Arquivos antes = Fotografar();
    const QString antiga = Armazenada();
    const struct {
        const char* nome;
        std::function<void()> alterar;
        QString armazenada; // what the next run reads of Cpf once the change stood
    } casos[] = {
        {"gravação", [this] { Substituir(); }, QStringLiteral("NOVO simplificada 3")},
        {"exclusão",
         [this] {
             Fachada().AlterarDeclaracoes({CpfTransacao},
                                          [this] { Fachada().ExcluirDeclaracao(*NovoId(CpfTransacao)); });
         },
         QStringLiteral("<ausente>")},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        Repor(antes);
        caso.alterar();
        const Arquivos depois = Fotografar();
        int falhas = 0;
        int avisos = 0;
        for (int n = 1;; ++n) {
            const std::string passo = "flush " + std::to_string(n);
            Repor(antes);
            Fachada();
            EscopoMsgGravador mensagens;
            QString mensagem;
            int total = 0;
            {
                SincronizacaoPastaFalha falha(n, Dados());
                try {
                    caso.alterar();
                } catch (const EVeskBase& e) {
                    mensagem = e.Mensagem();
                }
                total = falha.Total();
            }
            if (total < n) {
                EXPECT_EQ(mensagem, QString()) << passo;
                EXPECT_TRUE(mensagens->Textos().isEmpty()) << passo;
                break;
            }
            const bool ficou = mensagem.isEmpty();
            if (ficou) {
                ++avisos;
                ASSERT_EQ(mensagens->Textos().size(), 1) << passo;
                EsperarFeitaComErroDoDisco(mensagens->Textos().first(), passo);
            } else {
                ++falhas;
                EXPECT_TRUE(mensagem.contains(QStringLiteral("Erro de entrada e saída")))
                    << passo << ": " << mensagem.toStdString();
                EXPECT_FALSE(mensagem.contains(QStringLiteral("foi feita"))) << passo;
                EXPECT_TRUE(mensagens->Textos().isEmpty()) << passo;
            }
            EXPECT_EQ(Fotografar(), ficou ? depois : antes) << passo << ": " << mensagem.toStdString();
            // The next run reads what was told, and finds nothing to finish.
            EXPECT_EQ(Armazenada(), ficou ? caso.armazenada : antiga) << passo;
            EXPECT_EQ(TransacaoArmazem::RecuperarInterrompida(), QString()) << passo;
            EXPECT_EQ(Fotografar(), ficou ? depois : antes) << passo << ", in the next run";
            if (HasFailure())
                break;
        }
        EXPECT_GT(falhas, 2);
        EXPECT_GT(avisos, 0);
    }
}

TEST_F(TransacaoArmazemTest, AConfirmedChangeStandsAndLeavesNoJournal)
{
    Armazenar(CpfTransacao, QStringLiteral("ANTIGO"), 2, true);
    Substituir();
    EXPECT_FALSE(QFileInfo::exists(TransacaoArmazem::PastaDiario()));
    EXPECT_EQ(Armazenada(), QStringLiteral("NOVO simplificada 3"));
}

} // namespace

namespace
{

TEST_F(TransacaoArmazemTest, AChangeMadeInsideAnotherBelongsToIt)
{
    Armazenar(CpfTransacao, QStringLiteral("ANTIGO"), 2, true);
    Encerrar();
    const Arquivos antes = Fotografar();
    // The inner change succeeds, the outer one fails afterwards: both are undone.
    EXPECT_THROW(Fachada().AlterarDeclaracoes({CpfTransacao},
                                              [this] {
                                                  Substituir();
                                                  throw EErroVesk(QStringLiteral("falha depois"));
                                              }),
                 EErroVesk);
    EXPECT_EQ(Fotografar(), antes);
    EXPECT_EQ(Armazenada(), QStringLiteral("ANTIGO completa 2"));
    // A declaration the outer change does not keep cannot be changed inside it.
    EXPECT_THROW(Fachada().AlterarDeclaracoes({OutroTransacao}, [this] { Substituir(); }), std::logic_error);
    EXPECT_EQ(Fotografar(), antes);
}

} // namespace

namespace
{

// After a change whose put-back failed too (the disk failing at any of its steps), nothing the
// user saves in the same session is written over the files the journal would put back: once the
// disk works again, his save puts them back first, as a change does, and tells it; what he typed is
// written only when it was read from files the put-back left as they were, else he hears it was
// discarded. A creation of the declaration the change had deleted waits for the put-back, which the
// next change makes first. What is saved after that is never undone.
TEST_F(TransacaoArmazemTest, AFailedPutBackRefusesSavesUntilItIsFinishedAndLaterWorkStands)
{
    Armazenar(OutroTransacao, QStringLiteral("OUTRA"), 1, true);
    Armazenar(CpfTransacao, QStringLiteral("ANTIGO"), 2, true);
    Encerrar();
    const Arquivos antes = Fotografar();
    const QString antiga = Armazenada();
    int total = 0;
    {
        VigiaGravacao contagem;
        Substituir();
        total = contagem.Total();
    }
    int pendentes = 0;
    int criacoes = 0;
    int descartadas = 0;
    int gravadas = 0;
    for (int n = 1; n <= total; ++n) {
        Repor(antes);
        QString mensagem;
        {
            VigiaGravacao falha(VigiaGravacao::Falhar, n);
            try {
                Substituir();
            } catch (const ERepositorioXMLError& e) {
                mensagem = e.Mensagem();
            }
        }
        ASSERT_FALSE(mensagem.isEmpty()) << "step " << n;
        const Arquivos depois = Fotografar();
        if (!TransacaoArmazem::Pendente()) {
            // Failed before the journal counted, or put back whole.
            EXPECT_EQ(depois, antes) << "step " << n << ": " << mensagem.toStdString();
        } else {
            ++pendentes;
            const QString situacao = mensagem.mid(mensagem.indexOf("Uma alteração interrompida"));
            EXPECT_TRUE(situacao.contains("o programa tenta de novo na próxima operação que alterar"))
                << mensagem.toStdString();
            // The disk works again; the user types the declaration again in the same session, and
            // hears no advice that reopening alone would help.
            EscopoMsgGravador mensagens;
            const QString recusa = Redigitar();
            EXPECT_FALSE(recusa.contains("abra-o novamente")) << "step " << n << ": " << recusa.toStdString();
            if (depois.count(CpfTransacao + "/DEC" + CpfTransacao + ".xml") == 0) {
                ++criacoes;
                // Created anew: refused in the change's words, nothing changed.
                EXPECT_TRUE(recusa.endsWith(situacao)) << "step " << n << ": " << recusa.toStdString();
                EXPECT_EQ(Fotografar(), depois) << "step " << n;
                // The next change puts the old files back first, and does nothing else.
                QString desfeita;
                try {
                    Fachada().AlterarDeclaracoes({OutroTransacao}, [] {});
                } catch (const ERepositorioXMLError& e) {
                    desfeita = e.Mensagem();
                }
                EXPECT_TRUE(desfeita.contains("foi desfeita agora"))
                    << "step " << n << ": " << desfeita.toStdString();
                EXPECT_EQ(Fotografar(), antes) << "step " << n;
            } else if (LidosPorCpf(depois) != LidosPorCpf(antes)) {
                ++descartadas;
                // Read from the files the change left half-done: put back, not written.
                EXPECT_EQ(recusa, DesfeitaAgora + DigitadoDescartado) << "step " << n;
                EXPECT_EQ(Fotografar(), antes) << "step " << n;
            } else {
                ++gravadas;
                // Read from files the put-back left as they were: written, the put-back told beside it.
                EXPECT_EQ(recusa, QString()) << "step " << n;
                EXPECT_EQ(mensagens->Textos(), QStringList{DesfeitaAgora}) << "step " << n;
                const QString decOutra = OutroTransacao + "/DEC" + OutroTransacao + ".xml";
                EXPECT_EQ(Fotografar().at(decOutra), antes.at(decOutra)) << "step " << n;
                EXPECT_TRUE(Armazenada().startsWith(QStringLiteral("REDIGITADA"))) << "step " << n;
            }
            EXPECT_FALSE(TransacaoArmazem::Pendente()) << "step " << n;
        }
        // What is saved from now on stands, also across the next change and the next start.
        EXPECT_EQ(Redigitar(), QString()) << "step " << n;
        const Arquivos redigitada = Fotografar();
        EXPECT_TRUE(Armazenada().startsWith(QStringLiteral("REDIGITADA"))) << "step " << n;
        Fachada().AlterarDeclaracoes({OutroTransacao}, [] {});
        Encerrar();
        EXPECT_EQ(Fotografar(), redigitada) << "step " << n;
    }
    EXPECT_GT(pendentes, 3);
    std::cout << "criacoes " << criacoes << " descartadas " << descartadas << " gravadas " << gravadas
              << "\n";
    Repor(antes);
    EXPECT_EQ(Armazenada(), antiga);
}

// A real small file system: the data folder on a tmpfs whose inodes run out at every point of a
// change, from none free up to the change made. A new folder or file fails there with ENOSPC as on
// a full disk; renames and removals do not. Putting the files back needs none of them.
// Root mounts it here; any other user mounts it in a user namespace of a child process of its own,
// which runs the test there (its failures reported by the child), where the machine allows one.
class DiscoPequenoTest : public TransacaoArmazemTest
{
  protected:
    void SetUp() override
    {
        TransacaoArmazemTest::SetUp();
        if (::geteuid() != 0)
            return;
        if (const QString motivo = Montar(); !motivo.isEmpty())
            GTEST_SKIP() << "tmpfs cannot be mounted here: " << motivo.toStdString();
        montado = true;
    }
    void TearDown() override
    {
        TransacaoArmazemTest::TearDown();
        if (montado)
            ::umount2(QFile::encodeName(Dados()).constData(), MNT_DETACH);
    }
    QString Montar() const
    {
        const QByteArray opcoes = "size=4m,nr_inodes=96";
        if (::mount("tmpfs", QFile::encodeName(Dados()).constData(), "tmpfs", 0, opcoes.constData()) != 0)
            return QString::fromLocal8Bit(std::strerror(errno));
        return {};
    }
    // This user as root of a user namespace with a mount namespace of its own, the tmpfs mounted
    // there: the empty text, or why not.
    QString MontarEmNamespace() const
    {
        const uid_t usuario = ::geteuid();
        const gid_t grupo = ::getegid();
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
            return QStringLiteral("no user namespace may be made (%1)").arg(std::strerror(errno));
        const auto escrever = [](const char* arquivo, const QByteArray& texto) {
            QFile mapa(QString::fromLatin1(arquivo));
            return mapa.open(QIODevice::WriteOnly) && mapa.write(texto) == texto.size();
        };
        if (!escrever("/proc/self/setgroups", "deny") ||
            !escrever("/proc/self/uid_map", "0 " + QByteArray::number(usuario) + " 1") ||
            !escrever("/proc/self/gid_map", "0 " + QByteArray::number(grupo) + " 1"))
            return QStringLiteral("the user namespace's identities cannot be mapped");
        if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return QStringLiteral("the mounts cannot be made private (%1)").arg(std::strerror(errno));
        if (const QString motivo = Montar(); !motivo.isEmpty())
            return QStringLiteral("tmpfs cannot be mounted in a user namespace (%1)").arg(motivo);
        return {};
    }
    // The test's body where the small disk is mounted: here as root, in a child process's own
    // namespaces otherwise (its failures are printed by the child and fail the test here).
    void Executar(const std::function<void()>& corpo)
    {
        if (::geteuid() == 0) {
            corpo();
            return;
        }
        int canal[2] = {-1, -1};
        ASSERT_EQ(::pipe(canal), 0);
        const pid_t filho = ::fork();
        ASSERT_GE(filho, 0);
        if (filho == 0) {
            ::close(canal[0]);
            if (const QByteArray motivo = MontarEmNamespace().toUtf8(); !motivo.isEmpty()) {
                const bool enviado = ::write(canal[1], motivo.constData(), motivo.size()) == motivo.size();
                ::_exit(enviado ? 2 : 3);
            }
            corpo();
            std::fflush(stdout);
            ::_exit(HasFailure() ? 1 : 0);
        }
        ::close(canal[1]);
        QByteArray motivo;
        char bloco[512];
        for (ssize_t n = 0; (n = ::read(canal[0], bloco, sizeof bloco)) > 0;)
            motivo.append(bloco, n);
        ::close(canal[0]);
        int situacao = 0;
        ASSERT_EQ(::waitpid(filho, &situacao, 0), filho);
        ASSERT_TRUE(WIFEXITED(situacao));
        if (WEXITSTATUS(situacao) == 2)
            GTEST_SKIP() << "the small disk cannot be mounted here: " << motivo.toStdString();
        EXPECT_EQ(WEXITSTATUS(situacao), 0) << "the run on the small disk failed (its failures above)";
    }
    // Empty files fill the inodes until only `livres` are left.
    void Encher(unsigned long livres)
    {
        QDir().mkpath(Dados() + "enchimento");
        for (int i = 0;; ++i) {
            struct statvfs info = {};
            ASSERT_EQ(::statvfs(QFile::encodeName(Dados()).constData(), &info), 0);
            if (info.f_favail <= livres)
                return;
            const int descritor =
                ::open(QFile::encodeName(Dados() + "enchimento/" + QString::number(i)).constData(),
                       O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
            ASSERT_GE(descritor, 0) << std::strerror(errno);
            ::close(descritor);
        }
    }
    Arquivos Guardados() const
    {
        Arquivos arquivos = Fotografar();
        std::erase_if(arquivos,
                      [](const auto& par) { return par.first.startsWith(QStringLiteral("enchimento/")); });
        return arquivos;
    }
    bool montado = false;
};

TEST_F(DiscoPequenoTest, ARealFullDiskAtAnyPointLeavesEveryStoredFileAsItWas)
{
    Executar([this] {
        Armazenar(OutroTransacao, QStringLiteral("OUTRA"), 1, true);
        Armazenar(CpfTransacao, QStringLiteral("ANTIGO"), 2, true);
        Encerrar();
        const Arquivos antes = Fotografar();
        const QString antiga = Armazenada();
        unsigned long livres = 0;
        for (;; ++livres) {
            ASSERT_LT(livres, 60u) << "the change never succeeded";
            Repor(antes);
            Encher(livres);
            QString mensagem;
            try {
                Substituir();
            } catch (const ERepositorioXMLError& e) {
                mensagem = e.Mensagem();
            }
            if (mensagem.isEmpty())
                break;
            // Right after the failure, in the same session, and again after a restart.
            EXPECT_TRUE(mensagem.contains(MotivoDoSistema(ENOSPC))) << mensagem.toStdString();
            EXPECT_FALSE(TransacaoArmazem::Pendente()) << livres << " free: " << mensagem.toStdString();
            EXPECT_EQ(Guardados(), antes) << livres << " free: " << mensagem.toStdString();
            EXPECT_EQ(Armazenada(), antiga) << livres << " free";
            EXPECT_EQ(Guardados(), antes) << livres << " free";
        }
        EXPECT_GT(livres, 3u);
        EXPECT_EQ(Armazenada(), QStringLiteral("NOVO simplificada 3"));
    });
}

TEST_F(TransacaoArmazemTest, ConfirmingAChangeWhoseListIsGoneIsAnError)
{
    Armazenar(CpfTransacao, QStringLiteral("ANTIGO"), 2, true);
    QString mensagem;
    try {
        Fachada().AlterarDeclaracoes({CpfTransacao}, [] {
            // Another program on the same folder undid the change.
            ASSERT_TRUE(QFile::remove(TransacaoArmazem::PastaDiario() + "manifesto"));
        });
    } catch (const ERepositorioXMLError& e) {
        mensagem = e.Mensagem();
    }
    EXPECT_TRUE(mensagem.contains("a lista da alteração desapareceu")) << mensagem.toStdString();
}

// A declaration folder that is a link leads out of the data folder: a plain save refuses to write
// through it as a change does, naming what stands there in the same words (a link, and where it
// leads); the save, which the user makes on a folder he sees as any other, says what helps and that
// what he typed was discarded. Nothing outside changes.
TEST_F(TransacaoArmazemTest, APlainSaveRefusesALinkedDeclarationFolderAsAChangeDoes)
{
    Armazenar(CpfTransacao, QStringLiteral("ANTIGO"), 2, true);
    Encerrar();
    const QString fora = pasta.path() + "/fora";
    ASSERT_TRUE(QDir().rename(Dados() + CpfTransacao, fora));
    ASSERT_TRUE(QFile::link(fora, Dados() + CpfTransacao));
    const Arquivos antes = ArquivosDaPasta(fora);
    const QString recusada = MensagemDe([this] { Substituir(); });
    const QString oQueHa = QStringLiteral("%1 não é uma pasta, mas um atalho (link simbólico) para %2")
                               .arg(Dados() + CpfTransacao, fora);
    EXPECT_TRUE(recusada.contains(QStringLiteral("%1 não é uma pasta").arg(Dados() + CpfTransacao)))
        << recusada.toStdString();
    EXPECT_TRUE(recusada.contains(oQueHa)) << recusada.toStdString();
    const QString simples = MensagemDe([this] {
        auto id = Fachada().RecuperarIdDeclaracao(CpfTransacao);
        ASSERT_NE(id, nullptr);
        ASSERT_NE(Fachada().RecuperarDeclaracao(id), nullptr);
        auto bem = std::make_unique<Bem>();
        bem->SetCodigo(QStringLiteral("12"));
        Fachada().IncluirBem(*id, std::move(bem));
        Fachada().SalvarBens(*id);
        Fachada().SalvarDeclaracao(*id);
    });
    EXPECT_EQ(simples,
              QStringLiteral(
                  "Repositório XML - A declaração não pode ser gravada! (%1. O programa não grava através "
                  "de atalhos, que levariam a gravação para fora da pasta de dados. Para gravar a "
                  "declaração, ponha a pasta no lugar do atalho: apague o atalho %2 e mova a pasta %3 "
                  "para %2.)\nNada desta gravação foi gravado, e o que foi digitado para ela foi "
                  "descartado: resolvido o motivo acima, abra a declaração e digite-o de novo.")
                  .arg(oQueHa, Dados() + CpfTransacao, fora));
    EXPECT_EQ(ArquivosDaPasta(fora), antes);
    // Back in place: what the facade still holds is written where it belongs at its end.
    ASSERT_TRUE(QFile::remove(Dados() + CpfTransacao));
    ASSERT_TRUE(QDir().rename(fora, Dados() + CpfTransacao));
}

// A file system that gives no second link, whatever it answers, gets copies in the journal.
TEST_F(TransacaoArmazemTest, AnyLinkFailureFallsBackToACopy)
{
    Armazenar(CpfTransacao, QStringLiteral("ANTIGO"), 2, true);
    Encerrar();
    const Arquivos antes = Fotografar();
    for (const int erro : {EPERM, EXDEV, EOPNOTSUPP, EMLINK, EACCES, ENOSYS, EINVAL, EIO, ENOENT}) {
        Repor(antes);
        int ligacoes = 0;
        TransacaoArmazem::DefinirLigacao([&](const char*, const char*) {
            ++ligacoes;
            errno = erro;
            return -1;
        });
        // Undone from the copies, then made.
        EXPECT_THROW(Fachada().AlterarDeclaracoes({CpfTransacao},
                                                  [this] {
                                                      Substituir();
                                                      throw EErroVesk(QStringLiteral("falha depois"));
                                                  }),
                     EErroVesk)
            << std::strerror(erro);
        EXPECT_EQ(Fotografar(), antes) << std::strerror(erro);
        EXPECT_NO_THROW(Substituir()) << std::strerror(erro);
        TransacaoArmazem::DefinirLigacao(nullptr);
        EXPECT_GT(ligacoes, 0);
        EXPECT_EQ(Armazenada(), QStringLiteral("NOVO simplificada 3")) << std::strerror(erro);
    }
}

// Journals made by hand, as a stopped change leaves them: the list written by the same rules the
// program follows (header, one line per file, the end mark with the count and the checksum).
class DiarioTest : public TransacaoArmazemTest
{
  public:
    using PastaDadosTest::Gravar;
    using PastaDadosTest::Ler;

    void SetUp() override
    {
        TransacaoArmazemTest::SetUp();
        Armazenar(OutroTransacao, QStringLiteral("OUTRA"), 1, true);
        Armazenar(CpfTransacao, QStringLiteral("ANTIGO"), 2, true);
        Encerrar();
        antes = Fotografar();
        // Stopped at its last step: every new file written, the list not yet removed.
        int total = 0;
        {
            VigiaGravacao contagem;
            Substituir();
            total = contagem.Total();
        }
        Repor(antes);
        ASSERT_TRUE(ExecutarInterrompido(total, [this] { Substituir(); }));
        meio = Armazenados();
        diario = ArquivosDaPasta(Diario());
        ASSERT_TRUE(diario.count("manifesto"));
        for (const QByteArray& linha : diario["manifesto"].split('\n'))
            if (linha.startsWith("= "))
                itens.push_back(
                    {true, QString::fromUtf8(linha.mid(linha.indexOf(' ', linha.indexOf(' ', 2) + 1) + 1))});
            else if (linha.startsWith("- "))
                itens.push_back({false, QString::fromUtf8(linha.mid(2))});
        ASSERT_GT(itens.size(), 3);
    }
    QString Diario() const { return Dados() + ".transacao"; }
    // The list of the journal as it now stands on disk: each kept file named by its inode, as
    // lists named every kept file before copies were known by their bytes (and still name a
    // second link), or with `copias`, by its size and digest, as a list names a copy.
    QByteArray Lista() const
    {
        QByteArray corpo = "VESK2006 transacao 2\n";
        for (const auto& [existia, relativo] : itens) {
            struct stat info = {};
            const QString guardado = Diario() + "/" + relativo;
            if (existia) {
                EXPECT_EQ(::lstat(QFile::encodeName(guardado).constData(), &info), 0);
            }
            const QByteArray bytes = existia ? Ler(guardado) : QByteArray();
            if (!existia)
                corpo += "- ";
            else if (copias)
                corpo += "= " + QByteArray::number(bytes.size()) + ' ' +
                         QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex() + ' ';
            else
                corpo += "+ " + QByteArray::number(static_cast<quint64>(info.st_ino)) + ' ';
            corpo += relativo.toUtf8() + '\n';
        }
        return corpo + "fim " + QByteArray::number(itens.size()) + ' ' +
               QCryptographicHash::hash(corpo, QCryptographicHash::Sha256).toHex() + '\n';
    }
    // What the stopped change left: the stored files and the journal (its kept files are copies
    // now, the list names their inodes).
    void Deixar()
    {
        Repor(meio);
        for (const auto& [relativo, bytes] : diario)
            if (relativo != QStringLiteral("manifesto"))
                Gravar(Diario() + "/" + relativo, bytes);
        Gravar(Diario() + "/manifesto", Lista());
    }
    QString Fora() const { return pasta.path() + "/fora"; }
    // Beside the data folder, what a list line "../DEC...xml" would reach.
    QString AcimaDosDados() const { return pasta.path() + "/DEC...xml"; }
    // Every file outside the data folder, the settings included.
    Arquivos ForaDosDados() const
    {
        Arquivos arquivos = ArquivosDaPasta(pasta.path());
        std::erase_if(arquivos,
                      [](const auto& par) { return par.first.startsWith(QStringLiteral("Dados/")); });
        return arquivos;
    }
    QStringList PostosDeLado() const
    {
        return QDir(Dados()).entryList({QStringLiteral(".transacao.danificada-*")},
                                       QDir::AllEntries | QDir::Hidden | QDir::System);
    }
    // The journal that cannot be used is moved aside whole (as `conteudo` when given), the user
    // told where and why (`motivo`, when given), and nothing else changes: neither the stored
    // files nor anything outside the data folder. Then nothing waits for it: the next change is
    // made.
    void EsperarPostoDeLado(const QString& caso, const Arquivos* conteudo = nullptr,
                            const char* motivo = nullptr)
    {
        const Arquivos fora = ArquivosDaPasta(Fora());
        const QString mensagem = TransacaoArmazem::RecuperarInterrompida();
        const std::string nome = caso.toStdString();
        ASSERT_EQ(PostosDeLado().size(), 1) << nome;
        const QString posto = Dados() + PostosDeLado().first();
        EXPECT_TRUE(mensagem.contains(QStringLiteral("foi posto de lado, inteiro, na pasta %1.").arg(posto)))
            << nome << ": " << mensagem.toStdString();
        if (motivo) {
            EXPECT_TRUE(mensagem.contains(QString::fromUtf8(motivo)))
                << nome << ": " << mensagem.toStdString();
        }
        if (conteudo) {
            EXPECT_EQ(ArquivosDaPasta(posto), *conteudo) << nome;
        }
        // Gone before the data folder is read (it may hold a FIFO).
        QFile::remove(posto);
        QDir(posto).removeRecursively();
        EXPECT_FALSE(TransacaoArmazem::Pendente()) << nome;
        EXPECT_FALSE(Existe(Diario())) << nome;
        EXPECT_EQ(Armazenados(), meio) << nome;
        EXPECT_EQ(ArquivosDaPasta(Fora()), fora) << nome;
        EXPECT_NO_THROW(Substituir()) << nome;
        EXPECT_EQ(Armazenada(), QStringLiteral("NOVO simplificada 3")) << nome;
    }
    static bool Existe(const QString& caminho)
    {
        struct stat info = {};
        return ::lstat(QFile::encodeName(caminho).constData(), &info) == 0;
    }
    static void Ligar(const QString& alvo, const QString& caminho)
    {
        QDir().remove(caminho);
        ASSERT_EQ(::symlink(QFile::encodeName(alvo).constData(), QFile::encodeName(caminho).constData()), 0)
            << caminho.toStdString();
    }
    void GravarNoDiario(const QString& relativo, const QByteArray& bytes)
    {
        QFile::remove(Diario() + "/" + relativo);
        Gravar(Diario() + "/" + relativo, bytes);
    }
    // What the user hears of the journal left: what the start says, whether the journal waits
    // then, and the refusals of a change (by the store and through the facade), of a plain save
    // (alone and through the facade) and of a deletion, in the order of their names.
    static constexpr const char* Recusas[] = {"alteração", "alteração pela fachada", "gravação",
                                              "gravação pela fachada", "exclusão"};
    struct Ouvido {
        QString inicio;
        bool pendente = false;
        QStringList recusas;
    };
    Ouvido Ouvir()
    {
        Ouvido ouvido;
        ouvido.inicio = TransacaoArmazem::RecuperarInterrompida();
        ouvido.pendente = TransacaoArmazem::Pendente();
        ouvido.recusas = {
            MensagemDe([] { TransacaoArmazem transacao({CpfTransacao}); }),
            MensagemDe([this] { Fachada().AlterarDeclaracoes({OutroTransacao}, [] {}); }),
            MensagemDe([] { TransacaoArmazem::RecusarSePendente(); }),
            Redigitar(),
            MensagemDe([this] { Fachada().ExcluirDeclaracao(*NovoId(OutroTransacao)); }),
        };
        Encerrar();
        return ouvido;
    }
    // The same, heard by the unprivileged user (usuario_comum.h).
    std::optional<Ouvido> OuvidoPeloUsuarioComum()
    {
        const auto respostas = usuario_comum::Executar([this] {
            const Ouvido ouvido = Ouvir();
            return (QStringList{ouvido.inicio, ouvido.pendente ? QStringLiteral("pendente") : QString()} +
                    ouvido.recusas)
                .join(QChar(0))
                .toUtf8();
        });
        if (!respostas)
            return std::nullopt;
        QStringList textos = QString::fromUtf8(*respostas).split(QChar(0));
        if (textos.size() != static_cast<qsizetype>(std::size(Recusas)) + 2)
            return std::nullopt;
        return Ouvido{textos[0], textos[1] == QStringLiteral("pendente"), textos.mid(2)};
    }
    // The start's put-back run by the unprivileged user: what it says, then "pendente" while the
    // journal still waits.
    static std::optional<QByteArray> RecuperadoPeloUsuarioComum()
    {
        return usuario_comum::Executar([] {
            const QString mensagem = TransacaoArmazem::RecuperarInterrompida();
            return (mensagem + (TransacaoArmazem::Pendente() ? QStringLiteral("pendente") : QString()))
                .toUtf8();
        });
    }
    // A journal that waits: one text says what helps, once, and every refusal says the same after
    // its lead, never that reopening alone puts the declarations back.
    static void EsperarUmaSoMensagem(const Ouvido& ouvido)
    {
        const std::string inicio = ouvido.inicio.toStdString();
        EXPECT_TRUE(ouvido.pendente) << inicio;
        EXPECT_EQ(ouvido.inicio.count(QStringLiteral("abra o programa novamente")), 1) << inicio;
        EXPECT_FALSE(ouvido.inicio.contains(QStringLiteral("abra-o novamente"))) << inicio;
        ASSERT_EQ(ouvido.recusas.size(), static_cast<qsizetype>(std::size(Recusas)));
        for (std::size_t i = 0; i < std::size(Recusas); ++i) {
            const QString& recusa = ouvido.recusas[qsizetype(i)];
            EXPECT_TRUE(recusa.endsWith(ouvido.inicio)) << Recusas[i] << ": " << recusa.toStdString();
            EXPECT_FALSE(recusa.contains(QStringLiteral("abra-o novamente"))) << Recusas[i];
        }
    }

    Arquivos antes;
    Arquivos meio;
    Arquivos diario;
    QList<std::pair<bool, QString>> itens;
    bool copias = false;
};

// Whole, in the form lists had before copies were known by their bytes.
TEST_F(DiarioTest, AWholeJournalIsPutBack)
{
    Deixar();
    EXPECT_EQ(TransacaoArmazem::RecuperarInterrompida(), QString());
    EXPECT_FALSE(Existe(Diario()));
    EXPECT_EQ(Fotografar(), antes);
}

// A journal of copies on a drive mounted again, every file with a new inode, also when an earlier
// start was cut short after putting some files back: it is put back whole.
TEST_F(DiarioTest, AJournalOfCopiesIsPutBackAfterItsFilesAreNumberedAnew)
{
    copias = true;
    for (const bool parteReposta : {false, true}) {
        SCOPED_TRACE(parteReposta ? "some files put back before" : "none put back");
        Deixar();
        if (parteReposta) {
            const QString documento = CpfTransacao + "/DEC" + CpfTransacao + ".xml";
            ASSERT_TRUE(QFile::remove(Dados() + documento));
            ASSERT_TRUE(QFile::rename(Diario() + "/" + documento, Dados() + documento));
        }
        RenumerarArquivos(Dados());
        EXPECT_EQ(TransacaoArmazem::RecuperarInterrompida(), QString());
        EXPECT_FALSE(Existe(Diario()));
        EXPECT_EQ(Fotografar(), antes);
    }
}

// The disk refuses each folder flush of the start's put-back in turn: one before the journal's list
// is removed leaves the journal waiting, told as not put back, and the next start puts it back;
// one after it leaves the declarations put back, told so beside the disk's error, never as a
// put-back that failed. Compared right after and at the next start. One answer per put-back: the
// store's opening after the start (the disk works again) leaves the journal told as not put back
// as it was; the next save tries it again, as a change does, and tells what it did: what it holds
// is written only when read from files the put-back left as they were.
TEST_F(DiarioTest, AFolderFlushTheDiskRefusesAtAnyStepOfThePutBackIsToldForWhatItLeft)
{
    int pendentes = 0;
    int repostas = 0;
    for (int n = 1;; ++n) {
        const std::string passo = "flush " + std::to_string(n);
        Deixar();
        QString mensagem;
        int total = 0;
        {
            SincronizacaoPastaFalha falha(n, Dados());
            mensagem = TransacaoArmazem::RecuperarInterrompida();
            total = falha.Total();
        }
        if (total < n) {
            EXPECT_EQ(mensagem, QString()) << passo;
            EXPECT_EQ(Fotografar(), antes) << passo;
            break;
        }
        if (TransacaoArmazem::Pendente()) {
            ++pendentes;
            EXPECT_TRUE(mensagem.contains(QStringLiteral("não pôde ser desfeita")) &&
                        mensagem.contains(QStringLiteral("Erro de entrada e saída")))
                << passo << ": " << mensagem.toStdString();
            EXPECT_TRUE(Existe(Diario() + "/manifesto")) << passo;
            const Arquivos deixado = Fotografar();
            Fachada();
            EXPECT_TRUE(TransacaoArmazem::Pendente()) << passo << ", after the store's opening";
            EXPECT_EQ(Fotografar(), deixado) << passo << ", after the store's opening";
            // Every file was back before the flush the disk refused. The save tries the put-back
            // again (the disk works now), finishes it, says so, and is written: it was read from
            // files the put-back left as they were.
            EXPECT_EQ(LidosPorCpf(deixado), LidosPorCpf(antes)) << passo;
            EscopoMsgGravador mensagens;
            EXPECT_EQ(Redigitar(), QString()) << passo;
            EXPECT_FALSE(TransacaoArmazem::Pendente()) << passo << ", after a save";
            EXPECT_EQ(mensagens->Textos(), QStringList{DesfeitaAgora}) << passo;
            EXPECT_TRUE(Armazenada().startsWith(QStringLiteral("REDIGITADA"))) << passo;
            // The next start finds nothing to do, and keeps what was saved.
            const Arquivos gravado = Fotografar();
            EXPECT_EQ(TransacaoArmazem::RecuperarInterrompida(), QString()) << passo;
            EXPECT_EQ(Fotografar(), gravado) << passo << ", at the next start";
            if (HasFailure())
                break;
            continue;
        } else {
            ++repostas;
            for (const char* parte :
                 {"voltaram a ser como eram", "o disco informou um erro", "Erro de entrada e saída",
                  "Copie as declarações para outro lugar", "verifique este disco"})
                EXPECT_TRUE(mensagem.contains(QString::fromUtf8(parte)))
                    << passo << ": " << mensagem.toStdString();
            for (const char* parte : {"não pôde ser desfeita", "Nada será gravado"})
                EXPECT_FALSE(mensagem.contains(QString::fromUtf8(parte)))
                    << passo << ": " << mensagem.toStdString();
            EXPECT_EQ(Fotografar(), antes) << passo;
        }
        // The next start.
        EXPECT_EQ(TransacaoArmazem::RecuperarInterrompida(), QString()) << passo;
        EXPECT_FALSE(TransacaoArmazem::Pendente()) << passo;
        EXPECT_EQ(Fotografar(), antes) << passo << ", at the next start";
        EXPECT_EQ(Armazenada(), QStringLiteral("ANTIGO completa 2")) << passo;
        if (HasFailure())
            break;
    }
    EXPECT_GT(pendentes, 0);
    EXPECT_GT(repostas, 0);
}

// A list cut at any byte is never taken for a whole one; the whole one is.
TEST_F(DiarioTest, AListCutAtAnyByteIsMovedAside)
{
    Deixar();
    const QByteArray lista = Lista();
    for (qsizetype tamanho = 0; tamanho < lista.size(); ++tamanho) {
        GravarNoDiario(QStringLiteral("manifesto"), lista.left(tamanho));
        const QString mensagem = TransacaoArmazem::RecuperarInterrompida();
        ASSERT_EQ(PostosDeLado().size(), 1) << tamanho << ": " << mensagem.toStdString();
        const QString posto = Dados() + PostosDeLado().first();
        EXPECT_TRUE(mensagem.contains(posto)) << tamanho << ": " << mensagem.toStdString();
        EXPECT_FALSE(TransacaoArmazem::Pendente()) << tamanho;
        EXPECT_EQ(Armazenados(), meio) << tamanho;
        // Back in place for the next length.
        ASSERT_TRUE(QDir().rename(posto, Diario()));
    }
    GravarNoDiario(QStringLiteral("manifesto"), lista);
    EXPECT_EQ(TransacaoArmazem::RecuperarInterrompida(), QString());
    EXPECT_EQ(Fotografar(), antes);
}

struct Dano {
    const char* nome;
    std::function<void(DiarioTest&)> danificar;
    const char* motivo = nullptr; // what the user is told of the journal, when it says more than that
};

class DiarioDanificadoTest : public DiarioTest, public ::testing::WithParamInterface<Dano>
{
};

TEST_P(DiarioDanificadoTest, IsMovedAsideWholeAndNothingElseChanges)
{
    Deixar();
    GetParam().danificar(*this);
    if (HasFatalFailure() || IsSkipped())
        return;
    // Only files that can be read without waiting are compared (not a FIFO).
    const bool real = QFileInfo(Diario()).isDir() && !QFileInfo(Diario()).isSymLink() &&
                      QFileInfo(Diario() + "/manifesto").isFile();
    const Arquivos conteudo = real ? ArquivosDaPasta(Diario()) : Arquivos();
    EsperarPostoDeLado(QString::fromLatin1(GetParam().nome), real ? &conteudo : nullptr, GetParam().motivo);
}

QByteArray ListaAtual(DiarioTest& t)
{
    return t.Lista();
}

INSTANTIATE_TEST_SUITE_P(
    Casos, DiarioDanificadoTest,
    ::testing::Values(
        Dano{"cabecalho_da_versao_anterior",
             [](DiarioTest& t) {
                 QByteArray lista = ListaAtual(t);
                 lista = lista.left(lista.lastIndexOf("fim "));
                 lista.replace("VESK2006 transacao 2", "VESK2006 transacao 1");
                 t.GravarNoDiario("manifesto", lista);
             }},
        Dano{"cabecalho_danificado",
             [](DiarioTest& t) {
                 t.GravarNoDiario("manifesto",
                                  ListaAtual(t).replace("VESK2006 transacao 2", "VESK2006 transacaX 2"));
             }},
        Dano{"resumo_errado",
             [](DiarioTest& t) {
                 QByteArray lista = ListaAtual(t);
                 lista[lista.size() - 2] = lista[lista.size() - 2] == '0' ? '1' : '0';
                 t.GravarNoDiario("manifesto", lista);
             }},
        Dano{"linha_alterada",
             [](DiarioTest& t) { t.GravarNoDiario("manifesto", ListaAtual(t).replace("+ ", "- ")); }},
        Dano{"texto_depois_do_fim",
             [](DiarioTest& t) { t.GravarNoDiario("manifesto", ListaAtual(t) + "- declaracoes.xml\n"); }},
        Dano{
            "guardado_faltando",
            [](DiarioTest& t) { ASSERT_TRUE(QFile::remove(t.Diario() + "/11144477735/DEC11144477735.xml")); },
            "/.transacao/11144477735/DEC11144477735.xml está faltando"},
        // A list of before, which names the kept file by its inode.
        Dano{"guardado_trocado",
             [](DiarioTest& t) {
                 const QString guardado = t.Diario() + "/declaracoes.xml";
                 // The same bytes in another file, put in its place (the old one still there meanwhile).
                 DiarioTest::Gravar(guardado, DiarioTest::Ler(guardado));
             },
             "/.transacao/declaracoes.xml não é mais o que a alteração guardou"},
        Dano{"guardado_com_outros_bytes",
             [](DiarioTest& t) {
                 t.copias = true;
                 t.GravarNoDiario("manifesto", ListaAtual(t));
                 const QString guardado = t.Diario() + "/declaracoes.xml";
                 QByteArray bytes = DiarioTest::Ler(guardado);
                 bytes[bytes.size() / 2] = bytes[bytes.size() / 2] == 'x' ? 'y' : 'x';
                 t.GravarNoDiario("declaracoes.xml", bytes);
             },
             "/.transacao/declaracoes.xml foi alterado depois de guardado"},
        Dano{"lista_fifo",
             [](DiarioTest& t) {
                 ASSERT_TRUE(QFile::remove(t.Diario() + "/manifesto"));
                 ASSERT_EQ(::mkfifo(QFile::encodeName(t.Diario() + "/manifesto").constData(), 0600), 0);
             }},
        Dano{"lista_link",
             [](DiarioTest& t) {
                 const QString fora = t.Fora() + "/manifesto";
                 DiarioTest::Gravar(fora, ListaAtual(t));
                 DiarioTest::Ligar(fora, t.Diario() + "/manifesto");
             }},
        Dano{"diario_arquivo_comum",
             [](DiarioTest& t) {
                 const QByteArray lista = ListaAtual(t);
                 QDir(t.Diario()).removeRecursively();
                 DiarioTest::Gravar(t.Diario(), lista);
             }},
        Dano{"diario_fifo",
             [](DiarioTest& t) {
                 QDir(t.Diario()).removeRecursively();
                 ASSERT_EQ(::mkfifo(QFile::encodeName(t.Diario()).constData(), 0600), 0);
             }}),
    [](const auto& info) { return std::string(info.param.nome); });

// A journal this user may not read or search (left by his own program, its permissions changed
// since) is whole for all the start can tell: it stays where it is, the start says which folder
// refuses and what to do, and changes nothing, and every change and save is refused with the same
// words while it stands; once it can be read, the next start puts the old declaration back whole.
// Also a kept file known by its bytes that cannot be read to check them: its error is the answer,
// never a check that goes on as if it had been read. Read as an unprivileged user (as root, by a
// child that dropped its privileges).
TEST_F(DiarioTest, AJournalThisUserCannotReadIsLeftToldAndPutBackOnceReadable)
{
    const struct {
        const char* nome;
        QString caminho;
        mode_t modo;
        QString pasta; // the folder the user is told to mend
        bool porBytes = false;
    } casos[] = {
        {"o diário", Diario(), 0700, Diario()},
        {"a lista", Diario() + "/manifesto", 0600, Diario()},
        {"a pasta de um arquivo guardado", Diario() + "/" + CpfTransacao, 0700,
         Diario() + "/" + CpfTransacao},
        {"um arquivo guardado conhecido pelos bytes", Diario() + "/declaracoes.xml", 0600, Diario(), true},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        copias = caso.porBytes;
        Deixar();
        TravaPastaDados::Liberar();
        ASSERT_TRUE(usuario_comum::DarAoUsuarioComum(pasta.path()));
        ASSERT_EQ(::chmod(QFile::encodeName(caso.caminho).constData(), 0), 0);
        const Arquivos deixado = Fotografar();
        const auto ouvido = OuvidoPeloUsuarioComum();
        ASSERT_TRUE(ouvido.has_value());
        EXPECT_TRUE(ouvido->inicio.contains(
            QStringLiteral("ele não tem permissão para ler a pasta %1, que é dele mesmo (Permissão negada)")
                .arg(caso.pasta)))
            << ouvido->inicio.toStdString();
        EXPECT_TRUE(ouvido->inicio.contains(
            QStringLiteral("corrija as permissões da pasta %1 e do que ela contém; depois abra o programa "
                           "novamente.")
                .arg(caso.pasta)))
            << ouvido->inicio.toStdString();
        EsperarUmaSoMensagem(*ouvido);
        EXPECT_TRUE(PostosDeLado().isEmpty());
        EXPECT_EQ(Fotografar(), deixado);

        // The permissions mended, the next start puts it back.
        ASSERT_EQ(::chmod(QFile::encodeName(caso.caminho).constData(), caso.modo), 0);
        const auto depois = RecuperadoPeloUsuarioComum();
        ASSERT_TRUE(depois.has_value());
        EXPECT_EQ(*depois, QByteArray());
        EXPECT_FALSE(Existe(Diario()));
        EXPECT_EQ(Fotografar(), antes);
        EXPECT_EQ(Armazenada(), QStringLiteral("ANTIGO completa 2"));
    }
}

// The folder that keeps a journal from being put back may change after the start told it (the user
// mended that one, another refuses now): a save refused afterwards names the folder that refuses
// now, never the one the start found. As the unprivileged user, who owns every folder here.
TEST_F(DiarioTest, ARefusedSaveNamesTheFolderThatRefusesNowNotTheOneTheStartFound)
{
    Deixar();
    TravaPastaDados::Liberar();
    ASSERT_TRUE(usuario_comum::DarAoUsuarioComum(pasta.path()));
    const QString antes = Diario();
    const QString agora = Diario() + "/" + CpfTransacao;
    const auto respostas = usuario_comum::Executar([&] {
        ::chmod(QFile::encodeName(antes).constData(), 0);
        const QString inicio = TransacaoArmazem::RecuperarInterrompida();
        ::chmod(QFile::encodeName(antes).constData(), 0700);
        ::chmod(QFile::encodeName(agora).constData(), 0);
        const QString recusa = MensagemDe([] { TransacaoArmazem::RecusarSePendente(); });
        const QString redigitada = Redigitar();
        Encerrar();
        return QStringList{inicio, recusa, redigitada}.join(QChar(0)).toUtf8();
    });
    ASSERT_EQ(::chmod(QFile::encodeName(agora).constData(), 0700), 0);
    ASSERT_TRUE(respostas.has_value());
    const QStringList textos = QString::fromUtf8(*respostas).split(QChar(0));
    ASSERT_EQ(textos.size(), 3);
    const auto nomeia = [](const QString& pasta) {
        return QStringLiteral("permissão para ler a pasta %1, que é dele mesmo").arg(pasta);
    };
    EXPECT_TRUE(textos[0].contains(nomeia(antes))) << textos[0].toStdString();
    for (const QString& recusa : textos.mid(1)) {
        EXPECT_TRUE(recusa.contains(nomeia(agora))) << recusa.toStdString();
        EXPECT_FALSE(recusa.contains(nomeia(antes))) << recusa.toStdString();
    }
}

// A journal another user's program left in a data folder this user shares (root's, here), which
// this user may not read, or may read but not put back (its folders, or a declaration folder it
// puts files back into, are not his to change): the user hears which folder refuses, whose it is,
// the system's reason in Portuguese and what helps (that user opening the program, or the
// permissions mended); nothing changes, every refusal says the same; and once the folders are his,
// the next start puts it back.
TEST_F(DiarioTest, AJournalAnotherUserKeepsIsToldWithItsFolderOwnerAndWhatHelps)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can give the journal to a user other than the one who reads it";
    const struct {
        const char* nome;
        QString doRoot;  // given to root, with what is in it
        QString fechado; // then closed to others (mode `modo`), when given
        mode_t modo;
        QString pasta; // the folder the user is told of
        const char* oQue;
        bool soAPasta = false;    // only the folder itself is given to root, not what is in it
        QString atravessada = {}; // left to others to pass through, not to list (mode 0711)
    } casos[] = {
        {"o diário ilegível", Diario(), Diario(), 0700, Diario(), "ler"},
        {"a lista ilegível", Diario(), Diario() + "/manifesto", 0600, Diario(), "ler"},
        {"a pasta de um arquivo guardado ilegível", Diario(), Diario() + "/" + CpfTransacao, 0700,
         Diario() + "/" + CpfTransacao, "ler"},
        // A folder of the way passed through, never listed: the folder beyond it that refuses is told.
        {"a pasta de um arquivo guardado ilegível, atrás de uma que se atravessa sem se ver", Diario(),
         Diario() + "/" + CpfTransacao, 0700, Diario() + "/" + CpfTransacao, "ler", false, Diario()},
        {"o diário legível", Diario(), {}, 0, Diario(), "alterar"},
        {"a pasta da declaração nos dados", Dados() + CpfTransacao, {}, 0, Dados() + CpfTransacao, "alterar"},
        // The declaration's files would go back before the index would be refused: the put-back
        // checks every folder it changes before it changes any.
        {"a própria pasta de dados", Dados(), {}, 0, pasta.path() + "/Dados", "alterar", true},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        Deixar();
        TravaPastaDados::Liberar();
        ASSERT_TRUE(usuario_comum::DarAoUsuarioComum(pasta.path()));
        if (caso.soAPasta) {
            ASSERT_EQ(::lchown(QFile::encodeName(caso.doRoot).constData(), 0, 0), 0);
        } else {
            ASSERT_TRUE(usuario_comum::DarAoRoot(caso.doRoot));
        }
        if (!caso.fechado.isEmpty()) {
            ASSERT_EQ(::chmod(QFile::encodeName(caso.fechado).constData(), caso.modo), 0);
        }
        if (!caso.atravessada.isEmpty()) {
            ASSERT_EQ(::chmod(QFile::encodeName(caso.atravessada).constData(), 0711), 0);
        }
        const Arquivos deixado = Fotografar();
        const auto ouvido = OuvidoPeloUsuarioComum();
        ASSERT_TRUE(ouvido.has_value());
        const std::string inicio = ouvido->inicio.toStdString();
        EXPECT_TRUE(ouvido->inicio.contains(
            QStringLiteral("ele não tem permissão para %1 a pasta %2, do usuário root (Permissão negada)")
                .arg(QString::fromUtf8(caso.oQue), caso.pasta)))
            << inicio;
        EXPECT_TRUE(ouvido->inicio.contains(
            QStringLiteral("peça ao usuário root que abra o programa, ou corrija as permissões da pasta %1 e "
                           "do que ela contém para este usuário; depois abra o programa novamente.")
                .arg(caso.pasta)))
            << inicio;
        EXPECT_FALSE(ouvido->inicio.contains(QStringLiteral("Permission denied"))) << inicio;
        EsperarUmaSoMensagem(*ouvido);
        EXPECT_TRUE(PostosDeLado().isEmpty());
        EXPECT_EQ(Fotografar(), deixado);

        // The folders his, the next start puts the journal back.
        ASSERT_TRUE(usuario_comum::DarAoUsuarioComum(pasta.path()));
        const auto depois = RecuperadoPeloUsuarioComum();
        ASSERT_TRUE(depois.has_value());
        EXPECT_EQ(*depois, QByteArray());
        EXPECT_EQ(Fotografar(), antes);
    }
}

// Sets or clears the immutable attribute of a folder (chattr +i, root's alone); false where the
// file system keeps none.
bool TornarImutavel(const QString& pasta, bool imutavel)
{
    const int descritor = ::open(QFile::encodeName(pasta).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descritor < 0)
        return false;
    int atributos = 0;
    bool feito = ::ioctl(descritor, FS_IOC_GETFLAGS, &atributos) == 0;
    if (feito) {
        atributos = imutavel ? (atributos | FS_IMMUTABLE_FL) : (atributos & ~FS_IMMUTABLE_FL);
        feito = ::ioctl(descritor, FS_IOC_SETFLAGS, &atributos) == 0;
    }
    ::close(descritor);
    return feito;
}

// A journal whose folder is immutable is put back by nobody, root included, until the attribute
// goes: the user hears which folder refuses and that its attributes are to be mended, the same in
// every refusal, and nothing changes; the attribute gone, the next start puts it back.
TEST_F(DiarioTest, AnImmutableJournalIsToldToBeMendedAndPutBackOnceItIsNot)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root may make a folder immutable";
    Deixar();
    if (!TornarImutavel(Diario(), true))
        GTEST_SKIP() << "the file system of the temporary folder keeps no immutable attribute";
    // An immutable folder would outlive the test, whatever it finds.
    struct Mutavel {
        QString pasta;
        ~Mutavel() { TornarImutavel(pasta, false); }
    } mutavelNoFim{Diario()};
    const Arquivos deixado = Fotografar();
    const Ouvido ouvido = Ouvir();
    const std::string inicio = ouvido.inicio.toStdString();
    EXPECT_TRUE(ouvido.inicio.contains(
        QStringLiteral(
            "ele não tem permissão para alterar a pasta %1, que é dele mesmo (Operação não permitida)")
            .arg(Diario())))
        << inicio;
    EXPECT_TRUE(
        ouvido.inicio.contains(QStringLiteral("corrija as permissões e os atributos (como o de imutável) "
                                              "da pasta %1 e do que ela contém; depois abra o programa "
                                              "novamente.")
                                   .arg(Diario())))
        << inicio;
    EsperarUmaSoMensagem(ouvido);
    EXPECT_EQ(Fotografar(), deixado);

    ASSERT_TRUE(TornarImutavel(Diario(), false));
    EXPECT_EQ(TransacaoArmazem::RecuperarInterrompida(), QString());
    EXPECT_EQ(Fotografar(), antes);
}

// A journal, a list line or a journal folder that leads out of the data folder through a link is
// never followed: everything outside stays byte for byte.
TEST_F(DiarioTest, ALinkedJournalOrPathIsNeverFollowed)
{
    const QString fora = Fora();
    const std::vector<std::pair<const char*, std::function<void()>>> casos{
        {"diario_ligado_a_uma_pasta_de_fora",
         [&] {
             // What a journal there would hold, whole and valid.
             Deixar();
             ASSERT_EQ(::rename(QFile::encodeName(Diario()).constData(), QFile::encodeName(fora).constData()),
                       0);
             Ligar(fora, Diario());
         }},
        {"diario_ligado_ao_pai",
         [&] {
             QDir(Diario()).removeRecursively();
             Ligar(QStringLiteral(".."), Diario());
         }},
        {"linha_por_pasta_ligada",
         [&] {
             Gravar(fora + "/DEClnk.xml", "fora a");
             Gravar(fora + "/GClnk.xml", "fora b");
             Ligar(fora, Dados() + "lnk");
             Gravar(Diario() + "/lnk/GClnk.xml", "guardado");
             itens = {{false, QStringLiteral("lnk/DEClnk.xml")}, {true, QStringLiteral("lnk/GClnk.xml")}};
             GravarNoDiario(QStringLiteral("manifesto"), Lista());
         }},
        {"pasta_do_diario_ligada",
         [&] {
             Gravar(fora + "/DEC11144477735.xml", "fora");
             QDir(Diario() + "/11144477735").removeRecursively();
             Ligar(fora, Diario() + "/11144477735");
             itens = {{true, QStringLiteral("11144477735/DEC11144477735.xml")}};
             GravarNoDiario(QStringLiteral("manifesto"), Lista());
         }},
        // No link at all: the path itself climbs out, named as the documents of a declaration
        // whose folder were "..". Followed, the put-back would remove the file beside the data
        // folder that the change "did not find".
        {"linha_que_sobe_da_pasta_de_dados",
         [&] {
             Gravar(AcimaDosDados(), "fora da pasta de dados");
             itens = {{false, QStringLiteral("../DEC...xml")}};
             GravarNoDiario(QStringLiteral("manifesto"), Lista());
         }},
    };
    const QList<std::pair<bool, QString>> originais = itens;
    for (const auto& [nome, preparar] : casos) {
        itens = originais;
        Deixar();
        QDir(fora).removeRecursively();
        preparar();
        const Arquivos acima = ForaDosDados();
        EsperarPostoDeLado(QString::fromLatin1(nome));
        EXPECT_EQ(ForaDosDados(), acima) << nome;
        EXPECT_TRUE(QFile::exists(pasta.path() + "/VESK2006.INI")) << nome;
        QDir(fora).removeRecursively();
        QFile::remove(Dados() + "lnk");
        QFile::remove(AcimaDosDados());
    }
}

} // namespace
