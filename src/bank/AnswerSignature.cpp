/*
 * Builds the table of closed-answer signatures and reads single answer lines. fcPodpisBloku
 * reduces a block of lines to a signature, which the reader looks up in the table from
 * procVarianty. fcCastiUZOdpovedi splits one answer line into its mark, letter and text, and
 * fcTestujUZOdpoved turns those parts into one normalised string.
 */
#include "bank/AnswerSignature.h"

#include "platform/FileNames.h"

namespace {

const QString kPismena = QStringLiteral("abcdefghi");

bool jePismenoOdpovedi(QChar c)
{
    return c >= QLatin1Char('a') && c <= QLatin1Char('i');
}

} // namespace

QStringList procVarianty()
{
    QStringList tabulka;
    tabulka.reserve(kPocetVariant);
    // Each of the 2^n strings of n letters corresponds to one bit pattern: bit k set means
    // that the k-th letter carries a picture line ("@").
    for (int n = 1; n <= kPismena.size(); ++n) {
        // Example with n = 2: vzor 2 (binary 10) sets only bit 1, giving "ab@", while vzor 3 gives
        // "a@b@".
        for (int vzor = 0; vzor < (1 << n); ++vzor) {
            QString podpis;
            for (int k = 0; k < n; ++k) {
                podpis += kPismena[k];
                if (vzor & (1 << k))
                    podpis += QLatin1Char('@');
            }
            tabulka << podpis;
        }
    }
    // The loop yields 2 + 4 + … + 512 = 1022 strings, so three empty strings pad the table to
    // kPocetVariant.
    while (tabulka.size() < kPocetVariant)
        tabulka << QString();
    return tabulka;
}

QString fcPodpisBloku(const QStringList &mRadky)
{
    QString podpis;
    for (const QString &radek : mRadky) {
        // For "*b) x" the second test fires and adds "b", so a marked line gives the same
        // signature as an unmarked one.
        if (radek.size() >= 2 && radek[1] == QLatin1Char(')'))
            podpis += radek[0];
        if (radek.size() >= 3 && radek[2] == QLatin1Char(')'))
            podpis += radek[1];
        if (radek.size() >= 1 && radek[0] == QLatin1Char('@'))
            podpis += QLatin1Char('@');
    }
    return podpis;
}

bool fcCastiUZOdpovedi(QStringView mRadek, TCastiUZOdpovedi *casti)
{
    if (mRadek.size() < 2)
        return false;
    const QChar c1 = mRadek[0];
    const QChar c2 = mRadek[1];
    // For a two-character line, c3 is the null QChar, so oznacena is false.
    const QChar c3 = mRadek.size() >= 3 ? mRadek[2] : QChar();
    const bool prosta = jePismenoOdpovedi(c1) && c2 == QLatin1Char(')');
    const bool oznacena = c1 == QLatin1Char('*') && jePismenoOdpovedi(c2) && c3 == QLatin1Char(')');
    if (!prosta && !oznacena)
        return false;
    casti->spravna = oznacena;
    casti->pismeno = oznacena ? c2 : c1;
    // For "*c) x" the text starts at index 3. The view points into mRadek and is valid only while
    // that line lives.
    casti->text = fcOrezPohled(mRadek.sliced(oznacena ? 3 : 2));
    return true;
}

QString fcTestujUZOdpoved(const QString &mRadek)
{
    TCastiUZOdpovedi casti;
    if (!fcCastiUZOdpovedi(mRadek, &casti))
        return QString();
    QString result;
    result.reserve(2 + casti.text.size());
    result.append(casti.spravna ? QLatin1Char('+') : QLatin1Char('-'));
    result.append(casti.pismeno);
    result.append(casti.text);
    return result;
}
