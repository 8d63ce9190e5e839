#include "platform/QtPlatform.h"

#include "QtPrinters.h"
#include "TestFiles.h"
#include "WindowFixture.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QObject>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

TEST(QtPlatformFilter, DialogFiltersInQtForm)
{
    EXPECT_EQ(QtPlatform::qtFilter(QStringLiteral("Textové soubory s testy|*.txt")),
              QStringLiteral("Textové soubory s testy (*.txt)"));
    EXPECT_EQ(QtPlatform::qtFilter(QStringLiteral("Textové soubory s hlavičkou|Hlavick*.txt")),
              QStringLiteral("Textové soubory s hlavičkou (Hlavick*.txt)"));
    // Descriptions that already name their pattern keep it once.
    EXPECT_EQ(QtPlatform::qtFilter(QStringLiteral("JPEG Image File (*.jpg)|*.jpg|JPEG Image File (*.jpeg)|*.jpeg")),
              QStringLiteral("JPEG Image File (*.jpg);;JPEG Image File (*.jpeg)"));
}

// Stands in for the desktop: takes every file URL that the program asks it to open.
class DesktopStandIn : public QObject {
    Q_OBJECT
public:
    DesktopStandIn() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open"); }
    ~DesktopStandIn() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }

    QList<QUrl> urls;

public slots:
    void open(const QUrl &url) { urls << url; }
};

// A file is handed to the desktop as a file URL, never as a command line: whatever its name
// holds reaches the desktop as that very file, and nothing of it is run.
using QtPlatformDocuments = FolderTest;

TEST_F(QtPlatformDocuments, FilesReachTheDesktopAsFileUrlsWhateverTheirNamesHold)
{
    const QString names[] = {
        folder() + QStringLiteral("/zkouška/PDFTest_20240305140709_[fyzika.zima]_Otázky.pdf"),
        QStringLiteral("Test; touch napadeno1 &.txt"),
        QStringLiteral("$(touch napadeno2).pdf"),
        QStringLiteral("`touch napadeno3`.txt"),
        QStringLiteral("a'b\"c | touch napadeno4.txt"),
        QStringLiteral("-n.txt"),
        QStringLiteral("100% #1?.txt"),
    };
    {
        DesktopStandIn desktop;
        QtPlatform platform;
        for (const QString &name : names)
            platform.openDocument(name);

        EXPECT_EQ(desktop.urls.size(), std::size(names));
        for (size_t i = 0; i < std::size(names) && qsizetype(i) < desktop.urls.size(); ++i) {
            const QUrl &url = desktop.urls[qsizetype(i)];
            EXPECT_TRUE(url.isLocalFile()) << url.toString().toStdString();
            EXPECT_EQ(url.toLocalFile(), QDir::current().absoluteFilePath(names[i]));
        }
    }
    EXPECT_EQ(QDir().entryList({QStringLiteral("napadeno*")}), QStringList());
}

// The part of the file dialogs after the user's choice.
using QtPlatformDialogs = FolderTest;

TEST_F(QtPlatformDialogs, AChosenFileMakesItsFolderCurrentAndCancellingChangesNothing)
{
    const QString banks = folder() + QStringLiteral("/banky zimní");
    const QString bank = testfiles::writeFile(banks + QStringLiteral("/fyzika.txt"), "$Examoid\r\n");
    ASSERT_FALSE(bank.isEmpty());

    EXPECT_EQ(QtPlatform::acceptChosenFile(QString()), QString());
    EXPECT_EQ(QDir::currentPath(), folder());

    EXPECT_EQ(QtPlatform::acceptChosenFile(bank), bank);
    EXPECT_EQ(QDir::currentPath(), banks);

    // A cancelled dialog leaves the folder of the earlier choice current.
    EXPECT_EQ(QtPlatform::acceptChosenFile(QString()), QString());
    EXPECT_EQ(QDir::currentPath(), banks);
}

} // namespace

#include "QtPlatformTest.moc"
