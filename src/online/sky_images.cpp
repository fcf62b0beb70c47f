#include "online/sky_images.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImageReader>
#include <QPointer>
#include <algorithm>

#include "base/number_text.h"

namespace zelvaro {

QUrl sky_image_url(const QString& base, double ra, double dec, const SkyImageKind& kind) {
    QString size = QString::number(kind.pixels);
    QString query = "hips=CDS/P/DSS2/color&width=" + size + "&height=" + size + "&fov=" + kind.fov +
                    "&ra=" + QString::fromStdString(shortest_text(ra)) +
                    "&dec=" + QString::fromStdString(shortest_text(dec)) + "&format=jpg";
    return QUrl(base + "/hips-image-services/hips2fits?" + query, QUrl::StrictMode);
}

QUrl sky_cutout_url(const QString& base, double ra, double dec, const SkyCutout& cutout) {
    QString query = "hips=CDS/P/DSS2/color&width=" + QString::number(cutout.width) +
                    "&height=" + QString::number(cutout.height) +
                    "&fov=" + QString::fromStdString(shortest_text(cutout.fov_degrees)) +
                    "&ra=" + QString::fromStdString(shortest_text(ra)) +
                    "&dec=" + QString::fromStdString(shortest_text(dec)) + "&format=jpg";
    return QUrl(base + "/hips-image-services/hips2fits?" + query, QUrl::StrictMode);
}

namespace {

// Whether a JPEG body ends with its end-of-image marker, allowing padding after it. The
// decoder fills a cut-off image up with grey and calls it a success.
bool jpeg_complete(const QByteArray& body) {
    qsizetype end = body.size();
    while (end > 0 && (body[end - 1] == '\0' || body[end - 1] == '\n' || body[end - 1] == '\r' || body[end - 1] == ' '))
        --end;
    return end >= 2 && body[end - 2] == '\xFF' && body[end - 1] == '\xD9';
}

// A picture of the largest side at 8 bytes per pixel, the deepest format a decoder makes.
constexpr int ALLOCATION_LIMIT_MB = int(8 * SKY_IMAGE_MAX_SIDE * SKY_IMAGE_MAX_SIDE / MEBIBYTE);

bool within_limit(QSize size) { return size.width() <= SKY_IMAGE_MAX_SIDE && size.height() <= SKY_IMAGE_MAX_SIDE; }

QImage at_most(const QImage& sky, int side) {
    const QSize size = sky.size().boundedTo(QSize(side, side));
    if (sky.isNull() || size == sky.size()) return sky;
    return sky.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).convertToFormat(QImage::Format_RGB32);
}

// The formats the service sends, told by their first bytes, never by what the server says:
// a reader of any other format is never asked. (A GIF whose frame is 40000 × 40000 behind a
// screen of 100 × 100 passed the size check and kept a decoder busy for seconds.)
QByteArray sky_image_format(const QByteArray& body) {
    if (body.startsWith("\xFF\xD8\xFF")) return "jpeg";
    if (body.startsWith("\x89PNG\r\n\x1A\n")) return "png";
    return {};
}

bool is_standalone(unsigned char marker) {
    return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8);  // TEM, RSTn, SOI
}

}  // namespace

int jpeg_scan_count(const QByteArray& body) {
    const auto byte = [&body](qsizetype i) { return static_cast<unsigned char>(body[i]); };
    int scans = 0;
    qsizetype i = 0;
    // Entropy-coded data stuffs every 0xFF with a zero, so a marker there is a real one.
    while (i + 1 < body.size()) {
        if (byte(i) != 0xFF || byte(i + 1) == 0xFF) {
            ++i;
            continue;
        }
        const unsigned char marker = byte(i + 1);
        if (marker == 0xD9) break;
        if (marker == 0x00 || is_standalone(marker)) {
            i += 2;
            continue;
        }
        if (i + 3 >= body.size()) break;
        if (marker == 0xDA) ++scans;
        i += 2 + (qsizetype(byte(i + 2)) << 8 | byte(i + 3));
    }
    return scans;
}

QImage decode_sky_image(const QByteArray& body) {
    const QByteArray format = sky_image_format(body);
    if (format.isEmpty()) return {};
    if (format == "jpeg" && (!jpeg_complete(body) || jpeg_scan_count(body) > SKY_IMAGE_MAX_SCANS)) return {};
    QBuffer buffer;
    buffer.setData(body);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    reader.setAutoDetectImageFormat(false);
    // Refused before decoding where the format tells its size first; checked again after.
    if (reader.size().isValid() && !within_limit(reader.size())) return {};
    reader.setAllocationLimit(ALLOCATION_LIMIT_MB);
    QImage image = reader.read();
    if (image.isNull() || !within_limit(image.size())) return {};
    return image.convertToFormat(QImage::Format_RGB32);
}

void decode_sky_image_later(WorkerPool& pool, QByteArray body, int side, const QObject* context,
                            std::function<void(QImage)> done) {
    // Made here, on the context's thread, and read only there.
    QPointer<QObject> alive(const_cast<QObject*>(context));
    pool.post([body = std::move(body), side, alive, done = std::move(done)]() mutable {
        QImage image = at_most(decode_sky_image(body), side);
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [alive, image = std::move(image), done = std::move(done)]() mutable {
                if (alive) done(std::move(image));
            },
            Qt::QueuedConnection);
    });
}

namespace {

void fetch_and_decode(HttpClient& client, WorkerPool& pool, const QUrl& url, const SkyImageKind& kind, int side,
                      const QObject* context, std::function<void(QImage)> done) {
    HttpGet request{url, USER_AGENT, kind.timeout, SKY_IMAGE_BODY_LIMIT, kind.deadline};
    client.get(request, context, [&pool, context, side, done = std::move(done)](const HttpResponse& response) {
        if (!response.body) return done(QImage());
        decode_sky_image_later(pool, *response.body, side, context, done);
    });
}

}  // namespace

void fetch_sky_image(HttpClient& client, WorkerPool& pool, const QString& base, double ra, double dec,
                     const SkyImageKind& kind, const QObject* context, std::function<void(QImage)> done) {
    fetch_and_decode(client, pool, sky_image_url(base, ra, dec, kind), kind, kind.pixels, context, std::move(done));
}

void fetch_sky_cutout(HttpClient& client, WorkerPool& pool, const QString& base, double ra, double dec,
                      const SkyCutout& cutout, const QObject* context, std::function<void(QImage)> done) {
    fetch_and_decode(client, pool, sky_cutout_url(base, ra, dec, cutout), PREVIEW_IMAGE,
                     std::max(cutout.width, cutout.height), context, std::move(done));
}

}  // namespace zelvaro
