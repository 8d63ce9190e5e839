#pragma once

// A fixture for the print strip and the two PDF writers driven through the real window: a
// fresh folder that is both the current directory and the executable's folder, a scripted
// platform that also lets a test look at the window while a run is in progress, and helpers
// for banks, hand-made preview texts and the PDF readers.
#include "shell/Main.h"

#include "../pdf/PreviewLines.h"
#include "FakePlatform.h"
#include "PdfTools.h"
#include "TestFiles.h"
#include "WindowFixture.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace pdfwindow {

// The fake platform with hooks that run inside the program's calls, so that a test sees the
// window as it is at that moment of a run.
class SpyPlatform : public FakePlatform {
public:
    std::function<void()> onClock;                     // after the clock was read
    std::function<void(const QString &)> onOpen;       // when a file is handed to the desktop
    std::function<void(const QString &)> onMessage;    // when a message box is shown

    void showMessage(const QString &text) override
    {
        if (onMessage)
            onMessage(text);
        FakePlatform::showMessage(text);
    }
    void openDocument(const QString &path) override
    {
        if (onOpen)
            onOpen(path);
        FakePlatform::openDocument(path);
    }
    QDateTime currentTime() override
    {
        const QDateTime moment = FakePlatform::currentTime();
        if (onClock)
            onClock();
        return moment;
    }
};

// The bank's file name holds two dots; its base name in the PDF file names keeps the first.
inline const QString kBankFile = QStringLiteral("fyzika.zima.txt");
inline const QString kBase = QStringLiteral("fyzika.zima");
// What the fake clock reports unless a test moves it.
inline const QString kStamp = QStringLiteral("20240305140709");

inline QString questionsPdfName(const QString &stamp)
{
    return QStringLiteral("PDFTest_") + stamp + QStringLiteral("_[") + kBase + QStringLiteral("]_Otázky.pdf");
}
inline QString answersPdfName(const QString &stamp)
{
    return QStringLiteral("PDFTest_") + stamp + QStringLiteral("_[") + kBase + QStringLiteral("]_Odpovědi.pdf");
}

// Hand-made preview texts (rows of 14 canvas units at the default grid).
// The two small lines that open every variant.
inline PreviewLines &variantStart(PreviewLines &text)
{
    return text.line(QStringLiteral("ID testu: [2.11g20240305140709, 1.1, 3.0.3.0, 2.0.2.0, 100, 1.9.2018]"))
        .line(QStringLiteral("Autor: Jan Novák"));
}
// A whole variant of `pages` pages: its pages end on separators 60 rows apart.
inline PreviewLines &variantOfPages(PreviewLines &text, int pages)
{
    variantStart(text);
    const qint64 first = text.row();
    for (int p = 1; p < pages; ++p)
        text.textUntil(first + 60 * p).separator();
    return text.textUntil(first + 60 * pages - 10).end();
}

using pdftools::pdfPages;
using pdftools::pdfText;
using pdftools::runTool;
using pdftools::ToolOutput;

class PdfWindow : public BasicWindowTest<SpyPlatform> {
protected:
    QString inFolder(const QString &name) const { return m_dir.path() + QLatin1Char('/') + name; }

    // Loads the bank file of that path with "Načíst test".
    using BasicWindowTest<SpyPlatform>::loadBank;
    // Writes the bank lines as kBankFile and loads it with "Načíst test", which must succeed.
    void loadBank(const QStringList &lines);
    // Writes the sample bank (three open and two closed questions, two pictures) as
    // kBankFile and loads it with "Načíst test".
    void loadSampleBank();
    // Presses "Sestava" for `variants` variants; it must succeed without a message.
    void assemble(int variants = 1);
    // Loads the sample bank and replaces the assembly's preview texts by hand-made ones;
    // "Sestava" has run, so the print strip is as after an assembly.
    void assembleThenUse(const QStringList &questions, const QStringList &answers);

    // The names in the folder that end in ".pdf", files and directories, sorted.
    QStringList pdfFiles() const;
    // The print controls that are enabled, in the strip's order.
    QStringList enabledPrintControls() const;
    // Every work list of page breaking is empty.
    bool workListsEmpty() const;
};

} // namespace pdfwindow
