#pragma once

#include <QList>
#include <QString>

// The help text of the tab "Nápověda" as plain data, independent of any widget. The help view
// shows one paragraph per line; a paragraph is one or more runs, each a text in one text style
// of the style sheet that the rich views share.

struct HelpRun {
    QString text;
    int style = 0;
    bool operator==(const HelpRun &) const = default;
};
using HelpParagraph = QList<HelpRun>;

// The text styles that the help text uses.
inline constexpr int kHelpPlain = 0;
inline constexpr int kHelpBold = 3;      // title, headings, the two button names
inline constexpr int kHelpLiteral = 5;   // light-grey background: names, markers, literal text
inline constexpr int kHelpHighlight = 6; // pale-yellow background: warnings

// No line of the help text is longer than this.
inline constexpr int kHelpLineWidth = 87;

// The whole help text in order. An empty line is a paragraph of one empty run in style 0.
QList<HelpParagraph> fcTextNapovedy();

// The text of a paragraph: its runs joined.
QString fcTextOdstavce(const HelpParagraph &paragraph);
