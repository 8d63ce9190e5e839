#include "pdf/PdfNames.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace pdf;

namespace {
const QDateTime kPress(QDate(2024, 3, 15), QTime(10, 15, 0));
} // namespace

TEST(PdfNames, BaseNameDropsEverythingFromTheLastDot)
{
    struct Case { QString souborTest, base; };
    const Case cases[] = {
        {QStringLiteral("/home/jana/Testy/fyzika.zima.txt"), QStringLiteral("fyzika.zima")},
        {QStringLiteral("/home/jana/Testy/banka"), QStringLiteral("banka")},
        {QStringLiteral("/home/jana/Testy.2024/banka"), QStringLiteral("banka")},
        {QStringLiteral("C:\\Testy\\chemie.txt"), QStringLiteral("chemie")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(bankBaseName(c.souborTest), c.base) << c.souborTest.toStdString();
}

TEST(PdfNames, OnePressNamesBothFilesWithTheQuestionRunsTimestamp)
{
    const RunTimestamp questions = runTimestamp(PdfSheet::Questions, QString(), kPress);
    EXPECT_EQ(questions.forFile, QStringLiteral("20240315101500"));
    EXPECT_EQ(questions.pdfCasGenerovani, questions.forFile);
    // The chained answer run starts a few seconds later.
    const RunTimestamp answers = runTimestamp(PdfSheet::Answers, questions.pdfCasGenerovani, kPress.addSecs(4));
    EXPECT_EQ(answers.forFile, questions.forFile);
    EXPECT_EQ(answers.pdfCasGenerovani, questions.forFile);

    const QString bank = QStringLiteral("/home/jana/Testy/fyzika.zima.txt");
    EXPECT_EQ(pdfFileName(QStringLiteral("/opt/examoid2"), questions.forFile, bank, PdfSheet::Questions),
              QStringLiteral("/opt/examoid2/PDFTest_20240315101500_[fyzika.zima]_Otázky.pdf"));
    EXPECT_EQ(pdfFileName(QStringLiteral("/opt/examoid2"), answers.forFile, bank, PdfSheet::Answers),
              QStringLiteral("/opt/examoid2/PDFTest_20240315101500_[fyzika.zima]_Odpovědi.pdf"));

    // A later question run takes its own timestamp.
    EXPECT_EQ(runTimestamp(PdfSheet::Questions, questions.pdfCasGenerovani, kPress.addSecs(60)).forFile,
              QStringLiteral("20240315101600"));
}

TEST(PdfNames, StandaloneAnswerRunNeverReusesAnEmptyTimestamp)
{
    const RunTimestamp first = runTimestamp(PdfSheet::Answers, QString(), kPress);
    EXPECT_EQ(first.forFile, QStringLiteral("20240315101500"));
    EXPECT_TRUE(first.pdfCasGenerovani.isEmpty()); // it does not become the questions' timestamp
    const RunTimestamp second = runTimestamp(PdfSheet::Answers, first.pdfCasGenerovani, kPress.addSecs(30));
    EXPECT_EQ(second.forFile, QStringLiteral("20240315101530"));
    EXPECT_EQ(pdfFileName(QStringLiteral("/opt/examoid2"), second.forFile, QStringLiteral("/t/banka"), PdfSheet::Answers),
              QStringLiteral("/opt/examoid2/PDFTest_20240315101530_[banka]_Odpovědi.pdf"));
}

// A name that would pass the file system's 255 bytes loses the end of its bank name, never
// more than it must and never part of a character (a letter with a combining accent, a
// character outside the Basic Multilingual Plane); timestamp, brackets and suffix stay whole.
TEST(PdfNames, ANameAlwaysFitsTheFileSystemsLimit)
{
    const QString z(QChar(0x017E));                   // "ž", two bytes
    const QString decomposed = QStringLiteral("e\u030C"); // "ě" as "e" and a combining caron, three bytes
    const QString emoji = QStringLiteral("\U0001F600");   // four bytes, two UTF-16 units
    const struct {
        const char *what;
        QString base;
        int questionsBase; // bytes of the base that stay in the question sheets' name
        int answersBase;   // and in the answer sheets'
    } cases[] = {
        // The fixed parts take 37 bytes ("]_Otázky.pdf") or 39 bytes ("]_Odpovědi.pdf").
        {"ASCII, 200 bytes", QString(200, QLatin1Char('a')), 200, 200},
        {"ASCII, 236 bytes", QString(236, QLatin1Char('b')), 218, 216},
        {"ASCII, 250 bytes", QString(250, QLatin1Char('c')), 218, 216},
        {"two-byte letters, 200 bytes", z.repeated(100), 200, 200},
        {"two-byte letters, 236 bytes", z.repeated(118), 218, 216},
        {"two-byte letters, 250 bytes", z.repeated(125), 218, 216},
        // The limit falls inside a two-byte letter: the letter goes whole.
        {"a letter across the limit", QStringLiteral("x") + z.repeated(124), 217, 215},
        {"a combining accent across the limit", QString(216, QLatin1Char('d')) + decomposed.repeated(10), 216, 216},
        {"a character of two units across the limit", QString(215, QLatin1Char('f')) + emoji.repeated(5), 215, 215},
        {"exactly fitting", QString(218, QLatin1Char('g')), 218, 216},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString bank = QStringLiteral("/home/jana/Testy/") + c.base + QStringLiteral(".txt");
        for (const PdfSheet sheet : {PdfSheet::Questions, PdfSheet::Answers}) {
            const QString path = pdfFileName(QStringLiteral("/opt/examoid2"), QStringLiteral("20240315101500"), bank, sheet);
            ASSERT_TRUE(path.startsWith(QStringLiteral("/opt/examoid2/PDFTest_20240315101500_[")));
            const QString name = path.mid(QStringLiteral("/opt/examoid2/").size());
            const QString end = sheet == PdfSheet::Questions ? QStringLiteral("]_Otázky.pdf") : QStringLiteral("]_Odpovědi.pdf");
            ASSERT_TRUE(name.endsWith(end)) << name.toStdString();
            EXPECT_LE(QFile::encodeName(name).size(), kNameMax);
            const QString kept = name.mid(24, name.size() - 24 - end.size());
            EXPECT_TRUE(c.base.startsWith(kept));
            EXPECT_EQ(QFile::encodeName(kept).size(), sheet == PdfSheet::Questions ? c.questionsBase : c.answersBase);
            // What is kept decodes back to itself: no character was split.
            EXPECT_EQ(QString::fromUtf8(kept.toUtf8()), kept);
        }
    }
}
