#pragma once

#include "pdf/PageBreaking.h"

#include <QString>
#include <QStringList>

// The A4 page at the default grid, 1123 units high, with the 16 units of the program's 10 pt
// text line (PdfRendererTest measures them on the font).
inline const pdf::Paper kA4Paper{1123, 16};

// Builds a preview text line by line for the PDF tests and keeps the print row of the next
// line at the default grid (rows of 14 units), so that a test can place a separator or a
// picture on the row it is about.
class PreviewLines {
public:
    static constexpr int kRowHeight = 14;

    static QString pictureLine(const QString &path, int width, int height)
    {
        return QStringLiteral("@Obrázek: [%1]%%2×%3").arg(path).arg(width).arg(height);
    }
    static QString separatorLine() { return QString(87, QLatin1Char('-')); }

    PreviewLines &line(const QString &text)
    {
        lines << text;
        ++nextRow;
        return *this;
    }
    // Ordinary lines until the next line lies on `row`.
    PreviewLines &textUntil(qint64 row)
    {
        while (nextRow < row)
            line(QStringLiteral("Text na řádku %1").arg(nextRow));
        return *this;
    }
    PreviewLines &separator() { return line(separatorLine()); }
    PreviewLines &end() { return line(QStringLiteral("*")); }
    // A picture line; its band takes height / 14 + 1 rows.
    PreviewLines &picture(const QString &path, int width, int height)
    {
        lines << pictureLine(path, width, height);
        nextRow += height / kRowHeight + 1;
        return *this;
    }
    // Puts a picture so that the row after its band (where a page may end) is `row`.
    PreviewLines &pictureEndingBefore(qint64 row, int height)
    {
        textUntil(row - (height / kRowHeight + 1));
        return picture(QStringLiteral("obr/p.jpg"), 100, height);
    }

    qint64 row() const { return nextRow; }

    QStringList lines;
    qint64 nextRow = 0;
};
