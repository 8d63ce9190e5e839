/*
 * Tests the page-breaking stage: the text grid derived from the A4 canvas, half-even rounding, how
 * single lines are classed, and the chain of work lists each preview text passes through. Markers
 * from `markerList` go to `printRowMarkerList`, which shifts them past picture bands.
 * `breakCandidateList` keeps only the places a page may end, and `breakPages` runs the whole chain
 * into one `WorkLists`. After `Ok` only `pageEnds` is left filled; after `Overflow` the candidates
 * and variant ends stay too. `PreviewLines` builds the texts, so the row numbers below count its
 * lines from 0.
 */
#include "pdf/PageBreaking.h"

#include "PreviewLines.h"

#include <gtest/gtest.h>

#include <functional>

using namespace pdf;

namespace {

// Taken from the builder, so these tests check the very line that `PreviewLines` writes between
// questions.
const QString kSeparator = PreviewLines::separatorLine();

// Formats a list for failure output, e.g. {"73", "*100"} gives "[73, *100]".
QString show(const QStringList &list)
{
    return QLatin1Char('[') + list.join(QLatin1String(", ")) + QLatin1Char(']');
}

} // namespace

TEST(PdfTextGrid, A4CanvasAndGridAtScreenAndRenderResolution)
{
    EXPECT_EQ(a4Canvas(96), QSize(793, 1123));
    // The grid follows from the canvas alone; the right margin is width minus indent: 793 - 48 =
    // 745.
    const TextGrid grid = textGrid(a4Canvas(96));
    EXPECT_EQ(grid.pdfFontX, 8);
    EXPECT_EQ(grid.pdfFontY, 14);
    EXPECT_EQ(grid.pdfOdsazeniZleva, 48);
    EXPECT_EQ(grid.centre, 396);
    EXPECT_EQ(grid.rightMargin, 745); // as far from the right edge as the indent is from the left

    // An odd column width makes both halves round to the even neighbour:
    // Round(9 x 99 / 2) = Round(445.5) = 446, Round(9 x 87 / 2) = Round(391.5) = 392.
    const TextGrid odd = textGrid(QSize(891, 1200));
    EXPECT_EQ(odd.pdfFontX, 9);
    EXPECT_EQ(odd.pdfFontY, 15);
    EXPECT_EQ(odd.centre, 446);
    EXPECT_EQ(odd.pdfOdsazeniZleva, 54);
    EXPECT_EQ(odd.rightMargin, 837);
}

TEST(PdfTextGrid, RoundsHalvesToEven)
{
    struct Case { qint64 numerator, denominator, expected; };
    // Each case is {numerator, denominator, expected}: 8.5 and 7.5 both go to 8, 2.5 to 2, 7/3 to
    // 2, 8/3 to 3, and negatives round the same way, -7.5 and -8.5 both to -8.
    const Case cases[] = {{17, 2, 8}, {15, 2, 8}, {5, 2, 2}, {7, 3, 2}, {8, 3, 3}, {-15, 2, -8}, {-17, 2, -8}};
    for (const Case &c : cases)
        EXPECT_EQ(roundHalfEven(c.numerator, c.denominator), c.expected) << c.numerator << "/" << c.denominator;
}

// A line counts as a picture only if label, bracketed path, "%" and two digit runs joined by "×"
// all parse; a width too large for the field, here 1234567890, is refused too.
TEST(PdfLineKinds, PictureLineOnlyWhenItParsesCompletely)
{
    struct Case {
        QString line;
        bool picture;
        QString path;
        int width, height;
    };
    const Case cases[] = {
        {QStringLiteral("@Obrázek: [./Obrázky/kůň.jpg]%100×60"), true, QStringLiteral("./Obrázky/kůň.jpg"), 100, 60},
        {QStringLiteral("@Obrázek: [obr\\a.jpg]%650×450"), true, QStringLiteral("obr\\a.jpg"), 650, 450},
        // The path runs to the last "]".
        {QStringLiteral("@Obrázek: [a]b.jpg]%5×7"), true, QStringLiteral("a]b.jpg"), 5, 7},
        // Not a picture line: printed as ordinary text.
        {QStringLiteral("@Obrázky jsou na konci testu."), false, {}, 0, 0},
        {QStringLiteral("@Obr"), false, {}, 0, 0},
        {QStringLiteral("@Obrázek: [a.jpg]%100x60"), false, {}, 0, 0},    // Latin x
        {QStringLiteral("@Obrázek: [a.jpg]%×60"), false, {}, 0, 0},        // no width
        {QStringLiteral("@Obrázek: [a.jpg]%100×"), false, {}, 0, 0},       // no height
        {QStringLiteral("@Obrázek: [a.jpg]%1e2×60"), false, {}, 0, 0},     // not digits
        {QStringLiteral("@Obrázek: [a.jpg]%-100×60"), false, {}, 0, 0},
        {QStringLiteral("@Obrázek: [a.jpg] 100×60"), false, {}, 0, 0},     // "%" missing
        {QStringLiteral("@Obrázek: [a.jpg%100×60"), false, {}, 0, 0},      // "]" missing
        {QStringLiteral("@Obrázek: [a.jpg]%1234567890×60"), false, {}, 0, 0},
        {QStringLiteral("@ObrXXXXX [a.jpg]%100×60"), false, {}, 0, 0},     // not the picture label
    };
    for (const Case &c : cases) {
        PictureLine picture;
        // The out-parameter is only checked when the parse succeeds.
        EXPECT_EQ(parsePictureLine(c.line, &picture), c.picture) << c.line.toStdString();
        if (c.picture) {
            EXPECT_EQ(picture.path, c.path);
            EXPECT_EQ(picture.width, c.width);
            EXPECT_EQ(picture.height, c.height);
        }
    }

    // A line that only looks like a picture line makes no markers.
    EXPECT_TRUE(markerList({QStringLiteral("@Obrázky jsou na konci testu."),
                            QStringLiteral("@Obrázek: [a.jpg]%100x60")}, 14).isEmpty());
}

TEST(PdfLineKinds, SeparatorAndVariantEnd)
{
    // A separator needs at least four "-" from the first column on; anything may follow them, but
    // nothing may come before.
    EXPECT_TRUE(isQuestionSeparator(QStringLiteral("----")));
    EXPECT_TRUE(isQuestionSeparator(kSeparator));
    EXPECT_TRUE(isQuestionSeparator(QStringLiteral("----x")));
    EXPECT_FALSE(isQuestionSeparator(QStringLiteral("---")));
    EXPECT_FALSE(isQuestionSeparator(QStringLiteral(" ----")));
    EXPECT_FALSE(isQuestionSeparator(QStringLiteral("+----")));

    // The variant end is a line of exactly one "*", with nothing around it.
    EXPECT_TRUE(isVariantEnd(QStringLiteral("*")));
    EXPECT_FALSE(isVariantEnd(QStringLiteral("* ")));
    EXPECT_FALSE(isVariantEnd(QStringLiteral("**")));
    EXPECT_FALSE(isVariantEnd(QString()));
}

// A variant of 14 lines: line 7 a separator, line 10 a picture 100 x 60 (4 extra rows),
// line 12 a separator, line 13 the end.
TEST(PdfWorkLists, WorkedExampleThroughAllLists)
{
    QStringList lines;
    for (int i = 0; i < 14; ++i)
        lines << QStringLiteral("řádek %1").arg(i);
    lines[7] = kSeparator;
    lines[10] = PreviewLines::pictureLine(QStringLiteral("./Obrázky/graf.jpg"), 100, 60);
    lines[11] = QString();
    lines[12] = kSeparator;
    lines[13] = QStringLiteral("*");

    const QStringList markers = markerList(lines, 14);
    // Marker letters as seen here: "=" separator, "@" picture line, "#" path, ">" width, "^"
    // height, "|" extra rows, "~" the line after a picture, "*" variant end.
    EXPECT_EQ(markers, QStringList({"=7", "@10", "#./Obrázky/graf.jpg", ">100", "^60", "|4", "~11", "=12", "*13"}));
    const QStringList rows = printRowMarkerList(markers);
    EXPECT_EQ(rows, QStringList({"=7", "@10", "#./Obrázky/graf.jpg", ">100", "^60", "|4", "~15", "=16", "*17"}));

    struct Case { PdfSheet sheet; bool tiskNedeleneOtazky; QStringList candidates; };
    const Case cases[] = {
        {PdfSheet::Questions, true, {"=7", "=16", "*17"}},
        {PdfSheet::Questions, false, {"=7", "~15", "=16", "*17"}},
        {PdfSheet::Answers, true, {"=7", "~15", "=16", "*17"}},
        {PdfSheet::Answers, false, {"=7", "~15", "=16", "*17"}},
    };
    for (const Case &c : cases) {
        const bool keep = keepsBreaksAfterPictures(c.sheet, c.tiskNedeleneOtazky);
        EXPECT_EQ(breakCandidateList(rows, keep), c.candidates)
            << "answers " << (c.sheet == PdfSheet::Answers) << ", undivided " << c.tiskNedeleneOtazky;

        // The whole run leaves only the page ends.
        WorkLists lists;
        // Seeded with a value so the check below shows that `breakPages` replaces earlier page
        // ends instead of adding to them.
        lists.pageEnds << QStringLiteral("stale");
        ASSERT_EQ(breakPages(lines, 14, keep, lists, kA4Paper), BreakResult::Ok);
        // All 18 print rows fit on the first page, so the variant end "*17" is the only page end.
        EXPECT_EQ(lists.pageEnds, QStringList({"*17"}));
        EXPECT_TRUE(lists.markers.isEmpty());
        EXPECT_TRUE(lists.printRowMarkers.isEmpty());
        EXPECT_TRUE(lists.candidates.isEmpty());
        EXPECT_TRUE(lists.variantEnds.isEmpty());
    }
}

TEST(PdfWorkLists, TallPictureBandEndsOnTheFirstPageRow73)
{
    // A picture 450 high on print row 40: a band of 33 rows (40 to 72), "~" on row 73.
    PreviewLines text;
    text.textUntil(38).separator().line(QString()).picture(QStringLiteral("a.jpg"), 300, 450).line(QString());
    text.textUntil(80).separator().textUntil(100).end();
    const QStringList rows = printRowMarkerList(markerList(text.lines, 14));
    // 450 high at 14 units a row takes 33 rows, 40 to 72; the "|32" counts the rows beyond the
    // picture's own.
    EXPECT_TRUE(rows.contains(QStringLiteral("@40"))) << show(rows).toStdString();
    EXPECT_TRUE(rows.contains(QStringLiteral("|32"))) << show(rows).toStdString();
    EXPECT_TRUE(rows.contains(QStringLiteral("~73"))) << show(rows).toStdString();

    WorkLists lists;
    ASSERT_EQ(breakPages(text.lines, 14, true, lists, kA4Paper), BreakResult::Ok);
    // The first page reaches row 73, so the "~73" after the band ends it. Ends that are not
    // variant ends are kept as bare row numbers, while a variant end keeps its "*".
    EXPECT_EQ(lists.pageEnds, QStringList({"73", "*100"}));
    ASSERT_EQ(breakPages(text.lines, 14, false, lists, kA4Paper), BreakResult::Ok);
    // Without breaks after pictures, the last candidate on the first page is the separator on row
    // 38.
    EXPECT_EQ(lists.pageEnds, QStringList({"38", "*100"}));
}

TEST(PdfPageEnds, PagesEndAtTheLastCandidateOfEachPage)
{
    struct Case {
        const char *name;
        std::function<void(PreviewLines &)> build;
        bool keepBreaksAfterPictures;
        QStringList pageEnds;
    };
    const Case cases[] = {
        {"40 lines without pictures: one page", [](PreviewLines &t) { t.textUntil(39).end(); },
         false, {"*39"}},
        {"the first page holds 74 rows, a separator on row 73 ends it",
         [](PreviewLines &t) { t.textUntil(10).separator().textUntil(73).separator().separator().textUntil(100).end(); },
         false, {"73", "*100"}},
        {"a later page holds 73 rows after the previous page end",
         [](PreviewLines &t) {
             // The first page ends on the separator at 73, and the next may reach 73 + 73 = 146,
             // where the next separator stands.
             t.textUntil(73).separator().textUntil(146).separator().separator().textUntil(160).end();
         },
         false, {"73", "146", "*160"}},
        {"a variant's first page after the previous variant holds 73 rows",
         [](PreviewLines &t) { t.textUntil(30).end().textUntil(103).separator().separator().textUntil(130).end(); },
         false, {"*30", "103", "*130"}},
        {"a page end on a separator right before the end gives way to the end",
         [](PreviewLines &t) { t.textUntil(10).separator().textUntil(73).separator().end(); },
         false, {"*74"}},
        {"the same with a further variant",
         [](PreviewLines &t) { t.textUntil(73).separator().end().textUntil(90).end(); },
         false, {"*74", "*90"}},
        // A "~" on row 64 is the last candidate up to row 73, 9 rows above it; the separator on
        // row 75 lies less than 12 rows after the picture. The next search runs at 73 + 73.
        {"look-ahead past the row under consideration",
         [](PreviewLines &t) {
             t.textUntil(30).separator().pictureEndingBefore(64, 28).line(QString());
             t.textUntil(75).separator().textUntil(146).separator().textUntil(148).separator().textUntil(210).end();
         },
         true, {"75", "146", "*210"}},
        {"the same text without breaks after pictures",
         [](PreviewLines &t) {
             // Without the "~": 30 is the last candidate up to 73; 30 + 73 = 103 gives 75, and 75
             // + 73 = 148 gives 148.
             t.textUntil(30).separator().pictureEndingBefore(64, 28).line(QString());
             t.textUntil(75).separator().textUntil(146).separator().textUntil(148).separator().textUntil(210).end();
         },
         false, {"30", "75", "148", "*210"}},
        {"no look-ahead with only 8 rows left after the picture",
         [](PreviewLines &t) {
             // "~65" leaves 73 - 65 = 8 rows on the page, too few to look ahead, so the page ends
             // at 65.
             t.textUntil(30).separator().pictureEndingBefore(65, 28).line(QString());
             t.textUntil(76).separator().textUntil(100).end();
         },
         true, {"65", "*100"}},
        {"no look-ahead when the next candidate lies 12 rows after the picture",
         [](PreviewLines &t) {
             // The separator on row 76 is 76 - 64 = 12 rows after the picture, so no look-ahead
             // happens and the page ends at 64.
             t.textUntil(30).separator().pictureEndingBefore(64, 28).line(QString());
             t.textUntil(76).separator().textUntil(100).end();
         },
         true, {"64", "*100"}},
        // The row after the picture is row 73 itself and the separator follows on row 74: the page
        // takes that row too and the next page is counted from row 75, so its search runs at 147.
        {"a page ending after a picture takes the separator on the next row",
         [](PreviewLines &t) {
             t.textUntil(30).separator().pictureEndingBefore(73, 28).line(QString()).separator();
             t.textUntil(100).separator().textUntil(147).separator().separator().textUntil(160).end();
         },
         true, {"74", "147", "*160"}},
        {"the same text without breaks after pictures",
         [](PreviewLines &t) {
             // Without the "~": first 30, then 30 + 73 = 103 gives the separator at 100, then 173
             // lies past the end at 160.
             t.textUntil(30).separator().pictureEndingBefore(73, 28).line(QString()).separator();
             t.textUntil(100).separator().textUntil(147).separator().separator().textUntil(160).end();
         },
         false, {"30", "100", "*160"}},
        {"a first page of exactly 74 rows needs no candidate", [](PreviewLines &t) { t.textUntil(73).end(); },
         false, {"*73"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PreviewLines text;
        c.build(text);
        WorkLists lists;
        ASSERT_EQ(breakPages(text.lines, 14, c.keepBreaksAfterPictures, lists, kA4Paper), BreakResult::Ok)
            << show(lists.pageEnds).toStdString();
        EXPECT_EQ(lists.pageEnds, c.pageEnds) << show(lists.pageEnds).toStdString();
        // On `Ok` the candidate and variant-end lists are left empty.
        EXPECT_TRUE(lists.candidates.isEmpty());
        EXPECT_TRUE(lists.variantEnds.isEmpty());
    }
}

TEST(PdfPageEnds, PageWithoutPlaceToEndOverflowsOnEveryPage)
{
    struct Case {
        const char *name;
        std::function<void(PreviewLines &)> build;
        bool keepBreaksAfterPictures;
        QStringList pageEnds, candidates, variantEnds;
    };
    const Case cases[] = {
        {"the document's first page", [](PreviewLines &t) { t.textUntil(74).end(); }, true, {}, {"*74"}, {"74"}},
        {"a later page of a variant", [](PreviewLines &t) { t.textUntil(20).separator().textUntil(200).end(); },
         true, {"20"}, {"=20", "*200"}, {"200"}},
        {"the first page of a later variant", [](PreviewLines &t) { t.textUntil(10).end().textUntil(200).end(); },
         true, {"10"}, {"*10", "*200"}, {"10", "200"}},
        // A question longer than a page that only a break after its picture could divide.
        {"no break after a picture in the question sheets",
         [](PreviewLines &t) {
             // Without the "~" nothing lies between the separator at 20 and the end at 120, and
             // 120 is more than 73 rows past 20.
             t.textUntil(20).separator().pictureEndingBefore(60, 28).line(QString()).textUntil(120).end();
         },
         false, {"20"}, {"=20", "*120"}, {"120"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PreviewLines text;
        c.build(text);
        WorkLists lists;
        // On overflow, `pageEnds` keeps the ends found before the page that failed; candidates and
        // variant ends stay for the caller, while both marker lists are emptied.
        ASSERT_EQ(breakPages(text.lines, 14, c.keepBreaksAfterPictures, lists, kA4Paper), BreakResult::Overflow);
        EXPECT_EQ(lists.pageEnds, c.pageEnds) << show(lists.pageEnds).toStdString();
        EXPECT_EQ(lists.candidates, c.candidates) << show(lists.candidates).toStdString();
        EXPECT_EQ(lists.variantEnds, c.variantEnds) << show(lists.variantEnds).toStdString();
        EXPECT_TRUE(lists.markers.isEmpty());
        EXPECT_TRUE(lists.printRowMarkers.isEmpty());
    }

    // The question that overflows without breaks after pictures fits when they are allowed.
    PreviewLines text;
    // Here "~60" ends the first page, and 60 + 73 = 133 reaches past the end at 120.
    text.textUntil(20).separator().pictureEndingBefore(60, 28).line(QString()).textUntil(120).end();
    WorkLists lists;
    ASSERT_EQ(breakPages(text.lines, 14, true, lists, kA4Paper), BreakResult::Ok);
    EXPECT_EQ(lists.pageEnds, QStringList({"60", "*120"}));
}

TEST(PdfPageEnds, TextWithoutVariantEndIsRefused)
{
    WorkLists lists;
    // Both an empty text and a text with no "*" line are refused before any page end is written.
    EXPECT_EQ(breakPages({}, 14, true, lists, kA4Paper), BreakResult::NoVariantEnd);
    EXPECT_EQ(breakPages({QStringLiteral("ID"), kSeparator}, 14, true, lists, kA4Paper), BreakResult::NoVariantEnd);
    EXPECT_TRUE(lists.pageEnds.isEmpty());
}

TEST(PdfPageEnds, OverflowMessageOfEachWriter)
{
    // The two sheets' messages differ only at index 9, which is set below for each sheet; the
    // message joins its lines with CRLF.
    const QStringList common = {
        QStringLiteral("Byl překročen počet řádků na jednu tiskovou stránku."),
        QStringLiteral("Generování PDF souboru nebude provedeno."),
        QString(),
        QStringLiteral("Další možnosti řešení problému:"),
        QStringLiteral("a) provést novou sestavu testů,"),
        QStringLiteral("b) zkrátit znění otázky, znění odpovědí či počet odpovědí."),
        QString(),
        QStringLiteral("Tisková stránka bývá dělena pouze za těmito body:"),
        QStringLiteral("a) bezprostředně za obrázkem (při predikci dělení otázek),"),
        QStringLiteral("LINE 10"),
        QStringLiteral("c) při ukončení testu."),
    };
    QStringList questions = common;
    questions[9] = QStringLiteral("b) bezprostředně za oddělovačem otázek,");
    QStringList answers = common;
    answers[9] = QStringLiteral("b) bezprostředně za oddělovačem odpovědí,");
    EXPECT_EQ(overflowMessage(PdfSheet::Questions).split(QStringLiteral("\r\n")), questions);
    EXPECT_EQ(overflowMessage(PdfSheet::Answers).split(QStringLiteral("\r\n")), answers);
}
