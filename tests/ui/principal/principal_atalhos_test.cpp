// The keys beside the main menu's captions, typed where the user types: in a field of the ficha
// shown, which nearly always has the focus. The menu's command runs, not the field's own use of
// the key; a dialog over the window keeps its own keys.

#include <QAction>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "model/id_declaracao.h"
#include "tests/support/msg_gravador.h"
#include "tests/ui/apoio/janela_principal_teste.h"
#include "ui/dialogos/excluir_declaracao.h"
#include "ui/impressao/impressao.h"
#include "ui/principal/pendencias.h"
#include "ui/widgets/edit_valor.h"
#include "ui/widgets/lista_declaracoes.h"

namespace
{

const QString CpfAtalhos = QStringLiteral("11144477735");

class AtalhosTest : public JanelaPrincipalTeste
{
  protected:
    void SetUp() override
    {
        JanelaPrincipalTeste::SetUp();
        ArmazenarNova(QStringLiteral("52998224725"), true, QStringLiteral("MARIA DE SOUZA"));
        janela->SetDeclaracao(ArmazenarNova(CpfAtalhos, true));
        janela->FormActivate();
        // Which commands ran, in order, whatever their screens then do.
        for (QAction* acao : janela->menuBar()->findChildren<QAction*>())
            QObject::connect(acao, &QAction::triggered, janela.get(),
                             [this, acao] { disparados << acao->objectName(); });
    }

    // Typed as the keyboard types it, into the field, with the window active. A command that
    // would close the open declaration first is told No.
    void Teclar(QWidget* campo, QKeyCombination tecla)
    {
        Ativar(*janela);
        Focar(campo);
        ASSERT_TRUE(campo->hasFocus());
        disparados.clear();
        mensagens->Limpar();
        mensagens->Responder(TResultadoModal::Nao);
        QTest::keyClick(campo, tecla.key(), tecla.keyboardModifiers());
    }

    template <class T> T* Campo(const char* nome) const
    {
        auto* campo = janela->FichaAtual()->findChild<T*>(QString::fromLatin1(nome));
        EXPECT_NE(campo, nullptr) << nome;
        return campo;
    }

    QStringList disparados;
    EscopoMsgGravador mensagens;
};

QString Pergunta(const char* proposito)
{
    return QStringLiteral("Para %1, é necessário fechar a atual. Deseja fechar?")
        .arg(QString::fromUtf8(proposito));
}

TEST_F(AtalhosTest, EveryMainMenuShortcutTypedInAFichaFieldRunsItsCommand)
{
    // A field whose exit says nothing: a command that closes the declaration leaves the field
    // before it asks, and a field's own warning would come first.
    auto* titulo = Campo<QLineEdit>("LBLEDTEndereco");
    ASSERT_NE(titulo, nullptr);
    Focar(titulo);
    QTest::keyClicks(titulo, QStringLiteral("RUA"));

    // Every key the menu shows, so that a key added to it is added here too.
    QStringList comAtalho;
    for (const QAction* acao : janela->menuBar()->findChildren<QAction*>())
        if (!acao->shortcut().isEmpty())
            comAtalho << acao->objectName();
    comAtalho.sort();
    struct Caso {
        const char* comando;
        QKeyCombination tecla;
        const char* proposito; // the question a command asks before it closes the open declaration
    };
    // Last, the one that closes the window.
    const Caso casos[] = {
        {"miNova", Qt::CTRL | Qt::Key_N, "criar uma nova declaração"},
        {"miAbrir", Qt::CTRL | Qt::Key_A, "abrir uma declaração"},
        {"miImportarExercAnterior", Qt::CTRL | Qt::Key_M, "Importar dados de uma declaração do ano anterior"},
        {"miPreparar", Qt::CTRL | Qt::Key_G, "gravar uma declaração"},
        {"MiInternet", Qt::CTRL | Qt::Key_I, "transmitir declaração via Internet"},
        {"miGravar", Qt::CTRL | Qt::Key_B, "fazer a cópia de segurança"},
        {"miRestaurar", Qt::CTRL | Qt::Key_T, "restaurar a cópia de segurança"},
        {"miPendencias", QKeyCombination(Qt::Key_F5), nullptr},
        {"miPrintDeclaracao", Qt::CTRL | Qt::Key_P, nullptr},
        {"miSair", Qt::ALT | Qt::Key_F4, nullptr},
    };
    QStringList daTabela;
    for (const Caso& caso : casos)
        daTabela << QString::fromLatin1(caso.comando);
    daTabela.sort();
    ASSERT_EQ(comAtalho, daTabela);

    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.comando);
        const QString comando = QString::fromLatin1(caso.comando);
        bool impressao = false;
        if (comando == QLatin1String("miPrintDeclaracao")) {
            TesteComAplicacao::AoMostrar<TfrImpressao>(janela.get(), [&impressao](TfrImpressao* dialogo) {
                impressao = true;
                dialogo->reject();
            });
        }
        ASSERT_NO_FATAL_FAILURE(Teclar(titulo, caso.tecla));
        EXPECT_EQ(disparados, QStringList{comando});
        if (comando == QLatin1String("miSair"))
            break; // the window closed the declaration, and its fichas with it
        EXPECT_FALSE(titulo->hasSelectedText()) << "the field took the key";
        if (caso.proposito) {
            EXPECT_EQ(mensagens->Textos(), QStringList{Pergunta(caso.proposito)});
            EXPECT_NE(janela->GetDeclaracao(), nullptr) << "answered No: the declaration stays open";
        }
        if (comando == QLatin1String("miPendencias")) {
            ASSERT_NE(TfmPendencia::Atual(), nullptr);
            EXPECT_TRUE(TfmPendencia::Atual()->isVisible());
        }
        if (comando == QLatin1String("miPrintDeclaracao")) {
            EXPECT_TRUE(impressao);
        }
    }
    EXPECT_FALSE(janela->isVisible());
    EXPECT_EQ(janela->GetDeclaracao(), nullptr);
}

// Ctrl+A, the key a field takes for itself, in each kind of field the fichas type in.
TEST_F(AtalhosTest, CtrlAOpensFromEveryKindOfField)
{
    ClicarNaArvore(QStringLiteral("Bens e Direitos"));
    ASSERT_EQ(janela->FichaAtual()->GetTitulo(), QStringLiteral("Bens e Direitos"));
    QWidget* const campos[] = {Campo<QPlainTextEdit>("meDiscriminacao"), Campo<TEditValor>("ceValorAnoBase")};
    for (QWidget* campo : campos) {
        ASSERT_NE(campo, nullptr);
        SCOPED_TRACE(campo->objectName().toStdString());
        ASSERT_NO_FATAL_FAILURE(Teclar(campo, Qt::CTRL | Qt::Key_A));
        EXPECT_EQ(disparados, QStringList{QStringLiteral("miAbrir")});
        EXPECT_EQ(mensagens->Textos(), QStringList{Pergunta("abrir uma declaração")});
    }
}

// The deletion dialog, over the window, keeps Ctrl+A for its list: every row is selected.
TEST_F(AtalhosTest, TheDeletionListKeepsCtrlAForItsRows)
{
    mensagens->Responder(TResultadoModal::Sim); // closes the open declaration first
    int linhas = -1;
    TesteComAplicacao::AoMostrar<TfrExcluir>(janela.get(), [&](TfrExcluir* dialogo) {
        QTreeWidget* lista = dialogo->Lista()->ListView();
        QTest::keyClick(lista, Qt::Key_A, Qt::ControlModifier);
        linhas = static_cast<int>(lista->selectedItems().size());
        dialogo->findChild<QPushButton*>(QStringLiteral("btFechar"))->click();
    });
    janela->findChild<QAction*>(QStringLiteral("miExcluir"))->trigger();
    EXPECT_EQ(linhas, 2);
    EXPECT_EQ(disparados, QStringList{QStringLiteral("miExcluir")});
}

} // namespace
