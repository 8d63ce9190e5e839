// Keyboard and mouse behaviour of a few controls: no line breaks in the question editor's
// texts, Ctrl+A selects everything, Enter in the go-to box presses "Jdi", the mouse wheel
// scrolls the editor body, the body follows the size of its viewport, and "Test" loads a bank
// for assembly.
#include "shell/Main.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <QWheelEvent>

namespace {

constexpr char16_t kCtrlA = 1;
constexpr char16_t kLineFeed = 10;
constexpr char16_t kEnter = 13;

// The character a key press types, as the key filters see it: Enter gives 13 (with Shift too),
// Ctrl+Enter gives 10, Ctrl+A gives 1; every other key gives its text's first character.
QChar typedCharacter(const QKeyEvent *event)
{
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        return QChar(ctrl ? kLineFeed : kEnter);
    if (ctrl && event->key() == Qt::Key_A)
        return QChar(kCtrlA);
    return event->text().isEmpty() ? QChar() : event->text().at(0);
}

// The window's own mouse-wheel event: it sees every wheel turn over any of the window's
// controls before the control does.
class TKoleckoOkna : public QObject {
public:
    explicit TKoleckoOkna(TForm1 *form) : QObject(form), m_form(form) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Wheel || !watched->isWidgetType())
            return false;
        if (static_cast<QWidget *>(watched)->window() != m_form)
            return false;
        auto *wheel = static_cast<QWheelEvent *>(event);
        // Only the first delivery of an event counts; a handled event goes no further.
        return m_form->FormMouseWheel(wheel->modifiers(), wheel->angleDelta().y(), wheel->globalPosition().toPoint());
    }

private:
    TForm1 *m_form;
};

} // namespace

void TForm1::procFiltrRadku(TMemo *memo, QChar &Key)
{
    const bool ctrl = QApplication::keyboardModifiers() & Qt::ControlModifier;
    if (Key.unicode() == kEnter || (Key.unicode() == kLineFeed && ctrl))
        Key = QChar(0);
    if (Key.unicode() == kCtrlA) {
        memo->selectAll();
        Key = QChar(0);
    }
}

void TForm1::procFiltrVyberu(QAbstractScrollArea *view, QChar &Key)
{
    if (Key.unicode() == kCtrlA) {
        if (auto *plain = qobject_cast<QPlainTextEdit *>(view))
            plain->selectAll();
        else if (auto *rich = qobject_cast<QTextEdit *>(view))
            rich->selectAll();
        Key = QChar(0);
    }
}

void TForm1::Memo1KeyPress(QChar &Key) { procFiltrRadku(Memo1, Key); }
void TForm1::Memo2KeyPress(QChar &Key) { procFiltrRadku(Memo2, Key); }
void TForm1::Memo3KeyPress(QChar &Key) { procFiltrRadku(Memo3, Key); }
void TForm1::Memo4KeyPress(QChar &Key) { procFiltrRadku(Memo4, Key); }
void TForm1::Memo5KeyPress(QChar &Key) { procFiltrRadku(Memo5, Key); }
void TForm1::Memo6KeyPress(QChar &Key) { procFiltrRadku(Memo6, Key); }
void TForm1::Memo7KeyPress(QChar &Key) { procFiltrRadku(Memo7, Key); }
void TForm1::Memo8KeyPress(QChar &Key) { procFiltrRadku(Memo8, Key); }
void TForm1::Memo9KeyPress(QChar &Key) { procFiltrRadku(Memo9, Key); }
void TForm1::Memo10KeyPress(QChar &Key) { procFiltrRadku(Memo10, Key); }
void TForm1::Memo11KeyPress(QChar &Key) { procFiltrRadku(Memo11, Key); }
void TForm1::Memo12KeyPress(QChar &Key) { procFiltrVyberu(Memo12, Key); }
void TForm1::Memo13KeyPress(QChar &Key) { procFiltrVyberu(Memo13, Key); }
void TForm1::Memo14KeyPress(QChar &Key) { procFiltrVyberu(Memo14, Key); }
void TForm1::Memo15KeyPress(QChar &Key) { procFiltrVyberu(Memo15, Key); }
void TForm1::Memo16KeyPress(QChar &Key) { procFiltrVyberu(Memo16, Key); }
void TForm1::Memo17KeyPress(QChar &Key) { procFiltrVyberu(Memo17, Key); }
void TForm1::Memo18KeyPress(QChar &Key) { procFiltrVyberu(Memo18, Key); }
void TForm1::RichViewEdit3KeyPress(QChar &Key) { procFiltrVyberu(RichViewEdit3, Key); }

void TForm1::Edit5KeyPress(QChar &Key)
{
    const bool ctrl = QApplication::keyboardModifiers() & Qt::ControlModifier;
    if (Key.unicode() == kEnter || (Key.unicode() == kLineFeed && ctrl)) {
        Button12Click();
        Edit5->selectAll();
    }
}

void TForm1::procNastavFiltryKlaves()
{
    const std::pair<QWidget *, void (TForm1::*)(QChar &)> filters[] = {
        {Memo1, &TForm1::Memo1KeyPress},   {Memo2, &TForm1::Memo2KeyPress},   {Memo3, &TForm1::Memo3KeyPress},
        {Memo4, &TForm1::Memo4KeyPress},   {Memo5, &TForm1::Memo5KeyPress},   {Memo6, &TForm1::Memo6KeyPress},
        {Memo7, &TForm1::Memo7KeyPress},   {Memo8, &TForm1::Memo8KeyPress},   {Memo9, &TForm1::Memo9KeyPress},
        {Memo10, &TForm1::Memo10KeyPress}, {Memo11, &TForm1::Memo11KeyPress}, {Memo12, &TForm1::Memo12KeyPress},
        {Memo13, &TForm1::Memo13KeyPress}, {Memo14, &TForm1::Memo14KeyPress}, {Memo15, &TForm1::Memo15KeyPress},
        {Memo16, &TForm1::Memo16KeyPress}, {Memo17, &TForm1::Memo17KeyPress}, {Memo18, &TForm1::Memo18KeyPress},
        {RichViewEdit3, &TForm1::RichViewEdit3KeyPress}, {Edit5, &TForm1::Edit5KeyPress},
    };
    for (const auto &[widget, handler] : filters) {
        m_filtryKlaves.insert(widget, handler);
        widget->installEventFilter(this);
    }
    // The tab pages tell the layout rules when they get their size: a page is laid out only
    // once it is shown, after the window's own resize event has run the rules.
    for (int i = 0; i < PageControl1->count(); ++i)
        PageControl1->widget(i)->installEventFilter(this);
    // The editor body spans the viewport of its scroll box. The viewport gets its size only
    // once the box is laid out, which for a box on a page never shown comes after the rules
    // have run (and so does a scroll bar that comes or goes): the body follows it every time.
    ScrollBox1->viewport()->installEventFilter(this);
    // The window sees every wheel turn first, like its own mouse-wheel event.
    qApp->installEventFilter(new TKoleckoOkna(this));
}

bool TForm1::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto it = m_filtryKlaves.constFind(watched);
        if (it != m_filtryKlaves.constEnd()) {
            QChar key = typedCharacter(static_cast<QKeyEvent *>(event));
            if (!key.isNull()) {
                (this->*it.value())(key);
                if (key.isNull())
                    return true; // swallowed
            }
        }
    } else if (event->type() == QEvent::Resize && watched == PageControl1->currentWidget()) {
        FormResize();
    } else if (event->type() == QEvent::Resize && watched == ScrollBox1->viewport()) {
        procRozsahTela();
    }
    return QMainWindow::eventFilter(watched, event);
}

bool TForm1::FormMouseWheel(Qt::KeyboardModifiers, int WheelDelta, const QPoint &MousePos)
{
    // Only a visible editor body scrolls, and only under the pointer.
    if (!ScrollBox1->isVisible())
        return false;
    const QPoint inBody = ScrollBox1->viewport()->mapFromGlobal(MousePos);
    if (!ScrollBox1->viewport()->rect().contains(inBody))
        return false;
    const int lines = QApplication::wheelScrollLines();
    if (lines < 1)
        return true;
    QScrollBar *bar = ScrollBox1->verticalScrollBar();
    for (int i = 0; i < lines; ++i)
        bar->triggerAction(WheelDelta > 0 ? QAbstractSlider::SliderSingleStepSub : QAbstractSlider::SliderSingleStepAdd);
    return true;
}

void TForm1::Button1Click()
{
    if (!fcStiskPovolen())
        return;
    TOperace operace(*this);
    const bool vystrahaPredtim = zobrazVystrahu;
    zobrazVystrahu = true;
    procStiskni(&TForm1::Button4Click);
    PageControl1->setCurrentWidget(TabSheet1);
    // A cancelled file dialog changes nothing: the assembly controls and a warning still due
    // from an earlier load stay as they were.
    if (nacteniZruseno) {
        zobrazVystrahu = vystrahaPredtim;
        return;
    }
    const bool zobraz = nacteniTestu;
    nacteniTestu = false;
    procPanelPosuvniku(zobraz);
    procPanelHlavicky(zobraz);
    procPanelPredikci(zobraz);
}
