// "Sestava" through the real window: the controls while it runs and after, the preview text
// and the rich previews it writes, the header check, and the runs that must not complete.
#include "AssemblyWindow.h"

#include "../assembly/AssemblyFixtures.h"
#include "assembly/Shuffle.h"
#include "PaintSpy.h"
#include "TestFiles.h"

#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QPalette>
#include <QRegularExpression>
#include <QSet>
#include <QTextBlock>
#include <QTextDocument>
#include <QtTest/QTest>

#include <memory>

namespace {

using SestavaWindow = AssemblyWindowTest;

const QString kSeparator(87, QLatin1Char('-'));
const QString kLabel = QStringLiteral("[Bezpečnostně-relevantní otázka]");
const QString kNote = QStringLiteral("[Bezpečnostně-relevantní otázka, která v testu takto nebyla označena.]");
const QString kWarning1 =
    QStringLiteral("  Tento test obsahuje bezpečnostně-relevantní otázky zásadního významu. Při nesprávné  ");
const QString kWarning2 =
    QStringLiteral("        (nebo dokonce žádné) odpovědi se zkouška bohužel považuje za neúspěšnou!       ");
const QString kPictureLine = QStringLiteral("@Obrázek: [obr\\vodic.jpg]%120×90");
const QString kPictureMissing = QStringLiteral("Obrázek nebyl nalezen.");

// One question of each category: 1 open, 2 open safety-relevant, 3 closed, 4 closed
// safety-relevant with a picture stored with a Windows path.
QStringList smallBank()
{
    const QString sep = QStringLiteral("----------");
    return AssemblyWindowTest::bankWith({
        QStringLiteral("Popište Ohmův zákon."), QStringLiteral(":U = R * I"), sep,
        QStringLiteral("!Co uděláte při úrazu elektrickým proudem?"), QStringLiteral(":Vypnu proud a zavolám pomoc."), sep,
        QStringLiteral("Kolik je 2 + 2?"), QStringLiteral("a) 3"), QStringLiteral("*b) 4"), QStringLiteral("c) 5"), sep,
        QStringLiteral("!Který vodič je ochranný?"), QStringLiteral("@obr\\vodic.jpg"), QStringLiteral("a) hnědý"),
        QStringLiteral("*b) zelenožlutý"), sep,
    });
}

QStringList repeated(const QString &line, int n)
{
    QStringList out;
    for (int i = 0; i < n; ++i)
        out << line;
    return out;
}

QString rightAligned(const QString &u)
{
    return QString(87 - u.size(), QLatin1Char(' ')) + u;
}

// A paragraph of a rich preview as its runs joined by "|": "<style>:<text>" for a text run,
// "[picture WxH]" for a picture; an empty paragraph is the empty string.
QStringList richParagraphs(const RichPreview &view)
{
    QStringList out;
    for (int i = 0; i < view.ParagraphCount(); ++i) {
        QStringList runs;
        for (const RichRun &r : view.ParagraphRuns(i))
            runs << (r.picture ? QStringLiteral("[picture %1x%2]").arg(r.pictureSize.width()).arg(r.pictureSize.height())
                               : QString::number(r.style) + QLatin1Char(':') + r.text);
        out << runs.join(QLatin1Char('|'));
    }
    return out;
}

// The paragraph of the rich preview that shows the given line of the preview text, for a
// preview of one variant (one paragraph per line).
QString paragraphOf(const QStringList &rich, const QStringList &lines, const QString &line)
{
    EXPECT_EQ(rich.size(), lines.size());
    const qsizetype i = lines.indexOf(line);
    EXPECT_GE(i, 0) << line.toStdString();
    return rich.value(i, QStringLiteral("(no such line)"));
}

// A PNG picture whose header is sound and whose pixel data fail their checksum.
void writeUndecodablePicture(const QString &path, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(image.save(&buffer, "PNG"));
    const qsizetype data = bytes.indexOf("IDAT") + 4;
    ASSERT_GT(data, 4);
    for (qsizetype i = data; i < data + 8; ++i)
        bytes[i] = char(bytes[i] ^ 0x5A);
    testfiles::writeFile(path, bytes);
    QSize size;
    ASSERT_TRUE(fcVelikostObrazku(path, &size));
    ASSERT_TRUE(QImageReader(path).read().isNull());
}

QString idLine(const QString &variant, const QString &requested, const QString &counters, const QString &flags)
{
    return QStringLiteral("ID testu: [2.11g20240305140709, ") + variant + QStringLiteral(", ") + requested +
           QStringLiteral(", ") + counters + QStringLiteral(", ") + flags + QStringLiteral(", 1.9.2018]");
}

// --- Controls ----------------------------------------------------------------------------

TEST_F(SestavaWindow, FreezesTheControlsWhileRunningAndRestoresThemAfter)
{
    pressTest(writeCategoryBank(QStringLiteral("stav.txt"), 5, 12, 0, 1)); // no open safety-relevant question
    ASSERT_FALSE(form->TrackBar5->isEnabled());
    form->CheckBox2->setChecked(true);
    form->CheckBox1->setChecked(false); // one variant, no shuffling, TrackBar6 and CheckBox2 disabled
    form->CheckBox3->setChecked(false);
    form->Memo12->Add(QStringLiteral("výpis"));

    const std::vector<QWidget *> frozen = {form->TrackBar1, form->TrackBar2, form->TrackBar3, form->TrackBar4,
                                           form->TrackBar5, form->TrackBar6, form->CheckBox1, form->CheckBox2,
                                           form->CheckBox3, form->Button1,   form->Button2,   form->Button3,
                                           form->Button18,  form->Button19,  form->CheckBox33};
    const std::vector<QWidget *> lockedTabs = {form->TabSheet2, form->TabSheet3, form->TabSheet5, form->TabSheet8,
                                               form->TabSheet9};
    const std::vector<QWidget *> progress = {form->Panel8,       form->Panel9,       form->Image5,      form->StaticText20,
                                             form->StaticText21, form->StaticText22, form->StaticText23};
    int looks = 0;
    auto whileRunning = [&] {
        if (looks++ > 0)
            return;
        for (QWidget *w : frozen)
            EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
        for (QWidget *tab : lockedTabs)
            EXPECT_FALSE(tabShown(tab)) << tab->objectName().toStdString();
        EXPECT_TRUE(tabShown(form->TabSheet1));
        for (QWidget *w : progress)
            EXPECT_FALSE(w->isHidden()) << w->objectName().toStdString();
        EXPECT_EQ(form->StaticText20->text(), QStringLiteral("1"));
        EXPECT_EQ(form->StaticText21->text(), QStringLiteral("14"));
        EXPECT_EQ(form->Memo12->Count(), 0);
        EXPECT_EQ(form->Memo13->Count(), 0);
        EXPECT_EQ(form->Memo14->Count(), 0);
        EXPECT_FALSE(form->RichViewEdit1->HasText());
        EXPECT_FALSE(form->RichViewEdit2->HasText());
        // The window stays open while a run is under way.
        EXPECT_TRUE(form->probihaOperace());
        EXPECT_FALSE(form->close());
    };

    struct Run {
        const char *name;
        bool mixing;
        int variants;
        QString lastId;
        bool checkBox2Enabled, trackBar6Enabled;
    } runs[] = {
        {"without question mixing", false, 1, idLine("1.1", "5.0.8.1", "5.0.12.1", "000"), false, false},
        {"with question mixing and shuffling", true, 3,
         idLine("3.3", "5.0.8.1", "5.0.12.1", "110") + QStringLiteral(". ABCD -> DCBA!"), true, true},
    };
    for (const Run &r : runs) {
        if (r.mixing) {
            form->CheckBox1->setChecked(true);
            form->TrackBar6->setValue(r.variants);
            // What the previous run wrote must be gone while the next one runs.
            form->Memo12->Add(QStringLiteral("výpis"));
            ASSERT_GT(form->Memo13->Count(), 0);
        }
        looks = 0;
        form->setRandom(std::make_unique<WatchingRandom>(7, whileRunning));
        pressSestava();
        ASSERT_GT(looks, 0) << r.name;

        EXPECT_TRUE(platform.messages.isEmpty()) << r.name;
        EXPECT_EQ(form->StatusBar1->panelText(1), QStringLiteral("Hotovo.")) << r.name;
        EXPECT_EQ(form->PageControl1->currentWidget(), form->TabSheet2) << r.name;
        EXPECT_FALSE(form->probihaOperace()) << r.name;
        // Each track bar gets back the state it had; the category without questions stays locked.
        for (QWidget *w : {form->TrackBar1, form->TrackBar2, form->TrackBar3, form->TrackBar4})
            EXPECT_TRUE(w->isEnabled()) << r.name << ", " << w->objectName().toStdString();
        EXPECT_FALSE(form->TrackBar5->isEnabled()) << r.name;
        EXPECT_EQ(form->TrackBar6->isEnabled(), r.trackBar6Enabled) << r.name;
        EXPECT_EQ(form->CheckBox2->isEnabled(), r.checkBox2Enabled) << r.name;
        EXPECT_TRUE(form->CheckBox2->isChecked()) << r.name;
        for (QWidget *w : {static_cast<QWidget *>(form->CheckBox1), static_cast<QWidget *>(form->CheckBox3),
                           static_cast<QWidget *>(form->Button1), static_cast<QWidget *>(form->Button2),
                           static_cast<QWidget *>(form->Button3), static_cast<QWidget *>(form->Button18),
                           static_cast<QWidget *>(form->CheckBox33)})
            EXPECT_TRUE(w->isEnabled()) << r.name << ", " << w->objectName().toStdString();
        EXPECT_FALSE(form->Button19->isEnabled()) << r.name; // "a současně" is ticked
        for (QWidget *tab : lockedTabs)
            EXPECT_TRUE(tabShown(tab)) << r.name << ", " << tab->objectName().toStdString();
        for (QWidget *tab : {form->TabSheet4, form->TabSheet6, form->TabSheet7})
            EXPECT_FALSE(tabShown(tab)) << r.name << ", " << tab->objectName().toStdString();
        for (QWidget *w : progress)
            EXPECT_TRUE(w->isHidden()) << r.name << ", " << w->objectName().toStdString();

        const QStringList &questions = form->Memo13->Lines();
        EXPECT_EQ(questions.count(QStringLiteral("*")), r.variants) << r.name;
        EXPECT_EQ(form->Memo14->Lines().count(QStringLiteral("*")), r.variants) << r.name;
        EXPECT_EQ(form->testID, r.lastId) << r.name;
        EXPECT_TRUE(questions.contains(r.lastId)) << r.name;
        if (!r.mixing) {
            // The tick of CheckBox2 alone does not shuffle.
            for (const QString &line : questions.filter(QRegularExpression(QStringLiteral("^[a-i]\\) "))))
                EXPECT_TRUE(QStringList({"a) ano", "b) ne", "c) nevím", "a) vypnout", "b) zapnout"}).contains(line))
                    << line.toStdString();
        }
    }
}

// --- Progress on screen ------------------------------------------------------------------------

// The window repaints while the run goes on, no more than once per interval of the pump: the
// progress display shows each variant and the count still to draw as they change. The pump's
// clock here moves only when the generator draws a number.
TEST_F(SestavaWindow, ProgressDisplayIsPaintedAsTheRunGoesOn)
{
    pressTest(writeCategoryBank(QStringLiteral("prubeh.txt"), 10, 10, 4, 4));
    for (QSlider *bar : {form->TrackBar2, form->TrackBar3, form->TrackBar4, form->TrackBar5})
        bar->setValue(bar->maximum());
    form->CheckBox1->setChecked(true);
    form->TrackBar6->setValue(12);
    form->PageControl1->setCurrentWidget(form->TabSheet1);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    QCoreApplication::processEvents();

    qint64 clock = 0;
    qint64 step = 10; // ms a drawn number takes
    form->pumpa().setClock([&] { return clock; });
    form->setRandom(std::make_unique<WatchingRandom>(11, [&] { clock += step; }));
    struct Moment {
        bool running;
        QString variant; // the variant shown beside
        QString text;
    };
    PaintSpy<Moment> variant(form->StaticText20, [&] {
        return Moment{form->probihaOperace(), form->StaticText20->text(), form->StaticText20->text()};
    });
    PaintSpy<Moment> left(form->StaticText21, [&] {
        return Moment{form->probihaOperace(), form->StaticText20->text(), form->StaticText21->text()};
    });
    const auto whileRunning = [](const QList<Moment> &seen) {
        QList<Moment> running;
        for (const Moment &m : seen)
            if (m.running)
                running << m;
        return running;
    };
    pressSestava();
    ASSERT_TRUE(platform.messages.isEmpty()) << platform.messages.join(QLatin1Char('|')).toStdString();

    QStringList variants; // the variant numbers painted during the run, each once in order
    for (const Moment &m : whileRunning(variant.seen))
        if (variants.isEmpty() || variants.last() != m.text)
            variants << m.text;
    EXPECT_EQ(variants.join(QLatin1Char(' ')), QStringLiteral("1 2 3 4 5 6 7 8 9 10 11 12"));
    // The number still to draw, painted many times over, counts down within each variant.
    QSet<int> counts;
    const QList<Moment> countsSeen = whileRunning(left.seen);
    for (qsizetype i = 0; i < countsSeen.size(); ++i) {
        const int n = countsSeen[i].text.toInt();
        counts << n;
        EXPECT_TRUE(n >= 0 && n <= 28) << n;
        if (i > 0 && countsSeen[i - 1].variant == countsSeen[i].variant)
            EXPECT_LE(n, countsSeen[i - 1].text.toInt()) << "variant " << countsSeen[i].variant.toStdString();
    }
    EXPECT_GT(counts.size(), 10);
    // No more paints than the intervals the clock has gone through.
    EXPECT_LE(variant.seen.size(), clock / EventPump::kInterval + 1);
    EXPECT_LE(left.seen.size(), clock / EventPump::kInterval + 1);

    // The long preview texts reach their memos in parts between the passes, whole.
    ASSERT_GT(form->Memo13->Count(), 2000);
    EXPECT_EQ(form->Memo13->toPlainText(), form->Memo13->Lines().join(QLatin1Char('\n')));
    EXPECT_EQ(form->Memo14->toPlainText(), form->Memo14->Lines().join(QLatin1Char('\n')));

    // However many steps a run takes, none repaints before an interval has passed: with the
    // clock standing still, only the status message's own repaint at the end paints the window.
    step = 0;
    variant.seen.clear();
    left.seen.clear();
    pressSestava();
    EXPECT_LE(whileRunning(variant.seen).size(), 1);
    EXPECT_LE(whileRunning(left.seen).size(), 1);
}

// --- Preview text and rich previews -----------------------------------------------------------

TEST_F(SestavaWindow, PreviewTextLineForLineWithAndWithoutSafetyLabels)
{
    testfiles::writeJpeg(folder() + QStringLiteral("/obr/vodic.jpg"), 120, 90);
    pressTest(writeBank(QStringLiteral("maly.txt"), smallBank()));
    ASSERT_TRUE(platform.messages.isEmpty()) << platform.messages.join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(form->StaticText1->text(), QStringLiteral("4"));

    const QString threshold = rightAligned(QStringLiteral("80 % odpovědí: 3 (3,2) * celkem otázek: 4"));
    for (const bool hidden : {false, true}) {
        SCOPED_TRACE(hidden ? "labels hidden" : "labels shown");
        form->CheckBox3->setChecked(hidden);
        // The draw: category 0 takes question 1, category 1 question 3, category 2 question 2,
        // category 3 question 4.
        form->setRandom(std::make_unique<ScriptedRandom>(std::initializer_list<int>{0, 0, 1, 2, 2, 1, 3, 3}));
        pressSestava();
        ASSERT_TRUE(platform.messages.isEmpty()) << platform.messages.join(QLatin1Char('|')).toStdString();

        const QString id = idLine("1.1", "1.1.1.1", "1.1.1.1", hidden ? "101" : "100");
        QStringList questions = {id, QStringLiteral("Autor: Jan Novák"), "", "", "",
                                 QStringLiteral("+TEST: Fyzika 1   (VARIANTA testu č. 1)"), ""};
        if (!hidden)
            questions << kWarning1 << kWarning2 << "";
        questions << threshold << kSeparator;
        questions << QStringLiteral("1. Popište Ohmův zákon.") << repeated("", 10) << kSeparator;
        questions << QStringLiteral("2. Kolik je 2 + 2?") << "" << QStringLiteral("a) 3") << QStringLiteral("b) 4")
                  << QStringLiteral("c) 5") << "" << kSeparator;
        questions << QStringLiteral("3. Co uděláte při úrazu elektrickým proudem?");
        if (!hidden)
            questions << kLabel;
        questions << repeated("", hidden ? 10 : 9) << kSeparator;
        questions << QStringLiteral("4. Který vodič je ochranný?");
        if (!hidden)
            questions << kLabel;
        questions << "" << kPictureLine << "" << QStringLiteral("a) hnědý") << QStringLiteral("b) zelenožlutý") << ""
                  << kSeparator << QStringLiteral("*");

        const QString safety = hidden ? kNote : kLabel;
        const QStringList answers = {id, QStringLiteral("Autor: Jan Novák"), "", "",
                                     QStringLiteral("+TEST: Fyzika 1   (odpovědi VARIANTY testu č. 1)"), "",
                                     threshold, kSeparator,
                                     QStringLiteral("1. U = R * I"), kSeparator,
                                     QStringLiteral("2. b) "), kSeparator,
                                     QStringLiteral("3. Vypnu proud a zavolám pomoc."), safety, kSeparator,
                                     QStringLiteral("4. b) "), safety, kSeparator,
                                     QStringLiteral("*")};

        EXPECT_EQ(form->Memo13->Lines(), questions);
        EXPECT_EQ(form->Memo14->Lines(), answers);

        // A paragraph per line, in the style of its kind; the picture behind centring blanks,
        // (696 - 120) / 16 = 36 of them.
        const QStringList richQuestions = richParagraphs(*form->RichViewEdit1);
        const struct {
            QString line, paragraph;
        } questionParagraphs[] = {
            {id, QStringLiteral("2:") + id},
            {QStringLiteral("Autor: Jan Novák"), QStringLiteral("2:Autor: Jan Novák")},
            {QStringLiteral("+TEST: Fyzika 1   (VARIANTA testu č. 1)"), QStringLiteral("6:TEST: Fyzika 1   (VARIANTA testu č. 1)")},
            {threshold, QStringLiteral("0:") + threshold},
            {QStringLiteral("1. Popište Ohmův zákon."), QStringLiteral("0:1. Popište Ohmův zákon.")},
            {QString(), QString()},
            {QStringLiteral("b) 4"), QStringLiteral("0:b) 4")},
            {kPictureLine, QStringLiteral("0:                                    |[picture 120x90]")},
            {QStringLiteral("*"), QStringLiteral("0:*")},
        };
        for (const auto &p : questionParagraphs)
            EXPECT_EQ(paragraphOf(richQuestions, questions, p.line), p.paragraph);
        if (!hidden) {
            EXPECT_EQ(paragraphOf(richQuestions, questions, kLabel), QStringLiteral("3:[Bezpečnostně-relevantní otázka]"));
            EXPECT_EQ(paragraphOf(richQuestions, questions, kWarning2),
                      QStringLiteral("0:        (nebo dokonce žádné) odpovědi se zkouška bohužel považuje za neúspěšnou!       "));
        }

        const QStringList richAnswers = richParagraphs(*form->RichViewEdit2);
        EXPECT_EQ(paragraphOf(richAnswers, answers, QStringLiteral("+TEST: Fyzika 1   (odpovědi VARIANTY testu č. 1)")),
                  QStringLiteral("6:TEST: Fyzika 1   (odpovědi VARIANTY testu č. 1)"));
        EXPECT_EQ(paragraphOf(richAnswers, answers, QStringLiteral("2. b) ")), QStringLiteral("0:2. b) "));
        EXPECT_EQ(paragraphOf(richAnswers, answers, safety),
                  hidden ? QStringLiteral("5:[Bezpečnostně-relevantní otázka, která v testu takto nebyla označena.]")
                         : QStringLiteral("3:[Bezpečnostně-relevantní otázka]"));
    }
}

TEST_F(SestavaWindow, RichPreviewsCarryHeaderStylesAndSpaceBetweenVariants)
{
    testfiles::writeJpeg(folder() + QStringLiteral("/obr/vodic.jpg"), 120, 90);
    const QStringList header = {QStringLiteral("Střední škola"), QStringLiteral("+PÍSEMNÁ ZKOUŠKA"), QStringLiteral("+"),
                                QStringLiteral("Jméno: ....................")};
    testfiles::writeCp1250Lines(folder() + QStringLiteral("/Hlavicka.txt"), header);
    pressTest(writeBank(QStringLiteral("maly.txt"), smallBank()));
    form->TrackBar6->setValue(3);
    form->setRandom(std::make_unique<DefaultRandom>(4));
    pressSestava();
    ASSERT_TRUE(platform.messages.isEmpty()) << platform.messages.join(QLatin1Char('|')).toStdString();

    const QStringList &questions = form->Memo13->Lines();
    const QStringList &answers = form->Memo14->Lines();
    // The header goes unchanged into every question sheet, after the author and two empty lines.
    EXPECT_EQ(questions.mid(2, 6), QStringList({"", ""}) + header);
    EXPECT_EQ(questions.count(QStringLiteral("+PÍSEMNÁ ZKOUŠKA")), 3);
    EXPECT_EQ(answers.count(QStringLiteral("+PÍSEMNÁ ZKOUŠKA")), 0);
    EXPECT_EQ(questions.count(QStringLiteral("*")), 3);
    EXPECT_EQ(questions.count(kPictureLine), 3);

    // A paragraph per line, and one empty paragraph more between two variants. A header line
    // marked "+" is bold without its mark; the mark alone makes an empty paragraph.
    const QStringList rich = richParagraphs(*form->RichViewEdit1);
    ASSERT_EQ(rich.size(), questions.size() + 2);
    EXPECT_EQ(rich.mid(2, 6), QStringList({"", "", "0:Střední škola", "4:PÍSEMNÁ ZKOUŠKA", "", "0:Jméno: ...................."}));
    const qsizetype end = rich.indexOf(QStringLiteral("0:*"));
    ASSERT_GT(end, 0);
    EXPECT_EQ(rich[end + 1], QString());
    EXPECT_TRUE(rich[end + 2].startsWith(QStringLiteral("2:ID testu: [2.11g20240305140709, 2.3, "))) << rich[end + 2].toStdString();
    EXPECT_EQ(rich.mid(end + 2 + 2, 6), rich.mid(2, 6));
    EXPECT_EQ(rich.count(QStringLiteral("0:*")), 3);

    const QStringList richAnswers = richParagraphs(*form->RichViewEdit2);
    ASSERT_EQ(richAnswers.size(), answers.size() + 2);
    EXPECT_EQ(richAnswers.mid(4, 1), QStringList({"6:TEST: Fyzika 1   (odpovědi VARIANTY testu č. 1)"}));
    EXPECT_FALSE(richAnswers.contains(QStringLiteral("4:PÍSEMNÁ ZKOUŠKA")));
}

// The two small lines that open every variant are drawn in the desktop's grey text colour in
// both previews; the lines around them keep the default text colour.
TEST_F(SestavaWindow, IdentificationAndAuthorLinesAreInTheGreyOfDisabledText)
{
    pressTest(writeCategoryBank(QStringLiteral("sedy.txt"), 2, 2, 0, 0));
    form->TrackBar6->setValue(2);
    pressSestava();
    ASSERT_TRUE(platform.messages.isEmpty()) << platform.messages.join(QLatin1Char('|')).toStdString();

    const QColor grey = QGuiApplication::palette().color(QPalette::Disabled, QPalette::Text);
    for (RichPreview *view : {form->RichViewEdit1, form->RichViewEdit2}) {
        SCOPED_TRACE(view->objectName().toStdString());
        int greyLines = 0;
        for (int i = 0; i < view->ParagraphCount(); ++i) {
            const QString text = view->ParagraphText(i);
            const bool small = text.startsWith(QStringLiteral("ID testu: ")) || text.startsWith(QStringLiteral("Autor: "));
            greyLines += small ? 1 : 0;
            for (const RichRun &run : view->ParagraphRuns(i)) {
                if (run.picture)
                    continue;
                const QTextCharFormat format = form->RVStyle1.format(run.style);
                if (small)
                    EXPECT_EQ(format.foreground().color(), grey) << text.toStdString();
                else
                    EXPECT_EQ(format.foreground().style(), Qt::NoBrush) << text.toStdString();
            }
        }
        EXPECT_EQ(greyLines, 4); // two variants
    }
}

// --- Header check ------------------------------------------------------------------------------

TEST_F(SestavaWindow, HeaderOfMoreThanThirtyLinesRefusesPdfUntilTheNextAssembly)
{
    testfiles::writeJpeg(folder() + QStringLiteral("/obr/vodic.jpg"), 120, 90);
    pressTest(writeBank(QStringLiteral("maly.txt"), smallBank()));
    form->setRandom(std::make_unique<DefaultRandom>(1));
    const QString refusal =
        QStringLiteral("Hlavička testu může mít nejvýše 30 řádků a má 31 řádků.\r\nGenerování PDF souboru nebude "
                       "povoleno.\r\n\r\nDalší možnosti řešení problému:\r\na) upravit hlavičku testu pomocí editoru "
                       "hlavičky.");
    struct Case {
        int lines;
        QStringList messages; // all messages so far
        bool pdf;
    } cases[] = {
        {31, {refusal}, false},
        {30, {refusal}, true}, // exactly 30 passes, and the refusal ends with the next assembly
        {31, {refusal, refusal}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.lines);
        QStringList header;
        for (int i = 1; i <= c.lines; ++i)
            header << QStringLiteral("Řádek hlavičky %1").arg(i);
        testfiles::writeCp1250Lines(folder() + QStringLiteral("/Hlavicka.txt"), header);
        pressSestava();
        EXPECT_EQ(platform.messages, c.messages);
        EXPECT_EQ(form->Button18->isEnabled(), c.pdf);
        EXPECT_EQ(form->CheckBox33->isEnabled(), c.pdf);
        EXPECT_FALSE(form->Button19->isEnabled());
        // The variant is written all the same, and the run is complete.
        EXPECT_EQ(form->Memo13->Lines().count(QStringLiteral("Řádek hlavičky %1").arg(c.lines)), 1);
        EXPECT_EQ(form->Memo13->Lines().count(QStringLiteral("*")), 1);
        EXPECT_EQ(form->StatusBar1->panelText(1), QStringLiteral("Hotovo."));
        EXPECT_EQ(form->PageControl1->currentWidget(), form->TabSheet2);
        EXPECT_TRUE(form->Button3->isEnabled());
    }
}

// --- Runs that must not complete ---------------------------------------------------------------

TEST_F(SestavaWindow, ShortfallAfterAnEditorChangeIsRefusedBeforeAnythingIsCleared)
{
    const QString path = writeCategoryBank(QStringLiteral("malo.txt"), 5, 12, 0, 1);
    pressTest(path);
    form->setRandom(std::make_unique<DefaultRandom>(3));
    pressSestava();
    ASSERT_TRUE(platform.messages.isEmpty());
    form->Memo12->Add(QStringLiteral("výpis"));
    const QStringList questions = form->Memo13->Lines();
    const QStringList answers = form->Memo14->Lines();
    const QStringList rich = richParagraphs(*form->RichViewEdit1);

    // The editor turns open question 1 into a closed one and stores it by moving on: the store
    // now holds 4 open questions while the track bar still asks for 5.
    ASSERT_EQ(form->Nr, 1);
    form->CheckBox5->setChecked(true);
    form->Button7Click();
    ASSERT_TRUE(form->Otazka[1].UZ);
    ASSERT_FALSE(form->Otazka[1].OT);
    ASSERT_EQ(form->TrackBar2->value(), 5);
    EXPECT_TRUE(form->Button3->isHidden());
    const auto store = std::make_unique<TZasobnikOtazek>(form->Otazka);

    auto *random = new WatchingRandom(3, nullptr);
    form->setRandom(std::unique_ptr<RandomSource>(random));
    pressSestava();

    EXPECT_EQ(platform.messages, QStringList(QStringLiteral("Sestavu nelze provést: test obsahuje méně otevřených otázek "
                                                            "(4), než kolik jich má sestava obsahovat (5).")));
    EXPECT_EQ(random->randomizeCalls, 0);
    EXPECT_EQ(random->draws, 0);
    EXPECT_EQ(form->Memo12->Lines(), QStringList(QStringLiteral("výpis")));
    EXPECT_EQ(form->Memo13->Lines(), questions);
    EXPECT_EQ(form->Memo14->Lines(), answers);
    EXPECT_EQ(richParagraphs(*form->RichViewEdit1), rich);
    // The earlier complete run stays printable; nothing was locked or hidden.
    EXPECT_TRUE(form->Button18->isEnabled());
    EXPECT_TRUE(form->CheckBox33->isEnabled());
    for (QWidget *w : {static_cast<QWidget *>(form->TrackBar1), static_cast<QWidget *>(form->TrackBar2),
                       static_cast<QWidget *>(form->CheckBox1), static_cast<QWidget *>(form->Button1),
                       static_cast<QWidget *>(form->Button3)})
        EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
    for (QWidget *tab : {form->TabSheet2, form->TabSheet3, form->TabSheet5, form->TabSheet8, form->TabSheet9})
        EXPECT_TRUE(tabShown(tab)) << tab->objectName().toStdString();
    EXPECT_TRUE(form->Panel8->isHidden());
    EXPECT_FALSE(form->probihaOperace());
    for (int q = 0; q < kKapacitaZasobniku; ++q)
        ASSERT_TRUE(sameRecord(form->Otazka[q], (*store)[q])) << "record " << q;
}

TEST_F(SestavaWindow, MissingPictureStopsTheRunRestoresTheControlsAndKeepsPdfDisabled)
{
    // The picture is there when the bank is loaded and goes missing afterwards.
    const QString picture = testfiles::writeJpeg(folder() + QStringLiteral("/obr/vodic.jpg"), 120, 90);
    pressTest(writeBank(QStringLiteral("maly.txt"), smallBank()));
    ASSERT_TRUE(platform.messages.isEmpty()) << platform.messages.join(QLatin1Char('|')).toStdString();
    const auto store = std::make_unique<TZasobnikOtazek>(form->Otazka);
    const QString editorText = form->Memo1->text();
    form->setRandom(std::make_unique<DefaultRandom>(5));

    enum Picture { Missing, Readable, Undecodable, Fifo };
    struct Case {
        const char *name;
        Picture picture;
        bool untickTogether; // untick "a současně" before the run, so "PDF odpovědi" is enabled
    } cases[] = {
        {"picture missing", Missing, false},
        {"picture readable", Readable, true},
        // Its size can be read, the picture itself cannot: the rich preview fails to load it.
        {"picture that cannot be decoded", Undecodable, false},
        // Opening a FIFO would wait for a writer for ever; it counts as missing.
        {"picture replaced by a FIFO", Fifo, false},
    };
    int stops = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(picture);
        if (c.picture == Readable)
            testfiles::writeJpeg(picture, 120, 90);
        else if (c.picture == Undecodable)
            writeUndecodablePicture(picture, 120, 90);
        std::unique_ptr<testfiles::FifoWatchdog> fifo;
        if (c.picture == Fifo) {
            fifo = std::make_unique<testfiles::FifoWatchdog>(picture);
            ASSERT_TRUE(fifo->created());
        }
        if (c.untickTogether)
            form->CheckBox33->setChecked(false);
        pressSestava();
        if (fifo)
            EXPECT_FALSE(fifo->hadToUnblock());

        const bool complete = c.picture == Readable;
        stops += complete ? 0 : 1;
        EXPECT_EQ(platform.messages, repeated(kPictureMissing, stops));
        // The controls come back either way.
        for (QWidget *w : {static_cast<QWidget *>(form->TrackBar1), static_cast<QWidget *>(form->TrackBar2),
                           static_cast<QWidget *>(form->TrackBar3), static_cast<QWidget *>(form->TrackBar4),
                           static_cast<QWidget *>(form->TrackBar5), static_cast<QWidget *>(form->TrackBar6),
                           static_cast<QWidget *>(form->CheckBox1), static_cast<QWidget *>(form->CheckBox2),
                           static_cast<QWidget *>(form->CheckBox3), static_cast<QWidget *>(form->Button1),
                           static_cast<QWidget *>(form->Button2), static_cast<QWidget *>(form->Button3)})
            EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
        for (QWidget *tab : {form->TabSheet2, form->TabSheet3, form->TabSheet5, form->TabSheet8, form->TabSheet9})
            EXPECT_TRUE(tabShown(tab)) << tab->objectName().toStdString();
        for (QWidget *w : std::initializer_list<QWidget *>{form->Panel8, form->Panel9, form->Image5})
            EXPECT_TRUE(w->isHidden()) << w->objectName().toStdString();
        EXPECT_FALSE(form->probihaOperace());

        // Only a complete run may be printed and is announced as done.
        EXPECT_EQ(form->Button18->isEnabled(), complete);
        EXPECT_EQ(form->CheckBox33->isEnabled(), complete);
        EXPECT_EQ(form->Button19->isEnabled(), complete);
        EXPECT_EQ(form->Memo13->Lines().contains(QStringLiteral("*")), complete);
        EXPECT_EQ(form->Memo14->Lines().contains(QStringLiteral("*")), complete);
        // A picture whose size cannot be read writes nothing of its block; one that fails only in
        // the rich preview has its lines written already.
        EXPECT_EQ(form->Memo13->Lines().contains(kPictureLine), c.picture == Readable || c.picture == Undecodable);
        EXPECT_EQ(form->PageControl1->currentWidget(), complete ? form->TabSheet2 : form->TabSheet1);
        if (&c == &cases[0])
            EXPECT_NE(form->StatusBar1->panelText(1), QStringLiteral("Hotovo."));

        // Nothing of the bank or the editor is lost, and no other program is started.
        EXPECT_EQ(form->NrMax, 4);
        EXPECT_EQ(form->Memo1->text(), editorText);
        for (int q = 0; q < kKapacitaZasobniku; ++q)
            ASSERT_TRUE(sameRecord(form->Otazka[q], (*store)[q])) << "record " << q;
        EXPECT_TRUE(platform.openedDocuments.isEmpty());
    }
}

// --- The store ---------------------------------------------------------------------------------

TEST_F(SestavaWindow, ShuffledRunsLeaveTheStoreAsItWas)
{
    testfiles::writeJpeg(folder() + QStringLiteral("/obr/mapa.jpg"), 60, 40);
    const QString sep = QStringLiteral("----------");
    pressTest(writeBank(QStringLiteral("michani.txt"),
                        bank({QStringLiteral("Popište řeku Vltavu."), QStringLiteral(":Teče Prahou."), sep,
                              QStringLiteral("Hlavní město?"), QStringLiteral("a) Praha"), QStringLiteral("*b) Brno"),
                              QStringLiteral("c) Ostrava"), QStringLiteral("@obr/mapa.jpg"), QStringLiteral("d) Plzeň"), sep,
                              QStringLiteral("Sudá čísla?"), QStringLiteral("*a) 2"), QStringLiteral("b) 3"),
                              QStringLiteral("*c) 4"), sep,
                              QStringLiteral("!Co je nebezpečné?"), QStringLiteral("a) voda"), QStringLiteral("*b) "),
                              QStringLiteral("@obr/mapa.jpg"), QStringLiteral("c) vzduch"), sep})));
    ASSERT_TRUE(platform.messages.isEmpty()) << platform.messages.join(QLatin1Char('|')).toStdString();
    const auto store = std::make_unique<TZasobnikOtazek>(form->Otazka);
    const int nr = form->Nr;
    const QString editorText = form->Memo1->text();
    QStringList inStoredPlace; // the labelled answers as they stand in the store
    for (int q = 1; q <= form->NrMax; ++q)
        for (int i = 0; i < kPocetOdpovedi; ++i)
            if (fcOdpovedPritomna(form->Otazka[q], i))
                inStoredPlace << fcPopisekOdpovedi(i) + form->Otazka[q].*kOdpovedText[i];

    form->TrackBar6->setValue(5);
    form->CheckBox2->setChecked(true);
    int moved = 0;
    for (std::uint64_t seed = 1; seed <= 4; ++seed) {
        SCOPED_TRACE(seed);
        form->setRandom(std::make_unique<DefaultRandom>(seed));
        pressSestava();
        ASSERT_TRUE(platform.messages.isEmpty()) << platform.messages.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(form->testID.endsWith(QStringLiteral(", 111, 1.9.2018]. ABCD -> DCBA!")))
            << form->testID.toStdString();
        const QStringList labelled =
            form->Memo13->Lines().filter(QRegularExpression(QStringLiteral("^[a-i]\\) ")));
        EXPECT_EQ(labelled.size(), 5 * 10); // every closed question in every variant
        for (const QString &line : labelled) {
            EXPECT_FALSE(QRegularExpression(QStringLiteral("^[a-i]\\) [a-i]\\) ")).match(line).hasMatch())
                << line.toStdString();
            moved += inStoredPlace.contains(line) ? 0 : 1;
        }
        for (int q = 0; q < kKapacitaZasobniku; ++q)
            ASSERT_TRUE(sameRecord(form->Otazka[q], (*store)[q])) << "record " << q;
        EXPECT_EQ(form->Nr, nr);
        EXPECT_EQ(form->Memo1->text(), editorText);
    }
    EXPECT_GT(moved, 0); // the answers were shuffled indeed
}

} // namespace
