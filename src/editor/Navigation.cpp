// The question editor's buttons: moving between questions, going to a numbered question,
// emptying the form, closing the bank and starting a new one.
#include "shell/Main.h"

#include "platform/Platform.h"

#include "platform/FileNames.h"

#include <climits>

namespace {

// A whole number as the go-to box accepts it: decimal digits after optional leading blanks and
// one sign, or hexadecimal digits after "$", "x" or "0x"; anything else, trailing blanks
// included, an empty text or an overflow makes it invalid.
bool parseWholeNumber(const QString &text, int *value)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == QLatin1Char(' '))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    int base = 10;
    if (i < text.size() && text[i] == QLatin1Char('$')) {
        base = 16;
        ++i;
    } else if (i < text.size() && (text[i] == QLatin1Char('x') || text[i] == QLatin1Char('X'))) {
        base = 16;
        ++i;
    } else if (i + 1 < text.size() && text[i] == QLatin1Char('0') &&
               (text[i + 1] == QLatin1Char('x') || text[i + 1] == QLatin1Char('X'))) {
        base = 16;
        i += 2;
    }
    if (i >= text.size())
        return false;
    long long result = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        int digit = -1;
        if (c >= u'0' && c <= u'9')
            digit = c - u'0';
        else if (base == 16 && c >= u'a' && c <= u'f')
            digit = c - u'a' + 10;
        else if (base == 16 && c >= u'A' && c <= u'F')
            digit = c - u'A' + 10;
        if (digit < 0)
            return false;
        result = result * base + digit;
        if (result > (long long)INT_MAX + 1)
            return false;
    }
    if (negative)
        result = -result;
    if (result > INT_MAX || result < INT_MIN)
        return false;
    *value = int(result);
    return true;
}

} // namespace

// The first steps of both moves: the assembly tab has to be prepared again, and the question
// on screen is stored into its record before the form is emptied.
void TForm1::procOpustitOtazku()
{
    procPanelPosuvniku(false);
    procPanelHlavicky(false);
    procPanelPredikci(false);
    procNullPromenneGenerovani();
    procZaznamenejDataZVCL();
    procNullVCLEditacniFormular();
}

void TForm1::Button6Click()
{
    if (!fcStiskPovolen())
        return;
    // Question 1 has nothing before it; the store never reaches below record 1.
    if (Nr < 2)
        return;
    procOpustitOtazku();
    Button7->setEnabled(true);
    if (Nr > NrMax)
        NrMax = NrMax + 1;
    Nr = Nr - 1;
    if (Nr < 2)
        Button6->setEnabled(false);
    procEditacniPocitadla();
    procZobrazDataDoVCL(Nr);
}

void TForm1::Button7Click()
{
    if (!fcStiskPovolen())
        return;
    // The store holds 999 questions; the editor never goes past the last one.
    if (Nr >= kMaxOtazek)
        return;
    procOpustitOtazku();
    Button6->setEnabled(true);
    Button4->setEnabled(false);
    Button5->setEnabled(false);
    Button10->setEnabled(false);
    Nr = Nr + 1;
    if (Nr > NrMax + 1)
        NrMax = NrMax + 1;
    else
        procZobrazDataDoVCL(Nr);
    if (Nr > 998)
        Button7->setEnabled(false);
    procEditacniPocitadla();
}

void TForm1::procJdiNa(int a)
{
    ScrollBox1->hide();
    while (Nr > 1)
        procStiskni(&TForm1::Button6Click);
    if (a != 1)
        while (Nr < a)
            procStiskni(&TForm1::Button7Click);
    ScrollBox1->show();
}

void TForm1::Button12Click()
{
    if (!fcStiskPovolen())
        return;
    int a = 0;
    if (parseWholeNumber(Edit5->text(), &a) && a >= 1 && a <= NrMax)
        procJdiNa(a);
}

void TForm1::Button8Click()
{
    if (!fcStiskPovolen())
        return;
    procNullVCLEditacniFormular();
}

void TForm1::Button13Click()
{
    if (!fcStiskPovolen())
        return;
    TOperace operace(*this);
    if (m_platform.askYesNo(QStringLiteral("Data nebudou uložena. Opravdu zavřít test?"), QStringLiteral("Examoid2")))
        procNullSekvence();
}

void TForm1::Button5Click()
{
    if (!fcStiskPovolen())
        return;
    procNullSekvence();
    Edit3->setText(fcKratkeDatum(m_platform.currentTime().date()));
    Button10->show();
    Panel13->show();
    procEditacniPocitadla();
    CheckBox30->setChecked(false);
    CheckBox30->setEnabled(false);
    procPanelSouboru(QString());
    FormResize();
}

void TForm1::Button4Click()
{
    if (!fcStiskPovolen())
        return;
    TOperace operace(*this);
    nacteniTestu = false;
    nacteniZruseno = !procNactiTest();
    if (nacteniZruseno) {
        zobrazVystrahu = false;
        return;
    }
    if (!fcKontrolaNactenehoTestu())
        diagNacteni = true;

    if (diagNacteni) {
        diagNacteni = false;
        zobrazVystrahu = false;
        procPanelSouboru(QString());
        // The failed bank opens in the desktop's text editor.
        m_platform.openDocument(souborTest);
    } else if (souborTest.isEmpty()) {
        zobrazVystrahu = false;
        procPanelSouboru(QString());
    } else if (NrMax > 0) {
        Edit1->setText(fcOrez(testNazev));
        Edit2->setText(fcOrez(testAutor));
        Edit3->setText(fcOrez(testDatum));
        StaticText25->setText(fcOrez(testAutor));
        StaticText28->setText(fcOrez(testNazev));
        StaticText29->setText(fcOrez(testDatum));
        Button10->show();
        Panel13->show();
        procPanelSouboru(fcHoleJmenoSouboru(souborTest));
        nacteniTestu = true;
    }
}
