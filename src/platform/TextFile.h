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

// Bytes of a file to text. A file without a byte-order mark that is valid UTF-8 (characters
// outside the Basic Multilingual Plane included) and holds non-ASCII characters is taken as
// UTF-8, what text editors write, when what it decodes to is what a Czech bank holds: a Czech
// letter ("ř" is C5 99), or else only signs that a Czech text may hold, also those that
// Windows-1250 cannot ("Ω", "²", "→", a zero-width space, an emoji). Every other file, one that
// begins with a byte-order mark included, is Windows-1250. So a Windows-1250 file whose bytes
// happen to form valid UTF-8 stays Windows-1250: such bytes are a capital followed by "Š", "Ž",
// a quote or the like ("ÝŠ" is DD 8A, a Syriac letter in UTF-8), or a lowercase letter followed
// by two of them ("íšť", a Hangul syllable), which decode to letters of other scripts or to
// combining marks, not to Czech letters or signs.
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
// mixed encodings, saved again, can do that: "Ăˇ" is written as C3 A1, which reads as "á").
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
    // exists or not. A regular file under the name that the user may not write is refused
    // and stays as it was.
    ProgramChosen,
};

// A file written atomically as it is produced: open(), write through device(), commit(). The
// file is replaced only when all of it has reached the disk, so a failed or cancelled write
// keeps the old file.
//
// A file the user chose is written to a temporary file beside the file it replaces (QSaveFile,
// which follows a link under the name) and renamed over it.
//
// A name the program chose itself is written as a file without a name in the name's folder
// (O_TMPFILE), and only once all of it is on the disk does it get a name: where nothing stands
// under the name, it is linked straight under it; where something does (the file it replaces,
// a link), it is linked under a hidden temporary name in that folder for the moment of the
// rename over the name, never over what a link there leads to. A program killed while it
// writes so leaves no file but finished ones behind. Where the file system cannot make a file
// without a name, a named temporary file in the folder, made afresh (never one that stood
// there), is the fallback; it is removed when the write fails, though a program killed
// meanwhile leaves it.
// The new file takes the permission bits (never set-id or sticky bits) of the user's own
// regular file that it replaces, and otherwise those of a new file (0666 less the umask), so
// that a file someone else left open to all does not pass that on. open() refuses a regular
// file under the name that the user may not write, writing nothing.
class AtomicWrite {
public:
    explicit AtomicWrite(const QString &path, Name name = Name::UserChosen);
    ~AtomicWrite();
    AtomicWrite(const AtomicWrite &) = delete;
    AtomicWrite &operator=(const AtomicWrite &) = delete;

    bool open();
    QIODevice *device();
    // Puts the file in place; false (and the old file kept) when any of it failed to reach
    // the disk or it could not be put in place.
    bool commit();

private:
    bool openOwnName();
    bool commitOwnName();
    // Links the file without a name under `name`; 0, or the error (EEXIST when something
    // stands under the name).
    int linkNameless(const QByteArray &name);
    // Gives the finished file without a name its name, or the temporary name to rename.
    bool nameNameless();
    void dropTemporary();

    QString m_path;
    std::unique_ptr<QSaveFile> m_file; // a file the user chose
    std::unique_ptr<QFile> m_own;      // the new file of a name the program chose
    bool m_nameless = false;           // it was made without a name
    QByteArray m_temporary;            // the temporary name it has, if any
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
