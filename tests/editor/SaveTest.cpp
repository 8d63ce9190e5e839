#include "WindowFixture.h"

#include "TestFiles.h"

#include "platform/TextFile.h"

#include <QDir>
#include <QFile>

namespace {

class SaveBank : public WindowTest {
protected:
    // Writes the bytes as "banka.txt" and loads it with "Načíst test", the boxes of earlier
    // rounds forgotten.
    QString loadAfresh(const QByteArray &bytes)
    {
        platform.messages.clear();
        platform.questions.clear();
        const QString file = testfiles::writeFile(folder() + QStringLiteral("/banka.txt"), bytes);
        loadBank(file);
        return file;
    }
};

const QString kNewName = QStringLiteral("Test_20240305140709.txt"); // the fake clock's timestamp

QStringList bankBody()
{
    return {QStringLiteral("Co je hmotnost?"), QStringLiteral(":veličina"), QStringLiteral("----------"),
            QStringLiteral("Kolik je 2 + 2?"), QStringLiteral("a) 3"), QStringLiteral("*b) 4"),
            QStringLiteral("----------")};
}

TEST_F(SaveBank, WritesANewTimestampedFileAndReloadsIt)
{
    loadBank(writeBank(QStringLiteral("fyzika.txt"), bank(bankBody())));
    form->Memo1->setText(QStringLiteral("Co je hmotnost tělesa?"));
    platform.setNextAnswer(true);
    form->Button9Click();

    EXPECT_EQ(platform.questions, QStringList{QStringLiteral("Znovu načíst právě uložený test?")});
    EXPECT_EQ(platform.questionCaptions, QStringList{QStringLiteral("Examoid2")});
    EXPECT_EQ(testfiles::readFile(folder() + QLatin1Char('/') + kNewName),
              QByteArray("$Examoid\r\nFyzika 1\r\n1.9.2018\r\nJan Nov\xE1k\r\n----------\r\n"
                         "Co je hmotnost t\xEClesa?\r\n:veli\xE8ina\r\n----------\r\n"
                         "Kolik je 2 + 2?\r\na) 3\r\n*b) 4\r\n----------\r\n"));
    // The original file is untouched; the bank in memory is the one just written.
    EXPECT_EQ(form->NrMax, 2);
    EXPECT_EQ(form->Memo1->text(), QStringLiteral("Co je hmotnost tělesa?"));
    EXPECT_EQ(form->StatusBar1->panelText(2), kNewName);
    EXPECT_TRUE(platform.messages.isEmpty()) << platform.messages.join(QLatin1Char('|')).toStdString();
}

// A bank file as the program writes it, in Windows-1250 or, as a Linux editor would, in UTF-8.
QByteArray cp1250Bank(const QStringList &lines)
{
    return textfile::encodeLines(lines);
}

QByteArray utf8Bank(const QStringList &lines)
{
    return (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
}

// Equal bytes; otherwise where they first differ, without printing long files whole.
::testing::AssertionResult sameBytes(const QByteArray &actual, const QByteArray &expected)
{
    if (actual == expected)
        return ::testing::AssertionSuccess();
    qsizetype at = 0;
    while (at < actual.size() && at < expected.size() && actual[at] == expected[at])
        ++at;
    return ::testing::AssertionFailure() << actual.size() << " bytes instead of " << expected.size()
                                         << ", first difference at byte " << at << ": \""
                                         << actual.mid(at, 24).toHex(' ').toStdString() << "\" instead of \""
                                         << expected.mid(at, 24).toHex(' ').toStdString() << '"';
}

// Whatever a bank holds comes back byte for byte through the editor: the load walks the
// questions through the memos and edits, the save stores the one on screen and writes them
// all, and the reload reads the file just written.
TEST_F(SaveBank, TextsSurviveLoadSaveAndReloadByteForByte)
{
    const QString &nbsp = testfiles::kNoBreakSpace;
    const QString longText = testfiles::longText();
    const struct {
        const char *name;
        QByteArray bytes;
    } cases[] = {
        {"no-break spaces in the name, questions, answers and a note",
         cp1250Bank({QStringLiteral("$Examoid"), QStringLiteral("Fyzika") + nbsp + QStringLiteral("I"),
                     QStringLiteral("1.9.2018"), QStringLiteral("Jan Novák"), QStringLiteral("----------"),
                     QStringLiteral("Kolik váží 1") + nbsp + QStringLiteral("l vody?"),
                     QStringLiteral(":1") + nbsp + QStringLiteral("kg"), QStringLiteral("----------"),
                     QStringLiteral("Jede vlak z") + nbsp + QStringLiteral("Prahy?"),
                     QStringLiteral("&ověřit v") + nbsp + QStringLiteral("jízdním řádu"),
                     QStringLiteral("*a) v") + nbsp + QStringLiteral("7") + nbsp + QStringLiteral("h"),
                     QStringLiteral("b) ne"), QStringLiteral("----------")})},
        {"an answer made only of a no-break space",
         cp1250Bank({QStringLiteral("$Examoid"), QStringLiteral("Typografie"), QStringLiteral("1.9.2018"),
                     QStringLiteral("Jan Novák"), QStringLiteral("----------"), QStringLiteral("Úvod?"),
                     QStringLiteral(":ano"), QStringLiteral("----------"),
                     QStringLiteral("Který znak nedovolí zalomit řádek?"), QStringLiteral("*a) ") + nbsp,
                     QStringLiteral("b) -"), QStringLiteral("----------")})},
        {"a Windows-1250 word that is also valid UTF-8",
         cp1250Bank({QStringLiteral("$Examoid"), QStringLiteral("Fyzika"), QStringLiteral("1.9.2018"),
                     QStringLiteral("Jan Novak"), QStringLiteral("----------"),
                     QStringLiteral("Jaka je VÝŠKA stozaru?"), QStringLiteral(":10 m"),
                     QStringLiteral("----------")})},
        {"a 40,000-character note",
         cp1250Bank({QStringLiteral("$Examoid"), QStringLiteral("Fyzika"), QStringLiteral("1.9.2018"),
                     QStringLiteral("Jan Novák"), QStringLiteral("----------"), QStringLiteral("Otázka?"),
                     QLatin1Char('&') + longText, QStringLiteral(":ano"), QStringLiteral("----------"),
                     QStringLiteral("Druhá?"), QLatin1Char('&') + longText, QStringLiteral(":ne"),
                     QStringLiteral("----------")})},
        {"a 40,000-character name and author",
         cp1250Bank({QStringLiteral("$Examoid"), longText, QStringLiteral("1.9.2018"), longText,
                     QStringLiteral("----------"), QStringLiteral("Otázka?"), QStringLiteral(":ano"),
                     QStringLiteral("----------")})},
    };
    const QString saved = folder() + QLatin1Char('/') + kNewName;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(saved);
        loadAfresh(c.bytes);
        if (!form->nacteniTestu) {
            ADD_FAILURE() << "not loaded: " << platform.messages.join(QLatin1Char('|')).toStdString();
            continue;
        }
        // Saved, reloaded and saved again: both files are the one loaded first.
        for (int round = 1; round <= 2; ++round) {
            platform.setNextAnswer(true);
            form->Button9Click();
            EXPECT_TRUE(sameBytes(testfiles::readFile(saved), c.bytes)) << "save " << round;
        }
        EXPECT_EQ(platform.questions, QStringList(2, QStringLiteral("Znovu načíst právě uložený test?")));
        EXPECT_TRUE(platform.messages.isEmpty()) << platform.messages.join(QLatin1Char('|')).toStdString();
        EXPECT_GT(form->NrMax, 0);
    }
}

// The bank in memory, header and every text of every question, in one list.
QStringList bankTexts(const TForm1 &form)
{
    QStringList texts{form.Edit1->text(), form.Edit3->text(), form.Edit2->text()};
    for (int i = 1; i <= form.NrMax; ++i) {
        const TOtazka &q = form.Otazka[i];
        texts << q.Otazka << q.Odpoved;
        for (const auto text : kOdpovedText)
            texts << q.*text;
    }
    return texts;
}

// "Uložit test" over the loaded file either writes a file that reads back as the bank it
// saves, or first asks, naming what would read back different. The mixed file: a UTF-8 bank
// with one comment line in Windows-1250 is read as Windows-1250, so "síla" shows as "sĂ­la";
// written without the comment, the file would be taken for UTF-8 at the next load.
TEST_F(SaveBank, ASavedBankReadsBackAsItWasOrTheBoxNamesWhatWouldNot)
{
    const QStringList lines = {QStringLiteral("$Examoid"), QStringLiteral("Fyzika"), QStringLiteral("1.9.2018"),
                               QStringLiteral("Jan Novák"), QStringLiteral("----------"),
                               QStringLiteral("Co je síla?"), QStringLiteral("*a) vektor"), QStringLiteral("b) skalár"),
                               QStringLiteral("----------"), QStringLiteral("Kolik je 2 + 2?"), QStringLiteral(":4"),
                               QStringLiteral("----------")};
    QStringList withComment = lines;
    withComment.insert(5, QStringLiteral("# poznámka"));
    const QByteArray mixed = utf8Bank(withComment).replace(QByteArray("pozn\xC3\xA1mka"), QByteArray("pozn\xE1mka"));
    const struct {
        const char *name;
        QByteArray bytes;
        QStringList named; // the lines of the box that name texts; none when no box comes
    } cases[] = {
        {"UTF-8 with one comment line in Windows-1250", mixed,
         {QStringLiteral("hlavička testu (název, datum nebo autor)"), QStringLiteral("otázky 1")}},
        {"UTF-8", utf8Bank(lines), {}},
        {"Windows-1250", cp1250Bank(lines), {}},
        {"Windows-1250 bytes that are valid UTF-8 of other characters",
         cp1250Bank({QStringLiteral("$Examoid"), QStringLiteral("Fyzika"), QStringLiteral("1.9.2018"),
                     QStringLiteral("Jan Novak"), QStringLiteral("----------"), QStringLiteral("Jaka je VÝŠKA?"),
                     QStringLiteral(":10 m"), QStringLiteral("----------")}),
         {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = loadAfresh(c.bytes);
        ASSERT_TRUE(form->nacteniTestu) << platform.messages.join(QLatin1Char('|')).toStdString();
        const QStringList loaded = bankTexts(*form);
        form->CheckBox30->setChecked(true); // "Přepsat a"

        if (!c.named.isEmpty()) {
            // "Ne": nothing is written and nothing reset.
            platform.setNextAnswer(false);
            form->Button9Click();
            ASSERT_EQ(platform.questions.size(), 1);
            const QStringList box = platform.questions[0].split(QStringLiteral("\r\n"));
            EXPECT_EQ(box.mid(1, c.named.size()), c.named) << platform.questions[0].toStdString();
            EXPECT_EQ(box.value(1 + c.named.size()), QString()) << platform.questions[0].toStdString();
            EXPECT_EQ(platform.questionCaptions.last(), QStringLiteral("Examoid2"));
            EXPECT_TRUE(sameBytes(testfiles::readFile(file), c.bytes));
            EXPECT_EQ(bankTexts(*form), loaded);
            platform.setNextAnswer(true); // "Ano": written all the same
        }
        platform.setNextAnswer(true); // reload the file written
        form->Button9Click();
        EXPECT_EQ(platform.questions.last(), QStringLiteral("Znovu načíst právě uložený test?"));
        EXPECT_EQ(platform.questions.size(), c.named.isEmpty() ? 1 : 3);
        EXPECT_TRUE(platform.messages.isEmpty()) << platform.messages.join(QLatin1Char('|')).toStdString();
        if (c.named.isEmpty())
            EXPECT_EQ(bankTexts(*form), loaded);
        else
            EXPECT_NE(bankTexts(*form), loaded) << "the difference the box named";
    }
}

// A bank of an open and a closed question, with the given texts.
QStringList twoQuestions(const QString &author, const QString &open, const QString &key, const QString &closed)
{
    return {QStringLiteral("$Examoid"), QStringLiteral("Elektro"), QStringLiteral("1.9.2018"), author,
            QStringLiteral("----------"), open, QLatin1Char(':') + key, QStringLiteral("----------"), closed,
            QStringLiteral("*a) ano"), QStringLiteral("b) ne"), QStringLiteral("----------")};
}

// Banks a text editor saved as UTF-8, with signs that Windows-1250 has no place for, beside a
// Windows-1250 bank whose capitals happen to form valid UTF-8: each is read as written, through
// the load and the editor's walk, or refused as a bank file must be. "Uložit test" over it
// asks before it loses a sign, naming the questions and the signs; "Ne" leaves the file byte
// for byte, "Ano" writes it in Windows-1250 with "?" in place of each sign.
TEST_F(SaveBank, Utf8BanksReadAsWrittenAndASaveAsksBeforeLosingASign)
{
    const QString author = QStringLiteral("Jan Novák");
    const QString danger = QStringLiteral("Při práci pod napětím?");
    const QStringList plain = twoQuestions(author, QStringLiteral("Jak se značí „odpor“ – R, nebo U?"),
                                           QStringLiteral("R × I"), danger);
    const QStringList withSigns = twoQuestions(author, QStringLiteral("Jaký odpor má vodič 10 Ω o průřezu 2 mm²?"),
                                               QStringLiteral("5 Ω"), danger);
    const QStringList commented = twoQuestions(author, QStringLiteral("Jaký průřez má vodič?"), QStringLiteral("2 mm"), danger);
    QStringList withComment = commented;
    withComment.insert(6, QStringLiteral("# v mm², ne v cm²"));
    const QStringList emoji = twoQuestions(author, QStringLiteral("Je to správně 🙂?"), QStringLiteral("ano"), danger);
    const QStringList zeroWidth = twoQuestions(author, QStringLiteral("Co je napětí?"),
                                               QStringLiteral("roz\u200Bdíl potenciálů"), danger);
    const QStringList capitals = twoQuestions(QStringLiteral("Jan Novak"), QStringLiteral("NEJVÝŠE 10 M, NÍŽE O 2 M?"),
                                              QStringLiteral("MŮŽE"), QStringLiteral("SÍŤ A VĚŠTEC?"));
    ASSERT_FALSE(QString::fromUtf8(cp1250Bank(capitals)).contains(QChar::ReplacementCharacter));
    const QString signs = QStringLiteral("\r\n\r\nZnaky, které kódování Windows-1250 nezná: ");
    const struct {
        const char *name;
        QByteArray bytes;
        QStringList lines;    // the bank's lines as written, comments dropped; none when refused
        QString named;        // the lines of the box naming questions and signs; empty when none comes
        QStringList written;  // the file that the save writes ("Ano" when a box comes)
    } cases[] = {
        {"UTF-8 with only letters Windows-1250 holds", utf8Bank(plain), plain, {}, plain},
        {"UTF-8 with Ω and ² in a question", utf8Bank(withSigns), withSigns,
         QStringLiteral("otázky 1") + signs + QStringLiteral("Ω\u00A0(U+03A9), ²\u00A0(U+00B2)"),
         twoQuestions(author, QStringLiteral("Jaký odpor má vodič 10 ? o průřezu 2 mm??"), QStringLiteral("5 ?"), danger)},
        {"² only in a comment", utf8Bank(withComment), commented, {}, commented},
        {"a character outside the Basic Multilingual Plane", utf8Bank(emoji), emoji,
         QStringLiteral("otázky 1") + signs + QStringLiteral("🙂\u00A0(U+1F642)"),
         twoQuestions(author, QStringLiteral("Je to správně ??"), QStringLiteral("ano"), danger)},
        {"a zero-width space from a web page", utf8Bank(zeroWidth), zeroWidth,
         QStringLiteral("otázky 1") + signs + QStringLiteral("U+200B"),
         twoQuestions(author, QStringLiteral("Co je napětí?"), QStringLiteral("roz?díl potenciálů"), danger)},
        {"a byte-order mark", QByteArray("\xEF\xBB\xBF") + utf8Bank(withSigns), {}, {}, {}},
        {"Windows-1250 capitals that happen to be valid UTF-8", cp1250Bank(capitals), capitals, {}, capitals},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = loadAfresh(c.bytes);
        if (c.lines.isEmpty()) {
            EXPECT_EQ(platform.messages, QStringList{QStringLiteral("Testový soubor není určen pro program Examoid.")});
            EXPECT_EQ(form->NrMax, 0);
            platform.openedDocuments.clear();
            continue;
        }
        ASSERT_TRUE(form->nacteniTestu) << platform.messages.join(QLatin1Char('|')).toStdString();
        // The header, the first question on screen and both questions in the store.
        EXPECT_EQ(form->Edit2->text(), c.lines[3]);
        EXPECT_EQ(form->Memo1->text(), c.lines[5]);
        EXPECT_EQ(form->Memo2->text(), c.lines[6].mid(1));
        EXPECT_EQ(form->Otazka[1].Otazka, c.lines[5]);
        EXPECT_EQ(form->Otazka[1].Odpoved, c.lines[6].mid(1));
        EXPECT_EQ(form->Otazka[2].Otazka, c.lines[8]);
        form->CheckBox30->setChecked(true); // "Přepsat a"

        if (!c.named.isEmpty()) {
            platform.setNextAnswer(false); // "Ne": nothing is written and nothing reset
            form->Button9Click();
            ASSERT_EQ(platform.questions.size(), 1);
            const QString box = platform.questions[0];
            EXPECT_TRUE(box.startsWith(QStringLiteral("Některé texty nelze uložit tak, aby se znovu načetly beze změny:\r\n") +
                                       c.named + QStringLiteral("\r\n\r\n")))
                << box.toStdString();
            EXPECT_TRUE(box.endsWith(QStringLiteral("Přesto test uložit?"))) << box.toStdString();
            EXPECT_TRUE(sameBytes(testfiles::readFile(file), c.bytes));
            EXPECT_EQ(form->NrMax, 2);
            EXPECT_EQ(form->Memo1->text(), c.lines[5]);
            platform.setNextAnswer(true); // "Ano": written all the same
        }
        platform.setNextAnswer(false); // no reload
        form->Button9Click();
        EXPECT_EQ(platform.questions.last(), QStringLiteral("Znovu načíst právě uložený test?"));
        EXPECT_EQ(platform.questions.size(), c.named.isEmpty() ? 1 : 3);
        EXPECT_TRUE(sameBytes(testfiles::readFile(file), cp1250Bank(c.written)));
        EXPECT_TRUE(platform.messages.isEmpty()) << platform.messages.join(QLatin1Char('|')).toStdString();
    }
}

// A line separator in a UTF-8 bank is a line break inside a text: the editor turns it into the
// one blank that every line break pasted into it becomes, so no line break reaches the file and
// the save has nothing to ask.
TEST_F(SaveBank, ALineSeparatorInAUtf8BankBecomesABlankInTheEditor)
{
    const QChar separator(QChar::LineSeparator);
    loadAfresh(utf8Bank(twoQuestions(QStringLiteral("Jan Novák"), QStringLiteral("První") + separator + QStringLiteral("řádek?"),
                                     QStringLiteral("žluťoučký") + separator + QStringLiteral("kůň"),
                                     QStringLiteral("Druhá") + separator + QStringLiteral("otázka?"))));
    ASSERT_TRUE(form->nacteniTestu) << platform.messages.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(form->Memo1->text(), QStringLiteral("První řádek?"));
    EXPECT_EQ(form->Memo2->text(), QStringLiteral("žluťoučký kůň"));

    platform.setNextAnswer(false); // no reload
    form->Button9Click();
    EXPECT_EQ(platform.questions, QStringList{QStringLiteral("Znovu načíst právě uložený test?")});
    EXPECT_TRUE(sameBytes(testfiles::readFile(folder() + QLatin1Char('/') + kNewName),
                          cp1250Bank(twoQuestions(QStringLiteral("Jan Novák"), QStringLiteral("První řádek?"),
                                                  QStringLiteral("žluťoučký kůň"), QStringLiteral("Druhá otázka?")))));
}

TEST_F(SaveBank, OverwriteTakesTheLoadedNameAndNoForgetsTheFile)
{
    QDir().mkpath(folder() + QStringLiteral("/jinde"));
    const QString original = writeBank(QStringLiteral("jinde/fyzika.txt"), bank(bankBody()));
    loadBank(original);
    form->CheckBox30->setChecked(true);
    form->Memo1->setText(QStringLiteral("Změněno"));
    platform.setNextAnswer(false);
    form->Button9Click();

    // The dialog moved the current directory to the bank's folder, so the overwrite lands there.
    EXPECT_TRUE(testfiles::readFile(original).contains("Zm\xECn\xECno"));
    EXPECT_FALSE(form->CheckBox30->isChecked());
    EXPECT_TRUE(form->souborTestMem.isEmpty());
    EXPECT_EQ(form->NrMax, 0);
    EXPECT_TRUE(form->Panel13->isHidden());
}

TEST_F(SaveBank, RefusesAMissingHeaderAndAnInvalidQuestion)
{
    loadBank(writeBank(QStringLiteral("fyzika.txt"), bank(bankBody())));
    form->Edit2->setText(QStringLiteral("   "));
    form->Button9Click();
    EXPECT_EQ(platform.messages, QStringList{QStringLiteral("Je nutno uvést jméno autora, název a datum editace testu.")});

    // Question 2 loses its second answer: the editor walks to it and nothing is written.
    platform.messages.clear();
    form->Edit2->setText(QStringLiteral("Jan Novák"));
    form->Button7Click();
    form->Memo4->setText(QString());
    form->Button6Click();
    form->Button9Click();
    EXPECT_EQ(platform.messages,
              QStringList{QStringLiteral("Otázka 2:\r\nMusí být definována otázka a nejméně dvě její odpovědi.")});
    EXPECT_EQ(form->Nr, 2);
    EXPECT_FALSE(form->ScrollBox1->isHidden());
    EXPECT_FALSE(QFile::exists(folder() + QLatin1Char('/') + kNewName));
    EXPECT_EQ(form->NrMax, 2);
}

TEST_F(SaveBank, AnEmptyBankIsNotWritten)
{
    form->Button5Click();
    form->Edit1->setText(QStringLiteral("Nový"));
    form->Edit2->setText(QStringLiteral("Autor"));
    form->Timer1Timer();
    form->Button9Click();
    EXPECT_EQ(form->StatusBar1->panelText(1), QStringLiteral("Prázdný test nelze ukládat."));
    EXPECT_TRUE(platform.questions.isEmpty());
    EXPECT_TRUE(QDir(folder()).entryList({QStringLiteral("Test_*")}).isEmpty());
    EXPECT_TRUE(form->Panel13->isHidden());
}

TEST_F(SaveBank, ANewBankOfOneQuestionIsSavedWithoutTheEmptyOneBehindIt)
{
    form->Button5Click();
    form->Edit1->setText(QStringLiteral("Nový"));
    form->Edit2->setText(QStringLiteral("Autor"));
    form->Timer1Timer();
    form->CheckBox6->setChecked(true);
    form->Memo1->setText(QStringLiteral("Jediná otázka"));
    platform.setNextAnswer(false);
    form->Button9Click();
    const QStringList lines = QString::fromLatin1(testfiles::readFile(folder() + QLatin1Char('/') + kNewName))
                                  .split(QStringLiteral("\r\n"));
    EXPECT_EQ(lines.mid(4), QStringList({QStringLiteral("----------"), QStringLiteral("Jediná otázka"),
                                         QStringLiteral("----------"), QString()}));
    // An open question without a key answer is named, and the save goes on.
    EXPECT_EQ(platform.messages, QStringList{QStringLiteral("Otázky bez označených správných odpovědí: \r\n1")});
}

TEST_F(SaveBank, TextsThatCannotBeWrittenAskFirst)
{
    loadBank(writeBank(QStringLiteral("fyzika.txt"), bank(bankBody())));
    form->Memo1->setText(QStringLiteral("Šipka → doprava"));
    platform.setNextAnswer(false); // do not write
    form->Button9Click();
    ASSERT_EQ(platform.questions.size(), 1);
    EXPECT_TRUE(platform.questions[0].contains(
        QStringLiteral("otázky 1\r\n\r\nZnaky, které kódování Windows-1250 nezná: →\u00A0(U+2192)\r\n")))
        << platform.questions[0].toStdString();
    EXPECT_FALSE(QFile::exists(folder() + QLatin1Char('/') + kNewName));
    EXPECT_EQ(form->NrMax, 2); // nothing was reset

    platform.setNextAnswer(true);  // write all the same
    platform.setNextAnswer(false); // no reload
    form->Button9Click();
    EXPECT_TRUE(testfiles::readFile(folder() + QLatin1Char('/') + kNewName).contains("\x8Aipka ? doprava"));
}

TEST_F(SaveBank, AFailedWriteKeepsTheBankAndAsksNothing)
{
    loadBank(writeBank(QStringLiteral("fyzika.txt"), bank(bankBody())));
    // A folder in the way of the new file's name: the file cannot be written, not even by root.
    QDir().mkpath(folder() + QLatin1Char('/') + kNewName);
    form->Button9Click();
    EXPECT_EQ(platform.messages, QStringList{QStringLiteral("Test nebyl uložen, protože nelze zapisovat na disk.")});
    EXPECT_TRUE(platform.questions.isEmpty());
    EXPECT_EQ(form->NrMax, 2);
    EXPECT_TRUE(form->souborTestMem.isEmpty());
}

TEST_F(SaveBank, AFailedOverwriteKeepsTheOldFileWhole)
{
    const QString original = writeBank(QStringLiteral("fyzika.txt"), bank(bankBody()));
    const QByteArray before = testfiles::readFile(original);
    loadBank(original);
    form->CheckBox30->setChecked(true);
    form->Memo1->setText(QStringLiteral("Změněná otázka, která se už na disk nevejde"));
    {
        const testfiles::FileSizeLimit limit(40);
        form->Button9Click();
    }
    EXPECT_EQ(platform.messages, QStringList{QStringLiteral("Test nebyl uložen, protože nelze zapisovat na disk.")});
    EXPECT_EQ(testfiles::readFile(original), before);
    EXPECT_TRUE(platform.questions.isEmpty());
    EXPECT_EQ(form->NrMax, 2); // the bank stays in memory, nothing was reset
    EXPECT_EQ(QDir(folder()).entryList({QStringLiteral("*.txt")}, QDir::Files), QStringList{QStringLiteral("fyzika.txt")});
}

// "Vyřadit tuto otázku při uložení testu": the box shows its strip while ticked, the question
// keeps the mark as the editor moves on and back, and the save leaves it out of the file.
TEST_F(SaveBank, AnExcludedQuestionIsMarkedAndLeftOutOfTheFile)
{
    loadBank(writeBank(QStringLiteral("fyzika.txt"), bank(bankBody())));
    EXPECT_FALSE(form->CheckBox29->isChecked());
    EXPECT_TRUE(form->Panel55->isHidden());

    form->CheckBox29->setChecked(true);
    EXPECT_FALSE(form->Panel55->isHidden());
    form->CheckBox29->setChecked(false);
    EXPECT_TRUE(form->Panel55->isHidden());
    form->CheckBox29->setChecked(true);

    // Question 2 is not excluded; question 1 still is when the editor comes back to it.
    form->Button7Click();
    EXPECT_TRUE(form->Otazka[1].Vyrazeno);
    EXPECT_FALSE(form->CheckBox29->isChecked());
    EXPECT_TRUE(form->Panel55->isHidden());
    form->Button6Click();
    EXPECT_FALSE(form->Otazka[2].Vyrazeno);
    EXPECT_TRUE(form->CheckBox29->isChecked());
    EXPECT_FALSE(form->Panel55->isHidden());
    // The excluded question stays in the store and in the counts.
    EXPECT_EQ(form->NrMax, 2);
    EXPECT_EQ(form->StaticText43->text(), QStringLiteral("2"));

    platform.setNextAnswer(false); // no reload
    form->Button9Click();
    EXPECT_EQ(testfiles::readFile(folder() + QLatin1Char('/') + kNewName),
              QByteArray("$Examoid\r\nFyzika 1\r\n1.9.2018\r\nJan Nov\xE1k\r\n----------\r\n"
                         "Kolik je 2 + 2?\r\na) 3\r\n*b) 4\r\n----------\r\n"));
    // The bank is closed, and the form with it.
    EXPECT_FALSE(form->CheckBox29->isChecked());
    EXPECT_TRUE(form->Panel55->isHidden());
}

// A bank whose pictures cannot be found: the load and the moves drop them from their
// questions, each with its message, and the save first names every one of them by question
// and path. "Ne" writes nothing; a picture put into the slot again is no longer named; "Ano"
// writes the bank without the others.
TEST_F(SaveBank, PicturesTheEditorCouldNotShowAreNamedBeforeTheBankIsWrittenWithoutThem)
{
    const QString kruh = testfiles::writeJpeg(folder() + QStringLiteral("/obr/kruh.jpg"), 30, 30);
    const QString ctverec = testfiles::writeJpeg(folder() + QStringLiteral("/obr/ctverec.jpg"), 30, 30);
    const QString file = writeBank(QStringLiteral("tvary.txt"),
                                   bank({QStringLiteral("Co je na obrázku?"), QStringLiteral("@obr/chybi1.jpg"),
                                         QStringLiteral(":kruh"), QStringLiteral("----------"),
                                         QStringLiteral("Který tvar je kulatý?"), QStringLiteral("a) čtverec"),
                                         QStringLiteral("@obr\\chybi2.jpg"), QStringLiteral("*b) kruh"),
                                         QStringLiteral("@obr/kruh.jpg"), QStringLiteral("----------"),
                                         QStringLiteral("Kolik stran má čtverec?"), QStringLiteral("@obr/ctverec.jpg"),
                                         QStringLiteral(":4"), QStringLiteral("----------"),
                                         QStringLiteral("Poslední?"), QStringLiteral(":ano"),
                                         QStringLiteral("----------")}));
    const QByteArray before = testfiles::readFile(file);
    const QString nenalezen = QStringLiteral("Obrázek nebyl nalezen. Je nutné jej nastavit znovu.");
    loadBank(file);
    ASSERT_TRUE(form->nacteniTestu);
    EXPECT_EQ(platform.messages, QStringList(2, nenalezen));
    // Question 3's picture goes missing after the load; the editor finds out on the way to it.
    QFile::remove(ctverec);
    form->Button7Click();
    form->Button7Click();
    form->Button6Click();
    form->Button6Click();
    EXPECT_EQ(platform.messages, QStringList(3, nenalezen));
    form->Memo1->setText(QStringLiteral("Co je na obrázku nahoře?")); // the typo fixed
    form->CheckBox30->setChecked(true);                            // "Přepsat a"

    const auto namedPictures = [](const QString &box) {
        QStringList named;
        for (const QString &line : box.split(QStringLiteral("\r\n")))
            if (line.startsWith(QStringLiteral("otázka ")))
                named << line;
        return named;
    };
    platform.setNextAnswer(false);
    form->Button9Click();
    ASSERT_EQ(platform.questions.size(), 1);
    EXPECT_EQ(namedPictures(platform.questions[0]), QStringList({QStringLiteral("otázka 1, zadání: obr/chybi1.jpg"),
                                                                 QStringLiteral("otázka 2, odpověď A: obr\\chybi2.jpg"),
                                                                 QStringLiteral("otázka 3, zadání: obr/ctverec.jpg")}));
    EXPECT_EQ(platform.questionCaptions, QStringList{QStringLiteral("Examoid2")});
    EXPECT_EQ(testfiles::readFile(file), before);
    EXPECT_EQ(QDir(folder()).entryList({QStringLiteral("*.txt")}, QDir::Files), QStringList{QStringLiteral("tvary.txt")});
    EXPECT_EQ(form->NrMax, 4); // nothing was reset
    EXPECT_EQ(form->Memo1->text(), QStringLiteral("Co je na obrázku nahoře?"));
    EXPECT_TRUE(form->CheckBox30->isChecked());

    // Question 1 gets a picture again.
    platform.setNextFileName(kruh);
    form->CheckBox8->setChecked(true);
    ASSERT_TRUE(form->CheckBox8->isChecked());
    platform.setNextAnswer(true); // written without the two others
    platform.setNextAnswer(true); // and read again
    form->Button9Click();
    ASSERT_EQ(platform.questions.size(), 3);
    EXPECT_EQ(namedPictures(platform.questions[1]), QStringList({QStringLiteral("otázka 2, odpověď A: obr\\chybi2.jpg"),
                                                                 QStringLiteral("otázka 3, zadání: obr/ctverec.jpg")}));
    QStringList lines;
    ASSERT_TRUE(textfile::readLines(file, &lines));
    EXPECT_EQ(lines.mid(5), QStringList({QStringLiteral("Co je na obrázku nahoře?"), QStringLiteral("@./obr/kruh.jpg"),
                                         QStringLiteral(":kruh"), QStringLiteral("----------"),
                                         QStringLiteral("Který tvar je kulatý?"), QStringLiteral("a) čtverec"),
                                         QStringLiteral("*b) kruh"), QStringLiteral("@obr/kruh.jpg"),
                                         QStringLiteral("----------"), QStringLiteral("Kolik stran má čtverec?"),
                                         QStringLiteral(":4"), QStringLiteral("----------"), QStringLiteral("Poslední?"),
                                         QStringLiteral(":ano"), QStringLiteral("----------")}));

    // The bank read again has lost nothing, and its next save asks nothing about pictures.
    EXPECT_EQ(platform.messages, QStringList(3, nenalezen));
    EXPECT_EQ(form->NrMax, 4);
    platform.setNextAnswer(false);
    form->Button9Click();
    EXPECT_EQ(platform.questions.size(), 4);
    EXPECT_EQ(platform.questions.last(), QStringLiteral("Znovu načíst právě uložený test?"));
}

} // namespace
