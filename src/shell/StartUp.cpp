// Start-up and shutdown of the main window, and the program's private font.
#include "shell/Main.h"

#include "bank/AnswerSignature.h"
#include "platform/Platform.h"
#include "platform/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace {

const QString kFontFileName = QStringLiteral("Examoid.rc");

QString fontMessage()
{
    return QStringList{
        QStringLiteral("Nelze používat interní písmo aplikace."),
        QStringLiteral("Toto může být způsobeno nekorektním ukončením programu."),
        QString(),
        QStringLiteral("Řešení problému:"),
        QStringLiteral("a) provést sestavení libovolného testu, poté"),
        QStringLiteral("b) provést vygenerování PDF souboru, poté"),
        QStringLiteral("c) program ukončit a poté"),
        QStringLiteral("d) program opět spustit."),
        QString(),
        QStringLiteral("Generátor lze však používat i bez interního písma."),
    }.join(QStringLiteral("\r\n"));
}

QByteArray resourceBytes(const QString &name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

void TForm1::FormCreate()
{
    // 1. Caption.
    setWindowTitle(QStringLiteral("Examoid v2.11"));

    // 2. The resets of the shared state.
    procNullEditacniPromenne();
    procNullJmenaObrazku();
    procNullVsechnyPromenneOtazky(0, kMaxOtazek);
    procNullHlavickuTestu();
    procNullPromenneGenerovani();

    // 3. Start values of the shell's own globals.
    memPocetTestu = 1;
    souborTestMem.clear();
    nacteniTestu = false;
    proceduraObrazku = false;
    zobrazVystrahu = false;
    tiskNedeleneOtazky = true;

    // 4. No transient status message at start.
    Timer2->stop();

    // 5. The bounds the window takes when it is restored from maximised: 755 x 547 outer
    //    size, centred on the screen.
    setWindowState(Qt::WindowNoState);
    resize(755 - kFrameWidth, 547 - kFrameHeight);
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect s = screen->geometry();
        move(s.width() / 2 - 755 / 2, s.height() / 2 - 547 / 2);
    }

    // 6. The header editor keeps its width, centred in its tab (the layout rules place it).
    FormResize();

    // 7. The hidden tabs: the raw preview texts and the diagnostics page.
    PageControl1->setTabVisible(PageControl1->indexOf(TabSheet4), false);
    PageControl1->setTabVisible(PageControl1->indexOf(TabSheet6), false);
    PageControl1->setTabVisible(PageControl1->indexOf(TabSheet7), false);

    // 8. Every edit and memo starts empty; the status bar loses its panels.
    for (QLineEdit *e : {Edit1, Edit2, Edit3, Edit4, Edit5})
        e->clear();
    for (TMemo *m : {Memo1, Memo2, Memo3, Memo4, Memo5, Memo6, Memo7, Memo8, Memo9, Memo10, Memo11})
        m->Clear();
    for (TLineMemo *m : {Memo12, Memo13, Memo14, Memo15, Memo16, Memo17, Memo18})
        m->Clear();
    StatusBar1->clearPanels();

    // 9.
    Memo12->Add(QStringLiteral("Veškerý diagnostický výstup zde!"));

    // 10. The icon panel, the message panel and the file-name panel.
    StatusBar1->addPanel(21);
    StatusBar1->addPanel(WindowWidth() - 300);
    StatusBar1->addPanel(-1);

    // 11.
    Bevel1->hide();
    QFont noteFont = Edit4->font();
    noteFont.setBold(true);
    Edit4->setFont(noteFont);
    QPalette notePalette = Edit4->palette();
    notePalette.setColor(QPalette::Text, QColor(199, 49, 3));
    Edit4->setPalette(notePalette);

    // 12. Hidden until the parts that own them show them.
    for (QWidget *w : std::initializer_list<QWidget *>{
             StaticText1, StaticText2, StaticText3, StaticText4, StaticText5, StaticText6, StaticText7,
             StaticText8, StaticText9, StaticText10, StaticText11, StaticText12, StaticText13, StaticText14,
             StaticText15, StaticText16, StaticText17, StaticText18, StaticText19, StaticText20, StaticText21,
             StaticText22, StaticText23, StaticText24, StaticText25, StaticText26, StaticText27, StaticText28,
             StaticText29, StaticText30, StaticText31, StaticText32, StaticText33, StaticText34, StaticText35,
             StaticText36, StaticText39, StaticText42, Image3, Image4, Image5, TrackBar1, TrackBar2, TrackBar3,
             TrackBar4, TrackBar5, TrackBar6, Button3, Button10, CheckBox1, CheckBox2, CheckBox3, CheckBox4,
             CheckBox5, CheckBox6, CheckBox7, ScrollBox1, Panel6, Panel8, Panel9, Panel10, Panel13, Panel14,
             Panel19, Panel20, Panel21, Panel23, Panel25, Panel27, Panel29, Panel31, Panel33, Panel35, Panel37,
             Panel39, Panel41, Panel66})
        w->hide();

    // 13.
    for (QWidget *w : std::initializer_list<QWidget *>{Button6, Button18, Button19, CheckBox31, CheckBox33})
        w->setEnabled(false);

    // 14. The picture images at rest measure 650 x 450.
    for (QLabel *image : {Image6, Image7, Image8, Image9, Image10, Image11, Image12, Image13, Image14, Image15, Image16})
        image->resize(650, 450);

    // 15. The picture-slot boxes state the size limit.
    //     Where the window's font is wider than the one the boxes were designed for, a box
    //     grows as far as its caption needs, so the limit it states is never cut off.
    for (QCheckBox *box : {CheckBox8, CheckBox9, CheckBox10, CheckBox12, CheckBox14, CheckBox16, CheckBox18,
                           CheckBox20, CheckBox22, CheckBox24, CheckBox26}) {
        box->setText(box->text() + QStringLiteral(" ") + QStringLiteral("650") + QStringLiteral("×") +
                     QStringLiteral("450") + QStringLiteral(" px"));
        box->resize(std::max(box->width(), box->sizeHint().width()), box->height());
    }

    // 16. The open-answer panel and the answer panels, stacked under the question's picture slot.
    Panel22->resize(Panel22->width(), 131);
    Panel24->resize(Panel24->width(), 131);
    Panel22->move(Panel22->x(), 180);
    Panel24->move(Panel24->x(), 180);
    TPanel *previous = Panel24;
    for (TPanel *p : answerPanels()) {
        if (p == Panel24)
            continue;
        p->resize(p->width(), 114);
        p->move(p->x(), previous->y() + previous->height());
        previous = p;
    }

    // 17. A new question is a closed one.
    CheckBox5->setChecked(true);

    // 18. The answer signature table.
    poleUZVariant = procVarianty();

    // 19. The private font.
    procInstalujPismo();

    // 20. appFont for the rich-text styles and the editor's edits and memos.
    RVStyle1.setFontName(appFont);
    // The header editor's page can be typed on before any of its buttons has filled it: it
    // takes the style sheet's font now, as every filling gives it.
    RichViewEdit3->Format();
    for (QWidget *w : std::initializer_list<QWidget *>{Edit1, Edit2, Edit3, Edit4, Memo1, Memo2, Memo3, Memo4,
                                                       Memo5, Memo6, Memo7, Memo8, Memo9, Memo10, Memo11}) {
        QFont f = w->font();
        f.setFamily(appFont);
        f.setStyleHint(QFont::Monospace);
        w->setFont(f);
    }

    // 21. The help view, then the window maximised.
    fcNapoveda();
    setWindowState(Qt::WindowMaximized);
    PageControl1->setCurrentWidget(TabSheet1);
}

void TForm1::procInstalujPismo()
{
    appFont = QStringLiteral("Liberation Mono");
    // Drop a registration of our own that is still there.
    for (int id : std::as_const(m_fontIds))
        QFontDatabase::removeApplicationFont(id);
    m_fontIds.clear();

    // The font file lives in the current directory for the life of the program; whether it can
    // be written decides between the private font and the fall-back.
    const QByteArray regular = resourceBytes(QStringLiteral(":/fonts/LiberationMono-Regular.ttf"));
    // A current directory that no longer exists has no path; nothing can be written there.
    const QString folder = QDir::currentPath();
    const QString path = folder + QLatin1Char('/') + kFontFileName;
    if (regular.isEmpty() || folder.isEmpty() || !textfile::writeBytes(path, regular, textfile::Name::ProgramChosen)) {
        m_platform.showMessage(fontMessage());
        appFont = QStringLiteral("Courier New");
        return;
    }
    m_fontFile = path;
    // The faces are registered from the bytes the program carries, never from a file on disk;
    // the bold face is needed for bold lines in the PDF files.
    for (const QString &face : {QStringLiteral(":/fonts/LiberationMono-Regular.ttf"),
                                QStringLiteral(":/fonts/LiberationMono-Bold.ttf")}) {
        const int id = QFontDatabase::addApplicationFontFromData(face.endsWith(QLatin1String("Regular.ttf"))
                                                                      ? regular
                                                                      : resourceBytes(face));
        if (id >= 0)
            m_fontIds << id;
    }
}

void TForm1::FormDestroy()
{
    if (m_destroyed)
        return;
    m_destroyed = true;
    for (int id : std::as_const(m_fontIds))
        QFontDatabase::removeApplicationFont(id);
    m_fontIds.clear();
    // Only the file that start-up wrote is deleted, wherever the current directory is now.
    if (!m_fontFile.isEmpty() && QFile::exists(m_fontFile))
        QFile::remove(m_fontFile);
    m_fontFile.clear();
}
