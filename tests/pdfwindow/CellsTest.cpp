// Tabs and other control characters in a bank and its header, as text pasted from a word
// processor brings them: every character of a printed line takes the one cell that the wrapping
// counts for it, on both sheets and in both previews, and the texts keep their tabs.
#include "PdfWindowFixture.h"

#include "platform/GridCells.h"

#include <QApplication>
#include <QClipboard>
#include <QMap>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <utility>

namespace pdfwindow {
namespace {

using Cells = PdfWindow;

// The margin that mirrors the left indent of 48 units, and the indent, in points.
constexpr double kRightMargin = 745 * 0.75;
constexpr double kLeftIndent = 48 * 0.75;

// A word of a printed line and the cells it takes: what stands between blanks and characters
// printed as blanks.
struct CellWord {
    QString text;
    qsizetype first = 0;
    qsizetype end = 0;
};

QList<CellWord> wordsInCells(const QString &printed)
{
    QList<CellWord> words;
    qsizetype start = -1;
    for (qsizetype k = 0; k <= printed.size(); ++k) {
        const bool blank =
            k == printed.size() || printed[k] == QLatin1Char(' ') || gridcells::drawnAsBlank(printed[k].unicode());
        if (!blank && start < 0)
            start = k;
        if (blank && start >= 0) {
            words.append({printed.mid(start, k - start), start, k});
            start = -1;
        }
    }
    return words;
}

bool holdsControlCharacter(const QString &line)
{
    return std::any_of(line.begin(), line.end(), [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; });
}

// The lines of a sheet that hold a control character, as they are printed (without the bold
// marker) and whether they are printed small (the first two lines of every variant).
QList<std::pair<QString, bool>> controlLines(const QStringList &sheet)
{
    QList<std::pair<QString, bool>> lines;
    int inVariant = 0;
    for (const QString &line : sheet) {
        ++inVariant;
        if (holdsControlCharacter(line))
            lines.append({line.startsWith(QLatin1Char('+')) ? line.mid(1) : line, inVariant <= 2});
        if (line == QLatin1String("*"))
            inVariant = 0;
    }
    return lines;
}

TEST_F(Cells, EveryCharacterOfALineTakesItsCellOnBothSheetsAndInThePreviews)
{
    // A question of 40 words pasted with a tab or a blank between them.
    QString question;
    QStringList words;
    for (int i = 1; i <= 40; ++i) {
        words << QStringLiteral("slovo%1").arg(i, 2, 10, QLatin1Char('0'));
        question += (i == 1 ? QString() : QString(i % 2 ? QStringLiteral("\t") : QStringLiteral(" "))) + words.last();
    }
    testfiles::writeCp1250Lines(inFolder(QStringLiteral("Hlavicka.txt")),
                                {QStringLiteral("Jméno:\tTřída:\t\tDatum:"), QStringLiteral("+Škola:\tSPŠ\x01" "Brno"),
                                 QStringLiteral("Pokyny:\x0Bpište\x1F\x7F" "čitelně")});
    loadBank({QStringLiteral("$Examoid"), QStringLiteral("Zkouška\tz fyziky"), QStringLiteral("1.9.2018"),
              QStringLiteral("Jan\tNovák"), QStringLiteral("----------"), question,
              QStringLiteral(":Proud\tje úměrný\tnapětí."), QStringLiteral("----------"),
              QStringLiteral("Kolik je\t2 + 2?"), QStringLiteral("a) tři\tkusy"), QStringLiteral("*b) čtyři\x0C kusy"),
              QStringLiteral("----------")});
    form->TrackBar2->setValue(1);
    form->TrackBar3->setValue(1);
    assemble();
    form->Button18Click(); // "a současně" is ticked: both sheets
    ASSERT_TRUE(platform.messages.isEmpty()) << platform.messages.join(QLatin1Char('|')).toStdString();

    // The preview texts keep every tab and control character where the bank and the header
    // have them.
    const QStringList questions = form->Memo13->Lines();
    for (const QString &line : {QStringLiteral("Jméno:\tTřída:\t\tDatum:"), QStringLiteral("+Škola:\tSPŠ\x01" "Brno"),
                                QStringLiteral("Pokyny:\x0Bpište\x1F\x7F" "čitelně"), QStringLiteral("Autor: Jan\tNovák"),
                                QStringLiteral("+TEST: Zkouška\tz fyziky   (VARIANTA testu č. 1)"),
                                QStringLiteral("a) tři\tkusy")})
        EXPECT_TRUE(questions.contains(line)) << line.toStdString();
    EXPECT_TRUE(form->Memo14->Lines().contains(QStringLiteral("+TEST: Zkouška\tz fyziky   (odpovědi VARIANTY testu č. 1)")));

    const struct {
        QString file;
        TLineMemo *sheet;
        RichPreview *preview;
    } sheets[] = {
        {questionsPdfName(kStamp), form->Memo13, form->RichViewEdit1},
        {answersPdfName(kStamp), form->Memo14, form->RichViewEdit2},
    };
    for (const auto &s : sheets) {
        SCOPED_TRACE(s.file.toStdString());
        const QList<std::pair<QString, bool>> lines = controlLines(s.sheet->Lines());
        ASSERT_GE(lines.size(), 3);

        // On paper: no word past the margins, and every word of every such line on one row, in
        // its own cells.
        QMap<std::pair<int, double>, QList<pdftools::Word>> rows;
        QStringList printed;
        for (const pdftools::Word &w : pdftools::pdfWords(inFolder(s.file))) {
            EXPECT_LE(w.xMax, kRightMargin + 0.01) << w.text.toStdString();
            EXPECT_GE(w.xMin, kLeftIndent - 0.01) << w.text.toStdString();
            rows[{w.page, std::round(w.yMin)}] << w;
            printed << w.text;
        }
        for (const auto &[line, small] : lines) {
            SCOPED_TRACE(line.toStdString());
            const double column = small ? 8 * 1229.0 / 2048.0 : 6.0;
            const QList<CellWord> expected = wordsInCells(line);
            const auto inCells = [&](const QList<pdftools::Word> &row) {
                if (row.size() != expected.size())
                    return false;
                const auto at = [&](qsizetype cell) { return kLeftIndent + cell * column; };
                for (qsizetype k = 0; k < row.size(); ++k)
                    if (row[k].text != expected[k].text || qAbs(row[k].xMin - at(expected[k].first)) > 0.01 ||
                        qAbs(row[k].xMax - at(expected[k].end)) > 0.01)
                        return false;
                return true;
            };
            EXPECT_TRUE(std::any_of(rows.cbegin(), rows.cend(), inCells))
                << printed.join(QLatin1Char(' ')).toStdString();
        }

        // In the preview: each word begins where the cell of its first character is, as a line
        // without control characters in the same size shows it: the separator, or the small
        // identification line.
        const QStringList shown = s.preview->Lines();
        const int separator = int(shown.indexOf(PreviewLines::separatorLine()));
        const int identification = int(shown.indexOf(s.sheet->Lines().first()));
        ASSERT_GE(separator, 0);
        ASSERT_EQ(identification, 0);
        for (const auto &[line, small] : lines) {
            SCOPED_TRACE(line.toStdString());
            const int at = int(shown.indexOf(line));
            ASSERT_GE(at, 0);
            const int cells = small ? identification : separator;
            for (const CellWord &w : wordsInCells(line))
                EXPECT_EQ(s.preview->characterRect(s.preview->offsetOf(at, int(w.first))).left(),
                          s.preview->characterRect(s.preview->offsetOf(cells, int(w.first))).left())
                    << w.text.toStdString();
            // The copy of the line gives it back as it is.
            s.preview->setSelection(s.preview->offsetOf(at, 0), s.preview->offsetOf(at, int(line.size())));
            s.preview->copy();
            EXPECT_EQ(QApplication::clipboard()->text(), line);
        }
    }

    // Every word of the pasted question is on the paper.
    const QStringList onPaper =
        pdfText(inFolder(questionsPdfName(kStamp))).split(QRegularExpression(QStringLiteral("\\s+")));
    for (const QString &word : words)
        EXPECT_TRUE(onPaper.contains(word)) << word.toStdString();
}

} // namespace
} // namespace pdfwindow
