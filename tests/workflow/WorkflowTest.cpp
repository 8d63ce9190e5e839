// The whole road of a typical use through the real window: "Test" loads a bank, "Sestava"
// writes the variants, "PDF otázky" with "a současně" writes both PDF files.
#include "WindowFixture.h"

#include "PdfTools.h"
#include "TestFiles.h"

#include "platform/TextFile.h"

#include <QDir>
#include <QFileInfo>

namespace {

using Workflow = WindowTest;

QStringList sampleBank()
{
    QStringList body;
    for (int i = 1; i <= 12; ++i)
        body << QStringLiteral("Otevřená otázka číslo %1: popište, co víte o tématu %1.").arg(i)
             << QStringLiteral(":klíčová odpověď %1").arg(i) << QStringLiteral("----------");
    for (int i = 1; i <= 12; ++i)
        body << QStringLiteral("Uzavřená otázka číslo %1?").arg(i) << QStringLiteral("a) první možnost")
             << QStringLiteral("*b) druhá možnost") << QStringLiteral("c) třetí možnost") << QStringLiteral("----------");
    body << QStringLiteral("!Bezpečnostní otevřená otázka?") << QStringLiteral("----------")
         << QStringLiteral("!Bezpečnostní uzavřená otázka?") << QStringLiteral("@obr/kruh.jpg")
         << QStringLiteral("*a) ano") << QStringLiteral("b) ne") << QStringLiteral("----------");
    return body;
}

TEST_F(Workflow, FromBankToBothPdfFiles)
{
    testfiles::writeJpeg(folder() + QStringLiteral("/obr/kruh.jpg"), 120, 90);
    testfiles::writeCp1250Lines(folder() + QStringLiteral("/Hlavicka.txt"),
                                {QStringLiteral("Střední škola"), QStringLiteral("+PÍSEMNÁ ZKOUŠKA")});
    platform.setNextFileName(writeBank(QStringLiteral("fyzika.zima.txt"), bank(sampleBank())));
    form->Button1Click();

    ASSERT_TRUE(platform.messages.isEmpty()) << platform.messages.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(form->PageControl1->currentWidget(), form->TabSheet1);
    EXPECT_FALSE(form->Button3->isHidden());
    EXPECT_FALSE(form->TrackBar2->isHidden());
    EXPECT_FALSE(form->StaticText28->isHidden());
    EXPECT_EQ(form->StaticText1->text(), QStringLiteral("17")); // 7 + 8 + 1 + 1

    form->TrackBar6->setValue(3);
    form->CheckBox2->setChecked(true);
    form->Button3Click();
    EXPECT_EQ(form->StatusBar1->panelText(1), QStringLiteral("Hotovo."));
    EXPECT_EQ(form->PageControl1->currentWidget(), form->TabSheet2);
    EXPECT_TRUE(form->Button18->isEnabled());
    EXPECT_TRUE(form->CheckBox33->isEnabled());
    EXPECT_FALSE(form->Button19->isEnabled()); // "a současně" is ticked
    EXPECT_TRUE(form->Button3->isEnabled());
    EXPECT_TRUE(form->Panel8->isHidden());
    for (QWidget *tab : {form->TabSheet2, form->TabSheet3, form->TabSheet5, form->TabSheet8, form->TabSheet9})
        EXPECT_TRUE(form->PageControl1->isTabVisible(form->PageControl1->indexOf(tab)));
    const QStringList &questions = form->Memo13->Lines();
    EXPECT_EQ(questions.count(QStringLiteral("*")), 3);
    EXPECT_TRUE(questions.first().startsWith(QStringLiteral("ID testu: [2.11g20240305140709, 1.3, 7.1.8.1, 12.1.12.1, 111, 1.9.2018]")))
        << questions.first().toStdString();
    EXPECT_EQ(questions[1], QStringLiteral("Autor: Jan Novák"));
    EXPECT_EQ(questions[4], QStringLiteral("Střední škola"));
    EXPECT_EQ(form->Memo14->Lines().count(QStringLiteral("*")), 3);
    // The memo widgets show exactly the lines the program keeps.
    EXPECT_EQ(form->Memo13->toPlainText(), questions.join(QLatin1Char('\n')));
    EXPECT_EQ(form->Memo14->toPlainText(), form->Memo14->Lines().join(QLatin1Char('\n')));
    EXPECT_GT(form->RichViewEdit1->ParagraphCount(), questions.size());

    // Both PDF files in one press, beside the executable, with one timestamp.
    form->Button18Click();
    ASSERT_TRUE(platform.messages.isEmpty()) << platform.messages.join(QLatin1Char('|')).toStdString();
    const QString questionsPdf = folder() + QStringLiteral("/PDFTest_20240305140709_[fyzika.zima]_Otázky.pdf");
    const QString answersPdf = folder() + QStringLiteral("/PDFTest_20240305140709_[fyzika.zima]_Odpovědi.pdf");
    EXPECT_EQ(platform.openedDocuments, QStringList({questionsPdf, answersPdf}));
    EXPECT_TRUE(form->Button18->isEnabled());
    EXPECT_FALSE(form->Button19->isEnabled());
    EXPECT_TRUE(form->Panel66->isHidden());
    EXPECT_EQ(form->Memo18->Count(), 0);

    const QString text = pdftools::pdfText(questionsPdf);
    EXPECT_TRUE(text.contains(QStringLiteral("PÍSEMNÁ ZKOUŠKA"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Strana 1 (VARIANTA testu č. 3)"))) << text.toStdString();
    EXPECT_TRUE(pdftools::pdfText(answersPdf).contains(QStringLiteral("klíčová odpověď")));
    // Three variants, each padded to an even page count for double-sided printing; the title
    // line of the test is bold on both sheets.
    pdftools::expectSoundPdf(questionsPdf, 12, pdftools::BoldFace::Present);
    pdftools::expectSoundPdf(answersPdf, 6, pdftools::BoldFace::Present);
}

// A bank with its header file and a subfolder of pictures in one folder: a picture attached from
// the subfolder is stored by its path from the bank's folder, "Sestava" prints the header that
// stands beside the bank, and "Uložit test" writes the new bank beside the old one, with every
// picture line leading from there to its picture; the new bank reads back with all of them.
TEST_F(Workflow, APictureFromASubfolderLeavesTheHeaderAndTheSaveBesideTheBank)
{
    const QString schema1 = testfiles::writeJpeg(folder() + QStringLiteral("/Obrazky/schema1.jpg"), 120, 90);
    testfiles::writeJpeg(folder() + QStringLiteral("/Obrazky/schema2.jpg"), 100, 60);
    testfiles::writeJpeg(folder() + QStringLiteral("/Obrazky/schema3.jpg"), 80, 40);
    testfiles::writeCp1250Lines(folder() + QStringLiteral("/Hlavicka.txt"),
                                {QStringLiteral("Střední průmyslová škola"), QStringLiteral("+PÍSEMNÁ ZKOUŠKA Z ELEKTROTECHNIKY")});
    const QString sep = QStringLiteral("----------");
    platform.setNextFileName(writeBank(
        QStringLiteral("elektro.txt"),
        bank({QStringLiteral("Co ukazuje schéma?"), QStringLiteral(":dělič napětí"), sep,
              QStringLiteral("Který prvek je na schématu?"), QStringLiteral("@Obrazky/schema2.jpg"),
              QStringLiteral("*a) rezistor"), QStringLiteral("b) cívka"), sep,
              QStringLiteral("Co měří přístroj na obrázku?"), QStringLiteral("@Obrazky/schema3.jpg"),
              QStringLiteral("*a) proud"), QStringLiteral("b) napětí"), sep})));
    form->Button1Click(); // "Test"
    ASSERT_TRUE(platform.messages.isEmpty()) << platform.messages.join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(form->NrMax, 3);

    // In the editor, question 1 gets the picture from the subfolder.
    form->PageControl1->setCurrentWidget(form->TabSheet5);
    form->Timer1Timer();
    platform.messages.clear(); // the editor's warning when its tab is shown after "Test"
    platform.setNextFileName(schema1);
    form->CheckBox8->setChecked(true);
    ASSERT_TRUE(form->CheckBox8->isChecked()) << platform.messages.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(form->obrJmenoOtazka, QStringLiteral("./Obrazky/schema1.jpg"));
    EXPECT_EQ(QDir::current().canonicalPath(), QDir(folder()).canonicalPath());

    // "Sestava" prints the header beside the bank.
    form->PageControl1->setCurrentWidget(form->TabSheet1);
    form->Button3Click();
    EXPECT_EQ(form->StatusBar1->panelText(1), QStringLiteral("Hotovo."));
    const QStringList &preview = form->Memo13->Lines();
    const qsizetype header = preview.indexOf(QStringLiteral("Střední průmyslová škola"));
    ASSERT_GE(header, 0) << preview.mid(0, 8).join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(preview.value(header + 1), QStringLiteral("+PÍSEMNÁ ZKOUŠKA Z ELEKTROTECHNIKY"));

    // "Uložit test" writes the new bank beside the old one and reads it again.
    form->PageControl1->setCurrentWidget(form->TabSheet5);
    platform.setNextAnswer(true);
    form->Button9Click();
    EXPECT_TRUE(platform.messages.isEmpty()) << platform.messages.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(platform.questions, QStringList{QStringLiteral("Znovu načíst právě uložený test?")});
    const QString saved = folder() + QStringLiteral("/Test_20240305140709.txt");
    QStringList lines;
    ASSERT_TRUE(textfile::readLines(saved, &lines));
    QStringList pictures;
    for (const QString &line : lines)
        if (line.startsWith(u'@'))
            pictures << line.mid(1);
    EXPECT_EQ(pictures, QStringList({QStringLiteral("./Obrazky/schema1.jpg"), QStringLiteral("Obrazky/schema2.jpg"),
                                     QStringLiteral("Obrazky/schema3.jpg")}));
    for (const QString &picture : pictures)
        EXPECT_TRUE(QFileInfo(folder() + QLatin1Char('/') + picture).isFile()) << picture.toStdString();
    EXPECT_FALSE(QDir(folder() + QStringLiteral("/Obrazky")).exists(QStringLiteral("Test_20240305140709.txt")));

    // The reload finds every picture.
    EXPECT_EQ(form->NrMax, 3);
    for (int i = 1; i <= 3; ++i)
        EXPECT_FALSE(form->Otazka[i].obrOtazka.isEmpty()) << "question " << i;
    EXPECT_TRUE(form->CheckBox8->isChecked());
    EXPECT_EQ(form->Image6->size(), QSize(120, 90));
}

} // namespace
