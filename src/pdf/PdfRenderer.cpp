#include "pdf/PdfRenderer.h"

#include "bank/RelativePath.h"
#include "platform/PictureFile.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <cmath>
#include <vector>

namespace pdf {

QString documentTitle()
{
    return QStringLiteral("Generátor otázek Examoid v2");
}

// The fonts of a run, each made and measured once; the painter switches only when the
// font of an item differs from the one it holds.
class Fonts {
public:
    Fonts(const QString &family, QPaintDevice *device) : m_family(family), m_device(device) {}

    // Index of the font for size and style; 8 or 10 pt, regular or bold.
    int index(int pointSize, bool bold)
    {
        const int key = pointSize * 2 + (bold ? 1 : 0);
        for (int i = 0; i < m_keys.size(); ++i)
            if (m_keys[i] == key)
                return i;
        QFont font(m_family);
        font.setPointSize(pointSize);
        font.setBold(bold);
        font.setKerning(false);
        font.setHintingPreference(QFont::PreferNoHinting);
        m_keys.append(key);
        m_fonts.append(font);
        const QFontMetricsF metrics(font, m_device);
        m_metrics.append(metrics);
        m_columns.append(metrics.horizontalAdvance(QLatin1Char('0')));
        m_glyphs.append(std::vector<qint8>());
        m_ascents.append(metrics.ascent());
        m_heights.append(metrics.ascent() + metrics.descent());
        return int(m_keys.size()) - 1;
    }
    const QFont &font(int i) const { return m_fonts[i]; }
    qreal ascent(int i) const { return m_ascents[i]; }
    qreal height(int i) const { return m_heights[i]; }

    // The advance of one character of font i: one column of the grid.
    qreal column(int i) const { return m_columns[i]; }

    // The width exactly as the painter lays the text out.
    qreal laidOutWidth(int i, const QString &text) const { return m_metrics[i].horizontalAdvance(text); }

    // How font i holds the character; found once per character.
    gridcells::Glyph glyph(int i, QChar c)
    {
        std::vector<qint8> &known = m_glyphs[i];
        if (known.empty())
            known.resize(0x10000, -1);
        qint8 &k = known[c.unicode()];
        if (k < 0) {
            const QFontMetricsF &metrics = m_metrics[i];
            gridcells::Glyph g = gridcells::Glyph::Other;
            if (!c.isSurrogate() && metrics.inFont(c)) {
                if (c.isMark())
                    g = gridcells::Glyph::Mark;
                else if (metrics.horizontalAdvance(c) == m_columns[i])
                    g = gridcells::Glyph::OneColumn;
            }
            k = qint8(g);
        }
        return gridcells::Glyph(k);
    }

private:
    QString m_family;
    QPaintDevice *m_device;
    QList<int> m_keys;
    QList<QFont> m_fonts;
    QList<QFontMetricsF> m_metrics;
    QList<qreal> m_columns;                    // the advance of one character
    QList<std::vector<qint8>> m_glyphs;        // per character: -1 not known yet, else a gridcells::Glyph
    QList<qreal> m_ascents;
    QList<qreal> m_heights;
};

namespace {

// A PDF device like the one the pages are drawn on.
void setUpWriter(QPdfWriter &writer)
{
    writer.setResolution(kRenderDpi);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                                     QPageLayout::Point));
}

} // namespace

int textHeight(const QString &fontFamily)
{
    // Measured once per font family: the faces do not change while the program runs.
    static QHash<QString, int> measured;
    if (const auto it = measured.constFind(fontFamily); it != measured.constEnd())
        return *it;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    setUpWriter(writer);
    Fonts fonts(fontFamily, &writer);
    const qreal tallest = std::max(fonts.height(fonts.index(10, false)), fonts.height(fonts.index(10, true)));
    return *measured.insert(fontFamily, int(std::ceil(tallest / kRenderScale)));
}

namespace {

// Reads a picture file as JPEG only, upright; a null image when it cannot.
QImage readJpeg(const QString &file)
{
    return picturefile::read(file, QByteArrayLiteral("jpeg"));
}

} // namespace

QImage loadJpeg(const QString &path)
{
    return readJpeg(fcSouborObrazku(path));
}

bool loadPictures(const QStringList &paths, Pictures *pictures, QString *failed)
{
    QHash<QString, QImage> files; // by the file's canonical path
    for (const QString &path : paths) {
        if (pictures->contains(path))
            continue;
        const QString file = fcSouborObrazku(path);
        auto it = files.find(file);
        if (it == files.end())
            it = files.insert(file, readJpeg(file));
        if (it->isNull()) {
            *failed = path;
            return false;
        }
        pictures->insert(path, *it);
    }
    return true;
}

PdfDocument::PdfDocument(const QString &fontFamily, const Pictures &pictures, QIODevice *output, qsizetype piece)
    : m_fontFamily(fontFamily), m_pictures(pictures), m_output(output), m_piece(piece)
{
}

PdfDocument::~PdfDocument() = default;

bool PdfDocument::begin()
{
    // The writer writes many small pieces; they are gathered in memory and, when the document
    // has an output, handed on in large ones.
    m_buffer = std::make_unique<QBuffer>(&m_bytes);
    m_buffer->open(QIODevice::WriteOnly);
    m_writer = std::make_unique<QPdfWriter>(m_buffer.get());
    setUpWriter(*m_writer);
    m_writer->setTitle(documentTitle());
    m_writer->setCreator(QStringLiteral("Examoid2"));
    m_painter = std::make_unique<QPainter>();
    if (!m_painter->begin(m_writer.get()))
        return false;
    m_fonts = std::make_unique<Fonts>(m_fontFamily, m_writer.get());
    return true;
}

void PdfDocument::handOn(qsizetype atLeast)
{
    if (!m_output || m_failed || m_bytes.size() < atLeast)
        return;
    if (m_output->write(m_bytes) != m_bytes.size())
        m_failed = true;
    m_bytes.truncate(0);
    m_buffer->seek(0);
}

bool PdfDocument::drawPage(const Page &page)
{
    if (m_failed)
        return false;
    if (m_pages++ > 0)
        m_writer->newPage();
    handOn(m_piece);
    if (m_failed)
        return false;
    QPainter &painter = *m_painter;
    for (const DrawItem &item : page.items) {
        if (item.kind == DrawItem::Kind::Picture) {
            const auto picture = m_pictures.constFind(item.path);
            if (picture == m_pictures.constEnd())
                continue;
            const QImage &image = *picture;
            painter.drawImage(QRectF(item.x * kRenderScale, item.y * kRenderScale, image.width() * kRenderScale,
                                     image.height() * kRenderScale),
                              image);
            continue;
        }
        const int font = m_fonts->index(item.pointSize, item.bold);
        if (font != m_currentFont) {
            painter.setFont(m_fonts->font(font));
            m_currentFont = font;
        }
        // The item's point is the top-left corner of the text; Qt draws on the baseline.
        const QPointF baseline(item.x * kRenderScale, item.y * kRenderScale + m_fonts->ascent(font));
        const qreal room = item.right > item.x ? qreal(item.right - item.x) * kRenderScale : 0;
        // Every character in its own cell: a tab or another control character as a blank, and
        // a character the font does not draw in one column of its own drawn apart.
        const QString cells = gridcells::withBlanks(item.text);
        bool marks = false; // combining marks, which take no room of their own
        const QList<gridcells::Apart> apart = gridcells::drawnApart(cells, [&](qsizetype i) {
            const gridcells::Glyph glyph = m_fonts->glyph(font, cells[i]);
            marks = marks || glyph == gridcells::Glyph::Mark;
            return glyph;
        });
        if (!apart.isEmpty()) {
            drawInCells(font, baseline, room, cells, apart);
            continue;
        }
        // The font is monospaced: a line of characters that it draws one column wide each is
        // counted in columns, and only one that may run past its right margin is laid out to
        // learn its exact width; a line with marks is laid out as the painter lays it out.
        qreal width = 0;
        if (room > 0 && (marks || cells.size() * m_fonts->column(font) > room))
            width = m_fonts->laidOutWidth(font, cells);
        if (width <= room) {
            painter.drawText(baseline, cells);
            continue;
        }
        // A line that would run past its right margin is condensed horizontally to end there:
        // the same glyphs, row and style, only narrower.
        painter.save();
        painter.translate(baseline);
        painter.scale(room / width, 1);
        painter.drawText(QPointF(0, 0), cells);
        painter.restore();
    }
    return true;
}

void PdfDocument::drawInCells(int font, QPointF baseline, qreal room, const QString &cells,
                              const QList<gridcells::Apart> &apart)
{
    QPainter &painter = *m_painter;
    const qreal column = m_fonts->column(font);
    // The cell where each character begins: every character takes one, but a combining mark
    // that the font draws on the character before it, outside a cluster drawn apart.
    std::vector<qsizetype> cellOf(size_t(cells.size()) + 1, 0);
    qsizetype next = 0; // the next cluster drawn apart
    for (qsizetype i = 0; i < cells.size(); ++i) {
        while (next < apart.size() && apart[next].start + apart[next].length <= i)
            ++next;
        const bool inCluster = next < apart.size() && apart[next].start <= i;
        const bool onCharacterBefore = !inCluster && m_fonts->glyph(font, cells[i]) == gridcells::Glyph::Mark;
        cellOf[size_t(i) + 1] = cellOf[size_t(i)] + (onCharacterBefore ? 0 : 1);
    }
    // The line is condensed to end at its right margin when its cells would end further.
    const qreal width = cellOf.back() * column;
    painter.save();
    painter.translate(baseline);
    if (room > 0 && width > room)
        painter.scale(room / width, 1);
    // The stretches the font draws itself, each from its own cell, and between them each
    // cluster in its cells, narrower when its glyphs are wider than they are. Nothing is drawn
    // in the cells a cluster leaves free, so a reader of the file finds a word holding such a
    // cluster whole.
    qsizetype from = 0;
    const auto drawStretch = [&](qsizetype to) {
        if (to > from)
            painter.drawText(QPointF(cellOf[size_t(from)] * column, 0), cells.mid(from, to - from));
    };
    for (const gridcells::Apart &a : apart) {
        drawStretch(a.start);
        const QString cluster = cells.mid(a.start, a.length);
        const qreal natural = m_fonts->laidOutWidth(font, cluster);
        const qreal fits = a.length * column;
        painter.save();
        painter.translate(cellOf[size_t(a.start)] * column, 0);
        if (natural > fits)
            painter.scale(fits / natural, 1);
        painter.drawText(QPointF(0, 0), cluster);
        painter.restore();
        from = a.start + a.length;
    }
    drawStretch(cells.size());
    painter.restore();
}

bool PdfDocument::finish(QByteArray *bytes)
{
    if (!m_painter->end())
        return false;
    handOn(0);
    if (bytes && !m_output)
        *bytes = std::move(m_bytes);
    return !m_failed;
}

RenderResult renderPdf(const QList<Page> &pages, const QString &fontFamily, const Tick &tick)
{
    RenderResult result;
    // Every picture file once, before anything is drawn.
    QStringList paths;
    for (const Page &page : pages)
        for (const DrawItem &item : page.items)
            if (item.kind == DrawItem::Kind::Picture)
                paths << item.path;
    Pictures pictures;
    if (!loadPictures(paths, &pictures, &result.failedPicture))
        return result;
    PdfDocument document(fontFamily, pictures);
    if (!document.begin())
        return result;
    for (const Page &page : pages) {
        if (tick)
            tick();
        document.drawPage(page);
    }
    result.ok = document.finish(&result.bytes);
    return result;
}

} // namespace pdf
