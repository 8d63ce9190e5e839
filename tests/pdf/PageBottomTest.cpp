// Pages that end near the bottom of the paper: every line, picture and continuation note a
// page prints lies wholly above the paper's edge, and pages end where the row count puts them
// wherever that already holds.
#include "pdf/PageBreaking.h"
#include "pdf/SheetLayout.h"

#include "../assembly/AssemblyFixtures.h"
#include "PreviewLines.h"
#include "QtPrinters.h"
#include "TestFiles.h"

#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <set>

using namespace pdf;

namespace {

const TextGrid kGrid = textGrid(a4Canvas(96));

QString show(const QStringList &list)
{
    return QLatin1Char('[') + list.join(QLatin1String(", ")) + QLatin1Char(']');
}

// The page ends of a preview text: with pages kept on the A4 paper, or counted in rows alone.
struct Broken {
    BreakResult result = BreakResult::Ok;
    QStringList pageEnds;
};
Broken breakText(const QStringList &lines, bool keepBreaksAfterPictures, bool onPaper)
{
    WorkLists lists;
    Broken broken;
    broken.result = breakPages(lines, kGrid.pdfFontY, keepBreaksAfterPictures, lists,
                               onPaper ? std::optional<Paper>(kA4Paper) : std::nullopt);
    broken.pageEnds = lists.pageEnds;
    return broken;
}

// What the laid-out sheets put below the paper's edge, one entry per item: the variant, the
// page within it and the text or picture. A text line takes the full height of a 10 pt line.
struct OffPaper {
    int variant;
    QString what;
};
QList<OffPaper> offPaper(const QStringList &lines, const QStringList &pageEnds, PdfSheet sheet)
{
    static const QRegularExpression header(QStringLiteral("^Strana (\\d+) \\(VARIANTA testu č. (\\d+)\\)$"));
    QList<OffPaper> off;
    for (const Page &page : layoutSheets(lines, pageEnds, kGrid, sheet, false)) {
        const QRegularExpressionMatch m = header.match(page.items.first().text);
        for (const DrawItem &item : page.items) {
            const bool picture = item.kind == DrawItem::Kind::Picture;
            if (item.y + (picture ? item.height : kA4Paper.textHeight) > kA4Paper.height)
                off.append({m.captured(2).toInt(), QStringLiteral("page %1, y %2: %3")
                                                       .arg(m.captured(1))
                                                       .arg(item.y)
                                                       .arg(picture ? QStringLiteral("picture ") + item.path
                                                                    : item.text)});
        }
    }
    return off;
}

QString show(const QList<OffPaper> &off)
{
    QStringList items;
    for (const OffPaper &o : off)
        items << QStringLiteral("variant %1 %2").arg(o.variant).arg(o.what);
    return show(items);
}

// The page ends of each variant, keyed by variant number (1 on).
std::map<int, QStringList> byVariant(const QStringList &pageEnds)
{
    std::map<int, QStringList> variants;
    int variant = 1;
    for (const QString &entry : pageEnds) {
        variants[variant] << entry;
        if (entry.startsWith(QLatin1Char('*')))
            ++variant;
    }
    return variants;
}

// The preview text the generator writes for one variant of two open questions whose pictures
// are 400 x 230 and 400 x 300 pixels, without a test header file.
struct TwoPictureVariant {
    RecordingSheets sheets;

    TwoPictureVariant()
    {
        QTemporaryDir dir; // no "Hlavicka.txt" in the current directory
        const testfiles::CurrentFolder inDir(dir.path());
        auto store = std::make_unique<TZasobnikOtazek>();
        (*store)[1] = openQuestion(QStringLiteral("Popište děj na prvním obrázku."), QStringLiteral("Klíč 1"));
        (*store)[1].obrOtazka = QStringLiteral("obr/první.jpg");
        (*store)[2] = openQuestion(QStringLiteral("Popište děj na druhém obrázku."), QStringLiteral("Klíč 2"));
        (*store)[2].obrOtazka = QStringLiteral("obr/druhý.jpg");
        sheets.sizes = {{QStringLiteral("obr/první.jpg"), QSize(400, 230)},
                        {QStringLiteral("obr/druhý.jpg"), QSize(400, 300)}};
        TNastaveniSestavy settings;
        settings.pocty.cntPosOT = 2;
        settings.celkemOtazek = QStringLiteral("2");
        settings.testNazev = QStringLiteral("Fyzika");
        settings.cntOT = 2;
        ScriptedRandom draw{0, 0, 0, 1}; // category 0 (open), question 1; then question 2
        const TVysledekSestavy run = procSestava(*store, 2, settings, draw, [] { return QDateTime(); }, sheets.listy);
        EXPECT_EQ(run.stav, TVysledekSestavy::Hotovo);
    }
};

} // namespace

// Both pictures lie on the first page; its last counted row is 73. The page would end on the
// empty line after the second picture (print row 64, 9 rows above), so the look-ahead moves the
// end to the separator on row 75, and the end-of-variant line right after it takes that place
// in cleaning: the page would end on row 76, y = 1120, with the "*" and the generator hash below
// the paper's edge. It ends on the separator instead, and the last line goes to a page of its own.
TEST(PdfPageBottom, TwoPicturesOnTheFirstPageOfAVariant)
{
    const TwoPictureVariant variant;
    const QStringList &lines = variant.sheets.otazky.lines;
    ASSERT_EQ(lines.size(), 40) << show(lines).toStdString();

    const QStringList markers = markerList(lines, kGrid.pdfFontY);
    EXPECT_EQ(markers, QStringList({"=8", "@11", "#obr/první.jpg", ">400", "^230", "|16", "~12", "=23", "@26",
                                    "#obr/druhý.jpg", ">400", "^300", "|21", "~27", "=38", "*39"}));
    const QStringList printRows = printRowMarkerList(markers);
    EXPECT_EQ(printRows, QStringList({"=8", "@11", "#obr/první.jpg", ">400", "^230", "|16", "~28", "=39", "@42",
                                      "#obr/druhý.jpg", ">400", "^300", "|21", "~64", "=75", "*76"}));
    // "Nedělit text otázek" unticked: a page may end after a picture.
    EXPECT_EQ(breakCandidateList(printRows, true), QStringList({"=8", "~28", "=39", "~64", "=75", "*76"}));

    const Broken counted = breakText(lines, true, false);
    ASSERT_EQ(counted.result, BreakResult::Ok);
    EXPECT_EQ(counted.pageEnds, QStringList({"*76"}));
    const QList<OffPaper> countedOff = offPaper(lines, counted.pageEnds, PdfSheet::Questions);
    ASSERT_EQ(countedOff.size(), 2) << show(countedOff).toStdString();
    EXPECT_EQ(countedOff[0].what, QStringLiteral("page 1, y 1120: *"));
    EXPECT_EQ(countedOff[1].what, QStringLiteral("page 1, y 1120: ") + generatorHashLine());

    WorkLists lists;
    ASSERT_EQ(breakPages(lines, kGrid.pdfFontY, true, lists, kA4Paper), BreakResult::Ok);
    EXPECT_EQ(lists.pageEnds, QStringList({"75", "*76"}));
    EXPECT_TRUE(lists.markers.isEmpty());
    EXPECT_TRUE(lists.printRowMarkers.isEmpty());
    EXPECT_TRUE(lists.candidates.isEmpty());
    EXPECT_TRUE(lists.variantEnds.isEmpty());
    EXPECT_TRUE(offPaper(lines, lists.pageEnds, PdfSheet::Questions).isEmpty());

    // With "Nedělit text otázek" ticked the page ends on separators only and fits as counted.
    EXPECT_EQ(breakText(lines, false, true).pageEnds, QStringList({"39", "*76"}));
}

// Pages whose counted end lies at the bottom of the paper, by the row that the last printed
// item would take: body row 75 (y = 1106) is the last that a text line fits on whole.
TEST(PdfPageBottom, PagesEndAboveThePapersEdge)
{
    struct Case {
        const char *name;
        std::function<void(PreviewLines &)> build;
        QStringList counted; // the page ends by the row count alone
        QString firstOff;    // what the first of those pages puts below the paper's edge first
        QStringList onPaper; // kept on the paper
    };
    // Small pictures (a band of one row each) from row `firstSmall` up to `row`, after a larger
    // picture whose band ends just above them: the rows after them are places to end one row
    // apart, so a page counted to end on `firstSmall` moves on to `row`.
    const auto smallPicturesUntil = [](PreviewLines &t, qint64 firstSmall, qint64 row) {
        t.pictureEndingBefore(firstSmall, 100);
        while (t.row() < row)
            t.picture(QStringLiteral("obr/malý.jpg"), 20, 10);
    };
    const Case cases[] = {
        {"first page: the end-of-variant line on row 76, after the look-ahead and cleaning",
         [](PreviewLines &t) {
             t.textUntil(30).separator().pictureEndingBefore(64, 100).line(QString());
             t.textUntil(75).separator().end();
         },
         {"*76"}, "page 1, y 1120: *", {"75", "*76"}},
        {"first page: a text line on row 75 fits",
         [](PreviewLines &t) {
             t.textUntil(30).separator().pictureEndingBefore(64, 100).line(QString());
             t.textUntil(75).separator().line(QStringLiteral("Poslední řádek")).textUntil(90).end();
         },
         {"75", "*90"}, "", {"75", "*90"}},
        {"first page: the continuation note under row 75, after the look-ahead",
         [](PreviewLines &t) {
             t.textUntil(30).separator().pictureEndingBefore(64, 100).line(QString());
             t.pictureEndingBefore(75, 60).line(QStringLiteral("+Tučný řádek pod obrázkem")).textUntil(100).end();
         },
         {"75", "*100"}, "page 1, y 1120: " + continuationNote(), {"64", "*100"}},
        {"first page: a bold line on row 76 after small pictures",
         [&](PreviewLines &t) {
             t.textUntil(30).separator();
             smallPicturesUntil(t, 73, 76);
             t.line(QStringLiteral("+Tučný řádek")).textUntil(100).end();
         },
         {"76", "*100"}, "page 1, y 1120: Tučný řádek", {"74", "*100"}},
        {"later page: a small picture on row 76",
         [&](PreviewLines &t) {
             t.textUntil(50).separator();
             smallPicturesUntil(t, 50 + 73, 50 + 78);
             t.line(QString()).textUntil(140).end();
         },
         {"50", "128", "*140"}, "page 2, y 1122: picture obr/malý.jpg", {"50", "125", "*140"}},
        // Two places to end on row 60: the look-ahead from the first to the second stays on the
        // row, and the next page is counted from row 74, the row under consideration.
        {"later page: counted from the row under consideration after a look-ahead on one row",
         [](PreviewLines &t) {
             t.textUntil(10).separator().pictureEndingBefore(60, 100).separator();
             t.textUntil(100).separator().textUntil(130).separator().textUntil(145).end();
         },
         {"60", "*145"}, "page 2, y 1120: Text na řádku 137", {"60", "130", "*145"}},
        {"later page: 76 rows, the end-of-variant line on row 75, fit",
         [](PreviewLines &t) {
             t.textUntil(50).separator().textUntil(80).separator().pictureEndingBefore(114, 100).line(QString());
             t.textUntil(125).separator().end();
         },
         {"50", "*126"}, "", {"50", "*126"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PreviewLines text;
        c.build(text);
        const Broken counted = breakText(text.lines, true, false);
        ASSERT_EQ(counted.result, BreakResult::Ok);
        EXPECT_EQ(counted.pageEnds, c.counted) << show(counted.pageEnds).toStdString();
        const QList<OffPaper> countedOff = offPaper(text.lines, counted.pageEnds, PdfSheet::Answers);
        EXPECT_EQ(countedOff.isEmpty() ? QString() : countedOff.first().what, c.firstOff)
            << show(countedOff).toStdString();

        const Broken kept = breakText(text.lines, true, true);
        ASSERT_EQ(kept.result, BreakResult::Ok);
        EXPECT_EQ(kept.pageEnds, c.onPaper) << show(kept.pageEnds).toStdString();
        const QList<OffPaper> keptOff = offPaper(text.lines, kept.pageEnds, PdfSheet::Answers);
        EXPECT_TRUE(keptOff.isEmpty()) << show(keptOff).toStdString();
    }
}

namespace {

// A bank, a test header and the settings of a run, made at random from one seed; the generator
// itself writes the sheets. Pictures are known by their sizes only.
class RandomRun {
public:
    explicit RandomRun(std::uint64_t seed) : m_random(seed)
    {
        for (int i = 0; i < 30; ++i) {
            switch (m_random.Random(20)) {
            case 0: m_header << PreviewLines::separatorLine(); break;
            case 1: {
                const QString path = picture(40);
                m_header << PreviewLines::pictureLine(path, m_sizes[path].width(), m_sizes[path].height());
                break;
            }
            case 2: case 3: case 4: m_header << QLatin1Char('+') + words(1, 8); break;
            default: m_header << words(0, 12); break;
            }
        }

        m_count = 2 + m_random.Random(14);
        for (int i = 1; i <= m_count; ++i) {
            TOtazka &q = (*m_store)[i];
            q.BR = m_random.Random(5) == 0;
            q.Otazka = words(1, 60);
            if (m_random.Random(3) < 2) {
                q.OT = true;
                q.Odpoved = words(0, 40);
                if (m_random.Random(5) < 3)
                    q.obrOtazka = picture(450);
                if (m_random.Random(5) == 0)
                    q.obrOdpoved = picture(450);
            } else {
                q.UZ = true;
                if (m_random.Random(10) < 3)
                    q.obrOtazka = picture(450);
                for (int a = 1 + m_random.Random(kPocetOdpovedi); a > 0; --a) {
                    const int letter = kPocetOdpovedi - a;
                    q.*kOdpovedText[letter] = words(1, 20);
                    q.*kOdpovedSpravna[letter] = m_random.Random(3) == 0;
                    if (m_random.Random(4) == 0)
                        q.*kOdpovedObrazek[letter] = picture(200);
                }
            }
            for (int g = 0; g < kPocetKategorii; ++g)
                m_counters[g] += fcVKategorii(q, g);
        }

        TPozadovanePocty &pocty = m_settings.pocty;
        // Variants of a few questions, so that many of them end near the bottom of a first page.
        const auto some = [this](int available) { return m_random.Random(std::min(available, 2) + 1); };
        pocty = {some(m_counters[kKatOT]), some(m_counters[kKatUZ]), some(m_counters[kKatOTBR]),
                 some(m_counters[kKatUZBR])};
        if (pocty.cntPosOT + pocty.cntPosUZ + pocty.cntPosOTBR + pocty.cntPosUZBR == 0)
            (m_counters[kKatOT] > 0 ? pocty.cntPosOT : pocty.cntPosUZ) = 1;
        m_settings.cntPosKopie = 1 + m_random.Random(3);
        m_settings.mMix = m_random.Random(2) == 0;
        m_settings.mMixABC = m_settings.mMix && m_random.Random(2) == 0;
        m_settings.mHideBR = m_random.Random(2) == 0;
        m_settings.celkemOtazek = QString::number(pocty.cntPosOT + pocty.cntPosUZ + pocty.cntPosOTBR + pocty.cntPosUZBR);
        m_settings.autor = QStringLiteral("Jan Novák");
        m_settings.testNazev = QStringLiteral("Fyzika");
        m_settings.testDatum = QStringLiteral("1.9.2018");
        m_settings.cntOT = m_counters[kKatOT];
        m_settings.cntUZ = m_counters[kKatUZ];
        m_settings.cntOTBR = m_counters[kKatOTBR];
        m_settings.cntUZBR = m_counters[kKatUZBR];
    }

    // Writes the first `headerLines` lines of the test header into the current directory and
    // runs the generator.
    bool write(RecordingSheets &sheets, int headerLines)
    {
        testfiles::writeCp1250Lines(QStringLiteral("Hlavicka.txt"), m_header.mid(0, headerLines));
        sheets.sizes = m_sizes;
        const TVysledekSestavy run = procSestava(*m_store, m_count, m_settings, m_random,
                                                 [] { return QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)); }, sheets.listy);
        return run.stav == TVysledekSestavy::Hotovo;
    }

private:
    QString words(int least, int most)
    {
        QStringList list;
        for (int n = least + m_random.Random(most - least + 1); n > 0; --n)
            list << QString(2 + m_random.Random(9), QChar(u'a' + m_random.Random(26)));
        return list.join(QLatin1Char(' '));
    }
    // A new picture path, its size at random: up to 650 wide and `height` high.
    QString picture(int height)
    {
        const QString path = QStringLiteral("obr/%1.jpg").arg(m_sizes.size());
        m_sizes.insert(path, QSize(1 + m_random.Random(650), 1 + m_random.Random(height)));
        return path;
    }

    DefaultRandom m_random;
    QStringList m_header;
    QHash<QString, QSize> m_sizes;
    std::unique_ptr<TZasobnikOtazek> m_store = std::make_unique<TZasobnikOtazek>();
    int m_count = 0;
    int m_counters[kPocetKategorii] = {};
    TNastaveniSestavy m_settings;
};

// How the page ends of many preview texts compared with the row count alone.
struct Tally {
    int variants = 0; // variants broken both ways
    int mended = 0;   // of them, variants that the count puts partly below the paper's edge
};

// Breaks the text both ways: kept on the paper, no page puts anything below its edge; every
// variant whose pages the count keeps on the paper ends its pages where the count puts them,
// and every other one ends them elsewhere.
void comparePageEnds(const QStringList &lines, PdfSheet sheet, bool keepBreaksAfterPictures, Tally &tally)
{
    const Broken counted = breakText(lines, keepBreaksAfterPictures, false);
    const Broken kept = breakText(lines, keepBreaksAfterPictures, true);
    if (counted.result != BreakResult::Ok)
        return; // a question longer than a page
    ASSERT_EQ(kept.result, BreakResult::Ok) << show(counted.pageEnds).toStdString();
    const QList<OffPaper> keptOff = offPaper(lines, kept.pageEnds, sheet);
    EXPECT_TRUE(keptOff.isEmpty()) << show(keptOff).toStdString() << show(lines).toStdString();

    std::set<int> leaving;
    for (const OffPaper &off : offPaper(lines, counted.pageEnds, sheet))
        leaving.insert(off.variant);
    const std::map<int, QStringList> countedEnds = byVariant(counted.pageEnds);
    const std::map<int, QStringList> keptEnds = byVariant(kept.pageEnds);
    ASSERT_EQ(countedEnds.size(), keptEnds.size());
    for (const auto &[variant, ends] : countedEnds) {
        ++tally.variants;
        if (leaving.count(variant)) {
            ++tally.mended;
            EXPECT_NE(keptEnds.at(variant), ends) << "variant " << variant;
        } else {
            EXPECT_EQ(keptEnds.at(variant), ends) << "variant " << variant << show(lines).toStdString();
        }
    }
}

// A preview text made at random of the line kinds the writers tell apart, dense with places to
// end a page: text and bold lines, separators, empty lines, pictures between empty lines and
// runs of small pictures (a band of one row each) without them.
QStringList madeUpText(DefaultRandom &random)
{
    PreviewLines t;
    for (int variant = 1 + random.Random(3); variant > 0; --variant) {
        const qint64 end = t.row() + 40 + random.Random(120);
        t.line(QStringLiteral("ID testu")).line(QStringLiteral("Autor: Jan Novák"));
        while (t.row() < end) {
            switch (random.Random(6)) {
            case 0:
                for (int n = 1 + random.Random(6); n > 0; --n)
                    t.line(random.Random(4) == 0 ? QStringLiteral("+Tučný řádek") : QStringLiteral("Řádek textu"));
                break;
            case 1: t.separator(); break;
            case 2:
                for (int n = 1 + random.Random(10); n > 0; --n)
                    t.line(QString());
                break;
            case 3:
            case 4:
                t.line(QString()).picture(QStringLiteral("obr/velký.jpg"), 400, 1 + random.Random(450)).line(QString());
                break;
            default:
                for (int n = 1 + random.Random(4); n > 0; --n)
                    t.picture(QStringLiteral("obr/malý.jpg"), 20, 1 + random.Random(13));
                break;
            }
        }
        t.end();
    }
    return t.lines;
}

} // namespace

// Sheets that the generator writes from banks made at random, under test headers of every
// length from 0 to 30 lines, which move the rows of the question sheets' first pages.
TEST(PdfPageBottom, GeneratedSheetsLeaveThePaperOnlyWhereTheCountDoes)
{
    QTemporaryDir dir;
    const testfiles::CurrentFolder inDir(dir.path());
    ASSERT_TRUE(inDir.entered());
    Tally tally;
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        RandomRun run(seed);
        for (int headerLines = 0; headerLines <= 30; ++headerLines) {
            SCOPED_TRACE(QStringLiteral("seed %1, %2 header lines").arg(seed).arg(headerLines).toStdString());
            RecordingSheets sheets;
            ASSERT_TRUE(run.write(sheets, headerLines));
            comparePageEnds(sheets.otazky.lines, PdfSheet::Questions, true, tally);
            comparePageEnds(sheets.otazky.lines, PdfSheet::Questions, false, tally);
            comparePageEnds(sheets.odpovedi.lines, PdfSheet::Answers, true, tally);
        }
    }
    // Generated sheets reach below the paper's edge rarely: the seeds above give 5 variants in
    // over 8000.
    EXPECT_GE(tally.mended, 5) << tally.variants << " variants";
}

// Made-up preview texts reach the bottom of the paper in every way the count allows.
TEST(PdfPageBottom, MadeUpTextsLeaveThePaperOnlyWhereTheCountDoes)
{
    Tally tally;
    DefaultRandom random(2024);
    for (int text = 0; text < 3000; ++text) {
        SCOPED_TRACE(text);
        const QStringList lines = madeUpText(random);
        comparePageEnds(lines, PdfSheet::Questions, true, tally);
        comparePageEnds(lines, PdfSheet::Questions, false, tally);
    }
    EXPECT_GE(tally.mended, 100) << tally.variants << " variants";
}
