#pragma once
// The 400 × 90 picture in the first column of every table row: the sky thumbnail (or the
// placeholder) on the left, the night bar on the right.
#include <QFont>
#include <QImage>

#include "catalogue/records.h"

namespace zelvaro {

inline constexpr int ROW_PICTURE_WIDTH = 400;
inline constexpr int ROW_PICTURE_HEIGHT = 90;

// The row picture of `row` in Format_RGB32. An object row shows `thumbnail` (a framed
// 90 × 90 image, or the placeholder when null) at (5, 5), its last 5 rows of sky left out so
// that its frame shows whole, and the night bar
// when its samples hold a night; a night row shows no thumbnail and the bar of its night's
// darkness and Moon, when it carries the samples.
// On a scaled screen `device_pixel_ratio` (e.g. 2 at 200 %) gives a picture of that many
// pixels per unit that still measures 400 × 90 units: bar and labels are drawn at the finer
// resolution, the thumbnail is enlarged pixel by pixel. At 1 it is the 400 × 90 picture.
QImage render_row_picture(const Row& row, const QImage* thumbnail, double device_pixel_ratio = 1.0);

// The stand-in for a thumbnail that has not arrived: 90 × 90, a dark field in a 5-pixel frame
// with a small light dot in the middle.
QImage placeholder_picture();

// The font of the clock labels over the night bar: sans-serif, 10 pixels, not antialiased so
// that every text pixel has the label colour.
QFont label_font();

}  // namespace zelvaro
