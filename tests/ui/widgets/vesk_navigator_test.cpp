/*
 * Checks a row of navigation buttons: how it shares out its width, which buttons show, and how it
 * handles hints, clicks, keys and painting. The fixture holds one navigator inside a plain window.
 * Larguras reads the widths back, and Gravar installs handlers that append to clicados, so a test
 * can compare a whole sequence of events at once. Events raised before Gravar leave no trace
 * there.
 */
#include "ui/widgets/vesk_navigator.h"

#include <QLineEdit>
#include <QTest>
#include <vector>

#include "tests/ui/apoio/aplicacao_teste.h"

namespace
{

const TButtonSet kSeisBotoes{nbFirst, nbPrior, nbNext, nbLast, nbInsert, nbDelete};

class VeskNavigatorTest : public TesteComAplicacao
{
  protected:
    // The buttons' widths in index order, visible ones only.
    std::vector<int> Larguras() const
    {
        // Membership comes from the button set, not from the widgets' shown state, so this also
        // works before the window is up.
        std::vector<int> larguras;
        for (int i = 0; i < TButtonSet::Total; ++i) {
            const auto indice = static_cast<TNavigateBtn>(i);
            if (navegador.VisibleButtons().Contem(indice))
                larguras.push_back(navegador.Botao(indice)->width());
        }
        return larguras;
    }

    // Every Before event records its button.
    void Gravar()
    {
        for (int i = 0; i < TButtonSet::Total; ++i) {
            const auto indice = static_cast<TNavigateBtn>(i);
            // indice is captured by value, so each handler keeps its own button. The handler must
            // receive the navigator itself, not the button clicked.
            navegador.SetBefore(indice, [this, indice](TVeskNavigator* quem) {
                EXPECT_EQ(quem, &navegador);
                clicados.push_back(indice);
            });
        }
    }

    QWidget janela;
    // The window owns the navigator as its parent and deletes it, so the reference needs no
    // cleanup. janela must stay declared above it to be built first.
    TVeskNavigator& navegador = *new TVeskNavigator(&janela);
    std::vector<TNavigateBtn> clicados;
};

TEST_F(VeskNavigatorTest, StartsWithTenButtonsAt241By25NarrowedToWholeButtons)
{
    EXPECT_EQ(navegador.VisibleButtons(), TButtonSet::Todos());
    // Ten buttons of 24 pixels: what does not divide evenly is given up.
    EXPECT_EQ(navegador.LarguraBotao(), 24);
    EXPECT_EQ(navegador.width(), 240);
    EXPECT_EQ(navegador.height(), 25);
    EXPECT_EQ(Larguras(), std::vector<int>(10, 24));
    // Positions are relative to the navigator: the last button starts at 9 * 24 = 216 and ends
    // flush with the width of 240.
    for (int i = 0; i < TButtonSet::Total; ++i) {
        const QRect area = navegador.Botao(static_cast<TNavigateBtn>(i))->geometry();
        EXPECT_EQ(area, QRect(i * 24, 0, 24, 25)) << i;
    }
    EXPECT_FALSE(navegador.TabStop());
    EXPECT_EQ(navegador.focusPolicy(), Qt::NoFocus);
}

TEST_F(VeskNavigatorTest, LaysOutTheVisibleButtonsByTheWidth)
{
    struct Caso {
        TButtonSet botoes;
        int largura;
        bool alinhado;
        std::vector<int> larguras;
        int larguraFinal;
        int larguraBotao;
    };
    // The aligned rows can be traced with a count that starts at 3, half of six, loses the spare
    // pixels at each button and regains 6 when it drops below 0. With 1 spare pixel (241 - 6 * 40)
    // it runs 2, 1, 0, -1, so the fourth button gets 41. With 5 spare it runs -2, then 4 - 5 = -1,
    // then 5 - 5 = 0, so only the third stays at 40.
    const Caso casos[] = {
        // The list fichas' six buttons: 40 pixels each, the navigator shrinks to 240.
        {kSeisBotoes, 241, false, std::vector<int>(6, 40), 240, 40},
        // Aligned, a spare pixel goes to each button where the running count drops below 0.
        {kSeisBotoes, 241, true, {40, 40, 40, 41, 40, 40}, 241, 40},
        {kSeisBotoes, 245, true, {41, 41, 40, 41, 41, 41}, 245, 40},
        // Never narrower than 20 pixels a button.
        {kSeisBotoes, 50, false, std::vector<int>(6, 20), 120, 20},
        // Nothing visible lays out as one button.
        {TButtonSet{}, 241, false, {}, 241, 241},
        {TButtonSet{nbFirst, nbPrior, nbNext, nbLast}, 241, false, std::vector<int>(4, 60), 240, 60},
    };
    // Qt holds back the resize event of a hidden widget until it is shown, so the window comes up
    // before any width is tried.
    Ativar(janela);
    for (const Caso& caso : casos) {
        navegador.SetAlinhado(caso.alinhado);
        navegador.SetVisibleButtons(caso.botoes);
        // The width comes last because the case before may have left another one, such as 120
        // after the fourth, and it has to be judged with this case's alignment and buttons already
        // in place.
        navegador.resize(caso.largura, 25);
        EXPECT_EQ(Larguras(), caso.larguras) << caso.largura;
        EXPECT_EQ(navegador.width(), caso.larguraFinal) << caso.largura;
        EXPECT_EQ(navegador.LarguraBotao(), caso.larguraBotao) << caso.largura;
    }
}

TEST_F(VeskNavigatorTest, VisibleButtonsSitSideBySideAndHiddenOnesOutside)
{
    navegador.SetVisibleButtons(kSeisBotoes);
    int x = 0;
    for (int i = 0; i < 6; ++i) {
        TNavButton* botao = navegador.Botao(static_cast<TNavigateBtn>(i));
        // The window is never shown in this test, so isVisible would be false for every button;
        // isVisibleTo asks only whether the button would show along with the navigator.
        EXPECT_TRUE(botao->isVisibleTo(&navegador));
        EXPECT_EQ(botao->x(), x);
        EXPECT_EQ(botao->height(), navegador.height());
        x += botao->width();
    }
    // The set holds the first six indices, so the hidden buttons start at 6. They must lie beyond
    // the right edge, not under a visible button.
    for (int i = 6; i < TButtonSet::Total; ++i) {
        TNavButton* botao = navegador.Botao(static_cast<TNavigateBtn>(i));
        EXPECT_FALSE(botao->isVisibleTo(&navegador));
        EXPECT_GT(botao->x(), navegador.width());
    }
}

TEST_F(VeskNavigatorTest, HintsComeLineByLineAndAnEmptyLineLeavesNone)
{
    QStringList dicas{QStringLiteral("Primeiro bem"), QStringLiteral("Bem anterior"), QString(),
                      QStringLiteral("Último bem")};
    // This makes twelve lines for ten buttons: the last two belong to no button. The empty third
    // line still uses up its place, so nbLast gets the fourth.
    for (int i = 4; i < 12; ++i)
        dicas << QStringLiteral("dica %1").arg(i);
    navegador.SetHints(dicas);
    EXPECT_EQ(navegador.Botao(nbFirst)->toolTip(), QStringLiteral("Primeiro bem"));
    EXPECT_EQ(navegador.Botao(nbPrior)->toolTip(), QStringLiteral("Bem anterior"));
    EXPECT_TRUE(navegador.Botao(nbNext)->toolTip().isEmpty());
    EXPECT_EQ(navegador.Botao(nbLast)->toolTip(), QStringLiteral("Último bem"));
    EXPECT_EQ(navegador.Botao(nbRefresh)->toolTip(), QStringLiteral("dica 9"));
    // A shorter list takes the old hints away.
    navegador.SetHints({QStringLiteral("Primeiro")});
    EXPECT_EQ(navegador.Botao(nbFirst)->toolTip(), QStringLiteral("Primeiro"));
    EXPECT_TRUE(navegador.Botao(nbPrior)->toolTip().isEmpty());
    EXPECT_TRUE(navegador.Botao(nbRefresh)->toolTip().isEmpty());
}

TEST_F(VeskNavigatorTest, AClickRaisesOnlyItsOwnBeforeEvent)
{
    Ativar(janela);
    // Without a handler nothing happens.
    navegador.BtnClick(nbNext);
    QTest::mouseClick(navegador.Botao(nbNext), Qt::LeftButton);
    Gravar();
    for (TNavigateBtn botao : {nbLast, nbInsert, nbFirst})
        QTest::mouseClick(navegador.Botao(botao), Qt::LeftButton);
    navegador.BtnClick(nbDelete);
    EXPECT_EQ(clicados, (std::vector<TNavigateBtn>{nbLast, nbInsert, nbFirst, nbDelete}));

    // A disabled navigator's buttons do not answer the mouse; the ficha's own call still runs.
    clicados.clear();
    // Qt passes the disabled state down to child widgets, and enabling the parent brings the
    // buttons back.
    navegador.setEnabled(false);
    for (int i = 0; i < TButtonSet::Total; ++i)
        EXPECT_FALSE(navegador.Botao(static_cast<TNavigateBtn>(i))->isEnabled());
    QTest::mouseClick(navegador.Botao(nbNext), Qt::LeftButton);
    // Only this call may be recorded: the click just before it, on a disabled button, must leave
    // clicados empty.
    navegador.BtnClick(nbPrior);
    EXPECT_EQ(clicados, std::vector<TNavigateBtn>{nbPrior});
    navegador.setEnabled(true);
    EXPECT_TRUE(navegador.Botao(nbNext)->isEnabled());
}

TEST_F(VeskNavigatorTest, ClickingLeavesTheFocusInTheFieldUnlessItIsATabStop)
{
    auto* campo = new QLineEdit(&janela);
    // Placed below the navigator, which is 25 pixels high, so that the two do not overlap.
    campo->move(0, 40);
    Ativar(janela);
    Focar(campo);
    Gravar();
    QTest::mouseClick(navegador.Botao(nbNext), Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), campo);
    // The navigator's focused button follows the click even while the keyboard focus stays in the
    // field.
    EXPECT_EQ(navegador.BotaoFocado(), nbNext);

    navegador.SetTabStop(true);
    QTest::mouseClick(navegador.Botao(nbLast), Qt::LeftButton);
    // The focus goes to the navigator as a whole, never to the single button, which is why
    // BotaoFocado exists beside it.
    EXPECT_EQ(QApplication::focusWidget(), &navegador);
    EXPECT_EQ(navegador.BotaoFocado(), nbLast);
    EXPECT_EQ(clicados, (std::vector<TNavigateBtn>{nbNext, nbLast}));
}

TEST_F(VeskNavigatorTest, ArrowsMoveAmongVisibleButtonsAndSpaceClicksTheFocusedOne)
{
    // The set leaves gaps on purpose: the first Right must jump from nbFirst over the hidden
    // nbPrior to nbNext.
    navegador.SetVisibleButtons({nbFirst, nbNext, nbInsert});
    navegador.SetTabStop(true);
    Ativar(janela);
    Focar(&navegador);
    Gravar();
    QTest::keyClick(&navegador, Qt::Key_Left); // never before the first
    EXPECT_EQ(navegador.BotaoFocado(), nbFirst);
    QTest::keyClick(&navegador, Qt::Key_Right);
    EXPECT_EQ(navegador.BotaoFocado(), nbNext);
    QTest::keyClick(&navegador, Qt::Key_Right);
    QTest::keyClick(&navegador, Qt::Key_Right); // never past the last
    EXPECT_EQ(navegador.BotaoFocado(), nbInsert);
    QTest::keyClick(&navegador, Qt::Key_Space);
    QTest::keyClick(&navegador, Qt::Key_Left);
    QTest::keyClick(&navegador, Qt::Key_Space);
    // Two entries for two presses of Space: moving with the arrows raises no event.
    EXPECT_EQ(clicados, (std::vector<TNavigateBtn>{nbInsert, nbNext}));
}

TEST_F(VeskNavigatorTest, EachButtonShowsAGlyphOfItsOwnGreyedWhenDisabled)
{
    navegador.SetTabStop(true);
    Ativar(janela);
    auto imagem = [this](int i) { return navegador.Botao(static_cast<TNavigateBtn>(i))->grab().toImage(); };
    for (bool plano : {false, true}) {
        navegador.SetFlat(plano);
        std::vector<QImage> imagens;
        for (int i = 0; i < TButtonSet::Total; ++i)
            imagens.push_back(imagem(i));
        // Compares each pair once, 45 for ten buttons, in the raised and the flat look.
        for (int i = 0; i < TButtonSet::Total; ++i)
            for (int j = i + 1; j < TButtonSet::Total; ++j)
                EXPECT_NE(imagens[i], imagens[j]) << i << " " << j;
        navegador.setEnabled(false);
        for (int i = 0; i < TButtonSet::Total; ++i)
            EXPECT_NE(imagem(i), imagens[i]) << i;
        // Enabled again for the next look and for the focus pictures below, which would otherwise
        // differ for the wrong reason.
        navegador.setEnabled(true);
    }
    // The focused button shows it while the navigator has the focus.
    const QImage semFoco = imagem(nbFirst);
    Focar(&navegador);
    // Stops the test here, since without the focus the comparison below would say nothing about
    // how it is painted.
    ASSERT_TRUE(navegador.hasFocus());
    EXPECT_NE(imagem(nbFirst), semFoco);
    // Down to the narrowest button, painting copes.
    navegador.resize(20, 25);
    EXPECT_EQ(imagem(nbRefresh).width(), 20);
}

} // namespace
