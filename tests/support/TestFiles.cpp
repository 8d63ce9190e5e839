#include "TestFiles.h"

#include "platform/TextFile.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <csignal>

namespace testfiles {

QString writeFile(const QString &path, const QByteArray &bytes)
{
    const QFileInfo info(path);
    QDir().mkpath(info.absolutePath());
    QFile file(info.absoluteFilePath());
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return QString();
    return info.absoluteFilePath();
}

QString writeCp1250Lines(const QString &path, const QStringList &lines)
{
    return writeFile(path, textfile::encodeLines(lines));
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

QString longText()
{
    return QStringLiteral("délka ").repeated(6667).left(40000);
}

QString writeJpeg(const QString &path, int width, int height)
{
    const QFileInfo info(path);
    QDir().mkpath(info.absolutePath());
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(40, 120, 200));
    if (!image.save(info.absoluteFilePath(), "JPEG"))
        return QString();
    return info.absoluteFilePath();
}

FileSizeLimit::FileSizeLimit(rlim_t bytes)
{
    std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &m_old);
    rlimit limited = m_old;
    limited.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limited);
}

FileSizeLimit::~FileSizeLimit()
{
    setrlimit(RLIMIT_FSIZE, &m_old);
}

} // namespace testfiles
