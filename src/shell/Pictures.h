#pragma once

#include <QPixmap>

// The window's pictures, drawn in code with QPainter (flat style, antialiased, with alpha).

// Number of icons in the window's image list.
inline constexpr int kPocetIkon = 16;

// One icon of the image list, 16 x 16 pixels, drawn in dark grey except the last:
//  0 house, 1 clock, 2 tick in a box, 3 disc with the numeral 1, 4 gear wheel,
//  5 light bulb, 6 magnifying glass, 7 clipboard, 8 arrow to the left,
//  9 arrow to the right, 10 circular arrow, 11 padlock, 12 star, 13 printer,
// 14 wrench, 15 light blue envelope.
// An index outside 0..15 gives a fully transparent 16 x 16 pixmap.
QPixmap fcIkona(int index);

// The logo at the top-left of the window, 146 x 80 pixels: an exam sheet with a check
// mark and the program's name on a light background.
QPixmap fcLogo();

// The title banner beside the logo, 481 x 48 pixels, transparent background: the title
// "Examoid v2" and the subtitle "Generátor písemných testů".
QPixmap fcBanner();

// The marker beside the safety-relevant captions, 16 x 16 pixels: a warning triangle.
QPixmap fcZnackaBR();

// The picture beside the progress boxes while tests are being generated, 32 x 32 pixels:
// an hourglass.
QPixmap fcObrazekPrubehu();
