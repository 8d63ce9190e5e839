#pragma once

#include <QString>

#include <array>

// One question of a question bank. A plain record: it lives only inside the question store
// and is reset field by field.
struct TOtazka {
    bool Vygenerovano = false; // drawn into the test variant being built; never stored in a file
    bool Vyrazeno = false;     // excluded: left out by the writer, accepted by the validator
    QString Otazka;            // question text; empty when the question is a picture only
    QString Odpoved;           // key answer of an open question
    QString A, B, C, D, E, F, G, H, I;                          // closed answers a) to i)
    bool sprA = false, sprB = false, sprC = false, sprD = false, sprE = false,
         sprF = false, sprG = false, sprH = false, sprI = false; // correct marks
    QString obrOtazka;         // relative path of the question's picture
    QString obrOdpoved;        // relative path of the open answer's picture
    QString obrA, obrB, obrC, obrD, obrE, obrF, obrG, obrH, obrI; // pictures of answers a) to i)
    bool BR = false;           // safety-relevant
    bool OT = false;           // open question
    bool UZ = false;           // closed question
    int PoradoveCislo = 1;     // sequence number shown in the editor
    QString Poznamka;          // the editor's note; never printed
};

// Number of answers of a closed question, a) to i).
inline constexpr int kPocetOdpovedi = 9;

// The answer fields by position 0 (a) to 8 (i).
inline constexpr std::array<QString TOtazka::*, kPocetOdpovedi> kOdpovedText = {
    &TOtazka::A, &TOtazka::B, &TOtazka::C, &TOtazka::D, &TOtazka::E,
    &TOtazka::F, &TOtazka::G, &TOtazka::H, &TOtazka::I};
inline constexpr std::array<bool TOtazka::*, kPocetOdpovedi> kOdpovedSpravna = {
    &TOtazka::sprA, &TOtazka::sprB, &TOtazka::sprC, &TOtazka::sprD, &TOtazka::sprE,
    &TOtazka::sprF, &TOtazka::sprG, &TOtazka::sprH, &TOtazka::sprI};
inline constexpr std::array<QString TOtazka::*, kPocetOdpovedi> kOdpovedObrazek = {
    &TOtazka::obrA, &TOtazka::obrB, &TOtazka::obrC, &TOtazka::obrD, &TOtazka::obrE,
    &TOtazka::obrF, &TOtazka::obrG, &TOtazka::obrH, &TOtazka::obrI};

// The eleven picture fields in the order of the editor's picture slots: the question, the open
// answer, then the answers a) to i).
inline constexpr int kPocetSlotu = 11;
inline constexpr std::array<QString TOtazka::*, kPocetSlotu> kObrazekSlotu = {
    &TOtazka::obrOtazka, &TOtazka::obrOdpoved, &TOtazka::obrA, &TOtazka::obrB, &TOtazka::obrC, &TOtazka::obrD,
    &TOtazka::obrE,      &TOtazka::obrF,       &TOtazka::obrG, &TOtazka::obrH, &TOtazka::obrI};

// A text counts as given when it holds anything but blanks and control characters
// (trimmed, it is not empty): a text of blanks alone is absent, so the writer never writes
// a question that its own reader would read back differently.
inline bool fcTextZadan(const QString &text)
{
    for (QChar c : text)
        if (c.unicode() > 0x20)
            return true;
    return false;
}

// An answer (or the question, or the open answer) is present when its text or its picture
// path is given.
inline bool fcOdpovedPritomna(const TOtazka &q, int position)
{
    return fcTextZadan(q.*kOdpovedText[position]) || fcTextZadan(q.*kOdpovedObrazek[position]);
}
inline bool fcOtazkaPritomna(const TOtazka &q)
{
    return fcTextZadan(q.Otazka) || fcTextZadan(q.obrOtazka);
}

// The question store: records 0 to 999; record 0 is scratch, questions occupy 1 to NrMax.
inline constexpr int kKapacitaZasobniku = 1000;
inline constexpr int kMaxOtazek = kKapacitaZasobniku - 1;
using TZasobnikOtazek = std::array<TOtazka, kKapacitaZasobniku>;
