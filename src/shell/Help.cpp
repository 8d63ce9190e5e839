// The help tab and the diagnostics tab's RAW dump of the question records.
#include "shell/Main.h"

#include "shell/HelpText.h"

// Feeds the help text into RichViewEdit4 run by run, keeping each run's style; once every run is
// added the control is formatted and scrolled to the top, and the returned string is always empty.
QString TForm1::fcNapoveda()
{
    const QList<HelpParagraph> text = fcTextNapovedy();
    bool first = true;
    for (const HelpParagraph &paragraph : text) {
        for (qsizetype i = 0; i < paragraph.size(); ++i) {
            const HelpRun &run = paragraph[i];
            // The title opens the first paragraph of the empty document; every later line
            // starts a paragraph of its own.
            if (i == 0 && !first)
                RichViewEdit4->AddNL(run.text, run.style);
            else
                RichViewEdit4->Add(run.text, run.style);
            first = false;
        }
    }
    RichViewEdit4->Format();
    RichViewEdit4->ScrollToTop();
    return QString();
}

void TForm1::Button11Click()
{
    // Does nothing when fcStiskPovolen refuses the press; otherwise the memo is cleared first,
    // because the dump appends, and records 1 to NrMax are listed, so record 0 is left out.
    if (!fcStiskPovolen())
        return;
    Memo12->Clear();
    procZobrazRAWData(1, NrMax);
}

void TForm1::procZobrazRAWData(int mPocatek, int mKonec)
{
    const auto flag = [](bool value) { return value ? QStringLiteral("1") : QStringLiteral("0"); };
    const QString hashes(27, QLatin1Char('#'));
    const QString dashes = QStringLiteral("----------");
    QStringList lines;
    // The range is clamped to 0 below and to kKapacitaZasobniku - 1 above; with NrMax at 0 the
    // loop body never runs and the cleared memo stays empty.
    for (int i = qMax(mPocatek, 0); i <= mKonec && i < kKapacitaZasobniku; ++i) {
        const TOtazka &q = Otazka[i];
        QString marks;
        // One digit per answer slot, read through the member pointer table, so a question whose
        // first and third answers are the correct ones gives a string starting 101.
        for (int k = 0; k < kPocetOdpovedi; ++k)
            marks += flag(q.*kOdpovedSpravna[k]);
        lines << hashes
              << QStringLiteral("# Nr|Pořadí:      ") + QString::number(i) + QStringLiteral(", ") +
                     QString::number(q.PoradoveCislo)
              << QStringLiteral("# VY|GE|OT|UZ|BR: ") + flag(q.Vyrazeno) + flag(q.Vygenerovano) + flag(q.OT) +
                     flag(q.UZ) + flag(q.BR)
              << QStringLiteral("# UZ:             ") + marks << hashes << QString()
              << QStringLiteral("[POZNÁMKA]# ") + q.Poznamka << dashes
              << QStringLiteral("[OTÁZKA]  # ") + q.Otazka << QStringLiteral("[OBRÁZEK] # ") + q.obrOtazka << dashes
              << QStringLiteral("[ODPOVĚĎ] # ") + q.Odpoved << QStringLiteral("[OBRÁZEK] # ") + q.obrOdpoved << dashes;
        for (int k = 0; k < kPocetOdpovedi; ++k)
            lines << QStringLiteral("[%1]       # ").arg(QChar(u'A' + k)) + q.*kOdpovedText[k]
                  << QStringLiteral("[OBRÁZEK] # ") + q.*kOdpovedObrazek[k];
        lines << QString(87, QLatin1Char('-'));
    }
    Memo12->setLines(Memo12->Lines() + lines);
}
