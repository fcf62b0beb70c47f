#pragma once
// Bicubic resampling with the Catmull-Rom filter; Qt's own smooth scaling is only bilinear.
#include <QImage>

namespace zelvaro {

// `image` as Format_RGB888 of exactly width × height pixels, whatever its size and format
// (alpha is dropped); a null image for a null input or a size below 1.
QImage bicubic_resized(const QImage& image, int width, int height);

}  // namespace zelvaro
