#pragma once

#include "pdf/SheetLayout.h"
#include "platform/GridCells.h"

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QList>
#include <QPointF>
#include <QString>

#include <memory>

class QBuffer;
class QIODevice;
class QPainter;
class QPdfWriter;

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
// the current directory, "\" taken as "/", letter case as on Windows), standing upright as
// its EXIF orientation says. A null image when the path names no regular file or the file is
// not a readable JPEG.
QImage loadJpeg(const QString &path);

struct RenderResult {
    bool ok = false;
    QByteArray bytes;      // the PDF file when ok
    QString failedPicture; // when not ok because of a picture: its path as the layout gives it
};

class Fonts;

// The pictures of a document, by their paths as the layout spells them.
using Pictures = QHash<QString, QImage>;

// Loads every picture file the paths name, once per file however its paths spell it, so that
// the PDF file holds it once; false, with the path that failed, when one cannot be loaded.
bool loadPictures(const QStringList &paths, Pictures *pictures, QString *failed);

// A PDF document drawn page by page, so that a long run never holds all its pages at once:
// begin, draw the pages in order, finish.
class PdfDocument {
public:
    // The document goes to `output` as it is drawn, in pieces of about `piece` bytes, or into
    // memory (finish() gives its bytes).
    PdfDocument(const QString &fontFamily, const Pictures &pictures, QIODevice *output = nullptr,
                qsizetype piece = qsizetype(1) << 20);
    ~PdfDocument();
    PdfDocument(const PdfDocument &) = delete;
    PdfDocument &operator=(const PdfDocument &) = delete;

    bool begin();
    // Draws the next page; false, drawing nothing, once a piece has failed to reach the output:
    // the document can no longer be whole, and the run stops there.
    bool drawPage(const Page &page);
    // Ends the document; false when something failed. Its bytes, when drawn into memory. A
    // document left without finish() writes nothing more to its output.
    bool finish(QByteArray *bytes = nullptr);

private:
    // Hands what has been written so far to the output once it has gathered `atLeast` bytes.
    void handOn(qsizetype atLeast);
    // Draws a line of text whose clusters `apart` are drawn apart, each in its own cells, the
    // rest in one piece; condensed to end within `room` (device units from the baseline point,
    // 0: anywhere) when it would end further.
    void drawInCells(int font, QPointF baseline, qreal room, const QString &cells,
                     const QList<gridcells::Apart> &apart);

    QString m_fontFamily;
    const Pictures &m_pictures;
    QIODevice *m_output;
    qsizetype m_piece;
    QByteArray m_bytes;
    std::unique_ptr<QBuffer> m_buffer;
    std::unique_ptr<QPdfWriter> m_writer;
    std::unique_ptr<QPainter> m_painter;
    std::unique_ptr<Fonts> m_fonts;
    int m_currentFont = -1;
    int m_pages = 0;
    bool m_failed = false; // a piece did not reach the output
};

// Renders the pages. Every picture file is loaded once per call, however its paths spell it,
// and each drawing of it uses the same image, so the PDF file holds it once. Fails, before
// drawing anything, when a picture cannot be loaded (the caller shows "Obrázek nebyl
// nalezen."). `tick` is called once per page.
RenderResult renderPdf(const QList<Page> &pages, const QString &fontFamily, const Tick &tick = {});

} // namespace pdf
