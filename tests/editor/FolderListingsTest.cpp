// Picture paths in another letter case, as banks made on Windows hold them, are looked up in
// the listings of their folders. A run (a load with its walk, an assembly, a PDF run) keeps
// each listing it reads, so a bank of many such paths lists each folder once; and it drops
// them whenever it waits for the user, so a picture added meanwhile is found.
#include "WindowFixture.h"

#include "TestFiles.h"

#include "bank/RelativePath.h"

#include <QLocale>

#include <functional>

namespace {

const QString kSep = QStringLiteral("----------");

// The fake platform, with a hook that runs while a message box is open.
class MessageHookPlatform : public FakePlatform {
public:
    std::function<void(const QString &)> onMessage;

    void showMessage(const QString &text) override
    {
        if (onMessage)
            onMessage(text);
        FakePlatform::showMessage(text);
    }
};

class FolderListings : public BasicWindowTest<MessageHookPlatform> {
protected:
    void SetUp() override
    {
        QLocale::setDefault(QLocale(QLocale::Czech, QLocale::CzechRepublic));
        BasicWindowTest<MessageHookPlatform>::SetUp();
    }

    // A bank of `count` closed questions, each with the picture of that stored path.
    QString writePictureBank(int count, const QString &picture)
    {
        QStringList body;
        for (int i = 1; i <= count; ++i)
            body << QStringLiteral("Otázka číslo %1?").arg(i) << QStringLiteral("@") + picture
                 << QStringLiteral("*a) ano") << QStringLiteral("b) ne") << kSep;
        return writeBank(QStringLiteral("obrazky.txt"), bank(body));
    }
};

// The first question of the walk misses its picture; while its message is open, the user
// copies the picture in (in another letter case than the bank writes it). The questions
// walked after that find it; only the first one lost it.
TEST_F(FolderListings, APictureAddedWhileAMessageIsOpenIsFound)
{
    testfiles::writeJpeg(folder() + QStringLiteral("/Obrazky/jiny.jpg"), 40, 30);
    int added = 0;
    platform.onMessage = [&](const QString &) {
        if (added++ == 0)
            testfiles::writeJpeg(folder() + QStringLiteral("/Obrazky/foto.jpg"), 40, 30);
    };
    loadBank(writePictureBank(3, QStringLiteral("OBRAZKY\\Foto.JPG")));

    EXPECT_EQ(platform.messages, QStringList{QStringLiteral("Obrázek nebyl nalezen. Je nutné jej nastavit znovu.")});
    ASSERT_EQ(form->NrMax, 3);
    EXPECT_EQ(form->Otazka[1].obrOtazka, QStringLiteral("OBRAZKY\\Foto.JPG"));
    EXPECT_EQ(form->Otazka[2].obrOtazka, QStringLiteral("OBRAZKY\\Foto.JPG"));
    EXPECT_TRUE(form->Otazka[3].obrOtazka.isEmpty());
    // The question on screen shows the picture.
    EXPECT_TRUE(form->CheckBox8->isChecked());
}

// However many paths in another case a run looks up, it lists each of their folders once:
// the current folder to find "Obrazky", that folder to find "Foto.jpg".
TEST_F(FolderListings, ARunListsEachFolderOnce)
{
    testfiles::writeJpeg(folder() + QStringLiteral("/Obrazky/Foto.jpg"), 40, 30);
    const QString path = writePictureBank(30, QStringLiteral("obrazky\\FOTO.JPG"));
    const struct {
        const char *run;
        std::function<void()> press;
    } runs[] = {
        {"Načíst test", [&] { loadBank(path); }},
        {"Sestava",
         [&] {
             form->TrackBar6->setValue(2);
             form->Button3Click();
         }},
        {"PDF otázky and PDF odpovědi", [&] { form->Button18Click(); }},
    };
    for (const auto &r : runs) {
        SCOPED_TRACE(r.run);
        const qint64 before = TPametSlozek::pocetCteniSlozek();
        r.press();
        ASSERT_TRUE(platform.messages.isEmpty()) << platform.messages.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(TPametSlozek::pocetCteniSlozek() - before, 2);
    }
    // Every run found the picture: both PDF files were written.
    EXPECT_EQ(platform.openedDocuments.size(), 2);
    EXPECT_EQ(form->Otazka[30].obrOtazka, QStringLiteral("obrazky\\FOTO.JPG"));
}

} // namespace
