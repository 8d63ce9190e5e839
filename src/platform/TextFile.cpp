#include "platform/TextFile.h"

#include <QFile>
#include <QRandomGenerator>
#include <QSaveFile>

#include <array>
#include <cerrno>
#include <fcntl.h>
#include <iconv.h>
#include <sys/stat.h>
#include <unistd.h>

namespace textfile {

namespace {

// Windows-1250 is a single-byte code page: glibc's iconv decodes each of the 256 bytes once,
// and both directions are then table look-ups (the way back over all 65,536 UTF-16 code units,
// -1 for those the code page lacks). The five bytes that the code page leaves undefined map
// to the code points of the same value, as Windows itself decodes them, so every byte
// survives a round trip.
struct Cp1250Table {
    std::array<char16_t, 256> toUnicode{};
    std::array<qint16, 0x10000> fromUnicode;

    Cp1250Table()
    {
        fromUnicode.fill(-1);
        iconv_t cd = iconv_open("UTF-16LE", "CP1250");
        for (int b = 0; b < 256; ++b) {
            char16_t unit = char16_t(b);
            if (cd != iconv_t(-1)) {
                char in = char(b);
                char out[8];
                char *inPtr = &in;
                char *outPtr = out;
                size_t inLeft = 1;
                size_t outLeft = sizeof out;
                iconv(cd, nullptr, nullptr, nullptr, nullptr);
                if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != size_t(-1) && outLeft == sizeof out - 2)
                    unit = char16_t(static_cast<unsigned char>(out[0]) | (static_cast<unsigned char>(out[1]) << 8));
            }
            toUnicode[b] = unit;
            fromUnicode[unit] = qint16(b);
        }
        if (cd != iconv_t(-1))
            iconv_close(cd);
    }
};

const Cp1250Table &table()
{
    static const Cp1250Table t;
    return t;
}

bool startsWithByteOrderMark(const QByteArray &bytes)
{
    return bytes.startsWith("\xEF\xBB\xBF") || bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF");
}

// Whether Windows-1250 holds the UTF-16 code unit; a surrogate (half of a character outside
// the Basic Multilingual Plane) it never does.
bool writable(QChar c)
{
    return table().fromUnicode[c.unicode()] >= 0;
}

// What a character that a file decodes to as UTF-8 tells about the file's encoding.
enum class Evidence : quint8 {
    // A character that Windows-1250 bytes happening to form UTF-8 decode to: the two bytes of a
    // capital such as "Ý", "Í", "Ů" or "Ó" followed by "Š", "Ž", a quote or a no-break space
    // form Latin Extended-B, IPA, combining marks, Cyrillic, Armenian, Hebrew, Arabic, Syriac;
    // a lowercase letter followed by two such bytes ("íšť") forms a Hangul syllable or a CJK
    // ideograph.
    Foreign,
    // A sign a Czech bank may hold.
    Sign,
    // A Czech letter: in Windows-1250, its two bytes are "Ă", "Ä" or "Ĺ" followed by a sign,
    // which no Czech text holds.
    CzechLetter,
};

// The evidence of every character below U+0800 (two bytes in UTF-8, whose first byte
// Windows-1250 reads as a capital letter, or as "×" or "ß").
struct TwoByteEvidence {
    std::array<Evidence, 0x800> of{};

    TwoByteEvidence()
    {
        const auto &t = table();
        const auto mark = [this](char32_t from, char32_t to, Evidence e) {
            for (char32_t c = from; c <= to; ++c)
                of[c] = e;
        };
        // Latin-1's signs and letters ("°", "²", "½", "×", "ä"), with Windows-1250's own
        // (its letters, "ˇ", "˝"), but not the control characters U+0080 to U+009F.
        mark(0xA0, 0xFF, Evidence::Sign);
        for (char32_t c = 0x100; c < 0x800; ++c)
            if (t.fromUnicode[c] >= 0)
                of[c] = Evidence::Sign;
        mark(0x2C6, 0x2C6, Evidence::Sign); // "ˆ"
        mark(0x2DA, 0x2DA, Evidence::Sign); // "˚"
        mark(0x2DC, 0x2DC, Evidence::Sign); // "˜"
        // Greek letters as physics and mathematics use them ("Ω", "α", "π", "ϑ", "ϕ", "ϵ").
        // The rest of the Greek block stays out: "Ď" followed by a closing quote, an
        // apostrophe, a dash, a no-break space or "Š", "Ť", "Ž" forms one of its signs or
        // accented letters, and "Í" followed by "°", "±" or "»" one of its archaic letters.
        mark(0x391, 0x3A9, Evidence::Sign);
        mark(0x3B1, 0x3C9, Evidence::Sign);
        mark(0x3D1, 0x3D1, Evidence::Sign);
        mark(0x3D5, 0x3D5, Evidence::Sign);
        mark(0x3F5, 0x3F5, Evidence::Sign);
        for (const char16_t c : u"áčďéěíňóřšťúůýžÁČĎÉĚÍŇÓŘŠŤÚŮÝŽ")
            if (c != 0)
                of[c] = Evidence::CzechLetter;
    }
};

Evidence evidence(char32_t c)
{
    static const TwoByteEvidence twoBytes;
    if (c < 0x800)
        return twoBytes.of[c];
    // Three bytes in UTF-8 below U+10000, which Windows-1250 reads as a lowercase letter and
    // two signs. For the blocks taken here that is "â", a letter no Czech word holds (U+2000 to
    // U+2FFF), or "ď" followed by "¬", "¸", "»" or "ż", which no Czech word holds either.
    if ((c >= 0x2000 && c < 0x2C00) // punctuation (zero-width spaces included), super- and
                                    // subscripts, currency, letterlike signs, number forms,
                                    // arrows, mathematical operators, technical and
                                    // geometric signs, dingbats
        || (c >= 0x2E00 && c < 0x2E80) // supplemental punctuation
        || (c >= 0xFB00 && c <= 0xFB06) // the ligatures "ﬁ", "ﬂ" of text copied from a PDF
        || (c >= 0xFE00 && c <= 0xFE0F) // variation selectors (an emoji's presentation)
        || c == 0xFEFF || c == 0xFFFC || c == 0xFFFD)
        return Evidence::Sign;
    // Four bytes, every character outside the Basic Multilingual Plane (emoji, mathematical
    // letters): Windows-1250 reads them as "đ", "ń", "ň", "ó" or "ô" followed by three signs.
    if (c >= 0x10000)
        return Evidence::Sign;
    return Evidence::Foreign;
}

// Decodes strict UTF-8 (no overlong forms, no surrogates, nothing past U+10FFFF) in one pass,
// provided that the text it gives is what a Czech bank written as UTF-8 holds: a Czech letter,
// or else only signs that a Czech bank may hold. False as soon as the bytes are no UTF-8, and
// at the end when neither holds.
bool decodeCzechUtf8(const QByteArray &bytes, QString *text)
{
    const auto *in = reinterpret_cast<const unsigned char *>(bytes.constData());
    const qsizetype n = bytes.size();
    QString out(n, Qt::Uninitialized); // a character takes no more UTF-16 units than bytes
    char16_t *o = reinterpret_cast<char16_t *>(out.data());
    qsizetype length = 0;
    bool czech = false;
    bool foreign = false;
    const auto continuation = [&](qsizetype i) { return i < n && (in[i] & 0xC0) == 0x80; };
    for (qsizetype i = 0; i < n;) {
        const unsigned char b = in[i];
        char32_t c;
        if (b < 0x80) {
            o[length++] = b;
            ++i;
            continue;
        }
        if (b >= 0xC2 && b <= 0xDF) {
            if (!continuation(i + 1))
                return false;
            c = char32_t(b & 0x1F) << 6 | (in[i + 1] & 0x3F);
            i += 2;
        } else if (b >= 0xE0 && b <= 0xEF) {
            if (!continuation(i + 1) || !continuation(i + 2))
                return false;
            c = char32_t(b & 0x0F) << 12 | char32_t(in[i + 1] & 0x3F) << 6 | (in[i + 2] & 0x3F);
            if (c < 0x800 || (c >= 0xD800 && c <= 0xDFFF))
                return false;
            i += 3;
        } else if (b >= 0xF0 && b <= 0xF4) {
            if (!continuation(i + 1) || !continuation(i + 2) || !continuation(i + 3))
                return false;
            c = char32_t(b & 0x07) << 18 | char32_t(in[i + 1] & 0x3F) << 12 | char32_t(in[i + 2] & 0x3F) << 6 |
                (in[i + 3] & 0x3F);
            if (c < 0x10000 || c > 0x10FFFF)
                return false;
            i += 4;
        } else {
            return false; // a stray continuation byte or an invalid first byte
        }
        if (!czech) {
            const Evidence e = evidence(c);
            czech = e == Evidence::CzechLetter;
            foreign = foreign || e == Evidence::Foreign;
        }
        if (c >= 0x10000) {
            o[length++] = QChar::highSurrogate(c);
            o[length++] = QChar::lowSurrogate(c);
        } else {
            o[length++] = char16_t(c);
        }
    }
    if (!czech && foreign)
        return false;
    out.truncate(length);
    *text = std::move(out);
    return true;
}

} // namespace

QString decode(const QByteArray &bytes)
{
    // ASCII is the same in both encodings.
    if (QtPrivate::isAscii(QLatin1StringView(bytes)))
        return QString::fromLatin1(bytes);
    QString text;
    if (!startsWithByteOrderMark(bytes) && decodeCzechUtf8(bytes, &text))
        return text;
    const auto &t = table();
    text = QString(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    for (qsizetype i = 0; i < bytes.size(); ++i)
        out[i] = QChar(t.toUnicode[static_cast<unsigned char>(bytes[i])]);
    return text;
}

QStringList splitLines(const QString &text)
{
    QStringList lines;
    lines.reserve(text.size() / 32 + 1);
    const QStringView all(text);
    const char16_t *begin = all.utf16();
    const char16_t *const end = begin + all.size();
    // Each line is found with the library's vectorised search and copied once.
    for (const char16_t *start = begin; start < end;) {
        const char16_t *found = QtPrivate::qustrchr(QStringView(start, end), u'\n');
        const bool lineEnd = found != end;
        QStringView line(start, found);
        start = lineEnd ? found + 1 : end;
        if (lineEnd && line.endsWith(u'\r'))
            line.chop(1); // CR LF
        if (QtPrivate::qustrchr(line, u'\r') != line.utf16() + line.size()) {
            // A CR alone is dropped; the line goes on.
            QString joined = line.toString();
            joined.remove(u'\r');
            if (lineEnd || !joined.isEmpty())
                lines << joined;
        } else if (lineEnd || !line.isEmpty()) {
            lines << line.toString();
        }
    }
    return lines;
}

bool readFile(const QString &path, QByteArray *bytes)
{
    bytes->clear();
    if (path.isEmpty())
        return false;
    // Opening without blocking returns at once also for a FIFO that no one writes to; what
    // was opened is then asked what it is, so a link to a device or a FIFO is refused too.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return false;
    }
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    *bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        bytes->clear();
        return false;
    }
    return true;
}

bool readLines(const QString &path, QStringList *lines)
{
    lines->clear();
    QByteArray bytes;
    if (!readFile(path, &bytes))
        return false;
    *lines = splitLines(decode(bytes));
    return true;
}

QByteArray encode(const QString &text)
{
    const auto &t = table();
    QByteArray bytes(text.size(), Qt::Uninitialized);
    char *out = bytes.data();
    qsizetype length = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i; // one character outside the code page, one "?"
        const qint16 b = t.fromUnicode[c.unicode()];
        out[length++] = b >= 0 ? char(b) : '?';
    }
    bytes.truncate(length);
    return bytes;
}

QString unwritableCharacters(const QString &text)
{
    QString found;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        QString character(c);
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            character += text[++i];
        else if (writable(c))
            continue;
        if (!found.contains(character))
            found += character;
    }
    return found;
}

QByteArray encodeLines(const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines) {
        bytes += encode(line);
        bytes += "\r\n";
    }
    return bytes;
}

QStringList readBack(const QStringList &lines)
{
    return splitLines(decode(encodeLines(lines)));
}

namespace {

std::function<void()> &writeObserver()
{
    static std::function<void()> observer;
    return observer;
}

void tellWritten()
{
    if (writeObserver())
        writeObserver()();
}

// A name for the temporary file in the folder of `target` (bytes as the file system takes
// them), short whatever the target's length, so that it fits wherever the target's name fits.
QByteArray temporaryName(const QByteArray &target)
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QByteArray name = target.left(target.lastIndexOf('/') + 1) + ".Examoid2_";
    for (int i = 0; i < 12; ++i)
        name += letters[QRandomGenerator::system()->bounded(int(sizeof letters - 1))];
    return name + ".tmp";
}

// The folder that holds `target`, as open() takes it.
QByteArray folderOf(const QByteArray &target)
{
    const qsizetype slash = target.lastIndexOf('/');
    return slash < 0 ? QByteArray(".") : target.left(slash + 1);
}

// The errors with which a file system, or a kernel, that cannot make a file without a name
// refuses O_TMPFILE.
bool namelessFilesRefused(int error)
{
    return error == EOPNOTSUPP || error == EISDIR || error == EINVAL || error == ENOSYS;
}

} // namespace

void setWriteObserver(std::function<void()> written)
{
    writeObserver() = std::move(written);
}

AtomicWrite::AtomicWrite(const QString &path, Name name) : m_path(path)
{
    if (name == Name::UserChosen) {
        m_file = std::make_unique<QSaveFile>(path);
        m_file->setDirectWriteFallback(false);
    }
}

AtomicWrite::~AtomicWrite()
{
    // Never committed: the old file stays.
    if (m_file && m_file->isOpen())
        m_file->cancelWriting();
    dropTemporary();
}

void AtomicWrite::dropTemporary()
{
    // A file without a name goes with its last descriptor.
    if (m_own) {
        m_own->close();
        m_own.reset();
    }
    if (!m_temporary.isEmpty()) {
        ::unlink(m_temporary.constData());
        m_temporary.clear();
    }
}

bool AtomicWrite::open()
{
    if (m_file)
        return m_file->open(QIODevice::WriteOnly);
    return openOwnName();
}

bool AtomicWrite::openOwnName()
{
    if (m_own || m_path.isEmpty() || m_path.endsWith(QLatin1Char('/')))
        return false;
    const QByteArray target = QFile::encodeName(m_path);

    // What stands under the name itself, a link not followed. A regular file that the user may
    // not write is not replaced behind the user's back. Only the user's own regular file hands
    // on its permission bits, and only those of reading, writing and running.
    struct stat old {};
    bool ownMode = false;
    if (::lstat(target.constData(), &old) == 0 && S_ISREG(old.st_mode)) {
        if (::faccessat(AT_FDCWD, target.constData(), W_OK, AT_EACCESS | AT_SYMLINK_NOFOLLOW) != 0)
            return false;
        ownMode = old.st_uid == ::geteuid();
    }
    // The file is made with no more permissions than it is to have (the umask applies), so
    // nothing can open it for more while it is being written.
    const mode_t mode = ownMode ? (old.st_mode & 0777) : 0666;

    // A file without a name cannot be reached by anyone else, and it vanishes with the
    // program if the program dies before the file is whole.
    int fd = ::open(folderOf(target).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
    if (fd < 0 && !namelessFilesRefused(errno))
        return false;
    m_nameless = fd >= 0;
    // Where the file system cannot do that, the temporary file is named and made here and now
    // or not at all (O_EXCL): nothing that stands under its name, a link least of all, is ever
    // opened.
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        m_temporary = temporaryName(target);
        fd = ::open(m_temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0) {
        m_temporary.clear();
        return false;
    }
    // The umask may have taken bits that the user's own file has.
    if (ownMode)
        ::fchmod(fd, mode);
    m_own = std::make_unique<QFile>();
    if (!m_own->open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        m_own.reset();
        dropTemporary();
        return false;
    }
    return true;
}

QIODevice *AtomicWrite::device()
{
    if (m_file)
        return m_file.get();
    return m_own.get();
}

bool AtomicWrite::commit()
{
    if (!m_file) {
        if (!commitOwnName())
            return false;
        tellWritten();
        return true;
    }
    // The explicit flush matters: a write that the disk cuts short shows up only there, and a
    // commit without it would put the shortened file in place of the old one.
    if (!m_file->isOpen() || m_file->error() != QFileDevice::NoError || !m_file->flush()
        || m_file->size() != m_file->pos()) {
        m_file->cancelWriting();
        m_file->commit();
        return false;
    }
    if (!m_file->commit())
        return false;
    tellWritten();
    return true;
}

int AtomicWrite::linkNameless(const QByteArray &name)
{
    const int fd = m_own->handle();
    // Linking the descriptor itself needs a privilege that not every kernel grants an ordinary
    // user; the descriptor's entry in /proc does the same for everyone. Neither replaces nor
    // follows what stands under the name: then it fails with EEXIST.
    if (::linkat(fd, "", AT_FDCWD, name.constData(), AT_EMPTY_PATH) == 0)
        return 0;
    if (errno == EEXIST)
        return EEXIST;
    const QByteArray viaProc = "/proc/self/fd/" + QByteArray::number(fd);
    if (::linkat(AT_FDCWD, viaProc.constData(), AT_FDCWD, name.constData(), AT_SYMLINK_FOLLOW) == 0)
        return 0;
    return errno;
}

bool AtomicWrite::nameNameless()
{
    // Where nothing stands under the name, the finished file is linked straight under it: there
    // is no moment at which it has any other name.
    const QByteArray target = QFile::encodeName(m_path);
    const int error = linkNameless(target);
    if (error != EEXIST)
        return error == 0;
    // Something stands there (the file it replaces, a link, or whatever appeared meanwhile):
    // the file takes a hidden temporary name, which commitOwnName renames over it.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QByteArray name = temporaryName(target);
        const int error = linkNameless(name);
        if (error == 0) {
            m_temporary = name;
            return true;
        }
        if (error != EEXIST)
            return false;
    }
    return false;
}

bool AtomicWrite::commitOwnName()
{
    if (!m_own || !m_own->isOpen())
        return false;
    // As for the user's files: a write cut short shows up at the flush at the latest; the data
    // reaches the disk before the file gets a name, so no name ever holds a part of the file.
    const bool whole = m_own->error() == QFileDevice::NoError && m_own->flush() && m_own->size() == m_own->pos()
        && ::fsync(m_own->handle()) == 0;
    const bool named = whole && (!m_nameless || nameNameless());
    m_own->close();
    const bool closed = named && m_own->error() == QFileDevice::NoError;
    m_own.reset();
    const QByteArray target = QFile::encodeName(m_path);
    if (named && m_temporary.isEmpty()) {
        // Linked straight under the name: only a failed close undoes it.
        if (!closed)
            ::unlink(target.constData());
        return closed;
    }
    // rename(2) replaces the entry under the name, a link included, and never follows it.
    if (!closed || ::rename(m_temporary.constData(), target.constData()) != 0) {
        dropTemporary();
        return false;
    }
    m_temporary.clear();
    return true;
}

bool writeBytes(const QString &path, const QByteArray &bytes, Name name)
{
    AtomicWrite file(path, name);
    return file.open() && file.device()->write(bytes) == bytes.size() && file.commit();
}

bool writeLines(const QString &path, const QStringList &lines, Name name)
{
    return writeBytes(path, encodeLines(lines), name);
}

} // namespace textfile
