#include "platform/GridCells.h"

#include <QChar>

#include <gtest/gtest.h>

namespace {

// Which characters are drawn as a blank cell: every control character, the line and paragraph
// separators, the invisible format characters and a surrogate without its pair; every other
// character is drawn as it is. The text keeps its length and offsets.
TEST(GridCells, ControlAndInvisibleCharactersAreDrawnAsBlanks)
{
    const struct {
        const char *name;
        QString text;
        QString drawn;
    } cases[] = {
        {"tabs", QStringLiteral("Jméno:\tTřída:\t\tDatum:"), QStringLiteral("Jméno: Třída:  Datum:")},
        {"other control characters", QStringLiteral("a\x01" "b\x0B" "c\x0C" "d\x1F" "e\x7F" "f\u0085g\u009Fh"),
         QStringLiteral("a b c d e f g h")},
        {"a carriage return and a line feed", QStringLiteral("a\rb\nc"), QStringLiteral("a b c")},
        {"line and paragraph separators", QStringLiteral("a\u2028b\u2029c"), QStringLiteral("a b c")},
        {"zero-width space, joiners and word joiner", QStringLiteral("a\u200Bb\u200Cc\u200Dd\u2060e"),
         QStringLiteral("a b c d e")},
        {"direction marks and overrides", QStringLiteral("a\u200Eb\u200Fc\u202Ed\u202Ce\u2066f"),
         QStringLiteral("a b c d e f")},
        {"byte-order mark and soft hyphen", QStringLiteral("a\uFEFFb\u00ADc"), QStringLiteral("a b c")},
        {"a format character beyond the BMP takes two blanks", QStringLiteral("a\U000E0041b"), QStringLiteral("a  b")},
        {"surrogates without their pair", QStringLiteral("a") + QChar(0xD83D) + QStringLiteral("b") + QChar(0xDE00),
         QStringLiteral("a b ")},
        {"visible characters stay", QStringLiteral("x č Ω ² → € \u00A0 c\u030C \U0001F600 \u6F22 *"),
         QStringLiteral("x č Ω ² → € \u00A0 c\u030C \U0001F600 \u6F22 *")},
        {"an empty text", QString(), QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString drawn = gridcells::withBlanks(c.text);
        EXPECT_EQ(drawn, c.drawn);
        EXPECT_EQ(drawn.size(), c.text.size());
    }
}

// The clusters drawn apart: each character the font does not draw in a column of its own,
// together with the marks and the other half that make one character with it; a mark the font
// holds stays with the letter before it, which the font draws.
TEST(GridCells, ACharacterFromAnotherFontIsDrawnApartWithWhatMakesOneCharacterWithIt)
{
    // A font of the Latin letters and the combining caron, not the rest.
    const auto glyphOf = [](QStringView text) {
        return [text](qsizetype i) {
            const QChar c = text[i];
            if (c.isSurrogate() || c.unicode() >= 0x2000)
                return gridcells::Glyph::Other;
            return c.isMark() ? gridcells::Glyph::Mark : gridcells::Glyph::OneColumn;
        };
    };
    using Spans = QList<std::pair<qsizetype, qsizetype>>;
    const struct {
        const char *name;
        QString text;
        Spans apart; // start and length of each
    } cases[] = {
        {"the font's own letters", QStringLiteral("abc"), {}},
        {"a combining caron on a letter", QStringLiteral("c\u030Císlo"), {}},
        {"a character outside the BMP", QStringLiteral("x\U0001F600y"), {{1, 2}}},
        {"a mark on a character from another font", QStringLiteral("x\u6F22\u0301y"), {{1, 2}}},
        {"an emoji with its skin tone", QStringLiteral("\U0001F44D\U0001F3FDx"), {{0, 4}}},
        {"a flag", QStringLiteral("x\U0001F1E8\U0001F1FF"), {{1, 4}}},
        {"two side by side", QStringLiteral("\u6F22\u5B57"), {{0, 1}, {1, 1}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Spans spans;
        for (const gridcells::Apart &a : gridcells::drawnApart(c.text, glyphOf(c.text)))
            spans.append({a.start, a.length});
        EXPECT_EQ(spans, c.apart);
    }
}

} // namespace
