#include "assembly/Draw.h"

#include "AssemblyFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>

namespace {

// A store on the heap (it is large) with NrMax questions in a repeating pattern of the four
// categories plus now and then a record of no category.
struct Store {
    std::unique_ptr<TZasobnikOtazek> records = std::make_unique<TZasobnikOtazek>();
    int NrMax = 0;

    TOtazka &operator[](int i) { return (*records)[i]; }
    void add(bool ot, bool uz, bool br)
    {
        TOtazka &q = (*records)[++NrMax];
        q.OT = ot;
        q.UZ = uz;
        q.BR = br;
        q.Otazka = QString("Otázka %1").arg(NrMax);
    }
    int category(int q) const
    {
        for (int g = 0; g < kPocetKategorii; ++g)
            if (fcVKategorii((*records)[q], g))
                return g;
        return -1;
    }
};

Store mixedStore(int n)
{
    Store s;
    for (int i = 0; i < n; ++i) {
        switch (i % 5) {
        case 0: s.add(true, false, false); break;
        case 1: s.add(false, true, false); break;
        case 2: s.add(true, false, true); break;
        case 3: s.add(false, true, true); break;
        default: s.add(false, false, false); break; // counted nowhere, never drawn
        }
    }
    return s;
}

TEST(Draw, EachVariantHasExactCountsDistinctQuestionsAndLeavesNoMarks)
{
    Store s = mixedStore(60); // 12 of each category
    const TPozadovanePocty pocty{3, 12, 2, 1};
    const std::array<int, 4> wanted{3, 12, 2, 1};
    for (std::uint32_t seed = 1; seed <= 10; ++seed) {
        DefaultRandom random(seed);
        std::vector<int> first, second;
        ASSERT_TRUE(fcLosujVariantu(*s.records, s.NrMax, pocty, random, first));
        ASSERT_TRUE(fcLosujVariantu(*s.records, s.NrMax, pocty, random, second));
        for (const auto *mMem : {&first, &second}) {
            ASSERT_EQ(mMem->size(), 18u) << "seed " << seed;
            std::array<int, 4> got{};
            for (int q : *mMem)
                ++got[s.category(q)];
            EXPECT_EQ(got, wanted) << "seed " << seed;
            EXPECT_EQ(std::set<int>(mMem->begin(), mMem->end()).size(), mMem->size()) << "seed " << seed;
        }
        // All twelve closed questions recur in the second variant.
        std::set<int> a(first.begin(), first.end()), b(second.begin(), second.end());
        std::vector<int> common;
        std::set_intersection(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(common));
        EXPECT_GE(common.size(), 12u) << "seed " << seed;
        for (int q = 0; q <= s.NrMax; ++q)
            ASSERT_FALSE(s[q].Vygenerovano) << "record " << q;
    }
}

TEST(Draw, AcceptanceRuleFollowsCategoryThenQuestion)
{
    Store s;
    s.add(true, false, false); // 1 open
    s.add(false, true, false); // 2 closed
    s.add(true, false, false); // 3 open
    s.add(false, true, true);  // 4 closed safety-relevant
    ScriptedRandom random{
        1, 0, // closed asked, record 1 is open: rejected
        1, 1, // closed, record 2: accepted
        1, 1, // closed again: none still to draw in that category, rejected
        0, 3, // open, record 4 is closed safety-relevant: rejected
        0, 2, // open, record 3: accepted
        0, 2, // open, record 3 again: already drawn
        2, 0, // open safety-relevant: none asked
        0, 0, // open, record 1: accepted
    };
    std::vector<int> mMem;
    std::vector<int> progress;
    ASSERT_TRUE(fcLosujVariantu(*s.records, s.NrMax, TPozadovanePocty{2, 1, 0, 0}, random, mMem,
                                [&](int zbyva) { progress.push_back(zbyva); }));
    EXPECT_EQ(mMem, std::vector<int>({2, 3, 1}));
    EXPECT_TRUE(random.exhausted());
    EXPECT_EQ(random.asked[0], 4);
    EXPECT_EQ(random.asked[1], 4); // Random(NrMax)
    EXPECT_EQ(progress, std::vector<int>({3, 2, 1, 0}));
    EXPECT_EQ(random.randomizeCalls, 0); // the run seeds once, not the draw
}

TEST(Draw, ExcludedQuestionsAreDrawnAndNothingRequestedDrawsNothing)
{
    Store s;
    s.add(true, false, false);
    s.add(true, false, false);
    s[1].Vyrazeno = s[2].Vyrazeno = true;
    DefaultRandom random(7);
    std::vector<int> mMem;
    ASSERT_TRUE(fcLosujVariantu(*s.records, s.NrMax, TPozadovanePocty{2, 0, 0, 0}, random, mMem));
    EXPECT_EQ(std::set<int>(mMem.begin(), mMem.end()), std::set<int>({1, 2}));

    ScriptedRandom none;
    ASSERT_TRUE(fcLosujVariantu(*s.records, s.NrMax, TPozadovanePocty{}, none, mMem));
    EXPECT_TRUE(mMem.empty());
}

TEST(Draw, ShortfallIsRefusedBeforeAnythingChanges)
{
    Store s = mixedStore(20); // 4 of each category
    s[1].Vyrazeno = true;     // excluded questions still count
    struct Case {
        TPozadovanePocty pocty;
        QString message;
    } cases[] = {
        {{4, 4, 4, 4}, ""},
        {{7, 0, 0, 0},
         "Sestavu nelze provést: test obsahuje méně otevřených otázek (4), než kolik jich má sestava "
         "obsahovat (7)."},
        {{0, 5, 0, 0},
         "Sestavu nelze provést: test obsahuje méně uzavřených otázek (4), než kolik jich má sestava "
         "obsahovat (5)."},
        {{0, 0, 5, 0},
         "Sestavu nelze provést: test obsahuje méně otevřených bezpečnostně-relevantních otázek (4), než "
         "kolik jich má sestava obsahovat (5)."},
        {{0, 5, 0, 9},
         "Sestavu nelze provést: test obsahuje méně uzavřených otázek (4), než kolik jich má sestava "
         "obsahovat (5).\r\n"
         "Sestavu nelze provést: test obsahuje méně uzavřených bezpečnostně-relevantních otázek (4), "
         "než kolik jich má sestava obsahovat (9)."},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(fcKontrolaPoctu(*s.records, s.NrMax, c.pocty), c.message);
        if (c.message.isEmpty())
            continue;
        ScriptedRandom random; // any draw fails the test
        std::vector<int> mMem{99};
        EXPECT_FALSE(fcLosujVariantu(*s.records, s.NrMax, c.pocty, random, mMem));
        EXPECT_TRUE(mMem.empty());
    }
    // Questions above NrMax are not part of the bank.
    EXPECT_FALSE(fcKontrolaPoctu(*s.records, 4, TPozadovanePocty{2, 0, 0, 0}).isEmpty());
}

} // namespace
