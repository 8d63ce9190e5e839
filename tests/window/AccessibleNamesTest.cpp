// What assistive technology reads in the window: a name for every control of the working
// tabs, and a tab bar whose hidden tabs are neither offered as shown nor opened.
#include "WindowFixture.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QKeySequence>
#include <QSlider>
#include <QTabBar>
#include <QTest>

namespace {

using AccessibleNames = WindowTest;
using HiddenTabs = WindowTest;

// Gives an empty name when Qt offers no accessible interface, so a missing interface fails the
// non-empty check just as a missing name does.
QString accessibleName(QWidget *w)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
    return iface ? iface->text(QAccessible::Name) : QString();
}

// The controls a user types into, moves, ticks, presses or reads.
bool isInputControl(QWidget *w)
{
    // Tested before the general scroll-area case, since a QScrollArea is also a
    // QAbstractScrollArea and would otherwise reach the name test below.
    if (qobject_cast<QScrollArea *>(w))
        return false; // the editor body's box only holds the controls
    // Of the other scroll areas, only those named Memo... or RichViewEdit... count as controls.
    if (auto *area = qobject_cast<QAbstractScrollArea *>(w))
        return area->objectName().startsWith(QLatin1String("Memo")) || area->objectName().startsWith(QLatin1String("RichViewEdit"));
    // QAbstractButton covers push buttons and check boxes alike.
    return qobject_cast<QAbstractButton *>(w) || qobject_cast<QLineEdit *>(w) || qobject_cast<QSlider *>(w);
}

TEST_F(AccessibleNames, EveryControlOfTheWorkingTabsAndThePreviewsHasAName)
{
    // The editor body's controls are swept only after a new bank is started and its header filled,
    // so that the body is shown.
    showNewBankInEditor();
    int controls = 0;
    for (QWidget *tab : {form->TabSheet1, form->TabSheet2, form->TabSheet3, form->TabSheet5, form->TabSheet8}) {
        for (QWidget *w : tab->findChildren<QWidget *>()) {
            if (!isInputControl(w))
                continue;
            ++controls;
            EXPECT_FALSE(accessibleName(w).trimmed().isEmpty()) << w->objectName().toStdString();
        }
    }
    EXPECT_GT(controls, 60); // the sweep reached the editor body's controls

    // A label that names its control gives it no keyboard shortcut the window did not have.
    for (QLabel *label : form->findChildren<QLabel *>())
        if (label->buddy())
            EXPECT_TRUE(QKeySequence::mnemonic(label->text()).isEmpty()) << label->text().toStdString();
}

TEST_F(AccessibleNames, EachControlIsNamedByTheCaptionBesideIt)
{
    showNewBankInEditor();
    const struct {
        const char *control;
        const char *name;
        bool labelled; // a label stands beside it and is announced as its label
    } cases[] = {
        {"TrackBar2", "Otevřené otázky:", true},
        {"TrackBar5", "Otevřené bezpečnostně-relevantní:", true},
        {"TrackBar3", "Uzavřené otázky:", true},
        {"TrackBar4", "Uzavřené bezpečnostně-relevantní:", true},
        {"TrackBar1", "Spodní hranice úspěšnosti:", true},
        {"TrackBar6", "Počet vygenerovaných testů:", true},
        {"Edit1", "Název testu", true},
        {"Edit2", "Autor testu", true},
        {"Edit3", "Datum", true},
        {"Edit4", "Drobná editační poznámka k testové otázce (v testu nebude zobrazena)", true},
        {"Memo1", "Zadání otázky", true},
        {"Memo2", "Zadání případné odpovědi", true},
        {"Memo3", "Odpověď A", false},
        {"Memo11", "Odpověď I", false},
        {"CheckBox11", "Správná odpověď A", false},
        {"CheckBox27", "Správná odpověď I", false},
        {"Edit5", "Jdi na otázku", false},
        {"RichViewEdit1", "Náhled a tisk testů", false},
        {"RichViewEdit2", "Výsledky testů", false},
        {"RichViewEdit3", "Editor hlavičky", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.control);
        // Looked up by object name, so renaming a control in the window fails this lookup before
        // any name is compared.
        auto *w = form->findChild<QWidget *>(QLatin1String(c.control));
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(accessibleName(w), QString::fromUtf8(c.name));
        // Unlabelled controls are checked for their name only; labelled ones must also report
        // exactly one label relation whose name equals the control's.
        if (!c.labelled)
            continue;
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
        const auto labels = iface->relations(QAccessible::Label);
        ASSERT_EQ(labels.size(), 1);
        EXPECT_EQ(labels.first().first->text(QAccessible::Name), QString::fromUtf8(c.name));
    }
}

// The tab bar as assistive technology sees it.
struct TabView {
    QAccessibleInterface *bar;
    // The tab at an index is taken to be the bar's child at that same index; the loop below checks
    // this with indexOfChild.
    QAccessibleInterface *tab(int index) const { return bar->child(index); }
};

TabView tabView(TForm1 &form)
{
    return {QAccessible::queryAccessibleInterface(form.PageControl1->tabBar())};
}

TEST_F(HiddenTabs, AreNotOfferedAsShownAndCannotBeOpenedThroughAccessibility)
{
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    const TabView view = tabView(*form);
    ASSERT_NE(view.bar, nullptr);
    // Only at least as many children are required, because the bar may expose children besides the
    // tabs.
    ASSERT_GE(view.bar->childCount(), form->PageControl1->count());
    const QString press = QAccessibleActionInterface::pressAction();
    for (int i = 0; i < form->PageControl1->count(); ++i) {
        QAccessibleInterface *tab = view.tab(i);
        ASSERT_NE(tab, nullptr);
        const bool shown = form->PageControl1->isTabVisible(i);
        SCOPED_TRACE(tab->text(QAccessible::Name).toStdString());
        EXPECT_EQ(tab->text(QAccessible::Name), form->PageControl1->tabText(i));
        EXPECT_EQ(tab->role(), QAccessible::PageTab);
        EXPECT_EQ(view.bar->indexOfChild(tab), i);
        // A hidden tab must report invisible, an empty rectangle and no press action; a shown tab
        // must report the opposite of each.
        EXPECT_EQ(tab->state().invisible, !shown);
        EXPECT_EQ(tab->rect().isEmpty(), !shown);
        EXPECT_EQ(tab->actionInterface()->actionNames().contains(press), shown);

        // Each round starts on TabSheet9, so a press on a shown tab makes it current, while a
        // press on a hidden tab must leave TabSheet9 current.
        form->PageControl1->setCurrentWidget(form->TabSheet9);
        tab->actionInterface()->doAction(press);
        QCoreApplication::processEvents();
        EXPECT_EQ(form->PageControl1->currentIndex(), shown ? i : form->PageControl1->indexOf(form->TabSheet9));
        // The bar's own name follows the current tab's text, so a press on a hidden tab must not
        // change what the bar announces.
        EXPECT_EQ(view.bar->text(QAccessible::Name), form->PageControl1->tabText(form->PageControl1->currentIndex()));
        EXPECT_TRUE(form->PageControl1->isTabVisible(form->PageControl1->currentIndex()));
    }
    // The three hidden tabs are the ones the window hides at start.
    for (QWidget *sheet : {form->TabSheet4, form->TabSheet6, form->TabSheet7})
        EXPECT_TRUE(view.tab(form->PageControl1->indexOf(sheet))->state().invisible);
    // TabSheet5, the tab that showNewBankInEditor brings to the front, is one of the shown ones.
    EXPECT_FALSE(view.tab(form->PageControl1->indexOf(form->TabSheet5))->state().invisible);
    // The scripted platform recorded no messages while the tabs were pressed.
    EXPECT_TRUE(platform.messages.isEmpty()) << platform.messages.join(QLatin1Char('|')).toStdString();
}

TEST_F(HiddenTabs, KeysStepOverThemAndNoCallMakesOneCurrent)
{
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    QTabWidget *tabs = form->PageControl1;
    const auto at = [&](QWidget *sheet) { return tabs->indexOf(sheet); };
    // The order in which Ctrl+Tab visits the tabs from TabSheet1, skipping TabSheet4, 6 and 7 and
    // ending back on TabSheet1 after six presses.
    const QList<int> forward = {at(form->TabSheet2), at(form->TabSheet3), at(form->TabSheet5), at(form->TabSheet8),
                                at(form->TabSheet9), at(form->TabSheet1)};
    const struct {
        const char *keys;
        std::function<void()> press;
        QList<int> visited;
    } cases[] = {
        {"Ctrl+Tab", [&] { QTest::keyClick(tabs, Qt::Key_Tab, Qt::ControlModifier); }, forward},
        {"Ctrl+Shift+Tab", [&] { QTest::keyClick(tabs, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier); },
         {at(form->TabSheet9), at(form->TabSheet8), at(form->TabSheet5), at(form->TabSheet3), at(form->TabSheet2),
          at(form->TabSheet1)}},
        {"Right on the tab bar", [&] { QTest::keyClick(tabs->tabBar(), Qt::Key_Right); },
         forward.mid(0, 5) + QList<int>{at(form->TabSheet9)}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.keys);
        // Each case restarts from TabSheet1, so its expected list is counted from there.
        tabs->setCurrentWidget(form->TabSheet1);
        QList<int> visited;
        for (qsizetype i = 0; i < c.visited.size(); ++i) {
            c.press();
            visited << tabs->currentIndex();
            // The bar's highlighted tab and the widget's current page must stay in step after
            // every key.
            EXPECT_EQ(tabs->tabBar()->currentIndex(), tabs->currentIndex());
        }
        EXPECT_EQ(visited, c.visited);
    }

    // A call from code that names a hidden tab goes on to the next shown tab in its direction;
    // the tab left on the way is left as usual: leaving the header editor puts the bank's file
    // name back into the status bar.
    loadBank(writeBank(QStringLiteral("fyzika.txt"), bank({QStringLiteral("Otázka?"), QStringLiteral(":odpověď"),
                                                           QStringLiteral("----------")})));
    // A message here would mean the load failed, and the status bar checks below would test
    // nothing.
    ASSERT_TRUE(platform.messages.isEmpty()) << platform.messages.join(QLatin1Char('|')).toStdString();
    tabs->setCurrentWidget(form->TabSheet8);
    // On the header editor tab the status panel shows something other than the file name, so the
    // later equality shows that leaving this tab put it back.
    ASSERT_NE(form->StatusBar1->panelText(2), QStringLiteral("fyzika.txt"));
    tabs->setCurrentWidget(form->TabSheet6);
    // TabSheet6 is hidden, so the request lands on TabSheet9, and leaving TabSheet8 on the way
    // restores the file name.
    EXPECT_EQ(tabs->currentWidget(), form->TabSheet9);
    EXPECT_EQ(form->StatusBar1->panelText(2), QStringLiteral("fyzika.txt"));
    // From TabSheet9, asking for hidden TabSheet4 lands on TabSheet2, and from there hidden
    // TabSheet7 lands on TabSheet5.
    tabs->setCurrentWidget(form->TabSheet4);
    EXPECT_EQ(tabs->currentWidget(), form->TabSheet2);
    tabs->setCurrentWidget(form->TabSheet7);
    EXPECT_EQ(tabs->currentWidget(), form->TabSheet5);
    // The bar follows these redirected changes as well.
    EXPECT_EQ(tabs->tabBar()->currentIndex(), tabs->currentIndex());
}

} // namespace
