/*
 * Checks question records against the bank's rules and turns each broken rule into a message.
 * fcPlatnaDataOtazky judges one record. The two store-wide functions walk records 1 to NrMax with
 * it: one collects every message, the other stops at the first question that yields any.
 */
#include "bank/Validation.h"

#include <algorithm>

namespace {

QString fcZprava(int i, const char *text)
{
    return QStringLiteral("Otázka ") + QString::number(i) + QStringLiteral(":\r\n") + QString::fromUtf8(text);
}

// Answer positions 0 (a) to 8 (i).
constexpr int kC = 2, kI = 8;

} // namespace

QStringList fcPlatnaDataOtazky(const TOtazka &q, int i)
{
    QStringList zpravy;
    if (q.Vyrazeno)
        return zpravy;
    if (q.UZ) {
        if (fcOtazkaPritomna(q) && fcOdpovedPritomna(q, 0) && fcOdpovedPritomna(q, 1)) {
            // Pairs i)-h), h)-g), ... d)-c): an answer given after one that is missing.
            for (int k = kI; k > kC; --k) {
                if (fcOdpovedPritomna(q, k) && !fcOdpovedPritomna(q, k - 1)) {
                    zpravy << fcZprava(i, "Odpovědi musí být vyplněny bez vynechání.");
                    break;
                }
            }
            // Marks are checked from i) down to c) only; a mark on a) or b) needs no check,
            // because both are present on this branch.
            for (int k = kI; k >= kC; --k) {
                if (q.*kOdpovedSpravna[k] && !fcOdpovedPritomna(q, k)) {
                    zpravy << fcZprava(i, "Nemůže být zaškrtnuta prázdná odpověď.");
                    break;
                }
            }
        } else {
            zpravy << fcZprava(i, "Musí být definována otázka a nejméně dvě její odpovědi.");
        }
    }
    // The OT and UZ rules are independent ifs, so a record with both flags set is checked under
    // both.
    if (q.OT && !fcOtazkaPritomna(q))
        zpravy << fcZprava(i, "Musí být definována otázka.");
    return zpravy;
}

QStringList fcKontrolaNactenehoTestu(std::span<const TOtazka> otazky, int NrMax)
{
    QStringList zpravy;
    // Clamped to the span's last index, so a NrMax past the store reads nothing beyond it; record
    // 0 is never checked.
    const int posledni = std::min<int>(NrMax, int(otazky.size()) - 1);
    for (int i = 1; i <= posledni; ++i)
        zpravy << fcPlatnaDataOtazky(otazky[i], i);
    return zpravy;
}

int fcPrvniNeplatnaOtazka(std::span<const TOtazka> otazky, int NrMax)
{
    const int posledni = std::min<int>(NrMax, int(otazky.size()) - 1);
    for (int i = 1; i <= posledni; ++i)
        if (!fcPlatnaDataOtazky(otazky[i], i).isEmpty())
            return i;
    return 0;
}
