/*
 * Runs the PDF readers as child processes and turns their printed text into values tests can
 * compare. Every reader goes through runTool, which merges standard output and error and turns a
 * failed start or a timeout into a test failure with exit code -1. The other functions parse that
 * text with regular expressions or by splitting at blanks, and expectSoundPdf joins the qpdf,
 * pdfinfo and pdffonts checks for one file.
 */
#include "PdfTools.h"

#include "QtPrinters.h"

#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace pdftools {

ToolOutput runTool(const QString &program, const QStringList &arguments)
{
    QProcess process;
    // With both channels merged, the text a failure message prints also holds what the tool wrote
    // to standard error.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    ToolOutput output;
    if (!process.waitForStarted(30000)) {
        ADD_FAILURE() << program.toStdString() << " could not be started (" << process.errorString().toStdString()
                      << "); the set-up installs poppler-utils and qpdf";
        return output;
    }
    if (!process.waitForFinished(30000)) {
        ADD_FAILURE() << program.toStdString() << " did not finish within 30 s";
        process.kill();
        // The killed process is waited for, so it has ended before the empty output is returned.
        process.waitForFinished();
        return output;
    }
    // A crash counts as -1, so an exit code of 0 means a normal exit with status 0.
    output.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    output.out = QString::fromUtf8(process.readAll());
    return output;
}

QList<QStringList> tableRows(const QString &output)
{
    QList<QStringList> rows;
    const QStringList lines = output.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Starting at index 2 skips the two header lines, the column titles and the dashes under them.
    for (qsizetype i = 2; i < lines.size(); ++i)
        rows << lines[i].split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return rows;
}

int pdfPages(const QString &file)
{
    const ToolOutput info = runTool(QStringLiteral("pdfinfo"), {file});
    // The count is taken only when pdfinfo exits with 0 and its output has a "Pages:" line ending
    // in a newline.
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Pages: +(\\d+)\n")).match(info.out);
    return info.exitCode == 0 && m.hasMatch() ? m.captured(1).toInt() : -1;
}

QString pdfText(const QString &file)
{
    // The output file "-" makes pdftotext print to standard output, where runTool collects it.
    const ToolOutput text =
        runTool(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), file, QStringLiteral("-")});
    EXPECT_EQ(text.exitCode, 0) << text.out.toStdString();
    return text.out;
}

QList<Word> pdfWords(const QString &file)
{
    const ToolOutput boxes = runTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-enc"),
                                                                   QStringLiteral("UTF-8"), file, QStringLiteral("-")});
    EXPECT_EQ(boxes.exitCode, 0) << boxes.out.toStdString();
    // The "<page " alternative has no groups, so a match of it leaves every capture null and only
    // marks the start of a new page.
    static const QRegularExpression tag(
        QStringLiteral("<page |<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">"
                       "([^<]*)</word>"));
    QList<Word> words;
    int page = 0;
    for (auto it = tag.globalMatch(boxes.out); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // The page counter starts at 0 and each page tag raises it, so the words of the first page
        // get page 1.
        if (m.captured(5).isNull() && m.captured(1).isNull()) {
            ++page;
            continue;
        }
        QString text = m.captured(5);
        // "&amp;" is replaced last, so "&amp;lt;" becomes "&lt;" and not "<".
        text.replace(QLatin1String("&lt;"), QLatin1String("<"))
            .replace(QLatin1String("&gt;"), QLatin1String(">"))
            .replace(QLatin1String("&quot;"), QLatin1String("\""))
            .replace(QLatin1String("&apos;"), QLatin1String("'"))
            .replace(QLatin1String("&amp;"), QLatin1String("&"));
        words.append({page, text, m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                      m.captured(4).toDouble()});
    }
    return words;
}

void expectSoundPdf(const QString &file, int pages, BoldFace bold)
{
    // Every failure reported below is labelled with the file's name.
    SCOPED_TRACE(QFileInfo(file).fileName().toStdString());

    const ToolOutput check = runTool(QStringLiteral("qpdf"), {QStringLiteral("--check"), file});
    EXPECT_EQ(check.exitCode, 0) << check.out.toStdString();
    EXPECT_TRUE(check.out.contains(QLatin1String("No syntax or stream encoding errors found"))) << check.out.toStdString();

    // With a page range, pdfinfo gives the size of every page.
    const ToolOutput info = runTool(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"),
                                                                QStringLiteral("-l"), QStringLiteral("100000"), file});
    // ASSERT ends this function on failure, so the font checks are skipped when pdfinfo fails.
    ASSERT_EQ(info.exitCode, 0) << info.out.toStdString();
    EXPECT_TRUE(info.out.contains(QRegularExpression(QStringLiteral("(^|\n)Title: +Generátor otázek Examoid v2\n"))))
        << info.out.toStdString();
    EXPECT_TRUE(info.out.contains(QRegularExpression(QStringLiteral("\nPages: +%1\n").arg(pages))))
        << info.out.toStdString();
    EXPECT_TRUE(info.out.contains(QRegularExpression(QStringLiteral("\nCreationDate: +\\S")))) << info.out.toStdString();
    const QRegularExpression pageSize(QStringLiteral("\nPage +\\d+ size: +([^\n]*)"));
    QStringList sizes;
    for (auto it = pageSize.globalMatch(info.out); it.hasNext();)
        sizes << it.next().captured(1);
    // This is a list of `pages` copies, so it checks the number of pages as well as each size: 3
    // pages need exactly three A4 entries.
    EXPECT_EQ(sizes, QStringList(pages, QStringLiteral("595 x 842 pts (A4)"))) << info.out.toStdString();

    const ToolOutput fonts = runTool(QStringLiteral("pdffonts"), {file});
    ASSERT_EQ(fonts.exitCode, 0) << fonts.out.toStdString();
    const QList<QStringList> rows = tableRows(fonts.out);
    ASSERT_FALSE(rows.isEmpty()) << fonts.out.toStdString();
    bool boldFound = false;
    for (const QStringList &row : rows) {
        ASSERT_GE(row.size(), 6) << fonts.out.toStdString();
        EXPECT_TRUE(row[0].contains(QLatin1String("LiberationMono"))) << fonts.out.toStdString();
        // The entry is counted from the end because the font type may span several words. The last
        // five fields are emb, sub, uni and the object number and generation, so emb is at size -
        // 5.
        EXPECT_EQ(row[row.size() - 5], QLatin1String("yes")) << "not embedded: " << fonts.out.toStdString();
        boldFound = boldFound || row[0].contains(QLatin1String("Bold"));
    }
    // A bold face is also a failure when BoldFace::Absent is expected.
    EXPECT_EQ(boldFound, bold == BoldFace::Present) << fonts.out.toStdString();
}

} // namespace pdftools
