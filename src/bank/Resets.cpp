// The procedures that put the question store, the editor's form and the generator's settings
// back into their empty state, and the reset sequence that runs them in a fixed order.
#include "shell/Main.h"

#include <QScrollBar>

void TForm1::procNullEditacniPromenne()
{
    Nr = 1;
    NrMax = 0;
    cntUZ = cntUZBR = cntOT = cntOTBR = 0;
    for (QLabel *box : {StaticText43, StaticText44, StaticText45, StaticText46, StaticText47})
        box->setText(QStringLiteral("0"));
    Label1->setText(QStringLiteral("1"));
    Label2->setText(QStringLiteral("1."));
    obrNacti = false;
    otBezOdpovedi.clear();
    // A new bank, or none: no question of it has lost a picture yet.
    ztraceneObrazky.clear();
}

void TForm1::procNullHlavickuTestu()
{
    testAutor.clear();
    testNazev.clear();
    testDatum.clear();
    for (QLineEdit *edit : {Edit1, Edit2, Edit3, Edit5})
        edit->clear();
    // The header poll starts again: the editor body stays hidden until the header is filled.
    Timer1->start();
}

void TForm1::procNullVsechnyPromenneOtazky(int mPocatek, int mKonec)
{
    for (int i = qMax(mPocatek, 0); i <= mKonec && i < kKapacitaZasobniku; ++i)
        Otazka[i] = TOtazka();
}

void TForm1::procNullJmenaObrazku()
{
    for (QString *name : obrJmena())
        name->clear();
}

void TForm1::procNullVCLEditacniFormular()
{
    procNullJmenaObrazku();
    for (TMemo *memo : {Memo1, Memo2, Memo3, Memo4, Memo5, Memo6, Memo7, Memo8, Memo9, Memo10, Memo11})
        memo->Clear();
    Edit4->clear();
    // The emptied form is a closed question.
    CheckBox5->setChecked(true);
    // CheckBox6 to CheckBox27 in ascending order, then CheckBox29; their handlers bring the
    // form into line (picture slots empty themselves, marks turn their memos white).
    for (int i = 6; i <= 27; ++i)
        checkBox(i)->setChecked(false);
    CheckBox29->setChecked(false);
    Panel55->hide();
    ScrollBox1->verticalScrollBar()->setValue(0);
}

void TForm1::procDefaultEditacniFormular()
{
    for (QWidget *w : std::initializer_list<QWidget *>{CheckBox4, CheckBox5, CheckBox6, CheckBox7, ScrollBox1, Panel13,
                                                       Panel14, Panel19, Button10})
        w->hide();
    Button4->setEnabled(true);
    Button5->setEnabled(true);
    Button6->setEnabled(false);
    Button7->setEnabled(true);
    Button10->setEnabled(true);
    CheckBox4->setChecked(false);
}

void TForm1::procNullPromenneGenerovani()
{
    cntPosKopie = 1;
    cntPosOT = cntPosUZ = cntPosOTBR = cntPosUZBR = 0;
    testID.clear();
}

void TForm1::procNullSekvence(bool sGenerovanim)
{
    procNullEditacniPromenne();
    procNullVsechnyPromenneOtazky(0, kMaxOtazek);
    procNullHlavickuTestu();
    procNullVCLEditacniFormular();
    procDefaultEditacniFormular();
    procPanelPosuvniku(false);
    procPanelHlavicky(false);
    procPanelPredikci(false);
    if (sGenerovanim)
        procNullPromenneGenerovani();
}
