// The program's file dialog, as the user sees it: the kinds of the program's own files, the
// dates and the filters read in Portuguese whatever the system's language.

#include "ui/entrega/dialogo_arquivo_vesk.h"

#include <QComboBox>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <functional>
#include <map>

#include "tests/support/prazo.h"
#include "tests/ui/apoio/aplicacao_teste.h"
#include "tests/ui/apoio/espera_teste.h"
#include "ui/aplicacao/traducao_qt.h"
#include "ui/entrega/janela_arquivo.h"

namespace
{

const QString kBackup = QStringLiteral("11144477735-VESK-2006-2005-ORIGI.DBK");
const QString kDeclaracao = QStringLiteral("11144477735-VESK-2006-2005-RETIF.DEC");

class DialogoArquivoVeskTest : public TesteComAplicacao
{
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(pasta.isValid());
        ASSERT_TRUE(QDir(pasta.path()).mkdir(QStringLiteral("GRAVADAS")));
        for (const QString& nome : {kBackup, kDeclaracao}) {
            QFile arquivo(pasta.filePath(nome));
            ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
        }
    }

    // What the shown dialog lists: name -> (kind, date), and its filters as the combo reads them.
    struct Visto {
        std::map<QString, std::pair<QString, QString>> linhas;
        QStringList filtros;
    };

    // Runs the restore dialog over the folder; `olhar` sees it once its list is filled.
    template <class Olhar> void AbrirRestauracao(Olhar olhar)
    {
        QTimer::singleShot(0, qApp, [&] {
            auto* dialogo = dynamic_cast<TJanelaArquivoVesk*>(QApplication::activeModalWidget());
            if (!dialogo) {
                ADD_FAILURE() << "no file dialog open";
                return;
            }
            auto* lista = dialogo->findChild<QTreeView*>(QStringLiteral("treeView"));
            // The names come first, then each one's size and date.
            EXPECT_TRUE(EsperarQue([&] {
                const QAbstractItemModel& modelo = *lista->model();
                if (modelo.rowCount(lista->rootIndex()) != 3)
                    return false;
                for (int i = 0; i < 3; ++i)
                    if (modelo.index(i, 3, lista->rootIndex()).data().toString().isEmpty())
                        return false;
                return true;
            }));
            olhar(*dialogo, *lista);
            dialogo->reject();
        });
        TOpenDialogVesk dialogo;
        dialogo.SetMultiplos(true);
        dialogo.SetPastaInicial(pasta.path());
        dialogo.SetLegendaOk(QStringLiteral("&Restaurar"));
        const QString m = QString(11, u'?') + QStringLiteral("-VESK-2006-2005");
        dialogo.SetFiltro(QStringLiteral("Arquivos VESK-2006-2005|") + m + QStringLiteral("-ORIGI.DBK;") + m +
                          QStringLiteral("-RETIF.DBK;") + m + QStringLiteral("-ORIGI.DEC;") + m +
                          QStringLiteral("-RETIF.DEC"));
        EXPECT_FALSE(dialogo.Executar());
    }

    // Reads the restore dialog once its list is filled.
    Visto VerRestauracao()
    {
        Visto visto;
        AbrirRestauracao([&](TJanelaArquivoVesk& dialogo, QTreeView& arvore) {
            QTreeView* lista = &arvore;
            const auto linhas = [lista] { return lista->model()->rowCount(lista->rootIndex()); };
            const QAbstractItemModel& modelo = *lista->model();
            for (int i = 0; i < linhas(); ++i) {
                const auto celula = [&](int coluna) {
                    return modelo.index(i, coluna, lista->rootIndex()).data().toString();
                };
                visto.linhas[celula(0)] = {celula(2), celula(3)};
            }
            auto* tipos = dialogo.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
            for (int i = 0; i < tipos->count(); ++i)
                visto.filtros << tipos->itemText(i);
        });
        return visto;
    }

    QTemporaryDir pasta;
};

TEST_F(DialogoArquivoVeskTest, KindsDatesAndFiltersReadInPortuguese)
{
    const Visto visto = VerRestauracao();
    ASSERT_EQ(visto.linhas.size(), 3u);
    EXPECT_EQ(visto.linhas.at(QStringLiteral("GRAVADAS")).first, QStringLiteral("Pasta"));
    EXPECT_EQ(visto.linhas.at(kBackup).first, QStringLiteral("Cópia de segurança"));
    EXPECT_EQ(visto.linhas.at(kDeclaracao).first, QStringLiteral("Declaração"));
    // dd/mm/yyyy hh:mm, never a month's name in the system's language.
    const QRegularExpression data(QStringLiteral("^\\d{2}/\\d{2}/\\d{4} \\d{2}:\\d{2}$"));
    for (const auto& [nome, linha] : visto.linhas)
        EXPECT_TRUE(data.match(linha.second).hasMatch())
            << nome.toStdString() << ": " << linha.second.toStdString();
    EXPECT_EQ(visto.linhas.at(kBackup).second,
              QLocale(QLocale::Portuguese, QLocale::Brazil)
                  .toString(QFileInfo(pasta.filePath(kBackup)).lastModified(), QLocale::ShortFormat));
    EXPECT_EQ(visto.filtros, (QStringList{QStringLiteral("Arquivos VESK-2006-2005"),
                                          QStringLiteral("Cópia de segurança (*.DBK)"),
                                          QStringLiteral("Declaração (*.DEC)")}));
}

} // namespace

namespace
{

// What of the list is cut: each column must hold its heading and every text in it (the name
// with its icon) and lie wholly inside the list's visible width. Empty when nothing is.
QStringList Cortes(const QTreeView& lista)
{
    QStringList cortes;
    const QHeaderView& cabecalho = *lista.header();
    const QAbstractItemModel& modelo = *lista.model();
    const QFontMetrics medidas(lista.font());
    const QFontMetrics medidasCabecalho(cabecalho.font());
    const int icone = lista.style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, &lista);
    for (int coluna = 0; coluna < cabecalho.count(); ++coluna) {
        if (cabecalho.isSectionHidden(coluna))
            continue;
        const int largura = cabecalho.sectionSize(coluna);
        const QString titulo = modelo.headerData(coluna, Qt::Horizontal).toString();
        if (medidasCabecalho.horizontalAdvance(titulo) >= largura)
            cortes << QStringLiteral("heading ") + titulo;
        if (cabecalho.sectionViewportPosition(coluna) + largura > lista.viewport()->width())
            cortes << QStringLiteral("past the list's edge: ") + titulo;
        // The widest text of the column as the list would paint it; a narrower column elides.
        if (static_cast<const QAbstractItemView&>(lista).sizeHintForColumn(coluna) > largura)
            cortes << QStringLiteral("column elided: ") + titulo;
        for (int linha = 0; linha < modelo.rowCount(lista.rootIndex()); ++linha) {
            const QString texto = modelo.index(linha, coluna, lista.rootIndex()).data().toString();
            if (medidas.horizontalAdvance(texto) + (coluna == 0 ? icone : 0) >= largura)
                cortes << texto;
        }
    }
    return cortes;
}

} // namespace

// A declaration's file reads whole: its name, kind and date and the headings, the dialog inside
// the screen (the tests' screen is 800 x 600).
TEST_F(DialogoArquivoVeskTest, ADeclarationsNameKindAndDateShowWholeInsideTheScreen)
{
    // In the program's language, as the user sees it: the headings are longer in Portuguese.
    ASSERT_TRUE(InstalarTraducaoQt(*qApp));
    AbrirRestauracao([](TJanelaArquivoVesk& dialogo, QTreeView& lista) {
        ASSERT_TRUE(lista.isVisible()) << "the list of details is shown";
        EXPECT_TRUE(QTest::qWaitFor([&] { return Cortes(lista).isEmpty(); }, prazo::kEventoMs))
            << Cortes(lista).join(QStringLiteral(" | ")).toStdString();
        const QRect tela = dialogo.screen()->availableGeometry();
        EXPECT_TRUE(tela.contains(dialogo.frameGeometry()))
            << dialogo.frameGeometry().width() << "x" << dialogo.frameGeometry().height();
        EXPECT_GE(dialogo.height(), std::min(480, tela.height() - 40));
    });
}

// Going into a folder, back and up again, the accept button keeps the program's caption.
TEST_F(DialogoArquivoVeskTest, TheAcceptButtonKeepsItsCaptionAsTheUserMovesBetweenFolders)
{
    AbrirRestauracao([this](TJanelaArquivoVesk& dialogo, QTreeView& lista) {
        auto* botoes = dialogo.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        ASSERT_NE(botoes, nullptr);
        QPushButton* aceitar = botoes->button(QDialogButtonBox::Open);
        ASSERT_NE(aceitar, nullptr);
        const auto naPasta = [&lista] {
            const QAbstractItemModel& modelo = *lista.model();
            for (int linha = 0; linha < modelo.rowCount(lista.rootIndex()); ++linha) {
                const QModelIndex indice = modelo.index(linha, 0, lista.rootIndex());
                if (indice.data().toString() == QStringLiteral("GRAVADAS"))
                    return lista.visualRect(indice).center();
            }
            ADD_FAILURE() << "GRAVADAS is not listed";
            return QPoint();
        };
        const auto botao = [&dialogo](const char* nome) {
            return dialogo.findChild<QToolButton*>(QString::fromLatin1(nome));
        };
        const QString raiz = QFileInfo(pasta.path()).canonicalFilePath();
        const QString gravadas = QFileInfo(pasta.filePath(QStringLiteral("GRAVADAS"))).canonicalFilePath();
        struct Passo {
            const char* nome;
            std::function<void()> acao;
            QString pastaAtual;
        };
        const Passo passos[] = {
            {"a folder chosen", [&] { QTest::mouseClick(lista.viewport(), Qt::LeftButton, {}, naPasta()); },
             raiz},
            {"the folder entered",
             [&] { QTest::mouseDClick(lista.viewport(), Qt::LeftButton, {}, naPasta()); }, gravadas},
            {"back where it came from, the folder chosen again", [&] { botao("backButton")->click(); }, raiz},
            {"forward into it", [&] { botao("forwardButton")->click(); }, gravadas},
            {"up to the folder above", [&] { botao("toParentButton")->click(); }, raiz},
            {"the folder's name typed",
             [&] {
                 dialogo.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))
                     ->setText(QStringLiteral("GRAVADAS"));
             },
             raiz},
        };
        for (const Passo& passo : passos) {
            SCOPED_TRACE(passo.nome);
            passo.acao();
            QApplication::processEvents();
            EXPECT_EQ(QFileInfo(dialogo.PastaAtual()).canonicalFilePath(), passo.pastaAtual);
            EXPECT_EQ(aceitar->text().toStdString(), "&Restaurar");
        }
    });
}
