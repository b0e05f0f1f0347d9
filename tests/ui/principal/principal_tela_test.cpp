// The main window on the screen it opens on: its first size and place, and the list of fichas
// with every caption whole at that size. The screens, the smallest one the program supports and
// a larger one, are screens of the test platform set up for runs of this test program of their
// own.

#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSize>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QTextLayout>
#include <QToolButton>
#include <QTreeWidget>

#include "model/declaracao.h"
#include "model/id_declaracao.h"
#include "model/pendencia.h"
#include "model/rend_pj.h"
#include "persistence/i_fachada_vesk.h"
#include "tests/support/msg_gravador.h"
#include "tests/ui/apoio/janela_principal_teste.h"
#include "tests/ui/apoio/oferta_importacao_teste.h"
#include "tests/ui/apoio/outra_tela_teste.h"
#include "ui/fichas/base/frame_generico.h"
#include "ui/fichas/ficha_rend_pj.h"
#include "ui/principal/pendencias.h"
#include "ui/principal/principal.h"

namespace
{

// The screen a second run of these tests is given (QT_QPA_PLATFORM's offscreen configuration).
const char* const kTelaEsperada = "VESK_TESTE_TELA";

class PrincipalTelaTest : public JanelaPrincipalTeste
{
  protected:
    void Abrir(bool completa)
    {
        const QString cpf = QStringLiteral("11144477735");
        auto id = ArmazenarNova(cpf, completa);
        ASSERT_NE(id, nullptr);
        janela->SetDeclaracao(execucao->Fachada()->RecuperarIdDeclaracao(cpf));
        QApplication::processEvents();
    }

    EscopoMsgGravador mensagens;
    OfertaImportacaoTeste oferta; // the rural fichas offer an import as they open
};

// The lines a caption takes where the list draws it: its width less the text's margins, broken
// between words as the list breaks it.
struct Legenda {
    int linhas = 0;
    qreal maisLarga = 0;
};

Legenda Medir(const QString& texto, const QFont& fonte, int largura)
{
    QTextLayout layout(texto, fonte);
    QTextOption opcao;
    opcao.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(opcao);
    Legenda legenda;
    layout.beginLayout();
    for (QTextLine linha = layout.createLine(); linha.isValid(); linha = layout.createLine()) {
        linha.setLineWidth(largura);
        ++legenda.linhas;
        legenda.maisLarga = qMax(legenda.maisLarga, linha.naturalTextWidth());
    }
    layout.endLayout();
    return legenda;
}

// Every caption of the list, all groups open, whole in the room the list gives it.
void VerificarLegendasInteiras(TFMPrincipal& janela)
{
    QTreeWidget& arvore = *janela.TreeView();
    arvore.expandAll();
    QApplication::processEvents();
    QApplication::processEvents();
    const int margem = arvore.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &arvore) + 1;
    const QFontMetrics medidas(arvore.font());
    for (QTreeWidgetItem* no : janela.NosEmOrdem()) {
        const QString texto = no->text(0);
        arvore.scrollToItem(no);
        QStyleOptionViewItem opcao;
        opcao.initFrom(&arvore);
        opcao.font = arvore.font();
        opcao.text = texto;
        opcao.features = QStyleOptionViewItem::HasDisplay | QStyleOptionViewItem::WrapText;
        opcao.rect = arvore.visualItemRect(no);
        const QRect lugar = arvore.style()->subElementRect(QStyle::SE_ItemViewItemText, &opcao, &arvore);
        const int largura =
            qMin(lugar.right(), arvore.viewport()->rect().right()) - lugar.left() + 1 - 2 * margem;
        const Legenda legenda = Medir(texto, arvore.font(), largura);
        EXPECT_LE(legenda.maisLarga, largura) << texto.toStdString();
        EXPECT_LE(legenda.linhas * medidas.height(), opcao.rect.height())
            << texto.toStdString() << " in " << legenda.linhas << " lines";
    }
}

// A screen with room opens a larger window than the smallest screen's, inside the room the
// screen leaves free and centred on it; a smaller free area is filled.
TEST(GeometriaInicialTest, ALargerScreenOpensALargerWindowInsideItsFreeArea)
{
    struct Caso {
        QRect area;
        bool maior;
    };
    const Caso casos[] = {
        {{0, 0, 800, 600}, false},  {{0, 0, 640, 480}, false},     {{0, 0, 1024, 768}, true},
        {{0, 30, 1280, 994}, true}, {{1280, 0, 1920, 1050}, true},
    };
    for (const auto& [area, maior] : casos) {
        SCOPED_TRACE(testing::Message()
                     << area.x() << "," << area.y() << " " << area.width() << "x" << area.height());
        const QRect janela = TFMPrincipal::GeometriaInicial(area);
        EXPECT_TRUE(area.contains(janela));
        EXPECT_LE((janela.center() - area.center()).manhattanLength(), 2);
        if (maior) {
            EXPECT_GT(janela.width(), 800);
            EXPECT_GT(janela.height(), 600);
        } else {
            EXPECT_EQ(janela.size(), area.size().boundedTo(QSize(800, 600)));
        }
    }
}

// The window as it opens on the screen at hand (the test platform's own, or the one a run of
// PrincipalTelasTest gives it): inside the screen's free area, larger than the
// smallest screen's window when the screen has room, and every caption of the list of fichas
// whole, in both models.
TEST_F(PrincipalTelaTest, TheWindowOpensToTheScreenWithEveryCaptionWhole)
{
    const QRect livre = janela->screen()->availableGeometry();
    ASSERT_NO_FATAL_FAILURE(outra_tela::ConferirTela(kTelaEsperada, *janela->screen()));
    EXPECT_TRUE(livre.contains(janela->geometry()))
        << janela->geometry().width() << "x" << janela->geometry().height();
    if (livre.width() > 1000 && livre.height() > 700) {
        EXPECT_GT(janela->width(), 800);
        EXPECT_GT(janela->height(), 600);
    }
    for (const bool completa : {true, false}) {
        SCOPED_TRACE(completa ? "completa" : "simplificada");
        ASSERT_NO_FATAL_FAILURE(Abrir(completa));
        VerificarLegendasInteiras(*janela);
        janela->SetDeclaracao(nullptr);
    }
}

// The road of a pendency on the screen at hand, the window made short: F5, then a click in the
// pendency window on the line of the third income from companies, whose source has no number. The
// ficha opens at that record, scrolled to bring the field the line names into sight and clear of the pendency
// window, which stays whole on the screen, and the keyboard is in that field: this window is the active one
// again.
TEST_F(PrincipalTelaTest, APendencyClickLeavesItsFieldInSightWithTheKeyboard)
{
    const QString cpf = QStringLiteral("11144477735");
    auto id = ArmazenarNova(cpf, true);
    ASSERT_NE(id, nullptr);
    IFachadaVesk& fachada = *execucao->Fachada();
    for (const QString& fonte :
         {QStringLiteral("11222333000181"), QStringLiteral("11444777000161"), QString()}) {
        auto linha = std::make_unique<RendPJ>(cpf);
        linha->SetCGCCPF(fonte);
        linha->SetNomeFontePagadora(QStringLiteral("EMPRESA"));
        linha->SetRedimentoPJ(1000.0);
        fachada.IncluirRendPJ(*id, std::move(linha), false);
    }
    fachada.SalvarRendPJ(*id, false);
    janela->SetDeclaracao(fachada.RecuperarIdDeclaracao(cpf));
    // Made short, the window leaves the field below the view of its ficha: the click must bring
    // it up, whatever the screen.
    janela->showNormal();
    janela->resize(janela->width(), janela->minimumSizeHint().height() + 40);
    Ativar(*janela);

    QTest::keyClick(janela->TreeView(), Qt::Key_F5);
    TfmPendencia* pendencias = TfmPendencia::Atual();
    ASSERT_NE(pendencias, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(pendencias));
    pendencias->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(pendencias));
    TPanelLink* lista = pendencias->PainelLink();
    TLabelLink* link = nullptr;
    for (int i = 0; i < lista->QuantidadeLinhas() && !link; ++i) {
        const Pendencia* pendencia = lista->Linha(i)->GetPendencia();
        if (pendencia && pendencia->GetItem() == 3 &&
            pendencia->GetMensagem().startsWith(
                QStringLiteral("CNPJ/CPF da fonte pagadora em branco ou inválido")))
            link = lista->Linha(i);
    }
    ASSERT_NE(link, nullptr) << "the third income has no source number";
    const QString campo = link->GetPendencia()->GetCampo();
    lista->ensureWidgetVisible(link);
    QApplication::processEvents();

    QTest::mouseClick(link, Qt::LeftButton);
    EXPECT_TRUE(
        QTest::qWaitFor([this] { return QApplication::activeWindow() == janela.get(); }, kPrazoDialogoMs));
    QApplication::processEvents();

    auto* ficha = dynamic_cast<TFMRendPJ*>(janela->FichaAtual());
    ASSERT_NE(ficha, nullptr) << janela->TituloPainel().toStdString();
    QWidget* controle = ficha->ControleDoCampo(campo);
    ASSERT_NE(controle, nullptr) << campo.toStdString();
    EXPECT_EQ(QApplication::activeWindow(), janela.get());
    EXPECT_EQ(QApplication::focusWidget(), controle) << campo.toStdString();
    auto* area = janela->findChild<QScrollArea*>(QStringLiteral("pFichas"));
    EXPECT_GT(area->verticalScrollBar()->value(), 0) << "the field should have been below the view";
    const QRect noPainel(controle->mapTo(area->viewport(), QPoint(0, 0)), controle->size());
    EXPECT_TRUE(area->viewport()->rect().contains(noPainel)) << noPainel.x() << "," << noPainel.y();
    const QRect naTela(controle->mapToGlobal(QPoint(0, 0)), controle->size());
    ASSERT_TRUE(pendencias->isVisible());
    EXPECT_FALSE(pendencias->frameGeometry().intersects(naTela))
        << "field " << naTela.x() << "," << naTela.y() << " under the window at "
        << pendencias->frameGeometry().x() << "," << pendencias->frameGeometry().y();
    EXPECT_TRUE(pendencias->screen()->availableGeometry().contains(pendencias->frameGeometry()));

    // Typed digits land in the field.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("1"));
    EXPECT_TRUE(static_cast<QLineEdit*>(controle)->text().contains(QLatin1Char('1')));
}

// Every ficha of both models, reached through the list of fichas on the screen at hand, opens at
// its top left corner; where the screen has room for the fichas, each shows whole without a
// scroll bar.
TEST_F(PrincipalTelaTest, EveryFichaOpensAtItsTopLeftAndWholeWhenTheScreenHasRoom)
{
    const QRect livre = janela->screen()->availableGeometry();
    const bool espaco = livre.width() > 1000 && livre.height() > 700;
    auto* area = janela->findChild<QScrollArea*>(QStringLiteral("pFichas"));
    for (const bool completa : {true, false}) {
        SCOPED_TRACE(completa ? "completa" : "simplificada");
        ASSERT_NO_FATAL_FAILURE(Abrir(completa));
        Ativar(*janela);
        EXPECT_TRUE(livre.contains(janela->frameGeometry()));
        const auto nos = janela->NosEmOrdem();
        for (QTreeWidgetItem* no : nos) {
            TFrameGenerico* ficha = janela->FichaDoNo(no);
            if (!ficha)
                continue;
            const std::string nome =
                ((no->parent() ? no->parent()->text(0) + QStringLiteral(" / ") : QString()) + no->text(0))
                    .toStdString();
            // Scrolled away first, as the ficha before it may have been (the ficha the declaration
            // opened on is shown already).
            if (janela->TreeView()->currentItem() != no) {
                area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->maximum());
                area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
            }
            // Chosen in the list as the keyboard chooses it.
            janela->TreeView()->setCurrentItem(no);
            QApplication::processEvents();
            QApplication::processEvents();
            ASSERT_EQ(janela->FichaAtual(), ficha) << nome;
            EXPECT_EQ(area->horizontalScrollBar()->value(), 0) << nome;
            EXPECT_EQ(area->verticalScrollBar()->value(), 0) << nome;
            // Cut only where the window already takes the whole free area that way.
            if (espaco && janela->frameGeometry().width() < livre.width()) {
                EXPECT_EQ(area->horizontalScrollBar()->maximum(), 0) << nome << " cut in width";
            }
            if (espaco && janela->frameGeometry().height() < livre.height()) {
                EXPECT_EQ(area->verticalScrollBar()->maximum(), 0) << nome << " cut in height";
            }
        }
        janela->SetDeclaracao(nullptr);
    }
}

// "Próxima ficha" through every ficha of both models, then "Anterior" back to the first: at
// every step the row of the ficha shown is whole in sight in the list of fichas, rows whose
// caption wraps onto more lines among them.
TEST_F(PrincipalTelaTest, NextAndPreviousKeepTheChosenRowWholeInTheList)
{
    auto* proxima = janela->findChild<QToolButton*>(QStringLiteral("tbProximo"));
    auto* anterior = janela->findChild<QToolButton*>(QStringLiteral("tbAnterior"));
    ASSERT_TRUE(proxima && anterior);
    for (const bool completa : {true, false}) {
        SCOPED_TRACE(completa ? "completa" : "simplificada");
        ASSERT_NO_FATAL_FAILURE(Abrir(completa));
        Ativar(*janela);
        QTreeWidget* arvore = janela->TreeView();
        const auto verificar = [arvore](const char* botao) {
            QApplication::processEvents();
            QApplication::processEvents();
            QTreeWidgetItem* no = arvore->currentItem();
            ASSERT_NE(no, nullptr);
            const QRect linha = arvore->visualItemRect(no);
            EXPECT_TRUE(!linha.isEmpty() && arvore->viewport()->rect().contains(linha))
                << botao << " " << no->text(0).toStdString() << " at " << linha.y() << "+" << linha.height()
                << " of " << arvore->viewport()->height();
        };
        int passos = 0;
        for (; proxima->isEnabled() && passos < 200; ++passos) {
            QTest::mouseClick(proxima, Qt::LeftButton);
            ASSERT_NO_FATAL_FAILURE(verificar("próxima"));
        }
        EXPECT_GT(passos, 20);
        for (; anterior->isEnabled() && passos < 400; ++passos) {
            QTest::mouseClick(anterior, Qt::LeftButton);
            ASSERT_NO_FATAL_FAILURE(verificar("anterior"));
        }
        janela->SetDeclaracao(nullptr);
    }
}

// A window made short gives most fichas a vertical scroll range: each ficha, shown after another
// that was scrolled down to its end, opens at its top, or, when the field that takes the keyboard
// lies below the view, scrolled only as far as brings that field up from the bottom edge.
class RolagemFichasTest : public PrincipalTelaTest
{
};

TEST_F(RolagemFichasTest, AFichaShownAfterAnotherScrolledDownOpensAtItsTop)
{
    auto* area = janela->findChild<QScrollArea*>(QStringLiteral("pFichas"));
    for (const bool completa : {true, false}) {
        SCOPED_TRACE(completa ? "completa" : "simplificada");
        ASSERT_NO_FATAL_FAILURE(Abrir(completa));
        janela->showNormal();
        janela->resize(janela->width(), janela->minimumSizeHint().height() + 120);
        Ativar(*janela);
        int seguidas = 0; // fichas with a range shown after one scrolled down
        for (QTreeWidgetItem* no : janela->NosEmOrdem()) {
            TFrameGenerico* ficha = janela->FichaDoNo(no);
            if (!ficha || janela->TreeView()->currentItem() == no)
                continue;
            QScrollBar* vertical = area->verticalScrollBar();
            const bool rolada = vertical->maximum() > 0;
            vertical->setValue(vertical->maximum());
            janela->TreeView()->setCurrentItem(no);
            QApplication::processEvents();
            QApplication::processEvents();
            ASSERT_EQ(janela->FichaAtual(), ficha);
            if (rolada && vertical->maximum() > 0)
                ++seguidas;
            if (vertical->value() == 0)
                continue;
            QWidget* foco = QApplication::focusWidget();
            ASSERT_TRUE(foco && ficha->isAncestorOf(foco)) << no->text(0).toStdString();
            const QRect campo(foco->mapTo(area->viewport(), QPoint(0, 0)), foco->size());
            EXPECT_TRUE(area->viewport()->rect().contains(campo)) << no->text(0).toStdString();
            EXPECT_GT(campo.top(), area->viewport()->height() / 2)
                << no->text(0).toStdString() << " scrolled to " << vertical->value() << " of "
                << vertical->maximum();
        }
        EXPECT_GT(seguidas, 5) << "the window should be short enough for most fichas to scroll";
        janela->SetDeclaracao(nullptr);
    }
}

// The same on the smallest screen the program supports and on larger ones: a run of this test
// program of its own for each, whose test platform has a screen of that size.
class PrincipalTelasTest : public TesteComAplicacao, public ::testing::WithParamInterface<QSize>
{
};

TEST_P(PrincipalTelasTest, OnTheScreenTheWindowOpensToItWithFichasAndPendenciesInSight)
{
    outra_tela::RodarNaTela(GetParam(), kTelaEsperada, QStringLiteral("PrincipalTelaTest.*"), 4);
}

INSTANTIATE_TEST_SUITE_P(Telas, PrincipalTelasTest,
                         ::testing::Values(QSize(800, 600), QSize(1024, 768), QSize(1280, 1024)),
                         outra_tela::NomeDoCaso);

} // namespace
