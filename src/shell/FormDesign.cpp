// The form description of the main window: every control with its designer name, caption,
// position and size (pixels at 96 dpi, as the layout was designed for a 755 x 547 window).
#include "shell/Main.h"

#include "shell/LongTexts.h"
#include "shell/Pictures.h"

#include <QHBoxLayout>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

// Colour of the thin 5-pixel strips (Panel69 and Panel55) that sit just under the light grey
// option boxes.
const QColor kAccent(199, 49, 3);
// Background of the option boxes Panel68 and Panel54 and of the working overlay Panel66.
const QColor kLightGrey(224, 224, 224);

// Every helper below builds on this one: it sets the object name and the absolute geometry and
// hands back the same pointer, still typed as W, so callers can assign it to a member without a
// cast. An empty name gives an unnamed widget; the caption labels built with "" rely on this.
template <class W>
W *place(W *widget, const char *name, int x, int y, int w, int h)
{
    widget->setObjectName(QLatin1String(name));
    widget->setGeometry(x, y, w, h);
    return widget;
}

// Each button gets a bold caption. An icon comes from fcIkona only for an index of 0 or more, so
// the default of -1 leaves the button without one. A set icon is drawn at 16 x 16 whatever size
// the picture has.
TBitBtn *button(QWidget *parent, const char *name, const QString &caption, int x, int y, int w, int h,
                int icon = -1)
{
    auto *b = place(new TBitBtn(caption, parent), name, x, y, w, h);
    QFont f = b->font();
    f.setBold(true);
    b->setFont(f);
    if (icon >= 0) {
        b->setIcon(QIcon(fcIkona(icon)));
        b->setIconSize(QSize(16, 16));
    }
    return b;
}

// Labels are left-aligned and vertically centred unless told otherwise; only the font's boldness
// is changed here, so a label keeps the window font's size.
QLabel *label(QWidget *parent, const char *name, const QString &caption, int x, int y, int w, int h,
              bool bold = false, Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto *l = place(new QLabel(caption, parent), name, x, y, w, h);
    l->setAlignment(align);
    if (bold) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    return l;
}

// Check boxes start unticked unless `ticked` is passed.
QCheckBox *check(QWidget *parent, const char *name, const QString &caption, int x, int y, int w, int h,
                 bool ticked = false)
{
    auto *c = place(new QCheckBox(caption, parent), name, x, y, w, h);
    c->setChecked(ticked);
    return c;
}

// The frame defaults to none and plain; the line width of 1 only shows once a caller asks for a
// frame, as the sunken boxes do.
TPanel *panel(QWidget *parent, const char *name, int x, int y, int w, int h,
              QFrame::Shape shape = QFrame::NoFrame, QFrame::Shadow shadow = QFrame::Plain)
{
    auto *p = place(new TPanel(parent), name, x, y, w, h);
    p->setFrameShape(shape);
    p->setFrameShadow(shadow);
    p->setLineWidth(1);
    return p;
}

// Track bars are always 24 pixels high. The range is set before the value, so the value is clamped
// into it: a range of 0 to 0 with position 0 leaves the bar at 0. A page step of 1 makes a click
// on the groove move the bar by one step.
QSlider *trackBar(QWidget *parent, const char *name, int x, int y, int w, int min, int max, int position)
{
    auto *t = place(new QSlider(Qt::Horizontal, parent), name, x, y, w, 24);
    t->setRange(min, max);
    t->setValue(position);
    t->setTickPosition(QSlider::NoTicks);
    t->setPageStep(1);
    return t;
}

// The label takes the pixmap's own size, so x and y only place it and the picture is never scaled.
QLabel *image(QWidget *parent, const char *name, const QPixmap &picture, int x, int y)
{
    auto *l = place(new QLabel(parent), name, x, y, picture.width(), picture.height());
    l->setPixmap(picture);
    return l;
}

// A memo of the work lists and preview texts: monospaced, like the rest of the printed text.
TLineMemo *lineMemo(QWidget *parent, const char *name)
{
    // These memos go straight into layouts, so they get a name but no geometry.
    auto *m = new TLineMemo(parent);
    m->setObjectName(QLatin1String(name));
    // When Courier New is missing, the Monospace style hint lets Qt pick another fixed-pitch font,
    // which keeps the columns of the lines aligned.
    QFont f(QStringLiteral("Courier New"));
    f.setPixelSize(13);
    f.setStyleHint(QFont::Monospace);
    m->setFont(f);
    return m;
}

// Only the pixel size and the boldness change; the family stays the one the widget already has.
void setFontSize(QWidget *w, int pixels, bool bold)
{
    QFont f = w->font();
    f.setPixelSize(pixels);
    f.setBold(bold);
    w->setFont(f);
}

} // namespace

// The order matters. The window font is set first, so every control created later inherits it. The
// tab sheets are created before the build*Tab methods that fill them. procPristupnaJmena runs only
// after every builder, so it sees every control they create.
void TForm1::buildWindow()
{
    // Where Tahoma is not installed, Qt tries Liberation Sans and then DejaVu Sans. This has to be
    // registered before the font is first used below.
    QFont::insertSubstitutions(QStringLiteral("Tahoma"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    QFont formFont(QStringLiteral("Tahoma"));
    // The size is given in pixels, not points, so the text keeps the 96-dpi design size that the
    // fixed pixel geometry below assumes.
    formFont.setPixelSize(11);
    setFont(formFont);

    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("Form1Client"));
    auto *column = new QVBoxLayout(central);
    // With no margins and no spacing, the header strip and the tab area touch each other and the
    // window's edges.
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    Panel1 = panel(central, "Panel1", 0, 0, 739, 84);
    // The fixed height keeps the header at 84 pixels; all the spare height goes to Panel3, which
    // is added with stretch 1.
    Panel1->setFixedHeight(84);
    // The sunken frame of Panel2 surrounds the logo, which is placed 2 pixels in so the frame
    // stays visible.
    Panel2 = panel(Panel1, "Panel2", 0, 0, 150, 84, QFrame::Panel, QFrame::Sunken);
    Image1 = image(Panel2, "Image1", fcLogo(), 2, 2);
    Image2 = image(Panel1, "Image2", fcBanner(), 170, 19);
    column->addWidget(Panel1);

    // The layout overrides this geometry; the numbers only record the designed position.
    Panel3 = panel(central, "Panel3", 0, 84, 739, 424);
    auto *panel3Layout = new QVBoxLayout(Panel3);
    // A tab page is 10 pixels narrower than the window's client area, as the layout rules expect.
    panel3Layout->setContentsMargins(5, 2, 5, 0);
    PageControl1 = new QTabWidget(Panel3);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setIconSize(QSize(16, 16));
    // Document mode draws the tabs without the usual frame around the pages.
    PageControl1->setDocumentMode(true);
    panel3Layout->addWidget(PageControl1);
    column->addWidget(Panel3, 1);
    setCentralWidget(central);

    StatusBar1 = new TStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    setStatusBar(StatusBar1);

    // Each entry pairs the member to fill with its object name, its caption and its fcIkona index.
    struct TabDef {
        QWidget **sheet;
        const char *name;
        const char *caption;
        int icon;
    };
    // Tabs appear in the order of this array, not in the order of their numbers: TabSheet4 comes
    // before TabSheet3, for example. Two entries use the same icon index, 13.
    const TabDef tabs[] = {
        {&TabSheet1, "TabSheet1", "Sestavení testů", 0}, {&TabSheet2, "TabSheet2", "Náhled a tisk testů", 1},
        {&TabSheet4, "TabSheet4", "(Náhled)", 13},        {&TabSheet3, "TabSheet3", "Výsledky testů", 2},
        {&TabSheet7, "TabSheet7", "(Výsledky)", 13},      {&TabSheet5, "TabSheet5", "Editor testů", 4},
        {&TabSheet8, "TabSheet8", "Editor hlavičky", 3},  {&TabSheet6, "TabSheet6", "(Ladění)", 14},
        {&TabSheet9, "TabSheet9", "Nápověda", 5},
    };
    // Each sheet is created without a parent; addTab reparents it to PageControl1, which then owns
    // it.
    for (const TabDef &t : tabs) {
        *t.sheet = new QWidget;
        (*t.sheet)->setObjectName(QLatin1String(t.name));
        // Captions are converted from UTF-8 because the literals contain Czech letters.
        PageControl1->addTab(*t.sheet, QIcon(fcIkona(t.icon)), QString::fromUtf8(t.caption));
    }

    // The two timers get intervals of 500 ms and 5000 ms here but are not started.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(500);
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    // Timer2's interval is ten times Timer1's.
    Timer2->setInterval(5000);

    // Every builder reads the TabSheet members set by the loop above, so none of them may move
    // before it.
    buildAssemblyTab();
    buildPreviewTabs();
    buildEditorTab();
    buildHeaderEditorTab();
    buildDiagnosticsTab();
    buildHelpTab();
    // This call comes after all six builders, so every control exists when it runs.
    procPristupnaJmena();
    // TabSheet1 is already current as the first tab added. m_shownTab is set to the same sheet so
    // the two agree from the start.
    PageControl1->setCurrentWidget(TabSheet1);
    m_shownTab = TabSheet1;
}

// The page has no layout: every control keeps the absolute pixel position given here.
void TForm1::buildAssemblyTab()
{
    QWidget *t = TabSheet1;
    // Both buttons are 110 x 43 at x 10, stacked 7 pixels apart.
    Button1 = button(t, "Button1", QStringLiteral("Test"), 10, 10, 110, 43, 7);
    Button2 = button(t, "Button2", QStringLiteral("Hlavička"), 10, 60, 110, 43, 3);

    // Progress display of a running assembly.
    StaticText22 = label(t, "StaticText22", QStringLiteral("Test"), 10, 116, 52, 14, true, Qt::AlignCenter);
    // Each progress caption sits above its white box, and both share the same x and width of 52.
    StaticText23 = label(t, "StaticText23", QStringLiteral("Otázka"), 68, 116, 52, 14, true, Qt::AlignCenter);
    // Each counter box is a white sunken panel. Its label is inset by 1 pixel on every side, 50 x
    // 28 inside 52 x 30, so the frame stays visible. The label text is bold at 16 pixels.
    Panel8 = panel(t, "Panel8", 10, 132, 52, 30, QFrame::Panel, QFrame::Sunken);
    Panel8->setColor(Qt::white);
    StaticText20 = label(Panel8, "StaticText20", QString(), 1, 1, 50, 28, true, Qt::AlignCenter);
    setFontSize(StaticText20, 16, true);
    Panel9 = panel(t, "Panel9", 68, 132, 52, 30, QFrame::Panel, QFrame::Sunken);
    Panel9->setColor(Qt::white);
    StaticText21 = label(Panel9, "StaticText21", QString(), 1, 1, 50, 28, true, Qt::AlignCenter);
    setFontSize(StaticText21, 16, true);
    // The picture is placed at its own size, under the two progress boxes.
    Image5 = image(t, "Image5", fcObrazekPrubehu(), 49, 172);

    // Question-count panel: four category track bars with their labels.
    Bevel1 = place(new QFrame(t), "Bevel1", 130, 6, 312, 252);
    // This sunken box surrounds the four track-bar rows and the black total box at its top right.
    Bevel1->setFrameShape(QFrame::Box);
    Bevel1->setFrameShadow(QFrame::Sunken);
    // Each row names the members to fill and their object names. A row with a marker gets an extra
    // picture in front of its caption.
    struct Row {
        QSlider **bar;
        const char *barName;
        QLabel **caption, **value, **zero, **count;
        const char *captionName, *valueName, *zeroName, *countName;
        const char *text;
        QLabel **marker;
        const char *markerName;
    };
    // The rows are laid out top to bottom in array order. Only the second and fourth rows carry
    // the fcZnackaBR marker.
    const Row rows[] = {
        {&TrackBar2, "TrackBar2", &StaticText4, &StaticText5, &StaticText6, &StaticText7, "StaticText4",
         "StaticText5", "StaticText6", "StaticText7", "Otevřené otázky:", nullptr, nullptr},
        {&TrackBar5, "TrackBar5", &StaticText8, &StaticText11, &StaticText14, &StaticText17, "StaticText8",
         "StaticText11", "StaticText14", "StaticText17", "Otevřené bezpečnostně-relevantní:", &Image3, "Image3"},
        {&TrackBar3, "TrackBar3", &StaticText9, &StaticText12, &StaticText15, &StaticText18, "StaticText9",
         "StaticText12", "StaticText15", "StaticText18", "Uzavřené otázky:", nullptr, nullptr},
        {&TrackBar4, "TrackBar4", &StaticText10, &StaticText13, &StaticText16, &StaticText19, "StaticText10",
         "StaticText13", "StaticText16", "StaticText19", "Uzavřené bezpečnostně-relevantní:", &Image4, "Image4"},
    };
    // Rows start at y 14 and step 60 pixels, so they begin at 14, 74, 134 and 194. The last track
    // bar then spans 212 to 236, inside the box, which ends at 258.
    int y = 14;
    for (const Row &r : rows) {
        // Without a marker the caption starts at 140. With one, the 20-pixel marker takes 140 to
        // 160 and the caption moves to 160.
        int captionX = 140;
        if (r.marker) {
            *r.marker = image(t, r.markerName, fcZnackaBR(), 140, y);
            captionX = 160;
        }
        *r.caption = label(t, r.captionName, QString::fromUtf8(r.text), captionX, y, 200, 16, true);
        // The value label ends 4 px short of the store total's box, so that a count of three
        // digits keeps a gap to the longest caption as well.
        *r.value = label(t, r.valueName, QStringLiteral("0"), 306, y, 60, 16, true, Qt::AlignRight | Qt::AlignVCenter);
        *r.zero = label(t, r.zeroName, QStringLiteral("0"), 140, y + 22, 14, 16);
        *r.bar = trackBar(t, r.barName, 156, y + 18, 240, 0, 0, 0);
        (*r.caption)->setBuddy(*r.bar);
        *r.count = label(t, r.countName, QStringLiteral("0"), 400, y + 22, 36, 16);
        // Within each row, the bar sits 18 pixels and the 0 and count labels 22 pixels below the
        // caption.
        y += 60;
    }
    // The black total box spans x 370 to 436, to the right of the value column, which ends at 366.
    Panel10 = panel(t, "Panel10", 370, 10, 66, 18);
    Panel10->setColor(Qt::black);
    StaticText30 = label(Panel10, "StaticText30", QStringLiteral("Σ 0"), 0, 0, 66, 18, true, Qt::AlignCenter);
    // White text is set by style sheet so it shows on the black panel.
    StaticText30->setStyleSheet(QStringLiteral("color: white;"));

    // The question count and its hint share the right-hand column at x 452, 268 pixels wide.
    StaticText2 = label(t, "StaticText2", QStringLiteral("Počet otázek do testu"), 452, 8, 268, 16, true);
    Panel6 = panel(t, "Panel6", 452, 26, 110, 50, QFrame::Panel, QFrame::Sunken);
    Panel6->setColor(Qt::white);
    // The big number is inset 1 pixel in its sunken white box and drawn at 32 pixels, bold.
    StaticText1 = label(Panel6, "StaticText1", QStringLiteral("0"), 1, 1, 108, 48, true, Qt::AlignCenter);
    setFontSize(StaticText1, 32, true);
    StaticText3 = label(t, "StaticText3", QStringLiteral("(pro změnu počtu použít posuvníky)"), 452, 78, 268, 16);

    // Bank info panel. The bank's texts end 6 px short of "Sestava" beside them; a text too
    // long for its field is shortened there with an ellipsis.
    const auto bankText = [t](const char *name, int y, bool bold) {
        // Each bank text is a fixed 309-pixel field starting at x 285, 5 pixels after its caption,
        // which ends at 280. Only the test name passed with bold set gets a bold font.
        auto *l = place(new TZkracenyPopisek(t), name, 285, y, 309, 16);
        if (bold) {
            QFont f = l->font();
            f.setBold(true);
            l->setFont(f);
        }
        return l;
    };
    // The three captions and their texts pair up by y: 266, 284 and 302.
    StaticText24 = label(t, "StaticText24", QStringLiteral("Autor testových otázek:"), 130, 266, 150, 16);
    StaticText25 = bankText("StaticText25", 266, false);
    StaticText26 = label(t, "StaticText26", QStringLiteral("Název testu:"), 130, 284, 150, 16);
    StaticText28 = bankText("StaticText28", 284, true);
    StaticText27 = label(t, "StaticText27", QStringLiteral("Poslední editace testu:"), 130, 302, 150, 16);
    StaticText29 = bankText("StaticText29", 302, false);

    // Generator options panel.
    StaticText31 = label(t, "StaticText31", QStringLiteral("Spodní hranice úspěšnosti:"), 452, 104, 200, 16, true);
    StaticText32 = label(t, "StaticText32", QStringLiteral("100 %"), 650, 104, 70, 16, true, Qt::AlignRight | Qt::AlignVCenter);
    // The bar runs from 50 to 100 and starts at 80. The 50 % and 100 % labels on either side mark
    // its ends.
    TrackBar1 = trackBar(t, "TrackBar1", 482, 122, 200, 50, 100, 80);
    StaticText31->setBuddy(TrackBar1);
    StaticText33 = label(t, "StaticText33", QStringLiteral("50 %"), 452, 126, 30, 16);
    StaticText34 = label(t, "StaticText34", QStringLiteral("100 %"), 684, 126, 40, 16);
    StaticText35 = label(t, "StaticText35", QStringLiteral("Počet vygenerovaných testů:"), 452, 152, 200, 16, true);
    StaticText36 = label(t, "StaticText36", QStringLiteral("50"), 650, 152, 70, 16, true, Qt::AlignRight | Qt::AlignVCenter);
    // The test-count bar runs from 1 to 50 and starts at 1, matching its end labels 1 and 50.
    TrackBar6 = trackBar(t, "TrackBar6", 482, 170, 200, 1, 50, 1);
    StaticText35->setBuddy(TrackBar6);
    StaticText39 = label(t, "StaticText39", QStringLiteral("1"), 462, 174, 20, 16);
    StaticText42 = label(t, "StaticText42", QStringLiteral("50"), 684, 174, 40, 16);
    // Of the three options, the first and third start ticked and the second does not.
    CheckBox1 = check(t, "CheckBox1", QStringLiteral("Míchat otázky, ať je to horší"), 452, 200, 270, 17, true);
    CheckBox2 = check(t, "CheckBox2", QStringLiteral("Míchat ABC odpovědi, ať je to nejhorší"), 452, 218, 270, 17);
    CheckBox3 = check(t, "CheckBox3", QStringLiteral("Skrýt popisky [Bezpečnostně-relevantní]"), 452, 236, 270, 17, true);
    // The button's x of 600 leaves the 6-pixel gap after the bank text fields, which end at 594.
    Button3 = button(t, "Button3", QStringLiteral("Sestava"), 600, 262, 120, 43, 4);
}

// Each preview page is a layout column, so the previews follow the window's size, unlike the fixed
// assembly page.
void TForm1::buildPreviewTabs()
{
    // "Náhled a tisk testů": the question preview above the print strip.
    auto *layout = new QVBoxLayout(TabSheet2);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // RVStyle1 is passed to every rich view built in this file.
    RichViewEdit1 = new RichPreview(RVStyle1, TabSheet2);
    RichViewEdit1->setObjectName(QStringLiteral("RichViewEdit1"));
    // Stretch 1 gives the preview all spare height above the fixed 60-pixel strip.
    layout->addWidget(RichViewEdit1, 1);
    Panel57 = panel(TabSheet2, "Panel57", 0, 0, 729, 60);
    Panel57->setFixedHeight(60);
    layout->addWidget(Panel57);
    // The printer icons sit 5 px from the buttons' left edges. "a současně" and the two long
    // check boxes are as wide as their captions need in the window's font, with a few pixels
    // to spare; "PDF odpovědi" moves along to keep clear of "a současně".
    Button18 = button(Panel57, "Button18", QStringLiteral("PDF otázky"), 10, 9, 120, 43, 13);
    // A margin of 5 moves the icon to the left edge. The default of -1 would centre icon and
    // caption together.
    Button18->setMargin(5);
    // Along the strip the controls run without overlap: Button18 spans 10 to 130, CheckBox33 135
    // to 215, Button19 215 to 335, the long check boxes 340 to 595 and Panel68 600 to 720.
    CheckBox33 = check(Panel57, "CheckBox33", QStringLiteral("a současně"), 135, 21, 80, 17, true);
    Button19 = button(Panel57, "Button19", QStringLiteral("PDF odpovědi"), 215, 9, 120, 43, 13);
    Button19->setMargin(5);
    CheckBox32 = check(Panel57, "CheckBox32", QStringLiteral("PDF soubory připravit pro oboustranný tisk"), 340, 13, 255, 17, true);
    CheckBox34 = check(Panel57, "CheckBox34", QStringLiteral("Automaticky otevřít vygenerované PDF soubory"), 340, 31, 255, 17, true);
    // Panel68 spans y 10 to 34. Panel69 begins at 34, so the accent strip sits directly under the
    // grey box.
    Panel68 = panel(Panel57, "Panel68", 600, 10, 120, 24, QFrame::Panel, QFrame::Sunken);
    Panel68->setColor(kLightGrey);
    CheckBox28 = check(Panel68, "CheckBox28", QStringLiteral("Nedělit text otázek"), 5, 3, 112, 17, true);
    Panel69 = panel(Panel57, "Panel69", 600, 34, 119, 5);
    Panel69->setColor(kAccent);

    // The working overlay of the PDF writers, over the top-left corner of the preview.
    Panel66 = panel(TabSheet2, "Panel66", 10, 10, 421, 25, QFrame::Panel, QFrame::Sunken);
    Panel66->setColor(kLightGrey);
    StaticText37 = label(Panel66, "StaticText37", QStringLiteral(" Chvilku strpení, probíhá výpočet tiskových sestav. "),
                         1, 1, 419, 23, true);
    // The lambda is invoked at once and builds a fresh 16-pixel bold Tahoma font, replacing the
    // one label() gave.
    StaticText37->setFont([&] { QFont f(QStringLiteral("Tahoma")); f.setPixelSize(16); f.setBold(true); return f; }());
    StaticText37->setAutoFillBackground(true);
    StaticText37->setStyleSheet(QStringLiteral("color: black; background-color: #404040;"));
    // raise() is called after all siblings exist, so the overlay stays on top of them.
    Panel66->raise();

    // "Výsledky testů": the answer preview.
    auto *answers = new QVBoxLayout(TabSheet3);
    answers->setContentsMargins(0, 0, 0, 0);
    RichViewEdit2 = new RichPreview(RVStyle1, TabSheet3);
    RichViewEdit2->setObjectName(QStringLiteral("RichViewEdit2"));
    answers->addWidget(RichViewEdit2);

    // The hidden tabs with the preview texts.
    auto *q = new QVBoxLayout(TabSheet4);
    q->setContentsMargins(0, 0, 0, 0);
    Memo13 = lineMemo(TabSheet4, "Memo13");
    q->addWidget(Memo13);
    auto *a = new QVBoxLayout(TabSheet7);
    a->setContentsMargins(0, 0, 0, 0);
    Memo14 = lineMemo(TabSheet7, "Memo14");
    a->addWidget(Memo14);
}

// The page is a column of three parts: the 58-pixel top strip, the header panel with stretch 1,
// and the 60-pixel button bar.
void TForm1::buildEditorTab()
{
    auto *layout = new QVBoxLayout(TabSheet5);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // Top strip. It keeps to the top of the page also while the header panel and the button
    // bar under it are hidden (no bank open) and nothing else takes the page's height.
    Panel12 = panel(TabSheet5, "Panel12", 0, 0, 729, 58);
    Panel12->setFixedHeight(58);
    layout->addWidget(Panel12, 0, Qt::AlignTop);
    Button4 = button(Panel12, "Button4", QStringLiteral("Načíst test"), 10, 7, 100, 43, 7);
    Button5 = button(Panel12, "Button5", QStringLiteral("Založit test"), 115, 7, 100, 43, 12);
    // The check box sits between the two left buttons, which end at 215, and the counter block,
    // which starts at 414.
    CheckBox4 = check(Panel12, "CheckBox4", QStringLiteral("Přiřadit otázkám pořadové číslo"), 222, 20, 190, 17);
    Button10 = button(Panel12, "Button10", QStringLiteral("Expertně"), 619, 7, 100, 43, 14);
    // Five counters 40 pixels wide fill the 200-pixel panel exactly, at x 0, 40, 80, 120 and 160.
    Panel19 = panel(Panel12, "Panel19", 414, 2, 200, 54);
    struct Counter {
        QLabel **box;
        const char *name;
        const char *caption;
    };
    // Counters run left to right in array order. The \n in two captions breaks them onto a second
    // line, inside the 26-pixel caption height.
    const Counter counters[] = {
        {&StaticText43, "StaticText43", "Celkem"},
        {&StaticText44, "StaticText44", "Uzavřené"},
        {&StaticText45, "StaticText45", "Uzavřené\nrelevantní"},
        {&StaticText46, "StaticText46", "Otevřené"},
        {&StaticText47, "StaticText47", "Otevřené\nrelevantní"},
    };
    int x = 0;
    for (const Counter &c : counters) {
        *c.box = label(Panel19, c.name, QStringLiteral("0"), x, 0, 40, 28, true, Qt::AlignCenter);
        (*c.box)->setFrameShape(QFrame::Panel);
        (*c.box)->setFrameShadow(QFrame::Sunken);
        (*c.box)->setAutoFillBackground(true);
        setFontSize(*c.box, 18, true);
        // Each caption is 44 pixels wide and starts 2 pixels left of its box, so it overhangs the
        // box by 2 pixels on each side. It has no object name.
        auto *caption = label(Panel19, "", QString::fromUtf8(c.caption), x - 2, 28, 44, 26, false, Qt::AlignHCenter | Qt::AlignTop);
        setFontSize(caption, 9, false);
        x += 40;
    }
    // Only the first counter box gets grey text; the other four keep the default colour.
    StaticText43->setStyleSheet(QStringLiteral("color: #808080;"));

    // Header panel with the body.
    Panel13 = panel(TabSheet5, "Panel13", 0, 58, 729, 254);
    layout->addWidget(Panel13, 1);
    Panel20 = panel(Panel13, "Panel20", 10, 5, 42, 19);
    Panel20->setColor(Qt::black);
    // The question number is drawn in white by style sheet on the black Panel20.
    Label2 = label(Panel20, "Label2", QStringLiteral("1."), 0, 0, 42, 19, true, Qt::AlignCenter);
    Label2->setStyleSheet(QStringLiteral("color: white;"));
    CheckBox5 = check(Panel13, "CheckBox5", QStringLiteral("Uzavřená otázka"), 60, 3, 200, 17);
    CheckBox6 = check(Panel13, "CheckBox6", QStringLiteral("Otevřená otázka"), 60, 22, 200, 17);
    CheckBox7 = check(Panel13, "CheckBox7", QStringLiteral("Bezpečnostně-relevantní otázka"), 60, 41, 200, 17);
    StaticText56 = label(Panel13, "StaticText56", QStringLiteral("Název testu"), 242, 7, 75, 17);
    // The three TEdit fields are each the buddy of the caption to their left.
    Edit1 = place(new TEdit(Panel13), "Edit1", 320, 5, 398, 21);
    StaticText57 = label(Panel13, "StaticText57", QStringLiteral("Autor testu"), 242, 36, 75, 17);
    Edit2 = place(new TEdit(Panel13), "Edit2", 320, 34, 250, 21);
    StaticText58 = label(Panel13, "StaticText58", QStringLiteral("Datum"), 579, 36, 45, 17);
    Edit3 = place(new TEdit(Panel13), "Edit3", 628, 34, 90, 21);
    StaticText56->setBuddy(Edit1);
    StaticText57->setBuddy(Edit2);
    StaticText58->setBuddy(Edit3);

    // The scroll box spans y 63 to 244 of the 254-pixel panel. The content is not resized to fit
    // it, so it keeps its own 690 x 1230 size and scrolls vertically only.
    ScrollBox1 = place(new QScrollArea(Panel13), "ScrollBox1", 10, 63, 709, 181);
    ScrollBox1->setWidgetResizable(false);
    ScrollBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ScrollBox1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ScrollBox1->setFrameShape(QFrame::StyledPanel);
    ScrollBox1Content = new QWidget;
    ScrollBox1Content->setObjectName(QStringLiteral("ScrollBox1Content"));
    // 1230 pixels hold every answer panel: the last one, I, ends at 1223, as traced in the loop
    // below.
    ScrollBox1Content->resize(690, 1230);
    ScrollBox1->setWidget(ScrollBox1Content);
    QWidget *body = ScrollBox1Content;

    // The note caption has no object name and is used only as the buddy of Edit4.
    QLabel *noteCaption = label(body, "", QStringLiteral("Drobná editační poznámka k testové otázce (v testu nebude zobrazena)"), 5, 2, 470, 16);
    Edit4 = place(new TEdit(body), "Edit4", 5, 18, 478, 21);
    noteCaption->setBuddy(Edit4);
    StaticText62 = label(body, "StaticText62", QStringLiteral("Vyřazení otázky"), 488, 2, 196, 16);
    // Panel54 spans y 18 to 40. The accent strip Panel55 starts at 40, directly under it, and is 1
    // pixel narrower.
    Panel54 = panel(body, "Panel54", 488, 18, 196, 22);
    Panel54->setColor(kLightGrey);
    CheckBox29 = check(Panel54, "CheckBox29", QStringLiteral("Vyřadit tuto otázku při uložení testu"), 4, 2, 190, 17);
    // The long caption is set at 10 pixels so it fits the 190-pixel check box.
    setFontSize(CheckBox29, 10, false);
    Panel55 = panel(body, "Panel55", 488, 40, 195, 5);
    Panel55->setColor(kAccent);
    QLabel *questionCaption = label(body, "", QStringLiteral("Zadání otázky"), 5, 50, 300, 16);
    // Memo1 takes the body's full usable width of 678 pixels, from x 5 to 683.
    Memo1 = place(new TMemo(body), "Memo1", 5, 66, 678, 88);
    questionCaption->setBuddy(Memo1);

    // The same suffix ends the captions of every picture check box: the question's, the open
    // answer's and each lettered answer's.
    const QString limitText = QStringLiteral(" obrázek formátu JPG (resp. JPEG) o maximální velikosti");
    CheckBox8 = check(body, "CheckBox8", QStringLiteral("Přidat k otázce") + limitText, 5, 158, 430, 17);
    // The picture slot is a 652 x 452 sunken frame holding a 600 x 450 label at 1,1.
    Panel21 = panel(body, "Panel21", 5, 180, 652, 452, QFrame::Panel, QFrame::Sunken);
    Image6 = place(new QLabel(Panel21), "Image6", 1, 1, 600, 450);

    // Open-answer panel.
    Panel22 = panel(body, "Panel22", 5, 180, 678, 131);
    QLabel *openAnswerCaption = label(Panel22, "", QStringLiteral("Zadání případné odpovědi"), 0, 0, 400, 16);
    Memo2 = place(new TMemo(Panel22), "Memo2", 0, 16, 678, 88);
    openAnswerCaption->setBuddy(Memo2);
    CheckBox9 = check(Panel22, "CheckBox9", QStringLiteral("Přidat k odpovědi") + limitText, 0, 109, 430, 17);
    // Placed at y 131, the frame lies wholly below its 131-pixel parent, so Qt clips it out of
    // view while the panel keeps that height.
    Panel23 = panel(Panel22, "Panel23", 0, 131, 652, 452, QFrame::Panel, QFrame::Sunken);
    Image7 = place(new QLabel(Panel23), "Image7", 1, 1, 600, 450);

    // Answer panels A to I: mark strip, memo, picture slot.
    struct AnswerDef {
        TPanel **panel;
        const char *panelName;
        TPanel **strip;
        const char *stripName;
        QCheckBox **mark;
        const char *markName;
        TMemo **memo;
        const char *memoName;
        QCheckBox **slot;
        const char *slotName;
        TPanel **picturePanel;
        const char *picturePanelName;
        QLabel **image;
        const char *imageName;
    };
    // Row i becomes letter 'A' + i. The mark boxes use the odd CheckBox numbers, 11 to 27, and the
    // picture check boxes the even ones, 10 to 26.
    const AnswerDef answers[] = {
        {&Panel24, "Panel24", &Panel53, "Panel53", &CheckBox11, "CheckBox11", &Memo3, "Memo3", &CheckBox10, "CheckBox10", &Panel25, "Panel25", &Image8, "Image8"},
        {&Panel26, "Panel26", &Panel52, "Panel52", &CheckBox13, "CheckBox13", &Memo4, "Memo4", &CheckBox12, "CheckBox12", &Panel27, "Panel27", &Image9, "Image9"},
        {&Panel28, "Panel28", &Panel51, "Panel51", &CheckBox15, "CheckBox15", &Memo5, "Memo5", &CheckBox14, "CheckBox14", &Panel29, "Panel29", &Image10, "Image10"},
        {&Panel30, "Panel30", &Panel50, "Panel50", &CheckBox17, "CheckBox17", &Memo6, "Memo6", &CheckBox16, "CheckBox16", &Panel31, "Panel31", &Image11, "Image11"},
        {&Panel32, "Panel32", &Panel49, "Panel49", &CheckBox19, "CheckBox19", &Memo7, "Memo7", &CheckBox18, "CheckBox18", &Panel33, "Panel33", &Image12, "Image12"},
        {&Panel34, "Panel34", &Panel48, "Panel48", &CheckBox21, "CheckBox21", &Memo8, "Memo8", &CheckBox20, "CheckBox20", &Panel35, "Panel35", &Image13, "Image13"},
        {&Panel36, "Panel36", &Panel47, "Panel47", &CheckBox23, "CheckBox23", &Memo9, "Memo9", &CheckBox22, "CheckBox22", &Panel37, "Panel37", &Image14, "Image14"},
        {&Panel38, "Panel38", &Panel46, "Panel46", &CheckBox25, "CheckBox25", &Memo10, "Memo10", &CheckBox24, "CheckBox24", &Panel39, "Panel39", &Image15, "Image15"},
        {&Panel40, "Panel40", &Panel45, "Panel45", &CheckBox27, "CheckBox27", &Memo11, "Memo11", &CheckBox26, "CheckBox26", &Panel41, "Panel41", &Image16, "Image16"},
    };
    // Answer panels are stacked from y 180 down the body, each directly under the last.
    int top = 180;
    for (int i = 0; i < 9; ++i) {
        const AnswerDef &a = answers[i];
        // For example, i = 2 gives u'A' + 2, the letter C.
        const QString letter(QChar(u'A' + i));
        // A: caption 0 to 16, memo 16 to 104, picture check box at 131 - 22 = 109. B to I: memo 0
        // to 88, check box at 114 - 22 = 92.
        const int base = i == 0 ? 131 : 114; // answer A carries the caption line above its memo
        const int memoTop = i == 0 ? 16 : 0;
        // The panel is exactly `base` high, so the picture frame made below at y = base is clipped
        // out of view while the panel keeps this height.
        TPanel *p = *a.panel = panel(body, a.panelName, 5, top, 678, base);
        if (i == 0)
            label(p, "", QStringLiteral("Zadání odpovědí (v šedém poli možno označit i více správných odpovědí nebo také žádnou)"),
                  0, 0, 678, 16);
        *a.strip = panel(p, a.stripName, 0, memoTop, 19, 88);
        (*a.strip)->setColor(QColor(208, 208, 208));
        *a.mark = check(*a.strip, a.markName, QString(), 2, 4, 16, 16);
        label(*a.strip, "", letter, 0, 24, 19, 16, true, Qt::AlignCenter);
        *a.memo = place(new TMemo(p), a.memoName, 24, memoTop, 654, 88);
        *a.slot = check(p, a.slotName, QStringLiteral("Přidat k odpovědi ") + letter + QStringLiteral(")") + limitText,
                        19, base - 22, 440, 17);
        *a.picturePanel = panel(p, a.picturePanelName, 0, base, 652, 452, QFrame::Panel, QFrame::Sunken);
        *a.image = place(new QLabel(*a.picturePanel), a.imageName, 1, 1, 600, 450);
        top += base;
    }

    // Button bar.
    Panel14 = panel(TabSheet5, "Panel14", 0, 0, 729, 60);
    // The fixed 60-pixel height keeps the button bar at the bottom, under the stretching header
    // panel.
    Panel14->setFixedHeight(60);
    layout->addWidget(Panel14);
    Button6 = button(Panel14, "Button6", QStringLiteral("Předchozí"), 10, 9, 100, 43, 8);
    Panel44 = panel(Panel14, "Panel44", 115, 5, 60, 50, QFrame::Panel, QFrame::Sunken);
    // The question number is drawn at 28 pixels, inset 1 pixel in its sunken 60 x 50 box.
    Label1 = label(Panel44, "Label1", QStringLiteral("1"), 1, 1, 58, 48, true, Qt::AlignCenter);
    setFontSize(Label1, 28, true);
    // The small edit and the "Jdi" button are stacked in one 50-pixel column: the edit spans y 6
    // to 27 and the button 30 to 53.
    Edit5 = place(new TEdit(Panel14), "Edit5", 180, 6, 50, 21);
    Button12 = button(Panel14, "Button12", QStringLiteral("Jdi"), 180, 30, 50, 23);
    Button7 = button(Panel14, "Button7", QStringLiteral("Následující"), 235, 9, 100, 43, 9);
    Button8 = button(Panel14, "Button8", QStringLiteral("Vyčistit list"), 340, 9, 100, 43, 10);
    Button13 = button(Panel14, "Button13", QStringLiteral("Zavřít test"), 449, 9, 100, 43, 11);
    // The check box spans x 554 to 619 and Button9 starts at 619, so the short caption ends right
    // at the save button.
    CheckBox30 = check(Panel14, "CheckBox30", QStringLiteral("Přepsat a"), 554, 22, 65, 17);
    setFontSize(CheckBox30, 10, false);
    Button9 = button(Panel14, "Button9", QStringLiteral("Uložit test"), 619, 9, 100, 43, 2);
}

// The header editor fills the page above a fixed 60-pixel button bar, the same pattern as the
// other editor page.
void TForm1::buildHeaderEditorTab()
{
    auto *layout = new QVBoxLayout(TabSheet8);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    Panel64 = panel(TabSheet8, "Panel64", 0, 0, 729, 311);
    layout->addWidget(Panel64, 1);
    // Panel64 is given no layout, so the editor's size comes only from this setGeometry call and
    // any later explicit resize.
    RichViewEdit3 = new RichView(RVStyle1, Panel64);
    RichViewEdit3->setObjectName(QStringLiteral("RichViewEdit3"));
    RichViewEdit3->setGeometry(0, 0, 729, 311);
    Panel65 = panel(TabSheet8, "Panel65", 0, 0, 729, 60);
    Panel65->setFixedHeight(60);
    layout->addWidget(Panel65);
    Button14 = button(Panel65, "Button14", QStringLiteral("Načíst hlavičku"), 10, 9, 120, 43, 7);
    Button15 = button(Panel65, "Button15", QStringLiteral("Vzorová hlavička"), 140, 9, 130, 43, 5);
    Button16 = button(Panel65, "Button16", QStringLiteral("Vyčistit list"), 280, 9, 100, 43, 10);
    // As on the question editor's bar, the check box ends at x 599, where the save button starts.
    CheckBox31 = check(Panel65, "CheckBox31", QStringLiteral("Přepsat a"), 534, 22, 65, 17);
    setFontSize(CheckBox31, 10, false);
    Button17 = button(Panel65, "Button17", QStringLiteral("Uložit hlavičku"), 599, 9, 120, 43, 2);
}

// The page is a row of five line memos above a fixed 60-pixel bar.
void TForm1::buildDiagnosticsTab()
{
    auto *layout = new QVBoxLayout(TabSheet6);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *lists = new QHBoxLayout;
    lists->setSpacing(0);
    Memo15 = lineMemo(TabSheet6, "Memo15");
    Memo16 = lineMemo(TabSheet6, "Memo16");
    Memo17 = lineMemo(TabSheet6, "Memo17");
    Memo18 = lineMemo(TabSheet6, "Memo18");
    Memo12 = lineMemo(TabSheet6, "Memo12");
    // The first four memos have fixed widths of 200, 200, 100 and 100 pixels; Memo12 takes the
    // rest through its stretch factor.
    Memo15->setFixedWidth(200);
    Memo16->setFixedWidth(200);
    Memo17->setFixedWidth(100);
    Memo18->setFixedWidth(100);
    // A light grey background sets Memo18 apart from its neighbours.
    Memo18->setStyleSheet(QStringLiteral("background-color: #F0F0F0;"));
    // The memos appear left to right in the order listed, with Memo12 last.
    for (TLineMemo *m : {Memo15, Memo16, Memo17, Memo18, Memo12})
        lists->addWidget(m);
    lists->setStretchFactor(Memo12, 1);
    layout->addLayout(lists, 1);
    Panel42 = panel(TabSheet6, "Panel42", 0, 0, 729, 60);
    Panel42->setFixedHeight(60);
    layout->addWidget(Panel42);
    // The single button sits at the bar's right edge, from x 619 to 719, like the save buttons on
    // the editor pages.
    Button11 = button(Panel42, "Button11", QStringLiteral("RAW Data"), 619, 9, 100, 43, 6);
}

// The help page holds one read-only rich view, which fills Panel67 through the inner layout.
void TForm1::buildHelpTab()
{
    auto *layout = new QVBoxLayout(TabSheet9);
    layout->setContentsMargins(0, 0, 0, 0);
    Panel67 = panel(TabSheet9, "Panel67", 0, 0, 729, 371);
    layout->addWidget(Panel67);
    auto *inner = new QVBoxLayout(Panel67);
    inner->setContentsMargins(0, 0, 0, 0);
    RichViewEdit4 = new RichView(RVStyle1, Panel67);
    RichViewEdit4->setObjectName(QStringLiteral("RichViewEdit4"));
    RichViewEdit4->setReadOnly(true);
    inner->addWidget(RichViewEdit4);
}

// Index i of this array, of markBoxes() and of answerPanels() is the same answer, letter 'A' + i,
// matching the order of the answers table in buildEditorTab. The pointers are set only once
// buildEditorTab has run.
std::array<TMemo *, 9> TForm1::answerMemos() const
{
    return {Memo3, Memo4, Memo5, Memo6, Memo7, Memo8, Memo9, Memo10, Memo11};
}

// Only the mark boxes, the odd-numbered check boxes, are returned; the picture check boxes are
// not.
std::array<QCheckBox *, 9> TForm1::markBoxes() const
{
    return {CheckBox11, CheckBox13, CheckBox15, CheckBox17, CheckBox19, CheckBox21, CheckBox23, CheckBox25, CheckBox27};
}

// These are the outer answer panels, not the grey strips or the picture frames inside them.
std::array<TPanel *, 9> TForm1::answerPanels() const
{
    return {Panel24, Panel26, Panel28, Panel30, Panel32, Panel34, Panel36, Panel38, Panel40};
}
