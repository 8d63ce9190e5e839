// The ways a PDF run fails: every one shows its message with the overlay already hidden,
// writes, opens and chains nothing, and switches the print strip back on.
#include "PdfWindowFixture.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRandomGenerator>

#include <memory>

namespace pdfwindow {
namespace {

const QStringList kAfterAssembly = {QStringLiteral("Button18"), QStringLiteral("CheckBox33"), QStringLiteral("CheckBox32"),
                                    QStringLiteral("CheckBox34"), QStringLiteral("CheckBox28")};

// The overlay and the print strip when a failure's message shows: the overlay is already
// hidden, the strip not yet switched back on.
const QString kDuringFailure = QStringLiteral("overlay hidden, enabled []");

class PdfFailure : public PdfWindow {
protected:
    void SetUp() override
    {
        PdfWindow::SetUp();
        platform.onMessage = [this](const QString &) {
            atMessage << QStringLiteral("overlay %1, enabled [%2]")
                             .arg(form->Panel66->isHidden() ? QStringLiteral("hidden") : QStringLiteral("shown"),
                                  enabledPrintControls().join(QLatin1Char(' ')));
        };
    }

    QStringList atMessage; // kDuringFailure, or what differs from it, for every message
};

enum class Fault {
    MissingPicture,
    PictureIsAFifo, // opening it would wait for a writer for ever
    PngNamedJpg,
    CurrentFolderMoved, // a file dialog since the assembly chose a file in another folder
    FolderUnderAPlainFile,
    DirectoryAtQuestionsFile,
    DirectoryAtAnswersFile
};

struct FailureCase {
    const char *name;
    Fault fault;
    QString message;
    QStringList pdfEntries;   // what the folder holds afterwards ("*.pdf", directories too)
    QStringList opened;       // file names handed to the viewer
    bool pageEndsKept;        // Memo18 still holds the page ends
};

// GoogleTest prints a parameter into the test's listed name; the case's name keeps that name
// the same from build to build (the struct's raw bytes hold pointers).
void PrintTo(const FailureCase &c, std::ostream *os)
{
    *os << c.name;
}

class PdfWriteFailures : public PdfFailure, public ::testing::WithParamInterface<FailureCase> {};

const QString kPictureMessage = QStringLiteral("Obrázek nebyl nalezen.");
const QString kWriteMessage = QStringLiteral("Test nebyl uložen, protože nelze zapisovat na disk.");

TEST_P(PdfWriteFailures, QuestionPressStopsWithItsMessage)
{
    const FailureCase &c = GetParam();
    loadSampleBank();
    if (c.fault == Fault::PngNamedJpg) {
        // The preview accepts any picture format; the PDF writers read JPEG only.
        QImage png(120, 90, QImage::Format_RGB32);
        png.fill(Qt::red);
        QFile::remove(inFolder(QStringLiteral("obr/kruh.jpg")));
        ASSERT_TRUE(png.save(inFolder(QStringLiteral("obr/kruh.jpg")), "PNG"));
    }
    assemble();
    std::unique_ptr<testfiles::FifoWatchdog> fifo;
    switch (c.fault) {
    case Fault::MissingPicture:
        ASSERT_TRUE(QFile::remove(inFolder(QStringLiteral("obr/kruh.jpg"))));
        break;
    case Fault::PictureIsAFifo:
        ASSERT_TRUE(QFile::remove(inFolder(QStringLiteral("obr/kruh.jpg"))));
        fifo = std::make_unique<testfiles::FifoWatchdog>(inFolder(QStringLiteral("obr/kruh.jpg")));
        ASSERT_TRUE(fifo->created());
        break;
    case Fault::CurrentFolderMoved:
        ASSERT_TRUE(QDir().mkpath(inFolder(QStringLiteral("jinde"))));
        ASSERT_TRUE(QDir::setCurrent(inFolder(QStringLiteral("jinde"))));
        break;
    case Fault::FolderUnderAPlainFile:
        testfiles::writeFile(inFolder(QStringLiteral("soubor")), "obsah");
        platform.executableDir = inFolder(QStringLiteral("soubor/pdf"));
        break;
    case Fault::DirectoryAtQuestionsFile:
        ASSERT_TRUE(QDir().mkpath(inFolder(questionsPdfName(kStamp))));
        break;
    case Fault::DirectoryAtAnswersFile:
        ASSERT_TRUE(QDir().mkpath(inFolder(answersPdfName(kStamp))));
        break;
    case Fault::PngNamedJpg:
        break;
    }
    const QStringList questionLines = form->Memo13->Lines();
    const QStringList answerLines = form->Memo14->Lines();

    form->Button18Click(); // "a současně" is ticked
    if (fifo)
        EXPECT_FALSE(fifo->hadToUnblock());

    EXPECT_EQ(platform.messages, QStringList({c.message}));
    EXPECT_EQ(atMessage, QStringList({kDuringFailure}));
    QStringList opened;
    for (const QString &name : c.opened)
        opened << inFolder(name);
    EXPECT_EQ(platform.openedDocuments, opened);
    EXPECT_EQ(pdfFiles(), c.pdfEntries);
    EXPECT_EQ(enabledPrintControls(), kAfterAssembly);
    EXPECT_TRUE(form->Panel66->isHidden());
    EXPECT_FALSE(form->probihaOperace());
    EXPECT_EQ(form->Memo18->Count() > 0, c.pageEndsKept);
    if (c.pageEndsKept)
        EXPECT_TRUE(form->Memo18->Lines().last().startsWith(QLatin1Char('*')));
    // The preview texts stay as they were.
    EXPECT_EQ(form->Memo13->Lines(), questionLines);
    EXPECT_EQ(form->Memo14->Lines(), answerLines);
}

INSTANTIATE_TEST_SUITE_P(
    PdfFailure, PdfWriteFailures,
    ::testing::Values(
        FailureCase{"MissingPicture", Fault::MissingPicture, kPictureMessage, {}, {}, true},
        FailureCase{"PictureIsAFifo", Fault::PictureIsAFifo, kPictureMessage, {}, {}, true},
        FailureCase{"PngNamedJpg", Fault::PngNamedJpg, kPictureMessage, {}, {}, true},
        FailureCase{"CurrentFolderMoved", Fault::CurrentFolderMoved, kPictureMessage, {}, {}, true},
        FailureCase{"FolderUnderAPlainFile", Fault::FolderUnderAPlainFile, kWriteMessage, {}, {}, false},
        // The directory stays; it is neither replaced nor opened, and no answers follow.
        FailureCase{"DirectoryAtQuestionsFile", Fault::DirectoryAtQuestionsFile, kWriteMessage,
                    {questionsPdfName(kStamp)}, {}, false},
        // The question file of the press is written and opened before its answers fail.
        FailureCase{"DirectoryAtAnswersFile", Fault::DirectoryAtAnswersFile, kWriteMessage,
                    {answersPdfName(kStamp), questionsPdfName(kStamp)}, {questionsPdfName(kStamp)}, false}),
    [](const ::testing::TestParamInfo<FailureCase> &info) { return std::string(info.param.name); });

// A page without any place to end, on the first page of the text and on a later one, in
// either writer. The other writer's text is fine, so a chained run would leave a file.
struct OverflowCase {
    const char *name;
    bool answers;
    bool laterPage;
    QString line10;
    QStringList pageEnds;
    QStringList candidates;
    QStringList variantEnds;
};

void PrintTo(const OverflowCase &c, std::ostream *os)
{
    *os << c.name;
}

class PdfOverflow : public PdfFailure, public ::testing::WithParamInterface<OverflowCase> {};

TEST_P(PdfOverflow, StopsWithTheWritersMessageAndKeepsTheWorkLists)
{
    const OverflowCase &c = GetParam();
    PreviewLines overflowing;
    variantStart(overflowing);
    if (c.laterPage)
        overflowing.textUntil(10).separator(); // the first page ends here, the next cannot
    overflowing.textUntil(150).end();
    PreviewLines fine;
    variantStart(fine).separator().end();
    if (c.answers)
        assembleThenUse(fine.lines, overflowing.lines);
    else
        assembleThenUse(overflowing.lines, fine.lines);

    if (c.answers)
        form->Button19Click();
    else
        form->Button18Click();

    ASSERT_EQ(platform.messages.size(), 1);
    const QStringList message = platform.messages[0].split(QStringLiteral("\r\n"));
    ASSERT_EQ(message.size(), 11) << platform.messages[0].toStdString();
    EXPECT_EQ(message[0], QStringLiteral("Byl překročen počet řádků na jednu tiskovou stránku."));
    EXPECT_EQ(message[9], c.line10);
    EXPECT_EQ(atMessage, QStringList({kDuringFailure}));
    EXPECT_TRUE(pdfFiles().isEmpty());
    EXPECT_TRUE(platform.openedDocuments.isEmpty());
    EXPECT_EQ(enabledPrintControls(), kAfterAssembly);
    EXPECT_TRUE(form->Panel66->isHidden());

    EXPECT_EQ(form->Memo18->Lines(), c.pageEnds);
    EXPECT_EQ(form->Memo17->Lines(), c.candidates);
    EXPECT_EQ(form->Memo12->Lines(), c.variantEnds);
    EXPECT_EQ(form->Memo15->Count(), 0);
    EXPECT_EQ(form->Memo16->Count(), 0);
}

const QString kQuestionsLine10 = QStringLiteral("b) bezprostředně za oddělovačem otázek,");
const QString kAnswersLine10 = QStringLiteral("b) bezprostředně za oddělovačem odpovědí,");

INSTANTIATE_TEST_SUITE_P(
    PdfFailure, PdfOverflow,
    ::testing::Values(OverflowCase{"QuestionsFirstPage", false, false, kQuestionsLine10, {}, {"*150"}, {"150"}},
                      OverflowCase{"QuestionsLaterPage", false, true, kQuestionsLine10, {"10"}, {"=10", "*150"}, {"150"}},
                      OverflowCase{"AnswersFirstPage", true, false, kAnswersLine10, {}, {"*150"}, {"150"}},
                      OverflowCase{"AnswersLaterPage", true, true, kAnswersLine10, {"10"}, {"=10", "*150"}, {"150"}}),
    [](const ::testing::TestParamInfo<OverflowCase> &info) { return std::string(info.param.name); });

// A write that the disk cuts short keeps the file written before under the same name whole.
TEST_F(PdfFailure, AWriteCutShortKeepsTheEarlierFile)
{
    loadSampleBank();
    assemble();
    form->CheckBox33->setChecked(false);
    form->Button18Click();
    ASSERT_TRUE(platform.messages.isEmpty());
    const QString earlier = inFolder(questionsPdfName(kStamp));
    const QByteArray before = testfiles::readFile(earlier);
    ASSERT_GT(before.size(), 2000);

    {
        const testfiles::FileSizeLimit limit(1000);
        form->Button18Click(); // the same clock, so the same file name
    }
    EXPECT_EQ(platform.messages, QStringList{kWriteMessage});
    EXPECT_EQ(testfiles::readFile(earlier), before);
    EXPECT_EQ(pdfFiles(), QStringList{questionsPdfName(kStamp)});
    EXPECT_EQ(platform.openedDocuments, QStringList{earlier});
    EXPECT_EQ(enabledPrintControls(), (QStringList{QStringLiteral("Button18"), QStringLiteral("CheckBox33"),
                                                   QStringLiteral("Button19"), QStringLiteral("CheckBox32"),
                                                   QStringLiteral("CheckBox34"), QStringLiteral("CheckBox28")}));
}

// A JPEG picture of noise, which compresses badly: a few of them make a file of megabytes.
void writeNoiseJpeg(const QString &path, int width, int height, quint32 seed)
{
    QImage image(width, height, QImage::Format_RGB32);
    QRandomGenerator random(seed);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, random.generate() | 0xFF000000u);
    QDir().mkpath(QFileInfo(path).absolutePath());
    ASSERT_TRUE(image.save(path, "JPEG", 100));
}

// The disk fills up part-way through a long file: the message comes at once, before the
// pages after the failed write are laid out or drawn; the earlier file of that name stays
// whole and nothing is left behind. The event pump reads its clock on every step of a run;
// while the page ends are in their memo, the steps are the lines laid out and the pages
// drawn, so counting them shows how far the drawing went.
TEST_F(PdfFailure, AWriteThatFailsPartWayStopsTheRunAtOnce)
{
    // Twenty pages, each with a picture of its own, about a megabyte every three pages.
    constexpr int kPages = 20;
    PreviewLines questions;
    variantStart(questions).separator();
    for (int p = 1; p <= kPages; ++p) {
        const QString picture = QStringLiteral("obr/šum%1.jpg").arg(p);
        writeNoiseJpeg(inFolder(picture), 650, 450, p);
        questions.line(QStringLiteral("%1. Co je na obrázku?").arg(p)).line(QString());
        questions.picture(picture, 650, 450).line(QString()).textUntil(questions.row() + 20).separator();
    }
    questions.end();
    PreviewLines answers;
    variantStart(answers).separator().end();
    assembleThenUse(questions.lines, answers.lines);
    form->CheckBox33->setChecked(false);

    int steps = 0;
    form->pumpa().setClock([&] {
        if (form->Memo18->Count() > 0)
            ++steps;
        return qint64(0);
    });
    form->Button18Click();
    ASSERT_TRUE(platform.messages.isEmpty()) << platform.messages.join(QLatin1Char('|')).toStdString();
    const QString earlier = inFolder(questionsPdfName(kStamp));
    const QByteArray before = testfiles::readFile(earlier);
    ASSERT_GT(before.size(), 2 << 20) << "the file must be long enough to be written in several pieces";
    ASSERT_EQ(pdftools::pdfPages(earlier), kPages);
    const int wholeRun = steps;
    const QStringList folderBefore = QDir(inFolder(QString())).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

    steps = 0;
    int stepsAtMessage = -1;
    platform.onMessage = [&](const QString &) { stepsAtMessage = steps; };
    {
        const testfiles::FileSizeLimit limit(100 << 10); // the first piece of a megabyte does not fit
        form->Button18Click();                              // the same clock, so the same file name
    }
    EXPECT_EQ(platform.messages, QStringList{kWriteMessage});
    EXPECT_LT(stepsAtMessage, wholeRun / 3) << "of " << wholeRun << " steps of drawing a whole run";
    EXPECT_EQ(testfiles::readFile(earlier), before);
    EXPECT_EQ(QDir(inFolder(QString())).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), folderBefore);
    EXPECT_EQ(platform.openedDocuments, QStringList{earlier});
    EXPECT_TRUE(form->Panel66->isHidden());
    EXPECT_FALSE(form->probihaOperace());
}

// No bank is loaded while the preview of an earlier assembly is still there: either button
// makes no document and leaves nothing behind.
TEST_F(PdfFailure, NoBankLoadedWritesNothing)
{
    loadSampleBank();
    assemble();
    form->souborTest.clear();
    for (TLineMemo *m : {form->Memo12, form->Memo15, form->Memo16, form->Memo17, form->Memo18})
        m->setLines({QStringLiteral("zbytek")});

    form->Button18Click();
    form->Button19Click();

    EXPECT_TRUE(platform.messages.isEmpty()) << platform.messages.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(pdfFiles().isEmpty());
    EXPECT_TRUE(platform.openedDocuments.isEmpty());
    EXPECT_EQ(enabledPrintControls(), kAfterAssembly);
    EXPECT_TRUE(form->Panel66->isHidden());
    EXPECT_TRUE(workListsEmpty());
    EXPECT_FALSE(form->Memo13->Lines().isEmpty());
}

} // namespace
} // namespace pdfwindow
