#include "platform/PictureFile.h"

#include <QFile>
#include <QImageReader>
#include <QTransform>

namespace picturefile {

namespace {

constexpr int kOrientationTag = 0x0112;
constexpr int kTypeShort = 3;

// The orientation that an EXIF segment (its bytes after the length) records for the picture:
// the Orientation entry of the first image directory, one SHORT from 1 to 8. 0 when the
// segment is no EXIF segment, is cut short or records none that is valid. Every offset is
// checked against the segment, which may hold anything.
int exifOrientation(const QByteArray &segment)
{
    static const QByteArray kExif("Exif\0\0", 6);
    if (!segment.startsWith(kExif))
        return 0;
    // The TIFF structure that follows counts its offsets from its own start.
    const QByteArray tiff = segment.mid(kExif.size());
    bool little = false;
    if (tiff.startsWith("II"))
        little = true;
    else if (!tiff.startsWith("MM"))
        return 0;
    const auto byteAt = [&](qint64 at) { return qint64(uchar(tiff[qsizetype(at)])); };
    // An unsigned number of `bytes` bytes at `at` in the file's byte order; -1 past the end.
    const auto number = [&](qint64 at, int bytes) -> qint64 {
        if (at < 0 || at + bytes > tiff.size())
            return -1;
        qint64 value = 0;
        for (int i = 0; i < bytes; ++i)
            value |= byteAt(at + (little ? i : bytes - 1 - i)) << (8 * i);
        return value;
    };
    if (number(2, 2) != 42)
        return 0;
    const qint64 directory = number(4, 4);
    const qint64 entries = number(directory, 2);
    for (qint64 i = 0; i < entries; ++i) {
        const qint64 entry = directory + 2 + 12 * i;
        const qint64 tag = number(entry, 2);
        if (tag < 0)
            return 0;
        if (tag != kOrientationTag)
            continue;
        // The value of a single SHORT stands at the start of the entry's four value bytes.
        if (number(entry + 2, 2) != kTypeShort || number(entry + 4, 4) != 1)
            return 0;
        const qint64 value = number(entry + 8, 2);
        return value >= 1 && value <= 8 ? int(value) : 0;
    }
    return 0;
}

} // namespace

QSize JpegHeader::upright() const
{
    return orientation >= 5 ? stored.transposed() : stored;
}

JpegHeader jpegHeader(QIODevice &f)
{
    JpegHeader header;
    if (f.read(2) != QByteArrayLiteral("\xFF\xD8"))
        return header;
    bool exifSeen = false;
    // The segments up to the picture data (an EXIF segment may stand after the frame header
    // too); a file that ends or breaks off early keeps what was read before.
    for (;;) {
        char c = 0;
        if (!f.getChar(&c) || uchar(c) != 0xFF)
            return header;
        uchar marker = 0xFF;
        while (marker == 0xFF) { // fill bytes may precede a marker
            if (!f.getChar(&c))
                return header;
            marker = uchar(c);
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8))
            continue; // markers without a segment
        if (marker == 0xD9 || marker == 0xDA)
            return header; // the picture data begins, or the file ends
        const QByteArray lengthBytes = f.read(2);
        if (lengthBytes.size() < 2)
            return header;
        const int length = (uchar(lengthBytes[0]) << 8) | uchar(lengthBytes[1]);
        if (length < 2)
            return header;
        qint64 rest = length - 2;
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame && !header.stored.isValid()) {
            const QByteArray frameHeader = f.read(5); // precision, height, width
            if (rest < 5 || frameHeader.size() < 5)
                return header;
            header.stored = QSize((uchar(frameHeader[3]) << 8) | uchar(frameHeader[4]),
                                  (uchar(frameHeader[1]) << 8) | uchar(frameHeader[2]));
            rest -= 5;
        } else if (marker == 0xE1 && !exifSeen) {
            // APP1 holds EXIF data, or other data (XMP) under another name; the first EXIF
            // segment is the one that counts.
            const QByteArray name = f.read(qMin<qint64>(6, rest));
            rest -= name.size();
            if (name == QByteArrayLiteral("Exif\0\0")) {
                exifSeen = true;
                const int orientation = exifOrientation(name + f.read(rest));
                if (orientation != 0)
                    header.orientation = orientation;
                rest = 0;
            }
        }
        if (header.stored.isValid() && exifSeen)
            return header; // all there is to know
        if (rest > 0 && !f.seek(f.pos() + rest))
            return header;
    }
}

JpegHeader jpegHeader(const QString &file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return JpegHeader();
    return jpegHeader(f);
}

QImage upright(const QImage &stored, int orientation)
{
    switch (orientation) {
    case 2:
        return stored.mirrored(true, false);
    case 3:
        return stored.mirrored(true, true);
    case 4:
        return stored.mirrored(false, true);
    case 5:
        return stored.mirrored(false, true).transformed(QTransform().rotate(90));
    case 6:
        return stored.transformed(QTransform().rotate(90));
    case 7:
        return stored.mirrored(true, false).transformed(QTransform().rotate(90));
    case 8:
        return stored.transformed(QTransform().rotate(270));
    default:
        return stored;
    }
}

QSize size(const QString &file)
{
    const JpegHeader header = jpegHeader(file);
    if (header.stored.isValid())
        return header.upright();
    // Any other format is its pixels as stored.
    QImageReader reader(file);
    const QSize stored = reader.size();
    if (stored.isValid())
        return stored;
    // A format that cannot tell its size from the header is read whole.
    QImage image;
    return reader.read(&image) ? image.size() : QSize();
}

namespace {

// Decodes a picture file and turns it upright as `orientation` says, or with 0 as the file's
// own header says, read through the same opening of the file as the picture. With `format`
// only that format is read; without it, any format Qt's readers know.
QImage readUpright(const QString &file, const QByteArray &format, int orientation)
{
    if (file.isEmpty())
        return QImage();
    QImageReader reader(file, format);
    if (!format.isEmpty()) {
        reader.setAutoDetectImageFormat(false);
        reader.setDecideFormatFromContent(false);
    }
    // The reader reads from a file that is open already as it finds it.
    QIODevice *device = reader.device();
    if (!device || !device->open(QIODevice::ReadOnly))
        return QImage();
    if (orientation == 0) {
        orientation = jpegHeader(*device).orientation;
        if (!device->seek(0))
            return QImage();
    }
    return upright(reader.read(), orientation);
}

} // namespace

QImage read(const QString &file, const QByteArray &format)
{
    return readUpright(file, format, 0);
}

QImage read(const QString &file, const QByteArray &format, int orientation)
{
    return readUpright(file, format, orientation);
}

} // namespace picturefile
