// A folder chosen for the delivery road that answers its question and stops at the next touch (a pen
// drive pulled, a share gone while the user read a box), as the user meets it: a real FUSE folder,
// served by the test, that stops at one touch of the road and goes on when the test lets it. At each
// touch the window keeps answering, the user is told within seconds that the folder does not answer,
// and the store and the folder hold, right after, what they held before; the recording's files wait
// for the store's mark and finish as a recording cut short does once the folder answers again.

#include <QCloseEvent>
#include <QCryptographicHash>
#include <QPushButton>
#include <QSpontaneKeyEvent>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <linux/fuse.h>
#include <optional>
#include <ostream>

#include "delivery/trasvo_adaptor.h"
#include "tests/delivery/pasta_que_para.h"
#include "tests/ui/apoio/espera_teste.h"
#include "tests/ui/apoio/montagens_paradas.h"
#include "tests/ui/entrega/midia_propria_fixture.h"
#include "ui/entrega/copia_seguranca.h"
#include "ui/entrega/gravar_declaracao_quadros.h"
#include "ui/entrega/transmitir_declaracao.h"

using namespace entrega_teste;
using montagem_parada::kPoucosSegundos;
using montagem_parada::Pedido;
using montagem_parada::Pulso;
using montagem_parada::Relogio;
using montagem_parada::Segundos;
using sem_resposta::kMuitasEsperas;

namespace
{

const QString kPen = QStringLiteral("/media/PEN");
const QString kUnidade = kPen + u'/';

// A touch of the folder, as the folder receives it: the `vez`-th request of its kind (0: a rename)
// about a name the pattern takes.
struct Toque {
    const char* descricao;
    uint32_t operacao;
    const char* nome;
    int vez;
};

void PrintTo(const Toque& toque, std::ostream* saida)
{
    *saida << toque.descricao;
}

// What a folder holds, each file by its name and the start of its digest, for a failure to show.
std::vector<std::string> Conteudo(const std::map<QString, QByteArray>& arquivos)
{
    std::vector<std::string> conteudo;
    for (const auto& [nome, bytes] : arquivos)
        conteudo.push_back(
            nome.toStdString() + ' ' +
            QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex().left(12).toStdString());
    return conteudo;
}

class PastaQueParaTelaTest : public MidiaPropriaTest
{
  protected:
    void SetUp() override
    {
        MidiaPropriaTest::SetUp();
        if (porQueNao.isEmpty() && !QDir().mkpath(kPen))
            porQueNao = QStringLiteral("a pasta do pen drive não se faz");
        fundo = pasta.filePath(QStringLiteral("fundo"));
        QDir().mkpath(fundo);
        if (porQueNao.isEmpty()) {
            pen.emplace(kPen, fundo);
            porQueNao = pen->PorQueNao();
        }
        if (!porQueNao.isEmpty())
            GTEST_SKIP() << "this machine cannot serve a FUSE folder here: " << porQueNao.toStdString();
        Montadas({kPen + QStringLiteral(" fuse.vesk-teste /dev/vesk-teste-pen")});
        dados = pasta.filePath(QStringLiteral("Dados"));
    }
    void TearDown() override
    {
        gravacao.reset();
        pen.reset();
        MidiaPropriaTest::TearDown();
    }

    // From the touch on, the folder stops answering (for as long as the window may be held at most).
    void PararEm(const Toque& toque)
    {
        const QRegularExpression padrao(
            QRegularExpression::wildcardToRegularExpression(QString::fromUtf8(toque.nome)));
        pen->PararEm(
            [toque, padrao, vistas = 0](const Pedido& pedido) mutable {
                const bool operacao = toque.operacao == 0
                                          ? pedido.operacao == FUSE_RENAME || pedido.operacao == FUSE_RENAME2
                                          : pedido.operacao == toque.operacao;
                return operacao && padrao.match(pedido.nome).hasMatch() && ++vistas == toque.vez;
            },
            std::chrono::duration_cast<std::chrono::milliseconds>(kMuitasEsperas));
    }

    // What the user does, the folder stopping on the way: the folder met the touch, and the window
    // answered throughout and had its thread back within seconds.
    void SemPrender(const std::function<void()>& acao)
    {
        Pulso pulso;
        const auto inicio = Relogio::now();
        acao();
        const auto duracao = Relogio::now() - inicio;
        EXPECT_TRUE(pen->Parou()) << "the folder never met the touch; it received:\n" << Recebidos();
        EXPECT_FALSE(pen->SoltaPeloLimite()) << "the window was held until the folder went on by itself";
        EXPECT_LT(duracao, kPoucosSegundos) << "held for " << Segundos(duracao) << " s";
        EXPECT_LT(pulso.Maior(), kPoucosSegundos)
            << "the window did not answer for " << Segundos(pulso.Maior()) << " s";
    }

    // The requests the folder received, one a line, for a test that missed its touch.
    std::string Recebidos() const
    {
        std::string texto;
        for (const Pedido& pedido : pen->Pedidos())
            texto += std::to_string(pedido.operacao) + ' ' + pedido.nome.toStdString() + '\n';
        return texto;
    }

    // Told that the pen drive's folder does not answer, with what helps.
    void ConferirDita()
    {
        bool dita = false;
        for (const QString& pasta : {kPen, kUnidade})
            dita = dita || Mostrou(TextoPastaSemResposta(pasta));
        EXPECT_TRUE(dita) << Mostradas();
    }

    // The folder answers again, and what was left waiting on it is over.
    void Retomar()
    {
        pen->Retomar();
        EXPECT_TRUE(EsperarQue([] { return AjudantesEmCurso() == 0; })) << "a helper never ended";
    }

    // The whole declaration recorded onto the pen drive as the store holds it, with its .BAK when a
    // file was there before.
    void ConferirGravada(const std::map<QString, QByteArray>& antes)
    {
        const auto agora = ArquivosDaPasta(fundo);
        for (const auto& [nome, bytes] : agora)
            EXPECT_FALSE(nome.endsWith(QStringLiteral(".nova")) || nome.contains(QStringLiteral(".DEC.")) ||
                         nome.startsWith(QStringLiteral("VESK2006-teste")))
                << "left in the folder: " << nome.toStdString();
        if (const auto anterior = antes.find(NomeArquivo + QStringLiteral(".DEC")); anterior != antes.end()) {
            EXPECT_EQ(agora.count(NomeArquivo + QStringLiteral(".BAK"))
                          ? agora.at(NomeArquivo + QStringLiteral(".BAK"))
                          : QByteArray(),
                      anterior->second);
        }
        const auto armazenada = Armazenada();
        ASSERT_NE(armazenada, nullptr);
        EXPECT_TRUE(armazenada->GetGerada());
        ASSERT_FALSE(armazenada->GetGravacoes().empty());
        EXPECT_EQ(armazenada->GetGravacoes().back().resumo,
                  QString::fromLatin1(QCryptographicHash::hash(agora.at(NomeArquivo + QStringLiteral(".DEC")),
                                                               QCryptographicHash::Sha256)
                                          .toHex()));
    }

    std::optional<montagem_parada::PastaQuePara> pen;
    QString fundo;
    QString dados;
};

// ---------------------------------------------------------------------------------------------
// "Gravar Declaração", Gravar, and OK to "será gravada na pasta"

class GravacaoQueParaTest : public PastaQueParaTelaTest, public ::testing::WithParamInterface<Toque>
{
  protected:
    // Whether the store's change stood before the touch: only the files' taking their places is left.
    bool DepoisDaAlteracao() const { return GetParam().operacao == 0; }
};

TEST_P(GravacaoQueParaTest, TellsTheFolderWithinSecondsAndLeavesTheStoreAndTheFolderAsBefore)
{
    Armazenar(true);
    trasvolino->Desinstalar();
    // Recorded there before, while the drive answered.
    GeradorTXT().GravarDeclaracao(Fachada()->RecuperarIdDeclaracao(Cpf), kUnidade);
    ASSERT_NO_FATAL_FAILURE(AbrirGravacao(kPen));
    const auto antesArmazem = ArquivosDaPasta(dados);
    const auto antesPasta = ArquivosDaPasta(fundo);
    mensagens->Limpar();
    mensagens->Responder(TResultadoModal::Sim); // recorded before: record again

    PararEm(GetParam());
    SemPrender([&] { gravacao->bGravarClick(); });
    ConferirDita();
    EXPECT_FALSE(Mostrou(QStringLiteral("Gravação concluída"))) << Mostradas();
    if (!DepoisDaAlteracao()) {
        EXPECT_EQ(gravacao->Unidades()->ItemIndex(), -1) << "the unit that does not answer stays chosen";
    }

    // Right after, in the same session: the store as before, and the folder too, but for the new files
    // that wait beside the earlier ones when the folder stopped after they were written (and, once the
    // store's change stood, the earlier file's copy that took the .BAK's place before the new file).
    auto pastaAgora = SemDeixados(ArquivosDaPasta(fundo));
    const QString bak = NomeArquivo + QStringLiteral(".BAK");
    if (DepoisDaAlteracao() && pastaAgora.count(bak) &&
        pastaAgora.at(bak) == antesPasta.at(NomeArquivo + QStringLiteral(".DEC")))
        pastaAgora.erase(bak);
    EXPECT_EQ(Conteudo(pastaAgora), Conteudo(antesPasta));
    if (!DepoisDaAlteracao()) {
        EXPECT_EQ(Conteudo(ArquivosDaPasta(dados)), Conteudo(antesArmazem));
    }
    // And after a restart, the folder still stopped.
    gravacao.reset();
    execucao->Reiniciar();
    if (!DepoisDaAlteracao()) {
        EXPECT_EQ(Conteudo(ArquivosDaPasta(dados)), Conteudo(antesArmazem));
    } else {
        // The store's change stood: its mark holds the new file waiting in the folder.
        EXPECT_TRUE(Fachada()->RecuperarIdDeclaracao(Cpf)->GetGerada());
        ASSERT_FALSE(Fachada()->RecuperarIdDeclaracao(Cpf)->GetGravacoes().empty());
        EXPECT_EQ(Fachada()->RecuperarIdDeclaracao(Cpf)->GetGravacoes().back().resumo,
                  QString::fromLatin1(QCryptographicHash::hash(
                                          ArquivosDaPasta(fundo)[NomeArquivo + QStringLiteral(".DEC.nova")],
                                          QCryptographicHash::Sha256)
                                          .toHex()));
    }

    // The folder answers again: what the recording left there is taken away by the helper that was
    // left behind; once its change stood, what waits is finished where the folder is used next.
    Retomar();
    if (!DepoisDaAlteracao()) {
        EXPECT_EQ(Conteudo(ArquivosDaPasta(fundo)), Conteudo(antesPasta));
    }
    mensagens->Limpar();
    ASSERT_NO_FATAL_FAILURE(AbrirGravacao(kPen));
    EXPECT_TRUE(mensagens->Textos().isEmpty()) << Mostradas();
    if (DepoisDaAlteracao()) {
        const auto concluida = ArquivosDaPasta(fundo);
        EXPECT_EQ(Conteudo(SoDeixados(concluida)), Conteudo({}));
        EXPECT_EQ(concluida.count(NomeArquivo + QStringLiteral(".BAK"))
                      ? concluida.at(NomeArquivo + QStringLiteral(".BAK"))
                      : QByteArray(),
                  antesPasta.at(NomeArquivo + QStringLiteral(".DEC")));
    }
    // And the user records again.
    mensagens->Responder(TResultadoModal::Sim);
    gravacao->bGravarClick();
    EXPECT_TRUE(Mostrou(TfmGravarDeclaracao::kSemTrasvolino.left(30))) << Mostradas();
    gravacao.reset();
    ConferirGravada(antesPasta);
}

INSTANTIATE_TEST_SUITE_P(
    Toques, GravacaoQueParaTest,
    ::testing::Values(Toque{"the unit's listing", FUSE_OPENDIR, "", 1},
                      Toque{"the unit's test of taking files", FUSE_ACCESS, "", 1},
                      Toque{"the recording's listing", FUSE_OPENDIR, "", 2},
                      Toque{"the test file", FUSE_CREATE, "VESK2006-teste-*", 1},
                      Toque{"the listing for what killed writes left", FUSE_OPENDIR, "", 3},
                      Toque{"the look for what a recording cut short left", FUSE_LOOKUP, "*.DEC.nova", 1},
                      Toque{"the earlier file read", FUSE_OPEN, "*-ORIGI.DEC", 1},
                      Toque{"the copy of the earlier file", FUSE_CREATE, "*.BAK.nova*", 1},
                      Toque{"the new file", FUSE_CREATE, "*.DEC.nova.*", 1},
                      Toque{"the new file read back for its mark", FUSE_OPEN, "*.DEC.nova", 1},
                      Toque{"the copy taking its place", 0, "*.BAK.nova", 1},
                      Toque{"the new file taking its place", 0, "*.DEC.nova", 1}),
    [](const ::testing::TestParamInfo<Toque>& info) { return "Toque" + std::to_string(info.index); });

// While the window waits on the folder that stopped, it holds the user's input: a click on "Gravar" and
// the close box, each sent through the window system as it delivers them while the wait goes on,
// change nothing. One recording is tried (its place told once), one message tells the folder, and the
// dialog stays open.
TEST_F(PastaQueParaTelaTest, TheWindowHoldsTheUsersClicksWhileItWaitsOnTheFolder)
{
    Armazenar(true);
    trasvolino->Desinstalar();
    ASSERT_NO_FATAL_FAILURE(AbrirGravacao(kPen));
    QPushButton* gravar = gravacao->BotaoGravar();
    ASSERT_TRUE(gravar->isEnabled());
    mensagens->Limpar();
    PararEm({"the recording's listing", FUSE_OPENDIR, "", 2});

    // Once the folder met its touch, the window is waiting on it: the user clicks, then closes.
    bool enviados = false;
    QTimer usuario;
    QObject::connect(&usuario, &QTimer::timeout, [&] {
        if (enviados || !pen->Parou())
            return;
        enviados = true;
        QWindow* janela = gravacao->windowHandle();
        const QPoint centro = gravar->mapTo(gravacao.get(), gravar->rect().center());
        QTest::mouseClick(janela, Qt::LeftButton, {}, centro);
        // The close box, as the window system sends it: to the window, spontaneous (sendEvent would
        // clear the mark).
        QCloseEvent fechar;
        QSpontaneKeyEvent::setSpontaneous(&fechar);
        qApp->notify(janela, &fechar);
    });
    usuario.start(10);
    SemPrender([&] { QTest::mouseClick(gravar, Qt::LeftButton); });
    usuario.stop();
    ASSERT_TRUE(enviados) << "the wait never ran the window's timers";
    // What the window system held back would come now.
    QApplication::processEvents();

    ConferirDita();
    // The place told before the recording, and the folder that does not answer: once each.
    EXPECT_EQ(mensagens->Textos().size(), 2) << Mostradas();
    EXPECT_EQ(mensagens->Textos().filter(QStringLiteral("será gravada na pasta")).size(), 1) << Mostradas();
    EXPECT_TRUE(gravacao->isVisible());
    EXPECT_FALSE(Mostrou(QStringLiteral("Gravação concluída"))) << Mostradas();
    Retomar();
    EXPECT_TRUE(gravacao->isVisible());
}

// A floppy disk's emptiness is asked on the same helper.
TEST_F(PastaQueParaTelaTest, AFloppyDisksEmptinessNeverHoldsTheWindow)
{
    Montadas({kPen + QStringLiteral(" vfat /dev/fd0")});
    Armazenar(true);
    trasvolino->Desinstalar();
    ASSERT_NO_FATAL_FAILURE(AbrirGravacao(kPen));
    const auto antesArmazem = ArquivosDaPasta(dados);
    mensagens->Limpar();
    PararEm({"the floppy's emptiness", FUSE_OPENDIR, "", 2});
    SemPrender([&] { gravacao->bGravarClick(); });
    ConferirDita();
    EXPECT_TRUE(ArquivosDaPasta(fundo).empty());
    EXPECT_EQ(Conteudo(ArquivosDaPasta(dados)), Conteudo(antesArmazem));
    Retomar();
    EXPECT_TRUE(ArquivosDaPasta(fundo).empty());
}

// ---------------------------------------------------------------------------------------------
// "Cópia de Segurança" of the current data, Gravar

class CopiaQueParaTest : public PastaQueParaTelaTest, public ::testing::WithParamInterface<Toque>
{
};

TEST_P(CopiaQueParaTest, TellsTheFolderWithinSecondsAndLeavesTheFolderAsBefore)
{
    Armazenar(true);
    TfmGravarCopia dialogo;
    dialogo.SetTipoCopia(QStringLiteral("0"));
    Ativar(dialogo);
    dialogo.Lista()->ListView()->selectAll();
    QTest::mouseClick(dialogo.BotaoNavegar(), Qt::LeftButton);
    dialogo.EscolherPasta(kPen);
    const auto antesArmazem = ArquivosDaPasta(dados);
    const auto antesPasta = ArquivosDaPasta(fundo);

    PararEm(GetParam());
    SemPrender([&] { QTest::mouseClick(dialogo.BotaoGravar(), Qt::LeftButton); });
    EXPECT_TRUE(Mostrou(TextoPastaSemResposta(kPen))) << Mostradas();
    EXPECT_FALSE(Mostrou(QStringLiteral("Gravação concluída com sucesso"))) << Mostradas();
    // Right after, the folder as before, but for the whole copy written under a name of its own when
    // the folder stopped as it took its place.
    auto pastaAgora = ArquivosDaPasta(fundo);
    std::erase_if(pastaAgora, [](const auto& arquivo) {
        return QRegularExpression(QStringLiteral("\\.DBK\\.[A-Za-z0-9]{6}$")).match(arquivo.first).hasMatch();
    });
    EXPECT_EQ(Conteudo(pastaAgora), Conteudo(antesPasta));
    EXPECT_EQ(Conteudo(ArquivosDaPasta(dados)), Conteudo(antesArmazem));
    // The dialog as before the run, ready for another folder.
    EXPECT_TRUE(dialogo.isVisible());
    EXPECT_TRUE(dialogo.BotaoGravar()->isEnabled());

    // Once the folder answers, what it holds is what it held or, the copy's taking its place asked of
    // the system already, the whole copy: nothing half-written. The copy made again goes through.
    Retomar();
    auto retomada = ArquivosDaPasta(fundo);
    if (GetParam().operacao == 0)
        retomada.erase(NomeArquivo + QStringLiteral(".DBK"));
    EXPECT_EQ(Conteudo(retomada), Conteudo(antesPasta));
    mensagens->Limpar();
    mensagens->Responder(TResultadoModal::Sim); // an earlier copy there is replaced
    QTest::mouseClick(dialogo.BotaoGravar(), Qt::LeftButton);
    EXPECT_TRUE(Mostrou(QStringLiteral("Gravação concluída com sucesso"))) << Mostradas();
    const auto depois = ArquivosDaPasta(fundo);
    EXPECT_EQ(depois.size(), 1u) << "left in the folder beside the copy";
    EXPECT_TRUE(depois.count(NomeArquivo + QStringLiteral(".DBK")));
}

INSTANTIATE_TEST_SUITE_P(Toques, CopiaQueParaTest,
                         ::testing::Values(Toque{"the folder's listing before the run", FUSE_OPENDIR, "", 1},
                                           Toque{"the copy's listing", FUSE_OPENDIR, "", 2},
                                           Toque{"the test file", FUSE_CREATE, "VESK2006-teste-*", 1},
                                           Toque{"the look for an earlier copy", FUSE_LOOKUP, "*.DBK", 1},
                                           Toque{"the copy written", FUSE_CREATE, "*.DBK.*", 1},
                                           Toque{"the copy taking its place", 0, "*.DBK.*", 1}),
                         [](const ::testing::TestParamInfo<Toque>& info) {
                             return "Toque" + std::to_string(info.index);
                         });

// ---------------------------------------------------------------------------------------------
// After the recording, "Sim" to transmit now; and the transmission screen after the program answered

class TransmissaoQueParaTest : public PastaQueParaTelaTest, public ::testing::WithParamInterface<Toque>
{
  protected:
    // Whether the transmission program delivered before the touch: its receipt is then beside the
    // file, and the program tells the user the receipt could not be read.
    bool Entregue() const { return QString::fromUtf8(GetParam().nome).endsWith(QStringLiteral(".REC")); }

    void ConferirDepoisDaEntrega(const std::map<QString, QByteArray>& antesArmazem,
                                 const std::map<QString, QByteArray>& antesPasta)
    {
        ConferirDita();
        EXPECT_FALSE(Mostrou(QStringLiteral("foi transmitida com sucesso"))) << Mostradas();
        EXPECT_FALSE(Mostrou(QStringLiteral("Nº do Recibo"))) << Mostradas();
        if (Entregue()) {
            EXPECT_TRUE(Mostrou(QStringLiteral("o recibo de entrega não pôde ser lido"))) << Mostradas();
        }
        EXPECT_EQ(Conteudo(ArquivosDaPasta(dados)), Conteudo(antesArmazem));
        auto pastaAgora = ArquivosDaPasta(fundo);
        if (Entregue()) {
            EXPECT_TRUE(pastaAgora.count(NomeArquivo + QStringLiteral(".REC")));
            pastaAgora.erase(NomeArquivo + QStringLiteral(".REC"));
        }
        EXPECT_EQ(Conteudo(pastaAgora), Conteudo(antesPasta));
        EXPECT_FALSE(QFileInfo::exists(Transmitidas(QStringLiteral(".DEC"))));
        Retomar();
        EXPECT_EQ(Conteudo(ArquivosDaPasta(dados)), Conteudo(antesArmazem));
        EXPECT_FALSE(QFileInfo::exists(Transmitidas(QStringLiteral(".DEC"))));
    }
};

TEST_P(TransmissaoQueParaTest, TransmittingAtOnceTellsTheFolderWithinSecondsAndKeepsNothing)
{
    Armazenar(true);
    ASSERT_NO_FATAL_FAILURE(AbrirGravacao(kPen));
    // The recording goes through; the folder stops while the user answers the offer to transmit.
    std::map<QString, QByteArray> antesArmazem;
    std::map<QString, QByteArray> antesPasta;
    AoMostrar<TfrQuadro12_16>(gravacao.get(), [&](TfrQuadro12_16* quadro) {
        antesArmazem = ArquivosDaPasta(dados);
        antesPasta = ArquivosDaPasta(fundo);
        mensagens->Limpar();
        PararEm(GetParam());
        QTest::mouseClick(quadro->findChild<QPushButton*>(QStringLiteral("bSim")), Qt::LeftButton);
    });
    SemPrender([&] { gravacao->bGravarClick(); });
    ASSERT_TRUE(antesPasta.count(NomeArquivo + QStringLiteral(".DEC"))) << Mostradas();
    ConferirDepoisDaEntrega(antesArmazem, antesPasta);
}

TEST_P(TransmissaoQueParaTest, TheTransmissionScreenTellsTheFolderWithinSecondsAndKeepsNothing)
{
    if (!Entregue())
        GTEST_SKIP() << "the screen reads the file whole before the transmission program is called";
    GeradorTXT().GravarDeclaracao(Armazenar(true), kUnidade);
    TfrTransmitirDeclaracao tela;
    Ativar(tela);
    tela.ListarPasta(kUnidade);
    ASSERT_EQ(tela.Lista()->ListView()->topLevelItemCount(), 1) << Mostradas();
    tela.Lista()->ListView()->topLevelItem(0)->setSelected(true);
    ASSERT_TRUE(tela.BotaoTransmitir()->isEnabled()) << Mostradas();
    const auto antesArmazem = ArquivosDaPasta(dados);
    const auto antesPasta = ArquivosDaPasta(fundo);
    mensagens->Limpar();

    PararEm(GetParam());
    SemPrender([&] { QTest::mouseClick(tela.BotaoTransmitir(), Qt::LeftButton); });
    ConferirDepoisDaEntrega(antesArmazem, antesPasta);
}

INSTANTIATE_TEST_SUITE_P(
    Toques, TransmissaoQueParaTest,
    ::testing::Values(Toque{"the file opened for the transmission program", FUSE_OPEN, "*-ORIGI.DEC", 1},
                      Toque{"the receipt read after the delivery", FUSE_OPEN, "*-ORIGI.REC", 1}),
    [](const ::testing::TestParamInfo<Toque>& info) { return "Toque" + std::to_string(info.index); });

} // namespace
