#pragma once

#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

// The text grid of a PDF page, the recognition of preview-text lines, and page breaking:
// the preview text becomes the list of page ends that the drawing pass follows.
//
// Page breaking goes through five work lists of plain text entries ("markers": one kind
// character followed by a number or a text). The window shows them in its hidden memos, so
// they are kept exactly as text:
//   markers          every picture line, question separator and end-of-variant line, by line
//   printRowMarkers  the same with line numbers turned into print rows
//   candidates       the rows on which a page may end: "~" (after a picture), "=", "*"
//   variantEnds      the print rows of the end-of-variant lines, bare numbers
//   pageEnds         the page ends; once cleaned, "*" + row ends a variant, a bare row a page
namespace pdf {

// The two PDF writers: question sheets and answer sheets.
enum class PdfSheet { Questions, Answers };

// Rows of one page: rows 0 to 3 are the page header, body row n lies at grid row n + 4.
inline constexpr int kHeaderRows = 4;
// The print line width in columns, and the grid's columns and rows.
inline constexpr int kPrintColumns = 87;
inline constexpr int kGridColumns = 99;
inline constexpr int kGridRows = 80;
// Rows counted on a page before its end is searched.
inline constexpr int kRowsPerPage = 73;

// Rounds numerator / denominator (denominator > 0) to the nearest whole number, an exact
// half to the even neighbour.
qint64 roundHalfEven(qint64 numerator, qint64 denominator);

// The page canvas of an A4 portrait page at the given units per inch: 595 x 842 points,
// each side rounded to whole units (793 x 1123 at 96 units per inch).
QSize a4Canvas(int unitsPerInch);

// The text grid derived from the canvas size.
struct TextGrid {
    int pdfFontX = 0;          // column width
    int pdfFontY = 0;          // row height
    int pdfOdsazeniZleva = 0;  // left edge of the 87-column print line, centred on the grid
    int centre = 0;            // the line on which pictures and the continuation note are centred
    int rightMargin = 0;       // the margin that mirrors the left indent: no printed text ends right of it
};
TextGrid textGrid(QSize canvas);

// What a picture line carries: "@Obrázek: [" + path + "]%" + width + "×" + height.
struct PictureLine {
    QString path;        // as written, "\" not yet turned into "/"
    QString widthText;   // the digits as written
    QString heightText;
    int width = 0;
    int height = 0;
};

// True when the whole line has the form of a picture line, with width and height made of
// decimal digits only (at most 9 each). Any other line, even one beginning with "@Obr", is an
// ordinary text line.
bool parsePictureLine(const QString &line, PictureLine *picture);
// At least 4 characters, the first 4 being "----".
bool isQuestionSeparator(const QString &line);
// Exactly "*".
bool isVariantEnd(const QString &line);

// Called on every step of a long loop, so that the window can live meanwhile; may be empty.
using Tick = std::function<void()>;

// Rows that a picture of the given height adds below its own row.
inline int extraPictureRows(int height, int pdfFontY) { return height / pdfFontY; }
// How far below the top of its band a picture of the given height is drawn: it is centred in
// its band of extraPictureRows + 1 rows.
int pictureOffset(int height, int pdfFontY);

// The text a line prints: the line without its bold marker "+", if it has one.
QString printedText(const QString &line, bool *bold = nullptr);

// The paper a page is printed on, in canvas units.
struct Paper {
    int height = 0;     // the page's height (1123 for A4 at 96 units per inch)
    int textHeight = 0; // the height of a printed text line, rounded up: that of the 10 pt font,
                        // which the 8 pt lines do not exceed
};

// What every print row of a preview text puts on paper, measured from the top of its row, and
// whether a page that ends on it carries the continuation note on the row below. Page breaking
// uses it to keep every line, picture and note of a page above the paper's edge.
class PrintedRows {
public:
    PrintedRows(const QStringList &lines, int pdfFontY, const Paper &paper);

    // Whether print rows first to last, as one page under its page header, lie wholly on the
    // paper, together with the continuation note when the page ends within a question (that
    // is, not at a variant end and not on a question separator).
    bool fit(qint64 first, qint64 last, bool variantEnd) const;

private:
    int m_pdfFontY;
    Paper m_paper;
    std::vector<int> m_depth;      // per print row: how far below the row's top it draws; 0 for nothing
    std::vector<bool> m_continues; // per print row: a page ending there is continued on the next
};

// The five work lists of a run.
struct WorkLists {
    QStringList markers;          // shown in Memo15
    QStringList printRowMarkers;  // shown in Memo16
    QStringList candidates;       // shown in Memo17
    QStringList variantEnds;      // shown in Memo12
    QStringList pageEnds;         // shown in Memo18
};

// The marker list of the preview text: per picture line "@" line, "#" path, ">" width text,
// "^" height text, "|" extra rows, "~" line + 1; per separator "=" line; per end "*" line.
QStringList markerList(const QStringList &lines, int pdfFontY, const Tick &tick = {});
// The marker list with line numbers turned into print rows ("@", "~", "=", "*" markers get
// the extra picture rows of all "|" markers before them; the others are copied unchanged).
QStringList printRowMarkerList(const QStringList &markers);
// The "~", "=" and "*" markers of the print-row marker list; "~" only when breaks after a
// picture are allowed.
QStringList breakCandidateList(const QStringList &printRowMarkers, bool keepBreaksAfterPictures);

// Whether a writer allows a page to end right after a picture: the answer writer always, the
// question writer only while "do not split question texts" (tiskNedeleneOtazky) is off.
bool keepsBreaksAfterPictures(PdfSheet sheet, bool tiskNedeleneOtazky);

enum class BreakResult {
    Ok,           // pageEnds holds the cleaned page ends; the other four lists are empty
    Overflow,     // a page has no place to end; show overflowMessage(). pageEnds holds the
                  // page ends found so far, variantEnds and candidates stay, markers are empty
    NoVariantEnd  // the text does not end with an end-of-variant line (no complete assembly)
};

// Page ends from the break-candidate list in lists.candidates (as breakCandidateList makes it:
// print rows never decrease along the list): fills variantEnds, finds the page ends and cleans
// them. Clears markers and printRowMarkers first.
//
// Pages are counted in rows; with `onPaper` given, no page reaches below the paper's edge: where
// the count would end a page so low that a line, a picture or the continuation note lies off the
// paper, the page ends at the latest earlier candidate that keeps it on the paper, and a page end
// gives way to an end on the next row only when the longer page still fits. Without it, pages end
// where the row count alone puts them, whatever they hold.
BreakResult findPageEnds(WorkLists &lists, const PrintedRows *onPaper = nullptr, const Tick &tick = {});

// The whole page breaking of a run: fills and works through all five lists of `lists`
// (whatever they held is replaced). `paper`: as findPageEnds' `onPaper`; the writers always
// give it.
BreakResult breakPages(const QStringList &lines, int pdfFontY, bool keepBreaksAfterPictures,
                       WorkLists &lists, const std::optional<Paper> &paper, const Tick &tick = {});

// The message shown when a page cannot be broken (eleven lines; line 10 names what separates
// the items of the writer's sheet).
QString overflowMessage(PdfSheet sheet);

} // namespace pdf
