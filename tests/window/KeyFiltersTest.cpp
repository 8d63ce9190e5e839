// Keys typed into the real controls: no line break reaches a question editor text, Ctrl+A
// selects everything, Tab moves to the next control, Enter in the number box presses "Jdi", and
// pasted or dropped line breaks become one blank.
#include "TestFiles.h"
#include "WindowFixture.h"

#include <QClipboard>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QTest>

namespace {

using KeyFilters = WindowTest;

struct Press {
    const char *name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

const Press kLineBreaks[] = {
    {"Enter", Qt::Key_Return, Qt::NoModifier},
    {"Shift+Enter", Qt::Key_Return, Qt::ShiftModifier},
    {"Ctrl+Enter", Qt::Key_Return, Qt::ControlModifier},
    {"Ctrl+Shift+Enter", Qt::Key_Return, Qt::ControlModifier | Qt::ShiftModifier},
    {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier},
    {"Shift+keypad Enter", Qt::Key_Enter, Qt::KeypadModifier | Qt::ShiftModifier},
};

// Drags a text over a widget and drops it there, as the mouse would.
void drop(QWidget *target, QPoint at, const QString &text)
{
    QMimeData mime;
    mime.setText(text);
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDragMoveEvent move(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    QDropEvent dropped(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &dropped);
}

QString selected(QPlainTextEdit *memo)
{
    return memo->textCursor().selectedText();
}

TEST_F(KeyFilters, NoTypedEnterBreaksALineInTheQuestionEditor)
{
    const std::array<TMemo *, 11> memos = {form->Memo1, form->Memo2, form->Memo3, form->Memo4,
                                           form->Memo5, form->Memo6, form->Memo7, form->Memo8,
                                           form->Memo9, form->Memo10, form->Memo11};
    for (TMemo *memo : memos) {
        SCOPED_TRACE(memo->objectName().toStdString());
        memo->setText(QStringLiteral("ab"));
        memo->moveCursor(QTextCursor::End);
        for (const Press &p : kLineBreaks) {
            QTest::keyClick(memo, p.key, p.modifiers);
            EXPECT_EQ(memo->text(), QStringLiteral("ab")) << p.name;
            EXPECT_EQ(memo->document()->blockCount(), 1) << p.name;
        }
        // Other keys pass.
        QTest::keyClick(memo, Qt::Key_C);
        QTest::keyClick(memo, Qt::Key_Space);
        for (const QString &letter : {QStringLiteral("ě"), QStringLiteral("š")})
            QTest::sendKeyEvent(QTest::Click, memo, Qt::Key_unknown, letter, Qt::NoModifier);
        EXPECT_EQ(memo->text(), QStringLiteral("abc ěš"));
        memo->moveCursor(QTextCursor::Start);
        QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier);
        EXPECT_EQ(selected(memo), QStringLiteral("abc ěš"));
        EXPECT_EQ(memo->text(), QStringLiteral("abc ěš"));
    }
}

TEST_F(KeyFilters, CtrlASelectsTheWholeTextOfTheListsAndTheHeaderEditor)
{
    for (TLineMemo *memo : {form->Memo12, form->Memo13, form->Memo14, form->Memo15, form->Memo16, form->Memo17,
                            form->Memo18}) {
        SCOPED_TRACE(memo->objectName().toStdString());
        memo->setLines({QStringLiteral("první řádek"), QStringLiteral("druhý")});
        memo->grab(); // painting shows the lines
        QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier);
        // Both lines, with the document's line break between them.
        EXPECT_EQ(selected(memo).replace(QChar::ParagraphSeparator, QChar::LineSeparator),
                  QStringLiteral("první řádek") + QChar(QChar::LineSeparator) + QStringLiteral("druhý"));
        EXPECT_EQ(memo->Lines(), QStringList({QStringLiteral("první řádek"), QStringLiteral("druhý")}));
    }

    form->RichViewEdit3->Clear();
    form->RichViewEdit3->AddNL(QStringLiteral("Hlavička"), 0);
    form->RichViewEdit3->AddNL(QStringLiteral("Jméno:"), 0);
    form->RichViewEdit3->Format();
    QTest::keyClick(form->RichViewEdit3, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(form->RichViewEdit3->textCursor().selectedText(),
              QStringLiteral("Hlavička") + QChar(QChar::ParagraphSeparator) + QStringLiteral("Jméno:"));
    EXPECT_EQ(form->RichViewEdit3->Lines(), QStringList({QStringLiteral("Hlavička"), QStringLiteral("Jméno:")}));
}

// Whether a control stands after another one in reading order: right of it on the same row (the
// two overlap from top to bottom), or below it.
bool standsAfter(const QWidget *before, const QWidget *after, const QWidget *page)
{
    const QRect a(before->mapTo(page, QPoint(0, 0)), before->size());
    const QRect b(after->mapTo(page, QPoint(0, 0)), after->size());
    const bool sameRow = b.top() <= a.bottom() && a.top() <= b.bottom();
    return sameRow ? b.left() > a.right() : b.top() > a.bottom();
}

// Tab and Shift+Tab in the question editor's memos go to the next and the previous control, in
// the order the controls stand on the tab, as in any form; the memos' texts stay as they were.
// The walk goes through the whole body of a closed and of an open question, there and back.
TEST_F(KeyFilters, TabAndShiftTabMoveThroughTheEditorInReadingOrder)
{
    windowfixture::showNewBankInEditor(*form);
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    QWidget *body = form->ScrollBox1Content;
    const std::array<TMemo *, 11> memos = {form->Memo1, form->Memo2, form->Memo3, form->Memo4,
                                           form->Memo5, form->Memo6, form->Memo7, form->Memo8,
                                           form->Memo9, form->Memo10, form->Memo11};
    for (TMemo *memo : memos)
        memo->setText(memo->objectName() + QStringLiteral(" text"));

    const struct {
        const char *name;
        QCheckBox *type;
        std::vector<QWidget *> controls; // the body's controls in reading order
    } questions[] = {
        {"closed question", form->CheckBox5,
         {form->Edit4, form->CheckBox29, form->Memo1, form->CheckBox8, form->CheckBox11, form->Memo3, form->CheckBox10,
          form->CheckBox13, form->Memo4, form->CheckBox12, form->CheckBox15, form->Memo5, form->CheckBox14,
          form->CheckBox17, form->Memo6, form->CheckBox16, form->CheckBox19, form->Memo7, form->CheckBox18,
          form->CheckBox21, form->Memo8, form->CheckBox20, form->CheckBox23, form->Memo9, form->CheckBox22,
          form->CheckBox25, form->Memo10, form->CheckBox24, form->CheckBox27, form->Memo11, form->CheckBox26}},
        {"open question", form->CheckBox6,
         {form->Edit4, form->CheckBox29, form->Memo1, form->CheckBox8, form->Memo2, form->CheckBox9}},
    };
    const Press forward = {"Tab", Qt::Key_Tab, Qt::NoModifier};
    const Press backward[] = {{"Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier},
                              {"Shift+Tab as Tab with Shift", Qt::Key_Tab, Qt::ShiftModifier}};
    for (const auto &q : questions) {
        SCOPED_TRACE(q.name);
        q.type->setChecked(true);
        QCoreApplication::processEvents();
        // Every control of the body that the Tab key can reach is in the list, in reading order.
        int reachable = 0;
        for (QWidget *w : body->findChildren<QWidget *>())
            reachable += (w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled();
        EXPECT_EQ(reachable, int(q.controls.size()));
        for (size_t i = 1; i < q.controls.size(); ++i)
            EXPECT_TRUE(standsAfter(q.controls[i - 1], q.controls[i], body))
                << q.controls[i]->objectName().toStdString() << " after "
                << q.controls[i - 1]->objectName().toStdString();

        const auto walk = [&](const Press &press, int step) {
            SCOPED_TRACE(press.name);
            const int last = int(q.controls.size()) - 1;
            q.controls[size_t(step > 0 ? 0 : last)]->setFocus();
            for (int i = step > 0 ? 0 : last; i + step >= 0 && i + step <= last; i += step) {
                QWidget *from = QApplication::focusWidget();
                ASSERT_EQ(from, q.controls[size_t(i)]) << from->objectName().toStdString();
                QTest::keyClick(from, press.key, press.modifiers);
                EXPECT_EQ(QApplication::focusWidget()->objectName(), q.controls[size_t(i + step)]->objectName())
                    << "from " << from->objectName().toStdString();
            }
        };
        walk(forward, 1);
        for (const Press &p : backward)
            walk(p, -1);
        // With Alt the key moves nothing, and types nothing either.
        form->Memo1->setFocus();
        QTest::keyClick(form->Memo1, Qt::Key_Tab, Qt::AltModifier);
        EXPECT_EQ(QApplication::focusWidget(), form->Memo1);
        for (TMemo *memo : memos)
            EXPECT_EQ(memo->text(), memo->objectName() + QStringLiteral(" text"));
    }
}

TEST_F(KeyFilters, EnterInTheNumberBoxPressesJdiOnceAndSelectsTheNumber)
{
    const QString picture = testfiles::writeJpeg(folder() + QStringLiteral("/q1.jpg"), 20, 20);
    loadBank(writeBank(QStringLiteral("b.txt"),
                       bank({QStringLiteral("První?"), QStringLiteral("@q1.jpg"), QStringLiteral("----------"),
                             QStringLiteral("Druhá?"), QStringLiteral("----------"), QStringLiteral("Třetí?"),
                             QStringLiteral("----------")})));
    ASSERT_EQ(form->NrMax, 3);
    ASSERT_EQ(form->Nr, 1);
    ASSERT_TRUE(form->CheckBox8->isChecked());

    // From question 1 "Jdi" goes straight on; a second run would go back through question 1
    // and miss its picture, which is gone now.
    ASSERT_TRUE(QFile::remove(picture));
    form->Edit5->setText(QStringLiteral("2"));
    QTest::keyClick(form->Edit5, Qt::Key_Return);
    EXPECT_EQ(form->Nr, 2);
    EXPECT_TRUE(platform.messages.isEmpty()) << platform.messages.join(QLatin1Char('|')).toStdString();
    testfiles::writeJpeg(picture, 20, 20);

    const struct {
        const char *text;
        Press press;
        int nr;
    } cases[] = {
        {"3", {"Enter", Qt::Key_Return, Qt::NoModifier}, 3},
        {"1", {"Ctrl+Enter", Qt::Key_Return, Qt::ControlModifier}, 1},
        {"2", {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier}, 2},
        {"9", {"Enter", Qt::Key_Return, Qt::NoModifier}, 2}, // outside the bank: "Jdi" does nothing
        {"x", {"Enter", Qt::Key_Return, Qt::NoModifier}, 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        form->Edit5->setText(QString::fromUtf8(c.text));
        form->Edit5->deselect();
        QTest::keyClick(form->Edit5, c.press.key, c.press.modifiers);
        EXPECT_EQ(form->Nr, c.nr) << c.press.name;
        EXPECT_EQ(form->Edit5->selectedText(), QString::fromUtf8(c.text)) << c.press.name;
        EXPECT_EQ(form->Edit5->text(), QString::fromUtf8(c.text)) << c.press.name;
    }
    EXPECT_TRUE(platform.messages.isEmpty()) << platform.messages.join(QLatin1Char('|')).toStdString();

    // Other keys type into the box as usual.
    form->Edit5->clear();
    QTest::keyClicks(form->Edit5, QStringLiteral("12"));
    EXPECT_EQ(form->Edit5->text(), QStringLiteral("12"));
    EXPECT_EQ(form->Nr, 2);
}

TEST_F(KeyFilters, PastedOrDroppedLineBreaksBecomeOneBlank)
{
    const QString pasted = QStringLiteral("jedna\r\ndvě\ntři\rčtyři") + QChar(QChar::LineSeparator) + QStringLiteral("pět") +
                           QChar(QChar::ParagraphSeparator) + QStringLiteral("šest");
    const QString joined = QStringLiteral("jedna dvě tři čtyři pět šest");

    for (TMemo *memo : {form->Memo1, form->Memo2, form->Memo3, form->Memo11}) {
        SCOPED_TRACE(memo->objectName().toStdString());
        // Paste with Ctrl+V.
        memo->clear();
        QApplication::clipboard()->setText(pasted);
        QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(memo->text(), joined);
        // Drop onto the memo.
        memo->setText(QStringLiteral("x"));
        memo->moveCursor(QTextCursor::End);
        drop(memo->viewport(), QPoint(memo->viewport()->width() - 2, 2), QStringLiteral("a\r\nb"));
        EXPECT_EQ(memo->text().remove(QLatin1Char('x')), QStringLiteral("a b"));
        EXPECT_EQ(memo->document()->blockCount(), 1);
        // A tab that comes with a text from a word processor stays.
        memo->clear();
        QApplication::clipboard()->setText(QStringLiteral("Jméno:\tTřída:"));
        QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(memo->text(), QStringLiteral("Jméno:\tTřída:"));
    }

    // The one-line edits: note, test name, author, date.
    for (QLineEdit *edit : {form->Edit4, form->Edit1, form->Edit2, form->Edit3}) {
        SCOPED_TRACE(edit->objectName().toStdString());
        edit->clear();
        QApplication::clipboard()->setText(pasted);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(edit->text(), joined);

        edit->clear();
        drop(edit, QPoint(2, 2), QStringLiteral("a\r\nb"));
        EXPECT_EQ(edit->text(), QStringLiteral("a b"));
    }
}

} // namespace
