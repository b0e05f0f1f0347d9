// "Computador" as the folder trees and the file dialog show it: "/", the user's folder and each
// removable volume mounted now, by its name, from the mount table; a volume that does not answer is
// shown so and holds nothing, and no screen waits for it. And the captions the screens give the
// folder dialog.

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QComboBox>
#include <QListWidget>
#include <QTimer>
#include <QTreeView>
#include <future>
#include <optional>
#include <thread>
#include <utility>

#include "delivery/unidades.h"
#include "tests/delivery/pastas_sem_resposta.h"
#include "tests/support/espera_pasta.h"
#include "tests/ui/apoio/espera_teste.h"
#include "tests/ui/entrega/entrega_telas_fixture.h"
#include "ui/entrega/copia_seguranca.h"
#include "ui/entrega/gravar_declaracao.h"
#include "ui/entrega/importacao_telas.h"
#include "ui/widgets/dialogo_arquivo_vesk.h"
#include "ui/widgets/grupo_opcoes.h"
#include "ui/widgets/janela_arquivo.h"

using namespace entrega_teste;
using sem_resposta::PastasQueNaoRespondem;

namespace
{

class ComputadorTelaTest : public EntregaUiTest
{
  protected:
    void SetUp() override
    {
        EntregaUiTest::SetUp();
        // A pen drive named by its label, a drive that stopped under /run/media, and a share gone
        // elsewhere, which is no removable volume.
        const QString dispositivo = pasta.filePath(QStringLiteral("sdb1"));
        QFile(dispositivo).open(QIODevice::WriteOnly);
        rotulos = pasta.filePath(QStringLiteral("por-rotulo"));
        QDir().mkpath(rotulos);
        ASSERT_TRUE(QFile::link(dispositivo, rotulos + QStringLiteral("/VESK\\x20PEN")));
        tabela = QStringLiteral("22 1 254:0 / / rw,relatime - ext4 /dev/vda rw\n"
                                "30 22 0:40 / /mnt/morta rw,relatime - nfs servidor:/exportada rw\n"
                                "31 22 8:17 / /media/u/PEN rw,nosuid - vfat %1 rw\n"
                                "34 22 0:44 / /run/media/u/PARADA rw,nosuid - fuse.sshfs parada rw\n")
                     .arg(dispositivo)
                     .toUtf8();
        DefinirTabelaMontagens([tabela = tabela] { return tabela; }, rotulos);
        semResposta.emplace(QStringList{QStringLiteral("morta"), QStringLiteral("PARADA")});
        semResposta->Inventar(QStringLiteral("/media/u/PEN"));
    }
    void TearDown() override
    {
        semResposta.reset();
        DefinirTabelaMontagens(nullptr);
        EntregaUiTest::TearDown();
    }

    // The computer's drives as `modelo` lists them under `raiz` (joined by " | "), once the stopped
    // one is told.
    static std::string UnidadesListadas(const QAbstractItemModel& modelo, const QModelIndex& raiz = {})
    {
        QStringList nomes;
        EXPECT_TRUE(EsperarQue([&] {
            nomes.clear();
            for (int i = 0; i < modelo.rowCount(raiz); ++i)
                nomes << modelo.index(i, 0, raiz).data().toString();
            return nomes.size() == 4 && nomes.back().endsWith(QStringLiteral("(não responde)"));
        })) << nomes.join(QStringLiteral(" | ")).toStdString();
        // The one that does not answer holds nothing.
        EXPECT_EQ(modelo.rowCount(modelo.index(3, 0, raiz)), 0);
        return nomes.join(QStringLiteral(" | ")).toStdString();
    }

    const QStringList drives{QStringLiteral("/"), Unidades::kPessoalNome, QStringLiteral("VESK PEN"),
                             QStringLiteral("/run/media/u/PARADA (não responde)")};
    const std::string esperadas = drives.join(QStringLiteral(" | ")).toStdString();
    QByteArray tabela;
    QString rotulos;
    std::optional<PastasQueNaoRespondem> semResposta;
};

} // namespace

TEST_F(ComputadorTelaTest, TheTreesAndTheDialogListTheDrivesUnderComputador)
{
    const auto id = Armazenar(true);
    {
        SCOPED_TRACE("the backup copy's destination");
        TfmGravarCopia copia;
        copia.SetTipoCopia(QStringLiteral("0"));
        Ativar(copia);
        copia.bNavegarClick();
        ASSERT_TRUE(copia.Arvore()->isVisible());
        EXPECT_EQ(UnidadesListadas(*copia.Arvore()->model(), copia.Arvore()->rootIndex()), esperadas);
    }
    {
        SCOPED_TRACE("an import selection");
        auto selecao = CriarSelecaoCarneLeao(*id);
        Ativar(*selecao);
        auto* arvore = selecao->findChild<QTreeView*>(QStringLiteral("DirectoryListBox"));
        ASSERT_NE(arvore, nullptr);
        EXPECT_EQ(UnidadesListadas(*arvore->model()), esperadas);
    }
    {
        SCOPED_TRACE("the file dialog and its places");
        TOpenDialogVesk dialogo;
        QTimer::singleShot(0, qApp, [this] {
            auto* janela = dynamic_cast<TJanelaArquivoVesk*>(QApplication::activeModalWidget());
            ASSERT_NE(janela, nullptr);
            janela->IrPara(QString());
            EXPECT_EQ(UnidadesListadas(*janela->Lista()->model(), janela->Lista()->rootIndex()), esperadas);
            auto* lugares = janela->findChild<QListWidget*>(QStringLiteral("sidebar"));
            ASSERT_NE(lugares, nullptr);
            QStringList nomes;
            for (int i = 0; i < lugares->count(); ++i)
                nomes << lugares->item(i)->text();
            // A volume named by its folder is shown by the folder's last part.
            QStringList lugaresEsperados = QStringList{QStringLiteral("Computador")} + drives;
            lugaresEsperados.last() = QStringLiteral("PARADA (não responde)");
            EXPECT_EQ(lugaresEsperados.join(QStringLiteral(" | ")).toStdString(),
                      nomes.join(QStringLiteral(" | ")).toStdString());
            janela->reject();
        });
        EXPECT_FALSE(dialogo.Executar());
    }
    // The share gone, no removable volume, was never asked for.
    EXPECT_EQ(semResposta->Perguntas(QStringLiteral("/mnt/morta")), 0);
}

// The places beside the file dialog's list show each volume by its label or its folder's last part,
// whole however long, and what does not answer says so in full.
TEST_F(ComputadorTelaTest, ThePlacesShowEachVolumeWholeByItsShortName)
{
    const QString longo = QStringLiteral("/media/hspe/BACKUP_DA_FAMILIA_SILVA_DECLARACOES_2006");
    DefinirTabelaMontagens(
        [tabela = QStringLiteral("22 1 254:0 / / rw,relatime - ext4 /dev/vda rw\n"
                                 "31 22 8:17 / %1 rw,nosuid - vfat /dev/sdz9 rw\n"
                                 "32 22 8:18 / /media/u/PEN rw,nosuid - vfat %2 rw\n"
                                 "34 22 0:44 / /run/media/u/PARADA rw,nosuid - fuse.sshfs parada rw\n")
                      .arg(longo, pasta.filePath(QStringLiteral("sdb1")))
                      .toUtf8()] { return tabela; },
        pasta.filePath(QStringLiteral("por-rotulo")));
    semResposta->Inventar(longo);
    TOpenDialogVesk dialogo;
    QTimer::singleShot(0, qApp, [] {
        auto* janela = dynamic_cast<TJanelaArquivoVesk*>(QApplication::activeModalWidget());
        ASSERT_NE(janela, nullptr);
        auto* lugares = janela->findChild<QListWidget*>(QStringLiteral("sidebar"));
        ASSERT_NE(lugares, nullptr);
        QStringList nomes;
        EXPECT_TRUE(EsperarQue([&] {
            nomes.clear();
            for (int i = 0; i < lugares->count(); ++i)
                nomes << lugares->item(i)->text();
            return nomes.size() == 6 && nomes.back().endsWith(QStringLiteral("(não responde)"));
        })) << nomes.join(QStringLiteral(" | ")).toStdString();
        EXPECT_EQ(nomes.join(QStringLiteral(" | ")).toStdString(),
                  QStringList({QStringLiteral("Computador"), QStringLiteral("/"), Unidades::kPessoalNome,
                               QStringLiteral("BACKUP_DA_FAMILIA_SILVA_DECLARACOES_2006"),
                               QStringLiteral("VESK PEN"), QStringLiteral("PARADA (não responde)")})
                      .join(QStringLiteral(" | "))
                      .toStdString());
        // Each whole in the width the places have.
        for (int i = 0; i < lugares->count(); ++i) {
            const QModelIndex lugar = lugares->model()->index(i, 0);
            EXPECT_TRUE(EsperarQue([&] {
                const QRect visto = lugares->visualRect(lugar);
                return visto.left() >= 0 && visto.left() + lugares->sizeHintForIndex(lugar).width() <=
                                                lugares->viewport()->width();
            })) << nomes.value(i).toStdString()
                << " cut: " << lugares->viewport()->width() << " < "
                << lugares->sizeHintForIndex(lugar).width();
        }
        EXPECT_EQ(lugares->item(3)->toolTip(),
                  QStringLiteral("/media/hspe/BACKUP_DA_FAMILIA_SILVA_DECLARACOES_2006"));
        janela->reject();
    });
    EXPECT_FALSE(dialogo.Executar());
}

// A drive opened while it answered, asked again once it stopped, is shown so and holds nothing of
// what it held.
TEST_F(ComputadorTelaTest, ADriveThatStoppedSinceItWasOpenedHoldsNothing)
{
    TOpenDialogVesk dialogo;
    QTimer::singleShot(0, qApp, [this] {
        auto* janela = dynamic_cast<TJanelaArquivoVesk*>(QApplication::activeModalWidget());
        ASSERT_NE(janela, nullptr);
        const ModeloPastas& modelo = *janela->Modelo();
        ASSERT_TRUE(EsperarQue([&] { return modelo.rowCount() == int(drives.size()); }));
        janela->IrPara(QStringLiteral("/media/u/PEN/dados"));
        ASSERT_TRUE(EsperarQue(
            [&] { return modelo.rowCount(modelo.IndiceExistente(QStringLiteral("/media/u/PEN"))) == 1; }));
        // The pen drive stops answering too.
        semResposta.reset();
        semResposta.emplace(
            QStringList{QStringLiteral("morta"), QStringLiteral("PARADA"), QStringLiteral("PEN")});
        janela->IrPara(QString());
        QModelIndex pen;
        EXPECT_TRUE(EsperarQue([&] {
            for (int i = 0; i < modelo.rowCount(); ++i)
                if (modelo.Caminho(modelo.index(i, 0)) == QStringLiteral("/media/u/PEN"))
                    pen = modelo.index(i, 0);
            return pen.isValid() && modelo.SituacaoDe(pen) == ModeloPastas::Situacao::SemResposta;
        }));
        EXPECT_EQ(pen.data().toString().toStdString(), "VESK PEN (não responde)");
        EXPECT_EQ(modelo.rowCount(pen), 0);
        janela->reject();
    });
    EXPECT_FALSE(dialogo.Executar());
}

// Every helper the file dialog starts (its listing of the drives, the question of each drive, the
// listing of each folder opened) is counted while it runs and named by what it does: the program's end
// and the tests' wait for them; none is left once its folder answers.
TEST_F(ComputadorTelaTest, TheDialogsHelpersAreCountedWhileTheyRun)
{
    // Each helper watched is held at a gate the test opens once it saw it: the drives' listing at the
    // mount table (read on the window's thread, the table answers at once), a drive's question and a
    // folder's listing until the folders answer.
    auto soltar = std::make_shared<std::promise<void>>();
    bool solta = false;
    const auto soltarTabela = [&] {
        if (!std::exchange(solta, true))
            soltar->set_value();
    };
    DefinirTabelaMontagens(
        [tabela = tabela, solta = soltar->get_future().share(), janela = std::this_thread::get_id()] {
            if (std::this_thread::get_id() != janela)
                solta.wait();
            return tabela;
        },
        rotulos);
    semResposta.reset();
    semResposta.emplace(QStringList{QStringLiteral("morta"), QStringLiteral("PARADA")},
                        QStringList{QStringLiteral("presa")});
    semResposta->Inventar(QStringLiteral("/media/u/PEN"));
    const QString presa = pasta.filePath(QStringLiteral("presa"));
    ASSERT_TRUE(QDir().mkpath(presa));
    const auto nomeia = [](const QString& oQue) {
        return EsperarQue([&oQue] { return AjudantesVivos().contains(oQue); });
    };

    TOpenDialogVesk dialogo;
    QTimer::singleShot(0, qApp, [&] {
        auto* janela = dynamic_cast<TJanelaArquivoVesk*>(QApplication::activeModalWidget());
        ASSERT_NE(janela, nullptr);
        EXPECT_TRUE(nomeia(QStringLiteral("the drives' listing")))
            << AjudantesVivos().join(u';').toStdString();
        soltarTabela();
        janela->IrPara(QString());
        EXPECT_EQ(UnidadesListadas(*janela->Lista()->model(), janela->Lista()->rootIndex()), esperadas);
        EXPECT_TRUE(nomeia(QStringLiteral("the question of /run/media/u/PARADA")))
            << AjudantesVivos().join(u';').toStdString();
        // The folder's own question answers, however busy the machine: only its listing holds.
        DefinirEsperaSondagem(espera_pasta::kEsperaDosTestes);
        janela->IrPara(presa);
        // Its listing reaches the gate, and is named while held there.
        EXPECT_TRUE(EsperarQue([this] { return semResposta->Listagens(QStringLiteral("presa")) == 1; }))
            << "the dialog's listing never passed the folders' watcher";
        EXPECT_TRUE(nomeia(QStringLiteral("the listing of %1").arg(presa)))
            << AjudantesVivos().join(u';').toStdString();
        janela->reject();
    });
    EXPECT_FALSE(dialogo.Executar());
    soltarTabela();
    semResposta->Soltar();
    EXPECT_TRUE(EsperarQue([] { return AjudantesEmCurso() == 0; }))
        << AjudantesVivos().join(u';').toStdString();
}

// The folder dialogs of the recording's "Pasta" and of the import screens' "Pasta..." say what they
// ask.
TEST_F(ComputadorTelaTest, TheFolderDialogsSayWhatTheyAsk)
{
    const auto id = Armazenar(true);
    const auto titulo = [](QWidget* tela, const std::function<void()>& abrir) -> std::string {
        QString lido;
        AoMostrar<TJanelaArquivoVesk>(tela, [&lido](TJanelaArquivoVesk* escolha) {
            lido = escolha->windowTitle();
            escolha->reject();
        });
        abrir();
        return lido.toStdString();
    };
    TfmGravarDeclaracao gravacao(nullptr, nullptr);
    Ativar(gravacao);
    EXPECT_EQ(titulo(&gravacao, [&] { gravacao.Unidades()->Botao(gravacao.IndicePasta())->click(); }),
              "Escolha a pasta em que a declaração será gravada");
    auto selecao = CriarSelecaoCarneLeao(*id);
    Ativar(*selecao);
    auto* unidades = selecao->findChild<QComboBox*>(QStringLiteral("DriveComboBox"));
    ASSERT_NE(unidades, nullptr);
    const int pastaQualquer = unidades->findText(QStringLiteral("Pasta..."));
    ASSERT_GE(pastaQualquer, 0);
    EXPECT_EQ(titulo(selecao.get(),
                     [&] {
                         unidades->setCurrentIndex(pastaQualquer);
                         emit unidades->activated(pastaQualquer);
                     }),
              "Escolha a pasta em que está o arquivo exportado");
}
