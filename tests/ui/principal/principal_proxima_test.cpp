// "Próxima ficha" on the tool bar, as the user presses it: from every ficha of both models it
// shows the ficha that follows, and the node selected in the list of fichas is always the ficha
// shown, also after a field's exit refused what was typed.

#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <algorithm>
#include <functional>
#include <vector>

#include "model/msg_erro.h"
#include "persistence/i_fachada_vesk.h"
#include "tests/support/gravacao_falha.h"
#include "tests/support/msg_gravador.h"
#include "tests/ui/apoio/espera_teste.h"
#include "tests/ui/apoio/janela_principal_teste.h"
#include "tests/ui/apoio/oferta_importacao_teste.h"
#include "ui/comum/exibidor_dialogo_qt.h"
#include "ui/fichas/base/frame_generico.h"
#include "ui/principal/principal.h"

namespace
{

class ProximaFichaTest : public JanelaPrincipalTeste
{
  protected:
    QToolButton* Proxima() const { return janela->findChild<QToolButton*>(QStringLiteral("tbProximo")); }
    QTreeWidgetItem* NoSelecionado() const { return janela->TreeView()->currentItem(); }

    void Abrir(const QString& cpf, bool completa)
    {
        ASSERT_NE(ArmazenarNova(cpf, completa), nullptr);
        janela->SetDeclaracao(execucao->Fachada()->RecuperarIdDeclaracao(cpf));
        Ativar(*janela);
    }

    // The nodes that show a ficha, in the order "Próxima ficha" walks them.
    std::vector<QTreeWidgetItem*> Folhas() const
    {
        std::vector<QTreeWidgetItem*> folhas;
        for (QTreeWidgetItem* no : janela->NosEmOrdem())
            if (janela->FichaDoNo(no))
                folhas.push_back(no);
        return folhas;
    }

    // The node selected is the ficha shown: the current ficha, on screen, alone in its panel,
    // its title over it.
    void VerificarQueConcordam() const
    {
        QTreeWidgetItem* no = NoSelecionado();
        ASSERT_NE(no, nullptr);
        TFrameGenerico* ficha = janela->FichaDoNo(no);
        ASSERT_NE(ficha, nullptr) << no->text(0).toStdString();
        EXPECT_EQ(janela->FichaAtual(), ficha) << no->text(0).toStdString();
        EXPECT_TRUE(ficha->isVisible()) << no->text(0).toStdString();
        EXPECT_TRUE(no->isSelected()) << no->text(0).toStdString();
        EXPECT_EQ(janela->TituloPainel(), ficha->GetTitulo()) << no->text(0).toStdString();
        const auto* painel = janela->findChild<QWidget*>(QStringLiteral("painelFichas"));
        for (const auto* outra : painel->findChildren<TFrameGenerico*>(Qt::FindDirectChildrenOnly))
            EXPECT_TRUE(outra == ficha || !outra->isVisible())
                << outra->GetTitulo().toStdString() << " shown under " << no->text(0).toStdString();
    }

    // Runs `acao`, answering with OK every message box it shows, as the user would; answers
    // the texts of the boxes and keeps in `selecionados` the node selected as each one shows.
    QStringList AtenderCaixas(const std::function<void()>& acao,
                              std::vector<QTreeWidgetItem*>* selecionados = nullptr)
    {
        QStringList textos;
        QTimer atendente;
        QObject::connect(&atendente, &QTimer::timeout, [this, &textos, selecionados] {
            if (auto* caixa = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                textos << caixa->text();
                if (selecionados)
                    selecionados->push_back(NoSelecionado());
                QAbstractButton* ok = caixa->button(QMessageBox::Ok);
                ok ? ok->click() : caixa->accept();
            }
        });
        atendente.start(10);
        acao();
        atendente.stop();
        return textos;
    }

    void PressionarProxima()
    {
        QTest::mouseClick(Proxima(), Qt::LeftButton);
        QApplication::processEvents();
    }

    OfertaImportacaoTeste oferta; // the rural fichas offer an import as they open
};

// A new declaration, nothing typed: every press shows the next ficha, none is skipped, no field
// left untouched complains, and the last node leaves nothing further to press.
TEST_F(ProximaFichaTest, FromEveryFichaOfBothModelsNextShowsTheFollowingOne)
{
    EscopoMsgGravador mensagens;
    for (const bool completa : {true, false}) {
        SCOPED_TRACE(completa ? "completa" : "simplificada");
        ASSERT_NO_FATAL_FAILURE(
            Abrir(completa ? QStringLiteral("11144477735") : QStringLiteral("52998224725"), completa));
        const auto folhas = Folhas();
        ASSERT_GT(folhas.size(), 10u);
        ASSERT_EQ(NoSelecionado(), folhas.front());
        for (std::size_t i = 1; i < folhas.size(); ++i) {
            const std::string de =
                folhas[i - 1]->text(0).toStdString() + " (" +
                (folhas[i - 1]->parent() ? folhas[i - 1]->parent()->text(0).toStdString() : std::string()) +
                ")";
            SCOPED_TRACE("de " + de);
            mensagens->Limpar();
            ASSERT_TRUE(Proxima()->isEnabled());
            PressionarProxima();
            EXPECT_EQ(NoSelecionado(), folhas[i]) << NoSelecionado()->text(0).toStdString();
            VerificarQueConcordam();
            for (const TPedidoDialogo& mensagem : mensagens->Mensagens())
                EXPECT_NE(mensagem.tipo, TTipoDialogo::Erro) << mensagem.texto.toStdString();
        }
        EXPECT_FALSE(Proxima()->isEnabled());
        janela->SetDeclaracao(nullptr);
    }
}

// A field whose exit refuses what was typed, with the program's own message boxes, left by
// "Próxima ficha": while the boxes show, the list still shows the ficha being left; after them
// the user is on the ficha with the keyboard in the field (a value the field keeps for him, as
// it would be lost), or on the next ficha shown; the next press, the value corrected where the
// field kept it, goes on from the ficha shown, never past one.
TEST_F(ProximaFichaTest, AfterAnExitErrorTheListAndTheShownFichaAgreeAndNothingIsSkipped)
{
    struct Caso {
        const char* no;
        const char* grupo;
        const char* campo;
        const char* texto;
        const char* corrigido;
    };
    const Caso casos[] = {
        {"Informações do Cônjuge", nullptr, "MEcpfConjuge", "12345678900", nullptr},
        {"Bens da Atividade Rural - Brasil", "Brasil", "gbTipobemAR", "9", "02"},
    };
    const auto anterior = TMsgErro::Exibidor();
    TMsgErro::InstalarExibidor(std::make_shared<ExibidorDialogoQt>());
    struct Restaurar {
        std::shared_ptr<IExibidorDialogo> exibidor;
        ~Restaurar() { TMsgErro::InstalarExibidor(exibidor); }
    } restaurar{anterior};
    ASSERT_NO_FATAL_FAILURE(Abrir(QStringLiteral("11144477735"), true));
    const auto folhas = Folhas();
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.no);
        ClicarNaArvore(QString::fromUtf8(caso.no));
        const auto lugar = std::find_if(folhas.begin(), folhas.end(), [&](QTreeWidgetItem* no) {
            return no->text(0) == QString::fromUtf8(caso.no) &&
                   (!caso.grupo || (no->parent() && no->parent()->text(0) == QString::fromUtf8(caso.grupo)));
        });
        ASSERT_NE(lugar, folhas.end());
        ASSERT_EQ(NoSelecionado(), *lugar);
        auto* campo = janela->FichaAtual()->findChild<QLineEdit*>(QString::fromLatin1(caso.campo));
        ASSERT_NE(campo, nullptr);
        Ativar(*janela); // after the boxes of the case before
        Focar(campo);
        ASSERT_EQ(QApplication::focusWidget(), campo);
        QTest::keyClicks(campo, QString::fromLatin1(caso.texto));

        std::vector<QTreeWidgetItem*> durante;
        const QStringList caixas = AtenderCaixas([this] { PressionarProxima(); }, &durante);
        EXPECT_FALSE(caixas.isEmpty()) << "the exit refuses what was typed";
        for (QTreeWidgetItem* mostrado : durante)
            EXPECT_EQ(mostrado, *lugar) << "while the box shows, " << mostrado->text(0).toStdString();
        VerificarQueConcordam();
        QTreeWidgetItem* depois = NoSelecionado();
        ASSERT_TRUE(depois == *lugar || depois == *(lugar + 1)) << depois->text(0).toStdString();
        if (depois == *lugar) {
            // In the window, now or as soon as it is the active one again (a box just closed).
            EXPECT_TRUE(EsperarQue([&] {
                return (QApplication::activeWindow() == janela.get() ? QApplication::focusWidget()
                                                                     : janela->focusWidget()) == campo;
            }));
            if (caso.corrigido) {
                Ativar(*janela);
                Redigitar(campo, QString::fromLatin1(caso.corrigido));
            }
        }

        // The next press goes on from the ficha shown.
        const auto mostrada = std::find(folhas.begin(), folhas.end(), depois);
        const QStringList outras = AtenderCaixas([this] { PressionarProxima(); });
        EXPECT_TRUE(outras.isEmpty()) << outras.join(QStringLiteral(" | ")).toStdString();
        EXPECT_EQ(NoSelecionado(), *(mostrada + 1)) << NoSelecionado()->text(0).toStdString();
        VerificarQueConcordam();
    }
}

// A ficha that cannot be saved cannot be left: "Próxima ficha" keeps it shown, the list on its
// node, and gives the keyboard back to the field the user was typing in.
TEST_F(ProximaFichaTest, ARefusedLeaveKeepsTheFichaAndGivesTheKeyboardBackToTheField)
{
    EscopoMsgGravador mensagens;
    ASSERT_NO_FATAL_FAILURE(Abrir(QStringLiteral("11144477735"), true));
    QTreeWidgetItem* antes = NoSelecionado();
    TFrameGenerico* ficha = janela->FichaAtual();
    ASSERT_NE(ficha, nullptr);
    auto* campo = ficha->findChild<QLineEdit*>(QStringLiteral("LBLEDTTituloEleitoral"));
    ASSERT_NE(campo, nullptr);
    Focar(campo);
    QTest::keyClicks(campo, QStringLiteral("1234567890604"));
    {
        GravacaoFalha falha;
        // Called as the button calls it: the program's handler, which tells the failure, is not
        // part of this test.
        EXPECT_ANY_THROW(janela->tbProximoClick());
    }
    EXPECT_EQ(NoSelecionado(), antes);
    EXPECT_EQ(janela->FichaAtual(), ficha);
    EXPECT_EQ(QApplication::focusWidget(), campo);
}

// Records the node selected in the list of fichas when a ficha is hidden: the moment it has
// been left.
class VigiaSaida : public QObject
{
  public:
    explicit VigiaSaida(QTreeWidget& arvore) : arvore_(arvore) {}
    std::vector<std::pair<QObject*, QTreeWidgetItem*>> saidas;

  protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (evento->type() == QEvent::Hide)
            saidas.emplace_back(objeto, arvore_.currentItem());
        return false;
    }

  private:
    QTreeWidget& arvore_;
};

// Down in the list of fichas, from the first node of the complete model to its last: each move
// that leaves a ficha leaves it while the list still shows that ficha's node, then shows the
// ficha the list moved to.
TEST_F(ProximaFichaTest, AMoveInTheListLeavesTheFichaWhileTheListStillShowsIt)
{
    EscopoMsgGravador mensagens;
    ASSERT_NO_FATAL_FAILURE(Abrir(QStringLiteral("11144477735"), true));
    QTreeWidget* arvore = janela->TreeView();
    Focar(arvore);
    int deixadas = 0;
    for (int passo = 0; passo < 200 && NoSelecionado() != Folhas().back(); ++passo) {
        QTreeWidgetItem* antes = NoSelecionado();
        SCOPED_TRACE(antes->text(0).toStdString());
        TFrameGenerico* deixada = janela->FichaAtual();
        ASSERT_NE(deixada, nullptr);
        VigiaSaida vigia(*arvore);
        deixada->installEventFilter(&vigia);
        QTest::keyClick(arvore, Qt::Key_Down);
        QApplication::processEvents();
        deixada->removeEventFilter(&vigia);
        ASSERT_NE(NoSelecionado(), antes);
        VerificarQueConcordam();
        if (janela->FichaAtual() == deixada)
            continue; // one ficha under two nodes is not left
        ++deixadas;
        ASSERT_FALSE(vigia.saidas.empty()) << "the ficha left was not hidden";
        EXPECT_EQ(vigia.saidas.front().second, antes)
            << "selected as it was left: " << vigia.saidas.front().second->text(0).toStdString();
    }
    EXPECT_EQ(NoSelecionado(), Folhas().back());
    EXPECT_GT(deixadas, 20);
}

} // namespace
