#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

// Closed answers: the answer lines a) to i) of a closed question and the table of the
// answer signatures that a closed-answer block may have.

// Number of entries of the answer signature table.
inline constexpr int kPocetVariant = 1025;

// The answer signature table: every string of the first n letters of "abcdefghi" in order
// (n = 1 to 9), each letter optionally followed by one "@" (1022 strings, grouped by n),
// then three empty strings, so that an empty signature is found as well.
QStringList procVarianty();

// The answer signature of a block of lines, built line by line: the 1st character when the
// 2nd is ")", the 2nd character when the 3rd is ")", and "@" when the 1st is "@".
QString fcPodpisBloku(const QStringList &mRadky);

// An answer line in normalised form: "+" (marked correct by a leading "*") or "-", the
// letter, then the answer text trimmed; the empty string when the line is no answer line.
QString fcTestujUZOdpoved(const QString &mRadek);

// The parts of an answer line: whether it is marked correct, its letter and its trimmed text
// (a view into the line); false when the line is no answer line.
struct TCastiUZOdpovedi {
    bool spravna = false;
    QChar pismeno;
    QStringView text;
};
bool fcCastiUZOdpovedi(QStringView mRadek, TCastiUZOdpovedi *casti);
