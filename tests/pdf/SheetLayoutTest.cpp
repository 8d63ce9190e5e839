/*
 * Tests how preview text lines are laid out on PDF pages. Each test builds the lines, either
 * directly or with PreviewLines, and takes page ends from breakPages or writes them by hand. It
 * passes both to layoutSheets and checks the DrawItem positions, sizes and weights it gets back
 * against the 14-unit row grid. Across the cases, a page's first item is its header at y 28, and a
 * body line on page row r lies at y (r + 4) × 14 and x 48. The helpers find text items by exact
 * text and collect each page's first item as its header.
 */
#include "pdf/SheetLayout.h"

#include "PreviewLines.h"

#include <gtest/gtest.h>

using namespace pdf;

namespace {

// One grid shared by every test; its pdfFontY also feeds breakPages in pageEndsOf, so layout and
// page breaking use the same measure.
const TextGrid kGrid = textGrid(a4Canvas(96));

// The text items of a page whose text is `text`.
QList<DrawItem> textItems(const Page &page, const QString &text)
{
    // Matches whole text only, so a line's drawn text must equal `text` exactly; an empty result
    // is possible and is what the "no note" checks rely on.
    QList<DrawItem> found;
    for (const DrawItem &item : page.items)
        if (item.kind == DrawItem::Kind::Text && item.text == text)
            found << item;
    return found;
}

// The one text item of a page whose text is `text`; fails the test when there is not exactly one.
DrawItem textItem(const Page &page, const QString &text)
{
    const QList<DrawItem> found = textItems(page, text);
    EXPECT_EQ(found.size(), 1) << text.toStdString();
    // value(0) yields a default DrawItem when nothing matched, so a missing item fails the field
    // checks that follow instead of reading out of range.
    return found.value(0);
}

// Takes each page's first item as its header; a page without items gives an empty string so the
// list stays aligned with the pages.
QStringList headers(const QList<Page> &pages)
{
    QStringList result;
    for (const Page &page : pages)
        result << (page.items.isEmpty() ? QString() : page.items.first().text);
    return result;
}

// Runs the real page breaker on A4 paper and fails the test unless it reports Ok; a leading "*" in
// a page end marks the row where a variant ends.
QStringList pageEndsOf(const QStringList &lines, bool keepBreaksAfterPictures)
{
    WorkLists lists;
    EXPECT_EQ(breakPages(lines, kGrid.pdfFontY, keepBreaksAfterPictures, lists, kA4Paper), BreakResult::Ok);
    return lists.pageEnds;
}

} // namespace

TEST(PdfSheetLayout, RowsAndHeaderOnTheGrid)
{
    // Rows 0 to 72 text, a separator on row 73 ending the first page (74 rows), the end on row 80.
    PreviewLines text;
    // The two lines on rows 0 and 1 are the small 8 pt lines that start a variant.
    text.line(QStringLiteral("ID testu: [2.11g20240101120000]")).line(QStringLiteral("Autor: Jan Novák"));
    while (text.row() < 73)
        text.line(QStringLiteral("Řádek %1").arg(text.row()));
    text.separator();
    while (text.row() < 80)
        text.line(QStringLiteral("Řádek %1").arg(text.row()));
    text.end();
    // The separator on row 73 closes a first page of 74 rows (0 to 73); rows 74 to 80 form the
    // second page, ending the variant.
    const QStringList pageEnds = pageEndsOf(text.lines, false);
    ASSERT_EQ(pageEnds, QStringList({"73", "*80"}));

    const QList<Page> pages = layoutSheets(text.lines, pageEnds, kGrid, PdfSheet::Answers, false);
    ASSERT_EQ(pages.size(), 2);

    // The header comes first in the page's item list, ahead of the body lines.
    const DrawItem header = pages[0].items.first();
    EXPECT_EQ(header.text, QStringLiteral("Strana 1 (VARIANTA testu č. 1)"));
    EXPECT_EQ(header.x, 48);
    EXPECT_EQ(header.y, 28);
    EXPECT_EQ(header.pointSize, 8);
    EXPECT_FALSE(header.bold);
    EXPECT_EQ(pages[1].items.first().text, QStringLiteral("Strana 2 (VARIANTA testu č. 1)"));

    struct Row { int page; QString text; int y; int pointSize; };
    // Rows count again from the page start, e.g. row 74 is page row 0 (y 4 × 14 = 56) and "*" on
    // row 80 is page row 6 (y 10 × 14 = 140).
    const Row rows[] = {
        {0, QStringLiteral("ID testu: [2.11g20240101120000]"), 56, 8},
        {0, QStringLiteral("Autor: Jan Novák"), 70, 8},
        {0, QStringLiteral("Řádek 2"), 84, 10},
        {0, QStringLiteral("Řádek 72"), 1064, 10},
        {0, PreviewLines::separatorLine(), 1078, 10},
        {1, QStringLiteral("Řádek 74"), 56, 10},
        {1, QStringLiteral("*"), 140, 10},
    };
    for (const Row &row : rows) {
        const DrawItem item = textItem(pages[row.page], row.text);
        EXPECT_EQ(item.x, 48) << row.text.toStdString();
        EXPECT_EQ(item.y, row.y) << row.text.toStdString();
        EXPECT_EQ(item.pointSize, row.pointSize) << row.text.toStdString();
    }
    // A page that ends on a separator carries no continuation note, nor does a variant end.
    for (const Page &page : pages)
        EXPECT_TRUE(textItems(page, continuationNote()).isEmpty());
}

TEST(PdfSheetLayout, PictureCentredInItsBandAndContinuationNote)
{
    PreviewLines text;
    // Rows 0 to 8 are text and row 9 is empty, so the picture line takes row 10.
    text.line(QStringLiteral("ID")).line(QStringLiteral("Autor")).textUntil(9).line(QString());
    // Height 60 gives 60 / 14 + 1 = 5 band rows (10 to 14), so the empty line is row 15 and "Po
    // obrázku" row 16.
    text.picture(QStringLiteral("obr\\graf.jpg"), 100, 60).line(QString()).line(QStringLiteral("Po obrázku"));
    // Height 28 gives 28 / 14 + 1 = 3 band rows, 61 to 63, leaving the empty line on row 64.
    text.textUntil(60).line(QString()).picture(QStringLiteral("obr\\b.jpg"), 101, 28).line(QString());
    text.line(QStringLiteral("Další strana")).separator().end();
    // The second picture takes rows 61 to 63; the page ends on the empty line after it.
    const QStringList pageEnds = {"64", "*67"};

    const QList<Page> pages = layoutSheets(text.lines, pageEnds, kGrid, PdfSheet::Answers, false);
    ASSERT_EQ(pages.size(), 2);
    QList<DrawItem> pictures;
    for (const DrawItem &item : pages[0].items)
        if (item.kind == DrawItem::Kind::Picture)
            pictures << item;
    ASSERT_EQ(pictures.size(), 2);
    // Body row 10, a band of 5 rows: x = 396 - 50, y = 14 x 14 + 35 - 30.
    EXPECT_EQ(pictures[0].path, QStringLiteral("obr\\graf.jpg"));
    EXPECT_EQ(pictures[0].x, 346);
    // Band top (10 + 4) × 14 = 196, plus half the 70-unit band, minus half the 60-unit picture.
    EXPECT_EQ(pictures[0].y, 201);
    EXPECT_EQ(pictures[0].width, 100);
    EXPECT_EQ(pictures[0].height, 60);
    // The text after the band is placed by its own row, which shows that the band rows were
    // skipped.
    EXPECT_EQ(textItem(pages[0], QStringLiteral("Po obrázku")).y, (16 + 4) * 14);
    // Body row 61, a band of 3 rows: x = 396 - Round(50.5) = 346, y = 65 x 14 + 21 - 14.
    EXPECT_EQ(pictures[1].x, 346);
    EXPECT_EQ(pictures[1].y, 917);

    // The note lies one row under the empty line on row 64, over the full print width.
    const DrawItem note = textItem(pages[0], continuationNote());
    EXPECT_EQ(continuationNote().size(), 87);
    EXPECT_EQ(note.x, 48);
    // The note goes one row under the page's last row, 64, at page row 64 + 4 + 1.
    EXPECT_EQ(note.y, (64 + 5) * 14);
    EXPECT_EQ(note.pointSize, 10);
    EXPECT_FALSE(note.bold);
    // The second page restarts at row 65, which is page row 0.
    EXPECT_EQ(textItem(pages[1], QStringLiteral("Další strana")).y, 56);
    EXPECT_TRUE(textItems(pages[1], continuationNote()).isEmpty());
}

TEST(PdfSheetLayout, EndOfVariantLineAndGeneratorHash)
{
    const QStringList lines = {QStringLiteral("ID"), QStringLiteral("Autor"), QStringLiteral("x"), QStringLiteral("*")};
    for (const PdfSheet sheet : {PdfSheet::Questions, PdfSheet::Answers}) {
        const bool questions = sheet == PdfSheet::Questions;
        SCOPED_TRACE(questions ? "questions" : "answers");
        // "*3" ends the only page and the variant on row 3, the "*" line.
        const QList<Page> pages = layoutSheets(lines, {"*3"}, kGrid, sheet, false);
        ASSERT_EQ(pages.size(), 1);
        const DrawItem end = textItem(pages[0], QStringLiteral("*"));
        EXPECT_EQ(end.x, 48);
        // Row 3 gives (3 + 4) × 14 = 98.
        EXPECT_EQ(end.y, 98);
        EXPECT_EQ(end.pointSize, 10);
        const QList<DrawItem> hash = textItems(pages[0], generatorHashLine());
        ASSERT_EQ(hash.size(), questions ? 1 : 0);
        if (questions) {
            EXPECT_EQ(generatorHashLine().size(), 72);
            // The hash shares the end line's row but sits at its own x, in 8 pt, and only on the
            // question sheet.
            EXPECT_EQ(hash[0].x, 63);
            EXPECT_EQ(hash[0].y, 98);
            EXPECT_EQ(hash[0].pointSize, 8);
        }
    }
}

TEST(PdfSheetLayout, DoubleSidedPrintingPadsEveryVariantToEvenPages)
{
    // Variants of 1, 2 and 3 pages.
    PreviewLines text;
    // Variant 1 is rows 0 to 39 on one page; variant 2 breaks at its separator on row 60, and
    // variant 3 at rows 150 and 220.
    text.textUntil(39).end();
    text.textUntil(60).separator().textUntil(120).end();
    text.textUntil(150).separator().textUntil(220).separator().textUntil(260).end();
    const QStringList pageEnds = pageEndsOf(text.lines, false);
    ASSERT_EQ(pageEnds, QStringList({"*39", "60", "*120", "150", "220", "*260"}));

    auto header = [](int page, int variant) { return pageHeader(page, variant); };
    // Double-sided output pads variants 1 and 3 with one page each, so each variant starts on an
    // odd page. Page numbers count within the variant, so the padding pages read 2 of variant 1
    // and 4 of variant 3.
    const QList<Page> doubleSided = layoutSheets(text.lines, pageEnds, kGrid, PdfSheet::Questions, true);
    EXPECT_EQ(headers(doubleSided), QStringList({header(1, 1), header(2, 1), header(1, 2), header(2, 2),
                                                 header(1, 3), header(2, 3), header(3, 3), header(4, 3)}));
    // The padding pages carry their header alone.
    for (const int blank : {1, 7}) {
        // Indexes 1 and 7 are the padding pages after variants 1 and 3 in the eight-page list.
        ASSERT_EQ(doubleSided[blank].items.size(), 1) << blank;
        EXPECT_EQ(doubleSided[blank].items.first().y, 28);
        EXPECT_EQ(doubleSided[blank].items.first().pointSize, 8);
    }

    // Without padding, the pages follow the page ends one to one: 1 + 2 + 3 = 6.
    const QList<Page> singleSided = layoutSheets(text.lines, pageEnds, kGrid, PdfSheet::Questions, false);
    EXPECT_EQ(headers(singleSided), QStringList({header(1, 1), header(1, 2), header(2, 2), header(1, 3),
                                                 header(2, 3), header(3, 3)}));
}

TEST(PdfSheetLayout, SmallFirstLinesOfEveryVariantAndBoldLines)
{
    QStringList lines;
    for (int variant = 1; variant <= 2; ++variant) {
        // Each variant has nine lines, so variant 2 takes rows 9 to 17. Its "*17" end shows that
        // page ends use rows counted across the whole text.
        lines << QStringLiteral("ID testu: %1").arg(variant) << QStringLiteral("Autor: Jana Dvořáková") << QString()
              << QStringLiteral("+Střední škola") << QStringLiteral("@Obrázky jsou jen ilustrační.")
              << QStringLiteral("+TEST: Zkouška   (VARIANTA testu č. %1)").arg(variant)
              << QStringLiteral("1. Kolik je 2 + 2?") << PreviewLines::separatorLine() << QStringLiteral("*");
    }
    // Each variant starts a new page, so variant 2's rows are counted from 0 again on its page.
    const QList<Page> pages = layoutSheets(lines, {"*8", "*17"}, kGrid, PdfSheet::Questions, false);
    ASSERT_EQ(pages.size(), 2);
    for (int variant = 1; variant <= 2; ++variant) {
        SCOPED_TRACE(variant);
        const Page &page = pages[variant - 1];
        struct Expected { QString text; int pointSize; bool bold; int row; };
        const Expected expected[] = {
            {QStringLiteral("ID testu: %1").arg(variant), 8, false, 0},
            {QStringLiteral("Autor: Jana Dvořáková"), 8, false, 1},
            {QStringLiteral("Střední škola"), 10, true, 3},
            {QStringLiteral("@Obrázky jsou jen ilustrační."), 10, false, 4},
            {QStringLiteral("TEST: Zkouška   (VARIANTA testu č. %1)").arg(variant), 10, true, 5},
            {QStringLiteral("1. Kolik je 2 + 2?"), 10, false, 6},
        };
        for (const Expected &e : expected) {
            const DrawItem item = textItem(page, e.text);
            EXPECT_EQ(item.pointSize, e.pointSize) << e.text.toStdString();
            EXPECT_EQ(item.bold, e.bold) << e.text.toStdString();
            // The expected rows are page rows; row 2, the empty line, has no item.
            EXPECT_EQ(item.y, (e.row + 4) * 14) << e.text.toStdString();
        }
        // The empty line draws nothing; no text keeps its bold marker.
        for (const DrawItem &item : page.items) {
            // Covers every item, the header included.
            EXPECT_FALSE(item.text.isEmpty());
            EXPECT_FALSE(item.text.startsWith(QLatin1Char('+')));
        }
    }
}
