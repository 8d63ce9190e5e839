#include "pdf/PageBreaking.h"

#include <QSet>

#include <algorithm>
#include <vector>

namespace pdf {

namespace {

const QChar kTimes(0x00D7); // "×" between width and height

// The number after a marker's kind character; 0 when there is none.
qint64 markerValue(const QString &marker)
{
    return QStringView(marker).mid(1).toLongLong();
}

QString marker(QChar kind, qint64 value)
{
    return kind + QString::number(value);
}

bool isDecimalDigits(QStringView text)
{
    if (text.isEmpty() || text.size() > 9)
        return false;
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

struct Candidate {
    QChar kind;
    qint64 row;
};

} // namespace

qint64 roundHalfEven(qint64 numerator, qint64 denominator)
{
    qint64 quotient = numerator / denominator;
    qint64 remainder = numerator % denominator;
    if (remainder < 0) { // floor division for negative numerators
        remainder += denominator;
        --quotient;
    }
    const qint64 twice = 2 * remainder;
    if (twice > denominator || (twice == denominator && (quotient % 2) != 0))
        ++quotient;
    return quotient;
}

QSize a4Canvas(int unitsPerInch)
{
    return QSize(int(roundHalfEven(595LL * unitsPerInch, 72)),
                 int(roundHalfEven(842LL * unitsPerInch, 72)));
}

TextGrid textGrid(QSize canvas)
{
    TextGrid grid;
    grid.pdfFontX = canvas.width() / kGridColumns;
    grid.pdfFontY = canvas.height() / kGridRows;
    grid.centre = int(roundHalfEven(qint64(grid.pdfFontX) * kGridColumns, 2));
    grid.pdfOdsazeniZleva = grid.centre - int(roundHalfEven(qint64(grid.pdfFontX) * kPrintColumns, 2));
    grid.rightMargin = canvas.width() - grid.pdfOdsazeniZleva;
    return grid;
}

bool parsePictureLine(const QString &line, PictureLine *picture)
{
    static const QString prefix = QStringLiteral("@Obrázek: [");
    if (!line.startsWith(prefix))
        return false;
    const qsizetype close = line.lastIndexOf(QLatin1Char(']'));
    if (close < prefix.size() || close + 1 >= line.size() || line[close + 1] != QLatin1Char('%'))
        return false;
    const qsizetype widthStart = close + 2;
    const qsizetype times = line.lastIndexOf(kTimes);
    if (times < widthStart)
        return false;
    const QStringView width = QStringView(line).mid(widthStart, times - widthStart);
    const QStringView height = QStringView(line).mid(times + 1);
    if (!isDecimalDigits(width) || !isDecimalDigits(height))
        return false;
    if (picture) {
        picture->path = line.mid(prefix.size(), close - prefix.size());
        picture->widthText = width.toString();
        picture->heightText = height.toString();
        picture->width = width.toInt();
        picture->height = height.toInt();
    }
    return true;
}

int pictureOffset(int height, int pdfFontY)
{
    const int band = extraPictureRows(height, pdfFontY) + 1;
    return int(roundHalfEven(qint64(band) * pdfFontY, 2) - roundHalfEven(height, 2));
}

QString printedText(const QString &line, bool *bold)
{
    const bool marked = line.startsWith(QLatin1Char('+'));
    if (bold)
        *bold = marked;
    return marked ? line.mid(1) : line;
}

bool isQuestionSeparator(const QString &line)
{
    return line.startsWith(QLatin1String("----"));
}

bool isVariantEnd(const QString &line)
{
    return line == QLatin1String("*");
}

PrintedRows::PrintedRows(const QStringList &lines, int pdfFontY, const Paper &paper)
    : m_pdfFontY(pdfFontY), m_paper(paper)
{
    m_depth.reserve(size_t(lines.size()));
    m_continues.reserve(size_t(lines.size()));
    PictureLine picture;
    for (const QString &line : lines) {
        if (parsePictureLine(line, &picture)) {
            // The picture hangs from the first row of its band; the page can only end on the
            // band's last row, and then the question goes on on the next page.
            const int extra = extraPictureRows(picture.height, pdfFontY);
            m_depth.push_back(pictureOffset(picture.height, pdfFontY) + picture.height);
            m_depth.insert(m_depth.end(), size_t(extra), 0);
            m_continues.insert(m_continues.end(), size_t(extra) + 1, true);
        } else {
            const QString text = printedText(line);
            m_depth.push_back(text.isEmpty() ? 0 : paper.textHeight);
            m_continues.push_back(!isQuestionSeparator(text));
        }
    }
}

bool PrintedRows::fit(qint64 first, qint64 last, bool variantEnd) const
{
    const auto bottomOf = [this, first](qint64 row, int depth) {
        return (row - first + kHeaderRows) * m_pdfFontY + depth;
    };
    for (qint64 row = first; row <= last && row < qint64(m_depth.size()); ++row)
        if (bottomOf(row, m_depth[size_t(row)]) > m_paper.height)
            return false;
    const bool note = !variantEnd && last >= 0 && last < qint64(m_continues.size()) && m_continues[size_t(last)];
    return !note || bottomOf(last + 1, m_paper.textHeight) <= m_paper.height;
}

QStringList markerList(const QStringList &lines, int pdfFontY, const Tick &tick)
{
    QStringList markers;
    PictureLine picture;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (tick)
            tick();
        const QString &line = lines[i];
        if (parsePictureLine(line, &picture)) {
            markers << marker(QLatin1Char('@'), i)
                    << QLatin1Char('#') + picture.path
                    << QLatin1Char('>') + picture.widthText
                    << QLatin1Char('^') + picture.heightText
                    << marker(QLatin1Char('|'), extraPictureRows(picture.height, pdfFontY))
                    << marker(QLatin1Char('~'), i + 1);
        } else if (isQuestionSeparator(line)) {
            markers << marker(QLatin1Char('='), i);
        } else if (isVariantEnd(line)) {
            markers << marker(QLatin1Char('*'), i);
        }
    }
    return markers;
}

QStringList printRowMarkerList(const QStringList &markers)
{
    QStringList rows;
    rows.reserve(markers.size());
    qint64 mCntRadkuObrazku = 0; // extra picture rows so far
    for (const QString &entry : markers) {
        const QChar kind = entry.isEmpty() ? QChar() : entry[0];
        if (kind == QLatin1Char('|')) {
            mCntRadkuObrazku += markerValue(entry);
            rows << entry;
        } else if (kind == QLatin1Char('@') || kind == QLatin1Char('~') || kind == QLatin1Char('=')
                   || kind == QLatin1Char('*')) {
            rows << marker(kind, markerValue(entry) + mCntRadkuObrazku);
        } else {
            rows << entry;
        }
    }
    return rows;
}

QStringList breakCandidateList(const QStringList &printRowMarkers, bool keepBreaksAfterPictures)
{
    QStringList candidates;
    for (const QString &entry : printRowMarkers) {
        if (entry.isEmpty())
            continue;
        const QChar kind = entry[0];
        if ((kind == QLatin1Char('~') && keepBreaksAfterPictures) || kind == QLatin1Char('=')
            || kind == QLatin1Char('*'))
            candidates << entry;
    }
    return candidates;
}

bool keepsBreaksAfterPictures(PdfSheet sheet, bool tiskNedeleneOtazky)
{
    return sheet == PdfSheet::Answers || !tiskNedeleneOtazky;
}

// The page-end search works on the candidates as numbers. Their print rows never decrease
// along the list (they follow the preview lines, and a "~" lies on the row after its picture
// band, which no later line can precede), so "the last candidate at or before row l" is found
// by binary search instead of a scan of the whole list, with the same result.
BreakResult findPageEnds(WorkLists &lists, const PrintedRows *onPaper, const Tick &tick)
{
    lists.markers.clear();
    lists.printRowMarkers.clear();
    lists.variantEnds.clear();
    lists.pageEnds.clear();

    std::vector<Candidate> candidates;
    std::vector<qint64> rows; // the candidates' print rows, for the searches
    std::vector<qint64> variantEndRows;
    candidates.reserve(size_t(lists.candidates.size()));
    for (const QString &entry : std::as_const(lists.candidates)) {
        const Candidate candidate{entry.isEmpty() ? QChar() : entry[0], markerValue(entry)};
        candidates.push_back(candidate);
        rows.push_back(candidate.row);
        if (candidate.kind == QLatin1Char('*')) {
            lists.variantEnds << QString::number(candidate.row);
            variantEndRows.push_back(candidate.row);
        }
    }
    Q_ASSERT(std::is_sorted(rows.begin(), rows.end()));
    if (candidates.empty() || candidates.back().kind != QLatin1Char('*'))
        return BreakResult::NoVariantEnd;

    const auto count = qsizetype(candidates.size());
    // Index of the first candidate whose row is at least `row`.
    auto firstAtOrAfter = [&](qint64 row) {
        return qsizetype(std::lower_bound(rows.begin(), rows.end(), row) - rows.begin());
    };
    auto endsVariant = [&](qint64 row) {
        return std::binary_search(variantEndRows.begin(), variantEndRows.end(), row);
    };

    qint64 k = 0; // the page end found
    qint64 l = 1; // the print row under consideration
    qint64 q = 1; // rows counted on the current page
    qint64 r = 0; // rows between k and l
    const qint64 u = candidates.back().row; // the last end-of-variant line
    qint64 lastPageEnd = -1;                // the value of the last entry of pageEnds

    auto appendPageEnd = [&](qint64 row) {
        lists.pageEnds << QString::number(row);
        lastPageEnd = row;
    };

    // Keeping pages on the paper. The count lets a page run past its last counted row: the
    // document's first page counts one row more than the others, both moves at a page end add
    // rows, cleaning adds the row after a page end when the next end lies there, and after a
    // look-ahead that stays on the row it started from (two candidates on one row) the next page
    // is counted from the row under consideration instead of its first row. Near the bottom a
    // line, a picture or the continuation note can then lie below the paper's edge; such a page
    // ends at the latest earlier candidate that keeps it on the paper.
    //
    // The first row of the page that the next entry ends.
    auto pageStart = [&] { return lists.pageEnds.isEmpty() ? qint64(0) : lastPageEnd + 1; };
    // The latest candidate before row `end` on which the page from row `first` ends on the
    // paper; -1 when there is none.
    auto latestOnPaper = [&](qint64 first, qint64 end) {
        for (qsizetype j = firstAtOrAfter(end) - 1; j >= 0 && rows[size_t(j)] >= first; --j)
            if (onPaper->fit(first, rows[size_t(j)], endsVariant(rows[size_t(j)])))
                return rows[size_t(j)];
        return qint64(-1);
    };
    // Every end-of-variant line ends a page; when that page would not fit on the paper, it ends
    // earlier, as often as needed, and the end-of-variant line closes the last of them.
    auto appendVariantEnd = [&](qint64 row) {
        for (qint64 first = pageStart(); onPaper && !onPaper->fit(first, row, true); first = pageStart()) {
            const qint64 end = latestOnPaper(first, row);
            if (end < 0)
                return false;
            appendPageEnd(end);
        }
        appendPageEnd(row);
        return true;
    };

    do {
        if (tick)
            tick();
        if (q == kRowsPerPage) {
            // The last candidate at or before l.
            const qsizetype found = qsizetype(std::upper_bound(rows.begin(), rows.end(), l) - rows.begin()) - 1;
            // No candidate at all up to l (only possible on the document's first page, since
            // every later page has the previous page end before it), or none after the
            // previous page end: the page cannot end anywhere.
            if (found < 0)
                return BreakResult::Overflow;
            k = rows[size_t(found)];
            r = l - k;
            if (!lists.pageEnds.isEmpty() && lastPageEnd == k)
                return BreakResult::Overflow;

            // A page that would end on the row after a picture ends one row later when the
            // next candidate lies there; a run of such candidates moves it one row each.
            for (qsizetype j = firstAtOrAfter(k); j < count && rows[size_t(j)] <= k; ++j) {
                if (rows[size_t(j)] == k && candidates[size_t(j)].kind == QLatin1Char('~')
                    && j + 1 < count && rows[size_t(j + 1)] == k + 1) {
                    k = rows[size_t(j + 1)];
                    r -= 1;
                }
            }
            // Look ahead: rather than leave more than 8 rows empty after a picture, end the
            // page at the next candidate when it lies less than 12 rows further on.
            for (qsizetype j = firstAtOrAfter(k); j < count && rows[size_t(j)] <= k; ++j) {
                if (rows[size_t(j)] == k && candidates[size_t(j)].kind == QLatin1Char('~')
                    && j + 1 < count && rows[size_t(j + 1)] < k + 12 && r > 8) {
                    k = rows[size_t(j + 1)];
                    r = 0;
                }
            }

            // Kept on the paper, the next page is counted from the row after the page end.
            if (onPaper && !onPaper->fit(pageStart(), k, endsVariant(k))) {
                k = latestOnPaper(pageStart(), k);
                if (k < 0)
                    return BreakResult::Overflow;
                r = l - k;
            }

            appendPageEnd(k);
            l -= r;
            k = 0;
            q = 0;
        }
        if (endsVariant(l)) {
            if (!appendVariantEnd(l))
                return BreakResult::Overflow;
            q = 0;
        }
        ++l;
        ++q;
    } while (l < u);
    if (!appendVariantEnd(u))
        return BreakResult::Overflow;

    // Cleaning. A page end directly followed by one a row further gives way to it; on the
    // paper, only when the page with that row added still fits, and otherwise the row makes a
    // page of its own.
    QStringList found = lists.pageEnds;
    lists.pageEnds.clear();
    qint64 first = 0; // the first row of the page that the entry ends
    for (qsizetype i = 0; i < found.size(); ++i) {
        const qint64 end = found[i].toLongLong();
        bool givesWay = i + 1 < found.size() && found[i + 1].toLongLong() == end + 1;
        if (givesWay && onPaper && !onPaper->fit(first, end + 1, endsVariant(end + 1)))
            givesWay = false;
        if (!givesWay) {
            lists.pageEnds << found[i];
            first = end + 1;
        }
    }
    // Variant ends are marked with "*".
    const QSet<QString> variantEnds(lists.variantEnds.cbegin(), lists.variantEnds.cend());
    for (QString &entry : lists.pageEnds) {
        if (variantEnds.contains(entry))
            entry.prepend(QLatin1Char('*'));
    }
    // Repeats are dropped.
    found = lists.pageEnds;
    lists.pageEnds.clear();
    for (qsizetype i = 0; i < found.size(); ++i) {
        if (i == 0 || found[i] != found[i - 1])
            lists.pageEnds << found[i];
    }

    lists.variantEnds.clear();
    lists.markers.clear();
    lists.printRowMarkers.clear();
    lists.candidates.clear();
    return BreakResult::Ok;
}

BreakResult breakPages(const QStringList &lines, int pdfFontY, bool keepBreaksAfterPictures,
                       WorkLists &lists, const std::optional<Paper> &paper, const Tick &tick)
{
    lists = WorkLists();
    lists.markers = markerList(lines, pdfFontY, tick);
    lists.printRowMarkers = printRowMarkerList(lists.markers);
    lists.candidates = breakCandidateList(lists.printRowMarkers, keepBreaksAfterPictures);
    if (!paper)
        return findPageEnds(lists, nullptr, tick);
    const PrintedRows onPaper(lines, pdfFontY, *paper);
    return findPageEnds(lists, &onPaper, tick);
}

QString overflowMessage(PdfSheet sheet)
{
    const QStringList lines = {
        QStringLiteral("Byl překročen počet řádků na jednu tiskovou stránku."),
        QStringLiteral("Generování PDF souboru nebude provedeno."),
        QString(),
        QStringLiteral("Další možnosti řešení problému:"),
        QStringLiteral("a) provést novou sestavu testů,"),
        QStringLiteral("b) zkrátit znění otázky, znění odpovědí či počet odpovědí."),
        QString(),
        QStringLiteral("Tisková stránka bývá dělena pouze za těmito body:"),
        QStringLiteral("a) bezprostředně za obrázkem (při predikci dělení otázek),"),
        sheet == PdfSheet::Questions ? QStringLiteral("b) bezprostředně za oddělovačem otázek,")
                                     : QStringLiteral("b) bezprostředně za oddělovačem odpovědí,"),
        QStringLiteral("c) při ukončení testu."),
    };
    return lines.join(QStringLiteral("\r\n"));
}

} // namespace pdf
