// The line memos (preview texts, work lists, diagnostics) keep their lines exactly as the
// program gave them, and their widget holds exactly those lines at every moment, whether
// anybody can see it or not: the same text, the same number of lines to scroll through, the
// same line at the top of the view, the same lines selected by the mouse as a plain-text widget
// with one paragraph per line.
#include "shell/Controls.h"

#include <QApplication>
#include <QClipboard>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <functional>

namespace {

QStringList numbered(int count, const QString &stem = QStringLiteral("řádek"))
{
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines << stem + QLatin1Char(' ') + QString::number(i);
    return lines;
}

const QStringList kLines = {QStringLiteral("+ID testu: 1"), QString(), QStringLiteral("Otázka č. 1"),
                            QStringLiteral("*")};

// The offset at which line `k` starts in the text of `lines`, one break between lines.
int lineStart(const QStringList &lines, int k)
{
    int offset = 0;
    for (int i = 0; i < k; ++i)
        offset += int(lines[i].size()) + 1;
    return offset;
}

// What the mouse selected in a widget: where the selection starts and where the cursor is, the
// text a copy puts on the clipboard, and where the view is scrolled to.
struct Selection {
    int anchor = -1;
    int position = -1;
    QString copied;
    int scrolled = -1;
    bool operator==(const Selection &o) const
    {
        return anchor == o.anchor && position == o.position && copied == o.copied && scrolled == o.scrolled;
    }
};

std::ostream &operator<<(std::ostream &out, const Selection &s)
{
    return out << '[' << s.anchor << ", " << s.position << ") \"" << s.copied.toStdString() << "\" scrolled to "
               << s.scrolled;
}

Selection selectionOf(QPlainTextEdit *w)
{
    QApplication::clipboard()->clear();
    w->copy();
    return {w->textCursor().anchor(), w->textCursor().position(), QApplication::clipboard()->text(),
            w->verticalScrollBar()->value()};
}

// Scrolls a widget to `value` and gives the point a little inside line `k`.
QPoint pointOnLine(QPlainTextEdit *w, const QStringList &lines, int k, int value)
{
    w->verticalScrollBar()->setValue(value);
    QApplication::processEvents();
    QTextCursor at(w->document());
    at.setPosition(lineStart(lines, k));
    return w->cursorRect(at).center() + QPoint(3, 0);
}

void tripleClick(QPlainTextEdit *w, QPoint point)
{
    QTest::mouseDClick(w->viewport(), Qt::LeftButton, Qt::NoModifier, point);
    QTest::mouseClick(w->viewport(), Qt::LeftButton, Qt::NoModifier, point);
}

// A memo on the second tab of a shown window, hidden until that tab is chosen, and beside it
// a plain-text widget that shows the same lines a paragraph each.
class LineMemo : public ::testing::Test {
public:
    LineMemo()
    {
        auto *second = new QWidget;
        memo = new TLineMemo(second);
        memo->setGeometry(0, 0, 300, 200);
        reference = new QPlainTextEdit(second);
        reference->setLineWrapMode(QPlainTextEdit::NoWrap);
        reference->setReadOnly(true);
        reference->setGeometry(310, 0, 300, 200);
        tabs.addTab(new QWidget, QStringLiteral("první"));
        tabs.addTab(second, QStringLiteral("druhá"));
        tabs.resize(640, 240);
        tabs.show();
    }

    // The widget holds the lines and nothing else, and shows as many lines as they are.
    void expectExactly(const char *step)
    {
        SCOPED_TRACE(step);
        const QString text = memo->Lines().join(QLatin1Char('\n'));
        EXPECT_EQ(memo->toPlainText(), text);
        EXPECT_EQ(memo->document()->lineCount(), qMax(1, memo->Count()));
        // An empty memo and a memo of one empty line both show an empty widget.
        EXPECT_EQ(memo->document()->isEmpty(), memo->Count() == 0 || (memo->Count() == 1 && text.isEmpty()));
        reference->setPlainText(text);
        QApplication::processEvents();
        EXPECT_EQ(memo->verticalScrollBar()->maximum(), reference->verticalScrollBar()->maximum());
    }

    QTabWidget tabs;
    TLineMemo *memo = nullptr;
    QPlainTextEdit *reference = nullptr;
};

TEST_F(LineMemo, TheWidgetHoldsExactlyTheLinesAtEveryStepSeenOrNot)
{
    const struct {
        const char *name;
        std::function<void(TLineMemo &)> step;
        QStringList lines;
    } steps[] = {
        {"lines set", [](TLineMemo &m) { m.setLines(kLines); }, kLines},
        {"a line added", [](TLineMemo &m) { m.Add(QStringLiteral("další")); }, kLines + QStringList{"další"}},
        {"cleared", [](TLineMemo &m) { m.Clear(); }, {}},
        {"one empty line", [](TLineMemo &m) { m.Add(QString()); }, {QString()}},
        {"a line after it", [](TLineMemo &m) { m.Add(QStringLiteral("x")); }, {QString(), QStringLiteral("x")}},
        {"many lines", [](TLineMemo &m) { m.setLines(numbered(300)); }, numbered(300)},
        {"lines added past many",
         [](TLineMemo &m) {
             for (const QString &line : numbered(70, QStringLiteral("přidaný")))
                 m.Add(line);
         },
         numbered(300) + numbered(70, QStringLiteral("přidaný"))},
        {"many lines again while the window lives",
         [](TLineMemo &m) {
             m.Clear();
             QApplication::processEvents();
             m.setLines(numbered(5000));
             QApplication::processEvents();
         },
         numbered(5000)},
        {"a few lines again", [](TLineMemo &m) { m.setLines(kLines); }, kLines},
        {"emptied by empty lines", [](TLineMemo &m) { m.setLines({}); }, {}},
    };
    for (int shown : {0, 1}) {
        SCOPED_TRACE(shown ? "shown" : "hidden");
        tabs.setCurrentIndex(shown);
        memo->Clear();
        for (const auto &s : steps) {
            s.step(*memo);
            EXPECT_EQ(memo->Lines(), s.lines) << s.name;
            expectExactly(s.name);
        }
    }
}

// Filled while hidden, the memo scrolls through its lines as a widget with a paragraph per
// line does: at every scroll position the same line is at the top.
TEST_F(LineMemo, ScrollsThroughTheLinesAsAParagraphPerLineWould)
{
    QStringList lines = numbered(400);
    lines[130] = QString();
    lines[131] = QString();
    memo->setLines(lines);
    reference->setPlainText(lines.join(QLatin1Char('\n')));
    tabs.setCurrentIndex(1);
    // A new width lays the widgets out afresh.
    tabs.resize(700, 240);
    QApplication::processEvents();

    ASSERT_EQ(memo->verticalScrollBar()->maximum(), reference->verticalScrollBar()->maximum());
    const auto topLine = [](QPlainTextEdit *w) {
        QTextCursor c = w->cursorForPosition(QPoint(2, 2));
        c.select(QTextCursor::LineUnderCursor);
        return c.selectedText();
    };
    for (int value : {0, 1, 63, 64, 65, 129, 130, 200, reference->verticalScrollBar()->maximum()}) {
        memo->verticalScrollBar()->setValue(value);
        reference->verticalScrollBar()->setValue(value);
        QApplication::processEvents();
        EXPECT_EQ(topLine(memo), topLine(reference)) << "scrolled to " << value;
    }
}

// A triple-click selects the one line under the mouse with the break after it, as a plain-text
// widget with a paragraph per line selects a paragraph, and leaves the view where it is: lines
// at the start, at both ends of the memo's paragraphs of lines, an empty line and the last line.
// A double-click before it still selects a word.
TEST_F(LineMemo, ATripleClickSelectsExactlyTheLineUnderTheMouse)
{
    QStringList lines = numbered(200);
    lines[65] = QString();
    memo->setLines(lines);
    reference->setPlainText(lines.join(QLatin1Char('\n')));
    tabs.setCurrentIndex(1);
    QApplication::processEvents();

    for (int k : {0, 1, 63, 64, 65, 66, 127, 128, 199}) {
        SCOPED_TRACE("line " + std::to_string(k));
        // The view as a plain-text widget scrolls it to show the line: at the top, or with the
        // line at the bottom and the next one out of view.
        QTextCursor at(reference->document());
        at.setPosition(lineStart(lines, k));
        reference->verticalScrollBar()->setValue(0);
        reference->setTextCursor(at);
        reference->ensureCursorVisible();
        const int value = reference->verticalScrollBar()->value();

        const QPoint point = pointOnLine(memo, lines, k, value);
        QTest::mouseDClick(memo->viewport(), Qt::LeftButton, Qt::NoModifier, point);
        // A word, and on an empty line nothing.
        EXPECT_EQ(memo->textCursor().selectedText(), lines[k].isEmpty() ? QString() : QStringLiteral("řádek"));
        QTest::mouseClick(memo->viewport(), Qt::LeftButton, Qt::NoModifier, point);
        const Selection selected = selectionOf(memo);
        const int start = lineStart(lines, k);
        const bool last = k + 1 == lines.size();
        EXPECT_EQ(selected.anchor, start);
        EXPECT_EQ(selected.position, start + int(lines[k].size()) + (last ? 0 : 1));
        EXPECT_EQ(selected.copied, last ? lines[k] : lines[k] + QLatin1Char('\n'));
        EXPECT_EQ(selected.scrolled, value);
        tripleClick(reference, pointOnLine(reference, lines, k, value));
        EXPECT_EQ(selected, selectionOf(reference));
        EXPECT_EQ(memo->Lines(), lines);
    }
}

// Dragging with the button still down after a triple-click, or a shift-click after it, extends
// the selection by whole lines, as in a plain-text widget with a paragraph per line; a mouse
// that shakes within the line keeps the one line.
TEST_F(LineMemo, AfterATripleClickTheMouseSelectsWholeLines)
{
    const QStringList lines = numbered(200);
    memo->setLines(lines);
    reference->setPlainText(lines.join(QLatin1Char('\n')));
    tabs.setCurrentIndex(1);
    QApplication::processEvents();

    const struct {
        const char *name;
        bool drag;
        int from;
        int to; // the line the mouse goes to
        QPoint shake;
    } cases[] = {
        {"a shake within the line", true, 63, 63, QPoint(4, 1)},
        {"a drag down into the next paragraph of lines", true, 62, 65, QPoint()},
        {"a drag up into the paragraph before", true, 65, 62, QPoint()},
        {"a shift-click down", false, 63, 64, QPoint()},
        {"a shift-click up", false, 129, 126, QPoint()},
    };
    const auto extend = [&](QPlainTextEdit *w, const auto &c) {
        // Both lines in view at once, and the view a line above them.
        const int value = qMin(c.from, c.to) - 1;
        const QPoint fromPoint = pointOnLine(w, lines, c.from, value);
        const QPoint toPoint = pointOnLine(w, lines, c.to, value) + c.shake;
        if (c.drag) {
            QTest::mouseDClick(w->viewport(), Qt::LeftButton, Qt::NoModifier, fromPoint);
            QTest::mousePress(w->viewport(), Qt::LeftButton, Qt::NoModifier, fromPoint);
            QTest::mouseMove(w->viewport(), toPoint);
            QTest::mouseRelease(w->viewport(), Qt::LeftButton, Qt::NoModifier, toPoint);
        } else {
            tripleClick(w, fromPoint);
            QTest::mouseClick(w->viewport(), Qt::LeftButton, Qt::ShiftModifier, toPoint);
        }
        return selectionOf(w);
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const Selection selected = extend(memo, c);
        const int first = qMin(c.from, c.to);
        const int count = qAbs(c.to - c.from) + 1;
        EXPECT_EQ(selected.copied, lines.mid(first, count).join(QLatin1Char('\n')) + QLatin1Char('\n'));
        EXPECT_EQ(selected, extend(reference, c));
    }
}

TEST_F(LineMemo, TextPutIntoTheWidgetBecomesItsLines)
{
    memo->setLines(numbered(100));
    memo->setPlainText(QStringLiteral("a\n\u00A0b\n"));
    EXPECT_EQ(memo->Lines(), QStringList({QStringLiteral("a"), QStringLiteral("\u00A0b"), QString()}));
    memo->document()->setPlainText(QString());
    EXPECT_EQ(memo->Lines(), QStringList());
    memo->setLines(kLines);
    EXPECT_EQ(memo->Lines(), kLines);
    expectExactly("set by the program afterwards");
}

} // namespace
