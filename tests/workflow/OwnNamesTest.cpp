// Files the program names itself are never written through a symbolic link: someone who can
// create files in a shared folder could otherwise plant a link under the coming name and make
// the program overwrite any file its user may write. A link under such a name is replaced by
// the new regular file, and the file it leads to stays as it was, or stays missing. A file the
// user chose and saves over is written where the user's own link leads, as before.
#include "WindowFixture.h"

#include "TestFiles.h"

#include "bank/TemplateBank.h"
#include "platform/FileNames.h"
#include "platform/TextFile.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <functional>
#include <memory>

namespace {

const QString kSep = QStringLiteral("----------");
const QString kStamp = QStringLiteral("20240305140709"); // the fake clock's timestamp

QStringList bankLines()
{
    return windowfixture::bank({QStringLiteral("Kolik je 2 + 2?"), QStringLiteral("a) tři"), QStringLiteral("*b) čtyři"),
                                kSep, QStringLiteral("Co měří ampérmetr?"), QStringLiteral(":Elektrický proud."), kSep});
}

QByteArray fontBytes()
{
    QFile font(QStringLiteral(":/fonts/LiberationMono-Regular.ttf"));
    return font.open(QIODevice::ReadOnly) ? font.readAll() : QByteArray();
}

// Every case runs in a folder of its own, which is the current directory and the executable's
// folder; the window starts there after the link has been planted, as a user would start it.
class OwnNames : public FolderTest {
protected:
    void SetUp() override
    {
        QLocale::setDefault(QLocale(QLocale::Czech, QLocale::CzechRepublic));
        FolderTest::SetUp();
        ASSERT_TRUE(QDir().mkpath(elsewhere()));
    }
    void TearDown() override
    {
        form.reset();
        FolderTest::TearDown();
    }

    QString elsewhere() const { return folder() + QStringLiteral("/elsewhere"); }

    // A fresh folder for one case, made current; the window is not started yet.
    QString enterRun(const QString &name)
    {
        form.reset();
        const QString run = folder() + QLatin1Char('/') + name;
        QDir().mkpath(run);
        QDir::setCurrent(run);
        platform.executableDir = run;
        platform.messages.clear();
        return run;
    }
    void start() { form = std::make_unique<TForm1>(platform); }

    // Loads the sample bank with "Načíst test".
    void loadBank()
    {
        platform.setNextFileName(windowfixture::writeBank(QDir::currentPath(), QStringLiteral("banka.txt"), bankLines()));
        form->Button4Click();
        ASSERT_TRUE(platform.messages.isEmpty()) << platform.messages.join(QLatin1Char('|')).toStdString();
    }
    // Loads the sample bank and presses "Sestava" for one variant, "a současně" unticked.
    void assemble()
    {
        loadBank();
        form->TrackBar6->setValue(1);
        form->Button3Click();
        ASSERT_TRUE(platform.messages.isEmpty()) << platform.messages.join(QLatin1Char('|')).toStdString();
        form->CheckBox33->setChecked(false);
    }

    std::unique_ptr<TForm1> form;
};

struct OwnNameCase {
    const char *what;
    QString name;                         // in the folder of the run
    std::function<void()> write;          // starts the window (unless it is the start-up) and writes
    std::function<QByteArray()> expected; // what the file holds; none for a PDF file
};

TEST_F(OwnNames, ALinkUnderANameTheProgramChoosesIsReplacedAndItsTargetUntouched)
{
    const QByteArray header = textfile::encodeLines({QStringLiteral("Střední škola"), QStringLiteral("+ZKOUŠKA")});
    const OwnNameCase cases[] = {
        {"the font file at start-up", QStringLiteral("Examoid.rc"), [&] { start(); }, fontBytes},
        {"\"Hlavička\"", QStringLiteral("Hlavicka.txt"),
         [&] {
             start();
             platform.setNextFileName(testfiles::writeFile(QStringLiteral("Hlavicka_vzor.txt"), header));
             form->Button2Click();
         },
         [&] { return header; }},
        {"\"Uložit test\" under a new name", QStringLiteral("Test_") + kStamp + QStringLiteral(".txt"),
         [&] {
             start();
             loadBank();
             platform.setNextAnswer(false); // no reload
             form->Button9Click();
         },
         [] { return textfile::encodeLines(bankLines()); }},
        {"\"Expertně\"", QStringLiteral("Test_") + kStamp + QStringLiteral(".txt"),
         [&] {
             start();
             form->Button10Click();
         },
         [&] { return textfile::encodeLines(fcRadkySablony(fcKratkeDatum(platform.now.date()))); }},
        {"\"Uložit hlavičku\" under a new name", QStringLiteral("Hlavicka_") + kStamp + QStringLiteral(".txt"),
         [&] {
             start();
             form->Button15Click();
             form->Button17Click();
         },
         [&] { return textfile::encodeLines(form->RichViewEdit3->Lines()); }},
        {"\"PDF otázky\"", QStringLiteral("PDFTest_") + kStamp + QStringLiteral("_[banka]_Otázky.pdf"),
         [&] {
             start();
             assemble();
             form->Button18Click();
         },
         nullptr},
        {"\"PDF odpovědi\"", QStringLiteral("PDFTest_") + kStamp + QStringLiteral("_[banka]_Odpovědi.pdf"),
         [&] {
             start();
             assemble();
             form->Button19Click();
         },
         nullptr},
    };
    const QByteArray theirs("a file of the user's that the link leads to\n");
    int n = 0;
    for (const OwnNameCase &c : cases) {
        for (const bool dangling : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (dangling ? ", a dangling link" : ", a link to a file elsewhere"));
            const QString run = enterRun(QStringLiteral("run%1").arg(++n));
            const QString target = elsewhere() + QStringLiteral("/target%1").arg(n);
            if (!dangling)
                testfiles::writeFile(target, theirs);
            ASSERT_TRUE(QFile::link(target, c.name));

            c.write();
            if (testing::Test::HasFatalFailure())
                return;
            EXPECT_TRUE(platform.messages.isEmpty()) << platform.messages.join(QLatin1Char('|')).toStdString();

            if (dangling)
                EXPECT_FALSE(QFileInfo::exists(target));
            else
                EXPECT_EQ(testfiles::readFile(target), theirs);
            const QFileInfo written(run + QLatin1Char('/') + c.name);
            EXPECT_FALSE(written.isSymLink());
            EXPECT_TRUE(written.isFile());
            const QByteArray bytes = testfiles::readFile(written.filePath());
            if (c.expected) {
                EXPECT_EQ(bytes, c.expected());
            } else {
                EXPECT_TRUE(bytes.startsWith("%PDF-")) << bytes.left(16).toStdString();
                EXPECT_TRUE(bytes.trimmed().endsWith("%%EOF"));
            }
            // Nothing else was left in the folder: no temporary file.
            EXPECT_TRUE(QDir(run).entryList({QStringLiteral("*.tmp"), QStringLiteral(".*")},
                                            QDir::Files | QDir::Hidden | QDir::System)
                            .isEmpty());
        }
    }
    // At shutdown the font file goes; what the link led to is still there.
    form.reset();
    EXPECT_EQ(testfiles::readFile(elsewhere() + QStringLiteral("/target1")), theirs);
    EXPECT_FALSE(QFileInfo::exists(elsewhere() + QStringLiteral("/target2")));
}

// The files the user chose and saves over, with "Přepsat a" or the header's "Přepsat":
// a link there is the user's, and the file it leads to takes the new text.
TEST_F(OwnNames, AFileTheUserChoseIsWrittenWhereTheUsersLinkLeads)
{
    enterRun(QStringLiteral("user"));
    start();

    // The bank, saved over with "Přepsat a" after a change of one question.
    const QString bankTarget = elsewhere() + QStringLiteral("/fyzika.txt");
    windowfixture::writeBank(elsewhere(), QStringLiteral("fyzika.txt"), bankLines());
    ASSERT_TRUE(QFile::link(bankTarget, QStringLiteral("moje.txt")));
    platform.setNextFileName(QDir::current().absoluteFilePath(QStringLiteral("moje.txt")));
    form->Button4Click();
    ASSERT_TRUE(platform.messages.isEmpty()) << platform.messages.join(QLatin1Char('|')).toStdString();
    form->Memo1->setText(QStringLiteral("Kolik je tři a čtyři?"));
    form->CheckBox30->setChecked(true);
    platform.setNextAnswer(false); // no reload
    form->Button9Click();
    EXPECT_TRUE(platform.messages.isEmpty()) << platform.messages.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(QFileInfo(QStringLiteral("moje.txt")).isSymLink());
    const QByteArray saved = testfiles::readFile(bankTarget);
    EXPECT_TRUE(saved.contains(textfile::encode(QStringLiteral("Kolik je tři a čtyři?")))) << saved.toStdString();
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("Test_") + kStamp + QStringLiteral(".txt")));

    // The header, loaded in the header editor and saved over with its "Přepsat".
    const QString headerTarget = elsewhere() + QStringLiteral("/Hlavicka_skola.txt");
    testfiles::writeFile(headerTarget, QStringLiteral("Střední škola\r\n").toUtf8());
    ASSERT_TRUE(QFile::link(headerTarget, QStringLiteral("Hlavicka_moje.txt")));
    platform.setNextFileName(QDir::current().absoluteFilePath(QStringLiteral("Hlavicka_moje.txt")));
    form->Button14Click();
    ASSERT_TRUE(form->CheckBox31->isEnabled());
    form->CheckBox31->setChecked(true);
    form->Button17Click();
    EXPECT_TRUE(platform.messages.isEmpty()) << platform.messages.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(QFileInfo(QStringLiteral("Hlavicka_moje.txt")).isSymLink());
    // Written as the program writes every header: in Windows-1250, no longer in UTF-8.
    EXPECT_EQ(testfiles::readFile(headerTarget), QByteArray("St\xF8\x65\x64n\xED \x9A\x6Bola\r\n"));
}

} // namespace
