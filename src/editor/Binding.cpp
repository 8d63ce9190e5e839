// The record binding of the question editor: which control shows which field of a question,
// and the position display with the four category counts.
#include "shell/Main.h"

namespace {

// These two colours swap roles between background and text in the position display.
const QColor kAccent(199, 49, 3);
const QColor kPalePink(255, 223, 221);

} // namespace

// The eleven picture paths in slot order: question, open answer, then answers A to I. slotBoxes
// and kObrazekSlotu use the same order, so one index links a path, its box and its record field.
std::array<QString *, 11> TForm1::obrJmena()
{
    return {&obrJmenoOtazka, &obrJmenoOTOdpoved, &obrJmenoOdpovedA, &obrJmenoOdpovedB, &obrJmenoOdpovedC,
            &obrJmenoOdpovedD, &obrJmenoOdpovedE, &obrJmenoOdpovedF, &obrJmenoOdpovedG, &obrJmenoOdpovedH,
            &obrJmenoOdpovedI};
}

std::array<QCheckBox *, 11> TForm1::slotBoxes() const
{
    return {CheckBox8, CheckBox9, CheckBox10, CheckBox12, CheckBox14, CheckBox16,
            CheckBox18, CheckBox20, CheckBox22, CheckBox24, CheckBox26};
}

// Resets record Nr first, so any field the form does not set ends empty.
void TForm1::procZaznamenejDataZVCL()
{
    procNullVsechnyPromenneOtazky(Nr, Nr);
    TOtazka &q = Otazka[Nr];
    const auto memos = answerMemos();
    const auto marks = markBoxes();
    const auto slotBox = slotBoxes();
    // A closed question drops its open answer and that answer's picture. An open one drops all
    // answers, their pictures and marks. The answer slots start at index 2, hence i + 2.
    if (CheckBox5->isChecked()) {
        Memo2->Clear();
        CheckBox9->setChecked(false);
    }
    if (CheckBox6->isChecked()) {
        for (int i = 0; i < kPocetOdpovedi; ++i) {
            memos[i]->Clear();
            slotBox[i + 2]->setChecked(false);
            marks[i]->setChecked(false);
        }
    }
    q.Otazka = Memo1->text();
    q.Odpoved = Memo2->text();
    for (int i = 0; i < kPocetOdpovedi; ++i)
        q.*kOdpovedText[i] = memos[i]->text();
    const auto names = obrJmena();
    for (int i = 0; i < kPocetSlotu; ++i)
        q.*kObrazekSlotu[size_t(i)] = *names[size_t(i)];
    // The names are cleared once copied, so the next question shown starts with no picture paths.
    procNullJmenaObrazku();
    for (int i = 0; i < kPocetOdpovedi; ++i)
        q.*kOdpovedSpravna[i] = marks[i]->isChecked();
    q.BR = CheckBox7->isChecked();
    q.OT = CheckBox6->isChecked();
    q.UZ = CheckBox5->isChecked();
    q.Vyrazeno = CheckBox29->isChecked();
    q.PoradoveCislo = Nr;
    q.Poznamka = Edit4->text();
}

// Only sets ticks and never clears them, so the form must already be empty, as procOpustitOtazku
// leaves it.
void TForm1::procZobrazDataDoVCL(int i)
{
    TOtazka &q = Otazka[i];
    const auto memos = answerMemos();
    Memo1->setText(q.Otazka);
    Memo2->setText(q.Odpoved);
    for (int k = 0; k < kPocetOdpovedi; ++k)
        memos[k]->setText(q.*kOdpovedText[k]);
    const auto names = obrJmena();
    for (int k = 0; k < kPocetSlotu; ++k)
        *names[size_t(k)] = q.*kObrazekSlotu[size_t(k)];
    // A ticked slot takes its stored path instead of asking for a file. A slot that ends
    // unticked refused the picture (missing, unreadable or too large) and the question loses
    // it; the save names it before writing the bank without it.
    const auto slotBox = slotBoxes();
    for (int k = 0; k < kPocetSlotu; ++k) {
        if (!names[k]->isEmpty()) {
            const QString cesta = *names[k];
            // Set again for each slot, because the slot handler clears the flag after every
            // picture.
            obrNacti = true;
            slotBox[k]->setChecked(true);
            if (!slotBox[k]->isChecked())
                procZaznamenejZtraceny(ztraceneObrazky, i, k, cesta);
        }
    }
    const auto marks = markBoxes();
    for (int k = 0; k < kPocetOdpovedi; ++k)
        if (q.*kOdpovedSpravna[k])
            marks[k]->setChecked(true);
    if (q.BR)
        CheckBox7->setChecked(true);
    if (q.OT)
        CheckBox6->setChecked(true);
    if (q.UZ)
        CheckBox5->setChecked(true);
    // Hidden first, so a question that is not excluded does not keep the previous question's
    // panel.
    Panel55->hide();
    if (q.Vyrazeno) {
        CheckBox29->setChecked(true);
        Panel55->show();
    }
    Label2->setText(QString::number(q.PoradoveCislo) + QLatin1Char('.'));
    Edit4->setText(q.Poznamka);
}

void TForm1::procEditacniPocitadla()
{
    StaticText43->setText(QString::number(NrMax));
    Label2->setText(QString::number(Nr) + QLatin1Char('.'));
    Label1->setText(QString::number(Nr));
    QColor background = palette().color(QPalette::Button);
    QColor text(128, 128, 128);
    // Nr == NrMax marks the last stored question with an accent background. Nr > NrMax marks a
    // question past the end, with the colours swapped; e.g. NrMax 5 and Nr 6 give a pale pink
    // background with accent text.
    if (Nr == NrMax) {
        background = kAccent;
        text = kPalePink;
    } else if (Nr > NrMax) {
        background = kPalePink;
        text = kAccent;
    }
    Panel44->setColor(background);
    QPalette p = Label1->palette();
    p.setColor(QPalette::WindowText, text);
    Label1->setPalette(p);
    Edit5->setText(QString::number(Nr));

    // The counts are rebuilt from records 1 to NrMax on every call. Each type flag is tested
    // separately, so a record with both OT and UZ set counts in two categories.
    cntOT = cntUZ = cntOTBR = cntUZBR = 0;
    for (int i = 1; i <= NrMax; ++i) {
        const TOtazka &q = Otazka[i];
        if (q.OT && !q.BR)
            ++cntOT;
        if (q.OT && q.BR)
            ++cntOTBR;
        if (q.UZ && !q.BR)
            ++cntUZ;
        if (q.UZ && q.BR)
            ++cntUZBR;
    }
    StaticText44->setText(QString::number(cntUZ));
    StaticText45->setText(QString::number(cntUZBR));
    StaticText46->setText(QString::number(cntOT));
    StaticText47->setText(QString::number(cntOTBR));
}
