// The files that the program names itself (the PDF files, "Hlavicka.txt", new banks and
// headers, the font file), beyond what a link under the name means: a program stopped while it
// writes one leaves nothing behind, and one killed at any step leaves only whole files; where
// the file system cannot make a file without a name, a named temporary file serves; the new
// file's permission bits are those of the user's own file it replaces or of a new file, and a
// write-protected file of the user's own is refused.
#include "platform/TextFile.h"

#include "TestFiles.h"

#include "pdf/PdfRenderer.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <functional>
#include <thread>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <sys/ptrace.h>
#include <sys/resource.h>
#include <sys/syscall.h>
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

// Whether a system call, as it enters, may change a file or a folder: it opens a file for
// writing or makes one, writes, syncs, changes a mode or a size, links, renames or removes.
bool changesFiles(const __ptrace_syscall_info &call)
{
    const auto writing = [](__u64 flags) {
        return (flags & (O_WRONLY | O_RDWR | O_CREAT | O_TRUNC | (O_TMPFILE & ~O_DIRECTORY))) != 0;
    };
    switch (call.entry.nr) {
#ifdef SYS_open
    case SYS_open:
        return writing(call.entry.args[1]);
    case SYS_creat:
    case SYS_link:
    case SYS_rename:
    case SYS_unlink:
        return true;
#endif
    case SYS_openat:
        return writing(call.entry.args[2]);
    case SYS_openat2:
    case SYS_write:
    case SYS_pwrite64:
    case SYS_writev:
    case SYS_pwritev:
    case SYS_pwritev2:
    case SYS_fsync:
    case SYS_fdatasync:
    case SYS_fchmod:
    case SYS_fchmodat:
    case SYS_ftruncate:
    case SYS_fallocate:
    case SYS_linkat:
    case SYS_renameat:
    case SYS_renameat2:
    case SYS_unlinkat:
        return true;
    default:
        return false;
    }
}

// How a child that was to be killed at a step of its work ended.
enum class Ended { Killed, Finished, Failed };

// Runs `work` in a child process that this process traces, and kills the child as soon as the
// `step`-th system call of its work that may change a file or a folder has returned (a kill
// can come at no moment closer to that call). Killed when it was; Finished when the work ended
// with fewer such calls and succeeded; Failed otherwise, with the reason in `failure`.
Ended killAfterStep(int step, const std::function<bool()> &work, QString *failure)
{
    const pid_t child = ::fork();
    if (child < 0) {
        *failure = QStringLiteral("no child process");
        return Ended::Failed;
    }
    if (child == 0) {
        // The child stops itself, and its tracer follows it from here, call by call.
        if (::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0)
            ::_exit(10);
        ::raise(SIGSTOP);
        ::_exit(work() ? 0 : 1);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFSTOPPED(status)) {
        *failure = QStringLiteral("the child did not stop for tracing (status %1)").arg(status);
        return Ended::Failed;
    }
    ::ptrace(PTRACE_SETOPTIONS, child, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL);
    int steps = 0;
    bool changing = false; // the call under way may change a file
    int signal = 0;        // a signal for the child to take as it goes on
    for (;;) {
        if (::ptrace(PTRACE_SYSCALL, child, nullptr, signal) != 0) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            *failure = QStringLiteral("the child could not be traced");
            return Ended::Failed;
        }
        signal = 0;
        if (::waitpid(child, &status, 0) != child) {
            *failure = QStringLiteral("the child was lost");
            return Ended::Failed;
        }
        if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
            return Ended::Finished;
        if (!WIFSTOPPED(status)) {
            *failure = QStringLiteral("the child ended by itself (status %1)").arg(status);
            return Ended::Failed;
        }
        if (WSTOPSIG(status) != (SIGTRAP | 0x80)) {
            signal = WSTOPSIG(status);
            continue;
        }
        __ptrace_syscall_info call {};
        if (::ptrace(PTRACE_GET_SYSCALL_INFO, child, sizeof call, &call) <= 0) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            *failure = QStringLiteral("the child's system call could not be read");
            return Ended::Failed;
        }
        if (call.op == PTRACE_SYSCALL_INFO_ENTRY) {
            changing = changesFiles(call);
        } else if (call.op == PTRACE_SYSCALL_INFO_EXIT && changing && ++steps == step) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            return Ended::Killed;
        }
    }
}

// A one-page PDF file as the PDF writers draw it, in memory.
QByteArray onePagePdf()
{
    const pdf::Pictures pictures;
    pdf::PdfDocument document(QStringLiteral("Liberation Mono"), pictures);
    pdf::Page page;
    pdf::DrawItem line;
    line.x = 40;
    line.y = 40;
    line.text = QStringLiteral("Otázka 1: Kolik je dvě a dvě?");
    page.items << line;
    QByteArray bytes;
    if (!document.begin() || !document.drawPage(page) || !document.finish(&bytes))
        return {};
    return bytes;
}

// A program killed at any step of writing a file under a name it chooses leaves every file
// whole, the old or the new, and no other file. A new PDF file's name holds nothing until the
// file is finished, and the finished file from the step that links it under its name on: no
// temporary name is ever left. A replaced "Hlavicka.txt" holds the old text or the new; only
// when the program is killed at the moment between the two steps of putting the new file in
// place does the finished file stay under a hidden temporary name beside the old one.
TEST(TextFileOwnName, AProgramKilledAtAnyStepLeavesOnlyWholeFiles)
{
    const QByteArray pdf = onePagePdf();
    ASSERT_TRUE(pdf.startsWith("%PDF") && pdf.trimmed().endsWith("%%EOF"));
    const QByteArray oldHeader("Skola\r\nTrida 4.A\r\n");
    const QByteArray newHeader("Skola\r\nTrida 4.B\r\n\r\nJmeno:\r\n");
    const struct {
        const char *name;
        QByteArray old; // empty: nothing stands under the name
        QByteArray written;
    } cases[] = {
        {"PDFTest_2024-05-06_07-08-09_[banka]_Otázky.pdf", {}, pdf},
        {"Hlavicka.txt", oldHeader, newHeader},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString folder = QDir(dir.path()).canonicalPath();
        const QString name = QString::fromUtf8(c.name);
        const QString path = folder + QLatin1Char('/') + name;
        testfiles::writeFile(folder + QStringLiteral("/banka.txt"), "$Examoid\r\n");
        if (!c.old.isEmpty())
            testfiles::writeFile(path, c.old);
        const QStringList before = everythingIn(folder);
        QStringList after = before;
        if (c.old.isEmpty()) {
            after << name;
            after.sort();
        }

        bool oldSeen = false;    // a kill left the old file, or none
        bool newSeen = false;    // a kill left the finished file under its name
        bool hiddenSeen = false; // a kill left the finished file under a hidden name
        int step = 1;
        for (;; ++step) {
            SCOPED_TRACE(testing::Message() << "killed after step " << step);
            ASSERT_LT(step, 100) << "the write never ended";
            QString failure;
            const Ended ended = killAfterStep(
                step, [&] { return textfile::writeBytes(path, c.written, textfile::Name::ProgramChosen); }, &failure);
            ASSERT_NE(ended, Ended::Failed) << failure.toStdString();
            if (ended == Ended::Finished)
                break;

            const QByteArray under = QFileInfo::exists(path) ? testfiles::readFile(path) : QByteArray();
            const bool isOld = under == c.old;
            EXPECT_TRUE(isOld || under == c.written) << "the name holds " << under.size() << " bytes";
            oldSeen = oldSeen || isOld;
            newSeen = newSeen || (!isOld && under == c.written);
            QStringList left = everythingIn(folder);
            const QStringList hidden = left.filter(QRegularExpression(QStringLiteral("^\\.Examoid2_.*\\.tmp$")));
            if (!hidden.isEmpty() && isOld && !c.old.isEmpty() && hidden.size() == 1
                && testfiles::readFile(folder + QLatin1Char('/') + hidden[0]) == c.written) {
                hiddenSeen = true;
                left.removeAll(hidden[0]);
            }
            EXPECT_EQ(left, isOld ? before : after);
            // Each kill starts from the folder as it was.
            for (const QString &entry : everythingIn(folder))
                if (!before.contains(entry))
                    QFile::remove(folder + QLatin1Char('/') + entry);
            if (!c.old.isEmpty())
                testfiles::writeFile(path, c.old);
        }
        EXPECT_TRUE(oldSeen);
        EXPECT_TRUE(newSeen) << "the file was never killed finished under its name";
        EXPECT_EQ(hiddenSeen, !c.old.isEmpty());
        EXPECT_EQ(everythingIn(folder), after);
        EXPECT_EQ(testfiles::readFile(path), c.written);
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

    testfiles::forEachOwnNameWay([&](bool) {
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
    });
}

// Where the file system refuses to make a file without a name, with whichever of the errors
// such a refusal comes with (vfat and exFAT give EOPNOTSUPP), the file is written through a
// named temporary file: it stands in the folder while the file is written, and once the file
// is in place only the file is there, under a new name and in place of an old file alike.
TEST(TextFileOwnName, WhereFilesWithoutANameAreRefusedANamedTemporaryFileIsWritten)
{
    const struct {
        const char *what;
        int error;
    } refusals[] = {
        {"EOPNOTSUPP", EOPNOTSUPP},
        {"EISDIR", EISDIR},
        {"EINVAL", EINVAL},
        {"ENOSYS", ENOSYS},
    };
    for (const auto &refusal : refusals) {
        const bool refused = testfiles::withNamelessFilesRefused(refusal.error, [&] {
            SCOPED_TRACE(refusal.what);
            QTemporaryDir dir;
            ASSERT_TRUE(dir.isValid());
            const QString folder = QDir(dir.path()).canonicalPath();
            testfiles::writeFile(folder + QStringLiteral("/Hlavicka.txt"), "old\r\n");
            for (const char *name : {"Hlavicka.txt", "PDFTest.pdf"}) {
                SCOPED_TRACE(name);
                const QString path = folder + QLatin1Char('/') + QLatin1String(name);
                textfile::AtomicWrite file(path, textfile::Name::ProgramChosen);
                ASSERT_TRUE(file.open());
                ASSERT_EQ(file.device()->write("new\r\n"), 5);
                const QStringList hidden =
                    everythingIn(folder).filter(QRegularExpression(QStringLiteral("^\\.Examoid2_.*\\.tmp$")));
                EXPECT_EQ(hidden.size(), 1) << hidden.join(QLatin1Char(' ')).toStdString();
                ASSERT_TRUE(file.commit());
                EXPECT_EQ(testfiles::readFile(path), QByteArray("new\r\n"));
            }
            EXPECT_EQ(everythingIn(folder), QStringList({QStringLiteral("Hlavicka.txt"), QStringLiteral("PDFTest.pdf")}));
        });
        EXPECT_TRUE(refused) << refusal.what;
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
// is the program's to replace), whose target stays as it was; a new name is written. Either way
// of making the file.
TEST(TextFileOwnName, AWriteProtectedFileOfTheUsersOwnIsRefusedAndKept)
{
    const QString report = runAsAnOrdinaryUser([](const QString &folder) {
        QStringList problems;
        const auto check = [&](bool ok, const QString &what) {
            if (!ok)
                problems << what;
        };
        const auto checkWay = [&](bool named) {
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

            const QString fresh = sub + QStringLiteral("/Test_2.txt");
            check(textfile::writeBytes(fresh, "new\r\n", textfile::Name::ProgramChosen)
                      && testfiles::readFile(fresh) == "new\r\n",
                  way + QStringLiteral("the new name was not written"));

            const QStringList left = everythingIn(sub);
            const QStringList made{QStringLiteral("Hlavicka.txt"), QStringLiteral("Hlavicka_1.txt"),
                                   QStringLiteral("Test_1.txt"), QStringLiteral("Test_2.txt")};
            check(left == made,
                  way + QStringLiteral("the folder holds ") + left.join(QStringLiteral(", ")));
        };
        checkWay(false);
        if (!testfiles::withNamelessFilesRefused(EOPNOTSUPP, [&] { checkWay(true); }))
            problems << QStringLiteral("files without a name could not be refused");
        return problems;
    });
    EXPECT_TRUE(report.isEmpty()) << report.toStdString();
}

} // namespace
