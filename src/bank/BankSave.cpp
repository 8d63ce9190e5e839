// "Uložit test": stores the question on screen, drops empty questions, refuses an invalid bank,
// writes the file under a new name or over the loaded one, and offers to read it again.
#include "shell/Main.h"

#include "bank/BankWriter.h"
#include "bank/LostPictures.h"
#include "bank/Validation.h"
#include "platform/FileNames.h"
#include "platform/Platform.h"
#include "platform/TextFile.h"

namespace {

// The yes/no question before writing texts that would not read back as they were typed: it
// names the questions and the characters that Windows-1250 cannot hold.
QString zpravaNezapsatelne(const TNezapsatelneTexty &texty)
{
    QStringList kde;
    if (texty.hlavicka)
        kde << QStringLiteral("hlavička testu (název, datum nebo autor)");
    if (!texty.otazky.isEmpty()) {
        QStringList cisla;
        for (int i : texty.otazky)
            cisla << QString::number(i);
        kde << QStringLiteral("otázky ") + cisla.join(QStringLiteral(", "));
    }
    QString znaky;
    if (!texty.znaky.isEmpty())
        znaky = QStringLiteral("Znaky, které kódování Windows-1250 nezná: ") + fcVycetZnaku(texty.znaky) +
                QStringLiteral("\r\n\r\n");
    return QStringLiteral("Některé texty nelze uložit tak, aby se znovu načetly beze změny:") + QStringLiteral("\r\n") +
           kde.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n\r\n") + znaky +
           QStringLiteral("Jde o znaky, které textový soubor v kódování Windows-1250 neumí uložit (budou nahrazeny "
                          "znakem „?“), o texty, které by se po uložení načetly jako jiné znaky (uložený soubor by "
                          "se četl jako UTF-8, což se stává u testu načteného ze souboru se smíšeným kódováním), "
                          "nebo o bezpečnostně-relevantní otázku, jejíž text začíná „[nic]“ či „{...}“ a nemá "
                          "pořadové číslo.") +
           QStringLiteral("\r\n\r\n") + QStringLiteral("Přesto test uložit?");
}

} // namespace

void TForm1::Button9Click()
{
    if (!fcStiskPovolen())
        return;
    TOperace operace(*this);

    // 1. The bank's name, author and date must be given.
    if (!fcHlavickaBankyZadana(Edit1->text(), Edit2->text(), Edit3->text())) {
        m_platform.showMessage(kZpravaHlavickaBanky);
        return;
    }

    // 2. Store the question on screen: each move stores the form before it moves.
    ScrollBox1->hide();
    if (fcPovoleno(Button6)) {
        procStiskni(&TForm1::Button6Click);
        procStiskni(&TForm1::Button7Click);
    } else {
        procStiskni(&TForm1::Button7Click);
        procStiskni(&TForm1::Button6Click);
    }
    ScrollBox1->show();
    procEditacniPocitadla();

    // 3. Questions without any content are excluded.
    for (int i = 1; i <= NrMax; ++i)
        if (fcOtazkaBezObsahu(Otazka[i]))
            Otazka[i].Vyrazeno = true;
    if (fcOtazkaBezObsahu(Otazka[Nr])) {
        CheckBox29->setChecked(true);
        Panel55->show();
    }

    // 4.
    const std::span<const TOtazka> zasobnik(Otazka.data(), Otazka.size());
    const bool prazdny = fcPrazdnyTest(zasobnik, NrMax);

    // 5. The editor walks to the first invalid question; nothing is written.
    for (int i = 1; i <= NrMax; ++i) {
        if (!fcPlatnaDataOtazky(i)) {
            procJdiNa(i);
            return;
        }
    }

    // 6. Questions without a marked correct answer are named; the save goes on.
    const QString bezOdpovedi = fcZpravaBezSpravnychOdpovedi(zasobnik, NrMax);
    if (!bezOdpovedi.isEmpty())
        m_platform.showMessage(bezOdpovedi);
    otBezOdpovedi.clear();

    // A bank is written without pictures its questions lost only when the user has seen which.
    const QList<TZtracenyObrazek> ztracene = fcZtraceneObrazkyUlozeni(ztraceneObrazky, zasobnik, NrMax);
    if (!prazdny && !ztracene.isEmpty() &&
        !m_platform.askYesNo(fcZpravaZtracenychObrazku(ztracene), QStringLiteral("Examoid2")))
        return;

    // 7. The file name and the bank header lines.
    QString jmeno = QStringLiteral("Test_") + fcCasovaZnacka(m_platform.currentTime()) + QStringLiteral(".txt");
    testNazev = Edit1->text();
    testAutor = Edit2->text();
    testDatum = Edit3->text();

    // 8. The lines of the file and the new sequence numbers.
    const TZapisBanky zapis = fcRadkyBanky(testNazev, testDatum, testAutor, zasobnik, NrMax, CheckBox4->isChecked());
    for (int i = 1; i <= NrMax && i < zapis.poradoveCislo.size(); ++i)
        if (zapis.poradoveCislo[i] > 0)
            Otazka[i].PoradoveCislo = zapis.poradoveCislo[i];

    bool zapsano = false;
    if (!prazdny) {
        // Texts that would not read back as typed are written only when the user agrees.
        const TNezapsatelneTexty nezapsatelne = fcNezapsatelneTexty(zapis, zasobnik, NrMax, CheckBox4->isChecked());
        if (!nezapsatelne.prazdne() && !m_platform.askYesNo(zpravaNezapsatelne(nezapsatelne), QStringLiteral("Examoid2")))
            return;

        // 9. Writing, under a new name or over the loaded file's name.
        if (souborTest.isEmpty())
            CheckBox30->setChecked(false);
        // A new name is the program's own; the loaded bank's name is the user's, and a link
        // there leads to where the user keeps the file.
        textfile::Name vlastnik = textfile::Name::ProgramChosen;
        if (CheckBox30->isChecked()) {
            CheckBox30->setChecked(false);
            jmeno = fcHoleJmenoSouboru(souborTest);
            vlastnik = textfile::Name::UserChosen;
        }
        if (!textfile::writeLines(jmeno, zapis.radky, vlastnik)) {
            m_platform.showMessage(QStringLiteral("Test nebyl uložen, protože nelze zapisovat na disk."));
            return;
        }
        souborTestMem = jmeno;
        zapsano = true;
    } else {
        // 10.
        CheckBox30->setChecked(false);
        procStavovaZprava(QStringLiteral("Prázdný test nelze ukládat."));
    }

    // 11. The bank is no longer in memory.
    procNullSekvence();

    // 12. The reload question.
    if (zapsano) {
        if (m_platform.askYesNo(QStringLiteral("Znovu načíst právě uložený test?"), QStringLiteral("Examoid2")))
            procStiskni(&TForm1::Button4Click);
        else
            souborTestMem.clear();
    }
}
