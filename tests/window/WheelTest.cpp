// The mouse wheel over the question editor's body scrolls the body, and only while the body
// can be seen.
#include "WindowFixture.h"

#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

namespace {

class Wheel : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        m_lines = QApplication::wheelScrollLines();
        showNewBankInEditor();
        bar = form->ScrollBox1->verticalScrollBar();
        ASSERT_TRUE(form->ScrollBox1->isVisible());
        ASSERT_GT(bar->maximum(), 200);
        bar->setValue(100);
    }

    void TearDown() override
    {
        QApplication::setWheelScrollLines(m_lines);
        WindowTest::TearDown();
    }

    // Turns the wheel over the middle of a widget; true when the event was taken.
    static bool turn(QWidget *over, int delta)
    {
        const QPointF local = QRectF(over->rect()).center();
        QWheelEvent event(local, over->mapToGlobal(local), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        return QApplication::sendEvent(over, &event);
    }

    QScrollBar *bar = nullptr;

private:
    int m_lines = 3;
};

TEST_F(Wheel, EveryTurnOverTheBodyScrollsItsLinesWhateverTheDelta)
{
    const int line = bar->singleStep();
    const struct {
        int linesPerStep;
        int delta;
        int moved;
    } cases[] = {
        {3, -120, 3}, {3, 120, -3}, {3, -1, 3}, {3, 960, -3}, {1, -120, 1}, {5, 120, -5},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.linesPerStep << " lines, delta " << c.delta);
        QApplication::setWheelScrollLines(c.linesPerStep);
        bar->setValue(100);
        // Over a memo in the body: the body scrolls, not the memo.
        EXPECT_TRUE(turn(form->Memo1, c.delta));
        EXPECT_EQ(bar->value(), 100 + c.moved * line);
        bar->setValue(100);
        EXPECT_TRUE(turn(form->ScrollBox1->viewport(), c.delta));
        EXPECT_EQ(bar->value(), 100 + c.moved * line);
    }
}

TEST_F(Wheel, ATurnElsewhereOrOverAHiddenBodyLeavesTheBody)
{
    // Over the editor's top strip.
    turn(form->Button4, -120);
    turn(form->Panel12, -120);
    EXPECT_EQ(bar->value(), 100);

    // Another tab in front: the body is hidden, even where the pointer lies over its place.
    const QPoint bodyCentre = form->ScrollBox1->viewport()->mapToGlobal(form->ScrollBox1->viewport()->rect().center());
    form->PageControl1->setCurrentWidget(form->TabSheet1);
    QCoreApplication::processEvents();
    ASSERT_FALSE(form->ScrollBox1->isVisible());
    QWidget *tab = form->TabSheet1;
    const QPointF local = tab->mapFromGlobal(QPointF(bodyCentre));
    ASSERT_TRUE(tab->rect().contains(local.toPoint()));
    QWheelEvent event(local, QPointF(bodyCentre), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(tab, &event);
    EXPECT_EQ(bar->value(), 100);
    EXPECT_FALSE(form->FormMouseWheel(Qt::NoModifier, -120, bodyCentre));
    EXPECT_EQ(bar->value(), 100);

    // Back on the editor tab the same turn scrolls again.
    form->PageControl1->setCurrentWidget(form->TabSheet5);
    QCoreApplication::processEvents();
    bar->setValue(100);
    EXPECT_TRUE(form->FormMouseWheel(Qt::NoModifier, -120, bodyCentre));
    EXPECT_GT(bar->value(), 100);
}

} // namespace
