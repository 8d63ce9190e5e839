/*
 * Checks the program's drawn pictures for fixed sizes, an alpha channel, a minimum count of opaque
 * pixels, a clear difference between every pair of icons, and their colours. Every check goes
 * through the two helpers below: one turns a pixmap into a 32-bit ARGB image, the other counts the
 * clearly opaque pixels in it. Icon index kPocetIkon - 1 is tested for light blue, and every lower
 * index must be dark grey.
 */
#include "shell/Pictures.h"

#include <QImage>
#include <QString>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

QImage obraz(const QPixmap &pixmap)
{
    // Converting to ARGB32 gives pixel() one known, non-premultiplied format, so qAlpha and the
    // colour channels read the same way whatever format the pixmap holds.
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
}

// Counts pixels with alpha 200 or more; faint antialiased edges below that are not counted.
int neprusvitnych(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) >= 200)
                ++count;
    return count;
}

} // namespace

TEST(PicturesTest, EveryPictureHasItsExactSizeAndIsDrawn)
{
    for (int i = 0; i < kPocetIkon; ++i) {
        const QPixmap ikona = fcIkona(i);
        EXPECT_EQ(ikona.size(), QSize(16, 16)) << "icon " << i;
        EXPECT_TRUE(ikona.hasAlphaChannel()) << "icon " << i;
    }
    EXPECT_EQ(fcLogo().size(), QSize(146, 80));
    EXPECT_EQ(fcBanner().size(), QSize(481, 48));
    EXPECT_EQ(fcZnackaBR().size(), QSize(16, 16));
    EXPECT_EQ(fcObrazekPrubehu().size(), QSize(32, 32));

    // The logo sits on an opaque light background; the others carry something visible.
    const QImage logo = obraz(fcLogo());
    // Every one of the 146 × 80 = 11680 logo pixels must be opaque enough to count.
    EXPECT_EQ(neprusvitnych(logo), 146 * 80);
    EXPECT_GT(qGray(logo.pixel(2, 2)), 220);
    EXPECT_GT(neprusvitnych(obraz(fcBanner())), 1000);
    EXPECT_GT(neprusvitnych(obraz(fcZnackaBR())), 60);
    EXPECT_GT(neprusvitnych(obraz(fcObrazekPrubehu())), 250);

    // An index outside the image list draws nothing.
    EXPECT_EQ(fcIkona(-1).size(), QSize(16, 16));
    // kPocetIkon is one past the last valid index.
    EXPECT_EQ(neprusvitnych(obraz(fcIkona(kPocetIkon))), 0);
}

TEST(PicturesTest, IconsAreDrawnAndDistinct)
{
    QList<QImage> ikony;
    for (int i = 0; i < kPocetIkon; ++i) {
        ikony.append(obraz(fcIkona(i)));
        EXPECT_GE(neprusvitnych(ikony.last()), 25) << "icon " << i << " is (nearly) empty";
    }
    for (int i = 0; i < kPocetIkon; ++i)
        for (int j = i + 1; j < kPocetIkon; ++j) {
            // Distinct means clearly different shapes, not a few stray pixels.
            int rozdil = 0;
            // A pixel counts as different only when the two alphas differ by more than 96: 255
            // against 150 counts, 255 against 200 does not.
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 16; ++x)
                    if (std::abs(qAlpha(ikony[i].pixel(x, y)) - qAlpha(ikony[j].pixel(x, y))) > 96)
                        ++rozdil;
            EXPECT_GE(rozdil, 12) << "icons " << i << " and " << j << " look alike";
        }
}

TEST(PicturesTest, EnvelopeIsLightBlueAndTheOtherIconsDarkGrey)
{
    // Stops before the last icon, which gets its own colour check below.
    for (int i = 0; i < kPocetIkon - 1; ++i) {
        const QImage ikona = obraz(fcIkona(i));
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                const QRgb px = ikona.pixel(x, y);
                // Pixels under half opacity are edges or background and carry no colour worth
                // checking.
                if (qAlpha(px) < 128)
                    continue;
                // All three channels must be equal and within 6 of 0x40 (64), so 58 to 70; the
                // assert ends the test at the first bad pixel.
                ASSERT_TRUE(qRed(px) == qGreen(px) && qGreen(px) == qBlue(px)
                            && std::abs(qRed(px) - 0x40) <= 6)
                    << "icon " << i << " at " << x << "," << y << " is not dark grey: "
                    << qPrintable(QString::number(px, 16));
            }
    }

    const QImage obalka = obraz(fcIkona(kPocetIkon - 1));
    int svetleModrych = 0, sedych = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const QColor c = QColor::fromRgba(obalka.pixel(x, y));
            if (c.alpha() < 200)
                continue;
            // QColor hue runs 0 to 359 here, lightness and saturation 0 to 255.
            if (c.hue() >= 190 && c.hue() <= 220 && c.lightness() >= 140 && c.saturation() >= 80)
                ++svetleModrych;
            if (c.red() == c.green() && c.green() == c.blue())
                ++sedych;
        }
    EXPECT_GE(svetleModrych, 60);
    EXPECT_EQ(sedych, 0);
}
