// Lines printed whole that are longer than the print line: a long test name, long header
// lines, a long date and author. Both sheets keep every word of them on the paper, inside the
// margin that mirrors the left indent, and keep them whole.
#include "PdfWindowFixture.h"

#include <QMap>

#include <cmath>
#include <utility>

namespace pdfwindow {
namespace {

using LongLines = PdfWindow;

// The margin that mirrors the left indent of 48 units: 793 - 48 = 745 units, in points.
constexpr double kRightMargin = 745 * 0.75;
constexpr double kLeftIndent = 48 * 0.75;

const QString kName =
    QStringLiteral("Závěrečný test z elektrotechniky pro obor elektrikář – silnoproud, 3. ročník, jarní termín 2024");
const QString kInstruction = QStringLiteral("Pokyny: pište čitelně hůlkovým písmem, u uzavřených otázek zakroužkujte "
                                            "jedinou správnou odpověď; nejasné odpovědi se nehodnotí.");
const QString kDate = QStringLiteral("jarní zkouškové období 2024, řádný termín, úterý 12. března.");
const QString kAuthor = QStringLiteral("Ing. Jan Novák, Ph.D., Střední průmyslová škola elektrotechnická a Vyšší "
                                       "odborná škola, Praha 10, Na Třebešíně 2299/69a.");

TEST_F(LongLines, EveryWordOfBothSheetsEndsInsideTheMirroredMargin)
{
    ASSERT_EQ(kName.size(), 95);
    ASSERT_EQ(kInstruction.size(), 128);
    ASSERT_EQ(kDate.size(), 60);
    ASSERT_EQ(kAuthor.size(), 120);
    // The header file of the assembly: the instruction plain, then bold.
    testfiles::writeCp1250Lines(inFolder(QStringLiteral("Hlavicka.txt")),
                                {kInstruction, QStringLiteral("+") + kInstruction, QString()});
    loadBank({QStringLiteral("$Examoid"), kName, kDate, kAuthor, QStringLiteral("----------"),
              QStringLiteral("Jak zní Ohmův zákon?"), QStringLiteral(":Proud je úměrný napětí."),
              QStringLiteral("----------"), QStringLiteral("Kolik je 2 + 2?"), QStringLiteral("a) tři"),
              QStringLiteral("*b) čtyři"), QStringLiteral("----------")});
    form->TrackBar2->setValue(1);
    form->TrackBar3->setValue(1);
    assemble();
    form->Button18Click(); // "a současně" is ticked: both sheets
    ASSERT_TRUE(platform.messages.isEmpty()) << platform.messages.join(QLatin1Char('|')).toStdString();

    const QString identification = form->Memo13->Lines().first();
    ASSERT_TRUE(identification.endsWith(kDate + QLatin1Char(']'))) << identification.toStdString();
    const QStringList both = {identification, QStringLiteral("Autor: ") + kAuthor};
    const struct {
        QString file;
        QStringList wholeLines;
    } sheets[] = {
        {questionsPdfName(kStamp),
         both + QStringList{kInstruction, QStringLiteral("TEST: ") + kName + QStringLiteral(" (VARIANTA testu č. 1)")}},
        {answersPdfName(kStamp),
         both + QStringList{QStringLiteral("TEST: ") + kName + QStringLiteral(" (odpovědi VARIANTY testu č. 1)")}},
    };
    for (const auto &sheet : sheets) {
        SCOPED_TRACE(sheet.file.toStdString());
        const QString file = inFolder(sheet.file);
        pdftools::expectSoundPdf(file, 2, pdftools::BoldFace::Present);

        // Every word, and the rows they make: the words of one page and height, left to right.
        QMap<std::pair<int, double>, QStringList> rows;
        for (const pdftools::Word &w : pdftools::pdfWords(file)) {
            EXPECT_LE(w.xMax, kRightMargin + 0.01) << "page " << w.page << ": " << w.text.toStdString();
            EXPECT_GE(w.xMin, kLeftIndent - 0.01) << "page " << w.page << ": " << w.text.toStdString();
            rows[{w.page, std::round(w.yMin)}] << w.text;
        }
        QStringList printed;
        for (const QStringList &row : std::as_const(rows))
            printed << row.join(QLatin1Char(' '));
        // Each long line is on its row whole, its last word included; the instruction twice.
        for (const QString &line : sheet.wholeLines)
            EXPECT_EQ(printed.count(line.simplified()), line == kInstruction ? 2 : 1)
                << line.toStdString() << "\n" << printed.join(QLatin1Char('\n')).toStdString();
    }
}

} // namespace
} // namespace pdfwindow
