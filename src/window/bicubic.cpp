/*
 * Resizes an image by converting it to three 8-bit channels and passing its pixels to stb's
 * resampler, which writes straight into the target.
 */
#include "window/bicubic.h"

// The resampler is a single header; its implementation is compiled here and only here.
#define STB_IMAGE_RESIZE_IMPLEMENTATION
#define STB_IMAGE_RESIZE_STATIC
#include <stb/stb_image_resize.h>

namespace zelvaro {

QImage bicubic_resized(const QImage& image, int width, int height) {
    if (image.isNull() || width < 1 || height < 1) return {};
    const QImage source = image.convertToFormat(QImage::Format_RGB888);
    QImage target(width, height, QImage::Format_RGB888);
    // Row lengths are passed explicitly because QImage pads rows to 4 bytes: 5 pixels take 16
    // bytes, not 15.
    const int ok = stbir_resize_uint8_generic(
        source.constBits(), source.width(), source.height(), static_cast<int>(source.bytesPerLine()),
        target.bits(), width, height, static_cast<int>(target.bytesPerLine()), 3, STBIR_ALPHA_CHANNEL_NONE, 0,
        STBIR_EDGE_CLAMP, STBIR_FILTER_CATMULLROM, STBIR_COLORSPACE_LINEAR, nullptr);
    return ok ? target : QImage();
}

}  // namespace zelvaro
