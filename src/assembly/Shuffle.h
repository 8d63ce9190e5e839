#pragma once

#include "bank/Question.h"

#include <QString>

#include <array>

class RandomSource;

// The 27 answer fields of a closed question (texts, correct marks and pictures of a) to i)),
// kept aside while a shuffled copy of the answers is printed.
struct TUlozeneOdpovedi {
    std::array<QString, kPocetOdpovedi> text;
    std::array<bool, kPocetOdpovedi> spravna{};
    std::array<QString, kPocetOdpovedi> obrazek;
};

// The label of the answer at position 0 (a) to 8 (i): "a) " to "i) ".
QString fcPopisekOdpovedi(int position);

// Copies the 27 answer fields out of the record.
TUlozeneOdpovedi fcUlozOdpovedi(const TOtazka &record);

// Writes the 27 saved answer fields back into the record; every other field stays.
void procObnovOdpovedi(TOtazka &record, const TUlozeneOdpovedi &saved);

// Shuffles the answers a) to i) of a closed question in place. Every present answer gets the
// label of its new place in front of its text ("a) " to "i) "; a picture-only answer becomes
// the bare label), and its correct mark and picture move with it. Every draw reseeds the
// generator and then takes Random(N) + 1, N being the highest position holding a present
// answer, and draws again when that position has already been placed.
//
// A record whose present answers leave a gap (say a) and c) present, b) absent) is shuffled
// too: its present answers are drawn into the positions a), b), ... one after another, so the
// gap closes and the positions the answers leave above it are emptied (text, picture and mark).
// A record without any present answer is left exactly as it is.
//
// The record is changed; a caller that needs it unchanged saves the answer fields with
// fcUlozOdpovedi first and writes them back with procObnovOdpovedi afterwards.
void procABC(TOtazka &record, RandomSource &random);
