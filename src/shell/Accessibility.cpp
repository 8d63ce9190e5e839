// What the window offers to assistive technology: a name for every control a user types
// into, moves or reads (the caption of the label beside it, which the form description makes
// the label's buddy, or the words of that caption where no label stands beside the control),
// and a tab bar whose hidden tabs are neither shown nor opened.
#include "shell/Main.h"

#include "platform/AccessibleControls.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>
#include <QTabBar>
#include <QToolButton>

namespace {

using accessiblecontrols::withoutMnemonic;

// One tab of a tab bar. A hidden tab is offered as invisible and has no action; a shown tab
// is pressed as a click on it would press it.
class TPristupnaZalozka : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    TPristupnaZalozka(QTabBar *bar, int index) : m_bar(bar), m_index(index) {}

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this) : nullptr;
    }
    bool isValid() const override { return m_bar && m_index < m_bar->count(); }
    QObject *object() const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::PageTab; }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        if (QAccessibleInterface *bar = parent())
            s = bar->state();
        const bool current = m_index == m_bar->currentIndex();
        s.selectable = true;
        s.selected = current;
        s.focused = s.focused && current;
        if (!m_bar->isTabEnabled(m_index))
            s.disabled = true;
        if (!m_bar->isTabVisible(m_index)) {
            s.invisible = true;
            s.offscreen = true;
            s.selectable = false;
            s.focusable = false;
            s.focused = false;
        }
        return s;
    }

    QRect rect() const override
    {
        if (!isValid() || !m_bar->isTabVisible(m_index))
            return QRect();
        const QRect tab = m_bar->tabRect(m_index);
        return QRect(m_bar->mapToGlobal(tab.topLeft()), tab.size());
    }

    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return QString();
        switch (t) {
        case QAccessible::Name: {
            const QString name = m_bar->accessibleTabName(m_index);
            return name.isEmpty() ? withoutMnemonic(m_bar->tabText(m_index)) : name;
        }
        case QAccessible::Description:
            return m_bar->tabToolTip(m_index);
        default:
            return QString();
        }
    }
    void setText(QAccessible::Text, const QString &) override {}

    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(m_bar.data()); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }

    QStringList actionNames() const override { return lzeStisknout() ? QStringList{pressAction()} : QStringList(); }
    void doAction(const QString &action) override
    {
        if (action == pressAction() && lzeStisknout())
            m_bar->setCurrentIndex(m_index);
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

    int index() const { return m_index; }

private:
    bool lzeStisknout() const
    {
        return isValid() && m_bar->isTabVisible(m_index) && m_bar->isTabEnabled(m_index) && m_bar->isEnabled();
    }

    QPointer<QTabBar> m_bar;
    int m_index;
};

// A tab bar: its tabs, then its scroll buttons.
class TPristupnaListaZalozek : public QAccessibleWidget {
public:
    explicit TPristupnaListaZalozek(QTabBar *bar) : QAccessibleWidget(bar, QAccessible::PageTabList) {}
    ~TPristupnaListaZalozek() override
    {
        for (QAccessible::Id id : std::as_const(m_zalozky))
            QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return int(bar()->count() + tlacitka().size()); }

    QAccessibleInterface *child(int index) const override
    {
        if (index < 0)
            return nullptr;
        if (index < bar()->count()) {
            if (const QAccessible::Id id = m_zalozky.value(index))
                return QAccessible::accessibleInterface(id);
            auto *tab = new TPristupnaZalozka(bar(), index);
            m_zalozky.insert(index, QAccessible::registerAccessibleInterface(tab));
            return tab;
        }
        const QList<QToolButton *> buttons = tlacitka();
        const qsizetype button = index - bar()->count();
        return button < buttons.size() ? QAccessible::queryAccessibleInterface(buttons.at(button)) : nullptr;
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        if (!child)
            return -1;
        if (child->role() == QAccessible::PageTab && child->parent() == this)
            return static_cast<const TPristupnaZalozka *>(child)->index();
        const qsizetype button = tlacitka().indexOf(qobject_cast<QToolButton *>(child->object()));
        return button < 0 ? -1 : int(bar()->count() + button);
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && bar()->currentIndex() >= 0) {
            const QString name = bar()->accessibleTabName(bar()->currentIndex());
            return name.isEmpty() ? withoutMnemonic(bar()->tabText(bar()->currentIndex())) : name;
        }
        return QAccessibleWidget::text(t);
    }

private:
    QTabBar *bar() const { return static_cast<QTabBar *>(widget()); }
    QList<QToolButton *> tlacitka() const { return bar()->findChildren<QToolButton *>(Qt::FindDirectChildrenOnly); }

    mutable QHash<int, QAccessible::Id> m_zalozky;
};

QAccessibleInterface *fcPristupnostZalozek(const QString &className, QObject *object)
{
    if (className == QLatin1String("QTabBar") && object && object->isWidgetType())
        return new TPristupnaListaZalozek(static_cast<QTabBar *>(object));
    return nullptr;
}

} // namespace

void TForm1::procPristupnaJmena()
{
    // Tab bars describe their hidden tabs as they are; once for the program, before any tab
    // bar is asked for.
    static const bool zalozky = [] {
        QAccessible::installFactory(&fcPristupnostZalozek);
        return true;
    }();
    Q_UNUSED(zalozky);

    // Controls with no label of their own beside them.
    const auto memos = answerMemos();
    const auto marks = markBoxes();
    for (int i = 0; i < 9; ++i) {
        const QString letter(QChar(u'A' + i));
        memos[i]->setAccessibleName(QStringLiteral("Odpověď ") + letter);
        marks[i]->setAccessibleName(QStringLiteral("Správná odpověď ") + letter);
    }
    Edit5->setAccessibleName(QStringLiteral("Jdi na otázku"));

    // The views that fill a tab take its caption.
    const std::pair<QWidget *, QWidget *> views[] = {
        {RichViewEdit1, TabSheet2}, {RichViewEdit2, TabSheet3}, {Memo13, TabSheet4}, {Memo14, TabSheet7},
        {RichViewEdit3, TabSheet8}, {RichViewEdit4, TabSheet9},
    };
    for (const auto &[view, tab] : views)
        view->setAccessibleName(withoutMnemonic(PageControl1->tabText(PageControl1->indexOf(tab))));
}

bool TForm1::procPreskocSkrytouZalozku(int index)
{
    // A hidden tab never becomes the current one, however it was asked for (Qt's own keys
    // for the next tab count hidden tabs too): the change goes on in its direction to the
    // next shown tab, or back to the tab left when there is none.
    if (index < 0 || PageControl1->isTabVisible(index))
        return false;
    const int from = PageControl1->indexOf(m_shownTab);
    const int step = index >= from ? 1 : -1;
    int target = -1;
    for (int i = index + step; i >= 0 && i < PageControl1->count(); i += step)
        if (PageControl1->isTabVisible(i) && PageControl1->isTabEnabled(i)) {
            target = i;
            break;
        }
    if (target < 0 && from >= 0 && PageControl1->isTabVisible(from))
        target = from;
    if (target < 0)
        return false;
    PageControl1->setCurrentIndex(target);
    return true;
}
