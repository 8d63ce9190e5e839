// The status bar: the icon panel, the message panel with the transient status message, and
// the file-name panel.
#include "shell/Main.h"

#include "platform/FileNames.h"
#include "shell/Pictures.h"

#include <QCoreApplication>
#include <QPainter>

void TForm1::procStavovaZprava(const QString &text)
{
    // Restarting the timer gives the newest message its full five seconds.
    Timer2->stop();
    Timer2->start();
    StatusBar1->setPanelText(1, text);
    StatusBar1->Repaint();
}

void TForm1::procPanelSouboru(const QString &text)
{
    StatusBar1->setPanelText(2, text);
    StatusBar1->Repaint();
}

void TForm1::procCekajiciUdalosti()
{
    // While a run is in progress, user input stays out, as it does for the run's own pump.
    QCoreApplication::processEvents(probihaOperace() ? QEventLoop::ExcludeUserInputEvents : QEventLoop::AllEvents);
}

void TForm1::Timer2Timer()
{
    // Pending events first: a message started by one of them ends with this same tick.
    procCekajiciUdalosti();
    // A message with an empty text keeps the envelope until a real message has had its time.
    if (!StatusBar1->panelText(1).isEmpty()) {
        Timer2->stop();
        StatusBar1->Repaint();
    }
}

void TForm1::StatusBar1DrawPanel(QPainter &canvas, int panel, const QRect &rect)
{
    canvas.fillRect(rect, palette().color(QPalette::Button));
    canvas.save();
    canvas.setClipRect(rect);
    const QRect textRect(rect.left() + 1, rect.top() + 1, rect.width() - 1, rect.height() - 1);
    QFont bold = canvas.font();
    bold.setBold(true);
    if (panel == 0 && Timer2->isActive())
        canvas.drawPixmap(rect.left() + 1, rect.top(), fcIkona(15));
    if (panel == 1 && Timer2->isActive()) {
        canvas.setFont(bold);
        canvas.setPen(QColor(0, 0, 0));
        canvas.drawText(textRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, StatusBar1->panelText(1));
    }
    if (panel == 2) {
        canvas.setFont(bold);
        canvas.setPen(QColor(199, 49, 3));
        canvas.drawText(textRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, StatusBar1->panelText(2));
    }
    canvas.restore();
}

void TForm1::TabSheet1Show()
{
    if (!fcZmenaPovolena())
        return;
    procPanelSouboru(fcHoleJmenoSouboru(souborTest));
}

void TForm1::TabSheet8Show()
{
    if (!fcZmenaPovolena())
        return;
    procPanelSouboru(fcHoleJmenoSouboru(souborHlavicka));
}

void TForm1::TabSheet8Hide()
{
    if (!fcZmenaPovolena())
        return;
    procPanelSouboru(fcHoleJmenoSouboru(souborTest));
}
