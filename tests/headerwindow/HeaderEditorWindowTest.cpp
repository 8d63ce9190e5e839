// The test header through the real window: "Hlavička" on the assembly tab and the tab
// "Editor hlavičky" with its load, sample, clear and save buttons and "Přepsat a".
#include "WindowFixture.h"

#include "LoopLatency.h"
#include "TestFiles.h"
#include "Watchdog.h"

#include "platform/TextFile.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontInfo>
#include <QHash>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <QtTest/QTest>

#include <chrono>
#include <functional>

namespace {

const QString kTimestampedName = QStringLiteral("Hlavicka_20240305140709.txt");
const QString kFilter = QStringLiteral("Textové soubory s hlavičkou|Hlavick*.txt");
const QString kLoadFailed = QStringLiteral("Soubor s hlavičkou nelze načíst z disku.");

// Windows-1250 bytes of ASCII text and of the few Czech letters the tests use; anything else
// fails the test, so the expectation never goes through the program's own encoder.
QByteArray cp1250(const QString &text)
{
    static const QHash<char16_t, char> letters = {
        {u'á', '\xE1'}, {u'č', '\xE8'}, {u'é', '\xE9'}, {u'ě', '\xEC'}, {u'í', '\xED'}, {u'ř', '\xF8'},
        {u'š', '\x9A'}, {u'ž', '\x9E'}, {u'Í', '\xCD'}, {u'Ř', '\xD8'}, {u'Š', '\x8A'}, {u'Ú', '\xDA'},
    };
    QByteArray bytes;
    for (QChar c : text) {
        if (c.unicode() < 0x80) {
            bytes += char(c.unicode());
        } else {
            EXPECT_TRUE(letters.contains(c.unicode())) << "no byte for U+" << std::hex << int(c.unicode());
            bytes += letters.value(c.unicode(), '?');
        }
    }
    return bytes;
}

// The file a list of lines should become: Windows-1250, CR LF after every line.
QByteArray fileBytes(const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += cp1250(line) + "\r\n";
    return bytes;
}

QString times(int n, char c)
{
    return QString(n, QLatin1Char(c));
}

// The sample header, line by line, as the header editor's sample is meant to fill it.
QStringList sampleHeader()
{
    const QString address = QStringLiteral(". řádek adresy Ústavu pro snižování inteligence");
    return {
        QStringLiteral("1") + address,
        QStringLiteral("2") + address,
        QStringLiteral("3") + address,
        QStringLiteral("4") + address,
        QString(),
        QString(),
        QStringLiteral("Příjmení a jméno ") + times(39, '.') + times(3, ' ') + QStringLiteral("SAP číslo ") +
            times(18, '.'),
        QString(),
        QString(),
        QStringLiteral("Datum zkoušky") + times(4, ' ') + times(21, '.') + times(21, ' ') +
            QStringLiteral("Hodnocení ") + times(18, '.'),
        QString(),
        times(87, ' '),
        times(59, ' ') + times(13, '.') + times(2, ' ') + times(13, '.'),
        times(62, ' ') + QStringLiteral("správně") + times(7, ' ') + QStringLiteral("nesprávně") + times(2, ' '),
        QString(),
        QStringLiteral("+") + times(22, ' ') + QStringLiteral("ZKUŠEBNÍ TEST PRO ") + times(22, '.'),
        times(32, ' ') + QStringLiteral("(písemná část zkoušky)"),
        QString(),
        QString(),
        times(74, ' ') + QStringLiteral("Hodně štěstí!"),
        times(87, '-'),
    };
}

QStringList numberedLines(int n)
{
    QStringList lines;
    for (int i = 1; i <= n; ++i)
        lines << QStringLiteral("Řádek %1").arg(i);
    return lines;
}

class HeaderEditor : public WindowTest {
protected:
    QString path(const QString &relative) const { return folder() + QLatin1Char('/') + relative; }

    // Writes a header file in Windows-1250 and returns its absolute path.
    QString writeHeader(const QString &relative, const QStringList &lines)
    {
        return testfiles::writeCp1250Lines(path(relative), lines);
    }

    // "Načíst hlavičku" with the file chosen in its dialog.
    void loadHeader(const QString &file)
    {
        platform.setNextFileName(file);
        form->Button14Click();
    }

    // Types at the end of the header editor: each line after an Enter, as a user would.
    void typeLines(const QStringList &lines)
    {
        RichView *editor = form->RichViewEdit3;
        editor->moveCursor(QTextCursor::End);
        for (const QString &line : lines) {
            QTest::keyClick(editor, Qt::Key_Return);
            editor->insertPlainText(line);
        }
    }

    // The files and folders in a folder, but the private font file that start-up writes.
    QStringList filesIn(const QString &dir) const
    {
        QStringList names = QDir(dir).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
        names.removeAll(QStringLiteral("Examoid.rc"));
        return names;
    }

    QString statusMessage() const { return form->StatusBar1->panelText(1); }
    QString fileNamePanel() const { return form->StatusBar1->panelText(2); }

    // The window on screen with the header editor tab in front.
    void showHeaderEditor()
    {
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        form->PageControl1->setCurrentWidget(form->TabSheet8);
        form->RichViewEdit3->setFocus();
        QCoreApplication::processEvents();
    }

    // Puts the text on the clipboard and pastes it with Ctrl+V where the editor's cursor is.
    void paste(const QString &text)
    {
        QApplication::clipboard()->setText(text);
        QTest::keyClick(form->RichViewEdit3, Qt::Key_V, Qt::ControlModifier);
    }

    // Types ASCII text at the end of the header editor with real key presses, Enter included.
    void typeAtEnd(const QString &text)
    {
        form->RichViewEdit3->moveCursor(QTextCursor::End);
        for (QChar c : text) {
            if (c == QLatin1Char('\n'))
                QTest::keyClick(form->RichViewEdit3, Qt::Key_Return);
            else
                QTest::keyClick(form->RichViewEdit3, c.toLatin1());
        }
    }

    // How many lines the header editor shows, as laid out on screen.
    int shownLines() const
    {
        QTextDocument *doc = form->RichViewEdit3->document();
        int lines = 0;
        for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
            doc->documentLayout()->blockBoundingRect(b); // lays the block out
            lines += b.layout()->lineCount();
        }
        return lines;
    }
};

TEST_F(HeaderEditor, SampleHeaderIsSavedAsTwentyOneWindows1250Lines)
{
    // Whatever the page held before is replaced.
    form->PageControl1->setCurrentWidget(form->TabSheet8);
    typeLines({QStringLiteral("rozepsaný text")});
    form->Button15Click();

    RichView *editor = form->RichViewEdit3;
    const QStringList expected = sampleHeader();
    ASSERT_EQ(editor->Lines(), expected);
    for (int line : {7, 10, 12, 13, 14, 20, 21})
        EXPECT_EQ(expected[line - 1].size(), 87) << "line " << line;
    // Line 16 is the bold marker on its grey background, then the rest in the plain style;
    // every other line with text is one plain run.
    const QList<RichRun> marked = editor->ParagraphRuns(15);
    ASSERT_EQ(marked.size(), 2);
    EXPECT_EQ(marked[0].text, QStringLiteral("+"));
    EXPECT_EQ(marked[0].style, 5);
    EXPECT_EQ(marked[1].text, expected[15].mid(1));
    EXPECT_EQ(marked[1].style, 0);
    for (int p = 0; p < editor->ParagraphCount(); ++p) {
        if (p == 15 || expected[p].isEmpty())
            continue;
        const QList<RichRun> runs = editor->ParagraphRuns(p);
        ASSERT_EQ(runs.size(), 1) << "line " << p + 1;
        EXPECT_EQ(runs[0].style, 0) << "line " << p + 1;
    }

    form->Button17Click();
    EXPECT_TRUE(platform.messages.isEmpty()) << platform.messages.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(statusMessage(), QStringLiteral("Hlavička testu byla uložena."));
    EXPECT_EQ(testfiles::readFile(path(kTimestampedName)), fileBytes(expected));
    // Saving does not make the saved file the editor's file.
    EXPECT_TRUE(form->souborHlavicka.isEmpty());
    EXPECT_FALSE(form->CheckBox31->isEnabled());
}

TEST_F(HeaderEditor, SavedSampleCopiedIntoPlaceIsPrintedBoldByTheNextAssembly)
{
    form->Button15Click();
    form->Button17Click();
    ASSERT_TRUE(QFile::exists(path(kTimestampedName)));

    platform.setNextFileName(path(kTimestampedName));
    form->Button2Click();
    EXPECT_EQ(platform.dialogFilters.value(0), kFilter);
    EXPECT_EQ(statusMessage(), QStringLiteral("Hlavička testu byla přepsána."));
    EXPECT_EQ(testfiles::readFile(path(QStringLiteral("Hlavicka.txt"))), fileBytes(sampleHeader()));

    QStringList body;
    for (int i = 1; i <= 3; ++i)
        body << QStringLiteral("Otevřená otázka %1?").arg(i) << QStringLiteral("----------")
             << QStringLiteral("Uzavřená otázka %1?").arg(i) << QStringLiteral("*a) ano") << QStringLiteral("b) ne")
             << QStringLiteral("----------");
    platform.setNextFileName(writeBank(QStringLiteral("banka.txt"), bank(body)));
    form->Button1Click();
    form->Button3Click();
    ASSERT_TRUE(platform.messages.isEmpty()) << platform.messages.join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(statusMessage(), QStringLiteral("Hotovo."));

    const QString boldLine = sampleHeader()[15].mid(1);
    RichPreview *preview = form->RichViewEdit1;
    bool found = false;
    for (int p = 0; p < preview->ParagraphCount() && !found; ++p) {
        const QString text = preview->ParagraphText(p);
        EXPECT_NE(text, sampleHeader()[15]) << "the marker was printed";
        if (text != boldLine)
            continue;
        found = true;
        const QList<RichRun> runs = preview->ParagraphRuns(p);
        ASSERT_EQ(runs.size(), 1);
        EXPECT_EQ(runs[0].style, 4);
    }
    EXPECT_TRUE(found);
}

TEST_F(HeaderEditor, ThirtyLinesAreSavedAndThirtyOneAreRefused)
{
    // The sample with further lines typed after it.
    const struct {
        int typed;
        bool saved;
    } cases[] = {{9, true}, {10, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        QFile::remove(path(kTimestampedName));
        platform.messages.clear();
        form->Button15Click();
        typeLines(numberedLines(c.typed));
        const QStringList expected = sampleHeader() + numberedLines(c.typed);
        ASSERT_EQ(form->RichViewEdit3->Lines(), expected);

        form->Button17Click();
        if (c.saved) {
            EXPECT_TRUE(platform.messages.isEmpty());
            EXPECT_EQ(testfiles::readFile(path(kTimestampedName)), fileBytes(expected));
        } else {
            EXPECT_EQ(platform.messages, QStringList{QStringLiteral("Hlavička testu nebyla uložena.\r\n"
                                                                    "Tento soubor může mít nejvýše 30 řádků a má 31 řádků.")});
            EXPECT_FALSE(QFile::exists(path(kTimestampedName)));
        }
    }
}

TEST_F(HeaderEditor, FortyLineFileLoadsInFullAndIsSavedOnceCutToThirty)
{
    const QString file = writeHeader(QStringLiteral("Hlavicka_dlouha.txt"), numberedLines(40));
    form->PageControl1->setCurrentWidget(form->TabSheet8);
    loadHeader(file);

    EXPECT_TRUE(platform.messages.isEmpty());
    EXPECT_EQ(platform.dialogFilters, QStringList{kFilter});
    RichView *editor = form->RichViewEdit3;
    EXPECT_EQ(editor->Lines(), numberedLines(40));
    for (int p = 0; p < editor->ParagraphCount(); ++p) {
        const QList<RichRun> runs = editor->ParagraphRuns(p);
        ASSERT_EQ(runs.size(), 1);
        EXPECT_EQ(runs[0].style, 0);
    }
    EXPECT_EQ(form->souborHlavicka, file);
    EXPECT_EQ(fileNamePanel(), QStringLiteral("Hlavicka_dlouha.txt"));
    EXPECT_TRUE(form->CheckBox31->isEnabled());
    EXPECT_FALSE(form->CheckBox31->isChecked());

    // Refused with the count, "Přepsat a" left as the user set it, nothing written.
    form->CheckBox31->setChecked(true);
    form->Button17Click();
    EXPECT_EQ(platform.messages, QStringList{QStringLiteral("Hlavička testu nebyla uložena.\r\n"
                                                            "Tento soubor může mít nejvýše 30 řádků a má 40 řádků.")});
    EXPECT_TRUE(form->CheckBox31->isChecked());
    EXPECT_EQ(filesIn(folder()), QStringList{QStringLiteral("Hlavicka_dlouha.txt")});
    EXPECT_EQ(testfiles::readFile(file), fileBytes(numberedLines(40)));

    // Cut to 30 lines, it is written over the loaded file.
    QTextCursor cut(editor->document()->findBlockByNumber(29));
    cut.movePosition(QTextCursor::EndOfBlock);
    cut.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    cut.removeSelectedText();
    form->Button17Click();
    EXPECT_EQ(platform.messages.size(), 1);
    EXPECT_EQ(testfiles::readFile(file), fileBytes(numberedLines(30)));
    EXPECT_FALSE(form->CheckBox31->isChecked());
}

TEST_F(HeaderEditor, AnEmptyPageIsNotSavedButTwoEmptyLinesAre)
{
    const QString loaded = writeHeader(QStringLiteral("Hlavicka_zima.txt"), {QStringLiteral("Střední škola")});
    loadHeader(loaded);
    ASSERT_TRUE(form->CheckBox31->isEnabled());

    // What is on the page after "Vyčistit list"; every attempt is made with "Přepsat a"
    // ticked, which each of them unticks.
    const struct {
        const char *name;
        QStringList typed; // lines after the first, each after an Enter
        QString first;     // typed on the first line
        bool written;
        QByteArray bytes;
    } cases[] = {
        {"nothing", {}, QString(), false, QByteArray()},
        {"two empty lines", {QString()}, QString(), true, QByteArray("\r\n\r\n")},
        {"one line of blanks", {}, QStringLiteral("   "), true, QByteArray("   \r\n")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        testfiles::writeCp1250Lines(loaded, {QStringLiteral("Střední škola")});
        form->CheckBox31->setChecked(true);
        form->Button16Click();
        // Clearing the page keeps the file and the box.
        EXPECT_EQ(form->RichViewEdit3->LineCount(), 1);
        EXPECT_FALSE(form->RichViewEdit3->HasText());
        EXPECT_EQ(form->souborHlavicka, loaded);
        EXPECT_TRUE(form->CheckBox31->isChecked());

        form->RichViewEdit3->insertPlainText(c.first);
        typeLines(c.typed);
        form->StatusBar1->setPanelText(1, QString());
        form->Button17Click();

        EXPECT_TRUE(platform.messages.isEmpty());
        EXPECT_FALSE(form->CheckBox31->isChecked());
        EXPECT_EQ(filesIn(folder()), QStringList{QStringLiteral("Hlavicka_zima.txt")});
        if (c.written) {
            EXPECT_EQ(statusMessage(), QStringLiteral("Hlavička testu byla uložena."));
            EXPECT_EQ(testfiles::readFile(loaded), c.bytes);
        } else {
            EXPECT_EQ(statusMessage(), QStringLiteral("Prázdnou hlavičku testu nelze ukládat."));
            EXPECT_EQ(testfiles::readFile(loaded), fileBytes({QStringLiteral("Střední škola")}));
        }
    }
}

TEST_F(HeaderEditor, OverwriteGoesToTheCurrentDirectoryAndNeedsAFreshTick)
{
    const QString original = writeHeader(QStringLiteral("a/Hlavicka_zima.txt"), {QStringLiteral("zimní hlavička")});
    loadHeader(original);
    // "Hlavička" with a file from another folder moves the current directory there.
    const QString other = writeHeader(QStringLiteral("b/Hlavicka_jaro.txt"), {QStringLiteral("jarní hlavička")});
    platform.setNextFileName(other);
    form->Button2Click();
    ASSERT_EQ(QFileInfo(QDir::currentPath()), QFileInfo(path(QStringLiteral("b"))));

    form->Button15Click();
    form->CheckBox31->setChecked(true);
    form->Button17Click();
    EXPECT_FALSE(form->CheckBox31->isChecked());
    EXPECT_EQ(testfiles::readFile(path(QStringLiteral("b/Hlavicka_zima.txt"))), fileBytes(sampleHeader()));
    EXPECT_EQ(testfiles::readFile(original), fileBytes({QStringLiteral("zimní hlavička")}));

    // Without a fresh tick the next save takes a timestamped name; a save within the same
    // second replaces it.
    form->Button16Click();
    form->RichViewEdit3->insertPlainText(QStringLiteral("první"));
    form->Button17Click();
    EXPECT_EQ(testfiles::readFile(path(QStringLiteral("b/") + kTimestampedName)), QByteArray("prvn\xED\r\n"));
    form->Button16Click();
    form->RichViewEdit3->insertPlainText(QStringLiteral("druhá"));
    form->Button17Click();
    EXPECT_EQ(testfiles::readFile(path(QStringLiteral("b/") + kTimestampedName)), QByteArray("druh\xE1\r\n"));
    EXPECT_EQ(filesIn(path(QStringLiteral("b"))),
              QStringList({QStringLiteral("Hlavicka.txt"), QStringLiteral("Hlavicka_20240305140709.txt"),
                           QStringLiteral("Hlavicka_jaro.txt"), QStringLiteral("Hlavicka_zima.txt")}));
    EXPECT_EQ(filesIn(path(QStringLiteral("a"))), QStringList{QStringLiteral("Hlavicka_zima.txt")});
    EXPECT_TRUE(platform.messages.isEmpty());
}

TEST_F(HeaderEditor, CancelledLoadEmptiesTheEditorAndChangesNothingElse)
{
    const QString file = writeHeader(QStringLiteral("a/Hlavicka_zima.txt"), {QStringLiteral("zimní hlavička")});
    form->PageControl1->setCurrentWidget(form->TabSheet8);
    loadHeader(file);
    form->CheckBox31->setChecked(true);
    const QString current = QDir::currentPath();

    form->Button14Click(); // nothing chosen
    EXPECT_EQ(platform.dialogFilters, QStringList({kFilter, kFilter}));
    EXPECT_FALSE(form->RichViewEdit3->HasText());
    EXPECT_EQ(form->RichViewEdit3->LineCount(), 1);
    EXPECT_EQ(form->souborHlavicka, file);
    EXPECT_TRUE(form->CheckBox31->isEnabled());
    EXPECT_TRUE(form->CheckBox31->isChecked());
    EXPECT_EQ(fileNamePanel(), QStringLiteral("Hlavicka_zima.txt"));
    EXPECT_EQ(QDir::currentPath(), current);
    EXPECT_TRUE(platform.messages.isEmpty());
}

TEST_F(HeaderEditor, FailedLoadKeepsThePathAndOverwriteStaysOffUntilAGoodLoad)
{
    form->PageControl1->setCurrentWidget(form->TabSheet8);
    EXPECT_FALSE(form->CheckBox31->isEnabled());

    // A file that cannot be read: the message, an empty page, the chosen path kept.
    const QString missing = path(QStringLiteral("Hlavicka_chybi.txt"));
    loadHeader(missing);
    EXPECT_EQ(platform.messages, QStringList{kLoadFailed});
    EXPECT_EQ(form->souborHlavicka, missing);
    EXPECT_FALSE(form->RichViewEdit3->HasText());
    EXPECT_FALSE(form->CheckBox31->isEnabled());
    EXPECT_TRUE(fileNamePanel().isEmpty());

    const QString good = writeHeader(QStringLiteral("Hlavicka_zima.txt"), {QStringLiteral("zimní hlavička")});
    loadHeader(good);
    EXPECT_TRUE(form->CheckBox31->isEnabled());
    EXPECT_EQ(fileNamePanel(), QStringLiteral("Hlavicka_zima.txt"));

    // A later failure leaves the box and the panel alone; showing the tab again shows the
    // failed file's name.
    form->CheckBox31->setChecked(true);
    loadHeader(missing);
    EXPECT_EQ(platform.messages, QStringList({kLoadFailed, kLoadFailed}));
    EXPECT_FALSE(form->RichViewEdit3->HasText());
    EXPECT_TRUE(form->CheckBox31->isEnabled());
    EXPECT_TRUE(form->CheckBox31->isChecked());
    EXPECT_EQ(fileNamePanel(), QStringLiteral("Hlavicka_zima.txt"));
    form->PageControl1->setCurrentWidget(form->TabSheet1);
    form->PageControl1->setCurrentWidget(form->TabSheet8);
    EXPECT_EQ(fileNamePanel(), QStringLiteral("Hlavicka_chybi.txt"));
}

TEST_F(HeaderEditor, HlavickaCopiesTheChosenFileBesideIt)
{
    // Copied byte for byte (a UTF-8 file stays UTF-8), replacing an older copy, in the chosen
    // file's folder rather than the folder that was current before.
    const QByteArray content = QStringLiteral("Střední škola\n+ZKOUŠKA\n").toUtf8();
    const QString chosen = testfiles::writeFile(path(QStringLiteral("b/Hlavicka_jaro.txt")), content);
    testfiles::writeFile(path(QStringLiteral("b/Hlavicka.txt")), "stará\r\n");
    platform.setNextFileName(chosen);
    form->Button2Click();
    EXPECT_EQ(testfiles::readFile(path(QStringLiteral("b/Hlavicka.txt"))), content);
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("Hlavicka.txt"))));
    EXPECT_EQ(statusMessage(), QStringLiteral("Hlavička testu byla přepsána."));
    EXPECT_EQ(filesIn(path(QStringLiteral("b"))),
              QStringList({QStringLiteral("Hlavicka.txt"), QStringLiteral("Hlavicka_jaro.txt")}));
    EXPECT_TRUE(platform.messages.isEmpty());
}

TEST_F(HeaderEditor, HlavickaThatCannotCopyShowsNothingAndChangesNothing)
{
    const QByteArray old = "platná hlavička\r\n";
    const struct {
        const char *name;
        QString chosen; // empty: the dialog is cancelled
    } cases[] = {
        {"cancelled", QString()},
        {"the file in place chosen itself", path(QStringLiteral("Hlavicka.txt"))},
        {"a file that cannot be read", path(QStringLiteral("Hlavicka_chybi.txt"))},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        testfiles::writeFile(path(QStringLiteral("Hlavicka.txt")), old);
        if (!c.chosen.isEmpty())
            platform.setNextFileName(c.chosen);
        form->Button2Click();
        EXPECT_EQ(testfiles::readFile(path(QStringLiteral("Hlavicka.txt"))), old);
        EXPECT_TRUE(statusMessage().isEmpty());
        EXPECT_TRUE(platform.messages.isEmpty());
        EXPECT_EQ(filesIn(folder()), QStringList{QStringLiteral("Hlavicka.txt")});
    }

    // A folder where the copy cannot be written (a folder stands where the file should go).
    const QString chosen = writeHeader(QStringLiteral("c/Hlavicka_jaro.txt"), {QStringLiteral("jaro")});
    QDir().mkpath(path(QStringLiteral("c/Hlavicka.txt")));
    platform.setNextFileName(chosen);
    form->Button2Click();
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("c/Hlavicka.txt"))).isDir());
    EXPECT_TRUE(statusMessage().isEmpty());
    EXPECT_TRUE(platform.messages.isEmpty());
    EXPECT_EQ(filesIn(path(QStringLiteral("c"))),
              QStringList({QStringLiteral("Hlavicka.txt"), QStringLiteral("Hlavicka_jaro.txt")}));
}

TEST_F(HeaderEditor, UndoNeverReachesBackPastALoadTheSampleOrAClear)
{
    showHeaderEditor();
    const QStringList loadedLines = {QStringLiteral("Střední škola"), QStringLiteral("Brno")};
    const QString loaded = writeHeader(QStringLiteral("Hlavicka_zima.txt"), loadedLines);
    const struct {
        const char *name;
        std::function<void()> fill;
        QStringList lines; // what the page holds before the typing and after the undos
    } cases[] = {
        {"a loaded header", [&] { loadHeader(loaded); }, loadedLines},
        {"the sample", [&] { form->Button15Click(); }, sampleHeader()},
        {"a cleared page", [&] {
             typeAtEnd(QStringLiteral("stary text"));
             form->Button16Click();
         },
         QStringList{QString()}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        form->Button16Click();
        c.fill();
        RichView *editor = form->RichViewEdit3;
        ASSERT_EQ(editor->Lines(), c.lines);
        // Nothing to undo yet.
        QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(editor->Lines(), c.lines);
        // Typing on at the end of the last line and on a new line, then undoing all of it and
        // more: the typing goes, what was put there stays.
        typeAtEnd(QStringLiteral(" konec\nnovy radek"));
        QStringList typed = c.lines;
        typed.last() += QStringLiteral(" konec");
        typed << QStringLiteral("novy radek");
        EXPECT_EQ(editor->Lines(), typed);
        for (int i = 0; i < 5; ++i)
            QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(editor->Lines(), c.lines);
    }

    // So a loaded header that is typed into, undone and saved over its file stays as it was.
    loadHeader(loaded);
    typeAtEnd(QStringLiteral(" dopsano"));
    QTest::keyClick(form->RichViewEdit3, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(form->RichViewEdit3, Qt::Key_Z, Qt::ControlModifier);
    form->CheckBox31->setChecked(true);
    form->Button17Click();
    EXPECT_EQ(statusMessage(), QStringLiteral("Hlavička testu byla uložena."));
    EXPECT_EQ(testfiles::readFile(loaded), fileBytes(loadedLines));
}

TEST_F(HeaderEditor, TextTypedOnThePageIsInTheStyleSheetFontFromTheStart)
{
    showHeaderEditor();
    const QString loaded = writeHeader(QStringLiteral("Hlavicka_zima.txt"), {QStringLiteral("Brno")});
    const QTextCharFormat plain = form->RVStyle1.format(0);
    const struct {
        const char *name;
        std::function<void()> fill; // empty: the page as the window opens
    } cases[] = {
        {"the fresh page", {}},
        {"after Vyčistit list", [&] { form->Button16Click(); }},
        {"after Vzorová hlavička", [&] { form->Button15Click(); }},
        {"after Načíst hlavičku", [&] { loadHeader(loaded); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.fill)
            c.fill();
        typeAtEnd(QStringLiteral("\nnapsano"));
        RichView *editor = form->RichViewEdit3;
        QTextDocument *doc = editor->document();
        const QTextBlock typed = doc->lastBlock();
        ASSERT_EQ(typed.text(), QStringLiteral("napsano"));
        // The font the typed text carries, completed by the page's default font ...
        const QFont font = typed.begin().fragment().charFormat().font().resolve(doc->defaultFont());
        EXPECT_EQ(font.family(), form->appFont);
        EXPECT_EQ(font.pointSizeF(), plain.fontPointSize());
        EXPECT_FALSE(font.bold());
        // ... and the font that is found for it on this machine.
        EXPECT_EQ(QFontInfo(font).family(), form->appFont);
    }
}

TEST_F(HeaderEditor, WhatThePageShowsIsWhatIsSavedLineForLine)
{
    showHeaderEditor();
    const QByteArray noBreakSpaces("A\xA0" "B\r\n\xA0\r\n\xA0\xA0konec\r\n");
    const QString loaded = testfiles::writeFile(path(QStringLiteral("Hlavicka_nbsp.txt")), noBreakSpaces);
    const struct {
        const char *name;
        std::function<void()> fill;
        int lines;
        QByteArray bytes;
    } cases[] = {
        {"line and paragraph separators pasted",
         [&] {
             form->Button16Click();
             paste(QStringLiteral("Škola\u2028Brno\u2029\u2028konec\u2028"));
         },
         5, QByteArray("\x8Akola\r\nBrno\r\n\r\nkonec\r\n\r\n")},
        {"separators put in through the editor's own runs",
         [&] {
             RichView *editor = form->RichViewEdit3;
             editor->Clear();
             editor->AddNL(QStringLiteral("a\u2028b"), 0);
             editor->Add(QStringLiteral("\u2029c"), 0);
             editor->AddNL(QStringLiteral("d"), 0);
             editor->Format();
         },
         4, QByteArray("a\r\nb\r\nc\r\nd\r\n")},
        {"no-break spaces loaded", [&] { loadHeader(loaded); }, 3, noBreakSpaces},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(path(kTimestampedName));
        c.fill();
        EXPECT_EQ(shownLines(), c.lines);
        form->Button17Click();
        EXPECT_TRUE(platform.messages.isEmpty());
        EXPECT_EQ(testfiles::readFile(path(kTimestampedName)), c.bytes);
    }
}

// A tab in a header line is printed as one blank, and the page shows it so: what follows it
// stands where it would after any other character, whether the tab came with a loaded file or
// was typed on the sample's page. The file keeps the tab.
TEST_F(HeaderEditor, ATabOnThePageTakesTheOneCellItIsPrintedIn)
{
    showHeaderEditor();
    RichView *editor = form->RichViewEdit3;
    const QStringList lines = {QStringLiteral("Jméno:\tTřída:\t\tDatum:"), QStringLiteral("Jméno:~Třída:~~Datum:")};
    // Where the caret stands before each column of a line of the page.
    const auto caretXs = [editor](int line) {
        const QTextBlock block = editor->document()->findBlockByNumber(line);
        QList<int> xs;
        for (int column = 0; column <= block.length() - 1; ++column) {
            QTextCursor cursor(block);
            cursor.setPosition(block.position() + column);
            xs << editor->cursorRect(cursor).x();
        }
        return xs;
    };
    const struct {
        const char *name;
        std::function<void()> fill;
        int tabbed, visible; // the lines to compare
        QByteArray bytes;    // what "Uložit hlavičku" writes
    } cases[] = {
        {"loaded", [&] { loadHeader(writeHeader(QStringLiteral("Hlavicka_tab.txt"), lines)); }, 0, 1,
         fileBytes(lines)},
        {"typed on the sample page",
         [&] {
             form->Button15Click();
             QTextCursor cursor(editor->document()->findBlockByNumber(15));
             cursor.movePosition(QTextCursor::EndOfBlock);
             editor->setTextCursor(cursor);
             QTest::keyClick(editor, Qt::Key_Return);
             QTest::keyClicks(editor, QStringLiteral("+A"));
             QTest::keyClick(editor, Qt::Key_Tab);
             QTest::keyClicks(editor, QStringLiteral("B"));
             QTest::keyClick(editor, Qt::Key_Tab);
             QTest::keyClick(editor, Qt::Key_Tab);
             QTest::keyClicks(editor, QStringLiteral("C"));
             QTest::keyClick(editor, Qt::Key_Return);
             QTest::keyClicks(editor, QStringLiteral("+A~B~~C"));
         },
         16, 17, QByteArray()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(path(kTimestampedName));
        c.fill();
        EXPECT_EQ(editor->Lines()[c.tabbed],
                  QString(editor->Lines()[c.visible]).replace(QLatin1Char('~'), QLatin1Char('\t')));
        EXPECT_EQ(caretXs(c.tabbed), caretXs(c.visible));
        form->Button17Click();
        EXPECT_TRUE(platform.messages.isEmpty());
        if (!c.bytes.isEmpty())
            EXPECT_EQ(testfiles::readFile(path(kTimestampedName)), c.bytes);
    }
}

TEST_F(HeaderEditor, CharactersWindows1250CannotHoldAreWrittenOnlyAfterAYes)
{
    const struct {
        const char *name;
        std::function<void()> fill;
        QString named; // the characters the question names
        QByteArray bytes;
    } cases[] = {
        {"arrows typed", [&] { form->RichViewEdit3->insertPlainText(QStringLiteral("Čas → 90 min ≥ limit →")); },
         QStringLiteral("→\u00A0(U+2192), ≥\u00A0(U+2265)"), QByteArray("\xC8" "as ? 90 min ? limit ?\r\n")},
        {"an object replacement character pasted", [&] { paste(QStringLiteral("obr\u00E1zek \uFFFC zde")); },
         QStringLiteral("\uFFFC\u00A0(U+FFFC)"), QByteArray("obr\xE1zek ? zde\r\n")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(path(kTimestampedName));
        platform.questions.clear();
        platform.questionCaptions.clear();
        form->StatusBar1->setPanelText(1, QString());
        form->Button16Click();
        c.fill();

        platform.setNextAnswer(false);
        form->Button17Click();
        ASSERT_EQ(platform.questions.size(), 1);
        EXPECT_EQ(platform.questionCaptions, QStringList{QStringLiteral("Examoid2")});
        EXPECT_TRUE(platform.questions[0].contains(QStringLiteral(": ") + c.named + QStringLiteral("\r\n")))
            << platform.questions[0].toStdString();
        EXPECT_FALSE(QFile::exists(path(kTimestampedName)));
        EXPECT_TRUE(statusMessage().isEmpty());
        EXPECT_TRUE(platform.messages.isEmpty());

        platform.setNextAnswer(true);
        form->Button17Click();
        EXPECT_EQ(platform.questions.size(), 2);
        EXPECT_EQ(testfiles::readFile(path(kTimestampedName)), c.bytes);
        EXPECT_EQ(statusMessage(), QStringLiteral("Hlavička testu byla uložena."));
    }
}

// Header files a text editor saved as UTF-8, with signs that Windows-1250 has no place for,
// beside a file with a byte-order mark and a Windows-1250 file whose capitals happen to form
// valid UTF-8: "Načíst hlavičku" shows each as written (the byte-order mark as the three
// letters Windows-1250 makes of it). "Uložit hlavičku" over it asks before it loses a sign,
// naming the signs; "Ne" leaves the file byte for byte, "Ano" writes Windows-1250 with "?" in
// place of each sign.
TEST_F(HeaderEditor, Utf8HeadersReadAsWrittenAndASaveAsksBeforeLosingASign)
{
    const struct {
        const char *name;
        QByteArray bytes;
        QStringList lines;  // what the page shows
        QString named;      // the signs the box names; empty when no box comes
        QByteArray written; // the file that the save writes ("Ano" when a box comes)
    } cases[] = {
        {"UTF-8 with only letters Windows-1250 holds", QStringLiteral("Třída „A“ – 2 × 3\n").toUtf8(),
         {QStringLiteral("Třída „A“ – 2 × 3")}, QString(), QByteArray("T\xF8\xED" "da \x84" "A\x93 \x96 2 \xD7 3\r\n")},
        {"UTF-8 with Ω and ²", QStringLiteral("Odpor v Ω, plocha v mm²\r\nPříjmení: ....\r\n").toUtf8(),
         {QStringLiteral("Odpor v Ω, plocha v mm²"), QStringLiteral("Příjmení: ....")},
         QStringLiteral("Ω\u00A0(U+03A9), ²\u00A0(U+00B2)"), QByteArray("Odpor v ?, plocha v mm?\r\nP\xF8\xEDjmen\xED: ....\r\n")},
        {"a character outside the Basic Multilingual Plane", QStringLiteral("Hodně štěstí 🍀\r\n").toUtf8(),
         {QStringLiteral("Hodně štěstí 🍀")}, QStringLiteral("🍀\u00A0(U+1F340)"),
         QByteArray("Hodn\xEC \x9At\xEC" "st\xED ?\r\n")},
        {"a zero-width space", QStringLiteral("Jméno:\u200B....\r\n").toUtf8(), {QStringLiteral("Jméno:\u200B....")},
         QStringLiteral("U+200B"), QByteArray("Jm\xE9no:?....\r\n")},
        {"a byte-order mark", QByteArray("\xEF\xBB\xBF") + QStringLiteral("Třída\r\n").toUtf8(),
         {QStringLiteral("ď»żTĹ™Ă­da")}, QString(), QByteArray("\xEF\xBB\xBFT\xC5\x99\xC3\xAD" "da\r\n")},
        {"Windows-1250 capitals that happen to be valid UTF-8", QByteArray("NEJV\xDD\x8A" "E, N\xCD\x8E" "E\r\n"),
         {QStringLiteral("NEJVÝŠE, NÍŽE")}, QString(), QByteArray("NEJV\xDD\x8A" "E, N\xCD\x8E" "E\r\n")},
    };
    const QString file = path(QStringLiteral("Hlavicka_utf8.txt"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        platform.questions.clear();
        loadHeader(testfiles::writeFile(file, c.bytes));
        EXPECT_EQ(form->RichViewEdit3->Lines(), c.lines);

        if (!c.named.isEmpty()) {
            form->CheckBox31->setChecked(true); // "Přepsat a"
            platform.setNextAnswer(false);      // "Ne": nothing is written
            form->Button17Click();
            ASSERT_EQ(platform.questions.size(), 1);
            EXPECT_TRUE(platform.questions[0].contains(QStringLiteral(": ") + c.named + QStringLiteral("\r\n")))
                << platform.questions[0].toStdString();
            EXPECT_TRUE(platform.questions[0].endsWith(QStringLiteral("Přesto hlavičku uložit?")));
            EXPECT_EQ(testfiles::readFile(file), c.bytes);
            platform.setNextAnswer(true); // "Ano": written all the same
        }
        form->CheckBox31->setChecked(true);
        form->Button17Click();
        EXPECT_EQ(platform.questions.size(), c.named.isEmpty() ? 0 : 2);
        EXPECT_TRUE(platform.messages.isEmpty());
        EXPECT_EQ(testfiles::readFile(file), c.written);
    }
}

// "Uložit hlavičku" either writes a file that reads back as the page shows it, or first asks,
// naming the line that would read back different. A UTF-8 header with one line in Windows-1250
// is read as Windows-1250, so "Fyzika 1 –Ty" shows as "Fyzika 1 â€“Ty"; without that line its
// bytes would be taken for UTF-8 at the next load.
TEST_F(HeaderEditor, ASavedHeaderReadsBackAsShownOrTheBoxNamesTheLineThatWouldNot)
{
    const QString shown = QStringLiteral("Fyzika 1 \u00E2\u20AC\u201CTy"); // "Fyzika 1 –Ty" in UTF-8, read as Windows-1250
    const QByteArray mixed = QByteArray("Fyzika 1 \xE2\x80\x93Ty\r\nT\xF8\xED" "da\r\n"); // the second line in Windows-1250
    const QString mixedFile = testfiles::writeFile(path(QStringLiteral("Hlavicka_smisena.txt")), mixed);
    const QString utf8File = testfiles::writeFile(path(QStringLiteral("Hlavicka_utf8.txt")),
                                                  QStringLiteral("Fyzika 1 –Ty\r\nTřída\r\n").toUtf8());
    const struct {
        const char *name;
        std::function<void()> fill;
        QString named; // the box's line naming the line that would change; none when no box comes
    } cases[] = {
        {"the mixed file without its Windows-1250 line",
         [&] {
             loadHeader(mixedFile);
             QTextCursor cursor(form->RichViewEdit3->document());
             cursor.movePosition(QTextCursor::End);
             cursor.movePosition(QTextCursor::StartOfBlock, QTextCursor::KeepAnchor);
             cursor.removeSelectedText();
             cursor.deletePreviousChar();
             ASSERT_EQ(form->RichViewEdit3->Lines(), QStringList{shown});
         },
         QStringLiteral("Řádek 1 „") + shown + QStringLiteral("“ by se načetl jako „Fyzika 1 –Ty“.")},
        {"the mixed file whole", [&] { loadHeader(mixedFile); }, QString()},
        {"a UTF-8 file", [&] { loadHeader(utf8File); }, QString()},
        {"typed in Czech", [&] { form->RichViewEdit3->insertPlainText(QStringLiteral("Třída: ....")); }, QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(path(kTimestampedName));
        platform.questions.clear();
        form->Button16Click();
        c.fill();
        const QStringList lines = form->RichViewEdit3->Lines();

        if (!c.named.isEmpty()) {
            platform.setNextAnswer(false); // "Ne": nothing is written
            form->Button17Click();
            ASSERT_EQ(platform.questions.size(), 1);
            EXPECT_EQ(platform.questionCaptions.last(), QStringLiteral("Examoid2"));
            EXPECT_TRUE(platform.questions[0].contains(c.named)) << platform.questions[0].toStdString();
            EXPECT_TRUE(platform.questions[0].endsWith(QStringLiteral("Přesto hlavičku uložit?")));
            EXPECT_FALSE(QFile::exists(path(kTimestampedName)));
            platform.setNextAnswer(true); // "Ano": written all the same
        }
        form->Button17Click();
        EXPECT_EQ(platform.questions.size(), c.named.isEmpty() ? 0 : 2);
        EXPECT_TRUE(platform.messages.isEmpty());
        EXPECT_EQ(statusMessage(), QStringLiteral("Hlavička testu byla uložena."));
        QStringList readBack;
        ASSERT_TRUE(textfile::readLines(path(kTimestampedName), &readBack));
        if (c.named.isEmpty())
            EXPECT_EQ(readBack, lines);
        else
            EXPECT_EQ(readBack, QStringList{QStringLiteral("Fyzika 1 –Ty")}) << "the difference the box named";
    }
}

TEST_F(HeaderEditor, AFailedWriteSaysSoAndReportsNoSuccess)
{
    // The folder the header came from is gone by the time it is written over.
    const QString file = writeHeader(QStringLiteral("a/Hlavicka_zima.txt"), {QStringLiteral("zimní hlavička")});
    loadHeader(file);
    QDir(path(QStringLiteral("a"))).removeRecursively();
    form->CheckBox31->setChecked(true);
    form->Button17Click();
    EXPECT_EQ(platform.messages, QStringList{QStringLiteral("Hlavička nebyla uložena, protože nelze zapisovat na disk.")});
    EXPECT_FALSE(form->CheckBox31->isChecked());
    EXPECT_TRUE(statusMessage().isEmpty());
    QDir::setCurrent(folder());
}


// A header file far longer than any header, taller than a text document can place a line at
// (650,000 lines, about 9.75 million pixels): the editor loads it, scrolls to its end and
// shows its last line, and the window keeps answering all the while.
TEST_F(HeaderEditor, AFileTallerThanADocumentCanPlaceKeepsTheWindowAnswering)
{
    const Watchdog watchdog(std::chrono::seconds(240), "the header editor with 650,000 lines");
    const int count = 650000;
    QStringList lines;
    lines.reserve(count);
    for (int i = 1; i <= count; ++i)
        lines << QStringLiteral("Řádek hlavičky %1").arg(i);
    const QString file = writeHeader(QStringLiteral("Hlavicka_obri.txt"), lines);
    lines.clear();
    showHeaderEditor();
    loadHeader(file);
    ASSERT_TRUE(platform.messages.isEmpty()) << platform.messages.join(QLatin1Char('|')).toStdString();
    RichView *editor = form->RichViewEdit3;
    ASSERT_EQ(editor->document()->blockCount(), count);

    // The event loop comes back to a timer due every 10 ms, while the editor is taken to its
    // end again and again as its layout goes on.
    const auto lastLineShown = [&] {
        const QPoint bottom(10, editor->viewport()->height() - 8);
        return editor->cursorForPosition(bottom).block().text() == QStringLiteral("Řádek hlavičky %1").arg(count);
    };
    bool shown = false;
    qint64 longest = 0;
    qint64 wall = 0;
    {
        const LoopLatency latency([editor](int) {
            editor->verticalScrollBar()->setValue(editor->verticalScrollBar()->maximum());
        });
        shown = QTest::qWaitFor(lastLineShown, 60000);
        while (latency.elapsed() < 3000)
            QTest::qWait(20);
        longest = latency.longest();
        wall = latency.longestOnTheWall();
    }
    EXPECT_TRUE(shown);
    EXPECT_GT(editor->verticalScrollBar()->maximum(), 8388607);
    EXPECT_LT(longest, 500) << "on the wall " << wall << " ms";
}

} // namespace
