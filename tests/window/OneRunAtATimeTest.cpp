// One run at a time: while a load, "Sestava", a PDF writer or a save is in progress, every
// button of the window is disabled, and a press that reaches a handler anyway (through the
// button's accessible press action, a queued call or a call from code) starts nothing. The
// run ends as it would have ended undisturbed, and the buttons are enabled as that run leaves
// them.
#include "BoxPlatform.h"
#include "RunReach.h"
#include "TestFiles.h"
#include "WindowFixture.h"

#include "platform/Random.h"
#include "shell/Main.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QDir>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using Handler = void (TForm1::*)();

const Handler kHandlers[19] = {
    &TForm1::Button1Click,  &TForm1::Button2Click,  &TForm1::Button3Click,  &TForm1::Button4Click,
    &TForm1::Button5Click,  &TForm1::Button6Click,  &TForm1::Button7Click,  &TForm1::Button8Click,
    &TForm1::Button9Click,  &TForm1::Button10Click, &TForm1::Button11Click, &TForm1::Button12Click,
    &TForm1::Button13Click, &TForm1::Button14Click, &TForm1::Button15Click, &TForm1::Button16Click,
    &TForm1::Button17Click, &TForm1::Button18Click, &TForm1::Button19Click,
};

const QString kSep = QStringLiteral("----------");

// A bank of 40 questions, open and closed, each with a picture of its own path.
QStringList pictureBank()
{
    QStringList body;
    for (int i = 1; i <= 40; ++i) {
        body << QStringLiteral("Otázka %1?").arg(i) << QStringLiteral("@obr/p%1.jpg").arg(i % 8);
        if (i % 2)
            body << QStringLiteral(":odpověď %1").arg(i);
        else
            body << QStringLiteral("a) ano") << QStringLiteral("*b) ne");
        body << kSep;
    }
    return windowfixture::bank(body);
}

// One window in a fresh folder of its own, with the picture bank beside it.
struct Session {
    Session()
    {
        ok = dir.isValid() && QDir::setCurrent(dir.path());
        platform.executableDir = dir.path();
        for (int k = 0; k < 8; ++k)
            testfiles::writeJpeg(dir.filePath(QStringLiteral("obr/p%1.jpg").arg(k)), 64, 48);
        bankPath = windowfixture::writeBank(dir.path(), QStringLiteral("banka.txt"), pictureBank());
        form = std::make_unique<TForm1>(platform);
        form->setRandom(std::make_unique<DefaultRandom>(17));
        form->Button15Click(); // the sample header in its editor: something to lose
    }
    ~Session() { form.reset(); }

    // Everything a run can change, the files it writes included, as text to compare.
    QStringList state()
    {
        QStringList s;
        s << QStringLiteral("NrMax %1, Nr %2").arg(form->NrMax).arg(form->Nr);
        for (int i = 1; i <= form->NrMax; ++i)
            s << form->Otazka[i].Otazka + QLatin1Char('|') + form->Otazka[i].obrOtazka;
        s << form->Memo1->text() << form->Edit1->text() << form->StaticText1->text()
          << form->StatusBar1->panelText(1) << form->PageControl1->currentWidget()->objectName();
        s << form->Memo12->Lines() << form->Memo13->Lines() << form->Memo14->Lines() << form->RichViewEdit3->Lines();
        return s + runTraces(*form, platform, dir.path());
    }

    QTemporaryDir dir;
    bool ok = false;
    BoxPlatform platform;
    QString bankPath;
    std::unique_ptr<TForm1> form;
};

struct RunCase {
    const char *name;
    std::function<void(Session &)> prepare; // what comes before the run
    std::function<void(Session &)> run;     // the press that starts it
};

void PrintTo(const RunCase &c, std::ostream *os)
{
    *os << c.name;
}

void assemble(Session &s, int variants)
{
    s.platform.setNextFileName(s.bankPath);
    s.form->Button1Click();
    s.form->TrackBar6->setValue(variants);
    s.form->Button3Click();
    s.form->CheckBox34->setChecked(false); // no viewer
}

using OneRunAtATime = RunInFolderTest<RunCase>;

TEST_P(OneRunAtATime, EveryPressDuringTheRunStartsNothing)
{
    const RunCase &c = GetParam();

    // The run undisturbed.
    QStringList undisturbed;
    {
        Session s;
        ASSERT_TRUE(s.ok);
        c.prepare(s);
        c.run(s);
        undisturbed = s.state();
    }

    // The same run, with every button pressed in every way once it is under way.
    Session s;
    ASSERT_TRUE(s.ok);
    c.prepare(s);
    TForm1 &form = *s.form;
    QStringList enabledMeanwhile;
    const auto pressEverything = [&] {
        form.Edit5->setText(QStringLiteral("3")); // "Jdi" would go to question 3
        for (size_t k = 0; k < form.tlacitka().size(); ++k) {
            QPushButton *button = form.tlacitka()[k];
            const Handler handler = kHandlers[k];
            if (button->isEnabled())
                enabledMeanwhile << button->objectName();
            // What a screen reader or an automation client sends.
            QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(button);
            ASSERT_TRUE(accessible && accessible->actionInterface());
            accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
            // A call queued for later, and one made at once.
            QMetaObject::invokeMethod(&form, [&form, handler] { (form.*handler)(); }, Qt::QueuedConnection);
            (form.*handler)();
        }
        // The run's pump or box lets pending events in: the queued calls, and the clicks that
        // accessible presses of enabled buttons would make a tenth of a second later.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                for (QPushButton *b : form.tlacitka())
                    if (b->isDown())
                        return false;
                return true;
            },
            2000));
        QCoreApplication::processEvents();
    };
    // The presses come once the run is under way.
    const bool pressed = reachDuringRun(form, s.platform, [&] { c.run(s); }, pressEverything);

    EXPECT_TRUE(pressed);
    EXPECT_EQ(enabledMeanwhile, QStringList());
    EXPECT_FALSE(form.probihaOperace());
    // Nor does anything of the presses happen once the run is over.
    QTest::qWait(0);
    EXPECT_EQ(s.state(), undisturbed);
}

INSTANTIATE_TEST_SUITE_P(
    OneRunAtATime, OneRunAtATime,
    ::testing::Values(
        // The walk through the editor shows every picture.
        RunCase{"LoadOfManyPictures",
                [](Session &s) { s.form->PageControl1->setCurrentWidget(s.form->TabSheet5); },
                [](Session &s) {
                    s.platform.setNextFileName(s.bankPath);
                    s.form->Button4Click();
                }},
        RunCase{"Sestava",
                [](Session &s) {
                    s.platform.setNextFileName(s.bankPath);
                    s.form->Button1Click();
                    s.form->TrackBar6->setValue(6);
                },
                [](Session &s) { s.form->Button3Click(); }},
        // "a současně" ticked: the questions, then the answers.
        RunCase{"PdfOtazky", [](Session &s) { assemble(s, 4); }, [](Session &s) { s.form->Button18Click(); }},
        RunCase{"PdfOdpovedi",
                [](Session &s) {
                    assemble(s, 4);
                    s.form->CheckBox33->setChecked(false);
                },
                [](Session &s) { s.form->Button19Click(); }},
        // The save names the questions without a key answer (none here), writes, and asks
        // whether to load the file again: yes, and the reload walks the editor.
        RunCase{"Save",
                [](Session &s) {
                    s.form->PageControl1->setCurrentWidget(s.form->TabSheet5);
                    s.platform.setNextFileName(s.bankPath);
                    s.form->Button4Click();
                },
                [](Session &s) {
                    s.platform.setNextAnswer(true);
                    s.form->Button9Click();
                }}),
    [](const ::testing::TestParamInfo<RunCase> &info) { return std::string(info.param.name); });

} // namespace
