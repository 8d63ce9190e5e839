/*
 * Builds the PDF file names and decides which timestamp each run uses. pdfFileName joins a fixed
 * prefix, the timestamp, the bank's base name and a sheet suffix. Only the base name is shortened,
 * through fitBankName, so that the encoded name fits kNameMax. runTimestamp picks the timestamp
 * for this run's file and the one that stays current afterwards.
 */
#include "pdf/PdfNames.h"

#include "platform/FileNames.h"

#include <QDir>
#include <QFile>
#include <QTextBoundaryFinder>

namespace pdf {

QString bankBaseName(const QString &souborTest)
{
    const QString bare = fcHoleJmenoSouboru(souborTest);
    const qsizetype dot = bare.lastIndexOf(QLatin1Char('.'));
    // With the last dot at index 0, as in ".hidden", the result is empty; "a.tar.gz" gives
    // "a.tar".
    return dot < 0 ? bare : bare.left(dot);
}

QString fitBankName(const QString &bankName, qsizetype bytes)
{
    if (QFile::encodeName(bankName).size() <= bytes)
        return bankName;
    // The longest run of whole characters from the start (a letter with its accents, a
    // character outside the Basic Multilingual Plane) whose bytes fit.
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, bankName);
    qsizetype fits = 0;
    // The finder returns -1 once no boundary is left, which ends the loop.
    for (qsizetype end = characters.toNextBoundary(); end > 0; end = characters.toNextBoundary()) {
        if (QFile::encodeName(bankName.left(end)).size() > bytes)
            break;
        fits = end;
    }
    // When even the first character does not fit, including when `bytes` is zero or negative, fits
    // stays 0 and the name comes back empty.
    return bankName.left(fits);
}

QString pdfFileName(const QString &folder, const QString &timestamp, const QString &souborTest,
                    PdfSheet sheet)
{
    const QString start = QStringLiteral("PDFTest_") + timestamp + QStringLiteral("_[");
    const QString end = sheet == PdfSheet::Questions ? QStringLiteral("]_Otázky.pdf") : QStringLiteral("]_Odpovědi.pdf");
    // When the fixed parts alone exceed kNameMax, room is negative and the base name comes back
    // empty.
    const qsizetype room = kNameMax - QFile::encodeName(start + end).size();
    return QDir(folder).filePath(start + fitBankName(bankBaseName(souborTest), room) + end);
}

RunTimestamp runTimestamp(PdfSheet sheet, const QString &pdfCasGenerovani, const QDateTime &now)
{
    if (sheet == PdfSheet::Questions) {
        const QString fresh = fcCasovaZnacka(now);
        return {fresh, fresh};
    }
    if (pdfCasGenerovani.isEmpty())
        return {fcCasovaZnacka(now), QString()};
    return {pdfCasGenerovani, pdfCasGenerovani};
}

} // namespace pdf
