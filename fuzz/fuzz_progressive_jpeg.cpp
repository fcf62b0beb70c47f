// A progressive JPEG through the scan check and the decoder. The first byte repeats the
// input's last scan that many times more, as a hostile service would to keep the decoder
// busy: past SKY_IMAGE_MAX_SCANS nothing decodes, and below it decoding ends in time
// (libFuzzer's time-out).
#include <QByteArray>

#include "fuzz_application.h"
#include "fuzz_check.h"
#include "online/sky_images.h"

using namespace zelvaro;
using zelvaro::fuzzing::require;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    zelvaro::fuzzing::fuzz_application<QGuiApplication>("fuzz_progressive_jpeg");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    QByteArray body(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    const qsizetype last_scan = body.lastIndexOf("\xFF\xDA");
    const qsizetype end = body.lastIndexOf("\xFF\xD9");
    if (last_scan >= 0 && end > last_scan)
        body.insert(end, body.mid(last_scan, end - last_scan).repeated(data[0]));

    const int scans = jpeg_scan_count(body);
    require(scans >= 0 && scans <= body.size() / 4, "höchstens ein Scan je vier Bytes");
    const QImage sky = decode_sky_image(body);
    if (sky.isNull()) return 0;
    require(!body.startsWith("\xFF\xD8") || scans <= SKY_IMAGE_MAX_SCANS, "kein Bild aus zu vielen Scans");
    require(sky.format() == QImage::Format_RGB32, "ein RGB-Bild");
    require(sky.width() <= SKY_IMAGE_MAX_SIDE && sky.height() <= SKY_IMAGE_MAX_SIDE, "in der Größengrenze");
    return 0;
}
