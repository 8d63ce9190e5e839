// The line memos (preview texts, work lists, diagnostics) keep their lines as the program
// gave them and fill their widget only when somebody can look at it. Wherever one looks, the
// widget shows exactly the lines; while nobody can, it holds no copy of them.
#include "shell/Controls.h"

#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

const QStringList kLines = {QStringLiteral("+ID testu: 1"), QString(), QStringLiteral("Otázka č. 1"),
                            QStringLiteral("*")};
const QString kText = kLines.join(QLatin1Char('\n'));

// A memo on the second tab of a shown window, so that it is hidden until that tab is chosen.
class LineMemo : public ::testing::Test {
public:
    LineMemo()
    {
        tabs.addTab(new QWidget, QStringLiteral("první"));
        tabs.addTab(memo, QStringLiteral("druhá"));
        tabs.resize(300, 200);
        tabs.show();
    }

    // What the widget itself holds, past the memo's own accessors.
    QString widgetText() const { return static_cast<const QPlainTextEdit *>(memo)->QPlainTextEdit::toPlainText(); }

    QTabWidget tabs;
    TLineMemo *memo = new TLineMemo;
};

TEST_F(LineMemo, AHiddenMemoKeepsItsLinesOutOfTheWidget)
{
    memo->setLines(QStringList(1000, QStringLiteral("řádek")));
    memo->setLines(kLines);
    memo->Add(QStringLiteral("další"));
    EXPECT_EQ(memo->Lines(), kLines + QStringList{QStringLiteral("další")});
    EXPECT_EQ(memo->Count(), 5);
    EXPECT_TRUE(widgetText().isEmpty());
}

TEST_F(LineMemo, WhereverOneLooksTheWidgetShowsTheLines)
{
    const struct {
        const char *name;
        std::function<void(LineMemo &)> look;
    } looks[] = {
        {"its text read", [](LineMemo &t) { EXPECT_EQ(t.memo->toPlainText(), kText); }},
        {"its document read", [](LineMemo &t) { EXPECT_EQ(t.memo->document()->blockCount(), 4); }},
        {"its cursor read", [](LineMemo &t) { EXPECT_EQ(t.memo->textCursor().document()->characterCount(), kText.size() + 1); }},
        {"a key pressed", [](LineMemo &t) { QTest::keyClick(t.memo, Qt::Key_A, Qt::ControlModifier); }},
        {"its tab chosen", [](LineMemo &t) { t.tabs.setCurrentIndex(1); }},
        {"painted", [](LineMemo &t) { t.memo->grab(); }},
    };
    for (const auto &l : looks) {
        SCOPED_TRACE(l.name);
        tabs.setCurrentIndex(0);
        memo->Clear();
        memo->setLines(kLines);
        ASSERT_TRUE(widgetText().isEmpty());
        l.look(*this);
        EXPECT_EQ(widgetText(), kText);
        // Once shown, the widget follows every change at once.
        memo->Add(QStringLiteral("další"));
        EXPECT_EQ(widgetText(), kText + QStringLiteral("\ndalší"));
    }
}

TEST_F(LineMemo, AShownMemoFollowsEveryChange)
{
    tabs.setCurrentIndex(1);
    memo->setLines(kLines);
    EXPECT_EQ(widgetText(), kText);
    memo->Clear();
    EXPECT_TRUE(widgetText().isEmpty());
    EXPECT_EQ(memo->Count(), 0);
    // An empty line is a line: one empty line differs from no line at all.
    memo->Add(QString());
    EXPECT_EQ(memo->Count(), 1);
    EXPECT_EQ(memo->document()->blockCount(), 1);
    memo->Add(QStringLiteral("x"));
    EXPECT_EQ(widgetText(), QStringLiteral("\nx"));
}

} // namespace
