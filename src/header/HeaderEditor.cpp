// The test header: "Hlavička" puts a chosen header file in place for the assembly, and the tab
// "Editor hlavičky" loads, fills with a sample, clears and saves header files.
#include "shell/Main.h"

#include "platform/FileNames.h"
#include "platform/Platform.h"
#include "platform/TextFile.h"

namespace {

const QString kFiltrHlavicky = QStringLiteral("Textové soubory s hlavičkou|Hlavick*.txt");
constexpr int kMaxRadkuHlavicky = 30;

QString opakuj(QChar c, int n)
{
    return QString(n, c);
}

// The yes/no question before writing a header that would not read back as it stands, empty
// when it would: it names the characters that Windows-1250 cannot hold and, when the written
// bytes would be read as UTF-8, the first line that would change that way.
QString zpravaHlavickaJinak(const QStringList &radky)
{
    const QStringList zpet = textfile::readBack(radky);
    if (zpet == radky)
        return QString();
    QString zprava;
    const QString nezapsatelne = textfile::unwritableCharacters(radky.join(QLatin1Char('\n')));
    if (!nezapsatelne.isEmpty())
        zprava += QStringLiteral("Hlavička obsahuje znaky, které textový soubor v kódování Windows-1250 neumí uložit "
                                 "(budou nahrazeny znakem „?“): ") +
                  fcVycetZnaku(nezapsatelne) + QStringLiteral("\r\n\r\n");
    for (qsizetype i = 0; i < radky.size() && i < zpet.size(); ++i) {
        if (zpet[i] != radky[i] && textfile::unwritableCharacters(radky[i]).isEmpty()) {
            zprava += QStringLiteral("Hlavička by se po uložení načetla jako jiné znaky (uložený soubor by se četl "
                                     "jako UTF-8, což se stává u hlavičky načtené ze souboru se smíšeným kódováním). ") +
                      QStringLiteral("Řádek %1 „%2“ by se načetl jako „%3“.").arg(i + 1).arg(radky[i], zpet[i]) +
                      QStringLiteral("\r\n\r\n");
            break;
        }
    }
    return zprava + QStringLiteral("Přesto hlavičku uložit?");
}

} // namespace

void TForm1::Button2Click()
{
    if (!fcStiskPovolen())
        return;
    TOperace operace(*this);
    const QString soubor = m_platform.openFileDialog(kFiltrHlavicky);
    if (soubor.isEmpty())
        return;
    // The dialog made the chosen file's folder current, so the copy lands beside it. The copy is
    // written whole or not at all; choosing "Hlavicka.txt" itself leaves it as it is, and so
    // does a file that cannot be read or is no regular file (it is not waited on).
    QByteArray obsah;
    if (fcHoleJmenoSouboru(soubor) == QLatin1String("Hlavicka.txt") || !textfile::readFile(soubor, &obsah))
        return;
    if (textfile::writeBytes(QStringLiteral("Hlavicka.txt"), obsah, textfile::Name::ProgramChosen))
        procStavovaZprava(QStringLiteral("Hlavička testu byla přepsána."));
}

void TForm1::Button14Click()
{
    if (!fcStiskPovolen())
        return;
    TOperace operace(*this);
    RichViewEdit3->Clear();
    RichViewEdit3->Format();
    const QString soubor = m_platform.openFileDialog(kFiltrHlavicky);
    if (soubor.isEmpty())
        return;
    souborHlavicka = soubor;
    if (!RichViewEdit3->LoadText(souborHlavicka)) {
        RichViewEdit3->Format();
        m_platform.showMessage(QStringLiteral("Soubor s hlavičkou nelze načíst z disku."));
        return;
    }
    RichViewEdit3->Format();
    procPanelSouboru(fcHoleJmenoSouboru(souborHlavicka));
    CheckBox31->setChecked(false);
    CheckBox31->setEnabled(true);
}

void TForm1::Button15Click()
{
    if (!fcStiskPovolen())
        return;
    const QChar blank(u' '), dot(u'.'), dash(u'-');
    RichViewEdit3->Clear();
    const QStringList lines = {
        QStringLiteral("1. řádek adresy Ústavu pro snižování inteligence"),
        QStringLiteral("2. řádek adresy Ústavu pro snižování inteligence"),
        QStringLiteral("3. řádek adresy Ústavu pro snižování inteligence"),
        QStringLiteral("4. řádek adresy Ústavu pro snižování inteligence"),
        QString(),
        QString(),
        QStringLiteral("Příjmení a jméno ") + opakuj(dot, 39) + opakuj(blank, 3) + QStringLiteral("SAP číslo ") +
            opakuj(dot, 18),
        QString(),
        QString(),
        QStringLiteral("Datum zkoušky") + opakuj(blank, 4) + opakuj(dot, 21) + opakuj(blank, 21) +
            QStringLiteral("Hodnocení ") + opakuj(dot, 18),
        QString(),
        opakuj(blank, 87),
        opakuj(blank, 59) + opakuj(dot, 13) + opakuj(blank, 2) + opakuj(dot, 13),
        opakuj(blank, 62) + QStringLiteral("správně") + opakuj(blank, 7) + QStringLiteral("nesprávně") + opakuj(blank, 2),
        QString(),
        QString(), // line 16: the bold marker, below
        opakuj(blank, 32) + QStringLiteral("(písemná část zkoušky)"),
        QString(),
        QString(),
        opakuj(blank, 74) + QStringLiteral("Hodně štěstí!"),
        opakuj(dash, 87),
    };
    for (int i = 0; i < lines.size(); ++i) {
        if (i == 15) {
            RichViewEdit3->AddNL(QStringLiteral("+"), 5);
            RichViewEdit3->Add(opakuj(blank, 22) + QStringLiteral("ZKUŠEBNÍ TEST PRO ") + opakuj(dot, 22), 0);
        } else {
            RichViewEdit3->AddNL(lines[i], 0);
        }
    }
    RichViewEdit3->Format();
}

void TForm1::Button16Click()
{
    if (!fcStiskPovolen())
        return;
    RichViewEdit3->Clear();
    RichViewEdit3->Format();
}

void TForm1::Button17Click()
{
    if (!fcStiskPovolen())
        return;
    TOperace operace(*this);
    const int n = RichViewEdit3->LineCount();
    if (n > kMaxRadkuHlavicky) {
        m_platform.showMessage(QStringLiteral("Hlavička testu nebyla uložena.") + QStringLiteral("\r\n") +
                               QStringLiteral("Tento soubor může mít nejvýše ") + QStringLiteral("30") +
                               QStringLiteral(" řádků a má ") + QString::number(n) + QStringLiteral(" řádků."));
        return;
    }
    if (n == 0 || (n == 1 && !RichViewEdit3->HasText())) {
        CheckBox31->setChecked(false);
        procStavovaZprava(QStringLiteral("Prázdnou hlavičku testu nelze ukládat."));
        return;
    }
    QString jmeno = QStringLiteral("Hlavicka_") + fcCasovaZnacka(m_platform.currentTime()) + QStringLiteral(".txt");
    // A new name is the program's own; the loaded header's name is the user's, and a link
    // there leads to where the user keeps the file.
    textfile::Name vlastnik = textfile::Name::ProgramChosen;
    if (CheckBox31->isChecked()) {
        CheckBox31->setChecked(false);
        jmeno = fcHoleJmenoSouboru(souborHlavicka);
        vlastnik = textfile::Name::UserChosen;
    }
    const QStringList radky = RichViewEdit3->Lines();
    const QString zprava = zpravaHlavickaJinak(radky);
    if (!zprava.isEmpty() && !m_platform.askYesNo(zprava, QStringLiteral("Examoid2")))
        return;
    if (!textfile::writeLines(jmeno, radky, vlastnik)) {
        m_platform.showMessage(QStringLiteral("Hlavička nebyla uložena, protože nelze zapisovat na disk."));
        return;
    }
    procStavovaZprava(QStringLiteral("Hlavička testu byla uložena."));
}
