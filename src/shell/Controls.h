#pragma once

#include <QElapsedTimer>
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

// An editable memo of the question editor; its text is what the user typed, every character
// (no-break spaces included), except that every line break in it reads as one blank. Text
// pasted or dropped into it loses its line breaks. Tab and Shift+Tab move the focus to the next
// and the previous control; a pasted tab stays in the text. Its text is its document's: whatever sets
// the widget's text (the program, the user, any Qt interface) sets what the program reads.
class TMemo : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TMemo(QWidget *parent = nullptr);
    QString text() const;
    // Shows a text as setPlainText() would; a text the memo already shows, as it would be
    // after setPlainText(), is left alone.
    void setText(const QString &text);
    void Clear() { setText(QString()); }

protected:
    void insertFromMimeData(const QMimeData *source) override;
    void keyPressEvent(QKeyEvent *event) override;
};

// A one-line edit of any length; line breaks in its text, typed, pasted, dropped or set,
// become one blank each.
class TEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TEdit(QWidget *parent = nullptr);
};

// A memo whose lines the program reads back (preview texts, work lists, diagnostics): the
// lines are kept exactly as added (an empty memo and a memo with one empty line differ), and
// the widget's document holds exactly those lines at every moment, one after another, each
// from the next parted by a line break of the document (a paragraph break, or a line separator
// inside a paragraph). Text that something else puts into the widget (a Qt interface, a tool)
// becomes its lines. The mouse selects as in a widget with a paragraph for every line, however
// many lines share a paragraph: a double-click on an empty line selects nothing, a triple-click
// selects the one line under the mouse, and dragging or shift-clicking from it extends the
// selection line by line.
class TLineMemo : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TLineMemo(QWidget *parent = nullptr);
    const QStringList &Lines() const { return m_lines; }
    void setLines(const QStringList &lines);
    void Add(const QString &line);
    void Clear();
    int Count() const { return int(m_lines.size()); }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    // The document was changed by something else than this memo: its text becomes the lines.
    void procPrevezmiText();
    // Selects from the line a triple-click selected to the line that holds `position`.
    void procVyberPoRadky(int position, QPoint view);
    // Sets the selection and leaves the view scrolled to `view`, as it was before the mouse event.
    void procVyber(const QTextCursor &cursor, QPoint view);
    QPoint fcPohled() const; // the scroll bars' values, horizontal and vertical

    QStringList m_lines;
    bool m_plni = false; // the memo itself is changing its document
    QElapsedTimer m_dvojklik; // since the last double-click
    QPoint m_bodDvojkliku;
    QTextCursor m_mistoDvojkliku; // where in the text the last double-click was
    QTextCursor m_radekTrojkliku; // the line the last triple-click selected; null when none stands
    bool m_tahPoRadcich = false; // the left button is down and the mouse selects line by line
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
