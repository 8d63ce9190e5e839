#include "shell/Main.h"

#include "bank/RelativePath.h"
#include "platform/AccessibleControls.h"
#include "platform/Platform.h"
#include "platform/WaitAwarePlatform.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QResizeEvent>
#include <QTabBar>
#include <QThread>
#include <QWindow>

namespace {

// Watches the events of a run. It swallows the user input addressed to the window: clicks,
// keys, wheel turns, touches, context menus, shortcuts and drops (a drop is refused); other
// windows, a message box shown during a run among them, get theirs as usual. And it holds
// back the steps in which a text view (the header editor with a long file) lays out its
// document bit by bit: there may be many of them, some long, and they would take the run's
// time; they go on once the run is over.
class TFiltrBehu : public QObject {
public:
    explicit TFiltrBehu(QWidget *window) : QObject(window), m_window(window) {}

    // How many calls were handed over from outside the window while the filter watched: the
    // accessibility bus hands its requests to an object of its own, one at a time. The queued
    // calls that the window's own controls make to themselves (scroll bars set after a text
    // changed) are no such calls.
    int volani() const { return m_volani; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MetaCall && !patriOknu(watched))
            ++m_volani;
        if (event->type() == QEvent::Timer && qobject_cast<QAbstractTextDocumentLayout *>(watched))
            return true;
        if (!jeVstup(event->type()))
            return false;
        if (auto *widget = qobject_cast<QWidget *>(watched); widget && widget->window() == m_window) {
            event->ignore();
            return true;
        }
        if (auto *window = qobject_cast<QWindow *>(watched); window && window == m_window->windowHandle()) {
            event->ignore();
            return true;
        }
        return false;
    }

private:
    // Whether an object is a part of the window: the window, a control in it, or an object a
    // control owns.
    bool patriOknu(const QObject *object) const
    {
        for (; object; object = object->parent())
            if (object->isWidgetType())
                return static_cast<const QWidget *>(object)->window() == m_window;
        return false;
    }

    static bool jeVstup(QEvent::Type type)
    {
        switch (type) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::InputMethod:
        case QEvent::ContextMenu:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TouchCancel:
        case QEvent::TabletPress:
        case QEvent::TabletMove:
        case QEvent::TabletRelease:
        case QEvent::NativeGesture:
            return true;
        default:
            return false;
        }
    }

    QWidget *m_window;
    int m_volani = 0;
};

} // namespace

// Keeps the window's buttons and the other controls that act disabled while a run is in
// progress without losing what the program sets meanwhile (a load's reset enables "Načíst
// test", an assembly enables the PDF buttons, a load enables the track bars of the categories
// it found): each control keeps its own state in Qt's flag of an explicitly disabled widget,
// which setEnabled() always sets, the widget itself stays disabled, and once the run is over
// every control takes its own state again.
class TZamekTlacitek : public QObject {
public:
    using QObject::QObject;

    void zamkni(const QList<QWidget *> &tlacitka)
    {
        m_tlacitka = tlacitka;
        for (QWidget *t : std::as_const(m_tlacitka)) {
            const bool vlastni = TForm1::fcPovoleno(t);
            t->setEnabled(false);
            t->setAttribute(Qt::WA_ForceDisabled, !vlastni);
            t->installEventFilter(this);
        }
    }

    void odemkni()
    {
        for (QWidget *t : std::as_const(m_tlacitka)) {
            t->removeEventFilter(this);
            t->setEnabled(TForm1::fcPovoleno(t));
        }
        m_tlacitka.clear();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The program has enabled a button during the run: the button stays disabled and
        // keeps that it is enabled.
        if (event->type() == QEvent::EnabledChange) {
            auto *t = static_cast<QWidget *>(watched);
            if (t->isEnabled()) {
                t->setEnabled(false);
                t->setAttribute(Qt::WA_ForceDisabled, false);
            }
        }
        return false;
    }

private:
    QList<QWidget *> m_tlacitka;
};

TForm1::TForm1(Platform &platform, QWidget *parent)
    : QMainWindow(parent),
      m_cekajici(std::make_unique<WaitAwarePlatform>(
          platform,
          [this] {
              procZapamatujPrijate();
              ++m_propousti;
          },
          [this] {
              --m_propousti;
              TPametSlozek::procZapomenVypisy();
          })),
      m_platform(*m_cekajici), m_random(std::make_unique<DefaultRandom>())
{
    setObjectName(QStringLiteral("Form1"));
    // Before any control exists: a client acts only on what is showing and enabled.
    accessiblecontrols::install(this);
    m_filtrBehu = new TFiltrBehu(this);
    m_zamek = new TZamekTlacitek(this);
    buildWindow();
    connectHandlers();
    FormCreate();
}

TForm1::~TForm1()
{
    FormDestroy();
}

int TForm1::WindowWidth() const
{
    return width() + kFrameWidth;
}

void TForm1::connectHandlers()
{
    connect(PageControl1, &QTabWidget::currentChanged, this, &TForm1::onTabChanged);
    connect(Timer2, &QTimer::timeout, this, &TForm1::Timer2Timer);
    StatusBar1->onDrawPanel = [this](QPainter &canvas, int panel, const QRect &rect) {
        StatusBar1DrawPanel(canvas, panel, rect);
    };
    Panel13->onResize = [this] { Panel13Resize(); };
    Panel64->onResize = [this] { FormResize(); };

    for (int i = 1; i <= 34; ++i)
        m_checkBoxes[i] = findChild<QCheckBox *>(QStringLiteral("CheckBox%1").arg(i));
    procHlidejOvladace();

    // Check boxes run their handlers whenever their state changes, by the user or by code, and
    // track bars whenever their position changes. What reaches one from outside while a run
    // lets events in is put back first, and runs no handler (each handler also refuses it on
    // its own, when it is called directly).
    const std::pair<QCheckBox *, void (TForm1::*)()> boxes[] = {
        {CheckBox1, &TForm1::CheckBox1Click},   {CheckBox4, &TForm1::CheckBox4Click},
        {CheckBox5, &TForm1::CheckBox5Click},   {CheckBox6, &TForm1::CheckBox6Click},
        {CheckBox11, &TForm1::CheckBox11Click}, {CheckBox13, &TForm1::CheckBox13Click},
        {CheckBox15, &TForm1::CheckBox15Click}, {CheckBox17, &TForm1::CheckBox17Click},
        {CheckBox19, &TForm1::CheckBox19Click}, {CheckBox21, &TForm1::CheckBox21Click},
        {CheckBox23, &TForm1::CheckBox23Click}, {CheckBox25, &TForm1::CheckBox25Click},
        {CheckBox27, &TForm1::CheckBox27Click}, {CheckBox29, &TForm1::CheckBox29Click},
        {CheckBox28, &TForm1::CheckBox28Click}, {CheckBox33, &TForm1::CheckBox33Click},
        {CheckBox8, &TForm1::CheckBox8Click},   {CheckBox9, &TForm1::CheckBox9Click},
        {CheckBox10, &TForm1::CheckBox10Click}, {CheckBox12, &TForm1::CheckBox12Click},
        {CheckBox14, &TForm1::CheckBox14Click}, {CheckBox16, &TForm1::CheckBox16Click},
        {CheckBox18, &TForm1::CheckBox18Click}, {CheckBox20, &TForm1::CheckBox20Click},
        {CheckBox22, &TForm1::CheckBox22Click}, {CheckBox24, &TForm1::CheckBox24Click},
        {CheckBox26, &TForm1::CheckBox26Click},
    };
    for (int i = 1; i <= 34; ++i) {
        QCheckBox *box = m_checkBoxes[i];
        if (!box)
            continue;
        void (TForm1::*handler)() = nullptr;
        for (const auto &[handled, click] : boxes)
            if (handled == box)
                handler = click;
        connect(box, &QCheckBox::toggled, this, [this, box, handler] {
            if (!fcVnejsiZmena(box) && handler)
                (this->*handler)();
        });
    }
    const std::pair<QSlider *, void (TForm1::*)()> bars[] = {
        {TrackBar1, &TForm1::TrackBar1Change}, {TrackBar2, &TForm1::TrackBar2Change},
        {TrackBar3, &TForm1::TrackBar3Change}, {TrackBar4, &TForm1::TrackBar4Change},
        {TrackBar5, &TForm1::TrackBar5Change}, {TrackBar6, &TForm1::TrackBar6Change},
    };
    for (const auto &[bar, handler] : bars) {
        m_prijatePolohy.insert(bar, bar->value());
        connect(bar, &QSlider::valueChanged, this, [this, bar = bar, handler = handler] {
            if (fcVnejsiZmena(bar))
                return;
            m_prijatePolohy.insert(bar, bar->value());
            (this->*handler)();
        });
    }

    // Buttons run their handlers on a click; code calls the handlers directly.
    const auto onClick = [this](QPushButton *button, void (TForm1::*handler)()) {
        connect(button, &QPushButton::clicked, this, [this, handler] { (this->*handler)(); });
    };
    onClick(Button1, &TForm1::Button1Click);
    onClick(Button2, &TForm1::Button2Click);
    onClick(Button3, &TForm1::Button3Click);
    onClick(Button4, &TForm1::Button4Click);
    onClick(Button5, &TForm1::Button5Click);
    onClick(Button6, &TForm1::Button6Click);
    onClick(Button7, &TForm1::Button7Click);
    onClick(Button8, &TForm1::Button8Click);
    onClick(Button9, &TForm1::Button9Click);
    onClick(Button10, &TForm1::Button10Click);
    onClick(Button11, &TForm1::Button11Click);
    onClick(Button14, &TForm1::Button14Click);
    onClick(Button15, &TForm1::Button15Click);
    onClick(Button16, &TForm1::Button16Click);
    onClick(Button17, &TForm1::Button17Click);
    onClick(Button18, &TForm1::Button18Click);
    onClick(Button19, &TForm1::Button19Click);
    onClick(Button12, &TForm1::Button12Click);
    onClick(Button13, &TForm1::Button13Click);

    connect(Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);
    procNastavFiltryKlaves();
}

// Tab sheets tell when they are left and shown: the sheet left first, then the one shown.
void TForm1::onTabChanged(int index)
{
    if (fcVnejsiZmena(PageControl1) || procPreskocSkrytouZalozku(index))
        return;
    QWidget *shown = PageControl1->widget(index);
    QWidget *left = m_shownTab;
    m_shownTab = shown;
    if (left == shown)
        return;
    if (left == TabSheet8)
        TabSheet8Hide();
    if (shown == TabSheet1)
        TabSheet1Show();
    else if (shown == TabSheet5)
        TabSheet5Show();
    else if (shown == TabSheet8)
        TabSheet8Show();
}

void TForm1::procZacatekOperace()
{
    if (m_operace++ > 0)
        return;
    QWidget *fokus = QApplication::focusWidget();
    m_fokus = fokus && fokus->window() == this ? fokus : nullptr;
    m_zalozkaNaZacatku = PageControl1->currentWidget();
    QCoreApplication::instance()->installEventFilter(m_filtrBehu);
    m_volaniNaZacatku = static_cast<const TFiltrBehu *>(m_filtrBehu)->volani();
    const auto vsechna = tlacitka();
    m_zamek->zamkni(QList<QWidget *>(vsechna.begin(), vsechna.end()) + ovladace());
    m_slozky = std::make_unique<TPametSlozek>();
    m_pumpa.start();
}

// What was sent to the window during the run is still waiting: user input that the pump left
// in the queue, input that arrived while the run never reached the pump, a press queued by an
// automation client. It is taken out while the run still stands, so the input filter drops
// it and the handlers refuse it, rather than acted on once the controls are enabled again (a
// second click on a start button must not start a second run). The accessibility bus hands
// its requests over one at a time from a thread of its own, the next one only once the window
// has taken the last: once any call has come during the run, the window goes on taking out
// what arrives until no call has come for a moment.
void TForm1::procVezmiCekajici()
{
    constexpr int kTicho = 25;    // ms without a call that end the wait
    constexpr int kNejvyse = 500; // ms at most
    const auto *filtr = static_cast<const TFiltrBehu *>(m_filtrBehu);
    procZapamatujPrijate();
    ++m_propousti;
    QElapsedTimer celkem;
    celkem.start();
    QElapsedTimer ticho;
    ticho.start();
    int videno = filtr->volani();
    QCoreApplication::processEvents();
    while (filtr->volani() > m_volaniNaZacatku && celkem.elapsed() < kNejvyse) {
        if (filtr->volani() != videno) {
            videno = filtr->volani();
            ticho.restart();
        } else if (ticho.elapsed() >= kTicho) {
            break;
        }
        QThread::msleep(1);
        QCoreApplication::processEvents();
    }
    --m_propousti;
}

void TForm1::procKonecOperace()
{
    if (m_operace == 1) {
        procVezmiCekajici();
        QCoreApplication::instance()->removeEventFilter(m_filtrBehu);
        m_zamek->odemkni();
        m_slozky.reset();
    }
    --m_operace;
    if (m_operace == 0)
        procFokusPoBehu();
}

// A run that brought another tab to the front ("Sestava" shows the question preview) leaves
// the keyboard in that tab's main view, so the first key acts there. Any other run gives the
// focus back to the control that had it when the run began, if that control can still take it.
void TForm1::procFokusPoBehu()
{
    QWidget *fokus = m_fokus;
    m_fokus = nullptr;
    QWidget *zalozka = PageControl1->currentWidget();
    if (zalozka != m_zalozkaNaZacatku)
        fokus = fcHlavniPohled(zalozka);
    if (fokus && fokus->isEnabled() && fokus->isVisible() && QApplication::focusWidget() != fokus)
        fokus->setFocus(Qt::OtherFocusReason);
}

QWidget *TForm1::fcHlavniPohled(QWidget *zalozka) const
{
    const std::pair<QWidget *, QWidget *> pohledy[] = {
        {TabSheet2, RichViewEdit1}, {TabSheet3, RichViewEdit2}, {TabSheet4, Memo13}, {TabSheet7, Memo14},
        {TabSheet8, RichViewEdit3}, {TabSheet9, RichViewEdit4}, {TabSheet6, Memo12},
    };
    for (const auto &[tab, pohled] : pohledy)
        if (tab == zalozka)
            return pohled;
    // A tab of many controls: the first of them that the Tab key reaches.
    if (!zalozka)
        return nullptr;
    for (QWidget *w = zalozka->nextInFocusChain(); w && w != zalozka; w = w->nextInFocusChain())
        if (zalozka->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisible())
            return w;
    return nullptr;
}

bool TForm1::fcZmenaPovolena() const
{
    if (m_vraceni)
        return false;
    return m_operace == 0 || (m_propousti == 0 && !m_pumpa.active());
}

QList<QWidget *> TForm1::ovladace() const
{
    QList<QWidget *> seznam;
    for (int i = 1; i <= 34; ++i)
        if (m_checkBoxes[i])
            seznam << m_checkBoxes[i];
    seznam << TrackBar1 << TrackBar2 << TrackBar3 << TrackBar4 << TrackBar5 << TrackBar6 << PageControl1->tabBar();
    seznam << Edit1 << Edit2 << Edit3 << Edit4 << Edit5;
    seznam << Memo1 << Memo2 << Memo3 << Memo4 << Memo5 << Memo6 << Memo7 << Memo8 << Memo9 << Memo10 << Memo11;
    seznam << RichViewEdit3;
    return seznam;
}

// A change from outside, made while a run lets events in, is put back at once: the control
// takes again the state the run left in it, and no handler acts on the change. Each control
// keeps the last state the program accepted.
bool TForm1::fcVnejsiZmena(QObject *ovladac)
{
    if (m_vraceni)
        return true;
    if (fcZmenaPovolena())
        return false;
    m_vraceni = true;
    if (auto *box = qobject_cast<QCheckBox *>(ovladac))
        box->setChecked(!box->isChecked());
    else if (auto *bar = qobject_cast<QSlider *>(ovladac))
        bar->setValue(m_prijatePolohy.value(bar));
    else if (ovladac == PageControl1)
        PageControl1->setCurrentWidget(m_shownTab);
    else
        procVratPrijatyText(ovladac);
    m_vraceni = false;
    return true;
}

void TForm1::procVratPrijatyText(QObject *ovladac)
{
    for (const TPrijatyText &prijaty : m_prijateTexty) {
        if (prijaty.ovladac != ovladac)
            continue;
        if (auto *edit = qobject_cast<QLineEdit *>(ovladac))
            edit->setText(prijaty.text);
        else if (auto *memo = qobject_cast<TMemo *>(ovladac))
            memo->setText(prijaty.text);
        return;
    }
}

// Reads what the program last accepted in each text control changed since the last reading;
// called whenever a run is about to let in what comes from outside. Reading a memo's text costs
// as much as the text is long, so it is not done at every change the program makes (a load
// changes every memo at every question), only when it may be needed.
void TForm1::procZapamatujPrijate()
{
    if (m_zastaralych == 0)
        return;
    for (TPrijatyText &prijaty : m_prijateTexty) {
        if (!prijaty.zastaraly)
            continue;
        prijaty.zastaraly = false;
        if (auto *edit = qobject_cast<QLineEdit *>(prijaty.ovladac))
            prijaty.text = edit->text();
        else if (auto *memo = qobject_cast<TMemo *>(prijaty.ovladac))
            prijaty.text = memo->text();
    }
    m_zastaralych = 0;
}

void TForm1::procHlidejOvladace()
{
    // A text the program accepts only marks its control; what it holds is read when needed.
    const auto hlidejText = [this](QWidget *ovladac) {
        const std::size_t i = m_prijateTexty.size();
        m_prijateTexty.emplace_back().ovladac = ovladac;
        ++m_zastaralych;
        return [this, ovladac, i] {
            if (!fcVnejsiZmena(ovladac) && !m_prijateTexty[i].zastaraly) {
                m_prijateTexty[i].zastaraly = true;
                ++m_zastaralych;
            }
        };
    };
    for (QLineEdit *edit : {Edit1, Edit2, Edit3, Edit4, Edit5})
        connect(edit, &QLineEdit::textChanged, this, hlidejText(edit));
    for (TMemo *memo : {Memo1, Memo2, Memo3, Memo4, Memo5, Memo6, Memo7, Memo8, Memo9, Memo10, Memo11})
        connect(memo, &QPlainTextEdit::textChanged, this, hlidejText(memo));
    m_pumpa.setBeforeOutside([this] { procZapamatujPrijate(); });
}

bool TForm1::fcStiskPovolen()
{
    if (m_vlastniStisk) {
        m_vlastniStisk = false;
        return true;
    }
    return m_operace == 0;
}

void TForm1::procStiskni(void (TForm1::*tlacitko)())
{
    m_vlastniStisk = true;
    (this->*tlacitko)();
    m_vlastniStisk = false;
}

std::array<QPushButton *, 19> TForm1::tlacitka() const
{
    return {Button1,  Button2,  Button3,  Button4,  Button5,  Button6,  Button7,  Button8,  Button9, Button10,
            Button11, Button12, Button13, Button14, Button15, Button16, Button17, Button18, Button19};
}

bool TForm1::fcPovoleno(const QWidget *tlacitko)
{
    return !tlacitko->testAttribute(Qt::WA_ForceDisabled);
}

void TForm1::closeEvent(QCloseEvent *event)
{
    if (probihaOperace())
        event->ignore();
    else
        QMainWindow::closeEvent(event);
}

void TForm1::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    FormResize();
}
