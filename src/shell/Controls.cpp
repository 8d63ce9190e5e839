#include "shell/Controls.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QPainter>
#include <QPlainTextDocumentLayout>
#include <QTextBlock>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QTextCursor>
#include <QTextDocument>

#include <limits>
#include <utility>

TPanel::TPanel(QWidget *parent) : QFrame(parent) {}

void TPanel::setColor(const QColor &color)
{
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, color);
    setPalette(p);
}

void TPanel::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    if (onResize)
        onResize();
}

TBitBtn::TBitBtn(const QString &text, QWidget *parent) : QPushButton(text, parent) {}

void TBitBtn::setMargin(int margin)
{
    m_margin = margin;
    update();
}

void TBitBtn::paintEvent(QPaintEvent *event)
{
    if (m_margin < 0) {
        QPushButton::paintEvent(event);
        return;
    }
    constexpr int kSpacing = 4; // between the icon and the caption
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    painter.drawControl(QStyle::CE_PushButtonBevel, option);

    const QSize glyph = iconSize();
    const QRect glyphRect(m_margin, (height() - glyph.height()) / 2, glyph.width(), glyph.height());
    if (!icon().isNull())
        painter.drawPixmap(glyphRect, icon().pixmap(glyph, devicePixelRatio(), isEnabled() ? QIcon::Normal : QIcon::Disabled));
    const QRect caption(glyphRect.right() + 1 + kSpacing, 0, width() - glyphRect.right() - 1 - kSpacing, height());
    painter.drawItemText(caption, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, palette(), isEnabled(), text(),
                         QPalette::ButtonText);
}

QString fcBezZalomeni(const QString &text)
{
    QString result = text;
    result.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    for (QChar c : {QChar(u'\r'), QChar(u'\n'), QChar(QChar::LineSeparator), QChar(QChar::ParagraphSeparator)})
        result.replace(c, QLatin1Char(' '));
    return result;
}

namespace {

// The plain-text layout of a memo's document. While nobody can see the memo, a change lays
// nothing out: the paragraphs it touched drop their layout and are laid out again when the
// memo paints or measures them, as it does with every paragraph it has not laid out yet. The
// editor walks a whole bank through its memos, mostly while nobody can see them.
class TRozvrzeniMema : public QPlainTextDocumentLayout {
public:
    enum Druh {
        // An editor memo: few short paragraphs, wrapped. Its paragraphs keep their shaped glyphs,
        // so that the cursor placed at the start of a new text costs no second shaping.
        Editor,
        // A line memo: many paragraphs, each of several lines separated by line separators,
        // never wrapped. A paragraph has as many lines as it has separators, plus one, laid out
        // or not, so that the scroll bars span every line and reach each one: the widget
        // counts a paragraph it has not laid out as one line. Each paragraph keeps its count
        // as its user state.
        Radky,
    };

    TRozvrzeniMema(QTextDocument *document, QWidget *view, Druh druh)
        : QPlainTextDocumentLayout(document), m_view(view), m_druh(druh)
    {
    }

    // The widget counts every paragraph as one line again when its width changes; this gives
    // each paragraph of a line memo its lines back.
    void procObnovPoctyRadku()
    {
        if (m_druh != Radky)
            return;
        bool changed = false;
        for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
            if (block.lineCount() != block.userState()) {
                block.setLineCount(block.userState());
                changed = true;
            }
        }
        if (changed)
            emit documentSizeChanged(documentSize());
    }

    // Where a paragraph lies. While nobody can see the memo, a paragraph not laid out is not
    // laid out for this: its place is reckoned from its lines, and the memo lays it out when it
    // paints it. Placing the cursor at the start of a new text asks for it.
    QRectF blockBoundingRect(const QTextBlock &block) const override
    {
        if (m_view->isVisible() || !block.isValid() || block.layout()->lineCount() > 0)
            return QPlainTextDocumentLayout::blockBoundingRect(block);
        const QFontMetricsF metrics(document()->defaultFont());
        return QRectF(0, 0, m_view->width(), block.lineCount() * metrics.lineSpacing());
    }

protected:
    void documentChanged(int from, int charsRemoved, int charsAdded) override
    {
        const bool visible = m_view->isVisible();
        if (visible)
            QPlainTextDocumentLayout::documentChanged(from, charsRemoved, charsAdded);
        if (visible && m_druh == Editor)
            return;
        const QTextDocument *doc = document();
        const QTextBlock last = doc->findBlock(from + charsAdded);
        for (QTextBlock block = doc->findBlock(from); block.isValid(); block = block.next()) {
            if (!visible)
                block.clearLayout();
            if (m_druh == Editor) {
                block.layout()->setCacheEnabled(true);
                block.setLineCount(1);
            } else {
                block.setUserState(int(block.text().count(QChar::LineSeparator)) + 1);
                block.setLineCount(block.userState());
            }
            if (block == last)
                break;
        }
        // The scroll bars follow the number of lines.
        emit documentSizeChanged(documentSize());
    }

private:
    QWidget *m_view;
    Druh m_druh;
};

// Gives a memo a document with the layout above.
void procDokumentMema(QPlainTextEdit *memo, TRozvrzeniMema::Druh druh)
{
    auto *doc = new QTextDocument(memo);
    doc->setDocumentLayout(new TRozvrzeniMema(doc, memo, druh));
    doc->setDefaultFont(memo->font());
    memo->setDocument(doc);
}

// A line memo's document holds this many lines in one paragraph. A document costs time and
// memory for every paragraph it holds, and a run's previews take hundreds of thousands of
// lines; a line separator inside a paragraph is a line break like any other to the widget and
// to every reader of its text.
constexpr qsizetype kRadkuVOdstavci = 64;

// The document text of `lines` that follow `before` lines already in the document.
QString fcTextRadku(const QStringList &lines, qsizetype before)
{
    qsizetype size = lines.size();
    for (const QString &line : lines)
        size += line.size();
    QString text;
    text.reserve(size);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const qsizetype number = before + i;
        if (number > 0)
            text += number % kRadkuVOdstavci == 0 ? QChar(u'\n') : QChar(QChar::LineSeparator);
        text += lines[i];
    }
    return text;
}

// Replaces the whole text of a plain-text widget and leaves it as setPlainText() leaves it:
// the new text, no undo history, unmodified, the cursor at the start, the view at the top.
// Unlike setPlainText(), it lays out and measures nothing that nobody looks at: the document
// lays out what the view paints when it paints it.
void procNahradText(QPlainTextEdit *edit, const QString &text)
{
    QTextDocument *doc = edit->document();
    // A replacement is no step of the user's to undo; switching undo off forgets the history.
    const bool undo = doc->isUndoRedoEnabled();
    doc->setUndoRedoEnabled(false);
    const QTextCursor view = edit->textCursor();
    const int oldEnd = doc->characterCount() - 1;
    QTextCursor cursor(doc);
    // Inside one edit block, positions are set without laying anything out, and the document
    // tells its layout and the view of the change once.
    cursor.beginEditBlock();
    if (oldEnd > 0 && view.position() == 0 && view.anchor() == 0) {
        // The view's cursor is at the start and stays there: the new text goes in after the old
        // one, past the cursor, and the old text goes from before it. Moving the cursor would
        // lay the text out to show where it is.
        cursor.setPosition(oldEnd);
        cursor.insertText(text);
        cursor.setPosition(0);
        cursor.setPosition(oldEnd, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    } else {
        cursor.setPosition(0);
        cursor.setPosition(oldEnd, QTextCursor::KeepAnchor);
        cursor.insertText(text);
    }
    cursor.endEditBlock();
    doc->setUndoRedoEnabled(undo);
    doc->setModified(false);
    const QTextCursor moved = edit->textCursor();
    if (moved.position() != 0 || moved.anchor() != 0)
        edit->setTextCursor(QTextCursor(doc));
    for (QScrollBar *bar : {edit->verticalScrollBar(), edit->horizontalScrollBar()})
        if (bar->value() != bar->minimum())
            bar->setValue(bar->minimum());
}

} // namespace

TMemo::TMemo(QWidget *parent) : QPlainTextEdit(parent)
{
    procDokumentMema(this, TRozvrzeniMema::Editor);
    // Tab and Shift+Tab move to the next and the previous control, as in any form; a typed tab
    // would go into the bank. A tab that arrives by pasting stays in the text.
    setTabChangesFocus(true);
}

void TMemo::keyPressEvent(QKeyEvent *event)
{
    // The Tab key types no tab with any modifier either (Alt+Tab, where the desktop lets it
    // through); it goes on to the window, where Ctrl+Tab changes the tab page.
    if (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) {
        event->ignore();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void TMemo::setText(const QString &text)
{
    if (hasFocus()) {
        // The user is in the memo: the widget does it all its own way.
        setPlainText(text);
        return;
    }
    // Nothing to do when the memo already shows the text as setPlainText() would leave it.
    QTextDocument *doc = document();
    const QTextCursor view = textCursor();
    if (doc->characterCount() - 1 == text.size() && !doc->isUndoAvailable() && !doc->isRedoAvailable() &&
        !doc->isModified() && view.position() == 0 && view.anchor() == 0 && verticalScrollBar()->value() == 0 &&
        horizontalScrollBar()->value() == 0 && doc->toRawText() == text)
        return;
    procNahradText(this, text);
}

QString TMemo::text() const
{
    // The document's own characters: toPlainText() would turn no-break spaces into blanks and
    // line separators into line feeds. A line break that was set or typed is a paragraph
    // separator here, or a line separator, and reads as one blank.
    return fcBezZalomeni(document()->toRawText());
}

void TMemo::insertFromMimeData(const QMimeData *source)
{
    if (source->hasText())
        insertPlainText(fcBezZalomeni(source->text()));
}

TEdit::TEdit(QWidget *parent) : QLineEdit(parent)
{
    // A bank may hold texts longer than a line edit takes by default; none is cut short.
    setMaxLength(std::numeric_limits<int>::max());
    connect(this, &QLineEdit::textChanged, this, [this](const QString &text) {
        const QString clean = fcBezZalomeni(text);
        if (clean != text) {
            const int position = cursorPosition();
            setText(clean);
            setCursorPosition(position);
        }
    });
}

TLineMemo::TLineMemo(QWidget *parent) : QPlainTextEdit(parent)
{
    procDokumentMema(this, TRozvrzeniMema::Radky);
    setReadOnly(true);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    connect(document(), &QTextDocument::contentsChanged, this, [this] {
        if (!m_plni)
            procPrevezmiText();
    });
}

void TLineMemo::resizeEvent(QResizeEvent *event)
{
    QPlainTextEdit::resizeEvent(event);
    if (auto *layout = dynamic_cast<TRozvrzeniMema *>(document()->documentLayout()))
        layout->procObnovPoctyRadku();
}

void TLineMemo::setLines(const QStringList &lines)
{
    m_lines = lines;
    const QScopedValueRollback<bool> plni(m_plni, true);
    procNahradText(this, fcTextRadku(m_lines, 0));
}

void TLineMemo::Add(const QString &line)
{
    const QScopedValueRollback<bool> plni(m_plni, true);
    QTextDocument *doc = document();
    const bool undo = doc->isUndoRedoEnabled();
    doc->setUndoRedoEnabled(false);
    QTextCursor cursor(doc);
    cursor.beginEditBlock();
    // Inside the edit block the position is set without laying out the paragraph it is in.
    cursor.setPosition(doc->characterCount() - 1);
    // A memo of no lines and a memo of one empty line both have an empty document; only the
    // second takes a line break before the next line.
    cursor.insertText(fcTextRadku({line}, m_lines.size()));
    cursor.endEditBlock();
    doc->setUndoRedoEnabled(undo);
    m_lines.append(line);
}

void TLineMemo::Clear()
{
    if (m_lines.isEmpty() && document()->isEmpty())
        return;
    m_lines.clear();
    const QScopedValueRollback<bool> plni(m_plni, true);
    procNahradText(this, QString());
}

void TLineMemo::procPrevezmiText()
{
    // Paragraph breaks and line separators are line breaks alike, as the widget shows them.
    const QTextDocument *doc = document();
    if (doc->isEmpty()) {
        m_lines.clear();
        return;
    }
    QString text = doc->toRawText();
    text.replace(QChar::LineSeparator, QChar::ParagraphSeparator);
    m_lines = text.split(QChar::ParagraphSeparator);
}

namespace {

// Where the line of a line memo that holds `position` starts and where its text ends.
std::pair<int, int> fcMezeRadku(const QTextDocument *doc, int position)
{
    const QTextBlock block = doc->findBlock(position);
    const QString text = block.text();
    const int at = position - block.position();
    const int start = at > 0 ? int(text.lastIndexOf(QChar::LineSeparator, at - 1)) + 1 : 0;
    int end = int(text.indexOf(QChar::LineSeparator, at));
    if (end < 0)
        end = int(text.size());
    return {block.position() + start, block.position() + end};
}

// Past the line break after a line that ends at `end`, as a triple-click takes a paragraph with
// the break after it; the last line has none.
int fcZaRadkem(const QTextDocument *doc, int end)
{
    return end < doc->characterCount() - 1 ? end + 1 : end;
}

} // namespace

void TLineMemo::mouseDoubleClickEvent(QMouseEvent *event)
{
    const QPoint view = fcPohled();
    QPlainTextEdit::mouseDoubleClickEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    m_dvojklik.start();
    m_bodDvojkliku = event->position().toPoint();
    m_mistoDvojkliku = cursorForPosition(m_bodDvojkliku);
    // On an empty line the widget takes the word at the end of the line before it, inside the
    // same paragraph; an empty line has no word to select.
    const auto [start, end] = fcMezeRadku(document(), m_mistoDvojkliku.position());
    const QTextCursor word = textCursor();
    if (word.hasSelection() && (word.selectionStart() < start || word.selectionEnd() > end))
        procVyber(m_mistoDvojkliku, view);
}

void TLineMemo::mousePressEvent(QMouseEvent *event)
{
    // The widget takes a press soon after a double-click and near it for a triple-click and
    // selects the paragraph, which here holds many lines; the memo selects the one line in it,
    // the line the double-click was on.
    const bool triple = event->button() == Qt::LeftButton && m_dvojklik.isValid() &&
                        !m_dvojklik.hasExpired(QApplication::doubleClickInterval()) &&
                        (event->position().toPoint() - m_bodDvojkliku).manhattanLength() <
                            QApplication::startDragDistance();
    const QTextCursor before = textCursor();
    const int hit = cursorForPosition(event->position().toPoint()).position();
    const QPoint view = fcPohled();
    QPlainTextEdit::mousePressEvent(event);
    m_tahPoRadcich = false;
    if (event->button() != Qt::LeftButton)
        return;
    if (triple) {
        m_dvojklik.invalidate();
        const QTextCursor paragraph = textCursor();
        const QTextBlock block = document()->findBlock(paragraph.selectionStart());
        // Only when the widget did select the paragraph.
        if (paragraph.selectionStart() != block.position() ||
            paragraph.selectionEnd() < block.position() + block.length() - 1)
            return;
        const auto [start, end] = fcMezeRadku(document(), m_mistoDvojkliku.position());
        QTextCursor line(document());
        line.setPosition(start);
        line.setPosition(fcZaRadkem(document(), end), QTextCursor::KeepAnchor);
        m_radekTrojkliku = line;
        m_tahPoRadcich = true;
        procVyber(line, view);
    } else if (!m_radekTrojkliku.isNull() && event->modifiers() == Qt::ShiftModifier) {
        // A shift-click after a triple-click extends the selection by whole lines.
        m_tahPoRadcich = true;
        procVyberPoRadky(hit, view);
    } else if (!(before.hasSelection() && hit >= before.selectionStart() && hit <= before.selectionEnd())) {
        // A press inside the selection may start dragging it and keeps what a triple-click
        // selected; a press elsewhere starts anew.
        m_radekTrojkliku = QTextCursor();
    }
}

void TLineMemo::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint view = fcPohled();
    QPlainTextEdit::mouseMoveEvent(event);
    if (m_tahPoRadcich && (event->buttons() & Qt::LeftButton))
        procVyberPoRadky(cursorForPosition(event->position().toPoint()).position(), view);
}

void TLineMemo::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_tahPoRadcich = false;
    QPlainTextEdit::mouseReleaseEvent(event);
}

void TLineMemo::procVyberPoRadky(int position, QPoint view)
{
    const int start = m_radekTrojkliku.selectionStart();
    const int end = m_radekTrojkliku.selectionEnd();
    QTextCursor cursor = m_radekTrojkliku;
    if (position < start) {
        cursor.setPosition(end);
        cursor.setPosition(fcMezeRadku(document(), position).first, QTextCursor::KeepAnchor);
    } else if (position > end) {
        cursor.setPosition(start);
        cursor.setPosition(fcZaRadkem(document(), fcMezeRadku(document(), position).second), QTextCursor::KeepAnchor);
    }
    procVyber(cursor, view);
}

QPoint TLineMemo::fcPohled() const
{
    return {horizontalScrollBar()->value(), verticalScrollBar()->value()};
}

void TLineMemo::procVyber(const QTextCursor &cursor, QPoint view)
{
    // Setting the cursor shows where it is, past the end of the line, and the widget shows the
    // end of the paragraph it selected; a selection by the mouse leaves the view where it was.
    setTextCursor(cursor);
    horizontalScrollBar()->setValue(view.x());
    verticalScrollBar()->setValue(view.y());
}

namespace {

// One panel of the status bar; the window draws its content. A panel of a given width asks
// the bar for that width without insisting on it, so it never holds the window wide.
class StatusPanelWidget : public QWidget {
public:
    StatusPanelWidget(TStatusBar *bar, int index) : QWidget(bar), m_bar(bar), m_index(index) {}

    void setPreferredWidth(int width)
    {
        m_width = width;
        setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
        resize(width, height());
        updateGeometry();
    }

    // The width asked for; -1 for the panel that takes the rest of the bar.
    int preferredWidth() const { return m_width; }

    QSize sizeHint() const override { return m_width >= 0 ? QSize(m_width, 16) : QWidget::sizeHint(); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setFont(m_bar->font());
        if (m_bar->onDrawPanel)
            m_bar->onDrawPanel(painter, m_index, rect());
    }

private:
    TStatusBar *m_bar;
    int m_index;
    int m_width = -1;
};

} // namespace

TStatusBar::TStatusBar(QWidget *parent) : QStatusBar(parent)
{
    setSizeGripEnabled(false);
    setFixedHeight(22);
}

void TStatusBar::addPanel(int width)
{
    auto *widget = new StatusPanelWidget(this, int(m_panels.size()));
    if (width >= 0) {
        widget->setPreferredWidth(width);
        addPermanentWidget(widget, 0);
    } else {
        addPermanentWidget(widget, 1);
    }
    m_panels.append({QString(), widget});
}

void TStatusBar::clearPanels()
{
    for (const Panel &p : m_panels) {
        removeWidget(p.widget);
        delete p.widget;
    }
    m_panels.clear();
}

void TStatusBar::setPanelWidth(int index, int width)
{
    if (index >= 0 && index < m_panels.size())
        static_cast<StatusPanelWidget *>(m_panels[index].widget)->setPreferredWidth(qMax(0, width));
}

int TStatusBar::panelWidth(int index) const
{
    if (index < 0 || index >= m_panels.size())
        return 0;
    const auto *panel = static_cast<const StatusPanelWidget *>(m_panels[index].widget);
    return panel->preferredWidth() >= 0 ? panel->preferredWidth() : panel->width();
}

QString TStatusBar::panelText(int index) const
{
    return index >= 0 && index < m_panels.size() ? m_panels[index].text : QString();
}

void TStatusBar::setPanelText(int index, const QString &text)
{
    if (index >= 0 && index < m_panels.size())
        m_panels[index].text = text;
}

void TStatusBar::Repaint()
{
    for (const Panel &p : m_panels)
        p.widget->repaint();
}
