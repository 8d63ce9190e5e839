#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <sys/resource.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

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

// Makes a folder the current directory while the object lives, and the previous one current
// again when it goes, also when a failed assertion leaves the test early.
class CurrentFolder {
public:
    explicit CurrentFolder(const QString &folder);
    ~CurrentFolder();
    CurrentFolder(const CurrentFolder &) = delete;
    CurrentFolder &operator=(const CurrentFolder &) = delete;

    // The folder was made current.
    bool entered() const { return m_entered; }

private:
    QString m_previous;
    bool m_entered = false;
};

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

// Runs `body` on a thread of its own on which the kernel refuses to make a file without a
// name (open with O_TMPFILE) with `error`, as a file system that cannot make one does (vfat and
// exFAT give EOPNOTSUPP), and refuses openat2, whose flags a filter cannot read, as an older
// kernel does. A filter of system calls that only that thread carries does it; the thread, and
// the filter with it, ends with `body`. False, without running `body`, where the filter could
// not be set.
bool withNamelessFilesRefused(int error, const std::function<void()> &body);

// Runs `body` once for each of the two ways the files of names the program chooses are made,
// a failure naming the way: without a name, and (`named`) through a named temporary file where
// the file system refuses files without a name. Fails the test where the refusal could not be
// arranged.
void forEachOwnNameWay(const std::function<void(bool named)> &body);

// A FIFO made where a picture is expected, watched over. Opening a FIFO for reading waits
// for a writer, so a program that opens it hangs. After `patience` the watchdog plays the
// writer whenever a reader waits (it opens the FIFO for writing and closes it at once, so the
// reader sees an empty file) and records that it had to: a test asserts that it never had
// to, and fails within seconds instead of hanging. The FIFO is removed when the object goes.
class FifoWatchdog {
public:
    explicit FifoWatchdog(const QString &path, std::chrono::milliseconds patience = std::chrono::seconds(2));
    ~FifoWatchdog();
    FifoWatchdog(const FifoWatchdog &) = delete;
    FifoWatchdog &operator=(const FifoWatchdog &) = delete;

    // The FIFO was made.
    bool created() const { return m_created; }
    // A reader was still waiting for a writer when the patience ran out.
    bool hadToUnblock() const { return m_unblocked.load() > 0; }

private:
    void watch(std::chrono::milliseconds patience);

    QByteArray m_path;
    bool m_created = false;
    std::atomic<int> m_unblocked{0};
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stop = false;
    std::thread m_thread;
};

} // namespace testfiles
