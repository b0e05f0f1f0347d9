// The prints as the user meets a folder that answered and then stopped (a share gone while a box was
// read or a row picked): a real FUSE file system whose program never answers is mounted over the folder
// after the screen used it, the folder's question answering as it would from what the system keeps of
// it, so that the print's first touch of the folder is the one held. The print of a delivered
// declaration's receipt after its delivery, a row of the receipt and fine-slip dialogs picked or
// printed, and a print whose PDF the settings name in that folder: each tells the folder that does not
// answer while it still has not (its wait bounded), the window's event loop running while it waits, and
// leaves the folder and the store byte for byte as they were.

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <atomic>
#include <chrono>
#include <optional>
#include <sys/stat.h>

#include "delivery/gerador_txt.h"
#include "delivery/sondagem_pasta.h"
#include "model/ini.h"
#include "printing/destino_impressao.h"
#include "tests/printing/entrega_fixture.h"
#include "tests/ui/apoio/montagens_paradas.h"
#include "tests/ui/entrega/entrega_telas_fixture.h"
#include "ui/entrega/transmitir_declaracao.h"
#include "ui/impressao/impressao.h"
#include "ui/impressao/impressao_entregue.h"

namespace
{

using Relogio = std::chrono::steady_clock;

// Calls `antes` with each box before the recorder answers it.
class AntesDaResposta : public IExibidorDialogo
{
  public:
    AntesDaResposta(std::function<void(const TPedidoDialogo&)> antes)
        : antes_(std::move(antes)), gravador_(TMsgErro::Exibidor())
    {
    }
    TResultadoModal Exibir(const TPedidoDialogo& pedido) override
    {
        antes_(pedido);
        return gravador_->Exibir(pedido);
    }

  private:
    std::function<void(const TPedidoDialogo&)> antes_;
    std::shared_ptr<IExibidorDialogo> gravador_;
};

class MontagemParadaImpressaoTest : public entrega_teste::EntregaUiTest
{
  protected:
    void SetUp() override
    {
        entrega_teste::EntregaUiTest::SetUp();
        montagens.emplace();
        if (!montagens->PorQueNao().isEmpty())
            GTEST_SKIP() << "this machine cannot make a FUSE mount that does not answer: "
                         << montagens->PorQueNao().toStdString();
        compartilhada = QDir(pasta.filePath(QStringLiteral("compartilhada"))).absolutePath();
        ASSERT_TRUE(QDir().mkpath(compartilhada));
        // The shared folder's question answers as a folder once it stopped, every other as the system
        // answers it; when it was asked is kept.
        DefinirConsultaDePasta([this](const char* caminho, struct stat* info) {
            if (parada && QDir::cleanPath(QFile::decodeName(caminho)) == compartilhada) {
                perguntada = Relogio::now().time_since_epoch().count();
                *info = {};
                info->st_mode = S_IFDIR | 0755;
                return 0;
            }
            return ::stat(caminho, info);
        });
    }
    void TearDown() override
    {
        TMsgErro::InstalarExibidor(exibidor);
        guarda.reset();
        montagens.reset();
        DefinirConsultaDePasta(nullptr);
        entrega_teste::EntregaUiTest::TearDown();
    }

    // What the test's folder holds now: the store, the settings and the shared folder.
    std::map<QString, QByteArray> Tudo() const { return ArquivosDaPasta(pasta.path()); }

    // The shared folder stops answering, as it was a moment ago kept.
    void Parar()
    {
        antes = Tudo();
        const QString porQueNao = montagens->Parada(compartilhada);
        if (!porQueNao.isEmpty())
            GTEST_SKIP() << "this machine cannot make a FUSE mount that does not answer: "
                         << porQueNao.toStdString();
        parada = true;
        ditasAntes = mensagens->Textos().size();
        guarda.emplace(*montagens);
        pulso.emplace();
    }

    // Told once, as an error (after `antesDoDito` other boxes since the folder stopped), while the folder
    // was still stopped: the guard had not let the mount go, which it does only long after the bounded
    // wait. How long the telling took on the clock is not asked: on a loaded machine the drawing and the
    // boxes around the wait take seconds of their own. The window's event loop ran while the folder was
    // waited for; once the mount is gone, the test's folder is as it was.
    void ConferirDito(const QString& texto, Relogio::time_point fim, int antesDoDito = 0)
    {
        EXPECT_FALSE(guarda->Terminar()) << "the stopped folder held the window until the guard let it go";
        ASSERT_NE(perguntada.load(), 0) << "the folder was never asked for";
        const Relogio::time_point perguntadaEm{Relogio::duration(perguntada.load())};
        EXPECT_GT(pulso->Batidas(perguntadaEm, fim), 0)
            << "the window's event loop did not run while the folder was waited for";
        EXPECT_EQ(mensagens->Textos().mid(ditasAntes + antesDoDito),
                  QStringList{TMsgErro::FmtMsgErr(QStringLiteral("%s"), {texto})})
            << Mostradas();
        EXPECT_EQ(mensagens->Ultima().tipo, TTipoDialogo::Erro);
        Soltar();
        EXPECT_EQ(Tudo(), antes);
    }
    // The mount goes (every question it held fails first).
    void Soltar()
    {
        guarda.reset();
        montagens.reset();
    }

    std::optional<montagem_parada::Montagens> montagens;
    std::optional<montagem_parada::Guarda> guarda;
    std::optional<montagem_parada::Pulso> pulso;
    QString compartilhada;
    std::atomic<bool> parada{false};
    std::atomic<Relogio::rep> perguntada{0};
    qsizetype ditasAntes = 0;
    std::map<QString, QByteArray> antes;
    std::shared_ptr<IExibidorDialogo> exibidor = TMsgErro::Exibidor();
};

} // namespace

// The declaration delivered from the shared folder; the folder stops while the user reads the box
// that offers the receipt, and "Imprimir Recibo" is clicked.
TEST_F(MontagemParadaImpressaoTest, TheReceiptOfferedAfterADeliveryTellsAFolderThatStopped)
{
    const QString caminho = GeradorTXT().GravarDeclaracao(Armazenar(true), compartilhada);
    TfrTransmitirDeclaracao tela;
    Ativar(tela);
    tela.ListarPasta(compartilhada);
    ASSERT_EQ(tela.Lista()->ListView()->topLevelItemCount(), 1) << Mostradas();
    tela.Lista()->ListView()->topLevelItem(0)->setSelected(true);
    TMsgErro::InstalarExibidor(std::make_shared<AntesDaResposta>([this](const TPedidoDialogo& pedido) {
        if (pedido.legendaSim == QStringLiteral("&Imprimir Recibo"))
            Parar();
    }));
    mensagens->Responder(TResultadoModal::Sim); // "&Imprimir Recibo"
    QTest::mouseClick(tela.BotaoTransmitir(), Qt::LeftButton);
    const auto fim = Relogio::now();
    ASSERT_TRUE(parada) << "no receipt was offered: " << Mostradas();
    EXPECT_FALSE(QFileInfo::exists(pdf));
    // The box that offered the receipt, then the folder told.
    ConferirDito(TextoPastaSemResposta(compartilhada), fim, 1);
    EXPECT_TRUE(QFileInfo::exists(EntregaDeclaracao::CaminhoRecibo(caminho)));
}

namespace
{

struct CasoLinha {
    const char* nome;
    bool darfMulta;
    bool imprimir; // Imprimir with both rows selected, else a row clicked
    bool texto;
};

class LinhaDeUmaPastaParadaTest : public MontagemParadaImpressaoTest,
                                  public testing::WithParamInterface<CasoLinha>
{
};

} // namespace

// Two delivered declarations listed from the shared folder, which stops before a row is picked or the
// rows are printed: nothing of the folder is read on the window's thread, and the dialog is left with
// nothing listed and no place chosen, ready for another.
TEST_P(LinhaDeUmaPastaParadaTest, ARowOfAFolderThatStoppedIsToldAndTheDialogLeftForAnotherPlace)
{
    const CasoLinha caso = GetParam();
    for (const QString& cpf : {entrega::Cpf, QStringLiteral("52998224725")}) {
        entrega::Declaracao declaracao;
        declaracao.cpf = cpf;
        entrega::Recibo recibo;
        recibo.cpf = cpf;
        recibo.multa = caso.darfMulta;
        recibo.nomeArquivo = entrega::NomeDoArquivo(cpf);
        recibo.hash = entrega::GravarDeclaracao(compartilhada, declaracao);
        entrega::GravarRecibo(compartilhada, recibo);
    }
    std::unique_ptr<TfrImpressaoEntregue> dialogo;
    if (caso.darfMulta)
        dialogo = std::make_unique<TfrImpressaoDarfMulta>();
    else
        dialogo = std::make_unique<TfrImpressaoRecibo>();
    Ativar(*dialogo);
    dialogo->ListarLocal(compartilhada);
    QListWidget* lista = dialogo->Lista();
    ASSERT_EQ(lista->count(), 2) << Mostradas();
    const auto clicar = [lista](int linha) {
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {},
                          lista->visualItemRect(lista->item(linha)).center());
    };
    if (caso.imprimir) {
        clicar(0);
        ASSERT_TRUE(dialogo->BotaoImprimir()->isEnabled()) << Mostradas();
        if (caso.texto) {
            auto* texto = dialogo->findChild<QRadioButton*>(QStringLiteral("rbTexto"));
            QTest::mouseClick(texto, Qt::LeftButton, {}, QPoint(6, texto->height() / 2));
            mensagens->Responder(TResultadoModal::Ok); // the text mode's question
        }
        lista->item(1)->setSelected(true);
    }

    Parar();
    if (caso.imprimir)
        QTest::mouseClick(dialogo->BotaoImprimir(), Qt::LeftButton);
    else
        clicar(1);
    const auto fim = Relogio::now();
    EXPECT_EQ(lista->count(), 0);
    EXPECT_FALSE(dialogo->BotaoImprimir()->isEnabled());
    EXPECT_TRUE(dialogo->Pasta().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(pdf));
    ConferirDito(TextoPastaSemResposta(compartilhada), fim, caso.texto ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(ImpressaoEntregue, LinhaDeUmaPastaParadaTest,
                         testing::Values(CasoLinha{"ReciboClicado", false, false, false},
                                         CasoLinha{"ReciboImpresso", false, true, false},
                                         CasoLinha{"ReciboImpressoEmTexto", false, true, true},
                                         CasoLinha{"DarfMultaClicado", true, false, false},
                                         CasoLinha{"DarfMultaImpresso", true, true, false}),
                         [](const auto& info) { return std::string(info.param.nome); });

namespace
{

class PdfNumaPastaParadaTest : public MontagemParadaImpressaoTest,
                               public testing::WithParamInterface<TfrImpressao::Modo>
{
};

} // namespace

// The settings name the PDF in the shared folder, which stops before the print: the report is drawn,
// and its file is told as not written, with the folder that does not answer; the dialog stays, without
// "Fim da impressão.".
TEST_P(PdfNumaPastaParadaTest, APdfNamedInAFolderThatStoppedIsToldAndTheDialogStays)
{
    const auto id = Armazenar(true);
    Rendimento(*id, 60000, 0);
    Fachada()->SalvarDeclaracao(*id);
    const QString nomeado = QDir(compartilhada).filePath(QStringLiteral("impresso.pdf"));
    qunsetenv("VESK_GUIA_PDF");
    TIni::Create()->GravarString(QStringLiteral("ArquivoPDF"), QStringLiteral("Impressao"), nomeado,
                                 QStringLiteral("o arquivo PDF"));
    ASSERT_EQ(ArquivoPdfConfigurado(), nomeado);
    TfrImpressao dialogo(GetParam());
    Ativar(dialogo);
    ASSERT_TRUE(dialogo.IniciarComDeclaracao(id)) << Mostradas();
    if (GetParam() != TfrImpressao::Modo::Declaracao) {
        auto* quota = dialogo.findChild<QCheckBox*>(QStringLiteral("cbQuota1"));
        QTest::mouseClick(quota, Qt::LeftButton, {}, QPoint(6, quota->height() / 2));
        ASSERT_TRUE(quota->isChecked());
    }
    auto* imprimir = dialogo.findChild<QPushButton*>(QStringLiteral("bImprimir"));

    Parar();
    QTest::mouseClick(imprimir, Qt::LeftButton);
    const auto fim = Relogio::now();
    EXPECT_TRUE(dialogo.isVisible());
    EXPECT_NE(dialogo.result(), QDialog::Accepted);
    ConferirDito(QStringLiteral("Não foi possível gravar o arquivo %1: %2")
                     .arg(nomeado, TextoPastaSemResposta(compartilhada)),
                 fim);
}

INSTANTIATE_TEST_SUITE_P(
    Impressao, PdfNumaPastaParadaTest,
    testing::Values(TfrImpressao::Modo::Declaracao, TfrImpressao::Modo::DarfCodigoBarras),
    [](const auto& info) {
        return std::string(info.param == TfrImpressao::Modo::Declaracao ? "Relatorio" : "DarfCodigoBarras");
    });
