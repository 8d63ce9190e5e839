#include "PdfTools.h"

#include <QProcess>
#include <QStandardPaths>

namespace pdftools {

ToolOutput runTool(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    ToolOutput output;
    if (!process.waitForFinished(30000))
        return output;
    output.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    output.out = QString::fromUtf8(process.readAll());
    return output;
}

bool haveTools(std::initializer_list<const char *> names)
{
    for (const char *name : names)
        if (QStandardPaths::findExecutable(QString::fromLatin1(name)).isEmpty())
            return false;
    return true;
}

QList<QStringList> tableRows(const QString &output)
{
    QList<QStringList> rows;
    const QStringList lines = output.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (qsizetype i = 2; i < lines.size(); ++i)
        rows << lines[i].split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return rows;
}

} // namespace pdftools
