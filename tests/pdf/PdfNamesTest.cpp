#include "pdf/PdfNames.h"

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
