#include "bank/LostPictures.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

#include <vector>

// Found by the argument's type wherever a test prints a lost picture.
void PrintTo(const TZtracenyObrazek &z, std::ostream *os)
{
    *os << "question " << z.otazka << " slot " << z.slot << " " << z.cesta.toStdString();
}

namespace {

TEST(LostPictures, ANoteForTheSameSlotReplacesTheOlderAndForgettingTakesOnlyThatSlot)
{
    QList<TZtracenyObrazek> ztracene;
    procZaznamenejZtraceny(ztracene, 3, 0, QStringLiteral("obr/a.jpg"));
    procZaznamenejZtraceny(ztracene, 3, 2, QStringLiteral("obr/b.jpg"));
    procZaznamenejZtraceny(ztracene, 4, 0, QStringLiteral("obr/c.jpg"));
    procZaznamenejZtraceny(ztracene, 3, 0, QStringLiteral("obr/nova.jpg")); // lost again under a new path
    EXPECT_EQ(ztracene, (QList<TZtracenyObrazek>{{3, 2, QStringLiteral("obr/b.jpg")},
                                                 {4, 0, QStringLiteral("obr/c.jpg")},
                                                 {3, 0, QStringLiteral("obr/nova.jpg")}}));

    procZapomenZtraceny(ztracene, 3, 2);
    procZapomenZtraceny(ztracene, 5, 0); // nothing noted there
    EXPECT_EQ(ztracene, (QList<TZtracenyObrazek>{{4, 0, QStringLiteral("obr/c.jpg")},
                                                 {3, 0, QStringLiteral("obr/nova.jpg")}}));
}

// Which lost pictures the save names: every one it would leave out without the user's choice.
TEST(LostPictures, TheSaveNamesThoseOfQuestionsItWritesWhoseSlotIsStillEmpty)
{
    std::vector<TOtazka> store(8);
    store[1].UZ = true;
    store[1].A = QStringLiteral("ano");
    store[2].UZ = true;
    store[2].Otazka = QStringLiteral("vyřazená uživatelem");
    store[2].Vyrazeno = true;
    store[3].OT = true;
    store[4].UZ = true;
    store[4].obrC = QStringLiteral("obr/nahradni.jpg"); // the user has put a new picture there
    store[5].UZ = true;
    store[5].Vyrazeno = true; // excluded by the save: nothing is left but what was lost
    store[7].OT = true; // beyond the bank

    const struct {
        TZtracenyObrazek lost;
        bool named;
        const char *why;
    } cases[] = {
        {{5, 2, QStringLiteral("obr/5a.jpg")}, true, "the save, not the user, left out the emptied question"},
        {{1, 0, QStringLiteral("obr/1.jpg")}, true, "the question's picture"},
        {{1, 10, QStringLiteral("obr/1i.jpg")}, true, "answer I of a closed question"},
        {{2, 0, QStringLiteral("obr/2.jpg")}, false, "the user left the question out"},
        {{3, 1, QStringLiteral("obr/3.jpg")}, true, "the open answer of an open question"},
        {{3, 3, QStringLiteral("obr/3b.jpg")}, false, "an answer of a question the user made open"},
        {{1, 1, QStringLiteral("obr/1o.jpg")}, false, "the open answer of a question the user made closed"},
        {{4, 4, QStringLiteral("obr/4c.jpg")}, false, "the slot holds a new picture"},
        {{7, 0, QStringLiteral("obr/7.jpg")}, false, "the question is not part of the bank"},
    };
    QList<TZtracenyObrazek> noted;
    for (const auto &c : cases)
        noted << c.lost;
    const QList<TZtracenyObrazek> named = fcZtraceneObrazkyUlozeni(noted, store, 5);
    for (const auto &c : cases)
        EXPECT_EQ(named.contains(c.lost), c.named) << c.why;
    // In the order of the questions and their slots.
    EXPECT_EQ(named, (QList<TZtracenyObrazek>{cases[1].lost, cases[2].lost, cases[4].lost, cases[0].lost}));
}

TEST(LostPictures, TheQuestionNamesEachPictureByQuestionPartAndPath)
{
    const QStringList lines = fcZpravaZtracenychObrazku({{1, 0, QStringLiteral("./Obrazky/schema1.jpg")},
                                                         {2, 1, QStringLiteral("Obrazky\\odpoved.jpg")},
                                                         {12, 2, QStringLiteral("obr/a.jpg")},
                                                         {12, 10, QStringLiteral("obr/i.jpg")}})
                                  .split(QStringLiteral("\r\n"));
    ASSERT_GT(lines.size(), 5);
    EXPECT_EQ(lines.mid(1, 4), QStringList({QStringLiteral("otázka 1, zadání: ./Obrazky/schema1.jpg"),
                                            QStringLiteral("otázka 2, odpověď: Obrazky\\odpoved.jpg"),
                                            QStringLiteral("otázka 12, odpověď A: obr/a.jpg"),
                                            QStringLiteral("otázka 12, odpověď I: obr/i.jpg")}));
    EXPECT_EQ(lines[5], QString());
    EXPECT_TRUE(lines.last().endsWith(u'?'));
}

// A bank copied without its pictures' folder can lose hundreds: the box names the first ones
// and the count, so that it still fits the screen.
TEST(LostPictures, AVeryLongListNamesTheFirstFortyAndTheCount)
{
    QList<TZtracenyObrazek> ztracene;
    for (int i = 1; i <= 300; ++i)
        ztracene.append({i, 0, QStringLiteral("obr/%1.jpg").arg(i)});
    const QStringList lines = fcZpravaZtracenychObrazku(ztracene).split(QStringLiteral("\r\n"));
    EXPECT_EQ(lines[40], QStringLiteral("otázka 40, zadání: obr/40.jpg"));
    EXPECT_EQ(lines[41], QStringLiteral("… a další, celkem 300 obrázků"));
    EXPECT_FALSE(lines.join(QLatin1Char('\n')).contains(QStringLiteral("obr/41.jpg")));
    EXPECT_LT(lines.size(), 50);

    // Forty are all named.
    const QStringList forty = fcZpravaZtracenychObrazku(ztracene.mid(0, 40)).split(QStringLiteral("\r\n"));
    EXPECT_EQ(forty[40], QStringLiteral("otázka 40, zadání: obr/40.jpg"));
    EXPECT_EQ(forty[41], QString());
}

} // namespace
