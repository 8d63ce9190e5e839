#include "pdf/PdfRenderer.h"

#include "bank/RelativePath.h"

#include <QBuffer>
#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QImageReader>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <cmath>

namespace pdf {

QString documentTitle()
{
    return QStringLiteral("Generátor otázek Examoid v2");
}

namespace {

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
        m_ascents.append(metrics.ascent());
        m_heights.append(metrics.ascent() + metrics.descent());
        return int(m_keys.size()) - 1;
    }
    const QFont &font(int i) const { return m_fonts[i]; }
    qreal ascent(int i) const { return m_ascents[i]; }
    qreal height(int i) const { return m_heights[i]; }

private:
    QString m_family;
    QPaintDevice *m_device;
    QList<int> m_keys;
    QList<QFont> m_fonts;
    QList<qreal> m_ascents;
    QList<qreal> m_heights;
};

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
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    setUpWriter(writer);
    Fonts fonts(fontFamily, &writer);
    const qreal tallest = std::max(fonts.height(fonts.index(10, false)), fonts.height(fonts.index(10, true)));
    return int(std::ceil(tallest / kRenderScale));
}

namespace {

// Reads a picture file as JPEG only; a null image when it cannot.
QImage readJpeg(const QString &file)
{
    QFile device(file);
    if (file.isEmpty() || !device.open(QIODevice::ReadOnly))
        return QImage();
    QImageReader reader(&device, QByteArrayLiteral("jpeg"));
    reader.setAutoDetectImageFormat(false);
    reader.setDecideFormatFromContent(false);
    return reader.read();
}

} // namespace

QImage loadJpeg(const QString &path)
{
    return readJpeg(fcSouborObrazku(path));
}

RenderResult renderPdf(const QList<Page> &pages, const QString &fontFamily, const Tick &tick)
{
    RenderResult result;

    // Every picture file once, before anything is drawn. The spellings of one file ("\" or
    // "/", letter case, "." and "..") share its image, and the PDF writer stores an image it
    // is given again only once.
    QHash<QString, QImage> files;    // by the file's canonical path
    QHash<QString, QImage> pictures; // by the path as the layout spells it
    for (const Page &page : pages) {
        for (const DrawItem &item : page.items) {
            if (item.kind != DrawItem::Kind::Picture || pictures.contains(item.path))
                continue;
            const QString file = fcSouborObrazku(item.path);
            auto it = files.find(file);
            if (it == files.end())
                it = files.insert(file, readJpeg(file));
            if (it->isNull()) {
                result.failedPicture = item.path;
                return result;
            }
            pictures.insert(item.path, *it);
        }
    }

    QBuffer buffer(&result.bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    setUpWriter(writer);
    writer.setTitle(documentTitle());
    writer.setCreator(QStringLiteral("Examoid2"));

    QPainter painter;
    if (!painter.begin(&writer)) {
        result.bytes.clear();
        return result;
    }
    Fonts fonts(fontFamily, &writer);
    int current = -1;
    for (qsizetype p = 0; p < pages.size(); ++p) {
        if (tick)
            tick();
        if (p > 0)
            writer.newPage();
        for (const DrawItem &item : pages[p].items) {
            if (item.kind == DrawItem::Kind::Picture) {
                const QImage &image = pictures[item.path];
                painter.drawImage(QRectF(item.x * kRenderScale, item.y * kRenderScale,
                                         image.width() * kRenderScale, image.height() * kRenderScale),
                                  image);
                continue;
            }
            const int font = fonts.index(item.pointSize, item.bold);
            if (font != current) {
                painter.setFont(fonts.font(font));
                current = font;
            }
            // The item's point is the top-left corner of the text; Qt draws on the baseline.
            painter.drawText(QPointF(item.x * kRenderScale, item.y * kRenderScale + fonts.ascent(font)),
                             item.text);
        }
    }
    if (!painter.end()) {
        result.bytes.clear();
        return result;
    }
    result.ok = true;
    return result;
}

} // namespace pdf
