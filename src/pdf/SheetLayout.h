#pragma once

#include "pdf/PageBreaking.h"

#include <QList>
#include <QString>
#include <QStringList>

// The drawing pass of the PDF writers: the preview text, laid out line by line into the rows
// of the text grid and divided into pages at the page ends that page breaking found. The
// result is a plain list of pages with what to draw on each, in canvas units (1/96 inch at the
// default grid); the renderer turns it into PDF.
namespace pdf {

// One thing drawn on a page.
struct DrawItem {
    enum class Kind { Text, Picture };
    Kind kind = Kind::Text;
    int x = 0; // top-left corner, canvas units
    int y = 0;
    // Text
    QString text;
    int pointSize = 10; // 8 or 10
    bool bold = false;
    // Where the text must end at the latest (canvas units; 0: anywhere). Lines are printed
    // whole and unwrapped; one that would run further is drawn narrower so that it ends there.
    int right = 0;
    // Picture: the path as the picture line writes it and the size it states. The picture is
    // drawn unscaled, one picture pixel per canvas unit, at the size of the file itself.
    QString path;
    int width = 0;
    int height = 0;
};

struct Page {
    QList<DrawItem> items;
};

// "Strana " + page + " (VARIANTA testu č. " + variant + ")", the text of header row 2.
QString pageHeader(int page, int variant);
// The note drawn under the last row of a page that ends within a question.
QString continuationNote();
// Drawn after the end-of-variant line of the question sheets.
QString generatorHashLine();

// Lays out the preview text. `pageEnds` is the cleaned page-end list of page breaking (its last
// entry, the end of the document, is not compared). With `doubleSided` every variant is padded
// to an even number of pages with a page that carries only its header.
QList<Page> layoutSheets(const QStringList &lines, const QStringList &pageEnds, const TextGrid &grid,
                         PdfSheet sheet, bool doubleSided, const Tick &tick = {});

// The same, handing each page to the sink as soon as it is complete, so that a long run never
// holds all its pages at once. The sink returns false when the run cannot go on (the page did
// not reach its file): the layout then stops at once and returns false; true when every page
// was taken.
using PageSink = std::function<bool(Page &&)>;
bool layoutSheets(const QStringList &lines, const QStringList &pageEnds, const TextGrid &grid, PdfSheet sheet,
                  bool doubleSided, const PageSink &sink, const Tick &tick = {});

// The paths of the pictures that the layout of these lines draws, in order.
QStringList picturePaths(const QStringList &lines);

} // namespace pdf
