// The editor's eleven picture slots: a check box attaches a JPEG picture to the question, the
// open answer or one of the answers A to I, shows it in its framed panel and moves the panels
// below it down; unticking removes it and moves them back.
#include "shell/Main.h"

#include "bank/RelativePath.h"
#include "platform/PictureFile.h"
#include "platform/Platform.h"

#include <QDir>

namespace {

const QString kFiltrObrazku =
    QStringLiteral("JPEG Image File (*.jpg)|*.jpg|JPEG Image File (*.jpeg)|*.jpeg");
constexpr int kMaxSirka = 650;
constexpr int kMaxVyska = 450;
constexpr int kHorniOkraj = 180; // content top of the answer area while the question has no picture

} // namespace

TForm1::TSlotObrazku TForm1::slotObrazku(int slot)
{
    const std::array<TPanel *, 11> pictures = {Panel21, Panel23, Panel25, Panel27, Panel29, Panel31,
                                               Panel33, Panel35, Panel37, Panel39, Panel41};
    const std::array<QLabel *, 11> images = {Image6, Image7, Image8, Image9, Image10, Image11,
                                             Image12, Image13, Image14, Image15, Image16};
    TSlotObrazku s;
    s.box = slotBoxes()[slot];
    s.picture = pictures[slot];
    s.image = images[slot];
    s.path = obrJmena()[slot];
    if (slot == 1) {
        s.holder = Panel22;
        s.base = 131;
    } else if (slot >= 2) {
        s.holder = answerPanels()[slot - 2];
        s.base = slot == 2 ? 131 : 114;
        s.answer = slot - 2;
    }
    return s;
}

// Each answer panel below the changed one begins where the one above it ends, counted from
// the top of answer A's panel.
void TForm1::procPrerovnejOdpovedi()
{
    const auto panels = answerPanels();
    int top = Panel24->y();
    for (TPanel *p : panels) {
        if (p != Panel24)
            p->move(p->x(), top);
        top += p->height();
    }
}

void TForm1::procPosunOdpovedi(int obsahovyVrch)
{
    Panel22->move(Panel22->x(), obsahovyVrch);
    Panel24->move(Panel24->x(), obsahovyVrch);
    procPrerovnejOdpovedi();
}

void TForm1::procObrazek(int slot)
{
    if (!fcZmenaPovolena())
        return;
    const TSlotObrazku s = slotObrazku(slot);

    if (!s.box->isChecked()) {
        // Unticked: the slot empties itself and the panels below move back.
        s.picture->hide();
        if (s.holder) {
            s.holder->resize(s.holder->width(), s.base);
            if (s.answer >= 0)
                procPrerovnejOdpovedi();
        } else {
            procPosunOdpovedi(kHorniOkraj);
        }
        s.image->clear();
        s.image->resize(kMaxSirka, kMaxVyska);
        s.picture->resize(s.image->width() + 2, s.image->height() + 2);
        s.path->clear();
        procRozsahTela();
        return;
    }

    if (!obrNacti) {
        // An editor that holds no bank, or whose body is hidden, has no question to take a
        // picture: the tick opens nothing and the box ends unticked, as after a cancelled
        // dialog.
        if (Panel13->isHidden() || ScrollBox1->isHidden()) {
            s.box->setChecked(false);
            return;
        }
        // The dialog is a run of its own: nothing else starts or changes the question while it
        // is open.
        QString soubor;
        {
            TOperace operace(*this);
            soubor = m_platform.openPictureDialog(kFiltrObrazku);
        }
        if (soubor.isEmpty()) {
            // Cancelled: the slot takes no picture and ends unticked.
            if (s.box->isChecked() && s.path->isEmpty())
                s.box->setChecked(false);
            return;
        }
        *s.path = fcAbsToRel(soubor, QDir::currentPath());
    }
    const bool ulozeny = obrNacti;
    obrNacti = false;

    // The size comes from the JPEG header, before anything is decoded, so an oversized picture
    // is refused without being read; a path that names no regular file, or a file that is not
    // a readable JPEG, counts as not found. The size and the limit are those of the picture
    // standing upright as its EXIF orientation says.
    const QString soubor = fcSouborObrazku(*s.path);
    const picturefile::JpegHeader hlavicka = picturefile::jpegHeader(soubor); // nothing for no file
    const QSize size = hlavicka.upright();
    if (!size.isValid()) {
        procObrazekNenalezen(slot);
        return;
    }
    const int w = size.width();
    const int h = size.height();
    if (w > kMaxSirka || w < 1 || h > kMaxVyska || h < 1) {
        m_platform.showMessage(QStringLiteral("Obrázek má nepovolené rozměry ") + QStringLiteral("%1×%2").arg(w).arg(h) +
                               QStringLiteral(" px (chybí nebo je větší).") + QStringLiteral("\r\n") +
                               QStringLiteral("Maximální rozměry by neměly přesáhnout ") + QStringLiteral("650") +
                               QStringLiteral("×") + QStringLiteral("450") + QStringLiteral(" px."));
        s.box->setChecked(false);
        return;
    }
    const QImage picture = picturefile::read(soubor, QByteArrayLiteral("jpeg"), hlavicka.orientation);
    if (picture.isNull() || picture.size() != size) {
        procObrazekNenalezen(slot);
        return;
    }

    s.picture->resize(w + 2, h + 2);
    s.image->resize(w, h);
    s.image->setPixmap(QPixmap::fromImage(picture));
    if (s.holder) {
        s.holder->resize(s.holder->width(), s.base + (h + 2) + 5);
        if (s.answer >= 0)
            procPrerovnejOdpovedi();
    } else {
        procPosunOdpovedi(kHorniOkraj + (h + 2) + 5);
    }
    s.picture->show();
    procRozsahTela();
    // A picture the user chose takes the place of one the question had lost.
    if (!ulozeny)
        procZapomenZtraceny(ztraceneObrazky, Nr, slot);

    if (s.box->isChecked() && s.path->isEmpty())
        s.box->setChecked(false);
}

// A picture that cannot be loaded: the slot empties itself, the question on screen loses the
// reference at once, and the user is told.
void TForm1::procObrazekNenalezen(int slot)
{
    const TSlotObrazku s = slotObrazku(slot);
    s.box->setChecked(false);
    s.path->clear();
    Otazka[qBound(0, Nr, kMaxOtazek)].*kObrazekSlotu[size_t(slot)] = QString();
    m_platform.showMessage(QStringLiteral("Obrázek nebyl nalezen. Je nutné jej nastavit znovu."));
}

void TForm1::CheckBox8Click() { procObrazek(0); }
void TForm1::CheckBox9Click() { procObrazek(1); }
void TForm1::CheckBox10Click() { procObrazek(2); }
void TForm1::CheckBox12Click() { procObrazek(3); }
void TForm1::CheckBox14Click() { procObrazek(4); }
void TForm1::CheckBox16Click() { procObrazek(5); }
void TForm1::CheckBox18Click() { procObrazek(6); }
void TForm1::CheckBox20Click() { procObrazek(7); }
void TForm1::CheckBox22Click() { procObrazek(8); }
void TForm1::CheckBox24Click() { procObrazek(9); }
void TForm1::CheckBox26Click() { procObrazek(10); }
