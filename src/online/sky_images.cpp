#include "online/sky_images.h"

#include <QBuffer>
#include <QImageReader>

#include "base/number_text.h"

namespace zelvaro {

QUrl sky_image_url(const QString& base, double ra, double dec, const SkyImageKind& kind) {
    QString size = QString::number(kind.pixels);
    QString query = "hips=CDS/P/DSS2/color&width=" + size + "&height=" + size + "&fov=" + kind.fov +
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

}  // namespace

QImage decode_sky_image(const QByteArray& body) {
    QBuffer buffer;
    buffer.setData(body);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    if (reader.format() == "jpeg" && !jpeg_complete(body)) return {};
    // Refused before decoding where the format tells its size first; checked again after.
    if (reader.size().isValid() && !within_limit(reader.size())) return {};
    reader.setAllocationLimit(ALLOCATION_LIMIT_MB);
    QImage image = reader.read();
    if (image.isNull() || !within_limit(image.size())) return {};
    return image.convertToFormat(QImage::Format_RGB32);
}

void fetch_sky_image(HttpClient& client, const QString& base, double ra, double dec, const SkyImageKind& kind,
                     const QObject* context, std::function<void(QImage)> done) {
    HttpGet request{sky_image_url(base, ra, dec, kind), USER_AGENT, kind.timeout, SKY_IMAGE_BODY_LIMIT};
    client.get(request, context, [done = std::move(done)](const HttpResponse& response) {
        done(response.body ? decode_sky_image(*response.body) : QImage());
    });
}

}  // namespace zelvaro
