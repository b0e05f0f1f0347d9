// Real mounts that do not answer, as the user meets them in the folder trees and the file dialog: a
// FUSE file system whose program never answers (a share gone, a pen drive pulled without unmounting)
// directly under "/", under the removable-media folder and over the folder the file dialog remembers.
// The backup copy, an import selection and the file dialog open, open the folder above the stopped
// mount, show the stopped one as not answering and close, each within seconds, the window answering
// throughout. Should one be held, a guard lets the mounts go after a while, and the test fails.

#include <QAbstractItemModel>
#include <QApplication>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QUrl>
#include <chrono>
#include <optional>

#include "delivery/sondagem_pasta.h"
#include "model/ini.h"
#include "tests/delivery/pastas_sem_resposta.h"
#include "tests/support/aberturas_arquivo.h"
#include "tests/ui/apoio/espera_teste.h"
#include "tests/ui/apoio/montagens_paradas.h"
#include "tests/ui/entrega/entrega_telas_fixture.h"
#include "ui/entrega/copia_seguranca.h"
#include "ui/entrega/exercicio_anterior.h"
#include "ui/entrega/importacao_telas.h"
#include "ui/widgets/dialogo_arquivo_vesk.h"

using namespace entrega_teste;
using montagem_parada::Guarda;
using montagem_parada::kPoucosSegundos;
using montagem_parada::Pulso;
using montagem_parada::Relogio;
using montagem_parada::Segundos;
using sem_resposta::kMuitasEsperas;

namespace
{

// The row under `pai` whose text begins with `nome`, as the tree shows it.
QModelIndex Linha(const QAbstractItemModel& modelo, const QModelIndex& pai, const QString& nome)
{
    for (int i = 0; i < modelo.rowCount(pai); ++i) {
        const QModelIndex linha = modelo.index(i, 0, pai);
        const QString texto = linha.data().toString();
        if (texto == nome || texto.startsWith(nome + u' '))
            return linha;
    }
    return {};
}

bool NaoResponde(const QModelIndex& linha)
{
    return linha.isValid() && linha.data().toString().contains(QStringLiteral("não responde"));
}

class MontagensParadasTelaTest : public EntregaUiTest
{
  protected:
    void SetUp() override
    {
        EntregaUiTest::SetUp();
        montagens.emplace();
        QString porQueNao = montagens->PorQueNao();
        const auto montar = [&porQueNao](const std::function<QString()>& montagem) {
            if (porQueNao.isEmpty())
                porQueNao = montagem();
        };
        // A stopped mount directly under "/", and one under the removable-media folder beside a
        // drive that answers.
        montar([this] { return montagens->Parada(QStringLiteral("/mnt")); });
        montar([this] { return montagens->Tmpfs(QStringLiteral("/media")); });
        montar([] {
            return QDir().mkpath(QStringLiteral("/media/PEN/dados")) &&
                           QDir().mkpath(QStringLiteral("/media/PARADA"))
                       ? QString()
                       : QStringLiteral("as pastas de /media não se fazem");
        });
        montar([this] { return montagens->Parada(QStringLiteral("/media/PARADA")); });
        if (!porQueNao.isEmpty())
            GTEST_SKIP() << "this machine cannot make a FUSE mount that does not answer: "
                         << porQueNao.toStdString();
        guarda.emplace(*montagens);
    }
    void TearDown() override
    {
        guarda.reset();
        montagens.reset();
        // What the run remembers of these mounts goes with them.
        DefinirConsultaDePasta(nullptr);
        EntregaUiTest::TearDown();
    }

    // The mounts were never let go by the guard, and the window answered throughout.
    void ConferirSemPrender()
    {
        EXPECT_FALSE(guarda->Terminar()) << "a stopped mount held the window until the guard let it go";
        EXPECT_LT(pulso.Maior(), kPoucosSegundos)
            << "the window did not answer for " << Segundos(pulso.Maior()) << " s";
    }

    // Opens `pasta` in `arvore` and waits until the tree shows `filho` under it.
    static QModelIndex Abrir(QTreeView& arvore, const QModelIndex& pasta, const QString& filho)
    {
        arvore.expand(pasta);
        QModelIndex linha;
        EXPECT_TRUE(EsperarQue([&] { return (linha = Linha(*arvore.model(), pasta, filho)).isValid(); }))
            << "no " << filho.toStdString() << " under " << pasta.data().toString().toStdString();
        return linha;
    }

    // Opens the stopped mount at `linha` and waits until the tree shows it as not answering.
    static void AbrirParada(QTreeView& arvore, const QModelIndex& linha)
    {
        ASSERT_TRUE(linha.isValid());
        const QPersistentModelIndex parada(linha);
        arvore.expand(parada);
        EXPECT_TRUE(EsperarQue([&] { return NaoResponde(parada); }))
            << parada.data().toString().toStdString() << " is not shown as not answering";
        EXPECT_FALSE(parada.data(Qt::ToolTipRole).toString().isEmpty());
    }

    std::optional<montagem_parada::Montagens> montagens;
    std::optional<Guarda> guarda;
    Pulso pulso;
};

} // namespace

TEST_F(MontagensParadasTelaTest, TheBackupCopysTreeOpensTheFoldersAboveStoppedMountsAndCloses)
{
    Armazenar(true);
    auto inicio = Relogio::now();
    auto dialogo = std::make_unique<TfmGravarCopia>();
    dialogo->SetTipoCopia(QStringLiteral("0"));
    Ativar(*dialogo);
    dialogo->bNavegarClick();
    QTreeView& arvore = *dialogo->Arvore();
    ASSERT_TRUE(arvore.isVisible());
    // The computer's drives at the top, "/" first; the stopped mount among the folders in it.
    const QModelIndex raiz = Linha(*arvore.model(), arvore.rootIndex(), QStringLiteral("/"));
    ASSERT_TRUE(raiz.isValid());
    const QModelIndex mnt = Abrir(arvore, raiz, QStringLiteral("mnt"));
    EXPECT_LT(Relogio::now() - inicio, kPoucosSegundos);
    AbrirParada(arvore, mnt);

    // The removable-media folder shows the drive that answers beside the stopped one.
    const QModelIndex midia = Linha(*arvore.model(), raiz, QStringLiteral("media"));
    ASSERT_TRUE(midia.isValid());
    const QPersistentModelIndex pen = Abrir(arvore, midia, QStringLiteral("PEN"));
    AbrirParada(arvore, Linha(*arvore.model(), midia, QStringLiteral("PARADA")));
    ASSERT_TRUE(pen.isValid());
    EXPECT_TRUE(Abrir(arvore, pen, QStringLiteral("dados")).isValid());

    // Escape, and the dialog goes.
    inicio = Relogio::now();
    QTest::keyClick(dialogo.get(), Qt::Key_Escape);
    EXPECT_FALSE(dialogo->isVisible());
    dialogo.reset();
    EXPECT_LT(Relogio::now() - inicio, kPoucosSegundos);
    ConferirSemPrender();
}

TEST_F(MontagensParadasTelaTest, AnImportSelectionsTreeOpensTheFoldersAboveStoppedMountsAndCloses)
{
    auto id = Armazenar(true);
    auto inicio = Relogio::now();
    auto selecao = CriarSelecaoCarneLeao(*id);
    Ativar(*selecao);
    auto* arvore = selecao->findChild<QTreeView*>(QStringLiteral("DirectoryListBox"));
    ASSERT_NE(arvore, nullptr);
    const QModelIndex raiz = Linha(*arvore->model(), {}, QStringLiteral("/"));
    ASSERT_TRUE(raiz.isValid());
    const QModelIndex mnt = Abrir(*arvore, raiz, QStringLiteral("mnt"));
    EXPECT_LT(Relogio::now() - inicio, kPoucosSegundos);
    AbrirParada(*arvore, mnt);
    const QModelIndex midia = Linha(*arvore->model(), raiz, QStringLiteral("media"));
    ASSERT_TRUE(midia.isValid());
    EXPECT_TRUE(Abrir(*arvore, midia, QStringLiteral("PEN")).isValid());
    AbrirParada(*arvore, Linha(*arvore->model(), midia, QStringLiteral("PARADA")));

    inicio = Relogio::now();
    QTest::mouseClick(selecao->findChild<QPushButton*>(QStringLiteral("bbRetorna")), Qt::LeftButton);
    EXPECT_FALSE(selecao->isVisible());
    selecao.reset();
    EXPECT_LT(Relogio::now() - inicio, kPoucosSegundos);
    ConferirSemPrender();
}

namespace
{

// The program's file dialog as a user drives it: a path typed in its name field and Enter.
struct NoDialogoDeArquivo {
    // Runs `passos` in the next file dialog once it shows, then cancels it as its button does.
    // Whether it showed.
    static bool NoDialogo(const std::function<void(QDialog&)>& passos, TOpenDialogVesk& dialogo)
    {
        return NoDialogo(passos, [&dialogo] { EXPECT_FALSE(dialogo.Executar()); });
    }
    static bool NoDialogo(const std::function<void(QDialog&)>& passos, const std::function<void()>& executar)
    {
        bool mostrado = false;
        QTimer vigia;
        QObject::connect(&vigia, &QTimer::timeout, [&] {
            auto* janela = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!janela || janela->objectName() != TOpenDialogVesk::kObjeto || mostrado)
                return;
            mostrado = true;
            vigia.stop();
            passos(*janela);
            auto* botoes = janela->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
            ASSERT_NE(botoes, nullptr);
            QTest::mouseClick(botoes->button(QDialogButtonBox::Cancel), Qt::LeftButton);
        });
        vigia.start(10);
        executar();
        return mostrado;
    }

    // Types `caminho` in the name field and presses Enter, as a user goes to a folder.
    static void IrDigitando(QDialog& janela, const QString& caminho)
    {
        auto* nome = janela.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(nome, nullptr);
        nome->setFocus();
        nome->clear();
        QTest::keyClicks(nome, caminho);
        QTest::keyClick(nome, Qt::Key_Return);
    }

    // The row of the folder's list named `nome`, once it shows.
    static QModelIndex NaLista(QDialog& janela, const QString& nome)
    {
        auto* lista = janela.findChild<QTreeView*>(QStringLiteral("treeView"));
        QModelIndex linha;
        EXPECT_TRUE(lista && EsperarQue([&] {
                        return (linha = Linha(*lista->model(), lista->rootIndex(), nome)).isValid();
                    }))
            << nome.toStdString() << " is not listed";
        return linha;
    }
};

class FileDialogTest : public MontagensParadasTelaTest, protected NoDialogoDeArquivo
{
};

// Without stopped mounts: what a folder typed costs.
class TypedFolderTest : public EntregaUiTest, protected NoDialogoDeArquivo
{
};

} // namespace

// The folder the dialog remembers (the program's last choice and the one the screen passes) stopped
// answering after it was chosen: the dialog opens elsewhere, lists the folder above it and "/", and
// closes.
TEST_F(FileDialogTest, OpensListsAndClosesWhenTheFolderItRemembersStopped)
{
    const QString acima = pasta.filePath(QStringLiteral("acima"));
    const QString lembrada = QDir(acima).filePath(QStringLiteral("lembrada"));
    ASSERT_TRUE(QDir().mkpath(lembrada));
    TOpenDialogVesk primeiro;
    primeiro.SetSomentePastas(true);
    primeiro.SetPastaInicial(acima);
    QTimer::singleShot(0, [&lembrada] {
        auto* janela = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(janela, nullptr);
        janela->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(lembrada);
        janela->accept();
    });
    ASSERT_TRUE(primeiro.Executar());
    ASSERT_EQ(QDir(primeiro.Pasta()), QDir(lembrada));
    // Qt keeps no folder of its own for the next run.
    EXPECT_NE(QSettings(QSettings::UserScope, QStringLiteral("QtProject"))
                  .value(QStringLiteral("FileDialog/lastVisited"))
                  .toUrl()
                  .toLocalFile(),
              lembrada);

    const QString porQueNao = montagens->Parada(lembrada);
    if (!porQueNao.isEmpty())
        GTEST_SKIP() << "this machine cannot make a FUSE mount that does not answer: "
                     << porQueNao.toStdString();

    TOpenDialogVesk dialogo;
    dialogo.SetPastaInicial(lembrada);
    dialogo.SetFiltro(QStringLiteral("Declarações|*.DEC"));
    auto inicio = Relogio::now();
    Relogio::duration aberto{};
    EXPECT_TRUE(NoDialogo(
        [&](QDialog& janela) {
            aberto = Relogio::now() - inicio;
            IrDigitando(janela, acima);
            EXPECT_TRUE(NaLista(janela, QStringLiteral("lembrada")).isValid());
            IrDigitando(janela, QStringLiteral("/"));
            EXPECT_TRUE(NaLista(janela, QStringLiteral("mnt")).isValid());
            IrDigitando(janela, QStringLiteral("/media"));
            EXPECT_TRUE(NaLista(janela, QStringLiteral("PARADA")).isValid());
            EXPECT_TRUE(NaLista(janela, QStringLiteral("PEN")).isValid());
            inicio = Relogio::now();
        },
        dialogo));
    EXPECT_LT(aberto, kPoucosSegundos);
    EXPECT_LT(Relogio::now() - inicio, kPoucosSegundos)
        << "closing took " << Segundos(Relogio::now() - inicio) << " s";
    ConferirSemPrender();
}

// A folder's path typed in the dialog lists the folder, each file's kind told by its name: no file of
// it is opened.
TEST_F(TypedFolderTest, TypingAFoldersPathOpensNoFileOfIt)
{
    const QString declaracoes = pasta.filePath(QStringLiteral("declaracoes"));
    ASSERT_TRUE(QDir().mkpath(declaracoes));
    const QStringList nomes{QStringLiteral("11144477735-VESK-2006-2005-ORIGI.DEC"),
                            QStringLiteral("11144477735-VESK-2006-2005-RETIF.DEC"),
                            QStringLiteral("outro.txt"), QStringLiteral("sem_extensao")};
    std::vector<std::unique_ptr<AberturasArquivo>> aberturas;
    for (const QString& nome : nomes) {
        QFile arquivo(QDir(declaracoes).filePath(nome));
        ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
        arquivo.write("HC linha qualquer\r\n");
        arquivo.close();
        aberturas.push_back(std::make_unique<AberturasArquivo>(arquivo.fileName()));
    }

    TOpenDialogVesk dialogo;
    dialogo.SetPastaInicial(pasta.path());
    EXPECT_TRUE(NoDialogo(
        [&](QDialog& janela) {
            IrDigitando(janela, declaracoes);
            auto* lista = janela.findChild<QTreeView*>(QStringLiteral("treeView"));
            ASSERT_NE(lista, nullptr);
            // Each file listed, then drawn with its picture and kind.
            const auto listados = [&](bool desenhados) {
                for (const QString& nome : nomes) {
                    const QModelIndex linha = Linha(*lista->model(), lista->rootIndex(), nome);
                    if (!linha.isValid())
                        return false;
                    if (desenhados && (linha.data(Qt::DecorationRole).isNull() ||
                                       linha.siblingAtColumn(2).data().toString().isEmpty()))
                        return false;
                }
                return true;
            };
            ASSERT_TRUE(EsperarQue([&] { return listados(false); }))
                << "the folder typed is not listed; the dialog shows "
                << lista->rootIndex().data().toString().toStdString();
            lista->viewport()->grab();
            EXPECT_TRUE(EsperarQue([&] { return listados(true); }));
        },
        dialogo));
    for (std::size_t i = 0; i < aberturas.size(); ++i)
        EXPECT_EQ(aberturas[i]->Aberturas(), 0) << nomes[int(i)].toStdString();
}

// Last year's import remembers the folder last chosen for it, now on a mount that stopped: the dialog
// opens elsewhere at once, and closes.
TEST_F(FileDialogTest, LastYearsImportOpensAwayFromTheFolderItRemembersThatStopped)
{
    const QString lembrada = QStringLiteral("/mnt/VESK2005/TRANSMITIDAS");
    TIni::Create()->GravarString(QStringLiteral("Dir"), ImportaExercicioAnterior::kSecaoPasta, lembrada,
                                 QStringLiteral("a pasta do ano anterior"));
    const auto inicio = Relogio::now();
    Relogio::duration aberto{};
    EXPECT_TRUE(NoDialogo([&](QDialog&) { aberto = Relogio::now() - inicio; },
                          [] { EXPECT_EQ(ImportaExercicioAnterior::Importar(false), nullptr); }));
    EXPECT_LT(aberto, kPoucosSegundos);
    EXPECT_LT(Relogio::now() - inicio, kPoucosSegundos);
    ConferirSemPrender();
}
