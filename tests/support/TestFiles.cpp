#include "TestFiles.h"

#include "platform/TextFile.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstddef>
#include <vector>

#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>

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

namespace {

// The offset of the low 32 bits of a system call's argument in what a filter reads: the flags
// of open are an int.
constexpr unsigned lowWordOfArgument(int argument)
{
    return unsigned(offsetof(seccomp_data, args) + sizeof(__u64) * argument)
        + (__BYTE_ORDER__ == __ORDER_BIG_ENDIAN__ ? 4 : 0);
}

#if defined(__x86_64__)
constexpr __u32 kArchitecture = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
constexpr __u32 kArchitecture = AUDIT_ARCH_AARCH64;
#else
constexpr __u32 kArchitecture = 0; // no filter is set
#endif

// Sets on the calling thread alone a filter under which open and openat with O_TMPFILE fail with
// `error`, and openat2 fails with ENOSYS.
bool refuseNamelessFiles(int error)
{
    if (kArchitecture == 0)
        return false;
    // The bit that marks a file without a name; O_TMPFILE also carries O_DIRECTORY.
    constexpr __u32 kNameless = O_TMPFILE & ~O_DIRECTORY;
    const __u32 refuse = SECCOMP_RET_ERRNO | (__u32(error) & SECCOMP_RET_DATA);
    std::vector<sock_filter> filter = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, kArchitecture, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_openat2, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | ENOSYS),
    };
    // Each call, with the argument that holds its flags.
    std::vector<std::pair<__u32, int>> opens = {{SYS_openat, 2}};
#ifdef SYS_open
    opens.push_back({SYS_open, 1});
#endif
    for (const auto &[call, flags] : opens) {
        const std::initializer_list<sock_filter> check = {
            BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, call, 0, 3),
            BPF_STMT(BPF_LD | BPF_W | BPF_ABS, lowWordOfArgument(flags)),
            BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, kNameless, 0, 1),
            BPF_STMT(BPF_RET | BPF_K, refuse),
            // The accumulator holds the flags now: the number is loaded again for the next call.
            BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        };
        filter.insert(filter.end(), check);
    }
    filter.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
    const sock_fprog program{static_cast<unsigned short>(filter.size()), filter.data()};
    // Without new privileges for this thread an ordinary user may set a filter; without the flag
    // that would extend it to every thread, it stays on this one.
    return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0
        && ::syscall(SYS_seccomp, SECCOMP_SET_MODE_FILTER, 0, &program) == 0;
}

} // namespace

bool withNamelessFilesRefused(int error, const std::function<void()> &body)
{
    bool set = false;
    std::thread thread([&] {
        set = refuseNamelessFiles(error);
        if (set)
            body();
    });
    thread.join();
    return set;
}

void forEachOwnNameWay(const std::function<void(bool named)> &body)
{
    {
        SCOPED_TRACE("through a file without a name");
        body(false);
    }
    const bool refused = withNamelessFilesRefused(EOPNOTSUPP, [&] {
        SCOPED_TRACE("through a named temporary file");
        body(true);
    });
    if (!refused)
        ADD_FAILURE() << "files without a name could not be refused";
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
