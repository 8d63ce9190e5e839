// What an accessibility client (a screen reader, an automation tool) can change in the window:
// what the mouse and keys can reach, and nothing else. A control whose tab is not in front
// takes no press, toggle, value or text; a read-only text offers no editing at all; the header
// editor keeps its text through a run, with its styles.
#include "BoxPlatform.h"
#include "RunReach.h"
#include "TestFiles.h"
#include "WindowFixture.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleEditableTextInterface>
#include <QAccessibleTextInterface>
#include <QAccessibleValueInterface>
#include <QtTest/QTest>

#include <functional>

namespace {

const QString kSep = QStringLiteral("----------");

QAccessibleInterface *accessibleOf(QWidget *widget)
{
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget);
    EXPECT_TRUE(accessible) << widget->objectName().toStdString();
    return accessible;
}

void act(QWidget *widget, const QString &action)
{
    QAccessibleInterface *accessible = accessibleOf(widget);
    ASSERT_TRUE(accessible && accessible->actionInterface());
    accessible->actionInterface()->doAction(action);
    // A press is carried out as an animated click, a moment later.
    QTest::qWait(250);
}

void insertText(QWidget *widget, const QString &text)
{
    QAccessibleInterface *accessible = accessibleOf(widget);
    ASSERT_TRUE(accessible && accessible->editableTextInterface());
    accessible->editableTextInterface()->insertText(0, text);
}

class ClientReach : public BasicWindowTest<BoxPlatform> {
protected:
    void SetUp() override
    {
        BasicWindowTest::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        testfiles::writeJpeg(folder() + QStringLiteral("/p.jpg"), 20, 20);
        QStringList body;
        for (int i = 1; i <= 3; ++i)
            body << QStringLiteral("Otázka %1?").arg(i) << QStringLiteral("@p.jpg") << QStringLiteral("a) ano")
                 << QStringLiteral("*b) ne") << kSep;
        // "Test" loads it and sets up the assembly.
        platform.setNextFileName(writeBank(QStringLiteral("banka.txt"), bank(body)));
        form->Button1Click();
        form->Timer1Timer(); // the header is there: the editor's body shows
        ASSERT_TRUE(platform.messages.isEmpty()) << platform.messages.join(QLatin1Char('|')).toStdString();
    }

    // Brings a tab to the front, as a click on it does; the editor's warning on its first show
    // after a load is no part of these tests.
    void show(QWidget *tab)
    {
        form->PageControl1->setCurrentWidget(tab);
        ASSERT_EQ(form->PageControl1->currentWidget(), tab);
        platform.messages.clear();
    }
};

// Every kind of control that acts, on the editor's, the assembly's and the header editor's
// tab: with another tab in front, what a client does changes nothing, opens nothing and no
// action is offered; with its own tab in front, the same does what a user's click or typing
// does.
TEST_F(ClientReach, AControlBehindAnotherTabTakesNothingFromAClient)
{
    const QString toggle = QAccessibleActionInterface::toggleAction();
    const QString press = QAccessibleActionInterface::pressAction();
    const struct {
        const char *name;
        QWidget *tab;
        QWidget *control;
        std::function<void()> act;
        std::function<QString()> read;
    } cases[] = {
        // The assembly first: a press of the editor's buttons puts its settings away.
        {"the number of variants", form->TabSheet1, form->TrackBar6,
         [&] {
             QAccessibleInterface *accessible = accessibleOf(form->TrackBar6);
             ASSERT_TRUE(accessible && accessible->valueInterface());
             accessible->valueInterface()->setCurrentValue(form->TrackBar6->maximum());
         },
         [&] { return QString::number(form->TrackBar6->value()); }},
        {"a setting's box", form->TabSheet1, form->CheckBox1, [&] { act(form->CheckBox1, toggle); },
         [&] { return QString::number(form->CheckBox1->isChecked()); }},
        {"the question's picture slot (its picture goes)", form->TabSheet5, form->CheckBox8,
         [&] { act(form->CheckBox8, toggle); },
         [&] { return QStringLiteral("%1 %2").arg(form->CheckBox8->isChecked()).arg(form->Otazka[1].obrOtazka); }},
        {"answer A's picture slot (a picture dialog opens)", form->TabSheet5, form->CheckBox10,
         [&] { act(form->CheckBox10, toggle); },
         [&] { return QStringLiteral("%1 dialogs %2").arg(form->CheckBox10->isChecked()).arg(platform.pictureDialogs); }},
        {"the bank's name", form->TabSheet5, form->Edit1, [&] { insertText(form->Edit1, QStringLiteral("X")); },
         [&] { return form->Edit1->text(); }},
        {"the question's text", form->TabSheet5, form->Memo1, [&] { insertText(form->Memo1, QStringLiteral("X")); },
         [&] { return form->Memo1->text(); }},
        {"\"Následující\"", form->TabSheet5, form->Button7, [&] { act(form->Button7, press); },
         [&] { return QStringLiteral("question %1").arg(form->Nr); }},
        {"the header editor", form->TabSheet8, form->RichViewEdit3,
         [&] { insertText(form->RichViewEdit3, QStringLiteral("X")); },
         [&] { return form->RichViewEdit3->Lines().join(QLatin1Char('\n')); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        show(c.tab == form->TabSheet1 ? form->TabSheet5 : form->TabSheet1);
        ASSERT_TRUE(c.control->isEnabled());
        const QString before = c.read();
        c.act();
        EXPECT_EQ(c.read(), before);
        EXPECT_TRUE(platform.messages.isEmpty()) << platform.messages.join(QLatin1Char('|')).toStdString();
        if (QAccessibleActionInterface *actions = accessibleOf(c.control)->actionInterface())
            EXPECT_EQ(actions->actionNames(), QStringList());

        show(c.tab);
        ASSERT_TRUE(c.control->isVisibleTo(form.get()));
        c.act();
        EXPECT_NE(c.read(), before);
    }
}

// The help, the hidden sheet memos and the diagnostics memos are read, never edited: a client
// gets their text and no way to change it, whichever tab is in front.
TEST_F(ClientReach, AReadOnlyTextOffersNoEditing)
{
    form->TrackBar6->setValue(2);
    form->Button3Click();
    ASSERT_TRUE(platform.messages.isEmpty()) << platform.messages.join(QLatin1Char('|')).toStdString();
    const struct {
        QWidget *text;
        QWidget *tab; // null: a tab the user never sees
    } texts[] = {
        {form->RichViewEdit4, form->TabSheet9}, {form->Memo13, nullptr},       {form->Memo14, nullptr},
        {form->Memo12, form->TabSheet6},        {form->Memo15, form->TabSheet6}, {form->Memo16, form->TabSheet6},
        {form->Memo17, form->TabSheet6},        {form->Memo18, form->TabSheet6},
    };
    for (const auto &t : texts) {
        SCOPED_TRACE(t.text->objectName().toStdString());
        for (bool inFront : {false, true}) {
            SCOPED_TRACE(inFront ? "its tab in front" : "another tab in front");
            if (inFront && !t.tab)
                continue;
            form->PageControl1->setCurrentWidget(inFront ? t.tab : form->TabSheet1);
            QAccessibleInterface *accessible = accessibleOf(t.text);
            ASSERT_TRUE(accessible && accessible->textInterface());
            QAccessibleTextInterface *text = accessible->textInterface();
            const QString before = text->text(0, text->characterCount());
            const QString value = accessible->text(QAccessible::Value);
            EXPECT_TRUE(accessible->state().readOnly);
            EXPECT_FALSE(accessible->state().editable);
            EXPECT_EQ(accessible->editableTextInterface(), nullptr);
            accessible->setText(QAccessible::Value, QStringLiteral("X"));
            EXPECT_EQ(accessible->text(QAccessible::Value), value);
            EXPECT_EQ(text->text(0, text->characterCount()), before);
        }
    }
    // The texts were there to be kept.
    EXPECT_GT(form->Memo13->Count(), 10);
    EXPECT_FALSE(form->RichViewEdit4->toPlainText().isEmpty());
}

// The header editor is locked through a run as the other text controls are: what a client
// sets in it meanwhile (during the "Hlavička" dialog, during "Sestava") is refused, and it holds
// the header as the run left it, every line in its style.
TEST_F(ClientReach, TheHeaderEditorTakesNoTextDuringARun)
{
    form->Button15Click(); // the sample header: plain lines and one in two styles
    const auto runsOf = [&] {
        QStringList runs;
        for (int p = 0; p < form->RichViewEdit3->ParagraphCount(); ++p) {
            runs << QStringLiteral("line %1").arg(p);
            for (const RichRun &run : form->RichViewEdit3->ParagraphRuns(p))
                runs << QStringLiteral("%1:%2").arg(run.style).arg(run.text);
        }
        return runs;
    };
    const QStringList before = runsOf();
    ASSERT_GT(form->RichViewEdit3->ParagraphCount(), 20);
    ASSERT_TRUE(before.contains(QStringLiteral("5:+")));
    const QString header = folder() + QStringLiteral("/zahlavi.txt");
    ASSERT_FALSE(testfiles::writeFile(header, "Skola\r\n").isEmpty());
    show(form->TabSheet8);

    int reached = 0;
    const auto setText = [&] {
        ++reached;
        EXPECT_FALSE(form->RichViewEdit3->isEnabled());
        insertText(form->RichViewEdit3, QStringLiteral("cizí "));
        QAccessible::queryAccessibleInterface(form->RichViewEdit3)->setText(QAccessible::Value, QStringLiteral("X"));
    };
    platform.setNextFileName(header);
    // "Hlavička": its file dialog lets the outside in; "Sestava": its pump.
    reachDuringRun(*form, platform, [&] { form->Button2Click(); }, setText, true);
    reachDuringRun(*form, platform, [&] { form->Button3Click(); }, setText);

    EXPECT_GE(reached, 2);
    EXPECT_EQ(runsOf(), before);
    // Once the run is over, the header editor takes a client's text as it takes the keys'.
    show(form->TabSheet8);
    insertText(form->RichViewEdit3, QStringLiteral("Q"));
    EXPECT_EQ(form->RichViewEdit3->Lines().value(0), QStringLiteral("Q1. řádek adresy Ústavu pro snižování inteligence"));
}

} // namespace
