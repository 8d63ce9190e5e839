// The files the two writers leave beside the executable: their names and timestamps, opening
// them, double-sided padding, and what independent PDF readers find in them.
#include "PdfWindowFixture.h"

#include "pdf/SheetLayout.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

namespace pdfwindow {
namespace {

using PdfFiles = PdfWindow;

QString stampOf(const QDateTime &moment)
{
    return moment.toString(QStringLiteral("yyyyMMddHHmmss"));
}

using pdftools::BoldFace;
using pdftools::expectSoundPdf;
using pdftools::tableRows;

TEST_F(PdfFiles, OnePressNamesBothFilesWithOneTimestamp)
{
    loadSampleBank();
    assemble();
    // The clock moves on after every reading: the answer run must not take a time of its own.
    platform.onClock = [this] { platform.now = platform.now.addSecs(61); };
    form->Button18Click();

    ASSERT_TRUE(platform.messages.isEmpty()) << platform.messages.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(platform.openedDocuments, QStringList({inFolder(questionsPdfName(kStamp)), inFolder(answersPdfName(kStamp))}));
    EXPECT_EQ(pdfFiles(), QStringList({answersPdfName(kStamp), questionsPdfName(kStamp)}));
    EXPECT_EQ(form->pdfCasGenerovani, kStamp);
}

// The timestamp belongs to the question run: answers pressed alone reuse it while it is
// current, and take a fresh one before any question run and after a new assembly, so an
// earlier answers file is never replaced by a later press.
TEST_F(PdfFiles, StandaloneAnswersTakeAFreshTimestampUnlessAQuestionRunIsCurrent)
{
    loadSampleBank();
    assemble();
    form->CheckBox33->setChecked(false);

    form->Button19Click();
    EXPECT_EQ(pdfFiles(), QStringList({answersPdfName(kStamp)}));
    EXPECT_TRUE(form->pdfCasGenerovani.isEmpty());

    platform.now = platform.now.addSecs(60);
    const QString second = stampOf(platform.now);
    form->Button19Click();
    EXPECT_EQ(pdfFiles(), QStringList({answersPdfName(kStamp), answersPdfName(second)}));

    platform.now = platform.now.addSecs(60);
    const QString questionRun = stampOf(platform.now);
    form->Button18Click();
    platform.now = platform.now.addSecs(60);
    form->Button19Click();
    form->Button19Click(); // replaces the answers of that question run
    EXPECT_EQ(pdfFiles(), QStringList({answersPdfName(kStamp), answersPdfName(second), answersPdfName(questionRun),
                                       questionsPdfName(questionRun)}));

    assemble();
    platform.now = platform.now.addSecs(60);
    const QString afterAssembly = stampOf(platform.now);
    form->Button19Click();
    EXPECT_TRUE(pdfFiles().contains(answersPdfName(afterAssembly)));
    EXPECT_EQ(pdfFiles().size(), 5);

    EXPECT_TRUE(platform.messages.isEmpty()) << platform.messages.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(platform.openedDocuments.size(), 6);
}

TEST_F(PdfFiles, AutomatickyOtevritDecidesWhetherTheFilesAreOpened)
{
    loadSampleBank();
    assemble();
    form->CheckBox34->setChecked(false);
    form->Button18Click();
    EXPECT_EQ(pdfFiles(), QStringList({answersPdfName(kStamp), questionsPdfName(kStamp)}));
    EXPECT_TRUE(platform.openedDocuments.isEmpty());

    form->CheckBox34->setChecked(true);
    form->Button18Click();
    EXPECT_EQ(platform.openedDocuments, QStringList({inFolder(questionsPdfName(kStamp)), inFolder(answersPdfName(kStamp))}));
    EXPECT_TRUE(platform.messages.isEmpty()) << platform.messages.join(QLatin1Char('|')).toStdString();
}

// Three variants of 1, 2 and 3 pages: double-sided printing pads each to an even count.
TEST_F(PdfFiles, DoubleSidedPrintingPadsEveryVariant)
{
    PreviewLines sheet;
    variantOfPages(variantOfPages(variantOfPages(sheet, 1), 2), 3);
    assembleThenUse(sheet.lines, sheet.lines);

    struct Case {
        bool doubleSided;
        int pages;
    };
    for (const Case &c : {Case{true, 8}, Case{false, 6}}) {
        SCOPED_TRACE(c.doubleSided ? "double-sided" : "single-sided");
        platform.now = platform.now.addSecs(60);
        const QString stamp = stampOf(platform.now);
        form->CheckBox32->setChecked(c.doubleSided);
        form->Button18Click();
        ASSERT_TRUE(platform.messages.isEmpty()) << platform.messages.join(QLatin1Char('|')).toStdString();
        for (const QString &name : {questionsPdfName(stamp), answersPdfName(stamp)}) {
            EXPECT_EQ(pdfPages(inFolder(name)), c.pages) << name.toStdString();
            const QString text = pdfText(inFolder(name));
            EXPECT_TRUE(text.contains(QStringLiteral("Strana 3 (VARIANTA testu č. 3)"))) << text.toStdString();
            EXPECT_EQ(text.contains(QStringLiteral("Strana 2 (VARIANTA testu č. 1)")), c.doubleSided);
            EXPECT_EQ(text.contains(QStringLiteral("Strana 4 (VARIANTA testu č. 3)")), c.doubleSided);
        }
    }
}

// Two open questions with pictures 400 x 230 and 400 x 300 fill the first page of their variant
// to the bottom. With "Nedělit text otázek" unticked, the row count would end the page on row
// 76, y = 1120, where the "*" and the generator hash lie below the paper's edge and a reader
// finds nothing of them. The page ends on the separator above instead, and the end of the
// variant goes to the second page.
TEST_F(PdfFiles, FullFirstPageKeepsItsLastLineOnThePaper)
{
    testfiles::writeJpeg(inFolder(QStringLiteral("obr/první.jpg")), 400, 230);
    testfiles::writeJpeg(inFolder(QStringLiteral("obr/druhý.jpg")), 400, 300);
    loadBank({QStringLiteral("$Examoid"), QStringLiteral("Fyzika"), QStringLiteral("1.9.2018"),
              QStringLiteral("Jan Novák"), QStringLiteral("----------"),
              QStringLiteral("Popište děj na prvním obrázku."), QStringLiteral("@obr/první.jpg"),
              QStringLiteral(":Klíč 1"), QStringLiteral("----------"),
              QStringLiteral("Popište děj na druhém obrázku."), QStringLiteral("@obr/druhý.jpg"),
              QStringLiteral(":Klíč 2"), QStringLiteral("----------")});
    form->TrackBar2->setValue(2);
    assemble();
    ASSERT_EQ(form->Memo13->Count(), 40);
    form->CheckBox28->setChecked(false);
    form->CheckBox33->setChecked(false);

    form->Button18Click();
    ASSERT_TRUE(platform.messages.isEmpty()) << platform.messages.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(workListsEmpty());
    const QString file = inFolder(questionsPdfName(kStamp));
    const QStringList pages = pdfText(file).split(QLatin1Char('\f'));
    ASSERT_EQ(pages.size(), 3) << pages.join(QStringLiteral("<page>")).toStdString(); // the text ends with a page break
    const QString first = pages[0].simplified();
    EXPECT_TRUE(first.startsWith(QStringLiteral("Strana 1 (VARIANTA testu č. 1)"))) << first.toStdString();
    EXPECT_TRUE(first.contains(QRegularExpression(QStringLiteral("2\\. Popište děj na \\S+ obrázku\\. -{87}$"))))
        << first.toStdString();
    EXPECT_EQ(pages[1].simplified(), QStringLiteral("Strana 2 (VARIANTA testu č. 1) * ") + pdf::generatorHashLine());

    // A run that a missing picture stops leaves its page ends in the work list.
    ASSERT_TRUE(QFile::remove(inFolder(QStringLiteral("obr/první.jpg"))));
    form->Button18Click();
    EXPECT_EQ(platform.messages, QStringList({QStringLiteral("Obrázek nebyl nalezen.")}));
    EXPECT_EQ(form->Memo18->Lines(), QStringList({"75", "*76"}));
    for (TLineMemo *m : {form->Memo12, form->Memo15, form->Memo16, form->Memo17})
        EXPECT_EQ(m->Count(), 0) << m->objectName().toStdString();
}

// A bank name so long that the PDF names would pass the file system's 255 bytes: both files
// are written all the same, under names that keep as much of the bank's name as fits.
TEST_F(PdfFiles, ALongBankNameIsShortenedToFitTheFileSystem)
{
    const QStringList lines = {QStringLiteral("$Examoid"), QStringLiteral("Fyzika"), QStringLiteral("1.9.2018"),
                               QStringLiteral("Jan Novák"), QStringLiteral("----------"),
                               QStringLiteral("Jak zní Ohmův zákon?"), QStringLiteral(":Proud je úměrný napětí."),
                               QStringLiteral("----------")};
    const QString bankNames[] = {
        QString(200, QLatin1Char('a')), QString(236, QLatin1Char('b')), QString(250, QLatin1Char('c')),
        QString(100, QChar(0x017E)),    QString(118, QChar(0x0161)),    QString(125, QChar(0x010D)),
    };
    for (const QString &base : bankNames) {
        SCOPED_TRACE(QFile::encodeName(base).size());
        SCOPED_TRACE(base.left(1).toStdString());
        platform.openedDocuments.clear();
        loadBank(testfiles::writeCp1250Lines(inFolder(base + QStringLiteral(".txt")), lines));
        assemble();
        form->Button18Click();
        ASSERT_TRUE(platform.messages.isEmpty()) << platform.messages.join(QLatin1Char('|')).toStdString();
        ASSERT_EQ(platform.openedDocuments.size(), 2);
        const QString ends[] = {QStringLiteral("]_Otázky.pdf"), QStringLiteral("]_Odpovědi.pdf")};
        for (int i = 0; i < 2; ++i) {
            const QFileInfo file(platform.openedDocuments[i]);
            const QString name = file.fileName();
            EXPECT_TRUE(file.isFile()) << name.toStdString();
            EXPECT_TRUE(testfiles::readFile(file.filePath()).startsWith("%PDF-"));
            EXPECT_LE(QFile::encodeName(name).size(), 255);
            const QString start = QStringLiteral("PDFTest_") + kStamp + QStringLiteral("_[");
            ASSERT_TRUE(name.startsWith(start) && name.endsWith(ends[i])) << name.toStdString();
            const QString kept = name.mid(start.size(), name.size() - start.size() - ends[i].size());
            EXPECT_TRUE(base.startsWith(kept));
            // As much of the bank's name as fits: one more letter would not.
            if (kept != base)
                EXPECT_GT(QFile::encodeName(name).size() + QFile::encodeName(base.mid(kept.size(), 1)).size(), 255);
        }
    }
}

// Both files of an assembly of three variants, through the readers.
TEST_F(PdfFiles, WrittenFilesPassTheReaders)
{
    loadSampleBank();
    assemble(3);
    form->Button18Click();
    ASSERT_TRUE(platform.messages.isEmpty()) << platform.messages.join(QLatin1Char('|')).toStdString();
    const QString questions = inFolder(questionsPdfName(kStamp));
    const QString answers = inFolder(answersPdfName(kStamp));

    // Every variant fits one page and gets its blank back page; the title line of every
    // variant is bold.
    for (const QString &file : {questions, answers})
        expectSoundPdf(file, 6, BoldFace::Present);

    const QString questionText = pdfText(questions).simplified();
    for (const QString &expected : {QStringLiteral("Strana 1 (VARIANTA testu č. 1)"), QStringLiteral("Strana 2 (VARIANTA testu č. 3)"),
                                    QStringLiteral("TEST: Fyzika pro zimní semestr (VARIANTA testu č. 2)"),
                                    QStringLiteral("Popište průběh pokusu na obrázku."), QStringLiteral("c) trojúhelník"),
                                    QStringLiteral("Autor: Jan Novák"), QStringLiteral("Hash generátoru: F65AD5BAB6")})
        EXPECT_TRUE(questionText.contains(expected)) << expected.toStdString() << "\n" << questionText.toStdString();
    EXPECT_FALSE(questionText.contains(QLatin1String("+TEST")));

    const QString answerText = pdfText(answers).simplified();
    for (const QString &expected : {QStringLiteral("Strana 1 (VARIANTA testu č. 3)"),
                                    QStringLiteral("TEST: Fyzika pro zimní semestr (odpovědi VARIANTY testu č. 3)"),
                                    QStringLiteral("Kulička se kutálí po nakloněné rovině.")})
        EXPECT_TRUE(answerText.contains(expected)) << expected.toStdString() << "\n" << answerText.toStdString();
    EXPECT_FALSE(answerText.contains(QLatin1String("Hash generátoru")));

    // Two pictures in each of the three variants: six drawings of two stored images.
    const ToolOutput images = runTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), questions});
    const QList<QStringList> imageRows = tableRows(images.out);
    ASSERT_EQ(imageRows.size(), 6) << images.out.toStdString();
    QSet<QString> objects;
    for (const QStringList &row : imageRows) {
        ASSERT_GE(row.size(), 11) << images.out.toStdString();
        objects << row[10];
    }
    EXPECT_EQ(objects.size(), 2) << images.out.toStdString();
    EXPECT_TRUE(tableRows(runTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), answers}).out).isEmpty());
}

// A bank and a header that a text editor saved as UTF-8, with Czech letters and signs that
// Windows-1250 has no place for, go through "Sestava" and "PDF otázky" as written: the paper
// shows every letter and sign, in the program's own font.
TEST_F(PdfFiles, AUtf8BankAndHeaderArePrintedAsWritten)
{
    testfiles::writeFile(inFolder(QStringLiteral("Hlavicka.txt")),
                         QStringLiteral("Příjmení: .......... Obvody 10 Ω → 2 mm²\r\n").toUtf8());
    const QStringList lines = {
        QStringLiteral("$Examoid"), QStringLiteral("Elektrotechnika – obvody"), QStringLiteral("1.9.2018"),
        QStringLiteral("Jan Novák"), QStringLiteral("----------"),
        QStringLiteral("Při práci pod napětím 230 V: jaký proud teče odporem 10 Ω?"), QStringLiteral(":23 A"),
        QStringLiteral("----------"), QStringLiteral("Jaký průřez má vodič?"), QStringLiteral("*a) 2,5 mm²"),
        QStringLiteral("b) 25 cm²"), QStringLiteral("----------"),
    };
    loadBank(testfiles::writeFile(inFolder(kBankFile), (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8()));
    ASSERT_TRUE(platform.messages.isEmpty()) << platform.messages.join(QLatin1Char('|')).toStdString();
    assemble();
    form->Button18Click();
    ASSERT_TRUE(platform.messages.isEmpty()) << platform.messages.join(QLatin1Char('|')).toStdString();
    const QString questions = inFolder(questionsPdfName(kStamp));
    expectSoundPdf(questions, 2, BoldFace::Present); // the variant and its blank back page

    const QString text = pdfText(questions).simplified();
    for (const QString &expected :
         {QStringLiteral("Příjmení: .......... Obvody 10 Ω → 2 mm²"), QStringLiteral("Elektrotechnika – obvody"),
          QStringLiteral("Při práci pod napětím 230 V: jaký proud teče odporem 10 Ω?"),
          QStringLiteral("Jaký průřez má vodič?"), QStringLiteral("2,5 mm²"), QStringLiteral("25 cm²"),
          QStringLiteral("Autor: Jan Novák")})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n" << text.toStdString();
    // Nothing of the two letters each that Windows-1250 would make of a Czech letter.
    for (const QString &wrong : {QStringLiteral("Ĺ"), QStringLiteral("Ă"), QStringLiteral("Ä›"), QStringLiteral("Î©")})
        EXPECT_FALSE(text.contains(wrong)) << wrong.toStdString() << "\n" << text.toStdString();
}

} // namespace
} // namespace pdfwindow
