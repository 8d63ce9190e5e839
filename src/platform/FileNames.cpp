#include "platform/FileNames.h"

#include <QLocale>

QString fcHoleJmenoSouboru(const QString &path)
{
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
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        if (quoted || c != QLatin1Char('y')) {
            fourDigits += c;
            continue;
        }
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
