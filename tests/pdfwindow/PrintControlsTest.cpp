// The print strip under the question preview: which of its controls are enabled from start-up
// through assemblies, the check-box handlers, PDF runs in progress and after them.
#include "PdfWindowFixture.h"

#include "PaintSpy.h"
#include "shell/Pictures.h"

#include <QAbstractEventDispatcher>
#include <QCheckBox>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QImage>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QThread>

#include <algorithm>

namespace pdfwindow {
namespace {

using PrintControls = PdfWindow;

const QString B18 = QStringLiteral("Button18");
const QString B19 = QStringLiteral("Button19");
const QString C28 = QStringLiteral("CheckBox28");
const QString C32 = QStringLiteral("CheckBox32");
const QString C33 = QStringLiteral("CheckBox33");
const QString C34 = QStringLiteral("CheckBox34");

void writeHeaderFile(const QString &folder, int lines)
{
    QStringList header;
    for (int i = 1; i <= lines; ++i)
        header << QStringLiteral("Řádek hlavičky %1").arg(i);
    testfiles::writeCp1250Lines(folder + QStringLiteral("/Hlavicka.txt"), header);
}

TEST_F(PrintControls, FromStartThroughAssembliesAndAsoucasne)
{
    EXPECT_EQ(enabledPrintControls(), QStringList({C32, C34, C28}));
    for (QCheckBox *box : {form->CheckBox28, form->CheckBox32, form->CheckBox33, form->CheckBox34})
        EXPECT_TRUE(box->isChecked()) << box->objectName().toStdString();
    EXPECT_TRUE(form->Panel66->isHidden());

    // An assembly enables "PDF otázky" and "a současně"; "PDF odpovědi" stays as it was.
    loadSampleBank();
    assemble();
    EXPECT_EQ(enabledPrintControls(), QStringList({B18, C33, C32, C34, C28}));

    // "a současně" decides "PDF odpovědi" and nothing else.
    form->CheckBox33->setChecked(false);
    EXPECT_EQ(enabledPrintControls(), QStringList({B18, C33, B19, C32, C34, C28}));
    form->CheckBox33->setChecked(true);
    EXPECT_EQ(enabledPrintControls(), QStringList({B18, C33, C32, C34, C28}));
    form->CheckBox33->setChecked(false);

    // Unticked, "PDF odpovědi" is enabled, and the next assembly leaves it so.
    assemble();
    EXPECT_EQ(enabledPrintControls(), QStringList({B18, C33, B19, C32, C34, C28}));

    // A header of 31 lines refuses the question PDF and "a současně"; a header of exactly 30
    // lines passes.
    writeHeaderFile(folder(), 31);
    form->Button3Click();
    ASSERT_EQ(platform.messages.size(), 1);
    EXPECT_TRUE(platform.messages[0].startsWith(QStringLiteral("Hlavička testu může mít nejvýše 30 řádků a má 31 řádků.")))
        << platform.messages[0].toStdString();
    EXPECT_EQ(enabledPrintControls(), QStringList({B19, C32, C34, C28}));

    writeHeaderFile(folder(), 30);
    assemble();
    EXPECT_EQ(enabledPrintControls(), QStringList({B18, C33, B19, C32, C34, C28}));
}

TEST_F(PrintControls, NedelitTextOtazekShowsItsStripAndLetsQuestionsBreakAfterPictures)
{
    // A question longer than a page with a picture in it and no separator until its end: with
    // the box ticked the question sheet cannot be broken; unticked it breaks after the picture.
    PreviewLines questions;
    variantStart(questions).separator().textUntil(30).picture(QStringLiteral("obr/kruh.jpg"), 120, 90);
    questions.textUntil(100).separator().end();
    PreviewLines answers;
    variantStart(answers).separator().end();
    assembleThenUse(questions.lines, answers.lines);
    form->CheckBox33->setChecked(false);

    form->Button18Click();
    ASSERT_EQ(platform.messages.size(), 1);
    EXPECT_EQ(platform.messages[0].split(QStringLiteral("\r\n")).value(9), QStringLiteral("b) bezprostředně za oddělovačem otázek,"));
    EXPECT_TRUE(pdfFiles().isEmpty());

    form->CheckBox28->setChecked(false);
    EXPECT_FALSE(form->tiskNedeleneOtazky);
    EXPECT_TRUE(form->Panel69->isHidden());
    form->Button18Click();
    EXPECT_EQ(platform.messages.size(), 1);
    EXPECT_EQ(pdfFiles(), QStringList({questionsPdfName(kStamp)}));
    const QString text = pdfText(inFolder(questionsPdfName(kStamp)));
    EXPECT_TRUE(text.contains(QStringLiteral("Strana 2 (VARIANTA testu č. 1)"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("(pokračování testové otázky, resp. místo pro písemnou odpověď je na následující straně)")))
        << text.toStdString();

    form->CheckBox28->setChecked(true);
    EXPECT_TRUE(form->tiskNedeleneOtazky);
    EXPECT_FALSE(form->Panel69->isHidden());
}

// What the window looks like inside a run: at its start, when the clock is read for the
// timestamp, and when a written file is handed to the viewer. Nothing can start another run
// and the window cannot be closed meanwhile.
TEST_F(PrintControls, EverythingDisabledWhileARunIsInProgress)
{
    loadSampleBank();
    assemble();
    for (TLineMemo *m : {form->Memo12, form->Memo15, form->Memo16, form->Memo17, form->Memo18})
        m->setLines({QStringLiteral("zbytek"), QStringLiteral("předchozího běhu")});

    struct Moment {
        QStringList enabled;
        bool overlayShown = false;
        bool listsEmpty = false;
        bool inOperation = false;
        bool fileWritten = false;
        bool closed = true; // what a close asked for at that moment gave
    };
    QList<Moment> atClock, atOpen;
    platform.onClock = [&] {
        atClock << Moment{enabledPrintControls(), !form->Panel66->isHidden(), workListsEmpty(), form->probihaOperace(),
                          false, form->close()};
    };
    platform.onOpen = [&](const QString &file) {
        atOpen << Moment{enabledPrintControls(), !form->Panel66->isHidden(), workListsEmpty(), form->probihaOperace(),
                         QFile::exists(file), form->close()};
    };
    form->Button18Click(); // "a současně" ticked: both files

    ASSERT_FALSE(atClock.isEmpty());
    for (const Moment &m : atClock) {
        EXPECT_EQ(m.enabled, QStringList());
        EXPECT_TRUE(m.overlayShown);
        EXPECT_TRUE(m.listsEmpty);
        EXPECT_TRUE(m.inOperation);
        EXPECT_FALSE(m.closed);
    }
    ASSERT_EQ(atOpen.size(), 2);
    for (const Moment &m : atOpen) {
        EXPECT_EQ(m.enabled, QStringList());
        EXPECT_FALSE(m.overlayShown);
        EXPECT_TRUE(m.listsEmpty);
        EXPECT_TRUE(m.inOperation);
        EXPECT_TRUE(m.fileWritten);
        EXPECT_FALSE(m.closed);
    }
    EXPECT_TRUE(form->Panel66->isHidden());
    EXPECT_FALSE(form->probihaOperace());
}

// The overlay is on screen before a writer begins its work, for both writers of one press,
// and the window keeps repainting while the pages are laid out and drawn.
TEST_F(PrintControls, OverlayIsPaintedBeforeTheWorkAndTheWindowRepaintsDuringIt)
{
    loadSampleBank();
    assemble(3);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    ASSERT_EQ(form->PageControl1->currentWidget(), form->TabSheet2);
    QCoreApplication::processEvents();

    // The pump's clock moves a whole interval each time it is read. Once the page ends are
    // known and the pages are being drawn, the overlay asks to be repainted, as an uncovered
    // window does.
    qint64 clock = 0;
    bool repaintAsked = false;
    form->pumpa().setClock([&] {
        if (!repaintAsked && form->Memo18->Count() > 0) {
            repaintAsked = true;
            form->StaticText37->update();
        }
        return clock += EventPump::kInterval;
    });
    struct Moment {
        bool running;
        QString fileName; // the file the writer is making, named at the start of its work
        QStringList files;
        bool drawing;
    };
    PaintSpy<Moment> overlay(form->StaticText37, [&] {
        return Moment{form->probihaOperace(), QFileInfo(form->pdfPDFJmenoSouboru).fileName(), pdfFiles(),
                      form->Memo18->Count() > 0};
    });
    form->Button18Click(); // "a současně" ticked: both writers
    ASSERT_EQ(pdfFiles(), QStringList({answersPdfName(kStamp), questionsPdfName(kStamp)}));

    QList<Moment> running;
    for (const Moment &m : std::as_const(overlay.seen))
        if (m.running)
            running << m;
    ASSERT_FALSE(running.isEmpty());
    // The question writer has not named its file yet.
    EXPECT_EQ(running.first().fileName, QString());
    EXPECT_EQ(running.first().files, QStringList());
    // The answer writer starts after the question file is written, before naming its own.
    EXPECT_TRUE(std::any_of(running.begin(), running.end(), [](const Moment &m) {
        return m.fileName == questionsPdfName(kStamp) && m.files == QStringList(questionsPdfName(kStamp)) && !m.drawing;
    }));
    EXPECT_TRUE(repaintAsked);
    EXPECT_TRUE(std::any_of(running.begin(), running.end(), [](const Moment &m) { return m.drawing; }));
    EXPECT_TRUE(form->Panel66->isHidden());
}

// A long preview is whole as soon as the assembly is over: nothing of it is left to lay out
// in the background, so a PDF run started at once has no layout steps to wait for, and the
// preview's last line shows at once before and after it.
TEST_F(PrintControls, ThePreviewHasNothingLeftToLayOutAfterTheRun)
{
    loadSampleBank();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    assemble(50);
    RichPreview *preview = form->RichViewEdit1;
    QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance();
    const auto pendingTimers = [&] {
        qsizetype n = dispatcher->registeredTimers(preview).size();
        for (QObject *child : preview->findChildren<QObject *>())
            n += dispatcher->registeredTimers(child).size();
        return n;
    };
    const auto lastLineShown = [&] {
        preview->verticalScrollBar()->setValue(preview->verticalScrollBar()->maximum());
        const qint64 bottom = preview->scrollOffset() + preview->viewport()->height();
        const int last = preview->LineCount() - 1;
        return preview->lineTop(last) + preview->lineHeight(last) <= bottom &&
               preview->ParagraphText(last) == QStringLiteral("*");
    };
    EXPECT_EQ(pendingTimers(), 0);
    EXPECT_TRUE(lastLineShown());
    form->Button18Click();
    ASSERT_EQ(pdfFiles().size(), 2);
    EXPECT_EQ(pendingTimers(), 0);
    EXPECT_TRUE(lastLineShown());
}

struct AfterRunCase {
    const char *name;
    bool asoucasne;
    bool answersButton; // press "PDF odpovědi" instead of "PDF otázky"
    QStringList files;
    QStringList enabled;
};

// GoogleTest prints a parameter into the test's listed name; the case's name keeps that name
// the same from build to build (the struct's raw bytes hold pointers).
void PrintTo(const AfterRunCase &c, std::ostream *os)
{
    *os << c.name;
}

class AfterARun : public PdfWindow, public ::testing::WithParamInterface<AfterRunCase> {};

TEST_P(AfterARun, AsoucasneDecidesPdfOdpovedi)
{
    const AfterRunCase &c = GetParam();
    loadSampleBank();
    assemble();
    form->CheckBox33->setChecked(c.asoucasne);
    form->CheckBox32->setChecked(false);
    if (c.answersButton)
        form->Button19Click();
    else
        form->Button18Click();

    EXPECT_TRUE(platform.messages.isEmpty()) << platform.messages.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(pdfFiles(), c.files);
    EXPECT_EQ(enabledPrintControls(), c.enabled);
    EXPECT_TRUE(form->Panel66->isHidden());
    EXPECT_TRUE(workListsEmpty());
    // Runs never change the ticks.
    EXPECT_EQ(form->CheckBox33->isChecked(), c.asoucasne);
    EXPECT_FALSE(form->CheckBox32->isChecked());
    EXPECT_TRUE(form->CheckBox28->isChecked());
    EXPECT_TRUE(form->CheckBox34->isChecked());
}

INSTANTIATE_TEST_SUITE_P(
    PrintControls, AfterARun,
    ::testing::Values(
        AfterRunCase{"BothFilesFromOnePress", true, false, {answersPdfName(kStamp), questionsPdfName(kStamp)},
                     {B18, C33, C32, C34, C28}},
        AfterRunCase{"QuestionsAlone", false, false, {questionsPdfName(kStamp)}, {B18, C33, B19, C32, C34, C28}},
        AfterRunCase{"AnswersAlone", false, true, {answersPdfName(kStamp)}, {B18, C33, B19, C32, C34, C28}}),
    [](const ::testing::TestParamInfo<AfterRunCase> &info) { return std::string(info.param.name); });

// A header too long for PDF output refuses the question PDF until the next assembly, also
// after an answer run has switched the strip back on.
TEST_F(PrintControls, LongHeaderRefusesQuestionPdfUntilTheNextAssembly)
{
    loadSampleBank();
    assemble();
    form->CheckBox33->setChecked(false);
    writeHeaderFile(folder(), 31);
    form->Button3Click();
    ASSERT_EQ(platform.messages.size(), 1);

    form->Button19Click();
    EXPECT_EQ(platform.messages.size(), 1);
    EXPECT_EQ(pdfFiles(), QStringList({answersPdfName(kStamp)}));
    EXPECT_EQ(enabledPrintControls(), QStringList({B19, C32, C34, C28}));

    QFile::remove(folder() + QStringLiteral("/Hlavicka.txt"));
    assemble();
    EXPECT_EQ(enabledPrintControls(), QStringList({B18, C33, B19, C32, C34, C28}));
}

// --- How the strip looks ----------------------------------------------------------------

// Shows the window at its narrowest (the strip is then 729 px wide) on the preview tab.
void showPrintStrip(TForm1 &form)
{
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    form.resize(755 - TForm1::kFrameWidth, 547 - TForm1::kFrameHeight);
    form.PageControl1->setCurrentWidget(form.TabSheet2);
    QCoreApplication::processEvents();
    ASSERT_EQ(form.Panel57->width(), 729);
}

// Every caption of the strip is readable in full: each check box's caption fits the room its
// box leaves beside the tick, and no control lies over another or beyond the strip.
TEST_F(PrintControls, EveryCaptionFitsItsBoxAndNoControlsOverlap)
{
    showPrintStrip(*form);
    for (QCheckBox *box : {form->CheckBox33, form->CheckBox32, form->CheckBox34, form->CheckBox28}) {
        SCOPED_TRACE(box->text().toStdString());
        QStyleOptionButton option;
        option.initFrom(box);
        option.text = box->text();
        const QRect room = box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box);
        const QFontMetrics metrics(box->font());
        EXPECT_LE(metrics.horizontalAdvance(box->text()), room.width());
        EXPECT_LE(room.right(), box->rect().right());
        EXPECT_LE(metrics.height(), box->height());
    }

    const QList<QWidget *> strip = {form->Button18, form->CheckBox33, form->Button19, form->CheckBox32,
                                    form->CheckBox34, form->Panel68,    form->Panel69};
    for (QWidget *control : strip) {
        EXPECT_EQ(control->parentWidget(), form->Panel57) << control->objectName().toStdString();
        EXPECT_TRUE(form->Panel57->rect().contains(control->geometry())) << control->objectName().toStdString();
    }
    for (qsizetype i = 0; i < strip.size(); ++i)
        for (qsizetype j = i + 1; j < strip.size(); ++j)
            EXPECT_FALSE(strip[i]->geometry().intersects(strip[j]->geometry()))
                << strip[i]->objectName().toStdString() << " and " << strip[j]->objectName().toStdString();
    EXPECT_TRUE(form->Panel68->rect().contains(form->CheckBox28->geometry()));
}

// The columns of an image that hold a dark pixel between the rows top and bottom.
QList<int> darkColumns(const QImage &image, int top, int bottom)
{
    QList<int> columns;
    for (int x = 0; x < image.width(); ++x)
        for (int y = top; y <= bottom; ++y) {
            const QRgb pixel = image.pixel(x, y);
            if (qAlpha(pixel) > 128 && qGray(pixel) < 128) {
                columns << x;
                break;
            }
        }
    return columns;
}

// The two PDF buttons: the printer icon 5 px from the left edge, the caption after it, drawn
// whole inside the button.
TEST_F(PrintControls, ButtonsShowTheIconAtTheLeftAndTheWholeCaptionBesideIt)
{
    showPrintStrip(*form);
    const QList<int> icon = darkColumns(fcIkona(13).toImage(), 0, 15);
    ASSERT_FALSE(icon.isEmpty());
    for (QPushButton *button : {form->Button18, form->Button19}) {
        SCOPED_TRACE(button->text().toStdString());
        EXPECT_EQ(button->size(), QSize(120, 43));
        button->setEnabled(true);
        const QImage look = button->grab().toImage();
        // Inside the button's edge: a dark run of columns for the icon, a gap, then the caption.
        QList<int> columns = darkColumns(look, 3, look.height() - 4);
        columns.removeIf([&](int x) { return x < 2 || x > look.width() - 3; });
        ASSERT_FALSE(columns.isEmpty());
        qsizetype iconEnd = 0;
        while (iconEnd + 1 < columns.size() && columns[iconEnd + 1] == columns[iconEnd] + 1)
            ++iconEnd;
        EXPECT_EQ(columns.first(), 5 + icon.first());
        EXPECT_EQ(columns[iconEnd], 5 + icon.last());
        ASSERT_LT(iconEnd + 1, columns.size());
        const int captionLeft = columns[iconEnd + 1];
        const int captionRight = columns.last();
        EXPECT_GT(captionLeft, 5 + 16);
        // A caption cut by the edge would run into it; the whole caption ends clear of it.
        EXPECT_LT(captionRight, look.width() - 5);
        EXPECT_LE(captionLeft + QFontMetrics(button->font()).horizontalAdvance(button->text()), look.width() - 5);
    }
}

} // namespace
} // namespace pdfwindow
