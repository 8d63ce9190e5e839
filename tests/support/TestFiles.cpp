#include "TestFiles.h"

#include "platform/TextFile.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <csignal>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace testfiles {

QString writeFile(const QString &path, const QByteArray &bytes)
{
    const QFileInfo info(path);
    QDir().mkpath(info.absolutePath());
    QFile file(info.absoluteFilePath());
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return QString();
    return info.absoluteFilePath();
}

QString writeCp1250Lines(const QString &path, const QStringList &lines)
{
    return writeFile(path, textfile::encodeLines(lines));
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

QString longText()
{
    return QStringLiteral("délka ").repeated(6667).left(40000);
}

CurrentFolder::CurrentFolder(const QString &folder)
    : m_previous(QDir::currentPath()), m_entered(QDir::setCurrent(folder))
{
}

CurrentFolder::~CurrentFolder()
{
    QDir::setCurrent(m_previous);
}

QString writeJpeg(const QString &path, int width, int height)
{
    const QFileInfo info(path);
    QDir().mkpath(info.absolutePath());
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(40, 120, 200));
    if (!image.save(info.absoluteFilePath(), "JPEG"))
        return QString();
    return info.absoluteFilePath();
}

FileSizeLimit::FileSizeLimit(rlim_t bytes)
{
    std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &m_old);
    rlimit limited = m_old;
    limited.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limited);
}

FileSizeLimit::~FileSizeLimit()
{
    setrlimit(RLIMIT_FSIZE, &m_old);
}

OwnNameWay::OwnNameWay(bool named) : m_named(named)
{
    textfile::forceNamedTemporaryFilesForTests(named);
}

OwnNameWay::~OwnNameWay()
{
    textfile::forceNamedTemporaryFilesForTests(false);
}

const char *OwnNameWay::name() const
{
    return m_named ? "through a named temporary file" : "through a file without a name";
}

FifoWatchdog::FifoWatchdog(const QString &path, std::chrono::milliseconds patience)
    : m_path(QFile::encodeName(QFileInfo(path).absoluteFilePath()))
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    m_created = ::mkfifo(m_path.constData(), 0600) == 0;
    if (m_created)
        m_thread = std::thread(&FifoWatchdog::watch, this, patience);
}

FifoWatchdog::~FifoWatchdog()
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable())
        m_thread.join();
    if (m_created)
        ::unlink(m_path.constData());
}

void FifoWatchdog::watch(std::chrono::milliseconds patience)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    if (m_wake.wait_for(lock, patience, [this] { return m_stop; }))
        return;
    while (!m_stop) {
        lock.unlock();
        // Without a reader a non-blocking open for writing fails; with one it succeeds and
        // lets the reader go on.
        const int fd = ::open(m_path.constData(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0) {
            ::close(fd);
            ++m_unblocked;
        }
        lock.lock();
        m_wake.wait_for(lock, std::chrono::milliseconds(20), [this] { return m_stop; });
    }
}

} // namespace testfiles
