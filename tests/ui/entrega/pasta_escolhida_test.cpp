// A mount or a folder that does not answer (a share gone, a stuck drive) as the user meets it: the
// recording dialog and the transmission screen open without waiting on mounts the user never chose,
// and a folder picked in the recording dialog, the transmission screen or the backup copy that does
// not answer is told within seconds, with what helps, the window left ready for another folder. So is
// a folder that answers its question and its first listing and stops just after: the rest of its use
// (its listing again, the files read there, the recording's folder test) never holds the window,
// whose event loop goes on answering while it waits.

#include <QAbstractButton>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <functional>
#include <optional>
#include <vector>

#include "delivery/sondagem_pasta.h"
#include "delivery/unidades.h"
#include "model/msg_erro.h"
#include "tests/delivery/pastas_sem_resposta.h"
#include "tests/ui/entrega/entrega_telas_fixture.h"
#include "ui/entrega/copia_seguranca.h"
#include "ui/entrega/gravar_declaracao.h"
#include "ui/entrega/transmitir_declaracao.h"
#include "ui/widgets/grupo_opcoes.h"
#include "ui/widgets/janela_arquivo.h"

using namespace entrega_teste;
using sem_resposta::kMuitasEsperas;
using sem_resposta::PastasQueNaoRespondem;

namespace
{

using Relogio = std::chrono::steady_clock;

class PastaEscolhidaTest : public EntregaUiTest
{
  protected:
    void SetUp() override
    {
        EntregaUiTest::SetUp();
        TfmGravarDeclaracao::DefinirPastaEscolhida(QString());
        escolhida = pasta.filePath(QStringLiteral("escolhida"));
        QDir().mkpath(escolhida);
    }
    void TearDown() override
    {
        DefinirTabelaMontagens(nullptr);
        EntregaUiTest::TearDown();
    }

    // Told once, as an error, with the folder and what helps.
    void ConferirDita()
    {
        EXPECT_EQ(mensagens->Textos(),
                  QStringList{TMsgErro::FmtMsgErr(QStringLiteral("%s"), {TextoPastaSemResposta(escolhida)})});
        EXPECT_EQ(mensagens->Ultima().tipo, TTipoDialogo::Erro);
        EXPECT_TRUE(mensagens->Textos().value(0).contains(QStringLiteral("não responde")));
        EXPECT_TRUE(mensagens->Textos().value(0).contains(QStringLiteral("escolha outra pasta")));
    }

    // The folder a file dialog of the screen opens at; it is then left.
    static QString PastaDoDialogo(QWidget* tela, const std::function<void()>& abrir)
    {
        QString aberta;
        AoMostrar<TJanelaArquivoVesk>(tela, [&aberta](TJanelaArquivoVesk* escolha) {
            aberta = escolha->PastaAtual();
            escolha->reject();
        });
        abrir();
        return aberta;
    }

    QString escolhida;
};

// The turns of the window's event loop while it lives: a thread that waits on a folder takes none.
class VoltasDoLaco
{
  public:
    VoltasDoLaco()
    {
        QObject::connect(&relogio_, &QTimer::timeout, [this] { ++voltas_; });
        relogio_.start(10);
    }
    int Voltas() const { return voltas_; }

  private:
    QTimer relogio_;
    int voltas_ = 0;
};

} // namespace

TEST_F(PastaEscolhidaTest, TheScreensOpenWithoutWaitingOnAMountThatDoesNotAnswer)
{
    DefinirTabelaMontagens([] {
        return QByteArray("22 1 254:0 / / rw,relatime - ext4 /dev/vda rw\n"
                          "30 22 0:40 / /mnt/morta rw,relatime - nfs servidor:/exportada rw\n"
                          "31 22 8:17 / /media/u/PEN rw,nosuid - vfat /dev/vesk-teste-pen rw\n"
                          "34 22 0:44 / /run/media/u/PARADA rw,nosuid - fuse.sshfs parada rw\n");
    });
    PastasQueNaoRespondem semResposta({QStringLiteral("morta"), QStringLiteral("PARADA")});
    semResposta.Inventar(QStringLiteral("/media/u/PEN"));
    Armazenar(true);

    const auto inicio = Relogio::now();
    std::optional<TfmGravarDeclaracao> gravacao;
    std::optional<TfrTransmitirDeclaracao> transmissao;
    // Each screen's list of units asks the stopped drive once, drawing the window meanwhile.
    for (const auto& abrir : std::vector<std::function<void()>>{[&] { gravacao.emplace(nullptr, nullptr); },
                                                                [&] { transmissao.emplace(); }}) {
        const VoltasDoLaco laco;
        abrir();
        EXPECT_GT(laco.Voltas(), 0) << "the window's event loop did not answer while the units were asked";
    }
    Ativar(*gravacao);
    Ativar(*transmissao);
    EXPECT_LT(Relogio::now() - inicio, kMuitasEsperas);

    ASSERT_EQ(gravacao->IndicePasta(), 2);
    EXPECT_EQ(gravacao->Unidades()->Botao(1)->text(), QStringLiteral("/media/u/PEN"));
    const auto* removivel = transmissao->findChild<QAbstractButton*>(QStringLiteral("sbDrive0"));
    ASSERT_NE(removivel, nullptr);
    EXPECT_EQ(removivel->text(), QStringLiteral("/media/u/PEN"));
    EXPECT_EQ(transmissao->findChild<QAbstractButton*>(QStringLiteral("sbDrive1")), nullptr);
    // The share gone was never asked for; the stopped drive under /media cost each screen one wait.
    EXPECT_EQ(semResposta.Perguntas(QStringLiteral("/mnt/morta")), 0);
    EXPECT_LE(semResposta.Esperas(), 2);
    EXPECT_TRUE(mensagens->Textos().isEmpty()) << Mostradas();
}

TEST_F(PastaEscolhidaTest, TheRecordingDialogTellsAFolderThatDoesNotAnswerAndRecordsIntoAnother)
{
    Armazenar(true);
    trasvolino->Desinstalar();
    PastasQueNaoRespondem semResposta({QStringLiteral("escolhida")});
    TfmGravarDeclaracao dialogo(nullptr, nullptr);
    Ativar(dialogo);
    // Chosen before a declaration, then again with one: told each time, and left unchosen.
    for (const bool comDeclaracao : {false, true}) {
        SCOPED_TRACE(comDeclaracao ? "with a declaration chosen" : "before a declaration");
        if (comDeclaracao)
            Selecionar(*dialogo.Lista(), Cpf);
        mensagens->Limpar();
        AoMostrar<TJanelaArquivoVesk>(
            &dialogo, [this](TJanelaArquivoVesk* escolha) { EscolherArquivo(escolha, escolhida); });
        const auto inicio = Relogio::now();
        dialogo.Unidades()->Botao(dialogo.IndicePasta())->click();
        EXPECT_LT(Relogio::now() - inicio, kMuitasEsperas);
        ConferirDita();
        EXPECT_EQ(dialogo.Unidades()->ItemIndex(), -1);
        EXPECT_TRUE(dialogo.isVisible());
    }

    // "Pasta" again: its dialog does not open in the folder that did not answer, and another folder
    // takes the recording.
    mensagens->Limpar();
    const QString aberta =
        PastaDoDialogo(&dialogo, [&] { dialogo.Unidades()->Botao(dialogo.IndicePasta())->click(); });
    EXPECT_NE(QDir(aberta), QDir(escolhida));
    AoMostrar<TJanelaArquivoVesk>(&dialogo,
                                  [this](TJanelaArquivoVesk* escolha) { EscolherArquivo(escolha, saida); });
    dialogo.Unidades()->Botao(dialogo.IndicePasta())->click();
    ASSERT_EQ(dialogo.Unidades()->ItemIndex(), dialogo.IndicePasta()) << Mostradas();
    dialogo.bGravarClick();
    EXPECT_TRUE(QFileInfo::exists(NaSaida(".DEC"))) << Mostradas();
    EXPECT_TRUE(QDir(escolhida).isEmpty());
}

// The folder answered when it was chosen and no longer does when the recording starts.
TEST_F(PastaEscolhidaTest, TheRecordingDialogTellsAFolderThatStoppedAnsweringBeforeItRecords)
{
    Armazenar(true);
    trasvolino->Desinstalar();
    TfmGravarDeclaracao dialogo(nullptr, nullptr);
    Ativar(dialogo);
    Selecionar(*dialogo.Lista(), Cpf);
    TfmGravarDeclaracao::DefinirPastaEscolhida(escolhida);
    dialogo.Unidades()->SetItemIndex(dialogo.IndicePasta());
    ASSERT_TRUE(dialogo.BotaoGravar()->isEnabled());

    PastasQueNaoRespondem semResposta({QStringLiteral("escolhida")});
    const VoltasDoLaco laco;
    const auto inicio = Relogio::now();
    dialogo.bGravarClick();
    EXPECT_LT(Relogio::now() - inicio, kMuitasEsperas);
    EXPECT_GT(laco.Voltas(), 0) << "the window's event loop did not answer while the folder was asked";
    ConferirDita();
    EXPECT_EQ(dialogo.Unidades()->ItemIndex(), -1);
    EXPECT_TRUE(QDir(escolhida).isEmpty());
}

TEST_F(PastaEscolhidaTest, TheTransmissionScreenTellsAFolderWhoseListingHoldsAndListsAnother)
{
    GeradorTXT().GravarDeclaracao(Armazenar(true), saida);
    PastasQueNaoRespondem semListagem({}, {QStringLiteral("escolhida")});
    TfrTransmitirDeclaracao tela;
    Ativar(tela);

    const auto inicio = Relogio::now();
    tela.ListarPasta(escolhida);
    EXPECT_LT(Relogio::now() - inicio, kMuitasEsperas);
    ConferirDita();
    EXPECT_EQ(tela.Lista()->ListView()->topLevelItemCount(), 0);
    EXPECT_FALSE(semListagem.ListadaAqui()) << "the screen listed the folder on its own thread";

    mensagens->Limpar();
    const QString aberta =
        PastaDoDialogo(&tela, [&] { QTest::mouseClick(tela.BotaoPastas(), Qt::LeftButton); });
    EXPECT_NE(QDir(aberta), QDir(escolhida));
    tela.ListarPasta(saida);
    EXPECT_EQ(tela.Lista()->ListView()->topLevelItemCount(), 1) << Mostradas();
    EXPECT_TRUE(mensagens->Textos().isEmpty()) << Mostradas();
}

TEST_F(PastaEscolhidaTest, TheBackupCopyTellsAFolderThatDoesNotAnswerAndCopiesIntoAnother)
{
    Armazenar(true);
    const QString copias = pasta.filePath(QStringLiteral("copias"));
    QDir().mkpath(copias);
    PastasQueNaoRespondem semResposta({QStringLiteral("escolhida")});
    TfmGravarCopia dialogo;
    dialogo.SetTipoCopia(QStringLiteral("0"));
    Ativar(dialogo);
    dialogo.Lista()->ListView()->selectAll();
    QTest::mouseClick(dialogo.BotaoNavegar(), Qt::LeftButton);
    dialogo.EscolherPasta(escolhida);

    const VoltasDoLaco laco;
    const auto inicio = Relogio::now();
    QTest::mouseClick(dialogo.BotaoGravar(), Qt::LeftButton);
    EXPECT_LT(Relogio::now() - inicio, kMuitasEsperas);
    EXPECT_GT(laco.Voltas(), 0) << "the window's event loop did not answer while the folder was asked";
    ConferirDita();
    EXPECT_TRUE(QDir(escolhida).isEmpty());
    // The dialog as before the run, ready for another folder.
    EXPECT_TRUE(dialogo.isVisible());
    EXPECT_FALSE(dialogo.findChild<QWidget*>(QStringLiteral("panAviso"))->isVisible());
    EXPECT_TRUE(dialogo.BotaoGravar()->isEnabled());
    EXPECT_TRUE(dialogo.BotaoNavegar()->isEnabled());

    mensagens->Limpar();
    dialogo.EscolherPasta(copias);
    QTest::mouseClick(dialogo.BotaoGravar(), Qt::LeftButton);
    const QString copia = QDir(copias).filePath(NomeArquivo + QStringLiteral(".DBK"));
    EXPECT_EQ(mensagens->Textos(),
              QStringList{QStringLiteral("Gravação concluída com sucesso.\nArquivo gravado: ") + copia});
    EXPECT_TRUE(QFileInfo::exists(copia));
}

// The folder answers its question and its first listing (the finishing's), and stops answering at the
// next look: the screen's listing of its declaration files.
TEST_F(PastaEscolhidaTest, TheTransmissionScreenTellsAFolderThatStopsAnsweringAfterItsFirstListing)
{
    GeradorTXT().GravarDeclaracao(Armazenar(true), escolhida);
    TfrTransmitirDeclaracao tela;
    Ativar(tela);
    PastasQueNaoRespondem paradaAposListar({}, {}, {QStringLiteral("escolhida")});

    const VoltasDoLaco laco;
    const auto inicio = Relogio::now();
    tela.ListarPasta(escolhida);
    EXPECT_LT(Relogio::now() - inicio, kMuitasEsperas);
    EXPECT_GT(laco.Voltas(), 0) << "the window's event loop did not answer while the folder was waited for";
    EXPECT_FALSE(paradaAposListar.ListadaAqui()) << "the screen listed the folder on its own thread";
    EXPECT_TRUE(paradaAposListar.EsperarPresos());
    ConferirDita();
    EXPECT_EQ(tela.Lista()->ListView()->topLevelItemCount(), 0);
    EXPECT_FALSE(tela.BotaoTransmitir()->isEnabled());

    // Another folder is listed at once.
    mensagens->Limpar();
    GeradorTXT().GravarDeclaracao(Fachada()->RecuperarIdDeclaracao(Cpf), saida);
    tela.ListarPasta(saida);
    EXPECT_EQ(tela.Lista()->ListView()->topLevelItemCount(), 1) << Mostradas();
    EXPECT_TRUE(mensagens->Textos().isEmpty()) << Mostradas();
}

// A unit chosen before the declaration: choosing the declaration finishes the unit's folder (its first
// listing) and tests it (a delivered declaration there, a test file made), where it stops answering.
TEST_F(PastaEscolhidaTest, TheRecordingDialogTellsAFolderThatStopsAnsweringAfterItsFirstListing)
{
    Armazenar(true);
    trasvolino->Desinstalar();
    TfmGravarDeclaracao dialogo(nullptr, nullptr);
    Ativar(dialogo);
    TfmGravarDeclaracao::DefinirPastaEscolhida(escolhida);
    dialogo.Unidades()->SetItemIndex(dialogo.IndicePasta());
    PastasQueNaoRespondem paradaAposListar({}, {}, {QStringLiteral("escolhida")});

    const VoltasDoLaco laco;
    const auto inicio = Relogio::now();
    Selecionar(*dialogo.Lista(), Cpf);
    EXPECT_LT(Relogio::now() - inicio, kMuitasEsperas);
    EXPECT_GT(laco.Voltas(), 0) << "the window's event loop did not answer while the folder was waited for";
    EXPECT_FALSE(paradaAposListar.ListadaAqui()) << "the dialog listed the folder on its own thread";
    EXPECT_TRUE(paradaAposListar.EsperarPresos());
    ConferirDita();
    EXPECT_EQ(dialogo.Unidades()->ItemIndex(), -1);
    EXPECT_TRUE(dialogo.isVisible());
}
