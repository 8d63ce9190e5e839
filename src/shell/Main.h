#pragma once

#include "platform/EventPump.h"
#include "platform/RichPreview.h"
#include "platform/RichView.h"
#include "platform/Random.h"
#include "shell/Controls.h"
#include "shell/Globals.h"

#include <QCheckBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QTabWidget>
#include <QTimer>

#include <array>
#include <memory>

class Platform;
class TPametSlozek;
class TZamekTlacitek;
namespace pdf {
enum class PdfSheet;
}

// The program's one window. Its controls carry their designer names (objectName too), its
// handlers and procedures are public members named as the program names them; the shared
// state lives in the Globals base. Each subsystem defines its own handlers in its folder.
class TForm1 : public QMainWindow, public Globals {
    Q_OBJECT
public:
    explicit TForm1(Platform &platform, QWidget *parent = nullptr);
    ~TForm1() override;

    Platform &platform() { return m_platform; }
    RandomSource &random() { return *m_random; }
    void setRandom(std::unique_ptr<RandomSource> random) { m_random = std::move(random); }

    // The window's outer width as the layout rules count it: the client width plus the
    // 16-pixel frame of the window the layout was designed for.
    int WindowWidth() const;
    static constexpr int kFrameWidth = 16;
    static constexpr int kFrameHeight = 39;

    // ---- Start-up and shutdown -----------------------------------------------------------
    void FormCreate();
    void FormDestroy();
    void procInstalujPismo();
    // The absolute path of the private font file written at start-up (empty when none).
    QString privateFontFile() const { return m_fontFile; }

    // ---- Status bar ----------------------------------------------------------------------
    void procStavovaZprava(const QString &text);   // the transient status message
    void procPanelSouboru(const QString &text);    // the file-name panel
    void Timer2Timer();
    // Lets the window process its pending events, as the timers do before their work; user
    // input stays out while a run is in progress.
    void procCekajiciUdalosti();
    void StatusBar1DrawPanel(QPainter &canvas, int panel, const QRect &rect);
    void TabSheet1Show();
    void TabSheet8Show();
    void TabSheet8Hide();

    // ---- Test assembly ----------------------------------------------------------------------
    void Button3Click();

    // ---- PDF output -----------------------------------------------------------------------
    void procVypnutyTiskovyFormular();
    void procDefaultTiskovyFormular();
    void CheckBox28Click();
    void CheckBox33Click();
    void Button18Click();
    void Button19Click();
    bool hlavickaPrilisDlouha = false; // the last assembly's header refuses PDF output

    // ---- Template bank ------------------------------------------------------------------
    void Button10Click();

    // ---- Test header ----------------------------------------------------------------------
    void Button2Click();
    void Button14Click();
    void Button15Click();
    void Button16Click();
    void Button17Click();

    // ---- Help and diagnostics -------------------------------------------------------------
    QString fcNapoveda();
    void Button11Click();
    void procZobrazRAWData(int mPocatek, int mKonec);

    // ---- Window layout, key filters and "Test" -------------------------------------------
    void Button1Click();
    bool FormMouseWheel(Qt::KeyboardModifiers Shift, int WheelDelta, const QPoint &MousePos);
    void Memo1KeyPress(QChar &Key);
    void Memo2KeyPress(QChar &Key);
    void Memo3KeyPress(QChar &Key);
    void Memo4KeyPress(QChar &Key);
    void Memo5KeyPress(QChar &Key);
    void Memo6KeyPress(QChar &Key);
    void Memo7KeyPress(QChar &Key);
    void Memo8KeyPress(QChar &Key);
    void Memo9KeyPress(QChar &Key);
    void Memo10KeyPress(QChar &Key);
    void Memo11KeyPress(QChar &Key);
    void Memo12KeyPress(QChar &Key);
    void Memo13KeyPress(QChar &Key);
    void Memo14KeyPress(QChar &Key);
    void Memo15KeyPress(QChar &Key);
    void Memo16KeyPress(QChar &Key);
    void Memo17KeyPress(QChar &Key);
    void Memo18KeyPress(QChar &Key);
    void RichViewEdit3KeyPress(QChar &Key);
    void Edit5KeyPress(QChar &Key);
    void FormResize();
    void Panel13Resize();
    void procRozsahTela(); // the editor body's scrolling range follows its lowest panel

    // ---- Question bank: resets ----------------------------------------------------------
    void procNullEditacniPromenne();
    void procNullHlavickuTestu();
    void procNullVsechnyPromenneOtazky(int mPocatek, int mKonec);
    void procNullJmenaObrazku();
    void procNullVCLEditacniFormular();
    void procDefaultEditacniFormular();
    void procNullPromenneGenerovani();
    // The reset sequence; the bank reader runs it without its last step.
    void procNullSekvence(bool sGenerovanim = true);

    // ---- Assembly settings ----------------------------------------------------------------
    void procTrackBar2Viditelny();
    void procTrackBar3Viditelny();
    void procTrackBar4Viditelny();
    void procTrackBar5Viditelny();
    void TrackBar1Change();
    void TrackBar2Change();
    void TrackBar3Change();
    void TrackBar4Change();
    void TrackBar5Change();
    void TrackBar6Change();
    void CheckBox1Click();
    void procPanelPosuvniku(bool mZobraz);
    void procPanelHlavicky(bool mZobraz);
    void procPanelPredikci(bool mZobraz);

    // ---- Question bank: reading and validation -------------------------------------------
    // Reads a bank; false when the file dialog was cancelled (nothing has changed then).
    bool procNactiTest();
    bool fcPlatnaDataOtazky(int i);
    bool fcKontrolaNactenehoTestu();
    bool nacteniZruseno = false; // the last "Načíst test" was cancelled in its file dialog
    void Button9Click();

    // ---- Question editor: navigation and binding ----------------------------------------
    void Button4Click();
    void procZaznamenejDataZVCL();
    void procZobrazDataDoVCL(int i);
    void procEditacniPocitadla();
    void Button5Click();
    void Button6Click();
    void Button7Click();
    void Button8Click();
    void Button12Click();
    void Button13Click();
    void TabSheet5Show();

    // ---- Question editor: question controls ----------------------------------------------
    void CheckBox4Click();
    void CheckBox5Click();
    void CheckBox6Click();
    void CheckBox11Click();
    void CheckBox13Click();
    void CheckBox15Click();
    void CheckBox17Click();
    void CheckBox19Click();
    void CheckBox21Click();
    void CheckBox23Click();
    void CheckBox25Click();
    void CheckBox27Click();
    void CheckBox29Click();
    void Timer1Timer();
    void procPlatnaHlavickaTestu();

    // ---- Question editor: picture slots ----------------------------------------------------
    void CheckBox8Click();
    void CheckBox9Click();
    void CheckBox10Click();
    void CheckBox12Click();
    void CheckBox14Click();
    void CheckBox16Click();
    void CheckBox18Click();
    void CheckBox20Click();
    void CheckBox22Click();
    void CheckBox24Click();
    void CheckBox26Click();

    // ---- Controls ------------------------------------------------------------------------
    // Window frame
    TPanel *Panel1, *Panel2, *Panel3;
    QLabel *Image1, *Image2;
    QTabWidget *PageControl1;
    QWidget *TabSheet1, *TabSheet2, *TabSheet3, *TabSheet4, *TabSheet5, *TabSheet6, *TabSheet7,
        *TabSheet8, *TabSheet9;
    TStatusBar *StatusBar1;
    QTimer *Timer1, *Timer2;
    RVStyle RVStyle1;

    // "Sestavení testů"
    QPushButton *Button1, *Button2, *Button3;
    QSlider *TrackBar1, *TrackBar2, *TrackBar3, *TrackBar4, *TrackBar5, *TrackBar6;
    QCheckBox *CheckBox1, *CheckBox2, *CheckBox3;
    QLabel *StaticText1, *StaticText2, *StaticText3, *StaticText4, *StaticText5, *StaticText6,
        *StaticText7, *StaticText8, *StaticText9, *StaticText10, *StaticText11, *StaticText12,
        *StaticText13, *StaticText14, *StaticText15, *StaticText16, *StaticText17, *StaticText18,
        *StaticText19, *StaticText20, *StaticText21, *StaticText22, *StaticText23, *StaticText24,
        *StaticText25, *StaticText26, *StaticText27, *StaticText28, *StaticText29, *StaticText30,
        *StaticText31, *StaticText32, *StaticText33, *StaticText34, *StaticText35, *StaticText36,
        *StaticText39, *StaticText42;
    QLabel *Image3, *Image4, *Image5;
    QFrame *Bevel1;
    TPanel *Panel6, *Panel8, *Panel9, *Panel10;

    // "Náhled a tisk testů", "Výsledky testů" and the two hidden preview-text tabs
    RichPreview *RichViewEdit1, *RichViewEdit2;
    TLineMemo *Memo13, *Memo14;
    TPanel *Panel57, *Panel66, *Panel68, *Panel69;
    QLabel *StaticText37;
    TBitBtn *Button18, *Button19;
    QCheckBox *CheckBox28, *CheckBox32, *CheckBox33, *CheckBox34;

    // "Editor testů"
    TPanel *Panel12, *Panel13, *Panel14, *Panel19, *Panel20, *Panel44, *Panel54, *Panel55;
    QPushButton *Button4, *Button5, *Button6, *Button7, *Button8, *Button9, *Button10, *Button12,
        *Button13;
    QCheckBox *CheckBox4, *CheckBox5, *CheckBox6, *CheckBox7, *CheckBox29, *CheckBox30;
    QLabel *StaticText43, *StaticText44, *StaticText45, *StaticText46, *StaticText47,
        *StaticText56, *StaticText57, *StaticText58, *StaticText62;
    QLabel *Label1, *Label2;
    QLineEdit *Edit1, *Edit2, *Edit3, *Edit4, *Edit5;
    QScrollArea *ScrollBox1;
    QWidget *ScrollBox1Content;
    TMemo *Memo1, *Memo2, *Memo3, *Memo4, *Memo5, *Memo6, *Memo7, *Memo8, *Memo9, *Memo10,
        *Memo11;
    // Picture slots: boxes, picture panels, images (question, open answer, A to I)
    QCheckBox *CheckBox8, *CheckBox9, *CheckBox10, *CheckBox12, *CheckBox14, *CheckBox16,
        *CheckBox18, *CheckBox20, *CheckBox22, *CheckBox24, *CheckBox26;
    TPanel *Panel21, *Panel23, *Panel25, *Panel27, *Panel29, *Panel31, *Panel33, *Panel35,
        *Panel37, *Panel39, *Panel41;
    QLabel *Image6, *Image7, *Image8, *Image9, *Image10, *Image11, *Image12, *Image13, *Image14,
        *Image15, *Image16;
    // The open-answer panel and the answer panels A to I with their grey mark strips
    TPanel *Panel22, *Panel24, *Panel26, *Panel28, *Panel30, *Panel32, *Panel34, *Panel36,
        *Panel38, *Panel40;
    TPanel *Panel45, *Panel46, *Panel47, *Panel48, *Panel49, *Panel50, *Panel51, *Panel52, *Panel53;
    QCheckBox *CheckBox11, *CheckBox13, *CheckBox15, *CheckBox17, *CheckBox19, *CheckBox21,
        *CheckBox23, *CheckBox25, *CheckBox27;

    // "Editor hlavičky"
    TPanel *Panel64, *Panel65;
    RichView *RichViewEdit3;
    QPushButton *Button14, *Button15, *Button16, *Button17;
    QCheckBox *CheckBox31;

    // "(Ladění)"
    TLineMemo *Memo12, *Memo15, *Memo16, *Memo17, *Memo18;
    TPanel *Panel42;
    QPushButton *Button11;

    // "Nápověda"
    TPanel *Panel67;
    RichView *RichViewEdit4;

    // CheckBox1 to CheckBox34 by number.
    QCheckBox *checkBox(int number) const { return m_checkBoxes.at(number); }
    // The eleven picture slots in the order question, open answer, A to I: their boxes and
    // their path globals.
    std::array<QCheckBox *, 11> slotBoxes() const;
    std::array<QString *, 11> obrJmena();
    // The editor's controls by answer position 0 (A) to 8 (I).
    std::array<TMemo *, 9> answerMemos() const;
    std::array<QCheckBox *, 9> markBoxes() const;
    std::array<TPanel *, 9> answerPanels() const;

    // Marks a run in progress for its lifetime: a load with its walk, a save, "Sestava", either
    // PDF writer, the template bank, the header editor's load and save, the choice of the
    // header for assembly, closing the bank, a picture dialog opened from a slot. Meanwhile one
    // run at a time: the window cannot be closed, every button is disabled and its handler
    // refuses to start (fcStiskPovolen), the check boxes, track bars, tabs, edits and memos are
    // disabled too and what reaches them from outside is put back (fcZmenaPovolena), the header
    // editor is disabled (so it takes no text from the keys or a client), the window takes no
    // user input (it keeps painting while the run processes events, and what the user types or
    // clicks is dropped, also what is still waiting when the run ends), and each folder's
    // listing is kept for the picture paths the run looks up. Once the run is over the keyboard
    // focus is in the main view of the tab the run brought to the front, or else back on the
    // control that had it, if it is enabled and shown. Operations nest (a save reloads its
    // bank, "Test" loads one).
    class TOperace {
    public:
        explicit TOperace(TForm1 &form) : m_form(form) { m_form.procZacatekOperace(); }
        ~TOperace() { m_form.procKonecOperace(); }
        TOperace(const TOperace &) = delete;
        TOperace &operator=(const TOperace &) = delete;

    private:
        TForm1 &m_form;
    };
    bool probihaOperace() const { return m_operace > 0; }
    // The entry of every handler of a check box, a track bar, a tab sheet or a picture slot:
    // false while a run is in progress and lets in what was sent to the window (its pump, a
    // box or dialog it shows, the end of the run taking out what is still waiting), and the
    // handler then returns at once without changing anything; true otherwise. The run's own
    // steps change those controls between two such moments, and their handlers run.
    bool fcZmenaPovolena() const;
    // The entry of every button handler: false while a run is in progress, and the handler
    // then returns at once without changing anything, however the press came (a click, an
    // accessible action, a queued call, a call from code); true otherwise, and for the presses
    // the program itself makes as steps of the run (procStiskni).
    bool fcStiskPovolen();
    // The program presses one of its own buttons as a step of what it is doing (the loader's
    // walk presses "Předchozí", "Test" presses "Načíst test", a save stores the question on
    // screen with "Předchozí" and "Následující" and reloads its bank, "PDF otázky" presses
    // "PDF odpovědi"): the handler runs even while the run it belongs to is in progress.
    void procStiskni(void (TForm1::*tlacitko)());
    // Every button of the window, Button1 to Button19.
    std::array<QPushButton *, 19> tlacitka() const;
    // A control's own enabled state: what the program last set, also while a run keeps the
    // control disabled.
    static bool fcPovoleno(const QWidget *tlacitko);
    // Every control that acts besides the buttons, locked like them during a run: the check
    // boxes, the track bars, the tab bar, the editor's edits and memos, and the header editor.
    QList<QWidget *> ovladace() const;
    // Lets the window repaint during a run, at most once per interval; the loops of the load's
    // walk, "Sestava" and the PDF writers call it on every step.
    EventPump &pumpa() { return m_pumpa; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildWindow();
    void buildAssemblyTab();
    void buildPreviewTabs();
    void buildEditorTab();
    void buildHeaderEditorTab();
    void buildDiagnosticsTab();
    void buildHelpTab();
    void connectHandlers();
    void procTrackBarViditelny(QSlider *bar, QLabel *valueLabel, QLabel *countLabel, int count, int defaultPosition);
    void procZmenaKategorie(QSlider *bar, QLabel *valueLabel);
    void procZnackaSpravne(int position);
    void procFiltrRadku(TMemo *memo, QChar &Key);
    void procFiltrVyberu(QAbstractScrollArea *view, QChar &Key);
    void procNastavFiltryKlaves();
    void procPdf(pdf::PdfSheet sheet);
    QHash<QObject *, void (TForm1::*)(QChar &)> m_filtryKlaves;
    // One picture slot's controls.
    struct TSlotObrazku {
        QCheckBox *box = nullptr;
        TPanel *picture = nullptr; // the framed panel around the image
        QLabel *image = nullptr;
        TPanel *holder = nullptr;  // the answer's panel; none for the question's slot
        int base = 0;              // the holder's height while the slot is empty
        int answer = -1;           // answer position 0 (A) to 8 (I), -1 otherwise
        QString *path = nullptr;
    };
    TSlotObrazku slotObrazku(int slot);
    void procObrazek(int slot);
    void procObrazekNenalezen(int slot);
    void procPrerovnejOdpovedi();
    void procPosunOdpovedi(int obsahovyVrch);
    void procOpustitOtazku();
    void procJdiNa(int a);
    void onTabChanged(int index);
    // Accessible names of the controls without a label beside them; hidden tabs stay out of reach.
    void procPristupnaJmena();
    bool procPreskocSkrytouZalozku(int index);
    void procZacatekOperace();
    void procKonecOperace();
    void procVezmiCekajici();
    // What the window is told while a run lets events in comes from outside: a check box, a
    // track bar, the tab bar, an edit or a memo changed then is put back to what the run left
    // in it (fcVnejsiZmena). The edits and memos are watched for that here; the check boxes,
    // track bars and tabs where their handlers are connected.
    void procHlidejOvladace();
    bool fcVnejsiZmena(QObject *ovladac);
    void procVratPrijatyText(QObject *ovladac);
    void procZapamatujPrijate();
    void procFokusPoBehu();
    // The view that holds the keyboard when a run brings the tab to the front.
    QWidget *fcHlavniPohled(QWidget *zalozka) const;

    std::array<QCheckBox *, 35> m_checkBoxes{};
    int m_operace = 0;
    int m_propousti = 0;         // the window's own moments of letting events in during a run
    int m_volaniNaZacatku = 0;   // calls handed to the program before the run began
    bool m_vraceni = false;      // a control is being put back after a change from outside
    QPointer<QWidget> m_fokus;   // the control that had the keyboard focus when the run began
    QWidget *m_zalozkaNaZacatku = nullptr; // the tab in front when the run began
    // The last text the program accepted in each of the editor's edits and memos, read only
    // when a run is about to let in what comes from outside, and only for the controls whose
    // text changed since the last reading.
    struct TPrijatyText {
        QWidget *ovladac = nullptr;
        QString text;
        bool zastaraly = true; // changed since it was read
    };
    std::vector<TPrijatyText> m_prijateTexty;
    int m_zastaralych = 0;           // how many of them changed since they were read
    QHash<const QObject *, int> m_prijatePolohy; // the track bars' last accepted positions
    bool m_vlastniStisk = false; // the next handler to start is pressed by the program itself
    EventPump m_pumpa;
    TZamekTlacitek *m_zamek = nullptr;       // keeps the buttons disabled during a run
    std::unique_ptr<TPametSlozek> m_slozky;  // the folder listings of the run
    QObject *m_filtrBehu = nullptr; // while a run is in progress: no user input, no layout steps
    // The platform given, seen through a layer that counts its boxes and dialogs as moments
    // in which a run lets events in, and after each makes the run forget its folder listings,
    // since the user may have changed files meanwhile; the window calls the platform only
    // through it.
    std::unique_ptr<Platform> m_cekajici;
    Platform &m_platform;
    std::unique_ptr<RandomSource> m_random;
    QWidget *m_shownTab = nullptr;
    QString m_fontFile;
    QList<int> m_fontIds;
    bool m_destroyed = false;
};
