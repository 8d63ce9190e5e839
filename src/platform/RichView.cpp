#include "platform/RichView.h"

#include "platform/TextFile.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPalette>
#include <QPointer>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextImageFormat>
#include <QUrl>

namespace {

constexpr int kStyleProperty = QTextFormat::UserProperty + 1;

struct StyleDefinition {
    int pointSize;
    bool bold;
    QColor text;       // invalid: the default text colour
    QColor background; // invalid: none
    bool greyText = false; // the desktop's grey text colour instead of `text`
};

const std::array<StyleDefinition, RVStyle::kStyleCount> &definitions()
{
    static const std::array<StyleDefinition, RVStyle::kStyleCount> d = {{
        {10, false, QColor(), QColor()},
        {10, true, QColor(), QColor(255, 255, 0)},
        {8, false, QColor(), QColor(), true},
        {10, true, QColor(), QColor()},
        {10, true, QColor(), QColor()},
        {10, false, QColor(), QColor(224, 224, 224)},
        {10, false, QColor(), QColor(255, 255, 136)},
        {10, false, QColor(255, 255, 255), QColor(255, 77, 77)},
    }};
    return d;
}

// The text of a paragraph without its pictures. A picture stands in the document as an object
// replacement character; the same character typed or pasted is text like any other and stays.
QString textWithoutPictures(const QTextBlock &block)
{
    QString text;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (fragment.isValid() && !fragment.charFormat().isImageFormat())
            text += fragment.text();
    }
    return text;
}

// The desktop's colour of grey (inactive) text: the text colour of a disabled control.
QColor greyTextColour()
{
    return QGuiApplication::palette().color(QPalette::Disabled, QPalette::Text);
}

} // namespace

RVStyle::RVStyle() : m_fontName(QStringLiteral("Courier New"))
{
    rebuild();
}

void RVStyle::setFontName(const QString &family)
{
    m_fontName = family;
    rebuild();
}

void RVStyle::rebuild()
{
    for (int style = 0; style < kStyleCount; ++style) {
        const StyleDefinition &d = definitions()[size_t(style)];
        QTextCharFormat f;
        f.setFontFamilies({m_fontName});
        f.setFontPointSize(d.pointSize);
        f.setFontWeight(d.bold ? QFont::Bold : QFont::Normal);
        if (d.greyText)
            f.setForeground(greyTextColour());
        else if (d.text.isValid())
            f.setForeground(d.text);
        if (d.background.isValid())
            f.setBackground(d.background);
        f.setProperty(kStyleProperty, style);
        m_formats[size_t(style)] = f;
    }
}

const QTextCharFormat &RVStyle::format(int style) const
{
    return m_formats[size_t(qBound(0, style, kStyleCount - 1))];
}

int RVStyle::styleOf(const QTextFormat &format)
{
    return format.hasProperty(kStyleProperty) ? format.intProperty(kStyleProperty) : -1;
}

RichView::RichView(const RVStyle &style, QWidget *parent)
    : QTextEdit(parent), m_style(style), m_cursor(document())
{
    setAcceptRichText(false);
    setLineWrapMode(QTextEdit::NoWrap);
    document()->setDocumentMargin(4);
}

void RichView::startBuild()
{
    delete m_build;
    m_build = new QTextDocument(this);
    m_build->setDocumentMargin(4);
    // What the program puts in is no step of the user's to undo: the document keeps an undo
    // history only from the moment it is shown (Format).
    m_build->setUndoRedoEnabled(false);
    m_cursor = QTextCursor(m_build);
}

void RichView::beginBatch()
{
    if (m_inBatch)
        return;
    // Additions to an empty view go into a document of their own, laid out only when shown.
    if (!m_build && m_empty)
        startBuild();
    if (!m_build)
        m_cursor = QTextCursor(document());
    m_cursor.beginEditBlock();
    m_inBatch = true;
    // The batch adds at the end, and its additions keep the cursor there. Inside the edit
    // block, a cursor set to a position lays nothing out, where a move to the end would lay out
    // the block it leaves.
    m_cursor.setPosition(currentDocument()->characterCount() - 1);
}

void RichView::Clear()
{
    if (m_inBatch) {
        m_cursor.endEditBlock();
        m_inBatch = false;
    }
    startBuild();
    m_empty = true;
    m_imageCounter = 0;
}

void RichView::openLine(const QTextCharFormat &format)
{
    if (m_empty) {
        m_cursor.setBlockFormat(QTextBlockFormat());
        m_cursor.setBlockCharFormat(format);
        m_empty = false;
    } else {
        // The new paragraph takes its character format with it.
        m_cursor.insertBlock(QTextBlockFormat(), format);
    }
}

void RichView::AddNL(const QString &text, int style)
{
    beginBatch();
    const QTextCharFormat &format = m_style.format(style);
    openLine(format);
    m_cursor.insertText(text, format);
}

void RichView::Add(const QString &text, int style)
{
    beginBatch();
    const QTextCharFormat &format = m_style.format(style);
    if (m_empty)
        openLine(format);
    m_cursor.insertText(text, format);
}

void RichView::AddPicture(const QImage &image)
{
    beginBatch();
    m_empty = false;
    const QString name = QStringLiteral("picture-%1").arg(++m_imageCounter);
    currentDocument()->addResource(QTextDocument::ImageResource, QUrl(name), image);
    QTextImageFormat f;
    f.setName(name);
    f.setWidth(image.width());
    f.setHeight(image.height());
    f.setVerticalAlignment(QTextCharFormat::AlignBaseline);
    m_cursor.insertImage(f);
}

void RichView::applyStyleFonts(QTextDocument *doc)
{
    QFont f(m_style.fontName());
    f.setPointSize(10);
    doc->setDefaultFont(f);
    // A tab takes the one cell that it is printed in: the tab stops stand one character apart,
    // so a tab after n characters reaches the end of cell n + 1. A document lays itself out
    // again for every new option, so the option is set only when it changes.
    const qreal cell = QFontMetricsF(f).horizontalAdvance(QLatin1Char(' '));
    if (doc->defaultTextOption().tabStopDistance() != cell) {
        QTextOption option = doc->defaultTextOption();
        option.setTabStopDistance(cell);
        doc->setDefaultTextOption(option);
    }
}

void RichView::Format()
{
    if (m_inBatch) {
        m_cursor.endEditBlock();
        m_inBatch = false;
    }
    if (m_build) {
        QTextDocument *built = m_build;
        m_build = nullptr;
        applyStyleFonts(built);
        built->setUndoRedoEnabled(true);
        // The view deletes a document it owns when it gets a new one; a document of ours that it
        // let go of is deleted here.
        const QPointer<QTextDocument> old = document();
        setDocument(built);
        if (old && old != built && old->parent() == this)
            delete old.data();
        m_cursor = QTextCursor(built);
    } else {
        applyStyleFonts(document());
        // Additions to the shown document are no more the user's to undo than a new document.
        document()->clearUndoRedoStacks();
    }
    // The view's own cursor went along with the additions; a freshly laid out document is read
    // from its beginning.
    setTextCursor(QTextCursor(document()));
}

void RichView::ScrollToTop()
{
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
}

bool RichView::LoadText(const QString &path)
{
    Clear();
    QStringList lines;
    if (!textfile::readLines(path, &lines))
        return false;
    for (const QString &line : lines)
        AddNL(line, 0);
    return true;
}

QStringList RichView::Lines() const
{
    QStringList lines;
    for (QTextBlock b = currentDocument()->begin(); b.isValid(); b = b.next()) {
        // A line break inside a paragraph also ends a line of the file.
        lines << textWithoutPictures(b).split(QChar::LineSeparator);
    }
    return lines;
}

bool RichView::SaveText(const QString &path)
{
    return textfile::writeLines(path, Lines());
}

int RichView::LineCount() const
{
    return Lines().size();
}

bool RichView::HasText() const
{
    return !currentDocument()->isEmpty();
}

QList<QList<RichRun>> RichView::runsOfLines() const
{
    QList<QList<RichRun>> lines;
    for (QTextBlock b = currentDocument()->begin(); b.isValid(); b = b.next()) {
        lines.append(QList<RichRun>());
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid())
                continue;
            const QTextCharFormat f = fragment.charFormat();
            if (f.isImageFormat()) {
                const QTextImageFormat image = f.toImageFormat();
                for (int i = 0; i < fragment.length(); ++i)
                    lines.last().append({QString(), -1, true, QSize(int(image.width()), int(image.height()))});
                continue;
            }
            // A line separator inside a run ends a line.
            const QStringList parts = fragment.text().split(QChar::LineSeparator);
            for (qsizetype i = 0; i < parts.size(); ++i) {
                if (i > 0)
                    lines.append(QList<RichRun>());
                if (!parts[i].isEmpty())
                    lines.last().append({parts[i], RVStyle::styleOf(f), false, QSize()});
            }
        }
    }
    return lines;
}

int RichView::ParagraphCount() const
{
    return LineCount();
}

QList<RichRun> RichView::ParagraphRuns(int paragraph) const
{
    return runsOfLines().value(paragraph);
}

QString RichView::ParagraphText(int paragraph) const
{
    return Lines().value(paragraph);
}
