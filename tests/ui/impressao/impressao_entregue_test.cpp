// A place picked in the print dialogs of a delivered declaration that does not answer (a share gone,
// a stuck drive, a removable unit pulled out after the dialog opened), also one that answers its
// question and its first listing and stops just after, is told within seconds, with what helps, the
// dialog's event loop answering meanwhile, and leaves the dialog ready for another place: nothing
// listed, no place chosen.

#include "ui/impressao/impressao_entregue.h"

#include <QAbstractButton>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <chrono>

#include "delivery/sondagem_pasta.h"
#include "delivery/unidades.h"
#include "model/msg_erro.h"
#include "tests/delivery/pastas_sem_resposta.h"
#include "tests/printing/entrega_fixture.h"
#include "tests/ui/entrega/entrega_telas_fixture.h"
#include "ui/widgets/janela_arquivo.h"

using sem_resposta::kMuitasEsperas;
using sem_resposta::PastasQueNaoRespondem;

namespace
{

using Relogio = std::chrono::steady_clock;

enum class Dialogo { Recibo, DarfMulta };
enum class Escolha {
    Pastas,           // a folder picked through "Pastas", whose listing holds
    Removivel,        // a removable unit's button, the unit no longer answering to its question
    ParadaAposListar, // a folder picked through "Pastas" whose first listing answers and the next holds
};

const QString kUnidadeEntregue = QStringLiteral("/media/u/PEN");

class LocalSemRespostaTest : public entrega_teste::EntregaUiTest,
                             public testing::WithParamInterface<std::tuple<Dialogo, Escolha>>
{
  protected:
    void SetUp() override
    {
        EntregaUiTest::SetUp();
        escolhida = pasta.filePath(QStringLiteral("escolhida"));
        outra = pasta.filePath(QStringLiteral("outra"));
        ASSERT_TRUE(QDir().mkpath(escolhida));
        ASSERT_TRUE(QDir().mkpath(outra));
        // Listed by both dialogs: delivered late, its receipt carries a fine notice.
        for (const QString& local : {escolhida, outra, EntregaDeclaracao::PastaGravadas()}) {
            entrega::Recibo recibo;
            recibo.multa = true;
            recibo.hash = entrega::GravarDeclaracao(local);
            entrega::GravarRecibo(local, recibo);
        }
        DefinirTabelaMontagens([] {
            return QByteArray("22 1 254:0 / / rw,relatime - ext4 /dev/vda rw\n"
                              "31 22 8:17 / /media/u/PEN rw,nosuid - vfat /dev/vesk-teste-pen rw\n");
        });
    }
    void TearDown() override
    {
        dialogo.reset();
        DefinirTabelaMontagens(nullptr);
        EntregaUiTest::TearDown();
    }

    // The dialog as it opens with the removable unit answering.
    void Abrir()
    {
        PastasQueNaoRespondem aberta({});
        aberta.Inventar(kUnidadeEntregue);
        if (std::get<Dialogo>(GetParam()) == Dialogo::Recibo)
            dialogo = std::make_unique<TfrImpressaoRecibo>();
        else
            dialogo = std::make_unique<TfrImpressaoDarfMulta>();
        Ativar(*dialogo);
    }

    // "Pastas", answering the folder dialog with the receipt of `local`; whether it opened.
    bool EscolherPasta(const QString& local)
    {
        bool aberto = false;
        AoMostrar<TJanelaArquivoVesk>(dialogo.get(), [&aberto, local](TJanelaArquivoVesk* escolha) {
            aberto = true;
            EscolherArquivo(
                escolha,
                QDir(local).filePath(
                    QString(entrega::NomeArquivo).replace(QStringLiteral(".DEC"), QStringLiteral(".REC"))));
        });
        dialogo->BotaoPastas()->click();
        return aberto;
    }

    QAbstractButton* LocalEscolhido() const
    {
        // The place buttons are the dialog's only tool buttons.
        for (auto* botao : dialogo->findChildren<QToolButton*>())
            if (botao->isChecked())
                return botao;
        return nullptr;
    }

    QString escolhida;
    QString outra;
    std::unique_ptr<TfrImpressaoEntregue> dialogo;
};

} // namespace

TEST_P(LocalSemRespostaTest, APlaceThatDoesNotAnswerIsToldAndAnotherIsListed)
{
    Abrir();
    auto* removivel = dialogo->findChild<QAbstractButton*>(QStringLiteral("SBDrive0"));
    ASSERT_NE(removivel, nullptr);
    ASSERT_EQ(removivel->text(), kUnidadeEntregue);

    // A place listed before: what the dialog would go back to.
    QTest::mouseClick(dialogo->BotaoDiscoRigido(), Qt::LeftButton);
    ASSERT_EQ(dialogo->Lista()->count(), 1) << Mostradas();

    const Escolha escolha = std::get<Escolha>(GetParam());
    const bool pelaPasta = escolha != Escolha::Removivel;
    const QStringList escolhidaApenas{QStringLiteral("escolhida")};
    PastasQueNaoRespondem semResposta({QStringLiteral("PEN")},
                                      escolha == Escolha::Pastas ? escolhidaApenas : QStringList(),
                                      escolha == Escolha::ParadaAposListar ? escolhidaApenas : QStringList());
    semResposta.Inventar(kUnidadeEntregue);
    int voltas = 0;
    QTimer laco;
    QObject::connect(&laco, &QTimer::timeout, [&voltas] { ++voltas; });
    laco.start(10);
    const auto inicio = Relogio::now();
    if (pelaPasta)
        ASSERT_TRUE(EscolherPasta(escolhida));
    else
        removivel->click();
    EXPECT_LT(Relogio::now() - inicio, kMuitasEsperas);
    if (escolha == Escolha::ParadaAposListar) {
        EXPECT_GT(voltas, 0) << "the dialog's event loop did not answer while the folder was waited for";
    }
    laco.stop();

    // Told once, as an error, naming the place (a unit's folder as the unit list gives it); nothing
    // listed and no place left chosen.
    const QString dita = pelaPasta ? escolhida : kUnidadeEntregue + u'/';
    ASSERT_EQ(mensagens->Textos(),
              QStringList{TMsgErro::FmtMsgErr(QStringLiteral("%s"), {TextoPastaSemResposta(dita)})})
        << Mostradas();
    EXPECT_EQ(mensagens->Ultima().tipo, TTipoDialogo::Erro);
    EXPECT_TRUE(mensagens->Textos().value(0).contains(QStringLiteral("não responde")));
    EXPECT_EQ(dialogo->Lista()->count(), 0);
    EXPECT_FALSE(dialogo->BotaoImprimir()->isEnabled());
    EXPECT_EQ(LocalEscolhido(), nullptr);
    EXPECT_TRUE(dialogo->isVisible());
    // Held on a helper (the unit's question, the folder's listing), never on the dialog's thread.
    EXPECT_TRUE(semResposta.EsperarPresos());
    EXPECT_FALSE(semResposta.PerguntadaAqui());
    EXPECT_FALSE(semResposta.ListadaAqui());

    // "Pastas" asks for a folder again, even in the receipt dialog that lists its last folder again
    // without asking, and the folder chosen is listed.
    mensagens->Limpar();
    ASSERT_TRUE(EscolherPasta(outra)) << "the folder dialog did not open";
    EXPECT_EQ(QDir(dialogo->Pasta()).absolutePath(), QDir(outra).absolutePath());
    EXPECT_EQ(dialogo->Lista()->count(), 1) << Mostradas();
    EXPECT_EQ(LocalEscolhido(), dialogo->BotaoPastas());
    EXPECT_TRUE(mensagens->Textos().isEmpty()) << Mostradas();

    semResposta.Soltar(); // returns once nothing is held any longer
}

INSTANTIATE_TEST_SUITE_P(
    ImpressaoEntregue, LocalSemRespostaTest,
    testing::Combine(testing::Values(Dialogo::Recibo, Dialogo::DarfMulta),
                     testing::Values(Escolha::Pastas, Escolha::Removivel, Escolha::ParadaAposListar)),
    [](const testing::TestParamInfo<LocalSemRespostaTest::ParamType>& info) {
        const Escolha escolha = std::get<Escolha>(info.param);
        return std::string(std::get<Dialogo>(info.param) == Dialogo::Recibo ? "Recibo" : "DarfMulta") +
               (escolha == Escolha::Pastas      ? "Pastas"
                : escolha == Escolha::Removivel ? "Removivel"
                                                : "ParadaAposListar");
    });
