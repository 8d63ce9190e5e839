// Photos whose pixels are stored turned or mirrored, with the way back recorded as their EXIF
// orientation (a phone stores a portrait photo on its side), through the whole window: the
// editor, "Sestava" with its preview text and rich previews, and both PDF files show and size
// them upright.
#include "PdfWindowFixture.h"

#include "Photos.h"

#include <QImage>
#include <QMap>
#include <QScrollBar>

#include <algorithm>

namespace pdfwindow {
namespace {

using UprightPhotos = PdfWindow;

using pdftools::tableRows;

// The size, as "WxH", of the photo in `box` of a rendering, checked to stand upright. A PDF
// reader's rendering may spread a picture's edge over the pixel beside it (`edge` 1): a box
// one pixel larger than an expected size counts as that size.
QString uprightPhoto(const QImage &rendering, const QRect &box, const QStringList &expected, const char *where,
                     int edge = 0)
{
    EXPECT_EQ(photos::quarters(rendering, box), QStringLiteral("RGBY"))
        << where << ", the photo at " << box.x() << "," << box.y() << " " << box.width() << "x" << box.height();
    for (const QString &e : expected) {
        const QStringList wh = e.split(QLatin1Char('x'));
        const int dw = box.width() - wh[0].toInt();
        const int dh = box.height() - wh[1].toInt();
        if (dw >= 0 && dw <= edge && dh >= 0 && dh <= edge)
            return e;
    }
    return QStringLiteral("%1x%2").arg(box.width()).arg(box.height());
}

// The photos a rich preview shows, scrolled from top to bottom: each one is looked at where it
// stands wholly in view, and counted once by its place in the content. Their sizes, sorted.
QStringList previewPhotos(RichPreview &view, const QStringList &expected, const char *where)
{
    QMap<qint64, QString> byTop;
    const int step = view.viewport()->height() / 4;
    for (qint64 offset = 0;; offset += step) {
        view.scrollToOffset(offset);
        const QImage shown = view.viewport()->grab().toImage();
        for (const QRect &box : photos::photosIn(shown))
            if (box.top() > 0 && box.bottom() < shown.height() - 1)
                byTop.insert(view.scrollOffset() + box.top(), uprightPhoto(shown, box, expected, where));
        if (view.scrollOffset() < offset)
            break; // the bottom is in view
    }
    QStringList sizes = byTop.values();
    sizes.sort();
    return sizes;
}

TEST_F(UprightPhotos, StandUprightInTheEditorThePreviewsAndBothPdfFiles)
{
    // Four photos as cameras store them; each upright size differs from the others.
    const struct {
        int orientation;
        QSize upright;
    } photoTable[] = {{1, QSize(160, 120)}, {3, QSize(140, 100)}, {6, QSize(120, 160)}, {8, QSize(100, 140)}};
    QStringList lines = {QStringLiteral("$Examoid"), QStringLiteral("Fotografie"), QStringLiteral("1.9.2018"),
                         QStringLiteral("Jan Novák"), QStringLiteral("----------")};
    QStringList expectedSizes;
    for (const auto &p : photoTable) {
        const QString name = QStringLiteral("foto%1.jpg").arg(p.orientation);
        ASSERT_FALSE(photos::writePhoto(inFolder(name), p.upright.width(), p.upright.height(), p.orientation).isEmpty());
        lines << QStringLiteral("Co je na fotografii %1?").arg(p.orientation) << QLatin1Char('@') + name
              << QStringLiteral(":Odpověď %1.").arg(p.orientation) << QLatin1Char('@') + name
              << QStringLiteral("----------");
        expectedSizes << QStringLiteral("%1x%2").arg(p.upright.width()).arg(p.upright.height());
    }
    expectedSizes.sort();
    // The load's walk takes every photo into the editor's slots without a message.
    loadBank(lines);

    // The editor's question on screen.
    const int onScreen = form->obrJmenoOtazka.mid(4, 1).toInt();
    const auto photo = std::find_if(std::begin(photoTable), std::end(photoTable),
                                    [&](const auto &p) { return p.orientation == onScreen; });
    ASSERT_NE(photo, std::end(photoTable)) << form->obrJmenoOtazka.toStdString();
    EXPECT_EQ(form->Image6->size(), photo->upright);
    EXPECT_EQ(photos::quarters(form->Image6->pixmap().toImage()), QStringLiteral("RGBY"));
    EXPECT_EQ(form->Image7->size(), photo->upright);

    // "Sestava" of two variants: both sheets' picture lines give the upright sizes, and the
    // previews show the photos upright, each photo once in every variant.
    assemble(2);
    for (const auto &p : photoTable) {
        const QString line = QStringLiteral("@Obrázek: [foto%1.jpg]%%2×%3")
                                 .arg(p.orientation)
                                 .arg(p.upright.width())
                                 .arg(p.upright.height());
        EXPECT_EQ(form->Memo13->Lines().count(line), 2) << line.toStdString();
        EXPECT_EQ(form->Memo14->Lines().count(line), 2) << line.toStdString();
    }
    QStringList inBothVariants = expectedSizes + expectedSizes;
    inBothVariants.sort();
    EXPECT_EQ(previewPhotos(*form->RichViewEdit1, expectedSizes, "question preview"), inBothVariants);
    EXPECT_EQ(previewPhotos(*form->RichViewEdit2, expectedSizes, "answer preview"), inBothVariants);

    // Both PDF files: every photo upright on its pages, and stored once, upright.
    form->CheckBox33->setChecked(true);
    form->Button18Click();
    ASSERT_TRUE(platform.messages.isEmpty()) << platform.messages.join(QLatin1Char('|')).toStdString();
    for (const QString &file : {inFolder(questionsPdfName(kStamp)), inFolder(answersPdfName(kStamp))}) {
        SCOPED_TRACE(file.toStdString());
        const int pages = pdfPages(file);
        ASSERT_GT(pages, 0);
        QStringList onPaper;
        for (int page = 1; page <= pages; ++page) {
            // At 96 dpi one pixel is one unit of the layout, and one pixel of a picture.
            const QString png = QStringLiteral("strana%1").arg(page);
            ASSERT_EQ(runTool(QStringLiteral("pdftoppm"),
                              {QStringLiteral("-r"), QStringLiteral("96"), QStringLiteral("-f"), QString::number(page),
                               QStringLiteral("-l"), QString::number(page), QStringLiteral("-png"),
                               QStringLiteral("-singlefile"), file, png})
                          .exitCode,
                      0);
            const QImage rendering(png + QStringLiteral(".png"));
            ASSERT_FALSE(rendering.isNull());
            for (const QRect &box : photos::photosIn(rendering))
                onPaper << uprightPhoto(rendering, box, expectedSizes, "PDF page", 1);
        }
        onPaper.sort();
        EXPECT_EQ(onPaper, inBothVariants);

        // Eight drawings of four stored images: the sizes by object.
        const ToolOutput images = runTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), file});
        ASSERT_EQ(images.exitCode, 0) << images.out.toStdString();
        const QList<QStringList> rows = tableRows(images.out);
        EXPECT_EQ(rows.size(), 8) << images.out.toStdString();
        QMap<QString, QString> sizeOfObject;
        for (const QStringList &row : rows) {
            ASSERT_GE(row.size(), 11) << images.out.toStdString();
            sizeOfObject.insert(row[10], row[3] + QLatin1Char('x') + row[4]);
        }
        QStringList stored = sizeOfObject.values();
        stored.sort();
        EXPECT_EQ(stored, expectedSizes) << images.out.toStdString();
    }
}

} // namespace
} // namespace pdfwindow
