// Only regular files are read: a FIFO or a device chosen as a bank or a header file gets the
// message that the file cannot be read, a FIFO chosen in "Hlavička" is not copied, and a FIFO
// in place of "Hlavicka.txt" counts as a header file that cannot be read. Nothing waits on a
// FIFO: a reader left waiting is let go after two seconds by a watchdog, and the test fails
// instead of hanging.
#include "TestFiles.h"
#include "WindowFixture.h"

#include <QFile>

#include <functional>
#include <memory>

namespace {

using NonRegularFiles = WindowTest;

const QString kSep = QStringLiteral("----------");

TEST_F(NonRegularFiles, AFifoOrADeviceChosenAsABankOrAHeaderCannotBeRead)
{
    const QString bankMessage = QStringLiteral("Testový soubor nelze načíst z disku.\r\n");
    const QString headerMessage = QStringLiteral("Soubor s hlavičkou nelze načíst z disku.");
    struct Case {
        const char *name;
        const char *file;   // made as a FIFO, or as a link to /dev/null when `device`
        bool device;
        std::function<void()> press;
        QString message;    // the path follows a bank's message
        bool withPath;
    } cases[] = {
        {"a FIFO in \"Načíst test\"", "roura.txt", false, [this] { form->Button4Click(); }, bankMessage, true},
        {"a FIFO in \"Test\"", "roura.txt", false, [this] { form->Button1Click(); }, bankMessage, true},
        {"a device in \"Načíst test\"", "nic.txt", true, [this] { form->Button4Click(); }, bankMessage, true},
        {"a FIFO in \"Načíst hlavičku\"", "Hlavicka_roura.txt", false, [this] { form->Button14Click(); },
         headerMessage, false},
        {"a device in \"Načíst hlavičku\"", "Hlavicka_nic.txt", true, [this] { form->Button14Click(); },
         headerMessage, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = folder() + QLatin1Char('/') + QLatin1String(c.file);
        std::unique_ptr<testfiles::FifoWatchdog> fifo;
        if (c.device) {
            ASSERT_TRUE(QFile::link(QStringLiteral("/dev/null"), path));
        } else {
            fifo = std::make_unique<testfiles::FifoWatchdog>(path);
            ASSERT_TRUE(fifo->created());
        }
        platform.messages.clear();
        platform.setNextFileName(path);
        c.press();
        EXPECT_EQ(platform.messages, QStringList{c.withPath ? c.message + path : c.message});
        if (fifo)
            EXPECT_FALSE(fifo->hadToUnblock());
        fifo.reset();
        QFile::remove(path);
    }
}

// "Hlavička" copies the chosen header file to "Hlavicka.txt"; a FIFO is not read, so nothing is
// copied, and like every failed copy it says nothing.
TEST_F(NonRegularFiles, AFifoChosenInHlavickaIsNotCopied)
{
    testfiles::FifoWatchdog fifo(folder() + QStringLiteral("/Hlavicka_roura.txt"));
    ASSERT_TRUE(fifo.created());
    platform.setNextFileName(folder() + QStringLiteral("/Hlavicka_roura.txt"));
    form->Button2Click();
    EXPECT_FALSE(fifo.hadToUnblock());
    EXPECT_TRUE(platform.messages.isEmpty());
    EXPECT_FALSE(QFile::exists(folder() + QStringLiteral("/Hlavicka.txt")));
    EXPECT_NE(form->StatusBar1->panelText(1), QStringLiteral("Hlavička testu byla přepsána."));
}

TEST_F(NonRegularFiles, AFifoAsHlavickaTxtGivesTheAssemblyNoHeaderLine)
{
    platform.setNextFileName(writeBank(QStringLiteral("banka.txt"),
                                       bank({QStringLiteral("Otázka?"), QStringLiteral(":odpověď"), kSep})));
    form->Button1Click();
    testfiles::FifoWatchdog fifo(folder() + QStringLiteral("/Hlavicka.txt"));
    ASSERT_TRUE(fifo.created());

    form->Button3Click();
    EXPECT_FALSE(fifo.hadToUnblock());
    EXPECT_TRUE(platform.messages.isEmpty()) << platform.messages.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(form->StatusBar1->panelText(1), QStringLiteral("Hotovo."));
    // The identification and author lines and two empty lines, then at once the title: no
    // header line, not even the empty one of a missing header file.
    const QStringList lines = form->Memo13->Lines();
    ASSERT_GT(lines.size(), 4);
    EXPECT_EQ(lines.mid(2, 2), QStringList({QString(), QString()}));
    EXPECT_TRUE(lines[4].startsWith(QStringLiteral("+TEST: Fyzika 1"))) << lines[4].toStdString();
}

} // namespace
