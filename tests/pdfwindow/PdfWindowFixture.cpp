/*
 * Helpers of the print-strip fixture that drive the real window: a bank is written as a
 * Windows-1250 file and loaded with Button4, an assembly sets the variant count and presses
 * Button3, and the checks read the folder and the window's controls. A test loads a bank before it
 * assembles, and assembleThenUse does both before swapping in hand-made preview texts.
 */
#include "PdfWindowFixture.h"

namespace pdfwindow {

void PdfWindow::loadSampleBank()
{
    // The two pictures that the sample bank's "@" lines name, inside the test folder's obr
    // subfolder.
    testfiles::writeJpeg(inFolder(QStringLiteral("obr/kruh.jpg")), 120, 90);
    testfiles::writeJpeg(inFolder(QStringLiteral("obr/čtverec.jpg")), 80, 80);
    const QStringList lines = {
        QStringLiteral("$Examoid"), QStringLiteral("Fyzika pro zimní semestr"), QStringLiteral("1.9.2018"),
        QStringLiteral("Jan Novák"), QStringLiteral("----------"),
        QStringLiteral("Popište průběh pokusu na obrázku."), QStringLiteral("@obr/kruh.jpg"),
        QStringLiteral(":Kulička se kutálí po nakloněné rovině."), QStringLiteral("----------"),
        QStringLiteral("Jak zní Ohmův zákon?"), QStringLiteral(":Proud je úměrný napětí."), QStringLiteral("----------"),
        QStringLiteral("Co měří ampérmetr?"), QStringLiteral(":Elektrický proud."), QStringLiteral("----------"),
        QStringLiteral("Který útvar je na obrázku?"), QStringLiteral("@obr/čtverec.jpg"), QStringLiteral("a) kruh"),
        QStringLiteral("*b) čtverec"), QStringLiteral("c) trojúhelník"), QStringLiteral("----------"),
        QStringLiteral("Kolik je 2 + 2?"), QStringLiteral("a) tři"), QStringLiteral("*b) čtyři"),
        QStringLiteral("----------"),
    };
    loadBank(lines);
}

void PdfWindow::loadBank(const QStringList &lines)
{
    // The fake platform hands out this path next, so Button4Click loads the file just written.
    platform.setNextFileName(testfiles::writeCp1250Lines(inFolder(kBankFile), lines));
    form->Button4Click();
    // An ASSERT here ends only this helper, not the calling test.
    ASSERT_TRUE(platform.messages.isEmpty()) << platform.messages.join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(form->souborTest, inFolder(kBankFile));
}

void PdfWindow::assemble(int variants)
{
    // Compared with the count before the press, so a test that already holds messages can still
    // assemble.
    const qsizetype before = platform.messages.size();
    form->TrackBar6->setValue(variants);
    form->Button3Click();
    ASSERT_EQ(platform.messages.size(), before) << platform.messages.join(QLatin1Char('|')).toStdString();
    // One line that is exactly "*" per variant, so assemble(3) needs three.
    ASSERT_EQ(form->Memo13->Lines().count(QStringLiteral("*")), variants);
}

void PdfWindow::assembleThenUse(const QStringList &questions, const QStringList &answers)
{
    loadSampleBank();
    assemble();
    // Replaced after "Sestava" has run, so the strip stays enabled as after an assembly.
    form->Memo13->setLines(questions);
    form->Memo14->setLines(answers);
}

QStringList PdfWindow::pdfFiles() const
{
    // Sorted by name, so answers files ("_Odpovědi") come before questions files ("_Otázky").
    return QDir(m_dir.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot,
                                        QDir::Name);
}

QStringList PdfWindow::enabledPrintControls() const
{
    QStringList enabled;
    // The order of the strip, which the tests' expected lists follow.
    for (QWidget *w : std::initializer_list<QWidget *>{form->Button18, form->CheckBox33, form->Button19,
                                                       form->CheckBox32, form->CheckBox34, form->CheckBox28})
        if (w->isEnabled())
            enabled << w->objectName();
    return enabled;
}

bool PdfWindow::workListsEmpty() const
{
    for (TLineMemo *m : {form->Memo12, form->Memo15, form->Memo16, form->Memo17, form->Memo18})
        if (m->Count() != 0)
            return false;
    return true;
}

} // namespace pdfwindow
