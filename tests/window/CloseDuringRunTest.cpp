// The window cannot be closed while a load or a save is under way: a close asked for while a
// message box of the run is up is refused, and the same close is accepted once the run is over.
#include "HookedWindow.h"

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

} // namespace
