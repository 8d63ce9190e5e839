#pragma once

#include "platform/Platform.h"
#include "QtPrinters.h"

#include <QDateTime>
#include <QQueue>
#include <QString>
#include <QStringList>

// A scripted platform for tests. Dialogs answer from a queue (nothing queued means the
// dialog is cancelled), yes/no boxes answer from a queue (nothing queued fails the test),
// and every message and every opened document is recorded. Nothing ever blocks.
class FakePlatform : public Platform {
public:
    FakePlatform();

    // Queues the answer of the next open or picture dialog. Like the real dialogs, choosing a
    // file in the open dialog makes its folder the current directory; the picture dialog
    // leaves the current directory where it is.
    void setNextFileName(const QString &fileName);
    // Queues the answer of the next yes/no box.
    void setNextAnswer(bool yes);

    QStringList messages;         // every message box text, in order
    QStringList openedDocuments;  // every file handed to the desktop to open
    QDateTime now;                // what the clock reports
    QString executableDir;        // what the executable's folder reports

    QStringList questions;        // every yes/no box text, in order
    QStringList questionCaptions; // the caption of every yes/no box, in order
    QStringList dialogFilters;    // the filter of every open or picture dialog, in order
    int pictureDialogs = 0;       // how many of the dialogs were picture dialogs

    void showMessage(const QString &text) override;
    bool askYesNo(const QString &text, const QString &caption) override;
    QString openFileDialog(const QString &filter) override;
    QString openPictureDialog(const QString &filter) override;
    void openDocument(const QString &path) override;
    QDateTime currentTime() override;
    QString executableFolder() override;

private:
    QString nextFile(const QString &filter); // the next file's absolute path; empty when cancelled

    QQueue<QString> m_fileNames;
    QQueue<bool> m_answers;
};
