#pragma once

#include "bank/AnswerSignature.h"
#include "bank/BankReader.h"
#include "bank/RelativePath.h"
#include "bank/Validation.h"

#include "QtPrinters.h"

#include <QFileInfo>
#include <QList>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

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

// One example of a picture path in a fixed text: a line "<indent>Soubor s testem: <bank> a
// obrázek: <picture>" and, on the next line, "<indent>@" and the path written for them (a remark
// in parentheses after it dropped).
struct PathExample {
    QString bank;
    QString picture;
    QString written;
};

inline QList<PathExample> pathExamples(const QStringList &lines, const QString &indent)
{
    const QString test = indent + QStringLiteral("Soubor s testem: ");
    const QString picture = QStringLiteral(" a obrázek: ");
    QList<PathExample> examples;
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        if (!lines[i].startsWith(test) || !lines[i].contains(picture) || !lines[i + 1].startsWith(indent + u'@'))
            continue;
        const QString files = lines[i].mid(test.size());
        examples.append({files.section(picture, 0, 0), files.section(picture, 1),
                         lines[i + 1].mid(indent.size() + 1).section(QLatin1Char(' '), 0, 0)});
    }
    return examples;
}

// The path the program stores for the example's picture: the way from the bank's folder, as
// the picture dialog gives it, in the text's Windows form ("C:\Win" read as the folder "/Win").
inline QString storedPath(const PathExample &example)
{
    const auto local = [](QString path) {
        path.replace(QLatin1Char('\\'), QLatin1Char('/'));
        return path.startsWith(QStringLiteral("C:")) ? path.mid(2) : path;
    };
    return fcAbsToRel(local(example.picture), QFileInfo(local(example.bank)).path())
        .replace(QLatin1Char('/'), QLatin1Char('\\'));
}

// A text that explains picture paths says, as the program finds them, that they lead from the
// bank's folder: its four examples give the paths the program stores, and no line ties a path
// (or the header file) to the program's own file.
inline ::testing::AssertionResult pathsLeadFromTheBanksFolder(const QStringList &lines, const QString &indent)
{
    const QList<PathExample> examples = pathExamples(lines, indent);
    if (examples.size() != 4)
        return ::testing::AssertionFailure() << examples.size() << " path examples instead of 4";
    for (const PathExample &e : examples)
        if (e.written != storedPath(e))
            return ::testing::AssertionFailure() << e.bank.toStdString() << " -> " << e.picture.toStdString()
                                                 << " is written " << e.written.toStdString() << " instead of "
                                                 << storedPath(e).toStdString();
    for (const QString &line : lines)
        if (line.contains(QStringLiteral(".exe")))
            return ::testing::AssertionFailure() << "names the program's file: " << line.toStdString();
    return ::testing::AssertionSuccess();
}
