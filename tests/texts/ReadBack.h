#pragma once

#include "bank/AnswerSignature.h"
#include "bank/BankReader.h"
#include "bank/Validation.h"

#include "QtPrinters.h"

#include <QString>
#include <QStringList>

// What the program's own reader and validator make of a bank's lines, for the fixed texts
// that show the bank format by example.
struct ReadBack {
    QStringList messages;  // the reader's and then the validator's, in order
    bool complete = false; // the reader got to the end
    QStringList header;    // the bank's name, date and author
    QStringList kinds;     // every question's kind: "open" or "closed", " safety" when marked so
};

inline ReadBack readBack(const QStringList &lines)
{
    const TNacteniBanky bank = fcNactiBanku(lines, procVarianty());
    ReadBack result;
    result.messages = bank.zpravy;
    result.complete = bank.konecDosazen;
    result.header = {bank.testNazev, bank.testDatum, bank.testAutor};
    if (!bank.konecDosazen)
        return result;
    result.messages += fcKontrolaNactenehoTestu(bank.otazky, bank.pocetOtazek);
    for (int i = 1; i <= bank.pocetOtazek; ++i) {
        const TOtazka &q = bank.otazky[i];
        QString kind = q.OT ? QStringLiteral("open") : q.UZ ? QStringLiteral("closed") : QStringLiteral("neither");
        if (q.BR)
            kind += QStringLiteral(" safety");
        result.kinds << kind;
    }
    return result;
}
