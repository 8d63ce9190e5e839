/*
 * Tests the preview-text layout functions by writing into recording sheets and comparing the
 * result: wrapping to the line width, the identification and threshold lines, the variant head
 * with its optional header file, picture blocks, open and closed question layouts, and the
 * end-of-variant marker. Most tests build RecordingSheets, call one layout function, and then
 * check two things: the plain preview lines, and the rich paragraphs written as "<style>:<text>"
 * runs joined by "|". Picture sizes come from the sheets' size table, except in PictureSize, which
 * reads a real file. The VariantHead tests share the working-directory entry "Hlavicka.txt" and
 * remove it before and after each test, and ThresholdLine sets the default locale back to Czech
 * when it ends.
 */
#include "assembly/PreviewText.h"

#include "AssemblyFixtures.h"
#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// The lines as plain paragraphs of the rich preview.
QStringList plain(const QStringList &lines)
{
    // Expected rich output for lines written as one plain paragraph each, all in style
    // kStylNormalni, with nothing bold or grey.
    QStringList out;
    for (const QString &line : lines)
        out << RecordingSheet::run(line, kStylNormalni);
    return out;
}

// Builds runs of identical lines, such as the ten empty writing lines under an open question.
QStringList repeated(const QString &line, int n)
{
    QStringList out;
    for (int i = 0; i < n; ++i)
        out << line;
    return out;
}

// n words of `length` letters, each word made of one letter (a, b, c, ...), single blanks.
QString words(int n, int length)
{
    // For example, words(3, 2) gives "aa bb cc". Each word plus its blank takes length+1
    // characters, so words(8, 9) is 8*10-1 = 79 characters, and mid(80) of a longer run starts
    // exactly at the ninth word.
    QStringList list;
    for (int i = 0; i < n; ++i)
        list << QString(length, QChar(u'a' + i % 26));
    return list.join(QLatin1Char(' '));
}

// Wrapping may drop blanks at cut points and add indent blanks, so the no-text-lost check compares
// text with every blank removed.
QString withoutBlanks(QString s)
{
    return s.remove(QLatin1Char(' '));
}

// --- Wrapping ---------------------------------------------------------------------------

TEST(Wrapping, CutsAtTheLastBlankAndIndentsUnderTheText)
{
    // With the "5. " prefix, x84 makes exactly 87 characters (the line width) and stays whole; x85
    // makes 88 and must be cut at its only blank, after the forty x's.
    const QString x84 = QString(40, u'x') + u' ' + QString(43, u'y');     // 84 characters
    const QString x85 = QString(40, u'x') + u' ' + QString(44, u'y');     // 85 characters
    // "5. " plus 84 z's fills 87 characters, so the blank is the 88th character and is itself the
    // cut point; neither line keeps it.
    const QString blankAt88 = QString(84, u'z') + u' ' + QString(10, u'w'); // with "5. ": blank at 88
    // A 100-character word has no blank to cut at, so it is split hard: 84 characters after "5. "
    // and the remaining 16 on the continuation line.
    const QString longWord = QString(100, u'x');
    struct Case {
        const char *name;
        QString text;
        int mCnt;
        QStringList lines;
    } cases[] = {
        {"87 characters stay one line", "5. " + x84, 5, {"5. " + x84}},
        {"88 characters are cut at the last blank", "5. " + x85, 5,
         {"5. " + QString(40, u'x'), "   " + QString(44, u'y')}},
        {"a blank at position 88 is a cut point", "5. " + blankAt88, 5,
         {"5. " + QString(84, u'z'), "   " + QString(10, u'w')}},
        {"question 7 continues under the text", "7. " + words(20, 9), 7,
         {"7. " + words(8, 9), "   " + words(16, 9).mid(80), "   " + words(20, 9).mid(160)}},
        {"a labelled answer continues with three blanks", "a) " + words(20, 9), -1,
         {"a) " + words(8, 9), "   " + words(16, 9).mid(80), "   " + words(20, 9).mid(160)}},
        {"question 12 continues with four blanks", "12. " + words(20, 9), 12,
         {"12. " + words(8, 9), "    " + words(16, 9).mid(80), "    " + words(20, 9).mid(160)}},
        {"question 100 continues with five blanks", "100. " + words(20, 9), 100,
         {"100. " + words(8, 9), "     " + words(16, 9).mid(80), "     " + words(20, 9).mid(160)}},
        {"a word longer than a line is cut at the line width", "5. " + longWord, 5,
         {"5. " + QString(84, u'x'), "   " + QString(16, u'x')}},
        {"a long word on a continuation line is cut too", "12. ab " + QString(200, u'x'), 12,
         {"12. ab", "    " + QString(83, u'x'), "    " + QString(83, u'x'), "    " + QString(34, u'x')}},
        {"empty answer text gives the bare number", "5. ", 5, {"5. "}},
    };
    // Each case is checked three ways: the exact lines, no line longer than kSirkaRadku, and no
    // non-blank character lost or reordered.
    for (const Case &c : cases) {
        const QStringList lines = fcZalomeni(c.text, c.mCnt);
        EXPECT_EQ(lines, c.lines) << c.name;
        for (const QString &line : lines)
            EXPECT_LE(line.size(), kSirkaRadku) << c.name;
        EXPECT_EQ(withoutBlanks(lines.join(QString())), withoutBlanks(c.text)) << c.name;
    }
    // The lengths the layout promises for twenty nine-letter words.
    QList<int> lengths;
    // "12. " plus eight 9-letter words is 4+79 = 83, and a ninth word would reach 93. The third
    // line holds the last four words, 4+39 = 43.
    for (const QString &line : fcZalomeni("12. " + words(20, 9), 12))
        lengths << int(line.size());
    EXPECT_EQ(lengths, QList<int>({83, 83, 43}));
}

// procSplitterMemo must send the same wrapped lines to both outputs: preview text lines and plain
// rich paragraphs.
TEST(Wrapping, WritesEveryLineToThePreviewTextAndAsAPlainParagraph)
{
    RecordingSheet sheet;
    procSplitterMemo("7. " + words(20, 9), 7, sheet);
    EXPECT_EQ(sheet.lines, fcZalomeni("7. " + words(20, 9), 7));
    EXPECT_EQ(sheet.rich(), plain(sheet.lines));
}

// --- Identification line and threshold line --------------------------------------------

TEST(IdentificationLine, CarriesTimeCountsFlagsAndBankDate)
{
    TNastaveniSestavy s;
    s.cntPosKopie = 3;
    s.pocty = {7, 8, 3, 2};
    s.cntOT = 40;
    s.cntOTBR = 10;
    s.cntUZ = 50;
    s.cntUZBR = 12;
    s.mMix = true;
    s.mHideBR = true;
    s.testDatum = "1.9.2018";
    const QDateTime moment(QDate(2018, 10, 19), QTime(9, 5, 7));

    const QString line = fcTestID(moment, 2, s);
    EXPECT_EQ(line, "ID testu: [2.11g20181019090507, 2.3, 7.3.8.2, 40.10.50.12, 101, 1.9.2018]");
    EXPECT_EQ(line.size(), 73);

    // Setting mMixABC changes the middle flag digit from 0 to 1 (101 becomes 111) and appends the
    // answer-order warning after the bracket.
    s.mMixABC = true;
    EXPECT_EQ(fcTestID(moment, 2, s),
              "ID testu: [2.11g20181019090507, 2.3, 7.3.8.2, 40.10.50.12, 111, 1.9.2018]. ABCD -> DCBA!");
}

class ThresholdLine : public ::testing::Test {
protected:
    // Tests change the default locale, so it is set back to Czech here; otherwise later tests
    // could see a decimal point instead of a comma.
    void TearDown() override { QLocale::setDefault(QLocale(QLocale::Czech, QLocale::CzechRepublic)); }
};

// The required count is P% of T rounded half to even: 8.5 gives 8 and 2.5 gives 2, but 7.5 gives
// 8, and 5.95 gives 6. The exact product is shown in parentheses, without decimals when it is
// whole (16).
TEST_F(ThresholdLine, RoundsHalfToEvenAndRightAlignsTo87)
{
    QLocale::setDefault(QLocale(QLocale::Czech, QLocale::CzechRepublic));
    struct Case {
        int P;
        QString T;
        QString u;
    } cases[] = {
        {85, "10", "85 % odpovědí: 8 (8,5) * celkem otázek: 10"},
        {75, "10", "75 % odpovědí: 8 (7,5) * celkem otázek: 10"},
        {50, "5", "50 % odpovědí: 2 (2,5) * celkem otázek: 5"},
        {80, "20", "80 % odpovědí: 16 (16) * celkem otázek: 20"},
        {85, "7", "85 % odpovědí: 6 (5,95) * celkem otázek: 7"},
        {100, "999", "100 % odpovědí: 999 (999) * celkem otázek: 999"},
    };
    for (const Case &c : cases) {
        const QString line = fcRadekHranice(c.P, c.T);
        // The line is padded on the left with blanks up to kSirkaRadku, so its text ends at the
        // right edge.
        EXPECT_EQ(line, QString(kSirkaRadku - c.u.size(), u' ') + c.u) << c.u.toStdString();
        EXPECT_EQ(line.size(), kSirkaRadku);
    }
    // With this 42-character text, the padding is kSirkaRadku minus 42 blanks.
    EXPECT_EQ(QStringLiteral("85 % odpovědí: 8 (8,5) * celkem otázek: 10").size(), 42);

    // The decimal separator follows the default QLocale, not a fixed comma: under the English
    // locale 8,5 becomes 8.5.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_TRUE(fcRadekHranice(85, "10").endsWith("85 % odpovědí: 8 (8.5) * celkem otázek: 10"));
}

// --- Variant head -----------------------------------------------------------------------

class VariantHead : public ::testing::Test {
protected:
    // Blank-label warnings are switched off here so headerPart's fixed offsets hold, and any
    // leftover header entry is removed so the "missing" case really has no file.
    void SetUp() override
    {
        settings.autor = "Jan Novák";
        settings.testNazev = "Fyzika";
        settings.mHideBR = true;
        removeHeader();
    }
    void TearDown() override { removeHeader(); }
    static void removeHeader()
    {
        // Both calls are made because one case creates a folder with this name, and removing it as
        // a file does not touch a folder.
        QFile::remove("Hlavicka.txt");
        QDir().rmdir("Hlavicka.txt");
    }
    int writeHead(int n = 2)
    {
        // Both sheets are cleared first, so each call's output is compared on its own. The return
        // value is the number of header-file lines that were copied.
        sheets.otazky.clear();
        sheets.odpovedi.clear();
        return procHlavickaVarianty(sheets.listy, n, settings, "ID", "THRESHOLD");
    }
    // The question sheet's lines between the two empty lines after the author line and the title.
    QStringList headerPart() const
    {
        // Skips the first four lines (ID, author, two empty lines) and the last four (title, empty
        // line, threshold, separator). This holds only while the safety warning is off.
        const QStringList &l = sheets.otazky.lines;
        return l.mid(4, l.size() - 4 - 4);
    }

    TNastaveniSestavy settings;
    RecordingSheets sheets;
};

TEST_F(VariantHead, BothSheetsInOrder)
{
    // The question sheet has one more line than the answer sheet: the header part, which goes to
    // the question sheet only. A leading "+" stays in the preview text but turns the rich
    // paragraph into style 6 without the "+".
    EXPECT_EQ(writeHead(), 0);
    EXPECT_EQ(sheets.otazky.lines,
              QStringList({"ID", "Autor: Jan Novák", "", "", "", "+TEST: Fyzika   (VARIANTA testu č. 2)", "",
                           "THRESHOLD", separator()}));
    EXPECT_EQ(sheets.otazky.rich(),
              QStringList({"2:ID", "2:Autor: Jan Novák", "0:", "0:", "0:", "6:TEST: Fyzika   (VARIANTA testu č. 2)",
                           "0:", "0:THRESHOLD", "0:" + separator()}));
    EXPECT_EQ(sheets.odpovedi.lines,
              QStringList({"ID", "Autor: Jan Novák", "", "", "+TEST: Fyzika   (odpovědi VARIANTY testu č. 2)", "",
                           "THRESHOLD", separator()}));
    EXPECT_EQ(sheets.odpovedi.rich(),
              QStringList({"2:ID", "2:Autor: Jan Novák", "0:", "0:",
                           "6:TEST: Fyzika   (odpovědi VARIANTY testu č. 2)", "0:", "0:THRESHOLD",
                           "0:" + separator()}));
}

TEST_F(VariantHead, HeaderFileLines)
{
    // A "+" counts as the bold marker only as the first character: "+" alone gives an empty
    // style-4 paragraph, while " +odsazeno" stays plain.
    const QStringList marked = {"Škola: ______", "+Jméno:", "+", " +odsazeno", ""};
    QStringList thirtyOne;
    for (int i = 1; i <= 31; ++i)
        thirtyOne << QString("Řádek %1").arg(i);

    // Missing: one empty line and count 0.
    EXPECT_EQ(writeHead(), 0);
    // A missing file still leaves one empty line but reports 0. An empty file, by contrast, leaves
    // no line at all.
    EXPECT_EQ(headerPart(), QStringList({""}));

    // Empty file: no line at all.
    testfiles::writeFile("Hlavicka.txt", QByteArray());
    EXPECT_EQ(writeHead(), 0);
    EXPECT_EQ(headerPart(), QStringList());

    // Lines copied unchanged; the bold marker only changes the rich paragraph.
    testfiles::writeCp1250Lines("Hlavicka.txt", marked);
    EXPECT_EQ(writeHead(), 5);
    EXPECT_EQ(headerPart(), marked);
    EXPECT_EQ(sheets.otazky.rich().mid(4, 5), QStringList({"0:Škola: ______", "4:Jméno:", "4:", "0: +odsazeno", "0:"}));
    // Header-file lines go to the question sheet only.
    EXPECT_FALSE(sheets.odpovedi.lines.contains("+Jméno:"));

    testfiles::writeCp1250Lines("Hlavicka.txt", thirtyOne);
    // All 31 lines are copied and counted, with no cut-off shown up to this count.
    EXPECT_EQ(writeHead(), 31);
    EXPECT_EQ(headerPart(), thirtyOne);
}

// A header file that is there but cannot be read or is no regular file gives no line, and
// nothing waits on it: a folder, a FIFO that no one writes to, and a Unix socket,
// which open() refuses whatever the permissions (so it cannot be read even by root).
TEST_F(VariantHead, UnreadableHeaderFileGivesNoLine)
{
    // Binding creates a socket entry in the file system that remains after the descriptor is
    // closed. The lambda returns false if either creating or binding the socket fails.
    const auto socketAt = [](const char *name) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (fd < 0)
            return false;
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strcpy(address.sun_path, name);
        const int bound = ::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address);
        ::close(fd);
        return bound == 0;
    };
    // A reader that waits on the FIFO is let go after two seconds, and the test fails.
    std::unique_ptr<testfiles::FifoWatchdog> fifo;
    const struct {
        const char *name;
        std::function<bool()> make;
    } cases[] = {
        {"a folder", [] { return QDir().mkdir("Hlavicka.txt"); }},
        {"a FIFO",
         [&] {
             fifo = std::make_unique<testfiles::FifoWatchdog>("Hlavicka.txt");
             return fifo->created();
         }},
        {"a socket", [&] { return socketAt("Hlavicka.txt"); }},
    };
    // Every case must exist as an entry, then give zero copied lines and an empty header part. For
    // the FIFO, the watchdog must never have had to release a blocked reader.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.make());
        ASSERT_TRUE(QFileInfo::exists("Hlavicka.txt"));
        EXPECT_EQ(writeHead(), 0);
        EXPECT_EQ(headerPart(), QStringList());
        if (fifo)
            EXPECT_FALSE(fifo->hadToUnblock());
        fifo.reset();
        removeHeader();
    }
}

// The two warning lines and an empty line come just before the threshold line, only when labels
// are shown and at least one safety-relevant question is requested. The question sheet then grows
// from 9 to 12 lines, while the answer sheet stays at 8.
TEST_F(VariantHead, SafetyWarningOnlyWhenLabelsShownAndSafetyQuestionsAsked)
{
    struct Case {
        bool hideBR;
        int otbr, uzbr;
        bool warning;
    } cases[] = {
        {false, 0, 0, false}, {false, 1, 0, true}, {false, 0, 1, true}, {true, 3, 2, false},
    };
    const QStringList warning = {QString::fromUtf16(kVystrahaBR1), QString::fromUtf16(kVystrahaBR2), ""};
    for (const Case &c : cases) {
        settings.mHideBR = c.hideBR;
        settings.pocty.cntPosOTBR = c.otbr;
        settings.pocty.cntPosUZBR = c.uzbr;
        writeHead();
        const QStringList &lines = sheets.otazky.lines;
        const qsizetype threshold = lines.indexOf("THRESHOLD");
        EXPECT_EQ(lines.mid(threshold - 3, 3) == warning, c.warning) << c.hideBR << c.otbr << c.uzbr;
        EXPECT_EQ(lines.size(), c.warning ? 12 : 9);
        EXPECT_EQ(sheets.odpovedi.lines.size(), 8);
    }
    // Both warning lines fill the line width exactly.
    EXPECT_EQ(warning[0].size(), kSirkaRadku);
    EXPECT_EQ(warning[1].size(), kSirkaRadku);
}

// --- Picture block ----------------------------------------------------------------------

TEST(PictureBlock, LinesParagraphsAndCentringBlanks)
{
    // Narrower pictures get more centring blanks in a normal-style run before the picture. From
    // 696 pixels wide the centring run is left out entirely.
    struct Case {
        int width;
        int blanks;
    } cases[] = {{400, 18}, {384, 20}, {650, 3}, {680, 1}, {696, 0}, {700, 0}, {1, 43}};
    for (const Case &c : cases) {
        RecordingSheets sheets;
        sheets.sizes.insert("./Obrázky/x.jpg", QSize(c.width, 300));
        // Sheet 1 writes to the question sheet only: an empty line, the "@Obrázek" line with the
        // path and width×height, and an empty line. It also sets proceduraObrazku.
        ASSERT_TRUE(fcObrazekDoVCL("./Obrázky/x.jpg", 1, sheets.listy));
        EXPECT_EQ(sheets.otazky.lines,
                  QStringList({"", QString("@Obrázek: [./Obrázky/x.jpg]%%1×300").arg(c.width), ""}));
        const QString centring = c.blanks > 0 ? "|0:" + QString(c.blanks, u' ') : QString();
        EXPECT_EQ(sheets.otazky.rich(),
                  QStringList({"0:", "0:" + centring + "|[picture ./Obrázky/x.jpg]", "0:"}))
            << c.width;
        EXPECT_TRUE(sheets.listy.proceduraObrazku);
        EXPECT_TRUE(sheets.odpovedi.lines.isEmpty());
    }
}

// Shows the failure and special paths, and what each leaves behind on the sheets and flags.
TEST(PictureBlock, SheetEmptyPathAndFailures)
{
    RecordingSheets sheets;
    sheets.sizes.insert("a.jpg", QSize(100, 50));

    // The answer sheet gets the block but does not count as a picture for the layout.
    sheets.listy.proceduraObrazku = true;
    // Sheet 2 writes the same block to the answer sheet, but clears proceduraObrazku instead of
    // setting it.
    ASSERT_TRUE(fcObrazekDoVCL("a.jpg", 2, sheets.listy));
    EXPECT_FALSE(sheets.listy.proceduraObrazku);
    EXPECT_EQ(sheets.odpovedi.lines, QStringList({"", "@Obrázek: [a.jpg]%100×50", ""}));
    EXPECT_TRUE(sheets.otazky.lines.isEmpty());

    // No picture: nothing written, success.
    sheets.listy.proceduraObrazku = true;
    // An empty or all-blank path writes nothing and succeeds, and still clears proceduraObrazku.
    EXPECT_TRUE(fcObrazekDoVCL("", 1, sheets.listy));
    EXPECT_TRUE(fcObrazekDoVCL("   ", 1, sheets.listy));
    EXPECT_FALSE(sheets.listy.proceduraObrazku);
    EXPECT_TRUE(sheets.otazky.lines.isEmpty());
    EXPECT_TRUE(sheets.otazky.paragraphs.isEmpty());

    // Size cannot be read: nothing written.
    EXPECT_FALSE(fcObrazekDoVCL("chybi.jpg", 1, sheets.listy));
    EXPECT_EQ(sheets.listy.chybejiciObrazek, "chybi.jpg");
    EXPECT_TRUE(sheets.otazky.lines.isEmpty());
    EXPECT_TRUE(sheets.otazky.paragraphs.isEmpty());

    // The rich preview cannot load it: the block stays as far as it got.
    sheets.otazky.unloadablePictures.insert("a.jpg");
    // Here the plain lines are complete but the rich paragraph stops after the centring run. The
    // result is false, the path is recorded, and the flag is cleared.
    EXPECT_FALSE(fcObrazekDoVCL("a.jpg", 1, sheets.listy));
    EXPECT_FALSE(sheets.listy.proceduraObrazku);
    EXPECT_EQ(sheets.listy.chybejiciObrazek, "a.jpg");
    EXPECT_EQ(sheets.otazky.lines, QStringList({"", "@Obrázek: [a.jpg]%100×50", ""}));
    EXPECT_EQ(sheets.otazky.rich(), QStringList({"0:", "0:|0:" + QString(37, u' ')}));
}

TEST(PictureSize, ReadsTheHeaderOfARealPicture)
{
    // A real 400×300 JPEG is read through its header. A backslash path reaches the same file,
    // while a text file named .jpg, a missing file and an empty path all fail.
    ASSERT_FALSE(testfiles::writeJpeg("Obrázky/x.jpg", 400, 300).isEmpty());
    testfiles::writeFile("text.jpg", "not a picture");
    struct Case {
        QString path;
        bool ok;
    } cases[] = {
        {"./Obrázky/x.jpg", true}, {".\\Obrázky\\x.jpg", true}, {"chybi.jpg", false},
        {"text.jpg", false},       {"", false},
    };
    for (const Case &c : cases) {
        QSize size;
        EXPECT_EQ(fcVelikostObrazku(c.path, &size), c.ok) << c.path.toStdString();
        if (c.ok)
            EXPECT_EQ(size, QSize(400, 300));
    }
}

// --- Question layouts -------------------------------------------------------------------

TEST(OpenQuestion, OrdinaryAndSafetyRelevantWithTheLabelSwitch)
{
    // Label and note are fixed texts; in rich output the label is style 3 (bold) and the note
    // style 5 (grey).
    const QString label = QString::fromUtf16(kStitekBR);
    const QString note = QString::fromUtf16(kPoznamkaBR);
    struct Case {
        const char *name;
        bool br, hideBR;
        QString answer;
        QStringList questionSheet, answerSheet;
    } cases[] = {
        {"ordinary", false, false, "H₂O",
         QStringList{"7. Co je voda?"} + repeated("", 10) + QStringList{separator()},
         {"7. H₂O", separator()}},
        {"ordinary, labels hidden", false, true, "H₂O",
         QStringList{"7. Co je voda?"} + repeated("", 10) + QStringList{separator()},
         {"7. H₂O", separator()}},
        {"safety-relevant, labels shown", true, false, "H₂O",
         QStringList{"7. Co je voda?", label} + repeated("", 9) + QStringList{separator()},
         {"7. H₂O", label, separator()}},
        {"safety-relevant, labels hidden", true, true, "H₂O",
         QStringList{"7. Co je voda?"} + repeated("", 10) + QStringList{separator()},
         {"7. H₂O", note, separator()}},
        {"no key answer", false, false, "",
         QStringList{"7. Co je voda?"} + repeated("", 10) + QStringList{separator()},
         {"7. ", separator()}},
    };
    // The question sheet always has ten lines between the question and the separator. A shown
    // label takes one of them, leaving nine empty lines. The answer sheet gets the label if labels
    // are shown, or the note if they are hidden.
    for (const Case &c : cases) {
        RecordingSheets sheets;
        ASSERT_TRUE(procOtevrenaOtazka(sheets.listy, openQuestion("Co je voda?", c.answer, c.br), 7, c.hideBR));
        EXPECT_EQ(sheets.otazky.lines, c.questionSheet) << c.name;
        EXPECT_EQ(sheets.odpovedi.lines, c.answerSheet) << c.name;
        // Every line a paragraph; the label bold, the note on grey.
        QStringList questionRich = plain(c.questionSheet), answerRich = plain(c.answerSheet);
        questionRich.replaceInStrings("0:" + label, "3:" + label);
        answerRich.replaceInStrings("0:" + label, "3:" + label);
        answerRich.replaceInStrings("0:" + note, "5:" + note);
        EXPECT_EQ(sheets.otazky.rich(), questionRich) << c.name;
        EXPECT_EQ(sheets.odpovedi.rich(), answerRich) << c.name;
    }
}

// Each picture block follows its own text: the question picture comes before the ten writing
// lines, and the key-answer picture comes before the separator.
TEST(OpenQuestion, PicturesOfQuestionAndKeyAnswer)
{
    RecordingSheets sheets;
    sheets.sizes.insert("q.jpg", QSize(400, 300));
    sheets.sizes.insert("o.jpg", QSize(200, 100));
    TOtazka q = openQuestion("Co je na obrázku?", "Most");
    q.obrOtazka = "q.jpg";
    q.obrOdpoved = "o.jpg";
    ASSERT_TRUE(procOtevrenaOtazka(sheets.listy, q, 12, false));
    EXPECT_EQ(sheets.otazky.lines, QStringList({"12. Co je na obrázku?", "", "@Obrázek: [q.jpg]%400×300", ""})
                                       + repeated("", 10) + QStringList{separator()});
    EXPECT_EQ(sheets.odpovedi.lines,
              QStringList({"12. Most", "", "@Obrázek: [o.jpg]%200×100", "", separator()}));
}

// The answers are framed by an empty line above and below. The key lists each marked letter
// followed by ") ", in letter order, or just the number when none is marked.
TEST(ClosedQuestion, OrdinaryAndSafetyRelevantWithTheLabelSwitch)
{
    const QString label = QString::fromUtf16(kStitekBR);
    const QString note = QString::fromUtf16(kPoznamkaBR);
    const QStringList answers = {"", "a) Praha", "b) Brno", "c) Ostrava", ""};
    struct Case {
        const char *name;
        bool br, hideBR;
        QString correct;
        QStringList questionSheet, answerSheet;
    } cases[] = {
        {"ordinary", false, false, "b", QStringList{"3. Hlavní město?"} + answers + QStringList{separator()},
         {"3. b) ", separator()}},
        {"two correct answers", false, false, "ac", QStringList{"3. Hlavní město?"} + answers + QStringList{separator()},
         {"3. a) c) ", separator()}},
        {"no correct mark", false, false, "", QStringList{"3. Hlavní město?"} + answers + QStringList{separator()},
         {"3. ", separator()}},
        {"safety-relevant, labels shown", true, false, "b",
         QStringList{"3. Hlavní město?", label} + answers + QStringList{separator()},
         {"3. b) ", label, separator()}},
        {"safety-relevant, labels hidden", true, true, "b",
         QStringList{"3. Hlavní město?"} + answers + QStringList{separator()},
         {"3. b) ", note, separator()}},
    };
    for (const Case &c : cases) {
        RecordingSheets sheets;
        TOtazka q = closedQuestion("Hlavní město?", {"Praha", "Brno", "Ostrava"}, c.correct, c.br);
        ASSERT_TRUE(procUzavrenaOtazka(sheets.listy, q, 3, c.hideBR, nullptr));
        EXPECT_EQ(sheets.otazky.lines, c.questionSheet) << c.name;
        EXPECT_EQ(sheets.odpovedi.lines, c.answerSheet) << c.name;
        QStringList questionRich = plain(c.questionSheet), answerRich = plain(c.answerSheet);
        questionRich.replaceInStrings("0:" + label, "3:" + label);
        answerRich.replaceInStrings("0:" + label, "3:" + label);
        answerRich.replaceInStrings("0:" + note, "5:" + note);
        EXPECT_EQ(sheets.otazky.rich(), questionRich) << c.name;
        EXPECT_EQ(sheets.odpovedi.rich(), answerRich) << c.name;
    }
}

// An empty line next to a picture block is not doubled, because the block's own empty line takes
// its place. An answer with a picture but no text still gets its "b) " line.
TEST(ClosedQuestion, NoEmptyLineNextToAPictureAndPictureOnlyAnswer)
{
    RecordingSheets sheets;
    sheets.sizes.insert("q.jpg", QSize(400, 300));
    sheets.sizes.insert("b.jpg", QSize(100, 100));
    sheets.sizes.insert("c.jpg", QSize(650, 100));

    // Question picture and last answer picture: no extra empty line after either block.
    TOtazka q = closedQuestion("Který?", {"Praha", "", "Ostrava"}, "b");
    q.obrOtazka = "q.jpg";
    q.obrB = "b.jpg";
    q.obrC = "c.jpg";
    // The question picture's trailing empty line replaces the one before "a)", and c)'s trailing
    // empty line replaces the one before the separator.
    ASSERT_TRUE(procUzavrenaOtazka(sheets.listy, q, 3, false, nullptr));
    EXPECT_EQ(sheets.otazky.lines,
              QStringList({"3. Který?", "", "@Obrázek: [q.jpg]%400×300", "", "a) Praha", "b) ", "",
                           "@Obrázek: [b.jpg]%100×100", "", "c) Ostrava", "", "@Obrázek: [c.jpg]%650×100", "",
                           separator()}));

    // A picture in the middle but none on the last answer: the empty line comes back.
    sheets.otazky.clear();
    q.obrOtazka.clear();
    q.obrC.clear();
    ASSERT_TRUE(procUzavrenaOtazka(sheets.listy, q, 3, false, nullptr));
    EXPECT_EQ(sheets.otazky.lines, QStringList({"3. Který?", "", "a) Praha", "b) ", "", "@Obrázek: [b.jpg]%100×100",
                                                "", "c) Ostrava", "", separator()}));

    // No answer at all: the question's picture block decides both empty lines.
    sheets.otazky.clear();
    // With no answers at all, the question picture's two empty lines take the place of both frame
    // lines.
    TOtazka bare = closedQuestion("Bez odpovědí", {}, "");
    bare.obrOtazka = "q.jpg";
    ASSERT_TRUE(procUzavrenaOtazka(sheets.listy, bare, 4, false, nullptr));
    EXPECT_EQ(sheets.otazky.lines, QStringList({"4. Bez odpovědí", "", "@Obrázek: [q.jpg]%400×300", "", separator()}));
}

TEST(ClosedQuestion, ShuffledAnswersAreWrittenAndTheRecordRestored)
{
    RecordingSheets sheets;
    sheets.sizes.insert("c.jpg", QSize(100, 100));
    TOtazka q = closedQuestion("Hlavní město?", {"Praha", "Brno", "Ostrava"}, "b");
    q.obrC = "c.jpg";
    const TOtazka before = q;
    // The scripted values put the old c), a), b) into positions a), b), c). The marked answer Brno
    // therefore moves to c), and the key reads "c) ".
    ScriptedRandom random{2, 0, 1}; // c), a), b)
    ASSERT_TRUE(procUzavrenaOtazka(sheets.listy, q, 3, false, &random));
    EXPECT_EQ(sheets.otazky.lines, QStringList({"3. Hlavní město?", "", "a) Ostrava", "", "@Obrázek: [c.jpg]%100×100",
                                                "", "b) Praha", "c) Brno", "", separator()}));
    EXPECT_EQ(sheets.odpovedi.lines, QStringList({"3. c) ", separator()}));
    // After writing, the answers in the record are back in their old order with their old marks
    // and pictures.
    EXPECT_TRUE(sameRecord(q, before));

    // A picture that fails half-way through the answers: the record is restored all the same.
    RecordingSheets failing;
    ScriptedRandom again{2, 0, 1};
    // The failing sheets have no size entry for c.jpg, so writing stops just after "a) Ostrava".
    // The answer sheet stays empty, and the record is still restored.
    EXPECT_FALSE(procUzavrenaOtazka(failing.listy, q, 3, false, &again));
    EXPECT_EQ(failing.listy.chybejiciObrazek, "c.jpg");
    EXPECT_EQ(failing.otazky.lines, QStringList({"3. Hlavní město?", "", "a) Ostrava"}));
    EXPECT_TRUE(failing.odpovedi.lines.isEmpty());
    EXPECT_TRUE(sameRecord(q, before));
}

// Both sheets end each variant with a "*" line. In rich output, two empty paragraphs follow it,
// except after the last variant.
TEST(VariantEnd, StarLineAndTwoEmptyParagraphsBetweenVariants)
{
    RecordingSheets sheets;
    procKonecVarianty(sheets.listy, false);
    for (const RecordingSheet *sheet : {&sheets.otazky, &sheets.odpovedi}) {
        EXPECT_EQ(sheet->lines, QStringList({"*"}));
        EXPECT_EQ(sheet->rich(), QStringList({"0:*", "0:", "0:"}));
    }
    RecordingSheets last;
    procKonecVarianty(last.listy, true);
    EXPECT_EQ(last.otazky.rich(), QStringList({"0:*"}));
    EXPECT_EQ(last.odpovedi.rich(), QStringList({"0:*"}));
}

} // namespace
