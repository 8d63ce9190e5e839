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
    while (tabulka.size() < kPocetVariant)
        tabulka << QString();
    return tabulka;
}

QString fcPodpisBloku(const QStringList &mRadky)
{
    QString podpis;
    for (const QString &radek : mRadky) {
        if (radek.size() >= 2 && radek[1] == QLatin1Char(')'))
            podpis += radek[0];
        if (radek.size() >= 3 && radek[2] == QLatin1Char(')'))
            podpis += radek[1];
        if (radek.size() >= 1 && radek[0] == QLatin1Char('@'))
            podpis += QLatin1Char('@');
    }
    return podpis;
}

QString fcTestujUZOdpoved(const QString &mRadek)
{
    if (mRadek.size() < 2)
        return QString();
    const QChar c1 = mRadek[0];
    const QChar c2 = mRadek[1];
    const QChar c3 = mRadek.size() >= 3 ? mRadek[2] : QChar();
    const bool prosta = jePismenoOdpovedi(c1) && c2 == QLatin1Char(')');
    const bool oznacena = c1 == QLatin1Char('*') && jePismenoOdpovedi(c2) && c3 == QLatin1Char(')');
    if (!prosta && !oznacena)
        return QString();
    // The mark, the letter and the trimmed text, made in one go.
    const QStringView text = fcOrezPohled(QStringView(mRadek).sliced(oznacena ? 3 : 2));
    QString result;
    result.reserve(2 + text.size());
    result.append(oznacena ? QLatin1Char('+') : QLatin1Char('-'));
    result.append(oznacena ? c2 : c1);
    result.append(text);
    return result;
}
