#include "bank/RelativePath.h"

#include <QDir>

#include <gtest/gtest.h>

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

} // namespace
