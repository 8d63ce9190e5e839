// "Test" on the assembly tab: it loads a bank and shows the assembly controls after a good
// load only; a cancelled dialog changes nothing.
#include "HookedWindow.h"
#include "TestFiles.h"
#include "WindowFixture.h"

#include <QFile>

namespace {

using TestButton = WindowTest;
using TestButtonWhileLoading = HookedWindowTest;

const QStringList kGoodBody = {QStringLiteral("Kolik je 2 + 2?"), QStringLiteral("a) 3"), QStringLiteral("*b) 4"),
                               QStringLiteral("----------"),      QStringLiteral("Co je hmotnost?"),
                               QStringLiteral(":veličina"),       QStringLiteral("----------")};

// One control of each of the three groups, and the question total.
std::vector<QWidget *> assemblyControls(TForm1 &form)
{
    return {form.TrackBar2, form.StaticText1, form.StaticText28, form.Button3, form.TrackBar6, form.CheckBox1};
}

void expectAssemblyShown(TForm1 &form, bool shown)
{
    for (QWidget *w : assemblyControls(form))
        EXPECT_EQ(w->isHidden(), !shown) << w->objectName().toStdString();
}

// Whether the editor tab, when shown next, warns that the loaded bank must be loaded again.
bool editorWarns(TForm1 &form, FakePlatform &platform)
{
    const qsizetype before = platform.messages.size();
    form.PageControl1->setCurrentWidget(form.TabSheet5);
    form.PageControl1->setCurrentWidget(form.TabSheet1);
    return platform.messages.size() > before &&
           platform.messages.last().startsWith(QStringLiteral("Po stisknutí libovolného tlačítka v tomto editoru"));
}

TEST_F(TestButton, AGoodLoadShowsTheAssemblyTabWithItsControls)
{
    form->PageControl1->setCurrentWidget(form->TabSheet9);
    expectAssemblyShown(*form, false);
    platform.setNextFileName(writeBank(QStringLiteral("fyzika.txt"), bank(kGoodBody)));
    form->Button1Click();

    EXPECT_TRUE(platform.messages.isEmpty()) << platform.messages.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(platform.dialogFilters, QStringList{QStringLiteral("Textové soubory s testy|*.txt")});
    EXPECT_EQ(form->PageControl1->currentWidget(), form->TabSheet1);
    expectAssemblyShown(*form, true);
    EXPECT_EQ(form->StaticText1->text(), QStringLiteral("2"));
    EXPECT_EQ(form->StaticText28->text(), QStringLiteral("Fyzika 1"));
    EXPECT_FALSE(form->nacteniTestu); // handed over and used up
    EXPECT_TRUE(form->Button1->isEnabled());
    // Visiting the editor warns once that the bank would have to be loaded again.
    EXPECT_TRUE(editorWarns(*form, platform));
    EXPECT_FALSE(editorWarns(*form, platform));
}

TEST_F(TestButton, AFailedLoadHidesTheAssemblyControls)
{
    const struct {
        const char *name;
        QStringList lines;
        bool failure; // the failure path, which drops the editor's warning; a bank without
                      // questions and an unreadable file leave it due
    } cases[] = {
        {"no header mark", QStringList{QStringLiteral("Examoid")} + bank(kGoodBody).mid(1), true},
        {"an invalid question", bank({QStringLiteral("Otázka?"), QStringLiteral("a) jen jedna"),
                                      QStringLiteral("*b)"), QStringLiteral("----------")}), true},
        {"no question", bank({}), false},
        {"no such file", {}, false},
    };
    const QString good = writeBank(QStringLiteral("dobry.txt"), bank(kGoodBody));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        platform.setNextFileName(good);
        form->Button1Click();
        expectAssemblyShown(*form, true);

        const QString path = folder() + QStringLiteral("/spatny.txt");
        QFile::remove(path);
        if (!c.lines.isEmpty())
            writeBank(QStringLiteral("spatny.txt"), c.lines);
        platform.setNextFileName(path);
        platform.messages.clear();
        form->PageControl1->setCurrentWidget(form->TabSheet2);
        form->Button1Click();

        EXPECT_EQ(form->PageControl1->currentWidget(), form->TabSheet1);
        expectAssemblyShown(*form, false);
        EXPECT_FALSE(form->nacteniTestu);
        if (c.lines.isEmpty())
            EXPECT_EQ(platform.messages.value(0), QStringLiteral("Testový soubor nelze načíst z disku.\r\n") + path);
        EXPECT_EQ(editorWarns(*form, platform), !c.failure);
    }
}

TEST_F(TestButton, CancellingTheDialogChangesNothing)
{
    // Nothing loaded yet: the controls stay hidden.
    form->Button1Click();
    EXPECT_EQ(form->PageControl1->currentWidget(), form->TabSheet1);
    expectAssemblyShown(*form, false);
    EXPECT_TRUE(form->souborTest.isEmpty());

    // After a good load the bank, its file name and the shown controls stay.
    const QString path = writeBank(QStringLiteral("fyzika.txt"), bank(kGoodBody));
    platform.setNextFileName(path);
    form->Button1Click();
    form->TrackBar2->setValue(0);
    form->Button1Click(); // cancelled

    EXPECT_EQ(platform.dialogFilters.size(), 3);
    EXPECT_TRUE(platform.messages.isEmpty());
    expectAssemblyShown(*form, true);
    EXPECT_EQ(form->souborTest, path);
    EXPECT_EQ(form->NrMax, 2);
    EXPECT_EQ(form->Otazka[2].Otazka, QStringLiteral("Co je hmotnost?"));
    EXPECT_EQ(form->StatusBar1->panelText(2), QStringLiteral("fyzika.txt"));
    EXPECT_EQ(form->TrackBar2->value(), 0);
    EXPECT_TRUE(form->CheckBox30->isEnabled());
    // The warning of the good load is still due.
    EXPECT_TRUE(editorWarns(*form, platform));
}

TEST_F(TestButtonWhileLoading, NoSecondLoadStartsWhileOneRuns)
{
    const QString path = testfiles::writeCp1250Lines(
        folder() + QStringLiteral("/b.txt"),
        {QStringLiteral("$Examoid"), QStringLiteral("Fyzika 1"), QStringLiteral("1.9.2018"), QStringLiteral("Jan Novák"),
         QStringLiteral("----------"), QStringLiteral("Otázka?"), QStringLiteral("@chybi.jpg"),
         QStringLiteral("----------"), QStringLiteral("Druhá?"), QStringLiteral("----------")});
    bool enabledMeanwhile = true;
    int pressed = 0;
    platform.duringMessage = [&](const QString &) {
        // The walk's message box is up: a second "Test" must not start another load.
        if (pressed++ > 0)
            return;
        enabledMeanwhile = form->Button1->isEnabled();
        platform.setNextFileName(path);
        form->Button1Click();
    };
    platform.setNextFileName(path);
    form->Button1Click();

    EXPECT_EQ(pressed, 1);
    EXPECT_FALSE(enabledMeanwhile);
    EXPECT_EQ(platform.dialogFilters.size(), 1);
    EXPECT_EQ(platform.messages.size(), 1);
    EXPECT_TRUE(form->Button1->isEnabled());
    EXPECT_EQ(form->NrMax, 2);
    expectAssemblyShown(*form, true);
}

} // namespace
