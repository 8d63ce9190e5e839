#include "assembly/PreviewText.h"

#include "assembly/Shuffle.h"
#include "bank/RelativePath.h"
#include "platform/FileNames.h"
#include "platform/PictureFile.h"
#include "platform/Random.h"
#include "platform/TextFile.h"

#include <QFileInfo>
#include <QLocale>

#include <cmath>

namespace {

// The program version that the identification line names.
constexpr char16_t kVerze[] = u"2.11";

// A picture in the rich preview is pushed towards the middle of the print width (87 columns
// of 8 units) by blanks: one blank for every 16 units of room that the picture leaves.
constexpr int kSirkaNahledu = 696;
constexpr int kSirkaMezery = 16;

QString fcText(const char16_t *text)
{
    return QString::fromUtf16(text);
}

const QString &fcOddelovac()
{
    static const QString line(kSirkaRadku, QLatin1Char('-'));
    return line;
}

// One line into both forms of a sheet: the preview text and a paragraph of the rich preview.
void procRadek(TVystupListu &list, const QString &line, int styl = kStylNormalni)
{
    list.pridejRadek(line);
    list.pridejOdstavec(line, styl);
}

void procPrazdnyRadek(TVystupListu &list)
{
    procRadek(list, QString());
}

// The width of the indent that continuation lines get in front of the blank they carry over.
int fcSirkaOdsazeni(int mCnt)
{
    if (mCnt >= 100)
        return 4;
    if (mCnt >= 10)
        return 3;
    return 2;
}

// Breaks s into lines of at most the print line width and hands each to `out`.
template <typename Emit>
void procZalom(const QString &s, int mCnt, Emit &&out)
{
    const int w = fcSirkaOdsazeni(mCnt);
    const QString indent(w, QLatin1Char(' '));
    QString rest = s;
    while (rest.size() > kSirkaRadku) {
        // The last blank at a position up to 88 ends the line; the blank goes on with the rest.
        const qsizetype cut = rest.lastIndexOf(QLatin1Char(' '), kSirkaRadku);
        if (cut > w) {
            out(rest.left(cut));
            rest = indent + rest.mid(cut);
        } else {
            // No blank past the indent: the run of characters does not fit on a line, so it is
            // cut at the line width (never inside a surrogate pair) and goes on, indented under
            // the text, on the next line.
            qsizetype hard = kSirkaRadku;
            if (rest.at(hard - 1).isHighSurrogate() && rest.at(hard).isLowSurrogate())
                --hard;
            out(rest.left(hard));
            rest = indent + QLatin1Char(' ') + rest.mid(hard);
        }
    }
    out(std::move(rest));
}

// Restores the answer fields of a shuffled record when it goes out of scope.
class TObnovaOdpovedi {
public:
    TObnovaOdpovedi(TOtazka &record, bool active) : m_record(record), m_active(active)
    {
        if (m_active)
            m_saved = fcUlozOdpovedi(record);
    }
    ~TObnovaOdpovedi()
    {
        if (m_active)
            procObnovOdpovedi(m_record, m_saved);
    }
    TObnovaOdpovedi(const TObnovaOdpovedi &) = delete;
    TObnovaOdpovedi &operator=(const TObnovaOdpovedi &) = delete;

private:
    TOtazka &m_record;
    bool m_active;
    TUlozeneOdpovedi m_saved;
};

} // namespace

bool fcVelikostObrazku(const QString &cesta, QSize *velikost)
{
    if (!fcTextZadan(cesta))
        return false;
    const QString soubor = fcSouborObrazku(cesta);
    if (soubor.isEmpty())
        return false;
    // The size of the picture standing upright, as the previews and the paper show it.
    const QSize size = picturefile::size(soubor);
    if (!size.isValid() || size.width() <= 0 || size.height() <= 0)
        return false;
    *velikost = size;
    return true;
}

QString fcTestID(const QDateTime &cas, int n, const TNastaveniSestavy &nastaveni)
{
    const TPozadovanePocty &p = nastaveni.pocty;
    const QChar dot(u'.');
    QString id = QStringLiteral("ID testu: [") + fcText(kVerze) + QLatin1Char('g') + fcCasovaZnacka(cas)
                 + QStringLiteral(", ") + QString::number(n) + dot + QString::number(nastaveni.cntPosKopie)
                 + QStringLiteral(", ") + QString::number(p.cntPosOT) + dot + QString::number(p.cntPosOTBR)
                 + dot + QString::number(p.cntPosUZ) + dot + QString::number(p.cntPosUZBR)
                 + QStringLiteral(", ") + QString::number(nastaveni.cntOT) + dot
                 + QString::number(nastaveni.cntOTBR) + dot + QString::number(nastaveni.cntUZ) + dot
                 + QString::number(nastaveni.cntUZBR) + QStringLiteral(", ")
                 + QLatin1Char(nastaveni.mMix ? '1' : '0') + QLatin1Char(nastaveni.mMixABC ? '1' : '0')
                 + QLatin1Char(nastaveni.mHideBR ? '1' : '0') + QStringLiteral(", ") + nastaveni.testDatum
                 + QLatin1Char(']');
    if (nastaveni.mMixABC)
        id += QStringLiteral(". ABCD -> DCBA!");
    return id;
}

QString fcCisloText(double cislo)
{
    QString text = QString::number(cislo, 'g', 15);
    text.replace(QLatin1Char('.'), QLocale().decimalPoint());
    return text;
}

QString fcRadekHranice(int P, const QString &T)
{
    bool ok = false;
    double t = T.trimmed().toDouble(&ok);
    if (!ok)
        t = 0;
    const double m = t * P / 100.0;
    // std::rint rounds to the nearest whole number and an exact half to the even one.
    const QString u = QString::number(P) + QStringLiteral(" % odpovědí: ") + fcCisloText(std::rint(m))
                      + QStringLiteral(" (") + fcCisloText(m) + QStringLiteral(") * celkem otázek: ") + T;
    if (u.size() >= kSirkaRadku)
        return u;
    return QString(kSirkaRadku - u.size(), QLatin1Char(' ')) + u;
}

QStringList fcZalomeni(const QString &s, int mCnt)
{
    QStringList lines;
    procZalom(s, mCnt, [&](QString &&line) { lines.append(std::move(line)); });
    return lines;
}

void procSplitterMemo(const QString &s, int mCnt, TVystupListu &list)
{
    procZalom(s, mCnt, [&](const QString &line) { procRadek(list, line); });
}

bool fcObrazekDoVCL(const QString &s, int mRichViewEdit, TListy &listy)
{
    listy.proceduraObrazku = false;
    // A path of blanks alone counts as no picture, as everywhere in the program.
    if (!fcTextZadan(s))
        return true;
    TVystupListu &list = mRichViewEdit == 1 ? listy.otazky : listy.odpovedi;

    QSize size;
    if (!listy.velikostObrazku || !listy.velikostObrazku(s, &size)) {
        listy.chybejiciObrazek = s;
        return false;
    }

    list.pridejRadek(QString());
    list.pridejRadek(fcText(kZnackaObrazku) + s + QStringLiteral("]%") + QString::number(size.width())
                     + QChar(0x00D7) + QString::number(size.height()));
    list.pridejRadek(QString());

    list.pridejOdstavec(QString(), kStylNormalni);
    list.pridejOdstavec(QString(), kStylNormalni);
    const int blanks = static_cast<int>(std::rint((kSirkaNahledu - size.width()) / double(kSirkaMezery)));
    if (blanks > 0)
        list.pridejText(QString(blanks, QLatin1Char(' ')), kStylNormalni);
    if (!list.pridejObrazek(s, size.width(), size.height())) {
        listy.chybejiciObrazek = s;
        return false;
    }
    list.pridejOdstavec(QString(), kStylNormalni);

    if (mRichViewEdit == 1)
        listy.proceduraObrazku = true;
    return true;
}

namespace {

// The first lines of a variant on either sheet: the identification line (appended to the
// current rich paragraph), the author line and two empty lines.
void procZacatekVarianty(TVystupListu &list, const QString &testID, const QString &author)
{
    list.pridejRadek(testID);
    list.pridejText(testID, kStylSedy);
    procRadek(list, author, kStylSedy);
    procPrazdnyRadek(list);
    procPrazdnyRadek(list);
}

// The last lines of a variant's head: the bold title, an empty line, the safety warning when
// asked for, the threshold line and the question separator.
void procKonecHlavy(TVystupListu &list, const QString &title, bool warning, const QString &radekHranice)
{
    list.pridejRadek(QLatin1Char('+') + title);
    list.pridejOdstavec(title, kStylNadpis);
    procPrazdnyRadek(list);
    if (warning) {
        procRadek(list, fcText(kVystrahaBR1));
        procRadek(list, fcText(kVystrahaBR2));
        procPrazdnyRadek(list);
    }
    procRadek(list, radekHranice);
    procRadek(list, fcOddelovac());
}

} // namespace

int procHlavickaVarianty(TListy &listy, int n, const TNastaveniSestavy &nastaveni,
                         const QString &testID, const QString &radekHranice)
{
    const QString author = QStringLiteral("Autor: ") + nastaveni.autor;
    const QString number = QString::number(n);

    // Question sheet.
    TVystupListu &o = listy.otazky;
    procZacatekVarianty(o, testID, author);

    int headerLines = 0;
    const QString headerFile = fcText(kSouborHlavicky);
    // A header file that is there but is no regular file (a folder, a FIFO, a device) counts
    // as one that cannot be read: no line, and nothing waits on it.
    if (!QFileInfo(headerFile).exists()) {
        procPrazdnyRadek(o);
    } else {
        QStringList lines;
        if (textfile::readLines(headerFile, &lines)) {
            for (const QString &line : std::as_const(lines)) {
                o.pridejRadek(line);
                if (line.startsWith(QLatin1Char('+')))
                    o.pridejOdstavec(line.mid(1), kStylHlavickaTucna);
                else
                    o.pridejOdstavec(line, kStylNormalni);
            }
            headerLines = int(lines.size());
        }
    }

    const QString title = QStringLiteral("TEST: ") + nastaveni.testNazev;
    const bool warning = !nastaveni.mHideBR && (nastaveni.pocty.cntPosUZBR != 0 || nastaveni.pocty.cntPosOTBR != 0);
    procKonecHlavy(o, title + QStringLiteral("   (VARIANTA testu č. ") + number + QLatin1Char(')'), warning,
                   radekHranice);

    // Answer sheet: no header lines and no safety warning.
    TVystupListu &a = listy.odpovedi;
    procZacatekVarianty(a, testID, author);
    procKonecHlavy(a, title + QStringLiteral("   (odpovědi VARIANTY testu č. ") + number + QLatin1Char(')'), false,
                   radekHranice);

    return headerLines;
}

bool procOtevrenaOtazka(TListy &listy, const TOtazka &q, int k, bool mHideBR)
{
    const QString number = QString::number(k) + QStringLiteral(". ");

    TVystupListu &o = listy.otazky;
    procSplitterMemo(number + q.Otazka, k, o);
    const bool label = q.BR && !mHideBR;
    if (label)
        procRadek(o, fcText(kStitekBR), kStylTucny);
    if (!fcObrazekDoVCL(q.obrOtazka, 1, listy))
        return false;
    // Room for the examinee's answer.
    for (int i = label ? 9 : 10; i > 0; --i)
        procPrazdnyRadek(o);

    TVystupListu &a = listy.odpovedi;
    procSplitterMemo(number + q.Odpoved, k, a);
    if (q.BR) {
        if (!mHideBR)
            procRadek(a, fcText(kStitekBR), kStylTucny);
        else
            procRadek(a, fcText(kPoznamkaBR), kStylPoznamka);
    }
    if (!fcObrazekDoVCL(q.obrOdpoved, 2, listy))
        return false;

    procRadek(o, fcOddelovac());
    procRadek(a, fcOddelovac());
    return true;
}

bool procUzavrenaOtazka(TListy &listy, TOtazka &q, int k, bool mHideBR, RandomSource *michani)
{
    const QString number = QString::number(k) + QStringLiteral(". ");

    TVystupListu &o = listy.otazky;
    procSplitterMemo(number + q.Otazka, k, o);
    if (q.BR && !mHideBR)
        procRadek(o, fcText(kStitekBR), kStylTucny);
    if (!fcObrazekDoVCL(q.obrOtazka, 1, listy))
        return false;

    {
        // The answers are printed from the shuffled record, which gets its own answers back
        // when this block is left, however it is left.
        TObnovaOdpovedi restore(q, michani != nullptr);
        if (michani)
            procABC(q, *michani);

        if (!listy.proceduraObrazku)
            procPrazdnyRadek(o);
        for (int i = 0; i < kPocetOdpovedi; ++i) {
            if (!fcOdpovedPritomna(q, i))
                continue;
            // A shuffled answer already carries the label of its place.
            const QString &text = q.*kOdpovedText[i];
            procSplitterMemo(michani ? text : fcPopisekOdpovedi(i) + text, -1, o);
            if (!fcObrazekDoVCL(q.*kOdpovedObrazek[i], 1, listy))
                return false;
        }
        // No empty line after a picture: the picture block ends with one.
        if (!listy.proceduraObrazku)
            procPrazdnyRadek(o);

        TVystupListu &a = listy.odpovedi;
        QString letters = number;
        for (int i = 0; i < kPocetOdpovedi; ++i)
            if (q.*kOdpovedSpravna[i])
                letters += fcPopisekOdpovedi(i);
        procRadek(a, letters);
        if (q.BR) {
            if (!mHideBR)
                procRadek(a, fcText(kStitekBR), kStylTucny);
            else
                procRadek(a, fcText(kPoznamkaBR), kStylPoznamka);
        }
    }

    procRadek(o, fcOddelovac());
    procRadek(listy.odpovedi, fcOddelovac());
    return true;
}

void procKonecVarianty(TListy &listy, bool posledni)
{
    for (TVystupListu *list : {&listy.otazky, &listy.odpovedi}) {
        procRadek(*list, fcText(kKonecVarianty));
        if (!posledni) {
            list->pridejOdstavec(QString(), kStylNormalni);
            list->pridejOdstavec(QString(), kStylNormalni);
        }
    }
}

TVysledekSestavy procSestava(TZasobnikOtazek &store, int NrMax, const TNastaveniSestavy &nastaveni,
                             RandomSource &random, const std::function<QDateTime()> &hodiny,
                             TListy &listy, const std::function<void(int n, int zbyva)> &prubeh)
{
    TVysledekSestavy result;
    result.zprava = fcKontrolaPoctu(store, NrMax, nastaveni.pocty);
    if (!result.zprava.isEmpty()) {
        result.stav = TVysledekSestavy::Odmitnuto;
        return result;
    }

    random.Randomize();
    const QString threshold = fcRadekHranice(nastaveni.hranice, nastaveni.celkemOtazek);
    RandomSource *shuffle = nastaveni.mMixABC ? &random : nullptr;
    std::vector<int> mMem;
    for (int n = 1; n <= nastaveni.cntPosKopie; ++n) {
        std::function<void(int)> progress;
        if (prubeh)
            progress = [&prubeh, n](int zbyva) { prubeh(n, zbyva); };
        fcLosujVariantu(store, NrMax, nastaveni.pocty, random, mMem, progress);

        result.testID = fcTestID(hodiny ? hodiny() : QDateTime::currentDateTime(), n, nastaveni);
        result.pocetRadkuHlavicky = procHlavickaVarianty(listy, n, nastaveni, result.testID, threshold);

        for (std::size_t i = 0; i < mMem.size(); ++i) {
            TOtazka &q = store[mMem[i]];
            const int k = int(i) + 1;
            bool ok = true;
            if (q.OT)
                ok = procOtevrenaOtazka(listy, q, k, nastaveni.mHideBR);
            if (ok && q.UZ)
                ok = procUzavrenaOtazka(listy, q, k, nastaveni.mHideBR, shuffle);
            if (!ok) {
                result.stav = TVysledekSestavy::ChybiObrazek;
                result.obrazek = listy.chybejiciObrazek;
                return result;
            }
            if (prubeh)
                prubeh(n, 0);
        }
        procKonecVarianty(listy, n == nastaveni.cntPosKopie);
    }
    return result;
}
