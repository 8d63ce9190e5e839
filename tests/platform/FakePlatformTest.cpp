/*
 * Checks the test double for the platform: its file dialogs answer with queued file names, its
 * yes/no boxes with queued answers, and it records what it was shown, asked and told to open, so a
 * test can compare those lists afterwards. Its clock and executable folder are public fields the
 * test sets.
 */
#include "FakePlatform.h"

#include "TestFiles.h"

#include <QDir>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace {

// As with the real dialogs, the open dialog moves the current directory to the chosen file's
// folder and the picture dialog leaves it where it is.
TEST(FakePlatform, DialogsAnswerFromTheQueueAndOnlyTheOpenDialogMovesTheCurrentDirectory)
{
    // Noted before any dialog runs, since the open dialog moves the process-wide current directory
    // and the expected paths below are built from this one.
    const QString home = QDir::currentPath();
    const QString bank = testfiles::writeFile(QStringLiteral("banky/fyzika.txt"), "$Examoid\r\n");
    FakePlatform platform;
    platform.setNextFileName(bank);
    EXPECT_EQ(platform.openFileDialog(QStringLiteral("Textové soubory s testy|*.txt")), bank);
    EXPECT_EQ(QDir::currentPath(), home + QStringLiteral("/banky"));
    // Nothing queued: the dialog is cancelled and the current directory stays.
    EXPECT_TRUE(platform.openPictureDialog(QStringLiteral("JPEG|*.jpg")).isEmpty());
    EXPECT_EQ(QDir::currentPath(), home + QStringLiteral("/banky"));
    // A picture chosen in a subfolder: its absolute path, and the current directory stays.
    platform.setNextFileName(testfiles::writeFile(QStringLiteral("Obrazky/schema1.jpg"), "jpeg"));
    // The queued relative name was written under the current directory, home/banky, and the dialog
    // returns it as an absolute path.
    EXPECT_EQ(platform.openPictureDialog(QStringLiteral("JPEG|*.jpg")), home + QStringLiteral("/banky/Obrazky/schema1.jpg"));
    EXPECT_EQ(QDir::currentPath(), home + QStringLiteral("/banky"));
    // Each dialog call records its filter, the cancelled one too, so there are three entries in
    // call order.
    EXPECT_EQ(platform.dialogFilters, QStringList({QStringLiteral("Textové soubory s testy|*.txt"),
                                                   QStringLiteral("JPEG|*.jpg"), QStringLiteral("JPEG|*.jpg")}));
    EXPECT_EQ(platform.pictureDialogs, 2);
    // Puts the process-wide current directory back for the tests that run after this one.
    QDir::setCurrent(home);
}

TEST(FakePlatform, RecordsMessagesQuestionsAndOpenedDocuments)
{
    FakePlatform platform;
    // Answers are taken in the order queued: the first yes/no box gets true, the second false.
    platform.setNextAnswer(true);
    platform.setNextAnswer(false);
    platform.showMessage(QStringLiteral("první"));
    EXPECT_TRUE(platform.askYesNo(QStringLiteral("Znovu?"), QStringLiteral("Examoid2")));
    EXPECT_FALSE(platform.askYesNo(QStringLiteral("Opravdu?"), QStringLiteral("Examoid2")));
    platform.openDocument(QStringLiteral("/tmp/a.pdf"));
    EXPECT_EQ(platform.messages, QStringList{QStringLiteral("první")});
    EXPECT_EQ(platform.questions, QStringList({QStringLiteral("Znovu?"), QStringLiteral("Opravdu?")}));
    EXPECT_EQ(platform.questionCaptions, QStringList({QStringLiteral("Examoid2"), QStringLiteral("Examoid2")}));
    EXPECT_EQ(platform.openedDocuments, QStringList{QStringLiteral("/tmp/a.pdf")});
}

TEST(FakePlatform, AnUnexpectedYesNoBoxFailsTheTest)
{
    FakePlatform platform;
    // A box with no queued answer raises a non-fatal gtest failure containing this text; the macro
    // expects and absorbs it.
    EXPECT_NONFATAL_FAILURE(platform.askYesNo(QStringLiteral("Smazat?"), QStringLiteral("Examoid2")),
                            "Unexpected yes/no box");
}

TEST(FakePlatform, ClockAndExecutableFolderAreWhatTheTestSays)
{
    FakePlatform platform;
    // A fixed moment, so currentTime returns exactly this value.
    platform.now = QDateTime(QDate(2018, 10, 19), QTime(9, 5, 7));
    platform.executableDir = QStringLiteral("/opt/examoid2");
    EXPECT_EQ(platform.currentTime(), platform.now);
    EXPECT_EQ(platform.executableFolder(), QStringLiteral("/opt/examoid2"));
}

} // namespace
