#pragma once

#include "bank/Question.h"

#include <QList>
#include <QString>

#include <span>

// Pictures that a question lost because the editor could not show them: a stored path whose
// file is missing, unreadable or larger than a slot takes, met by a load's walk or by a move
// in the editor. The slot is emptied and the question loses the path as it always did; the
// note kept here lets the save name every such picture before it writes the bank without it.

struct TZtracenyObrazek {
    int otazka = 0;   // store index of the question
    int slot = 0;     // 0 the question, 1 the open answer, 2 to 10 the answers A to I
    QString cesta;    // the path as the question stored it
    bool operator==(const TZtracenyObrazek &) const = default;
};

// Notes a lost picture; a note for the same slot of the same question replaces the older one.
void procZaznamenejZtraceny(QList<TZtracenyObrazek> &ztracene, int otazka, int slot, const QString &cesta);

// Forgets the note of one slot: the user has put a new picture there.
void procZapomenZtraceny(QList<TZtracenyObrazek> &ztracene, int otazka, int slot);

// The noted pictures that a save would leave out without the user having chosen to: those of
// questions 1 to NrMax that are not excluded, or excluded with no content left (the save
// excludes such questions itself, and the lost pictures may be all they had), whose slot still
// belongs to the question's kind (the open answer to an open question, the answers A to I to a
// closed one) and holds no picture now. Sorted by question, then slot.
QList<TZtracenyObrazek> fcZtraceneObrazkyUlozeni(const QList<TZtracenyObrazek> &ztracene,
                                                std::span<const TOtazka> otazky, int NrMax);

// The yes/no question of the save that names them, one line each: the question's number, the
// part of the question and the path. A very long list names the first ones and gives the count.
QString fcZpravaZtracenychObrazku(const QList<TZtracenyObrazek> &ztracene);
