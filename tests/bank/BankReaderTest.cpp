/*
 * Runs fcNactiBanku on line lists built in memory, mostly with banka(), and compares its messages,
 * counters, flags and one-line record descriptions with expected tables. The cases cover the first
 * line and header, the question-line syntax, well-formed blocks, closed-answer faults that are
 * reported and skipped, faults that stop the load, the scratch record 0, the size limits, and a
 * largest bank checked afterwards by fcKontrolaNactenehoTestu. Records are numbered from 1, so
 * record i is question i.
 */
#include "bank/AnswerSignature.h"
#include "bank/BankReader.h"
#include "bank/Validation.h"

#include "BankTestUtil.h"

#include <gtest/gtest.h>

using banktest::banka;
using banktest::formatMsg;
using banktest::poradiMsg;
using banktest::popis;

namespace {

// Compared with the messages word for word, so any change to the reader's texts must be made here
// too.
const QString kNeniExamoid = QStringLiteral("Testový soubor není určen pro program Examoid.");
const QString kPrazdnyRadek = QStringLiteral("Testový soubor nesmí obsahovat prázdné řádky.");

TNacteniBanky nacti(const QStringList &radky)
{
    // Built once and shared by every nacti call in the test program, because every case needs the
    // same table.
    static const QStringList tabulka = procVarianty();
    return fcNactiBanku(radky, tabulka);
}

// The records 1 to n as one-line descriptions.
QStringList popisy(const TNacteniBanky &v, int n)
{
    QStringList p;
    // The bound on the vector's size keeps a short result from being read past its end; the
    // shorter list then compares unequal.
    for (int i = 1; i <= n && i < int(v.otazky.size()); ++i)
        p << popis(v.otazky[i]);
    return p;
}

// Whole-file rejections, a bad first line or any empty line, leave pocetRadku at 0. Comment lines
// are not counted: the seven lines with two comments count 5. konecDosazen needs the closing
// separator after the header.
TEST(BankReader, FirstLineEmptyLinesCommentsAndHeader)
{
    const struct {
        const char *nazev;
        QStringList radky;
        QStringList zpravy;
        int pocetRadku;
        bool konec;
        QString testNazev, testDatum, testAutor;
    } pripady[] = {
        {"empty file", {}, {}, 0, false, {}, {}, {}},
        {"first line only", {"$Examoid"}, {}, 1, false, {}, {}, {}},
        {"two lines", {"$Examoid", "Název"}, {}, 2, false, "Název", {}, {}},
        {"blank after the first line's word", {"$Examoid ", "N", "D", "A", "----------"}, {kNeniExamoid}, 0, false, {}, {}, {}},
        {"lower case", {"$examoid", "N", "D", "A", "----------"}, {kNeniExamoid}, 0, false, {}, {}, {}},
        {"byte-order mark read as Windows-1250", {"ď»ż$Examoid", "N"}, {kNeniExamoid}, 0, false, {}, {}, {}},
        {"comment as line 1", {"# komentář", "$Examoid"}, {kNeniExamoid}, 0, false, {}, {}, {}},
        {"empty first line", {"", "$Examoid"}, {kNeniExamoid}, 0, false, {}, {}, {}},
        {"empty line in the body", {"$Examoid", "N", "D", "A", "", "----------"}, {kPrazdnyRadek}, 0, false, {}, {}, {}},
        {"empty last line", banka({"Q", "----------", ""}), {kPrazdnyRadek}, 0, false, {}, {}, {}},
        {"template without questions", banka({}), {}, 5, true, "Název", "Datum", "Autor"},
        {"comments between the header lines",
         {"$Examoid", "# a", "Název", "#b", "Datum", "Autor", "----------"}, {}, 5, true, "Název", "Datum", "Autor"},
        {"blank before # is no comment, header lines untrimmed",
         {"$Examoid", " #Název ", "  ", "Autor", "----------"}, {}, 5, true, " #Název ", "  ", "Autor"},
    };
    for (const auto &p : pripady) {
        SCOPED_TRACE(p.nazev);
        const TNacteniBanky v = nacti(p.radky);
        EXPECT_EQ(v.zpravy, p.zpravy);
        EXPECT_EQ(v.diagNacteni, !p.zpravy.isEmpty());
        EXPECT_EQ(v.pocetRadku, p.pocetRadku);
        EXPECT_EQ(v.konecDosazen, p.konec);
        EXPECT_EQ(v.pocetOtazek, 0);
        EXPECT_EQ(v.testNazev, p.testNazev);
        EXPECT_EQ(v.testDatum, p.testDatum);
        EXPECT_EQ(v.testAutor, p.testAutor);
    }
}

// Per the table: a leading '!' sets br; '{' with exactly three characters and '}', after the '!'
// and any blanks, sets cislo. "[nic]" right after these prefixes empties the text, but "{001}
// [nic]" keeps it. The remaining text is trimmed.
TEST(BankReader, QuestionLine)
{
    const struct {
        QString radek;
        QString text;
        bool br;
        bool cislo;
    } pripady[] = {
        {"Text", "Text", false, false},
        {"  Text  ", "Text", false, false},
        {"!{001} Text", "Text", true, true},
        {"!  Text ", "Text", true, false},
        {"! {001}Text", "Text", true, true},
        {"{001}!Text", "!Text", false, true},
        {"{abc}Text", "Text", false, true},
        {"{001} [nic]", "[nic]", false, true},
        {"{001}[nic]", "", false, true},
        {"[nic] a slova navíc", "", false, false},
        {"![nic]", "", true, false},
        {"[NIC]", "[NIC]", false, false},
        {"{01}x", "{01}x", false, false},
        {"{001}", "", false, true},
        {" {001}x", "{001}x", false, false},
        {"!", "", true, false},
    };
    for (const auto &p : pripady) {
        // Both flags start at the opposite of the expected value, so a pass proves the function
        // writes each flag rather than leaving it.
        bool br = !p.br;
        bool cislo = !p.cislo;
        EXPECT_EQ(fcCtiRadekOtazky(p.radek, &br, &cislo), p.text) << p.radek.toStdString();
        EXPECT_EQ(br, p.br) << p.radek.toStdString();
        EXPECT_EQ(cislo, p.cislo) << p.radek.toStdString();
    }

    // The reader reports a number prefix on any question line, so that numbering is kept.
    EXPECT_TRUE(nacti(banka({"Bez čísla", "----------", "!{002} S číslem", "----------"})).cisloOtazky);
    // One numbered question line anywhere in the bank is enough to set cisloOtazky.
    EXPECT_FALSE(nacti(banka({"Bez čísla", "----------", "! Bez čísla", "----------"})).cisloOtazky);
}

// In popis form, OT/UZ is the kind, BR marks safety-relevant, Q= is the question, '@' a picture,
// '&' a note, ':' the key answer and '*' a marked closed answer. Right after a separator the next
// line is read as a question even if it is a separator. Any line starting with "---" closes a
// block.
TEST(BankReader, WellFormedBlocks)
{
    const struct {
        const char *nazev;
        QStringList telo;
        QStringList otazky;
    } pripady[] = {
        {"open question without key answer", {"Otázka", "----------"}, {"OT Q=Otázka"}},
        {"bare colon: empty key answer", {"Otázka", ":", "----------"}, {"OT Q=Otázka"}},
        {"key answer trimmed", {"Otázka", ":  odpověď  ", "----------"}, {"OT Q=Otázka :odpověď"}},
        {"every optional line of an open question",
         {"Otázka", "@ obr/q.jpg ", "&  pozn ", ": odp", "@ obr\\a.jpg", "----------"},
         {"OT Q=Otázka @obr/q.jpg &pozn :odp :@obr\\a.jpg"}},
        {"bare ampersand: empty note", {"Otázka", "&", "----------"}, {"OT Q=Otázka"}},
        {"bare colon with an answer picture", {"Otázka", ":", "@a.jpg", "----------"}, {"OT Q=Otázka :@a.jpg"}},
        {"note then closed answers", {"Otázka", "&pozn", "a) x", "*b) y", "----------"}, {"UZ Q=Otázka &pozn a=x b*=y"}},
        {"safety-relevant closed question with pictures",
         {"!{007} Otázka", "@q.jpg", "a) x", "@a.jpg", "b)", "@ b.jpg", "----------"},
         {"BR UZ Q=Otázka @q.jpg a=x@a.jpg b=@b.jpg"}},
        {"picture only", {"[nic]", "@q.jpg", "----------"}, {"OT Q= @q.jpg"}},
        {"two separator lines in a row", {"----------", "----------", "Druhá", "----------"},
         {"OT Q=----------", "OT Q=Druhá"}},
        {"separator line followed by a word", {"Otázka", "--- konec", "Druhá", "---", "Třetí", "----------"},
         {"OT Q=Otázka", "OT Q=Druhá", "OT Q=Třetí"}},
        {"comment lines inside a block", {"Otázka", "# c", "a) x", "#", "b) y", "----------"}, {"UZ Q=Otázka a=x b=y"}},
    };
    for (const auto &p : pripady) {
        SCOPED_TRACE(p.nazev);
        const TNacteniBanky v = nacti(banka(p.telo));
        EXPECT_TRUE(v.zpravy.isEmpty()) << v.zpravy.join(" / ").toStdString();
        EXPECT_FALSE(v.diagNacteni);
        EXPECT_TRUE(v.konecDosazen);
        EXPECT_EQ(v.pocetOtazek, p.otazky.size());
        EXPECT_EQ(popisy(v, v.pocetOtazek), p.otazky);
    }
}

// Each faulty closed-answer block is reported and skipped; the question after it is read.
TEST(BankReader, ClosedAnswerBlocks)
{
    // 18 lines: each letter from a to i as an answer, followed by its picture line, which is the
    // longest valid closed-answer block.
    const QStringList kPismenaSObrazky = [] {
        QStringList r;
        for (char c = 'a'; c <= 'i'; ++c)
            r << QStringLiteral("%1) x").arg(c) << QStringLiteral("@p%1").arg(c);
        return r;
    }();
    const struct {
        const char *nazev;
        QStringList blok;
        QStringList zpravy;
        QString otazka;
    } pripady[] = {
        {"two answers", {"a) x", "b) y"}, {}, "UZ Q=Otázka a=x b=y"},
        {"marked answers", {"*a) x", "b) y", "*c)  z "}, {}, "UZ Q=Otázka a*=x b=y c*=z"},
        {"no blank after the bracket", {"a)x", "b)y"}, {}, "UZ Q=Otázka a=x b=y"},
        {"answer that is a picture only", {"a) x", "*b)", "@pic"}, {}, "UZ Q=Otázka a=x b*=@pic"},
        {"nine answers with pictures", kPismenaSObrazky, {},
         "UZ Q=Otázka a=x@pa b=x@pb c=x@pc d=x@pd e=x@pe f=x@pf g=x@pg h=x@ph i=x@pi"},
        {"first letter b", {"b) x"}, {poradiMsg(1)}, "Q=Otázka"},
        {"gap in the letters", {"a) x", "c) y"}, {poradiMsg(1)}, "Q=Otázka"},
        {"two pictures after one answer", {"a) x", "@p", "@q"}, {poradiMsg(1)}, "Q=Otázka"},
        {"note before a picture line", {"&pozn", "@p", "a) x"}, {poradiMsg(1)}, "Q=Otázka &pozn"},
        {"ten answers", {"a) 1", "b) 2", "c) 3", "d) 4", "e) 5", "f) 6", "g) 7", "h) 8", "i) 9", "j) 10"},
         {poradiMsg(1)}, "Q=Otázka"},
        {"upper-case letter", {"A) Text"}, {poradiMsg(1)}, "Q=Otázka"},
        {"19 answer and picture lines", kPismenaSObrazky + QStringList{"@navíc"}, {poradiMsg(1)}, "Q=Otázka"},
        {"plain line among the answers", {"a) x", "text", "b) y"}, {formatMsg(1)}, "UZ Q=Otázka a=x"},
        {"plain lines only", {"text", "další"}, {formatMsg(1)}, "Q=Otázka"},
        {"bracket in 3rd place, no answer line", {"xa) text"}, {formatMsg(1)}, "Q=Otázka"},
        {"empty picture path", {"a) x", "@"}, {formatMsg(1)}, "UZ Q=Otázka a=x"},
        {"picture path of blanks", {"a) x", "@   "}, {formatMsg(1)}, "UZ Q=Otázka a=x"},
        {"open-answer line inside the block", {"a) x", ":y"}, {formatMsg(1)}, "UZ Q=Otázka a=x"},
        {"note line inside the block", {"a) x", "&y"}, {formatMsg(1)}, "UZ Q=Otázka a=x"},
        {"18 answer and picture lines, then a plain line", kPismenaSObrazky + QStringList{"text"}, {formatMsg(1)},
         "UZ Q=Otázka a=x@pa b=x@pb c=x@pc d=x@pd e=x@pe f=x@pf g=x@pg h=x@ph i=x@pi"},
        // After the question line these lines fail their own test and go on as block lines.
        {"colon followed by blanks", {":   "}, {formatMsg(1)}, "Q=Otázka"},
        {"ampersand followed by blanks", {"&  "}, {formatMsg(1)}, "Q=Otázka"},
        {"bare at sign", {"@"}, {formatMsg(1)}, "Q=Otázka"},
        {"at sign followed by blanks, then an answer", {"@  ", "b) x"}, {poradiMsg(1)}, "Q=Otázka"},
    };
    // Each block sits after "Otázka" and is followed by a closed "Další" question. Two records and
    // the "OT Q=Další" description show the load went on after the fault.
    for (const auto &p : pripady) {
        SCOPED_TRACE(p.nazev);
        const TNacteniBanky v =
            nacti(banka(QStringList{"Otázka"} + p.blok + QStringList{"----------", "Další", "----------"}));
        EXPECT_EQ(v.zpravy, p.zpravy);
        EXPECT_EQ(v.diagNacteni, !p.zpravy.isEmpty());
        EXPECT_TRUE(v.konecDosazen);
        EXPECT_EQ(v.pocetOtazek, 2);
        // A letter-order fault leaves the record with no kind and no answers. A format fault keeps
        // the answers read before the bad line, as "a=x" shows.
        EXPECT_EQ(popisy(v, 2), (QStringList{p.otazka, "OT Q=Další"}));
    }
}

// Faults outside closed-answer blocks stop the load at once: nothing after them is looked at.
TEST(BankReader, FaultsThatStopTheLoad)
{
    // If reading went on past the first fault, this block would add a letter-order message, so the
    // single expected message proves the stop.
    const QStringList vadnaDalsi = {"Další", "b) x", "----------"}; // would add a letter-order message
    const struct {
        const char *nazev;
        QStringList telo;
        QString zprava;
    } pripady[] = {
        {"note after the key answer", QStringList{"Q1", ":x", "&n", "----------"} + vadnaDalsi, formatMsg(1)},
        {"text after the answer picture", QStringList{"Q1", ":x", "@p", "text", "----------"} + vadnaDalsi, formatMsg(1)},
        {"second answer picture", QStringList{"Q1", ":x", "@p", "@q", "----------"} + vadnaDalsi, formatMsg(1)},
        {"answer picture of blanks", QStringList{"Q1", ":x", "@  ", "----------"} + vadnaDalsi, formatMsg(1)},
        {"closed answers after the key answer", QStringList{"Q1", ":x", "a) y", "----------"} + vadnaDalsi, formatMsg(1)},
        // The last block is not closed by a separator line.
        {"unclosed: question line", {"Q1"}, formatMsg(1)},
        {"unclosed: key answer", {"Q1", ":x"}, formatMsg(1)},
        {"unclosed: answer picture", {"Q1", ":x", "@p"}, formatMsg(1)},
        {"unclosed: question picture", {"Q1", "@p"}, formatMsg(1)},
        {"unclosed: note", {"Q1", "&n"}, formatMsg(1)},
        {"unclosed: closed answers", {"Q1", "----------", "Q2", "a) x", "b) y"}, formatMsg(2)},
    };
    for (const auto &p : pripady) {
        SCOPED_TRACE(p.nazev);
        const TNacteniBanky v = nacti(banka(p.telo));
        EXPECT_EQ(v.zpravy, QStringList{p.zprava});
        EXPECT_TRUE(v.diagNacteni);
        EXPECT_FALSE(v.konecDosazen);
        // More than the header's 5 lines were counted before the stop, unlike the whole-file
        // rejections, which leave 0.
        EXPECT_GT(v.pocetRadku, 5);
    }
}

TEST(BankReader, FaultsAreReportedInOrderAndRecordsKeepTheirData)
{
    // Q1 has a letter-order fault and Q3 has a format fault after its a) line. Q2 and Q4 are good.
    const QStringList telo = {"Q1", "b) x", "----------",                // letter order
                              "Q2", "a) ok", "b) ok2", "----------",     // good
                              "Q3", "a) x", "text", "b) y", "----------", // format, a) kept
                              "Q4", "----------"};
    // Comment lines change neither the question numbers nor the result.
    QStringList sKomentari;
    for (const QString &r : telo)
        sKomentari << r << QStringLiteral("# poznámka");
    for (const QStringList &radky : {banka(telo), banka(sKomentari)}) {
        const TNacteniBanky v = nacti(radky);
        EXPECT_EQ(v.zpravy, (QStringList{poradiMsg(1), formatMsg(3)}));
        EXPECT_TRUE(v.diagNacteni);
        EXPECT_TRUE(v.konecDosazen);
        EXPECT_EQ(v.pocetOtazek, 4);
        // 19 is the 14 body lines plus the 5 counted for banka's lines, as in the empty-template
        // case. The interleaved comment lines are not counted.
        EXPECT_EQ(v.pocetRadku, 19);
        EXPECT_EQ(popisy(v, 4), (QStringList{"Q=Q1", "UZ Q=Q2 a=ok b=ok2", "UZ Q=Q3 a=x", "OT Q=Q4"}));
    }
}

TEST(BankReader, LinesBeforeTheFirstSeparatorGoToTheScratchRecord)
{
    // Good lines: parsed into record 0, no message.
    TNacteniBanky v = nacti({"$Examoid", "N", "D", "A", "a) x", "b) y", "----------", "Q1", "----------"});
    EXPECT_TRUE(v.zpravy.isEmpty());
    EXPECT_EQ(popis(v.otazky[0]), "UZ Q= a=x b=y");
    EXPECT_EQ(v.pocetOtazek, 1);

    // A fault there names question 0; the load goes on.
    v = nacti({"$Examoid", "N", "D", "A", "text", "----------", "Q1", "----------"});
    EXPECT_EQ(v.zpravy, QStringList{formatMsg(0)});
    EXPECT_TRUE(v.konecDosazen);
    EXPECT_EQ(v.pocetOtazek, 1);

    // A missing header line: the first separator line becomes the author, the first question
    // goes to the scratch record.
    v = nacti({"$Examoid", "N", "D", "----------", "Q1", ":x", "----------"});
    EXPECT_EQ(v.testAutor, "----------");
    EXPECT_EQ(v.zpravy, QStringList{formatMsg(0)});
    EXPECT_TRUE(v.konecDosazen);
    EXPECT_EQ(v.pocetOtazek, 0);
}

// Each open question takes three lines: the question, its key answer and a separator.
QStringList otevreneOtazky(int pocet)
{
    QStringList telo;
    for (int i = 1; i <= pocet; ++i)
        telo << QStringLiteral("Otázka %1").arg(i) << QStringLiteral(":odpověď") << QStringLiteral("----------");
    return telo;
}

TEST(BankReader, LimitsAreRefusedWithTheFormatMessage)
{
    TNacteniBanky v = nacti(banka(otevreneOtazky(999)));
    EXPECT_TRUE(v.zpravy.isEmpty());
    EXPECT_EQ(v.pocetOtazek, 999);

    // The 1000th question is refused with its own number, while records 1 to 999 stay filled.
    v = nacti(banka(otevreneOtazky(1000)));
    EXPECT_EQ(v.zpravy, QStringList{formatMsg(1000)});
    EXPECT_FALSE(v.konecDosazen);
    EXPECT_EQ(popis(v.otazky[999]), "OT Q=Otázka 999 :odpověď");

    // A closed-answer block of 20 lines stops the load, before its signature is looked at.
    QStringList dlouhy = {"Q1", "b) x"};
    for (int k = 0; k < 19; ++k)
        dlouhy << "@p";
    dlouhy << "----------" << "Q2" << "b) y" << "----------";
    v = nacti(banka(dlouhy));
    EXPECT_EQ(v.zpravy, QStringList{formatMsg(1)});
    EXPECT_FALSE(v.konecDosazen);

    // More than 50000 lines: refused without reading past the limit.
    QStringList obri = {"Q1"};
    for (int k = 0; k < 60000; ++k)
        obri << "a) x";
    obri << "----------";
    v = nacti(banka(obri));
    // 60007 is Q1, 60000 answer lines and the separator, plus banka's 5 lines, so every line is
    // counted even though the load is refused.
    EXPECT_EQ(v.pocetRadku, 60007);
    EXPECT_EQ(v.zpravy, QStringList{formatMsg(1)});
    EXPECT_FALSE(v.konecDosazen);
}

// The largest bank the store takes, every block as long as a block may be; how long it takes
// is measured by the benchmark program.
TEST(BankReader, LargestBankLoadsAndValidates)
{
    QStringList telo;
    // Each question takes 22 lines: a numbered safety-relevant question line, a picture, a note,
    // nine answers with pictures and a separator. arg(i, 3, 10, '0') pads to three digits, so i =
    // 7 gives "!{007} Otázka číslo 007", with both %1 replaced.
    for (int i = 1; i <= 999; ++i) {
        telo << QStringLiteral("!{%1} Otázka číslo %1").arg(i, 3, 10, QLatin1Char('0')) << "@obr/q.jpg" << "&pozn";
        for (char c = 'a'; c <= 'i'; ++c)
            telo << QStringLiteral("%1%2) odpověď %2").arg(c == 'c' ? "*" : "").arg(c) << "@obr/a.jpg";
        telo << "----------";
    }
    const TNacteniBanky v = nacti(banka(telo));
    // Runs the validation on the loaded records and count; none of these full blocks may give an
    // error.
    const QStringList chyby = fcKontrolaNactenehoTestu(v.otazky, v.pocetOtazek);
    EXPECT_TRUE(v.zpravy.isEmpty());
    EXPECT_TRUE(chyby.isEmpty());
    ASSERT_EQ(v.pocetOtazek, 999);
    // The index equals the question number because record 0 is the scratch record.
    EXPECT_EQ(v.otazky[999].Otazka, "Otázka číslo 999");
    EXPECT_TRUE(v.otazky[500].sprC);
}

} // namespace
