// "Expertně": a new bank file with a commented template for writing questions by hand,
// opened in the desktop's text editor.
#include "shell/Main.h"

#include "bank/TemplateBank.h"
#include "platform/FileNames.h"
#include "platform/Platform.h"
#include "platform/TextFile.h"

#include <QDir>

void TForm1::Button10Click()
{
    if (!fcStiskPovolen())
        return;
    TOperace operace(*this);
    procNullSekvence();
    const QString jmeno = QStringLiteral("Test_") + fcCasovaZnacka(m_platform.currentTime()) + QStringLiteral(".txt");
    const QString datum = fcKratkeDatum(m_platform.currentTime().date());
    if (!textfile::writeLines(jmeno, fcRadkySablony(datum), textfile::Name::ProgramChosen)) {
        m_platform.showMessage(QStringLiteral("Test nebyl založen, protože nelze zapisovat na disk."));
        return;
    }
    m_platform.openDocument(QDir::current().absoluteFilePath(jmeno));
}
