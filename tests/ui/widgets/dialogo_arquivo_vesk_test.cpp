// The program's file dialog, as the user sees it: the kinds of the program's own files, the
// dates and the filters read in Portuguese whatever the system's language.

#include "ui/widgets/dialogo_arquivo_vesk.h"

#include <QComboBox>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <algorithm>
#include <fcntl.h>
#include <functional>
#include <map>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

#include "delivery/unidades.h"
#include "model/motivo_sistema.h"
#include "tests/support/msg_gravador.h"
#include "tests/support/prazo.h"
#include "tests/support/usuario_comum.h"
#include "tests/ui/apoio/aplicacao_teste.h"
#include "tests/ui/apoio/espera_teste.h"
#include "ui/aplicacao/traducao_qt.h"
#include "ui/widgets/janela_arquivo.h"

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

// ---------------------------------------------------------------------------------------------
// The dialog as a user drives it, in each form the screens open it in.

namespace
{

// A form of the dialog as a screen opens it.
struct Forma {
    const char* nome;
    bool somentePastas;
    bool multiplos;
    unsigned partes;
    QString filtro;
};

const QString kMascaraAnterior = QString(11, u'?') + QStringLiteral("-VESK-2005-2004");
const QString kMascaraAtual = QString(11, u'?') + QStringLiteral("-VESK-2006-2005");
constexpr unsigned kPastaSo =
    TOpenDialogVesk::ParteOk | TOpenDialogVesk::ParteCancelar | TOpenDialogVesk::ParteUnidade;

const Forma kFormas[] = {
    {"the recording's Pasta", true, false, kPastaSo, {}},
    {"the import screens' Pasta...", true, false, kPastaSo, {}},
    {"last year's import", false, true, TOpenDialogVesk::TodasAsPartes & ~TOpenDialogVesk::ParteNomeArquivo,
     QStringLiteral("Arquivos VESK-2005-2004|") + kMascaraAnterior + QStringLiteral("-ORIGI.DEC;") +
         kMascaraAnterior + QStringLiteral("-ORIGI.DBK")},
    {"the restore", false, true, TOpenDialogVesk::TodasAsPartes,
     QStringLiteral("Arquivos VESK-2006-2005|") + kMascaraAtual + QStringLiteral("-ORIGI.DBK;") +
         kMascaraAtual + QStringLiteral("-ORIGI.DEC")},
    {"the transmission's folder", false, false, TOpenDialogVesk::TodasAsPartes,
     QStringLiteral("Declarações-2006-2005|") + kMascaraAtual + QStringLiteral("-?????.DEC")},
};

struct EscolhaNoDialogo {
    bool aceita = false;
    QString pasta;
};

// The folders the user walks: the home folder of the run holds `sub` and `a`, which holds a `sub`
// of its own.
class DialogoComoUsuarioTest : public TesteComAplicacao
{
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(raiz.isValid());
        for (const char* pasta : {"sub", "a/sub"})
            ASSERT_TRUE(QDir(raiz.path()).mkpath(QString::fromLatin1(pasta)));
        homeAntes = qgetenv("HOME");
        qputenv("HOME", QFile::encodeName(raiz.path()));
    }
    void TearDown() override { qputenv("HOME", homeAntes); }

    QString Raiz() const { return QDir::cleanPath(raiz.path()); }
    QString A() const { return Raiz() + QStringLiteral("/a"); }

    // Runs the dialog in `forma` at `inicial`; `passos` drive its window once it shows, and whatever
    // is still open after them is cancelled.
    static EscolhaNoDialogo Executar(const Forma& forma, const QString& inicial,
                                     const std::function<void(TJanelaArquivoVesk&)>& passos)
    {
        TOpenDialogVesk dialogo;
        dialogo.SetSomentePastas(forma.somentePastas);
        dialogo.SetMultiplos(forma.multiplos);
        dialogo.SetPartes(forma.partes);
        dialogo.SetFiltro(forma.filtro);
        if (forma.somentePastas)
            dialogo.SetNomeArquivo(QStringLiteral("NONAME.EXT"));
        dialogo.SetPastaInicial(inicial);
        QTimer::singleShot(0, qApp, [&passos] {
            auto* janela = dynamic_cast<TJanelaArquivoVesk*>(QApplication::activeModalWidget());
            if (!janela) {
                ADD_FAILURE() << "no file dialog open";
                return;
            }
            passos(*janela);
            if (QApplication::activeModalWidget() == janela)
                janela->reject();
        });
        EscolhaNoDialogo escolha;
        escolha.aceita = dialogo.Executar();
        escolha.pasta = dialogo.Pasta();
        return escolha;
    }

    static QTreeView& Lista(TJanelaArquivoVesk& janela) { return *janela.Lista(); }

    // The row of the folder shown named `nome`, once listed.
    static QModelIndex Linha(TJanelaArquivoVesk& janela, const QString& nome)
    {
        QTreeView& lista = Lista(janela);
        QModelIndex achada;
        EXPECT_TRUE(EsperarQue([&] {
            for (int i = 0; i < lista.model()->rowCount(lista.rootIndex()); ++i)
                if (const QModelIndex linha = lista.model()->index(i, 0, lista.rootIndex());
                    linha.data().toString() == nome)
                    return (achada = linha).isValid();
            return false;
        })) << nome.toStdString()
            << " is not listed in " << janela.PastaAtual().toStdString();
        return achada;
    }

    // The names the list shows, in its order (joined by " | "), once it shows `quantos` with their
    // details.
    static std::string Nomes(TJanelaArquivoVesk& janela, int quantos)
    {
        QTreeView& lista = Lista(janela);
        const QAbstractItemModel& modelo = *lista.model();
        EXPECT_TRUE(EsperarQue([&] {
            if (modelo.rowCount(lista.rootIndex()) != quantos)
                return false;
            for (int i = 0; i < quantos; ++i)
                if (modelo.index(i, ModeloPastas::ColunaData, lista.rootIndex()).data().toString().isEmpty())
                    return false;
            return true;
        }));
        QStringList nomes;
        for (int i = 0; i < modelo.rowCount(lista.rootIndex()); ++i)
            nomes << modelo.index(i, 0, lista.rootIndex()).data().toString();
        return nomes.join(QStringLiteral(" | ")).toStdString();
    }

    static std::string Juntos(const QStringList& nomes)
    {
        return nomes.join(QStringLiteral(" | ")).toStdString();
    }

    static void Clicar(TJanelaArquivoVesk& janela, const QString& nome)
    {
        const QModelIndex linha = Linha(janela, nome);
        ASSERT_TRUE(linha.isValid());
        QTest::mouseClick(Lista(janela).viewport(), Qt::LeftButton, {},
                          Lista(janela).visualRect(linha).center());
    }

    static bool Mostra(TJanelaArquivoVesk& janela, const QString& pasta)
    {
        return EsperarQue([&] { return janela.PastaAtual() == pasta; });
    }

    template <class T> static T* Parte(TJanelaArquivoVesk& janela, const char* nome)
    {
        auto* parte = janela.findChild<T*>(QString::fromLatin1(nome));
        EXPECT_NE(parte, nullptr) << nome;
        return parte;
    }

    static QComboBox& Procurar(TJanelaArquivoVesk& janela)
    {
        return *Parte<QComboBox>(janela, "lookInCombo");
    }
    static QListWidget& Lugares(TJanelaArquivoVesk& janela) { return *Parte<QListWidget>(janela, "sidebar"); }

    static void Salvar(TJanelaArquivoVesk& janela)
    {
        QTest::mouseClick(Parte<QDialogButtonBox>(janela, "buttonBox")->button(QDialogButtonBox::Open),
                          Qt::LeftButton);
    }

    // Types `texto` into the look-in box and presses Enter.
    static void DigitarEmProcurar(TJanelaArquivoVesk& janela, const QString& texto)
    {
        QComboBox& procurar = Procurar(janela);
        procurar.setFocus();
        ASSERT_NE(procurar.lineEdit(), nullptr) << "the look-in box takes no typing";
        procurar.lineEdit()->selectAll();
        QTest::keyClicks(&procurar, texto);
        QTest::keyClick(&procurar, Qt::Key_Return);
    }

    // Moves in the places with the arrows from "Computador" to the user's folder, and presses Enter.
    static void AbrirPessoalPelosLugares(TJanelaArquivoVesk& janela)
    {
        QListWidget& lugares = Lugares(janela);
        lugares.setFocus();
        lugares.setCurrentRow(0);
        QTest::keyClick(&lugares, Qt::Key_Down);
        QTest::keyClick(&lugares, Qt::Key_Down);
        EXPECT_EQ(lugares.currentItem()->text().toStdString(), Unidades::kPessoalNome.toStdString());
        QTest::keyClick(&lugares, Qt::Key_Return);
    }

    QTemporaryDir raiz;
    QByteArray homeAntes;
};

} // namespace

// In the folder forms, whose name field is hidden: a folder clicked once, then the user goes to the
// folder above it by any way there is; "Salvar" chooses the folder shown, never the one clicked
// before in another folder.
TEST_F(DialogoComoUsuarioTest, TheFolderChosenIsTheFolderShownAfterEveryWayOfNavigating)
{
    struct Navegacao {
        const char* nome;
        std::function<void(TJanelaArquivoVesk&)> antes; // up to the folder `a` shown, a way back behind it
        std::function<void(TJanelaArquivoVesk&)> navegar;
    };
    const auto botao = [](const char* nome) {
        return [nome](TJanelaArquivoVesk& janela) { Parte<QToolButton>(janela, nome)->click(); };
    };
    const auto emA = [this](TJanelaArquivoVesk& janela) { janela.IrPara(A()); };
    const Navegacao navegacoes[] = {
        {"Pasta acima", emA, botao("toParentButton")},
        {"Voltar",
         [this](TJanelaArquivoVesk& janela) {
             janela.IrPara(Raiz());
             janela.IrPara(A());
         },
         botao("backButton")},
        {"Avançar",
         [this](TJanelaArquivoVesk& janela) {
             janela.IrPara(A());
             janela.IrPara(Raiz());
             Parte<QToolButton>(janela, "backButton")->click();
         },
         botao("forwardButton")},
        {"a place clicked", emA,
         [](TJanelaArquivoVesk& janela) {
             QListWidget& lugares = Lugares(janela);
             const auto itens = lugares.findItems(Unidades::kPessoalNome, Qt::MatchExactly);
             ASSERT_EQ(itens.size(), 1);
             QTest::mouseClick(lugares.viewport(), Qt::LeftButton, {},
                               lugares.visualItemRect(itens[0]).center());
         }},
        {"a place opened with the arrows and Enter", emA, AbrirPessoalPelosLugares},
        {"the look-in list", emA,
         [this](TJanelaArquivoVesk& janela) {
             QComboBox& procurar = Procurar(janela);
             const int lugar = procurar.findData(Raiz());
             ASSERT_GE(lugar, 0);
             procurar.setCurrentIndex(lugar);
             emit procurar.activated(lugar);
         }},
        {"a folder typed in the look-in box", emA,
         [this](TJanelaArquivoVesk& janela) { DigitarEmProcurar(janela, Raiz()); }},
        {"Backspace", emA,
         [](TJanelaArquivoVesk& janela) { QTest::keyClick(&Lista(janela), Qt::Key_Backspace); }},
        {"Alt+Up", emA,
         [](TJanelaArquivoVesk& janela) { QTest::keyClick(&Lista(janela), Qt::Key_Up, Qt::AltModifier); }},
    };
    for (const Forma& forma : {kFormas[0], kFormas[1]}) {
        for (const Navegacao& navegacao : navegacoes) {
            SCOPED_TRACE(std::string(forma.nome) + ", " + navegacao.nome);
            const EscolhaNoDialogo escolha = Executar(forma, Raiz(), [&](TJanelaArquivoVesk& janela) {
                navegacao.antes(janela);
                ASSERT_TRUE(Mostra(janela, A()));
                Clicar(janela, QStringLiteral("sub"));
                Lista(janela).setFocus();
                navegacao.navegar(janela);
                ASSERT_TRUE(Mostra(janela, Raiz())) << janela.PastaAtual().toStdString();
                Salvar(janela);
            });
            EXPECT_TRUE(escolha.aceita);
            EXPECT_EQ(escolha.pasta.toStdString(), Raiz().toStdString());
        }
    }
}

// In every form: the dialog opens with the focus where a path can be typed, and a folder typed there
// or in the look-in box opens with Enter; Enter on a folder of the list opens it, and in the places the
// arrows move and Enter opens. None of it chooses anything.
TEST_F(DialogoComoUsuarioTest, EveryFormTakesATypedFolderAndOpensFoldersWithEnter)
{
    for (const Forma& forma : kFormas) {
        SCOPED_TRACE(forma.nome);
        const EscolhaNoDialogo escolha = Executar(forma, Raiz(), [this](TJanelaArquivoVesk& janela) {
            ASSERT_TRUE(EsperarQue([&] {
                QWidget* foco = QApplication::focusWidget();
                return foco && janela.isAncestorOf(foco);
            }));
            QWidget* foco = QApplication::focusWidget();
            QTest::keyClicks(foco, A());
            QTest::keyClick(foco, Qt::Key_Return);
            EXPECT_TRUE(Mostra(janela, A())) << "typed at once into " << foco->objectName().toStdString();
            ASSERT_TRUE(janela.isVisible());

            DigitarEmProcurar(janela, Raiz());
            EXPECT_TRUE(Mostra(janela, Raiz()));
            ASSERT_TRUE(janela.isVisible());

            const QModelIndex a = Linha(janela, QStringLiteral("a"));
            Lista(janela).setFocus();
            Lista(janela).setCurrentIndex(a);
            QTest::keyClick(&Lista(janela), Qt::Key_Return);
            EXPECT_TRUE(Mostra(janela, A()));
            ASSERT_TRUE(janela.isVisible());

            AbrirPessoalPelosLugares(janela);
            EXPECT_TRUE(Mostra(janela, Raiz()));
            EXPECT_TRUE(janela.isVisible());
        });
        EXPECT_FALSE(escolha.aceita);
    }
}

// In every form, the name and kind rows shown or hidden: the list reaches down to the rows under it
// (no grey left under it), and the look-in box and the buttons stand where they stand in the other
// forms.
TEST_F(DialogoComoUsuarioTest, EveryFormLaysTheListAndItsPartsOutAlike)
{
    // Where the look-in box and the buttons stand, from the dialog's left, right and bottom edges.
    std::optional<std::vector<int>> primeiras;
    for (const Forma& forma : kFormas) {
        SCOPED_TRACE(forma.nome);
        Executar(forma, Raiz(), [&](TJanelaArquivoVesk& janela) {
            janela.resize(760, 540);
            QApplication::processEvents();
            QTreeView& lista = Lista(janela);
            auto* botoes = Parte<QDialogButtonBox>(janela, "buttonBox");
            const auto em = [&janela](const QWidget* parte) {
                return QRect(parte->mapTo(&janela, QPoint()), parte->size());
            };
            // Under the list, the first part shown: the name, the kind or the buttons.
            int abaixo = janela.height();
            for (const QWidget* parte : std::initializer_list<const QWidget*>{
                     Parte<QLineEdit>(janela, "fileNameEdit"), Parte<QComboBox>(janela, "fileTypeCombo"),
                     botoes->button(QDialogButtonBox::Open)})
                if (parte->isVisible())
                    abaixo = std::min(abaixo, em(parte).top());
            const int folga = abaixo - em(&lista).bottom();
            EXPECT_LE(folga, 3 * janela.style()->pixelMetric(QStyle::PM_LayoutVerticalSpacing)) << folga;
            const QRect procurar = em(&Procurar(janela));
            const QRect ok = em(botoes->button(QDialogButtonBox::Open));
            const QRect cancelar = em(botoes->button(QDialogButtonBox::Cancel));
            const std::vector<int> medidas{procurar.left(),
                                           janela.width() - procurar.right(),
                                           janela.width() - ok.left(),
                                           janela.height() - ok.top(),
                                           janela.width() - cancelar.left(),
                                           janela.height() - cancelar.top()};
            if (!primeiras)
                primeiras = medidas;
            EXPECT_EQ(medidas, *primeiras) << janela.width() << "x" << janela.height();
        });
    }
}

// A click on a heading sorts by it, again the other way; folders stay first.
TEST_F(DialogoComoUsuarioTest, AClickOnAHeadingSortsByItFoldersFirst)
{
    struct Arquivo {
        const char* nome;
        int tamanho;
        int dias; // how long ago it changed
    };
    for (const Arquivo& arquivo :
         {Arquivo{"b.txt", 30, 1}, Arquivo{"a.DEC", 10, 3}, Arquivo{"c.DBK", 20, 2}}) {
        QFile escrito(QDir(Raiz()).filePath(QString::fromLatin1(arquivo.nome)));
        ASSERT_TRUE(escrito.open(QIODevice::WriteOnly));
        escrito.write(QByteArray(arquivo.tamanho, 'x'));
        escrito.close();
        const QDateTime quando = QDateTime::currentDateTime().addDays(-arquivo.dias);
        ASSERT_TRUE(escrito.open(QIODevice::ReadWrite));
        ASSERT_TRUE(escrito.setFileTime(quando, QFileDevice::FileModificationTime));
    }
    // The two folders were made a moment apart: given one date, they keep their name order among
    // themselves whatever the clock's tick did between them.
    const struct timespec mesmaData[2] = {{1'700'000'000, 0}, {1'700'000'000, 0}};
    for (const char* pasta : {"a", "sub"})
        ASSERT_EQ(
            ::utimensat(AT_FDCWD,
                        QFile::encodeName(QDir(Raiz()).filePath(QString::fromLatin1(pasta))).constData(),
                        mesmaData, 0),
            0);
    const Forma todos{"every file", false, false, TOpenDialogVesk::TodasAsPartes, QStringLiteral("Todos|*")};
    Executar(todos, Raiz(), [](TJanelaArquivoVesk& janela) {
        QHeaderView& cabecalho = *Lista(janela).header();
        const auto clicar = [&](int coluna) {
            QTest::mouseClick(
                cabecalho.viewport(), Qt::LeftButton, {},
                QPoint(cabecalho.sectionViewportPosition(coluna) + cabecalho.sectionSize(coluna) / 2,
                       cabecalho.height() / 2));
        };
        const QStringList pastas{QStringLiteral("a"), QStringLiteral("sub")};
        EXPECT_EQ(Nomes(janela, 5), Juntos(pastas + QStringList({"a.DEC", "b.txt", "c.DBK"})));
        struct Ordem {
            int coluna;
            QStringList crescente; // the files; descending, the other way
        };
        for (const Ordem& ordem : {Ordem{ModeloPastas::ColunaTamanho, {"a.DEC", "c.DBK", "b.txt"}},
                                   Ordem{ModeloPastas::ColunaTipo, {"b.txt", "c.DBK", "a.DEC"}},
                                   Ordem{ModeloPastas::ColunaData, {"a.DEC", "c.DBK", "b.txt"}},
                                   Ordem{ModeloPastas::ColunaNome, {"a.DEC", "b.txt", "c.DBK"}}}) {
            SCOPED_TRACE(ordem.coluna);
            clicar(ordem.coluna);
            EXPECT_EQ(Nomes(janela, 5), Juntos(pastas + ordem.crescente));
            clicar(ordem.coluna);
            QStringList decrescente = ordem.crescente;
            std::reverse(decrescente.begin(), decrescente.end());
            EXPECT_EQ(Nomes(janela, 5), Juntos(QStringList({"sub", "a"}) + decrescente));
            clicar(ordem.coluna);
        }
    });
}

// "Declaração (*.DEC)" lists every declaration file there, whatever its name.
TEST_F(DialogoComoUsuarioTest, AKindsFilterListsWhatItsLabelSays)
{
    for (const char* nome : {"11144477735-VESK-2006-2005-ORIGI.DEC", "copia de declaracao.dec", "copia.DBK"})
        QFile(QDir(Raiz()).filePath(QString::fromLatin1(nome))).open(QIODevice::WriteOnly);
    Executar(kFormas[3], Raiz(), [](TJanelaArquivoVesk& janela) {
        QComboBox& tipos = *Parte<QComboBox>(janela, "fileTypeCombo");
        const int declaracoes = tipos.findText(QStringLiteral("Declaração (*.DEC)"));
        ASSERT_GE(declaracoes, 0);
        tipos.setCurrentIndex(declaracoes);
        EXPECT_EQ(Nomes(janela, 4),
                  Juntos({"a", "sub", "11144477735-VESK-2006-2005-ORIGI.DEC", "copia de declaracao.dec"}));
    });
}

// A folder this user may not read is told as such, with whose it is and what helps, in a strip that
// leaves the list its height.
TEST_F(DialogoComoUsuarioTest, AFolderTheUserMayNotReadIsToldWithItsOwner)
{
    const QString fechada = Raiz() + QStringLiteral("/fechada");
    ASSERT_TRUE(QDir().mkpath(fechada));
    ASSERT_TRUE(usuario_comum::DarAoUsuarioComum(Raiz()));
    // Another user's as root; the user's own, closed to himself, otherwise.
    ASSERT_TRUE(::geteuid() != 0 || usuario_comum::DarAoRoot(fechada));
    ASSERT_EQ(::chmod(QFile::encodeName(fechada).constData(), ::geteuid() == 0 ? 0700 : 0), 0);
    struct stat info = {};
    ASSERT_EQ(::stat(QFile::encodeName(fechada).constData(), &info), 0);
    const QString dono = NomeDoUsuario(info.st_uid);

    const usuario_comum::ComoUsuarioComum comum;
    ASSERT_TRUE(comum.Valido());
    for (const Forma& forma : {kFormas[0], kFormas[3]}) {
        SCOPED_TRACE(forma.nome);
        Executar(forma, Raiz(), [&](TJanelaArquivoVesk& janela) {
            janela.resize(760, 540);
            janela.IrPara(fechada);
            auto* aviso = Parte<QLabel>(janela, "semResposta");
            ASSERT_TRUE(EsperarQue([&] { return aviso->isVisible(); }));
            const QString texto = aviso->text();
            EXPECT_TRUE(texto.contains(QStringLiteral("Permissão negada"))) << texto.toStdString();
            EXPECT_TRUE(texto.contains(fechada)) << texto.toStdString();
            EXPECT_TRUE(texto.contains(QStringLiteral("usuário ") + dono)) << texto.toStdString();
            EXPECT_TRUE(texto.contains(QStringLiteral("corrija as permissões"))) << texto.toStdString();
            QApplication::processEvents();
            EXPECT_LE(aviso->height(), 4 * aviso->fontMetrics().lineSpacing()) << aviso->height();
            EXPECT_GE(Lista(janela).height(), 4 * aviso->height()) << Lista(janela).height();
        });
    }
}

// A name that is not UTF-8 (a Latin-1 "çã" from an old drive) is listed as Latin-1 reads it and the
// folder opens; what is in it cannot be used by the rest of the program, and choosing it says so.
TEST_F(DialogoComoUsuarioTest, ALatin1NameIsListedAndEntered)
{
    const QByteArray latin1 = QFile::encodeName(Raiz()) + "/Declara\xe7\xe3o";
    ASSERT_EQ(::mkdir(latin1.constData(), 0755), 0);
    const int arquivo = ::open((latin1 + "/x.DEC").constData(), O_CREAT | O_WRONLY, 0644);
    ASSERT_GE(arquivo, 0);
    ::close(arquivo);
    const QString nome = QString::fromLatin1("Declara\xe7\xe3o");
    EscopoMsgGravador mensagens;
    const Forma todos{"every file", false, false, TOpenDialogVesk::TodasAsPartes, QStringLiteral("Todos|*")};
    const EscolhaNoDialogo escolha = Executar(todos, Raiz(), [&](TJanelaArquivoVesk& janela) {
        const QModelIndex pasta = Linha(janela, nome);
        ASSERT_TRUE(pasta.isValid());
        Clicar(janela, nome);
        QTest::mouseDClick(Lista(janela).viewport(), Qt::LeftButton, {},
                           Lista(janela).visualRect(pasta).center());
        ASSERT_TRUE(Mostra(janela, Raiz() + u'/' + nome)) << janela.PastaAtual().toStdString();
        EXPECT_EQ(Nomes(janela, 1), "x.DEC");
        Clicar(janela, QStringLiteral("x.DEC"));
        Salvar(janela);
        EXPECT_TRUE(janela.isVisible());
    });
    EXPECT_FALSE(escolha.aceita);
    ASSERT_EQ(mensagens->Textos().size(), 1);
    EXPECT_TRUE(mensagens->Textos().value(0).contains(QStringLiteral("UTF-8")))
        << mensagens->Textos().value(0).toStdString();
    // Qt's own removal of the test's folder could not spell the name either.
    EXPECT_EQ(::unlink((latin1 + "/x.DEC").constData()), 0);
    EXPECT_EQ(::rmdir(latin1.constData()), 0);
}
