// The assembly tab's settings through the real window: the category track bars after "Test",
// the question total and "Sestava", question mixing and the variant count.
#include "AssemblyWindow.h"

namespace {

using AssemblySettings = AssemblyWindowTest;

struct Bar {
    const char *name;
    QSlider *bar;
    QLabel *value, *count;
};

// The four category track bars in the order of the tab: open, open safety-relevant, closed,
// closed safety-relevant.
std::array<Bar, 4> categoryBars(TForm1 &f)
{
    return {{{"open", f.TrackBar2, f.StaticText5, f.StaticText7},
             {"open safety-relevant", f.TrackBar5, f.StaticText11, f.StaticText17},
             {"closed", f.TrackBar3, f.StaticText12, f.StaticText18},
             {"closed safety-relevant", f.TrackBar4, f.StaticText13, f.StaticText19}}};
}

std::vector<QWidget *> allGroups(TForm1 &f)
{
    return {f.TrackBar2,    f.TrackBar3,    f.TrackBar4,    f.TrackBar5,    f.Bevel1,       f.Panel6,
            f.Panel10,      f.StaticText1,  f.StaticText2,  f.StaticText3,  f.StaticText4,  f.StaticText5,
            f.StaticText6,  f.StaticText7,  f.StaticText8,  f.StaticText9,  f.StaticText10, f.StaticText11,
            f.StaticText12, f.StaticText13, f.StaticText14, f.StaticText15, f.StaticText16, f.StaticText17,
            f.StaticText18, f.StaticText19, f.StaticText30, f.Image3,       f.Image4,       f.StaticText24,
            f.StaticText25, f.StaticText26, f.StaticText27, f.StaticText28, f.StaticText29, f.Button3,
            f.CheckBox1,    f.CheckBox2,    f.CheckBox3,    f.TrackBar1,    f.TrackBar6,    f.StaticText31,
            f.StaticText32, f.StaticText33, f.StaticText34, f.StaticText35, f.StaticText36, f.StaticText39,
            f.StaticText42};
}

TEST_F(AssemblySettings, ExampleBankSetsRangesPositionsTotalsAndShowsTheGroups)
{
    for (QWidget *w : allGroups(*form))
        EXPECT_TRUE(w->isHidden()) << w->objectName().toStdString();
    // The form's texts, which showing the options replaces.
    ASSERT_EQ(form->StaticText32->text(), QStringLiteral("100 %"));
    ASSERT_EQ(form->StaticText36->text(), QStringLiteral("50"));

    // 5 open, 12 closed, no open safety-relevant, 1 closed safety-relevant question.
    const QString path = writeCategoryBank(QStringLiteral("priklad.txt"), 5, 12, 0, 1);
    pressTest(path);
    ASSERT_TRUE(platform.messages.isEmpty()) << platform.messages.join(QLatin1Char('|')).toStdString();

    struct Expected {
        int maximum, position;
        bool enabled;
        const char *value, *count;
    } expected[] = {
        {5, 5, true, "5", "5"},    // open: fewer than the default 7
        {0, 0, false, "0", "0"},   // open safety-relevant: none, so the bar cannot be moved
        {12, 8, true, "8", "12"},  // closed: more than the default 8
        {1, 1, true, "1", "1"},    // closed safety-relevant: fewer than the default 2
    };
    const auto bars = categoryBars(*form);
    for (size_t i = 0; i < bars.size(); ++i) {
        const Bar &b = bars[i];
        EXPECT_EQ(b.bar->minimum(), 0) << b.name;
        EXPECT_EQ(b.bar->maximum(), expected[i].maximum) << b.name;
        EXPECT_EQ(b.bar->value(), expected[i].position) << b.name;
        EXPECT_EQ(b.bar->isEnabled(), expected[i].enabled) << b.name;
        EXPECT_EQ(b.value->text(), QString::fromUtf8(expected[i].value)) << b.name;
        EXPECT_EQ(b.count->text(), QString::fromUtf8(expected[i].count)) << b.name;
    }
    EXPECT_EQ(form->StaticText1->text(), QStringLiteral("14"));
    EXPECT_EQ(form->StaticText30->text(), QStringLiteral("Σ 18"));
    EXPECT_TRUE(form->Button3->isEnabled());

    // "Test" shows the three groups, the options with their current values.
    for (QWidget *w : allGroups(*form))
        EXPECT_FALSE(w->isHidden()) << w->objectName().toStdString();
    EXPECT_EQ(form->StaticText32->text(), QStringLiteral("80 %"));
    EXPECT_EQ(form->StaticText36->text(), QStringLiteral("1"));
    EXPECT_EQ(form->StaticText25->text(), QStringLiteral("Jan Novák"));
    EXPECT_EQ(form->StaticText28->text(), QStringLiteral("Fyzika 1"));
    EXPECT_EQ(form->StaticText29->text(), QStringLiteral("1.9.2018"));

    // The positions chosen for a bank do not survive its next load; the options do.
    form->TrackBar2->setValue(2);
    form->TrackBar1->setValue(65);
    EXPECT_EQ(form->StaticText1->text(), QStringLiteral("11"));
    pressTest(path);
    EXPECT_EQ(form->TrackBar2->value(), 5);
    EXPECT_EQ(form->StaticText5->text(), QStringLiteral("5"));
    EXPECT_EQ(form->StaticText1->text(), QStringLiteral("14"));
    EXPECT_EQ(form->TrackBar1->value(), 65);
    EXPECT_EQ(form->StaticText32->text(), QStringLiteral("65 %"));
}

TEST_F(AssemblySettings, EachBarStandsAtItsDefaultOrAtTheCountWhenFewerAndLocksWhenEmpty)
{
    // Loaded one after the other: each category one below, exactly at and one above its
    // default (7, 3, 8, 2), then empty categories.
    struct Case {
        const char *name;
        int open, closed, openSafety, closedSafety;
        int positions[4]; // bar order: open, open safety-relevant, closed, closed safety-relevant
        const char *total, *store;
    } cases[] = {
        {"one below the defaults", 6, 7, 2, 1, {6, 2, 7, 1}, "16", "Σ 16"},
        {"exactly the defaults", 7, 8, 3, 2, {7, 3, 8, 2}, "20", "Σ 20"},
        {"one above the defaults", 8, 9, 4, 3, {7, 3, 8, 2}, "20", "Σ 24"},
        // An empty category puts its bar back to 0 and locks it; the next bank with such
        // questions unlocks it.
        {"two categories empty", 3, 0, 0, 5, {3, 0, 0, 2}, "5", "Σ 8"},
        {"all categories again", 1, 1, 1, 1, {1, 1, 1, 1}, "4", "Σ 4"},
    };
    for (const Case &c : cases) {
        pressTest(writeCategoryBank(QString::fromUtf8(c.name) + QStringLiteral(".txt"), c.open, c.closed,
                                    c.openSafety, c.closedSafety));
        ASSERT_TRUE(platform.messages.isEmpty()) << c.name;
        const int counts[4] = {c.open, c.openSafety, c.closed, c.closedSafety};
        const auto bars = categoryBars(*form);
        for (size_t i = 0; i < bars.size(); ++i) {
            if (counts[i] > 0)
                EXPECT_EQ(bars[i].bar->maximum(), counts[i]) << c.name << ", " << bars[i].name;
            EXPECT_EQ(bars[i].bar->isEnabled(), counts[i] > 0) << c.name << ", " << bars[i].name;
            EXPECT_EQ(bars[i].count->text(), QString::number(counts[i])) << c.name << ", " << bars[i].name;
            EXPECT_EQ(bars[i].bar->value(), c.positions[i]) << c.name << ", " << bars[i].name;
            EXPECT_EQ(bars[i].value->text(), QString::number(c.positions[i])) << c.name << ", " << bars[i].name;
        }
        EXPECT_EQ(form->StaticText1->text(), QString::fromUtf8(c.total)) << c.name;
        EXPECT_EQ(form->StaticText30->text(), QString::fromUtf8(c.store)) << c.name;
    }
}

TEST_F(AssemblySettings, SestavaIsEnabledExactlyWhileTheTotalIsNotZero)
{
    pressTest(writeCategoryBank(QStringLiteral("dva.txt"), 2, 2, 2, 2));
    ASSERT_EQ(form->StaticText1->text(), QStringLiteral("8"));
    struct Step {
        QSlider *bar;
        int position;
        const char *total;
        bool sestava;
    } steps[] = {
        {form->TrackBar2, 0, "6", true}, {form->TrackBar5, 0, "4", true}, {form->TrackBar3, 0, "2", true},
        {form->TrackBar4, 0, "0", false}, // all four at 0
        {form->TrackBar5, 1, "1", true},  {form->TrackBar5, 0, "0", false}, {form->TrackBar3, 2, "2", true},
    };
    for (const Step &s : steps) {
        s.bar->setValue(s.position);
        const std::string where = s.bar->objectName().toStdString() + " to " + std::to_string(s.position);
        EXPECT_EQ(form->StaticText1->text(), QString::fromUtf8(s.total)) << where;
        EXPECT_EQ(form->Button3->isEnabled(), s.sestava) << where;
    }
    EXPECT_EQ(form->StaticText5->text(), QStringLiteral("0"));
    EXPECT_EQ(form->StaticText11->text(), QStringLiteral("0"));
    EXPECT_EQ(form->StaticText12->text(), QStringLiteral("2"));
    EXPECT_EQ(form->StaticText13->text(), QStringLiteral("0"));
}

TEST_F(AssemblySettings, WithoutQuestionMixingOneVariantAndTheChosenNumberComesBack)
{
    pressTest(writeCategoryBank(QStringLiteral("mix.txt"), 5, 12, 0, 1));
    form->TrackBar6->setValue(12);
    form->CheckBox2->setChecked(true);
    EXPECT_EQ(form->StaticText36->text(), QStringLiteral("12"));

    form->CheckBox1->setChecked(false);
    EXPECT_EQ(form->TrackBar6->value(), 1);
    EXPECT_EQ(form->StaticText36->text(), QStringLiteral("1"));
    EXPECT_FALSE(form->TrackBar6->isEnabled());
    EXPECT_FALSE(form->CheckBox2->isEnabled());
    EXPECT_TRUE(form->CheckBox2->isChecked());

    form->CheckBox1->setChecked(true);
    EXPECT_EQ(form->TrackBar6->value(), 12);
    EXPECT_EQ(form->StaticText36->text(), QStringLiteral("12"));
    EXPECT_TRUE(form->TrackBar6->isEnabled());
    EXPECT_TRUE(form->CheckBox2->isEnabled());
    EXPECT_TRUE(form->CheckBox2->isChecked());

    // A new load keeps the number of variants and the ticks.
    pressTest(writeCategoryBank(QStringLiteral("mix2.txt"), 1, 1, 1, 1));
    EXPECT_EQ(form->TrackBar6->value(), 12);
    EXPECT_EQ(form->StaticText36->text(), QStringLiteral("12"));
    EXPECT_TRUE(form->CheckBox2->isChecked());
}

} // namespace
