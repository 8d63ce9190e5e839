#pragma once

#include "pdf/PageBreaking.h"

#include <QDateTime>
#include <QString>

// The names of the PDF files and the timestamp they carry.
namespace pdf {

// The bank file's bare name without everything from its last "." on; a name without "." whole.
QString bankBaseName(const QString &souborTest);

// The full path of a PDF file in `folder` (the executable's folder, without a trailing
// separator): "PDFTest_" + timestamp + "_[" + base name + "]_Otázky.pdf", or "]_Odpovědi.pdf"
// for the answer sheets.
QString pdfFileName(const QString &folder, const QString &timestamp, const QString &souborTest,
                    PdfSheet sheet);

// The timestamp of one run.
struct RunTimestamp {
    QString forFile;          // goes into this run's file name
    QString pdfCasGenerovani; // the current timestamp after the run starts
};

// A question run takes a fresh timestamp, which stays current for the answer runs that follow
// until the next assembly clears it. An answer run uses the current one; with none current it
// takes a fresh one for its own file, so it never replaces an earlier answers file, and leaves
// the current timestamp empty.
RunTimestamp runTimestamp(PdfSheet sheet, const QString &pdfCasGenerovani, const QDateTime &now);

} // namespace pdf
