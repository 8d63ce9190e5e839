#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QIODevice;
class QFile;
class QSaveFile;

// The program's text files (question banks, test headers): 8-bit Windows-1250 text
// without a byte-order mark, every written line ended by CR LF.
namespace textfile {

// Bytes of a file to text. A file without a byte-order mark that is valid UTF-8, holds
// non-ASCII characters and decodes only to characters that Windows-1250 can hold is taken
// as UTF-8 (what Linux editors write); every other file, one that begins with a byte-order
// mark included, as Windows-1250. So a Windows-1250 file whose bytes happen to form valid
// UTF-8 ("ÝŠ" is DD 8A) is not misread, and the bytes of a UTF-8 file that Windows-1250
// could not save pass through a save unchanged.
QString decode(const QByteArray &bytes);

// Text to lines. CR LF and a bare LF end a line; a CR not followed by LF is dropped and the
// line goes on after it; a last line without a line end still counts, while a line end at the
// very end adds no empty line.
QStringList splitLines(const QString &text);

// Reads a whole regular file. False (and no bytes) when it cannot be opened or read, and when
// the path names no regular file: a FIFO, a device or a folder is never read, and nothing
// waits on it (a FIFO without a writer would block for ever, a device may never end).
bool readFile(const QString &path, QByteArray *bytes);

// Reads a whole text file into lines (readFile, decode, splitLines); false (and no lines) when
// it cannot be opened or read or is no regular file.
bool readLines(const QString &path, QStringList *lines);

// Text to Windows-1250. A character that Windows-1250 cannot hold is written as "?".
QByteArray encode(const QString &text);

// The distinct characters of the text that Windows-1250 cannot hold, in order of first
// appearance (a character outside the Basic Multilingual Plane stays whole).
QString unwritableCharacters(const QString &text);

// The lines in Windows-1250, CR LF after every line, the last one included.
QByteArray encodeLines(const QStringList &lines);

// The lines as they read back from a file that holds them as encodeLines writes them, read by
// decode's rule. They differ from the lines written where a character is one that Windows-1250
// cannot hold (it comes back as "?"), and everywhere a non-ASCII character stands when the
// bytes written happen to form UTF-8 that decode takes for UTF-8 (text read from a file of
// mixed encodings, saved again, can do that).
QStringList readBack(const QStringList &lines);

// Whose name a file is written under, which decides what a symbolic link standing under
// that name means.
enum class Name {
    // A file the user chose and saves over (a bank, a header): a link under the name is the
    // user's own, and the file it leads to is replaced, as every editor does.
    UserChosen,
    // A name the program makes up itself (the font file, "Hlavicka.txt", a new bank or header
    // file, the PDF files), in a folder others may write to: a link under the name is itself
    // replaced by the new regular file and the file it leads to is never touched, whether it
    // exists or not.
    ProgramChosen,
};

// A file written atomically as it is produced: open(), write through device(), commit(). The
// file is replaced only when all of it has reached the disk, so a failed or cancelled write
// keeps the old file. The new file is first written under a temporary name that nothing else
// holds; for a name the program chose itself that file lies in the name's own folder and is
// renamed over the name, never over what a link there leads to.
class AtomicWrite {
public:
    explicit AtomicWrite(const QString &path, Name name = Name::UserChosen);
    ~AtomicWrite();
    AtomicWrite(const AtomicWrite &) = delete;
    AtomicWrite &operator=(const AtomicWrite &) = delete;

    bool open();
    QIODevice *device();
    // Puts the file in place; false (and the old file kept) when any of it failed to reach
    // the disk.
    bool commit();

private:
    bool commitOwnName();
    void dropTemporary();

    QString m_path;
    std::unique_ptr<QSaveFile> m_file; // a file the user chose
    std::unique_ptr<QFile> m_own;      // the temporary file of a name the program chose
    QByteArray m_temporary;            // its name
};

// Writes the bytes atomically: the file is replaced only when all of it has been written,
// so a failed write keeps the old file. False when the file could not be written.
bool writeBytes(const QString &path, const QByteArray &bytes, Name name = Name::UserChosen);

// encodeLines + writeBytes.
bool writeLines(const QString &path, const QStringList &lines, Name name = Name::UserChosen);

// Runs `written` after every file this program has put in place, so that what keeps a folder's
// listing learns that the folder changed; an empty function stops it. One at a time.
void setWriteObserver(std::function<void()> written);

} // namespace textfile
