// "Expertně" on the editor tab, the help view on "Nápověda" and "RAW Data" on the diagnostics
// tab, through the real window.
#include "WindowFixture.h"

#include "TestFiles.h"
#include "bank/TemplateBank.h"
#include "platform/TextFile.h"
#include "shell/HelpText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScrollBar>
#include <QTextBlock>
#include <QtTest/QTest>

namespace {

const QString kTemplateName = QStringLiteral("Test_20240305140709.txt");

const QStringList kTwoQuestions = {
    QStringLiteral("Co je hmotnost?"), QStringLiteral(":veličina"), QStringLiteral("----------"),
    QStringLiteral("Kolik je 2 + 2?"), QStringLiteral("a) 3"),     QStringLiteral("*b) 4"),
    QStringLiteral("----------"),
};

using TemplateBankButton = WindowTest;

TEST_F(TemplateBankButton, WritesTheTemplateOpensItAndHidesItself)
{
    loadBank(writeBank(QStringLiteral("fyzika.txt"), bank(kTwoQuestions)));
    ASSERT_EQ(form->NrMax, 2);
    ASSERT_FALSE(form->Button10->isHidden());

    form->Button10Click();
    EXPECT_TRUE(platform.messages.isEmpty()) << platform.messages.join(QLatin1Char('|')).toStdString();
    // The bank in memory is gone and the editor tab is back in its default state.
    EXPECT_EQ(form->NrMax, 0);
    EXPECT_TRUE(form->Button10->isHidden());
    EXPECT_TRUE(form->Panel13->isHidden());
    EXPECT_TRUE(form->ScrollBox1->isHidden());

    // The file in the current directory, handed to the desktop by its absolute path.
    const QString written = folder() + QLatin1Char('/') + kTemplateName;
    ASSERT_TRUE(QFile::exists(written));
    ASSERT_EQ(platform.openedDocuments.size(), 1);
    const QFileInfo opened(platform.openedDocuments[0]);
    EXPECT_TRUE(opened.isAbsolute());
    EXPECT_EQ(opened.canonicalFilePath(), QFileInfo(written).canonicalFilePath());

    // Windows-1250 lines with CR LF after each, the date in the short date format with the
    // year in four digits.
    const QByteArray bytes = testfiles::readFile(written);
    EXPECT_EQ(bytes.count("\r\n"), 111);
    EXPECT_EQ(bytes.count('\n'), 111);
    EXPECT_TRUE(bytes.startsWith("$Examoid\r\nN\xE1zev testu\r\n05.03.2024\r\nAutor testu\r\n###\r\n"));
    EXPECT_TRUE(bytes.endsWith("vymazat.\r\n----------\r\n"));
    EXPECT_EQ(textfile::splitLines(textfile::decode(bytes)), fcRadkySablony(QStringLiteral("05.03.2024")));

    // Read back unchanged it is a bank without questions, and no error.
    loadBank(written);
    EXPECT_TRUE(platform.messages.isEmpty()) << platform.messages.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(form->StatusBar1->panelText(1), QStringLiteral("Počet platných řádků načtených z testového souboru: 5"));
    EXPECT_EQ(form->NrMax, 0);
    EXPECT_FALSE(form->diagNacteni);
    EXPECT_EQ(form->testNazev, QStringLiteral("Název testu"));
    EXPECT_EQ(form->testAutor, QStringLiteral("Autor testu"));
    EXPECT_EQ(platform.openedDocuments.size(), 1);
    // A bank without questions does not bring the button back; "Založit test" does.
    EXPECT_TRUE(form->Button10->isHidden());
    form->Button5Click();
    EXPECT_FALSE(form->Button10->isHidden());
}

TEST_F(TemplateBankButton, AnUnwritableFolderGetsTheMessageAndNothingIsOpened)
{
    loadBank(writeBank(QStringLiteral("fyzika.txt"), bank(kTwoQuestions)));
    ASSERT_EQ(form->NrMax, 2);
    // A current directory that has been removed takes no file, not even for root.
    const QString gone = folder() + QStringLiteral("/gone");
    QDir().mkpath(gone);
    QDir::setCurrent(gone);
    QDir(gone).removeRecursively();

    form->Button10Click();
    QDir::setCurrent(folder());
    EXPECT_EQ(platform.messages, QStringList{QStringLiteral("Test nebyl založen, protože nelze zapisovat na disk.")});
    EXPECT_TRUE(platform.openedDocuments.isEmpty());
    // The reset ran before the write.
    EXPECT_EQ(form->NrMax, 0);
    EXPECT_TRUE(form->Button10->isHidden());
}

// The help view's paragraphs as (text, style) runs, adjacent runs of one style joined, as a
// text document keeps them.
QList<QList<std::pair<QString, int>>> viewRuns(const RichView &view)
{
    QList<QList<std::pair<QString, int>>> paragraphs;
    for (int p = 0; p < view.ParagraphCount(); ++p) {
        QList<std::pair<QString, int>> runs;
        for (const RichRun &run : view.ParagraphRuns(p))
            runs.append({run.text, run.style});
        paragraphs.append(runs);
    }
    return paragraphs;
}

QList<QList<std::pair<QString, int>>> textRuns(const QList<HelpParagraph> &text)
{
    QList<QList<std::pair<QString, int>>> paragraphs;
    for (const HelpParagraph &paragraph : text) {
        QList<std::pair<QString, int>> runs;
        for (const HelpRun &run : paragraph) {
            if (run.text.isEmpty())
                continue;
            if (!runs.isEmpty() && runs.last().second == run.style)
                runs.last().first += run.text;
            else
                runs.append({run.text, run.style});
        }
        paragraphs.append(runs);
    }
    return paragraphs;
}

QStringList fontFamiliesOfFirstRun(const RichView &view)
{
    const QTextBlock first = view.document()->firstBlock();
    return first.begin().fragment().charFormat().fontFamilies().toStringList();
}

using HelpView = WindowTest;

TEST_F(HelpView, ShowsTheWholeHelpTextRightAfterStart)
{
    const RichView &view = *form->RichViewEdit4;
    const auto runs = viewRuns(view);
    ASSERT_GE(runs.size(), 3);
    EXPECT_EQ(runs[0], (QList<std::pair<QString, int>>{{QStringLiteral("Examoid (v2.11)"), 3}}));
    EXPECT_TRUE(view.ParagraphText(1).isEmpty());
    EXPECT_TRUE(view.ParagraphText(2).startsWith(QStringLiteral("Examoid ")));
    // Every line of the help text, one paragraph each, with its styles.
    EXPECT_EQ(runs, textRuns(fcTextNapovedy()));
    EXPECT_EQ(fontFamiliesOfFirstRun(view), QStringList{QStringLiteral("Liberation Mono")});
    EXPECT_EQ(view.verticalScrollBar()->value(), 0);
}

TEST_F(HelpView, TypingChangesNothing)
{
    RichView &view = *form->RichViewEdit4;
    EXPECT_TRUE(view.isReadOnly());
    const QString before = view.toPlainText();
    view.moveCursor(QTextCursor::End);
    QTest::keyClicks(&view, QStringLiteral("abc"));
    QTest::keyClick(&view, Qt::Key_Return);
    QTest::keyClick(&view, Qt::Key_Backspace);
    view.moveCursor(QTextCursor::Start);
    QTest::keyClick(&view, Qt::Key_Delete);
    QTest::keyClick(&view, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(view.toPlainText(), before);
}

TEST_F(HelpView, FallsBackToCourierNewWhenTheFontFileCannotBeWritten)
{
    form.reset();
    const QString gone = folder() + QStringLiteral("/gone");
    QDir().mkpath(gone);
    QDir::setCurrent(gone);
    QDir(gone).removeRecursively();
    form = std::make_unique<TForm1>(platform);
    QDir::setCurrent(folder());

    ASSERT_EQ(form->appFont, QStringLiteral("Courier New"));
    const RichView &view = *form->RichViewEdit4;
    EXPECT_EQ(fontFamiliesOfFirstRun(view), QStringList{QStringLiteral("Courier New")});
    EXPECT_EQ(view.document()->defaultFont().family(), QStringLiteral("Courier New"));
    EXPECT_EQ(view.ParagraphText(0), QStringLiteral("Examoid (v2.11)"));
}

class RawData : public WindowTest {
protected:
    // Three records: an open question, a closed one marked at B and D whose sequence number
    // differs from its index, and an excluded, safety-relevant open question with nothing else.
    void fillStore()
    {
        TOtazka &open = form->Otazka[1];
        open.OT = true;
        open.Otazka = QStringLiteral("Co je hmotnost?");
        open.Odpoved = QStringLiteral("veličina");
        open.PoradoveCislo = 1;

        TOtazka &closed = form->Otazka[2];
        closed.UZ = true;
        closed.Otazka = QStringLiteral("Které město leží na Moravě?");
        closed.Poznamka = QStringLiteral("ověřit");
        closed.obrOtazka = QStringLiteral("./Obrázky/mapa.jpg");
        closed.A = QStringLiteral("Praha");
        closed.B = QStringLiteral("Brno");
        closed.C = QStringLiteral("Plzeň");
        closed.D = QStringLiteral("Olomouc");
        closed.obrB = QStringLiteral("../brno.jpg");
        closed.sprB = true;
        closed.sprD = true;
        closed.PoradoveCislo = 17;

        TOtazka &bare = form->Otazka[3];
        bare.OT = true;
        bare.BR = true;
        bare.Vyrazeno = true;
        bare.PoradoveCislo = 3;

        form->NrMax = 3;
    }
};

TEST_F(RawData, DumpsThirtyThreeLinesPerRecord)
{
    fillStore();
    form->Button11->click();

    const QStringList &lines = form->Memo12->Lines();
    ASSERT_EQ(lines.size(), 99);
    const QString hashes(27, QLatin1Char('#'));
    EXPECT_EQ(lines[0], hashes);
    EXPECT_EQ(lines[1], QStringLiteral("# Nr|Pořadí:      1, 1"));
    EXPECT_EQ(lines[2], QStringLiteral("# VY|GE|OT|UZ|BR: 00100"));
    EXPECT_EQ(lines[32], QString(87, QLatin1Char('-')));
    EXPECT_EQ(lines[33], hashes);

    // The closed record in full: the index before the sequence number, only the UZ flag set,
    // marks at B and D, empty fields ending in their labels.
    const QStringList second = lines.mid(33, 33);
    const QStringList expected = {
        hashes,
        QStringLiteral("# Nr|Pořadí:      2, 17"),
        QStringLiteral("# VY|GE|OT|UZ|BR: 00010"),
        QStringLiteral("# UZ:             010100000"),
        hashes,
        QString(),
        QStringLiteral("[POZNÁMKA]# ověřit"),
        QStringLiteral("----------"),
        QStringLiteral("[OTÁZKA]  # Které město leží na Moravě?"),
        QStringLiteral("[OBRÁZEK] # ./Obrázky/mapa.jpg"),
        QStringLiteral("----------"),
        QStringLiteral("[ODPOVĚĎ] # "),
        QStringLiteral("[OBRÁZEK] # "),
        QStringLiteral("----------"),
        QStringLiteral("[A]       # Praha"),
        QStringLiteral("[OBRÁZEK] # "),
        QStringLiteral("[B]       # Brno"),
        QStringLiteral("[OBRÁZEK] # ../brno.jpg"),
        QStringLiteral("[C]       # Plzeň"),
        QStringLiteral("[OBRÁZEK] # "),
        QStringLiteral("[D]       # Olomouc"),
        QStringLiteral("[OBRÁZEK] # "),
        QStringLiteral("[E]       # "),
        QStringLiteral("[OBRÁZEK] # "),
        QStringLiteral("[F]       # "),
        QStringLiteral("[OBRÁZEK] # "),
        QStringLiteral("[G]       # "),
        QStringLiteral("[OBRÁZEK] # "),
        QStringLiteral("[H]       # "),
        QStringLiteral("[OBRÁZEK] # "),
        QStringLiteral("[I]       # "),
        QStringLiteral("[OBRÁZEK] # "),
        QString(87, QLatin1Char('-')),
    };
    EXPECT_EQ(second, expected);

    // The bare record still has all its lines; its flags read excluded, open, safety-relevant.
    EXPECT_EQ(lines[66 + 2], QStringLiteral("# VY|GE|OT|UZ|BR: 10101"));
    EXPECT_EQ(lines[66 + 3], QStringLiteral("# UZ:             000000000"));
    EXPECT_EQ(lines[66 + 6], QStringLiteral("[POZNÁMKA]# "));
    EXPECT_EQ(lines[66 + 8], QStringLiteral("[OTÁZKA]  # "));
    EXPECT_EQ(lines[98], QString(87, QLatin1Char('-')));

    // A second press replaces the dump.
    const QStringList first = lines;
    form->Button11Click();
    EXPECT_EQ(form->Memo12->Lines(), first);
}

TEST_F(RawData, NoQuestionsLeaveTheMemoEmpty)
{
    ASSERT_EQ(form->Memo12->Lines(), QStringList{QStringLiteral("Veškerý diagnostický výstup zde!")});
    form->Button11Click();
    EXPECT_EQ(form->Memo12->Count(), 0);

    // A bank closed again leaves nothing to dump either.
    fillStore();
    form->Button11Click();
    ASSERT_EQ(form->Memo12->Count(), 99);
    form->procNullSekvence();
    form->Button11Click();
    EXPECT_EQ(form->Memo12->Count(), 0);
}

} // namespace
