#pragma once

#include "bank/Question.h"

#include <QString>

#include <functional>
#include <vector>

class RandomSource;

// How many questions of each category one test variant holds (the four category track bars).
struct TPozadovanePocty {
    int cntPosOT = 0;   // open, not safety-relevant
    int cntPosUZ = 0;   // closed, not safety-relevant
    int cntPosOTBR = 0; // open safety-relevant
    int cntPosUZBR = 0; // closed safety-relevant
};

// The four draw categories, numbered as the draw picks them.
enum TKategorie : int { kKatOT = 0, kKatUZ = 1, kKatOTBR = 2, kKatUZBR = 3 };
inline constexpr int kPocetKategorii = 4;

// Whether the record belongs to the draw category (by its OT, UZ and BR flags).
bool fcVKategorii(const TOtazka &record, int kategorie);

// Checks, before a run changes anything, that every category of records 1 to NrMax holds at
// least as many questions as one variant asks for (excluded questions count, as they are
// drawn too). Returns an empty string when the run can go ahead, otherwise the message to
// show, one sentence per category that falls short.
QString fcKontrolaPoctu(const TZasobnikOtazek &store, int NrMax, const TPozadovanePocty &pocty);

// Draws one variant: attempts of category g = Random(4) then question q = Random(NrMax) + 1,
// accepting q when category g still needs a question, q is of that category and has not been
// drawn into this variant yet. Drawn questions are marked Vygenerovano during the draw; the
// marks of records 1 to NrMax are all cleared when the draw is done.
//
// Fills mMem with the drawn question numbers (indexes into the store) in drawing order: the
// entry at index i is question i + 1 of the variant. `zbyva`, when given, is told the number
// still to draw at the start and after every accepted question (for a progress display).
//
// Returns false, with mMem empty and the store untouched, when a category cannot give the
// requested number (fcKontrolaPoctu reports it): the draw would otherwise never end.
bool fcLosujVariantu(TZasobnikOtazek &store, int NrMax, const TPozadovanePocty &pocty,
                     RandomSource &random, std::vector<int> &mMem,
                     const std::function<void(int zbyva)> &zbyva = {});
