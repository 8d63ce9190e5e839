// The window's layout rules measured on the shown window at a few widths.
#include "WindowFixture.h"

#include <QTest>

#include <functional>

namespace {

using Layout = WindowTest;

enum class Measure { Left, Width };

struct Rule {
    const char *control;
    Measure measure;
    int at755;  // the window as designed: a tab page 729 px wide
    int at1000; // a tab page 974 px wide
};

// What every rule yields; at 755 px this is the form design, except that the open-answer
// panel and the answer panels come out 5 px wider than designed.
const Rule kRules[] = {
    {"ScrollBox1", Measure::Width, 709, 954},
    {"Memo1", Measure::Width, 678, 923},
    {"Panel22", Measure::Width, 683, 928},
    {"Memo2", Measure::Width, 678, 923},
    {"Panel24", Measure::Width, 683, 928},
    {"Memo3", Measure::Width, 659, 904},
    {"Panel32", Measure::Width, 683, 928},
    {"Memo7", Measure::Width, 659, 904},
    {"Panel40", Measure::Width, 683, 928},
    {"Memo11", Measure::Width, 659, 904},
    {"Button9", Measure::Left, 619, 864},
    {"Button10", Measure::Left, 619, 864},
    {"Button13", Measure::Left, 449, 694},
    {"CheckBox30", Measure::Left, 554, 799},
    {"Panel54", Measure::Left, 488, 733},
    {"Panel55", Measure::Left, 488, 733},
    {"StaticText62", Measure::Left, 488, 733},
    {"Edit4", Measure::Width, 478, 723},
    {"Edit1", Measure::Left, 320, 565},
    {"Edit2", Measure::Left, 320, 565},
    {"Edit3", Measure::Left, 628, 873},
    {"StaticText56", Measure::Left, 242, 487},
    {"StaticText57", Measure::Left, 242, 487},
    {"StaticText58", Measure::Left, 579, 824},
    {"RichViewEdit3", Measure::Left, 0, 122}, // (974 - 729) / 2 = 122.5: the even neighbour
    {"Button14", Measure::Left, 10, 121},
    {"Button15", Measure::Left, 140, 251},
    {"Button16", Measure::Left, 280, 391},
    {"Button17", Measure::Left, 599, 732},
    {"CheckBox31", Measure::Left, 534, 667},
    {"Button11", Measure::Left, 619, 864},
};

int measure(TForm1 &form, const Rule &rule)
{
    auto *w = form.findChild<QWidget *>(QLatin1String(rule.control));
    if (!w) {
        ADD_FAILURE() << "no control " << rule.control;
        return -1;
    }
    return rule.measure == Measure::Left ? w->x() : w->width();
}

// Gives the shown window the outer width the rules count with (the client width plus the
// frame) and lets the resize run through.
void setWindowWidth(TForm1 &form, int width, int height = 547)
{
    form.resize(width - TForm1::kFrameWidth, height - TForm1::kFrameHeight);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

TEST_F(Layout, EveryRuleFollowsTheWindowWidth)
{
    showNewBankInEditor();
    for (int width : {755, 1000, 755}) {
        SCOPED_TRACE(width);
        setWindowWidth(*form, width);
        ASSERT_EQ(form->WindowWidth(), width);
        // The tab pages and the strips on them span the client area less 10 px.
        ASSERT_EQ(form->TabSheet5->width(), width - 26);
        EXPECT_EQ(form->Panel14->width(), width - 26);
        EXPECT_EQ(form->Panel13->width(), width - 26);
        EXPECT_EQ(form->StatusBar1->panelWidth(1), width - 300);
        for (const Rule &rule : kRules)
            EXPECT_EQ(measure(*form, rule), width == 755 ? rule.at755 : rule.at1000) << rule.control;
    }
}

TEST_F(Layout, AWindowShownAgainLaysItselfOutForItsNewWidth)
{
    // While the window is hidden its pages are not laid out; the rules run once they are.
    showNewBankInEditor();
    setWindowWidth(*form, 755);
    form->hide();
    form->resize(1000 - TForm1::kFrameWidth, 547 - TForm1::kFrameHeight);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    QCoreApplication::processEvents();
    ASSERT_EQ(form->WindowWidth(), 1000);
    for (const Rule &rule : kRules)
        EXPECT_EQ(measure(*form, rule), rule.at1000) << rule.control;
}

TEST_F(Layout, TheHeaderEditorStaysCentredWithItsButtonsUnderItsEdges)
{
    showNewBankInEditor();
    form->PageControl1->setCurrentWidget(form->TabSheet8);
    const struct {
        int width;
        int editorLeft, loadLeft, saveLeft;
    } cases[] = {
        {755, 0, 10, 599},   // the buttons keep their room at the narrowest window
        {1000, 122, 121, 732}, // 122.5 goes to the even neighbour below
        {1002, 124, 123, 734}, // 123.5 goes to the even neighbour above
        {1401, 323, 322, 933},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.width);
        setWindowWidth(*form, c.width, 700);
        EXPECT_EQ(form->RichViewEdit3->width(), 729);
        EXPECT_EQ(form->RichViewEdit3->x(), c.editorLeft);
        EXPECT_EQ(form->RichViewEdit3->height(), form->Panel64->height());
        EXPECT_EQ(form->RichViewEdit3->y(), 0);
        EXPECT_EQ(form->Button14->x(), c.loadLeft);
        EXPECT_EQ(form->Button15->x(), c.loadLeft + 130);
        EXPECT_EQ(form->Button16->x(), c.loadLeft + 270);
        EXPECT_EQ(form->Button17->x(), c.saveLeft);
        EXPECT_EQ(form->CheckBox31->x(), c.saveLeft - 65);
    }
    // The editor fills its panel's height as the window grows taller.
    setWindowWidth(*form, 1000, 900);
    EXPECT_EQ(form->RichViewEdit3->height(), form->Panel64->height());
    EXPECT_GT(form->Panel64->height(), 500);
}

TEST_F(Layout, AWideWindowNarrowsAgainDownTo755AndNoFurther)
{
    showNewBankInEditor();
    setWindowWidth(*form, 1600);
    ASSERT_EQ(form->WindowWidth(), 1600);
    // Nothing laid out for the wide window holds it wide.
    setWindowWidth(*form, 800);
    EXPECT_EQ(form->WindowWidth(), 800);
    EXPECT_EQ(form->Button9->x(), 800 - 26 - 110);

    setWindowWidth(*form, 600);
    EXPECT_EQ(form->WindowWidth(), 755);
    EXPECT_EQ(form->TabSheet5->width(), 729);
    for (const Rule &rule : kRules)
        EXPECT_EQ(measure(*form, rule), rule.at755) << rule.control;
}

TEST_F(Layout, TheEditorBodyFillsTheHeaderPanelLess73Pixels)
{
    showNewBankInEditor();
    for (int height : {547, 800, 400, 640}) {
        SCOPED_TRACE(height);
        setWindowWidth(*form, 900, height);
        EXPECT_EQ(form->height(), height - TForm1::kFrameHeight);
        EXPECT_EQ(form->ScrollBox1->height(), form->Panel13->height() - 73);
        EXPECT_EQ(form->ScrollBox1->pos(), QPoint(10, 63));
    }
}

// The editor tab's top strip stays at the top of its page whatever lies under it: with the
// header panel and the button bar hidden, nothing else may take the page's spare height.
TEST_F(Layout, TheEditorsTopStripStaysAtTheTopOfItsPage)
{
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    form->PageControl1->setCurrentWidget(form->TabSheet5);
    setWindowWidth(*form, 755, 700);
    const QString path = writeBank(QStringLiteral("fyzika.txt"), bank({QStringLiteral("První?"), QStringLiteral("----------"),
                                                                     QStringLiteral("Druhá?"), QStringLiteral("----------")}));

    const struct {
        const char *state;
        std::function<void()> step;
        bool headerShown;
    } states[] = {
        {"start-up", [] {}, false},
        {"Založit test", [&] { form->Button5Click(); }, true},
        {"Zavřít test", [&] { platform.setNextAnswer(true); form->Button13Click(); }, false},
        {"Načíst test", [&] { loadBank(path); }, true},
        {"Zavřít test after a load", [&] { platform.setNextAnswer(true); form->Button13Click(); }, false},
    };
    for (const auto &s : states) {
        SCOPED_TRACE(s.state);
        s.step();
        QCoreApplication::processEvents();
        ASSERT_EQ(form->Panel13->isHidden(), !s.headerShown);
        EXPECT_EQ(form->Panel12->geometry(), QRect(0, 0, form->TabSheet5->width(), 58));
        if (s.headerShown)
            EXPECT_EQ(form->Panel13->y(), 58);
    }
    EXPECT_TRUE(platform.messages.isEmpty()) << platform.messages.join(QLatin1Char('|')).toStdString();
}

} // namespace
