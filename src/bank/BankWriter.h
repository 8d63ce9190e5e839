#pragma once

#include "bank/Question.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <span>

// Writing a question bank: the lines of the file and the checks made before writing it.
// The stores passed in hold records 0 to at least NrMax; questions are records 1 to NrMax.

// The message when the test name, author or date is missing.
inline const QString kZpravaHlavickaBanky =
    QStringLiteral("Je nutno uvést jméno autora, název a datum editace testu.");

// The test name, author and date are all given; a value of blanks alone counts as missing.
bool fcHlavickaBankyZadana(const QString &testNazev, const QString &testAutor, const QString &testDatum);

// The question has no content: no text, key answer, answer, picture or note, and no answer
// marked correct (the safety, open and closed flags do not count). The window excludes
// such questions before saving.
bool fcOtazkaBezObsahu(const TOtazka &q);

// Nothing to write: NrMax is 0 or every question 1 to NrMax is excluded.
bool fcPrazdnyTest(std::span<const TOtazka> otazky, int NrMax);

// The message listing the questions (store indexes) that are not excluded and lack a
// correct answer: closed ones without a marked answer, open ones without a key answer or
// its picture. Empty when there are none. The save goes on after it.
QString fcZpravaBezSpravnychOdpovedi(std::span<const TOtazka> otazky, int NrMax);

// The lines of one question (without the closing separator line) as the n-th written
// question; cislovat writes the number prefix "{nnn} ".
QStringList fcRadkyOtazky(const TOtazka &q, int n, bool cislovat);

// The file's lines and the new sequence numbers.
struct TZapisBanky {
    QStringList radky; // every line of the file; the window writes them with textfile::writeLines
    // What each line of radky writes: the store index of its question, 0 for the name, date and
    // author, -1 for the lines that are always the same.
    QList<int> odkud;
    // The new PoradoveCislo of every store index 0 to NrMax: 1, 2, ... over the written
    // questions, 0 for index 0 and for excluded questions (their number stays as it was).
    QList<int> poradoveCislo;
};

// The lines of a bank: "$Examoid", name, date, author, a separator line, then every question
// 1 to NrMax that is not excluded, each closed by a separator line.
TZapisBanky fcRadkyBanky(const QString &testNazev, const QString &testDatum, const QString &testAutor,
                         std::span<const TOtazka> otazky, int NrMax, bool cislovat);

// Texts that would not read back as written.
struct TNezapsatelneTexty {
    QList<int> otazky;      // store indexes of such questions, in store order
    bool hlavicka = false;  // the name, date or author would read back different
    QString znaky;          // the characters of those texts that Windows-1250 cannot hold
    bool prazdne() const { return otazky.isEmpty() && !hlavicka; }
};

// Finds, among the questions that will be written, those with a written line that the reader
// would give back different from the file's bytes (a character Windows-1250 cannot hold, or
// bytes of the whole file that the reader would take for UTF-8), and the safety-relevant ones
// whose text begins with "[nic]" or "{", three characters and "}" while no number prefix is
// written (nothing can protect those); the same for the name, date and author; and the distinct
// characters of the file that Windows-1250 cannot hold, in order. `zapis` is the file
// fcRadkyBanky makes of the same questions. The window asks before writing such a bank.
TNezapsatelneTexty fcNezapsatelneTexty(const TZapisBanky &zapis, std::span<const TOtazka> otazky, int NrMax,
                                       bool cislovat);
