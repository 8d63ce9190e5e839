#include "bank/LostPictures.h"

#include "bank/BankWriter.h"

#include <QStringList>

#include <algorithm>

namespace {

// At most this many pictures are named one by one, so that the box still fits a screen.
constexpr qsizetype kNejvicePojmenovanych = 40;

// The part of the question a slot belongs to, as the editor names it.
QString fcCastOtazky(int slot)
{
    if (slot == 0)
        return QStringLiteral("zadání");
    if (slot == 1)
        return QStringLiteral("odpověď");
    return QStringLiteral("odpověď ") + QChar(u'A' + (slot - 2));
}

} // namespace

void procZaznamenejZtraceny(QList<TZtracenyObrazek> &ztracene, int otazka, int slot, const QString &cesta)
{
    procZapomenZtraceny(ztracene, otazka, slot);
    ztracene.append({otazka, slot, cesta});
}

void procZapomenZtraceny(QList<TZtracenyObrazek> &ztracene, int otazka, int slot)
{
    ztracene.removeIf([&](const TZtracenyObrazek &z) { return z.otazka == otazka && z.slot == slot; });
}

QList<TZtracenyObrazek> fcZtraceneObrazkyUlozeni(const QList<TZtracenyObrazek> &ztracene,
                                                std::span<const TOtazka> otazky, int NrMax)
{
    QList<TZtracenyObrazek> vysledek;
    for (const TZtracenyObrazek &z : ztracene) {
        if (z.otazka < 1 || z.otazka > NrMax || z.otazka >= qsizetype(otazky.size()) || z.slot < 0 || z.slot >= kPocetSlotu)
            continue;
        const TOtazka &q = otazky[size_t(z.otazka)];
        // Excluded by the user, who left the whole question out. A question that has nothing
        // left is excluded by the save itself, and its lost pictures may be all it had.
        if (q.Vyrazeno && !fcOtazkaBezObsahu(q))
            continue;
        // The other kind's part is dropped with its texts when the user changes the kind.
        if ((z.slot == 1 && !q.OT) || (z.slot >= 2 && !q.UZ))
            continue;
        // A picture the slot holds now is written in its place.
        if (!(q.*kObrazekSlotu[size_t(z.slot)]).isEmpty())
            continue;
        vysledek.append(z);
    }
    std::sort(vysledek.begin(), vysledek.end(), [](const TZtracenyObrazek &a, const TZtracenyObrazek &b) {
        return std::pair(a.otazka, a.slot) < std::pair(b.otazka, b.slot);
    });
    return vysledek;
}

QString fcZpravaZtracenychObrazku(const QList<TZtracenyObrazek> &ztracene)
{
    QStringList radky;
    radky << QStringLiteral("Tyto obrázky se při načtení testu nebo při přechodu na jejich otázku nepodařilo "
                            "otevřít (soubor chybí, nelze jej přečíst nebo je větší než 650×450 px), a proto je "
                            "otázky už neobsahují:");
    for (qsizetype i = 0; i < ztracene.size() && i < kNejvicePojmenovanych; ++i) {
        const TZtracenyObrazek &z = ztracene[i];
        radky << QStringLiteral("otázka %1, %2: %3").arg(z.otazka).arg(fcCastOtazky(z.slot), z.cesta);
    }
    if (ztracene.size() > kNejvicePojmenovanych)
        radky << QStringLiteral("… a další, celkem %1 obrázků").arg(ztracene.size());
    radky << QString()
          << QStringLiteral("Uložený test bude bez nich. Chcete-li je zachovat, odpovězte Ne, doplňte soubory "
                            "obrázků (cesty vedou z adresáře testu) a test načtěte znovu.")
          << QString() << QStringLiteral("Přesto test uložit bez těchto obrázků?");
    return radky.join(QStringLiteral("\r\n"));
}
