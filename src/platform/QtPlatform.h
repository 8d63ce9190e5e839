#pragma once

#include "platform/Platform.h"

class QTranslator;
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

    // Installs Qt's own Czech translation, so that file dialogs, standard buttons and the
    // edits' context menus speak Czech like the rest of the window. Returns the translator,
    // owned by the application, or nullptr when the translation is not installed.
    static QTranslator *installCzechQtTranslation();

    // Turns "Description|*.a|Other|*.b" into Qt's "Description (*.a);;Other (*.b)".
    static QString qtFilter(const QString &filter);

    // What follows the open-file dialog: the chosen file's folder becomes the current directory.
    // Returns the file's absolute path, or an empty string when nothing was chosen.
    static QString chosenFile(const QString &path);

private:
    QWidget *m_parent = nullptr;
    // The folder of the picture chosen last, and the current directory it was chosen from.
    QString m_slozkaObrazku;
    QString m_adresarObrazku;
};
