#include "platform/PictureDialog.h"

#include "platform/PictureFile.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QImageReader>
#include <QLabel>

PictureDialog::PictureDialog(QWidget *parent, const QString &qtFilter, const QString &slozka)
    : QFileDialog(parent, QString(), slozka.isEmpty() ? QDir::currentPath() : slozka, qtFilter),
      m_preview(new QLabel(this))
{
    // The preview pane needs Qt's own dialog; a desktop's native dialog cannot take it.
    setOption(QFileDialog::DontUseNativeDialog);
    setFileMode(QFileDialog::ExistingFile);
    setAcceptMode(QFileDialog::AcceptOpen);

    m_preview->setObjectName(QStringLiteral("nahledObrazku"));
    m_preview->setFixedSize(kPreviewSize, kPreviewSize);
    m_preview->setAlignment(Qt::AlignCenter);
    m_preview->setFrameShape(QFrame::StyledPanel);
    // Qt's file dialog lays itself out on a grid: the preview takes a column of its own to
    // the right of the file list.
    if (auto *grid = qobject_cast<QGridLayout *>(layout()))
        grid->addWidget(m_preview, 1, grid->columnCount(), grid->rowCount() - 1, 1);
    connect(this, &QFileDialog::currentChanged, this, &PictureDialog::showPreview);
    // Room for the file list beside the preview.
    resize(860, 460);
}

void PictureDialog::showPreview(const QString &path)
{
    m_preview->clear();
    // A pipe would block the reader until something writes to it; a folder has no picture.
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return;
    QImageReader reader(path);
    const QSize size = reader.size();
    if (size.isValid() && (size.width() > kPreviewSize || size.height() > kPreviewSize))
        reader.setScaledSize(size.scaled(kPreviewSize, kPreviewSize, Qt::KeepAspectRatio));
    // Scaled to fit the square pane as stored, then turned upright: it fits either way.
    const QImage image = picturefile::upright(reader.read(), picturefile::jpegHeader(path).orientation);
    if (!image.isNull())
        m_preview->setPixmap(QPixmap::fromImage(image));
}
