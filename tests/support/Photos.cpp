#include "Photos.h"

#include <QBuffer>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>

#include <algorithm>
#include <array>
#include <vector>

namespace photos {

namespace {

struct Quarter {
    char letter;
    QColor colour;
};
const std::array<Quarter, 4> kQuarters = {{{'R', QColor(220, 40, 40)},
                                           {'G', QColor(40, 170, 40)},
                                           {'B', QColor(40, 40, 220)},
                                           {'Y', QColor(230, 210, 40)}}};

QColor colourOf(char letter)
{
    for (const Quarter &q : kQuarters)
        if (q.letter == letter)
            return q.colour;
    return QColor(Qt::black);
}

// For each orientation, the upright quarters that lie at the stored pixels' top-left,
// top-right, bottom-left and bottom-right corners. EXIF says which sides of the upright picture
// the stored first row and first column show: 1 top and left, 2 top and right, 3 bottom and
// right, 4 bottom and left, 5 left and top, 6 right and top, 7 right and bottom, 8 left and
// bottom.
const std::array<const char *, 9> kStoredCorners = {nullptr, "RGBY", "GRYB", "YBGR", "BYRG",
                                                    "RBGY",  "GYRB", "YGBR", "BRYG"};

} // namespace

QByteArray app1Segment(const QByteArray &contents)
{
    QByteArray segment("\xFF\xE1", 2);
    segment += char((contents.size() + 2) >> 8);
    segment += char((contents.size() + 2) & 0xFF);
    return segment + contents;
}

QByteArray exifSegment(int orientation, bool bigEndian)
{
    QByteArray tiff;
    const auto put = [&](quint32 value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            tiff += char((value >> (8 * (bigEndian ? bytes - 1 - i : i))) & 0xFF);
    };
    // The header: byte order, 42, and the first image directory right after it.
    tiff += bigEndian ? "MM" : "II";
    put(42, 2);
    put(8, 4);
    // One entry: Orientation (0x0112), a SHORT, one value, in the first two of its four value
    // bytes; then no further directory.
    put(1, 2);
    put(0x0112, 2);
    put(3, 2);
    put(1, 4);
    put(quint32(orientation), 2);
    put(0, 2);
    put(0, 4);
    return app1Segment(QByteArray("Exif\0\0", 6) + tiff);
}

QByteArray jpeg(const QImage &image, const QByteArray &segments)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "JPEG", 95))
        return QByteArray();
    bytes.insert(2, segments);
    return bytes;
}

QImage storedPixels(int width, int height, int orientation)
{
    const bool onItsSide = orientation >= 5;
    const int w = onItsSide ? height : width;
    const int h = onItsSide ? width : height;
    const char *corners = kStoredCorners[size_t(std::clamp(orientation, 1, 8))];
    QImage image(w, h, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.fillRect(0, 0, w / 2, h / 2, colourOf(corners[0]));
    painter.fillRect(w / 2, 0, w - w / 2, h / 2, colourOf(corners[1]));
    painter.fillRect(0, h / 2, w / 2, h - h / 2, colourOf(corners[2]));
    painter.fillRect(w / 2, h / 2, w - w / 2, h - h / 2, colourOf(corners[3]));
    return image;
}

QString writePhoto(const QString &path, int width, int height, int orientation, bool bigEndian)
{
    const QFileInfo info(path);
    QDir().mkpath(info.absolutePath());
    QFile file(info.absoluteFilePath());
    const QByteArray bytes = jpeg(storedPixels(width, height, orientation), exifSegment(orientation, bigEndian));
    if (bytes.isEmpty() || !file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return QString();
    return info.absoluteFilePath();
}

QString quarters(const QImage &image, QRect area)
{
    if (area.isEmpty())
        area = image.rect();
    QString letters;
    for (const QPoint &centre : {QPoint(area.left() + area.width() / 4, area.top() + area.height() / 4),
                                 QPoint(area.left() + 3 * area.width() / 4, area.top() + area.height() / 4),
                                 QPoint(area.left() + area.width() / 4, area.top() + 3 * area.height() / 4),
                                 QPoint(area.left() + 3 * area.width() / 4, area.top() + 3 * area.height() / 4)}) {
        QChar letter(u'?');
        if (image.rect().contains(centre)) {
            const QColor c = image.pixelColor(centre);
            for (const Quarter &q : kQuarters)
                if (qAbs(c.red() - q.colour.red()) < 40 && qAbs(c.green() - q.colour.green()) < 40 &&
                    qAbs(c.blue() - q.colour.blue()) < 40)
                    letter = QLatin1Char(q.letter);
        }
        letters += letter;
    }
    return letters;
}

QList<QRect> photosIn(const QImage &rendering)
{
    const QImage pixels = rendering.convertToFormat(QImage::Format_RGB32);
    const int w = pixels.width();
    const int h = pixels.height();
    // Strongly coloured: saturation above 0.6 and value above 0.3, in whole numbers.
    std::vector<char> strong(size_t(w) * size_t(h), 0);
    for (int y = 0; y < h; ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(pixels.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            const int r = qRed(line[x]), g = qGreen(line[x]), b = qBlue(line[x]);
            const int most = std::max({r, g, b});
            const int least = std::min({r, g, b});
            strong[size_t(y) * size_t(w) + size_t(x)] = 10 * (most - least) > 6 * most && 10 * most > 3 * 255;
        }
    }
    QList<QRect> found;
    std::vector<QPoint> pending;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (!strong[size_t(y) * size_t(w) + size_t(x)])
                continue;
            // The area this pixel belongs to, pixel by pixel through its neighbours.
            QRect box(x, y, 1, 1);
            strong[size_t(y) * size_t(w) + size_t(x)] = 0;
            pending.push_back(QPoint(x, y));
            while (!pending.empty()) {
                const QPoint p = pending.back();
                pending.pop_back();
                box = box.united(QRect(p, QSize(1, 1)));
                for (const QPoint &n : {QPoint(p.x() + 1, p.y()), QPoint(p.x() - 1, p.y()), QPoint(p.x(), p.y() + 1),
                                        QPoint(p.x(), p.y() - 1)}) {
                    if (n.x() < 0 || n.y() < 0 || n.x() >= w || n.y() >= h)
                        continue;
                    char &s = strong[size_t(n.y()) * size_t(w) + size_t(n.x())];
                    if (s) {
                        s = 0;
                        pending.push_back(n);
                    }
                }
            }
            // A stray coloured pixel at the edge of a glyph is no photo.
            if (box.width() >= 8 && box.height() >= 8)
                found << box;
        }
    return found;
}

} // namespace photos
