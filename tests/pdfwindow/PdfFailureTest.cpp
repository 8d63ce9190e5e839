// The ways a PDF run fails: every one shows its message with the overlay already hidden,
// writes, opens and chains nothing, and switches the print strip back on.
#include "PdfWindowFixture.h"

#include <QFile>
#include <QImage>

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
