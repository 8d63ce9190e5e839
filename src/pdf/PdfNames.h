#pragma once

#include "pdf/PageBreaking.h"

#include <QDateTime>
#include <QString>

// The names of the PDF files and the timestamp they carry.
namespace pdf {

// The bank file's bare name without everything from its last "." on; a name without "." whole.
QString bankBaseName(const QString &souborTest);

// The most bytes a file name may take in the file system (its NAME_MAX), counted as the name
// is handed to it.
constexpr qsizetype kNameMax = 255;

// The bank's base name cut to at most `bytes` bytes of a file name, on a character boundary
// (a character is never split, an accent never parted from its letter); the name itself when
// it fits.
QString fitBankName(const QString &bankName, qsizetype bytes);

// The full path of a PDF file in `folder` (the executable's folder, without a trailing
// separator): "PDFTest_" + timestamp + "_[" + base name + "]_Otázky.pdf", or "]_Odpovědi.pdf"
// for the answer sheets. The base name is shortened as far as the name needs to fit kNameMax;
// the rest stays whole.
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
