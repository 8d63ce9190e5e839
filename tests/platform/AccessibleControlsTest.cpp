// What a screen reader reads from the controls of a window that answers through the program's
// own accessible interfaces: the same text, unit by unit, as the widget shows; editing only
// where a user could type, and the focus only on a control that shows and is enabled.
#include "platform/AccessibleControls.h"

#include <QAccessible>
#include <QAccessibleEditableTextInterface>
#include <QAccessibleTextInterface>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

class AccessibleTexts : public ::testing::Test {
protected:
    void SetUp() override
    {
        window = std::make_unique<QWidget>();
        accessiblecontrols::install(window.get());
        auto *layout = new QVBoxLayout(window.get());
        plain = new QPlainTextEdit(window.get());
        rich = new QTextEdit(window.get());
        line = new QLineEdit(window.get());
        for (QWidget *w : std::initializer_list<QWidget *>{plain, rich, line})
            layout->addWidget(w);
        plain->setLineWrapMode(QPlainTextEdit::NoWrap);
        rich->setLineWrapMode(QTextEdit::NoWrap);
        plain->setPlainText(kText);
        rich->setPlainText(kText);
        line->setText(QStringLiteral("jedna dva"));
        window->resize(500, 400);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    static QAccessibleTextInterface *textOf(QWidget *w)
    {
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(w);
        return accessible ? accessible->textInterface() : nullptr;
    }

    // Line one, an empty line, then a line of two words.
    inline static const QString kText = QStringLiteral("První řádek\n\nslovo druhé");

    std::unique_ptr<QWidget> window;
    QPlainTextEdit *plain = nullptr;
    QTextEdit *rich = nullptr;
    QLineEdit *line = nullptr;
};

// Both kinds of multi-line text read the same units at, before and after an offset, the line
// feeds between lines included in neither line; before the first and after the last unit there
// is none.
TEST_F(AccessibleTexts, MultiLineTextsReadUnitByUnit)
{
    enum Which { At, Before, After };
    const struct {
        Which which;
        QAccessible::TextBoundaryType type;
        int offset;
        const char *expected; // null: no unit (offsets -1)
        int start;
    } cases[] = {
        {At, QAccessible::LineBoundary, 3, "První řádek", 0},
        {After, QAccessible::LineBoundary, 3, "", 12},
        {After, QAccessible::LineBoundary, 12, "slovo druhé", 13},
        {Before, QAccessible::LineBoundary, 15, "", 12},
        {Before, QAccessible::LineBoundary, 12, "První řádek", 0},
        {Before, QAccessible::LineBoundary, 3, nullptr, -1},
        {After, QAccessible::LineBoundary, 15, nullptr, -1},
        {At, QAccessible::WordBoundary, 15, "slovo", 13},
        {After, QAccessible::WordBoundary, 14, "druhé", 19},
        {At, QAccessible::CharBoundary, 1, "r", 1},
        {At, QAccessible::NoBoundary, 5, "První řádek\n\nslovo druhé", 0},
    };
    for (QWidget *w : std::initializer_list<QWidget *>{plain, rich}) {
        SCOPED_TRACE(w->metaObject()->className());
        QAccessibleTextInterface *text = textOf(w);
        ASSERT_TRUE(text);
        EXPECT_EQ(text->characterCount(), kText.size());
        EXPECT_EQ(text->text(0, text->characterCount()), kText);
        for (const auto &c : cases) {
            SCOPED_TRACE(testing::Message() << "kind " << c.which << ", boundary " << c.type << ", offset " << c.offset);
            int start = 0, end = 0;
            const QString got = c.which == At       ? text->textAtOffset(c.offset, c.type, &start, &end)
                                : c.which == Before ? text->textBeforeOffset(c.offset, c.type, &start, &end)
                                                    : text->textAfterOffset(c.offset, c.type, &start, &end);
            if (!c.expected) {
                EXPECT_EQ(got, QString());
                EXPECT_EQ(start, -1);
                continue;
            }
            EXPECT_EQ(got, QString::fromUtf8(c.expected));
            EXPECT_EQ(start, c.start);
            EXPECT_EQ(end, c.start + got.size());
        }
        // Where a character stands and the character at that place agree.
        const QRect r = text->characterRect(14);
        ASSERT_FALSE(r.isEmpty());
        EXPECT_EQ(text->offsetAtPoint(r.center() - QPoint(r.width() / 4, 0)), 14);
    }
}

// A shown, enabled text takes a client's editing; the same text read-only, hidden or disabled
// takes none, and a read-only one offers none.
TEST_F(AccessibleTexts, EditingOnlyWhereAUserCouldType)
{
    const struct {
        const char *name;
        std::function<void(QWidget *)> prepare;
        bool takes;
        bool offered;
    } states[] = {
        {"shown and enabled", [](QWidget *) {}, true, true},
        {"hidden", [](QWidget *w) { w->hide(); }, false, true},
        {"disabled", [](QWidget *w) { w->setEnabled(false); }, false, true},
        {"read-only",
         [](QWidget *w) {
             if (auto *e = qobject_cast<QPlainTextEdit *>(w))
                 e->setReadOnly(true);
             else if (auto *t = qobject_cast<QTextEdit *>(w))
                 t->setReadOnly(true);
             else
                 static_cast<QLineEdit *>(w)->setReadOnly(true);
         },
         false, false},
    };
    for (const auto &state : states) {
        SCOPED_TRACE(state.name);
        SetUp();
        for (QWidget *w : std::initializer_list<QWidget *>{plain, rich, line}) {
            SCOPED_TRACE(w->metaObject()->className());
            state.prepare(w);
            QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(w);
            ASSERT_TRUE(accessible && accessible->textInterface());
            QAccessibleTextInterface *text = accessible->textInterface();
            const QString before = text->text(0, text->characterCount());
            QAccessibleEditableTextInterface *editable = accessible->editableTextInterface();
            EXPECT_EQ(editable != nullptr, state.offered);
            if (editable) {
                editable->insertText(0, QStringLiteral("A"));
                editable->replaceText(1, 2, QStringLiteral("B"));
                editable->deleteText(2, 3);
            }
            accessible->setText(QAccessible::Value, state.takes ? accessible->text(QAccessible::Value) : QStringLiteral("X"));
            const QString after = text->text(0, text->characterCount());
            if (state.takes)
                EXPECT_EQ(after, QStringLiteral("AB") + before.mid(2));
            else
                EXPECT_EQ(after, before);
        }
    }
}

// A client may put the keyboard focus only on a control that shows and is enabled: a control
// in a hidden panel, or a disabled one, neither offers the action nor takes the focus through
// it, whatever kind of control it is.
TEST(AccessibleFocus, OnlyAControlThatShowsAndIsEnabledOffersAndTakesTheFocus)
{
    const struct {
        const char *what;
        std::function<void(QWidget *panel, QWidget *control)> prepare;
        bool takes;
    } states[] = {
        {"shown and enabled", [](QWidget *, QWidget *) {}, true},
        {"in a hidden panel", [](QWidget *panel, QWidget *) { panel->hide(); }, false},
        {"disabled", [](QWidget *, QWidget *control) { control->setEnabled(false); }, false},
    };
    const std::function<QWidget *(QWidget *)> kinds[] = {
        [](QWidget *parent) { return new QPushButton(QStringLiteral("Tlačítko"), parent); },
        [](QWidget *parent) { return new QCheckBox(QStringLiteral("Zaškrtnout"), parent); },
        [](QWidget *parent) { return new QSlider(Qt::Horizontal, parent); },
        [](QWidget *parent) { return new QLineEdit(parent); },
        [](QWidget *parent) { return new QPlainTextEdit(parent); },
        [](QWidget *parent) { return new QTextEdit(parent); },
    };
    for (const auto &state : states) {
        SCOPED_TRACE(state.what);
        for (const auto &make : kinds) {
            QWidget window;
            accessiblecontrols::install(&window);
            auto *layout = new QVBoxLayout(&window);
            auto *elsewhere = new QLineEdit(&window); // holds the focus at first
            auto *panel = new QWidget(&window);
            auto *inPanel = new QVBoxLayout(panel);
            QWidget *control = make(panel);
            control->setFocusPolicy(Qt::StrongFocus);
            control->setObjectName(QStringLiteral("control"));
            elsewhere->setObjectName(QStringLiteral("elsewhere"));
            inPanel->addWidget(control);
            layout->addWidget(elsewhere);
            layout->addWidget(panel);
            window.show();
            window.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
            elsewhere->setFocus();
            state.prepare(panel, control);
            SCOPED_TRACE(control->metaObject()->className());

            QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(control);
            ASSERT_TRUE(accessible && accessible->actionInterface());
            QAccessibleActionInterface *actions = accessible->actionInterface();
            EXPECT_EQ(actions->actionNames().contains(QAccessibleActionInterface::setFocusAction()), state.takes);
            actions->doAction(QAccessibleActionInterface::setFocusAction());
            const QWidget *focus = QApplication::focusWidget();
            EXPECT_EQ(focus ? focus->objectName() : QString(), state.takes ? control->objectName() : elsewhere->objectName());
        }
    }
}

} // namespace
