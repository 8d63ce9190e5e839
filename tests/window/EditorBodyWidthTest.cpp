// The editor body spans its scroll box's viewport whenever the viewport changes size, also
// when the editor tab is shown for the first time after a bank was loaded elsewhere.
#include "WindowFixture.h"

#include <QScrollBar>
#include <QTest>

namespace {

using EditorBody = WindowTest;

const QStringList kBody = {QStringLiteral("Kolik je 2 + 2?"), QStringLiteral("a) 3"), QStringLiteral("*b) 4"),
                           QStringLiteral("----------"),      QStringLiteral("Co je hmotnost?"),
                           QStringLiteral(":veličina"),       QStringLiteral("----------")};

void expectBodyFillsViewport(TForm1 &form)
{
    QCoreApplication::processEvents();
    ASSERT_FALSE(form.ScrollBox1->isHidden());
    const int viewport = form.ScrollBox1->viewport()->width();
    EXPECT_EQ(form.ScrollBox1Content->width(), viewport);
    // The memos widen with the body and stay inside it.
    EXPECT_EQ(form.Memo1->width(), form.ScrollBox1->width() - 31);
    EXPECT_LE(form.Memo1->geometry().right(), viewport);
}

TEST_F(EditorBody, FillsItsViewportWhenTheEditorIsFirstShownAfterTest)
{
    const QSize sizes[] = {{1400, 900}, {1000, 640}};
    for (const QSize &size : sizes) {
        SCOPED_TRACE(size.width());
        form = std::make_unique<TForm1>(platform);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        form->resize(size);
        QCoreApplication::processEvents();
        // "Test" loads the bank on the assembly tab; the editor tab has never been shown.
        platform.setNextFileName(writeBank(QStringLiteral("fyzika.txt"), bank(kBody)));
        form->Button1Click();
        ASSERT_EQ(form->PageControl1->currentWidget(), form->TabSheet1);
        // The header poll reveals the body while the assembly tab is still in front.
        form->Timer1Timer();
        form->PageControl1->setCurrentWidget(form->TabSheet5);
        QCoreApplication::processEvents();
        ASSERT_EQ(form->ScrollBox1->width(), size.width() + TForm1::kFrameWidth - 46);
        expectBodyFillsViewport(*form);
        // The body follows the window as it narrows and widens again.
        form->resize(size.width() - 150, size.height());
        expectBodyFillsViewport(*form);
        form->resize(size);
        expectBodyFillsViewport(*form);
        platform.messages.clear(); // the editor's warning that the bank must be loaded again
    }
}

TEST_F(EditorBody, FollowsTheViewportWhenItsScrollBarComesAndGoes)
{
    showNewBankInEditor();
    form->resize(1100, 700);
    expectBodyFillsViewport(*form);
    // Without a scroll bar the viewport takes the whole box; with it, the box less the bar.
    form->ScrollBox1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    form->ScrollBox1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    expectBodyFillsViewport(*form);
    EXPECT_EQ(form->ScrollBox1Content->width(), form->ScrollBox1->width() - 2 * form->ScrollBox1->frameWidth());
    form->ScrollBox1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    expectBodyFillsViewport(*form);
    EXPECT_LT(form->ScrollBox1Content->width(), form->ScrollBox1->width() - 2 * form->ScrollBox1->frameWidth());
}

} // namespace
