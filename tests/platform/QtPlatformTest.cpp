#include "platform/PictureDialog.h"
#include "platform/QtPlatform.h"

#include "Photos.h"
#include "QtPrinters.h"
#include "TestFiles.h"
#include "WindowFixture.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTranslator>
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

TEST(QtPlatformTranslation, QtsOwnTextsSpeakCzech)
{
    QTranslator *translator = QtPlatform::installCzechQtTranslation();
    ASSERT_NE(translator, nullptr) << "qtbase_cs.qm is not installed";

    QDialogButtonBox buttons(QDialogButtonBox::Open | QDialogButtonBox::Cancel);
    EXPECT_EQ(buttons.button(QDialogButtonBox::Open)->text(), QStringLiteral("Otevřít"));
    EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Zrušit"));

    QLineEdit edit(QStringLiteral("text"));
    const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    QStringList actions;
    for (const QAction *action : menu->actions())
        if (!action->isSeparator())
            actions << action->text().section(QLatin1Char('\t'), 0, 0);
    EXPECT_EQ(actions.first(), QStringLiteral("&Zpět"));
    EXPECT_TRUE(actions.contains(QStringLiteral("&Vložit"))) << actions.join(QLatin1Char('|')).toStdString();

    QCoreApplication::removeTranslator(translator);
    delete translator;
}

// Every message box carries the program's name, the OK boxes as well as the yes/no boxes,
// whatever the executable is called (the test program's name is not the program's).
TEST(QtPlatformBoxes, OkAndYesNoBoxesAreTitledWithTheProgramsName)
{
    QtPlatform platform;
    QStringList titles;
    // Each box is answered as soon as it is up, after its title has been noted.
    const auto answer = [&titles] {
        QTimer *poll = new QTimer;
        QObject::connect(poll, &QTimer::timeout, [poll, &titles] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            titles << box->windowTitle();
            box->done(QMessageBox::No);
            poll->deleteLater();
        });
        poll->start(10);
    };
    answer();
    platform.showMessage(QStringLiteral("Hotovo."));
    answer();
    platform.askYesNo(QStringLiteral("Znovu načíst právě uložený test?"), QStringLiteral("Examoid2"));
    EXPECT_EQ(titles, QStringList({QStringLiteral("Examoid2"), QStringLiteral("Examoid2")}));
}

// Choosing a file in a dialog makes its folder the current directory, as the program's file
// names and relative picture paths expect.
TEST(QtPlatformDialog, TheChosenFilesFolderBecomesCurrent)
{
    const QString before = QDir::currentPath();
    QTemporaryDir dir;
    const QString file = testfiles::writeFile(dir.filePath(QStringLiteral("Obrázky/graf.jpg")), "x");

    EXPECT_EQ(QtPlatform::chosenFile(file), QFileInfo(file).absoluteFilePath());
    EXPECT_EQ(QDir::current().canonicalPath(), QFileInfo(dir.filePath(QStringLiteral("Obrázky"))).canonicalFilePath());
    QDir::setCurrent(before);

    // Nothing chosen: nothing changes.
    EXPECT_TRUE(QtPlatform::chosenFile(QString()).isEmpty());
    EXPECT_EQ(QDir::currentPath(), before);
}

// The picture dialog leaves the current directory where it is, so a picture chosen from a
// subfolder is stored as "./Obrazky/..." and the header and the saves stay beside the bank. It
// opens in the folder of the picture chosen last: at first in the current directory, and there
// again once a bank or header dialog has moved the current directory.
TEST(QtPlatformDialog, ThePictureDialogKeepsTheCurrentDirectoryAndOpensWhereTheLastPictureWas)
{
    QTemporaryDir dir;
    const QString banka = dir.filePath(QStringLiteral("banka"));
    const QString obrazky = banka + QStringLiteral("/Obrazky");
    const QString jinde = dir.filePath(QStringLiteral("jinde"));
    const QString schema1 = testfiles::writeJpeg(obrazky + QStringLiteral("/schema1.jpg"), 20, 10);
    const QString schema2 = testfiles::writeJpeg(obrazky + QStringLiteral("/schema2.jpg"), 20, 10);
    const QString graf = testfiles::writeJpeg(jinde + QStringLiteral("/graf.jpg"), 20, 10);
    const testfiles::CurrentFolder current(banka);
    ASSERT_TRUE(current.entered());
    const auto canonical = [](const QString &path) { return QFileInfo(path).canonicalFilePath(); };

    QtPlatform platform;
    QStringList openedIn;
    // As soon as the dialog is up, the folder it opened in is noted and the file is chosen
    // (nothing: the dialog is cancelled).
    const auto choose = [&openedIn](const QString &file) {
        QTimer *poll = new QTimer;
        QObject::connect(poll, &QTimer::timeout, [poll, file, &openedIn] {
            auto *dialog = qobject_cast<PictureDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            openedIn << QFileInfo(dialog->directory().absolutePath()).canonicalFilePath();
            if (file.isEmpty()) {
                dialog->reject();
            } else {
                // Typed into the file name edit, as a user may type a whole path.
                dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(file);
                static_cast<QDialog *>(dialog)->accept(); // the file dialog's own check, as its Open button
                if (dialog->isVisible()) { // never left open: the test would wait for ever
                    ADD_FAILURE() << "the dialog did not take " << file.toStdString();
                    dialog->reject();
                }
            }
            poll->deleteLater();
        });
        poll->start(10);
    };
    const QString filtr = QStringLiteral("JPEG Image File (*.jpg)|*.jpg");

    choose(schema1);
    EXPECT_EQ(canonical(platform.openPictureDialog(filtr)), canonical(schema1));
    EXPECT_EQ(canonical(QDir::currentPath()), canonical(banka));
    choose(schema2);
    EXPECT_EQ(canonical(platform.openPictureDialog(filtr)), canonical(schema2));
    choose(QString());
    EXPECT_EQ(platform.openPictureDialog(filtr), QString());
    EXPECT_EQ(canonical(QDir::currentPath()), canonical(banka));

    // A bank chosen elsewhere moves the current directory; the next picture dialog opens there.
    ASSERT_TRUE(QDir::setCurrent(jinde));
    choose(graf);
    EXPECT_EQ(canonical(platform.openPictureDialog(filtr)), canonical(graf));
    EXPECT_EQ(canonical(QDir::currentPath()), canonical(jinde));

    EXPECT_EQ(openedIn, QStringList({canonical(banka), canonical(obrazky), canonical(obrazky), canonical(jinde)}));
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

TEST(PictureDialogPreview, ShowsTheSelectedPictureScaledToItsPane)
{
    QTemporaryDir dir;
    const QString small = testfiles::writeJpeg(dir.filePath(QStringLiteral("male.jpg")), 120, 80);
    const QString large = testfiles::writeJpeg(dir.filePath(QStringLiteral("velke.jpg")), 640, 320);
    PictureDialog dialog(nullptr, QtPlatform::qtFilter(QStringLiteral("JPEG Image File (*.jpg)|*.jpg")));
    ASSERT_EQ(dialog.findChild<QLabel *>(QStringLiteral("nahledObrazku")), dialog.preview());

    // The dialog's own selection signal drives the preview.
    emit dialog.currentChanged(small);
    EXPECT_EQ(dialog.preview()->pixmap().size(), QSize(120, 80));
    emit dialog.currentChanged(large);
    EXPECT_EQ(dialog.preview()->pixmap().size(), QSize(PictureDialog::kPreviewSize, PictureDialog::kPreviewSize / 2));
    // A folder, a file that is no picture and nothing at all leave the pane empty.
    for (const QString &path : {dir.path(), testfiles::writeFile(dir.filePath(QStringLiteral("a.jpg")), "not a picture"), QString()}) {
        dialog.showPreview(large);
        dialog.showPreview(path);
        EXPECT_TRUE(dialog.preview()->pixmap().isNull()) << path.toStdString();
    }
}

// A photo stored on its side or turned, as its EXIF orientation records, is previewed upright,
// also when it is scaled down to the pane.
TEST(PictureDialogPreview, ShowsAPhotoUpright)
{
    QTemporaryDir dir;
    PictureDialog dialog(nullptr, QtPlatform::qtFilter(QStringLiteral("JPEG Image File (*.jpg)|*.jpg")));
    const struct {
        int orientation;
        QSize upright, shown;
    } cases[] = {
        {6, QSize(120, 160), QSize(120, 160)},
        {8, QSize(320, 640), QSize(110, 220)},
        {3, QSize(640, 320), QSize(220, 110)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.orientation);
        const QString photo = photos::writePhoto(dir.filePath(QStringLiteral("foto%1.jpg").arg(c.orientation)),
                                                 c.upright.width(), c.upright.height(), c.orientation);
        emit dialog.currentChanged(photo);
        EXPECT_EQ(dialog.preview()->pixmap().size(), c.shown);
        EXPECT_EQ(photos::quarters(dialog.preview()->pixmap().toImage()), QStringLiteral("RGBY"));
    }
}

// Selecting a named pipe must not block the dialog: nothing ever writes to it. Should the
// preview open it, the watchdog releases it after two seconds, so the test fails instead of
// hanging.
TEST(PictureDialogPreview, APipeIsNotOpened)
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("roura.jpg"));
    testfiles::FifoWatchdog watchdog(fifo);
    ASSERT_TRUE(watchdog.created());
    PictureDialog dialog(nullptr, QString());

    dialog.showPreview(fifo);
    EXPECT_FALSE(watchdog.hadToUnblock()) << "the preview blocked on a named pipe";
    EXPECT_TRUE(dialog.preview()->pixmap().isNull());
}

} // namespace

#include "QtPlatformTest.moc"
