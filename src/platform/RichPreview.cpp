/*
 * A read-only, scrollable view of styled text lines and inline pictures, built for very large
 * contents. Add, AddNL and AddPicture append text into shared string buffers and style runs, but
 * the view shows only what the last measure took in, which happens on Format, Clear, construction
 * and font or style changes. Measuring keeps each line's top and character offset as prefix
 * arrays, so finding a line by y or by offset is a binary search, and it bounds the content's
 * width without laying out every line. Each paint and hit test builds the QTextLayouts of the
 * lines it needs afresh. A caret and an anchor drive keyboard and mouse selection, copying,
 * painting and an accessible text interface. The vertical position is a 64-bit offset, mapped onto
 * the scroll bar's int range when the content is taller than that range.
 */
#include "platform/RichPreview.h"

#include "platform/GridCells.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QRawFont>
#include <QScrollBar>
#include <QTextLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// A text buffer takes lines until it holds about this many characters.
constexpr qsizetype kChunkSize = 1 << 20;
// The vertical scroll bar's range where the content's offsets exceed what it can count.
constexpr qint64 kScrollRange = qint64(1) << 30;
// The scroll bars' step, as a text edit has it.
constexpr int kSingleStep = 20;
// How many of the widest-looking lines are measured exactly to find the content's width.
constexpr int kWidthCandidates = 256;

// Pixels to 1/64 pixel, rounded to the nearest: 12.5 px becomes 800.
qint64 toFixed(qreal value)
{
    return qint64(std::llround(value * 64));
}

// 1/64 pixel up to whole pixels, as a text line's height is taken.
qint64 ceilFixed(qint64 value)
{
    // Adding 63 before the truncating division rounds a non-negative value up: 800 (12.5 px) gives
    // 13, while 768 gives exactly 12.
    return (value + 63) / 64;
}

bool isWordCharacter(QChar c)
{
    // Letters, digits and the underscore make up words; every other character is a unit of its own
    // for wordAt.
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// The word (or the single other character) at a column of a line's text: [start, end).
void wordAt(QStringView text, int column, int *start, int *end)
{
    const int length = int(text.size());
    column = qBound(0, column, length);
    // A column on a non-word character selects just that one character, so a double-click on a
    // space or a comma picks only it.
    if (column < length && !isWordCharacter(text[column])) {
        *start = column;
        *end = column + 1;
        return;
    }
    // At the end of a word, the word before.
    if (column == length || !isWordCharacter(text[column])) {
        // At the line's end the word is the one ending there: "ab cd" at column 5 gives [3, 5).
        // Without a word before, the range is empty at the end of the line.
        if (column > 0 && isWordCharacter(text[column - 1]))
            --column;
        else {
            *start = column;
            *end = qMin(length, column + 1);
            return;
        }
    }
    // From a word character the scan runs both ways to the word's bounds: "foo_bar baz" at column
    // 2 gives [0, 7).
    int s = column;
    while (s > 0 && isWordCharacter(text[s - 1]))
        --s;
    int e = column;
    while (e < length && isWordCharacter(text[e]))
        ++e;
    *start = s;
    *end = e;
}

// The accessible view of the preview: a read-only multi-line text with a caret and a selection.
class RichPreviewAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    // The role is an editable text so that readers offer text navigation; the state below marks it
    // read-only.
    explicit RichPreviewAccessible(RichPreview *view) : QAccessibleWidget(view, QAccessible::EditableText) {}

    RichPreview *view() const { return static_cast<RichPreview *>(widget()); }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = true;
        s.multiLine = true;
        s.selectableText = true;
        s.focusable = true;
        return s;
    }

    // The value is the whole content as plain text, its lines joined by line feeds.
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return view()->toPlainText();
        return QAccessibleWidget::text(t);
    }

    // The text interface is this same object, cast to the second base.
    void *interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    // QAccessibleTextInterface
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = 0;
        // There is at most one selection. The anchor may lie after the caret, so the smaller
        // offset is the start; both are clamped to int because the view counts in 64 bits.
        if (selectionIndex != 0 || !view()->hasSelection())
            return;
        const qint64 a = view()->anchorOffset();
        const qint64 c = view()->caretOffset();
        *startOffset = clampOffset(qMin(a, c));
        *endOffset = clampOffset(qMax(a, c));
    }
    int selectionCount() const override { return view()->hasSelection() ? 1 : 0; }
    // Adding a selection replaces the one there is, since the view holds only one.
    void addSelection(int startOffset, int endOffset) override { select(startOffset, endOffset); }
    // The selection collapses onto the caret, which stays where it is: the view does not move.
    void removeSelection(int selectionIndex) override
    {
        if (selectionIndex == 0)
            view()->setSelection(view()->caretOffset(), view()->caretOffset());
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        if (selectionIndex == 0)
            select(startOffset, endOffset);
    }
    // The caret's offset counts line feeds, one after each line but the last.
    int cursorPosition() const override { return clampOffset(view()->caretOffset()); }
    void setCursorPosition(int position) override { select(position, position); }
    QString text(int startOffset, int endOffset) const override { return view()->textBetween(startOffset, endOffset); }
    int characterCount() const override { return clampOffset(view()->characterCount()); }
    // The view gives the rectangle in viewport coordinates; the interface wants it on the screen.
    // At a line's end there is no character, and the rectangle is empty.
    QRect characterRect(int offset) const override
    {
        const QRect r = view()->characterRect(offset);
        return QRect(view()->viewport()->mapToGlobal(r.topLeft()), r.size());
    }
    // The global point goes back to viewport coordinates before the view's hit test.
    int offsetAtPoint(const QPoint &point) const override
    {
        return clampOffset(view()->offsetAtViewportPoint(view()->viewport()->mapFromGlobal(point)));
    }
    // The caret moves to the start of the substring and is scrolled into view; only the start
    // index is used.
    void scrollToSubstring(int startIndex, int) override { select(startIndex, startIndex); }
    // No text attributes are reported: the range collapses onto the offset.
    QString attributes(int offset, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = offset;
        return QString();
    }

    // The unit before the one at the offset: for a line, the line before (over its line feed).
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int *startOffset,
                             int *endOffset) const override
    {
        // The unit before starts at the character just before this unit's start. For lines that
        // character is the line feed, which positionOf puts at the previous line's end: with lines
        // "ab" and "cd", offset 4 is in [3, 5), and offset 2 gives [0, 2).
        int s = 0, e = 0;
        unitAt(offset, type, &s, &e);
        // A unit starting at offset 0 has nothing before it.
        if (s <= 0 || type == QAccessible::NoBoundary)
            return none(startOffset, endOffset);
        unitAt(s - 1, type, startOffset, endOffset);
        return view()->textBetween(*startOffset, *endOffset);
    }
    // The unit after the one at the offset: for a line, the line after its line feed.
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int *startOffset,
                            int *endOffset) const override
    {
        int s = 0, e = 0;
        unitAt(offset, type, &s, &e);
        const int count = characterCount();
        // Paragraphs and sentences are whole lines, as in unitAt's default branch, so they too
        // step over the line feed.
        const bool byLine = type == QAccessible::LineBoundary || type == QAccessible::ParagraphBoundary ||
                            type == QAccessible::SentenceBoundary;
        const int next = byLine ? e + 1 : e;
        // With lines "ab" and "cd" (count 5), the line after offset 0 starts at 3; from the last
        // line next is 6, past the count, and there is none. For characters and words, next equal
        // to the count is the end of the text.
        if (type == QAccessible::NoBoundary || next > count || (!byLine && next == count))
            return none(startOffset, endOffset);
        unitAt(next, type, startOffset, endOffset);
        return view()->textBetween(*startOffset, *endOffset);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int *startOffset,
                         int *endOffset) const override
    {
        unitAt(offset, type, startOffset, endOffset);
        return view()->textBetween(*startOffset, *endOffset);
    }

private:
    // A caret the screen reader puts somewhere is scrolled into view, as one a key moves is:
    // the reader's user follows it there.
    void select(qint64 anchor, qint64 caret)
    {
        // The selection is set first so that ensureCaretVisible scrolls to the new caret.
        view()->setSelection(anchor, caret);
        view()->ensureCaretVisible();
    }

    // Offsets beyond int's range are reported as int's maximum.
    static int clampOffset(qint64 offset) { return int(std::clamp<qint64>(offset, 0, std::numeric_limits<int>::max())); }
    // No unit: both offsets are -1 and the text is empty.
    static QString none(int *startOffset, int *endOffset)
    {
        *startOffset = *endOffset = -1;
        return QString();
    }

    // The unit of text of the given kind at an offset: a character, a word (or a character that
    // is none), a line (without its line feed), or everything.
    void unitAt(int offset, QAccessible::TextBoundaryType type, int *startOffset, int *endOffset) const
    {
        // The offset is clamped to [0, count], so an offset past the end is taken as the end of
        // the text.
        const int count = characterCount();
        offset = qBound(0, offset, count);
        int line = 0, column = 0;
        view()->positionOf(offset, &line, &column);
        const int lineStart = clampOffset(view()->offsetOf(line, 0));
        switch (type) {
        case QAccessible::CharBoundary:
            *startOffset = offset;
            *endOffset = qMin(count, offset + 1);
            return;
        // wordAt works in columns of one line, so its range is moved by the line's first offset
        // into document offsets.
        case QAccessible::WordBoundary: {
            int s = 0, e = 0;
            wordAt(view()->lineText(line), column, &s, &e);
            *startOffset = lineStart + s;
            *endOffset = lineStart + e;
            return;
        }
        case QAccessible::NoBoundary:
            *startOffset = 0;
            *endOffset = count;
            return;
        // Lines, paragraphs and sentences all take the caret's line without its line feed.
        default:
            *startOffset = lineStart;
            *endOffset = lineStart + int(view()->lineText(line).size());
            return;
        }
    }
};

// Only RichPreview widgets get this interface; for any other object the null result leaves the
// choice to Qt's other factories.
QAccessibleInterface *previewAccessibleFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String("RichPreview") && object && object->isWidgetType())
        return new RichPreviewAccessible(static_cast<RichPreview *>(object));
    return nullptr;
}

} // namespace

// The text layouts of one line: a layout for every stretch of text between pictures.
struct RichPreview::LaidOutLine {
    // A cluster drawn apart over the blanks that stand for it in its stretch's layout.
    struct Apart {
        // The layout is owned by the LaidOutLine and deleted with it.
        QTextLayout *layout = nullptr;
        int column = 0; // in the stretch
        int length = 0;
    };
    // Pieces follow each other from left to right; x and width place them in content coordinates,
    // so a piece ends where the next begins.
    struct Piece {
        QTextLayout *layout = nullptr; // a stretch of text, or none for a picture
        int picture = -1;
        qreal x = 0;      // from the content's left edge
        qreal width = 0;
        int column = 0;   // the stretch's first column in the line's text
        int length = 0;
        std::vector<Apart> apart;
    };
    std::vector<Piece> pieces;
    // Pieces hold raw owning pointers, so copying a LaidOutLine would delete its layouts twice;
    // each is kept as a local that layOut fills.
    ~LaidOutLine()
    {
        for (Piece &p : pieces) {
            delete p.layout;
            for (Apart &a : p.apart)
                delete a.layout;
        }
    }
};

RichPreview::RichPreview(const RVStyle &style, QWidget *parent) : QAbstractScrollArea(parent), m_style(style)
{
    // The static flag installs the factory once for every preview in the process, however many
    // views are made.
    static bool factoryInstalled = false;
    if (!factoryInstalled) {
        QAccessible::installFactory(previewAccessibleFactory);
        factoryInstalled = true;
    }
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    verticalScrollBar()->setSingleStep(kSingleStep);
    horizontalScrollBar()->setSingleStep(kSingleStep);
    // The view takes no typed or composed text, so input methods are turned off.
    setAttribute(Qt::WA_InputMethodEnabled, false);
    // Measuring at once gives the empty view its single plain line, so the tops and offsets are
    // never empty for the geometry below.
    measure();
}

RichPreview::~RichPreview() = default;

// --- Building ------------------------------------------------------------------------------

void RichPreview::Clear()
{
    m_lines.clear();
    // shrink_to_fit returns the memory of a large former content, which clear alone keeps.
    m_lines.shrink_to_fit();
    m_runs.clear();
    m_runs.shrink_to_fit();
    m_chunks.clear();
    m_pictures.clear();
    m_pictureIndex.clear();
    // The old positions let announceCaret report the caret's and selection's move to the start.
    const Position oldCaret = m_caret, oldAnchor = m_anchor;
    m_caret = m_anchor = Position();
    m_selecting = false;
    // Measuring before the offset is reset and the scroll bars are updated makes maxOffset reflect
    // the empty content.
    measure();
    m_offset = 0;
    updateScrollBars();
    viewport()->update();
    announceCaret(oldCaret, oldAnchor);
}

void RichPreview::openLine(int style)
{
    // A line's text follows the text before it in the last buffer; a full buffer makes way
    // for a new one.
    Line line;
    // A line's text is never split over two buffers: it stays in the buffer it was opened in, even
    // when that one grows past kChunkSize, and the extra room reserved takes some of that growth.
    if (m_chunks.empty() || m_chunks.back().size() >= kChunkSize) {
        m_chunks.emplace_back();
        m_chunks.back().reserve(kChunkSize + 256);
    }
    line.chunk = quint32(m_chunks.size() - 1);
    line.start = quint32(m_chunks.back().size());
    // A line's runs lie side by side in m_runs from firstRun on, because only the last line ever
    // gets new runs.
    line.firstRun = quint32(m_runs.size());
    // An out-of-range style is clamped; the line style gives an empty line its font's height.
    line.lineStyle = qint8(qBound(0, style, RVStyle::kStyleCount - 1));
    m_lines.push_back(line);
}

void RichPreview::appendText(const QString &text, int style)
{
    // Empty text adds no run, so AddNL with an empty string makes an empty line.
    if (text.isEmpty())
        return;
    style = qBound(0, style, RVStyle::kStyleCount - 1);
    // Text always goes onto the last line; AddNL and Add have opened one before this is called.
    Line &line = m_lines.back();
    QString &chunk = m_chunks[line.chunk];
    // The last line's text always ends its buffer.
    chunk.append(text);
    // Runs of one style side by side are one run, as in a text document.
    if (line.runCount > 0) {
        Run &last = m_runs.back();
        if (last.picture < 0 && last.style == style) {
            last.length += quint32(text.size());
            line.length += quint32(text.size());
            return;
        }
    }
    Run run;
    // A run's start is a column in the line's text, not in the buffer.
    run.start = line.length;
    run.length = quint32(text.size());
    run.style = style;
    m_runs.push_back(run);
    ++line.runCount;
    line.length += quint32(text.size());
    // Bit s marks that style s appears on the line; extentOf and measure read the mask to take the
    // fonts the line uses.
    line.styles |= quint8(1u << style);
}

void RichPreview::AddNL(const QString &text, int style)
{
    // A new line is opened even for empty text.
    openLine(style);
    appendText(text, style);
}

void RichPreview::Add(const QString &text, int style)
{
    // Add continues the last line, and opens the first one only when there is none.
    if (m_lines.empty())
        openLine(style);
    appendText(text, style);
}

void RichPreview::AddPicture(const QImage &image)
{
    if (m_lines.empty())
        openLine(0);
    // Images are kept once per cache key, so the same image added many times is stored once and
    // referred to by index.
    auto it = m_pictureIndex.constFind(image.cacheKey());
    if (it == m_pictureIndex.constEnd()) {
        it = m_pictureIndex.insert(image.cacheKey(), int(m_pictures.size()));
        m_pictures.append(image);
    }
    Line &line = m_lines.back();
    Run run;
    run.start = line.length;
    run.picture = *it;
    m_runs.push_back(run);
    ++line.runCount;
    // The line's tallest picture sets a floor for its ascent, and the sum of its pictures' widths
    // goes into its width bound.
    line.pictureHeight = qMax(line.pictureHeight, image.height());
    line.pictureWidth += image.width();
}

void RichPreview::Format()
{
    // Lines appended since the last measure become visible only here.
    measure();
    updateScrollBars();
    viewport()->update();
}

void RichPreview::ScrollToTop()
{
    scrollToOffset(0);
    horizontalScrollBar()->setValue(0);
}

// --- Measuring -----------------------------------------------------------------------------

// A run of a measured line as it was measured: a text run that has grown since is cut back to
// the line's length then.
RichPreview::Run RichPreview::measuredRun(const Line &line, quint32 index) const
{
    // The line passed in is the measured one. A run at column 3 that has grown to 5 characters
    // while the measured line held 6 counts 3 here; pictures are not cut.
    Run run = m_runs[line.firstRun + index];
    if (run.picture < 0)
        run.length = qMin(run.length, line.length - run.start);
    return run;
}

void RichPreview::measure()
{
    for (int s = 0; s < RVStyle::kStyleCount; ++s) {
        StyleMetrics &m = m_metrics[size_t(s)];
        // Fonts are read from the style on each measure, so a change of style or font takes effect
        // after measuring again.
        m.font = m_style.format(s).font();
        const QFontMetricsF fm(m.font);
        m.ascent = toFixed(fm.ascent());
        m.descent = toFixed(fm.descent());
        m.maxWidth = fm.maxWidth();
        m.raw = QRawFont::fromFont(m.font);
        // A fixed-pitch font gives the width of one cell, that of a space; a proportional font
        // gives 0, which layOut takes as no cells to keep to.
        m.column = QFontInfo(m.font).fixedPitch() ? fm.horizontalAdvance(QLatin1Char(' ')) : 0;
        // The cache of how each UTF-16 unit is held is cleared, since the fonts may have changed.
        m.held.assign(0x10000, NotLookedAt);
    }
    // From here on the view shows the lines there are now, the last as it is now.
    m_measuredLines = m_lines.size();
    if (!m_lines.empty())
        m_measuredLast = m_lines.back();
    const size_t n = m_measuredLines;
    // Lines with characters from other fonts take those fonts' extent too. It is learnt from
    // the layout of the first line with the same styles and the same such characters.
    m_otherFontLines.clear();
    m_otherFontExtents.clear();
    QHash<QString, int> extentByCharacters;
    for (size_t i = 0; i < n; ++i) {
        // A line of pictures alone has no text to take from other fonts.
        if (measuredLine(int(i)).styles == 0)
            continue;
        OtherFonts other;
        const QString characters = otherFontCharacters(int(i), &other.extraWidth);
        if (characters.isEmpty())
            continue;
        // The key holds the line's styles and its foreign characters, so lines alike in both share
        // one layout and one extent.
        auto known = extentByCharacters.constFind(characters);
        if (known == extentByCharacters.constEnd()) {
            // Only the first line with a given key is laid out; the rest take its extent from the
            // table.
            LaidOutLine laidOut;
            layOut(int(i), &laidOut);
            std::pair<qint64, qint64> extent{0, 0};
            const auto take = [&extent](const QTextLayout *layout) {
                extent.first = qMax(extent.first, toFixed(layout->lineAt(0).ascent()));
                extent.second = qMax(extent.second, toFixed(layout->lineAt(0).descent()));
            };
            for (const LaidOutLine::Piece &p : laidOut.pieces) {
                if (!p.layout)
                    continue;
                take(p.layout);
                for (const LaidOutLine::Apart &a : p.apart)
                    take(a.layout);
            }
            known = extentByCharacters.insert(characters, int(m_otherFontExtents.size()));
            m_otherFontExtents.append(extent);
        }
        other.extent = *known;
        m_otherFontLines.insert(int(i), other);
    }
    // Both arrays get an end entry: m_tops[n] is the bottom of the last line and m_offsets[n] the
    // count of characters plus one.
    m_tops.assign(n + 1, 0);
    m_offsets.assign(n + 1, 0);
    qint64 y = kMargin;
    qint64 chars = 0;
    for (size_t i = 0; i < n; ++i) {
        m_tops[i] = y;
        m_offsets[i] = chars;
        y += heightOf(int(i));
        // Each line's offset counts a line feed after every line before it: lines "ab" and "" give
        // offsets 0, 3 and 4, and characterCount 3.
        chars += measuredLine(int(i)).length + 1;
    }
    if (n == 0) {
        // An empty view is one empty line of the plain style.
        m_tops.assign(2, kMargin);
        m_tops[1] = kMargin + ceilFixed(m_metrics[0].ascent + m_metrics[0].descent);
        m_offsets.assign(2, 0);
        m_offsets[1] = 1;
    } else {
        m_tops[n] = y;
        m_offsets[n] = chars;
    }
    // The content's width is taken after the tops, from the same measured lines.
    m_contentWidth = int(computeContentWidth());
    // After a clear or a smaller content the caret and anchor stay on an existing line.
    m_caret.line = qMin(m_caret.line, lineCountInternal() - 1);
    m_anchor.line = qMin(m_anchor.line, lineCountInternal() - 1);
}

// The answer for a style and a UTF-16 unit is looked up once and cached. Surrogates and characters
// the raw font lacks are NotInFont, combining marks Mark, and others OneColumn when their advance
// equals the style's cell width, otherwise OtherWidth.
RichPreview::Held RichPreview::heldBy(int style, char16_t c) const
{
    const StyleMetrics &metrics = m_metrics[size_t(style)];
    qint8 &held = metrics.held[c];
    if (held == NotLookedAt) {
        if (QChar::isSurrogate(c) || !metrics.raw.supportsCharacter(QChar(c)))
            held = NotInFont;
        else if (QChar::isMark(c))
            held = Mark;
        else
            held = QFontMetricsF(metrics.font).horizontalAdvance(QChar(c)) == metrics.column ? OneColumn : OtherWidth;
    }
    return Held(held);
}

// The characters of a line's text runs that are not in their style's own font, each after a
// mark of its style, behind a mark of the line's styles; empty when the line's own fonts have
// every character. Such a character comes from another font, whose ascent and descent may make
// the line higher, and whose width may exceed the widest of the line's own fonts: by how much
// goes to `extraWidth`. A character drawn as a blank is drawn in the line's own font.
QString RichPreview::otherFontCharacters(int lineIndex, qreal *extraWidth)
{
    const Line &line = measuredLine(lineIndex);
    const QStringView text = lineText(lineIndex);
    QString characters;
    *extraWidth = 0;
    for (quint32 r = 0; r < line.runCount; ++r) {
        const Run run = measuredRun(line, r);
        if (run.picture >= 0)
            continue;
        StyleMetrics &metrics = m_metrics[size_t(run.style)];
        for (quint32 i = run.start; i < run.start + run.length; ++i) {
            const char16_t c = text[i].unicode();
            // Characters the font holds, and characters drawn as blanks, need no other font and
            // are left out. A surrogate is always counted, since heldBy calls it NotInFont.
            if (heldBy(run.style, c) != NotInFont || (!QChar::isSurrogate(c) && gridcells::drawnAsBlank(c)))
                continue;
            // The marks are private-use characters, U+E000 plus the value: a line with style mask
            // 5 holding an unsupported character in style 2 gives U+E005, U+E002 and the
            // character.
            if (characters.isEmpty())
                characters += QChar(u'\xE000' + line.styles);
            characters += QChar(u'\xE000' + run.style);
            characters += QChar(c);
            // Widths are cached per style and character, in a key of style shifted by 16 over the
            // character.
            const quint32 key = (quint32(run.style) << 16) | c;
            auto width = m_otherFontWidths.constFind(key);
            if (width == m_otherFontWidths.constEnd())
                width = m_otherFontWidths.insert(key, QFontMetricsF(metrics.font).horizontalAdvance(QChar(c)));
            *extraWidth += qMax<qreal>(0, *width - metrics.maxWidth);
        }
    }
    return characters;
}

// The ascent and descent of a line, in 1/64 pixel: its tallest text above the baseline and its
// deepest text below, or its picture where that is taller; an empty line has those of the font
// of its style, a line of pictures alone its tallest picture and no descent. A line with text
// from other fonts has what its layout gives it.
std::pair<qint64, qint64> RichPreview::extentOf(int lineIndex) const
{
    const Line &line = measuredLine(lineIndex);
    qint64 ascent = 0;
    qint64 descent = 0;
    bool text = false;
    // A line with other fonts starts from the extent learnt from its layout, and the line's own
    // fonts can only raise it.
    if (auto it = m_otherFontLines.constFind(lineIndex); it != m_otherFontLines.constEnd()) {
        const auto &[a, d] = m_otherFontExtents[it->extent];
        ascent = a;
        descent = d;
    }
    for (int s = 0; s < RVStyle::kStyleCount; ++s) {
        if (line.styles & (1u << s)) {
            ascent = qMax(ascent, m_metrics[size_t(s)].ascent);
            descent = qMax(descent, m_metrics[size_t(s)].descent);
            text = true;
        }
    }
    // Neither text nor pictures: the line is as high as its line style's font. A line of pictures
    // alone skips this and has no descent.
    if (!text && line.pictureHeight == 0) {
        ascent = m_metrics[size_t(line.lineStyle)].ascent;
        descent = m_metrics[size_t(line.lineStyle)].descent;
    }
    // Pictures stand on the baseline, so their height competes with the ascent only: a 40 px
    // picture beside a 12 px ascent gives an ascent of 2560, that is 40 px.
    return {qMax(ascent, qint64(line.pictureHeight) * 64), descent};
}

qint64 RichPreview::baselineOf(int line) const
{
    return extentOf(line).first;
}

// A line's height is its ascent and descent taken up to whole pixels.
int RichPreview::heightOf(int line) const
{
    // An ascent of 787 and a descent of 205 (in 1/64 px) make 992, rounded up to 16 px.
    const auto [ascent, descent] = extentOf(line);
    return int(ceilFixed(ascent + descent));
}

qreal RichPreview::naturalWidth(int line) const
{
    LaidOutLine laidOut;
    layOut(line, &laidOut);
    if (laidOut.pieces.empty())
        return 0;
    // The line's width is the right edge of its last piece less the left margin where the first
    // piece starts.
    return laidOut.pieces.back().x + laidOut.pieces.back().width - kMargin;
}

// The widest line decides the content's width. Every line's width has an upper bound in the
// widest character of its styles; the lines are measured exactly in the order of that bound
// until no bound left can beat the widest line measured.
qint64 RichPreview::computeContentWidth()
{
    const size_t n = m_measuredLines;
    std::vector<std::pair<qreal, int>> bounds;
    bounds.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        const Line &line = measuredLine(int(i));
        // The bound is the pictures' widths, any excess from other fonts, and for every character
        // the widest glyph of its run's style, so no line can be wider than its bound.
        qreal bound = line.pictureWidth;
        if (auto it = m_otherFontLines.constFind(int(i)); it != m_otherFontLines.constEnd())
            bound += it->extraWidth;
        for (quint32 r = 0; r < line.runCount; ++r) {
            const Run run = measuredRun(line, r);
            if (run.picture < 0)
                bound += run.length * m_metrics[size_t(run.style)].maxWidth;
        }
        // Lines with a bound of 0 are empty and cannot be the widest.
        if (bound > 0)
            bounds.emplace_back(bound, int(i));
    }
    const size_t k = std::min<size_t>(bounds.size(), kWidthCandidates);
    // Only the 256 largest bounds are sorted, in descending order.
    std::partial_sort(bounds.begin(), bounds.begin() + qsizetype(k), bounds.end(),
                      [](const auto &a, const auto &b) { return a.first > b.first; });
    qreal widest = 0;
    size_t i = 0;
    // The loop stops once the next bound is no greater than the widest measured line: with bounds
    // 500, 300 and 200 and a first exact width of 320, only one line is laid out.
    for (; i < k && bounds[i].first > widest; ++i)
        widest = qMax(widest, naturalWidth(bounds[i].second));
    // When all candidates have been measured and more lines remain, the largest bound left stands
    // for them, which may be wider than any of those lines.
    if (i == k && k < bounds.size())
        widest = qMax(widest, bounds[k].first); // not measured: its bound stands for it
    // The width is rounded up to whole pixels, and both margins are added.
    return qint64(std::ceil(widest)) + 2 * kMargin;
}

// A text laid out on one line in the given formats.
QTextLayout *RichPreview::laidOutText(const QString &text, const QList<QTextLayout::FormatRange> &formats) const
{
    // The layout's base font is the plain style's; the format ranges give each run its own font
    // and colours.
    auto *layout = new QTextLayout(text, m_metrics[0].font);
    QTextOption option;
    // No wrapping and a very wide line keep the whole stretch on the layout's single line.
    option.setWrapMode(QTextOption::NoWrap);
    layout->setTextOption(option);
    layout->setFormats(formats);
    // Caching keeps the shaped glyphs for the width, hit test and draw calls that follow.
    layout->setCacheEnabled(true);
    layout->beginLayout();
    QTextLine line = layout->createLine();
    if (line.isValid())
        line.setLineWidth(1e7);
    layout->endLayout();
    return layout;
}

void RichPreview::layOut(int lineIndex, LaidOutLine *out) const
{
    // A line outside the measured ones gives no pieces, and its width and x are those of an empty
    // line.
    if (lineIndex < 0 || size_t(lineIndex) >= m_measuredLines)
        return;
    const Line &line = measuredLine(lineIndex);
    const QStringView text = lineText(lineIndex);
    qreal x = kMargin;
    quint32 r = 0;
    while (r < line.runCount) {
        const Run run = measuredRun(line, r);
        LaidOutLine::Piece piece;
        piece.x = x;
        piece.column = int(run.start);
        if (run.picture >= 0) {
            piece.picture = run.picture;
            piece.width = m_pictures[run.picture].width();
            ++r;
        } else {
            // The stretch of text runs up to the next picture.
            quint32 end = r;
            QList<QTextLayout::FormatRange> formats;
            // Picture runs are told apart in m_runs itself; measuredRun then gives each text run
            // its measured length.
            while (end < line.runCount && m_runs[line.firstRun + end].picture < 0) {
                const Run t = measuredRun(line, end);
                QTextCharFormat f = m_style.format(t.style);
                // Backgrounds are filled over the whole line's height, as a document does.
                f.clearBackground();
                // Format ranges start at the stretch's first column, not at the line's.
                formats.append({int(t.start - run.start), int(t.length), f});
                ++end;
            }
            const Run lastRun = measuredRun(line, end - 1);
            piece.length = int(lastRun.start + lastRun.length - run.start);
            const QString cells = gridcells::withBlanks(text.mid(run.start, piece.length).toString());
            // The style of a character of the stretch: that of the run holding it.
            const auto styleAt = [&](qsizetype i) {
                for (const QTextLayout::FormatRange &f : std::as_const(formats))
                    if (i < f.start + f.length)
                        return RVStyle::styleOf(f.format);
                return 0;
            };
            // Each character is classed by its style's font: with a proportional font it is one
            // column, otherwise heldBy tells whether it fills one cell, is a mark, or is some
            // other width.
            const QList<gridcells::Apart> apart = gridcells::drawnApart(cells, [&](qsizetype i) {
                const int style = styleAt(i);
                if (m_metrics[size_t(style)].column == 0)
                    return gridcells::Glyph::OneColumn; // no cells to keep to
                switch (heldBy(style, cells[i].unicode())) {
                case OneColumn:
                    return gridcells::Glyph::OneColumn;
                case Mark:
                    return gridcells::Glyph::Mark;
                default:
                    return gridcells::Glyph::Other;
                }
            });
            // With clusters drawn apart, the stretch's layout is made of the text without them,
            // and drawApart fills their places later.
            piece.layout = laidOutText(apart.isEmpty() ? cells : gridcells::withoutApart(cells, apart), formats);
            for (const gridcells::Apart &a : apart) {
                // Each cluster is laid out on its own, in the style of its first character,
                // without a background, as the stretch is.
                QTextLayout::FormatRange f = {0, int(a.length), m_style.format(styleAt(a.start))};
                f.format.clearBackground();
                piece.apart.push_back({laidOutText(cells.mid(a.start, a.length), {f}), int(a.start), int(a.length)});
            }
            // The stretch's width is the x of its end column, or 0 when the layout made no line.
            piece.width = piece.layout->lineCount() > 0 ? piece.layout->lineAt(0).cursorToX(piece.length) : 0;
            r = end;
        }
        x += piece.width;
        out->pieces.push_back(piece);
    }
}

// --- Reading -------------------------------------------------------------------------------

QStringView RichPreview::lineText(int line) const
{
    // The view points into a buffer, so it holds only until that buffer changes; appending text or
    // clearing can move or free it.
    if (line < 0 || size_t(line) >= m_measuredLines)
        return QStringView();
    const Line &l = measuredLine(line);
    return QStringView(m_chunks[l.chunk]).mid(l.start, l.length);
}

QStringList RichPreview::Lines() const
{
    QStringList lines;
    const int count = lineCountInternal();
    lines.reserve(count);
    for (int i = 0; i < count; ++i)
        lines << lineText(i).toString();
    return lines;
}

int RichPreview::LineCount() const
{
    return lineCountInternal();
}

bool RichPreview::HasText() const
{
    // The view has text when more than one line is measured, or its one line holds any run, a
    // picture included.
    return m_measuredLines > 1 || (m_measuredLines == 1 && m_measuredLast.runCount > 0);
}

QList<RichRun> RichPreview::ParagraphRuns(int paragraph) const
{
    QList<RichRun> runs;
    if (paragraph < 0 || size_t(paragraph) >= m_measuredLines)
        return runs;
    const Line &line = measuredLine(paragraph);
    const QStringView text = lineText(paragraph);
    for (quint32 r = 0; r < line.runCount; ++r) {
        const Run run = measuredRun(line, r);
        // A picture is reported with its size, empty text and style -1.
        if (run.picture >= 0)
            runs.append({QString(), -1, true, m_pictures[run.picture].size()});
        else
            runs.append({text.mid(run.start, run.length).toString(), run.style, false, QSize()});
    }
    return runs;
}

QString RichPreview::ParagraphText(int paragraph) const
{
    return lineText(paragraph).toString();
}

QString RichPreview::toPlainText() const
{
    return textBetween(0, characterCount());
}

qint64 RichPreview::characterCount() const
{
    // Every line and the line feed after it, but the last.
    return m_offsets.back() - 1;
}

qint64 RichPreview::offsetOf(int line, int column) const
{
    line = qBound(0, line, lineCountInternal() - 1);
    // The line is clamped to an existing one and the column to its length, so an offset past a
    // line's end lands on its line feed.
    return m_offsets[size_t(line)] + qBound(0, column, int(lineText(line).size()));
}

void RichPreview::positionOf(qint64 offset, int *line, int *column) const
{
    offset = qBound<qint64>(0, offset, characterCount());
    const auto it = std::upper_bound(m_offsets.begin(), m_offsets.end() - 1, offset);
    *line = int(it - m_offsets.begin()) - 1;
    *line = qBound(0, *line, lineCountInternal() - 1);
    *column = int(qMin<qint64>(offset - m_offsets[size_t(*line)], lineText(*line).size()));
}

QString RichPreview::textBetween(qint64 start, qint64 end) const
{
    start = qBound<qint64>(0, start, characterCount());
    end = qBound<qint64>(start, end, characterCount());
    if (start == end)
        return QString();
    int l1 = 0, c1 = 0, l2 = 0, c2 = 0;
    positionOf(start, &l1, &c1);
    positionOf(end, &l2, &c2);
    QString out;
    // The reservation is capped so that a huge range does not ask for more than an int can count.
    out.reserve(qsizetype(qMin<qint64>(end - start, std::numeric_limits<int>::max() / 2)));
    for (int l = l1; l <= l2; ++l) {
        const QStringView text = lineText(l);
        const int from = l == l1 ? c1 : 0;
        const int to = l == l2 ? c2 : int(text.size());
        out += text.mid(from, to - from);
        if (l != l2)
            out += QLatin1Char('\n');
    }
    return out;
}

QString RichPreview::selectedText() const
{
    const qint64 a = anchorOffset(), c = caretOffset();
    return textBetween(qMin(a, c), qMax(a, c));
}

// --- Geometry and scrolling ----------------------------------------------------------------

qint64 RichPreview::lineTop(int line) const
{
    // Line may equal the line count, which gives the bottom of the last line.
    return m_tops[size_t(qBound(0, line, lineCountInternal()))];
}

int RichPreview::lineHeight(int line) const
{
    line = qBound(0, line, lineCountInternal() - 1);
    return int(m_tops[size_t(line) + 1] - m_tops[size_t(line)]);
}

qint64 RichPreview::contentHeight() const
{
    return m_tops.back() + kMargin;
}

int RichPreview::lineAtContentY(qint64 y) const
{
    const auto it = std::upper_bound(m_tops.begin(), m_tops.end() - 1, y);
    return qBound(0, int(it - m_tops.begin()) - 1, lineCountInternal() - 1);
}

int RichPreview::firstVisibleLine() const
{
    return lineAtContentY(m_offset);
}

qint64 RichPreview::maxOffset() const
{
    // Content shorter than the viewport cannot scroll: the maximum offset is 0.
    return qMax<qint64>(0, contentHeight() - viewport()->height());
}

void RichPreview::updateScrollBars()
{
    const qint64 max = maxOffset();
    // While the flag is set, scrollContentsBy does not read the scroll bar back, so setting its
    // range and value cannot change m_offset through a rounded value.
    m_settingScrollBar = true;
    QScrollBar *v = verticalScrollBar();
    const int page = viewport()->height();
    // Up to 2^30 pixels the scroll bar counts pixels; above that its range stays 2^30 and the
    // offset is scaled onto it.
    if (max <= kScrollRange) {
        v->setRange(0, int(max));
        v->setPageStep(page);
        v->setSingleStep(kSingleStep);
    } else {
        // Offsets beyond the scroll bar's counting are mapped onto its range.
        v->setRange(0, int(kScrollRange));
        // Page and step are scaled as the offset is: with a maximum of 2^31 and a 600 px viewport
        // the page step is 300, and never below 1.
        v->setPageStep(int(qMax<qint64>(1, qint64(page) * kScrollRange / max)));
        v->setSingleStep(int(qMax<qint64>(1, qint64(kSingleStep) * kScrollRange / max)));
    }
    QScrollBar *h = horizontalScrollBar();
    h->setRange(0, qMax(0, m_contentWidth - viewport()->width()));
    h->setPageStep(viewport()->width());
    m_settingScrollBar = false;
    // The offset is kept within the new maximum, as after a resize that makes the content fit.
    m_offset = qBound<qint64>(0, m_offset, max);
    syncScrollBar();
}

void RichPreview::syncScrollBar()
{
    const qint64 max = maxOffset();
    // When scaled, the value is rounded in long double: an offset of half the maximum gives 2^29.
    const qint64 value = max <= kScrollRange ? m_offset : qint64((long double)m_offset * kScrollRange / max + 0.5L);
    m_settingScrollBar = true;
    verticalScrollBar()->setValue(int(value));
    m_settingScrollBar = false;
}

void RichPreview::scrollToOffset(qint64 offset)
{
    m_offset = qBound<qint64>(0, offset, maxOffset());
    syncScrollBar();
    viewport()->update();
}

void RichPreview::scrollContentsBy(int, int)
{
    // Only the user's moves of the scroll bar are read back; values set from m_offset are ignored
    // here, and painting reads m_offset and the horizontal value directly.
    if (!m_settingScrollBar) {
        const qint64 max = maxOffset();
        const qint64 value = verticalScrollBar()->value();
        // The scaled value is mapped back to pixels with rounding, then kept within the maximum.
        m_offset = max <= kScrollRange ? value : qint64((long double)value * max / kScrollRange + 0.5L);
        m_offset = qBound<qint64>(0, m_offset, max);
    }
    viewport()->update();
}

void RichPreview::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

void RichPreview::changeEvent(QEvent *event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        measure();
        updateScrollBars();
    }
}

void RichPreview::wheelEvent(QWheelEvent *event)
{
    QPoint pixels = event->pixelDelta();
    if (pixels.isNull()) {
        // Three steps a notch, as text views scroll.
        const QPoint degrees = event->angleDelta();
        // A notch is 120 eighths of a degree; with three lines a notch, it scrolls 60 px.
        pixels = degrees * QApplication::wheelScrollLines() * kSingleStep / 120;
    }
    // A mostly horizontal turn, or any turn with Alt held, scrolls sideways; with Alt on an
    // upright wheel its vertical part moves the view.
    const bool horizontal = qAbs(pixels.x()) > qAbs(pixels.y()) || (event->modifiers() & Qt::AltModifier);
    if (horizontal) {
        const int dx = pixels.x() != 0 ? pixels.x() : pixels.y();
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() - dx);
    } else {
        scrollToOffset(m_offset - pixels.y());
    }
    event->accept();
}

void RichPreview::ensureCaretVisible()
{
    const int line = m_caret.line;
    const qint64 top = lineTop(line);
    const qint64 bottom = top + lineHeight(line);
    const int height = viewport()->height();
    // The first line scrolls into view with the top margin, the last with the bottom one; a line
    // already in view does not scroll.
    if (top < m_offset)
        scrollToOffset(top - (line == 0 ? kMargin : 0));
    else if (bottom > m_offset + height)
        scrollToOffset(bottom - height + (line == lineCountInternal() - 1 ? kMargin : 0));
    const int x = int(xOfColumn(line, m_caret.column));
    QScrollBar *h = horizontalScrollBar();
    const int width = viewport()->width();
    // Horizontally the caret is kept at least kMargin inside both edges of the viewport.
    if (x < h->value() + kMargin)
        h->setValue(x - kMargin);
    else if (x > h->value() + width - kMargin)
        h->setValue(x - width + kMargin);
}

QRect RichPreview::characterRect(qint64 offset) const
{
    int line = 0, column = 0;
    positionOf(offset, &line, &column);
    // At a line's end, the place of its line feed, there is no character and the rectangle is
    // empty.
    if (column >= lineText(line).size())
        return QRect();
    const qreal x1 = xOfColumn(line, column);
    const qreal x2 = xOfColumn(line, column + 1);
    const qint64 top = lineTop(line) - m_offset;
    // The rectangle is at least 1 px wide, so a zero-width character still has one.
    return QRect(int(x1) - horizontalScrollBar()->value(), int(top), qMax(1, int(x2 - x1)), lineHeight(line));
}

// --- Columns and x -------------------------------------------------------------------------

qreal RichPreview::xOfColumn(int line, int column) const
{
    LaidOutLine laidOut;
    layOut(line, &laidOut);
    qreal x = kMargin;
    for (const LaidOutLine::Piece &p : laidOut.pieces) {
        // A column at a stretch's end belongs to that stretch, so the caret before a picture
        // stands right after the text. A column past every text piece takes the right edge of the
        // last piece, and an empty line gives kMargin.
        if (p.layout && column >= p.column && column <= p.column + p.length)
            return p.x + p.layout->lineAt(0).cursorToX(column - p.column);
        x = p.x + p.width;
    }
    return x;
}

int RichPreview::columnAtX(int line, qreal x) const
{
    LaidOutLine laidOut;
    layOut(line, &laidOut);
    int column = 0;
    for (const LaidOutLine::Piece &p : laidOut.pieces) {
        // An x left of a piece gives the column reached before it; an x on or after a picture
        // gives the column before the picture, unless text follows and the x is in it.
        if (x < p.x)
            return column;
        if (p.layout) {
            if (x <= p.x + p.width)
                return p.column + p.layout->lineAt(0).xToCursor(x - p.x);
            column = p.column + p.length;
        } else {
            column = p.column;
        }
    }
    return column;
}

RichPreview::Position RichPreview::positionAt(QPoint viewportPoint) const
{
    const qint64 y = m_offset + viewportPoint.y();
    Position p;
    // A point above the first line gives the document's start, one below the last line its end.
    if (y < m_tops.front())
        return p;
    if (y >= m_tops.back())
        return documentEnd();
    p.line = lineAtContentY(y);
    p.column = columnAtX(p.line, viewportPoint.x() + horizontalScrollBar()->value());
    return p;
}

qint64 RichPreview::offsetAtViewportPoint(QPoint point) const
{
    const Position p = positionAt(point);
    return offsetOf(p.line, p.column);
}

RichPreview::Position RichPreview::documentEnd() const
{
    return endOf(lineCountInternal() - 1);
}

// --- Caret and selection -------------------------------------------------------------------

void RichPreview::announceCaret(const Position &oldCaret, const Position &oldAnchor)
{
    const bool caretMoved = oldCaret != m_caret;
    // The selection changes when the anchor moves, or when the caret moves while a selection
    // exists before or after; moving a caret with nothing selected is a caret move only.
    const bool selectionChanged = oldAnchor != m_anchor || (caretMoved && (hasSelection() || oldCaret != oldAnchor));
    if (!caretMoved && !selectionChanged)
        return;
    viewport()->update();
    if (selectionChanged) {
        emit this->selectionChanged();
        const qint64 a = anchorOffset(), c = caretOffset();
        // The offsets are cut to int, as the accessibility events count.
        QAccessibleTextSelectionEvent event(this, int(qMin(a, c)), int(qMax(a, c)));
        event.setCursorPosition(int(c));
        QAccessible::updateAccessibility(&event);
    }
    if (caretMoved) {
        QAccessibleTextCursorEvent event(this, int(caretOffset()));
        QAccessible::updateAccessibility(&event);
    }
}

void RichPreview::moveCaret(Position to, bool extend)
{
    const Position oldCaret = m_caret, oldAnchor = m_anchor;
    // The target is clamped to an existing line and a column within it.
    to.line = qBound(0, to.line, lineCountInternal() - 1);
    to.column = qBound(0, to.column, int(lineText(to.line).size()));
    m_caret = to;
    // Without extending, the anchor follows the caret and the selection collapses.
    if (!extend)
        m_anchor = to;
    announceCaret(oldCaret, oldAnchor);
}

void RichPreview::setSelection(qint64 anchor, qint64 caret)
{
    const Position oldCaret = m_caret, oldAnchor = m_anchor;
    // positionOf clamps both offsets to the text, so out-of-range offsets select up to its ends.
    positionOf(anchor, &m_anchor.line, &m_anchor.column);
    positionOf(caret, &m_caret.line, &m_caret.column);
    announceCaret(oldCaret, oldAnchor);
}

void RichPreview::selectAll()
{
    const Position oldCaret = m_caret, oldAnchor = m_anchor;
    m_anchor = Position();
    m_caret = documentEnd();
    announceCaret(oldCaret, oldAnchor);
}

void RichPreview::copy() const
{
    if (hasSelection())
        QGuiApplication::clipboard()->setText(selectedText());
}

void RichPreview::selectWordAt(Position p)
{
    int s = 0, e = 0;
    wordAt(lineText(p.line), p.column, &s, &e);
    const Position oldCaret = m_caret, oldAnchor = m_anchor;
    m_anchor = {p.line, s};
    m_caret = {p.line, e};
    // The word is kept as the origin from which a drag extends the selection by whole words.
    m_selectionOrigin = m_anchor;
    m_selectionOriginEnd = m_caret;
    announceCaret(oldCaret, oldAnchor);
}

void RichPreview::selectLine(int line)
{
    const Position oldCaret = m_caret, oldAnchor = m_anchor;
    m_anchor = {line, 0};
    m_caret = endOf(line);
    // The line is kept as the origin from which a drag extends the selection by whole lines.
    m_selectionOrigin = m_anchor;
    m_selectionOriginEnd = m_caret;
    announceCaret(oldCaret, oldAnchor);
}

// The line a page up or down from a line: as far as the viewport is high.
int RichPreview::pageLines(int fromLine, int direction) const
{
    // From the line's top a viewport's height up or down; lineAtContentY keeps the result within
    // the lines.
    const qint64 y = lineTop(fromLine) + direction * qint64(viewport()->height());
    return lineAtContentY(y);
}

// --- Input ---------------------------------------------------------------------------------

void RichPreview::keyPressEvent(QKeyEvent *event)
{
    // Copy and Select All are matched before the keys below, so their standard shortcuts win.
    if (event == QKeySequence::Copy) {
        copy();
        return;
    }
    if (event == QKeySequence::SelectAll) {
        selectAll();
        return;
    }
    const bool extend = event->modifiers() & Qt::ShiftModifier;
    const bool control = event->modifiers() & Qt::ControlModifier;
    Position to = m_caret;
    switch (event->key()) {
    case Qt::Key_Left:
        // Left from a line's start goes to the end of the line before; Right from its end goes to
        // the start of the next.
        if (to.column > 0)
            --to.column;
        else if (to.line > 0)
            to = endOf(to.line - 1);
        break;
    case Qt::Key_Right:
        if (to.column < lineText(to.line).size())
            ++to.column;
        else if (to.line < lineCountInternal() - 1)
            to = {to.line + 1, 0};
        break;
    case Qt::Key_Up:
        // Up on the first line goes to its start, Down on the last to the document's end.
        if (to.line == 0) {
            to.column = 0;
        } else {
            // The new column is the one nearest the same x on the other line, taken from the
            // current column each time.
            const qreal x = xOfColumn(to.line, to.column);
            --to.line;
            to.column = columnAtX(to.line, x);
        }
        break;
    case Qt::Key_Down:
        if (to.line == lineCountInternal() - 1) {
            to = documentEnd();
        } else {
            const qreal x = xOfColumn(to.line, to.column);
            ++to.line;
            to.column = columnAtX(to.line, x);
        }
        break;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: {
        const int direction = event->key() == Qt::Key_PageDown ? 1 : -1;
        const qreal x = xOfColumn(to.line, to.column);
        // The caret's place in the viewport is kept, so the view scrolls by as much as the caret
        // moved.
        const qint64 caretInView = lineTop(to.line) - m_offset;
        to.line = pageLines(to.line, direction);
        to.column = columnAtX(to.line, x);
        // The page moves with the caret, which keeps its place in the viewport.
        scrollToOffset(lineTop(to.line) - caretInView);
        break;
    }
    case Qt::Key_Home:
        // Home and End go to the line's ends, with Control to the document's.
        to = control ? Position() : Position{to.line, 0};
        break;
    case Qt::Key_End:
        to = control ? documentEnd() : endOf(to.line);
        break;
    default:
        // Other keys go to the scroll area, which handles what it knows.
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    moveCaret(to, extend);
    ensureCaretVisible();
    event->accept();
}

void RichPreview::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    setFocus(Qt::MouseFocusReason);
    const QPoint point = event->position().toPoint();
    const Position p = positionAt(point);
    m_selecting = true;
    // A press soon after a double-click where it was is the third click: the line.
    if (m_lastDoubleClick.isValid() && m_lastDoubleClick.elapsed() < QApplication::doubleClickInterval() &&
        (point - m_doubleClickPoint).manhattanLength() <= QApplication::startDragDistance()) {
        // The timer is invalidated so that a fourth click starts over by characters.
        m_lastDoubleClick.invalidate();
        m_selectBy = SelectBy::Line;
        selectLine(p.line);
        return;
    }
    m_selectBy = SelectBy::Character;
    // Shift extends the selection from the anchor to the click; otherwise the click places the
    // caret.
    moveCaret(p, event->modifiers() & Qt::ShiftModifier);
}

void RichPreview::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mouseDoubleClickEvent(event);
        return;
    }
    const QPoint point = event->position().toPoint();
    m_selecting = true;
    m_selectBy = SelectBy::Word;
    selectWordAt(positionAt(point));
    // The timer and point let mousePressEvent tell a third click from a new one.
    m_lastDoubleClick.start();
    m_doubleClickPoint = point;
}

void RichPreview::mouseMoveEvent(QMouseEvent *event)
{
    // Moves without the left button, or after a release, select nothing.
    if (!m_selecting || !(event->buttons() & Qt::LeftButton))
        return;
    const QPoint point = event->position().toPoint();
    // Dragging past the viewport's edge scrolls.
    if (point.y() < 0)
        scrollToOffset(m_offset + point.y());
    else if (point.y() > viewport()->height())
        scrollToOffset(m_offset + point.y() - viewport()->height());
    Position p = positionAt(point);
    const Position oldCaret = m_caret, oldAnchor = m_anchor;
    switch (m_selectBy) {
    case SelectBy::Character:
        m_caret = p;
        break;
    case SelectBy::Word:
    case SelectBy::Line: {
        // The selection grows by whole words or lines from the one it started with.
        int s = 0, e = 0;
        if (m_selectBy == SelectBy::Word) {
            wordAt(lineText(p.line), p.column, &s, &e);
        } else {
            s = 0;
            e = int(lineText(p.line).size());
        }
        // Dragging before the origin anchors at the origin's end and reaches the start of the word
        // or line; dragging after anchors at its start and reaches the end, never less than the
        // origin. Double-clicking "cd" in "ab cd ef" and dragging to column 0 gives anchor 5,
        // caret 0.
        if (p < m_selectionOrigin) {
            m_anchor = m_selectionOriginEnd;
            m_caret = {p.line, s};
        } else {
            m_anchor = m_selectionOrigin;
            m_caret = qMax(m_selectionOriginEnd, Position{p.line, e});
        }
        break;
    }
    }
    announceCaret(oldCaret, oldAnchor);
}

void RichPreview::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_selecting = false;
        // Where the system has a selection clipboard, the selection goes there on release.
        if (hasSelection() && QGuiApplication::clipboard()->supportsSelection())
            QGuiApplication::clipboard()->setText(selectedText(), QClipboard::Selection);
        event->accept();
        return;
    }
    QAbstractScrollArea::mouseReleaseEvent(event);
}

void RichPreview::contextMenuEvent(QContextMenuEvent *event)
{
    // The menu of any read-only text view, in the words of Qt's own (translated) text views.
    QMenu menu(this);
    // The texts are looked up in Qt's own translation context, so an installed Qt translation
    // supplies them.
    QAction *copyAction = menu.addAction(QCoreApplication::translate("QWidgetTextControl", "&Copy"), this,
                                         &RichPreview::copy);
    // The shortcuts are shown beside the entries; outside the menu the same keys reach
    // keyPressEvent.
    copyAction->setShortcut(QKeySequence::Copy);
    copyAction->setEnabled(hasSelection());
    menu.addSeparator();
    QAction *all = menu.addAction(QCoreApplication::translate("QWidgetTextControl", "Select All"), this,
                                  &RichPreview::selectAll);
    all->setShortcut(QKeySequence::SelectAll);
    all->setEnabled(HasText());
    menu.exec(event->globalPos());
}

void RichPreview::focusInEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusInEvent(event);
    // A repaint shows or hides the caret and switches the selection to the active or inactive
    // colours.
    viewport()->update();
}

void RichPreview::focusOutEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

// --- Painting ------------------------------------------------------------------------------

// Draws a cluster laid out apart within the cells from x1 to x2 that its blanks take, on the
// line's baseline: narrower when its glyphs are wider, in the selection's text colour when it is
// selected.
void RichPreview::drawApart(QPainter &painter, qreal x1, qreal x2, qreal baseline, QTextLayout *layout,
                            bool selected) const
{
    const QTextLine line = layout->lineAt(0);
    const qreal natural = line.naturalTextWidth();
    QList<QTextLayout::FormatRange> selection;
    if (selected) {
        QTextCharFormat f;
        // Selected, the cluster is drawn in the highlighted text colour over the selection already
        // filled beneath it.
        f.setForeground(palette().brush(hasFocus() ? QPalette::Active : QPalette::Inactive, QPalette::HighlightedText));
        selection.append({0, int(layout->text().size()), f});
    }
    painter.save();
    // The layout's top goes to the baseline less its ascent, so the cluster sits on the line's
    // baseline.
    painter.translate(x1, baseline - line.ascent());
    // Wider glyphs are squeezed into their cells: a natural width of 30 px in 20 px of cells
    // scales by 2/3.
    if (natural > x2 - x1)
        painter.scale((x2 - x1) / natural, 1);
    layout->draw(&painter, QPointF(0, 0), selection);
    painter.restore();
}

void RichPreview::paintEvent(QPaintEvent *)
{
    QPainter painter(viewport());
    const int dx = horizontalScrollBar()->value();
    const int height = viewport()->height();
    const QPalette &pal = palette();
    const QColor text = pal.color(QPalette::Text);
    const Position selStart = qMin(m_caret, m_anchor);
    const Position selEnd = qMax(m_caret, m_anchor);
    const bool selection = hasSelection();
    const QPalette::ColorGroup group = hasFocus() ? QPalette::Active : QPalette::Inactive;

    // An empty view draws no lines, only the caret when it has focus.
    if (m_measuredLines == 0) {
        if (hasFocus()) {
            painter.fillRect(QRect(kMargin - dx, int(m_tops[0] - m_offset), 1, lineHeight(0)), text);
        }
        return;
    }
    // Drawing starts at the first visible line and stops at the first one below the viewport.
    for (int i = lineAtContentY(m_offset); i < lineCountInternal(); ++i) {
        const qint64 top = m_tops[size_t(i)] - m_offset;
        if (top >= height)
            break;
        const Line &line = measuredLine(i);
        const qreal y = qreal(top);
        const int lh = lineHeight(i);
        const auto [ascent, descent] = extentOf(i);
        // Every piece of the line shares this baseline, which lies the line's ascent below its
        // top.
        const qreal baseline = y + ascent / 64.0;
        LaidOutLine laidOut;
        layOut(i, &laidOut);
        // Backgrounds over the line's full height, from its ascent to its descent.
        const qreal textHeight = (ascent + descent) / 64.0;
        for (const LaidOutLine::Piece &p : laidOut.pieces) {
            if (!p.layout)
                continue;
            const QTextLine tl = p.layout->lineAt(0);
            for (quint32 r = 0; r < line.runCount; ++r) {
                const Run run = measuredRun(line, r);
                // Each run's background is drawn in the piece holding its start, over the line's
                // whole text height.
                if (run.picture >= 0 || int(run.start) < p.column || int(run.start) >= p.column + p.length)
                    continue;
                const QTextCharFormat &f = m_style.format(run.style);
                if (f.background().style() == Qt::NoBrush)
                    continue;
                const qreal x1 = p.x + tl.cursorToX(int(run.start) - p.column);
                const qreal x2 = p.x + tl.cursorToX(int(run.start + run.length) - p.column);
                painter.fillRect(QRectF(x1 - dx, y, x2 - x1, textHeight).toAlignedRect(), f.background());
            }
        }
        // The selection of this line.
        int selFrom = -1, selTo = -1;
        // Inside the selection a line is selected from its start, or the selection's start column,
        // to its end, or the selection's end column.
        if (selection && i >= selStart.line && i <= selEnd.line) {
            selFrom = i == selStart.line ? selStart.column : 0;
            selTo = i == selEnd.line ? selEnd.column : int(line.length);
            if (i != selEnd.line) {
                // The line feed after a selected line shows as a little of the selection colour.
                const qreal x = xOfColumn(i, int(line.length));
                // Lines before the selection's last end in a 4 px mark for their selected line
                // feed.
                painter.fillRect(QRectF(x - dx, y, 4, lh), pal.brush(group, QPalette::Highlight));
            }
        }
        for (const LaidOutLine::Piece &p : laidOut.pieces) {
            if (p.layout) {
                const QTextLine tl = p.layout->lineAt(0);
                QList<QTextLayout::FormatRange> selections;
                // The selected columns are taken relative to the piece; a piece outside them gives
                // to <= from and is drawn unselected.
                const int from = qMax(selFrom, p.column) - p.column;
                const int to = qMin(selTo, p.column + p.length) - p.column;
                if (selFrom >= 0 && to > from) {
                    QTextCharFormat f;
                    f.setBackground(pal.brush(group, QPalette::Highlight));
                    f.setForeground(pal.brush(group, QPalette::HighlightedText));
                    selections.append({from, to - from, f});
                    // The selection fills the line's height.
                    const qreal x1 = p.x + tl.cursorToX(from);
                    const qreal x2 = p.x + tl.cursorToX(to);
                    // The fill covers the line's full height, so a line taller than its text, from
                    // a picture or a taller font, is highlighted from top to bottom.
                    painter.fillRect(QRectF(x1 - dx, y, x2 - x1, lh), pal.brush(group, QPalette::Highlight));
                }
                painter.setPen(text);
                // Each layout's top goes to the baseline less its ascent, so stretches in
                // different fonts share one baseline.
                p.layout->draw(&painter, QPointF(p.x - dx, baseline - tl.ascent()), selections);
                // A cluster drawn apart is selected when its columns overlap the selected ones.
                for (const LaidOutLine::Apart &a : p.apart)
                    drawApart(painter, p.x - dx + tl.cursorToX(a.column), p.x - dx + tl.cursorToX(a.column + a.length),
                              baseline, a.layout, selFrom >= 0 && p.column + a.column < selTo &&
                                                      p.column + a.column + a.length > selFrom);
            } else {
                const QImage &image = m_pictures[p.picture];
                // The picture stands on the baseline, its bottom on it.
                painter.drawImage(QRectF(p.x - dx, baseline - image.height(), image.width(), image.height()), image);
            }
        }
    }
    // The caret, where the keyboard is.
    if (hasFocus()) {
        const qint64 top = lineTop(m_caret.line) - m_offset;
        // The caret is drawn when any part of its line is in view, one pixel wide, over the line's
        // height.
        if (top < height && top + lineHeight(m_caret.line) > 0) {
            const qreal x = xOfColumn(m_caret.line, m_caret.column);
            painter.fillRect(QRectF(x - dx, qreal(top), 1, lineHeight(m_caret.line)), text);
        }
    }
}
