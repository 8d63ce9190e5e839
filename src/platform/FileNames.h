#pragma once

#include <QDateTime>
#include <QString>

// Small helpers that several parts of the program share.

// The path with everything up to and including its last "/" or "\" removed.
QString fcHoleJmenoSouboru(const QString &path);

// The local date and time as 14 digits: year, month, day, hour (24-hour clock), minute, second.
QString fcCasovaZnacka(const QDateTime &moment);

// The date in the locale's short format, the year always in four digits: a Czech desktop
// shows "05.03.2024" where Qt's own short format for Czech gives "05.03.24".
QString fcKratkeDatum(const QDate &date);

// Trimming as the program does it everywhere: every character up to U+0020 (blanks and
// control characters) is removed from both ends.
QString fcOrez(const QString &text);
// The same, as a view into the text.
QStringView fcOrezPohled(QStringView text);

// The characters of a text named one by one for a message, in the order they stand: each as
// itself and its code, parted by a no-break space ("Ω (U+03A9)"), one that shows nothing by its
// code alone ("U+200B" for a zero-width space), joined by ", ". After the first `nejvice` of
// them, the rest are counted.
QString fcVycetZnaku(const QString &znaky, int nejvice = 20);
