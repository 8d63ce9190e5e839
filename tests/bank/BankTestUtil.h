#pragma once

#include "bank/Question.h"

#include <QString>
#include <QStringList>

// Helpers shared by the question-bank tests.
namespace banktest {

// A bank file's lines: the first line, the three header lines, a separator line, then body.
inline QStringList banka(const QStringList &telo)
{
    return QStringList{QStringLiteral("$Examoid"), QStringLiteral("Název"), QStringLiteral("Datum"),
                       QStringLiteral("Autor"), QStringLiteral("----------")}
        + telo;
}

// A record in one line, for comparing records in tables: the flags, "Q=" + question text,
// then "@" question picture, "&" note, ":" key answer, ":@" answer picture, and each answer
// that holds anything as its letter, "*" when marked, "=" + text and "@" + picture.
inline QString popis(const TOtazka &q)
{
    QStringList casti;
    if (q.BR)
        casti << QStringLiteral("BR");
    if (q.OT)
        casti << QStringLiteral("OT");
    if (q.UZ)
        casti << QStringLiteral("UZ");
    casti << QStringLiteral("Q=") + q.Otazka;
    if (!q.obrOtazka.isEmpty())
        casti << QLatin1Char('@') + q.obrOtazka;
    if (!q.Poznamka.isEmpty())
        casti << QLatin1Char('&') + q.Poznamka;
    if (!q.Odpoved.isEmpty())
        casti << QLatin1Char(':') + q.Odpoved;
    if (!q.obrOdpoved.isEmpty())
        casti << QStringLiteral(":@") + q.obrOdpoved;
    for (int k = 0; k < kPocetOdpovedi; ++k) {
        const QString &text = q.*kOdpovedText[k];
        const QString &obr = q.*kOdpovedObrazek[k];
        const bool spr = q.*kOdpovedSpravna[k];
        if (text.isEmpty() && obr.isEmpty() && !spr)
            continue;
        QString odp(QLatin1Char(char('a' + k)));
        if (spr)
            odp += QLatin1Char('*');
        odp += QLatin1Char('=') + text;
        if (!obr.isEmpty())
            odp += QLatin1Char('@') + obr;
        casti << odp;
    }
    return casti.join(QLatin1Char(' '));
}

inline QString formatMsg(int nr)
{
    return QStringLiteral("Otázka %1:\r\nFormát testových otázek není správný.").arg(nr);
}

inline QString poradiMsg(int nr)
{
    return QStringLiteral("Otázka %1:\r\nPosloupnost písmen v odpovědi není správná.").arg(nr);
}

} // namespace banktest
