#include "online/sky_images.h"

#include "exports/json.h"

namespace zelvaro {

QUrl sky_image_url(const QString& base, double ra, double dec, const SkyImageKind& kind) {
    QString size = QString::number(kind.pixels);
    QString query = "hips=CDS/P/DSS2/color&width=" + size + "&height=" + size + "&fov=" + kind.fov +
                    "&ra=" + QString::fromStdString(format_json_float(ra)) +
                    "&dec=" + QString::fromStdString(format_json_float(dec)) + "&format=jpg";
    return QUrl(base + "/hips-image-services/hips2fits?" + query, QUrl::StrictMode);
}

QImage decode_sky_image(const QByteArray& body) {
    QImage image = QImage::fromData(body);
    return image.isNull() ? image : image.convertToFormat(QImage::Format_RGB32);
}

void fetch_sky_image(HttpClient& client, const QString& base, double ra, double dec, const SkyImageKind& kind,
                     const QObject* context, std::function<void(QImage)> done) {
    HttpGet request{sky_image_url(base, ra, dec, kind), USER_AGENT, kind.timeout};
    client.get(request, context, [done = std::move(done)](const HttpResponse& response) {
        done(response.body ? decode_sky_image(*response.body) : QImage());
    });
}

}  // namespace zelvaro
