#include "assembly/Shuffle.h"

#include "platform/Random.h"

QString fcPopisekOdpovedi(int position)
{
    const QChar chars[3] = {QChar(u'a' + position), QChar(u')'), QChar(u' ')};
    return QString(chars, 3);
}

TUlozeneOdpovedi fcUlozOdpovedi(const TOtazka &record)
{
    TUlozeneOdpovedi saved;
    for (int i = 0; i < kPocetOdpovedi; ++i) {
        saved.text[i] = record.*kOdpovedText[i];
        saved.spravna[i] = record.*kOdpovedSpravna[i];
        saved.obrazek[i] = record.*kOdpovedObrazek[i];
    }
    return saved;
}

void procObnovOdpovedi(TOtazka &record, const TUlozeneOdpovedi &saved)
{
    for (int i = 0; i < kPocetOdpovedi; ++i) {
        record.*kOdpovedText[i] = saved.text[i];
        record.*kOdpovedSpravna[i] = saved.spravna[i];
        record.*kOdpovedObrazek[i] = saved.obrazek[i];
    }
}

void procABC(TOtazka &record, RandomSource &random)
{
    // Which positions hold a present answer; N is the highest of them (1-based, 0 for none).
    std::array<bool, kPocetOdpovedi> candidate{};
    int N = 0;
    int present = 0;
    for (int i = 0; i < kPocetOdpovedi; ++i) {
        if (fcOdpovedPritomna(record, i)) {
            candidate[i] = true;
            N = i + 1;
            ++present;
        }
    }
    if (N == 0)
        return;

    const TUlozeneOdpovedi before = fcUlozOdpovedi(record);

    // Draw the present answers one by one into the new positions 0, 1, ...; the draw covers
    // the positions 1 to N, and an empty position (already placed, or a gap) is drawn again.
    // Only as many placements are made as there are present answers, so a gap cannot keep
    // the loop waiting for an answer that does not exist.
    std::array<int, kPocetOdpovedi> oldPosition{};
    for (int b = 0; b < present; ++b) {
        int r;
        do {
            random.Randomize();
            r = random.Random(N);
        } while (!candidate[r]);
        candidate[r] = false;
        oldPosition[b] = r;
    }

    // Each new position takes the answer drawn for it: its text behind the label of the new
    // position, its correct mark and its picture (the picture of the new letter becomes the
    // picture the old letter had).
    for (int i = 0; i < kPocetOdpovedi; ++i) {
        record.*kOdpovedSpravna[i] = false;
        (record.*kOdpovedObrazek[i]).clear();
    }
    for (int b = 0; b < present; ++b) {
        const int old = oldPosition[b];
        record.*kOdpovedText[b] = fcPopisekOdpovedi(b) + before.text[old];
        record.*kOdpovedSpravna[b] = before.spravna[old];
        record.*kOdpovedObrazek[b] = before.obrazek[old];
    }
    // Positions the answers moved away from (only when a gap was closed).
    for (int i = present; i < N; ++i)
        (record.*kOdpovedText[i]).clear();
}
