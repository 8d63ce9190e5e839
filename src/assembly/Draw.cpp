/*
 * Sorts records into four draw categories by their OT, UZ and BR flags, checks a request against
 * the category sizes, and draws one variant by random trial and rejection. The check has to pass
 * first: only then does each category still short of questions hold an unmarked record to accept,
 * so the draw loop can end.
 */
#include "assembly/Draw.h"

#include "platform/Random.h"

#include <QStringList>

#include <array>

bool fcVKategorii(const TOtazka &record, int kategorie)
{
    switch (kategorie) {
    case kKatOT:
        return record.OT && !record.BR;
    case kKatUZ:
        return record.UZ && !record.BR;
    case kKatOTBR:
        return record.OT && record.BR;
    case kKatUZBR:
        return record.UZ && record.BR;
    default:
        return false;
    }
}

namespace {

std::array<int, kPocetKategorii> fcPoctyPoKategoriich(const TPozadovanePocty &pocty)
{
    // The order follows the TKategorie numbers, so requested[g] and available[g] index the same
    // category g.
    return {pocty.cntPosOT, pocty.cntPosUZ, pocty.cntPosOTBR, pocty.cntPosUZBR};
}

// Questions of each category among records 1 to NrMax.
std::array<int, kPocetKategorii> fcVelikostiKategorii(const TZasobnikOtazek &store, int NrMax)
{
    std::array<int, kPocetKategorii> size{};
    for (int q = 1; q <= NrMax; ++q)
        for (int g = 0; g < kPocetKategorii; ++g)
            if (fcVKategorii(store[q], g))
                ++size[g];
    return size;
}

} // namespace

QString fcKontrolaPoctu(const TZasobnikOtazek &store, int NrMax, const TPozadovanePocty &pocty)
{
    // Keeps the counting loop inside the store; a negative NrMax counts nothing, so any positive
    // request is refused.
    NrMax = qBound(0, NrMax, kMaxOtazek);
    const auto requested = fcPoctyPoKategoriich(pocty);
    const auto available = fcVelikostiKategorii(store, NrMax);

    // In the order of the track bars on the assembly tab.
    struct Nazev {
        int kategorie;
        const char16_t *text;
    };
    static const Nazev names[] = {
        {kKatOT, u"otevřených otázek"},
        {kKatOTBR, u"otevřených bezpečnostně-relevantních otázek"},
        {kKatUZ, u"uzavřených otázek"},
        {kKatUZBR, u"uzavřených bezpečnostně-relevantních otázek"},
    };
    QStringList sentences;
    for (const Nazev &n : names) {
        // A zero or negative request can never exceed a size, so it is never reported.
        if (requested[n.kategorie] > available[n.kategorie])
            sentences << QStringLiteral("Sestavu nelze provést: test obsahuje méně %1 (%2), než kolik "
                                        "jich má sestava obsahovat (%3).")
                             .arg(QString::fromUtf16(n.text))
                             .arg(available[n.kategorie])
                             .arg(requested[n.kategorie]);
    }
    // An empty list joins to an empty string, which callers read as "go ahead".
    return sentences.join(QStringLiteral("\r\n"));
}

bool fcLosujVariantu(TZasobnikOtazek &store, int NrMax, const TPozadovanePocty &pocty,
                     RandomSource &random, std::vector<int> &mMem,
                     const std::function<void(int zbyva)> &zbyva)
{
    mMem.clear();
    if (!fcKontrolaPoctu(store, NrMax, pocty).isEmpty())
        return false;

    auto remaining = fcPoctyPoKategoriich(pocty);
    int total = 0;
    for (int &r : remaining) {
        // A negative request draws nothing, matching the check, which never refuses it.
        r = qMax(0, r);
        total += r;
    }
    mMem.reserve(total);
    if (zbyva)
        zbyva(total);

    while (total > 0) {
        const int g = random.Random(kPocetKategorii);
        const int q = random.Random(NrMax) + 1;
        if (g < 0 || g >= kPocetKategorii || q < 1 || q > NrMax)
            continue; // a generator out of its range draws nothing
        TOtazka &record = store[q];
        // The mark rejects a second draw of the same question; with 3 open questions requested and
        // exactly 3 available, the loop runs until all 3 are hit.
        if (remaining[g] > 0 && fcVKategorii(record, g) && !record.Vygenerovano) {
            record.Vygenerovano = true;
            mMem.push_back(q);
            --remaining[g];
            --total;
            if (zbyva)
                zbyva(total);
        }
    }

    // Clears the marks so the next variant may draw the same questions again.
    for (int q = 1; q <= NrMax; ++q)
        store[q].Vygenerovano = false;
    return true;
}
