#include "assembly/Draw.h"

#include "AssemblyFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <set>
#include <vector>

namespace {

// The kinds of record a store holds, with the draw category each belongs to.
struct Kind {
    bool ot, uz, br;
    int category; // -1: counted nowhere, never drawn
};
constexpr Kind kOpen{true, false, false, kKatOT};
constexpr Kind kClosed{false, true, false, kKatUZ};
constexpr Kind kOpenSafety{true, false, true, kKatOTBR};
constexpr Kind kClosedSafety{false, true, true, kKatUZBR};
constexpr Kind kNoKind{false, false, false, -1};

TEST(Draw, EachRecordBelongsToTheCategoryOfItsFlags)
{
    const struct {
        const char *name;
        bool ot, uz, br;
        std::array<bool, 4> in; // open, closed, open safety-relevant, closed safety-relevant
    } cases[] = {
        {"open", true, false, false, {true, false, false, false}},
        {"closed", false, true, false, {false, true, false, false}},
        {"open safety-relevant", true, false, true, {false, false, true, false}},
        {"closed safety-relevant", false, true, true, {false, false, false, true}},
        {"neither open nor closed", false, false, false, {false, false, false, false}},
        {"only safety-relevant", false, false, true, {false, false, false, false}},
    };
    for (const auto &c : cases) {
        TOtazka q;
        q.OT = c.ot;
        q.UZ = c.uz;
        q.BR = c.br;
        for (int g = 0; g < kPocetKategorii; ++g)
            EXPECT_EQ(fcVKategorii(q, g), c.in[g]) << c.name << ", category " << g;
        // No category outside the four.
        EXPECT_FALSE(fcVKategorii(q, -1)) << c.name;
        EXPECT_FALSE(fcVKategorii(q, kPocetKategorii)) << c.name;
    }
}

// A store on the heap (it is large) with NrMax questions; it knows the category of each.
struct Store {
    std::unique_ptr<TZasobnikOtazek> records = std::make_unique<TZasobnikOtazek>();
    int NrMax = 0;
    std::vector<int> categories{-1}; // by record; record 0 is scratch

    TOtazka &operator[](int i) { return (*records)[i]; }
    void add(const Kind &kind)
    {
        TOtazka &q = (*records)[++NrMax];
        q.OT = kind.ot;
        q.UZ = kind.uz;
        q.BR = kind.br;
        q.Otazka = QString("Otázka %1").arg(NrMax);
        categories.push_back(kind.category);
    }
    int category(int q) const { return categories.at(q); }
};

// The four categories in a repeating pattern plus now and then a record of no category.
Store mixedStore(int n)
{
    const Kind pattern[] = {kOpen, kClosed, kOpenSafety, kClosedSafety, kNoKind};
    Store s;
    for (int i = 0; i < n; ++i)
        s.add(pattern[i % 5]);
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
                ++got.at(s.category(q));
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
    s.add(kOpen);         // 1
    s.add(kClosed);       // 2
    s.add(kOpen);         // 3
    s.add(kClosedSafety); // 4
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
    s.add(kOpen);
    s.add(kOpen);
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
