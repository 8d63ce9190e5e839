// A memo of the question editor keeps a text set while the user is elsewhere and fills its
// widget only when somebody can look, to spare the layout of every text the editor walks
// through. What the user meets must not differ from the same memo filled with the widget's
// own setPlainText(): the same text, the cursor at the start, the view at the top, no undo
// history, typing and pasting at the same place.
#include "shell/Controls.h"

#include <QApplication>
#include <QClipboard>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A memo and the same widget filled the ordinary way, side by side in one window.
class MemoText : public ::testing::Test {
protected:
    MemoText()
    {
        window.resize(420, 200);
        for (QPlainTextEdit *w : {&memo, &reference}) {
            w->setParent(&window);
            w->resize(200, 88);
        }
        reference.move(210, 0);
        window.show();
    }

    void setBoth(const QString &text)
    {
        memo.setText(text);
        reference.QPlainTextEdit::setPlainText(text);
    }

    // What a user can see or reach of each widget.
    void expectSame(const char *step)
    {
        SCOPED_TRACE(step);
        // Twice: a memo catches up on the first pass, and its view settles on the next.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        EXPECT_EQ(memo.toPlainText(), reference.toPlainText());
        EXPECT_EQ(memo.textCursor().position(), reference.textCursor().position());
        EXPECT_EQ(memo.textCursor().anchor(), reference.textCursor().anchor());
        EXPECT_EQ(memo.verticalScrollBar()->value(), reference.verticalScrollBar()->value());
        EXPECT_EQ(memo.verticalScrollBar()->maximum(), reference.verticalScrollBar()->maximum());
        EXPECT_EQ(memo.document()->isUndoAvailable(), reference.document()->isUndoAvailable());
        EXPECT_EQ(memo.document()->isModified(), reference.document()->isModified());
        EXPECT_EQ(memo.document()->blockCount(), reference.document()->blockCount());
    }

    template <typename Action>
    void both(Action action)
    {
        action(memo);
        action(reference);
    }

    QWidget window;
    TMemo memo;
    TMemo reference;
};

const QString kLong = QStringLiteral("Jak se jmenuje jev popsaný v učebnici fyziky na straně 12, kapitola o elektřině "
                                     "a magnetismu, a proč k němu dochází? ")
                          .repeated(6);

TEST_F(MemoText, ShowsWhatSetPlainTextShows)
{
    setBoth(kLong);
    expectSame("a long text");

    // Scrolled down and given a new text, both are back at the top.
    both([](TMemo &w) { w.verticalScrollBar()->setValue(w.verticalScrollBar()->maximum()); });
    setBoth(QStringLiteral("Krátká otázka"));
    expectSame("a short text after scrolling");
    setBoth(kLong);
    expectSame("a long text again");
    setBoth(QString());
    expectSame("emptied");
}

// Texts set while nobody can see the memo, as the editor's walk through a bank sets them, show
// as setPlainText() shows them once the memo is on screen again.
TEST_F(MemoText, TextsSetWhileHiddenShowAsSetPlainTextWould)
{
    setBoth(kLong);
    expectSame("shown");
    both([](TMemo &w) { w.verticalScrollBar()->setValue(w.verticalScrollBar()->maximum()); });
    window.hide();
    for (const QString &text : {QString(), kLong, QStringLiteral("Krátká otázka"), QString(), kLong + kLong})
        setBoth(text);
    expectSame("while hidden");
    window.show();
    expectSame("shown again");
    both([](TMemo &w) { QTest::keyClick(&w, Qt::Key_End, Qt::ControlModifier); QTest::keyClick(&w, Qt::Key_X); });
    expectSame("typed at the end");
}

TEST_F(MemoText, TypingPastingAndMovingGoWhereTheyWouldGo)
{
    const struct {
        const char *name;
        std::function<void(TMemo &)> action;
    } steps[] = {
        {"a key typed without focus", [](TMemo &w) { QTest::keyClick(&w, Qt::Key_X); }},
        {"focus, then a key", [](TMemo &w) { w.setFocus(); QTest::keyClick(&w, Qt::Key_Y); }},
        {"Ctrl+End, then a key", [](TMemo &w) { QTest::keyClick(&w, Qt::Key_End, Qt::ControlModifier); QTest::keyClick(&w, Qt::Key_Z); }},
        {"moved to the end by the program", [](TMemo &w) { w.moveCursor(QTextCursor::End); QTest::keyClick(&w, Qt::Key_Q); }},
        {"a word to the right", [](TMemo &w) { w.moveCursor(QTextCursor::NextWord); QTest::keyClick(&w, Qt::Key_W); }},
        {"pasted", [](TMemo &w) { QApplication::clipboard()->setText(QStringLiteral("vloženo")); QTest::keyClick(&w, Qt::Key_V, Qt::ControlModifier); }},
        {"a click in the text", [](TMemo &w) { QTest::mouseClick(w.viewport(), Qt::LeftButton, {}, QPoint(30, 8)); QTest::keyClick(&w, Qt::Key_K); }},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.name);
        for (const QString &text : {QStringLiteral("Kolik je 2 + 2?"), kLong}) {
            // Reached while another widget has the focus, as after a move to the next question.
            window.setFocus();
            setBoth(text);
            both(step.action);
            expectSame("after the step");
            both([](TMemo &w) { QTest::keyClick(&w, Qt::Key_Z, Qt::ControlModifier); });
            expectSame("after an undo");
        }
    }
}

TEST_F(MemoText, AnEmptiedMemoHasNoHistory)
{
    // Typed into, then emptied: nothing to undo, like a widget emptied by setPlainText().
    setBoth(QStringLiteral("a"));
    both([](TMemo &w) { QTest::keyClick(&w, Qt::Key_B); });
    setBoth(QString());
    expectSame("emptied after typing");
    memo.clear();
    reference.QPlainTextEdit::clear();
    expectSame("cleared");
    // Typed into and emptied again by the user: still a history to forget.
    both([](TMemo &w) { QTest::keyClick(&w, Qt::Key_C); QTest::keyClick(&w, Qt::Key_Backspace); });
    setBoth(QString());
    expectSame("emptied by the user, then set empty");
    setBoth(QStringLiteral("text"));
    expectSame("given a text");
}

} // namespace
