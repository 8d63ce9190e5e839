#pragma once

#include "assembly/Draw.h"
#include "bank/Question.h"

#include <QDateTime>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>

class RandomSource;

// Writing test variants: every variant goes twice, as a question sheet (the examinee's test)
// and as an answer sheet (the examiner's key), and each sheet in two forms at once: the
// preview text, one plain line per printed row, which the PDF writers lay out, and the rich
// preview that the user sees, one paragraph per line in the text styles below.

// The text styles of the rich previews.
inline constexpr int kStylNormalni = 0;     // 10 pt: every line not named below, empty lines too
inline constexpr int kStylZvyrazneny = 1;   // 10 pt bold on yellow (#FFFF00)
inline constexpr int kStylSedy = 2;         // 8 pt grey text: identification and author lines
inline constexpr int kStylTucny = 3;        // 10 pt bold: the safety label
inline constexpr int kStylHlavickaTucna = 4; // 10 pt bold: header lines with the "+" marker
inline constexpr int kStylPoznamka = 5;     // 10 pt on light grey (#E0E0E0): unmarked-question note
inline constexpr int kStylNadpis = 6;       // 10 pt on pale yellow (#FFFF88): title lines
inline constexpr int kStylVystraha = 7;     // 10 pt white on red (#FF4D4D)

// The print line width in characters.
inline constexpr int kSirkaRadku = 87;

// The test header file, read from the current directory for every variant.
inline constexpr char16_t kSouborHlavicky[] = u"Hlavicka.txt";

// Fixed lines of the sheets.
inline constexpr char16_t kStitekBR[] = u"[Bezpečnostně-relevantní otázka]";
inline constexpr char16_t kPoznamkaBR[] =
    u"[Bezpečnostně-relevantní otázka, která v testu takto nebyla označena.]";
inline constexpr char16_t kVystrahaBR1[] =
    u"  Tento test obsahuje bezpečnostně-relevantní otázky zásadního významu. Při nesprávné  ";
inline constexpr char16_t kVystrahaBR2[] =
    u"        (nebo dokonce žádné) odpovědi se zkouška bohužel považuje za neúspěšnou!       ";
inline constexpr char16_t kKonecVarianty[] = u"*";
inline constexpr char16_t kZnackaObrazku[] = u"@Obrázek: [";

// One sheet (question sheets or answer sheets) of a run. The window implements it over the
// preview text memo and the rich preview of the sheet.
class TVystupListu {
public:
    virtual ~TVystupListu() = default;
    // Preview text: appends one line, exactly as given.
    virtual void pridejRadek(const QString &radek) = 0;
    // Rich preview: starts a new paragraph (left-aligned paragraph style) holding one run of
    // the text in the text style.
    virtual void pridejOdstavec(const QString &text, int styl) = 0;
    // Rich preview: appends a run of the text in the text style to the current (last)
    // paragraph; in an empty document it opens the first paragraph.
    virtual void pridejText(const QString &text, int styl) = 0;
    // Rich preview: loads the picture from the file its stored path names (fcSouborObrazku)
    // and appends it to the current paragraph, aligned on the baseline. Returns false,
    // appending nothing, when the picture cannot be loaded.
    virtual bool pridejObrazek(const QString &cesta, int sirka, int vyska) = 0;
};

// Learns a picture's width and height in pixels; false when it cannot be read.
using TVelikostObrazku = std::function<bool(const QString &cesta, QSize *velikost)>;

// The picture's size from its file header, without decoding the picture, from the file its
// stored path names (fcSouborObrazku): the size of the picture standing upright as a JPEG's
// EXIF orientation says. False when the path names no regular file or the file is not a
// readable picture.
bool fcVelikostObrazku(const QString &cesta, QSize *velikost);

// Both sheets of a run and what the picture blocks share.
struct TListy {
    TVystupListu &otazky;   // question sheets (Memo13, RichViewEdit1)
    TVystupListu &odpovedi; // answer sheets (Memo14, RichViewEdit2)
    TVelikostObrazku velikostObrazku = fcVelikostObrazku;
    bool proceduraObrazku = false; // the last picture block of a question sheet put a picture in
    QString chybejiciObrazek;      // the path of the picture that could not be loaded, if any
};

// The settings of one run, copied from the assembly tab when "Sestava" is pressed.
struct TNastaveniSestavy {
    int cntPosKopie = 1;       // number of variants
    TPozadovanePocty pocty;    // questions of each category per variant
    bool mMix = false;         // "Míchat otázky, ať je to horší" ticked
    bool mMixABC = false;      // that and "Míchat ABC odpovědi, ať je to nejhorší" both ticked
    bool mHideBR = false;      // "Skrýt popisky [Bezpečnostně-relevantní]" ticked
    int hranice = 80;          // pass threshold in per cent (TrackBar1)
    QString celkemOtazek;      // the question total as shown (StaticText1)
    QString autor;             // the bank's author as shown (StaticText25)
    QString testNazev;
    QString testDatum;
    int cntOT = 0, cntOTBR = 0, cntUZ = 0, cntUZBR = 0; // the store's category counters
};

// The identification line of variant n, built at the given moment.
QString fcTestID(const QDateTime &cas, int n, const TNastaveniSestavy &nastaveni);

// The threshold line: P per cent of the T questions, right-aligned to the print line width.
QString fcRadekHranice(int P, const QString &T);

// A number in its shortest general form, up to 15 significant digits, with the default
// locale's decimal separator.
QString fcCisloText(double cislo);

// The lines that a numbered text (mCnt = question number 1 to 999) or a labelled answer
// (mCnt = -1) is wrapped into: none longer than the print line width, continuation lines
// indented under the text. A run of characters too long for a line is cut at the line width.
QStringList fcZalomeni(const QString &s, int mCnt);

// Writes the wrapped lines of s to the sheet: each to the preview text and, as a paragraph
// in the plain style, to the rich preview.
void procSplitterMemo(const QString &s, int mCnt, TVystupListu &list);

// The picture block of the picture s (may be empty) on sheet mRichViewEdit (1 questions,
// 2 answers). True when written or when s is empty; false when the picture cannot be loaded,
// with listy.chybejiciObrazek set to s (the caller shows "Obrázek nebyl nalezen.").
bool fcObrazekDoVCL(const QString &s, int mRichViewEdit, TListy &listy);

// The head of variant n on both sheets, the test header file included. testID is appended to
// the current rich paragraph. Returns the number of lines read from the header file.
int procHlavickaVarianty(TListy &listy, int n, const TNastaveniSestavy &nastaveni,
                         const QString &testID, const QString &radekHranice);

// Open question k of the variant, on both sheets. False when a picture cannot be loaded:
// the sheets then end where the failing picture block stopped.
bool procOtevrenaOtazka(TListy &listy, const TOtazka &q, int k, bool mHideBR);

// Closed question k of the variant, on both sheets. With `michani` given, its answers are
// shuffled (procABC) right after the question's picture block and written from the shuffled
// record; the record is put back as it was before the function returns, on failure too.
bool procUzavrenaOtazka(TListy &listy, TOtazka &q, int k, bool mHideBR, RandomSource *michani);

// The end of a variant on both sheets; after every variant but the last, two empty rich
// paragraphs, the second of which takes the next variant's identification line.
void procKonecVarianty(TListy &listy, bool posledni);

// The outcome of a whole run.
struct TVysledekSestavy {
    enum TStav {
        Hotovo,       // every variant written
        Odmitnuto,    // a category holds fewer questions than asked: nothing written
        ChybiObrazek, // stopped at a picture that could not be loaded
    };
    TStav stav = Hotovo;
    QString zprava;             // Odmitnuto: the message to show
    QString obrazek;            // ChybiObrazek: the stored path of that picture
    int pocetRadkuHlavicky = 0; // header file lines of the last variant written
    QString testID;             // identification line of the last variant begun
};

// Writes a whole run: seeds the generator once, then for every variant draws its questions,
// builds its identification line from the clock and writes head, questions and end into both
// sheets. Refuses before writing anything when a category falls short. The store is left as
// it was (no question marked as drawn, shuffled answers written back), whatever the outcome.
// `prubeh`, when given, is told the variant number and the number still to draw: at the start
// of every variant's draw, after every question drawn and after every question written (when
// none is left to draw), so a progress display can follow and the window can live meanwhile.
TVysledekSestavy procSestava(TZasobnikOtazek &store, int NrMax, const TNastaveniSestavy &nastaveni,
                             RandomSource &random, const std::function<QDateTime()> &hodiny,
                             TListy &listy,
                             const std::function<void(int n, int zbyva)> &prubeh = {});
