#pragma once

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QStringList>

#include <functional>

// Small widget classes that the main window is built from.

// A framed panel; it tells its owner when its size changes.
class TPanel : public QFrame {
    Q_OBJECT
public:
    explicit TPanel(QWidget *parent = nullptr);
    // Sets a solid background colour.
    void setColor(const QColor &color);
    std::function<void()> onResize;

protected:
    void resizeEvent(QResizeEvent *event) override;
};

// A push button whose icon sits at its left edge, `margin` pixels from it, with the caption
// 4 pixels after the icon. A negative margin keeps the usual look: icon and caption centred
// together.
class TBitBtn : public QPushButton {
    Q_OBJECT
public:
    explicit TBitBtn(const QString &text, QWidget *parent = nullptr);
    void setMargin(int margin);
    int margin() const { return m_margin; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_margin = -1;
};

// The text with every line break (CR LF, CR, LF, line and paragraph separators) turned into
// one blank: no line break may reach a line of a bank file.
QString fcBezZalomeni(const QString &text);

// A plain-text widget whose document is filled only when somebody can look at it: when it is
// shown or painted, when it gets input or focus, or when its text, document or cursor is read
// or its cursor moved. Filling a document lays its text out, which costs far more than
// keeping the text: the editor's memos get a text for every question of a bank it walks
// through, and the line memos millions of lines, mostly while nobody can see them.
class TLazyTextEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    // The widget's own text, document and cursor, brought up to date first.
    QString toPlainText() const;
    QTextDocument *document() const;
    QTextCursor textCursor() const;
    void setTextCursor(const QTextCursor &cursor);
    void moveCursor(QTextCursor::MoveOperation operation, QTextCursor::MoveMode mode = QTextCursor::MoveAnchor);

protected:
    explicit TLazyTextEdit(QWidget *parent);
    // The widget now lags behind what it has to show; a widget on screen catches up soon.
    void setLagging();
    bool isLagging() const { return m_lagging; }
    // Brings the widget up to date when it lags behind.
    void catchUp() const;
    // Fills the document with what the widget has to show.
    virtual void fill() = 0;

    bool event(QEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    bool m_lagging = false;
    bool m_catchUpPosted = false;
};

// An editable memo of the question editor; its text is what the user typed, every character
// (no-break spaces included), except that every line break in it reads as one blank. Text
// pasted or dropped into it loses its line breaks. A text set while the user is elsewhere
// reaches the widget when somebody can look, exactly as setPlainText() would show it.
class TMemo : public TLazyTextEdit {
    Q_OBJECT
public:
    explicit TMemo(QWidget *parent = nullptr);
    QString text() const;
    void setText(const QString &text);
    void clear() { setText(QString()); }

protected:
    void fill() override;
    void insertFromMimeData(const QMimeData *source) override;

private:
    QString m_text; // the text set last, while the widget lags behind
};

// A one-line edit of any length; line breaks in its text, typed, pasted, dropped or set,
// become one blank each.
class TEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TEdit(QWidget *parent = nullptr);
};

// A memo whose lines the program reads back (preview texts, work lists, diagnostics): the
// lines are kept exactly as added (an empty memo and a memo with one empty line differ); the
// widget shows them once somebody can look at it.
class TLineMemo : public TLazyTextEdit {
    Q_OBJECT
public:
    explicit TLineMemo(QWidget *parent = nullptr);
    const QStringList &Lines() const { return m_lines; }
    // Replaces the lines. With `tick`, a long text reaches a widget on screen in parts and
    // `tick` is called between them, so the window can live meanwhile; the lines themselves
    // are current at once.
    void setLines(const QStringList &lines, const std::function<void()> &tick = {});
    void Add(const QString &line);
    void Clear();
    int Count() const { return int(m_lines.size()); }

protected:
    void fill() override { procNaplnOkno({}); }

private:
    void procNaplnOkno(const std::function<void()> &tick);

    QStringList m_lines;
};

// A status bar made of panels that the window draws itself.
class TStatusBar : public QStatusBar {
    Q_OBJECT
public:
    explicit TStatusBar(QWidget *parent = nullptr);

    // Draws one panel: index and the panel's rectangle, on the given painter.
    std::function<void(QPainter &, int, const QRect &)> onDrawPanel;

    void addPanel(int width); // a width of -1 takes the rest of the bar
    void clearPanels();
    int panelCount() const { return int(m_panels.size()); }
    void setPanelWidth(int index, int width);
    int panelWidth(int index) const;
    QString panelText(int index) const;
    void setPanelText(int index, const QString &text);
    // Repaints every panel at once.
    void Repaint();

private:
    struct Panel {
        QString text;
        QWidget *widget = nullptr;
    };
    QList<Panel> m_panels;
};
