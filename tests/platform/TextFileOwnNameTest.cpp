// The files that the program names itself (the PDF files, "Hlavicka.txt", new banks and
// headers, the font file), beyond what a link under the name means: a program stopped while it
// writes one leaves nothing behind, the new file's permission bits are those of the user's own
// file it replaces or of a new file, and a write-protected file of the user's own is refused.
#include "platform/TextFile.h"

#include "TestFiles.h"

#include "pdf/PdfRenderer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <functional>
#include <thread>
#include <vector>

#include <dirent.h>
#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The user "nobody", whom the tests become where an ordinary user is needed and they run as root.
constexpr uid_t kNobody = 65534;
constexpr gid_t kNogroup = 65534;

QStringList everythingIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

mode_t modeOf(const QString &path)
{
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : mode_t(-1);
}

QString octal(mode_t mode)
{
    return QStringLiteral("0%1").arg(mode, 0, 8);
}

// Sets the umask while the object lives.
class Umask {
public:
    explicit Umask(mode_t mask) : m_old(::umask(mask)) {}
    ~Umask() { ::umask(m_old); }
    Umask(const Umask &) = delete;
    Umask &operator=(const Umask &) = delete;

private:
    mode_t m_old;
};

// Draws a PDF file into a name the program chooses, page after page as the PDF writers do, and
// never ends: a long PDF file that the program is stopped in the middle of. The process ends
// by itself only when something fails. For a child process only.
[[noreturn]] void writePdfWithoutEnd(const QString &path)
{
    textfile::AtomicWrite file(path, textfile::Name::ProgramChosen);
    if (!file.open())
        ::_exit(2);
    const pdf::Pictures pictures;
    pdf::PdfDocument document(QStringLiteral("Liberation Mono"), pictures, file.device(), 16 << 10);
    if (!document.begin())
        ::_exit(3);
    for (quint64 page = 1;; ++page) {
        pdf::Page drawn;
        for (int row = 0; row < 60; ++row) {
            pdf::DrawItem line;
            line.x = 40;
            line.y = 40 + 16 * row;
            // Lines that differ from page to page, so that the pages do not compress to nothing.
            line.text = QStringLiteral("Strana %1, řádek %2: %3")
                            .arg(page)
                            .arg(row)
                            .arg(page * 2654435761u * (row + 1), 0, 36);
            drawn.items << line;
        }
        if (!document.drawPage(drawn))
            ::_exit(4);
    }
}

// The size of the biggest file in `folder` that the process holds open; -1 when it holds none.
// A file without a name shows in /proc as the folder, a made-up name and "(deleted)".
qint64 sizeOfFileHeldOpen(pid_t pid, const QString &folder)
{
    const QByteArray fds = "/proc/" + QByteArray::number(pid) + "/fd/";
    const QByteArray prefix = QFile::encodeName(folder) + '/';
    DIR *listing = ::opendir(fds.constData());
    if (!listing)
        return -1;
    qint64 biggest = -1;
    while (const dirent *entry = ::readdir(listing)) {
        const QByteArray fd = fds + entry->d_name;
        char target[4096];
        const ssize_t length = ::readlink(fd.constData(), target, sizeof target);
        struct stat info {};
        if (length > 0 && QByteArray(target, length).startsWith(prefix) && ::stat(fd.constData(), &info) == 0)
            biggest = std::max<qint64>(biggest, info.st_size);
    }
    ::closedir(listing);
    return biggest;
}

// A program stopped while it writes a PDF file, whether killed or stopped by the file-size
// limit that the system sets it, leaves the folder as it was: the earlier file of that name
// as it was, and no new file, hidden or not, half-written or whole.
TEST(TextFileOwnName, AProgramStoppedWhileWritingLeavesOnlyTheFilesThatWereThere)
{
    constexpr qint64 kGrown = 128 << 10;
    const struct {
        const char *what;
        int signal; // what stops the child
    } cases[] = {
        {"killed", SIGKILL},
        {"stopped by the file-size limit", SIGXFSZ},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString folder = QDir(dir.path()).canonicalPath();
        const QString pdfPath = testfiles::writeFile(folder + QStringLiteral("/PDFTest.pdf"), "an earlier PDF file\n");
        testfiles::writeFile(folder + QStringLiteral("/banka.txt"), "$Examoid\r\n");
        const QStringList before = everythingIn(folder);

        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            if (c.signal == SIGXFSZ) {
                // The limit ends the process as it would end the program (no core file).
                ::signal(SIGXFSZ, SIG_DFL);
                sigset_t xfsz;
                sigemptyset(&xfsz);
                sigaddset(&xfsz, SIGXFSZ);
                ::sigprocmask(SIG_UNBLOCK, &xfsz, nullptr);
                const rlimit noCore{0, 0};
                ::setrlimit(RLIMIT_CORE, &noCore);
                const rlimit limit{rlim_t(kGrown), rlim_t(kGrown)};
                ::setrlimit(RLIMIT_FSIZE, &limit);
            }
            writePdfWithoutEnd(pdfPath);
        }

        // The killed child is killed once it holds the new file open and the file has grown;
        // the other one ends by itself at the limit.
        int status = 0;
        bool killedWhileWriting = false;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (::waitpid(child, &status, WNOHANG) == 0) {
            if (c.signal == SIGKILL && !killedWhileWriting && sizeOfFileHeldOpen(child, folder) >= kGrown) {
                ::kill(child, SIGKILL);
                killedWhileWriting = true;
            } else if (std::chrono::steady_clock::now() > deadline) {
                ::kill(child, SIGKILL);
                ::waitpid(child, &status, 0);
                ADD_FAILURE() << "the child was not seen writing in a minute";
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself with status " << WEXITSTATUS(status);
        EXPECT_EQ(WTERMSIG(status), c.signal);
        if (c.signal == SIGKILL)
            EXPECT_TRUE(killedWhileWriting);
        EXPECT_EQ(everythingIn(folder), before);
        EXPECT_EQ(testfiles::readFile(pdfPath), QByteArray("an earlier PDF file\n"));
    }
}

// The new file takes the read, write and run bits of the user's own regular file that it
// replaces, whatever the umask, but never its set-id bits; in place of anything else (nothing,
// a link, someone else's file open to all) it has the mode of a new file, 0666 less the umask.
// The same whether the file is made without a name or through a named temporary file.
TEST(TextFileOwnName, TheNewFileTakesOnlyThePermissionBitsOfTheUsersOwnFile)
{
    const Umask umask(077);
    constexpr mode_t kNewFile = 0600;
    enum Under { Nothing, OwnFile, LinkToOwnFile, SomeoneElsesFile };
    struct Case {
        const char *what;
        Under under;
        mode_t mode; // of what stands under the name, or of the link's target
        mode_t expected;
    };
    std::vector<Case> cases = {
        {"the user's own file with set-id bits", OwnFile, 06750, 0750},
        {"the user's own file", OwnFile, 0640, 0640},
        {"the user's own file open to all", OwnFile, 0666, 0666},
        {"nothing", Nothing, 0, kNewFile},
        {"a link to the user's own file", LinkToOwnFile, 0750, kNewFile},
    };
    // Only root can give a file to someone else.
    if (::geteuid() == 0)
        cases.push_back({"someone else's file open to all", SomeoneElsesFile, 0666, kNewFile});

    for (const bool named : {false, true}) {
        const testfiles::OwnNameWay way(named);
        SCOPED_TRACE(way.name());
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        int n = 0;
        for (const Case &c : cases) {
            SCOPED_TRACE(c.what);
            const QString name = dir.filePath(QStringLiteral("name%1.txt").arg(++n));
            const QString target = dir.filePath(QStringLiteral("target%1").arg(n));
            const QByteArray nameBytes = QFile::encodeName(name);
            switch (c.under) {
            case Nothing:
                break;
            case OwnFile:
            case SomeoneElsesFile:
                ASSERT_FALSE(testfiles::writeFile(name, "old").isEmpty());
                if (c.under == SomeoneElsesFile)
                    ASSERT_EQ(::chown(nameBytes.constData(), kNobody, kNogroup), 0);
                ASSERT_EQ(::chmod(nameBytes.constData(), c.mode), 0);
                ASSERT_EQ(octal(modeOf(name)), octal(c.mode));
                break;
            case LinkToOwnFile:
                ASSERT_FALSE(testfiles::writeFile(target, "old").isEmpty());
                ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), c.mode), 0);
                ASSERT_TRUE(QFile::link(target, name));
                break;
            }
            ASSERT_TRUE(textfile::writeBytes(name, "new", textfile::Name::ProgramChosen));

            struct stat info {};
            ASSERT_EQ(::lstat(nameBytes.constData(), &info), 0);
            EXPECT_TRUE(S_ISREG(info.st_mode));
            EXPECT_EQ(octal(info.st_mode & 07777), octal(c.expected));
            EXPECT_EQ(info.st_uid, ::geteuid());
            EXPECT_EQ(testfiles::readFile(name), QByteArray("new"));
            if (c.under == LinkToOwnFile) {
                EXPECT_EQ(testfiles::readFile(target), QByteArray("old"));
                EXPECT_EQ(octal(modeOf(target)), octal(c.mode));
            }
        }
    }
}

// Runs `checks` in a child process as an ordinary user, in a folder of that user's: the tests'
// own user, or the user nobody where the tests run as root (root may write any file). The
// checks return what went wrong, which the child hands back through a pipe; empty when all
// went right.
QString runAsAnOrdinaryUser(const std::function<QStringList(const QString &folder)> &checks)
{
    QTemporaryDir dir;
    if (!dir.isValid())
        return QStringLiteral("no folder was made");
    const QString folder = QDir(dir.path()).canonicalPath();
    const bool root = ::geteuid() == 0;
    if (root && ::chown(QFile::encodeName(folder).constData(), kNobody, kNogroup) != 0)
        return QStringLiteral("the folder could not be given to nobody");
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        return QStringLiteral("no pipe");
    const pid_t child = ::fork();
    if (child < 0)
        return QStringLiteral("no child process");
    if (child == 0) {
        ::close(pipeEnds[0]);
        QByteArray report;
        if (root && (::setgroups(0, nullptr) != 0 || ::setgid(kNogroup) != 0 || ::setuid(kNobody) != 0))
            report = "the child could not become nobody";
        else if (::geteuid() == 0)
            report = "the child still runs as root";
        else
            report = checks(folder).join(QLatin1Char('\n')).toUtf8();
        for (qsizetype sent = 0; sent < report.size();) {
            const ssize_t n = ::write(pipeEnds[1], report.constData() + sent, size_t(report.size() - sent));
            if (n <= 0)
                ::_exit(1);
            sent += n;
        }
        ::_exit(0);
    }
    ::close(pipeEnds[1]);
    QByteArray report;
    char buffer[4096];
    for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) != 0;) {
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            break;
        report.append(buffer, n);
    }
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return QStringLiteral("the child ended abnormally (status %1)").arg(status);
    return QString::fromUtf8(report);
}

// A regular file of the user's own under a name the program chooses, which the user may not
// write, is refused: open() fails, nothing is written and the file stays as it was, mode
// included. A writable file is replaced, and so is a link to a write-protected file (the link
// is the program's to replace), whose target stays as it was. Either way of making the file.
TEST(TextFileOwnName, AWriteProtectedFileOfTheUsersOwnIsRefusedAndKept)
{
    const QString report = runAsAnOrdinaryUser([](const QString &folder) {
        QStringList problems;
        const auto check = [&](bool ok, const QString &what) {
            if (!ok)
                problems << what;
        };
        for (const bool named : {false, true}) {
            const testfiles::OwnNameWay ownNames(named);
            const QString way = named ? QStringLiteral("named: ") : QStringLiteral("without a name: ");
            const QString sub = folder + (named ? QStringLiteral("/named") : QStringLiteral("/nameless"));
            QDir().mkpath(sub);

            const QString locked = testfiles::writeFile(sub + QStringLiteral("/Hlavicka.txt"), "old\r\n");
            ::chmod(QFile::encodeName(locked).constData(), 0444);
            {
                textfile::AtomicWrite file(locked, textfile::Name::ProgramChosen);
                check(!file.open(), way + QStringLiteral("the write-protected file was opened"));
            }
            check(!textfile::writeBytes(locked, "new\r\n", textfile::Name::ProgramChosen),
                  way + QStringLiteral("the write-protected file was written"));
            check(testfiles::readFile(locked) == "old\r\n",
                  way + QStringLiteral("the write-protected file changed"));
            check(modeOf(locked) == 0444,
                  way + QStringLiteral("the write-protected file's mode is ") + octal(modeOf(locked)));

            const QString writable = testfiles::writeFile(sub + QStringLiteral("/Test_1.txt"), "old\r\n");
            ::chmod(QFile::encodeName(writable).constData(), 0644);
            check(textfile::writeBytes(writable, "new\r\n", textfile::Name::ProgramChosen),
                  way + QStringLiteral("the writable file was refused"));
            check(testfiles::readFile(writable) == "new\r\n",
                  way + QStringLiteral("the writable file was not replaced"));

            const QString link = sub + QStringLiteral("/Hlavicka_1.txt");
            QFile::link(locked, link);
            check(textfile::writeBytes(link, "new\r\n", textfile::Name::ProgramChosen),
                  way + QStringLiteral("the link to a write-protected file was refused"));
            check(!QFileInfo(link).isSymLink() && testfiles::readFile(link) == "new\r\n",
                  way + QStringLiteral("the link was not replaced by the new file"));
            check(testfiles::readFile(locked) == "old\r\n", way + QStringLiteral("the link's target changed"));

            const QStringList left = everythingIn(sub);
            const QStringList made{QStringLiteral("Hlavicka.txt"), QStringLiteral("Hlavicka_1.txt"),
                                   QStringLiteral("Test_1.txt")};
            check(left == made,
                  way + QStringLiteral("the folder holds ") + left.join(QStringLiteral(", ")));
        }
        return problems;
    });
    EXPECT_TRUE(report.isEmpty()) << report.toStdString();
}

} // namespace
