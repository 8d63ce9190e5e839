/*
 * Implements the scripted platform: the two setters fill FIFO queues that the dialogs and yes/no
 * boxes consume in call order, and every call is recorded in its public list. The open-file and
 * picture dialogs both go through nextFile, so they share one file-name queue and one filter log.
 */
#include "FakePlatform.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

// A fixed clock gives tests a stable time; the executable folder defaults to the directory current
// at construction.
FakePlatform::FakePlatform()
    : now(QDate(2024, 3, 5), QTime(14, 7, 9)), executableDir(QDir::currentPath())
{
}

void FakePlatform::setNextFileName(const QString &fileName)
{
    m_fileNames.enqueue(fileName);
}

void FakePlatform::setNextAnswer(bool yes)
{
    m_answers.enqueue(yes);
}

void FakePlatform::showMessage(const QString &text)
{
    messages << text;
}

bool FakePlatform::askYesNo(const QString &text, const QString &caption)
{
    questions << text;
    questionCaptions << caption;
    // An unscripted box is still recorded, then fails the test and answers no.
    if (m_answers.isEmpty()) {
        ADD_FAILURE() << "Unexpected yes/no box: " << text.toStdString();
        return false;
    }
    return m_answers.dequeue();
}

QString FakePlatform::nextFile(const QString &filter)
{
    dialogFilters << filter;
    if (m_fileNames.isEmpty())
        return QString();
    // A relative name is resolved against the directory current when the dialog runs, not when it
    // was queued.
    return QFileInfo(m_fileNames.dequeue()).absoluteFilePath();
}

QString FakePlatform::openFileDialog(const QString &filter)
{
    const QString file = nextFile(filter);
    if (!file.isEmpty())
        QDir::setCurrent(QFileInfo(file).absolutePath());
    return file;
}

QString FakePlatform::openPictureDialog(const QString &filter)
{
    ++pictureDialogs;
    return nextFile(filter);
}

void FakePlatform::openDocument(const QString &path)
{
    openedDocuments << path;
}

QDateTime FakePlatform::currentTime()
{
    return now;
}

QString FakePlatform::executableFolder()
{
    return executableDir;
}
