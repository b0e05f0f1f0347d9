/*
 * Checks a bevel that keeps a label fitted inside its borders: the first test changes sizes and
 * borders and reads the label's geometry, the second changes the bevel's position, visibility and
 * enabled state and watches the label follow.
 */
#include "ui/widgets/bevel_label.h"

#include <QLabel>

#include "tests/ui/apoio/aplicacao_teste.h"

namespace
{

class BevelLabelTest : public TesteComAplicacao
{
};

TEST_F(BevelLabelTest, LabelFillsTheBevelInsideItsBordersWhateverItIsAskedToDo)
{
    QWidget janela;
    TBevelLabel bevel(&janela);
    Ativar(janela);
    EXPECT_EQ(bevel.size(), QSize(121, 24));
    EXPECT_EQ(bevel.BLabel()->objectName(), QStringLiteral("SubLabel"));
    EXPECT_EQ(bevel.BLabel()->font().pointSize(), 10);

    bevel.setGeometry(10, 20, 40, 21);
    // The default borders are 3 on each side: 40 - 2*3 = 34 wide, 21 - 2*3 = 15 high.
    EXPECT_EQ(bevel.BLabel()->geometry(), QRect(3, 3, 34, 15));

    bevel.BLabel()->setGeometry(0, 0, 100, 100);
    EXPECT_EQ(bevel.BLabel()->geometry(), QRect(3, 3, 34, 15));

    bevel.SetBorderWidth(5);
    bevel.SetBorderHeight(1);
    EXPECT_EQ(bevel.BLabel()->geometry(), QRect(5, 1, 30, 19));
}

TEST_F(BevelLabelTest, ValueFollowsTheBevelOnMoveHideAndDisable)
{
    QWidget janela;
    TBevelLabel bevel(&janela);
    bevel.BLabel()->setText(QStringLiteral("1.234,56"));
    Ativar(janela);
    // Taken in window coordinates, because the label's position inside the bevel stays the same
    // when the bevel moves.
    const QPoint antes = bevel.BLabel()->mapTo(&janela, QPoint(0, 0));
    bevel.move(bevel.pos() + QPoint(7, 9));
    EXPECT_EQ(bevel.BLabel()->mapTo(&janela, QPoint(0, 0)), antes + QPoint(7, 9));

    bevel.hide();
    EXPECT_FALSE(bevel.BLabel()->isVisible());
    bevel.show();
    EXPECT_TRUE(bevel.BLabel()->isVisible());
    bevel.setEnabled(false);
    EXPECT_FALSE(bevel.BLabel()->isEnabled());
}

} // namespace
