#pragma once

#include <QFileDialog>

class QLabel;

// The open-picture dialog: Qt's own file dialog with a preview of the selected picture beside
// the file list. Only regular files are previewed, so selecting a pipe or a device in the list
// never blocks the dialog.
class PictureDialog : public QFileDialog {
    Q_OBJECT
public:
    // Opens in the given folder; in the current directory when none is given.
    PictureDialog(QWidget *parent, const QString &qtFilter, const QString &slozka = QString());

    // The preview pane (its object name is "nahledObrazku"); empty when nothing is previewed.
    QLabel *preview() const { return m_preview; }

    // Shows the picture of the given path in the preview pane, scaled down to fit it.
    void showPreview(const QString &path);

    static constexpr int kPreviewSize = 220;

private:
    QLabel *m_preview;
};
