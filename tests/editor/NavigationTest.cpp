#include "WindowFixture.h"

#include <QLocale>

namespace {

using Editor = WindowTest;

QStringList threeQuestions()
{
    return {QStringLiteral("První?"),  QStringLiteral("----------"), QStringLiteral("Druhá?"),
            QStringLiteral("a) x"),    QStringLiteral("*b) y"),      QStringLiteral("----------"),
            QStringLiteral("!Třetí?"), QStringLiteral("----------")};
}

QColor background(QWidget *w)
{
    return w->palette().color(QPalette::Window);
}

TEST_F(Editor, MovingPastTheLastQuestionStartsANewOne)
{
    loadBank(writeBank(QStringLiteral("b.txt"), bank(threeQuestions())));
    form->Button7Click();
    form->Button7Click();
    EXPECT_EQ(form->Memo1->text(), QStringLiteral("Třetí?"));
    EXPECT_EQ(background(form->Panel44), QColor(199, 49, 3)); // the last question
    EXPECT_EQ(form->Label1->palette().color(QPalette::WindowText), QColor(255, 223, 221));
    EXPECT_FALSE(form->Button4->isEnabled());

    form->Button7Click(); // a new question past the end
    EXPECT_EQ(form->Nr, 4);
    EXPECT_EQ(form->NrMax, 3);
    EXPECT_TRUE(form->Memo1->text().isEmpty());
    EXPECT_TRUE(form->CheckBox5->isChecked());
    EXPECT_EQ(background(form->Panel44), QColor(255, 223, 221));
    EXPECT_EQ(form->Label1->palette().color(QPalette::WindowText), QColor(199, 49, 3));

    form->Button6Click(); // leaving it adds it to the store, as a closed question
    EXPECT_EQ(form->NrMax, 4);
    EXPECT_EQ(form->Nr, 3);
    EXPECT_EQ(form->cntUZ, 2);
    EXPECT_EQ(form->StaticText43->text(), QStringLiteral("4"));
}

TEST_F(Editor, GoToAcceptsWholeNumbersOnly)
{
    loadBank(writeBank(QStringLiteral("b.txt"), bank(threeQuestions())));
    const struct {
        const char *text;
        int expected;
    } cases[] = {
        {"0", 1}, {"", 1}, {"abc", 1}, {"3 ", 1}, {"4", 1}, {"99999999999", 1},
        {" 3", 3}, {"+2", 2}, {"$3", 3}, {"0x2", 2}, {"1", 1},
    };
    for (const auto &c : cases) {
        form->procZobrazDataDoVCL(1); // harmless refill of the shown question
        while (form->Nr > 1)
            form->Button6Click();
        form->Edit5->setText(QString::fromUtf8(c.text));
        form->Button12Click();
        EXPECT_EQ(form->Nr, c.expected) << c.text;
    }
}

TEST_F(Editor, EveryMoveStoresTheFormFirst)
{
    loadBank(writeBank(QStringLiteral("b.txt"), bank(threeQuestions())));
    form->CheckBox7->setChecked(true); // question 1 becomes safety-relevant
    form->Edit4->setText(QStringLiteral("poznámka"));
    EXPECT_EQ(form->cntOTBR, 1); // the counts follow the store, not the screen
    form->Button7Click();
    EXPECT_TRUE(form->Otazka[1].BR);
    EXPECT_EQ(form->Otazka[1].Poznamka, QStringLiteral("poznámka"));
    EXPECT_EQ(form->cntOTBR, 2);
    EXPECT_EQ(form->StaticText47->text(), QStringLiteral("2"));
    // The assembly tab has to be prepared again after a move.
    EXPECT_TRUE(form->Button3->isHidden());

    // An open question keeps no answers: switching question 2 to open drops them when stored.
    form->CheckBox6->setChecked(true);
    EXPECT_EQ(form->Memo4->text(), QStringLiteral("y")); // only hidden on screen
    form->Button6Click();
    EXPECT_TRUE(form->Otazka[2].OT);
    EXPECT_TRUE(form->Otazka[2].A.isEmpty());
    EXPECT_FALSE(form->Otazka[2].sprB);
}

TEST_F(Editor, TheClosedOpenSwitchKeepsTheHiddenHalf)
{
    loadBank(writeBank(QStringLiteral("b.txt"), bank(threeQuestions())));
    form->Button7Click();
    EXPECT_EQ(form->Memo4->palette().color(QPalette::Base), QColor(255, 255, 85)); // b) is marked
    form->CheckBox6->setChecked(true);
    EXPECT_FALSE(form->CheckBox5->isChecked());
    EXPECT_FALSE(form->Panel22->isHidden());
    EXPECT_TRUE(form->Panel24->isHidden());
    form->CheckBox6->setChecked(false); // unticking the ticked box leaves it ticked
    EXPECT_TRUE(form->CheckBox6->isChecked());
    form->CheckBox5->setChecked(true);
    EXPECT_EQ(form->Memo4->text(), QStringLiteral("y"));
    EXPECT_TRUE(form->CheckBox13->isChecked());
    form->Button8Click(); // "Vyčistit list"
    EXPECT_TRUE(form->Memo1->text().isEmpty());
    EXPECT_EQ(form->Memo4->palette().color(QPalette::Base), QColor(255, 255, 255));
    form->Button6Click();
    EXPECT_TRUE(form->Otazka[2].Otazka.isEmpty()); // the emptied form was stored
}

TEST_F(Editor, CloseAsksAndNewBankStartsEmpty)
{
    loadBank(writeBank(QStringLiteral("b.txt"), bank(threeQuestions())));
    platform.setNextAnswer(false);
    form->Button13Click();
    EXPECT_EQ(form->NrMax, 3);
    platform.setNextAnswer(true);
    form->Button13Click();
    EXPECT_EQ(platform.questions.last(), QStringLiteral("Data nebudou uložena. Opravdu zavřít test?"));
    EXPECT_EQ(form->NrMax, 0);
    EXPECT_TRUE(form->Panel13->isHidden());
    EXPECT_EQ(form->StatusBar1->panelText(2), QStringLiteral("b.txt")); // closing leaves the panel alone

    form->Button5Click();
    EXPECT_EQ(form->Edit3->text(), QStringLiteral("05.03.2024")); // the year in four digits
    EXPECT_FALSE(form->Panel13->isHidden());
    EXPECT_FALSE(form->CheckBox30->isEnabled());
    EXPECT_TRUE(form->StatusBar1->panelText(2).isEmpty());
    // The body appears only once a name and an author are typed.
    form->Timer1Timer();
    EXPECT_TRUE(form->ScrollBox1->isHidden());
    form->Edit1->setText(QStringLiteral("Nový"));
    form->Edit2->setText(QStringLiteral(" "));
    form->Timer1Timer();
    EXPECT_FALSE(form->ScrollBox1->isHidden());
    EXPECT_EQ(form->Label1->text(), QStringLiteral("1"));
    EXPECT_EQ(background(form->Panel44), QColor(255, 223, 221));
}

// The header poll lets pending events run before it looks: a name typed by an event that is
// still waiting when the tick comes reveals the body with that same tick.
TEST_F(Editor, TheHeaderPollProcessesPendingEventsFirst)
{
    form->Button5Click();
    QMetaObject::invokeMethod(
        form.get(),
        [this] {
            form->Edit1->setText(QStringLiteral("Nový"));
            form->Edit2->setText(QStringLiteral("Autor"));
        },
        Qt::QueuedConnection);
    form->Timer1Timer();
    EXPECT_FALSE(form->ScrollBox1->isHidden());
}

TEST_F(Editor, TheEditorStopsAtQuestion999)
{
    form->Button5Click();
    for (int i = 0; i < 998; ++i)
        form->Button7Click();
    EXPECT_EQ(form->Nr, 999);
    EXPECT_EQ(form->NrMax, 998);
    EXPECT_FALSE(form->Button7->isEnabled());
    form->Button7Click(); // pressed from code all the same: nothing past the store
    EXPECT_EQ(form->Nr, 999);
    form->Button6Click();
    EXPECT_EQ(form->NrMax, 999);
}

} // namespace
