// Every control of the window that acts, besides the buttons (picture slots, check boxes that
// show or hide panels or change settings, track bars, tabs, edits and memos), obeys a run:
// while a load, "Sestava", a PDF run, a save or a picture dialog is in progress, the control
// is locked, and whatever reaches it or its handler (an accessible action, a call from code, a
// queued call) opens nothing and changes nothing; the run ends exactly as it ends undisturbed.
// Outside a run, a picture slot of an editor with no bank, or with its body hidden, opens
// nothing. After a run the keyboard focus is back on the control that had it, or in the main
// view of the tab the run brought to the front.
#include "BoxPlatform.h"
#include "RunReach.h"
#include "TestFiles.h"
#include "WindowFixture.h"

#include "platform/Random.h"
#include "shell/Main.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTabBar>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

const QString kSep = QStringLiteral("----------");

// Six questions: closed ones with three answers and pictures on the question and on answer B,
// and open ones with a picture on the open answer.
QStringList pictureBank()
{
    QStringList body;
    for (int i = 1; i <= 6; ++i) {
        body << QStringLiteral("Otázka %1?").arg(i) << QStringLiteral("@obr/p%1.jpg").arg(i % 3);
        if (i % 3 == 0) {
            body << QStringLiteral(":odpověď %1").arg(i) << QStringLiteral("@obr/p0.jpg");
        } else {
            body << QStringLiteral("a) ano") << QStringLiteral("*b) ne") << QStringLiteral("@obr/p1.jpg")
                 << QStringLiteral("c) možná");
        }
        body << kSep;
    }
    return windowfixture::bank(body);
}

struct Session {
    Session()
    {
        ok = dir.isValid() && QDir::setCurrent(dir.path());
        platform.executableDir = dir.path();
        for (int k = 0; k < 3; ++k)
            testfiles::writeJpeg(dir.filePath(QStringLiteral("obr/p%1.jpg").arg(k)), 40 + k, 30 + k);
        picture = testfiles::writeJpeg(dir.filePath(QStringLiteral("nova.jpg")), 20, 24);
        bankPath = windowfixture::writeBank(dir.path(), QStringLiteral("banka.txt"), pictureBank());
        form = std::make_unique<TForm1>(platform);
        form->setRandom(std::make_unique<DefaultRandom>(23));
    }
    ~Session() { form.reset(); }

    void writeHeader()
    {
        headerPath = dir.filePath(QStringLiteral("zahlavi.txt"));
        QFile file(headerPath);
        ok = ok && file.open(QIODevice::WriteOnly) && file.write("Skola\r\nTrida 4.B\r\n\r\nJmeno:\r\n") > 0;
    }

    void load()
    {
        form->PageControl1->setCurrentWidget(form->TabSheet5);
        platform.setNextFileName(bankPath);
        form->Button4Click();
    }

    // Everything a run or a stray change can touch, the files written included, as text.
    QStringList state()
    {
        TForm1 &f = *form;
        // The editor's header poll is a timer of its own, which may or may not have come
        // during the run: it comes now.
        f.Timer1Timer();
        QStringList s;
        s << QStringLiteral("NrMax %1, Nr %2").arg(f.NrMax).arg(f.Nr);
        for (int i = 1; i <= f.NrMax; ++i) {
            const TOtazka &q = f.Otazka[i];
            s << QStringList{q.Otazka, q.obrOtazka, q.obrOdpoved, q.obrA, q.obrB, q.obrC}.join(QLatin1Char('|'));
        }
        for (int i = 1; i <= 34; ++i) {
            QCheckBox *box = f.checkBox(i);
            s << QStringLiteral("%1 %2 %3").arg(box->objectName()).arg(box->isChecked()).arg(box->isEnabled());
        }
        for (QSlider *bar : {f.TrackBar1, f.TrackBar2, f.TrackBar3, f.TrackBar4, f.TrackBar5, f.TrackBar6})
            s << QStringLiteral("%1 %2 in %3..%4 %5")
                     .arg(bar->objectName())
                     .arg(bar->value())
                     .arg(bar->minimum())
                     .arg(bar->maximum())
                     .arg(bar->isEnabled());
        s << f.PageControl1->currentWidget()->objectName()
          << QStringLiteral("tabs enabled %1").arg(f.PageControl1->tabBar()->isEnabled());
        for (QLineEdit *edit : {f.Edit1, f.Edit2, f.Edit3, f.Edit4, f.Edit5})
            s << edit->objectName() + QLatin1Char('=') + edit->text() + QStringLiteral(" %1").arg(edit->isEnabled());
        for (TMemo *memo : {f.Memo1, f.Memo2, f.Memo3, f.Memo4, f.Memo5})
            s << memo->objectName() + QLatin1Char('=') + memo->text() + QStringLiteral(" %1").arg(memo->isEnabled());
        for (const QString *path : f.obrJmena())
            s << QStringLiteral("path ") + *path;
        for (QWidget *w : std::initializer_list<QWidget *>{f.Panel13, f.ScrollBox1, f.Panel20, f.Panel55, f.Panel69,
                                                           f.Panel22, f.Panel21, f.Panel23, f.Panel25, f.Panel27})
            s << QStringLiteral("%1 hidden %2").arg(w->objectName()).arg(w->isHidden());
        s << QStringLiteral("Panel24 at %1, Panel26 at %2").arg(f.Panel24->y()).arg(f.Panel26->y());
        s << f.StaticText1->text() << f.StaticText32->text() << f.StaticText36->text() << f.StatusBar1->panelText(1);
        s << QStringLiteral("memPocetTestu %1, tiskNedeleneOtazky %2").arg(f.memPocetTestu).arg(f.tiskNedeleneOtazky);
        s << f.Memo13->Lines() << f.Memo14->Lines();
        s << QStringLiteral("header editor:") << f.RichViewEdit3->Lines()
          << QStringLiteral("%1 enabled %2").arg(f.RichViewEdit3->objectName()).arg(f.RichViewEdit3->isEnabled());
        return s + runTraces(f, platform, dir.path());
    }

    QTemporaryDir dir;
    bool ok = false;
    BoxPlatform platform;
    QString bankPath;
    QString headerPath;
    QString picture;
    std::unique_ptr<TForm1> form;
};

// ---- The controls and the ways of reaching them ------------------------------------------

using Handler = void (TForm1::*)();

enum class Way { Accessible, Direct, Queued };

// One control: how an accessibility client acts on it, and what code does to it (its
// handler called, its state changed).
struct Control {
    const char *name;
    std::function<void(TForm1 &)> accessible;
    std::function<void(TForm1 &)> fromCode;
};

QAccessibleInterface *accessibleOf(QObject *object)
{
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(object);
    EXPECT_TRUE(accessible) << object->objectName().toStdString();
    return accessible;
}

Control checkBox(const char *name, Handler handler)
{
    const QString objectName = QLatin1String(name);
    return {name,
            [objectName](TForm1 &f) {
                auto *box = f.findChild<QCheckBox *>(objectName);
                QAccessibleInterface *accessible = accessibleOf(box);
                ASSERT_TRUE(accessible->actionInterface());
                accessible->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
            },
            [objectName, handler](TForm1 &f) {
                auto *box = f.findChild<QCheckBox *>(objectName);
                if (handler)
                    (f.*handler)();
                box->toggle();
                if (handler)
                    (f.*handler)();
            }};
}

Control slider(const char *name, Handler handler)
{
    const QString objectName = QLatin1String(name);
    const auto another = [](QSlider *bar) { return bar->value() == bar->maximum() ? bar->minimum() : bar->maximum(); };
    return {name,
            [objectName, another](TForm1 &f) {
                auto *bar = f.findChild<QSlider *>(objectName);
                QAccessibleInterface *accessible = accessibleOf(bar);
                ASSERT_TRUE(accessible->valueInterface());
                accessible->valueInterface()->setCurrentValue(another(bar));
            },
            [objectName, handler, another](TForm1 &f) {
                auto *bar = f.findChild<QSlider *>(objectName);
                bar->setValue(another(bar));
                (f.*handler)();
            }};
}

Control tab(const char *name, Handler handler)
{
    const QString objectName = QLatin1String(name);
    return {name,
            [objectName](TForm1 &f) {
                const int index = f.PageControl1->indexOf(f.findChild<QWidget *>(objectName));
                QAccessibleInterface *bar = accessibleOf(f.PageControl1->tabBar());
                QAccessibleInterface *button = bar->child(index);
                ASSERT_TRUE(button && button->actionInterface());
                button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
            },
            [objectName, handler](TForm1 &f) {
                (f.*handler)();
                f.PageControl1->setCurrentWidget(f.findChild<QWidget *>(objectName));
            }};
}

Control text(const char *name)
{
    const QString objectName = QLatin1String(name);
    return {name,
            [objectName](TForm1 &f) {
                auto *widget = f.findChild<QWidget *>(objectName);
                QAccessibleInterface *accessible = accessibleOf(widget);
                if (QAccessibleEditableTextInterface *editable = accessible->editableTextInterface())
                    editable->insertText(0, QStringLiteral("cizí "));
                else
                    accessible->setText(QAccessible::Value, QStringLiteral("cizí"));
            },
            [objectName](TForm1 &f) {
                if (auto *edit = f.findChild<QLineEdit *>(objectName))
                    edit->setText(QStringLiteral("cizí"));
                else
                    f.findChild<TMemo *>(objectName)->setText(QStringLiteral("cizí"));
            }};
}

const std::vector<Control> &controls()
{
    static const std::vector<Control> table = {
        // Picture slots: the question, the open answer, answers A, B and I.
        checkBox("CheckBox8", &TForm1::CheckBox8Click),
        checkBox("CheckBox9", &TForm1::CheckBox9Click),
        checkBox("CheckBox10", &TForm1::CheckBox10Click),
        checkBox("CheckBox12", &TForm1::CheckBox12Click),
        checkBox("CheckBox26", &TForm1::CheckBox26Click),
        // Boxes that show or hide panels, switch the question's kind or mark an answer.
        checkBox("CheckBox4", &TForm1::CheckBox4Click),
        checkBox("CheckBox5", &TForm1::CheckBox5Click),
        checkBox("CheckBox6", &TForm1::CheckBox6Click),
        checkBox("CheckBox11", &TForm1::CheckBox11Click),
        checkBox("CheckBox29", &TForm1::CheckBox29Click),
        // Boxes of settings, with a handler and without one.
        checkBox("CheckBox1", &TForm1::CheckBox1Click),
        checkBox("CheckBox28", &TForm1::CheckBox28Click),
        checkBox("CheckBox33", &TForm1::CheckBox33Click),
        checkBox("CheckBox2", nullptr),
        checkBox("CheckBox3", nullptr),
        checkBox("CheckBox34", nullptr),
        // Track bars.
        slider("TrackBar1", &TForm1::TrackBar1Change),
        slider("TrackBar2", &TForm1::TrackBar2Change),
        slider("TrackBar6", &TForm1::TrackBar6Change),
        // Tabs, the editor's with its warning among them.
        tab("TabSheet1", &TForm1::TabSheet1Show),
        tab("TabSheet5", &TForm1::TabSheet5Show),
        tab("TabSheet8", &TForm1::TabSheet8Show),
        // The editor's edits and memos.
        text("Edit1"),
        text("Edit4"),
        text("Memo1"),
        text("Memo3"),
        // The header editor, locked as the others are: what a client sets in it is refused.
        Control{"RichViewEdit3", text("RichViewEdit3").accessible, nullptr},
    };
    return table;
}

QList<QWidget *> lockedControls(TForm1 &f)
{
    QList<QWidget *> list;
    for (int i = 1; i <= 34; ++i)
        list << f.checkBox(i);
    list << f.TrackBar1 << f.TrackBar2 << f.TrackBar3 << f.TrackBar4 << f.TrackBar5 << f.TrackBar6
         << f.PageControl1->tabBar() << f.Edit1 << f.Edit4 << f.Memo1 << f.Memo3 << f.RichViewEdit3;
    return list;
}

// ---- The runs ------------------------------------------------------------------------------

struct RunKind {
    const char *name;
    std::function<void(Session &)> prepare;
    std::function<void(Session &)> run;
    bool reachedInFileDialog = false; // the run's own open-file dialog lets the outside in
};

void assemble(Session &s)
{
    s.platform.setNextFileName(s.bankPath);
    s.form->Button1Click();
    s.form->TrackBar6->setValue(3);
    s.form->Button3Click();
    s.form->CheckBox34->setChecked(false); // no viewer
}

const RunKind kRuns[] = {
    // The load walks the editor over every stored picture; the warning waits for the tab.
    {"Load", [](Session &) {}, [](Session &s) { s.load(); }},
    {"Sestava",
     [](Session &s) {
         s.platform.setNextFileName(s.bankPath);
         s.form->Button1Click();
         s.form->TrackBar6->setValue(4);
     },
     [](Session &s) { s.form->Button3Click(); }},
    // "a současně" ticked: the questions, then the answers.
    {"Pdf", [](Session &s) { assemble(s); }, [](Session &s) { s.form->Button18Click(); }},
    // The save writes the bank and loads it again.
    {"Save", [](Session &s) { s.load(); },
     [](Session &s) {
         s.platform.setNextAnswer(true);
         s.form->Button9Click();
     }},
    // Answer A of question 1 takes a new picture through the dialog.
    {"PictureDialog",
     [](Session &s) {
         s.load();
         s.form->Timer1Timer(); // the header is filled: the body shows
     },
     [](Session &s) {
         s.platform.setNextFileName(s.picture);
         s.form->CheckBox10->setChecked(true);
     }},
    // "Hlavička" copies a chosen header file to Hlavicka.txt; its dialog lets the outside in.
    {"HeaderCopy", [](Session &s) { s.writeHeader(); },
     [](Session &s) {
         s.platform.setNextFileName(s.headerPath);
         s.form->Button2Click();
     },
     true},
    // The header editor loads a header file.
    {"HeaderLoad", [](Session &s) { s.writeHeader(); },
     [](Session &s) {
         s.platform.setNextFileName(s.headerPath);
         s.form->Button14Click();
     },
     true},
};

struct Case {
    RunKind run;
    Way way;
};

const char *wayName(Way way)
{
    static const char *const names[] = {"Accessible", "Direct", "Queued"};
    return names[int(way)];
}

void PrintTo(const Case &c, std::ostream *os)
{
    *os << c.run.name << ", " << wayName(c.way);
}

using ControlsDuringRun = RunInFolderTest<Case>;

TEST_P(ControlsDuringRun, NothingThatReachesAControlDuringTheRunActs)
{
    const Case &c = GetParam();

    QStringList undisturbed;
    {
        Session s;
        ASSERT_TRUE(s.ok);
        c.run.prepare(s);
        c.run.run(s);
        undisturbed = s.state();
    }
    // The run did something, and the controls can be reached through the accessibility layer.
    ASSERT_FALSE(undisturbed.isEmpty());

    Session s;
    ASSERT_TRUE(s.ok);
    c.run.prepare(s);
    TForm1 &form = *s.form;
    QStringList enabledMeanwhile;
    const auto reachEverything = [&] {
        form.zobrazVystrahu = true; // the editor's tab would show its warning
        for (QWidget *w : lockedControls(form))
            if (w->isEnabled())
                enabledMeanwhile << w->objectName();
        for (const Control &control : controls()) {
            SCOPED_TRACE(control.name);
            switch (c.way) {
            case Way::Accessible:
                control.accessible(form);
                break;
            case Way::Direct:
                if (control.fromCode)
                    control.fromCode(form);
                break;
            case Way::Queued:
                if (control.fromCode)
                    QMetaObject::invokeMethod(&form, [&form, &control] { control.fromCode(form); },
                                              Qt::QueuedConnection);
                break;
            }
        }
        QCoreApplication::processEvents();
        form.zobrazVystrahu = false;
    };
    // Everything is reached once the run is under way.
    const bool reached =
        reachDuringRun(form, s.platform, [&] { c.run.run(s); }, reachEverything, c.run.reachedInFileDialog);

    EXPECT_TRUE(reached);
    EXPECT_EQ(enabledMeanwhile, QStringList());
    EXPECT_FALSE(form.probihaOperace());
    QTest::qWait(0);
    const QStringList after = s.state();
    EXPECT_EQ(after.size(), undisturbed.size());
    for (qsizetype i = 0; i < std::min(after.size(), undisturbed.size()); ++i)
        EXPECT_EQ(after[i], undisturbed[i]);
}

std::vector<Case> allCases()
{
    std::vector<Case> cases;
    for (const RunKind &run : kRuns)
        for (Way way : {Way::Accessible, Way::Direct, Way::Queued})
            cases.push_back({run, way});
    return cases;
}

std::string caseName(const ::testing::TestParamInfo<Case> &info)
{
    return std::string(info.param.run.name) + wayName(info.param.way);
}

INSTANTIATE_TEST_SUITE_P(ControlsDuringRun, ControlsDuringRun, ::testing::ValuesIn(allCases()), caseName);

// ---- Outside a run ------------------------------------------------------------------------

using SlotsOutsideARun = BasicWindowTest<BoxPlatform>;

const char *const kSlotBoxes[] = {"CheckBox8",  "CheckBox9",  "CheckBox10", "CheckBox12", "CheckBox14", "CheckBox16",
                                  "CheckBox18", "CheckBox20", "CheckBox22", "CheckBox24", "CheckBox26"};

void toggleAccessibly(QCheckBox *box)
{
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(box);
    ASSERT_TRUE(accessible && accessible->actionInterface());
    accessible->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
}

TEST_F(SlotsOutsideARun, ASlotOfAnEditorWithNoBankOrAHiddenBodyOpensNothing)
{
    platform.setNextFileName(testfiles::writeJpeg(folder() + QStringLiteral("/p.jpg"), 20, 20));
    const struct {
        const char *name;
        std::function<void()> prepare;
        bool opens;
    } states[] = {
        {"no bank", [] {}, false},
        {"a new bank whose header is not filled yet", [&] { form->Button5Click(); }, false},
        {"the body shown",
         [&] {
             form->Edit1->setText(QStringLiteral("Test"));
             form->Edit2->setText(QStringLiteral("Autor"));
             form->Timer1Timer();
         },
         true},
    };
    // A client reaches only the slots that show (the open answer's slot belongs to an open
    // question); the program's own code reaches every slot.
    const struct {
        const char *name;
        void (*toggle)(QCheckBox *);
        bool onlyShowing;
    } ways[] = {
        {"accessible toggle", toggleAccessibly, true},
        {"toggled from code", [](QCheckBox *box) { box->toggle(); }, false},
    };
    // The editor in front, where a user reaches its slots.
    form->PageControl1->setCurrentWidget(form->TabSheet5);
    for (const auto &state : states) {
        SCOPED_TRACE(state.name);
        state.prepare();
        EXPECT_EQ(form->CheckBox8->isVisibleTo(form.get()), state.opens);
        for (const auto &way : ways) {
            SCOPED_TRACE(way.name);
            for (const char *name : kSlotBoxes) {
                SCOPED_TRACE(name);
                auto *box = form->findChild<QCheckBox *>(QLatin1String(name));
                const int dialogs = platform.pictureDialogs;
                way.toggle(box);
                // A slot of a shown body asks for a picture; the first dialog takes one, the
                // others are cancelled.
                const bool opens = state.opens && (!way.onlyShowing || box->isVisibleTo(form.get()));
                EXPECT_EQ(platform.pictureDialogs, dialogs + (opens ? 1 : 0));
                const bool tookPicture = opens && dialogs == 0;
                EXPECT_EQ(box->isChecked(), tookPicture);
                if (tookPicture)
                    box->setChecked(false);
            }
        }
        EXPECT_TRUE(platform.messages.isEmpty());
        for (const QString *path : form->obrJmena())
            EXPECT_TRUE(path->isEmpty());
    }
}

TEST_F(SlotsOutsideARun, APictureDialogIsARunThatNoPressInterrupts)
{
    QStringList body;
    for (int i = 1; i <= 6; ++i)
        body << QStringLiteral("Otázka %1?").arg(i) << QStringLiteral("a) ano") << QStringLiteral("*b) ne") << kSep;
    form->PageControl1->setCurrentWidget(form->TabSheet5);
    platform.setNextFileName(writeBank(QStringLiteral("banka.txt"), windowfixture::bank(body)));
    form->Button4Click();
    form->Timer1Timer();
    form->Edit5->setText(QStringLiteral("5"));
    form->Button12Click(); // "Jdi" to question 5
    ASSERT_EQ(form->Nr, 5);
    const QByteArray bankBefore = testfiles::readFile(folder() + QStringLiteral("/banka.txt"));

    // Inside the dialog: "Uložit test", "Předchozí" and "Založit test", accessibly and from code.
    bool inside = false;
    QStringList enabledMeanwhile;
    platform.inBox = [&] {
        inside = true;
        EXPECT_TRUE(form->probihaOperace());
        for (QPushButton *b : form->tlacitka())
            if (b->isEnabled())
                enabledMeanwhile << b->objectName();
        for (QPushButton *b : {form->Button9, form->Button6, form->Button5})
            QAccessible::queryAccessibleInterface(b)->actionInterface()->doAction(
                QAccessibleActionInterface::pressAction());
        form->Button9Click();
        form->Button6Click();
        form->Button5Click();
    };
    platform.setNextFileName(testfiles::writeJpeg(folder() + QStringLiteral("/nova.jpg"), 20, 24));
    form->CheckBox10->setChecked(true);
    platform.inBox = nullptr;
    QTest::qWait(200); // an animated click would have come by now

    EXPECT_TRUE(inside);
    EXPECT_EQ(enabledMeanwhile, QStringList());
    EXPECT_EQ(platform.questions, QStringList());
    EXPECT_EQ(testfiles::readFile(folder() + QStringLiteral("/banka.txt")), bankBefore);
    // The picture lands on the question on screen.
    EXPECT_EQ(form->Nr, 5);
    EXPECT_EQ(form->NrMax, 6);
    EXPECT_TRUE(form->CheckBox10->isChecked());
    EXPECT_EQ(form->obrJmenoOdpovedA, QStringLiteral("./nova.jpg"));
    EXPECT_EQ(form->Memo1->text(), QStringLiteral("Otázka 5?"));
}

// ---- Focus ---------------------------------------------------------------------------------

using FocusAfterRun = BasicWindowTest<BoxPlatform>;

TEST_F(FocusAfterRun, TheKeyboardFocusGoesBackOrToTheViewTheRunBroughtToTheFront)
{
    QStringList body;
    for (int i = 1; i <= 4; ++i)
        body << QStringLiteral("Otázka %1?").arg(i) << QStringLiteral("@p.jpg") << QStringLiteral("a) ano")
             << QStringLiteral("*b) ne") << kSep;
    const QString bankPath = writeBank(QStringLiteral("banka.txt"), windowfixture::bank(body));
    const QString picture = folder() + QStringLiteral("/p.jpg");
    testfiles::writeJpeg(picture, 20, 20);
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));

    const struct {
        const char *name;
        QPushButton *start;
        std::function<void()> script;
        QWidget *after; // where the keyboard is after the run
    } cases[] = {
        {"\"Test\" loads the bank", form->Button1, [&] { platform.setNextFileName(bankPath); }, form->Button1},
        {"\"Test\" with its file dialog cancelled", form->Button1, [] {}, form->Button1},
        {"\"Sestava\" stopped by a missing picture", form->Button3, [&] { QFile::remove(picture); }, form->Button3},
        // A finished run brings the question preview to the front, and the keyboard with it.
        {"\"Sestava\" finished", form->Button3,
         [&] {
             testfiles::writeJpeg(picture, 20, 20);
             form->TrackBar6->setValue(3);
         },
         form->RichViewEdit1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        form->PageControl1->setCurrentWidget(form->TabSheet1);
        c.start->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), c.start);
        c.script();
        QTest::keyClick(c.start, Qt::Key_Space);
        EXPECT_FALSE(form->probihaOperace());
        QWidget *focus = QApplication::focusWidget();
        EXPECT_EQ(focus, c.after) << (focus ? focus->objectName().toStdString() : "none");
    }
    // The first key after "Sestava" acts in the preview: Ctrl+End goes to its last line.
    ASSERT_EQ(form->PageControl1->currentWidget(), form->TabSheet2);
    ASSERT_GT(form->RichViewEdit1->contentHeight(), form->RichViewEdit1->viewport()->height());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End, Qt::ControlModifier);
    EXPECT_GT(form->RichViewEdit1->scrollOffset(), 0);
    EXPECT_EQ(form->RichViewEdit1->caretOffset(), form->RichViewEdit1->characterCount());
    EXPECT_EQ(form->NrMax, 4);
    EXPECT_EQ(platform.messages.size(), 1); // the missing picture
    EXPECT_FALSE(form->Memo13->Lines().isEmpty());
}

} // namespace
