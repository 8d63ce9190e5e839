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
