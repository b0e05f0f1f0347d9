/*
 * Drives a memo field with simulated keys and a paste, then reads back what it kept. The fixture
 * sets a limit of 10 characters and focuses the field before each test. The limit binds typed and
 * pasted text but not text set by the program, and line breaks enter only on request.
 */
#include "ui/widgets/memo.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTest>

#include "tests/ui/apoio/aplicacao_teste.h"

namespace
{

class MemoTest : public TesteComAplicacao
{
  protected:
    void SetUp() override
    {
        memo.SetMaxLength(10);
        Ativar(memo);
        Focar(&memo);
    }

    TMemo memo;
};

TEST_F(MemoTest, TypingStopsAtTheLimitAndAStoredLongerTextShowsWhole)
{
    QTest::keyClicks(&memo, QStringLiteral("abcdefghijKL"));
    EXPECT_EQ(memo.Texto(), QStringLiteral("abcdefghij"));
    // Over a selection there is room again.
    memo.selectAll();
    QTest::keyClicks(&memo, QStringLiteral("xy"));
    EXPECT_EQ(memo.Texto(), QStringLiteral("xy"));

    // This is 28 characters against a limit of 10. The Backspace leaves 27, so an edit does not
    // cut a stored text back to the limit.
    memo.SetTexto(QStringLiteral("um texto guardado mais longo"));
    EXPECT_EQ(memo.Texto(), QStringLiteral("um texto guardado mais longo"));
    EXPECT_FALSE(memo.document()->isModified());
    QTest::keyClick(&memo, Qt::Key_End);
    QTest::keyClick(&memo, Qt::Key_Backspace);
    EXPECT_EQ(memo.Texto(), QStringLiteral("um texto guardado mais long"));
    EXPECT_TRUE(memo.document()->isModified());
}

TEST_F(MemoTest, EnterAddsALineOnlyWhenTheFieldWantsIt)
{
    QTest::keyClicks(&memo, QStringLiteral("ab"));
    QTest::keyClick(&memo, Qt::Key_Return);
    EXPECT_EQ(memo.Texto(), QStringLiteral("ab"));
    memo.SetWantReturns(true);
    QTest::keyClick(&memo, Qt::Key_Return);
    QTest::keyClicks(&memo, QStringLiteral("c"));
    EXPECT_EQ(memo.Texto(), QStringLiteral("ab\nc"));
}

TEST_F(MemoTest, APastedTextKeepsToTheLimitAndToOneLine)
{
    QMimeData dados;
    // The line break becomes one space: 8 characters, the space and one letter make 10.
    dados.setText(QStringLiteral("linha um\r\nlinha dois"));
    memo.insertFromMimeData(&dados);
    EXPECT_EQ(memo.Texto(), QStringLiteral("linha um l"));
}

} // namespace
