#include "bank/BankReader.h"

#include "bank/AnswerSignature.h"
#include "platform/FileNames.h"

#include <QSet>

#include <algorithm>

namespace {

const QString kPrvniRadek = QStringLiteral("$Examoid");
const QString kZpravaNeniExamoid = QStringLiteral("Testový soubor není určen pro program Examoid.");
const QString kZpravaPrazdnyRadek = QStringLiteral("Testový soubor nesmí obsahovat prázdné řádky.");

// The block reader's answer when the load has stopped.
constexpr int kStop = -1;

// A separator line begins with "---"; every line is tested, many more than once.
bool jeOddelovac(const QString &radek)
{
    return radek.size() >= 3 && radek[0] == u'-' && radek[1] == u'-' && radek[2] == u'-';
}

// A picture path line inside a closed-answer block, tested on a copy: the path after "@",
// trimmed; empty when the line does not begin with "@".
QString fcTestujUZObrazek(const QString &radek)
{
    if (!radek.startsWith(QLatin1Char('@')))
        return QString();
    return fcOrez(radek.mid(1));
}

// The signature table as a set, for lookups. The window's table is made once at start-up and
// read by every load, so the set of the last table is kept; holding a copy of that table keeps
// its shared data alive, so a table that shares it is the same table.
const QSet<QString> &mnozinaVariant(const QStringList &poleUZVariant)
{
    static QStringList tabulka;
    static QSet<QString> mnozina;
    if (!tabulka.isSharedWith(poleUZVariant) || tabulka.isEmpty()) {
        tabulka = poleUZVariant;
        mnozina = QSet<QString>(poleUZVariant.cbegin(), poleUZVariant.cend());
    }
    return mnozina;
}

// One load: the counted lines, the parse position and what has been found so far.
class TCteniBanky {
public:
    explicit TCteniBanky(const QStringList &poleUZVariant) : m_varianty(mnozinaVariant(poleUZVariant)) {}

    TNacteniBanky nacti(const QStringList &radkySouboru)
    {
        m_vysledek.otazky.resize(1);
        if (!nactiRadky(radkySouboru))
            return std::move(m_vysledek);
        m_vysledek.pocetRadku = m_v;
        if (m_v >= 2)
            m_vysledek.testNazev = radek(2);
        if (m_v >= 3)
            m_vysledek.testDatum = radek(3);
        if (m_v >= 4)
            m_vysledek.testAutor = radek(4);
        rozeberBloky();
        return std::move(m_vysledek);
    }

private:
    enum class Stav { PoOtazce, PoObrazkuOtazky, PoPoznamce, PoOdpovedi, PoObrazkuOdpovedi };

    const QSet<QString> &m_varianty; // the signature table; only membership matters
    TNacteniBanky m_vysledek;
    int m_v = 0;     // counted lines
    int m_dosah = 0; // lines the parse may look at: the counted lines, at most kMaxRadku
    int m_nr = 0;    // number of the question being parsed

    QStringList &radky() { return m_vysledek.nactenyRadek; } // counted lines from index 1
    QString &radek(int i) { return radky()[i]; }
    TOtazka &otazka() { return m_vysledek.otazky[m_nr]; }
    bool dostupny(int i) const { return i >= 1 && i <= m_dosah; }

    void zprava(const QString &text)
    {
        m_vysledek.zpravy << text;
        m_vysledek.diagNacteni = true;
    }
    // The format message for the question being parsed; the load stops.
    int stop()
    {
        zprava(fcZpravaFormat(m_nr));
        return kStop;
    }

    // Reads the lines, checking after each one that line 1 is the bank's first line and that
    // the line is not empty; comment lines are dropped, the next line takes their place.
    bool nactiRadky(const QStringList &radkySouboru)
    {
        radky().clear();
        radky().reserve(radkySouboru.size() + 1);
        radky() << QString();
        for (const QString &novy : radkySouboru) {
            radky() << novy;
            if (radek(1) != kPrvniRadek) {
                zprava(kZpravaNeniExamoid);
                return false;
            }
            if (novy.isEmpty()) {
                zprava(kZpravaPrazdnyRadek);
                return false;
            }
            if (novy.startsWith(QLatin1Char('#')))
                radky().removeLast();
        }
        m_v = int(radky().size()) - 1;
        m_dosah = std::min(m_v, kMaxRadku);
        return true;
    }

    // --- Tests of one counted line. The picture, answer and note tests remove their marker
    // from the stored line, so that the tests after them see the line without it.

    bool fcTestujOddelovac(int i)
    {
        return jeOddelovac(radek(i));
    }

    QString fcTestujObrazek(int i)
    {
        if (!radek(i).startsWith(QLatin1Char('@')))
            return QString();
        radek(i).remove(0, 1);
        return fcOrez(radek(i));
    }

    // ":" + answer or "&" + note: the text after the marker trimmed; one blank when nothing at
    // all follows the marker, so that a bare marker still counts.
    QString fcTestujZnacku(int i, QChar znacka)
    {
        if (!radek(i).startsWith(znacka))
            return QString();
        radek(i).remove(0, 1);
        if (radek(i).isEmpty())
            return QStringLiteral(" ");
        return fcOrez(radek(i));
    }
    QString fcTestujOTOdpoved(int i) { return fcTestujZnacku(i, QLatin1Char(':')); }
    QString fcTestujKomentar(int i) { return fcTestujZnacku(i, QLatin1Char('&')); }

    // --- The blocks.

    void rozeberBloky()
    {
        m_nr = 0;
        // One record per separator line at most, made room for at once.
        m_vysledek.otazky.reserve(size_t(std::min<qsizetype>(
            kMaxOtazek + 2, std::count_if(radky().cbegin(), radky().cend(),
                                          jeOddelovac) + 1)));
        int i = 5;
        while (i <= m_v) {
            if (fcTestujOddelovac(i)) {
                ++m_nr;
                ++i;
                if (i > m_v) {
                    // The separator line was the last counted line: the file is complete.
                    m_vysledek.konecDosazen = true;
                    m_vysledek.pocetOtazek = m_nr - 1;
                    return;
                }
                if (!dostupny(i) || m_nr > kMaxOtazek) {
                    stop();
                    return;
                }
                m_vysledek.otazky.resize(m_nr + 1);
                bool cislo = false;
                otazka().Otazka = fcCtiRadekOtazky(radek(i), &otazka().BR, &cislo);
                m_vysledek.cisloOtazky = m_vysledek.cisloOtazky || cislo;
                ++i;
            }
            // Before the first separator line this runs with question 0, the scratch record.
            i = procBlok(i);
            if (i == kStop)
                return;
        }
    }

    // The rest of a block after its question line, from line i. Returns the index of the
    // separator line that closes the block, or kStop.
    int procBlok(int i)
    {
        Stav stav = Stav::PoOtazce;
        for (;; ++i) {
            if (!dostupny(i))
                return stop(); // the block is not closed within the file
            TOtazka &q = otazka();
            const bool oddelovac = fcTestujOddelovac(i);
            switch (stav) {
            case Stav::PoOtazce:
                if (oddelovac) {
                    q.OT = true;
                    return i;
                }
                if (const QString obr = fcTestujObrazek(i); !obr.isEmpty()) {
                    q.obrOtazka = obr;
                    stav = Stav::PoObrazkuOtazky;
                    continue;
                }
                // Without a picture the line goes through the remaining tests, which are those
                // of the state after the question's picture.
                [[fallthrough]];
            case Stav::PoObrazkuOtazky:
                if (oddelovac) {
                    q.OT = true;
                    return i;
                }
                if (const QString odp = fcTestujOTOdpoved(i); !odp.isEmpty()) {
                    q.OT = true;
                    q.Odpoved = fcOrez(odp);
                    stav = Stav::PoOdpovedi;
                    continue;
                }
                if (const QString pozn = fcTestujKomentar(i); !pozn.isEmpty()) {
                    q.Poznamka = fcOrez(pozn);
                    stav = Stav::PoPoznamce;
                    continue;
                }
                return fcNactiUZOdpovedi(i);
            case Stav::PoPoznamce:
                if (oddelovac) {
                    q.OT = true;
                    return i;
                }
                if (const QString odp = fcTestujOTOdpoved(i); !odp.isEmpty()) {
                    q.OT = true;
                    q.Odpoved = fcOrez(odp);
                    stav = Stav::PoOdpovedi;
                    continue;
                }
                return fcNactiUZOdpovedi(i);
            case Stav::PoOdpovedi:
                if (oddelovac)
                    return i;
                if (const QString obr = fcTestujObrazek(i); !obr.isEmpty()) {
                    q.obrOdpoved = obr;
                    stav = Stav::PoObrazkuOdpovedi;
                    continue;
                }
                return stop();
            case Stav::PoObrazkuOdpovedi:
                if (oddelovac)
                    return i;
                return stop();
            }
        }
    }

    // A closed-answer block from line i: first its lines up to the separator line are
    // collected and their signature looked up; only a known signature lets the lines be
    // stored, one by one. A faulty block is reported and skipped (the load goes on after its
    // separator line); a block that is too long or not closed stops the load.
    int fcNactiUZOdpovedi(int i)
    {
        QStringList blok;
        blok.reserve(kMaxRadkuBloku);
        int j = i;
        for (;; ++j) {
            if (!dostupny(j))
                return stop();
            if (fcTestujOddelovac(j))
                break;
            if (blok.size() == kMaxRadkuBloku)
                return stop();
            blok << radek(j);
        }

        if (!m_varianty.contains(fcPodpisBloku(blok))) {
            zprava(fcZpravaPoradiPismen(m_nr));
            return j;
        }

        TOtazka &q = otazka();
        int pismeno = -1; // the answer that a picture line belongs to
        for (const QString &r : blok) {
            const bool radekOdpovedi = (r.size() >= 2 && r[1] == QLatin1Char(')'))
                || (r.size() >= 3 && r[2] == QLatin1Char(')'));
            if (radekOdpovedi) {
                pismeno = -1;
                TCastiUZOdpovedi odp;
                if (!fcCastiUZOdpovedi(r, &odp)) {
                    zprava(fcZpravaFormat(m_nr));
                    return j;
                }
                const int x = odp.pismeno.unicode() - 'a';
                if (odp.spravna)
                    q.*kOdpovedSpravna[x] = true;
                q.*kOdpovedText[x] = odp.text.toString();
                if (x == 0)
                    q.UZ = true;
                pismeno = x;
            } else if (r.startsWith(QLatin1Char('@'))) {
                const QString obr = fcTestujUZObrazek(r);
                if (obr.isEmpty() || pismeno < 0) {
                    zprava(fcZpravaFormat(m_nr));
                    return j;
                }
                q.*kOdpovedObrazek[pismeno] = obr;
            } else {
                zprava(fcZpravaFormat(m_nr));
                return j;
            }
        }
        return j;
    }
};

} // namespace

bool fcMaCisloOtazky(const QString &text)
{
    return text.size() >= 5 && text[0] == QLatin1Char('{') && text[4] == QLatin1Char('}');
}

bool fcZacinaNic(const QString &text)
{
    return text.startsWith(QLatin1String("[nic]"));
}

QString fcCtiRadekOtazky(const QString &radek, bool *bezpecnostni, bool *cisloOtazky)
{
    QString text = radek;
    *bezpecnostni = false;
    *cisloOtazky = false;
    if (text.startsWith(QLatin1Char('!'))) {
        *bezpecnostni = true;
        text = fcOrez(text.mid(1));
    }
    if (fcMaCisloOtazky(text)) {
        text.remove(0, 5);
        *cisloOtazky = true;
    }
    if (fcZacinaNic(text))
        text.clear();
    return fcOrez(text);
}

QString fcZpravaFormat(int nr)
{
    return QStringLiteral("Otázka ") + QString::number(nr) + QStringLiteral(":\r\n")
        + QStringLiteral("Formát testových otázek není správný.");
}

QString fcZpravaPoradiPismen(int nr)
{
    return QStringLiteral("Otázka ") + QString::number(nr) + QStringLiteral(":\r\n")
        + QStringLiteral("Posloupnost písmen v odpovědi není správná.");
}

TNacteniBanky fcNactiBanku(const QStringList &radkySouboru, const QStringList &poleUZVariant)
{
    return TCteniBanky(poleUZVariant).nacti(radkySouboru);
}
