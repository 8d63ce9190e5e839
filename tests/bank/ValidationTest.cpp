/*
 * Checks the rules a question must meet before a bank is accepted. fcPlatnaDataOtazky returns the
 * messages for one question, in a fixed order. fcKontrolaNactenehoTestu collects them over a store
 * up to a given count, and fcPrvniNeplatnaOtazka names the first failing question, or 0 if none
 * fails.
 */
#include "bank/Validation.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// Every case passes 4 as the question number, so each expected text starts with "Otázka 4:" and
// "\r\n". The whole-store test reuses the gap message because its gap is also in question 4.
const QString kMezera = QStringLiteral("Otázka 4:\r\nOdpovědi musí být vyplněny bez vynechání.");
const QString kZnacka = QStringLiteral("Otázka 4:\r\nNemůže být zaškrtnuta prázdná odpověď.");
const QString kUzavrena = QStringLiteral("Otázka 4:\r\nMusí být definována otázka a nejméně dvě její odpovědi.");
const QString kOtevrena = QStringLiteral("Otázka 4:\r\nMusí být definována otázka.");

// A closed question with a text and the answers given by letters ("abd": a), b), d)).
TOtazka uzavrena(const char *odpovedi)
{
    TOtazka q;
    q.UZ = true;
    q.Otazka = QStringLiteral("Otázka");
    // Each letter indexes kOdpovedText by its offset from 'a'. For example, "abd" fills indices 0,
    // 1 and 3 and leaves c) empty. The letters used stay within a to i.
    for (const char *c = odpovedi; *c; ++c)
        q.*kOdpovedText[*c - 'a'] = QStringLiteral("odpověď");
    return q;
}

TEST(Validation, RulesOfOneQuestion)
{
    const struct {
        const char *nazev;
        std::function<TOtazka()> otazka;
        QStringList zpravy;
    } pripady[] = {
        {"closed without gaps", [] { return uzavrena("abcdefghi"); }, {}},
        {"gap reported once even with a second gap", [] { return uzavrena("abdfh"); }, {kMezera}},
        {"gap between h) and i)", [] { return uzavrena("abcdefgi"); }, {kMezera}},
        {"marked absent answer",
         [] { auto q = uzavrena("abc"); q.sprI = true; q.sprE = true; return q; }, {kZnacka}},
        {"marked absent c)", [] { auto q = uzavrena("ab"); q.sprC = true; return q; }, {kZnacka}},
        {"gap and mark: gap first",
         [] { auto q = uzavrena("abd"); q.sprE = true; return q; }, {kMezera, kZnacka}},
        {"pictures only",
         [] {
             TOtazka q;
             q.UZ = true;
             q.obrOtazka = "q.jpg";
             q.obrA = "a.jpg";
             q.obrB = "b.jpg";
             return q;
         },
         {}},
        {"only a), nothing more is tested",
         [] { auto q = uzavrena("a"); q.sprD = true; q.F = "x"; return q; }, {kUzavrena}},
        {"closed without question", [] { auto q = uzavrena("ab"); q.Otazka.clear(); return q; }, {kUzavrena}},
        {"question text of blanks is absent", [] { auto q = uzavrena("ab"); q.Otazka = "  \t "; return q; }, {kUzavrena}},
        {"answer text of blanks is absent", [] { auto q = uzavrena("abd"); q.C = "   "; return q; }, {kMezera}},
        {"open without anything", [] { TOtazka q; q.OT = true; q.Odpoved = "x"; return q; }, {kOtevrena}},
        {"open with a picture only", [] { TOtazka q; q.OT = true; q.obrOtazka = "q.jpg"; return q; }, {}},
        {"open without key answer", [] { TOtazka q; q.OT = true; q.Otazka = "Otázka"; return q; }, {}},
        {"excluded, whatever it holds",
         [] { auto q = uzavrena("a"); q.OT = true; q.Otazka.clear(); q.Vyrazeno = true; return q; }, {}},
        {"neither open nor closed", [] { return TOtazka(); }, {}},
    };
    // Each case lists every message in order, so a second gap or a fault past the first rule must
    // add no line. A closed question with under two answers yields only its own message.
    for (const auto &p : pripady)
        EXPECT_EQ(fcPlatnaDataOtazky(p.otazka(), 4), p.zpravy) << p.nazev;
}

TEST(Validation, WholeStoreInOrder)
{
    std::vector<TOtazka> otazky(6);
    otazky[1] = uzavrena("ab");
    otazky[2] = uzavrena("a");
    otazky[3].OT = true;
    otazky[4] = uzavrena("abd");
    otazky[5].OT = true; // beyond NrMax: not part of the bank

    // Question 1 passes, question 2 has one answer, question 3 is open without text, and question
    // 4 has a gap at c). Question 5 lies past the count of 4, so it adds nothing.
    const QStringList zpravy = fcKontrolaNactenehoTestu(otazky, 4);
    EXPECT_EQ(zpravy, (QStringList{"Otázka 2:\r\nMusí být definována otázka a nejméně dvě její odpovědi.",
                                   "Otázka 3:\r\nMusí být definována otázka.", kMezera}));
    EXPECT_EQ(fcPrvniNeplatnaOtazka(otazky, 4), 2);
    // A count of 1 checks only the valid first question, so the result is 0.
    EXPECT_EQ(fcPrvniNeplatnaOtazka(otazky, 1), 0);
    EXPECT_TRUE(fcKontrolaNactenehoTestu(otazky, 0).isEmpty());
}

} // namespace
