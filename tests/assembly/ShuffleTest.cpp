#include "assembly/Shuffle.h"

#include "AssemblyFixtures.h"
#include "QtPrinters.h"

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

// The first entries of the nine answer positions; the rest are empty.
QStringList nine(const QStringList &first)
{
    QStringList out = first;
    while (out.size() < kPocetOdpovedi)
        out << QString();
    return out;
}

QStringList numbered(const QString &pattern, const std::vector<int> &numbers)
{
    QStringList out;
    for (int n : numbers)
        out << pattern.arg(n);
    return out;
}

// Each new position a) on takes the answer of a drawn old position; a draw of an answer
// already placed, or of a gap, is drawn again. The generator is reseeded before every draw.
TEST(Shuffle, LabelsMoveAnswersPicturesAndMarksTogether)
{
    const QStringList nineAnswers = numbered(QStringLiteral("Odpověď %1"), {1, 2, 3, 4, 5, 6, 7, 8, 9});
    const QStringList ninePictures = numbered(QStringLiteral("%1.jpg"), {1, 2, 3, 4, 5, 6, 7, 8, 9});
    const struct {
        const char *name;
        QStringList answers, pictures; // by old position
        QString correct;
        std::vector<int> draws;
        QStringList texts, shownPictures; // by new position
        QString marks;
        std::vector<int> asked;
    } cases[] = {
        // c), then a) (after drawing c) again, already placed), then b).
        {"worked example", {"Praha", "Brno", "Ostrava"}, {}, "b", {2, 2, 0, 1},
         {"a) Ostrava", "b) Praha", "c) Brno"}, {}, "c", {3, 3, 3, 3}},
        // An answer that is a picture only gets its label alone.
        {"pictures travel with their answers", {"Praha", "", "Ostrava"}, {"", "./Obrázky/b.jpg", "./Obrázky/c.jpg"},
         "b", {1, 2, 0}, {"a) ", "b) Ostrava", "c) Praha"}, {"./Obrázky/b.jpg", "./Obrázky/c.jpg", ""}, "a",
         {3, 3, 3}},
        // Reverse order: b) and h) trade places.
        {"nine answers all take part", nineAnswers, ninePictures, "bh", {8, 7, 6, 5, 4, 3, 2, 1, 0},
         {"a) Odpověď 9", "b) Odpověď 8", "c) Odpověď 7", "d) Odpověď 6", "e) Odpověď 5", "f) Odpověď 4",
          "g) Odpověď 3", "h) Odpověď 2", "i) Odpověď 1"},
         numbered(QStringLiteral("%1.jpg"), {9, 8, 7, 6, 5, 4, 3, 2, 1}), "bh", std::vector<int>(9, 9)},
        {"a single answer stays at a)", {"Jediná"}, {"a.jpg"}, "a", {0}, {"a) Jediná"}, {"a.jpg"}, "a", {1}},
        // a) and c) present, b) missing: two placements; a draw of the gap is drawn again.
        {"a gap is closed and the draw ends", {"První", "", "Třetí"}, {"1.jpg"}, "c", {1, 2, 1, 0},
         {"a) Třetí", "b) První"}, {"", "1.jpg"}, "a", {3, 3, 3, 3}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TOtazka q = closedQuestion("Otázka?", c.answers, c.correct);
        for (qsizetype i = 0; i < c.pictures.size(); ++i)
            q.*kOdpovedObrazek[i] = c.pictures[i];
        ScriptedRandom random;
        for (int value : c.draws)
            random.push(value);
        procABC(q, random);

        EXPECT_EQ(texts(q), nine(c.texts));
        EXPECT_EQ(pictures(q), nine(c.shownPictures));
        EXPECT_EQ(marks(q), c.marks);
        EXPECT_EQ(q.Otazka, "Otázka?");
        EXPECT_EQ(random.asked, c.asked);
        EXPECT_EQ(random.randomizeCalls, int(c.asked.size()));
        EXPECT_TRUE(random.exhausted());
    }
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
