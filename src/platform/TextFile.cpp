#include "platform/TextFile.h"

#include <QFile>
#include <QHash>
#include <QSaveFile>
#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <cerrno>
#include <iconv.h>

namespace textfile {

namespace {

// Windows-1250 is a single-byte code page: glibc's iconv decodes each of the 256 bytes once,
// and both directions are then table look-ups. The five bytes that the code page leaves
// undefined map to the code points of the same value, as Windows itself decodes them, so
// every byte survives a round trip.
struct Cp1250Table {
    std::array<char16_t, 256> toUnicode{};
    QHash<char16_t, unsigned char> fromUnicode;

    Cp1250Table()
    {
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
            fromUnicode.insert(unit, static_cast<unsigned char>(b));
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

bool hasNonAscii(const QByteArray &bytes)
{
    for (char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80)
            return true;
    return false;
}

bool startsWithByteOrderMark(const QByteArray &bytes)
{
    return bytes.startsWith("\xEF\xBB\xBF") || bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF");
}

// Whether Windows-1250 holds the UTF-16 code unit; a surrogate (half of a character outside
// the Basic Multilingual Plane) it never does.
bool writable(QChar c)
{
    return !c.isSurrogate() && table().fromUnicode.contains(c.unicode());
}

} // namespace

QString decode(const QByteArray &bytes)
{
    if (!startsWithByteOrderMark(bytes) && hasNonAscii(bytes)) {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        QString text = utf8.decode(bytes);
        if (!utf8.hasError() && std::all_of(text.cbegin(), text.cend(), writable))
            return text;
    }
    const auto &t = table();
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    for (qsizetype i = 0; i < bytes.size(); ++i)
        out[i] = QChar(t.toUnicode[static_cast<unsigned char>(bytes[i])]);
    return text;
}

QStringList splitLines(const QString &text)
{
    QStringList lines;
    QString current;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('\n')) {
            lines << current;
            current.clear();
        } else if (c == QLatin1Char('\r')) {
            if (i + 1 < n && text[i + 1] == QLatin1Char('\n')) {
                lines << current;
                current.clear();
                ++i;
            }
            // A CR alone is dropped; the line goes on.
        } else {
            current += c;
        }
    }
    if (!current.isEmpty())
        lines << current;
    return lines;
}

bool readLines(const QString &path, QStringList *lines)
{
    lines->clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return false;
    *lines = splitLines(decode(bytes));
    return true;
}

QByteArray encode(const QString &text)
{
    const auto &t = table();
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i; // one character outside the code page, one "?"
        auto it = t.fromUnicode.constFind(c.unicode());
        bytes.append(it != t.fromUnicode.constEnd() && !c.isSurrogate() ? char(it.value()) : '?');
    }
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

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // The explicit flush matters: a write that the disk cuts short shows up only there, and a
    // commit without it would put the shortened file in place of the old one.
    if (file.write(bytes) != bytes.size() || !file.flush() || file.size() != bytes.size()) {
        file.cancelWriting();
        file.commit();
        return false;
    }
    return file.commit();
}

bool writeLines(const QString &path, const QStringList &lines)
{
    return writeBytes(path, encodeLines(lines));
}

} // namespace textfile
