// The print strip under the question preview: which of its controls are enabled from start-up
// through assemblies, the check-box handlers, PDF runs in progress and after them.
#include "PdfWindowFixture.h"

#include <QFile>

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

} // namespace
} // namespace pdfwindow
