// The editor's picture slots driven through the real window: attaching, refusing and removing
// pictures, the panels that move with them, and the walk of a freshly loaded bank over
// stored pictures.
#include "HookedWindow.h"
#include "Photos.h"
#include "TestFiles.h"
#include "WindowFixture.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QFontMetrics>
#include <QMap>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>

#include <vector>

namespace {

// A new bank with its header filled, so that the editor's body is there to take pictures.
void startBank(TForm1 &form)
{
    // Creates a new bank, fills the header's two edits and then calls the timer's handler
    // directly, so whatever it does with the filled header is done before the test goes on,
    // without waiting for the timer.
    form.Button5Click();
    form.Edit1->setText(QStringLiteral("Test"));
    form.Edit2->setText(QStringLiteral("Autor"));
    form.Timer1Timer();
}

using PictureSlots = WindowTest;
using PictureSlotMoments = HookedWindowTest;

// The exact text every "not found" case below expects, compared as the whole message list.
const QString kNenalezen = QStringLiteral("Obrázek nebyl nalezen. Je nutné jej nastavit znovu.");
// Description and pattern pairs separated by "|", two JPEG extensions; every picture dialog opened
// by a slot must receive exactly this filter.
const QString kFiltr = QStringLiteral("JPEG Image File (*.jpg)|*.jpg|JPEG Image File (*.jpeg)|*.jpeg");

// Builds the refusal text with the size inserted as width×height, for example "651×450" gives
// "Obrázek má nepovolené rozměry 651×450 px …", matching the strings the tests build with arg.
QString rozmeryZprava(const QString &rozmer)
{
    return QStringLiteral("Obrázek má nepovolené rozměry ") + rozmer +
           QStringLiteral(" px (chybí nebo je větší).\r\nMaximální rozměry by neměly přesáhnout 650×450 px.");
}

// A small real JPEG whose frame header (SOF0) claims another size; the picture data stays
// that of the small picture, so only a reader that trusts the header before decoding sees
// the claimed size.
QByteArray jpegClaiming(int width, int height)
{
    // Qt encodes a plain 16 x 16 picture into memory, so the bytes are a valid JPEG before its
    // frame header is altered.
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG");
    // Walk the marker segments up to the frame header.
    qsizetype i = 2;
    // The guard keeps bytes up to i + 8 inside the buffer, because the frame header's size fields
    // end there; a byte that is not 0xFF ends the walk.
    while (i + 9 < bytes.size() && uchar(bytes[i]) == 0xFF) {
        const uchar marker = uchar(bytes[i + 1]);
        if (marker == 0xC0) {
            // In a baseline frame header the marker (2 bytes), length (2) and precision (1) come
            // first, so height sits at i + 5 and i + 6 and width at i + 7 and i + 8, high byte
            // first; 651 is written as 2 and 139.
            bytes[i + 5] = char(height >> 8);
            bytes[i + 6] = char(height & 0xFF);
            bytes[i + 7] = char(width >> 8);
            bytes[i + 8] = char(width & 0xFF);
            return bytes;
        }
        // The two-byte segment length counts itself but not the marker, hence the extra 2; a
        // segment of length 16 at offset 2 moves the walk to offset 20.
        i += 2 + ((uchar(bytes[i + 2]) << 8) | uchar(bytes[i + 3]));
    }
    // When no baseline frame header is found the test fails, but the unchanged bytes are still
    // returned so the caller can go on.
    ADD_FAILURE() << "no baseline frame header in the JPEG written by Qt";
    return bytes;
}

// The nine answer holders in the order A to I, matching the holders in slotTable.
const char *const kAnswerPanels[] = {"Panel24", "Panel26", "Panel28", "Panel30", "Panel32",
                                     "Panel34", "Panel36", "Panel38", "Panel40"};

// The geometry of the open-answer panel and the nine answer panels.
QMap<QString, QRect> answerArea(TForm1 &form)
{
    // Keyed by object name, so two maps compare equal only when all ten panels keep both position
    // and size.
    QMap<QString, QRect> area;
    area.insert(QStringLiteral("Panel22"), form.Panel22->geometry());
    for (const char *name : kAnswerPanels)
        area.insert(QLatin1String(name), form.findChild<QWidget *>(QLatin1String(name))->geometry());
    return area;
}

// One slot, as the window names its parts.
struct Slot {
    // Object name of the check box that attaches or removes the slot's picture.
    const char *box;
    const char *picturePanel;
    const char *image;
    const char *holder; // nullptr for the question's slot
    // Height of the holding panel with no picture: 131 for the open answer and answer A, 114 for
    // answers B to I; the question's slot has no holder, so its 0 is never read.
    int base;
    QRect boxPlace; // the box in the holding panel, or in the editor body for the question's slot
    // Member pointer into Globals, read through the form, for the path the slot currently shows.
    QString Globals::*path;
    // Member pointer into the question record, for the stored reference that belongs to this slot.
    QString TOtazka::*field;
    std::vector<const char *> moved; // the panels that move down when the slot shows a picture
};

const std::vector<Slot> &slotTable()
{
    // Built once on first use; the order is question, open answer, then A to I, and tests pick
    // rows by index: 0 question, 2 A, 3 B, 4 C, 5 D, 6 E.
    static const std::vector<Slot> table = {
        {"CheckBox8", "Panel21", "Image6", nullptr, 0, QRect(5, 158, 430, 17), &Globals::obrJmenoOtazka, &TOtazka::obrOtazka,
         {"Panel22", "Panel24", "Panel26", "Panel28", "Panel30", "Panel32", "Panel34", "Panel36", "Panel38", "Panel40"}},
        {"CheckBox9", "Panel23", "Image7", "Panel22", 131, QRect(0, 109, 430, 17), &Globals::obrJmenoOTOdpoved, &TOtazka::obrOdpoved, {}},
        {"CheckBox10", "Panel25", "Image8", "Panel24", 131, QRect(19, 109, 440, 17), &Globals::obrJmenoOdpovedA, &TOtazka::obrA,
         {"Panel26", "Panel28", "Panel30", "Panel32", "Panel34", "Panel36", "Panel38", "Panel40"}},
        {"CheckBox12", "Panel27", "Image9", "Panel26", 114, QRect(19, 92, 440, 17), &Globals::obrJmenoOdpovedB, &TOtazka::obrB,
         {"Panel28", "Panel30", "Panel32", "Panel34", "Panel36", "Panel38", "Panel40"}},
        {"CheckBox14", "Panel29", "Image10", "Panel28", 114, QRect(19, 92, 440, 17), &Globals::obrJmenoOdpovedC, &TOtazka::obrC,
         {"Panel30", "Panel32", "Panel34", "Panel36", "Panel38", "Panel40"}},
        {"CheckBox16", "Panel31", "Image11", "Panel30", 114, QRect(19, 92, 440, 17), &Globals::obrJmenoOdpovedD, &TOtazka::obrD,
         {"Panel32", "Panel34", "Panel36", "Panel38", "Panel40"}},
        {"CheckBox18", "Panel33", "Image12", "Panel32", 114, QRect(19, 92, 440, 17), &Globals::obrJmenoOdpovedE, &TOtazka::obrE,
         {"Panel34", "Panel36", "Panel38", "Panel40"}},
        {"CheckBox20", "Panel35", "Image13", "Panel34", 114, QRect(19, 92, 440, 17), &Globals::obrJmenoOdpovedF, &TOtazka::obrF,
         {"Panel36", "Panel38", "Panel40"}},
        {"CheckBox22", "Panel37", "Image14", "Panel36", 114, QRect(19, 92, 440, 17), &Globals::obrJmenoOdpovedG, &TOtazka::obrG,
         {"Panel38", "Panel40"}},
        {"CheckBox24", "Panel39", "Image15", "Panel38", 114, QRect(19, 92, 440, 17), &Globals::obrJmenoOdpovedH, &TOtazka::obrH, {"Panel40"}},
        {"CheckBox26", "Panel41", "Image16", "Panel40", 114, QRect(19, 92, 440, 17), &Globals::obrJmenoOdpovedI, &TOtazka::obrI, {}},
    };
    // The reference stays valid for the whole program because the table is a function-local
    // static.
    return table;
}

// Checks that a slot rests empty: box unticked, picture panel hidden at 652 x 452, image
// 650 x 450 without a picture, path empty.
void expectEmpty(TForm1 &form, const Slot &s)
{
    // Names the box in any failure, since the same checks run for many slots.
    SCOPED_TRACE(s.box);
    EXPECT_FALSE(form.findChild<QCheckBox *>(QLatin1String(s.box))->isChecked());
    auto *picture = form.findChild<QWidget *>(QLatin1String(s.picturePanel));
    auto *image = form.findChild<QLabel *>(QLatin1String(s.image));
    EXPECT_TRUE(picture->isHidden());
    // The resting sizes are the maximum picture of 650 x 450 plus one pixel of border on each side
    // for the panel.
    EXPECT_EQ(picture->size(), QSize(652, 452));
    EXPECT_EQ(image->size(), QSize(650, 450));
    EXPECT_TRUE(image->pixmap().isNull());
    EXPECT_TRUE((form.*s.path).isEmpty());
}


// Checks every slot's box for parent, position, height and width after a new bank has been
// started.
TEST_F(PictureSlots, EveryBoxHasItsPlaceAndSize)
{
    startBank(*form);
    for (const Slot &s : slotTable()) {
        SCOPED_TRACE(s.box);
        auto *box = form->findChild<QCheckBox *>(QLatin1String(s.box));
        // Answer boxes sit in their holding panel; the question's box sits directly in the scroll
        // box's content.
        EXPECT_EQ(box->parentWidget()->objectName(), QLatin1String(s.holder ? s.holder : "ScrollBox1Content"));
        EXPECT_EQ(box->pos(), s.boxPlace.topLeft());
        EXPECT_EQ(box->height(), s.boxPlace.height());
        // The designed width, unless the caption with the size limit needs more in this font.
        QStyleOptionButton option;
        option.initFrom(box);
        option.text = box->text();
        const QRect room = box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box);
        const int needed = QFontMetrics(box->font()).horizontalAdvance(box->text());
        // The caption must end with the size limit, and that whole caption must fit into the room
        // measured above.
        EXPECT_TRUE(box->text().endsWith(QStringLiteral(" 650×450 px")));
        EXPECT_LE(needed, room.width());
        // A box may be wider than designed only to fit its caption, and then its width must be
        // exactly its size hint.
        EXPECT_GE(box->width(), s.boxPlace.width());
        if (box->width() > s.boxPlace.width())
            EXPECT_EQ(box->width(), box->sizeHint().width());
    }
}

// Ticks each slot in turn with the same 120 x 100 picture, checks the layout, then unticks and
// checks that everything returns to rest.
TEST_F(PictureSlots, EverySlotShowsItsPictureAndMovesOnlyThePanelsBelowIt)
{
    startBank(*form);
    const QString file = testfiles::writeJpeg(folder() + QStringLiteral("/obr/p.jpg"), 120, 100);
    const QMap<QString, QRect> atRest = answerArea(*form);
    // Height added to a holder and offset of every panel below it: 100 of picture, 2 of border, 5
    // of gap, so 107.
    constexpr int kGrowth = 100 + 2 + 5;

    for (const Slot &s : slotTable()) {
        SCOPED_TRACE(s.box);
        auto *box = form->findChild<QCheckBox *>(QLatin1String(s.box));
        auto *picture = form->findChild<QWidget *>(QLatin1String(s.picturePanel));
        auto *image = form->findChild<QLabel *>(QLatin1String(s.image));
        // The dialog counter only grows, so each slot is checked against its own count before the
        // tick.
        const int dialogsBefore = platform.pictureDialogs;

        platform.setNextFileName(file);
        // Ticking the box opens the picture dialog, which returns the file queued just before.
        box->setChecked(true);

        EXPECT_EQ(platform.pictureDialogs, dialogsBefore + 1);
        EXPECT_EQ(platform.dialogFilters.last(), kFiltr);
        EXPECT_TRUE(platform.messages.isEmpty()) << platform.messages.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(box->isChecked());
        // The path leads from the current directory, which the dialog left where it was.
        EXPECT_EQ(form.get()->*s.path, QStringLiteral("./obr/p.jpg"));
        EXPECT_TRUE((form->Otazka[form->Nr].*s.field).isEmpty()); // the record waits for the form to be stored
        EXPECT_FALSE(picture->isHidden());
        // Panel is the picture plus one pixel on each side: 120 x 100 becomes 122 x 102, and the
        // image sits at (1, 1).
        EXPECT_EQ(picture->size(), QSize(122, 102));
        // An answer's picture lies just under its text, at the holder's resting height; the
        // question's picture lies at (5, 180) in the body.
        EXPECT_EQ(picture->pos(), s.holder ? QPoint(0, s.base) : QPoint(5, 180));
        EXPECT_EQ(image->geometry(), QRect(1, 1, 120, 100));
        EXPECT_EQ(image->pixmap().size(), QSize(120, 100));

        // For answer B the holder Panel26 grows from 114 to 221, Panel28 to Panel40 move down 107,
        // and Panel22 and Panel24 stay put.
        const QMap<QString, QRect> shown = answerArea(*form);
        for (auto it = atRest.cbegin(); it != atRest.cend(); ++it) {
            QRect expected = it.value();
            // Before growing the holder, its resting height is checked against the table's base,
            // so a wrong base fails here rather than later.
            if (s.holder && it.key() == QLatin1String(s.holder)) {
                EXPECT_EQ(expected.height(), s.base) << it.key().toStdString();
                expected.setHeight(s.base + kGrowth);
            }
            // The question's slot has no holder, so its whole list, Panel22 included, moves down
            // instead.
            for (const char *m : s.moved)
                if (it.key() == QLatin1String(m))
                    expected.translate(0, kGrowth);
            EXPECT_EQ(shown.value(it.key()), expected) << it.key().toStdString();
        }

        // Unticking must undo everything: the slot empties and the ten panels return to their
        // exact resting geometry.
        box->setChecked(false);
        expectEmpty(*form, s);
        EXPECT_EQ(answerArea(*form), atRest);
    }
}

// Checks that 650 x 450 and 1 x 1 are accepted and that one pixel more in either direction, or 800
// x 600, is refused with a message naming the size.
TEST_F(PictureSlots, TheSizeLimitIsInclusiveAndRefusalsNameTheSize)
{
    startBank(*form);
    const struct {
        int width, height;
        bool accepted;
    } cases[] = {
        {650, 450, true}, {1, 1, true}, {651, 450, false}, {650, 451, false}, {800, 600, false},
    };
    for (const auto &c : cases) {
        const QString size = QStringLiteral("%1×%2").arg(c.width).arg(c.height);
        SCOPED_TRACE(size.toStdString());
        platform.messages.clear();
        // An old reference is placed in the record first, so the refused cases can show that
        // refusal leaves it alone.
        form->Otazka[form->Nr].obrA = QStringLiteral("stary.jpg");
        platform.setNextFileName(testfiles::writeJpeg(folder() + QStringLiteral("/%1.jpg").arg(size), c.width, c.height));
        form->CheckBox10->setChecked(true);

        if (c.accepted) {
            EXPECT_TRUE(platform.messages.isEmpty());
            EXPECT_TRUE(form->CheckBox10->isChecked());
            EXPECT_EQ(form->Image8->size(), QSize(c.width, c.height));
            EXPECT_EQ(form->Panel25->size(), QSize(c.width + 2, c.height + 2));
            // Holder height is base plus picture plus 7: 131 + 450 + 7 gives 588 for the largest
            // accepted picture.
            EXPECT_EQ(form->Panel24->height(), 131 + c.height + 7);
            // Answer B's holder must start exactly where answer A's holder now ends.
            EXPECT_EQ(form->Panel26->y(), form->Panel24->y() + form->Panel24->height());
            EXPECT_EQ(form->obrJmenoOdpovedA, QStringLiteral("./%1.jpg").arg(size));
            // Unticked again so the next case starts from an empty slot.
            form->CheckBox10->setChecked(false);
        } else {
            EXPECT_EQ(platform.messages, QStringList{rozmeryZprava(size)});
            expectEmpty(*form, slotTable()[2]);
            EXPECT_EQ(form->Panel24->height(), 131);
            // A refused size leaves the record alone; storing the form drops it later.
            EXPECT_EQ(form->Otazka[form->Nr].obrA, QStringLiteral("stary.jpg"));
        }
    }
}

// Each file is a real 16 x 16 JPEG whose header claims another size, so a message naming the
// claimed size proves the header was read before any decoding.
TEST_F(PictureSlots, TheSizeIsTakenFromTheHeaderBeforeAnythingIsDecoded)
{
    startBank(*form);
    const struct {
        int width, height;
    } cases[] = {
        {60000, 50000}, // decoding would need gigabytes, more than the decoder accepts
        {651, 16},
        {0, 16}, // no decoder reads a picture without width or height
        {16, 0},
    };
    for (const auto &c : cases) {
        const QString size = QStringLiteral("%1×%2").arg(c.width).arg(c.height);
        SCOPED_TRACE(size.toStdString());
        platform.messages.clear();
        // The file name carries the claimed size, for example "651×16.jpg", keeping each case's
        // file apart.
        const QString file = testfiles::writeFile(folder() + QStringLiteral("/%1.jpg").arg(size), jpegClaiming(c.width, c.height));
        platform.setNextFileName(file);
        form->CheckBox12->setChecked(true);
        // The refusal names the claimed size, such as "0×16", never the 16 x 16 of the actual
        // picture data.
        EXPECT_EQ(platform.messages, QStringList{rozmeryZprava(size)});
        expectEmpty(*form, slotTable()[3]);
    }
}

// A photo stored turned or mirrored, as its EXIF orientation records, shows upright, and the
// size limit holds for the upright picture: a photo stored 600 x 450 on its side stands 450 x
// 600 and is refused, one stored 450 x 600 on its side stands 600 x 450 and is taken.
TEST_F(PictureSlots, APhotoStandsUprightAndTheLimitHoldsForItsUprightSize)
{
    // Each case gives the upright size and the EXIF orientation the photo is stored with.
    startBank(*form);
    const struct {
        int orientation;
        int width, height; // upright
        bool accepted;
    } cases[] = {
        {1, 120, 90, true},  {2, 120, 90, true},  {3, 120, 90, true},  {4, 120, 90, true},
        {5, 120, 90, true},  {6, 120, 90, true},  {7, 120, 90, true},  {8, 120, 90, true},
        {6, 600, 450, true}, {6, 450, 600, false}, {8, 650, 450, true}, {8, 450, 650, false},
        {3, 650, 451, false},
    };
    for (const auto &c : cases) {
        const QString size = QStringLiteral("%1×%2").arg(c.width).arg(c.height);
        SCOPED_TRACE(testing::Message() << "orientation " << c.orientation << ", upright " << size.toStdString());
        platform.messages.clear();
        // The helper writes the photo stored as the orientation requires, so the stored size is
        // swapped for orientations 5 to 8.
        platform.setNextFileName(photos::writePhoto(
            folder() + QStringLiteral("/foto%1_%2.jpg").arg(c.orientation).arg(size), c.width, c.height, c.orientation));
        form->CheckBox10->setChecked(true);

        if (c.accepted) {
            EXPECT_TRUE(platform.messages.isEmpty()) << platform.messages.join(QLatin1Char('|')).toStdString();
            ASSERT_TRUE(form->CheckBox10->isChecked());
            // Image label, pixmap and panel all follow the upright size, not the stored one.
            EXPECT_EQ(form->Image8->size(), QSize(c.width, c.height));
            EXPECT_EQ(form->Image8->pixmap().size(), QSize(c.width, c.height));
            // The same expected string for every orientation, so each photo must be shown the same
            // way up.
            EXPECT_EQ(photos::quarters(form->Image8->pixmap().toImage()), QStringLiteral("RGBY"));
            EXPECT_EQ(form->Panel25->size(), QSize(c.width + 2, c.height + 2));
            EXPECT_EQ(form->Panel24->height(), 131 + c.height + 7);
            form->CheckBox10->setChecked(false);
        } else {
            EXPECT_EQ(platform.messages, QStringList{rozmeryZprava(size)});
            expectEmpty(*form, slotTable()[2]);
        }
    }
}

// Missing, text, empty and PNG files under a .jpg name all give the same "not found" outcome.
TEST_F(PictureSlots, AFileThatIsNoReadableJpegCountsAsNotFound)
{
    startBank(*form);
    // Qt writes a real PNG picture into memory, so the last case has valid picture data in the
    // wrong format.
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        QImage(20, 20, QImage::Format_RGB32).save(&buffer, "PNG");
    }
    const struct {
        const char *name;
        QByteArray bytes;
        bool write;
    } cases[] = {
        {"chybi.jpg", {}, false},
        {"smeti.jpg", "toto není obrázek, jen text", true},
        {"prazdny.jpg", {}, true},
        {"png.jpg", png, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        platform.messages.clear();
        // Set before each tick, so every case shows that "not found" drops the stored reference at
        // once.
        form->Otazka[form->Nr].obrC = QStringLiteral("stary.jpg");
        const QString path = folder() + QLatin1Char('/') + QLatin1String(c.name);
        if (c.write)
            testfiles::writeFile(path, c.bytes);
        platform.setNextFileName(path);
        form->CheckBox14->setChecked(true);

        // One message per tick, and the slot ends empty as after an untick.
        EXPECT_EQ(platform.messages, QStringList{kNenalezen});
        expectEmpty(*form, slotTable()[4]);
        // The question on screen loses the reference at once.
        EXPECT_TRUE(form->Otazka[form->Nr].obrC.isEmpty());
    }
}

// A FIFO and a directory, both named like JPEG files, are each treated as not found.
TEST_F(PictureSlots, OnlyARegularFileIsOpenedAndAnythingElseCountsAsNotFound)
{
    startBank(*form);
    // A FIFO would block the window for ever when opened; its watchdog ends such a wait after
    // two seconds and remembers that it had to.
    testfiles::FifoWatchdog fifo(folder() + QStringLiteral("/roura.jpg"));
    ASSERT_TRUE(fifo.created());
    // A directory with a .jpg name; mkpath must succeed for the case to mean anything.
    ASSERT_TRUE(QDir().mkpath(folder() + QStringLiteral("/slozka.jpg")));
    for (const char *name : {"roura.jpg", "slozka.jpg"}) {
        SCOPED_TRACE(name);
        platform.messages.clear();
        form->Otazka[form->Nr].obrE = QStringLiteral("stary.jpg");
        platform.setNextFileName(folder() + QLatin1Char('/') + QLatin1String(name));
        form->CheckBox18->setChecked(true);

        EXPECT_EQ(platform.messages, QStringList{kNenalezen});
        expectEmpty(*form, slotTable()[6]);
        EXPECT_TRUE(form->Otazka[form->Nr].obrE.isEmpty());
    }
    // Checked after both cases: nothing in either tick opened the FIFO and waited on it.
    EXPECT_FALSE(fifo.hadToUnblock());
}

// Records the slot's state at the moment each message is shown, to fix the order of message and
// emptying.
TEST_F(PictureSlotMoments, TheSizeMessageComesBeforeTheSlotEmptiesAndTheNotFoundMessageAfter)
{
    startBank(*form);
    const QString big = testfiles::writeJpeg(folder() + QStringLiteral("/velky.jpg"), 651, 10);
    const QString missing = folder() + QStringLiteral("/chybi.jpg");
    struct Moment {
        bool ticked;
        bool pictureShown;
        QString path;
        QString record;
    };
    std::vector<Moment> moments;
    // Called by the platform while a message is up; each call adds one snapshot of box, panel,
    // path and record.
    platform.duringMessage = [&](const QString &) {
        moments.push_back({form->CheckBox10->isChecked(), !form->Panel25->isHidden(), form->obrJmenoOdpovedA,
                           form->Otazka[form->Nr].obrA});
    };

    // The old reference lets the snapshots tell whether the record was dropped before the message.
    form->Otazka[form->Nr].obrA = QStringLiteral("stary.jpg");
    platform.setNextFileName(big);
    // The first tick picks a picture one pixel too wide, the second a file that does not exist.
    form->CheckBox10->setChecked(true);
    platform.setNextFileName(missing);
    form->CheckBox10->setChecked(true);

    // Exactly one message per tick; more or fewer would make the indexes below mean something
    // else.
    ASSERT_EQ(moments.size(), 2u);
    // Too large: the box is still ticked with the path set while the message is up.
    EXPECT_TRUE(moments[0].ticked);
    EXPECT_FALSE(moments[0].pictureShown);
    EXPECT_EQ(moments[0].path, QStringLiteral("./velky.jpg"));
    EXPECT_EQ(moments[0].record, QStringLiteral("stary.jpg"));
    // Not found: the slot is empty and the record dropped before the message.
    EXPECT_FALSE(moments[1].ticked);
    EXPECT_TRUE(moments[1].path.isEmpty());
    EXPECT_TRUE(moments[1].record.isEmpty());
    // After the "not found" message the box stays unticked.
    EXPECT_FALSE(form->CheckBox10->isChecked());
}

// A path set before the tick with obrNacti raised is taken without a dialog, even written with a
// backslash.
TEST_F(PictureSlots, AStoredPictureOpensNoDialogAndAWindowsPathOpens)
{
    startBank(*form);
    testfiles::writeJpeg(folder() + QStringLiteral("/obr/a.jpg"), 40, 30);
    form->obrJmenoOdpovedA = QStringLiteral("obr\\a.jpg");
    // obrNacti makes the next tick use the path already in obrJmenoOdpovedA; the checks below show
    // it is cleared by that one use.
    form->obrNacti = true;
    form->CheckBox10->setChecked(true);

    EXPECT_EQ(platform.pictureDialogs, 0);
    EXPECT_TRUE(platform.messages.isEmpty());
    EXPECT_FALSE(form->obrNacti);
    EXPECT_TRUE(form->CheckBox10->isChecked());
    EXPECT_EQ(form->Image8->size(), QSize(40, 30));
    EXPECT_FALSE(form->Panel25->isHidden());
    EXPECT_EQ(form->obrJmenoOdpovedA, QStringLiteral("obr\\a.jpg")); // stored as it was given

    // The flag was used up: the user's next tick asks again (and here is cancelled).
    form->CheckBox12->setChecked(true);
    EXPECT_EQ(platform.pictureDialogs, 1);
    EXPECT_FALSE(form->CheckBox12->isChecked());
}

// A cancelled dialog shows no message, leaves the slot empty and leaves the stored reference
// alone.
TEST_F(PictureSlots, CancellingTheDialogLeavesTheSlotEmptyAndSilent)
{
    startBank(*form);
    form->Otazka[form->Nr].obrD = QStringLiteral("stary.jpg");
    form->CheckBox16->setChecked(true); // nothing queued: the dialog is cancelled

    EXPECT_EQ(platform.pictureDialogs, 1);
    EXPECT_EQ(platform.dialogFilters, QStringList{kFiltr});
    EXPECT_TRUE(platform.messages.isEmpty());
    expectEmpty(*form, slotTable()[5]);
    // Unlike "not found", cancelling keeps the record's old reference.
    EXPECT_EQ(form->Otazka[form->Nr].obrD, QStringLiteral("stary.jpg"));

    // A later tick asks again and takes the picture.
    platform.setNextFileName(testfiles::writeJpeg(folder() + QStringLiteral("/d.jpg"), 10, 10));
    form->CheckBox16->setChecked(true);
    EXPECT_EQ(platform.pictureDialogs, 2);
    EXPECT_TRUE(form->CheckBox16->isChecked());
    EXPECT_EQ(form->obrJmenoOdpovedD, QStringLiteral("./d.jpg"));
}

TEST_F(PictureSlots, A300PixelPictureInAnswerBMovesTheAnswersBelowAndBack)
{
    startBank(*form);
    const QMap<QString, QRect> atRest = answerArea(*form);
    platform.setNextFileName(testfiles::writeJpeg(folder() + QStringLiteral("/b.jpg"), 200, 300));
    form->CheckBox12->setChecked(true);

    // 114 of base, 302 of picture with border and 5 of gap: 421.
    EXPECT_EQ(form->Panel26->height(), 114 + 302 + 5);
    EXPECT_EQ(form->Panel22->geometry(), atRest[QStringLiteral("Panel22")]);
    EXPECT_EQ(form->Panel24->geometry(), atRest[QStringLiteral("Panel24")]);
    EXPECT_EQ(form->Panel26->y(), atRest[QStringLiteral("Panel26")].y());
    for (const char *name : {"Panel28", "Panel30", "Panel32", "Panel34", "Panel36", "Panel38", "Panel40"})
        EXPECT_EQ(form->findChild<QWidget *>(QLatin1String(name))->y(), atRest[QLatin1String(name)].y() + 307) << name;
    // Each answer begins where the one above ends.
    for (int i = 1; i < 9; ++i)
        EXPECT_EQ(form->answerPanels()[i]->y(), form->answerPanels()[i - 1]->geometry().bottom() + 1) << i;

    // Removing the picture restores all ten geometries exactly.
    form->CheckBox12->setChecked(false);
    EXPECT_EQ(answerArea(*form), atRest);
}

// Positions are content positions in the scroll box, so scrolling by 40 must not change them.
TEST_F(PictureSlots, TheQuestionsPictureMovesTheAnswerAreaInContentPositionsWhileScrolled)
{
    showNewBankInEditor();
    ASSERT_TRUE(form->ScrollBox1->isVisible());
    QScrollBar *bar = form->ScrollBox1->verticalScrollBar();
    // The check that the bar really reached 40 guards against content too short to scroll.
    bar->setValue(40);
    ASSERT_EQ(bar->value(), 40);

    platform.setNextFileName(testfiles::writeJpeg(folder() + QStringLiteral("/q.jpg"), 300, 100));
    form->CheckBox8->setChecked(true);

    // 180 at rest plus 100 of picture, 2 of border and 5 of gap gives 287; the open-answer panel
    // and answer A's panel share that top.
    EXPECT_EQ(form->Panel22->y(), 287);
    EXPECT_EQ(form->Panel24->y(), 287);
    EXPECT_EQ(form->Panel26->y(), 287 + 131);
    // Showing the picture must not move the scroll bar.
    EXPECT_EQ(bar->value(), 40);
    // Seen from the visible area the shared top lies 40 pixels higher.
    EXPECT_EQ(form->Panel24->mapTo(form->ScrollBox1->viewport(), QPoint(0, 0)).y(), 247);

    // Removing the picture puts the shared top back at 180 and answer B right under answer A.
    form->CheckBox8->setChecked(false);
    EXPECT_EQ(form->Panel22->y(), 180);
    EXPECT_EQ(form->Panel24->y(), 180);
    EXPECT_EQ(form->Panel26->y(), 180 + 131);
}

// The largest picture in the last slot must lengthen the scroll range so that it can be fully
// seen.
TEST_F(PictureSlots, TheBodyScrollsDownToTheLowestPictureShown)
{
    showNewBankInEditor();
    QScrollBar *bar = form->ScrollBox1->verticalScrollBar();
    const int rangeAtRest = bar->maximum();
    ASSERT_GT(rangeAtRest, 0);

    platform.setNextFileName(testfiles::writeJpeg(folder() + QStringLiteral("/i.jpg"), 650, 450));
    form->CheckBox26->setChecked(true);
    // Events are processed so the scroll area takes the new content size before its range is read.
    QCoreApplication::processEvents();
    // The range grows by 450 + 2 + 5, the full growth of answer I's holder.
    EXPECT_EQ(bar->maximum(), rangeAtRest + 457);
    bar->setValue(bar->maximum());
    // Answer I's picture can be scrolled fully into view.
    const QRect picture(form->Panel41->mapTo(form->ScrollBox1->viewport(), QPoint(0, 0)), form->Panel41->size());
    EXPECT_TRUE(form->ScrollBox1->viewport()->rect().contains(picture));

    form->CheckBox26->setChecked(false);
    QCoreApplication::processEvents();
    EXPECT_EQ(bar->maximum(), rangeAtRest);
}

// Filling four slots and then emptying the form must leave every one of the eleven slots empty and
// the answers back at rest.
TEST_F(PictureSlots, EmptyingTheFormEmptiesEverySlotAndRestacksTheAnswers)
{
    startBank(*form);
    const QMap<QString, QRect> atRest = answerArea(*form);
    const QString file = testfiles::writeJpeg(folder() + QStringLiteral("/p.jpg"), 50, 60);
    // Each box gets the same file queued again, because each tick takes the queued name.
    for (QCheckBox *box : {form->CheckBox8, form->CheckBox9, form->CheckBox12, form->CheckBox26}) {
        platform.setNextFileName(file);
        box->setChecked(true);
        ASSERT_TRUE(box->isChecked());
    }
    // Confirms the pictures really moved something, so the final equality is not trivial.
    ASSERT_NE(answerArea(*form), atRest);

    form->Button8Click(); // "Vyčistit list"
    for (const Slot &s : slotTable())
        expectEmpty(*form, s);
    EXPECT_EQ(answerArea(*form), atRest);
    EXPECT_TRUE(platform.messages.isEmpty());
}

// ---- The load's walk over stored pictures ------------------------------------------------

TEST_F(PictureSlots, TheWalkDropsEveryMissingPictureWithOneMessageEach)
{
    // Only question 1's picture exists; questions 2 and 3 refer to missing files.
    testfiles::writeJpeg(folder() + QStringLiteral("/obr/q1.jpg"), 80, 40);
    const QString path = writeBank(QStringLiteral("b.txt"),
                                   bank({QStringLiteral("První?"), QStringLiteral("@obr\\q1.jpg"), QStringLiteral("----------"),
                                         QStringLiteral("Druhá?"), QStringLiteral("a) x"), QStringLiteral("*b) y"),
                                         QStringLiteral("@obr/chybi2.jpg"), QStringLiteral("----------"),
                                         QStringLiteral("Třetí?"), QStringLiteral("@chybi3.jpg"),
                                         QStringLiteral(":odpověď"), QStringLiteral("----------")}));
    // Loading walks through the questions, showing each one's stored pictures, and drops any that
    // cannot be shown.
    loadBank(path);

    // One message for each of the two missing pictures.
    EXPECT_EQ(platform.messages, QStringList({kNenalezen, kNenalezen}));
    EXPECT_TRUE(form->Otazka[2].obrB.isEmpty());
    EXPECT_TRUE(form->Otazka[3].obrOtazka.isEmpty());
    EXPECT_EQ(form->Otazka[2].B, QStringLiteral("y")); // only the reference is lost
    EXPECT_TRUE(form->nacteniTestu);
    // Question 1 keeps its picture, written with "\", and shows it.
    EXPECT_EQ(form->Nr, 1);
    EXPECT_EQ(form->Otazka[1].obrOtazka, QStringLiteral("obr\\q1.jpg"));
    EXPECT_EQ(form->obrJmenoOtazka, QStringLiteral("obr\\q1.jpg"));
    EXPECT_TRUE(form->CheckBox8->isChecked());
    EXPECT_EQ(form->Image6->size(), QSize(80, 40));
    // 180 at rest plus 40 of picture, 2 of border and 5 of gap gives 227.
    EXPECT_EQ(form->Panel22->y(), 180 + 42 + 5);
    EXPECT_FALSE(form->obrNacti);

    // Walking the bank again shows no further message: the references are gone.
    form->Button7Click();
    form->Button7Click();
    EXPECT_EQ(platform.messages.size(), 2);
}

// A FIFO and a directory referenced from a bank are dropped by the load's walk like missing files,
// without opening the FIFO.
TEST_F(PictureSlots, TheWalkDropsPicturesThatAreNoRegularFiles)
{
    testfiles::FifoWatchdog fifo(folder() + QStringLiteral("/obr/roura.jpg"));
    ASSERT_TRUE(fifo.created());
    ASSERT_TRUE(QDir().mkpath(folder() + QStringLiteral("/obr/slozka.jpg")));
    loadBank(writeBank(QStringLiteral("b.txt"),
                       bank({QStringLiteral("První?"), QStringLiteral("@obr\\slozka.jpg"), QStringLiteral("----------"),
                             QStringLiteral("Druhá?"), QStringLiteral("@obr\\roura.jpg"), QStringLiteral("----------")})));

    EXPECT_FALSE(fifo.hadToUnblock());
    EXPECT_EQ(platform.messages, QStringList({kNenalezen, kNenalezen}));
    EXPECT_TRUE(form->Otazka[1].obrOtazka.isEmpty());
    EXPECT_TRUE(form->Otazka[2].obrOtazka.isEmpty());
    // Both questions still load; only their picture references are lost.
    EXPECT_EQ(form->NrMax, 2);
    expectEmpty(*form, slotTable()[0]);
}

// During the walk, a missing picture is dropped from the record at once, while a too-large one
// stays in the record until that question's form is stored.
TEST_F(PictureSlots, QuestionOneLosesAMissingPictureAtOnceAndATooLargeOneWhenStored)
{
    // 700 wide exceeds the 650 limit; it is refused by size, not as missing.
    testfiles::writeJpeg(folder() + QStringLiteral("/velky.jpg"), 700, 20);
    loadBank(writeBank(QStringLiteral("b.txt"), bank({QStringLiteral("První?"), QStringLiteral("@chybi.jpg"),
                                                      QStringLiteral("----------"), QStringLiteral("Druhá?"),
                                                      QStringLiteral("@velky.jpg"), QStringLiteral("----------")})));
    // The walk shows question 2 first (too large), then question 1 (missing).
    EXPECT_EQ(platform.messages, QStringList({rozmeryZprava(QStringLiteral("700×20")), kNenalezen}));
    EXPECT_TRUE(form->Otazka[1].obrOtazka.isEmpty()); // not stored yet, dropped all the same
    EXPECT_TRUE(form->Otazka[2].obrOtazka.isEmpty()); // stored when the walk left it
    expectEmpty(*form, slotTable()[0]);

    platform.messages.clear();
    // A second bank with the too-large picture on question 1, where the walk ends without storing
    // it.
    loadBank(writeBank(QStringLiteral("c.txt"), bank({QStringLiteral("První?"), QStringLiteral("@velky.jpg"),
                                                      QStringLiteral("----------"), QStringLiteral("Druhá?"),
                                                      QStringLiteral("----------")})));
    EXPECT_EQ(platform.messages, QStringList{rozmeryZprava(QStringLiteral("700×20"))});
    EXPECT_EQ(form->Otazka[1].obrOtazka, QStringLiteral("velky.jpg")); // kept until the form is stored
    // Pressing Button7Click, as in the walk above, stores question 1's form, and only then is the
    // refused reference dropped.
    form->Button7Click();
    EXPECT_TRUE(form->Otazka[1].obrOtazka.isEmpty());
}

} // namespace
