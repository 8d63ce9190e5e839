#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

class QIODevice;

// Picture files as the program shows them. A camera may store a photo's pixels turned or
// mirrored and record in the JPEG's EXIF data how they are to be turned to stand upright
// (a phone stores a portrait photo on its side, with orientation 6). Every picture is sized,
// shown and printed upright as that record says: every reader of a picture file goes through
// here, so that the size the editor checks, the size in the preview text and the picture
// drawn in the previews and on paper all agree. A file without the record, or with
// orientation 1, is the picture as stored.
namespace picturefile {

// What the segments of a JPEG file before its picture data tell, read without decoding.
struct JpegHeader {
    QSize stored;        // as the frame header gives it; invalid when there is no frame header
    int orientation = 1; // the EXIF orientation, 1 to 8; 1 when the file records none that is valid

    // The size of the picture standing upright: width and height swap for the orientations
    // 5 to 8, whose pixels are stored on their side.
    QSize upright() const;
};

// Reads a JPEG file's segments from its start up to its picture data: the frame header's size
// and the orientation recorded in the first EXIF segment (its first image directory, the one
// of the picture itself). A file that is no JPEG gives an invalid size and orientation 1.
JpegHeader jpegHeader(QIODevice &device);
JpegHeader jpegHeader(const QString &file);

// The stored pixels turned to stand upright as the EXIF orientation says: 2 mirrored left to
// right, 3 turned half round, 4 mirrored top to bottom, 5 mirrored about the diagonal from the
// top-left corner, 6 turned a quarter clockwise, 7 mirrored about the other diagonal, 8 turned
// a quarter anticlockwise; 1 or any other value leaves them as they are.
QImage upright(const QImage &stored, int orientation);

// The size of a picture file as it is shown, taken from the file's header without decoding it
// where the header says (every JPEG, and the formats whose reader tells the size), otherwise
// by decoding the picture; invalid when it cannot be read.
QSize size(const QString &file);

// Decodes a picture file as it is shown (upright). With `format` ("jpeg") only a file of that
// format is read; without it, any format Qt's readers know. A null image when it cannot.
QImage read(const QString &file, const QByteArray &format = QByteArray());
// The same for a JPEG whose header has been read already: turned as `orientation` says.
QImage read(const QString &file, const QByteArray &format, int orientation);

} // namespace picturefile
