// A bank made on Windows, whose picture paths use "\" and another letter case than the files
// on disk, through the whole window: load, "Sestava", both PDF files and saving.
#include "PdfWindowFixture.h"

#include <QSet>

namespace pdfwindow {
namespace {

using WindowsBank = PdfWindow;

using pdftools::tableRows;

// The pictures of a rich preview, as "WxH", in order.
QStringList richPictures(const RichPreview &view)
{
    QStringList out;
    for (int i = 0; i < view.ParagraphCount(); ++i)
        for (const RichRun &r : view.ParagraphRuns(i))
            if (r.picture)
                out << QStringLiteral("%1x%2").arg(r.pictureSize.width()).arg(r.pictureSize.height());
    return out;
}

// How many times the file's pictures are drawn, and how many images it stores.
struct ImageUse {
    qsizetype drawings = -1;
    qsizetype stored = -1;
};

ImageUse imageUse(const QString &pdf)
{
    const ToolOutput images = runTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
    EXPECT_EQ(images.exitCode, 0) << images.out.toStdString();
    const QList<QStringList> rows = tableRows(images.out);
    QSet<QString> objects;
    for (const QStringList &row : rows) {
        if (row.size() < 11) {
            ADD_FAILURE() << images.out.toStdString();
            return {};
        }
        objects << row[10];
    }
    return {rows.size(), objects.size()};
}

TEST_F(WindowsBank, PicturePathsInAnotherCaseOpenEverywhereAndAreSavedAsWritten)
{
    testfiles::writeJpeg(inFolder(QStringLiteral("Obrázky/graf.jpg")), 120, 90);
    testfiles::writeJpeg(inFolder(QStringLiteral("Obrázky/Žárovka.jpg")), 80, 80);
    // Each file is named twice, in two spellings.
    const QString bankFile = writeBank(
        QStringLiteral("elektrina.txt"),
        bank({QStringLiteral("Popište graf."), QStringLiteral("@.\\OBRÁZKY\\Graf.JPG"),
              QStringLiteral(":Proud roste s napětím."), QStringLiteral("@obrázky\\graf.jpg"), QStringLiteral("----------"),
              QStringLiteral("Co svítí?"), QStringLiteral("@.\\obrázky\\ŽÁROVKA.jpg"), QStringLiteral("a) žárovka"),
              QStringLiteral("@Obrázky/žárovka.JPG"), QStringLiteral("*b) nic"), QStringLiteral("----------")}));
    const QByteArray written = testfiles::readFile(bankFile);

    // Load: the walk shows every picture and drops none.
    loadBank(bankFile);
    EXPECT_TRUE(platform.messages.isEmpty()) << platform.messages.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(form->Otazka[2].obrOtazka, QStringLiteral(".\\obrázky\\ŽÁROVKA.jpg"));
    EXPECT_EQ(form->Otazka[2].obrA, QStringLiteral("Obrázky/žárovka.JPG"));
    EXPECT_TRUE(form->CheckBox8->isChecked());
    EXPECT_EQ(form->Image6->pixmap().size(), QSize(120, 90));
    EXPECT_TRUE(form->CheckBox9->isChecked());
    EXPECT_EQ(form->Image7->pixmap().size(), QSize(120, 90));

    // "Sestava": both sheets name the pictures as written and the previews show them.
    assemble();
    const QStringList questions = form->Memo13->Lines();
    for (const QString &line : {QStringLiteral("@Obrázek: [.\\OBRÁZKY\\Graf.JPG]%120×90"),
                                QStringLiteral("@Obrázek: [.\\obrázky\\ŽÁROVKA.jpg]%80×80"),
                                QStringLiteral("@Obrázek: [Obrázky/žárovka.JPG]%80×80")})
        EXPECT_TRUE(questions.contains(line)) << line.toStdString();
    EXPECT_TRUE(form->Memo14->Lines().contains(QStringLiteral("@Obrázek: [obrázky\\graf.jpg]%120×90")));
    QStringList questionPictures = richPictures(*form->RichViewEdit1);
    questionPictures.sort();
    EXPECT_EQ(questionPictures, QStringList({QStringLiteral("120x90"), QStringLiteral("80x80"), QStringLiteral("80x80")}));
    EXPECT_EQ(richPictures(*form->RichViewEdit2), QStringList{QStringLiteral("120x90")});

    // Both PDF files: every drawing there, each file stored once.
    form->Button18Click(); // "a současně" is ticked
    EXPECT_TRUE(platform.messages.isEmpty()) << platform.messages.join(QLatin1Char('|')).toStdString();
    const QString stem = QStringLiteral("PDFTest_") + kStamp + QStringLiteral("_[elektrina]_");
    const ImageUse questionImages = imageUse(inFolder(stem + QStringLiteral("Otázky.pdf")));
    EXPECT_EQ(questionImages.drawings, 3);
    EXPECT_EQ(questionImages.stored, 2);
    const ImageUse answerImages = imageUse(inFolder(stem + QStringLiteral("Odpovědi.pdf")));
    EXPECT_EQ(answerImages.drawings, 1);
    EXPECT_EQ(answerImages.stored, 1);

    // Saving writes every path exactly as the bank had it: the file reads back byte for byte.
    platform.setNextAnswer(false); // no reload
    form->Button9Click();
    EXPECT_TRUE(platform.messages.isEmpty()) << platform.messages.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(testfiles::readFile(inFolder(QStringLiteral("Test_") + kStamp + QStringLiteral(".txt"))), written);
}

} // namespace
} // namespace pdfwindow
