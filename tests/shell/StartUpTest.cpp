/*
 * Tests the state a newly built TForm1 starts in: its caption and tabs, which controls are hidden
 * or disabled, the editor panel layout, field and memo values, the status bar, and the private
 * font file. Each test builds the form against the fixture's platform inside its own fresh folder,
 * so files written to the current directory land there. FolderAccesses puts an inotify watch on
 * that folder and turns the kernel's events into readable strings, which lets the font test show
 * that the font file on disk is never opened by name.
 */
#include "shell/Main.h"

#include "TestFiles.h"
#include "WindowFixture.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <utility>

#include <sys/inotify.h>
#include <unistd.h>

namespace {

QByteArray fontBytes()
{
    // An unopenable resource gives empty bytes, which is why the font test also checks the result
    // is not empty.
    QFile f(QStringLiteral(":/fonts/LiberationMono-Regular.ttf"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Each test runs in a fresh folder of its own, like a program started there.
using StartUp = FolderTest;

// Every open, read and close of a file in a folder while the object lives, as the kernel reports
// them (inotify): which files the program reads from disk.
class FolderAccesses {
public:
    // IN_NONBLOCK makes the read in events() return at once when nothing is pending instead of
    // blocking the test. If inotify_init1 fails, m_fd stays -1, no watch is added and watching()
    // reports false.
    explicit FolderAccesses(const QString &folder)
    {
        m_fd = inotify_init1(IN_NONBLOCK);
        if (m_fd >= 0)
            m_watch = inotify_add_watch(m_fd, QFile::encodeName(folder).constData(),
                                        IN_OPEN | IN_ACCESS | IN_CLOSE_WRITE | IN_CLOSE_NOWRITE | IN_MOVED_TO | IN_CREATE);
    }
    // Closing the inotify descriptor also drops its watch.
    ~FolderAccesses()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    bool watching() const { return m_fd >= 0 && m_watch >= 0; }

    // The events so far, each as "<event> <file name>".
    QStringList events()
    {
        // alignas lets the cast below read inotify_event headers from the buffer at a properly
        // aligned address.
        alignas(inotify_event) char buffer[4096];
        for (;;) {
            // With the descriptor nonblocking, read gives -1 once the queue is drained, which ends
            // the outer loop.
            const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
            if (n <= 0)
                break;
            for (ssize_t at = 0; at < n;) {
                const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
                // len is 0 for events about the watched folder itself, which then get an empty
                // name.
                const QString name = event->len ? QFile::decodeName(event->name) : QString();
                // One event can carry several flags and then yields one string per flag, e.g. a
                // mask with IN_OPEN and IN_ACCESS on file x gives "open x" and "read x".
                for (const auto &[mask, label] : {std::pair{IN_OPEN, "open"}, std::pair{IN_ACCESS, "read"},
                                                  std::pair{IN_CLOSE_WRITE, "close-write"},
                                                  std::pair{IN_CLOSE_NOWRITE, "close-nowrite"},
                                                  std::pair{IN_MOVED_TO, "moved-to"}, std::pair{IN_CREATE, "create"}})
                    if (event->mask & mask)
                        m_events << QLatin1String(label) + QLatin1Char(' ') + name;
                // Each record is a fixed header followed by len name bytes, padding included, so
                // the next record starts that far on.
                at += ssize_t(sizeof(inotify_event) + event->len);
            }
        }
        // m_events keeps growing, so each call returns every event since construction, not just
        // the new ones.
        return m_events;
    }

private:
    // -1 means inotify could not be set up; m_watch likewise stays -1 if adding the watch failed.
    int m_fd = -1;
    int m_watch = -1;
    QStringList m_events;
};

TEST_F(StartUp, WindowCaptionAndTabs)
{
    TForm1 form(platform);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Examoid v2.11"));
    const struct {
        const char *sheet;
        const char *caption;
        bool visible;
    } tabs[] = {
        {"TabSheet1", "Sestavení testů", true}, {"TabSheet2", "Náhled a tisk testů", true},
        {"TabSheet4", "(Náhled)", false},       {"TabSheet3", "Výsledky testů", true},
        {"TabSheet7", "(Výsledky)", false},     {"TabSheet5", "Editor testů", true},
        {"TabSheet8", "Editor hlavičky", true}, {"TabSheet6", "(Ladění)", false},
        {"TabSheet9", "Nápověda", true},
    };
    ASSERT_EQ(form.PageControl1->count(), 9);
    // Tabs are checked by position: TabSheet4 sits third and TabSheet3 fourth, so object names do
    // not follow page order, and the three hidden pages still count among the nine.
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(form.PageControl1->widget(i)->objectName(), QLatin1String(tabs[i].sheet));
        EXPECT_EQ(form.PageControl1->tabText(i), QString::fromUtf8(tabs[i].caption));
        EXPECT_EQ(form.PageControl1->isTabVisible(i), tabs[i].visible) << tabs[i].sheet;
    }
    EXPECT_EQ(form.PageControl1->currentWidget(), form.TabSheet1);
    EXPECT_TRUE(form.windowState() & Qt::WindowMaximized);
}

TEST_F(StartUp, ControlsHiddenAndDisabledUntilTheirPartsShowThem)
{
    TForm1 form(platform);
    QStringList hidden;
    for (int i = 1; i <= 36; ++i)
        hidden << QStringLiteral("StaticText%1").arg(i);
    for (int i = 1; i <= 7; ++i)
        hidden << QStringLiteral("CheckBox%1").arg(i);
    for (int i = 1; i <= 6; ++i)
        hidden << QStringLiteral("TrackBar%1").arg(i);
    // Steps by two: Panel21, Panel23 and so on up to Panel41, eleven panels.
    for (int i = 21; i <= 41; i += 2)
        hidden << QStringLiteral("Panel%1").arg(i);
    hidden << QStringLiteral("StaticText39") << QStringLiteral("StaticText42") << QStringLiteral("Image3")
           << QStringLiteral("Image4") << QStringLiteral("Image5") << QStringLiteral("Button3")
           << QStringLiteral("Button10") << QStringLiteral("ScrollBox1") << QStringLiteral("Bevel1");
    for (const char *p : {"Panel6", "Panel8", "Panel9", "Panel10", "Panel13", "Panel14", "Panel19", "Panel20", "Panel66"})
        hidden << QLatin1String(p);
    for (const QString &name : hidden) {
        QWidget *w = form.findChild<QWidget *>(name);
        // A name that is not found stops the test here rather than dereferencing a null widget
        // below.
        ASSERT_NE(w, nullptr) << name.toStdString();
        EXPECT_TRUE(w->isHidden()) << name.toStdString();
    }
    for (const char *name : {"Button1", "Button2", "Button4", "Button5"}) {
        QWidget *w = form.findChild<QWidget *>(QLatin1String(name));
        ASSERT_NE(w, nullptr) << name;
        EXPECT_FALSE(w->isHidden()) << name;
    }
    // These start disabled, against the group below that starts enabled.
    for (const char *name : {"Button6", "Button18", "Button19", "CheckBox31", "CheckBox33"})
        EXPECT_FALSE(form.findChild<QWidget *>(QLatin1String(name))->isEnabled()) << name;
    for (const char *name : {"Button7", "Button9", "Button14", "Button17", "CheckBox28", "CheckBox32", "CheckBox34"})
        EXPECT_TRUE(form.findChild<QWidget *>(QLatin1String(name))->isEnabled()) << name;
}

TEST_F(StartUp, EditorFormIsAnEmptyClosedQuestion)
{
    TForm1 form(platform);
    EXPECT_TRUE(form.CheckBox5->isChecked());
    EXPECT_FALSE(form.CheckBox6->isChecked());
    EXPECT_TRUE(form.Panel22->isHidden());
    for (TPanel *p : form.answerPanels())
        EXPECT_FALSE(p->isHidden()) << p->objectName().toStdString();

    // The answer panels stack under the question's picture slot.
    EXPECT_EQ(form.Panel22->geometry().top(), 180);
    EXPECT_EQ(form.Panel22->height(), 131);
    // Each panel's top is the previous top plus its height: 180 + 131 = 311, then 114 more for
    // every further panel, 311 + 114 = 425 and on up to 1109.
    const int tops[] = {180, 311, 425, 539, 653, 767, 881, 995, 1109};
    const auto panels = form.answerPanels();
    // The first answer panel takes the same top and height as the hidden Panel22.
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(panels[i]->y(), tops[i]) << i;
        EXPECT_EQ(panels[i]->height(), i == 0 ? 131 : 114) << i;
    }
    for (const char *name : {"Image6", "Image11", "Image16"})
        EXPECT_EQ(form.findChild<QWidget *>(QLatin1String(name))->size(), QSize(650, 450)) << name;
    EXPECT_EQ(form.CheckBox8->text(),
              QStringLiteral("Přidat k otázce obrázek formátu JPG (resp. JPEG) o maximální velikosti 650×450 px"));
    EXPECT_EQ(form.CheckBox26->text(),
              QStringLiteral("Přidat k odpovědi I) obrázek formátu JPG (resp. JPEG) o maximální velikosti 650×450 px"));
    for (QLineEdit *e : {form.Edit1, form.Edit2, form.Edit3, form.Edit4, form.Edit5})
        EXPECT_TRUE(e->text().isEmpty());
}

TEST_F(StartUp, GlobalsAndMemosStartInTheirInitialState)
{
    TForm1 form(platform);
    EXPECT_EQ(form.Nr, 1);
    EXPECT_EQ(form.NrMax, 0);
    EXPECT_EQ(form.memPocetTestu, 1);
    EXPECT_EQ(form.cntPosKopie, 1);
    EXPECT_TRUE(form.tiskNedeleneOtazky);
    EXPECT_FALSE(form.nacteniTestu || form.zobrazVystrahu || form.proceduraObrazku || form.diagNacteni);
    EXPECT_TRUE(form.souborTest.isEmpty() && form.souborTestMem.isEmpty() && form.souborHlavicka.isEmpty());
    EXPECT_EQ(form.Otazka[999].PoradoveCislo, 1);
    EXPECT_EQ(form.Memo12->Lines(), QStringList{QStringLiteral("Veškerý diagnostický výstup zde!")});
    for (TLineMemo *m : {form.Memo13, form.Memo14, form.Memo15, form.Memo16, form.Memo17, form.Memo18})
        EXPECT_EQ(m->Count(), 0) << m->objectName().toStdString();
    // Construction must not raise any message box.
    EXPECT_TRUE(platform.messages.isEmpty());
}

TEST_F(StartUp, StatusBarHasThreeEmptyPanelsAndNoMessage)
{
    TForm1 form(platform);
    ASSERT_EQ(form.StatusBar1->panelCount(), 3);
    EXPECT_EQ(form.StatusBar1->panelWidth(0), 21);
    // The middle panel takes what the window width leaves after 300 pixels, e.g. 980 for a width
    // of 1280.
    EXPECT_EQ(form.StatusBar1->panelWidth(1), form.WindowWidth() - 300);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(form.StatusBar1->panelText(i).isEmpty());
    EXPECT_FALSE(form.Timer2->isActive());
    EXPECT_EQ(form.Timer2->interval(), 5000);
}

TEST_F(StartUp, PrivateFontIsWrittenAndUsedEverywhere)
{
    // A font file left behind by a run that did not end normally is overwritten.
    testfiles::writeFile(QStringLiteral("Examoid.rc"), "left over");
    {
        // The inner block destroys the form at its closing brace, so the check after it sees the
        // state after shutdown.
        TForm1 form(platform);
        EXPECT_TRUE(platform.messages.isEmpty());
        EXPECT_EQ(form.appFont, QStringLiteral("Liberation Mono"));
        EXPECT_EQ(form.RVStyle1.fontName(), QStringLiteral("Liberation Mono"));
        EXPECT_EQ(form.Memo1->font().family(), QStringLiteral("Liberation Mono"));
        EXPECT_EQ(form.Edit4->font().family(), QStringLiteral("Liberation Mono"));
        EXPECT_EQ(form.privateFontFile(), QDir::current().absoluteFilePath(QStringLiteral("Examoid.rc")));
        // The file holding the resource's bytes rather than "left over" shows the stale file was
        // overwritten.
        EXPECT_EQ(testfiles::readFile(QStringLiteral("Examoid.rc")), fontBytes());
        // Guards against both sides being empty, which would make the comparison above pass
        // trivially.
        EXPECT_FALSE(fontBytes().isEmpty());
    }
    // Shutdown removes the file again.
    EXPECT_FALSE(QFile::exists(QStringLiteral("Examoid.rc")));
}

TEST_F(StartUp, FallsBackToCourierNewWhenTheFontFileCannotBeWritten)
{
    // A current directory that has been removed cannot take a file, not even for root.
    const QString gone = folder() + QStringLiteral("/gone");
    // The folder is made current and then removed while still current, so the form starts in a
    // directory that no longer exists.
    QDir().mkpath(gone);
    QDir::setCurrent(gone);
    QDir(gone).removeRecursively();
    {
        TForm1 form(platform);
        // Exactly one message box, with the text below, is expected during construction.
        ASSERT_EQ(platform.messages.size(), 1);
        EXPECT_EQ(platform.messages[0],
                  QStringLiteral("Nelze používat interní písmo aplikace.\r\n"
                                 "Toto může být způsobeno nekorektním ukončením programu.\r\n\r\n"
                                 "Řešení problému:\r\n"
                                 "a) provést sestavení libovolného testu, poté\r\n"
                                 "b) provést vygenerování PDF souboru, poté\r\n"
                                 "c) program ukončit a poté\r\n"
                                 "d) program opět spustit.\r\n\r\n"
                                 "Generátor lze však používat i bez interního písma."));
        EXPECT_EQ(form.appFont, QStringLiteral("Courier New"));
        EXPECT_EQ(form.RVStyle1.fontName(), QStringLiteral("Courier New"));
        EXPECT_EQ(form.Memo3->font().family(), QStringLiteral("Courier New"));
        // No font file is recorded when writing it failed.
        EXPECT_TRUE(form.privateFontFile().isEmpty());
        // Everything else of start-up ran as usual.
        EXPECT_EQ(form.StatusBar1->panelCount(), 3);
        EXPECT_TRUE(form.CheckBox5->isChecked());
    }
    // Puts the fixture's folder back as current, since the removed one is still current after the
    // form is gone.
    QDir::setCurrent(folder());
}

TEST_F(StartUp, ShutdownDeletesOnlyTheFontFileItWrote)
{
    const QString first = folder() + QStringLiteral("/start");
    const QString later = folder() + QStringLiteral("/later");
    QDir().mkpath(first);
    QDir::setCurrent(first);
    {
        TForm1 form(platform);
        ASSERT_TRUE(QFile::exists(first + QStringLiteral("/Examoid.rc")));
        // A file dialog moves the current directory to a folder that has a file of that name.
        testfiles::writeFile(later + QStringLiteral("/Examoid.rc"), "somebody else's file");
        // After this move, a cleanup by the bare name relative to the current directory would hit
        // the file in later; the checks below require the one in first to go and the one in later
        // to stay.
        QDir::setCurrent(later);
    }
    EXPECT_FALSE(QFile::exists(first + QStringLiteral("/Examoid.rc")));
    EXPECT_EQ(testfiles::readFile(later + QStringLiteral("/Examoid.rc")), QByteArray("somebody else's file"));
}

// The faces are registered from the bytes the program carries: neither a file of that name
// found at start-up nor the one the program writes itself is ever opened by its name, not
// even when text is drawn in the font.
TEST_F(StartUp, FontsComeFromTheProgramsBytesNeverFromTheFileOnDisk)
{
    testfiles::writeFile(QStringLiteral("Examoid.rc"), "left over");
    // The watch starts after the left-over file is written, so that write is not among the events.
    FolderAccesses accesses(folder());
    ASSERT_TRUE(accesses.watching());
    {
        TForm1 form(platform);
        ASSERT_EQ(form.appFont, QStringLiteral("Liberation Mono"));
        // Showing and grabbing the form paints text in the font, the moment a font loaded from a
        // file would read it.
        form.show();
        form.grab();
        // Events are read while the form lives, before its shutdown touches the file.
        const QStringList events = accesses.events();
        // The program's own file is in place (written beside and moved there, or linked there).
        EXPECT_TRUE(events.contains(QStringLiteral("moved-to Examoid.rc")) || events.contains(QStringLiteral("create Examoid.rc")))
            << events.join(QStringLiteral(", ")).toStdString();
        // The anchored pattern matches only events on exactly Examoid.rc; any open, read or
        // read-only close of it fails the test.
        EXPECT_EQ(events.filter(QRegularExpression(QStringLiteral("^(open|read|close-nowrite) Examoid\\.rc$"))), QStringList())
            << events.join(QStringLiteral(", ")).toStdString();
    }
}

TEST_F(StartUp, ControlsAreFoundByTheirDesignerNames)
{
    TForm1 form(platform);
    for (const char *name : {"StaticText43", "Memo13", "TrackBar6", "CheckBox28", "Panel55", "RichViewEdit3",
                             "Button11", "Edit5", "Label1", "ScrollBox1", "StatusBar1", "PageControl1"})
        EXPECT_NE(form.findChild<QWidget *>(QLatin1String(name)), nullptr) << name;
    // Besides being found by name, Button3 must be the very object the form's member points to.
    EXPECT_EQ(form.findChild<QWidget *>(QStringLiteral("Button3")), form.Button3);
    EXPECT_EQ(form.Button3->text(), QStringLiteral("Sestava"));
    EXPECT_EQ(form.Button18->text(), QStringLiteral("PDF otázky"));
}

} // namespace
