#pragma once

#include "pdf/SheetLayout.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>

// Turns the laid-out pages into the bytes of a PDF file: A4 portrait pages without margins,
// the text in the given font family (embedded by the PDF writer), the pictures as JPEG files.
namespace pdf {

// The document title.
QString documentTitle();

// Units per inch of the PDF device. The layout is in 1/96 inch; drawing at three times that
// keeps the 8 and 10 pt font sizes exact, so 87 columns fill exactly 696 units.
inline constexpr int kRenderDpi = 288;
inline constexpr int kRenderScale = kRenderDpi / 96;

// The height of a printed text line in canvas units, rounded up: the tallest of the 10 pt
// regular and bold faces of the font family (ascent and descent), as the renderer draws them.
// Page breaking keeps that much of every text line on the paper.
int textHeight(const QString &fontFamily);

// Loads a picture as JPEG only, from the file its path names (fcSouborObrazku: relative to
// the current directory, "\" taken as "/", letter case as on Windows). A null image when the
// path names no regular file or the file is not a readable JPEG.
QImage loadJpeg(const QString &path);

struct RenderResult {
    bool ok = false;
    QByteArray bytes;      // the PDF file when ok
    QString failedPicture; // when not ok because of a picture: its path as the layout gives it
};

// Renders the pages. Every picture file is loaded once per call, however its paths spell it,
// and each drawing of it uses the same image, so the PDF file holds it once. Fails, before
// drawing anything, when a picture cannot be loaded (the caller shows "Obrázek nebyl
// nalezen."). `tick` is called once per page.
RenderResult renderPdf(const QList<Page> &pages, const QString &fontFamily, const Tick &tick = {});

} // namespace pdf
