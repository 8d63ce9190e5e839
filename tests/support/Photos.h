#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QRect>
#include <QString>

// Photos as cameras store them: the pixels turned or mirrored, and the way back to the upright
// picture recorded as the EXIF orientation (1 to 8) in an APP1 segment. The upright photo has
// its four quarters in four colours, named by letters: R(ed) top-left, G(reen) top-right,
// B(lue) bottom-left, Y(ellow) bottom-right; a picture that stands upright reads "RGBY".
namespace photos {

// An APP1 segment (marker, length and these contents), where EXIF and XMP data stand.
QByteArray app1Segment(const QByteArray &contents);

// An EXIF segment (marker, length and contents) whose first image directory records
// `orientation` as one SHORT, in the byte order "II" (little-endian) or, `bigEndian`, "MM".
QByteArray exifSegment(int orientation, bool bigEndian = false);

// The bytes of a JPEG file of `image`, with `segments` put right after the start of the file,
// where cameras put their EXIF segment.
QByteArray jpeg(const QImage &image, const QByteArray &segments = QByteArray());

// The pixels a camera stores for an upright photo of `width` x `height` when it records
// `orientation`: `height` x `width` for the orientations 5 to 8.
QImage storedPixels(int width, int height, int orientation);

// Writes a photo whose upright picture is `width` x `height`, stored as a camera recording
// `orientation` stores it; returns the absolute path (empty when it cannot be written).
QString writePhoto(const QString &path, int width, int height, int orientation, bool bigEndian = false);

// The letters of the colours at the centres of the four quarters of `area` (the whole image
// when empty), in the order top-left, top-right, bottom-left, bottom-right; "?" for a colour
// that is none of the four.
QString quarters(const QImage &image, QRect area = QRect());

// Where photos lie in a rendering (a PDF page, a window): the bounding boxes of the areas of
// strongly coloured pixels, from the top of the rendering down. Text, white paper and pale
// backgrounds are not strongly coloured.
QList<QRect> photosIn(const QImage &rendering);

} // namespace photos
