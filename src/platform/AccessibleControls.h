#pragma once

#include <QString>

class QWidget;

// What an accessibility client (a screen reader, an automation tool) may do with the controls
// of a window: read them all, and act on them as the mouse and keys can. A push button, a check
// box, a slider or scroll bar, a line edit or a text edit of the window answers the client
// through an interface of this program's own that reads as Qt's own does, but takes a press, a
// toggle, a value or a text only from a control that is showing in its window (its tab in
// front, its panel shown) and enabled (a run in progress disables what it locks); a read-only
// text offers no editing at all (Qt's own text interfaces edit read-only widgets). Moving the
// caret or the selection is reading, not a change, and stays open.
namespace accessiblecontrols {

// From now on the controls inside `window` (created before or after this call, but not yet
// asked for by a client) answer through these interfaces. Call it before the window's controls
// are created: a control that was asked for before keeps the interface it was given.
void install(QWidget *window);

// Whether a client may act on the control now: it is enabled and would be showing if its
// window were shown.
bool clientMayAct(const QWidget *control);

// A caption as a client reads it: without the '&' that marks its mnemonic ("&&" stands for one
// '&').
QString withoutMnemonic(const QString &caption);

} // namespace accessiblecontrols
