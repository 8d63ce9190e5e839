// The print strip of "Náhled a tisk testů" and the two PDF writers: "PDF otázky" writes the
// question sheets of every variant, "PDF odpovědi" the answer sheets.
#include "shell/Main.h"

#include "pdf/PageBreaking.h"
#include "pdf/PdfNames.h"
#include "pdf/PdfRenderer.h"
#include "pdf/SheetLayout.h"
#include "platform/Platform.h"
#include "platform/TextFile.h"

void TForm1::procVypnutyTiskovyFormular()
{
    for (QWidget *w : std::initializer_list<QWidget *>{Button18, Button19, CheckBox28, CheckBox32, CheckBox33, CheckBox34})
        w->setEnabled(false);
}

void TForm1::procDefaultTiskovyFormular()
{
    // A header too long for PDF output keeps the question PDF refused until the next assembly.
    Button18->setEnabled(!hlavickaPrilisDlouha);
    if (!CheckBox33->isChecked())
        Button19->setEnabled(true);
    CheckBox28->setEnabled(true);
    CheckBox32->setEnabled(true);
    CheckBox33->setEnabled(!hlavickaPrilisDlouha);
    CheckBox34->setEnabled(true);
}

void TForm1::CheckBox28Click()
{
    if (!fcZmenaPovolena())
        return;
    tiskNedeleneOtazky = CheckBox28->isChecked();
    Panel69->setVisible(CheckBox28->isChecked());
}

void TForm1::CheckBox33Click()
{
    if (!fcZmenaPovolena())
        return;
    Button19->setEnabled(!CheckBox33->isChecked());
}

void TForm1::Button18Click()
{
    if (!fcStiskPovolen())
        return;
    procPdf(pdf::PdfSheet::Questions);
}

void TForm1::Button19Click()
{
    if (!fcStiskPovolen())
        return;
    procPdf(pdf::PdfSheet::Answers);
}

void TForm1::procPdf(pdf::PdfSheet sheet)
{
    TOperace operace(*this);
    const bool otazky = sheet == pdf::PdfSheet::Questions;

    procVypnutyTiskovyFormular();
    // The overlay is painted before the work begins; the work then lets the window repaint
    // now and again.
    Panel66->show();
    m_pumpa.now();
    const pdf::Tick tick = [this] { m_pumpa(); };
    for (TLineMemo *m : {Memo12, Memo15, Memo16, Memo17, Memo18})
        m->Clear();

    const auto konec = [this] {
        Panel66->hide();
        procDefaultTiskovyFormular();
    };
    // No bank loaded: no document and no file.
    if (souborTest.isEmpty()) {
        konec();
        return;
    }

    const pdf::RunTimestamp cas = pdf::runTimestamp(sheet, pdfCasGenerovani, m_platform.currentTime());
    pdfCasGenerovani = cas.pdfCasGenerovani;
    pdfPDFJmenoSouboru = pdf::pdfFileName(m_platform.executableFolder(), cas.forFile, souborTest, sheet);

    const QSize canvas = pdf::a4Canvas(96);
    const pdf::TextGrid grid = pdf::textGrid(canvas);
    pdfFontX = grid.pdfFontX;
    pdfFontY = grid.pdfFontY;
    pdfOdsazeniZleva = grid.pdfOdsazeniZleva;

    const QStringList &radky = (otazky ? Memo13 : Memo14)->Lines();
    pdf::WorkLists seznamy;
    const pdf::Paper papir{canvas.height(), pdf::textHeight(appFont)};
    const pdf::BreakResult deleni = pdf::breakPages(
        radky, pdfFontY, pdf::keepsBreaksAfterPictures(sheet, tiskNedeleneOtazky), seznamy, papir, tick);
    Memo15->setLines(seznamy.markers);
    Memo16->setLines(seznamy.printRowMarkers);
    Memo17->setLines(seznamy.candidates);
    Memo12->setLines(seznamy.variantEnds);
    Memo18->setLines(seznamy.pageEnds);
    if (deleni != pdf::BreakResult::Ok) {
        Panel66->hide();
        if (deleni == pdf::BreakResult::Overflow)
            m_platform.showMessage(pdf::overflowMessage(sheet));
        procDefaultTiskovyFormular();
        return;
    }

    // Every picture is loaded before anything is drawn; then each page goes to the file as
    // soon as it is laid out. The file replaces an earlier one of its name only once all of it
    // has been written; the first piece that does not reach the disk ends the run at once.
    QString chybiObrazek;
    pdf::Pictures obrazky;
    if (!pdf::loadPictures(pdf::picturePaths(radky), &obrazky, &chybiObrazek)) {
        Panel66->hide();
        m_platform.showMessage(QStringLiteral("Obrázek nebyl nalezen."));
        procDefaultTiskovyFormular();
        return;
    }
    textfile::AtomicWrite soubor(pdfPDFJmenoSouboru, textfile::Name::ProgramChosen);
    bool zapsano = soubor.open();
    if (zapsano) {
        pdf::PdfDocument dokument(appFont, obrazky, soubor.device());
        zapsano = dokument.begin();
        if (zapsano) {
            const pdf::PageSink nakresli = [&](pdf::Page &&stranka) {
                tick();
                return dokument.drawPage(stranka);
            };
            zapsano = pdf::layoutSheets(radky, seznamy.pageEnds, grid, sheet, CheckBox32->isChecked(), nakresli, tick)
                && dokument.finish();
        }
    }
    Memo18->Clear();
    Panel66->hide();
    if (!zapsano || !soubor.commit()) {
        m_platform.showMessage(QStringLiteral("Test nebyl uložen, protože nelze zapisovat na disk."));
        procDefaultTiskovyFormular();
        return;
    }
    if (CheckBox34->isChecked())
        m_platform.openDocument(pdfPDFJmenoSouboru);
    if (otazky && CheckBox33->isChecked())
        procStiskni(&TForm1::Button19Click);
    procDefaultTiskovyFormular();
}
