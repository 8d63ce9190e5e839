/*
 * Decides how a line of the text grid is drawn so that each code unit keeps its own cell.
 * drawnAsBlank judges one character; withBlanks uses it through blankAt to turn such characters
 * into spaces at the same offsets. clustersApart finds the grapheme clusters holding an Other
 * glyph, and withoutApart blanks them for the one-piece layout.
 */
#include "platform/GridCells.h"

#include <QChar>
#include <QTextBoundaryFinder>

namespace gridcells {

bool drawnAsBlank(char32_t character)
{
    // Tab and the other C0 controls are blank. Printable ASCII returns early without a category
    // lookup; 0x7F falls through to Other_Control.
    if (character < 0x20)
        return true;
    if (character < 0x7F)
        return false;
    switch (QChar::category(character)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        return false;
    }
}

namespace {

// How many code units from `i` on make the character that is drawn as a blank there: 1 or 2,
// or 0 when the character there is drawn as it is.
qsizetype blankAt(const QString &text, qsizetype i)
{
    const QChar c = text[i];
    if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
        return drawnAsBlank(QChar::surrogateToUcs4(c, text[i + 1])) ? 2 : 0;
    return drawnAsBlank(c.unicode()) ? 1 : 0;
}

} // namespace

QString withBlanks(const QString &text)
{
    qsizetype i = 0;
    // The first pass only scans, so a text with nothing to blank is returned shared, without a
    // copy.
    while (i < text.size() && blankAt(text, i) == 0)
        i += text[i].isHighSurrogate() ? 2 : 1;
    if (i >= text.size())
        return text;
    QString drawn = text;
    while (i < text.size()) {
        const qsizetype blank = blankAt(text, i);
        for (qsizetype k = 0; k < blank; ++k)
            drawn[i + k] = QLatin1Char(' ');
        // A pair drawn as it is steps over both halves; a blank steps over the units it replaced.
        i += blank > 0 ? blank : (text[i].isHighSurrogate() ? 2 : 1);
    }
    return drawn;
}

QList<Apart> clustersApart(QStringView text, const std::function<Glyph(qsizetype)> &glyph)
{
    QList<Apart> apart;
    QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, text.data(), int(text.size()));
    qsizetype start = 0;
    // toNextBoundary gives -1 at the end, which stops the loop. For "a" followed by an emoji pair,
    // the clusters are [0,1) and [1,3), giving Apart{1,2}.
    for (qsizetype end = clusters.toNextBoundary(); end > start; start = end, end = clusters.toNextBoundary()) {
        for (qsizetype i = start; i < end; ++i) {
            if (glyph(i) == Glyph::Other) {
                apart.append({start, end - start});
                break;
            }
        }
    }
    return apart;
}

QString withoutApart(const QString &text, const QList<Apart> &apart)
{
    QString drawn = text;
    // Whole clusters are blanked, marks and pair halves included, so the length and offsets stay
    // those of the text.
    for (const Apart &a : apart)
        for (qsizetype i = a.start; i < a.start + a.length; ++i)
            drawn[i] = QLatin1Char(' ');
    return drawn;
}

} // namespace gridcells
