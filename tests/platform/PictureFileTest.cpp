// Picture files sized and read upright as a JPEG's EXIF orientation says.
#include "platform/PictureFile.h"

#include "Photos.h"
#include "TestFiles.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

using photos::app1Segment;

QByteArray le(quint32 value, int bytes)
{
    QByteArray out;
    for (int i = 0; i < bytes; ++i)
        out += char((value >> (8 * i)) & 0xFF);
    return out;
}

// An image directory entry, little-endian: tag, type, count and the four value bytes.
QByteArray entry(int tag, int type, quint32 count, quint32 value)
{
    return le(quint32(tag), 2) + le(quint32(type), 2) + le(count, 4) + le(value, 4);
}

// An EXIF segment, little-endian, whose first image directory (right after the header) holds
// these entries.
QByteArray exifWith(const QList<QByteArray> &entries)
{
    QByteArray tiff = QByteArray("II") + le(42, 2) + le(8, 4) + le(quint32(entries.size()), 2);
    for (const QByteArray &e : entries)
        tiff += e;
    return app1Segment(QByteArray("Exif\0\0", 6) + tiff + le(0, 4));
}

constexpr int kOrientation = 0x0112;
constexpr int kShort = 3;

// The JPEG bytes with `segment` put right after the frame header instead of the file's start.
QByteArray afterTheFrameHeader(QByteArray jpeg, const QByteArray &segment)
{
    for (qsizetype i = 2; i + 4 < jpeg.size() && uchar(jpeg[i]) == 0xFF;) {
        const qsizetype next = i + 2 + ((uchar(jpeg[i + 2]) << 8) | uchar(jpeg[i + 3]));
        if (uchar(jpeg[i + 1]) == 0xC0)
            return jpeg.insert(next, segment);
        i = next;
    }
    ADD_FAILURE() << "no baseline frame header in the JPEG written by Qt";
    return jpeg;
}

TEST(PictureFile, EveryOrientationGivesTheUprightSizeAndPicture)
{
    const struct {
        int orientation;
        bool bigEndian;
    } cases[] = {{1, false}, {2, false}, {3, false}, {4, false}, {5, false}, {6, false},
                 {7, false}, {8, false}, {6, true},  {8, true},  {3, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "orientation " << c.orientation << (c.bigEndian ? " MM" : " II"));
        // The upright photo is 60 x 40; a camera stores it 40 x 60 on its side for 5 to 8.
        const QString file = photos::writePhoto(QStringLiteral("foto.jpg"), 60, 40, c.orientation, c.bigEndian);
        ASSERT_FALSE(file.isEmpty());

        const picturefile::JpegHeader header = picturefile::jpegHeader(file);
        EXPECT_EQ(header.stored, c.orientation >= 5 ? QSize(40, 60) : QSize(60, 40));
        EXPECT_EQ(header.orientation, c.orientation);
        EXPECT_EQ(header.upright(), QSize(60, 40));
        EXPECT_EQ(picturefile::size(file), QSize(60, 40));
        for (const QByteArray &format : {QByteArray(), QByteArray("jpeg")}) {
            const QImage picture = picturefile::read(file, format);
            EXPECT_EQ(picture.size(), QSize(60, 40)) << format.constData();
            EXPECT_EQ(photos::quarters(picture), QStringLiteral("RGBY")) << format.constData();
        }
    }
}

// Only a valid orientation in the first EXIF segment counts, wherever that segment stands
// before the picture data; anything else leaves the picture as stored. In every case the
// size, the header and the picture agree.
TEST(PictureFile, TheFirstExifSegmentsValidOrientationCountsAndNothingElse)
{
    const QByteArray xmp = app1Segment(QByteArray("http://ns.adobe.com/xap/1.0/\0<x:xmpmeta/>", 41));
    const QByteArray none;
    const struct {
        const char *name;
        QByteArray segments;
        int orientation; // the one that counts
        bool afterFrame = false;
    } cases[] = {
        {"no EXIF segment", none, 1},
        {"orientation 6 after a camera's other entries",
         exifWith({entry(0x010F, 2, 4, 0x00414243), entry(0x0110, 2, 4, 0x00444546), entry(kOrientation, kShort, 1, 6)}), 6},
        {"orientation 0", exifWith({entry(kOrientation, kShort, 1, 0)}), 1},
        {"orientation 9", exifWith({entry(kOrientation, kShort, 1, 9)}), 1},
        {"orientation as a LONG", exifWith({entry(kOrientation, 4, 1, 6)}), 1},
        {"two orientation values", exifWith({entry(kOrientation, kShort, 2, 6)}), 1},
        {"an XMP segment before the EXIF one", xmp + photos::exifSegment(8), 8},
        {"two EXIF segments", photos::exifSegment(3) + photos::exifSegment(6), 3},
        {"the EXIF segment after the frame header", photos::exifSegment(6), 6, true},
        {"EXIF without the two zero bytes", app1Segment(photos::exifSegment(6).mid(4).remove(4, 2)), 1},
        {"a byte order that is neither II nor MM", app1Segment(photos::exifSegment(6).mid(4).replace(6, 2, "XX")), 1},
        {"the directory beyond the segment",
         app1Segment(QByteArray("Exif\0\0II", 8) + le(42, 2) + le(5000, 4) + entry(kOrientation, kShort, 1, 6)), 1},
        {"the entry cut short", app1Segment(photos::exifSegment(6).mid(4).left(24)), 1},
        {"the directory counting more entries than it holds",
         app1Segment(QByteArray("Exif\0\0II", 8) + le(42, 2) + le(8, 4) + le(9000, 2) + entry(0x010F, 2, 4, 0)), 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QImage stored = photos::storedPixels(60, 40, c.orientation);
        const QByteArray bytes =
            c.afterFrame ? afterTheFrameHeader(photos::jpeg(stored), c.segments) : photos::jpeg(stored, c.segments);
        const QString file = testfiles::writeFile(QStringLiteral("segmenty.jpg"), bytes);

        const picturefile::JpegHeader header = picturefile::jpegHeader(file);
        EXPECT_EQ(header.orientation, c.orientation);
        EXPECT_EQ(header.stored, stored.size());
        EXPECT_EQ(picturefile::size(file), QSize(60, 40));
        const QImage picture = picturefile::read(file, "jpeg");
        EXPECT_EQ(picture.size(), QSize(60, 40));
        EXPECT_EQ(photos::quarters(picture), QStringLiteral("RGBY"));
    }
}

TEST(PictureFile, OtherFormatsAreTheirPixelsAsStoredAndUnreadableFilesNothing)
{
    // A PNG tells no orientation: its size and picture are as stored.
    const QImage pixels = photos::storedPixels(50, 30, 1);
    ASSERT_TRUE(pixels.save(QStringLiteral("obrazek.png"), "PNG"));
    EXPECT_FALSE(picturefile::jpegHeader(QStringLiteral("obrazek.png")).stored.isValid());
    EXPECT_EQ(picturefile::size(QStringLiteral("obrazek.png")), QSize(50, 30));
    EXPECT_EQ(photos::quarters(picturefile::read(QStringLiteral("obrazek.png"))), QStringLiteral("RGBY"));
    EXPECT_TRUE(picturefile::read(QStringLiteral("obrazek.png"), "jpeg").isNull());

    // A photo cut off within its EXIF segment, a text and nothing at all.
    const QByteArray photo = photos::jpeg(photos::storedPixels(50, 30, 6), photos::exifSegment(6));
    testfiles::writeFile(QStringLiteral("useknuta.jpg"), photo.left(20));
    testfiles::writeFile(QStringLiteral("text.jpg"), "toto není obrázek");
    for (const char *name : {"useknuta.jpg", "text.jpg", "chybi.jpg"}) {
        SCOPED_TRACE(name);
        const QString file = QString::fromLatin1(name);
        EXPECT_FALSE(picturefile::jpegHeader(file).stored.isValid());
        EXPECT_FALSE(picturefile::size(file).isValid());
        EXPECT_TRUE(picturefile::read(file).isNull());
        EXPECT_TRUE(picturefile::read(file, "jpeg").isNull());
    }
}

} // namespace
