// The line memos (preview texts, work lists, diagnostics) keep their lines exactly as the
// program gave them, and their widget holds exactly those lines at every moment, whether
// anybody can see it or not: the same text, the same number of lines to scroll through, the
// same line at the top of the view as a plain-text widget with one paragraph per line.
#include "shell/Controls.h"

#include <QApplication>
#include <QScrollBar>
#include <QTabWidget>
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
