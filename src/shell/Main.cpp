#include "shell/Main.h"

#include "platform/Platform.h"

#include <QResizeEvent>

TForm1::TForm1(Platform &platform, QWidget *parent)
    : QMainWindow(parent), m_platform(platform), m_random(std::make_unique<DefaultRandom>())
{
    setObjectName(QStringLiteral("Form1"));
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

    connect(CheckBox5, &QCheckBox::toggled, this, [this] { CheckBox5Click(); });
    connect(CheckBox6, &QCheckBox::toggled, this, [this] { CheckBox6Click(); });
}

// Tab sheets tell when they are left and shown: the sheet left first, then the one shown.
void TForm1::onTabChanged(int index)
{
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

void TForm1::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    FormResize();
}
