#include "assembly/Shuffle.h"

#include "AssemblyFixtures.h"

#include <gtest/gtest.h>

namespace {

QStringList texts(const TOtazka &q)
{
    QStringList out;
    for (auto field : kOdpovedText)
        out << q.*field;
    return out;
}

QStringList pictures(const TOtazka &q)
{
    QStringList out;
    for (auto field : kOdpovedObrazek)
        out << q.*field;
    return out;
}

QString marks(const TOtazka &q)
{
    QString out;
    for (int i = 0; i < kPocetOdpovedi; ++i)
        if (q.*kOdpovedSpravna[i])
            out += QChar(u'a' + i);
    return out;
}

TEST(Shuffle, WorkedExampleLabelsMovesMarksAndReseedsEveryDraw)
{
    TOtazka q = closedQuestion("Hlavní město?", {"Praha", "Brno", "Ostrava"}, "b");
    // c), then a) (after drawing c) again, already placed), then b).
    ScriptedRandom random{2, 2, 0, 1};
    procABC(q, random);

    EXPECT_EQ(texts(q), QStringList({"a) Ostrava", "b) Praha", "c) Brno", "", "", "", "", "", ""}));
    EXPECT_EQ(marks(q), "c");
    EXPECT_EQ(pictures(q), QStringList(9));
    EXPECT_EQ(q.Otazka, "Hlavní město?");
    EXPECT_EQ(random.asked, std::vector<int>({3, 3, 3, 3}));
    EXPECT_EQ(random.randomizeCalls, 4);
    EXPECT_TRUE(random.exhausted());
}

TEST(Shuffle, PicturesTravelWithTheirAnswersAndPictureOnlyAnswerGetsBareLabel)
{
    TOtazka q = closedQuestion("Který obrázek?", {"Praha", "", "Ostrava"}, "b");
    q.obrB = "./Obrázky/b.jpg";
    q.obrC = "./Obrázky/c.jpg";
    ScriptedRandom random{1, 2, 0}; // new a) <- old b), new b) <- old c), new c) <- old a)
    procABC(q, random);

    EXPECT_EQ(texts(q).mid(0, 3), QStringList({"a) ", "b) Ostrava", "c) Praha"}));
    EXPECT_EQ(pictures(q).mid(0, 3), QStringList({"./Obrázky/b.jpg", "./Obrázky/c.jpg", ""}));
    EXPECT_EQ(marks(q), "a");
}

TEST(Shuffle, NineAnswersAllTakePart)
{
    QStringList answers;
    for (int i = 1; i <= 9; ++i)
        answers << QString("Odpověď %1").arg(i);
    TOtazka q = closedQuestion("Devět", answers, "bh");
    for (int i = 0; i < kPocetOdpovedi; ++i)
        q.*kOdpovedObrazek[i] = QString("%1.jpg").arg(i + 1);
    ScriptedRandom random{8, 7, 6, 5, 4, 3, 2, 1, 0}; // reverse order
    procABC(q, random);

    for (int i = 0; i < kPocetOdpovedi; ++i) {
        EXPECT_EQ(q.*kOdpovedText[i], QString("%1) Odpověď %2").arg(QChar(u'a' + i)).arg(9 - i));
        EXPECT_EQ(q.*kOdpovedObrazek[i], QString("%1.jpg").arg(9 - i));
    }
    EXPECT_EQ(marks(q), "bh"); // b) and h) trade places
    EXPECT_EQ(random.asked, std::vector<int>(9, 9));
}

TEST(Shuffle, SingleAnswerStaysAtA)
{
    TOtazka q = closedQuestion("Jedna", {"Jediná"}, "a");
    q.obrA = "a.jpg";
    ScriptedRandom random{0};
    procABC(q, random);

    EXPECT_EQ(texts(q), QStringList({"a) Jediná", "", "", "", "", "", "", "", ""}));
    EXPECT_EQ(pictures(q)[0], "a.jpg");
    EXPECT_EQ(marks(q), "a");
    EXPECT_EQ(random.asked, std::vector<int>({1}));
}

TEST(Shuffle, NoPresentAnswerLeavesTheRecordAlone)
{
    // A text of blanks alone is no answer; a mark on an absent answer stays where it is.
    TOtazka q = closedQuestion("Nic", {"", "  "}, "b");
    const TOtazka before = q;
    ScriptedRandom random; // any draw fails the test
    procABC(q, random);

    EXPECT_TRUE(sameRecord(q, before));
    EXPECT_EQ(random.randomizeCalls, 0);
}

TEST(Shuffle, GapIsClosedAndTheDrawEnds)
{
    // a) and c) present, b) missing: two placements; a draw of the gap is drawn again.
    TOtazka q = closedQuestion("Mezera", {"První", "", "Třetí"}, "c");
    q.obrA = "1.jpg";
    ScriptedRandom random{1, 2, 1, 0}; // gap, c), gap, a)
    procABC(q, random);

    EXPECT_EQ(texts(q), QStringList({"a) Třetí", "b) První", "", "", "", "", "", "", ""}));
    EXPECT_EQ(pictures(q).mid(0, 3), QStringList({"", "1.jpg", ""}));
    EXPECT_EQ(marks(q), "a");
    EXPECT_TRUE(random.exhausted());
}

TEST(Shuffle, WritingBackTheSavedFieldsRestoresTheRecord)
{
    TOtazka q = closedQuestion("Zpět", {"Jedna", "", "Tři", "Čtyři"}, "ad");
    q.obrB = "b.jpg";
    q.obrD = "d.jpg";
    q.BR = true;
    q.Poznamka = "pozn.";
    const TOtazka before = q;
    for (std::uint32_t seed = 1; seed <= 5; ++seed) {
        DefaultRandom random(seed);
        const TUlozeneOdpovedi saved = fcUlozOdpovedi(q);
        procABC(q, random);
        EXPECT_TRUE(q.A.startsWith("a) "));
        procObnovOdpovedi(q, saved);
        EXPECT_TRUE(sameRecord(q, before)) << "seed " << seed;
    }
}

} // namespace
