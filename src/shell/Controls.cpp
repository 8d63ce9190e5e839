#include "shell/Controls.h"

#include <QMimeData>
#include <QPainter>
#include <QTextDocument>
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

TMemo::TMemo(QWidget *parent) : QPlainTextEdit(parent)
{
    // Whoever moves the cursor (the user, the program) has put it where it belongs.
    connect(this, &QPlainTextEdit::cursorPositionChanged, this, [this] { m_kurzorNaZacatek = false; });
}

void TMemo::setText(const QString &text)
{
    QTextDocument *doc = document();
    if (text.isEmpty() && doc->isEmpty() && !doc->isUndoAvailable() && !doc->isRedoAvailable())
        return;
    if (hasFocus()) {
        // The user is in the memo: everything as the widget does it, cursor and scrolling.
        setPlainText(text);
        return;
    }
    // The document starts afresh (no undo history) and unmodified, as after setPlainText();
    // the view follows on its next paint.
    doc->setPlainText(text);
    doc->setModified(false);
    m_kurzorNaZacatek = true;
}

QTextCursor TMemo::textCursor() const
{
    return m_kurzorNaZacatek ? QTextCursor(document()) : QPlainTextEdit::textCursor();
}

void TMemo::setTextCursor(const QTextCursor &cursor)
{
    m_kurzorNaZacatek = false;
    QPlainTextEdit::setTextCursor(cursor);
}

void TMemo::moveCursor(QTextCursor::MoveOperation operation, QTextCursor::MoveMode mode)
{
    if (m_kurzorNaZacatek) {
        m_kurzorNaZacatek = false;
        QPlainTextEdit::moveCursor(QTextCursor::Start);
    }
    QPlainTextEdit::moveCursor(operation, mode);
}

bool TMemo::event(QEvent *event)
{
    // A text set through the document left the cursor at its end; it goes to the start, as
    // setPlainText() puts it, before the user can type, click, paste or drop.
    if (m_kurzorNaZacatek) {
        switch (event->type()) {
        case QEvent::FocusIn:
        case QEvent::KeyPress:
        case QEvent::ShortcutOverride:
        case QEvent::InputMethod:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::ContextMenu:
        case QEvent::DragEnter:
        case QEvent::Drop:
            moveCursor(QTextCursor::Start);
            m_kurzorNaZacatek = false;
            break;
        default:
            break;
        }
    }
    return QPlainTextEdit::event(event);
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
    // Filled when somebody can look; the old text goes at once, so it holds no memory.
    m_oknoZaostava = true;
    if (!QPlainTextEdit::document()->isEmpty())
        QPlainTextEdit::clear();
}

void TLineMemo::procNaplnOkno(const std::function<void()> &tick)
{
    m_oknoZaostava = false;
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

void TLineMemo::procDoplnOkno(const std::function<void()> &tick) const
{
    if (m_oknoZaostava)
        const_cast<TLineMemo *>(this)->procNaplnOkno(tick);
}

void TLineMemo::Add(const QString &line)
{
    m_lines.append(line);
    if (m_oknoZaostava)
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
    m_oknoZaostava = false;
    if (!QPlainTextEdit::document()->isEmpty())
        clear();
}

QString TLineMemo::toPlainText() const
{
    procDoplnOkno();
    return QPlainTextEdit::toPlainText();
}

QTextDocument *TLineMemo::document() const
{
    procDoplnOkno();
    return QPlainTextEdit::document();
}

QTextCursor TLineMemo::textCursor() const
{
    procDoplnOkno();
    return QPlainTextEdit::textCursor();
}

bool TLineMemo::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride:
    case QEvent::InputMethod:
    case QEvent::FocusIn:
    case QEvent::ContextMenu:
        procDoplnOkno();
        break;
    default:
        break;
    }
    return QPlainTextEdit::event(event);
}

bool TLineMemo::viewportEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::Paint:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        procDoplnOkno();
        break;
    default:
        break;
    }
    return QPlainTextEdit::viewportEvent(event);
}

void TLineMemo::showEvent(QShowEvent *event)
{
    procDoplnOkno();
    QPlainTextEdit::showEvent(event);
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
