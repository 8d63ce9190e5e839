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

} // namespace
