#include "shell/Controls.h"

#include <QMimeData>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QTextCursor>
#include <QTextDocument>

#include <limits>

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

TLazyTextEdit::TLazyTextEdit(QWidget *parent) : QPlainTextEdit(parent) {}

void TLazyTextEdit::setLagging()
{
    m_lagging = true;
    // A widget on screen catches up as soon as the window gets to it, before it repaints.
    if (isVisible() && !m_catchUpPosted) {
        m_catchUpPosted = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_catchUpPosted = false;
                catchUp();
            },
            Qt::QueuedConnection);
    }
}

void TLazyTextEdit::catchUp() const
{
    if (!m_lagging)
        return;
    auto *self = const_cast<TLazyTextEdit *>(this);
    self->m_lagging = false;
    self->fill();
}

QString TLazyTextEdit::toPlainText() const
{
    catchUp();
    return QPlainTextEdit::toPlainText();
}

QTextDocument *TLazyTextEdit::document() const
{
    catchUp();
    return QPlainTextEdit::document();
}

QTextCursor TLazyTextEdit::textCursor() const
{
    catchUp();
    return QPlainTextEdit::textCursor();
}

void TLazyTextEdit::setTextCursor(const QTextCursor &cursor)
{
    catchUp();
    QPlainTextEdit::setTextCursor(cursor);
}

void TLazyTextEdit::moveCursor(QTextCursor::MoveOperation operation, QTextCursor::MoveMode mode)
{
    catchUp();
    QPlainTextEdit::moveCursor(operation, mode);
}

bool TLazyTextEdit::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::FocusIn:
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride:
    case QEvent::InputMethod:
    case QEvent::ContextMenu:
        catchUp();
        break;
    default:
        break;
    }
    return QPlainTextEdit::event(event);
}

bool TLazyTextEdit::viewportEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::Paint:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::DragEnter:
    case QEvent::Drop:
        catchUp();
        break;
    default:
        break;
    }
    return QPlainTextEdit::viewportEvent(event);
}

void TLazyTextEdit::showEvent(QShowEvent *event)
{
    catchUp();
    QPlainTextEdit::showEvent(event);
}

TMemo::TMemo(QWidget *parent) : TLazyTextEdit(parent) {}

void TMemo::setText(const QString &text)
{
    if (hasFocus()) {
        // The user is in the memo: the widget follows at once.
        setPlainText(text);
        return;
    }
    m_text = text;
    setLagging();
}

void TMemo::fill()
{
    setPlainText(m_text);
    m_text.clear();
}

QString TMemo::text() const
{
    if (isLagging()) {
        // What the document will read once filled: the characters that it takes for paragraph
        // breaks read as blanks, as every line break does.
        QString text = fcBezZalomeni(m_text);
        for (QChar c : {QChar(0xFDD0), QChar(0xFDD1)})
            text.replace(c, QLatin1Char(' '));
        return text;
    }
    // The document's own characters: toPlainText() would turn no-break spaces into blanks and
    // line separators into line feeds. A line break that was set or typed is a paragraph
    // separator here, or a line separator, and reads as one blank.
    return fcBezZalomeni(QPlainTextEdit::document()->toRawText());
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

TLineMemo::TLineMemo(QWidget *parent) : TLazyTextEdit(parent)
{
    setReadOnly(true);
    setLineWrapMode(QPlainTextEdit::NoWrap);
}

void TLineMemo::setLines(const QStringList &lines, const std::function<void()> &tick)
{
    m_lines = lines;
    if (isVisible()) {
        procNaplnOkno(tick);
        return;
    }
    // The old text goes at once, so that it holds no memory.
    setLagging();
    if (!QPlainTextEdit::document()->isEmpty())
        QPlainTextEdit::clear();
}

void TLineMemo::procNaplnOkno(const std::function<void()> &tick)
{
    constexpr qsizetype kPart = 2000;
    if (!tick || m_lines.size() <= kPart) {
        setPlainText(m_lines.join(QLatin1Char('\n')));
        return;
    }
    setPlainText(m_lines.mid(0, kPart).join(QLatin1Char('\n')));
    // The parts are no edits to undo.
    QTextDocument *doc = QPlainTextEdit::document();
    const bool undo = doc->isUndoRedoEnabled();
    doc->setUndoRedoEnabled(false);
    for (qsizetype i = kPart; i < m_lines.size(); i += kPart) {
        tick();
        QTextCursor cursor(doc);
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(QLatin1Char('\n') + m_lines.mid(i, kPart).join(QLatin1Char('\n')));
    }
    doc->setUndoRedoEnabled(undo);
}

void TLineMemo::Add(const QString &line)
{
    m_lines.append(line);
    if (isLagging())
        return;
    // A widget that shows one empty line has an empty document, to which appendPlainText()
    // would add no line break.
    if (m_lines.size() == 1 || QPlainTextEdit::document()->isEmpty())
        setPlainText(m_lines.join(QLatin1Char('\n')));
    else
        appendPlainText(line);
}

void TLineMemo::Clear()
{
    m_lines.clear();
    setLagging();
    if (!QPlainTextEdit::document()->isEmpty())
        QPlainTextEdit::clear();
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
