#pragma once

#include "bank/Question.h"

#include <QStringList>

#include <span>

// Validation of questions: a closed question needs a question, at least answers a) and b),
// no gap among its answers and no correct mark on an absent answer; an open question needs
// a question. An excluded question is always valid.

// The messages for question i (its record q), in the order the window shows them, each
// "Otázka i:" + CR LF + the rule broken; empty when the question is valid. At most one gap
// message and one mark message.
QStringList fcPlatnaDataOtazky(const TOtazka &q, int i);

// The messages of all questions 1 to NrMax of the store, in store order; empty when every
// question is valid (also when NrMax is 0).
QStringList fcKontrolaNactenehoTestu(std::span<const TOtazka> otazky, int NrMax);

// The first invalid question among 1 to NrMax; 0 when all are valid.
int fcPrvniNeplatnaOtazka(std::span<const TOtazka> otazky, int NrMax);
