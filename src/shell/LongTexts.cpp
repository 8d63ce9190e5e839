/*
 * Draws a plain-text label cut at the right with an ellipsis when it does not fit, while its text
 * stays whole. Painting, resizing, showing and font changes each recheck the shortened form and
 * set the tooltip and accessible description to the whole text only while part of it is cut off.
 */
#include "shell/LongTexts.h"

#include <QEvent>
#include <QPainter>
#include <QStyle>

TZkracenyPopisek::TZkracenyPopisek(QWidget *parent) : QLabel(parent)
{
    // A bank's text is shown as written, never read as markup.
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

QString TZkracenyPopisek::zobrazenyText() const
{
    return fontMetrics().elidedText(text(), Qt::ElideRight, contentsRect().width());
}

void TZkracenyPopisek::paintEvent(QPaintEvent *event)
{
    // Rechecking on paint also covers a new text, which no other override here sees.
    procPopisZkraceni();
    const QString shown = zobrazenyText();
    // A text that fits keeps QLabel's own drawing; only a shortened one is drawn here, within the
    // frame's contents rectangle.
    if (shown == text()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    drawFrame(&painter);
    style()->drawItemText(&painter, contentsRect(), int(alignment()), palette(), isEnabled(), shown, foregroundRole());
}

void TZkracenyPopisek::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    procPopisZkraceni();
}

void TZkracenyPopisek::showEvent(QShowEvent *event)
{
    QLabel::showEvent(event);
    procPopisZkraceni();
}

void TZkracenyPopisek::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        procPopisZkraceni();
}

void TZkracenyPopisek::procPopisZkraceni()
{
    // An empty string clears both once nothing is cut off; each setter runs only on a real change.
    const QString whole = jeZkraceny() ? text() : QString();
    if (toolTip() != whole)
        setToolTip(whole);
    if (accessibleDescription() != whole)
        setAccessibleDescription(whole);
}
