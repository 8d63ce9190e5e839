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

// An editable memo of the question editor. Its text is what was set or typed, character for
// character (no-break spaces included), except that every line break in it reads as one
// blank. Text pasted or dropped into it loses its line breaks.
class TMemo : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TMemo(QWidget *parent = nullptr);
    QString text() const;
    // Shows the text as setPlainText() does, at a fraction of the cost: the editor sets eleven
    // memos for every question of a bank it walks through. The text goes straight into the
    // document, so no line is laid out before the memo is painted; an empty memo that nobody
    // has typed in is left alone; the cursor goes to the start once the user can reach it.
    void setText(const QString &text);
    void clear() { setText(QString()); }
    // The cursor as the widget's own: at the start after setText() until someone moves it.
    QTextCursor textCursor() const;
    void setTextCursor(const QTextCursor &cursor);
    void moveCursor(QTextCursor::MoveOperation operation, QTextCursor::MoveMode mode = QTextCursor::MoveAnchor);

protected:
    bool event(QEvent *event) override;
    void insertFromMimeData(const QMimeData *source) override;

private:
    // The cursor still waits to be put at the start of a text set without the widget.
    bool m_kurzorNaZacatek = false;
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
// widget shows them. Most of these memos sit on tabs that stay hidden, and a run can give
// them millions of lines, so the widget is filled only when somebody can look at it: when it
// is shown or painted, when it gets input, or when its text, document or cursor is read.
class TLineMemo : public QPlainTextEdit {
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

    // The widget's own text, document and cursor, brought up to date with the lines first.
    QString toPlainText() const;
    QTextDocument *document() const;
    QTextCursor textCursor() const;

protected:
    bool event(QEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // Makes the widget show the lines when it lags behind them.
    void procDoplnOkno(const std::function<void()> &tick = {}) const;
    void procNaplnOkno(const std::function<void()> &tick);

    QStringList m_lines;
    bool m_oknoZaostava = false; // the widget does not show the lines yet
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
