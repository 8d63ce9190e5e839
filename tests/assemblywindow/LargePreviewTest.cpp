// The previews of long runs through the real window: a run whose preview is taller than a text
// document can lay out shows and scrolls like a short one, and the window keeps answering.
#include "AssemblyWindow.h"

#include "LoopLatency.h"
#include "TestFiles.h"
#include "Watchdog.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QScrollBar>
#include <QTest>

#include <chrono>

namespace {

using namespace std::chrono_literals;

// The tallest y a text document can place a line at: 2^23 - 1 pixels.
constexpr qint64 kDocumentLimit = 8388607;

class LargePreview : public AssemblyWindowTest {
protected:
    // A bank of closed questions, each with a 600 x 450 picture on the question and on its
    // first answer.
    QString writePictureBank(int questions)
    {
        testfiles::writeJpeg(folder() + QStringLiteral("/obr/velky.jpg"), 600, 450);
        QStringList body;
        for (int i = 1; i <= questions; ++i)
            body << QStringLiteral("Uzavřená otázka %1 s obrázkem?").arg(i) << QStringLiteral("@obr/velky.jpg")
                 << QStringLiteral("*a) ano") << QStringLiteral("@obr/velky.jpg") << QStringLiteral("b) ne")
                 << QStringLiteral("----------");
        return writeBank(QStringLiteral("obrazky.txt"), bank(body));
    }

    // Runs the event loop for a while, scrolling the preview now and then as a user would;
    // returns the longest time the loop took of its own doing to come back to a timer due
    // every 10 ms, and writes the longest on the wall to `wall`.
    qint64 longestWait(RichPreview *preview, int milliseconds, qint64 *wall)
    {
        // Every tenth run of the timer, somewhere else in the preview.
        const LoopLatency latency([preview](int run) {
            if (run % 10 == 0) {
                QScrollBar *bar = preview->verticalScrollBar();
                bar->setValue(int(qint64(bar->maximum()) * ((run / 10 * 37) % 100) / 100));
            }
        });
        while (latency.elapsed() < milliseconds)
            QTest::qWait(20);
        *wall = latency.longestOnTheWall();
        return latency.longest();
    }
};

struct Size {
    int questions;
    bool overLimit; // the question preview is taller than a text document can hold
};

// How a size reads in the test's name and its messages.
void PrintTo(const Size &size, std::ostream *out)
{
    *out << size.questions << " questions" << (size.overLimit ? ", taller than a text document holds" : "");
}

class LargePreviewSizes : public LargePreview, public ::testing::WithParamInterface<Size> {};

// 50 variants of 160 and of 400 questions with pictures: the preview tab shows after the run,
// the event loop keeps answering while the preview is scrolled about, the scroll bar reaches
// the last line, and the last variant is there.
TEST_P(LargePreviewSizes, ShowsAndScrollsToTheLastLineWhileTheWindowKeepsAnswering)
{
    const Watchdog watchdog(240s, "a run of 50 variants of " + std::to_string(GetParam().questions) + " questions");
    pressTest(writePictureBank(GetParam().questions));
    ASSERT_TRUE(platform.messages.isEmpty()) << platform.messages.join(QLatin1Char('|')).toStdString();
    form->resize(1000, 700);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    form->TrackBar3->setValue(GetParam().questions);
    form->TrackBar6->setValue(50);
    ASSERT_EQ(form->TrackBar3->value(), GetParam().questions);
    ASSERT_EQ(form->TrackBar6->value(), 50);
    pressSestava();
    ASSERT_TRUE(platform.messages.isEmpty()) << platform.messages.join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(form->StatusBar1->panelText(1), QStringLiteral("Hotovo."));

    RichPreview *preview = form->RichViewEdit1;
    EXPECT_EQ(form->PageControl1->currentWidget(), form->TabSheet2);
    EXPECT_TRUE(preview->isVisible());
    EXPECT_EQ(preview->contentHeight() > kDocumentLimit, GetParam().overLimit) << preview->contentHeight();

    // The window answers throughout: no wait of the event loop much beyond its own timers.
    qint64 wall = 0;
    EXPECT_LT(longestWait(preview, 3000, &wall), 500) << "on the wall " << wall << " ms";

    // The end of the scroll bar shows the last line, the run's closing "*".
    QScrollBar *bar = preview->verticalScrollBar();
    bar->setValue(bar->maximum());
    const int last = preview->LineCount() - 1;
    EXPECT_EQ(preview->ParagraphText(last), QStringLiteral("*"));
    EXPECT_GE(preview->lineTop(last), preview->scrollOffset());
    EXPECT_LE(preview->lineTop(last) + preview->lineHeight(last), preview->scrollOffset() + preview->viewport()->height());
    EXPECT_GT(preview->lineTop(last), kDocumentLimit * GetParam().overLimit);
    QTest::qWait(50);
    EXPECT_EQ(form->PageControl1->currentWidget(), form->TabSheet2);

    // The last variant's title, and the same in the answers.
    const auto hasLastTitle = [](const RichPreview *view, const QString &title) {
        for (int i = view->LineCount() - 1; i >= 0; --i)
            if (view->ParagraphText(i).endsWith(title))
                return true;
        return false;
    };
    EXPECT_TRUE(hasLastTitle(preview, QStringLiteral("(VARIANTA testu č. 50)")));
    EXPECT_TRUE(hasLastTitle(form->RichViewEdit2, QStringLiteral("(odpovědi VARIANTY testu č. 50)")));
}

INSTANTIATE_TEST_SUITE_P(Previews, LargePreviewSizes,
                         ::testing::Values(Size{160, false}, Size{400, true}),
                         [](const auto &info) { return "Questions" + std::to_string(info.param.questions); });


// What a user or a screen reader takes from either preview after a run, on the tab in front
// and on the one behind: a triple-click on a line gives that line, Ctrl+A Ctrl+C every line
// with LF between them, the accessible text at an offset by line the one line there.
TEST_F(LargePreview, PreviewsGiveTheirLinesToClicksKeysAndScreenReaders)
{
    pressTest(writeCategoryBank(QStringLiteral("ctena.txt"), 2, 0, 0, 0));
    form->CheckBox1->setChecked(false); // no shuffling: the questions in the bank's order
    form->resize(1000, 700);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    pressSestava();
    ASSERT_TRUE(platform.messages.isEmpty()) << platform.messages.join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(form->PageControl1->currentWidget(), form->TabSheet2);

    enum Action { TripleClick, SelectAllCopy, AccessibleLine };
    // A line of the preview text that starts so: the preview shows the same line.
    const auto textLine = [](const QStringList &lines, const QString &start) {
        for (const QString &line : lines)
            if (line.startsWith(start))
                return line;
        return QStringLiteral("(no line starts with %1)").arg(start);
    };
    const QString question1 = textLine(form->Memo13->Lines(), QStringLiteral("1. Otevřená otázka "));
    const QString question2 = textLine(form->Memo13->Lines(), QStringLiteral("2. Otevřená otázka "));
    const QString answer1 = textLine(form->Memo14->Lines(), QStringLiteral("1. Odpověď "));
    const QString answer2 = textLine(form->Memo14->Lines(), QStringLiteral("2. Odpověď "));
    const struct {
        const char *what;
        RichPreview *view;
        Action action;
        QString line; // the preview line acted on
    } cases[] = {
        {"triple-click, shown", form->RichViewEdit1, TripleClick, question2},
        {"triple-click, hidden", form->RichViewEdit2, TripleClick, answer1},
        {"Ctrl+A Ctrl+C, shown", form->RichViewEdit1, SelectAllCopy, question1},
        {"Ctrl+A Ctrl+C, hidden", form->RichViewEdit2, SelectAllCopy, answer2},
        {"accessible line, shown", form->RichViewEdit1, AccessibleLine, question1},
        {"accessible line, hidden", form->RichViewEdit2, AccessibleLine, answer2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        RichPreview *view = c.view;
        EXPECT_EQ(view->isVisible(), view == form->RichViewEdit1);
        const QStringList lines = view->Lines();
        const int k = int(lines.indexOf(c.line));
        ASSERT_GE(k, 0);
        const QString all = view->property("plainText").toString();
        EXPECT_EQ(all, lines.join(QLatin1Char('\n')));
        QApplication::clipboard()->clear();
        QString got;
        switch (c.action) {
        case TripleClick: {
            view->scrollToOffset(view->lineTop(k) - RichPreview::kMargin);
            const QRect r = view->characterRect(view->offsetOf(k, 1));
            QTest::qWait(QApplication::doubleClickInterval() / 4);
            QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, r.center());
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, r.center());
            QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
            got = QApplication::clipboard()->text();
            EXPECT_EQ(got, c.line);
            break;
        }
        case SelectAllCopy:
            QTest::keyClick(view, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
            got = QApplication::clipboard()->text();
            EXPECT_EQ(got, all);
            EXPECT_TRUE(got.startsWith(QStringLiteral("ID testu: ")));
            EXPECT_TRUE(got.endsWith(QStringLiteral("\n*")));
            EXPECT_TRUE(got.contains(QLatin1Char('\n') + c.line + QLatin1Char('\n')));
            break;
        case AccessibleLine: {
            QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(view);
            ASSERT_NE(accessible, nullptr);
            ASSERT_NE(accessible->textInterface(), nullptr);
            const int offset = int(all.indexOf(c.line)) + 3;
            int start = 0, end = 0;
            got = accessible->textInterface()->textAtOffset(offset, QAccessible::LineBoundary, &start, &end);
            EXPECT_EQ(got, c.line);
            EXPECT_EQ(all.mid(start, end - start), c.line);
            break;
        }
        }
    }
}

} // namespace
