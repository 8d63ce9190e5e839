#pragma once

#include "platform/Platform.h"

class QWidget;

// The real platform: Qt's message boxes and file dialogs, QDesktopServices, the system clock.
class QtPlatform : public Platform {
public:
    void setParentWindow(QWidget *window) { m_parent = window; }

    void showMessage(const QString &text) override;
    bool askYesNo(const QString &text, const QString &caption) override;
    QString openFileDialog(const QString &filter) override;
    QString openPictureDialog(const QString &filter) override;
    void openDocument(const QString &path) override;
    QDateTime currentTime() override;
    QString executableFolder() override;

    // Turns "Description|*.a|Other|*.b" into Qt's "Description (*.a);;Other (*.b)".
    static QString qtFilter(const QString &filter);

    // What follows a file dialog: like the Windows dialogs, choosing a file makes its folder the
    // current directory. Returns the chosen file's absolute path; an empty choice (the dialog
    // was cancelled) changes nothing and gives an empty string.
    static QString acceptChosenFile(const QString &chosen);

private:
    QString runDialog(const QString &filter);

    QWidget *m_parent = nullptr;
};
