#include "bank/BankWriter.h"

#include "bank/BankReader.h"
#include "platform/FileNames.h"
#include "platform/TextFile.h"

#include <algorithm>

namespace {

const QString kOddelovac = QStringLiteral("----------");

int fcPosledniOtazka(std::span<const TOtazka> otazky, int NrMax)
{
    return std::min<int>(NrMax, int(otazky.size()) - 1);
}

// A text as it goes into its line: a line break (pasted text) becomes one blank, so that it
// cannot split the line, and the result is trimmed.
QString fcTextProZapis(const QString &text)
{
    QString vysledek = text;
    vysledek.replace(QLatin1String("\r\n"), QLatin1String(" "));
    vysledek.replace(QLatin1Char('\r'), QLatin1Char(' '));
    vysledek.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return fcOrez(vysledek);
}

// A bank header line: trimmed, and one leading blank before a "#", which would make the line
// a comment line.
QString fcRadekHlavicky(const QString &text)
{
    const QString radek = fcTextProZapis(text);
    return radek.startsWith(QLatin1Char('#')) ? QLatin1Char(' ') + radek : radek;
}

// A question text that, at the start of its line, the reader would take for something else:
// a comment, the safety mark, a number prefix or "[nic]".
bool fcCteSeJinak(const QString &text)
{
    return text.startsWith(QLatin1Char('#')) || text.startsWith(QLatin1Char('!')) || fcMaCisloOtazky(text)
        || fcZacinaNic(text);
}

QString fcCisloOtazky(int n)
{
    return QLatin1Char('{') + QString::number(n).rightJustified(3, QLatin1Char('0')) + QLatin1String("} ");
}

QString fcRadekOtazky(const TOtazka &q, int n, bool cislovat)
{
    QString text = fcTextProZapis(q.Otazka);
    // Behind "!" the reader trims, so no blank can protect a text there; behind the number
    // prefix the prefix's own blank does.
    if (!q.BR && !cislovat && fcCteSeJinak(text))
        text.prepend(QLatin1Char(' '));
    QString radek = (q.BR ? QStringLiteral("!") : QString()) + (cislovat ? fcCisloOtazky(n) : QString()) + text;
    if (radek.isEmpty())
        radek = QStringLiteral("[nic]");
    return radek;
}

} // namespace

bool fcHlavickaBankyZadana(const QString &testNazev, const QString &testAutor, const QString &testDatum)
{
    return fcTextZadan(testNazev) && fcTextZadan(testAutor) && fcTextZadan(testDatum);
}

bool fcOtazkaBezObsahu(const TOtazka &q)
{
    if (fcTextZadan(q.Otazka) || fcTextZadan(q.Odpoved) || fcTextZadan(q.obrOtazka) || fcTextZadan(q.obrOdpoved)
        || fcTextZadan(q.Poznamka))
        return false;
    for (int k = 0; k < kPocetOdpovedi; ++k)
        if (fcTextZadan(q.*kOdpovedText[k]) || fcTextZadan(q.*kOdpovedObrazek[k]) || q.*kOdpovedSpravna[k])
            return false;
    return true;
}

bool fcPrazdnyTest(std::span<const TOtazka> otazky, int NrMax)
{
    const int posledni = fcPosledniOtazka(otazky, NrMax);
    for (int i = 1; i <= posledni; ++i)
        if (!otazky[i].Vyrazeno)
            return false;
    return true;
}

QString fcZpravaBezSpravnychOdpovedi(std::span<const TOtazka> otazky, int NrMax)
{
    QStringList cisla;
    const int posledni = fcPosledniOtazka(otazky, NrMax);
    for (int i = 1; i <= posledni; ++i) {
        const TOtazka &q = otazky[i];
        if (q.Vyrazeno)
            continue;
        if (q.UZ && std::none_of(kOdpovedSpravna.begin(), kOdpovedSpravna.end(), [&q](auto spr) { return q.*spr; }))
            cisla << QString::number(i);
        if (q.OT && !fcTextZadan(q.Odpoved) && !fcTextZadan(q.obrOdpoved))
            cisla << QString::number(i);
    }
    if (cisla.isEmpty())
        return QString();
    return QStringLiteral("Otázky bez označených správných odpovědí: \r\n") + cisla.join(QLatin1String(", "));
}

QStringList fcRadkyOtazky(const TOtazka &q, int n, bool cislovat)
{
    QStringList radky;
    radky << fcRadekOtazky(q, n, cislovat);
    if (fcTextZadan(q.obrOtazka))
        radky << QLatin1Char('@') + fcTextProZapis(q.obrOtazka);
    if (fcTextZadan(q.Poznamka))
        radky << QLatin1Char('&') + fcTextProZapis(q.Poznamka);
    if (q.OT) {
        // A bare ":" keeps an answer picture that has no key answer text.
        if (fcTextZadan(q.Odpoved) || fcTextZadan(q.obrOdpoved))
            radky << QLatin1Char(':') + fcTextProZapis(q.Odpoved);
        if (fcTextZadan(q.obrOdpoved))
            radky << QLatin1Char('@') + fcTextProZapis(q.obrOdpoved);
    }
    if (q.UZ) {
        for (int k = 0; k < kPocetOdpovedi; ++k) {
            if (!fcOdpovedPritomna(q, k))
                continue;
            const QString znacka = q.*kOdpovedSpravna[k] ? QStringLiteral("*") : QString();
            radky << znacka + QLatin1Char(char('a' + k)) + QLatin1String(") ") + fcTextProZapis(q.*kOdpovedText[k]);
            if (fcTextZadan(q.*kOdpovedObrazek[k]))
                radky << QLatin1Char('@') + fcTextProZapis(q.*kOdpovedObrazek[k]);
        }
    }
    return radky;
}

TZapisBanky fcRadkyBanky(const QString &testNazev, const QString &testDatum, const QString &testAutor,
                         std::span<const TOtazka> otazky, int NrMax, bool cislovat)
{
    TZapisBanky zapis;
    const auto pridej = [&zapis](const QStringList &radky, int odkud) {
        zapis.radky << radky;
        zapis.odkud.insert(zapis.odkud.size(), radky.size(), odkud);
    };
    pridej({QStringLiteral("$Examoid")}, -1);
    pridej({fcRadekHlavicky(testNazev), fcRadekHlavicky(testDatum), fcRadekHlavicky(testAutor)}, 0);
    pridej({kOddelovac}, -1);
    const int posledni = fcPosledniOtazka(otazky, NrMax);
    zapis.poradoveCislo.fill(0, std::max(posledni, 0) + 1);
    int n = 0;
    for (int i = 1; i <= posledni; ++i) {
        if (otazky[i].Vyrazeno)
            continue;
        ++n;
        zapis.poradoveCislo[i] = n;
        pridej(fcRadkyOtazky(otazky[i], n, cislovat), i);
        pridej({kOddelovac}, -1);
    }
    return zapis;
}

TNezapsatelneTexty fcNezapsatelneTexty(const TZapisBanky &zapis, std::span<const TOtazka> otazky, int NrMax,
                                       bool cislovat)
{
    const int posledni = fcPosledniOtazka(otazky, NrMax);
    QList<bool> chyba(std::max(posledni, 0) + 1, false); // by store index; 0 the name, date and author

    // The file as the reader would read it back: a line that comes back different names what
    // it writes. The reader decodes the whole file at once, so this is judged on all of it.
    const QStringList zpet = textfile::readBack(zapis.radky);
    for (qsizetype r = 0; r < zapis.radky.size(); ++r)
        if (zapis.odkud[r] >= 0 && (r >= zpet.size() || zpet[r] != zapis.radky[r]))
            chyba[zapis.odkud[r]] = true;

    // Nothing can protect these texts at the start of a safety-relevant question's line.
    for (int i = 1; i <= posledni; ++i) {
        const TOtazka &q = otazky[i];
        if (!q.Vyrazeno && q.BR && !cislovat) {
            const QString text = fcTextProZapis(q.Otazka);
            chyba[i] = chyba[i] || fcMaCisloOtazky(text) || fcZacinaNic(text);
        }
    }

    TNezapsatelneTexty nalez;
    nalez.hlavicka = chyba[0];
    nalez.znaky = textfile::unwritableCharacters(zapis.radky.join(QLatin1Char('\n')));
    for (int i = 1; i <= posledni; ++i)
        if (chyba[i])
            nalez.otazky << i;
    return nalez;
}
