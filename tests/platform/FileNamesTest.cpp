#include "platform/FileNames.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace {

TEST(BareFileName, CutsAfterTheLastSeparatorOfEitherKind)
{
    const struct {
        QString path;
        QString expected;
    } cases[] = {
        {QStringLiteral("/home/ucitel/testy/fyzika.txt"), QStringLiteral("fyzika.txt")},
        {QStringLiteral("C:\\Testy\\fyzika.txt"), QStringLiteral("fyzika.txt")},
        {QStringLiteral("C:\\Testy/pod\\fyzika.zima.txt"), QStringLiteral("fyzika.zima.txt")},
        {QStringLiteral("/a\\b/c.txt"), QStringLiteral("c.txt")},
        {QStringLiteral("fyzika.txt"), QStringLiteral("fyzika.txt")},
        {QStringLiteral("C:\\Testy\\"), QString()},
        {QString(), QString()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(fcHoleJmenoSouboru(c.path), c.expected) << c.path.toStdString();
}

TEST(FileTimestamp, FourteenDigitsOnTheTwentyFourHourClock)
{
    const struct {
        QDateTime moment;
        QString expected;
    } cases[] = {
        {QDateTime(QDate(2018, 10, 19), QTime(9, 5, 7)), QStringLiteral("20181019090507")},
        {QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59)), QStringLiteral("20241231235959")},
        {QDateTime(QDate(2025, 1, 1), QTime(0, 0, 0)), QStringLiteral("20250101000000")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(fcCasovaZnacka(c.moment), c.expected);
}

TEST(Trimming, RemovesBlanksAndControlCharactersAtBothEnds)
{
    EXPECT_EQ(fcOrez(QStringLiteral(" \t a b \r\x01")), QStringLiteral("a b"));
    EXPECT_EQ(fcOrez(QStringLiteral("   ")), QString());
    // A no-break space is above U+0020 and stays.
    EXPECT_EQ(fcOrez(QStringLiteral("\u00A0x ")), QStringLiteral("\u00A0x"));
}

} // namespace

namespace {

// Sets the default locale for one test and puts the previous one back.
class DefaultLocale {
public:
    explicit DefaultLocale(const QLocale &locale) { QLocale::setDefault(locale); }
    ~DefaultLocale() { QLocale::setDefault(m_previous); }

private:
    QLocale m_previous;
};

TEST(ShortDate, TheLocalesFormatWithTheYearInFourDigits)
{
    const struct {
        QLocale locale;
        QString expected;
    } cases[] = {
        // Qt's own short formats write two digits here ("05.03.24", "3/5/24").
        {QLocale(QLocale::Czech, QLocale::CzechRepublic), QStringLiteral("05.03.2024")},
        {QLocale(QLocale::Slovak, QLocale::Slovakia), QStringLiteral("5. 3. 2024")},
        {QLocale(QLocale::English, QLocale::UnitedStates), QStringLiteral("3/5/2024")},
        // Formats with a four-digit year already stay as they are.
        {QLocale(QLocale::English, QLocale::UnitedKingdom), QStringLiteral("05/03/2024")},
        {QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("2024/03/05")},
    };
    for (const auto &c : cases) {
        DefaultLocale locale(c.locale);
        EXPECT_EQ(fcKratkeDatum(QDate(2024, 3, 5)), c.expected) << c.locale.name().toStdString();
    }
}

// Characters named in a message: those that show as themselves with their code, those that
// show nothing alone by their code only, a character outside the BMP whole, and past the limit
// only counted.
TEST(CharacterList, NamesEachCharacterByItselfAndItsCode)
{
    const struct {
        QString characters;
        int most;
        QString expected;
    } cases[] = {
        {QStringLiteral("Ω²→"), 20, QStringLiteral("Ω\u00A0(U+03A9), ²\u00A0(U+00B2), →\u00A0(U+2192)")},
        {QStringLiteral("\u200B\u2028\u0301\u2009\u0085"), 20, QStringLiteral("U+200B, U+2028, U+0301, U+2009, U+0085")},
        {QStringLiteral("😀𝑥"), 20, QStringLiteral("😀\u00A0(U+1F600), 𝑥\u00A0(U+1D465)")},
        {QStringLiteral("αβγδ"), 2, QStringLiteral("α\u00A0(U+03B1), β\u00A0(U+03B2) a další, celkem 4 znaky")},
        {QStringLiteral("αβγδε"), 2, QStringLiteral("α\u00A0(U+03B1), β\u00A0(U+03B2) a další, celkem 5 znaků")},
        {QStringLiteral("αβ"), 2, QStringLiteral("α\u00A0(U+03B1), β\u00A0(U+03B2)")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(fcVycetZnaku(c.characters, c.most), c.expected) << c.characters.toStdString();
}

} // namespace
