#pragma once

// Small fixtures shared by the assembly tests: a scripted generator, a sheet that records
// what is written to it, and record helpers.

#include "assembly/PreviewText.h"
#include "bank/Question.h"
#include "platform/Random.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <deque>
#include <vector>

// A generator that returns the scripted values in order. It fails the test when asked for a
// value it has no script for, or when a scripted value is out of the asked range.
class ScriptedRandom : public RandomSource {
public:
    ScriptedRandom() = default;
    explicit ScriptedRandom(std::initializer_list<int> values) : m_values(values) {}

    void push(int value) { m_values.push_back(value); }
    void Randomize() override { ++randomizeCalls; }
    int Random(int n) override
    {
        asked.push_back(n);
        if (m_values.empty()) {
            ADD_FAILURE() << "no scripted value left for Random(" << n << ")";
            return 0;
        }
        const int value = m_values.front();
        m_values.pop_front();
        EXPECT_TRUE(value >= 0 && value < n) << "scripted " << value << " for Random(" << n << ")";
        return value;
    }
    bool exhausted() const { return m_values.empty(); }

    int randomizeCalls = 0;
    std::vector<int> asked; // the n of every Random(n), in order

private:
    std::deque<int> m_values;
};

// A sheet that records its preview text and its rich paragraphs. A paragraph is shown as its
// runs joined by "|": a text run as "<style>:<text>", a picture as "[picture <path>]".
class RecordingSheet : public TVystupListu {
public:
    QStringList lines;
    QList<QStringList> paragraphs;
    QSet<QString> unloadablePictures; // pictures that the rich preview cannot load

    void pridejRadek(const QString &radek) override { lines << radek; }
    void pridejOdstavec(const QString &text, int styl) override
    {
        paragraphs.append(QStringList{run(text, styl)});
    }
    void pridejText(const QString &text, int styl) override
    {
        if (paragraphs.isEmpty())
            paragraphs.append(QStringList());
        paragraphs.last() << run(text, styl);
    }
    bool pridejObrazek(const QString &cesta, int, int) override
    {
        if (unloadablePictures.contains(cesta))
            return false;
        if (paragraphs.isEmpty())
            paragraphs.append(QStringList());
        paragraphs.last() << QStringLiteral("[picture %1]").arg(cesta);
        return true;
    }

    QStringList rich() const
    {
        QStringList out;
        for (const QStringList &p : paragraphs)
            out << p.join(QLatin1Char('|'));
        return out;
    }

    void clear()
    {
        lines.clear();
        paragraphs.clear();
    }

    static QString run(const QString &text, int style) { return QString::number(style) + u':' + text; }
};

// Both recording sheets with a picture-size table instead of files: a path not in the table
// cannot be loaded.
struct RecordingSheets {
    RecordingSheet otazky, odpovedi;
    QHash<QString, QSize> sizes;
    TListy listy{otazky, odpovedi, [this](const QString &path, QSize *size) {
                     const auto it = sizes.constFind(path);
                     if (it == sizes.constEnd())
                         return false;
                     *size = *it;
                     return true;
                 }};

    RecordingSheets() = default;
    RecordingSheets(const RecordingSheets &) = delete;
};

// Every field of two records equal.
inline bool sameRecord(const TOtazka &a, const TOtazka &b)
{
    for (int i = 0; i < kPocetOdpovedi; ++i)
        if (a.*kOdpovedText[i] != b.*kOdpovedText[i] || a.*kOdpovedSpravna[i] != b.*kOdpovedSpravna[i]
            || a.*kOdpovedObrazek[i] != b.*kOdpovedObrazek[i])
            return false;
    return a.Vygenerovano == b.Vygenerovano && a.Vyrazeno == b.Vyrazeno && a.Otazka == b.Otazka
           && a.Odpoved == b.Odpoved && a.obrOtazka == b.obrOtazka && a.obrOdpoved == b.obrOdpoved
           && a.BR == b.BR && a.OT == b.OT && a.UZ == b.UZ && a.PoradoveCislo == b.PoradoveCislo
           && a.Poznamka == b.Poznamka;
}

inline TOtazka openQuestion(const QString &text, const QString &answer, bool br = false)
{
    TOtazka q;
    q.OT = true;
    q.BR = br;
    q.Otazka = text;
    q.Odpoved = answer;
    return q;
}

// A closed question with the given answers from a) on; `correct` holds the letters marked.
inline TOtazka closedQuestion(const QString &text, const QStringList &answers, const QString &correct,
                              bool br = false)
{
    TOtazka q;
    q.UZ = true;
    q.BR = br;
    q.Otazka = text;
    for (int i = 0; i < answers.size() && i < kPocetOdpovedi; ++i)
        q.*kOdpovedText[i] = answers[i];
    for (QChar c : correct)
        q.*kOdpovedSpravna[c.unicode() - u'a'] = true;
    return q;
}

inline QString separator()
{
    return QString(kSirkaRadku, QLatin1Char('-'));
}
