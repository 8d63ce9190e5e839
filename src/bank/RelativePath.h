#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

#include <string>
#include <unordered_map>

// Picture paths: a question stores the path of its picture relative to the current directory
// at the time the picture was chosen.

// The path that leads from the directory mBasePath to the file mAbsPath, with "/" between
// its parts: "./" + the folders down to the file when the file lies in the directory or
// below it, otherwise one "../" for every level up to the deepest folder the two share,
// then the folders down to the file. Folder names are compared exactly; links are not
// followed. A relative argument is taken relative to the current directory.
QString fcAbsToRel(const QString &mAbsPath, const QString &mBasePath);

// A stored picture path in a form that opens here: banks written on Windows separate folders
// with "\", which becomes "/". When that path names nothing, each of its parts is matched
// without regard to letter case, as Windows matches them (an exact name wins; "." and ".."
// stay as they are); when some part matches nothing the path comes back as written, with "/".
// The stored path itself is left as it is.
QString fcCestaKOtevreni(const QString &mUlozenaCesta);

// The picture file a stored path names (found as fcCestaKOtevreni finds it), as its canonical
// path, so that every spelling of one file gives the same text. Empty when the path names no
// regular file: missing, a folder, a FIFO or a device. Every picture is opened through this,
// so nothing that could block the window is ever opened as a picture.
QString fcSouborObrazku(const QString &mUlozenaCesta);

// Keeps the listing of every folder that a lookup in another letter case reads, for as long
// as the object lives: one load with its walk, one assembly, one PDF run. Without it each
// path in another case lists its folders again, and a folder of thousands of files makes a
// bank of such paths slow; with it each folder is listed at most once, also for paths that
// name nothing. Objects nest: the outermost one keeps the listings, an inner one changes
// nothing. Files that appear during its life are still found when their name is written
// exactly; in another case they are found once the listings are dropped, which happens
// whenever the run waits for the user (procZapomenVypisy) and whenever the program has
// written a file.
class TPametSlozek {
public:
    TPametSlozek();
    ~TPametSlozek();
    TPametSlozek(const TPametSlozek &) = delete;
    TPametSlozek &operator=(const TPametSlozek &) = delete;

    // How many folders have been listed while this object kept the listings.
    int pocetVypisu() const { return m_vypisy; }

    // How many times a folder has been listed for a lookup in another letter case since the
    // program started, listings kept or not.
    static qint64 pocetCteniSlozek();

    // The active object forgets every listing it keeps: the folders may have changed since
    // (the user had the time to add a file while a message box or a dialog was open, or the
    // program wrote one). The next lookup lists the folder again.
    static void procZapomenVypisy();

    // The entry of the folder that `jmeno` names without regard to letter case (the first in
    // name order), or an empty text; the folder is listed when the active object does not hold
    // it yet, or every time when no object is alive.
    static QString fcPolozka(const QString &slozka, const QString &jmeno);

private:
    // Case-folded name -> the folder's first entry of that name in name order, both as the
    // file system spells them.
    using TVypis = std::unordered_map<std::string, std::string>;
    static TVypis fcVypis(const QString &slozka);
    static std::string fcKlic(const QByteArray &jmeno);

    QHash<QString, TVypis> m_slozky;
    int m_vypisy = 0;
    bool m_aktivni = false;
};
