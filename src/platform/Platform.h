#pragma once

#include <QDateTime>
#include <QString>

// Everything modal or outside the process goes through this interface: message
// boxes, file dialogs, handing a file to the desktop, the clock and the folder of
// the executable. The program uses the real implementation (QtPlatform); tests use
// a scripted fake.
class Platform {
public:
    virtual ~Platform() = default;

    // A modal message box with an OK button, titled with the program's name "Examoid2".
    virtual void showMessage(const QString &text) = 0;

    // A modal yes/no box with a caption; true for "yes".
    virtual bool askYesNo(const QString &text, const QString &caption) = 0;

    // The open-file dialog with a filter in the form "Description|pattern|Description|pattern".
    // Returns the absolute path of the chosen file, or an empty string when cancelled.
    // Choosing a file makes its folder the current directory.
    virtual QString openFileDialog(const QString &filter) = 0;

    // The picture dialog: as openFileDialog, for pictures, except that it leaves the current
    // directory where it is (the chosen picture's path is stored relative to it). It opens in
    // the folder of the picture chosen last while the current directory is the one that picture
    // was chosen from, and in the current directory otherwise.
    virtual QString openPictureDialog(const QString &filter) = 0;

    // Opens a file with the desktop's default application (PDF viewer, text editor).
    // The file name is never passed through a shell command line.
    virtual void openDocument(const QString &path) = 0;

    // The local date and time.
    virtual QDateTime currentTime() = 0;

    // The folder of the program's executable, without a trailing separator.
    virtual QString executableFolder() = 0;
};
