/*
 * Gives push buttons, check boxes, radio buttons, sliders, scroll bars, line edits and plain or
 * rich text edits accessibility interfaces of their own, but only in windows handed to install. A
 * factory, registered with Qt on the first install, looks up each widget's top-level window in the
 * registered list and returns null for any widget outside it. Every action, value change and edit
 * a client asks for first passes clientMayAct, so a disabled control, or one hidden within its
 * window, refuses it. Text controls always offer reading and offer editing only when not
 * read-only. Line edits in any echo mode but Normal hand out no text, and text edits report
 * paragraph breaks as line feeds.
 */
#include "platform/AccessibleControls.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QCheckBox>
#include <QFontMetrics>
#include <QKeySequence>
#include <QLineEdit>
#include <QList>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QValidator>

namespace accessiblecontrols {

namespace {

// The registered windows, in one list created on first use. QPointer entries turn null when their
// window is destroyed, and install prunes those.
QList<QPointer<QWidget>> &windows()
{
    static QList<QPointer<QWidget>> list;
    return list;
}

// Matches the widget's top-level window against every entry. A destroyed window's entry is null,
// so it can never match a live window.
bool inGuardedWindow(const QWidget *widget)
{
    const QWidget *window = widget->window();
    for (const QPointer<QWidget> &w : std::as_const(windows()))
        if (w == window)
            return true;
    return false;
}

// Text as a client reads it: a paragraph break or a line break inside a paragraph is a line feed
// (one character for one, so offsets stay as they are).
QString withLineFeeds(QString text)
{
    // QTextCursor::selectedText marks paragraph breaks with U+2029. Each separator is one QChar
    // and becomes one '\n', so lengths and offsets are unchanged.
    return text.replace(QChar::ParagraphSeparator, u'\n').replace(QChar::LineSeparator, u'\n');
}

// A control's interface that offers its actions (setting the focus on it among them) only
// while a client may act on it.
class GuardedWidget : public QAccessibleWidget {
public:
    using QAccessibleWidget::QAccessibleWidget;

    // With no action names while the control is disabled or hidden, a client is not offered
    // anything it could not do.
    QStringList actionNames() const override
    {
        return clientMayAct(widget()) ? QAccessibleWidget::actionNames() : QStringList();
    }
    void doAction(const QString &action) override
    {
        // Checked again because a client may call doAction by name without asking for the names
        // first.
        if (clientMayAct(widget()))
            QAccessibleWidget::doAction(action);
    }
};

// ---- Buttons and check boxes ---------------------------------------------------------------

class AccessibleButton : public GuardedWidget {
public:
    explicit AccessibleButton(QAbstractButton *button) : GuardedWidget(button)
    {
        // A checkable button reports its changes through toggled, and any other button through
        // clicked.
        addControllingSignal(button->isCheckable() ? QStringLiteral("toggled(bool)") : QStringLiteral("clicked()"));
    }

    QAbstractButton *button() const { return static_cast<QAbstractButton *>(widget()); }

    // The checks run in order: a push button with a menu is ButtonMenu even when checkable, and a
    // checkable auto-exclusive button (any kind) is a RadioButton.
    QAccessible::Role role() const override
    {
        if (auto *push = qobject_cast<QPushButton *>(button()); push && push->menu())
            return QAccessible::ButtonMenu;
        if (button()->isCheckable())
            return button()->autoExclusive() ? QAccessible::RadioButton : QAccessible::CheckBox;
        return QAccessible::Button;
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = button()->isCheckable();
        s.checked = button()->isChecked();
        // A tristate check box in its middle state reports mixed. isChecked is false then, so
        // checked stays false.
        if (auto *box = qobject_cast<QCheckBox *>(button()); box && box->checkState() == Qt::PartiallyChecked)
            s.checkStateMixed = true;
        s.pressed = button()->isDown();
        if (auto *push = qobject_cast<QPushButton *>(button())) {
            s.defaultButton = push->isDefault();
            s.hasPopup = push->menu() != nullptr;
        }
        return s;
    }

    // Name is the accessible name if set, otherwise the caption without '&' markers ("&Save" gives
    // "Save"). Accelerator is Enter for a default push button, otherwise the caption's mnemonic.
    // An empty result falls back to the base text.
    QString text(QAccessible::Text t) const override
    {
        QString s;
        if (t == QAccessible::Name) {
            s = widget()->accessibleName();
            if (s.isEmpty())
                s = withoutMnemonic(button()->text());
        } else if (t == QAccessible::Accelerator) {
            if (auto *push = qobject_cast<QPushButton *>(button()); push && push->isDefault())
                s = QKeySequence(Qt::Key_Enter).toString(QKeySequence::NativeText);
            else
                s = QKeySequence::mnemonic(button()->text()).toString(QKeySequence::NativeText);
        }
        return s.isEmpty() ? QAccessibleWidget::text(t) : s;
    }

    // One primary action (show menu, toggle or press) comes first, followed by the base actions
    // such as setting the focus, and all of them only while clientMayAct holds.
    QStringList actionNames() const override
    {
        if (!clientMayAct(widget()))
            return {};
        QStringList names;
        if (role() == QAccessible::ButtonMenu)
            names << showMenuAction();
        else
            names << (button()->isCheckable() ? toggleAction() : pressAction());
        return names + GuardedWidget::actionNames();
    }

    void doAction(const QString &action) override
    {
        if (!clientMayAct(widget()))
            return;
        if (action == pressAction() || action == showMenuAction()) {
            // Press and show-menu both open the menu of a menu button. Otherwise animateClick
            // shows the button pressed and clicks it after a short delay, as a user's click would.
            if (auto *push = qobject_cast<QPushButton *>(button()); push && push->menu())
                push->showMenu();
            else
                button()->animateClick();
        } else if (action == toggleAction()) {
            // Toggle flips the checked state directly, without a click.
            button()->toggle();
        } else {
            GuardedWidget::doAction(action);
        }
    }

    QStringList keyBindingsForAction(const QString &action) const override
    {
        // Only the press action has a key binding: the button's own shortcut, as native text.
        if (action == pressAction() && !button()->shortcut().isEmpty())
            return {button()->shortcut().toString(QKeySequence::NativeText)};
        return {};
    }
};

// ---- Sliders and scroll bars ---------------------------------------------------------------

class AccessibleSlider : public GuardedWidget, public QAccessibleValueInterface {
public:
    // A scroll bar takes the ScrollBar role and any other QAbstractSlider the Slider role.
    explicit AccessibleSlider(QAbstractSlider *slider)
        : GuardedWidget(slider, qobject_cast<QScrollBar *>(slider) ? QAccessible::ScrollBar : QAccessible::Slider)
    {
        // Clients learn of changes through valueChanged.
        addControllingSignal(QStringLiteral("valueChanged(int)"));
    }

    QAbstractSlider *slider() const { return static_cast<QAbstractSlider *>(widget()); }

    void *interface_cast(QAccessible::InterfaceType t) override
    {
        // Exposes the value interface, so a client can read and set the number directly.
        if (t == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface *>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return QString::number(slider()->value());
        return QAccessibleWidget::text(t);
    }

    QVariant currentValue() const override { return slider()->value(); }
    void setCurrentValue(const QVariant &value) override
    {
        // A value outside the slider's range is clamped by setValue, and a variant that is not a
        // number becomes 0.
        if (clientMayAct(widget()))
            slider()->setValue(value.toInt());
    }
    QVariant maximumValue() const override { return slider()->maximum(); }
    QVariant minimumValue() const override { return slider()->minimum(); }
    QVariant minimumStepSize() const override { return slider()->singleStep(); }
};

// ---- Texts ---------------------------------------------------------------------------------

// The interfaces of a text control: its text, and editing where it is not read-only (a
// read-only text offers no editing at all).
template <class Accessible>
void *textInterfaceCast(Accessible *self, QAccessible::InterfaceType t, bool readOnly)
{
    // A read-only control never hands out the editable interface, so a client finds no editing
    // methods on it.
    if (t == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(self);
    if (t == QAccessible::EditableTextInterface && !readOnly)
        return static_cast<QAccessibleEditableTextInterface *>(self);
    // The qualified call skips the class's own interface_cast override, which calls this helper
    // and would otherwise recurse.
    return self->QAccessibleWidget::interface_cast(t);
}

QAccessible::State textState(QAccessible::State s, bool readOnly)
{
    s.readOnly = readOnly;
    s.editable = !readOnly;
    // Text is marked selectable whether or not it can be edited.
    s.selectableText = true;
    return s;
}

// ---- Line edits ----------------------------------------------------------------------------

class AccessibleLineEdit : public GuardedWidget,
                            public QAccessibleTextInterface,
                            public QAccessibleEditableTextInterface {
public:
    explicit AccessibleLineEdit(QLineEdit *edit) : GuardedWidget(edit, QAccessible::EditableText)
    {
        addControllingSignal(QStringLiteral("textChanged(const QString&)"));
        // textChanged and returnPressed are the signals by which a line edit's value changes or is
        // committed.
        addControllingSignal(QStringLiteral("returnPressed()"));
    }

    QLineEdit *edit() const { return static_cast<QLineEdit *>(widget()); }

    void *interface_cast(QAccessible::InterfaceType t) override
    {
        return textInterfaceCast(this, t, edit()->isReadOnly());
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = textState(QAccessibleWidget::state(), edit()->isReadOnly());
        // Every echo mode other than Normal (Password, NoEcho, PasswordEchoOnEdit) counts as a
        // password edit.
        s.passwordEdit = edit()->echoMode() != QLineEdit::Normal;
        return s;
    }

    QString text(QAccessible::Text t) const override
    {
        // Hidden text gives an empty value rather than the characters typed.
        if (t == QAccessible::Value)
            return edit()->echoMode() == QLineEdit::Normal ? edit()->text() : QString();
        return QAccessibleWidget::text(t);
    }

    void setText(QAccessible::Text t, const QString &text) override
    {
        if (t != QAccessible::Value) {
            QAccessibleWidget::setText(t, text);
            return;
        }
        // A client's value goes through setWhole, so read-only state, clientMayAct and the
        // validator all apply to it.
        setWhole(text);
    }

    // QAccessibleTextInterface
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = 0;
        // A line edit has at most one selection, index 0. Any other index, or no selection, leaves
        // both offsets at 0.
        if (selectionIndex != 0 || !edit()->hasSelectedText())
            return;
        *startOffset = edit()->selectionStart();
        *endOffset = edit()->selectionEnd();
    }
    int selectionCount() const override { return edit()->hasSelectedText() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int selectionIndex) override
    {
        if (selectionIndex == 0)
            edit()->deselect();
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        // QLineEdit takes a start and a length, so offsets 2 to 5 become setSelection(2, 3).
        if (selectionIndex == 0)
            edit()->setSelection(startOffset, endOffset - startOffset);
    }
    int cursorPosition() const override { return edit()->cursorPosition(); }
    void setCursorPosition(int position) override { edit()->setCursorPosition(position); }
    QString text(int startOffset, int endOffset) const override
    {
        if (startOffset > endOffset || edit()->echoMode() != QLineEdit::Normal)
            return QString();
        return edit()->text().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(edit()->text().size()); }
    QRect characterRect(int offset) const override
    {
        // One character through text(), which is empty for hidden text or an offset past the end;
        // either gives an empty rectangle.
        const QString ch = text(offset, offset + 1);
        if (ch.isEmpty())
            return QRect();
        // Where the caret stands is known; a character's x is the caret's, moved by the width
        // of the text between the two.
        const QString all = edit()->text();
        const QFontMetrics metrics(edit()->font());
        const QRect caret = edit()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        // Worked example: caret at x 40 with the cursor at 5, offset 2 gives x = 40 + width of the
        // first 2 characters − width of the first 5, which is the left edge of character 2.
        const int x = caret.x() + metrics.horizontalAdvance(all.left(offset))
            - metrics.horizontalAdvance(all.left(edit()->cursorPosition()));
        // The height is the caret's, but never less than the font's line height.
        const QRect r(x, caret.y(), metrics.horizontalAdvance(ch), qMax(caret.height(), metrics.height()));
        // The rectangle is turned into screen coordinates, which clients expect.
        return QRect(edit()->mapToGlobal(r.topLeft()), r.size());
    }
    int offsetAtPoint(const QPoint &point) const override
    {
        // The screen point is mapped into the edit, and the nearest cursor position is taken.
        return edit()->cursorPositionAt(edit()->mapFromGlobal(point));
    }
    void scrollToSubstring(int startIndex, int endIndex) override
    {
        // Moving the caret to the end and then to the start makes the edit scroll so the start is
        // shown. This leaves the user's caret at startIndex.
        edit()->setCursorPosition(endIndex);
        edit()->setCursorPosition(startIndex);
    }
    QString attributes(int offset, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = offset;
        return QString();
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int *startOffset,
                             int *endOffset) const override
    {
        // Hidden text gives no units and sets both offsets to -1.
        if (!readable(startOffset, endOffset))
            return QString();
        // The offset, with -2 turned into the caret position, goes to the interface's default
        // boundary search.
        return QAccessibleTextInterface::textBeforeOffset(at(offset), type, startOffset, endOffset);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int *startOffset,
                            int *endOffset) const override
    {
        if (!readable(startOffset, endOffset))
            return QString();
        return QAccessibleTextInterface::textAfterOffset(at(offset), type, startOffset, endOffset);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int *startOffset,
                         int *endOffset) const override
    {
        if (!readable(startOffset, endOffset))
            return QString();
        return QAccessibleTextInterface::textAtOffset(at(offset), type, startOffset, endOffset);
    }

    // QAccessibleEditableTextInterface
    void deleteText(int startOffset, int endOffset) override
    {
        // Each edit builds the whole new text and hands it to setWhole, so one validator check
        // judges the result. Deleting 1 to 3 of "abcdef" sets "adef".
        setWhole(edit()->text().remove(startOffset, endOffset - startOffset));
    }
    void insertText(int offset, const QString &text) override { setWhole(edit()->text().insert(offset, text)); }
    void replaceText(int startOffset, int endOffset, const QString &text) override
    {
        setWhole(edit()->text().replace(startOffset, endOffset - startOffset, text));
    }

private:
    // A client's change of the whole text: taken where the user could type it.
    void setWhole(QString text)
    {
        // Nothing changes in a read-only edit or one that clientMayAct refuses.
        if (edit()->isReadOnly() || !clientMayAct(widget()))
            return;
        if (const QValidator *validator = edit()->validator()) {
            int position = 0;
            // Only Acceptable text is taken. Intermediate text, which a user could still finish
            // typing, is refused here as well.
            if (validator->validate(text, position) != QValidator::Acceptable)
                return;
        }
        // setText replaces the text and emits textChanged, as a user's change would.
        edit()->setText(text);
    }

    bool readable(int *startOffset, int *endOffset) const
    {
        // Only Normal echo mode exposes text; otherwise both offsets become -1.
        if (edit()->echoMode() == QLineEdit::Normal)
            return true;
        *startOffset = *endOffset = -1;
        return false;
    }

    // -2 stands for the caret.
    int at(int offset) const { return offset == -2 ? cursorPosition() : offset; }
};

// ---- Text edits ----------------------------------------------------------------------------

// A multi-line text: a QPlainTextEdit or a QTextEdit, which offer the same members for this.
template <class Edit>
class AccessibleTextEdit : public GuardedWidget,
                            public QAccessibleTextInterface,
                            public QAccessibleEditableTextInterface {
public:
    // No controlling signals are added for the multi-line edits.
    explicit AccessibleTextEdit(Edit *edit) : GuardedWidget(edit, QAccessible::EditableText) {}

    Edit *edit() const { return static_cast<Edit *>(widget()); }

    void *interface_cast(QAccessible::InterfaceType t) override
    {
        return textInterfaceCast(this, t, edit()->isReadOnly());
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = textState(QAccessibleWidget::state(), edit()->isReadOnly());
        // Marked multi-line so clients treat line feeds as part of the text.
        s.multiLine = true;
        return s;
    }

    QString text(QAccessible::Text t) const override
    {
        // The value is the plain text, with all formatting dropped.
        if (t == QAccessible::Value)
            return edit()->toPlainText();
        return QAccessibleWidget::text(t);
    }

    void setText(QAccessible::Text t, const QString &text) override
    {
        if (t != QAccessible::Value) {
            QAccessibleWidget::setText(t, text);
            return;
        }
        // Plain text: what a client sets is never taken for markup.
        if (mayEdit())
            edit()->setPlainText(text);
    }

    // QAccessibleTextInterface
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = 0;
        // textCursor returns a copy of the edit's cursor, so reading it leaves the edit untouched.
        const QTextCursor cursor = edit()->textCursor();
        if (selectionIndex != 0 || !cursor.hasSelection())
            return;
        *startOffset = cursor.selectionStart();
        *endOffset = cursor.selectionEnd();
    }
    int selectionCount() const override { return edit()->textCursor().hasSelection() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int selectionIndex) override
    {
        if (selectionIndex != 0)
            return;
        // The copy is changed and set back, since clearing it alone would not change the edit's
        // selection.
        QTextCursor cursor = edit()->textCursor();
        cursor.clearSelection();
        edit()->setTextCursor(cursor);
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        // range clamps both offsets into the document before the cursor is set.
        if (selectionIndex == 0)
            edit()->setTextCursor(range(startOffset, endOffset));
    }
    int cursorPosition() const override { return edit()->textCursor().position(); }
    // A cursor with equal ends moves the caret without selecting anything.
    void setCursorPosition(int position) override { edit()->setTextCursor(range(position, position)); }
    QString text(int startOffset, int endOffset) const override
    {
        // Offsets out of range are clamped rather than refused, and paragraph breaks come back as
        // '\n'.
        return withLineFeeds(range(startOffset, endOffset).selectedText());
    }
    // QTextDocument counts a final paragraph separator that is always present, so "ab" gives 3 and
    // 2 is reported.
    int characterCount() const override { return edit()->document()->characterCount() - 1; }
    QRect characterRect(int offset) const override
    {
        const QString ch = text(offset, offset + 1);
        // A line feed stands for a paragraph break, which has no glyph and so gets no rectangle.
        if (ch.isEmpty() || ch == QLatin1String("\n"))
            return QRect();
        // The caret before the character gives its place and height; the character's own
        // format gives its width.
        const QTextCursor before = range(offset, offset);
        const QTextCursor after = range(offset + 1, offset + 1);
        const QRect caret = edit()->cursorRect(before);
        // QTextCursor::charFormat gives the format of the character just before the position, so
        // the cursor after the character yields that character's own font.
        const QFontMetrics metrics(after.charFormat().font());
        const QRect r(caret.x(), caret.y(), metrics.horizontalAdvance(ch), caret.height());
        // cursorRect is in viewport coordinates, so the rectangle is mapped from the viewport to
        // the screen.
        return QRect(edit()->viewport()->mapToGlobal(r.topLeft()), r.size());
    }
    int offsetAtPoint(const QPoint &point) const override
    {
        // The screen point is mapped into the viewport, and the position of the nearest cursor is
        // taken.
        return edit()->cursorForPosition(edit()->viewport()->mapFromGlobal(point)).position();
    }
    void scrollToSubstring(int startIndex, int endIndex) override
    {
        // The end first, then the start, so that as much of the substring as fits is in view.
        edit()->setTextCursor(range(endIndex, endIndex));
        // Each ensureCursorVisible scrolls to the cursor just set; the caret stays at startIndex.
        edit()->ensureCursorVisible();
        edit()->setTextCursor(range(startIndex, startIndex));
        edit()->ensureCursorVisible();
    }
    QString attributes(int offset, int *startOffset, int *endOffset) const override
    {
        const int count = characterCount();
        // -2 means the caret, and -1 or the character count mean the last character. With 10
        // characters, offset 10 becomes 9; in an empty text, -1 stays -1 and is refused.
        if (offset == -2)
            offset = cursorPosition();
        if (offset == -1 || offset == count)
            offset = count - 1;
        if (offset < 0 || offset > count) {
            *startOffset = *endOffset = -1;
            return QString();
        }
        // The stretch of one format around the offset, within its paragraph.
        const QTextBlock block = edit()->document()->findBlock(offset);
        *startOffset = block.position();
        *endOffset = block.position() + block.length();
        // The paragraph's format and span stand in until a fragment holding the offset is found
        // and narrows both to its own run.
        QTextCharFormat format = block.charFormat();
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.contains(offset)) {
                format = fragment.charFormat();
                *startOffset = qMax(fragment.position(), block.position());
                *endOffset = qMin(fragment.position() + fragment.length(), *endOffset);
                break;
            }
        }
        const QFont font = format.font();
        // The attributes are written as CSS-like "name:value;" pairs.
        QString a = QStringLiteral("font-family:\"%1\";").arg(font.family());
        // A font sized in pixels has no point size (it reports -1), so no size is written for it.
        if (font.pointSize() > 0)
            a += QStringLiteral("font-size:%1pt;").arg(font.pointSize());
        // Any weight above Normal, Medium included, is reported as bold.
        a += QLatin1String(font.weight() > QFont::Normal ? "font-weight:bold;" : "font-weight:normal;");
        a += QLatin1String(font.italic() ? "font-style:italic;" : "font-style:normal;");
        // Colours are written as rgb() of the brush colour, without alpha.
        const auto colour = [](const QBrush &brush) {
            const QColor c = brush.color();
            return QStringLiteral("rgb(%1,%2,%3)").arg(c.red()).arg(c.green()).arg(c.blue());
        };
        // Only solid brushes count as colours; a gradient or no brush writes nothing.
        if (format.background().style() == Qt::SolidPattern)
            a += QStringLiteral("background-color:%1;").arg(colour(format.background()));
        if (format.foreground().style() == Qt::SolidPattern)
            a += QStringLiteral("color:%1;").arg(colour(format.foreground()));
        return a;
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int *startOffset,
                             int *endOffset) const override
    {
        // The unit that holds the character before the one at the offset begins with; none before
        // the first.
        const auto here = boundsAt(at(offset), type);
        // NoBoundary covers the whole text, and a unit starting at 0 has nothing before it. Both
        // report -1 offsets and empty text.
        if (here.first <= 0 || type == QAccessible::NoBoundary)
            return unit({-1, -1}, startOffset, endOffset);
        return unit(boundsAt(here.first - 1, type), startOffset, endOffset);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int *startOffset,
                            int *endOffset) const override
    {
        // The unit that begins after the one at the offset ends: a line's or paragraph's end is
        // still its own, so past it, after its line feed. None after the last.
        const int count = characterCount();
        const auto here = boundsAt(at(offset), type);
        // The unit at the current unit's end may be that same unit, because a line or paragraph
        // owns its end. In that case the search moves one character further.
        auto next = boundsAt(here.second, type);
        if (next.first < here.second || next == here)
            next = boundsAt(here.second + 1, type);
        // Nothing comes after NoBoundary, after a unit reaching the end, or when the search found
        // no new unit further on.
        if (type == QAccessible::NoBoundary || here.second >= count || next.first < here.second || next == here)
            return unit({-1, -1}, startOffset, endOffset);
        return unit(next, startOffset, endOffset);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int *startOffset,
                         int *endOffset) const override
    {
        // The offset, with -2 turned into the caret position, selects the unit, and unit() fills
        // in both offsets.
        return unit(boundsAt(at(offset), type), startOffset, endOffset);
    }

    // QAccessibleEditableTextInterface
    void deleteText(int startOffset, int endOffset) override
    {
        // Works through a separate cursor over the clamped range, so the edit's own cursor is not
        // used to pick the text.
        if (mayEdit())
            range(startOffset, endOffset).removeSelectedText();
    }
    void insertText(int offset, const QString &text) override
    {
        if (mayEdit())
            range(offset, offset).insertText(text);
    }
    void replaceText(int startOffset, int endOffset, const QString &text) override
    {
        if (!mayEdit())
            return;
        QTextCursor cursor = range(startOffset, endOffset);
        // One edit block makes the removal and the insertion a single undo step.
        cursor.beginEditBlock();
        cursor.removeSelectedText();
        cursor.insertText(text);
        cursor.endEditBlock();
    }

private:
    // The same rule as setWhole: not read-only and clientMayAct.
    bool mayEdit() const { return !edit()->isReadOnly() && clientMayAct(widget()); }

    // A cursor over [start, end) of the document, both ends kept inside it.
    QTextCursor range(int start, int end) const
    {
        // A new cursor on the document, independent of the edit's cursor, so reading through it
        // does not move the user's caret or selection.
        QTextCursor cursor(edit()->document());
        const int count = characterCount();
        // Both ends are clamped into the document: with 5 characters, range(-3, 9) covers 0 to 5.
        cursor.setPosition(qBound(0, start, count));
        cursor.setPosition(qBound(0, end, count), QTextCursor::KeepAnchor);
        return cursor;
    }

    // The unit of text of a kind (a character, a word, a line as laid out, a paragraph, the
    // whole text) at an offset: where it begins and ends.
    QPair<int, int> boundsAt(int offset, QAccessible::TextBoundaryType type) const
    {
        // Qt's helper finds the unit's bounds from a cursor at the offset.
        return QAccessible::qAccessibleTextBoundaryHelper(range(offset, offset), type);
    }

    QString unit(QPair<int, int> bounds, int *startOffset, int *endOffset) const
    {
        *startOffset = bounds.first;
        *endOffset = bounds.second;
        // A negative start marks no unit: empty text, and the offsets passed through as given.
        return bounds.first < 0 ? QString() : text(bounds.first, bounds.second);
    }

    // -2 stands for the caret.
    int at(int offset) const { return offset == -2 ? cursorPosition() : offset; }
};

// Qt calls this for each object that needs an interface. Only the listed widget types in
// registered windows get one; everything else gets null.
QAccessibleInterface *factory(const QString &, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    // isWidgetType has already been checked, so the static_cast is valid.
    auto *widget = static_cast<QWidget *>(object);
    if (!inGuardedWindow(widget))
        return nullptr;
    if (auto *button = qobject_cast<QPushButton *>(object))
        return new AccessibleButton(button);
    if (auto *button = qobject_cast<QCheckBox *>(object))
        return new AccessibleButton(button);
    if (auto *button = qobject_cast<QRadioButton *>(object))
        return new AccessibleButton(button);
    // QAbstractSlider covers sliders, scroll bars and dials alike.
    if (auto *slider = qobject_cast<QAbstractSlider *>(object))
        return new AccessibleSlider(slider);
    if (auto *edit = qobject_cast<QLineEdit *>(object))
        return new AccessibleLineEdit(edit);
    if (auto *edit = qobject_cast<QPlainTextEdit *>(object))
        return new AccessibleTextEdit<QPlainTextEdit>(edit);
    if (auto *edit = qobject_cast<QTextEdit *>(object))
        return new AccessibleTextEdit<QTextEdit>(edit);
    return nullptr;
}

} // namespace

// Registers a window so its controls get these interfaces. The factory is installed once, by the
// static initializer on the first call.
void install(QWidget *window)
{
    static const bool installed = [] {
        QAccessible::installFactory(&factory);
        return true;
    }();
    Q_UNUSED(installed);
    // Destroyed windows are dropped, and a window already listed is not added twice.
    windows().removeAll(nullptr);
    if (!windows().contains(window))
        windows().append(window);
}

// Drops '&' markers: "Save &As" gives "Save As", "A&&B" gives "A&B", and a trailing '&' is
// dropped.
QString withoutMnemonic(const QString &caption)
{
    QString plain;
    plain.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // The '&' is skipped and the character after it is kept, even if it is another '&'. A lone
        // '&' at the very end ends the loop.
        if (caption.at(i) == u'&' && ++i == caption.size())
            break;
        plain += caption.at(i);
    }
    return plain;
}

bool clientMayAct(const QWidget *control)
{
    // Both enabled and visible relative to its own window. A control hidden inside its window
    // fails, while a window that is not shown does not by itself make its controls fail.
    return control->isEnabled() && control->isVisibleTo(control->window());
}

} // namespace accessiblecontrols
