#include "pdf/PdfRenderer.h"

#include "PdfTools.h"

#include "PreviewLines.h"
#include "TestFiles.h"
#include "platform/GridCells.h"
#include "platform/TextFile.h"

#include <QBuffer>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QImage>
#include <QMap>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

using namespace pdf;

namespace {

using pdftools::BoldFace;
using pdftools::expectSoundPdf;
using pdftools::pdfText;
using pdftools::runTool;
using pdftools::ToolOutput;
using pdftools::tableRows;

// One question variant: header, a question with a picture, a closed question, the end.
void addVariant(QStringList &lines, int variant, const QString &picture, bool bold)
{
    lines << QStringLiteral("ID testu: [2.11g20240315101500, %1.2, 2.0.0.0, 5.0.5.0, 100, 1.9.2023]").arg(variant)
          << QStringLiteral("Autor: Jan Novák") << QString() << QString()
          << (bold ? QStringLiteral("+TEST: Zkouška z fyziky   (VARIANTA testu č. %1)").arg(variant)
                   : QStringLiteral("TEST: Zkouška z fyziky   (VARIANTA testu č. %1)").arg(variant))
          << QString() << PreviewLines::separatorLine()
          << QStringLiteral("1. Příliš žluťoučký kůň úpěl ďábelské ódy.") << QString()
          << PreviewLines::pictureLine(picture, 100, 60) << QString() << PreviewLines::separatorLine()
          << QStringLiteral("2. Který obrázek je menší?") << QString()
          << PreviewLines::pictureLine(QStringLiteral("obr/malý.jpg"), 80, 40) << QString()
          << QStringLiteral("a) ten první") << PreviewLines::separatorLine() << QStringLiteral("*");
}

class PdfRendererTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        for (const char *face : {":/fonts/LiberationMono-Regular.ttf", ":/fonts/LiberationMono-Bold.ttf"}) {
            QFile file(QString::fromLatin1(face));
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << face;
            ASSERT_GE(QFontDatabase::addApplicationFontFromData(file.readAll()), 0) << face;
        }
    }

    void SetUp() override
    {
        testfiles::writeJpeg(QStringLiteral("obr/velký.jpg"), 100, 60);
        testfiles::writeJpeg(QStringLiteral("obr/malý.jpg"), 80, 40);
    }

    // Page breaking, layout and rendering of the preview text; the file is written as the
    // writers write it. Returns its path, or an empty string when a stage failed.
    QString writePdf(const QStringList &lines, PdfSheet sheet, bool doubleSided, const QString &fileName,
                     int *pageCount = nullptr)
    {
        const TextGrid grid = textGrid(a4Canvas(96));
        WorkLists lists;
        if (breakPages(lines, grid.pdfFontY, keepsBreaksAfterPictures(sheet, true), lists, kA4Paper) != BreakResult::Ok)
            return QString();
        const QList<Page> pages = layoutSheets(lines, lists.pageEnds, grid, sheet, doubleSided);
        if (pageCount)
            *pageCount = int(pages.size());
        const RenderResult result = renderPdf(pages, QStringLiteral("Liberation Mono"));
        if (!result.ok || !textfile::writeBytes(fileName, result.bytes))
            return QString();
        return QDir::current().absoluteFilePath(fileName);
    }
};

} // namespace

TEST_F(PdfRendererTest, DocumentPassesTheReaders)
{
    QStringList lines;
    addVariant(lines, 1, QStringLiteral("obr/velký.jpg"), true);
    addVariant(lines, 2, QStringLiteral("obr\\velký.jpg"), true); // a path written on Windows
    int pageCount = 0;
    const QString file = writePdf(lines, PdfSheet::Questions, true, QStringLiteral("otázky.pdf"), &pageCount);
    ASSERT_FALSE(file.isEmpty());
    ASSERT_EQ(pageCount, 4); // two one-page variants, each with its blank page
    expectSoundPdf(file, 4, BoldFace::Present);

    const QString text = pdfText(file);
    for (const QString &expected : {pageHeader(1, 1), pageHeader(2, 1), pageHeader(1, 2), pageHeader(2, 2),
                                    QStringLiteral("Příliš žluťoučký kůň úpěl ďábelské ódy."),
                                    QStringLiteral("TEST: Zkouška z fyziky (VARIANTA testu č. 2)"),
                                    QStringLiteral("Autor: Jan Novák")})
        EXPECT_TRUE(text.simplified().contains(expected)) << expected.toStdString() << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(QLatin1String("+TEST"))) << text.toStdString();

    // Three drawings of two pictures: the big one is stored once, every drawing at 96 pixels
    // per inch (one picture pixel per 1/96 inch).
    const ToolOutput images = runTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), file});
    ASSERT_EQ(images.exitCode, 0) << images.out.toStdString();
    const QList<QStringList> imageRows = tableRows(images.out);
    ASSERT_EQ(imageRows.size(), 4) << images.out.toStdString();
    QSet<QString> objects;
    for (const QStringList &row : imageRows) {
        ASSERT_GE(row.size(), 14) << images.out.toStdString();
        objects << row[10];
        EXPECT_EQ(row[12], QLatin1String("96")) << images.out.toStdString();
        EXPECT_EQ(row[13], QLatin1String("96")) << images.out.toStdString();
    }
    EXPECT_EQ(objects.size(), 2) << images.out.toStdString();
}

TEST_F(PdfRendererTest, APictureFileIsStoredOnceWhateverItsSpelling)
{
    // Three spellings of one file, as banks made on Windows and by hand write them.
    QStringList lines;
    addVariant(lines, 1, QStringLiteral("obr/velký.jpg"), false);
    addVariant(lines, 2, QStringLiteral("./obr/../obr/velký.jpg"), false);
    addVariant(lines, 3, QStringLiteral("OBR\\VELKÝ.JPG"), false);
    const QString file = writePdf(lines, PdfSheet::Answers, false, QStringLiteral("pravopis.pdf"));
    ASSERT_FALSE(file.isEmpty());

    // Six drawings: the big picture three times, the small one three times; one image each.
    const ToolOutput images = runTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), file});
    ASSERT_EQ(images.exitCode, 0) << images.out.toStdString();
    const QList<QStringList> rows = tableRows(images.out);
    ASSERT_EQ(rows.size(), 6) << images.out.toStdString();
    QMap<QString, QSet<QString>> objectsBySize;
    for (const QStringList &row : rows) {
        ASSERT_GE(row.size(), 11) << images.out.toStdString();
        objectsBySize[row[3] + QLatin1Char('x') + row[4]] << row[10];
    }
    EXPECT_EQ(objectsBySize.keys(), QStringList({QStringLiteral("100x60"), QStringLiteral("80x40")}));
    for (const QSet<QString> &objects : objectsBySize)
        EXPECT_EQ(objects.size(), 1) << images.out.toStdString();
}

TEST_F(PdfRendererTest, NoBoldFaceWithoutBoldLines)
{
    QStringList lines;
    addVariant(lines, 1, QStringLiteral("obr/velký.jpg"), false);
    const QString file = writePdf(lines, PdfSheet::Answers, false, QStringLiteral("odpovědi.pdf"));
    ASSERT_FALSE(file.isEmpty());
    expectSoundPdf(file, 1, BoldFace::Absent);
}

// Where text and pictures land: pdftotext reports word boxes in points (3/4 of a layout
// unit), and the page rendered at 96 dpi puts one pixel on every layout unit.
TEST_F(PdfRendererTest, TextAndPicturesLandOnTheirGridPositions)
{
    QStringList lines;
    addVariant(lines, 1, QStringLiteral("obr/velký.jpg"), true);
    const QString file = writePdf(lines, PdfSheet::Questions, false, QStringLiteral("polohy.pdf"));
    ASSERT_FALSE(file.isEmpty());

    const ToolOutput boxes = runTool(QStringLiteral("pdftotext"),
                                     {QStringLiteral("-bbox"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), file,
                                      QStringLiteral("-")});
    ASSERT_EQ(boxes.exitCode, 0);
    auto box = [&](const QString &word) {
        const QRegularExpression pattern(QStringLiteral("xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" "
                                                        "yMax=\"([0-9.]+)\">%1</word>")
                                             .arg(QRegularExpression::escape(word)));
        const QRegularExpressionMatch match = pattern.match(boxes.out);
        EXPECT_TRUE(match.hasMatch()) << word.toStdString() << "\n" << boxes.out.toStdString();
        return QRectF(QPointF(match.captured(1).toDouble(), match.captured(2).toDouble()),
                      QPointF(match.captured(3).toDouble(), match.captured(4).toDouble()));
    };
    // The header on row 2 (28 units = 21 pt), 8 pt; its top is the top of the text's line.
    const QRectF header = box(QStringLiteral("Strana"));
    EXPECT_NEAR(header.left(), 36.0, 0.3);
    EXPECT_NEAR(header.top(), 21.0, 0.8);
    EXPECT_NEAR(header.height(), 8.0 * 1.13, 1.0);
    // The separator on body row 6 (y = 140 units = 105 pt) spans the 87 columns: 696 units.
    const QRectF separator = box(PreviewLines::separatorLine());
    EXPECT_NEAR(separator.left(), 36.0, 0.3);
    EXPECT_NEAR(separator.right(), 36.0 + 522.0, 0.3);
    EXPECT_NEAR(separator.top(), 105.0, 0.8);
    // The hash line starts 15 units right of the "*".
    EXPECT_NEAR(box(QStringLiteral("Hash")).left(), 36.0 + 11.25, 0.3);

    // The picture 100 x 60 on body row 9, a band of 5 rows: x 346, y 13 x 14 + 35 - 30 = 187.
    ASSERT_EQ(runTool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("96"), QStringLiteral("-f"),
                                                   QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
                                                   QStringLiteral("-png"), QStringLiteral("-singlefile"), file,
                                                   QStringLiteral("strana")})
                  .exitCode,
              0);
    const QImage page(QStringLiteral("strana.png"));
    ASSERT_FALSE(page.isNull());
    EXPECT_EQ(page.size(), QSize(794, 1123));
    auto isPicture = [&](int x, int y) {
        const QColor c = page.pixelColor(x, y);
        return qAbs(c.red() - 40) < 25 && qAbs(c.green() - 120) < 25 && qAbs(c.blue() - 200) < 25;
    };
    auto isWhite = [&](int x, int y) { return page.pixelColor(x, y) == QColor(Qt::white); };
    EXPECT_TRUE(isPicture(346, 187));
    EXPECT_TRUE(isPicture(445, 246));
    EXPECT_TRUE(isWhite(344, 215));
    EXPECT_TRUE(isWhite(447, 215));
    EXPECT_TRUE(isWhite(396, 185));
    EXPECT_TRUE(isWhite(396, 248));
}

// Page breaking keeps the height of a 10 pt line of the font on the paper: 16 units (15.1
// rounded up). In the file, a 10 pt line on body row 75 (y = 1106 units) lies wholly on the
// 842 pt page; one on row 76 (y = 1120) reaches below it, and a reader leaves it out.
TEST_F(PdfRendererTest, TextHeightKeepsTheLastRowOnThePage)
{
    EXPECT_EQ(textHeight(QStringLiteral("Liberation Mono")), 16);

    Page page;
    for (const auto &[text, y, bold] : {std::tuple{QStringLiteral("Předposlední"), 1106, true},
                                        std::tuple{QStringLiteral("Poslední"), 1120, false}}) {
        DrawItem item;
        item.text = text;
        item.x = 48;
        item.y = y;
        item.bold = bold;
        page.items << item;
    }
    const RenderResult result = renderPdf({page}, QStringLiteral("Liberation Mono"));
    ASSERT_TRUE(result.ok);
    ASSERT_TRUE(textfile::writeBytes(QStringLiteral("okraj.pdf"), result.bytes));
    const ToolOutput boxes = runTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-enc"),
                                                                   QStringLiteral("UTF-8"), QStringLiteral("okraj.pdf"),
                                                                   QStringLiteral("-")});
    ASSERT_EQ(boxes.exitCode, 0);
    const QRegularExpressionMatch row75 =
        QRegularExpression(QStringLiteral("yMin=\"([0-9.]+)\" xMax=\"[0-9.]+\" yMax=\"([0-9.]+)\">Předposlední</word>"))
            .match(boxes.out);
    ASSERT_TRUE(row75.hasMatch()) << boxes.out.toStdString();
    EXPECT_NEAR(row75.captured(1).toDouble(), 1106 * 0.75, 0.01);
    EXPECT_LE(row75.captured(2).toDouble() - row75.captured(1).toDouble(), 16 * 0.75);
    EXPECT_LE(row75.captured(2).toDouble(), 842.0);
    EXPECT_FALSE(boxes.out.contains(QStringLiteral(">Poslední</word>"))) << boxes.out.toStdString();
}

// A line of Czech words exactly `length` characters long, neither beginning nor ending with
// a blank.
QString wordsOfLength(int length)
{
    static const QStringList words = {QStringLiteral("Příliš"), QStringLiteral("žluťoučký"), QStringLiteral("kůň"),
                                      QStringLiteral("úpěl"), QStringLiteral("ďábelské"), QStringLiteral("ódy;")};
    QString line;
    for (int i = 0; line.size() < length; ++i)
        line += words[i % words.size()] + QLatin1Char(' ');
    line.truncate(length);
    if (line.endsWith(QLatin1Char(' ')))
        line[length - 1] = QLatin1Char('x');
    return line;
}

// A line of text on every other row of a page, from the first body row on, each to end at the
// margin mirroring the left indent at the latest.
DrawItem lineOnRow(const TextGrid &grid, int row, int x, const QString &text, int pointSize, bool bold)
{
    DrawItem item;
    item.x = x;
    item.y = (row + kHeaderRows) * grid.pdfFontY * 2;
    item.text = text;
    item.pointSize = pointSize;
    item.bold = bold;
    item.right = grid.rightMargin;
    return item;
}

// The words that pdftotext finds on the page, rendered into a file of that name.
QList<pdftools::Word> renderedWords(const Page &page, const QString &file)
{
    const RenderResult result = renderPdf({page}, QStringLiteral("Liberation Mono"));
    EXPECT_TRUE(result.ok);
    EXPECT_TRUE(textfile::writeBytes(file, result.bytes));
    return pdftools::pdfWords(file);
}

// The words of the row of a line drawn at y (canvas units).
QList<pdftools::Word> wordsAt(const QList<pdftools::Word> &words, int y)
{
    QList<pdftools::Word> row;
    for (const pdftools::Word &w : words)
        if (qAbs(w.yMin - y * 0.75) < 2.0)
            row << w;
    return row;
}

// A column in points: at 10 pt the 8 units of the grid's column; at 8 pt the font's own
// advance, 1229 of Liberation Mono's 2048 units to the em.
double columnInPoints(int pointSize)
{
    return pointSize == 10 ? 6.0 : 8 * 1229.0 / 2048.0;
}

// Lines are printed whole. One that fits lies exactly where it always has, every word on its
// columns; one that would run past the margin mirroring the left indent (745 units, 558.75 pt)
// is condensed to end there, in its own row and size, every word whole and in its order.
TEST_F(PdfRendererTest, ALineEndsInsideTheMirroredMarginAndOneThatFitsStaysWhereItWas)
{
    const TextGrid grid = textGrid(a4Canvas(96));
    ASSERT_EQ(grid.rightMargin, 745);
    const double margin = 745 * 0.75;
    struct Case {
        const char *name;
        int x;
        int pointSize;
        bool bold;
        int length; // in columns
        bool condensed;
        bool caron = false; // a combining caron after the first letter: one character more, no column more
        bool wide = false;  // the last character is one the font lacks; another font draws it wider
    };
    const Case cases[] = {
        {"87 columns, 10 pt", 48, 10, false, 87, false},
        {"87 columns, 10 pt bold", 48, 10, true, 87, false},
        {"108 columns, 8 pt", 48, 8, false, 108, false},
        {"106 columns, 8 pt, 15 units further right", 63, 8, false, 106, false},
        {"a short line", 48, 10, false, 12, false},
        {"87 columns, 10 pt, with a combining caron", 48, 10, false, 87, false, true},
        {"88 columns, 10 pt, with a combining caron", 48, 10, false, 88, true, true},
        {"87 characters, 10 pt, the last one wider", 48, 10, false, 87, true, false, true},
        {"88 columns, 10 pt", 48, 10, false, 88, true},
        {"130 columns, 10 pt bold", 48, 10, true, 130, true},
        {"109 columns, 8 pt", 48, 8, false, 109, true},
        {"107 columns, 8 pt, 15 units further right", 63, 8, false, 107, true},
        {"250 columns, 10 pt", 48, 10, false, 250, true},
    };
    Page page;
    for (int i = 0; i < int(std::size(cases)); ++i) {
        QString text = wordsOfLength(cases[i].length);
        if (cases[i].caron)
            text.insert(1, QChar(0x030C));
        if (cases[i].wide)
            text.back() = QChar(0x2230); // a volume integral: not in Liberation Mono
        page.items << lineOnRow(grid, i, cases[i].x, text, cases[i].pointSize, cases[i].bold);
    }
    const QList<pdftools::Word> found = renderedWords(page, QStringLiteral("okraje.pdf"));

    for (int i = 0; i < int(std::size(cases)); ++i) {
        const Case &c = cases[i];
        SCOPED_TRACE(c.name);
        const DrawItem &item = page.items[i];
        const double column = columnInPoints(c.pointSize);
        const double left = c.x * 0.75;
        const double natural = c.length * column;
        const double scale = c.condensed ? (margin - left) / natural : 1.0;
        ASSERT_EQ(left + natural > margin, c.condensed && !c.wide) << "the case does not test what its name says";

        const QList<pdftools::Word> row = wordsAt(found, item.y);
        QStringList expected;
        qsizetype at = 0;
        for (const QString &word : item.text.split(QLatin1Char(' '))) {
            expected << word;
            const qsizetype columns = c.caron && expected.size() == 1 ? word.size() - 1 : word.size();
            const qsizetype k = expected.size() - 1;
            if (k < row.size() && !c.wide) {
                EXPECT_NEAR(row[k].xMin, left + at * column * scale, 0.01) << word.toStdString();
                EXPECT_NEAR(row[k].xMax, left + (at + columns) * column * scale, 0.01) << word.toStdString();
                if (columns == word.size()) // the caron may come from another font, of other height
                    EXPECT_NEAR(row[k].yMax - row[k].yMin, c.pointSize * 1.13, 1.0) << word.toStdString();
            }
            at += columns + 1;
        }
        QStringList texts;
        for (const pdftools::Word &w : row)
            texts << w.text;
        EXPECT_EQ(texts, expected);
        ASSERT_FALSE(row.isEmpty());
        EXPECT_LE(row.last().xMax, margin + 0.01);
    }
}

// Every character of a line takes one cell of the grid, as the wrapping counts it: a tab or
// another control character, a line separator or an invisible format character is a blank
// cell, a character from another font keeps to its cells, and a combining accent stands on the
// letter before it. So every word of such a line lies in its own columns, and a line longer
// than the print line is condensed to end at the margin as a line of visible characters would.
TEST_F(PdfRendererTest, EveryCharacterOfALineTakesItsOwnCell)
{
    const TextGrid grid = textGrid(a4Canvas(96));
    const double margin = grid.rightMargin * 0.75;
    struct Case {
        const char *name;
        QString text;
        int pointSize = 10;
        bool bold = false;
    };
    QString tabbed; // 40 words with a tab or a blank between them: 123 cells, condensed
    for (int i = 0; i < 40; ++i)
        tabbed += (i == 0 ? QString() : QString(i % 2 ? QStringLiteral("\t") : QStringLiteral(" "))) +
                  QStringLiteral("sl%1").arg(i, 2, 10, QLatin1Char('0'));
    const Case cases[] = {
        {"a question with tabs", QStringLiteral("1. Jaký\tje rozdíl\tmezi napětím\t\ta proudem?")},
        {"an answer with other control characters",
         QStringLiteral("a) \x01první\x0B" "druhá\x0Ctřetí\x1Fčtvrtá\x7Fpátá\u0085šestá\u009Fsedmá")},
        {"a header line, bold", QStringLiteral("Jméno:\tTřída:\t\tDatum:"), 10, true},
        {"an author line, 8 pt", QStringLiteral("Autor:\tJan\tNovák"), 8},
        {"invisible characters",
         QStringLiteral("Neviditelné:\u200Bznaky\u00ADuvnitř\uFEFFslov\u2028i\u202Eobrácený\u2060text")},
        {"characters from other fonts", QStringLiteral("Jiná písma: \u6F22\u5B57 \U0001F600 x\u2230 konec")},
        {"a combining accent, before a character from another font",
         QStringLiteral("Složené: c\u030Císlo \u6F22 a dál")},
        {"a long line with tabs, condensed", tabbed},
    };
    // The cell where each character of a text begins: one for every code unit but a combining
    // accent, which stands on the letter before it.
    const auto cellsBefore = [](const QString &text, qsizetype i) {
        return i - text.left(i).count(QChar(0x030C));
    };
    Page page;
    for (int i = 0; i < int(std::size(cases)); ++i)
        page.items << lineOnRow(grid, i, grid.pdfOdsazeniZleva, cases[i].text, cases[i].pointSize, cases[i].bold);
    const QList<pdftools::Word> found = renderedWords(page, QStringLiteral("bunky.pdf"));

    for (int i = 0; i < int(std::size(cases)); ++i) {
        const Case &c = cases[i];
        SCOPED_TRACE(c.name);
        const double column = columnInPoints(c.pointSize);
        const double left = grid.pdfOdsazeniZleva * 0.75;
        const double natural = cellsBefore(c.text, c.text.size()) * column;
        const double scale = left + natural > margin ? (margin - left) / natural : 1.0;
        ASSERT_EQ(scale < 1, c.text == tabbed) << "the case does not test what its name says";

        // The words: what stands between blanks and the characters printed as blanks. A word
        // with a character from another font is left out: a reader may take its glyphs apart,
        // or not find them at all, and where a word after it stands is what counts.
        const auto ownFont = [](const QString &word) {
            return std::all_of(word.begin(), word.end(), [](QChar ch) { return ch.unicode() < 0x2000; });
        };
        QStringList expected;
        QList<std::pair<qsizetype, qsizetype>> spans;
        qsizetype start = -1;
        for (qsizetype k = 0; k <= c.text.size(); ++k) {
            const bool blank = k == c.text.size() || c.text[k] == QLatin1Char(' ') ||
                               (!c.text[k].isSurrogate() && gridcells::drawnAsBlank(c.text[k].unicode()));
            if (!blank && start < 0)
                start = k;
            if (blank && start >= 0) {
                if (ownFont(c.text.mid(start, k - start))) {
                    expected << c.text.mid(start, k - start).normalized(QString::NormalizationForm_C);
                    spans.append({start, k});
                }
                start = -1;
            }
        }
        QList<pdftools::Word> row = wordsAt(found, page.items[i].y);
        row.removeIf([&](const pdftools::Word &w) { return !ownFont(w.text); });
        QStringList texts;
        for (const pdftools::Word &w : row)
            texts << w.text.normalized(QString::NormalizationForm_C);
        EXPECT_EQ(texts, expected);
        for (qsizetype k = 0; k < qMin(row.size(), spans.size()); ++k) {
            EXPECT_NEAR(row[k].xMin, left + cellsBefore(c.text, spans[k].first) * column * scale, 0.01)
                << expected[k].toStdString();
            EXPECT_NEAR(row[k].xMax, left + cellsBefore(c.text, spans[k].second) * column * scale, 0.01)
                << expected[k].toStdString();
            EXPECT_LE(row[k].xMax, margin + 0.01) << expected[k].toStdString();
        }
    }
}

TEST_F(PdfRendererTest, PictureThatIsNotAReadableJpegFailsTheRun)
{
    QImage png(20, 20, QImage::Format_RGB32);
    png.fill(Qt::red);
    ASSERT_TRUE(png.save(QStringLiteral("obr/obrázek.jpg"), "PNG")); // a PNG under a JPEG name
    testfiles::writeFile(QStringLiteral("obr/poškozený.jpg"), testfiles::readFile(QStringLiteral("obr/malý.jpg")).left(100));

    struct Case { QString path; bool loads; };
    const Case cases[] = {
        {QStringLiteral("obr/malý.jpg"), true},
        {QStringLiteral("obr\\malý.jpg"), true},
        {QStringLiteral("obr/chybí.jpg"), false},
        {QStringLiteral("obr/obrázek.jpg"), false},
        {QStringLiteral("obr/poškozený.jpg"), false},
        {QString(), false},
    };
    const TextGrid grid = textGrid(a4Canvas(96));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        EXPECT_EQ(!loadJpeg(c.path).isNull(), c.loads);
        // The good picture first, then the one under test.
        const QStringList lines = {QStringLiteral("ID"), PreviewLines::pictureLine(QStringLiteral("obr/velký.jpg"), 100, 60),
                                   PreviewLines::pictureLine(c.path, 20, 20), QStringLiteral("*")};
        const QList<Page> pages = layoutSheets(lines, {"*9"}, grid, PdfSheet::Answers, false);
        const RenderResult result = renderPdf(pages, QStringLiteral("Liberation Mono"));
        EXPECT_EQ(result.ok, c.loads);
        if (c.loads) {
            EXPECT_TRUE(result.bytes.startsWith("%PDF-"));
        } else {
            EXPECT_EQ(result.failedPicture, c.path);
            EXPECT_TRUE(result.bytes.isEmpty());
        }
    }
}

namespace {

// The writers lay out and draw one page at a time into the file, which the whole document
// must not notice: the pages handed on one by one, the bytes handed on in pieces, give the
// very file that the pages drawn at once into memory give. (Only the creation time may
// differ, by the second.)
TEST_F(PdfRendererTest, APageByPageDocumentIsTheSameFileAsOneDrawnAtOnce)
{
    QStringList lines;
    for (int v = 1; v <= 60; ++v)
        addVariant(lines, v, QStringLiteral("obr\\velký.jpg"), v % 2 == 0);
    for (int i = 0; i < 2000; ++i) {
        lines << QStringLiteral("Řádek %1: a) %2").arg(i).arg(QString::number(i * 7919, 36).repeated(6));
        if (i % 20 == 19)
            lines << PreviewLines::separatorLine();
        if (i % 500 == 499)
            lines << QStringLiteral("*");
    }
    const TextGrid grid = textGrid(a4Canvas(96));
    WorkLists lists;
    ASSERT_EQ(breakPages(lines, grid.pdfFontY, true, lists, kA4Paper), BreakResult::Ok);

    const QList<Page> pages = layoutSheets(lines, lists.pageEnds, grid, PdfSheet::Questions, true);
    const RenderResult atOnce = renderPdf(pages, QStringLiteral("Liberation Mono"));
    ASSERT_TRUE(atOnce.ok);
    // Handed on in pieces of about 16 KB, many of them.
    constexpr qsizetype kPiece = 16 << 10;
    ASSERT_GT(atOnce.bytes.size(), 5 * kPiece);

    Pictures pictures;
    QString failed;
    ASSERT_TRUE(loadPictures(picturePaths(lines), &pictures, &failed)) << failed.toStdString();
    QByteArray handedOn;
    QBuffer output(&handedOn);
    output.open(QIODevice::WriteOnly);
    PdfDocument document(QStringLiteral("Liberation Mono"), pictures, &output, kPiece);
    ASSERT_TRUE(document.begin());
    int pageCount = 0;
    ASSERT_TRUE(layoutSheets(lines, lists.pageEnds, grid, PdfSheet::Questions, true, [&](Page &&page) {
        ++pageCount;
        return document.drawPage(page);
    }));
    ASSERT_TRUE(document.finish());
    EXPECT_EQ(pageCount, pages.size());

    const QRegularExpression creation(QStringLiteral("/CreationDate \\(D:[0-9Z+'-]*\\)"));
    const auto withoutTime = [&](const QByteArray &bytes) {
        return QString::fromLatin1(bytes).replace(creation, QStringLiteral("/CreationDate ()"));
    };
    EXPECT_EQ(handedOn.size(), atOnce.bytes.size());
    EXPECT_TRUE(withoutTime(handedOn) == withoutTime(atOnce.bytes));
}

// An output that takes `room` bytes and then, like a full disk, only what still fits; it
// notes every write in the log.
class FillingDevice : public QIODevice {
public:
    FillingDevice(qint64 room, QStringList *log) : m_room(room), m_log(log) {}

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *, qint64 length) override
    {
        const qint64 taken = std::min(length, m_room);
        m_room -= taken;
        *m_log << (taken == length ? QStringLiteral("written") : QStringLiteral("write failed"));
        return taken;
    }

private:
    qint64 m_room;
    QStringList *m_log;
};

// The first piece that does not reach the output ends the run: the page in whose turn it came
// is not drawn, no page is laid out after it, and the document never writes again.
TEST_F(PdfRendererTest, TheFirstFailedWriteStopsTheRunBeforeTheNextPage)
{
    QStringList lines;
    for (int v = 1; v <= 30; ++v)
        addVariant(lines, v, QStringLiteral("obr/velký.jpg"), true);
    const TextGrid grid = textGrid(a4Canvas(96));
    WorkLists lists;
    ASSERT_EQ(breakPages(lines, grid.pdfFontY, true, lists, kA4Paper), BreakResult::Ok);
    const qsizetype pageCount = layoutSheets(lines, lists.pageEnds, grid, PdfSheet::Answers, false).size();
    ASSERT_EQ(pageCount, 30);

    Pictures pictures;
    QString failed;
    ASSERT_TRUE(loadPictures(picturePaths(lines), &pictures, &failed)) << failed.toStdString();
    QStringList log;
    FillingDevice disk(8 << 10, &log);
    ASSERT_TRUE(disk.open(QIODevice::WriteOnly));
    PdfDocument document(QStringLiteral("Liberation Mono"), pictures, &disk, 1 << 10);
    ASSERT_TRUE(document.begin());
    int page = 0;
    const bool whole = layoutSheets(lines, lists.pageEnds, grid, PdfSheet::Answers, false, [&](Page &&p) {
        log << QStringLiteral("page %1").arg(++page);
        const bool drawn = document.drawPage(p);
        if (drawn)
            log << QStringLiteral("drawn");
        return drawn;
    });

    EXPECT_FALSE(whole);
    ASSERT_EQ(log.count(QStringLiteral("write failed")), 1) << log.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(log.last(), QStringLiteral("write failed")) << log.join(QLatin1Char(' ')).toStdString();
    EXPECT_GT(page, 2);
    EXPECT_LT(page, pageCount);
    EXPECT_FALSE(document.finish());
    EXPECT_EQ(log.last(), QStringLiteral("write failed")) << "written after the failure";
}

} // namespace
