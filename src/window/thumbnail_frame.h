#pragma once
// A sky image as the table shows it: 80 × 80 inside a 5-pixel frame.
#include <QImage>

namespace zelvaro {

inline constexpr int THUMBNAIL_SKY_SIZE = 80;
inline constexpr int THUMBNAIL_SIZE = 90;

// `sky` resized bicubically to 80 × 80 and pasted at (5, 5) on a 90 × 90 Format_RGB32 image
// in the frame colour; a null image for a null `sky`.
QImage framed_thumbnail(const QImage& sky);

}  // namespace zelvaro
