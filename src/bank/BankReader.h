#pragma once

#include "bank/Question.h"

#include <QString>
#include <QStringList>

#include <vector>

// Reading a question bank: the lines of a bank file into question records.
//
// The file looks like this (counted lines; comment lines, "#" first after line 1, are dropped):
//   $Examoid          line 1, exactly
//   name              line 2, test name
//   date              line 3, date of last edit
//   author            line 4
//   ----------        a separator line: three "-" and anything after them
//   question blocks, each closed by a separator line.
// A block is the question line, optionally "@picture", optionally "&note", then nothing
// (open question), ":answer" with an optional "@picture" (open question), or the answer
// lines "a) " to "i) ", each optionally marked "*" and followed by an optional "@picture".

// The most counted lines, questions and lines of one closed-answer block that a bank may have.
inline constexpr int kMaxRadku = 50000;
inline constexpr int kMaxRadkuBloku = 19;

// What a load produced, in the order the window has to show it.
struct TNacteniBanky {
    // Counted lines of the file (line 1 included) once the whole file has been read; 0 when
    // reading stopped early. The window shows it as a status message when it is above 0,
    // before the message boxes below.
    int pocetRadku = 0;
    QString testNazev, testDatum, testAutor; // bank header lines, as read (not trimmed)
    QStringList zpravy;                      // the message box texts, in order
    bool diagNacteni = false;                // a fault was reported: the load failed
    // The last counted line was a separator line, so the parse reached its end. The window then
    // takes the questions (when there is no fault) and sets up the count track bars, provided
    // pocetOtazek is above 0.
    bool konecDosazen = false;
    int pocetOtazek = 0;                     // questions in the file, when konecDosazen
    // Records as parsed: index 0 is the scratch record (what stands before the first separator
    // line), 1 and up the questions. Records parsed before a fault keep what they got.
    std::vector<TOtazka> otazky;
    bool cisloOtazky = false;                // some question line carried the number prefix "{nnn}"
    QStringList nactenyRadek;                // counted lines after parsing (index 0 unused)
};

// Reads a bank from the lines of its file (as textfile::readLines gives them) against the
// answer signature table (procVarianty). Reading a file that cannot be opened, the status
// message, message boxes, moving the records into the store and the editor walk are the
// window's.
TNacteniBanky fcNactiBanku(const QStringList &radkySouboru, const QStringList &poleUZVariant);

// The question line's number prefix: five characters or more, "{" first and "}" fifth.
bool fcMaCisloOtazky(const QString &text);
// A question line that begins with "[nic]" stands for a question that is a picture only.
bool fcZacinaNic(const QString &text);

// Reads a question line: a leading "!" (safety-relevant), then a number prefix, then "[nic]",
// then trimming. Returns the question text.
QString fcCtiRadekOtazky(const QString &radek, bool *bezpecnostni, bool *cisloOtazky);

// The message "Otázka n:" + CR LF + "Formát testových otázek není správný.".
QString fcZpravaFormat(int nr);
// The message "Otázka n:" + CR LF + "Posloupnost písmen v odpovědi není správná.".
QString fcZpravaPoradiPismen(int nr);
