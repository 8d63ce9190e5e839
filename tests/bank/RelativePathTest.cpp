#include "bank/RelativePath.h"

#include "QtPrinters.h"
#include "platform/TextFile.h"
#include "TestFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

TEST(RelativePath, FromDirectoryToFile)
{
    const struct {
        QString adresar;
        QString soubor;
        QString cesta;
    } pripady[] = {
        {"/win/adr", "/win/adr/Obrázky/Obrázek.jpg", "./Obrázky/Obrázek.jpg"},
        {"/", "/win/adr/Obrázky/Obrázek.jpg", "./win/adr/Obrázky/Obrázek.jpg"},
        {"/win/adr/program", "/win/adr/Obrázky/Obrázek.jpg", "../Obrázky/Obrázek.jpg"},
        {"/win/adr/program", "/Obrázky/Obrázek.jpg", "../../../Obrázky/Obrázek.jpg"},
        {"/win/adr", "/win/adr/Obrázek.jpg", "./Obrázek.jpg"},
        {"/win/adr/", "/win/adr/Obrázek.jpg", "./Obrázek.jpg"},
        {"/win/adr/./x/..", "/win/adr/Obrázek.jpg", "./Obrázek.jpg"},
        // Folder names compare exactly: a different case is a different folder.
        {"/win/Adr", "/win/adr/Obrázek.jpg", "../adr/Obrázek.jpg"},
        // A folder that only begins like the directory is not inside it.
        {"/win/adr", "/win/adresa/Obrázek.jpg", "../adresa/Obrázek.jpg"},
        // A file whose name equals the directory's last folder.
        {"/win/adr", "/win/adr", "../adr"},
    };
    for (const auto &p : pripady)
        EXPECT_EQ(fcAbsToRel(p.soubor, p.adresar), p.cesta) << p.adresar.toStdString() << " -> " << p.soubor.toStdString();
}

TEST(RelativePath, RelativeArgumentsResolveAgainstTheCurrentDirectory)
{
    EXPECT_EQ(fcAbsToRel(QDir::current().filePath("obr/x.jpg"), "."), "./obr/x.jpg");
    EXPECT_EQ(fcAbsToRel("obr/x.jpg", QDir::currentPath()), "./obr/x.jpg");
    EXPECT_EQ(fcAbsToRel(QString(), "/win"), QString());
}

TEST(RelativePath, StoredPathOpensWithForwardSlashes)
{
    EXPECT_EQ(fcCestaKOtevreni(".\\Obrázky\\Obrázek.jpg"), "./Obrázky/Obrázek.jpg");
    EXPECT_EQ(fcCestaKOtevreni("..\\..\\a.jpg"), "../../a.jpg");
    EXPECT_EQ(fcCestaKOtevreni("./a/b.jpg"), "./a/b.jpg");
}

// Picture paths of banks made on Windows, opened from a small folder tree. The current
// directory is "Prace", so ".." leads to the folder beside it.
class StoredPicturePath : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_home = QDir::currentPath();
        for (const char *name : {"Prace/Obrazky/foto.jpg", "Prace/Obrazky/Foto.JPG", "Prace/Řešení/Žárovka.jpg",
                                 "Spolecne/Graf.jpg"})
            ASSERT_FALSE(testfiles::writeFile(inDir(QString::fromUtf8(name)), "jpeg").isEmpty()) << name;
        ASSERT_TRUE(QDir::setCurrent(inDir(QStringLiteral("Prace"))));
    }
    void TearDown() override { QDir::setCurrent(m_home); }

    QString inDir(const QString &name) const { return m_dir.path() + QLatin1Char('/') + name; }

    QTemporaryDir m_dir;
    QString m_home;
};

TEST_F(StoredPicturePath, NamesNoFileAsWrittenSoEachPartMatchesWithoutRegardToCase)
{
    const struct {
        QString stored;
        QString opened;
    } cases[] = {
        // Written as on disk: taken as it is, even where another file differs only in case.
        {".\\Obrazky\\Foto.JPG", "./Obrazky/Foto.JPG"},
        {"Obrazky/foto.jpg", "Obrazky/foto.jpg"},
        // A folder in another case; the file's own exact name still wins.
        {"obrazky\\Foto.JPG", "Obrazky/Foto.JPG"},
        {"OBRAZKY/foto.jpg", "Obrazky/foto.jpg"},
        // Czech capitals and small letters.
        {".\\ŘEŠENÍ\\žárovka.JPG", "./Řešení/Žárovka.jpg"},
        // ".." and "." stay as they are; the parts around them match.
        {"..\\SPOLECNE\\graf.jpg", "../Spolecne/Graf.jpg"},
        {"řešení/../OBRAZKY/./Foto.JPG", "Řešení/../Obrazky/./Foto.JPG"},
        // A part that matches nothing leaves the path as written.
        {"obrazky\\chybi.jpg", "obrazky/chybi.jpg"},
        {"nic\\foto.jpg", "nic/foto.jpg"},
        {"", ""},
    };
    // The same whether the folder listings are read for each look or kept for a run.
    for (const bool kept : {false, true}) {
        SCOPED_TRACE(kept ? "listings kept" : "listings read for each look");
        std::optional<TPametSlozek> listings;
        if (kept)
            listings.emplace();
        for (const auto &c : cases)
            EXPECT_EQ(fcCestaKOtevreni(c.stored), c.opened) << c.stored.toStdString();

        // An absolute path resolves the same way below its existing folders.
        EXPECT_EQ(fcCestaKOtevreni(inDir(QStringLiteral("prace/ŘEŠENÍ/žárovka.jpg"))),
                  inDir(QStringLiteral("Prace/Řešení/Žárovka.jpg")));
    }
}

// While the listings are kept (one load, walk, assembly or PDF run), each folder is listed at
// most once, however many paths in another case or naming nothing are looked up in it.
TEST_F(StoredPicturePath, WhileListingsAreKeptEachFolderIsListedOnce)
{
    const QStringList looks = {QStringLiteral("OBRAZKY\\FOTO.JPG"), QStringLiteral("obrazky/chybi.jpg"),
                               QStringLiteral("NIC\\foto.jpg"), QStringLiteral(".\\Obrazky\\FOTO.jpg")};
    TPametSlozek listings;
    for (int round = 0; round < 50; ++round)
        for (const QString &look : looks)
            fcCestaKOtevreni(look);
    // "Prace" for the folder in another case, "Prace/Obrazky" for the file in another case.
    EXPECT_EQ(listings.pocetVypisu(), 2);
    EXPECT_EQ(fcCestaKOtevreni(QStringLiteral("OBRAZKY\\FOTO.JPG")), QStringLiteral("Obrazky/Foto.JPG"));

    // An inner object keeps nothing of its own: the outer one goes on holding the listings.
    {
        TPametSlozek inner;
        fcCestaKOtevreni(QStringLiteral("..\\SPOLECNE\\graf.jpg"));
        EXPECT_EQ(inner.pocetVypisu(), 0);
    }
    EXPECT_EQ(listings.pocetVypisu(), 4);

    // A file that appears meanwhile is found when its name is written exactly.
    testfiles::writeFile(inDir(QStringLiteral("Prace/Obrazky/nova.jpg")), "jpeg");
    EXPECT_EQ(fcCestaKOtevreni(QStringLiteral("OBRAZKY/nova.jpg")), QStringLiteral("Obrazky/nova.jpg"));
    EXPECT_EQ(listings.pocetVypisu(), 4);
}

// Kept listings are dropped when the folders may have changed: when the program has written a
// file, and when the run has waited for the user (it says so); a file in another case that
// appeared meanwhile is found by the next lookup.
TEST_F(StoredPicturePath, KeptListingsAreDroppedAfterAWriteAndAfterAWait)
{
    const struct {
        const char *what;
        const char *file;    // appears while the listings are kept (in the current folder "Prace")
        const char *stored;  // the same file in another case
        std::function<void(const QString &file)> appear;
    } cases[] = {
        {"the program writes the file", "Obrazky/Zapsany.jpg", "OBRAZKY\\zapsany.JPG",
         [](const QString &file) { ASSERT_TRUE(textfile::writeBytes(file, "jpeg", textfile::Name::ProgramChosen)); }},
        {"someone else adds it while the run waits for the user", "Obrazky/Pridany.jpg", "obrazky/PRIDANY.jpg",
         [](const QString &file) {
             testfiles::writeFile(file, "jpeg");
             TPametSlozek::procZapomenVypisy();
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        TPametSlozek listings;
        const QString stored = QString::fromUtf8(c.stored);
        EXPECT_EQ(fcCestaKOtevreni(stored), QString(stored).replace(QLatin1Char('\\'), QLatin1Char('/')));
        EXPECT_EQ(listings.pocetVypisu(), 2);
        c.appear(QString::fromUtf8(c.file));
        EXPECT_EQ(fcCestaKOtevreni(stored), QString::fromUtf8(c.file));
        EXPECT_EQ(listings.pocetVypisu(), 4);
    }
    // Without an object that keeps listings, dropping them is nothing, and every lookup reads.
    TPametSlozek::procZapomenVypisy();
    const qint64 before = TPametSlozek::pocetCteniSlozek();
    fcCestaKOtevreni(QStringLiteral("OBRAZKY\\FOTO.JPG"));
    fcCestaKOtevreni(QStringLiteral("OBRAZKY\\FOTO.JPG"));
    EXPECT_EQ(TPametSlozek::pocetCteniSlozek() - before, 4);
}

TEST_F(StoredPicturePath, OnlyARegularFileIsAPictureFile)
{
    testfiles::FifoWatchdog fifo(inDir(QStringLiteral("Prace/Obrazky/roura.jpg")));
    ASSERT_TRUE(fifo.created());
    ASSERT_TRUE(QDir().mkpath(inDir(QStringLiteral("Prace/Obrazky/slozka.jpg"))));
    const QString foto = QFileInfo(inDir(QStringLiteral("Prace/Obrazky/foto.jpg"))).canonicalFilePath();
    const QString graf = QFileInfo(inDir(QStringLiteral("Spolecne/Graf.jpg"))).canonicalFilePath();

    const struct {
        QString stored;
        QString file;
    } cases[] = {
        // Every spelling of one file gives that one file.
        {"Obrazky/foto.jpg", foto},
        {".\\OBRAZKY\\foto.jpg", foto},
        {"řešení/../Obrazky/./foto.jpg", foto},
        {"..\\spolecne\\GRAF.JPG", graf},
        // Nothing else is a picture file: missing, a folder, a FIFO, a device.
        {"Obrazky/chybi.jpg", ""},
        {"obrazky", ""},
        {"Obrazky/slozka.jpg", ""},
        {"obrazky\\ROURA.jpg", ""},
        {"/dev/null", ""},
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(fcSouborObrazku(c.stored), c.file) << c.stored.toStdString();
    EXPECT_FALSE(fifo.hadToUnblock());
}

} // namespace
