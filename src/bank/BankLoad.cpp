// Reading a question bank into the store: the file dialog, the reader's messages, the walk
// of every question through the editor and the set-up of the count track bars.
#include "shell/Main.h"

#include "bank/BankReader.h"
#include "bank/Validation.h"
#include "platform/Platform.h"
#include "platform/TextFile.h"

namespace {

const QString kFiltrTestu = QStringLiteral("Textové soubory s testy|*.txt");

} // namespace

bool TForm1::procNactiTest()
{
    diagNacteni = false;
    // A reload names its file; otherwise the user chooses one. Cancelling the dialog changes
    // nothing at all: the bank in memory and everything shown of it stay as they were.
    QString soubor = souborTestMem;
    if (soubor.isEmpty()) {
        soubor = m_platform.openFileDialog(kFiltrTestu);
        if (soubor.isEmpty())
            return false;
    }

    souborTest.clear();
    nactenyRadek.clear();
    procNullSekvence();
    CheckBox30->setChecked(false);
    CheckBox30->setEnabled(true);
    souborTest = soubor;
    souborTestMem.clear();

    QStringList radky;
    if (!textfile::readLines(souborTest, &radky)) {
        m_platform.showMessage(QStringLiteral("Testový soubor nelze načíst z disku.") + QStringLiteral("\r\n") +
                               souborTest);
        return true;
    }

    const TNacteniBanky vysledek = fcNactiBanku(radky, poleUZVariant);
    if (vysledek.pocetRadku > 0)
        procStavovaZprava(QStringLiteral("Počet platných řádků načtených z testového souboru: ") +
                          QString::number(vysledek.pocetRadku));
    nactenyRadek = vysledek.nactenyRadek;
    testNazev = vysledek.testNazev;
    testDatum = vysledek.testDatum;
    testAutor = vysledek.testAutor;
    const int parsed = qMin(int(vysledek.otazky.size()), kKapacitaZasobniku);
    for (int i = 0; i < parsed; ++i)
        Otazka[i] = vysledek.otazky[size_t(i)];
    if (vysledek.cisloOtazky)
        CheckBox4->setChecked(true);
    for (const QString &zprava : vysledek.zpravy)
        m_platform.showMessage(zprava);
    diagNacteni = vysledek.diagNacteni;

    if (!vysledek.konecDosazen)
        return true;
    Nr = vysledek.pocetOtazek;
    if (Nr == 0)
        return true;
    if (!diagNacteni) {
        NrMax = Nr;
        // The walk: the last question is shown, then "Předchozí" is pressed down to the first,
        // so every question passes through the editor's form and the categories are counted.
        procZobrazDataDoVCL(Nr);
        if (NrMax <= 1) {
            procEditacniPocitadla();
        } else {
            while (Nr > 1) {
                m_pumpa();
                procStiskni(&TForm1::Button6Click);
            }
        }
    }
    procTrackBar2Viditelny();
    procTrackBar3Viditelny();
    procTrackBar4Viditelny();
    procTrackBar5Viditelny();
    return true;
}

bool TForm1::fcPlatnaDataOtazky(int i)
{
    const QStringList zpravy = ::fcPlatnaDataOtazky(Otazka[i], i);
    for (const QString &zprava : zpravy)
        m_platform.showMessage(zprava);
    return zpravy.isEmpty();
}

bool TForm1::fcKontrolaNactenehoTestu()
{
    bool platny = true;
    for (int i = 1; i <= NrMax; ++i)
        if (!fcPlatnaDataOtazky(i))
            platny = false;
    return platny;
}
