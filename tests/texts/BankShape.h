#pragma once

#include <QString>
#include <QStringList>

// A small structural check of question-bank lines, for the fixed texts that show examples of
// the format. It knows the shape of a block, not the reader's messages: every block stands
// between separator lines and is a question line, an optional picture line, an optional note
// line, and then nothing, an open answer with an optional picture line, or closed answers
// a), b), ... in order, each followed by at most one picture line. The result is empty for
// good lines, otherwise it names the first fault.
namespace bankshape {

inline bool isSeparator(const QString &line)
{
    return line.startsWith(QStringLiteral("---"));
}

inline int separatorCount(const QStringList &lines)
{
    int count = 0;
    for (const QString &line : lines)
        count += isSeparator(line) ? 1 : 0;
    return count;
}

inline bool isPicture(const QString &line)
{
    return line.startsWith(u'@') && !line.mid(1).trimmed().isEmpty();
}

// The letter of an answer line ("a) ..." or "*a) ..."), or 0 when the line is none.
inline char answerLetter(const QString &line)
{
    const QString rest = line.startsWith(u'*') ? line.mid(1) : line;
    if (rest.size() >= 2 && rest[0] >= u'a' && rest[0] <= u'i' && rest[1] == u')')
        return char(rest[0].unicode());
    return 0;
}

inline QString checkBlock(const QStringList &block)
{
    if (block.isEmpty())
        return QStringLiteral("empty block");
    int i = 1;
    const auto at = [&](int k) { return k < block.size() ? block[k] : QString(); };
    if (i < block.size() && isPicture(at(i)))
        ++i;
    if (i < block.size() && at(i).startsWith(u'&'))
        ++i;
    if (i == block.size())
        return {};
    if (at(i).startsWith(u':')) {
        ++i;
        if (i < block.size() && isPicture(at(i)))
            ++i;
        return i == block.size() ? QString() : QStringLiteral("line after the open answer: ") + at(i);
    }
    char expected = 'a';
    while (i < block.size()) {
        if (answerLetter(at(i)) != expected)
            return QStringLiteral("answer %1) expected: ").arg(QChar(expected)) + at(i);
        ++expected;
        ++i;
        if (i < block.size() && isPicture(at(i)))
            ++i;
    }
    return {};
}

// Lines that begin and end with a separator line and hold question blocks between them.
inline QString checkBlocks(const QStringList &lines)
{
    if (lines.isEmpty() || !isSeparator(lines.first()) || !isSeparator(lines.last()))
        return QStringLiteral("the lines must begin and end with a separator line");
    QStringList block;
    for (int k = 1; k < lines.size(); ++k) {
        if (lines[k].isEmpty())
            return QStringLiteral("empty line %1").arg(k + 1);
        if (!isSeparator(lines[k])) {
            block << lines[k];
            continue;
        }
        const QString fault = checkBlock(block);
        if (!fault.isEmpty())
            return fault;
        block.clear();
    }
    return {};
}

// A whole bank with its comment lines removed: "$Examoid", three header lines, then blocks.
inline QString checkBank(const QStringList &lines)
{
    if (lines.size() < 5 || lines.first() != QStringLiteral("$Examoid"))
        return QStringLiteral("no identification line and bank header");
    for (int k = 1; k < 4; ++k)
        if (lines[k].isEmpty())
            return QStringLiteral("empty header line %1").arg(k + 1);
    return checkBlocks(lines.mid(4));
}

// The lines without comment lines (a "#" first character, after the first line).
inline QStringList withoutComments(const QStringList &lines)
{
    QStringList counted;
    for (int k = 0; k < lines.size(); ++k)
        if (k == 0 || !lines[k].startsWith(u'#'))
            counted << lines[k];
    return counted;
}

} // namespace bankshape
