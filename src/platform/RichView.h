#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QString>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextEdit>

#include <array>

// The style sheet of the rich-text views: eight numbered text styles, all in one font family.
//   0 plain 10 pt; 1 bold on yellow; 2 grey 8 pt; 3 bold; 4 bold; 5 on light grey;
//   6 on pale yellow; 7 white on red.
// The grey of style 2 is the application palette's disabled-text colour when the style sheet
// is built (at construction and with every change of the font family).
class RVStyle {
public:
    static constexpr int kStyleCount = 8;

    RVStyle();

    // The font family of every text style.
    void setFontName(const QString &family);
    QString fontName() const { return m_fontName; }

    // The character format of a text style; it carries the style number as a property.
    const QTextCharFormat &format(int style) const;

    // The style number stored in a character format (-1 when it carries none).
    static int styleOf(const QTextFormat &format);

private:
    void rebuild();

    QString m_fontName;
    std::array<QTextCharFormat, kStyleCount> m_formats;
};

// One run of a paragraph: a text in a text style, or a picture (style -1).
struct RichRun {
    QString text;
    int style = 0;
    bool picture = false;
    QSize pictureSize;
};

// A rich-text view over QTextEdit with the operations the program uses: clear, add a run as a
// new line or to the current line, add a picture to the current line, lay out, load and save
// plain text. After Clear() the additions go into a document of their own that is not laid
// out while it grows; Format() puts it into the view, which lays it out once.
// A line is a paragraph of the document; a line separator typed into a paragraph (Shift+Enter)
// also ends a line of what the view reads and saves.
class RichView : public QTextEdit {
    Q_OBJECT
public:
    explicit RichView(const RVStyle &style, QWidget *parent = nullptr);

    // Empties the document.
    void Clear();
    // Starts a new line with one run; in an empty document it opens the first line.
    void AddNL(const QString &text, int style);
    // Appends a run to the current (last) line; in an empty document it opens the first one.
    void Add(const QString &text, int style);
    // Appends a picture to the current line, aligned on the baseline.
    void AddPicture(const QImage &image);
    // Lays the document out after a batch of additions (and re-applies the style sheet's font).
    // The undo history starts afresh here: what the program put in is not the user's to undo.
    void Format();
    void ScrollToTop();

    // Loads a plain-text file (the program's text-file rules) with every line a paragraph of
    // text style 0; false when the file cannot be read (the document is then left empty).
    bool LoadText(const QString &path);
    // Saves the document as plain text, one line per line of the view, Windows-1250, CR LF
    // after every line, written atomically; false when the file cannot be written.
    bool SaveText(const QString &path);
    // The document's lines as plain text: every character but the pictures. A line separator
    // ends a line as a paragraph does.
    QStringList Lines() const;
    int LineCount() const;
    // Whether the document holds any character.
    bool HasText() const;

    // The lines with their runs, for whoever needs to look at the content; a paragraph here is
    // a line as Lines() has it.
    int ParagraphCount() const;
    QList<RichRun> ParagraphRuns(int paragraph) const;
    // The line's text without its pictures.
    QString ParagraphText(int paragraph) const;

private:
    void startBuild();
    void beginBatch();
    void applyStyleFonts(QTextDocument *doc);
    // Starts a line: in an empty document the first one, else a new paragraph.
    void openLine(const QTextCharFormat &format);
    // The document being built since Clear(), or the one shown.
    QTextDocument *currentDocument() const { return m_build ? m_build : document(); }
    // Every line's runs, in order.
    QList<QList<RichRun>> runsOfLines() const;

    const RVStyle &m_style;
    QTextDocument *m_build = nullptr;
    QTextCursor m_cursor;
    bool m_empty = true;
    bool m_inBatch = false;
    int m_imageCounter = 0;
};
