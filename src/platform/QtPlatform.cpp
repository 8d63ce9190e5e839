#include "platform/QtPlatform.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>

namespace {

// Message boxes without a caption of their own carry the executable's name.
QString applicationCaption()
{
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

} // namespace

void QtPlatform::showMessage(const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon, applicationCaption(), text, QMessageBox::Ok, m_parent);
    box.exec();
}

bool QtPlatform::askYesNo(const QString &text, const QString &caption)
{
    QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::Yes | QMessageBox::No, m_parent);
    box.button(QMessageBox::Yes)->setText(QStringLiteral("Ano"));
    box.button(QMessageBox::No)->setText(QStringLiteral("Ne"));
    return box.exec() == QMessageBox::Yes;
}

QString QtPlatform::qtFilter(const QString &filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList entries;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString patterns = parts[i + 1].split(QLatin1Char(';')).join(QLatin1Char(' '));
        const QString shown = QStringLiteral("(") + patterns + QLatin1Char(')');
        // A description that already names its patterns keeps them once.
        entries << (parts[i].endsWith(shown) ? parts[i] : parts[i] + QLatin1Char(' ') + shown);
    }
    return entries.join(QStringLiteral(";;"));
}

QString QtPlatform::acceptChosenFile(const QString &chosen)
{
    if (chosen.isEmpty())
        return QString();
    // Relative picture paths, the header file and saved file names depend on the current
    // directory.
    const QFileInfo info(chosen);
    QDir::setCurrent(info.absolutePath());
    return info.absoluteFilePath();
}

QString QtPlatform::runDialog(const QString &filter)
{
    return acceptChosenFile(QFileDialog::getOpenFileName(m_parent, QString(), QDir::currentPath(), qtFilter(filter)));
}

QString QtPlatform::openFileDialog(const QString &filter)
{
    return runDialog(filter);
}

QString QtPlatform::openPictureDialog(const QString &filter)
{
    return runDialog(filter);
}

void QtPlatform::openDocument(const QString &path)
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
}

QDateTime QtPlatform::currentTime()
{
    return QDateTime::currentDateTime();
}

QString QtPlatform::executableFolder()
{
    return QCoreApplication::applicationDirPath();
}
