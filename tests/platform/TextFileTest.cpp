#include "platform/TextFile.h"

#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QTemporaryDir>

#include <gtest/gtest.h>


namespace {

struct DecodeCase {
    const char *name;
    QByteArray bytes;
    QString expected;
};

TEST(TextFileDecode, ValidUtf8WithoutByteOrderMarkIsUtf8AndEverythingElseWindows1250)
{
    const DecodeCase cases[] = {
        {"plain ASCII", QByteArray("$Examoid"), QStringLiteral("$Examoid")},
        {"Windows-1250 Czech", QByteArray("\x9E\x6C\x75\x9D\x6F\x75\xE8\x6B\xFD"), QStringLiteral("žluťoučký")},
        {"UTF-8 Czech", QByteArray("žluťoučký"), QStringLiteral("žluťoučký")},
        // Windows-1250 holds these, though Latin-1 does not.
        {"UTF-8 quotes and euro", QByteArray("„€“"), QStringLiteral("„€“")},
        // Invalid as UTF-8 (a lone 0xE8) falls back to Windows-1250.
        {"mixed bytes", QByteArray("a\xE8\x41"), QStringLiteral("ačA")},
        // "ÝŠ" in Windows-1250 is DD 8A, valid UTF-8 for a Syriac letter: the file is read back
        // as the program wrote it.
        {"Windows-1250 that is valid UTF-8", QByteArray("V\xDD\x8A" "KA"), QStringLiteral("VÝŠKA")},
        // UTF-8 of signs that Windows-1250 lacks, alone or with Czech letters.
        {"UTF-8 arrow", QByteArray("x\xE2\x86\x92y"), QStringLiteral("x→y")},
        {"UTF-8 Czech with an arrow", QByteArray("ž→"), QStringLiteral("ž→")},
        {"UTF-8 line separator", QByteArray("a\xE2\x80\xA8" "b"), QStringLiteral("a\u2028b")},
        // Four bytes: a character outside the Basic Multilingual Plane, one character of two
        // UTF-16 units.
        {"four-byte character", QByteArray("\xC3\xA1\xF0\x9F\x98\x80"), QStringLiteral("á😀")},
        // Forms that strict UTF-8 refuses: an overlong "a", an encoded surrogate, a sequence cut
        // short at the end, a four-byte form of a character that needs three, one past U+10FFFF.
        {"overlong form", QByteArray("\xC1\xA1\xC3\xA1"), QStringLiteral("ÁˇĂˇ")},
        {"encoded surrogate", QByteArray("\xED\xA0\x80\xC3\xA1"), QStringLiteral("í\u00A0€Ăˇ")},
        {"cut short at the end", QByteArray("\xC3\xA1\xC5"), QStringLiteral("ĂˇĹ")},
        {"four bytes cut short", QByteArray("\xC3\xA1\xF0\x9F\x98"), QStringLiteral("Ăˇđź\u0098")},
        {"overlong four-byte form", QByteArray("\xC3\xA1\xF0\x82\x82\xAC"), QStringLiteral("Ăˇđ‚‚¬")},
        {"past U+10FFFF", QByteArray("\xC3\xA1\xF4\x90\x80\x80"), QStringLiteral("Ăˇô\u0090€€")},
        // A byte-order mark keeps the file in Windows-1250, so the mark shows as three letters.
        {"UTF-8 byte-order mark", QByteArray("\xEF\xBB\xBF$Examoid"), QStringLiteral("ď»ż$Examoid")},
        {"UTF-8 byte-order mark before Czech", QByteArray("\xEF\xBB\xBF" "á"), QStringLiteral("ď»żĂˇ")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(textfile::decode(c.bytes), c.expected) << c.name;
}

bool validUtf8(const QByteArray &bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder.decode(bytes);
    return !decoder.hasError();
}

// The rule measured on both kinds of file a Czech examiner has: texts written in Windows-1250,
// many of whose capitals followed by "Š", "Ť", "Ž", a quote or a sign form valid UTF-8 of
// other scripts, and texts a text editor saved as UTF-8, with the signs that Czech banks use.
// Each is read as written.
TEST(TextFileDecode, CzechTextsReadAsWrittenInEitherEncoding)
{
    enum Encoding { Windows1250, Utf8 };
    const struct {
        QString text;
        Encoding encoding;
        bool validUtf8; // Windows-1250 bytes that UTF-8 would take: the rule must see through them
    } cases[] = {
        {QStringLiteral("VÝŠKA"), Windows1250, true},                  // Syriac
        {QStringLiteral("NEJVÝŠE 10 M, NÍŽE O 2 M"), Windows1250, true}, // Syriac, a combining mark
        {QStringLiteral("SÍŤ, PÍŠE"), Windows1250, true},              // combining marks
        {QStringLiteral("TĚŽ VĚŠTEC"), Windows1250, true},             // combining marks
        {QStringLiteral("MŮŽE ÚŽAS"), Windows1250, true},              // Arabic
        {QStringLiteral("LOĎ“ LOĎ” LOĎ’ LOĎ–"), Windows1250, true},    // Greek signs
        // Pairs of a capital and a sign, one from each block they form: Latin Extended-B, IPA,
        // Cyrillic, Arabic, Greek signs and archaic letters, Hebrew.
        {QStringLiteral("ČŠ ÉŽ ÓŠ ŇŤ ŘŽ Ď\u00A0 Í° Í» ×Š"), Windows1250, true},
        {QStringLiteral("píšťala"), Windows1250, true},                // a Hangul syllable
        {QStringLiteral("Při práci pod napětím „U“ – 230 V ± 10 %, § 5, 20 °C, 1\u00A0kg"), Windows1250, false},
        {QStringLiteral("„VÝŠKA“ — …"), Windows1250, false},
        {QStringLiteral("Příliš žluťoučký kůň úpěl ďábelské ódy"), Utf8, true},
        {QStringLiteral("VÝŠKA"), Utf8, true},
        {QStringLiteral("Odpor 10 Ω, plocha 5 mm², síla → F"), Utf8, true},
        {QStringLiteral("10 Ω"), Utf8, true},
        {QStringLiteral("mm²"), Utf8, true},
        {QStringLiteral("½ + ¼ = ¾, 3 × 4 ÷ 2, 20 °C, 5 µA, € 5 ± 1 %"), Utf8, true},
        {QStringLiteral("α, β, γ, Δ, π, ω, ϑ, ϕ, Ω"), Utf8, true},
        {QStringLiteral("x ≥ 0 ∧ y ≤ 1, ∑ ∞ √ ∫ ≈ ≠ ∈ ⊂ ⇒ ↔ ⌀ ■ ● ✓ ⚡ ℃ Ω ™"), Utf8, true},
        {QStringLiteral("H₂O, 10⁻³ m, ²³⁵U"), Utf8, true},
        {QStringLiteral("na\u200Bpětí"), Utf8, true}, // zero-width space from a web page
        {QStringLiteral("a\u200Bb\u00ADc\u2060d\uFEFFe"), Utf8, true},
        {QStringLiteral("Správně 🙂, 𝑥 = 2, 𝔸, ❤️"), Utf8, true}, // outside the BMP, a variation selector
        {QStringLiteral("😀"), Utf8, true},
        {QStringLiteral("ﬁnále"), Utf8, true}, // a ligature copied from a PDF
        {QStringLiteral("Přeložte: вода, שלום, ﻻ"), Utf8, true}, // other scripts beside Czech letters
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const QByteArray bytes = c.encoding == Utf8 ? c.text.toUtf8() : textfile::encode(c.text);
        ASSERT_NE(textfile::encode(c.text), c.text.toUtf8()) << "a text the two encodings write alike";
        EXPECT_EQ(validUtf8(bytes), c.validUtf8);
        EXPECT_EQ(textfile::decode(bytes), c.text);
    }
}

TEST(TextFileSplit, LineEnds)
{
    struct Case {
        const char *name;
        QString text;
        QStringList lines;
    } cases[] = {
        {"CR LF", QStringLiteral("a\r\nb\r\n"), {"a", "b"}},
        {"bare LF", QStringLiteral("a\nb\n"), {"a", "b"}},
        {"no line end after the last line", QStringLiteral("a\r\nb"), {"a", "b"}},
        {"lone CR dropped, line goes on", QStringLiteral("a\rb\r\nc"), {"ab", "c"}},
        {"empty line kept", QStringLiteral("a\r\n\r\nb\r\n"), {"a", "", "b"}},
        {"trailing empty line kept", QStringLiteral("a\r\n\r\n"), {"a", ""}},
        {"empty text", QString(), {}},
        {"only a line end", QStringLiteral("\r\n"), {""}},
        {"lone CR before CR LF", QStringLiteral("a\r\r\nb"), {"a", "b"}},
        {"lone CRs make no last line", QStringLiteral("a\n\r\r"), {"a"}},
        {"lone CR at the end of a last line", QStringLiteral("a\nb\r"), {"a", "b"}},
        {"lone CRs only on a line", QStringLiteral("\r\na\r\r\n"), {"", "a"}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(textfile::splitLines(c.text), c.lines) << c.name;
}

TEST(TextFileEncode, Windows1250AndUnwritableCharacters)
{
    EXPECT_EQ(textfile::encode(QStringLiteral("Příliš žluťoučký kůň")),
              QByteArray("P\xF8\xED\x6C\x69\x9A \x9E\x6C\x75\x9D\x6F\x75\xE8\x6B\xFD k\xF9\xF2"));
    EXPECT_EQ(textfile::encode(QStringLiteral("a€b")), QByteArray("a\x80" "b"));
    // Characters outside the code page become "?", one per character, also outside the BMP.
    EXPECT_EQ(textfile::encode(QStringLiteral("x→y😀z")), QByteArray("x?y?z"));
    EXPECT_EQ(textfile::unwritableCharacters(QStringLiteral("x→y😀z→")), QStringLiteral("→😀"));
    EXPECT_TRUE(textfile::unwritableCharacters(QStringLiteral("Příliš žluťoučký kůň €")).isEmpty());
}

TEST(TextFileEncode, EveryByteSurvivesARoundTrip)
{
    QByteArray all;
    for (int b = 1; b < 256; ++b)
        if (b != '\r' && b != '\n' && b < 0x80)
            all.append(char(b));
    for (int b = 0x80; b < 256; ++b)
        all.append(char(b));
    // Force the Windows-1250 reading: the bytes are not valid UTF-8.
    EXPECT_EQ(textfile::encode(textfile::decode(all)), all);
}

TEST(TextFileWrite, CrLfAfterEveryLineAndReadBack)
{
    const QString path = QDir::current().filePath(QStringLiteral("out.txt"));
    ASSERT_TRUE(textfile::writeLines(path, {QStringLiteral("$Examoid"), QStringLiteral("Název"), QString()}));
    EXPECT_EQ(testfiles::readFile(path), QByteArray("$Examoid\r\nN\xE1zev\r\n\r\n"));
    QStringList lines;
    ASSERT_TRUE(textfile::readLines(path, &lines));
    EXPECT_EQ(lines, QStringList({QStringLiteral("$Examoid"), QStringLiteral("Název"), QString()}));
}

TEST(TextFileWrite, WriteThatCannotHappenIsReported)
{
    // A folder that is a plain file cannot hold a file, not even for root.
    testfiles::writeFile(QStringLiteral("plain"), "x");
    EXPECT_FALSE(textfile::writeLines(QStringLiteral("plain/bank.txt"), {QStringLiteral("new")}));
    EXPECT_FALSE(QFile::exists(QStringLiteral("plain/bank.txt")));
}

TEST(TextFileWrite, AWriteCutShortKeepsTheOldFile)
{
    const QString path = testfiles::writeFile(QStringLiteral("bank.txt"), "old\r\n");
    bool written = true;
    {
        const testfiles::FileSizeLimit limit(10);
        written = textfile::writeLines(path, {QStringLiteral("a line far longer than ten bytes")});
    }
    EXPECT_FALSE(written);
    EXPECT_EQ(testfiles::readFile(path), QByteArray("old\r\n"));
    EXPECT_EQ(QDir::current().entryList({QStringLiteral("bank.txt*")}, QDir::Files), QStringList{QStringLiteral("bank.txt")});
}

// A name the program chooses itself: whatever stands under it, a link above all, is replaced
// by a new regular file, and what a link leads to is never touched; a folder under the name
// makes the write fail, after the new file was given its temporary name. A file the user chose
// is written where the user's link leads. Both ways of making the program's own files are
// tried: a file without a name, and the named temporary file where the file system lacks those.
TEST(TextFileWrite, ANameTheProgramChoseReplacesALinkAndAUsersNameFollowsIt)
{
    testfiles::forEachOwnNameWay([](bool) {
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        testfiles::CurrentFolder folder(dir.path());
        ASSERT_TRUE(folder.entered());
        ASSERT_TRUE(QDir().mkdir(QStringLiteral("elsewhere")));
        const QByteArray theirs("somebody's file\n");

        enum Under { Nothing, RegularFile, LinkToAFile, DanglingLink, Folder };
        const struct {
            const char *what;
            Under under;
            textfile::Name name;
            bool written;
            bool linkStays;       // the name is still a link afterwards
            bool targetReplaced;  // the link's target holds the new text
        } cases[] = {
            {"nothing", Nothing, textfile::Name::ProgramChosen, true, false, false},
            {"a regular file", RegularFile, textfile::Name::ProgramChosen, true, false, false},
            {"a link to a file", LinkToAFile, textfile::Name::ProgramChosen, true, false, false},
            {"a dangling link", DanglingLink, textfile::Name::ProgramChosen, true, false, false},
            {"a folder", Folder, textfile::Name::ProgramChosen, false, false, false},
            {"the user's link to a file", LinkToAFile, textfile::Name::UserChosen, true, true, true},
        };
        int n = 0;
        for (const auto &c : cases) {
            SCOPED_TRACE(c.what);
            const QString name = QStringLiteral("name%1.txt").arg(++n);
            const QString target = QStringLiteral("elsewhere/target%1").arg(n);
            switch (c.under) {
            case Nothing:
                break;
            case RegularFile:
                testfiles::writeFile(name, "old\r\n");
                break;
            case LinkToAFile:
                testfiles::writeFile(target, theirs);
                ASSERT_TRUE(QFile::link(QDir::current().absoluteFilePath(target), name));
                break;
            case DanglingLink:
                ASSERT_TRUE(QFile::link(QDir::current().absoluteFilePath(target), name));
                break;
            case Folder:
                ASSERT_TRUE(QDir().mkdir(name));
                break;
            }
            EXPECT_EQ(textfile::writeLines(name, {QStringLiteral("Název")}, c.name), c.written);

            const QFileInfo info(name);
            EXPECT_EQ(info.isSymLink(), c.linkStays);
            if (c.written)
                EXPECT_EQ(testfiles::readFile(name), QByteArray("N\xE1zev\r\n"));
            if (c.under == LinkToAFile)
                EXPECT_EQ(testfiles::readFile(target), c.targetReplaced ? QByteArray("N\xE1zev\r\n") : theirs);
            if (c.under == DanglingLink)
                EXPECT_FALSE(QFileInfo::exists(target));
            if (c.under == Folder)
                EXPECT_TRUE(info.isDir());
        }
        // No temporary file is left behind, after a failure neither.
        EXPECT_EQ(QDir::current().entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name),
                  QStringList({QStringLiteral("name1.txt"), QStringLiteral("name2.txt"), QStringLiteral("name3.txt"),
                               QStringLiteral("name4.txt"), QStringLiteral("name6.txt")}));
    });
}

// The program's own names are written as atomically as the user's: a write cut short keeps the
// old file and leaves nothing behind; a file being written has no name in the folder, or only
// a temporary one; the file keeps the permissions of the user's own file it replaces;
// and a name of the file system's full 255 bytes can be written, the temporary file's name
// being short whatever the name's length. Both with a file without a name and with the named
// temporary file.
TEST(TextFileWrite, ANameTheProgramChoseIsWrittenWholeOrNotAtAll)
{
    testfiles::forEachOwnNameWay([](bool named) {
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        testfiles::CurrentFolder folder(dir.path());
        ASSERT_TRUE(folder.entered());

        const QString path = testfiles::writeFile(QStringLiteral("PDFTest.pdf"), "old\r\n");
        ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        bool written = true;
        {
            const testfiles::FileSizeLimit limit(10);
            written = textfile::writeBytes(path, QByteArray(100, 'x'), textfile::Name::ProgramChosen);
        }
        EXPECT_FALSE(written);
        EXPECT_EQ(testfiles::readFile(path), QByteArray("old\r\n"));
        EXPECT_EQ(QDir::current().entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("PDFTest.pdf")});

        // While it is written, the new file shows in the folder only as the named temporary file.
        {
            textfile::AtomicWrite file(path, textfile::Name::ProgramChosen);
            ASSERT_TRUE(file.open());
            ASSERT_EQ(file.device()->write("new"), 3);
            const QStringList hidden =
                QDir::current().entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral(".tmp"));
            EXPECT_EQ(hidden.size(), named ? 1 : 0) << hidden.join(QLatin1Char(' ')).toStdString();
            ASSERT_TRUE(file.commit());
        }
        EXPECT_EQ(QDir::current().entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("PDFTest.pdf")});
        EXPECT_EQ(testfiles::readFile(path), QByteArray("new"));
        // The owner's, the group's and the others' bits (the "user" bits repeat the owner's here).
        EXPECT_EQ(QFile::permissions(path) & 0x7077, QFileDevice::ReadOwner | QFileDevice::WriteOwner);

        // "ž" is two bytes: 125 of them and ".pdf" make 254 bytes, one more "x" 255.
        const QString longest = QString(125, QChar(0x017E)) + QStringLiteral("x.pdf");
        ASSERT_EQ(QFile::encodeName(longest).size(), 255);
        EXPECT_TRUE(textfile::writeBytes(longest, "pdf", textfile::Name::ProgramChosen));
        EXPECT_EQ(testfiles::readFile(longest), QByteArray("pdf"));
    });
}

TEST(TextFileRead, MissingFileIsReported)
{
    QStringList lines{QStringLiteral("stale")};
    EXPECT_FALSE(textfile::readLines(QStringLiteral("does-not-exist.txt"), &lines));
    EXPECT_TRUE(lines.isEmpty());
}

// Only a regular file is read, and nothing waits: a FIFO without a writer is refused at once
// (a reader left waiting is let go after two seconds and the test fails), a device is refused
// rather than read (/dev/zero would never end), and so is a folder. A link to a regular file
// is read as the file.
TEST(TextFileRead, OnlyARegularFileIsRead)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    testfiles::CurrentFolder folder(dir.path());
    ASSERT_TRUE(folder.entered());
    testfiles::writeFile(QStringLiteral("bank.txt"), "$Examoid\r\n");
    ASSERT_TRUE(QFile::link(QStringLiteral("bank.txt"), QStringLiteral("link.txt")));
    ASSERT_TRUE(QDir().mkdir(QStringLiteral("folder.txt")));
    testfiles::FifoWatchdog fifo(QStringLiteral("fifo.txt"));
    ASSERT_TRUE(fifo.created());

    const struct {
        const char *path;
        bool read;
    } cases[] = {
        {"bank.txt", true}, {"link.txt", true}, {"fifo.txt", false}, {"/dev/null", false}, {"folder.txt", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path);
        QStringList lines{QStringLiteral("stale")};
        EXPECT_EQ(textfile::readLines(QString::fromUtf8(c.path), &lines), c.read);
        EXPECT_EQ(lines, c.read ? QStringList{QStringLiteral("$Examoid")} : QStringList());
        QByteArray bytes("stale");
        EXPECT_EQ(textfile::readFile(QString::fromUtf8(c.path), &bytes), c.read);
        EXPECT_EQ(bytes, c.read ? QByteArray("$Examoid\r\n") : QByteArray());
    }
    EXPECT_FALSE(fifo.hadToUnblock());
}

} // namespace
