#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <sys/resource.h>

// Small fixtures for tests that need files on disk.
namespace testfiles {

// Writes bytes to a file (folders created as needed); returns its absolute path.
QString writeFile(const QString &path, const QByteArray &bytes);

// Writes lines in Windows-1250 with CR LF after every line; returns the absolute path.
QString writeCp1250Lines(const QString &path, const QStringList &lines);

// Reads a whole file; empty when it cannot be read.
QByteArray readFile(const QString &path);

// The no-break space (byte A0 in Windows-1250) that Czech texts put after one-letter words.
inline const QString kNoBreakSpace = QString(QChar(0x00A0));

// A text of 40,000 characters, Czech letters and blanks but none at either end: longer than
// a line edit takes by default.
QString longText();

// Writes a JPEG picture of the given size; returns the absolute path.
QString writeJpeg(const QString &path, int width, int height);

// Limits the size of the files this process may write while the object lives: a write past
// the limit fails even for root, which no file permission can arrange. Note that the limit
// also applies to whatever the process writes to files meanwhile, its own log included.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    rlimit m_old{};
};

} // namespace testfiles
