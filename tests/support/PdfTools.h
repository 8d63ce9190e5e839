#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <initializer_list>

// Running the independent PDF readers (poppler-utils, qpdf) from tests.
namespace pdftools {

struct ToolOutput {
    int exitCode = -1; // -1 when the tool did not run to its end
    QString out;       // standard output and standard error together
};

// Runs a tool and waits for it (30 s at most).
ToolOutput runTool(const QString &program, const QStringList &arguments);

// Whether every one of the tools is installed.
bool haveTools(std::initializer_list<const char *> names);

// The rows of a table printed by pdffonts or pdfimages -list, split at blanks, without the
// two header lines.
QList<QStringList> tableRows(const QString &output);

} // namespace pdftools
