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
        m_oneColumn.append(std::vector<qint8>());
        m_ascents.append(metrics.ascent());
        m_heights.append(metrics.ascent() + metrics.descent());
        return int(m_keys.size()) - 1;
    }
    const QFont &font(int i) const { return m_fonts[i]; }
    qreal ascent(int i) const { return m_ascents[i]; }
    qreal height(int i) const { return m_heights[i]; }

    // How far the text advances when drawn in font i, in device units. The font is
    // monospaced: a text of characters that it draws itself, each one column wide, is counted
    // in columns; any other text is laid out as the painter lays it out.
    qreal width(int i, const QString &text)
    {
        for (const QChar c : text)
            if (!oneColumn(i, c))
                return m_metrics[i].horizontalAdvance(text);
        return text.size() * m_columns[i];
    }
    // The width exactly as the painter lays the text out.
    qreal laidOutWidth(int i, const QString &text) const { return m_metrics[i].horizontalAdvance(text); }

private:
    // Whether font i draws the character itself, one column wide; found once per character.
    bool oneColumn(int i, QChar c)
    {
        std::vector<qint8> &known = m_oneColumn[i];
        if (known.empty())
            known.resize(0x10000, -1);
        qint8 &k = known[c.unicode()];
        if (k < 0) {
            const QFontMetricsF &metrics = m_metrics[i];
            k = !c.isSurrogate() && !c.isMark() && metrics.inFont(c) && metrics.horizontalAdvance(c) == m_columns[i];
        }
        return k == 1;
    }

    QString m_family;
    QPaintDevice *m_device;
    QList<int> m_keys;
    QList<QFont> m_fonts;
    QList<QFontMetricsF> m_metrics;
    QList<qreal> m_columns;                    // the advance of one character
    QList<std::vector<qint8>> m_oneColumn;     // per character: -1 not known yet, 1 one column, 0 other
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
        // Only a line that may run past its right margin is laid out to learn its exact width.
        const qreal room = item.right > item.x ? qreal(item.right - item.x) * kRenderScale : 0;
        qreal width = 0;
        if (room > 0 && m_fonts->width(font, item.text) > room)
            width = m_fonts->laidOutWidth(font, item.text);
        if (width <= room) {
            painter.drawText(baseline, item.text);
            continue;
        }
        // A line that would run past its right margin is condensed horizontally to end there:
        // the same glyphs, row and style, only narrower.
        painter.save();
        painter.translate(baseline);
        painter.scale(room / width, 1);
        painter.drawText(QPointF(0, 0), item.text);
        painter.restore();
    }
    return true;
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
