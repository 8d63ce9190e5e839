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

bool isQuestionSeparator(const QString &line)
{
    return line.startsWith(QLatin1String("----"));
}

bool isVariantEnd(const QString &line)
{
    return line == QLatin1String("*");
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
BreakResult findPageEnds(WorkLists &lists, const Tick &tick)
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

    qint64 k = 0; // the page end found
    qint64 l = 1; // the print row under consideration
    qint64 q = 1; // rows counted on the current page
    qint64 r = 0; // rows between k and l
    const qint64 u = candidates.back().row; // the last end-of-variant line
    qint64 lastPageEnd = -1;                // the value of the last entry of pageEnds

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

            lists.pageEnds << QString::number(k);
            lastPageEnd = k;
            l -= r;
            k = 0;
            q = 0;
        }
        if (std::binary_search(variantEndRows.begin(), variantEndRows.end(), l)) {
            lists.pageEnds << QString::number(l);
            lastPageEnd = l;
            q = 0;
        }
        ++l;
        ++q;
    } while (l < u);
    lists.pageEnds << lists.variantEnds.last();

    // Cleaning. A page end directly followed by one a row further gives way to it.
    QStringList found = lists.pageEnds;
    lists.pageEnds.clear();
    for (qsizetype i = 0; i < found.size(); ++i) {
        if (i + 1 == found.size() || found[i + 1].toLongLong() != found[i].toLongLong() + 1)
            lists.pageEnds << found[i];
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
                       WorkLists &lists, const Tick &tick)
{
    lists = WorkLists();
    lists.markers = markerList(lines, pdfFontY, tick);
    lists.printRowMarkers = printRowMarkerList(lists.markers);
    lists.candidates = breakCandidateList(lists.printRowMarkers, keepBreaksAfterPictures);
    return findPageEnds(lists, tick);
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
