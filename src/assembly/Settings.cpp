// The assembly tab's settings: the four category track bars with their labels and the
// question total, the pass threshold, the number of variants and question mixing, and the
// three groups of controls that are shown and hidden together.
#include "shell/Main.h"

namespace {

QString number(int value)
{
    return QString::number(value);
}

} // namespace

// Fills one category's controls from its question count. A zero count disables the bar, sets it to
// 0 and leaves its value label as it was. Otherwise the range is 0 to the count and the bar starts
// at the smaller of the count and the default position. For example, count 5 with default 7 gives
// range 0 to 5 and position 5, and count 20 with default 7 gives position 7.
void TForm1::procTrackBarViditelny(QSlider *bar, QLabel *valueLabel, QLabel *countLabel, int count, int defaultPosition)
{
    countLabel->setText(number(count));
    if (count == 0) {
        bar->setValue(0);
        bar->setEnabled(false);
    } else {
        bar->setEnabled(true);
        bar->setMinimum(0);
        bar->setMaximum(count);
        bar->setValue(count < defaultPosition ? count : defaultPosition);
        valueLabel->setText(number(bar->value()));
    }
}

void TForm1::procTrackBar2Viditelny()
{
    procTrackBarViditelny(TrackBar2, StaticText5, StaticText7, cntOT, 7);
}

void TForm1::procTrackBar3Viditelny()
{
    procTrackBarViditelny(TrackBar3, StaticText12, StaticText18, cntUZ, 8);
}

void TForm1::procTrackBar4Viditelny()
{
    procTrackBarViditelny(TrackBar4, StaticText13, StaticText19, cntUZBR, 2);
}

void TForm1::procTrackBar5Viditelny()
{
    procTrackBarViditelny(TrackBar5, StaticText11, StaticText17, cntOTBR, 3);
    // The total reads all four bars, so bars 2, 3 and 4 must be filled before this call, or their
    // old positions are counted.
    StaticText1->setText(number(TrackBar2->value() + TrackBar3->value() + TrackBar4->value() + TrackBar5->value()));
    // Shows the number of questions in the whole store beside the chosen total.
    StaticText30->setText(QStringLiteral("Σ ") + number(NrMax));
}

void TForm1::procZmenaKategorie(QSlider *bar, QLabel *valueLabel)
{
    valueLabel->setText(number(bar->value()));
    // Recomputed from all four bars on every move, so it matches what procTrackBar5Viditelny would
    // show.
    StaticText1->setText(number(TrackBar2->value() + TrackBar3->value() + TrackBar4->value() + TrackBar5->value()));
    // "Sestava" follows the text of the question total.
    Button3->setEnabled(StaticText1->text() != QLatin1String("0"));
}

void TForm1::TrackBar2Change()
{
    // Every change handler does nothing while fcZmenaPovolena returns false.
    if (!fcZmenaPovolena())
        return;
    procZmenaKategorie(TrackBar2, StaticText5);
}

void TForm1::TrackBar3Change()
{
    if (!fcZmenaPovolena())
        return;
    procZmenaKategorie(TrackBar3, StaticText12);
}

void TForm1::TrackBar4Change()
{
    if (!fcZmenaPovolena())
        return;
    procZmenaKategorie(TrackBar4, StaticText13);
}

void TForm1::TrackBar5Change()
{
    if (!fcZmenaPovolena())
        return;
    procZmenaKategorie(TrackBar5, StaticText11);
}

void TForm1::TrackBar1Change()
{
    if (!fcZmenaPovolena())
        return;
    StaticText32->setText(number(TrackBar1->value()) + QStringLiteral(" %"));
}

void TForm1::TrackBar6Change()
{
    if (!fcZmenaPovolena())
        return;
    StaticText36->setText(number(TrackBar6->value()));
}

void TForm1::CheckBox1Click()
{
    if (!fcZmenaPovolena())
        return;
    if (CheckBox1->isChecked()) {
        CheckBox2->setEnabled(true);
        // Brings back the variant count that was saved when mixing was switched off.
        TrackBar6->setValue(memPocetTestu);
        TrackBar6->setEnabled(true);
    } else {
        // Without question mixing a run makes exactly one variant; the number chosen before
        // comes back when the box is ticked again.
        CheckBox2->setEnabled(false);
        // This is saved before the bar is forced to 1; doing it in the other order would always
        // save 1.
        memPocetTestu = TrackBar6->value();
        TrackBar6->setValue(1);
        TrackBar6->setEnabled(false);
    }
}

void TForm1::procPanelPosuvniku(bool mZobraz)
{
    for (QWidget *w : std::initializer_list<QWidget *>{
             TrackBar2, TrackBar3, TrackBar4, TrackBar5, Bevel1, Panel6, Panel10, StaticText1, StaticText2,
             StaticText3, StaticText4, StaticText5, StaticText6, StaticText7, StaticText8, StaticText9, StaticText10,
             StaticText11, StaticText12, StaticText13, StaticText14, StaticText15, StaticText16, StaticText17,
             StaticText18, StaticText19, StaticText30, Image3, Image4})
        w->setVisible(mZobraz);
}

void TForm1::procPanelHlavicky(bool mZobraz)
{
    for (QWidget *w : {StaticText24, StaticText25, StaticText26, StaticText27, StaticText28, StaticText29})
        w->setVisible(mZobraz);
}

void TForm1::procPanelPredikci(bool mZobraz)
{
    if (mZobraz) {
        // The two labels are refreshed from the bars' current positions before they are shown.
        // These handlers check fcZmenaPovolena too, so the labels are only refreshed while it
        // allows changes.
        TrackBar1Change();
        TrackBar6Change();
    }
    for (QWidget *w : std::initializer_list<QWidget *>{
             Button3, CheckBox1, CheckBox2, CheckBox3, TrackBar1, TrackBar6, StaticText31, StaticText32, StaticText33,
             StaticText34, StaticText35, StaticText36, StaticText39, StaticText42})
        w->setVisible(mZobraz);
}
