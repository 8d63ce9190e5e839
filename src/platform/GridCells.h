#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include <functional>

// A line of the text grid (a question, an answer, a header line, a title, the identification
// and author lines) gives every character of its text one cell of the monospaced font, as the
// wrapping counts them (one for every UTF-16 code unit), so that what follows a character stands
// in its own column. The one exception is a combining mark that the font draws on the letter
// before it: it shares the letter's cell, as text editors show it. These helpers say how such a
// line is drawn so that it keeps to its cells, on paper and in the previews. The text itself is
// never changed: only what is drawn.
namespace gridcells {

// Whether a character is drawn as a blank cell: the control characters (a tab among them), the
// line and paragraph separators, the invisible format characters (zero-width space and joiners,
// direction marks and embeddings, the byte-order mark, the soft hyphen) and a surrogate without
// its pair. Left to Qt, a tab would jump to the next 80-pixel tab stop, a line separator would
// end the line, and the others would take no room or show as a box.
bool drawnAsBlank(char32_t character);

// The text with every character drawn as a blank replaced by U+0020 (a character beyond the
// Basic Multilingual Plane by two), so it has the same length and offsets as the text. A text
// without such characters comes back as it is, without a copy.
QString withBlanks(const QString &text);

// How the font of a line holds a character.
enum class Glyph {
    OneColumn, // the font draws it itself, one column wide
    Mark,      // a combining mark the font draws itself on the character before it
    Other,     // any other: from another font, of another width, or half of a surrogate pair
};

// A grapheme cluster of a line drawn apart from the rest: it holds a character the line's font
// does not draw in one column of its own (an emoji, a character from another font). It is drawn
// from the cell of its first character within one cell for each of its characters (its marks
// and the halves of a surrogate pair included), narrower when it is wider than they are, so that
// what follows it stays in its own cells.
struct Apart {
    qsizetype start = 0;
    qsizetype length = 0;
};

// Every cluster of a text that holds an Other character, in order (drawnApart() below, for a
// text that holds one).
QList<Apart> clustersApart(QStringView text, const std::function<Glyph(qsizetype)> &glyph);

// The clusters of a text (as withBlanks() gives it) drawn apart, in order; none when the font
// draws every character itself. `glyph` tells how the font of the character at an index holds
// it; it is asked once for every character, and more only when some character is Other, so an
// ordinary line costs no more than that.
template <class GlyphAt>
QList<Apart> drawnApart(QStringView text, GlyphAt &&glyph)
{
    for (qsizetype i = 0; i < text.size(); ++i)
        if (glyph(i) == Glyph::Other)
            return clustersApart(text, std::function<Glyph(qsizetype)>(glyph));
    return {};
}

// The text with every cluster drawn apart replaced by blanks: laid out in one piece, it puts
// every character in its own cell, and the clusters are drawn over their blanks.
QString withoutApart(const QString &text, const QList<Apart> &apart);

} // namespace gridcells
