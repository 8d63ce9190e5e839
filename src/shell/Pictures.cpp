/*
 * Draws all of the window's pictures in code. Each public function passes a size and a drawing
 * lambda to nakresli, which sets up a transparent image with an antialiased painter, runs the
 * lambda and returns the result as a pixmap. The 16 x 16 icons are built from filled or stroked
 * paths in the shared dark grey. Holes and gaps are made by vyrizni or by clear-mode strokes,
 * which turn earlier paint back to transparent. Step order therefore matters: a cut removes only
 * what is already drawn, and anything drawn after it covers the hole again. fcIkona picks an icon
 * from a fixed table; the logo and the banner fit their text to the space with pismoDoSirky.
 */
#include "shell/Pictures.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QStringList>
#include <QtMath>

#include <functional>

namespace {

const QColor kSeda(0x40, 0x40, 0x40);       // the icons' dark grey
const QColor kAkcent(199, 49, 3);           // the program's accent colour
const QColor kObalkaVypln(0xA8, 0xD8, 0xF8); // the envelope's light blue
const QColor kObalkaObrys(0x3A, 0x8F, 0xD0); // its darker blue outline and flap

// A transparent image of the given size with an antialiased painter on it; the drawing
// function paints, the result becomes a pixmap.
QPixmap nakresli(int width, int height, const std::function<void(QPainter &)> &kresba)
{
    // The image starts fully transparent, so any pixel the drawing leaves untouched or clears
    // stays see-through in the pixmap.
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        // The inner block ends the painter before fromImage reads the image, so every stroke is
        // finished when the conversion happens.
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setRenderHint(QPainter::TextAntialiasing, true);
        p.setRenderHint(QPainter::SmoothPixmapTransform, true);
        kresba(p);
    }
    return QPixmap::fromImage(image);
}

// Round caps and joins are the default; icons that need square or straight ends pass FlatCap,
// SquareCap or MiterJoin.
QPen pero(const QColor &color, qreal width, Qt::PenCapStyle cap = Qt::RoundCap,
          Qt::PenJoinStyle join = Qt::RoundJoin)
{
    return QPen(color, width, Qt::SolidLine, cap, join);
}

// Punches the path out of what was drawn so far (the background shows through).
void vyrizni(QPainter &p, const QPainterPath &path)
{
    // Clear mode makes the covered pixels transparent whatever the brush colour, so the black here
    // only marks the area. save/restore puts the normal mode back for the drawing that follows.
    p.save();
    p.setCompositionMode(QPainter::CompositionMode_Clear);
    p.fillPath(path, Qt::black);
    p.restore();
}

QPainterPath kruh(const QPointF &center, qreal radius)
{
    QPainterPath path;
    path.addEllipse(center, radius, radius);
    return path;
}

QPainterPath obdelnik(qreal x, qreal y, qreal w, qreal h, qreal radius = 0)
{
    QPainterPath path;
    // A radius of zero or less gives a plain rectangle with square corners.
    if (radius > 0)
        path.addRoundedRect(QRectF(x, y, w, h), radius, radius);
    else
        path.addRect(QRectF(x, y, w, h));
    return path;
}

// A point on a circle; the angle in degrees counter-clockwise from 3 o'clock.
QPointF naKruhu(const QPointF &center, qreal radius, qreal degrees)
{
    const qreal a = qDegreesToRadians(degrees);
    // The y term is negated because screen y grows downwards. For example, centre (8,8), radius 5
    // and 90 degrees give (8,3), straight above the centre.
    return center + QPointF(radius * qCos(a), -radius * qSin(a));
}

// The font of the logo and the banner: a plain sans serif that every system has in some form.
QFont pismo(qreal pixelSize, int weight)
{
    QFont font;
    // The families are tried in order; the SansSerif style hint covers systems that have none of
    // them.
    font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans"),
                      QStringLiteral("Arial"), QStringLiteral("Helvetica")});
    font.setStyleHint(QFont::SansSerif);
    // Pixel sizes are whole numbers, so 22.4 becomes 22.
    font.setPixelSize(qRound(pixelSize));
    font.setWeight(QFont::Weight(weight));
    return font;
}

// The largest pixel size up to maxSize at which the text fits into width.
QFont pismoDoSirky(const QString &text, qreal maxSize, int weight, qreal width)
{
    QFont font = pismo(maxSize, weight);
    // Steps down one pixel at a time from maxSize and stops at the first size that fits. With
    // maxSize 22 it tries 22, 21 and so on down to 7. If nothing fits, the size-7 font is returned
    // even though the text is too wide. With maxSize 6 or less the loop never runs, and the font
    // from the line above is used.
    for (qreal size = maxSize; size > 6; size -= 1) {
        font = pismo(size, weight);
        if (QFontMetricsF(font).horizontalAdvance(text) <= width)
            break;
    }
    return font;
}

// ---- The icons: 16 x 16 ------------------------------------------------------------------

void ikonaDum(QPainter &p)
{
    // The roof is a band: the outer edge runs up to the apex at (8,1.2) and back down along an
    // inner edge whose apex is (8,3.0), about 1.8 px thick.
    QPainterPath strecha;
    strecha.moveTo(0.5, 8.2);
    strecha.lineTo(8, 1.2);
    strecha.lineTo(15.5, 8.2);
    strecha.lineTo(13.6, 8.2);
    strecha.lineTo(8, 3.0);
    strecha.lineTo(2.4, 8.2);
    strecha.closeSubpath();
    p.fillPath(strecha, kSeda);
    p.fillPath(obdelnik(11, 2, 2, 3.5), kSeda);  // chimney
    // The wall's peak at (8,3.9) lies about 0.9 px below the roof's inner apex, leaving a thin
    // transparent gap between the roof and the wall.
    QPainterPath zed;
    zed.moveTo(3, 8.3);
    zed.lineTo(8, 3.9);
    zed.lineTo(13, 8.3);
    zed.lineTo(13, 15);
    zed.lineTo(3, 15);
    zed.closeSubpath();
    p.fillPath(zed, kSeda);
    // The door is cut after the wall is filled, so it shows as a hole reaching the bottom edge.
    vyrizni(p, obdelnik(6.5, 10, 3, 5, 0.5));  // door
}

void ikonaHodiny(QPainter &p)
{
    const QPointF c(8, 8);
    p.setPen(pero(kSeda, 1.6));
    p.setBrush(Qt::NoBrush);
    // The ring's radius of 6.6 plus half the 1.6 pen reaches 8 ± 7.4, inside the 16 px square.
    p.drawEllipse(c, 6.6, 6.6);
    p.setPen(pero(kSeda, 1.5));
    p.drawLine(c, QPointF(8, 4.0));
    p.drawLine(c, QPointF(10.8, 9.6));
    // The hub disc is drawn last so it covers the point where the round-capped hands meet.
    p.fillPath(kruh(c, 1.0), kSeda);
}

void ikonaZaskrtnuti(QPainter &p)
{
    p.setPen(pero(kSeda, 1.3, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
    // With the 1.3 pen centred on the edges, the box spans 1.0 to 13.0 on x.
    p.drawRoundedRect(QRectF(1.65, 3.65, 10.7, 10.7), 1.2, 1.2);
    // The tick leaves the box at the top right; a transparent gap around it keeps it readable.
    QPainterPath fajfka;
    fajfka.moveTo(4.2, 8.3);
    fajfka.lineTo(7.0, 11.2);
    fajfka.lineTo(14.6, 2.2);
    p.save();
    p.setCompositionMode(QPainter::CompositionMode_Clear);
    // The clear stroke is twice the width of the grey tick. This erases 1.05 px of the box outline
    // on each side of the tick before the tick itself is drawn.
    p.strokePath(fajfka, pero(Qt::black, 4.2));
    p.restore();
    p.strokePath(fajfka, pero(kSeda, 2.1));
}

void ikonaJednicka(QPainter &p)
{
    // The disc fills 0.5 to 15.5; the numeral cut from it shows as transparent.
    p.fillPath(kruh(QPointF(8, 8), 7.5), kSeda);
    QPainterPath jedna;
    jedna.moveTo(7.4, 3.4);
    jedna.lineTo(9.4, 3.4);
    jedna.lineTo(9.4, 11.0);
    jedna.lineTo(11.0, 11.0);
    jedna.lineTo(11.0, 12.6);
    jedna.lineTo(5.6, 12.6);
    jedna.lineTo(5.6, 11.0);
    jedna.lineTo(7.4, 11.0);
    jedna.lineTo(7.4, 5.9);
    jedna.lineTo(5.6, 6.9);
    jedna.lineTo(5.6, 5.1);
    jedna.closeSubpath();
    vyrizni(p, jedna);
}

void ikonaOzubeneKolo(QPainter &p)
{
    const QPointF c(8, 8);
    // Each of the 8 teeth covers a 45-degree step. Its inner corners sit at ±0.30 step (±13.5°)
    // and its outer corners at ±0.17 step (±7.65°), so each tooth tapers. Between teeth, the rim
    // point at half a step (22.5°) joins inner corners by straight chords.
    const int zuby = 8;
    const qreal vnejsi = 7.6, vnitrni = 5.6;
    QPainterPath kolo;
    for (int i = 0; i < zuby; ++i) {
        const qreal stred = i * 360.0 / zuby;
        const qreal krok = 360.0 / zuby;
        const QPointF body[] = {
            naKruhu(c, vnitrni, stred - krok * 0.30),
            naKruhu(c, vnejsi, stred - krok * 0.17),
            naKruhu(c, vnejsi, stred + krok * 0.17),
            naKruhu(c, vnitrni, stred + krok * 0.30),
        };
        if (i == 0)
            kolo.moveTo(body[0]);
        else
            kolo.lineTo(body[0]);
        for (int k = 1; k < 4; ++k)
            kolo.lineTo(body[k]);
        // the rim between this tooth and the next
        kolo.lineTo(naKruhu(c, vnitrni, stred + krok * 0.5));
    }
    // Closing the path joins the last rim point at 337.5° back to the first corner at -13.5°,
    // which completes the final gap.
    kolo.closeSubpath();
    p.fillPath(kolo, kSeda);
    vyrizni(p, kruh(c, 2.4));
}

void ikonaZarovka(QPainter &p)
{
    QPainterPath banka;
    banka.moveTo(6.0, 11.0);
    banka.lineTo(10.0, 11.0);
    // The outline runs from the neck at y 11 out to the widest point, x 3.1 to 12.9 at y 5.6, over
    // the top at y 0.8 and back to the neck.
    banka.cubicTo(10.0, 9.3, 12.9, 8.3, 12.9, 5.6);
    banka.cubicTo(12.9, 2.9, 10.7, 0.8, 8.0, 0.8);
    banka.cubicTo(5.3, 0.8, 3.1, 2.9, 3.1, 5.6);
    banka.cubicTo(3.1, 8.3, 6.0, 9.3, 6.0, 11.0);
    banka.closeSubpath();
    p.fillPath(banka, kSeda);
    // a highlight on the glass
    p.save();
    p.setCompositionMode(QPainter::CompositionMode_Clear);
    p.setPen(pero(Qt::black, 1.2));
    p.setBrush(Qt::NoBrush);
    // Arc angles are in sixteenths of a degree. The arc starts at 100° and sweeps 70°
    // counter-clockwise on the upper left of the glass. Drawn in clear mode with a 1.2 pen, it
    // becomes a see-through highlight stripe.
    p.drawArc(QRectF(5.0, 2.8, 6.0, 6.0), 100 * 16, 70 * 16);
    p.restore();
    // the screw base
    p.fillPath(obdelnik(6.0, 11.9, 4.0, 1.3, 0.4), kSeda);
    p.fillPath(obdelnik(6.0, 13.6, 4.0, 1.1, 0.4), kSeda);
    p.fillPath(obdelnik(7.0, 14.5, 2.0, 1.2, 0.5), kSeda);
}

void ikonaLupa(QPainter &p)
{
    p.setPen(pero(kSeda, 2.0));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(6.4, 6.4), 4.6, 4.6);
    // The handle is drawn with a heavier pen than the lens; its round cap at (14.3,14.3) stays
    // inside the square.
    p.setPen(pero(kSeda, 3.0));
    p.drawLine(QPointF(10.0, 10.0), QPointF(14.3, 14.3));
}

void ikonaSchranka(QPainter &p)
{
    p.fillPath(obdelnik(2, 2.5, 12, 13.2, 1.5), kSeda);
    // The sheet area is cut out, so the lines drawn on it later sit on transparency.
    vyrizni(p, obdelnik(4.0, 5.0, 8.0, 9.0, 0.5));
    // the clip, with a transparent gap below it
    vyrizni(p, obdelnik(4.2, 0.0, 7.6, 5.2, 1.2));
    p.fillPath(obdelnik(5.2, 0.6, 5.6, 3.6, 1.0), kSeda);
    // text on the sheet
    p.fillPath(obdelnik(5.5, 6.8, 5.0, 1.1), kSeda);
    p.fillPath(obdelnik(5.5, 9.0, 5.0, 1.1), kSeda);
    p.fillPath(obdelnik(5.5, 11.2, 3.2, 1.1), kSeda);
}

QPainterPath sipkaVlevo()
{
    // One left-pointing outline serves both arrows: the tip is at (1,8) and the shaft runs from y
    // 5.8 to 10.2.
    QPainterPath sipka;
    sipka.moveTo(1.0, 8.0);
    sipka.lineTo(7.6, 1.8);
    sipka.lineTo(7.6, 5.8);
    sipka.lineTo(14.6, 5.8);
    sipka.lineTo(14.6, 10.2);
    sipka.lineTo(7.6, 10.2);
    sipka.lineTo(7.6, 14.2);
    sipka.closeSubpath();
    return sipka;
}

void ikonaSipkaVlevo(QPainter &p)
{
    p.fillPath(sipkaVlevo(), kSeda);
}

void ikonaSipkaVpravo(QPainter &p)
{
    p.save();
    // Translating then mirroring maps x to 16 - x, so the tip moves from (1,8) to (15,8).
    p.translate(16, 0);
    p.scale(-1, 1);
    p.fillPath(sipkaVlevo(), kSeda);
    p.restore();
}

void ikonaKruhovaSipka(QPainter &p)
{
    const QPointF c(8, 8.6);
    const qreal r = 5.3;
    const QRectF ctverec(c.x() - r, c.y() - r, 2 * r, 2 * r);
    // The arc runs counter-clockwise from the top round to the right side, leaving a gap
    // at the top right; the head sits at the top and points clockwise, into the gap.
    const qreal zacatek = 95, rozsah = 290;
    QPainterPath oblouk;
    // The arc starts at 95° and sweeps 290° counter-clockwise, ending at 385°, which is 25°. This
    // leaves the gap between 25° and 95°.
    oblouk.arcMoveTo(ctverec, zacatek);
    oblouk.arcTo(ctverec, zacatek, rozsah);
    p.strokePath(oblouk, pero(kSeda, 2.0, Qt::FlatCap));
    const QPointF bod = naKruhu(c, r, zacatek);
    const qreal a = qDegreesToRadians(zacatek);
    // On screen the point at angle a is (cos a, -sin a). Its counter-clockwise tangent is (-sin a,
    // -cos a), and smer is the opposite of that. At 95° this gives about (0.996, -0.087):
    // rightwards and slightly up, into the gap.
    const QPointF smer(qSin(a), qCos(a));     // clockwise tangent on screen
    const QPointF ven(qCos(a), -qSin(a));     // outwards from the centre
    QPainterPath hlava;
    // The tip is 4.2 ahead along smer. The 7 px wide base sits 0.4 behind the arc's flat end, so
    // it covers that end.
    hlava.moveTo(bod + smer * 4.2);
    hlava.lineTo(bod + ven * 3.5 - smer * 0.4);
    hlava.lineTo(bod - ven * 3.5 - smer * 0.4);
    hlava.closeSubpath();
    p.fillPath(hlava, kSeda);
}

void ikonaZamek(QPainter &p)
{
    QPainterPath oblouk;
    oblouk.moveTo(4.9, 8.0);
    oblouk.lineTo(4.9, 5.0);
    // The negative sweep runs clockwise on screen, from the left side over the top to the right.
    // The legs end at y 8, inside the body that starts at 7.2, so the body covers their flat ends.
    oblouk.arcTo(QRectF(4.9, 1.6, 6.2, 6.2), 180, -180);
    oblouk.lineTo(11.1, 8.0);
    p.strokePath(oblouk, pero(kSeda, 1.9, Qt::FlatCap));
    p.fillPath(obdelnik(2.5, 7.2, 11, 8.3, 1.4), kSeda);
    // The keyhole is a round hole with a slot cut below it.
    vyrizni(p, kruh(QPointF(8, 10.4), 1.4));
    vyrizni(p, obdelnik(7.35, 10.6, 1.3, 2.9, 0.3));
}

void ikonaHvezda(QPainter &p)
{
    const QPointF c(8, 8.7);
    QPainterPath hvezda;
    for (int i = 0; i < 10; ++i) {
        // Even points lie on the outer radius and odd points on the inner one, 36° apart, starting
        // at the top. With the centre at y 8.7, the star spans y 0.8 to about 15.1.
        const qreal r = (i % 2 == 0) ? 7.9 : 3.3;
        const QPointF bod = naKruhu(c, r, 90 + i * 36);
        if (i == 0)
            hvezda.moveTo(bod);
        else
            hvezda.lineTo(bod);
    }
    hvezda.closeSubpath();
    p.fillPath(hvezda, kSeda);
}

void ikonaTiskarna(QPainter &p)
{
    // the paper going in
    p.setPen(pero(kSeda, 1.2, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(4.6, 1.6, 6.8, 4.4));
    // the body
    p.fillPath(obdelnik(0.8, 5.4, 14.4, 7.0, 1.6), kSeda);
    vyrizni(p, kruh(QPointF(12.6, 7.6), 0.8));
    // the printed sheet coming out, with a gap around it
    vyrizni(p, obdelnik(3.0, 9.0, 10.0, 7.0));
    p.drawRect(QRectF(4.6, 9.6, 6.8, 5.4));
    p.fillPath(obdelnik(6.0, 11.4, 4.0, 1.0), kSeda);
    p.fillPath(obdelnik(6.0, 13.0, 2.8, 1.0), kSeda);
}

void ikonaKlic(QPainter &p)
{
    p.save();
    p.translate(8, 8);
    // A negative angle rotates counter-clockwise on screen, so +x points up and to the right. The
    // head ends up at the top right and the handle runs down to the lower left, staying within
    // about 1.9 to 14.0.
    p.rotate(-45);
    // in the rotated frame the handle runs along x, the head at +x
    QPainterPath klic = obdelnik(-8.6, -1.45, 12.0, 2.9, 1.45);
    klic.addEllipse(QPointF(4.6, 0), 3.9, 3.9);
    // A path fills odd-even by default, which would leave the overlap of handle and head unfilled.
    // Winding fill plus simplified() gives one solid outline.
    klic.setFillRule(Qt::WindingFill);
    p.fillPath(klic.simplified(), kSeda);
    // the jaw
    vyrizni(p, obdelnik(4.2, -1.35, 6.0, 2.7));
    vyrizni(p, kruh(QPointF(4.4, 0), 1.35));
    p.restore();
}

void ikonaObalka(QPainter &p)
{
    const QRectF telo(0.9, 3.4, 14.2, 9.8);
    p.setPen(pero(kObalkaObrys, 1.0, Qt::SquareCap, Qt::RoundJoin));
    p.setBrush(kObalkaVypln);
    p.drawRoundedRect(telo, 1.0, 1.0);
    p.setBrush(Qt::NoBrush);
    QPainterPath chlopen;
    chlopen.moveTo(1.6, 4.1);
    chlopen.lineTo(8.0, 9.2);
    chlopen.lineTo(14.4, 4.1);
    // The flap is drawn with no brush, so it appears only as a V from the top corners down to y
    // 9.2.
    p.drawPath(chlopen);
    p.setPen(pero(kObalkaObrys, 0.8));
    // Two thinner lines run from the bottom corners towards the middle and form the lower folds.
    p.drawLine(QPointF(1.8, 12.4), QPointF(6.3, 8.2));
    p.drawLine(QPointF(14.2, 12.4), QPointF(9.7, 8.2));
}

} // namespace

QPixmap fcIkona(int index)
{
    using Kresba = void (*)(QPainter &);
    // The order of the table decides which icon each index gives. The table is built once, on the
    // first call.
    static const Kresba kresby[kPocetIkon] = {
        ikonaDum, ikonaHodiny, ikonaZaskrtnuti, ikonaJednicka,
        ikonaOzubeneKolo, ikonaZarovka, ikonaLupa, ikonaSchranka,
        ikonaSipkaVlevo, ikonaSipkaVpravo, ikonaKruhovaSipka, ikonaZamek,
        ikonaHvezda, ikonaTiskarna, ikonaKlic, ikonaObalka,
    };
    return nakresli(16, 16, [index](QPainter &p) {
        // An index outside the table draws nothing, and nakresli's transparent fill gives an empty
        // 16 x 16 pixmap.
        if (index >= 0 && index < kPocetIkon)
            kresby[index](p);
    });
}

QPixmap fcLogo()
{
    return nakresli(146, 80, [](QPainter &p) {
        // light background with a soft vertical gradient and a hairline frame
        QLinearGradient pozadi(0, 0, 0, 80);
        pozadi.setColorAt(0, QColor(0xFD, 0xFD, 0xFE));
        pozadi.setColorAt(1, QColor(0xEC, 0xF0, 0xF4));
        // Unlike the icons and the banner, the logo has an opaque background.
        p.fillRect(QRectF(0, 0, 146, 80), pozadi);

        // the exam sheet: a page with a folded corner and a soft shadow
        const QRectF list(10.5, 8.5, 40, 58);
        const qreal ohyb = 10;
        QPainterPath stranka;
        stranka.moveTo(list.topLeft());
        stranka.lineTo(list.right() - ohyb, list.top());
        stranka.lineTo(list.right(), list.top() + ohyb);
        stranka.lineTo(list.bottomRight());
        stranka.lineTo(list.bottomLeft());
        stranka.closeSubpath();
        // The same page shape, shifted 2 px down and right at alpha 28, is drawn first. The white
        // page then hides all of it except the offset edge.
        p.fillPath(stranka.translated(2, 2), QColor(0, 0, 0, 28));
        p.fillPath(stranka, Qt::white);
        p.setPen(pero(QColor(0x9A, 0xA3, 0xAD), 1.0, Qt::FlatCap, Qt::MiterJoin));
        p.drawPath(stranka);
        QPainterPath roh;
        roh.moveTo(list.right() - ohyb, list.top());
        roh.lineTo(list.right() - ohyb, list.top() + ohyb);
        roh.lineTo(list.right(), list.top() + ohyb);
        roh.closeSubpath();
        // The pen set above is still active, so the folded corner gets the same grey outline.
        p.setBrush(QColor(0xE3, 0xE7, 0xEC));
        p.drawPath(roh);
        p.setBrush(Qt::NoBrush);

        // a title line and three questions with answer boxes
        const QColor radek(0xB4, 0xBC, 0xC5);
        p.fillRect(QRectF(15, 14, 18, 3), QColor(0x70, 0x7A, 0x85));
        for (int i = 0; i < 3; ++i) {
            // The rows sit at y 25, 38 and 51; their second text line shortens from 14 to 11 to 8
            // px.
            const qreal y = 25 + i * 13;
            p.setPen(pero(QColor(0x8A, 0x93, 0x9D), 1.0, Qt::SquareCap, Qt::MiterJoin));
            p.drawRect(QRectF(15.5, y + 0.5, 6, 6));
            p.fillRect(QRectF(25, y + 1, 20, 2), radek);
            p.fillRect(QRectF(25, y + 5, 14 - i * 3, 2), radek);
        }

        // the big check mark over the sheet, in the accent colour
        QPainterPath fajfka;
        fajfka.moveTo(19, 45);
        fajfka.lineTo(28, 56);
        fajfka.lineTo(53, 20);
        // The white stroke is 8.5 wide under a 5 px accent stroke, leaving a 1.75 px white border.
        // This separates the tick from the sheet it crosses.
        p.strokePath(fajfka, pero(Qt::white, 8.5));
        p.strokePath(fajfka, pero(kAkcent, 5.0));

        // the name
        const QString nazev = QStringLiteral("Examoid");
        // The name may use 146 - 62 - 6 = 78 px: from its start at x 62 to a 6 px right margin.
        const QFont font = pismoDoSirky(nazev, 22, QFont::Bold, 146 - 62 - 6);
        p.setFont(font);
        const QFontMetricsF fm(font);
        const qreal x = 62;
        // Placing the baseline half a cap height below y 40 centres the capital letters vertically
        // on y 40.
        const qreal zakladna = 40 + fm.capHeight() / 2;
        p.setPen(QColor(0x33, 0x3A, 0x42));
        p.drawText(QPointF(x, zakladna), nazev);
        // an accent underline and a small caption below it
        const qreal sirka = fm.horizontalAdvance(nazev);
        p.fillRect(QRectF(x + 1, zakladna + 5, sirka - 2, 2.5), kAkcent);
        // The caption is sized to the name's measured width and drawn right-aligned under the
        // underline.
        const QFont maly = pismoDoSirky(QStringLiteral("testy"), 11, QFont::Normal, sirka);
        p.setFont(maly);
        p.setPen(QColor(0x6A, 0x73, 0x7D));
        p.drawText(QRectF(x, zakladna + 9, sirka, 16), Qt::AlignRight | Qt::AlignTop,
                   QStringLiteral("testy"));

        // a hairline frame
        p.setPen(pero(QColor(0xC8, 0xCF, 0xD6), 1.0, Qt::FlatCap, Qt::MiterJoin));
        // At half-pixel offsets, the 1 px frame covers exactly the outermost ring of pixels.
        p.drawRect(QRectF(0.5, 0.5, 145, 79));
    });
}

QPixmap fcBanner()
{
    // No background is painted, so the banner stays transparent around its text.
    return nakresli(481, 48, [](QPainter &p) {
        const QString jmeno = QStringLiteral("Examoid");
        const QString verze = QStringLiteral(" v2");
        const QString podtitul = QStringLiteral("Generátor písemných testů");

        const QFont velke = pismo(34, QFont::Bold);
        const QFontMetricsF fv(velke);
        const qreal x = 10;
        // The baseline is half a cap height below y 24, which centres the capitals in the 48 px
        // height.
        const qreal zakladna = 24 + fv.capHeight() / 2;
        p.setFont(velke);
        p.setPen(QColor(0x33, 0x3A, 0x42));
        p.drawText(QPointF(x, zakladna), jmeno);
        // The version starts where the name's advance ends, in the same font, so the two read as
        // one title in two colours.
        const qreal xVerze = x + fv.horizontalAdvance(jmeno);
        p.setPen(kAkcent);
        p.drawText(QPointF(xVerze, zakladna), verze);
        const qreal konecTitulu = xVerze + fv.horizontalAdvance(verze);

        // a thin accent divider, then the subtitle on the title's baseline
        const qreal xCara = konecTitulu + 14;
        // The divider is 2 px wide and as tall as the capitals, running from cap height down to
        // the baseline, 14 px after the title.
        p.fillRect(QRectF(xCara, zakladna - fv.capHeight(), 2, fv.capHeight()), kAkcent);
        const qreal xPodtitul = xCara + 14;
        // The subtitle gets whatever width remains up to 6 px from the right edge. It shrinks from
        // 19 px until it fits and shares the title's baseline.
        const QFont male = pismoDoSirky(podtitul, 19, QFont::Normal, 481 - xPodtitul - 6);
        p.setFont(male);
        p.setPen(QColor(0x5A, 0x63, 0x6D));
        p.drawText(QPointF(xPodtitul, zakladna), podtitul);
    });
}

QPixmap fcZnackaBR()
{
    return nakresli(16, 16, [](QPainter &p) {
        QPainterPath trojuhelnik;
        trojuhelnik.moveTo(8, 1.2);
        trojuhelnik.lineTo(15.2, 14.4);
        trojuhelnik.lineTo(0.8, 14.4);
        trojuhelnik.closeSubpath();
        p.setPen(pero(kAkcent, 1.3));
        // The warning triangle is filled yellow with an accent outline; the mark is drawn over it
        // afterwards.
        p.setBrush(QColor(0xFF, 0xC1, 0x2E));
        p.drawPath(trojuhelnik);
        // the exclamation mark
        QPainterPath carka;
        // The bar tapers from 1.8 px wide at the top to 1.0 at the bottom, with the dot below it.
        carka.moveTo(7.1, 5.4);
        carka.lineTo(8.9, 5.4);
        carka.lineTo(8.5, 10.2);
        carka.lineTo(7.5, 10.2);
        carka.closeSubpath();
        p.fillPath(carka, QColor(0x30, 0x20, 0x10));
        p.fillPath(kruh(QPointF(8, 12.1), 1.0), QColor(0x30, 0x20, 0x10));
    });
}

QPixmap fcObrazekPrubehu()
{
    return nakresli(32, 32, [](QPainter &p) {
        const QColor ram(0x4A, 0x50, 0x58);
        const QColor sklo(0xE6, 0xEE, 0xF5);
        const QColor pisek(0xE8, 0x9A, 0x2C);

        // the glass: two bulbs meeting at a narrow waist
        QPainterPath banka;
        // The glass is two bulbs from x 8 to 24, meeting at a waist from 14.8 to 17.2 at y 16.
        banka.moveTo(8, 5);
        banka.lineTo(24, 5);
        banka.cubicTo(24, 12, 17.2, 13.5, 17.2, 16);
        banka.cubicTo(17.2, 18.5, 24, 20, 24, 27);
        banka.lineTo(8, 27);
        banka.cubicTo(8, 20, 14.8, 18.5, 14.8, 16);
        banka.cubicTo(14.8, 13.5, 8, 12, 8, 5);
        banka.closeSubpath();
        p.fillPath(banka, sklo);

        // sand: what is left above, the heap below and the falling stream
        p.save();
        // Clipping to the glass keeps the sand shapes inside it. restore removes the clip before
        // the outline and the frame.
        p.setClipPath(banka);
        QPainterPath horni;
        horni.moveTo(10.2, 10.5);
        horni.lineTo(21.8, 10.5);
        horni.lineTo(16, 16.2);
        horni.closeSubpath();
        p.fillPath(horni, pisek);
        QPainterPath hromadka;
        hromadka.moveTo(8, 27);
        hromadka.cubicTo(10, 22.5, 13.5, 21.0, 16, 21.0);
        hromadka.cubicTo(18.5, 21.0, 22, 22.5, 24, 27);
        hromadka.closeSubpath();
        p.fillPath(hromadka, pisek);
        // The stream runs from y 15 to 22, joining the tip of the upper sand to the top of the
        // heap.
        p.fillRect(QRectF(15.4, 15, 1.2, 7), pisek);
        p.restore();

        p.setPen(pero(ram, 1.4));
        p.setBrush(Qt::NoBrush);
        // The outline is drawn after the sand so it covers the sand's clipped edges.
        p.drawPath(banka);

        // the wooden frame: top and bottom plates and two posts
        p.fillPath(obdelnik(5, 2, 22, 3.4, 1.2), ram);
        p.fillPath(obdelnik(5, 26.6, 22, 3.4, 1.2), ram);
        p.fillPath(obdelnik(6, 5, 1.6, 21.6), ram);
        p.fillPath(obdelnik(24.4, 5, 1.6, 21.6), ram);
    });
}
