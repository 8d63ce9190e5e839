#include "platform/QtPlatform.h"

#include "platform/PictureDialog.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QTranslator>
#include <QUrl>

namespace {

// Message boxes carry the program's name, the OK boxes as well as the yes/no boxes.
const QString kTitulek = QStringLiteral("Examoid2");

} // namespace

void QtPlatform::showMessage(const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon, kTitulek, text, QMessageBox::Ok, m_parent);
    box.exec();
}

bool QtPlatform::askYesNo(const QString &text, const QString &caption)
{
    QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::Yes | QMessageBox::No, m_parent);
    box.button(QMessageBox::Yes)->setText(QStringLiteral("Ano"));
    box.button(QMessageBox::No)->setText(QStringLiteral("Ne"));
    return box.exec() == QMessageBox::Yes;
}

QTranslator *QtPlatform::installCzechQtTranslation()
{
    auto *translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QLocale(QLocale::Czech, QLocale::CzechRepublic), QStringLiteral("qtbase"),
                          QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))
        || !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return nullptr;
    }
    return translator;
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

QString QtPlatform::chosenFile(const QString &path)
{
    if (path.isEmpty())
        return QString();
    // Like the Windows dialogs, choosing a file makes its folder the current directory:
    // relative picture paths, the header file and saved file names depend on it.
    const QFileInfo info(path);
    QDir::setCurrent(info.absolutePath());
    return info.absoluteFilePath();
}

QString QtPlatform::openFileDialog(const QString &filter)
{
    return chosenFile(QFileDialog::getOpenFileName(m_parent, QString(), QDir::currentPath(), qtFilter(filter)));
}

QString QtPlatform::openPictureDialog(const QString &filter)
{
    // The pictures of a bank usually lie together, so the dialog opens where the last one was
    // chosen; at first, and once a bank or header dialog has moved the current directory, it
    // opens in the current directory (the folder of the bank).
    const QString adresar = QDir::currentPath();
    PictureDialog dialog(m_parent, qtFilter(filter), m_adresarObrazku == adresar ? m_slozkaObrazku : adresar);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    // The current directory stays where it is: the picture's path is stored relative to it,
    // and the header file and the saved bank are found there too.
    const QFileInfo obrazek(dialog.selectedFiles().constFirst());
    m_slozkaObrazku = obrazek.absolutePath();
    m_adresarObrazku = adresar;
    return obrazek.absoluteFilePath();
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
