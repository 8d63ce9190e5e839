// The window cannot be closed while a load or a save is under way: a close asked for while a
// message box of the run is up is refused, and the same close is accepted once the run is over.
// A save also disables every button that would start another run until it has written.
#include "HookedWindow.h"

#include <QPushButton>

#include <functional>

namespace {

using CloseDuringRun = HookedWindowTest;

TEST_F(CloseDuringRun, IsRefusedUntilTheLoadOrSaveIsOver)
{
    const QString sep = QStringLiteral("----------");
    struct Case {
        const char *name;
        QStringList body;
        std::function<void()> press;
    } cases[] = {
        // The walk through the editor stops at the missing picture with its message.
        {"Načíst test", {QStringLiteral("Otázka?"), QStringLiteral("@chybi.jpg"), sep, QStringLiteral("Druhá?"), sep},
         [this] { form->Button4Click(); }},
        // The save names the open question without a key answer, and writes on.
        {"Uložit test", {QStringLiteral("Otevřená bez klíče?"), sep, QStringLiteral("Kolik je 2 + 2?"),
                         QStringLiteral("a) 3"), QStringLiteral("*b) 4"), sep},
         [this] {
             platform.setNextAnswer(false); // no reload
             form->Button9Click();
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        platform.duringMessage = nullptr;
        const QString path = writeBank(QStringLiteral("banka.txt"), bank(c.body));
        loadBank(path);
        platform.setNextFileName(path); // the load's dialog, when the press has one
        QList<bool> closed;
        platform.duringMessage = [&](const QString &) {
            closed << form->close();
            EXPECT_TRUE(form->probihaOperace());
        };
        const qsizetype before = platform.messages.size();
        c.press();
        EXPECT_EQ(platform.messages.size(), before + 1) << platform.messages.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(closed, QList<bool>({false}));
        EXPECT_FALSE(form->probihaOperace());
    }
    platform.duringMessage = nullptr;
    EXPECT_TRUE(form->close());
}

TEST_F(CloseDuringRun, ASaveDisablesTheStartingButtonsUntilItHasWritten)
{
    const QString sep = QStringLiteral("----------");
    loadBank(writeBank(QStringLiteral("banka.txt"),
                       bank({QStringLiteral("Otevřená bez klíče?"), sep, QStringLiteral("Kolik je 2 + 2?"),
                             QStringLiteral("a) 3"), QStringLiteral("*b) 4"), sep})));
    form->Button3Click(); // an assembly, so that the PDF buttons are enabled too
    const QList<QPushButton *> starting = {form->Button1, form->Button3, form->Button4,  form->Button5,
                                           form->Button9, form->Button10, form->Button18, form->Button19};
    const auto enabled = [&] {
        QStringList names;
        for (QPushButton *b : starting)
            if (b->isEnabled())
                names << b->objectName();
        return names.join(QLatin1Char(' ')).toStdString();
    };
    ASSERT_EQ(enabled(), "Button1 Button3 Button4 Button5 Button9 Button10 Button18");

    // The save names the open question without a key answer before it writes.
    QStringList during;
    platform.duringMessage = [&](const QString &) { during << QString::fromStdString(enabled()); };
    platform.setNextAnswer(false); // no reload
    form->Button9Click();
    platform.duringMessage = nullptr;
    EXPECT_EQ(during, QStringList({QString()}));
    // Written and reset: the buttons are as the reset leaves them.
    EXPECT_EQ(platform.questions.last(), QStringLiteral("Znovu načíst právě uložený test?"));
    EXPECT_EQ(enabled(), "Button1 Button3 Button4 Button5 Button9 Button10 Button18");
}

} // namespace
