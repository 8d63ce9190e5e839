/*
 * Shared text helpers. They take the file name from a path with either separator, write a fixed
 * 14-digit timestamp, and give the locale's short date with a four-digit year. They also trim
 * characters up to U+0020 from both ends (fcOrez builds on the view version) and build a Czech
 * message naming characters one by one.
 */
#include "platform/FileNames.h"

#include <QLocale>
#include <QStringList>

QString fcHoleJmenoSouboru(const QString &path)
{
    // With no separator, last stays -1 and the whole path comes back. For "a/b\c.txt" last ends at
    // 3, giving "c.txt"; a path ending in a separator gives an empty name.
    qsizetype last = -1;
    for (qsizetype i = 0; i < path.size(); ++i)
        if (path[i] == QLatin1Char('/') || path[i] == QLatin1Char('\\'))
            last = i;
    return last < 0 ? path : path.mid(last + 1);
}

QString fcCasovaZnacka(const QDateTime &moment)
{
    return moment.toString(QStringLiteral("yyyyMMddHHmmss"));
}

QString fcKratkeDatum(const QDate &date)
{
    // Every run of "y" outside a quoted literal becomes "yyyy".
    const QString format = QLocale().dateFormat(QLocale::ShortFormat);
    QString fourDigits;
    bool quoted = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        // A quote flips the state before the test, so both quote characters are copied as they
        // stand.
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        if (quoted || c != QLatin1Char('y')) {
            fourDigits += c;
            continue;
        }
        // A whole run of "y" collapses into one "yyyy": "dd.MM.yy" becomes "dd.MM.yyyy".
        while (i + 1 < format.size() && format[i + 1] == QLatin1Char('y'))
            ++i;
        fourDigits += QStringLiteral("yyyy");
    }
    return QLocale().toString(date, fourDigits);
}

QStringView fcOrezPohled(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    // " \tab\n" gives "ab"; a text of blanks only gives an empty view, since begin meets end.
    while (begin < end && text[begin].unicode() <= 0x20)
        ++begin;
    while (end > begin && text[end - 1].unicode() <= 0x20)
        --end;
    return text.sliced(begin, end - begin);
}

QString fcOrez(const QString &text)
{
    const QStringView trimmed = fcOrezPohled(text);
    // A text with nothing to trim is shared, not copied.
    return trimmed.size() == text.size() ? text : trimmed.toString();
}

QString fcVycetZnaku(const QString &znaky, int nejvice)
{
    QStringList vycet;
    int pocet = 0;
    for (qsizetype i = 0; i < znaky.size(); ++i) {
        char32_t c = znaky[i].unicode();
        // A surrogate pair counts as one character. A lone surrogate counts alone and falls under
        // Other_Surrogate, so only its code is shown.
        if (QChar::isHighSurrogate(c) && i + 1 < znaky.size() && znaky[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(znaky[i], znaky[i + 1]);
            ++i;
        }
        // Characters past the limit are still counted for the closing total, but not listed.
        if (++pocet > nejvice)
            continue;
        const QString kod = QStringLiteral("U+%1").arg(uint(c), 4, 16, QLatin1Char('0')).toUpper();
        // Marks, blanks of every width, control and format characters show nothing alone.
        switch (QChar::category(c)) {
        case QChar::Mark_NonSpacing:
        case QChar::Mark_SpacingCombining:
        case QChar::Mark_Enclosing:
        case QChar::Separator_Space:
        case QChar::Separator_Line:
        case QChar::Separator_Paragraph:
        case QChar::Other_Control:
        case QChar::Other_Format:
        case QChar::Other_Surrogate:
        case QChar::Other_PrivateUse:
        case QChar::Other_NotAssigned:
            vycet << kod;
            break;
        default:
            // A no-break space keeps the character and its code on one line of the message.
            vycet << QString::fromUcs4(&c, 1) + QStringLiteral("\u00A0(") + kod + QLatin1Char(')');
        }
    }
    QString text = vycet.join(QStringLiteral(", "));
    // With nejvice 20 and 25 characters, 20 are listed, then " a další, celkem 25 znaků". Counts 2
    // to 4 take "znaky", as Czech plurals need.
    if (pocet > nejvice)
        text += QStringLiteral(" a další, celkem %1 %2")
                    .arg(pocet)
                    .arg(pocet >= 2 && pocet <= 4 ? QStringLiteral("znaky") : QStringLiteral("znaků"));
    return text;
}
