#include "pdf/SheetLayout.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace pdf {

QString pageHeader(int page, int variant)
{
    return QStringLiteral("Strana %1 (VARIANTA testu č. %2)").arg(page).arg(variant);
}

QString continuationNote()
{
    return QStringLiteral(
        "(pokračování testové otázky, resp. místo pro písemnou odpověď je na následující straně)");
}

QString generatorHashLine()
{
    return QStringLiteral("Hash generátoru: F65AD5BAB6 CEAC4805A6 D9495CCB2C 8600000000 00000000001");
}

namespace {

// A page end to compare print rows with: its row, whether it ends a variant, and its place in
// the list (entries are handled in list order when several share a row).
struct PageEnd {
    qint64 row;
    qsizetype index;
    bool variantEnd;
};

class Layout {
public:
    Layout(const TextGrid &grid, PdfSheet sheet, bool doubleSided, const PageSink &sink = {})
        : m_grid(grid), m_sheet(sheet), m_doubleSided(doubleSided), m_sink(sink)
    {
    }

    QList<Page> run(const QStringList &lines, const QStringList &pageEndList, const Tick &tick)
    {
        // Every entry but the last, sorted by row so that each line finds its matches at once.
        std::vector<PageEnd> pageEnds;
        for (qsizetype i = 0; i + 1 < pageEndList.size(); ++i) {
            const QString &entry = pageEndList[i];
            const bool variantEnd = entry.startsWith(QLatin1Char('*'));
            pageEnds.push_back({QStringView(entry).mid(variantEnd ? 1 : 0).toLongLong(), i, variantEnd});
        }
        std::sort(pageEnds.begin(), pageEnds.end(), [](const PageEnd &a, const PageEnd &b) {
            return a.row != b.row ? a.row < b.row : a.index < b.index;
        });

        int mCntTest = 1;
        int mCntStranka = 1;
        addPage(mCntStranka, mCntTest);
        int mCntRadekStranky = 0;
        int mCntRadekTestu = 1;
        qint64 printRow = 0;

        PictureLine picture;
        for (const QString &line : lines) {
            if (m_stopped)
                return {};
            if (tick)
                tick();
            const int pointSize = (mCntRadekTestu == 1 || mCntRadekTestu == 2) ? 8 : 10;
            bool mPokracovaniOtazky = true;
            if (parsePictureLine(line, &picture)) {
                // The picture is centred in its band of rows.
                const int band = extraPictureRows(picture.height, m_grid.pdfFontY) + 1;
                DrawItem item;
                item.kind = DrawItem::Kind::Picture;
                item.path = picture.path;
                item.width = picture.width;
                item.height = picture.height;
                item.x = m_grid.centre - int(roundHalfEven(picture.width, 2));
                item.y = (mCntRadekStranky + kHeaderRows) * m_grid.pdfFontY
                    + pictureOffset(picture.height, m_grid.pdfFontY);
                m_pages.last().items.append(item);
                mCntRadekStranky += band - 1;
                printRow += band - 1;
            } else {
                const QString text = printedText(line, &m_bold);
                const int y = (mCntRadekStranky + kHeaderRows) * m_grid.pdfFontY;
                if (!text.isEmpty())
                    addText(m_grid.pdfOdsazeniZleva, y, text, pointSize);
                if (m_sheet == PdfSheet::Questions && text == QLatin1String("*"))
                    addText(m_grid.pdfOdsazeniZleva + 15, y, generatorHashLine(), 8);
                mPokracovaniOtazky = !isQuestionSeparator(text);
            }

            const auto matches = std::equal_range(
                pageEnds.begin(), pageEnds.end(), PageEnd{printRow, 0, false},
                [](const PageEnd &a, const PageEnd &b) { return a.row < b.row; });
            for (auto it = matches.first; it != matches.second; ++it) {
                if (mPokracovaniOtazky && !it->variantEnd) {
                    // The page ends within a question: say so under its last row, in the style
                    // of the line just drawn.
                    addText(m_grid.centre - int(roundHalfEven(qint64(kPrintColumns) * m_grid.pdfFontX, 2)),
                            (mCntRadekStranky + kHeaderRows + 1) * m_grid.pdfFontY, continuationNote(), 10);
                }
                if (it->variantEnd && m_doubleSided && mCntStranka % 2 == 1)
                    addPage(mCntStranka + 1, mCntTest);
                ++mCntStranka;
                if (it->variantEnd) {
                    ++mCntTest;
                    mCntStranka = 1;
                    mCntRadekTestu = 0;
                }
                mCntRadekStranky = -1;
                addPage(mCntStranka, mCntTest);
            }

            ++printRow;
            ++mCntRadekStranky;
            ++mCntRadekTestu;
        }
        if (m_doubleSided && mCntStranka % 2 == 1)
            addPage(mCntStranka + 1, mCntTest);
        handOver();
        return std::move(m_pages);
    }

    // The sink refused a page: nothing more was laid out after it.
    bool stopped() const { return m_stopped; }

private:
    // A new page with its header; the canvas style starts regular.
    void addPage(int page, int variant)
    {
        handOver();
        m_pages.append(Page());
        m_bold = false;
        addText(m_grid.pdfOdsazeniZleva, 2 * m_grid.pdfFontY, pageHeader(page, variant), 8);
    }

    // Text in the current style.
    void addText(int x, int y, const QString &text, int pointSize)
    {
        DrawItem item;
        item.x = x;
        item.y = y;
        item.text = text;
        item.pointSize = pointSize;
        item.bold = m_bold;
        item.right = m_grid.rightMargin;
        m_pages.last().items.append(item);
    }

    // With a sink, the page laid out so far is complete: it goes to the sink, unless the sink
    // has already refused one.
    void handOver()
    {
        if (m_sink && !m_pages.isEmpty()) {
            if (!m_stopped)
                m_stopped = !m_sink(std::move(m_pages.last()));
            m_pages.clear();
        }
    }

    const TextGrid m_grid;
    const PdfSheet m_sheet;
    const bool m_doubleSided;
    const PageSink m_sink;
    QList<Page> m_pages;
    bool m_stopped = false; // the sink refused a page
    bool m_bold = false; // the style of the canvas: that of the last text line drawn
};

} // namespace

QList<Page> layoutSheets(const QStringList &lines, const QStringList &pageEnds, const TextGrid &grid,
                         PdfSheet sheet, bool doubleSided, const Tick &tick)
{
    return Layout(grid, sheet, doubleSided).run(lines, pageEnds, tick);
}

bool layoutSheets(const QStringList &lines, const QStringList &pageEnds, const TextGrid &grid, PdfSheet sheet,
                  bool doubleSided, const PageSink &sink, const Tick &tick)
{
    Layout layout(grid, sheet, doubleSided, sink);
    layout.run(lines, pageEnds, tick);
    return !layout.stopped();
}

QStringList picturePaths(const QStringList &lines)
{
    QStringList paths;
    PictureLine picture;
    for (const QString &line : lines)
        if (parsePictureLine(line, &picture))
            paths << picture.path;
    return paths;
}

} // namespace pdf
