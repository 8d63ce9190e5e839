/*
 * Tests the answer-signature helpers: the table from procVarianty, the signature fcPodpisBloku
 * builds from a block's lines, and the normalised form fcTestujUZOdpoved gives one closed-answer
 * line. Each case is a row in a table, and its input is added to the failure message.
 */
#include "bank/AnswerSignature.h"

#include <QSet>

#include <gtest/gtest.h>

namespace {

TEST(AnswerSignature, TableHoldsEverySignatureOnceAndThreeEmptyEntries)
{
    const QStringList tabulka = procVarianty();
    // 1025 entries with 3 empty ones give 1022 non-empty signatures plus the empty one, which is
    // the 1023 distinct values checked next.
    ASSERT_EQ(tabulka.size(), 1025);
    EXPECT_EQ(tabulka.count(QString()), 3);

    const QSet<QString> mnozina(tabulka.cbegin(), tabulka.cend());
    EXPECT_EQ(mnozina.size(), 1023) << "1022 distinct signatures and the empty one";
    // Counts signatures by how many letters they hold, from 1 to 9; index 0 stays unused because
    // empty signatures are skipped.
    int podleDelky[10] = {};
    for (const QString &podpis : mnozina) {
        if (podpis.isEmpty())
            continue;
        EXPECT_TRUE(podpis.startsWith(QLatin1Char('a'))) << podpis.toStdString();
        const QString pismena = QString(podpis).remove(QLatin1Char('@'));
        // With '@' removed, the letters must be a prefix of "abcdefghi", so they are in order with
        // no gap. With no "@@", each letter may be followed by at most one '@', which gives 2^n
        // signatures for n letters: 2+4+…+512 = 1022.
        EXPECT_EQ(pismena, QStringLiteral("abcdefghi").left(pismena.size())) << podpis.toStdString();
        EXPECT_FALSE(podpis.contains(QLatin1String("@@"))) << podpis.toStdString();
        ++podleDelky[pismena.size()];
    }
    for (int n = 1; n <= 9; ++n)
        EXPECT_EQ(podleDelky[n], 1 << n) << n << " letters";

    for (const char *clen : {"a", "a@", "ab", "a@b@", "abcdefghi", "a@b@c@d@e@f@g@h@i@"})
        EXPECT_TRUE(mnozina.contains(QString::fromLatin1(clen))) << clen;
    for (const char *cizi : {"b", "ac", "a@@", "@a", "abcdefghij", "A"})
        EXPECT_FALSE(mnozina.contains(QString::fromLatin1(cizi))) << cizi;
}

TEST(AnswerSignature, SignatureOfABlock)
{
    const struct {
        QStringList radky;
        QString podpis;
    } pripady[] = {
        {{"a) x", "*b) y", "@pic", "c) z"}, "ab@c"},
        {{"a) x", "@"}, "a@"},
        // A one-character line and an empty line add nothing; a plain line neither.
        {{"a", "", "text", "a)"}, "a"},
        // All three tests are made on every line: ")" in 2nd and 3rd place, and a leading "@".
        {{"a))"}, "a)"},
        {{"@a)"}, "a@"},
        {{"xa) text"}, "a"},
        {{"A) Text"}, "A"},
    };
    // Per the expected values, the ')' tests add their letter before the leading-'@' test adds
    // '@': "@a)" gives "a@", not "@a".
    for (const auto &p : pripady)
        EXPECT_EQ(fcPodpisBloku(p.radky), p.podpis) << p.radky.join(" | ").toStdString();
}

TEST(AnswerSignature, AnswerLineNormalised)
{
    const struct {
        QString radek;
        QString vysledek;
    } pripady[] = {
        {"a) Text", "-aText"},
        {"*c)  Text ", "+cText"},
        {"a)", "-a"},
        {"*i)x", "+ix"},
        {"i)\tx\t", "-ix"},
        // Not answer lines.
        {"A) Text", ""},
        {"j) Text", ""},
        {"1) Text", ""},
        {"*j) Text", ""},
        {"**a) x", ""},
        {"xa) text", ""},
        {" a) x", ""},
        {"*a", ""},
        {"a", ""},
        {"", ""},
    };
    // An answer line is an optional single '*', a letter from a to i and ')'. The result is '+' or
    // '-', the letter and the trimmed text. Any other line gives an empty string.
    for (const auto &p : pripady)
        EXPECT_EQ(fcTestujUZOdpoved(p.radek), p.vysledek) << p.radek.toStdString();
}

} // namespace
