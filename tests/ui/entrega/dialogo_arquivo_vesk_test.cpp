// The program's file dialog, as the user sees it: the kinds of the program's own files, the
// dates and the filters read in Portuguese whatever the system's language.

#include "ui/entrega/dialogo_arquivo_vesk.h"

#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <map>

#include "tests/ui/apoio/aplicacao_teste.h"
#include "tests/ui/apoio/espera_teste.h"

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

    // Runs the restore dialog over the folder and reads it once its list is filled.
    Visto VerRestauracao()
    {
        Visto visto;
        QTimer::singleShot(0, qApp, [&] {
            auto* dialogo = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialogo) {
                ADD_FAILURE() << "no file dialog open";
                return;
            }
            auto* lista = dialogo->findChild<QTreeView*>(QStringLiteral("treeView"));
            const auto linhas = [lista] { return lista->model()->rowCount(lista->rootIndex()); };
            EXPECT_TRUE(EsperarQue([&] { return linhas() == 3; }));
            const QAbstractItemModel& modelo = *lista->model();
            for (int i = 0; i < linhas(); ++i) {
                const auto celula = [&](int coluna) {
                    return modelo.index(i, coluna, lista->rootIndex()).data().toString();
                };
                visto.linhas[celula(0)] = {celula(2), celula(3)};
            }
            auto* tipos = dialogo->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
            for (int i = 0; i < tipos->count(); ++i)
                visto.filtros << tipos->itemText(i);
            dialogo->reject();
        });
        TOpenDialogVesk dialogo;
        dialogo.SetMultiplos(true);
        dialogo.SetPastaInicial(pasta.path());
        const QString m = QString(11, u'?') + QStringLiteral("-VESK-2006-2005");
        dialogo.SetFiltro(QStringLiteral("Arquivos VESK-2006-2005|") + m + QStringLiteral("-ORIGI.DBK;") + m +
                          QStringLiteral("-RETIF.DBK;") + m + QStringLiteral("-ORIGI.DEC;") + m +
                          QStringLiteral("-RETIF.DEC"));
        EXPECT_FALSE(dialogo.Executar());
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
