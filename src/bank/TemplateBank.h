#pragma once

#include <QString>
#include <QStringList>

// The template bank that "Expertně" writes for users who edit a question bank by hand: the
// bank header lines, a long comment that explains the format with examples, and one
// separator line.

// The nine example question blocks between their ten separator lines (51 lines), as a bank
// file holds them. The template comment shows them commented out; the help text's sample
// bank shows them as they are.
QStringList fcUkazkoveBloky();

// The template comment: 106 lines, each beginning with "#", joined by CR LF (no CR LF after
// the last line).
QString fcExpertniNapoveda();

// The 111 lines of the template bank file: "$Examoid", the name, the given date, the author,
// the 106 comment lines and the separator line.
QStringList fcRadkySablony(const QString &datum);
