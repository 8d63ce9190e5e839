#include "platform/WaitAwarePlatform.h"

#include "FakePlatform.h"
#include "TestFiles.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

// The fake platform, noting how many calls were between the hooks while its message box and
// picture dialog were open.
struct WatchedPlatform : FakePlatform {
    const int *waiting = nullptr;
    QList<int> seen;
    void showMessage(const QString &text) override
    {
        seen.append(*waiting);
        FakePlatform::showMessage(text);
    }
    QString openPictureDialog(const QString &filter) override
    {
        seen.append(*waiting);
        return FakePlatform::openPictureDialog(filter);
    }
};

// Every call reaches the platform underneath with its arguments and brings back its answer;
// the calls that wait for the user are bracketed by the hooks, once each, and the others not.
TEST(WaitAwarePlatform, RunsTheHookAfterEveryCallThatWaitsForTheUser)
{
    // The fake's dialogs make the chosen file's folder current, as the real ones do.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    testfiles::CurrentFolder folder(dir.path());
    const QString bank = dir.filePath(QStringLiteral("banka.txt"));
    const QString picture = dir.filePath(QStringLiteral("obr.jpg"));
    WatchedPlatform inner;
    int waits = 0;
    int waiting = 0; // calls under way between the two hooks
    inner.waiting = &waiting;
    WaitAwarePlatform platform(inner, [&] { ++waiting; }, [&] { --waiting; ++waits; });
    inner.setNextAnswer(true);
    inner.setNextFileName(bank);
    inner.setNextFileName(picture);
    inner.executableDir = QStringLiteral("/opt/program");

    const struct {
        const char *call;
        std::function<void()> make;
        bool waits;
    } calls[] = {
        {"showMessage", [&] { platform.showMessage(QStringLiteral("Zpráva")); }, true},
        {"askYesNo", [&] { EXPECT_TRUE(platform.askYesNo(QStringLiteral("Otázka?"), QStringLiteral("Examoid2"))); }, true},
        {"openFileDialog", [&] { EXPECT_EQ(platform.openFileDialog(QStringLiteral("T|*.txt")), bank); }, true},
        {"openPictureDialog", [&] { EXPECT_EQ(platform.openPictureDialog(QStringLiteral("O|*.jpg")), picture); }, true},
        {"openDocument", [&] { platform.openDocument(QStringLiteral("/tmp/a.pdf")); }, false},
        {"currentTime", [&] { EXPECT_EQ(platform.currentTime(), inner.now); }, false},
        {"executableFolder", [&] { EXPECT_EQ(platform.executableFolder(), QStringLiteral("/opt/program")); }, false},
    };
    for (const auto &c : calls) {
        SCOPED_TRACE(c.call);
        const int before = waits;
        c.make();
        EXPECT_EQ(waits - before, c.waits ? 1 : 0);
        EXPECT_EQ(waiting, 0);
    }
    EXPECT_EQ(inner.messages, QStringList{QStringLiteral("Zpráva")});
    EXPECT_EQ(inner.questions, QStringList{QStringLiteral("Otázka?")});
    EXPECT_EQ(inner.dialogFilters, QStringList({QStringLiteral("T|*.txt"), QStringLiteral("O|*.jpg")}));
    EXPECT_EQ(inner.pictureDialogs, 1);
    EXPECT_EQ(inner.seen, QList<int>({1, 1}));
    EXPECT_EQ(inner.openedDocuments, QStringList{QStringLiteral("/tmp/a.pdf")});
}

} // namespace
