/*
 * Loads banks through the window fixture and checks what each load leaves: the fake platform's
 * messages and opened documents, the question store, its counters and the widgets filled from
 * them. A good bank is walked, so every question is numbered and question 1 stays on screen. A
 * faulty bank reports each fault, opens the file for editing and loads nothing. A cancelled dialog
 * or a missing file leaves the earlier state as it was.
 */
#include "WindowFixture.h"

#include "TestFiles.h"

#include <QDir>

namespace {

using LoadBank = WindowTest;

// Each question ends at "----------". Answer lines start with ":" for an open answer or a letter,
// and "*" marks the correct one. A "#" line is a comment. The two "!" questions are the
// safety-relevant ones in the counts below, and "{007}" is the number prefix.
const QStringList kThreeQuestions = {
    QStringLiteral("Co je hmotnost?"),
    QStringLiteral(":veličina"),
    QStringLiteral("----------"),
    QStringLiteral("# poznámka autora banky"),
    QStringLiteral("!{007} Kolik je 2 + 2?"),
    QStringLiteral("a) 3"),
    QStringLiteral("*b) 4"),
    QStringLiteral("c) 5"),
    QStringLiteral("----------"),
    QStringLiteral("!Pozor na napětí?"),
    QStringLiteral("&ověřit"),
    QStringLiteral("----------"),
};

TEST_F(LoadBank, AGoodBankIsWalkedCountedAndShown)
{
    QStringList lines = bank(kThreeQuestions);
    // Index 1 of the lines from bank() holds the bank name; the padding checks that the load trims
    // it.
    lines[1] = QStringLiteral("  Fyzika 1  ");
    const QString path = writeBank(QStringLiteral("fyzika.txt"), lines);
    loadBank(path);

    EXPECT_TRUE(platform.messages.isEmpty()) << platform.messages.join(QLatin1Char('|')).toStdString();
    // An empty bank counts 5 lines, so these 12 body lines add only 11: the "#" comment line is
    // not counted.
    EXPECT_EQ(form->StatusBar1->panelText(1), QStringLiteral("Počet platných řádků načtených z testového souboru: 16"));
    EXPECT_EQ(form->NrMax, 3);
    EXPECT_EQ(form->Nr, 1);
    EXPECT_EQ(form->souborTest, path);
    EXPECT_TRUE(form->nacteniTestu);
    // The header lines, trimmed, in the editor and on the assembly tab.
    EXPECT_EQ(form->Edit1->text(), QStringLiteral("Fyzika 1"));
    EXPECT_EQ(form->Edit2->text(), QStringLiteral("Jan Novák"));
    EXPECT_EQ(form->Edit3->text(), QStringLiteral("1.9.2018"));
    EXPECT_EQ(form->StaticText28->text(), QStringLiteral("Fyzika 1"));
    EXPECT_EQ(form->StaticText25->text(), QStringLiteral("Jan Novák"));
    EXPECT_EQ(form->StatusBar1->panelText(2), QStringLiteral("fyzika.txt"));
    // The walk leaves question 1 on screen and numbers every question.
    EXPECT_EQ(form->Memo1->text(), QStringLiteral("Co je hmotnost?"));
    EXPECT_EQ(form->Memo2->text(), QStringLiteral("veličina"));
    EXPECT_TRUE(form->CheckBox6->isChecked());
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(form->Otazka[i].PoradoveCislo, i);
    EXPECT_FALSE(form->Button6->isEnabled());
    EXPECT_EQ(form->Label1->text(), QStringLiteral("1"));
    // Categories: one open, one closed safety-relevant, one open safety-relevant.
    EXPECT_EQ(form->cntOT, 1);
    EXPECT_EQ(form->cntUZBR, 1);
    EXPECT_EQ(form->cntOTBR, 1);
    EXPECT_EQ(form->cntUZ, 0);
    EXPECT_EQ(form->StaticText43->text(), QStringLiteral("3"));
    EXPECT_EQ(form->StaticText45->text(), QStringLiteral("1"));
    // The number prefix ticks the numbering box, whose handler shows the number box.
    EXPECT_TRUE(form->CheckBox4->isChecked());
    EXPECT_FALSE(form->Panel20->isHidden());
    // The count track bars are set up from the counters.
    EXPECT_EQ(form->TrackBar2->maximum(), 1);
    EXPECT_EQ(form->TrackBar2->value(), 1);
    EXPECT_FALSE(form->TrackBar3->isEnabled());
    EXPECT_EQ(form->StaticText1->text(), QStringLiteral("3"));
    EXPECT_EQ(form->StaticText30->text(), QStringLiteral("Σ 3"));
    EXPECT_TRUE(form->Button3->isEnabled());

    // The header poll reveals the editor body once the three edits hold text.
    EXPECT_FALSE(form->Panel13->isHidden());
    EXPECT_TRUE(form->ScrollBox1->isHidden());
    // One tick is enough, because the load filled all three header edits; the tick then stops the
    // timer.
    form->Timer1Timer();
    EXPECT_FALSE(form->ScrollBox1->isHidden());
    EXPECT_FALSE(form->Panel14->isHidden());
    EXPECT_FALSE(form->Timer1->isActive());
}

TEST_F(LoadBank, AFaultyBankReportsEveryFaultAndOpensInTheTextEditor)
{
    const QString path = writeBank(QStringLiteral("chyby.txt"),
                                   bank({QStringLiteral("Otázka"), QStringLiteral("b) špatně"), QStringLiteral("----------"),
                                         QStringLiteral("Druhá"), QStringLiteral(":odpověď"), QStringLiteral("& pozdě"),
                                         QStringLiteral("----------")}));
    loadBank(path);
    // Each question reports its own fault. Question 1 starts its answers at b), and question 2 has
    // a "&" line after its answer. Then the file opens for editing and the store stays empty.
    EXPECT_EQ(platform.messages,
              QStringList({QStringLiteral("Otázka 1:\r\nPosloupnost písmen v odpovědi není správná."),
                           QStringLiteral("Otázka 2:\r\nFormát testových otázek není správný.")}));
    EXPECT_EQ(platform.openedDocuments, QStringList{path});
    EXPECT_EQ(form->NrMax, 0);
    EXPECT_FALSE(form->nacteniTestu);
    EXPECT_TRUE(form->StatusBar1->panelText(2).isEmpty());
    EXPECT_TRUE(form->Panel13->isHidden());
}

TEST_F(LoadBank, AQuestionThatFailsValidationFailsTheLoad)
{
    const QString path = writeBank(QStringLiteral("neplatna.txt"),
                                   bank({QStringLiteral("Dobrá"), QStringLiteral("a) x"), QStringLiteral("b) y"),
                                         QStringLiteral("----------"), QStringLiteral("Jen jedna odpověď"),
                                         QStringLiteral("a) x"), QStringLiteral("----------")}));
    // The text parses, yet question 2 has a single answer, so validation fails the load the same
    // way.
    loadBank(path);
    EXPECT_EQ(platform.messages,
              QStringList{QStringLiteral("Otázka 2:\r\nMusí být definována otázka a nejméně dvě její odpovědi.")});
    EXPECT_EQ(platform.openedDocuments, QStringList{path});
    EXPECT_FALSE(form->nacteniTestu);
}

TEST_F(LoadBank, CancellingTheDialogChangesNothing)
{
    loadBank(writeBank(QStringLiteral("fyzika.txt"), bank(kThreeQuestions)));
    form->Button7Click(); // to question 2
    form->CheckBox30->setChecked(true);
    const QString before = form->souborTest;

    // The fake dialog has no file queued, so it returns cancelled; question 2, its text and the
    // ticked box all stay.
    form->Button4Click(); // nothing queued: the dialog is cancelled
    EXPECT_TRUE(form->nacteniZruseno);
    EXPECT_EQ(form->NrMax, 3);
    EXPECT_EQ(form->Nr, 2);
    EXPECT_EQ(form->souborTest, before);
    EXPECT_EQ(form->StatusBar1->panelText(2), QStringLiteral("fyzika.txt"));
    EXPECT_TRUE(form->CheckBox30->isChecked());
    EXPECT_EQ(form->Memo1->text(), QStringLiteral("Kolik je 2 + 2?"));
}

TEST_F(LoadBank, AFileThatCannotBeOpenedSaysSo)
{
    const QString path = folder() + QStringLiteral("/zmizel.txt");
    loadBank(path);
    // The path follows "\r\n", and no document opens because there is no file to edit.
    EXPECT_EQ(platform.messages, QStringList{QStringLiteral("Testový soubor nelze načíst z disku.\r\n") + path});
    EXPECT_EQ(form->NrMax, 0);
    EXPECT_TRUE(platform.openedDocuments.isEmpty());
}

TEST_F(LoadBank, Utf8AndWindows1250BanksReadTheSame)
{
    // Raw UTF-8 bytes are written without writeBank, so the header is read from UTF-8 too, as the
    // author check shows.
    QByteArray utf8 = bank({QStringLiteral("Příliš žluťoučký kůň?"), QStringLiteral("----------")}).join(QStringLiteral("\n")).toUtf8();
    loadBank(testfiles::writeFile(folder() + QStringLiteral("/utf8.txt"), utf8 + '\n'));
    EXPECT_EQ(form->Memo1->text(), QStringLiteral("Příliš žluťoučký kůň?"));
    EXPECT_EQ(form->Edit2->text(), QStringLiteral("Jan Novák"));

    loadBank(writeBank(QStringLiteral("cp1250.txt"), bank({QStringLiteral("Příliš žluťoučký kůň?"), QStringLiteral("----------")})));
    EXPECT_EQ(form->Memo1->text(), QStringLiteral("Příliš žluťoučký kůň?"));
    EXPECT_TRUE(platform.messages.isEmpty());
}

TEST_F(LoadBank, ABankOfOneQuestionIsShownWithoutAWalk)
{
    loadBank(writeBank(QStringLiteral("jedna.txt"), bank({QStringLiteral("Jediná?"), QStringLiteral("----------")})));
    EXPECT_EQ(form->NrMax, 1);
    EXPECT_EQ(form->Memo1->text(), QStringLiteral("Jediná?"));
    EXPECT_EQ(form->cntOT, 1);
    // The back button is off on question 1, while forward stays on, because moving past the last
    // question starts a new one.
    EXPECT_FALSE(form->Button6->isEnabled());
    EXPECT_TRUE(form->Button7->isEnabled());
}

TEST_F(LoadBank, ABankWithoutQuestionsLoadsNothing)
{
    loadBank(writeBank(QStringLiteral("prazdna.txt"), bank({})));
    // Only the lines bank() adds are counted. With no question, the load fails without a message
    // and the editor stays hidden.
    EXPECT_EQ(form->StatusBar1->panelText(1), QStringLiteral("Počet platných řádků načtených z testového souboru: 5"));
    EXPECT_EQ(form->NrMax, 0);
    EXPECT_FALSE(form->nacteniTestu);
    EXPECT_TRUE(form->Panel13->isHidden());
    EXPECT_TRUE(platform.messages.isEmpty());
}

} // namespace
