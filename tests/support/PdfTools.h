#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Running the independent PDF readers (poppler-utils, qpdf) from tests. The set-up installs
// both, so a reader that cannot be run fails the test instead of skipping a check.
namespace pdftools {

struct ToolOutput {
    int exitCode = -1; // -1 when the tool did not run to its end
    QString out;       // standard output and standard error together
};

// Runs a tool and waits for it (30 s at most); a tool that does not start or does not finish
// fails the test.
ToolOutput runTool(const QString &program, const QStringList &arguments);

// The rows of a table printed by pdffonts or pdfimages -list, split at blanks, without the
// two header lines.
QList<QStringList> tableRows(const QString &output);

// The page count that pdfinfo reads from a file; -1 when it cannot.
int pdfPages(const QString &file);

// The text of a PDF file as pdftotext reads it (UTF-8, layout of the pages kept).
QString pdfText(const QString &file);

// One word as pdftotext -bbox finds it: its page (from 1), its text and its box in points
// (1/72 inch, from the page's top-left corner).
struct Word {
    int page = 0;
    QString text;
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};

// Every word of every page of a PDF file, in reading order.
QList<Word> pdfWords(const QString &file);

// Whether the file has a bold face among its fonts.
enum class BoldFace { Absent, Present };

// Checks everything a written PDF file must be, as independent readers see it: qpdf finds no
// fault, it has `pages` pages and every one is A4, its title is the program's, every font is
// Liberation Mono and embedded, and a bold face is there exactly when the text has a bold line.
void expectSoundPdf(const QString &file, int pages, BoldFace bold);

} // namespace pdftools
