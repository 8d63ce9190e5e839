#pragma once

#include <QString>

#include <ostream>

// Lets GoogleTest print Qt strings (and so lists of them) as readable text in failures.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}
