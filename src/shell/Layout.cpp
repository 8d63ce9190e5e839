// The window's layout rules: the minimum width, the editor body and its memos widening with
// the window, buttons kept at fixed distances from the right edges of their strips, and the
// header editor centred in its tab.
#include "shell/Main.h"

#include <QScrollBar>

#include <cmath>

namespace {

// Nearest whole number, an exact half to the even neighbour.
int roundHalfEven(double value)
{
    return int(std::nearbyint(value));
}

} // namespace

void TForm1::FormResize()
{
    // 1. The minimum width. The resize may run this handler again, nested, with the new size;
    //    every size below is read only after it.
    if (WindowWidth() < 755)
        resize(755 - kFrameWidth, height());
    const int windowWidth = qMax(WindowWidth(), 755);

    // Every strip and panel of a tab spans the whole width of its tab; the tab pages share one size.
    const QSize tab = PageControl1->currentWidget() ? PageControl1->currentWidget()->size() : QSize();

    // 2. The message panel.
    StatusBar1->setPanelWidth(1, windowWidth - 300);

    // 3 to 7. The editor body, its memos and panels.
    ScrollBox1->resize(windowWidth - 46, ScrollBox1->height());
    const int body = ScrollBox1->width();
    Memo1->resize(body - 31, Memo1->height());
    Panel22->resize(body - 26, Panel22->height());
    Memo2->resize(Panel22->width() - 5, Memo2->height());
    const auto memos = answerMemos();
    const auto panels = answerPanels();
    for (int i = 0; i < 9; ++i) {
        panels[i]->resize(body - 26, panels[i]->height());
        memos[i]->resize(panels[i]->width() - 24, memos[i]->height());
    }

    // 8 to 11. Buttons of the editor's strips.
    const int stripWidth = tab.width();
    Button9->move(stripWidth - Button9->width() - 10, Button9->y());
    Button10->move(stripWidth - Button9->width() - 10, Button10->y());
    Button13->move(Button9->x() - Button13->width() - 70, Button13->y());
    CheckBox30->move(Button9->x() - CheckBox30->width(), CheckBox30->y());

    // 12 to 14. The exclusion box and the note.
    Panel54->move(body - Panel54->width() - 25, Panel54->y());
    Panel55->move(Panel54->x(), Panel55->y());
    StaticText62->move(Panel54->x(), StaticText62->y());
    Edit4->resize(Panel54->x() - 10, Edit4->height());

    // 15 to 18. The header edits and their captions.
    const int headerWidth = stripWidth;
    Edit1->move(headerWidth - 409, Edit1->y());
    Edit2->move(headerWidth - 409, Edit2->y());
    Edit3->move(headerWidth - 101, Edit3->y());
    StaticText56->move(headerWidth - 487, StaticText56->y());
    StaticText57->move(headerWidth - 487, StaticText57->y());
    StaticText58->move(headerWidth - 150, StaticText58->y());

    // 19 to 25. The header editor and its buttons.
    const int panel64Height = tab.height() - Panel65->height();
    RichViewEdit3->resize(RichViewEdit3->width(), panel64Height);
    RichViewEdit3->move(roundHalfEven((stripWidth - RichViewEdit3->width()) / 2.0), 0);
    Button14->move(qMax(10, RichViewEdit3->x() - 1), Button14->y());
    Button15->move(Button14->x() + Button14->width() + 10, Button15->y());
    Button16->move(Button15->x() + Button15->width() + 10, Button16->y());
    int left17 = RichViewEdit3->x() + RichViewEdit3->width() - Button17->width() + 1;
    left17 = qMin(left17, stripWidth - Button17->width() - 10);
    Button17->move(left17, Button17->y());
    CheckBox31->move(Button17->x() - CheckBox31->width(), CheckBox31->y());

    // 26. "RAW Data".
    Button11->move(stripWidth - Button11->width() - 10, Button11->y());

    procRozsahTela();
}

void TForm1::Panel13Resize()
{
    ScrollBox1->resize(ScrollBox1->width(), Panel13->height() - 73);
    procRozsahTela();
}

void TForm1::procRozsahTela()
{
    // The body scrolls over everything shown in it, down to the lowest panel.
    int bottom = 0;
    for (QWidget *child : ScrollBox1Content->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (!child->isHidden())
            bottom = qMax(bottom, child->geometry().bottom() + 1);
    const int width = ScrollBox1->viewport()->width();
    ScrollBox1Content->resize(qMax(width, 1), bottom + 5);
}
