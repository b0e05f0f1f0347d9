// Windows open centred on the main window and inside the screen; drop-downs open beside their
// control and inside the screen.

#include "ui/comum/encaixe_janela.h"

#include <QDialog>
#include <QMainWindow>
#include <QScreen>

#include "tests/ui/apoio/aplicacao_teste.h"

namespace
{

// Checks window placement in two ways: by calling the encaixe functions on plain rectangles, then
// by showing real windows on the platform's screen. Each table row holds the input rectangles and
// the exact result expected; a TEST_P body passes them with the shared kArea to one function, and
// the row's name labels a failure. The window tests share a fixture that installs the placement
// and prepares the main window before a test shows its own.
struct CasoCentro {
    const char* nome;
    QSize tamanho;
    // A default QRect stands for no reference; the area's own centre then takes its place.
    QRect referencia;
    QRect esperado;
};

class CentroTest : public ::testing::TestWithParam<CasoCentro>
{
};

// The top is at 30, not 0, so a result held to the screen's edge instead of the area's would fail.
// The bottom edge is 30 + 570 = 600.
const QRect kArea(0, 30, 800, 570); // a screen of 800 x 600 less a panel on top

TEST_P(CentroTest, TheWindowIsCentredOnTheReferenceAndStaysInside)
{
    const CasoCentro& caso = GetParam();
    EXPECT_EQ(encaixe::CentralizarNaArea(caso.tamanho, caso.referencia, kArea), caso.esperado) << caso.nome;
}

// The reference's centre less half the size gives the corner, which is then pushed inside. At the
// right edge: 750 - 150 = 600 would end at 900, so x becomes 500.
INSTANTIATE_TEST_SUITE_P(
    Casos, CentroTest,
    ::testing::Values(
        CasoCentro{"on the reference", {200, 100}, {100, 100, 400, 300}, {200, 200, 200, 100}},
        CasoCentro{"no reference: the area's centre", {200, 100}, {}, {300, 265, 200, 100}},
        CasoCentro{
            "reference at the top: below the area's top", {200, 300}, {0, 0, 800, 40}, {300, 30, 200, 300}},
        CasoCentro{"reference at the right edge", {300, 100}, {700, 300, 100, 100}, {500, 300, 300, 100}},
        CasoCentro{
            "larger than the area: shrunk to it", {1000, 900}, {100, 100, 400, 300}, {0, 30, 800, 570}}));

struct CasoControle {
    const char* nome;
    QSize tamanho;
    QRect controle;
    QRect esperado;
};

class ControleTest : public ::testing::TestWithParam<CasoControle>
{
};

TEST_P(ControleTest, TheDropDownOpensBesideTheControlAndStaysInside)
{
    const CasoControle& caso = GetParam();
    EXPECT_EQ(encaixe::AbaixoDoControle(caso.tamanho, caso.controle, kArea), caso.esperado) << caso.nome;
}

// Below is tried first: 581 + 120 = 701 passes 600, so the list goes above, at 560 - 120 = 440.
// When neither side holds 500, the 300 above beats the 249 below and the height is cut to 300.
INSTANTIATE_TEST_SUITE_P(
    Casos, ControleTest,
    ::testing::Values(
        CasoControle{"room below", {300, 120}, {10, 100, 50, 21}, {10, 121, 300, 120}},
        CasoControle{"near the bottom: above", {300, 120}, {10, 560, 50, 21}, {10, 440, 300, 120}},
        CasoControle{"near the right edge: moved left", {300, 120}, {700, 100, 50, 21}, {500, 121, 300, 120}},
        CasoControle{
            "wider than the screen: as wide as it", {1200, 120}, {10, 100, 50, 21}, {0, 121, 800, 120}},
        CasoControle{"taller than both sides: the larger side, shortened",
                     {300, 500},
                     {10, 330, 50, 21},
                     {10, 30, 300, 300}}));

struct CasoCampo {
    const char* nome;
    QRect janela;
    // A side that offers less than this is passed over, even when it has the most room.
    QSize minimo;
    QRect campo;
    QRect esperado;
};

class CampoTest : public ::testing::TestWithParam<CasoCampo>
{
};

// The expected rectangles keep 8 px between window and field: 60 + 21 + 8 = 89 below, 520 - 8 -
// 440 = 72 above. Half-way down, the right side starts at 200 + 140 + 8 = 348 and leaves 452 px,
// enough for a minimum width of 300 but not of 500; the window then goes below, cut to 600 - 329 =
// 271 px.
TEST_P(CampoTest, TheWindowMovesBesideTheFieldAndStaysInside)
{
    const CasoCampo& caso = GetParam();
    EXPECT_EQ(encaixe::AoLadoDoCampo(caso.janela, caso.minimo, caso.campo, kArea), caso.esperado)
        << caso.nome;
}

// A window of 620 x 440 over a field of an 800 x 600 screen.
INSTANTIATE_TEST_SUITE_P(
    Casos, CampoTest,
    ::testing::Values(CasoCampo{"room below: below, where it was across",
                                {90, 40, 620, 440},
                                {300, 200},
                                {200, 60, 140, 21},
                                {90, 89, 620, 440}},
                      CasoCampo{"room above only: above",
                                {90, 300, 620, 440},
                                {300, 200},
                                {200, 520, 140, 21},
                                {90, 72, 620, 440}},
                      CasoCampo{"half-way down: the side with most room, shrunk to it",
                                {90, 280, 620, 440},
                                {300, 200},
                                {200, 300, 140, 21},
                                {348, 160, 452, 440}},
                      CasoCampo{"the side with most room is narrower than the window can be: the next one",
                                {90, 280, 620, 440},
                                {500, 200},
                                {200, 300, 140, 21},
                                {90, 329, 620, 271}}));

// Through real windows on the platform's screen.
class EncaixeJanelaTest : public TesteComAplicacao
{
  protected:
    void SetUp() override
    {
        encaixe::TEncaixeJanelas::Instalar();
        area = QGuiApplication::primaryScreen()->availableGeometry();
        principal.resize(area.width() / 2, area.height() / 2);
        // In the top left corner at half the screen's size, its centre is not the screen's, so
        // centring on the wrong one shows.
        principal.move(area.topLeft());
        Ativar(principal);
    }

    QMainWindow principal;
    QRect area;
};

TEST_F(EncaixeJanelaTest, ABoxOpensCentredOnTheMainWindow)
{
    QDialog caixa(&principal);
    caixa.resize(200, 120);
    caixa.show();
    EXPECT_EQ(caixa.frameGeometry().center(), principal.frameGeometry().center());
    EXPECT_TRUE(area.contains(caixa.frameGeometry()));
}

TEST_F(EncaixeJanelaTest, AWindowWithoutOwnerAlsoOpensCentredOnTheMainWindow)
{
    QWidget janela(nullptr, Qt::Dialog);
    janela.resize(100, 80);
    // A position set before the first show does not hold: the window must still come out centred.
    janela.move(area.bottomRight() - QPoint(50, 50));
    janela.show();
    EXPECT_EQ(janela.frameGeometry().center(), principal.frameGeometry().center());
}

TEST_F(EncaixeJanelaTest, AWindowLargerThanTheScreenIsShrunkIntoIt)
{
    QDialog caixa(&principal);
    caixa.resize(area.width() + 300, area.height() + 200);
    caixa.show();
    EXPECT_TRUE(area.contains(caixa.frameGeometry()))
        << caixa.frameGeometry().width() << "x" << caixa.frameGeometry().height();
}

TEST_F(EncaixeJanelaTest, ShownAgainAWindowStaysWhereTheUserLeftIt)
{
    QDialog caixa(&principal);
    caixa.resize(200, 120);
    caixa.show();
    // Moved while visible, as a user would do it; the second show must not centre it again.
    caixa.move(area.topLeft() + QPoint(5, 7));
    caixa.hide();
    caixa.show();
    EXPECT_EQ(caixa.pos(), area.topLeft() + QPoint(5, 7));
}

} // namespace
