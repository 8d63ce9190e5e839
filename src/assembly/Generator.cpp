// "Sestava": freezes the assembly controls, writes every test variant into the preview texts
// and the rich previews, and restores the controls afterwards.
#include "shell/Main.h"

#include "assembly/PreviewText.h"
#include "bank/RelativePath.h"
#include "platform/PictureFile.h"
#include "platform/Platform.h"

#include <QHash>

namespace {

// One sheet of a run over its memo and its rich preview. The preview text is collected and
// handed to the memo in one piece; each picture file is decoded once per run, upright.
class TListVeOkne : public TVystupListu {
public:
    TListVeOkne(RichPreview *view, QHash<QString, QImage> &pictures) : m_view(view), m_pictures(pictures) {}

    void pridejRadek(const QString &radek) override
    {
        // A run can keep hundreds of thousands of lines; a line that was built by appending
        // is kept without its spare room.
        lines << (radek.capacity() > radek.size() ? QString(radek.constData(), radek.size()) : radek);
    }
    void pridejOdstavec(const QString &text, int styl) override { m_view->AddNL(text, styl); }
    void pridejText(const QString &text, int styl) override { m_view->Add(text, styl); }
    bool pridejObrazek(const QString &cesta, int, int) override
    {
        // A path met before in this run names the same picture: no second look at the disk.
        auto known = m_byPath.constFind(cesta);
        if (known == m_byPath.constEnd()) {
            const QString path = fcSouborObrazku(cesta);
            if (path.isEmpty())
                return false;
            auto it = m_pictures.find(path);
            if (it == m_pictures.end())
                it = m_pictures.insert(path, picturefile::read(path));
            if (it->isNull())
                return false;
            known = m_byPath.insert(cesta, *it);
        }
        m_view->AddPicture(*known);
        return true;
    }

    QStringList lines;

private:
    RichPreview *m_view;
    QHash<QString, QImage> &m_pictures; // by the file, shared by both sheets
    QHash<QString, QImage> m_byPath;    // by the path as the question stores it
};

} // namespace

void TForm1::Button3Click()
{
    if (!fcStiskPovolen())
        return;
    TOperace operace(*this);

    TNastaveniSestavy nastaveni;
    nastaveni.cntPosKopie = TrackBar6->value();
    nastaveni.pocty = {TrackBar2->value(), TrackBar3->value(), TrackBar5->value(), TrackBar4->value()};
    nastaveni.mMix = CheckBox1->isChecked();
    nastaveni.mMixABC = CheckBox1->isChecked() && CheckBox2->isChecked();
    nastaveni.mHideBR = CheckBox3->isChecked();
    nastaveni.hranice = TrackBar1->value();
    nastaveni.celkemOtazek = StaticText1->text();
    nastaveni.autor = StaticText25->text();
    nastaveni.testNazev = testNazev;
    nastaveni.testDatum = testDatum;
    nastaveni.cntOT = cntOT;
    nastaveni.cntOTBR = cntOTBR;
    nastaveni.cntUZ = cntUZ;
    nastaveni.cntUZBR = cntUZBR;

    // A run that cannot draw its questions is refused before anything is cleared.
    const QString nedostatek = fcKontrolaPoctu(Otazka, NrMax, nastaveni.pocty);
    if (!nedostatek.isEmpty()) {
        m_platform.showMessage(nedostatek);
        return;
    }

    // 1 to 4. Freeze what could change the run's input or start it again.
    const std::array<QSlider *, 5> remembered = {TrackBar2, TrackBar3, TrackBar5, TrackBar4, TrackBar6};
    std::array<bool, 5> enabled{};
    for (size_t i = 0; i < remembered.size(); ++i)
        enabled[i] = fcPovoleno(remembered[i]);
    for (QWidget *w : std::initializer_list<QWidget *>{TrackBar1, TrackBar2, TrackBar3, TrackBar4, TrackBar5, TrackBar6,
                                                       CheckBox1, CheckBox2, CheckBox3, Button1, Button2, Button3,
                                                       Button18, Button19, CheckBox33})
        w->setEnabled(false);
    const std::array<QWidget *, 5> tabs = {TabSheet2, TabSheet3, TabSheet5, TabSheet8, TabSheet9};
    for (QWidget *tab : tabs)
        PageControl1->setTabVisible(PageControl1->indexOf(tab), false);
    for (QWidget *w : std::initializer_list<QWidget *>{Panel8, Panel9, StaticText20, StaticText21, StaticText22,
                                                       StaticText23, Image5})
        w->show();

    // 5 and 6. Empty previews; the run's own settings.
    Memo12->Clear();
    Memo13->Clear();
    Memo14->Clear();
    RichViewEdit1->Clear();
    RichViewEdit2->Clear();
    RichViewEdit1->Format();
    RichViewEdit2->Format();
    cntPosKopie = nastaveni.cntPosKopie;
    cntPosOT = nastaveni.pocty.cntPosOT;
    cntPosUZ = nastaveni.pocty.cntPosUZ;
    cntPosOTBR = nastaveni.pocty.cntPosOTBR;
    cntPosUZBR = nastaveni.pocty.cntPosUZBR;
    // The PDF files' timestamp belongs to the question run of this assembly; a refusal of PDF
    // output for a long header lasts until this new assembly.
    pdfCasGenerovani.clear();
    hlavickaPrilisDlouha = false;

    QHash<QString, QImage> pictures;
    TListVeOkne otazky(RichViewEdit1, pictures);
    TListVeOkne odpovedi(RichViewEdit2, pictures);
    // Each picture path's size is read from its file once per run.
    QHash<QString, QSize> velikosti;
    const auto velikost = [&velikosti](const QString &cesta, QSize *v) {
        auto it = velikosti.constFind(cesta);
        if (it == velikosti.constEnd()) {
            QSize zjistena;
            if (!fcVelikostObrazku(cesta, &zjistena))
                return false;
            it = velikosti.insert(cesta, zjistena);
        }
        *v = *it;
        return true;
    };
    TListy listy{otazky, odpovedi, velikost, false, QString()};
    const TVysledekSestavy vysledek = procSestava(
        Otazka, NrMax, nastaveni, random(), [this] { return m_platform.currentTime(); }, listy,
        [this](int n, int zbyva) {
            StaticText20->setText(QString::number(n));
            StaticText21->setText(QString::number(zbyva));
            m_pumpa();
        });
    Memo13->setLines(otazky.lines);
    Memo14->setLines(odpovedi.lines);
    testID = vysledek.testID;
    proceduraObrazku = listy.proceduraObrazku;

    const bool hotovo = vysledek.stav == TVysledekSestavy::Hotovo;
    if (!hotovo)
        m_platform.showMessage(vysledek.stav == TVysledekSestavy::Odmitnuto ? vysledek.zprava
                                                                          : QStringLiteral("Obrázek nebyl nalezen."));
    else
        procStavovaZprava(QStringLiteral("Hotovo."));

    // Restore the controls. After a stopped run the preview holds no complete variant, so the
    // PDF controls stay disabled until the next complete run.
    TrackBar1->setEnabled(true);
    for (size_t i = 0; i < remembered.size(); ++i)
        remembered[i]->setEnabled(enabled[i]);
    CheckBox1->setEnabled(true);
    CheckBox2->setEnabled(CheckBox1->isChecked());
    for (QWidget *w : std::initializer_list<QWidget *>{CheckBox3, Button1, Button2, Button3})
        w->setEnabled(true);
    if (hotovo) {
        CheckBox33->setEnabled(true);
        Button18->setEnabled(true);
        Button19->setEnabled(!CheckBox33->isChecked());
    }
    for (QWidget *tab : tabs)
        PageControl1->setTabVisible(PageControl1->indexOf(tab), true);
    for (QWidget *w : std::initializer_list<QWidget *>{Panel8, Panel9, Image5, StaticText20, StaticText21, StaticText22,
                                                       StaticText23})
        w->hide();
    RichViewEdit1->Format();
    RichViewEdit2->Format();
    RichViewEdit1->ScrollToTop();
    RichViewEdit2->ScrollToTop();
    if (!hotovo)
        return;
    PageControl1->setCurrentWidget(TabSheet2);

    // The header check: PDF output is refused for a header of more than 30 lines.
    if (vysledek.pocetRadkuHlavicky > 30) {
        hlavickaPrilisDlouha = true;
        Button18->setEnabled(false);
        CheckBox33->setEnabled(false);
        m_platform.showMessage(QStringLiteral("Hlavička testu může mít nejvýše ") + QStringLiteral("30") +
                               QStringLiteral(" řádků a má ") + QString::number(vysledek.pocetRadkuHlavicky) +
                               QStringLiteral(" řádků.") + QStringLiteral("\r\n") +
                               QStringLiteral("Generování PDF souboru nebude povoleno.") + QStringLiteral("\r\n\r\n") +
                               QStringLiteral("Další možnosti řešení problému:") + QStringLiteral("\r\n") +
                               QStringLiteral("a) upravit hlavičku testu pomocí editoru hlavičky."));
    }
}
