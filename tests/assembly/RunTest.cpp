/*
 * Runs procSestava end to end on an in-memory store that Store fills in a fixed four-category
 * pattern. Each test builds its settings with settingsFor and a predictable clock with
 * tickingClock, then writes to recording or counting sheets. variantsOf and splitVariants read the
 * variants back out of the written lines. The tests check per-category draw counts, repeats,
 * agreement of shuffled labels between the question and answer sheets, the layout of variant heads
 * and ends, and per-variant header reading. They also check refusal before any output, stopping at
 * a missing picture, and that the store is left unchanged by every run.
 */
#include "assembly/PreviewText.h"

#include "AssemblyFixtures.h"
#include "TestFiles.h"

#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

namespace {

// A store of n questions in a repeating pattern: open, closed with three answers (one with a
// picture), open safety-relevant, closed safety-relevant. Question texts name their record.
struct Store {
    // Index i holds question i for i from 1 to n; index 0 is never written by the constructor.
    std::unique_ptr<TZasobnikOtazek> records = std::make_unique<TZasobnikOtazek>();
    int NrMax = 0;
    // Indexed by the kKat constants, so counters[kKatOT] is the number of open questions;
    // settingsFor copies these into the settings.
    int counters[4] = {};             // by draw category
    // The leading -1 keeps categories[i] aligned with record i; at() then throws on any record
    // number that is not in the store.
    std::vector<int> categories{-1}; // by record; record 0 is scratch

    explicit Store(int n)
    {
        for (int i = 1; i <= n; ++i) {
            const QString text = QString("Otázka %1").arg(i);
            TOtazka &q = (*records)[i];
            int category = -1;
            // With i % 4, Store(8) makes records 1 and 5 open, 2 and 6 closed, 3 and 7 open
            // safety-relevant, and 4 and 8 closed safety-relevant: two of each category.
            switch (i % 4) {
            case 1: q = openQuestion(text, "Klíč", false); category = kKatOT; break;
            case 2: q = closedQuestion(text, {"Praha", "Brno", "Ostrava"}, "b", false); category = kKatUZ; break;
            case 3: q = openQuestion(text, "", true); category = kKatOTBR; break;
            default: q = closedQuestion(text, {"Jedna", "Dvě", "Tři", "Čtyři"}, "ad", true); category = kKatUZBR; break;
            }
            // Every closed question gets c.jpg on its third answer, so a sheet that does not know
            // the size of c.jpg stops the run, as MissingPictureStopsTheRunWhereItFailed shows.
            if (q.UZ)
                q.obrC = "c.jpg";
            ++counters[category];
            categories.push_back(category);
        }
        NrMax = n;
    }
    TOtazka &operator[](int i) { return (*records)[i]; }
};

// celkemOtazek is the sum of the four requested counts as text, e.g. {3, 10, 2, 1} gives "16". The
// cnt* fields carry the store's real counts, which the refusal message in
// ShortfallIsRefusedBeforeAnythingIsWritten quotes.
TNastaveniSestavy settingsFor(const Store &s, TPozadovanePocty pocty, int variants)
{
    TNastaveniSestavy n;
    n.cntPosKopie = variants;
    n.pocty = pocty;
    n.mMix = true;
    n.mMixABC = true;
    n.mHideBR = false;
    n.hranice = 80;
    n.celkemOtazek = QString::number(pocty.cntPosOT + pocty.cntPosUZ + pocty.cntPosOTBR + pocty.cntPosUZBR);
    n.autor = "Jan Novák";
    n.testNazev = "Zeměpis";
    n.testDatum = "1.9.2018";
    n.cntOT = s.counters[kKatOT];
    n.cntUZ = s.counters[kKatUZ];
    n.cntOTBR = s.counters[kKatOTBR];
    n.cntUZBR = s.counters[kKatUZBR];
    return n;
}

// A clock that ticks one second per reading.
std::function<QDateTime()> tickingClock(int *readings = nullptr)
{
    // The counter is shared by every copy of the lambda, so copies continue one sequence:
    // 09:05:07, then 09:05:08, and so on. readings, if given, counts how often procSestava reads
    // the clock.
    auto count = std::make_shared<int>(0);
    return [count, readings] {
        if (readings)
            ++*readings;
        return QDateTime(QDate(2018, 10, 19), QTime(9, 5, 7)).addSecs((*count)++);
    };
}

// The record numbers of every variant of a question sheet, from the numbered question lines.
std::vector<std::vector<int>> variantsOf(const QStringList &lines)
{
    // Capture 1 is the position within the variant and capture 2 is the record number taken from
    // the question text.
    static const QRegularExpression numbered("^(\\d+)\\. Otázka (\\d+)$");
    std::vector<std::vector<int>> variants(1);
    for (const QString &line : lines) {
        if (line == "*") {
            variants.emplace_back();
            continue;
        }
        const auto m = numbered.match(line);
        if (m.hasMatch()) {
            // Positions must restart at 1 in each variant and rise by one per question.
            EXPECT_EQ(m.captured(1).toInt(), int(variants.back().size()) + 1) << line.toStdString();
            variants.back().push_back(m.captured(2).toInt());
        }
    }
    // The last "*" opens an empty entry, which is dropped here; any lines after the last "*" would
    // be dropped with it.
    variants.pop_back(); // after the last "*"
    return variants;
}

TEST(Run, VariantsHaveExactCountsNoRepeatsAndLeaveTheStoreUnchanged)
{
    // Forty records in the i % 4 pattern give ten of each category.
    Store s(40); // 10 of each category
    // A deep copy of the whole store, compared record by record after every seed.
    const auto before = std::make_unique<TZasobnikOtazek>(*s.records);
    // Ten closed questions are requested from ten in the store, so every closed question must
    // appear in every variant; the check on record 2 below relies on this.
    const TPozadovanePocty pocty{3, 10, 2, 1};
    for (std::uint32_t seed = 1; seed <= 8; ++seed) {
        RecordingSheets sheets;
        sheets.sizes.insert("c.jpg", QSize(100, 100));
        DefaultRandom random(seed);
        const TVysledekSestavy result =
            procSestava(*s.records, s.NrMax, settingsFor(s, pocty, 3), random, tickingClock(), sheets.listy);
        ASSERT_EQ(result.stav, TVysledekSestavy::Hotovo);

        const auto variants = variantsOf(sheets.otazky.lines);
        ASSERT_EQ(variants.size(), 3u) << "seed " << seed;
        for (const auto &v : variants) {
            int got[4] = {};
            // at() throws if a drawn record number lies outside the store.
            for (int q : v)
                ++got[s.categories.at(q)];
            EXPECT_EQ(got[kKatOT], 3);
            EXPECT_EQ(got[kKatUZ], 10);
            EXPECT_EQ(got[kKatOTBR], 2);
            EXPECT_EQ(got[kKatUZBR], 1);
            EXPECT_EQ(std::set<int>(v.begin(), v.end()).size(), v.size());
        }
        // Every closed question recurs in every variant.
        EXPECT_EQ(std::set<int>(variants[0].begin(), variants[0].end()).count(2), 1u);
        EXPECT_EQ(std::set<int>(variants[2].begin(), variants[2].end()).count(2), 1u);

        // Shuffled answers carry exactly one label; the answer sheet agrees with the question sheet.
        for (const QString &line : sheets.otazky.lines)
            EXPECT_FALSE(QRegularExpression("^[a-i]\\) [a-i]\\) ").match(line).hasMatch()) << line.toStdString();

        // The check covers the whole capacity, including record 0 and the records beyond NrMax, so
        // any write left behind by shuffling shows up.
        for (int q = 0; q < kKapacitaZasobniku; ++q)
            ASSERT_TRUE(sameRecord((*s.records)[q], (*before)[q])) << "seed " << seed << ", record " << q;
    }
}

// The lines of each variant, up to and including its "*".
QList<QStringList> splitVariants(const QStringList &lines)
{
    // Each "*" closes the current variant and opens the next; removeLast drops the empty entry
    // after the final "*".
    QList<QStringList> variants(1);
    for (const QString &line : lines) {
        variants.last() << line;
        if (line == "*")
            variants.append(QStringList());
    }
    variants.removeLast();
    return variants;
}

TEST(Run, ShuffledLettersOfTheAnswerSheetMatchTheQuestionSheet)
{
    // Five variants times two closed questions (records 2 and 4) give the ten checks counted at
    // the end.
    Store s(4); // one question of each category; 2 and 4 are closed
    RecordingSheets sheets;
    sheets.sizes.insert("c.jpg", QSize(100, 100));
    DefaultRandom random(3);
    ASSERT_EQ(procSestava(*s.records, s.NrMax, settingsFor(s, {1, 1, 1, 1}, 5), random, tickingClock(),
                          sheets.listy)
                  .stav,
              TVysledekSestavy::Hotovo);
    const QList<QStringList> questions = splitVariants(sheets.otazky.lines);
    const QList<QStringList> answers = splitVariants(sheets.odpovedi.lines);
    ASSERT_EQ(questions.size(), 5);
    ASSERT_EQ(answers.size(), 5);
    static const QRegularExpression numbered("^(\\d+)\\. Otázka (\\d+)$");
    int checked = 0;
    for (int v = 0; v < 5; ++v) {
        const QStringList &q = questions[v];
        for (qsizetype i = 0; i < q.size(); ++i) {
            const auto m = numbered.match(q[i]);
            if (!m.hasMatch() || !s[m.captured(2).toInt()].UZ)
                continue;
            const TOtazka &record = s[m.captured(2).toInt()];
            // The labels that the question sheet put in front of the correct texts, in letter order.
            QString letters;
            // Answer lines run until separator(); each starts with a three-character label such as
            // "b) " followed by the answer text. The labels of the correct texts are collected
            // here.
            for (qsizetype j = i + 1; q[j] != separator(); ++j)
                for (int a = 0; a < kPocetOdpovedi; ++a)
                    if (record.*kOdpovedSpravna[a] && q[j].size() > 3 && q[j].mid(3) == record.*kOdpovedText[a])
                        letters += q[j].left(3);
            // Record 4 marks "ad" as correct (Jedna and Čtyři). If they are shuffled to "c) Jedna"
            // and "a) Čtyři", the collected "c) a) " sorts to "a) c) " and the answer sheet must
            // hold "n. a) c) ".
            QStringList sorted;
            for (qsizetype l = 0; l < letters.size(); l += 3)
                sorted << letters.mid(l, 3);
            sorted.sort();
            EXPECT_TRUE(answers[v].contains(m.captured(1) + ". " + sorted.join(QString())))
                << "variant " << v + 1 << ": " << sorted.join(QString()).toStdString();
            ++checked;
        }
    }
    EXPECT_EQ(checked, 10);
}

TEST(Run, VariantHeadsEndsAndRichSpacing)
{
    Store s(8);
    RecordingSheets sheets;
    sheets.sizes.insert("c.jpg", QSize(100, 100));
    DefaultRandom random(5);
    int readings = 0;
    TNastaveniSestavy settings = settingsFor(s, {1, 1, 0, 0}, 3);
    const TVysledekSestavy result =
        procSestava(*s.records, s.NrMax, settings, random, tickingClock(&readings), sheets.listy);
    ASSERT_EQ(result.stav, TVysledekSestavy::Hotovo);
    // The clock is read once per variant, so three variants give three readings.
    EXPECT_EQ(readings, 3);
    // The timestamp in the returned ID is the third reading, 09:05:09, i.e. that of the last
    // variant.
    EXPECT_EQ(result.testID, "ID testu: [2.11g20181019090509, 3.3, 1.0.1.0, 2.2.2.2, 110, 1.9.2018]. ABCD -> DCBA!");

    for (const RecordingSheet *sheet : {&sheets.otazky, &sheets.odpovedi}) {
        EXPECT_EQ(sheet->lines.filter(QRegularExpression("^ID testu: ")).size(), 3);
        EXPECT_EQ(sheet->lines.count("*"), 3);
        EXPECT_EQ(sheet->lines.last(), "*");
        // The "2" is celkemOtazek for the counts {1, 1, 0, 0}, and 80 is the hranice that
        // settingsFor sets.
        EXPECT_EQ(sheet->lines.count(fcRadekHranice(80, "2")), 3);
        // The second variant's ID carries the second reading, 09:05:08, and "2.3".
        EXPECT_EQ(sheet->lines.filter("ID testu: [2.11g20181019090508, 2.3,").size(), 1);

        // The first identification line opens the document; the later ones follow one empty
        // paragraph after the "*" of the variant before.
        const QStringList rich = sheet->rich();
        EXPECT_TRUE(rich.first().startsWith("2:ID testu: [2.11g20181019090507, 1.3,"));
        int later = 0;
        for (qsizetype i = 1; i < rich.size(); ++i) {
            if (!rich[i].contains("|2:ID testu: "))
                continue;
            EXPECT_TRUE(rich[i].startsWith("0:|2:ID testu: "));
            EXPECT_EQ(rich[i - 1], "0:");
            EXPECT_EQ(rich[i - 2], "0:*");
            ++later;
        }
        EXPECT_EQ(later, 2);
        EXPECT_EQ(rich.last(), "0:*");
    }
}

TEST(Run, HeaderFileIsReadForEveryVariantAndTheLastCountIsReported)
{
    Store s(8);
    RecordingSheets sheets;
    sheets.sizes.insert("c.jpg", QSize(100, 100));
    DefaultRandom random(1);
    QStringList thirtyOne;
    for (int i = 1; i <= 31; ++i)
        thirtyOne << QString("Řádek %1").arg(i);
    // The clock is read just before each variant's head: change the file in between.
    int reading = 0;
    // Reading 2 writes a 31-line header and every other reading removes it. With two variants, the
    // first runs without a header and the second with one.
    auto clock = [&] {
        if (++reading == 2)
            testfiles::writeCp1250Lines("Hlavicka.txt", thirtyOne);
        else
            QFile::remove("Hlavicka.txt");
        return QDateTime(QDate(2020, 1, 1), QTime(8, 0));
    };
    const TVysledekSestavy result =
        procSestava(*s.records, s.NrMax, settingsFor(s, {1, 0, 0, 0}, 2), random, clock, sheets.listy);
    QFile::remove("Hlavicka.txt");
    ASSERT_EQ(result.stav, TVysledekSestavy::Hotovo);
    // The reported count comes from the last variant, which read the 31-line file.
    EXPECT_EQ(result.pocetRadkuHlavicky, 31);
    EXPECT_EQ(sheets.otazky.lines.count("Řádek 31"), 1);
    // The header goes only to the question sheet, and only the second variant read it.
    EXPECT_EQ(sheets.odpovedi.lines.count("Řádek 31"), 0);

    // The other way round, the last variant without a header file counts 0.
    reading = 1;
    RecordingSheets again;
    EXPECT_EQ(procSestava(*s.records, s.NrMax, settingsFor(s, {1, 0, 0, 0}, 2), random, clock, again.listy)
                  .pocetRadkuHlavicky,
              0);
}

TEST(Run, ShortfallIsRefusedBeforeAnythingIsWritten)
{
    // Store(8) holds only two open questions, and three are requested.
    Store s(8); // two of each category
    const auto before = std::make_unique<TZasobnikOtazek>(*s.records);
    RecordingSheets sheets;
    // Nothing is pushed, so any draw would fail the test.
    ScriptedRandom random; // any draw fails the test
    int readings = 0;
    const TVysledekSestavy result = procSestava(*s.records, s.NrMax, settingsFor(s, {3, 0, 0, 0}, 2), random,
                                                tickingClock(&readings), sheets.listy);
    EXPECT_EQ(result.stav, TVysledekSestavy::Odmitnuto);
    EXPECT_EQ(result.zprava, "Sestavu nelze provést: test obsahuje méně otevřených otázek (2), než kolik jich "
                             "má sestava obsahovat (3).");
    // Neither the generator nor the clock was touched, so the refusal comes before any drawing or
    // writing.
    EXPECT_EQ(random.randomizeCalls, 0);
    EXPECT_EQ(readings, 0);
    EXPECT_TRUE(sheets.otazky.lines.isEmpty());
    EXPECT_TRUE(sheets.otazky.paragraphs.isEmpty());
    EXPECT_TRUE(sheets.odpovedi.lines.isEmpty());
    for (int q = 0; q <= s.NrMax; ++q)
        EXPECT_TRUE(sameRecord((*s.records)[q], (*before)[q]));
}

TEST(Run, MissingPictureStopsTheRunWhereItFailed)
{
    Store s(4);
    // Record 1 is open; its key answer now needs a picture that no sheet below knows.
    s[1].obrOdpoved = "klic.jpg";
    const auto before = std::make_unique<TZasobnikOtazek>(*s.records);
    struct Case {
        const char *name;
        TPozadovanePocty pocty;
        QString picture;
        QRegularExpression lastQuestionLine, lastAnswerLine;
    } cases[] = {
        // The answer "Ostrava" carries the picture; it fails right after its labelled line.
        {"answer picture of a shuffled closed question", {0, 1, 0, 0}, "c.jpg",
         QRegularExpression("^[abc]\\) Ostrava$"), QRegularExpression("^-{87}$")},
        // The question sheet ends with the answer space; the separators of both sheets follow
        // only once the answer sheet is written.
        {"key-answer picture of an open question", {1, 0, 0, 0}, "klic.jpg", QRegularExpression("^$"),
         QRegularExpression("^1\\. Klíč$")},
    };
    for (const Case &c : cases) {
        // No sizes are registered, so the first picture looked up stops the run.
        RecordingSheets sheets; // knows no picture at all
        DefaultRandom random(2);
        const TVysledekSestavy result =
            procSestava(*s.records, s.NrMax, settingsFor(s, c.pocty, 3), random, tickingClock(), sheets.listy);
        EXPECT_EQ(result.stav, TVysledekSestavy::ChybiObrazek) << c.name;
        EXPECT_EQ(result.obrazek, c.picture) << c.name;
        for (const RecordingSheet *sheet : {&sheets.otazky, &sheets.odpovedi}) {
            // The run stops inside the first variant: one ID line per sheet and no closing "*".
            EXPECT_FALSE(sheet->lines.contains("*")) << c.name;
            EXPECT_EQ(sheet->lines.filter(QRegularExpression("^ID testu: ")).size(), 1) << c.name;
        }
        EXPECT_TRUE(c.lastQuestionLine.match(sheets.otazky.lines.last()).hasMatch())
            << c.name << ": " << sheets.otazky.lines.last().toStdString();
        EXPECT_TRUE(c.lastAnswerLine.match(sheets.odpovedi.lines.last()).hasMatch())
            << c.name << ": " << sheets.odpovedi.lines.last().toStdString();
        // The store matches its copy even though the run stopped midway.
        for (int q = 0; q <= s.NrMax; ++q)
            EXPECT_TRUE(sameRecord((*s.records)[q], (*before)[q])) << c.name << ", record " << q;
    }
}

// A sheet that only counts the ends of its variants.
class CountingSheet : public TVystupListu {
public:
    qsizetype variantEnds = 0;
    // Counts only the "*" lines that end each variant and discards everything else.
    void pridejRadek(const QString &line) override { variantEnds += line == QLatin1String("*") ? 1 : 0; }
    void pridejOdstavec(const QString &, int) override {}
    void pridejText(const QString &, int) override {}
    bool pridejObrazek(const QString &, int, int) override { return true; }
};

// The largest run: 50 variants of 30 questions from a full store. How long it takes is
// measured by the benchmark program.
TEST(Run, FiftyVariantsOfThirtyQuestionsFromAFullStore)
{
    Store s(kMaxOtazek);
    CountingSheet otazky, odpovedi;
    // The size lookup reports 100 x 100 for any name, so no picture stops the run.
    TListy listy{otazky, odpovedi, [](const QString &, QSize *size) {
                     *size = QSize(100, 100);
                     return true;
                 }};
    DefaultRandom random(11);
    // Fifty variants read the clock fifty times; the last reading is 09:05:07 plus 49 seconds,
    // which gives the 09:05:56 in the expected ID.
    const TVysledekSestavy result = procSestava(*s.records, s.NrMax, settingsFor(s, {10, 12, 5, 3}, 50), random,
                                                tickingClock(), listy);
    ASSERT_EQ(result.stav, TVysledekSestavy::Hotovo);
    EXPECT_EQ(otazky.variantEnds, 50);
    EXPECT_EQ(odpovedi.variantEnds, 50);
    // The store holds 250 questions of each category but the last, which holds 249.
    EXPECT_EQ(result.testID, "ID testu: [2.11g20181019090556, 50.50, 10.5.12.3, 250.250.250.249, 110, 1.9.2018]. "
                             "ABCD -> DCBA!");
}

} // namespace
