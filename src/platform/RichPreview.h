#pragma once

#include "platform/RichView.h"

#include <QAbstractScrollArea>
#include <QElapsedTimer>
#include <QRawFont>
#include <QHash>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QTextLayout>

#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class QPainter;

// A read-only view over a run's lines, each line a row of runs (a text in one of the text
// styles, or a picture standing on the baseline). It offers the same adding operations as
// RichView, but keeps the lines as plain data instead of a text document: a line's height
// comes from its styles' font metrics and its pictures by arithmetic, the lines' positions are
// 64-bit running totals, and only the lines in view are laid out and painted. So a view of any
// length shows and scrolls at once, and looks as a text document of the same lines would:
// every line at the same place and height, in the same fonts and colours, inside the same
// 4-pixel margin.
// It reads, selects and copies as a text view does: a caret for the keyboard, selection by
// mouse and Shift+keys, a double-click selects a word and a triple-click one line, Ctrl+A and
// Ctrl+C copy the selection with LF between lines; pictures are no part of the text. Screen
// readers get the same text through the accessible text interface, a line of the view being
// one line there too.
// Lines added after the last Format() are not part of the view until the next one: in
// between, a paint, a screen reader or any query below finds the lines as they were last
// measured, the last of them without what was added to it since.
class RichPreview : public QAbstractScrollArea {
    Q_OBJECT
    Q_PROPERTY(QString plainText READ toPlainText)
public:
    explicit RichPreview(const RVStyle &style, QWidget *parent = nullptr);
    ~RichPreview() override;

    // The space around the lines, as a text document leaves it.
    static constexpr int kMargin = 4;

    // Empties the view.
    void Clear();
    // Starts a new line with one run; in an empty view it opens the first line.
    void AddNL(const QString &text, int style);
    // Appends a run to the current (last) line; in an empty view it opens the first one.
    void Add(const QString &text, int style);
    // Appends a picture to the current line, standing on the baseline.
    void AddPicture(const QImage &image);
    // Measures the lines after a batch of additions (with the style sheet's fonts as they are
    // now) and shows them. Until then the view shows the lines it measured before.
    void Format();
    void ScrollToTop();

    // The lines as plain text: every character but the pictures. An empty view has one empty
    // line, as an empty document has.
    QStringList Lines() const;
    int LineCount() const;
    // Whether the view holds any character or picture.
    bool HasText() const;
    // The lines with their runs; a paragraph is a line.
    int ParagraphCount() const { return LineCount(); }
    QList<RichRun> ParagraphRuns(int paragraph) const;
    QString ParagraphText(int paragraph) const;

    // Every line, LF between lines.
    QString toPlainText() const;

    // Geometry in the view's content: the top of a line and its height, in pixels from the top
    // of the content (the margin included); the content's height and width.
    qint64 lineTop(int line) const;
    int lineHeight(int line) const;
    qint64 contentHeight() const;
    int contentWidth() const { return m_contentWidth; }
    // The first line in view and the content's offset at the top of the viewport.
    int firstVisibleLine() const;
    qint64 scrollOffset() const { return m_offset; }
    void scrollToOffset(qint64 offset);

    // Text positions: the character offset of (line, column) in the plain text and back.
    qint64 offsetOf(int line, int column) const;
    void positionOf(qint64 offset, int *line, int *column) const;
    qint64 characterCount() const;

    // The caret and the selection as plain-text offsets; the selection runs between the anchor
    // and the caret.
    qint64 caretOffset() const { return offsetOf(m_caret.line, m_caret.column); }
    qint64 anchorOffset() const { return offsetOf(m_anchor.line, m_anchor.column); }
    bool hasSelection() const { return m_caret != m_anchor; }
    void setSelection(qint64 anchor, qint64 caret);
    QString selectedText() const;
    void selectAll();
    void copy() const;

    // The plain text between two offsets.
    QString textBetween(qint64 start, qint64 end) const;
    // The text of a line without its pictures.
    QStringView lineText(int line) const;
    // The line at a y of the content (clamped to the lines there are).
    int lineAtContentY(qint64 y) const;
    // The plain-text offset nearest to a point of the viewport.
    qint64 offsetAtViewportPoint(QPoint point) const;
    // Where a character stands in the viewport (an empty rectangle past the text).
    QRect characterRect(qint64 offset) const;
    // Makes the caret's line and column visible.
    void ensureCaretVisible();

signals:
    void selectionChanged();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    struct Position {
        int line = 0;
        int column = 0;
        bool operator==(const Position &o) const { return line == o.line && column == o.column; }
        bool operator!=(const Position &o) const { return !(*this == o); }
        bool operator<(const Position &o) const { return line < o.line || (line == o.line && column < o.column); }
    };
    // A run of a line: a text (its characters in the line's text) or a picture.
    struct Run {
        quint32 start = 0;
        quint32 length = 0;
        qint32 picture = -1; // index into m_pictures
        qint32 style = 0;
    };
    struct Line {
        quint32 chunk = 0;     // which text buffer holds the line's text
        quint32 start = 0;     // where in it
        quint32 length = 0;
        quint32 firstRun = 0;
        quint32 runCount = 0;
        qint32 pictureHeight = 0; // the tallest picture
        qint32 pictureWidth = 0;  // all pictures together
        quint8 styles = 0;        // a bit for every style of a non-empty text run
        qint8 lineStyle = 0;      // the style the line was opened with: an empty line's height
    };
    // Font metrics of a style, in 1/64 pixel as the text layout keeps them.
    struct StyleMetrics {
        QFont font;
        qint64 ascent = 0;
        qint64 descent = 0;
        qreal maxWidth = 0;
        QRawFont raw; // the font itself, without the fonts that stand in for it
        // The advance of one character of a monospaced font; 0 for a font of characters of
        // many widths, which keeps to no cells.
        qreal column = 0;
        // By UTF-16 code: how the font holds the character (a Held value), 0 not looked at yet.
        mutable std::vector<qint8> held;
    };
    enum Held : qint8 { NotLookedAt = 0, OneColumn = 1, Mark = 2, OtherWidth = 3, NotInFont = -1 };
    // How the font of a style holds a character, looked up once per character.
    Held heldBy(int style, char16_t c) const;

    // A line as it was measured, and a run of it.
    const Line &measuredLine(int line) const
    {
        return size_t(line) + 1 == m_measuredLines ? m_measuredLast : m_lines[size_t(line)];
    }
    Run measuredRun(const Line &line, quint32 index) const;
    void openLine(int style);
    void appendText(const QString &text, int style);
    void measure();
    qint64 computeContentWidth();
    QString otherFontCharacters(int line, qreal *extraWidth);
    std::pair<qint64, qint64> extentOf(int line) const;
    int heightOf(int line) const;
    qint64 baselineOf(int line) const;
    qreal naturalWidth(int line) const;
    // The text layouts of a line, one for each stretch of text between pictures, laid out; the
    // x where each begins and the pictures' x. A stretch is laid out with every character in its
    // own cell: a tab or another control character as a blank, and a cluster its style's font
    // does not draw in one column of its own (an emoji, a character from another font) as
    // blanks, over which it is drawn from a layout of its own.
    struct LaidOutLine;
    void layOut(int line, LaidOutLine *out) const;
    QTextLayout *laidOutText(const QString &text, const QList<QTextLayout::FormatRange> &formats) const;
    void drawApart(QPainter &painter, qreal x1, qreal x2, qreal baseline, QTextLayout *layout, bool selected) const;
    int columnAtX(int line, qreal x) const;
    qreal xOfColumn(int line, int column) const;

    void updateScrollBars();
    void syncScrollBar();
    qint64 maxOffset() const;
    void moveCaret(Position to, bool extend);
    void announceCaret(const Position &oldCaret, const Position &oldAnchor);
    Position positionAt(QPoint viewportPoint) const;
    Position endOf(int line) const { return {line, int(lineText(line).size())}; }
    Position documentEnd() const;
    // The lines measured: an empty view has one empty line.
    int lineCountInternal() const { return m_measuredLines == 0 ? 1 : int(m_measuredLines); }
    void selectWordAt(Position p);
    void selectLine(int line);
    int pageLines(int fromLine, int direction) const;

    const RVStyle &m_style;
    std::vector<Line> m_lines;
    std::vector<Run> m_runs;
    std::vector<QString> m_chunks;          // the lines' text, a few big buffers
    QList<QImage> m_pictures;               // every distinct picture once
    QHash<qint64, int> m_pictureIndex;      // by the picture's cache key
    std::vector<qint64> m_tops;             // the lines' tops: running totals of their heights
    std::vector<qint64> m_offsets;          // the lines' first characters in the plain text
    // The lines the view shows are those measured last, the first m_measuredLines of m_lines;
    // lines added since wait for the next measure. Of those shown, only the last can have grown
    // since (by more runs and characters), so it is shown from its copy as it was measured.
    size_t m_measuredLines = 0;
    Line m_measuredLast;
    // Lines with characters from other fonts: the extent of their text (ascent and descent in
    // 1/64 pixel, shared by lines with the same such characters) and the room those characters
    // may take beyond the widest character of the line's own fonts.
    struct OtherFonts {
        int extent = 0;
        qreal extraWidth = 0;
    };
    QHash<int, OtherFonts> m_otherFontLines;
    QList<std::pair<qint64, qint64>> m_otherFontExtents;
    QHash<quint32, qreal> m_otherFontWidths; // by style and character
    std::array<StyleMetrics, RVStyle::kStyleCount> m_metrics;
    int m_contentWidth = 2 * kMargin;
    qint64 m_offset = 0;                    // the content's y at the top of the viewport
    bool m_settingScrollBar = false;

    Position m_caret;
    Position m_anchor;
    bool m_selecting = false;
    // Clicks: a press soon after a double-click at the same place selects the line.
    QElapsedTimer m_lastDoubleClick;
    QPoint m_doubleClickPoint;
    enum class SelectBy { Character, Word, Line } m_selectBy = SelectBy::Character;
    Position m_selectionOrigin;             // the word or line a drag started from: its start
    Position m_selectionOriginEnd;          // and end
};
