#include "pdf/PdfNames.h"

#include "platform/FileNames.h"

#include <QDir>

namespace pdf {

QString bankBaseName(const QString &souborTest)
{
    const QString bare = fcHoleJmenoSouboru(souborTest);
    const qsizetype dot = bare.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? bare : bare.left(dot);
}

QString pdfFileName(const QString &folder, const QString &timestamp, const QString &souborTest,
                    PdfSheet sheet)
{
    const QString name = QStringLiteral("PDFTest_") + timestamp + QStringLiteral("_[") + bankBaseName(souborTest)
        + (sheet == PdfSheet::Questions ? QStringLiteral("]_Otázky.pdf") : QStringLiteral("]_Odpovědi.pdf"));
    return QDir(folder).filePath(name);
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
