/*
 * Tests the bank writer. fcRadkyBanky turns a store of records into the lines of a bank file and
 * into a table that maps each store index to its order in the written bank. fcRadkyOtazky gives
 * the lines of one question, and further checks cover the header, content, missing correct answers
 * and texts that would not read back as written. Each store is a vector whose element 0 is unused,
 * and NrMax is the last index that belongs to the bank. The final test writes the bank to
 * "zpet.txt" in the current directory, reads it back with fcNactiBanku and compares records
 * through popis.
 */
#include "bank/AnswerSignature.h"
#include "bank/BankReader.h"
#include "bank/BankWriter.h"
#include "platform/FileNames.h"
#include "platform/TextFile.h"

#include "BankTestUtil.h"

#include <QDir>

#include <gtest/gtest.h>

#include <vector>

using banktest::popis;

namespace {

// The texts of a bank that would not read back as written, judged on the file the writer makes.
TNezapsatelneTexty nezapsatelneTexty(const QString &nazev, const QString &datum, const QString &autor,
                                     std::span<const TOtazka> z, int NrMax, bool cislovat)
{
    // fcNezapsatelneTexty judges the exact lines, so it must get the same arguments that the later
    // write uses; other arguments would judge a different file.
    return fcNezapsatelneTexty(fcRadkyBanky(nazev, datum, autor, z, NrMax, cislovat), z, NrMax, cislovat);
}

// An open question with only OT and its text set. Every other field keeps the value a fresh
// TOtazka has.
TOtazka otevrena(const QString &text)
{
    TOtazka q;
    q.OT = true;
    q.Otazka = text;
    return q;
}

// Answers fill the kOdpovedText slots a, b, c… from the first one, and none of them is marked
// correct.
TOtazka uzavrena(const QString &text, const QStringList &odpovedi)
{
    TOtazka q;
    q.UZ = true;
    q.Otazka = text;
    for (int k = 0; k < odpovedi.size(); ++k)
        q.*kOdpovedText[k] = odpovedi[k];
    return q;
}

// A small store with every kind of line; record 2 is excluded.
std::vector<TOtazka> ukazkovyZasobnik()
{
    // Element 0 is unused, and records 1 to 5 form the bank when NrMax is 5.
    std::vector<TOtazka> z(6);
    z[1] = otevrena("  Text  ");
    z[1].BR = true;
    z[1].Odpoved = " odp ";
    z[1].obrOdpoved = "a.jpg";
    z[2] = otevrena("vyřazená");
    z[2].Vyrazeno = true;
    z[3] = uzavrena("", {"x", "", "  "});
    z[3].obrOtazka = "q.jpg";
    z[3].Poznamka = " pozn ";
    z[3].sprB = true;
    z[3].obrB = "b.jpg";
    z[4] = otevrena("");
    z[4].BR = true;
    z[4].obrOtazka = "q4.jpg";
    z[4].obrOdpoved = "o.jpg";
    z[5] = otevrena("Bez odpovědi");
    z[5].Poznamka = "   ";
    z[5].obrOtazka = "  ";
    return z;
}

TEST(BankWriter, LinesOfABank)
{
    const std::vector<TOtazka> z = ukazkovyZasobnik();
    // The expected date and name are the trimmed forms of the arguments, " 1. 1. 2024 " and "
    // Název  ".
    const QStringList hlavicka = {"$Examoid", "Název", "1. 1. 2024", "Autor", "----------"};

    // Every text is trimmed. A marked empty answer ("*b) ") is written, but a blank-only answer c
    // is not. The ":" line appears when a key answer or a key picture exists, so it is absent for
    // record 5. An empty closed question writes "[nic]".
    const QStringList bezCisel = hlavicka + QStringList{
        "!Text", ":odp", "@a.jpg", "----------",
        "[nic]", "@q.jpg", "&pozn", "a) x", "*b) ", "@b.jpg", "----------",
        "!", "@q4.jpg", ":", "@o.jpg", "----------",
        "Bez odpovědi", "----------"};
    TZapisBanky zapis = fcRadkyBanky("  Název  ", " 1. 1. 2024 ", "Autor", z, 5, false);
    EXPECT_EQ(zapis.radky, bezCisel);
    // The table is indexed by store index. Element 0 and excluded record 2 get 0, and records 1,
    // 3, 4, 5 are numbered 1 to 4 in order.
    EXPECT_EQ(zapis.poradoveCislo, (QList<int>{0, 1, 0, 2, 3, 4}));

    // A "{NNN} " prefix follows "!" and counts only written records, so record 4 gets 003. With a
    // prefix, an empty question text is written as nothing instead of "[nic]".
    const QStringList sCisly = hlavicka + QStringList{
        "!{001} Text", ":odp", "@a.jpg", "----------",
        "{002} ", "@q.jpg", "&pozn", "a) x", "*b) ", "@b.jpg", "----------",
        "!{003} ", "@q4.jpg", ":", "@o.jpg", "----------",
        "{004} Bez odpovědi", "----------"};
    zapis = fcRadkyBanky("  Název  ", " 1. 1. 2024 ", "Autor", z, 5, true);
    EXPECT_EQ(zapis.radky, sCisly);

    // No questions: the header and its separator line only.
    zapis = fcRadkyBanky("N", "D", "A", z, 0, true);
    // With NrMax 0 no record is read, even though the store has six elements. The table still has
    // its element 0.
    EXPECT_EQ(zapis.radky, (QStringList{"$Examoid", "N", "D", "A", "----------"}));
    EXPECT_EQ(zapis.poradoveCislo, QList<int>{0});
}

TEST(BankWriter, NumberPrefixHasThreeDigits)
{
    const TOtazka q = otevrena("x");
    // The number is zero-padded to three digits, so 10 gives "{010}".
    EXPECT_EQ(fcRadkyOtazky(q, 10, true).first(), "{010} x");
    EXPECT_EQ(fcRadkyOtazky(q, 100, true).first(), "{100} x");
    EXPECT_EQ(fcRadkyOtazky(q, 999, true).first(), "{999} x");
}

// A blank in front of a text that the reader would otherwise take for a mark; where the text
// follows "!" no blank helps (the reader trims there), after a number prefix its own blank does.
TEST(BankWriter, QuestionTextThatLooksLikeAMarkIsProtected)
{
    // Each case holds a question text, its BR flag, whether numbers are written, and the expected
    // first line.
    const struct {
        QString text;
        bool br;
        bool cislovat;
        QString radek;
    } pripady[] = {
        {"#x", false, false, " #x"},
        {"!x", false, false, " !x"},
        {"{abc}x", false, false, " {abc}x"},
        {"[nic]x", false, false, " [nic]x"},
        {"[nic]", false, false, " [nic]"},
        {"{ab}x", false, false, "{ab}x"},
        {"[NIC]", false, false, "[NIC]"},
        {"#x", true, false, "!#x"},
        {"!x", true, false, "!!x"},
        {"#x", false, true, "{001} #x"},
        {"{abc}x", false, true, "{001} {abc}x"},
        {"[nic]x", true, true, "!{001} [nic]x"},
        {" řádek\r\nse\nzlomy\r", false, false, "řádek se zlomy"},
    };
    // Each written line must read back through fcCtiRadekOtazky to the trimmed text with its line
    // breaks turned into blanks. The BR flag and number flag must come back as they were set.
    for (const auto &p : pripady) {
        TOtazka q = otevrena(p.text);
        q.BR = p.br;
        const QString radek = fcRadkyOtazky(q, 1, p.cislovat).first();
        EXPECT_EQ(radek, p.radek) << p.text.toStdString();
        bool br = false;
        bool cislo = false;
        EXPECT_EQ(fcCtiRadekOtazky(radek, &br, &cislo), fcOrez(QString(p.text).replace("\r\n", " ").replace('\n', ' ')))
            << p.text.toStdString();
        EXPECT_EQ(br, p.br) << p.text.toStdString();
        EXPECT_EQ(cislo, p.cislovat) << p.text.toStdString();
    }

    // A header line beginning with "#" would be a comment line.
    const QStringList radky = fcRadkyBanky(" #Název", "# d", "Autor #", {}, 0, false).radky;
    EXPECT_EQ(radky.mid(1, 3), (QStringList{" #Název", " # d", "Autor #"}));
}

TEST(BankWriter, HeaderAndContentChecks)
{
    // A field that is empty or holds only blanks or a tab counts as missing.
    EXPECT_TRUE(fcHlavickaBankyZadana("N", "A", "D"));
    EXPECT_FALSE(fcHlavickaBankyZadana("N", "  ", "D"));
    EXPECT_FALSE(fcHlavickaBankyZadana("", "A", "D"));
    EXPECT_FALSE(fcHlavickaBankyZadana("N", "A", "\t"));
    EXPECT_EQ(kZpravaHlavickaBanky, QStringLiteral("Je nutno uvést jméno autora, název a datum editace testu."));

    // All three flags together with a blank question text and a blank picture still make no
    // content.
    TOtazka q;
    q.BR = true;
    q.OT = true;
    q.UZ = true;
    q.Otazka = "   ";
    q.obrI = " ";
    EXPECT_TRUE(fcOtazkaBezObsahu(q)) << "flags and blanks are no content";
    q.sprI = true;
    EXPECT_FALSE(fcOtazkaBezObsahu(q)) << "a correct mark is content";
    q.sprI = false;
    q.Poznamka = "p";
    EXPECT_FALSE(fcOtazkaBezObsahu(q)) << "a note is content";
    q.Poznamka.clear();
    q.obrOdpoved = "o.jpg";
    EXPECT_FALSE(fcOtazkaBezObsahu(q)) << "a picture is content";

    // Record 3 is a fresh record with no content. Yet with NrMax 3 the test is not empty, which
    // shows that only exclusion counts here, not content.
    std::vector<TOtazka> z(4);
    EXPECT_TRUE(fcPrazdnyTest(z, 0));
    z[1].Vyrazeno = z[2].Vyrazeno = true;
    EXPECT_TRUE(fcPrazdnyTest(z, 2));
    EXPECT_FALSE(fcPrazdnyTest(z, 3));
}

TEST(BankWriter, QuestionsWithoutCorrectAnswer)
{
    // Record 1 has a marked answer. Record 4 has a key picture only, and that counts as a key.
    // Record 5 is excluded, and record 7 lies beyond NrMax 6. Record 6 has a key of blanks, and
    // that counts as none.
    std::vector<TOtazka> z(8);
    z[1] = uzavrena("s", {"a", "b"});
    z[1].sprB = true;
    z[2] = uzavrena("bez značky", {"a", "b"});
    z[3] = otevrena("bez klíče");
    z[4] = otevrena("klíč obrázkem");
    z[4].obrOdpoved = "o.jpg";
    z[5] = uzavrena("vyřazená", {"a", "b"});
    z[5].Vyrazeno = true;
    z[6] = otevrena("klíč z mezer");
    z[6].Odpoved = "   ";
    z[7] = otevrena("mimo banku");

    // The message names store indices, not written order numbers: record 6 would be written fifth,
    // since record 5 is excluded, yet "6" is listed.
    EXPECT_EQ(fcZpravaBezSpravnychOdpovedi(z, 6), QStringLiteral("Otázky bez označených správných odpovědí: \r\n2, 3, 6"));
    EXPECT_TRUE(fcZpravaBezSpravnychOdpovedi(z, 1).isEmpty());
}

TEST(BankWriter, TextsThatCannotBeWrittenFaithfully)
{
    // The arrow, the emoji and "α" are not in Windows-1250, while the Czech letters and "€" are.
    // Record 8's key is never written, so its arrow is not judged.
    std::vector<TOtazka> z(10);
    z[1] = uzavrena("Příliš žluťoučký kůň €", {"a", "b"});
    z[2] = uzavrena("šipka v odpovědi", {"a", "b", "x → y"});
    z[3] = otevrena("[nic] obrázek");
    z[3].BR = true;
    z[4] = otevrena("{abc} x");
    z[4].BR = true;
    z[5] = otevrena("[nic] chráněná mezerou");
    z[6] = otevrena("vyřazená →");
    z[6].Vyrazeno = true;
    z[7] = otevrena("poznámka");
    z[7].Poznamka = "😀";
    z[8] = uzavrena("klíč se nepíše", {"a", "b"});
    z[8].Odpoved = "→"; // closed questions write no key answer
    z[9] = otevrena("obrázek");
    z[9].obrOtazka = "obr/α.jpg";

    TNezapsatelneTexty n = nezapsatelneTexty("Název", "Datum", "Autor", z, 9, false);
    // Unnumbered, "[nic]" and "{abc}" right after "!" cannot be protected by a blank, so records 3
    // and 4 are named. Record 5 is protected, and record 6 is excluded.
    EXPECT_EQ(n.otazky, (QList<int>{2, 3, 4, 7, 9}));
    EXPECT_FALSE(n.hlavicka);
    EXPECT_FALSE(n.prazdne());

    n = nezapsatelneTexty("Test ✓", "Datum", "Autor", z, 9, true);
    EXPECT_EQ(n.otazky, (QList<int>{2, 7, 9})) << "a number prefix keeps [nic] and braces";
    EXPECT_TRUE(n.hlavicka);

    n = nezapsatelneTexty("Název", "Datum", "Čeněk Šťastný", z, 1, false);
    EXPECT_TRUE(n.prazdne());
}

// Texts read as Windows-1250 from a UTF-8 file that also held a Windows-1250 line (a comment,
// say): "síla" shows as "sĂ­la". Saved without that line, the file's bytes are UTF-8 again and
// the reader takes them for UTF-8, so every text with a non-ASCII character comes back as
// another; those are named, also a sign that Windows-1250 lacks, which then reads back as
// itself. One Windows-1250 text that UTF-8 cannot be keeps the file in Windows-1250, and
// nothing changes. When nothing is named, the file reads back as written.
TEST(BankWriter, TextsThatWouldReadBackInAnotherEncodingAreNamed)
{
    const QString silaZUtf8 = QStringLiteral("s\u0102\u00ADla");     // "síla" in UTF-8 read as Windows-1250
    const QString novakZUtf8 = QStringLiteral("Jan Nov\u0102\u02C7k"); // "Jan Novák" likewise
    const QString mezeraZUtf8 = QStringLiteral("a\u00E2\u20AC\u00A8b"); // a line separator, which Windows-1250 lacks
    struct Case {
        const char *name;
        QString autor;
        QString otazka2;
        QList<int> otazky;
        bool hlavicka;
    };
    // Each case gives the author, the text of question 2, the question numbers expected to be
    // named, and whether the header is named.
    const Case cases[] = {
        {"an answer read from UTF-8", QStringLiteral("Jan Novak"), QStringLiteral("Kolik je 2 + 2?"), {1}, false},
        {"and the author", novakZUtf8, QStringLiteral("Kolik je 2 + 2?"), {1}, true},
        {"and a text of another question", QStringLiteral("Jan Novak"), QStringLiteral("Je to ") + silaZUtf8 + QStringLiteral("?"),
         {1, 2}, false},
        {"beside a question in Czech", novakZUtf8, QStringLiteral("Příliš žluťoučký kůň?"), {}, false},
        {"and a character that Windows-1250 lacks in UTF-8", QStringLiteral("Jan Novak"), mezeraZUtf8, {1, 2}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<TOtazka> z(3);
        z[1] = uzavrena("Co je to?", {silaZUtf8, "rychlost"});
        z[1].sprA = true;
        z[2] = otevrena(c.otazka2);
        z[2].Odpoved = "4";

        const TNezapsatelneTexty n = nezapsatelneTexty("Fyzika", "1.9.2018", c.autor, z, 2, false);
        EXPECT_EQ(n.otazky, c.otazky);
        EXPECT_EQ(n.hlavicka, c.hlavicka);
        // A real round trip is checked only when nothing is named. The lines read back must equal
        // the lines written.
        if (n.prazdne()) {
            const TZapisBanky zapis = fcRadkyBanky("Fyzika", "1.9.2018", c.autor, z, 2, false);
            ASSERT_TRUE(textfile::writeLines(QStringLiteral("zpet.txt"), zapis.radky));
            QStringList radky;
            ASSERT_TRUE(textfile::readLines(QStringLiteral("zpet.txt"), &radky));
            EXPECT_EQ(radky, zapis.radky);
        }
    }
}

// What the reader gives back for a written record: texts trimmed, line breaks as blanks,
// blank-only texts empty, and the values a fresh record has for everything else.
TOtazka poZapisu(const TOtazka &q)
{
    // "\r\n" is replaced first so that it gives one blank, not two. fcOrez then trims, so a
    // blank-only text becomes empty.
    auto uprav = [](QString text) { return fcOrez(text.replace("\r\n", " ").replace('\r', ' ').replace('\n', ' ')); };
    // Vyrazeno and anything not copied below keep a fresh record's values, as the reader gives
    // them.
    TOtazka r;
    r.BR = q.BR;
    r.OT = q.OT;
    r.UZ = q.UZ;
    r.Otazka = uprav(q.Otazka);
    r.obrOtazka = uprav(q.obrOtazka);
    r.Poznamka = uprav(q.Poznamka);
    r.Odpoved = uprav(q.Odpoved);
    r.obrOdpoved = uprav(q.obrOdpoved);
    for (int k = 0; k < kPocetOdpovedi; ++k) {
        r.*kOdpovedText[k] = uprav(q.*kOdpovedText[k]);
        r.*kOdpovedObrazek[k] = uprav(q.*kOdpovedObrazek[k]);
        r.*kOdpovedSpravna[k] = q.*kOdpovedSpravna[k];
    }
    return r;
}

std::vector<TOtazka> pestryZasobnik()
{
    // Slot 0 is a placeholder. pridej returns a pointer to the new last element, and each pointer
    // is used before the next push_back, since the vector may reallocate.
    std::vector<TOtazka> z(1);
    auto pridej = [&z](const TOtazka &q) { z.push_back(q); return &z.back(); };
    TOtazka *q = pridej(uzavrena("  Která odpověď je správná?  ", {" první ", "druhá €", "třetí"}));
    q->BR = true;
    q->sprA = q->sprC = true;
    q->obrB = " obr\\b.jpg ";
    pridej(otevrena("vyřazená se nezapíše"))->Vyrazeno = true;
    q = pridej(otevrena("#hashtag otázka"));
    q->Odpoved = "  klíč ";
    q->obrOdpoved = "obr\\klíč.jpg";
    pridej(otevrena("!vykřičník bez bezpečnosti"))->Poznamka = " poznámka ";
    pridej(otevrena("{abc} složené závorky"));
    pridej(otevrena("[nic] není obrázek"))->obrOtazka = "q.jpg";
    q = pridej(uzavrena("", {"", "text b"}));
    q->obrOtazka = "obrázek.jpg";
    q->obrA = "a.jpg";
    q->sprA = true;
    pridej(otevrena("!dvojitý vykřičník"))->BR = true;
    // A question whose text equals the separator line must not end its record when read back.
    pridej(otevrena("----------"));
    pridej(otevrena("klíč jen obrázkem"))->obrOdpoved = "o.jpg";
    q = pridej(otevrena(""));
    q->BR = true;
    q->obrOtazka = "jen obrázek.jpg";
    // Nine answers reach slot I, so the last answer slot is the one marked.
    pridej(uzavrena("Devět", {"1", "2", "3", "4", "5", "6", "7", "8", "9"}))->sprI = true;
    q = pridej(otevrena("mezery místo poznámky a obrázku"));
    q->Poznamka = "   ";
    q->obrOtazka = "  ";
    pridej(otevrena("řádek\r\nse zlomem\n"));
    q = pridej(otevrena("[nic] bezpečnostní")); // readable only behind a number prefix
    q->BR = true;
    q->obrOtazka = "q.jpg";
    // The answers start with the marks "@", ":", "&" and "#", which begin other lines of a record.
    pridej(uzavrena("a) vypadá jako odpověď", {"@ a", ": b", "& c", "# d"}));
    return z;
}

TEST(BankWriter, WrittenBankReadsBackTheSame)
{
    const int kJenSCislem = 15; // the safety-relevant "[nic]" question
    for (bool cislovat : {false, true}) {
        SCOPED_TRACE(cislovat ? "numbered" : "not numbered");
        std::vector<TOtazka> z = pestryZasobnik();
        // Here NrMax is 16, because element 0 is unused.
        const int NrMax = int(z.size()) - 1;
        // This guards the constant: record 2 is excluded from the start, so record 15 is the
        // fifteenth one pushed.
        ASSERT_EQ(z[kJenSCislem].Otazka, "[nic] bezpečnostní");

        const TNezapsatelneTexty nezapsatelne = nezapsatelneTexty(" Název ", "Datum", "Autor", z, NrMax, cislovat);
        // Only the unnumbered bank names record 15. It is then excluded before writing, so both
        // the written bank and the expected list leave it out.
        EXPECT_EQ(nezapsatelne.otazky, cislovat ? QList<int>{} : QList<int>{kJenSCislem});
        for (int i : nezapsatelne.otazky)
            z[i].Vyrazeno = true;

        const TZapisBanky zapis = fcRadkyBanky(" Název ", "Datum", "Autor", z, NrMax, cislovat);
        const QString soubor = QDir::current().filePath(QStringLiteral("zpet.txt"));
        ASSERT_TRUE(textfile::writeLines(soubor, zapis.radky));
        QStringList radky;
        ASSERT_TRUE(textfile::readLines(soubor, &radky));

        const TNacteniBanky v = fcNactiBanku(radky, procVarianty());
        EXPECT_TRUE(v.zpravy.isEmpty()) << v.zpravy.join(" / ").toStdString();
        EXPECT_TRUE(v.konecDosazen);
        // The reader's number flag must match whether prefixes were written. The read title must
        // be trimmed.
        EXPECT_EQ(v.cisloOtazky, cislovat);
        EXPECT_EQ(v.testNazev, "Název");

        QStringList ocekavane;
        // The expected records are listed in store order with excluded ones skipped.
        // poradoveCislo[i] must equal the count so far; for example, record 3 is written second
        // because record 2 is excluded.
        for (int i = 1; i <= NrMax; ++i) {
            if (z[i].Vyrazeno)
                continue;
            ocekavane << popis(poZapisu(z[i]));
            EXPECT_EQ(zapis.poradoveCislo[i], ocekavane.size());
        }
        ASSERT_EQ(v.pocetOtazek, ocekavane.size());
        QStringList prectene;
        // The reader's records are indexed from 1, like the store.
        for (int i = 1; i <= v.pocetOtazek; ++i)
            prectene << popis(v.otazky[i]);
        EXPECT_EQ(prectene, ocekavane);
    }
}

} // namespace
