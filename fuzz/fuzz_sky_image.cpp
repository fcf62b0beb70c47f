// A sky image body as a hostile service might send it: bytes → an RGB image or a null
// image, and a decoded image always frames into the 90 × 90 thumbnail.
#include <QByteArray>

#include "fuzz_application.h"
#include "fuzz_check.h"
#include "online/sky_images.h"
#include "window/thumbnail_frame.h"

using namespace zelvaro;
using zelvaro::fuzzing::require;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    zelvaro::fuzzing::fuzz_application<QGuiApplication>("fuzz_sky_image");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray body = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    const QImage sky = decode_sky_image(body);
    if (sky.isNull()) return 0;
    require(sky.format() == QImage::Format_RGB32, "ein RGB-Bild");
    const QImage framed = framed_thumbnail(sky);
    require(framed.size() == QSize(THUMBNAIL_SIZE, THUMBNAIL_SIZE), "90 × 90");
    require(framed.format() == QImage::Format_RGB32, "gerahmt in RGB");
    require(framed.pixel(0, 0) == 0xff5483a8u && framed.pixel(89, 89) == 0xff5483a8u, "der Rahmen");
    return 0;
}
